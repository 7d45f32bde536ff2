// The one display: the 640 x 480 8-bit back buffer and the front frame, the palettes and
// every drawing routine. All drawing goes into the locked back buffer: pixel (x, y) lies
// at pixels + rowOffsets[y] + x, rows pitch bytes apart.
#pragma once

#include "media/Surface.h"
#include "platform/App.h"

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

    // --- Device and surfaces (Display.cpp) ---
    // Creates the device on the window: video, the two surfaces, the palettes from
    // "Data4.rsc", both surfaces cleared, the row offset table. A failing step shows its
    // message, posts a quit with code 16 and leaves the rest undone.
    void Create(platform::WindowHandle window);
    // The bare device of a movie: no palette, no row table, no message. 1 on success.
    int CreateWithMode(platform::WindowHandle window, int32_t width, int32_t height, int32_t bitsPerPixel);
    // Each returns 0 on success, as the device's calls did.
    int32_t CreateDirectDraw();
    int32_t SetCooperativeLevel(platform::WindowHandle window, int32_t flags);
    int32_t SetDisplayMode();
    void ReadCaps();
    int32_t CreateSurfaces();
    // Fills are clipped to the surface; a missing surface is left alone.
    void ClearSurface(SurfaceClass* surface, int32_t colour);
    void FillSurfaceRect(SurfaceClass* surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
    // Presents the back buffer: it becomes the primary surface's picture and is shown.
    void Flip();
    // Shows the primary surface again after something drew straight onto it (the cursor tick).
    void PresentPrimary();
    void ReleaseAll();
    // A plain off-screen surface with colour key 0, cleared; the caller owns it.
    SurfaceClass* CreateOffscreenSurface(SurfaceClass* ignored, int32_t width, int32_t height, int32_t* inVideoMemory);
    void ClearOffscreenSurface(SurfaceClass* surface);
    // Copies packed rows into the surface at its own pitch, cut to the surface's size.
    int32_t WriteSurface(SurfaceClass* surface, const uint8_t* source, int32_t rowLength, int32_t rowCount);
    // 0 without a device.
    int32_t GetFreeVideoMemory();
    // Screenshot helpers: rows of the surface into a buffer of pitch 640 (or the given one),
    // both rectangles cut to the surface; and a 640 x 480 buffer turned upside down.
    void CopySurfaceToBuffer(int32_t surfaceX, int32_t surfaceY, SurfaceClass* surface, int32_t bufferX,
                             int32_t bufferY, uint8_t* buffer, int32_t rowLength, int32_t rowCount);
    void CopySurfaceRectToBuffer(int32_t surfaceX, int32_t surfaceY, SurfaceClass* surface, int32_t bufferX,
                                 int32_t bufferY, uint8_t* buffer, int32_t bufferPitch, int32_t rowLength,
                                 int32_t rowCount);
    void FlipImageVertically(uint8_t* buffer);

    // --- Palettes (DisplayPalette.cpp) ---
    // The twelve named palettes, then the current palette ("MainScreen.pal") and the
    // hardware palette. 0 when an entry is missing or short (named in a message), else 0
    // from creating the hardware palette.
    int LoadPalettes();
    // With the pack open: the entry becomes the current, working and reload palettes.
    // 1, or -1 when the pack has no such whole entry (nothing changes).
    int LoadCurrentPalette(const char* name);
    // With the pack open: the entry becomes the game palette; nothing when it is missing.
    void LoadPalette(const char* name);
    // One step of a fade with f frames per level and n levels; 1 when complete.
    int FadeOutStep(int32_t framesPerLevel, int32_t levels);
    int FadeInStep(int32_t framesPerLevel, int32_t levels);
    int FadeInStepSecond(int32_t framesPerLevel, int32_t levels);
    int FadeNone(int32_t framesPerLevel, int32_t levels);
    // Rotates each range by one entry (entry i takes i + 1, the first wraps to the top) and
    // shows the result.
    void CyclePalette(int32_t start1, int32_t count1, int32_t start2, int32_t count2, int32_t start3, int32_t count3);
    void CyclePaletteRange(int32_t start, int32_t count);
    // Hands the 256 entries of a block to the hardware palette (shown at once).
    void SetHardwareEntries(const uint8_t* block);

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
    // Always absent: there is no window clipping in full screen.
    int32_t clipper = 0;
};

extern DisplayClass* theDisplay;
