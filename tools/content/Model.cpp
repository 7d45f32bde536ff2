// The model renderer.
#include "tools/content/Model.h"

#include "core/Rotation.h"

#include <algorithm>
#include <cmath>

namespace {

// ---- Paints ------------------------------------------------------------------------------

struct Ramp {
    // Points at one of the constant tables below and owns nothing. RampColour takes the first
    // entry for light 0 and the last for light 1, so the order of a table is its order of
    // brightness.
    const uint8_t* entries;
    int32_t count;
};

// The owner ranges short of their palest entries, which read as white in the sun.
constexpr uint8_t kEarthOwner[] = {112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124};
constexpr uint8_t kViziduOwner[] = {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171};
constexpr uint8_t kSteel[] = {133, 134, 135, 136, 137, 138, 139, 62};
constexpr uint8_t kGunmetal[] = {133, 13, 134, 135, 14};
constexpr uint8_t kOlive[] = {240, 241, 242, 243, 244, 245, 246, 247};
// The violet entries that no owner row remaps.
constexpr uint8_t kViolet[] = {55, 56, 57, 58, 59, 60, 61};
constexpr uint8_t kDarkViolet[] = {55, 56, 57, 58};
constexpr uint8_t kBronze[] = {140, 141, 142, 143, 144, 145, 146, 147, 148,
                               149, 150, 151, 152, 153, 154, 155, 156, 157};
constexpr uint8_t kSkin[] = {79, 78, 77};
constexpr uint8_t kGlass[] = {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95};
constexpr uint8_t kCrystal[] = {58, 59, 60, 61, 158, 159, 63, 255};
constexpr uint8_t kLamp[] = {73, 74};
// The cycling glow, ordered by brightness as the palette first holds it.
constexpr uint8_t kFire[] = {6, 7, 10, 8, 9};
constexpr uint8_t kSignal[] = {233, 234, 235, 236, 237, 238, 239};
constexpr uint8_t kRed[] = {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
constexpr uint8_t kOrange[] = {42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
constexpr uint8_t kYellow[] = {64, 65, 66, 67, 68, 69, 70, 71, 72, 75, 76};
constexpr uint8_t kWhite[] = {15, 62, 63, 255};
constexpr uint8_t kGrey[] = {13, 14, 15, 62, 63};
constexpr uint8_t kConcrete[] = {248, 249, 250, 251, 252, 253};
constexpr uint8_t kGrass[] = {176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191};
constexpr uint8_t kSand[] = {192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207};
constexpr uint8_t kRock[] = {220, 221, 222, 223, 224, 225, 226, 227};
// Leaves in the fixed greens: scenery belongs to no owner, so no row remaps them.
constexpr uint8_t kFoliage[] = {96, 97, 98, 99, 100, 101, 102, 103, 104, 105};
constexpr uint8_t kWood[] = {192, 193, 194, 195, 196, 197, 198, 199, 200};
constexpr uint8_t kWater[] = {208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219};
constexpr uint8_t kOre[] = {228, 229, 230, 231, 232};

// Taking the array by reference lets the compiler supply the count, so a table can gain or lose
// entries without a second number to keep in step.
template <size_t N> constexpr Ramp R(const uint8_t (&a)[N])
{
    return {a, static_cast<int32_t>(N)};
}

// Only the owner paint depends on the side; every other paint ignores it. A value without a case,
// such as Count, falls back to grey.
Ramp RampOf(Paint paint, int32_t side)
{
    switch (paint) {
    case Paint::Owner:
        return side == 380 ? R(kViziduOwner) : R(kEarthOwner);
    case Paint::Steel:
        return R(kSteel);
    case Paint::Gunmetal:
        return R(kGunmetal);
    case Paint::Olive:
        return R(kOlive);
    case Paint::Violet:
        return R(kViolet);
    case Paint::DarkViolet:
        return R(kDarkViolet);
    case Paint::Bronze:
        return R(kBronze);
    case Paint::Skin:
        return R(kSkin);
    case Paint::Glass:
        return R(kGlass);
    case Paint::Crystal:
        return R(kCrystal);
    case Paint::Lamp:
        return R(kLamp);
    case Paint::Fire:
        return R(kFire);
    case Paint::Signal:
        return R(kSignal);
    case Paint::Red:
        return R(kRed);
    case Paint::Orange:
        return R(kOrange);
    case Paint::Yellow:
        return R(kYellow);
    case Paint::White:
        return R(kWhite);
    case Paint::Grey:
        return R(kGrey);
    case Paint::Concrete:
        return R(kConcrete);
    case Paint::Grass:
        return R(kGrass);
    case Paint::Sand:
        return R(kSand);
    case Paint::Rock:
        return R(kRock);
    case Paint::Foliage:
        return R(kFoliage);
    case Paint::Wood:
        return R(kWood);
    case Paint::Water:
        return R(kWater);
    case Paint::Ore:
        return R(kOre);
    default:
        return R(kGrey);
    }
}

uint8_t RampColour(const Ramp& ramp, double light)
{
    // Highlights can push the light above 1, so it is clamped before it becomes an index. The half
    // rounds to the nearest entry: light 0.6 on the five fire entries gives 0.6 x 4 + 0.5 = 2.9,
    // so index 2.
    const double l = std::clamp(light, 0.0, 1.0);
    const int32_t i = static_cast<int32_t>(l * (ramp.count - 1) + 0.5);
    return ramp.entries[std::clamp(i, 0, ramp.count - 1)];
}

// ---- Vectors and rotations -----------------------------------------------------------------

Vec3 Plus(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 Sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 Scale(Vec3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalised(Vec3 a)
{
    const double l = std::sqrt(Dot(a, a));
    // A vector without length has no direction, so straight up is returned instead of dividing by
    // zero.
    return l > 0 ? Scale(a, 1 / l) : Vec3{0, 0, 1};
}

// m x v and its transpose.
Vec3 Apply(const double m[3][3], Vec3 v)
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
// For a pure rotation the transpose is the inverse, so with toWorld this takes world vectors back
// into the part's own space.
Vec3 ApplyTransposed(const double m[3][3], Vec3 v)
{
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

void Multiply(const double a[3][3], const double b[3][3], double out[3][3])
{
    // The product is gathered in a local array first, because out may be one of the factors:
    // Rotate passes the frame's matrix as both a and out, and writing directly would spoil entries
    // still to be read.
    double r[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            out[i][j] = r[i][j];
        }
    }
}

double Sine(int32_t degrees)
{
    // The remainder of a negative number is negative in C++, so a turn is added before the second
    // remainder: -90 becomes 270, a valid table index.
    return theSineTable[((degrees % 360) + 360) % 360];
}
double Cosine(int32_t degrees)
{
    return theCosineTable[((degrees % 360) + 360) % 360];
}

// Rotation about axis 0 (x), 1 (y) or 2 (z).
void AxisRotation(int axis, int32_t degrees, double r[3][3])
{
    const double s = Sine(degrees);
    const double c = Cosine(degrees);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = i == j ? 1 : 0;
        }
    }
    if (axis == 2) {
        r[0][0] = c;
        r[0][1] = -s;
        r[1][0] = s;
        r[1][1] = c;
    } else if (axis == 1) {
        // Positive pitch raises +x: x' = x c - z s, z' = x s + z c.
        r[0][0] = c;
        r[0][2] = -s;
        r[2][0] = s;
        r[2][2] = c;
    } else {
        // Positive roll raises +y toward +z.
        r[1][1] = c;
        r[1][2] = -s;
        r[2][1] = s;
        r[2][2] = c;
    }
}

// Unsigned arithmetic wraps without trouble for negative coordinates too. The same cell gives the
// same number in each run, so damage drawn from it keeps its pattern.
uint32_t Hash3(int32_t x, int32_t y, int32_t z)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(z) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

int32_t Floor(double v)
{
    const int32_t i = static_cast<int32_t>(v);
    // The cast cuts toward zero, so a negative fraction has to go one lower: -1.5 is cut to -1 and
    // returned as -2, while -2.0 stays -2.
    return v < i ? i - 1 : i;
}

// ---- Intersections -------------------------------------------------------------------------

// The sun: from the north-west, high.
const Vec3 kSun = Normalised({-0.45, 0.35, 0.82});
// Unit length, for shading only. The rays that RenderModel traces have the same direction but are
// left unnormalised, so that their t counts units of height.
const Vec3 kViewRay = Normalised({0, kHeightScale, -1});
constexpr double kTop = 400; // the height the view rays start from

// The normal need not have unit length as long as d is scaled with it; the slanted planes in
// Prepare rely on this, and Hit normalises the result at the end.
struct Plane {
    Vec3 n;
    double d; // inside: n . p <= d
};

// A part made ready for rays: world to part rotation, centre, its box's planes.
struct Prepared {
    const PartClass* part = nullptr;
    double toPart[3][3];
    double toWorld[3][3];
    Vec3 centre;
    // Exactly enough for a box with every option: 6 faces, 8 bevels, 1 nose, 1 tail, 2 bow planes
    // and 2 hips make 20. Another kind of cut needs a larger array, since nothing checks the count
    // when planes are added.
    Plane planes[20];
    int32_t planeCount = 0;
    int32_t x0, y0, x1, y1;                        // the canvas pixels it may cover
    Vec3 low, high;                                // its world box
    double groundX0, groundY0, groundX1, groundY1; // where its shadow may fall
};

// The stretch of a ray still inside a part. Each clip may raise t0 or lower t1, and the stretch is
// empty once t0 passes t1. The normal goes with t0, so whatever moves the entry has to set it as
// well; cap marks an entry through the building ceiling.
struct Interval {
    double t0;
    double t1;
    Vec3 normal; // part space, at t0
    bool cap = false;
};

// Cuts the stretch by one half-space. A ray running against the normal enters there, one running
// with it leaves. For the plane z <= 5 and a ray from z = 10 with d.z = -1, denom is -1 and dist
// is -5, so it enters at t = 5.
bool ClipPlane(const Plane& p, Vec3 o, Vec3 d, Interval& iv)
{
    const double denom = Dot(p.n, d);
    const double dist = p.d - Dot(p.n, o);
    // A ray parallel to the plane is inside for its whole length or not at all, and there is no t
    // to divide out.
    if (denom == 0) {
        return dist >= 0;
    }
    const double t = dist / denom;
    if (denom < 0) {
        if (t > iv.t0) {
            iv.t0 = t;
            iv.normal = p.n;
        }
    } else if (t < iv.t1) {
        iv.t1 = t;
    }
    return iv.t0 <= iv.t1;
}

// A box with its cuts is the common part of its half-spaces, so clipping by them one after another
// leaves exactly the stretch inside. The order of planes matters only for which normal is kept
// when two entries coincide.
bool HitBox(const Prepared& pr, Vec3 o, Vec3 d, Interval& iv)
{
    for (int32_t i = 0; i < pr.planeCount; ++i) {
        if (!ClipPlane(pr.planes[i], o, d, iv)) {
            return false;
        }
    }
    return true;
}

// The roots of A t^2 + B t + C; false when there are none.
bool Roots(double A, double B, double C, double& r0, double& r1)
{
    // The caller has to rule out A = 0, because both roots are divided by it. With a negative A
    // the two formulas come out in reverse order, so they are swapped to keep r0 <= r1 for the
    // callers.
    const double disc = B * B - 4 * A * C;
    if (disc < 0) {
        return false;
    }
    const double s = std::sqrt(disc);
    r0 = (-B - s) / (2 * A);
    r1 = (-B + s) / (2 * A);
    if (r0 > r1) {
        std::swap(r0, r1);
    }
    return true;
}

// The two flat ends are clipped first, then the curved side within what they leave. Dividing x and
// y by the half sizes turns an elliptical section into a unit circle, and t is unchanged because
// origin and direction are scaled alike.
bool HitCylinder(const PartClass& p, Vec3 o, Vec3 d, Interval& iv)
{
    const double a = p.half.x;
    const double b = p.half.y;
    const double c = p.half.z;
    // The slab |z| <= c.
    if (!ClipPlane({{0, 0, 1}, c}, o, d, iv) || !ClipPlane({{0, 0, -1}, c}, o, d, iv)) {
        return false;
    }
    // r(z) = al + be z scales the radius from 1 at the base to the taper at the top.
    const double be = (p.taper - 1) / (2 * c);
    // With c = 4 and taper 0.5, be is -0.0625 and al is 0.75, so the scale is 1 at z = -4 and 0.5
    // at z = 4. Taper 1 makes be zero, which is a plain cylinder.
    const double al = 1 + be * c;
    const Vec3 so{o.x / a, o.y / b, o.z};
    const Vec3 sd{d.x / a, d.y / b, d.z};
    const double rz = al + be * so.z;
    // These are the coefficients of x^2 + y^2 - r(z)^2 along the ray; the point is inside where
    // the sum is zero or less. A is negative when the ray runs steeper than the cone's side.
    const double A = sd.x * sd.x + sd.y * sd.y - be * be * sd.z * sd.z;
    const double B = 2 * (so.x * sd.x + so.y * sd.y - be * sd.z * rz);
    const double C = so.x * so.x + so.y * so.y - rz * rz;
    // Half the gradient of that sum, with x and y divided by the half sizes again to leave the
    // scaled space. It is not of unit length; Hit takes care of that.
    auto normalAt = [&](double t) {
        const Vec3 q = Plus(so, Scale(sd, t));
        return Vec3{q.x / a, q.y / b, -be * (al + be * q.z)};
    };
    double r0 = 0;
    double r1 = 0;
    // The square term vanishes when the ray runs along the side, as it does down the axis of a
    // plain cylinder. What is left is a straight line in t, or a constant whose sign alone tells
    // inside from outside.
    if (std::fabs(A) < 1e-12) {
        if (std::fabs(B) < 1e-12) {
            return C <= 0;
        }
        const double t = -C / B;
        // A growing sum means the ray crosses the side on its way out; a falling one means it
        // comes in there and needs the side's normal.
        if (B > 0) {
            iv.t1 = std::min(iv.t1, t);
        } else if (t > iv.t0) {
            iv.t0 = t;
            iv.normal = normalAt(t);
        }
        return iv.t0 <= iv.t1;
    }
    if (A > 0) {
        if (!Roots(A, B, C, r0, r1)) {
            return false;
        }
        if (r0 > iv.t0) {
            iv.t0 = r0;
            iv.normal = normalAt(r0);
        }
        iv.t1 = std::min(iv.t1, r1);
        return iv.t0 <= iv.t1;
    }
    // A < 0: inside outside the roots (the other nappe lies beyond the slab).
    if (!Roots(A, B, C, r0, r1)) {
        // Without roots the sum stays negative, so the side cuts nothing and the stretch between
        // the flat ends stands as it is.
        return true;
    }
    // A stretch that starts before the first root begins inside and ends there at the latest.
    // Otherwise the inside resumes at the second root, which becomes the entry if the stretch
    // starts earlier.
    if (iv.t0 <= r0) {
        iv.t1 = std::min(iv.t1, r0);
        return iv.t0 <= iv.t1;
    }
    if (r1 > iv.t0) {
        iv.t0 = r1;
        iv.normal = normalAt(r1);
    }
    return iv.t0 <= iv.t1;
}

bool HitSphere(const PartClass& p, Vec3 o, Vec3 d, Interval& iv)
{
    // Dividing by the half sizes makes any ellipsoid the unit sphere. Both vectors are scaled
    // alike, so the roots are valid t values for the unscaled ray too.
    const Vec3 so{o.x / p.half.x, o.y / p.half.y, o.z / p.half.z};
    const Vec3 sd{d.x / p.half.x, d.y / p.half.y, d.z / p.half.z};
    double r0 = 0;
    double r1 = 0;
    if (!Roots(Dot(sd, sd), 2 * Dot(so, sd), Dot(so, so) - 1, r0, r1)) {
        return false;
    }
    if (r0 > iv.t0) {
        iv.t0 = r0;
        const Vec3 q = Plus(so, Scale(sd, r0));
        iv.normal = {q.x / p.half.x, q.y / p.half.y, q.z / p.half.z};
    }
    iv.t1 = std::min(iv.t1, r1);
    if (iv.t0 > iv.t1) {
        return false;
    }
    // Keeps the part where z is at least cut x half.z: -1 leaves the whole sphere, 0 the upper
    // half. A ray that enters through the cut gets the plane's downward normal.
    if (p.cut > -1) {
        return ClipPlane({{0, 0, -1}, -p.cut * p.half.z}, o, d, iv);
    }
    return true;
}

// The ray (world) against the part: the interval inside it, clipped to heights at or below
// `ceiling`; the normal at the entry in world space.
bool Hit(const Prepared& pr, Vec3 o, Vec3 d, double ceiling, double& t, Vec3& normal, bool& cap)
{
    // The ray is turned into part space instead of the part into world space. A rotation keeps
    // lengths, so t means the same in both and can be compared with the world planes below.
    const Vec3 lo = ApplyTransposed(pr.toWorld, Sub(o, pr.centre));
    const Vec3 ld = ApplyTransposed(pr.toWorld, d);
    Interval iv{-1e30, 1e30, {0, 0, 1}, false};
    bool inside = false;
    switch (pr.part->shape) {
    case Shape::Box:
        inside = HitBox(pr, lo, ld, iv);
        break;
    case Shape::Cylinder:
        inside = HitCylinder(*pr.part, lo, ld, iv);
        break;
    case Shape::Sphere:
        inside = HitSphere(*pr.part, lo, ld, iv);
        break;
    }
    if (!inside) {
        return false;
    }
    // Turned to world space before the ground and the ceiling are applied, because both are world
    // planes and the ceiling replaces the normal.
    Vec3 n = Apply(pr.toWorld, iv.normal);
    // The ground: nothing below it is seen, so a part may be sunk into it.
    if (d.z < 0) {
        // A falling ray ends at the ground: from height 400 with d.z = -1 that is t = 400. The
        // entry and its normal stay as they were.
        iv.t1 = std::min(iv.t1, o.z / -d.z);
    } else if (d.z > 0 && o.z < 0) {
        const double tg = -o.z / d.z;
        if (tg > iv.t0) {
            iv.t0 = tg;
        }
    }
    if (iv.t0 > iv.t1) {
        return false;
    }
    // The ceiling, a world plane z <= ceiling.
    if (d.z < 0) {
        // If the ray is still above the ceiling where it would enter the part, the entry moves
        // down to the ceiling and the surface seen is a flat cut facing up. With the ceiling at
        // 10, a ray from 400 with d.z = -1 gets there at t = 390.
        const double tc = (o.z - ceiling) / -d.z;
        if (tc > iv.t1) {
            return false;
        }
        if (tc > iv.t0) {
            iv.t0 = tc;
            n = {0, 0, 1};
            iv.cap = true;
        }
    } else if (d.z > 0) {
        // A rising ray, such as one toward the sun, leaves at the ceiling, so the part of a
        // building that is not yet up casts no shadow.
        iv.t1 = std::min(iv.t1, (ceiling - o.z) / d.z);
        if (iv.t0 > iv.t1) {
            return false;
        }
    } else if (o.z > ceiling) {
        return false;
    }
    // The stretch lies wholly behind the start. A ray that starts inside the part still passes
    // with a negative t, so callers that want only what lies ahead test t themselves.
    if (iv.t1 < 0) {
        return false;
    }
    t = iv.t0;
    normal = Normalised(n);
    cap = iv.cap;
    return true;
}

// Turns the part with the facing about the model's origin and then adds the offset unturned. Only
// a pointer to the part is kept, so the model must outlive the prepared list.
void Prepare(const PartClass& part, Vec3 modelOffset, const double facing[3][3], Prepared& pr)
{
    pr.part = &part;
    Multiply(facing, part.rotation, pr.toWorld);
    pr.centre = Plus(Apply(facing, part.offset), modelOffset);
    const double a = part.half.x;
    const double b = part.half.y;
    const double c = part.half.z;
    pr.planeCount = 0;
    if (part.shape == Shape::Box) {
        auto add = [&](double nx, double ny, double nz, double dist) {
            pr.planes[pr.planeCount++] = {{nx, ny, nz}, dist};
        };
        add(1, 0, 0, a);
        add(-1, 0, 0, a);
        add(0, 1, 0, b);
        add(0, -1, 0, b);
        add(0, 0, 1, c);
        add(0, 0, -1, c);
        if (part.bevel > 0) {
            // Each plane takes e off both faces that meet at an edge: at z = c the first one
            // allows x up to a - e. The four top and four upright edges are cut; the bottom ones
            // stay square.
            const double e = part.bevel;
            add(1, 0, 1, a + c - e);
            add(-1, 0, 1, a + c - e);
            add(0, 1, 1, b + c - e);
            add(0, -1, 1, b + c - e);
            add(1, 1, 0, a + b - e);
            add(1, -1, 0, a + b - e);
            add(-1, 1, 0, a + b - e);
            add(-1, -1, 0, a + b - e);
        }
        if (part.nose > 0) {
            // The slope starts at the top, run short of the front, and meets the front face nose
            // below the top. With a = 10, c = 4, nose 2 and run 5 it goes from z = 4 at x = 5 to z
            // = 2 at x = 10. Without a run it covers the whole length.
            const double run = part.noseRun > 0 ? part.noseRun : 2 * a;
            add(part.nose, 0, run, part.nose * (a - run) + run * c);
        }
        if (part.tail > 0) {
            // The nose mirrored to the -x end.
            const double run = part.tailRun > 0 ? part.tailRun : 2 * a;
            add(-part.tail, 0, run, part.tail * (a - run) + run * c);
        }
        if (part.bow > 0) {
            // Planes through the point (a, 0) and the corners (a - bow, +-b).
            add(b, part.bow, 0, b * a);
            add(b, -part.bow, 0, b * a);
        }
        if (part.hip > 0) {
            // A roof falling to both sides, by hip at the side faces. With run = b the slopes meet
            // in a ridge at full height; without a run each covers the whole width, and the ridge
            // at y = 0 lies hip / 2 below the top.
            const double run = part.hipRun > 0 ? part.hipRun : 2 * b;
            add(0, part.hip, run, part.hip * (b - run) + run * c);
            add(0, -part.hip, run, part.hip * (b - run) + run * c);
        }
    }
}

} // namespace

// ---- The builder -----------------------------------------------------------------------------

ModelClass::ModelClass()
{
    // The frame starts unturned, so parts added before any turn or shift are placed in the model's
    // own axes.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            frame_.m[i][j] = i == j ? 1 : 0;
        }
    }
}

