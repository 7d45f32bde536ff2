// The saved game: a generated mission written, read into a freshly set-up game and written
// again; the header, the between-missions file, the bounded reader on damaged files, the id
// counter after a load and the atomic replacement of the file.
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectPair.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "kinds/BridgeKind.h"
#include "kinds/BuildingKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "kinds/VehicleKind.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "map/PathNode.h"
#include "map/Waypoint.h"
#include "missions/SaveFields.h"
#include "missions/SaveGame.h"
#include "objects/BaySlot.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OreDepositList.h"
#include "objects/OverlayList.h"
#include "objects/PointNode.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/RepairList.h"
#include "platform/Files.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/MapChecks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Builds a populated two-player game, writes it to bytes, reads those bytes into a newly built
// game and compares bytes, world hashes and restored objects. Populate fills the game and
// SaveRunningGame ticks it and takes the snapshots, which most tests then load as they are, cut
// short or altered. Writer, reader and hash all work on global managers, so a Game has to be alive
// whenever a full save is written, loaded or hashed. The random sources, the clocks and the start
// areas are carried beside the bytes, because the save does not hold them. The remaining tests
// cover the header, the content checker and the replacement of the file on disk.
constexpr int16_t kUfoFactory = 230;
constexpr int16_t kPorter = 722;
constexpr int16_t kQuaker = 725;

// The play screen's part of a save: four toggle states and four windows of 17 values.
class ScreenStandIn : public SaveGameScreenClass {
public:
    // Four 4-byte values make 16 bytes; UnknownKindsAndBadCountsAreRefused counts on that size to
    // find the section after the windows.
    void OrderButtons(SaveFieldsClass& f) override
    {
        for (int32_t& b : buttons) {
            f.I32(b);
        }
    }
    // Window by window, 4 * 17 values of 4 bytes make 272 bytes, the 4 * 68 of the offset used
    // further down.
    void MapWindows(SaveFieldsClass& f) override
    {
        for (auto& window : windows) {
            for (int32_t& v : window) {
                f.I32(v);
            }
        }
    }
    int32_t buttons[4] = {1, 0, 0, 1};
    int32_t windows[4][17] = {{101, 1, 5}, {102, 0, 2}, {103, 0, 1}, {104, 0, 1}};
};

// The managers a mission has beyond the scenario world, and the stand-in of the screen.
struct MissionLists {
    OverlayListClass overlays;
    GroundOverlayListClass groundOverlays;
    EffectListClass effects;
    GroundMarkListClass marks;
    SceneryKindClass scenery;
    BridgeKindClass bridges;
    ScreenStandIn screen;
    // The guards are declared after the objects they install. Members are destroyed in reverse
    // order, so each global lets go of its list before the list itself is destroyed.
    test::ScopedGlobal<OverlayListClass*> overlaysSet{theOverlayList, &overlays};
    test::ScopedGlobal<GroundOverlayListClass*> groundSet{theGroundOverlayList, &groundOverlays};
    test::ScopedGlobal<EffectListClass*> effectsSet{theEffectList, &effects};
    test::ScopedGlobal<GroundMarkListClass*> marksSet{theGroundMarkList, &marks};
    test::ScopedGlobal<SceneryKindClass*> scenerySet{theSceneryKind, &scenery};
    test::ScopedGlobal<BridgeKindClass*> bridgesSet{theBridgeKind, &bridges};
    test::ScopedGlobal<SaveGameScreenClass*> screenSet{theSaveGameScreen, &screen};
    // Flag 0 with mission 3 is a pair the header check accepts for a full save, and the content
    // checker's test looks for this mission number.
    test::ScopedGlobal<int32_t> betweenSet{theBetweenMissions, 0};
    test::ScopedGlobal<int32_t> missionSet{theMissionNumber, 3};
};

