// The world lists: burnt ground (its own random sources, never over water or other burnt
// ground), corpses fading column by column, the overlays and ground overlays of buildings,
// scenery and bridges with the frames they show and when they are drawn, and the ore
// deposits mined down stage by stage and drawn as last seen.
#include "core/Random.h"
#include "kinds/SceneryKind.h"
#include "map/MapWorld.h"
#include "media/ColourTables.h"
#include "media/DrawPrimitives.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OreDepositList.h"
#include "objects/OverlayList.h"
#include "objects/rules/GameRule.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/WorldFixtures.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// `sequences` x `columns` x `frames` frames of w x h pixels of `colour` (+ the frame index),
// hot spot in the middle, a frame a step (delay 20 at half rate 15).
SpriteSetSource Solid(int32_t sequences, int32_t columns, int32_t frames, int32_t w, int32_t h,
                      uint8_t colour)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    for (int32_t q = 0; q < sequences; ++q) {
        SpriteActionSource a;
        a.kindName = "Stand";
        for (int32_t c = 0; c < columns; ++c) {
            std::vector<SpriteFrameSource> direction;
            for (int32_t f = 0; f < frames; ++f) {
                SpriteFrameSource frame;
                frame.record = FrameRecord(w, h);
                frame.record.hotSpotX = w / 2;
                frame.record.hotSpotY = h / 2;
                frame.record.animationRate = 20;
                frame.pixels.assign(static_cast<size_t>(w * h), static_cast<uint8_t>(colour + f));
                direction.push_back(frame);
            }
            a.directions.push_back(direction);
        }
        s.actions.push_back(a);
    }
    return s;
}

class Lists : public ::testing::Test {
protected:
    // A vehicle whose centre is (x, y) (no set: the centre is the position).
    GameObjectClass* At(int32_t x, int32_t y) { return world_.NewObject(5, 570, x, y); }

    test::CatalogueFixture catalogue_;
    test::MapWorld world_{{
        "......~~..", //
        "......~~..", //
        "......~~..", //
        "......~~..", //
        "......~~..", //
        "......~~..", //
    }};
    test::ScopedGlobal<int32_t> halfRate_{theHalfFrameRate, 15};
    test::ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    std::unique_ptr<GroundMarkListClass> marks_ = std::make_unique<GroundMarkListClass>();
    test::ScopedGlobal<GroundMarkListClass*> marksSet_{theGroundMarkList, marks_.get()};
};

TEST_F(Lists, BurntGroundNeverOverlapsAndNeverTouchesWater)
{
    catalogue_.Put(11, 5102, test::NewSpriteSet(Solid(4, 1, 1, 24, 24, 90)));
    catalogue_.Put(11, 5103, test::NewSpriteSet(Solid(7, 1, 1, 48, 48, 95)));
    const uint32_t randomSeed = theRandom ? static_cast<uint32_t>(theRandom->seed) : 0;
    // Centre (60, 60): the 24 x 24 mark covers cells (2, 2), and a cell more each way.
    marks_->AddMark(At(60, 60), 5002);
    ASSERT_EQ(marks_->GetCount(), 1);
    for (int32_t x = 0; x < 7; ++x) {
        for (int32_t y = 0; y < 6; ++y) {
            const bool under = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            EXPECT_EQ(world_.Grid().GetCell(x, y)->terrainWords[1], under ? 1u : 0u) << x << "," << y;
        }
    }
    // A second wreck on the same spot, or one a few pixels off, leaves no second mark.
    marks_->AddMark(At(60, 60), 5002);
    marks_->AddMark(At(70, 64), 5002);
    EXPECT_EQ(marks_->GetCount(), 1);
    // Next to the water the widened rectangle takes in a water cell: no mark.
    marks_->AddMark(At(130, 20), 5002);
    EXPECT_EQ(marks_->GetCount(), 1);
    // At the map's corner the part off the map is left out.
    marks_->AddMark(At(12, 12), 5002);
    EXPECT_EQ(marks_->GetCount(), 2);
    // Wholly off the map: nothing.
    marks_->AddMark(At(-200, -200), 5002);
    EXPECT_EQ(marks_->GetCount(), 2);
    // Large marks after the big explosions; it meets the first mark here, so only the kind
    // and the draw from its own source are seen on a fresh list.
    GroundMarkListClass fresh;
    test::ScopedGlobal<GroundMarkListClass*> freshSet(theGroundMarkList, &fresh);
    fresh.AddMark(At(60, 96), 5018);
    ASSERT_EQ(fresh.GetCount(), 1);
    const auto* large = static_cast<const EffectClass*>(fresh.GetHead());
    EXPECT_EQ(large->effectKind, 5103);
    EXPECT_EQ(large->effectCategory, 11);
    EXPECT_EQ(large->drawX, 36);
    EXPECT_EQ(large->drawY, 72);
    // Both sources start from seed 1 in every game: the sequences are their first draws.
    RandomClass small(1, 1, 4);
    RandomClass big(1, 1, 7);
    EXPECT_EQ(static_cast<const EffectClass*>(marks_->GetHead())->sequence, small.DrawIndex());
    EXPECT_EQ(large->sequence, big.DrawIndex());
    if (theRandom) {
        EXPECT_EQ(static_cast<uint32_t>(theRandom->seed), randomSeed) << "the game's source is not drawn";
    }
}

