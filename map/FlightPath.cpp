// The flight path planner: plans, primitives and commits.
#include "map/FlightPath.h"

#include "core/Direction.h"
#include "data/SpriteSet.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"

#include <cmath>
#include <cstdlib>

// Builds routes for flying objects and shots as a list of points and hands them over to the
// object. The line, turn and curve methods append to the waypoints array, mostly carrying on from
// its last point, so the order of calls shapes the route. RecordLeg groups each run of points into
// a pooled leg in the base list, which stores point indices instead of coordinates. The Plan
// methods set the step and heading, add the pieces and commit. A commit copies the points into the
// object's path arrays, passes the legs to its slots list and empties the planner for the next
// plan.
FlightPathClass* theFlightPath = nullptr;

// Pixel offsets from the airfield's anchor, one per pad; PlanLanding picks one by padIndex.
const PointClass thePadOffsets[kPadCount] = {{-31, 13}, {-16, -24}, {32, -14}, {16, 26}};

// Control points relative to the start of the shot. The table is not constant: AddBezierShape
// overwrites the fourth point of a shape with the offset of the current target, so the zeros there
// are only placeholders.
PointClass theBezierShapes[kBezierShapeCount][4] = {
    {{0, 0}, {14, -11}, {26, -11}, {0, 0}},  {{0, 0}, {10, -17}, {20, -28}, {0, 0}},
    {{0, 0}, {-9, -17}, {-10, -28}, {0, 0}}, {{0, 0}, {-4, -13}, {-11, -24}, {0, 0}},
    {{0, 0}, {-13, -9}, {-23, -9}, {0, 0}},  {{0, 0}, {-14, 3}, {-24, 10}, {0, 0}},
    {{0, 0}, {-9, 12}, {-11, 25}, {0, 0}},   {{0, 0}, {13, 6}, {22, 12}, {0, 0}},
};

namespace {

// The landing curves of the four pads as a new planner has them.
const PointClass kInitialPadCurves[kPadCount][4] = {
    {{0, 0}, {-28, -105}, {108, -85}, {160, -27}},
    {{0, 0}, {120, -28}, {50, 85}, {10, 90}},
    {{0, 0}, {20, 120}, {-80, 85}, {-80, 40}},
    {{0, 0}, {-80, 20}, {-60, -80}, {-30, -80}},
};

// Bezier parameters run 0, 0.01, 0.02 ... accumulated as doubles while not above 1: the
// accumulation ends at 0.99 (plus its rounding), so a curve never quite reaches its P3.
constexpr double kBezierStep = 0.01;

// The offset of the circle point at a measured angle.
PointClass CircleOffset(int32_t angle)
{
    // The tables are indexed by the mirrored angle, brought into 0 to 359, so callers may pass
    // angles just outside a full turn: 90 reads entry 270, and -1 mirrors to 361 and reads entry
    // 1.
    const int32_t index = FlightPathClass::AddAngle(FlightPathClass::MirrorAngle(angle), 0);
    return PointClass{theCircleCosine[index], theCircleSine[index]};
}

int32_t Angle(PointClass from, PointClass to)
{
    static const DirectionClass direction;
    return direction.GetAngle(from, to);
}

// A tangent coordinate as an integer. The values stay far inside the range for every
// target the turns can be given; the clamp keeps the conversion defined whatever comes.
int32_t TruncateCoordinate(double v)
{
    constexpr double kLimit = 1 << 30;
    // Both comparisons are negated so that a value that is not a number is caught here as well,
    // since any comparison with it is false. Ordinary values lose their fraction toward zero: -3.7
    // becomes -3.
    if (!(v > -kLimit)) {
        return -(1 << 30);
    }
    if (!(v < kLimit)) {
        return 1 << 30;
    }
    return static_cast<int32_t>(v);
}

// The two points where the lines from the target (tx, ty) touch the circle of radius r
// around (0, 0), each truncated: X = (+-sqrt(E) - B) / D, Y = (r^2 - tx X) / ty. A target
// level with the centre (ty = 0) is solved with the axes swapped; one on the centre (D = 0)
// has none (0). A target inside the circle is taken as touching it: both points coincide.
int TangentPoints(int32_t tx, int32_t ty, double r, PointClass* first, PointClass* second)
{
    const double x = tx;
    const double y = ty;
    const double d = x * x + y * y;
    if (d == 0.0) {
        return 0;
    }
    const double r2 = r * r;
    // The swap keeps v from being 0 in the divisions below: if ty is 0, tx cannot be, because d is
    // not 0.
    const bool swapped = ty == 0;
    const double u = swapped ? y : x; // the coordinate found from the quadratic
    const double v = swapped ? x : y; // the one divided by
    const double b = -r2 * u;
    // This works out to r^2 v^2 (d - r^2), so it is negative exactly when the target is inside the
    // circle and v is not 0. For r = 3 and target (0, 5): d = 25, b = 0, e = 3600, root = 60,
    // giving (2.4, 1.8) and (-2.4, 1.8), truncated to (2, 1) and (-2, 1).
    double e = b * b - d * r2 * (r2 - v * v);
    if (e < 0.0) {
        e = 0.0;
    }
    const double root = std::sqrt(e);
    const double u1 = (root - b) / d;
    const double u2 = (-b - root) / d;
    const double v1 = (r2 - u * u1) / v;
    const double v2 = (r2 - u * u2) / v;
    if (swapped) {
        *first = PointClass{TruncateCoordinate(v1), TruncateCoordinate(u1)};
        *second = PointClass{TruncateCoordinate(v2), TruncateCoordinate(u2)};
    } else {
        *first = PointClass{TruncateCoordinate(u1), TruncateCoordinate(v1)};
        *second = PointClass{TruncateCoordinate(u2), TruncateCoordinate(v2)};
    }
    return 1;
}

// B(t) of the four control points, each coordinate truncated.
PointClass BezierAt(const PointClass p[4], double t)
{
    // The four weights sum to 1, so t = 0 gives the first point exactly. For (0, 0), (14, -11),
    // (26, -11), (40, 0) at t = 0.5 the weights are 0.125, 0.375, 0.375, 0.125, and the result
    // (20, -8.25) is truncated to (20, -8).
    const double u = 1.0 - t;
    const double b0 = u * u * u;
    const double b1 = 3.0 * t * u * u;
    const double b2 = 3.0 * t * t * u;
    const double b3 = t * t * t;
    const double x = b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x;
    const double y = b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y;
    return PointClass{TruncateCoordinate(x), TruncateCoordinate(y)};
}

// Whether b lies more than `distance` pixels from a.
bool IsFartherThan(PointClass a, PointClass b, int64_t distance)
{
    // Squares are compared in 64 bits, which avoids a root and overflow. Equality is not farther:
    // (3, 4) is not more than 5 from (0, 0).
    const int64_t dx = static_cast<int64_t>(b.x) - a.x;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    return dx * dx + dy * dy > distance * distance;
}

bool IsValidPad(int32_t pad)
{
    return pad >= 0 && pad < kPadCount;
}

} // namespace

