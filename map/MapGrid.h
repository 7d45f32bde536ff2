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
#include <functional>

class GameObjectClass;
class PlayerClass;
class SpriteIdEntryClass;
class SurfaceImageClass;
class TileSetClass;
struct MapFileContents;

// Offset of a seat inside a cell.
struct SeatPoint {
    int16_t x = 0;
    int16_t y = 0;
};
constexpr int32_t kSeatCount = 5;

// Action state of an object marked for removal.
constexpr int16_t kActionRemove = 115;

// The reasons a cell test writes into the object it refused (`blockReason`).
enum BlockReason : int16_t {
    kBlockBuilding = 1,            // a building or sea building is listed in the cell
    kBlockStanding = 2,            // another network player's object stands in the cell
    kBlockMovingIn = 3,            // another network player's vehicle or ship moves into it
    kBlockStandingOwn = 4,         // as 2, same network player
    kBlockMovingInOwn = 5,         // as 3, same network player
    kBlockTerrain = 6,             // the terrain does not carry the object
    kBlockSeatsStanding = 8,       // five seats taken, the fifth by infantry standing there
    kBlockSeatsMovingIn = 9,       // five seats taken, the fifth by infantry moving in
    kBlockOffMap = 10,             // the cell is off the map
    kBlockBuildingHere = 100,      // a building in the object's cell, the object off a corner
    kBlockSamePoint = 101,         // another unit on exactly the same point
    kBlockSamePointOwn = 102,      // as 101, same network player
    kBlockSamePointInfantry = 103, // five infantry on exactly the same point
    kBlockHereOffMap = 104,        // the object's cell is off the map
};

// Seat bookkeeping of one occupancy query: who holds which of a cell's five seats.
struct SeatTally {
    const GameObjectClass* occupants[kSeatCount] = {};
    int16_t used[kSeatCount] = {};
    int16_t count = 0;
};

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
    // Map pixel at which an infantry unit of the entry's kind stands on seat 0 to 4 of cell
    // (x, y): the cell corner plus the seat point less the sprite's hot spot. The seat
    // points are theMapGrid's, or without a map those of theCellSize; another seat number
    // stands for seat 0.
    static PointClass GetSeatPosition(const SpriteIdEntryClass& entry, int32_t x, int32_t y, int32_t seat);
    // The cell of a map pixel under theCellSize; 0 for a pixel left of or above the map and
    // for a cell size that no tile set gives.
    static int CellOfPixel(int32_t px, int32_t py, int32_t& x, int32_t& y);

    // Once per world tick: units leave every cell's list, dead structures leave with their
    // footprints, every visibility byte is reset.
    void BeginFrame();
    // Curtain and visibility byte of every cell 19.
    void RevealAll();
    // Both planes 0.
    void ClearPlanes();
    // visit(cell, map cell, footprint cell) for every cell of the object's footprint (the
    // sprite-id entry of its category and kind, placed at its position) that lies on the
    // map, row by row, each row column by column; nothing without an entry.
    using FootprintVisit = std::function<void(PointClass, MapCellClass&, const FootprintCellClass&)>;
    void WalkFootprint(const GameObjectClass* object, const FootprintVisit& visit);
    // Undo a scenery object's footprint in the cells (structure counter, footprint byte).
    void RemoveSceneryFootprint(const GameObjectClass* object);
    // A new building's footprint: every footprint cell on the map raises the structure
    // counter, a marked cell sets word 2 to 12, an occupied cell lists the object; then the
    // footprint byte 11 under its case footprint. Nothing without a sprite-id entry.
    void PlaceBuildingFootprint(GameObjectClass* object);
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
    // 1 when an object of the category of the player's stands (by its centre) in a cell
    // (cx, cy) with (x - cx)^2 + (y - cy)^2 < r^2.
    int IsNearOwnObject(PlayerClass* player, int16_t category, int32_t x, int32_t y, int32_t r) const;

    // Occupancy and seats. Up to five infantry share a cell, one on each seat; every other
    // unit has a cell to itself; buildings and sea buildings exclude units unless the unit
    // is still arriving (life state 1). An object stands in the cell of its centre; it moves
    // into the next cell of its path while walking; it heads for that cell while walking,
    // in action 1005 or with a path state other than 4, and for its own cell otherwise.
    // Tests that name the blocker leave the object met in `blocker` and the reason in
    // `blockReason`.
    //
    // When the object's seat target lies in (x, y) and matches a seat point: the object is
    // recorded on that seat and the count rises (1); 0 when it is already an occupant.
    int TakeSeat(const GameObjectClass* object, SeatTally& tally, int32_t x, int32_t y) const;
    // The object into the first empty occupant slot; 0 when it is there already or all
    // five are taken.
    static int AddSeatOccupant(const GameObjectClass* occupants[kSeatCount], const GameObjectClass* object);
    // From the object's centre to seat n of cell (x, y), in pixels.
    double GetSeatDistance(const GameObjectClass* object, int32_t n, int32_t x, int32_t y) const;
    // An infantry unit's step into the next cell of its path; on success its seat target
    // becomes the free seat nearest to it.
    int ClaimNextPathCell(GameObjectClass* object);
    // A vehicle's or ship's step into the next cell of its path; a vehicle runs hostile
    // objects over where it may.
    int CanEnterNextPathCell(GameObjectClass* object);
    // May the object stay where it stands.
    int CheckCellAtPosition(GameObjectClass* object);
    // May the object stand in (x, y) now, counting the units heading there.
    int IsCellFreeFor(GameObjectClass* object, int32_t x, int32_t y);
    // The same without touching `blocker`.
    int IsCellFreeForQuiet(const GameObjectClass* object, int32_t x, int32_t y) const;
    // Terrain, buildings and standing units; moving units do not count.
    int CanEnterCell(const GameObjectClass* object, int32_t x, int32_t y) const;
    // As CanEnterCell, but the standing object decides: the fifth seated infantry, a
    // vehicle or a ship blocks.
    int CanEnterCellByBlocker(const GameObjectClass* object, int32_t x, int32_t y) const;
    // As IsCellFreeForQuiet, with the blocking object's category deciding as above.
    int IsCellFreeByBlocker(const GameObjectClass* object, int32_t x, int32_t y) const;
    // The first neighbour, in direction order, that IsCellFreeForQuiet allows; (-1, -1)
    // when none; (0, 0) when the terrain of the object's own cell does not carry it.
    PointClass FindFreeNeighbour(const GameObjectClass* object) const;
    // Standing tests of their own.
    int IsCellFreeOfUnits(const GameObjectClass* object, int32_t x, int32_t y) const;
    int IsCellFreeForLanding(const GameObjectClass* object, int32_t x, int32_t y) const;
    int IsDestinationFree(const GameObjectClass* object) const;
    int IsCellFreeToStand(const GameObjectClass* object, int32_t x, int32_t y) const;
    int IsCellFreeOfAircraft(const GameObjectClass* object, int32_t x, int32_t y) const;
    int IsCellVacant(int32_t x, int32_t y) const;
    // A cell a new building may cover: on the map, nothing standing in it, no building
    // listed, no unit in a neighbour heading for it.
    int IsCellClearForBuilding(int32_t x, int32_t y) const;
    // The lowest free seat for a new infantry unit, or -1.
    int16_t FindFreeSeat(int32_t x, int32_t y) const;

    // Loading (MapGridLoad.cpp), from theResourcePack opened by the caller.
    // A new tile set from the named ".tle" entry replaces the grid's; the map image goes and
    // its built flag is 0. 1 read (theCellSize is the tile size now), -1 no such entry (the
    // set has no images), 0 refused with a message (the set has no images).
    int LoadTileSet(const char* name);
    // The named ".map" entry into the grid: its size, its cells and both record lists, and
    // one ore deposit per ore cell into theOreDepositList (whose deposits go first, whether
    // or not the entry exists). 1 read; -1 no such entry (the grid keeps its size and
    // cells); 0 refused with a message naming the fault, the grid left without cells or
    // records.
    int LoadMap(const char* name);
    // The last steps of LoadMap for a map file read and checked: size, cells, records (their
    // words parsed into codes) and the ore deposits that the catalogue's ore set can show.
    void ApplyMap(const MapFileContents& map);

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
    // The same over a building's picture footprint, then over its case footprint.
    template <class Picture, class Case>
    void ForBuildingFootprint(const GameObjectClass* object, Picture picture, Case caseCells);
    // The map cell under the entry's top-left footprint cell for the object's position.
    static PointClass FootprintOrigin(const GameObjectClass* object, const class SpriteIdEntryClass* entry);
};

// The map of the current mission; created by the map loading, deleted by the map manager.
extern MapGridClass* theMapGrid;
