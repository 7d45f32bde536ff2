// The software renderers against their peers, measured in the same run: 300 clipped 48 x 48
// run-length sprites into a 640 x 480 frame (frames of a set made by the game's reader, drawn
// from their drawing rows as the sprite-frame routines draw them, and by walking their runs
// as every other run-length renderer does) against SDL's own blitter on the same sprites as
// colour-keyed 8-bit surfaces, a full-frame opaque bitmap copy and the tiles of one screen
// (27 x 21 tiles of 24 x 24, clipped at the edges) against memcpy of the same bytes. Every
// buffer on both sides starts at a 64-byte boundary.
#include "BenchFrame.h"
#include "data/SpriteSet.h"
#include "media/Display.h"
#include "tools/content/SpriteWriter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSpriteSize = 48;
constexpr int kSpriteCount = 300;
constexpr int kVariants = 4;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Sprite v: a disc with a ring cut out and a few holes, colour 0 outside: the shape of a
// unit seen from above, with the runs and gaps that such a frame has.
std::vector<uint8_t> SpritePixels(int v)
{
    std::vector<uint8_t> p(kSpriteSize * kSpriteSize, 0);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const int dx = x - 24;
            const int dy = y - 24;
            const int d = dx * dx + dy * dy;
            if (d < 22 * 22 && !(d > 12 * 12 && d < (13 + v) * (13 + v)) && (x * 7 + y * 3 + v) % 17 != 0) {
                p[y * kSpriteSize + x] = static_cast<uint8_t>(16 + (x + y + v * 11) % 160);
            }
        }
    }
    return p;
}

using bench::Frame;

using bench::AlignedBytes;

// A full frame of picture, every byte differing from its neighbours.
AlignedBytes FullFrameBitmap()
{
    AlignedBytes bitmap(kWidth * kHeight);
    for (size_t i = 0; i < bitmap.size(); ++i) {
        bitmap[i] = static_cast<uint8_t>(i * 31);
    }
    return bitmap;
}

// Where the 300 sprites go: spread over the frame and past its edges, so that some are
// cut by the clip.
struct Placement {
    int x;
    int y;
    int variant;
};
std::vector<Placement> Placements()
{
    std::vector<Placement> out;
    uint32_t seed = 12345;
    for (int i = 0; i < kSpriteCount; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % (kWidth + kSpriteSize)) - kSpriteSize / 2;
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % (kHeight + kSpriteSize)) - kSpriteSize / 2;
        out.push_back({x, y, i % kVariants});
    }
    return out;
}

// The four sprites as frames 0 to 3 of a "ZeroCompressed" set, read by the game's reader as
// a mission's sprites are (each frame's run-length image and its drawing rows).
std::unique_ptr<SpriteSetClass> SpriteSet()
{
    SpriteSetSource source;
    source.compressionKind = kSpriteZeroCompression;
    source.actions.push_back({"Stand", {{}}});
    for (int v = 0; v < kVariants; ++v) {
        source.actions[0].directions[0].push_back({FrameRecord(kSpriteSize, kSpriteSize), SpritePixels(v)});
    }
    const std::vector<uint8_t> bytes = WriteSpriteSet(source);
    auto set = std::make_unique<SpriteSetClass>();
    std::string error;
    if (!set->Parse(bytes.data(), bytes.size(), &error)) {
        return nullptr;
    }
    return set;
}

// Draws the 300 sprites with the clipped plain copy, from the frames' drawing rows (as the
// sprite-frame routines draw a frame) or, with `walk`, by walking their runs.
void RleSprites(benchmark::State& state, bool walk)
{
    const std::unique_ptr<SpriteSetClass> set = SpriteSet();
    if (!set) {
        state.SkipWithError("the sprite set was refused");
        return;
    }
    Frame frame;
    const std::vector<Placement> placements = Placements();
    const ClipRect clip{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        for (const Placement& p : placements) {
            const SurfaceImageClass& image = *set->GetFrame(0, 0, p.variant)->pixelImage;
            frame.display.DrawRleSpriteClipped(p.x, p.y, kSpriteSize, kSpriteSize, image.pixels, clip,
                                               walk ? nullptr : image.runLengthRows.get());
        }
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSpriteCount);
}

void BM_RleSpritesClipped(benchmark::State& state)
{
    RleSprites(state, false);
}
BENCHMARK(BM_RleSpritesClipped);

void BM_RleSpritesClippedWalk(benchmark::State& state)
{
    RleSprites(state, true);
}
BENCHMARK(BM_RleSpritesClippedWalk);