// Saves turn and position together; Pop brings both back.
void ModelClass::Push()
{
    stack_.push_back(frame_);
}

void ModelClass::Pop()
{
    // A Pop without a matching Push leaves the frame unchanged.
    if (!stack_.empty()) {
        frame_ = stack_.back();
        stack_.pop_back();
    }
}

void ModelClass::Translate(double x, double y, double z)
{
    // The shift runs along the frame's own axes: after Yaw(90), Translate(5, 0, 0) moves 5 along
    // the model's y.
    frame_.t = Plus(frame_.t, Apply(frame_.m, {x, y, z}));
}

void ModelClass::Rotate(const double r[3][3])
{
    // Multiplying on the right makes the turn act about the axes as already turned, so the order
    // of calls matters: Pitch after Yaw tilts along the new heading. The position is not touched.
    Multiply(frame_.m, r, frame_.m);
}

void ModelClass::Yaw(int32_t degrees)
{
    double r[3][3];
    AxisRotation(2, degrees, r);
    Rotate(r);
}

void ModelClass::Pitch(int32_t degrees)
{
    double r[3][3];
    AxisRotation(1, degrees, r);
    Rotate(r);
}

void ModelClass::Roll(int32_t degrees)
{
    double r[3][3];
    AxisRotation(0, degrees, r);
    Rotate(r);
}

