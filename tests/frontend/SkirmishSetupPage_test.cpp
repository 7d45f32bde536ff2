// The skirmish set-up page: its rows, sliders and scenario list at first, the opponent rows
// following the opponents slider, the computer level following its slider, and what "START"
// asks for and creates.
#include "FrontEndTestEnv.h"

#include "core/Vocabulary.h"
#include "data/MissionTable.h"
#include "frontend/SkirmishSetupPage.h"
#include "net/slots/PlayerSlotList.h"
#include "players/Player.h"
#include "ui/ListBox.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ClickOn;
using test::FrontEndScene;
using test::RunFrame;

// The skirmish page of a front end on the default content, current.
class SkirmishPage : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the scene and the new player list are in
    // place before the body makes the screen. The cast holds because the current page was just
    // fetched by the skirmish page's id.
    SkirmishPage() : scene(true)
    {
        screen = std::make_unique<FrontEndScreenClass>();
        screen->currentPage = screen->GetPage(kSkirmishSetupPage);
        page = static_cast<SkirmishSetupPageClass*>(screen->currentPage);
    }
    // The player list made for the test goes with it (the scoped global only puts the old one
    // back).
    ~SkirmishPage() override
    {
        // The screen goes while thePlayerList still points at a live list; members are destroyed
        // only after this body, so leaving it to them would let the screen outlive the list. The
        // old list is put back last, by the scoped global.
        screen.reset();
        delete thePlayerList;
        thePlayerList = nullptr;
    }

    // The rows as "name army-id colour-id" in list order, with their places.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> out;
        for (ObjectBaseClass* item : *page->playerRows) {
            const auto* row = static_cast<const PlayerSlotClass*>(item);
            out.push_back(row->nameBox->caption + " " + std::to_string(row->GetArmyId()) + " " +
                          std::to_string(row->GetColourId()) + " y" + std::to_string(row->nameBox->y));
        }
        return out;
    }
    // One click moves the slider one step. Position 0 stands for one opponent, so position 2 gives
    // OPP1 to OPP3, four rows together with "MY".
    void OpponentsRight() { ClickOn(*screen, 325, 390); }
    void OpponentsLeft() { ClickOn(*screen, 213, 390); }

    FrontEndScene scene;
    test::ScopedGlobal<PlayerListClass*> players{thePlayerList, new PlayerListClass};
    std::unique_ptr<FrontEndScreenClass> screen;
    SkirmishSetupPageClass* page = nullptr;
};

TEST_F(SkirmishPage, StartsWithOneOpponentThreeStartUnitsLevelFiftyAndTheFirstScenario)
{
    EXPECT_EQ(Rows(), (std::vector<std::string>{"MY 4 4 y149", "OPP1 1 0 y169"}));
    EXPECT_EQ(page->opponentsSlider->GetPosition(), 0);
    // Positions count from 0 here, so 2 means three start units; the level slider's position is
    // the level itself.
    EXPECT_EQ(page->startUnitsSlider->GetPosition(), 2);
    EXPECT_EQ(page->levelSlider->GetPosition(), 50);
    ASSERT_NE(page->scenarioList->GetSelectedRow(), nullptr);
    EXPECT_EQ(page->scenarioList->GetRowCount(), theScenarioTable->GetCount());
    // Showing the page sets the level, whatever another page set.
    theComputerLevel = 77;
    RunFrame(*screen);
    EXPECT_EQ(theComputerLevel, 50);
}

TEST_F(SkirmishPage, TheOpponentRowsFollowTheOpponentsSlider)
{
    OpponentsRight();
    OpponentsRight();
    EXPECT_EQ(page->opponentsSlider->GetPosition(), 2);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"MY 4 4 y149", "OPP1 1 0 y169", "OPP2 5 5 y189", "OPP3 2 2 y209"}));
    OpponentsLeft();
    OpponentsLeft();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"MY 4 4 y149", "OPP1 1 0 y169"}));
    // The slider is already at position 0, so this click changes nothing.
    OpponentsLeft();
    EXPECT_EQ(Rows().size(), 2u) << "at least one opponent";
    // Four of the six clicks lead from one opponent to five and the last two have no effect. The
    // rows stand 20 apart, so the sixth is at 149 + 5 * 20 = 249.
    for (int i = 0; i < 6; ++i) {
        OpponentsRight();
    }
    EXPECT_EQ(Rows().size(), 6u) << "at most five opponents";
    EXPECT_EQ(Rows().back(), "OPP5 3 3 y249");
}

