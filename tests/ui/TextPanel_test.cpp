// The typed-out text panel: its pace by the tick counter (and so by the game speed), the
// lines it shows, and the colours of a mission text's headings.
#include "core/Globals.h"
#include "media/FontManager.h"
#include "media/TextHelpers.h"
#include "platform/Text.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "ui/MissionTextColours.h"
#include "ui/TextPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The pace is pinned: 15 half frames a second, the speed as the case says.
class PinnedPace {
public:
    explicit PinnedPace(int16_t speed) : rate_(theHalfFrameRate, 15), speed_(theGameSpeed, speed) {}

private:
    test::ScopedGlobal<int32_t> rate_;
    test::ScopedGlobal<int16_t> speed_;
};

// A font manager over the marker glyphs, so every character draws pixels.
class Fonts {
    test::MarkerFont glyphs_;
    FontManagerClass fonts_{nullptr, nullptr, nullptr};
    test::ScopedGlobal<FontManagerClass*> global_{theFontManager, &fonts_};
};

// The frame (from 1) of each typing step until the panel finishes, at most `frames` frames.
struct Progress {
    std::vector<int> steps; // frames in which a step typed on
    int finishedAt = 0;     // the frame that finished it, 0 when none did
};

Progress RunFrames(TextPanelClass& panel, int frames)
{
    Progress p;
    for (int frame = 1; frame <= frames; ++frame) {
        const int16_t line = panel.currentLine;
        const int16_t shown = panel.shownCharacters;
        panel.Update();
        panel.Advance();
        if (panel.currentLine != line || panel.shownCharacters != shown ||
            (panel.finished && !p.finishedAt)) {
            p.steps.push_back(frame);
        }
        if (panel.finished && !p.finishedAt) {
            p.finishedAt = frame;
        }
    }
    return p;
}

struct PaceCase {
    const char* name;
    int16_t speed;
    int16_t perStep;
    std::vector<int> steps;
    int finishedAt;
};

// Rate 4 at speed 0: 15 / 4 = 3.75 frames, rounded up to 4; at speed 4: 15 / 8 = 1.875,
// rounded up to 2. The lines "abcd", "" and "xy" take, with 3 characters a step, one step
// to show "abc", one to finish "abcd", one for the empty line and one for "xy".
const PaceCase kPaceCases[] = {
    {"SpeedZero", 0, 3, {4, 8, 12, 16}, 16},
    {"SpeedFour", 4, 3, {2, 4, 6, 8}, 8},
    // More characters a step than a line holds: each line takes one step.
    {"WholeLinesAtOnce", 0, 9, {4, 8, 12}, 12},
};

void PrintTo(const PaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pace, TypesOnAtEveryStepOfItsCounter)
{
    const PaceCase& c = GetParam();
    PinnedPace pace(c.speed);
    Fonts fonts;
    TextPanelClass panel(0, 0, c.perStep);
    panel.AddLine("abcd");
    panel.AddLine("");
    panel.AddLine("xy");
    const Progress p = RunFrames(panel, 40);
    EXPECT_EQ(p.steps, c.steps);
    EXPECT_EQ(p.finishedAt, c.finishedAt);
    EXPECT_EQ(panel.currentLine, 2) << "the last line stays current";
}

