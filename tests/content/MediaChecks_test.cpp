// The checker's readings of wave entries and movies.
#include "support/TestEnv.h"
#include "tools/content/Content.h"
#include "tools/content/MediaChecks.h"
#include "tools/content/PackWriter.h"
#include "tools/content/WaveWriter.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Finds the checkers by extension in either letter case, then hands them byte buffers and compares
// the text they write to out, or the reason they leave in error, word for word. Waves are built in
// memory, cut and altered; movies come from the content folder or are written out as bytes. The
// last test goes through CheckFiles and a pack, where the exit code carries the verdict.
TEST(MediaChecks, WavesAndMoviesHaveTheirCheckers)
{
    ASSERT_NE(FindChecker("Button.WAV"), nullptr);
    EXPECT_EQ(FindChecker("Button.WAV")->check, &CheckWave);
    ASSERT_NE(FindChecker("data/Open.avi"), nullptr);
    EXPECT_EQ(FindChecker("data/Open.avi")->check, &CheckMovie);
}

TEST(MediaChecks, WaveSummaryAndRefusal)
{
    // At one byte a sample, 1000 bytes at 11025 Hz last 0.0907 s, which prints as 0.09.
    std::vector<uint8_t> wave = MakeWave(1, 11025, 8, std::vector<uint8_t>(1000, 128));
    std::string out;
    std::string error;
    ASSERT_TRUE(CheckWave("a.wav", wave.data(), wave.size(), out, error)) << error;
    EXPECT_EQ(out, "    wave: 8-bit mono 11025 Hz, 1000 bytes (0.09 s)\n");

    out.clear();
    // 544 bytes are the 44-byte header and 500 samples, while the header still counts 1000. The
    // checker goes by what the entry holds: 500 / 11025 is 0.045 s, printed as 0.05.
    ASSERT_TRUE(CheckWave("a.wav", wave.data(), 544, out, error));
    EXPECT_EQ(out, "    wave: 8-bit mono 11025 Hz, 500 bytes (0.05 s), header count cut to the entry\n");

    // The game loads a wave cut to its header, but there is nothing to play.
    EXPECT_FALSE(CheckWave("a.wav", wave.data(), 44, out, error));
    EXPECT_EQ(error, "holds no samples: it is cut to its header");

    // Byte 20 is the low byte of the format tag, which is 1 for PCM.
    wave[20] = 2; // ADPCM
    EXPECT_FALSE(CheckWave("a.wav", wave.data(), wave.size(), out, error));
    EXPECT_EQ(error, "not PCM");
    // The format tag is still wrong here, so the expected message also shows that the length is
    // tested before the format.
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
        // Without a newline, find gives npos and npos + 1 wraps to 0, so the empty string fails
        // the comparison.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), path + c.first);
        EXPECT_NE(out.find("  sound: 22050 Hz, 1 channel(s)"), std::string::npos) << out;
    }
}

TEST(MediaChecks, ABrokenMovieIsRefused)
{
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end. The RIFF size of 4 covers just the form type "AVI ".
    const std::string broken("RIFF\x04\0\0\0AVI ", 12);
    std::string out;
    std::string error;
    EXPECT_FALSE(
        CheckMovie("x.avi", reinterpret_cast<const uint8_t*>(broken.data()), broken.size(), out, error));
    EXPECT_EQ(error, "no video stream");
    EXPECT_FALSE(CheckMovie("missing.avi", nullptr, 0, out, error));
    EXPECT_EQ(error, "not an AVI file");
}

// A pack's movie entry is judged by its own bytes, not by a file of the same name in the
// folder the checker runs in.
TEST(MediaChecks, APacksMovieIsCheckedByItsBytes)
{
    std::vector<uint8_t> good;
    ASSERT_TRUE(platform::ReadWholeFile(test::ContentDir() + "avi/EarthEnd.avi", good));
    const std::vector<uint8_t> broken = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
    test::ScratchDir dir;
    dir.Write("x.avi", good);
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.Path());
    struct Case {
        const std::vector<uint8_t>* entry;
        int exitCode;
    };
    // The good x.avi lies in the working folder both times. A checker that opened the entry's name
    // as a path would pass the broken entry, and the first case would not give 1.
    for (const Case& c : {Case{&broken, 1}, Case{&good, 0}}) {
        PackWriterClass pack;
        pack.AddEntry("x.avi", *c.entry);
        ASSERT_TRUE(pack.WriteFile(dir.File("Movies.rsc")));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = CheckFiles({dir.File("Movies.rsc")});
        testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, c.exitCode) << errors;
    }
    // With the file gone, the bytes in memory are the one source left to CheckMovie.
    std::filesystem::remove(dir.File("x.avi"));
    std::string out;
    std::string error;
    EXPECT_TRUE(CheckMovie("x.avi", good.data(), good.size(), out, error)) << error;
    // The working folder belongs to the whole process, so later tests with relative paths depend
    // on this step.
    std::filesystem::current_path(cwd);
}
