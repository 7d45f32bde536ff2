// Sprite set files: the zero-run encoder against hand-written bytes, writer-to-reader round
// trips of every kind, and hostile entries that must load as empty sets.
#include "core/ResourcePack.h"
#include "data/SpriteSet.h"
#include "media/Display.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Sizes the buffer with ZeroRunsBound, lets EncodeZeroRuns fill it, then trims it to the length
// the encoder reports. The golden-byte, decode and round-trip tests all get their encoded bytes
// here. The checks are EXPECT rather than ASSERT because GoogleTest's ASSERT macros need a
// function returning void.
std::vector<uint8_t> Encode(int32_t width, int32_t height, const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> out(ZeroRunsBound(width, height));
    // Starts at -1 so that an encoder which leaves the length unset fails the check below instead
    // of passing as an empty result.
    int32_t length = -1;
    uint8_t* result = EncodeZeroRuns(width, height, pixels.data(), out.data(), &length);
    // The result must be the caller's own buffer, not a second allocation that somebody would have
    // to free.
    EXPECT_EQ(result, out.data());
    EXPECT_GE(length, 0);
    // Callers allocate by the bound, so a longer result would mean bytes written past their
    // buffer.
    EXPECT_LE(static_cast<size_t>(length), out.size());
    out.resize(static_cast<size_t>(length));
    return out;
}

// One golden case: width x height raw pixels, row after row, and the exact bytes expected.
// TwoPairsAndAGap reads as 1 row and 2 pairs: 2 zeros then the 2 pixels 5 6, and 1 zero then the 1
// pixel 7. A row that starts with a pixel opens with a zero count of 0, and one that ends in zeros
// closes with a non-zero count of 0.
struct EncodeCase {
    const char* name;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> encoded;
};
// GoogleTest finds this by argument type and prints the case name in failures; without it the
// struct would be shown as raw bytes.
void PrintTo(const EncodeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The bytes are little-endian int16 counts: rows, then per row the pairs, and per pair the
// zero count, the non-zero count and the non-zero bytes.
const EncodeCase kEncodeCases[] = {
    {"TwoPairsAndAGap", 6, 1, {0, 0, 5, 6, 0, 7}, {1, 0, 2, 0, 2, 0, 2, 0, 5, 6, 1, 0, 1, 0, 7}},
    {"AllZeroRow", 4, 1, {0, 0, 0, 0}, {1, 0, 1, 0, 4, 0, 0, 0}},
    {"WidthZero", 0, 2, {}, {2, 0, 0, 0, 0, 0}},
    {"StartsWithAPixelEndsInZeros", 4, 1, {3, 0, 0, 0}, {1, 0, 2, 0, 0, 0, 1, 0, 3, 3, 0, 0, 0}},
    {"TwoRows", 2, 2, {0, 9, 8, 0}, {2, 0, 1, 0, 1, 0, 1, 0, 9, 2, 0, 0, 0, 1, 0, 8, 1, 0, 0, 0}},
    {"NoRows", 5, 0, {}, {0, 0}},
};

class ZeroRuns : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ZeroRuns, MatchesTheGoldenBytes)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(Encode(c.width, c.height, c.pixels), c.encoded);
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Golden, ZeroRuns, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZeroRunsWide, MoreThan170RunsInARow)
{
    // 344 pixels alternating 0 and 9: 172 pairs (1, 1, 9), more than a table of 170 pairs
    // holds. Expected: rows 1, pairs 172 (0xAC), then 172 times 01 00 01 00 09.
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> expected = {1, 0, 0xAC, 0};
    for (int i = 0; i < 172; ++i) {
        pixels.insert(pixels.end(), {0, 9});
        expected.insert(expected.end(), {1, 0, 1, 0, 9});
    }
    EXPECT_EQ(Encode(344, 1, pixels), expected);
}

// Decodes by drawing into a zero 640 x 480 buffer: raw pixels of 0 are the gaps.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& encoded, int32_t width, int32_t height)
{
    test::BackBuffer unused;
    std::vector<uint8_t> frame(640 * 480, 0);
    // The last argument is the row pitch of the target. It has to agree with the y * 640 used
    // below to cut the rows out again, and a sprite wider than 640 would not fit the buffer.
    theDisplay->DrawRleSpriteToBuffer(0, 0, frame.data(), encoded.data(), 640);
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        pixels.insert(pixels.end(), frame.begin() + y * 640, frame.begin() + y * 640 + width);
    }
    return pixels;
}

