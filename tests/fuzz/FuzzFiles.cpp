// The fuzz targets' shared helpers.
#include "fuzz/FuzzFiles.h"

#include "core/ResourcePack.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "tools/content/PackWriter.h"

#include <cstdlib>
#include <strings.h>
#include <unistd.h>

namespace fuzz {

namespace {

// Supplies fuzz targets with a scratch folder, a resource pack built around one input, and seeds
// read from a content folder named in the environment. WriteFile puts bytes under a given name in
// Folder, OpenPackWith builds on it and sets theResourcePack, and ClosePack takes that down again.
// Without a content folder the seed helpers add nothing.
constexpr size_t kMaxSeedBytes = 512 * 1024;
constexpr size_t kMaxContentSeeds = 40;

bool EndsWith(const std::string& name, const std::string& suffix)
{
    // The size test comes first, as otherwise the pointer would start before the name. Letter case
    // is ignored, so "A.BMP" ends in ".bmp".
    return name.size() >= suffix.size() &&
           strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0;
}

// The content folder of the seeds, ending in '/'; empty when none is named.
std::string ContentFolder()
{
    const char* content = std::getenv("TARNVALE_FUZZ_CONTENT");
    std::string folder = content ? content : "";
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace

const std::string& Folder()
{
    // Made on the first call and kept for the whole process; the process id in the name keeps
    // targets running side by side apart.
    static const std::string folder = [] {
        const std::string base = platform::IsDirectory("/dev/shm") ? "/dev/shm" : "/tmp";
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
    // A caller that gets true must call ClosePack before opening the next pack, or this one leaks
    // when the pointer is overwritten.
    theResourcePack = new ResourcePackClass;
    if (!theResourcePack->Open(path)) {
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
    // The static's initialiser runs once, so repeated calls do not install the empty message
    // handler again.
    static const bool quiet = [] {
        platform::SetMessageBoxHandler([](const std::string&) {});
        return true;
    }();
    (void)quiet;
}

void AddPackSeeds(std::vector<std::vector<uint8_t>>& seeds, const std::string& suffix)
{
    const std::string folder = ContentFolder();
    size_t added = 0;
    for (const char* packName : {"Data4.rsc", "Unit.rsc"}) {
        ResourcePackClass pack;
        if (folder.empty() || !pack.Open(folder + packName)) {
            continue;
        }
        // The count runs on across both packs: 30 entries from the first leave room for 10 from
        // the second.
        for (int32_t i = 0; i < pack.GetCount() && added < kMaxContentSeeds; ++i) {
            const size_t size = static_cast<size_t>(pack.GetEntrySize(i));
            if (EndsWith(pack.GetEntryName(i), suffix) && size <= kMaxSeedBytes) {
                const uint8_t* start = pack.View() + pack.GetEntryOffset(i);
                seeds.emplace_back(start, start + size);
                ++added;
            }
        }
    }
}

void AddFileSeeds(std::vector<std::vector<uint8_t>>& seeds, const std::string& path)
{
    const std::string folder = ContentFolder();
    if (folder.empty()) {
        return;
    }
    const std::string full = folder + path;
    std::vector<std::string> files{full};
    if (platform::IsDirectory(full)) {
        // For a folder, its entries replace the folder's own path. Files that cannot be read or
        // exceed 512 KiB are skipped below, and kMaxContentSeeds does not apply.
        files.clear();
        for (const std::string& name : platform::ListDirectory(full)) {
            files.push_back(platform::JoinPath(full, name));
        }
    }
    for (const std::string& file : files) {
        std::vector<uint8_t> bytes;
        if (platform::ReadWholeFile(file, bytes) && bytes.size() <= kMaxSeedBytes) {
            seeds.push_back(std::move(bytes));
        }
    }
}

} // namespace fuzz
