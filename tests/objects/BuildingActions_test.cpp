// The building, selling and death actions: the refund of a sale, the factory door and the
// aircraft launch counters, the small animations, the crane of the construction truck and
// the death sequences.
#include "core/ObjectRef.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/InfantryKind.h"
#include "objects/Effect.h"
#include "objects/GroundMarkList.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "support/KindRows.h"
#include "support/TestEnv.h"
#include "tests/objects/ActionWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using test::ActionWorld;
using test::NewActionSet;
using test::SequenceShape;

// A building set: sequences 0 to 2, sequence 2 with `columns` build columns, one frame each.
SpriteSetClass* BuildingSet(int32_t columns)
{
    return NewActionSet({{1, 1}, {1, 1}, {columns, 1}});
}

// ---- Selling ------------------------------------------------------------------------------

struct SellCase {
    const char* name;
    int16_t kind;
    int16_t hitPoints;
    int16_t energy; // the row's maximum hit points
    int32_t refund; // of a price of 1000
    int32_t steps;  // Updates until the building is marked for removal
};

void PrintTo(const SellCase& c, std::ostream* os)
{
    *os << c.name;
}

// Sequence 2 has 4 columns: the sale counts 2, 1, 0 and goes on the fourth update; the
// turrets go on the first.
const SellCase kSellCases[] = {
    {"FullHealthPaysEighty", 180, 500, 500, 800, 4},
    {"TenPercentPaysTwenty", 180, 50, 500, 200, 4},
    {"HalfPaysHalf", 180, 250, 500, 500, 4},
    {"ScratchedStillEighty", 180, 450, 500, 800, 4},
    {"RuinPaysTwenty", 180, 1, 500, 200, 4},
    // A row without maximum hit points would divide by 0: the building counts as whole.
    {"NoMaximumCountsAsWhole", 180, 300, 0, 800, 4},
    {"AntiAirTurretNothing", 120, 500, 500, 0, 1},
    {"AlienTurretNothing", 260, 500, 500, 0, 1},
    {"RamNothing", 312, 500, 500, 0, 1},
};

class Selling : public ActionWorld, public ::testing::WithParamInterface<SellCase> {
protected:
    Selling() { test::AddKindRow(data_.get(), 4, GetParam().kind, 0, 0, GetParam().energy); }

    test::ScratchDir scratch_;
    std::unique_ptr<GameDataClass> data_ = test::EmptyGameData(scratch_.Path());
    test::ScopedGlobal<GameDataClass*> dataSet_{theGameData, data_.get()};
};

TEST_P(Selling, RefundsByHealth)
{
    const SellCase& c = GetParam();
    data_->GetRow(4, c.kind)->Price = 1000;
    GameObjectClass* building = Add(4, c.kind, BuildingSet(4));
    building->hitPoints = c.hitPoints;
    player_->money->amount = 7;
    theOrderProcessor->GiveOrder(building, 1055, 0, 0, nullptr);
    // The sale starts and counts its first column in the same update.
    for (int32_t i = 1; i < c.steps; ++i) {
        Run(building);
        EXPECT_EQ(building->action, 101) << "step " << i;
        EXPECT_EQ(building->lifeState, LifeState::Dying);
        EXPECT_EQ(building->sequence, 2);
        EXPECT_EQ(player_->money->amount, 7);
    }
    Run(building);
    EXPECT_EQ(building->action, 115);
    EXPECT_EQ(building->column, 0);
    EXPECT_EQ(player_->money->amount, 7 + c.refund);
}

