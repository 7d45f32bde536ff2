// The colour tables: the owner colour rows, and the rules that make the translucency,
// light and grey tables against a palette.
#include "media/ColourTables.h"
#include "media/Palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PlayerColourTable, RowsZeroFourAndEightAreIdentity)
{
    for (int row : {0, 4, 8}) {
        for (int c = 0; c < 256; ++c) {
            // A row holds 256 entries, so the entry for a colour lies at row x 256 + colour, and
            // identity means that the entry equals its own column.
            ASSERT_EQ(thePlayerColourTable[row * 256 + c], c) << "row " << row << " colour " << c;
        }
    }
}

// A few replaced runs of the owner rows (first colour and its replacements) and the colour
// just past each run, which stays itself.
struct RunCase {
    int row;
    int first;
    // Replacements for consecutive colours from first on: {1, 73, {35, 37}} says that in row 1
    // colour 73 becomes 35 and 74 becomes 37.
    std::vector<uint8_t> values;
};

const RunCase kRuns[] = {
    {1, 73, {35, 37}},
    {1, 112, {29, 30, 30, 31, 31, 32, 33, 34, 35, 36, 38, 39, 41, 41, 41}},
    {2, 112, {96, 96, 97, 98, 98, 99, 100, 102, 104, 104, 106, 108, 108, 109, 109}},
    {3, 73, {75, 70}},
    {5, 80, {45, 46, 46, 47, 48, 49, 49, 50, 50, 51, 52, 53, 53, 54, 54, 174,
             42, 42, 44, 45, 46, 47, 48, 48, 49, 50, 50, 51, 52, 53, 54, 174}},
    {6, 129, {58, 59, 132}},
    {7, 80, {17, 18, 18, 19, 20, 21, 22, 22, 23, 23, 25, 25, 26, 26, 27, 28,
             16, 16, 16, 17, 18, 19, 20, 21, 21, 22, 23, 23, 24, 26, 27}},
    {10, 160, {55, 56, 57, 58, 59, 59, 59, 59, 132, 132, 60, 61, 158, 158, 159, 159}},
};

TEST(PlayerColourTable, ReplacedRuns)
{
    for (const RunCase& r : kRuns) {
        for (size_t i = 0; i < r.values.size(); ++i) {
            EXPECT_EQ(thePlayerColourTable[r.row * 256 + r.first + static_cast<int>(i)], r.values[i])
                << "row " << r.row << " colour " << r.first + i;
        }
        // Each run must therefore begin at the first replaced colour of its stretch and above
        // colour 0, or this check would meet another replacement or index outside the row.
        const int before = r.first - 1;
        EXPECT_EQ(thePlayerColourTable[r.row * 256 + before], before) << "row " << r.row;
    }
    // Colours the rows do not list stay themselves: 111 and 127 in row 1, 128 and 139 in
    // row 6, 0 and 255 everywhere.
    EXPECT_EQ(thePlayerColourTable[1 * 256 + 127], 127);
    EXPECT_EQ(thePlayerColourTable[6 * 256 + 128], 128);
    EXPECT_EQ(thePlayerColourTable[6 * 256 + 139], 139);
    // The run of row 7 from colour 80 has 31 values and ends at 110, one short of the 32 in row 5,
    // which replaces 111 as well.
    EXPECT_EQ(thePlayerColourTable[7 * 256 + 111], 111);
    for (int row = 0; row < kPlayerColourRows; ++row) {
        EXPECT_EQ(thePlayerColourTable[row * 256 + 0], 0);
        EXPECT_EQ(thePlayerColourTable[row * 256 + 255], 255);
    }
}

// A palette whose nearest colours can be worked out by hand: every fixed colour is pure red
// except black 0, white 255, grey 13 (166: 65 % of white) and grey 14 (89: 35 % of white).
// Colour 1 (not fixed) is white.
std::vector<uint8_t> HandPalette()
{
    // Three bytes per colour, all black to begin with. Colours that are not fixed stay black,
    // apart from colour 1 below.
    std::vector<uint8_t> rgb(768, 0);
    for (int c = 0; c < 256; ++c) {
        if (IsFixedColour(c)) {
            rgb[c * 3] = 255;
        }
    }
    // The greys are set after the loop because 0, 13, 14 and 255 are fixed colours too, and the
    // loop has just made them red.
    auto grey = [&rgb](int c, uint8_t v) { rgb[c * 3] = rgb[c * 3 + 1] = rgb[c * 3 + 2] = v; };
    grey(0, 0);
    grey(255, 255);
    grey(13, 166);
    grey(14, 89);
    grey(1, 255);
    return rgb;
}

