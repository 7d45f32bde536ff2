// The font manager: KS C 5601 to Johab, the variant sets a syllable is composed from, the
// effects and the gradient on hand-checked cells, the drop shadow, measuring and fitting,
// boxed text, the reveal, loading from the pack, and text at the edges of its buffer.
#include "TextHelpers.h"
#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "data/Surface.h"
#include "media/Display.h"
#include "media/FontManager.h"
#include "platform/Text.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/TestEnv.h"
#include "tools/content/FontWriter.h"
#include "tools/content/PackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace test;

// Test texts are written as UTF-8 literals, while the font manager walks KS C 5601 bytes. A
// syllable is two bytes afterwards, so the expected lengths below count 가 as 2 and not as the 3
// bytes it has in UTF-8.
std::string Ks(const char* utf8)
{
    return platform::Utf8ToKsc(utf8);
}

// --- KS C 5601 and Johab ---

TEST(FontJohab, EverySyllableConvertsAsIconvsJohab)
{
    int syllables = 0;
    int mismatches = 0;
    std::string first;
    // The syllable block is 25 lead bytes (0xB0 to 0xC8) by 94 trail bytes (0xA1 to 0xFE), which
    // makes the 2350 codes counted at the end.
    for (int lead = 0xB0; lead <= 0xC8; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            // KsToJohab writes its result over its two arguments, so each round converts fresh
            // copies, and ks keeps the original code for the comparison with the way back.
            uint8_t l = static_cast<uint8_t>(lead);
            uint8_t t = static_cast<uint8_t>(trail);
            const uint16_t ks = static_cast<uint16_t>((lead << 8) | trail);
            const int ok = FontManagerClass::KsToJohab(l, t);
            const uint16_t johab = static_cast<uint16_t>((l << 8) | t);
            const uint16_t expected = platform::KscCodeToJohab(ks);
            // A code passes only if the conversion reports success, agrees with the platform's
            // converter and returns to the same KS code. The round trip alone would accept a table
            // that is wrong in both directions.
            if (!ok || johab != expected || FontManagerClass::JohabToKs(johab) != ks) {
                // Only the first mismatch is spelled out; the others are just counted, so one
                // shifted table entry doesn't bury the log under thousands of lines.
                if (mismatches++ == 0) {
                    char line[96];
                    std::snprintf(line, sizeof line, "KS %04X: Johab %04X, iconv %04X, back %04X", ks, johab,
                                  expected, FontManagerClass::JohabToKs(johab));
                    first = line;
                }
            }
            ++syllables;
        }
    }
    // Guards the loop itself: with narrowed bounds there could be zero mismatches simply because
    // fewer codes were tried.
    EXPECT_EQ(syllables, 2350);
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

TEST(FontJohab, CodesOutsideTheSyllablesGiveZero)
{
    struct Case {
        const char* name;
        uint8_t lead;
        uint8_t trail;
    };
    // Several cases sit one step outside the block: trail 0xA0 is just below 0xA1, trail 0xFF just
    // above 0xFE, and lead 0xC9 just past 0xC8. The others lie in different parts of the code set
    // or are plain Latin bytes.
    const Case kCases[] = {
        {"symbol", 0xA1, 0xA1},        {"compatibility jamo", 0xA4, 0xA1}, {"hanja", 0xCA, 0xA1},
        {"trail too low", 0xB0, 0xA0}, {"trail 0xFF", 0xB0, 0xFF},         {"lead past 0xC8", 0xC9, 0xA1},
        {"latin pair", 0x41, 0x42},
    };
    for (const Case& c : kCases) {
        uint8_t l = c.lead;
        uint8_t t = c.trail;
        // On failure both bytes must be zeroed as well as 0 returned. A caller that ignores the
        // result then goes on with code 0 and not with half-converted bytes.
        EXPECT_EQ(FontManagerClass::KsToJohab(l, t), 0) << c.name;
        EXPECT_EQ(l, 0) << c.name;
        EXPECT_EQ(t, 0) << c.name;
    }
    // The one valid code here shows that the zeros below come from the codes and not from a lookup
    // that returns 0 for everything.
    EXPECT_EQ(FontManagerClass::JohabToKs(0x8861), 0xB0A1);
    EXPECT_EQ(FontManagerClass::JohabToKs(0x8841), 0) << "a lone consonant is no syllable of KS C 5601";
    EXPECT_EQ(FontManagerClass::JohabToKs(0), 0);
    EXPECT_EQ(FontManagerClass::JohabToKs(0xFFFF), 0);
}

TEST(FontJohab, JohabStringsConvertUntilTheirEnd)
{
    const std::string johab = platform::KscToJohab(Ks("한글 ABC"));
    EXPECT_EQ(FontManagerClass::JohabStringToKs(johab.c_str()), Ks("한글 ABC"));
    EXPECT_EQ(FontManagerClass::JohabStringToKs(""), "");
    EXPECT_EQ(FontManagerClass::JohabStringToKs(nullptr), "");
    // The literal is split because a hex escape takes every hex digit that follows it: "\xFFCD"
    // would be a single oversized escape. The same holds for the B after \x41 below.
    const std::string endByte = std::string("AB\xFF") + "CD";
    EXPECT_EQ(FontManagerClass::JohabStringToKs(endByte.c_str()), "AB") << "0xFF ends it";
    const std::string noSyllable = std::string("A\x88\x41") + "B";
    EXPECT_EQ(FontManagerClass::JohabStringToKs(noSyllable.c_str()), "A")
        << "a code without a syllable ends it";
    // A lone lead byte at the very end of the allocation: nothing is read past it.
    std::unique_ptr<char[]> cut(new char[3]{'A', '\x88', 0});
    EXPECT_EQ(FontManagerClass::JohabStringToKs(cut.get()), "A");
}

// --- Composition from the variant sets ---

struct ComposeCase {
    const char* name;
    std::string text; // KS C 5601, or Johab when `johab`
    bool johab;
    // Each expected part is a pair of variant set and glyph index within that set. An empty pair
    // {} means that no glyph of that kind may be drawn.
    Jamo initial;
    Jamo medial;
    Jamo final;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name when a
// test fails, where it would otherwise dump the bytes of the struct.
void PrintTo(const ComposeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameterised cases run under the prefix Syllables/FontCompose, so the plain TESTs further
// down can use the same suite name without clashing with this fixture.
class FontCompose : public ::testing::TestWithParam<ComposeCase> {};

// The sets come from the variant tables: c, v, t the initial, medial and final index.
const ComposeCase kComposeCases[] = {
    // 0xB0A1 (가): Johab 0x8861, no final: initial set 0, medial set 0 (after ㄱ).
    {"B0A1", "\xB0\xA1", false, {0, 1}, {0, 1}, {}},
    // 0xB0A2 (각): Johab 0x8862, final 1: initial set 5, medial set 2, final set 0.
    {"B0A2", "\xB0\xA2", false, {5, 1}, {2, 1}, {0, 1}},
    // Initial code 2, fill vowel 2, fill final 1: only the initial glyph 1 of set 0.
    {"LoneConsonant", "\x88\x41", true, {0, 1}, {}, {}},
    // 한: ㅎ (19) ㅏ (1) ㄴ (4): sets 5, 3 (not after ㄱ or ㅋ), 0.
    {"Han", Ks("한"), false, {5, 19}, {3, 1}, {0, 4}},
    // 고: ㄱ ㅗ (9): initial set 1, medial set 0.
    {"Go", Ks("고"), false, {1, 1}, {0, 9}, {}},
    // 구: ㄱ ㅜ (14): initial set 2.
    {"Gu", Ks("구"), false, {2, 1}, {0, 14}, {}},
    // 과: ㄱ ㅘ (10): initial set 3.
    {"Gwa", Ks("과"), false, {3, 1}, {0, 10}, {}},
    // 뭐: ㅁ (7) ㅝ (15): initial set 4, medial set 1.
    {"Mwo", Ks("뭐"), false, {4, 7}, {1, 15}, {}},
    // 뒹: ㄷ (4) ㅟ (17) ㅇ (21): initial set 7, medial set 3, final set 1.
    {"Dwing", Ks("뒹"), false, {7, 4}, {3, 17}, {1, 21}},
    // 클: ㅋ (16) ㅡ (19) ㄹ (8): initial set 6, medial set 2 (after ㅋ), final set 3.
    {"Keul", Ks("클"), false, {6, 16}, {2, 19}, {3, 8}},
    // 깨: ㄲ (2) ㅐ (2): initial set 0, medial set 1; 갰 has final set 2.
    {"Kkae", Ks("깨"), false, {0, 2}, {1, 2}, {}},
    {"Gaet", Ks("갰"), false, {5, 1}, {2, 2}, {2, 20}},
};

// Each kind of jamo leaves its mark in its own row of the cell: the initial in row 0, the medial
// in row 1, the final in row 2. Reading those rows back from the frame tells which set and glyph
// were composed, without comparing real letter shapes.
TEST_P(FontCompose, DrawsTheGlyphsOfTheChosenSets)
{
    const ComposeCase& c = GetParam();
    MarkerFont font;
    BackBuffer buffer(0);
    // The marker glyphs are in the tables before the manager is built. It gets no font names, so
    // they have to stay in place for the reads below.
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // The lone consonant 0x8841 has no KS code, as the conversion test shows, so it can only be
    // drawn through the Johab entry point.
    if (c.johab) {
        fonts.DrawJohabChars(100, 100, c.text.c_str(), 7, kTextPlain);
    } else {
        fonts.DrawChars(100, 100, c.text.c_str(), 7, kTextPlain);
    }
    EXPECT_EQ(JamoAt(buffer, 100, 100, 0, 0), c.initial);
    EXPECT_EQ(JamoAt(buffer, 100, 100, 1, 0), c.medial);
    EXPECT_EQ(JamoAt(buffer, 100, 100, 2, 0), c.final);
    // A single character fills x 100 to 115, so 116 is the first column of the next cell and has
    // to keep the background's 0.
    EXPECT_EQ(buffer.At(116, 100), 0) << "one cell of 16";
}

// The name of a case becomes part of the test's name. GoogleTest wants such names unique and made
// of letters, digits and underscores, which is why the cases are called "Gaet" or "B0A2" and not
// by their syllables.
INSTANTIATE_TEST_SUITE_P(Syllables, FontCompose, ::testing::ValuesIn(kComposeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The composed cell differs from what the drawing methods show for the same code: for 0x8841 the
// case above expects no medial and no final on the screen, while here their glyph 0 is present.
TEST(FontCompose, ComposeJohabGlyphOrsAllThreeAndGivesAFinalWithoutInitialMedialSetTwo)
{
    MarkerFont font;
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // A marker row holds the set number plus one in its left byte and the glyph index in its right
    // byte. The added one keeps set 0 apart from an empty row: bytes 1 and 0 are set 0, glyph 0,
    // while a left byte of 0 means no glyph.
    auto jamo = [](const uint8_t* cell, int row) {
        return cell[row * 2] ? Jamo{cell[row * 2] - 1, cell[row * 2 + 1]} : Jamo{};
    };
    // The lone consonant: glyph 0 of the medial and final sets is ORed in as well.
    const uint8_t* cell = fonts.ComposeJohabGlyph(0x8841);
    EXPECT_EQ(jamo(cell, 0), (Jamo{0, 1}));
    EXPECT_EQ(jamo(cell, 1), (Jamo{0, 0}));
    EXPECT_EQ(jamo(cell, 2), (Jamo{0, 0}));
    // Fill initial (1), ㅏ (3), ㄱ (2): the table would give medial set 0.
    cell = fonts.ComposeJohabGlyph(0x8462);
    EXPECT_EQ(jamo(cell, 0), (Jamo{5, 0}));
    EXPECT_EQ(jamo(cell, 1), (Jamo{2, 1}));
    EXPECT_EQ(jamo(cell, 2), (Jamo{0, 1}));
}

TEST(FontCompose, CodesThatAreNoSyllableAndALoneLeadByteDrawBlankCells)
{
    MarkerFont font;
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    {
        // A symbol and a hanja each take a blank 16-pixel cell; the A after them is drawn.
        BackBuffer buffer(0);
        // The A is a separate literal because it is a hex digit and would otherwise be taken into
        // the escape \xA1.
        const std::string text = std::string("\xA1\xA1\xCA\xA1") + "A";
        fonts.DrawChars(100, 100, text.c_str(), 7, kTextPlain);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(JamoAt(buffer, 100, 100, row, 0), Jamo{});
            EXPECT_EQ(JamoAt(buffer, 116, 100, row, 0), Jamo{});
        }
        // Two blank cells of 16 put the A at 100 + 32 = 132. A code skipped without its cell would
        // leave it further left.
        EXPECT_EQ(ByteAt(buffer, 132, 100, 0), 'A');
    }
    {
        // The lead byte is the last byte of its allocation but for the terminator: the walk
        // stops there (ASan sees any read past it), drawing a blank cell for it.
        BackBuffer buffer(0);
        std::unique_ptr<char[]> text(new char[3]{'A', '\xB0', 0});
        // Inverse makes a blank cell visible as a filled one. The A takes x 100 to 107 and the
        // lone lead byte 108 to 123, so 124 is the first pixel that must stay untouched.
        fonts.DrawChars(100, 100, text.get(), 7, kTextInverse);
        EXPECT_EQ(buffer.At(107, 110), 7) << "the A cell inverted";
        EXPECT_EQ(buffer.At(108, 110), 7) << "the blank cell inverted";
        EXPECT_EQ(buffer.At(123, 110), 7);
        EXPECT_EQ(buffer.At(124, 110), 0) << "nothing after it";
        // Measuring agrees with drawing: a lone lead byte counts as one character but only one
        // byte, so asking for five characters gives the 2 bytes there are and doesn't step over
        // the terminator.
        EXPECT_EQ(fonts.CountChars(text.get()), 2);
        EXPECT_EQ(fonts.BytesForChars(text.get(), 5), 2);
        EXPECT_EQ(fonts.FitTextToWidth(text.get(), 100), std::string("A\xB0"));
    }
}

// --- Effects and the gradient, on hand-checked cells ---

struct EffectCase {
    const char* name;
    int32_t type;
    std::vector<std::string> glyph; // 8 x 16, '#' set
    std::vector<std::string> drawn; // the rows 3 to 7 of the drawn cell
};

void PrintTo(const EffectCase& c, std::ostream* os)
{
    *os << c.name;
}

class FontEffect : public ::testing::TestWithParam<EffectCase> {};

// One pixel at column 3 of row 5, far enough from each side of the cell that all its neighbours
// fall inside. Rows 3 to 7, which the cases list, are that row and two on either side.
std::vector<std::string> Dot()
{
    std::vector<std::string> g(16, "........");
    g[5] = "...#....";
    return g;
}

// The bar's middle row can be worked out by hand: ..###... is 0x38, shifted right 0x1C and left
// 0x70, together 0x7C. Taking the glyph itself away leaves 0x44, which is .#...#.. in the picture.
const EffectCase kEffectCases[] = {
    {"Plain", kTextPlain, Dot(), {"........", "........", "...#....", "........", "........"}},
    // The four neighbours, no diagonals, the glyph itself hollow.
    {"Outline", kTextOutline, Dot(), {"........", "...#....", "..#.#...", "...#....", "........"}},
    // Every pixel but the glyph's own.
    {"Inverse", kTextInverse, Dot(), {"########", "########", "###.####", "########", "########"}},
    // Just right of and just below the glyph.
    {"Emboss", kTextEmboss, Dot(), {"........", "........", "....#...", "...#....", "........"}},
    // A bar: the outline runs round it and the ends spread one pixel sideways.
    {"OutlineBar",
     kTextOutline,
     {"........", "........", "........", "........", "........", "..###...", "........", "........",
      "........", "........", "........", "........", "........", "........", "........", "........"},
     {"........", "..###...", ".#...#..", "..###...", "........"}},
};

TEST_P(FontEffect, DrawsTheHandCheckedCell)
{
    const EffectCase& c = GetParam();
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    // The second argument is the number of bytes in a row: 1 for a Latin cell of 8 pixels, so 16
    // rows give the 16 bytes copied below.
    const std::vector<uint8_t> glyph = CellFrom(c.glyph, 1);
    std::memcpy(theLatinGlyphs['A'], glyph.data(), kLatinCellBytes);
    BackBuffer buffer(0);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    fonts.DrawChars(100, 100, "A", 9, c.type);
    // The listed rows are joined with a newline after each one, the form in which Picture returns
    // the frame, so that a failure shows both cells as drawings.
    std::string expected;
    for (const std::string& row : c.drawn) {
        expected += row + "\n";
    }
    EXPECT_EQ(Picture(buffer, 100, 103, 8, 5, 0), expected);
}

INSTANTIATE_TEST_SUITE_P(Types, FontEffect, ::testing::ValuesIn(kEffectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A Hangul row is two bytes, and the effect shifts each byte alone. The pixel 0x01 shifted left
// becomes 0x02, column 6, but shifted right it drops out and is not carried into column 8, so the
// outline has no right side here.
TEST(FontEffect, HangulCellsDoNotSpreadBetweenColumnsSevenAndEight)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    // Initial glyph 1 of set 0 (가 draws it): one pixel in column 7 of row 5.
    theInitialGlyphs[0][1][5 * 2] = 0x01;
    BackBuffer buffer(0);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    fonts.DrawChars(100, 100, "\xB0\xA1", 9, kTextOutline);
    EXPECT_EQ(Picture(buffer, 100, 104, 16, 3, 0), ".......#........\n"
                                                   "......#.........\n"
                                                   ".......#........\n");
}

TEST(FontEffect, GradientRisesEveryTwoRowsAndWrapsAt256)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    std::memset(theLatinGlyphs['M'], 0xFF, kLatinCellBytes);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    struct Case {
        int32_t type;
        int32_t colour;
        const char* text;
    };
    // Type 12 on a blank glyph (space) is the inverse: the whole cell in the gradient.
    for (const Case& c :
         {Case{kTextGradient, 40, "M"}, Case{kTextGradient, 250, "M"}, Case{kTextInverseGradient, 3, " "}}) {
        // The background must not occur in any of the gradients, or CountNot would miss drawn
        // pixels. The cases paint 40 to 47, 250 to 255 with 0 and 1, and 3 to 10; a background of
        // 0 would hide the wrapped rows.
        BackBuffer buffer(77);
        fonts.DrawChars(200, 200, c.text, c.colour, c.type);
        for (int32_t r = 0; r < 16; ++r) {
            for (int32_t x = 0; x < 8; ++x) {
                // The colour is the start value plus half the row number, cut to a byte. For 250
                // in row 15 that is 250 + 7 = 257, which leaves 1.
                ASSERT_EQ(buffer.At(200 + x, 200 + r), static_cast<uint8_t>(c.colour + r / 2))
                    << "type " << c.type << " colour " << c.colour << " row " << r;
            }
        }
        EXPECT_EQ(buffer.CountNot(77), 128);
    }
    // Colour 250: rows 12 and 13 in 0 (the wrap), rows 14 and 15 in 1.
    BackBuffer buffer(77);
    fonts.DrawChars(0, 0, "M", 250, kTextGradient);
    EXPECT_EQ(buffer.At(0, 11), 255);
    EXPECT_EQ(buffer.At(0, 12), 0);
    EXPECT_EQ(buffer.At(7, 13), 0);
    EXPECT_EQ(buffer.At(0, 14), 1);
}

TEST(FontEffect, InverseOfASpacePaintsTheWholeLatinCell)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    BackBuffer buffer(0);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    fonts.DrawChars(10, 20, " ", 5, kTextInverse);
    // The full count together with the two opposite corners, (10, 20) and (17, 35), pins the
    // painted area to exactly one cell of 8 by 16.
    EXPECT_EQ(buffer.CountNot(0), 8 * 16);
    EXPECT_EQ(buffer.At(10, 20), 5);
    EXPECT_EQ(buffer.At(17, 35), 5);
}

// --- Strings and the drop shadow ---

TEST(FontStrings, TypeZeroDrawsTheShadowFirstAndOtherTypesNone)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    // The vector from CellFrom is a temporary, but it lives until the end of the full expression,
    // so memcpy has finished before its bytes go away.
    std::memcpy(theLatinGlyphs['A'], CellFrom(Dot(), 1).data(), kLatinCellBytes);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    {
        BackBuffer buffer(0);
        fonts.DrawString(100, 100, "A", 9, kTextPlain);
        EXPECT_EQ(buffer.At(103, 105), 9);
        EXPECT_EQ(buffer.At(104, 106), 111) << "the shadow, one right and one down";
        EXPECT_EQ(buffer.CountNot(0), 2);
    }
    {
        // This has to come after the block above, which expects the shadow colour 111 that is in
        // force until here.
        theTextShadowColour = 3;
        BackBuffer buffer(0);
        fonts.DrawStringTwoColour(100, 100, "A", 20, 9, kTextPlain);
        EXPECT_EQ(buffer.At(103, 105), 9) << "Latin cells in the Latin colour";
        EXPECT_EQ(buffer.At(104, 106), 3) << "the shadow colour in force";
    }
    {
        BackBuffer buffer(0);
        fonts.DrawString(100, 100, "A", 9, kTextOutline);
        // The dot has four neighbours. A shadow would add pixels of its own, so the count of 4
        // also shows that none was drawn.
        EXPECT_EQ(buffer.CountNot(0), 4) << "the outline alone";
    }
    {
        BackBuffer buffer(0);
        fonts.DrawString(100, 100, "", 9, kTextInverse);
        // Inverse would fill a whole cell even for a blank glyph, so a terminator drawn by mistake
        // in any of these four calls would show as 128 pixels.
        fonts.DrawStringSpaced(100, 100, "", 9, kTextInverse, 50);
        fonts.DrawStringTwoColour(100, 100, "", 9, 9, kTextInverse);
        fonts.DrawJohabString(100, 100, "", 9, kTextInverse);
        EXPECT_EQ(buffer.CountNot(0), 0) << "an empty text draws nothing";
    }
}

TEST(FontStrings, TwoColourReturnsTheByteLengthAndColoursEachScript)
{
    MarkerFont font;
    BackBuffer buffer(0);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // The return value counts bytes and not characters: one for the A and two for the syllable.
    EXPECT_EQ(fonts.DrawCharsTwoColour(100, 100, ("A" + Ks("가")).c_str(), 30, 40, kTextPlain), 3);
    // 0x41 is 01000001, so the first lit pixel of the A's row 0 is column 1, at x 101. The
    // syllable's cell starts at 108, and its initial from set 0 is marked by the byte 1, whose
    // only bit is column 7: x 115.
    EXPECT_EQ(buffer.At(101, 100), 40) << "A is 0x41: its second pixel";
    EXPECT_EQ(buffer.At(115, 100), 30) << "the Hangul marker row";
}

TEST(FontStrings, NumbersAreFormattedInDecimal)
{
    MarkerFont font;
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    struct Case {
        bool isUnsigned;
        int64_t value;
        const char* text;
    };
    // 4000000000 lies above INT32_MAX (2147483647) and would come out negative if it were
    // formatted as signed. The int64_t field holds both kinds of value until the cast in the
    // branch.
    for (const Case& c :
         {Case{false, -12, "-12"}, Case{false, 0, "0"}, Case{true, 4000000000LL, "4000000000"}}) {
        // Row 0 of a marker glyph is its code; the shadow starts a row lower.
        BackBuffer buffer(0);
        if (c.isUnsigned) {
            fonts.DrawUInt(10, 10, static_cast<uint32_t>(c.value), 9, kTextPlain);
        } else {
            fonts.DrawInt(10, 10, static_cast<int32_t>(c.value), 9, kTextPlain);
        }
        // One cell more than the text is read, and it must give a zero byte. A stray character
        // after the last digit would otherwise pass unnoticed.
        EXPECT_EQ(MarkedLatin(buffer, 10, 10, static_cast<int>(std::strlen(c.text)) + 1, 0),
                  std::string(c.text) + '\0');
    }
    // Into a buffer of its own.
    std::vector<uint8_t> own(64 * 20, 0);
    fonts.DrawIntToBuffer(0, 0, 75, 9, kTextOutline, own.data(), 64);
    int drawn = 0;
    for (uint8_t p : own) {
        drawn += p != 0;
    }
    EXPECT_GT(drawn, 0);
}

TEST(FontStrings, SpacedTextAdvancesEveryCharacterByTheShare)
{
    MarkerFont font;
    BackBuffer buffer(0);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // Five characters over 78 pixels: 15 each, Hangul cells overlapping their neighbour.
    fonts.DrawCharsSpaced(100, 100, ("AB" + Ks("가") + "CD").c_str(), 9, kTextPlain, 78);
    // The cells start at 100, 115, 130, 145 and 160. The C is left out of the checks: its first
    // column, 145, is also the syllable's last, where the mark of glyph index 1 is lit. The D at
    // 160 shows that the step stayed the same.
    EXPECT_EQ(ByteAt(buffer, 100, 100, 0), 'A');
    EXPECT_EQ(ByteAt(buffer, 115, 100, 0), 'B');
    EXPECT_EQ(JamoAt(buffer, 130, 100, 0, 0), (Jamo{0, 1}));
    EXPECT_EQ(ByteAt(buffer, 160, 100, 0), 'D');
}

// --- Measuring and fitting ---

TEST(FontMeasure, CountsBytesAndPrefixes)
{
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    const std::string text = "AB" + Ks("가");
    EXPECT_EQ(fonts.CountChars(text.c_str()), 3);
    EXPECT_EQ(fonts.BytesForChars(text.c_str(), 2), 2);
    EXPECT_EQ(fonts.BytesForChars(text.c_str(), 3), 4);
    EXPECT_EQ(fonts.BytesForChars(text.c_str(), 9), 4) << "past the end: the whole text";
    // A negative count gives an empty prefix, and a count past the end gives the whole text, so
    // callers need not limit it first.
    EXPECT_EQ(fonts.BytesForChars(text.c_str(), -1), 0);
    EXPECT_EQ(fonts.LeftChars(text.c_str(), 3), text);
    EXPECT_EQ(fonts.LeftChars(text.c_str(), 2), "AB");
    EXPECT_EQ(fonts.CountChars(""), 0);
    EXPECT_EQ(fonts.CountChars(nullptr), 0);
    // "AB" and a syllable are 32 pixels wide.
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    BackBuffer buffer(0);
    // With blank glyphs the inverse paints every cell in full, so the painted width is the advance
    // of the text: 8 + 8 + 16 = 32 pixels, x 100 to 131.
    fonts.DrawChars(100, 100, text.c_str(), 9, kTextInverse);
    EXPECT_EQ(buffer.At(131, 100), 9);
    EXPECT_EQ(buffer.At(132, 100), 0);
    EXPECT_EQ(buffer.CountNot(0), 32 * 16);
}

TEST(FontMeasure, FitTextToWidthLeavesUpToSixteenPixels)
{
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    struct Case {
        const char* name;
        std::string text;
        int16_t width;
        std::string fitted;
    };
    // The limit is the width less 16, and characters are taken until their sum passes it; the one
    // that passes is kept. Mixed: 40 - 16 = 24, A makes 8, 가 makes 24, which only reaches the
    // limit, and B makes 32 and ends it. A limit of 0 or less, as with width 16, gives an empty
    // text.
    const Case kCases[] = {
        {"TenLatinFit", "ABCDEFGHIJ", 100, "ABCDEFGHIJ"},
        // 11 characters (88 pixels) although 12 (96) would fit.
        {"TwentyLatinGiveEleven", "ABCDEFGHIJKLMNOPQRST", 100, "ABCDEFGHIJK"},
        {"WidthSixteen", "ABC", 16, ""},
        {"WidthTen", "ABC", 10, ""},
        {"NegativeWidth", "ABC", -40, ""},
        // Width 50 less 16 is 34: 16, 32, then 48 passes it.
        {"Hangul", Ks("가나다라마"), 50, Ks("가나다")},
        {"Mixed", "A" + Ks("가") + "BCD", 40, "A" + Ks("가") + "B"},
        {"Empty", "", 100, ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(fonts.FitTextToWidth(c.text.c_str(), c.width), c.fitted) << c.name;
    }
}

TEST(FontMeasure, AdvanceIsTheWidthsShare)
{
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // 78 / 5 is 15.6 and is cut to 15, so the characters together take 75 pixels and never more
    // than the width asked for.
    EXPECT_EQ(fonts.CharAdvanceForWidth("ABCDE", 78), 15);
    EXPECT_EQ(fonts.CharAdvanceForWidth(Ks("가나").c_str(), 50), 25);
    EXPECT_EQ(fonts.CharAdvanceForWidth("", 50), 0) << "no division by zero";
    EXPECT_EQ(FontManagerClass::ProductPlus23(6, 7), 65);
}

// --- Boxed text and the reveal ---

TEST(FontBoxedText, DrawsIntoTheBufferLockedNowAndKeepsTheBoxOnTheScreen)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    // The surface it was given at creation is not where the box goes.
    SurfaceClass stale(640, 480);
    FontManagerClass fonts(nullptr, nullptr, &stale);
    struct Case {
        const char* name;
        int32_t x;
        int32_t y;
        int32_t boxX;
        int32_t boxY;
    };
    // "AB": a box of 16 x 2 + 4 = 36 by 20 from (x - 2, y - 2).
    const Case kCases[] = {
        {"NearTheCornerMovesToFive", 0, 3, 3, 3},
        {"Inside", 100, 200, 98, 198},
        {"PastTheRightEdgeMovesLeft", 620, 100, 582, 98},
        {"PastTheBottomMovesUp", 100, 470, 98, 448},
    };
    for (const Case& c : kCases) {
        BackBuffer buffer(0);
        // Blank glyphs in the outline type add no text pixels and no shadow, so just the box is
        // left: a frame one pixel thick in colour 80 around the fill colour 44.
        fonts.DrawBoxedText(c.x, c.y, "AB", 9, kTextOutline, 44);
        EXPECT_EQ(buffer.At(c.boxX, c.boxY), 80) << c.name;
        EXPECT_EQ(buffer.At(c.boxX + 35, c.boxY + 19), 80) << c.name;
        EXPECT_EQ(buffer.At(c.boxX + 1, c.boxY + 1), 44) << c.name;
        EXPECT_EQ(buffer.At(c.boxX + 34, c.boxY + 18), 44) << c.name;
        EXPECT_EQ(buffer.CountNot(0), 36 * 20) << c.name;
    }
    EXPECT_EQ(std::count(stale.bytes.begin(), stale.bytes.end(), 0), 640 * 480);
}

TEST(FontReveal, ShowsStepMoreCharactersAndStartsOverWhenWhole)
{
    GlyphTablesScope scope;
    BackBuffer buffer(0);
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    const std::string text = "AB" + Ks("가");
    // The calls depend on each other through the counter and the text kept between them. Each adds
    // step to the counter and shows that many characters; with three characters and step 1 it goes
    // 1, 2, 3, and the third call returns 1 and sets it back to 0.
    EXPECT_EQ(fonts.DrawStringReveal(0, 0, text, 9, kTextPlain, 1), 0);
    EXPECT_EQ(theRevealCounter, 1);
    EXPECT_EQ(fonts.DrawStringReveal(0, 0, text, 9, kTextPlain, 1), 0);
    EXPECT_EQ(fonts.DrawStringReveal(0, 0, text, 9, kTextPlain, 1), 1) << "the whole text is shown";
    EXPECT_EQ(theRevealCounter, 0);
    EXPECT_EQ(fonts.DrawStringReveal(0, 0, text, 9, kTextPlain, 2), 0) << "and it starts again";
    EXPECT_EQ(fonts.revealText, text);
    EXPECT_EQ(fonts.DrawStringReveal(0, 0, "XY", 9, kTextPlain, 2), 1) << "a new text starts from 0";
    EXPECT_EQ(fonts.revealText, "XY");

    // The stored text differs from "ABC", so the counter's 7 is dropped and counting starts at 0:
    // 2 characters after the first call, and the second passes the length of 3 and ends the
    // reveal.
    std::string stored = "old";
    int32_t counter = 7;
    EXPECT_EQ(fonts.DrawStringRevealState(0, 0, "ABC", 9, kTextPlain, 2, stored, counter), 0);
    EXPECT_EQ(stored, "ABC");
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(fonts.DrawStringRevealState(0, 0, "ABC", 9, kTextPlain, 2, stored, counter), 1);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(fonts.revealText, "XY") << "the caller's state only";
}

// Inverse cells on blank glyphs show where each character went: Latin 8 wide, Hangul 16,
// lines 16 apart.
TEST(FontStrings, WrappedTextBreaksBeforeTheCharacterThatPassesTheWidth)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    BackBuffer buffer(0);
    // 78 pixels hold nine cells of 8 (72), so the first line ends before x 82. The other three
    // characters take 24 pixels of the second line, up to x 33, and its rows run from 36 to 51.
    fonts.DrawStringWrapped(10, 20, "ABCDEFGHIJKL", 9, kTextInverse, 78);
    EXPECT_EQ(buffer.At(81, 20), 9) << "nine characters fit in 78 pixels";
    EXPECT_EQ(buffer.At(82, 20), 0);
    EXPECT_EQ(buffer.At(10, 36), 9) << "the tenth starts the next line";
    EXPECT_EQ(buffer.At(33, 51), 9);
    EXPECT_EQ(buffer.At(34, 36), 0);
    EXPECT_EQ(buffer.At(10, 52), 0) << "no third line";

    // Drawing goes to the newest back buffer although the earlier one still exists. A fifth
    // syllable would bring the line to 80 pixels, past 78, so it wraps after 64.
    BackBuffer hangul(0);
    fonts.DrawStringWrapped(0, 0, Ks("가나다라마"), 9, kTextInverse, 78);
    EXPECT_EQ(hangul.At(63, 0), 9) << "four syllables";
    EXPECT_EQ(hangul.At(64, 0), 0);
    EXPECT_EQ(hangul.At(15, 16), 9) << "the fifth below";
    EXPECT_EQ(hangul.At(16, 16), 0);

    BackBuffer narrow(0);
    // No character fits in 4 pixels. The line break has to come after at least one character, or
    // the walk would never get past the first.
    fonts.DrawStringWrapped(0, 0, "AB", 9, kTextInverse, 4);
    EXPECT_EQ(narrow.At(0, 0), 9) << "a line narrower than a character still holds one";
    EXPECT_EQ(narrow.At(0, 16), 9);
    EXPECT_EQ(narrow.At(8, 0), 0);
}

// --- Bounds ---

TEST(FontBounds, TextAtTheBufferEdgesStaysInsideIt)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    const std::string text = "AB" + Ks("가나");
    struct Case {
        int32_t x;
        int32_t y;
    };
    // The first five places cross an edge or corner of the frame. The others are near the ends of
    // int32_t, where adding a cell's width, a row number or the box's margin in 32 bits would
    // overflow before any clipping could reject the pixel.
    for (const Case& c : {Case{632, 470}, Case{-20, -10}, Case{600, 475}, Case{-4, 300}, Case{630, -8},
                          Case{INT32_MAX - 8, 0}, Case{0, INT32_MIN + 4}, Case{INT32_MAX, INT32_MAX},
                          Case{INT32_MIN, INT32_MIN}}) {
        for (int32_t type : {kTextPlain, kTextInverse, kTextOutlineGradient}) {
            // A pitch of 704 leaves 64 bytes after the 640 pixels of each row, so clipping has to
            // go by the width and not by the pitch.
            BackBuffer buffer(0, 704);
            fonts.DrawString(c.x, c.y, text, 9, type);
            fonts.DrawBoxedText(c.x, c.y, text, 9, type, 3);
            fonts.DrawStringSpaced(c.x, c.y, text, 9, type, 200);
            fonts.DrawStringWrapped(c.x, c.y, text, 9, type, 20);
            // Width 8 in a cell of 16 starts each row 8 pixels further right than the one above,
            // 120 in the last, so the clipping can't be settled once for the whole cell.
            fonts.BlitCell16(c.x, c.y, fonts.ComposeJohabGlyph(0x8861), 8, 9, 1);
            EXPECT_TRUE(buffer.GuardsIntact()) << c.x << ", " << c.y << " type " << type;
        }
    }
}

TEST(FontBounds, BufferTextStaysInsideThePitchAndAboveRowZero)
{
    GlyphTablesScope scope;
    GlyphTablesScope::Clear();
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // A 40 x 20 buffer with guards around it.
    std::vector<uint8_t> memory(16 + 40 * 20 + 16, 0xA5);
    uint8_t* buffer = memory.data() + 16;
    std::fill(buffer, buffer + 40 * 20, 0);
    // From x 34 only six columns of the A lie inside the pitch of 40, and the B lies wholly
    // outside. The method is given no height, so the caller has to leave room below: rows 2 to 17
    // fit into the 20 here.
    fonts.DrawCharsToBuffer(34, 2, "AB", 9, kTextInverse, buffer, 40);
    EXPECT_EQ(buffer[2 * 40 + 39], 9);
    // This is the byte right after column 39 of row 2, where the A's next pixel would land if only
    // the memory address were counted on.
    EXPECT_EQ(buffer[3 * 40 + 0], 0) << "no wrap onto the next row";
    // The text covers rows -10 to 5 and the A columns -6 to 1, so column 1 of row 5 is the A's
    // last pixel and row 6 lies just below the text.
    fonts.DrawCharsToBuffer(-6, -10, "AB", 9, kTextInverse, buffer, 40);
    EXPECT_EQ(buffer[5 * 40 + 1], 9) << "the part below row 0";
    EXPECT_EQ(buffer[6 * 40 + 1], 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(memory[i], 0xA5);
        EXPECT_EQ(memory[16 + 40 * 20 + i], 0xA5);
    }
}

