// The video on the dummy driver: what is shown is every index through the palette, a
// palette change shows the front frame again, movie frames, and the frame log.
#include "platform/Video.h"
#include "support/TestEnv.h"
#include "support/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> TestPalette(int shift)
{
    std::vector<uint8_t> block(platform::kVideoPaletteBytes);
    for (int i = 0; i < 256; ++i) {
        block[i * 4 + 0] = static_cast<uint8_t>(i + shift);
        block[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        block[i * 4 + 2] = static_cast<uint8_t>(i * 7 + shift);
        block[i * 4 + 3] = 0;
    }
    return block;
}

// Every index once per row, shifted row by row: x + 3y.
std::vector<uint8_t> TestFrame()
{
    std::vector<uint8_t> frame(platform::kVideoFrameBytes);
    for (int y = 0; y < platform::kVideoHeight; ++y) {
        for (int x = 0; x < platform::kVideoWidth; ++x) {
            frame[static_cast<size_t>(y) * platform::kVideoWidth + x] = static_cast<uint8_t>(x + 3 * y);
        }
    }
    return frame;
}

// Compares the read-back with frame through palette; reports the first difference.
void ExpectShown(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& palette)
{
    std::vector<uint32_t> shown;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(platform::ReadShownPixels(shown, w, h));
    ASSERT_EQ(w, platform::kVideoWidth);
    ASSERT_EQ(h, platform::kVideoHeight);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t i = frame[static_cast<size_t>(y) * w + x];
            const uint32_t want =
                (uint32_t(palette[i * 4]) << 16) | (uint32_t(palette[i * 4 + 1]) << 8) | palette[i * 4 + 2];
            ASSERT_EQ(shown[static_cast<size_t>(y) * w + x] & 0xFFFFFF, want)
                << "first difference at " << x << ", " << y;
        }
    }
}

uint32_t Texel(const std::vector<uint8_t>& palette, uint8_t i)
{
    return (uint32_t(palette[i * 4]) << 16) | (uint32_t(palette[i * 4 + 1]) << 8) | palette[i * 4 + 2];
}

// What the window holds now, without drawing anything again: at every pixel of a window
// of the picture's size, at the corners and the middle of a larger one, the frame's index
// at that place through the palette.
void ExpectOnWindow(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& palette)
{
    SDL_Surface* window = SDL_GetWindowSurface(reinterpret_cast<SDL_Window*>(platform::MainWindow()));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->format->BytesPerPixel, 4);
    auto shown = [&](int32_t x, int32_t y) {
        uint32_t v;
        std::memcpy(&v, static_cast<const uint8_t*>(window->pixels) + y * window->pitch + x * 4, 4);
        return v & 0xFFFFFF;
    };
    if (window->w == platform::kVideoWidth && window->h == platform::kVideoHeight) {
        for (int32_t y = 0; y < window->h; ++y) {
            for (int32_t x = 0; x < window->w; ++x) {
                ASSERT_EQ(shown(x, y),
                          Texel(palette, frame[static_cast<size_t>(y) * platform::kVideoWidth + x]))
                    << "first difference at " << x << ", " << y;
            }
        }
        return;
    }
    const int32_t w = window->w;
    const int32_t h = window->h;
    EXPECT_EQ(shown(0, 0), Texel(palette, frame[0]));
    EXPECT_EQ(shown(w - 1, h - 1), Texel(palette, frame.back()));
    EXPECT_EQ(shown(w / 2, h / 2),
              Texel(palette, frame[static_cast<size_t>(platform::kVideoHeight / 2) * platform::kVideoWidth +
                                   platform::kVideoWidth / 2]));
}

class Video : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Ok());
        ASSERT_TRUE(platform::OpenVideo(platform::MainWindow()));
    }
    test::MainWindow window;
};

TEST_F(Video, ShowsEveryIndexThroughThePalette)
{
    const std::vector<uint8_t> frame = TestFrame();
    const std::vector<uint8_t> palette = TestPalette(0);
    platform::SetPalette(palette.data());
    platform::PresentFrame(frame.data(), platform::kVideoWidth);
    ExpectShown(frame, palette);
    EXPECT_EQ(0, std::memcmp(platform::FrontFrame(), frame.data(), frame.size()));
}

TEST_F(Video, EveryPairOfNeighboursGoesThroughThePalette)
{
    // Pixels 2k and 2k + 1 are k mod 256 and k / 256 mod 256: all 65,536 pairs of
    // neighbouring indices, each at least twice.
    std::vector<uint8_t> frame(platform::kVideoFrameBytes);
    for (size_t k = 0; k < frame.size() / 2; ++k) {
        frame[2 * k] = static_cast<uint8_t>(k);
        frame[2 * k + 1] = static_cast<uint8_t>(k >> 8);
    }
    const std::vector<uint8_t> palette = TestPalette(17);
    platform::SetPalette(palette.data());
    platform::PresentFrame(frame.data(), platform::kVideoWidth);
    ExpectOnWindow(frame, palette);
    ExpectShown(frame, palette);
}