// Each planner copies the pad curves because PlanLanding rewrites their first control point.
FlightPathClass::FlightPathClass(int32_t newHeadingX, int32_t newHeadingY)
    : headingX(newHeadingX), headingY(newHeadingY), waypoints(kWaypointArrayGrowth)
{
    for (int32_t pad = 0; pad < kPadCount; ++pad) {
        for (int32_t i = 0; i < 4; ++i) {
            padCurves[pad][i] = kInitialPadCurves[pad][i];
        }
    }
}

FlightPathClass::~FlightPathClass()
{
    // The base list deletes the legs of a plan that was never committed.
    lastLeg = nullptr;
}

int32_t FlightPathClass::MirrorAngle(int32_t a)
{
    // Zero is kept apart so that an angle in 0 to 359 stays in that range instead of becoming 360.
    return a == 0 ? 0 : 360 - a;
}

int32_t FlightPathClass::AddAngle(int32_t a, int32_t b)
{
    // The remainder takes the sign of the sum, hence the correction: -90 stays -90 and becomes
    // 270, while 450 becomes 90.
    const int32_t sum = (a + b) % 360;
    return sum < 0 ? sum + 360 : sum;
}

// ---- Points and legs -----------------------------------------------------------------------

void FlightPathClass::AppendPoint(int32_t x, int32_t y, int16_t kind)
{
    // The vector's size is only the room available; waypointCount says how many entries belong to
    // the plan. Growing may move the entries, so a reference to a point must not be held across an
    // append.
    if (waypointCount >= static_cast<int32_t>(waypoints.size())) {
        waypoints.resize(waypoints.size() + kWaypointArrayGrowth);
    }
    WaypointClass& point = waypoints[static_cast<size_t>(waypointCount)];
    point.x = x;
    point.y = y;
    point.kind = kind;
    ++waypointCount;
}

