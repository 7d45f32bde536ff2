// The movie frame copy (every 16-bit pixel doubled on every other row) beside a plain
// memcpy of the same screen rows as the peer: the copy should cost little more than moving
// the bytes it writes.
#include "media/AviPlayer.h"
#include "media/SoundManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void FillPlayer(AviPlayerClass& player, int32_t width, int32_t height)
{
    player.outputLayout = platform::RgbLayout::Rgb565;
    player.frameWidth = width;
    player.frameHeight = height;
    player.rowBytes = ((width + 3) & ~3) * 2;
    player.frameBuffer.assign(static_cast<size_t>(player.rowBytes) * height, 0x5A);
    player.screenWidth = 640;
    player.screenHeight = 480;
    player.screenPitch = 1280;
    player.screen.assign(1280u * 480u, 0);
}

void BM_MovieFrameCopy(benchmark::State& state)
{
    const int32_t height = static_cast<int32_t>(state.range(0));
    {
        AviPlayerClass player;
        FillPlayer(player, 320, height);
        for (auto _ : state) {
            player.CopyFrameToScreen();
            benchmark::DoNotOptimize(player.screen.data());
        }
        state.SetBytesProcessed(state.iterations() * 640 * 2 * height);
    }
    // The player hands a sound manager back when it goes.
    delete theSoundManager;
    theSoundManager = nullptr;
}

void BM_MovieFrameMemcpyPeer(benchmark::State& state)
{
    const int32_t height = static_cast<int32_t>(state.range(0));
    std::vector<uint8_t> source(640u * 2u * height, 0x5A);
    std::vector<uint8_t> screen(1280u * 480u, 0);
    for (auto _ : state) {
        for (int32_t y = 0; y < height; ++y) {
            std::memcpy(screen.data() + (60 + 2 * y) * 1280, source.data() + y * 1280, 1280);
        }
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetBytesProcessed(state.iterations() * 640 * 2 * height);
}

} // namespace

BENCHMARK(BM_MovieFrameCopy)->Arg(180)->Arg(210);
BENCHMARK(BM_MovieFrameMemcpyPeer)->Arg(180)->Arg(210);
