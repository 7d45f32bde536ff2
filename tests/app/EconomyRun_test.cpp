// A scripted economy on a skirmish map of the default content, through the game's own
// world tick: the player's construction robot drives to a war factory's site and builds it,
// the factory makes a tank that comes out linked to it at its door cell, and the money falls
// by exactly the two prices.
#include "SkirmishRun.h"

#include "data/DataTable.h"
#include "data/SpriteSet.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"

#include <gtest/gtest.h>

namespace {

class EconomyRun : public test::SkirmishRun {};

TEST_F(EconomyRun, ARobotBuildsAWarFactoryThatMakesATank)
{
    GameObjectClass* truck = Kind(5, 720)->GetFirstObject();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(Stand(70, CellOf(truck)), nullptr);
    ASSERT_NE(Stand(150, CellOf(truck)), nullptr);
    GameObjectClass* robot = Drive(530, truck);
    ASSERT_NE(robot, nullptr);

    // The war factory's item becomes available once the base and the power plant stand and
    // a construction robot is free.
    BuildItemClass* factoryItem = player->FindBuildItem(Category::Building, 180);
    ASSERT_NE(factoryItem, nullptr);
    ASSERT_GE(TickUntil([&] { return factoryItem->state == kItemAvailable; }), 0);
    const int32_t money = player->money->amount;

    // Clicked: the robot is the builder and the controller waits for the site.
    factoryItem->HandleEvent(kItemStart);
    ASSERT_EQ(factoryItem->state, kItemPlacing);
    EXPECT_EQ(factoryItem->group->GetFirst(), robot);
    PlayerControlClass* control = player->controller;
    ASSERT_EQ(control->state, kControlSetLocation);
    const PointClass site =
        theAI->FindBuildSite(player, CellOf(robot).x, CellOf(robot).y, Category::Building, 180);
    ASSERT_NE(site.x, -1);
    control->cursorCell = site;
    BuildingPlacerClass placer(nullptr);
    ASSERT_EQ(placer.CanPlace(), 1);
    ASSERT_EQ(placer.PlaceBuilding(), 1);
    EXPECT_EQ(factoryItem->state, kItemConstructing);
    GameObjectClass* factory = factoryItem->object;
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->lifeState, LifeState::Arriving);
    EXPECT_EQ(factoryItem->totalTime, Row(4, 180)->MakingSpeed);

    // The robot drives to the site and builds until the factory stands.
    bool worked = false;
    ASSERT_GE(TickUntil([&] {
                  worked = worked || robot->action == 9;
                  return factoryItem->state == kItemAvailable;
              }),
              0)
        << "item state " << factoryItem->state << ", robot action " << robot->action;
    EXPECT_TRUE(worked) << "the robot was at work";
    EXPECT_EQ(factory->lifeState, LifeState::Alive);
    EXPECT_EQ(factory->buildItem, nullptr);
    EXPECT_EQ(robot->buildItem, nullptr) << "released";
    EXPECT_EQ(player->money->amount, money - Row(4, 180)->Price);

    // The tank: the factory joins the item's group, opens its door when the tank is done and
    // puts it out at its door, linked to it.
    BuildItemClass* tankItem = player->FindBuildItem(Category::Vehicle, 570);
    ASSERT_NE(tankItem, nullptr);
    ASSERT_GE(TickUntil([&] { return tankItem->state == kItemAvailable; }), 0);
    tankItem->HandleEvent(kItemStart);
    ASSERT_EQ(tankItem->state, kItemProducing);
    EXPECT_EQ(tankItem->group->GetFirst(), factory);
    ASSERT_GE(TickUntil([&] { return tankItem->object != nullptr; }), 0) << "item state " << tankItem->state;
    GameObjectClass* tank = tankItem->object;
    EXPECT_EQ(tank->lifeState, LifeState::Arriving);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(tank), factory);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(factory), tank);
    const SpriteFrameClass* door = factory->spriteSet->GetFrame(0, 0, 0);
    ASSERT_NE(door, nullptr);
    const PointClass doorCell{(factory->drawX + door->muzzle1X) / theCellSize.x,
                              (factory->drawY + door->muzzle1Y) / theCellSize.y};
    EXPECT_EQ(CellOf(tank).x, doorCell.x);
    EXPECT_EQ(CellOf(tank).y, doorCell.y);

    // It drives out, the door closes and the item is free again.
    ASSERT_GE(TickUntil([&] { return tankItem->state == kItemAvailable; }), 0)
        << "item state " << tankItem->state << ", factory action " << factory->action;
    EXPECT_EQ(tank->lifeState, LifeState::Alive);
    EXPECT_EQ(tank->buildItem, nullptr);
    EXPECT_EQ(factory->buildItem, nullptr);
    EXPECT_EQ(Kind(5, 570)->objects.GetCount(), 1);
    EXPECT_EQ(player->money->amount, money - Row(4, 180)->Price - Row(5, 570)->Price);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace
