// The buildings' model descriptions. Model space: x east along the columns, y north along
// the rows, the front (where doors open) facing south (-y), towards the viewer. A footprint
// of C x R cells spans x within +-12 C and y within +-12 R.
#include "tools/content/KindModelParts.h"

#include <cmath>

namespace {

using P = Paint;

bool Working(const PoseClass& p)
{
    return p.motion == Motion::Work;
}

// How far a door stands open: 0 shut to 1 open, along the frames of Motion::Open.
double DoorOpen(const PoseClass& p)
{
    if (p.motion != Motion::Open) {
        return 0;
    }
    return p.frames > 1 ? static_cast<double>(p.frame) / (p.frames - 1) : 1.0;
}

// The frame's lamp: lit on odd frames of the building's animation.
P Blink(const PoseClass& p)
{
    return Working(p) && (p.frame & 1) ? P::Signal : P::Lamp;
}

// Fire and smoke on a damaged roof at (x, y, z).
void Burning(ModelClass& m, const PoseClass& p, double x, double y, double z)
{
    if (!p.damaged) {
        return;
    }
    PartClass& f = m.Cone(P::Fire, x, y, z + 2.0, 2.2, 2.0, 0);
    f.lit = true;
    f.glow = 0.5 + 0.25 * (p.frame & 1);
    m.Sphere(P::Grey, x + 1.5, y + 1, z + 6.5, 2.4, 2.4, 2.0);
}

// An Earth block: walls of the paint, a flat roof in the owner's colour with a parapet.
void Block(ModelClass& m, P walls, double x, double y, double a, double b, double h)
{
    PartClass& w = m.Box(walls, x, y, h / 2, a, b, h / 2);
    w.bevel = 0.6;
    m.Box(P::Owner, x, y, h + 0.3, a - 1.0, b - 1.0, 0.35);
    // Vents and a hatch on the roof.
    if (a >= 6 && b >= 5) {
        m.Box(P::Gunmetal, x - a * 0.55, y + b * 0.4, h + 1.2, 1.6, 1.2, 0.9).stripes = 1;
        m.Box(P::Steel, x + a * 0.5, y - b * 0.3, h + 1.0, 1.2, 1.2, 0.7);
    }
}

// A row of windows along the south face of a block, glowing when lit.
void Windows(ModelClass& m, double x0, double x1, double y, double z, bool lit, P paint = P::Glass)
{
    for (double x = x0; x <= x1; x += 3.0) {
        PartClass& w = m.Box(paint, x, y, z, 0.8, 0.3, 0.8);
        w.lit = lit;
        w.glow = 0.9;
    }
}

// A big door on the south face: `open` 0 to 1 rolls it up into the lintel.
void Door(ModelClass& m, double x, double y, double halfWidth, double height, double open)
{
    const double shown = height * (1 - open);
    m.Box(P::Gunmetal, x, y + 0.2, height / 2, halfWidth + 0.5, 0.3, height / 2 + 0.3);
    if (shown > 0.3) {
        PartClass& d = m.Box(P::Steel, x, y - 0.1, height - shown / 2, halfWidth, 0.25, shown / 2);
        d.stripes = 2;
    }
    m.Box(P::Yellow, x, y - 0.2, height + 0.6, halfWidth + 0.6, 0.3, 0.3).stripes = 2;
}

// A Vizidu pod: a violet shell with an owner-coloured cap.
void Pod(ModelClass& m, double x, double y, double a, double b, double h)
{
    m.Dome(P::Violet, x, y, 0, a, b, h);
    m.Dome(P::Owner, x - a * 0.1, y + b * 0.1, h * 0.4, a * 0.75, b * 0.75, h * 0.6);
}

// A rib arching over a dome: a chain of small violet spheres.
void Ribs(ModelClass& m, double x, double y, double a, double b, double h, int count)
{
    for (int k = 0; k < count; ++k) {
        m.Push();
        m.Translate(x, y, 0);
        m.Yaw(k * 180 / count);
        for (int i = -3; i <= 3; ++i) {
            const double u = i / 3.5;
            const double z = h * (1 - u * u) * 0.98;
            m.Sphere(P::Violet, u * a, 0, z < 0 ? 0 : z * 1.0, 0.9, 0.9, 0.9);
        }
        m.Pop();
    }
    (void)b;
}

// The roots a Vizidu building grows from, seen while it grows.
void VizFoundation(ModelClass& m, const PoseClass& p, int32_t columns, int32_t rows)
{
    if (p.stage >= 0) {
        m.Sphere(P::DarkViolet, 0, 0, 0, columns * 12 - 3.0, rows * 12 - 3.0, 1.0);
    }
}

// The owner's crystal that pulses through the frames.
void Crystal(ModelClass& m, const PoseClass& p, double x, double y, double z, double r, double h)
{
    PartClass& c = m.Cone(P::Crystal, x, y, z + h / 2, r, h / 2, 0.1);
    c.lit = true;
    c.glow = Working(p) ? 0.55 + 0.15 * (p.frame % 3) : 0.7;
}

} // namespace

void Foundation(ModelClass& m, int32_t columns, int32_t rows, Paint paint)
{
    m.Box(paint, 0, 0, 0.6, columns * 12 - 1.0, rows * 12 - 1.0, 0.6).bevel = 0.5;
}

const AirfieldPad kAirfieldPads[4] = {{-31, -13}, {-16, 24}, {32, 14}, {16, -26}};
const AirfieldPad kUfoBays[4] = {{-40, -17}, {-23, 39}, {41, 22}, {27, -36}};

// ---- Earth -----------------------------------------------------------------------------------

void EarthBase(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 4, 3);
    // The main hall, the control tower and the yard crane.
    Block(m, P::Olive, -8, 6, 24, 10, 20);
    Windows(m, -28, 12, -4.3, 14, Working(p) && p.frame >= 2);
    Door(m, 4, -4.2, 6, 11, 0);
    Block(m, P::Steel, 30, 6, 9, 8, 28);
    m.Box(P::Glass, 30, 6, 25.5, 9.2, 8.2, 1.6);
    m.Cylinder(P::Gunmetal, 32, 8, 31, 0.5, 3);
    m.Sphere(Blink(p), 32, 8, 34.5, 0.8, 0.8, 0.8).lit = true;
    // The yard: a crane on a mast that turns with the work.
    m.Box(P::Gunmetal, -20, -22, 0.8, 14, 10, 0.3);
    m.Cylinder(P::Yellow, -30, -20, 9, 1.2, 9);
    m.Push();
    m.Translate(-30, -20, 18.5);
    m.Yaw(Working(p) ? p.frame * 25 : 0);
    m.Box(P::Yellow, 9, 0, 0, 13, 0.8, 0.8).stripes = 3;
    m.Box(P::Gunmetal, -4, 0, 0, 2.5, 1.5, 1.5);
    m.Box(P::Gunmetal, 20, 0, -4, 0.3, 0.3, 4);
    m.Pop();
    m.Box(P::Bronze, 16, -24, 2, 3, 3, 2);
    m.Box(P::Olive, 22, -24, 2.5, 2.5, 3, 2.5);
    Burning(m, p, -14, 6, 21);
    Burning(m, p, 30, 6, 29);
}

void EarthPowerPlant(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 2, 2);
    Block(m, P::Olive, -2, -10, 20, 8, 13);
    // The reactor's glow through its windows, pulsing with the work.
    for (int i = 0; i < 4; ++i) {
        PartClass& w = m.Box(P::Fire, -14 + i * 6.5, -18.2, 6, 1.6, 0.3, 3);
        w.lit = true;
        w.glow = Working(p) ? 0.45 + 0.18 * ((p.frame + i) % 4) : 0.7;
    }
    // Two cooling towers with steam.
    for (int k = 0; k < 2; ++k) {
        const double x = k ? 10 : -10;
        m.Cone(P::Concrete, x, 8, 13, 8, 13, 0.65);
        m.Cylinder(P::Gunmetal, x, 8, 26.1, 5.0, 0.2);
        m.Sphere(P::White, x + 1, 8 + 1, 29 + (Working(p) ? (p.frame + k) % 2 : 0), 4.5, 4.5, 2.5);
    }
    m.Box(Blink(p), 18, -17, 14, 0.8, 0.8, 0.8).lit = true;
    // The ore intake, a dark pit by the front wall where the harvester tips its load.
    m.Box(P::Gunmetal, 16, -26, 0.4, 6, 4, 0.4);
    PartClass& pit = m.Box(P::Gunmetal, 16, -26, 0.6, 4.6, 2.8, 0.3);
    pit.lit = true;
    pit.glow = 0.05;
    // Its cover, the second layer: it rests slid aside over the pit and is pulled back
    // up the wall while a harvester unloads.
    m.Layer(1);
    PartClass& cover = m.Box(P::Yellow, 26, -21, 3, 6.5, 4.5, 0.6);
    cover.stripes = 2;
    m.Box(P::Gunmetal, 26, -21, 3.7, 1.5, 4.5, 0.3);
    m.Layer(0);
    Burning(m, p, -8, -10, 14);
}

void EarthTrainingCenter(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 3, 2);
    // Barracks under a gabled roof, a parade ground and a flag.
    m.Box(P::Olive, -6, 6, 7, 24, 9, 7).bevel = 0.4;
    m.Push();
    m.Translate(-6, 6, 14);
    m.Yaw(90);
    PartClass& roof = m.Box(P::Owner, 0, 0, 2.5, 9.8, 25, 2.5);
    roof.nose = 5;
    roof.noseRun = 9.8;
    roof.tail = 5;
    roof.tailRun = 9.8;
    m.Pop();
    Windows(m, -26, 14, -3.2, 7, Working(p) && p.frame >= 2);
    Door(m, 10, -3.2, 3, 6, DoorOpen(p));
    m.Box(P::Sand, 4, -14, 1.3, 22, 7, 0.2);
    m.Cylinder(P::Steel, 28, -14, 10, 0.45, 10);
    m.Sphere(P::Bronze, 28, -14, 20.4, 0.7, 0.7, 0.7);
    // The flag, the second layer: it waves, a ripple running out along it.
    m.Layer(1);
    for (int s = 0; s < 4; ++s) {
        const double ripple = ((s + p.frame) % 4 < 2 ? 0.5 : -0.5) * (s + 1) / 4.0;
        PartClass& cloth = m.Box(P::Owner, 29.3 + s * 1.6, -14 + ripple, 17.8 - s * 0.15, 0.85, 0.25, 1.9);
        cloth.stripes = s == 3 ? 1 : 0;
    }
    m.Layer(0);
    Burning(m, p, -10, 6, 14);
}

void EarthGenerator(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 1, 1);
    Block(m, P::Olive, 1, 3, 10, 7, 10);
    // The door its vehicles leave by, and the coil beside it.
    Door(m, -3.5, -4.2, 4.5, 7, DoorOpen(p));
    m.Cylinder(P::Steel, 7, -7.5, 3, 2.6, 3);
    PartClass& coil = m.Cylinder(P::Bronze, 7, -7.5, 7.5, 1.6, 1.8);
    coil.stripes = 1;
    // Its lamps, all lit while it blinks for a new product.
    const bool lamps = p.part == 1;
    m.Box(lamps ? P::Signal : Blink(p), 8, 8, 11, 0.6, 0.6, 0.6).lit = true;
    m.Box(lamps ? P::Signal : P::Lamp, -3.5, -4.6, 8.6, 0.6, 0.3, 0.4).lit = true;
    // The spark over the coil, the second layer: it crackles, its arcs jumping.
    m.Layer(1);
    PartClass& spark = m.Sphere(P::Glass, 7, -7.5, 10.8 + (p.frame % 2) * 0.4, 1.5 + 0.2 * (p.frame % 3),
                                1.5 + 0.2 * (p.frame % 3), 1.3);
    spark.lit = true;
    spark.glow = 0.6 + 0.12 * (p.frame % 3);
    for (int k = 0; k < 2; ++k) {
        const double a = (p.frame * 100 + k * 180) * 3.14159265358979 / 180.0;
        PartClass& arc = m.Strut(P::White, {7, -7.5, 10.8},
                                 {7 + 2.8 * std::cos(a), -7.5 + 2.8 * std::sin(a), 9.3 + k * 2.0}, 0.2);
        arc.lit = true;
    }
    m.Layer(0);
    Burning(m, p, 0, 2, 8);
}

void EarthWarFactory(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 3, 3);
    // The assembly hall with a big door to the south, a chimney and a roof of saw teeth.
    Block(m, P::Olive, 0, 6, 32, 26, 22);
    for (int k = 0; k < 4; ++k) {
        PartClass& tooth = m.Box(P::Steel, -24 + k * 16, 8, 25.5, 6, 18, 3.5);
        tooth.nose = 5.5;
        tooth.noseRun = 11;
    }
    const double open =
        p.motion == Motion::Open ? p.frame / static_cast<double>(p.frames > 1 ? p.frames - 1 : 1) : 0;
    Door(m, 0, -20.2, 12, 15, open);
    m.Cylinder(P::Gunmetal, 26, 24, 26, 2, 6);
    m.Box(Blink(p), -14, -20.5, 17, 0.8, 0.4, 0.8).lit = true;
    m.Box(Blink(p), 14, -20.5, 17, 0.8, 0.4, 0.8).lit = true;
    m.Box(P::Gunmetal, 0, -21, 18.2, 1.2, 0.8, 0.5);
    // The second layer's two columns: 0 the chimney's smoke rising, 1 the beacon over the
    // door turning.
    m.Layer(1);
    if (p.part == 0) {
        for (int k = 0; k < 2; ++k) {
            const int32_t age = (p.frame + k * 2) % 4;
            const double r = 2.2 + age * 0.6;
            m.Sphere(age < 2 ? P::Grey : P::White, 26.5 + age * 0.8, 24.5 + age * 0.5, 33 + age * 2.4, r, r,
                     r * 0.7);
        }
    } else {
        m.Cylinder(P::Orange, 0, -21, 19.6, 1.0, 0.9).taper = 0.8;
        const double a = p.frame * 90 * 3.14159265358979 / 180.0;
        PartClass& flash =
            m.Sphere(P::Yellow, 0.8 * std::cos(a), -21 + 0.8 * std::sin(a), 19.8, 0.8, 0.8, 0.8);
        flash.lit = true;
        flash.glow = 1.0;
    }
    m.Layer(0);
    Burning(m, p, -16, 10, 23);
    Burning(m, p, 18, 4, 23);
}

