// The one display: the 640 x 480 8-bit back buffer and the front frame, the palettes and
// every drawing routine. All drawing goes into the locked back buffer: pixel (x, y) lies
// at pixels + rowOffsets[y] + x, rows pitch bytes apart.
#pragma once

#include "media/Surface.h"

#include <cstdint>

// Palette blocks hold 256 entries of {red, green, blue, flags}.
constexpr int kPaletteBlockSize = 1024;
constexpr int kNamedPaletteCount = 12;

class DisplayClass {
public:
    DisplayClass();
    ~DisplayClass();
    DisplayClass(const DisplayClass&) = delete;
    DisplayClass& operator=(const DisplayClass&) = delete;

    // --- Device and surfaces ---
    // (declared by the display device; see Display.cpp)

    // --- Fields, in the order of the original data model ---
    int32_t pitch = 0;
    uint8_t* pixels = nullptr;
    // Entry y = y * pitch as the pitch was when the device was created; 480 entries.
    int32_t* rowOffsets = nullptr;
    // Stays 0: the software paths are the game's behaviour.
    int32_t hardwareBlitFlag = 0;
    int32_t systemMemoryBlitCaps = 0;
    // 1 while Flip runs; the cursor tick leaves the screen alone meanwhile.
    int32_t flipping = 0;
    // Single, MainScreen, AlienEarth, Name, Walker, Loader, GameResult, GameResult2,
    // Credit, abriefing, ebriefing, EarthLoader.
    uint8_t* namedPalettes[kNamedPaletteCount] = {};
    uint8_t* reloadPalette = nullptr;
    uint8_t* gamePalette = nullptr;
    uint8_t* workingPalette = nullptr;
    // Present while the device exists.
    int32_t device = 0;
    SurfaceClass* primarySurface = nullptr;
    SurfaceClass* backSurface = nullptr;
    int32_t hardwarePalette = 0;
    uint8_t* currentPalette = nullptr;
};

extern DisplayClass* theDisplay;
