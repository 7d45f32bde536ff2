// What the front-end tests share: the test content's sprite catalogue and sounds, the mouse
// set by hand, a back buffer with the display's back surface, a palette effect machine that
// runs its fades on nothing, solid glyphs, and the game settings the pages write, each put
// back afterwards.
#pragma once

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "data/SpriteCatalog.h"
#include "frontend/FrontEndScreen.h"
#include "media/Display.h"
#include "media/PaletteEffect.h"
#include "media/SoundManager.h"
#include "players/PlayerList.h"
#include "players/ResultList.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/TestEnv.h"
#include "support/WorldFixtures.h"
#include "ui/MenuPage.h"
#include "ui/UiTestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace test {

class FrontEndScene {
public:
    // With the game data of the default content (its tables and its sprite catalogue), or
    // with a sprite catalogue of the test content alone.
    explicit FrontEndScene(bool withGameData = false)
    {
        // The fades of the palette effects need a palette to scale.
        if (!theDisplay->workingPalette) {
            theDisplay->workingPalette = new uint8_t[kPaletteBlockSize]();
        }
        if (withGameData) {
            data_ = std::make_unique<DefaultGameData>();
        } else {
            theSpriteCatalog = new SpriteCatalogClass;
        }
        theSoundManager = new SoundManagerClass;
        thePaletteEffect = new PaletteEffectClass;
    }
    ~FrontEndScene()
    {
        delete thePaletteEffect;
        delete theSoundManager;
        if (!data_) {
            delete theSpriteCatalog;
        }
        data_.reset();
        delete theDisplay->backSurface;
        theDisplay->backSurface = nullptr;
    }
    FrontEndScene(const FrontEndScene&) = delete;
    FrontEndScene& operator=(const FrontEndScene&) = delete;

    // The display's back surface, which the screens lock and draw into.
    SurfaceClass* BackSurface()
    {
        if (!theDisplay->backSurface) {
            theDisplay->backSurface = new SurfaceClass(640, 480);
        }
        return theDisplay->backSurface;
    }
    // The palette effect that follows the last one asked for (the front end's effects fade
    // out at once and leave their follower current).
    static int16_t Effect() { return thePaletteEffect->currentEffect; }

    MessageRecorder messages;
    BackBuffer back;
    MouseInput input;
    BlockFont font;

private:
    ScopedGlobal<std::string> target_{theTargetDir, ContentDir()};
    ScopedGlobal<SpriteCatalogClass*> catalogue_{theSpriteCatalog, nullptr};
    ScopedGlobal<SoundManagerClass*> sounds_{theSoundManager, nullptr};
    ScopedGlobal<PaletteEffectClass*> effects_{thePaletteEffect, nullptr};
    ScopedGlobal<StateRequestClass> request_{theStateRequest, StateRequestClass{}};
    ScopedGlobal<PlayerListClass*> players_{thePlayerList, nullptr};
    ScopedGlobal<ResultListClass*> results_{theResultList, nullptr};
    ScopedGlobal<ScreenClass*> frontEnd_{theFrontEndScreen, nullptr};
    ScopedGlobal<ScreenClass*> loading_{theLoadingScreen, nullptr};
    ScopedGlobal<ScreenClass*> play_{thePlayScreen, nullptr};
    ScopedGlobal<int32_t> mission_{theMissionNumber, 1};
    ScopedGlobal<int32_t> map_{theMapNumber, 1000};
    ScopedGlobal<int32_t> level_{theComputerLevel, 0};
    ScopedGlobal<int32_t> halfFrameRate_{theHalfFrameRate, 15};
    ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    std::unique_ptr<DefaultGameData> data_;
};

// A press in one frame and the release in the next, each frame run through the screen.
inline void RunFrame(ScreenClass& screen)
{
    screen.Update();
    screen.ProcessInput();
    screen.Draw();
}

inline void ClickOn(ScreenClass& screen, int32_t x, int32_t y)
{
    MouseInput::Set(x, y, true);
    RunFrame(screen);
    MouseInput::Set(x, y);
    RunFrame(screen);
}

// A page that counts what the screen asks of it and can switch the screen to another page in
// its Update.
class CountingPage : public MenuPageClass {
public:
    CountingPage(int16_t id, FrontEndScreenClass* owner) : MenuPageClass(id), owner(owner) {}
    void Enter() override { ++enters; }
    void Update() override
    {
        ++updates;
        if (next) {
            owner->currentPage = next;
        }
    }
    int16_t Result() override
    {
        ++results;
        return 0;
    }
    void Draw() override { ++draws; }

    FrontEndScreenClass* owner;
    MenuPageClass* next = nullptr;
    int enters = 0;
    int updates = 0;
    int results = 0;
    int draws = 0;
};

} // namespace test