// In a leg, x and y are the indices of its first and last point, and the kind is that of the last
// point. With 5 points before a piece and 9 after it, the leg is (5, 8). A piece that placed no
// points gets no leg.
void FlightPathClass::RecordLeg(int32_t first)
{
    if (waypointCount <= first) {
        return;
    }
    const WaypointClass& last = waypoints[static_cast<size_t>(waypointCount - 1)];
    // lastLeg only points at the leg; the list holds it.
    lastLeg = TakePooledWaypoint(first, waypointCount - 1, last.kind);
    Add(lastLeg);
}

PointClass FlightPathClass::LastPoint(int32_t fallbackX, int32_t fallbackY) const
{
    // An empty plan has no last point, so the callers pass the start of the flight as the place to
    // go on from.
    if (waypointCount == 0) {
        return PointClass{fallbackX, fallbackY};
    }
    const WaypointClass& last = waypoints[static_cast<size_t>(waypointCount - 1)];
    return PointClass{last.x, last.y};
}

int FlightPathClass::HasLastPoint(int32_t x, int32_t y) const
{
    return waypointCount > 0 && LastPoint(0, 0) == PointClass{x, y} ? 1 : 0;
}

void FlightPathClass::SetStep(int32_t newStep)
{
    // The step divides the walks into points: 0 or less would divide by zero or never
    // place a point.
    step = newStep < 1 ? 1 : newStep;
}

// ---- Lines ---------------------------------------------------------------------------------

void FlightPathClass::WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind, int32_t spacing,
                               bool accelerating, int32_t increment)
{
    const int32_t first = waypointCount;
    const int64_t dx = std::llabs(static_cast<int64_t>(x2) - x1);
    const int64_t dy = std::llabs(static_cast<int64_t>(y2) - y1);
    const int32_t sx = x2 >= x1 ? 1 : -1;
    const int32_t sy = y2 >= y1 ? 1 : -1;
    const int64_t every = spacing < 1 ? 1 : spacing;
    int64_t e = 0;
    int32_t x = x1;
    int32_t y = y1;
    int64_t sincePoint = 0;
    int64_t extra = 0;
    // An exact diagonal counts as y-major, where x then moves on every step.
    const bool xMajor = dx > dy;
    const int64_t steps = xMajor ? dx : dy;
    for (int64_t i = 1; i <= steps; ++i) {
        if (xMajor) {
            x += sx;
            e += dy;
            // The strict test can leave y one pixel short when the walk ends: in the (10, 4)
            // example, step 10 stands on (10, 3). The check after the loop supplies the true end.
            if (e > dx) {
                e -= dx;
                y += sy;
            }
        } else {
            // The y-major walk moves x on every step whose accumulated dx is above 0, so
            // on the first one whenever dx is.
            y += sy;
            e += dx;
            if (e > 0) {
                e -= dy;
                x += sx;
            }
        }
        if (accelerating) {
            ++sincePoint;
            // The gap widens after each point: with step 4 and increment 2 the points fall after
            // 4, 10 and 18 pixels of the longer axis.
            if (sincePoint >= step + extra) {
                AppendPoint(x, y, kind);
                sincePoint = 0;
                extra += increment;
            }
        } else if (i % every == 0) {
            AppendPoint(x, y, kind);
        }
    }
    // Prevents a double point when the spacing divides the walk evenly. A line of no length adds
    // nothing if the plan already ends there, and then gets no leg either.
    if (!HasLastPoint(x2, y2)) {
        AppendPoint(x2, y2, kind);
    }
    RecordLeg(first);
}

void FlightPathClass::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind)
{
    WalkLine(x1, y1, x2, y2, kind, step, false, 0);
}

// Takes its own spacing so that the points can lie at another density than the flight's step.
void FlightPathClass::AddFinalLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind,
                                  int32_t spacing)
{
    WalkLine(x1, y1, x2, y2, kind, spacing, false, 0);
}

void FlightPathClass::AddAcceleratingLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t kind,
                                          int32_t increment)
{
    WalkLine(x1, y1, x2, y2, kind, step, true, increment);
}

namespace {

// The end of a heading line of the given length from (x, y): the heading vector's length is
// taken in whole pixels; a vector of no length gives no line.
PointClass HeadingEnd(int32_t x, int32_t y, int32_t length, int32_t hx, int32_t hy)
{
    const double hxd = hx;
    const double hyd = hy;
    // Heading (3, 4) has length 5, so a line of 20 ends at (12, 16) from the origin. For (1, 1)
    // the length 1.41 is cut to 1, and the end is (20, 20).
    const int64_t h = static_cast<int64_t>(std::sqrt(hxd * hxd + hyd * hyd));
    if (h == 0) {
        return PointClass{x, y};
    }
    // Multiplying before dividing keeps the precision that an integer quotient taken first would
    // lose.
    return PointClass{static_cast<int32_t>(x + static_cast<int64_t>(length) * hx / h),
                      static_cast<int32_t>(y + static_cast<int64_t>(length) * hy / h)};
}

} // namespace

