// Shared test helpers: scratch folders, the generated default content, recorded message boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A fresh, empty folder for one test, removed again by the destructor. XDG_CONFIG_HOME and
// XDG_DATA_HOME point into it while it lives, so no test touches the user's folders.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    void Write(const std::string& name, const std::string& text) const;
    std::vector<uint8_t> Read(const std::string& name) const;

private:
    std::string path_;
    std::string oldConfig_;
    std::string oldData_;
    bool hadConfig_ = false;
    bool hadData_ = false;
};

// The folder that the test run's content build wrote (tests/CMakeLists.txt).
std::string ContentDir();

// Records message boxes instead of showing them while it lives.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

} // namespace test
