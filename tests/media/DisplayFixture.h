// The display made on the dummy window from a content folder (the test run's default
// content unless told otherwise), with message boxes recorded; everything is deleted again.
#pragma once

#include "core/Globals.h"
#include "media/Display.h"
#include "platform/App.h"
#include "platform/Video.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/Window.h"

#include <cstring>
#include <string>
#include <vector>

namespace test {

class DisplayFixture {
public:
    explicit DisplayFixture(const std::string& contentDir = ContentDir())
        : targetDir_(theTargetDir, contentDir), display_(theDisplay, new DisplayClass)
    {
        theDisplay->Create(platform::MainWindow());
        // The window's exposure after the first present is not the test's either.
        Pump();
    }
    ~DisplayFixture() { delete theDisplay; }
    DisplayFixture(const DisplayFixture&) = delete;
    DisplayFixture& operator=(const DisplayFixture&) = delete;

    MainWindow window;
    MessageRecorder messages;

private:
    ScopedGlobal<std::string> targetDir_;
    ScopedGlobal<DisplayClass*> display_;
};

// The palette the video shows now.
inline std::vector<uint8_t> ShownPalette()
{
    std::vector<uint8_t> block(platform::kVideoPaletteBytes);
    platform::GetPalette(block.data());
    return block;
}

inline std::vector<uint8_t> Block(const uint8_t* block)
{
    return block ? std::vector<uint8_t>(block, block + kPaletteBlockSize) : std::vector<uint8_t>();
}

// A palette block from 768 bytes of red, green, blue.
inline std::vector<uint8_t> BlockFromRgb(const std::vector<uint8_t>& rgb)
{
    std::vector<uint8_t> block(kPaletteBlockSize, 0);
    for (int i = 0; i < 256; ++i) {
        std::memcpy(block.data() + i * 4, rgb.data() + i * 3, 3);
    }
    return block;
}

} // namespace test
