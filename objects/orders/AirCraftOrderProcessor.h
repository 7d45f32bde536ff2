// The order processor of aircraft: flights along the point paths of the flight planner in
// place of ground movement, in two flight models. The fixed-wing kinds (10, 30, 35, 60, 65)
// fly their path without stopping; the hovering kinds (20, 40, 50) take off on the spot,
// turn between straight legs and land facing one way. It keeps the list of destination
// marks: one mark per destination cell that a flying aircraft has chosen, so that no two
// aircraft choose the same one.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"
#include "objects/orders/OrderProcessor.h"

#include <cstdint>

// Action states of flights.
namespace AirAction {
constexpr int16_t Flying = 1;
constexpr int16_t TakingOff = 134;
constexpr int16_t Landing = 135;
} // namespace AirAction

// Segment kinds of a flight path (the kind of a segment marker in `slots`).
namespace Segment {
constexpr int16_t TakeOff = 1;
constexpr int16_t Curve = 2;
constexpr int16_t Straight = 3;
constexpr int16_t Landing = 4;
} // namespace Segment

// Steps of the runs that end with the aircraft leaving the game.
namespace AirStep {
constexpr int16_t DropRun = 175;
constexpr int16_t LeaveMap = 176;
constexpr int16_t SaucerRun = 178;
} // namespace AirStep

// Where an aircraft stands in a UFO factory's bays 0 to 3, from the corner of the factory's
// cell: a UfoFighter (40), and every other kind. (The aircraft factory's pads are the flight
// planner's thePadOffsets.)
extern const PointClass theUfoFighterBayOffsets[4];
extern const PointClass theUfoBayOffsets[4];

class AirCraftOrderProcessorClass : public OrderProcessorClass {
public:
    // An empty mark list; the destructor deletes the marks with it.
    AirCraftOrderProcessorClass() = default;
    ~AirCraftOrderProcessorClass() override = default;

    // Deletes every mark: the first step of every world tick.
    void ClearDestinationMarks() { destinationMarks.DeleteAll(); }
    // A mark (kind 3) on the cell, from the object pool.
    void AddDestinationMark(int32_t x, int32_t y);

    // ---- The operations it replaces.

    // Order 1056: as AttackStep toward the target point; the Cobra and the Hover hover at a
    // cell found from a random facing, keeping the goal cell at the point.
    void AttackPointStep(GameObjectClass* object) override;
    // Order 1011: by kind a flight over the target (10), to a cell within weapon range
    // (20, 50), an approach (30, 60) or a strafing run (40); order 1001 when the target is
    // gone.
    void AttackStep(GameObjectClass* object) override;
    // The base update.
    void Update(GameObjectClass* object) override;
    // The base action test alone: aircraft keep no cell-centre rule.
    int CanInterrupt(GameObjectClass* object) override;
    // Plans a flight toward the pixel point by kind: the Falcon back onto its pad through
    // the point, the hovering kinds to a free unreserved cell near it (or to their pad when
    // it is their own airfield), the others to an unreserved cell near it. 1 when a flight
    // was planned; 0 when no destination was found (order 1003 on the ground, 1001 in the
    // air).
    int StartMove(GameObjectClass* object, int16_t x, int16_t y) override;
    // Action 1: at each animation step FlyStep (fixed wing) or HoverFlyStep (hovering).
    void MoveStep(GameObjectClass* object) override;

    // ---- The flight steps, one path point an animation step.

    // Fixed wing: the next point, the hover of the saucer over a monument, the soldiers of
    // an air drop, the shots of an attack run, the facing by segment; at the path's end the
    // aircraft stops (order 1003), leaves the game (steps 175, 176, 178) or re-plans.
    void FlyStep(GameObjectClass* object);
    // Hovering: the take-off turn on the spot, the legs, and the landing that turns to the
    // landing facing and stands after four steps on the last point; Cobra and Hover take
    // their attack stance instead of landing in an attack.
    void HoverFlyStep(GameObjectClass* object);

    // WaypointClass marks, owned: x, y = the cell, kind 3.
    PtrListClass destinationMarks;

private:
    // The hovering kinds' StartMove.
    int StartHoverMove(GameObjectClass* object, int16_t x, int16_t y);
    // The Cobra's and the Hover's attack: a cell within weapon range of the target cell, from
    // the preferred facing, with the effort limit. 0 when none was found.
    int StartHoverAttack(GameObjectClass* object, PointClass cell, int16_t facing, int16_t effort,
                         bool goalAtFound);
    // No destination: order 1003 where it stands on the ground, the order dropped in the air.
    void NoDestination(GameObjectClass* object);
    // One soldier of an air drop put on a free seat two cells south of the aircraft, while
    // fewer than five have been dropped.
    void DropSoldier(GameObjectClass* object, PointClass cell);
    // The shots of an attack pass (steps 110 and 177), with the Falcon's sound when asked.
    void FireOnPass(GameObjectClass* object, bool sound);
    // The facing of a fixed-wing aircraft along its segment.
    void FaceAlongSegment(GameObjectClass* object);
    // The landing segment of the hovering model; 1 when the path index advanced.
    int HoverLanding(GameObjectClass* object, class WaypointClass* marker);
};

// Made by the game core after theWeaponOrderProcessor.
extern AirCraftOrderProcessorClass* theAirCraftOrderProcessor;
