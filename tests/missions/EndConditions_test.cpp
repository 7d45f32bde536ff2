// The thirteen end conditions against counts of objects: the local player, an enemy and an
// ally with objects of the categories each condition counts, the kinds some conditions look
// for, the scenery of the cyclone and the bio laboratory, the two-stage missions' phase and
// the monuments that a Vizidu carrier lifts away.
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "map/MapWorld.h"
#include "missions/EndCondition.h"
#include "missions/MissionEndCheck.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "platform/Text.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

// One object of a player: its category and kind, and whether it is complete.
struct Obj {
    int16_t category;
    int16_t kind;
    // An entry of two numbers, such as {4, 220}, is a complete object; a third value, as in {4,
    // 220, LifeState::Arriving}, makes one still under construction.
    int16_t life = LifeState::Alive;
};

// Kinds of every category that both sides' tables hold.
const Obj kSoldier{2, 430};
const Obj kFalcon{3, 10};
const Obj kBase{4, 70};
const Obj kTank{5, 570};
const Obj kPort{7, 930};
const Obj kShip{8, 970};

// Every object of the kind taken out and deleted.
void DeleteObjects(ObjectKindClass* kind)
{
    // The loop ends because the head leaves the list in each round. The object is taken out before
    // it is deleted, so the list never holds a pointer to freed memory.
    while (GameObjectClass* o = kind->objects.GetHead()) {
        kind->objects.Remove(o);
        delete o;
    }
}

// The fixture gives each test two players, an empty map and no objects. Its members depend on
// their order: C++ destroys them from last to first, so each ScopedGlobal lets go of its global
// before the object that the global points to is destroyed.
class Conditions : public ::testing::Test {
protected:
    void SetUp() override
    {
        local = Make(PlayerKind::EarthPlayer, 1, Side::Earth);
        enemy = Make(PlayerKind::AlienComputer, 2, Side::Vizidu);
    }
    PlayerClass* Make(int32_t code, int32_t id, int32_t side)
    {
        PlayerSetupRecord r;
        r.playerCode = code;
        r.networkId = id;
        r.sideCode = side;
        r.name = "P" + std::to_string(id);
        // Only the code EarthPlayer raises the flag, so the player made first in SetUp is the
        // local one; the enemy, the ally and the poor player all get 0.
        r.localFlag = code == PlayerKind::EarthPlayer ? 1 : 0;
        return thePlayerList->AddPlayer(r);
    }
    // An ally of the local player on the Earth side.
    PlayerClass* Ally()
    {
        PlayerClass* ally = Make(PlayerKind::EarthComputer, 3, Side::Earth);
        // The alliance is entered from the local player's side only; nothing is entered on the
        // ally.
        local->AddAlly(ally);
        return ally;
    }
    // A player whose tables hold the Earth soldier alone.
    PlayerClass* Poor() { return Make(PlayerKind::AlienComputer, 4, 360); }

