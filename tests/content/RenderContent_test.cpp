// The content tool's sprite, colour table and LZARI parts: the colour tables in the default
// content, and the checkers of ".spt", ".trn", ".lit", ".gry" and ".lzari" data.
#include "CheckerRun.h"
#include "core/MappedFile.h"
#include "core/ResourcePack.h"
#include "data/Lzari.h"
#include "media/ColourTables.h"
#include "support/TestEnv.h"
#include "tools/content/ColourTableWriter.h"
#include "tools/content/Content.h"
#include "tools/content/Palettes.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <string>
#include <vector>

namespace {

using test::Check;
using test::Checked;

// Compares stored and freshly built colour tables, then feeds the checkers good and damaged data.
// The tables come from the mission palette and are held against the pack's entries, the blending
// rule and some brightness limits. Sprite sets and LZARI data are made by the tool's own writer
// and codec, so each damaged case starts from valid bytes and changes one thing. Check returns ok,
// out and error; refusals are matched by a part of the error, so the rest of the wording may
// change.
TEST(ColourTableContent, TheDefaultContentHoldsTheTablesOfTheMissionPalette)
{
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(test::ContentDir() + "/Data4.rsc"), 1) << pack.LastError();
    struct Entry {
        const char* name;
        std::vector<uint8_t> expected;
    };
    const std::vector<uint8_t> palette = MissionPaletteRgb();
    const Entry entries[] = {
        {kTranslucencyEntryName, TranslucencyTableBytes(palette)},
        {kLightEntryName, LightTableBytes(palette)},
        {kGreyEntryName, GreyTableBytes(palette)},
    };
    for (const Entry& e : entries) {
        // Find returns the entry's size and leaves its start in pack.position, so position must be
        // read before another Find. The size is asserted first because the comparison below reads
        // that many bytes from the view.
        const int32_t size = pack.Find(e.name);
        ASSERT_EQ(size, static_cast<int32_t>(e.expected.size())) << e.name;
        const uint8_t* at = pack.View() + pack.position;
        EXPECT_TRUE(std::vector<uint8_t>(at, at + size) == e.expected) << e.name;
    }
}

TEST(ColourTableContent, TablesFollowTheRules)
{
    const std::vector<uint8_t> palette = MissionPaletteRgb();
    const std::vector<uint8_t> trn = TranslucencyTableBytes(palette);
    const std::vector<uint8_t> lit = LightTableBytes(palette);
    const std::vector<uint8_t> gry = GreyTableBytes(palette);
    // The translucency table has a row of 256 for each of 256 colours, the light table 32 rows of
    // 256, and the grey table one byte for each colour.
    ASSERT_EQ(trn.size(), 65536u);
    ASSERT_EQ(lit.size(), 8192u);
    ASSERT_EQ(gry.size(), 256u);
    std::vector<uint8_t> expected(65536);
    BuildTranslucencyTable(palette.data(), expected.data());
    // Every row by the rule but the shadow colour's, which darkens whatever lies under it.
    for (int32_t a = 0; a < 256; ++a) {
        if (a != kShadowBlendColour) {
            EXPECT_TRUE(
                std::equal(trn.begin() + a * 256, trn.begin() + a * 256 + 256, expected.begin() + a * 256))
                << "row " << a;
        }
    }
    // The weights add up to 1000 and the sum is never divided, so white gives 255000. Both sides
    // of each comparison carry the same scale.
    auto brightness = [&palette](int32_t c) {
        return 299 * palette[c * 3] + 587 * palette[c * 3 + 1] + 114 * palette[c * 3 + 2];
    };
    for (const int32_t under : {100, 111, 183, 195, 214, 230, 255}) {
        // The row is the colour laid on top and the column the colour under it. A colour of
        // brightness 100000 must come out above 25000 and below 75000: clearly darker, yet not
        // black.
        const int32_t shaded = trn[kShadowBlendColour * 256 + under];
        EXPECT_LT(brightness(shaded), brightness(under) * 3 / 4) << "colour " << under;
        EXPECT_GT(brightness(shaded), brightness(under) / 4) << "colour " << under;
    }
    EXPECT_EQ(gry[0], 0);
    // This is column 7 of the last of the 32 light rows, byte 7943 of the table.
    EXPECT_EQ(lit[31 * 256 + 7], 255);
    // 768 is three bytes for each of 256 colours. Any other size has to give an empty table, which
    // a caller can test for.
    EXPECT_TRUE(TranslucencyTableBytes(std::vector<uint8_t>(700)).empty()) << "a palette must be 768 bytes";
}

TEST(ColourTableCheck, SizesMustBeExact)
{
    EXPECT_TRUE(Check("green.trn", std::vector<uint8_t>(65536)).ok);
    EXPECT_TRUE(Check("GREEN.LIT", std::vector<uint8_t>(8192)).ok);
    EXPECT_TRUE(Check("green.gry", std::vector<uint8_t>(256)).ok);
    // One byte short is already refused, and the message must name the size wanted. The light
    // table below is tried one byte too long, so the rule holds in both directions.
    const Checked shortTable = Check("green.trn", std::vector<uint8_t>(65535));
    EXPECT_FALSE(shortTable.ok);
    EXPECT_NE(shortTable.error.find("65536"), std::string::npos) << shortTable.error;
    EXPECT_FALSE(Check("green.lit", std::vector<uint8_t>(8193)).ok);
    EXPECT_FALSE(Check("green.gry", {}).ok);
}

// The valid set that the sprite tests print or damage. It is built anew at each call, so a test
// may change its copy freely. "Stand" has directions of unequal length, and "SubTree" has one
// direction without frames, the smallest shape the checker must still print.
SpriteSetSource TwoActionSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    auto frame = [](int32_t w, int32_t h) {
        SpriteFrameSource f;
        f.record = FrameRecord(w, h);
        // The pixel count must agree with the width and height in the record.
        f.pixels.assign(static_cast<size_t>(w * h), 3);
        return f;
    };
    s.actions.push_back(
        {"Stand", {{frame(48, 48), frame(48, 48), frame(48, 48), frame(24, 20)}, {frame(8, 8)}}});
    s.actions.push_back({"SubTree", {{}}});
    return s;
}

TEST(SpriteSetCheck, PrintsActionsDirectionsFramesAndSizes)
{
    const Checked c = Check("tank.spt", WriteSpriteSet(TwoActionSet()));
    ASSERT_TRUE(c.ok) << c.error;
    // Neighbouring frames of one size are folded into a count: three of 48x48 print as "48x48 x3",
    // and the odd one follows by itself. The kinds, 0 and 4, follow from the action names "Stand"
    // and "SubTree".
    EXPECT_EQ(c.out, "    sprite set: ZeroCompressed, 2 actions\n"
                     "      action 0 (kind 0): 2 directions\n"
                     "        direction 0: 4 frames 48x48 x3, 24x20\n"
                     "        direction 1: 1 frames 8x8\n"
                     "      action 1 (kind 4): 1 directions\n"
                     "        direction 0: 0 frames\n");
}