void FlightPathClass::AddHeadingLine(int32_t x, int32_t y)
{
    // The length is the current turnSize, so the plans that halve it also get a shorter heading
    // line.
    const PointClass end = HeadingEnd(x, y, turnSize, headingX, headingY);
    AddLine(x, y, end.x, end.y, kWaypointHeading);
}

void FlightPathClass::AddHeadingFinalLeg(int32_t x, int32_t y, int32_t spacing)
{
    const PointClass end = HeadingEnd(x, y, turnSize, headingX, headingY);
    AddFinalLeg(x, y, end.x, end.y, kWaypointHeading, spacing);
}

// ---- Turns ---------------------------------------------------------------------------------

int32_t FlightPathClass::GetHeadingAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    // The heading is the direction between the last two points placed. Before there are two, the
    // direct way from start to target stands in for it.
    if (waypointCount < 2) {
        return Angle(PointClass{x1, y1}, PointClass{x2, y2});
    }
    const WaypointClass& a = waypoints[static_cast<size_t>(waypointCount - 2)];
    const WaypointClass& b = waypoints[static_cast<size_t>(waypointCount - 1)];
    return Angle(PointClass{a.x, a.y}, PointClass{b.x, b.y});
}

int FlightPathClass::IsTargetOnSide(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    // No flown heading exists yet to compare with, so the answer is fixed at 1.
    if (waypointCount < 2) {
        return 1;
    }
    const int32_t o = GetHeadingAngle(x1, y1, x2, y2);
    const int32_t opposite = AddAngle(o + 180, 0);
    const int32_t low = o < opposite ? o : opposite;
    const int32_t high = o < opposite ? opposite : o;
    const int32_t toTarget = Angle(LastPoint(x1, y1), PointClass{x2, y2});
    return toTarget >= low && toTarget <= high ? 1 : 0;
}

void FlightPathClass::Turn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int toward)
{
    const int32_t heading = GetHeadingAngle(x1, y1, x2, y2);
    const int onSide = IsTargetOnSide(x1, y1, x2, y2);
    // The turn toward the target circles to the left of the heading when the target lies
    // on that side; the loop and the turn-in circle the other way.
    const int left = toward ? onSide : !onSide;
    // The circle is laid so that the last point sits on it at centreAngle, a quarter turn from the
    // heading. Moving along the circle in direction d then starts off along the heading, without a
    // kink: for heading 90 and d = 1 the last point is at angle 0.
    const int32_t centreAngle = AddAngle(left ? heading - 90 : heading + 90, 0);
    const int32_t d = left ? 1 : -1;
    const PointClass last = LastPoint(x1, y1);
    const PointClass onCircle = CircleOffset(centreAngle);
    const PointClass centre{last.x - onCircle.x, last.y - onCircle.y};
    // From here on the target and the tangent points are relative to the centre, as TangentPoints
    // expects a circle around (0, 0).
    const int32_t tx = x2 - centre.x;
    const int32_t ty = y2 - centre.y;
    PointClass first;
    PointClass second;
    if (!TangentPoints(tx, ty, turnRadius, &first, &second)) {
        return; // the target is the centre: no tangent, no arc
    }
    const int32_t a1 = Angle(PointClass{0, 0}, first);
    const int32_t a2 = Angle(PointClass{0, 0}, second);
    AddArc(centre, a1, a2, d, centreAngle, tx, ty);
}

void FlightPathClass::AddArc(PointClass centre, int32_t a1, int32_t a2, int32_t d, int32_t start, int32_t tx,
                             int32_t ty)
{
    // How far the direction of travel at the candidate's point leads toward the target.
    auto lead = [&](int32_t a) {
        const PointClass t = CircleOffset(a);
        const PointClass ahead = CircleOffset(a + d);
        const PointClass behind = CircleOffset(a - d);
        const int64_t vx = ahead.x - behind.x;
        const int64_t vy = ahead.y - behind.y;
        return (static_cast<int64_t>(tx) - t.x) * vx + (static_cast<int64_t>(ty) - t.y) * vy;
    };
    const int64_t p1 = lead(a1);
    const int64_t p2 = lead(a2);
    int32_t end = 0;
    // The second candidate wins if both are positive; if neither is, the less unfavourable one is
    // taken, so an end is always chosen.
    if (p2 > 0) {
        end = a2;
    } else if (p1 > 0) {
        end = a1;
    } else {
        end = p2 > p1 ? a2 : a1;
    }
    // The walk below compares for equality with angles in 0 to 359, so the end must be in the same
    // range.
    end = AddAngle(end, 0);

    const int32_t first = waypointCount;
    // The spacing is counted in degrees here: curveSpacing 2 and step 5 place a point every 10
    // degrees.
    const int64_t every =
        static_cast<int64_t>(curveSpacing) * step < 1 ? 1 : static_cast<int64_t>(curveSpacing) * step;
    int32_t angle = AddAngle(start, 0);
    // One degree a step: the end comes within a full circle, which bounds the walk for
    // any other step as well.
    for (int32_t count = 1; count <= 360; ++count) {
        // The angle moves before it is compared, so an end equal to the start means a full circle.
        angle = AddAngle(angle, d);
        if (count % every == 0) {
            const PointClass offset = CircleOffset(angle);
            AppendPoint(centre.x + offset.x, centre.y + offset.y, kWaypointCurve);
        }
        // The tangent point itself is placed only if the count falls on it. An arc of 25 degrees
        // with points every 10 ends at its 20-degree point, and the next piece goes on from there;
        // an arc shorter than the spacing adds no points.
        if (angle == end) {
            break;
        }
    }
    RecordLeg(first);
}

void FlightPathClass::AddTurnToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Turn(x1, y1, x2, y2, 1);
}

void FlightPathClass::AddCurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    AddTurnToward(x1, y1, x2, y2);
    // Read again after the turn, because the line has to start where the arc really ended, or at
    // the old last point if no arc was added.
    const PointClass last = LastPoint(x1, y1);
    AddLine(last.x, last.y, x2, y2, kWaypointLine);
}

void FlightPathClass::AddLoop(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Turn(x1, y1, x2, y2, 0);
    const PointClass last = LastPoint(x1, y1);
    AddLine(last.x, last.y, x2, y2, kWaypointLine);
}

void FlightPathClass::AddTurnIn(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Turn(x1, y1, x2, y2, 0);
    const PointClass last = LastPoint(x1, y1);
    const double dx = static_cast<double>(x2) - last.x;
    const double dy = static_cast<double>(y2) - last.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The line stops turnRadius short of the target, which leaves room for the piece that follows;
    // a target already within that distance gets no line. With radius 100 and a target 300 pixels
    // away the line covers about 200.
    if (length > turnRadius) {
        const PointClass offset = CircleOffset(Angle(last, PointClass{x2, y2}));
        const double shorter = length - turnRadius;
        // The offset is used as a vector of length turnRadius, so dividing by that radius scales
        // it to the wanted length.
        const int32_t ex = last.x + TruncateCoordinate(shorter * offset.x / turnRadius);
        const int32_t ey = last.y + TruncateCoordinate(shorter * offset.y / turnRadius);
        AddLine(last.x, last.y, ex, ey, kWaypointLine);
    }
}

// ---- Curves --------------------------------------------------------------------------------

void FlightPathClass::AddCurvePoints(int32_t originX, int32_t originY, const PointClass p[4])
{
    // For curves the spacing is a least distance in pixels: a sample is kept only if it lies
    // farther than this from the last point placed, which may belong to the piece before. The end
    // point is not added and no leg is recorded; both are left to the callers.
    const int64_t spacing = static_cast<int64_t>(curveSpacing) * step;
    for (double t = 0.0; t <= 1.0; t += kBezierStep) {
        const PointClass b = BezierAt(p, t);
        const PointClass point{originX + b.x, originY + b.y};
        if (IsFartherThan(LastPoint(originX, originY), point, spacing)) {
            AppendPoint(point.x, point.y, kWaypointCurve);
        }
    }
}

void FlightPathClass::AddPadCurve(int32_t ax, int32_t ay)
{
    if (!IsValidPad(padIndex)) {
        return;
    }
    const int32_t first = waypointCount;
    AddCurvePoints(ax, ay, padCurves[padIndex]);
    RecordLeg(first);
}

void FlightPathClass::AddBezierShape(int32_t x1, int32_t y1, int32_t dx, int32_t dy, int32_t shape)
{
    if (shape < 0 || shape >= kBezierShapeCount) {
        return;
    }
    // Must be set before the curve is sampled, as it still holds the target of the previous shot
    // with this shape.
    theBezierShapes[shape][3] = PointClass{dx, dy};
    AddCurvePoints(x1, y1, theBezierShapes[shape]);
}