void EarthRadar(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 2, 2);
    Block(m, P::Olive, -6, -6, 14, 12, 12);
    Windows(m, -16, 4, -18.2, 7, true, P::Glass);
    // The dish on its mast, turning a quarter each frame.
    m.Box(P::Steel, 10, 10, 9, 3, 3, 9).bevel = 0.6;
    m.Push();
    m.Translate(10, 10, 20);
    m.Yaw(Working(p) ? p.frame * 90 + 30 : 30);
    if (p.damaged) {
        m.Roll(35);
    }
    m.Pitch(-55);
    m.Cone(P::Steel, 0, 0, 1.5, 2, 1.5, 4.5);
    m.Cylinder(P::Gunmetal, 0, 0, 4, 0.3, 2.5);
    m.Pop();
    m.Box(Blink(p), -14, 0, 13, 0.6, 0.6, 0.6).lit = true;
    Burning(m, p, -6, -6, 13);
}

void CaterpillarFactory(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 3, 3);
    // A long shed with a gantry over the assembly line.
    Block(m, P::Olive, -6, 8, 26, 20, 18);
    PartClass& roof = m.Box(P::Owner, -6, 8, 21, 25, 19, 2.5);
    roof.bevel = 2.4;
    Door(m, -12, -12.2, 9, 13, DoorOpen(p));
    // The gantry over the yard, east to west along the front.
    for (int k = 0; k < 2; ++k) {
        m.Box(P::Yellow, k ? 33 : -33, -27, 9.5, 1, 1, 9.5).stripes = 2;
    }
    m.Box(P::Yellow, 0, -27, 19.5, 34, 1.2, 0.8);
    m.Box(P::Gunmetal, 10, -28, 0.8, 26, 6, 0.3).stripes = 3;
    // Its trolley, the second layer, at the east end; a link of track hangs from its hook
    // and sways while it travels.
    m.Layer(1);
    m.Box(P::Gunmetal, 25, -27, 17.6, 2.6, 2.0, 1.3).bevel = 0.3;
    const double sway = (p.frame % 2 ? 0.5 : -0.5);
    m.Strut(P::Steel, {25, -27, 16.2}, {25 + sway, -27, 9.2}, 0.22);
    PartClass& link = m.Box(P::Gunmetal, 25 + sway, -27, 8.2, 4.0, 1.6, 0.9);
    link.stripes = 1;
    m.Layer(0);
    Burning(m, p, -10, 10, 17);
}

void AircraftFactory(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 4, 3);
    // The four landing pads round the anchor in the middle (the flight planner's pad
    // offsets, with model y pointing north), each a dark disc ringed in yellow with its H.
    for (const AirfieldPad& pad : kAirfieldPads) {
        m.Cylinder(P::Yellow, pad.x, pad.y, 1.35, 9.0, 0.15);
        m.Cylinder(P::Gunmetal, pad.x, pad.y, 1.45, 7.8, 0.15);
        m.Box(P::White, pad.x - 2.6, pad.y, 1.65, 0.6, 3.2, 0.05);
        m.Box(P::White, pad.x + 2.6, pad.y, 1.65, 0.6, 3.2, 0.05);
        m.Box(P::White, pad.x, pad.y, 1.65, 2.6, 0.5, 0.05);
    }
    // The lift in the cell east of the anchor: its hatch's halves slide apart while the door
    // opens.
    m.Box(P::Steel, kLiftX, 0, 1.4, kLiftHalf + 1.2, kLiftHalf + 1.2, 0.2);
    const double open = DoorOpen(p);
    if (open < 1) {
        const double half = kLiftHalf / 2 * (1 - open);
        m.Box(P::Owner, kLiftX - kLiftHalf + half, 0, 1.75, half, kLiftHalf, 0.2).stripes = 3;
        m.Box(P::Owner, kLiftX + kLiftHalf - half, 0, 1.75, half, kLiftHalf, 0.2).stripes = 3;
    }
    // The control tower at the back and the hangar at the front corner.
    Block(m, P::Concrete, -38, 27, 6, 6, 16);
    m.Box(P::Glass, -38, 27, 18, 5, 5, 2).lit = Working(p);
    m.Sphere(Blink(p), -38, 27, 21, 1, 1, 1).lit = true;
    PartClass& hangar = m.CylinderX(P::Owner, 38, -26, 0, 9, 8);
    hangar.stripes = 4;
    Burning(m, p, 38, -26, 9);
}

void EarthAirDefence(ModelClass& m, const PoseClass& p)
{
    // Sandbags round a gun pit; the twin gun turns on top.
    for (int k = 0; k < 8; ++k) {
        m.Push();
        m.Yaw(k * 45);
        m.Box(P::Sand, 8, 0, 1.5, 1.6, 3.4, 1.5).bevel = 0.7;
        m.Pop();
    }
    m.Cylinder(P::Owner, 0, 0, 1.5, 6.5, 1.5);
    m.Layer(1);
    m.Cylinder(P::Owner, 0, 0, 4.5, 3.6, 1.5).taper = 0.8;
    m.Push();
    m.Translate(0, 0, 6);
    m.Pitch(35);
    for (int side = -1; side <= 1; side += 2) {
        Barrel(m, 0.5, side * 1.3, 0, 6.5, 0.5);
    }
    m.Box(P::Olive, 0, 0, 0, 2, 2.4, 1.2);
    m.Pop();
    (void)p;
}

void EarthTechnoLab(ModelClass& m, const PoseClass& p)
{
    Foundation(m, 3, 2);
    Block(m, P::Concrete, -10, 2, 24, 12, 15);
    Windows(m, -32, 12, -10.2, 9, true, P::Glass);
    // An observatory dome and an antenna mast.
    m.Cylinder(P::Steel, 22, 6, 7, 9, 7);
    m.Dome(P::Owner, 22, 6, 14, 8.6, 8.6, 8);
    m.Box(P::Gunmetal, 22, 2, 19, 1.2, 5, 1.0);
    m.Cylinder(P::Steel, -26, 10, 16, 0.4, 6);
    for (int k = 0; k < 3; ++k) {
        m.Box(P::Steel, -26, 10, 13 + k * 3, 2.5 - k * 0.6, 0.2, 0.2);
    }
    m.Sphere(Blink(p), -26, 10, 22.5, 0.7, 0.7, 0.7).lit = true;
    Burning(m, p, -10, 2, 16);
}

void Ram(ModelClass& m, const PoseClass& p)
{
    m.Box(P::Concrete, 0, 0, 2, 9, 9, 2).bevel = 2;
    m.Layer(1);
    PartClass& housing = m.Box(P::Owner, -1, 0, 6, 4.5, 3.8, 2);
    housing.bevel = 1.4;
    housing.nose = 1.6;
    housing.noseRun = 3;
    m.CylinderX(P::Steel, 6, 0, 6, 1.2, 4);
    m.Box(P::Gunmetal, 10, 0, 6, 0.8, 2.2, 1.6);
    (void)p;
}

void BladeShooter(ModelClass& m, const PoseClass& p)
{
    m.Box(P::Concrete, 0, 0, 2, 9, 9, 2).bevel = 2;
    m.Layer(1);
    m.Cylinder(P::Owner, 0, 0, 5.5, 4, 1.5).taper = 0.7;
    m.Push();
    m.Translate(2, 0, 8);
    m.Yaw(Working(p) ? p.frame * 30 : 0);
    for (int k = 0; k < 3; ++k) {
        m.Push();
        m.Yaw(k * 120);
        PartClass& blade = m.Box(P::Steel, 3, 0, 0, 3, 0.7, 0.2);
        blade.nose = 0.1;
        m.Pop();
    }
    m.Cylinder(P::Gunmetal, 0, 0, 0, 1.2, 0.5);
    m.Pop();
}

void Barricade(ModelClass& m, const PoseClass& p)
{
    // Concrete blocks behind a row of steel hedgehogs.
    for (int k = -1; k <= 1; ++k) {
        m.Box(P::Concrete, k * 7, 3, 3, 3.2, 3.2, 3).bevel = 0.8;
        m.Push();
        m.Translate(k * 7, -5, 2.5);
        m.Yaw(45);
        m.Pitch(35);
        m.Box(P::Gunmetal, 0, 0, 0, 3, 0.5, 0.5);
        m.Pop();
    }
    (void)p;
}

// ---- Vizidu ----------------------------------------------------------------------------------

void AlienBase(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 4, 3);
    // The hive: a great ribbed dome, smaller pods about it and a spire.
    Pod(m, -6, 4, 24, 20, 20);
    Ribs(m, -6, 4, 24, 20, 20, 3);
    Pod(m, 30, -12, 12, 10, 10);
    Pod(m, 28, 18, 10, 9, 12);
    Pod(m, -34, -22, 8, 6, 7);
    m.Cone(P::Violet, 30, 18, 20, 2.5, 9, 0.1);
    Crystal(m, p, 30, 18, 28, 1.2, 5);
    m.Sphere(P::Crystal, -6, -16, 8, 6, 1.5, 4).lit = true;
    Burning(m, p, -6, 4, 20);
}

void AlienPowerPlant(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 2, 2);
    // A crystal core in a cradle of three pods.
    for (int k = 0; k < 3; ++k) {
        m.Push();
        m.Yaw(k * 120 + 90);
        Pod(m, 13, 0, 8, 6, 9);
        m.Pop();
    }
    m.Cylinder(P::Violet, 0, 0, 4, 6, 4).taper = 0.7;
    Crystal(m, p, 0, 0, 6, 4.5, 16);
    PartClass& halo = m.Sphere(P::Crystal, 0, 0, 9, 7, 7, 0.6);
    halo.lit = true;
    halo.glow = Working(p) ? 0.4 + 0.2 * (p.frame % 3) : 0.6;
    // The ore intake before the core: a dark mouth whose three petals (the second layer)
    // fold back a column at a time as it opens.
    m.Dome(P::Gunmetal, 0, -20, 0, 7, 4, 1.5);
    PartClass& mouth = m.Dome(P::DarkViolet, 0, -20, 0.8, 5, 2.8, 0.8);
    mouth.lit = true;
    mouth.glow = 0.05;
    m.Layer(1);
    const double open = DoorOpen(p);
    for (int k = 0; k < 3; ++k) {
        m.Push();
        m.Translate(0, -20, 1.2);
        m.Yaw(k * 120 + 30);
        m.Translate(2.5 + open * 4, 0, open * 2);
        m.Roll(open * 60);
        PartClass& petal = m.Box(P::Violet, 0, 0, 0, 3.2, 2.4, 0.5);
        petal.bevel = 0.4;
        m.Pop();
    }
    m.Sphere(P::Crystal, 0, -20, 1.6 + open * 2, 1.2, 1.2, 1.2).lit = open > 0.5;
    m.Layer(0);
    Burning(m, p, 10, -6, 8);
}

