// Soldiers trained from the build menu on a skirmish map of the default content, through
// the game's own world tick: the training centre puts the soldier out at once, in life state
// 1, linked to it; the soldier drills until its item is complete, walks out of the centre's
// door, becomes a complete soldier and walks on, and the item is ready again.
#include "AppFixture.h"

#include "core/Globals.h"
#include "core/TickCounter.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "map/BuildingPlacer.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/AI.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/StrictWorldServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int32_t kMaxTicks = 4000;

class TrainingRun : public test::CoreFixture {
protected:
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        MakeCore();
        theMissionNumber = 1000;
        theMapNumber = 1;
        thePlayerList->gameMode = GameMode::Skirmish;
        PlayerSetupRecord r;
        r.playerCode = PlayerKind::EarthPlayer;
        r.networkId = 0;
        r.sideCode = Side::Earth;
        r.localFlag = 1;
        r.colour = 4;
        player = thePlayerList->AddPlayer(r);
        ASSERT_NE(player, nullptr);
        manager = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager->LoadMission(1000, Side::Earth), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateStartUnits(0, 1);
        player->money->amount = 20000;
    }
    void TearDown() override
    {
        manager.reset();
        core->gameFlow->ResetGameWorld();
        test::CoreFixture::TearDown();
    }

    const DataRowClass* Row(int16_t category, int16_t kind) const
    {
        return theGameData->GetRow(category, kind);
    }
    ObjectKindClass* Kind(int16_t category, int16_t kind) const
    {
        return player->GetObjectKind(category, kind);
    }
    static PointClass CellOf(const GameObjectClass* o)
    {
        return {o->centreX / theCellSize.x, o->centreY / theCellSize.y};
    }

    // A finished building where the computer player's site search would put it, standing as
    // the mission's records would stand it.
    GameObjectClass* Stand(int16_t kind, PointClass near)
    {
        const PointClass site = theAI->FindBuildSite(player, near.x, near.y, Category::Building, kind);
        EXPECT_NE(site.x, -1) << kind;
        const SpriteIdTableClass* ids = theSpriteCatalog->spriteIdTable;
        const PointClass f = ids->FindCaseEntry(Category::Building, kind)->GetPixelPosition(site.x, site.y);
        const SpriteIdEntryClass* entry = ids->FindEntry(Category::Building, kind);
        return player->kindCatalog->CreateObject(
            ++lastId, Category::Building, kind, 0, f.x * theCellSize.x + entry->xOffset,
            f.y * theCellSize.y + entry->yOffset, 1, player, 0, player->colour, 0);
    }
    // A vehicle on a free cell near the object.
    GameObjectClass* Drive(int16_t kind, const GameObjectClass* near)
    {
        const PointClass c = CellOf(near);
        const PointClass free =
            theCellSearch->FindFreeCellLimited(const_cast<GameObjectClass*>(near), static_cast<int16_t>(c.x),
                                               static_cast<int16_t>(c.y), 1024, 6);
        EXPECT_NE(free.x, -1);
        const PointClass at = theSpriteCatalog->spriteIdTable->FindEntry(Category::Vehicle, kind)
                                  ->GetPixelPosition(free.x, free.y);
        return player->kindCatalog->CreateObject(++lastId, Category::Vehicle, kind, 0, at.x, at.y, 1, player,
                                                 0, player->colour, 0);
    }
    // World ticks as the play screen runs them, with the game clock, until `done` holds;
    // the ticks it took, or -1 when it never did.
    int32_t TickUntil(const std::function<bool()>& done)
    {
        for (int32_t tick = 0; tick < kMaxTicks; ++tick) {
            if (done()) {
                return tick;
            }
            theGameClock->Step();
            theMapGrid->BeginFrame();
            thePlayerList->Update();
            thePlayerList->PostUpdate();
        }
        return done() ? kMaxTicks : -1;
    }

    class Services : public test::StrictWorldServices {
    public:
    };

    Services services;
    std::unique_ptr<MapManagerClass> manager;
    PlayerClass* player = nullptr;
    uint32_t lastId = 50000;
};

TEST_F(TrainingRun, ATrainingCentreTrainsASoldier)
{
    GameObjectClass* truck = Kind(5, 720)->GetFirstObject();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(Stand(70, CellOf(truck)), nullptr);
    ASSERT_NE(Stand(150, CellOf(truck)), nullptr);
    GameObjectClass* centre = Stand(280, CellOf(truck));
    ASSERT_NE(centre, nullptr);

    BuildItemClass* item = player->FindBuildItem(Category::Infantry, 430);
    ASSERT_NE(item, nullptr);
    ASSERT_GE(TickUntil([&] { return item->state == kItemAvailable; }), 0) << "item state " << item->state;
    const int32_t money = player->money->amount;
    item->HandleEvent(kItemStart);
    ASSERT_EQ(item->state, kItemProducing);
    EXPECT_EQ(item->group->GetFirst(), centre);

    // The soldier exists while it is trained: in the drill, linked to the centre.
    GameObjectClass* soldier = item->object;
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->lifeState, LifeState::Arriving);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(soldier), centre);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(centre), soldier);
    bool drilled = false;
    bool walkedInMode = false;
    ASSERT_GE(TickUntil([&] {
                  drilled = drilled || (soldier->action == 2 && soldier->lifeState == LifeState::Arriving);
                  walkedInMode = walkedInMode || soldier->sequence == 24 || soldier->sequence == 26;
                  return item->state == kItemAvailable;
              }),
              0)
        << "item state " << item->state << ", soldier action " << soldier->action << ", step "
        << soldier->step << ", life " << soldier->lifeState;
    EXPECT_TRUE(drilled);
    EXPECT_TRUE(walkedInMode) << "the Earth soldier drills in the movement modes";
    EXPECT_EQ(soldier->lifeState, LifeState::Alive);
    EXPECT_EQ(item->progress, 0);
    EXPECT_EQ(Kind(2, 430)->objects.GetCount(), 1);
    EXPECT_EQ(player->money->amount, money - Row(2, 430)->Price);

    // Out of the door and on to a free cell, where it stands.
    const SpriteFrameClass* door = centre->spriteSet->GetFrame(0, 0, 0);
    ASSERT_NE(door, nullptr);
    const PointClass exit{(centre->drawX + door->muzzle2X) / theCellSize.x,
                          (centre->drawY + door->muzzle2Y) / theCellSize.y};
    ASSERT_GE(TickUntil([&] { return soldier->action == 0 && soldier->order == kNoOrder; }), 0);
    const PointClass at = CellOf(soldier);
    const int32_t dx = at.x - exit.x;
    const int32_t dy = at.y - exit.y;
    EXPECT_LE(dx * dx + dy * dy, 9 * 2) << "near the door";
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace
