// Palette entries, the shared colours and the logical palette of BMP images.
#include "media/Palette.h"

#include "media/Dib.h"
#include "platform/Files.h"

#include <cstring>

// Converts palette data into the two layouts the program uses, and sorts colour indices into
// fixed, interface and cycled ones. PaletteClass sizes and heads its buffer in Make, then fills
// the entries from a bitmap's colour table or from plain red, green, blue bytes; LoadFile checks a
// file and passes its bytes to the latter. The names below must keep the order of NamedPalette,
// whose values index them.
const char* const kNamedPaletteNames[kNamedPaletteCount] = {
    "Single.pal", "MainScreen.pal", "AlienEarth.pal", "Name.pal",
    "Walker.pal", "Loader.pal",     "GameResult.pal", "GameResult2.pal",
    "Credit.pal", "abriefing.pal",  "ebriefing.pal",  "EarthLoader.pal",
};

FadeStateClass theFadeState;

bool PalEntryToBlock(const uint8_t* data, size_t size, uint8_t* block)
{
    if (!data || size < static_cast<size_t>(kPalEntrySize)) {
        return false;
    }
    // Spreads 3-byte colours into 4-byte ones: colour 2 is read from bytes 6 to 8 and written to
    // bytes 8 to 10, with byte 11 set to 0.
    for (int32_t i = 0; i < kPalColourCount; ++i) {
        std::memcpy(block + i * 4, data + i * kPalColourSize, kPalColourSize);
        block[i * 4 + 3] = 0;
    }
    return true;
}

bool IsFixedColour(int32_t index)
{
    return index == 0 || index == 3 || (index >= 13 && index <= 175) || index == 254 || index == 255;
}

bool IsInterfaceColour(int32_t index)
{
    return (index >= 97 && index <= 100) || index == 111 || index == 117 || index == 119 || index == 121;
}

bool IsCycledColour(int32_t index)
{
    // The end of a range is exclusive, so {233, 7} covers 233 to 239, and the other two cover 1 to
    // 5 and 6 to 10.
    for (const CycleRange& r : kCursorCycleRanges) {
        if (index >= r.start && index < r.start + r.count) {
            return true;
        }
    }
    return false;
}

void PaletteClass::Make(int32_t count)
{
    // Version 0x300 and the entry count, as the window system's logical palette begins.
    logicalPalette.assign(4 + static_cast<size_t>(count) * 4, 0);
    logicalPalette[0] = 0x00;
    logicalPalette[1] = 0x03;
    // The count is stored low byte first: 256 becomes 0x00, 0x01, in a buffer of 4 + 1024 bytes.
    logicalPalette[2] = static_cast<uint8_t>(count & 0xFF);
    logicalPalette[3] = static_cast<uint8_t>(count >> 8);
    created = 1;
}

int PaletteClass::CreateFromDib(const DibClass& dib)
{
    const uint8_t* header = dib.GetHeaderBlock();
    if (!header) {
        return 0;
    }
    int32_t count = dib.GetColourCountField();
    // Bounds both the buffer and the reads from the colour table. A count of 0 still makes a
    // palette, one without entries.
    count = count < 0 ? 0 : (count > 256 ? 256 : count);
    colourCount = count;
    Make(count);
    const uint8_t* table = header + kBmpInfoHeaderSize;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* e = logicalPalette.data() + 4 + i * 4;
        // The bitmap stores blue first, so red and blue change places here.
        e[0] = table[i * 4 + 2];
        e[1] = table[i * 4 + 1];
        e[2] = table[i * 4 + 0];
        e[3] = table[i * 4 + 3];
    }
    return 1;
}

int PaletteClass::LoadFile(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    const std::string path = platform::NativePath(fileName);
    // The size limit of 1 MiB is tested before reading, so a larger file is not loaded into
    // memory.
    if (platform::FileSize(path) > (1 << 20) || !platform::ReadWholeFile(path, bytes) ||
        bytes.size() < static_cast<size_t>(kPalEntrySize)) {
        return 0;
    }
    return CreateFromRgb(bytes.data());
}

int PaletteClass::CreateFromRgb(const uint8_t* rgb)
{
    colourCount = kPalColourCount;
    Make(kPalColourCount);
    for (int32_t i = 0; i < kPalColourCount; ++i) {
        std::memcpy(logicalPalette.data() + 4 + i * 4, rgb + i * kPalColourSize, kPalColourSize);
    }
    return 1;
}

int32_t PaletteClass::EntryCount() const
{
    // Before Make has run the buffer is empty, so the count is 0 and Entry returns null for every
    // index.
    return logicalPalette.size() < 4 ? 0 : logicalPalette[2] | (logicalPalette[3] << 8);
}

const uint8_t* PaletteClass::Entry(int32_t i) const
{
    // The pointer leads into the vector, so it must not be kept across another Create or Load
    // call, which refills the buffer.
    return i < 0 || i >= EntryCount() ? nullptr : logicalPalette.data() + 4 + i * 4;
}
