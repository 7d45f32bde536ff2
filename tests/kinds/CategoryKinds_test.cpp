// The category kinds: self-repair of aircraft and vehicles, the start rectangle of a
// player's buildings, the landing pads of aircraft factories, a soldier's death, the carrier
// release, and the recycling of spent projectiles.
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/UnitRow.h"
#include "kinds/AirCraftKind.h"
#include "kinds/BuildingKind.h"
#include "kinds/InfantryKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/VehicleKind.h"
#include "kinds/WeaponKind.h"
#include "map/MapWorld.h"
#include "map/PathFinder.h"
#include "map/PathNode.h"
#include "map/Waypoint.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/production/BuildItem.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::MapWorld;

using test::AddObject;

// A default vehicle whose row has [Self Curing] 1 (the ambulance) heals itself.
TEST(CategoryKinds, SelfRepairOnEveryTenthClockValue)
{
    test::DefaultGameData data;
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    TickCounterClass clock(1);
    test::ScopedGlobal<TickCounterClass*> gameClock(theGameClock, &clock);
    int16_t curing = 0;
    // The first listed kind whose row has SelfCuring 1 is used. A kind without a row is skipped,
    // and 0 is left to mean none was found, as no candidate is 0.
    for (int16_t kind : {530, 540, 550, 560, 580, 720}) {
        const auto* row = static_cast<const UnitRowClass*>(theGameData->GetRow(5, kind));
        if (row && row->SelfCuring == 1) {
            curing = kind;
            break;
        }
    }
    ASSERT_NE(curing, 0) << "a default vehicle that heals itself";
    const int16_t maximum = theGameData->GetRow(5, curing)->Energy;
    // The self-repair step on its own: the rest of the pass would remove the objects without
    // hit points or in action 115.
    class Vehicles : public VehicleKindClass {
    public:
        using VehicleKindClass::RepairSelf;
    } vehicles;
    GameObjectClass* healer = AddObject(vehicles, 1, 5, curing, owner);
    GameObjectClass* dead = AddObject(vehicles, 2, 5, curing, owner);
    GameObjectClass* leaving = AddObject(vehicles, 3, 5, curing, owner);
    GameObjectClass* arriving = AddObject(vehicles, 4, 5, curing, owner);
    // Two points short, so the heals at clock values 10 and 20 fill it exactly and value 30 shows
    // that the maximum is not passed.
    healer->hitPoints = static_cast<int16_t>(maximum - 2);
    // This object and the next two each break one condition for healing: hit points above 0, an
    // action other than 115, and a life state past 1.
    dead->hitPoints = 0;
    leaving->hitPoints = static_cast<int16_t>(maximum - 2);
    leaving->action = 115;
    arriving->hitPoints = static_cast<int16_t>(maximum - 2);
    arriving->lifeState = 1;
    struct Tick {
        int32_t value;
        int32_t subCount;
        int16_t expected;
    };
    // Value 10 at a step start: +1; 10 between steps: nothing; 11: nothing; 20: +1, then the
    // maximum holds.
    const Tick kTicks[] = {{10, 0, static_cast<int16_t>(maximum - 1)},
                           {10, 1, static_cast<int16_t>(maximum - 1)},
                           {11, 0, static_cast<int16_t>(maximum - 1)},
                           {20, 0, maximum},
                           {30, 0, maximum}};
    // Every tick runs over all four objects, so the three checks after the loop cover five steps,
    // not just the last one.
    for (const Tick& t : kTicks) {
        clock.value = t.value;
        clock.subCount = t.subCount;
        vehicles.RepairSelf();
        EXPECT_EQ(healer->hitPoints, t.expected) << t.value << "/" << t.subCount;
    }
    EXPECT_EQ(dead->hitPoints, 0) << "no healing at 0";
    EXPECT_EQ(leaving->hitPoints, maximum - 2) << "none in action 115";
    EXPECT_EQ(arriving->hitPoints, maximum - 2) << "none before it is alive";
    // The whole first pass heals, then removes.
    clock.value = 40;
    // Value 40 at a step start is a healing step again, so one call of UpdateAll has both repair
    // and removal to do.
    clock.subCount = 0;
    healer->hitPoints = static_cast<int16_t>(maximum - 1);
    vehicles.UpdateAll();
    EXPECT_EQ(healer->hitPoints, maximum);
    // Four objects went in. The healer and the one with life state 1 stay, so missing out on
    // healing does not by itself remove an object.
    EXPECT_EQ(vehicles.objects.GetCount(), 2) << "the one without hit points and the one in action 115 went";
}