// --- Loading ---

class FontLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fonts are looked up in the pack under theTargetDir. Pointing it at the scratch directory
        // makes the manager read what WritePack wrote, or find no pack at all if a test writes
        // none.
        target_.Set(dir_.Path() + "/");
        GlyphTablesScope::Clear();
    }

    // The ASSERT macros return from the function they stand in, so a helper using them must be
    // void, and a failure here doesn't by itself stop the calling test. A second call replaces the
    // pack of the first.
    void WritePack(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries)
    {
        PackWriterClass pack;
        for (const auto& [name, bytes] : entries) {
            ASSERT_TRUE(pack.AddEntry(name, bytes));
        }
        ASSERT_TRUE(pack.WriteFile(dir_.File("Data4.rsc")));
    }

    static std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
    {
        std::vector<uint8_t> v(n);
        for (size_t i = 0; i < n; ++i) {
            // The factor 7 is odd, so 256 bytes in a row all differ, and i / 256 shifts the next
            // block by one: with seed 1, byte 0 is 1 and byte 256 is 2. Data read from a slightly
            // wrong offset, even one off by 256, therefore doesn't match.
            v[i] = static_cast<uint8_t>(i * 7 + seed + i / 256);
        }
        return v;
    }

    static bool HangulIs(const std::vector<uint8_t>& bytes)
    {
        // The font file is the three tables one after the other, each compared at its own offset.
        // The argument must hold at least kHangulFontBytes; bytes beyond that are ignored.
        return std::memcmp(theInitialGlyphs, bytes.data(), kInitialGlyphBytes) == 0 &&
               std::memcmp(theMedialGlyphs, bytes.data() + kMedialGlyphOffset, kMedialGlyphBytes) == 0 &&
               std::memcmp(theFinalGlyphs, bytes.data() + kFinalGlyphOffset, kFinalGlyphBytes) == 0;
    }
    static bool LatinIs(const std::vector<uint8_t>& bytes)
    {
        return std::memcmp(theLatinGlyphs, bytes.data(), kLatinFontBytes) == 0;
    }
    static bool Blank()
    {
        return HangulIs(std::vector<uint8_t>(kHangulFontBytes, 0)) &&
               LatinIs(std::vector<uint8_t>(kLatinFontBytes, 0));
    }

    // Members are destroyed in reverse order, so target_ goes before dir_, the directory whose
    // path it was set to.
    GlyphTablesScope scope_;
    ScratchDir dir_;
    MessageRecorder messages_;
    ScopedGlobal<std::string> target_{theTargetDir};
};

