// The fuzz targets' shared helpers.
#include "FuzzSupport.h"

#include "core/ResourcePack.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "tools/content/PackWriter.h"

#include <unistd.h>

namespace fuzz {

// Input bytes reach the readers through real files: Folder supplies the directory, WriteFile puts
// the bytes there, and OpenPackWith wraps them in a pack first and leaves it open in the global
// theResourcePack. A true answer must be followed by ClosePack before the next call, which
// overwrites the pointer without deleting it. Folder and Quiet do their work on the first call
// only.
const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string base = platform::IsDirectory("/dev/shm") ? "/dev/shm" : "/tmp";
        // The process id keeps targets that run side by side from writing over each other's files.
        const std::string dir = base + "/tarnvale-fuzz-" + std::to_string(getpid()) + "/";
        platform::MakeDirectories(dir);
        return dir;
    }();
    return folder;
}

std::string WriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = Folder() + name;
    platform::ReplaceFile(path, data, size);
    return path;
}

bool OpenPackWith(const std::string& entryName, const uint8_t* data, size_t size)
{
    PackWriterClass writer;
    if (!writer.AddEntry(entryName, data, size)) {
        return false;
    }
    const std::vector<uint8_t> bytes = writer.Bytes();
    const std::string path = WriteFile("Data4.rsc", bytes.data(), bytes.size());
    theResourcePack = new ResourcePackClass;
    if (!theResourcePack->Open(path)) {
        // A pack that fails to open is deleted here, so after false the caller has nothing to
        // close.
        ClosePack();
        return false;
    }
    return true;
}

void ClosePack()
{
    delete theResourcePack;
    theResourcePack = nullptr;
}

void Quiet()
{
    static const bool quiet = [] {
        platform::SetMessageBoxHandler([](const std::string&) {});
        return true;
    }();
    (void)quiet;
}

} // namespace fuzz
