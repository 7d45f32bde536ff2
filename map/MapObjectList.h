// The object records of a map file: where the map places which sprite-id entry, and for the
// owned records the owner and the behaviour the mission gives the object.
#pragma once

#include "core/ObjectList.h"

#include <cstdint>
#include <string>

class MapObjectRecordClass : public ObjectBaseClass {
public:
    MapObjectRecordClass() = default;
    ~MapObjectRecordClass() override = default;

    std::string missionText; // "FREE", "SCOUT", "ATTACK" ...
    std::string ownerText;   // "EarthPlayer", "AlienPlayer", "EarthComputer", "AlienComputer"
    int32_t missionCode = 0;
    int32_t ownerCode = 0;
    int32_t spriteIdRow = 0; // the entry of the mission's sprite-id table
    int32_t spriteIdColumn = 0;
    int32_t cellX = 0;
    int32_t cellY = 0;
};

// Records keyed by their index in the file; the list owns them.
class MapObjectListClass : public ObjectListClass {
public:
    MapObjectListClass() = default;
    ~MapObjectListClass() override = default;

    MapObjectRecordClass* GetRecord(int32_t index) const
    {
        return static_cast<MapObjectRecordClass*>(Find(index));
    }
};
