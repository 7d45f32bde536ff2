// Mapped file stream.
#include "core/MappedFile.h"

#include <cstring>
#include <limits>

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
        if (!Open(path, 0)) {
            return nullptr;
        }
        if (newSize < size) {
            size = newSize;
        }
        return view;
    }
    if (!mapping.OpenWrite(platform::NativePath(path), static_cast<size_t>(newSize))) {
        return nullptr;
    }
    view = mapping.Data();
    size = newSize;
    position = 0;
    writable = true;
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
        ok = mapping.Commit();
    }
    mapping.Close();
    view = nullptr;
    size = 0;
    position = 0;
    writable = false;
    commitOnClose = false;
    return ok ? 1 : 0;
}

int MappedFileClass::Read(void* destination, int32_t n)
{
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
        return 0;
    }
    std::memcpy(view + position, source, static_cast<size_t>(n));
    position += n;
    return 1;
}

int MappedFileClass::Seek(int32_t newPosition)
{
    if (!view || newPosition < 0 || newPosition > size) {
        return 0;
    }
    position = newPosition;
    return 1;
}