// SDL's blitter on the same sprites: 8-bit surfaces sharing the frame's palette, colour
// key 0, clipped to the frame. With `rle` SDL first turns each surface into its own
// run-length form.
void SdlSprites(benchmark::State& state, bool rle)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 8, SDL_PIXELFORMAT_INDEX8);
    if (!frame) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Palette* palette = frame->format->palette;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] =
            SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 7), 255};
    }
    SDL_SetPaletteColors(palette, colours, 0, 256);
    std::vector<SDL_Surface*> sprites;
    for (int v = 0; v < kVariants; ++v) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 8, SDL_PIXELFORMAT_INDEX8);
        SDL_SetSurfacePalette(s, palette);
        const std::vector<uint8_t> raw = SpritePixels(v);
        for (int y = 0; y < kSpriteSize; ++y) {
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, raw.data() + y * kSpriteSize,
                        kSpriteSize);
        }
        SDL_SetColorKey(s, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(s, rle ? 1 : 0);
        sprites.push_back(s);
    }
    const std::vector<Placement> placements = Placements();
    // SDL makes a surface's run-length form at its first blit: once, before the timing.
    for (SDL_Surface* s : sprites) {
        SDL_Rect to{0, 0, kSpriteSize, kSpriteSize};
        SDL_BlitSurface(s, nullptr, frame, &to);
    }
    for (auto _ : state) {
        for (const Placement& p : placements) {
            SDL_Rect to{p.x, p.y, kSpriteSize, kSpriteSize};
            SDL_BlitSurface(sprites[p.variant], nullptr, frame, &to);
        }
        benchmark::DoNotOptimize(frame->pixels);
        benchmark::ClobberMemory();
    }
    for (SDL_Surface* s : sprites) {
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(frame);
    state.SetItemsProcessed(state.iterations() * kSpriteCount);
}

void BM_SdlBlitColourKeyed(benchmark::State& state)
{
    SdlSprites(state, false);
}
BENCHMARK(BM_SdlBlitColourKeyed);

void BM_SdlBlitColourKeyedRle(benchmark::State& state)
{
    SdlSprites(state, true);
}
BENCHMARK(BM_SdlBlitColourKeyedRle);

void BM_DrawBitmapFullFrame(benchmark::State& state)
{
    const AlignedBytes bitmap = FullFrameBitmap();
    Frame frame;
    for (auto _ : state) {
        frame.display.DrawBitmap(kWidth, kHeight, bitmap.data(), 0, 0);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_DrawBitmapFullFrame);

// The peer: the same bytes from and to buffers placed as the game's are.
void BM_MemcpyFullFrame(benchmark::State& state)
{
    const AlignedBytes bitmap = FullFrameBitmap();
    AlignedBytes frame(kWidth * kHeight, bench::kTargetOffset);
    for (auto _ : state) {
        std::memcpy(frame.data(), bitmap.data(), bitmap.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MemcpyFullFrame);

// One screen of map tiles: 27 x 21 tiles of 24 x 24 (eight different ones), the first row
// and column scrolled 7 and 13 pixels off the screen's top left, so that the tiles on all
// four edges are clipped; together they cover the 640 x 480 screen once.
constexpr int kTile = 24;
constexpr int kTileColumns = 27;
constexpr int kTileRows = 21;
constexpr int kTileScrollX = 7;
constexpr int kTileScrollY = 13;
static_assert(kTileColumns * kTile - kTileScrollX >= kWidth &&
              (kTileColumns - 1) * kTile - kTileScrollX < kWidth);
static_assert(kTileRows * kTile - kTileScrollY >= kHeight &&
              (kTileRows - 1) * kTile - kTileScrollY < kHeight);

void BM_TilesOneScreen(benchmark::State& state)
{
    std::vector<AlignedBytes> tiles;
    for (int t = 0; t < 8; ++t) {
        tiles.emplace_back(kTile * kTile);
        for (int i = 0; i < kTile * kTile; ++i) {
            tiles.back()[static_cast<size_t>(i)] = static_cast<uint8_t>(16 + (i * 13 + t * 29) % 160);
        }
    }
    Frame frame;
    const ClipRect clip{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        for (int row = 0; row < kTileRows; ++row) {
            for (int column = 0; column < kTileColumns; ++column) {
                frame.display.DrawBitmapClipped(
                    column * kTile - kTileScrollX, row * kTile - kTileScrollY, kTile, kTile,
                    tiles[static_cast<size_t>((row * 5 + column) % 8)].data(), clip);
            }
        }
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
    state.counters["tiles"] = kTileColumns * kTileRows;
}
BENCHMARK(BM_TilesOneScreen);

// The peer: the screen's bytes in one memcpy, buffers placed as the game's are.
void BM_MemcpyTileScreen(benchmark::State& state)
{
    const AlignedBytes source = FullFrameBitmap();
    AlignedBytes frame(kWidth * kHeight, bench::kTargetOffset);
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), source.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MemcpyTileScreen);

} // namespace
