// What the drawing benchmarks share: a 640 x 480 frame that a display draws into, also
// published as theDisplay while it lives, for the routines that reach the display through it.
#pragma once

#include "media/Display.h"

#include <cstdint>
#include <vector>

namespace bench {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

struct Frame {
    Frame() : pixels(kFrameWidth * kFrameHeight, 0), rows(kFrameHeight), previous(theDisplay)
    {
        for (int y = 0; y < kFrameHeight; ++y) {
            rows[y] = y * kFrameWidth;
        }
        display.pixels = pixels.data();
        display.pitch = kFrameWidth;
        display.rowOffsets = rows.data();
        theDisplay = &display;
    }
    ~Frame()
    {
        theDisplay = previous;
        display.pixels = nullptr;
        display.rowOffsets = nullptr;
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    std::vector<uint8_t> pixels;
    std::vector<int32_t> rows;
    DisplayClass display;
    DisplayClass* previous;
};

} // namespace bench
