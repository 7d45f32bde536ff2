// Run-length sprite renderers: the clip rule at every edge, every pixel rule, 0 bytes
// inside runs, the buffer forms and the last guard.
#include "DrawHelpers.h"
#include "data/RunLengthRows.h"
#include "data/SpriteSet.h"
#include "data/Surface.h"
#include "media/ColourTables.h"
#include "media/Display.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace test;

class RleClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(RleClip, ClippedDrawsOnlyInsideTheClip)
{
    const ClipCase& c = GetParam();
    BackBuffer buffer(kFill);
    theDisplay->DrawRleSpriteClipped(c.x, c.y, 3, 2, kClipImage.data(), kClip);
    EXPECT_TRUE(SameWindow(c.transparent, buffer.Window(kWx, kWy, kWw, kWh), kWw));
    EXPECT_TRUE(buffer.GuardsIntact());
}

TEST_P(RleClip, RemappedRowsZeroFourAndEightDrawUnchanged)
{
    const ClipCase& c = GetParam();
    for (int32_t row : {0, 4, 8}) {
        BackBuffer buffer(kFill);
        theDisplay->DrawRleSpriteRemapped(c.x, c.y, 3, 2, kClipImage.data(), kClip, row);
        EXPECT_TRUE(SameWindow(c.transparent, buffer.Window(kWx, kWy, kWw, kWh), kWw)) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, RleClip, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RleSprites, ZeroBytesInsideARunAreDrawn)
{
    const std::vector<uint8_t> image = RleImage({{{1, {0, 5, 0}}}});
    BackBuffer buffer(kFill);
    theDisplay->DrawRleSpriteClipped(101, 101, 4, 1, image.data(), {0, 0, 640, 480});
    theDisplay->DrawRleSprite(101, 103, image.data());
    EXPECT_TRUE(SameWindow(WindowWith({{2, 1, 0}, {3, 1, 5}, {4, 1, 0}, {2, 3, 0}, {3, 3, 5}, {4, 3, 0}}),
                           buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST(RleSprites, EmptyRowsAndEmptyRunsDrawNothing)
{
    // Row 0 empty, row 1 a run of length 0 then a run of 2 after a skip of 1; a negative
    // length is ignored as well.
    std::vector<uint8_t> image = RleImage({{}, {{0, {}}, {1, {7, 8}}}, {{2, {}}}});
    image[image.size() - 2] = 0xFF; // the last run's length: -1
    image[image.size() - 1] = 0xFF;
    BackBuffer buffer(kFill);
    theDisplay->DrawRleSpriteClipped(101, 101, 4, 3, image.data(), kClip);
    EXPECT_TRUE(SameWindow(WindowWith({{2, 2, 7}, {3, 2, 8}}), buffer.Window(kWx, kWy, kWw, kWh), kWw));
}

TEST(RleSprites, InsideAndTouchingTheEdgeGiveTheSamePixels)
{
    // 5 x 3, drawn once well inside and once with its right column on the clip's last
    // column: the pixels must agree.
    const std::vector<uint8_t> image =
        RleImage({{{0, {1, 2}}, {1, {3, 4}}}, {{1, {5, 6, 7, 8}}}, {{0, {9}}, {3, {10}}}});
    BackBuffer a(0);
    theDisplay->DrawRleSpriteClipped(200, 200, 5, 3, image.data(), {100, 100, 300, 300});
    std::vector<uint8_t> inside = a.Window(200, 200, 5, 3);
    a.Fill(0);
    theDisplay->DrawRleSpriteClipped(200, 200, 5, 3, image.data(), {200, 200, 5, 3});
    EXPECT_TRUE(SameWindow(inside, a.Window(200, 200, 5, 3), 5));
    EXPECT_TRUE(SameWindow({1, 2, 0, 3, 4, 0, 5, 6, 7, 8, 9, 0, 0, 0, 10}, inside, 5));
}

// The pixel rules (see RuleCase), the source drawn as one run.
const RuleCase kRuleCases[] = {
    {"Clipped",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteClipped(102, 101, 4, 1, i, kClip); },
     {1, 0, 112, 5},
     {1, 0, 112, 5}},
    {"Unclipped",
     [](const uint8_t* i) { theDisplay->DrawRleSprite(102, 101, i); },
     {1, 0, 112, 5},
     {1, 0, 112, 5}},
    {"RemappedRowOne",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteRemapped(102, 101, 4, 1, i, kClip, 1); },
     {112, 73, 0, 126},
     {29, 35, 0, 41}},
    {"RemappedRowTwo",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteRemapped(102, 101, 4, 1, i, kClip, 2); },
     {112, 73, 74, 126},
     {96, 103, 105, 109}},
    {"RemappedRowPastTheTable",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteRemapped(102, 101, 4, 1, i, kClip, 12); },
     {112, 73, 74, 126},
     {112, 73, 74, 126}},
    {"Tinted",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteTinted(102, 101, 4, 1, i, kClip, 110); },
     {1, 0, 112, 5},
     {HandTables::Blend(1, 110), HandTables::Blend(0, 110), HandTables::Blend(112, 110),
      HandTables::Blend(5, 110)}},
    {"RemappedTinted",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteRemappedTinted(102, 101, 4, 1, i, kClip, 110, 1); },
     {112, 73, 0, 5},
     {HandTables::Blend(29, 110), HandTables::Blend(35, 110), HandTables::Blend(0, 110),
      HandTables::Blend(5, 110)}},
    {"Translucent",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteTranslucent(102, 101, 4, 1, i, kClip); },
     {1, 0, 112, 5},
     {HandTables::Blend(1, 40), HandTables::Blend(0, 41), HandTables::Blend(112, 42),
      HandTables::Blend(5, 43)}},
    {"GlowRange",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteGlowRange(102, 101, 4, 1, i, kClip, 148, 12, 148); },
     {147, 148, 159, 160},
     {147, HandTables::Blend(41, 148), HandTables::Blend(42, 159), 160}},
    // A range that wraps past 255 in 8-bit arithmetic ends at 255: 250 .. 255 glow.
    {"GlowRangeAtTheTop",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteGlowRange(102, 101, 4, 1, i, kClip, 250, 6, 0); },
     {249, 250, 255, 0},
     {249, HandTables::Blend(41, 0), HandTables::Blend(42, 5), 0}},
    {"ThroughTable",
     [](const uint8_t* i) { theDisplay->DrawRleSpriteThroughTable(102, 101, 4, 1, i, kClip); },
     {1, 0, 112, 6},
     {254, 255, 143, 249}},
    {"TintArea",
     [](const uint8_t* i) { theDisplay->TintRleSpriteArea(102, 101, 4, 1, i, kClip, 3); },
     {1, 0, 112, 5},
     {HandTables::Blend(3, 40), HandTables::Blend(3, 41), HandTables::Blend(3, 42),
      HandTables::Blend(3, 43)}},
    {"RemapArea",
     [](const uint8_t* i) { theDisplay->RemapRleSpriteArea(102, 101, i); },
     {1, 0, 112, 5},
     {215, 214, 213, 212}},
    {"RemapAreaClipped",
     [](const uint8_t* i) { theDisplay->RemapRleSpriteAreaClipped(102, 101, 4, 1, i, kClip, 77); },
     {1, 0, 112, 5},
     {215, 214, 213, 212}},
};

class RleRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RleRule, ChangesTheRunAsTheRuleSays)
{
    ExpectRule(GetParam(), RleImage({{{0, GetParam().source}}}));
}

INSTANTIATE_TEST_SUITE_P(Rules, RleRule, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RleBuffers, ToBufferLeavesOutWhatIsOutside640By480)
{
    // Pitch 700: columns 640 to 699 of each row are not part of the picture.
    BackBuffer unused(0);
    std::vector<uint8_t> buffer(700 * 481, 0);
    const std::vector<uint8_t> image = RleImage({{{0, {1, 2, 3, 4}}}, {{0, {5, 6, 7, 8}}}, {{0, {9}}}});
    theDisplay->DrawRleSpriteToBuffer(638, 478, buffer.data(), image.data(), 700);
    theDisplay->DrawRleSpriteToBuffer(-2, -1, buffer.data(), image.data(), 700);
    EXPECT_EQ(buffer[478 * 700 + 638], 1);
    EXPECT_EQ(buffer[478 * 700 + 639], 2);
    EXPECT_EQ(buffer[478 * 700 + 640], 0);
    EXPECT_EQ(buffer[479 * 700 + 639], 6);
    EXPECT_EQ(buffer[480 * 700 + 638], 0) << "row 480 is left out";
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(buffer[1], 8);
    EXPECT_EQ(buffer[700], 0) << "the third row's pixel is at column -2";
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), 700 * 481 - 6);
}

TEST(RleBuffers, ToBackDrawsIntoTheBackSurface)
{
    BackBuffer unused(0);
    SurfaceClass back(640, 480);
    SurfaceClass* saved = theDisplay->backSurface;
    theDisplay->backSurface = &back;
    const std::vector<uint8_t> image = RleImage({{{1, {4, 5}}}});
    theDisplay->DrawRleSpriteToBack(638, 479, image.data());
    theDisplay->backSurface = saved;
    EXPECT_EQ(back.bytes[479 * 640 + 639], 4);
    EXPECT_EQ(std::count(back.bytes.begin(), back.bytes.end(), 0), 640 * 480 - 1);
}

// The last guard (see ExpectGuarded): no form writes outside the back buffer, whatever
// the position, the clip or the image's runs (a run reaching far past the declared width
// included).
const GuardCase kGuardCases[] = {
    {"UnclippedPastBottomRight", [](const uint8_t* i) { theDisplay->DrawRleSprite(636, 476, i); }},
    {"UnclippedBeforeTopLeft", [](const uint8_t* i) { theDisplay->DrawRleSprite(-6, -3, i); }},
    {"ClippedWithHugeClip",
     [](const uint8_t* i) {
         theDisplay->DrawRleSpriteClipped(636, 476, 8, 8, i, {-9000, -9000, 30000, 30000});
     }},
    {"TranslucentPastTheEdge",
     [](const uint8_t* i) {
         theDisplay->DrawRleSpriteTranslucent(630, 470, 8, 8, i, {0, 0, 9999, 9999});
     }},
    {"RemapAreaPastTheEdge", [](const uint8_t* i) { theDisplay->RemapRleSpriteArea(636, 470, i); }},
    {"TintAreaBeforeTheStart",
     [](const uint8_t* i) {
         theDisplay->TintRleSpriteArea(-3, -3, 8, 8, i, {-100, -100, 200, 200}, 5);
     }},
};

class RleGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(RleGuard, WritesOnlyInsideTheBuffer)
{
    // 8 rows; row 2 has a run that starts 30 columns past the declared width of 8.
    const std::vector<uint8_t> row = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> image = RleImage({{{0, row}},
                                                 {{0, row}},
                                                 {{2, {1, 2}}, {30, {3, 4, 5, 6}}},
                                                 {{0, row}},
                                                 {{0, row}},
                                                 {{0, row}},
                                                 {{0, row}},
                                                 {{0, row}}});
    ExpectGuarded(GetParam(), image, 20);
}

INSTANTIATE_TEST_SUITE_P(Edges, RleGuard, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs of every length from 0 to 70 (and a few negative ones) with gaps of 0 to 5, drawn
// plain, clipped by each edge of a clip rectangle and clipped by the buffer: every byte of
// the buffer is what the format's rules give, worked out pixel by pixel here. The plain copy
// moves runs as words, so a run of each length must write exactly its own bytes.
TEST(RleSprites, RunsOfEveryLengthWriteExactlyTheirPixels)
{
    struct Drawn {
        int32_t x;
        int32_t y;
        ClipRect clip; // width 0: drawn unclipped
    };
    const Drawn kPlaces[] = {
        {40, 30, {0, 0, 640, 480}},      {40, 30, {0, 0, 0, 0}},        {590, 300, {0, 0, 640, 480}},
        {-30, 200, {0, 0, 640, 480}},    {100, 100, {130, 90, 61, 40}}, {100, 100, {95, 120, 200, 7}},
        {550, 440, {500, 430, 123, 45}},
    };
    uint32_t seed = 5;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % n);
    };
    for (int image = 0; image < 6; ++image) {
        // Rows of runs: lengths 0..70 in turn, some negative, each row with its own gaps.
        struct Row {
            std::vector<int32_t> skips;
            std::vector<int32_t> lengths;
            std::vector<std::vector<uint8_t>> pixels;
        };
        std::vector<Row> rows(24);
        int32_t length = image * 13;
        for (Row& row : rows) {
            const int32_t runs = 1 + next(4);
            for (int32_t k = 0; k < runs; ++k) {
                const int32_t n = next(17) == 0 ? -next(5) : length++ % 71;
                row.skips.push_back(next(6));
                row.lengths.push_back(n);
                std::vector<uint8_t> px;
                for (int32_t i = 0; i < n; ++i) {
                    px.push_back(static_cast<uint8_t>(1 + next(250)));
                }
                row.pixels.push_back(px);
            }
        }
        std::vector<uint8_t> bytes;
        PutInt16(bytes, static_cast<int32_t>(rows.size()));
        for (const Row& row : rows) {
            PutInt16(bytes, static_cast<int32_t>(row.lengths.size()));
            for (size_t k = 0; k < row.lengths.size(); ++k) {
                PutInt16(bytes, row.skips[k]);
                PutInt16(bytes, row.lengths[k]);
                bytes.insert(bytes.end(), row.pixels[k].begin(), row.pixels[k].end());
            }
        }
        for (const Drawn& d : kPlaces) {
            BackBuffer buffer(7, 704);
            const bool clipped = d.clip.width > 0;
            if (clipped) {
                theDisplay->DrawRleSpriteClipped(d.x, d.y, 220, 24, bytes.data(), d.clip);
            } else {
                theDisplay->DrawRleSprite(d.x, d.y, bytes.data());
            }
            // The rules: row r at y + r, run k at x + its skips and the lengths before it;
            // only positive lengths draw; a clipped form keeps to the clip, every form to the
            // 640 x 480 frame.
            std::vector<uint8_t> expected(640 * 480, 7);
            for (size_t r = 0; r < rows.size(); ++r) {
                int32_t c = d.x;
                for (size_t k = 0; k < rows[r].lengths.size(); ++k) {
                    c += rows[r].skips[k];
                    const int32_t n = rows[r].lengths[k];
                    for (int32_t i = 0; i < n; ++i) {
                        const int32_t px = c + i;
                        const int32_t py = d.y + static_cast<int32_t>(r);
                        const bool inClip = !clipped || (px >= d.clip.x && px < d.clip.x + d.clip.width &&
                                                         py >= d.clip.y && py < d.clip.y + d.clip.height);
                        if (inClip && px >= 0 && px < 640 && py >= 0 && py < 480) {
                            expected[static_cast<size_t>(py * 640 + px)] =
                                rows[r].pixels[k][static_cast<size_t>(i)];
                        }
                    }
                    c += n > 0 ? n : 0;
                }
            }
            ASSERT_TRUE(SameWindow(expected, buffer.Window(0, 0, 640, 480), 640))
                << "image " << image << " at " << d.x << ", " << d.y << (clipped ? " clipped" : "");
            ASSERT_TRUE(buffer.GuardsIntact());
        }
    }
}