TEST(SpriteSetCheck, RefusesDamagedSetsWithTheReason)
{
    std::vector<uint8_t> bytes = WriteSpriteSet(TwoActionSet());
    bytes.resize(bytes.size() - 1);
    const Checked cut = Check("tank.spt", bytes);
    EXPECT_FALSE(cut.ok);
    EXPECT_NE(cut.error.find("more than the entry holds"), std::string::npos) << cut.error;
    bytes = WriteSpriteSet(TwoActionSet());
    // Four bytes stand before the 14 letters of the name, so the count fills bytes 18 to 21,
    // lowest first. Setting byte 21 turns 2 into 0x7F000002, over two thousand million actions.
    bytes[4 + 14 + 3] = 0x7F; // the action count's top byte, after "ZeroCompressed"
    const Checked huge = Check("tank.spt", bytes);
    EXPECT_FALSE(huge.ok);
    EXPECT_NE(huge.error.find("action count"), std::string::npos) << huge.error;
    // A draw offset or a hot spot that no 16-bit position can take.
    SpriteSetSource far = TwoActionSet();
    // Frame 1 is changed rather than frame 0, so the message proves that the checker reports the
    // place it found.
    far.actions[0].directions[0][1].record.drawOffsetX = INT32_MAX;
    const Checked offset = Check("tank.spt", WriteSpriteSet(far));
    EXPECT_FALSE(offset.ok);
    EXPECT_NE(offset.error.find(
                  "draw offset (2147483647, 0) of action 0, direction 0, frame 1 is outside -32,768 to "
                  "32,767"),
              std::string::npos)
        << offset.error;
    // Starts from a clean set again; with the bad draw offset still in place, its message could
    // hide the one about the hot spot.
    far = TwoActionSet();
    far.actions[0].directions[1][0].record.hotSpotY = -40000;
    const Checked hotSpot = Check("tank.spt", WriteSpriteSet(far));
    EXPECT_FALSE(hotSpot.ok);
    EXPECT_NE(hotSpot.error.find("hot spot (0, -40000)"), std::string::npos) << hotSpot.error;
}

// Packs raw bytes with the game's own codec through two files held in memory. Encode returns the
// coded length, and just that much of the output is copied out, since the room made for it is
// larger: 10064 bytes for 5000 of input.
std::vector<uint8_t> Coded(const std::vector<uint8_t>& raw)
{
    MappedFileClass in;
    MappedFileClass out;
    in.CreateVirtual(1, static_cast<int32_t>(raw.size()));
    in.Write(raw.data(), static_cast<int32_t>(raw.size()));
    out.CreateVirtual(1, static_cast<int32_t>(raw.size()) * 2 + 64);
    LzariClass codec;
    const int32_t n = codec.Encode(&in, &out);
    return std::vector<uint8_t>(out.View(), out.View() + n);
}

TEST(LzariCheck, ExpandsAndReportsTheSizes)
{
    std::vector<uint8_t> raw(5000);
    // The fixed seed gives the same bytes on every run. With three letters to choose from, the
    // data is repetitive enough to compress but not one long run.
    std::mt19937 random(8);
    for (uint8_t& b : raw) {
        b = static_cast<uint8_t>('a' + random() % 3);
    }
    const std::vector<uint8_t> coded = Coded(raw);
    const Checked c = Check("notes.lzari", coded);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.out, "    LZARI data: " + std::to_string(coded.size()) + " bytes coded, 5000 expanded\n");
    // The data opens with the expanded size in four bytes, lowest first. A size of zero with
    // nothing after it is a valid empty entry.
    EXPECT_TRUE(Check("empty.lzari", {0, 0, 0, 0}).ok);
}

TEST(LzariCheck, RefusesCutAndOversizedData)
{
    std::vector<uint8_t> coded = Coded(std::vector<uint8_t>(3000, 'x'));
    // The size at the front still promises 3000 bytes, but half of the coded data is gone.
    coded.resize(coded.size() / 2);
    const Checked cut = Check("notes.lzari", coded);
    EXPECT_FALSE(cut.ok);
    EXPECT_NE(cut.error.find("cut short"), std::string::npos) << cut.error;
    EXPECT_FALSE(Check("notes.lzari", {1, 2}).ok);
    // These four bytes read as 2147483647, the largest signed 32-bit size. The checker has a limit
    // of its own and must name it as the reason.
    const Checked huge = Check("notes.lzari", {0xFF, 0xFF, 0xFF, 0x7F, 0});
    EXPECT_FALSE(huge.ok);
    EXPECT_NE(huge.error.find("more than the checker expands"), std::string::npos) << huge.error;
}

} // namespace
