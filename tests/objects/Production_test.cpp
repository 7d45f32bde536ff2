// Build items, the build menu, unit groups, the power supply and the repair list on the
// default content's rows (prices, build times, power and hit points) and players made from
// its availability rows: the item's event table, its queue, its payment and refunds, the
// work rates, the power balance and its sounds, the repairs and their cost.
#include "core/ObjectPair.h"
#include "core/TickCounter.h"
#include "data/BuildingRow.h"
#include "data/GameData.h"
#include "kinds/ObjectKindTable.h"
#include "media/SoundManager.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "objects/production/PowerSupply.h"
#include "objects/production/RepairList.h"
#include "objects/production/UnitGroup.h"
#include "play/control/PlayerControl.h"
#include "players/Money.h"
#include "support/ProductionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Production : public test::ProductionWorld {
protected:
    GameObjectClass* Add(int16_t category, int16_t kind, int16_t action = 0)
    {
        GameObjectClass* o = ProductionWorld::Add(category, kind);
        o->action = action;
        return o;
    }
};

// ---- The event table --------------------------------------------------------------------------

struct EventCase {
    const char* name;
    int16_t category;
    int16_t kind;
    int32_t state;
    int16_t queue;
    int32_t event;
    int32_t wantState;
    int16_t wantQueue;
};

// Items without a producer object, so nothing but the item changes.
// clang-format off
const EventCase kEvents[] = {
    {"IdleIgnoresClicks", 5, 570, 1, 0, 1, 1, 0},
    {"UnitWithoutProducerStaysButUsesAQueuedUnit", 5, 570, 2, 3, 1, 2, 2},
    {"RightClickOnAvailableDoesNothing", 5, 570, 2, 3, 2, 2, 3},
    {"ProducingQueuesOneMore", 5, 570, 7, 4, 1, 7, 5},
    {"ProducingRightClickTakesOneOff", 5, 570, 7, 4, 2, 7, 3},
    {"EndlessQueueRightClickBecomesNine", 5, 570, 7, -1, 2, 7, 9},
    {"EndlessQueueStaysEndless", 5, 570, 7, -1, 1, 7, -1},
    {"EmptyQueueRightClickPauses", 5, 570, 7, 0, 2, 18, 0},
    {"PausedResumes", 5, 570, 18, 2, 1, 7, 2},
    {"DefenceStartsAtOnce", 4, 260, 2, 0, 1, 7, 0},
    {"TorpedoStartsAtOnce", 7, 935, 2, 0, 1, 7, 0},
    {"SeaPortHoldGoesToFour", 7, 930, 7, 0, 2, 4, 0},
    {"HeldSeaPortResumes", 7, 930, 4, 0, 1, 7, 0},
    {"HeldUnitIgnoresClicks", 5, 570, 4, 0, 1, 4, 0},
    {"FinishedBuildingGivenUp", 4, 150, 19, 0, 2, 1, 0},
    {"FinishedTorpedoKept", 7, 935, 19, 0, 2, 19, 0},
    {"WaitingIgnoresClicks", 5, 570, 3, 0, 1, 3, 0},
    {"DeliveringIgnoresClicks", 5, 570, 17, 0, 2, 17, 0},
    {"CancellingIgnoresClicks", 4, 150, 16, 0, 1, 16, 0},
    {"PlacingIgnoresClicks", 4, 150, 9, 0, 2, 9, 0},
};
// clang-format on

class ItemEvents : public Production, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ItemEvents, MoveTheItem)
{
    const EventCase& c = GetParam();
    BuildItemClass item(player_, c.category, c.kind, 0, Category::IsStructure(c.category) ? 0 : 1, 0);
    item.state = c.state;
    item.queue = c.queue;
    item.HandleEvent(c.event);
    EXPECT_EQ(item.state, c.wantState);
    EXPECT_EQ(item.queue, c.wantQueue);
    if (c.wantState == kItemProducing && c.state == kItemAvailable) {
        // Started at once: the build time of the row's [MakingSpeed], nothing paid yet.
        EXPECT_EQ(item.totalTime, Row(c.category, c.kind)->MakingSpeed);
        EXPECT_EQ(item.progress, 0);
        EXPECT_EQ(item.paid, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ItemEvents, ::testing::ValuesIn(kEvents),
                         [](const auto& info) { return std::string(info.param.name); });

// A finished structure's click begins its placement; an air drop's begins the aiming. Either
// cancels what the controller had pending.
TEST_F(Production, FinishedItemsBeginPlacementOrAiming)
{
    PlayerControlClass* control = player_->controller;
    BuildItemClass* pending = player_->FindBuildItem(4, 150);
    ASSERT_NE(pending, nullptr);
    pending->state = kItemPlacing;
    pending->totalTime = 60;
    control->BeginSetLocation(pending);

    BuildItemClass* turret = player_->FindBuildItem(4, 260);
    ASSERT_NE(turret, nullptr);
    turret->state = kItemFinished;
    turret->HandleEvent(kItemStart);
    EXPECT_EQ(turret->state, kItemPlacing);
    EXPECT_EQ(control->state, kControlSetLocation);
    EXPECT_EQ(control->cursorId, 7);
    EXPECT_EQ(control->pendingBuildItem, turret);
    EXPECT_EQ(pending->state, kItemIdle) << "the pending item was reset";
    EXPECT_EQ(pending->totalTime, 0);

    BuildItemClass* drop = player_->FindBuildItem(2, 440);
    ASSERT_NE(drop, nullptr);
    drop->state = kItemFinished;
    drop->HandleEvent(kItemStart);
    EXPECT_EQ(drop->state, kItemPlacing);
    EXPECT_EQ(control->state, kControlSetTarget);
    EXPECT_EQ(control->pendingBuildItem, drop);
    EXPECT_EQ(turret->state, kItemIdle);
}

// Ten left clicks on a producing unit from queue 0: 9 after nine, without end after the
// tenth; a right click then sets 9.
TEST_F(Production, QueueWrapsToEndlessAfterNine)
{
    BuildItemClass item(player_, 5, 570, 0, 1, 0);
    item.state = kItemProducing;
    for (int i = 0; i < 9; ++i) {
        item.HandleEvent(kItemStart);
    }
    EXPECT_EQ(item.queue, 9);
    item.HandleEvent(kItemStart);
    EXPECT_EQ(item.queue, -1);
    item.HandleEvent(kItemStart);
    EXPECT_EQ(item.queue, -1);
    item.HandleEvent(kItemStop);
    EXPECT_EQ(item.queue, 9);
}

// ---- Starting, pausing and cancelling a unit --------------------------------------------------

// A tank started at a war factory: the factory joins the group and blinks (order 1018); a
// right click with an empty queue pauses, a left click resumes, two right clicks cancel
// with everything paid back and the queue cleared.
TEST_F(Production, UnitStartsPausesResumesAndCancelsWithRefund)
{
    GameObjectClass* factory = Add(4, 180);
    BuildItemClass* item = player_->FindBuildItem(5, 570);
    ASSERT_NE(item, nullptr);
    Kind(5, 570)->producerCategory = 4;
    Kind(5, 570)->producerKind = 180;
    item->state = kItemAvailable;
    item->queue = 2;
    item->HandleEvent(kItemStart);
    ASSERT_EQ(item->state, kItemProducing);
    EXPECT_EQ(item->queue, 1);
    EXPECT_EQ(item->group->GetFirst(), factory);
    EXPECT_EQ(factory->buildItem, item);
    EXPECT_EQ(factory->order, 1018);
    EXPECT_EQ(item->totalTime, Row(5, 570)->MakingSpeed);

    const int32_t before = player_->money->amount;
    item->progress = static_cast<int16_t>(item->totalTime / 2);
    ASSERT_EQ(item->PayProgress(), 1);
    const int32_t price = Row(5, 570)->Price;
    EXPECT_EQ(player_->money->amount, before - price * item->paid / 100);
    EXPECT_EQ(item->paid, 50);

    item->queue = 0;
    item->HandleEvent(kItemStop);
    EXPECT_EQ(item->state, kItemPaused);
    item->HandleEvent(kItemStart);
    EXPECT_EQ(item->state, kItemProducing);
    item->HandleEvent(kItemStop);
    item->HandleEvent(kItemStop);
    EXPECT_EQ(item->state, kItemWaiting);
    EXPECT_EQ(item->queue, 0);
    EXPECT_EQ(item->progress, 0);
    EXPECT_EQ(item->paid, 0);
    EXPECT_EQ(player_->money->amount, before) << "everything paid came back";
    EXPECT_FALSE(item->group->HasItems());
    EXPECT_EQ(factory->buildItem, nullptr);
    EXPECT_EQ(factory->order, OrderCode::Stop);
}

// ---- Payment ----------------------------------------------------------------------------------

// The barricade's price of 50 makes one percent worth 0: the payment waits until two percent
// have gathered; short money takes nothing; a lower progress gives money back.
TEST_F(Production, PaymentWaitsForAWholeUnitAndRefunds)
{
    ASSERT_EQ(Row(4, 105)->Price, 50);
    BuildItemClass item(player_, 4, 105, 0, 0, 0);
    EXPECT_EQ(item.PayProgress(), 0) << "no total time";
    item.totalTime = 100;
    player_->money->amount = 10;

    item.progress = 1;
    EXPECT_EQ(item.PayProgress(), 1);
    EXPECT_EQ(item.paid, 0);
    EXPECT_EQ(player_->money->amount, 10);

    item.progress = 2;
    EXPECT_EQ(item.PayProgress(), 1);
    EXPECT_EQ(item.paid, 2);
    EXPECT_EQ(player_->money->amount, 9);

    player_->money->amount = 0;
    item.progress = 50;
    EXPECT_EQ(item.PayProgress(), 0) << "24 due, none there";
    EXPECT_EQ(item.paid, 2);
    EXPECT_EQ(player_->money->amount, 0);

    player_->money->amount = 24;
    EXPECT_EQ(item.PayProgress(), 1);
    EXPECT_EQ(player_->money->amount, 0);
    item.progress = 10;
    EXPECT_EQ(item.PayProgress(), 1);
    EXPECT_EQ(item.paid, 10);
    EXPECT_EQ(player_->money->amount, 20);
}

// ---- Unit groups ------------------------------------------------------------------------------

// Three builders at work (action 9) with power level 1 give 6; a fourth still on its way
// adds nothing. A factory group at level 0 counts every factory of the kind.
TEST_F(Production, WorkRates)
{
    BuildItemClass building(player_, 4, 180, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        building.group->AddTail(Add(5, 530, 9));
    }
    building.group->AddTail(Add(5, 530, 1));
    player_->powerSupply->level = 1;
    EXPECT_EQ(building.group->GetCount(), 6);
    player_->powerSupply->level = 2;
    EXPECT_EQ(building.group->GetCount(), 9);

    BuildItemClass tank(player_, 5, 570, 0, 1, 0);
    EXPECT_EQ(tank.group->GetCount(), 0) << "an empty group";
    tank.group->AddTail(Add(4, 180));
    Add(4, 180);
    player_->powerSupply->level = 0;
    EXPECT_EQ(tank.group->GetCount(), 2);
    building.group->RemoveAll();
    tank.group->RemoveAll();
}

// A sea port's rate is its owner's generators times (power level + 1); an owner without the
// generator kind gets 0, not the -1 of the missing kind.
TEST_F(Production, SeaPortRateCountsGeneratorsAndIsNeverNegative)
{
    BuildItemClass port(player_, 7, 930, 0, 0, 0);
    EXPECT_EQ(port.group->GetCount(), 0);
    Add(4, 270);
    Add(4, 270);
    player_->powerSupply->level = 1;
    EXPECT_EQ(port.group->GetCount(), 4);

    PlayerClass* alien = world_.AddPlayer(2, Side::Vizidu);
    ASSERT_EQ(alien->GetObjectKind(4, 270), nullptr);
    BuildItemClass foreign(alien, 7, 930, 0, 0, 0);
    EXPECT_EQ(foreign.group->GetCount(), 0);
}

// A builder given another order leaves the group at the next drop; one still working stays.
TEST_F(Production, DepartedBuildersLeaveTheGroup)
{
    BuildItemClass item(player_, 4, 180, 0, 0, 0);
    GameObjectClass* stays = Add(5, 530, 9);
    GameObjectClass* leaves = Add(5, 530, 1);
    for (GameObjectClass* o : {stays, leaves}) {
        o->step = 9;
        o->buildItem = &item;
        item.group->AddTail(o);
    }
    leaves->step = 2;
    leaves->pendingStep = 2;
    EXPECT_EQ(item.group->DropDeparted(), 1);
    EXPECT_EQ(item.group->GetCount(), 0 + 1 * (player_->powerSupply->level + 1));
    EXPECT_EQ(leaves->buildItem, nullptr);
    EXPECT_EQ(stays->buildItem, &item);
    EXPECT_EQ(item.group->DropDeparted(), 0);
    item.group->RemoveAll();
}

// ---- The build menu ---------------------------------------------------------------------------

// Only the set columns make items; a slot is the row's place among its tab and icon
// sequence, set or not, so the war factory keeps slot 5 and the tank slot 8.
TEST(BuildMenu, FillKeepsEachIconInItsSlot)
{
    test::AvailabilityFixture rows({{1, Side::Earth, {"[EarthBase]", "[EarthWarFactory]", "[EarthTank]"}},
                                    {1, Side::Vizidu, {"[AlienBase]"}}});
    test::WorldManagers world;
    PlayerClass* earth = world.AddPlayer(1, Side::Earth);
    ASSERT_EQ(earth->buildMenu->structures.size(), 2u);
    ASSERT_EQ(earth->buildMenu->units.size(), 1u);
    const BuildItemClass* base = earth->buildMenu->structures[0];
    const BuildItemClass* factory = earth->buildMenu->structures[1];
    const BuildItemClass* tank = earth->buildMenu->units[0];
    EXPECT_EQ(base->kind, 70);
    EXPECT_EQ(base->slot, 0);
    EXPECT_EQ(factory->kind, 180);
    EXPECT_EQ(factory->slot, 5);
    EXPECT_EQ(factory->iconSequence, 0);
    EXPECT_EQ(tank->kind, 570);
    EXPECT_EQ(tank->slot, 8);
    EXPECT_EQ(tank->tab, 1);
    EXPECT_EQ(tank->state, kItemIdle);
    PlayerClass* alien = world.AddPlayer(2, Side::Vizidu);
    ASSERT_EQ(alien->buildMenu->structures.size(), 1u);
    EXPECT_EQ(alien->buildMenu->structures[0]->kind, 80);
    EXPECT_EQ(alien->buildMenu->structures[0]->iconSequence, 1);
    EXPECT_EQ(alien->buildMenu->structures[0]->slot, 0);
    EXPECT_TRUE(alien->buildMenu->units.empty());
}

// ---- Power ------------------------------------------------------------------------------------

TEST(PowerLevel, ThresholdsGrowWithWhatIsProduced)
{
    struct Case {
        int16_t produced, used, level;
    };
    const Case cases[] = {{0, 0, 4},       {1000, 99, 4},   {1000, 100, 3}, {1000, 799, 1},  {1000, 800, 0},
                          {1001, 399, 4},  {2000, 1799, 1}, {2001, 999, 4}, {3000, 2600, 0}, {3001, 1999, 4},
                          {4000, 3599, 1}, {4000, 3600, 0}, {4001, 0, 0},   {32767, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PowerSupplyClass::GetLevel(c.produced, c.used), c.level) << c.produced << " " << c.used;
    }
}

class Power : public Production {
protected:
    void SetUp() override
    {
        Production::SetUp();
        sounds_ = std::make_unique<SoundManagerClass>();
        soundsSet_.Set(sounds_.get());
    }
    void TearDown() override
    {
        soundsSet_.Set(nullptr);
        sounds_.reset();
    }
    bool Playing(const char* name) const { return sounds_->IsPlaying(name) == 1; }

    std::unique_ptr<SoundManagerClass> sounds_;
    test::ScopedGlobal<SoundManagerClass*> soundsSet_{theSoundManager, nullptr};
};

// The stored power moves a fifth of the gap: 204 moves 40 in silence, 205 moves 41 with the
// sound, for the local player only.
TEST_F(Power, TheSoundPlaysAboveAStepOfForty)
{
    ASSERT_EQ(Row(4, 150)->Price > 0, true);
    const auto* plant = dynamic_cast<const StructureRowClass*>(Row(4, 150));
    ASSERT_NE(plant, nullptr);
    ASSERT_EQ(plant->Power, 100);
    for (int i = 0; i < 5; ++i) {
        Add(4, 150);
    }
    PowerSupplyClass* power = player_->powerSupply;
    power->stored = 500 - 204;
    power->Update();
    EXPECT_EQ(power->stored, 500 - 204 + 40);
    EXPECT_FALSE(Playing("PowerUp.wav"));
    power->stored = 500 - 205;
    power->Update();
    EXPECT_EQ(power->stored, 500 - 205 + 41);
    EXPECT_TRUE(Playing("PowerUp.wav"));

    PlayerClass* other = world_.AddPlayer(2);
    test::AddObject(*other->GetObjectKind(4, 150), 900, 4, 150, other);
    sounds_->StopAll();
    other->powerSupply->stored = 4000;
    other->powerSupply->Update();
    EXPECT_EQ(other->powerSupply->stored, 4000 - 780);
    EXPECT_FALSE(Playing("PowerDown.wav")) << "not the local player";
    power->stored = 4000;
    power->Update();
    EXPECT_EQ(power->stored, 4000 - 700);
    EXPECT_TRUE(Playing("PowerDown.wav"));
}

// Dying buildings count half their power (toward 0), buildings under construction nothing;
// the last step of a gap is 1.
TEST_F(Power, BurningCountsHalfAndConstructionNothing)
{
    GameObjectClass* plant = Add(4, 150);
    GameObjectClass* factory = Add(4, 180);
    Add(4, 270)->lifeState = LifeState::Arriving;
    plant->lifeState = LifeState::Dying;
    factory->lifeState = LifeState::Dying;
    PowerSupplyClass* power = player_->powerSupply;
    power->stored = 34;
    power->Update();
    EXPECT_EQ(power->stored, 35) << "50 - 15: a gap of 1 still moves 1";
    EXPECT_EQ(power->level, 4) << "15 used of 50";
}

// Hundreds of power plants overflow a 16-bit sum; summed in 32 bits the balance stays at
// the top and the stored power climbs.
TEST_F(Power, ManyBuildingsDoNotWrapTheSums)
{
    for (int i = 0; i < 400; ++i) {
        Add(4, 150);
    }
    PowerSupplyClass* power = player_->powerSupply;
    power->Update();
    EXPECT_EQ(power->stored, 800);
    EXPECT_EQ(power->level, 0) << "40000 produced lies above the table";
}

// ---- Repairs ----------------------------------------------------------------------------------

class Repairs : public Production {
protected:
    // The marker of the list's first entry, animated over two frames: it wraps every second
    // step.
    GameObjectClass* FirstMarker() const
    {
        auto* pair = static_cast<ObjectPairClass*>(player_->repairList->GetHead());
        auto* marker = static_cast<GameObjectClass*>(pair->mark);
        marker->anim.Reset(100, 2);
        return marker;
    }
};

// Once per marker cycle a damaged structure gains 2 hit points for 1 money, never above its
// [Energy]; without money nothing happens and the marker stays.
TEST_F(Repairs, TwoHitPointsPerUnitOfMoney)
{
    GameObjectClass* plant = Add(4, 150);
    const int16_t energy = Row(4, 150)->Energy;
    plant->hitPoints = static_cast<int16_t>(energy - 5);
    RepairListClass* list = player_->repairList;
    EXPECT_EQ(list->Toggle(plant), 1);
    EXPECT_EQ(list->Contains(plant), 1);
    FirstMarker();
    player_->money->amount = 2;
    int32_t steps = 0;
    while (plant->hitPoints < energy && steps < 20) {
        list->Update();
        ++steps;
    }
    EXPECT_EQ(plant->hitPoints, energy - 1) << "two cycles paid, then no money";
    EXPECT_EQ(player_->money->amount, 0);
    list->DropFinished();
    EXPECT_EQ(list->Contains(plant), 1) << "the unpaid repair keeps its marker";

    player_->money->amount = 5;
    for (int i = 0; i < 4; ++i) {
        list->Update();
    }
    EXPECT_EQ(plant->hitPoints, energy) << "one below the top is raised to it, not beyond";
    EXPECT_EQ(player_->money->amount, 4);
    list->DropFinished();
    EXPECT_EQ(list->Contains(plant), 0);

    plant->hitPoints = 10;
    EXPECT_EQ(list->Toggle(plant), 1);
    EXPECT_EQ(list->Toggle(plant), 0);
    EXPECT_FALSE(list->HasItems());
}

// A listed building that dies is taken off the list by the kind's removal pass that deletes
// it, before the list's next update can touch it.
TEST_F(Repairs, ADeadListedBuildingLeavesTheList)
{
    GameObjectClass* plant = Add(4, 150);
    plant->hitPoints = 10;
    player_->repairList->Add(plant);
    player_->repairList->Add(plant);
    plant->hitPoints = 0;
    Kind(4, 150)->UpdateAll();
    ASSERT_EQ(Kind(4, 150)->objects.GetCount(), 0);
    EXPECT_FALSE(player_->repairList->HasItems());
    player_->repairList->Update();
}

} // namespace
