// The kind root: creating objects (the other player, strength, cells, footprints, the
// underground start of carriers), primary buildings, the cells an object covers, the first
// pass (blink, death trigger, terrain damage), the removal pass and the lookups.
#include "core/ObjectRef.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/ObjectKind.h"
#include "map/FlightPath.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::MapWorld;

std::vector<std::string> Land(int32_t width, int32_t height)
{
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

// A kind that counts its destructions.
class CountingKind : public ObjectKindClass {
public:
    void Destroy(GameObjectClass* object) override { destroyed.push_back(object->id); }
    std::vector<uint32_t> destroyed;
};

using test::AddObject;

// ---- Creation -------------------------------------------------------------------------------

TEST(ObjectKind, ANewObjectNamesTheFirstOtherPlayerAndIsRegistered)
{
    test::DefaultGameData data;
    MapWorld world(Land(10, 10));
    PlayerClass* first = world.Player(0);
    PlayerClass* second = world.Player(1);
    world.Player(2);
    ObjectKindClass tanks;
    GameObjectClass* tank =
        tanks.CreateObject(5, 5, 570, 0, 2 * 24, 3 * 24, 1, second, 7, 8, 1000, 2, 0, 3, 0);
    EXPECT_EQ(tank->targetPlayer, first->networkId) << "the first player that is not the owner";
    EXPECT_EQ(tank->targetCategory, 0);
    EXPECT_EQ(tank->targetX, 7);
    EXPECT_EQ(tank->targetY, 8);
    EXPECT_EQ(tank->order, 1000);
    EXPECT_EQ(tanks.objects.GetHead(), tank);
    ASSERT_NE(theGameData->GetRow(5, 570)->Influence, 0);
    EXPECT_EQ(second->armyStrength, theGameData->GetRow(5, 570)->Influence);
    EXPECT_EQ(world.Grid().GetCell(2, 3)->Contains(tank), 1) << "units enter the cells";
    GameObjectClass* other = tanks.CreateObject(6, 5, 570, 0, 24, 24, 1, first, 0, 0, 1001, 2, 0, 3, 0);
    EXPECT_EQ(other->targetPlayer, second->networkId);
    // A projectile enters no cell; a restored object neither, but it counts.
    ObjectKindClass shots;
    GameObjectClass* shot =
        shots.CreateObject(7, 6, 750, 0, 5 * 24, 5 * 24, 1, first, 0, 0, 1001, 2, 0, 3, 0);
    EXPECT_EQ(world.Grid().GetCell(5, 5)->Contains(shot), 0);
    const int16_t before = first->armyStrength;
    tanks.AddObject(8, 5, 570, 0, 6 * 24, 6 * 24, 1, first, 9, 9, 1001, 2, 0, 3, 0);
    EXPECT_EQ(world.Grid().GetCell(6, 6)->HasItems(), 0);
    EXPECT_EQ(first->armyStrength, before + theGameData->GetRow(5, 570)->Influence);
    EXPECT_EQ(tanks.FindObjectById(8)->targetX, 9);
}

// Behaviour code 32 starts an incoming carrier under ground with five cargo records. Only the
// carriers take passengers: any other kind is made as usual, without cargo that its slots
// would hand to the waypoint pool as if they were waypoints.
TEST(ObjectKind, TheUndergroundStartIsForCarriersOnly)
{
    MapWorld world(Land(20, 20));
    std::unique_ptr<ObjectPoolClass> poolOwned(new ObjectPoolClass);
    test::ScopedGlobal<ObjectPoolClass*> pool(theObjectPool, poolOwned.get());
    std::unique_ptr<FlightPathClass> plannerOwned(new FlightPathClass(2, 8));
    test::ScopedGlobal<FlightPathClass*> planner(theFlightPath, plannerOwned.get());
    PlayerClass* player = world.Player(0);
    ObjectKindClass porters;
    GameObjectClass* porter =
        porters.CreateObject(1, 5, 722, 0, 2 * 24 + 12, 2 * 24 + 12, 1, player, 0, 0, 1001, 2, 0, 0, 32);
    EXPECT_EQ(porter->behaviour, 0);
    EXPECT_EQ(porter->slots->GetCount(), 5);
    EXPECT_EQ(porter->action, 171);
    EXPECT_EQ(porter->step, 169);
    EXPECT_EQ(porter->pendingStep, 169);
    EXPECT_EQ(porter->sequence, 1);
    EXPECT_EQ(porter->column, 20);
    EXPECT_EQ(porter->targetX, 16 * 24);
    EXPECT_EQ(porter->targetY, 11 * 24);
    EXPECT_GT(porter->pathPoints, 0) << "a line to the landing point";
    EXPECT_EQ(porters.objects.Contains(porter), 1);
    EXPECT_EQ(world.Grid().GetCell(2, 2)->Contains(porter), 0) << "no cells at the start";
    EXPECT_EQ(player->armyStrength, 0);

    const int32_t freeWaypoints = theObjectPool->freeWaypoints.GetCount();
    {
        ObjectKindClass tanks;
        GameObjectClass* tank =
            tanks.CreateObject(2, 5, 570, 0, 3 * 24 + 12, 3 * 24 + 12, 1, player, 0, 0, 1001, 2, 0, 0, 32);
        EXPECT_EQ(tank->behaviour, 0);
        EXPECT_EQ(tank->slots->GetCount(), 0);
        EXPECT_EQ(tank->action, 0);
        EXPECT_EQ(world.Grid().GetCell(3, 3)->Contains(tank), 1);
        world.Grid().GetCell(3, 3)->RemoveAll();
    }
    EXPECT_EQ(theObjectPool->freeWaypoints.GetCount(), freeWaypoints) << "nothing but waypoints in the pool";
}

TEST(ObjectKind, TheNewestBuildingIsThePrimary)
{
    test::WorldManagers managers;
    PlayerClass* player = managers.AddPlayer(1);
    ObjectKindClass plants;
    auto make = [&](uint32_t id) {
        return plants.CreateObject(id, 4, 150, 0, 0, 0, 1, player, 0, 0, 1001, 2, 0, 0, 0);
    };
    GameObjectClass* a = make(1);
    EXPECT_EQ(plants.primaryBuilding, a);
    EXPECT_EQ(a->buildingRank, 1);
    GameObjectClass* b = make(2);
    GameObjectClass* c = make(3);
    EXPECT_EQ(plants.primaryBuilding, c);
    EXPECT_EQ(c->buildingRank, 1);
    EXPECT_EQ(b->buildingRank, 2);
    EXPECT_EQ(a->buildingRank, 3);
    // A listed building made the primary swaps ranks with the old one.
    plants.SetPrimaryBuilding(a);
    EXPECT_EQ(plants.primaryBuilding, a);
    EXPECT_EQ(a->buildingRank, 1);
    EXPECT_EQ(c->buildingRank, 3);
    // The removal of the primary moves the rank-2 building up.
    a->action = 115;
    plants.RemoveDeadObjects();
    EXPECT_EQ(plants.primaryBuilding, b);
    EXPECT_EQ(b->buildingRank, 1);
    EXPECT_EQ(c->buildingRank, 2);
    // A building that is not the primary leaves the ranks below it alone.
    GameObjectClass* d = make(4);
    EXPECT_EQ(d->buildingRank, 1);
    EXPECT_EQ(b->buildingRank, 2);
    EXPECT_EQ(c->buildingRank, 3);
    b->action = 115;
    plants.RemoveDeadObjects();
    EXPECT_EQ(plants.primaryBuilding, d);
    EXPECT_EQ(c->buildingRank, 2);
    // Units have no ranks.
    ObjectKindClass tanks;
    GameObjectClass* tank = tanks.CreateObject(9, 5, 570, 0, 0, 0, 1, player, 0, 0, 1001, 2, 0, 0, 0);
    EXPECT_EQ(tanks.primaryBuilding, nullptr);
    EXPECT_EQ(tank->buildingRank, 1);
}

TEST(ObjectKind, AStructuresFootprintGoesIntoTheCells)
{
    test::CatalogueFixture catalogue;
    MapWorld world(Land(10, 10));
    // A 3 x 2 building drawn 4 pixels left of its cell corner, whose top-right cell is only
    // marked; its case footprint lies one cell right of the picture's.
    SpriteIdEntrySource picture = test::FootprintEntry("BuildingDb", "m_EarthPowerPlant", 3, 2);
    picture.xOffset = -4;
    picture.cells[2 * 2] = SpriteIdCell(0, 12); // column 2, row 0: not occupied, marked
    SpriteIdEntrySource footprint = test::FootprintEntry("BuildingDb", "m_EarthPowerPlantCase", 2, 1);
    footprint.xOffset = -1;
    catalogue.SetSpriteIds({{picture, footprint}});
    test::WorldManagers managers;
    PlayerClass* player = managers.AddPlayer(1);
    ObjectKindClass plants;
    // The picture's corner (2 * 24 - 4, 3 * 24) puts the footprint at cells (2..4, 3..4).
    GameObjectClass* plant =
        plants.CreateObject(1, 4, 150, 0, 2 * 24 - 4, 3 * 24, 1, player, 0, 0, 1001, 2, 0, 0, 0);
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            const MapCellClass* cell = world.Grid().GetCell(x, y);
            const bool covered = x >= 2 && x <= 4 && y >= 3 && y <= 4;
            const bool marked = x == 4 && y == 3;
            EXPECT_EQ(cell->terrainWords[1], covered ? 1u : 0u) << x << "," << y;
            EXPECT_EQ(cell->Contains(plant), covered && !marked) << x << "," << y;
            EXPECT_EQ(cell->terrainWords[2], marked ? 12u : 0u) << x << "," << y;
            const bool underCase = (x == 3 || x == 4) && y == 3;
            EXPECT_EQ(cell->footprintByte, underCase ? 11 : 0) << x << "," << y;
        }
    }
    // A kind without a sprite-id entry covers no cell.
    ObjectKindClass radars;
    radars.CreateObject(2, 4, 310, 0, 0, 0, 1, player, 0, 0, 1001, 2, 0, 0, 0);
    EXPECT_EQ(world.Grid().GetCell(0, 0)->HasItems(), 0);
}

TEST(ObjectKind, AUnitEntersEveryCellItsFrameCovers)
{
    test::CatalogueFixture catalogue;
    MapWorld world(Land(8, 8));
    // Frames of 30 x 20 pixels: drawn at (40, 40) they reach (70, 60), cells 1 to 2 both
    // ways; at (-10, 170) (cell divisions truncate toward 0) cell (0, 7) only.
    catalogue.Put(5, 570, test::NewPlainSet(1, 1, 1, 30, 20));
    ObjectKindClass tanks;
    struct Case {
        PointClass draw;
        PointClass topLeft, bottomRight;
    };
    const Case kCases[] = {
        {{40, 40}, {1, 1}, {2, 2}}, {{-10, 170}, {0, 7}, {0, 7}}, {{48, 48}, {2, 2}, {3, 2}}};
    for (const Case& c : kCases) {
        GameObjectClass o(1, 5, 570, &tanks, 0, 0, 0, 1, world.Player(0), 1001, 2, 0, 0);
        o.drawX = static_cast<int16_t>(c.draw.x);
        o.drawY = static_cast<int16_t>(c.draw.y);
        tanks.AddToCells(&o);
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                const bool in =
                    x >= c.topLeft.x && x <= c.bottomRight.x && y >= c.topLeft.y && y <= c.bottomRight.y;
                EXPECT_EQ(world.Grid().GetCell(x, y)->Contains(&o), in) << c.draw.x << ": " << x << "," << y;
                world.Grid().GetCell(x, y)->RemoveAll();
            }
        }
    }
    // A shown second layer widens the box: a turret frame of 30 x 20 drawn at (100, 10) reaches
    // cells 4 to 5 across and 0 to 1 down; the body at (40, 40) covers 1 to 2 both ways.
    catalogue.Put(5, 670, test::NewPlainSet(5, 1, 1, 30, 20));
    GameObjectClass turret(1, 5, 670, &tanks, 0, 0, 0, 1, world.Player(0), 1001, 2, 0, 0);
    ASSERT_EQ(GameRuleClass::HasSequence(&turret, 4), 1);
    turret.drawX = 40;
    turret.drawY = 40;
    turret.layer2X = 100;
    turret.layer2Y = 10;
    tanks.AddToCells(&turret);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool in = x >= 1 && x <= 5 && y >= 0 && y <= 2;
            EXPECT_EQ(world.Grid().GetCell(x, y)->Contains(&turret), in) << "turret: " << x << "," << y;
            world.Grid().GetCell(x, y)->RemoveAll();
        }
    }

    // Wholly off the map: nowhere.
    GameObjectClass off(1, 5, 570, &tanks, 0, 0, 0, 1, world.Player(0), 1001, 2, 0, 0);
    off.drawX = -100;
    off.drawY = 10;
    tanks.AddToCells(&off);
    EXPECT_EQ(world.Grid().GetCell(0, 0)->HasItems(), 0);
}

// ---- The first pass -------------------------------------------------------------------------

TEST(ObjectKind, TheBlinkCountsGameClockStepsAndWrapsPastEight)
{
    test::WorldManagers managers;
    TickCounterClass clock(1);
    test::ScopedGlobal<TickCounterClass*> gameClock(theGameClock, &clock);
    ObjectKindClass kind;
    GameObjectClass* o = AddObject(kind, 1, 5, 570, managers.AddPlayer(1));
    o->targetBlink = 8;
    clock.subCount = 1; // the clock did not step
    kind.UpdateObjectsPass();
    EXPECT_EQ(o->targetBlink, 8);
    clock.subCount = 0;
    kind.UpdateObjectsPass();
    EXPECT_EQ(o->targetBlink, 0);
    kind.UpdateObjectsPass();
    EXPECT_EQ(o->targetBlink, 0) << "0 stays";
    o->targetBlink = 1;
    kind.UpdateObjectsPass();
    EXPECT_EQ(o->targetBlink, 2);
}

TEST(ObjectKind, TerrainDamagesWhatStandsWhereItMayNot)
{
    // Column 0 land, column 1 water; cells of 24.
    MapWorld world({".~", ".~"});
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        PointClass centre;
        int16_t action;
        int16_t hitPoints; // afterwards, from 100
    };
    // clang-format off
    const Case kCases[] = {
        {"building on land", 4, 150, {12, 12}, 0, 100},
        {"building in water", 4, 150, {36, 12}, 0, 60},
        {"sea building in water", 7, 930, {36, 12}, 0, 100},
        {"sea building on land", 7, 930, {12, 12}, 0, 60},
        {"vehicle centred in water", 5, 570, {36, 12}, 0, 60},
        {"vehicle passing through water", 5, 570, {37, 12}, 0, 100},
        {"porter under the water", 5, 722, {36, 12}, 169, 100},
        {"porter above it", 5, 722, {36, 12}, 0, 60},
        {"ship centred on land", 8, 970, {12, 12}, 0, 60},
        {"ship off centre on land", 8, 970, {13, 12}, 0, 100},
        {"aircraft landed in water", 3, 10, {36, 12}, 0, 60},
        {"aircraft flying over water", 3, 10, {36, 12}, 1, 100},
        // A soldier is harmed only where it may stop, and it may stop only on land.
        {"soldier on its seat in water", 2, 430, {36, 12}, 0, 100},
        {"soldier on its seat on land", 2, 430, {12, 12}, 0, 100},
        {"projectile over water", 6, 750, {36, 12}, 0, 100},
        {"damage stops at 0", 4, 150, {36, 12}, 0, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        ObjectKindClass kind;
        GameObjectClass* o = AddObject(kind, 1, c.category, c.kind, world.Player(0), c.centre.x, c.centre.y);
        o->action = c.action;
        o->hitPoints = std::string(c.name) == "damage stops at 0" ? 30 : 100;
        kind.UpdateObjectsPass();
        EXPECT_EQ(o->hitPoints, c.hitPoints) << c.name;
    }
}

