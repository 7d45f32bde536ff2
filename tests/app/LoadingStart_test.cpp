// The loading screen's stages on the game core's managers and the default content, by kind
// of start: a new campaign mission's players, map objects and view; a saved game's players;
// a network game's start money and start units from the host's corner. (The skirmish's
// stages run in GameEnd_test through the game flow.)
#include "AppFixture.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "frontend/LoadingScreen.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "map/MapObjectList.h"
#include "missions/SaveGame.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "platform/Files.h"
#include "play/PlayScreen.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<PointClass> theCentres;
void RecordCentre(PointClass at)
{
    theCentres.push_back(at);
}

class LoadingStart : public test::CoreFixture {
protected:
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        MakeCore();
        theCentres.clear();
    }
    void TearDown() override
    {
        // No hand-over pending: the loading screen takes its play screen with it.
        theStateRequest.Clear();
        screen.reset();
        test::CoreFixture::TearDown();
    }
    // The loading screen of the request, as the flow makes it; then frames up to `last`.
    void Make()
    {
        screen = std::make_unique<LoadingScreenClass>();
        theStateRequest.Clear();
    }
    void RunTo(int32_t last)
    {
        while (screen->step < last) {
            screen->Update();
            screen->ProcessInput();
        }
    }
    static int32_t Count(const PlayerClass* p, int16_t category, int16_t kind)
    {
        return p->CountObjects(category, kind);
    }
    static const GameObjectClass* First(const PlayerClass* p, int16_t category, int16_t kind)
    {
        const ObjectKindClass* k = p->GetObjectKind(category, kind);
        return k ? k->GetFirstObject() : nullptr;
    }

    std::unique_ptr<LoadingScreenClass> screen;

private:
    test::ScopedGlobal<int32_t> mapNumber_{theMapNumber};
    test::ScopedGlobal<int32_t> corner_{theStartCornerIndex};
    test::ScopedGlobal<int32_t> money_{theStartMoney};
    test::ScopedGlobal<PointClass> cellSize_{theCellSize};
    test::ScopedGlobal<void (*)(PointClass)> centre_{theCentreFocusMapView, &RecordCentre};
};

TEST_F(LoadingStart, ANewMissionMakesItsPlayersThenItsMapObjectsAndCentresTheView)
{
    theMissionNumber = 1;
    theStateRequest.type = 2;
    theStateRequest.subType = 4;
    theStateRequest.value1 = 1;
    theStateRequest.value2 = Side::Earth;
    theStateRequest.value3 = 1;
    Make();
    RunTo(19);
    EXPECT_EQ(thePlayerList->GetCount(), 0);
    RunTo(20);
    ASSERT_EQ(thePlayerList->GetCount(), 2);
    const PlayerClass* human = thePlayerList->GetLocalPlayer();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->playerCode, PlayerKind::EarthPlayer);
    const PlayerClass* computer = thePlayerList->GetFirstRemotePlayer();
    EXPECT_EQ(computer->playerCode, PlayerKind::AlienComputer);
    RunTo(59);
    EXPECT_EQ(thePlayScreen, nullptr);
    RunTo(60);
    ASSERT_NE(thePlayScreen, nullptr);
    // The map's records for their owners: the human's truck, the computer's base.
    EXPECT_EQ(Count(human, 5, 720), 1);
    EXPECT_GT(Count(computer, 4, 80), 0);
    EXPECT_GT(theSceneryKind->objects.GetCount(), 10);
    int32_t owned = 0;
    for (const PlayerClass* p : {human, computer}) {
        for (int16_t category = 2; category <= 8; ++category) {
            owned += p->CountObjectsOfCategory(category);
        }
    }
    EXPECT_GT(owned, 10);
    // The view on the start position of the mission's row (cell 11, 11).
    ASSERT_EQ(theCentres.size(), 1u);
    EXPECT_EQ(theCentres[0].x, 11 * theCellSize.x);
    EXPECT_EQ(theCentres[0].y, 11 * theCellSize.y);
    EXPECT_EQ(human->money->amount, 3200) << "the mission's money, no start money";
    RunTo(101);
    EXPECT_EQ(theStateRequest.type, 2);
    EXPECT_EQ(theStateRequest.subType, 3);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

