// Reactions to an attack: the reaction table by category, owner and step with the neighbours
// it alerts, the hit of a projectile resolved to its shooter, the defenders a computer
// player's building calls (at most five), the flight of an unarmed vehicle, running over,
// and stranding; every death counted once.
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/UnitRow.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "play/control/AlertList.h"
#include "players/Player.h"
#include "support/ScopedGlobal.h"
#include "support/StrictWorldServices.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::MapWorld;
using test::ScopedGlobal;

constexpr int16_t kTank = 570;
constexpr int16_t kNoCode = 0;

std::vector<std::string> Land(int32_t n)
{
    return std::vector<std::string>(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
}

// The scatter cell the computer AI would give.
class ScatterServices : public test::StrictWorldServices {
public:
    PointClass FindScatterPoint(PlayerClass*, GameObjectClass*, int32_t, int32_t, int32_t, int32_t) override
    {
        ++asked;
        return scatter;
    }
    PointClass scatter{8, 8};
    int asked = 0;
};

class Reactions : public ::testing::Test {
protected:
    Reactions() : world_(Land(30)) {}

    // An object of the side at the centre of the cell, listed there and in its player's kind
    // (so that references find it), without a sprite set; side 1 is a computer player when
    // `computer`.
    GameObjectClass* Put(int side, int16_t category, int16_t kind, PointClass cell, bool computer = false)
    {
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        PlayerClass* owner = world_.Player(side);
        owner->computerFlag = computer ? 1 : owner->computerFlag;
        ObjectKindClass* kindObject = owner->GetObjectKind(category, kind);
        auto* o = new GameObjectClass(nextId_++, category, kind, kindObject, 0, cell.x * 24 + 12,
                                      cell.y * 24 + 12, 1, owner, kNoOrder, LifeState::Alive, 0, 0);
        if (kindObject) {
            kindObject->AddToList(o);
        } else {
            loose_.emplace_back(o);
        }
        world_.List(o, cell);
        return o;
    }

    test::AvailabilityFixture kinds_{{{1, 400, {"*"}}, {1, 380, {"*"}}}};
    test::DefaultGameData data_;
    MapWorld world_;
    ScatterServices services_;
    std::unique_ptr<CellSearchClass> search_ = std::make_unique<CellSearchClass>();
    ScopedGlobal<CellSearchClass*> searchSet_{theCellSearch, search_.get()};
    std::vector<std::unique_ptr<GameObjectClass>> loose_;
    uint32_t nextId_ = 100;
};

// The reaction of O (side 1, in cell (5, 5)) to a tank of side 0 in cell (9, 5), and whether
// an armed tank of O's side in the neighbouring cell (5, 4) is alerted (it answers as the
// table says for it: 1011 for a human's idle unit, 1019 for a computer's).
struct ReactionCase {
    const char* name;
    int16_t category;
    int16_t kind;
    bool computer;
    int16_t step;
    int16_t attackerCategory; // the attacker's category: a tank, or an aircraft (10)
    int16_t order;            // what O is ordered; kNoOrder: nothing
    bool keepsPoint;          // the order's point is O's own target point, not the attacker's
    bool neighbourAlerted;
    uint8_t behaviour; // O's behaviour afterwards
};

// clang-format off
const ReactionCase kReactions[] = {
    {"HumanIdleTankCounterAttacks", Category::Vehicle, kTank, false, 0, Category::Vehicle, 1011, false, true, 0},
    {"HumanHoldingTankHolds", Category::Vehicle, kTank, false, 182, Category::Vehicle, 1062, false, true, 0},
    {"HumanAttackMoveGuards", Category::Vehicle, kTank, false, 184, Category::Vehicle, 1065, true, true, 0},
    {"HumanSoldierCounterAttacks", Category::Infantry, 430, false, 0, Category::Vehicle, 1011, false, true, 0},
    {"HumanAttackingTankKeepsFighting", Category::Vehicle, kTank, false, 110, Category::Vehicle, kNoOrder, false, false, 0},
    {"ComputerTankPursues", Category::Vehicle, kTank, true, 0, Category::Vehicle, 1019, false, true, 10},
    {"ComputerTankAnswersAnAircraftAlone", Category::Vehicle, kTank, true, 0, Category::AirCraft, 1011, false, false, 0},
    {"BoardingIgnoresIt", Category::Vehicle, kTank, true, 164, Category::Vehicle, kNoOrder, false, false, 0},
    {"TurretBuildingTakesAim", Category::Building, 120, true, 0, Category::Vehicle, 1047, false, false, 0},
    {"AircraftCounterAttacks", Category::AirCraft, 10, false, 0, Category::Vehicle, 1011, false, true, 0},
    // A human's units on steps 183 and 186 are already fighting (attack steps).
    {"HumanGuardingTankKeepsFighting", Category::Vehicle, kTank, false, 186, Category::Vehicle, kNoOrder, false, false, 0},
    {"ComputerAircraftOnGuardGuards", Category::AirCraft, 10, true, 186, Category::Vehicle, 1065, true, true, 0},
    {"ComputerShipHolds", Category::Ship, 970, true, 183, Category::Vehicle, 1062, false, true, 0},
};
// clang-format on

class ReactionTable : public Reactions, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTable, TheObjectAndItsNeighbourAnswer)
{
    const ReactionCase& c = GetParam();
    GameObjectClass* attacker = c.attackerCategory == Category::AirCraft
                                    ? Put(0, Category::AirCraft, 10, {9, 5})
                                    : Put(0, Category::Vehicle, kTank, {9, 5});
    GameObjectClass* o = Put(1, c.category, c.kind, {5, 5}, c.computer);
    GameObjectClass* neighbour = Put(1, Category::Vehicle, kTank, {5, 4});
    o->step = c.step;
    o->targetX = 40;
    o->targetY = 50;
    GameRuleClass::ReactToAttacker(o, attacker);
    EXPECT_EQ(o->order, c.order);
    if (c.order != kNoOrder) {
        EXPECT_EQ(o->targetX, c.keepsPoint ? 40 : attacker->centreX);
        EXPECT_EQ(o->targetY, c.keepsPoint ? 50 : attacker->centreY);
    }
    EXPECT_EQ(o->behaviour, c.behaviour);
    EXPECT_EQ(neighbour->order, c.neighbourAlerted ? (c.computer ? 1019 : 1011) : kNoOrder);
    if (c.neighbourAlerted) {
        EXPECT_EQ(neighbour->orderTargetId, attacker->id);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReactionTable, ::testing::ValuesIn(kReactions),
                         [](const ::testing::TestParamInfo<ReactionCase>& info) { return info.param.name; });

// Nothing answers a friend, nor does scenery or a dying object; a human's moving tank takes
// the attacker as its fire target and moves on.
TEST_F(Reactions, WhoDoesNotAnswer)
{
    GameObjectClass* attacker = Put(0, Category::Vehicle, kTank, {9, 5});
    GameObjectClass* friendTank = Put(0, Category::Vehicle, kTank, {5, 5});
    GameRuleClass::ReactToAttacker(friendTank, attacker);
    EXPECT_EQ(friendTank->order, kNoOrder);

    GameObjectClass* dying = Put(1, Category::Vehicle, kTank, {6, 6});
    dying->lifeState = LifeState::Dying;
    GameRuleClass::ReactToAttacker(dying, attacker);
    EXPECT_EQ(dying->order, kNoOrder);

    GameObjectClass* moving = Put(1, Category::Vehicle, kTank, {7, 7});
    moving->step = 1;
    GameRuleClass::ReactToAttacker(moving, attacker);
    EXPECT_EQ(moving->order, kNoOrder);
    EXPECT_EQ(moving->targetId, attacker->id);
    EXPECT_EQ(moving->targetPlayer, OwnerIdOf(attacker));
}

// A hit resolves the projectile's shooter; a shooter that is gone provokes nothing.
TEST_F(Reactions, OnHitAnswersTheShooter)
{
    GameObjectClass* shooter = Put(0, Category::Vehicle, kTank, {9, 5});
    GameObjectClass* o = Put(1, Category::Vehicle, kTank, {5, 5});
    GameObjectClass* projectile = world_.NewObject(Category::Weapon, 770, 120, 120);
    projectile->orderTargetPlayer = OwnerIdOf(shooter);
    projectile->orderTargetCategory = shooter->category;
    projectile->orderTargetKind = shooter->kind;
    projectile->orderTargetId = shooter->id + 1000;
    GameRuleClass::OnHit(o, projectile);
    EXPECT_EQ(o->order, kNoOrder) << "no such shooter";
    projectile->orderTargetId = shooter->id;
    GameRuleClass::OnHit(o, projectile);
    EXPECT_EQ(o->order, 1011);
    EXPECT_EQ(o->orderTargetId, shooter->id);
}

// A computer player's unarmed building calls five armed units: those of the square of 5
// cells around it first (walked column by column), then those of the start rectangle.
TEST_F(Reactions, AtMostFiveDefendersAreCalled)
{
    PlayerClass* ai = world_.Player(1);
    ai->computerFlag = 1;
    ai->startTopLeft = {20, 20};
    ai->startBottomRight = {24, 24};
    GameObjectClass* attacker = Put(0, Category::Vehicle, kTank, {3, 10});
    GameObjectClass* lab = Put(1, Category::Building, 100, {10, 10}, true);
    ASSERT_EQ(GameRuleClass::IsArmed(lab), 0);
    // In walk order: (6, 12), (8, 5), (8, 9) in the square; (16, 10) outside both; then
    // (21, 22), (21, 23), (23, 20) in the start rectangle.
    const PointClass cells[] = {{8, 9}, {6, 12}, {8, 5}, {16, 10}, {23, 20}, {21, 23}, {21, 22}};
    std::vector<GameObjectClass*> units;
    for (const PointClass cell : cells) {
        units.push_back(Put(1, Category::Vehicle, kTank, cell, true));
    }
    GameObjectClass* harvester = Put(1, Category::Vehicle, 610, {9, 9}, true);
    GameRuleClass::ReactToAttacker(lab, attacker);

    const bool sent[] = {true, true, true, false, false, true, true};
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(units[i]->behaviour, sent[i] ? 10 : 0);
        EXPECT_EQ(units[i]->order, sent[i] ? 1019 : kNoOrder);
        if (sent[i]) {
            EXPECT_EQ(units[i]->orderTargetId, attacker->id);
        }
    }
    EXPECT_EQ(harvester->behaviour, 0) << "harvesters are no defenders";

