// What the interface tests share: theInput with the cursor and the button words set by
// hand, the test content's interface sets over a guarded back buffer, and a sound manager
// whose interface sounds last long enough to be seen playing.
#pragma once

#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "media/FontManager.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "support/TestDisplay.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"
#include "tools/content/WaveWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test {

// theInput while it lives.
class MouseInput {
public:
    MouseInput() { theInput = new InputClass; }
    ~MouseInput()
    {
        delete theInput;
        theInput = nullptr;
    }
    MouseInput(const MouseInput&) = delete;
    MouseInput& operator=(const MouseInput&) = delete;

    // What the controls read at their next poll.
    static void Set(int32_t x, int32_t y, bool left = false, bool right = false)
    {
        theInput->cursorX = x;
        theInput->cursorY = y;
        theInput->leftButton = left ? 1 : 0;
        theInput->rightButton = right ? 1 : 0;
    }
};

// The test content's sprite catalogue, its front-end sets loaded, over a back buffer of
// `fill`.
class ControlScene {
public:
    explicit ControlScene(uint8_t fill = 0) : back(fill), oldTarget_(theTargetDir)
    {
        theTargetDir = ContentDir();
        theSpriteCatalog = new SpriteCatalogClass;
        theSpriteCatalog->LoadMenuSprites();
    }
    ~ControlScene()
    {
        delete theSpriteCatalog;
        theSpriteCatalog = nullptr;
        theTargetDir = oldTarget_;
    }
    ControlScene(const ControlScene&) = delete;
    ControlScene& operator=(const ControlScene&) = delete;

    // The pixel (x, y) of frame (row, index, column) of a plain-bitmap set; -1 outside it.
    static int32_t FramePixel(const SpriteObjectClass* object, int32_t row, int32_t index, int32_t column,
                              int32_t x, int32_t y)
    {
        const SpriteFrameClass* f =
            object && object->spriteSet ? object->spriteSet->GetFrame(row, index, column) : nullptr;
        if (!f || x < 0 || y < 0 || x >= f->width || y >= f->height || !f->pixelImage->pixels) {
            return -1;
        }
        return f->pixelImage->pixels[y * f->width + x];
    }

    MessageRecorder messages;
    BackBuffer back;

private:
    std::string oldTarget_;
};

// theFontManager with every glyph a solid cell while it lives, so that the top-left pixel
// of a caption's first cell shows the colour it was drawn in.
class BlockFont {
public:
    BlockFont() : shadow_(theTextShadowColour)
    {
        std::memset(theInitialGlyphs, 0xFF, sizeof theInitialGlyphs);
        std::memset(theMedialGlyphs, 0xFF, sizeof theMedialGlyphs);
        std::memset(theFinalGlyphs, 0xFF, sizeof theFinalGlyphs);
        std::memset(theLatinGlyphs, 0xFF, sizeof theLatinGlyphs);
        theFontManager = new FontManagerClass(nullptr, nullptr, nullptr);
    }
    ~BlockFont()
    {
        delete theFontManager;
        theFontManager = nullptr;
        saved_.Restore();
        theTextShadowColour = shadow_;
    }
    BlockFont(const BlockFont&) = delete;
    BlockFont& operator=(const BlockFont&) = delete;

private:
    GlyphTablesCopy saved_;
    uint8_t shadow_;
};

// theSoundManager on the dummy audio device over a pack whose "Button.wav" and
// "TriButton.wav" play for seconds, so a test sees which one a click started.
class InterfaceSounds {
public:
    InterfaceSounds() : oldTarget_(theTargetDir)
    {
        PackWriterClass pack;
        for (const char* name : {"Button.wav", "TriButton.wav"}) {
            pack.AddEntry(name, MakeWave(1, 8000, 8, std::vector<uint8_t>(40000, 128)));
        }
        dir_.Write("Data4.rsc", pack.Bytes());
        theTargetDir = dir_.Path() + "/";
        theSoundManager = new SoundManagerClass;
    }
    ~InterfaceSounds()
    {
        delete theSoundManager;
        theSoundManager = nullptr;
        theTargetDir = oldTarget_;
    }
    InterfaceSounds(const InterfaceSounds&) = delete;
    InterfaceSounds& operator=(const InterfaceSounds&) = delete;

    // The interface sounds playing now, "Button.wav" and "TriButton.wav" in that order.
    static std::string Playing()
    {
        std::string out;
        for (const char* name : {"Button.wav", "TriButton.wav"}) {
            if (theSoundManager->IsPlaying(name)) {
                out += out.empty() ? name : std::string(" ") + name;
            }
        }
        return out;
    }

private:
    MessageRecorder messages_;
    ScratchDir dir_;
    std::string oldTarget_;
};

} // namespace test