// A mission set up as the loading screen sets one up for a save: the two players with
// their kinds and nothing placed.
struct Game {
    Game() : world(test::GeneratedRows(24, 0, 7))
    {
        // Both players get the same three extra kinds, although Populate places the porter with
        // player 0 and the factory and the quaker with player 1.
        for (int side = 0; side < 2; ++side) {
            PlayerClass* p = world.Player(side, side == 1);
            p->kindCatalog->GetTable(Category::Building)->AddKind(kUfoFactory, new BuildingKindClass);
            p->kindCatalog->GetTable(Category::Vehicle)->AddKind(kPorter, new VehicleKindClass);
            p->kindCatalog->GetTable(Category::Vehicle)->AddKind(kQuaker, new VehicleKindClass);
        }
    }
    PlayerClass* Local() { return world.Player(0); }
    PlayerClass* Other() { return world.Player(1, true); }

    // The world has to be declared before the lists: it is then built first and destroyed last, so
    // it outlives the mission's own managers.
    test::ScenarioWorld world;
    MissionLists lists;
};

EffectClass* NewEffect(int16_t category, int16_t kind, int32_t id, int32_t x)
{
    auto* e = new EffectClass(id, category, kind, 0, 0, x, 40);
    // The counter follows from the id, so effects with different ids carry different values, for
    // example 15 for id 5. Effects with id 0 have counter 0 and differ by kind or x instead.
    e->effectCounter = static_cast<int16_t>(id * 3);
    e->effectFlag = 1;
    return e;
}

// Every list variant of the format: empty and absent lists, bays and passengers, paths,
// waypoints, links and references across the players, a repair marker, attached effects and
// every world list.
void Populate(Game& g)
{
    test::ScenarioWorld& w = g.world;
    GameObjectClass* tank = w.AddVehicle(0, {4, 4});
    GameObjectClass* enemy = w.AddVehicle(1, {15, 15}, 580);
    GameObjectClass* porter = w.AddVehicle(0, {6, 4}, kPorter);
    GameObjectClass* quaker = w.AddVehicle(1, {16, 4}, kQuaker);
    GameObjectClass* factory = w.AddBuilding(1, {10, 10}, kUfoFactory);
    GameObjectClass* base = w.AddBuilding(0, {2, 10}, 140);
    // A fatal assertion leaves only this function, not the caller. SaveRunningGame would carry on
    // with a half-filled game, though the test is already marked as failed.
    ASSERT_TRUE(tank && enemy && porter && quaker && factory && base);

    // References across players, as pointers and as the raw reference fields.
    tank->aiTarget = enemy;
    tank->hitPoints = 37;
    enemy->hitPoints = 55;
    tank->targetPlayer = enemy->owner->networkId;
    tank->targetCategory = enemy->category;
    tank->targetKind = enemy->kind;
    tank->targetId = enemy->id;
    // The two links point at each other, so no order of creating the units lets both be resolved
    // at once; one of them has to wait until the other unit exists.
    tank->links->AddTail(NewReferenceTo(enemy));
    enemy->links->AddTail(NewReferenceTo(tank));
    // Lists absent and present but empty.
    delete porter->links;
    porter->links = nullptr;
    delete porter->segmentEnds;
    porter->segmentEnds = nullptr;
    delete porter->effects;
    porter->effects = nullptr;
    tank->segmentEnds->AddTail(new PathIndexClass(77));
    // 300 does not fit in one byte, so a path index stored too narrowly would come back changed.
    tank->segmentEnds->AddTail(new PathIndexClass(300));
    // Paths: a point path (x values before y values in the file) and a cell path.
    tank->pathPoints = 3;
    // Both arrays must hold exactly pathPoints entries, here 3, because nothing else records their
    // length. The same holds for cellPath and cellPathLength below.
    tank->pathX = new int32_t[3]{10, 20, 30};
    tank->pathY = new int32_t[3]{-1, -2, -3};
    tank->cellPathLength = 2;
    // 65535 is the largest value of a cell entry and would turn into -1 if it were read as signed.
    tank->cellPath = new uint16_t[2]{121, 65535};
    tank->pathIndex = 1;
    tank->waypoints->AddTail(new PointNodeClass(100, 200));
    tank->waypoints->AddTail(new PointNodeClass(-5, 7));
    // The carried lists: passengers, bays, flight waypoints.
    porter->slots->AddTail(new ObjectRefClass(1, Category::Vehicle, 570, tank->id));
    // Passengers are held by kind and id rather than by pointer, so the ids have to survive the
    // load unchanged for these references to keep their meaning.
    quaker->slots->AddTail(new ObjectRefClass(2, Category::Vehicle, 580, enemy->id));
    // The factory already has its bays when it is placed, four of them by the check after the
    // load, so the first is changed here instead of a new one being added.
    static_cast<BaySlotClass*>(factory->slots->GetHead())->bayState = 160;
    tank->slots->AddTail(new WaypointClass(48, 96, 3));
    // Attached effects.
    tank->effects->AddTail(NewEffect(Category::AttachedEffect, 5200, 0, 12));
    tank->effects->AddTail(NewEffect(Category::AttachedEffect, 5203, 0, 13));
    // A repair marker over the local base.
    g.Local()->repairList->Add(base);
    static_cast<GameObjectClass*>(static_cast<ObjectPairClass*>(g.Local()->repairList->GetHead())->mark)
        ->anim.frame = 2;
    // The controller: a selection, a group, a bookmark, a hovered object.
    PlayerControlClass* c = g.Local()->controller;
    // The selection holds two units while singleSelection names a building outside it, so the two
    // fields cannot be restored from one another.
    c->selectionList->AddTail(tank);
    c->selectionList->AddTail(porter);
    c->singleSelection = base;
    c->hoveredObject = enemy;
    c->state = kControlSelected;
    c->selectionGroups->groups[2].AddTail(tank);
    c->selectionGroups->SetBookmark(1, 240, 480);
    c->cursorCell = {3, 9};
    // Player values.
    g.Local()->money->amount = 4321;
    g.Other()->money->amount = 99;
    g.Other()->baseThreat = 5;
    g.Other()->aiRow.Threat = 3;
    g.Other()->strategyRow.ConstructWalker = 7;
    g.Other()->attackerId = 1;
    g.Local()->unitsLost = 2;
    // Map cells.
    // The world lists.
    theOverlayList->AddTail(new EffectClass(Category::Building, 1, static_cast<int32_t>(base->id),
                                            Category::Overlay, 140, 0, 0, 48, 240));
    theGroundOverlayList->AddTail(new EffectClass(Category::Building, 1, static_cast<int32_t>(base->id),
                                                  Category::GroundOverlay, 140, 0, 0, 48, 240));
    theOreDepositList->AddTail(NewEffect(Category::OreDeposit, kOreDepositKind, 0, 300));
    // Real ids are drawn from the counter here, after the units have taken theirs, while the ore
    // deposit and the attached effects keep id 0.
    theEffectList->AddTail(NewEffect(Category::Effect, 5004, theObjectIdCounter->GetNextId(), 310));
    theGroundMarkList->AddTail(NewEffect(Category::GroundMark, 5102, theObjectIdCounter->GetNextId(), 320));
    auto* tree =
        new GameObjectClass(static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::Scenery, 3,
                            theSceneryKind, 0, 96, 96, 0, nullptr, kNoOrder, LifeState::Alive, 0, 0, 0, 0);
    theSceneryKind->objects.Add(tree);
    // The bridge draws the last id in this function. NewIdsAfterALoadPassEveryRestoredId therefore
    // includes the bridges when it looks for the largest restored id.
    auto* bridge =
        new GameObjectClass(static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::Bridge, 1,
                            theBridgeKind, 0, 120, 96, 0, nullptr, kNoOrder, LifeState::Alive, 0, 0, 0, 0);
    theBridgeKind->objects.Add(bridge);
    theAirCraftOrderProcessor->destinationMarks.AddTail(new WaypointClass(9, 8, 2));
    theMapGrid->GetCell(3, 4)->footprintByte = 11;
}

// Takes no game as a parameter: it saves whichever one the globals point at. A failed write is
// reported without stopping the test, and the bytes gathered so far are still returned.
std::vector<uint8_t> WriteBytes()
{
    SaveGameClass save;
    SaveFieldsClass f;
    EXPECT_EQ(save.WriteFull(f), 1) << save.LastError();
    return f.bytes;
}

// What the save does not hold and a new game starts afresh: the random sources and clocks.
struct FreshState {
    // The ones are only placeholders until Take overwrites them. Take and Give copy the values and
    // not the pointers, so a state taken from one game can be given to another after the first is
    // gone.
    RandomClass random{1, 1, 1};
    RandomClass spare{1, 1, 1};
    TickCounterClass gameClock{1};
    TickCounterClass slowClock{1};
    void Take()
    {
        random = *theRandom;
        spare = *theSpareRandom;
        gameClock = *theGameClock;
        slowClock = *theSlowClock;
    }
    void Give() const
    {
        *theRandom = random;
        *theSpareRandom = spare;
        *theGameClock = gameClock;
        *theSlowClock = slowClock;
    }
};

// The start areas, which the building kinds rebuild at every tick and no save holds.
std::vector<PointClass> StartAreas()
{
    // Each player adds two points in list order, top left and then bottom right, so two players
    // give four entries. SetStartAreas has to walk the list in the same order.
    std::vector<PointClass> areas;
    for (ObjectBaseClass* item : *thePlayerList) {
        areas.push_back(static_cast<PlayerClass*>(item)->startTopLeft);
        areas.push_back(static_cast<PlayerClass*>(item)->startBottomRight);
    }
    return areas;
}

void SetStartAreas(const std::vector<PointClass>& areas)
{
    // One index runs over both points of every player. With more players than were recorded, at()
    // throws instead of reading past the end.
    size_t i = 0;
    for (ObjectBaseClass* item : *thePlayerList) {
        static_cast<PlayerClass*>(item)->startTopLeft = areas.at(i++);
        static_cast<PlayerClass*>(item)->startBottomRight = areas.at(i++);
    }
}

struct Saved {
    std::vector<uint8_t> bytes;
    uint64_t hash = 0;
    uint64_t hashAfterTick = 0;
    FreshState state;
    std::vector<PointClass> startAreas;
};

// A populated game that ran a few ticks with units under way, saved.
Saved SaveRunningGame(int ticks = 6)
{
    Saved s;
    Game g;
    Populate(g);
    // Populate gives the local player a single vehicle of kind 570, so the head of that list is
    // the tank.
    GameObjectClass* mover = g.Local()->GetObjectKind(Category::Vehicle, 570)->objects.GetHead();
    // The destination is in map units of 24 to a cell: 480 and 96 stand for cell (20, 4), in the
    // row where the tank starts.
    theOrderProcessor->GiveOrder(mover, OrderCode::Move, 20 * 24, 4 * 24, nullptr);
    // With ticks at 0 the order has been given but no tick has acted on it, and the save holds the
    // units where Populate placed them.
    for (int i = 0; i < ticks; ++i) {
        g.world.Tick();
    }
    // What a tick clears at its start: the blockers met and the cells seen.
    GameObjectClass* enemy = g.Other()->GetObjectKind(Category::Vehicle, 580)->objects.GetHead();
    mover->blocker = enemy;
    enemy->blocker = mover;
    theMapGrid->GetCell(3, 4)->curtainByte = kCellUncovered;
    theMapGrid->GetCell(3, 4)->visibilityByte = 7;
    // The bytes, the hash, the random state and the start areas must all be taken before the next
    // tick, which moves the world on. Only hashAfterTick belongs to the later moment.
    s.bytes = WriteBytes();
    s.hash = HashWorldState();
    s.state.Take();
    s.startAreas = StartAreas();
    g.world.Tick();
    s.hashAfterTick = HashWorldState();
    return s;
}

// Every call builds its own game, so what a refused file has already changed cannot reach the next
// attempt. The game is gone on return, which leaves the caller with the result and the error text
// only.
int32_t ReadIntoFreshGame(const std::vector<uint8_t>& bytes, std::string* error = nullptr)
{
    Game g;
    SaveGameClass save;
    const int32_t read = save.ReadBytes(bytes.data(), bytes.size());
    if (error) {
        *error = save.LastError();
    }
    return read;
}