    // An air attack calls nobody.
    GameObjectClass* plane = Put(0, Category::AirCraft, 10, {2, 2});
    units[3]->behaviour = 0;
    GameRuleClass::CallDefenders(lab, plane);
    EXPECT_EQ(units[3]->order, kNoOrder);
}

// An idle unarmed vehicle moves to the scatter cell; a construction truck only toward its
// own start rectangle (its square of one cell must overlap it).
TEST_F(Reactions, UnarmedVehiclesFlee)
{
    GameObjectClass* attacker = Put(0, Category::Vehicle, kTank, {3, 10});
    GameObjectClass* harvester = Put(1, Category::Vehicle, 610, {10, 10});
    GameRuleClass::ReactToAttacker(harvester, attacker);
    EXPECT_EQ(harvester->order, 1000);
    EXPECT_EQ(harvester->targetX, 8 * 24);
    EXPECT_EQ(harvester->targetY, 8 * 24);

    PlayerClass* owner = world_.Player(1);
    owner->startTopLeft = {10, 10};
    owner->startBottomRight = {12, 12};
    GameObjectClass* truck = Put(1, Category::Vehicle, 720, {11, 11});
    GameRuleClass::FleeFromAttack(truck);
    EXPECT_EQ(truck->order, kNoOrder) << "(8, 8) is two cells from the rectangle";
    services_.scatter = {9, 9};
    GameRuleClass::FleeFromAttack(truck);
    EXPECT_EQ(truck->order, kNoOrder) << "its square only touches the rectangle's corner";
    services_.scatter = {12, 10};
    GameRuleClass::FleeFromAttack(truck);
    EXPECT_EQ(truck->order, 1000);
    EXPECT_EQ(truck->targetX, 12 * 24);

    // A busy vehicle stays.
    GameObjectClass* busy = Put(1, Category::Vehicle, 610, {14, 14});
    busy->step = 144;
    const int asked = services_.asked;
    GameRuleClass::FleeFromAttack(busy);
    EXPECT_EQ(busy->order, kNoOrder);
    EXPECT_EQ(services_.asked, asked);
}

