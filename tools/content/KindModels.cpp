// The kinds' model descriptions.
#include "tools/content/KindModels.h"

#include "tools/content/KindModelParts.h"

#include <algorithm>
#include <cmath>

namespace {

using P = Paint;

// ---- Shared pieces -------------------------------------------------------------------------

bool Moving(const PoseClass& p)
{
    return p.motion == Motion::Move;
}

} // namespace

// The length and width are half-sizes measured from the middle, while the height is the full
// height: a box centred at height / 2 that reaches height / 2 up and down stands on z 0. The tank
// hull's 3.2 gives a centre at 1.6 and a box from 0 to 3.2.
void Tracks(ModelClass& m, const PoseClass& p, double length, double y, double height, double width)
{
    for (int side = -1; side <= 1; side += 2) {
        PartClass& t = m.Box(P::Gunmetal, 0, side * y, height / 2, length, width, height / 2);
        t.bevel = 0.9;
        t.stripes = 2;
        // Outside a move the phase is held at 0, so a vehicle that fires or opens keeps its tracks
        // still although its frame number goes on counting.
        t.stripePhase = Moving(p) ? p.frame : 0;
    }
}

namespace {

// Wheels on both sides at the given x positions.
void Wheels(ModelClass& m, const double* xs, int count, double y, double r)
{
    // The array must hold at least count positions. The axle height equals the radius, so the
    // bottom of each wheel touches z 0 whatever radius is passed.
    for (int i = 0; i < count; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            m.CylinderY(P::Gunmetal, xs[i], side * y, r, r, 0.9);
            // The hub ends at y + 1.0 and the tyre at y + 0.9. Without that 0.1 the larger tyre
            // would swallow the hub.
            m.CylinderY(P::Steel, xs[i], side * (y + 0.5), r, r * 0.45, 0.5);
        }
    }
}

} // namespace

// Here x0 is the rear end and length the full length, so the tube's centre lies half a length
// ahead. The tank's barrel with x0 3.0 and length 5.0 runs from 3.0 to 8.0, and its muzzle ring
// from 7.1 to 8.1, which lets the ring close over the tip.
void Barrel(ModelClass& m, double x0, double y, double z, double length, double r)
{
    m.CylinderX(P::Steel, x0 + length / 2, y, z, r, length / 2);
    m.CylinderX(P::Gunmetal, x0 + length - 0.4, y, z, r * 1.3, 0.5);
}

namespace {

// A cab with a windscreen at the front of a vehicle.
void Cab(ModelClass& m, double x, double halfWidth, double z0, double paintZ, P paint)
{
    // z0 is the cab's floor and paintZ half its height, so the box reaches from z0 to z0 + 2 *
    // paintZ. On the truck chassis, with 3.0 and 1.8, that is 3.0 to 6.6.
    PartClass& cab = m.Box(paint, x, 0, z0 + paintZ, 2.2, halfWidth, paintZ);
    cab.bevel = 0.7;
    cab.nose = 1.4;
    cab.noseRun = 1.6;
    // The windscreen's place and height scale with paintZ, so it stays in the upper half of a cab
    // of any height: for 3.0 and 1.8 it is centred at 5.43 and spans 4.62 to 6.24.
    m.Box(P::Glass, x + 1.6, 0, z0 + paintZ * 1.35, 0.5, halfWidth - 0.6, paintZ * 0.45).nose = 0.6;
}

} // namespace

// a and b are the half-length and half-width, z the height where the shell sits on the skirt and c
// the shell's height. All the other measures are fractions of these, so one call scales the whole
// body. With z 3.6 and c 2.4 the skirt is centred at 3.12 and reaches 1.92 either way, down to
// 1.2, which leaves the vehicle floating clear of the ground.
void HoverShell(ModelClass& m, double a, double b, double z, double c)
{
    m.Sphere(P::Violet, 0, 0, z - c * 0.2, a, b, c * 0.8);
    m.Dome(P::Owner, -a * 0.1, 0, z, a * 0.78, b * 0.82, c);
    PartClass& glow = m.Sphere(P::Crystal, 0, 0, z - c * 0.6, a * 0.5, b * 0.5, c * 0.35);
    glow.lit = true;
    glow.glow = 0.55;
}

namespace {

// How far through its sequence a pose is: 0 on the first frame, 1 on the last.
double Progress(const PoseClass& p)
{
    // A pose of four frames gives 0, 1/3, 2/3 and 1. A pose of a single frame counts as finished,
    // which also avoids dividing by zero.
    return p.frames > 1 ? static_cast<double>(p.frame) / (p.frames - 1) : 1.0;
}

// A soldier: legs and arms swing while walking, the gun comes up to fire, the body falls
// over when dying; crouching, crawling, kneeling, throwing and the idle gestures bend it.
// `vizidu` draws the tall-headed alien.
void Soldier(ModelClass& m, const PoseClass& p, bool vizidu, int gun)
{
    const Gesture g = p.gesture;
    const bool dying = p.motion == Motion::Die;
    // Whole-number degrees: five frames of dying give 0, 22, 45, 67 and 90. The divisor is kept at
    // 1 or more for a sequence of one frame.
    const int fall = dying ? 90 * p.frame / (p.frames > 1 ? p.frames - 1 : 1) : 0;
    // A stride takes four frames: 30, 0, -30, 0. The two legs use it with opposite signs, and the
    // free arm and the gun take smaller shares of it below.
    const int swing = Moving(p) ? (p.frame % 4 == 0 ? 30 : p.frame % 4 == 2 ? -30 : 0) : 0;
    const double t = Progress(p);
    const bool throwing = g == Gesture::Throw || g == Gesture::LowThrow;
    // How low the soldier is (0 standing, 1 crouched) and how far it leans forward.
    double low = g == Gesture::Crouch || g == Gesture::LowThrow ? 1.0
                 : g == Gesture::GetDown                        ? t
                 : g == Gesture::Kneel                          ? t
                                                                : 0.0;
    // A negative pitch tips an upright body forward, so a full crouch leans it 18 degrees ahead.
    // Kneeling replaces this with a deeper lean that grows to 30.
    int lean = static_cast<int>(-18 * low);
    if (g == Gesture::Kneel) {
        lean = static_cast<int>(-30 * t);
    }
    int turn = 0;
    if (g == Gesture::LookAround) {
        static constexpr int kTurns[] = {0, 40, 0, -40};
        // The glance goes through the centre between the two sides, so the loop has no jump from
        // one side to the other. The sway below follows the same pattern.
        turn = kTurns[p.frame % 4];
    }
    double sway = 0;
    if (g == Gesture::Shift) {
        static constexpr double kSways[] = {0, 0.5, 0, -0.5};
        sway = kSways[p.frame % 4];
    }
    double drop = 0;
    if (g == Gesture::Parachute) {
        // The last hop down onto the ground.
        drop = 3.0 * (1.0 - t);
        // The knees give only on the last frame, when the drop has reached 0. The lean was worked
        // out earlier from a low of 0, so the landing shortens and bends the legs but leaves the
        // back upright.
        low = p.frame == p.frames - 1 ? 0.4 : 0.0;
    }

    // This outer frame carries the whole soldier, so the sway, the drop and the fall move all of
    // its parts together. The grenade in flight is drawn inside it too, while the canopy is drawn
    // after it has been closed.
    m.Push();
    m.Translate(0, sway, drop);
    if (g == Gesture::Crawl) {
        // Flat on the ground, head forward; the limbs paddle.
        m.Translate(-4.0, 0, 1.0);
        // Pitching 80 degrees forward about the feet lays the body out ahead of them. The step
        // back by 4 made beforehand keeps the long figure near the middle of its cell, and the
        // lift by 1 keeps it off the ground.
        m.Pitch(-80);
    }
    // Falling backwards about the heels.
    m.Translate(-fall / 30.0, 0, 0);
    // The pitch comes after the shift, so the body turns about its feet and not about its middle.
    // At the end the feet have slid back by 90 / 30 = 3.
    m.Pitch(fall);
    // The hip sinks from 5.5 standing to 3.5 crouched, and to 4.7 on landing. Legs, torso, arms
    // and grenade are all placed from it, so lowering it moves them together.
    const double hip = 5.5 - 2.0 * low;
    for (int side = -1; side <= 1; side += 2) {
        m.Push();
        m.Translate(0, side * 1.3, hip);
        int legSwing = side * swing;
        if (g == Gesture::Kneel && side > 0) {
            // Kneeling sends one leg back by up to 80 degrees, while the other takes the forward
            // bend of the branch below.
            legSwing = static_cast<int>(-80 * t);
        } else if (low > 0) {
            // The factors with side multiply to 1 for either leg, so both bend forward by 35 *
            // low, while the stride, cut to 0.6, still has opposite signs. A crouched walk thus
            // gives 18 + 35 = 53 and -18 + 35 = 17 degrees.
            legSwing = static_cast<int>(legSwing * 0.6 + 35 * low * side * (side > 0 ? 1 : -1));
        }
        m.Pitch(legSwing);
        // The leg's length is the hip's height, centred half-way down, so the sole meets the
        // ground before the leg is swung. A lower hip therefore shortens the legs instead of
        // pushing them into the ground.
        m.Box(vizidu ? P::Violet : P::Olive, 0, 0, -hip / 2, 0.9, 0.8, hip / 2);
        m.Box(P::Gunmetal, 0.4, 0, -hip + 0.5, 1.2, 0.9, 0.5);
        m.Pop();
    }
    // The body above the hip leans and turns.
    m.Push();
    // Moving to the hip first makes the lean and the turn pivot there. Everything up to the
    // matching Pop, arms and gun included, follows the torso, and its heights count from the hip.
    m.Translate(0, 0, hip);
    m.Pitch(lean);
    m.Yaw(turn);
    if (vizidu) {
        m.Sphere(P::Owner, 0, 0, 2.6, 1.6, 2.2, 3.0);
        m.Sphere(P::Violet, 0.2, 0, 7.2, 2.0, 1.8, 2.4);
        m.Box(P::Crystal, 1.6, 0, 7.2, 0.5, 1.3, 0.5).lit = true;
    } else {
        PartClass& torso = m.Box(P::Owner, 0, 0, 2.7, 1.2, 2.1, 2.7);
        torso.bevel = 0.6;
        m.Sphere(P::Skin, 0.2, 0, 6.6, 1.3, 1.3, 1.4);
        m.Dome(P::Olive, 0, 0, 6.9, 1.6, 1.6, 1.4);
        // The value 2 adds only the reel: the gun itself keeps the short size, since 1 alone makes
        // it longer and thicker. Aliens never reach this test.
        if (gun == 2) {
            // The cable guy's reel on his back.
            m.CylinderY(P::Bronze, -2.0, 0, 3.2, 1.7, 1.4);
        }
    }
    // The free arm: raised to salute or to throw, else hanging.
    const Paint sleeve = vizidu ? P::Violet : P::Olive;
    m.Push();
    m.Translate(0, 2.3, 4.8);
    if (g == Gesture::Salute) {
        // The factor 1.5 brings the hand up by two thirds of the sequence; the limit then holds it
        // at 150 degrees for the rest.
        m.Pitch(static_cast<int>(-150 * std::min(1.0, t * 1.5)));
    } else if (throwing) {
        static constexpr int kThrowArm[] = {150, 180, -60, -20};
        // The first two entries lift the arm and the last two swing it through. They go with the
        // frame tests for the grenade: it is in the hand on frames 0 and 1 and in the air from
        // frame 2, so a change to the table's timing must change both tests.
        m.Pitch(kThrowArm[p.frame % 4]);
    } else {
        // Half the stride with the opposite sign, so this arm moves against the leg on its own
        // side, as in a natural walk.
        m.Pitch(-swing / 2);
    }
    m.Box(sleeve, 0, 0, -1.6, 0.6, 0.6, 1.6);
    if (throwing && p.frame < 2) {
        m.Sphere(P::Gunmetal, 0, 0, -3.4, 0.8, 0.8, 0.8);
    }
    m.Pop();
    // The gun: carried at the hip, raised to the shoulder to fire.
    const bool aiming = p.motion == Motion::Fire;
    m.Push();
    m.Translate(0.6, -1.9, aiming ? 4.3 : 3.2);
    // Aiming levels the gun whatever the gesture. Carried, it points 20 degrees down and bobs with
    // the stride between 10 and 30; a kneeling soldier holds it 50 degrees down.
    m.Pitch(aiming ? 0 : g == Gesture::Kneel ? -50 : -20 + swing / 3);
    const double length = gun == 1 ? 6.0 : 4.5;
    m.Box(P::Gunmetal, length / 2 - 0.5, 0, 0, length / 2, 0.5, gun == 1 ? 0.8 : 0.55);
    // The muzzle flash lasts for one frame, the second of the firing sequence. It is placed from
    // the gun's length, so it stays just beyond the tip of either gun.
    if (aiming && p.frame == 1) {
        m.Sphere(P::Yellow, length + 0.6, 0, 0, 1.4, 1.2, 1.2).lit = true;
    }
    m.Pop();
    m.Pop();
    if (throwing && p.frame >= 2) {
        // The grenade on its way.
        const double d = 2.5 + 2.5 * (p.frame - 2);
        // The torso's frame is closed by now, so the lean no longer bends the path. Each frame
        // takes the grenade 2.5 further and 2.5 lower: for a standing thrower it is at 2.5, height
        // 11.0, on frame 2 and at 5.0, height 8.5, on frame 3.
        m.Sphere(P::Gunmetal, d, 1.0, hip + 8.0 - d, 0.8, 0.8, 0.8);
    }
    m.Pop();
    if (g == Gesture::Parachute) {
        // The canopy sinks behind the soldier and folds onto the ground.
        const double height = 9.0 * (1.0 - t) + 1.0;
        const double width = 4.5 - 1.5 * t;
        // The soldier's frame is closed here, so the drop has to be added by hand. The canopy
        // comes down from 10 + 3 = 13 to 1 while it slides back from -4 to -6, narrows from 4.5 to
        // 3.0 and flattens from 2.0 to 0.8.
        PartClass& canopy = m.Dome(P::White, -4.0 - 2.0 * t, 0, height + drop, 2.2, width, 2.0 - 1.2 * t);
        canopy.bevel = 0.3;
        for (int side = -1; side <= 1; side += 2) {
            // The cords hang from 0.8 of the canopy's width and end near the shoulders. Both ends
            // contain the drop; left out of either, the cords would come away during the descent.
            m.Strut(P::Grey, {-4.0 - 2.0 * t, side * width * 0.8, height + drop},
                    {-0.5, side * 1.0, 9.0 + drop}, 0.15);
        }
    }
}

// ---- Earth vehicles -------------------------------------------------------------------------

void EarthTankHull(ModelClass& m, const PoseClass& p, double length, double width)
{
    // The tracks are set in from the hull's width by 1.6 and are 1.7 wide to either side, so they
    // end 0.1 outside it. For a width of 5.6 they are centred at 4.0 and cover 2.3 to 5.7.
    Tracks(m, p, length, width - 1.6, 3.2);
    PartClass& hull = m.Box(P::Olive, 0, 0, 3.7, length - 0.6, width - 1.2, 1.5);
    hull.bevel = 0.8;
    hull.nose = 1.8;
    hull.noseRun = 3;
    m.Box(P::Owner, -0.8, 0, 5.3, length - 2.6, width - 2.6, 0.35).bevel = 0.3;
}

// The hull is drawn before the layer is switched and the turret after it, which is the order every
// armed vehicle here keeps. A part that has to turn with the gun must come after the switch, and
// one that stays with the hull before it. The turret's underside at 5.4 lies below the deck's top
// at 5.65, so no gap shows between them.
void EarthTank(ModelClass& m, const PoseClass& p)
{
    EarthTankHull(m, p, 7.5, 5.6);
    m.Layer(1);
    PartClass& turret = m.Box(P::Owner, -0.6, 0, 6.6, 3.2, 2.9, 1.2);
    turret.bevel = 1.0;
    turret.nose = 1.0;
    turret.noseRun = 1.6;
    m.Box(P::Steel, 2.7, 0, 6.5, 0.6, 1.2, 0.9);
    Barrel(m, 3.0, 0, 6.6, 5.0, 0.65);
    m.Box(P::Olive, -2.5, 1.2, 8.0, 0.8, 0.8, 0.3);
}

void BigBoss(ModelClass& m, const PoseClass& p)
{
    EarthTankHull(m, p, 9.0, 6.6);
    m.Layer(1);
    PartClass& turret = m.Box(P::Owner, -1.0, 0, 7.0, 4.0, 3.6, 1.5);
    turret.bevel = 1.2;
    turret.nose = 1.2;
    turret.noseRun = 2;
    // The barrels are 2.4 apart and their muzzle rings have a radius of 0.78, which leaves 0.84 of
    // daylight between them. A thicker barrel needs a wider spacing.
    Barrel(m, 3.0, 1.2, 7.0, 6.0, 0.6);
    Barrel(m, 3.0, -1.2, 7.0, 6.0, 0.6);
    m.Box(P::Steel, -3.6, 0, 8.8, 0.9, 1.6, 0.5);
}

void FlameTongue(ModelClass& m, const PoseClass& p)
{
    EarthTankHull(m, p, 7.5, 5.6);
    // This drum lies across the rear and belongs to the hull: it comes before the layer switch and
    // does not turn with the turret.
    m.CylinderY(P::Bronze, -5.2, 0, 6.2, 1.5, 3.6);
    m.Layer(1);
    PartClass& turret = m.Box(P::Owner, 0.2, 0, 6.6, 2.6, 2.4, 1.1);
    turret.bevel = 1.0;
    m.CylinderX(P::Gunmetal, 4.2, 0, 6.4, 0.9, 1.6);
    m.Cone(P::Steel, 6.2, 0, 6.4, 1.3, 0.6, 0.6).taper = 1.6;
    m.CylinderX(P::Fire, 6.6, 0, 6.4, 0.5, 0.25).lit = true;
}

void EarthTruckChassis(ModelClass& m, const PoseClass& p, double length, P cab)
{
    // The positions follow the half-length: 8.0 puts the axles at 5.8, -1.0 and -6.0. The cab sits
    // over the front axle and is 2.2 long either way, so its front ends exactly at the chassis'
    // length. Its floor at 3.0 is the top of the frame below it.
    const double xs[3] = {length - 2.2, -1.0, -length + 2.0};
    Wheels(m, xs, 3, 3.8, 1.7);
    m.Box(P::Gunmetal, 0, 0, 2.2, length, 3.2, 0.8);
    Cab(m, length - 2.2, 3.6, 3.0, 1.8, cab);
    (void)p;
}

void ConstructionTruck(ModelClass& m, const PoseClass& p)
{
    EarthTruckChassis(m, p, 8.0, P::Owner);
    m.Box(P::Olive, -2.2, 0, 3.6, 5.6, 3.6, 0.6).bevel = 0.4;
    m.Box(P::Yellow, -3.6, 0, 5.2, 2.4, 2.6, 1.2).bevel = 0.6;
    // Raising the crane: the outriggers swing out on either side.
    if (p.motion == Motion::Open) {
        // The beam is centred half-way along the reach so that its inner end stays at 3.6 while
        // the outer one travels: the reach is 1.0 on the first frame and 4.3 on the fourth. The
        // foot sits at the outer end and touches the ground. Both come before the layer switch, so
        // they stay with the chassis when the crane turns.
        const double reach = 1.0 + p.frame * 1.1;
        for (int side = -1; side <= 1; side += 2) {
            m.Box(P::Yellow, -1.6, side * (3.6 + reach / 2), 2.0, 0.5, reach / 2, 0.4);
            m.Box(P::Gunmetal, -1.6, side * (3.6 + reach), 1.0, 0.7, 0.7, 1.0);
        }
    }
    // The crane (the second layer): a yellow boom that turns on the bed, its hook hanging.
    m.Layer(1);
    m.Cylinder(P::Gunmetal, -0.5, 0, 6.4, 1.3, 0.5);
    m.Push();
    // The pivot is the top of the turning base, 6.4 + 0.5, so changing the boom's angle keeps its
    // foot on the base.
    m.Translate(-0.5, 0, 6.9);
    m.Pitch(28);
    m.Box(P::Yellow, 4.4, 0, 0, 4.8, 0.6, 0.6);
    m.Box(P::Gunmetal, 9.0, 0, -1.4, 0.35, 0.35, 1.4);
    m.Pop();
}

void Ambulance(ModelClass& m, const PoseClass& p)
{
    EarthTruckChassis(m, p, 7.6, P::Owner);
    PartClass& body = m.Box(P::White, -2.0, 0, 5.0, 5.2, 3.7, 2.2);
    body.bevel = 0.6;
    m.Box(P::Red, -2.0, 0, 7.3, 2.4, 0.7, 0.15);
    m.Box(P::Red, -2.0, 0, 7.3, 0.7, 2.4, 0.15);
    // The stripes are centred 0.05 outside the body's half-width of 3.7 and so stand just proud of
    // its sides.
    m.Box(P::Owner, -2.0, 3.75, 4.0, 5.0, 0.1, 0.5);
    m.Box(P::Owner, -2.0, -3.75, 4.0, 5.0, 0.1, 0.5);
    // The lamp changes colour on odd frames in every motion, so it flashes while the vehicle
    // stands as well as while it drives.
    m.Box(p.frame & 1 ? P::Signal : P::Red, 3.6, 0, 7.0, 0.4, 1.4, 0.4).lit = true;
}

void RepairTruck(ModelClass& m, const PoseClass& p)
{
    EarthTruckChassis(m, p, 7.8, P::Owner);
    m.Box(P::Olive, -2.2, 0, 3.7, 5.4, 3.6, 0.6);
    m.Box(P::Bronze, -4.2, 1.6, 5.2, 1.4, 1.4, 1.0);
    m.Box(P::Olive, -1.6, -1.6, 5.0, 1.6, 1.5, 0.8);
    m.Push();
    m.Translate(-0.5, 1.5, 4.5);
    // The yaw comes first, so the pitch that follows raises the arm along its own direction. In
    // the other order the tilt would be applied to the truck's forward axis and the arm would end
    // up elsewhere.
    m.Yaw(150);
    m.Pitch(35);
    m.Box(P::Steel, 2.6, 0, 0, 2.8, 0.45, 0.45);
    m.Box(P::Yellow, 5.4, 0, 0, 0.6, 0.8, 0.6);
    m.Pop();
}

void PatriotTruck(ModelClass& m, const PoseClass& p)
{
    EarthTruckChassis(m, p, 8.0, P::Owner);
    m.Box(P::Olive, -2.4, 0, 3.6, 5.4, 3.6, 0.6);
    m.Layer(1);
    m.Cylinder(P::Gunmetal, -2.0, 0, 4.7, 1.6, 0.6);
    m.Push();
    m.Translate(-2.0, 0, 6.2);
    m.Pitch(25);
    m.Box(P::Owner, 0, 0, 0, 3.6, 2.6, 1.3).bevel = 0.4;
    for (int i = 0; i < 4; ++i) {
        // The index counts the four corners: bit 0 picks the side and the halves 0-1 and 2-3 the
        // upper and the lower row. The mouths reach 0.3 beyond the front face of the box, and
        // being inside its frame they tilt with it.
        m.CylinderX(P::Gunmetal, 3.7, i % 2 ? 1.2 : -1.2, i < 2 ? 0.6 : -0.6, 0.5, 0.2);
    }
    m.Pop();
}

void TomahawkTruck(ModelClass& m, const PoseClass& p)
{
    EarthTruckChassis(m, p, 8.6, P::Owner);
    m.Box(P::Olive, -2.4, 0, 3.6, 6.0, 3.6, 0.6);
    m.Layer(1);
    m.Cylinder(P::Gunmetal, -2.0, 0, 4.7, 1.8, 0.6);
    m.Push();
    m.Translate(-1.5, 0, 6.0);
    m.Pitch(14);
    m.Box(P::Steel, 0, 0, -0.8, 5.4, 1.4, 0.4);
    m.CylinderX(P::White, 0.5, 0, 0.3, 1.0, 4.4);
    m.Cone(P::Owner, 0, 0, 0, 1.0, 1.2).taper = 0;
    m.Pop();
    m.Push();
    m.Translate(4.4, 0, 7.5);
    // The cone stands upright by itself: -90 lays it forward and 14 lifts it to the missile's
    // tilt. Its position is given outside the launcher's frame, so a new tilt of the launcher
    // needs both this angle and the translation above adjusted.
    m.Pitch(14 - 90);
    m.Cone(P::Owner, 0, 0, 0, 1.0, 1.1, 0);
    m.Pop();
}

void EarthApc(ModelClass& m, const PoseClass& p)
{
    const double xs[4] = {5.0, 1.8, -1.6, -4.8};
    // Nothing here depends on the pose, so the wheels stand still in a move and the vehicle looks
    // the same on every frame. The gun further down stays with the hull, as there is no second
    // layer.
    Wheels(m, xs, 4, 4.3, 1.6);
    PartClass& hull = m.Box(P::Olive, 0, 0, 4.0, 7.6, 4.0, 2.2);
    hull.bevel = 1.1;
    hull.nose = 2.6;
    hull.noseRun = 3.2;
    m.Box(P::Owner, -1.4, 0, 6.35, 4.8, 2.8, 0.3);
    m.Box(P::Glass, 4.2, 0, 5.4, 0.4, 2.6, 0.4).nose = 0.4;
    m.CylinderX(P::Gunmetal, 2.0, 1.6, 7.0, 0.4, 2.0);
    m.Box(P::Steel, 0.4, 1.6, 6.9, 0.8, 0.8, 0.5);
    (void)p;
}

void OreRobot(ModelClass& m, const PoseClass& p)
{
    Tracks(m, p, 7.6, 4.3, 3.2);
    PartClass& body = m.Box(P::Olive, -1.5, 0, 5.0, 5.6, 3.6, 2.4);
    body.bevel = 0.8;
    m.Box(P::Owner, -1.5, 0, 7.6, 4.8, 3.0, 0.3);
    // The hopper (its ore is the second layer) and the scoop in front.
    m.Box(P::Gunmetal, -1.5, 0, 7.95, 3.6, 2.6, 0.1);
    PartClass& scoop = m.Box(P::Steel, 6.0, 0, 2.2, 1.6, 4.4, 1.4);
    scoop.nose = 2.4;
    scoop.noseRun = 2.6;
    Cab(m, 3.6, 2.4, 3.6, 1.7, P::Owner);
}

void ConstructionRobot(ModelClass& m, const PoseClass& p)
{
    Tracks(m, p, 6.4, 4.0, 3.0);
    PartClass& body = m.Box(P::Owner, -0.6, 0, 4.5, 4.6, 3.2, 1.6);
    body.bevel = 0.8;
    m.Box(P::Olive, -3.4, 0, 6.6, 1.6, 2.4, 0.8);
    m.Push();
    m.Translate(1.2, 0, 6.1);
    m.Pitch(40 + (Moving(p) ? 0 : 0));
    m.Box(P::Yellow, 2.4, 0, 0, 2.8, 0.6, 0.6);
    // The second half of the arm is placed from the elbow, near the end of the first. Its pitch
    // adds to the first one, 40 - 95 = -55 degrees, so the forearm reaches down to the ground
    // ahead.
    m.Translate(5.0, 0, 0);
    m.Pitch(-95);
    m.Box(P::Yellow, 2.0, 0, 0, 2.4, 0.5, 0.5);
    m.Box(P::Steel, 4.4, 0, 0, 0.4, 1.4, 0.8);
    m.Pop();
}

void UndergroundPorter(ModelClass& m, const PoseClass& p)
{
    Tracks(m, p, 6.6, 4.0, 3.0);
    PartClass& body = m.Box(P::Owner, -1.4, 0, 4.6, 5.0, 3.4, 1.8);
    body.bevel = 1.0;
    // The rear hatch, which swings up for passengers.
    m.Push();
    m.Translate(-5.6, 0, 6.8);
    // The hatch's box begins at the pivot and not at its middle, so it turns about its edge like a
    // hinged lid, 25 degrees more on each frame.
    m.Pitch(p.motion == Motion::Open ? -25 * (p.frame + 1) : 0);
    m.Box(P::Olive, 1.6, 0, 0.3, 1.6, 2.4, 0.6);
    m.Pop();
    // The dark opening appears from the second frame on, once the hatch has moved far enough to
    // uncover it.
    if (p.motion == Motion::Open && p.frame > 0) {
        m.Box(P::Gunmetal, -4.4, 0, 6.6, 1.2, 1.8, 0.2);
    }
    // The drill: a cone whose rings turn with the frame.
    m.Push();
    m.Translate(6.0, 0, 4.0);
    m.Pitch(-90);
    PartClass& drill = m.Cone(P::Steel, 0, 0, 0, 3.0, 3.0, 0.05);
    drill.stripes = 2;
    // Unlike the tracks, the drill takes the frame number in every motion, so it also turns while
    // the vehicle stands.
    drill.stripePhase = p.frame;
    m.Pop();
}

void Caterpillar(ModelClass& m, const PoseClass& p)
{
    // Three linked segments, each on its own tracks; the gun sits on the front one.
    for (int s = 0; s < 3; ++s) {
        // The segments are centred at 5, 0 and -5 and are 2.3 long either way, which leaves gaps
        // of 0.4. The couplings at 2.5 and -2.5 bridge them; the last segment has nothing behind
        // it and gets none.
        const double x = 5.0 - s * 5.0;
        m.Push();
        m.Translate(x, 0, 0);
        for (int side = -1; side <= 1; side += 2) {
            PartClass& t = m.Box(P::Gunmetal, 0, side * 3.6, 1.5, 2.2, 1.4, 1.5);
            t.stripes = 2;
            // The same rule as for the shared tracks, with one phase for the three segments, so
            // their links roll in step.
            t.stripePhase = Moving(p) ? p.frame : 0;
            t.bevel = 0.6;
        }
        PartClass& seg = m.Box(s == 1 ? P::Owner : P::Olive, 0, 0, 3.8, 2.3, 3.0, 1.6);
        seg.bevel = 1.1;
        m.Pop();
        if (s < 2) {
            m.CylinderX(P::Steel, x - 2.5, 0, 3.6, 0.9, 0.6);
        }
    }
    m.Layer(1);
    m.Box(P::Owner, 0, 0, 6.3, 2.2, 2.0, 0.9).bevel = 0.8;
    Barrel(m, 1.8, 0, 6.3, 4.8, 0.55);
}

// ---- Vizidu vehicles --------------------------------------------------------------------------

void ViziduTank(ModelClass& m, const PoseClass& p)
{
    // The pose is not used: a hovering vehicle has no running gear to move, so each frame shows
    // the same picture. Several of the vehicles below work the same way.
    HoverShell(m, 7.6, 5.4, 3.6, 2.4);
    m.Sphere(P::Violet, -4.6, 3.8, 3.6, 2.4, 1.4, 1.4);
    m.Sphere(P::Violet, -4.6, -3.8, 3.6, 2.4, 1.4, 1.4);
    m.Layer(1);
    m.Dome(P::Violet, -0.8, 0, 5.0, 3.8, 3.4, 2.8);
    m.Sphere(P::Crystal, 1.8, 0, 6.4, 1.0, 1.4, 0.8).lit = true;
    // Twin prongs with the plasma arcing between their tips.
    for (int side = -1; side <= 1; side += 2) {
        m.CylinderX(P::Violet, 4.6, side * 1.2, 6.2, 0.55, 3.2).taper = 0.6;
    }
    m.Sphere(P::Crystal, 8.0, 0, 6.2, 0.8, 1.7, 0.6).lit = true;
    (void)p;
}

void QuirkPulser(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 6.8, 5.0, 3.4, 2.2);
    m.Layer(1);
    m.Cylinder(P::Violet, 0, 0, 5.6, 2.2, 0.8);
    m.Push();
    m.Translate(0.6, 0, 7.0);
    // The dish is built facing straight up. Tipping it 60 degrees forward leaves it looking ahead,
    // 30 degrees above the horizon; the crystal lies in the same frame and keeps to its axis.
    m.Pitch(-60);
    m.Cone(P::Owner, 0, 0, 1.2, 2.8, 1.6, 1.8);
    m.Sphere(P::Crystal, 0, 0, 2.8, 2.0, 2.0, 0.6).lit = true;
    m.Pop();
    (void)p;
}

