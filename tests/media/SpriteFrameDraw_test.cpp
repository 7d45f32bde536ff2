// Sprite-frame helpers on generated sets: the skip-draw flag, skin bars, view placement,
// the second layer, the blinking draw, reduced copies, the catalogue's interface objects
// and frames that are missing or of the wrong kind.
#include "DrawHelpers.h"
#include "SpriteHelpers.h"
#include "TextHelpers.h"
#include "core/TickCounter.h"
#include "data/SpriteRule.h"
#include "data/Surface.h"
#include "media/DrawPrimitives.h"
#include "media/SpriteFrameDraw.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace test;

// The set has one action, one direction and one frame, so 0, 0, 0 is the one index triple that
// finds something. A test that passes any other index is after the missing-frame path.
SpriteSetSource OneFrame(const SpriteFrameSource& frame, int32_t kind, int32_t skipDraw = 0)
{
    SpriteSetSource s;
    s.compressionKind = kind;
    s.skipDraw = skipDraw;
    s.actions.push_back({"Stand", {{frame}}});
    return s;
}

// --- The skip-draw flag and the kinds of pixels ---

TEST(FrameDraw, SkipDrawStopsThePlainDrawsButNotTheRunLengthOnes)
{
    // Both sets hold the same frame with the flag set and differ just in compression, so a
    // difference in what is drawn can come from the pixel kind alone.
    auto plain = SetOf(OneFrame(Solid(4, 3, 9), kSpriteNoCompression, 1));
    auto runs = SetOf(OneFrame(Solid(4, 3, 9), kSpriteZeroCompression, 1));
    SpriteObjectClass onPlain(plain.get(), 20, 20);
    SpriteObjectClass onRuns(runs.get(), 20, 20);
    BackBuffer buffer(0);
    DrawSpriteFrame(&onPlain, 0, 0, 0, 10, 10);
    DrawSpriteFrameOpaque(&onPlain, 0, 0, 0, 10, 10);
    DrawSpriteObjectBitmap(&onPlain);
    // One check covers the three draws above. It has to come before the run-length draw, which
    // writes to the same place.
    EXPECT_EQ(buffer.CountNot(0), 0);
    DrawRleSpriteFrame(&onRuns, 0, 0, 0, 10, 10);
    EXPECT_EQ(buffer.CountNot(0), 12);
    // The frame's last pixel: 10 + 4 - 1 across and 10 + 3 - 1 down.
    EXPECT_EQ(buffer.At(13, 12), 9);
    // The flag does not stop the screen-clipped form.
    DrawSpriteFrameClipped(&onPlain, 0, 0, 0, 100, 100);
    // The clipped draw lands at (100, 100), clear of the first 12 pixels, so the counts add up to
    // 12 + 12.
    EXPECT_EQ(buffer.CountNot(0), 24);
}

TEST(FrameDraw, MissingFramesAndPixelsOfTheOtherKindDrawNothing)
{
    auto plain = SetOf(OneFrame(Solid(4, 3, 9), kSpriteNoCompression));
    auto runs = SetOf(OneFrame(Solid(4, 3, 9), kSpriteZeroCompression));
    SpriteObjectClass onPlain(plain.get(), 20, 20);
    SpriteObjectClass onRuns(runs.get(), 20, 20);
    // An object without a set is a separate case from a null object; both are passed below.
    SpriteObjectClass onNothing(nullptr, 20, 20);
    BackBuffer buffer(0, 704);
    // Frames the set lacks.
    DrawSpriteFrame(&onPlain, 0, 0, 1, 10, 10);
    DrawSpriteFrame(&onPlain, 1, 0, 0, 10, 10);
    DrawSpriteFrame(&onPlain, 0, 5, 0, 10, 10);
    DrawSpriteFrameOpaque(&onPlain, -1, 0, 0, 10, 10);
    DrawRleSpriteFrame(&onRuns, 0, 0, 7, 10, 10);
    DrawSpriteFrame(&onNothing, 0, 0, 0, 10, 10);
    DrawSpriteFrame(nullptr, 0, 0, 0, 10, 10);
    DrawSpriteObject(nullptr);
    DrawObjectSpriteClipped(nullptr, 0, 0, 0, 0, 640, 480);
    // Run-length pixels are not a bitmap, and raw pixels are not runs.
    DrawSpriteFrame(&onRuns, 0, 0, 0, 10, 10);
    DrawRleSpriteFrame(&onPlain, 0, 0, 0, 10, 10);
    DrawSpriteObject(&onPlain);
    DrawObjectBitmapInView(&onRuns, 0, 0, 0, 0, 640, 480);
    // Nothing is cleared between the calls, so a single stray pixel from any of them fails here.
    // The failure does not tell which call drew it.
    EXPECT_EQ(buffer.CountNot(0), 0);
    EXPECT_TRUE(buffer.GuardsIntact());
}

// --- Skin bars ---

