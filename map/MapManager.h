// The mission map loader: everything a mission's map needs, in one fixed order — the map
// grid, the mission's end check, the map palette, the three colour tables, the mission's
// sprite-id table, the ore and mission sprite sets, the tile set and the map file, the
// object pool and the dark-curtain flag. The play screen owns one and loads its mission
// once; the manager owns theMapGrid from then on.
#pragma once

#include <cstdint>

class ScreenClass;

// The mission palette in "Data4.rsc".
constexpr const char* kMissionPaletteEntry = "map.pal";

class MapManagerClass {
public:
    // Keeps the owner; theMapGrid is set to null (not deleted).
    explicit MapManagerClass(ScreenClass* owner);
    // Deletes theMapGrid when it exists and sets it to null.
    ~MapManagerClass();
    MapManagerClass(const MapManagerClass&) = delete;
    MapManagerClass& operator=(const MapManagerClass&) = delete;

    // LoadMissionData.
    int LoadMission(int32_t missionNumber, int32_t countryType);
    // The fifteen steps for mission m of side c; the mission's dark-curtain flag (non-zero:
    // the curtain is on). A mission without its [Mission], [UnitArchitecture] or [DarkCurtain] row, and a
    // tile set or map that is refused, stop the load with a message: the grid is left without cells, the
    // request back to the front end (resetting the game world) is filed, and the answer is 0.
    int LoadMissionData(int32_t missionNumber, int32_t countryType);

    ScreenClass* owner = nullptr; // the play screen that made it
};