    GameObjectClass* Add(PlayerClass* p, Obj o, PointClass cell = {5, 5})
    {
        ObjectKindClass* kind = p->GetObjectKind(o.category, o.kind);
        // The check records a failure and the null test then leaves, because gtest's ASSERT macros
        // cannot be used in a function that returns a value. A caller that goes on to use the
        // object must name a kind the player has.
        EXPECT_NE(kind, nullptr) << o.category << "/" << o.kind;
        if (!kind) {
            return nullptr;
        }
        // A cell is 24 pixels wide and 12 leads to its middle: the default cell (5, 5) gives the
        // point (132, 132). The id is counted up first, so the first object gets 101.
        GameObjectClass* object =
            test::AddObject(*kind, ++lastId, o.category, o.kind, p, cell.x * 24 + 12, cell.y * 24 + 12);
        object->lifeState = o.life;
        return object;
    }
    void Add(PlayerClass* p, const std::vector<Obj>& objects)
    {
        // All objects of the list stand in the same default cell. That suits tests that only
        // count; a test that depends on places passes a cell to the other overload.
        for (const Obj& o : objects) {
            Add(p, o);
        }
    }
    GameObjectClass* AddScenery(int16_t kind, PointClass cell = {20, 20})
    {
        // Scenery has no owner, and every scenery number goes into the one kind object `scenery`.
        // Deleting that kind's objects therefore empties the map of cyclone, laboratory and
        // monuments together.
        GameObjectClass* o = test::AddObject(*scenery, ++lastId, Category::Scenery, kind, nullptr,
                                             cell.x * 24 + 12, cell.y * 24 + 12);
        return o;
    }
    // Every object of the player deleted.
    static void Clear(PlayerClass* p)
    {
        // The range 2 to 8 takes in every category that the tests give to a player. A category
        // without a table leaves the position null and is passed over.
        for (int16_t category = 2; category <= 8; ++category) {
            const ObjectKindTableClass* table = p->kindCatalog->GetTable(category);
            ObjectKindTableClass::Position pos = table ? table->GetHeadPosition() : nullptr;
            while (pos) {
                // Only the objects go; the kinds stay in their table. The walk over the table
                // therefore remains valid and the player can be given new objects afterwards.
                DeleteObjects(static_cast<ObjectKindClass*>(table->GetNext(pos)));
            }
        }
    }
    // The condition made and evaluated once.
    int16_t Evaluate(int16_t id)
    {
        // Each call makes a new condition and deletes it on return, so no decision carries over
        // from one call to the next. Tests that need the same condition evaluated several times
        // keep one of their own.
        std::unique_ptr<EndConditionClass> condition(MakeEndCondition(id));
        EXPECT_NE(condition, nullptr) << id;
        if (!condition) {
            return 0;
        }
        EXPECT_EQ(condition->state, EndState::Running);
        condition->Evaluate();
        return condition->state;
    }

    test::DefaultGameData data;
    // Each row gives a mission number, a side and the kinds open to it. The 1000 must agree with
    // the value given to theMissionNumber below.
    test::AvailabilityFixture availability{
        {{1000, 400, {"*"}}, {1000, 380, {"*"}}, {1000, 360, {"[EarthSoldier]"}}}};
    // The map is 40 x 40 open cells, so cell coordinates in the tests run from 0 to 39.
    test::MapWorld world{std::vector<std::string>(40, std::string(40, '.'))};
    ScopedGlobal<int32_t> mission_{theMissionNumber, 1000};
    std::unique_ptr<SceneryKindClass> scenery = std::make_unique<SceneryKindClass>();
    ScopedGlobal<SceneryKindClass*> sceneryGlobal_{theSceneryKind, scenery.get()};
    MessageLineClass messageLine;
    ScopedGlobal<MessageLineClass*> messageLineGlobal_{theMessageLine, &messageLine};
    PlayerClass* local = nullptr;
    PlayerClass* enemy = nullptr;
    // Objects placed by the tests start at id 101, well clear of the ids that the counter of the
    // Monuments fixture hands out from 1.
    uint32_t lastId = 100;
};

constexpr int16_t W = EndState::Won;
constexpr int16_t R = EndState::Running;
constexpr int16_t L = EndState::Lost;

// One row of the table: what each of the three players owns, which scenery stands, and the state
// expected after a single evaluation. `mode` comes last with a default, so only the skirmish rows
// have to name it.
struct CountCase {
    const char* name;
    int16_t condition;
    std::vector<Obj> local, enemy, ally;
    std::vector<int16_t> scenery; // kinds
    int16_t expected;
    int32_t mode = GameMode::SinglePlayer;
};

