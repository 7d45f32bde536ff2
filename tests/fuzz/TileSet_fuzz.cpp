// Tile sets: the reader, darkening every tile it accepts.
#include "FuzzSupport.h"

#include "map/TileSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TileSetClass tiles;
    std::string error;
    PointClass tileSize;
    tiles.Parse(data, size, &error, &tileSize);
    return 0;
}
