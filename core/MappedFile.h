// File stream over a memory mapping: the whole file is mapped and read or written with
// plain copies at a cursor. Packs, sprites and saved games go through it.
#pragma once

#include "platform/Files.h"

#include <cstdint>
#include <cstdio>
#include <string>

class MappedFileClass {
public:
    MappedFileClass() = default;
    ~MappedFileClass() { Close(); }
    MappedFileClass(const MappedFileClass&) = delete;
    MappedFileClass& operator=(const MappedFileClass&) = delete;

    // Maps the whole file for reading; the view, or null. Reading never creates a file, and
    // an empty file cannot be mapped. Writing needs a size (the game's way would empty an
    // existing file and then fail to map it), so with write flag 1 this fails and leaves
    // the file as it was: writers use OpenWithSize.
    uint8_t* Open(const std::string& path, int writeFlag);
    // Writing: maps exactly `size` zero bytes of a new file; the old file, if any, stays
    // whole until Close commits the new one over it. Reading: maps the first `size` bytes
    // of the file; fails when the file is shorter.
    uint8_t* OpenWithSize(const std::string& path, int writeFlag, int32_t size);
    // Zero-filled memory of the given size under the name "virtual", backed by no file.
    uint8_t* CreateVirtual(int writeFlag, int32_t size);
    // Unmaps. A write mapping is committed over its file unless a Write failed on it, in
    // which case the old file stays untouched. 0 when a write mapping was not committed.
    int Close();

    // Each fails, returns 0 and leaves the cursor alone when it would pass the mapped size.
    int Read(void* destination, int32_t n);
    int Write(const void* source, int32_t n);
    int Seek(int32_t newPosition);
    int IsEof() const { return position >= size ? 1 : 0; }

    // The bytes of the view; null when closed.
    const uint8_t* View() const { return view; }

    int32_t size = 0;
    int32_t position = 0;

protected:
    platform::MappedView mapping;
    uint8_t* view = nullptr;
    bool writable = false;
    bool commitOnClose = false;
    bool writeFailed = false;
};

// Plain file transfers in pieces of at most 1,024 bytes until all n bytes have moved.
// 1 when they all did; 0 at the end of the file or on an error.
constexpr int32_t kFileChunkSize = 1024;
int ReadFileChunked(std::FILE* file, void* buffer, int32_t n);
int WriteFileChunked(std::FILE* file, const void* buffer, int32_t n);