// Row 0, state s: start 4 x 3 in 1 + 3 s, a middle strip 4 x 10 in 2 + 3 s, an end 4 x 2 in
// 3 + 3 s; row 5 the same across (start 3 x 4, strip 10 x 4, end 2 x 4).
SpriteSetSource BarSource()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    // The direction index is the bar's state and the frame index is the part: start, middle, end.
    // Base 1 gives colours 1, 2, 3 for state 0 and base 4 gives 4, 5, 6 for state 1.
    auto vertical = [](uint8_t base) {
        return std::vector<SpriteFrameSource>{Solid(4, 3, base), Solid(4, 10, base + 1),
                                              Solid(4, 2, base + 2)};
    };
    auto across = [](uint8_t base) {
        return std::vector<SpriteFrameSource>{Solid(3, 4, base), Solid(10, 4, base + 1),
                                              Solid(2, 4, base + 2)};
    };
    s.actions.push_back({"Stand", {vertical(1), vertical(4)}});
    // Four fillers push the across skin to action index 5, the row the horizontal bars read.
    // Colour 99 appears in no expected string, so a bar that reads a row between 1 and 4 by
    // mistake fails its check.
    for (int k = 0; k < 4; ++k) {
        s.actions.push_back({"Stand", {{Solid(1, 1, 99)}}});
    }
    s.actions.push_back({"Stand", {across(1), across(4)}});
    return s;
}

// The colours down column x from row y.
std::string Column(const BackBuffer& b, int32_t x, int32_t y, int32_t n)
{
    std::string out;
    for (int32_t k = 0; k < n; ++k) {
        const uint8_t p = b.At(x, y + k);
        // Colours 1 to 9 become their own digit and 0 a dot. Larger values turn into other
        // characters, so a frame meant for this helper should stay within 9.
        out += p ? static_cast<char>('0' + p) : '.';
    }
    return out;
}

// The counterpart of Column for the horizontal bars: both read n pixels in the same notation,
// which lets one expected string serve both directions.
std::string Row(const BackBuffer& b, int32_t x, int32_t y, int32_t n)
{
    std::string out;
    for (int32_t k = 0; k < n; ++k) {
        const uint8_t p = b.At(x + k, y);
        out += p ? static_cast<char>('0' + p) : '.';
    }
    return out;
}

TEST(SkinBars, TheMiddleIsTheLengthLessBothEndsCutToTheStrip)
{
    auto set = SetOf(BarSource());
    SpriteObjectClass bar(set.get(), 0, 0);
    struct Case {
        const char* name;
        int32_t length;
        int32_t state;
        const char* drawn; // from the start on, 24 pixels
    };
    // The end is placed at the length less its own 2 pixels: 9 gives offset 7 after a middle of 9
    // - 3 - 2 = 4. Length 3 gives offset 1, where "133" also shows that the end is drawn over the
    // start and not under it.
    const Case kCases[] = {
        // Height 5 = 3 + 2: no middle, the end right below the start.
        {"EndsOnly", 5, 0, "11133..................."},
        {"ShortMiddle", 9, 0, "111222233..............."},
        // A middle of 15 is cut to the strip's 10 rows; the end still goes 15 rows down.
        {"MiddleLongerThanTheStrip", 20, 0, "1112222222222.....33...."},
        // Shorter than its ends: the end overlaps the start.
        {"Overlapping", 3, 0, "133....................."},
        {"Highlighted", 6, 1, "444566.................."},
    };
    for (const Case& c : kCases) {
        // Each direction gets a fresh buffer, because a bar left from a longer case would show up
        // in the dots after a shorter one.
        BackBuffer buffer(0);
        // The 999 is the size across the bar. It must have no effect on the column that is read,
        // since the thickness comes from the frames.
        DrawVerticalSkinBar(&bar, 50, 50, 999, c.length, 0, c.state);
        EXPECT_EQ(Column(buffer, 51, 50, 24), c.drawn) << c.name;
        BackBuffer across(0);
        DrawHorizontalSkinBar(&bar, 50, 50, c.length, 999, 5, c.state);
        EXPECT_EQ(Row(across, 50, 51, 24), c.drawn) << c.name << " across";
    }
    // The lengths are 16-bit: 65541 is 5.
    BackBuffer buffer(0);
    // 65541 is 65536 + 5, so the low 16 bits leave 5 and the bar is its two ends only.
    DrawVerticalSkinBarByState(&bar, 50, 50, 0, 65541, 1);
    EXPECT_EQ(Column(buffer, 51, 50, 8), "44466...");
    // No row is passed here. "11133" needs a start 3 wide and an end 2 wide, which only row 5 has,
    // so the result also shows which row this form picks.
    DrawHorizontalSkinBarByState(&bar, 100, 100, 5, 0, 0);
    EXPECT_EQ(Row(buffer, 100, 101, 8), "11133...");
}

TEST(SkinBars, TheInterfaceBarsUseTheCataloguesObjects)
{
    TestCatalogue catalogue;
    TestCatalogue::Install(theSpriteCatalog->scrollBarSet, theSpriteCatalog->scrollBar, BarSource());
    SpriteSetSource other = BarSource();
    // Only the start of row 0, state 0 is changed, to colour 7. That makes the vertical bar below
    // the check that tells the new scroll bar from the old one.
    other.actions[0].directions[0][0] = Solid(4, 3, 7); // the new scroll bar's start differs
    TestCatalogue::Install(theSpriteCatalog->newScrollBarSet, theSpriteCatalog->newScrollBar, other);
    BackBuffer buffer(0);
    DrawInterfaceVerticalBar(10, 10, 0, 5, 0);
    EXPECT_EQ(Column(buffer, 11, 10, 6), "77733.");
    DrawInterfaceHorizontalBar(30, 10, 5, 0, 1);
    EXPECT_EQ(Row(buffer, 30, 11, 6), "44466.");
    DrawInterfaceHorizontalBarB(60, 10, 5, 0, 0);
    EXPECT_EQ(Row(buffer, 60, 11, 6), "11133.");
    // The opaque form copies transparent pixels too.
    SpriteSetSource holes = BarSource();
    holes.actions[0].directions[0][0] = Solid(4, 3, 1, true);
    TestCatalogue::Install(theSpriteCatalog->scrollBarSet, theSpriteCatalog->scrollBar, holes);
    // A background of 8 separates the two outcomes: a copied transparent pixel reads 0, an
    // untouched one still reads 8.
    buffer.Fill(8);
    // The set with the hole is installed for the old scroll bar only. The new one has a solid 7
    // there, so reading 0 also shows which object this form uses.
    DrawInterfaceVerticalBarOpaque(90, 10, 0, 5, 0);
    EXPECT_EQ(buffer.At(91, 11), 0);
    DrawVerticalSkinBar(theSpriteCatalog->scrollBar, 120, 10, 0, 5, 0, 0);
    EXPECT_EQ(buffer.At(121, 11), 8) << "the plain form leaves it transparent";
}

TEST(SkinBars, WithoutTheMenuSpritesTheInterfaceBarsDrawNothing)
{
    TestCatalogue catalogue; // every set empty
    BackBuffer buffer(0);
    DrawInterfaceVerticalBar(10, 10, 0, 50, 0);
    DrawInterfaceHorizontalBar(10, 10, 50, 0, 1);
    DrawInterfaceHorizontalBarB(10, 10, 50, 0, 1);
    DrawInterfaceVerticalBarOpaque(10, 10, 0, 50, 1);
    DrawFramePiece(10, 10, "x");
    EXPECT_EQ(buffer.CountNot(0), 0);
    // A step beyond empty sets: no catalogue at all. The pointer has to be cleared after the
    // delete, or the calls below would follow a dangling pointer instead of meeting null.
    delete theSpriteCatalog;
    theSpriteCatalog = nullptr;
    DrawInterfaceVerticalBar(10, 10, 0, 50, 0);
    DrawSkinBoxWithNumber(10, 10, 50, 50, 3);
    EXPECT_TRUE(buffer.GuardsIntact());
}

// --- Placement in a map view ---