void AntiGravLauncher(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.2, 5.2, 3.4, 2.2);
    m.Layer(1);
    m.Dome(P::Violet, -1.2, 0, 5.0, 2.8, 2.6, 1.6);
    m.Push();
    m.Translate(0.6, 0, 6.2);
    m.Pitch(30);
    m.Box(P::Violet, 3.0, 1.6, 0, 3.2, 0.45, 0.45).bevel = 0.2;
    m.Box(P::Violet, 3.0, -1.6, 0, 3.2, 0.45, 0.45).bevel = 0.2;
    m.Sphere(P::Owner, 4.6, 0, 0, 1.3, 1.3, 1.3);
    m.Pop();
    (void)p;
}

void Walker(ModelClass& m, const PoseClass& p)
{
    // Four jointed legs stepping in pairs under a flat round body.
    const int step = Moving(p) ? (p.frame & 1 ? 18 : -18) : 0;
    for (int i = 0; i < 4; ++i) {
        // Legs 0 and 2 stand opposite each other at 45 and 225 degrees and turn one way while 1
        // and 3 turn the other. On odd frames the four stand at 63, 117, 243 and 297 degrees; at
        // rest the step is 0 and they form an even cross.
        const int swing = (i == 0 || i == 2) ? step : -step;
        m.Push();
        m.Yaw(45 + i * 90 + swing);
        // The joints are given in the leg's own turned frame, where x points outwards, so one set
        // of points serves all four legs. The knee is higher than the hip, which gives the
        // spider-like stance.
        const Vec3 hip{2.8, 0, 7.5};
        const Vec3 knee{6.4, 0, 10.0};
        const Vec3 foot{8.6, 0, 0.6};
        m.Strut(P::Violet, hip, knee, 0.75);
        m.Strut(P::Violet, knee, foot, 0.6).taper = 0.6;
        m.Sphere(P::Violet, knee.x, 0, knee.z, 1.0, 1.0, 1.0);
        m.Pop();
    }
    m.Sphere(P::Violet, 0, 0, 7.4, 4.8, 4.2, 1.8);
    m.Dome(P::Owner, -0.4, 0, 8.0, 4.0, 3.6, 1.8);
    m.Layer(1);
    m.Dome(P::Violet, 0, 0, 9.4, 2.6, 2.4, 1.8);
    m.CylinderX(P::Violet, 3.6, 0, 10.2, 0.6, 2.6);
    m.Sphere(P::Crystal, 6.2, 0, 10.2, 0.8, 0.8, 0.8).lit = true;
}

void EarthQuaker(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.0, 5.4, 3.6, 2.6);
    // The pounding column: a ringed pillar that rises and falls.
    const double lift = Moving(p) ? (p.frame & 1 ? 1.2 : 0) : 0;
    m.Cylinder(P::Violet, -0.5, 0, 7.0 + lift, 2.2, 1.8).taper = 0.7;
    m.Sphere(P::Crystal, -0.5, 0, 9.0 + lift, 1.5, 1.5, 0.8).lit = true;
    m.Sphere(P::Violet, 4.4, 0, 5.0, 1.6, 2.6, 1.2);
    // The side doors slide open for passengers, showing the lit hold.
    if (p.motion == Motion::Open) {
        const double open = 0.8 * (p.frame + 1);
        for (int side = -1; side <= 1; side += 2) {
            // The doors exist only in this motion; otherwise the hull is closed. On the second
            // frame the door covers -6.0 to -3.2 and the lit hold -3.2 to -1.6, so it has just
            // cleared the opening. On the first it would still cover half of it, which is why the
            // hold is left out there.
            m.Box(P::Owner, -3.0 - open, side * 4.6, 4.2, 1.4, 0.3, 1.0);
            if (p.frame > 0) {
                m.Box(P::Crystal, -2.4, side * 4.5, 4.2, 0.8, 0.2, 0.8).lit = true;
            }
        }
    }
}

void BigBowl(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.6, 5.8, 3.6, 2.4);
    m.Layer(1);
    m.Cylinder(P::Violet, 0, 0, 6.0, 1.2, 1.0);
    m.Push();
    m.Translate(0.5, 0, 8.0);
    m.Pitch(-35);
    // Bowl and mirror share this tilt, so the mirror stays square in the bowl. Tipped 35 degrees
    // from upright, they look steeply up, 55 degrees above the horizon.
    m.Cone(P::Owner, 0, 0, 0.4, 1.2, 1.2, 4.2);
    PartClass& mirror = m.Sphere(P::Crystal, 0, 0, 1.7, 3.6, 3.6, 0.35);
    mirror.lit = true;
    mirror.glow = 0.7;
    m.Pop();
    (void)p;
}

void CrossFire(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.2, 5.4, 3.4, 2.2);
    m.Layer(1);
    m.Sphere(P::Violet, 0, 0, 5.8, 2.8, 2.8, 1.8);
    for (int side = -1; side <= 1; side += 2) {
        m.Push();
        m.Translate(0.5, side * 0.8, 6.2);
        // Each barrel is turned by 16 degrees in the opposite sense, so the pair stands 32 degrees
        // apart.
        m.Yaw(-side * 16);
        m.CylinderX(P::Violet, 3.4, 0, 0, 0.5, 3.2);
        m.Sphere(P::Crystal, 6.6, 0, 0, 0.7, 0.7, 0.7).lit = true;
        m.Pop();
    }
    (void)p;
}

void MineTank(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.2, 5.4, 3.4, 2.4);
    m.Sphere(P::Violet, -5.0, 0, 4.2, 2.2, 3.4, 1.8);
    m.Layer(1);
    m.Dome(P::Violet, 0.6, 0, 5.2, 2.6, 2.6, 1.6);
    for (int i = 0; i < 3; ++i) {
        // The three crystals form a slanting row across the dome: (2.0, -1.9), (0.4, 0) and (-1.2,
        // 1.9).
        m.Sphere(P::Crystal, 2.0 - i * 1.6, (i - 1) * 1.9, 6.3, 0.8, 0.8, 0.8).lit = true;
    }
    m.CylinderX(P::Violet, 3.6, 0, 6.0, 0.6, 1.6);
    (void)p;
}

void ViziduApc(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 8.0, 4.8, 3.6, 2.8);
    m.Sphere(P::Violet, 1.0, 0, 6.2, 3.6, 2.6, 1.4);
    m.Sphere(P::Crystal, 3.8, 0, 5.6, 1.2, 2.2, 0.9).lit = true;
    (void)p;
}

void ViziduOre(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.4, 5.6, 3.6, 2.8);
    // A bulbous hopper and a maw in front.
    m.Sphere(P::Violet, -2.0, 0, 6.6, 3.6, 3.4, 2.2);
    m.Sphere(P::Ore, -2.0, 0, 8.2, 2.2, 2.0, 0.8);
    m.Sphere(P::Violet, 5.4, 0, 3.0, 1.8, 3.4, 1.6);
    m.Box(P::Gunmetal, 6.8, 0, 3.0, 0.6, 2.4, 0.5);
    (void)p;
}

void ViziduConstructionShip(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 8.2, 6.2, 3.6, 2.4);
    m.Dome(P::Violet, -1.2, 0, 5.2, 4.0, 3.6, 3.0);
    m.Sphere(P::Crystal, 1.6, 0, 7.0, 1.0, 1.8, 0.8).lit = true;
    // Two claws at the front.
    for (int side = -1; side <= 1; side += 2) {
        m.Push();
        // The side's sign goes into both the position and the yaw, so the second claw is a mirror
        // image of the first and not a copy moved across.
        m.Translate(5.4, side * 2.6, 4.6);
        m.Yaw(side * 20);
        m.Cone(P::Violet, 0, 0, 0, 1.0, 0.6, 0.5);
        m.CylinderX(P::Violet, 1.4, 0, 0, 0.45, 1.6).taper = 0.3;
        m.Pop();
    }
    // The second layer, which spins while the ship drives: a mast with a crystal arm.
    m.Layer(1);
    m.Cylinder(P::Violet, -1.2, 0, 8.6, 0.6, 1.2);
    m.CylinderX(P::Owner, 1.2, 0, 9.6, 0.45, 2.4);
    m.Sphere(P::Crystal, 3.8, 0, 9.6, 1.0, 1.0, 1.0).lit = true;
    m.Sphere(P::Crystal, -1.2, 0, 10.0, 0.8, 0.8, 0.8).lit = true;
    (void)p;
}

void ViziduRobot(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 6.4, 5.0, 3.4, 2.2);
    m.Sphere(P::Violet, -0.8, 0, 6.0, 2.8, 2.6, 2.0);
    for (int side = -1; side <= 1; side += 2) {
        m.Push();
        m.Translate(1.4, side * 2.4, 6.0);
        // The arms twitch between 30 and 40 degrees on alternate frames, in every motion.
        m.Pitch(30 + (p.frame & 1) * 10);
        m.CylinderX(P::Violet, 2.6, 0, 0, 0.5, 2.6).taper = 0.5;
        m.Sphere(P::Crystal, 5.2, 0, 0, 0.6, 0.6, 0.6).lit = true;
        m.Pop();
    }
    // The second layer, drawn under the body: a glowing lift disc with three pods.
    m.Layer(1);
    m.Cylinder(P::DarkViolet, 0, 0, 1.0, 6.2, 0.3);
    for (int i = 0; i < 3; ++i) {
        // The angle is converted to radians for cos and sin, whereas Yaw, Pitch and Roll take
        // degrees. The pods stand at (6, 0), (-3, 5.2) and (-3, -5.2), just inside the disc's rim
        // of 6.2. Each lamp repeats its pod's position, so a new radius has to be entered in both.
        const double a = (i * 120) * 3.14159265358979 / 180.0;
        m.Sphere(P::Owner, 6.0 * std::cos(a), 6.0 * std::sin(a), 1.4, 1.3, 1.3, 0.8);
        PartClass& lamp = m.Sphere(P::Crystal, 6.0 * std::cos(a), 6.0 * std::sin(a), 2.2, 0.6, 0.6, 0.5);
        lamp.lit = true;
    }
}

void ViziduAmbulance(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.4, 5.0, 3.6, 2.6);
    m.Sphere(P::White, -0.4, 0, 6.2, 4.4, 3.2, 1.8);
    m.Box(P::Red, -0.4, 0, 8.0, 2.2, 0.6, 0.2);
    m.Box(P::Red, -0.4, 0, 8.0, 0.6, 2.2, 0.2);
    m.Sphere(p.frame & 1 ? P::Signal : P::Red, 3.6, 0, 6.6, 0.6, 0.6, 0.6).lit = true;
}

void ViziduRepairShip(ModelClass& m, const PoseClass& p)
{
    HoverShell(m, 7.4, 5.6, 3.6, 2.4);
    m.Cylinder(P::Violet, -0.8, 0, 6.0, 2.0, 1.2).taper = 0.6;
    m.Push();
    m.Translate(-0.8, 0, 7.6);
    // The move to the mast comes first, so the arm sweeps round the mast and not round the ship's
    // centre.
    m.Yaw(p.Phase());
    m.Box(P::Violet, 2.2, 0, 0, 2.4, 0.5, 0.4);
    m.Sphere(P::Crystal, 4.8, 0, 0, 0.8, 0.8, 0.8).lit = true;
    m.Pop();
}

// ---- Infantry ----------------------------------------------------------------------------------

void EarthSoldier(ModelClass& m, const PoseClass& p)
{
    Soldier(m, p, false, 0);
}
void CableGuy(ModelClass& m, const PoseClass& p)
{
    Soldier(m, p, false, 2);
}
void AlienSoldier(ModelClass& m, const PoseClass& p)
{
    Soldier(m, p, true, 0);
}
void AlienGunner(ModelClass& m, const PoseClass& p)
{
    Soldier(m, p, true, 1);
}

// ---- Aircraft ----------------------------------------------------------------------------------

void Falcon(ModelClass& m, const PoseClass& p)
{
    // The aircraft are modelled about a centre line at or near z 0, while the ground kinds stand
    // on it. Parts with a negative z therefore hang below the body and are not buried.
    m.CylinderX(P::Owner, -0.5, 0, 0, 1.4, 7.0).taper = 0.7;
    m.Push();
    m.Translate(7.5, 0, 0);
    m.Pitch(-90);
    m.Cone(P::Steel, 0, 0, 0, 1.0, 1.4, 0.05);
    m.Pop();
    // A delta wing and its tailplane.
    PartClass& wings = m.Box(P::Owner, -2.0, 0, -0.2, 5.0, 7.4, 0.3);
    // The taper is as long as the whole wing, twice its half-length of 5.0, so the sides narrow
    // all the way to the front and form a triangle.
    wings.bow = 10.0;
    m.Box(P::Olive, -5.8, 0, 1.6, 1.4, 0.3, 1.6).nose = 1.2;
    m.Box(P::Olive, -6.0, 0, 0.2, 1.2, 3.2, 0.25);
    m.Sphere(P::Glass, 3.4, 0, 1.0, 2.0, 0.9, 0.9);
    // The flame is longer during a move and shrinks to a short glow otherwise.
    m.CylinderX(P::Fire, -7.8, 0, 0, 0.9, Moving(p) ? 0.8 : 0.3).lit = true;
}

void Cobra(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Owner, 1.5, 0, 0, 4.2, 2.2, 2.0);
    m.Sphere(P::Glass, 4.2, 0, 0.6, 1.6, 1.4, 1.2);
    m.CylinderX(P::Olive, -4.8, 0, 0.4, 0.8, 3.6).taper = 0.6;
    m.Box(P::Olive, -8.0, 0, 1.6, 0.8, 0.25, 1.6);
    m.Box(P::Gunmetal, 1.0, 2.6, -0.8, 1.6, 0.6, 0.4);
    m.Box(P::Gunmetal, 1.0, -2.6, -0.8, 1.6, 0.6, 0.4);
    m.Cylinder(P::Gunmetal, 1.5, 0, 2.4, 0.6, 0.6);
    // The rotor is the second layer.
    m.Layer(1);
    m.Push();
    m.Translate(1.5, 0, 3.1);
    // Four equal blades look the same after 90 degrees, so steps of 45 alternate between two
    // pictures. The 20 degrees keep the blades away from the body's axes in both of them.
    m.Yaw(p.frame * 45 + 20);
    m.Box(P::Steel, 0, 0, 0, 9.5, 0.5, 0.12);
    m.Box(P::Steel, 0, 0, 0, 0.5, 9.5, 0.12);
    m.Pop();
}

void SuperFortress(ModelClass& m, const PoseClass& p)
{
    m.CylinderX(P::Owner, 0, 0, 0, 1.6, 8.6).taper = 0.75;
    m.Sphere(P::Glass, 8.4, 0, 0.2, 1.4, 1.2, 1.2);
    m.Box(P::Olive, 0.8, 0, 0, 2.2, 10.5, 0.35).bevel = 0.2;
    for (int i = 0; i < 4; ++i) {
        // This gives the engines -3.4, -6.8, 3.4 and 6.8 across the wing.
        const double y = (i < 2 ? -1 : 1) * (i % 2 ? 6.8 : 3.4);
        m.CylinderX(P::Gunmetal, 2.2, y, -0.3, 0.8, 1.6);
        m.Push();
        m.Translate(4.0, y, -0.3);
        // A two-bladed propeller repeats after 180 degrees, so steps of 60 make a cycle of three
        // frames. The 20 degrees per engine keep the four out of step with one another.
        m.Roll(p.frame * 60 + i * 20);
        m.Box(P::Steel, 0, 0, 0, 0.1, 2.0, 0.3);
        m.Pop();
    }
    m.Box(P::Olive, -7.6, 0, 0.2, 1.4, 3.6, 0.25);
    m.Box(P::Olive, -7.6, 0, 1.8, 1.4, 0.25, 1.6).nose = 1.0;
}

void SpyZeppelin(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Owner, 0, 0, 1.0, 8.6, 3.6, 3.4);
    m.Box(P::Steel, 1.0, 0, -2.8, 2.0, 1.0, 0.7).bevel = 0.4;
    for (int k = 0; k < 4; ++k) {
        m.Push();
        // The move puts the origin on the envelope's long axis at height 1.0. The roll then turns
        // each fin about that axis, and the four come out evenly spaced around the tail.
        m.Translate(-7.0, 0, 1.0);
        m.Roll(k * 90);
        m.Box(P::Olive, 0, 0, 3.0, 1.4, 0.25, 1.2).nose = 0.8;
        m.Pop();
    }
    m.Box(P::Olive, 0, 0, 1.0, 8.0, 3.65, 0.3); // the band round the envelope
    m.Push();
    m.Translate(-8.8, 0, 1.0);
    m.Roll(p.frame * 45);
    m.Box(P::Gunmetal, 0, 0, 0, 0.1, 1.8, 0.3);
    m.Pop();
    // The second layer: the camera turret on the envelope's back, its lens looking where
    // the zeppelin is bound.
    m.Layer(1);
    m.Cylinder(P::Steel, 1.0, 0, 4.6, 1.6, 0.5);
    m.Dome(P::Gunmetal, 1.0, 0, 5.0, 1.4, 1.4, 1.2);
    PartClass& lens = m.Sphere(P::Glass, 2.3, 0, 5.6, 0.6, 0.6, 0.6);
    lens.lit = true;
    // The model is left on its first layer, so that any piece added after this call would join the
    // body and not the turret.
    m.Layer(0);
}

void UfoFighter(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Owner, -0.5, 0, 0, 6.0, 5.0, 1.6);
    m.Dome(P::Crystal, 1.0, 0, 0.6, 2.0, 1.6, 1.4).lit = true;
    for (int side = -1; side <= 1; side += 2) {
        m.Push();
        m.Translate(-2.0, side * 4.6, 0);
        m.Yaw(side * 25);
        m.Sphere(P::Violet, 2.4, 0, 0, 5.0, 1.1, 0.8);
        m.Pop();
    }
    // The tail is present in every motion but shines only during a move.
    m.Sphere(P::Fire, -6.0, 0, 0, 0.8, 1.6, 0.6).lit = Moving(p);
}

