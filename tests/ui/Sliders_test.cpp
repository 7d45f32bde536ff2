// The value slider and the arc slider: the thumb's size and place, stepping, paging and
// dragging, and what the filled and the arc sliders draw.
#include "UiTestEnv.h"
#include "media/SpriteHelpers.h"
#include "ui/ScrollControl.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using test::MouseInput;

// A standard slider 136 x 20 at (30, 400): track (40, 404), 116 x 12.
struct ThumbCase {
    const char* name;
    int16_t count;
    int16_t position;
    int32_t thumbWidth;
    int32_t thumbX; // from the track's left end
};

const ThumbCase kThumbCases[] = {
    {"HundredPositions", 100, 0, 20, 0}, // 116 x 100 / 10000 = 1, raised to 20
    {"SixPositions", 6, 0, 20, 0},       // 116 x 100 / 600 = 19, raised to 20
    {"FivePositions", 5, 0, 23, 0},      // 116 x 100 / 500 = 23
    {"OnePosition", 1, 0, 116, 0},       // everything fits: the whole track
    {"NoPositions", 0, 0, 116, 0},
    {"Middle", 100, 50, 20, 48}, // 96 x (5000 / 99 = 50) / 100
    {"Last", 100, 99, 20, 96},
    {"SixMiddle", 6, 2, 20, 38}, // 96 x 40 / 100
    {"PastTheEndStops", 6, 9, 20, 96},
    {"FourHundredIn16Bits", 400, 0, 116, 0}, // 40,000 in 16 bits is negative
};

void PrintTo(const ThumbCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderThumb : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(SliderThumb, SizedAndPlaced)
{
    const ThumbCase& c = GetParam();
    ScrollControlClass slider(136, 20, 30, 400, nullptr, 1);
    slider.SetCount(c.count);
    slider.Scroll(c.position);
    EXPECT_EQ(slider.thumb.w, c.thumbWidth);
    EXPECT_EQ(slider.thumb.x - slider.track.x, c.thumbX);
    EXPECT_EQ(slider.thumb.y, 404);
    EXPECT_EQ(slider.thumb.h, 12);
    EXPECT_EQ(slider.thumb.area.x, slider.thumb.x);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderThumb, ::testing::ValuesIn(kThumbCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Slider, TheStandardLayout)
{
    ScrollControlClass slider(136, 20, 303, 356, nullptr, 1);
    EXPECT_EQ((std::vector<int32_t>{slider.leftArrow.x, slider.leftArrow.y, slider.leftArrow.w,
                                    slider.leftArrow.h}),
              (std::vector<int32_t>{303, 356, 8, 18}));
    EXPECT_EQ(slider.rightArrow.x, 431);
    EXPECT_EQ((std::vector<int32_t>{slider.track.x, slider.track.y, slider.track.w, slider.track.h}),
              (std::vector<int32_t>{313, 360, 116, 12}));
    EXPECT_EQ(slider.GetPosition(), 0);
    EXPECT_EQ(slider.count, 0);
    EXPECT_EQ(slider.dragX, -1);
    EXPECT_EQ(slider.Query(), 0);
}

TEST(Slider, ScrollStopsAtTheEnds)
{
    ScrollControlClass slider(136, 20, 30, 400, nullptr, 1);
    slider.SetCount(6);
    slider.Scroll(10);
    EXPECT_EQ(slider.GetPosition(), 5);
    slider.Scroll(-2);
    EXPECT_EQ(slider.GetPosition(), 3);
    slider.Scroll(-10);
    EXPECT_EQ(slider.GetPosition(), 0);
    for (int16_t count : {1, 0}) {
        slider.SetCount(count);
        slider.Scroll(1);
        EXPECT_EQ(slider.GetPosition(), 0) << count << " positions";
    }
}

void Click(ScrollControlClass& slider, int32_t x, int32_t y)
{
    MouseInput::Set(x, y, true);
    slider.Update();
    MouseInput::Set(x, y);
    slider.Update();
}

TEST(Slider, ArrowsStepByOne)
{
    MouseInput input;
    ScrollControlClass slider(136, 20, 30, 400, nullptr, 1);
    slider.SetCount(6);
    slider.Scroll(2);
    Click(slider, 162, 405);
    EXPECT_EQ(slider.GetPosition(), 3);
    Click(slider, 32, 405);
    Click(slider, 32, 405);
    EXPECT_EQ(slider.GetPosition(), 1);
}

// Holding the track pages by a fifth of the range (99 / 5 = 19) every frame until the thumb
// reaches the cursor; then the held button drags it.
TEST(Slider, HoldingTheTrackPagesUntilTheThumbReachesTheCursor)
{
    MouseInput input;
    ScrollControlClass slider(136, 20, 30, 400, nullptr, 1);
    slider.SetCount(100);
    slider.Scroll(99);
    std::vector<int16_t> positions;
    MouseInput::Set(50, 410, true);
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(slider.Update(), 1);
        positions.push_back(slider.GetPosition());
    }
    // At 4 the thumb (43 to 62) covers x 50.
    EXPECT_EQ(positions, (std::vector<int16_t>{80, 61, 42, 23, 4, 4}));
    EXPECT_EQ(slider.dragging, 1);
}

TEST(Slider, DraggingCountsWholePositionsAndLastsUntilTheButtonIsUp)
{
    MouseInput input;
    ScrollControlClass slider(136, 20, 30, 400, nullptr, 1);
    slider.SetCount(6); // 96 pixels for 5 steps: 19 pixels a position
    MouseInput::Set(45, 408, true);
    EXPECT_EQ(slider.Update(), 1);
    ASSERT_EQ(slider.dragging, 1);
    MouseInput::Set(55, 408, true);
    slider.Update();
    EXPECT_EQ(slider.GetPosition(), 0) << "10 pixels are less than a position";
    MouseInput::Set(85, 300, true);
    slider.Update();
    EXPECT_EQ(slider.GetPosition(), 2) << "40 pixels from the drag point: 2 positions";
    EXPECT_EQ(slider.dragX, 85);
    MouseInput::Set(600, 300, true);
    slider.Update();
    EXPECT_EQ(slider.GetPosition(), 5);
    MouseInput::Set(600, 300);
    EXPECT_EQ(slider.Update(), 0);
    EXPECT_EQ(slider.dragging, 0);
    EXPECT_EQ(slider.dragY, -1);
}

// The arc slider 130 wide at (346, 290): track (359, 290), 104 wide; 101 positions make
// its thumb 20 wide, so it travels 84 pixels.
struct ArcCase {
    const char* name;
    int32_t width;
    int16_t position;
    int32_t x; // the thumb's place from the track's left end
    int32_t y; // and from the track's top
};

const ArcCase kArcCases[] = {
    {"Start", 130, 0, 0, 0},
    {"One", 130, 1, 0, 0},        // 84 x 1 / 100 = 0
    {"Middle", 130, 50, 42, -23}, // the table at 42
    {"LastOnTheTable", 130, 97, 81, -69},
    {"PastTheTable", 130, 98, 82, -82},  // a middle position past 81 rises by its offset
    {"LastPosition", 130, 100, 84, -84}, // 84 is past 82: d pixels above the track
    {"ShortArcLast", 100, 100, 54, -34}, // 54 lies on the table
    {"ThumbWiderThanTrack", 40, 100, -6, 6},
};

void PrintTo(const ArcCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArcThumb : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcThumb, FollowsTheTrackTable)
{
    const ArcCase& c = GetParam();
    ArcSliderClass arc(346, 290, c.width, 10, nullptr, 1);
    EXPECT_EQ(arc.thumb.w, 16);
    arc.SetCount(101);
    EXPECT_EQ(arc.thumb.w, 20);
    arc.Scroll(c.position);
    EXPECT_EQ(arc.thumb.x - arc.track.x, c.x);
    EXPECT_EQ(arc.thumb.y - arc.track.y, c.y);
    EXPECT_EQ(arc.x, 0) << "the arc layout leaves the rectangle fields alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcThumb, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcSlider, TheTrackTableRisesAlongItsLength)
{
    EXPECT_EQ(kArcTrack[0], 0);
    EXPECT_EQ(kArcTrack[82], -70);
    for (int32_t i = 1; i < kArcTrackLength; ++i) {
        EXPECT_LE(kArcTrack[i], kArcTrack[i - 1]) << i;
    }
}

TEST(ArcSlider, DragsOnlyByTheThumb)
{
    MouseInput input;
    ArcSliderClass arc(346, 290, 130, 10, nullptr, 1);
    arc.SetCount(101);
    MouseInput::Set(300, 295, true);
    EXPECT_EQ(arc.Update(), 0) << "the arrows are no controls of the arc slider";
    MouseInput::Set(300, 295);
    arc.Update();
    MouseInput::Set(365, 295, true);
    EXPECT_EQ(arc.Update(), 1);
    MouseInput::Set(375, 240, true);
    EXPECT_EQ(arc.Update(), 1);
    EXPECT_EQ(arc.GetPosition(), 10) << "one position a pixel across, whatever the height";
    MouseInput::Set(375, 240);
    arc.Update();
    EXPECT_EQ(arc.dragging, 0);
}

// A main panel whose segment frames are single pixels in a row from (453, 19), frame k in
// colour k + 1, and whose knob is a pixel of colour 200.
SpriteSetSource SegmentPanel(int32_t segments)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    for (int32_t row = 0; row < 12; ++row) {
        s.actions.push_back({"Stand", {}});
    }
    std::vector<std::vector<SpriteFrameSource>> arc(12);
    arc[9].push_back(test::Solid(1, 1, 200));
    for (int32_t k = 0; k < segments; ++k) {
        SpriteFrameSource f = test::Solid(1, 1, static_cast<uint8_t>(k + 1));
        // Frame 0 places the row; the others are relative to it.
        f.record.drawOffsetX = k;
        arc[11].push_back(f);
    }
    s.actions.push_back({"Stand", arc});
    return s;
}

struct SegmentCase {
    const char* name;
    int32_t segments; // frames the set holds
    int16_t position;
    int32_t lit;
};

const SegmentCase kSegmentCases[] = {
    {"AtZeroOne", 25, 0, 1},
    {"BelowFourOne", 25, 3, 1},
    {"AtFourTwo", 25, 4, 2},
    {"Half", 25, 50, 13},
    {"AtNinetySixAll", 25, 96, 25},
    {"CappedAtTwentyFive", 25, 99, 25},
    {"Hundred", 25, 100, 25},
    {"FewerFramesThanSegments", 10, 100, 10},
    {"MoreFramesThanSegments", 30, 100, 25},
};

void PrintTo(const SegmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArcSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(ArcSegments, LightUpToThePositionAndNoMoreThanTheSetHolds)
{
    const SegmentCase& c = GetParam();
    test::BackBuffer back(0);
    test::TestCatalogue catalogue;
    test::TestCatalogue::Install(theSpriteCatalog->mainGamePanelSet, theSpriteCatalog->mainGamePanel,
                                 SegmentPanel(c.segments));
    theSpriteCatalog->mainGamePanel->posX = 453;
    theSpriteCatalog->mainGamePanel->posY = 19;
    ArcSliderClass arc(346, 290, 130, 10, nullptr, 1);
    arc.SetCount(101);
    arc.Scroll(c.position);
    arc.Draw();
    int32_t lit = 0;
    for (int32_t x = 453; x < 453 + 30; ++x) {
        if (back.At(x, 19) != 0) {
            EXPECT_EQ(back.At(x, 19), x - 453 + 1) << "segment " << x - 453;
            ++lit;
        }
    }
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(back.At(arc.thumb.x + 8, arc.thumb.y + 5), 200) << "the knob";
    EXPECT_EQ(back.CountNot(0), lit + 1);
    EXPECT_TRUE(back.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcSegments, ::testing::ValuesIn(kSegmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The filled sliders' bar reaches one pixel past the thumb's right edge: a bar of row 5
// whose pieces are a pixel of 1, a strip of 2 and a pixel of 3.
TEST(Slider, TheFilledBarEndsOnePastTheThumb)
{
    SpriteSetSource bar;
    bar.compressionKind = kSpriteNoCompression;
    for (int32_t row = 0; row < 5; ++row) {
        bar.actions.push_back({"Stand", {}});
    }
    bar.actions.push_back(
        {"Stand", {{test::Solid(1, 12, 1), test::Solid(640, 12, 2), test::Solid(1, 12, 3)}}});
    for (bool walker : {false, true}) {
        test::BackBuffer back(0);
        test::TestCatalogue catalogue;
        test::TestCatalogue::Install(theSpriteCatalog->newScrollBarSet, theSpriteCatalog->newScrollBar, bar);
        test::TestCatalogue::Install(theSpriteCatalog->walkerScrollBarSet, theSpriteCatalog->walkerScrollBar,
                                     bar);
        ScrollControlClass slider(136, 20, 30, 400, nullptr, 1);
        slider.SetCount(6);
        slider.Scroll(2); // thumb 78 to 97
        walker ? slider.DrawWalkerScrollbar() : slider.DrawNewScrollBar();
        EXPECT_EQ(back.At(40, 404), 1) << walker;
        EXPECT_EQ(back.At(97, 404), 2) << walker;
        EXPECT_EQ(back.At(98, 404), 3) << walker;
        EXPECT_EQ(back.At(99, 404), 0) << walker;
    }
}

} // namespace
