// The rules object's cells and map edges, paths, and searches of the cells around an
// object.
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "objects/rules/detail/CellWalk.h"
#include "players/Player.h"

#include <algorithm>
#include <vector>

namespace {

using rules::FirstInCells;

// Guards the divisions by theCellSize and the reads of theMapGrid in the methods that call it.
// IsInCell and IsAtCellCentre test the cell size alone, since they need no map.
bool HaveCells()
{
    return theMapGrid && theCellSize.x > 0 && theCellSize.y > 0;
}

// Divides without a check, so callers must have made sure that both cell sizes are positive. A
// centre at 130 with cells 40 wide lies in cell 3.
PointClass CellOf(const GameObjectClass* object)
{
    return {object->centreX / theCellSize.x, object->centreY / theCellSize.y};
}

// The square of radius r around the object's cell, clipped to the map; false when nothing
// of it lies on the map.
bool SquareAround(const GameObjectClass* object, int32_t r, PointClass& topLeft, PointClass& bottomRight)
{
    if (!object || !HaveCells()) {
        return false;
    }
    const PointClass c = CellOf(object);
    // Both corners belong to the square: a radius of 2 covers 5 by 5 cells, and a radius of 0 just
    // the object's own cell.
    topLeft = {c.x - r, c.y - r};
    bottomRight = {c.x + r, c.y + r};
    return GameRuleClass::ClipCellRect(&topLeft, &bottomRight) != 0;
}

// `before` when the pixel's cell lies in the first half of the map's cells, else `after`.
int32_t EdgeCoordinate(int32_t pixel, int32_t cellSize, int32_t cells, int32_t before, int32_t after)
{
    // With 64 cells of 40 pixels, pixel 1279 is in cell 31 and takes the first value, while pixel
    // 1280 is in cell 32 and takes the second. With an odd number of cells the middle one belongs
    // to the second half.
    return pixel / cellSize < cells / 2 ? before : after;
}

// The square of radius r around the cell, corners clamped, against the player's start
// rectangle; both with the right and bottom edges exclusive.
int OverlapsStartArea(PointClass cell, const PlayerClass* player, int32_t r)
{
    if (!player || !theMapGrid) {
        return 0;
    }
    // A home cell of -1 ends the test before the start rectangle is read.
    if (player->GetHomeCell().x == -1) {
        return 0;
    }
    // As the right and bottom edges are exclusive, areas that only touch do not overlap. Cell 10
    // with radius 3 spans 7 to 13; against a start area beginning at 13, left and right are both
    // 13 and the answer is 0. A radius of 0 makes both corners equal and can never overlap.
    const PointClass a = GameRuleClass::ClampCell({cell.x - r, cell.y - r});
    const PointClass b = GameRuleClass::ClampCell({cell.x + r, cell.y + r});
    const int32_t left = std::max(a.x, player->startTopLeft.x);
    const int32_t top = std::max(a.y, player->startTopLeft.y);
    const int32_t right = std::min(b.x, player->startBottomRight.x);
    const int32_t bottom = std::min(b.y, player->startBottomRight.y);
    return left < right && top < bottom ? 1 : 0;
}

} // namespace

// ---- Cells and the map edge ---------------------------------------------------------------

int GameRuleClass::IsCellOnMap(int32_t x, int32_t y)
{
    return theMapGrid && theMapGrid->IsInside(x, y) ? 1 : 0;
}

int GameRuleClass::IsCellInsideBorder(int32_t x, int32_t y)
{
    // Leaves out the outermost ring of cells: on a map 64 wide, x may run from 1 to 62.
    return theMapGrid && x >= 1 && x < theMapGrid->width - 1 && y >= 1 && y < theMapGrid->height - 1 ? 1 : 0;
}

PointClass GameRuleClass::ClampCell(PointClass cell)
{
    if (!theMapGrid) {
        return cell;
    }
    // The inner max keeps the upper bound from falling below 0 on a map without width or height,
    // as std::clamp needs bounds in order.
    return {std::clamp(cell.x, 0, std::max(0, theMapGrid->width - 1)),
            std::clamp(cell.y, 0, std::max(0, theMapGrid->height - 1))};
}

int GameRuleClass::ClipCellRect(PointClass* topLeft, PointClass* bottomRight)
{
    // A rectangle wholly off the map is refused before anything is written, so after a 0 the
    // caller's corners are unchanged. Both pointers must be valid.
    if (!theMapGrid || topLeft->x >= theMapGrid->width || topLeft->y >= theMapGrid->height ||
        bottomRight->x < 0 || bottomRight->y < 0) {
        return 0;
    }
    topLeft->x = std::max(topLeft->x, 0);
    topLeft->y = std::max(topLeft->y, 0);
    // The bottom right corner is inclusive, hence the last cell and not the width: columns 60 to
    // 70 on a map 64 wide become 60 to 63.
    bottomRight->x = std::min(bottomRight->x, theMapGrid->width - 1);
    bottomRight->y = std::min(bottomRight->y, theMapGrid->height - 1);
    return 1;
}

// Goes by the object's centre alone. The area scans use it to pass over an object met in the list
// of a cell where its centre does not lie.
int GameRuleClass::IsInCell(const GameObjectClass* object, int32_t x, int32_t y)
{
    if (!object || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    const PointClass c = CellOf(object);
    return c.x == x && c.y == y ? 1 : 0;
}

int GameRuleClass::IsAtCellCentre(const GameObjectClass* object)
{
    if (!object || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    // The match is exact to the pixel: with cells 40 wide, centres at 20, 60 and 100 pass and 61
    // does not.
    return object->centreX % theCellSize.x == theCellSize.x / 2 &&
                   object->centreY % theCellSize.y == theCellSize.y / 2
               ? 1
               : 0;
}

int GameRuleClass::IsCellFreeToStop(const GameObjectClass* object)
{
    if (!object || !HaveCells()) {
        return 0;
    }
    const PointClass c = CellOf(object);
    if (!theMapGrid->CanEnterTerrain(object, c.x, c.y)) {
        return 0;
    }
    // The walk ends at the first object for which the test returns true, and that object is the
    // blocker.
    const GameObjectClass* blocker =
        FirstInCells(c, c, [&](const GameObjectClass* listed, int32_t x, int32_t y) {
            // A building in the cell does not block an object that is still arriving; a sea
            // building blocks in every state.
            if (listed->category == Category::Building) {
                return object->lifeState != LifeState::Arriving;
            }
            if (listed->category == Category::SeaBuilding) {
                return true;
            }
            // The object itself may be listed in this cell and must not block itself. Another
            // vehicle counts just where its centre is, not in further cells that list it.
            return listed->category == Category::Vehicle && listed != object && IsInCell(listed, x, y);
        });
    return blocker ? 0 : 1;
}

PointClass GameRuleClass::GetMapExitPoint(int32_t x, int32_t y)
{
    if (!HaveCells()) {
        return {x, y};
    }
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    // Each axis is decided by itself, so the point is always beyond a corner of the map. With 64
    // cells of 40 pixels, x = 300 gives -40 and x = 2000 gives 65 * 40 = 2600, a cell's width past
    // the edge at 2560.
    return {EdgeCoordinate(x, w, theMapGrid->width, -w, (theMapGrid->width + 1) * w),
            EdgeCoordinate(y, h, theMapGrid->height, -h, (theMapGrid->height + 1) * h)};
}

PointClass GameRuleClass::GetNearMapEdgePoint(int32_t x, int32_t y)
{
    if (!HaveCells()) {
        return {x, y};
    }
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    // Chooses the corner as GetMapExitPoint does, but stays on the map: with 64 cells of 40 pixels
    // the values are 40 and 63 * 40 = 2520.
    return {EdgeCoordinate(x, w, theMapGrid->width, w, (theMapGrid->width - 1) * w),
            EdgeCoordinate(y, h, theMapGrid->height, h, (theMapGrid->height - 1) * h)};
}

// ---- Paths --------------------------------------------------------------------------------

PointClass GameRuleClass::GetPathCell(const GameObjectClass* object, int16_t n)
{
    // Here n is an absolute index into the path. With a length of 0 the limit becomes -1, so every
    // n is refused.
    if (!object || !object->cellPath || n < 0 || n > static_cast<int32_t>(object->cellPathLength) - 1) {
        return {-1, -1};
    }
    // A path cell is stored as one number, row times stride plus column, so the remainder gives x
    // and the quotient y.
    const int32_t entry = object->cellPath[n];
    return {entry % kPathGridStride, entry / kPathGridStride};
}

PointClass GameRuleClass::GetPathCellCentre(const GameObjectClass* object, int16_t n)
{
    const PointClass cell = GetPathCell(object, n);
    // Passes the "no such cell" mark on as it is; scaled to pixels it could no longer be told from
    // a real point.
    if (cell.x == -1) {
        return cell;
    }
    return {cell.x * theCellSize.x + theCellSize.x / 2, cell.y * theCellSize.y + theCellSize.y / 2};
}

PointClass GameRuleClass::GetPathPoint(const GameObjectClass* object, int32_t n)
{
    if (!object || !object->pathX || !object->pathY || object->pathPoints == 0) {
        return {-1, -1};
    }
    // Unlike in GetPathCell, n counts from the object's current path index, and a negative n looks
    // back. At index 4 of 10 points, n = 5 reads the last point and n = 6 gives {-1, -1}.
    const int32_t i = object->pathIndex + n;
    if (i < 0 || i >= object->pathPoints) {
        return {-1, -1};
    }
    return {object->pathX[i], object->pathY[i]};
}

int GameRuleClass::AreSwappingCells(const GameObjectClass* object, const GameObjectClass* other)
{
    if (!object || !other) {
        return 0;
    }
    const PointClass next = GetPathCell(object, static_cast<int16_t>(object->pathIndex + 1));
    const PointClass otherHere = GetPathCell(other, static_cast<int16_t>(other->pathIndex));
    const PointClass here = GetPathCell(object, static_cast<int16_t>(object->pathIndex));
    const PointClass otherNext = GetPathCell(other, static_cast<int16_t>(other->pathIndex + 1));
    // True when one goes from (5, 5) to (6, 5) and the other from (6, 5) to (5, 5). Testing next
    // and here for -1 is enough, since the other object's cells have to equal them.
    return next.x != -1 && here.x != -1 && next.x == otherHere.x && next.y == otherHere.y &&
                   here.x == otherNext.x && here.y == otherNext.y
               ? 1
               : 0;
}

// ---- Area queries -------------------------------------------------------------------------

int GameRuleClass::HasOwnBuildingNear(const GameObjectClass* object, int32_t r)
{
    PointClass topLeft;
    PointClass bottomRight;
    if (!SquareAround(object, r, topLeft, bottomRight)) {
        return 0;
    }
    // There is no centre test here, so a building counts as near through any cell in the square
    // that lists it.
    return FirstInCells(topLeft, bottomRight,
                        [&](const GameObjectClass* listed, int32_t, int32_t) {
                            return (listed->category == Category::Building ||
                                    listed->category == Category::SeaBuilding) &&
                                   IsSameOwner(object, listed);
                        })
               ? 1
               : 0;
}

GameObjectClass* GameRuleClass::FindHostileNear(const GameObjectClass* object, int32_t r)
{
    PointClass topLeft;
    PointClass bottomRight;
    if (!SquareAround(object, r, topLeft, bottomRight)) {
        return nullptr;
    }
    // Returns the first hostile object the walk meets, which need not be the nearest.
    return FirstInCells(topLeft, bottomRight, [&](const GameObjectClass* listed, int32_t, int32_t) {
        return IsHostile(object, listed);
    });
}

GameObjectClass* GameRuleClass::FindHostileByPriority(const GameObjectClass* object, int32_t n,
                                                      const int16_t* categories, int32_t r)
{
    PointClass topLeft;
    PointClass bottomRight;
    if (n <= 0 || !categories || !SquareAround(object, r, topLeft, bottomRight)) {
        return nullptr;
    }
    // The first hostile object met of each listed category: a category earlier in the array
    // always wins, within a category the first met in the scan.
    std::vector<GameObjectClass*> firsts(static_cast<size_t>(n), nullptr);
    // The test returns false throughout, so the walk covers the whole square and its result is
    // unused; what matters is the filling of firsts. With vehicles listed before buildings, a
    // building met first is noted, yet a vehicle met later is returned.
    FirstInCells(topLeft, bottomRight, [&](GameObjectClass* listed, int32_t x, int32_t y) {
        if (!IsInCell(listed, x, y) || !IsHostile(object, listed)) {
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            if (categories[i] == listed->category && !firsts[static_cast<size_t>(i)]) {
                firsts[static_cast<size_t>(i)] = listed;
            }
        }
        return false;
    });
    for (GameObjectClass* first : firsts) {
        if (first) {
            return first;
        }
    }
    return nullptr;
}

int GameRuleClass::IsMonumentNear(const GameObjectClass* object)
{
    constexpr int32_t kReach = 150;
    if (!object || !HaveCells()) {
        return 0;
    }
    // The reach is in pixels, so the number of cells depends on their size: a centre at 400 with
    // cells 40 wide scans columns 250 / 40 = 6 to 550 / 40 = 13.
    PointClass topLeft{(object->centreX - kReach) / theCellSize.x,
                       (object->centreY - kReach) / theCellSize.y};
    PointClass bottomRight{(object->centreX + kReach) / theCellSize.x,
                           (object->centreY + kReach) / theCellSize.y};
    if (!ClipCellRect(&topLeft, &bottomRight)) {
        return 0;
    }
    return FirstInCells(topLeft, bottomRight,
                        [](const GameObjectClass* listed, int32_t, int32_t) {
                            const int16_t k = listed->kind;
                            return k == 1110 || k == 1120 || k == 1130 || k == 1140;
                        })
               ? 1
               : 0;
}

int GameRuleClass::IsNearOwnArea(const GameObjectClass* object, int32_t r)
{
    return object && object->owner ? IsNearAreaOf(object, object->owner, r) : 0;
}

int GameRuleClass::IsNearAreaOf(const GameObjectClass* object, const PlayerClass* player, int32_t r)
{
    if (!object || !HaveCells()) {
        return 0;
    }
    return OverlapsStartArea(CellOf(object), player, r);
}

int GameRuleClass::IsNearPlayerArea(int32_t x, int32_t y, const PlayerClass* player, int32_t r)
{
    // The position is given in cells already, so no cell size is needed.
    return OverlapsStartArea({x, y}, player, r);
}
