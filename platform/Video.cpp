// Video on an SDL2 renderer with one streaming texture for the 8-bit frames and one for
// movie frames.
#include "platform/Video.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int32_t kMaxMovieSide = 4096;

struct VideoState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // SDL's software renderer, which draws into the window's surface; the last surface
    // checked for that, and whether it does.
    bool software = false;
    SDL_Surface* checkedSurface = nullptr;
    bool rendererDrawsThere = false;
    SDL_Texture* texture = nullptr;
    SDL_Texture* movieTexture = nullptr;
    int32_t movieWidth = 0;
    int32_t movieHeight = 0;
    bool showingMovie = false;
    int32_t logicalWidth = kVideoWidth;
    int32_t logicalHeight = kVideoHeight;
    uint8_t palette[kVideoPaletteBytes] = {};
    uint32_t lookup[256] = {};
    // Two neighbouring indices a, b at once: entry ((a ^ b) << 8) | a holds texel a, then
    // texel b. Neighbours that are equal or close, as most are, meet in a few kilobytes of
    // the table instead of one line in every 2 KB of it.
    std::vector<uint64_t> pairs = std::vector<uint64_t>(65536, 0);
    std::vector<uint8_t> front;
    uint64_t presents = 0;
    // Microseconds spent waiting in the renderer's present since the idle loop last asked.
    uint64_t presentWait = 0;
    uint64_t paletteChanges = 0;
    FILE* log = nullptr;
};

VideoState theVideo;

uint64_t Fnv1a(uint64_t hash, const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001B3ull;
    }
    return hash;
}

constexpr uint64_t kFnvOffset = 0xCBF29CE484222325ull;

void LogLine(uint64_t hash, const char* suffix)
{
    if (theVideo.log) {
        std::fprintf(theVideo.log, "%" PRIu32 " %016" PRIx64 "%s\n", FrameNumber(), hash, suffix);
        std::fflush(theVideo.log);
    }
}

// Whether a copy to `destination` (null: the whole logical area) covers every pixel of the
// output, so that nothing of an earlier frame or of undefined contents can show around it.
bool CoversOutput(const SDL_Rect* destination)
{
    if (destination &&
        (destination->x != 0 || destination->y != 0 || destination->w != theVideo.logicalWidth ||
         destination->h != theVideo.logicalHeight)) {
        return false;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(theVideo.renderer, &outputWidth, &outputHeight) != 0) {
        return false;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(theVideo.renderer, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(theVideo.renderer, &scaleX, &scaleY);
    return viewport.x == 0 && viewport.y == 0 &&
           static_cast<int>(static_cast<float>(viewport.w) * scaleX + 0.5f) == outputWidth &&
           static_cast<int>(static_cast<float>(viewport.h) * scaleY + 0.5f) == outputHeight;
}

void Show(SDL_Texture* texture, const SDL_Rect* destination)
{
    // The letterbox bars are cleared to black; a picture that fills the output needs no
    // clear, as it overwrites every pixel.
    if (!CoversOutput(destination)) {
        SDL_SetRenderDrawColor(theVideo.renderer, 0, 0, 0, 255);
        SDL_RenderClear(theVideo.renderer);
    }
    SDL_RenderCopy(theVideo.renderer, texture, nullptr, destination);
}

// One row of 8-bit indices through the palette into XRGB texels, eight at a time: the
// indices are read as one word (and, when `keep` is given, written there as they are), and
// each pair of neighbouring indices is looked up at once, texels and all.
void ConvertRow(const uint8_t* source, uint32_t* texels, uint8_t* keep, const uint64_t* pairs)
{
    static_assert(kVideoWidth % 8 == 0);
    static_assert(std::endian::native == std::endian::little, "a pair's first texel is its low half");
    for (int32_t x = 0; x < kVideoWidth; x += 8) {
        uint64_t indices;
        std::memcpy(&indices, source + x, 8);
        if (keep) {
            std::memcpy(keep + x, &indices, 8);
        }
        // Each pair's second index becomes a ^ b.
        indices ^= (indices & 0x00FF00FF00FF00FFull) << 8;
        // Two pairs a store: 16-byte stores take half the store slots of 8-byte ones.
        using TwoPairs = uint64_t __attribute__((vector_size(16)));
        const TwoPairs low = {pairs[indices & 0xFFFF], pairs[(indices >> 16) & 0xFFFF]};
        const TwoPairs high = {pairs[(indices >> 32) & 0xFFFF], pairs[indices >> 48]};
        std::memcpy(texels + x, &low, sizeof low);
        std::memcpy(texels + x + 4, &high, sizeof high);
    }
}

// Shows the rendered picture; the time it takes is the wait for the vertical blank.
void RenderPresent()
{
    const uint64_t start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(theVideo.renderer);
    const uint64_t ticks = SDL_GetPerformanceCounter() - start;
    theVideo.presentWait += ticks * 1000000 / SDL_GetPerformanceFrequency();
}

// Converts the frame (rows `pitch` apart) into texels rows `texelPitch` bytes apart; with
// `keep` the rows are also copied into the front frame on the way.
void ConvertFrame(const uint8_t* frame, int32_t pitch, void* texels, int32_t texelPitch, bool keep)
{
    for (int32_t y = 0; y < kVideoHeight; ++y) {
        ConvertRow(frame + static_cast<ptrdiff_t>(y) * pitch,
                   reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) +
                                               static_cast<ptrdiff_t>(y) * texelPitch),
                   keep ? theVideo.front.data() + static_cast<size_t>(y) * kVideoWidth : nullptr,
                   theVideo.pairs.data());
    }
}

// Whether the renderer draws into `surface`, the window's surface: pixels written there are
// what it reads back.
bool RendererDrawsInto(SDL_Surface* surface)
{
    uint32_t* first = static_cast<uint32_t*>(surface->pixels);
    const uint32_t saved = *first;
    bool same = true;
    for (uint32_t mark : {0x00A5C3E1u, 0x005A3C1Eu}) {
        *first = mark;
        SDL_Rect corner{0, 0, 1, 1};
        uint32_t read = 0;
        same = same &&
               SDL_RenderReadPixels(theVideo.renderer, &corner, SDL_PIXELFORMAT_RGB888, &read, 4) == 0 &&
               (read & 0xFFFFFFu) == mark;
    }
    *first = saved;
    return same;
}

// The window's own pixels when a frame can be converted straight into them: on SDL's
// software renderer (whose texture is a surface it copies into the window's surface at
// every present), while the 640 x 480 picture fills the window one to one in the texture's
// format. Null otherwise: the frame goes through the texture.
SDL_Surface* WindowPixels()
{
    if (!theVideo.software || theVideo.logicalWidth != kVideoWidth ||
        theVideo.logicalHeight != kVideoHeight) {
        return nullptr;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(theVideo.renderer, &outputWidth, &outputHeight) != 0 ||
        outputWidth != kVideoWidth || outputHeight != kVideoHeight || !CoversOutput(nullptr)) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(theVideo.window);
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->w != kVideoWidth ||
        surface->h != kVideoHeight || surface->format->format != SDL_PIXELFORMAT_RGB888 ||
        surface->pitch < kVideoWidth * 4) {
        return nullptr;
    }
    if (surface != theVideo.checkedSurface) {
        theVideo.checkedSurface = surface;
        theVideo.rendererDrawsThere = RendererDrawsInto(surface);
    }
    return theVideo.rendererDrawsThere ? surface : nullptr;
}

// Converts the frame into the window's pixels or into the texture and draws it there, for
// a present or a read-back.
void DrawFrame(const uint8_t* frame, int32_t pitch, bool keep)
{
    theVideo.showingMovie = false;
    if (SDL_Surface* window = WindowPixels()) {
        ConvertFrame(frame, pitch, window->pixels, window->pitch, keep);
        return;
    }
    void* texels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(theVideo.texture, nullptr, &texels, &texturePitch) == 0) {
        ConvertFrame(frame, pitch, texels, texturePitch, keep);
        SDL_UnlockTexture(theVideo.texture);
    } else if (keep) {
        for (int32_t y = 0; y < kVideoHeight; ++y) {
            std::memcpy(theVideo.front.data() + static_cast<size_t>(y) * kVideoWidth,
                        frame + static_cast<ptrdiff_t>(y) * pitch, kVideoWidth);
        }
    }
    Show(theVideo.texture, nullptr);
}

