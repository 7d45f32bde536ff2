// Resource packs (".rsc"): a directory of named entries over a mapped file. A loader
// creates one into theResourcePack, opens it, finds and reads entries, closes and deletes it.
//
// Layout, little-endian:
//   0x00  uint32 count
//   0x04  count directory entries of 36 bytes:
//           0x00 uint32 offset   absolute offset of the entry's data
//           0x04 char name[32]   zero-terminated; looked up without regard to case over
//                                at most 30 characters
//   ...   the entries' data, in directory order: entry i runs to the offset of entry
//         i + 1, the last one to the end of the file.
#pragma once

#include "core/MappedFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr int32_t kPackHeaderSize = 4;
constexpr int32_t kPackEntrySize = 36;
constexpr int32_t kPackNameSize = 32;
// Characters of a name that take part in the lookup.
constexpr int32_t kPackNameCompared = 30;

struct PackDirectoryEntry {
    uint32_t offset;          // 0x00
    char name[kPackNameSize]; // 0x04
};
static_assert(sizeof(PackDirectoryEntry) == kPackEntrySize, "pack directory entry is 36 bytes");

class ResourcePackClass : public MappedFileClass {
public:
    // Stops the music, as the disc's drive is needed for reading.
    ResourcePackClass();
    // Frees the directory, then closes the mapping.
    ~ResourcePackClass();

    // Maps the pack and checks its directory: the count fits the file, every offset lies
    // between the directory's end and the end of the file, offsets never decrease, every
    // name ends within its field. A bad pack is refused (0) with the reason in LastError.
    int Open(const std::string& path);
    // Seeks to the first entry of that name and returns its size; -1 when there is none
    // (the position is then unchanged).
    int32_t Find(const char* name);
    // Closes the mapping; the directory stays until the destructor or the next Open.
    void Close() { MappedFileClass::Close(); }

    int32_t GetCount() const { return count; }
    // Name, offset and size of directory entry i, for listings; "", 0 and -1 past the ends.
    const char* GetEntryName(int32_t i) const;
    uint32_t GetEntryOffset(int32_t i) const;
    int32_t GetEntrySize(int32_t i) const;
    const std::string& LastError() const { return lastError; }

    // The name as the lookup compares it: its first 30 characters, A to Z as a to z (the
    // case rule of strncasecmp in the C locale, which the program keeps).
    static std::string_view LookupKey(const char* name, char (&buffer)[kPackNameCompared]);

private:
    // Builds the name index, once a pack is large enough for one to pay.
    void IndexNames();

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<PackDirectoryEntry> directory;
    int32_t count = 0;
    int32_t fileSize = 0;
    std::string lastError;
    // Each lookup key and the first entry that has it, as the directory's walk finds it.
    // Only looked up, never walked.
    std::unordered_map<std::string, int32_t, KeyHash, std::equal_to<>> firstOfName;
    bool indexed = false;
};

extern ResourcePackClass* theResourcePack;
// Stops the music when a pack is opened; set by the music player while it exists.
extern void (*theMusicStopper)();
