// The game executable run by the end-to-end tests.
#include "support/GameRun.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs the game as a child process in a controlled environment and hands back its exit code and
// what it printed. RunGame is StartGame followed by WaitGame; a test that must act while the game
// runs calls the two itself. Both halves meet in the scratch folder: the child writes stdout and
// stderr to files there, and WaitGame reads them once the process has ended.
extern char** environ;

namespace test {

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

GameRun GameExecutable::RunGame(const std::map<std::string, std::string>& variables,
                                const std::string& folder)
{
    return WaitGame(StartGame(variables, folder));
}

int GameExecutable::StartGame(const std::map<std::string, std::string>& variables, const std::string& folder)
{
    const char* game = std::getenv("TARNVALE_GAME");
    if (!game) {
        ADD_FAILURE() << "TARNVALE_GAME is not set";
        return -1;
    }
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) {
            // Splits at the first '=', so a value may hold more of them: A=b=c gives the key A and
            // the value b=c.
            env[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
        }
    }
    // These replace inherited values but come before `variables`, so a caller can still change or
    // remove each of them.
    env["SDL_VIDEODRIVER"] = "dummy";
    env["SDL_AUDIODRIVER"] = "dummy";
    env["TARNVALE_UNPACED"] = "1";
    env["XDG_CONFIG_HOME"] = scratch.Path() + "/config";
    env["XDG_DATA_HOME"] = scratch.Path() + "/data";
    for (const auto& [key, value] : variables) {
        if (value.empty()) {
            env.erase(key);
        } else {
            env[key] = value;
        }
    }
    std::vector<std::string> entries;
    for (const auto& [key, value] : env) {
        entries.push_back(key + "=" + value);
    }
    // envp points into the strings of `entries`, which must not change or grow from here on. The
    // closing null marks the end of the list for execve.
    std::vector<char*> envp;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const std::string errors = ErrorsPath();
    const std::string output = scratch.File("stdout.txt");
    const std::string dir = folder.empty() ? scratch.Path() : folder;
    char* argv[] = {const_cast<char*>(game), nullptr};

    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exit code 126 means the redirection or the folder change failed; 127 means execve
        // returned, which it does only on failure.
        if (fd < 0 || out < 0 || dup2(fd, 2) < 0 || dup2(out, 1) < 0 || chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        execve(game, argv, envp.data());
        _exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
    }
    return pid;
}

GameRun GameExecutable::WaitGame(int pid, int seconds)
{
    GameRun run;
    if (pid <= 0) {
        return run;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // With WNOHANG waitpid returns 0 while the child still runs, which leaves room to check the
    // deadline about every 10 ms.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child so that no zombie stays behind. The result keeps exit code -1
            // and empty texts.
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the game did not end within " << seconds << " seconds";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Death by a signal is reported the way shells do it: signal 11 gives 139.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errors = ReadText(ErrorsPath());
    run.output = ReadText(scratch.File("stdout.txt"));
    return run;
}

std::string GameExecutable::LinkDefaultContent() const
{
    std::filesystem::create_directories(scratch.Path() + "/data");
    std::string content = ContentDir();
    // Drops trailing slashes, so "/a/b//" becomes "/a/b", while a lone "/" stays.
    while (content.size() > 1 && content.back() == '/') {
        content.pop_back();
    }
    const std::string link = scratch.Path() + "/data/tarnvale";
    std::filesystem::create_directory_symlink(content, link);
    return link;
}

} // namespace test