TEST(FrameInView, AMapPointGoesToItsViewPlacement)
{
    // Draw point (100, 50), origin (96, 48), clip (10, 20, 400, 300): top-left at (14, 22).
    auto plain = SetOf(OneFrame(Numbered(3, 2), kSpriteNoCompression));
    // The placement is point - origin + clip corner: 100 - 96 + 10 = 14 and 50 - 48 + 20 = 22.
    auto runs = SetOf(OneFrame(Numbered(3, 2), kSpriteZeroCompression));
    SpriteObjectClass onPlain(plain.get(), 100, 50);
    SpriteObjectClass onRuns(runs.get(), 100, 50);
    using Draw = void (*)(SpriteObjectClass*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    struct Case {
        const char* name;
        Draw draw;
        SpriteObjectClass* object;
    };
    // Each draw is paired with an object of the pixel kind it can read. The glow forms fit the
    // same expectation because the frame's colours, 1 to 13, lie outside the 148 to 159 that they
    // blend.
    const Case kCases[] = {
        {"DrawObjectSpriteClipped", DrawObjectSpriteClipped, &onRuns},
        {"DrawObjectBitmapInView", DrawObjectBitmapInView, &onPlain},
        {"DrawObjectBitmapOpaqueInView", DrawObjectBitmapOpaqueInView, &onPlain},
        {"DrawObjectBitmapGlowInView", DrawObjectBitmapGlowInView, &onPlain},
        {"DrawObjectSpriteGlowInView", DrawObjectSpriteGlowInView, &onRuns},
    };
    for (const Case& c : kCases) {
        BackBuffer buffer(0);
        c.draw(c.object, 10, 20, 96, 48, 400, 300);
        // The numbered pixels are all different, so a shift, a swapped row or a mirrored copy
        // fails here; the count after it catches pixels written outside the window.
        EXPECT_EQ(buffer.Window(14, 22, 3, 2), (std::vector<uint8_t>{1, 2, 3, 11, 12, 13})) << c.name;
        EXPECT_EQ(buffer.CountNot(0), 6) << c.name;
    }
    {
        BackBuffer buffer(0);
        // Here the point is passed as arguments, after the three frame indices, and is not taken
        // from the object.
        DrawSpriteFrameInView(&onPlain, 0, 0, 0, 100, 50, 10, 20, 96, 48, 400, 300);
        EXPECT_EQ(buffer.At(14, 22), 1);
        // The record carries its own set and point, so no object is needed. It is used twice below
        // with only the set and x changed, which puts the copies at 200 - 96 + 10 = 114 and 300 -
        // 96 + 10 = 214, clear of each other.
        FrameInViewClass record;
        record.spriteSet = runs.get();
        record.clipLeft = 10;
        record.clipTop = 20;
        record.originX = 96;
        record.originY = 48;
        record.clipWidth = 400;
        record.clipHeight = 300;
        record.x = 200;
        record.y = 50;
        DrawRleFrameInView(record);
        EXPECT_EQ(buffer.At(114, 22), 1);
        record.spriteSet = plain.get();
        record.x = 300;
        DrawFrameInView(record);
        // Row 1, column 0 of the numbered frame, so this also checks that the second row lands one
        // line lower.
        EXPECT_EQ(buffer.At(214, 23), 11);
    }
    {
        // Cut at the clip rectangle: only the column inside the view's left edge at 16.
        BackBuffer buffer(0);
        // The frame's left edge falls at 100 - 102 + 16 = 14, so columns 14 and 15 lie left of the
        // view and only the third column, 3 and 13, is left.
        DrawObjectBitmapInView(&onPlain, 16, 20, 102, 48, 400, 300);
        EXPECT_EQ(buffer.Window(14, 22, 3, 2), (std::vector<uint8_t>{0, 0, 3, 0, 0, 13}));
        FillObjectRectInView(&onPlain, 16, 20, 102, 48, 400, 300, 7);
        // The fill covers the same two visible pixels that the draw has already set, so the count
        // stays at 2.
        EXPECT_EQ(buffer.CountNot(0), 2);
        // A clip size of 0 x 0 would leave nothing if it were applied; instead the whole 3 x 2
        // frame is filled, including the two columns left of 16.
        FillObjectRectInViewUnclipped(&onPlain, 16, 20, 102, 48, 0, 0, 7);
        EXPECT_EQ(buffer.CountNot(0), 6) << "the clip's size is not used";
    }
    {
        // A map window's view and origin.
        HandTables tables;
        BackBuffer buffer(5);
        const MapWindowView window{{10, 20, 400, 300}, {96, 48}};
        DrawObjectSpriteDarkenedInView(&onRuns, window);
        EXPECT_EQ(buffer.At(14, 22), 254) << "theGreyTable[1]";
        // This step reads what the darkened draw left in the buffer, so the order matters: pixel 1
        // became 254, and 254 is now looked up again to give 1.
        RemapObjectSpriteAreaInView(&onRuns, window, 77);
        EXPECT_EQ(buffer.At(14, 22), 1) << "theGreyTable[254], under the frame's shape";
        // The frame covers columns 14 to 16. Column 17 is just outside its shape and keeps the
        // background of 5.
        EXPECT_EQ(buffer.At(17, 22), 5);
    }
}

TEST(FrameInView, ShadeAndGlowFollowTheirConstants)
{
    HandTables tables; // translucency[a][b] = a + 2 b, light[r][d] = d + r
    SpriteFrameSource frame;
    frame.record = FrameRecord(3, 1);
    frame.pixels = {100, 150, 200};
    auto plain = SetOf(OneFrame(frame, kSpriteNoCompression));
    auto runs = SetOf(OneFrame(frame, kSpriteZeroCompression));
    SpriteObjectClass onPlain(plain.get(), 0, 0);
    SpriteObjectClass onRuns(runs.get(), 0, 0);
    // All three draws below depend on the background, so each goes to its own row, 0, 1 or 2, by
    // way of the clip's top and starts from an untouched 3.
    BackBuffer buffer(3);
    // Light row ((112 - p) mod 256) / 2: 6 for 100, 109 (kept to 31) for 150, 84 (31) for 200.
    ShadeObjectSpriteInView(&onPlain, 0, 0, 0, 0, 640, 480);
    // The frame's pixels only choose the light row and are not drawn themselves. The result is the
    // background plus that row: 3 + 6 = 9 and 3 + 31 = 34.
    EXPECT_EQ(buffer.Window(0, 0, 3, 1), (std::vector<uint8_t>{9, 34, 34}));
    // 148 to 159 blend: d = translucency[d][p] = d + 2 p; the others are drawn.
    DrawObjectSpriteGlowInView(&onRuns, 0, 1, 0, 0, 640, 480);
    // 3 + 2 * 150 is 303, which the cast to a byte brings down to 47. The cast is needed because a
    // braced list does not accept the out-of-range constant.
    EXPECT_EQ(buffer.Window(0, 1, 3, 1), (std::vector<uint8_t>{100, static_cast<uint8_t>(3 + 300), 200}));
    DrawObjectBitmapGlowInView(&onPlain, 0, 2, 0, 0, 640, 480);
    EXPECT_EQ(buffer.Window(0, 2, 3, 1), (std::vector<uint8_t>{100, static_cast<uint8_t>(3 + 300), 200}));
}

// --- The second layer ---

SpriteSetSource TurretSource()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    s.actions.push_back({"Stand", {{Solid(2, 2, 1)}}});
    // Three fillers place "SubTree" at action index 4, where the second layer is looked for.
    for (int k = 0; k < 3; ++k) {
        s.actions.push_back({"Stand", {{Solid(1, 1, 2)}}});
    }
    s.actions.push_back({"SubTree", {{Solid(2, 2, 4)}}});
    return s;
}

