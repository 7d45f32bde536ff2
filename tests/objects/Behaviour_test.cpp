// The behaviour executor on the default kind rows: the automatic attack's order by owner and
// step, the scan radius a computer's unit doubles near its buildings (at most 500 pixels),
// the fallback on unarmed objects, serving nearby units, the computer's idle orders, the spy
// aircraft's wandering, and the scripts' edge cases.
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "kinds/BridgeKind.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/MapWorld.h"
#include "missions/MissionEndCheck.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "play/control/MessageLine.h"
#include "players/AI.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/StrictWorldServices.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

// Kind numbers count only together with a category. The tests pair the first four with
// Category::Vehicle and kSoldier with Category::Infantry.
constexpr int16_t kTank = 570;
constexpr int16_t kHarvester = 610;
constexpr int16_t kRepairTruck = 550;
constexpr int16_t kAmbulance = 540;
constexpr int16_t kSoldier = 430;

// Builds h equal rows of w open cells, indexed by row first. Land(60, 12) is therefore a map 60
// cells wide and 12 high.
std::vector<std::string> Land(int32_t w, int32_t h)
{
    return std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
}

// The AI's answers, as a test sets them.
class FakeAI : public AIClass {
public:
    // The default answer 0 keeps units from falling back, so a test that wants the retreat must
    // set both this and friendlyPoint.
    int IsInEnemyInfluence(const GameObjectClass*) override { return inEnemyInfluence; }
    PointClass GetNearestFriendlyPoint(GameObjectClass*) override { return friendlyPoint; }
    PlayerClass* FindNearestEnemyPlayer(PlayerClass*) override { return nearestEnemy; }
    int GatherEscorts(GameObjectClass*, int32_t) override { return 0; }
    // Records what was asked for and answers as if the whole count had been queued. Category 5
    // with kind 570 is stored as 5570. The count itself is not kept, so the tests check which jobs
    // were queued and in what order, not how many units each one held.
    int QueueUnits(PlayerClass*, int16_t category, int16_t kind, int32_t count) override
    {
        queued.push_back(category * 1000 + kind);
        return count;
    }
    // A fixed answer makes the factory's job predictable: it shows up in `queued` as 5570.
    int16_t ChooseVehicleKind(PlayerClass*) override { return 570; }

    int inEnemyInfluence = 0;
    PointClass friendlyPoint{-1, -1};
    PlayerClass* nearestEnemy = nullptr;
    std::vector<int32_t> queued; // category x 1000 + kind, in call order
};

// A kind row value changed for one test.
class RowValue {
public:
    // Writes straight into the shared row of theGameData, so objects of that kind see the new
    // value whether they were placed before or after. The check is an EXPECT because gtest's
    // ASSERT macros return from the function and cannot be used in a constructor.
    RowValue(int16_t category, int16_t kind, int16_t DataRowClass::*field, int16_t value)
        : row_(theGameData->GetRow(category, kind)), field_(field)
    {
        EXPECT_NE(row_, nullptr) << kind;
        if (row_) {
            old_ = row_->*field_;
            row_->*field_ = value;
        }
    }
    // Puts the old value back when the test's scope ends. A local of a test body goes before the
    // fixture's members do, so the row's data still exists here.
    ~RowValue()
    {
        if (row_) {
            row_->*field_ = old_;
        }
    }
    // A copy would write the old value back a second time, possibly over a change made in between.
    RowValue(const RowValue&) = delete;
    RowValue& operator=(const RowValue&) = delete;

private:
    DataRowClass* row_;
    int16_t DataRowClass::*field_;
    int16_t old_ = 0;
};

// Sets up the world the executor works in and puts its own objects behind the globals for the
// length of one test. Members are built in the order written and destroyed in reverse, so each
// ScopedGlobal stands after the object it points to and is gone before that object is. Keep this
// order when adding members.
class Behaviour : public ::testing::Test {
protected:
    // The rows pass through the constructor because the map is built with the members. A test that
    // needs another map therefore derives a fixture with a default constructor, as ScanRadius and
    // ClosedMap do.
    explicit Behaviour(const std::vector<std::string>& rows = Land(30, 30)) : world_(rows) {}

    // An object of the side at the centre of the cell, listed there and in its player's kind,
    // without a sprite set; side 1 is a computer player when `computer`.
    GameObjectClass* Put(int side, int16_t category, int16_t kind, PointClass cell, bool computer = false)
    {
        // Holds the catalogue at null just for this call. A catalogue that a derived fixture has
        // set is back in place when Put returns, ready for the script under test.
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        PlayerClass* owner = Player(side, computer);
        ObjectKindClass* kindObject = owner->GetObjectKind(category, kind);
        EXPECT_NE(kindObject, nullptr) << kind;
        // Cells are 24 pixels wide and the object stands at the middle of its cell: cell (5, 5)
        // gives the centre 5 * 24 + 12 = 132 on both axes.
        auto* o = new GameObjectClass(nextId_++, category, kind, kindObject, 0, cell.x * 24 + 12,
                                      cell.y * 24 + 12, 1, owner, kNoOrder, LifeState::Alive, 0, 0);
        // Objects start undamaged, at their row's full energy. Tests about damage or wasting away
        // lower the hit points themselves.
        o->hitPoints = Row(o)->Energy;
        if (kindObject) {
            kindObject->AddToList(o);
        } else {
            // Without a kind object there is no list to hold the new object, so the fixture owns
            // it and frees it at the end.
            loose_.emplace_back(o);
        }
        world_.List(o, cell);
        return o;
    }
    PlayerClass* Player(int side, bool computer = false)
    {
        // The flag is raised here but not lowered. A later Put for the same side without
        // `computer` leaves a computer player as it is, so one call with true is enough for a
        // test.
        PlayerClass* p = world_.Player(side);
        if (computer) {
            p->computerFlag = 1;
        }
        return p;
    }
    static const DataRowClass* Row(const GameObjectClass* o) { return GameRuleClass::GetKindRow(o); }
    // Sets the fire target, the object a unit is fighting. That is a separate set of fields from
    // the order's target, which Names reads, and a test may need the two to differ.
    static void Aim(GameObjectClass* o, const GameObjectClass* target)
    {
        o->targetPlayer = target->owner->networkId;
        o->targetCategory = target->category;
        o->targetKind = target->kind;
        o->targetId = target->id;
    }
    // Looks at the order's target, not the fire target. Player and category are not compared; Put
    // counts the ids up from 100, so an id already tells apart the objects it places.
    static bool Names(const GameObjectClass* o, const GameObjectClass* target)
    {
        return o->orderTargetId == target->id && o->orderTargetKind == target->kind;
    }

    // The game data first: the availability rows are then read from the fixture's file.
    test::DefaultGameData data_;
    test::AvailabilityFixture kinds_{{{1, 400, {"*"}}, {1, 380, {"*"}}}};
    test::MapWorld world_;
    test::StrictWorldServices services_;
    ScopedGlobal<WorldServicesClass*> servicesSet_{theWorldServices, &services_};
    std::unique_ptr<CellSearchClass> search_ = std::make_unique<CellSearchClass>();
    ScopedGlobal<CellSearchClass*> searchSet_{theCellSearch, search_.get()};
    FakeAI ai_;
    ScopedGlobal<AIClass*> aiSet_{theAI, &ai_};
    RandomClass random_{7, 1, 24};
    ScopedGlobal<RandomClass*> randomSet_{theRandom, &random_};
    TickCounterClass clock_;
    ScopedGlobal<TickCounterClass*> clockSet_{theGameClock, &clock_};
    ObjectBehaviourClass executor_;
    std::vector<std::unique_ptr<GameObjectClass>> loose_;
    uint32_t nextId_ = 100;
};

// ---- The automatic attack ----------------------------------------------------------------

// An idle tank of side 0 (a human's, or a computer's) in cell (5, 5) and an armed enemy tank
// two cells to its right.
struct AutoAttackCase {
    const char* name;
    bool computer;
    int16_t step;
    // 0 is idle. The same step can give different results by this value: step 182 with action 0
    // fights from its place, but with action 1 it gets no order.
    int16_t action;
    uint8_t volleyShots;
    int16_t order; // what the tank is ordered; kNoOrder: nothing
    // The code the tank carries after the update. Only the computer's pursuit leaves one, 10; the
    // human's orders and the cases without an order leave 0.
    uint8_t behaviour;
};

// clang-format off
const AutoAttackCase kAutoAttacks[] = {
    {"HumanIdleAttacksInRange", false, 0, 0, 0, 1020, 0},
    {"HumanHoldingFightsFromItsPlace", false, 182, 0, 0, 1062, 0},
    {"HumanAttackMovingGuards", false, 184, 1, 0, 1065, 0},
    {"ComputerPursuesAndAttacks", true, 0, 0, 0, 1019, 10},
    {"BusyHoldingDoesNothing", false, 182, 1, 0, kNoOrder, 0},
    {"MidVolleyDoesNothing", false, 0, 0, 1, kNoOrder, 0},
};
// clang-format on

class AutoAttackTable : public Behaviour, public ::testing::WithParamInterface<AutoAttackCase> {};

TEST_P(AutoAttackTable, TheOwnerAndStepChooseTheOrder)
{
    const AutoAttackCase& c = GetParam();
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5});
    // Set after Put, and in both directions, so the case alone decides whether side 0 is a
    // computer.
    tank->owner->computerFlag = c.computer ? 1 : 0;
    tank->owner->aiRow.Threat = 4; // no random fights
    ASSERT_GE(Row(tank)->Autoattackrange, 48) << "the enemy two cells away is in range";
    GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {7, 5});
    tank->step = c.step;
    tank->action = c.action;
    tank->volleyShots = c.volleyShots;
    // A point that cannot be taken for the enemy's, whose centre is (7 * 24 + 12, 5 * 24 + 12) =
    // (180, 132). It shows whether an order overwrote the tank's own destination.
    tank->targetX = 40;
    tank->targetY = 50;
    executor_.Update(tank);
    EXPECT_EQ(tank->order, c.order);
    EXPECT_EQ(tank->behaviour, c.behaviour);
    if (c.order != kNoOrder) {
        EXPECT_TRUE(Names(tank, enemy));
        // Order 1065 lets the tank go on to where it was heading while it guards against the
        // enemy, so (40, 50) must survive. The other orders take the enemy's centre as their
        // point.
        const bool ownPoint = c.order == 1065;
        EXPECT_EQ(tank->targetX, ownPoint ? 40 : enemy->centreX);
        EXPECT_EQ(tank->targetY, ownPoint ? 50 : enemy->centreY);
    }
}

// gtest builds the test names from these strings, so a new case needs a name that is unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Behaviour, AutoAttackTable, ::testing::ValuesIn(kAutoAttacks),
                         [](const auto& info) { return std::string(info.param.name); });

// A wide map for the scan radius: the tank in cell (2, 2) with [Autoattackrange] 300, an
// enemy tank in cell (x, 2); a building of the tank's owner in cell (3, 3) when `building`.
struct ScanCase {
    const char* name;
    bool computer;
    bool building;
    int32_t enemyX;
    bool attacked;
};

// 300 pixels reach cell (60 + 300) / 24 = 15; doubled, 600 would reach cell 27, but the cap
// of 500 stops at cell 23.
// clang-format off
const ScanCase kScans[] = {
    {"PlainRadiusReaches", true, false, 15, true},
    {"PlainRadiusEnds", true, false, 16, false},
    {"DoubledNearOwnBuilding", true, true, 16, true},
    {"CappedAt500Reaches", true, true, 23, true},
    {"CappedAt500Ends", true, true, 25, false},
    {"HumansDoNotDouble", false, true, 16, false},
};
// clang-format on

class ScanRadius : public Behaviour, public ::testing::WithParamInterface<ScanCase> {
protected:
    // The map is 60 cells wide so that its edge lies well beyond cell 27, where an uncapped scan
    // would end. A missed enemy is then due to the radius and not to the border.
    ScanRadius() : Behaviour(Land(60, 12)) {}
};

