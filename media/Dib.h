// BMP images: `DibClass` reads an uncompressed 1-, 4- or 8-bit Windows bitmap whole and
// writes screenshots with the headers and colour table of the bitmap it loaded.
//
// BMP file, little-endian:
//   0x00  BitmapFileHeader (14 bytes)
//   0x0E  BitmapInfoHeader (40 bytes), or the old BitmapCoreHeader (12 bytes)
//   ...   colour table right after the header: colour count entries of {blue, green, red,
//         reserved} (4 bytes; 3 bytes {blue, green, red} after a core header)
//   pixelOffset: height rows, bottom row first, each padded to a multiple of 4 bytes
// A screenshot is 308,278 bytes: 14 + 40 + 1,024 (256 colours) + 640 x 480 pixels.
#pragma once

#include "core/ObjectBase.h"
#include "media/Palette.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct BitmapFileHeader {
    uint16_t type;        // 0x00  "BM" = 0x4D42
    uint32_t size;        // 0x02  file size
    uint16_t reserved1;   // 0x06
    uint16_t reserved2;   // 0x08
    uint32_t pixelOffset; // 0x0A  offset of the pixels from the start of the file
};
struct BitmapInfoHeader {
    uint32_t size;             // 0x00  40
    int32_t width;             // 0x04
    int32_t height;            // 0x08  positive: bottom row first
    uint16_t planes;           // 0x0C  1
    uint16_t bitCount;         // 0x0E  bits per pixel
    uint32_t compression;      // 0x10  0 = uncompressed
    uint32_t imageSize;        // 0x14
    int32_t xPixelsPerMetre;   // 0x18
    int32_t yPixelsPerMetre;   // 0x1C
    uint32_t coloursUsed;      // 0x20  0 = 1 << bitCount
    uint32_t coloursImportant; // 0x24
};
struct BitmapCoreHeader {
    uint32_t size;     // 0x00  12
    uint16_t width;    // 0x04
    uint16_t height;   // 0x06
    uint16_t planes;   // 0x08
    uint16_t bitCount; // 0x0A
};
#pragma pack(pop)

constexpr uint16_t kBmpType = 0x4D42;
constexpr int32_t kBmpFileHeaderSize = 14;
constexpr int32_t kBmpInfoHeaderSize = 40;
constexpr int32_t kBmpCoreHeaderSize = 12;
constexpr int32_t kBmpColourTableSize = 1024;
// The info header and the colour table, as DibClass keeps them.
constexpr int32_t kBmpHeaderBlockSize = kBmpInfoHeaderSize + kBmpColourTableSize;
static_assert(sizeof(BitmapFileHeader) == kBmpFileHeaderSize, "file header is 14 bytes");
static_assert(sizeof(BitmapInfoHeader) == kBmpInfoHeaderSize, "info header is 40 bytes");
static_assert(sizeof(BitmapCoreHeader) == kBmpCoreHeaderSize, "core header is 12 bytes");

constexpr int32_t kScreenshotWidth = 640;
constexpr int32_t kScreenshotHeight = 480;
constexpr int32_t kScreenshotPixelBytes = kScreenshotWidth * kScreenshotHeight;
constexpr int32_t kScreenshotPixelOffset = kBmpFileHeaderSize + kBmpHeaderBlockSize;
constexpr int32_t kScreenshotFileSize = kScreenshotPixelOffset + kScreenshotPixelBytes;

// The largest side and file the reader takes.
constexpr int32_t kBmpMaxSide = 16384;
constexpr int64_t kBmpMaxFileSize = 64ll << 20;

// Bytes of one stored row.
int64_t BmpRowStride(int64_t width, int32_t bitCount);

class DibClass : public ObjectBaseClass {
public:
    DibClass();
    ~DibClass() override = default;
    DibClass(const DibClass&) = delete;
    DibClass& operator=(const DibClass&) = delete;

    // Reads a BMP file. 0 when it cannot be opened (silently) or is refused: "This is not
    // BMP file" for anything without the BM header, otherwise the file name and the reason
    // in a message box.
    virtual int Load(const std::string& fileName);
    // The reader behind Load, without messages: 1, or 0 with the reason in `error` (the
    // exact text "This is not BMP file" for a missing BM header). Refuses anything but a
    // whole uncompressed bitmap of 1, 4 or 8 bits with at most 256 colours.
    int LoadFromBytes(const uint8_t* data, size_t size, std::string& error);
    // Writes the loaded file header, info header and colour table followed by the 307,200
    // pixel bytes, replacing the file as a whole. 0 when nothing is loaded, when the loaded
    // headers do not describe such a 640 x 480 8-bit file, or when the file cannot be written.
    int Save(const std::string& fileName, const uint8_t* pixels);

    // 1 when the loaded headers describe a 640 x 480 8-bit file of 308,278 bytes with its
    // pixels at 1,078: what Save needs, as it writes them unchanged.
    int IsScreenshotTemplate() const;
    // 1 unless the header's size field is 12.
    int IsInfoHeader(const uint8_t* header) const;
    // 1 << bit count of a 40- or 12-byte header; a non-zero used-colour count of a 40-byte
    // header replaces it. Stored in colourCount and returned.
    int32_t GetColourCount(const uint8_t* header);
    int32_t GetColourCountField() const { return colourCount; }
    // The info header and colour table (1,064 bytes), or null before a load.
    const uint8_t* GetHeaderBlock() const { return headerBlock.empty() ? nullptr : headerBlock.data(); }

    PaletteClass palette;
    int32_t colourCount = 0;
    std::vector<uint8_t> headerBlock;
    std::vector<uint8_t> pixelBlock;
    BitmapFileHeader fileHeader{};
    BitmapInfoHeader infoHeader{};
    // Start of the header block once loaded; Save writes from it.
    uint8_t* headerAddress = nullptr;
};
