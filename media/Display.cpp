// The display device and its surfaces on the platform's video: the surfaces are plain
// memory, a flip hands the back buffer to the video as the new front frame.
#include "media/Display.h"

#include "core/Globals.h"
#include "platform/App.h"
#include "platform/Video.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Keeps the game's 640 x 480 picture in two plain memory surfaces and shows it through the
// platform's video. Create opens the video, makes the surfaces, sets up the palettes and fills the
// row offset table. Drawing then goes to the back surface, and Flip copies it to the primary
// surface and presents that. The copy routines move blocks of pixels between surfaces and plain
// buffers, clipped to the surface. ReleaseAll takes down the surfaces and the video, and the
// destructor also frees the palettes that outlive it.
DisplayClass* theDisplay = nullptr;
FlipCursorHook theFlipCursorHook = nullptr;

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;
// Full screen, exclusive, no window changes, Ctrl+Alt+Del allowed: what the game asked
// the device for. The window system here gives the window its full-screen form itself.
constexpr int32_t kCooperativeFlags = 0x0001 | 0x0002 | 0x0004 | 0x0010;
// Surfaces are plain memory, so there is always room.
constexpr int32_t kReportedVideoMemory = 64 << 20;
constexpr int32_t kMaxSurfaceSide = 16384;

// Returns to its caller after posting the quit, so Create has to leave by itself after each call.
void Fail(const char* text)
{
    platform::ShowMessageBox(text);
    platform::PostQuit(16);
}

// The part of a rectangle inside a surface: false when nothing is left.
bool ClipToSurface(const SurfaceClass& s, int32_t& x, int32_t& y, int32_t& width, int32_t& height)
{
    // The 64-bit sums keep x + width from overflowing. On a 640-wide surface, x = -10 with width
    // 30 gives left 0 and right 20, so x becomes 0 and width 20.
    int64_t left = std::max<int64_t>(x, 0);
    int64_t top = std::max<int64_t>(y, 0);
    int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + width, s.width);
    int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + height, s.height);
    if (left >= right || top >= bottom) {
        return false;
    }
    x = static_cast<int32_t>(left);
    y = static_cast<int32_t>(top);
    width = static_cast<int32_t>(right - left);
    height = static_cast<int32_t>(bottom - top);
    return true;
}

// Without its palettes (a damaged "Data4.rsc", already reported) the display still shows
// something: a grey ramp, so that fades and cycling keep working.
void MakeFallbackPalette(DisplayClass& d)
{
    // A palette that is already there is kept and just sent to the hardware; the ramp fills in
    // when there is none.
    if (!d.currentPalette) {
        d.currentPalette = new uint8_t[kPaletteBlockSize];
        for (int i = 0; i < 256; ++i) {
            d.currentPalette[i * 4 + 0] = static_cast<uint8_t>(i);
            d.currentPalette[i * 4 + 1] = static_cast<uint8_t>(i);
            d.currentPalette[i * 4 + 2] = static_cast<uint8_t>(i);
            d.currentPalette[i * 4 + 3] = 0;
        }
        std::memcpy(d.workingPalette, d.currentPalette, kPaletteBlockSize);
        if (!d.reloadPalette) {
            d.reloadPalette = new uint8_t[kPaletteBlockSize];
            std::memcpy(d.reloadPalette, d.currentPalette, kPaletteBlockSize);
        }
    }
    d.hardwarePalette = 1;
    d.SetHardwareEntries(d.currentPalette);
}

} // namespace

DisplayClass::DisplayClass()
{
    workingPalette = new uint8_t[kPaletteBlockSize]();
}

DisplayClass::~DisplayClass()
{
    // ReleaseAll leaves these palettes alone and frees currentPalette itself, so each of these
    // pointers must own a block of its own.
    delete[] workingPalette;
    delete[] reloadPalette;
    delete[] gamePalette;
    for (uint8_t*& p : namedPalettes) {
        delete[] p;
        p = nullptr;
    }
    workingPalette = nullptr;
    reloadPalette = nullptr;
    gamePalette = nullptr;
    ReleaseAll();
}

void DisplayClass::Create(platform::WindowHandle window)
{
    if (CreateDirectDraw() != 0) {
        Fail("Fail to Create DirectDraw");
        return;
    }
    ReadCaps();
    if (SetCooperativeLevel(window, kCooperativeFlags) != 0) {
        Fail("Fail to SetCooperativeLevel");
        return;
    }
    if (SetDisplayMode() != 0) {
        Fail("Fail to SetDisplaymode");
        return;
    }
    if (CreateSurfaces() != 0) {
        Fail("Fail to Create Surface");
        return;
    }
    LoadPalettes();
    if (!hardwarePalette) {
        MakeFallbackPalette(*this);
    }
    ClearSurface(backSurface, 0);
    ClearSurface(primarySurface, 0);

    int32_t lockedPitch = 0;
    backSurface->Lock(&lockedPitch);
    // Row y starts at y times the locked pitch, so at a pitch of 640 row 2 starts at 1280. The old
    // table is freed first, in case Create runs again.
    delete[] rowOffsets;
    rowOffsets = new int32_t[kScreenHeight];
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        rowOffsets[y] = y * lockedPitch;
    }
    backSurface->Unlock();
}

// Gives 1 on success, while the steps named Create and Set here give 0. Unlike Create, it loads no
// palettes and builds no row offsets.
int DisplayClass::CreateWithMode(platform::WindowHandle window, int32_t width, int32_t height,
                                 int32_t bitsPerPixel)
{
    (void)bitsPerPixel; // the video shows any picture in 32 bits
    if (CreateDirectDraw() != 0 || SetCooperativeLevel(window, kCooperativeFlags) != 0 ||
        !platform::SetVideoMode(width, height)) {
        return 0;
    }
    return CreateSurfaces() == 0 ? 1 : 0;
}

int32_t DisplayClass::CreateDirectDraw()
{
    if (!platform::MainWindow()) {
        return -1;
    }
    // ReleaseAll closes the video just when this is set, and GetFreeVideoMemory reports 0 without
    // it.
    device = 1;
    return 0;
}

int32_t DisplayClass::SetCooperativeLevel(platform::WindowHandle window, int32_t flags)
{
    (void)flags;
    return platform::OpenVideo(window) ? 0 : -1;
}

int32_t DisplayClass::SetDisplayMode()
{
    return platform::SetVideoMode(kScreenWidth, kScreenHeight) ? 0 : -1;
}

void DisplayClass::ReadCaps()
{
    // No blitter hardware: the software routines are the game's behaviour.
    hardwareBlitFlag = 0;
    systemMemoryBlitCaps = 1;
}

int32_t DisplayClass::CreateSurfaces()
{
    delete backSurface;
    delete primarySurface;
    primarySurface = new SurfaceClass(kScreenWidth, kScreenHeight);
    backSurface = new SurfaceClass(kScreenWidth, kScreenHeight);
    return 0;
}

void DisplayClass::ClearSurface(SurfaceClass* surface, int32_t colour)
{
    if (surface) {
        std::fill(surface->bytes.begin(), surface->bytes.end(), static_cast<uint8_t>(colour));
    }
}

void DisplayClass::FillSurfaceRect(SurfaceClass* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                                   int32_t colour)
{
    if (!surface || !ClipToSurface(*surface, x, y, width, height)) {
        return;
    }
    for (int32_t row = y; row < y + height; ++row) {
        std::memset(surface->bytes.data() + static_cast<size_t>(row) * surface->pitch + x,
                    static_cast<uint8_t>(colour), static_cast<size_t>(width));
    }
}

void DisplayClass::Flip()
{
    flipping = 1;
    if (backSurface && primarySurface) {
        // This is a copy, not a swap: the back surface keeps its picture, so the next frame can be
        // drawn over it.
        primarySurface->bytes = backSurface->bytes;
        if (theTimerMode == 2 && theFlipCursorHook) {
            // Runs between the copy and the present, so what it draws on the primary surface is
            // shown without marking the back surface.
            theFlipCursorHook();
        }
        platform::PresentFrame(primarySurface->bytes.data(), primarySurface->pitch);
    }
    flipping = 0;
}

// Shows the front picture again without the copy that Flip makes, so newer drawing on the back
// surface stays unseen.
void DisplayClass::PresentPrimary()
{
    if (primarySurface) {
        platform::PresentFrame(primarySurface->bytes.data(), primarySurface->pitch);
    }
}

// The pointers and the device flag are reset as they are released, so a second call finds nothing
// left to free. The working, reload, game and named palettes stay.
void DisplayClass::ReleaseAll()
{
    delete[] currentPalette;
    currentPalette = nullptr;
    flipping = 0;
    delete[] rowOffsets;
    rowOffsets = nullptr;
    hardwarePalette = 0;
    delete backSurface;
    backSurface = nullptr;
    delete primarySurface;
    primarySurface = nullptr;
    clipper = 0;
    if (device) {
        platform::CloseVideo();
    }
    device = 0;
    // The lock's address pointed into the back surface.
    pixels = nullptr;
    pitch = 0;
}