// ---- Running over ---------------------------------------------------------------------------

TEST_F(Reactions, Crushing)
{
    struct Case {
        const char* name;
        int16_t crusher;
        bool crushable; // the crusher's row [Crushable]
        int16_t victimCategory;
        int16_t victimKind;
        int16_t hitPoints;
        int result;
        int16_t hitPointsAfter;
        uint8_t slotIndex;
    };
    const Case cases[] = {
        {"BigBowlOverABuilding", 724, true, Category::Building, 100, 800, 1, 750, 0},
        {"EarthTankOverAVehicle", kTank, true, Category::Vehicle, kTank, 300, 0, 300, 0},
        {"BigBossOverASoldier", 575, true, Category::Infantry, 430, 30, 1, 0, 1},
        {"WalkerOverASoldier", 690, true, Category::Infantry, 430, 80, 1, 30, 0},
        {"NotACrusher", kTank, false, Category::Infantry, 430, 80, 0, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* row = dynamic_cast<GroundUnitRowClass*>(theGameData->GetRow(Category::Vehicle, c.crusher));
        ASSERT_NE(row, nullptr);
        row->Crushable = c.crushable ? 1 : 0;
        GameObjectClass* crusher = Put(0, Category::Vehicle, c.crusher, {3, 3});
        GameObjectClass* victim = Put(1, c.victimCategory, c.victimKind, {4, 3});
        victim->hitPoints = c.hitPoints;
        const int32_t lostBefore = world_.Player(1)->unitsLost + world_.Player(1)->buildingsLost;
        EXPECT_EQ(GameRuleClass::Crush(crusher, victim), c.result);
        EXPECT_EQ(victim->hitPoints, c.hitPointsAfter);
        EXPECT_EQ(victim->slotIndex, c.slotIndex);
        const int32_t lost = world_.Player(1)->unitsLost + world_.Player(1)->buildingsLost - lostBefore;
        EXPECT_EQ(lost, c.hitPointsAfter == 0 && c.result ? 1 : 0);
        if (c.result && c.hitPointsAfter == 0) {
            EXPECT_EQ(GameRuleClass::Crush(crusher, victim), 1);
            const int32_t again = world_.Player(1)->unitsLost + world_.Player(1)->buildingsLost - lostBefore;
            EXPECT_EQ(again, lost) << "a second crush counts no second death";
        }
    }
    EXPECT_EQ(world_.Player(0)->unitsDestroyed, 1);
    EXPECT_EQ(world_.Player(0)->score, 5) << "one soldier";
}

// ---- Stranding ------------------------------------------------------------------------------

// Objects on a cell that no longer carries them die, and their owner counts the loss once.
TEST(Stranding, TheCellDecides)
{
    const test::AvailabilityFixture kinds({{1, 400, {"*"}}});
    test::DefaultGameData data;
    MapWorld world({"..~~", "..~~"});
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        PointClass cell;
        int16_t action;
        bool dies;
    };
    const Case cases[] = {
        {"TankOnLand", Category::Vehicle, kTank, {0, 0}, 0, false},
        {"TankInWater", Category::Vehicle, kTank, {2, 0}, 0, true},
        {"ShipInWater", Category::Ship, 970, {3, 0}, 0, false},
        {"ShipOnLand", Category::Ship, 970, {1, 0}, 0, true},
        {"LandedPlaneInWater", Category::AirCraft, 10, {2, 1}, 0, true},
        {"FlyingPlaneOverWater", Category::AirCraft, 10, {3, 1}, 1, false},
        {"PorterAboveGround", Category::Vehicle, 722, {0, 1}, 0, true},
        {"PorterUnderGround", Category::Vehicle, 722, {1, 1}, 169, false},
    };
    ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
    int32_t deaths = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObjectClass* o = world.Place(c.category, c.kind, c.cell);
        o->owner = world.Player(1);
        o->hitPoints = 40;
        o->action = c.action;
        GameRuleClass::KillStrandedInCell(c.cell.x, c.cell.y);
        EXPECT_EQ(o->hitPoints, c.dies ? 0 : 40);
        deaths += c.dies ? 1 : 0;
        GameRuleClass::KillIfStranded(o);
        EXPECT_EQ(world.Player(1)->unitsLost, deaths) << "counted once";
    }
}

} // namespace

namespace {

// An attack on the local player's object marks the battle on the radar at the attacker;
// an attack on another player's object does not.
TEST_F(Reactions, TheLocalPlayersObjectsRaiseTheBattleAlert)
{
    AlertListClass alerts;
    test::ScopedGlobal<AlertListClass*> alerts_{theAlertList, &alerts};
    GameObjectClass* ours = Put(0, Category::Vehicle, kTank, {3, 3});
    GameObjectClass* theirs = Put(1, Category::Vehicle, kTank, {9, 5});
    test::ScopedGlobal<int32_t> local_{ours->owner->localFlag, 1};
    test::ScopedGlobal<int32_t> remote_{theirs->owner->localFlag, 0};
    GameRuleClass::ReactToAttacker(theirs, ours);
    EXPECT_EQ(alerts.GetNewestAlertPosition(), (PointClass{-1, -1})) << "not the local player's";
    GameRuleClass::ReactToAttacker(ours, theirs);
    EXPECT_EQ(alerts.GetNewestAlertPosition(), (PointClass{theirs->centreX, theirs->centreY}));
}

} // namespace
