// The rules object's predicates and relations: hostility and ownership with their asymmetry,
// the state, kind and value tests with the cases their meanings single out, the links, the
// harvest steps and the start cargo.
#include "core/ObjectRef.h"
#include "map/MapGrid.h"
#include "map/Waypoint.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The fixture sets up two human players, a_ with network id 1 and b_ with network id 2, and builds
// objects for them to put to the rules as arguments. Tests change step, order, action or lifeState
// directly on an object and ask the same predicate again, so the order of the lines within a test
// matters. Objects from Make carry no kind object and serve rules that read the object itself;
// rules that follow a link by id need objects from Listed. The RulesData tests further down do
// without this fixture and set up their own cell size and players, with default data rows where a
// rule needs them.
class Rules : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so an ally added in one test is gone in the
    // next and both ally lists start fresh here.
    void SetUp() override
    {
        a_ = managers_.AddPlayer(1, Side::Earth, 1);
        b_ = managers_.AddPlayer(2, Side::Vizidu);
    }
    // An object of the category and kind owned by the player, alive and idle.
    GameObjectClass* Make(int16_t category, int16_t kind, PlayerClass* owner, int32_t x = 36, int32_t y = 36)
    {
        // The id is worked out before the push, so the first object gets 1, the second 2, and ids
        // stay distinct within a test. The default position (36, 36) is the centre of cell (1, 1)
        // with cells of 24.
        objects_.push_back(std::make_unique<GameObjectClass>(static_cast<uint32_t>(objects_.size() + 1),
                                                             category, kind, nullptr, 0, x, y, 1, owner, 1001,
                                                             2, 0, 0));
        // The vector may move its unique_ptrs as it grows, but the objects themselves stay put, so
        // pointers handed out earlier remain valid.
        return objects_.back().get();
    }
    // The same, listed in the owner's kind (which owns it), so that references find it.
    GameObjectClass* Listed(int16_t category, int16_t kind, PlayerClass* owner, uint32_t id)
    {
        ObjectKindClass* kindObject = owner->GetObjectKind(category, kind);
        // An ASSERT would not compile in a function that returns a value, so this check does not
        // stop the helper. Callers must name a category and kind that the owner has, because the
        // next lines use kindObject.
        EXPECT_NE(kindObject, nullptr) << kind;
        auto* o = new GameObjectClass(id, category, kind, kindObject, 0, 36, 36, 1, owner, 1001, 2, 0, 0);
        kindObject->AddToList(o);
        return o;
    }

    test::CellSizeFixture cellSize_{24, 24};
    // Declared before objects_, so it is destroyed after it: the objects from Make go while their
    // owners still exist.
    test::WorldManagers managers_;
    PlayerClass* a_ = nullptr;
    PlayerClass* b_ = nullptr;
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

// ---- Hostility ----------------------------------------------------------------------------

TEST_F(Rules, HostilityFollowsTheOwnersAndTheAskersAllyList)
{
    GameObjectClass* tankA = Make(5, 570, a_);
    GameObjectClass* soldierA = Make(2, 430, a_);
    GameObjectClass* tankB = Make(5, 670, b_);
    GameObjectClass* shotA = Make(6, 750, a_);
    GameObjectClass* scenery = Make(9, 1141, nullptr);
    // Owned by the enemy, yet of category 1, so the zero expected for it below comes from the
    // category and not from the owner.
    GameObjectClass* oddB = Make(1, 1, b_);
    struct Case {
        const char* name;
        const GameObjectClass* object;
        const GameObjectClass* other;
        int hostile;
        // Kept apart from hostile because the two are not opposites: for a projectile, scenery or
        // category 1 as the other object both are 0.
        int sameOwner;
    };
    // clang-format off
    const Case kCases[] = {
        {"enemy units", tankA, tankB, 1, 0},
        {"the other way", tankB, tankA, 1, 0},
        {"same owner, not in its own ally list", tankA, soldierA, 0, 1},
        {"a projectile is no target", tankB, shotA, 0, 0},
        {"scenery is no target", tankA, scenery, 0, 0},
        {"category 1 is no target", tankA, oddB, 0, 0},
        {"a projectile asks for its owner", shotA, tankB, 1, 0},
        {"a projectile of the same owner", shotA, soldierA, 0, 1},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // The first argument asks and the second is judged. The table has projectiles in both
        // places: shotA asking about tankB gives 1, tankB asking about shotA gives 0.
        EXPECT_EQ(GameRuleClass::IsHostile(c.object, c.other), c.hostile) << c.name;
        EXPECT_EQ(GameRuleClass::IsSameOwner(c.object, c.other), c.sameOwner) << c.name;
    }
    // A lists B: A's objects see B's as friends, B's still see A's as hostile.
    a_->AddAlly(b_);
    EXPECT_EQ(GameRuleClass::IsHostile(tankA, tankB), 0);
    EXPECT_EQ(GameRuleClass::IsHostile(shotA, tankB), 0);
    EXPECT_EQ(GameRuleClass::IsHostile(tankB, tankA), 1);
    // With this second call the alliance is mutual, and only now does tankB stop seeing tankA as
    // hostile.
    b_->AddAlly(a_);
    EXPECT_EQ(GameRuleClass::IsHostile(tankB, tankA), 0);
    // A missing asker is accepted and counts as not hostile.
    EXPECT_EQ(GameRuleClass::IsHostile(nullptr, tankA), 0);
}

TEST_F(Rules, EnemiesOfAPlayer)
{
    // Pins the mission to one without the UfoFighter exception, so the result for fighterB does
    // not depend on what the global held before. The inner scope sets 13 and gives 1 back when it
    // closes.
    test::ScopedGlobal<int32_t> mission(theMissionNumber, 1);
    // Kind 40 is the one that the mission 13 case below exempts; tankB, of the same owner, is the
    // control that stays an enemy there.
    GameObjectClass* fighterB = Make(3, 40, b_);
    GameObjectClass* tankB = Make(5, 670, b_);
    GameObjectClass* tankA = Make(5, 570, a_);
    EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, tankB), 1);
    EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, fighterB), 1);
    EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, tankA), 0) << "own";
    EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, Make(6, 750, b_)), 0) << "projectile";
    EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, Make(9, 1141, nullptr)), 0) << "scenery";
    {
        // In mission 13 no UfoFighter is anybody's enemy, though it stays hostile.
        test::ScopedGlobal<int32_t> thirteen(theMissionNumber, 13);
        EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, fighterB), 0);
        EXPECT_EQ(GameRuleClass::IsHostile(tankA, fighterB), 1);
        EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, tankB), 1);
    }
    // IsEnemyOf takes a player where IsHostile takes an object, but it has the same asymmetry: a_
    // now spares tankB while b_ still counts tankA as an enemy.
    a_->AddAlly(b_);
    EXPECT_EQ(GameRuleClass::IsEnemyOf(a_, tankB), 0);
    EXPECT_EQ(GameRuleClass::IsEnemyOf(b_, tankA), 1);
}

TEST_F(Rules, NetworkPlayersLocalObjectsAndComputerControl)
{
    // Two player objects under one network id count as one network player.
    PlayerClass* twin = managers_.AddPlayer(1, Side::Vizidu);
    GameObjectClass* tankA = Make(5, 570, a_);
    // The twin is a separate player object of another side, so comparing owner pointers or sides
    // would give 0 here; the shared network id 1 decides.
    EXPECT_EQ(GameRuleClass::IsSameNetworkPlayer(tankA, Make(5, 670, twin)), 1);
    EXPECT_EQ(GameRuleClass::IsSameNetworkPlayer(tankA, Make(5, 670, b_)), 0);
    EXPECT_EQ(GameRuleClass::IsSameNetworkPlayer(tankA, Make(9, 1141, a_)), 0) << "scenery";
    EXPECT_EQ(GameRuleClass::IsLocalPlayerObject(tankA), 1);
    // Scenery owned by the local player is still not a local player object, so ownership alone is
    // not enough.
    EXPECT_EQ(GameRuleClass::IsLocalPlayerObject(Make(9, 1141, a_)), 0);
    EXPECT_EQ(GameRuleClass::IsLocalPlayerObject(Make(5, 670, b_)), 0);
    PlayerClass* computer = managers_.AddPlayer(3, Side::Vizidu, 0, PlayerKind::AlienComputer);
    GameObjectClass* drone = Make(5, 670, computer);
    EXPECT_EQ(GameRuleClass::IsAutoControlled(drone), 1);
    // Behaviour 24 takes a computer player's object out of automatic control although its owner
    // has not changed.
    drone->behaviour = 24;
    EXPECT_EQ(GameRuleClass::IsAutoControlled(drone), 0);
    EXPECT_EQ(GameRuleClass::IsAutoControlled(tankA), 0);
}

TEST_F(Rules, MissionSpecialObjects)
{
    struct Case {
        int32_t mission;
        PlayerClass* player;
        int16_t category;
        int16_t kind;
        int expected;
    };
    // Each row with 0 changes one thing in a row that gives 1: the player, the mission, or the
    // category (4 in place of 9). Kinds 1168 and 1170 count for a_ in mission 9, kind 1171 for b_
    // in mission 107.
    const Case kCases[] = {{9, a_, 9, 1168, 1},  {9, a_, 9, 1170, 1}, {9, b_, 9, 1168, 0},
                           {8, a_, 9, 1168, 0},  {9, a_, 4, 1168, 0}, {107, b_, 9, 1171, 1},
                           {107, a_, 9, 1171, 0}};
    for (const Case& c : kCases) {
        test::ScopedGlobal<int32_t> mission(theMissionNumber, c.mission);
        // The object is made without an owner, so the answer must come from the player passed in
        // together with the mission, category and kind.
        EXPECT_EQ(GameRuleClass::IsMissionSpecialObject(c.player, Make(c.category, c.kind, nullptr)),
                  c.expected)
            << c.mission << " " << c.kind;
    }
    EXPECT_EQ(GameRuleClass::IsMissionSpecialObject(nullptr, Make(9, 1168, nullptr)), 0);
}

