// Files: path mapping, memory-mapped files, atomic replace, free space and folder listing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The folder that stands in for the Windows directory: $XDG_CONFIG_HOME/tarnvale/
// (default ~/.config/tarnvale/), ending in '/'. Created when missing.
std::string ConfigDir();

// The default content folder: $XDG_DATA_HOME/tarnvale/ (default ~/.local/share/tarnvale/),
// ending in '/'. An empty or root-only installation or source folder means this one.
std::string DefaultContentDir();

// Turns a path built the game's way into one for this system: backslashes become '/', a
// leading backslash (the root of the installation's drive) becomes the default content
// folder, and every component that does not exist as written is matched without regard
// to case against the folder's entries. Missing components are kept as written.
std::string NativePath(const std::string& gamePath);

// Joins two path pieces with exactly one '/' between them.
std::string JoinPath(const std::string& a, const std::string& b);

bool FileExists(const std::string& nativePath);
bool IsDirectory(const std::string& nativePath);
// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& nativePath);
// Size of a file in bytes, or -1.
int64_t FileSize(const std::string& nativePath);

// Free bytes for an unprivileged user on the file system holding the path, or -1 when
// the query fails.
int64_t FreeBytes(const std::string& nativePath);

// Writes the bytes to a temporary file beside the target, flushes it and renames it over
// the target: the old file stays whole until the new one is complete.
bool ReplaceFile(const std::string& nativePath, const void* data, size_t size);
// The file's bytes; false (and `out` empty) when it cannot be opened or a read fails.
bool ReadWholeFile(const std::string& nativePath, std::vector<uint8_t>& out);

// Names (not paths) of the entries of a folder whose names end with the suffix, compared
// without regard to case; sorted by name. An empty suffix lists everything but "." and "..".
std::vector<std::string> ListDirectory(const std::string& nativeDir, const std::string& suffix = "");

// A memory mapping. Read-only views of files, writable views of a new file of a given
// size (committed over the target by Commit), and anonymous memory.
class MappedView {
public:
    MappedView() = default;
    ~MappedView();
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;

    // Maps an existing file for reading; never creates one. False for a missing or empty file.
    bool OpenRead(const std::string& nativePath);
    // Maps a new file of exactly `size` bytes for writing. The bytes go to a temporary file
    // beside the target, which replaces the target only at Commit.
    bool OpenWrite(const std::string& nativePath, size_t size);
    // Zero-filled memory of `size` bytes backed by no file, under a name that
    // /proc/<pid>/maps shows; each call makes a mapping of its own.
    bool OpenAnonymous(const char* name, size_t size, bool writable);
    // For a write view: flushes and renames the temporary file over the target.
    bool Commit();
    // Unmaps. An uncommitted write view's temporary file is removed.
    void Close();

    uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    bool IsOpen() const { return data_ != nullptr; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::string target_;
    std::string temp_;
};

} // namespace platform
