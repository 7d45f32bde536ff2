// The BMP reader and writer.
#include "media/Dib.h"

#include "platform/App.h"
#include "platform/Files.h"

#include <cstring>

namespace {

// Reads Windows bitmaps of up to 256 colours into memory and writes 640 x 480 screenshots with the
// headers of a loaded one. Load fetches the file and reports problems, while LoadFromBytes does
// the checking and parsing. An accepted bitmap ends up in one form: a 40-byte header with a table
// of 4-byte colours, and the pixel rows as stored. Save copies that header block unchanged, so it
// needs a fitting bitmap loaded first.
constexpr const char* kNotBmp = "This is not BMP file";

// Copies the bytes out because a header at offset 14 need not be aligned for its type. The offset
// is not checked here: the caller must know that sizeof(T) bytes follow it.
template <class T> T ReadAt(const uint8_t* data, size_t offset)
{
    T value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

} // namespace

// Rounds the bits of a row up to whole 32-bit units: 10 pixels of 4 bits are 40 bits, (40 + 31) /
// 32 = 2 units, so 8 bytes.
int64_t BmpRowStride(int64_t width, int32_t bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

DibClass::DibClass() = default;

int DibClass::IsInfoHeader(const uint8_t* header) const
{
    return ReadAt<uint32_t>(header, 0) == static_cast<uint32_t>(kBmpCoreHeaderSize) ? 0 : 1;
}

int32_t DibClass::GetColourCount(const uint8_t* header)
{
    if (IsInfoHeader(header)) {
        BitmapInfoHeader info = ReadAt<BitmapInfoHeader>(header, 0);
        // A bit count beyond 31 would overflow the shift; such a header is refused later.
        colourCount = info.bitCount < 31 ? 1 << info.bitCount : 0x7FFFFFFF;
        // A 4-bit bitmap has 16 colours unless this field says, for example, 10.
        if (info.coloursUsed != 0) {
            colourCount =
                info.coloursUsed > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(info.coloursUsed);
        }
    } else {
        BitmapCoreHeader core = ReadAt<BitmapCoreHeader>(header, 0);
        colourCount = core.bitCount < 31 ? 1 << core.bitCount : 0x7FFFFFFF;
    }
    return colourCount;
}

int DibClass::LoadFromBytes(const uint8_t* data, size_t size, std::string& error)
{
    if (size < static_cast<size_t>(kBmpFileHeaderSize) || ReadAt<uint16_t>(data, 0) != kBmpType) {
        error = kNotBmp;
        return 0;
    }
    BitmapFileHeader file = ReadAt<BitmapFileHeader>(data, 0);
    const size_t headerAt = kBmpFileHeaderSize;
    if (size < headerAt + 4) {
        error = "the file ends inside its info header";
        return 0;
    }
    const uint32_t headerSize = ReadAt<uint32_t>(data, headerAt);
    // GetColourCount and the reads below know just these two layouts; the size also fixes where
    // the colour table starts.
    if (headerSize != static_cast<uint32_t>(kBmpInfoHeaderSize) &&
        headerSize != static_cast<uint32_t>(kBmpCoreHeaderSize)) {
        error = "its info header of " + std::to_string(headerSize) + " bytes is not one of 40 or 12 bytes";
        return 0;
    }
    if (size < headerAt + headerSize) {
        error = "the file ends inside its info header";
        return 0;
    }
    // An old core header becomes an info header with the same size, planes and bit count.
    BitmapInfoHeader info{};
    const bool core = headerSize == static_cast<uint32_t>(kBmpCoreHeaderSize);
    if (core) {
        BitmapCoreHeader c = ReadAt<BitmapCoreHeader>(data, headerAt);
        info.size = kBmpInfoHeaderSize;
        info.width = c.width;
        info.height = c.height;
        info.planes = c.planes;
        info.bitCount = c.bitCount;
    } else {
        info = ReadAt<BitmapInfoHeader>(data, headerAt);
    }
    // A negative height means rows stored top first, which is refused here along with empty
    // images.
    if (info.width < 1 || info.height < 1 || info.width > kBmpMaxSide || info.height > kBmpMaxSide) {
        error = "its size " + std::to_string(info.width) + " x " + std::to_string(info.height) +
                " is not one this game draws (1 to 16384, bottom row first)";
        return 0;
    }
    if (info.planes != 1) {
        error = "it has " + std::to_string(info.planes) + " planes instead of 1";
        return 0;
    }
    if (info.bitCount != 1 && info.bitCount != 4 && info.bitCount != 8) {
        error = "it has " + std::to_string(info.bitCount) + " bits per pixel; only 1, 4 and 8 are read";
        return 0;
    }
    if (info.compression != 0) {
        error = "it is compressed";
        return 0;
    }
    const int32_t colours = GetColourCount(data + headerAt);
    if (colours < 1 || colours > 256) {
        error = "it claims " + std::to_string(colours) + " colours; at most 256 are read";
        return 0;
    }
    const size_t entrySize = core ? 3 : 4;
    const size_t tableAt = headerAt + headerSize;
    // With 16 colours the table ends at 14 + 40 + 64 = 118, or at 14 + 12 + 48 = 74 after a core
    // header.
    const size_t tableEnd = tableAt + static_cast<size_t>(colours) * entrySize;
    if (tableEnd > size) {
        error = "the file ends inside its colour table";
        return 0;
    }
    // A gap between table and pixels is accepted. The upper limit also keeps size - pixelOffset
    // below from wrapping around.
    if (file.pixelOffset < tableEnd || file.pixelOffset > size) {
        error =
            "its pixel offset " + std::to_string(file.pixelOffset) + " lies outside the file's pixel area";
        return 0;
    }
    const int64_t pixelBytes = BmpRowStride(info.width, info.bitCount) * info.height;
    if (pixelBytes > static_cast<int64_t>(size - file.pixelOffset)) {
        error = "its pixels are shorter than the header says (" + std::to_string(size - file.pixelOffset) +
                " of " + std::to_string(pixelBytes) + " bytes)";
        return 0;
    }

    // All checks are passed by now, so a refused file leaves the headers, table and pixels of an
    // earlier load untouched.
    fileHeader = file;
    infoHeader = info;
    // The zero filling leaves table entries beyond the bitmap's colours black.
    headerBlock.assign(kBmpHeaderBlockSize, 0);
    std::memcpy(headerBlock.data(), &infoHeader, sizeof infoHeader);
    uint8_t* table = headerBlock.data() + kBmpInfoHeaderSize;
    for (int32_t i = 0; i < colours; ++i) {
        std::memcpy(table + i * 4, data + tableAt + static_cast<size_t>(i) * entrySize, 3);
        table[i * 4 + 3] = core ? 0 : data[tableAt + static_cast<size_t>(i) * 4 + 3];
    }
    // Taken again at each load, since assign may move the block.
    headerAddress = headerBlock.data();
    pixelBlock.assign(data + file.pixelOffset, data + file.pixelOffset + pixelBytes);
    palette.CreateFromDib(*this);
    return 1;
}

int DibClass::Load(const std::string& fileName)
{
    const std::string path = platform::NativePath(fileName);
    const int64_t fileSize = platform::FileSize(path);
    std::vector<uint8_t> bytes;
    if (fileSize < 0) {
        return 0;
    }
    std::string error;
    // Tested before reading, so an oversized file is not brought into memory.
    if (fileSize > kBmpMaxFileSize) {
        error = "the file is larger than 64 MiB";
    } else if (!platform::ReadWholeFile(path, bytes)) {
        return 0;
    } else if (LoadFromBytes(bytes.data(), bytes.size(), error)) {
        return 1;
    }
    platform::ShowMessageBox(error == kNotBmp ? error : fileName + ": " + error);
    return 0;
}

int DibClass::IsScreenshotTemplate() const
{
    return headerAddress && fileHeader.pixelOffset == static_cast<uint32_t>(kScreenshotPixelOffset) &&
                   fileHeader.size == static_cast<uint32_t>(kScreenshotFileSize) &&
                   infoHeader.width == kScreenshotWidth && infoHeader.height == kScreenshotHeight &&
                   infoHeader.bitCount == 8
               ? 1
               : 0;
}

int DibClass::Save(const std::string& fileName, const uint8_t* pixels)
{
    // The loaded size and offset fields are written unchanged, so they must already fit the 14 +
    // 1,064 + 307,200 bytes put together below.
    if (!pixels || !IsScreenshotTemplate()) {
        return 0;
    }
    std::vector<uint8_t> bytes(kScreenshotFileSize);
    std::memcpy(bytes.data(), &fileHeader, kBmpFileHeaderSize);
    std::memcpy(bytes.data() + kBmpFileHeaderSize, headerAddress, kBmpHeaderBlockSize);
    // The rows go out as given, so the caller supplies 307,200 bytes with the bottom row first.
    std::memcpy(bytes.data() + kScreenshotPixelOffset, pixels, kScreenshotPixelBytes);
    return platform::ReplaceFile(platform::NativePath(fileName), bytes.data(), bytes.size()) ? 1 : 0;
}