// Shows the frame (rows `pitch` apart); with `keep` it also becomes the front frame.
void ShowFrame(const uint8_t* frame, int32_t pitch, bool keep)
{
    DrawFrame(frame, pitch, keep);
    RenderPresent();
    ++theVideo.presents;
    if (theVideo.log) {
        LogLine(FrameHash(theVideo.front.data(), theVideo.palette), "");
    }
}

// The movie frame's place in the logical area: as large as fits, aspect kept, centred.
SDL_Rect MovieRect()
{
    SDL_Rect r{0, 0, theVideo.logicalWidth, theVideo.logicalHeight};
    const int64_t w = theVideo.movieWidth;
    const int64_t h = theVideo.movieHeight;
    if (w * theVideo.logicalHeight > h * theVideo.logicalWidth) {
        r.h = static_cast<int>(h * theVideo.logicalWidth / w);
    } else {
        r.w = static_cast<int>(w * theVideo.logicalHeight / h);
    }
    r.x = (theVideo.logicalWidth - r.w) / 2;
    r.y = (theVideo.logicalHeight - r.h) / 2;
    return r;
}

void DrawLastPicture()
{
    if (theVideo.showingMovie && theVideo.movieTexture) {
        SDL_Rect r = MovieRect();
        Show(theVideo.movieTexture, &r);
    } else {
        DrawFrame(theVideo.front.data(), kVideoWidth, false);
    }
}

} // namespace

bool OpenVideo(WindowHandle window)
{
    CloseVideo();
    SDL_Window* w = reinterpret_cast<SDL_Window*>(window);
    if (!w) {
        return false;
    }
    const char* unpaced = std::getenv("TARNVALE_UNPACED");
    const bool vsync = !(unpaced && std::strcmp(unpaced, "1") == 0);
    theVideo.renderer = SDL_CreateRenderer(w, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!theVideo.renderer) {
        std::fprintf(stderr, "Tarnvale: no renderer: %s\n", SDL_GetError());
        return false;
    }
    theVideo.window = w;
    SDL_RendererInfo info;
    theVideo.software =
        SDL_GetRendererInfo(theVideo.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    theVideo.texture = SDL_CreateTexture(theVideo.renderer, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, kVideoWidth, kVideoHeight);
    if (!theVideo.texture || !SetVideoMode(kVideoWidth, kVideoHeight)) {
        std::fprintf(stderr, "Tarnvale: no texture: %s\n", SDL_GetError());
        CloseVideo();
        return false;
    }
    theVideo.front.assign(kVideoFrameBytes, 0);
    std::memset(theVideo.palette, 0, sizeof theVideo.palette);
    std::memset(theVideo.lookup, 0, sizeof theVideo.lookup);
    std::fill(theVideo.pairs.begin(), theVideo.pairs.end(), 0);
    theVideo.presents = 0;
    theVideo.paletteChanges = 0;
    theVideo.showingMovie = false;
    if (const char* path = std::getenv("TARNVALE_FRAME_LOG"); path && path[0]) {
        theVideo.log = std::fopen(path, "a");
        if (!theVideo.log) {
            std::fprintf(stderr, "Tarnvale: cannot write the frame log %s\n", path);
        }
    }
    return true;
}

bool IsFrameLogging()
{
    return theVideo.log != nullptr;
}

void CloseVideo()
{
    if (theVideo.movieTexture) {
        SDL_DestroyTexture(theVideo.movieTexture);
    }
    if (theVideo.texture) {
        SDL_DestroyTexture(theVideo.texture);
    }
    if (theVideo.renderer) {
        SDL_DestroyRenderer(theVideo.renderer);
    }
    if (theVideo.log) {
        std::fclose(theVideo.log);
    }
    theVideo.movieTexture = nullptr;
    theVideo.texture = nullptr;
    theVideo.renderer = nullptr;
    theVideo.window = nullptr;
    theVideo.software = false;
    theVideo.checkedSurface = nullptr;
    theVideo.log = nullptr;
    theVideo.movieWidth = 0;
    theVideo.movieHeight = 0;
    theVideo.showingMovie = false;
}

bool IsVideoOpen()
{
    return theVideo.renderer != nullptr;
}

bool SetVideoMode(int32_t width, int32_t height)
{
    if (!theVideo.renderer || width < 1 || height < 1 || width > kMaxMovieSide || height > kMaxMovieSide) {
        return false;
    }
    if (SDL_RenderSetLogicalSize(theVideo.renderer, width, height) != 0) {
        return false;
    }
    theVideo.logicalWidth = width;
    theVideo.logicalHeight = height;
    return true;
}

void SetPalette(const uint8_t* block)
{
    std::memcpy(theVideo.palette, block, kVideoPaletteBytes);
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = block + i * 4;
        theVideo.lookup[i] = (static_cast<uint32_t>(e[0]) << 16) | (static_cast<uint32_t>(e[1]) << 8) | e[2];
    }
    for (uint32_t b = 0; b < 256; ++b) {
        const uint64_t high = static_cast<uint64_t>(theVideo.lookup[b]) << 32;
        for (uint32_t a = 0; a < 256; ++a) {
            theVideo.pairs[((a ^ b) << 8) | a] = high | theVideo.lookup[a];
        }
    }
    ++theVideo.paletteChanges;
    if (theVideo.renderer) {
        PresentFront();
    }
}

