// The weapons' and effects' sprite sets.
#include "tools/content/EffectSprites.h"

#include "core/Rotation.h"
#include "data/SpriteSet.h"
#include "tools/content/Canvas.h"
#include "tools/content/Model.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

enum class Style {
    Bullet,
    Shell,
    Bomb,
    Missile,
    Plasma,
    Bolt,
    FlameJet,
    Blast,
    AlienBlast,
    Ring,
    Smoke,
    Fog,
    Trail,
    Flame,
    Flash,
    LaserFlash,
    Mark,
    Debris,
    AlienDebris,
    Indicator,
    Sparkle,
    Ore,
    Comet,       // a shell or plasma bolt with a glowing tail, drawn turned along its flight
    PlasmaComet, //
    Beam,        // a bolt of lightning from its left edge to its right
    FlameBeam,   // a jet of fire from its left edge to its right
    GlowLight,   // light values under the laser bolt
    EdgeTrail,   // smoke puffs trailing from the left edge, drawn turned behind a missile
};

struct EffectLook {
    int32_t size;       // frame width, and height unless `height` is given
    int32_t directions; // 24 for projectiles that point along their flight
    int32_t frames;
    Style style;
    int32_t height = 0;
};

// The shade colours of the turned draws: 96 lights the screen most (light row 8), 110 least
// (row 1); the blended draw mixes them with the screen.
constexpr uint8_t kBrightestShade = 96;
constexpr uint8_t kFaintestShade = 110;

uint32_t Hash(int32_t k, int32_t salt)
{
    uint32_t h = static_cast<uint32_t>(k) * 2654435761u + static_cast<uint32_t>(salt) * 40503u + 977u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h = (h ^ (h >> 13)) * 3266489917u;
    return h ^ (h >> 16);
}

// 0 to 1 from the hash.
double Unit(int32_t k, int32_t salt)
{
    return (Hash(k, salt) % 1000) / 999.0;
}

double Sin(int32_t degrees)
{
    return theSineTable[((degrees % 360) + 360) % 360];
}
double Cos(int32_t degrees)
{
    return theCosineTable[((degrees % 360) + 360) % 360];
}

uint8_t Colour(Paint paint, int32_t light)
{
    return PaintColour(paint, 400, light);
}

// Pixels fall away at random as the effect fades: `gone` 0 keeps all, 1000 none.
void Dissolve(CanvasClass& c, int32_t gone, int32_t salt)
{
    if (gone <= 0) {
        return;
    }
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            if (static_cast<int32_t>(Hash(y * 131 + x, salt) % 1000) < gone) {
                c.Set(x, y, 0);
            }
        }
    }
}

// ---- Particle effects --------------------------------------------------------------------------

// An explosion: a white core, then balls of fire flying out and cooling through yellow,
// orange and red to smoke. `alien` burns in violet and the glow of crystal.
void Blast(CanvasClass& c, int32_t frame, int32_t frames, bool alien, int32_t salt)
{
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
    const double ease = 1 - (1 - t) * (1 - t);
    const double reach = c.width * 0.34;
    ModelClass m;
    const int32_t count = 10 + c.width / 4;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t angle = static_cast<int32_t>(Hash(k, salt) % 360);
        const double speed = 0.3 + 0.7 * Unit(k, salt + 1);
        const double d = reach * speed * ease;
        // Particles further out cool first; smoke rises from the cooled ones.
        const double heat = t * (0.7 + 0.6 * speed) + 0.15 * Unit(k, salt + 2);
        const double r = reach * (0.2 + 0.22 * t) * (0.6 + 0.6 * Unit(k, salt + 3));
        const double x = Cos(angle) * d;
        const double y = Sin(angle) * d * 0.8;
        const double z = r * 0.6 + Unit(k, salt + 4) * d * 0.7 + (heat > 0.8 ? t * reach * 0.6 : 0);
        Paint paint = Paint::Yellow;
        if (alien) {
            paint = heat < 0.4 ? Paint::Crystal : heat < 0.8 ? Paint::Violet : Paint::Grey;
        } else {
            paint = heat < 0.3    ? Paint::Yellow
                    : heat < 0.55 ? Paint::Orange
                    : heat < 0.8  ? Paint::Red
                                  : (k % 3 ? Paint::Gunmetal : Paint::Grey);
        }
        PartClass& ball = m.Sphere(paint, x, y, z, r, r, r);
        if (paint != Paint::Grey && paint != Paint::Gunmetal) {
            ball.lit = true;
            ball.glow = std::clamp(0.95 - heat * 0.4 - 0.2 * Unit(k, salt + 5), 0.5, 0.95);
            // A hotter heart, a little nearer the eye.
            const Paint hotter = paint == Paint::Red      ? Paint::Orange
                                 : paint == Paint::Orange ? Paint::Yellow
                                 : alien                  ? Paint::White
                                 : paint == Paint::Yellow ? Paint::White
                                                          : Paint::Crystal;
            PartClass& heart = m.Sphere(hotter, x, y - r * 0.37, z + r * 0.47, r * 0.55, r * 0.55, r * 0.55);
            heart.lit = true;
            heart.glow = 0.9;
        }
    }
    if (t < 0.3) {
        const double r = reach * (0.3 + 0.4 * t);
        m.Sphere(Paint::White, 0, 0, r * 0.6, r * 0.7, r * 0.7, r * 0.6).lit = true;
    }
    ModelViewClass view;
    view.shadow = false;
    view.originX = c.width / 2.0;
    view.originY = c.height / 2.0 + reach * 0.45;
    RenderModel(m, view, c);
    Dissolve(c, static_cast<int32_t>((t - 0.6) * 2200), salt + frame);
}

// Smoke: grey puffs that rise, spread and thin out.
void Smoke(CanvasClass& c, int32_t frame, int32_t frames, bool column, int32_t salt)
{
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
    const double reach = c.width * 0.3;
    ModelClass m;
    const int32_t count = 4 + c.width / 8;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t angle = static_cast<int32_t>(Hash(k, salt) % 360);
        const double d = reach * (0.2 + 0.6 * Unit(k, salt + 1)) * (0.4 + t);
        const double r = reach * (0.3 + 0.35 * t) * (0.7 + 0.4 * Unit(k, salt + 2));
        const double rise = column ? reach * (0.4 + 1.6 * t) * Unit(k, salt + 3) : reach * 0.3 * t;
        PartClass& puff = m.Sphere(k % 3 == 0 ? Paint::Gunmetal : Paint::Grey, Cos(angle) * d,
                                   Sin(angle) * d * 0.7, r + rise, r, r, r * 0.9);
        (void)puff;
    }
    ModelViewClass view;
    view.shadow = false;
    view.originX = c.width / 2.0;
    view.originY = c.height * (column ? 0.8 : 0.62);
    RenderModel(m, view, c);
    Dissolve(c, static_cast<int32_t>((t - 0.4) * 1400), salt + frame);
}

// A trail of smoke behind a flying weapon: puffs drifting back from the middle and
// thinning, each frame moved on by a share of the spacing so that the sequence loops.
void Trail(CanvasClass& c, int32_t frame, int32_t frames, int32_t salt)
{
    const double m = c.width / 2.0;
    const double spacing = m * 0.45;
    const double phase = frames > 0 ? static_cast<double>(frame) / frames : 0;
    ModelClass model;
    for (int32_t k = 0; k < 4; ++k) {
        const double along = (k + phase) * spacing;
        const double r = m * 0.32 * (1.0 - 0.18 * (k + phase));
        const double drift = (Unit(k, salt) - 0.5) * m * 0.2;
        model.Sphere(k % 2 ? Paint::Grey : Paint::Gunmetal, -along, drift, r + along * 0.2, r, r, r * 0.9);
    }
    ModelViewClass view;
    view.shadow = false;
    view.originX = m + spacing;
    view.originY = c.height * 0.62;
    RenderModel(model, view, c);
}

// Fire: tongues of the cycling glow over a bed of embers, flickering frame by frame.
void Flame(CanvasClass& c, int32_t frame, int32_t salt)
{
    const double reach = c.width * 0.36;
    ModelClass m;
    const int32_t count = 3 + c.width / 10;
    for (int32_t k = 0; k < count; ++k) {
        const double x = (Unit(k, salt) - 0.5) * reach * 1.2;
        const double y = (Unit(k, salt + 1) - 0.5) * reach * 0.6;
        const double flicker = 0.7 + 0.3 * Unit(k + frame * 17, salt + 2);
        const double h = reach * (0.7 + 0.6 * Unit(k, salt + 3)) * flicker;
        PartClass& tongue = m.Cone(Paint::Fire, x, y, h / 2, reach * 0.35, h / 2, 0.05);
        tongue.lit = true;
        tongue.glow = 0.35 + 0.6 * Unit(k + frame * 5, salt + 4);
        PartClass& core = m.Cone(Paint::Yellow, x, y - 0.4, h * 0.3, reach * 0.18, h * 0.3, 0.1);
        core.lit = true;
        core.glow = 0.8;
    }
    m.Sphere(Paint::Red, 0, 0, 0, reach * 0.8, reach * 0.4, reach * 0.2).lit = true;
    ModelViewClass view;
    view.shadow = false;
    view.originX = c.width / 2.0;
    view.originY = c.height * 0.82;
    RenderModel(m, view, c);
}

