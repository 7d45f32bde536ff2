// Bitmap blitters and fills: the clip rule at every edge, the pixel rules through the
// colour tables, and the last guard that keeps every writer inside the back buffer.
#include "DrawHelpers.h"
#include "data/Surface.h"
#include "media/ColourTables.h"
#include "media/Display.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace test;

// A case gives the position of one 3 x 2 bitmap and the window expected after a transparent and
// after an opaque draw, so the three tests below share their positions and differ in the drawing
// call.
class BitmapClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BitmapClip, TransparentCopyDrawsOnlyInsideTheClip)
{
    const ClipCase& c = GetParam();
    BackBuffer buffer(kFill);
    theDisplay->DrawBitmapTransparentClipped(c.x, c.y, 3, 2, kClipBitmap.data(), kClip);
    EXPECT_TRUE(SameWindow(c.transparent, buffer.Window(kWx, kWy, kWw, kWh), kWw));
    // The window comparison sees just the area around the clip. Counting the changed pixels of the
    // buffer and comparing with the changed pixels expected in the window proves that nothing
    // landed elsewhere.
    EXPECT_EQ(buffer.CountNot(kFill),
              0 + static_cast<int32_t>(std::count_if(c.transparent.begin(), c.transparent.end(),
                                                     [](uint8_t v) { return v != kFill; })));
}

TEST_P(BitmapClip, OpaqueCopyDrawsOnlyInsideTheClip)
{
    const ClipCase& c = GetParam();
    BackBuffer buffer(kFill);
    // The opaque copy writes colour 0 as well, so it has its own expected window: a zero in the
    // bitmap replaces the background here and leaves it alone in the other two tests.
    theDisplay->DrawBitmapClipped(c.x, c.y, 3, 2, kClipBitmap.data(), kClip);
    EXPECT_TRUE(SameWindow(c.opaque, buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST_P(BitmapClip, RemappedRowZeroMatchesTheTransparentCopy)
{
    const ClipCase& c = GetParam();
    BackBuffer buffer(kFill);
    // Row 0 of the owner colour table changes no colour, so the result must equal the transparent
    // copy, clipping included.
    theDisplay->DrawBitmapRemapped(c.x, c.y, 3, 2, kClipBitmap.data(), kClip, 0);
    EXPECT_TRUE(SameWindow(c.transparent, buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

INSTANTIATE_TEST_SUITE_P(Edges, BitmapClip, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixel rules (see RuleCase). Expected values follow from HandTables and the owner
// colour table (row 1 turns 112 into 29 and 73 into 35).
const RuleCase kRuleCases[] = {
    {"WithShadow",
     [](const uint8_t* b) { theDisplay->DrawBitmapWithShadow(102, 101, 4, 1, b, kClip); },
     {254, 0, 7, 254},
     {HandTables::Blend(40, 111), 41, 7, HandTables::Blend(43, 111)}},
    {"RemappedRowOne",
     [](const uint8_t* b) { theDisplay->DrawBitmapRemapped(102, 101, 4, 1, b, kClip, 1); },
     {112, 73, 0, 5},
     {29, 35, 42, 5}},
    {"RemappedRowFour",
     [](const uint8_t* b) { theDisplay->DrawBitmapRemapped(102, 101, 4, 1, b, kClip, 4); },
     {112, 73, 0, 5},
     {112, 73, 42, 5}},
    {"RemappedRowPastTheTable",
     [](const uint8_t* b) { theDisplay->DrawBitmapRemapped(102, 101, 4, 1, b, kClip, 200); },
     {112, 73, 0, 5},
     {112, 73, 42, 5}},
    {"RemappedWithShadow",
     [](const uint8_t* b) { theDisplay->DrawBitmapRemappedWithShadow(102, 101, 4, 1, b, kClip, 1); },
     {112, 254, 0, 73},
     {29, HandTables::Blend(41, 111), 42, 35}},
    {"RemappedShadowKey",
     [](const uint8_t* b) { theDisplay->DrawBitmapRemappedShadowKey(102, 101, 4, 1, b, kClip, 1, 7); },
     {7, 254, 112, 0},
     {HandTables::Blend(40, 111), 254, 29, 43}},
    {"RemappedShadowSwap",
     [](const uint8_t* b) { theDisplay->DrawBitmapRemappedShadowSwap(102, 101, 4, 1, b, kClip, 1, 5, 77); },
     {254, 5, 112, 0},
     {HandTables::Blend(40, 111), 77, 29, 43}},
    {"Tinted",
     [](const uint8_t* b) { theDisplay->DrawBitmapTinted(102, 101, 4, 1, b, kClip, 10, 1); },
     {112, 0, 5, 73},
     {HandTables::Blend(10, 29), 41, HandTables::Blend(10, 5), HandTables::Blend(10, 35)}},
    {"TintedPlain",
     [](const uint8_t* b) { theDisplay->DrawBitmapTintedPlain(102, 101, 4, 1, b, kClip, 10); },
     {112, 0, 5, 73},
     {HandTables::Blend(112, 10), 41, HandTables::Blend(5, 10), HandTables::Blend(73, 10)}},
    {"GlowRange",
     [](const uint8_t* b) { theDisplay->DrawBitmapGlowRange(102, 101, 4, 1, b, kClip, 148, 12, 148); },
     {147, 148, 159, 160},
     {147, HandTables::Blend(41, 148), HandTables::Blend(42, 159), 160}},
    {"GlowRangeMovedBase",
     [](const uint8_t* b) { theDisplay->DrawBitmapGlowRange(102, 101, 4, 1, b, kClip, 148, 12, 10); },
     {0, 148, 150, 5},
     {40, HandTables::Blend(41, 10), HandTables::Blend(42, 12), 5}},
    // Light row ((112 - p) mod 256) / 2: p 100 gives row 6, p 112 row 0; p 200 gives 84
    // and p 113 gives 127, both past the table's 32 rows: they stop at row 31.
    {"ShadeClampsTheLightRow",
     [](const uint8_t* b) { theDisplay->ShadeBitmapArea(102, 101, 4, 1, b, kClip, 96, 16, 2); },
     {100, 112, 200, 113},
     {40 + 6, 41, 42 + 31, 43 + 31}},
    {"ShadeSecond",
     [](const uint8_t* b) { theDisplay->ShadeBitmapAreaSecond(102, 101, 4, 1, b, kClip, 96, 16, 2, 5); },
     {100, 0, 110, 112},
     {40 + 6, 41, 42 + 1, 43}},
    {"ShadeDivisorZeroCountsAsOne",
     [](const uint8_t* b) { theDisplay->ShadeBitmapArea(102, 101, 4, 1, b, kClip, 10, 0, 0); },
     {9, 10, 0, 1},
     {40 + 1, 41, 42, 43 + 9}},
    {"TintScaledFull",
     [](const uint8_t* b) { theDisplay->TintScaledBitmapArea(102, 101, 4, 1, b, kClip, 3, 100, 100); },
     {1, 0, 5, 5},
     {HandTables::Blend(3, 40), 41, HandTables::Blend(3, 42), HandTables::Blend(3, 43)}},
    {"ScaledTintedFull",
     [](const uint8_t* b) { theDisplay->DrawBitmapScaledTinted(102, 101, 4, 1, b, kClip, 3, 100, 100); },
     {1, 0, 5, 6},
     {HandTables::Blend(3, 1), 41, HandTables::Blend(3, 5), HandTables::Blend(3, 6)}},
    // Half width: output columns 0 and 1 sample source columns 0 and 2.
    {"ScaledTransparentHalf",
     [](const uint8_t* b) { theDisplay->DrawBitmapScaledTransparent(102, 101, 4, 1, b, kClip, 50, 100); },
     {1, 2, 0, 4},
     {1, 41, 42, 43}},
};

// A case draws a 4 x 1 bitmap at (102, 101) over the background 40, 41, 42, 43 and lists the
// source row and the row expected. Source 0 leaves the background, so 41 in second place means a
// skipped pixel. In WithShadow, 254 is not a colour but blends the background with 111, while 7 is
// copied. ShadowKey makes 7 the shadow value instead, and 254 is then copied like any colour.
class PixelRule : public ::testing::TestWithParam<RuleCase> {};

// The order of the blend arguments is part of the rule: Tinted looks up tint 10 first and the
// remapped pixel second, while TintedPlain takes the pixel first and does not remap it. The glow
// range is half open: start 148 with 12 colours covers 148 to 159, so 147 and 160 are copied. With
// base 10, pixel 150 is the third colour of the range and blends as 10 + 2 = 12.
TEST_P(PixelRule, ChangesTheRowAsTheRuleSays)
{
    // Two similar pairs differ in what is tinted. TintScaledBitmapArea uses the bitmap as a mask
    // and tints the background (40 under tint 3), while DrawBitmapScaledTinted tints the bitmap's
    // own pixel. A divisor of 0 in the shading calls acts as 1: with start 10 and length 0, pixel
    // 9 gives light row 1 and pixel 1 gives row 9.
    ExpectRule(GetParam(), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(Rules, PixelRule, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opaque bitmaps of every width from 1 to 80 (rows are copied as words up to 64 bytes, by
// memcpy beyond), whole and cut by each side of a clip: every byte of the buffer is what a
// byte-by-byte copy of the visible part gives.
TEST(OpaqueBitmaps, EveryWidthCopiesExactlyItsRows)
{
    // The bitmap covers columns from 100 and rows 52 to 60. The second clip drops five columns on
    // the left and, from width 39, some on the right. The third leaves at most four columns. The
    // fourth drops ten columns and three rows and itself reaches beyond the screen. Narrow bitmaps
    // are wholly outside some clips, up to width 5 for the second and 10 for the fourth, and must
    // then draw nothing.
    const ClipRect kClips[] = {{0, 0, 640, 480}, {105, 50, 33, 90}, {0, 0, 104, 61}, {110, 55, 640, 480}};
    for (int32_t width = 1; width <= 80; ++width) {
        std::vector<uint8_t> bitmap(static_cast<size_t>(width) * 9);
        for (size_t i = 0; i < bitmap.size(); ++i) {
            // Values run from 1 to 251. Because 37 and 251 have no common factor, 251 successive
            // bytes are all different, so a copy that starts a byte too early or too late is
            // noticed. The width is added so that the bitmaps differ from one another.
            bitmap[i] = static_cast<uint8_t>(1 + (i * 37 + static_cast<size_t>(width)) % 251);
        }
        for (const ClipRect& clip : kClips) {
            BackBuffer buffer(3, 704);
            theDisplay->DrawBitmapClipped(100, 52, width, 9, bitmap.data(), clip);
            // The expected picture is built without any of the drawing code: a pixel is tested
            // against the clip by itself, with the right and bottom edges excluded, so word copies
            // and cut rows are held to the simplest form of the rule.
            std::vector<uint8_t> expected(640 * 480, 3);
            for (int32_t r = 0; r < 9; ++r) {
                for (int32_t c = 0; c < width; ++c) {
                    const int32_t px = 100 + c;
                    const int32_t py = 52 + r;
                    if (px >= clip.x && px < clip.x + clip.width && py >= clip.y &&
                        py < clip.y + clip.height) {
                        expected[static_cast<size_t>(py * 640 + px)] =
                            bitmap[static_cast<size_t>(r * width + c)];
                    }
                }
            }
            ASSERT_TRUE(SameWindow(expected, buffer.Window(0, 0, 640, 480), 640)) << "width " << width;
            // The window comparison covers the 640 x 480 picture; this check covers the bytes
            // around it.
            ASSERT_TRUE(buffer.GuardsIntact());
        }
    }
}

TEST(ScaledBitmaps, HalfSizeSamplesEveryOtherRowAndColumn)
{
    // 4 x 4 at (102, 101), clip (100, 100, 10, 10): 2 x 2 output of source (0,0) (2,0)
    // (0,2) (2,2).
    const std::vector<uint8_t> bitmap = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    BackBuffer buffer(0);
    // The scale is in percent. The 2 x 2 result is packed at the top left of the drawing position:
    // 1 and 3 come from source row 0, 9 and 11 from source row 2.
    theDisplay->DrawBitmapScaledTransparent(102, 101, 4, 4, bitmap.data(), {100, 100, 10, 10}, 50, 50);
    EXPECT_TRUE(SameWindow({1, 3, 0, 0, 9, 11, 0, 0, 0, 0, 0, 0}, buffer.Window(102, 101, 4, 3), 4));
    EXPECT_EQ(buffer.CountNot(0), 4);
}

TEST(ScaledBitmaps, ScaleAppliesToTheVisiblePart)
{
    // Clipped to columns 103.. : the visible 3 x 1 part at 103 is drawn at 2 x 1,
    // sampling visible columns 0 and 1 (source columns 1 and 2).
    const std::vector<uint8_t> bitmap = {1, 2, 3, 4};
    BackBuffer buffer(0);
    // Clipping comes before scaling. Column 0 of the source is cut, three columns remain, and 67
    // percent of 3 is 2 whole pixels. Drawing starts at the clipped position 103, so 102 keeps its
    // background.
    theDisplay->DrawBitmapScaledTransparent(102, 101, 4, 1, bitmap.data(), {103, 100, 10, 10}, 67, 100);
    EXPECT_TRUE(SameWindow({0, 2, 3, 0, 0}, buffer.Window(102, 101, 5, 1), 5));
}

TEST(Fills, FillRectReducedFillsOneRowPerStep)
{
    // Height 5 with y step 2: rows 0, 2 and 4 are taken, drawn one below the other; width
    // 6 with x step 2: three pixels each.
    BackBuffer buffer(kFill);
    // The steps shrink the area itself: no gaps are left between the drawn pixels. 6 / 2 gives
    // three columns, and the odd height 5 rounds up to three rows because row 4 is still inside.
    theDisplay->FillRectReduced(101, 101, 6, 5, 1, 2, 2);
    EXPECT_TRUE(SameWindow(WindowWith({{1, 1, 1},
                                       {2, 1, 1},
                                       {3, 1, 1},
                                       {1, 2, 1},
                                       {2, 2, 1},
                                       {3, 2, 1},
                                       {1, 3, 1},
                                       {2, 3, 1},
                                       {3, 3, 1}}),
                           buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST(Fills, RemapRectReducedGreysTheReachedPixels)
{
    // The object is not used by name: it must exist before the remap so that the grey lookup has
    // known values.
    HandTables tables;
    BackBuffer buffer(kFill);
    // Width 5, x step 2: pixels i = 0, 1, 2 (i x 2 < 5); height 3, y step 3: one row.
    theDisplay->RemapRectReduced(101, 101, 5, 3, 2, 3);
    // 246 is what the hand-made table gives for the background colour. The same value is expected
    // for the unreduced remap in the next test.
    EXPECT_TRUE(SameWindow(WindowWith({{1, 1, 246}, {2, 1, 246}, {3, 1, 246}}),
                           buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST(Fills, FillAndRemapRects)
{
    HandTables tables;
    BackBuffer buffer(kFill);
    // The 4 x 4 square starts two columns left of the clip and one row above it, so two columns
    // and three rows remain, from (102, 101).
    theDisplay->FillRectClipped(100, 100, 4, 4, kClip, 1);
    // This call takes no clip and changes exactly its 2 x 2 square. The window starts at (100,
    // 100), so the square appears at (5, 4).
    theDisplay->RemapRect(105, 104, 2, 2, 0);
    EXPECT_TRUE(SameWindow(WindowWith({{2, 1, 1},
                                       {3, 1, 1},
                                       {2, 2, 1},
                                       {3, 2, 1},
                                       {2, 3, 1},
                                       {3, 3, 1},
                                       {5, 4, 246},
                                       {6, 4, 246},
                                       {5, 5, 246},
                                       {6, 5, 246}}),
                           buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST(ReducedBitmaps, TakeEveryStepOfTheSource)
{
    // 4 x 3 with steps 2 and 2: rows 0 and 2, columns 0 and 2.
    const std::vector<uint8_t> bitmap = {1, 2, 3, 4, 5, 6, 7, 8, 0, 10, 11, 12};
    BackBuffer buffer(kFill);
    // The sampled pixels are 1, 3, 0 and 11. The opaque form writes the 0 at window position (1,
    // 2); the transparent form leaves its counterpart at (4, 2) untouched, which is why that one
    // is missing from the list.
    theDisplay->DrawBitmapReduced(4, 3, bitmap.data(), 101, 101, 2, 2);
    theDisplay->DrawBitmapReducedTransparent(4, 3, bitmap.data(), 104, 101, 2, 2);
    EXPECT_TRUE(SameWindow(
        WindowWith({{1, 1, 1}, {2, 1, 3}, {1, 2, 0}, {2, 2, 11}, {4, 1, 1}, {5, 1, 3}, {5, 2, 11}}),
        buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST(Copies, KeyedAndOpaqueRectangles)
{
    const std::vector<uint8_t> source = {1, 0, 3, 4, 5, 6, 0, 8, 9, 10, 11, 12}; // pitch 6, 2 rows
    std::vector<uint8_t> keyed(14, 99);                                          // pitch 7
    std::vector<uint8_t> opaque(14, 99);
    // The target starts one byte in and the pitches differ, so 99 must survive before the first
    // row and between the rows. Five of the six source columns are copied: the 6 and the 12 must
    // not appear. The keyed form also keeps 99 where the source is 0, at indexes 2 and 8.
    CopyRectKeyed(keyed.data() + 1, source.data(), 5, 2, 7, 6, 0);
    CopyRectOpaque(opaque.data() + 1, source.data(), 5, 2, 7, 6);
    EXPECT_EQ(keyed, (std::vector<uint8_t>{99, 1, 99, 3, 4, 5, 99, 99, 99, 8, 9, 10, 11, 99}));
    EXPECT_EQ(opaque, (std::vector<uint8_t>{99, 1, 0, 3, 4, 5, 99, 99, 0, 8, 9, 10, 11, 99}));
    // A width of 0 copies nothing. The source begins with 1, so a single stray write would change
    // keyed[0].
    CopyRectKeyed(keyed.data(), source.data(), 0, 2, 7, 6, 0);
    // A null target is accepted and nothing is written; reaching the next line is the proof.
    CopyRectOpaque(nullptr, source.data(), 5, 2, 7, 6);
    EXPECT_EQ(keyed[0], 99);
}

TEST(Copies, CopyRectBetweenBuffersAndTheBackBuffer)
{
    BackBuffer buffer(kFill);
    const std::vector<uint8_t> source = {1, 2, 3, 4, 0, 6}; // 3 x 2 at pitch 3
    // The copy starts at column 1 of the source, so it takes 2, 3 from the first row and 0, 6 from
    // the second. It is opaque, and the 0 is written at (102, 102).
    theDisplay->CopyRect(1, 0, 3, 0, source.data(), 102, 101, buffer.Pixels(), buffer.Pitch(), 0, 2, 2);
    // Takes the whole 3 x 2 source. Its 0 is the middle pixel of the second row, so (106, 104)
    // keeps the background.
    theDisplay->CopyRectTransparent(0, 0, 3, 0, source.data(), 105, 103, buffer.Pixels(), buffer.Pitch(), 0,
                                    3, 2);
    EXPECT_TRUE(SameWindow(WindowWith({{2, 1, 2},
                                       {3, 1, 3},
                                       {2, 2, 0},
                                       {3, 2, 6},
                                       {5, 3, 1},
                                       {6, 3, 2},
                                       {7, 3, 3},
                                       {5, 4, 4},
                                       {7, 4, 6}}),
                           buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST(Copies, CopyPackedAndBitmapToBuffer)
{
    BackBuffer buffer(0);
    std::vector<uint8_t> target(5 * 4, 9); // 5 x 4
    const std::vector<uint8_t> packed = {1, 2, 3, 4};
    // The packed rows follow one another without a gap, while the target advances by 5: 1 and 2 go
    // to indexes 6 and 7, 3 and 4 to 11 and 12.
    theDisplay->CopyPackedToBuffer(1, 1, 2, 2, packed.data(), target.data(), 5);
    // Colour 0 transparent, clipped to the 5 x 4 buffer: only the top-left pixel of the
    // 2 x 2 bitmap at (4, 3) lands.
    const std::vector<uint8_t> bitmap = {7, 0, 0, 8};
    // The pixel that lands is the 7, at index 3 x 5 + 4 = 19. The other three lie past the right
    // or bottom edge, where a missing check would wrap into the next row or leave the vector.
    theDisplay->DrawBitmapToBuffer(4, 3, 2, 2, bitmap.data(), target.data(), 5, 4);
    EXPECT_EQ(target, (std::vector<uint8_t>{9, 9, 9, 9, 9, 9, 1, 2, 9, 9, 9, 3, 4, 9, 9, 9, 9, 9, 9, 7}));
}

TEST(Copies, SaveScreenAreaClipsToTheBound)
{
    BackBuffer buffer(0);
    std::vector<uint8_t> screen(6 * 4);
    for (size_t i = 0; i < screen.size(); ++i) {
        screen[i] = static_cast<uint8_t>(i);
    }
    std::vector<uint8_t> saved(16, 99);
    int16_t x = -1, y = -1, w = -1, h = -1;
    // The request covers columns 4 to 7 and rows -1 to 1 of a 6 x 4 screen. Columns 4 and 5 and
    // rows 0 and 1 remain, and the four outputs report that smaller area, with y moved from -1 to
    // 0.
    uint8_t* result =
        theDisplay->SaveScreenArea(4, -1, 4, 3, 0, screen.data(), 6, 6, 4, saved.data(), &x, &y, &w, &h);
    EXPECT_EQ(result, saved.data());
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // The rows are saved packed at the clipped width of 2, not the requested 4, so the fifth byte
    // is untouched. Whoever puts the area back must use the returned size.
    EXPECT_EQ((std::vector<uint8_t>(saved.begin(), saved.begin() + 5)),
              (std::vector<uint8_t>{4, 5, 10, 11, 99}));

    std::vector<uint8_t> untouched(16, 99);
    // An area wholly outside the bound reports size 0 x 0 and leaves the save buffer alone. The
    // outputs still hold the earlier results before this call, so the zeros must be written by it.
    theDisplay->SaveScreenAreaSecond(10, 10, 4, 3, 0, screen.data(), 6, 6, 4, untouched.data(), &x, &y, &w,
                                     &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(untouched, std::vector<uint8_t>(16, 99));
}

TEST(Copies, SurfaceCopiesKeepToTheSurface)
{
    BackBuffer buffer(0);
    SurfaceClass surface(4, 3);
    SurfaceClass other(3, 3);
    const std::vector<uint8_t> source = {1, 2, 3, 4, 5, 6, 7, 8, 9}; // 3 x 3
    // At (2, 1) the 4 x 3 surface has room for two columns and two rows of the 3 x 3 source: 1, 2
    // and 4, 5.
    theDisplay->CopyBufferToSurface(0, 0, 3, 0, source.data(), 2, 1, &surface, 3, 3);
    EXPECT_EQ(surface.bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 4, 5}));
    // Both sides are clipped. Target column -1 drops the first source column, so reading starts at
    // (3, 1); the next column and the third row are outside the source. The 2 and the 5 remain.
    theDisplay->CopySurfaceToSurface(2, 1, &surface, -1, 0, &other, 3, 3);
    EXPECT_EQ(other.bytes, (std::vector<uint8_t>{2, 0, 0, 5, 0, 0, 0, 0, 0}));
    const std::vector<uint8_t> bitmap = {0, 7, 8, 0};
    // The one pixel that fits is the bitmap's top left, a transparent 0, so the surface stays as
    // it was.
    theDisplay->DrawBitmapToSurface(3, 2, 2, 2, bitmap.data(), &surface, 4, 3);
    EXPECT_EQ(surface.bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 4, 5}));
    // The zeros leave 1 and 5 in place while 7 and 8 are written around them.
    theDisplay->DrawBitmapToSurface(2, 1, 2, 2, bitmap.data(), &surface, 4, 3);
    EXPECT_EQ(surface.bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 7, 0, 0, 8, 5}));
}

TEST(Copies, BackSurfaceCopiesLockTheBackSurface)
{
    BackBuffer buffer(0);
    SurfaceClass back(640, 480);
    SurfaceClass picture(2, 2);
    picture.bytes = {5, 0, 6, 7};
    SurfaceClass* saved = theDisplay->backSurface;
    // The two calls below take no target, so the display's back surface is replaced by a local one
    // that can be inspected. The old pointer is put back before the checks, since the local
    // surface dies with this test.
    theDisplay->backSurface = &back;
    const std::vector<uint8_t> bitmap = {1, 0, 2, 3};
    // Just the first pixel fits into the bottom right corner of the screen.
    theDisplay->DrawBitmapToBackClipped(639, 479, 2, 2, bitmap.data());
    // Column 0 of the picture falls off the left edge, so column 1 lands in screen column 0: a 0
    // in the first row and the 7 in the second.
    theDisplay->BlitSurfaceToBackClipped(-1, 0, 2, 2, &picture);
    theDisplay->backSurface = saved;
    EXPECT_EQ(back.bytes[479 * 640 + 639], 1);
    EXPECT_EQ(back.bytes[0], 0);
    EXPECT_EQ(back.bytes[640], 7);
    // Two bytes differ from 0, the 1 and the 7: what was cut off did not reappear at the other end
    // of a row.
    EXPECT_EQ(std::count(back.bytes.begin(), back.bytes.end(), 0), 640 * 480 - 2);
}

// The last guard: whatever the arguments, no writer leaves the back buffer (see
// ExpectGuarded), and what lands inside it is what a clipped draw would give.
const GuardCase kGuardCases[] = {
    {"BitmapOverTopLeft", [](const uint8_t* b) { theDisplay->DrawBitmap(8, 8, b, -4, -4); }},
    {"BitmapOverBottomRight", [](const uint8_t* b) { theDisplay->DrawBitmap(8, 8, b, 636, 476); }},
    {"TransparentOverRight", [](const uint8_t* b) { theDisplay->DrawBitmapTransparent(636, 10, 8, 8, b); }},
    {"ClippedWithHugeClip",
     [](const uint8_t* b) {
         // The clip is far larger than the screen and cuts nothing away, so the limit has to come
         // from the buffer itself.
         theDisplay->DrawBitmapClipped(636, 476, 8, 8, b, {-1000, -1000, 5000, 5000});
     }},
    {"ScreenClipped",
     [](const uint8_t* b) { theDisplay->DrawBitmapTransparentScreenClipped(-4, 476, 8, 8, b); }},
    {"ScaledPastTheEdge",
     [](const uint8_t* b) {
         // Four times 8 is 32 pixels a side, of which a 4 x 4 corner is on the screen. The size to
         // be limited is the scaled one, not that of the bitmap.
         theDisplay->DrawBitmapScaledTransparent(636, 476, 8, 8, b, {0, 0, 640, 480}, 400, 400);
     }},
    {"ReducedPastTheEdge", [](const uint8_t* b) { theDisplay->DrawBitmapReduced(8, 8, b, 638, 478, 1, 1); }},
    {"ReducedTransparentBeforeTheStart",
     [](const uint8_t* b) { theDisplay->DrawBitmapReducedTransparent(8, 8, b, -3, -3, 1, 1); }},
    {"CopyRectPastTheEnd",
     [](const uint8_t* b) {
         // The target is passed as an explicit pointer and pitch, and here it is the back buffer,
         // so this general copy has to respect the buffer's limits too.
         theDisplay->CopyRect(0, 0, 8, 0, b, 636, 476, theDisplay->pixels, theDisplay->pitch, 0, 8, 8);
     }},
    {"CopyPackedBeforeTheStart",
     [](const uint8_t* b) {
         // The same for a start before the buffer: the first four rows and columns must be
         // dropped, and the source must advance by the same amount.
         theDisplay->CopyPackedToBuffer(-4, -4, 8, 8, b, theDisplay->pixels, theDisplay->pitch);
     }},
};

class LastGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(LastGuard, WritesOnlyInsideTheBuffer)
{
    std::vector<uint8_t> bitmap(64);
    for (int i = 0; i < 64; ++i) {
        // Values 1 to 64 contain no 0, so the transparent writers have no pixel to skip and try to
        // write at all positions.
        bitmap[i] = static_cast<uint8_t>(i + 1);
    }
    ExpectGuarded(GetParam(), bitmap, 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, LastGuard, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LastGuardOutput, InsidePartIsUnchanged)
{
    // The 8 x 8 bitmap at (636, 476): its columns 0 to 3 of rows 0 to 3 land in the corner.
    std::vector<uint8_t> bitmap(64);
    for (int i = 0; i < 64; ++i) {
        bitmap[i] = static_cast<uint8_t>(i + 1);
    }
    BackBuffer buffer(0, 704);
    theDisplay->DrawBitmap(8, 8, bitmap.data(), 636, 476);
    // Bitmap row r starts with 8r + 1, so the rows begin with 1, 9, 17 and 25: the source still
    // advances by the full width of 8 although four columns are drawn.
    EXPECT_TRUE(SameWindow({1, 2, 3, 4, 9, 10, 11, 12, 17, 18, 19, 20, 25, 26, 27, 28},
                           buffer.Window(636, 476, 4, 4), 4));
    EXPECT_EQ(buffer.CountNot(0), 16);
}

TEST(LastGuardOutput, FillsCoverExactlyTheBuffer)
{
    HandTables tables;
    BackBuffer buffer(0, 704);
    // The rectangle reaches past all four sides. A count of 0 pixels other than 5 shows that
    // limiting it does not lose a row or column at the edges.
    theDisplay->FillRect(-100, -100, 2000, 2000, 5);
    EXPECT_EQ(buffer.CountNot(5), 0);
    // The hand-made table turns 5 into 250 throughout. The remap reads a pixel before writing it,
    // so both accesses must stay inside the buffer.
    theDisplay->RemapRect(-100, -100, 2000, 2000, 0);
    EXPECT_EQ(buffer.CountNot(250), 0);
    // Starts inside and runs out at the right and bottom: 40 columns and 10 rows are on the
    // screen, among them the corner pixel checked below.
    theDisplay->FillRectReduced(600, 470, 400, 400, 7, 1, 1);
    // Starts outside at the top left, with 10 x 10 pixels on the screen. They are 250 by now, and
    // the table turns 250 back into 5, the value expected at (0, 0).
    theDisplay->RemapRectReduced(-10, -10, 20, 20, 1, 1);
    EXPECT_TRUE(buffer.GuardsIntact());
    EXPECT_EQ(buffer.At(639, 479), 7);
    EXPECT_EQ(buffer.At(0, 0), 5);
}

TEST(LastGuardOutput, NothingIsDrawnWithoutALockedBuffer)
{
    BackBuffer buffer(0);
    uint8_t* pixels = theDisplay->pixels;
    // A null pointer here stands for a back buffer that is not locked. The drawing calls must
    // return without touching memory.
    theDisplay->pixels = nullptr;
    const std::vector<uint8_t> bitmap(16, 1);
    theDisplay->DrawBitmap(4, 4, bitmap.data(), 0, 0);
    theDisplay->FillRect(0, 0, 10, 10, 1);
    // The pointer is restored before the check, so the display is left as it was found.
    theDisplay->pixels = pixels;
    EXPECT_EQ(buffer.CountNot(0), 0);
}

} // namespace