// Every shape comes through here. The current frame is copied into the part, so later turns and
// shifts do not move it.
PartClass& ModelClass::Add(Shape shape, Paint paint, double x, double y, double z, double a, double b,
                           double c)
{
    PartClass p;
    p.shape = shape;
    p.paint = paint;
    p.half = {a, b, c};
    p.layer = layer_;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            p.rotation[i][j] = frame_.m[i][j];
        }
    }
    p.offset = Plus(frame_.t, Apply(frame_.m, {x, y, z}));
    parts.push_back(p);
    // The reference points into the vector, and the next part added may move the vector's storage.
    // Set a part's extra fields at once and do not hold the reference across another add.
    return parts.back();
}

PartClass& ModelClass::Box(Paint paint, double x, double y, double z, double a, double b, double c)
{
    return Add(Shape::Box, paint, x, y, z, a, b, c);
}

PartClass& ModelClass::Cylinder(Paint paint, double x, double y, double z, double r, double halfLength)
{
    return Add(Shape::Cylinder, paint, x, y, z, r, r, halfLength);
}

PartClass& ModelClass::CylinderX(Paint paint, double x, double y, double z, double r, double halfLength)
{
    Push();
    Translate(x, y, z);
    // Turns the cylinder's own z axis onto +x, so a tapered end points forward.
    Pitch(-90);
    PartClass& p = Add(Shape::Cylinder, paint, 0, 0, 0, r, r, halfLength);
    Pop();
    // Pop restores only the frame and adds no part, so the reference is still valid.
    return p;
}

