// The checker's readings of wave entries and movies.
#include "support/TestEnv.h"
#include "tools/content/Content.h"
#include "tools/content/MediaChecks.h"
#include "tools/content/WaveWriter.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(MediaChecks, WavesAndMoviesHaveTheirCheckers)
{
    ASSERT_NE(FindChecker("Button.WAV"), nullptr);
    EXPECT_EQ(FindChecker("Button.WAV")->check, &CheckWave);
    ASSERT_NE(FindChecker("data/Open.avi"), nullptr);
    EXPECT_EQ(FindChecker("data/Open.avi")->check, &CheckMovie);
}

TEST(MediaChecks, WaveSummaryAndRefusal)
{
    std::vector<uint8_t> wave = MakeWave(1, 11025, 8, std::vector<uint8_t>(1000, 128));
    std::string out;
    std::string error;
    ASSERT_TRUE(CheckWave("a.wav", wave.data(), wave.size(), out, error)) << error;
    EXPECT_EQ(out, "    wave: 8-bit mono 11025 Hz, 1000 bytes (0.09 s)\n");

    out.clear();
    ASSERT_TRUE(CheckWave("a.wav", wave.data(), 544, out, error));
    EXPECT_EQ(out, "    wave: 8-bit mono 11025 Hz, 500 bytes (0.05 s), header count cut to the entry\n");

    wave[20] = 2; // ADPCM
    EXPECT_FALSE(CheckWave("a.wav", wave.data(), wave.size(), out, error));
    EXPECT_EQ(error, "not PCM");
    EXPECT_FALSE(CheckWave("a.wav", wave.data(), 10, out, error));
    EXPECT_EQ(error, "shorter than a wave header");
}

TEST(MediaChecks, TheDefaultMoviesPass)
{
    struct Case {
        const char* path;
        const char* first;
    };
    const Case kCases[] = {
        {"data/Open.avi", ": movie 320 x 180, codec MSVC, 45 frames at 15/1 per second (67 ms a frame)\n"},
        {"avi/EarthEnd.avi", ": movie 320 x 180, codec MSVC, 30 frames at 15/1 per second (67 ms a frame)\n"},
    };
    for (const Case& c : kCases) {
        const std::string path = test::ContentDir() + c.path;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
        std::string out;
        std::string error;
        ASSERT_TRUE(CheckMovie(path, bytes.data(), bytes.size(), out, error)) << error;
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), path + c.first);
        EXPECT_NE(out.find("  sound: 22050 Hz, 1 channel(s)"), std::string::npos) << out;
    }
}

TEST(MediaChecks, ABrokenMovieIsRefused)
{
    test::ScratchDir dir;
    dir.Write("x.avi", std::string("RIFF\x04\0\0\0AVI ", 12));
    std::string out;
    std::string error;
    EXPECT_FALSE(CheckMovie(dir.File("x.avi"), nullptr, 0, out, error));
    EXPECT_EQ(error, "no video stream");
    EXPECT_FALSE(CheckMovie(dir.File("missing.avi"), nullptr, 0, out, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}