// ---- State, kind and value tests ----------------------------------------------------------

TEST_F(Rules, StateTests)
{
    // A landed SuperFortress or FlyingSaucer is airborne even when not alive; a landed
    // Falcon is not.
    GameObjectClass* fortress = Make(3, 30, a_);
    fortress->lifeState = 3;
    EXPECT_EQ(GameRuleClass::IsAirborne(fortress), 1);
    GameObjectClass* saucer = Make(3, 60, a_);
    saucer->lifeState = 1;
    EXPECT_EQ(GameRuleClass::IsAirborne(saucer), 1);
    GameObjectClass* zeppelin = Make(3, 35, a_);
    zeppelin->lifeState = 3;
    EXPECT_EQ(GameRuleClass::IsAirborne(zeppelin), 0) << "only 30 and 60 count when not alive";
    GameObjectClass* falcon = Make(3, 10, a_);
    EXPECT_EQ(GameRuleClass::IsAirborne(falcon), 0);
    // With the life state unchanged, action 1 is what turns the Falcon from landed to airborne.
    falcon->action = 1;
    EXPECT_EQ(GameRuleClass::IsAirborne(falcon), 1);
    EXPECT_EQ(GameRuleClass::IsAirborne(Make(5, 570, a_)), 0);

    GameObjectClass* o = Make(5, 570, a_);
    // The attack steps are not one closed range: 183, 185 and 186 belong to them, but 184, the
    // attack-move step, is in the second list. A test such as "from 183 to 186" would break here.
    for (int16_t step : {110, 126, 127, 158, 183, 185, 186}) {
        o->step = step;
        EXPECT_EQ(GameRuleClass::IsAttackStep(o), 1) << step;
    }
    for (int16_t step : {0, 1, 129, 184}) {
        o->step = step;
        EXPECT_EQ(GameRuleClass::IsAttackStep(o), 0) << step;
    }
    o->step = 131;
    EXPECT_EQ(GameRuleClass::IsTargetWorkStep(o), 1);

    // A path state of 4 means no move whatever the order.
    o->step = 0;
    // pathState has not been touched yet, so the value the object was built with is what holds
    // back the move order. Setting it to 1 below lets the same order count.
    o->order = 1000;
    EXPECT_EQ(GameRuleClass::IsAboutToMove(o), 0);
    o->pathState = 1;
    EXPECT_EQ(GameRuleClass::IsAboutToMove(o), 1);
    o->order = 1001;
    EXPECT_EQ(GameRuleClass::IsAboutToMove(o), 0);
    // Action 1005 makes the object about to move even though its order is back at 1001, and it
    // also ends idleness. Both signs have to be checked to know that an object will stay where it
    // is.
    o->action = 1005;
    EXPECT_EQ(GameRuleClass::IsAboutToMove(o), 1);
    EXPECT_EQ(GameRuleClass::IsIdle(o), 0);
    o->action = 0;
    EXPECT_EQ(GameRuleClass::IsIdle(o), 1);

    // Ready for a volley: alive, no shot fired, standing (or attack-moving).
    EXPECT_EQ(GameRuleClass::IsReadyForVolley(o), 1);
    o->volleyShots = 1;
    EXPECT_EQ(GameRuleClass::IsReadyForVolley(o), 0);
    o->volleyShots = 0;
    // Action 1 blocks the volley while the step is 0. Step 184 below lifts that block with the
    // action still set, so the step has to be looked at along with the action.
    o->action = 1;
    EXPECT_EQ(GameRuleClass::IsReadyForVolley(o), 0);
    o->step = 184;
    EXPECT_EQ(GameRuleClass::IsReadyForVolley(o), 1);

    // Targets: no projectiles, no dying Caterpillar or Walker.
    EXPECT_EQ(GameRuleClass::IsTargetable(Make(6, 750, b_)), 0);
    GameObjectClass* walker = Make(5, 690, b_);
    EXPECT_EQ(GameRuleClass::IsTargetable(walker), 1);
    // Only the life state changes between the two checks, so the walker's loss of target status
    // comes from that and not from its kind.
    walker->lifeState = 3;
    EXPECT_EQ(GameRuleClass::IsTargetable(walker), 0);
    EXPECT_EQ(GameRuleClass::IsTargetable(Make(9, 1141, nullptr)), 0) << "no scenery row without data";
}