TEST(SecondLayer, IsDrawnOnlyWhenTheSetHasActionFour)
{
    SpriteSetSource flat = TurretSource();
    // The flat set still has five actions, with the same pixels at index 4. Only the kind name
    // differs, so the test shows that having an action at that index is not enough.
    flat.actions[4].kindName = "Stand";
    auto withTurret = SetOf(TurretSource());
    auto withoutTurret = SetOf(flat);
    SpriteObjectClass tank(withTurret.get(), 50, 50);
    SpriteObjectClass flatTank(withoutTurret.get(), 50, 50);
    // The layers' points are 10 pixels apart, so the two 2 x 2 squares cannot overlap and the
    // count of 8 is 4 for each.
    tank.layer2X = 60;
    tank.layer2Y = 50;
    flatTank.layer2X = 60;
    flatTank.layer2Y = 50;
    {
        BackBuffer buffer(0);
        DrawObjectSpriteClipped(&tank, 0, 0, 0, 0, 640, 480);
        EXPECT_EQ(buffer.At(50, 50), 1);
        EXPECT_EQ(buffer.At(60, 50), 4);
        EXPECT_EQ(buffer.CountNot(0), 8);
    }
    {
        BackBuffer buffer(0);
        DrawObjectSpriteClipped(&flatTank, 0, 0, 0, 0, 640, 480);
        EXPECT_EQ(buffer.CountNot(0), 4) << "one layer only";
    }
}

TEST(SecondLayer, BlinkingCountsStepsTintsOddCountsAndLeavesTheLayerToTheDrawableFlag)
{
    HandTables tables;
    SpriteSetSource source = TurretSource();
    source.compressionKind = kSpriteNoCompression;
    auto set = SetOf(source);
    SpriteObjectClass tank(set.get(), 50, 50);
    tank.layer2X = 60;
    tank.layer2Y = 50;
    TickCounterClass clock(1); // fresh: its step starts now
    // Declared after clock, so it is destroyed before it, while the clock that the global points
    // to is still alive.
    ScopedGlobal<TickCounterClass*> gameClock{theGameClock, &clock};
    struct Case {
        int32_t counter;
        int drawable;
        int32_t after;
        uint8_t body;   // pixel 1 of row 0
        uint8_t turret; // pixel 4, or the background
    };
    // The tint is translucency[110][p] = 110 + 2 p from the hand-made tables: 112 for the body's
    // pixel 1 and 118 for the turret's pixel 4. In the last case the body is still tinted, since 5
    // is odd, while the turret's place keeps the background 9.
    const Case kCases[] = {
        {0, 1, 0, 1, 4},                     // not blinking: remapped with shadow, row 0 unchanged
        {2, 1, 3, 110 + 2 * 1, 110 + 2 * 4}, // odd after the step: tinted with colour 110
        {8, 1, 0, 1, 4},                     // passing 8 goes back to 0
        {4, 0, 5, 110 + 2 * 1, 9},           // not drawable now: no second layer
    };
    for (const Case& c : kCases) {
        BackBuffer buffer(9);
        // The draw changes the counter it is given, so it gets a copy of the constant case's
        // value, and the copy is compared afterwards.
        int32_t counter = c.counter;
        DrawObjectBlinkingInView(&tank, counter, 0, c.drawable, 0, 0, 0, 0, 640, 480);
        EXPECT_EQ(counter, c.after) << c.counter;
        EXPECT_EQ(buffer.At(50, 50), c.body) << c.counter;
        EXPECT_EQ(buffer.At(60, 50), c.turret) << c.counter;
    }
    clock.subCount = 1; // in the middle of a step: the counter stays
    int32_t counter = 3;
    BackBuffer buffer(9);
    DrawObjectBlinkingInView(&tank, counter, 0, 1, 0, 0, 0, 0, 640, 480);
    // At the start of a step this 3 would have become 4.
    EXPECT_EQ(counter, 3);
}

