// Mapped file stream.
#include "core/MappedFile.h"

#include <cstring>
#include <limits>

// Moves bytes between callers and a mapped view at a cursor, and adds two helpers that transfer
// stdio files in pieces. Each open method closes the previous view first, which may commit pending
// writes and drops the result, so a writer that needs the outcome calls Close itself. The methods
// keep the cursor between 0 and size, and the bounds checks rest on that. Files above the int32
// maximum are refused because size and cursor are int32.
uint8_t* MappedFileClass::Open(const std::string& path, int writeFlag)
{
    Close();
    if (writeFlag) {
        return nullptr;
    }
    if (!mapping.OpenRead(platform::NativePath(path)) ||
        mapping.Size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        mapping.Close();
        return nullptr;
    }
    view = mapping.Data();
    size = static_cast<int32_t>(mapping.Size());
    position = 0;
    writable = false;
    return view;
}

uint8_t* MappedFileClass::OpenWithSize(const std::string& path, int writeFlag, int32_t newSize)
{
    Close();
    if (newSize <= 0) {
        return nullptr;
    }
    if (!writeFlag) {
        // A read-only mapping cannot be larger than its file.
        if (!Open(path, 0) || size < newSize) {
            // Open may have succeeded on a file that is too short, so its view is dropped here.
            Close();
            return nullptr;
        }
        size = newSize;
        return view;
    }
    if (!mapping.OpenWrite(platform::NativePath(path), static_cast<size_t>(newSize))) {
        return nullptr;
    }
    view = mapping.Data();
    size = newSize;
    position = 0;
    writable = true;
    // Set only for file-backed writing, so Close does not try to commit a read view or anonymous
    // memory.
    commitOnClose = true;
    return view;
}

uint8_t* MappedFileClass::CreateVirtual(int writeFlag, int32_t newSize)
{
    Close();
    if (newSize <= 0 || !mapping.OpenAnonymous("virtual", static_cast<size_t>(newSize), writeFlag != 0)) {
        return nullptr;
    }
    view = mapping.Data();
    size = newSize;
    position = 0;
    writable = writeFlag != 0;
    return view;
}

int MappedFileClass::Close()
{
    bool ok = true;
    if (view && commitOnClose) {
        // Closing an uncommitted write view removes its temporary file.
        ok = !writeFailed && mapping.Commit();
    }
    mapping.Close();
    view = nullptr;
    size = 0;
    position = 0;
    writable = false;
    commitOnClose = false;
    writeFailed = false;
    return ok ? 1 : 0;
}

int MappedFileClass::Read(void* destination, int32_t n)
{
    // Comparing with the bytes left avoids the overflow that position + n could have: at 90 of
    // 100, 10 passes and 11 fails.
    if (!view || n < 0 || n > size - position) {
        return 0;
    }
    std::memcpy(destination, view + position, static_cast<size_t>(n));
    position += n;
    return 1;
}

int MappedFileClass::Write(const void* source, int32_t n)
{
    if (!view || !writable || n < 0 || n > size - position) {
        // What was written cannot be the whole file: it must not replace the old one.
        writeFailed = true;
        return 0;
    }
    std::memcpy(view + position, source, static_cast<size_t>(n));
    position += n;
    return 1;
}

int MappedFileClass::Seek(int32_t newPosition)
{
    // The end itself is a valid position; IsEof then holds.
    if (!view || newPosition < 0 || newPosition > size) {
        return 0;
    }
    position = newPosition;
    return 1;
}

// A short fread is not a failure: the rest is asked for again. 2,500 bytes are requested as 1,024,
// 1,024 and 452. When 0 is returned, the buffer may already be partly filled.
int ReadFileChunked(std::FILE* file, void* buffer, int32_t n)
{
    if (!file || n < 0) {
        return 0;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    while (n > 0) {
        const size_t piece =
            n < kFileChunkSize ? static_cast<size_t>(n) : static_cast<size_t>(kFileChunkSize);
        const size_t got = std::fread(out, 1, piece, file);
        if (got == 0) {
            return 0; // end of file or an error: the loop would never finish
        }
        out += got;
        n -= static_cast<int32_t>(got);
    }
    return 1;
}

int WriteFileChunked(std::FILE* file, const void* buffer, int32_t n)
{
    if (!file || n < 0) {
        return 0;
    }
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    while (n > 0) {
        const size_t piece =
            n < kFileChunkSize ? static_cast<size_t>(n) : static_cast<size_t>(kFileChunkSize);
        const size_t put = std::fwrite(in, 1, piece, file);
        if (put == 0) {
            return 0;
        }
        in += put;
        n -= static_cast<int32_t>(put);
    }
    return 1;
}