TEST_P(ScanRadius, AComputersUnitScansTwiceAsFarNearItsBuildings)
{
    const ScanCase& c = GetParam();
    // Fixes the range for the test, so the cells in the table hold whatever the default row says.
    // It is undone when the test returns.
    RowValue range(Category::Vehicle, kTank, &DataRowClass::Autoattackrange, 300);
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {2, 2}, c.computer);
    // Threat 4 rules out random fights, so an order here can come only from the scan.
    tank->owner->aiRow.Threat = 4;
    if (c.building) {
        // Cell (3, 3) touches the tank's cell diagonally, which leaves no doubt that the building
        // counts as near.
        Put(0, Category::Building, 70, {3, 3});
    }
    GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {c.enemyX, 2});
    // Calls the scan alone rather than Update, so the computer's other idle orders cannot give the
    // tank an order that would be mistaken for a hit.
    EXPECT_EQ(executor_.AutoAttack(tank), c.attacked ? 1 : 0);
    EXPECT_EQ(tank->order, c.attacked ? (c.computer ? 1019 : 1020) : kNoOrder);
    if (c.attacked) {
        EXPECT_TRUE(Names(tank, enemy));
    }
}

INSTANTIATE_TEST_SUITE_P(Behaviour, ScanRadius, ::testing::ValuesIn(kScans),
                         [](const auto& info) { return std::string(info.param.name); });

// The return value tells the caller whether the tick's auto-actions are finished, not whether an
// order was given. An unarmed target sets an order and still returns 0; an armed one returns 1.
TEST_F(Behaviour, OnlyUnarmedInRangeTheLastMetIsAttackedAndTheTickGoesOn)
{
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5});
    GameObjectClass* first = Put(1, Category::Vehicle, kHarvester, {6, 4});
    GameObjectClass* last = Put(1, Category::Vehicle, kHarvester, {4, 6});
    ASSERT_EQ(GameRuleClass::CanAutoAttack(first), 0) << "a harvester is unarmed";
    EXPECT_EQ(executor_.AutoAttack(tank), 0) << "the serve and idle orders still run";
    EXPECT_EQ(tank->order, 1020);
    EXPECT_TRUE(Names(tank, last)) << "rows are scanned from the top, so (4, 6) comes last";

    // An armed enemy met after the unarmed ones wins and ends the tick's auto-actions.
    GameObjectClass* armed = Put(1, Category::Vehicle, kTank, {5, 7});
    // Takes away the order of the first call, so that the second starts from an idle tank and the
    // order checked is its own.
    tank->order = kNoOrder;
    EXPECT_EQ(executor_.AutoAttack(tank), 1);
    EXPECT_TRUE(Names(tank, armed));
}

TEST_F(Behaviour, AHarvesterNeverScans)
{
    GameObjectClass* harvester = Put(0, Category::Vehicle, kHarvester, {5, 5});
    // The enemy is armed and in the very next cell, so neither distance nor a harmless target can
    // explain the missing order.
    Put(1, Category::Vehicle, kTank, {6, 5});
    EXPECT_EQ(executor_.AutoAttack(harvester), 0);
    EXPECT_EQ(harvester->order, kNoOrder);
}

TEST_F(Behaviour, ASoldierOnlyFightsWhenReadyAndForgetsItsFidgetWithoutAnArmedEnemy)
{
    GameObjectClass* soldier = Put(0, Category::Infantry, kSoldier, {5, 5});
    ASSERT_GE(Row(soldier)->Autoattackrange, 24);
    // Values other than 0, so that the reset by UpdateInfantry can be seen. No enemy is on the map
    // yet, which is the condition for the reset.
    soldier->counter = 3;
    soldier->altWord = 7;
    executor_.UpdateInfantry(soldier);
    EXPECT_EQ(soldier->order, kNoOrder);
    EXPECT_EQ(soldier->counter, 0);
    EXPECT_EQ(soldier->altWord, 0);

    GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {6, 5});
    // The soldier is not idle here, as 174 is not 0, yet it must still accept the attack. The
    // enemy one cell, 24 pixels, away is covered by the range asserted at the start.
    soldier->action = 174; // fidgeting is ready for a volley
    EXPECT_EQ(executor_.InfantryAutoAttack(soldier), 1);
    EXPECT_EQ(soldier->order, 1020);
    EXPECT_TRUE(Names(soldier, enemy));
}

// ---- Serving nearby units ----------------------------------------------------------------

TEST_F(Behaviour, ARepairTruckServesOnlyItsOwnersDamagedVehicles)
{
    // The serving reach is the row's [Autoattackrange].
    RowValue truckReach(Category::Vehicle, kRepairTruck, &DataRowClass::Autoattackrange, 72);
    // 72 pixels are three cells. The candidates stand within one cell of the truck or the
    // ambulance, so distance decides nothing and the choice rests on owner, category and damage.
    RowValue ambulanceReach(Category::Vehicle, kAmbulance, &DataRowClass::Autoattackrange, 72);
    GameObjectClass* truck = Put(0, Category::Vehicle, kRepairTruck, {5, 5});
    // The alliance makes the case stricter: even a damaged vehicle of a friendly player is passed
    // over, because the owner itself must match.
    Player(0)->AddAlly(Player(2));
    GameObjectClass* allied = Put(2, Category::Vehicle, kTank, {5, 4});
    GameObjectClass* soldier = Put(0, Category::Infantry, kSoldier, {6, 4});
    GameObjectClass* whole = Put(0, Category::Vehicle, kTank, {4, 5});
    GameObjectClass* damaged = Put(0, Category::Vehicle, kTank, {6, 6});
    // The three candidates to refuse each fail on one point: the ally's tank on its owner, the
    // soldier on its category, and `whole`, left out of this loop, on having no damage.
    for (GameObjectClass* o : {allied, soldier, damaged}) {
        o->hitPoints = 1;
    }
    EXPECT_EQ(executor_.ServeNearby(truck), 1);
    EXPECT_EQ(truck->order, 1021);
    EXPECT_EQ(truck->targetId, damaged->id)
        << "not " << allied->id << ", " << soldier->id << ", " << whole->id;

    // The second group stands ten cells from the first, far outside the 72 pixels, so the two
    // halves do not disturb each other. Here the choice is reversed: the damaged tank is passed
    // over and the soldier is served.
    GameObjectClass* ambulance = Put(0, Category::Vehicle, kAmbulance, {15, 15});
    GameObjectClass* hurtTank = Put(0, Category::Vehicle, kTank, {15, 14});
    GameObjectClass* hurt = Put(0, Category::Infantry, kSoldier, {16, 16});
    hurtTank->hitPoints = 1;
    hurt->hitPoints = 1;
    EXPECT_EQ(executor_.ServeNearby(ambulance), 1);
    EXPECT_EQ(ambulance->targetId, hurt->id);
}

// ---- The computer's idle orders ----------------------------------------------------------

TEST_F(Behaviour, AComputersIdleUnitFightsAtRandomByItsThreatValue)
{
    // With a range of 1 pixel the scan cannot reach the enemy 120 pixels away, so an order 1019
    // must come from the random fight.
    RowValue range(Category::Vehicle, kTank, &DataRowClass::Autoattackrange, 1);
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5}, true);
    GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {10, 5}); // 5 cells: out of the scan
    int fights = 0;
    tank->owner->aiRow.Threat = 4;
    for (int i = 0; i < 200; ++i) {
        // Cleared before each update so that the tank is free again and a fight from the previous
        // round is not counted twice.
        tank->order = kNoOrder;
        executor_.Update(tank);
        fights += tank->order == 1019 ? 1 : 0;
    }
    EXPECT_EQ(fights, 0) << "threat 4 never starts a fight";
    // Threat 0 is the other end: a draw may now start a fight. The counter is not reset, because
    // the first loop has just been checked to leave it at 0.
    tank->owner->aiRow.Threat = 0;
    for (int i = 0; i < 200; ++i) {
        tank->order = kNoOrder;
        executor_.Update(tank);
        fights += tank->order == 1019 ? 1 : 0;
    }
    // One draw in four on average; the draws are 0 to 23 and never repeat at once.
    EXPECT_GT(fights, 20);
    EXPECT_LT(fights, 100);
    EXPECT_TRUE(Names(tank, enemy));
    // Tells the two sources of order 1019 apart: the scan's pursuit also sets behaviour 10, as the
    // automatic attack table shows.
    EXPECT_EQ(tank->behaviour, 0) << "a random fight gives no code";
}

TEST_F(Behaviour, AComputersUnitInEnemyInfluenceFallsBack)
{
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5}, true);
    tank->owner->aiRow.Threat = 4;
    ai_.inEnemyInfluence = 1;
    // The AI answers with a cell, and the order needs pixels: cell (3, 2) becomes the point (84,
    // 60).
    ai_.friendlyPoint = {3, 2};
    executor_.Update(tank);
    EXPECT_EQ(tank->order, OrderCode::Move);
    EXPECT_EQ(tank->targetX, 3 * 24 + 12);
    EXPECT_EQ(tank->targetY, 2 * 24 + 12);
}

// ---- Spy aircraft ------------------------------------------------------------------------

TEST_F(Behaviour, ASpyWandersAtMostElevenCellsOnceInFiftyStepsAndRestartsWhenBusy)
{
    GameObjectClass* spy = Put(0, Category::AirCraft, 35, {15, 15});
    for (int round = 0; round < 30; ++round) {
        // 49 counted calls give no order. The next counted call is the 50th and sends the spy off.
        for (int step = 1; step < 50; ++step) {
            executor_.WanderWhenIdle(spy);
            ASSERT_EQ(spy->order, kNoOrder) << round << " " << step;
        }
        // This call falls where the 50th would. If it counted, the move would come one call too
        // early and the check below would fail.
        clock_.subCount = 1; // not a game-clock step: no count
        executor_.WanderWhenIdle(spy);
        EXPECT_EQ(spy->order, kNoOrder);
        clock_.subCount = 0;
        executor_.WanderWhenIdle(spy);
        ASSERT_EQ(spy->order, OrderCode::Move) << round;
        // Nothing carries out the orders in this test, so the spy stays at cell 15 and each round
        // is measured from the same place. The reach of 11 cells gives targets from cell 4 to cell
        // 26, inside the 30 x 30 map.
        EXPECT_LE(std::abs(spy->targetX / 24 - 15), 11);
        EXPECT_LE(std::abs(spy->targetY / 24 - 15), 11);
        EXPECT_EQ(spy->counter, 0);
        // The spy must be idle again before the next round, since a busy one restarts its count.
        spy->order = kNoOrder;
    }
    // Brings the count to 48, two short of a move, so that the busy call comes close to the end of
    // the wait.
    for (int step = 1; step < 49; ++step) {
        executor_.WanderWhenIdle(spy);
    }
    spy->action = 1;
    executor_.WanderWhenIdle(spy);
    EXPECT_EQ(spy->counter, 0) << "busy: the count restarts";
    spy->action = 0;
    // Had the busy call been counted as the 49th, this one would be the 50th and would order a
    // move.
    executor_.WanderWhenIdle(spy);
    EXPECT_EQ(spy->order, kNoOrder);
}

// ---- Scripts -----------------------------------------------------------------------------

TEST_F(Behaviour, EnergyZeroWastesAwayFromTenHitPoints)
{
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5});
    tank->hitPoints = 100;
    tank->behaviour = BehaviourCode::EnergyZero;
    executor_.RunBehaviourCode(tank);
    // The first call cuts 100 hit points down to 10 and takes one away in the same step, which
    // leaves 9.
    EXPECT_EQ(tank->hitPoints, 9);
    // Nine calls bring 9 down to 0. The tenth shows that the wasting stops there and does not go
    // below zero.
    for (int i = 0; i < 10; ++i) {
        executor_.RunBehaviourCode(tank);
    }
    EXPECT_EQ(tank->hitPoints, 0);
}

TEST_F(Behaviour, AnAttackThatStillRunsSetsTheOwnersAttackValues)
{
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5}, true);
    GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {20, 20});
    Aim(tank, enemy);
    // An action other than 0 means the attack is still under way, so the script keeps its code and
    // raises the owner's three values to 4.
    tank->action = 1;
    tank->behaviour = BehaviourCode::Attack;
    executor_.RunBehaviourCode(tank);
    EXPECT_EQ(tank->behaviour, BehaviourCode::Attack);
    EXPECT_EQ(tank->owner->baseAlert, 4);
    EXPECT_EQ(tank->owner->attackResult, 4);
    EXPECT_EQ(tank->owner->aiRow.Threat, 4);

    // Idle with the target still there: the attack is over and claims nothing more.
    enemy->claimMark = 2;
    tank->action = 0;
    // Cleared so that a second write of 4 would show. The finished attack must leave it alone.
    tank->owner->baseAlert = 0;
    executor_.RunBehaviourCode(tank);
    EXPECT_EQ(tank->behaviour, 0);
    EXPECT_EQ(enemy->claimMark, 0);
    EXPECT_EQ(tank->owner->baseAlert, 0) << "answer 0 sets nothing";
}