// Checks encoder and decoder against each other on sizes too large to write out by hand: a full
// 640 row with 320 pairs, a single column, a square and an odd width.
TEST(ZeroRunsWide, DecodesBackToTheRawPixels)
{
    // The fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    struct Size {
        int32_t width;
        int32_t height;
    };
    for (Size s : {Size{640, 3}, Size{1, 7}, Size{48, 48}, Size{333, 5}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(s.width * s.height));
        // In the random part about a third of the pixels are 0 by choice. A second draw whose low
        // byte is 0 adds a few more, which does no harm: they are simply further gaps.
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Every other pixel 0 on the first row (320 runs across 640), random after.
            pixels[i] = i < static_cast<size_t>(s.width)
                            ? static_cast<uint8_t>(i % 2 ? 7 : 0)
                            : static_cast<uint8_t>(random() % 3 == 0 ? 0 : random());
        }
        EXPECT_EQ(Decode(Encode(s.width, s.height, pixels), s.width, s.height), pixels)
            << s.width << " x " << s.height;
    }
}

// Text that matches no name gives 0, the same value as "NoCompressed" and "Stand". A wrong letter
// case is therefore not an error but silently selects the default, which
// LowerCaseKindNameReadsAsRawPixels relies on.
TEST(SpriteSetTexts, KindNamesAreComparedExactly)
{
    EXPECT_EQ(SpriteSetClass::ParseCompression("NoCompressed"), 0);
    EXPECT_EQ(SpriteSetClass::ParseCompression("ZeroCompressed"), 1);
    EXPECT_EQ(SpriteSetClass::ParseCompression("CompiledCompressed"), 2);
    EXPECT_EQ(SpriteSetClass::ParseCompression("zerocompressed"), 0);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("Build"), 2);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("Stand"), 0);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("GeneralMove"), 1);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("SpecialMove"), 133);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("GeneralAttack"), 110);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("SpecialAttack"), 111);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("SubTree"), 4);
    EXPECT_EQ(SpriteSetClass::ParseActionKind("subtree"), 0);
    EXPECT_EQ(SpriteSetClass::ParseActionKind(""), 0);
}

// A frame whose every field differs from the others, so a field read from the wrong place
// shows.
SpriteFrameSource DistinctFrame(int32_t width, int32_t height, int seed)
{
    SpriteFrameSource f;
    SpriteFrameRecord& r = f.record;
    // Negative values reveal a lost sign, and shadowWidthPercent, above 127, reveals an unsigned
    // byte read as signed. The seed shifts every field so that neighbouring frames differ too.
    r.anchorX = static_cast<int16_t>(-101 - seed);
    r.anchorY = static_cast<int16_t>(102 + seed);
    r.animationRate = static_cast<int16_t>(3 + seed);
    r.shadowWidthPercent = static_cast<uint8_t>(200 + seed);
    r.shadowHeightPercent = static_cast<uint8_t>(55 + seed);
    r.stepLength = static_cast<int16_t>(-7 - seed);
    r.shadowOffsetX = static_cast<int8_t>(-8 - seed);
    r.shadowOffsetY = static_cast<int8_t>(9 + seed);
    r.width = width;
    r.height = height;
    // The draw offsets are large but stay within 16 bits, because Parse rejects positions outside
    // that range.
    r.drawOffsetX = -30000 - seed;
    r.drawOffsetY = 30001 + seed;
    r.muzzle1X = static_cast<int16_t>(11 + seed);
    r.muzzle2X = static_cast<int16_t>(-12 - seed);
    r.muzzle1Y = static_cast<int16_t>(13 + seed);
    r.muzzle2Y = static_cast<int16_t>(-14 - seed);
    r.hotSpotX = 15 + seed;
    r.hotSpotY = -16 - seed;
    for (int k = 0; k < 4; ++k) {
        // The four bytes of a word differ from each other, so a swapped byte order shows as well
        // as a swapped word.
        r.reservedWords[k] = 0x01020304 * (k + 1) + seed;
    }
    for (int32_t i = 0; i < width * height; ++i) {
        // Puts a 0 at every fifth position to give the zero-run form gaps to encode. A 3 x 2 frame
        // with seed 0 gets 0 1 2 3 4 0; a frame without columns gets no pixels.
        f.pixels.push_back(static_cast<uint8_t>((i + seed) % 5 == 0 ? 0 : i + seed));
    }
    return f;
}

// The shape is uneven on purpose: directions of 2 and 1 frames, then 1 direction of 1 frame, then
// an action with no directions. Frame sizes and seeds differ, so mixed-up indices or a wrong pixel
// length lead to a mismatch.
SpriteSetSource ThreeActionSet(int32_t kind)
{
    SpriteSetSource s;
    s.compressionKind = kind;
    s.skipDraw = 1;
    s.actions.push_back(
        {"Stand", {{DistinctFrame(3, 2, 0), DistinctFrame(4, 1, 1)}, {DistinctFrame(2, 2, 2)}}});
    s.actions.push_back({"GeneralMove", {{DistinctFrame(5, 3, 3)}}});
    s.actions.push_back({"Build", {}});
    return s;
}

// Compares field by field so that a failure names the field. A field added to the record needs a
// line here and a distinct value in DistinctFrame, or its loss in a round trip goes unnoticed.
// Pixels are left to the caller.
void ExpectSameRecord(const SpriteFrameRecord& a, const SpriteFrameRecord& b)
{
    EXPECT_EQ(a.anchorX, b.anchorX);
    EXPECT_EQ(a.anchorY, b.anchorY);
    EXPECT_EQ(a.animationRate, b.animationRate);
    EXPECT_EQ(a.shadowWidthPercent, b.shadowWidthPercent);
    EXPECT_EQ(a.shadowHeightPercent, b.shadowHeightPercent);
    EXPECT_EQ(a.stepLength, b.stepLength);
    EXPECT_EQ(a.shadowOffsetX, b.shadowOffsetX);
    EXPECT_EQ(a.shadowOffsetY, b.shadowOffsetY);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.drawOffsetX, b.drawOffsetX);
    EXPECT_EQ(a.drawOffsetY, b.drawOffsetY);
    EXPECT_EQ(a.muzzle1X, b.muzzle1X);
    EXPECT_EQ(a.muzzle2X, b.muzzle2X);
    EXPECT_EQ(a.muzzle1Y, b.muzzle1Y);
    EXPECT_EQ(a.muzzle2Y, b.muzzle2Y);
    EXPECT_EQ(a.hotSpotX, b.hotSpotX);
    EXPECT_EQ(a.hotSpotY, b.hotSpotY);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a.reservedWords[k], b.reservedWords[k]);
    }
}

class SpriteSetRoundTrip : public ::testing::TestWithParam<int32_t> {};

TEST_P(SpriteSetRoundTrip, KeepsEveryFrameField)
{
    const int32_t kind = GetParam();
    const SpriteSetSource source = ThreeActionSet(kind);
    const std::vector<uint8_t> bytes = WriteSpriteSet(source);
    SpriteSetClass set;
    std::string error;
    // ASSERT, because the checks below index into the tables that a successful parse fills.
    ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), &error), 1) << error;
    EXPECT_EQ(set.compressionKind, kind);
    EXPECT_EQ(set.skipDraw, 1);
    ASSERT_EQ(set.actionCount, 3u);
    // These numbers come from the action names through ParseActionKind; they equal the entry
    // positions here just because the names were chosen in that order.
    EXPECT_EQ(set.actionKinds, (std::vector<int32_t>{0, 1, 2}));
    // The Build action has no directions but still counts as an action.
    EXPECT_EQ(set.directionCounts, (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ(set.frameCounts[0], (std::vector<uint32_t>{2, 1}));
    EXPECT_EQ(set.frameCounts[1], (std::vector<uint32_t>{1}));
    for (size_t a = 0; a < source.actions.size(); ++a) {
        for (size_t d = 0; d < source.actions[a].directions.size(); ++d) {
            for (size_t f = 0; f < source.actions[a].directions[d].size(); ++f) {
                const SpriteFrameSource& want = source.actions[a].directions[d][f];
                const SpriteFrameClass* got =
                    set.GetFrame(static_cast<int32_t>(a), static_cast<int32_t>(d), static_cast<int32_t>(f));
                ASSERT_NE(got, nullptr);
                ExpectSameRecord(want.record, *got);
                const SurfaceImageClass& image = *got->pixelImage;
                // What the image holds depends on the kind: the raw pixels, the still encoded zero
                // runs with their encoded length, or nothing. Even in the last case the image
                // object itself exists, since it is dereferenced above.
                if (kind == kSpriteNoCompression) {
                    EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + image.pixelBytes),
                              want.pixels);
                } else if (kind == kSpriteZeroCompression) {
                    EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + image.pixelBytes),
                              Encode(want.record.width, want.record.height, want.pixels));
                } else {
                    EXPECT_EQ(image.pixels, nullptr);
                    EXPECT_EQ(image.pixelBytes, 0);
                }
            }
        }
    }
    // Indices just outside the set: a third frame where there are two, a direction of the action
    // that has none, and an action past the last. Each gives null, and a negative action gives a
    // frame count of 0.
    EXPECT_EQ(set.GetFrame(0, 0, 2), nullptr);
    EXPECT_EQ(set.GetFrame(2, 0, 0), nullptr);
    EXPECT_EQ(set.GetFrame(3, 0, 0), nullptr);
    EXPECT_EQ(set.GetFrameCount(-1, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpriteSetRoundTrip, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

TEST(SpriteSetKinds, RunLengthFramesKeepTheirRowsForThePlainCopies)
{
    // Columns 0 to 5 of the box around the pixels: row 0's pixels end at column 5 and row 2
    // starts at column 0. The empty row has none; the gaps stay 0.
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    SpriteFrameSource f;
    f.record = FrameRecord(7, 3);
    // Column 6 is 0 in all three rows, so the box is 6 columns wide although the frame is 7.
    f.pixels = {0, 0, 5, 6, 0, 7, 0, /**/ 0, 0, 0, 0, 0, 0, 0, /**/ 1, 0, 0, 0, 0, 0, 0};
    s.actions.push_back({"Stand", {{f, DistinctFrame(0, 2, 0)}}});
    for (int32_t kind : {kSpriteZeroCompression, kSpriteNoCompression}) {
        // The same frames are written in both forms; just the zero-run form gets rows, and the raw
        // form must leave the pointer null.
        s.compressionKind = kind;
        const std::vector<uint8_t> bytes = WriteSpriteSet(s);
        SpriteSetClass set;
        ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), nullptr), 1);
        SurfaceImageClass& image = *set.frames[0][0][0].pixelImage;
        if (kind == kSpriteNoCompression) {
            EXPECT_EQ(image.runLengthRows, nullptr);
            continue;
        }
        ASSERT_NE(image.runLengthRows, nullptr);
        const RunLengthRowsClass& rows = *image.runLengthRows;
        EXPECT_EQ(rows.height, 3);
        ASSERT_EQ(rows.rows.size(), 3u);
        EXPECT_EQ(rows.rows[0].offset, 0);
        EXPECT_EQ(rows.rows[0].start, 0);
        EXPECT_EQ(rows.rows[0].width, 6);
        EXPECT_EQ(rows.rows[1].width, 0);
        // Row 1 stores nothing, so row 2 follows directly on the 6 bytes of row 0.
        EXPECT_EQ(rows.rows[2].offset, 6);
        EXPECT_EQ(rows.rows[2].start, 0);
        EXPECT_EQ(rows.rows[2].width, 6);
        // Gaps inside the box are stored as 0 bytes: 6 + 0 + 6 = 12 in all.
        EXPECT_EQ(rows.pixels, (std::vector<uint8_t>{0, 0, 5, 6, 0, 7, 1, 0, 0, 0, 0, 0}));
        // A frame without columns has rows without pixels.
        const RunLengthRowsClass* none = set.frames[0][0][1].pixelImage->runLengthRows.get();
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(none->pixels.empty());
        // New pixels are no longer those the rows were made from.
        const uint8_t other[] = {0, 0};
        image.SetPixels(other, 2);
        EXPECT_EQ(image.runLengthRows, nullptr);
    }
}

TEST(SpriteSetKinds, CompiledSetsConsumeNoPixelBytes)
{
    // Kind 2 writes only records: 14 + 4 + 9 + 4 + 4 + 4 + 2 x 60 bytes.
    SpriteSetSource s;
    s.compressionKind = kSpriteCompiledCompression;
    s.actions.push_back({"Stand", {{DistinctFrame(10, 10, 0), DistinctFrame(10, 10, 1)}}});
    const std::vector<uint8_t> bytes = WriteSpriteSet(s);
    // The terms in file order: length and letters of the compression text, action count, length
    // and letters of "Stand", skip flag, direction count, frame count, and two records of 60
    // bytes, 167 in total.
    EXPECT_EQ(bytes.size(), 4u + 18 + 4 + 4 + 5 + 4 + 4 + 4 + 120);
    SpriteSetClass set;
    ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), nullptr), 1);
    // 15 + seed 1. The second record is found straight after the first, with no room left for the
    // 100 pixels its size would suggest.
    EXPECT_EQ(set.GetFrame(0, 0, 1)->hotSpotX, 16);
}

TEST(SpriteSetKinds, LowerCaseKindNameReadsAsRawPixels)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    s.actions.push_back({"Stand", {{DistinctFrame(2, 1, 1)}}});
    std::vector<uint8_t> bytes = WriteSpriteSet(s);
    // Bytes 0 to 3 hold the text length, so byte 4 is the first letter.
    bytes[4] = 'z'; // "zeroCompressed"
    SpriteSetClass set;
    ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), nullptr), 1);
    EXPECT_EQ(set.compressionKind, kSpriteNoCompression);
    // Read as raw, the 2 x 1 frame takes just 2 bytes. The zero-run data is longer, and the bytes
    // left over at the end do not make the parse fail.
    EXPECT_EQ(set.GetFrame(0, 0, 0)->pixelImage->pixelBytes, 2);
}

TEST(SpriteSetKinds, SecondLayerOffsetNeedsSubTreeAtEntryFour)
{
    // Builds a set whose entry `at` is named SubTree and the others Stand. The x draw offset grows
    // with the entry number, so the result shows which entry it was taken from: 15 + 4 = 19 for
    // entry 4.
    auto setWithSubTreeAt = [](size_t at, size_t actions) {
        SpriteSetSource s;
        for (size_t a = 0; a < actions; ++a) {
            SpriteFrameSource f = DistinctFrame(1, 1, 0);
            f.record.anchorX = 10;
            f.record.anchorY = -20;
            f.record.drawOffsetX = 15 + static_cast<int32_t>(a);
            f.record.drawOffsetY = 32767;
            s.actions.push_back({a == at ? "SubTree" : "Stand", {{f}}});
        }
        return s;
    };
    test::ScratchDir dir;
    PackWriterClass pack;
    pack.AddEntry("four.spt", WriteSpriteSet(setWithSubTreeAt(4, 5)));
    pack.AddEntry("three.spt", WriteSpriteSet(setWithSubTreeAt(3, 5)));
    ASSERT_TRUE(pack.WriteFile(dir.File("Data4.rsc")));
    auto reader = std::make_unique<ResourcePackClass>();
    test::ScopedGlobal<ResourcePackClass*> current{theResourcePack, reader.get()};
    ASSERT_EQ(reader->Open(dir.File("Data4.rsc")), 1);
    SpriteSetClass four("four.spt");
    SpriteSetClass three("three.spt");
    // The pack is taken away before the checks, so the sets must not depend on the reader once
    // they are constructed.
    current.Set(nullptr);
    reader.reset();
    EXPECT_EQ(four.HasAction(4), 1);
    // (4 + 15 - 10, 32767 + 20 truncated to 16 bits)
    EXPECT_EQ(four.secondLayerOffsetX, 9);
    // 32767 - (-20) = 32787 wraps to -32749 in 16 bits.
    EXPECT_EQ(four.secondLayerOffsetY, static_cast<int16_t>(32787));
    // This set does have an entry 4, but it is a Stand; and SubTree at entry 3 does not count as
    // action 3 either.
    EXPECT_EQ(three.HasAction(4), 0);
    EXPECT_EQ(three.HasAction(3), 0);
    EXPECT_EQ(three.secondLayerOffsetX, 0);
    EXPECT_EQ(three.secondLayerOffsetY, 0);
}

// --- Hostile entries ---

// Offsets in the bytes of HostileBase(): the compression text (4 + 12 "NoCompressed"),
// the action count at 16, the kind text "Stand" at 20, the skip flag at 29, the direction
// count at 33, the frame count at 37, the frame record at 41 (width at 53, height at 57),
// then 2 x 2 pixels at 101.
std::vector<uint8_t> HostileBase()
{
    // The offsets listed above hold just for this action name, compression kind and 2 x 2 frame.
    // Changing one of them moves the fields that kHostileCases overwrites.
    SpriteSetSource s;
    s.actions.push_back({"Stand", {{DistinctFrame(2, 2, 1)}}});
    return WriteSpriteSet(s);
}

// Overwrites four bytes in little-endian order: 1000 (0x3E8) becomes E8 03 00 00. The caller must
// keep at + 4 within the vector, as nothing is checked here.
void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k) {
        bytes[at + k] = static_cast<uint8_t>(v >> (8 * k));
    }
}

// A single damaged field: `value` replaces the four bytes at offset `at` of HostileBase(). The
// rest of the entry stays valid, so a rejection has to come from that field.
struct HostileCase {
    const char* name;
    size_t at;
    uint32_t value;
};
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// The values aim at arithmetic as well as range. An action count of 0x40000000 times 4 bytes wraps
// to 0 in 32 bits, and a width of 0x7FFFFFFF times height 2 overflows a signed 32-bit product.
// PixelsPastTheEnd asks for 2 x 3 = 6 pixels where 4 remain. 0xFFFF7FFF is -32769, one below the
// 16-bit range.
const HostileCase kHostileCases[] = {
    {"HugeTextLength", 0, 0xFFFFFFF0u},
    {"HugeActionCount", 16, 0x40000000u},
    {"NegativeActionCount", 16, 0xFFFFFFFFu},
    {"HugeKindTextLength", 20, 1000},
    {"HugeDirectionCount", 33, 0x7FFFFFFFu},
    {"HugeFrameCount", 37, 0x10000000u},
    {"NegativeWidth", 53, 0xFFFFFFFEu},
    {"HugeWidth", 53, 0x7FFFFFFFu},
    {"NegativeHeight", 57, 0x80000000u},
    {"PixelsPastTheEnd", 57, 3},
    // Draw offsets and hot spots beyond 16 bits (the record's fields at 20, 24, 36 and 40).
    {"DrawOffsetXAbove16Bits", 61, 32768},
    {"DrawOffsetYBelow16Bits", 65, 0xFFFF7FFFu},
    {"DrawOffsetXLargest", 61, 0x7FFFFFFFu},
    {"HotSpotXBelow16Bits", 77, 0x80000000u},
    {"HotSpotYAbove16Bits", 81, 32768},
};

// The 16-bit extremes are positions and load.
TEST(SpriteSetPositions, SixteenBitOffsetsAndHotSpotsLoad)
{
    // Sets the four position fields to the ends of the range, 0xFFFF8000 being -32768. The values
    // just outside, 32768 and -32769, are rejected in kHostileCases, so the two tests together fix
    // the limit.
    std::vector<uint8_t> bytes = HostileBase();
    PutU32At(bytes, 61, 32767);
    PutU32At(bytes, 65, 0xFFFF8000u);
    PutU32At(bytes, 77, 0xFFFF8000u);
    PutU32At(bytes, 81, 32767);
    SpriteSetClass set;
    std::string error;
    ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), &error), 1) << error;
    const SpriteFrameClass* f = set.GetFrame(0, 0, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->drawOffsetX, 32767);
    EXPECT_EQ(f->drawOffsetY, -32768);
    EXPECT_EQ(f->hotSpotX, -32768);
    EXPECT_EQ(f->hotSpotY, 32767);
}

class HostileSpriteSet : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSpriteSet, LoadsAsAnEmptySet)
{
    std::vector<uint8_t> bytes = HostileBase();
    // Guards the offset table: 101 bytes before the pixels plus 4 pixels. If the layout changes,
    // this fails first instead of the cases quietly damaging other fields.
    ASSERT_EQ(bytes.size(), 105u);
    PutU32At(bytes, GetParam().at, GetParam().value);
    // An exactly sized copy, so a read past the end shows under the address sanitizer.
    std::vector<uint8_t> exact(bytes);
    SpriteSetClass set;
    std::string error;
    EXPECT_EQ(set.Parse(exact.data(), exact.size(), &error), 0);
    EXPECT_FALSE(error.empty());
    // Nothing half-read may remain. A bad draw offset, for example, is met after the action count
    // was read, yet the count must be 0 again.
    EXPECT_EQ(set.actionCount, 0u);
    EXPECT_EQ(set.GetFrame(0, 0, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostileSpriteSet, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts each kind of file at every length from 0 upwards, so the end falls inside texts, counts,
// records and pixels in turn. The longest prefix lacks just the last byte of the Build action's
// direction count; all frames before it are complete and must still be dropped.
TEST(HostileSpriteSetTruncated, EveryShorterEntryLoadsAsAnEmptySet)
{
    for (int32_t kind : {0, 1, 2}) {
        const std::vector<uint8_t> bytes = WriteSpriteSet(ThreeActionSet(kind));
        for (size_t n = 0; n < bytes.size(); ++n) {
            // A copy of its own size, because reading too far within `bytes` itself would find
            // valid data and go unnoticed.
            std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
            SpriteSetClass set;
            // ASSERT stops at the first bad length instead of repeating the failure for the ones
            // after it.
            ASSERT_EQ(set.Parse(prefix.data(), prefix.size(), nullptr), 0)
                << "kind " << kind << ", " << n << " bytes";
            ASSERT_EQ(set.actionCount, 0u);
        }
    }
}

TEST(HostileSpriteSetTruncated, ZeroCompressedFramesTooWideForTheRunLengthForm)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    SpriteFrameSource f;
    // 40000 does not fit the int16 counts of the run-length form, whose largest value is 32767.
    // With height 0 the frame needs no pixels, so missing data cannot be the reason for the
    // rejection.
    f.record = FrameRecord(40000, 0);
    s.actions.push_back({"Stand", {{f}}});
    const std::vector<uint8_t> bytes = WriteSpriteSet(s);
    SpriteSetClass set;
    std::string error;
    EXPECT_EQ(set.Parse(bytes.data(), bytes.size(), &error), 0);
    // Checks the reason too, so that a failure for some other cause does not pass.
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(HostileSpriteSetInPack, ReadsNothingOfTheNextEntryAndSaysSo)
{
    // The damaged set claims 2 x 3 pixels but holds 2 x 2: the next entry's bytes follow
    // at once in the pack and must not be taken for its pixels.
    std::vector<uint8_t> bytes = HostileBase();
    // Raises the height from 2 to 3. The two missing pixels could be filled from the 64 sevens of
    // the next entry if the reader did not stop at the end of its own.
    PutU32At(bytes, 57, 3);
    test::ScratchDir dir;
    PackWriterClass pack;
    pack.AddEntry("bad.spt", bytes);
    pack.AddEntry("next.bin", std::vector<uint8_t>(64, 7));
    pack.AddEntry("good.spt", HostileBase());
    ASSERT_TRUE(pack.WriteFile(dir.File("Data4.rsc")));
    // Has to exist before the sets are constructed, since loading by name reports damage as a
    // message rather than through a return value.
    test::MessageRecorder messages;
    auto reader = std::make_unique<ResourcePackClass>();
    test::ScopedGlobal<ResourcePackClass*> current{theResourcePack, reader.get()};
    ASSERT_EQ(reader->Open(dir.File("Data4.rsc")), 1);
    SpriteSetClass bad("bad.spt");
    SpriteSetClass good("good.spt");
    SpriteSetClass missing("missing.spt");
    current.Set(nullptr);
    reader.reset();
    EXPECT_EQ(bad.actionCount, 0u);
    // Loaded after the damaged set from the same pack, so one bad entry does not spoil the next.
    EXPECT_EQ(good.actionCount, 1u);
    EXPECT_EQ(missing.actionCount, 0u);
    // An absent entry also gives an empty set, but without a message; just the damaged one is
    // named.
    ASSERT_EQ(messages.Messages().size(), 1u) << "only the damaged set is reported";
    EXPECT_NE(messages.Messages()[0].find("bad.spt"), std::string::npos) << messages.Messages()[0];
}

} // namespace
