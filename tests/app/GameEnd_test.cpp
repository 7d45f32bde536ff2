// Games started through the game flow and the real loading screen on the default content
// and ended by their mission end check: a skirmish whose other side dies through the damage
// rules is won and ends on the results page, one whose local side dies is lost; and every
// default campaign mission names an end condition that its map can meet.
#include "AppFixture.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "data/SpriteCatalog.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/LoadingScreen.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "missions/EndCondition.h"
#include "missions/MissionEndCheck.h"
#include "missions/PlayerSetUp.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "play/PlayScreen.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/ResultList.h"
#include "tools/content/Content.h"
#include "ui/MenuPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Every object of the player, kinds in table order.
std::vector<GameObjectClass*> ObjectsOf(const PlayerClass* p)
{
    std::vector<GameObjectClass*> objects;
    for (int16_t category = Category::Infantry; category <= Category::Ship; ++category) {
        const ObjectKindTableClass* table = p->kindCatalog->GetTable(category);
        ObjectKindTableClass::Position pos = table ? table->GetHeadPosition() : nullptr;
        while (pos) {
            for (GameObjectClass* o : static_cast<ObjectKindClass*>(table->GetNext(pos))->objects) {
                objects.push_back(o);
            }
        }
    }
    return objects;
}

// Each object loses all its hit points to a hit of the attacker, through the damage rules.
void DestroyAll(const std::vector<GameObjectClass*>& objects, PlayerClass* attacker)
{
    for (GameObjectClass* o : objects) {
        EXPECT_EQ(GameRuleClass::ApplyDamage(o, o->hitPoints, attacker), 1);
    }
}

// The end check, then the world passes of the players, as the play screen runs them, until
// a request is filed; the number of ticks, or 0 after `limit`.
int32_t TickUntilRequest(int32_t limit)
{
    for (int32_t tick = 1; tick <= limit; ++tick) {
        theMissionEndCheck->Update();
        if (theStateRequest.type != 0) {
            return tick;
        }
        theMapGrid->BeginFrame();
        thePlayerList->Update();
        thePlayerList->PostUpdate();
    }
    return 0;
}

class GameEnd : public test::CoreFixture {
protected:
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        StartCore();
        ASSERT_NE(theFrontEndScreen, nullptr);
    }

    // The skirmish set-up page's players (the human at army 390, a Vizidu computer at 360)
    // and its request; then the game flow's frames until the play screen is current.
    void StartSkirmish(int32_t map)
    {
        theMissionNumber = 1000;
        theMapNumber = map;
        thePlayerList->gameMode = GameMode::Skirmish;
        const struct {
            int32_t code, id, army;
            uint8_t colour;
        } kRows[] = {{PlayerKind::EarthPlayer, 0, 390, 4}, {PlayerKind::AlienComputer, 1, 360, 0}};
        for (const auto& row : kRows) {
            PlayerSetupRecord r;
            r.playerCode = row.code;
            r.networkId = row.id;
            r.sideCode = row.army;
            r.localFlag = row.id == 0 ? 1 : 0;
            r.colour = row.colour;
            r.name = row.id == 0 ? "MY" : "OPP1";
            ASSERT_NE(thePlayerList->AddPlayer(r), nullptr);
        }
        theStateRequest.type = 15;
        theStateRequest.parameter = 2;
        theStateRequest.subType = 4;
        theStateRequest.value1 = 2;
        theStateRequest.value2 = kStartUnits;
        theStateRequest.value3 = 1000;
        // The flow makes the loading screen in the first frame; it hands over in its 101st,
        // and the flow makes the play screen current at the start of the next.
        for (int32_t frame = 0; frame < 101; ++frame) {
            core->Tick();
            ASSERT_EQ(thePlayScreen == nullptr || core->gameFlow->currentScreen != thePlayScreen, true)
                << "handed over early, frame " << frame;
        }
        core->Tick();
        ASSERT_NE(thePlayScreen, nullptr);
        ASSERT_EQ(core->gameFlow->currentScreen, thePlayScreen);
        ASSERT_EQ(theLoadingScreen, nullptr);
    }
    PlayerClass* Local() const { return thePlayerList->GetLocalPlayer(); }
    PlayerClass* Opponent() const { return thePlayerList->GetFirstRemotePlayer(); }

    static constexpr int32_t kStartUnits = 3;

private:
    ScreenMakerClass realMaker_;
    test::ScopedGlobal<ScreenMakerClass*> maker_{theScreenMaker, &realMaker_};
    test::ScopedGlobal<int32_t> mapNumber_{theMapNumber};
    test::ScopedGlobal<PointClass> cellSize_{theCellSize};
};

