// Writes tile sets (".tle", map/TileSet.h) and maps (".map", map/MapFile.h) in the layouts
// that the map loader reads. Every value is written as given, so tests can write damaged
// files too.
#pragma once

#include "map/MapFile.h"
#include "map/TileSet.h"

#include <cstdint>
#include <vector>

struct TileSetSource {
    TileSetHeader header; // the group count is written as given, not taken from `groups`
    // Per group, per variant: tile width x tile height pixels; shorter tiles are padded with
    // 0, longer ones cut.
    std::vector<std::vector<std::vector<uint8_t>>> groups;
};
std::vector<uint8_t> WriteTileSet(const TileSetSource& set);
// A tile set of these groups: the header's group count is theirs.
TileSetSource MakeTileSet(int32_t tileWidth, int32_t tileHeight,
                          std::vector<std::vector<std::vector<uint8_t>>> groups);

struct MapSource {
    MapFileHeader header;
    std::vector<MapFileRecord> ownedRecords;
    std::vector<MapFileRecord> plainRecords;
    // Column by column (cell (x, y) is entry x x height + y); width x height records are
    // written, missing ones as cells without terrain, tile or ore.
    std::vector<MapCellRecord> cells;
};
std::vector<uint8_t> WriteMapFile(const MapSource& map);

// A cell record: terrain word 0, the tile, and ore (row kNoOre for none).
MapCellRecord MapCell(uint32_t word0, int16_t tileGroup, int16_t tileVariant, uint8_t oreRow = kNoOre,
                      uint8_t oreFrame = 0);
