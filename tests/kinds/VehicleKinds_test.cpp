// The vehicle kinds: each made by the catalogue with its producer and prerequisite, the
// construction vehicles' wandering and its random draws, the columns the turrets, cranes and
// layers step through, the alien tank's orbit, the wrecks, the walker's looks and explosion,
// and the underground porter's cells.
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/KindCatalog.h"
#include "kinds/vehicles/VehicleKinds.h"
#include "map/FlightPath.h"
#include "map/MapGrid.h"
#include "map/MapWorld.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/ObjectPool.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using test::ScopedGlobal;

std::vector<std::string> Land(int32_t width, int32_t height)
{
    // The outer count is rows and the inner one columns, so Land(12, 10) would be ten strings of
    // twelve dots. Swapping the two arguments goes unnoticed on the square maps used below.
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

// The 27 kinds, their classes, producer buildings and prerequisites as the kinds' table of
// the game gives them.
struct KindCase {
    int16_t kind;
    // A reference, because std::type_info cannot be copied. What typeid returns lives until the
    // program ends, so the table can hold it from static initialisation on.
    const std::type_info& type;
    int16_t producer;
    int16_t after;
};
const KindCase kKinds[] = {
    {530, typeid(EarthConstructionRobotKindClass), 270, 0},
    {540, typeid(EarthAmbulanceKindClass), 270, 0},
    {550, typeid(EarthRepairTruckKindClass), 270, 0},
    {560, typeid(PatriotTruckKindClass), 180, 0},
    {570, typeid(EarthTankKindClass), 180, 0},
    {575, typeid(BigBossKindClass), 180, 100},
    {580, typeid(EarthAPCKindClass), 180, 0},
    {585, typeid(FlameTongueKindClass), 180, 100},
    {590, typeid(CaterpillarKindClass), 290, 0},
    {600, typeid(TomahawkTruckKindClass), 180, 0},
    {610, typeid(EarthMoonStoneRobotKindClass), 270, 0},
    {620, typeid(AlienConstructionShipKindClass), 90, 0},
    {630, typeid(AlienConstructionRobotKindClass), 90, 0},
    {640, typeid(AlienAmbulanceKindClass), 90, 0},
    {660, typeid(QuirkPulserKindClass), 140, 0},
    {670, typeid(AlienTankKindClass), 140, 0},
    {675, typeid(CrossFireKindClass), 140, 250},
    {680, typeid(AlienAPCKindClass), 140, 0},
    {685, typeid(MineTankKindClass), 140, 250},
    {690, typeid(WalkerKindClass), 200, 0},
    {700, typeid(AntiGravitationLauncherKindClass), 140, 0},
    {710, typeid(AlienMoonStoneRobotKindClass), 90, 0},
    {720, typeid(EarthConstructionTruckKindClass), 270, 0},
    {722, typeid(UnderGroundPorterKindClass), 290, 0},
    {724, typeid(BigBowlKindClass), 250, 0},
    {725, typeid(EarthQuakerKindClass), 140, 250},
    {730, typeid(AlienRepairShipKindClass), 90, 0},
};

TEST(VehicleKinds, EveryKindConstructsFromTheCatalogueAsItsOwnClass)
{
    // Declared before the managers, so that it is destroyed after them and covers the catalogue's
    // whole life.
    test::AvailabilityFixture availability({{1, 400, {"*"}}});
    test::WorldManagers managers;
    const KindCatalogClass* catalog = managers.AddPlayer(1)->kindCatalog;
    ASSERT_NE(catalog, nullptr);
    for (const KindCase& c : kKinds) {
        ObjectKindClass* kind = catalog->GetKind(Category::Vehicle, c.kind);
        // Guards the typeid below, which throws on a dereferenced null pointer. Being an ASSERT,
        // it ends the whole test at the first kind the catalogue lacks, so later rows are not
        // checked in that run.
        ASSERT_NE(kind, nullptr) << c.kind;
        // typeid of the dereferenced pointer gives the object's own class. A kind made as its base
        // class, or as a class derived from the expected one, fails here, where a dynamic_cast
        // would let the derived one pass.
        EXPECT_TRUE(typeid(*kind) == c.type) << c.kind << " is a " << typeid(*kind).name();
        const auto* produced = dynamic_cast<const ProducedVehicleKindClass*>(kind);
        ASSERT_NE(produced, nullptr) << c.kind;
        EXPECT_EQ(produced->producer, c.producer) << c.kind;
        EXPECT_EQ(produced->after, c.after) << c.kind;
    }
}

// ---- Wandering -------------------------------------------------------------------------------

// The world services' scatter point: the cell given, each question recorded.
class ScatterServices : public test::StrictWorldServices {
public:
    // The player and the object are ignored: only the four coordinates are kept, in call order,
    // and the reply is whatever the test has put in the answer. Tests therefore read the number of
    // entries as the number of times a wander step got past its draws.
    PointClass FindScatterPoint(PlayerClass*, GameObjectClass*, int32_t x, int32_t y, int32_t sx,
                                int32_t sy) override
    {
        asked.push_back({x, y, sx, sy});
        return answer;
    }
    struct Question {
        int32_t x, y, sx, sy;
    };
    std::vector<Question> asked;
    // (-1, -1) is the reply for no point found, so a test that sets no answer gets no move.
    PointClass answer{-1, -1};
};

// How many draws a wander step took: the source against copies of it that drew 0, 1 and 2
// times.
int DrawsTaken(const RandomClass& before, const RandomClass& after)
{
    // The draws are replayed on a copy, so the caller's earlier state stays as it was.
    RandomClass copy = before;
    for (int n = 0; n <= 2; ++n) {
        // Compared before drawing, so n is the number of draws already made on the copy. All three
        // fields must agree: a source that was reseeded, or whose call count alone was touched,
        // matches none of the copies.
        if (copy.seed == after.seed && copy.last == after.last && copy.calls == after.calls) {
            return n;
        }
        copy.DrawIndex();
    }
    // Reached after more than two draws, or when the source changed in some way that drawing does
    // not explain. No test expects -1, so either case shows up as a failure.
    return -1;
}

// A seed whose first draws are (pass, then pass or fail) by the wander test: 0 or 20.
int16_t SeedWhere(bool first, bool second)
{
    // The loop counter is wider than the seed, so that it can pass 32767 and end. From 32768 on
    // the cast gives the negative seeds: 40000 becomes -25536.
    for (int32_t seed = 1; seed < 65536; ++seed) {
        // The last two arguments must stay the same as those of the fixture's random_. With other
        // values the seed found here would not promise the same draws in a wander step.
        RandomClass r(static_cast<int16_t>(seed), 1, 24);
        const bool a = r.DrawIndex() % 20 == 0;
        const bool b = r.DrawIndex() % 20 == 0;
        // When the first draw is meant to fail, the second is not looked at, because the wander
        // step then stops after one draw. SeedWhere(false, true) and SeedWhere(false, false)
        // return the same seed.
        if (a == first && (!first || b == second)) {
            return static_cast<int16_t>(seed);
        }
    }
    // ADD_FAILURE records the failure and carries on, which a function that returns a value needs:
    // the fatal assertions can only be used in functions returning void.
    ADD_FAILURE() << "no seed";
    return 1;
}

// Sets up a robot for which nothing but the random draws stands in the way of a move: it is idle
// on cell (4, 4), its owner's area runs from (2, 2) to (6, 6), and the scatter answer (6, 3) lies
// inside that area on another cell. Each test then changes one of these conditions. random_ is
// declared before randomSet_, so the source outlives the member that points theRandom at it.
class Wandering : public ::testing::Test {
protected:
    void SetUp() override
    {
        robot_ = world_.Place(Category::Vehicle, 530, {4, 4});
        robot_->owner->homeCellOverride = {4, 4};
        robot_->owner->startTopLeft = {2, 2};
        robot_->owner->startBottomRight = {6, 6};
        services_.answer = {6, 3};
    }
    // Runs one wander step from a known random state and returns how many draws it took, or -1 if
    // that cannot be told. Order, action and the rest of the robot carry over from one call to the
    // next.
    int Step(int16_t seed)
    {
        random_.SetSeed(seed);
        // SetSeed is not relied on to clear these two. With both at zero, each step starts from
        // the same state whatever the steps before it drew.
        random_.calls = 0;
        random_.last = 0;
        // Must be copied after the reset and before the step, since the draws are counted from
        // this state.
        const RandomClass before = random_;
        WanderingVehicleKindClass::WanderStep(robot_);
        return DrawsTaken(before, random_);
    }

    const test::AvailabilityFixture kinds_{{{1, 400, {"*"}}}};
    test::MapWorld world_{Land(12, 12)};
    ScatterServices services_;
    RandomClass random_{1, 1, 24};
    ScopedGlobal<RandomClass*> randomSet_{theRandom, &random_};
    GameObjectClass* robot_ = nullptr;
};

TEST_F(Wandering, AnIdleVehicleDrawsOnceOrTwiceAndWandersOnlyWhenBothPass)
{
    EXPECT_EQ(Step(SeedWhere(false, false)), 1) << "a first draw that fails is the only one";
    EXPECT_TRUE(services_.asked.empty());
    EXPECT_EQ(robot_->order, kNoOrder);

    EXPECT_EQ(Step(SeedWhere(true, false)), 2) << "a first draw that passes is followed by a second";
    EXPECT_TRUE(services_.asked.empty());
    EXPECT_EQ(robot_->order, kNoOrder);

    // The robot is still idle here because neither earlier step gave it an order. After this step
    // it has one, so a further step in this test would draw nothing.
    EXPECT_EQ(Step(SeedWhere(true, true)), 2);
    ASSERT_EQ(services_.asked.size(), 1u);
    // The robot stands on its owner's home cell, so both pairs of the question are (4, 4).
    EXPECT_EQ(services_.asked[0].x, 4);
    EXPECT_EQ(services_.asked[0].y, 4);
    EXPECT_EQ(services_.asked[0].sx, 4);
    EXPECT_EQ(services_.asked[0].sy, 4);
    EXPECT_EQ(robot_->order, OrderCode::Move);
    // 6 x 24 = 144 and 3 x 24 = 72, where the centre of the cell would be (156, 84).
    EXPECT_EQ(robot_->targetX, 6 * 24) << "the top-left pixel of the cell, not its centre";
    EXPECT_EQ(robot_->targetY, 3 * 24);
}

TEST_F(Wandering, ABusyVehicleDrawsNothing)
{
    // This seed would make an idle robot wander, so a count of zero can only come from the state
    // that the case sets.
    const int16_t seed = SeedWhere(true, true);
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*make)(GameObjectClass*);
    };
    // One entry for each state that keeps a vehicle from wandering. In the last, the robot's own
    // address serves as a build item: it only has to be non-null, and since no such item exists
    // there, the step must not read through it.
    const Case cases[] = {
        {"moving", [](GameObjectClass* o) { o->action = Action::Moving; }},
        {"with a step", [](GameObjectClass* o) { o->step = 110; }},
        {"with an order", [](GameObjectClass* o) { o->order = OrderCode::Stop; }},
        {"building", [](GameObjectClass* o) { o->buildItem = reinterpret_cast<BuildItemClass*>(o); }},
    };
    for (const Case& c : cases) {
        // All four states are cleared before one is set, so that each case shows that its own
        // state is enough to stop the step.
        robot_->action = 0;
        robot_->step = 0;
        robot_->order = kNoOrder;
        robot_->buildItem = nullptr;
        c.make(robot_);
        EXPECT_EQ(Step(seed), 0) << c.name;
        // The made-up pointer is taken away straight after the step, before anything else,
        // teardown included, can follow it.
        robot_->buildItem = nullptr;
    }
    EXPECT_TRUE(services_.asked.empty());
}

