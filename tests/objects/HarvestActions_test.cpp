// The harvest and repair actions: both harvesters' ore cycles on a generated map (ore taken
// from the deposits, the load unloaded into the plant and paid), a harvester whose plant is
// destroyed while it waits, one walled in away from the ore, a plant whose harvester is gone,
// and healing.
#include "core/ObjectRef.h"
#include "core/TickCounter.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/UnitRow.h"
#include "kinds/BuildingKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/VehicleKind.h"
#include "objects/Effect.h"
#include "objects/OreDepositList.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"
#include "players/Player.h"
#include "support/KindRows.h"
#include "support/Scenario.h"
#include "support/TestEnv.h"
#include "tests/objects/ActionWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::NewActionSet;
using test::ScenarioWorld;
using test::SequenceShape;

constexpr int16_t kCapacity = 100;

// A harvester's set: sequences 0 to 13 of 24 directions, moving (1) in two frames, the
// mining, deploying and hatch sequences (10 to 13) in three; sequence 4 is no layer.
SpriteSetClass* HarvesterSet()
{
    std::vector<SequenceShape> shapes(14, SequenceShape{24, 1});
    shapes[1] = {24, 2};
    for (int s = 10; s <= 13; ++s) {
        shapes[static_cast<size_t>(s)] = {24, 3};
    }
    return NewActionSet(shapes, false, 3);
}

SpriteSetClass* MakeSet(const test::ScenarioKind& kind)
{
    return kind.kind == 610 ? HarvesterSet() : test::NewScenarioVehicleSet(kind.stepLength);
}

// A plant of 40 x 40 pixels at its cell's corner (two by two cells); its unloading point
// lies in the cell below its left half.
SpriteSetClass* PlantSet()
{
    SpriteSetClass* set = NewActionSet({{1, 1}, {1, 1}, {1, 1}});
    for (auto& direction : set->frames) {
        for (auto& sequence : direction) {
            for (SpriteFrameClass& frame : sequence) {
                frame.width = 40;
                frame.height = 40;
                frame.hotSpotX = 20;
                frame.hotSpotY = 20;
                frame.muzzle1X = 12;
                frame.muzzle1Y = 60;
            }
        }
    }
    return set;
}

// The plant's own animation and payout, which its kind does in the game: it opens (149 to
// 150) and, closing (151), pays its stored ore to its owner and stands.
void RunPlant(GameObjectClass* plant)
{
    if (plant->action == 149) {
        plant->action = 150;
    } else if (plant->action == 151) {
        plant->owner->money->amount += plant->counter;
        plant->counter = 0;
        plant->action = 0;
    }
}

int32_t OreLeft()
{
    int32_t ore = 0;
    for (ObjectBaseClass* item : *theOreDepositList) {
        const auto* deposit = static_cast<const EffectClass*>(item);
        ore += deposit->column * 51 + (51 - deposit->effectCounter);
    }
    return ore;
}

class HarvestCycle : public ::testing::TestWithParam<int16_t> {};

TEST_P(HarvestCycle, OreGoesFromTheDepositIntoThePlantAndIsPaid)
{
    const int16_t kind = GetParam();
    const int16_t plantKind = kind == 610 ? 150 : 220;
    std::vector<std::string> rows = test::GeneratedRows(24, 8, 11);
    // Clear ground for the plant and under the ore.
    for (int y = 3; y <= 7; ++y) {
        for (int x = 3; x <= 6; ++x) {
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
        }
    }
    for (int x = 16; x <= 19; ++x) {
        rows[15][static_cast<size_t>(x)] = '.';
    }
    ScenarioWorld world(rows, 3, &MakeSet);
    test::UnitRows data;
    data.Add(kind, kCapacity, 100);

    PlayerClass* player = world.Player(0);
    player->kindCatalog->GetTable(5)->AddKind(710, new VehicleKindClass);
    player->kindCatalog->GetTable(4)->AddKind(plantKind, new BuildingKindClass);
    if (kind == 710) {
        theSpriteCatalog->Put(5, 710, HarvesterSet());
    }
    theSpriteCatalog->AddRow(4);
    theSpriteCatalog->Put(4, plantKind, PlantSet());
    player->money->amount = 0;

    GameObjectClass* plant = world.AddBuilding(0, {4, 4}, plantKind);
    ASSERT_NE(plant, nullptr);
    for (int x = 17; x <= 19; ++x) {
        theOreDepositList->AddTail(new EffectClass(0, 17, kOreDepositKind, 0, 2, x * 24 + 12, 15 * 24 + 12));
    }
    const int32_t oreBefore = OreLeft();
    GameObjectClass* harvester = world.AddVehicle(0, {8, 8}, kind);
    ASSERT_NE(harvester, nullptr);
    theOrderProcessor->GiveOrder(harvester, OrderCode::SearchOre, 0, 0, nullptr);

    bool mined = false;
    bool docked = false;
    int32_t tick = 0;
    for (; tick < 4000 && player->money->amount == 0; ++tick) {
        world.Tick();
        RunPlant(plant);
        mined = mined || harvester->action == 11;
        docked = docked || harvester->action == 148;
    }
    ASSERT_LT(tick, 4000) << "no payout; harvester action " << harvester->action << " step "
                          << harvester->step << " order " << harvester->order;
    EXPECT_TRUE(mined);
    EXPECT_TRUE(docked);
    // A full load of ten mining steps of a tenth of the capacity each.
    EXPECT_EQ(player->money->amount, kCapacity);
    EXPECT_EQ(harvester->counter, 0);
    EXPECT_EQ(plant->counter, 0);
    EXPECT_GE(oreBefore - OreLeft(), 10);
    EXPECT_EQ(harvester->altWord / 120, 17);
    // Back to the ore: the harvester looks for it again and drives there.
    bool backToOre = false;
    for (int32_t i = 0; i < 600 && !backToOre; ++i) {
        world.Tick();
        RunPlant(plant);
        backToOre = harvester->step == 144 && harvester->action == 1;
    }
    EXPECT_TRUE(backToOre);
}

// A harvester walled in away from every deposit and its plant: each ore search sends it to
// the same deposit, the move ends short where it stands, and the cell is marked as without ore. It is
// marked once, not once a round: the list stays as it was after the first round.
TEST(HarvestWalledIn, MarksTheCellItCannotLeaveOnce)
{
    std::vector<std::string> rows(12, std::string(12, '.'));
    for (int y = 1; y <= 3; ++y) {
        for (int x = 1; x <= 3; ++x) {
            if (x != 2 || y != 2) {
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
            }
        }
    }
    ScenarioWorld world(rows, 3, &MakeSet);
    test::UnitRows data;
    data.Add(610, kCapacity, 100);
    PlayerClass* player = world.Player(0);
    player->kindCatalog->GetTable(4)->AddKind(150, new BuildingKindClass);
    theSpriteCatalog->AddRow(4);
    theSpriteCatalog->Put(4, 150, PlantSet());
    ASSERT_NE(world.AddBuilding(0, {6, 2}, 150), nullptr);
    theOreDepositList->AddTail(new EffectClass(0, 17, kOreDepositKind, 0, 2, 9 * 24 + 12, 9 * 24 + 12));
    GameObjectClass* harvester = world.AddVehicle(0, {2, 2}, 610);
    ASSERT_NE(harvester, nullptr);
    theOrderProcessor->GiveOrder(harvester, OrderCode::SearchOre, 0, 0, nullptr);

    // Each round gives the ore search again.
    int32_t rounds = 0;
    for (int32_t tick = 0; tick < 3000; ++tick) {
        world.Tick();
        rounds += harvester->order == OrderCode::SearchOre ? 1 : 0;
    }
    EXPECT_GT(rounds, 10) << "step " << harvester->step << " order " << harvester->order;
    EXPECT_EQ(harvester->centreX / 24, 2);
    EXPECT_EQ(harvester->centreY / 24, 2);
    ASSERT_NE(harvester->slots, nullptr);
    EXPECT_EQ(harvester->slots->GetCount(), 1);
    EXPECT_EQ(GameRuleClass::HasSlotEntry(harvester, 2, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(Harvesters, HarvestCycle, ::testing::Values<int16_t>(610, 710),
                         [](const auto& info) { return info.param == 610 ? "Earth" : "Alien"; });

// ---- Single steps -------------------------------------------------------------------------

class HarvestSteps : public test::ActionWorld {
protected:
    HarvestSteps()
    {
        data_.Add(610, kCapacity, 100);
        data_.Add(570, 0, 300);
    }
    GameObjectClass* Harvester() { return Add(5, 610, HarvesterSet(), 240, 240); }
    GameObjectClass* Plant(int32_t x, int32_t y) { return Add(4, 150, PlantSet(), x, y); }

    test::UnitRows data_;
};

TEST_F(HarvestSteps, HarvesterWhosePlantIsDestroyedWhileItWaitsDrivesToTheNearestOther)
{
    GameObjectClass* near = Plant(480, 240);
    GameObjectClass* far = Plant(960, 480);
    GameObjectClass* harvester = Harvester();
    harvester->links->AddTail(NewReferenceTo(near));
    harvester->step = 152;
    harvester->action = 148;
    Run(harvester);
    // The plant is idle and not yet linked to it: it links and is asked to open.
    EXPECT_EQ(near->order, 1034);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(near), harvester);

    near->lifeState = LifeState::Dying;
    near->action = 115;
    Kind(4, 150)->RemoveDeadObjects();
    Run(harvester);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(harvester), far);
    EXPECT_EQ(harvester->action, 0);
    EXPECT_EQ(harvester->order, 1032);
    EXPECT_EQ(harvester->targetX, far->posX + 12);
    EXPECT_EQ(harvester->targetY, far->posY + 60);
}

TEST_F(HarvestSteps, OpenPlantWhoseHarvesterIsGoneStops)
{
    GameObjectClass* plant = Plant(480, 240);
    plant->links->AddTail(new ObjectRefClass(1, 5, 610, 999));
    plant->action = 150;
    Run(plant);
    EXPECT_EQ(plant->links->GetCount(), 0);
    EXPECT_EQ(plant->order, OrderCode::Stop);
    Run(plant);
    EXPECT_EQ(plant->action, 0);
}

TEST_F(HarvestSteps, EarthHarvesterMinesFourTimesATenthThenChecksItsLoad)
{
    OreDepositListClass deposits;
    test::ScopedGlobal<OreDepositListClass*> depositsSet(theOreDepositList, &deposits);
    GameObjectClass* harvester = Harvester();
    deposits.AddTail(new EffectClass(0, 17, kOreDepositKind, 0, 2, harvester->centreX, harvester->centreY));
    harvester->order = 1028;
    std::vector<int16_t> loads;
    for (int i = 0; i < 13 && harvester->action != 10; ++i) {
        Run(harvester);
        if (harvester->counter != (loads.empty() ? 0 : loads.back())) {
            loads.push_back(harvester->counter);
        }
    }
    // Thirteen updates: the start, then three frames a wrap; the fourth wrap ends the cycle
    // with the load check.
    EXPECT_EQ(loads, (std::vector<int16_t>{10, 20, 30, 40}));
    EXPECT_EQ(harvester->action, 10);
    EXPECT_EQ(static_cast<const EffectClass*>(deposits.GetHead())->effectCounter, 4);
    // Ore is left under it: after the check it mines on.
    Run(harvester, 3);
    EXPECT_EQ(harvester->action, 11);
}

// Healing: a support vehicle in reach and facing its target puts out its tool, works for 51
// game-clock steps and restores the target's hit points at once.
TEST_F(HarvestSteps, HealingRestoresTheTargetAfterFiftyOneClockSteps)
{
    TickCounterClass clock(100);
    test::ScopedGlobal<TickCounterClass*> clockSet(theGameClock, &clock);
    GameObjectClass* ambulance = Add(5, 540, NewActionSet(std::vector<SequenceShape>(7, {1, 2})));
    GameObjectClass* patient = Add(5, 570, NewActionSet({{1, 1}}));
    patient->hitPoints = 20;
    ambulance->action = 6;
    ambulance->sequence = 6;
    ambulance->step = 129;
    ambulance->targetPlayer = 1;
    ambulance->targetCategory = 5;
    ambulance->targetKind = 570;
    ambulance->targetId = patient->id;
    int32_t steps = 0;
    while (ambulance->action == 6 && steps < 100) {
        clock.Step();
        Run(ambulance);
        ++steps;
        if (ambulance->action == 6) {
            EXPECT_EQ(patient->hitPoints, 20);
        }
    }
    EXPECT_EQ(steps, 51);
    EXPECT_EQ(patient->hitPoints, 300);
    EXPECT_EQ(ambulance->action, 132);
    // The tool goes in, played backwards from its last frame, and the vehicle stands.
    Run(ambulance, 2);
    EXPECT_EQ(ambulance->action, 0);
    EXPECT_EQ(ambulance->step, 0);
}

} // namespace
