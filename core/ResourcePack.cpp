// Resource pack reader.
#include "core/ResourcePack.h"

#include <cstring>

// Maps a pack file, copies its directory into memory while checking it, and answers a name by
// moving the inherited read position to that entry's data. Open comes before any lookup; a refused
// one leaves the count at 0, so names are then not found. The first Find in a larger pack builds
// the name index, and the next Open drops it. Entry sizes are not stored but worked out from
// neighbouring offsets, which is why Open insists on their order.
ResourcePackClass* theResourcePack = nullptr;
void (*theMusicStopper)() = nullptr;

ResourcePackClass::ResourcePackClass()
{
    if (theMusicStopper) {
        theMusicStopper();
    }
}

namespace {

// Packs with fewer entries are walked: an index would cost more than it saves.
constexpr int32_t kIndexedFrom = 16;

} // namespace

ResourcePackClass::~ResourcePackClass()
{
    directory.clear();
    Close();
}

// The view points into the caller's buffer and has no terminator, so it holds only until that
// buffer is filled again.
std::string_view ResourcePackClass::LookupKey(const char* name, char (&buffer)[kPackNameCompared])
{
    size_t n = 0;
    for (; n < sizeof buffer && name[n] != '\0'; ++n) {
        const char c = name[n];
        buffer[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return {buffer, n};
}

void ResourcePackClass::IndexNames()
{
    firstOfName.clear();
    firstOfName.reserve(static_cast<size_t>(count));
    char buffer[kPackNameCompared];
    for (int32_t i = 0; i < count; ++i) {
        // emplace keeps an entry already there: the first of a name stays.
        firstOfName.emplace(std::string(LookupKey(directory[i].name, buffer)), i);
    }
    indexed = true;
}

int ResourcePackClass::Open(const std::string& path)
{
    directory.clear();
    firstOfName.clear();
    indexed = false;
    count = 0;
    lastError.clear();
    if (!MappedFileClass::Open(path, 0)) {
        lastError = path + ": cannot open the file (missing, unreadable or empty)";
        return 0;
    }
    fileSize = size;
    auto refuse = [&](const std::string& why) {
        lastError = path + ": " + why;
        directory.clear();
        count = 0;
        MappedFileClass::Close();
        return 0;
    };
    uint32_t n = 0;
    if (!Read(&n, 4)) {
        return refuse("too short for a pack");
    }
    // Worked out in 64 bits, so even the largest 32-bit count cannot wrap past the size check,
    // which must come before the directory is allocated. Two entries end at 4 + 2 x 36 = 76.
    const int64_t directoryEnd = kPackHeaderSize + static_cast<int64_t>(n) * kPackEntrySize;
    if (directoryEnd > fileSize) {
        return refuse("directory of " + std::to_string(n) + " entries does not fit the file");
    }
    directory.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        PackDirectoryEntry& e = directory[i];
        Read(&e.offset, 4);
        Read(e.name, kPackNameSize);
        if (std::memchr(e.name, 0, kPackNameSize) == nullptr) {
            return refuse("entry " + std::to_string(i) + " has an unterminated name");
        }
        // An offset equal to the file size is accepted: it is an entry without data at the very
        // end.
        if (e.offset < directoryEnd || e.offset > static_cast<uint32_t>(fileSize)) {
            return refuse("entry " + std::to_string(i) + " lies outside the file");
        }
        // Equal offsets pass and make the earlier entry empty; a smaller one would give it a
        // negative size.
        if (i > 0 && e.offset < directory[i - 1].offset) {
            return refuse("entry " + std::to_string(i) + " starts before the entry in front of it");
        }
    }
    count = static_cast<int32_t>(n);
    return 1;
}

const char* ResourcePackClass::GetEntryName(int32_t i) const
{
    return i >= 0 && i < count ? directory[i].name : "";
}

uint32_t ResourcePackClass::GetEntryOffset(int32_t i) const
{
    return i >= 0 && i < count ? directory[i].offset : 0;
}

int32_t ResourcePackClass::GetEntrySize(int32_t i) const
{
    if (i < 0 || i >= count) {
        return -1;
    }
    // The last entry runs to the end of the file: the directory holds no offset after it.
    uint32_t end = i + 1 < count ? directory[i + 1].offset : static_cast<uint32_t>(fileSize);
    // With offsets 76 and 100 in a file of 150 bytes, the sizes are 24 and 50.
    return static_cast<int32_t>(end - directory[i].offset);
}

int32_t ResourcePackClass::Find(const char* name)
{
    if (!name) {
        return -1;
    }
    int32_t found = -1;
    char buffer[kPackNameCompared];
    const std::string_view key = LookupKey(name, buffer);
    if (count >= kIndexedFrom) {
        if (!indexed) {
            IndexNames();
        }
        // The transparent hash and comparison let the view be looked up without building a string.
        const auto it = firstOfName.find(key);
        found = it == firstOfName.end() ? -1 : it->second;
    } else {
        // A second buffer, because the key being searched for still lives in the first.
        char entry[kPackNameCompared];
        for (int32_t i = 0; i < count && found < 0; ++i) {
            if (LookupKey(directory[i].name, entry) == key) {
                found = i;
            }
        }
    }
    if (found < 0 || !Seek(static_cast<int32_t>(directory[found].offset))) {
        return -1;
    }
    return GetEntrySize(found);
}