TEST_F(Rules, KindTests)
{
    struct Case {
        int16_t kind;
        int turret, torpedo, special, specialInfantry, counted, nonDefence;
    };
    // Kind 316 and the torpedoes 935 and 945 are the uncounted ones. Turrets are counted but are
    // not non-defence kinds, so those two columns differ for 120, 260 and 312. Kind 70 has no
    // special role and shows the plain case.
    const Case kCases[] = {
        {120, 1, 0, 0, 0, 1, 0}, {260, 1, 0, 0, 0, 1, 0}, {312, 1, 0, 0, 0, 1, 0}, {316, 0, 0, 0, 0, 0, 0},
        {935, 0, 1, 0, 0, 0, 0}, {945, 0, 1, 0, 0, 0, 0}, {30, 0, 0, 1, 0, 1, 1},  {724, 0, 0, 1, 0, 1, 1},
        {440, 0, 0, 0, 1, 1, 1}, {460, 0, 0, 0, 1, 1, 1}, {70, 0, 0, 0, 0, 1, 1},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GameRuleClass::IsDefenseTurretKind(c.kind), c.turret) << c.kind;
        EXPECT_EQ(GameRuleClass::IsTorpedoKind(c.kind), c.torpedo) << c.kind;
        EXPECT_EQ(GameRuleClass::IsSpecialProductKind(c.kind), c.special) << c.kind;
        EXPECT_EQ(GameRuleClass::IsSpecialInfantryKind(c.kind), c.specialInfantry) << c.kind;
        EXPECT_EQ(GameRuleClass::IsCountedKind(c.kind), c.counted) << c.kind;
        EXPECT_EQ(GameRuleClass::IsNonDefenceKind(c.kind), c.nonDefence) << c.kind;
    }
    // The category is part of the test: the same kind number 930 is a sea port in category 7 and
    // not in category 4.
    EXPECT_EQ(GameRuleClass::IsSeaPort(7, 930), 1);
    EXPECT_EQ(GameRuleClass::IsSeaPort(4, 930), 0);
    EXPECT_EQ(GameRuleClass::IsBurnableStructure(Make(4, 150, a_)), 1);
    EXPECT_EQ(GameRuleClass::IsBurnableStructure(Make(4, 316, a_)), 0);
    EXPECT_EQ(GameRuleClass::IsBurnableStructure(Make(7, 930, a_)), 1);
    EXPECT_EQ(GameRuleClass::IsBurnableStructure(Make(7, 945, a_)), 0);
    // Kind 150 burns in category 4 but not in category 5, so the kind number cannot be judged
    // alone here either.
    EXPECT_EQ(GameRuleClass::IsBurnableStructure(Make(5, 150, a_)), 0);
    for (int16_t category : {2, 3, 4, 5, 6, 7, 8, 9, 24}) {
        EXPECT_EQ(GameRuleClass::HasKindRow(category), 1) << category;
        // Category 6, the projectiles, is the exception: it has a kind row but no effect list.
        // Code that takes one for the other would go wrong there.
        EXPECT_EQ(GameRuleClass::HasEffectList(category), category == 6 ? 0 : 1) << category;
    }
    for (int16_t category : {10, 11, 16}) {
        EXPECT_EQ(GameRuleClass::HasKindRow(category), 0) << category;
        EXPECT_EQ(GameRuleClass::HasEffectList(category), 0) << category;
    }
}

TEST_F(Rules, BuildTimesByComputerLevel)
{
    struct Case {
        int32_t level;
        int16_t time;
        int16_t expected;
    };
    // Integer divisions truncating toward zero.
    const Case kCases[] = {{100, 100, 75}, {81, 100, 75}, {80, 100, 80}, {61, 100, 80}, {60, 100, 84},
                           {41, 100, 84},  {40, 100, 86}, {21, 100, 86}, {20, 100, 88}, {0, 100, 88},
                           {90, 7, 6},     {50, 5, 5},    {90, -9, -7}};
    PlayerClass* computer = managers_.AddPlayer(5, Side::Vizidu, 0, PlayerKind::AlienComputer);
    for (const Case& c : kCases) {
        test::ScopedGlobal<int32_t> level(theComputerLevel, c.level);
        EXPECT_EQ(GameRuleClass::GetBuildTime(computer, c.time), c.expected) << c.level << " " << c.time;
        // Runs under each level of the table, so a human player's time stays unchanged whatever
        // the computer level is.
        EXPECT_EQ(GameRuleClass::GetBuildTime(a_, c.time), c.time) << "a human player";
    }
}

TEST_F(Rules, HitPointPercentsExitDirectionsAndOrderDestinations)
{
    GameObjectClass* o = Make(5, 570, a_);
    struct Case {
        int16_t hitPoints;
        int32_t maximum;
        int32_t expected;
    };
    // The result is kept within 0 and 100: -5 of 100 gives 0 and 400 of 300 gives 100. 99 of 300
    // gives 33, which needs the multiplication by 100 before the division, since 99 / 300 is 0 in
    // integers.
    const Case kCases[] = {{0, 100, 0},   {-5, 100, 0},    {50, 100, 50},
                           {99, 300, 33}, {300, 300, 100}, {400, 300, 100}};
    for (const Case& c : kCases) {
        o->hitPoints = c.hitPoints;
        EXPECT_EQ(GameRuleClass::GetHitPointPercent(o, c.maximum), c.expected) << c.hitPoints;
    }

    BuildItemClass quaker(a_, 5, 725, 0, 1, 0);
    BuildItemClass tank(a_, 5, 670, 0, 1, 0);
    GameObjectClass* factory = Make(4, 140, b_);
    EXPECT_EQ(GameRuleClass::GetExitDirection(factory), 0) << "no item";
    factory->buildItem = &quaker;
    EXPECT_EQ(GameRuleClass::GetExitDirection(factory), 0);
    // The factory is the same object as before, so for kind 140 the direction depends on the item
    // being built: 0 for the quaker, 21 for the tank.
    factory->buildItem = &tank;
    EXPECT_EQ(GameRuleClass::GetExitDirection(factory), 21);
    // These kinds get their direction without a build item, unlike the factory of kind 140 above.
    // Kind 300 gives 0, the same value as a factory with no item.
    const std::pair<int16_t, int16_t> kExits[] = {{90, 18}, {180, 15}, {270, 15}, {200, 21}, {300, 0}};
    for (auto [kind, exit] : kExits) {
        EXPECT_EQ(GameRuleClass::GetExitDirection(Make(4, kind, a_)), exit) << kind;
    }

    // Without kind rows nothing is armed: an attack has no destination.
    const PointClass point{100, 200};
    // A destination of (-1, -1) means that the order leads nowhere; callers have to test for it
    // before using the point.
    const PointClass none{-1, -1};
    EXPECT_EQ(GameRuleClass::GetOrderDestination(o, 1011, point, nullptr), none);
    EXPECT_EQ(GameRuleClass::GetOrderDestination(o, 1000, point, nullptr), point);
    EXPECT_EQ(GameRuleClass::GetOrderDestination(o, 1048, point, nullptr), point);
    // Order 1048 gives the point for the tank and for infantry, but none for vehicle 722 or the
    // aircraft, so vehicles are not all treated alike.
    EXPECT_EQ(GameRuleClass::GetOrderDestination(Make(2, 430, a_), 1048, point, nullptr), point);
    EXPECT_EQ(GameRuleClass::GetOrderDestination(Make(5, 722, a_), 1048, point, nullptr), none);
    EXPECT_EQ(GameRuleClass::GetOrderDestination(Make(3, 10, a_), 1048, point, nullptr), none);
    EXPECT_EQ(GameRuleClass::GetOrderDestination(o, 1032, point, nullptr), none) << "not a harvester";
}