INSTANTIATE_TEST_SUITE_P(Cases, Selling, ::testing::ValuesIn(kSellCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Factory doors and launches ----------------------------------------------------------

class Factories : public ActionWorld {
protected:
    // A factory whose sequence 19 has 4 door columns and sequence 21 one.
    GameObjectClass* Factory(int16_t kind)
    {
        std::vector<SequenceShape> shapes(22, SequenceShape{1, 1});
        shapes[19] = {4, 1};
        return Add(4, kind, NewActionSet(shapes));
    }
    // A product linked both ways with the factory.
    GameObjectClass* Product(GameObjectClass* factory, int16_t category, int16_t kind, int16_t life)
    {
        GameObjectClass* product = Add(category, kind, NewActionSet({{8, 1}, {8, 1}}));
        product->lifeState = life;
        factory->links->AddTail(NewReferenceTo(product));
        product->links->AddTail(NewReferenceTo(factory));
        return product;
    }
};

TEST_F(Factories, DoorOpensAColumnEveryThirdStepAndClosesTheSameWay)
{
    GameObjectClass* factory = Factory(180);
    theOrderProcessor->GiveOrder(factory, 1024, 0, 0, nullptr);
    Run(factory);
    ASSERT_EQ(factory->action, 19);
    std::vector<int16_t> columns;
    while (factory->action == 19 && columns.size() < 40) {
        Run(factory);
        columns.push_back(factory->column);
    }
    // The opening counts its first step in the update that starts it, then three steps per
    // column from 0 to 3; the fourth column change ends the opening.
    const std::vector<int16_t> opening = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
    EXPECT_EQ(columns, opening);
    EXPECT_EQ(factory->action, 21);
    EXPECT_EQ(factory->sequence, 21);

    // The movement step writes 1025 when the product has reached its exit cell.
    factory->order = 1025;
    Run(factory);
    ASSERT_EQ(factory->action, 141);
    int32_t steps = 1;
    while (factory->action == 141 && steps < 40) {
        Run(factory);
        ++steps;
    }
    // Closing starts on column 0 and ends when it would go below it, on the third step.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(factory->action, 0);
}

// The product writes 1025 when it reaches its exit cell, whatever the door's animation is
// doing; the door, open and slow, takes the order at its next step. Until then it keeps its
// link to the product (the build item finds the product through it once the door is shut)
// and does not make room for another product.
TEST_F(Factories, ADoorAskedToCloseBetweenItsStepsClosesAtTheNextAndKeepsItsProduct)
{
    GameObjectClass* factory = Factory(270);
    for (SpriteFrameClass& frame : factory->spriteSet->frames[21][0]) {
        frame.animationRate = 4; // a step every fourth update at half frame rate 15
    }
    theOrderProcessor->GiveOrder(factory, 1024, 0, 0, nullptr);
    Run(factory, 12);
    ASSERT_EQ(factory->action, 21);
    // With nothing arriving, the door stands open for the build item to put the product out.
    Run(factory);
    EXPECT_EQ(factory->order, 141);
    GameObjectClass* product = Product(factory, 5, 530, LifeState::Arriving);
    while (factory->anim.IsStepStart()) {
        Run(factory);
    }
    int32_t updates = 0;
    while (!factory->anim.IsStepStart() && updates < 8) {
        Run(factory);
        ++updates;
    }
    ASSERT_LT(updates, 8) << "the open door never reaches a step";
    Run(factory); // just past the step: the next is some updates away
    ASSERT_FALSE(factory->anim.IsStepStart());
    product->lifeState = LifeState::Alive;
    factory->order = 1025;
    updates = 0;
    while (factory->action == 21 && updates < 8) {
        Run(factory);
        ++updates;
        EXPECT_EQ(GameRuleClass::GetLinkedObject(factory), product) << "update " << updates;
    }
    EXPECT_EQ(factory->action, 141);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(factory), product);
}

TEST_F(Factories, HelperGeneratorReleasesItsProductWhenItsWaitIsOver)
{
    GameObjectClass* factory = Factory(90);
    GameObjectClass* product = Product(factory, 5, 530, LifeState::Arriving);
    theOrderProcessor->GiveOrder(factory, 1024, 0, 0, nullptr);
    Run(factory, 12);
    ASSERT_EQ(factory->action, 157);
    factory->counter = 2;
    Run(factory, 2);
    EXPECT_EQ(factory->action, 157);
    EXPECT_EQ(product->order, kNoOrder);
    // The wait counts 1, 0, then below 0: the product drives out.
    Run(factory);
    EXPECT_EQ(factory->action, 21);
    EXPECT_EQ(factory->counter, 0);
    EXPECT_EQ(product->order, 1012);
}

struct LaunchCase {
    const char* name;
    int16_t kind;
    uint8_t pad;
    int32_t dx, dy; // the take-off point from the product's centre (Falcon) or the factory's
                    // draw point (Cobra)
};

void PrintTo(const LaunchCase& c, std::ostream* os)
{
    *os << c.name;
}

const LaunchCase kLaunchCases[] = {
    {"FalconPad0", 10, 0, -100, 40}, {"FalconPad1", 10, 1, 40, -100}, {"FalconPad2", 10, 2, 100, 40},
    {"FalconPad3", 10, 3, -40, 100}, {"CobraPad0", 20, 0, -31, 13},   {"CobraPad3", 20, 3, 16, 26},
};

class Launches : public Factories, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launches, LiftCountsDownThenTheAircraftTakesOffAndTheDoorClosesAfterThePause)
{
    const LaunchCase& c = GetParam();
    GameObjectClass* factory = Factory(300);
    GameObjectClass* aircraft = Product(factory, 3, c.kind, LifeState::Arriving);
    aircraft->slotIndex = c.pad;
    aircraft->counter = 8;
    theOrderProcessor->GiveOrder(factory, 1024, 0, 0, nullptr);
    Run(factory, 12);
    ASSERT_EQ(factory->action, 21);
    ASSERT_EQ(factory->counter, 8);
    // Eight steps count the lift from 8 to 0; the ninth takes it below 0.
    Run(factory, 8);
    EXPECT_EQ(factory->counter, 0);
    EXPECT_EQ(aircraft->counter, 0);
    EXPECT_EQ(aircraft->lifeState, LifeState::Arriving);
    EXPECT_EQ(factory->action, 21);
    Run(factory);
    EXPECT_EQ(aircraft->lifeState, LifeState::Alive);
    EXPECT_EQ(aircraft->order, OrderCode::Move);
    const int32_t x = c.kind == 10 ? aircraft->centreX : factory->drawX;
    const int32_t y = c.kind == 10 ? aircraft->centreY : factory->drawY;
    EXPECT_EQ(aircraft->targetX, x + c.dx);
    EXPECT_EQ(aircraft->targetY, y + c.dy);
    EXPECT_EQ(factory->action, 155);
    EXPECT_EQ(factory->counter, 0);
    // The pause counts 1 to 8; the ninth step closes the door with the lift back at 8.
    for (int16_t n = 1; n <= 8; ++n) {
        Run(factory);
        EXPECT_EQ(factory->counter, n);
        EXPECT_EQ(factory->action, 155);
    }
    Run(factory);
    EXPECT_EQ(factory->action, 141);
    EXPECT_EQ(factory->counter, 8);
}