// --- Reduced and scaled copies, saving and buffers ---

TEST(ReducedDraws, ClippedTakesEveryStepthPixelOfTheVisiblePart)
{
    auto set = SetOf(OneFrame(Numbered(6, 4), kSpriteNoCompression));
    SpriteObjectClass object(set.get(), 10, 10);
    {
        // Visible from column 12: output from (200, 200), source columns 2 and 4 of rows 0
        // and 2 (pixel 10 y + x + 1).
        BackBuffer buffer(0);
        DrawSpriteObjectReducedClipped(&object, 12, 10, 100, 100, 200, 200, 2, 2);
        // The zeros in the third column and row matter: the next source column would be 6, past a
        // frame 6 wide, and the next row 4, past one 4 high.
        EXPECT_EQ(buffer.Window(200, 200, 3, 3), (std::vector<uint8_t>{3, 5, 0, 23, 25, 0, 0, 0, 0}));
        EXPECT_EQ(buffer.CountNot(0), 4);
    }
    {
        // The frame starts inside the clip: the output moves in by (10 - 4) / 3.
        BackBuffer buffer(0);
        // (10 - 4) / 3 = 2 moves the output to column 202. Down the frame nothing shifts, as the
        // clip's top equals the object's y, and a step of 4 takes just row 0 of the four, leaving
        // pixels 1 and 4.
        DrawSpriteObjectReducedClipped(&object, 4, 10, 100, 100, 200, 200, 3, 4);
        EXPECT_EQ(buffer.Window(202, 200, 2, 1), (std::vector<uint8_t>{1, 4}));
        EXPECT_EQ(buffer.CountNot(0), 2);
    }
    {
        BackBuffer buffer(0, 704);
        DrawSpriteObjectReducedClipped(&object, 100, 100, 10, 10, 0, 0, 1, 1); // wholly outside
        EXPECT_EQ(buffer.CountNot(0), 0);
        // Steps of 0 and -3 must neither divide by zero nor run outside the buffer. What is drawn
        // is not checked, only the guards.
        DrawSpriteObjectReducedClipped(&object, 0, 0, 640, 480, 637, 478, 0, -3);
        EXPECT_TRUE(buffer.GuardsIntact());
    }
}

TEST(ReducedDraws, ScaledPullsThePointTowardsThePosition)
{
    SpriteSetSource source = OneFrame(Numbered(4, 4), kSpriteNoCompression);
    // Odd offsets, one of each sign, make the rounding visible: -9 / 2 is -4 toward zero and gives
    // 96, while rounding down would give 95.
    source.actions[0].directions[0][0].record.drawOffsetX = 11;
    source.actions[0].directions[0][0].record.drawOffsetY = -9;
    auto set = SetOf(source);
    SpriteObjectClass object(set.get(), 100, 100); // draw point (111, 91)
    BackBuffer buffer(0);
    // (100 + 11 / 2, 100 - 9 / 2) = (105, 96): division toward zero.
    DrawSpriteObjectScaled(&object, 2, 2);
    EXPECT_EQ(buffer.Window(105, 96, 2, 2), (std::vector<uint8_t>{1, 3, 21, 23}));
    EXPECT_EQ(buffer.CountNot(0), 4);
    DrawSpriteObjectScaled(&object, 0, 0); // steps below 1 count as 1
    // With steps of 1 the full frame sits at its real draw point (111, 91), so (114, 94) is column
    // 3 of row 3: 10 * 3 + 3 + 1 = 34.
    EXPECT_EQ(buffer.At(114, 94), 34);
    BackBuffer reduced(0);
    DrawSpriteObjectReduced(&object, 2, 1);
    // The reduced form thins the pixels but keeps the draw point at (111, 91), unlike the scaled
    // form, which moves it.
    EXPECT_EQ(reduced.Window(111, 91, 2, 1), (std::vector<uint8_t>{1, 3}));
}

