// Cell occupancy and seats: the step admissions with their result, reason and blocker, the
// free-cell and standing tests, the seat bookkeeping, and the neighbour and seat searches.
// Every scenario is a small map with named units; 'M' is the unit asking.
#include "data/SpriteCatalog.h"
#include "map/MapWorld.h"
#include "objects/rules/GameRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using test::MapWorld;

constexpr PointClass kNoPixel = {-9999, -9999};

// A unit of a scenario. It stands at the centre of `cell` (or on seat `seat` of it, or at
// `pixel` when given); with `next` set it walks (action 1) from its cell into `next`, its
// seat target then on seat `seat` of that cell.
struct Unit {
    char name;
    int16_t category;
    PointClass cell;
    int32_t seat = -1;
    PointClass next = {-1, -1};
    int side = 0;
    int16_t life = LifeState::Alive;
    bool crusher = false;
    PointClass pixel = kNoPixel;
};

struct Scenario {
    std::vector<std::string> rows;
    std::vector<Unit> units;
};

// A vehicle kind whose row has [Crushable] in the default content (the BigBoss).
constexpr int16_t kCrusherKind = 575;

// The scenario built: the units placed and listed in their cells, owned by the players of
// their sides; crushers are of kCrusherKind, all without sprite sets (the centre is the
// position).
class Built {
public:
    Built(const Scenario& s, test::ServicesDouble& /*services*/) : world(s.rows)
    {
        for (const Unit& u : s.units) {
            PointClass centre = {u.cell.x * 24 + 12, u.cell.y * 24 + 12};
            if (u.pixel.x != kNoPixel.x) {
                centre = u.pixel;
            } else if (u.seat >= 0 && u.next.x < 0) {
                centre = world.Seat(u.cell, u.seat);
            }
            test::ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
            GameObjectClass* o =
                world.NewObject(u.category, u.crusher ? kCrusherKind : 1, centre.x, centre.y, u.life);
            world.List(o, u.cell);
            if (u.next.x >= 0) {
                MapWorld::WalkTo(o, u.cell, u.next);
                o->pathState = 1;
                if (u.seat >= 0) {
                    const PointClass seat = world.Seat(u.next, u.seat);
                    o->seatX = static_cast<int16_t>(seat.x);
                    o->seatY = static_cast<int16_t>(seat.y);
                }
            }
            o->owner = world.Player(u.side);
            names[o] = u.name;
            if (!byName.count(u.name)) {
                byName[u.name] = o;
            }
        }
    }
    GameObjectClass* operator[](char name) { return byName.at(name); }
    // The name of the unit, '-' for none.
    char NameOf(const GameObjectClass* o) const
    {
        auto it = names.find(o);
        return it == names.end() ? '-' : it->second;
    }

    MapWorld world;
    std::map<const GameObjectClass*, char> names;
    std::map<char, GameObjectClass*> byName;
};

// Three rows of land with water and a wall on the right.
const std::vector<std::string> kField = {"....~#", "....~#", "....~#"};

struct AdmissionCase {
    const char* name;
    std::vector<Unit> units;
    int result;
    int16_t reason; // -1: not written
    char blocker;   // '-' none
    int32_t seat;   // the seat chosen for an infantry mover, -1 not checked
};

// Builds the scene (with the default rows, for [Crushable]), asks the admission of M, and
// checks the result, the reason, the blocker and that something was run over (50 hit points
// taken, marked as run over) exactly in the scenarios named "Crushes..."; then `more` looks
// at what else the scenario says.
template <class More>
void Admit(const AdmissionCase& c, int (MapGridClass::*admit)(GameObjectClass*), More more)
{
    test::DefaultGameData data;
    test::ServicesDouble services;
    Built b({kField, c.units}, services);
    GameObjectClass* m = b['M'];
    m->blockReason = -1;
    std::map<const GameObjectClass*, int16_t> hitPoints;
    for (const auto& [o, name] : b.names) {
        hitPoints[o] = o->hitPoints;
    }
    EXPECT_EQ((b.world.Grid().*admit)(m), c.result);
    EXPECT_EQ(m->blockReason, c.reason);
    EXPECT_EQ(b.NameOf(m->blocker), c.blocker);
    std::vector<const GameObjectClass*> crushed;
    for (const auto& [o, name] : b.names) {
        if (o->hitPoints != hitPoints[o]) {
            EXPECT_EQ(o->hitPoints, std::max(0, hitPoints[o] - 50)) << name;
            EXPECT_EQ(o->slotIndex, 1) << name;
            crushed.push_back(o);
        }
    }
    EXPECT_EQ(!crushed.empty(), std::string(c.name).find("Crushes") == 0);
    more(b, m);
}

// ---- Infantry: ClaimNextPathCell ------------------------------------------------------------

// The mover M walks from (0, 1) into (1, 1) unless said otherwise. Its centre (12, 36) is
// nearest to seat 4 of (1, 1) (27, 32): 15.5 pixels, against 17.0 for seat 1.
// clang-format off
const AdmissionCase kClaims[] = {
    {"EmptyCellGivesTheNearestSeat", {{'M', 2, {0, 1}, -1, {1, 1}}}, 1, -1, '-', 4},
    {"FourSeatedLeaveTheFifth",
     {{'M', 2, {0, 1}, -1, {1, 1}}, {'a', 2, {1, 1}, 0}, {'b', 2, {1, 1}, 1}, {'c', 2, {1, 1}, 2}, {'d', 2, {1, 1}, 4}},
     1, -1, '-', 3},
    {"FiveSeatedGiveReason8",
     {{'M', 2, {0, 1}, -1, {1, 1}}, {'a', 2, {1, 1}, 0}, {'b', 2, {1, 1}, 1}, {'c', 2, {1, 1}, 2}, {'d', 2, {1, 1}, 3},
      {'e', 2, {1, 1}, 4}},
     0, 8, 'e', -1},
    // The neighbour scan comes first, but standing infantry fill the count in the own cell.
    {"FourSeatedAndOneMovingIn",
     {{'M', 2, {0, 1}, -1, {1, 1}}, {'n', 2, {2, 1}, 0, {1, 1}}, {'a', 2, {1, 1}, 1}, {'b', 2, {1, 1}, 2},
      {'c', 2, {1, 1}, 3}, {'d', 2, {1, 1}, 4}},
     0, 8, 'd', -1},
    {"FiveMovingInGiveReason9",
     {{'M', 2, {0, 1}, -1, {1, 1}}, {'p', 2, {1, 0}, 0, {1, 1}}, {'q', 2, {2, 0}, 1, {1, 1}}, {'r', 2, {2, 1}, 2, {1, 1}},
      {'s', 2, {2, 2}, 3, {1, 1}}, {'t', 2, {1, 2}, 4, {1, 1}}},
     0, 9, 'q', -1}, // the neighbours in direction order: p, t, s, r, q
    {"EnemyVehicleStanding", {{'M', 2, {0, 1}, -1, {1, 1}}, {'v', 5, {1, 1}, -1, {-1, -1}, 1}}, 0, 2, 'v', -1},
    {"OwnVehicleStanding", {{'M', 2, {0, 1}, -1, {1, 1}}, {'v', 5, {1, 1}}}, 0, 4, 'v', -1},
    {"EnemyVehicleAboutToStepIn", {{'M', 2, {0, 1}, -1, {1, 1}}, {'v', 5, {2, 1}, -1, {1, 1}, 1}}, 0, 3, 'v', -1},
    {"OwnVehicleAboutToStepIn", {{'M', 2, {0, 1}, -1, {1, 1}}, {'v', 5, {1, 2}, -1, {1, 1}}}, 0, 5, 'v', -1},
    // A vehicle that stands next to the cell without stepping in does not count.
    {"VehicleNextDoorStaysPut", {{'M', 2, {0, 1}, -1, {1, 1}}, {'v', 5, {2, 1}, -1, {-1, -1}, 1}}, 1, -1, '-', 4},
    {"BuildingInTheCell", {{'M', 2, {0, 1}, -1, {1, 1}}, {'B', 4, {1, 1}}}, 0, 1, 'B', -1},
    // The neighbours are asked before the cell itself.
    {"SteppingVehicleBeforeTheBuilding",
     {{'M', 2, {0, 1}, -1, {1, 1}}, {'B', 4, {1, 1}}, {'v', 5, {1, 0}, -1, {1, 1}, 1}}, 0, 3, 'v', -1},
    {"ArrivingInfantryPassesBuildings", {{'M', 2, {0, 1}, -1, {1, 1}, 0, LifeState::Arriving}, {'B', 4, {1, 1}}}, 1, -1, '-', 4},
    {"WaterIsNotInfantryGround", {{'M', 2, {3, 1}, -1, {4, 1}}}, 0, 6, '-', -1},
    // Off the map the terrain test fails first.
    {"OffTheMapIsReason6", {{'M', 2, {0, 1}, -1, {-1, 1}}}, 0, 6, '-', -1},
    // Seats 1 (27, 44) and 2 (44, 44) are 27.5 and 27.2 pixels from (36, 70): both 27 as
    // whole pixels, and the lower seat wins.
    {"SeatTieGoesToTheLowerSeat", {{'M', 2, {1, 2}, -1, {1, 1}, 0, LifeState::Alive, false, {36, 70}}}, 1, -1, '-', 1},
};
// clang-format on

class ClaimNextPathCell : public ::testing::TestWithParam<AdmissionCase> {};

TEST_P(ClaimNextPathCell, ResultReasonBlockerSeat)
{
    const AdmissionCase& c = GetParam();
    Admit(c, &MapGridClass::ClaimNextPathCell, [&](Built& b, GameObjectClass* m) {
        if (c.seat >= 0) {
            const PointClass seat = b.world.Seat(GameRuleClass::GetPathCell(m, 1), c.seat);
            EXPECT_EQ(m->seatX, seat.x);
            EXPECT_EQ(m->seatY, seat.y);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ClaimNextPathCell, ::testing::ValuesIn(kClaims),
                         [](const ::testing::TestParamInfo<AdmissionCase>& info) { return info.param.name; });

// ---- Vehicles and ships: CanEnterNextPathCell -----------------------------------------------

// clang-format off
const AdmissionCase kEntries[] = {
    {"EmptyCell", {{'M', 5, {0, 1}, -1, {1, 1}}}, 1, -1, '-', -1},
    {"CrushesHostileInfantry", {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Alive, true}, {'i', 2, {1, 1}, 0, {-1, -1}, 1}}, 1,
     -1, '-', -1},
    {"CannotCrushWithoutTheKind", {{'M', 5, {0, 1}, -1, {1, 1}}, {'i', 2, {1, 1}, 0, {-1, -1}, 1}}, 0, 2, 'i', -1},
    {"OwnInfantryStops", {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Alive, true}, {'i', 2, {1, 1}, 0}}, 0, 4, 'i', -1},
    {"CrushesHostileInfantryStepping",
     {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Alive, true}, {'i', 2, {1, 0}, 0, {1, 1}, 1}}, 1, -1, '-', -1},
    {"OtherVehicleStepping", {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Alive, true}, {'v', 5, {2, 1}, -1, {1, 1}, 1}}, 0, 3,
     'v', -1},
    {"OwnVehicleStepping", {{'M', 5, {0, 1}, -1, {1, 1}}, {'v', 5, {2, 1}, -1, {1, 1}}}, 0, 5, 'v', -1},
    {"BuildingStopsAUnitOffTheCorner", {{'M', 5, {0, 1}, -1, {1, 1}}, {'B', 4, {1, 1}}}, 0, 1, 'B', -1},
    {"BuildingLetsAUnitOnTheCornerPass", {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Alive, false, {24, 24}}, {'B', 4, {1, 1}}},
     1, -1, '-', -1},
    // A corner needs both axes on the cell's edge.
    {"BuildingStopsAUnitOnAnEdgeOnlyX", {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Alive, false, {24, 36}}, {'B', 4, {1, 1}}},
     0, 1, 'B', -1},
    {"BuildingStopsAUnitOnAnEdgeOnlyY", {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Alive, false, {36, 24}}, {'B', 4, {1, 1}}},
     0, 1, 'B', -1},
    {"BuildingLetsAnArrivingUnitPass", {{'M', 5, {0, 1}, -1, {1, 1}, 0, LifeState::Arriving}, {'B', 4, {1, 1}}}, 1, -1, '-',
     -1},
    {"ShipStopsForAnything", {{'M', 8, {4, 0}, -1, {4, 1}}, {'s', 8, {3, 1}, -1, {4, 1}, 1}}, 0, 3, 's', -1},
    {"ShipOntoLand", {{'M', 8, {4, 0}, -1, {3, 0}}}, 0, 6, '-', -1},
    // Terrain first, then the neighbours, then the cell.
    {"TerrainBeforeUnits", {{'M', 5, {3, 1}, -1, {4, 1}}, {'v', 5, {3, 2}, -1, {4, 1}, 1}}, 0, 6, '-', -1},
    {"SteppingVehicleBeforeTheBuilding",
     {{'M', 5, {0, 1}, -1, {1, 1}}, {'B', 4, {1, 1}}, {'v', 5, {1, 0}, -1, {1, 1}, 1}}, 0, 3, 'v', -1},
};
// clang-format on