TEST(SaveGame, WriteReadWriteIsByteIdenticalAndTheWorldHashHolds)
{
    const Saved s = SaveRunningGame();
    ASSERT_GT(s.bytes.size(), 1000u);
    Game g;
    SaveGameClass save;
    // A successful read returns the number of bytes consumed, which must be the whole file.
    ASSERT_EQ(save.ReadBytes(s.bytes.data(), s.bytes.size()), static_cast<int32_t>(s.bytes.size()))
        << save.LastError();
    s.state.Give();
    EXPECT_EQ(WriteBytes(), s.bytes);
    // The next tick of the loaded game is the next tick of the saved one.
    {
        // This second game takes over the globals while the block lasts. It has to end before the
        // checks below, which expect the globals to point at g again.
        Game next;
        ASSERT_GT(SaveGameClass().ReadBytes(s.bytes.data(), s.bytes.size()), 0);
        s.state.Give();
        next.world.Tick();
        EXPECT_EQ(HashWorldState(), s.hashAfterTick);
    }
    // The hash covers the start areas but the save does not hold them, and g has not ticked to
    // rebuild them, so they are put back by hand before the comparison.
    SetStartAreas(s.startAreas);
    EXPECT_EQ(HashWorldState(), s.hash);

    // References resolve across the players.
    GameObjectClass* tank = g.Local()->GetObjectKind(Category::Vehicle, 570)->objects.GetHead();
    GameObjectClass* enemy = g.Other()->GetObjectKind(Category::Vehicle, 580)->objects.GetHead();
    ASSERT_TRUE(tank && enemy);
    EXPECT_EQ(tank->blocker, enemy);
    EXPECT_EQ(enemy->blocker, tank);
    EXPECT_EQ(g.Local()->controller->hoveredObject, enemy);
    EXPECT_EQ(g.Local()->controller->selectionList->GetCount(), 2);
    EXPECT_EQ(g.Local()->controller->selectionGroups->groups[2].GetHead(), tank);
    // Absent lists stay absent, empty ones empty.
    GameObjectClass* porter = g.Local()->GetObjectKind(Category::Vehicle, kPorter)->objects.GetHead();
    ASSERT_TRUE(porter);
    EXPECT_EQ(porter->links, nullptr);
    EXPECT_EQ(porter->segmentEnds, nullptr);
    EXPECT_EQ(porter->effects, nullptr);
    // The porter was given no waypoints but kept its list, so the list must come back empty and
    // not null.
    ASSERT_NE(porter->waypoints, nullptr);
    ASSERT_EQ(porter->slots->GetCount(), 1);
    // The stored reference still matches because the tank was restored under its old id instead of
    // a new one.
    EXPECT_EQ(static_cast<ObjectRefClass*>(porter->slots->GetHead())->objectId, tank->id);
    GameObjectClass* factory = g.Other()->GetObjectKind(Category::Building, kUfoFactory)->objects.GetHead();
    ASSERT_EQ(factory->slots->GetCount(), 4);
    EXPECT_EQ(static_cast<BaySlotClass*>(factory->slots->GetHead())->bayState, 160);
    ASSERT_EQ(g.Local()->repairList->GetCount(), 1);
    EXPECT_EQ(static_cast<ObjectPairClass*>(g.Local()->repairList->GetHead())->object,
              g.Local()->GetObjectKind(Category::Building, 140)->objects.GetHead());
    EXPECT_EQ(g.Local()->money->amount, 4321);
    EXPECT_EQ(g.Other()->strategyRow.ConstructWalker, 7);
    EXPECT_EQ(theMapGrid->GetCell(3, 4)->visibilityByte, 7);
    EXPECT_EQ(theOverlayList->GetCount(), 1);
    EXPECT_EQ(theSceneryKind->objects.GetCount(), 1);
    EXPECT_EQ(theBridgeKind->objects.GetCount(), 1);
    EXPECT_EQ(g.lists.screen.buttons[0], 1);
}

TEST(SaveGame, NewIdsAfterALoadPassEveryRestoredId)
{
    const Saved s = SaveRunningGame(0);
    Game g;
    SaveGameClass save;
    ASSERT_GT(save.ReadBytes(s.bytes.data(), s.bytes.size()), 0) << save.LastError();
    // Only vehicles and bridges are searched. Neither player has all four vehicle kinds in use,
    // and a kind that is not found is skipped.
    uint32_t largest = 0;
    for (PlayerClass* p : {g.Local(), g.Other()}) {
        for (int16_t kind : {int16_t(570), int16_t(580), kPorter, kQuaker}) {
            if (ObjectKindClass* k = p->GetObjectKind(Category::Vehicle, kind)) {
                for (GameObjectClass* o : k->objects) {
                    largest = std::max(largest, o->id);
                }
            }
        }
    }
    for (GameObjectClass* o : theBridgeKind->objects) {
        largest = std::max(largest, o->id);
    }
    // Without this check a load that restored nothing would leave largest at 0, and the comparison
    // at the end would pass for almost any id.
    ASSERT_GT(largest, 5u);
    GameObjectClass* fresh = g.world.AddVehicle(0, {8, 8});
    ASSERT_TRUE(fresh);
    EXPECT_GT(fresh->id, largest);
}

TEST(SaveGame, ABetweenMissionsSaveIsTheHeaderAlone)
{
    test::ScratchDir dir;
    // A between-missions save needs no world or players. The lists are here for their guards,
    // which put back the flag and mission number that the test assigns directly.
    MissionLists lists;
    test::ScopedGlobal<int16_t> speed(theGameSpeed, 3);
    test::ScopedGlobal<int32_t> rate(theHalfFrameRate, 15);
    theBetweenMissions = 1;
    theMissionNumber = 104;
    const std::string path = dir.File("next.sav");
    SaveGameClass save;
    ASSERT_EQ(save.WriteBetweenMissions(path), kSaveHeaderSize);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
    // Five 4-byte fields, a constant 4-byte 1 and the 2-byte game speed make 5 * 4 + 4 + 2 = 26.
    // Values are stored low byte first, so the checks below need only the first byte of each
    // field.
    ASSERT_EQ(bytes.size(), 26u);
    // Flag, mission, the two scroll speeds, the frame rate, 1, the game speed.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 104);
    EXPECT_EQ(bytes[16], 15);
    EXPECT_EQ(bytes[20], 1);
    EXPECT_EQ(bytes[24], 3);
    // Both globals are set to other values first, so that finding 1 and 104 afterwards proves they
    // came from the file.
    theBetweenMissions = 0;
    theMissionNumber = 7;
    EXPECT_EQ(save.Read(path), 26);
    EXPECT_EQ(theBetweenMissions, 1);
    EXPECT_EQ(theMissionNumber, 104);
    // After a between-missions save play goes on with the next mission, 104 to 105. Missions 15
    // and 115 end their ranges and stay as they are, and with flag 0 the saved mission itself is
    // resumed.
    EXPECT_EQ(MissionAfterSave(1, 104), 105);
    EXPECT_EQ(MissionAfterSave(1, 15), 15);
    EXPECT_EQ(MissionAfterSave(1, 115), 115);
    EXPECT_EQ(MissionAfterSave(0, 15), 15);
}

TEST(SaveGame, ReadingAMissingFileCreatesNothing)
{
    test::ScratchDir dir;
    test::ScopedGlobal<int32_t> between(theBetweenMissions, 0);
    test::ScopedGlobal<int32_t> mission(theMissionNumber, 9);
    const std::string path = dir.File("nothing.sav");
    SaveGameClass save;
    EXPECT_EQ(save.ReadHeader(path), -1);
    EXPECT_EQ(save.Read(path), -1);
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_EQ(theMissionNumber, 9);
}

// The expected value is 8, the size of the flag and the mission, or -1. The cases pin down flags 0
// and 1, the mission limits 1 to 15 and 101 to 115, exactly 26 bytes for flag 1 and more than 26
// for flag 0.
struct HeaderCase {
    const char* name;
    int32_t flag;
    int32_t mission;
    size_t size;
    int32_t expected;
};
const HeaderCase kHeaderCases[] = {
    {"between-missions", 1, 3, 26, 8}, {"full", 0, 101, 400, 8},         {"flag-2", 2, 3, 26, -1},
    {"flag-minus", -1, 3, 400, -1},    {"mission-0", 0, 0, 400, -1},     {"mission-16", 1, 16, 26, -1},
    {"mission-100", 1, 100, 26, -1},   {"mission-116", 0, 116, 400, -1}, {"skirmish", 0, 1000, 400, -1},
    {"short", 1, 3, 25, -1},           {"between-long", 1, 3, 27, -1},   {"full-header-only", 0, 3, 26, -1},
    {"eight-bytes", 0, 3, 8, -1},
};