TEST(RulesData, ArmedUnitsAndTheirChoices)
{
    // Loads the default rows, which the armed and damage tests below rely on. It is declared first
    // and therefore destroyed last, after the players and objects.
    test::DefaultGameData data;
    test::CellSizeFixture cellSize(24, 24);
    test::WorldManagers managers;
    PlayerClass* a = managers.AddPlayer(1);
    PlayerClass* b = managers.AddPlayer(2, Side::Vizidu);
    // All objects made here share id 1. That does no harm because these rules take the object
    // itself and do not look it up by id.
    auto make = [&](int16_t category, int16_t kind, PlayerClass* owner) {
        return std::make_unique<GameObjectClass>(1, category, kind, nullptr, 0, 36, 36, 1, owner, 1001, 2, 0,
                                                 0);
    };
    // The default tank is armed, the harvester and the ambulance are not.
    auto tank = make(5, 570, a);
    auto harvester = make(5, 610, a);
    ASSERT_EQ(GameRuleClass::IsArmed(tank.get()), 1);
    ASSERT_EQ(GameRuleClass::IsArmed(harvester.get()), 0);
    EXPECT_EQ(GameRuleClass::IsArmedEnemy(b, tank.get()), 1);
    // A claimMark of 2 hides the tank from the search for armed enemies, though it is still armed
    // and still hostile to b. It is set back to 0 so that the next check fails for ownership
    // alone.
    tank->claimMark = 2;
    EXPECT_EQ(GameRuleClass::IsArmedEnemy(b, tank.get()), 0);
    tank->claimMark = 0;
    EXPECT_EQ(GameRuleClass::IsArmedEnemy(a, tank.get()), 0) << "own";
    EXPECT_EQ(GameRuleClass::IsIdleArmedUnit(a, tank.get()), 1);
    EXPECT_EQ(GameRuleClass::IsIdleArmedUnit(b, tank.get()), 0);
    // The two idle tests differ in strictness: step 1 rules the tank out as an idle armed unit,
    // while it still passes as an idle combat unit.
    tank->step = 1;
    EXPECT_EQ(GameRuleClass::IsIdleArmedUnit(a, tank.get()), 0);
    EXPECT_EQ(GameRuleClass::IsIdleCombatUnit(a, tank.get()), 1);
    tank->behaviour = 10;
    EXPECT_EQ(GameRuleClass::IsIdleCombatUnit(a, tank.get()), 0);
    EXPECT_EQ(GameRuleClass::IsOwnArmedUnit(a, tank.get()), 0);
    EXPECT_EQ(GameRuleClass::IsReadyCombatUnit(a, tank.get()), 1) << "no behaviour test";
    tank->step = 110;
    EXPECT_EQ(GameRuleClass::IsReadyCombatUnit(a, tank.get()), 0) << "attacking";
    // Sea buildings count only for the ready combat units' exclusions.
    auto port = make(7, 930, a);
    auto battleShip = make(8, 970, a);
    EXPECT_EQ(GameRuleClass::IsOwnArmedUnit(a, battleShip.get()), 0) << "ships are excluded";
    EXPECT_EQ(GameRuleClass::IsReadyCombatUnit(a, port.get()), 0);
    // The damage test reads the row's maximum.
    const int16_t maximum = theGameData->GetRow(5, 570)->Energy;
    // Full health is the boundary: exactly the maximum is undamaged, one point less is damaged.
    tank->hitPoints = maximum;
    EXPECT_EQ(GameRuleClass::IsDamaged(tank.get()), 0);
    tank->hitPoints = static_cast<int16_t>(maximum - 1);
    EXPECT_EQ(GameRuleClass::IsDamaged(tank.get()), 1);
    // A BigBowl is chosen as an idle bowl only when it stands.
    auto bowl = make(5, 724, a);
    EXPECT_EQ(GameRuleClass::IsIdleBigBowl(a, bowl.get()), 1);
    bowl->order = 1000;
    EXPECT_EQ(GameRuleClass::IsIdleBigBowl(a, bowl.get()), 0);
}

// ---- Links ----------------------------------------------------------------------------------

TEST_F(Rules, LinksResolveSkipAndRemove)
{
    GameObjectClass* factory = Listed(4, 316, a_, 10);
    GameObjectClass* first = Listed(4, 316, a_, 11);
    GameObjectClass* second = Listed(4, 316, a_, 12);
    second->lifeState = 1;
    second->slotIndex = 2;
    // Arguments are player id, category, kind and object id. No object 99 is listed in that kind,
    // so the entry resolves to nothing, and it stands first on purpose.
    factory->links->AddTail(new ObjectRefClass(1, 4, 316, 99)); // gone
    factory->links->AddTail(NewReferenceTo(first));
    factory->links->AddTail(NewReferenceTo(second));
    // GetLinkedObject looks at the head of the list and does not go on to the next entry. The
    // arriving and bay searches below pass over the same dead entry and find their object.
    EXPECT_EQ(GameRuleClass::GetLinkedObject(factory), nullptr) << "the first entry names nothing";
    EXPECT_EQ(GameRuleClass::GetArrivingLinkedObject(factory), second);
    EXPECT_EQ(GameRuleClass::GetLinkedObjectInBay(factory, 2), second);
    // The slotIndex of first was not set, so it still has its starting value, which matches bay 0.
    EXPECT_EQ(GameRuleClass::GetLinkedObjectInBay(factory, 0), first);
    EXPECT_NE(GameRuleClass::FindLinkTo(factory, first), nullptr);
    EXPECT_EQ(GameRuleClass::FindLinkTo(first, factory), nullptr);
    // RemoveLink compares only the owner id and the object id.
    GameObjectClass lookalike(11, 5, 570, nullptr, 0, 0, 0, 1, a_, 1001, 2, 0, 0);
    GameRuleClass::RemoveLink(factory, &lookalike);
    EXPECT_EQ(factory->links->GetCount(), 2);
    EXPECT_EQ(GameRuleClass::FindLinkTo(factory, first), nullptr);
}

