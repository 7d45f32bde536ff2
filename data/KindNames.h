// The master list of kind ids: the member names that the sprite-id files give their
// map-object kinds, with the kind id each stands for, and the table names that give the
// object category. Kind ids are the catalogue's columns, the keys of the kind rows and the
// kind of every game object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KindNameClass {
    std::string name;
    int16_t id;
};

// The id that a member name stands for, compared exactly; 0 when the name is not listed.
int16_t FindKindId(const std::string& memberName);

// Every listed name with its id, in list order: the named kinds, then the series
// ("m_Tree1" ... "m_Pyramid16"), then the "Case" names (their kind's id + 10000).
const std::vector<KindNameClass>& KindNameList();

// The first listed name of an id, or null.
const char* FindKindName(int16_t id);

// Ids of 10000 and above are the second ("Case") footprints of structures.
constexpr int16_t kCaseKindOffset = 10000;

// The category a table name stands for: "AirCraftDb" 3, "InfantryDb" 2, "BuildingDb" 4,
// "SeaBuildingDb" 7, "ShipDb" 8, "VehicleDb" 5, "WeaponDb" 6, "BridgeDb" 24, anything else
// 9 (scenery).
int16_t CategoryOfTableName(const std::string& tableName);
// The table name the files use for a category ("EnviornmentDb" for scenery and for any
// category without a table of its own).
const char* TableNameOfCategory(int16_t category);

// Placement terrains: the terrain bit that every map cell under the footprint must have.
// "Terrain" 0 (land), "Water" 1, "TerrainBlock" 2, "WaterBlock" 3, "SpriteBlock" 4, any
// other text 0.
int32_t PlacementTerrainOfName(const std::string& thirdName);
