// The history files of the modem and TCP/IP pages; the layout is in data/HistoryFile.h.
#include "data/HistoryFile.h"

#include "core/ByteReader.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Turns a list of texts into length-prefixed bytes and back, and loads or saves those bytes as a
// file. Loading reads the whole file into memory before ReadHistory parses it, and saving builds
// all the bytes with WriteHistory before the file is replaced. Parsing is all or nothing: the
// first fault empties the list and gives a reason, which LoadHistoryFile prints.
int ReadHistory(const uint8_t* data, size_t size, std::vector<std::string>& entries, std::string* why)
{
    entries.clear();
    // Matches WriteHistory, which gives no bytes at all for an empty list, not a count of 0.
    if (size == 0) {
        return 1;
    }
    ByteReader in(data, size);
    const auto refuse = [&](const std::string& reason) {
        // The callback drops entries already read, so damage in entry 3 does not leave entries 1
        // and 2 behind.
        return in.Refuse(reason, why, [&] { entries.clear(); });
    };
    uint16_t rawCount = 0;
    if (!in.U16(rawCount)) {
        return refuse("a file of 1 byte holds no entry count");
    }
    // The bytes FF FF read as 65535 and become -1 here, which the next test refuses.
    const int16_t count = static_cast<int16_t>(rawCount);
    if (count < 0) {
        return refuse("a negative entry count (" + std::to_string(count) + ")");
    }
    for (int16_t i = 0; i < count; ++i) {
        const std::string entry = "entry " + std::to_string(i + 1) + " of " + std::to_string(count);
        int32_t length = 0;
        if (!in.I32(length)) {
            return refuse(entry + " ends before its length");
        }
        // Must come before the cast to size_t below, which would turn -1 into a huge length.
        if (length < 0) {
            return refuse(entry + " has a negative length (" + std::to_string(length) + ")");
        }
        const uint8_t* text = in.Take(static_cast<size_t>(length));
        if (!text) {
            return refuse(entry + " runs past the end (" + std::to_string(length) + " bytes)");
        }
        const size_t n = static_cast<size_t>(length);
        // Only the stored text is cut at the zero byte; Take has already consumed the full length.
        // With length 5 and a zero at index 2, two characters are kept and the next entry still
        // starts after all five bytes.
        const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(text, 0, n));
        entries.emplace_back(reinterpret_cast<const char*>(text),
                             zero ? static_cast<size_t>(zero - text) : n);
    }
    if (in.Remaining() != 0) {
        return refuse(std::to_string(in.Remaining()) + " bytes after the last entry");
    }
    return 1;
}

std::vector<uint8_t> WriteHistory(const std::vector<std::string>& entries)
{
    std::vector<uint8_t> out;
    const size_t n = std::min(entries.size(), kMaxHistoryEntries);
    if (n == 0) {
        return out;
    }
    // Lowest byte first, whatever the machine's own byte order: 300 in 2 bytes is written as 44,
    // then 1.
    const auto put = [&out](uint32_t value, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) {
            out.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    };
    put(static_cast<uint32_t>(n), kHistoryCountSize);
    for (size_t i = 0; i < n; ++i) {
        put(static_cast<uint32_t>(entries[i].size()), kHistoryLengthSize);
        out.insert(out.end(), entries[i].begin(), entries[i].end());
    }
    return out;
}

int LoadHistoryFile(const std::string& path, std::vector<std::string>& entries)
{
    entries.clear();
    // Only where nothing stands: what cannot be read is not replaced by an empty file.
    if (!platform::FileExists(path) && !platform::IsDirectory(path)) {
        platform::ReplaceFile(path, nullptr, 0);
        return 1;
    }
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "Tarnvale: %s cannot be read; the history starts empty\n", path.c_str());
        return 0;
    }
    std::string why;
    if (!ReadHistory(bytes.data(), bytes.size(), entries, &why)) {
        std::fprintf(stderr, "Tarnvale: %s is damaged (%s); the history starts empty\n", path.c_str(),
                     why.c_str());
        return 0;
    }
    return 1;
}

int SaveHistoryFile(const std::string& path, const std::vector<std::string>& entries)
{
    const std::vector<uint8_t> bytes = WriteHistory(entries);
    // An empty list passes size 0 and so leaves a file of 0 bytes, which loads as an empty
    // history.
    return platform::ReplaceFile(path, bytes.data(), bytes.size()) ? 1 : 0;
}