INSTANTIATE_TEST_SUITE_P(Pads, Launches, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Small animations ---------------------------------------------------------------------

TEST_F(Factories, EarthHelperGeneratorBlinksInItsPattern)
{
    GameObjectClass* generator = Add(4, 270, NewActionSet(std::vector<SequenceShape>(19, {2, 1})));
    theOrderProcessor->GiveOrder(generator, 1018, 0, 0, nullptr);
    Run(generator);
    ASSERT_EQ(generator->action, 18);
    std::vector<int16_t> columns;
    for (int i = 0; i < 16; ++i) {
        Run(generator);
        columns.push_back(generator->column);
    }
    // Step 1 came with the order. Steps 1 to 5 blink, 6 to 9 are dark, 10 to 14 stutter, 15
    // keeps the column and starts the count again.
    const std::vector<int16_t> expected = {0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0};
    EXPECT_EQ(columns, expected);
}

TEST_F(Factories, WaitThenStopGivesTheStopAfterTwentySteps)
{
    GameObjectClass* plant = Add(4, 150, NewActionSet({{1, 1}}));
    plant->action = 22;
    Run(plant, 20);
    EXPECT_EQ(plant->order, kNoOrder);
    Run(plant);
    EXPECT_EQ(plant->order, OrderCode::Stop);
    Run(plant);
    EXPECT_EQ(plant->action, 0);
}

TEST_F(Factories, PlayOnceStopsWhenTheSequenceHasPlayed)
{
    std::vector<SequenceShape> shapes(24, SequenceShape{1, 1});
    shapes[23] = {1, 3};
    GameObjectClass* building = Add(4, 160, NewActionSet(shapes));
    theOrderProcessor->GiveOrder(building, 1039, 0, 0, nullptr);
    Run(building);
    ASSERT_EQ(building->action, 23);
    Run(building, 2);
    EXPECT_EQ(building->order, kNoOrder);
    Run(building);
    EXPECT_EQ(building->order, OrderCode::Stop);
}

struct ProgressCase {
    int16_t progress;
    int16_t total;
    int16_t column; // of 8 build columns
};

class BuildProgress : public Factories, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(BuildProgress, ColumnFollowsTheItem)
{
    const ProgressCase& c = GetParam();
    GameObjectClass* factory = Add(4, 290, BuildingSet(8));
    BuildItemClass item(player_, 5, 590, 0, 1, 0);
    item.progress = c.progress;
    item.totalTime = c.total;
    factory->buildItem = &item;
    factory->sequence = 2;
    factory->action = 156;
    Run(factory);
    EXPECT_EQ(factory->column, c.column);
    factory->buildItem = nullptr;
}

// 8 x min(progress, total - 1) / total; an item without a total time shows the last column.
INSTANTIATE_TEST_SUITE_P(Items, BuildProgress,
                         ::testing::Values(ProgressCase{0, 100, 0}, ProgressCase{50, 100, 4},
                                           ProgressCase{100, 100, 7}, ProgressCase{250, 100, 7},
                                           ProgressCase{0, 0, 7}, ProgressCase{5, 0, 7}));

// ---- The crane ----------------------------------------------------------------------------

class Crane : public ActionWorld {
protected:
    // The construction truck: sequences 0, 1, 9 of 24 directions, the crane raising (14) of
    // 8 with 3 frames, the crane layer (4) of 8.
    GameObjectClass* Truck()
    {
        std::vector<SequenceShape> shapes(15, SequenceShape{24, 1});
        shapes[4] = {8, 1};
        shapes[14] = {8, 3};
        return Add(5, 720, NewActionSet(shapes, true));
    }
};

TEST_F(Crane, RaisedCraneTurnsToTheSiteAndFoldedCraneGoesBackToWork)
{
    GameObjectClass* truck = Truck();
    truck->action = 14;
    truck->sequence = 14;
    truck->column = 5;
    GameRuleClass::SetAnimation(truck, 14, 5);
    Run(truck, 2);
    EXPECT_EQ(truck->action, 14);
    // The third step wraps the raising: the crane is up, on sequence 9.
    Run(truck);
    EXPECT_EQ(truck->action, 123);
    EXPECT_EQ(truck->sequence, 9);
    EXPECT_EQ(truck->column, 15);
    EXPECT_EQ(truck->layer2Column, 5);

    // Folding plays sequence 14 backwards from its last frame.
    truck->action = 125;
    truck->sequence = 14;
    truck->column = 5;
    GameRuleClass::SetAnimation(truck, 14, 5);
    truck->anim.SetFrame(2);
    Run(truck, 2);
    EXPECT_EQ(truck->action, 125);
    Run(truck);
    EXPECT_EQ(truck->action, 9);
    EXPECT_EQ(truck->sequence, 1);
    EXPECT_EQ(truck->column, 15);
}

// ---- Death --------------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    int16_t kind;
    int16_t column; // in 24 facings
    int16_t facing; // turned to
    int16_t deathColumn;
    int32_t turns;      // Updates from the order to action 3
    int32_t deathSteps; // Updates in action 3 until the removal
};

