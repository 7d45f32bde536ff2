// Resource pack writer.
#include "tools/content/PackWriter.h"

#include "core/ResourcePack.h"
#include "platform/Files.h"

#include <cstring>
#include <strings.h>

// Collects named blobs and lays them out as one pack: the entry count, a directory of offsets and
// names, then the data in the order added. AddEntry keeps out names the directory could not hold
// or tell apart, and Bytes relies on that when it copies them.
bool PackWriterClass::AddEntry(const std::string& name, std::vector<uint8_t> data)
{
    // The name field ends at its first zero: a zero inside would cut the name short.
    if (name.empty() || name.size() >= static_cast<size_t>(kPackNameSize) ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    for (const Entry& e : entries_) {
        if (strncasecmp(e.name.c_str(), name.c_str(), kPackNameCompared) == 0) {
            return false;
        }
    }
    entries_.push_back(Entry{name, std::move(data)});
    return true;
}

bool PackWriterClass::AddEntry(const std::string& name, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return AddEntry(name, std::vector<uint8_t>(bytes, bytes + size));
}

std::vector<uint8_t> PackWriterClass::Bytes() const
{
    std::vector<uint8_t> out;
    const uint32_t count = static_cast<uint32_t>(entries_.size());
    // Offsets count from the start of the pack, so the first data follows the whole directory.
    uint32_t offset = kPackHeaderSize + count * kPackEntrySize;
    out.resize(offset);
    std::memcpy(out.data(), &count, 4);
    for (uint32_t i = 0; i < count; ++i) {
        // Zeroed first, so the name is followed by its terminator.
        PackDirectoryEntry d{};
        d.offset = offset;
        std::memcpy(d.name, entries_[i].name.data(), entries_[i].name.size());
        std::memcpy(out.data() + kPackHeaderSize + i * kPackEntrySize, &d, sizeof d);
        offset += static_cast<uint32_t>(entries_[i].data.size());
    }
    // Must follow the same order as the directory loop, or the offsets would point at the wrong
    // data.
    for (const Entry& e : entries_) {
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

bool PackWriterClass::WriteFile(const std::string& nativePath) const
{
    std::vector<uint8_t> bytes = Bytes();
    return platform::ReplaceFile(nativePath, bytes.data(), bytes.size());
}
