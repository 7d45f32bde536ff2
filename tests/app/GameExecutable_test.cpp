// The real executable, run headless on a fresh settings folder through its test hooks:
// TARNVALE_FRAMES, TARNVALE_INPUT, TARNVALE_FRAME_LOG and TARNVALE_UNPACED.
#include "support/TestEnv.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct GameRun {
    int exitCode = -1;
    std::string errors; // what the game wrote to stderr
};

std::string ReadText(const std::string& path)
{
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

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
class Executable : public ::testing::Test {
protected:
    // Runs the game in `folder` with the test hooks and the scratch folders in its
    // environment, for at most a minute.
    GameRun Run(const std::map<std::string, std::string>& variables, const std::string& folder = "")
    {
        const char* game = std::getenv("TARNVALE_GAME");
        GameRun run;
        if (!game) {
            ADD_FAILURE() << "TARNVALE_GAME is not set";
            return run;
        }
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            const char* eq = std::strchr(*e, '=');
            if (eq) {
                env[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
            }
        }
        env["SDL_VIDEODRIVER"] = "dummy";
        env["SDL_AUDIODRIVER"] = "dummy";
        env["TARNVALE_UNPACED"] = "1";
        env["XDG_CONFIG_HOME"] = scratch.Path() + "/config";
        env["XDG_DATA_HOME"] = scratch.Path() + "/data";
        for (const auto& [key, value] : variables) {
            env[key] = value;
        }
        std::vector<std::string> entries;
        for (const auto& [key, value] : env) {
            entries.push_back(key + "=" + value);
        }
        std::vector<char*> envp;
        for (std::string& entry : entries) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        const std::string errors = scratch.File("stderr.txt");
        const std::string dir = folder.empty() ? scratch.Path() : folder;
        char* argv[] = {const_cast<char*>(game), nullptr};

        const pid_t pid = fork();
        if (pid == 0) {
            // Only async-signal-safe calls between fork and exec.
            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 2) < 0 || chdir(dir.c_str()) != 0) {
                _exit(126);
            }
            execve(game, argv, envp.data());
            _exit(127);
        }
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            return run;
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the game did not end within a minute";
                return run;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.errors = ReadText(errors);
        return run;
    }
    std::string SettingsPath() const { return scratch.Path() + "/config/tarnvale/tarncfg.ini"; }
    std::string Settings() const { return ReadText(SettingsPath()); }
    void WriteSettings(const std::string& text) const { scratch.Write("config/tarnvale/tarncfg.ini", text); }
    // The test content as the default content folder.
    void LinkDefaultContent() const
    {
        std::filesystem::create_directories(scratch.Path() + "/data");
        std::string content = test::ContentDir();
        while (content.size() > 1 && content.back() == '/') {
            content.pop_back();
        }
        std::filesystem::create_directory_symlink(content, scratch.Path() + "/data/tarnvale");
    }

    test::ScratchDir scratch;
};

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
    GameRun first = Run({{"TARNVALE_FRAMES", "120"}, {"TARNVALE_FRAME_LOG", log1}});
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
    GameRun second = Run({{"TARNVALE_FRAMES", "120"}, {"TARNVALE_FRAME_LOG", log2}});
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
    GameRun run = Run({{"TARNVALE_FRAMES", "30"}, {"TARNVALE_FRAME_LOG", log}}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ValueOf(Settings(), "TargetDir"), target + "\\");
    EXPECT_TRUE(ShowsGameFrameFirst(ReadText(log))) << ReadText(log);
    EXPECT_EQ(run.errors, "") << "the databases and packs were found";
}

TEST_F(Executable, MissingInstallationFolderEndsWithCode16)
{
    WriteSettings("[Tarnvale]\nTargetDir=/nonexistent-tarnvale-folder/install\n");
    GameRun run = Run({{"TARNVALE_FRAMES", "10"}});
    EXPECT_EQ(run.exitCode, 16);
    EXPECT_NE(run.errors.find("Error occured"), std::string::npos) << run.errors;
    EXPECT_EQ(ValueOf(Settings(), "WaveVolume"), "(absent)") << "no frame ran, nothing was written back";
}

TEST_F(Executable, ScriptedCloseEndsTheGameWithoutWritingTheSettingsBack)
{
    LinkDefaultContent();
    scratch.Write("input.txt", "# the window's close button in frame 10\n10 close\n");
    GameRun run = Run({{"TARNVALE_FRAMES", "120"}, {"TARNVALE_INPUT", scratch.File("input.txt")}});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ValueOf(Settings(), "FirstGamePlay"), "1");
    EXPECT_EQ(ValueOf(Settings(), "WaveVolume"), "(absent)") << "a close not filed as the quit request";
}

TEST_F(Executable, BadFrameCountIsReportedAndIgnored)
{
    LinkDefaultContent();
    scratch.Write("input.txt", "5 close\n");
    GameRun run = Run({{"TARNVALE_FRAMES", "12x"}, {"TARNVALE_INPUT", scratch.File("input.txt")}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("TARNVALE_FRAMES"), std::string::npos) << run.errors;
}

} // namespace
