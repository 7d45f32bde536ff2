// The map grid: cells, planes, footprint removal, the per-tick pass and the cell queries.
#include "map/MapGrid.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SurfaceImage.h"
#include "map/TileSet.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

#include <cstring>
#include <vector>

// Keeps the cells of the current map and the marks that structures leave in them. AllocateCells
// needs width and height set beforehand; after it, GetCell answers null outside either the map or
// the allocated cells. Placing and removing structures share one footprint walk, which turns an
// object's pixel position into an origin cell and hands each covered cell to a callback.
// BeginFrame uses that walk to take dead structures off the map while it drops units from the cell
// lists. The queries read those lists, the terrain bits, the curtain and the tile pair.
MapGridClass* theMapGrid = nullptr;

namespace {

bool IsUnitCategory(int32_t category)
{
    return category == Category::Infantry || category == Category::AirCraft ||
           category == Category::Vehicle || category == Category::Ship;
}

bool IsStructureOrScenery(int32_t category)
{
    return category == Category::Building || category == Category::SeaBuilding ||
           category == Category::Scenery;
}

bool IsDead(const GameObjectClass* object)
{
    // Either sign is enough: a structure marked for removal goes even with hit points left.
    return object->action == kActionRemove || object->hitPoints < 1;
}

uint8_t** NewPlane(int32_t columns, int32_t rows)
{
    uint8_t** plane = new uint8_t*[static_cast<size_t>(columns)];
    for (int32_t x = 0; x < columns; ++x) {
        // The trailing () zeroes the column; without it the bytes would be indeterminate.
        plane[x] = new uint8_t[static_cast<size_t>(rows)]();
    }
    return plane;
}

// The reference lets the caller's pointer become null, so a second call does nothing. `columns`
// must be the count the plane was made with.
void DeletePlane(uint8_t**& plane, int32_t columns)
{
    if (!plane) {
        return;
    }
    for (int32_t x = 0; x < columns; ++x) {
        delete[] plane[x];
    }
    delete[] plane;
    plane = nullptr;
}

// Null without a catalogue; the footprint methods then change nothing and MarkStructureCell
// answers 0.
const SpriteIdTableClass* MissionSpriteIds()
{
    return theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
}

} // namespace

int MapGridClass::CellOfPixel(int32_t px, int32_t py, int32_t& x, int32_t& y)
{
    // Left of or above the map the division would round toward cell 0.
    if (px < 0 || py < 0 || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    // With cells of 40 x 30, pixel (90, 40) gives cell (2, 1). Nothing is tested against the right
    // and lower map edge here; the callers leave that to GetCell.
    x = px / theCellSize.x;
    y = py / theCellSize.y;
    return 1;
}

MapGridClass::MapGridClass()
{
    ComputeSeatPoints();
}

MapGridClass::~MapGridClass()
{
    FreeCells();
    delete tileSet;
    delete ownedRecords;
    delete plainRecords;
    delete mapImage;
}

SeatPoint MapGridClass::ComputeSeatPoint(int32_t n, PointClass cellSize)
{
    const int32_t w = cellSize.x;
    const int32_t h = cellSize.y;
    const PointClass seats[kSeatCount] = {
        {w / 2, h / 2}, {3, h - 4}, {w - 4, h - 4}, {w - 4, h / 2 - 4}, {3, h / 2 - 4}};
    // A number outside 0 to 4 falls back to the centre seat. For a 40 x 30 cell seat 3 is (36,
    // 11).
    const PointClass p = n >= 0 && n < kSeatCount ? seats[n] : seats[0];
    return {static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)};
}

PointClass MapGridClass::GetSeatPosition(const SpriteIdEntryClass& entry, int32_t x, int32_t y, int32_t seat)
{
    const int32_t n = seat >= 0 && seat < kSeatCount ? seat : 0;
    const SeatPoint s = theMapGrid ? theMapGrid->seatPoints[n] : ComputeSeatPoint(n, theCellSize);
    const PointClass hot = entry.HotSpot();
    // Example with 40 x 30 cells: cell (2, 1), seat 1 at (3, 26) and hot spot (10, 20) give (80 +
    // 3 - 10, 30 + 26 - 20) = (73, 36).
    return {x * theCellSize.x + s.x - hot.x, y * theCellSize.y + s.y - hot.y};
}

void MapGridClass::ComputeSeatPoints()
{
    for (int32_t n = 0; n < kSeatCount; ++n) {
        seatPoints[n] = ComputeSeatPoint(n, theCellSize);
    }
}

