// The font manager's drawing, pixel for pixel, against the plain form it is drawn by: each
// glyph byte tested bit by bit, every pixel clipped alone, the effects a byte at a time and
// each syllable converted to Johab and composed from the variant tables, as written below.
// Random glyphs over a random background, every draw type in both scripts, non-syllable
// codes and a lone lead byte, at places inside the buffer and across each of its edges.
#include "TextHelpers.h"
#include "core/Globals.h"
#include "media/FontManager.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace test;

// --- The plain form ---

// A byte buffer: row y at base + y x pitch, pixels inside [0, width) x [0, height) only.
struct PlainTarget {
    uint8_t* base;
    int32_t pitch;
    int32_t width;
    int32_t height;
};

void PlainBlit(const PlainTarget& t, int32_t x, int32_t y, const uint8_t* cell, int32_t bytesPerRow,
               int32_t width, int32_t colour, int32_t flat)
{
    const int32_t rowPixels = bytesPerRow * 8;
    for (int32_t r = 0; r < 16; ++r) {
        const int64_t yy = int64_t{y} + r;
        if (yy < 0 || yy >= t.height) {
            continue;
        }
        const uint8_t c = static_cast<uint8_t>(flat ? colour : colour + r / 2);
        const int64_t x0 = int64_t{x} + int64_t{r} * (rowPixels - width);
        for (int32_t i = 0; i < rowPixels; ++i) {
            const int64_t xx = x0 + i;
            if (xx >= 0 && xx < t.width && (cell[r * bytesPerRow + i / 8] & (0x80 >> (i % 8)))) {
                t.base[yy * t.pitch + xx] = c;
            }
        }
    }
}

// Outline (all sides) or emboss: the glyph's neighbours within each byte and row, no
// diagonals, without the glyph itself.
void PlainBorder(uint8_t* cell, int32_t n, int32_t row, bool allSides)
{
    std::vector<uint8_t> glyph(cell, cell + n);
    for (int32_t i = 0; i < n; ++i) {
        uint8_t around = static_cast<uint8_t>(glyph[i] >> 1);
        if (allSides) {
            around |= static_cast<uint8_t>(glyph[i] << 1);
        }
        if (i >= row) {
            around |= glyph[i - row];
        }
        if (allSides && i + row < n) {
            around |= glyph[i + row];
        }
        cell[i] = static_cast<uint8_t>(around & ~glyph[i]);
    }
}

void PlainEffect(int32_t type, uint8_t* cell, int32_t n)
{
    const int32_t row = n == kLatinCellBytes ? 1 : 2;
    switch (type) {
    case kTextOutline:
    case kTextOutlineGradient:
        PlainBorder(cell, n, row, true);
        break;
    case kTextEmboss:
    case kTextEmbossGradient:
        PlainBorder(cell, n, row, false);
        break;
    case kTextInverse:
    case kTextInverseGradient:
        for (int32_t i = 0; i < n; ++i) {
            cell[i] = static_cast<uint8_t>(~cell[i]);
        }
        break;
    default:
        break;
    }
}

int32_t PlainFlat(int32_t type)
{
    return type >= kTextGradient && type <= kTextEmbossGradient ? 0 : 1;
}

// The Johab code's glyphs ORed in, a missing jamo (glyph 0) left out.
void PlainCompose(uint16_t code, uint8_t* cell)
{
    const int32_t c = JohabInitial(code);
    const int32_t v = JohabMedial(code);
    const int32_t t = JohabFinal(code);
    const JamoSets sets = ChooseJamoSets(c, v, t);
    for (int32_t i = 0; i < kHangulCellBytes; ++i) {
        cell[i] = static_cast<uint8_t>((c ? theInitialGlyphs[sets.initial][c][i] : 0) |
                                       (v ? theMedialGlyphs[sets.medial][v][i] : 0) |
                                       (t ? theFinalGlyphs[sets.final][t][i] : 0));
    }
}

struct PlainWalk {
    int32_t hangulColour;
    int32_t latinColour;
    int32_t type;
    bool johab;
    int32_t hangulStep;
    int32_t latinStep;
};

