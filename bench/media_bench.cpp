// Presenting a 640 x 480 8-bit frame (palette conversion and showing it) against a
// plain copy of the same 1.2 MB of 32-bit pixels, on SDL's dummy driver unless another
// one is chosen (SDL_VIDEODRIVER=x11 under Xvfb; the label names the driver used), without
// the vsync wait; and the movie frame copy beside memcpy. Sound goes to SDL's dummy driver.
#include "BenchFrame.h"
#include "media/AviPlayer.h"
#include "media/SoundManager.h"
#include "platform/App.h"
#include "platform/Video.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kXrgbBytes = platform::kVideoFrameBytes * 4;

// Before any benchmark opens the sound: no sound card is needed, and none is spoken to.
[[maybe_unused]] const bool kDummyAudio = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;
// Likewise the video driver, before any benchmark of the run opens the window: the first to
// open it (not always this file's) fixes the driver for all of them.
[[maybe_unused]] const bool kDummyVideo = setenv("SDL_VIDEODRIVER", "dummy", 0) == 0;

// One window and video for every benchmark of the run.
bool OpenVideoOnce()
{
    static const bool open = [] {
        setenv("TARNVALE_UNPACED", "1", 1);
        if (!platform::CreateMainWindow() || !platform::OpenVideo(platform::MainWindow())) {
            return false;
        }
        std::vector<uint8_t> palette(platform::kVideoPaletteBytes);
        for (size_t i = 0; i < palette.size(); ++i) {
            palette[i] = static_cast<uint8_t>(i * 37);
        }
        platform::SetPalette(palette.data());
        return true;
    }();
    return open;
}

// "video driver / renderer", for the label of the present benchmarks.
std::string DriverLabel()
{
    std::string label = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    SDL_RendererInfo info;
    SDL_Renderer* renderer = SDL_GetRenderer(reinterpret_cast<SDL_Window*>(platform::MainWindow()));
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        label += std::string("/") + info.name;
    }
    return label;
}

std::vector<uint8_t> Frame()
{
    std::vector<uint8_t> frame(platform::kVideoFrameBytes);
    for (size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<uint8_t>(i * 7 + i / 640);
    }
    return frame;
}

// Random bytes: every pair of neighbours falls anywhere in the palette's pair table, the
// worst case for its cache lines.
std::vector<uint8_t> NoiseFrame()
{
    std::vector<uint8_t> frame(platform::kVideoFrameBytes);
    uint32_t seed = 2024;
    for (uint8_t& p : frame) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<uint8_t>(seed >> 16);
    }
    return frame;
}

void PresentFrames(benchmark::State& state, const std::vector<uint8_t>& frame)
{
    if (!OpenVideoOnce()) {
        state.SkipWithError("no video");
        return;
    }
    for (auto _ : state) {
        platform::PresentFrame(frame.data(), platform::kVideoWidth);
        benchmark::DoNotOptimize(platform::FrontFrame());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kXrgbBytes));
    state.SetLabel(DriverLabel());
}

void BM_PresentFrame(benchmark::State& state)
{
    PresentFrames(state, Frame());
}
BENCHMARK(BM_PresentFrame);

void BM_PresentNoiseFrame(benchmark::State& state)
{
    PresentFrames(state, NoiseFrame());
}
BENCHMARK(BM_PresentNoiseFrame);

// 1.2 MB of 32-bit pixels, both buffers at 64-byte boundaries.
bench::AlignedBytes XrgbFrame(uint32_t value)
{
    bench::AlignedBytes bytes(kXrgbBytes);
    for (size_t i = 0; i < kXrgbBytes; i += 4) {
        std::memcpy(bytes.data() + i, &value, 4);
    }
    return bytes;
}

void BM_CopyXrgbFrame(benchmark::State& state)
{
    const bench::AlignedBytes source = XrgbFrame(0x00123456);
    bench::AlignedBytes target(kXrgbBytes, bench::kTargetOffset);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), kXrgbBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kXrgbBytes));
}
BENCHMARK(BM_CopyXrgbFrame);

// Both in one loop, so the ratio compares measurements of the same moments.
void BM_PresentAgainstCopy(benchmark::State& state)
{
    if (!OpenVideoOnce()) {
        state.SkipWithError("no video");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const std::vector<uint8_t> frame = Frame();
    const bench::AlignedBytes source = XrgbFrame(0x00123456);
    bench::AlignedBytes target(kXrgbBytes, bench::kTargetOffset);
    double present = 0;
    double copy = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        platform::PresentFrame(frame.data(), platform::kVideoWidth);
        benchmark::DoNotOptimize(platform::FrontFrame());
        const auto t1 = Clock::now();
        std::memcpy(target.data(), source.data(), kXrgbBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        present += std::chrono::duration<double, std::micro>(t1 - t0).count();
        copy += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["present_us"] = present / n;
    state.counters["copy_us"] = copy / n;
    state.counters["present_per_copy"] = copy > 0 ? present / copy : 0;
    state.SetLabel(DriverLabel());
}
BENCHMARK(BM_PresentAgainstCopy);

} // namespace

// The movie frame copy (every pixel doubled on every other row) beside a plain memcpy of
// the same screen rows as the peer: the copy should cost little more than moving the bytes
// it writes.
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