TEST_F(Wandering, NoMoveToItsOwnCellNowhereOrOutsideItsOwnersArea)
{
    const int16_t seed = SeedWhere(true, true);
    // In turn: no point found, the cell the robot is on, and a cell that is on the 12 x 12 map but
    // outside the owner's (2, 2) to (6, 6). None leaves an order behind, so the robot is idle
    // again for the next answer without a reset.
    for (PointClass answer : {PointClass{-1, -1}, PointClass{4, 4}, PointClass{10, 10}}) {
        services_.answer = answer;
        EXPECT_EQ(Step(seed), 2);
        EXPECT_EQ(robot_->order, kNoOrder) << answer.x << "," << answer.y;
    }
    // One question a step proves that the step got as far as asking each time and refused the
    // answer, rather than stopping at a draw.
    EXPECT_EQ(services_.asked.size(), 3u);
}

// ---- Turret columns --------------------------------------------------------------------------

// A vehicle of side 0 at the centre of cell (3, 3) on a set of `sequences` sequences of 24
// directions (one 10 x 10 frame each; `frames` in sequence 14), its second layer sequence 4.
class TurretColumns : public ::testing::Test {
protected:
    GameObjectClass* Vehicle(int16_t kind, int32_t sequences = 15)
    {
        SpriteSetSource source;
        for (int32_t a = 0; a < sequences; ++a) {
            SpriteActionSource action;
            action.kindName = a == 2 ? "Build" : a == 4 ? "SubTree" : "Stand";
            // Three frames in sequence 14 put its last frame at index 2, which the folding test
            // tells apart from a start at frame 0.
            std::vector<SpriteFrameSource> frames(a == 14 ? 3 : 1);
            for (SpriteFrameSource& f : frames) {
                f.record = FrameRecord(10, 10);
                f.record.hotSpotX = 5;
                f.record.hotSpotY = 5;
            }
            action.directions.assign(24, frames);
            source.actions.push_back(action);
        }
        // The fixture owns the set and the object gets only the bare pointer, so the set has to
        // stay in this list for as long as the vehicle is stepped.
        sets_.emplace_back(test::NewSpriteSet(source));
        GameObjectClass* o = world_.Place(Category::Vehicle, kind, {3, 3});
        o->spriteSet = sets_.back().get();
        o->layer2Sequence = 4;
        o->goalCellX = 3;
        o->goalCellY = 3;
        return o;
    }
    // Each entry is the column after a call, so the starting column is not in the list. A repeated
    // last value means that the layer had arrived or was held.
    std::vector<int16_t> Columns(ObjectKindClass& kind, GameObjectClass* o, int32_t calls)
    {
        std::vector<int16_t> columns;
        for (int32_t i = 0; i < calls; ++i) {
            kind.CombatStep(o);
            columns.push_back(o->layer2Column);
        }
        return columns;
    }

    ScopedGlobal<int32_t> halfFrameRate_{theHalfFrameRate, 4}; // one column a turn step
    const test::AvailabilityFixture kinds_{{{1, 400, {"*"}}}};
    test::DefaultGameData data_;
    test::MapWorld world_{Land(10, 10)};
    std::vector<std::unique_ptr<SpriteSetClass>> sets_;
};

TEST_F(TurretColumns, TheCraneTurnsToTheSiteInThreesThenTheTruckBuilds)
{
    EarthConstructionTruckKindClass kind;
    GameObjectClass* truck = Vehicle(720);
    // The site's frame centre lies east-north-east: facing 1 of 24 (0 east, counter-
    // clockwise), which the crane takes down to 0.
    ObjectKindClass* bases = world_.Player(0)->GetObjectKind(Category::Building, 70);
    ASSERT_NE(bases, nullptr);
    // From the truck's centre (84, 84) to the site's point (204, 60) is 120 right and 24 up, about
    // 11 degrees. At 15 degrees a column the nearest is column 1.
    auto* site = new GameObjectClass(77, Category::Building, 70, bases, 0, 8 * 24 + 12, 2 * 24 + 12, 1,
                                     world_.Player(0), kNoOrder, LifeState::Arriving, 0, 0);
    bases->AddToList(site); // the kind owns it
    // This link is the only tie between the truck and the site, so it is how the crane can know
    // where to turn.
    truck->links->AddTail(NewReferenceTo(site));
    truck->action = 123;
    truck->layer2Column = 20;
    truck->order = OrderCode::Move;
    // From 20 to 0 is four columns upwards through 23 and twenty downwards, so the crane takes the
    // short way round and wraps. The first four calls turn it; the fifth moves nothing.
    EXPECT_EQ(Columns(kind, truck, 5), (std::vector<int16_t>{21, 22, 23, 0, 0}));
    EXPECT_EQ(truck->action, 9) << "the call that finds the crane facing the site starts the building";
    EXPECT_EQ(truck->sequence, 9);
    EXPECT_EQ(truck->order, kNoOrder);
}