TEST(CategoryKinds, BuildingsSpanTheStartRectangle)
{
    // 64 by 64 cells, so valid cell numbers run from 0 to 63 on both axes. The last case below
    // relies on 63 as the clamp.
    MapWorld world(std::vector<std::string>(64, std::string(64, '.')));
    test::AvailabilityFixture availability({{1, 400, {"[EarthBase]", "[AirCraftTorret]"}}});
    PlayerClass* owner = world.Player(5);
    // The update is run on the whole building table, not on one kind, because the rectangle is
    // gathered over the buildings of all its kinds.
    auto* table = static_cast<BuildingKindTableClass*>(owner->kindCatalog->GetTable(4));
    ObjectKindClass* bases = owner->GetObjectKind(4, 70);
    ObjectKindClass* turrets = owner->GetObjectKind(4, 260);
    // A valid cell is set first, so that the -1 expected below can only come from the update.
    owner->homeCellOverride = {3, 3};
    // Only turrets: nothing counts, the rectangle and the home cell end at -1.
    AddObject(*turrets, 1, 4, 260, owner, 30 * 24, 30 * 24);
    table->UpdateAll();
    EXPECT_EQ(owner->startTopLeft, (PointClass{-1, -1}));
    EXPECT_EQ(owner->startBottomRight, (PointClass{-1, -1}));
    EXPECT_EQ(owner->homeCellOverride, (PointClass{-1, -1}));
    // A base in cell (2, 3): (0, 0) to (9, 10).
    GameObjectClass* base = AddObject(*bases, 2, 4, 70, owner, 2 * 24 + 12, 3 * 24 + 12);
    // A cell is 24 pixels wide, so pixel (60, 84) lies in cell (2, 3). The box reaches 7 cells
    // each way: 2 - 7 and 3 - 7 are clamped to 0, while 2 + 7 = 9 and 3 + 7 = 10.
    table->UpdateAll();
    EXPECT_EQ(owner->startTopLeft, (PointClass{0, 0}));
    EXPECT_EQ(owner->startBottomRight, (PointClass{9, 10}));
    // A second one 20 cells right: one box over both.
    AddObject(*bases, 3, 4, 70, owner, 22 * 24 + 12, 3 * 24 + 12);
    table->UpdateAll();
    EXPECT_EQ(owner->startTopLeft, (PointClass{0, 0}));
    // The right edge is 22 + 7 = 29. The left edge still comes from the first base, and both bases
    // share the row that gives 10.
    EXPECT_EQ(owner->startBottomRight, (PointClass{29, 10}));
    // Behaviour 30 takes a building out of the count; one at the far corner is clamped.
    base->behaviour = 30;
    AddObject(*bases, 4, 4, 70, owner, 62 * 24 + 12, 63 * 24 + 12);
    table->UpdateAll();
    // The rectangle is rebuilt on each update and can shrink: without the base in column 2, the
    // left edge is 22 - 7 = 15. The base in cell (62, 63) would reach (69, 70), which is cut to
    // (63, 63).
    EXPECT_EQ(owner->startTopLeft, (PointClass{15, 0}));
    EXPECT_EQ(owner->startBottomRight, (PointClass{63, 63}));
}