TEST(ObjectKind, AnObjectWithoutHitPointsIsRemovedInTheSamePass)
{
    test::WorldManagers managers;
    CountingKind kind;
    GameObjectClass* o = AddObject(kind, 1, 5, 570, managers.AddPlayer(1));
    AddObject(kind, 2, 5, 570, o->owner);
    o->hitPoints = 0;
    kind.UpdateAll();
    EXPECT_EQ(kind.objects.GetCount(), 1);
    EXPECT_EQ(kind.FindObjectById(1), nullptr);
    EXPECT_EQ(kind.destroyed, std::vector<uint32_t>{1});
}

// ---- The removal pass ---------------------------------------------------------------------

TEST(ObjectKind, RemovingDestroysReleasesAndDeletes)
{
    test::CellSizeFixture cellSize(24, 24);
    test::AvailabilityFixture availability({{1, 400, {"[Falcon]", "[EarthPowerPlant]"}}});
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    PlayerClass* enemy = managers.AddPlayer(2);

    // Torpedoes explode whatever their hit points, once also when none are left; other objects
    // in action 115 with hit points left go without an explosion.
    CountingKind torpedoes;
    AddObject(torpedoes, 1, 7, 935, owner)->action = 115;
    GameObjectClass* spent = AddObject(torpedoes, 2, 7, 945, owner);
    spent->action = 115;
    spent->hitPoints = 0;
    GameObjectClass* sold = AddObject(torpedoes, 3, 7, 930, owner);
    sold->action = 115;
    AddObject(torpedoes, 4, 7, 945, owner); // alive: stays
    torpedoes.RemoveDeadObjects();
    EXPECT_EQ(torpedoes.destroyed, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(torpedoes.objects.GetCount(), 1);

    // A raider (behaviour 13) frees its claimed target and its owner's count.
    ObjectKindClass* plants = enemy->GetObjectKind(4, 150);
    ASSERT_NE(plants, nullptr);
    GameObjectClass* target = AddObject(*plants, 50, 4, 150, enemy);
    target->claimMark = 2;
    CountingKind raiders;
    GameObjectClass* raider = AddObject(raiders, 10, 5, 670, owner);
    raider->behaviour = 13;
    raider->targetPlayer = 2;
    raider->targetCategory = 4;
    raider->targetKind = 150;
    raider->targetId = 50;
    raider->action = 115;
    owner->raidAssignments = 1;
    owner->scoutAssignments = 0;
    GameObjectClass* scout = AddObject(raiders, 11, 5, 670, owner);
    scout->behaviour = 5;
    scout->action = 115;
    // A selected one leaves the selection, its group and the single selection.
    PlayerControlClass* controller = owner->controller;
    controller->selectionList->AddTail(raider);
    controller->selectionGroups->groups[2].AddTail(raider);
    controller->singleSelection = raider;
    controller->state = 3;
    raiders.RemoveDeadObjects();
    EXPECT_EQ(target->claimMark, 0);
    EXPECT_EQ(owner->raidAssignments, 0);
    EXPECT_EQ(owner->scoutAssignments, 0) << "never below 0";
    EXPECT_EQ(controller->selectionList->HasItems(), 0);
    EXPECT_EQ(controller->selectionGroups->groups[2].HasItems(), 0);
    EXPECT_EQ(controller->singleSelection, nullptr);
    EXPECT_EQ(controller->state, 1);
    EXPECT_EQ(raiders.objects.GetCount(), 0);
    EXPECT_TRUE(raiders.destroyed.empty());

    // A Falcon frees its pad: its airfield forgets it.
    ObjectKindClass* falcons = owner->GetObjectKind(3, 10);
    ObjectKindClass* barriers = owner->GetObjectKind(4, 316);
    GameObjectClass* airfield = AddObject(*barriers, 60, 4, 316, owner);
    GameObjectClass* falcon = AddObject(*falcons, 61, 3, 10, owner);
    falcon->links->AddTail(NewReferenceTo(airfield));
    airfield->links->AddTail(NewReferenceTo(falcon));
    falcon->action = 115;
    falcons->RemoveDeadObjects();
    EXPECT_EQ(airfield->links->HasItems(), 0);
}

TEST(ObjectKind, RemovingReleasesTheBuildItem)
{
    test::AvailabilityFixture availability({{1, 400, {"[EarthTank]", "[EarthConstructionTruck]"}}});
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    ObjectKindClass* tanks = owner->GetObjectKind(5, 570);
    ObjectKindClass* trucks = owner->GetObjectKind(5, 720);
    ASSERT_NE(tanks, nullptr);
    ASSERT_NE(trucks, nullptr);
    // A factory that dies while its product is being made takes the product along and resets
    // the item; the builders working for the item stand.
    ObjectKindClass factories;
    BuildItemClass item(owner, 5, 570, 0, 1, 0);
    item.state = 7;
    item.progress = 40;
    GameObjectClass* factory = AddObject(factories, 1, 4, 180, owner);
    GameObjectClass* product = AddObject(*tanks, 2, 5, 570, owner);
    factory->buildItem = &item;
    product->buildItem = &item;
    item.object = product;
    factory->links->AddTail(NewReferenceTo(product));
    GameObjectClass* builder = AddObject(*trucks, 3, 5, 720, owner);
    builder->step = 9;
    builder->buildItem = &item;
    item.group->AddTail(builder);
    factory->action = 115;
    factories.RemoveDeadObjects();
    EXPECT_EQ(factories.objects.GetCount(), 0);
    EXPECT_EQ(product->buildItem, nullptr);
    EXPECT_EQ(product->order, 1016);
    EXPECT_EQ(item.state, 1);
    EXPECT_EQ(item.progress, 0);
    EXPECT_EQ(item.object, nullptr);
    EXPECT_EQ(builder->order, 1003);
    EXPECT_EQ(builder->buildItem, nullptr);
    EXPECT_EQ(item.group->HasItems(), 0);

    // The item's own object that dies resets it too.
    BuildItemClass made(owner, 5, 570, 0, 1, 0);
    made.state = 7;
    GameObjectClass* arriving = AddObject(*tanks, 4, 5, 570, owner);
    arriving->buildItem = &made;
    made.object = arriving;
    arriving->action = 115;
    tanks->RemoveDeadObjects();
    EXPECT_EQ(made.state, 1);
    EXPECT_EQ(made.object, nullptr);

    // A construction vehicle of the group that dies leaves the group, which works on.
    BuildItemClass site(owner, 4, 150, 0, 0, 0);
    site.state = 15;
    GameObjectClass* truck = AddObject(*trucks, 5, 5, 720, owner);
    GameObjectClass* working = AddObject(*trucks, 6, 5, 720, owner);
    truck->buildItem = &site;
    truck->step = 9;
    working->buildItem = &site;
    working->pendingStep = 9;
    site.group->AddTail(truck);
    site.group->AddTail(working);
    truck->action = 115;
    trucks->RemoveDeadObjects();
    ASSERT_EQ(site.group->PtrListClass::GetCount(), 1);
    EXPECT_EQ(site.group->GetFirst(), working);
    EXPECT_EQ(site.state, 15);

    // A builder drafted for a second site keeps only that one as its build item; the first
    // site's group (an item of the owner's menu) lets it go all the same when it is removed,
    // so that the group keeps no deleted member.
    auto* first = new BuildItemClass(owner, 4, 150, 0, 0, 0);
    owner->buildMenu->structures.push_back(first);
    GameObjectClass* drafted = AddObject(*trucks, 7, 5, 720, owner);
    first->group->AddTail(drafted);
    drafted->buildItem = &site;
    site.group->AddTail(drafted);
    drafted->action = 115;
    trucks->RemoveDeadObjects();
    EXPECT_EQ(first->group->Contains(drafted), 0);
    EXPECT_EQ(site.group->Contains(drafted), 0);
}

// ---- Lookups --------------------------------------------------------------------------------

TEST(ObjectKind, LookupsAnswerTheFirstInListOrder)
{
    test::AvailabilityFixture availability({{1, 400, {"[EarthWarFactory]"}}});
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    ObjectKindClass kind;
    GameObjectClass* arriving = AddObject(kind, 1, 5, 570, owner);
    arriving->lifeState = 1;
    GameObjectClass* busy = AddObject(kind, 2, 5, 570, owner);
    busy->order = 1000;
    GameObjectClass* idle = AddObject(kind, 3, 5, 570, owner);
    GameObjectClass* harvesting = AddObject(kind, 4, 5, 570, owner);
    harvesting->step = 144;
    EXPECT_EQ(kind.GetFirstObject(), arriving);
    EXPECT_EQ(kind.GetFirstLiveObject(), busy);
    EXPECT_EQ(kind.HasLiveObject(), 1);
    EXPECT_EQ(kind.GetFirstIdleObject(), idle);
    EXPECT_EQ(kind.GetFirstUnclaimedHarvester(), harvesting);
    harvesting->claimMark = 2;
    EXPECT_EQ(kind.GetFirstUnclaimedHarvester(), nullptr);
    EXPECT_EQ(kind.GetFirstFreeObject(), busy);
    busy->selection = 2;
    EXPECT_EQ(kind.GetFirstFreeUnselectedObject(), idle);
    EXPECT_EQ(kind.FindObjectById(3), idle);
    EXPECT_EQ(kind.FindObjectById(9), nullptr);

    // The producer: the war factory of the lowest rank among the free ones, the earlier on
    // ties.
    ObjectKindClass* factories = owner->GetObjectKind(4, 180);
    ASSERT_NE(factories, nullptr);
    GameObjectClass* f1 = AddObject(*factories, 10, 4, 180, owner);
    GameObjectClass* f2 = AddObject(*factories, 11, 4, 180, owner);
    GameObjectClass* f3 = AddObject(*factories, 12, 4, 180, owner);
    f1->buildingRank = 3;
    f2->buildingRank = 2;
    f3->buildingRank = 2;
    kind.producerCategory = 4;
    kind.producerKind = 180;
    EXPECT_EQ(kind.FindLowestRankProducer(owner), f2);
    BuildItemClass production(owner, 5, 570, 0, 1, 0);
    f2->buildItem = &production;
    EXPECT_EQ(kind.FindLowestRankProducer(owner), f3);
    EXPECT_EQ(kind.FindFreeProducer(owner), f1);
    f2->buildItem = nullptr;
    kind.producerKind = 140;
    EXPECT_EQ(kind.FindFreeProducer(owner), nullptr) << "the player has no such kind";
    EXPECT_EQ(kind.FindLowestRankProducer(owner), nullptr);
}

// The id index answers as the walk from the head: the first listed object of an id, also
// after the first of two with one id has gone.
TEST(ObjectKind, TheIdIndexAnswersAsTheWalk)
{
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    ObjectKindClass kind;
    uint32_t seed = 12345;
    std::vector<GameObjectClass*> listed;
    for (int round = 0; round < 2000; ++round) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t r = (seed >> 16) % 100;
        if (r < 60 || listed.empty()) {
            auto* o = AddObject(kind, (seed >> 8) % 40, 5, 570, owner);
            listed.push_back(o);
        } else {
            GameObjectClass* gone = listed[r % listed.size()];
            kind.objects.Remove(gone);
            listed.erase(std::find(listed.begin(), listed.end(), gone));
            delete gone;
        }
        for (uint32_t id = 0; id < 40; ++id) {
            ASSERT_EQ(kind.objects.FindById(id), kind.objects.FindByIdWalking(id)) << "round " << round;
        }
    }
}

} // namespace