TEST(SaveGame, HeaderValuesAreTakenOnlyWhenValid)
{
    test::ScratchDir dir;
    test::ScopedGlobal<int32_t> between(theBetweenMissions, 0);
    test::ScopedGlobal<int32_t> mission(theMissionNumber, 9);
    for (const HeaderCase& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        SaveFieldsClass f;
        f.Constant<int32_t>(c.flag);
        f.Constant<int32_t>(c.mission);
        // The two values fill 8 bytes and the rest is padded with zeros up to the size of the
        // case. No case is smaller than 8, so neither value is ever cut.
        f.bytes.resize(c.size);
        const std::string path = dir.File(std::string(c.name) + ".sav");
        ASSERT_TRUE(platform::ReplaceFile(path, f.bytes.data(), f.bytes.size()));
        theBetweenMissions = 0;
        theMissionNumber = 9;
        SaveGameClass save;
        EXPECT_EQ(save.ReadHeader(path), c.expected);
        // A refused header must leave both globals at the values set just before, so a bad file
        // cannot change the current mission.
        EXPECT_EQ(theMissionNumber, c.expected == 8 ? c.mission : 9);
        EXPECT_EQ(theBetweenMissions, c.expected == 8 ? c.flag : 0);
    }
}

TEST(SaveGame, TruncatedFilesAreRefused)
{
    const Saved s = SaveRunningGame(2);
    // Every cut inside the header and the first sections, then every 13th length.
    for (size_t n = 0; n < s.bytes.size(); n += n < 400 ? 1 : 13) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> cut(s.bytes.begin(), s.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(ReadIntoFreshGame(cut), -1);
    }
    std::vector<uint8_t> longer = s.bytes;
    // One byte too many is refused as well. The error text is checked so that the refusal is known
    // to come from the end of the file and not from an earlier section.
    longer.push_back(0);
    std::string why;
    EXPECT_EQ(ReadIntoFreshGame(longer, &why), -1);
    EXPECT_NE(why.find("past the last section"), std::string::npos) << why;
}

TEST(SaveGame, UnknownKindsAndBadCountsAreRefused)
{
    const Saved s = SaveRunningGame(0);
    // Section 3 starts after the header, the buttons and the windows: the local player's
    // table count, then the first table's kind count and category.
    const size_t identities = 26 + 16 + 4 * 68;
    struct Patch {
        const char* name;
        size_t offset;
        int32_t value;
    };
    // The offsets come to 26 + 16 + 272 = 314 for the table count, 318 for the kind count and 322
    // for the category.
    const Patch patches[] = {
        {"table-count", identities, 0x7FFFFFFF},
        {"kind-count", identities + 4, -5},
        {"unknown-table", identities + 8, 12},
    };
    for (const Patch& p : patches) {
        SCOPED_TRACE(p.name);
        std::vector<uint8_t> bytes = s.bytes;
        // The value is written low byte first. Going through uint32_t makes the shift well defined
        // for negative values: -5 becomes 0xFFFFFFFB and is stored as FB FF FF FF.
        for (int i = 0; i < 4; ++i) {
            bytes[p.offset + static_cast<size_t>(i)] =
                static_cast<uint8_t>(static_cast<uint32_t>(p.value) >> (8 * i));
        }
        std::string why;
        EXPECT_EQ(ReadIntoFreshGame(bytes, &why), -1);
        EXPECT_FALSE(why.empty());
    }
}

TEST(SaveGame, FuzzedFilesAreReadOrRefusedWithoutHarm)
{
    const Saved s = SaveRunningGame(2);
    // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 bits(12345);
    for (int round = 0; round < 150; ++round) {
        std::vector<uint8_t> bytes = s.bytes;
        const int flips = 1 + static_cast<int>(bits() % 8);
        for (int i = 0; i < flips; ++i) {
            // Past the header, so that most rounds reach the sections.
            const size_t at = 26 + bits() % (bytes.size() - 26);
            bytes[at] = static_cast<uint8_t>(bits());
        }
        const int32_t read = ReadIntoFreshGame(bytes);
        // A changed byte may land in a plain value, or be replaced by the same value, so a
        // successful read is allowed. What must not happen is a partial count or a crash.
        EXPECT_TRUE(read == -1 || read == static_cast<int32_t>(bytes.size())) << read;
    }
}

TEST(SaveGame, AWriteKilledMidwayLeavesTheOldSaveWhole)
{
    test::ScratchDir dir;
    const std::string path = dir.File("keep.sav");
    Game g;
    Populate(g);
    // A large save, so that the kill lands while one is being written.
    for (int i = 0; i < 400; ++i) {
        // The cells run over 18 columns and 18 rows starting at 3. From i = 324 they repeat, since
        // 324 / 18 = 18 wraps to row 3 again, and the returned pointers are not checked.
        g.world.AddVehicle(i % 2, {3 + i % 18, 3 + (i / 18) % 18});
    }
    SaveGameClass save;
    const int32_t oldSize = save.Write(path);
    ASSERT_GT(oldSize, 0) << save.LastError();
    std::vector<uint8_t> oldBytes;
    ASSERT_TRUE(platform::ReadWholeFile(path, oldBytes));
    // The changed amount makes the next save differ from the one on disk. newBytes is built in
    // memory beforehand, so the test knows exactly what a completed write must contain.
    g.Local()->money->amount = 7;
    const std::vector<uint8_t> newBytes = WriteBytes();
    ASSERT_NE(oldBytes, newBytes);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The child starts with a copy of this game, so each of its writes produces newBytes. It
        // loops until it is killed and never returns into the test framework.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                SaveGameClass writer;
                writer.Write(path);
            }
        }
        // The waits of 20, 27 and 34 milliseconds let the kill fall at different points of the
        // write.
        usleep(20000 + 7000 * attempt);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure that it has ended, and can no longer touch the file,
        // before the file is read.
        waitpid(child, &status, 0);
        std::vector<uint8_t> now;
        ASSERT_TRUE(platform::ReadWholeFile(path, now));
        // Either version may be there, as the child may have completed some writes before it was
        // killed; a mixture or a shortened file fails.
        EXPECT_TRUE(now == oldBytes || now == newBytes) << now.size();
    }
}

TEST(SaveGame, TheContentCheckerReadsSavedGames)
{
    const Saved s = SaveRunningGame(2);
    std::string out;
    std::string error;
    ASSERT_TRUE(CheckSavedGame("a.sav", s.bytes.data(), s.bytes.size(), out, error)) << error;
    // A tank, a carrier and a base of the local player; a tank, a carrier and a factory of
    // the other. Cuts inside the header, the identities and the records are refused.
    EXPECT_NE(out.find("mission 3"), std::string::npos) << out;
    EXPECT_NE(out.find("3 objects of the local player and 3 of the other"), std::string::npos) << out;
    for (size_t n : {size_t(0), size_t(25), size_t(26), size_t(400), size_t(1000)}) {
        out.clear();
        EXPECT_FALSE(CheckSavedGame("a.sav", s.bytes.data(), n, out, error)) << n;
    }
    // These are the 26 bytes of a between-missions header: flag 1, mission 15 at byte 4 and the
    // constant 1 at byte 20, with the speeds and the frame rate left at 0.
    const std::vector<uint8_t> between = {1, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0,  0, 0, 1, 0, 0, 0, 0, 0};
    out.clear();
    ASSERT_TRUE(CheckSavedGame("b.sav", between.data(), between.size(), out, error)) << error;
    EXPECT_NE(out.find("between missions, mission 15"), std::string::npos) << out;
}

TEST(SaveGame, AFullSaveNeedsThePlayScreenAndBothPlayers)
{
    Game g;
    test::ScopedGlobal<SaveGameScreenClass*> none(theSaveGameScreen, nullptr);
    test::ScratchDir dir;
    SaveGameClass save;
    // A refused write returns 0, unlike a refused read, which returns -1.
    EXPECT_EQ(save.Write(dir.File("x.sav")), 0);
    EXPECT_FALSE(platform::FileExists(dir.File("x.sav")));
}

} // namespace