TEST(CategoryKinds, AircraftFactoryPads)
{
    test::AvailabilityFixture availability({{1, 400, {"[Falcon]", "[AirCraftFactory]"}}});
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    auto* factories = dynamic_cast<BuildingKindClass*>(owner->GetObjectKind(4, 300));
    ObjectKindClass* falcons = owner->GetObjectKind(3, 10);
    ASSERT_NE(factories, nullptr);
    GameObjectClass* factory = AddObject(*factories, 1, 4, 300, owner);
    // FindFreePad gives the lowest pad that no linked aircraft holds, so a factory without links
    // answers 0.
    EXPECT_EQ(BuildingKindClass::FindFreePad(factory), 0);
    std::vector<GameObjectClass*> aircraft;
    for (uint8_t pad = 0; pad < 4; ++pad) {
        GameObjectClass* falcon = AddObject(*falcons, 10 + pad, 3, 10, owner);
        // The pad is taken from the aircraft's slotIndex, not from the position of its link in the
        // list, so it has to be set before the factory is asked.
        falcon->slotIndex = pad;
        factory->links->AddTail(NewReferenceTo(falcon));
        aircraft.push_back(falcon);
        // With pads 0 to pad taken, the next one is free. After the fourth aircraft there is none
        // left, which is -1.
        EXPECT_EQ(BuildingKindClass::FindFreePad(factory), pad == 3 ? -1 : pad + 1);
    }
    EXPECT_EQ(factories->FindObjectWithFreePad(), nullptr);
    // The aircraft on pad 2 is gone: its link is dropped and pad 2 is free.
    falcons->objects.Remove(aircraft[2]);
    // The factory's link names the aircraft instead of owning it, so it outlives this delete and
    // no longer leads to an object. The pointer left in the vector must not be used again.
    delete aircraft[2];
    EXPECT_EQ(BuildingKindClass::FindFreePad(factory), 2);
    // The call of FindFreePad just above dropped the stale link, so this count depends on that
    // call coming first: 4 - 1 = 3.
    EXPECT_EQ(factory->links->GetCount(), 3);
    EXPECT_EQ(factories->FindObjectWithFreePad(), factory);
    // More than four links: no pad, without a look at them.
    for (int i = 0; i < 2; ++i) {
        // No object has id 900. Had these links been looked up, they would have been dropped like
        // the stale one above and pad 2 offered; the count of 5 below shows that the size is
        // tested first.
        factory->links->AddTail(new ObjectRefClass(1, 3, 10, 900));
    }
    EXPECT_EQ(BuildingKindClass::FindFreePad(factory), -1);
    EXPECT_EQ(factory->links->GetCount(), 5);
    // A pad number outside 0 to 3 holds no pad.
    factory->links->DeleteAll();
    // The pad number is read through the link at the time of the call, so changing it on the
    // aircraft is enough to give up pad 0.
    aircraft[0]->slotIndex = 7;
    factory->links->AddTail(NewReferenceTo(aircraft[0]));
    EXPECT_EQ(BuildingKindClass::FindFreePad(factory), 0);
    // A factory at work has no pad to offer.
    BuildItemClass item(owner, 3, 10, 0, 1, 0);
    factory->buildItem = &item;
    // Pad 0 was free in the check before, so the build item alone makes the search pass over this
    // factory.
    EXPECT_EQ(factories->FindObjectWithFreePad(), nullptr);
}