TEST_F(GameEnd, ASkirmishWhoseOtherSideIsDestroyedIsWonAndShowsTheResults)
{
    StartSkirmish(1);
    ASSERT_NE(theMissionEndCheck, nullptr);
    ASSERT_NE(theMissionEndCheck->condition, nullptr);
    EXPECT_EQ(theMissionEndCheck->condition->conditionId, 110);
    const std::vector<GameObjectClass*> theirs = ObjectsOf(Opponent());
    ASSERT_EQ(theirs.size(), static_cast<size_t>(kStartUnits)) << "the start units are on the map";
    ASSERT_EQ(ObjectsOf(Local()).size(), static_cast<size_t>(kStartUnits));
    EXPECT_EQ(TickUntilRequest(20), 0) << "a few quiet ticks decide nothing";
    EXPECT_EQ(theMissionEndCheck->GetState(), EndState::Running);

    // Everything they have by now: the computer player has begun its base meanwhile.
    DestroyAll(ObjectsOf(Opponent()), Local());
    ASSERT_NE(TickUntilRequest(2000), 0);
    EXPECT_EQ(theMissionEndCheck->GetState(), EndState::Won);
    EXPECT_TRUE(ObjectsOf(Opponent()).empty()) << "their dead are gone from the map";
    EXPECT_EQ(theStateRequest.type, 19);
    EXPECT_EQ(theStateRequest.parameter, 3);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theStateRequest.value1, 1);

    // The flow ends the game: the world reset, the results of both players, the front end
    // on the skirmish results page.
    core->Tick();
    EXPECT_EQ(thePlayScreen, nullptr);
    EXPECT_EQ(theFocusMapView, nullptr) << "the world sees no view of the deleted screen";
    EXPECT_EQ(theCentreFocusMapView, nullptr);
    EXPECT_EQ(thePlayerList->GetCount(), 0);
    ASSERT_NE(theFrontEndScreen, nullptr);
    EXPECT_EQ(core->gameFlow->currentScreen, theFrontEndScreen);
    auto* frontEnd = static_cast<FrontEndScreenClass*>(theFrontEndScreen);
    ASSERT_NE(frontEnd->currentPage, nullptr);
    EXPECT_EQ(frontEnd->currentPage->pageId, kMissionEndPage);
    ASSERT_NE(theResultList, nullptr);
    ASSERT_EQ(theResultList->GetCount(), 2);
    const ResultRecordClass* mine = theResultList->GetFirstRecord();
    EXPECT_EQ(mine->name, "MY");
    EXPECT_EQ(mine->unitsDestroyed, kStartUnits);
    EXPECT_EQ(mine->unitsLost, 0);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

TEST_F(GameEnd, ASkirmishWhoseLocalSideIsDestroyedIsLost)
{
    StartSkirmish(3);
    DestroyAll(ObjectsOf(Local()), Opponent());
    ASSERT_NE(TickUntilRequest(2000), 0);
    EXPECT_EQ(theMissionEndCheck->GetState(), EndState::Lost);
    EXPECT_EQ(theStateRequest.type, 19);
    EXPECT_EQ(theStateRequest.value1, 3);
    core->Tick();
    auto* frontEnd = static_cast<FrontEndScreenClass*>(theFrontEndScreen);
    ASSERT_NE(frontEnd, nullptr);
    EXPECT_EQ(frontEnd->currentPage->pageId, kMissionEndPage);
}

// Each default campaign mission, built as the loading screen builds it: its condition runs
// at the start (the human has what the condition needs), and with everything of the computer
// gone from the map it is won.
TEST_F(GameEnd, EveryDefaultMissionCanBeWon)
{
    for (int mission : DefaultMissionNumbers()) {
        if (mission >= 1000) {
            continue;
        }
        SCOPED_TRACE(mission);
        const int32_t side = mission < 100 ? Side::Earth : Side::Vizidu;
        core->gameFlow->ResetGameWorld();
        theStateRequest.Clear();
        theMissionNumber = mission;
        ASSERT_EQ(SetUpGamePlayers(GameMode::SinglePlayer, side), 1);
        theSpriteCatalog->LoadGameSprites();
        auto manager = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager->LoadMission(mission, side), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateMapObjects(theMapGrid);
        ASSERT_NE(theMissionEndCheck->condition, nullptr) << "the row names a condition";
        const int16_t id = theMissionEndCheck->condition->conditionId;
        EXPECT_EQ(TickUntilRequest(10), 0) << "condition " << id << " decided at the start";
        ASSERT_EQ(theMissionEndCheck->GetState(), EndState::Running) << id;
        const std::vector<GameObjectClass*> theirs = ObjectsOf(thePlayerList->GetFirstRemotePlayer());
        ASSERT_FALSE(theirs.empty());
        // Taken off the map the way every death ends, whatever the death looks like.
        for (GameObjectClass* o : theirs) {
            o->hitPoints = 0;
            o->lifeState = LifeState::Dying;
            o->action = kActionRemove;
        }
        ASSERT_NE(TickUntilRequest(2000), 0) << id;
        EXPECT_EQ(theMissionEndCheck->GetState(), EndState::Won) << id;
        EXPECT_EQ(theStateRequest.type, 16);
        EXPECT_EQ(theStateRequest.value1, 1);
        EXPECT_EQ(theStateRequest.value2, theMissionEndCheck->visualType);
        manager.reset();
    }
    theStateRequest.Clear();
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace
