// What the behaviour executor and its scripts ask again and again: idleness, cells and their
// centres, the orders they give, the way back to friendly ground and to the home cell, and
// the attack scan of the cells around an object.
#pragma once

#include "core/Globals.h"
#include "core/Point.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "objects/rules/detail/CellWalk.h"

#include <cstdint>

namespace behaviour {

// Action 0, step 0 and order 1001.
bool IsIdle(const GameObjectClass* object);
// The object the fire target names, or, while a pursuit order waits to start, the object
// that order names; null when it is gone.
GameObjectClass* Target(const GameObjectClass* object);
// The cell of the object's centre, and the centre pixel of a cell.
PointClass CellOf(const GameObjectClass* object);
PointClass CellCentre(PointClass cell);
// The order through theOrderProcessor.
void Order(GameObjectClass* object, int32_t code, PointClass point, GameObjectClass* target = nullptr);
// Order 1000 to the centre of the cell when it is valid (x not -1); 1 when given.
int MoveToCell(GameObjectClass* object, PointClass cell);
// The cell of AIClass::GetNearestFriendlyPoint; (-1, -1) without an AI.
PointClass NearestFriendlyPoint(GameObjectClass* object);
// AIClass::IsAwayFromFriendlyPoints; 0 without an AI.
int IsAwayFromFriendlyPoints(GameObjectClass* object);
// When the object is away from friendly points, order 1000 to the nearest one: 1 when it
// was away (ordered or not), `ordered` telling whether the point was valid.
int ReturnToFriendlyPoint(GameObjectClass* object, bool* ordered = nullptr);
// CellSearchClass::FindFreeCell (object, the owner's home cell, r); (-1, -1) without home
// cell or free cell.
PointClass FreeCellNearHome(GameObjectClass* object, int32_t r);
// The owner is a computer player.
bool IsComputerOwned(const GameObjectClass* object);
// The owner's network id, the id that target-player values name; -1 without owner.
int32_t OwnerId(const GameObjectClass* object);
// The target player's first completed object of the first category of the list that it
// has; null when none.
GameObjectClass* FirstCompletedOf(int32_t playerId, const int16_t* categories, int32_t n);

// What one attack scan found: the first armed hostile object (the scan stops there) and the
// last unarmed hostile object met before it.
struct ScanResult {
    GameObjectClass* armed = nullptr;
    GameObjectClass* fallback = nullptr;
};
// The attack scan radius in pixels: the row's [Autoattackrange], doubled (at most 500) for
// a computer player's object with an own building within 4 cells; -1 when nothing is
// scanned (negative range, no weapon in the row, or, unless `aircraft`, a harvester).
int32_t AttackScanRadius(const GameObjectClass* object, bool aircraft);
// The square of r pixels around the object's centre, clipped to the map, walked row by row
// from the top, each row left to right, each cell's list head to tail.
ScanResult ScanForHostiles(const GameObjectClass* object, int32_t r);
// The same walk; the first object met for which `wanted` holds.
template <class Wanted>
GameObjectClass* FirstInSquare(const GameObjectClass* object, int32_t r, Wanted wanted)
{
    if (!object || !theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0 || r < 0) {
        return nullptr;
    }
    PointClass topLeft{(object->centreX - r) / theCellSize.x, (object->centreY - r) / theCellSize.y};
    PointClass bottomRight{(object->centreX + r) / theCellSize.x, (object->centreY + r) / theCellSize.y};
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return nullptr;
    }
    return rules::FirstInCells(topLeft, bottomRight,
                               [&](GameObjectClass* met, int32_t, int32_t) { return wanted(met); });
}

// Infantry without an armed choice forget an interrupted idle animation: counter and altWord
// 0 when counter is not 0 and altWord is above 6.
void ResetIdleAnimation(GameObjectClass* object);

} // namespace behaviour