// A factory that goes away: its aircraft forget it, and a Falcon leaves the map for good.
TEST_F(Rules, ReleasingLinksSendsFalconsOffTheMap)
{
    test::AvailabilityFixture availability({{1, 400, {"[Falcon]", "[Cobra]"}}});
    // Added after the availability that names the Falcon and the Cobra, unlike a_ and b_, which
    // SetUp had already created.
    PlayerClass* owner = managers_.AddPlayer(8);
    auto grid = std::make_unique<MapGridClass>();
    grid->width = 64;
    grid->height = 40;
    test::ScopedGlobal<MapGridClass*> map(theMapGrid, grid.get());
    GameObjectClass* factory = Listed(4, 316, owner, 1);
    GameObjectClass* falcon = Listed(3, 10, owner, 2);
    GameObjectClass* cobra = Listed(3, 20, owner, 3);
    falcon->posX = 40 * 24; // column 40 of 64: the exit lies past the right edge
    falcon->centreX = 40 * 24;
    falcon->centreY = 5 * 24;
    for (GameObjectClass* aircraft : {falcon, cobra}) {
        factory->links->AddTail(NewReferenceTo(aircraft));
        // The links run both ways. ReleaseLinks clears the aircraft's side and leaves the
        // factory's list as it was, so code that goes on using the factory will still find two
        // entries.
        aircraft->links->AddTail(NewReferenceTo(factory));
    }
    owner->controller->selectionList->AddTail(falcon);
    GameRuleClass::ReleaseLinks(factory);
    EXPECT_EQ(falcon->links->GetCount(), 0);
    EXPECT_EQ(cobra->links->GetCount(), 0);
    EXPECT_EQ(factory->links->GetCount(), 2) << "its own list stays";
    EXPECT_EQ(falcon->order, 1054);
    // The map ends at 64 * 24 = 1536, so 65 * 24 = 1560 lies one cell beyond the right edge, and
    // -24 lies one cell above the top.
    EXPECT_EQ(falcon->targetX, 65 * 24);
    EXPECT_EQ(falcon->targetY, -24);
    EXPECT_EQ(falcon->lifeState, 3);
    // The selection list holds plain object pointers, so the departing Falcon has to be taken off
    // it as well as out of the links.
    EXPECT_EQ(owner->controller->selectionList->Contains(falcon), 0);
    // The Cobra loses its link but keeps its order and stays alive; being sent away is particular
    // to the Falcon.
    EXPECT_EQ(cobra->order, 1001);
    EXPECT_EQ(cobra->lifeState, 2);
}

// ---- Harvesting and cargo -----------------------------------------------------------------

TEST(RulesData, MiningFillsToTheCapacityAndTheComputersBonus)
{
    test::DefaultGameData data;
    test::CellSizeFixture cellSize(24, 24);
    test::WorldManagers managers;
    PlayerClass* human = managers.AddPlayer(1);
    PlayerClass* computer = managers.AddPlayer(2, Side::Vizidu, 0, PlayerKind::AlienComputer);
    OreDepositListClass deposits;
    test::ScopedGlobal<OreDepositListClass*> ore(theOreDepositList, &deposits);
    // One deposit serves all the cases below, which is why its counter can be checked as a total
    // afterwards. Its centre is set by hand to the harvesters' position, (36, 36).
    auto* deposit = new EffectClass(0, 17, 5500, 0, 3, 0, 0);
    deposit->centreX = 36;
    deposit->centreY = 36;
    deposits.AddTail(deposit);
    // The default harvesters carry 500: one step adds 50.
    const int16_t capacity = 500;
    struct Case {
        PlayerClass* owner;
        int32_t level;
        int16_t load;
        int16_t after;
        int full; // IsLoadFull afterwards
    };
    // A step adds 50 and is then cut at the cap, so 495 gives 500 for the human and 545 for the
    // computer. The computer's bonus grows with its level: 500 / 6 = 83 at 30, 500 / 4 = 125 at
    // 50, 500 / 2 = 250 at 71. At level 30, 560 + 50 = 610 is cut to 583.
    const Case kCases[] = {
        {human, 50, 495, 500, 1},    // capped at the capacity
        {computer, 50, 495, 545, 0}, // the cap is 500 + 500 / 4 = 625
        {computer, 71, 590, 640, 0}, // 500 + 250
        {computer, 30, 560, 583, 1}, // 500 + 83
        {computer, 50, 600, 625, 1},
    };
    for (const Case& c : kCases) {
        test::ScopedGlobal<int32_t> level(theComputerLevel, c.level);
        GameObjectClass harvester(1, 5, 610, nullptr, 0, 36, 36, 1, c.owner, 1001, 2, 0, 0);
        harvester.counter = c.load;
        EXPECT_EQ(GameRuleClass::MineOre(&harvester), 1);
        EXPECT_EQ(harvester.counter, c.after) << c.level << " " << c.load;
        // Fullness is measured against the same raised cap, so a computer's harvester with 545 is
        // over the plain capacity and still not full.
        EXPECT_EQ(GameRuleClass::IsLoadFull(&harvester), c.full) << c.level << " " << c.load;
    }
    EXPECT_EQ(deposit->effectCounter, 5) << "every step ages the deposit";
    EXPECT_EQ(capacity / 10, 50);
    // A deposit that shows another sequence yields nothing; no deposit, no mining.
    deposit->sequence = 1;
    GameObjectClass harvester(1, 5, 610, nullptr, 0, 36, 36, 1, human, 1001, 2, 0, 0);
    // The return value says that a deposit is there, not that ore was taken: it is 1 here while
    // the load stays 0. A caller that waits for a full load cannot rely on it.
    EXPECT_EQ(GameRuleClass::MineOre(&harvester), 1);
    EXPECT_EQ(harvester.counter, 0);
    // x = 100 falls in column 4, away from the deposit in column 1.
    GameObjectClass elsewhere(1, 5, 610, nullptr, 0, 100, 36, 1, human, 1001, 2, 0, 0);
    EXPECT_EQ(GameRuleClass::MineOre(&elsewhere), 0);
}