TEST_F(FontLoading, ReadsBothFontsAndIgnoresBytesPastTheGlyphs)
{
    // The 300 extra bytes must neither be refused nor spill into another table, so a font entry
    // may be longer than the glyphs but not shorter.
    const std::vector<uint8_t> hangul = Pattern(kHangulFontBytes + 300, 1);
    const std::vector<uint8_t> latin = Pattern(kLatinFontBytes, 2);
    WritePack({{"Hangul.fnt", hangul}, {"English.fnt", latin}});
    FontManagerClass fonts(kHangulFontName, kEnglishFontName, nullptr);
    EXPECT_TRUE(HangulIs(hangul));
    EXPECT_TRUE(LatinIs(latin));
    EXPECT_EQ(fonts.cellWidth, 8);
    EXPECT_EQ(fonts.cellHeight, 16);
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(theResourcePack, nullptr) << "the pack is closed and deleted";
}

TEST_F(FontLoading, AMissingFontStopsTheLoadingWithoutAMessage)
{
    WritePack({{"English.fnt", Pattern(kLatinFontBytes, 2)}});
    // The Hangul font is read first, and its absence ends the loading, although the pack does hold
    // the Latin one. The second pack shows the other half: the Hangul glyphs stay loaded when the
    // Latin font is missing.
    FontManagerClass fonts(kHangulFontName, kEnglishFontName, nullptr);
    EXPECT_TRUE(Blank()) << "no Hangul font: the Latin one is not read either";
    WritePack({{"Hangul.fnt", Pattern(kHangulFontBytes, 3)}});
    fonts.LoadFonts(kHangulFontName, kEnglishFontName);
    EXPECT_TRUE(HangulIs(Pattern(kHangulFontBytes, 3)));
    EXPECT_TRUE(LatinIs(std::vector<uint8_t>(kLatinFontBytes, 0)));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(FontLoading, AShortFontIsRefusedWithAMessageAndLeftBlank)
{
    const std::vector<uint8_t> latin = Pattern(kLatinFontBytes, 2);
    // The short entry is followed by another, whose bytes must not become glyphs.
    WritePack({{"Hangul.fnt", Pattern(kHangulFontBytes - 1, 1)},
               {"English.fnt", latin},
               {"Other", Pattern(20000, 5)}});
    FontManagerClass fonts(kHangulFontName, kEnglishFontName, nullptr);
    EXPECT_TRUE(HangulIs(std::vector<uint8_t>(kHangulFontBytes, 0)));
    // Unlike a missing entry, a short one doesn't end the loading: the Latin font after it is
    // still read.
    EXPECT_TRUE(LatinIs(latin));
    // This one is an ASSERT because the next line indexes the first message and may not run on an
    // empty list.
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_NE(messages_.Messages()[0].find("Hangul.fnt"), std::string::npos) << messages_.Messages()[0];
}

TEST_F(FontLoading, NoPackLeavesTheGlyphsBlank)
{
    FontManagerClass fonts(kHangulFontName, kEnglishFontName, nullptr);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(theResourcePack, nullptr);
}

TEST_F(FontLoading, TheDefaultContentHoldsTheRenderedFonts)
{
    // Replaces the scratch directory from SetUp, so this test alone in the fixture reads the built
    // content. The expected glyphs are rendered anew, so a change to the font rendering fails here
    // until the content is built again.
    theTargetDir = ContentDir();
    FontManagerClass fonts(kHangulFontName, kEnglishFontName, nullptr);
    std::string error;
    EXPECT_TRUE(HangulIs(RenderHangulFont(error))) << error;
    EXPECT_TRUE(LatinIs(RenderEnglishFont(error))) << error;
    EXPECT_TRUE(messages_.Messages().empty());
}

} // namespace
