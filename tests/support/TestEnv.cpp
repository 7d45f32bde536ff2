// Shared test helpers.
#include "support/TestEnv.h"

#include "platform/App.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace test {

namespace {

// Gives each test its own folder and environment, and catches message boxes in a list. Scratch
// folders lie under one base, taken from the environment when set and otherwise from the system's
// temporary folder. The constructors change state of the whole process and the destructors undo
// it, so these helpers belong in a local scope or fixture.
std::string Base()
{
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    std::string base =
        tmp && tmp[0] ? tmp : std::filesystem::temp_directory_path().string() + "/tarnvale-tests";
    std::filesystem::create_directories(base);
    return base;
}

} // namespace

ScratchDir::ScratchDir()
{
    static std::atomic<int> counter{0};
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
    // Names of parameterized tests contain slashes, which would otherwise split the folder name
    // into nested folders.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    // The process id keeps test processes running side by side apart, the counter several folders
    // within one test.
    path_ = Base() + "/" + name + "." + std::to_string(getpid()) + "." + std::to_string(counter++);
    // A process id can come round again, so leftovers of an earlier run are cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);

    // The flag tells an unset variable from an empty one, so the destructor knows whether to set
    // or unset it.
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) {
        hadConfig_ = true;
        oldConfig_ = v;
    }
    if (const char* v = std::getenv("XDG_DATA_HOME")) {
        hadData_ = true;
        oldData_ = v;
    }
    setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path_ + "/data").c_str(), 1);
}

ScratchDir::~ScratchDir()
{
    if (hadConfig_) {
        setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    if (hadData_) {
        setenv("XDG_DATA_HOME", oldData_.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    std::filesystem::path p(File(name));
    // The name may hold subfolders, which are made on the way.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ScratchDir::Write(const std::string& name, const std::string& text) const
{
    Write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ScratchDir::Read(const std::string& name) const
{
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(File(name), bytes);
    return bytes;
}

std::string ContentDir()
{
    const char* dir = std::getenv("TARNVALE_TEST_CONTENT");
    // An unset variable gives an empty string, not a lone slash.
    return dir ? std::string(dir) + "/" : std::string();
}

MessageRecorder::MessageRecorder()
{
    // The handler captures this, so it must not outlive the recorder.
    platform::SetMessageBoxHandler([this](const std::string& text) { messages_.push_back(text); });
}

MessageRecorder::~MessageRecorder()
{
    platform::SetMessageBoxHandler(nullptr);
}

} // namespace test