void MapGridClass::FreeCells()
{
    // The count comes from the allocation and not from `width`, which may already hold the size of
    // the next map.
    const int32_t columns = allocatedWidth_;
    allocatedWidth_ = 0;
    allocatedHeight_ = 0;
    if (cells) {
        for (int32_t x = 0; x < columns; ++x) {
            // Runs the destructor of each cell in the column, which empties its list but leaves
            // the listed objects alive.
            delete[] cells[x];
        }
        delete[] cells;
        cells = nullptr;
    }
    DeletePlane(uncoveredPlane, columns);
    DeletePlane(visiblePlane, columns);
}

void MapGridClass::AllocateCells()
{
    FreeCells();
    if (width < 1 || height < 1) {
        width = 0;
        height = 0;
    }
    // The tile set has set the cell size by now; peers must agree on the seats whatever
    // cell size was in effect when the grid was made.
    ComputeSeatPoints();
    if (width == 0) {
        return;
    }
    cells = new MapCellClass*[static_cast<size_t>(width)];
    for (int32_t x = 0; x < width; ++x) {
        cells[x] = new MapCellClass[static_cast<size_t>(height)];
    }
    uncoveredPlane = NewPlane(width, height);
    visiblePlane = NewPlane(width, height);
    // Set last: while these are 0, GetCell answers null and the loops over the cells do nothing.
    allocatedWidth_ = width;
    allocatedHeight_ = height;
}

void MapGridClass::Reset()
{
    // Both bounds are needed, since `width` and `height` can change without a new allocation.
    for (int32_t x = 0; x < allocatedWidth_ && x < width; ++x) {
        for (int32_t y = 0; y < allocatedHeight_ && y < height; ++y) {
            cells[x][y].Clear();
        }
    }
    delete tileSet;
    // The grid lives on after a reset, so each pointer must become null or the destructor would
    // delete it again.
    tileSet = nullptr;
    delete ownedRecords;
    ownedRecords = nullptr;
    delete plainRecords;
    plainRecords = nullptr;
    delete mapImage;
    mapImage = nullptr;
}

void MapGridClass::BeginFrame()
{
    // Cells start the tick out of sight only when line of sight and the curtain are both on;
    // otherwise the whole map counts as seen.
    const uint8_t visibility = theLineOfSight && curtainOn ? 0 : kCellUncovered;
    // A dead structure is listed in every cell it covers; its footprint goes once.
    std::vector<const GameObjectClass*> removed;
    auto removeOnce = [&](const GameObjectClass* object) {
        for (const GameObjectClass* r : removed) {
            if (r == object) {
                return;
            }
        }
        // Each removal lowers the counter under the whole footprint. A building listed in four
        // cells would otherwise lower it four times and eat into the count of another structure
        // covering the same cells.
        removed.push_back(object);
        if (object->category == Category::Scenery) {
            RemoveSceneryFootprint(object);
        } else {
            RemoveBuildingFootprint(object);
        }
    };
    for (int32_t x = 0; x < allocatedWidth_ && x < width; ++x) {
        for (int32_t y = 0; y < allocatedHeight_ && y < height; ++y) {
            MapCellClass& cell = cells[x][y];
            PtrListClass::Position pos = cell.GetHeadPosition();
            while (pos) {
                // GetNext moves `pos` on, so the entry just read is kept in `here` and can be
                // removed without losing the place in the list.
                PtrListClass::Position here = pos;
                const GameObjectClass* object = static_cast<const GameObjectClass*>(cell.GetNext(pos));
                if (!object) {
                    continue;
                }
                // Units go whether alive or dead; structures and scenery stay listed until they
                // are dead.
                if (IsUnitCategory(object->category)) {
                    cell.RemoveAtPosition(here);
                } else if (IsStructureOrScenery(object->category) && IsDead(object)) {
                    removeOnce(object);
                    // Removing the footprint does not touch the lists, so each cell drops its own
                    // entry, also when the footprint itself went earlier in this pass.
                    cell.RemoveAtPosition(here);
                }
            }
            cell.visibilityByte = visibility;
        }
    }
}

// The curtain byte outlasts BeginFrame, but the visibility byte is reset there on the next tick.
void MapGridClass::RevealAll()
{
    for (int32_t x = 0; x < allocatedWidth_ && x < width; ++x) {
        for (int32_t y = 0; y < allocatedHeight_ && y < height; ++y) {
            cells[x][y].curtainByte = kCellUncovered;
            cells[x][y].visibilityByte = kCellUncovered;
        }
    }
}

