// The map file (".map" entries of "Unit.rsc"): the map's size, the object records that place
// units, buildings, scenery and bridges, and one record per cell with its terrain, tile and
// ore. MapGridClass::LoadMap reads it through ParseMapFile; the content tool writes it with
// the same definitions.
//
// Layout, little-endian, 32-bit integers unless said:
//   MapFileHeader (24 bytes)
//   uint32  owned record count N1
//   N1 owned records:
//     text   mission text (uint32 byte count, then the bytes; a zero byte ends it early)
//     text   owner text
//     int32  sprite-id row, sprite-id column, cell x, cell y
//   uint32  plain record count N2
//   N2 MapPlainRecord (16 bytes)
//   the cell block, to the end: W x H MapCellRecord (20 bytes), column by column: the
//   record of cell (x, y) starts at byte (x x H + y) x 20 of the block. Bytes after the
//   block are not read.
#pragma once

#include "data/FootprintGrid.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct MapFileHeader {
    int32_t cellWidth = 0;  // 0x00  pixels; only the ore deposits are centred with it
    int32_t cellHeight = 0; // 0x04
    int32_t width = 0;      // 0x08  columns W, 1 to kMaxMapCells
    int32_t height = 0;     // 0x0C  rows H, 1 to kMaxMapCells
    int32_t unused1 = 0;    // 0x10
    int32_t unused2 = 0;    // 0x14
};
static_assert(sizeof(MapFileHeader) == 24, "a map header is 24 bytes");

struct MapPlainRecord {
    int32_t spriteIdRow = 0;    // 0x00
    int32_t spriteIdColumn = 0; // 0x04
    int32_t cellX = 0;          // 0x08
    int32_t cellY = 0;          // 0x0C
};
static_assert(sizeof(MapPlainRecord) == 16, "a plain map record is 16 bytes");

struct MapCellRecord {
    uint32_t terrainWords[3] = {}; // 0x00  words 0, 1, 2 of the cell
    uint32_t tile = kNoTile;       // 0x0C  group << 16 | variant (MakeTileValue)
    uint8_t oreFrame = 0;          // 0x10  the deposit's frame column + 1
    uint8_t reserved1 = 0;         // 0x11
    uint8_t oreRow = 0xFF;         // 0x12  the deposit's sprite row; kNoOre for none
    uint8_t reserved2 = 0;         // 0x13
};
static_assert(sizeof(MapCellRecord) == 20, "a map cell record is 20 bytes");

constexpr uint8_t kNoOre = 0xFF;
// The largest map: theMaxMapSize, the row stride of every packed cell index.
constexpr int32_t kMaxMapCells = 120;
// Bytes an owned record takes at the least: two empty texts and four numbers.
constexpr size_t kMinOwnedRecordSize = 4 + 4 + 16;

// One object record as the file holds it; plain records have empty texts.
struct MapFileRecord {
    std::string missionText;
    std::string ownerText;
    int32_t spriteIdRow = 0;
    int32_t spriteIdColumn = 0;
    int32_t cellX = 0;
    int32_t cellY = 0;
};

// A map file read and checked. The cell block is not copied: `cells` points into the bytes
// that were parsed, which must outlive the contents.
struct MapFileContents {
    MapFileHeader header;
    std::vector<MapFileRecord> ownedRecords;
    std::vector<MapFileRecord> plainRecords;
    const uint8_t* cells = nullptr;

    // Cell (x, y) of the block; 0 <= x < width, 0 <= y < height.
    MapCellRecord CellAt(int32_t x, int32_t y) const
    {
        MapCellRecord r;
        const size_t index =
            static_cast<size_t>(x) * static_cast<size_t>(header.height) + static_cast<size_t>(y);
        std::memcpy(&r, cells + index * sizeof(MapCellRecord), sizeof r);
        return r;
    }
};

// Reads a whole map entry. Width and height must lie in 1 to 120, the file's cell size in 1
// to kMaxTileSize, every count and text must fit the bytes and the cell block must be whole.
// 0 and the reason in `error` (with the byte where it was met) for a damaged entry.
int ParseMapFile(const uint8_t* bytes, size_t size, MapFileContents& out, std::string* error);