// The caller gets the new surface and must delete it, since nothing here keeps it; a side outside
// 1 to 16384 gives null.
SurfaceClass* DisplayClass::CreateOffscreenSurface(SurfaceClass* ignored, int32_t width, int32_t height,
                                                   int32_t* inVideoMemory)
{
    (void)ignored;
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        return nullptr;
    }
    SurfaceClass* surface = new SurfaceClass(width, height);
    surface->colourKey = 0;
    surface->inVideoMemory = inVideoMemory && *inVideoMemory ? 1 : 0;
    ClearOffscreenSurface(surface);
    return surface;
}

void DisplayClass::ClearOffscreenSurface(SurfaceClass* surface)
{
    ClearSurface(surface, 0);
}

// Source rows follow each other at rowLength. With rowLength 800 and a 640-wide surface, 640 bytes
// of each row are copied and the next row is still read 800 bytes on. The result is 0 even when
// nothing is written.
int32_t DisplayClass::WriteSurface(SurfaceClass* surface, const uint8_t* source, int32_t rowLength,
                                   int32_t rowCount)
{
    if (!surface || !source || rowLength < 1 || rowCount < 1) {
        return 0;
    }
    int32_t pitchOut = 0;
    uint8_t* bytes = surface->Lock(&pitchOut);
    const int32_t width = std::min(rowLength, surface->width);
    const int32_t rows = std::min(rowCount, surface->height);
    for (int32_t r = 0; r < rows; ++r) {
        std::memcpy(bytes + static_cast<size_t>(r) * pitchOut, source + static_cast<size_t>(r) * rowLength,
                    static_cast<size_t>(width));
    }
    surface->Unlock();
    return 0;
}

int32_t DisplayClass::GetFreeVideoMemory()
{
    return device ? kReportedVideoMemory : 0;
}

void DisplayClass::CopySurfaceToBuffer(int32_t surfaceX, int32_t surfaceY, SurfaceClass* surface,
                                       int32_t bufferX, int32_t bufferY, uint8_t* buffer, int32_t rowLength,
                                       int32_t rowCount)
{
    CopySurfaceRectToBuffer(surfaceX, surfaceY, surface, bufferX, bufferY, buffer, kScreenWidth, rowLength,
                            rowCount);
}

// Only the surface side is clipped. The buffer needs room for the whole requested rectangle at
// bufferX, bufferY, in rows of bufferPitch bytes.
void DisplayClass::CopySurfaceRectToBuffer(int32_t surfaceX, int32_t surfaceY, SurfaceClass* surface,
                                           int32_t bufferX, int32_t bufferY, uint8_t* buffer,
                                           int32_t bufferPitch, int32_t rowLength, int32_t rowCount)
{
    if (!surface || !buffer || bufferX < 0 || bufferY < 0) {
        return;
    }
    int32_t x = surfaceX;
    int32_t y = surfaceY;
    int32_t width = rowLength;
    int32_t height = rowCount;
    if (!ClipToSurface(*surface, x, y, width, height)) {
        return;
    }
    int32_t lockedPitch = 0;
    const uint8_t* bytes = surface->Lock(&lockedPitch);
    // What the clip cut from the left and top moves the destination as well.
    const int64_t outX = static_cast<int64_t>(bufferX) + (x - surfaceX);
    // With surfaceY = -5 and bufferY = 10, the clip moves y to 0 and the first row lands in buffer
    // row 15.
    const int64_t outY = static_cast<int64_t>(bufferY) + (y - surfaceY);
    for (int32_t r = 0; r < height; ++r) {
        std::memcpy(buffer + (outY + r) * bufferPitch + outX,
                    bytes + static_cast<size_t>(y + r) * lockedPitch + x, static_cast<size_t>(width));
    }
    surface->Unlock();
}

void DisplayClass::FlipImageVertically(uint8_t* buffer)
{
    if (!buffer) {
        return;
    }
    // The rows are read from a copy, because writing row 479 into row 0 would destroy the row that
    // 479 needs later. The buffer must hold 640 x 480 bytes; a second call restores the picture.
    std::vector<uint8_t> aside(buffer, buffer + static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (int32_t i = 0; i < kScreenHeight; ++i) {
        std::memcpy(buffer + static_cast<size_t>(i) * kScreenWidth,
                    aside.data() + static_cast<size_t>(kScreenHeight - 1 - i) * kScreenWidth, kScreenWidth);
    }
}
