// The kinds' drawings against golden 8-bit windows worked out by hand: the weapon kinds'
// streaks, double streak, glow, turned and beam draws, the projectile draw with its tail, the
// root draw of both layers with the blink, the damage looks and the radar dots. Each window
// is also written, enlarged, as a BMP into the test's scratch folder ("kind-*.bmp").
#include "core/ObjectRef.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/WeaponTable.h"
#include "kinds/ObjectKind.h"
#include "kinds/buildings/BuildingKinds.h"
#include "kinds/weapons/WeaponKinds.h"
#include "media/ColourTables.h"
#include "media/DrawPrimitives.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "platform/Files.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/World.h"
#include "support/WorldFixtures.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

constexpr uint8_t kGround = 30;

// Window characters: '.' the ground, else the character the test names for a value, '#'
// for any value it does not name.
std::vector<std::string> AsText(const std::vector<uint8_t>& window, int32_t w,
                                const std::map<uint8_t, char>& names)
{
    std::vector<std::string> rows;
    for (size_t i = 0; i < window.size(); i += static_cast<size_t>(w)) {
        std::string row;
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t p = window[i + static_cast<size_t>(x)];
            const auto it = names.find(p);
            row += p == kGround ? '.' : it != names.end() ? it->second : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

void WriteForReview(const std::string& name, const std::vector<uint8_t>& window, int32_t w, int32_t h)
{
    std::vector<uint8_t> rgb(256 * 3);
    for (int32_t c = 0; c < 256; ++c) {
        rgb[c * 3 + 0] = static_cast<uint8_t>((c * 97) & 255);
        rgb[c * 3 + 1] = static_cast<uint8_t>((c * 57 + 80) & 255);
        rgb[c * 3 + 2] = static_cast<uint8_t>((c * 31 + 160) & 255);
    }
    rgb[kGround * 3] = rgb[kGround * 3 + 1] = rgb[kGround * 3 + 2] = 40;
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
    EXPECT_TRUE(platform::ReplaceFile(dir + "/kind-" + name + ".bmp", bmp.data(), bmp.size()));
}

// A run-length set of one action of one direction; each frame w x h of the given pixels with
// the hot spot given.
SpriteSetClass* Set(int32_t w, int32_t h, const std::vector<std::vector<uint8_t>>& frames, int32_t hotX = 0,
                    int32_t hotY = 0, int32_t actions = 1, int32_t directions = 1)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    for (int32_t a = 0; a < actions; ++a) {
        SpriteActionSource action;
        action.kindName = a == 4 ? "SubTree" : a == 2 ? "Build" : "Stand";
        std::vector<SpriteFrameSource> sequence;
        for (const std::vector<uint8_t>& pixels : frames) {
            SpriteFrameSource f;
            f.record = FrameRecord(w, h);
            f.record.hotSpotX = hotX;
            f.record.hotSpotY = hotY;
            f.pixels = pixels;
            sequence.push_back(f);
        }
        for (int32_t d = 0; d < directions; ++d) {
            action.directions.push_back(sequence);
        }
        s.actions.push_back(action);
    }
    return test::NewSpriteSet(s);
}

class KindDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Light rows and blends that show which row or which pair a pixel came from.
        for (int32_t r = 0; r < kLightRows; ++r) {
            for (int32_t c = 0; c < 256; ++c) {
                theLightTable[r * 256 + c] = static_cast<uint8_t>(200 + r);
            }
        }
        for (int32_t a = 0; a < 256; ++a) {
            for (int32_t b = 0; b < 256; ++b) {
                theTranslucencyTable[a * 256 + b] = static_cast<uint8_t>(a);
            }
        }
    }
    // A projectile (or other object) on a set owned by the test, its centre at (x, y).
    GameObjectClass* Make(int16_t category, int16_t kind, SpriteSetClass* set, int32_t x, int32_t y,
                          uint8_t colour = 0)
    {
        sets_.emplace_back(set);
        objects_.push_back(std::make_unique<GameObjectClass>(category, kind, set, x, y, 0, colour));
        return objects_.back().get();
    }
    // The path of a projectile: the points, the index at `index`.
    static void GivePath(GameObjectClass* p, const std::vector<PointClass>& points, uint16_t index)
    {
        p->FreePointPath();
        p->pathX = new int32_t[points.size()];
        p->pathY = new int32_t[points.size()];
        for (size_t i = 0; i < points.size(); ++i) {
            p->pathX[i] = points[i].x;
            p->pathY[i] = points[i].y;
        }
        p->pathPoints = static_cast<uint16_t>(points.size());
        p->pathIndex = index;
    }
    std::vector<std::string> Window(const char* name, int32_t x, int32_t y, int32_t w, int32_t h,
                                    const std::map<uint8_t, char>& names)
    {
        const std::vector<uint8_t> window = buffer_.Window(x, y, w, h);
        WriteForReview(name, window, w, h);
        EXPECT_TRUE(buffer_.GuardsIntact());
        return AsText(window, w, names);
    }

    ScopedGlobal<std::array<uint8_t, kLightTableSize>> light_{theLightTable};
    ScopedGlobal<std::array<uint8_t, kTranslucencyTableSize>> blend_{theTranslucencyTable};
    test::CellSizeFixture cellSize_{24, 24};
    test::BackBuffer buffer_{kGround};
    // Map (0, 0) at the screen's corner: map points are screen points.
    MapWindowView window_{{0, 0, 640, 480}, {0, 0}};
    std::vector<std::unique_ptr<SpriteSetClass>> sets_;
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