void GetPalette(uint8_t* block)
{
    std::memcpy(block, theVideo.palette, kVideoPaletteBytes);
}

void PresentFrame(const uint8_t* pixels, int32_t pitch)
{
    if (!theVideo.renderer) {
        return;
    }
    ShowFrame(pixels, pitch, pixels != theVideo.front.data());
}

void PresentFront()
{
    if (!theVideo.renderer) {
        return;
    }
    ShowFrame(theVideo.front.data(), kVideoWidth, false);
}

const uint8_t* FrontFrame()
{
    return theVideo.front.empty() ? nullptr : theVideo.front.data();
}

void PresentRgbFrame(const uint32_t* xrgb, int32_t width, int32_t height)
{
    if (!theVideo.renderer || !xrgb || width < 1 || height < 1 || width > kMaxMovieSide ||
        height > kMaxMovieSide) {
        return;
    }
    if (!theVideo.movieTexture || theVideo.movieWidth != width || theVideo.movieHeight != height) {
        if (theVideo.movieTexture) {
            SDL_DestroyTexture(theVideo.movieTexture);
        }
        theVideo.movieTexture = SDL_CreateTexture(theVideo.renderer, SDL_PIXELFORMAT_RGB888,
                                                  SDL_TEXTUREACCESS_STREAMING, width, height);
        theVideo.movieWidth = theVideo.movieTexture ? width : 0;
        theVideo.movieHeight = theVideo.movieTexture ? height : 0;
        if (!theVideo.movieTexture) {
            return;
        }
    }
    SDL_UpdateTexture(theVideo.movieTexture, nullptr, xrgb, width * 4);
    theVideo.showingMovie = true;
    DrawLastPicture();
    RenderPresent();
    ++theVideo.presents;
    if (theVideo.log) {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        LogLine(Fnv1a(kFnvOffset, reinterpret_cast<const uint8_t*>(xrgb), bytes), " movie");
    }
}

bool ReadShownPixels(std::vector<uint32_t>& xrgb, int32_t& width, int32_t& height)
{
    if (!theVideo.renderer) {
        return false;
    }
    DrawLastPicture();
    SDL_Rect viewport;
    SDL_RenderGetViewport(theVideo.renderer, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(theVideo.renderer, &scaleX, &scaleY);
    width = static_cast<int32_t>(viewport.w * scaleX + 0.5f);
    height = static_cast<int32_t>(viewport.h * scaleY + 0.5f);
    if (width < 1 || height < 1) {
        return false;
    }
    xrgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return SDL_RenderReadPixels(theVideo.renderer, nullptr, SDL_PIXELFORMAT_RGB888, xrgb.data(), width * 4) ==
           0;
}

uint64_t TakePresentWait()
{
    const uint64_t wait = theVideo.presentWait;
    theVideo.presentWait = 0;
    return wait;
}

uint64_t PresentCount()
{
    return theVideo.presents;
}

uint64_t PaletteChangeCount()
{
    return theVideo.paletteChanges;
}

uint64_t FrameHash(const uint8_t* frame, const uint8_t* paletteBlock)
{
    uint64_t hash = Fnv1a(kFnvOffset, frame, kVideoFrameBytes);
    for (int i = 0; i < 256; ++i) {
        hash = Fnv1a(hash, paletteBlock + i * 4, 3);
    }
    return hash;
}

} // namespace platform