// clang-format off
const CountCase kCountCases[] = {
    {"10: nothing left loses", 10, {}, {kBase}, {}, {}, L},
    {"10: a ship keeps the enemy in the game", 10, {kSoldier}, {kShip}, {}, {}, R},
    {"10: the enemy gone wins", 10, {kSoldier}, {}, {}, {}, W},
    {"10: infantry, aircraft and ships keep the game going", 10, {kSoldier, kFalcon, kShip}, {kBase}, {}, {}, R},
    {"10: an ally's objects count as the others'", 10, {kSoldier}, {}, {kTank}, {}, R},
    {"20: only infantry, aircraft and ships lose", 20, {kSoldier, kFalcon, kShip}, {kBase}, {}, {}, L},
    {"20: a vehicle holds", 20, {kTank}, {kBase}, {}, {}, R},
    {"20: a sea building is a base", 20, {kPort}, {kPort}, {}, {}, R},
    {"20: units of the enemy do not count", 20, {kTank}, {kSoldier, kTank, kFalcon, kShip}, {}, {}, W},
    {"30: only the warriors left wins", 30, {kTank}, {kSoldier}, {}, {}, W},
    {"30: a base left keeps it running", 30, {kTank}, {kSoldier, kBase}, {}, {}, R},
    {"30: the last warrior dead loses", 30, {kTank}, {kBase}, {}, {}, L},
    {"30: everything gone at once loses", 30, {kTank}, {}, {}, {}, L},
    {"30: the local ships do not count", 30, {kShip}, {kSoldier}, {}, {}, L},
    {"40: the targets standing", 40, {kShip}, {{4, 120}, {4, 220}, {5, 710}}, {}, {}, R},
    {"40: targets gone, plants and harvesters left", 40, {kShip}, {{4, 220}, {5, 710}, kBase}, {}, {}, W},
    {"40: a sea building is a target", 40, {kShip}, {kPort, {4, 220}, {5, 710}}, {}, {}, R},
    {"40: the power plants gone", 40, {kShip}, {{4, 120}, {5, 710}}, {}, {}, L},
    {"40: the harvesters gone", 40, {kShip}, {{4, 120}, {4, 220}}, {}, {}, L},
    {"40: the Tomahawk truck holds", 40, {{5, 600}}, {{4, 120}, {4, 220}, {5, 710}}, {}, {}, R},
    {"40: without sea units or the truck", 40, {kTank, kBase}, {{4, 120}, {4, 220}, {5, 710}}, {}, {}, L},
    {"50: the cyclone standing", 50, {kBase}, {}, {}, {1169, 1171}, R},
    {"50: the cyclone gone", 50, {kPort}, {kBase}, {}, {1171, 1110}, W},
    {"50: no building or sea building", 50, {kTank, kShip}, {}, {}, {1168}, L},
    {"60: robot alive, centres standing", 60, {kSoldier, {5, 530}}, {{4, 250}}, {}, {}, R},
    {"60: the high-tech centres gone", 60, {kSoldier, {5, 530}}, {kBase}, {}, {}, W},
    {"60: the Earth laboratory counts too", 60, {kSoldier, {5, 530}}, {{4, 100}}, {}, {}, R},
    {"60: the robot lost", 60, {kSoldier, kBase}, {{4, 250}}, {}, {}, L},
    {"60: only aircraft left", 60, {kFalcon}, {{4, 250}}, {}, {}, L},
    {"90: a complete laboratory holds", 90, {{4, 250}}, {kSoldier}, {}, {}, R},
    {"90: the radar and the plant hold too", 90, {{4, 240}}, {kSoldier}, {}, {}, R},
    {"90: a plant under construction does not", 90, {{4, 220, LifeState::Arriving}, kTank}, {kSoldier}, {}, {}, L},
    {"90: no base buildings loses", 90, {kTank}, {kSoldier}, {}, {}, L},
    {"90: losing the base as the last enemy dies wins", 90, {kTank}, {kShip}, {}, {}, W},
    {"110: nothing left loses", 110, {}, {kBase}, {}, {}, L, GameMode::Skirmish},
    {"110: an enemy ship keeps it running", 110, {kSoldier}, {kShip}, {}, {}, R, GameMode::Skirmish},
    {"110: allies never keep the game going", 110, {kSoldier}, {}, {kBase, kTank}, {}, W, GameMode::Skirmish},
    {"110: the last one standing", 110, {kShip}, {}, {}, {}, W, GameMode::Skirmish},
    {"120: buildings do not count", 120, {kTank}, {kBase, kPort}, {}, {}, W},
    {"120: a ship of the enemy", 120, {kSoldier}, {kShip}, {}, {}, R},
    {"120: only buildings left loses", 120, {kBase, kPort}, {kSoldier}, {}, {}, L},
    {"130: the laboratory standing", 130, {kBase}, {}, {}, {1171}, R},
    {"130: the enemy's base standing", 130, {kPort}, {kPort}, {}, {1168}, R},
    {"130: both gone", 130, {kBase}, {kTank, kShip}, {}, {1168}, W},
    {"130: no building or sea building", 130, {kTank}, {}, {}, {1171}, L},
};
// clang-format on

TEST_F(Conditions, DecideFromTheCounts)
{
    // The ally is made once and is in the game for every row, also for those that give it no
    // objects.
    PlayerClass* ally = Ally();
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        // The mode is set for each row, since the skirmish rows of 110 are followed by
        // single-player ones.
        thePlayerList->gameMode = c.mode;
        Add(local, c.local);
        Add(enemy, c.enemy);
        Add(ally, c.ally);
        for (int16_t kind : c.scenery) {
            AddScenery(kind);
        }
        // EXPECT rather than ASSERT: after a wrong state the clearing below must still run, and
        // the remaining rows are still tried.
        EXPECT_EQ(Evaluate(c.condition), c.expected);
        // Rows must not see each other's objects. The enemy ship of the second row, left standing,
        // would turn the third row's win into a game still running.
        for (PlayerClass* p : {local, enemy, ally}) {
            Clear(p);
        }
        DeleteObjects(scenery.get());
    }
}

// A kind that a player's tables lack counts 0 in condition 40: it neither keeps a beaten
// enemy in the game nor takes the power plants and harvesters of another away.
TEST_F(Conditions, FortyCountsAMissingKindAsNone)
{
    Poor();
    // The enemy keeps a power plant and a harvester but none of the targets, and the local ship
    // avoids a loss. With the poor player adding 0 targets the sum is 0, which wins.
    Add(enemy, {{4, 220}, {5, 710}});
    Add(local, kShip);
    EXPECT_EQ(Evaluate(40), W) << "the poor player has no target left";
}

// Sixty adds a missing kind as 0 as it always did: the poor player has no laboratories.
TEST_F(Conditions, SixtySkipsAMissingKind)
{
    Poor();
    // The soldier and the robot {5, 530} keep the local player from losing. No player owns a
    // laboratory, neither {4, 250} nor {4, 100}, so the condition is won.
    Add(local, {kSoldier, {5, 530}});
    EXPECT_EQ(Evaluate(60), W);
}

TEST_F(Conditions, ADecidedStateStays)
{
    // The condition is held here instead of going through Evaluate(), which would start a new one
    // each time and so could not show that a decision lasts.
    std::unique_ptr<EndConditionClass> condition(MakeEndCondition(10));
    Add(local, kTank);
    condition->Evaluate();
    ASSERT_EQ(condition->state, W);
    // The enemy is back and the local player gone: nothing changes.
    Add(enemy, kBase);
    // A new condition 10 would now be lost, as in the first row of the table. That the state is
    // still won shows that a decided condition no longer counts.
    Clear(local);
    condition->Evaluate();
    EXPECT_EQ(condition->state, W);
    // The ids run from 10 to 130 in steps of 10, thirteen in all. Each one is set to lost by hand
    // and has to keep that state through an evaluation.
    for (int16_t id = 10; id <= 130; id += 10) {
        std::unique_ptr<EndConditionClass> c(MakeEndCondition(id));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->conditionId, id);
        c->state = L;
        c->Evaluate();
        EXPECT_EQ(c->state, L) << id;
    }
    // Ids below, between and above the valid ones all give a null pointer, so a caller has to test
    // the result.
    EXPECT_EQ(MakeEndCondition(0), nullptr);
    EXPECT_EQ(MakeEndCondition(15), nullptr);
    EXPECT_EQ(MakeEndCondition(140), nullptr);
}