void AlienTrainingCenter(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 3, 2);
    Pod(m, -4, 4, 26, 14, 14);
    Ribs(m, -4, 4, 26, 14, 14, 2);
    m.Dome(P::Gunmetal, 16, -9, 0, 4, 2, 6);
    m.Dome(P::Violet, 16, -10 + DoorOpen(p), 0, 4 * (1 - DoorOpen(p) * 0.8), 1.4,
           6 * (1 - DoorOpen(p) * 0.8));
    for (int k = 0; k < 4; ++k) {
        PartClass& w = m.Sphere(P::Crystal, -18 + k * 10, -9.5, 5, 2, 0.8, 2);
        w.lit = true;
        w.glow = Working(p) && k == p.frame ? 1 : 0.6;
    }
    Pod(m, 28, -12, 6, 6, 8);
    Burning(m, p, -4, 4, 14);
}

void AlienGenerator(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 1, 1);
    m.Dome(P::Violet, 0, 2, 0, 8, 7.5, 5.5);
    m.Dome(P::Owner, 0, 3, 3.5, 5, 4.5, 4);
    Crystal(m, p, 0, 3, 5.5, 2.2, 12);
    // The mouth to the south that its products leave by: the lid shrinks into the rim.
    const double open = DoorOpen(p);
    m.Dome(P::Gunmetal, 0, -5, 0, 5.5, 2 + open, 5.5);
    m.Dome(P::Violet, 0, -6.5 + open * 1.5, 0, 5.5 * (1 - open * 0.8), 1.4, 5.5 * (1 - open * 0.8));
    // The halo over the crystal, the second layer, lit while the mouth opens.
    m.Layer(1);
    PartClass& halo = m.Cylinder(P::Crystal, 0, 3, 18.5 + (p.frame % 2) * 0.5, 4.2, 0.35);
    halo.lit = true;
    halo.glow = 0.5 + 0.12 * p.frame;
    for (int k = 0; k < 3; ++k) {
        const double a = (p.frame * 30 + k * 120) * 3.14159265358979 / 180.0;
        m.Sphere(P::White, 4.2 * std::cos(a), 3 + 4.2 * std::sin(a), 18.6, 0.6, 0.6, 0.6).lit = true;
    }
    m.Layer(0);
    Burning(m, p, 0, 2, 6);
}

void AlienWarFactory(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 3, 3);
    // A shell with a dark mouth to the south, and a ring of spines.
    Pod(m, 0, 6, 30, 26, 20);
    Ribs(m, 0, 6, 30, 26, 20, 3);
    const double open =
        p.motion == Motion::Open ? p.frame / static_cast<double>(p.frames > 1 ? p.frames - 1 : 1) : 0;
    m.Dome(P::Gunmetal, 0, -19, 0, 11, 3, 11);
    m.Dome(P::Violet, 0, -20.5 + open * 2, 0, 11 * (1 - open * 0.8), 2, 11 * (1 - open * 0.8));
    for (int k = 0; k < 5; ++k) {
        m.Cone(P::Violet, -28 + k * 14, 26, 6, 1.8, 6, 0.1);
    }
    m.Sphere(P::Crystal, 18, -12, 8, 2, 1, 2).lit = true;
    m.Sphere(P::Crystal, -18, -12, 8, 2, 1, 2).lit = Working(p) && (p.frame & 1);
    // The second layer's two columns: 0 an orb hovering over the shell, bobbing and
    // pulsing; 1 the spines' tips lit in turn.
    m.Layer(1);
    if (p.part == 0) {
        const double bob = (p.frame == 1 || p.frame == 2) ? 1.0 : 0.0;
        PartClass& orb = m.Sphere(P::Crystal, 0, 6, 29 + bob, 3.2, 3.2, 3.2);
        orb.lit = true;
        orb.glow = 0.6 + 0.12 * p.frame;
        m.Sphere(P::Owner, 0, 6, 27 + bob, 4.2, 4.2, 0.8);
    } else {
        for (int k = 0; k < 5; ++k) {
            PartClass& tip = m.Sphere(P::Crystal, -28 + k * 14, 26, 12.4, 1.1, 1.1, 1.1);
            tip.lit = true;
            tip.glow = k % 4 == p.frame ? 1.0 : 0.45;
        }
    }
    m.Layer(0);
    Burning(m, p, -8, 8, 20);
}

void AlienRadar(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 2, 2);
    Pod(m, -6, -6, 12, 10, 9);
    // A spire with an eye in a ring that turns.
    m.Cone(P::Violet, 8, 8, 10, 4, 10, 0.3);
    // The ring is the second layer: its column sweeps it from one side to the other.
    m.Layer(1);
    m.Push();
    m.Translate(8, 8, 22);
    m.Yaw(p.motion == Motion::Open ? -80 + DoorOpen(p) * 160 : 0);
    m.Roll(p.damaged ? 40 : 70);
    m.Cylinder(P::Owner, 0, 0, 0, 6, 0.8).taper = 1.0;
    m.Pop();
    m.Layer(0);
    PartClass& eye = m.Sphere(P::Crystal, 8, 8, 22, 2.5, 2.5, 2.5);
    eye.lit = true;
    eye.glow = Working(p) ? 0.5 + 0.15 * p.frame : 0.8;
    Burning(m, p, -6, -6, 9);
}

void WalkerMami(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 3, 3);
    // The walkers' mother: a huge body on six legs, a brood sac glowing beneath.
    for (int k = 0; k < 6; ++k) {
        m.Push();
        m.Yaw(k * 60 + 30);
        m.Translate(20, 0, 8);
        m.Pitch(50);
        m.Cylinder(P::Violet, 0, 0, -6, 1.8, 7).taper = 0.5;
        m.Pop();
    }
    m.Sphere(P::Violet, 0, 2, 14, 22, 18, 9);
    m.Dome(P::Owner, 0, 4, 17, 16, 12, 7);
    PartClass& sac = m.Sphere(P::Crystal, 0, -6, 6, 8, 6, 5);
    sac.lit = true;
    sac.glow = Working(p) ? 0.4 + 0.15 * p.frame : 0.6;
    const double open = DoorOpen(p);
    m.Dome(P::Gunmetal, 0, -18, 0, 8, 3 + open * 2, 8);
    m.Dome(P::Violet, 0, -19.5 + open * 2, 0, 8 * (1 - open * 0.8), 1.5, 8 * (1 - open * 0.8));
    Burning(m, p, 0, 4, 22);
}

void UfoFactory(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 6, 5);
    // The four bays the aircraft rest in, each a dish in the owner's colour with a crystal rim,
    // fed by veins from the spire in the middle, which carries the beacon.
    for (const AirfieldPad& bay : kUfoBays) {
        const double dx = bay.x - 2;
        const double dy = bay.y - 4;
        const double length = std::sqrt(dx * dx + dy * dy);
        m.Push();
        m.Translate(2 + dx / 2, 4 + dy / 2, 0);
        m.Yaw(std::atan2(dy, dx) * 180 / 3.14159265);
        m.Box(P::Violet, 0, 0, 1.2, length / 2 - 8, 1.6, 1.2).bevel = 0.8;
        m.Pop();
        m.Cylinder(P::Owner, bay.x, bay.y, 1.5, 12, 1.5).taper = 0.85;
        PartClass& rim = m.Cylinder(P::Crystal, bay.x, bay.y, 3.1, 9.5, 0.2);
        rim.lit = true;
        rim.glow = Working(p) ? 0.55 + 0.1 * (p.frame % 3) : 0.55;
        m.Cylinder(P::DarkViolet, bay.x, bay.y, 3.25, 8, 0.2);
    }
    Pod(m, 2, 4, 13, 11, 16);
    Ribs(m, 2, 4, 13, 11, 16, 3);
    m.Cylinder(P::Violet, 2, 4, 24, 1.6, 9).taper = 0.6;
    m.Cone(P::Violet, 2, 4, 34, 2, 2, 0.1);
    Burning(m, p, 2, 4, 16);
}

void AlienAirDefence(ModelClass& m, const PoseClass& p)
{
    // It aims with its whole body: the prongs low at the ground, raised at aircraft.
    m.Dome(P::Violet, 0, 0, 0, 9, 9, 4);
    m.Dome(P::Owner, 0, 0, 2.5, 4.5, 4.5, 3.5);
    m.Push();
    m.Translate(0, 0, 5);
    m.Pitch(p.part == 1 ? 55 : 12);
    for (int side = -1; side <= 1; side += 2) {
        m.Push();
        m.Translate(1, side * 1.8, 0);
        m.Pitch(-90);
        m.Cone(P::Violet, 0, 0, 0, 1.0, 3.5, 0.15);
        m.Pop();
        m.Sphere(P::Crystal, 4.8, side * 1.8, 0, 0.8, 0.8, 0.8).lit = true;
    }
    m.Pop();
    (void)p;
}

void AlienTechnoLab(ModelClass& m, const PoseClass& p)
{
    VizFoundation(m, p, 3, 2);
    // Bulbs of different sizes with glowing seams.
    Pod(m, -18, 4, 14, 12, 14);
    Pod(m, 6, 8, 10, 9, 18);
    Pod(m, 24, -4, 9, 8, 9);
    Crystal(m, p, 6, 8, 17, 1.5, 7);
    for (int k = 0; k < 3; ++k) {
        m.Sphere(P::Crystal, -24 + k * 6, -7, 4, 1.4, 0.6, 1.4).lit = true;
    }
    Burning(m, p, -18, 4, 14);
}

void AntiMaterialGenerator(ModelClass& m, const PoseClass& p)
{
    m.Dome(P::Violet, 0, 0, 0, 9, 9, 4);
    m.Layer(1);
    m.Sphere(P::Owner, 0, 0, 6.5, 3.6, 3.6, 3.2);
    m.Push();
    m.Translate(0, 0, 6.5);
    m.Pitch(-90);
    m.Roll(0);
    m.Cylinder(P::Violet, 0, 0, 0, 5, 0.5);
    m.Pop();
    m.Sphere(P::Crystal, 4.2, 0, 6.5, 1.4, 1.4, 1.4).lit = true;
    (void)p;
}

void EnergyBarrier(ModelClass& m, const PoseClass& p)
{
    // Two pylons and the field between them.
    for (int side = -1; side <= 1; side += 2) {
        m.Cone(P::Violet, side * 8, 0, 6, 2.2, 6, 0.3);
        m.Sphere(P::Owner, side * 8, 0, 12.5, 1.6, 1.6, 1.6);
    }
    PartClass& field = m.Box(P::Crystal, 0, 0, 6.5, 6.5, 0.25, 5);
    field.lit = true;
    field.glow = Working(p) ? 0.4 + 0.15 * p.frame : 0.6;
    field.stripes = 2;
    field.stripePhase = Working(p) ? p.frame : 0;
}

// ---- Sea buildings ---------------------------------------------------------------------------

void EarthSeaPort(ModelClass& m, const PoseClass& p)
{
    // Piers on piles, a dock crane and a store shed.
    m.Box(P::Concrete, -12, 0, 2.5, 22, 30, 1.0).bevel = 0.4;
    m.Box(P::Concrete, 22, -8, 2.5, 12, 5, 1.0);
    m.Box(P::Concrete, 22, 14, 2.5, 12, 5, 1.0);
    for (int k = 0; k < 6; ++k) {
        m.Cylinder(P::Gunmetal, 14 + (k % 3) * 8, k < 3 ? -12.5 : 9.5, 1, 0.8, 1.5);
    }
    Block(m, P::Olive, -18, 10, 12, 14, 10);
    Door(m, -18, -4.2, 6, 7, DoorOpen(p));
    m.Box(P::Yellow, -2, -20, 9, 1.2, 1.2, 8);
    m.Push();
    m.Translate(-2, -20, 17);
    m.Yaw(Working(p) ? p.frame * 20 - 30 : -10);
    m.Box(P::Yellow, 8, 0, 0, 10, 0.8, 0.8).stripes = 3;
    m.Box(P::Gunmetal, 17, 0, -3, 0.3, 0.3, 3);
    m.Pop();
    Burning(m, p, -18, 10, 11);
}

void EarthTorpedo(ModelClass& m, const PoseClass& p)
{
    m.Cylinder(P::Gunmetal, 0, 0, 1.5, 8.5, 1.5).stripes = 3;
    m.Box(P::Concrete, 0, 0, 3.4, 9, 9, 0.5).bevel = 2;
    m.Layer(1);
    PartClass& mount = m.Box(P::Owner, 0, 0, 5.5, 4, 3.6, 1.6);
    mount.bevel = 1;
    for (int side = -1; side <= 1; side += 2) {
        m.CylinderX(P::Steel, 3.6, side * 1.6, 5.5, 1.1, 3);
    }
    (void)p;
}

void AlienSeaPort(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Violet, -10, 0, 1.5, 24, 30, 3);
    Pod(m, -16, 8, 14, 14, 14);
    Ribs(m, -16, 8, 14, 14, 14, 2);
    m.Dome(P::Gunmetal, -16, -5.5, 0, 5, 2, 7);
    m.Dome(P::Violet, -16, -6.5 + DoorOpen(p), 0, 5 * (1 - DoorOpen(p) * 0.8), 1.4,
           7 * (1 - DoorOpen(p) * 0.8));
    for (int k = 0; k < 2; ++k) {
        m.Sphere(P::Violet, 20, k ? 14 : -10, 2, 14, 4, 2);
        m.Dome(P::Owner, 20, k ? 14 : -10, 3, 11, 2.6, 1.6);
    }
    Pod(m, 8, -20, 7, 6, 8);
    Crystal(m, p, -16, 8, 13, 1.5, 6);
    Burning(m, p, -16, 8, 14);
}

void AlienTorpedo(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Violet, 0, 0, 1.5, 9, 9, 3);
    m.Layer(1);
    m.Dome(P::Owner, 0, 0, 3, 4.5, 4, 3);
    for (int side = -1; side <= 1; side += 2) {
        m.CylinderX(P::Violet, 3.5, side * 1.6, 4.5, 0.9, 2.6).taper = 0.6;
    }
    m.Sphere(P::Crystal, 0, 0, 6, 1.2, 1.2, 1).lit = true;
    (void)p;
}