TEST_F(KindDrawing, StreaksAreCutToTheirLengthFromThePathsEnd)
{
    // Shaded pixels over the ground take translucency[light row][colour]: the blends above
    // make that the light row's value, 200 + shade.
    const std::map<uint8_t, char> names{{29, 'L'}, {203, 's'}, {134, 'H'}, {205, 'h'}};
    Weapon840KindClass alienGun;
    GameObjectClass* bolt = Make(Category::Weapon, 840, Set(1, 1, {{1}}), 0, 0);
    // The step from (10, 10) to (20, 10) is 10 pixels: the streak keeps the last 6, from
    // (14, 10); the shaded lines lie one pixel down and right, one up and left.
    GivePath(bolt, {{10, 10}, {20, 10}, {30, 10}}, 1);
    alienGun.Draw(bolt, window_);
    const std::vector<std::string> expected = {
        "............", // y 8
        "..sssssss...", // y 9: (13, 9) to (19, 9)
        "...LLLLLLL..", // y 10: (14, 10) to (20, 10)
        "....sssssss.", // y 11: (15, 11) to (21, 11)
        "............", //
    };
    EXPECT_EQ(Window("streak-840", 11, 8, 12, 5, names), expected);

    // A step of 4 pixels is drawn at its own length.
    buffer_.Fill(kGround);
    GivePath(bolt, {{10, 10}, {14, 10}}, 1);
    alienGun.Draw(bolt, window_);
    EXPECT_EQ(Window("streak-840-short", 8, 9, 9, 3, names),
              (std::vector<std::string>{".sssss...", "..LLLLL..", "...sssss."}));

    // Nothing at path index 0.
    buffer_.Fill(kGround);
    bolt->pathIndex = 0;
    alienGun.Draw(bolt, window_);
    EXPECT_EQ(buffer_.CountNot(kGround), 0);

    // The HailStorm: 15 pixels, colour 134, shade 5: from (20, 10) back to (5, 10).
    buffer_.Fill(kGround);
    HailStormKindClass hail;
    GivePath(bolt, {{0, 10}, {20, 10}}, 1);
    hail.Draw(bolt, window_);
    EXPECT_EQ(
        Window("streak-1010", 3, 9, 20, 3, names),
        (std::vector<std::string>{".hhhhhhhhhhhhhhhh...", "..HHHHHHHHHHHHHHHH..", "...hhhhhhhhhhhhhhhh."}));
}

