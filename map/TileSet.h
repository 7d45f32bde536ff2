// The tile set of a mission's map: groups of tile variants, each tile a cell-sized image,
// with a darkened copy of every tile for the cells under the fog. The map loader reads it;
// the grid owns it and hands out the tile of each cell.
#pragma once

#include "data/SurfaceImage.h"

#include <cstdint>

class TileSetClass {
public:
    // No groups; the map loader reads the tiles.
    TileSetClass() = default;
    // Deletes every image of both tables, the tables and the variant counts.
    ~TileSetClass();
    TileSetClass(const TileSetClass&) = delete;
    TileSetClass& operator=(const TileSetClass&) = delete;

    // Makes `groups` empty groups of the given variant counts (images without pixels); the
    // reader fills them.
    void Allocate(int32_t groups, const int32_t* counts);
    // The tile of (group, variant), or null when the set has no such tile.
    SurfaceImageClass* GetImage(int32_t group, int32_t variant) const;
    SurfaceImageClass* GetDarkenedImage(int32_t group, int32_t variant) const;

    int32_t ready = 0;                // 1 once constructed from a file
    int32_t* variantCounts = nullptr; // per group
    int32_t groupCount = 0;
    SurfaceImageClass** normalImages = nullptr;   // per group an array of its variants
    SurfaceImageClass** darkenedImages = nullptr; // the same tiles through the grey table

private:
    void Free();
    static SurfaceImageClass* Lookup(SurfaceImageClass** table, const int32_t* counts, int32_t groups,
                                     int32_t group, int32_t variant);
};