class CanEnterNextPathCell : public ::testing::TestWithParam<AdmissionCase> {};

TEST_P(CanEnterNextPathCell, ResultReasonBlocker)
{
    Admit(GetParam(), &MapGridClass::CanEnterNextPathCell, [](Built&, GameObjectClass*) {});
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CanEnterNextPathCell, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<AdmissionCase>& info) { return info.param.name; });

// ---- Staying: CheckCellAtPosition -----------------------------------------------------------

// clang-format off
const AdmissionCase kStays[] = {
    {"Alone", {{'M', 5, {1, 1}}}, 1, -1, '-', -1},
    {"AnotherUnitOnThePoint", {{'M', 5, {1, 1}}, {'v', 5, {1, 1}, -1, {-1, -1}, 1}}, 0, 101, 'v', -1},
    {"OwnUnitOnThePoint", {{'M', 2, {1, 1}}, {'v', 5, {1, 1}}}, 0, 102, 'v', -1},
    {"FourInfantryOnThePoint",
     {{'M', 2, {1, 1}}, {'a', 2, {1, 1}}, {'b', 2, {1, 1}}, {'c', 2, {1, 1}}, {'d', 2, {1, 1}}}, 1, -1, '-', -1},
    {"FiveInfantryOnThePoint",
     {{'M', 2, {1, 1}}, {'a', 2, {1, 1}}, {'b', 2, {1, 1}}, {'c', 2, {1, 1}}, {'d', 2, {1, 1}}, {'e', 2, {1, 1}}}, 0, 103,
     'e', -1},
    {"InfantryOnOtherSeatsDoNotCount", {{'M', 2, {1, 1}}, {'a', 2, {1, 1}, 1}, {'v', 5, {1, 1}, 2}}, 1, -1, '-', -1},
    {"BuildingAndOffTheCorner", {{'M', 5, {1, 1}}, {'B', 4, {1, 1}}}, 0, 100, 'B', -1},
    {"BuildingAndArriving", {{'M', 5, {1, 1}, -1, {-1, -1}, 0, LifeState::Arriving}, {'B', 4, {1, 1}, 1}}, 1, -1, '-', -1},
    {"BuildingAndOnTheCorner", {{'M', 5, {1, 1}, -1, {-1, -1}, 0, LifeState::Alive, false, {24, 24}}, {'B', 4, {1, 1}}}, 1, -1,
     '-', -1},
    {"BuildingAndOnAnEdgeOnly", {{'M', 5, {1, 1}, -1, {-1, -1}, 0, LifeState::Alive, false, {24, 30}}, {'B', 4, {1, 1}}}, 0,
     100, 'B', -1},
    {"CrushesHostileOnThePoint", {{'M', 5, {1, 1}, -1, {-1, -1}, 0, LifeState::Alive, true}, {'i', 2, {1, 1}, -1, {-1, -1}, 1}},
     1, -1, '-', -1},
    {"CrushesHostileInTheCell", {{'M', 5, {1, 1}, -1, {-1, -1}, 0, LifeState::Alive, true}, {'i', 2, {1, 1}, 3, {-1, -1}, 1}},
     1, -1, '-', -1},
    {"ShipMeetsAShip", {{'M', 8, {4, 1}}, {'s', 8, {4, 1}, -1, {-1, -1}, 1}}, 0, 101, 's', -1},
    {"OffTheMap", {{'M', 5, {0, 1}, -1, {-1, -1}, 0, LifeState::Alive, false, {-5, 30}}}, 0, 104, '-', -1},
};
// clang-format on

class CheckCellAtPosition : public ::testing::TestWithParam<AdmissionCase> {};

TEST_P(CheckCellAtPosition, ResultReasonBlocker)
{
    Admit(GetParam(), &MapGridClass::CheckCellAtPosition, [](Built&, GameObjectClass*) {});
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CheckCellAtPosition, ::testing::ValuesIn(kStays),
                         [](const ::testing::TestParamInfo<AdmissionCase>& info) { return info.param.name; });

// ---- Free-cell tests ------------------------------------------------------------------------

// Each row asks every test about cell (1, 1) for the mover M standing in (0, 1).
struct FreeCase {
    const char* name;
    std::vector<Unit> units;
    int isCellFreeFor;
    char blocker;
    int canEnterCell;
    int canEnterByBlocker;
    int isCellFreeByBlocker;
    int isCellFreeOfUnits;
    int isCellFreeToStand;
};

// clang-format off
const FreeCase kFree[] = {
    {"Empty", {{'M', 5, {0, 1}}}, 1, '-', 1, 1, 1, 1, 1},
    {"VehicleStanding", {{'M', 5, {0, 1}}, {'v', 5, {1, 1}}}, 0, 'v', 0, 0, 0, 0, 0},
    {"InfantryStandingBlocksAVehicle", {{'M', 5, {0, 1}}, {'i', 2, {1, 1}, 0}}, 0, 'i', 0, 1, 1, 0, 0},
    {"InfantryStandingLetsInfantryIn", {{'M', 2, {0, 1}}, {'i', 2, {1, 1}, 0}}, 1, '-', 1, 1, 1, 1, 1},
    {"FiveInfantryFillTheCell",
     {{'M', 2, {0, 1}}, {'a', 2, {1, 1}, 0}, {'b', 2, {1, 1}, 1}, {'c', 2, {1, 1}, 2}, {'d', 2, {1, 1}, 3},
      {'e', 2, {1, 1}, 4}},
     0, 'e', 0, 0, 0, 0, 0},
    // Heading units count for IsCellFreeFor and its relatives only.
    {"VehicleHeadingIn", {{'M', 5, {0, 1}}, {'v', 5, {2, 1}, -1, {1, 1}}}, 0, 'v', 1, 1, 0, 1, 0},
    {"BuildingBlocks", {{'M', 5, {0, 1}}, {'B', 4, {1, 1}}}, 0, 'B', 0, 0, 0, 0, 0},
    {"BuildingLetsArrivingThrough", {{'M', 5, {0, 1}, -1, {-1, -1}, 0, LifeState::Arriving}, {'B', 4, {1, 1}}}, 1, '-', 1, 1,
     1, 0, 1},
    // An aircraft asks the land test alone: nothing blocks it but buildings and terrain.
    {"AircraftIgnoresUnits", {{'M', 3, {0, 1}}, {'v', 5, {1, 1}}}, 1, '-', 1, 0, 0, 0, 1},
};
// clang-format on

class FreeCell : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeCell, EveryTestOnTheSameScene)
{
    const FreeCase& c = GetParam();
    test::ServicesDouble services;
    Built b({kField, c.units}, services);
    MapGridClass& grid = b.world.Grid();
    GameObjectClass* m = b['M'];
    EXPECT_EQ(grid.IsCellFreeFor(m, 1, 1), c.isCellFreeFor);
    EXPECT_EQ(b.NameOf(m->blocker), c.blocker);
    m->blocker = m;
    EXPECT_EQ(grid.IsCellFreeForQuiet(m, 1, 1), c.isCellFreeFor);
    EXPECT_EQ(m->blocker, m) << "the quiet test leaves the blocker";
    EXPECT_EQ(grid.CanEnterCell(m, 1, 1), c.canEnterCell);
    EXPECT_EQ(grid.CanEnterCellByBlocker(m, 1, 1), c.canEnterByBlocker);
    EXPECT_EQ(grid.IsCellFreeByBlocker(m, 1, 1), c.isCellFreeByBlocker);
    EXPECT_EQ(grid.IsCellFreeOfUnits(m, 1, 1), c.isCellFreeOfUnits);
    EXPECT_EQ(grid.IsCellFreeToStand(m, 1, 1), c.isCellFreeToStand);
    // Water and off the map refuse every unit that needs land.
    if (m->category != 8) {
        EXPECT_EQ(grid.IsCellFreeFor(m, 4, 1), 0);
        EXPECT_EQ(grid.CanEnterCell(m, 4, 1), 0);
        EXPECT_EQ(grid.IsCellFreeFor(m, -1, 1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FreeCell, ::testing::ValuesIn(kFree),
                         [](const ::testing::TestParamInfo<FreeCase>& info) { return info.param.name; });

// ---- Seats, neighbours, building ground -----------------------------------------------------

TEST(Seats, TakeSeatAndAddSeatOccupant)
{
    test::ServicesDouble services;
    Built b(
        {kField, {{'a', 2, {1, 1}, 3}, {'b', 2, {1, 1}, -1, {-1, -1}, 0, LifeState::Alive, false, {30, 30}}}},
        services);
    MapGridClass& grid = b.world.Grid();
    GameObjectClass* a = b['a'];
    SeatTally tally;
    EXPECT_EQ(grid.TakeSeat(a, tally, 1, 1), 1);
    EXPECT_EQ(tally.occupants[3], a);
    EXPECT_EQ(tally.used[3], 1);
    EXPECT_EQ(tally.count, 1);
    EXPECT_EQ(grid.TakeSeat(a, tally, 1, 1), 0) << "already an occupant";
    EXPECT_EQ(grid.TakeSeat(a, tally, 2, 1), 0) << "its seat lies in another cell";
    // b's seat target is its centre, which is no seat point.
    EXPECT_EQ(grid.TakeSeat(b['b'], tally, 1, 1), 0);
    EXPECT_EQ(tally.count, 1);

    const GameObjectClass* occupants[kSeatCount] = {};
    for (int i = 0; i < kSeatCount; ++i) {
        occupants[i] = i == 2 ? nullptr : reinterpret_cast<const GameObjectClass*>(&occupants[i]);
    }
    EXPECT_EQ(MapGridClass::AddSeatOccupant(occupants, a), 1);
    EXPECT_EQ(occupants[2], a);
    EXPECT_EQ(MapGridClass::AddSeatOccupant(occupants, a), 0);
    EXPECT_EQ(MapGridClass::AddSeatOccupant(occupants, b['b']), 0) << "all five taken";
    EXPECT_DOUBLE_EQ(grid.GetSeatDistance(a, 0, 1, 1), std::sqrt(8.0 * 8.0 + 4.0 * 4.0));
}

// Seat distances take the cell's pixel column as 16 bits, and the seat choice compares them
// as 16-bit values: beyond 32,767 pixels a distance wraps below every nearer one. (Only a
// tile size far above the usual 24 makes such numbers; the widths stay as they are.)
TEST(Seats, DistancesAreSixteenBitValues)
{
    test::ServicesDouble services;
    Built b({{std::string(111, '.')}, {{'a', 2, {0, 0}}}}, services);
    MapGridClass& grid = b.world.Grid();
    GameObjectClass* a = b['a'];
    a->centreX = 0;
    a->centreY = 12;
    // 1400 x 24 = 33,600 is -31,936 in 16 bits; seat 0 lies 12 pixels on.
    EXPECT_DOUBLE_EQ(grid.GetSeatDistance(a, 0, 1400, 0), 31924.0);

    // From x = -30,120 the seats of cell (110, 0) lie 32,763 (seats 1 and 4), 32,772 (seat 0)
    // and 32,780 pixels (seats 2 and 3) away: seat 0's distance is the smallest in 16 bits.
    a->centreX = -30120;
    MapWorld::WalkTo(a, {109, 0}, {110, 0});
    ASSERT_EQ(grid.ClaimNextPathCell(a), 1);
    EXPECT_EQ(a->seatX, 110 * 24 + 12);
    EXPECT_EQ(a->seatY, 12);
}

// The "heads for" rule: a unit heads for the next cell of its path while it moves, while it
// is about to move (action 1005) and while its movement state is not 4 (a search under way
// or a path to walk); idle with state 4 it heads for the cell it stands in. Three tests of
// cell (1, 1) count the units that head for it from a neighbour.
TEST(HeadsFor, DecidesTheFreeCellTheBuildingGroundAndTheSeat)
{
    struct Case {
        const char* name;
        int16_t action;
        int16_t pathState;
        bool heads;
    };
    const Case kCases[] = {
        {"moving", 1, 1, true},
        {"about to move", 1005, 4, true},
        {"a path under way", 0, 1, true},
        {"idle", 0, 4, false},
    };
    for (const Case& c : kCases) {
        test::ServicesDouble services;
        Built b({kField, {{'M', 5, {0, 1}}, {'v', 5, {2, 1}, -1, {1, 1}}}}, services);
        GameObjectClass* v = b['v'];
        v->action = c.action;
        v->pathState = c.pathState;
        MapGridClass& grid = b.world.Grid();
        EXPECT_EQ(grid.IsCellFreeFor(b['M'], 1, 1), c.heads ? 0 : 1) << c.name;
        EXPECT_EQ(grid.IsCellClearForBuilding(1, 1), c.heads ? 0 : 1) << c.name;
        EXPECT_EQ(grid.FindFreeSeat(1, 1), c.heads ? -1 : 0) << c.name;
    }
}

TEST(Seats, FindFreeSeat)
{
    struct Case {
        const char* name;
        std::vector<Unit> units;
        int16_t expected;
    };
    // clang-format off
    const Case kCases[] = {
        {"empty", {}, 0},
        {"seats 0 and 1 taken", {{'a', 2, {1, 1}, 0}, {'b', 2, {1, 1}, 1}}, 2},
        {"a soldier heading for seat 0", {{'a', 2, {0, 1}, 0, {1, 1}}}, 1},
        {"full",
         {{'a', 2, {1, 1}, 0}, {'b', 2, {1, 1}, 1}, {'c', 2, {1, 1}, 2}, {'d', 2, {1, 1}, 3}, {'e', 2, {1, 1}, 4}},
         -1},
        {"a vehicle", {{'v', 5, {1, 1}}}, -1},
        {"a building", {{'B', 4, {1, 1}}}, -1},
    };
    // clang-format on
    for (const Case& c : kCases) {
        test::ServicesDouble services;
        Built b({kField, c.units}, services);
        EXPECT_EQ(b.world.Grid().FindFreeSeat(1, 1), c.expected) << c.name;
        EXPECT_EQ(b.world.Grid().FindFreeSeat(4, 1), -1) << "water";
        EXPECT_EQ(b.world.Grid().FindFreeSeat(9, 1), -1) << "off the map";
    }
}

TEST(Neighbours, FindFreeNeighbour)
{
    test::ServicesDouble services;
    // M at (1, 1): (1, 0) holds a vehicle, (0, 0) is free.
    Built b({{"#...", ".M..", "...."}, {{'M', 5, {1, 1}}, {'v', 5, {1, 0}}, {'s', 5, {0, 1}}}}, services);
    EXPECT_EQ(b.world.Grid().FindFreeNeighbour(b['M']), (PointClass{0, 2}))
        << "(1, 0) taken, (0, 0) no land, (0, 1) taken";
    // A unit on ground that does not carry it: (0, 0), not (-1, -1).
    Built water({{"~~~", "~~~"}, {{'M', 5, {1, 1}}}}, services);
    EXPECT_EQ(water.world.Grid().FindFreeNeighbour(water['M']), (PointClass{0, 0}));
    Built boxed({{"###", "#.#", "###"}, {{'M', 5, {1, 1}}}}, services);
    EXPECT_EQ(boxed.world.Grid().FindFreeNeighbour(boxed['M']), (PointClass{-1, -1}));
}

TEST(BuildingGround, IsCellClearForBuildingAndVacant)
{
    struct Case {
        const char* name;
        std::vector<Unit> units;
        int clear;
        int vacant;
    };
    // clang-format off
    const Case kCases[] = {
        {"empty", {}, 1, 1},
        {"a unit standing there", {{'a', 2, {1, 1}, 0}}, 0, 0},
        // Listed only because its picture overlaps the cell: it stands in (0, 1).
        {"a unit overlapping", {{'a', 5, {1, 1}, -1, {-1, -1}, 0, LifeState::Alive, false, {20, 36}}}, 1, 1},
        {"a unit in a neighbour stepping in", {{'a', 5, {2, 1}, -1, {1, 1}}}, 0, 1},
        {"a unit in a neighbour staying", {{'a', 5, {2, 1}}}, 1, 1},
        {"a building", {{'B', 4, {1, 1}}}, 0, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        test::ServicesDouble services;
        Built b({kField, c.units}, services);
        EXPECT_EQ(b.world.Grid().IsCellClearForBuilding(1, 1), c.clear) << c.name;
        EXPECT_EQ(b.world.Grid().IsCellVacant(1, 1), c.vacant) << c.name;
    }
    test::ServicesDouble services;
    Built b({kField, {}}, services);
    EXPECT_EQ(b.world.Grid().IsCellClearForBuilding(-1, 0), 0);
    EXPECT_EQ(b.world.Grid().IsCellVacant(6, 0), 0);
}

TEST(Standing, WeaponsLandingAndAircraft)
{
    test::ServicesDouble services;
    Built b({kField,
             {{'w', 6, {0, 0}},
              {'v', 5, {0, 0}},
              {'M', 3, {1, 1}},
              {'x', 5, {1, 1}},
              {'A', 3, {2, 2}},
              {'B', 4, {2, 0}}}},
            services);
    MapGridClass& grid = b.world.Grid();
    EXPECT_EQ(grid.IsCellFreeOfUnits(b['w'], 0, 0), 0) << "the object itself is listed";
    EXPECT_EQ(grid.IsCellFreeOfUnits(b['w'], 1, 1), 1) << "weapons ignore units";
    EXPECT_EQ(grid.IsCellFreeOfUnits(b['v'], 1, 1), 0);
    EXPECT_EQ(grid.IsCellFreeOfUnits(b['w'], 2, 0), 0) << "but not buildings";
    EXPECT_EQ(grid.IsCellFreeForLanding(b['M'], 1, 1), 0) << "x stands there";
    EXPECT_EQ(grid.IsCellFreeForLanding(b['M'], 0, 1), 1);
    // An aircraft listed where it lands does not stand in its own way.
    EXPECT_EQ(grid.IsCellFreeForLanding(b['A'], 2, 2), 1);
    EXPECT_EQ(grid.IsCellFreeOfUnits(b['A'], 2, 2), 0) << "as it does for the units test";
    GameObjectClass* m = b['M'];
    m->goalCellX = 2;
    m->goalCellY = 1;
    EXPECT_EQ(grid.IsDestinationFree(m), 1);
    m->goalCellY = 2;
    EXPECT_EQ(grid.IsDestinationFree(m), 0);
    // An aircraft on the ground (action 0) does not mind aircraft; one in the air does.
    EXPECT_EQ(grid.IsCellFreeOfAircraft(m, 2, 2), 1);
    m->action = 5;
    EXPECT_EQ(grid.IsCellFreeOfAircraft(m, 2, 2), 0);
    EXPECT_EQ(grid.IsCellFreeOfAircraft(m, 1, 1), 1) << "itself it does not mind";
}

TEST(Nearness, IsNearOwnObjectIsStrictlyInsideTheRadius)
{
    MapWorld world(test::RandomRows(40, 0, 1));
    PlayerClass* player = world.Player(0);
    // The energy barrier is a building kind that every player has.
    player->GetObjectKind(4, 316)->CreateObject(1, 4, 316, 0, 5 * 24, 5 * 24, 1, player, 0, 0, kNoOrder,
                                                LifeState::Alive, 0, 0, 0);
    // Fifteen cells away in a straight line is near; sixteen is not.
    EXPECT_EQ(world.Grid().IsNearOwnObject(player, 4, 20, 5, 16), 1);
    EXPECT_EQ(world.Grid().IsNearOwnObject(player, 4, 21, 5, 16), 0);
    EXPECT_EQ(world.Grid().IsNearOwnObject(player, 7, 20, 5, 16), 0) << "another category";
    EXPECT_EQ(world.Grid().IsNearOwnObject(world.Player(1), 4, 6, 5, 16), 0) << "another player";
    EXPECT_EQ(world.Grid().IsNearOwnObject(nullptr, 4, 6, 5, 16), 0) << "no player";
}

} // namespace
