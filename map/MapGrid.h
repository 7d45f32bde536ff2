// The map of the current mission: a rectangle of cells stored column by column, the two
// byte planes of the radar, the five seat points of a cell, the map file's object records,
// the tile set and the whole-map image slot. The map loader creates and fills it; the
// curtain, placement, occupancy, path and search code read it; the world tick clears its
// unit registrations once per tick.
//
// Cells are addressed (column x, row y); the cell of map pixel (px, py) is
// (px / cell width, py / cell height) with the cell size of theCellSize.
#pragma once

#include "core/Point.h"
#include "map/MapCell.h"
#include "map/MapObjectList.h"

#include <cstdint>

class GameObjectClass;
class SurfaceImageClass;
class TileSetClass;

// Offset of a seat inside a cell.
struct SeatPoint {
    int16_t x = 0;
    int16_t y = 0;
};
constexpr int32_t kSeatCount = 5;

// Action state of an object marked for removal.
constexpr int16_t kActionRemove = 115;

class MapGridClass {
public:
    // Size 0 x 0: no cells, planes, records, tile set or image; seat points from the cell
    // size in effect now (replaced when the cells are allocated).
    MapGridClass();
    // Destroys every cell column, the tile set, both record lists, the map image and both
    // planes.
    ~MapGridClass();
    MapGridClass(const MapGridClass&) = delete;
    MapGridClass& operator=(const MapGridClass&) = delete;

    // Width columns of height constructed cells and both planes (zeroed), for the width and
    // height the map file set; cells of an earlier allocation are destroyed first. A width
    // or height below 1 gives a grid without cells (0 x 0). The seat points are computed
    // here, from the cell size that the tile set has set by now.
    void AllocateCells();
    // As the destructor, but the cells are cleared in place and the cells and planes stay.
    void Reset();

    // The seat point n (0 to 4) of a cell of the given size: 0 (w/2, h/2), 1 (3, h - 4),
    // 2 (w - 4, h - 4), 3 (w - 4, h/2 - 4), 4 (3, h/2 - 4).
    static SeatPoint ComputeSeatPoint(int32_t n, PointClass cellSize);

    // Once per world tick: units leave every cell's list, dead structures leave with their
    // footprints, every visibility byte is reset.
    void BeginFrame();
    // Curtain and visibility byte of every cell 19.
    void RevealAll();
    // Both planes 0.
    void ClearPlanes();
    // Undo a scenery object's footprint in the cells (structure counter, footprint byte).
    void RemoveSceneryFootprint(const GameObjectClass* object);
    // Undo a building's footprint: structure counter and word 2, then the footprint byte
    // under its case footprint.
    void RemoveBuildingFootprint(const GameObjectClass* object);
    // For a live structure whose footprint cell (x, y) is marked, word 2 of its map cell
    // becomes 12; answers whether that footprint cell registers objects.
    int MarkStructureCell(const GameObjectClass* object, int32_t x, int32_t y);

    // Queries; cells off the map answer no unless said.
    int IsInside(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height ? 1 : 0; }
    // Bit n of the terrain words; for n = 0 also 1 when bit 5 is set.
    int TestCellFlag(int32_t x, int32_t y, int32_t n) const;
    int TestCellFlagExact(int32_t x, int32_t y, int32_t n) const;
    // on = 1 sets bit n, any other value clears it.
    void SetCellFlag(int32_t x, int32_t y, int32_t n, int32_t on);
    // On the map and of the terrain that the object needs: water for ships, else land.
    int CanEnterTerrain(const GameObjectClass* object, int32_t x, int32_t y) const;
    int HasObjects(int32_t x, int32_t y) const;
    // 1 off the map or when the cell lists a building, sea building or scenery object.
    int HasStructure(int32_t x, int32_t y) const;
    // The first object listed in the pixel's cell whose current frame holds the pixel; null
    // off the map.
    GameObjectClass* GetObjectAtPixel(int32_t px, int32_t py) const;
    // 1 when the object's cell is off the map or still dark.
    int IsCellDark(const GameObjectClass* object) const;
    PointClass GetSizeInPixels() const;
    // The cell's tile (normal or darkened); null off the map, without a tile set, or when
    // the tile set has no tile of the cell's group and variant.
    SurfaceImageClass* GetTileImage(int32_t x, int32_t y) const;
    SurfaceImageClass* GetFogTileImage(int32_t x, int32_t y) const;
    // When the map image exists, every cell's tile drawn into it.
    void BuildMapImage();

    // The cell, or null off the map (or outside the cells allocated, should the size have
    // been changed without allocating).
    MapCellClass* GetCell(int32_t x, int32_t y) const
    {
        return IsInside(x, y) && x < allocatedWidth_ && y < allocatedHeight_ ? &cells[x][y] : nullptr;
    }

    uint8_t** uncoveredPlane = nullptr; // width columns of height bytes: 19 uncovered, else 0
    uint8_t** visiblePlane = nullptr;   // 19 seen now, else 0
    int32_t curtainOn = 0;              // the mission's dark-curtain flag
    SeatPoint seatPoints[kSeatCount];
    int32_t mapImageBuilt = 0;
    int32_t width = 0;
    int32_t height = 0;
    MapObjectListClass* ownedRecords = nullptr; // records with owner and mission texts
    MapObjectListClass* plainRecords = nullptr; // records without
    MapCellClass** cells = nullptr;             // width columns of height cells
    TileSetClass* tileSet = nullptr;
    SurfaceImageClass* mapImage = nullptr; // never made: the map windows draw cell by cell

private:
    int32_t allocatedWidth_ = 0; // the cells and planes that exist
    int32_t allocatedHeight_ = 0;

    void ComputeSeatPoints();
    void FreeCells();
    // The footprint walk shared by both removals: the map cell of every footprint cell on
    // the map, row by row, column by column, from the origin cell.
    template <class Visit>
    void ForFootprintCells(const class SpriteIdEntryClass* entry, PointClass origin, Visit visit);
    // The map cell under the entry's top-left footprint cell for the object's position.
    static PointClass FootprintOrigin(const GameObjectClass* object, const class SpriteIdEntryClass* entry);
};

// The map of the current mission; created by the map loading, deleted by the map manager.
extern MapGridClass* theMapGrid;