// A first integer other than 1 makes no players: the stage says so and goes back.
TEST_F(LoadingStart, ANewMissionOfAnotherKindHasNoPlayers)
{
    theMissionNumber = 1;
    theStateRequest.type = 2;
    theStateRequest.subType = 4;
    theStateRequest.value1 = 2;
    theStateRequest.value2 = Side::Earth;
    theStateRequest.value3 = 1;
    Make();
    RunTo(20);
    EXPECT_EQ(thePlayerList->GetCount(), 0);
    EXPECT_EQ(screen->failed, 1);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0], "Mission 1 has no players: it cannot start.");
}

// A saved game's players come from the side of its mission, which its header gives: Vizidu
// from 100 on.
TEST_F(LoadingStart, ASavedGameMakesThePlayersOfItsSide)
{
    // An installation with the content and a save folder holding the file.
    for (const std::string& name : platform::ListDirectory(test::ContentDir())) {
        symlink(platform::JoinPath(test::ContentDir(), name).c_str(), scratch.File(name).c_str());
    }
    platform::MakeDirectories(scratch.File("save"));
    std::vector<uint8_t> bytes(kSaveHeaderSize + 100, 0);
    bytes[4] = 105;
    scratch.Write("save/one.sav", bytes);
    test::ScopedGlobal<std::string> target(theTargetDir, scratch.Path() + "/");
    theMissionNumber = 3;
    theStateRequest.type = 12;
    theStateRequest.fileName = "one.sav";
    Make();
    RunTo(29);
    EXPECT_EQ(thePlayerList->GetCount(), 0);
    RunTo(30);
    ASSERT_EQ(thePlayerList->GetCount(), 2);
    EXPECT_EQ(thePlayerList->GetLocalPlayer()->playerCode, PlayerKind::AlienPlayer);
    EXPECT_EQ(thePlayerList->GetLocalPlayer()->sideCode, Side::Vizidu);
    EXPECT_EQ(thePlayerList->GetFirstRemotePlayer()->playerCode, PlayerKind::EarthComputer);
    EXPECT_EQ(thePlayerList->gameMode, GameMode::SinglePlayer);
    EXPECT_EQ(theMissionNumber, 105);
}

// A network game: the players the set-up made get the host's start money and their start
// units from the host's first corner on, one corner after the other.
TEST_F(LoadingStart, ANetworkGameGivesStartMoneyAndStartUnitsFromTheHostsCorner)
{
    theMissionNumber = 1000;
    theMapNumber = 1;
    theStartMoney = 4200;
    theStartCornerIndex = 5;
    thePlayerList->gameMode = GameMode::Network;
    const struct {
        int32_t code, id, army, local;
    } kRows[] = {{PlayerKind::EarthNetwork, 11, 400, 1}, {PlayerKind::AlienNetwork, 12, 380, 0}};
    for (const auto& row : kRows) {
        PlayerSetupRecord r;
        r.playerCode = row.code;
        r.networkId = row.id;
        r.sideCode = row.army;
        r.localFlag = row.local;
        ASSERT_NE(thePlayerList->AddPlayer(r), nullptr);
    }
    theStateRequest.type = 14;
    theStateRequest.value1 = 2;
    theStateRequest.value2 = 2;
    theStateRequest.value3 = 1000;
    Make();
    RunTo(49);
    EXPECT_EQ(thePlayScreen, nullptr);
    RunTo(50);
    ASSERT_NE(thePlayScreen, nullptr);
    EXPECT_GT(theSceneryKind->objects.GetCount(), 10);
    const PlayerClass* earth = thePlayerList->FindPlayerByNetId(11);
    const PlayerClass* vizidu = thePlayerList->FindPlayerByNetId(12);
    for (const PlayerClass* p : {earth, vizidu}) {
        EXPECT_EQ(p->money->amount, 4200);
    }
    EXPECT_EQ(Count(earth, 5, 720), 1);
    EXPECT_EQ(Count(earth, 5, 570), 1);
    EXPECT_EQ(Count(vizidu, 5, 620), 1);
    EXPECT_EQ(Count(vizidu, 5, 670), 1);
    // Each truck stands near its corner: 5 for the first player, 6 for the second.
    const struct {
        const GameObjectClass* truck;
        int32_t corner;
    } kTrucks[] = {{First(earth, 5, 720), 5}, {First(vizidu, 5, 620), 6}};
    for (const auto& t : kTrucks) {
        ASSERT_NE(t.truck, nullptr);
        const PointClass corner = thePlayerList->GetStartCorner(t.corner);
        const int32_t cx = t.truck->centreX / theCellSize.x;
        const int32_t cy = t.truck->centreY / theCellSize.y;
        EXPECT_LE(std::abs(cx - corner.x) + std::abs(cy - corner.y), 16) << t.corner;
    }
}

} // namespace
