// Map files: the map grid's load from a pack entry, cells, records and ore.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "map/MapGrid.h"
#include "objects/OreDepositList.h"
#include "tools/content/MapWriter.h"

#include <vector>

// The input becomes the entry m.map of a one-entry pack, and the map grid loads it from there by
// name. The loader works through globals, so the pack, the ore list and the grid are all set up
// before LoadMap and taken down in reverse order afterwards. Every call that opens a pack reaches
// the ClosePack at the end, which leaves the globals null for the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Quiet();
    if (!fuzz::OpenPackWith("m.map", data, size)) {
        return 0;
    }
    theOreDepositList = new OreDepositListClass;
    theMapGrid = new MapGridClass;
    theMapGrid->LoadMap("m.map");
    delete theMapGrid;
    theMapGrid = nullptr;
    delete theOreDepositList;
    theOreDepositList = nullptr;
    fuzz::ClosePack();
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    MapSource map;
    map.header.cellWidth = 24;
    map.header.cellHeight = 24;
    map.header.width = 3;
    map.header.height = 2;
    MapFileRecord owned;
    owned.missionText = "Attack";
    owned.ownerText = "EarthPlayer";
    owned.cellX = 1;
    map.ownedRecords.push_back(owned);
    map.plainRecords.push_back(MapFileRecord{});
    // Six cells, to match the width of 3 and the height of 2 set above.
    map.cells = {MapCell(1, 0, 0), MapCell(1, 0, 1, 0, 1), MapCell(2, 1, 0),
                 MapCell(1, 0, 0), MapCell(0, 0, 0),       MapCell(1, 2, 3)};
    std::vector<std::vector<uint8_t>> seeds = {WriteMapFile(map)};
    fuzz::AddPackSeeds(seeds, ".map");
    return seeds;
}
