// File stream over a memory mapping: the whole file is mapped and read or written with
// plain copies at a cursor. Packs, sprites and saved games go through it.
#pragma once

#include "platform/Files.h"

#include <cstdint>
#include <string>

class MappedFileClass {
public:
    MappedFileClass() = default;
    ~MappedFileClass() { Close(); }
    MappedFileClass(const MappedFileClass&) = delete;
    MappedFileClass& operator=(const MappedFileClass&) = delete;

    // Maps the whole file. Reading never creates a file. Writing needs a size (an existing
    // file would be emptied, and an empty file cannot be mapped), so with write flag 1 this
    // fails and leaves the file as it was: use OpenWithSize.
    uint8_t* Open(const std::string& path, int writeFlag);
    // Writing: maps exactly `size` bytes of a new file; the old file, if any, is replaced
    // only when Close completes the write. Reading: maps the file, at most `size` bytes.
    uint8_t* OpenWithSize(const std::string& path, int writeFlag, int32_t size);
    // Anonymous memory of the given size.
    uint8_t* CreateVirtual(int writeFlag, int32_t size);
    // Unmaps; a write mapping is committed over its file. 0 when that commit failed.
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
};
