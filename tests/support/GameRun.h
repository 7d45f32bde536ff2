// The real executable, run headless on fresh settings and data folders of its own through
// its test hooks (TARNVALE_FRAMES, TARNVALE_INPUT, TARNVALE_FRAME_LOG, TARNVALE_UNPACED and
// TARNVALE_TEST_SCREEN), for at most a minute.
#pragma once

#include "support/TestEnv.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test {

struct GameRun {
    int exitCode = -1;
    std::string errors; // what the game wrote to stderr
    std::string output; // and to stdout
};

std::string ReadText(const std::string& path);
// The non-empty lines of a text.
std::vector<std::string> Lines(const std::string& text);

class GameExecutable {
public:
    // Runs the game (TARNVALE_GAME) in `folder` (the scratch folder when empty) with the
    // test hooks, the dummy drivers and the scratch folders as XDG_CONFIG_HOME and
    // XDG_DATA_HOME, plus `variables` (a variable given an empty value is left out).
    GameRun RunGame(const std::map<std::string, std::string>& variables, const std::string& folder = "");
    // The same without waiting: the process id, or -1.
    int StartGame(const std::map<std::string, std::string>& variables, const std::string& folder = "");
    // Waits at most `seconds` for a started game to end (then it is killed and the test fails).
    GameRun WaitGame(int pid, int seconds = 60);
    // Where the game's stderr goes.
    std::string ErrorsPath() const { return scratch.File("stderr.txt"); }
    std::string SettingsPath() const { return scratch.Path() + "/config/tarnvale/tarncfg.ini"; }
    std::string Settings() const { return ReadText(SettingsPath()); }
    void WriteSettings(const std::string& text) const { scratch.Write("config/tarnvale/tarncfg.ini", text); }
    // The test content as the default content folder; returns that folder.
    std::string LinkDefaultContent() const;

    ScratchDir scratch;
};

} // namespace test
