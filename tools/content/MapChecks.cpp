// The tile set, map and saved game checkers.
#include "tools/content/MapChecks.h"

#include "map/MapFile.h"
#include "map/TileSet.h"
#include "missions/SaveGame.h"
#include "tools/content/DefaultMaps.h"

#include <cstdio>

// Parse does all the judging and supplies the error text. The report line is appended after it
// succeeds, so a refused file leaves the report as it was.
bool CheckTileSet(const std::string&, const uint8_t* data, size_t size, std::string& out, std::string& error)
{
    TileSetClass set;
    PointClass tileSize;
    if (!set.Parse(data, size, &error, &tileSize)) {
        return false;
    }
    // The header counts groups, not tiles, so the variants of each group are summed: groups of 3,
    // 1 and 4 variants print as 3 groups, 8 tiles.
    int32_t tiles = 0;
    for (int32_t g = 0; g < set.groupCount; ++g) {
        tiles += set.variantCounts[g];
    }
    char line[160];
    std::snprintf(line, sizeof line, "    tile set: %d x %d pixels, %d groups, %d tiles\n", tileSize.x,
                  tileSize.y, set.groupCount, tiles);
    out += line;
    return true;
}

bool CheckMap(const std::string&, const uint8_t* data, size_t size, std::string& out, std::string& error)
{
    MapFileContents map;
    if (!ParseMapFile(data, size, map, &error)) {
        return false;
    }
    int32_t water = 0;
    int32_t ore = 0;
    for (int32_t x = 0; x < map.header.width; ++x) {
        for (int32_t y = 0; y < map.header.height; ++y) {
            const MapCellRecord r = map.CellAt(x, y);
            // The mask test is turned into 0 or 1, because adding the masked bits themselves would
            // add the flag's value instead of one cell.
            water += (r.terrainWords[0] & kWaterTerrain) ? 1 : 0;
            // Counted apart from water, so a cell with both adds to both totals.
            ore += r.oreRow != kNoOre ? 1 : 0;
        }
    }
    char line[200];
    std::snprintf(
        line, sizeof line,
        "    map: %d x %d cells of %d x %d pixels, %zu owned and %zu plain records, %d water and %d ore "
        "cells\n",
        map.header.width, map.header.height, map.header.cellWidth, map.header.cellHeight,
        map.ownedRecords.size(), map.plainRecords.size(), water, ore);
    out += line;
    return true;
}

bool CheckSavedGame(const std::string&, const uint8_t* data, size_t size, std::string& out,
                    std::string& error)
{
    SaveGameClass save;
    std::string summary;
    if (!save.CheckBytes(data, size, summary)) {
        // The error text is held by the local save object, so it is copied out before the object
        // goes.
        error = save.LastError();
        return false;
    }
    out += "  " + summary + "\n";
    return true;
}