TEST(ReducedDraws, SaveUnderAndBufferFormsKeepToTheirBounds)
{
    auto set = SetOf(OneFrame(Numbered(4, 3), kSpriteNoCompression));
    SpriteObjectClass object(set.get(), 638, 478);
    BackBuffer buffer(0);
    buffer.Set(638, 478, 55);
    // Room for the whole 4 x 3 frame. At (638, 478) only 2 x 2 of it is on the screen, so the size
    // reported back is the cut one.
    std::vector<uint8_t> saved(12, 0);
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
    EXPECT_EQ(SaveUnderSpriteObject(&object, buffer.Pixels(), 640, 640, 480, saved.data(), &x, &y, &w, &h),
              saved.data());
    EXPECT_EQ(x, 638);
    EXPECT_EQ(y, 478);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // What is saved is the background under the frame, the 55 set above, and not the frame's own
    // pixel 1.
    EXPECT_EQ(saved[0], 55);
    SpriteObjectClass none(nullptr, 0, 0);
    // The null result is how a caller learns that nothing was saved; otherwise the destination
    // pointer comes back.
    EXPECT_EQ(SaveUnderSpriteObject(&none, buffer.Pixels(), 640, 640, 480, saved.data(), &x, &y, &w, &h),
              nullptr);

    // A buffer of 5 x 4 pixels followed by 4 marker bytes, which catch a write past the last row.
    std::vector<uint8_t> cursor(5 * 4 + 4, 0xA5);
    std::fill(cursor.begin(), cursor.begin() + 20, 0);
    SpriteObjectClass inCursor(set.get(), 3, 2);
    DrawSpriteObjectToBuffer(&inCursor, cursor.data(), 5, 0, 4);
    EXPECT_EQ(cursor[2 * 5 + 3], 1);
    // Only 2 x 2 of the frame fits from (3, 2). The buffer's last pixel, (4, 3), is therefore row
    // 1, column 1 of the frame: 12.
    EXPECT_EQ(cursor[3 * 5 + 4], 12);
    EXPECT_EQ(cursor[20], 0xA5);
}

// --- Text boxes and frame pieces ---

TEST(LabelBoxes, OutlineAndTextWhereTheLayoutPutsThem)
{
    MarkerFont font;
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    // The global must not outlive the local manager it points to, and declaring this last makes it
    // go first.
    ScopedGlobal<FontManagerClass*> fontManager{theFontManager, &fonts};
    {
        // At (0, 0): the outline from (0, 0) to (85, 25), the text over 78 pixels from (5, 3).
        BackBuffer buffer(0);
        DrawLabelBox(0, 0, "ABCDE");
        EXPECT_EQ(buffer.At(0, 0), 11);
        EXPECT_EQ(buffer.At(85, 0), 11);
        EXPECT_EQ(buffer.At(0, 25), 11);
        EXPECT_EQ(buffer.At(85, 25), 11);
        EXPECT_EQ(buffer.At(86, 25), 0);
        // 78 / 5 = 15 a character; the shadow one pixel lower shows in 111.
        EXPECT_EQ(ByteAt(buffer, 5, 3, 0), 'A');
        EXPECT_EQ(ByteAt(buffer, 20, 3, 0), 'B');
        EXPECT_EQ(buffer.At(6, 3), 20) << "A is 0x41: its second pixel";
        EXPECT_EQ(buffer.At(7, 4), 111);
    }
    {
        BackBuffer buffer(0);
        DrawTextFrame(10, 10, 50, 20, "AB");
        EXPECT_EQ(buffer.At(10, 10), 11);
        // The size counts the outline itself, so the far corner is at 10 + 50 - 1 = 59 and 10 + 20
        // - 1 = 29.
        EXPECT_EQ(buffer.At(59, 29), 11);
        EXPECT_EQ(ByteAt(buffer, 13, 12, 0), 'A');
        EXPECT_EQ(ByteAt(buffer, 13 + 24, 12, 0), 'B') << "49 / 2 = 24 a character";
        EXPECT_EQ(buffer.At(14, 12), theDefaultTextColour);
    }
    {
        TestCatalogue catalogue;
        SpriteSetSource source;
        source.compressionKind = kSpriteNoCompression;
        source.actions.push_back({"Stand", {{Solid(1, 1, 1)}}});
        // Row 1 holds two pieces as two directions: the form with text draws the first, colour 5,
        // and the form without text the second, colour 6.
        source.actions.push_back({"Stand", {{Solid(20, 10, 5)}, {Solid(20, 10, 6)}}});
        source.actions.push_back(SkinSource(40).actions[0]);
        TestCatalogue::Install(theSpriteCatalog->scrollBarSet, theSpriteCatalog->scrollBar, source);
        BackBuffer buffer(0);
        DrawFramePieceWithText(100, 100, "AB");
        EXPECT_EQ(buffer.At(100, 100), 5);
        EXPECT_EQ(ByteAt(buffer, 134, 106, 0), 'A');
        EXPECT_EQ(ByteAt(buffer, 134 + 33, 106, 0), 'B') << "66 / 2 = 33 a character";
        DrawFramePiece(300, 100, "not drawn");
        EXPECT_EQ(buffer.At(300, 100), 6);
        EXPECT_EQ(buffer.At(300, 106), 6) << "no text over it";
        // Row 2 of the scroll bar is the skin of the boxes with a number or a text: the
        // inside starts at (x + 2 - 1, y + 2 - 1).
        DrawSkinBoxWithNumber(200, 200, 40, 30, 42);
        EXPECT_EQ(buffer.At(200, 200), 1);
        EXPECT_EQ(MarkedLatin(buffer, 202, 198, 2, 0), "42");
        DrawSkinBoxWithText(200, 300, 40, 30, "AB");
        // The text is read against 25 and not 0, because the inside of this box is filled with
        // that colour, as the next check shows near its middle.
        EXPECT_EQ(ByteAt(buffer, 202, 302, 25), 'A');
        EXPECT_EQ(buffer.At(220, 310), 25);
    }
}

// --- Copies into the back surface ---

TEST(BackSurfaceCopies, AreCutToTheClipAndTheScreenWithColourZeroTransparent)
{
    BackBuffer buffer(0);
    SurfaceClass back(640, 480);
    SurfaceClass* const old = theDisplay->backSurface;
    // This pointer is put back by hand on the last line of the test. The checks in between must
    // stay EXPECT: a failed ASSERT would return early and leave the display pointing at a
    // destroyed local.
    theDisplay->backSurface = &back;
    std::vector<uint8_t> picture = {1, 2, 0, 4, 5, 6};
    std::fill(back.bytes.begin(), back.bytes.end(), 9);
    DrawBufferToBackSurfaceClipped(picture.data(), 100, 100, 3, 2, {101, 0, 640, 480});
    EXPECT_EQ(back.bytes[100 * 640 + 100], 9) << "left of the clip";
    EXPECT_EQ(back.bytes[100 * 640 + 101], 2);
    EXPECT_EQ(back.bytes[100 * 640 + 102], 9) << "colour 0";
    EXPECT_EQ(back.bytes[101 * 640 + 102], 6);
    // Here the clip is larger than the screen, so the screen has to do the cutting. The pixel
    // checked next is the last byte of the surface; a third column or second row would be written
    // past its end.
    DrawBufferToBackSurfaceClipped(picture.data(), 638, 479, 3, 2, {0, 0, 10000, 10000});
    EXPECT_EQ(back.bytes[479 * 640 + 639], 2);
    SurfaceClass source(3, 2);
    source.bytes = {7, 0, 8, 0, 7, 7};
    // 50 x 50 is asked for but the source has only 3 x 2 pixels, so following the request would
    // read beyond its bytes.
    DrawSurfaceToBackSurfaceClipped(&source, 10, 10, 50, 50, {0, 0, 640, 480});
    EXPECT_EQ(back.bytes[10 * 640 + 10], 7);
    EXPECT_EQ(back.bytes[10 * 640 + 11], 9);
    EXPECT_EQ(back.bytes[11 * 640 + 12], 7);
    EXPECT_EQ(back.bytes[10 * 640 + 13], 9) << "the source's own size";
    theDisplay->backSurface = old;
}

TEST(FrameBounds, FramesAtTheEdgesStayInsideTheBuffer)
{
    auto plain = SetOf(OneFrame(Numbered(30, 20), kSpriteNoCompression));
    auto runs = SetOf(OneFrame(Numbered(30, 20), kSpriteZeroCompression));
    BackBuffer buffer(0, 704);
    // The frame is 30 wide: -29 and 639 leave one column visible, 640 none. At INT32_MAX adding
    // the width overflows a 32-bit sum, which a right-edge test must allow for.
    for (int32_t x : {-1000, -29, -5, 620, 635, 639, 640, INT32_MAX - 40, INT32_MAX}) {
        for (int32_t y : {-1000, -10, 0, 470, 479, INT32_MIN + 40, INT32_MIN}) {
            SpriteObjectClass onPlain(plain.get(), x, y);
            SpriteObjectClass onRuns(runs.get(), x, y);
            DrawSpriteFrame(&onPlain, 0, 0, 0, x, y);
            DrawSpriteFrameOpaque(&onPlain, 0, 0, 0, x, y);
            DrawRleSpriteFrame(&onRuns, 0, 0, 0, x, y);
            DrawSpriteObject(&onRuns);
            DrawSpriteObjectBitmap(&onPlain);
            DrawSpriteObjectReduced(&onPlain, 2, 2);
            DrawSpriteObjectScaled(&onPlain, 3, 3);
            DrawObjectSpriteClipped(&onRuns, -100, -100, 0, 0, 1000, 1000);
            // The set has a single frame, so the bar finds a start but neither middle nor end, at
            // a length of 300.
            DrawVerticalSkinBar(&onPlain, x, y, 0, 300, 0, 0);
            DrawHorizontalSkinBar(&onPlain, x, y, 300, 0, 0, 0);
            DrawLabelBox(x, y, "AB");
            DrawFrameInView({runs.get(), x, y, -(x / 2), y / 2, 640, 480, x, y, 0, 0, 0});
            // Halving before negating keeps the value in range: INT32_MIN cannot be negated in 32
            // bits, while its half can.
            DrawSpriteFrameInView(&onPlain, 0, 0, 0, x, y, x, y, -(x / 2), -(y / 2), 100, 100);
        }
    }
    // Checked once after all 63 positions, as the guards keep any damage done along the way.
    EXPECT_TRUE(buffer.GuardsIntact());
    // Intact guards would also result if every call refused to draw, so this makes sure that
    // something was drawn.
    EXPECT_GT(buffer.CountNot(0), 0);
}

} // namespace
