// The real executable, run headless on a fresh settings folder through its test hooks:
// TARNVALE_FRAMES, TARNVALE_INPUT, TARNVALE_FRAME_LOG and TARNVALE_UNPACED.
#include "platform/Files.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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
    // The test content under a folder name far longer than the 79 characters the setting
    // once kept: the whole value is read, and written back only as its rule changes it.
    const std::string target = scratch.Path() + "/" + std::string(120, 'x') + "/content";
    std::filesystem::create_directories(scratch.Path() + "/" + std::string(120, 'x'));
    std::string content = test::ContentDir();
    while (content.size() > 1 && content.back() == '/') {
        content.pop_back();
    }
    std::filesystem::create_directory_symlink(content, target);
    // First run, but the default content folder holds no opening movie: the front end
    // comes in the same frame.
    WriteSettings("[Tarnvale]\nFirstGamePlay=0\nTargetDir=" + target + "\n");
    const std::string log = scratch.File("frames.log");
    GameRun run = RunGame({{"TARNVALE_FRAMES", "30"}, {"TARNVALE_FRAME_LOG", log}});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ValueOf(Settings(), "TargetDir"), target + "\\");
    EXPECT_TRUE(ShowsGameFrameFirst(ReadText(log))) << ReadText(log);
    EXPECT_EQ(run.errors, "") << "the databases and packs were found";

    // The next start reads the value it wrote and leaves it as it is.
    GameRun again = RunGame({{"TARNVALE_FRAMES", "5"}});
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(ValueOf(Settings(), "TargetDir"), target + "\\");
}

TEST_F(Executable, MissingInstallationFolderEndsWithCode16)
{
    const std::string settings = "[Tarnvale]\nTargetDir=/nonexistent-tarnvale-folder/install\n";
    WriteSettings(settings);
    GameRun run = RunGame({{"TARNVALE_FRAMES", "10"}});
    EXPECT_EQ(run.exitCode, 16);
    EXPECT_NE(run.errors.find("Error occured: the installation folder /nonexistent-tarnvale-folder/install/"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(Settings(), settings) << "nothing is written back: no frame ran and the start failed";
}

struct DamageCase {
    const char* name;
    const char* file; // the file of the default content folder that is damaged, or none at all
    int cutTo;        // > 0: the file cut to this many bytes
    bool garbage;     // the file replaced by text
    bool wrongPage;   // a page of the database made unreadable
    const char* what; // part of the message
};

// clang-format off
const DamageCase kDamageCases[] = {
    {"NoContent", nullptr, 0, false, false, "Data1.rsc in "},
    {"PackCutShort", "Data4.rsc", 5000, false, false, "Data4.rsc in "},
    {"DatabaseOfText", "Data1.rsc", 0, true, false, "is damaged: file is not a database"},
    {"DatabaseWithABadPage", "Data2.rsc", 0, false, true, "is damaged: database disk image is malformed"},
    {"MapPackMissing", "Unit.rsc", -1, false, false, "Unit.rsc in "},
};
// clang-format on

class DamagedContent : public Executable, public ::testing::WithParamInterface<DamageCase> {};

// Missing or damaged content: one message that names the file, says what is wrong and how
// to restore the default content; no frame runs, nothing is written, the exit code is 16.
TEST_P(DamagedContent, OneMessageAndCode16)
{
    const DamageCase& c = GetParam();
    const std::string folder = scratch.Path() + "/data/tarnvale/";
    if (c.file) {
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(test::ContentDir())) {
            const std::string name = entry.path().filename().string();
            if (name != c.file) {
                std::filesystem::create_symlink(entry.path(), folder + name);
            }
        }
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(platform::ReadWholeFile(test::ContentDir() + c.file, bytes));
        if (c.cutTo > 0) {
            bytes.resize(static_cast<size_t>(c.cutTo));
        }
        if (c.garbage) {
            const std::string text = "GARBAGE GARBAGE GARBAGE GARBAGE";
            bytes.assign(text.begin(), text.end());
        }
        if (c.wrongPage) {
            // The b-tree page type of the second page.
            ASSERT_GT(bytes.size(), 4096u * 2);
            bytes[4096] = 0x55;
        }
        if (c.cutTo >= 0) {
            scratch.Write("data/tarnvale/" + std::string(c.file), bytes);
        }
    }
    GameRun run = RunGame({{"TARNVALE_FRAMES", "10"}});
    EXPECT_EQ(run.exitCode, 16);
    const std::vector<std::string> lines = Lines(run.errors);
    ASSERT_EQ(lines.size(), 1u) << run.errors;
    EXPECT_NE(lines[0].find(c.what), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(folder), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("tarnvale-content build " + folder), std::string::npos) << lines[0];
    EXPECT_EQ(Settings(), "") << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedContent, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sound database that lacks its tables is no damaged file: each table says so, as the
// loaders do, and the game goes on.
TEST_F(Executable, MissingTablesAreReportedEachAndTheGameGoesOn)
{
    const std::string folder = scratch.Path() + "/data/tarnvale/";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(test::ContentDir())) {
        const std::string name = entry.path().filename().string();
        if (name != "Data3.rsc") {
            std::filesystem::create_symlink(entry.path(), folder + name);
        }
    }
    // The second database's tables under the third's name.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(test::ContentDir() + "Data2.rsc", bytes));
    scratch.Write("data/tarnvale/Data3.rsc", bytes);
    const GameRun run = RunGame({{"TARNVALE_FRAMES", "10"}});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Lines(run.errors),
              (std::vector<std::string>{"Tarnvale: no such table: ai", "Tarnvale: no such table: Strategy",
                                        "Tarnvale: no such table: Tatics"}));
}

// A settings file that cannot be written: said once on stderr, and the game plays on.
TEST_F(Executable, UnwritableSettingsAreReportedOnce)
{
    LinkDefaultContent();
    // A file where the settings folder should be: nothing can be written there.
    scratch.Write("config/tarnvale", std::string("not a folder"));
    GameRun run = RunGame({{"TARNVALE_FRAMES", "20"}});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    size_t count = 0;
    for (size_t at = 0; (at = run.errors.find("cannot write the settings file", at)) != std::string::npos;
         ++at) {
        ++count;
    }
    EXPECT_EQ(count, 1u) << run.errors;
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

// The content tool prints the default content folder by the game's own rule, which ignores
// an XDG_DATA_HOME that is not an absolute path, and scripts/play.sh writes the content
// where the tool says: the folder the game then reads.
TEST_F(Executable, ThePlayScriptWritesWhereTheGameReads)
{
    const char* tool = std::getenv("TARNVALE_CONTENT_TOOL");
    const char* source = std::getenv("TARNVALE_SOURCE_DIR");
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_NE(ReadText(std::string(source) + "/scripts/play.sh").find("tarnvale-content folder)"),
              std::string::npos);
    const std::string home = scratch.Path() + "/home";
    std::filesystem::create_directories(home);
    for (const std::string& data :
         {std::string("relative/share"), scratch.Path() + "/absolute", std::string()}) {
        const std::string out = scratch.File("folder.txt");
        const std::string command = "cd '" + scratch.Path() + "' && env " +
                                    (data.empty() ? "-u XDG_DATA_HOME" : "XDG_DATA_HOME='" + data + "'") +
                                    " HOME='" + home + "' '" + tool + "' folder > '" + out + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string folder = ReadText(out);
        while (!folder.empty() && folder.back() == '\n') {
            folder.pop_back();
        }
        const std::string expected =
            data.empty() || data[0] != '/' ? home + "/.local/share/tarnvale/" : data + "/tarnvale/";
        EXPECT_EQ(folder, expected) << data;
        // The game, with no content there, names the folder it read.
        const GameRun run = RunGame({{"HOME", home}, {"XDG_DATA_HOME", data}, {"TARNVALE_FRAMES", "5"}});
        EXPECT_EQ(run.exitCode, 16) << data;
        EXPECT_NE(run.errors.find("Data1.rsc in " + expected + " is missing"), std::string::npos)
            << data << ": " << run.errors;
    }
}

// The one line of a process's stat file, empty once the process is gone. A process may end
// while its file is read: getline reports that as a failed read where a buffer iterator
// would throw.
std::string StatLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string stat;
    if (!std::getline(in, stat)) {
        stat.clear();
    }
    return stat;
}

// User and system time of a process so far, in seconds.
double CpuSeconds(pid_t pid)
{
    const std::string stat = StatLine("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    // After the name: state, then fields 4 to 13, then utime and stime.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int i = 3; i <= 13 && fields >> field; ++i) {
    }
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// An idle game paces its loop to the display's refresh: the front end of the default
// content presents nothing, and the game uses a small share of one core. Unpaced, the
// same loop would hold the core whole.
TEST_F(Executable, AnIdleGameUsesLittleOfACore)
{
    LinkDefaultContent();
    WriteSettings("[Tarnvale]\nFirstGamePlay=1\n");
    const pid_t pid = StartGame({{"TARNVALE_UNPACED", ""}});
    ASSERT_GT(pid, 0);
    // Past the start-up, which loads the content: the settings are written back.
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ValueOf(Settings(), "TargetDir") == "(absent)" && std::chrono::steady_clock::now() < started) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double cpu0 = CpuSeconds(pid);
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double cpu1 = CpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    kill(pid, SIGTERM);
    const GameRun run = WaitGame(pid, 20);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_GE(cpu0, 0);
    EXPECT_LT((cpu1 - cpu0) / wall, 0.25) << cpu1 - cpu0 << " s of CPU time in " << wall << " s";
}

// A request to quit from outside ends a running game as its window's close button does: at
// once, without writing the settings back.
TEST_F(Executable, SigtermAndSigintEndARunningGame)
{
    LinkDefaultContent();
    for (int signal : {SIGTERM, SIGINT}) {
        // The previous run's start-up settings would look like this run's.
        std::filesystem::remove(SettingsPath());
        const pid_t pid = StartGame({});
        ASSERT_GT(pid, 0);
        // Running frames: the start-up has written its settings.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ValueOf(Settings(), "FirstGamePlay") == "(absent)" &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, signal);
        const GameRun run = WaitGame(pid, 10);
        EXPECT_EQ(run.exitCode, 0) << signal << ": " << run.errors;
        EXPECT_EQ(ValueOf(Settings(), "WaveVolume"), "(absent)") << signal;
    }
}

// An X server of the test's own (Xvfb) on a display number that is free; it ends with the
// object. Display() is empty when none could be started.
class XServer {
public:
    XServer()
    {
        for (int n = 87; n < 100 && display_.empty(); ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                continue;
            }
            const std::string name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                execlp("Xvfb", "Xvfb", name.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid_ < 0) {
                return;
            }
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid_ > 0 && std::filesystem::exists(socket)) {
                display_ = name;
            } else if (pid_ > 0) {
                Stop();
            }
        }
    }
    ~XServer() { Stop(); }
    const std::string& Display() const { return display_; }

private:
    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    pid_t pid_ = -1;
    std::string display_;
};

// The children of a process, from the kernel's list.
std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child; in >> child;) {
        children.push_back(child);
    }
    return children;
}

// The processes of a process group that still run (a killed one may wait to be reaped).
int LiveProcessesOfGroup(pid_t group)
{
    int live = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string stat = StatLine(entry.path() / "stat");
        // pid (name) state ppid pgrp ...: the name may hold spaces, the fields after it not.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        long parent = 0;
        long pgrp = 0;
        if (fields >> state >> parent >> pgrp && pgrp == group && state != 'Z' && state != 'X') {
            ++live;
        }
    }
    return live;
}

// A modal box on a real display must not keep the game alive after a request to quit: the
// start-up's message for a missing installation folder is up when SIGTERM comes, and the
// game ends at once with the code of its failure, its box gone with it.
TEST_F(Executable, ARequestToQuitEndsTheGameWhileAMessageBoxIsUp)
{
    XServer x;
    if (x.Display().empty()) {
        GTEST_SKIP() << "no X server could be started (Xvfb, installed by scripts/deps.sh): the message box "
                        "needs a display";
    }
    WriteSettings("[Tarnvale]\nTargetDir=/nonexistent-tarnvale-folder/install\n");
    const std::string errors = ErrorsPath();
    // The X11 driver's session bus library keeps a buffer it never frees; the sanitizer build
    // would report it at exit.
    scratch.Write("lsan.supp", std::string("leak:libdbus-1.so\n"));
    const pid_t pid =
        StartGame({{"SDL_VIDEODRIVER", "x11"},
                   {"DISPLAY", x.Display()},
                   {"LSAN_OPTIONS", "suppressions=" + scratch.File("lsan.supp") + ":print_suppressions=0"}});
    ASSERT_GT(pid, 0);
    // The box is up once the game has its box process and has said why.
    std::vector<pid_t> box;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline &&
           (box.empty() || ReadText(errors).find("Error occured") == std::string::npos)) {
        box = ChildrenOf(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (box.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "no message box came up: " << ReadText(errors);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
        kill(-box[0], SIGKILL);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game outlived SIGTERM while its box was up";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 16);
    EXPECT_EQ(LiveProcessesOfGroup(box[0]), 0) << "the box's processes are gone";
}

} // namespace