TEST_F(Behaviour, AnAttackWhoseTargetIsGoneTakesTheNearestHostileVehicle)
{
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5}, true);
    // The building is two cells away and the vehicle three, so a choice by distance alone would
    // take the building.
    Put(1, Category::Building, 70, {7, 5});
    GameObjectClass* vehicle = Put(1, Category::Vehicle, kHarvester, {8, 8});
    tank->behaviour = BehaviourCode::Attack;
    tank->targetPlayer = Player(1)->networkId; // the target player, no object
    executor_.RunBehaviourCode(tank);
    EXPECT_EQ(tank->order, OrderCode::Pursue);
    EXPECT_TRUE(Names(tank, vehicle)) << "vehicles come before buildings";
    // The new target is claimed with mark 2, the claim that other tests see fall back to 0 when an
    // attack ends.
    EXPECT_EQ(vehicle->claimMark, 2);
    EXPECT_EQ(tank->behaviour, BehaviourCode::Attack);
}

// A Falcon (kind 10) at 12 hit points on code 25, over cell (5, 5); the mission's sprite-id
// table has the cable guy (440).
class CrashAndEject : public Behaviour {
protected:
    // Fills the sprite-id table with the pilot's entry before a script runs. The second test
    // replaces the table to show that without this entry no pilot appears.
    void SetUp() override
    {
        catalogue_ = std::make_unique<test::CatalogueFixture>();
        catalogue_->SetSpriteIds({{test::FootprintEntry("InfantryDb", "m_CableGuy", 1, 1)}});
    }
    GameObjectClass* Falcon()
    {
        GameObjectClass* falcon = Put(0, Category::AirCraft, 10, {5, 5});
        // Starts above 10 so that the first call also shows the cut: 12 goes to 10 and then to 9.
        // After that a call costs one hit point, which makes 4 the result of the sixth call.
        falcon->hitPoints = 12;
        falcon->behaviour = BehaviourCode::CrashAndEject;
        return falcon;
    }
    ObjectKindClass* Pilots() { return Player(0)->GetObjectKind(Category::Infantry, 440); }

    std::unique_ptr<test::CatalogueFixture> catalogue_;
    ObjectIdCounterClass ids_;
    // The script creates the pilot itself, so the global id counter must exist. The objects from
    // Put take their ids from the fixture instead.
    ScopedGlobal<ObjectIdCounterClass*> idsSet_{theObjectIdCounter, &ids_};
};

TEST_F(CrashAndEject, TheFalconsPilotLandsTwoRowsBelowAtFourHitPoints)
{
    GameObjectClass* falcon = Falcon();
    executor_.RunBehaviourCode(falcon);
    EXPECT_EQ(falcon->order, OrderCode::Move) << "it glides down";
    // 48 pixels are two rows of 24, so the glide ends in row 7, the row in which the pilot is
    // found later.
    EXPECT_EQ(falcon->targetY, falcon->centreY + 48);
    // One call is already done and the hit points are 9. Five more bring them to 4; checking
    // before each call shows that the pilot does not come early.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Pilots()->GetFirstObject(), nullptr) << falcon->hitPoints;
        executor_.RunBehaviourCode(falcon);
    }
    ASSERT_EQ(falcon->hitPoints, 4);
    const GameObjectClass* pilot = Pilots()->GetFirstObject();
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(pilot->centreX / 24, 5);
    EXPECT_EQ(pilot->centreY / 24, 7);
    EXPECT_EQ(pilot->action, 39);
    EXPECT_EQ(pilot->lifeState, LifeState::Alive);
    // From 4 hit points four calls reach 0, and at that point the script clears its own code.
    for (int i = 0; i < 4; ++i) {
        executor_.RunBehaviourCode(falcon);
    }
    EXPECT_EQ(falcon->hitPoints, 0);
    EXPECT_EQ(falcon->behaviour, 0);
}

TEST_F(CrashAndEject, NoSecondPilotAndNoneWithoutItsSpriteIdEntry)
{
    GameObjectClass* waiting = Put(0, Category::Infantry, 440, {20, 20});
    GameObjectClass* falcon = Falcon();
    // Eight calls take the Falcon from 12 to 2 and so past 4, the moment of the ejection. The
    // pilot already in the list prevents a second one.
    for (int i = 0; i < 8; ++i) {
        executor_.RunBehaviourCode(falcon);
    }
    EXPECT_EQ(Pilots()->objects.GetCount(), 1);
    EXPECT_EQ(Pilots()->GetFirstObject(), waiting);

    // A mission without the pilot's entry: no pilot, and no lookup of a missing entry.
    waiting->action = 115;
    Pilots()->RemoveDeadObjects();
    catalogue_->SetSpriteIds({{test::FootprintEntry("VehicleDb", "m_EarthTank", 1, 1)}});
    GameObjectClass* second = Falcon();
    for (int i = 0; i < 8; ++i) {
        executor_.RunBehaviourCode(second);
    }
    EXPECT_EQ(Pilots()->GetFirstObject(), nullptr);
}