// A muzzle flash: a star of rays round a white core, shrinking.
void Flash(CanvasClass& c, int32_t frame, int32_t frames, Paint tint)
{
    const int32_t m = c.width / 2;
    const int32_t r = std::max(1, (m - 1) * (frames - frame) / frames);
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t length = k % 2 ? r : r * 2 / 3;
        c.Ray(m, m, k * 45 + frame * 20, length, Colour(tint, 700));
    }
    c.FillDisc(m, m, std::max(1, r / 2), Colour(tint, 900));
    c.FillDisc(m, m, std::max(0, r / 3), Colour(Paint::White, 1000));
}

// A shock ring: a thin bright circle on the ground, spreading and cooling.
void Ring(CanvasClass& c, int32_t frame, int32_t frames)
{
    const double t = static_cast<double>(frame + 1) / frames;
    const double m = c.width / 2.0;
    const double r = (m - 1) * t;
    const Paint paint = t < 0.5 ? Paint::Yellow : t < 0.8 ? Paint::Orange : Paint::Grey;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const double dx = x + 0.5 - m;
            const double dy = (y + 0.5 - m) * 1.25;
            const double d2 = dx * dx + dy * dy;
            const double inner = std::max(0.0, r - 1.6);
            if (d2 <= r * r && d2 >= inner * inner) {
                c.Set(x, y, Colour(paint, dy < 0 ? 950 : 600));
            }
        }
    }
    Dissolve(c, static_cast<int32_t>((t - 0.7) * 2500), frame);
}

// A burnt mark on the ground: soot fading out at its ragged edge, thrown out in a few
// lobes where the blast spread (their directions and reach differ by the salt).
void Mark(CanvasClass& c, int32_t salt)
{
    const double m = c.width / 2.0;
    constexpr int32_t kLobes = 3;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const double dx = x + 0.5 - m;
            const double dy = (y + 0.5 - m) * 1.3;
            double d = (dx * dx + dy * dy) / (m * m);
            for (int32_t k = 0; k < kLobes; ++k) {
                const int32_t angle = static_cast<int32_t>(Hash(k, salt + 11) % 360);
                const double reach = 0.35 + 0.25 * Unit(k, salt + 12);
                const double lx = dx - Cos(angle) * m * reach;
                const double ly = dy + Sin(angle) * m * reach;
                d = std::min(d, 1.8 * (lx * lx + ly * ly) / (m * m));
            }
            const double rag = 0.25 * Unit(y * 37 + x, salt);
            if (d < 0.3 + rag) {
                c.Set(x, y,
                      Unit(y * 53 + x, salt + 1) < 0.3 ? Colour(Paint::Grey, 0) : Colour(Paint::Gunmetal, 0));
            } else if (d < 0.85 + rag && ((x + y) & 1) == 0) {
                c.Set(x, y, kShadowPixel);
            }
        }
    }
}

// Debris: pieces thrown out on arcs, trailing fire, falling back.
void Debris(CanvasClass& c, int32_t frame, int32_t frames, bool alien, int32_t salt)
{
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
    const double reach = c.width * 0.42;
    ModelClass m;
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t angle = static_cast<int32_t>(Hash(k, salt) % 360);
        const double d = reach * (0.4 + 0.6 * Unit(k, salt + 1)) * t;
        const double up = reach * 1.2 * Unit(k, salt + 2);
        const double z = 1 + up * t * (1 - t) * 2.5;
        m.Push();
        m.Translate(Cos(angle) * d, Sin(angle) * d * 0.8, z);
        m.Yaw(angle + frame * 40);
        m.Pitch(frame * 50 + k * 30);
        m.Box(alien ? Paint::Violet : Paint::Gunmetal, 0, 0, 0, 1.3, 0.8, 0.6);
        m.Pop();
        if (t < 0.7) {
            PartClass& spark = m.Sphere(alien ? Paint::Crystal : Paint::Orange, Cos(angle) * d * 0.8,
                                        Sin(angle) * d * 0.64, z * 0.8, 0.9, 0.9, 0.9);
            spark.lit = true;
        }
    }
    ModelViewClass view;
    view.shadow = false;
    view.originX = c.width / 2.0;
    view.originY = c.height * 0.62;
    RenderModel(m, view, c);
}

// ---- Projectiles ---------------------------------------------------------------------------------

