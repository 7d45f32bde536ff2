// The scenery's and the bridges' model descriptions: neutral things of the land, in the
// mission palette's terrain colours. Model space as for buildings: x east, y north, the
// footprint's middle at the origin.
#include "tools/content/KindModelParts.h"

namespace {

using P = Paint;

// A small hash of the variant, for shapes that differ from variant to variant.
int32_t Pick(int32_t variant, int32_t salt, int32_t count)
{
    uint32_t h = static_cast<uint32_t>(variant) * 2654435761u + static_cast<uint32_t>(salt) * 97u;
    h ^= h >> 13;
    h *= 1274126177u;
    return static_cast<int32_t>((h >> 8) % static_cast<uint32_t>(count));
}

// A pyramid of the given half base and height, in the paint; `steps` terraces when above 0.
void PyramidShape(ModelClass& m, P paint, double half, double height, int32_t steps)
{
    if (steps > 0) {
        for (int32_t k = 0; k < steps; ++k) {
            const double h = height / steps;
            const double s = half * (steps - k) / steps;
            m.Box(paint, 0, 0, h * (k + 0.5), s, s, h / 2);
        }
        return;
    }
    PartClass& p = m.Box(paint, 0, 0, height / 2, half, half, height / 2);
    p.nose = height;
    p.noseRun = half;
    p.tail = height;
    p.tailRun = half;
    p.hip = height;
    p.hipRun = half;
}

} // namespace

void Tree(ModelClass& m, const PoseClass& p)
{
    const int32_t v = p.variant;
    const double size = 1.05 + 0.1 * Pick(v, 1, 4);
    const double dx = Pick(v, 2, 5) - 2.0;
    const double dy = Pick(v, 3, 5) - 2.0;
    m.Translate(dx, dy, 0);
    switch (v % 4) {
    case 0: // a fir: tiers of cones
    case 2:
        m.Cylinder(P::Wood, 0, 0, 2, 1.0 * size, 2);
        for (int k = 0; k < 3; ++k) {
            m.Cone(P::Foliage, 0, 0, (4 + k * 6) * size, (8 - k * 2) * size, 4.5 * size, 0.15);
        }
        break;
    case 1: // a broad-leaved tree: a crown of clumps on a trunk
        m.Cylinder(P::Wood, 0, 0, 5 * size, 1.2 * size, 5 * size).taper = 0.7;
        for (int k = 0; k < 5; ++k) {
            const double a = k * 1.25;
            const double r = k == 4 ? 0 : 3.5 * size;
            const double x = k == 4 ? 0 : (k % 2 ? r : -r) * (a < 2.5 ? 1 : 0.6);
            const double y = k == 4 ? 0 : (k < 2 ? r : -r) * 0.7;
            m.Sphere(P::Foliage, x, y, (12 + (k == 4 ? 4 : 0)) * size, 5.5 * size, 5.5 * size, 4.8 * size);
        }
        break;
    default: // a tall poplar
        m.Cylinder(P::Wood, 0, 0, 3 * size, 1.0 * size, 3 * size);
        m.Sphere(P::Foliage, 0, 0, 14 * size, 4.2 * size, 4.2 * size, 11 * size);
        break;
    }
}

void Rock(ModelClass& m, const PoseClass& p)
{
    const int32_t v = p.variant;
    const int32_t count = 2 + v % 3;
    for (int32_t k = 0; k < count; ++k) {
        const double x = (Pick(v, k * 3, 11) - 5) * 1.2;
        const double y = (Pick(v, k * 3 + 1, 9) - 4) * 1.2;
        const double r = 3.5 + Pick(v, k * 3 + 2, 4);
        m.Push();
        m.Translate(x, y, 0);
        m.Yaw(Pick(v, k, 90));
        m.Roll(Pick(v, k + 7, 20) - 10);
        if ((v + k) % 2) {
            PartClass& block = m.Box(P::Rock, 0, 0, r * 0.5, r, r * 0.8, r * 0.7);
            block.bevel = r * 0.5;
            block.nose = r * 0.4;
        } else {
            m.Sphere(P::Rock, 0, 0, r * 0.2, r, r * 0.85, r * 0.75);
        }
        m.Pop();
    }
}

void Pyramid(ModelClass& m, const PoseClass& p)
{
    const int32_t v = p.variant;
    const double half = 17 + (v % 3) * 2;
    PyramidShape(m, P::Sand, half, 22 + (v % 4) * 4, v % 2 ? 0 : 5 + v % 3);
    if (v % 5 == 0) {
        m.Box(P::Rock, -half * 0.6, -half * 0.7, 2, 3, 2, 2).bevel = 1.5; // fallen stones
    }
}