TEST_F(Behaviour, AFilledOreHarvesterEndsTheHarvestPhaseOnce)
{
    MissionEndCheckClass check(1);
    ScopedGlobal<MissionEndCheckClass*> checkSet(theMissionEndCheck, &check);
    MessageLineClass line;
    ScopedGlobal<MessageLineClass*> lineSet(theMessageLine, &line);
    BridgeKindClass bridges;
    ScopedGlobal<BridgeKindClass*> bridgesSet(theBridgeKind, &bridges);

    GameObjectClass* harvester = Put(0, Category::Vehicle, kHarvester, {5, 5});
    harvester->behaviour = BehaviourCode::FilledOre;
    // Any harvester can fill up outside the harvest phase. In phase 70 its code ends on unloading,
    // but the phase and the message line must stay as they are.
    check.missionPhase = 70;
    executor_.RunBehaviourCode(harvester);
    EXPECT_GT(harvester->counter, 0) << "always full";
    EXPECT_EQ(harvester->behaviour, BehaviourCode::FilledOre) << "not unloading yet";
    // 153 is the unloading action. Until it begins, the script fills the counter and keeps its
    // code.
    harvester->action = 153;
    executor_.RunBehaviourCode(harvester);
    EXPECT_EQ(harvester->behaviour, 0);
    EXPECT_EQ(check.missionPhase, 70);
    EXPECT_TRUE(line.text.empty());

    // Phase 80 is the one that the unloading ends. The harvester still has action 153, so giving
    // it the code again is enough for one call to move the phase to 10 and show the message.
    check.missionPhase = 80;
    harvester->behaviour = BehaviourCode::FilledOre;
    executor_.RunBehaviourCode(harvester);
    EXPECT_EQ(check.missionPhase, 10);
    EXPECT_EQ(line.text,
              "\xC0\xCC\xC1\xA6  \xB8\xF0\xB5\xE7 \xC0\xFB\xC0\xBB \xC1\xA6\xB0\xC5\xC7\xCF\xB6\xF3");
    EXPECT_EQ(harvester->behaviour, 0);
    line.Clear();
    // The code is 0 by now, so a normal update has no script to run and the cleared line stays
    // empty.
    executor_.Update(harvester);
    EXPECT_TRUE(line.text.empty()) << "shown once";
}

TEST_F(Behaviour, ARadarCallsAnAircraftEvery901AnimationStepsAimedOnTheMap)
{
    ObjectIdCounterClass ids;
    ScopedGlobal<ObjectIdCounterClass*> idsSet(theObjectIdCounter, &ids);
    GameObjectClass* radar = Put(0, Category::Building, 310, {5, 5});
    radar->behaviour = BehaviourCode::RadarAirDrop;
    ObjectKindClass* drops = Player(0)->GetObjectKind(Category::AirCraft, 30);
    ASSERT_NE(drops, nullptr);
    for (int round = 1; round <= 2; ++round) {
        // 900 counted calls are one short of the drop. The uncounted call inside each pass would
        // bring the aircraft far too early if it were counted as well.
        for (int i = 0; i < 900; ++i) {
            executor_.RunBehaviourCode(radar);
            radar->anim.subCount = 1; // between step starts nothing counts
            executor_.RunBehaviourCode(radar);
            radar->anim.subCount = 0;
        }
        // Checked just before the 901st counted call. The second round needs the full wait again,
        // which shows that the counter starts over after a drop.
        ASSERT_EQ(drops->objects.GetCount(), round - 1);
        executor_.RunBehaviourCode(radar);
        ASSERT_EQ(drops->objects.GetCount(), round);
    }
    const GameObjectClass* aircraft = drops->GetFirstObject();
    EXPECT_EQ(aircraft->order, 1053);
    EXPECT_EQ(aircraft->lifeState, LifeState::Arriving);
    // Cell (53, 27) lies off this 30 x 30 map: the aim is clamped to cell (29, 27).
    EXPECT_EQ(aircraft->targetX, 29 * 24 + 12);
    EXPECT_EQ(aircraft->targetY, 27 * 24 + 12);
    // The aim is in column 29, next to the right edge, so the aircraft starts at x = 720 or
    // beyond, where the 30 columns end.
    EXPECT_GE(aircraft->posX, 30 * 24) << "it comes in from beyond the map's nearer edge";
}

TEST_F(Behaviour, AFullTunnellingTransportByAnotherBaseOpensAtOnce)
{
    GameObjectClass* porter = Put(0, Category::Vehicle, 722, {5, 5}, true);
    porter->behaviour = BehaviourCode::EarthTunnel;
    for (int i = 0; i < 5; ++i) {
        // Five passenger entries fill the transport. They are bare references to infantry with id
        // 0, and no soldiers are placed on the map for them.
        porter->slots->AddTail(new ObjectRefClass(porter->owner->networkId, 2, kSoldier, 0));
    }
    // The other base covers cells (6, 6) to (12, 12). The transport in cell (5, 5) is just outside
    // its corner, so being close is enough to open.
    Player(1)->startTopLeft = {6, 6};
    Player(1)->startBottomRight = {12, 12};
    executor_.RunBehaviourCode(porter);
    EXPECT_EQ(porter->order, 1050);
}

// Nothing but the bowl's and its victim's cells can be stood in.
std::vector<std::string> ClosedRows()
{
    std::vector<std::string> rows(12, std::string(12, '#'));
    // The row comes first in the index: rows[5][7] is cell (7, 5), where the test puts the victim.
    // Both open cells are then taken, and no free one is left.
    rows[5][5] = '.';
    rows[5][7] = '.';
    return rows;
}

class ClosedMap : public Behaviour {
protected:
    ClosedMap() : Behaviour(ClosedRows()) {}
};

TEST_F(ClosedMap, ABowlWithoutAFreeCellNearItsAimHeadsForCellZero)
{
    GameObjectClass* bowl = Put(0, Category::Vehicle, 724, {5, 5}, true);
    Put(1, Category::Vehicle, kTank, {7, 5});
    bowl->behaviour = BehaviourCode::BigBowl;
    executor_.RunBehaviourCode(bowl);
    EXPECT_EQ(bowl->order, OrderCode::Move);
    // The centre of cell (0, 0) is 0 * 24 + 12 = 12 on both axes. A failed search still gives a
    // move order, with the zero cell as its aim.
    EXPECT_EQ(bowl->targetX, 12);
    EXPECT_EQ(bowl->targetY, 12);
}