TEST_F(SkirmishPage, StartWithTheDefaultsCreatesTheTwoPlayersAndAsksForTheSkirmish)
{
    ClickOn(*screen, 540, 360);
    EXPECT_EQ(theStateRequest.type, 15);
    EXPECT_EQ(theStateRequest.parameter, 2);
    EXPECT_EQ(theStateRequest.subType, 4);
    EXPECT_EQ(theStateRequest.value1, 2);
    EXPECT_EQ(theStateRequest.value2, 3) << "start units";
    EXPECT_EQ(theStateRequest.value3, 1000);
    EXPECT_EQ(theMissionNumber, 1000);
    EXPECT_EQ(theMapNumber, 1) << "the first scenario of the default content";
    // Asserted rather than expected, because the GetAt calls below need both players.
    ASSERT_EQ(thePlayerList->GetCount(), 2);
    EXPECT_EQ(thePlayerList->gameMode, GameMode::Skirmish);
    const auto* me = static_cast<PlayerClass*>(thePlayerList->GetAt(0));
    const auto* opponent = static_cast<PlayerClass*>(thePlayerList->GetAt(1));
    // The factory's classes: the human player of a side plays that side's code, the
    // computers keep the army of their rows.
    EXPECT_NE(dynamic_cast<const EarthPlayerClass*>(me), nullptr);
    EXPECT_NE(dynamic_cast<const AlienComputerClass*>(opponent), nullptr);
    EXPECT_EQ(me->playerCode, PlayerKind::EarthPlayer);
    EXPECT_EQ(me->sideCode, 400);
    EXPECT_EQ(me->networkId, 0);
    EXPECT_EQ(me->localFlag, 1);
    EXPECT_EQ(me->colour, 4);
    EXPECT_EQ(me->name, "MY");
    EXPECT_EQ(opponent->playerCode, PlayerKind::AlienComputer);
    EXPECT_EQ(opponent->sideCode, 360);
    EXPECT_EQ(opponent->localFlag, 0);
    EXPECT_EQ(opponent->colour, 0);
}

TEST_F(SkirmishPage, EachRowsArmyDecidesItsSide)
{
    // Row ids run from 0, the human player's row, so with the second opponent added below the ids
    // are 0 to 2.
    auto row = [this](int32_t id) { return page->playerRows->FindSlot(id); };
    OpponentsRight();
    row(0)->SelectArmyById(2); // Vizidu
    row(1)->SelectArmyById(6); // Earth
    row(2)->SelectArmyById(3); // Vizidu
    page->scenarioList->selected = nullptr;
    // Called directly, without "START", so just the creation of the players from their rows is
    // tested.
    page->CreatePlayers();
    ASSERT_EQ(thePlayerList->GetCount(), 3);
    const int32_t codes[3] = {PlayerKind::AlienPlayer, PlayerKind::EarthComputer, PlayerKind::AlienComputer};
    // The computers' codes here fit 350 + 10 * army id: 6 gives 410, 3 gives 380, and the default
    // opponent's 1 gives 360. The human player gets one code for the side, 380 for Vizidu and 400
    // for Earth, so army 2 does not give 370.
    const int32_t sides[3] = {380, 410, 380};
    for (int i = 0; i < 3; ++i) {
        const auto* player = static_cast<PlayerClass*>(thePlayerList->GetAt(i));
        EXPECT_EQ(player->playerCode, codes[i]) << i;
        EXPECT_EQ(player->sideCode, sides[i]) << i;
        EXPECT_EQ(player->networkId, i);
    }
    EXPECT_NE(dynamic_cast<const AlienPlayerClass*>(thePlayerList->GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<const EarthComputerClass*>(thePlayerList->GetAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<const AlienComputerClass*>(thePlayerList->GetAt(2)), nullptr);
}

TEST_F(SkirmishPage, WithoutASelectedScenarioTheMapIsTheSkirmishDefault)
{
    // With a row selected the map number comes from the scenario, 1 in the test of the defaults;
    // without one it is 1000, the same value as the mission number.
    page->scenarioList->selected = nullptr;
    ClickOn(*screen, 540, 360);
    EXPECT_EQ(theMapNumber, 1000);
}

TEST_F(SkirmishPage, PreviousLeadsBackToTheMainMenu)
{
    ClickOn(*screen, 540, 395);
    EXPECT_EQ(screen->currentPage->pageId, kMainMenuPage);
    EXPECT_EQ(FrontEndScene::Effect(), 10);
    EXPECT_EQ(theStateRequest.type, 0);
    // The rows shown on the page are not players yet: leaving without "START" keeps the player
    // list empty.
    EXPECT_EQ(thePlayerList->GetCount(), 0);
}

TEST_F(SkirmishPage, ShowsTheStartUnitsAndTheOpponentsInTheNormalTextColour)
{
    // Cleared to 0 first, so the colour found below must come from Draw. The two points are fixed
    // screen positions on the drawn text, so a change of layout or font means choosing them again.
    scene.back.Fill(0);
    page->Draw();
    EXPECT_EQ(scene.back.At(132, 350), kNormalTextColour);
    EXPECT_EQ(scene.back.At(284, 350), kNormalTextColour);
}

} // namespace