TEST_F(TurretColumns, TheCraneReturnsThenFoldsFromTheLastFrame)
{
    EarthConstructionTruckKindClass kind;
    GameObjectClass* truck = Vehicle(720);
    truck->action = 124;
    truck->column = 6; // the body faces north
    truck->layer2Column = 3;
    // Three calls bring the crane from 3 to the body's 6, and the fourth finds it there and
    // changes the action, as in the turn towards the site.
    EXPECT_EQ(Columns(kind, truck, 4), (std::vector<int16_t>{4, 5, 6, 6}));
    EXPECT_EQ(truck->action, 125);
    EXPECT_EQ(truck->sequence, 14);
    // Sequence 14 has frames 0 to 2 here. Starting at 2 lets the raising sequence serve for
    // folding when it is run backwards.
    EXPECT_EQ(truck->anim.GetFrame(), 2) << "the raising sequence's last frame";
}

TEST_F(TurretColumns, TheWalkersUpperBodyTurnsBackAtFourColumns)
{
    WalkerKindClass kind;
    GameObjectClass* walker = Vehicle(690);
    walker->column = 6;
    walker->layer2Column = 3;
    EXPECT_EQ(Columns(kind, walker, 2), (std::vector<int16_t>{3, 3})) << "three apart: it stays";
    walker->layer2Column = 2;
    EXPECT_EQ(Columns(kind, walker, 3), (std::vector<int16_t>{3, 3, 3})) << "four apart: one step back";
    // Six apart, so it steps 11, 10, 9 and stops at three columns from the legs, not on them. The
    // allowed gap holds on both sides: 3 and 9 are the resting columns around 6.
    walker->layer2Column = 12;
    EXPECT_EQ(Columns(kind, walker, 4), (std::vector<int16_t>{11, 10, 9, 9}));
    // Walking, it follows the legs all the way.
    walker->action = Action::Moving;
    walker->layer2Column = 10;
    // The same legs at 6, but now the gap of three is not allowed: the body passes 9 and stops
    // only at 6.
    EXPECT_EQ(Columns(kind, walker, 5), (std::vector<int16_t>{9, 8, 7, 6, 6}));
}