TEST_F(Video, APresentPutsTheFrameOnTheWindow)
{
    // The picture fills the window one to one, then a window larger than the picture has it
    // scaled; each present puts the frame there by itself, and so does a palette change.
    const std::vector<uint8_t> frame = TestFrame();
    const std::vector<uint8_t> first = TestPalette(0);
    const std::vector<uint8_t> second = TestPalette(90);
    SDL_Window* window = reinterpret_cast<SDL_Window*>(platform::MainWindow());
    for (int32_t width : {640, 800}) {
        SDL_SetWindowSize(window, width, width * 3 / 4);
        test::Pump();
        SCOPED_TRACE(width);
        platform::SetPalette(first.data());
        platform::PresentFrame(frame.data(), platform::kVideoWidth);
        ExpectOnWindow(frame, first);
        platform::SetPalette(second.data());
        ExpectOnWindow(frame, second);
    }
}

TEST_F(Video, PaletteChangeShowsTheFrontFrameAgain)
{
    const std::vector<uint8_t> frame = TestFrame();
    platform::SetPalette(TestPalette(0).data());
    // A frame given with a wider pitch: only 640 bytes of each row are taken.
    std::vector<uint8_t> wide(static_cast<size_t>(700) * platform::kVideoHeight, 0xEE);
    for (int y = 0; y < platform::kVideoHeight; ++y) {
        std::memcpy(wide.data() + y * 700, frame.data() + y * platform::kVideoWidth, platform::kVideoWidth);
    }
    platform::PresentFrame(wide.data(), 700);
    const uint64_t presents = platform::PresentCount();
    const uint64_t changes = platform::PaletteChangeCount();
    const std::vector<uint8_t> second = TestPalette(40);
    platform::SetPalette(second.data());
    EXPECT_EQ(platform::PresentCount(), presents + 1);
    EXPECT_EQ(platform::PaletteChangeCount(), changes + 1);
    ExpectShown(frame, second);
    std::vector<uint8_t> back(platform::kVideoPaletteBytes);
    platform::GetPalette(back.data());
    EXPECT_EQ(back, second);
}

TEST_F(Video, MovieFramesAreScaledIntoTheLetterbox)
{
    // 320 x 120 is wider than 4:3: it fills the width, 240 rows high, centred.
    std::vector<uint32_t> movie(320 * 120);
    for (size_t i = 0; i < movie.size(); ++i) {
        movie[i] = 0x00336699;
    }
    platform::PresentRgbFrame(movie.data(), 320, 120);
    std::vector<uint32_t> shown;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(platform::ReadShownPixels(shown, w, h));
    ASSERT_EQ(w, 640);
    EXPECT_EQ(shown[static_cast<size_t>(240) * w + 320] & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(shown[static_cast<size_t>(119) * w + 320] & 0xFFFFFF, 0u);
    EXPECT_EQ(shown[static_cast<size_t>(120) * w + 0] & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(shown[static_cast<size_t>(360) * w + 320] & 0xFFFFFF, 0u);
    // Sizes the video does not take change nothing.
    const uint64_t presents = platform::PresentCount();
    platform::PresentRgbFrame(movie.data(), 0, 120);
    platform::PresentRgbFrame(movie.data(), 5000, 1);
    EXPECT_EQ(platform::PresentCount(), presents);
}

TEST(VideoLog, OneLinePerPresentWithTheHashOfFrameAndPalette)
{
    test::ScratchDir dir;
    const std::string log = dir.File("frames.log");
    setenv("TARNVALE_FRAME_LOG", log.c_str(), 1);
    {
        test::MainWindow window;
        ASSERT_TRUE(platform::OpenVideo(platform::MainWindow()));
        unsetenv("TARNVALE_FRAME_LOG");
        const std::vector<uint8_t> frame = TestFrame();
        const std::vector<uint8_t> palette = TestPalette(0);
        platform::SetPalette(palette.data());
        platform::PresentFrame(frame.data(), platform::kVideoWidth);
        platform::CloseVideo();
    }
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 2u);
    std::vector<uint8_t> black(platform::kVideoFrameBytes, 0);
    const std::vector<uint8_t> palette = TestPalette(0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "0 %016llx",
                  static_cast<unsigned long long>(platform::FrameHash(black.data(), palette.data())));
    EXPECT_EQ(lines[0], expected);
    std::snprintf(expected, sizeof expected, "0 %016llx",
                  static_cast<unsigned long long>(platform::FrameHash(TestFrame().data(), palette.data())));
    EXPECT_EQ(lines[1], expected);
}

TEST(VideoHash, IsFnv1aOverFrameAndPaletteColours)
{
    // FNV-1a 64 of 307,200 zero frame bytes and 768 zero colour bytes: xor with a zero
    // byte changes nothing, so the hash is the offset basis times the prime 307,968 times
    // (modulo 2^64).
    std::vector<uint8_t> frame(platform::kVideoFrameBytes, 0);
    std::vector<uint8_t> palette(platform::kVideoPaletteBytes, 0xFF);
    for (int i = 0; i < 256; ++i) {
        palette[i * 4 + 0] = 0;
        palette[i * 4 + 1] = 0;
        palette[i * 4 + 2] = 0; // the flags byte (0xFF here) is not hashed
    }
    uint64_t expected = 0xCBF29CE484222325ull;
    for (int i = 0; i < 307968; ++i) {
        expected *= 0x100000001B3ull;
    }
    EXPECT_EQ(platform::FrameHash(frame.data(), palette.data()), expected);
}

} // namespace