// Answers the first sample more than `step` pixels from the start of the pad's curve, relative to
// the pad's anchor. If the whole curve is closer than that, its last sample is returned; an
// invalid pad gives (0, 0).
PointClass FlightPathClass::GetBezierPoint() const
{
    if (!IsValidPad(padIndex)) {
        return PointClass{0, 0};
    }
    const PointClass* curve = padCurves[padIndex];
    PointClass b{0, 0};
    for (double t = 0.0; t <= 1.0; t += kBezierStep) {
        b = BezierAt(curve, t);
        if (IsFartherThan(curve[0], b, step)) {
            return b;
        }
    }
    return b;
}

// ---- Plans ---------------------------------------------------------------------------------

void FlightPathClass::StartPlan(GameObjectClass* object, int32_t x1, int32_t y1, int32_t headingSpacing)
{
    const bool onPath = object->pathIndex < object->pathPoints && object->pathX && object->pathY;
    if (object->pathIndex == 0 || !onPath) {
        // Not flown yet; or an index with no point of the path under it, from which the
        // object goes on as from its centre.
        const int32_t fromX = object->pathIndex == 0 ? x1 : object->centreX;
        const int32_t fromY = object->pathIndex == 0 ? y1 : object->centreY;
        if (headingSpacing > 0) {
            AddHeadingFinalLeg(fromX, fromY, headingSpacing);
        } else {
            AddHeadingLine(fromX, fromY);
        }
        return;
    }
    const int32_t x = object->pathX[object->pathIndex];
    const int32_t y = object->pathY[object->pathIndex];
    // The two points give GetHeadingAngle a heading at once, so an object replanned in mid-flight
    // turns away from its present course instead of starting straight at the target.
    AppendPoint(x, y, kWaypointLine);
    // One step of 2 pixels the way the object faces.
    const SpriteSetClass* set = object->spriteSet;
    const int32_t directions =
        set && object->sequence >= 0 && static_cast<size_t>(object->sequence) < set->directionCounts.size()
            ? static_cast<int32_t>(set->directionCounts[static_cast<size_t>(object->sequence)])
            : 0;
    static const DirectionClass direction;
    const PointClass back = direction.GetBackStep(object->column, directions, 2);
    // GetBackStep points backward, so subtracting it moves ahead.
    AppendPoint(x - back.x, y - back.y, kWaypointLine);
}

void FlightPathClass::BeginFlight(GameObjectClass* object, int32_t x1, int32_t y1, int32_t newStep,
                                  int32_t newHeadingX, int32_t newHeadingY, int32_t headingSpacing)
{
    // The step and heading must be stored before StartPlan, whose heading line reads both.
    SetStep(newStep);
    headingX = newHeadingX;
    headingY = newHeadingY;
    StartPlan(object, x1, y1, headingSpacing);
}

void FlightPathClass::FlyToTurn(GameObjectClass* object, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                int32_t newStep, int32_t newHeadingX, int32_t newHeadingY)
{
    padIndex = object->slotIndex;
    BeginFlight(object, x1, y1, newStep, newHeadingX, newHeadingY, 0);
    AddCurveTo(x1, y1, x2, y2);
    // Holds the index of the point at (x2, y2), where the way out ends: AddCurveTo finishes there,
    // so it is the last point at this moment. It has to be taken before more pieces are added.
    object->bestDistance = static_cast<int16_t>(waypointCount - 1);
}

void FlightPathClass::CommitWithFinalLeg(GameObjectClass* object, int32_t x1, int32_t y1, int32_t x,
                                         int32_t y)
{
    const PointClass last = LastPoint(x1, y1);
    AddFinalLeg(last.x, last.y, x, y, kWaypointFinal, kFinalLegSpacing);
    CommitPath(object);
}

// Runs the given legs between the start and the final leg with turnSize halved, then restores it.
// The legs are a callable so that they read the halved value: with a turnSize of 60, a use inside
// them sees 30.
template <class Legs>
int FlightPathClass::PlanAtHalfTurn(GameObjectClass* object, int32_t x1, int32_t y1, PointClass end,
                                    int32_t newStep, int32_t newHeadingX, int32_t newHeadingY, Legs legs)
{
    if (!object) {
        return 0;
    }
    const int16_t savedTurnSize = turnSize;
    turnSize = static_cast<int16_t>(turnSize / 2);
    BeginFlight(object, x1, y1, newStep, newHeadingX, newHeadingY, kFinalLegSpacing);
    legs();
    CommitWithFinalLeg(object, x1, y1, end.x, end.y);
    turnSize = savedTurnSize;
    return 1;
}

