// The new-game player set-up and the mission unit record parsers.
#include "missions/PlayerSetUp.h"

#include "map/MapObjectList.h"
#include "net/session/NetworkServices.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <iterator>

// Stores the mode of a new game, makes its players and turns the two words of a map record into
// codes. SetUpGamePlayers is the entry point: it writes the mode into thePlayerList first and then
// takes the single-player or the network path. The single-player path fills one PlayerSetupRecord
// for each seat and hands it to the shared list. The two parsers stand apart from that flow and
// work on one record at a time. The table below is searched from the top by ParseUnitMission,
// which stops at the first equal word.
const UnitMissionWord kUnitMissionWords[] = {
    {"FREE", 0},
    {"SCOUT", 5},
    {"ATTACK", 10},
    {"ONLYATTACK", 11},
    {"ATTACKBUILDING", 12},
    {"ORECONCERN", 13},
    {"INDIVIDUALATTACK", 14},
    {"AIRCRAFTATTACK", 15},
    {"UNDERGROUNDPORTERPROCCESS", 16},
    {"BIGBOWLPROCCESS", 17},
    {"EARTHQUAKERPROCCESS", 18},
    {"SHIPATTACK", 19},
    {"ENERGYZERO", 20},
    {"AIRCRAFTFLYOUTANDDELETE", 21},
    {"CATCHORE", 22},
    {"GENERATECONTINUE", 23},
    {"HAVEPLACE", 24},
    {"FALCONEXPLODEANDESCAPE", 25},
    {"WAITANDFLYWITHENEMY", 26},
    {"FILLEDORE", 27},
    {"RADARPARASHUTTEATTACK", 28},
    {"NOACT", 30},
    {"UNDERGROUNDMOVE", 32},
};
// The header declares the array without its length, so code elsewhere cannot take its size and
// needs this count.
const int32_t kUnitMissionWordCount = static_cast<int32_t>(std::size(kUnitMissionWords));

int SetUpGamePlayers(int32_t gameMode, int32_t side)
{
    // Without a player list the mode is stored nowhere and the single-player path makes nobody,
    // yet the result is still 1.
    if (thePlayerList) {
        thePlayerList->gameMode = gameMode;
    }
    if (gameMode == GameMode::SinglePlayer) {
        SetUpSinglePlayers(side);
    } else if (gameMode == GameMode::Network) {
        SetUpNetworkPlayers();
    }
    return 1;
}

void SetUpSinglePlayers(int32_t side)
{
    struct Seat {
        int32_t code;
        int32_t networkId;
        int32_t side;
        uint8_t colour;
    };
    // Earth players wear colour 4 and Vizidu players colour 0, whichever side the human takes.
    constexpr uint8_t kEarthColour = 4;
    constexpr uint8_t kViziduColour = 0;
    const Seat kEarthGame[] = {
        {PlayerKind::EarthPlayer, 1, Side::Earth, kEarthColour},
        {PlayerKind::AlienComputer, 4, Side::Vizidu, kViziduColour},
    };
    const Seat kViziduGame[] = {
        {PlayerKind::AlienPlayer, 2, Side::Vizidu, kViziduColour},
        {PlayerKind::EarthComputer, 3, Side::Earth, kEarthColour},
    };
    if (!thePlayerList || (side != Side::Earth && side != Side::Vizidu)) {
        return;
    }
    // The human seat stands first in both tables, so the order of the AddPlayer calls is the same
    // for either side.
    const Seat* seats = side == Side::Earth ? kEarthGame : kViziduGame;
    for (int32_t i = 0; i < 2; ++i) {
        const Seat& seat = seats[i];
        // A new record for each seat keeps values of the first player from reaching the second;
        // fields not set here keep their defaults.
        PlayerSetupRecord record;
        record.playerCode = seat.code;
        record.networkId = seat.networkId;
        record.sideCode = seat.side;
        // The player classes of codes 1 to 4 set the local flag themselves.
        record.localFlag = 1;
        record.colour = seat.colour;
        thePlayerList->AddPlayer(record);
    }
}

void SetUpNetworkPlayers()
{
    NetworkLobbyServices("SetUpNetworkPlayers").CreateNetworkPlayers();
}

void ParsePlayerKind(MapObjectRecordClass* record)
{
    struct OwnerWord {
        const char* word;
        int32_t code;
    };
    static const OwnerWord kOwners[] = {
        {"EarthPlayer", PlayerKind::EarthPlayer},
        {"AlienPlayer", PlayerKind::AlienPlayer},
        {"EarthComputer", PlayerKind::EarthComputer},
        {"AlienComputer", PlayerKind::AlienComputer},
    };
    if (!record) {
        return;
    }
    for (const OwnerWord& o : kOwners) {
        if (record->ownerText == o.word) {
            record->ownerCode = o.code;
            return;
        }
    }
}

void ParseUnitMission(MapObjectRecordClass* record)
{
    if (!record) {
        return;
    }
    // Cleared before the search, so an unknown word cannot leave an older code behind.
    // ParsePlayerKind differs: it leaves ownerCode untouched when nothing matches.
    record->missionCode = 0;
    for (const UnitMissionWord& m : kUnitMissionWords) {
        if (record->missionText == m.word) {
            record->missionCode = m.code;
            return;
        }
    }
}