TEST_F(Conditions, NoLocalPlayerDecidesNothing)
{
    // The player stays in the list; without the flag it is no longer the local one, and every
    // condition has to stay running.
    local->localFlag = 0;
    for (int16_t id = 10; id <= 130; id += 10) {
        EXPECT_EQ(Evaluate(id), R) << id;
    }
}

TEST_F(Conditions, TheObjectives)
{
    // The objective comes in the KSC encoding and is converted before it is compared. The two
    // spaces in the middle of the Korean text belong to it.
    EXPECT_EQ(platform::KscToUtf8(EndConditionObjective(20)), "적기지를 모두  파괴하라");
    EXPECT_EQ(platform::KscToUtf8(EndConditionObjective(90)), "모든 적을 제거하라");
    // 110 is a valid condition without an objective and 7 is no condition at all; both give an
    // empty string.
    EXPECT_EQ(EndConditionObjective(110), "");
    EXPECT_EQ(EndConditionObjective(7), "");
}

// ---- Seventy: the enemy's base, then its aircraft ---------------------------------------------

class Seventy : public Conditions {
protected:
    void SetUp() override
    {
        Conditions::SetUp();
        // The test starts in phase 80, in which the enemy's base is still to be destroyed; the
        // condition itself moves the phase on to 10. The soldier stands for the crew, whose loss
        // would end the mission.
        check.missionPhase = 80;
        Add(local, kSoldier);
    }
    MissionEndCheckClass check{5};
    ScopedGlobal<MissionEndCheckClass*> checkGlobal_{theMissionEndCheck, &check};
    // One condition serves the whole test, since its work is spread over several evaluations.
    SeizeAircraftConditionClass condition;
};

TEST_F(Seventy, TheBaseGoneMovesThePhaseOnceThenTheAircraftGoneWins)
{
    GameObjectClass* aircraft = Add(enemy, kFalcon);
    GameObjectClass* base = Add(enemy, {4, 80});
    condition.Evaluate();
    EXPECT_EQ(check.missionPhase, 80);
    EXPECT_EQ(condition.state, R);
    // The base is taken out by hand, not with Clear(), so that the enemy's aircraft stays.
    enemy->GetObjectKind(4, 80)->objects.Remove(base);
    delete base;
    // Emptied first, so that the text found afterwards can only come from the next evaluation.
    messageLine.Clear();
    condition.Evaluate();
    EXPECT_EQ(check.missionPhase, 10);
    EXPECT_EQ(platform::KscToUtf8(messageLine.text), "이제 적 전투기를 타고 속히 적진을 빠져나오라.");
    EXPECT_EQ(condition.state, R) << "its aircraft is still there";
    messageLine.Clear();
    condition.Evaluate();
    EXPECT_EQ(messageLine.text, "") << "once";
    EXPECT_EQ(check.missionPhase, 10);
    // With phase 10 reached, the aircraft is all that keeps the condition running; taking it away
    // wins.
    enemy->GetObjectKind(3, 10)->objects.Remove(aircraft);
    delete aircraft;
    condition.Evaluate();
    EXPECT_EQ(condition.state, W);
}

TEST_F(Seventy, TheCrewGoneLosesUnlessTheAircraftIsSeized)
{
    GameObjectClass* aircraft = Add(enemy, kFalcon);
    DeleteObjects(local->GetObjectKind(2, 430));
    // The tank shows that a vehicle does not replace the crew: the local player still owns
    // something and yet loses below.
    Add(local, kTank);
    // Behaviour 30 marks the enemy's aircraft as seized. The state stays running, so the same
    // condition can be evaluated again with the mark removed.
    aircraft->behaviour = 30;
    condition.Evaluate();
    EXPECT_EQ(condition.state, R) << "seized: the crew is inside";
    aircraft->behaviour = 0;
    condition.Evaluate();
    EXPECT_EQ(condition.state, L);
}

// Without a remote player the condition has nothing to look at: it waits, where it read
// through a missing player before.
TEST_F(Seventy, WithoutARemotePlayerItWaits)
{
    // The player leaves the list before it is deleted, and `enemy` is cleared so that the fixture
    // keeps no pointer to it.
    thePlayerList->Remove(enemy);
    delete enemy;
    enemy = nullptr;
    condition.Evaluate();
    EXPECT_EQ(condition.state, R);
    EXPECT_EQ(check.missionPhase, 80);
}

// ---- Eighty: the phase the behaviour executor moves -----------------------------------------

TEST_F(Conditions, EightyByPhase)
{
    MissionEndCheckClass check(5);
    ScopedGlobal<MissionEndCheckClass*> checkGlobal{theMissionEndCheck, &check};
    struct Case {
        const char* name;
        int32_t phase;
        std::vector<Obj> local, enemy;
        int16_t expected;
    };
    const Case kCases[] = {
        {"first stage: a moon-stone robot holds", 80, {{5, 610}}, {kBase}, R},
        {"first stage: the alien one too", 80, {{5, 710}}, {kBase}, R},
        {"first stage: without them", 80, {kTank, kBase}, {}, L},
        {"second stage: every enemy gone", 10, {kTank}, {kShip}, W},
        {"second stage: enemy standing", 10, {kTank}, {kSoldier}, R},
        {"second stage: nothing left", 10, {kShip}, {kSoldier}, L},
        {"another phase decides nothing", 0, {}, {}, R},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Phase 80 is the first stage and 10 the second. The same armies can mean different things
        // in each, so every row sets its own phase.
        check.missionPhase = c.phase;
        Add(local, c.local);
        Add(enemy, c.enemy);
        EXPECT_EQ(Evaluate(80), c.expected);
        // A moon-stone robot left from the first two rows would hold the first stage and spoil the
        // third row, which expects a loss for want of one.
        Clear(local);
        Clear(enemy);
    }
}

// ---- A hundred and twenty: the siege gun of mission 8 -----------------------------------------

TEST_F(Conditions, TheSilentGunOfMissionEightFalls)
{
    // A tank against a soldier leaves condition 120 undecided, so every evaluation here runs
    // through and the gun's hit points are the only thing that changes.
    Add(local, kTank);
    Add(enemy, kSoldier);
    GameObjectClass* gun = Add(local, {4, 180});
    gun->hitPoints = 40;
    // The gun has already been silent long enough here, so the mission number alone keeps it
    // standing. The direct assignments to theMissionNumber are undone by the fixture's
    // ScopedGlobal.
    gun->ticksSinceVolley = 151;
    theMissionNumber = 7;
    EXPECT_EQ(Evaluate(120), R);
    EXPECT_EQ(gun->hitPoints, 40) << "outside mission 8 the gun is never touched";
    theMissionNumber = 8;
    // The limit is strict: at 150 ticks the gun keeps its 40 hit points, at 151 it drops to 0.
    gun->ticksSinceVolley = 150;
    Evaluate(120);
    EXPECT_EQ(gun->hitPoints, 40) << "150 ticks are not yet too many";
    gun->ticksSinceVolley = 151;
    EXPECT_EQ(Evaluate(120), R);
    EXPECT_EQ(gun->hitPoints, 0);
}

// ---- A hundred: the monuments ----------------------------------------------------------------

