// The flight path planner: the point paths that aircraft and some projectiles fly, point by
// point, instead of walking from cell to cell. A plan is put together in the planner's own
// point array from straight lines walked pixel by pixel, arcs of radius 50 around a turning
// centre and cubic Bezier curves, and is then committed to the object: the points become its
// point path (`pathX`, `pathY`, `pathPoints`) and the legs (which stretch of points which
// primitive made, with its waypoint kind) replace its `slots`. One planner serves every
// object; plans do not nest.
//
// Angles are whole degrees measured as DirectionClass measures them (y up); map pixels have
// y down. The point of the circle around (cx, cy) at measured angle a is
// (cx + cosine[MirrorAngle(a)], cy + sine[MirrorAngle(a)]):
//
//              90
//               |        a turn's centre lies 50 pixels from the last point, at the
//      180 -----+----- 0  angle c seen from the centre; the arc runs from c to the
//               |        tangent point toward the target, one degree a step
//              270
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"
#include "map/Waypoint.h"

#include <cstdint>
#include <vector>

class GameObjectClass;

// Waypoint kinds of the points the planner makes (a leg takes the kind of its last point).
constexpr int16_t kWaypointHeading = 1; // a heading line
constexpr int16_t kWaypointCurve = 2;   // arcs and curves
constexpr int16_t kWaypointLine = 3;    // start points and straight lines
constexpr int16_t kWaypointFinal = 4;   // the final leg of a flight, an attack run or a landing

constexpr int32_t kPadCount = 4;
constexpr int32_t kBezierShapeCount = 8;
// Room of the point array at creation, and its growth when full.
constexpr int32_t kWaypointArrayGrowth = 1024;
// The most points an object's path can hold: its count is 16-bit.
constexpr int32_t kMaxPathPoints = 65535;
constexpr int16_t kTurnSize = 100;
constexpr double kTurnRadius = 50.0;
// Spacing of the heading line and the final leg of flight plans and attack runs.
constexpr int32_t kFinalLegSpacing = 6;

// 50 x cos and 50 x sin of each degree (index = mirrored angle).
extern const int32_t theCircleCosine[360];
extern const int32_t theCircleSine[360];
// Offsets of the four pads from an airfield's anchor point.
extern const PointClass thePadOffsets[kPadCount];
// Control points P0..P3 of the projectiles' curve shapes; P3 of a shape is overwritten with
// the target offset at every use.
extern PointClass theBezierShapes[kBezierShapeCount][4];

class FlightPathClass : public PtrListClass {
public:
    // The heading vector of plans until one brings its own (the game core gives (2, 8)); an
    // empty point array with room for 1024 points; the initial pad curves.
    FlightPathClass(int32_t newHeadingX, int32_t newHeadingY);
    // Deletes the legs of an unfinished plan with the array.
    ~FlightPathClass();
    FlightPathClass(const FlightPathClass&) = delete;
    FlightPathClass& operator=(const FlightPathClass&) = delete;

    // Plans: each takes the object first and returns 1, except where said. x1, y1 is where
    // the object flies from (its centre), x2, y2 where to; step is the spacing of the
    // points in pixels (below 1 taken as 1).
    //
    // To (x2, y2), arriving from above.
    int PlanFlight(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t newStep,
                   int32_t newHeadingX, int32_t newHeadingY);
    // To (x2, y2), a loop, and a pass back to (x1, y1); `bestDistance` = the last point
    // before the loop.
    int PlanAttackRun(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int32_t newStep, int32_t newHeadingX, int32_t newHeadingY);
    // To (x2, y2) and a turn back toward (x1, y1); `bestDistance` = the last point before the
    // turn. The object's pad (`slotIndex`) becomes the current pad.
    int PlanApproach(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t newStep,
                     int32_t newHeadingX, int32_t newHeadingY);
    // The approach, then the turn-in and landing on the object's pad of its home airfield
    // (its first link). Without an airfield, or with a pad other than 0..3, the flight to
    // (x2, y2) is committed and the answer is 0.
    int PlanLanding(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t newStep,
                    int32_t newHeadingX, int32_t newHeadingY);
    // A straight line that replaces the point path only: `pathIndex` and `slots` stay.
    int PlanLine(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t newStep);
    // A straight line committed without resetting `pathIndex`.
    int PlanLineKeepIndex(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                          int32_t newStep);
    // A straight line from an emptied array, committed.
    int PlanLineReset(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int32_t newStep);
    // A straight line whose spacing grows by the increment after every point, committed.
    int PlanAcceleratingLine(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                             int32_t newStep, int32_t increment);
    // The Bezier arc of shape 0..7 to (x2, y2): the point path is replaced (`pathIndex`
    // kept) and the object's legs are dropped. Another shape gives a straight line and 0.
    int PlanCurve(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t newStep,
                  int32_t shape);

