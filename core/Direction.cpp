// Directions between points.
#include "core/Direction.h"

#include <cmath>

DirectionClass* theDirection = nullptr;

int32_t DirectionClass::RadiansToDegrees(double angle) const
{
    return static_cast<int32_t>(std::trunc(angle * 180.0 / 3.141592));
}

int32_t DirectionClass::GetQuadrant(int32_t dx, int32_t dy) const
{
    // The later rule wins; the four do not overlap, so the order only documents the axes.
    int32_t quadrant = 0;
    if (dx >= 0 && dy > 0) {
        quadrant = 4;
    }
    if (dx > 0 && dy <= 0) {
        quadrant = 1;
    }
    if (dx < 0 && dy >= 0) {
        quadrant = 3;
    }
    if (dx <= 0 && dy < 0) {
        quadrant = 2;
    }
    return quadrant;
}

double DirectionClass::GetSine(int32_t dx, int32_t dy) const
{
    const double x = dx;
    const double y = dy;
    return -y / std::sqrt(x * x + y * y);
}

int32_t DirectionClass::AngleByQuadrant(int32_t a, int32_t quadrant) const
{
    switch (quadrant) {
    case 1:
        return a;
    case 2:
    case 3:
        return 180 - a;
    case 4:
        return a + 360;
    default:
        return 0;
    }
}

int32_t DirectionClass::GetAngle(PointClass a, PointClass b) const
{
    if (a == b) {
        return 0;
    }
    const int32_t dx = b.x - a.x;
    const int32_t dy = b.y - a.y;
    const int32_t degrees = RadiansToDegrees(std::asin(GetSine(dx, dy)));
    return AngleByQuadrant(degrees, GetQuadrant(dx, dy));
}

int32_t DirectionClass::NearestFacing(int32_t angle, int32_t count) const
{
    // The game walks the facing intervals [step x i, step x (i + 1)] from i = 0; this finds
    // the interval directly and gives the walk's answers (the tests compare both).
    if (count <= 0) {
        return 0;
    }
    const int32_t step = 360 / count;
    if (step == 0 || angle < 0 || angle > step * count) {
        return 0;
    }
    int32_t i = angle / step;
    if (i == count) {
        return 0; // the upper end of the last interval is facing 0 again
    }
    const int32_t below = angle - step * i;
    if (below == 0) {
        return i;
    }
    const int32_t above = step * (i + 1) - angle;
    if (above < below) {
        i += 1;
    }
    return i == count ? 0 : i;
}

int32_t DirectionClass::GetFacing(PointClass a, PointClass b, int32_t count) const
{
    if (a == b) {
        return 0;
    }
    return NearestFacing(GetAngle(a, b), count);
}

PointClass DirectionClass::GetStep(int32_t facing, int32_t count, int32_t quadrant, int32_t length) const
{
    if (count <= 0) {
        return PointClass{0, 0};
    }
    const int32_t d = length;
    const int32_t angle = facing * (360 / count);
    switch (angle) {
    case 0:
        return PointClass{d, 0};
    case 90:
        return PointClass{0, -d};
    case 180:
        return PointClass{-d, 0};
    case 270:
        return PointClass{0, d};
    default:
        break;
    }
    int32_t sx = 0;
    int32_t sy = 0;
    switch (quadrant) {
    case 1:
        sx = 1, sy = -1;
        break;
    case 2:
        sx = -1, sy = -1;
        break;
    case 3:
        sx = -1, sy = 1;
        break;
    case 4:
        sx = 1, sy = 1;
        break;
    default:
        break; // no quadrant: no step
    }
    int32_t g = angle % 180;
    if (g < 0) {
        g += 180;
    }
    if (g >= 90) {
        g = 180 - g;
    }
    // The slope by the angle from the nearer horizontal, coarsely: the divisions truncate
    // the signed products toward zero.
    if (g <= 7) {
        return PointClass{d * sx, 0};
    }
    if (g <= 15) {
        return PointClass{d * sx, d * sy / 4};
    }
    if (g <= 31) {
        return PointClass{d * sx, d * sy / 2};
    }
    if (g <= 39) {
        return PointClass{d * sx, d * sy * 3 / 4};
    }
    if (g <= 48) {
        return PointClass{d * sx, d * sy};
    }
    if (g <= 55) {
        return PointClass{d * 3 * sx / 4, d * sy};
    }
    if (g <= 66) {
        return PointClass{d * sx / 2, d * sy};
    }
    if (g <= 79) {
        return PointClass{d * sx / 4, d * sy};
    }
    return PointClass{0, d * sy};
}

PointClass DirectionClass::GetBackStep(int32_t facing, int32_t count, int32_t length) const
{
    const int32_t quarter = count / 4;
    int32_t quadrant = 1;
    for (int32_t i = 1; i <= 4; ++i) {
        if (facing < quarter * i) {
            quadrant = i;
            break;
        }
    }
    const PointClass step = GetStep(facing, count, quadrant, length);
    return PointClass{-step.x, -step.y};
}

FacingStepClass DirectionClass::GetFacingAndStep(PointClass a, PointClass b, int32_t count,
                                                 int32_t length) const
{
    FacingStepClass result;
    if (a == b) {
        return result;
    }
    result.angle = GetAngle(a, b);
    result.facing = NearestFacing(result.angle, count);
    const PointClass step = GetStep(result.facing, count, GetQuadrant(b.x - a.x, b.y - a.y), length);
    result.dx = step.x;
    result.dy = step.y;
    return result;
}