void PlainText(const PlainTarget& t, const PlainWalk& w, int32_t x, int32_t y, const uint8_t* text)
{
    int64_t cx = x;
    for (int32_t i = 0; text[i] != 0; ++i) {
        const int32_t drawX = static_cast<int32_t>(std::clamp<int64_t>(cx, INT32_MIN, INT32_MAX));
        if (text[i] >= 0x80) {
            uint8_t cell[kHangulCellBytes] = {};
            if (text[i + 1] != 0) {
                uint8_t lead = text[i];
                uint8_t trail = text[i + 1];
                if (!w.johab) {
                    FontManagerClass::KsToJohab(lead, trail);
                }
                PlainCompose(static_cast<uint16_t>((lead << 8) | trail), cell);
                ++i;
            }
            PlainEffect(w.type, cell, kHangulCellBytes);
            PlainBlit(t, drawX, y, cell, 2, 16, w.hangulColour, PlainFlat(w.type));
            cx += w.hangulStep;
        } else {
            uint8_t cell[kLatinCellBytes];
            std::memcpy(cell, theLatinGlyphs[text[i]], kLatinCellBytes);
            PlainEffect(w.type, cell, kLatinCellBytes);
            PlainBlit(t, drawX, y, cell, 1, 8, w.latinColour, PlainFlat(w.type));
            cx += w.latinStep;
        }
    }
}

// --- Random fonts, texts and places ---

class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
    // A glyph byte: blank, full or any bits, as fonts have them.
    uint8_t GlyphByte()
    {
        const uint32_t k = Below(8);
        return k < 3 ? 0 : k == 3 ? 0xFF : static_cast<uint8_t>(engine_());
    }

private:
    std::mt19937 engine_;
};

void RandomFont(Random& random)
{
    const std::pair<uint8_t*, size_t> tables[] = {{&theInitialGlyphs[0][0][0], sizeof theInitialGlyphs},
                                                  {&theMedialGlyphs[0][0][0], sizeof theMedialGlyphs},
                                                  {&theFinalGlyphs[0][0][0], sizeof theFinalGlyphs},
                                                  {&theLatinGlyphs[0][0], sizeof theLatinGlyphs}};
    for (const auto& [table, size] : tables) {
        for (size_t i = 0; i < size; ++i) {
            table[i] = random.GlyphByte();
        }
    }
}

// Up to 12 characters: Latin, KS syllables, KS codes that are no syllable, and now and then
// a lone lead byte at the end. With `johab` the two-byte characters are any Johab codes.
std::string RandomText(Random& random, bool johab)
{
    std::string s;
    const uint32_t n = 1 + random.Below(12);
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t kind = random.Below(10);
        if (kind < 4) {
            s += static_cast<char>(1 + random.Below(127));
        } else if (johab) {
            s += static_cast<char>(0x80 + random.Below(128));
            s += static_cast<char>(1 + random.Below(255));
        } else if (kind < 8) {
            s += static_cast<char>(0xB0 + random.Below(25));
            s += static_cast<char>(0xA1 + random.Below(94));
        } else if (kind == 8) {
            // Symbols, hanja, trail bytes out of the syllables' range.
            s += static_cast<char>(0x80 + random.Below(128));
            s += static_cast<char>(1 + random.Below(255));
        } else {
            // On either side of the corners of the syllables' range.
            const uint8_t leads[] = {0xAF, 0xB0, 0xC8, 0xC9};
            const uint8_t trails[] = {0xA0, 0xA1, 0xFE, 0xFF};
            s += static_cast<char>(leads[random.Below(4)]);
            s += static_cast<char>(trails[random.Below(4)]);
        }
    }
    if (random.Below(6) == 0) {
        s += static_cast<char>(0x80 + random.Below(128));
    }
    return s;
}

// A place in or around the 640 x 480 frame: on each edge, just off it, far off, or inside.
int32_t RandomPlace(Random& random, int32_t size)
{
    const int32_t near[] = {-16, -15, -9, -8, -7, -1, 0, 1, 7, 8, 9};
    switch (random.Below(6)) {
    case 0:
        return near[random.Below(11)];
    case 1:
        return size + near[random.Below(11)] - 8;
    case 2:
        return random.Below(2) ? INT32_MIN + static_cast<int32_t>(random.Below(40))
                               : INT32_MAX - static_cast<int32_t>(random.Below(40));
    default:
        return static_cast<int32_t>(random.Below(static_cast<uint32_t>(size) + 32)) - 16;
    }
}

