// The tile set and map writers.
#include "tools/content/MapWriter.h"

#include "tools/content/ByteWriter.h"

namespace {

// The four numbers that owned and plain records share, in file order. An owned record has its two
// texts written first, so this must come after them.
void PutNumbers(std::vector<uint8_t>& out, const MapFileRecord& r)
{
    PutI32(out, r.spriteIdRow);
    PutI32(out, r.spriteIdColumn);
    PutI32(out, r.cellX);
    PutI32(out, r.cellY);
}

} // namespace

std::vector<uint8_t> WriteTileSet(const TileSetSource& set)
{
    std::vector<uint8_t> out;
    const TileSetHeader& h = set.header;
    PutI32(out, h.unused);
    PutI32(out, h.tileWidth);
    PutI32(out, h.tileHeight);
    PutI32(out, h.groupCount);
    // A width or height of zero or less gives no pixels, instead of a negative number turned into
    // a huge unsigned size.
    const size_t pixels = h.tileWidth > 0 && h.tileHeight > 0
                              ? static_cast<size_t>(h.tileWidth) * static_cast<size_t>(h.tileHeight)
                              : 0;
    for (const auto& group : set.groups) {
        PutI32(out, static_cast<int32_t>(group.size()));
        for (const auto& tile : group) {
            // Three zero numbers stand before the pixels of each tile, even when the tile has no
            // pixels: a 2 x 2 tile takes 12 + 4 bytes.
            for (int i = 0; i < 3; ++i) {
                PutI32(out, 0);
            }
            for (size_t i = 0; i < pixels; ++i) {
                out.push_back(i < tile.size() ? tile[i] : 0);
            }
        }
    }
    return out;
}

TileSetSource MakeTileSet(int32_t tileWidth, int32_t tileHeight,
                          std::vector<std::vector<std::vector<uint8_t>>> groups)
{
    TileSetSource set;
    set.header.tileWidth = tileWidth;
    set.header.tileHeight = tileHeight;
    // Counted before the move below, which takes the groups out of the parameter.
    set.header.groupCount = static_cast<int32_t>(groups.size());
    set.groups = std::move(groups);
    return set;
}

std::vector<uint8_t> WriteMapFile(const MapSource& map)
{
    std::vector<uint8_t> out;
    const MapFileHeader& h = map.header;
    // The two unused numbers are written too, since the record count that follows must keep its
    // place.
    for (int32_t v : {h.cellWidth, h.cellHeight, h.width, h.height, h.unused1, h.unused2}) {
        PutI32(out, v);
    }
    PutU32(out, static_cast<uint32_t>(map.ownedRecords.size()));
    for (const MapFileRecord& r : map.ownedRecords) {
        PutText(out, r.missionText);
        PutText(out, r.ownerText);
        PutNumbers(out, r);
    }
    PutU32(out, static_cast<uint32_t>(map.plainRecords.size()));
    for (const MapFileRecord& r : map.plainRecords) {
        PutNumbers(out, r);
    }
    // The header decides how many cells are written, not the vector: a 3 x 2 map with five cells
    // gets a sixth default one, and a seventh would be dropped.
    const size_t count =
        h.width > 0 && h.height > 0 ? static_cast<size_t>(h.width) * static_cast<size_t>(h.height) : 0;
    for (size_t i = 0; i < count; ++i) {
        const MapCellRecord r = i < map.cells.size() ? map.cells[i] : MapCellRecord{};
        for (uint32_t w : r.terrainWords) {
            PutU32(out, w);
        }
        PutU32(out, r.tile);
        // The frame comes before the row in the file, the reverse of MapCell's parameters.
        out.push_back(r.oreFrame);
        out.push_back(r.reserved1);
        out.push_back(r.oreRow);
        out.push_back(r.reserved2);
    }
    return out;
}

// Terrain words after the first and the reserved bytes keep the record's defaults.
MapCellRecord MapCell(uint32_t word0, int16_t tileGroup, int16_t tileVariant, uint8_t oreRow,
                      uint8_t oreFrame)
{
    MapCellRecord r;
    r.terrainWords[0] = word0;
    r.tile = MakeTileValue(tileGroup, tileVariant);
    r.oreRow = oreRow;
    r.oreFrame = oreFrame;
    return r;
}
