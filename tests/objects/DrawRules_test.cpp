// The rules object's drawings against golden 8-bit windows written out by hand: a beam cut to
// its target at 0 and 90 degrees, a turned projectile blended and lit at 180 degrees, a
// clipped beam, and the comets' fog. Each window is also written, enlarged, as a BMP into
// the test's scratch folder ("drawn-*.bmp") to be looked at.
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "media/ColourTables.h"
#include "media/DrawPrimitives.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "platform/Files.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/WorldFixtures.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kGround = 30; // the screen under every drawing

// The frame's pixels are 'A' + column + 10 x row shown as letters in the goldens below.
constexpr uint8_t kFirst = 40;

// A w x h frame whose pixel (x, y) is kFirst + x + 10 y, in a run-length set of one action.
SpriteSetSource Numbered(int32_t w, int32_t h)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    SpriteFrameSource f;
    f.record = FrameRecord(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            f.pixels.push_back(static_cast<uint8_t>(kFirst + x + 10 * y));
        }
    }
    SpriteActionSource a;
    a.kindName = "Stand";
    a.directions.push_back({f});
    s.actions.push_back(a);
    return s;
}

// A run-length frame of w x h of the given pixels.
SpriteFrameSource FrameFrom(int32_t w, int32_t h, std::vector<uint8_t> pixels)
{
    SpriteFrameSource f;
    f.record = FrameRecord(w, h);
    f.pixels = std::move(pixels);
    return f;
}

// A window as text: '.' the ground, a letter for a frame pixel ('a' + column for row 0, 'A' +
// column for row 1, '0' + column for row 2), '#' for anything else.
std::vector<std::string> AsText(const std::vector<uint8_t>& window, int32_t w)
{
    std::vector<std::string> rows;
    for (size_t i = 0; i < window.size(); i += static_cast<size_t>(w)) {
        std::string row;
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t p = window[i + static_cast<size_t>(x)];
            const int32_t k = p - kFirst;
            if (p == kGround) {
                row += '.';
            } else if (k >= 0 && k < 10) {
                row += static_cast<char>('a' + k);
            } else if (k >= 10 && k < 20) {
                row += static_cast<char>('A' + k - 10);
            } else if (k >= 20 && k < 30) {
                row += static_cast<char>('0' + k - 20);
            } else {
                row += '#';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The window enlarged eight times into a BMP for the eye: the ground dark grey, frame
// pixels in hues by column and shades by row, anything else white.
void WriteForReview(const std::string& name, const std::vector<uint8_t>& window, int32_t w, int32_t h)
{
    std::vector<uint8_t> rgb(256 * 3, 255);
    rgb[kGround * 3] = rgb[kGround * 3 + 1] = rgb[kGround * 3 + 2] = 48;
    for (int32_t k = 0; k < 30; ++k) {
        const int32_t column = k % 10;
        const int32_t shade = 255 - 70 * (k / 10);
        rgb[(kFirst + k) * 3 + 0] = static_cast<uint8_t>(shade * (column % 3 == 0));
        rgb[(kFirst + k) * 3 + 1] = static_cast<uint8_t>(shade * (column % 3 == 1) + 20 * column);
        rgb[(kFirst + k) * 3 + 2] = static_cast<uint8_t>(shade * (column % 3 == 2));
    }
    constexpr int32_t kScale = 8;
    std::vector<uint8_t> big(static_cast<size_t>(w * kScale * h * kScale));
    for (int32_t y = 0; y < h * kScale; ++y) {
        for (int32_t x = 0; x < w * kScale; ++x) {
            big[static_cast<size_t>(y * w * kScale + x)] =
                window[static_cast<size_t>((y / kScale) * w + x / kScale)];
        }
    }
    const std::vector<uint8_t> bmp = WriteBmp8(w * kScale, h * kScale, big.data(), rgb.data());
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string dir = std::string(tmp && tmp[0] ? tmp : ".");
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/drawn-" + name + ".bmp";
    EXPECT_TRUE(platform::ReplaceFile(path, bmp.data(), bmp.size())) << path;
}

class Drawing : public ::testing::Test {
protected:
    // An object on the catalogue's set of (6, kind) whose centre (its position: the set has
    // no hot spot) is (x, y).
    GameObjectClass* Make(int16_t kind, const SpriteSetSource& source, int32_t x, int32_t y)
    {
        catalogue_.Put(6, kind, test::NewSpriteSet(source));
        objects_.push_back(std::make_unique<GameObjectClass>(static_cast<uint32_t>(objects_.size() + 1), 6,
                                                             kind, nullptr, 0, x, y, 1, nullptr, kNoOrder,
                                                             LifeState::Alive, 0, 0));
        return objects_.back().get();
    }
    // The 12 x 12 window around (20, 20): screen (14, 14) to (25, 25).
    std::vector<std::string> Window(const char* name)
    {
        const std::vector<uint8_t> w = buffer_.Window(14, 14, 12, 12);
        WriteForReview(name, w, 12, 12);
        EXPECT_TRUE(buffer_.GuardsIntact());
        return AsText(w, 12);
    }

    test::CellSizeFixture cellSize_{24, 24};
    test::CatalogueFixture catalogue_;
    test::BackBuffer buffer_{kGround};
    // The view shows map (0, 0) at the screen's corner, so map points are screen points.
    MapWindowView window_{{0, 0, 640, 480}, {0, 0}};
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

TEST_F(Drawing, ABeamEndsAtItsTargetWithItsFirstColumnsCut)
{
    // An 8 x 3 beam, 5 pixels to its target: columns 3 to 7 run from the centre (20, 20)
    // to (24, 20), rows 0 to 2 on screen rows 19 to 21.
    GameObjectClass* beam = Make(890, Numbered(8, 3), 20, 20);
    beam->targetX = 25;
    beam->targetY = 20;
    GameRuleClass::DrawBeam(beam, window_);
    const std::vector<std::string> expected = {
        "............", //
        "............", //
        "............", //
        "............", //
        "............", //
        "......defgh.", // y 19: row 0, columns 3 to 7
        "......DEFGH.", // y 20: the centre's row
        "......34567.", // y 21
        "............", //
        "............", //
        "............", //
        "............", //
    };
    EXPECT_EQ(Window("beam-0"), expected);
}

TEST_F(Drawing, ABeamTurnsTowardItsTarget)
{
    // Straight up, 6 pixels: cut 2. Column c lies c - 2 pixels above the centre (y 20), its
    // row 0 on the beam's left (x 19), row 2 on its right (x 21).
    GameObjectClass* beam = Make(890, Numbered(8, 3), 20, 20);
    beam->targetX = 20;
    beam->targetY = 14;
    GameRuleClass::DrawBeam(beam, window_);
    const std::vector<std::string> expected = {
        "............", // y 14: the target point, one past column 7
        ".....hH7....", // y 15: column 7
        ".....gG6....", //
        ".....fF5....", //
        ".....eE4....", //
        ".....dD3....", //
        ".....cC2....", // y 20: column 2 on the centre
        "............", //
        "............", //
        "............", //
        "............", //
        "............", //
    };
    EXPECT_EQ(Window("beam-90"), expected);
}

TEST_F(Drawing, ABeamIsClippedToTheView)
{
    GameObjectClass* beam = Make(890, Numbered(8, 3), 20, 20);
    beam->targetX = 25;
    beam->targetY = 20;
    const MapWindowView narrow{{0, 0, 23, 480}, {0, 0}};
    GameRuleClass::DrawBeam(beam, narrow);
    const std::vector<std::string> window = Window("beam-clipped");
    EXPECT_EQ(window[5], "......def...");
    EXPECT_EQ(window[6], "......DEF...");
    EXPECT_EQ(window[7], "......345...");
    // A view moved over the map moves the drawing with it: the centre lands on (23, 18).
    buffer_.Fill(kGround);
    const MapWindowView moved{{0, 0, 640, 480}, {-3, 2}};
    GameRuleClass::DrawBeam(beam, moved);
    const std::vector<std::string> shifted = Window("beam-moved");
    EXPECT_EQ(shifted[3], ".........def");
    EXPECT_EQ(shifted[4], ".........DEF");
}

TEST_F(Drawing, TurnedProjectilesBlendAndLightTheirShadeColours)
{
    // A 4 x 3 frame of plain colours but for one shade colour (100) at (1, 1); the tables
    // give that colour over the ground a value of its own.
    SpriteSetSource source = Numbered(4, 3);
    source.actions[0].directions[0][0].pixels[1 + 4] = 100;
    GameObjectClass* shot = Make(760, source, 20, 20);
    test::ScopedGlobal<uint8_t> blend(theTranslucencyTable[100 * 256 + kGround], 200);
    test::ScopedGlobal<uint8_t> light(theLightTable[((112 - 100) / 2) * 256 + kGround], 201);

    // Turned by 180 about the middle of its left edge, which lies on the centre (20, 20):
    // its columns run left from x 20, row 0 below (y 21), row 2 above (y 19).
    const std::vector<std::string> expected = {
        "............", //
        "............", //
        "............", //
        "............", //
        "............", //
        "...3210.....", // y 19: row 2
        "...DC#A.....", // y 20: row 1, the shade colour at (19, 20)
        "...dcba.....", // y 21: row 0
        "............", //
        "............", //
        "............", //
        "............", //
    };
    GameRuleClass::DrawRotatedBlended(shot, window_, 180);
    EXPECT_EQ(Window("rotated-180"), expected);
    EXPECT_EQ(buffer_.At(19, 20), 200) << "blended through the translucency table";
    // 0 + 180: the same picture, the shade colour through the light table.
    buffer_.Fill(kGround);
    GameRuleClass::DrawRotatedTranslucent(shot, window_, 0);
    EXPECT_EQ(Window("translucent-0"), expected);
    EXPECT_EQ(buffer_.At(19, 20), 201) << "lit through light row (112 - 100) / 2";
    // 270 + 180 is taken as 270 - 180: pointing up from the centre.
    buffer_.Fill(kGround);
    GameRuleClass::DrawRotatedTranslucent(shot, window_, 270);
    const std::vector<std::string> up = {
        "............", //
        "............", //
        "............", //
        ".....dD3....", // y 17: column 3
        ".....cC2....", //
        ".....b#1....", //
        ".....aA0....", // y 20: column 0 on the centre, row 0 on the left
        "............", //
        "............", //
        "............", //
        "............", //
        "............", //
    };
    EXPECT_EQ(Window("translucent-270"), up);
}

TEST_F(Drawing, TheCometsFogFollowsTheCometsFrame)
{
    // Two fog sets of two 3 x 1 frames; the comet's frame picks the fog's.
    for (int which = 0; which < 2; ++which) {
        SpriteSetSource fog;
        fog.compressionKind = kSpriteZeroCompression;
        SpriteActionSource a;
        a.kindName = "Stand";
        std::vector<SpriteFrameSource> frames;
        for (int f = 0; f < 2; ++f) {
            SpriteFrameSource frame;
            frame.record = FrameRecord(3, 1);
            frame.pixels.assign(3, static_cast<uint8_t>(60 + 10 * which + f));
            frames.push_back(frame);
        }
        a.directions.push_back(frames);
        fog.actions.push_back(a);
        SpriteSetClass* set = test::NewSpriteSet(fog);
        (which == 0 ? theSpriteCatalog->cometFogSet : theSpriteCatalog->cometFog1Set) = set;
        (which == 0 ? theSpriteCatalog->cometFog : theSpriteCatalog->cometFog1) =
            new SpriteObjectClass(set, 0, 0);
    }
    // The fog pixel p over the ground becomes translucency[p][ground].
    test::ScopedGlobal<uint8_t> first(theTranslucencyTable[61 * 256 + kGround], 211);
    test::ScopedGlobal<uint8_t> second(theTranslucencyTable[70 * 256 + kGround], 212);
    catalogue_.Put(9, 1166, test::NewSpriteSet(Numbered(2, 2)));
    catalogue_.Put(9, 1167, test::NewSpriteSet(Numbered(2, 2)));
    GameObjectClass comet(1, 9, 1166, nullptr, 0, 18, 20, 1, nullptr, kNoOrder, LifeState::Alive, 0, 0);
    GameObjectClass comet1(2, 9, 1167, nullptr, 0, 18, 22, 1, nullptr, kNoOrder, LifeState::Alive, 0, 0);
    comet.anim.Reset(1, 2);
    comet.anim.SetFrame(1);
    GameRuleClass::DrawCometFog(&comet, window_);
    GameRuleClass::DrawCometFog(&comet1, window_);
    const std::vector<uint8_t> w = buffer_.Window(14, 14, 12, 12);
    WriteForReview("comet-fog", w, 12, 12);
    EXPECT_EQ(buffer_.At(18, 20), 211) << "CometFog.spt, frame 1";
    EXPECT_EQ(buffer_.At(20, 20), 211);
    EXPECT_EQ(buffer_.At(21, 20), kGround);
    EXPECT_EQ(buffer_.At(18, 22), 212) << "Comet1Fog.spt, frame 0";
    EXPECT_EQ(buffer_.CountNot(kGround), 6);
}

} // namespace

namespace {

TEST_F(Drawing, AttachedEffectsAreLaidOverTheScreenInListOrder)
{
    // Two smoke puffs of one pixel each, the second over the first's pixel and one more.
    SpriteSetSource puff = Numbered(1, 1);
    catalogue_.Put(16, 5200, test::NewSpriteSet(puff));
    puff.actions[0].directions[0][0] = FrameFrom(2, 1, {kFirst + 1, kFirst + 2});
    catalogue_.Put(16, 5201, test::NewSpriteSet(puff));
    GameObjectClass tank(1, 5, 570, nullptr, 0, 20, 20, 1, nullptr, kNoOrder, LifeState::Alive, 0, 0);
    ASSERT_NE(tank.effects, nullptr);
    tank.effects->AddTail(new EffectClass(0, 16, 5200, 0, 0, 20, 20));
    tank.effects->AddTail(new EffectClass(0, 16, 5201, 0, 0, 20, 20));
    // Each pixel p laid over d becomes translucency[p][d]: the second puff over the first.
    test::ScopedGlobal<uint8_t> first(theTranslucencyTable[kFirst * 256 + kGround], 150);
    test::ScopedGlobal<uint8_t> over(theTranslucencyTable[(kFirst + 1) * 256 + 150], 151);
    test::ScopedGlobal<uint8_t> beside(theTranslucencyTable[(kFirst + 2) * 256 + kGround], 152);
    GameRuleClass::DrawAttachedEffects(&tank, window_);
    EXPECT_EQ(buffer_.At(20, 20), 151);
    EXPECT_EQ(buffer_.At(21, 20), 152);
    EXPECT_EQ(buffer_.CountNot(kGround), 2);
}

} // namespace
