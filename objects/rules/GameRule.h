// The rules object, a class without data: the rules of the game objects, the map, the
// players and combat, over the sprite rules of its base.
#pragma once

#include "core/Point.h"
#include "data/SpriteRule.h"

#include <cstdint>

class BuildItemClass;
class GameObjectClass;
class PlayerClass;

class GameRuleClass : public SpriteRuleClass {
public:
    // 1 for the categories that have kind rows: all but 10, 11 and 16.
    static int HasKindRow(int32_t category);
    // 1 when the cell lies in the map grid (0 while there is none).
    static int IsCellOnMap(int32_t x, int32_t y);
    // 1 when the map pixel lies in the object's current frame box, left and top edges
    // inclusive, right and bottom exclusive; a UFO factory (kind 230) is tested with the box
    // of its frame (0, 0, 0) at its position.
    static int IsPointInFrame(const GameObjectClass* object, int32_t px, int32_t py);
    // 1 when 1 <= x < width - 1 and 1 <= y < height - 1: not on the map's outermost row or
    // column.
    static int IsCellInsideBorder(int32_t x, int32_t y);
    // The cell of cell-path entry n (x = entry mod 120, y = entry / 120); (-1, -1) when n is
    // negative (bit 15 set), past the last entry, or the object has no cell path.
    static PointClass GetPathCell(const GameObjectClass* object, int16_t n);
    // False when the cell rectangle lies wholly off the map (left at or past the width, top
    // at or past the height, right or bottom below 0); otherwise both corners are clamped
    // to the map's cells and the answer is true.
    static bool ClipCellRect(PointClass* topLeft, PointClass* bottomRight);
    // 1 when a waypoint of the object's `slots` lies exactly at (x, y).
    static int HasWaypointAt(const GameObjectClass* object, int32_t x, int32_t y);
    // Action 1, 24, 26 or 133: the object is walking.
    static int IsMovingAction(const GameObjectClass* object);
    // An aircraft in the air: category 3 only, alive or of kind 30 or 60; then kinds 30, 35,
    // 60 and 65 always, other aircraft while their action is not 0.
    static int IsAirborne(const GameObjectClass* object);
    // Category 7 and kind 930 or 940.
    static int IsSeaPort(int32_t category, int32_t kind);
    // Kind 935 or 945.
    static int IsTorpedoKind(int32_t kind);
    // Kind 120, 260 or 312; the build item is not looked at.
    static int IsDefenseTurretKind(const BuildItemClass* item, int32_t kind);

    // Rules of the players and of combat, answered by theWorldServices
    // (objects/WorldServices.h).
    static int IsHostile(const GameObjectClass* object, const GameObjectClass* other);
    static int IsSameNetworkPlayer(const GameObjectClass* object, const GameObjectClass* other);
    // The crusher runs the victim over; 1 when it did.
    static int Crush(GameObjectClass* crusher, GameObjectClass* victim);
    static int IsOwnAirfieldCell(const GameObjectClass* aircraft, int32_t x, int32_t y);
    static int16_t GetBuildTime(PlayerClass* player, int16_t makingSpeed);
    // The object that the first entry of the object's links names (an aircraft's home
    // airfield); null when the list is empty or the object is gone.
    static GameObjectClass* GetLinkedObject(const GameObjectClass* object);
    // 1 while the action keeps the object under ground (169, 171, 172: tunnelling).
    static int IsUndergroundAction(const GameObjectClass* object);

    // The mission's colour tables from the open pack (theResourcePack): "green.trn",
    // "green.lit" and "green.gry" into theTranslucencyTable, theLightTable and theGreyTable.
    // A name the pack lacks leaves the table as it was (0); so does an entry shorter than
    // the table, which is said in a message (0). 1 when the table was read.
    static int LoadTranslucencyTable(const char* name);
    static int LoadLightTable(const char* name);
    static int LoadGreyTable(const char* name);
};

// Made by the game core; the operations above need no instance.
extern GameRuleClass* theGameRule;
