// The Earth construction truck builds what its player places, on the skirmish maps of the
// default content through the game's own world tick: the player's base and then the power
// plant that the computer player's site search puts right beside the truck, so that the
// truck's way to the second site is cut by the building's own corner; and the computer
// players' Earth bases and power plants on every default skirmish map.
#include "SkirmishRun.h"

#include "data/DataTable.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "players/Money.h"
#include "support/ComputerGame.h"

#include <gtest/gtest.h>

namespace {

class EarthBuild : public test::SkirmishRun {
protected:
    // The item clicked with the truck selected, as the player does it, its building placed
    // where the computer player's site search would put it next to the truck, and the world
    // ticked until the item is free again: the building, or null when it never stood.
    GameObjectClass* Build(GameObjectClass* truck, int16_t kind)
    {
        BuildItemClass* item = player->FindBuildItem(Category::Building, kind);
        EXPECT_NE(item, nullptr) << kind;
        if (!item || TickUntil([&] { return item->state == kItemAvailable; }) < 0) {
            return nullptr;
        }
        PlayerControlClass* control = player->controller;
        const PointClass at = CellOf(truck);
        control->dragStart = {truck->centreX - 40, truck->centreY - 40};
        control->cursorMapPoint = {truck->centreX + 40, truck->centreY + 40};
        control->BoxSelect();
        EXPECT_EQ(control->FindSelectedObject(Category::Vehicle, 720), truck);
        const int32_t money = player->money->amount;
        item->HandleEvent(kItemStart);
        EXPECT_EQ(item->state, kItemPlacing) << kind;
        EXPECT_EQ(item->group->GetFirst(), truck);
        const PointClass site = theAI->FindBuildSite(player, at.x, at.y, Category::Building, kind);
        EXPECT_NE(site.x, -1) << kind;
        control->cursorCell = site;
        BuildingPlacerClass placer(nullptr);
        if (placer.CanPlace() != 1 || placer.PlaceBuilding() != 1) {
            ADD_FAILURE() << "not placed: " << kind;
            return nullptr;
        }
        EXPECT_EQ(item->state, kItemConstructing);
        GameObjectClass* building = item->object;
        bool worked = false;
        const int32_t ticks = TickUntil([&] {
            worked = worked || truck->action == 9;
            return item->state == kItemAvailable;
        });
        EXPECT_GE(ticks, 0) << kind << ": item state " << item->state << ", truck action " << truck->action
                            << ", order " << truck->order << " at " << truck->centreX << ", "
                            << truck->centreY;
        if (ticks < 0) {
            return nullptr;
        }
        EXPECT_TRUE(worked) << kind;
        EXPECT_EQ(building->lifeState, LifeState::Alive);
        EXPECT_EQ(building->buildItem, nullptr);
        EXPECT_EQ(truck->buildItem, nullptr) << "released";
        EXPECT_EQ(player->money->amount, money - Row(Category::Building, kind)->Price) << kind;
        return building;
    }
};

TEST_F(EarthBuild, TheTruckBuildsTheBaseAndThePowerPlantBesideIt)
{
    GameObjectClass* truck = Kind(Category::Vehicle, 720)->GetFirstObject();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(Build(truck, 70), nullptr);
    ASSERT_NE(Build(truck, 150), nullptr);
    // The truck folds its crane and stands, free for the next site.
    ASSERT_GE(TickUntil([&] { return truck->action == 0 && truck->order == kNoOrder; }), 0)
        << "truck action " << truck->action << ", order " << truck->order;
    EXPECT_TRUE(GameRuleClass::IsAtCellCentre(truck));
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

class EarthBuildAI : public test::CoreFixture {};

// Every Earth computer player has its base and its power plant standing after 3,000 ticks,
// on every default skirmish map.
TEST_F(EarthBuildAI, EveryEarthComputerBuildsItsBaseAndPowerPlant)
{
    for (int32_t map = 1; map <= 4; ++map) {
        SCOPED_TRACE(testing::Message() << "map " << map);
        test::ComputerGame game(test::ContentDir(), map, 2, 50, 3, 1);
        ASSERT_TRUE(game.Ok());
        for (int32_t tick = 0; tick < 3000; ++tick) {
            game.Tick();
        }
        int32_t earth = 0;
        for (ObjectBaseClass* entry : *thePlayerList) {
            auto* p = static_cast<PlayerClass*>(entry);
            if (p->sideCode != 410) {
                continue;
            }
            ++earth;
            for (int16_t kind : {70, 150}) {
                ObjectKindClass* k = p->GetObjectKind(Category::Building, kind);
                ASSERT_NE(k, nullptr) << kind;
                int32_t standing = 0;
                for (GameObjectClass* o : k->objects) {
                    standing += o->lifeState == LifeState::Alive ? 1 : 0;
                }
                EXPECT_GE(standing, 1) << "kind " << kind;
            }
        }
        EXPECT_EQ(earth, 1);
    }
}

} // namespace