TEST_F(Lists, CorpsesShowTheirColumnsEachALittleLongerThenGo)
{
    // Four columns: column c lasts 2 x (4 + 2c) + 1 steps.
    catalogue_.Put(11, 5100, test::NewSpriteSet(Solid(9, 4, 1, 16, 22, 80)));
    auto* corpse = new EffectClass(0, 11, 5100, 6, 0, 40, 40);
    marks_->Add(corpse);
    std::vector<int32_t> changes;
    int16_t column = 0;
    int32_t step = 0;
    while (marks_->HasItems() && step < 100) {
        marks_->Update();
        ++step;
        if (marks_->HasItems() && corpse->column != column) {
            column = corpse->column;
            changes.push_back(step);
        }
    }
    EXPECT_EQ(changes, (std::vector<int32_t>{9, 9 + 13, 9 + 13 + 17}));
    EXPECT_EQ(step, 9 + 13 + 17 + 21) << "gone after its last column";
    // Burnt ground stays.
    catalogue_.Put(11, 5102, test::NewSpriteSet(Solid(4, 1, 1, 24, 24, 90)));
    marks_->AddMark(At(60, 60), 5002);
    for (int32_t i = 0; i < 200; ++i) {
        marks_->Update();
    }
    EXPECT_EQ(marks_->GetCount(), 1);
}

TEST_F(Lists, OreIsMinedDownAStageEvery51StepsAndGoesAfterTheLast)
{
    catalogue_.Put(17, 5500, test::NewSpriteSet(Solid(3, 4, 1, 24, 24, 70)));
    OreDepositListClass ore;
    test::ScopedGlobal<OreDepositListClass*> oreSet(theOreDepositList, &ore);
    auto* deposit = new EffectClass(0, 17, 5500, 0, 2, 0, 0);
    ore.AddTail(deposit);
    for (int32_t step = 1; step <= 153; ++step) {
        ASSERT_EQ(ore.GetCount(), 1) << step;
        ore.Deplete(deposit);
        if (step == 51) {
            EXPECT_EQ(deposit->column, 1);
        }
        if (step == 102) {
            EXPECT_EQ(deposit->column, 0);
        }
        if (step == 152) {
            EXPECT_EQ(deposit->column, 0);
        }
    }
    EXPECT_EQ(ore.GetCount(), 0) << "removed at the 153rd step";
}

TEST_F(Lists, OreOutOfSightIsDrawnDarkened)
{
    catalogue_.Put(17, 5500, test::NewSpriteSet(Solid(1, 1, 1, 4, 4, 70)));
    OreDepositListClass ore;
    auto* seen = new EffectClass(0, 17, 5500, 0, 0, 10, 10);   // cell (0, 0)
    auto* unseen = new EffectClass(0, 17, 5500, 0, 0, 34, 10); // cell (1, 0)
    ore.AddTail(seen);
    ore.AddTail(unseen);
    world_.Grid().GetCell(0, 0)->visibilityByte = 19;
    world_.Grid().GetCell(1, 0)->visibilityByte = 0;
    test::ScopedGlobal<uint8_t> grey(theGreyTable[70], 3);
    test::BackBuffer buffer(0);
    ore.Draw(MapWindowView{{0, 0, 640, 480}, {0, 0}});
    EXPECT_EQ(buffer.At(10, 10), 70) << "in sight";
    EXPECT_EQ(buffer.At(34, 10), 3) << "out of sight: as last seen";
    EXPECT_EQ(buffer.CountNot(0), 32);
}

// A building in a life state, drawn in this frame or not, and the pixel its overlay leaves.
struct LookCase {
    const char* name;
    int16_t life;
    uint8_t drawn;
    uint8_t expected;
};

class Overlays : public Lists {
protected:
    void SetUp() override
    {
        catalogue_.Put(25, 316, test::NewSpriteSet(Solid(1, 1, 1, 2, 2, 66)));
        catalogue_.Put(25, 1050, test::NewSpriteSet(Solid(1, 1, 1, 2, 2, 66)));
        catalogue_.Put(25, 1200, test::NewSpriteSet(Solid(1, 1, 1, 2, 2, 66)));
        catalogue_.Put(26, 316, test::NewSpriteSet(Solid(1, 1, 2, 2, 2, 50)));
        building_ = world_.NewObject(4, 316, 100, 100);
        kind_ = world_.Player(0)->GetObjectKind(4, 316);
        ASSERT_NE(kind_, nullptr);
        kind_->AddToList(building_);
    }
    void TearDown() override { kind_->objects.Remove(building_); }

    std::unique_ptr<OverlayListClass> overlays_ = std::make_unique<OverlayListClass>();
    test::ScopedGlobal<OverlayListClass*> overlaysSet_{theOverlayList, overlays_.get()};
    std::unique_ptr<GroundOverlayListClass> ground_ = std::make_unique<GroundOverlayListClass>();
    test::ScopedGlobal<GroundOverlayListClass*> groundSet_{theGroundOverlayList, ground_.get()};
    // Overlay pixels darken the screen: translucency[111][ground].
    test::ScopedGlobal<uint8_t> shade_{theTranslucencyTable[111 * 256 + 9], 44};
    test::BackBuffer buffer_{9};
    MapWindowView window_{{0, 0, 640, 480}, {0, 0}};
    GameObjectClass* building_ = nullptr;
    ObjectKindClass* kind_ = nullptr;
};

TEST_F(Overlays, ABuildingsOverlayOnlyWhenItIsDrawnAndNotUnderConstruction)
{
    overlays_->Add(
        new EffectClass(4, OwnerIdOf(building_), static_cast<int32_t>(building_->id), 25, 316, 0, 0, 10, 10));
    overlays_->Add(new EffectClass(9, 0, 77, 25, 1050, 0, 0, 20, 10));
    overlays_->Add(new EffectClass(5, 0, 78, 25, 316, 0, 0, 30, 10)); // no such kind of overlay
    const LookCase kCases[] = {
        {"alive and in the draw list", LifeState::Alive, 1, 44},
        {"not drawn in this frame", LifeState::Alive, 0, 9},
        {"under construction", LifeState::Arriving, 1, 9},
        {"dying", LifeState::Dying, 1, 44},
    };
    for (const LookCase& c : kCases) {
        buffer_.Fill(9);
        building_->lifeState = c.life;
        building_->inDrawList = c.drawn;
        overlays_->Draw(window_);
        EXPECT_EQ(buffer_.At(10, 10), c.expected) << c.name;
        EXPECT_EQ(buffer_.At(20, 10), 44) << "scenery overlays are always drawn";
        EXPECT_EQ(buffer_.At(30, 10), 9) << "only buildings, scenery and bridges";
    }
    // Once the building has gone from its kind, its overlay is not drawn either.
    buffer_.Fill(9);
    kind_->objects.Remove(building_);
    overlays_->Draw(window_);
    EXPECT_EQ(buffer_.At(10, 10), 9);
    kind_->AddToList(building_);
}

TEST_F(Overlays, RemovingAnObjectTakesItsOverlay)
{
    GameObjectClass* bridge = world_.NewObject(24, 1200, 60, 60);
    overlays_->Add(new EffectClass(24, 0, static_cast<int32_t>(bridge->id), 25, 1200, 0, 0, 60, 60));
    overlays_->Add(
        new EffectClass(4, OwnerIdOf(building_), static_cast<int32_t>(building_->id), 25, 316, 0, 0, 10, 10));
    overlays_->RemoveObject(bridge);
    EXPECT_EQ(overlays_->GetCount(), 2) << "a standing bridge keeps its overlay";
    bridge->action = 3;
    overlays_->RemoveObject(bridge);
    EXPECT_EQ(overlays_->GetCount(), 1);
    overlays_->RemoveObject(building_);
    EXPECT_EQ(overlays_->GetCount(), 0);
}

TEST_F(Overlays, GroundOverlaysShowFrameOneUnderALiveBuilding)
{
    ground_->Add(
        new EffectClass(4, OwnerIdOf(building_), static_cast<int32_t>(building_->id), 26, 316, 0, 0, 10, 10));
    const LookCase kCases[] = {
        {"alive: frame 1", LifeState::Alive, 1, 51},
        {"under construction: frame 0", LifeState::Arriving, 1, 50},
        {"dying: frame 0", LifeState::Dying, 1, 50},
        {"not drawn in this frame", LifeState::Alive, 0, 9},
    };
    for (const LookCase& c : kCases) {
        buffer_.Fill(9);
        building_->lifeState = c.life;
        building_->inDrawList = c.drawn;
        ground_->Draw(window_);
        EXPECT_EQ(buffer_.At(10, 10), c.expected) << c.name;
    }
    // An entry whose building is gone is not drawn, and goes in the next tick.
    kind_->objects.Remove(building_);
    buffer_.Fill(9);
    ground_->Draw(window_);
    EXPECT_EQ(buffer_.At(10, 10), 9);
    EXPECT_EQ(ground_->GetCount(), 1);
    ground_->Update();
    EXPECT_EQ(ground_->GetCount(), 0);
    kind_->AddToList(building_);
}

TEST_F(Overlays, AScenerysGroundOverlayStaysWhileTheSceneryKindHasItsId)
{
    SceneryKindClass scenery;
    test::ScopedGlobal<SceneryKindClass*> scenerySet(theSceneryKind, &scenery);
    auto* tree =
        new GameObjectClass(40, 9, 1050, &scenery, 0, 0, 0, 1, nullptr, kNoOrder, LifeState::Alive, 0, 0);
    scenery.AddToList(tree);
    ground_->Add(new EffectClass(9, 0, 40, 26, 1050, 0, 0, 0, 0));
    ground_->Add(new EffectClass(0, 0, 41, 26, 1050, 0, 0, 0, 0)); // names no kind of object
    ground_->Update();
    EXPECT_EQ(ground_->GetCount(), 2);
    tree->action = 115;
    scenery.RemoveDeadObjects();
    ground_->Update();
    EXPECT_EQ(ground_->GetCount(), 1) << "others stay";
}

// The default rows: an Earth base asks for both overlays, a tree and a bridge for their
// shadows, the big face for none.
TEST(AttachedOverlays, NewStructuresGetTheOverlaysTheirRowsAskFor)
{
    test::DefaultGameData data;
    test::CellSizeFixture cellSize(24, 24);
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(7);
    OverlayListClass overlays;
    GroundOverlayListClass ground;
    test::ScopedGlobal<OverlayListClass*> overlaysSet(theOverlayList, &overlays);
    test::ScopedGlobal<GroundOverlayListClass*> groundSet(theGroundOverlayList, &ground);
    struct Case {
        int16_t category;
        int16_t kind;
        int32_t overlays;
        int32_t ground;
        int32_t player;
    };
    const Case kCases[] = {
        {4, 70, 1, 1, 7}, {9, 1050, 1, 0, 0}, {24, 1200, 1, 0, 0}, {9, 1080, 0, 0, 0}, {5, 570, 0, 0, 0},
    };
    uint32_t id = 100;
    for (const Case& c : kCases) {
        overlays.DeleteAll();
        ground.DeleteAll();
        GameObjectClass object(++id, c.category, c.kind, nullptr, 0, 48, 72, 1,
                               c.category == 9 || c.category == 24 ? nullptr : owner, kNoOrder,
                               LifeState::Alive, 0, 0);
        ASSERT_EQ(overlays.GetCount(), c.overlays) << c.kind;
        EXPECT_EQ(ground.GetCount(), c.ground) << c.kind;
        if (c.overlays == 1) {
            const auto* o = static_cast<const EffectClass*>(overlays.GetHead());
            EXPECT_EQ(o->effectCategory, 25);
            EXPECT_EQ(o->effectKind, c.kind);
            EXPECT_EQ(o->attachedCategory, c.category);
            EXPECT_EQ(o->attachedPlayer, c.player);
            EXPECT_EQ(o->effectId, static_cast<int32_t>(id));
            EXPECT_EQ(o->posX, 48);
            EXPECT_EQ(o->posY, 72);
        }
        if (c.ground == 1) {
            EXPECT_EQ(static_cast<const EffectClass*>(ground.GetHead())->effectCategory, 26);
        }
    }
}

} // namespace
