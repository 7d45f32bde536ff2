// The mission unit record parsers.
#include "missions/PlayerSetUp.h"

#include "map/MapObjectList.h"

#include <iterator>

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
const int32_t kUnitMissionWordCount = static_cast<int32_t>(std::size(kUnitMissionWords));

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
    record->missionCode = 0;
    for (const UnitMissionWord& m : kUnitMissionWords) {
        if (record->missionText == m.word) {
            record->missionCode = m.code;
            return;
        }
    }
}
