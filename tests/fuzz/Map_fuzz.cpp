// Map files: the map grid's load from a pack entry, cells, records and ore.
#include "FuzzSupport.h"

#include "map/MapGrid.h"
#include "objects/OreDepositList.h"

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