class Monuments : public Conditions {
protected:
    void SetUp() override
    {
        Conditions::SetUp();
        // The tank keeps the local player from having lost. It stands in a corner, far from the
        // monuments.
        Add(local, kTank, {1, 1});
    }
    // The object is listed in the cell it stands in.
    GameObjectClass* Stand(PlayerClass* p, Obj o, PointClass cell)
    {
        // The same cell goes to both calls, so the object's position and the map's list agree.
        GameObjectClass* object = Add(p, o, cell);
        world.List(object, cell);
        return object;
    }
    std::vector<GameObjectClass*> Carriers() const
    {
        std::vector<GameObjectClass*> out;
        for (PlayerClass* p : {local, enemy}) {
            // A player whose tables lack the carrier's kind is passed over. The local player's
            // carriers come first, then the enemy's, each in the order of the kind's list.
            if (ObjectKindClass* kind = p->GetObjectKind(3, 60)) {
                for (GameObjectClass* o : kind->objects) {
                    out.push_back(o);
                }
            }
        }
        return out;
    }

    // Claiming, waiting and lifting take many evaluations, so the condition lives as long as the
    // test.
    RecoverMonumentsConditionClass condition;
    ObjectIdCounterClass ids;
    ScopedGlobal<ObjectIdCounterClass*> idsGlobal_{theObjectIdCounter, &ids};
};

TEST_F(Monuments, OnlyAViziduUnitNotACarrierClaims)
{
    GameObjectClass* monument = AddScenery(1120, {20, 6});
    // Earth units beside it, a saucer of the Vizidu side on it: none of them claims.
    Stand(local, kSoldier, {20, 6});
    Stand(enemy, {3, 60}, {20, 6});
    condition.Evaluate();
    EXPECT_EQ(monument->counter, 0);
    EXPECT_EQ(Carriers().size(), 1u) << "only the saucer placed by the test";
    // Three cells away is too far (48 pixels are two cells).
    Stand(enemy, kSoldier, {23, 6});
    condition.Evaluate();
    EXPECT_EQ(monument->counter, 0);
    // Two cells off on both axes is 48 pixels each way, and that still claims. The limit is
    // therefore inclusive and holds for each axis by itself: the straight distance would be about
    // 68 pixels.
    GameObjectClass* claimer = Stand(enemy, kSoldier, {22, 8});
    condition.Evaluate();
    EXPECT_EQ(monument->counter, 1);
    // ASSERT, because the next line takes the last element. That is the new carrier, as it joins
    // the list behind the saucer placed by the test.
    ASSERT_EQ(Carriers().size(), 2u);
    GameObjectClass* carrier = Carriers().back();
    EXPECT_EQ(carrier->owner, claimer->owner);
    EXPECT_EQ(carrier->order, 1057);
    EXPECT_EQ(carrier->lifeState, LifeState::Arriving);
    EXPECT_EQ(carrier->colour, enemy->colour);
    EXPECT_EQ(carrier->id, 1u) << "the next object id";
    // The point 48 pixels above the monument is its target; it comes in from the top edge,
    // the nearer one.
    EXPECT_EQ(carrier->targetX, monument->posX);
    EXPECT_EQ(carrier->targetY, monument->posY - 48);
    // The monument's centre lies at y = 6 x 24 + 12 = 156, so the target is at 108; the carrier
    // starts at -24, one cell above the map.
    EXPECT_EQ(carrier->posY, -24);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(monument), carrier);
    // A second unit arriving claims nothing more.
    Stand(enemy, kSoldier, {20, 7});
    condition.Evaluate();
    EXPECT_EQ(Carriers().size(), 2u);
    EXPECT_EQ(condition.state, R);
}