TEST_F(KindDrawing, TheDoubleStreakLiesBesideItsLine)
{
    Weapon880KindClass pulser;
    GameObjectClass* shot = Make(Category::Weapon, 880, Set(1, 1, {{1}}), 0, 0);
    // Flat: (0, 20) to (50, 20) keeps 40 pixels from (10, 20); the second line runs from
    // (10, 21) to (50, 19).
    GivePath(shot, {{0, 20}, {50, 20}}, 1);
    pulser.Draw(shot, window_);
    for (int32_t x = 10; x <= 50; ++x) {
        EXPECT_EQ(buffer_.At(x, 20) == 24 || buffer_.At(x, 20) == 135, true) << x;
    }
    EXPECT_EQ(buffer_.At(9, 20), kGround);
    EXPECT_EQ(buffer_.At(10, 21), 135);
    // An x-major line steps a row only when its error passes dx (2 x 40 > 40 once): it
    // ends a row short of (50, 19).
    EXPECT_EQ(buffer_.At(50, 20), 135);
    EXPECT_EQ(buffer_.At(10, 19), kGround);
    EXPECT_EQ(buffer_.CountNot(kGround), 41 + 41 - 20) << "41 pixels each; 20 of row 20 shared";

    // Steep: (30, 0) to (30, 50) keeps (30, 10) to (30, 50); the second line runs from
    // (31, 10) to (29, 50).
    buffer_.Fill(kGround);
    GivePath(shot, {{30, 0}, {30, 50}}, 1);
    pulser.Draw(shot, window_);
    EXPECT_EQ(buffer_.At(30, 9), kGround);
    EXPECT_EQ(buffer_.At(30, 30) == 24 || buffer_.At(30, 30) == 135, true);
    EXPECT_EQ(buffer_.At(31, 10), 135);
    EXPECT_EQ(buffer_.At(29, 50), 135);
}

TEST_F(KindDrawing, TheLaserBoltGlowsThroughTheLightTable)
{
    test::DefaultGameData data;
    // The bolt: one pixel (50) on its centre (20, 20). The glow: three pixels 104, 0, 110
    // with its hot spot at (1, 0), so its middle lies on the centre. Under 104 the screen
    // takes light row (96 + 16 - 104) / 2 = 4, under 110 row 1; 0 leaves the bolt.
    SpriteSetClass* glow = Set(3, 1, {{104, 0, 110}}, 1, 0);
    if (!theSpriteCatalog->HasRow(Category::Effect)) {
        theSpriteCatalog->AddRow(Category::Effect);
    }
    theSpriteCatalog->Put(Category::Effect, 5023, glow);
    Weapon780KindClass laser;
    GameObjectClass* bolt = Make(Category::Weapon, 780, Set(1, 1, {{50}}), 20, 20);
    laser.Draw(bolt, window_);
    const std::map<uint8_t, char> names{{50, 'B'}, {204, '4'}, {201, '1'}};
    EXPECT_EQ(Window("glow-780", 17, 19, 7, 3, names),
              (std::vector<std::string>{".......", "..4B1..", "......."}));
}

TEST_F(KindDrawing, TurnedAndBeamKindsDrawAlongTheirFlight)
{
    // A 4 x 3 frame of plain colours 40 + column + 10 x row. The turned draw trails back
    // from the centre: flying at 180 degrees (left) the frame runs right of x 20, unturned,
    // row 0 above.
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            pixels.push_back(static_cast<uint8_t>(40 + x + 10 * y));
        }
    }
    std::map<uint8_t, char> names;
    for (int32_t k = 0; k < 4; ++k) {
        names[static_cast<uint8_t>(40 + k)] = static_cast<char>('a' + k);
        names[static_cast<uint8_t>(50 + k)] = static_cast<char>('A' + k);
        names[static_cast<uint8_t>(60 + k)] = static_cast<char>('0' + k);
    }
    Weapon790KindClass cannon;
    GameObjectClass* shell = Make(Category::Weapon, 790, Set(4, 3, {pixels}), 20, 20);
    shell->firedAhead = 180;
    cannon.Draw(shell, window_);
    EXPECT_EQ(Window("turned-790", 18, 18, 8, 5, names),
              (std::vector<std::string>{"........", "..abcd..", "..ABCD..", "..0123..", "........"}));

    // The Lightning: a beam from the centre that ends at the target point 3 pixels right,
    // the first column cut.
    buffer_.Fill(kGround);
    LightningKindClass lightning;
    GameObjectClass* bolt = Make(Category::Weapon, 1030, Set(4, 3, {pixels}), 20, 20);
    bolt->targetX = 23;
    bolt->targetY = 20;
    lightning.Draw(bolt, window_);
    EXPECT_EQ(Window("beam-1030", 18, 18, 8, 5, names),
              (std::vector<std::string>{"........", "..bcd...", "..BCD...", "..123...", "........"}));
}

TEST_F(KindDrawing, TheRootDrawsBothLayersAndBlinks)
{
    // Body (sequence 0): 3 x 2 of 70; turret (sequence 4): 2 x 1 of 80, placed by the test
    // at (21, 20) over the body at (20, 20).
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    for (int32_t a = 0; a < 5; ++a) {
        SpriteActionSource action;
        action.kindName = a == 4 ? "SubTree" : a == 2 ? "Build" : "Stand";
        SpriteFrameSource f;
        f.record = a == 4 ? FrameRecord(2, 1) : FrameRecord(3, 2);
        f.pixels.assign(a == 4 ? 2 : 6, a == 4 ? 80 : 70);
        action.directions.push_back({f});
        s.actions.push_back(action);
    }
    GameObjectClass* tank = Make(Category::Vehicle, 570, test::NewSpriteSet(s), 20, 20);
    tank->drawX = 20;
    tank->drawY = 20;
    tank->layer2Sequence = 4;
    tank->layer2X = 21;
    tank->layer2Y = 20;
    ObjectKindClass root;
    root.Draw(tank, window_);
    const std::map<uint8_t, char> names{{70, 'b'}, {80, 't'}, {110, '*'}};
    EXPECT_EQ(Window("root-layers", 19, 19, 5, 4, names),
              (std::vector<std::string>{".....", ".btt.", ".bbb.", "....."}));

    // An odd blink counter draws both tinted with colour 110: translucency[p][110] is p
    // here, so mark it.
    for (uint8_t p : {uint8_t{70}, uint8_t{80}}) {
        theTranslucencyTable[p * 256 + 110] = 110;
    }
    buffer_.Fill(kGround);
    tank->targetBlink = 3;
    root.Draw(tank, window_);
    EXPECT_EQ(Window("root-blink", 19, 19, 5, 4, names),
              (std::vector<std::string>{".....", ".***.", ".***.", "....."}));
}