TEST_F(Behaviour, AnIdleAircraftFliesOffTheMapAndIsDying)
{
    GameObjectClass* falcon = Put(0, Category::AirCraft, 10, {3, 25});
    falcon->behaviour = BehaviourCode::FlyOut;
    // While the aircraft is busy the script waits. It gives no order and tries again on the next
    // call.
    falcon->action = 1;
    executor_.RunBehaviourCode(falcon);
    EXPECT_EQ(falcon->order, kNoOrder) << "busy";
    falcon->action = 0;
    executor_.RunBehaviourCode(falcon);
    EXPECT_EQ(falcon->order, OrderCode::LeaveMap);
    // The state changes together with the order, before the aircraft has moved at all.
    EXPECT_EQ(falcon->lifeState, LifeState::Dying);
    // Left half, lower half: one cell inside the left and bottom edges.
    EXPECT_EQ(falcon->targetX, 24);
    EXPECT_EQ(falcon->targetY, 29 * 24);
}

TEST_F(Behaviour, CatchOreRepeatsForTheComputerOnly)
{
    GameObjectClass* mine = Put(0, Category::Vehicle, kHarvester, {5, 5});
    GameObjectClass* theirs = Put(1, Category::Vehicle, kHarvester, {15, 15}, true);
    // Both get the same search order from one call. The difference is what remains: the human's
    // harvester loses the code, while the computer's keeps it and will search again.
    for (GameObjectClass* h : {mine, theirs}) {
        h->behaviour = BehaviourCode::CatchOre;
        executor_.RunBehaviourCode(h);
        EXPECT_EQ(h->order, OrderCode::SearchOre);
    }
    EXPECT_EQ(mine->behaviour, 0);
    EXPECT_EQ(theirs->behaviour, BehaviourCode::CatchOre);
}

// A harvester still in its factory (arriving) keeps its code and its place until the factory
// releases it; alive, it goes for the ore.
TEST_F(Behaviour, CatchOreWaitsForAnArrivingHarvester)
{
    GameObjectClass* h = Put(1, Category::Vehicle, kHarvester, {15, 15}, true);
    h->lifeState = LifeState::Arriving;
    h->behaviour = BehaviourCode::CatchOre;
    executor_.RunBehaviourCode(h);
    EXPECT_EQ(h->order, kNoOrder);
    EXPECT_EQ(h->behaviour, BehaviourCode::CatchOre);
    h->lifeState = LifeState::Alive;
    executor_.RunBehaviourCode(h);
    EXPECT_EQ(h->order, OrderCode::SearchOre);
}

TEST_F(Behaviour, AHoveringShipTakesAHostileSoldierOnlyWhileItsOwnerHasNoBase)
{
    GameObjectClass* ship = Put(1, Category::AirCraft, 50, {10, 10});
    GameObjectClass* soldier = Put(0, Category::Infantry, kSoldier, {11, 11});
    ship->behaviour = BehaviourCode::Abduction;
    // This building is what holds the ship back: as long as its owner has it, the hostile soldier
    // one cell away is left alone.
    GameObjectClass* base = Put(1, Category::Building, 80, {20, 20});
    // The map starts covered so that the reveal at the end can be seen.
    world_.Grid().curtainOn = 1;
    executor_.RunBehaviourCode(ship);
    EXPECT_EQ(ship->order, OrderCode::Stop) << "it keeps still";
    EXPECT_EQ(soldier->action, 0) << "the owner has its base";

    // Removes the base from its player's list, using action 115 as the mark of a dead object. The
    // same value on the soldier below shows that it was taken.
    base->action = 115;
    Player(1)->GetObjectKind(Category::Building, 80)->RemoveDeadObjects();
    executor_.RunBehaviourCode(ship);
    EXPECT_EQ(soldier->action, 115);
    EXPECT_EQ(ship->order, OrderCode::LeaveMap);
    EXPECT_EQ(ship->behaviour, BehaviourCode::NoAct);
    EXPECT_EQ(world_.Grid().curtainOn, 0) << "the whole map is revealed";
}

TEST_F(Behaviour, AComputersIdleFactoryKeepsProducingNowAndThen)
{
    GameObjectClass* factory = Put(0, Category::Building, 180, {5, 5}, true);
    GameObjectClass* centre = Put(0, Category::Building, 210, {15, 15}, true);
    factory->behaviour = BehaviourCode::GenerateContinue;
    centre->behaviour = BehaviourCode::GenerateContinue;
    // A busy factory must not queue. A hundred calls make it very unlikely that the silence is
    // mere luck with the draws.
    factory->action = 1;
    for (int i = 0; i < 100; ++i) {
        executor_.RunBehaviourCode(factory);
    }
    EXPECT_TRUE(ai_.queued.empty()) << "only while idle";
    factory->action = 0;
    for (int i = 0; i < 240; ++i) {
        executor_.RunBehaviourCode(factory);
    }
    // One tick in 24 on average: about ten jobs in 240 ticks.
    EXPECT_GT(ai_.queued.size(), 3u);
    EXPECT_LT(ai_.queued.size(), 30u);
    for (int32_t job : ai_.queued) {
        // 5 * 1000 + 570: category 5 and the vehicle kind that the fake AI chooses.
        EXPECT_EQ(job, 5570);
    }
    ai_.queued.clear();
    // Calls until the random draw comes up, so the number of calls is open. The loop stops after
    // the first call that queues, which shows that a single one asks for both kinds.
    while (ai_.queued.empty()) {
        executor_.RunBehaviourCode(centre);
    }
    EXPECT_EQ(ai_.queued, (std::vector<int32_t>{2430, 2450}));
    EXPECT_EQ(factory->behaviour, BehaviourCode::GenerateContinue) << "the code stays";
}

TEST_F(Behaviour, ABaseDefenderAwayFromHomeGoesBack)
{
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {25, 25}, true);
    GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {27, 27});
    // Home is about 22 cells away on both axes, so the defender counts as away although its enemy
    // is only two cells from it.
    tank->owner->homeCellOverride = {3, 3};
    Aim(tank, enemy);
    enemy->claimMark = 2;
    // The tank is still fighting. Being away from home outweighs that: the code ends, the claim is
    // dropped and it is sent back.
    tank->action = 1;
    tank->behaviour = BehaviourCode::OnlyAttack;
    executor_.RunBehaviourCode(tank);
    EXPECT_EQ(tank->behaviour, 0);
    EXPECT_EQ(enemy->claimMark, 0);
    EXPECT_EQ(tank->order, OrderCode::Move);
    // The move may end up to four cells from the home cell on either axis, so the test checks an
    // area and not one point.
    EXPECT_LE(std::abs(tank->targetX / 24 - 3), 4);
    EXPECT_LE(std::abs(tank->targetY / 24 - 3), 4);
    EXPECT_EQ(tank->owner->alertCopy, 0) << "answer 0 sets nothing";
}

