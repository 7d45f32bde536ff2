// The first Earth mission of the default content, built as the loading screen builds it and
// run headless through the world passes: the behaviour words of the computer's map records
// make its objects act on their own. Its attackers ("ATTACK") take the player's first vehicle
// as their target and close in on it, the owner's attack values are set, and its base
// defenders ("ONLYATTACK") stand down at home.
#include "AppFixture.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "data/SpriteCatalog.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "missions/MissionEndCheck.h"
#include "missions/PlayerSetUp.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<GameObjectClass*> ObjectsOf(const PlayerClass* p, int16_t category)
{
    std::vector<GameObjectClass*> objects;
    const ObjectKindTableClass* table = p->kindCatalog->GetTable(category);
    ObjectKindTableClass::Position pos = table ? table->GetHeadPosition() : nullptr;
    while (pos) {
        for (GameObjectClass* o : static_cast<ObjectKindClass*>(table->GetNext(pos))->objects) {
            objects.push_back(o);
        }
    }
    return objects;
}

int32_t CellDistance(const GameObjectClass* a, const GameObjectClass* b)
{
    return std::abs(a->centreX - b->centreX) / 24 + std::abs(a->centreY - b->centreY) / 24;
}

class BehaviourRun : public test::CoreFixture {
protected:
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        StartCore();
        theMissionNumber = 1;
        ASSERT_EQ(SetUpGamePlayers(GameMode::SinglePlayer, Side::Earth), 1);
        theSpriteCatalog->LoadGameSprites();
        manager = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager->LoadMission(1, Side::Earth), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateMapObjects(theMapGrid);
        human = thePlayerList->GetLocalPlayer();
        computer = thePlayerList->GetFirstRemotePlayer();
        ASSERT_NE(human, nullptr);
        ASSERT_NE(computer, nullptr);
    }
    void TearDown() override
    {
        manager.reset();
        core->gameFlow->ResetGameWorld();
        theStateRequest.Clear();
        test::CoreFixture::TearDown();
    }
    // The world passes as the play screen runs them, with the game clock.
    void Tick(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            theMissionEndCheck->Update();
            theGameClock->Step();
            theMapGrid->BeginFrame();
            thePlayerList->Update();
            thePlayerList->PostUpdate();
        }
    }
    std::vector<GameObjectClass*> WithCode(uint8_t code) const
    {
        std::vector<GameObjectClass*> found;
        for (GameObjectClass* o : ObjectsOf(computer, Category::Vehicle)) {
            if (o->behaviour == code) {
                found.push_back(o);
            }
        }
        return found;
    }

    std::unique_ptr<MapManagerClass> manager;
    PlayerClass* human = nullptr;
    PlayerClass* computer = nullptr;
};

TEST_F(BehaviourRun, TheComputersMapWordsRunTheirScripts)
{
    const std::vector<GameObjectClass*> attackers = WithCode(BehaviourCode::Attack);
    const std::vector<GameObjectClass*> defenders = WithCode(BehaviourCode::OnlyAttack);
    ASSERT_FALSE(attackers.empty()) << "the map's \"ATTACK\" records";
    ASSERT_EQ(defenders.size(), 2u) << "the map's \"ONLYATTACK\" records";
    const std::vector<GameObjectClass*> theirs = ObjectsOf(human, Category::Vehicle);
    ASSERT_FALSE(theirs.empty());
    GameObjectClass* prey = theirs.front(); // the first completed vehicle of the target player
    const int32_t before = CellDistance(attackers.front(), prey);

    Tick(1);
    for (const GameObjectClass* a : attackers) {
        EXPECT_EQ(a->behaviour, BehaviourCode::Attack);
        EXPECT_EQ(a->orderTargetId, prey->id);
    }
    EXPECT_EQ(prey->claimMark, 2) << "taken as a target";
    // Both scripts answered 1, so both set the owner's values; the defenders stand after the
    // attackers in the kind's list, so their [threat] of 1 is the one that stays.
    EXPECT_EQ(computer->baseAlert, 4);
    EXPECT_EQ(computer->attackResult, 4);
    EXPECT_EQ(computer->alertCopy, 4);
    EXPECT_EQ(computer->aiRow.Threat, 1);
    for (const GameObjectClass* d : defenders) {
        EXPECT_EQ(d->behaviour, 0) << "near home without a target, the defender stands down";
    }

    // The lead attacker is looked up each tick: the player's units fight back and may win.
    const uint32_t leadId = attackers.front()->id;
    const int16_t leadKind = attackers.front()->kind;
    const uint32_t preyId = prey->id;
    const int16_t preyKind = prey->kind;
    bool closer = false;
    for (int32_t tick = 0; tick < 600 && !closer; ++tick) {
        Tick(1);
        const GameObjectClass* lead =
            thePlayerList->FindObject(computer->networkId, Category::Vehicle, leadKind, leadId);
        const GameObjectClass* target =
            thePlayerList->FindObject(human->networkId, Category::Vehicle, preyKind, preyId);
        ASSERT_NE(lead, nullptr) << "tick " << tick;
        ASSERT_NE(target, nullptr) << "tick " << tick;
        closer = CellDistance(lead, target) < before;
    }
    EXPECT_TRUE(closer) << "the attacker closes in on its target";
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace
