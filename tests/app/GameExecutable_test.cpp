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
    std::string output; // and to stdout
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
        const std::string output = scratch.File("stdout.txt");
        const std::string dir = folder.empty() ? scratch.Path() : folder;
        char* argv[] = {const_cast<char*>(game), nullptr};

        const pid_t pid = fork();
        if (pid == 0) {
            // Only async-signal-safe calls between fork and exec.
            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || out < 0 || dup2(fd, 2) < 0 || dup2(out, 1) < 0 || chdir(dir.c_str()) != 0) {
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
        run.output = ReadText(output);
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

// The hash each frame showed last, by frame number.
std::map<uint32_t, std::string> LastHashes(const std::string& log)
{
    std::map<uint32_t, std::string> hashes;
    for (const std::string& line : Lines(log)) {
        std::istringstream in(line);
        uint32_t frame = 0;
        std::string hash;
        if (in >> frame >> hash) {
            hashes[frame] = hash;
        }
    }
    return hashes;
}

// The test screen of the text controls (TARNVALE_TEST_SCREEN=text), on a later run (the
// front end comes at once), for 40 frames with the given script.
class TextControlsScreen : public Executable {
protected:
    struct Shown {
        GameRun run;
        std::map<uint32_t, std::string> hashes;
    };
    Shown Show(const std::string& script)
    {
        if (runs_ == 0) {
            LinkDefaultContent();
        }
        WriteSettings("[Tarnvale]\nFirstGamePlay=1\n");
        const std::string name = "input" + std::to_string(runs_) + ".txt";
        const std::string log = scratch.File("frames" + std::to_string(runs_) + ".log");
        ++runs_;
        scratch.Write(name, script);
        Shown s;
        s.run = Run({{"TARNVALE_FRAMES", "40"},
                     {"TARNVALE_TEST_SCREEN", "text"},
                     {"TARNVALE_INPUT", scratch.File(name)},
                     {"TARNVALE_FRAME_LOG", log}});
        EXPECT_EQ(s.run.exitCode, 0) << s.run.errors;
        s.hashes = LastHashes(ReadText(log));
        EXPECT_EQ(s.hashes.size(), 40u) << "a frame shown in every frame";
        return s;
    }

private:
    int runs_ = 0;
};

// The mouse starts in the middle of the screen (320, 240); the name box lies at (40, 80),
// 240 x 26, the file-name box at (40, 170).
constexpr const char* kClickNameBox = "2 move -220 -150\n3 button left down\n4 button left up\n";

TEST_F(TextControlsScreen, TypedKeysComposeIntoJohabInTheBoxes)
{
    const Shown s = Show(std::string(kClickNameBox) + "6 text gks\n"
                                                      "10 char 13\n"
                                                      // The file-name box: a slash and the dot are refused.
                                                      "12 move 0 90\n13 button left down\n14 button left up\n"
                                                      "16 text a/b.c\n"
                                                      "22 char 13\n");
    // ㅎ ㅏ ㄴ: Johab 1 10100 00011 00101 (initial ㅎ 20, medial ㅏ 3, final ㄴ 5).
    EXPECT_EQ(s.run.output, "entered name d0 65\nentered file 61 62 63\n");
}

TEST_F(TextControlsScreen, BackspaceInsideASyllableShowsWhatTypingItAnewShows)
{
    // ㅎ ㅏ ㄴ, and ㅎ ㅏ ㄱ with its ㄱ taken back and ㄴ typed: the same syllable on the
    // same screen; ㅎ ㅏ alone is another.
    const Shown typed = Show(std::string(kClickNameBox) + "6 text gks\n");
    const Shown corrected = Show(std::string(kClickNameBox) + "6 text gkr\n9 char 8\n10 text s\n");
    const Shown shorter = Show(std::string(kClickNameBox) + "6 text gk\n");
    EXPECT_EQ(typed.hashes.at(30), corrected.hashes.at(30));
    EXPECT_NE(typed.hashes.at(30), shorter.hashes.at(30));
    EXPECT_NE(typed.hashes.at(9), corrected.hashes.at(9)) << "학 was shown in between";
}

TEST_F(TextControlsScreen, TheCursorFollowsTheMouseAcrossThePage)
{
    // One move to (200, 150); a walk over the page that ends there; a walk that ends
    // elsewhere.
    const Shown direct = Show("3 move -120 -90\n");
    const Shown walk = Show("3 move 100 50\n5 move -250 -200\n7 move 30 60\n");
    const Shown elsewhere = Show("3 move 100 50\n5 move -250 -200\n");
    // Where the cursor stands the frames are the same, whatever way it took: it leaves no
    // trace behind.
    EXPECT_EQ(direct.hashes.at(20), walk.hashes.at(20));
    EXPECT_EQ(direct.hashes.at(2), walk.hashes.at(2)) << "both still in the middle";
    // Where it stands elsewhere, they differ.
    EXPECT_NE(direct.hashes.at(4), walk.hashes.at(4));
    EXPECT_NE(direct.hashes.at(6), walk.hashes.at(6));
    EXPECT_NE(direct.hashes.at(20), elsewhere.hashes.at(20));
    EXPECT_NE(direct.hashes.at(2), direct.hashes.at(3)) << "the move shows in its own frame";
}

} // namespace