const int32_t kTypes[] = {kTextPlain,           kTextOutline,        kTextInverse,
                          kTextEmboss,          kTextGradient,       kTextOutlineGradient,
                          kTextInverseGradient, kTextEmbossGradient, 7};

// The back buffer's pixels and the plain form's in rows [top, top + rows) of the frame (a
// cell's 16 rows; every row and the guards around them with the defaults), compared; names
// the first pixel apart.
::testing::AssertionResult SamePixels(BackBuffer& buffer, const std::vector<uint8_t>& plain,
                                      const std::string& what, int64_t top = 0, int64_t rows = 480)
{
    const int32_t first = static_cast<int32_t>(std::clamp<int64_t>(top, 0, 480));
    const int32_t end = static_cast<int32_t>(std::clamp<int64_t>(top + rows, 0, 480));
    for (int32_t y = first; y < end; ++y) {
        if (std::memcmp(&buffer.Pixels()[y * buffer.Pitch()], &plain[y * 640], 640) == 0) {
            continue;
        }
        for (int32_t x = 0; x < 640; ++x) {
            if (buffer.At(x, y) != plain[y * 640 + x]) {
                return ::testing::AssertionFailure()
                       << what << ": first difference at x " << x << ", y " << y << ": drawn "
                       << int(buffer.At(x, y)) << ", plain form " << int(plain[y * 640 + x]);
            }
        }
    }
    if (rows == 480 && !buffer.GuardsIntact()) {
        return ::testing::AssertionFailure() << what << ": a guard byte was written";
    }
    return ::testing::AssertionSuccess();
}

TEST(FontDraw, EveryDrawTypeMatchesThePlainFormInsideAndAcrossTheEdges)
{
    GlyphTablesScope scope;
    Random random(20261228);
    for (int32_t round = 0; round < 6; ++round) {
        RandomFont(random);
        BackBuffer buffer(0, round % 2 ? 704 : 640);
        std::vector<uint8_t> plain(640 * 480);
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                plain[y * 640 + x] = static_cast<uint8_t>(random.Below(256));
                buffer.Set(x, y, plain[y * 640 + x]);
            }
        }
        const PlainTarget target{plain.data(), 640, 640, 480};
        FontManagerClass fonts(nullptr, nullptr, nullptr);
        for (int32_t draw = 0; draw < 400; ++draw) {
            const int32_t type = kTypes[random.Below(9)];
            const int32_t x = RandomPlace(random, 640);
            const int32_t y = RandomPlace(random, 480);
            const int32_t colour = static_cast<int32_t>(random.Below(256));
            const int32_t other = static_cast<int32_t>(random.Below(256));
            const uint32_t call = random.Below(4);
            const std::string text = RandomText(random, call == 3);
            const auto* bytes = reinterpret_cast<const uint8_t*>(text.c_str());
            switch (call) {
            case 0:
                fonts.DrawChars(x, y, text.c_str(), colour, type);
                PlainText(target, {colour, colour, type, false, 16, 8}, x, y, bytes);
                break;
            case 1:
                fonts.DrawCharsTwoColour(x, y, text.c_str(), colour, other, type);
                PlainText(target, {colour, other, type, false, 16, 8}, x, y, bytes);
                break;
            case 2: {
                const int32_t width = static_cast<int32_t>(random.Below(400));
                const int32_t step = fonts.CharAdvanceForWidth(text.c_str(), width);
                fonts.DrawCharsSpaced(x, y, text.c_str(), colour, type, width);
                PlainText(target, {colour, colour, type, false, step, step}, x, y, bytes);
                break;
            }
            default:
                fonts.DrawJohabChars(x, y, text.c_str(), colour, type);
                PlainText(target, {colour, colour, type, true, 16, 8}, x, y, bytes);
                break;
            }
            ASSERT_TRUE(SamePixels(buffer, plain,
                                   "round " + std::to_string(round) + " draw " + std::to_string(draw) +
                                       " call " + std::to_string(call) + " type " + std::to_string(type) +
                                       " at " + std::to_string(x) + ", " + std::to_string(y)));
        }
    }
}

// A random font and a blank frame, drawn into by the font manager and by the plain form.
class FontDrawFrame : public ::testing::Test {
protected:
    FontDrawFrame() { RandomFont(random); }

