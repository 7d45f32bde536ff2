// The default tile sets and maps: one of each for every campaign mission (the names of its
// "[Mission]" rows) and for the four skirmish maps of the "[Scenario]" table ("tile1.tle",
// "map1.map" ...), drawn and laid out by rule from the mission number, so every build writes
// the same bytes.
//
// A tile set has seven groups: land (4 variants), water (4), shore (land with water
// reaching in from the neighbours the variant names, ShoreVariant), ore ground (2), ore
// edges (land that the ore ground of its neighbours fades into), rough rocky ground (2) and
// rock edges (land that rough ground breaks into), the edge groups numbered as the shore.
// Every transition is drawn with a wobble that repeats with the tile, so neighbouring
// tiles join without a seam.
// A map has a river, a sea channel or lakes with bridges where rivers are crossed, ore
// fields, rough ground, trees and rocks; a campaign map places the player's start units at
// the mission's start position and the computer's base in the far corner; a skirmish map
// keeps its eight start corners clear.
#pragma once

#include "tools/content/MapWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct ContentBuild;

constexpr int16_t kLandTiles = 0;
constexpr int16_t kWaterTiles = 1;
constexpr int16_t kShoreTiles = 2;
constexpr int16_t kOreTiles = 3;
constexpr int16_t kOreEdgeTiles = 4;
constexpr int16_t kRockTiles = 5;
constexpr int16_t kRockEdgeTiles = 6;

// The neighbours of a cell that an edge tile shows: sides 1 north, 2 east, 4 south, 8 west;
// corners 1 north-east, 2 south-east, 4 south-west, 8 north-west, counted only where both
// sides beside the corner are clear (else the sides already cover it).
// Variants 0 to 15 are the side masks alone (as the shore's first sixteen always were);
// the corner cases follow in the order of (sides, corners).
constexpr int32_t kEdgeVariants = 47;
int16_t EdgeVariant(int32_t sides, int32_t corners);

// Terrain word 0 of the default cells.
constexpr uint32_t kLandTerrain = 1u << 0;
constexpr uint32_t kWaterTerrain = 1u << 1;

// The skirmish maps: "tile" N ".tle" and "map" N ".map" for the scenario ids 1 to 4.
constexpr int32_t kSkirmishMapCount = 4;

// The look of a tile set.
enum class TileTheme { Grass, Desert, Winter };

// The tile size of a mission's set: 32 for the last Earth mission, 24 for every other.
int32_t DefaultTileSize(int mission);
TileTheme DefaultTheme(int mission);
TileSetSource DefaultTileSet(TileTheme theme, int32_t tileSize);

// The map of a campaign mission (1 to 15, 101 to 115) and of skirmish map n (1 to 4).
MapSource DefaultMissionMap(int mission);
MapSource DefaultSkirmishMap(int n);
std::string SkirmishTileSetName(int n);
std::string SkirmishMapName(int n);

// Build step: every tile set and map into "Unit.rsc".
void BuildMaps(ContentBuild& build);
