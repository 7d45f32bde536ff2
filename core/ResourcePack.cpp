// Resource pack reader.
#include "core/ResourcePack.h"

#include <cstring>
#include <strings.h>

ResourcePackClass* theResourcePack = nullptr;
void (*theMusicStopper)() = nullptr;

ResourcePackClass::ResourcePackClass()
{
    if (theMusicStopper) {
        theMusicStopper();
    }
}

ResourcePackClass::~ResourcePackClass()
{
    directory.clear();
    Close();
}

int ResourcePackClass::Open(const std::string& path)
{
    directory.clear();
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
        if (e.offset < directoryEnd || e.offset > static_cast<uint32_t>(fileSize)) {
            return refuse("entry " + std::to_string(i) + " lies outside the file");
        }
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
    return static_cast<int32_t>(end - directory[i].offset);
}

int32_t ResourcePackClass::Find(const char* name)
{
    if (!name) {
        return -1;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (strncasecmp(directory[i].name, name, kPackNameCompared) == 0) {
            if (!Seek(static_cast<int32_t>(directory[i].offset))) {
                return -1;
            }
            return GetEntrySize(i);
        }
    }
    return -1;
}
