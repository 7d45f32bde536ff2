// The bridge and scenery kinds: placement from the map's records, the deck cells a bridge
// lays over the water and takes back when it collapses (killing the ground units on it and
// sparing what flies), damage, the radar blocks, and the scenery's cells marked once.
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/WeaponTable.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "kinds/weapons/WeaponKinds.h"
#include "map/MapWorld.h"
#include "media/DrawPrimitives.h"
#include "objects/GameObject.h"
#include "objects/OverlayList.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/WorldFixtures.h"
#include "tools/content/SpriteIdWriter.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A sprite-id entry of 24-pixel cells whose footprint codes are given row by row ("11"
// where a letter is 'D', 0 where it is '.').
SpriteIdEntrySource Entry(const char* table, const char* member, const std::vector<std::string>& rows)
{
    SpriteIdEntrySource e = test::FootprintEntry(table, member, static_cast<uint32_t>(rows[0].size()),
                                                 static_cast<uint32_t>(rows.size()));
    e.cells.clear();
    for (size_t x = 0; x < rows[0].size(); ++x) {
        for (size_t y = 0; y < rows.size(); ++y) {
            e.cells.push_back(SpriteIdCell(rows[y][x] == 'D' ? kFootprintOccupied : 0));
        }
    }
    return e;
}

// A one-frame set of w x h pixels of the colour for sequences 0 and 3.
SpriteSetSource BridgeLook(int32_t w, int32_t h, uint8_t standing, uint8_t collapsed)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    for (int32_t q = 0; q < 4; ++q) {
        SpriteActionSource a;
        a.kindName = "Stand";
        SpriteFrameSource f;
        f.record = FrameRecord(w, h);
        f.pixels.assign(static_cast<size_t>(w * h), q == 3 ? collapsed : standing);
        a.directions.push_back({f});
        s.actions.push_back(a);
    }
    return s;
}

class MapObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Group 0: bridge 1200 (4 x 1, its ends on the banks), bridge 1210 (2 x 1), a tree,
        // an Earth base; group 1: pyramid 1150 (2 x 2, one cell that holds nothing).
        std::vector<std::vector<SpriteIdEntrySource>> groups(2);
        groups[0].push_back(Entry("BridgeDb", "m_Bridge1", {"DDDD"}));
        groups[0].push_back(Entry("BridgeDb", "m_Bridge2", {"DD"}));
        groups[0].push_back(Entry("EnviornmentDb", "m_Tree3", {"D"}));
        groups[0].push_back(Entry("BuildingDb", "m_EarthBase", {"D"}));
        groups[1].push_back(Entry("EnviornmentDb", "m_Pyramid1", {"D.", "DD"}));
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        const std::vector<uint8_t> bytes = WriteSpriteIdFile(groups);
        std::string error;
        ASSERT_EQ(theSpriteCatalog->spriteIdTable->Parse(bytes.data(), bytes.size(), &error), 1) << error;
        Put(24, 1200, test::NewSpriteSet(BridgeLook(96, 24, 60, 61)));
        Put(24, 1210, test::NewSpriteSet(BridgeLook(2, 24, 62, 63)));
        world_.Grid().ownedRecords = new MapObjectListClass;
    }
    void Put(int32_t row, int32_t column, SpriteSetClass* set)
    {
        if (!theSpriteCatalog->HasRow(row)) {
            theSpriteCatalog->AddRow(row);
        }
        theSpriteCatalog->Put(row, column, set);
    }
    // An owned record of the map: the entry at (group, index) on cell (x, y) with the word.
    void Record(int32_t group, int32_t index, int32_t x, int32_t y, int32_t missionCode = 0)
    {
        auto* r = new MapObjectRecordClass;
        r->spriteIdRow = group;
        r->spriteIdColumn = index;
        r->cellX = x;
        r->cellY = y;
        r->missionCode = missionCode;
        MapObjectListClass* records = world_.Grid().ownedRecords;
        records->Add(records->GetCount(), r);
    }
    uint32_t Counter(int32_t x, int32_t y) { return world_.Grid().GetCell(x, y)->terrainWords[1]; }
    bool Deck(int32_t x, int32_t y) { return world_.Grid().TestCellFlagExact(x, y, 5) != 0; }
    GameObjectClass* Bridge(int32_t n) { return theBridgeKind->objects.GetNext(pos_ = Nth(n)); }
    KindObjectListClass::Position Nth(int32_t n)
    {
        KindObjectListClass::Position p = theBridgeKind->objects.GetHeadPosition();
        for (int32_t i = 0; i < n; ++i) {
            theBridgeKind->objects.GetNext(p);
        }
        return p;
    }

    // The default rows give the bridges and the scenery their hit points and shadows.
    test::DefaultGameData data_;
    // Columns 2 to 5 of rows 1 to 4 are a river, row 1 crossed by land laid over water ('=').
    test::MapWorld world_{{
        "..........", //
        ".======...", //
        "..~~~~....", //
        "..~~~~....", //
        "..~~~~....", //
        "..........", //
    }};
    std::unique_ptr<OverlayListClass> overlays_ = std::make_unique<OverlayListClass>();
    test::ScopedGlobal<OverlayListClass*> overlaysSet_{theOverlayList, overlays_.get()};
    std::unique_ptr<BridgeKindClass> bridges_ = std::make_unique<BridgeKindClass>();
    test::ScopedGlobal<BridgeKindClass*> bridgesSet_{theBridgeKind, bridges_.get()};
    std::unique_ptr<SceneryKindClass> scenery_ = std::make_unique<SceneryKindClass>();
    test::ScopedGlobal<SceneryKindClass*> scenerySet_{theSceneryKind, scenery_.get()};
    KindObjectListClass::Position pos_ = nullptr;
};

TEST_F(MapObjects, BridgesComeFromTheirRecordsInRecordOrder)
{
    Record(0, 0, 1, 3);     // a bridge over row 3
    Record(0, 2, 0, 0);     // a tree: the scenery's
    Record(0, 3, 8, 5);     // a base: the players'
    Record(0, 9, 0, 0);     // no such entry
    Record(0, 0, 1, 4, 27); // "FILLEDORE": marked for demolition
    Record(0, 0, 1, 1, 10); // "ATTACK": collapsed from the start
    theBridgeKind->PlaceMapBridges();
    ASSERT_EQ(theBridgeKind->objects.GetCount(), 3);
    GameObjectClass* first = Bridge(0);
    GameObjectClass* marked = Bridge(1);
    GameObjectClass* fallen = Bridge(2);
    EXPECT_LT(first->id, marked->id);
    EXPECT_LT(marked->id, fallen->id);
    EXPECT_EQ(first->category, 24);
    EXPECT_EQ(first->kind, 1200);
    EXPECT_EQ(first->posX, 24) << "the cell corner plus the entry's offset";
    EXPECT_EQ(first->posY, 72);
    EXPECT_EQ(first->targetX, 24);
    EXPECT_EQ(first->owner, nullptr);
    EXPECT_EQ(first->order, kNoOrder);
    EXPECT_EQ(first->lifeState, LifeState::Alive);
    EXPECT_EQ(first->hitPoints, theGameData->GetRow(24, 1200)->Energy);
    EXPECT_EQ(first->behaviour, 0);
    EXPECT_EQ(marked->behaviour, 27);
    EXPECT_EQ(marked->action, kBridgeStanding);
    EXPECT_EQ(fallen->action, kBridgeCollapsed);
    EXPECT_EQ(fallen->sequence, 3);
    EXPECT_EQ(fallen->hitPoints, 0);
    // Standing decks are land over water; the fallen one's deck is water again, even where
    // the map laid land over it.
    for (int32_t x = 1; x <= 4; ++x) {
        EXPECT_TRUE(Deck(x, 3)) << x;
        EXPECT_TRUE(Deck(x, 4)) << x;
        EXPECT_FALSE(Deck(x, 1)) << x;
        EXPECT_EQ(Counter(x, 3), 1u);
        EXPECT_EQ(Counter(x, 1), 1u) << "raised on every passability update, whatever the state";
    }
    EXPECT_TRUE(Deck(5, 1)) << "beyond the fallen bridge the map's own land stays";
    // Every bridge got its shadow; the one placed collapsed lost it.
    EXPECT_EQ(overlays_->GetCount(), 2);
    // The tree is the scenery's, the base the players': no bridge for them.
    theSceneryKind->PlaceMapScenery();
    ASSERT_EQ(theSceneryKind->objects.GetCount(), 1);
    EXPECT_EQ(theSceneryKind->objects.GetHead()->kind, 1052);
    EXPECT_EQ(theSceneryKind->objects.GetHead()->posX, 0);
}

TEST_F(MapObjects, ACollapseKillsTheGroundUnitsOnTheDeckAndSparesWhatFlies)
{
    Record(0, 0, 1, 3);
    theBridgeKind->PlaceMapBridges();
    GameObjectClass* bridge = Bridge(0);
    GameObjectClass* tank = world_.Place(5, 570, {2, 3});
    GameObjectClass* soldier = world_.Place(2, 430, {3, 3});
    GameObjectClass* plane = world_.Place(3, 20, {4, 3});
    plane->action = 1; // flying
    GameObjectClass* landed = world_.Place(3, 20, {4, 3});
    GameObjectClass* ashore = world_.Place(5, 570, {1, 3}); // the bank end: land underneath
    GameObjectClass* boat = world_.Place(8, 990, {2, 3});
    const uint32_t counter = Counter(2, 3);
    theBridgeKind->UpdateAll();
    EXPECT_EQ(bridge->action, kBridgeStanding) << "hit points left: it stands";
    bridge->hitPoints = 0;
    theBridgeKind->UpdateAll();
    EXPECT_EQ(bridge->action, kBridgeCollapsed);
    EXPECT_EQ(bridge->sequence, 3);
    EXPECT_EQ(bridge->column, 0);
    EXPECT_EQ(bridge->anim.GetFrame(), 0);
    EXPECT_EQ(overlays_->GetCount(), 0) << "its shadow goes with it";
    for (int32_t x = 1; x <= 4; ++x) {
        EXPECT_FALSE(Deck(x, 3)) << x;
    }
    EXPECT_EQ(tank->hitPoints, 0);
    EXPECT_EQ(soldier->hitPoints, 0);
    EXPECT_EQ(landed->hitPoints, 0);
    EXPECT_GT(plane->hitPoints, 0) << "airborne";
    EXPECT_GT(ashore->hitPoints, 0) << "the bank is land";
    EXPECT_GT(boat->hitPoints, 0) << "water carries a boat";
    EXPECT_EQ(Counter(2, 3), counter + 1);
    // Nothing brings it back, and the next pass leaves it alone.
    theBridgeKind->UpdateAll();
    EXPECT_EQ(Counter(2, 3), counter + 1);
    theBridgeKind->RunAll();
    EXPECT_EQ(theBridgeKind->objects.GetCount(), 1);
}

TEST_F(MapObjects, AMarkedBridgeStandsUntilTheScriptSetsItOff)
{
    Record(0, 0, 1, 3, 27);
    theBridgeKind->PlaceMapBridges();
    GameObjectClass* bridge = Bridge(0);
    theBridgeKind->UpdateAll();
    EXPECT_TRUE(Deck(2, 3)) << "crossable until the phase changes";
    theBridgeKind->CollapseMarkedBridges();
    EXPECT_EQ(bridge->behaviour, 0);
    EXPECT_EQ(bridge->hitPoints, 0);
    EXPECT_EQ(bridge->action, kBridgeStanding) << "the next collapse pass fells it";
    theBridgeKind->UpdateAll();
    EXPECT_EQ(bridge->action, kBridgeCollapsed);
    EXPECT_FALSE(Deck(2, 3));
}

TEST_F(MapObjects, DamageGoesToTheFirstStandingBridgeOverTheCell)
{
    Record(0, 0, 1, 3); // cells (1..4, 3)
    Record(0, 1, 3, 3); // cells (3..4, 3): shared with the first
    theBridgeKind->PlaceMapBridges();
    GameObjectClass* first = Bridge(0);
    GameObjectClass* second = Bridge(1);
    const int16_t full = first->hitPoints;
    ASSERT_GT(full, 50);
    struct Case {
        const char* name;
        int32_t x;
        int32_t y;
        int32_t reduced;
        int32_t damage;
        int hit;
        int16_t first;
        int16_t second;
    };
    const Case kCases[] = {
        {"a tenth, rounded down: 9 does nothing", 2, 3, 1, 9, 1, full, full},
        {"a tenth of 95", 2, 3, 1, 95, 1, static_cast<int16_t>(full - 9), full},
        {"the whole damage", 2, 3, 0, 20, 1, static_cast<int16_t>(full - 29), full},
        {"a shared cell: the first in the list", 4, 3, 0, 1, 1, static_cast<int16_t>(full - 30), full},
        {"no bridge over the cell", 5, 3, 0, 50, 0, static_cast<int16_t>(full - 30), full},
        {"not below 0", 1, 3, 0, 32000, 1, 0, full},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(theBridgeKind->DamageAt(c.x, c.y, c.reduced, c.damage), c.hit) << c.name;
        EXPECT_EQ(first->hitPoints, c.first) << c.name;
        EXPECT_EQ(second->hitPoints, c.second) << c.name;
    }
    // Once it has fallen it takes no more: the hit goes on to the next bridge over the cell,
    // and a cell of its own is not hit at all.
    theBridgeKind->UpdateAll();
    ASSERT_EQ(first->action, kBridgeCollapsed);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(theBridgeKind->DamageAt(1, 3, 0, 32000), 0);
    }
    EXPECT_EQ(first->hitPoints, 0);
    EXPECT_EQ(theBridgeKind->DamageAt(3, 3, 0, 7), 1);
    EXPECT_EQ(first->hitPoints, 0);
    EXPECT_EQ(second->hitPoints, full - 7);
}

TEST_F(MapObjects, ImpactsDamageTheBridgeOfTheirCell)
{
    Record(0, 0, 1, 3); // cells (1..4, 3)
    theBridgeKind->PlaceMapBridges();
    GameObjectClass* bridge = Bridge(0);
    auto power = [](int16_t weapon) {
        return static_cast<int16_t>(
            dynamic_cast<WeaponRowClass*>(theGameData->GetRow(Category::Weapon, weapon))->DamagePower);
    };
    dynamic_cast<WeaponRowClass*>(theGameData->GetRow(Category::Weapon, 810))->DamageRange = 1;
    std::vector<std::unique_ptr<GameObjectClass>> shots;
    auto shot = [&](int16_t weapon, int32_t x, int32_t y) {
        shots.push_back(std::make_unique<GameObjectClass>(Category::Weapon, weapon, nullptr, x, y, 0, 0));
        shots.back()->orderTargetPlayer = -1;
        return shots.back().get();
    };
    const PointClass deck{2 * 24 + 12, 3 * 24 + 12};
    struct Case {
        const char* name;
        std::function<void()> impact;
        int16_t loss;
    };
    const Case cases[] = {
        {"the root impact on the deck", [&] { ObjectKindClass().HitTarget(shot(740, deck.x, deck.y)); },
         power(740)},
        {"the bomb's square around the deck",
         [&] { Weapon810KindClass().HitTarget(shot(810, deck.x, deck.y)); }, power(810)},
        {"the bomb whose centre lies off the map, its square on it",
         [&] { Weapon810KindClass().HitTarget(shot(810, -12, deck.y)); }, 0},
        {"the missile's square", [&] { Weapon830KindClass().HitTarget(shot(830, deck.x, deck.y)); },
         power(830)},
        {"a beam at its target point",
         [&] {
             GameObjectClass* beam = shot(890, 5, 5);
             beam->targetX = static_cast<int16_t>(deck.x);
             beam->targetY = static_cast<int16_t>(deck.y);
             Weapon890KindClass().HitTarget(beam);
         },
         power(890)},
        {"the first-hostile hit leaves bridges alone",
         [&] { ObjectKindClass::HitFirstHostile(shot(1020, deck.x, deck.y)); }, 0},
        {"an impact beside the bridge", [&] { ObjectKindClass().HitTarget(shot(740, 6 * 24, deck.y)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge->hitPoints = 1000;
        c.impact();
        EXPECT_EQ(bridge->hitPoints, 1000 - c.loss);
    }
    // An impact that hits something on the deck gives the bridge a tenth of it.
    GameObjectClass* tank = world_.Place(Category::Vehicle, 570, {2, 3});
    tank->hitPoints = 300;
    bridge->hitPoints = 1000;
    Weapon810KindClass().HitTarget(shot(810, deck.x, deck.y));
    EXPECT_EQ(tank->hitPoints, 300 - power(810));
    EXPECT_EQ(bridge->hitPoints, 1000 - power(810) / 10);
}

TEST_F(MapObjects, BridgesDrawInTwoPassesAndAsBlocksOnTheRadar)
{
    Record(0, 0, 1, 3);
    Record(0, 1, 6, 1, 10); // collapsed from the start
    theBridgeKind->PlaceMapBridges();
    test::BackBuffer buffer(0);
    const MapWindowView window{{0, 0, 640, 480}, {0, 0}};
    theBridgeKind->DrawIntact(window);
    EXPECT_EQ(buffer.At(24, 72), 60);
    EXPECT_EQ(buffer.At(144, 24), 0) << "the collapsed one waits for its own pass";
    theBridgeKind->DrawCollapsed(window);
    EXPECT_EQ(buffer.At(144, 24), 63) << "in sequence 3";
    // The radar: the 240 x 144 map at a quarter, at (300, 200). The 96 x 24 bridge at
    // (24, 72) is a 24 x 6 block at (306, 218); the 2-pixel one is still a pixel wide.
    buffer.Fill(0);
    theBridgeKind->DrawOnRadar(0, 0, 240, 144, 300, 200, 4, 4);
    EXPECT_EQ(buffer.At(306, 218), 89);
    EXPECT_EQ(buffer.At(329, 223), 89);
    EXPECT_EQ(buffer.At(330, 218), 0);
    EXPECT_EQ(buffer.At(305, 218), 0);
    EXPECT_EQ(buffer.At(336, 206), 89) << "narrower than its divisor";
    EXPECT_EQ(buffer.At(337, 206), 0);
    EXPECT_EQ(buffer.CountNot(0), 24 * 6 + 6);
    // Wholly outside the area: nothing.
    buffer.Fill(0);
    theBridgeKind->DrawOnRadar(200, 100, 40, 40, 300, 200, 4, 4);
    EXPECT_EQ(buffer.CountNot(0), 0);
}

TEST_F(MapObjects, SceneryIsMarkedOnceHoweverOftenItsCellsAreMarked)
{
    Record(1, 0, 8, 4); // a pyramid at (8, 4)
    Record(0, 2, 0, 5); // a tree
    Record(0, 0, 1, 3); // a bridge: not scenery
    Record(1, 0, 9, 1); // a pyramid whose right column lies beyond the map's edge
    theSceneryKind->PlaceMapScenery();
    ASSERT_EQ(theSceneryKind->objects.GetCount(), 3);
    GameObjectClass* pyramid = theSceneryKind->objects.GetHead();
    const GameObjectClass* edge = nullptr;
    for (GameObjectClass* o : theSceneryKind->objects) {
        edge = o;
    }
    // The part on the map is marked, the part beyond its edge left out.
    EXPECT_TRUE(world_.Grid().GetCell(9, 1)->Contains(edge));
    EXPECT_TRUE(world_.Grid().GetCell(9, 2)->Contains(edge));
    EXPECT_EQ(Counter(9, 1), 1u);
    EXPECT_EQ(Counter(9, 2), 1u);
    EXPECT_EQ(pyramid->kind, 1150);
    EXPECT_EQ(pyramid->category, 9);
    // Footprint rows "D." and "DD" from (8, 4): (8, 4) listed, (9, 4) only counted, (8, 5)
    // and (9, 5) listed.
    auto listed = [&](int32_t x, int32_t y) { return world_.Grid().GetCell(x, y)->Contains(pyramid); };
    EXPECT_TRUE(listed(8, 4));
    EXPECT_FALSE(listed(9, 4));
    EXPECT_EQ(world_.Grid().GetCell(9, 4)->footprintByte, 0) << "a cell of another code";
    EXPECT_EQ(world_.Grid().GetCell(8, 4)->footprintByte, 11);
    EXPECT_EQ(Counter(9, 4), 1u);
    // A network or skirmish start marks every cell once more: the counters stay at one and
    // the object is listed once.
    theSceneryKind->MarkAllCells();
    for (const PointClass cell : {PointClass{8, 4}, PointClass{9, 4}, PointClass{8, 5}, PointClass{9, 5}}) {
        EXPECT_EQ(Counter(cell.x, cell.y), 1u) << cell.x << "," << cell.y;
    }
    int32_t times = 0;
    for (ObjectBaseClass* item : *world_.Grid().GetCell(8, 5)) {
        times += item == pyramid ? 1 : 0;
    }
    EXPECT_EQ(times, 1);
    // When it dies the map clears its cells down to nothing: the view would fog them for
    // ever otherwise.
    pyramid->hitPoints = 0;
    world_.Grid().BeginFrame();
    for (const PointClass cell : {PointClass{8, 4}, PointClass{9, 4}, PointClass{8, 5}, PointClass{9, 5}}) {
        EXPECT_EQ(Counter(cell.x, cell.y), 0u) << cell.x << "," << cell.y;
        EXPECT_FALSE(listed(cell.x, cell.y));
        EXPECT_EQ(world_.Grid().GetCell(cell.x, cell.y)->footprintByte, 0);
    }
}

} // namespace
