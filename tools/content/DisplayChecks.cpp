// Palette entries and BMP images, read with the game's own readers.
#include "tools/content/DisplayChecks.h"

#include "media/Dib.h"
#include "media/Palette.h"

#include <cstdio>

// Both checkers run an entry through the game's own loader and, if it is accepted, append one
// summary line to `out` and return true; on failure they return false with `out` untouched.
bool CheckPalette(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                  std::string& error)
{
    (void)name;
    uint8_t block[kPaletteBlockSize];
    if (!PalEntryToBlock(data, size, block)) {
        error = "a palette needs 768 bytes, the entry has " + std::to_string(size);
        return false;
    }
    int distinct = 0;
    for (int i = 0; i < 256; ++i) {
        bool seen = false;
        // An entry counts only at its first appearance, so the colours A, B, A add 1, 1 and 0,
        // giving 2. Entries are four bytes apart in the block, but only the first three are
        // compared.
        for (int j = 0; j < i && !seen; ++j) {
            seen = block[i * 4] == block[j * 4] && block[i * 4 + 1] == block[j * 4 + 1] &&
                   block[i * 4 + 2] == block[j * 4 + 2];
        }
        distinct += seen ? 0 : 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "    palette: 256 colours, %d distinct%s\n", distinct,
                  size > static_cast<size_t>(kPalEntrySize) ? " (bytes after 768 are not read)" : "");
    out += line;
    return true;
}

bool CheckBmp(const std::string& name, const uint8_t* data, size_t size, std::string& out, std::string& error)
{
    DibClass dib;
    // The loader is handed `error` directly, so no message is added here when it refuses the
    // image.
    if (!dib.LoadFromBytes(data, size, error)) {
        return false;
    }
    char line[200];
    std::snprintf(line, sizeof line, "%s: BMP %d x %d, %d bits, %d colours%s\n", name.c_str(),
                  dib.infoHeader.width, dib.infoHeader.height, dib.infoHeader.bitCount,
                  dib.GetColourCountField(),
                  dib.IsScreenshotTemplate() ? ", usable as the screenshot template" : "");
    out += line;
    return true;
}