TEST_F(Behaviour, ASingleAttackHoldsItsValuesOnlyWhileItFights)
{
    GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, 5}, true);
    GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {20, 20});
    Aim(tank, enemy);
    enemy->claimMark = 2;
    tank->behaviour = BehaviourCode::IndividualAttack;
    // Already above the 3 that this code asks for. With baseAlert below 3 beside it, the test
    // shows that the values are raised to a minimum and not simply overwritten.
    tank->owner->attackResult = 4;
    tank->action = 1;
    executor_.RunBehaviourCode(tank);
    EXPECT_EQ(tank->owner->baseAlert, 3) << "raised to at least 3";
    EXPECT_EQ(tank->owner->attackResult, 4) << "kept: already above 3";
    EXPECT_EQ(tank->owner->aiRow.Threat, 3);
    tank->action = 0;
    executor_.RunBehaviourCode(tank);
    EXPECT_EQ(tank->behaviour, 0);
    EXPECT_EQ(enemy->claimMark, 0);
}

// The computer's plans hand a unit its code and a pursuit in one go (AIClass::OrderObject);
// the pursuit names its object in the fire target only once the order stage takes it up,
// after the unit's script has run. Until then the script's target is the one the order
// names: the plan A attacker, the defender and the building attacker keep their codes and
// their pursuit, whether the unit never fought (no fire target) or fought something now gone.
TEST_F(Behaviour, AnAttackJustOrderedKeepsItsCodeAndItsTarget)
{
    PlayerClass* own = Player(0, true);
    own->homeCellOverride = {5, 5};
    // The tanks stand in column 5 and rows 2, 4, 6, 8, 10 and 12, one per case. All lie inside the
    // rectangle (2, 2) to (12, 12), so the defender has no reason to be sent home.
    own->startTopLeft = {2, 2};
    own->startBottomRight = {12, 12};
    // The bait: a script that takes its target for lost would turn to this vehicle, and the check
    // of the names would then fail.
    Put(1, Category::Vehicle, kTank, {28, 28}); // the enemy's first vehicle
    int32_t row = 2;
    for (bool fought : {false, true}) {
        for (uint8_t code :
             {BehaviourCode::Attack, BehaviourCode::OnlyAttack, BehaviourCode::AttackBuilding}) {
            SCOPED_TRACE(std::to_string(code) + (fought ? " after a fight" : " fresh"));
            GameObjectClass* tank = Put(0, Category::Vehicle, kTank, {5, row}, true);
            GameObjectClass* enemy = Put(1, Category::Vehicle, kTank, {25, row});
            // A new pair of rows for each case, because the tanks of earlier cases stay on the
            // map.
            row += 2;
            if (fought) {
                Aim(tank, enemy);
                // Put hands out ids from 100 upwards and does not come near 9999 here, so the fire
                // target names nothing while its player, category and kind still look valid.
                tank->targetId = 9999; // what it fought last, now gone
            }
            AIClass::OrderObject(tank, code, enemy->centreX, enemy->centreY, enemy);
            // Runs the script but not the order stage, which is exactly the moment when the
            // pursuit is named in the order and not yet in the fire target.
            executor_.Update(tank);
            EXPECT_EQ(tank->behaviour, code);
            EXPECT_EQ(tank->order, OrderCode::Pursue);
            EXPECT_TRUE(Names(tank, enemy));
        }
    }
}

// A computer's building attacker sees an armed enemy inside its scan radius but beyond its
// weapon's reach: it goes after it and comes within reach. Given the pursuit afresh on every
// tick, the move the pursuit decides on was replaced before it could start, and the attacker
// stood where it was for good.
TEST(AttackBuilding, AnEnemyInSightButOutOfReachIsGoneAfter)
{
    test::ScenarioWorld world(std::vector<std::string>(12, std::string(40, '.')));
    // Taken before DefaultGameData is built and set again after it, so the scenario goes on with
    // its own sprite catalogue whatever the data fixture does with the global.
    SpriteCatalogClass* sets = theSpriteCatalog;
    test::DefaultGameData data;
    ScopedGlobal<SpriteCatalogClass*> scenarioSets(theSpriteCatalog, sets);
    world.Player(0, true);
    GameObjectClass* o = world.AddVehicle(0, {3, 5}, 570);
    // As near its own buildings: the scan reaches twice as far as the weapon.
    auto* row = const_cast<DataRowClass*>(GameRuleClass::GetKindRow(o));
    row->Autoattackrange = static_cast<int16_t>(2 * row->Autoattackrange);
    const int32_t scan = row->Autoattackrange;
    const int32_t reach = GameRuleClass::GetWeaponRange(o);
    // The premise of the test: there must be a band more than one cell wide in which the enemy is
    // seen but cannot be hit.
    ASSERT_GT(scan, reach + 24);
    // The middle of that band in whole cells. With a reach of 120 and a scan of 240, for example,
    // it is 360 / 2 / 24 = 7 cells, or 168 pixels.
    const int32_t cells = (reach + scan) / 2 / 24;
    GameObjectClass* enemy = world.AddVehicle(1, {3 + cells, 5}, 580);
    o->behaviour = BehaviourCode::AttackBuilding;
    const PointClass start = test::CellOfObject(o);
    int32_t t = 0;
    // Stops as soon as the target is within the weapon's reach, and after 600 ticks at the latest,
    // so an attacker that stands still makes the test fail and not hang.
    for (; t < 600 && !GameRuleClass::IsTargetInRange(o); ++t) {
        world.Tick();
    }
    EXPECT_LT(t, 600) << "at " << test::CellOfObject(o).x << " (from " << start.x << "), order " << o->order
                      << ", step " << o->step << ", action " << o->action << ", path state " << o->pathState;
    // Being in range is not enough: the fire target must be the enemy that was placed here.
    EXPECT_EQ(o->targetId, enemy->id);
}

} // namespace