int FlightPathClass::PlanFlight(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                int32_t newStep, int32_t newHeadingX, int32_t newHeadingY)
{
    return PlanAtHalfTurn(object, x1, y1, {x2, y2}, newStep, newHeadingX, newHeadingY,
                          [&] { AddCurveTo(x1, y1, x2, y2 - turnSize); });
}

int FlightPathClass::PlanAttackRun(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                   int32_t newStep, int32_t newHeadingX, int32_t newHeadingY)
{
    // Out to the target, then a loop back to a point above the start and a final leg down to the
    // start itself.
    return PlanAtHalfTurn(object, x1, y1, {x1, y1}, newStep, newHeadingX, newHeadingY, [&] {
        AddCurveTo(x1, y1, x2, y2);
        object->bestDistance = static_cast<int16_t>(waypointCount - 1);
        AddLoop(x1, y1, x1, y1 - turnSize);
    });
}

int FlightPathClass::PlanApproach(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                  int32_t newStep, int32_t newHeadingX, int32_t newHeadingY)
{
    if (!object) {
        return 0;
    }
    FlyToTurn(object, x1, y1, x2, y2, newStep, newHeadingX, newHeadingY);
    // Heads back toward the start but ends turnRadius short of it, since AddTurnIn leaves that
    // distance free.
    AddTurnIn(x1, y1, x1, y1);
    CommitPath(object);
    return 1;
}

int FlightPathClass::PlanLanding(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                 int32_t newStep, int32_t newHeadingX, int32_t newHeadingY)
{
    if (!object) {
        return 0;
    }
    FlyToTurn(object, x1, y1, x2, y2, newStep, newHeadingX, newHeadingY);

    const GameObjectClass* airfield = GameRuleClass::GetLinkedObject(object);
    // Without an airfield or a valid pad the way out is still committed, so the object has a path
    // even though the answer is 0.
    if (!airfield || !IsValidPad(padIndex)) {
        CommitPath(object);
        return 0;
    }
    // The pad's anchor: the airfield's draw point, its first weapon point, the pad offset.
    PointClass anchor{airfield->drawX + thePadOffsets[padIndex].x,
                      airfield->drawY + thePadOffsets[padIndex].y};
    const SpriteFrameClass* frame = airfield->spriteSet ? airfield->spriteSet->GetFrame(0, 0, 0) : nullptr;
    if (frame) {
        anchor.x += frame->muzzle1X;
        anchor.y += frame->muzzle1Y;
    }
    PointClass* curve = padCurves[padIndex];
    // Aims at the curve's second control point. A Bezier curve leaves its first point in the
    // direction of its second, so once the first is moved to the end of this line the curve
    // carries on in nearly the same direction.
    AddTurnIn(x1, y1, anchor.x + curve[1].x, anchor.y + curve[1].y);
    // The curve starts where the turn-in ended, and the pad remembers it.
    const PointClass last = LastPoint(x1, y1);
    curve[0] = PointClass{last.x - anchor.x, last.y - anchor.y};
    AddPadCurve(anchor.x, anchor.y);
    const PointClass curveEnd = LastPoint(x1, y1);
    // The sampled curve stops short of its own end, and this line closes the gap down to the pad.
    AddLine(curveEnd.x, curveEnd.y, anchor.x, anchor.y, kWaypointFinal);
    CommitPath(object);
    return 1;
}

void FlightPathClass::AddStraight(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t newStep)
{
    SetStep(newStep);
    // WalkLine leaves out the start, so it is added by hand. It comes before the line's leg and
    // belongs to none.
    AppendPoint(x1, y1, kWaypointLine);
    AddLine(x1, y1, x2, y2, kWaypointLine);
}

int FlightPathClass::PlanLine(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                              int32_t newStep)
{
    if (!object) {
        return 0;
    }
    AddStraight(x1, y1, x2, y2, newStep);
    // The object gets only the points here: the legs go back to the pool, and its slots and
    // pathIndex stay as they are.
    ReturnLegs(this);
    ReplacePointPath(object);
    ClearWaypoints();
    return 1;
}

int FlightPathClass::PlanLineKeepIndex(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2,
                                       int16_t y2, int32_t newStep)
{
    if (!object) {
        return 0;
    }
    AddStraight(x1, y1, x2, y2, newStep);
    CommitPathKeepIndex(object);
    return 1;
}

int FlightPathClass::PlanLineReset(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                   int32_t newStep)
{
    if (!object) {
        return 0;
    }
    // Drops points left from an unfinished plan, which would otherwise come first in the new path.
    ClearWaypoints();
    AddStraight(x1, y1, x2, y2, newStep);
    CommitPath(object);
    return 1;
}