void WhitePyramid(ModelClass& m, const PoseClass& p)
{
    PyramidShape(m, P::Concrete, 30, 42, 0);
    m.Box(P::Gunmetal, 0, -20, 3, 3, 1, 3);
    (void)p;
}

void BigFace(ModelClass& m, const PoseClass& p)
{
    // A great stone face gazing at the sky.
    m.Sphere(P::Sand, 0, 2, 0, 30, 34, 12);
    m.Sphere(P::Sand, -12, 10, 9, 5, 3, 2.5); // brows
    m.Sphere(P::Sand, 12, 10, 9, 5, 3, 2.5);
    m.Sphere(P::Gunmetal, -12, 6, 8.5, 4, 3, 2);
    m.Sphere(P::Gunmetal, 12, 6, 8.5, 4, 3, 2);
    PartClass& nose = m.Box(P::Sand, 0, -2, 10, 3, 8, 4);
    nose.bevel = 2.5;
    m.Box(P::Gunmetal, 0, -16, 8.5, 9, 1.5, 1.2).bevel = 0.8;
    (void)p;
}

void Cyclone(ModelClass& m, const PoseClass& p)
{
    // Standing stones in a ring, lintels over some of them.
    const int32_t count = 6 + p.variant % 3 * 2;
    for (int32_t k = 0; k < count; ++k) {
        m.Push();
        m.Yaw(k * 360 / count + p.variant * 7);
        m.Translate(15, 0, 0);
        m.Box(P::Rock, 0, 0, 7, 1.8, 2.6, 7).bevel = 0.6;
        if (k % 2 == 0) {
            m.Box(P::Rock, 0, -3, 15, 1.6, 5.5, 1.2).bevel = 0.4;
        }
        m.Pop();
    }
    m.Box(P::Rock, 0, 0, 1.5, 4, 2.5, 1.5).bevel = 0.8; // the altar
}

void Monument(ModelClass& m, const PoseClass& p)
{
    m.Box(P::Concrete, 0, 0, 1.5, 8, 8, 1.5).bevel = 0.5;
    switch (p.variant / 10) {
    case 0: { // an obelisk
        PartClass& o = m.Box(P::Rock, 0, 0, 14, 2.5, 2.5, 12);
        o.nose = 0.6;
        m.Push();
        m.Translate(0, 0, 26);
        PyramidShape(m, P::Yellow, 2.5, 3, 0);
        m.Pop();
        break;
    }
    case 1: // a statue on a pedestal
        m.Box(P::Rock, 0, 0, 6, 4, 4, 3);
        m.Sphere(P::Bronze, 0, 0, 14, 2.2, 1.8, 5);
        m.Sphere(P::Bronze, 0, 0, 21, 1.6, 1.6, 1.8);
        m.Push();
        m.Translate(1.5, 0, 18);
        m.Pitch(60);
        m.Box(P::Bronze, 3, 0, 0, 3, 0.7, 0.7);
        m.Pop();
        break;
    case 2: // a column with its capital
        m.Cylinder(P::White, 0, 0, 13, 2.6, 10).stripes = 2;
        m.Box(P::White, 0, 0, 24, 3.8, 3.8, 1.2);
        break;
    default: // a memorial flame
        m.Cylinder(P::Rock, 0, 0, 6, 4, 3).taper = 0.7;
        m.Cone(P::Fire, 0, 0, 13, 2.5, 4, 0).lit = true;
        break;
    }
}

void Comet(ModelClass& m, const PoseClass& p)
{
    // A crater with the dark stone that made it.
    for (int32_t k = 0; k < 10; ++k) {
        m.Push();
        m.Yaw(k * 36);
        m.Box(P::Sand, 18, 0, 1.5, 3, 6, 1.5).bevel = 1.2;
        m.Pop();
    }
    m.Sphere(P::Gunmetal, 0, 0, 0, 15, 15, 1.0);
    m.Sphere(P::Rock, 2, 3, 4, 6 + p.variant, 5, 5);
    PartClass& glow = m.Sphere(P::Fire, -1, -1, 6, 2, 2, 1.5);
    glow.lit = p.variant == 0;
    // The glowing stone pulses slowly.
    glow.glow = 0.55 + 0.35 * (p.frames > 1 ? (p.Phase() < 180 ? p.Phase() : 360 - p.Phase()) / 180.0 : 1.0);
}