// The plain copies from an image's drawing rows against the walk of its runs, byte by byte:
// random frames (narrow and wide, with rows and frames without pixels, 0 gaps of every
// length), placed on and off the buffer, with random clip rectangles.
TEST(RleRows, DrawWhatTheWalkDraws)
{
    uint32_t seed = 41;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % n);
    };
    for (int round = 0; round < 400; ++round) {
        const int32_t width = 1 + next(round % 3 == 0 ? 4 : 90);
        const int32_t height = 1 + next(40);
        const int32_t transparent = next(5); // in fifths
        std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (uint8_t& p : raw) {
            p = next(5) < transparent ? 0 : static_cast<uint8_t>(1 + next(255));
        }
        for (int32_t r = 0; r < height; ++r) {
            if (next(6) == 0) {
                std::fill_n(raw.begin() + static_cast<ptrdiff_t>(r) * width, width, 0);
            }
        }
        std::vector<uint8_t> image(ZeroRunsBound(width, height));
        int32_t length = 0;
        EncodeZeroRuns(width, height, raw.data(), image.data(), &length);
        const RunLengthRowsClass rows(width, height, raw.data());
        const int32_t x = next(640 + 2 * width + 20) - width - 10;
        const int32_t y = next(480 + 2 * height + 20) - height - 10;
        const ClipRect clip = next(4) == 0
                                  ? ClipRect{0, 0, 640, 480}
                                  : ClipRect{next(700) - 30, next(540) - 30, next(700) - 20, next(540) - 20};
        const uint8_t fill = static_cast<uint8_t>(1 + next(255));
        const bool clipped = next(3) != 0;
        BackBuffer walked(fill, 704);
        clipped ? theDisplay->DrawRleSpriteClipped(x, y, width, height, image.data(), clip)
                : theDisplay->DrawRleSprite(x, y, image.data());
        const std::vector<uint8_t> expected = walked.Window(0, 0, 640, 480);
        BackBuffer copied(fill, 704);
        clipped ? theDisplay->DrawRleSpriteClipped(x, y, width, height, image.data(), clip, &rows)
                : theDisplay->DrawRleSprite(x, y, image.data(), &rows);
        ASSERT_TRUE(SameWindow(expected, copied.Window(0, 0, 640, 480), 640))
            << "round " << round << ": " << width << " x " << height << " at " << x << ", " << y
            << (clipped ? " clipped" : "");
        ASSERT_TRUE(copied.GuardsIntact()) << "round " << round;
    }
}

TEST(RleGuardOutput, InsidePartIsUnchanged)
{
    const std::vector<uint8_t> image = RleImage({{{0, {1, 2, 3, 4, 5, 6}}}, {{2, {7, 8, 9, 10}}}});
    BackBuffer buffer(0, 704);
    theDisplay->DrawRleSprite(636, 478, image.data());
    EXPECT_TRUE(SameWindow({1, 2, 3, 4, 0, 0, 7, 8}, buffer.Window(636, 478, 4, 2), 4));
    EXPECT_EQ(buffer.CountNot(0), 6);
    EXPECT_TRUE(buffer.GuardsIntact());
}

} // namespace