TEST(ColourTableRules, TranslucencyIsTheNearestFixedColourOfTheBlend)
{
    const std::vector<uint8_t> palette = HandPalette();
    std::vector<uint8_t> table(kTranslucencyTableSize);
    BuildTranslucencyTable(palette.data(), table.data());
    // The row is the colour on top, with 65 % of the weight, and the column the one beneath, with
    // 35 %. White over black is 0.65 x 255 = 165.75, next to grey 13; black over white is 89.25,
    // next to grey 14.
    EXPECT_EQ(table[255 * 256 + 0], 13) << "65 % white over black";
    EXPECT_EQ(table[0 * 256 + 255], 14) << "black over white keeps 35 % white";
    EXPECT_EQ(table[1 * 256 + 0], 13) << "a cycling colour blends by its own colour";
    EXPECT_EQ(table[1 * 256 + 255], 255);
    EXPECT_EQ(table[13 * 256 + 13], 13) << "fixed colours stay themselves on the diagonal";
    // Colour 3 is the same pure red as 20, so a plain search for the nearest colour could return
    // either. The diagonal does not depend on that search.
    EXPECT_EQ(table[20 * 256 + 20], 20) << "also where another fixed colour is as near";
    // Blending colour 1 with itself would give white, so the 0 here is a rule of the diagonal and
    // not a nearest match.
    EXPECT_EQ(table[1 * 256 + 1], 0) << "cycling colours are 0 on the diagonal";
    EXPECT_EQ(table[200 * 256 + 200], 0);
    for (int i = 0; i < kTranslucencyTableSize; ++i) {
        ASSERT_TRUE(IsFixedColour(table[i])) << "entry " << i;
    }
}

TEST(ColourTableRules, LightRowsMoveTowardsWhite)
{
    const std::vector<uint8_t> palette = HandPalette();
    std::vector<uint8_t> table(kLightTableSize);
    BuildLightTable(palette.data(), table.data());
    for (int c = 0; c < 256; ++c) {
        // Row r moves a colour r/31 of the way to white, so row 0 leaves fixed colours alone and
        // row 31 turns everything white. Colours that are not fixed become 0 in row 0, even colour
        // 1, which is white and gives 255 in row 5.
        EXPECT_EQ(table[c], IsFixedColour(c) ? c : 0) << "row 0, colour " << c;
        EXPECT_EQ(table[31 * 256 + c], 255) << "row 31, colour " << c;
    }
    // Black moved 11/31 of the way is 90.5 (grey 14), 21/31 is 172.7 (grey 13), 28/31 is
    // 230.3 (white).
    EXPECT_EQ(table[11 * 256 + 0], 14);
    EXPECT_EQ(table[21 * 256 + 0], 13);
    // 230.3 lies 24.7 from white and 64.3 from grey 13.
    EXPECT_EQ(table[28 * 256 + 0], 255);
    EXPECT_EQ(table[5 * 256 + 1], 255) << "colour 1 is white already";
}

TEST(ColourTableRules, GreyIsThreeQuartersOfTheBrightness)
{
    const std::vector<uint8_t> palette = HandPalette();
    std::vector<uint8_t> table(kGreyTableSize);
    BuildGreyTable(palette.data(), table.data());
    EXPECT_EQ(table[0], 0);
    // 191 is 25 from 166 and 64 from 255.
    EXPECT_EQ(table[255], 13) << "white greys to 191: grey 13 (166) is nearer than white";
    // 124.5 is 35.5 from 89 and 41.5 from 166, the closest decision in this test.
    EXPECT_EQ(table[13], 14) << "166 greys to 124.5: nearer 89 than 166";
    EXPECT_EQ(table[20], 14) << "pure red has brightness 76, three quarters 57: nearer 89 than black";
}

TEST(ColourTableRules, ProgramDataUsesOnlyFixedColours)
{
    // Fills the global tables checked below, so it has to come first.
    InitColourTables();
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(theTranslucencyTable[c * 256 + c], IsFixedColour(c) ? c : 0);
        EXPECT_EQ(theLightTable[c], IsFixedColour(c) ? c : 0);
        EXPECT_EQ(theLightTable[31 * 256 + c], 255);
        // After InitColourTables the grey table is 0 throughout; the test above shows the values
        // BuildGreyTable gives for a palette.
        EXPECT_EQ(theGreyTable[c], 0);
    }
    for (int i = 0; i < kTranslucencyTableSize; ++i) {
        ASSERT_TRUE(IsFixedColour(theTranslucencyTable[i])) << "entry " << i;
    }
    for (int i = 0; i < kLightTableSize; ++i) {
        ASSERT_TRUE(IsFixedColour(theLightTable[i])) << "entry " << i;
    }
}

TEST(ColourTableRules, FixedColours)
{
    std::vector<int> fixed;
    for (int c = 0; c < 256; ++c) {
        if (IsFixedColour(c)) {
            fixed.push_back(c);
        }
    }
    // The parts are 0 and 3, then 13 to 175, then 254 and 255. The list is ascending without
    // repeats, so 163 entries between 13 and 175 leave no room for a gap. The ASSERT also guards
    // the indexing below.
    ASSERT_EQ(fixed.size(), 2u + 163u + 2u);
    EXPECT_EQ(fixed[0], 0);
    EXPECT_EQ(fixed[1], 3);
    EXPECT_EQ(fixed[2], 13);
    EXPECT_EQ(fixed[fixed.size() - 3], 175);
    EXPECT_EQ(fixed[fixed.size() - 2], 254);
    EXPECT_EQ(fixed.back(), 255);
}

} // namespace
