// The new-game player set-up: the game mode, the two players of a single-player mission in
// their order and colours, the network players asked of the lobby; and every word of the
// mission parser.
#include "map/MapObjectList.h"
#include "missions/PlayerSetUp.h"
#include "net/session/NetworkServices.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seat {
    int32_t code, networkId, side, local;
    uint8_t colour;
    bool operator==(const Seat& o) const
    {
        return code == o.code && networkId == o.networkId && side == o.side && local == o.local &&
               colour == o.colour;
    }
};

std::ostream& operator<<(std::ostream& out, const Seat& s)
{
    return out << "{" << s.code << ", " << s.networkId << ", " << s.side << ", " << s.local << ", "
               << int(s.colour) << "}";
}

std::vector<Seat> Seats()
{
    std::vector<Seat> seats;
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* p = static_cast<const PlayerClass*>(item);
        EXPECT_EQ(p->name, "");
        seats.push_back({p->playerCode, p->networkId, p->sideCode, p->localFlag, p->colour});
    }
    return seats;
}

// The human first; Earth players wear colour 4 and Vizidu players colour 0 whichever side
// the human takes.
TEST(SinglePlayerSetUp, TheHumanFirstThenTheComputerOfTheOtherSide)
{
    struct Case {
        int32_t side;
        std::vector<Seat> seats;
    };
    // clang-format off
    const Case kCases[] = {
        {400, {{1, 1, 400, 1, 4}, {4, 4, 380, 0, 0}}},
        {380, {{2, 2, 380, 1, 0}, {3, 3, 400, 0, 4}}},
        {390, {}},
        {0, {}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        test::WorldManagers managers;
        thePlayerList->gameMode = GameMode::Skirmish;
        EXPECT_EQ(SetUpGamePlayers(GameMode::SinglePlayer, c.side), 1);
        EXPECT_EQ(thePlayerList->gameMode, GameMode::SinglePlayer);
        EXPECT_EQ(Seats(), c.seats) << c.side;
    }
}

// The lobby of the network set-up, recording that it was asked for the players.
class LobbyDouble : public NetworkLobbyServicesClass {
public:
    void AddRemotePlayer(uint32_t, const std::string&) override {}
    void RemovePlayer(uint32_t) override {}
    void AddChatText(const std::string&) override {}
    void SetStartMark() override {}
    void SetPlayerSlotChoicesById(uint32_t, uint16_t, uint16_t) override {}
    void SendOwnSlotChoices() override {}
    void AddReturningPlayer(uint32_t, const std::string&, int32_t, uint8_t) override {}
    void ClearLobby() override {}
    void CreateNetworkPlayers() override
    {
        ++asked;
        PlayerSetupRecord r;
        r.playerCode = PlayerKind::AlienNetwork;
        r.networkId = 77;
        r.sideCode = 370;
        thePlayerList->AddPlayer(r);
    }

    int asked = 0;
};

TEST(GameSetUp, TheModeDecidesWhoMakesThePlayers)
{
    LobbyDouble lobby;
    test::ScopedGlobal<NetworkLobbyServicesClass*> installed{theNetworkLobbyServices, &lobby};
    {
        test::WorldManagers managers;
        EXPECT_EQ(SetUpGamePlayers(GameMode::Network, 0), 1);
        EXPECT_EQ(thePlayerList->gameMode, GameMode::Network);
        EXPECT_EQ(lobby.asked, 1);
        EXPECT_EQ(Seats(), (std::vector<Seat>{{2000, 77, 370, 0, 0}}));
    }
    // Skirmish players are the skirmish page's; other modes make none here either.
    for (int32_t mode : {GameMode::Skirmish, 3, 0}) {
        test::WorldManagers managers;
        EXPECT_EQ(SetUpGamePlayers(mode, 400), 1);
        EXPECT_EQ(thePlayerList->gameMode, mode);
        EXPECT_TRUE(Seats().empty()) << mode;
    }
    EXPECT_EQ(lobby.asked, 1);
}

// A network game set up without the set-up screen's lobby is a fault of the program's
// set-up: it stops with the call's name rather than starting a game without players.
TEST(GameSetUpDeathTest, ANetworkGameWithoutALobbyStopsLoudly)
{
    ASSERT_EQ(theNetworkLobbyServices, nullptr);
    test::WorldManagers managers;
    EXPECT_DEATH(SetUpGamePlayers(GameMode::Network, 0), "SetUpNetworkPlayers was called with no lobby");
}

// Every word of the mission table, and its neighbours that are not words.
TEST(MissionUnitRecords, EveryMissionWord)
{
    struct Case {
        const char* word;
        int32_t code;
    };
    // clang-format off
    const Case kCases[] = {
        {"FREE", 0}, {"SCOUT", 5}, {"ATTACK", 10}, {"ONLYATTACK", 11}, {"ATTACKBUILDING", 12},
        {"ORECONCERN", 13}, {"INDIVIDUALATTACK", 14}, {"AIRCRAFTATTACK", 15},
        {"UNDERGROUNDPORTERPROCCESS", 16}, {"BIGBOWLPROCCESS", 17}, {"EARTHQUAKERPROCCESS", 18},
        {"SHIPATTACK", 19}, {"ENERGYZERO", 20}, {"AIRCRAFTFLYOUTANDDELETE", 21}, {"CATCHORE", 22},
        {"GENERATECONTINUE", 23}, {"HAVEPLACE", 24}, {"FALCONEXPLODEANDESCAPE", 25},
        {"WAITANDFLYWITHENEMY", 26}, {"FILLEDORE", 27}, {"RADARPARASHUTTEATTACK", 28}, {"NOACT", 30},
        {"UNDERGROUNDMOVE", 32},
        {"Attack", 0}, {" ATTACK", 0}, {"ATTACK ", 0}, {"ATTAC", 0}, {"ATTACKS", 0},
        {"UNDERGROUNDPORTERPROCESS", 0}, {"29", 0}, {"EarthPlayer", 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        MapObjectRecordClass r;
        r.missionText = c.word;
        r.missionCode = 99;
        ParseUnitMission(&r);
        EXPECT_EQ(r.missionCode, c.code) << c.word;
    }
}

} // namespace
