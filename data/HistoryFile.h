// The history files of the modem and TCP/IP pages: the phone numbers ("modem.cfg") and the
// host addresses ("tcpip.cfg") typed there, kept in the current folder. One layout for
// both, little-endian:
//
//   offset  size  field
//   0       2     entry count n, signed 16-bit
//   2       4     length L1 of entry 1 in bytes, signed 32-bit
//   6       L1    text of entry 1 (8-bit characters, no terminating zero)
//   ...     4+Lk  each further entry the same way, n entries in all
//
// An empty history is an empty file (0 bytes). Entries are in the order of the list's rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kPhoneNumberFile = "modem.cfg";
constexpr const char* kAddressFile = "tcpip.cfg";
constexpr size_t kHistoryCountSize = 2;
constexpr size_t kHistoryLengthSize = 4;
// The count is a signed 16-bit number: a file holds at most this many entries.
constexpr size_t kMaxHistoryEntries = 32767;

// Reads a history from the bytes of a file; a text ends early at a zero byte among its
// bytes. 0, with no entries and the reason in `why` (when given), for bytes that are no
// history: a single byte, a negative count, an entry whose length is negative or runs past
// the end, bytes after the last entry.
int ReadHistory(const uint8_t* data, size_t size, std::vector<std::string>& entries, std::string* why);
// The bytes of a history: none for no entries, else the count and every entry (the first
// kMaxHistoryEntries of them).
std::vector<uint8_t> WriteHistory(const std::vector<std::string>& entries);

// Loads a history file into `entries`. A missing file is created empty. One that cannot be
// read or is damaged loads as empty, with a message on stderr that names it and says why,
// and is left as it is until the next save replaces it. 1 when the file was read whole.
int LoadHistoryFile(const std::string& path, std::vector<std::string>& entries);
// Saves a history file: the old file stays whole until the new one is complete. 1 on
// success.
int SaveHistoryFile(const std::string& path, const std::vector<std::string>& entries);