// The war factories draw their second layer, then its column 1, over the building and leave
// the column at 0, so from the second frame on both columns show; the alien helper generator draws its layer
// 8 pixels higher in its door sequences only.
TEST_F(KindDrawing, FactoriesDrawTheirSecondLayers)
{
    // Body (sequences 0, 19, 21): 4 x 2 of 70; sequence 4: column 0 a pixel of 80, column 1
    // a pixel of 90 two pixels to the right of column 0.
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    for (int32_t a = 0; a < 22; ++a) {
        SpriteActionSource action;
        action.kindName = a == 4 ? "SubTree" : a == 2 ? "Build" : "Stand";
        for (int32_t d = 0; d < (a == 4 ? 2 : 1); ++d) {
            SpriteFrameSource f;
            f.record = a == 4 ? FrameRecord(1, 1) : FrameRecord(4, 2);
            f.record.drawOffsetX = a == 4 && d == 1 ? 2 : 0;
            f.pixels.assign(a == 4 ? 1 : 8, a == 4 ? (d == 0 ? 80 : 90) : 70);
            action.directions.push_back({f});
        }
        s.actions.push_back(action);
    }
    SpriteSetClass* set = test::NewSpriteSet(s);
    GameObjectClass* factory = Make(Category::Building, 180, set, 20, 20);
    factory->lifeState = LifeState::Alive;
    GameRuleClass::UpdateDrawPosition(factory);
    factory->layer2Sequence = 4;
    factory->layer2Column = 1;
    GameRuleClass::PlaceSecondLayer(factory);
    EarthWarFactoryKindClass warFactories;
    warFactories.Draw(factory, window_);
    EXPECT_EQ(factory->layer2Column, 0) << "left at 0 whatever it was";
    // From then on (as the combat step places the layer in column 0) both columns show.
    GameRuleClass::PlaceSecondLayer(factory);
    buffer_.Fill(kGround);
    warFactories.Draw(factory, window_);
    const std::map<uint8_t, char> names{{70, 'b'}, {80, 't'}, {90, 'u'}};
    EXPECT_EQ(Window("war-factory-layers", 19, 17, 6, 5, names),
              (std::vector<std::string>{"......", "......", "......", ".tbub.", ".bbbb."}));
    EXPECT_EQ(factory->layer2Column, 0);

    buffer_.Fill(kGround);
    AlienHelperGeneratorKindClass helpers;
    factory->sequence = 19;
    GameRuleClass::UpdateDrawPosition(factory);
    GameRuleClass::PlaceSecondLayer(factory);
    helpers.Draw(factory, window_);
    EXPECT_EQ(Window("helper-layer", 19, 11, 6, 11, names),
              (std::vector<std::string>{"......", ".t....", "......", "......", "......", "......", "......",
                                        "......", "......", ".bbbb.", ".bbbb."}));
    buffer_.Fill(kGround);
    factory->sequence = 0;
    helpers.Draw(factory, window_);
    EXPECT_EQ(Window("helper-no-layer", 19, 11, 6, 11, names)[1], "......") << "not in sequence 0";
}

TEST_F(KindDrawing, AProjectileDrawsItsSpriteAndItsFollowingTail)
{
    test::DefaultGameData data;
    EffectListClass effects;
    ScopedGlobal<EffectListClass*> effectsSet(theEffectList, &effects);
    WeaponRowClass* row = dynamic_cast<WeaponRowClass*>(theGameData->GetRow(Category::Weapon, 820));
    ASSERT_NE(row, nullptr);
    row->FiringTailId = 5305;
    // The missile: one pixel 50 at (20, 20), facing column 6 of 24 (90 degrees, up). Its
    // tail: 3 x 1 of 60, 61, 62, drawn at 90 + 180 = 270 degrees from (20, 24): down.
    Weapon820KindClass missiles;
    GameObjectClass* missile = Make(Category::Weapon, 820, Set(1, 1, {{50}}, 0, 0, 1, 24), 20, 20);
    missile->column = 6;
    SpriteSetClass* tailSet = Set(3, 1, {{60, 61, 62}});
    sets_.emplace_back(tailSet);
    auto* tail = new EffectClass(77, Category::Effect, 5305, 0, 0, 20, 24);
    tail->spriteSet = tailSet;
    tail->centreX = 20;
    tail->centreY = 24;
    effects.AddTail(tail);
    missile->links->AddTail(new ObjectRefClass(0, Category::Effect, 5305, 77));
    missiles.Draw(missile, window_);
    const std::map<uint8_t, char> names{{50, 'm'}, {60, 'a'}, {61, 'b'}, {62, 'c'}};
    EXPECT_EQ(
        Window("projectile-tail", 18, 19, 5, 8, names),
        (std::vector<std::string>{".....", "..m..", ".....", ".....", ".....", "..a..", "..b..", "..c.."}));

    // Without the tail in the effect list only the sprite is drawn.
    buffer_.Fill(kGround);
    effects.RemoveAll();
    delete tail;
    missiles.Draw(missile, window_);
    EXPECT_EQ(buffer_.CountNot(kGround), 1);
}

TEST_F(KindDrawing, DamageLooksSitOnTheObjectAndBeside)
{
    test::DefaultGameData data;
    // Looks of one pixel: light smoke 5200 is 90, the small fire 5204 is 91; attached
    // effects blend through translucency[p][d], which is p here.
    if (!theSpriteCatalog->HasRow(Category::AttachedEffect)) {
        theSpriteCatalog->AddRow(Category::AttachedEffect);
    }
    theSpriteCatalog->Put(Category::AttachedEffect, 5200, Set(1, 1, {{90}}));
    theSpriteCatalog->Put(Category::AttachedEffect, 5204, Set(1, 1, {{91}}));
    // An Earth tank (explosion class 5008, 300 hit points) at (40, 40).
    GameObjectClass* tank = Make(Category::Vehicle, 570, nullptr, 40, 40);
    ObjectKindClass root;
    const std::map<uint8_t, char> names{{90, 's'}, {91, 'f'}};

    tank->hitPoints = 180; // 60%: light smoke on the centre
    root.UpdateDamageLook(tank);
    GameRuleClass::DrawAttachedEffects(tank, window_);
    EXPECT_EQ(Window("look-60", 31, 38, 11, 8, names),
              (std::vector<std::string>{"...........", "...........", ".........s.", "...........",
                                        "...........", "...........", "...........", "..........."}));

    // 40% on a fresh object: the fire on the centre, the smoke 7 left and 4 down.
    buffer_.Fill(kGround);
    GameObjectClass* fresh = Make(Category::Vehicle, 570, nullptr, 40, 40);
    fresh->hitPoints = 120;
    root.UpdateDamageLook(fresh);
    GameRuleClass::DrawAttachedEffects(fresh, window_);
    EXPECT_EQ(Window("look-40", 31, 38, 11, 8, names),
              (std::vector<std::string>{"...........", "...........", ".........f.", "...........",
                                        "...........", "...........", "..s........", "..........."}));

    // The smoking tank hit down to 40%: the look is replaced, the smoke now 7 right and 3 up.
    buffer_.Fill(kGround);
    tank->hitPoints = 120;
    root.UpdateDamageLook(tank);
    GameRuleClass::DrawAttachedEffects(tank, window_);
    const std::vector<std::string> replaced = Window("look-replaced", 38, 35, 11, 8, names);
    EXPECT_EQ(replaced[5], "..f........") << "the fire on (40, 40)";
    EXPECT_EQ(replaced[2], ".........s.") << "the smoke on (47, 37)";
}

TEST_F(KindDrawing, RadarDotsByOwnerColourAndGameMode)
{
    test::WorldManagers managers;
    ObjectKindClass kind;
    // An object whose 8 x 6 frame is drawn at (100, 60), and one outside the area.
    GameObjectClass* seen = test::AddObject(kind, 1, Category::Vehicle, 570, nullptr, 104, 63);
    seen->spriteSet = Set(8, 6, {std::vector<uint8_t>(48, 1)});
    sets_.emplace_back(seen->spriteSet);
    seen->drawX = 100;
    seen->drawY = 60;
    seen->colour = 2;
    seen->isLocal = 1;
    GameObjectClass* away = test::AddObject(kind, 2, Category::Vehicle, 570, nullptr, 500, 500);
    away->spriteSet = seen->spriteSet;
    away->drawX = 500;
    away->drawY = 500;
    // The area (96, 48) of 64 x 64 map pixels shown at radar (10, 10), divided by 4: the box
    // (100, 60) 8 x 6 lands at (10 + 1, 10 + 3), 2 x 1 pixels.
    thePlayerList->gameMode = GameMode::SinglePlayer;
    kind.DrawOnRadar(96, 48, 64, 64, 10, 10, 4, 4);
    const std::map<uint8_t, char> names{{11, 'L'}, {102, 'C'}};
    EXPECT_EQ(Window("radar-single", 10, 12, 4, 3, names),
              (std::vector<std::string>{"....", ".LL.", "...."}));
    EXPECT_EQ(buffer_.CountNot(kGround), 2) << "the object outside the area has no dot";

    // In a skirmish the dot has the colour of the owner's colour index (2: 102).
    buffer_.Fill(kGround);
    thePlayerList->gameMode = GameMode::Skirmish;
    kind.DrawOnRadar(96, 48, 64, 64, 10, 10, 4, 4);
    EXPECT_EQ(Window("radar-skirmish", 10, 12, 4, 3, names),
              (std::vector<std::string>{"....", ".CC.", "...."}));
}

} // namespace