TEST_F(TurretColumns, TheShipsLayerSpinsWhileItDrivesAndSnapsToTheBodyAtTheSite)
{
    AlienConstructionShipKindClass kind;
    GameObjectClass* ship = Vehicle(620);
    ship->action = Action::Moving;
    ship->layer2Column = 21;
    // The layer goes up one column a call and wraps from 23 to 0, without regard to the ship's own
    // column.
    EXPECT_EQ(Columns(kind, ship, 5), (std::vector<int16_t>{22, 23, 0, 1, 2}));
    ship->action = 117;
    ship->column = 15;
    // The layer stood at 2 after the spin, and one call puts it on 15. Turning a column at a time
    // would have given 3.
    EXPECT_EQ(Columns(kind, ship, 1), (std::vector<int16_t>{15}));
}

TEST_F(TurretColumns, TheTomahawkLauncherFacesWhereTheTruckFaces)
{
    TomahawkTruckKindClass kind;
    GameObjectClass* truck = Vehicle(600);
    truck->column = 7;
    truck->action = 114; // aiming: the launcher does not turn toward a target
    EXPECT_EQ(Columns(kind, truck, 1), (std::vector<int16_t>{7}));
    // A spent volley of an attack in range ends the order; there is no recoil.
    truck->action = 122;
    truck->step = 127;
    truck->volleyShots = 0;
    // Read after the first step, when the launcher already faces column 7, so that a difference
    // could come only from the step that ends the volley.
    const int16_t x = truck->layer2X;
    kind.CombatStep(truck);
    EXPECT_EQ(truck->action, 0);
    EXPECT_EQ(truck->order, OrderCode::Stop);
    EXPECT_EQ(truck->layer2X, x);
}

TEST_F(TurretColumns, TheHarvesterShowsASmallHeapBelowHalfItsLoad)
{
    auto* row = dynamic_cast<UnitRowClass*>(theGameData->GetRow(Category::Vehicle, 610));
    ASSERT_NE(row, nullptr);
    // A full load of 100 puts the half at 50, which the cases approach from both sides: 49 still
    // shows column 0 and 50 shows column 1.
    row->CuredValue = 100;
    EarthMoonStoneRobotKindClass kind;
    GameObjectClass* harvester = Vehicle(610);
    const struct {
        int16_t load;
        int16_t column;
        int shown;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {49, 0, 1}, {50, 1, 1}, {100, 1, 1}};
    // The column alone cannot tell an empty harvester from one with a small load, as both give 0.
    // That is why the cases also check whether the layer is shown at all.
    for (const auto& c : cases) {
        harvester->counter = c.load;
        kind.CombatStep(harvester);
        EXPECT_EQ(harvester->layer2Column, c.column) << c.load;
        EXPECT_EQ(GameRuleClass::IsSecondLayerShown(harvester), c.shown) << c.load;
    }
}

// ---- The alien tank's orbit ------------------------------------------------------------------

TEST_F(TurretColumns, TheAlienTanksLayerRestsRisesCirclesAndSinks)
{
    AlienTankKindClass kind;
    GameObjectClass* tank = Vehicle(670);
    GameRuleClass::PlaceSecondLayerFor(tank, 4);
    // The layer's resting place, from which the offsets of the circle are measured below.
    const PointClass place{tank->layer2X, tank->layer2Y};
    ASSERT_EQ(tank->counter, 0);
    ASSERT_EQ(tank->slotIndex, 0);

    // Layer-1 steps spent in each phase, over two cycles: a fresh tank rests 4 x 24 steps;
    // every following cycle starts at 270 degrees, so its first rest phase is 6 steps.
    std::vector<int32_t> steps(28, 0);
    int32_t cycle = 0;
    int32_t lastPhase = 0;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The two cycles take 198 and 180 steps, 378 together. The limit of 400 leaves a little room
    // and ends the loop if a phase never moves on, in which case the counts below fail.
    for (int32_t i = 0; i < 400 && cycle < 2; ++i) {
        // A call between steps changes no phase.
        tank->anim.subCount = 1;
        const uint8_t phase = tank->slotIndex;
        kind.CombatStep(tank);
        EXPECT_EQ(tank->slotIndex, phase);
        // A sub-count of 0 makes the next CombatStep a layer-1 step, the only kind that can move
        // the phase on.
        tank->anim.subCount = 0;
        // Fourteen counters for each cycle: phase 3 of the second cycle is counted at 1 x 14 + 3 =
        // 17.
        ++steps[static_cast<size_t>(cycle * 14 + tank->slotIndex)];
        // The position comes from the call between steps, so it belongs to the phase just counted.
        // After the second call the layer could already be placed for the next phase.
        const int32_t dx = tank->layer2X - place.x;
        const int32_t dy = tank->layer2Y - place.y;
        if (tank->slotIndex >= 7 && tank->slotIndex <= 10) {
            EXPECT_EQ(tank->layer2Sequence, 5);
            minX = std::min(minX, dx);
            maxX = std::max(maxX, dx);
            minY = std::min(minY, dy);
            maxY = std::max(maxY, dy);
        }
        const int32_t before = tank->slotIndex;
        kind.CombatStep(tank);
        // Falling from 13 back to 0 is the one sign of a finished cycle. Phase 0 alone would not
        // do, since it lasts for many steps.
        if (before == 13 && tank->slotIndex == 0) {
            ++cycle;
        }
        lastPhase = tank->slotIndex;
    }
    (void)lastPhase;
    // Each step call above counted the phase the call began in, once per layer-1 step.
    const std::vector<int32_t> first(steps.begin(), steps.begin() + 14);
    // The angle goes up 15 degrees a step, so a full turn is 360 / 15 = 24 steps, and the rest of
    // a turn from 270 is 90 / 15 = 6.
    const std::vector<int32_t> second(steps.begin() + 14, steps.end());
    EXPECT_EQ(first, (std::vector<int32_t>{24, 24, 24, 24, 1, 1, 1, 24, 24, 24, 24, 1, 1, 1}));
    EXPECT_EQ(second, (std::vector<int32_t>{6, 24, 24, 24, 1, 1, 1, 24, 24, 24, 24, 1, 1, 1}));
    // The circle swings 12 pixels either way. Across it is centred on the resting place; down it
    // is centred 5 pixels above, which gives -12 - 5 = -17 and 12 - 5 = 7.
    EXPECT_EQ(minX, -12);
    EXPECT_EQ(maxX, 12);
    EXPECT_EQ(minY, -17);
    EXPECT_EQ(maxY, 7);
}

TEST(AlienTankOrbit, TheLayerRisesSevenTenAndThirteenPixels)
{
    // The rise of phases 4, 5 and 6 and the sink of 11, 12 and 13: the angle held at 270
    // (50 x sin 270 = -50) over divisors 20, 10 and 6, less 5.
    ASSERT_EQ(theCircleSine[270], -50);
    ASSERT_EQ(theCircleCosine[270], 0);
    SpriteSetSource source;
    // Six sequences, because the circling layer is sequence 5 counted from 0.
    for (int32_t a = 0; a < 6; ++a) {
        SpriteActionSource action;
        action.kindName = a == 4 ? "SubTree" : "Stand";
        SpriteFrameSource f;
        f.record = FrameRecord(4, 4);
        action.directions.assign(8, {f});
        source.actions.push_back(action);
    }
    std::unique_ptr<SpriteSetClass> set(test::NewSpriteSet(source));
    // The tank has neither a kind nor an owner, so this test also holds Orbit to working from the
    // object's own fields and its sprite set.
    GameObjectClass tank(1, Category::Vehicle, 670, nullptr, 0, 50, 50, 1, nullptr, kNoOrder,
                         LifeState::Alive, 0, 0);
    tank.spriteSet = set.get();
    tank.layer2Sequence = 5;
    GameRuleClass::PlaceSecondLayerFor(&tank, 5);
    const int16_t placeY = tank.layer2Y;
    // In whole numbers, rounded towards zero: -50 / 20 - 5 = -7, -50 / 10 - 5 = -10 and -50 / 6 -
    // 5 = -13. The sinking phases run through the same heights in reverse.
    const struct {
        uint8_t phase;
        int32_t rise;
    } cases[] = {{4, 7}, {5, 10}, {6, 13}, {11, 13}, {12, 10}, {13, 7}};
    for (const auto& c : cases) {
        tank.slotIndex = c.phase;
        tank.counter = 100; // taken as 270 outside the circling phases
        // Not a step, so Orbit places the layer for the phase set above without moving on to the
        // next one.
        tank.anim.subCount = 1;
        AlienTankKindClass::Orbit(&tank);
        // Each case is measured from the same placeY, although the tank is not put back in
        // between. An offset added to the last position instead of the resting place would fail
        // from the second case on.
        EXPECT_EQ(tank.layer2Y - placeY, -c.rise) << static_cast<int>(c.phase);
        EXPECT_EQ(tank.counter, 270);
    }
}

// ---- Wrecks, the walker's looks and explosion -----------------------------------------------

class VehicleDeaths : public ::testing::Test {
protected:
    GameObjectClass* Make(int16_t kind, int16_t explosion)
    {
        // Lasts until Make returns, so theSpriteCatalog is null while NewObject makes the object.
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        DataRowClass* row = theGameData->GetRow(Category::Vehicle, kind);
        EXPECT_NE(row, nullptr);
        // The row belongs to the kind and not to one object: every Make for the same kind
        // overwrites the explosion set by the one before. Finish with an object before making the
        // next with another explosion. An Energy of 100 lets hit points be read as percentages.
        row->Energy = 100;
        row->Explosion = explosion;
        GameObjectClass* o = world_.NewObject(Category::Vehicle, kind, 120, 120);
        o->owner = world_.Player(0);
        o->hitPoints = 100;
        return o;
    }
    // The kinds come in list order, so comparing the result checks the order in which effects were
    // added as well as which there are.
    std::vector<int16_t> EffectKinds() const
    {
        std::vector<int16_t> kinds;
        for (ObjectBaseClass* item : effects_) {
            kinds.push_back(static_cast<const EffectClass*>(item)->effectKind);
        }
        return kinds;
    }

    const test::AvailabilityFixture kinds_{{{1, 400, {"*"}}}};
    test::DefaultGameData data_;
    test::MapWorld world_{Land(12, 12)};
    // Declared ahead of the effect list, so that the pool is destroyed after the effects. Each
    // object below likewise comes before the member that points a global at it.
    std::unique_ptr<ObjectPoolClass> pool_ = std::make_unique<ObjectPoolClass>();
    ScopedGlobal<ObjectPoolClass*> poolSet_{theObjectPool, pool_.get()};
    EffectListClass effects_;
    ScopedGlobal<EffectListClass*> effectsSet_{theEffectList, &effects_};
    GroundMarkListClass marks_;
    ScopedGlobal<GroundMarkListClass*> marksSet_{theGroundMarkList, &marks_};
};

TEST_F(VehicleDeaths, AWreckPlaysItsDeathInsteadOfGoingAtOnce)
{
    CaterpillarKindClass caterpillars;
    WalkerKindClass walkers;
    for (int16_t kind : {int16_t{590}, int16_t{690}}) {
        GameObjectClass* wreck = Make(kind, 5003);
        // The two branches are pointers to unrelated classes, so one has to be cast to the base
        // before the conditional has a type.
        ObjectKindClass* kinds = kind == 590 ? static_cast<ObjectKindClass*>(&caterpillars) : &walkers;
        wreck->order = OrderCode::Move;
        kinds->UpdateBurning(wreck);
        EXPECT_EQ(wreck->order, OrderCode::Move) << kind << ": hit points left";
        wreck->hitPoints = 0;
        kinds->UpdateBurning(wreck);
        EXPECT_EQ(wreck->order, kNoOrder) << kind << ": the death begins and the order goes";
        EXPECT_NE(wreck->action, kActionRemove) << kind << ": not marked for removal at once";
        // Once dying (the death handler set life state 3) the step does nothing more.
        wreck->lifeState = LifeState::Dying;
        // An order and an action that a second start of the death would overwrite, so finding both
        // unchanged shows that the step did nothing.
        wreck->order = OrderCode::Move;
        wreck->action = 3;
        kinds->UpdateBurning(wreck);
        EXPECT_EQ(wreck->order, OrderCode::Move) << kind;
        EXPECT_EQ(wreck->action, 3) << kind;
    }
}

TEST_F(VehicleDeaths, TheWalkersLookFloatsAboveItByHealth)
{
    WalkerKindClass kind;
    // The 5002 rows mark the limits: nothing at 80, the lighter look from 79 down to 41, the
    // heavier from 40. An explosion class can also have no look at all, as 5010 shows even at 10
    // hit points.
    const struct {
        int16_t explosion;
        int16_t hitPoints;
        int16_t look; // 0: none
        uint8_t repeat;
    } cases[] = {
        {5002, 80, 0, 0},    {5002, 79, 5200, 1}, {5002, 41, 5200, 1},
        {5002, 40, 5204, 0}, {5008, 60, 5201, 1}, {5018, 10, 5205, 0},
        {5004, 50, 5203, 0}, {5007, 40, 5206, 0}, {5010, 10, 0, 0},
    };
    for (const auto& c : cases) {
        // A new walker for each case, so that no look is left from the case before.
        GameObjectClass* walker = Make(690, c.explosion);
        walker->hitPoints = c.hitPoints;
        kind.UpdateDamageLook(walker);
        if (c.look == 0) {
            EXPECT_FALSE(walker->effects->HasItems()) << c.explosion << " at " << c.hitPoints;
            continue;
        }
        ASSERT_EQ(walker->effects->GetCount(), 1) << c.explosion << " at " << c.hitPoints;
        const auto* look = static_cast<const EffectClass*>(walker->effects->GetHead());
        EXPECT_EQ(look->effectKind, c.look) << c.explosion << " at " << c.hitPoints;
        EXPECT_EQ(look->centreX, walker->centreX);
        EXPECT_EQ(look->centreY, walker->centreY - 30);
        EXPECT_EQ(look->effectCounter, 100);
        EXPECT_EQ(look->effectFlag, c.repeat);
        // The same look is not restarted; a new one replaces it.
        kind.UpdateDamageLook(walker);
        EXPECT_EQ(walker->effects->GetHead(), look);
    }
    GameObjectClass* walker = Make(690, 5002);
    walker->hitPoints = 60;
    kind.UpdateDamageLook(walker);
    // From 60 to 30 crosses the limit of 40, so 5200 has to give way to 5204 on the same walker.
    walker->hitPoints = 30;
    kind.UpdateDamageLook(walker);
    ASSERT_EQ(walker->effects->GetCount(), 1) << "there is never a second look";
    EXPECT_EQ(static_cast<const EffectClass*>(walker->effects->GetHead())->effectKind, 5204);
}