int FlightPathClass::PlanAcceleratingLine(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2,
                                          int16_t y2, int32_t newStep, int32_t increment)
{
    if (!object) {
        return 0;
    }
    ClearWaypoints();
    SetStep(newStep);
    AppendPoint(x1, y1, kWaypointLine);
    AddAcceleratingLine(x1, y1, x2, y2, kWaypointLine, increment);
    CommitPath(object);
    return 1;
}

int FlightPathClass::PlanCurve(GameObjectClass* object, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                               int32_t newStep, int32_t shape)
{
    if (!object) {
        return 0;
    }
    SetStep(newStep);
    const int known = shape >= 0 && shape < kBezierShapeCount ? 1 : 0;
    if (known) {
        AddBezierShape(x1, y1, x2 - x1, y2 - y1, shape);
    } else {
        // No such shape: the shot still reaches its target, on a straight line.
        AddLine(x1, y1, x2, y2, kWaypointLine);
        ReturnLegs(this);
    }
    // The sampled curve does not reach its last control point, so the target is added unless the
    // straight line already ended on it.
    if (!HasLastPoint(x2, y2)) {
        AppendPoint(x2, y2, kWaypointLine);
    }
    // The old legs hold indices into the point arrays that are about to be replaced, so they must
    // go. No new ones follow, and pathIndex is not touched.
    ReturnLegs(object->slots);
    ReplacePointPath(object);
    ClearWaypoints();
    // An answer of 0 for an unknown shape still means that a path was set.
    return known;
}

// ---- Commits -------------------------------------------------------------------------------

void FlightPathClass::ReturnLegs(PtrListClass* list)
{
    if (!list) {
        return;
    }
    while (list->HasItems()) {
        ReturnPooledWaypoint(static_cast<WaypointClass*>(list->RemoveHead()));
    }
}

void FlightPathClass::ReplacePointPath(GameObjectClass* object)
{
    // The object counts its points in 16 bits: a longer plan keeps its first 65,535 points,
    // and no leg may name a point past them.
    const int32_t count = waypointCount < kMaxPathPoints ? waypointCount : kMaxPathPoints;
    // With 70,000 points, a leg (60000, 69999) is cut to (60000, 65534), and one that starts at
    // 66000 is removed and returned to the pool.
    if (count < waypointCount) {
        Position pos = GetHeadPosition();
        while (pos) {
            // GetNext moves pos on, so the leg's own position is kept for removing it.
            Position here = pos;
            WaypointClass* leg = static_cast<WaypointClass*>(GetNext(pos));
            if (leg->x >= count) {
                RemoveAtPosition(here);
                ReturnPooledWaypoint(leg);
            } else if (leg->y >= count) {
                leg->y = count - 1;
            }
        }
    }
    // The arrays belong to the object, and new ones of exactly the needed size replace them;
    // pathPoints is updated with them so that the three agree.
    delete[] object->pathX;
    delete[] object->pathY;
    object->pathX = new int32_t[static_cast<size_t>(count)];
    object->pathY = new int32_t[static_cast<size_t>(count)];
    for (int32_t i = 0; i < count; ++i) {
        object->pathX[i] = waypoints[static_cast<size_t>(i)].x;
        object->pathY[i] = waypoints[static_cast<size_t>(i)].y;
    }
    object->pathPoints = static_cast<uint16_t>(count);
}

void FlightPathClass::Commit(GameObjectClass* object, int resetIndex)
{
    // An empty plan leaves the object's present path and legs untouched.
    if (waypointCount == 0) {
        return;
    }
    if (!object->slots) {
        object->slots = new PtrListClass;
    }
    // The order matters: the old legs leave first so that the slots end up with the new ones
    // alone, and ReplacePointPath must run while the new legs are still in the planner's list,
    // because that is where it trims them.
    ReturnLegs(object->slots);
    ReplacePointPath(object);
    while (HasItems()) {
        object->slots->AddTail(RemoveHead());
    }
    // The leg now belongs to the object's list, so the planner lets go of it.
    lastLeg = nullptr;
    // Without the reset the object continues at the same index in the new points.
    if (resetIndex) {
        object->pathIndex = 0;
    }
    ClearWaypoints();
}

void FlightPathClass::CommitPath(GameObjectClass* object)
{
    // With no object nothing is committed, and the plan stays in the planner.
    if (object) {
        Commit(object, 1);
    }
}

void FlightPathClass::CommitPathKeepIndex(GameObjectClass* object)
{
    if (object) {
        Commit(object, 0);
    }
}
