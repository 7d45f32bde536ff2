// Video: shows 8-bit frames of 640 x 480 through a 256-entry palette on the main window.
// A present converts the frame through the palette into one reused streaming texture and
// shows it, waiting for the vertical blank unless TARNVALE_UNPACED=1 (which also keeps the
// idle loop from pacing itself, platform/App.h); on SDL's software renderer, while the
// picture fills the window one to one, it converts the frame straight into the window's
// pixels instead (the renderer would only copy the texture there). The last presented
// frame is kept as the front frame; a palette change shows it again at once, so a fade is
// a run of palette changes. Movie mode shows 32-bit frames instead.
//
// TARNVALE_FRAME_LOG=FILE appends one line per present, "<frame> <hash>", the frame number
// of the idle loop (platform::FrameNumber; several lines share a number when a fade runs
// inside one frame) and 16 hex digits of FNV-1a 64 over the 307,200 bytes of the front frame
// followed by the red, green and blue bytes of the 256 palette entries. Movie frames log
// "<frame> <hash> movie", the hash over the frame's 32-bit pixels (little-endian bytes).
#pragma once

#include "platform/App.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int32_t kVideoWidth = 640;
constexpr int32_t kVideoHeight = 480;
constexpr size_t kVideoFrameBytes = static_cast<size_t>(kVideoWidth) * kVideoHeight;
// A palette block: 256 entries of {red, green, blue, flags}.
constexpr size_t kVideoPaletteBytes = 1024;

// Attaches the renderer and the texture to the window. False (with SDL's reason on stderr)
// when the window cannot be drawn on. The front frame and the palette start black.
bool OpenVideo(WindowHandle window);
void CloseVideo();
bool IsVideoOpen();
// The logical size the picture is scaled from (640 x 480 for the game; a movie may ask for
// its own). False when the size is refused.
bool SetVideoMode(int32_t width, int32_t height);

// Sets all 256 entries (flags ignored) and shows the front frame with them.
void SetPalette(const uint8_t* block);
void GetPalette(uint8_t* block);
// Copies a 640 x 480 frame (rows `pitch` bytes apart) into the front frame and shows it.
void PresentFrame(const uint8_t* pixels, int32_t pitch);
// Shows the front frame again.
void PresentFront();
// The front frame: 307,200 bytes, pitch 640.
const uint8_t* FrontFrame();
// Movie mode: shows a frame of 0x00RRGGBB pixels (rows packed), scaled to fit the logical
// size with its aspect kept. Sizes of 1 to 4,096 are shown; others are ignored.
void PresentRgbFrame(const uint32_t* xrgb, int32_t width, int32_t height);

// Draws the last shown picture again without presenting and reads back what the renderer
// produced inside the letterbox: width x height 0x00RRGGBB pixels. False when nothing can
// be read.
bool ReadShownPixels(std::vector<uint32_t>& xrgb, int32_t& width, int32_t& height);

// Microseconds the presents since the last call waited in the renderer (for the vertical
// blank); the idle loop paces itself by it.
uint64_t TakePresentWait();
// Presents and palette changes since the video was opened.
uint64_t PresentCount();
// True while TARNVALE_FRAME_LOG records the presented frames.
bool IsFrameLogging();
uint64_t PaletteChangeCount();
// The frame log's hash of an 8-bit frame (pitch 640) and a palette block.
uint64_t FrameHash(const uint8_t* frame, const uint8_t* paletteBlock);

} // namespace platform
