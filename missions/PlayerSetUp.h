// New-game player set-up and the mission unit records: the player list's game mode and the
// players of a single-player mission (or, in a network game, the lobby's), and the two words
// of each owned record of a map, which become the codes the rest of the game uses, the
// owning player kind and the unit's AI mission.
#pragma once

#include "core/Vocabulary.h"

#include <cstdint>

class MapObjectRecordClass;

// Stores the game mode in the player list; mode 1 then makes the single-player players of
// the side, mode 2 asks the lobby for the network players, any other mode makes none here.
// Returns 1.
int SetUpGamePlayers(int32_t gameMode, int32_t side);
// The human player first, then the computer player of the other side: for side 400 code 1
// (network id 1, colour 4) and code 4 (network id 4, side 380, colour 0); for side 380 code
// 2 (network id 2, colour 0) and code 3 (network id 3, side 400, colour 4). Both names are
// empty. Any other side makes no player.
void SetUpSinglePlayers(int32_t side);
// The lobby page of the network set-up makes the network players from its rows.
void SetUpNetworkPlayers();

// The owner code from the owner word: "EarthPlayer" 1, "AlienPlayer" 2, "EarthComputer" 3,
// "AlienComputer" 4, compared whole and case-sensitive; any other word leaves the code as it
// is.
void ParsePlayerKind(MapObjectRecordClass* record);
// The AI mission code from the mission word ("FREE" 0, "SCOUT" 5, "ATTACK" 10 ...); any other
// word gives 0.
void ParseUnitMission(MapObjectRecordClass* record);

// The table of ParseUnitMission, in the order it is searched; codes 29 and 31 have no word.
struct UnitMissionWord {
    const char* word;
    int32_t code;
};
extern const UnitMissionWord kUnitMissionWords[];
extern const int32_t kUnitMissionWordCount;