void Missile(CanvasClass& c, int32_t facing, int32_t frame, int32_t salt)
{
    const double length = c.width * 0.33;
    ModelClass m;
    m.CylinderX(Paint::Steel, 0, 0, 0, length * 0.16, length * 0.6);
    m.Push();
    m.Translate(length * 0.6, 0, 0);
    m.Pitch(-90);
    m.Cone(Paint::Red, 0, 0, length * 0.15, length * 0.16, length * 0.15, 0.05);
    m.Pop();
    m.Box(Paint::Gunmetal, -length * 0.5, 0, 0, length * 0.12, length * 0.32, 0.15);
    m.Box(Paint::Gunmetal, -length * 0.5, 0, 0, length * 0.12, 0.15, length * 0.32);
    PartClass& plume = m.CylinderX(Paint::Fire, -length * (0.85 + 0.12 * (frame & 1)), 0, 0, length * 0.14,
                                   length * (0.22 + 0.1 * (frame & 1)));
    plume.lit = true;
    plume.taper = 0.3;
    (void)salt;
    ModelViewClass view;
    view.facing = facing;
    view.shadow = false;
    view.originX = c.width / 2.0;
    view.originY = c.height / 2.0;
    RenderModel(m, view, c);
}

void Bomb(CanvasClass& c, bool finned)
{
    const double r = c.width * 0.3;
    ModelClass m;
    m.Sphere(Paint::Gunmetal, 0, 0, 0, r, r * 0.8, r * 0.8);
    if (finned) {
        m.Box(Paint::Steel, -r, 0, 0, r * 0.3, r * 0.9, 0.2);
        m.Box(Paint::Steel, -r, 0, 0, r * 0.3, 0.2, r * 0.9);
    }
    ModelViewClass view;
    view.facing = 200;
    view.shadow = false;
    view.originX = c.width / 2.0;
    view.originY = c.height / 2.0;
    RenderModel(m, view, c);
}

// A glowing ball: a plasma shot (violet round crystal) or a hot shell (orange round white).
void Glow(CanvasClass& c, int32_t frame, bool plasma)
{
    const int32_t m = c.width / 2;
    const int32_t r = std::max(1, m - 1 - (frame & 1));
    c.FillDisc(m, m, r, plasma ? Colour(Paint::Violet, 600) : Colour(Paint::Orange, 600));
    c.FillDisc(m, m, std::max(1, r * 2 / 3),
               plasma ? Colour(Paint::Crystal, 700) : Colour(Paint::Yellow, 800));
    c.FillDisc(m, m, r / 3, Colour(Paint::White, 1000));
}

// A bolt of lightning: a jagged white line with a violet glow, new zig-zags every frame.
void Bolt(CanvasClass& c, int32_t frame)
{
    int32_t x = c.width / 2;
    for (int32_t y = 0; y < c.height - 1; y += 2) {
        const int32_t nx = std::clamp(x + static_cast<int32_t>(Hash(y, frame) % 5) - 2, 2, c.width - 3);
        c.Line(x - 1, y, nx - 1, y + 2, Colour(Paint::Violet, 700));
        c.Line(x + 1, y, nx + 1, y + 2, Colour(Paint::Violet, 700));
        c.Line(x, y, nx, y + 2, Colour(Paint::White, 1000));
        x = nx;
    }
}

void Sparkle(CanvasClass& c, int32_t frame, int32_t frames)
{
    const int32_t m = c.width / 2;
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t a = static_cast<int32_t>(Hash(k, frame) % 360);
        const int32_t d = 1 + static_cast<int32_t>(Hash(k, frame + 9) % static_cast<uint32_t>(m));
        int32_t x = 0;
        int32_t y = 0;
        CanvasClass::RayEnd(m, m, a, d, x, y);
        c.Set(x, y, Colour(k % 2 ? Paint::Crystal : Paint::White, 1000));
    }
    c.FillDisc(m, m, std::max(0, (frames - frame) / 2), Colour(Paint::Glass, 1000));
}

// The battle indicator: a red ring with four ticks, blinking.
void Indicator(CanvasClass& c, int32_t frame)
{
    const int32_t m = c.width / 2;
    const uint8_t colour = Colour(frame % 2 ? Paint::Signal : Paint::Red, 900);
    for (int32_t a = 0; a < 360; a += 6) {
        int32_t x = 0;
        int32_t y = 0;
        CanvasClass::RayEnd(m, m, a, m - 2, x, y);
        c.Set(x, y, colour);
    }
    for (int32_t k = 0; k < 4; ++k) {
        int32_t x = 0;
        int32_t y = 0;
        CanvasClass::RayEnd(m, m, k * 90 + 45, m - 4, x, y);
        c.Ray(x, y, k * 90 + 45, 3, colour);
    }
}

// Ore: gold crystals breaking through the ground, more of them each column and row.
void Ore(CanvasClass& c, int32_t row, int32_t column)
{
    ModelClass m;
    const int32_t count = 2 + column * 2 + row;
    for (int32_t k = 0; k < count; ++k) {
        const double x = (Unit(k, 71 + row) - 0.5) * 16;
        const double y = (Unit(k, 83 + row) - 0.5) * 14;
        const double h = 3.0 + 3.0 * Unit(k, 97 + row) + column * 0.4;
        m.Sphere(Paint::Wood, x, y, 0, 2.2, 1.8, 0.7);
        for (int32_t spike = 0; spike < 2; ++spike) {
            m.Push();
            m.Translate(x + spike * 0.8, y - spike * 0.6, 0);
            m.Yaw(static_cast<int32_t>(Hash(k, 5 + spike) % 180));
            m.Pitch(static_cast<int32_t>(Hash(k, 6 + spike) % 40) - 20);
            PartClass& crystal =
                m.Cone(Paint::Ore, 0, 0, h / 2 * (1 - 0.35 * spike), 1.5, h / 2 * (1 - 0.35 * spike), 0.1);
            crystal.lit = spike == 1;
            crystal.glow = 0.95;
            m.Pop();
        }
    }
    ModelViewClass view;
    view.originX = c.width / 2.0;
    view.originY = c.height / 2.0 + 1;
    RenderModel(m, view, c);
}

// A shell or plasma bolt flying left: its head at the left edge, a tail of light that thins
// and fades to the right (the turned draw points it back along the flight).
void Comet(CanvasClass& c, int32_t frame, bool plasma)
{
    const int32_t mid = c.height / 2;
    const int32_t r = std::max(1, mid - 1);
    const int32_t tailStart = r + 1;
    const int32_t length = c.width - tailStart;
    for (int32_t x = tailStart; x < c.width; ++x) {
        const double t = static_cast<double>(x - tailStart) / std::max(1, length - 1);
        const double half = (1.0 - t) * (mid - 0.5) + (frame & 1) * 0.4 * (1.0 - t);
        const auto shade =
            static_cast<uint8_t>(kBrightestShade + std::lround(t * (kFaintestShade - kBrightestShade)));
        for (int32_t y = 0; y < c.height; ++y) {
            if (std::abs(y - mid) <= half) {
                c.Set(x, y, shade);
            }
        }
    }
    if (plasma) {
        c.FillDisc(r, mid, r, Colour(Paint::Violet, 600));
        c.FillDisc(r, mid, std::max(1, r * 2 / 3), Colour(Paint::Crystal, 800));
        c.FillDisc(r, mid, std::max(0, r / 3), Colour(Paint::White, 1000));
    } else {
        c.FillDisc(r, mid, r, Colour(Paint::Steel, 500));
        c.FillDisc(r, mid, std::max(0, r - 1), Colour(Paint::Orange, 800 + 100 * (frame & 1)));
        c.Set(r - 1, mid - 1, Colour(Paint::White, 1000));
    }
}

// Lightning along the frame: a jagged white core in a violet glow, new zig-zags each frame,
// brightest where it strikes (the right edge).
void BeamBolt(CanvasClass& c, int32_t frame)
{
    const int32_t mid = c.height / 2;
    int32_t y = mid;
    for (int32_t x = 0; x < c.width - 1; x += 3) {
        const int32_t ny = std::clamp(y + static_cast<int32_t>(Hash(x, frame + 31) % 5) - 2, 2, c.height - 3);
        const int32_t nx = std::min(x + 3, c.width - 1);
        c.Line(x, y - 1, nx, ny - 1, Colour(Paint::Violet, 650));
        c.Line(x, y + 1, nx, ny + 1, Colour(Paint::Violet, 650));
        c.Line(x, y, nx, ny, Colour(Paint::White, 1000));
        y = ny;
    }
    c.FillDisc(c.width - 3, y, 2, Colour(Paint::Crystal, 900));
    c.Set(c.width - 3, y, Colour(Paint::White, 1000));
}

// A jet of fire along the frame: narrow at the nozzle (left), wide and flickering where it
// lands (right).
void FlameJet(CanvasClass& c, int32_t frame)
{
    const int32_t mid = c.height / 2;
    for (int32_t x = 0; x < c.width; ++x) {
        const double t = static_cast<double>(x) / (c.width - 1);
        const double flicker = 0.75 + 0.5 * Unit(x / 3 + frame * 53, 7);
        const double half = (1.0 + t * (mid - 1)) * std::min(1.0, flicker);
        for (int32_t y = 0; y < c.height; ++y) {
            const double d = std::abs(y - mid) / std::max(0.5, half);
            if (d > 1.0) {
                continue;
            }
            const Paint paint = d < 0.35 ? Paint::Yellow : d < 0.7 ? Paint::Orange : Paint::Red;
            c.Set(x, y, Colour(paint, static_cast<int32_t>(1000 - 300 * d)));
        }
    }
}

// Light under the laser bolt: brightest in the middle, fading outwards.
void GlowLight(CanvasClass& c)
{
    const double m = (c.width - 1) / 2.0;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const double d = std::sqrt((x - m) * (x - m) + (y - m) * (y - m)) / (m + 0.5);
            if (d <= 1.0) {
                c.Set(x, y,
                      static_cast<uint8_t>(kBrightestShade +
                                           std::lround(d * (kFaintestShade - kBrightestShade))));
            }
        }
    }
}

// Smoke puffs trailing right from the left edge, each smaller and fainter; they drift on by
// a share of their spacing each frame.
void EdgeTrail(CanvasClass& c, int32_t frame, int32_t frames)
{
    const int32_t mid = c.height / 2;
    const double spacing = c.width / 4.0;
    const double phase = frames > 0 ? static_cast<double>(frame) / frames : 0;
    for (int32_t k = 3; k >= 0; --k) {
        const double along = (k + phase) * spacing;
        const auto r = static_cast<int32_t>(std::max(1.0, mid * (1.0 - 0.2 * (k + phase))));
        const auto x = static_cast<int32_t>(along) + r;
        if (x - r >= c.width) {
            continue;
        }
        c.FillDisc(x, mid, r, static_cast<uint8_t>(kBrightestShade + 6 + 2 * k));
        c.FillDisc(x, mid, std::max(0, r - 2), Colour(k % 2 ? Paint::Grey : Paint::Gunmetal, 500 - 60 * k));
    }
}

void DrawEffect(CanvasClass& c, const EffectLook& look, int32_t facing, int32_t frame, int32_t salt)
{
    switch (look.style) {
    case Style::Bullet:
        Glow(c, frame, false);
        break;
    case Style::Shell:
        Bomb(c, false);
        break;
    case Style::Bomb:
        Bomb(c, true);
        break;
    case Style::Missile:
        Missile(c, facing, frame, salt);
        break;
    case Style::Plasma:
        Glow(c, frame, true);
        break;
    case Style::Bolt:
        Bolt(c, frame);
        break;
    case Style::FlameJet:
        Blast(c, frame, look.frames + 2, false, salt);
        break;
    case Style::Blast:
        Blast(c, frame, look.frames, false, salt);
        break;
    case Style::AlienBlast:
        Blast(c, frame, look.frames, true, salt);
        break;
    case Style::Ring:
        Ring(c, frame, look.frames);
        break;
    case Style::Smoke:
        Smoke(c, frame, look.frames, true, salt);
        break;
    case Style::Fog:
        Smoke(c, frame, look.frames, false, salt);
        break;
    case Style::Trail:
        Trail(c, frame, look.frames, salt);
        break;
    case Style::Flame:
        Flame(c, frame, salt);
        break;
    case Style::Flash:
        Flash(c, frame, look.frames, Paint::Yellow);
        break;
    case Style::LaserFlash:
        Flash(c, frame, look.frames, Paint::Crystal);
        break;
    case Style::Mark:
        Mark(c, salt);
        break;
    case Style::Debris:
        Debris(c, frame, look.frames, false, salt);
        break;
    case Style::AlienDebris:
        Debris(c, frame, look.frames, true, salt);
        break;
    case Style::Indicator:
        Indicator(c, frame);
        break;
    case Style::Sparkle:
        Sparkle(c, frame, look.frames);
        break;
    case Style::Ore:
        break;
    case Style::Comet:
        Comet(c, frame, false);
        break;
    case Style::PlasmaComet:
        Comet(c, frame, true);
        break;
    case Style::Beam:
        BeamBolt(c, frame);
        break;
    case Style::FlameBeam:
        FlameJet(c, frame);
        break;
    case Style::GlowLight:
        GlowLight(c);
        break;
    case Style::EdgeTrail:
        EdgeTrail(c, frame, look.frames);
        break;
    }
}

SpriteFrameSource Frame(const CanvasClass& c)
{
    return CanvasFrame(c, c.width / 2, c.height / 2, 2);
}

// The variants of the burnt marks: the sequences the ground marks draw from.
constexpr int32_t kSmallBurnVariants = 4;
constexpr int32_t kLargeBurnVariants = 7;

// One action of `look.directions` x `look.frames` frames.
SpriteActionSource EffectAction(const EffectLook& look, int32_t salt)
{
    SpriteActionSource a;
    a.kindName = "Stand";
    for (int32_t d = 0; d < look.directions; ++d) {
        std::vector<SpriteFrameSource> sequence;
        for (int32_t f = 0; f < look.frames; ++f) {
            CanvasClass c(look.size, look.height > 0 ? look.height : look.size);
            DrawEffect(c, look, d * (360 / look.directions), f, salt);
            sequence.push_back(Frame(c));
        }
        a.directions.push_back(std::move(sequence));
    }
    return a;
}

// A set of one action (or, for the ore, one sequence per amount of ore).
SpriteSetSource EffectSet(const EffectLook& look, int32_t salt)
{
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    if (look.style == Style::Ore) {
        // Sequences are the ore's sprite rows, columns its frames: more crystals further on.
        for (int32_t row = 0; row < 3; ++row) {
            SpriteActionSource a;
            a.kindName = row == 0 ? "Stand" : "GeneralMove";
            for (int32_t column = 0; column < 4; ++column) {
                CanvasClass c(look.size, look.size);
                Ore(c, row, column);
                a.directions.push_back({Frame(c)});
            }
            set.actions.push_back(std::move(a));
        }
        return set;
    }
    set.actions.push_back(EffectAction(look, salt));
    return set;
}

EffectLook WeaponLook(const std::string& file)
{
    struct Named {
        const char* file;
        EffectLook look;
    };
    const Named kLooks[] = {
        {"TankBullet.spt", {6, 1, 1, Style::Bullet}},
        {"AlienTankBullet.spt", {6, 1, 2, Style::Plasma}},
        {"Cannon105.spt", {20, 1, 2, Style::Comet, 7}},
        {"e-tomam.spt", {16, 24, 2, Style::Missile}},
        {"E-patm.spt", {12, 24, 2, Style::Missile}},
        {"e-bomb.spt", {10, 1, 1, Style::Bomb}},
        {"Plasma.spt", {24, 1, 2, Style::PlasmaComet, 9}},
        // The beams are as long as their reach: the draw cuts them to end at the target.
        {"lightning.spt", {176, 1, 3, Style::Beam, 9}},
        {"ShadowShark.spt", {14, 24, 2, Style::Missile}},
        {"e-flame.spt", {176, 1, 4, Style::FlameBeam, 13}},
    };
    for (const Named& n : kLooks) {
        if (strcasecmp(n.file, file.c_str()) == 0) {
            return n.look;
        }
    }
    return {6, 1, 1, Style::Bullet};
}

EffectLook EffectLookOf(int32_t kind)
{
    switch (kind) {
    case 5500:
        return {24, 1, 1, Style::Ore};
    case 5000:
        return {8, 1, 3, Style::Flash};
    case 5002:
        return {16, 1, 6, Style::Blast};
    case 5003:
        return {24, 1, 7, Style::Blast};
    case 5004:
        return {40, 1, 12, Style::Blast};
    case 5007:
        return {40, 1, 12, Style::AlienBlast};
    case 5008:
    case 5009:
        return {32, 1, 7, Style::Blast};
    case 5010:
        return {48, 1, 8, Style::Blast};
    case 5011:
        return {48, 1, 8, Style::AlienBlast};
    case 5012:
        return {12, 1, 4, Style::Sparkle};
    case 5013:
        return {16, 1, 6, Style::Smoke};
    case 5014:
        return {24, 1, 7, Style::Smoke};
    case 5015:
        return {40, 1, 8, Style::Smoke};
    case 5016:
    case 5017:
        return {24, 1, 6, Style::Ring};
    case 5018:
        return {48, 1, 8, Style::Ring};
    case 5019:
        return {32, 1, 6, Style::Debris};
    case 5021:
        return {32, 1, 6, Style::AlienDebris};
    case 5020:
        return {16, 1, 5, Style::Debris};
    case 5022:
        return {16, 1, 5, Style::AlienDebris};
    case 5023:
        return {9, 1, 1, Style::GlowLight};
    case 5024:
        return {16, 1, 4, Style::Indicator};
    case 5300:
    case 5305:
        return {10, 1, 5, Style::Fog};
    case 5400:
    case 5410:
        return {12, 1, 3, Style::Flash};
    case 5420:
    case 5430:
        return {12, 1, 3, Style::LaserFlash};
    case 5200:
        return {16, 1, 6, Style::Fog};
    case 5201:
        return {24, 1, 6, Style::Fog};
    case 5203:
        return {40, 1, 6, Style::Fog};
    case 5204:
        return {12, 1, 4, Style::Flame};
    case 5205:
        return {20, 1, 4, Style::Flame};
    case 5206:
        return {32, 1, 4, Style::Flame};
    case 5102:
        return {24, 1, 1, Style::Mark};
    case 5103:
        return {40, 1, 1, Style::Mark};
    default:
        return {12, 1, 3, Style::Flash};
    }
}

} // namespace

