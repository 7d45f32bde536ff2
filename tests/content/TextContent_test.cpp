// The content tool's fonts and interface sets: the checker of ".fnt" entries, jamo that
// keep to their parts of the cell in every syllable, and the rows, states and pieces of the
// interface sets that the drawing helpers address.
#include "CheckerRun.h"
#include "core/ResourcePack.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "media/FontManager.h"
#include "support/TestEnv.h"
#include "tools/content/Content.h"
#include "tools/content/FontWriter.h"
#include "tools/content/InterfaceSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Check;
using test::Checked;

// Reads fonts and interface sets out of the default content's pack and tests that they have the
// shape the game's code addresses. Entry gives the bytes of one pack entry, or an empty vector if
// the pack or the name is not found, so a missing entry shows up as a failed check or parse in the
// test that asked for it. The font tests go through the checker's text and through freshly
// rendered glyph bits. The interface tests parse each set with SpriteSetClass and ask for frames
// by action, direction and frame number.
std::vector<uint8_t> Entry(const std::string& name)
{
    ResourcePackClass pack;
    if (!pack.Open(test::ContentDir() + "Data4.rsc")) {
        return {};
    }
    const int32_t size = pack.Find(name.c_str());
    if (size < 0) {
        return {};
    }
    return std::vector<uint8_t>(pack.View() + pack.position, pack.View() + pack.position + size);
}

TEST(FontCheck, SummarisesTheDefaultFonts)
{
    const Checked hangul = Check("Hangul.fnt", Entry("Hangul.fnt"));
    ASSERT_TRUE(hangul.ok) << hangul.error;
    // Each drawn count is sets times jamo: 8 x 19 is 152, 4 x 21 is 84 and 4 x 27 is 108. A single
    // blank jamo in the default font would lower one of them.
    EXPECT_EQ(hangul.out, "    Hangul font: jamo glyphs of 16 x 16\n"
                          "      initial: 8 sets of 19 jamo, 152 drawn\n"
                          "      medial: 4 sets of 21 jamo, 84 drawn\n"
                          "      final: 4 sets of 27 jamo, 108 drawn\n");
    const Checked latin = Check("English.fnt", Entry("English.fnt"));
    ASSERT_TRUE(latin.ok) << latin.error;
    // The 94 are the printable characters from 0x21 to 0x7E; the space has no pixels and is not
    // counted.
    EXPECT_EQ(latin.out, "    Latin font: 256 glyphs of 8 x 16, 94 drawn\n");
}

TEST(FontCheck, RefusesShortFontsAndNamesTheLayout)
{
    struct Case {
        const char* name;
        size_t size;
        bool ok;
        const char* says;
    };
    // The two known names fix the layout whatever the size, in either letter case. Any other name
    // is judged by its size: 4096 bytes make a Latin font, 11530 a Hangul font with 10 to spare,
    // and 100 fit neither. 11520 is 360 glyphs of 32 bytes, counting a glyph 0 in each set: 8 x 20
    // + 4 x 22 + 4 x 28. Too few bytes are refused, while extra ones are accepted with a note.
    const Case kCases[] = {
        {"Hangul.fnt", 11519, false, "a Hangul font holds 11520 bytes"},
        {"hangul.FNT", 0, false, "not 0"},
        {"English.fnt", 4095, false, "a Latin font holds 4096 bytes"},
        {"Other.fnt", 100, false, "a Hangul font holds 11520 bytes"},
        {"Other.fnt", 4096, true, "Latin font"},
        {"Other.fnt", 11530, true, "10 bytes past the glyphs ignored"},
        {"English.fnt", 4100, true, "4 bytes past them ignored"},
    };
    for (const Case& c : kCases) {
        std::vector<uint8_t> bytes(c.size, 0);
        // The empty case has no first byte to set.
        if (c.size > 0) {
            bytes[0] = 0x80; // glyph 0 of the first set is not blank
        }
        const Checked r = Check(c.name, bytes);
        EXPECT_EQ(r.ok, c.ok) << c.name << " " << c.size << ": " << r.error;
        // A refusal explains itself in error and a pass in out, so the expected words are looked
        // for in whichever applies.
        EXPECT_NE((r.ok ? r.out : r.error).find(c.says), std::string::npos) << (r.ok ? r.out : r.error);
    }
    // A mark in glyph 0 is reported in the summary. It is no ground for refusal, as the 11530-byte
    // case above passes with one too.
    const Checked marked = Check("Hangul.fnt", [] {
        std::vector<uint8_t> b(kHangulFontBytes, 0);
        b[0] = 1;
        return b;
    }());
    EXPECT_NE(marked.out.find("glyph 0 of 1 sets is not blank"), std::string::npos) << marked.out;
}

// Every syllable's three jamo are drawn, and no two of them share a pixel: each keeps to
// the part of the cell its set gives it.
TEST(FontContent, JamoOfEverySyllableKeepToTheirParts)
{
    std::string error;
    const std::vector<uint8_t> font = RenderHangulFont(error);
    ASSERT_EQ(font.size(), static_cast<size_t>(kHangulFontBytes)) << error;
    int checked = 0;
    std::string firstClash;
    // These are the lead and trail bytes of the KS syllables: 25 leads by 94 trails, which gives
    // the 2350 checked below.
    for (int lead = 0xB0; lead <= 0xC8; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            uint8_t l = static_cast<uint8_t>(lead);
            uint8_t t = static_cast<uint8_t>(trail);
            // KsToJohab rewrites both bytes in place, so it gets copies; the loop variables must
            // stay as they are for the loops and for the message.
            ASSERT_EQ(FontManagerClass::KsToJohab(l, t), 1);
            const uint16_t code = static_cast<uint16_t>((l << 8) | t);
            const int32_t c = JohabInitial(code);
            const int32_t v = JohabMedial(code);
            const int32_t f = JohabFinal(code);
            // The shapes depend on all three jamo together, so a clash can appear in one syllable
            // and not in another that shares two of them. That is why whole syllables are tested
            // rather than single glyphs.
            const JamoSets sets = ChooseJamoSets(c, v, f);
            const uint8_t* initial = font.data() + InitialGlyphOffset(sets.initial, c);
            const uint8_t* medial = font.data() + MedialGlyphOffset(sets.medial, v);
            // A final of 0 means that the syllable has none. The pointer is then null and drawnF
            // starts out true, so the missing part does not count as undrawn.
            const uint8_t* final = f ? font.data() + FinalGlyphOffset(sets.final, f) : nullptr;
            bool drawnI = false;
            bool drawnM = false;
            bool drawnF = final == nullptr;
            bool clash = false;
            for (int i = 0; i < kHangulCellBytes; ++i) {
                drawnI |= initial[i] != 0;
                drawnM |= medial[i] != 0;
                // A pixel is one bit, so two glyphs overlap where the AND of their bytes is not
                // zero: 0xF0 and 0x0F share nothing, 0x18 and 0x08 share one pixel.
                clash |= (initial[i] & medial[i]) != 0;
                if (final) {
                    drawnF |= final[i] != 0;
                    // The final is held against the other two at once; with the test above, that
                    // covers all three pairs.
                    clash |= ((initial[i] | medial[i]) & final[i]) != 0;
                }
            }
            // Just the first failure is kept, so a fault in a widely used glyph gives one readable
            // line instead of hundreds.
            if ((clash || !drawnI || !drawnM || !drawnF) && firstClash.empty()) {
                char line[64];
                std::snprintf(line, sizeof line, "KS %02X%02X (c %d, v %d, t %d)", lead, trail, c, v, f);
                firstClash = line;
            }
            ++checked;
        }
    }
    // Guards against a loop that ran over too few syllables and found no clash for that reason.
    EXPECT_EQ(checked, 2350);
    EXPECT_EQ(firstClash, "");
    // Glyph 0 of every set stays blank.
    for (int32_t s = 0; s < kInitialSetCount; ++s) {
        // The distance from glyph 0 to glyph 1 is one cell, so this compares exactly the blank
        // glyph's bytes.
        EXPECT_EQ(std::vector<uint8_t>(font.begin() + InitialGlyphOffset(s, 0),
                                       font.begin() + InitialGlyphOffset(s, 1)),
                  std::vector<uint8_t>(kHangulCellBytes, 0));
    }
}

TEST(FontContent, PrintableLatinGlyphsAreDrawnAndTheOthersBlank)
{
    std::string error;
    const std::vector<uint8_t> font = RenderEnglishFont(error);
    ASSERT_EQ(font.size(), static_cast<size_t>(kLatinFontBytes)) << error;
    for (int c = 0; c < 256; ++c) {
        bool drawn = false;
        for (int r = 0; r < kLatinCellBytes; ++r) {
            // One set bit in any row of the cell makes the glyph count as drawn.
            drawn |= font[c * kLatinCellBytes + r] != 0;
        }
        // Both ends are left out: 0x20 is the space and 0x7F a control code. Bytes from 0x80 up
        // must be blank as well.
        EXPECT_EQ(drawn, c > 0x20 && c < 0x7F) << "byte " << c;
    }
}

// Every slot of the catalogue has its set, readable by the game's reader.
TEST(InterfaceContent, EverySlotOfTheCatalogueHasItsSet)
{
    const char* const kSlots[] = {
        kLoadIndicatorSprites,   kCometFogSprites,   kComet1FogSprites,           kSparkSprites,
        kMusicControlSprites,    kLoaderSprites,     kTScrollBarSprites,          kNewScrollBarSprites,
        kWalkerScrollBarSprites, kWalkerBoxSprites,  kGameResultScrollBarSprites, kColourSprites,
        kAlienEarthBackSprites,  kMissionEndSprites, kSpriteChooseDataSprites,    kCurtainSprites,
        kNormalCurtainSprites,   kMouseSprites,      kRepairBuildingSprites,      kMainGamePanelSprites,
        kEnergyBarSprites,       kScrollBarSprites,  kPanelNumberSprites,         kMapWindowPanelSprites,
        kProductionLabelSprites,
    };
    // The list above is written out by hand. Comparing the counts makes a set that was added to
    // the tool but not to this list fail here instead of going untested.
    EXPECT_EQ(InterfaceSpriteNames().size(), std::size(kSlots));
    for (const char* name : kSlots) {
        const std::vector<uint8_t> bytes = Entry(name);
        ASSERT_FALSE(bytes.empty()) << name;
        SpriteSetClass set;
        std::string error;
        EXPECT_EQ(set.Parse(bytes.data(), bytes.size(), &error), 1) << name << ": " << error;
        EXPECT_GT(set.actionCount, 0u) << name;
    }
}

// The rows, states and pieces the bars, skin boxes and frame pieces draw, plain bitmaps
// (they are drawn with the plain routines), with strips as long as the screen's edges.
TEST(InterfaceContent, TheScrollBarFamilyHasEveryPieceTheHelpersDraw)
{
    for (const char* name : {kScrollBarSprites, kNewScrollBarSprites, kTScrollBarSprites,
                             kWalkerScrollBarSprites, kGameResultScrollBarSprites}) {
        const std::vector<uint8_t> bytes = Entry(name);
        SpriteSetClass set;
        ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), nullptr), 1) << name;
        EXPECT_EQ(set.compressionKind, kSpriteNoCompression) << name;
        EXPECT_EQ(set.skipDraw, 0) << name;
        // Action 0 holds the vertical bar and action 5 the horizontal one, each with two states of
        // three pieces. Piece 1 is the long one, which must span 480 lines or 640 columns by
        // itself.
        for (int32_t state = 0; state < 2; ++state) {
            for (int32_t piece = 0; piece < 3; ++piece) {
                ASSERT_NE(set.GetFrame(0, state, piece), nullptr) << name << " vertical bar";
                ASSERT_NE(set.GetFrame(5, state, piece), nullptr) << name << " horizontal bar";
            }
            EXPECT_GE(set.GetFrame(0, state, 1)->height, 480) << name;
            EXPECT_GE(set.GetFrame(5, state, 1)->width, 640) << name;
        }
        ASSERT_NE(set.GetFrame(1, 0, 0), nullptr) << name << " plate with text";
        ASSERT_NE(set.GetFrame(1, 1, 0), nullptr) << name << " plate";
        // Text starts at pixel 33 and may run for 79, so the plate has to be at least 112 wide.
        EXPECT_GE(set.GetFrame(1, 0, 0)->width, 33 + 79) << name << ": room for 79 pixels of text from 33";
        for (int32_t c = 0; c < 4; ++c) {
            ASSERT_NE(set.GetFrame(2, 0, c), nullptr) << name << " corner " << c;
            ASSERT_NE(set.GetFrame(2, 1, c), nullptr) << name << " strip " << c;
        }
        // Strips 0 and 2 run along the width and strips 1 and 3 along the height, so they are
        // measured in different directions.
        EXPECT_GE(set.GetFrame(2, 1, 0)->width, 640);
        EXPECT_GE(set.GetFrame(2, 1, 1)->height, 480);
        EXPECT_GE(set.GetFrame(2, 1, 2)->width, 640);
        EXPECT_GE(set.GetFrame(2, 1, 3)->height, 480);
        ASSERT_NE(set.GetFrame(4, 2, 1), nullptr) << name << " slider track";
    }
}

// The frames the controls address, each in the compression its drawing routine reads (a
// routine finds no pixels in a set of the other kind), with the size the layout needs.
struct ControlFrame {
    const char* set;
    // Row, index and column go to GetFrame in this order and mean the action, the direction in it
    // and the frame in that.
    int32_t row;
    int32_t index;
    int32_t column;
    // The compression belongs to the whole set, so the rows of one set must agree on it.
    int32_t kind;
    int32_t width; // 0: any
    int32_t height;
};

// A size of 0 leaves that side unchecked: the trough with 0 and 18 may have any width but must be
// 18 high. For runs of frames, such as swatches 0 and 7 or arc segments 0 and 24, the table names
// the two ends.
const ControlFrame kControlFrames[] = {
    {kScrollBarSprites, 1, 0, 0, kSpriteNoCompression, 128, 28}, // menu button, up
    {kScrollBarSprites, 1, 0, 1, kSpriteNoCompression, 128, 28}, // pressed
    {kScrollBarSprites, 4, 0, 0, kSpriteNoCompression, 8, 18},   // slider arrows
    {kScrollBarSprites, 4, 1, 1, kSpriteNoCompression, 8, 18},
    {kScrollBarSprites, 4, 2, 2, kSpriteNoCompression, 0, 0}, // slider track
    {kNewScrollBarSprites, 4, 1, 1, kSpriteNoCompression, 8, 18},
    {kNewScrollBarSprites, 4, 2, 0, kSpriteNoCompression, 0, 18}, // trough
    {kWalkerScrollBarSprites, 4, 2, 1, kSpriteNoCompression, 640, 18},
    {kTScrollBarSprites, 3, 0, 0, kSpriteNoCompression, 14, 8}, // list arrows
    {kTScrollBarSprites, 3, 1, 1, kSpriteNoCompression, 14, 8},
    {kTScrollBarSprites, 3, 2, 1, kSpriteNoCompression, 14, 480}, // list track
    {kTScrollBarSprites, 0, 1, 1, kSpriteNoCompression, 11, 480}, // list thumb
    {kWalkerScrollBarSprites, 3, 2, 2, kSpriteNoCompression, 14, 0},
    {kGameResultScrollBarSprites, 3, 1, 0, kSpriteNoCompression, 14, 8},
    {kWalkerBoxSprites, 0, 0, 0, kSpriteZeroCompression, 95, 21},  // name box
    {kWalkerBoxSprites, 0, 0, 1, kSpriteZeroCompression, 102, 21}, // army list box
    {kWalkerBoxSprites, 0, 0, 2, kSpriteZeroCompression, 23, 21},  // box round a swatch
    {kWalkerBoxSprites, 0, 1, 0, kSpriteZeroCompression, 0, 0},    // marker
    {kColourSprites, 0, 0, 0, kSpriteNoCompression, 21, 19},       // swatches
    {kColourSprites, 0, 0, 7, kSpriteNoCompression, 21, 19},
    {kColourSprites, 0, 1, 7, kSpriteNoCompression, 21, 19},
    {kAlienEarthBackSprites, 0, 0, 1, kSpriteNoCompression, 640, 480}, // set-up background
    {kMainGamePanelSprites, 12, 9, 0, kSpriteZeroCompression, 0, 0},   // arc knob
    {kMainGamePanelSprites, 12, 11, 0, kSpriteZeroCompression, 0, 0},  // arc segments
    {kMainGamePanelSprites, 12, 11, 24, kSpriteZeroCompression, 0, 0},
};

TEST(InterfaceContent, TheControlsFindEveryFrameTheyAddress)
{
    for (const ControlFrame& f : kControlFrames) {
        const std::vector<uint8_t> bytes = Entry(f.set);
        SpriteSetClass set;
        ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), nullptr), 1) << f.set;
        // Names the frame in each failure, as the set's name followed by, say, "(4, 2, 1)";
        // without it the loop would not show which row failed.
        const std::string where = std::string(f.set) + " (" + std::to_string(f.row) + ", " +
                                  std::to_string(f.index) + ", " + std::to_string(f.column) + ")";
        EXPECT_EQ(set.compressionKind, f.kind) << where;
        const SpriteFrameClass* frame = set.GetFrame(f.row, f.index, f.column);
        // Stops the test on a missing frame, because the size checks below read through the
        // pointer.
        ASSERT_NE(frame, nullptr) << where;
        if (f.width) {
            EXPECT_EQ(frame->width, f.width) << where;
        }
        if (f.height) {
            EXPECT_EQ(frame->height, f.height) << where;
        }
    }
    // Eight colours and 25 segments, no more.
    const std::vector<uint8_t> colours = Entry(kColourSprites);
    SpriteSetClass set;
    ASSERT_EQ(set.Parse(colours.data(), colours.size(), nullptr), 1);
    // The table proves that the last frame is there, and these counts prove that nothing follows
    // it: frames 0 to 7 make 8, and 0 to 24 make 25.
    EXPECT_EQ(set.GetFrameCount(0, 0), 8u);
    EXPECT_EQ(set.GetFrameCount(0, 1), 8u);
    const std::vector<uint8_t> panel = Entry(kMainGamePanelSprites);
    // The same object is parsed a second time, so this also relies on Parse replacing the colour
    // set it held.
    ASSERT_EQ(set.Parse(panel.data(), panel.size(), nullptr), 1);
    EXPECT_EQ(set.GetFrameCount(12, 11), 25u);
}

TEST(InterfaceContent, OtherNamesHaveNoSet)
{
    // An unknown name gives a set without actions, so a caller can tell it by the empty list.
    EXPECT_EQ(InterfaceSpriteSet("Unknown.spt").actions.size(), 0u);
}

} // namespace
