// The tile set of a mission's map: groups of tile variants, each tile a cell-sized image,
// with a darkened copy of every tile for the cells under the fog. The map loader reads it
// from a ".tle" entry of "Unit.rsc"; the grid owns it and hands out the tile of each cell.
//
// The ".tle" entry, little-endian, every number a signed 32-bit integer:
//   TileSetHeader (16 bytes)
//   per group (group count times):
//     int32   variant count V
//     V tiles, each: TileRecordHeader (12 bytes), then tile width x tile height bytes of
//                    palette indices, rows top to bottom
// The tile size becomes the cell size of the whole game (theCellSize) once the set is read.
#pragma once

#include "core/Point.h"
#include "data/SurfaceImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct TileSetHeader {
    int32_t unused = 0;     // 0x00
    int32_t tileWidth = 0;  // 0x04  pixels, 1 to kMaxTileSize
    int32_t tileHeight = 0; // 0x08
    int32_t groupCount = 0; // 0x0C  0 to kMaxTileGroups
};
static_assert(sizeof(TileSetHeader) == 16, "a tile set header is 16 bytes");

struct TileRecordHeader {
    int32_t unused[3] = {}; // 0x00
};
static_assert(sizeof(TileRecordHeader) == 12, "a tile's record is 12 bytes before its pixels");

// Positions are 16-bit map pixels: 120 cells of at most 128 pixels stay below 32,768.
constexpr int32_t kMaxTileSize = 128;
// A map cell names its group and variant in 16 signed bits.
constexpr int32_t kMaxTileGroups = 32767;
constexpr int32_t kMaxTileVariants = 32767;

class TileSetClass {
public:
    // No groups, not ready.
    TileSetClass() = default;
    // Ready; reads the named entry of theResourcePack (Load).
    explicit TileSetClass(const char* name);
    // Deletes every image of both tables, the tables and the variant counts.
    ~TileSetClass();
    TileSetClass(const TileSetClass&) = delete;
    TileSetClass& operator=(const TileSetClass&) = delete;

    // 1 when the entry was read, 0 when the pack has no such entry or it was refused (the
    // set then has no images).
    int Load(const char* name);
    // As Load, telling the cases apart: 1 read (theCellSize is now the tile size), -1 no
    // such entry (nothing said), 0 refused with a message naming the fault; the set keeps
    // no images and theCellSize is left alone unless the whole entry was read.
    int Read(const char* name);
    // Reads a whole ".tle" entry held in memory into the set, darkening every tile through
    // theGreyTable; stores the tile size in `tileSize`. A damaged entry leaves the set empty,
    // returns 0 and says why in `error`. theCellSize is not touched.
    int Parse(const uint8_t* bytes, size_t size, std::string* error, PointClass* tileSize);

    // Makes `groups` empty groups of the given variant counts (images without pixels).
    void Allocate(int32_t groups, const int32_t* counts);
    // The tile of (group, variant), or null when the set has no such tile.
    SurfaceImageClass* GetImage(int32_t group, int32_t variant) const;
    SurfaceImageClass* GetDarkenedImage(int32_t group, int32_t variant) const;

    int32_t ready = 0;                // 1 once constructed from a name
    int32_t* variantCounts = nullptr; // per group
    int32_t groupCount = 0;
    SurfaceImageClass** normalImages = nullptr;   // per group an array of its variants
    SurfaceImageClass** darkenedImages = nullptr; // the same tiles through the grey table

private:
    void Free();
    static SurfaceImageClass* Lookup(SurfaceImageClass** table, const int32_t* counts, int32_t groups,
                                     int32_t group, int32_t variant);
};