SpriteSetSource WeaponSpriteSet(const std::string& file)
{
    uint32_t salt = 0;
    for (char ch : file) {
        salt = salt * 31u + static_cast<unsigned char>(ch);
    }
    SpriteSetSource set = EffectSet(WeaponLook(file), static_cast<int32_t>(salt & 0xFFFF));
    // Guided and curving shots fly on sequence 1; it looks as the first.
    SpriteActionSource flight = set.actions[0];
    flight.kindName = "GeneralMove";
    set.actions.push_back(std::move(flight));
    return set;
}

SpriteSetSource EffectSpriteSet(int32_t kind)
{
    const EffectLook look = EffectLookOf(kind);
    SpriteSetSource set = EffectSet(look, kind);
    switch (kind) {
    case 5004:
    case 5007:
        // A building's explosion blasts again at its fire points: up and to the left of its
        // heart, then down and to the right.
        for (SpriteFrameSource& f : set.actions[0].directions[0]) {
            f.record.muzzle1X = static_cast<int16_t>(look.size / 4);
            f.record.muzzle1Y = static_cast<int16_t>(look.size / 3);
            f.record.muzzle2X = static_cast<int16_t>(look.size * 3 / 4);
            f.record.muzzle2Y = static_cast<int16_t>(look.size * 5 / 8);
        }
        break;
    case 5305:
        // The tail's puffs trail from its left edge (sequence 0, which the missile's draw
        // turns behind it), then trail on for as long as its weapon flies (sequence 1,
        // looped).
        set.actions[0] = EffectAction({20, 1, 5, Style::EdgeTrail, 9}, kind);
        set.actions.push_back(EffectAction({look.size, 1, 4, Style::Trail}, kind + 1));
        break;
    case 5102:
    case 5103: {
        // Burnt ground in several shapes; the ground marks pick one at random.
        const int32_t variants = kind == 5102 ? kSmallBurnVariants : kLargeBurnVariants;
        for (int32_t v = 1; v < variants; ++v) {
            set.actions.push_back(EffectAction(look, kind * 16 + v));
        }
        break;
    }
    default:
        break;
    }
    return set;
}

SpriteSetSource CometFogSpriteSet(bool glowing)
{
    // Wisps of vapour rising out of the crater round the stone, each climbing a share of
    // its spacing a frame so that the sequence loops, thinning as it rises; over the
    // glowing stone (1166) the lowest wisps are lit from beneath. The game lays the frame
    // over the comet through the translucency table, so it reads as a haze.
    constexpr int32_t kSize = 48;
    constexpr int32_t kFrames = 8;
    constexpr int32_t kWisps = 14;
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    SpriteActionSource a;
    a.kindName = "Stand";
    std::vector<SpriteFrameSource> frames;
    for (int32_t f = 0; f < kFrames; ++f) {
        CanvasClass c(kSize, kSize);
        ModelClass m;
        for (int32_t k = 0; k < kWisps; ++k) {
            const double rise = std::fmod(k * 0.29 + static_cast<double>(f) / kFrames, 1.0);
            const int32_t angle = static_cast<int32_t>(Hash(k, glowing ? 61 : 67) % 360) + f * 6;
            const double out = 5 + 8 * Unit(k, 71) + rise * 5;
            const double r = 2.0 + 2.5 * rise;
            const Paint paint = glowing && rise < 0.3 ? Paint::Orange
                                : k % 3 == 0          ? Paint::Gunmetal
                                                      : Paint::Grey;
            PartClass& wisp =
                m.Sphere(paint, Cos(angle) * out, Sin(angle) * out * 0.7, 5 + rise * 24, r * 1.3, r, r * 0.7);
            if (paint == Paint::Orange) {
                wisp.lit = true;
                wisp.glow = 0.45;
            }
        }
        ModelViewClass view;
        view.shadow = false;
        view.originX = kSize / 2.0;
        view.originY = kSize / 2.0;
        RenderModel(m, view, c);
        // Thin all over, and more so toward the top, where the vapour disperses.
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                const int32_t keep = 600 + 400 * y / kSize;
                if (static_cast<int32_t>(Hash(y * 53 + x, f + 5) % 1000) >= keep) {
                    c.Set(x, y, 0);
                }
            }
        }
        frames.push_back(CanvasFrame(c, 0, 0, 4));
    }
    a.directions.push_back(std::move(frames));
    set.actions.push_back(std::move(a));
    return set;
}