void MapGridClass::ClearPlanes()
{
    // Runs over the allocated size, which is 0 whenever the planes are null.
    for (int32_t x = 0; x < allocatedWidth_; ++x) {
        std::memset(uncoveredPlane[x], 0, static_cast<size_t>(allocatedHeight_));
        std::memset(visiblePlane[x], 0, static_cast<size_t>(allocatedHeight_));
    }
}

// The picture offsets are pixels, so they come off before the division. Position (130, 95) with
// offsets (10, 5) and 40 x 30 cells gives origin (3, 3). `entry` must not be null; a cell size
// below 1 counts as 1 to avoid dividing by zero.
PointClass MapGridClass::FootprintOrigin(const GameObjectClass* object, const SpriteIdEntryClass* entry)
{
    const int32_t w = theCellSize.x > 0 ? theCellSize.x : 1;
    const int32_t h = theCellSize.y > 0 ? theCellSize.y : 1;
    return {(object->posX - entry->xOffset) / w, (object->posY - entry->yOffset) / h};
}

template <class Visit>
void MapGridClass::ForFootprintCells(const SpriteIdEntryClass* entry, PointClass origin, Visit visit)
{
    const FootprintGridClass* footprint = entry ? entry->footprint : nullptr;
    if (!footprint) {
        return;
    }
    // Row by row, column by column; cells off the map (and cells the grid lacks) are
    // skipped one by one, so a structure at the edge is handled for its part on the map.
    for (uint32_t i = 0; i < footprint->rows; ++i) {
        for (uint32_t j = 0; j < footprint->columns; ++j) {
            const FootprintCellClass* footprintCell =
                footprint->GetCell(static_cast<int32_t>(j), static_cast<int32_t>(i));
            // With origin (-1, 2), footprint column 0 falls on map column -1 and is skipped, while
            // column 1 lands on cell (0, 2) and is visited.
            const PointClass at{origin.x + static_cast<int32_t>(j), origin.y + static_cast<int32_t>(i)};
            MapCellClass* mapCell = GetCell(at.x, at.y);
            if (footprintCell && mapCell) {
                visit(at, *mapCell, *footprintCell);
            }
        }
    }
}

namespace {

void LowerStructureCounter(MapCellClass& cell)
{
    // The counter is unsigned: lowering it at 0 would wrap to 4,294,967,295 structures.
    if (cell.terrainWords[1] > 0) {
        --cell.terrainWords[1];
    }
}

} // namespace

void MapGridClass::WalkFootprint(const GameObjectClass* object, const FootprintVisit& visit)
{
    const SpriteIdTableClass* table = MissionSpriteIds();
    const SpriteIdEntryClass* entry =
        table && object ? table->FindEntry(object->category, object->kind) : nullptr;
    // The test must come first because FootprintOrigin reads the entry.
    if (entry) {
        ForFootprintCells(entry, FootprintOrigin(object, entry), visit);
    }
}

// Scenery has its counter and its footprint byte under the same footprint, so no case entry is
// looked up as for buildings. Word 2 keeps its value.
void MapGridClass::RemoveSceneryFootprint(const GameObjectClass* object)
{
    WalkFootprint(object, [](PointClass, MapCellClass& cell, const FootprintCellClass& f) {
        LowerStructureCounter(cell);
        if (f.terrainWords[0] == kFootprintOccupied) {
            cell.footprintByte = 0;
        }
    });
}

// Placing and removing both come through here, so they reach the same cells as long as the
// object's position, its kind and the cell size do not change in between.
template <class Picture, class Case>
void MapGridClass::ForBuildingFootprint(const GameObjectClass* object, Picture picture, Case caseCells)
{
    const SpriteIdTableClass* table = MissionSpriteIds();
    const SpriteIdEntryClass* entry =
        table && object ? table->FindEntry(object->category, object->kind) : nullptr;
    if (!entry) {
        return;
    }
    const PointClass origin = FootprintOrigin(object, entry);
    ForFootprintCells(entry, origin, picture);
    // Without a case entry the picture part stands alone and no footprint byte changes. With
    // origin (10, 8) and case offsets (1, 2) the case footprint starts at cell (9, 6).
    const SpriteIdEntryClass* caseEntry = table->FindCaseEntry(object->category, object->kind);
    if (!caseEntry) {
        return;
    }
    // The case entry's offsets lead from its footprint to the picture's, in cells.
    ForFootprintCells(caseEntry, {origin.x - caseEntry->xOffset, origin.y - caseEntry->yOffset}, caseCells);
}

