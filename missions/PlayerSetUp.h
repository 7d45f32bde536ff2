// New-game player set-up and the mission unit records: the two words of each owned record of
// a map become the codes the rest of the game uses, the owning player kind and the unit's AI
// mission.
#pragma once

#include "core/Vocabulary.h"

#include <cstdint>

class MapObjectRecordClass;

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