void PrintTo(const DeathCase& c, std::ostream* os)
{
    *os << c.name;
}

// Death sequence 3 has 10 frames: the Caterpillar goes on its last, frame 9. The Walker
// sways between frames 6 and 7 for five more steps first.
const DeathCase kDeathCases[] = {
    {"WalkerThirteen", 690, 13, 15, 2, 3, 14},      {"WalkerZero", 690, 0, 3, 0, 4, 14},
    {"WalkerTwentyThree", 690, 23, 21, 3, 3, 14},   {"CaterpillarSeven", 590, 7, 9, 1, 3, 9},
    {"CaterpillarSeventeen", 590, 17, 15, 0, 3, 9}, {"CaterpillarAtItsFacing", 590, 21, 21, 1, 1, 9},
};

class Deaths : public ActionWorld, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Deaths, TurnsToTheDeathFacingThenPlaysTheDeath)
{
    const DeathCase& c = GetParam();
    std::vector<SequenceShape> shapes = {{24, 1}, {24, 1}, {1, 1}, {4, 10}};
    GameObjectClass* unit = Add(5, c.kind, NewActionSet(shapes));
    unit->column = c.column;
    theOrderProcessor->GiveOrder(unit, 1023, 0, 0, nullptr);
    // The turn takes its first step in the update that starts the death.
    int32_t turns = 0;
    do {
        Run(unit);
        ++turns;
    } while (unit->action == 140 && turns < 30);
    EXPECT_EQ(unit->lifeState, LifeState::Dying);
    EXPECT_EQ(unit->order, kNoOrder);
    EXPECT_EQ(unit->targetX, c.facing);
    EXPECT_EQ(unit->targetY, c.deathColumn);
    EXPECT_EQ(turns, c.turns);
    EXPECT_EQ(unit->action, 3);
    EXPECT_EQ(unit->column, c.deathColumn);
    // A dying unit takes no more orders.
    theOrderProcessor->GiveOrder(unit, 1000, 0, 0, nullptr);
    EXPECT_EQ(unit->order, kNoOrder);
    int32_t steps = 0;
    while (unit->action == 3 && steps < 40) {
        Run(unit);
        ++steps;
    }
    EXPECT_EQ(steps, c.deathSteps);
    EXPECT_EQ(unit->action, 115);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Deaths, ::testing::ValuesIn(kDeathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Factories, SoldierLeavesItsCorpseWhenItsDeathHasPlayed)
{
    GroundMarkListClass marks;
    test::ScopedGlobal<GroundMarkListClass*> marksSet(theGroundMarkList, &marks);
    Kind(2, 450, new InfantryKindClass);
    GameObjectClass* soldier = Add(2, 450, NewActionSet({{8, 1}, {8, 1}, {1, 1}, {2, 4}}));
    soldier->lifeState = LifeState::Dying;
    soldier->action = 3;
    soldier->sequence = 3;
    soldier->column = 1;
    GameRuleClass::SetAnimation(soldier, 3, 1);
    Run(soldier, 3);
    EXPECT_EQ(soldier->action, 3);
    EXPECT_EQ(marks.GetCount(), 0);
    // The fourth step wraps: the soldier goes, held on its last frame, and its corpse lies.
    Run(soldier);
    EXPECT_EQ(soldier->action, 115);
    EXPECT_EQ(soldier->anim.GetFrame(), 3);
    ASSERT_EQ(marks.GetCount(), 1);
    const auto* corpse = static_cast<const EffectClass*>(marks.GetHead());
    EXPECT_EQ(corpse->effectKind, MarkKind::AlienCorpse);
    EXPECT_EQ(corpse->sequence, 1);
}

} // namespace