void Hover(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Violet, 0, 0, -0.4, 6.6, 6.0, 1.4);
    m.Dome(P::Owner, 0, 0, 0, 5.2, 4.6, 2.4);
    for (int side = -1; side <= 1; side += 2) {
        m.Sphere(P::Violet, -1.0, side * 5.6, 0, 3.0, 1.4, 1.2);
        m.Sphere(P::Crystal, 1.8, side * 5.6, 0, 0.7, 0.7, 0.7).lit = true;
    }
    m.Sphere(P::Crystal, 3.2, 0, 1.2, 1.2, 1.8, 0.8).lit = true;
    (void)p;
}

void FlyingSaucer(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Owner, 0, 0, 0, 9.0, 9.0, 1.8);
    m.Sphere(P::Violet, 0, 0, -0.8, 6.0, 6.0, 1.4);
    m.Dome(P::Crystal, 0, 0, 0.8, 3.4, 3.4, 2.6).lit = true;
    for (int k = 0; k < 6; ++k) {
        m.Push();
        // The ring advances by half the lamps' spacing per frame while each lamp also swaps its
        // colour. After two frames the lamps stand in the same places with the colours exchanged,
        // and after four the picture repeats, so a loop runs smoothly with a multiple of four
        // frames.
        m.Yaw(k * 60 + p.frame * 30);
        m.Sphere((k + p.frame) % 2 ? P::Signal : P::Yellow, 8.6, 0, 0.2, 0.9, 0.9, 0.7).lit = true;
        m.Pop();
    }
    // The pilot's bubble at the front shows which way it flies.
    m.Sphere(P::Violet, 5.0, 0, 1.0, 2.2, 1.6, 1.0);
    m.Sphere(P::Crystal, 5.6, 0, 1.4, 1.0, 1.0, 0.7).lit = true;
}

void AlienSpyRobot(ModelClass& m, const PoseClass& p)
{
    m.Sphere(P::Owner, 0, 0, 0, 4.0, 4.0, 3.6);
    m.Sphere(P::Violet, 0, 0, -2.0, 4.4, 4.4, 1.2);
    m.Sphere(P::Crystal, 3.4, 0, 0.6, 1.2, 1.6, 1.2).lit = true;
    for (int side = -1; side <= 1; side += 2) {
        m.Push();
        m.Translate(-1.0, side * 2.0, 3.0);
        // The opposite rolls splay the two antennae by 30 degrees to either side, and each tip
        // follows because it is placed in the same frame.
        m.Roll(side * -30);
        m.Cylinder(P::Violet, 0, 0, 1.6, 0.3, 1.6);
        m.Sphere(p.frame & 1 ? P::Signal : P::Crystal, 0, 0, 3.4, 0.6, 0.6, 0.6).lit = true;
        m.Pop();
    }
    // The second layer: the sensor on its crown, looking where it is bound.
    m.Layer(1);
    m.Cylinder(P::Violet, 0, 0, 4.2, 0.4, 0.8);
    PartClass& sensor = m.Sphere(P::Crystal, 0.9, 0, 5.4, 0.7, 1.6, 0.9);
    sensor.lit = true;
    m.Layer(0);
}

// ---- Ships -------------------------------------------------------------------------------------

// A steel hull with a pointed bow; its wake foams while it moves.
void EarthHull(ModelClass& m, const PoseClass& p, double length, double width)
{
    // Length and width are half-sizes and the hull stands on z 0, which serves as the waterline.
    // The pointed part grows with the length: 9.0 gives a bow of 4.05.
    PartClass& hull = m.Box(P::Olive, 0, 0, 1.4, length, width, 1.4);
    hull.bow = length * 0.45;
    hull.bevel = 0.4;
    PartClass& deck = m.Box(P::Owner, -0.3, 0, 2.9, length - 1.2, width - 0.7, 0.15);
    deck.bow = length * 0.4;
    if (Moving(p)) {
        // The stern foam falls one unit further behind on each frame: for a length of 9.0 it is
        // centred at -10, -11, -12. The two bow waves keep their place beside the hull and only
        // come and go with the move.
        m.Box(P::White, -length - 1.0 - p.frame, 0, 0.2, 1.0, width * 0.6, 0.2).lit = true;
        m.Box(P::White, length * 0.7, width + 0.4, 0.2, 1.6, 0.3, 0.2).lit = true;
        m.Box(P::White, length * 0.7, -width - 0.4, 0.2, 1.6, 0.3, 0.2).lit = true;
    }
}

void EarthBattleShip(ModelClass& m, const PoseClass& p)
{
    EarthHull(m, p, 9.0, 3.6);
    PartClass& bridge = m.Box(P::Steel, -2.5, 0, 4.4, 2.2, 2.2, 1.6);
    bridge.bevel = 0.6;
    m.Box(P::Glass, -0.4, 0, 5.2, 0.3, 1.8, 0.4);
    m.Cylinder(P::Gunmetal, -4.6, 0, 5.6, 0.7, 2.4);
    m.Layer(1);
    // The turret's base and both guns follow the layer switch, so they form one piece that is
    // separate from the hull, bridge and funnel.
    m.Cylinder(P::Owner, 0, 0, 4.0, 2.0, 0.9).taper = 0.8;
    Barrel(m, 1.0, 0.7, 4.2, 4.6, 0.45);
    Barrel(m, 1.0, -0.7, 4.2, 4.6, 0.45);
}

void MotorBoat(ModelClass& m, const PoseClass& p)
{
    EarthHull(m, p, 6.4, 2.6);
    m.Box(P::Steel, -0.6, 0, 3.8, 1.6, 1.6, 0.9).bevel = 0.4;
    m.Box(P::Glass, 1.0, 0, 4.0, 0.3, 1.4, 0.6).nose = 0.4;
    m.CylinderX(P::Gunmetal, 3.4, 0, 3.4, 0.3, 1.4);
}

void Enterprise(ModelClass& m, const PoseClass& p)
{
    EarthHull(m, p, 9.4, 4.2);
    m.Box(P::Steel, -4.0, 0, 4.2, 2.6, 2.8, 1.3).bevel = 0.8;
    m.Box(P::Steel, -4.4, 0, 6.2, 0.4, 0.4, 1.4);
    m.Layer(1);
    m.Cylinder(P::Gunmetal, 1.6, 0, 3.6, 1.6, 0.6);
    m.Push();
    m.Translate(1.6, 0, 4.8);
    // The tilt applies to the launcher box and its three tubes together. The tubes reach 0.3
    // beyond the front of the box, so their mouths show.
    m.Pitch(30);
    m.Box(P::Owner, 0, 0, 0, 2.4, 2.2, 1.0).bevel = 0.4;
    for (int i = 0; i < 3; ++i) {
        m.CylinderX(P::Gunmetal, 2.5, (i - 1) * 1.3, 0, 0.45, 0.2);
    }
    m.Pop();
}

void ViziduHull(ModelClass& m, const PoseClass& p, double length, double width)
{
    m.Sphere(P::Violet, 0, 0, 1.0, length, width, 1.8);
    m.Dome(P::Owner, -0.6, 0, 1.6, length * 0.8, width * 0.8, 1.8);
    if (Moving(p)) {
        // The wake trails back frame by frame as on the Earth ships, but there are no bow waves.
        m.Box(P::White, -length - 0.8 - p.frame, 0, 0.2, 0.8, width * 0.5, 0.2).lit = true;
    }
}

void ViziduBattleShip(ModelClass& m, const PoseClass& p)
{
    ViziduHull(m, p, 9.6, 4.2);
    m.Sphere(P::Violet, -3.6, 0, 4.0, 2.6, 2.2, 2.0);
    m.Sphere(P::Crystal, -2.4, 0, 4.8, 1.0, 1.2, 0.8).lit = true;
    m.Layer(1);
    m.Dome(P::Violet, 0, 0, 3.2, 2.2, 2.2, 1.8);
    m.CylinderX(P::Violet, 3.2, 0, 4.0, 0.6, 2.6);
    m.Sphere(P::Crystal, 5.8, 0, 4.0, 0.8, 0.8, 0.8).lit = true;
}

void ViziduBoat(ModelClass& m, const PoseClass& p)
{
    ViziduHull(m, p, 6.6, 3.0);
    m.Dome(P::Crystal, 0.8, 0, 3.2, 1.8, 1.4, 1.2).lit = true;
}

