// Helpers of the text tests: glyph tables put back after a test, a font whose glyphs name
// themselves, and cells drawn out of the back buffer as text pictures.
#pragma once

#include "media/FontManager.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test {

// Saves the font manager's glyph tables and the shadow colour and puts them back.
class GlyphTablesScope {
public:
    GlyphTablesScope() = default;
    ~GlyphTablesScope() { tables_.Restore(); }
    GlyphTablesScope(const GlyphTablesScope&) = delete;
    GlyphTablesScope& operator=(const GlyphTablesScope&) = delete;

    static void Clear()
    {
        std::memset(theInitialGlyphs, 0, sizeof theInitialGlyphs);
        std::memset(theMedialGlyphs, 0, sizeof theMedialGlyphs);
        std::memset(theFinalGlyphs, 0, sizeof theFinalGlyphs);
        std::memset(theLatinGlyphs, 0, sizeof theLatinGlyphs);
    }

private:
    GlyphTablesCopy tables_;
    ScopedGlobal<uint8_t> shadow_{theTextShadowColour};
    ScopedGlobal<int32_t> counter_{theRevealCounter};
};

// A font whose every glyph names itself: initial glyph (s, g) holds row 0 = (s + 1, g),
// medial glyph (s, v) row 1 = (s + 1, v), final glyph (s, t) row 2 = (s + 1, t) (first
// byte, second byte), glyph 0 included; the rows never overlap, so a drawn cell tells which
// three glyphs it was composed from. Latin glyph c has row 0 = c and row 15 = 0x81.
class MarkerFont : public GlyphTablesScope {
public:
    MarkerFont()
    {
        Clear();
        for (int s = 0; s < kInitialSetCount; ++s) {
            for (int g = 0; g < kInitialGlyphCount; ++g) {
                Mark(theInitialGlyphs[s][g], 0, s, g);
            }
        }
        for (int s = 0; s < kMedialSetCount; ++s) {
            for (int g = 0; g < kMedialGlyphCount; ++g) {
                Mark(theMedialGlyphs[s][g], 1, s, g);
            }
        }
        for (int s = 0; s < kFinalSetCount; ++s) {
            for (int g = 0; g < kFinalGlyphCount; ++g) {
                Mark(theFinalGlyphs[s][g], 2, s, g);
            }
        }
        for (int c = 0; c < kLatinGlyphCount; ++c) {
            theLatinGlyphs[c][0] = static_cast<uint8_t>(c);
            theLatinGlyphs[c][15] = 0x81;
        }
    }

private:
    static void Mark(uint8_t* cell, int row, int set, int glyph)
    {
        cell[row * 2] = static_cast<uint8_t>(set + 1);
        cell[row * 2 + 1] = static_cast<uint8_t>(glyph);
    }
};

// One jamo a marker cell names: its set and glyph, or set -1 for none.
struct Jamo {
    int set = -1;
    int glyph = 0;
    bool operator==(const Jamo&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Jamo& j)
{
    return j.set < 0 ? os << "none" : os << "(set " << j.set << ", glyph " << j.glyph << ")";
}

// The byte a row of eight drawn pixels spells (a pixel counts when it is not `background`).
inline uint8_t ByteAt(const BackBuffer& b, int32_t x, int32_t y, uint8_t background)
{
    uint8_t v = 0;
    for (int i = 0; i < 8; ++i) {
        if (b.At(x + i, y) != background) {
            v |= static_cast<uint8_t>(0x80 >> i);
        }
    }
    return v;
}

// The jamo that row `row` of a marker cell drawn at (x, y) names.
inline Jamo JamoAt(const BackBuffer& b, int32_t x, int32_t y, int row, uint8_t background)
{
    const uint8_t set = ByteAt(b, x, y + row, background);
    const uint8_t glyph = ByteAt(b, x + 8, y + row, background);
    if (set == 0) {
        return {};
    }
    return {set - 1, glyph};
}

// The Latin string that a marker font drew from (x, y) on: row 0 of cell k, n cells of 8.
inline std::string MarkedLatin(const BackBuffer& b, int32_t x, int32_t y, int n, uint8_t background)
{
    std::string out;
    for (int k = 0; k < n; ++k) {
        out += static_cast<char>(ByteAt(b, x + 8 * k, y, background));
    }
    return out;
}

// A window of the buffer as rows of '#' (not background) and '.'.
inline std::string Picture(const BackBuffer& b, int32_t x, int32_t y, int32_t width, int32_t height,
                           uint8_t background)
{
    std::string out;
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            out += b.At(x + c, y + r) != background ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

// A cell from a picture of '#' and '.' rows (16 x 16 when wide, 8 x 16 otherwise).
inline std::vector<uint8_t> CellFrom(const std::vector<std::string>& rows, int32_t bytesPerRow)
{
    std::vector<uint8_t> cell(16 * bytesPerRow, 0);
    for (size_t r = 0; r < rows.size() && r < 16; ++r) {
        for (size_t c = 0; c < rows[r].size() && c < static_cast<size_t>(bytesPerRow * 8); ++c) {
            if (rows[r][c] == '#') {
                cell[r * bytesPerRow + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
            }
        }
    }
    return cell;
}

// The picture of a cell, the inverse of CellFrom.
inline std::string CellPicture(const uint8_t* cell, int32_t bytesPerRow)
{
    std::string out;
    for (int32_t r = 0; r < 16; ++r) {
        for (int32_t c = 0; c < bytesPerRow * 8; ++c) {
            out += cell[r * bytesPerRow + c / 8] & (0x80 >> (c % 8)) ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

} // namespace test