TEST_F(VehicleDeaths, TheWalkerExplodesBesideItsLegsAndLeavesNoMark)
{
    WalkerKindClass kind;
    // Against the walker's centre (120, 120) the offsets are (30, 20), (15, -10), (-20, -30) and
    // (-20, 20) for columns 0 to 3, and none for column 7.
    const struct {
        int16_t column;
        PointClass at;
    } places[] = {{0, {150, 140}}, {1, {135, 110}}, {2, {100, 90}}, {3, {100, 140}}, {7, {120, 120}}};
    for (const auto& p : places) {
        // Emptied each time, because the effects of all the walkers go into the one list.
        effects_.DeleteAll();
        GameObjectClass* walker = Make(690, 5008);
        walker->column = p.column;
        walker->colour = 5;
        kind.Destroy(walker);
        ASSERT_EQ(EffectKinds(), (std::vector<int16_t>{5008, 5014, 5017, 5020})) << p.column;
        for (ObjectBaseClass* item : effects_) {
            const auto* e = static_cast<const EffectClass*>(item);
            EXPECT_EQ(e->centreX, p.at.x) << p.column;
            EXPECT_EQ(e->centreY, p.at.y) << p.column;
        }
    }
    EXPECT_FALSE(marks_.HasItems());
    // The chain value is read from the first effect, the explosion itself. It repeats the
    // explosion's own number for 5004 and 5007 and is 0 for the others.
    const struct {
        int16_t explosion;
        std::vector<int16_t> effects;
        int16_t chain;
    } cases[] = {
        {5002, {5002, 5013}, 0},          {5003, {5003, 5014}, 0}, {5004, {5004, 5015, 5019}, 5004},
        {5007, {5007, 5015, 5021}, 5007}, {5018, {5018}, 0},
    };
    for (const auto& c : cases) {
        effects_.DeleteAll();
        kind.Destroy(Make(690, c.explosion));
        EXPECT_EQ(EffectKinds(), c.effects) << c.explosion;
        EXPECT_EQ(static_cast<const EffectClass*>(effects_.GetHead())->effectCounter, c.chain) << c.explosion;
    }
    effects_.DeleteAll();
    kind.Destroy(Make(690, 0));
    EXPECT_FALSE(effects_.HasItems()) << "explosion class 0: nothing at all";
}

// ---- The underground porter's cells ----------------------------------------------------------

TEST_F(TurretColumns, AnUndergroundPorterIsInNoCell)
{
    UnderGroundPorterKindClass kind;
    GameObjectClass* porter = Vehicle(722);
    // Searches the whole grid row by row and notes a cell once for every time the porter is in it,
    // so a double entry shows as the same cell twice.
    auto cellsHolding = [&] {
        std::vector<PointClass> cells;
        for (int32_t y = 0; y < 10; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                for (ObjectBaseClass* item : *theMapGrid->GetCell(x, y)) {
                    if (item == porter) {
                        cells.push_back({x, y});
                    }
                }
            }
        }
        return cells;
    };
    // Placing the porter put it in this cell. With that entry gone, whatever the search finds was
    // put there by AddToCells.
    theMapGrid->GetCell(3, 3)->RemoveAll();
    // The left edge is at 72 + 20 = 92 and cell 4 begins at 96, so ten pixels reach into it.
    // Downwards the frame starts at 74 and ends well before 96, inside row 3.
    porter->drawX = 3 * 24 + 20; // the 10 x 10 frame spans cells 3 and 4 across
    porter->drawY = 3 * 24 + 2;
    for (int16_t action : {int16_t{169}, int16_t{171}, int16_t{172}}) {
        porter->action = action;
        kind.AddToCells(porter);
        EXPECT_TRUE(cellsHolding().empty()) << action;
    }
    porter->action = 0;
    kind.AddToCells(porter);
    // The second call must find the porter already in both cells and add nothing.
    kind.AddToCells(porter);
    EXPECT_EQ(cellsHolding(), (std::vector<PointClass>{{3, 3}, {4, 3}})) << "each cell once";
}

} // namespace