void Odin(ModelClass& m, const PoseClass& p)
{
    ViziduHull(m, p, 8.6, 3.0);
    for (int side = -1; side <= 1; side += 2) {
        // The side floats reach in to 2.8 from the middle and the main hull out to 3.0, so they
        // touch it and need no struts.
        m.Sphere(P::Violet, -2.0, side * 4.4, 1.0, 6.0, 1.6, 1.4);
    }
    m.Layer(1);
    m.Sphere(P::Violet, 0, 0, 3.8, 2.6, 2.6, 1.6);
    m.Push();
    m.Translate(1.0, 0, 4.6);
    // Tipped 70 degrees from upright, the dish looks almost level, 20 degrees above the horizon.
    m.Pitch(-70);
    m.Cone(P::Owner, 0, 0, 1.0, 1.0, 1.2, 3.0);
    m.Sphere(P::Crystal, 0, 0, 2.2, 2.6, 2.6, 0.4).lit = true;
    m.Pop();
}

// ---- Mines ---------------------------------------------------------------------------------------

void EarthMine(ModelClass& m, const PoseClass& p)
{
    m.Cylinder(P::Olive, 0, 0, 0.8, 3.4, 0.8).taper = 0.8;
    m.Cylinder(P::Gunmetal, 0, 0, 1.9, 1.2, 0.4);
    // The lamp changes colour with each frame but is lit on all of them.
    m.Sphere(p.frame & 1 ? P::Signal : P::Red, 0, 0, 2.4, 0.5, 0.5, 0.4).lit = true;
}

void AlienMine(ModelClass& m, const PoseClass& p)
{
    m.Dome(P::Violet, 0, 0, 0, 3.6, 3.6, 2.0);
    // The crystal is drawn on every frame and shines on the even ones, so the mine pulses without
    // changing its shape.
    m.Sphere(P::Crystal, 0, 0, 1.6, 1.2, 1.2, 0.8).lit = (p.frame & 1) == 0;
}

} // namespace

// Each row gives a category, the first and last id it covers, both included, and the function that
// builds them. An id has a meaning only within its category. The search takes the first row that
// fits, so ranges within a category must not overlap, or the later row would never be reached. A
// builder can stand in several rows: Cyclone serves 1100 and 1168 to 1170, and its variant starts
// from 0 again in the second.
const KindModelClass kKindModels[] = {
    // Buildings (category 4).
    {4, 70, 70, EarthBase, 0},
    {4, 150, 150, EarthPowerPlant, 0},
    {4, 280, 280, EarthTrainingCenter, 0},
    {4, 270, 270, EarthGenerator, 0},
    {4, 180, 180, EarthWarFactory, 0},
    {4, 310, 310, EarthRadar, 0},
    {4, 290, 290, CaterpillarFactory, 0},
    {4, 300, 300, AircraftFactory, 0},
    {4, 260, 260, EarthAirDefence, 0},
    {4, 100, 100, EarthTechnoLab, 0},
    {4, 312, 312, Ram, 0},
    {4, 130, 130, BladeShooter, 0},
    {4, 105, 105, Barricade, 0},
    {4, 80, 80, AlienBase, 0},
    {4, 220, 220, AlienPowerPlant, 0},
    {4, 210, 210, AlienTrainingCenter, 0},
    {4, 90, 90, AlienGenerator, 0},
    {4, 140, 140, AlienWarFactory, 0},
    {4, 240, 240, AlienRadar, 0},
    {4, 200, 200, WalkerMami, 0},
    {4, 230, 230, UfoFactory, 0},
    {4, 120, 120, AlienAirDefence, 0},
    {4, 250, 250, AlienTechnoLab, 0},
    {4, 110, 110, AntiMaterialGenerator, 0},
    {4, 316, 316, EnergyBarrier, 0},
    // Sea buildings (category 7).
    {7, 930, 930, EarthSeaPort, 0},
    {7, 935, 935, EarthTorpedo, 0},
    {7, 940, 940, AlienSeaPort, 0},
    {7, 945, 945, AlienTorpedo, 0},
    // Infantry (category 2).
    {2, 430, 430, EarthSoldier, 0},
    {2, 440, 440, CableGuy, 0},
    {2, 450, 450, AlienSoldier, 0},
    {2, 460, 460, AlienGunner, 0},
    // Vehicles (category 5).
    {5, 720, 720, ConstructionTruck, 0},
    {5, 530, 530, ConstructionRobot, 0},
    {5, 540, 540, Ambulance, 0},
    {5, 550, 550, RepairTruck, 0},
    {5, 610, 610, OreRobot, 0},
    {5, 560, 560, PatriotTruck, 0},
    {5, 570, 570, EarthTank, 0},
    {5, 580, 580, EarthApc, 0},
    {5, 600, 600, TomahawkTruck, 0},
    {5, 590, 590, Caterpillar, 0},
    {5, 722, 722, UndergroundPorter, 0},
    {5, 575, 575, BigBoss, 0},
    {5, 585, 585, FlameTongue, 0},
    {5, 620, 620, ViziduConstructionShip, 0},
    {5, 630, 630, ViziduRobot, 0},
    {5, 640, 640, ViziduAmbulance, 0},
    {5, 730, 730, ViziduRepairShip, 0},
    {5, 710, 710, ViziduOre, 0},
    {5, 660, 660, QuirkPulser, 0},
    {5, 670, 670, ViziduTank, 0},
    {5, 680, 680, ViziduApc, 0},
    {5, 700, 700, AntiGravLauncher, 0},
    {5, 690, 690, Walker, 0},
    {5, 725, 725, EarthQuaker, 0},
    {5, 724, 724, BigBowl, 0},
    {5, 675, 675, CrossFire, 0},
    {5, 685, 685, MineTank, 0},
    // Aircraft (category 3).
    {3, 10, 10, Falcon, 5},
    {3, 20, 20, Cobra, 5},
    {3, 30, 30, SuperFortress, 5},
    {3, 35, 35, SpyZeppelin, 4},
    {3, 40, 40, UfoFighter, 5},
    {3, 50, 50, Hover, 4},
    {3, 60, 60, FlyingSaucer, 5},
    {3, 65, 65, AlienSpyRobot, 5},
    // Ships (category 8).
    {8, 970, 970, EarthBattleShip, 0},
    {8, 990, 990, MotorBoat, 0},
    {8, 975, 975, Enterprise, 0},
    {8, 980, 980, ViziduBattleShip, 0},
    {8, 1000, 1000, ViziduBoat, 0},
    {8, 985, 985, Odin, 0},
    // Mines (category 6).
    {6, 755, 755, EarthMine, 0},
    {6, 855, 855, AlienMine, 0},
    // Scenery (category 9).
    {9, 1050, 1071, Tree, 0},
    {9, 1080, 1080, BigFace, 0},
    {9, 1090, 1090, WhitePyramid, 0},
    {9, 1100, 1100, Cyclone, 0},
    {9, 1110, 1140, Monument, 0},
    {9, 1141, 1148, Rock, 0},
    {9, 1150, 1165, Pyramid, 0},
    {9, 1166, 1167, Comet, 0},
    {9, 1168, 1170, Cyclone, 0},
    {9, 1171, 1171, BioTech, 0},
    {9, 1172, 1172, Hangar, 0},
    {9, 1173, 1173, Malcom, 0},
    // Bridges (category 24).
    {24, 1200, 1230, Bridge, 0},
};
// Taken from the table itself, so a row added above is found without any other change.
const int32_t kKindModelCount = static_cast<int32_t>(sizeof kKindModels / sizeof kKindModels[0]);

// A plain walk through the table. An id in a gap between ranges, such as 1075 in category 9, gives
// null. The result points into the constant table and is not to be freed.
const KindModelClass* FindKindModel(int16_t category, int16_t id)
{
    for (int32_t i = 0; i < kKindModelCount; ++i) {
        const KindModelClass& k = kKindModels[i];
        if (k.category == category && id >= k.id && id <= k.lastId) {
            return &k;
        }
    }
    return nullptr;
}

// The model is filled by the row's builder and is not cleared here first. For an unknown kind the
// result is false and the model stays untouched, so the caller has to check it before using the
// model.
bool BuildKindModel(int16_t category, int16_t id, PoseClass pose, ModelClass& model)
{
    const KindModelClass* k = FindKindModel(category, id);
    if (!k) {
        return false;
    }
    // The pose is a copy, so the caller's own stays as it was, and any variant it held is
    // replaced. The count starts at the row's first id: tree 1060 in the row from 1050 becomes
    // variant 10, and bridge 1220 becomes 20. Changing a row's first id therefore shifts the
    // variant of all its kinds.
    pose.variant = id - k->id;
    k->build(model, pose);
    return true;
}
