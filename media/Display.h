// The one display: the 640 x 480 8-bit back buffer and the front frame, the palettes and
// every drawing routine. All drawing goes into the locked back buffer: pixel (x, y) lies
// at pixels + rowOffsets[y] + x, rows pitch bytes apart.
#pragma once

#include "data/Surface.h"
#include "platform/App.h"

#include <cstdint>

class RunLengthRowsClass;

// A clip rectangle: left, top, width, height in screen pixels (a map window's view
// rectangle has this shape).
struct ClipRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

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
    void FillSurfaceRect(SurfaceClass* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t colour);
    // Presents the back buffer: it becomes the primary surface's picture and is shown.
    // While the game owns the display (theTimerMode 2) the mouse cursor is drawn onto that
    // picture first (theFlipCursorHook).
    void Flip();
    // Shows the primary surface again after something drew straight onto it (the cursor tick).
    void PresentPrimary();
    void ReleaseAll();
    // A plain off-screen surface with colour key 0, cleared; the caller owns it.
    SurfaceClass* CreateOffscreenSurface(SurfaceClass* ignored, int32_t width, int32_t height,
                                         int32_t* inVideoMemory);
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
    void CyclePalette(int32_t start1, int32_t count1, int32_t start2, int32_t count2, int32_t start3,
                      int32_t count3);
    void CyclePaletteRange(int32_t start, int32_t count);
    // Hands the 256 entries of a block to the hardware palette (shown at once).
    void SetHardwareEntries(const uint8_t* block);

    // --- Drawing: bitmaps, fills and copies (DisplayBlit.cpp) ---
    // Bitmaps are width x height bytes, rows packed. The clip rectangle is the drawing
    // window; every writer also stays inside the buffer it writes to (the back buffer is
    // theScreenWidth x theScreenHeight and at most pitch wide), whatever its arguments.
    // Colours use their low 8 bits; a row selects a row of thePlayerColourTable, rows 0
    // and 4 (and rows past the table) leaving the colours as they are.
    void DrawBitmap(int32_t width, int32_t height, const uint8_t* bitmap, int32_t x, int32_t y);
    void DrawBitmapTransparent(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap);
    void DrawBitmapTransparentScreenClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                            const uint8_t* bitmap);
    void DrawBitmapClipped(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                           ClipRect clip);
    void DrawBitmapTransparentClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                      const uint8_t* bitmap, ClipRect clip);
    // Colour 254 turns the destination into its shadow.
    void DrawBitmapWithShadow(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                              ClipRect clip);
    void DrawBitmapRemapped(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                            ClipRect clip, int32_t row);
    void DrawBitmapRemappedWithShadow(int32_t x, int32_t y, int32_t width, int32_t height,
                                      const uint8_t* bitmap, ClipRect clip, int32_t row);
    void DrawBitmapRemappedShadowKey(int32_t x, int32_t y, int32_t width, int32_t height,
                                     const uint8_t* bitmap, ClipRect clip, int32_t row, int32_t shadowKey);
    // 254 shadows, `key` becomes `replacement`, the rest is remapped.
    void DrawBitmapRemappedShadowSwap(int32_t x, int32_t y, int32_t width, int32_t height,
                                      const uint8_t* bitmap, ClipRect clip, int32_t row, int32_t key,
                                      int32_t replacement);
    // d = translucency[colour][p remapped].
    void DrawBitmapTinted(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                          ClipRect clip, int32_t colour, int32_t row);
    // d = translucency[p][colour].
    void DrawBitmapTintedPlain(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                               ClipRect clip, int32_t colour);
    // Pixels first .. first + count - 1 blend into the destination, the others are opaque.
    void DrawBitmapGlowRange(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                             ClipRect clip, int32_t first, int32_t count, int32_t base);
    // Under every non-zero p: d = light[((base + offset - p) mod 256) / divisor][d], the light
    // row clamped to the table's 32 rows.
    void ShadeBitmapArea(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                         ClipRect clip, int32_t base, int32_t offset, int32_t divisor);
    void ShadeBitmapAreaSecond(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                               ClipRect clip, int32_t base, int32_t offset, int32_t divisor, int32_t ignored);
    // Clipped, then drawn at width percent x height percent of the visible size.
    void TintScaledBitmapArea(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                              ClipRect clip, int32_t colour, int32_t widthPercent, int32_t heightPercent);
    void DrawBitmapScaledTinted(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                                ClipRect clip, int32_t colour, int32_t widthPercent, int32_t heightPercent);
    void DrawBitmapScaledTransparent(int32_t x, int32_t y, int32_t width, int32_t height,
                                     const uint8_t* bitmap, ClipRect clip, int32_t widthPercent,
                                     int32_t heightPercent);

    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
    void FillRectClipped(int32_t x, int32_t y, int32_t width, int32_t height, ClipRect clip, int32_t colour);
    // Every pixel through theGreyTable.
    void RemapRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t ignored);
    // Reduced views: row k (k x yStep < height) of width / xStep pixels at (x, y + k).
    void FillRectReduced(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour, int32_t xStep,
                         int32_t yStep);
    void RemapRectReduced(int32_t x, int32_t y, int32_t width, int32_t height, int32_t xStep, int32_t yStep);
    void DrawBitmapReduced(int32_t width, int32_t height, const uint8_t* bitmap, int32_t x, int32_t y,
                           int32_t xStep, int32_t yStep);
    void DrawBitmapReducedTransparent(int32_t width, int32_t height, const uint8_t* bitmap, int32_t x,
                                      int32_t y, int32_t xStep, int32_t yStep);

    // Copies between byte buffers. A buffer that is the back buffer is kept to its bounds;
    // of any other buffer only the caller knows the size.
    void CopyRect(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t ignored1,
                  const uint8_t* source, int32_t destinationX, int32_t destinationY, uint8_t* destination,
                  int32_t destinationPitch, int32_t ignored2, int32_t width, int32_t height);
    void CopyRectSecond(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t ignored1,
                        const uint8_t* source, int32_t destinationX, int32_t destinationY,
                        uint8_t* destination, int32_t destinationPitch, int32_t ignored2, int32_t width,
                        int32_t height);
    void CopyRectTransparent(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t ignored1,
                             const uint8_t* source, int32_t destinationX, int32_t destinationY,
                             uint8_t* destination, int32_t destinationPitch, int32_t ignored2, int32_t width,
                             int32_t height);
    void CopyPackedToBuffer(int32_t x, int32_t y, int32_t rowLength, int32_t rowCount, const uint8_t* packed,
                            uint8_t* destination, int32_t destinationPitch);
    // Colour 0 transparent, clipped to a buffer whose pitch is its width.
    void DrawBitmapToBuffer(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                            uint8_t* buffer, int32_t bufferWidth, int32_t bufferHeight);
    // Copies the part of (x, y, width, height) inside (0, 0, bound width, bound height) of the
    // source into the buffer, packed; reports the part (width and height 0 when nothing is
    // visible) and returns the buffer.
    uint8_t* SaveScreenArea(int32_t x, int32_t y, int32_t width, int32_t height, int32_t ignored,
                            const uint8_t* source, int32_t sourcePitch, int32_t boundWidth,
                            int32_t boundHeight, uint8_t* buffer, int16_t* outX, int16_t* outY,
                            int16_t* outWidth, int16_t* outHeight);
    uint8_t* SaveScreenAreaSecond(int32_t x, int32_t y, int32_t width, int32_t height, int32_t ignored,
                                  const uint8_t* source, int32_t sourcePitch, int32_t boundWidth,
                                  int32_t boundHeight, uint8_t* buffer, int16_t* outX, int16_t* outY,
                                  int16_t* outWidth, int16_t* outHeight);
    void CopyBufferToSurface(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t ignored,
                             const uint8_t* source, int32_t surfaceX, int32_t surfaceY, SurfaceClass* surface,
                             int32_t width, int32_t height);
    void CopySurfaceToSurface(int32_t sourceX, int32_t sourceY, SurfaceClass* source, int32_t destinationX,
                              int32_t destinationY, SurfaceClass* destination, int32_t width, int32_t height);
    void DrawBitmapToSurface(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                             SurfaceClass* surface, int32_t surfaceWidth, int32_t surfaceHeight);
    // Screen-clipped, colour 0 transparent; lock the back surface themselves.
    void DrawBitmapToBackClipped(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap);
    void BlitSurfaceToBackClipped(int32_t x, int32_t y, int32_t width, int32_t height, SurfaceClass* surface);

    // --- Drawing: run-length sprites (DisplayRle.cpp) ---
    // The image points at its row count; width and height come from its frame record. Every
    // byte inside a run is drawn, 0 included. Clipped forms draw only inside the clip
    // rectangle, and every form only inside the buffer.
    void DrawRleSprite(int32_t x, int32_t y, const uint8_t* image);
    void DrawRleSpriteClipped(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                              ClipRect clip);
    // The two plain copies of an image whose drawing rows are at hand (the rows it was
    // encoded from: SurfaceImageClass::runLengthRows): the same pixels, drawn from the rows
    // without walking the runs. Null rows walk the runs.
    void DrawRleSprite(int32_t x, int32_t y, const uint8_t* image, const RunLengthRowsClass* rows);
    void DrawRleSpriteClipped(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                              ClipRect clip, const RunLengthRowsClass* rows);
    void DrawRleSpriteRemapped(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                               ClipRect clip, int32_t row);
    // d = translucency[p][colour].
    void DrawRleSpriteTinted(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                             ClipRect clip, int32_t colour);
    void DrawRleSpriteRemappedTinted(int32_t x, int32_t y, int32_t width, int32_t height,
                                     const uint8_t* image, ClipRect clip, int32_t colour, int32_t row);
    // d = translucency[p][d].
    void DrawRleSpriteTranslucent(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                                  ClipRect clip);
    void DrawRleSpriteGlowRange(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                                ClipRect clip, int32_t first, int32_t count, int32_t base);
    // d = grey[p].
    void DrawRleSpriteThroughTable(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                                   ClipRect clip);
    // Shape only: d = translucency[colour][d].
    void TintRleSpriteArea(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                           ClipRect clip, int32_t colour);
    // Shape only: d = grey[d].
    void RemapRleSpriteArea(int32_t x, int32_t y, const uint8_t* image);
    void RemapRleSpriteAreaClipped(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* image,
                                   ClipRect clip, int32_t ignored);
    // Into any buffer of 640 x 480 geometry at the given pitch.
    void DrawRleSpriteToBuffer(int32_t x, int32_t y, uint8_t* buffer, const uint8_t* image,
                               int32_t bufferPitch);
    // Locks the back surface itself.
    void DrawRleSpriteToBack(int32_t x, int32_t y, const uint8_t* image);

    // --- Fields ---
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

// Draws the mouse cursor onto the primary surface that a flip has just filled, before it is
// shown. The owner of the cursor installs it while the cursor exists; null: no cursor.
using FlipCursorHook = void (*)();
extern FlipCursorHook theFlipCursorHook;

// Rectangle copies between byte buffers for the surface copies; nothing happens when the
// width, the height or a pointer is 0. The keyed copy leaves the destination alone where
// the source byte equals the key.
void CopyRectKeyed(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                   int32_t destinationPitch, int32_t sourcePitch, int32_t key);
void CopyRectOpaque(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                    int32_t destinationPitch, int32_t sourcePitch);