PartClass& ModelClass::CylinderY(Paint paint, double x, double y, double z, double r, double halfLength)
{
    Push();
    Translate(x, y, z);
    // Turns the cylinder's own z axis onto -y, so a taper set on the result narrows toward -y.
    Roll(90);
    PartClass& p = Add(Shape::Cylinder, paint, 0, 0, 0, r, r, halfLength);
    Pop();
    return p;
}

PartClass& ModelClass::Cone(Paint paint, double x, double y, double z, double r, double halfLength,
                            double taper)
{
    PartClass& p = Add(Shape::Cylinder, paint, x, y, z, r, r, halfLength);
    // A fraction of the base radius, not a radius: r = 4 with taper 0.25 ends at radius 1.
    p.taper = taper;
    return p;
}

PartClass& ModelClass::Sphere(Paint paint, double x, double y, double z, double a, double b, double c)
{
    return Add(Shape::Sphere, paint, x, y, z, a, b, c);
}

PartClass& ModelClass::Dome(Paint paint, double x, double y, double z, double a, double b, double c)
{
    PartClass& p = Add(Shape::Sphere, paint, x, y, z, a, b, c);
    // Cut at the middle, so z is the level of the flat base and c the full height above it.
    p.cut = 0;
    return p;
}

namespace {

// The whole degree nearest the direction of (x, y), through the tables.
int32_t DegreesOf(double x, double y)
{
    // Tries each degree and keeps the one whose direction passes closest to the point; ties keep
    // the smaller degree. A zero vector fits degree 0 at once, so a vertical strut gets a yaw of
    // 0.
    int32_t best = 0;
    double bestError = 1e30;
    for (int32_t d = 0; d < 360; ++d) {
        const double along = theCosineTable[d] * x + theSineTable[d] * y;
        const double across = theCosineTable[d] * y - theSineTable[d] * x;
        const double error = across < 0 ? -across : across;
        // The opposite direction has the same distance across, so it is ruled out by the sign
        // along: for (0, 5) both 90 and 270 fit, and only 90 has the point ahead.
        if (along >= 0 && error < bestError) {
            best = d;
            bestError = error;
        }
    }
    return best;
}

} // namespace

// Moves to a, turns to the heading, tilts to the slope and lays a cylinder with its middle half
// the length ahead. Both angles are whole degrees, so the far end may miss b slightly: half a
// degree over a length of 100 is about 0.9.
PartClass& ModelClass::Strut(Paint paint, Vec3 a, Vec3 b, double r)
{
    const Vec3 v = Sub(b, a);
    const double flat = std::sqrt(v.x * v.x + v.y * v.y);
    const double length = std::sqrt(Dot(v, v));
    Push();
    Translate(a.x, a.y, a.z);
    Yaw(DegreesOf(v.x, v.y));
    Pitch(DegreesOf(flat, v.z));
    PartClass& p = CylinderX(paint, length / 2, 0, 0, r, length / 2);
    Pop();
    return p;
}

// ---- Rendering ---------------------------------------------------------------------------------

uint8_t PaintColour(Paint paint, int32_t side, int32_t light)
{
    // The light is given in thousandths, so 500 means half way up the ramp.
    return RampColour(RampOf(paint, side), light / 1000.0);
}

namespace {

constexpr int32_t kSamples = 3; // per pixel along each axis

// The nine samples of a pixel gathered together. A sample counts as a hit, as a shadow, or as
// neither when it meets lit or unshadowed ground. Paint, light and depth mean something only when
// hits is above 0.
struct Pixel {
    int32_t hits = 0;
    int32_t shadows = 0;
    Paint paint = Paint::Steel;
    double light = 0;
    double depth = 0;
};

// Whether the ray toward the sun from o can meet the part's world box.
bool MayMeet(const Prepared& pr, Vec3 o)
{
    // Starting at 0 leaves out boxes behind the point. This is a cheap first test: a box that is
    // met still needs the exact Hit.
    double t0 = 0;
    double t1 = 1e30;
    const double os[3] = {o.x, o.y, o.z};
    const double ds[3] = {kSun.x, kSun.y, kSun.z};
    const double lo[3] = {pr.low.x, pr.low.y, pr.low.z};
    const double hi[3] = {pr.high.x, pr.high.y, pr.high.z};
    for (int i = 0; i < 3; ++i) {
        // A ray that keeps one coordinate cannot enter or leave through those two faces, so its
        // start decides and the division is skipped.
        if (ds[i] == 0) {
            if (os[i] < lo[i] || os[i] > hi[i]) {
                return false;
            }
            continue;
        }
        double a = (lo[i] - os[i]) / ds[i];
        double b = (hi[i] - os[i]) / ds[i];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

bool Blocked(const std::vector<Prepared>& parts, Vec3 o, double ceiling, const Prepared* self)
{
    for (const Prepared& pr : parts) {
        if (&pr == self || !MayMeet(pr, o)) {
            // Every part is convex: it never hides the sun from its own lit side.
            continue;
        }
        double t = 0;
        Vec3 n;
        bool cap = false;
        // The small distance keeps a part that touches the start point, or that contains it and so
        // gives a negative t, from counting as a blocker.
        if (Hit(pr, o, kSun, ceiling, t, n, cap) && t > 0.05) {
            return true;
        }
    }
    return false;
}

} // namespace

// Works in three steps: parts are prepared and boxed, each pixel is sampled, then colours are
// written. The last step waits for all samples because edge darkening compares a pixel with its
// neighbours. Pixels without enough hits or shadow keep what the canvas held.
void RenderModel(const ModelClass& model, const ModelViewClass& view, CanvasClass& canvas)
{
    double facing[3][3];
    AxisRotation(2, view.facing, facing);
    const Vec3 modelOffset{0, 0, view.altitude};

    std::vector<Prepared> parts;
    parts.reserve(model.parts.size());
    double highest = 0;
    for (const PartClass& part : model.parts) {
        // When a shadow is wanted, parts of other layers stay in the list because they still cast
        // it; the candidate test below keeps them out of the picture.
        if (view.layer >= 0 && part.layer != view.layer && !view.shadow) {
            continue;
        }
        Prepared pr;
        Prepare(part, modelOffset, facing, pr);
        // The canvas box of the part's corners, and the ground box of their shadows.
        double sx0 = 1e9, sy0 = 1e9, sx1 = -1e9, sy1 = -1e9;
        pr.low = {1e9, 1e9, 1e9};
        pr.high = {-1e9, -1e9, -1e9};
        double gx0 = 1e9, gy0 = 1e9, gx1 = -1e9, gy1 = -1e9;
        // The three bits of k choose the signs of x, y and z, so k = 5 is the corner (+, -, +).
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner{(k & 1 ? 1 : -1) * part.half.x, (k & 2 ? 1 : -1) * part.half.y,
                              (k & 4 ? 1 : -1) * part.half.z};
            const Vec3 w = Plus(pr.centre, Apply(pr.toWorld, corner));
            // Measured from the ground and including altitude; the building ceiling is a share of
            // it. With 20 as the highest, 50 per cent cuts at 10, while 5 per cent would give 1
            // and is raised to 1.3.
            highest = std::max(highest, w.z);
            pr.low = {std::min(pr.low.x, w.x), std::min(pr.low.y, w.y), std::min(pr.low.z, w.z)};
            pr.high = {std::max(pr.high.x, w.x), std::max(pr.high.y, w.y), std::max(pr.high.z, w.z)};
            const double sx = view.originX + w.x;
            // Canvas y grows downward, so both world y and height are subtracted.
            const double sy = view.originY - w.y - kHeightScale * w.z;
            sx0 = std::min(sx0, sx);
            sx1 = std::max(sx1, sx);
            sy0 = std::min(sy0, sy);
            sy1 = std::max(sy1, sy);
            // A corner sunk into the ground is treated as lying on it, since the sunk part casts
            // nothing.
            const double z = std::max(0.0, w.z);
            // A point's shadow slides away from the sun with its height: at z = 10 it lands about
            // 5.5 further along +x and 4.3 further along -y.
            const double gx = w.x - kSun.x / kSun.z * z;
            const double gy = w.y - kSun.y / kSun.z * z;
            // The box takes in the corner's foot point as well as its shadow, because the shadow
            // reaches from one to the other.
            gx0 = std::min(gx0, std::min(gx, w.x));
            gx1 = std::max(gx1, std::max(gx, w.x));
            gy0 = std::min(gy0, std::min(gy, w.y));
            gy1 = std::max(gy1, std::max(gy, w.y));
        }
        // A little slack, so rounding in MayMeet cannot reject a ray that just grazes the part.
        pr.low = Plus(pr.low, {-0.5, -0.5, -0.5});
        pr.high = Plus(pr.high, {0.5, 0.5, 0.5});
        pr.x0 = Floor(sx0) - 1;
        pr.y0 = Floor(sy0) - 1;
        pr.x1 = Floor(sx1) + 1;
        pr.y1 = Floor(sy1) + 1;
        pr.groundX0 = gx0 - 1;
        pr.groundY0 = gy0 - 1;
        pr.groundX1 = gx1 + 1;
        pr.groundY1 = gy1 + 1;
        parts.push_back(pr);
    }
    // A building going up shows at least its foundation slab.
    const double ceiling =
        view.builtPercent >= 100 ? 1e9 : std::max(1.3, highest * view.builtPercent / 100.0);

    const int32_t w = canvas.width;
    const int32_t h = canvas.height;
    std::vector<Pixel> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Both lists hold pointers into parts, which must not grow from here on. They live outside the
    // loops so that their storage is reused from pixel to pixel.
    std::vector<const Prepared*> candidates;
    std::vector<const Prepared*> shadowers;
    for (int32_t py = 0; py < h; ++py) {
        for (int32_t px = 0; px < w; ++px) {
            candidates.clear();
            for (const Prepared& pr : parts) {
                if (px >= pr.x0 && px <= pr.x1 && py >= pr.y0 && py <= pr.y1 &&
                    (view.layer < 0 || pr.part->layer == view.layer) && !view.shadowOnly) {
                    candidates.push_back(&pr);
                }
            }
            // The ground under the pixel, for the shadow.
            const double gx = px + 0.5 - view.originX;
            // The canvas mapping solved for height 0, with y turned back to grow upward.
            const double gy = -(py + 0.5 - view.originY);
            shadowers.clear();
            if (view.shadow) {
                for (const Prepared& pr : parts) {
                    if (gx >= pr.groundX0 && gx <= pr.groundX1 && gy >= pr.groundY0 && gy <= pr.groundY1) {
                        shadowers.push_back(&pr);
                    }
                }
            }
            if (candidates.empty() && shadowers.empty()) {
                continue;
            }
            Pixel& out = pixels[static_cast<size_t>(py) * w + px];
            int32_t paintVotes[static_cast<int>(Paint::Count)] = {};
            double paintLight[static_cast<int>(Paint::Count)] = {};
            double depthSum = 0;
            // The sun's shadow is looked up once a pixel: on the model at the first lit
            // sample, on the ground at the pixel's middle.
            int32_t inShade = -1;
            // -1 stands for not yet looked up, 0 for sunlit and 1 for shaded, here and in inShade.
            int32_t groundShade = -1;
            for (int32_t sy = 0; sy < kSamples; ++sy) {
                for (int32_t sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their thirds: pixel 10 is sampled at 10.17,
                    // 10.5 and 10.83.
                    const double u = px + (sx + 0.5) / kSamples;
                    const double v = py + (sy + 0.5) / kSamples;
                    // Starts so far back that the ray reaches the ground, at t = kTop, under the
                    // sample. All points of the ray share one canvas position, because y rises by
                    // kHeightScale for each unit of height lost.
                    const Vec3 o{u - view.originX, -(v - view.originY) - kHeightScale * kTop, kTop};
                    const Vec3 d{0, kHeightScale, -1};
                    double best = 1e30;
                    Vec3 bestNormal;
                    bool bestCap = false;
                    const Prepared* bestPart = nullptr;
                    for (const Prepared* pr : candidates) {
                        double t = 0;
                        Vec3 n;
                        bool cap = false;
                        // The test is strict, so where two surfaces lie at the same distance the
                        // part added first is seen.
                        if (Hit(*pr, o, d, ceiling, t, n, cap) && t < best) {
                            best = t;
                            bestNormal = n;
                            bestCap = cap;
                            bestPart = pr;
                        }
                    }
                    if (!bestPart) {
                        if (groundShade < 0) {
                            groundShade = 0;
                            const Vec3 g{gx, gy, 0};
                            for (const Prepared* pr : shadowers) {
                                double t = 0;
                                Vec3 n;
                                bool cap = false;
                                if (MayMeet(*pr, g) && Hit(*pr, g, kSun, ceiling, t, n, cap) && t > 0) {
                                    groundShade = 1;
                                    break;
                                }
                            }
                        }
                        // Only samples that miss the model add to the shadow, so hits and shadows
                        // together are at most nine.
                        out.shadows += groundShade;
                        continue;
                    }
                    const PartClass& part = *bestPart->part;
                    const Vec3 p = Plus(o, Scale(d, best));
                    Paint paint = part.paint;
                    double light = 0;
                    if (part.lit) {
                        // A lit part takes its glow as it is, without sun, shade, highlight or
                        // stripes. The ceiling and damage patterns below still apply to it.
                        light = part.glow;
                    } else {
                        const double diffuse = std::max(0.0, Dot(bestNormal, kSun));
                        // A face turned away from the sun keeps 0.18, one turned straight to it
                        // gets 0.80 before the viewer's share is added.
                        light = 0.18 + 0.62 * diffuse;
                        // Faces turned to the viewer read a little brighter than the far ones.
                        light += 0.12 * std::max(0.0, -Dot(bestNormal, kViewRay));
                        // The shadow ray starts a little off the surface, so that it does not
                        // begin inside the part or one lying flush with it.
                        const Vec3 lift = Plus(p, Scale(bestNormal, 0.3));
                        // A face turned away from the sun needs no lookup and leaves the answer
                        // open for a later sample that does face it.
                        if (diffuse > 0 && inShade < 0) {
                            inShade = Blocked(parts, lift, ceiling, bestPart) ? 1 : 0;
                        }
                        if (diffuse > 0 && inShade == 1) {
                            // Replaces the light and drops the viewer's share, so a shaded face
                            // lies between 0.18 and 0.38.
                            light = 0.18 + 0.2 * diffuse;
                        }
                        if (part.paint == Paint::Steel || part.paint == Paint::Glass ||
                            part.paint == Paint::Crystal || part.paint == Paint::Owner) {
                            // A highlight where the sun's reflection meets the eye.
                            const Vec3 reflect = Sub(Scale(bestNormal, 2 * Dot(bestNormal, kSun)), kSun);
                            double s = std::max(0.0, -Dot(reflect, kViewRay));
                            // Three squarings make the eighth power, which keeps the highlight
                            // tight: 0.9 becomes 0.43, but 0.5 only 0.004.
                            s = s * s;
                            s = s * s;
                            s = s * s;
                            light += 0.3 * s;
                        }
                        if (part.stripes > 0) {
                            const Vec3 local = ApplyTransposed(bestPart->toWorld, Sub(p, bestPart->centre));
                            // Bands are one unit wide, counted from the part's -x end in its own
                            // space, so they turn with the part and shift along it with
                            // stripePhase.
                            const int32_t band = Floor(local.x + part.half.x + part.stripePhase);
                            // With stripes = 4, bands 0, 4 and 8 are darkened. The added turn
                            // handles negative bands: -1 counts as 3, not as -1.
                            if (((band % part.stripes) + part.stripes) % part.stripes == 0) {
                                light *= 0.55;
                            }
                        }
                    }
                    if (bestCap && view.side == 380) {
                        // A Vizidu building grows: the open top is a membrane of cells.
                        paint = Paint::DarkViolet;
                        // Masking with 3 also works for negative numbers, so the diagonal lines,
                        // one unit in four both ways, run on across the origin.
                        light = ((Floor(p.x + p.y) & 3) == 0 || (Floor(p.x - p.y) & 3) == 0) ? 0.9 : 0.3;
                    } else if (bestCap) {
                        // The open top of a building going up: floor plates on girders.
                        paint = Paint::Gunmetal;
                        // Bright lines one unit wide, four units apart along both world axes.
                        light = (Floor(p.x) % 4 == 0 || Floor(p.y) % 4 == 0) ? 0.9 : 0.35;
                    } else if (view.damage > 0) {
                        // Points in the same 3-unit block share one number from 0 to 99, so damage
                        // shows as patches instead of single dots. Damage 25 darkens about a
                        // quarter of the blocks, 100 all of them.
                        const uint32_t hsh = Hash3(Floor(p.x / 3), Floor(p.y / 3), Floor(p.z / 3)) % 100;
                        if (static_cast<int32_t>(hsh) < view.damage) {
                            paint = Paint::Gunmetal;
                            light *= 0.45;
                        }
                    }
                    // Counts the paint after the ceiling and damage changes, so patches can win a
                    // pixel.
                    ++paintVotes[static_cast<int>(paint)];
                    paintLight[static_cast<int>(paint)] += light;
                    depthSum += best;
                    ++out.hits;
                }
            }
            if (out.hits > 0) {
                int bestPaint = 0;
                for (int k = 1; k < static_cast<int>(Paint::Count); ++k) {
                    // The strict test gives a tie to the paint that comes first in the
                    // enumeration.
                    if (paintVotes[k] > paintVotes[bestPaint]) {
                        bestPaint = k;
                    }
                }
                out.paint = static_cast<Paint>(bestPaint);
                // Averages only the samples of the winning paint. Brightness from a neighbouring
                // material would otherwise pick a wrong step on this paint's ramp.
                out.light = paintLight[bestPaint] / paintVotes[bestPaint];
                out.depth = depthSum / out.hits;
            }
        }
    }

    // Edges: a pixel at the rim of the picture or behind a nearer surface next to it is
    // darkened a little, so parts stand apart at small sizes.
    const int32_t half = kSamples * kSamples / 2 + 1;
    // A pixel is solid with five or more of its nine samples on the model. Places outside the
    // canvas count as empty, so a model cut off by the canvas edge gets a rim there.
    auto opaque = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h && pixels[static_cast<size_t>(y) * w + x].hits >= half;
    };
    for (int32_t py = 0; py < h; ++py) {
        for (int32_t px = 0; px < w; ++px) {
            const Pixel& p = pixels[static_cast<size_t>(py) * w + px];
            if (p.hits >= half) {
                double light = p.light;
                const int32_t dx[4] = {1, -1, 0, 0};
                const int32_t dy[4] = {0, 0, 1, -1};
                bool rim = false;
                bool behind = false;
                for (int k = 0; k < 4; ++k) {
                    const int32_t nx = px + dx[k];
                    const int32_t ny = py + dy[k];
                    if (!opaque(nx, ny)) {
                        rim = true;
                    } else if (pixels[static_cast<size_t>(ny) * w + nx].depth < p.depth - 3) {
                        // Depth is in units of height along the view ray and grows away from the
                        // viewer, so the neighbour must be more than 3 nearer. Smaller steps get
                        // no line.
                        behind = true;
                    }
                }
                // Lying behind outweighs lying at the rim; the two factors are never multiplied
                // together.
                if (behind) {
                    light *= 0.7;
                } else if (rim) {
                    light *= 0.85;
                }
                canvas.Set(px, py, RampColour(RampOf(p.paint, view.side), light));
            } else if (p.shadows * 2 >= kSamples * kSamples && ((px + py) & 1) == 0 &&
                       canvas.Get(px, py) == 0) {
                // Needs five of nine samples in shadow. Only every second pixel is set, in a
                // chequered pattern, and only where the canvas still holds 0, so a picture drawn
                // earlier is not overwritten.
                canvas.Set(px, py, kShadowPixel);
            }
        }
    }
}
