// The mission's sprite-id table: every placeable map-object kind of the mission's map with
// its object category, kind id, placement terrain, picture offset and size, and its
// footprint of cells. The map loader reads one per mission into the sprite catalogue;
// placement, the map grid, the sprite loading and the kinds look entries up by kind.
//
// The sprite-id file, an entry of "Data4.rsc", little-endian. A text is a uint32 byte count
// and that many bytes, no terminator (a zero byte inside ends it early).
//   uint32   group count G
//   per group:   uint32 entry count E
//     per entry:   text     table name   (the category: CategoryOfTableName)
//                  text     member name  (the kind id: FindKindId)
//                  text     third name   (the placement terrain: PlacementTerrainOfName)
//                  int32    x offset, int32 y offset   picture relative to its cell, each
//                                                      -32768..32767
//                  int32    width W, int32 height H    picture size in pixels
//                  W x H bytes of pixels (a preview; skipped)
//                  int32    cell width CW, int32 cell height CH   (both above 0)
//                  uint32   columns NC, uint32 rows NR   each at most kFootprintMaxCells
//                  NC x NR SpriteIdCellRecord (16 bytes), column-major: cell (x, y) is
//                  record x x NR + y
// The footprint grid is built with W / CW columns and H / CH rows of that cell size; NC and
// NR then replace its counts (the pixel size stays W / CW x CW by H / CH x CH), and file
// cells outside the built grid are read and dropped.
#pragma once

#include "core/ObjectBase.h"
#include "core/Point.h"
#include "core/TwoLevelTable.h"
#include "data/FootprintGrid.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One footprint cell as the file holds it.
struct SpriteIdCellRecord {
    uint32_t terrainWords[kTerrainWordCount]; // 0x00
    uint32_t tile;                            // 0x0C  group in the high 16 bits, variant in the low
};
static_assert(sizeof(SpriteIdCellRecord) == 16, "a sprite-id footprint cell is 16 bytes");
constexpr int32_t kSpriteIdCellSize = 16;

// The most columns or rows a footprint may have: the largest map.
constexpr int32_t kFootprintMaxCells = 120;

class SpriteIdEntryClass : public ObjectBaseClass {
public:
    SpriteIdEntryClass() = default;
    // Deletes the footprint.
    ~SpriteIdEntryClass() override;
    SpriteIdEntryClass(const SpriteIdEntryClass&) = delete;
    SpriteIdEntryClass& operator=(const SpriteIdEntryClass&) = delete;

    // Map pixel at which an object of the entry's kind stands in cell (x, y): units and
    // weapons at the cell centre less the hot spot of their sprite set's first frame;
    // buildings, sea buildings, scenery and bridges at the cell corner plus the offset (for
    // a "Case" entry x and y are already pixels: just the offset added); other categories
    // (x, y) as given.
    PointClass GetPixelPosition(int32_t x, int32_t y) const;
    // 1 when footprint cell (x, y) exists and its word 0 is not 0.
    int IsCellUsed(int32_t x, int32_t y) const;
    // Stores the placement verdict in footprint cell (x, y) when it exists.
    void SetCellMark(int32_t x, int32_t y, int32_t value);
    // The verdict, 0 when the cell does not exist.
    int32_t GetCellMark(int32_t x, int32_t y) const;

    FootprintGridClass* footprint = nullptr; // owned
    std::string tableName;                   // emptied once the category is resolved
    std::string memberName;                  // e.g. "m_EarthBase"
    std::string thirdName;                   // the placement terrain's name
    int32_t placementTerrain = 0;
    int16_t category = 0;
    int16_t kindId = 0; // 0 when the member name is not in the master list
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t width = 0;
    int32_t height = 0;

    // The hot spot of the first frame of the kind's sprite set in the catalogue; (0, 0)
    // when there is none.
    PointClass HotSpot() const;
};

// Rows are the file's groups (from 0), items the entries of a group (from 0).
class SpriteIdTableClass : public TwoLevelTableClass {
public:
    SpriteIdTableClass() = default;
    ~SpriteIdTableClass() = default;

    // Reads the named entry of theResourcePack (opened by the caller). 0 when the pack has
    // no such entry; 0 with a message when the entry is damaged. Either way the table is then
    // empty.
    int Read(const char* fileName);
    // Reads a whole sprite-id file held in memory, replacing what the table held. A damaged
    // file leaves the table empty, returns 0 and says why in `error`.
    int Parse(const uint8_t* bytes, size_t size, std::string* error);

    // ResolveKind for every entry, group by group, entry by entry.
    void ResolveNames();
    // Category from the table name, kind id from the member name, placement terrain from
    // the third name.
    static void ResolveKind(SpriteIdEntryClass* entry);

    SpriteIdEntryClass* GetEntryAt(int32_t group, int32_t index) const;
    // The first entry in group order, then entry order, of that category and kind id.
    SpriteIdEntryClass* FindEntry(int32_t category, int32_t kindId) const;
    // For categories 4, 7 and 9: the kind's "Case" footprint (kind id + 10000); else null.
    SpriteIdEntryClass* FindCaseEntry(int32_t category, int32_t kindId) const;
    // For categories 4, 7 and 9: FindEntry; else null.
    SpriteIdEntryClass* FindStructureEntry(int32_t category, int32_t kindId) const;
    // 1 when the structure's footprint cell (x, y) registers objects (word 0 is 11).
    int IsOccupiedCell(int32_t category, int32_t kindId, int32_t x, int32_t y) const;
    // 1 when the structure's footprint cell (x, y) is marked (word 1 is 12).
    int IsMarkedCell(int32_t category, int32_t kindId, int32_t x, int32_t y) const;
    // Entries in the whole table.
    int32_t GetEntryCount() const;

private:
    void Clear();
    // The first entry, in group order and then entry order, for which visit answers true.
    template <class Visit> SpriteIdEntryClass* FirstEntryWhere(Visit visit) const;
};
