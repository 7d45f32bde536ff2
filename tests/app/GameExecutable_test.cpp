// The real executable, run headless on a fresh settings folder through its test hooks:
// TARNVALE_FRAMES, TARNVALE_INPUT, TARNVALE_FRAME_LOG and TARNVALE_UNPACED.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using test::GameRun;
using test::Lines;
using test::ReadText;

// The value of "Key=value" in the settings text, or "(absent)".
std::string ValueOf(const std::string& text, const std::string& key)
{
    for (const std::string& line : Lines(text)) {
        if (line.compare(0, key.size() + 1, key + "=") == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "(absent)";
}

// The game on a fresh settings and data folder of its own.
class Executable : public ::testing::Test, protected test::GameExecutable {};

const char* const kNumericKeys[] = {"WaveVolume",   "MusicVolume",  "MusicTrack",  "ScrollSpeedX",
                                    "ScrollSpeedY", "GameSpeed",    "EnergyBar",   "ComPort",
                                    "PortSpeed",    "PortControl",  "LineOfSight", "MusicEnable",
                                    "SoundEnable",  "FirstGamePlay"};

// True when the log holds an 8-bit frame presented in frame 1: the display started at once.
bool ShowsGameFrameFirst(const std::string& log)
{
    const std::vector<std::string> lines = Lines(log);
    return !lines.empty() && lines[0].rfind("1 ", 0) == 0 && lines[0].find("movie") == std::string::npos;
}

TEST_F(Executable, RunsItsFramesQuitsAndTakesTheFrontEndTheSecondTime)
{
    LinkDefaultContent();
    const std::string log1 = scratch.File("frames1.log");
    GameRun first = RunGame({{"TARNVALE_FRAMES", "120"}, {"TARNVALE_FRAME_LOG", log1}});
    EXPECT_EQ(first.exitCode, 0) << first.errors;
    const std::string settings = Settings();
    for (const char* key : kNumericKeys) {
        EXPECT_NE(ValueOf(settings, key), "(absent)") << key;
    }
    EXPECT_EQ(ValueOf(settings, "FirstGamePlay"), "1");
    EXPECT_EQ(ValueOf(settings, "TargetDir"), "\\");
    // The first run plays the opening movie: the display is not started for the game.
    EXPECT_FALSE(ShowsGameFrameFirst(ReadText(log1))) << ReadText(log1);

    const std::string log2 = scratch.File("frames2.log");
    GameRun second = RunGame({{"TARNVALE_FRAMES", "120"}, {"TARNVALE_FRAME_LOG", log2}});
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_TRUE(ShowsGameFrameFirst(ReadText(log2))) << ReadText(log2);
}

TEST_F(Executable, InstallsFromTheTargetDirOfItsSettings)
{
    // The test content as TargetDir; a long build path is named relative to the folder
    // the game runs in, as the setting holds at most 79 characters.
    std::filesystem::path content = test::ContentDir();
    content = content.lexically_normal();
    if (content.filename().empty()) {
        content = content.parent_path();
    }
    std::string target = content.string();
    std::string folder;
    if (target.size() > 78) {
        folder = content.parent_path().string();
        target = content.filename().string();
    }
    // First run, but the default content folder holds no opening movie: the front end
    // comes in the same frame.
    WriteSettings("[Tarnvale]\nFirstGamePlay=0\nTargetDir=" + target + "\n");
    const std::string log = scratch.File("frames.log");
    GameRun run = RunGame({{"TARNVALE_FRAMES", "30"}, {"TARNVALE_FRAME_LOG", log}}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ValueOf(Settings(), "TargetDir"), target + "\\");
    EXPECT_TRUE(ShowsGameFrameFirst(ReadText(log))) << ReadText(log);
    EXPECT_EQ(run.errors, "") << "the databases and packs were found";
}

TEST_F(Executable, MissingInstallationFolderEndsWithCode16)
{
    WriteSettings("[Tarnvale]\nTargetDir=/nonexistent-tarnvale-folder/install\n");
    GameRun run = RunGame({{"TARNVALE_FRAMES", "10"}});
    EXPECT_EQ(run.exitCode, 16);
    EXPECT_NE(run.errors.find("Error occured"), std::string::npos) << run.errors;
    EXPECT_EQ(ValueOf(Settings(), "WaveVolume"), "(absent)") << "no frame ran, nothing was written back";
}

TEST_F(Executable, ScriptedCloseEndsTheGameWithoutWritingTheSettingsBack)
{
    LinkDefaultContent();
    scratch.Write("input.txt", "# the window's close button in frame 10\n10 close\n");
    GameRun run = RunGame({{"TARNVALE_FRAMES", "120"}, {"TARNVALE_INPUT", scratch.File("input.txt")}});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ValueOf(Settings(), "FirstGamePlay"), "1");
    EXPECT_EQ(ValueOf(Settings(), "WaveVolume"), "(absent)") << "a close not filed as the quit request";
}

TEST_F(Executable, BadFrameCountIsReportedAndIgnored)
{
    LinkDefaultContent();
    scratch.Write("input.txt", "5 close\n");
    GameRun run = RunGame({{"TARNVALE_FRAMES", "12x"}, {"TARNVALE_INPUT", scratch.File("input.txt")}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("TARNVALE_FRAMES"), std::string::npos) << run.errors;
}

} // namespace