    GlyphTablesScope scope;
    Random random{2350};
    BackBuffer buffer{0};
    std::vector<uint8_t> plain = std::vector<uint8_t>(640 * 480, 0);
    const PlainTarget target{plain.data(), 640, 640, 480};
    FontManagerClass fonts{nullptr, nullptr, nullptr};
};

TEST_F(FontDrawFrame, EveryKsSyllableIsComposedAsFromItsJohabCode)
{
    for (int32_t lead = 0xB0; lead <= 0xC8; ++lead) {
        // One lead byte's 94 syllables in six lines of 16.
        for (int32_t trail = 0xA1; trail <= 0xFE; ++trail) {
            const char text[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
            const int32_t k = trail - 0xA1;
            const int32_t x = k % 16 * 20;
            const int32_t y = (lead - 0xB0) % 4 * 110 + k / 16 * 18;
            fonts.DrawChars(x, y, text, 9, kTextPlain);
            PlainText(target, {9, 9, kTextPlain, false, 16, 8}, x, y, reinterpret_cast<const uint8_t*>(text));
        }
        ASSERT_TRUE(SamePixels(buffer, plain, "lead " + std::to_string(lead)));
    }
}

TEST_F(FontDrawFrame, CellsWithSkewedRowsMatchThePlainForm)
{
    for (int32_t draw = 0; draw < 300; ++draw) {
        uint8_t cell[kHangulCellBytes];
        for (uint8_t& b : cell) {
            b = random.GlyphByte();
        }
        const int32_t x = RandomPlace(random, 640);
        const int32_t y = RandomPlace(random, 480);
        // Rows start (row pixels - width) further right each; width 16 or 8 keeps them under
        // each other in their own cell size.
        const int32_t width = static_cast<int32_t>(random.Below(24)) - 4;
        const int32_t colour = static_cast<int32_t>(random.Below(256));
        const int32_t flat = static_cast<int32_t>(random.Below(2));
        if (random.Below(2)) {
            fonts.BlitCell16(x, y, cell, width, colour, flat);
            PlainBlit(target, x, y, cell, 2, width, colour, flat);
        } else {
            fonts.BlitCell8(x, y, cell, width, colour, flat);
            PlainBlit(target, x, y, cell, 1, width, colour, flat);
        }
        ASSERT_TRUE(SamePixels(buffer, plain,
                               "draw " + std::to_string(draw) + " width " + std::to_string(width) + " at " +
                                   std::to_string(x) + ", " + std::to_string(y),
                               y, 16));
    }
    ASSERT_TRUE(SamePixels(buffer, plain, "the whole frame"));
}

TEST(FontDraw, TextIntoACallersBufferMatchesThePlainForm)
{
    GlyphTablesScope scope;
    Random random(5601);
    RandomFont(random);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // A 40-byte pitch with 40 rows and guards: the columns stay inside the pitch, the rows
    // at or below 0 (the text is kept above row 24, so no cell passes the last row).
    constexpr int32_t kPitch = 40;
    constexpr int32_t kRows = 40;
    std::vector<uint8_t> memory(16 + kPitch * kRows + 16, 0xA5);
    uint8_t* drawn = memory.data() + 16;
    std::vector<uint8_t> plain(kPitch * kRows);
    for (int32_t i = 0; i < kPitch * kRows; ++i) {
        plain[i] = drawn[i] = static_cast<uint8_t>(random.Below(256));
    }
    const PlainTarget target{plain.data(), kPitch, kPitch, INT32_MAX};
    for (int32_t draw = 0; draw < 300; ++draw) {
        const int32_t type = kTypes[random.Below(9)];
        const int32_t x = static_cast<int32_t>(random.Below(80)) - 40;
        const int32_t y = static_cast<int32_t>(random.Below(44)) - 20;
        const int32_t colour = static_cast<int32_t>(random.Below(256));
        const std::string text = RandomText(random, false);
        fonts.DrawCharsToBuffer(x, y, text.c_str(), colour, type, drawn, kPitch);
        PlainText(target, {colour, colour, type, false, 16, 8}, x, y,
                  reinterpret_cast<const uint8_t*>(text.c_str()));
        ASSERT_EQ(std::vector<uint8_t>(drawn, drawn + kPitch * kRows), plain)
            << "draw " << draw << " type " << type << " at " << x << ", " << y;
    }
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(memory[i], 0xA5);
        EXPECT_EQ(memory[16 + kPitch * kRows + i], 0xA5);
    }
}

} // namespace