// Call it once per building: a second call would raise every counter again, while the removal
// lowers each by one.
void MapGridClass::PlaceBuildingFootprint(GameObjectClass* object)
{
    ForBuildingFootprint(
        object,
        [object](PointClass, MapCellClass& cell, const FootprintCellClass& f) {
            ++cell.terrainWords[1];
            // The mark sits in word 1 of a footprint cell but in word 2 of a map cell, whose word
            // 1 is the structure counter.
            if (f.terrainWords[1] == kFootprintMarked) {
                cell.terrainWords[2] = kFootprintMarked;
            }
            if (f.terrainWords[0] == kFootprintOccupied) {
                // BeginFrame finds a dead building through these entries, and they are what
                // HasStructure and GetObjectAtPixel see.
                cell.AddTail(object);
            }
        },
        [](PointClass, MapCellClass& cell, const FootprintCellClass& f) {
            if (f.terrainWords[0] == kFootprintOccupied) {
                cell.footprintByte = static_cast<uint8_t>(kFootprintOccupied);
            }
        });
}

// Leaves the object listed in its cells; BeginFrame takes those entries out itself.
void MapGridClass::RemoveBuildingFootprint(const GameObjectClass* object)
{
    ForBuildingFootprint(
        object,
        [](PointClass, MapCellClass& cell, const FootprintCellClass& f) {
            LowerStructureCounter(cell);
            if (f.terrainWords[1] == kFootprintMarked) {
                cell.terrainWords[2] = 0;
            }
        },
        [](PointClass, MapCellClass& cell, const FootprintCellClass& f) {
            if (f.terrainWords[0] == kFootprintOccupied) {
                cell.footprintByte = 0;
            }
        });
}

// Here x and y count within the footprint, not on the map: footprint cell (1, 0) of a structure
// with origin (3, 3) is map cell (4, 3).
int MapGridClass::MarkStructureCell(const GameObjectClass* object, int32_t x, int32_t y)
{
    const SpriteIdTableClass* table = MissionSpriteIds();
    if (!table || !object) {
        return 0;
    }
    if (object->lifeState == 2 && table->IsMarkedCell(object->category, object->kind, x, y)) {
        const SpriteIdEntryClass* entry = table->FindStructureEntry(object->category, object->kind);
        const PointClass origin = FootprintOrigin(object, entry);
        if (MapCellClass* cell = GetCell(origin.x + x, origin.y + y)) {
            cell->terrainWords[2] = kFootprintMarked;
        }
    }
    // The answer does not depend on the life state: a structure outside life state 2 sets no mark
    // but is still answered for.
    return table->IsOccupiedCell(object->category, object->kind, x, y);
}

int MapGridClass::TestCellFlag(int32_t x, int32_t y, int32_t n) const
{
    const MapCellClass* cell = GetCell(x, y);
    // Bits 0 to 95 exist; a negative n would also give a negative shift.
    if (!cell || n < 0 || n >= kTerrainWordCount * 32) {
        return 0;
    }
    // Bit 37 is bit 5 of word 1, as 37 / 32 = 1 and 37 mod 32 = 5.
    if ((cell->terrainWords[n / 32] >> (n % 32)) & 1u) {
        return 1;
    }
    // Land laid over water by a bridge counts as land.
    return n == 0 && ((cell->terrainWords[0] >> 5) & 1u) ? 1 : 0;
}

// Does not look at bit 5 for land. With word 0 at 0x22, water under a bridge, n = 0 answers 0 here
// and 1 in TestCellFlag.
int MapGridClass::TestCellFlagExact(int32_t x, int32_t y, int32_t n) const
{
    const MapCellClass* cell = GetCell(x, y);
    if (!cell || n < 0 || n >= kTerrainWordCount * 32) {
        return 0;
    }
    return (cell->terrainWords[n / 32] >> (n % 32)) & 1u ? 1 : 0;
}

void MapGridClass::SetCellFlag(int32_t x, int32_t y, int32_t n, int32_t on)
{
    MapCellClass* cell = GetCell(x, y);
    if (!cell || n < 0 || n >= kTerrainWordCount * 32) {
        return;
    }
    // n = 70 gives bit 6 of word 2. Words 1 and 2 hold whole numbers elsewhere, so setting or
    // clearing a bit from 32 up changes the structure counter or the mark value.
    const uint32_t bit = 1u << (n % 32);
    if (on == 1) {
        cell->terrainWords[n / 32] |= bit;
    } else {
        cell->terrainWords[n / 32] &= ~bit;
    }
}

int MapGridClass::CanEnterTerrain(const GameObjectClass* object, int32_t x, int32_t y) const
{
    if (!object || !GameRuleClass::IsCellOnMap(x, y)) {
        return 0;
    }
    // A water cell with a bridge has bits 1 and 5 set and so carries ships as well as land units.
    // Aircraft are held to the land test too.
    return TestCellFlag(x, y, object->category == Category::Ship ? 1 : 0);
}

int MapGridClass::HasObjects(int32_t x, int32_t y) const
{
    const MapCellClass* cell = GetCell(x, y);
    return cell && cell->HasItems() ? 1 : 0;
}

// Goes by the object list and not by the structure counter, so a footprint cell that a building
// covers without occupying does not count as built on through that building.
int MapGridClass::HasStructure(int32_t x, int32_t y) const
{
    const MapCellClass* cell = GetCell(x, y);
    if (!cell) {
        return 1;
    }
    for (ObjectBaseClass* item : *cell) {
        const GameObjectClass* object = static_cast<const GameObjectClass*>(item);
        if (object && IsStructureOrScenery(object->category)) {
            return 1;
        }
    }
    return 0;
}

GameObjectClass* MapGridClass::GetObjectAtPixel(int32_t px, int32_t py) const
{
    int32_t x = 0;
    int32_t y = 0;
    const MapCellClass* cell = CellOfPixel(px, py, x, y) ? GetCell(x, y) : nullptr;
    if (!cell) {
        return nullptr;
    }
    // Only objects listed in this one cell are tried, in list order. A picture that reaches in
    // from a neighbouring cell is not found unless its object is listed here too.
    for (ObjectBaseClass* item : *cell) {
        GameObjectClass* object = static_cast<GameObjectClass*>(item);
        if (object && GameRuleClass::IsPointInFrame(object, px, py)) {
            return object;
        }
    }
    return nullptr;
}

int MapGridClass::IsCellDark(const GameObjectClass* object) const
{
    int32_t x = 0;
    int32_t y = 0;
    const MapCellClass* cell =
        object && CellOfPixel(object->centreX, object->centreY, x, y) ? GetCell(x, y) : nullptr;
    // A null object also counts as dark. Curtain edge shapes 1 to 18 do not, so a partly uncovered
    // cell answers 0.
    return !cell || cell->curtainByte == 0 ? 1 : 0;
}

PointClass MapGridClass::GetSizeInPixels() const
{
    return {width * theCellSize.x, height * theCellSize.y};
}

SurfaceImageClass* MapGridClass::GetTileImage(int32_t x, int32_t y) const
{
    const MapCellClass* cell = GetCell(x, y);
    // Either half at -1 means the cell has no tile.
    if (!cell || !tileSet || cell->tileGroup == -1 || cell->tileVariant == -1) {
        return nullptr;
    }
    return tileSet->GetImage(cell->tileGroup, cell->tileVariant);
}

SurfaceImageClass* MapGridClass::GetFogTileImage(int32_t x, int32_t y) const
{
    const MapCellClass* cell = GetCell(x, y);
    if (!cell || !tileSet || cell->tileGroup == -1 || cell->tileVariant == -1) {
        return nullptr;
    }
    return tileSet->GetDarkenedImage(cell->tileGroup, cell->tileVariant);
}

void MapGridClass::BuildMapImage()
{
    if (!mapImage || !mapImage->pixels) {
        return;
    }
    const int64_t cw = theCellSize.x;
    const int64_t ch = theCellSize.y;
    const int64_t imageWidth = width * cw;
    // The product is taken in 64 bits and counts one byte per pixel: 120 x 120 cells of 40 x 30
    // need 4800 x 3600 = 17,280,000 bytes.
    if (cw <= 0 || ch <= 0 || imageWidth * height * ch > mapImage->pixelBytes) {
        return;
    }
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const SurfaceImageClass* tile = GetTileImage(x, y);
            // A cell whose tile is absent or too small is passed over, and its part of the image
            // keeps the bytes it had.
            if (!tile || !tile->pixels || tile->pixelBytes < cw * ch) {
                continue;
            }
            for (int64_t row = 0; row < ch; ++row) {
                // Rows follow each other without padding. In an image 4800 wide, row 5 of cell (2,
                // 1) with 40 x 30 cells starts at (30 + 5) x 4800 + 80 = 168,080.
                std::memcpy(mapImage->pixels + (y * ch + row) * imageWidth + x * cw, tile->pixels + row * cw,
                            static_cast<size_t>(cw));
            }
        }
    }
}