INSTANTIATE_TEST_SUITE_P(Cases, Pace, ::testing::ValuesIn(kPaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextPanel, WithoutLinesNeverFinishesAndDrawsNothing)
{
    PinnedPace pace(0);
    Fonts fonts;
    test::BackBuffer screen(5);
    TextPanelClass panel(10, 10, 2);
    EXPECT_EQ(RunFrames(panel, 40).finishedAt, 0);
    panel.DrawColoured(1, 2, 3);
    EXPECT_EQ(screen.CountNot(5), 0);
}

TEST(TextPanel, AHangulCharacterCountsAsOne)
{
    PinnedPace pace(0);
    Fonts fonts;
    TextPanelClass panel(0, 0, 1);
    panel.AddLine(platform::Utf8ToKsc("가a"));
    RunFrames(panel, 4);
    EXPECT_EQ(panel.shownCharacters, 1);
    RunFrames(panel, 4);
    EXPECT_EQ(panel.finished, 1) << "two characters, two steps";
}

TEST(TextPanel, AnEmptyLineTakesHalfTheSpace)
{
    PinnedPace pace(0);
    Fonts fonts;
    test::BackBuffer screen(5);
    TextPanelClass panel(20, 30, 9);
    panel.AddLine("a");
    panel.AddLine("");
    panel.AddLine("b");
    RunFrames(panel, 12);
    ASSERT_EQ(panel.finished, 1);
    panel.DrawColoured(40, 41, 42);
    auto rowHasText = [&](int32_t row) {
        for (int32_t x = 20; x < 30; ++x) {
            if (screen.At(x, row) == 41) {
                return true;
            }
        }
        return false;
    };
    // "a" from row 46 (30 + 16), the empty line's 8 rows, "b" from row 46 + 16 + 8.
    EXPECT_TRUE(rowHasText(46));
    for (int32_t row = 62; row < 70; ++row) {
        EXPECT_FALSE(rowHasText(row)) << row;
    }
    EXPECT_TRUE(rowHasText(70));
}

// The colours found in each line's band of 16 rows (8 for an empty line), from the top.
std::vector<std::map<uint8_t, int>> Bands(const test::BackBuffer& screen, const TextPanelClass& panel,
                                          uint8_t background)
{
    std::vector<std::map<uint8_t, int>> bands;
    int32_t y = panel.y;
    for (const std::string& line : panel.lines) {
        const int32_t height = line.empty() ? 8 : 16;
        y += height;
        std::map<uint8_t, int> colours;
        for (int32_t row = y; row < y + height; ++row) {
            for (int32_t x = panel.x; x < panel.x + 200; ++x) {
                if (screen.At(x, row) != background) {
                    ++colours[screen.At(x, row)];
                }
            }
        }
        bands.push_back(colours);
    }
    return bands;
}

// The colour drawn most in a band; 255 for a band without text.
uint8_t Main(const std::map<uint8_t, int>& colours)
{
    uint8_t best = 255;
    int most = 0;
    for (const auto& [colour, count] : colours) {
        if (colour != 0 && count > most) {
            best = colour;
            most = count;
        }
    }
    return best;
}

TEST(TextPanel, HeadingsAndTheLinesAfterTheObjectivesHaveTheirColours)
{
    PinnedPace pace(0);
    Fonts fonts;
    test::BackBuffer screen(5);
    TextPanelClass panel(20, 30, 40);
    for (const char* line : {"미션 시나리오", "abc", "미션 목표", "def", "주요 유니트 및 건물", "ghi"}) {
        panel.AddLine(platform::Utf8ToKsc(line));
    }
    RunFrames(panel, 4 * 6);
    ASSERT_EQ(panel.finished, 1);
    panel.DrawColoured(40, 41, 42);
    std::vector<uint8_t> found;
    for (const auto& band : Bands(screen, panel, 5)) {
        found.push_back(Main(band));
    }
    EXPECT_EQ(found, (std::vector<uint8_t>{40, 41, 40, 42, 40, 42}));
    EXPECT_EQ(theTextShadowColour, 111) << "the shadow colour is put back";
}

TEST(TextPanel, TheLineBeingTypedShowsItsTypedPartInItsColour)
{
    PinnedPace pace(0);
    Fonts fonts;
    test::BackBuffer screen(5);
    TextPanelClass panel(20, 30, 2);
    for (const char* line : {"미션 목표", "de", "주요 유니트 및 건물", "ghi"}) {
        panel.AddLine(platform::Utf8ToKsc(line));
    }
    // "미션 목표" takes 3 steps, "de" 1, then one step shows 2 characters of the next line.
    RunFrames(panel, 4 * 5);
    ASSERT_EQ(panel.currentLine, 2);
    ASSERT_EQ(panel.shownCharacters, 2);
    panel.DrawColoured(40, 41, 42);
    const auto bands = Bands(screen, panel, 5);
    EXPECT_EQ(Main(bands[0]), 40);
    EXPECT_EQ(Main(bands[1]), 42);
    EXPECT_EQ(Main(bands[2]), 40) << "the heading colour wins over the colour after the objectives";
    EXPECT_EQ(bands[3].size(), 0u) << "lines not reached yet are not drawn";
    // Two Hangul cells (32 pixels) of the heading and no more.
    int32_t right = 0;
    for (int32_t x = 20; x < 220; ++x) {
        for (int32_t row = 30 + 16 + 16 + 16; row < 30 + 16 * 4; ++row) {
            if (screen.At(x, row) == 40) {
                right = std::max(right, x);
            }
        }
    }
    EXPECT_LT(right, 20 + 32);
    EXPECT_GE(right, 20 + 16);
    // The shadow of type-0 text is drawn in colour 0 one pixel right and down.
    EXPECT_GT(bands[0].count(0), 0u);
}

TEST(MissionTextColours, FollowTheHeadingsInOrder)
{
    MissionTextColoursClass colours(1, 2, 3);
    const char* lines[] = {"a", "미션 시나리오", "b", "미션 목표", "c", "주요 유니트 및 건물", "d"};
    std::vector<int32_t> got;
    for (const char* line : lines) {
        got.push_back(colours.Next(platform::Utf8ToKsc(line)));
    }
    EXPECT_EQ(got, (std::vector<int32_t>{2, 1, 2, 1, 3, 1, 3}));
}

} // namespace
