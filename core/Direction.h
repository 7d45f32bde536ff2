// Angles, facings and steps between points. Coordinates are screen coordinates (y grows
// downward); angles are whole degrees counted counter-clockwise as seen on the screen:
//
//                 90 (up, quadrant 2 from here to 180)
//                  |
//   180 (left) ----+---- 0 (right, quadrant 1 from 0 to 90)
//   quadrant 3     |     quadrant 4 (270 to 360)
//                 270 (down)
//
// Facing i of n facings is the angle i x (360 / n).
#pragma once

#include "core/Point.h"

#include <cstdint>

// The result of DirectionClass::GetFacingAndStep.
struct FacingStepClass {
    int32_t facing = 0;
    int32_t angle = 0;
    int32_t dx = 0;
    int32_t dy = 0;

    bool operator==(const FacingStepClass&) const = default;
};

class DirectionClass {
public:
    // trunc(angle x 180 / 3.141592): the game's own pi, kept for the angles it gives.
    int32_t RadiansToDegrees(double angle) const;
    // 1 right and up (straight right included), 2 up and left (straight up), 3 left and
    // down (straight left), 4 down and right (straight down); 0 for the vector (0, 0).
    int32_t GetQuadrant(int32_t dx, int32_t dy) const;
    // -dy / length: the sine of the angle as seen on the screen.
    double GetSine(int32_t dx, int32_t dy) const;
    // The angle of the quadrant from the arc sine a in degrees: 1: a; 2, 3: 180 - a;
    // 4: a + 360; any other: 0.
    int32_t AngleByQuadrant(int32_t a, int32_t quadrant) const;
    // The angle of B - A in whole degrees, 0..360 (a vector just below the x axis gives
    // 360); 0 when the points are equal. Computed in integers: for every offset with both
    // coordinates from -2,880 to 2,880 (any two points of a map) it is the angle of
    // GetAngleByArcSine, whatever the machine's maths library answers for the arc sine.
    int32_t GetAngle(PointClass a, PointClass b) const;
    // The same by the arc sine of GetSine in doubles, truncated to degrees by
    // RadiansToDegrees and placed by the quadrant: the definition GetAngle keeps to.
    int32_t GetAngleByArcSine(PointClass a, PointClass b) const;
    // The whole degrees of the arc sine of |dy| / sqrt(dx^2 + dy^2), 0 to 90, truncated as
    // RadiansToDegrees truncates; (0, 0) gives 0.
    static int32_t ArcSineDegrees(int32_t dx, int32_t dy);
    // The facing index nearest to the angle; halfway goes to the lower facing, the last
    // facing's upper half to 0, an angle no facing interval holds to 0.
    int32_t NearestFacing(int32_t angle, int32_t count) const;
    int32_t GetFacing(PointClass a, PointClass b, int32_t count) const;
    // The step of the given length along the facing, in the signs of the quadrant, on the
    // game's coarse slope table.
    PointClass GetStep(int32_t facing, int32_t count, int32_t quadrant, int32_t length) const;
    // The step with the quadrant taken from the facing index, negated.
    PointClass GetBackStep(int32_t facing, int32_t count, int32_t length) const;
    FacingStepClass GetFacingAndStep(PointClass a, PointClass b, int32_t count, int32_t length) const;
};

// Made and deleted by the game core.
extern DirectionClass* theDirection;
