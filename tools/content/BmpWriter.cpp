// BMP writer.
#include "tools/content/BmpWriter.h"

#include "media/Dib.h"

#include <cstring>

// Lays out a whole BMP file in one buffer: the two headers, the colour table, then the pixel rows,
// each copied to its offset from the start.
std::vector<uint8_t> WriteBmp8(int32_t width, int32_t height, const uint8_t* pixels, const uint8_t* rgb)
{
    const int64_t stride = BmpRowStride(width, 8);
    const uint32_t offset = kBmpFileHeaderSize + kBmpInfoHeaderSize + kBmpColourTableSize;
    // The zero fill also supplies the row padding and the fourth byte of each colour entry, which
    // nothing below writes.
    std::vector<uint8_t> out(offset + static_cast<size_t>(stride * height), 0);

    BitmapFileHeader file{};
    file.type = kBmpType;
    file.size = static_cast<uint32_t>(out.size());
    file.pixelOffset = offset;
    BitmapInfoHeader info{};
    info.size = kBmpInfoHeaderSize;
    info.width = width;
    info.height = height;
    info.planes = 1;
    info.bitCount = 8;
    info.imageSize = static_cast<uint32_t>(stride * height);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + kBmpFileHeaderSize, &info, sizeof info);
    uint8_t* table = out.data() + kBmpFileHeaderSize + kBmpInfoHeaderSize;
    for (int i = 0; i < 256; ++i) {
        // The table stores blue, green, red, so the source's red at offset 0 lands at offset 2.
        table[i * 4 + 0] = rgb[i * 3 + 2];
        table[i * 4 + 1] = rgb[i * 3 + 1];
        table[i * 4 + 2] = rgb[i * 3 + 0];
    }
    for (int32_t y = 0; y < height; ++y) {
        // With height 3, source row 0 goes to stored row 2.
        std::memcpy(out.data() + offset + static_cast<size_t>(stride) * (height - 1 - y),
                    pixels + static_cast<size_t>(y) * width, static_cast<size_t>(width));
    }
    return out;
}