// An owner without the carrier's kind calls none; its units claim nothing, where the claim
// used the missing kind before.
TEST_F(Monuments, AnOwnerWithoutCarriersClaimsNothing)
{
    GameObjectClass* monument = AddScenery(1110, {10, 10});
    PlayerClass* poor = Poor();
    // The tables were made for side 360 and stay as they are. Changing the code now gives a Vizidu
    // owner that still has no carrier kind.
    poor->sideCode = Side::Vizidu;
    Stand(poor, kSoldier, {10, 10});
    condition.Evaluate();
    EXPECT_EQ(monument->counter, 0);
    // The poor player's soldier is still there, so the search has to go on past a unit that cannot
    // claim to reach this one.
    Stand(enemy, kSoldier, {11, 10});
    condition.Evaluate();
    EXPECT_EQ(monument->counter, 1) << "a Vizidu owner with carriers further on claims it";
}

TEST_F(Monuments, ACarrierInPlaceLiftsTheMonumentUntilItDrops)
{
    GameObjectClass* monument = AddScenery(1130, {10, 10});
    GameObjectClass* other = AddScenery(1140, {30, 30});
    other->counter = 1; // claimed, its carrier gone
    Stand(enemy, kSoldier, {10, 10});
    condition.Evaluate();
    GameObjectClass* carrier = GameRuleClass::GetLinkedObject(monument);
    ASSERT_NE(carrier, nullptr);
    // The height before the lift, from which every step below is measured.
    const int16_t y = monument->centreY;
    condition.Evaluate();
    EXPECT_EQ(monument->stepCounter, 0) << "the carrier is not there yet";
    // Here the target is given in cells, not pixels. The centre (245, 212) divided by 24 gives
    // cell (10, 8), the target; the odd offsets 5 and 20 show that being in the cell is enough.
    // Cell (10, 8) lies 48 pixels above the monument.
    carrier->step = 178;
    carrier->targetX = 10;
    carrier->targetY = 8;
    carrier->centreX = 10 * 24 + 5;
    carrier->centreY = 8 * 24 + 20;
    // Each evaluation lifts the monument by 2 pixels, so after the 16th it is 32 pixels higher and
    // not yet marked for removal.
    for (int16_t n = 1; n <= 16; ++n) {
        condition.Evaluate();
        ASSERT_EQ(monument->stepCounter, n);
        EXPECT_EQ(monument->centreY, y - 2 * n);
        EXPECT_EQ(monument->posY, monument->centreY) << "no sprite set: the position is the centre";
        EXPECT_NE(monument->action, kActionRemove);
    }
    // The 17th step only marks the monument with kActionRemove. It stays in the scenery's list, so
    // the condition cannot be won yet.
    condition.Evaluate();
    EXPECT_EQ(monument->stepCounter, 17);
    EXPECT_EQ(monument->action, kActionRemove);
    // The claimed monument without a carrier is not lifted, however many evaluations pass.
    EXPECT_EQ(other->stepCounter, 0);
    EXPECT_EQ(condition.state, R) << "the monuments are still in the scenery";
    // The carrier off its target cell: no lift.
    carrier->centreX = 11 * 24;
    condition.Evaluate();
    EXPECT_EQ(monument->stepCounter, 17);
    // The test removes both monuments itself, and only the empty list brings the win.
    DeleteObjects(scenery.get());
    condition.Evaluate();
    EXPECT_EQ(condition.state, W);
}

TEST_F(Monuments, LostWithNothingLeftAndWonWithoutMonuments)
{
    AddScenery(1141);
    condition.Evaluate();
    EXPECT_EQ(condition.state, W) << "rocks are no monuments";
    // A new condition is needed, because the first one is decided and would stay won.
    RecoverMonumentsConditionClass second;
    DeleteObjects(local->GetObjectKind(5, 570));
    Add(local, kShip);
    // No monument stands here either, which alone would win as above. The result shows that the
    // local player's loss goes before the win.
    second.Evaluate();
    EXPECT_EQ(second.state, L) << "ships do not count";
}

} // namespace
