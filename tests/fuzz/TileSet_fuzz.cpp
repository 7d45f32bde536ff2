// Tile sets: the reader, darkening every tile it accepts.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "map/TileSet.h"
#include "tools/content/MapWriter.h"

#include <string>
#include <vector>

// The bytes go straight to the parser with a fresh tile set, and the result is ignored because a
// refusal is as good an outcome as a load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TileSetClass tiles;
    std::string error;
    PointClass tileSize;
    tiles.Parse(data, size, &error, &tileSize);
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    // Each filled tile has 16 bytes for its 4 by 4 pixels; the second group holds one empty tile.
    std::vector<std::vector<uint8_t>> seeds = {
        WriteTileSet(MakeTileSet(4, 4, {{std::vector<uint8_t>(16, 3), std::vector<uint8_t>(16, 5)}, {{}}}))};
    fuzz::AddPackSeeds(seeds, ".tle");
    return seeds;
}