TEST(CategoryKinds, ASoldiersDeath)
{
    test::WorldManagers managers;
    RandomClass random(static_cast<int16_t>(7), 1, 24);
    test::ScopedGlobal<RandomClass*> theSource(theRandom, &random);
    PlayerClass* owner = managers.AddPlayer(1);
    InfantryKindClass soldiers;
    // The starting state of a soldier and what one UpdateBurning call must leave. With no hit
    // points in life state 2, slotIndex picks the death: 0 starts the dying action, 1 goes
    // straight to action 115, and 4 changes nothing.
    struct Case {
        const char* name;
        int16_t kind;
        int16_t hitPoints, lifeState, action;
        uint8_t slotIndex;
        int16_t lifeAfter, actionAfter, sequenceAfter;
        int16_t columns; // the column is a draw modulo this; 0: unchanged
    };
    // clang-format off
    const Case kCases[] = {
        {"alive", 430, 10, 2, 0, 0, 2, 0, 0, 0},
        {"killed, Earth", 430, 0, 2, 0, 0, 3, 3, 3, 8},
        {"killed, alien", 450, -5, 2, 1, 0, 3, 3, 3, 2},
        {"run over", 440, 0, 2, 0, 1, 3, 115, 0, 0},
        {"dying", 460, 0, 3, 3, 0, 3, 3, 0, 0},
        {"dead", 460, 0, 3, 39, 0, 3, 115, 0, 0},
        {"another mark", 460, 0, 2, 0, 4, 2, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // One kind object serves all the soldier kinds here, so the number of columns must follow
        // from the object's own kind: 8 for kind 430 and 2 for kind 450.
        GameObjectClass* o = AddObject(soldiers, 1, 2, c.kind, owner);
        o->hitPoints = c.hitPoints;
        o->lifeState = c.lifeState;
        o->action = c.action;
        o->slotIndex = c.slotIndex;
        // A draw modulo 8 or 2 stays below 8, so 77 shows whether the column was written.
        o->column = 77;
        // The copy is taken before the call so that it stands at the same place in the sequence.
        // Its next draw is then the one UpdateBurning gets from theRandom.
        RandomClass expected = random;
        soldiers.UpdateBurning(o);
        EXPECT_EQ(o->lifeState, c.lifeAfter) << c.name;
        EXPECT_EQ(o->action, c.actionAfter) << c.name;
        EXPECT_EQ(o->sequence, c.sequenceAfter) << c.name;
        if (c.columns) {
            EXPECT_EQ(o->column, expected.DrawIndex() % c.columns) << c.name;
        } else {
            EXPECT_EQ(o->column, 77) << c.name;
        }
        // The object leaves the list before it is deleted, so the list holds no dead pointer and
        // the next case can use id 1 again.
        soldiers.objects.Remove(o);
        delete o;
    }
}

TEST(CategoryKinds, APassengerClearsItsCarriersUnloadingMark)
{
    test::AvailabilityFixture availability(
        {{1, 400, {"[UnderGroundPorter]", "[EarthTank]", "[EarthSoldier]"}}});
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    ObjectKindClass* porters = owner->GetObjectKind(5, 722);
    ObjectKindClass* tanks = owner->GetObjectKind(5, 570);
    GameObjectClass* porter = AddObject(*porters, 1, 5, 722, owner);
    GameObjectClass* carrierTank = AddObject(*tanks, 2, 5, 570, owner);
    // A passenger's state and the mark its carrier must have after one pass. Only step 164 can
    // clear the mark: dying clears it for either carrier, a changed pending step just for the
    // porter.
    struct Case {
        const char* name;
        GameObjectClass* carrier;
        int16_t step, pendingStep, action, hitPoints;
        int16_t markAfter;
    };
    // clang-format off
    const Case kCases[] = {
        {"still leaving", porter, 164, 164, 0, 100, 1},
        {"given another step", porter, 164, 0, 0, 100, 0},
        {"dying", porter, 164, 164, 115, 100, 0},
        {"without hit points", porter, 164, 164, 0, 0, 0},
        {"another carrier, another step", carrierTank, 164, 0, 0, 100, 1},
        {"another carrier, dying", carrierTank, 164, 164, 115, 100, 0},
        {"not leaving", porter, 0, 0, 115, 0, 1},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // A new kind object for each case keeps earlier passengers out of the pass and lets id 9
        // be used again.
        InfantryKindClass soldiers;
        GameObjectClass* passenger = AddObject(soldiers, 9, 2, 430, owner);
        passenger->links->AddTail(NewReferenceTo(c.carrier));
        passenger->step = c.step;
        passenger->pendingStep = c.pendingStep;
        passenger->action = c.action;
        passenger->hitPoints = c.hitPoints;
        // The cases share two carriers, so the mark is set again each time; otherwise a cleared
        // one would carry over into the next case.
        c.carrier->firedAhead = 1;
        soldiers.UpdateAll();
        EXPECT_EQ(c.carrier->firedAhead, c.markAfter) << c.name;
    }
}

TEST(CategoryKinds, SpentProjectilesGoBackToThePool)
{
    test::WorldManagers managers;
    std::unique_ptr<ObjectPoolClass> poolOwned(new ObjectPoolClass);
    test::ScopedGlobal<ObjectPoolClass*> pool(theObjectPool, poolOwned.get());
    std::unique_ptr<PathFinderClass> finderOwned(new PathFinderClass);
    test::ScopedGlobal<PathFinderClass*> finder(thePathFinder, finderOwned.get());
    PlayerClass* owner = managers.AddPlayer(1);
    class Shots : public WeaponKindClass {
    public:
        // Recording the id here shows both the order of the calls and that Destroy runs before
        // recycling resets the id to 0xFFFFFFFF.
        void Destroy(GameObjectClass* object) override { destroyed.push_back(object->id); }
        std::vector<uint32_t> destroyed;
    } shots;
    GameObjectClass* flying = AddObject(shots, 1, 6, 750, owner);
    GameObjectClass* hit = AddObject(shots, 2, 6, 750, owner);
    GameObjectClass* ended = AddObject(shots, 3, 6, 750, owner);
    hit->hitPoints = 0;
    ended->action = 115; // hit points left: recycled all the same
    // What the spent shot holds goes back: legs to the waypoints, nodes to the finder.
    ended->slots->AddTail(theObjectPool->GetWaypoint(1, 2, 3));
    ended->links->AddTail(new ObjectRefClass(1, 5, 570, 4));
    ended->pathX = new int32_t[2];
    ended->pathY = new int32_t[2];
    ended->pathPoints = 2;
    ended->cellPath = new uint16_t[1];
    ended->cellPathLength = 1;
    ended->pathIndex = 1;
    // The node is taken out of the finder and hung behind the object's own head node, so recycling
    // has exactly one node to give back.
    ended->openHead->next = static_cast<PathNodeClass*>(thePathFinder->RemoveHead());
    ended->targetPlayer = 2;
    ended->orderTargetPlayer = 1;
    // The counts are taken after the waypoint and the node were borrowed, so each return shows as
    // a plain increase.
    const int32_t freeShots = theObjectPool->freeProjectiles.GetCount();
    const int32_t freeWaypoints = theObjectPool->freeWaypoints.GetCount();
    const int32_t freeNodes = thePathFinder->GetCount();
    shots.UpdateAll();
    EXPECT_EQ(shots.destroyed, (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(shots.objects.GetCount(), 1);
    EXPECT_EQ(shots.objects.GetHead(), flying);
    EXPECT_EQ(theObjectPool->freeProjectiles.GetCount(), freeShots + 2);
    // Shots are recycled in list order and added at the tail, so the later one is last. It is
    // kept, not deleted, which is why its fields can still be read below.
    EXPECT_EQ(theObjectPool->freeProjectiles.GetTail(), ended);
    EXPECT_EQ(theObjectPool->freeWaypoints.GetCount(), freeWaypoints + 1);
    EXPECT_EQ(thePathFinder->GetCount(), freeNodes + 1);
    // The pooled state.
    EXPECT_EQ(ended->id, 0xFFFFFFFFu);
    EXPECT_EQ(ended->category, 0);
    EXPECT_EQ(ended->kind, 0);
    EXPECT_EQ(ended->owner, nullptr);
    EXPECT_EQ(ended->kindObject, nullptr);
    EXPECT_EQ(ended->targetPlayer, -1);
    EXPECT_EQ(ended->orderTargetPlayer, -1);
    // Hit points and action are reset too, so a shot taken from the pool again does not count as
    // spent at once.
    EXPECT_EQ(ended->hitPoints, 100);
    EXPECT_EQ(ended->action, 0);
    EXPECT_EQ(ended->order, 1001);
    EXPECT_EQ(ended->links->HasItems(), 0);
    EXPECT_EQ(ended->slots->HasItems(), 0);
    EXPECT_EQ(ended->pathX, nullptr);
    EXPECT_EQ(ended->pathPoints, 0);
    EXPECT_EQ(ended->cellPath, nullptr);
    EXPECT_EQ(ended->pathIndex, 0);
    EXPECT_NE(ended->openHead, nullptr) << "the heads stay";
    EXPECT_EQ(ended->openHead->next, nullptr);
}

} // namespace