    // Primitives: they append points to the array, and those that say so record a leg.
    //
    // From (x1, y1), not itself appended, to (x2, y2): a point every `step` steps of the
    // walk, then (x2, y2) unless it is the last point already; a leg.
    void AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind);
    // The same with its own spacing.
    void AddFinalLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind, int32_t spacing);
    // The same walk with a point after `step` + extra steps, extra growing by the increment
    // after every point; a leg.
    void AddAcceleratingLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind, int32_t increment);
    // A line of `turnSize` pixels along the heading from (x, y), kind 1 (no length when the
    // heading vector is (0, 0)).
    void AddHeadingLine(int32_t x, int32_t y);
    void AddHeadingFinalLeg(int32_t x, int32_t y, int32_t spacing);
    // The arc that turns the plan's heading toward (x2, y2); a leg.
    void AddTurnToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The turn toward (x2, y2), then the line to it.
    void AddCurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The turn the other way round, then the line to (x2, y2).
    void AddLoop(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The turn the other way round, then a line that stops 50 pixels short of (x2, y2).
    void AddTurnIn(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The arc around the centre from the start angle, one degree (d = +1 or -1) a step, to
    // whichever of the tangent angles a1, a2 heads toward the target (tx, ty, relative to
    // the centre): a point every `curveSpacing` x `step` steps; a leg. Equal start and end
    // angles give the full circle.
    void AddArc(PointClass centre, int32_t a1, int32_t a2, int32_t d, int32_t start, int32_t tx, int32_t ty);
    // The current pad's curve from the anchor (ax, ay): a point wherever the curve has moved
    // more than `curveSpacing` x `step` pixels from the last point; a leg.
    void AddPadCurve(int32_t ax, int32_t ay);
    // Shape 0..7 from (x1, y1) with its P3 set to (dx, dy), spaced as the pad curve; no leg.
    void AddBezierShape(int32_t x1, int32_t y1, int32_t dx, int32_t dy, int32_t shape);

    // The angle from the next-to-last to the last point; with fewer than two points, from
    // (x1, y1) to (x2, y2).
    int32_t GetHeadingAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // 1 when the angle from the last point to (x2, y2) lies between the last segment's angle
    // and its opposite (the smaller and the larger of the two, both included); 1 with fewer
    // than two points.
    int IsTargetOnSide(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // The first point of the current pad's curve farther than `step` from its P0 (the last
    // point computed when none is); (0, 0) for a pad other than 0..3.
    PointClass GetBezierPoint() const;
    // 360 - a, and 0 for 0: a measured angle as an index of the circle tables.
    static int32_t MirrorAngle(int32_t a);
    // (a + b) modulo 360, in 0..359.
    static int32_t AddAngle(int32_t a, int32_t b);

    // Nothing happens when the array is empty. Otherwise the object's legs go back to the
    // waypoint pool, the plan's legs become its legs in order, the points its point path
    // (at most 65,535), `pathIndex` 0, and the array is cleared.
    void CommitPath(GameObjectClass* object);
    // The same without touching `pathIndex`.
    void CommitPathKeepIndex(GameObjectClass* object);
    void ClearWaypoints() { waypointCount = 0; }

    // The base list holds the legs of the plan under construction, in the order made.
    int16_t padIndex = 0;     // pad (0..3) of the landing or approach being planned
    int16_t curveSpacing = 2; // arcs: a point every curveSpacing x step degrees; curves: pixels
    double turnRadius = kTurnRadius;
    int32_t headingX = 0; // heading vector of the plan
    int32_t headingY = 0;
    // P0..P3 of each pad's landing curve, relative to the pad's anchor; every landing on a
    // pad rewrites its P0.
    PointClass padCurves[kPadCount][4];
    std::vector<WaypointClass> waypoints; // the points: x, y and kind; room kept between plans
    int32_t waypointCount = 0;            // points in use; 0 between plans
    WaypointClass* lastLeg = nullptr;     // the leg just recorded
    int32_t step = 1;                     // the plan's point spacing in pixels
    int16_t turnSize = kTurnSize;         // heading line length, lift of flight targets

private:
    void AppendPoint(int32_t x, int32_t y, int16_t kind);
    // A leg from the first point a primitive added to the last, when it added any.
    void RecordLeg(int32_t first);
    // The last point, or the fallback while the array is empty.
    PointClass LastPoint(int32_t fallbackX, int32_t fallbackY) const;
    int HasLastPoint(int32_t x, int32_t y) const;
    void SetStep(int32_t newStep);
    // The first points of a flight plan: a heading line when the object has not flown yet
    // (its final-leg form with the spacing when it is above 0), else its current point and
    // one facing step on.
    void StartPlan(GameObjectClass* object, int32_t x1, int32_t y1, int32_t headingSpacing);
    // The plan's step and heading taken, then its first points.
    void BeginFlight(GameObjectClass* object, int32_t x1, int32_t y1, int32_t newStep, int32_t newHeadingX,
                     int32_t newHeadingY, int32_t headingSpacing);
    // The final leg from the last point to (x, y), kind 4 at spacing 6, and the commit.
    void CommitWithFinalLeg(GameObjectClass* object, int32_t x1, int32_t y1, int32_t x, int32_t y);
    // What the flight and the attack run share: at half the turn size (restored afterwards)
    // the flight begun with room for the final leg, `legs()` added, then the final leg to
    // `end` and the commit. 0 without an object.
    template <class Legs>
    int PlanAtHalfTurn(GameObjectClass* object, int32_t x1, int32_t y1, PointClass end, int32_t newStep,
                       int32_t newHeadingX, int32_t newHeadingY, Legs legs);
    // The straight plans' points: (x1, y1), then the line to (x2, y2) at the step.
    void AddStraight(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t newStep);
    // What the approach and the landing share: the object's pad made current, the flight
    // to (x2, y2), and `bestDistance` at its last point.
    void FlyToTurn(GameObjectClass* object, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t newStep,
                   int32_t newHeadingX, int32_t newHeadingY);
    // The straight walk of every line; with `increment` >= 0 the accelerating rule.
    void WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind, int32_t spacing,
                  bool accelerating, int32_t increment);
    // The turning circle toward (x2, y2) and its arc: toward = 1 for AddTurnToward, 0 for the
    // mirror image of AddLoop and AddTurnIn.
    void Turn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int toward);
    // The points of curve p from the origin, spaced as the curves are.
    void AddCurvePoints(int32_t originX, int32_t originY, const PointClass p[4]);
    void Commit(GameObjectClass* object, int resetIndex);
    // The object's point path becomes the array (at most 65,535 points; legs of the plan
    // past them are dropped or cut).
    void ReplacePointPath(GameObjectClass* object);
    // Every leg of the list back to the waypoint pool.
    static void ReturnLegs(PtrListClass* list);
};

// Made and deleted by the game core.
extern FlightPathClass* theFlightPath;