TEST(RulesData, TheNearestPlantIsTheFirstListedOnTies)
{
    test::CellSizeFixture cellSize(24, 24);
    test::AvailabilityFixture availability({{1, 400, {"[EarthPowerPlant]", "[EarthMoonStoneRobot]"}}});
    test::WorldManagers managers;
    PlayerClass* owner = managers.AddPlayer(1);
    ObjectKindClass* plants = owner->GetObjectKind(4, 150);
    ASSERT_NE(plants, nullptr);
    // The harvester in cell (5, 5); plants at cell distance 2 (twice) and 3.
    auto plant = [&](uint32_t id, int32_t cx, int32_t cy) {
        auto* o =
            new GameObjectClass(id, 4, 150, plants, 0, cx * 24 + 12, cy * 24 + 12, 1, owner, 1001, 2, 0, 0);
        plants->AddToList(o);
        return o;
    };
    // The farther plant is listed first, so simply taking the first in the list would fail.
    // Distance decides, and list order only breaks the tie between plants 21 and 22.
    plant(20, 8, 5);
    GameObjectClass* tieFirst = plant(21, 7, 5);
    GameObjectClass* tieSecond = plant(22, 5, 7);
    GameObjectClass harvester(9, 5, 610, nullptr, 0, 5 * 24 + 12, 5 * 24 + 12, 1, owner, 1001, 2, 0, 0);
    harvester.links->AddTail(new ObjectRefClass(1, 4, 150, 77)); // a plant that is gone
    // The search also changes the harvester: it drops the vanished link and adds one to the plant
    // it returns. The count of 1 below is therefore the new link, not the old one.
    EXPECT_EQ(GameRuleClass::FindNearestPowerPlant(&harvester), tieFirst);
    ASSERT_EQ(harvester.links->GetCount(), 1) << "the vanished link goes";
    // Linked already: the next one.
    EXPECT_EQ(GameRuleClass::FindNearestPowerPlant(&harvester), tieSecond);
    EXPECT_EQ(harvester.links->GetCount(), 2);
    tieSecond->lifeState = 1;
    harvester.links->DeleteAll();
    // Plant 21 is ruled out as already linked and plant 22 as not alive, which leaves plant 20
    // although it is the farthest.
    harvester.links->AddTail(NewReferenceTo(tieFirst));
    EXPECT_EQ(GameRuleClass::FindNearestPowerPlant(&harvester)->id, 20u) << "plants not alive are skipped";
    // The drop point is the linked plant's position plus its first weapon point.
    EXPECT_EQ(GameRuleClass::GetDropPoint(&harvester), (PointClass{8 * 24 + 12, 5 * 24 + 12}));
}

TEST_F(Rules, StartCargoAndSlotEntries)
{
    GameObjectClass* porter = Make(5, 722, a_);
    GameRuleClass::FillStartCargo(porter);
    ASSERT_EQ(porter->slots->GetCount(), 5);
    const int16_t kinds[] = {720, 560, 560, 560, 560};
    for (int32_t i = 0; i < 5; ++i) {
        // The list returns a base pointer and static_cast checks nothing at run time. The cast
        // holds because FillStartCargo puts object references into the slots; the harvester's
        // slots below hold waypoints instead.
        const auto* record = static_cast<const ObjectRefClass*>(porter->slots->GetAt(i));
        EXPECT_EQ(record->playerId, 1);
        EXPECT_EQ(record->category, 5);
        EXPECT_EQ(record->kindId, kinds[i]);
        // In a cargo record the objectId field carries the hit points of the loaded vehicle, not
        // the id of an existing object, so such a record must not be resolved like a link.
        EXPECT_EQ(record->objectId, 100u) << "no vehicle rows: 100 hit points";
    }
    GameObjectClass* harvester = Make(5, 610, a_);
    harvester->slots->AddTail(new WaypointClass(4, 7, 1));
    EXPECT_EQ(GameRuleClass::HasSlotEntry(harvester, 4, 7), 1);
    // The two coordinates are compared in order, so the swapped pair is not taken for the stored
    // (4, 7).
    EXPECT_EQ(GameRuleClass::HasSlotEntry(harvester, 7, 4), 0);
}

} // namespace
