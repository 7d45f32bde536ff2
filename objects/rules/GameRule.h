// The rules object, a class without data: the rules of the game objects, the map, the
// players and combat, over the sprite rules of its base. Every subsystem asks it its
// questions about objects; it keeps nothing between calls and changes only the object
// fields its operations name. Truth values are 1 or 0.
#pragma once

#include "core/Point.h"
#include "data/SpriteRule.h"

#include <cstdint>

class EffectClass;
class GameObjectClass;
class ObjectKindClass;
class PlayerClass;
class SpriteFrameClass;
class SpriteObjectClass;
class WaypointClass;
struct MapWindowView;

class GameRuleClass : public SpriteRuleClass {
public:
    // ---- Hostility and ownership. Categories 1, 6 (projectiles) and 9 (scenery) have no
    // owner in these tests: nothing is hostile to them and they are nobody's enemy.

    // 0 for the other's category 1, 6 or 9 and for the same owner; else 1 unless the
    // object's owner lists the other's owner as an ally (only the asker's list counts).
    static int IsHostile(const GameObjectClass* object, const GameObjectClass* other);
    // The other's category is not 1, 6 or 9 and both have the same owner.
    static int IsSameOwner(const GameObjectClass* object, const GameObjectClass* other);
    // As IsHostile on behalf of a player; in mission 13 a UfoFighter (40) is nobody's enemy.
    static int IsEnemyOf(const PlayerClass* player, const GameObjectClass* object);
    // IsEnemyOf, not a harvester, armed, and not claimed by the computer player.
    static int IsArmedEnemy(const PlayerClass* player, const GameObjectClass* object);
    // Neither is scenery and both owners have the same network id.
    static int IsSameNetworkPlayer(const GameObjectClass* object, const GameObjectClass* other);
    // Not of category 1 or 9, owned by the local player.
    static int IsLocalPlayerObject(const GameObjectClass* object);
    // Mission 9, a player of side 400 and scenery 1168 to 1170; mission 107, side 380 and
    // scenery 1171.
    static int IsMissionSpecialObject(const PlayerClass* player, const GameObjectClass* object);
    // Owned by a computer player and not on behaviour code 24.
    static int IsAutoControlled(const GameObjectClass* object);

    // ---- Units a player may use: own, not of the excluded categories, no harvester, armed.
    static int IsReadyCombatUnit(const PlayerClass* player, const GameObjectClass* object);
    static int IsIdleCombatUnit(const PlayerClass* player, const GameObjectClass* object);
    static int IsIdleArmedUnit(const PlayerClass* player, const GameObjectClass* object);
    static int IsOwnArmedUnit(const PlayerClass* player, const GameObjectClass* object);
    // An own BigBowl (724) without behaviour, alive and standing.
    static int IsIdleBigBowl(const PlayerClass* player, const GameObjectClass* object);

    // ---- State tests on one object.
    // An aircraft in the air: category 3 only, alive or of kind 30 or 60; then kinds 30, 35,
    // 60 and 65 always, other aircraft while their action is not 0.
    static int IsAirborne(const GameObjectClass* object);
    // Step 129 or 131: repairing or healing the fire target.
    static int IsTargetWorkStep(const GameObjectClass* object);
    // Step 110, 126, 127, 158, 183, 185 or 186.
    static int IsAttackStep(const GameObjectClass* object);
    // Hit points below the kind row's maximum.
    static int IsDamaged(const GameObjectClass* object);
    // Not a projectile, not a dying Caterpillar (590) or Walker (690); scenery only with a
    // price in its row.
    static int IsTargetable(const GameObjectClass* object);
    // A path search or a move under way or about to start.
    static int IsAboutToMove(const GameObjectClass* object);
    // Action 1, 24, 26 or 133: the object is walking.
    static int IsMovingAction(const GameObjectClass* object);
    // Order 1001 and action 0.
    static int IsIdle(const GameObjectClass* object);
    // 1 while the action keeps the object under ground (169, 171, 172: tunnelling).
    static int IsUndergroundAction(const GameObjectClass* object);
    // Alive, no shot of the volley fired, and action 0 or 174 or step 184.
    static int IsReadyForVolley(const GameObjectClass* object);

    // ---- Kinds and categories.
    static int IsDefenseTurretKind(int32_t kind); // 120, 260, 312
    static int IsTorpedoKind(int32_t kind);       // 935, 945
    // Category 7 and kind 930 or 940.
    static int IsSeaPort(int32_t category, int32_t kind);
    static int IsSpecialProductKind(int32_t kind);  // 30, 35, 60, 65, 724
    static int IsSpecialInfantryKind(int32_t kind); // 440, 460
    // Every kind but 316, 935 and 945.
    static int IsCountedKind(int32_t kind);
    // Every kind but 120, 260, 312, 316, 935 and 945.
    static int IsNonDefenceKind(int32_t kind);
    // A building but 120, 260, 312, 316, or a sea building but 935, 945.
    static int IsBurnableStructure(const GameObjectClass* object);
    // Every category but 10, 11 and 16.
    static int HasKindRow(int32_t category);
    // The object's kind row (theGameData's row of its category and kind); null for the
    // categories without rows, without game data or without such a row.
    static const class DataRowClass* GetKindRow(const GameObjectClass* object);
    // Every category but 6, 10, 11 and 16.
    static int HasEffectList(int32_t category);
    // A kind row that names a weapon.
    static int IsArmed(const GameObjectClass* object);
    // Kinds 610 and 710.
    static int IsHarvester(const GameObjectClass* object);
    // A soldier or a vehicle other than the two carriers: what may board a carrier (order 1048).
    static int CanBoard(const GameObjectClass* object);

    // ---- Values.
    // 0 without hit points, hitPoints x 100 / maximum below the maximum, else 100.
    static int32_t GetHitPointPercent(const GameObjectClass* object, int32_t maximum);
    static int32_t GetHitPointPercentOfRow(const GameObjectClass* object);
    // A computer player builds faster the higher its level; a human player takes the time.
    static int16_t GetBuildTime(const PlayerClass* player, int16_t time);
    // The direction column in which a new unit leaves the producing building.
    static int16_t GetExitDirection(const GameObjectClass* producer);
    // Where the order is carried out, or (-1, -1) when the object may not take it; order
    // 1032 also links a harvester to the plant.
    static PointClass GetOrderDestination(GameObjectClass* object, int32_t code, PointClass point,
                                          const GameObjectClass* other);

    // ---- Links: ObjectRefClass entries of `links`, kept in both directions by their writers.
    // The object of the first entry; null when the list is empty or that object is gone.
    static GameObjectClass* GetLinkedObject(const GameObjectClass* object);
    // The entry naming the other by owner id, category, kind and id; null if none.
    static class ObjectRefClass* FindLinkTo(const GameObjectClass* object, const GameObjectClass* other);
    // The first linked object (vanished ones skipped) in life state 1.
    static GameObjectClass* GetArrivingLinkedObject(const GameObjectClass* object);
    // The first linked object whose slotIndex is n.
    static GameObjectClass* GetLinkedObjectInBay(const GameObjectClass* object, int32_t n);
    // Not airborne, its cell on the map, and its linked object listed in that cell.
    static int IsLinkedObjectInCell(const GameObjectClass* object);
    // An aircraft with a linked object, a cell on the map that lists an aircraft factory
    // (300 or 230) of the linked object's owner.
    static int IsOwnAirfieldCell(const GameObjectClass* aircraft, int32_t x, int32_t y);
    // Removes and deletes the object's first entry with the other's owner id and object id.
    static void RemoveLink(GameObjectClass* object, const GameObjectClass* other);
    // The object goes away: every linked object forgets it; linked Falcons fly off the map.
    static void ReleaseLinks(GameObjectClass* object);

    // ---- Harvesting.
    static int HasOreAtCell(int32_t x, int32_t y);
    static int IsOreAt(int32_t x, int32_t y);
    // One mining step; 1 when the harvester stands on a deposit.
    static int MineOre(GameObjectClass* harvester);
    static int IsLoadFull(const GameObjectClass* harvester);
    // The linked plant's unloading point, else the nearest plant's; (-1, -1) without one.
    static PointClass GetDropPoint(GameObjectClass* harvester);
    // A plant's unloading point: its position plus the first fire point of frame (0, 0, 0).
    static PointClass GetDockPoint(const SpriteObjectClass* plant);
    // The nearest live plant of the owner that the harvester is not linked to, put first in
    // its links; null (links emptied) when none.
    static GameObjectClass* FindNearestPowerPlant(GameObjectClass* harvester);

    // ---- Other.
    // Five cargo records: one construction truck (720), four Patriot trucks (560).
    static void FillStartCargo(GameObjectClass* object);
    // 1 when a waypoint of the object's `slots` holds exactly (x, y).
    static int HasSlotEntry(const GameObjectClass* object, int32_t x, int32_t y);

    // ---- Cells and the map edge (theMapGrid, theCellSize).
    // 0 <= x < width and 0 <= y < height (0 while there is no grid).
    static int IsCellOnMap(int32_t x, int32_t y);
    // 1 <= x < width - 1 and 1 <= y < height - 1: not on the outermost row or column.
    static int IsCellInsideBorder(int32_t x, int32_t y);
    // x clamped to 0 .. width - 1, y to 0 .. height - 1.
    static PointClass ClampCell(PointClass cell);
    // 0 without change when the rectangle lies off the map (left at or past the width, top
    // at or past the height, right or bottom below 0); else both corners clamped, 1.
    static int ClipCellRect(PointClass* topLeft, PointClass* bottomRight);
    // The object's centre lies in the cell.
    static int IsInCell(const GameObjectClass* object, int32_t x, int32_t y);
    // The centre is exactly in the middle of its cell.
    static int IsAtCellCentre(const GameObjectClass* object);
    // The object may stand in its cell: terrain, no building (unless arriving), no sea
    // building, no vehicle centred in the cell.
    static int IsCellFreeToStop(const GameObjectClass* object);
    // A point one cell outside the map beyond the nearer edges.
    static PointClass GetMapExitPoint(int32_t x, int32_t y);
    // A point one cell inside the map near the nearer edges.
    static PointClass GetNearMapEdgePoint(int32_t x, int32_t y);

    // ---- Paths.
    // The cell of cell-path entry n (x = entry mod 120, y = entry / 120); (-1, -1) when n is
    // negative (bit 15 set), past the last entry, or the object has no cell path.
    static PointClass GetPathCell(const GameObjectClass* object, int16_t n);
    // That cell's centre pixel; (-1, -1) in the same cases.
    static PointClass GetPathCellCentre(const GameObjectClass* object, int16_t n);
    // Point pathIndex + n of the point path; (-1, -1) past its end or without one.
    static PointClass GetPathPoint(const GameObjectClass* object, int32_t n);
    // The two would pass through each other head-on.
    static int AreSwappingCells(const GameObjectClass* object, const GameObjectClass* other);

    // ---- Area queries: the square of radius r around the object's centre cell, walked row
    // by row, each row left to right, each cell's objects in list order.
    static int HasOwnBuildingNear(const GameObjectClass* object, int32_t r);
    static GameObjectClass* FindHostileNear(const GameObjectClass* object, int32_t r);
    // The hostile object standing (by its centre) in the square whose category comes first
    // in the array; within a category the first met.
    static GameObjectClass* FindHostileByPriority(const GameObjectClass* object, int32_t n,
                                                  const int16_t* categories, int32_t r);
    // A monument (1110, 1120, 1130, 1140) within 150 pixels' worth of cells.
    static int IsMonumentNear(const GameObjectClass* object);
    // The square (corners clamped) overlaps the start rectangle of the owner, of the given
    // player, or of the given player around a cell; 0 for a player without home.
    static int IsNearOwnArea(const GameObjectClass* object, int32_t r);
    static int IsNearAreaOf(const GameObjectClass* object, const PlayerClass* player, int32_t r);
    static int IsNearPlayerArea(int32_t x, int32_t y, const PlayerClass* player, int32_t r);

    // ---- Positions and drawing.
    // 1 when the map pixel lies in the object's current frame box, left and top edges
    // inclusive, right and bottom exclusive; a UFO factory (kind 230) is tested with the box
    // of its frame (0, 0, 0) at its position.
    static int IsPointInFrame(const GameObjectClass* object, int32_t px, int32_t py);
    // value x D(to) / D(from) in unsigned arithmetic, D the direction count of a sequence;
    // the value unchanged when the set has no directions in `from`.
    static int16_t ScaleDirection(const GameObjectClass* object, int32_t from, int32_t value, int32_t to);
    // Buildings and sea buildings only when alive; 610 while loaded; 690 not in action 3 or
    // 115; 720 only in action 9, 14, 123, 124 or 125; every other object yes.
    static int IsSecondLayerShown(const GameObjectClass* object);
    // The current frame box, moved to the window's screen, meets its view rectangle; 0
    // without a window.
    static int IsOnScreen(const GameObjectClass* object, const MapWindowView* window);
    // The middle of the current frame box (integer halves), and the middle of its bottom
    // edge; the draw point when the object shows no frame.
    static PointClass GetFrameCentre(const SpriteObjectClass* object);
    static PointClass GetFrameBaseCentre(const SpriteObjectClass* object);
    // drawY + the current frame's height; with sequence 4 the larger of that and the second
    // layer's bottom.
    static int16_t GetFrameBottom(const SpriteObjectClass* object);
    // Infantry: the point lies in the object's cell. Others: the box from one pixel left of
    // and above the frame to two right of and three below it, edges included, widened by
    // the second layer's frame; a building or sea building is hit too within 11 pixels of
    // its centre on both axes.
    static int HitTest(const GameObjectClass* object, int32_t x, int32_t y);
    // The map pixel lies in the current frame box (right and bottom edges outside) and the
    // frame's pixel there is not 0 (its runs decoded for a run-length set).
    static int IsOpaquePixelAt(const SpriteObjectClass* object, int32_t x, int32_t y);
    // The current frame box and the rectangle share an area.
    static int IsFrameInRect(const SpriteObjectClass* object, const RectClass& rect);
    // While the curtain and "LineOfSight" are on: 1 when no cell that the object's frames
    // cover (one cell more on every side while it arrives, life state 1) is in the local
    // side's sight this tick, or when none of them lies on the map.
    static int IsUnderDarkCurtain(const GameObjectClass* object);
    // The same test for an effect's current frame alone; 0 at once for an always-visible
    // effect.
    static int IsEffectUnderDarkCurtain(const EffectClass* effect);
    // The cells that a frame drawn at map pixel (x, y) covers: from (x, y) to (x + width,
    // y + height), each divided by the cell size; the rectangle [topLeft, bottomRight]
    // becomes them when `first`, else it is widened to take them in. Needs a cell size.
    static void CoverFrameCells(const SpriteFrameClass* frame, int32_t x, int32_t y, PointClass& topLeft,
                                PointClass& bottomRight, bool first);

    // ---- Facing and turning. D(s) is the direction count of sequence s.
    static int16_t GetColumn(const SpriteObjectClass* object);
    // The facing among n from the object's centre to the other's.
    static int32_t GetFacingTo(const SpriteObjectClass* object, const SpriteObjectClass* other, int32_t n);
    // Columns a turn moves per step at theHalfFrameRate h: 1 for h of 4 and more, 2 for 3,
    // 3 for 2 and less, so a turn takes about as long at any frame rate.
    static int32_t GetTurnStep();
    // The column one turn step from `current` toward `wanted` the shorter way (the way
    // through 0 when both are as long), wrapped into 0 .. D(s) - 1 and snapped to `wanted`
    // when closer than a step; changes nothing.
    static int16_t TurnStep(const SpriteObjectClass* object, int32_t current, int32_t wanted, int32_t s);
    // `column` one turn step toward `wantedColumn` among D(1), the animation switched and
    // the draw position updated; 0 when the column was the wanted one or next to it before.
    static int TurnToWantedColumn(GameObjectClass* object);
    // 1 at once when a is b; 0 without a turn when the two are two eighths of D(1) or more
    // apart both ways round (or D(1) has fewer than 8 directions); else one turn step of
    // `column` toward b, 1.
    static int TurnTowardColumn(GameObjectClass* object, int32_t a, int32_t b);
    // Repair and heal vehicles (540, 550, 640, 730): the body turns toward increasing
    // columns, in steps of D(1) / D(5) columns, until it faces the fire target (its tool at
    // the side for 550, at the back for 640 and 730); 1 when it faces it.
    static int TurnTowardTarget(GameObjectClass* object);
    static int IsFacingTarget(const GameObjectClass* object);
    // `column` is the facing toward the linked object's frame centre, quantised to
    // D(1) / D(9) columns (a construction truck, 720, works from its side); 0 without one.
    static int IsFacingLinkedObject(const GameObjectClass* object);
    // One turn step toward that facing; 1 when `column` is it afterwards.
    static int TurnTowardLinkedObject(GameObjectClass* object);
    // The body (sets without sequence 4, kinds 610 and 690) or the turret points at the
    // fire target (an aircraft's path point 5 ahead for the air-defence turrets 120, 260
    // and 312); a TomahawkTruck (600) always does. 0 without a fire target.
    static int IsAimedAtTarget(const GameObjectClass* object);
    // The same toward (targetX, targetY), without a lead.
    static int IsAimedAtPoint(const GameObjectClass* object);
    // Where the turret layer sits: the draw position plus the current frame's mount point
    // (the draw position alone without a frame).
    static PointClass GetMountPoint(const SpriteObjectClass* object);
    // Moves the position one step of the sequence's step length from (x0, y0) toward
    // (x1, y1) in one of eight directions and answers that direction's column among D(1)
    // (0 for no move); the draw position follows.
    static int16_t StepTowardPoint(SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // The column StepTowardPoint would answer, without moving.
    static int16_t GetStepFacing(const SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1,
                                 int32_t y1);

    // ---- Drawing into theDisplay's back buffer, clipped to the window's view rectangle.
    // The current first-layer frame at the draw position (run-length sets).
    static void DrawObject(SpriteObjectClass* object, const MapWindowView& window);
    // An effect's current frame (and its second layer), clipped to the window's view.
    static void DrawEffect(EffectClass* effect, const MapWindowView& window);
    // An effect's current frame blended with the screen through the translucency table.
    static void DrawEffectTranslucent(EffectClass* effect, const MapWindowView& window);
    // DrawEffectTranslucent for the object's attached effects, in list order.
    static void DrawAttachedEffects(const GameObjectClass* object, const MapWindowView& window);
    // The screen under the overlay's current frame shape tinted with the colour.
    static void DrawOverlay(EffectClass* overlay, const MapWindowView& window, int32_t colour);
    // Frame (0, 0, current frame) turned toward (targetX, targetY) with its left edge's
    // middle at the centre, its first columns cut so that it ends at the target point.
    static void DrawBeam(const GameObjectClass* object, const MapWindowView& window);
    // Frame (0, 0, current frame) turned by the angle about the middle of its left edge,
    // placed on the centre; colours 96 to 111 are blended with the screen through the
    // translucency table, the others copied.
    static void DrawRotatedBlended(SpriteObjectClass* object, const MapWindowView& window, int32_t angle);
    // The same turned by angle + 180; colours 96 to 111 darken or light the screen through
    // the light table (row (112 - colour) / 2).
    static void DrawRotatedTranslucent(SpriteObjectClass* object, const MapWindowView& window, int32_t angle);
    // The comets (1166, 1167): the catalogue's fog object ("CometFog.spt" for 1166,
    // "Comet1Fog.spt" otherwise) on the comet's frame index and position, drawn translucent.
    static void DrawCometFog(const GameObjectClass* object, const MapWindowView& window);
    // The overlays of a new building (its shadow, category 25, and its bib, 26, as its row's
    // [Required] and [Required1] ask) or of a new scenery object or bridge (its shadow).
    static void AttachOverlays(GameObjectClass* object);

    // ---- Stranding: 0 hit points for an object whose cell no longer carries it (an
    // aircraft on the ground over water, a ground unit off land, a ship off water).
    static void KillIfStranded(GameObjectClass* object);
    // KillIfStranded for every object listed in the cell whose centre lies in it.
    static void KillStrandedInCell(int32_t x, int32_t y);
    // ---- Weapon range and reload. Distances are between pixel points, in doubles,
    // truncated.
    // [ShotRange] of the row's first weapon, else of its second; -1 for a projectile, for an
    // unarmed object and for a weapon without a row.
    static int16_t GetWeaponRange(const GameObjectClass* object);
    // The fire target exists, the object has a weapon and the centres are at most its range
    // apart.
    static int IsTargetInRange(const GameObjectClass* object);
    // The object has a weapon and the centre of its goal cell is nearer than its range.
    static int IsGoalCellInRange(const GameObjectClass* object);
    // The fire target exists, [Autoattackrange] is not negative and the centres are nearer
    // than it.
    static int IsTargetWithinAutoRange(const GameObjectClass* object);
    // ticksSinceVolley has reached the unit row's [Reloadtime].
    static int IsReloaded(const GameObjectClass* object);
    // ticksSinceVolley has reached the building (or sea-building) row's [Reloadtime].
    static int IsReloadedBuilding(const GameObjectClass* object);
    // Armed and [Autoattackrange] not negative.
    static int CanAutoAttack(const GameObjectClass* object);

    // ---- Firing. A projectile is an object of category 6 whose kind is its weapon id; it
    // comes from theObjectPool and is listed by the weapon kind object of the shooter's
    // owner.
    // Fires both weapons of the shooter at its fire target (at its aim point in steps 177
    // and 179); a fire target of an ally is dropped instead. Nothing for a projectile.
    static void FireAtTarget(GameObjectClass* shooter);
    // The projectiles of one shot of weapon `weapon` from the shooter's fire point `slot`
    // (1 or 2) toward the target (null in steps 177 and 179), then the launch effect and
    // sound once. Nothing when the shooter's owner lacks the weapon kind or the weapon has no
    // row.
    static void FireWeapon(GameObjectClass* shooter, GameObjectClass* target, int16_t weapon, int32_t slot);
    // A projectile from the pool set up at (x, y) on its sprite set's sequence 0 in the column:
    // alive, order 1000, the row's hit points; null without a pool. Not yet listed.
    static GameObjectClass* SpawnProjectile(uint32_t id, int16_t weapon, ObjectKindClass* kindObject,
                                            int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                            int16_t column);
    // The launch effect (5400, 5410, 5420, 5430) of the projectile's weapon at its centre,
    // unless one of that kind stands there already.
    static void SpawnFiredEffect(const GameObjectClass* projectile);
    // The point `length` pixels beyond b on the line from a through b.
    static PointClass ExtendPoint(PointClass a, PointClass b, int32_t length);
    // The mirror image of b through a: 2a - b.
    static PointClass MirrorPoint(PointClass a, PointClass b);
    // Fires along a moving object's facing (its turret's, with one) at the first hostile
    // object on the line of [Autoattackrange] pixels ahead; at most on every second call.
    // 1 when it fired.
    static int AutoFireAhead(GameObjectClass* object);
    // 1 while moving (action 1) right after a shot fired ahead, or in action 122; clears
    // firedAhead of an object that no longer moves.
    static int HasFiredAhead(GameObjectClass* object);

    // ---- Damage.
    // The target loses `damage` hit points, not below 0. The hit that takes it from 1 or more
    // to 0 is its death and is counted once: a loss for its owner and, when the attacker's
    // owner is another player that does not list the victim's owner as an ally, a kill and
    // score for the attacker's owner. A target already at 0 counts nothing again. 1 when this
    // hit killed it.
    static int ApplyDamage(GameObjectClass* target, int32_t damage, PlayerClass* attacker);
    // The kill accounting of one death, as ApplyDamage does it.
    static void CountKill(const GameObjectClass* victim, PlayerClass* attacker);
    // The crusher, entering the victim's cell, runs it over: a crusher whose row has
    // [Crushable] (the BigBowl, 724, anything; others only infantry) takes 50 hit points;
    // 1 when it did.
    static int Crush(GameObjectClass* crusher, GameObjectClass* victim);

    // ---- Reactions to an attack. Orders go through theOrderProcessor.
    // The object's answer to the attacker: the engagement alert of the local player, then
    // by owner, step and category a counter-attack, a hold, a guard, the neighbours
    // alerted, defenders called or a flight.
    static void ReactToAttacker(GameObjectClass* object, GameObjectClass* attacker);
    // ReactToAttacker with the projectile's shooter; nothing when the shooter is gone.
    static void OnHit(GameObjectClass* object, const GameObjectClass* projectile);
    // The armed objects of the eight cells around the object's cell answer the attacker.
    static void AlertNeighbours(GameObjectClass* object, GameObjectClass* attacker);
    // An idle unarmed vehicle moves to a scatter cell near it.
    static void FleeFromAttack(GameObjectClass* vehicle);
    // A computer player's building calls at most five of its owner's armed units against a
    // ground attacker: the square of 5 cells around it first, then the start rectangle.
    static void CallDefenders(GameObjectClass* building, GameObjectClass* attacker);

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

// The map window that has the focus on the play screen, as the world's on-screen tests see
// it; set by the play screen while it shows the world, null while no map window does (then
// nothing is on screen). Not owned.
extern const MapWindowView* theFocusMapView;
// Centres the focus map window on a map point; set by the play screen with theFocusMapView,
// null while no map window shows the world (then there is no view to centre).
extern void (*theCentreFocusMapView)(PointClass mapPoint);