void BioTech(ModelClass& m, const PoseClass& p)
{
    // Greenhouse domes beside a laboratory block.
    m.Box(P::Concrete, 0, 0, 0.5, 35, 23, 0.5);
    for (int32_t k = 0; k < 2; ++k) {
        m.Dome(P::Glass, -18 + k * 18, -6, 1, 8, 8, 8).stripes = 3;
        m.Dome(P::Foliage, -18 + k * 18, -6, 1, 5, 5, 5);
    }
    m.Box(P::Steel, 22, 6, 7, 10, 12, 7).bevel = 0.6;
    m.Box(P::Glass, 22, -6.2, 9, 8, 0.3, 1.2);
    m.Cylinder(P::Gunmetal, 26, 12, 17, 1, 4);
    (void)p;
}

void Hangar(ModelClass& m, const PoseClass& p)
{
    m.Box(P::Concrete, 0, 0, 0.5, 35, 23, 0.5);
    PartClass& shell = m.CylinderX(P::Steel, -2, 2, 0, 16, 28);
    shell.stripes = 5;
    m.Box(P::Gunmetal, 26.5, 2, 7, 0.5, 11, 7);
    m.Box(P::Yellow, 27.2, 2, 14.5, 0.4, 11, 0.6).stripes = 2;
    m.Box(P::Gunmetal, 0, -20, 0.8, 30, 3, 0.3);
    (void)p;
}

void Malcom(ModelClass& m, const PoseClass& p)
{
    // The ruin of a farmstead: broken walls without a roof, a fallen beam.
    m.Box(P::Concrete, -4, 2, 6, 14, 0.9, 6);
    m.Box(P::Concrete, -17.5, -4, 4, 0.9, 7, 4);
    m.Box(P::Concrete, 8, -6, 3, 0.9, 8, 3).bevel = 0.5;
    m.Box(P::Concrete, -6, -14, 2, 8, 0.9, 2);
    m.Push();
    m.Translate(-4, -4, 3);
    m.Yaw(20);
    m.Pitch(15);
    m.Box(P::Wood, 0, 0, 0, 10, 0.8, 0.8);
    m.Pop();
    m.Box(P::Rock, 12, 10, 1.5, 3, 2, 1.5).bevel = 1;
    (void)p;
}

// A bridge: a deck on piers over the water, railings at its sides and ramps at both ends.
// Collapsed, its middle lies broken in the river.
void Bridge(ModelClass& m, const PoseClass& p)
{
    const bool along = p.variant >= 20; // 1220 and 1230 run north to south
    const double length = (p.variant % 20 == 0 ? 4 : 6) * 12.0;
    const double width = 2 * 12.0;
    if (along) {
        m.Yaw(90);
    }
    const double deck = 5;
    const double half = length - 1;
    const bool fallen = p.motion == Motion::Die;
    const double gap = fallen ? length * 0.3 : 0;
    for (int side = -1; side <= 1; side += 2) {
        // Each half of the deck, from its abutment to the middle.
        const double x0 = side * half;
        const double x1 = side * gap;
        const double mid = (x0 + x1) / 2;
        const double len = (half - gap) / 2;
        m.Push();
        m.Translate(mid, 0, 0);
        if (fallen) {
            m.Translate(0, 0, 0);
            m.Pitch(side * 12);
        }
        PartClass& planks = m.Box(P::Wood, 0, 0, deck, len, width * 0.42, 0.9);
        planks.stripes = 2;
        m.Box(P::Gunmetal, 0, 0, deck - 1.4, len, width * 0.36, 0.6);
        for (int rail = -1; rail <= 1; rail += 2) {
            m.Box(P::Steel, 0, rail * width * 0.42, deck + 2.2, len, 0.5, 0.35);
            for (double x = -len + 1; x <= len - 1; x += 6) {
                m.Box(P::Steel, x, rail * width * 0.42, deck + 1.2, 0.35, 0.35, 1.2);
            }
        }
        m.Pop();
        // The abutment on the bank, and the piers in the river.
        m.Box(P::Concrete, side * (length - 3), 0, deck / 2, 3, width * 0.46, deck / 2).bevel = 0.6;
        for (double x = side * (half - 10); side * x > gap + 2; x -= side * 12) {
            m.Box(P::Concrete, x, 0, (deck - 2) / 2, 1.6, width * 0.34, (deck - 2) / 2).bevel = 0.5;
        }
    }
    if (fallen) {
        m.Box(P::Gunmetal, 0, -3, 0.5, 3, 4, 0.6).bevel = 0.5; // wreckage in the water
    }
}
