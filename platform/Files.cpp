// Files on POSIX: mmap, statvfs, rename-based replace and case-insensitive lookup.
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// Builds the folder from the variable, or from HOME plus the fallback, and creates it before
// returning. With the variable unset and HOME=/home/u, a fallback of ".config" gives
// "/home/u/.config/tarnvale/".
std::string XdgDir(const char* variable, const char* fallback)
{
    std::string base;
    const char* value = std::getenv(variable);
    // Only an absolute value counts; a relative or empty one is treated as unset, so the result
    // never depends on the current directory.
    if (value && value[0] == '/') {
        base = value;
    } else {
        const char* home = std::getenv("HOME");
        base = JoinPath(home && home[0] ? home : "/tmp", fallback);
    }
    // The trailing slash is part of the contract: NativePath appends the first component straight
    // onto this string.
    std::string dir = JoinPath(base, "tarnvale") + "/";
    MakeDirectories(dir);
    return dir;
}

// Finds the entry of `dir` whose name equals `name` without regard to case; of several,
// the first in byte order, so the answer does not depend on readdir order.
bool FindCaseInsensitive(const std::string& dir, const std::string& name, std::string& found)
{
    // An empty folder name means the current one; NativePath passes it for the first component of
    // a relative path.
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        return false;
    }
    bool any = false;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0 && (!any || found.compare(e->d_name) > 0)) {
            // The name has to be copied, because the entry's storage may be overwritten by the
            // next readdir.
            found.assign(e->d_name);
            any = true;
        }
    }
    closedir(d);
    return any;
}

// Loops because write may accept fewer bytes than asked; the pointer and the remaining size
// advance together. On failure, part of the data may already be in the file.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Creates a new, uniquely named file beside the target (so the rename stays on one file
// system) and opens it for reading and writing; -1 on failure.
int CreateTempFor(const std::string& target, std::string& temp)
{
    std::string pattern = target + ".partXXXXXX";
    // mkostemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy. The chosen name is read back from that buffer afterwards.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    temp.assign(name.data());
    // mkostemp makes the file private; a replaced file is as readable as a fresh one.
    fchmod(fd, 0644);
    return fd;
}

} // namespace

std::string ConfigDir()
{
    return XdgDir("XDG_CONFIG_HOME", ".config");
}

std::string DefaultContentDir()
{
    return XdgDir("XDG_DATA_HOME", ".local/share");
}

// Slashes are trimmed only where the pieces meet: "/a//" and "//b" give "/a/b", and "/" and "b"
// give "/b". If either piece is empty the other comes back unchanged, with whatever slashes it
// has.
std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    std::string result = a;
    // Stopping at one character keeps a root "/" from shrinking to an empty, relative path.
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    size_t start = 0;
    while (start < b.size() && b[start] == '/') {
        ++start;
    }
    if (result != "/") {
        result += '/';
    }
    result.append(b, start, std::string::npos);
    return result;
}

