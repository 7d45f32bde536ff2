// Writes resource packs in the layout that ResourcePackClass reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PackWriterClass {
public:
    // Adds an entry; entries are written in the order they were added. False when the name
    // is empty, does not fit the directory's name field with its zero, holds a zero, or is
    // already in the pack as the lookup sees names (case and characters past 30 ignored),
    // since the lookup would never find a second entry of that name.
    bool AddEntry(const std::string& name, std::vector<uint8_t> data);
    bool AddEntry(const std::string& name, const void* data, size_t size);
    int Count() const { return static_cast<int>(entries_.size()); }
    // The whole pack file.
    std::vector<uint8_t> Bytes() const;
    // Writes the pack atomically.
    bool WriteFile(const std::string& nativePath) const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> entries_;
};
