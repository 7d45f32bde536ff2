// The kinds' production steps on the default content's rows: the availability checks, the
// one-base rule and prerequisites, unit production rates, cancelling with its refunds, the
// deliveries that wait for their launcher, the ship launch that waits for water, and the
// torpedo's detonation.
#include "core/ObjectRef.h"
#include "core/TickCounter.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/buildings/BuildingKinds.h"
#include "kinds/ships/ShipKinds.h"
#include "map/MapGrid.h"
#include "map/MapWorld.h"
#include "objects/production/BuildItem.h"
#include "objects/production/PowerSupply.h"
#include "objects/production/UnitGroup.h"
#include "players/Money.h"
#include "support/ProductionWorld.h"

#include <gtest/gtest.h>

namespace {

class KindProduction : public test::ProductionWorld {
protected:
    // One world tick of the item: its kind's build step on a game-clock step.
    void StepItem(BuildItemClass* item)
    {
        Step();
        thePlayerList->StepBuildItem(item);
    }
};

// A building made by a construction vehicle is idle without one, available with a free one,
// waiting while every one is busy; a turret made by a building needs a live one.
TEST_F(KindProduction, AvailabilityFollowsTheProducers)
{
    Add(4, 70);
    Add(4, 150);
    BuildItemClass* factory = Item(4, 180);
    ASSERT_NE(factory, nullptr);
    StepItem(factory);
    EXPECT_EQ(factory->state, kItemIdle) << "no construction robot";
    GameObjectClass* robot = Add(5, 530);
    StepItem(factory);
    EXPECT_EQ(factory->state, kItemAvailable);
    robot->step = 9;
    StepItem(factory);
    EXPECT_EQ(factory->state, kItemWaiting);
    robot->step = 0;
    StepItem(factory);
    EXPECT_EQ(factory->state, kItemAvailable);

    BuildItemClass* turret = Item(4, 260);
    StepItem(turret);
    EXPECT_EQ(turret->state, kItemIdle);
    GameObjectClass* warFactory = Add(4, 180, LifeState::Arriving);
    StepItem(turret);
    EXPECT_EQ(turret->state, kItemIdle) << "a war factory under construction is no producer";
    warFactory->lifeState = LifeState::Alive;
    StepItem(turret);
    EXPECT_EQ(turret->state, kItemAvailable);
}

// A failed prerequisite idles the item and stops the step: nothing is routed.
TEST_F(KindProduction, PrerequisitesAreTestedFirst)
{
    Add(5, 530);
    Add(4, 150);
    BuildItemClass* factory = Item(4, 180);
    factory->state = kItemAvailable;
    StepItem(factory);
    EXPECT_EQ(factory->state, kItemIdle) << "no base";
    EXPECT_EQ(Kind(4, 180)->producerKind, 0) << "not routed";
    Add(4, 70);
    StepItem(factory);
    EXPECT_EQ(factory->state, kItemAvailable);
    EXPECT_EQ(Kind(4, 180)->producerKind, 530);
}

// A standing base (alive or dying) idles a second base's item; one being sold or cancelled,
// or one under construction, does not.
TEST_F(KindProduction, OneBaseRule)
{
    Add(5, 720);
    BuildItemClass* base = Item(4, 70);
    GameObjectClass* first = Add(4, 70);
    for (int16_t life : {LifeState::Alive, LifeState::Dying}) {
        first->lifeState = life;
        base->state = kItemAvailable;
        StepItem(base);
        EXPECT_EQ(base->state, kItemIdle) << life;
    }
    first->lifeState = LifeState::Alive;
    first->action = 119;
    StepItem(base);
    EXPECT_EQ(base->state, kItemAvailable) << "routed to the truck";
    first->action = 0;
    first->lifeState = LifeState::Arriving;
    base->state = kItemIdle;
    StepItem(base);
    EXPECT_EQ(base->state, kItemAvailable);
}

// A tank's progress per game-clock step is the number of war factories times (level + 1),
// whichever factory holds the item; each step pays its share.
TEST_F(KindProduction, UnitProductionRunsFasterWithMoreFactories)
{
    GameObjectClass* factory = Add(4, 180);
    BuildItemClass* tank = Item(5, 570);
    tank->state = kItemProducing;
    tank->totalTime = 70;
    tank->group->AddTail(factory);
    factory->buildItem = tank;
    player_->powerSupply->level = 0;
    StepItem(tank);
    EXPECT_EQ(tank->progress, 1);
    Add(4, 180);
    StepItem(tank);
    EXPECT_EQ(tank->progress, 3);
    player_->powerSupply->level = 2;
    StepItem(tank);
    EXPECT_EQ(tank->progress, 9);
    EXPECT_EQ(tank->paid, 9 * 100 / 70);
    player_->money->amount = 0;
    const int16_t before = tank->progress;
    StepItem(tank);
    EXPECT_EQ(tank->progress, before) << "short money takes the step back";

    player_->money->amount = 10000;
    tank->progress = 69;
    StepItem(tank);
    EXPECT_EQ(tank->state, kItemDelivering);
    EXPECT_EQ(factory->order, 1024) << "the door opens";
    tank->group->RemoveAll();
    factory->buildItem = nullptr;
}

// A tank out of its factory's door is delivered once the door has shut: found through the
// factory's link, alive, it is released and the item is available again. One lost out of
// the door before that (destroyed, or boarded on a carrier: no longer found) ends the
// delivery all the same, without the product, instead of holding the factory for good; but
// while the door moves, or before the product is made, the delivery waits.
TEST_F(KindProduction, ADeliveryEndsWhenTheDoorShutsEvenWithoutItsProduct)
{
    GameObjectClass* factory = Add(4, 180);
    BuildItemClass* tank = Item(5, 570);
    auto deliver = [&](GameObjectClass* product) {
        tank->state = kItemDelivering;
        tank->progress = 350;
        tank->group->AddTail(factory);
        factory->buildItem = tank;
        factory->links->DeleteAll();
        tank->object = product;
        if (product) {
            // Out of the door: the product has let go of its item and its own link.
            product->buildItem = nullptr;
            factory->links->AddTail(NewReferenceTo(product));
        }
    };
    auto expectDelivered = [&](const char* what) {
        EXPECT_EQ(tank->state, kItemAvailable) << what;
        EXPECT_EQ(tank->object, nullptr) << what;
        EXPECT_EQ(tank->progress, 0) << what;
        EXPECT_FALSE(tank->group->HasItems()) << what;
        EXPECT_EQ(factory->buildItem, nullptr) << what;
    };

    GameObjectClass* kept = Add(5, 570);
    deliver(kept);
    factory->action = 141; // closing
    StepItem(tank);
    EXPECT_EQ(tank->state, kItemDelivering) << "the door still moves";
    factory->action = 0;
    StepItem(tank);
    expectDelivered("a product that is still there");
    EXPECT_EQ(kept->lifeState, LifeState::Alive);

    GameObjectClass* lost = Add(5, 570);
    deliver(lost);
    ASSERT_EQ(Kind(5, 570)->objects.Remove(lost), 1);
    delete lost;
    factory->action = 141;
    StepItem(tank);
    EXPECT_EQ(tank->state, kItemDelivering) << "the door still moves";
    factory->action = 0;
    StepItem(tank);
    expectDelivered("a product lost out of the door");

    // The door has yet to open for a product not made: nothing is lost, the item waits.
    deliver(nullptr);
    StepItem(tank);
    EXPECT_EQ(tank->state, kItemDelivering);
    EXPECT_EQ(tank->progress, 350);
    tank->group->RemoveAll();
    factory->buildItem = nullptr;
}

// A construction truck sent off with another order loses its build item but stays in the
// item's group until the group next drops it; when it is destroyed meanwhile, it leaves the
// group before it is deleted, and the builder that still works stays.
TEST_F(KindProduction, ADestroyedBuilderLeavesTheGroupItWasSentAwayFrom)
{
    BuildItemClass* plant = Item(4, 150);
    ASSERT_NE(plant, nullptr);
    GameObjectClass* away = Add(5, 720);
    GameObjectClass* working = Add(5, 720);
    plant->group->AddTail(away);
    plant->group->AddTail(working);
    working->buildItem = plant;
    working->step = 9;
    away->action = kActionRemove;
    away->hitPoints = 0;
    Kind(5, 720)->RemoveDeadObjects();
    EXPECT_EQ(Kind(5, 720)->objects.GetCount(), 1);
    EXPECT_EQ(plant->group->PtrListClass::GetCount(), 1);
    EXPECT_EQ(plant->group->GetFirst(), working);
    plant->group->RemoveAll();
    working->buildItem = nullptr;
}

// Cancelling a half-built war factory lowers the progress by a tenth of the total on each
// game-clock step, refunding that share each time, until the building goes; a total below 10
// still runs down, one a step.
TEST_F(KindProduction, CancellingRefundsATenthAStep)
{
    Add(5, 530);
    Add(4, 70);
    Add(4, 150);
    GameObjectClass* building = Add(4, 180, LifeState::Arriving);
    BuildItemClass* item = Item(4, 180);
    item->object = building;
    building->buildItem = item;
    item->totalTime = 120;
    item->progress = 60;
    item->paid = 50;
    item->state = kItemCancelling;
    const int32_t money = player_->money->amount;
    const int32_t price = Row(4, 180)->Price;
    for (int i = 1; i <= 4; ++i) {
        StepItem(item);
        EXPECT_EQ(item->progress, 60 - 12 * i);
        EXPECT_EQ(player_->money->amount, money + price * 10 * i / 100);
        EXPECT_EQ(item->state, kItemCancelling);
    }
    StepItem(item);
    EXPECT_EQ(item->progress, 0);
    EXPECT_EQ(player_->money->amount, money + price / 2);
    EXPECT_EQ(item->state, kItemIdle);
    EXPECT_EQ(building->order, OrderCode::Remove);
    EXPECT_EQ(building->buildItem, nullptr);

    item->state = kItemCancelling;
    item->totalTime = 5;
    item->progress = 3;
    item->paid = 60;
    int32_t steps = 0;
    while (item->state == kItemCancelling && steps < 10) {
        StepItem(item);
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(item->state, kItemIdle);
}

// Air drops and torpedoes charge to the finished state without paying.
TEST_F(KindProduction, ChargingCostsNothing)
{
    Add(4, 280);
    BuildItemClass* drop = Item(2, 440);
    drop->state = kItemProducing;
    drop->totalTime = 3;
    const int32_t money = player_->money->amount;
    for (int i = 0; i < 3; ++i) {
        Step();
        Kind(2, 440)->RouteBuildStep(drop, 4, 280);
    }
    EXPECT_EQ(drop->state, kItemFinished);
    EXPECT_EQ(player_->money->amount, money);
}

// A paid zeppelin with no live radar to launch from keeps its full progress and payment and
// is delivered once a radar stands; then the item is idle again.
TEST_F(KindProduction, ADeliveryWaitsForItsLauncher)
{
    GameObjectClass* radar = Add(4, 310, LifeState::Arriving);
    BuildItemClass* zeppelin = Item(3, 35);
    ASSERT_NE(zeppelin, nullptr);
    zeppelin->state = kItemProducing;
    zeppelin->totalTime = 2;
    const int32_t money = player_->money->amount;
    // The aircraft's own build step belongs to its kind; the routing is what is tested.
    auto step = [&] {
        Step();
        Kind(3, 35)->RouteBuildStep(zeppelin, 4, 310);
    };
    step();
    step();
    step();
    EXPECT_EQ(zeppelin->state, kItemProducing);
    EXPECT_EQ(zeppelin->progress, 2);
    EXPECT_EQ(zeppelin->paid, 100);
    EXPECT_EQ(player_->money->amount, money - Row(3, 35)->Price);
    EXPECT_EQ(Kind(3, 35)->objects.GetCount(), 0);
    radar->lifeState = LifeState::Alive;
    step();
    EXPECT_EQ(zeppelin->state, kItemIdle);
    ASSERT_EQ(Kind(3, 35)->objects.GetCount(), 1);
    const GameObjectClass* made = Kind(3, 35)->GetFirstObject();
    EXPECT_EQ(made->targetX, radar->centreX);
    EXPECT_EQ(made->order, 1000);
    EXPECT_EQ(player_->money->amount, money - Row(3, 35)->Price) << "paid once";
}

// A sea port that finds no water for its finished ship twice.
class FullPort : public EarthSeaPortKindClass {
public:
    int SpawnProduct(GameObjectClass*) override { return ++tries >= 3 ? 1 : 0; }
    int tries = 0;
};

// A ship item whose port found no water keeps its full progress and tries again on the next
// step; the launch that succeeds ends the item.
TEST_F(KindProduction, AFailedShipLaunchIsRetried)
{
    auto* port = new FullPort;
    GameObjectClass* dock =
        new GameObjectClass(++lastId_, 7, 930, port, 0, 36, 36, 1, player_, kNoOrder, LifeState::Alive, 0, 0);
    port->AddToList(dock);
    BuildItemClass* boat = Item(8, 990);
    ASSERT_NE(boat, nullptr);
    boat->state = kItemProducing;
    boat->totalTime = 1;
    boat->progress = 1;
    boat->group->AddTail(dock);
    dock->buildItem = boat;
    // The boat's kind routes to its port; this player's port is the test's.
    ObjectKindClass* boats = Kind(8, 990);
    boats->producerCategory = 7;
    boats->producerKind = 930;
    boats->FinishUnit(boat);
    EXPECT_EQ(boat->state, kItemProducing);
    EXPECT_EQ(boat->progress, 1);
    boats->FinishUnit(boat);
    EXPECT_EQ(boat->state, kItemProducing);
    boats->FinishUnit(boat);
    EXPECT_EQ(port->tries, 3);
    EXPECT_EQ(boat->state, kItemAvailable);
    EXPECT_EQ(boat->progress, 0);
    EXPECT_FALSE(boat->group->HasItems());
    EXPECT_EQ(dock->buildItem, nullptr);
    delete port; // with its dock
}

// The caterpillar factory's second layer: it travels left to 48 pixels, jumps to 50 and
// comes back while the factory produces; otherwise p runs back to 0, the layer first going
// further left (40 at p = 30, 50 at 25) and then home (48 at 24, 0 at 0).
// The Earth soldiers are trained in the Earth training centre. While every centre is busy
// the soldier's item waits (state 3) but the CableGuy's is ready again after its step;
// without any centre both items idle.
TEST_F(KindProduction, SoldiersWaitForABusyCentreButTwoKinds)
{
    struct Case {
        int16_t kind;
        int16_t centre;
        int32_t busyState;
    };
    const Case cases[] = {{430, 280, kItemWaiting}, {440, 280, kItemAvailable}};
    // Any item marks a centre as busy.
    BuildItemClass* busy = Item(Category::Building, 180);
    ASSERT_NE(busy, nullptr);
    for (const Case& c : cases) {
        BuildItemClass* item = Item(Category::Infantry, c.kind);
        ASSERT_NE(item, nullptr) << c.kind;
        item->state = kItemAvailable;
        StepItem(item);
        EXPECT_EQ(item->state, kItemIdle) << c.kind << " without a centre";
        EXPECT_EQ(Kind(Category::Infantry, c.kind)->producerKind, c.centre);
    }
    GameObjectClass* centre = Add(4, 280);
    centre->buildItem = busy;
    for (const Case& c : cases) {
        BuildItemClass* item = Item(Category::Infantry, c.kind);
        item->state = kItemAvailable;
        StepItem(item);
        EXPECT_EQ(item->state, c.busyState) << c.kind;
    }
    centre->buildItem = nullptr;
}

TEST(CaterpillarFactory, TheSecondLayerTravelsAndComesHome)
{
    struct Case {
        int16_t action, before, after, shift;
    };
    const Case cases[] = {{0, 31, 30, 40},  {0, 26, 25, 50},  {0, 25, 24, 48}, {0, 1, 0, 0},  {0, 0, 0, 0},
                          {18, 23, 24, 48}, {18, 24, 25, 50}, {18, 48, 49, 2}, {18, 49, 0, 0}};
    CaterpillarFactoryKindClass kind;
    GameObjectClass factory(1, 4, 290, &kind, 0, 200, 100, 1, nullptr, kNoOrder, LifeState::Alive, 0, 0);
    for (const Case& c : cases) {
        factory.action = c.action;
        factory.bestDistance = c.before;
        kind.CombatStep(&factory);
        EXPECT_EQ(factory.bestDistance, c.after) << c.action << " " << c.before;
        EXPECT_EQ(factory.drawX - factory.layer2X, c.shift) << c.action << " " << c.before;
    }
}

// ---- The torpedo ------------------------------------------------------------------------------

// Hostile ships and sea buildings within 80 pixels take 100 each per listed cell; the
// torpedo is spent once. Other categories, own ships and a moving torpedo set nothing off.
TEST(Torpedo, DetonatesUnderHostileShipsOnly)
{
    test::MapWorld map({"~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~"});
    EarthTorpedoKindClass torpedoes;
    GameObjectClass* torpedo = map.Place(7, 935, {4, 2});
    GameObjectClass* ownShip = map.Place(8, 970, {5, 2});
    GameObjectClass* tank = map.Place(5, 570, {3, 2});
    tank->owner = map.Player(1);
    const int16_t tankHitPoints = tank->hitPoints;
    torpedoes.Detonate(torpedo);
    EXPECT_EQ(torpedo->order, kNoOrder) << "an own ship and a hostile tank";

    GameObjectClass* a = map.Place(8, 970, {6, 3});
    GameObjectClass* b = map.Place(8, 990, {2, 1});
    GameObjectClass* far = map.Place(8, 990, {9, 2});
    for (GameObjectClass* o : {a, b, far}) {
        o->owner = map.Player(1);
        o->hitPoints = 500;
    }
    map.List(b, {3, 1}); // listed in a second cell of the reach
    torpedo->order = 1000;
    torpedoes.Detonate(torpedo);
    EXPECT_EQ(a->hitPoints, 500) << "a moving torpedo waits";
    torpedo->order = kNoOrder;
    const int16_t own = ownShip->hitPoints;
    torpedoes.Detonate(torpedo);
    EXPECT_EQ(torpedo->order, OrderCode::Remove);
    EXPECT_EQ(a->hitPoints, 400);
    EXPECT_EQ(b->hitPoints, 300) << "one hit per listed cell";
    EXPECT_EQ(far->hitPoints, 500) << "beyond 80 pixels";
    EXPECT_EQ(ownShip->hitPoints, own);
    EXPECT_EQ(tank->hitPoints, tankHitPoints);
}

} // namespace