// Resolves from left to right. Inside the loop `result` is either empty or ends in '/', so it
// serves both as the folder to search and as the prefix for the next component. If the content
// folder holds "data/map.dat", "\DATA\Map.dat" resolves to that file.
std::string NativePath(const std::string& gamePath)
{
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string result;
    size_t start = 0;
    if (!gamePath.empty() && gamePath[0] == '\\') {
        // The root of the drive the game was installed on.
        result = DefaultContentDir();
        start = 1;
    } else if (!path.empty() && path[0] == '/') {
        result = "/";
        start = 1;
    }
    // Remembers where the root part ends, so that the final trim can't take its slash: "/" stays
    // "/", and a lone backslash keeps the content folder's trailing slash.
    const size_t prefixLength = result.size();
    const bool trailingSlash = path.size() > start && path.back() == '/';

    bool resolving = true;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        std::string component = path.substr(start, slash - start);
        start = slash + 1;
        if (component.empty()) {
            continue;
        }
        std::string name = component;
        if (resolving && component != "." && component != "..") {
            struct stat st;
            // An exact match wins without scanning the folder. lstat looks at the entry itself, so
            // a symbolic link counts as present even when its target is missing.
            if (lstat((result + component).c_str(), &st) != 0) {
                std::string found;
                if (FindCaseInsensitive(result, component, found)) {
                    name = found;
                } else {
                    // Once a component has no match, the rest of the path is appended as written,
                    // with no further disk lookups.
                    resolving = false;
                }
            }
        }
        result += name;
        result += '/';
    }
    if (!trailingSlash && result.size() > prefixLength && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

bool FileExists(const std::string& nativePath)
{
    struct stat st;
    return stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& nativePath)
{
    struct stat st;
    return stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Checks each prefix that ends before a slash, then the whole path: "/a/b" tries "/a" and then
// "/a/b". Searching from pos + 1 steps over a leading slash, so no empty prefix arises from it.
bool MakeDirectories(const std::string& nativePath)
{
    if (nativePath.empty()) {
        return false;
    }
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = nativePath.find('/', pos + 1);
        partial = nativePath.substr(0, pos);
        if (!partial.empty() && !IsDirectory(partial)) {
            // EEXIST is tolerated because another process may create the folder between the check
            // and mkdir. If the name belongs to a plain file instead, the final IsDirectory
            // reports it.
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    return IsDirectory(nativePath);
}

int64_t FileSize(const std::string& nativePath)
{
    struct stat st;
    if (stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

int64_t FreeBytes(const std::string& nativePath)
{
    struct statvfs fs;
    if (statvfs(nativePath.empty() ? "." : nativePath.c_str(), &fs) != 0) {
        return -1;
    }
    // 64-bit product: drives over 4 GiB must pass.
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

bool ReplaceFile(const std::string& nativePath, const void* data, size_t size)
{
    std::string temp;
    int fd = CreateTempFor(nativePath, temp);
    if (fd < 0) {
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size) && fsync(fd) == 0;
    // close stands first so that it runs even after a failed write, and its own error also cancels
    // the rename.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), nativePath.c_str()) == 0) {
        return true;
    }
    std::remove(temp.c_str());
    return false;
}

bool ReadWholeFile(const std::string& nativePath, std::vector<uint8_t>& out)
{
    out.clear();
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size is taken once, so bytes appended after this point are not read. The final resize
    // trims the buffer if the file turned out shorter.
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    bool ok = true;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) {
            break; // the file shrank meanwhile: what is there is the file
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(ok ? done : 0);
    return ok;
}

// A folder that cannot be opened gives an empty list, the same as one without matches.
std::vector<std::string> ListDirectory(const std::string& nativeDir, const std::string& suffix)
{
    std::vector<std::string> names;
    DIR* d = opendir(nativeDir.empty() ? "." : nativeDir.c_str());
    if (!d) {
        return names;
    }
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // The length check comes first, since a name shorter than the suffix would put the pointer
        // before the start of the string.
        if (name.size() >= suffix.size() &&
            strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0) {
            names.push_back(name);
        }
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

MappedView::~MappedView()
{
    Close();
}

// Any earlier view is closed first, so a failed open leaves this object closed and pointers from
// the earlier view invalid.
bool MappedView::OpenRead(const std::string& nativePath)
{
    Close();
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    // mmap rejects a length of zero, so an empty file is refused here.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        return false;
    }
    data_ = static_cast<uint8_t*>(p);
    size_ = static_cast<size_t>(st.st_size);
    return true;
}

bool MappedView::OpenWrite(const std::string& nativePath, size_t size)
{
    Close();
    if (size == 0) {
        return false;
    }
    std::string temp;
    int fd = CreateTempFor(nativePath, temp);
    if (fd < 0) {
        return false;
    }
    // Gives the new file its full length, reading as zeros; touching mapped pages beyond the end
    // of a file raises SIGBUS.
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        ::close(fd);
        std::remove(temp.c_str());
        return false;
    }
    // The mapping must be shared for stores to reach the file. It stays valid after the descriptor
    // is closed.
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        std::remove(temp.c_str());
        return false;
    }
    data_ = static_cast<uint8_t*>(p);
    size_ = size;
    target_ = nativePath;
    // A non-empty temp_ is what marks a write view: Commit requires it, and Close deletes the file
    // it names.
    temp_ = temp;
    return true;
}

bool MappedView::OpenAnonymous(const char* name, size_t size, bool writable)
{
    Close();
    if (size == 0) {
        return false;
    }
    // A memory file carries the name into /proc/<pid>/maps ("/memfd:virtual").
    int fd = memfd_create(name && name[0] ? name : "anonymous", MFD_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        ::close(fd);
        return false;
    }
    int prot = PROT_READ | (writable ? PROT_WRITE : 0);
    void* p = mmap(nullptr, size, prot, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        return false;
    }
    data_ = static_cast<uint8_t*>(p);
    size_ = size;
    return true;
}

// For a write view the mapping ends here whether or not the commit succeeds, so pointers from
// Data() become invalid. Other views are refused and stay mapped.
bool MappedView::Commit()
{
    if (!data_ || temp_.empty()) {
        return false;
    }
    bool ok = msync(data_, size_, MS_SYNC) == 0;
    munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
    if (ok) {
        // OpenWrite closed its descriptor, so the file is opened again to fsync it before the
        // rename.
        int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ok = ok && std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        std::remove(temp_.c_str());
    }
    // Forgetting the name keeps a later Close from deleting a file that is no longer this view's.
    temp_.clear();
    target_.clear();
    return ok;
}

void MappedView::Close()
{
    if (data_) {
        munmap(data_, size_);
    }
    if (!temp_.empty()) {
        std::remove(temp_.c_str());
    }
    data_ = nullptr;
    size_ = 0;
    temp_.clear();
    target_.clear();
}

} // namespace platform
