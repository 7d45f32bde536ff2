// The mission's sprite sets: which sequences each file holds, and the poses and views of
// the kinds' models (tools/content/KindModels.h) that fill them.
#include "tools/content/KindSprites.h"

#include "data/SpriteSet.h"
#include "map/MissionSprites.h"
#include "tools/content/Canvas.h"
#include "tools/content/Content.h"
#include "tools/content/EffectSprites.h"
#include "tools/content/KindArt.h"
#include "tools/content/KindModels.h"
#include "tools/content/Model.h"
#include "tools/content/SpriteWriter.h"

#include <cmath>
#include <functional>
#include <strings.h>

namespace {

constexpr int32_t kCell = 24;
constexpr int32_t kUnitDirections = 24;
constexpr int32_t kInfantryDirections = 8;
constexpr int32_t kBuildStages = 5;
constexpr int32_t kUnitMoveFrames = 2;
constexpr int32_t kWalkFrames = 4;
constexpr int32_t kBuildingFrames = 4;
// The sequences of the turns in steps: D(1) / D(5) for the repair tools, D(1) / D(9) for
// the construction vehicles, 3 columns a step at 24 facings.
constexpr int32_t kToolDirections = 8;
constexpr int32_t kToolOutSequence = 5;
constexpr int32_t kToolFrames = 2;
// The fall directions of the soldiers' deaths: 8 for Earth's, 2 for Vizidu's.
constexpr int32_t kEarthFalls = 8;
constexpr int32_t kViziduFalls = 2;
constexpr int32_t kDeathFrames = 4;
// The frames of a comet, as many as its fog has.
constexpr int32_t kCometFrames = 8;

int32_t AngleOf(int32_t direction, int32_t count)
{
    return direction * (360 / count);
}

bool HasSeparateShadow(const KindArtClass& art)
{
    for (int32_t i = 0; i < kBuildingOverlayFileCount; ++i) {
        const OverlaySpriteFileClass& o = kBuildingOverlayFiles[i];
        if (art.category == 4 && o.kind == art.id && strcasecmp(o.bib, o.shadow) != 0) {
            return true;
        }
    }
    return false;
}

// ---- Frames ----------------------------------------------------------------------------------

SpriteFrameSource Frame(const CanvasClass& canvas, int32_t hotX, int32_t hotY)
{
    return CanvasFrame(canvas, hotX, hotY, 4);
}

// An entry that only keeps the action numbering: one empty frame.
SpriteActionSource Placeholder(int32_t w, int32_t h, int32_t hotX, int32_t hotY)
{
    SpriteActionSource a;
    a.kindName = "Stand";
    CanvasClass c(w, h);
    a.directions.push_back({Frame(c, hotX, hotY)});
    return a;
}

// Every other pixel of the picture, shadow left out: a unit arriving.
CanvasClass Dithered(const CanvasClass& source)
{
    CanvasClass c = source;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const uint8_t p = c.Get(x, y);
            if (p == kShadowPixel || ((x + y) & 1) == 1) {
                c.Set(x, y, 0);
            }
        }
    }
    return c;
}

// The kind's model in the pose, drawn into a canvas of the size with the view.
// `tweak`, when given, changes the model before it is drawn.
CanvasClass Render(const KindArtClass& art, PoseClass pose, ModelViewClass view, int32_t w, int32_t h,
                   const std::function<void(ModelClass&)>& tweak = nullptr, bool kindAltitude = true)
{
    CanvasClass c(w, h);
    ModelClass model;
    if (BuildKindModel(art.category, art.id, pose, model)) {
        if (tweak) {
            tweak(model);
        }
        view.side = art.side == 380 ? 380 : 400;
        if (const KindModelClass* k = FindKindModel(art.category, art.id); k && kindAltitude) {
            view.altitude = k->altitude;
        }
        RenderModel(model, view, c);
    }
    return c;
}

// ---- Units -----------------------------------------------------------------------------------

// A wreck's turret lies knocked askew on the hull.
void KnockTurret(ModelClass& model)
{
    for (PartClass& part : model.parts) {
        if (part.layer == 1) {
            part.offset.x -= 1.5;
            part.offset.y += 1.2;
            part.offset.z -= 0.8;
        }
    }
}

// What is left of a unit: its model charred and sunk, burning (the cycling glow flickers).
// `sunk` 0 to 100 says how far it has broken up (100: the finished wreck).
CanvasClass Wreck(const KindArtClass& art, int32_t frame, int32_t facing = 30, int32_t sunk = 100)
{
    ModelViewClass view;
    view.facing = facing;
    view.layer = -1;
    view.damage = 25 + sunk / 2;
    view.builtPercent = 100 - sunk * 30 / 100;
    CanvasClass c = Render(art, {}, view, kCell, kCell, KnockTurret);
    ModelClass fire;
    for (int32_t k = 0; k < 3; ++k) {
        const double x = (k - 1) * 3.0 + (frame == k ? 0.5 : 0);
        const double z = 3.5 + ((frame + k) % 3) * 1.2;
        PartClass& f = fire.Cone(Paint::Fire, x, (k % 2) * 2.0 - 1, z, 1.6 - 0.3 * ((frame + k) % 2), 2.0, 0);
        f.lit = true;
        f.glow = 0.4 + 0.3 * ((k + frame) % 3);
    }
    fire.Sphere(Paint::Grey, 1.0 + frame, -1.0, 8.0 + 2 * frame, 2.0 + frame * 0.5, 2.0, 1.6);
    ModelViewClass flames;
    flames.shadow = false;
    RenderModel(fire, flames, c);
    return c;
}

SpriteActionSource UnitAction(const char* kind, const std::vector<std::vector<CanvasClass>>& canvases,
                              int32_t hx, int32_t hy)
{
    SpriteActionSource a;
    a.kindName = kind;
    for (const std::vector<CanvasClass>& sequence : canvases) {
        std::vector<SpriteFrameSource> frames;
        for (const CanvasClass& c : sequence) {
            frames.push_back(Frame(c, hx, hy));
        }
        a.directions.push_back(std::move(frames));
    }
    return a;
}

// Pixels per movement step from the kind's "[Speed]": the largest whole fraction of a cell
// not above it, so that every step ends on a cell centre; at least 1.
int16_t StepLengthOf(const KindArtClass& art)
{
    constexpr int16_t kFractions[] = {24, 12, 8, 6, 4, 3, 2};
    const int speed = DefaultUnitSpeed(art.category, art.id);
    for (int16_t length : kFractions) {
        if (length <= speed) {
            return length;
        }
    }
    return 1;
}

// The step length goes into the first frame of every direction of every sequence, where the
// movement reads it.
void SetStepLength(SpriteSetSource& set, int16_t length)
{
    for (SpriteActionSource& action : set.actions) {
        for (std::vector<SpriteFrameSource>& direction : action.directions) {
            if (!direction.empty()) {
                direction.front().record.stepLength = length;
            }
        }
    }
}

// The facing a soldier falls toward in fall direction d of n: Earth's eight all round,
// Vizidu's two to either side.
int32_t FallFacing(int32_t d, int32_t n)
{
    return n == kViziduFalls ? 60 + d * 180 : AngleOf(d, n);
}

// One infantry sequence: its number, the motion and gesture of its pose, its frame count,
// and whether it is the reverse of the gesture (standing up again).
struct InfantrySequence {
    int32_t sequence;
    Motion motion;
    Gesture gesture;
    int32_t frames;
    bool reversed;
};

// The sequences the infantry's orders play besides standing, walking, dying and firing:
// the fidgets (23, 27, 29, 40), the movement modes' walks (24 crouched, 26 crawling), their
// change-over (28), posture (31) and shots (30, 37), the standing shot and throw (25, 38),
// kneeling down and getting up (35, 36) and the parachute landing (39).
constexpr InfantrySequence kInfantrySequences[] = {
    {23, Motion::Idle, Gesture::LookAround, 4, false}, {24, Motion::Move, Gesture::Crouch, 4, false},
    {25, Motion::Fire, Gesture::None, 2, false},       {26, Motion::Move, Gesture::Crawl, 4, false},
    {27, Motion::Idle, Gesture::Salute, 3, false},     {28, Motion::Idle, Gesture::GetDown, 3, false},
    {29, Motion::Idle, Gesture::Shift, 4, false},      {30, Motion::Fire, Gesture::Crouch, 2, false},
    {31, Motion::Idle, Gesture::Crouch, 1, false},     {35, Motion::Idle, Gesture::Kneel, 3, false},
    {36, Motion::Idle, Gesture::Kneel, 3, true},       {37, Motion::Idle, Gesture::LowThrow, 4, false},
    {38, Motion::Idle, Gesture::Throw, 4, false},      {39, Motion::Idle, Gesture::Parachute, 4, false},
    {40, Motion::Idle, Gesture::Kneel, 4, false},
};
constexpr int32_t kInfantrySequenceCount = 41;

SpriteSetSource InfantrySet(const KindArtClass& art)
{
    const int32_t w = 16;
    const int32_t h = 22;
    const int32_t hx = 8;
    const int32_t hy = 11;
    ModelViewClass view;
    view.originX = 8;
    view.originY = 16;
    // The frames of one sequence in every direction.
    auto render = [&](Motion motion, Gesture gesture, int32_t frames, bool reversed) {
        std::vector<std::vector<CanvasClass>> directions;
        for (int32_t d = 0; d < kInfantryDirections; ++d) {
            view.facing = AngleOf(d, kInfantryDirections);
            std::vector<CanvasClass> sequence;
            for (int32_t f = 0; f < frames; ++f) {
                PoseClass pose{motion, reversed ? frames - 1 - f : f, frames};
                pose.gesture = gesture;
                sequence.push_back(Render(art, pose, view, w, h));
            }
            directions.push_back(std::move(sequence));
        }
        return directions;
    };
    const auto stand = render(Motion::Idle, Gesture::None, 1, false);
    // Sequence 3: the soldier falls in one of its side's fall directions.
    std::vector<std::vector<CanvasClass>> falls;
    const int32_t fallCount = art.side == 380 ? kViziduFalls : kEarthFalls;
    for (int32_t d = 0; d < fallCount; ++d) {
        view.facing = FallFacing(d, fallCount);
        std::vector<CanvasClass> falling;
        for (int32_t f = 0; f < kDeathFrames; ++f) {
            falling.push_back(Render(art, {Motion::Die, f, kDeathFrames}, view, w, h));
        }
        falls.push_back(std::move(falling));
    }
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(UnitAction("Stand", stand, hx, hy));
    set.actions.push_back(
        UnitAction("GeneralMove", render(Motion::Move, Gesture::None, kWalkFrames, false), hx, hy));
    set.actions.push_back(UnitAction("Build", stand, hx, hy));
    set.actions.push_back(UnitAction("Stand", falls, hx, hy));
    set.actions.push_back(Placeholder(w, h, hx, hy));
    set.actions.push_back(UnitAction("GeneralAttack", render(Motion::Fire, Gesture::None, 2, false), hx, hy));
    while (static_cast<int32_t>(set.actions.size()) < kInfantrySequenceCount) {
        const int32_t n = static_cast<int32_t>(set.actions.size());
        const InfantrySequence* found = nullptr;
        for (const InfantrySequence& q : kInfantrySequences) {
            if (q.sequence == n) {
                found = &q;
            }
        }
        if (!found) {
            set.actions.push_back(Placeholder(w, h, hx, hy));
            continue;
        }
        set.actions.push_back(UnitAction(
            "Stand", render(found->motion, found->gesture, found->frames, found->reversed), hx, hy));
    }
    SetStepLength(set, StepLengthOf(art));
    return set;
}

// The sequence in which a vehicle works on its target, or 0: 5 for the repair and heal
// vehicles, 9 for the construction vehicles.
int32_t ToolSequence(const KindArtClass& art)
{
    if (art.category != 5) {
        return 0;
    }
    switch (art.id) {
    case 540:
    case 550:
    case 640:
    case 730:
        return 5;
    case 530:
    case 620:
    case 630:
    case 720:
        return 9;
    default:
        return 0;
    }
}

// Where the vehicle's tool works, in model space: ahead for most, at the right side for the
// repair truck (550), behind the Vizidu ambulance and repair ship (640, 730) -- the sides the
// turning rules face toward the target.
Vec3 ToolPoint(const KindArtClass& art)
{
    switch (art.id) {
    case 550:
        return {-0.5, -6.5, 4.5};
    case 640:
    case 730:
        return {-8.5, 0, 5.0};
    default:
        return {8.5, 0, 4.0};
    }
}

// The work sequence: the vehicle still, the sparks of its welder or the glow of its healing
// ray flickering at its tool, in the tool sequence's directions. `comingOut`: the tool
// coming out instead, its glow growing from a spark (played backwards as it goes in).
std::vector<std::vector<CanvasClass>> ToolWork(const KindArtClass& art, bool comingOut = false)
{
    const Vec3 at = ToolPoint(art);
    const bool healing = art.id == 540 || art.id == 640;
    std::vector<std::vector<CanvasClass>> directions;
    ModelViewClass view;
    view.layer = 0;
    for (int32_t d = 0; d < kToolDirections; ++d) {
        view.facing = AngleOf(d, kToolDirections);
        std::vector<CanvasClass> frames;
        for (int32_t frame = 0; frame < kToolFrames; ++frame) {
            const double r = comingOut ? (frame == 0 ? 0.45 : 0.8) : frame == 0 ? 1.4 : 0.9;
            frames.push_back(
                Render(art, {Motion::Work, frame, kToolFrames}, view, kCell, kCell, [&](ModelClass& m) {
                    PartClass& glow =
                        m.Sphere(healing ? Paint::Glass : Paint::Yellow, at.x, at.y, at.z, r, r, r);
                    glow.lit = true;
                    glow.glow = comingOut ? 0.6 + 0.2 * frame : frame == 0 ? 0.95 : 0.7;
                    PartClass& core =
                        m.Sphere(Paint::White, at.x, at.y, at.z + 0.3, r * 0.5, r * 0.5, r * 0.5);
                    core.lit = true;
                }));
        }
        directions.push_back(std::move(frames));
    }
    return directions;
}

// The set grown to n sequences with empty ones that keep the numbering.
void PadTo(SpriteSetSource& set, size_t n)
{
    while (set.actions.size() < n) {
        set.actions.push_back(Placeholder(kCell, kCell, 12, 12));
    }
}

// A sequence of the kind's body: in each of `directions` facings the frames the pose gives.
SpriteActionSource BodySequence(const KindArtClass& art, int32_t directions, int32_t frames,
                                const std::function<CanvasClass(ModelViewClass, int32_t)>& frame)
{
    std::vector<std::vector<CanvasClass>> all;
    for (int32_t d = 0; d < directions; ++d) {
        ModelViewClass view;
        view.layer = 0;
        view.facing = AngleOf(d, directions);
        std::vector<CanvasClass> sequence;
        for (int32_t f = 0; f < frames; ++f) {
            sequence.push_back(frame(view, f));
        }
        all.push_back(std::move(sequence));
    }
    (void)art;
    return UnitAction("Stand", all, 12, 12);
}

// The harvester's ore heap (its second layer): column 0 a small heap, column 1 a full one,
// on the hopper at the model's middle.
SpriteActionSource OreHeaps()
{
    std::vector<std::vector<CanvasClass>> heaps;
    for (int32_t full = 0; full < 2; ++full) {
        ModelClass m;
        const double r = full ? 3.6 : 2.4;
        m.Sphere(Paint::Ore, -0.6, 0, 8.0 + r * 0.3, r, r * 0.75, r * 0.5);
        m.Sphere(Paint::Ore, -0.2 + full * 0.8, 0.6, 8.4 + r * 0.5, r * 0.55, r * 0.45, r * 0.4);
        if (full) {
            m.Sphere(Paint::Ore, -1.6, -1.0, 10.0, 1.4, 1.2, 1.0);
        }
        ModelViewClass view;
        view.shadow = false;
        CanvasClass c(kCell, kCell);
        RenderModel(m, view, c);
        heaps.push_back({c});
    }
    return UnitAction("SubTree", heaps, 12, 12);
}

// The picture sunk `depth` pixels into the ground below row `ground`, a ring of dirt thrown
// up around where it goes in.
CanvasClass Sunk(const CanvasClass& picture, int32_t depth, int32_t ground)
{
    CanvasClass c(picture.width, picture.height);
    for (int32_t y = 0; y < c.height && y < ground; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const int32_t from = y - depth;
            const uint8_t p = from >= 0 ? picture.Get(x, from) : 0;
            c.Set(x, y, p == kShadowPixel ? 0 : p);
        }
    }
    const uint8_t dirt = PaintColour(Paint::Sand, 400, 650);
    const uint8_t dark = PaintColour(Paint::Sand, 400, 300);
    for (int32_t x = 3; x < c.width - 3; ++x) {
        const int32_t rise = depth > 0 ? (x + depth) % 3 : 0;
        c.Set(x, ground - 1, dark);
        if (rise > 0) {
            c.Set(x, ground - 2, dirt);
        }
    }
    return c;
}

// The harvesters' ore work, in the tool directions: 10 the hatch opening (the Earth robot's
// load check, both robots' unloading, played backwards), 11 mining with ore dust flying at
// the scoop, and for the alien robot 12 deploying on its legs and 13 folding them again.
void AddHarvestSequences(const KindArtClass& art, SpriteSetSource& set)
{
    constexpr int32_t kWorkFrames = 3;
    PadTo(set, 10);
    set.actions.push_back(
        BodySequence(art, kToolDirections, kWorkFrames, [&](ModelViewClass view, int32_t f) {
            return Render(art, {Motion::Open, f, kWorkFrames}, view, kCell, kCell);
        }));
    set.actions.push_back(
        BodySequence(art, kToolDirections, kWorkFrames, [&](ModelViewClass view, int32_t f) {
            return Render(art, {Motion::Work, f, kWorkFrames}, view, kCell, kCell, [&](ModelClass& m) {
                const double r = 0.8 + 0.4 * f;
                PartClass& dust = m.Sphere(Paint::Ore, 7.5, 0, 1.5 + f, r, r, r);
                dust.lit = true;
                dust.glow = 0.6;
            });
        }));
    if (art.id != 710) {
        return;
    }
    for (int32_t up = 1; up >= 0; --up) {
        set.actions.push_back(
            BodySequence(art, kToolDirections, kWorkFrames, [&](ModelViewClass view, int32_t f) {
                return Render(art, {Motion::Open, up ? f : kWorkFrames - 1 - f, kWorkFrames}, view, kCell,
                              kCell);
            }));
    }
}

// What the vehicle kinds draw beyond the sequences every unit has: the harvester's heaps,
// the alien tank's orbiting layer, the construction truck's crane raising, the death
// sequences of the wrecks, the carriers' hatch and the porter's digging in and surfacing.
void AddVehicleSequences(const KindArtClass& art, SpriteSetSource& set)
{
    if (art.category != 5) {
        return;
    }
    constexpr int32_t kHatchDirections = 8;
    constexpr int32_t kHatchFrames = 3;
    constexpr int32_t kDigFrames = 4;
    switch (art.id) {
    case 610:
        set.actions[4] = OreHeaps();
        AddHarvestSequences(art, set);
        break;
    case 710:
        AddHarvestSequences(art, set);
        break;
    case 670: {
        // Sequence 5: the turret risen off the hull, a glow under it.
        std::vector<std::vector<CanvasClass>> floating;
        for (int32_t d = 0; d < kUnitDirections; ++d) {
            ModelViewClass top;
            top.layer = 1;
            top.shadow = false;
            top.facing = AngleOf(d, kUnitDirections);
            floating.push_back({Render(art, {}, top, kCell, kCell, [](ModelClass& m) {
                m.Layer(1);
                PartClass& glow = m.Cylinder(Paint::Crystal, -0.8, 0, 3.2, 5.4, 0.25);
                glow.lit = true;
                glow.glow = 0.9;
            })});
        }
        PadTo(set, 5);
        set.actions.push_back(UnitAction("Stand", floating, 12, 12));
        break;
    }
    case 720:
        // Sequence 14: the outriggers swing out while the crane is raised (played backwards
        // when it folds).
        PadTo(set, 14);
        set.actions.push_back(BodySequence(art, kToolDirections, 4, [&](ModelViewClass view, int32_t f) {
            return Render(art, {Motion::Open, f, 4}, view, kCell, kCell);
        }));
        break;
    case 590:
    case 690: {
        // Sequence 3: the death, one direction per death column (the facings 3, 9, 15, 21
        // of 24), breaking up frame by frame into the wreck.
        const int32_t columns = art.id == 590 ? 2 : 4;
        const int32_t frames = art.id == 590 ? 4 : 10;
        std::vector<std::vector<CanvasClass>> deaths;
        for (int32_t d = 0; d < columns; ++d) {
            std::vector<CanvasClass> sequence;
            for (int32_t f = 0; f < frames; ++f) {
                sequence.push_back(Wreck(art, f % 3, (3 + 6 * d) * 15, (f + 1) * 100 / frames));
            }
            deaths.push_back(std::move(sequence));
        }
        set.actions[3] = UnitAction("Stand", deaths, 12, 12);
        break;
    }
    case 722:
    case 725: {
        // Sequence 5: the hatch opening for passengers, who leave for the cell below.
        PadTo(set, 5);
        set.actions.push_back(
            BodySequence(art, kHatchDirections, kHatchFrames, [&](ModelViewClass view, int32_t f) {
                view.shadow = art.id != 722;
                return Render(art, {Motion::Open, f, kHatchFrames}, view, kCell, kCell);
            }));
        for (std::vector<SpriteFrameSource>& direction : set.actions.back().directions) {
            for (SpriteFrameSource& frame : direction) {
                frame.record.muzzle1X = kCell / 2;
                frame.record.muzzle1Y = kCell + kCell / 2;
            }
        }
        if (art.id != 722) {
            break;
        }
        // Sequences 35 and 36: digging in, and coming up again (the same frames backwards).
        auto dig = [&](bool down) {
            return BodySequence(art, kHatchDirections, kDigFrames, [&](ModelViewClass view, int32_t f) {
                view.shadow = false;
                const int32_t step = down ? f + 1 : kDigFrames - f;
                return Sunk(Render(art, {Motion::Move, f, kDigFrames}, view, kCell, kCell), step * 3, 20);
            });
        };
        PadTo(set, 35);
        set.actions.push_back(dig(true));
        set.actions.push_back(dig(false));
        // The porter's frames are plain bitmaps that cast the shadow the kind draws for them
        // (their own shape, darkened, scaled and set off by the first frame's figures).
        set.compressionKind = kSpriteNoCompression;
        for (SpriteActionSource& action : set.actions) {
            for (std::vector<SpriteFrameSource>& direction : action.directions) {
                for (SpriteFrameSource& frame : direction) {
                    for (uint8_t& pixel : frame.pixels) {
                        pixel = pixel == kShadowPixel ? 0 : pixel;
                    }
                }
            }
        }
        SpriteFrameRecord& first = set.actions[0].directions[0][0].record;
        first.shadowWidthPercent = 100;
        first.shadowHeightPercent = 60;
        first.shadowOffsetX = 2;
        first.shadowOffsetY = 6;
        break;
    }
    default:
        break;
    }
}

SpriteSetSource UnitSet(const KindArtClass& art)
{
    if (art.category == 2) {
        return InfantrySet(art);
    }
    const bool flying = art.category == 3;
    ModelViewClass body;
    body.layer = 0;
    std::vector<std::vector<CanvasClass>> stand, move, arrive, turret;
    for (int32_t d = 0; d < kUnitDirections; ++d) {
        body.facing = AngleOf(d, kUnitDirections);
        std::vector<CanvasClass> frames;
        for (int32_t f = 0; f < kUnitMoveFrames; ++f) {
            frames.push_back(Render(art, {Motion::Move, f, kUnitMoveFrames}, body, kCell, kCell));
        }
        // Standing still: aircraft keep their rotors turning, the others stop on frame 0.
        stand.push_back({flying ? frames[0] : Render(art, {}, body, kCell, kCell)});
        arrive.push_back({Dithered(stand.back()[0])});
        move.push_back(std::move(frames));
        if (art.turret) {
            ModelViewClass top = body;
            top.layer = 1;
            top.shadow = false;
            turret.push_back({Render(art, {}, top, kCell, kCell)});
        }
    }
    std::vector<CanvasClass> wreck;
    for (int32_t f = 0; f < 3; ++f) {
        wreck.push_back(Wreck(art, f));
    }
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(UnitAction("Stand", stand, 12, 12));
    set.actions.push_back(UnitAction("GeneralMove", move, 12, 12));
    set.actions.push_back(UnitAction("Build", arrive, 12, 12));
    set.actions.push_back(UnitAction("Stand", {wreck}, 12, 12));
    set.actions.push_back(art.turret ? UnitAction("SubTree", turret, 12, 12)
                                     : Placeholder(kCell, kCell, 12, 12));
    if (const int32_t tool = ToolSequence(art); tool > 0) {
        while (static_cast<int32_t>(set.actions.size()) < tool) {
            set.actions.push_back(Placeholder(kCell, kCell, 12, 12));
        }
        if (tool == kToolOutSequence) {
            // The repair and heal tools: 5 coming out, 6 at work.
            set.actions.push_back(UnitAction("Stand", ToolWork(art, true), 12, 12));
        }
        set.actions.push_back(UnitAction("Stand", ToolWork(art), 12, 12));
    }
    AddVehicleSequences(art, set);
    SetStepLength(set, StepLengthOf(art));
    return set;
}

// ---- Aircraft --------------------------------------------------------------------------------

// The aircraft's sequences: 8 the attack stance (Cobra, Hover), 16 and 17 the Cobra's rotor
// turning and aimed with the body.
constexpr int32_t kStanceSequence = 8;
constexpr int32_t kRotorTurning = 16;
constexpr int32_t kRotorAimed = 17;
constexpr int32_t kRotorFrames = 4;
// The shadow the game draws from every frame's shape: its size in percent and its offset,
// kept in the reference frame (0, 0, 0).
constexpr uint8_t kShadowWidthPercent = 85;
constexpr uint8_t kShadowHeightPercent = 55;
constexpr int8_t kShadowOffsetX = 3;
constexpr int8_t kShadowOffsetY = 4;

// Aircraft sets hold plain pixels: the game draws them with the bitmap renderers, and draws
// their shadow itself from the frame's shape, so the pictures have no shadow of their own and
// stand where the hot spot says whatever their altitude.
SpriteSetSource AirCraftSet(const KindArtClass& art)
{
    const bool rotor = art.id == 20;
    // The Cobra's rotor, and the spy aircraft's second layer (their lookouts).
    const bool twoLayers = rotor || art.id == 35 || art.id == 65;
    const bool stance = art.id == 20 || art.id == 50;
    ModelViewClass body;
    body.layer = 0;
    body.shadow = false;
    ModelViewClass blades = body;
    blades.layer = 1;
    auto draw = [&](const ModelViewClass& view, PoseClass pose) {
        return Render(art, pose, view, kCell, kCell, nullptr, false);
    };
    std::vector<std::vector<CanvasClass>> stand, move, arrive, attack, top, aimed, turning;
    for (int32_t d = 0; d < kUnitDirections; ++d) {
        body.facing = AngleOf(d, kUnitDirections);
        blades.facing = body.facing;
        std::vector<CanvasClass> frames;
        for (int32_t f = 0; f < kUnitMoveFrames; ++f) {
            frames.push_back(draw(body, {Motion::Move, f, kUnitMoveFrames}));
        }
        stand.push_back({frames[0]});
        arrive.push_back({Dithered(frames[0])});
        attack.push_back(frames);
        move.push_back(std::move(frames));
        if (twoLayers) {
            top.push_back({draw(blades, {})});
        }
        if (rotor) {
            std::vector<CanvasClass> spin;
            for (int32_t f = 0; f < kRotorFrames; ++f) {
                spin.push_back(draw(blades, {Motion::Move, f, kRotorFrames}));
            }
            aimed.push_back(std::move(spin));
        }
    }
    if (rotor) {
        std::vector<CanvasClass> spin;
        blades.facing = 0;
        for (int32_t f = 0; f < kRotorFrames; ++f) {
            spin.push_back(draw(blades, {Motion::Move, f, kRotorFrames}));
        }
        turning.push_back(std::move(spin));
    }
    std::vector<CanvasClass> wreck;
    for (int32_t f = 0; f < 3; ++f) {
        wreck.push_back(Wreck(art, f));
    }
    SpriteSetSource set;
    set.compressionKind = kSpriteNoCompression;
    set.actions.push_back(UnitAction("Stand", stand, 12, 12));
    set.actions.push_back(UnitAction("GeneralMove", move, 12, 12));
    set.actions.push_back(UnitAction("Build", arrive, 12, 12));
    set.actions.push_back(UnitAction("Stand", {wreck}, 12, 12));
    set.actions.push_back(twoLayers ? UnitAction("SubTree", top, 12, 12) : Placeholder(kCell, kCell, 12, 12));
    if (stance || rotor) {
        while (set.actions.size() < kStanceSequence) {
            set.actions.push_back(Placeholder(kCell, kCell, 12, 12));
        }
        set.actions.push_back(UnitAction("Stand", attack, 12, 12));
    }
    if (rotor) {
        while (set.actions.size() < kRotorTurning) {
            set.actions.push_back(Placeholder(kCell, kCell, 12, 12));
        }
        set.actions.push_back(UnitAction("Stand", turning, 12, 12));
        set.actions.push_back(UnitAction("Stand", aimed, 12, 12));
    }
    SpriteFrameRecord& reference = set.actions[0].directions[0][0].record;
    reference.shadowWidthPercent = kShadowWidthPercent;
    reference.shadowHeightPercent = kShadowHeightPercent;
    reference.shadowOffsetX = kShadowOffsetX;
    reference.shadowOffsetY = kShadowOffsetY;
    SetStepLength(set, StepLengthOf(art));
    return set;
}

// ---- Buildings, scenery, bridges ---------------------------------------------------------------

int32_t PictureHeight(const KindArtClass& art)
{
    return (art.rows + art.roof) * kCell;
}

// The view of a picture whose model stands on the middle of its footprint.
ModelViewClass FootprintView(const KindArtClass& art)
{
    ModelViewClass view;
    view.originX = art.columns * kCell / 2.0;
    view.originY = art.roof * kCell + art.rows * kCell / 2.0;
    view.layer = 0;
    return view;
}

SpriteActionSource OneAction(const char* kind, const std::vector<CanvasClass>& frames, int32_t hx, int32_t hy)
{
    return UnitAction(kind, {frames}, hx, hy);
}

// The factories whose door opens for their products.
constexpr int16_t kDoorKinds[] = {180, 140, 290, 200, 300, 280, 210, 930, 940, 270, 90};
constexpr size_t kDoorOpening = 19;
constexpr int32_t kDoorSteps = 4;

bool HasDoor(const KindArtClass& art)
{
    for (int16_t id : kDoorKinds) {
        if (id == art.id && (art.category == 4 || art.category == 7)) {
            return true;
        }
    }
    return false;
}

// The buildings that put products out beside them: the factories with doors, the helper
// generators and the UFO factory.
constexpr int16_t kProducerKinds[] = {180, 140, 290, 200, 300, 280, 210, 930, 940, 270, 90, 230};

constexpr int16_t kEarthPowerPlant = 150;
constexpr int16_t kEarthAirDefence = 260;
constexpr int16_t kAlienPowerPlant = 220;
constexpr size_t kPlantRest = 22;
constexpr size_t kIntakeRising = 32;

// The columns of a building's moving second layer: the power plants' intakes and the alien
// radar's dish; 0 for a building without one.
int32_t MovingPartColumns(const KindArtClass& art)
{
    if (art.category != 4) {
        return 0;
    }
    switch (art.id) {
    case kEarthPowerPlant:
        return 1;
    case kAlienPowerPlant:
        return 4;
    case 240:
        return 8;
    default:
        return 0;
    }
}

bool IsProducer(const KindArtClass& art)
{
    for (int16_t id : kProducerKinds) {
        if (id == art.id && (art.category == 4 || art.category == 7)) {
            return true;
        }
    }
    return false;
}

// The first fire point of every frame in the footprint's front row, at the door, where the
// product comes out; the second one cell further out, the exit cell it drives to.
SpriteActionSource WithDoorPoint(SpriteActionSource a, const KindArtClass& art)
{
    for (auto& d : a.directions) {
        for (SpriteFrameSource& f : d) {
            f.record.muzzle1X = static_cast<int16_t>(art.columns * kCell / 2);
            f.record.muzzle1Y = static_cast<int16_t>((art.roof + art.rows) * kCell - kCell / 2);
            f.record.muzzle2X = f.record.muzzle1X;
            f.record.muzzle2Y = static_cast<int16_t>(f.record.muzzle1Y + kCell);
        }
    }
    return a;
}

// A power plant's harvester leaves from, and comes back to, the cell in front of the
// footprint's middle column that the plant is not listed in. The fire point is measured from
// the plant's position, the picture's top left; the plant is listed in every cell its picture
// touches, the row under the picture among them, and a unit standing in a building's cells
// cannot step out of them, nor into them.
SpriteActionSource WithHarvesterPoint(SpriteActionSource a, const KindArtClass& art)
{
    for (auto& d : a.directions) {
        for (SpriteFrameSource& f : d) {
            f.record.muzzle1X = static_cast<int16_t>(art.columns * kCell / 2 + kCell / 2);
            f.record.muzzle1Y = static_cast<int16_t>((art.roof + art.rows + 1) * kCell + kCell / 2);
        }
    }
    return a;
}

// ---- The aircraft factories' pads and bays ------------------------------------------------------

constexpr int16_t kAirCraftFactory = 300;
constexpr int16_t kUfoFactory = 230;
constexpr size_t kProductionSequence = 18;
constexpr size_t kDoorOpenSequence = 21;
constexpr size_t kBaySequence = 4;
constexpr size_t kBeaconSequence = 19;
constexpr size_t kEmptyBaySequence = 33;
constexpr int32_t kBeaconLamps = 5;
constexpr int32_t kLaunchFrames = 4;

// A picture of the building's size with only the parts `build` adds, drawn from the
// footprint's middle without shadows.
CanvasClass PartsOnly(const KindArtClass& art, const std::function<void(ModelClass&)>& build)
{
    CanvasClass c(art.columns * kCell, PictureHeight(art));
    ModelClass m;
    build(m);
    ModelViewClass view = FootprintView(art);
    view.shadow = false;
    view.side = art.side == 380 ? 380 : 400;
    RenderModel(m, view, c);
    return c;
}

// Every frame's first fire point is the aircraft factory's anchor, the middle of the
// picture's footprint: its pads lie round it and its products rise from the cell there.
void WithPadAnchor(SpriteSetSource& set, const KindArtClass& art)
{
    for (SpriteActionSource& a : set.actions) {
        for (auto& d : a.directions) {
            for (SpriteFrameSource& f : d) {
                f.record.muzzle1X = static_cast<int16_t>(art.columns * kCell / 2);
                f.record.muzzle1Y = static_cast<int16_t>(art.roof * kCell + art.rows * kCell / 2);
            }
        }
    }
}

// The aircraft factory's own sequences: 18 producing (the working picture, then three welding
// sparks the game puts at its production-frame offsets), 21 the lift (the open building with
// the shaft cut out, the shaft, and the lift platform the game draws lower as it rises).
void AddAirCraftFactorySequences(SpriteSetSource& set, const KindArtClass& art, ModelViewClass view,
                                 int32_t hx, int32_t hy)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    std::vector<std::vector<CanvasClass>> producing;
    producing.push_back({Render(art, {Motion::Work, 1, kBuildingFrames}, view, w, h)});
    for (int32_t k = 0; k < 3; ++k) {
        CanvasClass spark(8, 8);
        ModelClass m;
        PartClass& glow = m.Sphere(k == 1 ? Paint::White : Paint::Yellow, 0, 0, 2, 2.2, 2.2, 2.2);
        glow.lit = true;
        m.Sphere(Paint::Fire, 1.2, -0.8, 1.5, 1.0, 1.0, 1.0).lit = true;
        ModelViewClass at;
        at.originX = 4;
        at.originY = 5;
        at.shadow = false;
        RenderModel(m, at, spark);
        producing.push_back({spark});
    }
    while (set.actions.size() < kProductionSequence) {
        set.actions.push_back(Placeholder(1, 1, 0, 0));
    }
    set.actions[kProductionSequence] = UnitAction("Stand", producing, hx, hy);

    // The hole the lift shows through: the lift's square on the screen.
    const int32_t liftLeft = static_cast<int32_t>(view.originX + kLiftX - kLiftHalf);
    const int32_t liftTop = static_cast<int32_t>(view.originY - kLiftHalf - 1);
    const int32_t liftSize = static_cast<int32_t>(2 * kLiftHalf);
    CanvasClass open = Render(art, {Motion::Open, kDoorSteps - 1, kDoorSteps}, view, w, h);
    for (int32_t y = liftTop; y < liftTop + liftSize; ++y) {
        for (int32_t x = liftLeft; x < liftLeft + liftSize; ++x) {
            open.Set(x, y, 0);
        }
    }
    const CanvasClass shaft = PartsOnly(art, [](ModelClass& m) {
        m.Box(Paint::Gunmetal, kLiftX, 0, 0.2, kLiftHalf, kLiftHalf, 0.2);
        m.Box(Paint::Grey, kLiftX, kLiftHalf - 1, 0.6, kLiftHalf, 1, 0.4);
    });
    const CanvasClass lift = PartsOnly(art, [](ModelClass& m) {
        m.Box(Paint::Steel, kLiftX, 0, 1.5, kLiftHalf - 0.5, kLiftHalf - 0.5, 0.3).stripes = 4;
        m.Box(Paint::Yellow, kLiftX, -kLiftHalf + 1, 1.9, kLiftHalf - 1, 0.5, 0.1);
    });
    while (set.actions.size() <= kDoorOpenSequence) {
        set.actions.push_back(Placeholder(1, 1, 0, 0));
    }
    set.actions[kDoorOpenSequence] = UnitAction("Stand", {{open}, {shaft}, {lift}}, hx, hy);
}

// The UFO factory's own sequences: 4 the launch of each bay (its second layer: a glow rising
// from the bay, the bay left open), 19 the beacon's lamps climbing the spire, 33 each bay
// closed, 34 each bay's cradle opened for its product (frame 0 a UfoFighter's, 1 any other's).
void AddUfoFactorySequences(SpriteSetSource& set, const KindArtClass& art, int32_t hx, int32_t hy)
{
    std::vector<std::vector<CanvasClass>> launch, beacon, closed, cradle;
    for (const AirfieldPad& bay : kUfoBays) {
        std::vector<CanvasClass> frames;
        for (int32_t f = 0; f < kLaunchFrames; ++f) {
            frames.push_back(PartsOnly(art, [&](ModelClass& m) {
                m.Cylinder(Paint::DarkViolet, bay.x, bay.y, 3.4, 8, 0.15);
                PartClass& glow = m.Cylinder(Paint::Crystal, bay.x, bay.y, 5 + f * 5, 7 - f * 1.2, 1.2);
                glow.lit = true;
                glow.glow = 1.0 - f * 0.15;
            }));
        }
        launch.push_back(std::move(frames));
        closed.push_back({PartsOnly(art, [&](ModelClass& m) {
            m.Dome(Paint::Owner, bay.x, bay.y, 3.2, 8.5, 8.5, 2.5);
            m.Sphere(Paint::Crystal, bay.x, bay.y, 5.2, 1.2, 1.2, 0.8).lit = true;
        })});
        std::vector<CanvasClass> open;
        for (int32_t product = 0; product < 2; ++product) {
            open.push_back(PartsOnly(art, [&](ModelClass& m) {
                const double r = product == 0 ? 9.0 : 10.5;
                for (int32_t k = 0; k < 4; ++k) {
                    const double a = (k * 90 + 45) * 3.14159265 / 180;
                    m.Sphere(Paint::Violet, bay.x + r * std::cos(a), bay.y + r * std::sin(a), 3.5, 2.2, 2.2,
                             1.6);
                }
                m.Cylinder(Paint::DarkViolet, bay.x, bay.y, 3.4, product == 0 ? 6 : 7, 0.15);
            }));
        }
        cradle.push_back(std::move(open));
    }
    for (int32_t k = 0; k < kBeaconLamps; ++k) {
        beacon.push_back({PartsOnly(art, [&](ModelClass& m) {
            PartClass& lamp = m.Sphere(Paint::Signal, 2, 4, 18 + k * 3.2, 2.6, 2.6, 1.8);
            lamp.lit = true;
        })});
    }
    while (set.actions.size() <= kEmptyBaySequence + 1) {
        set.actions.push_back(Placeholder(1, 1, 0, 0));
    }
    set.actions[kBaySequence] = UnitAction("SubTree", launch, hx, hy);
    set.actions[kBeaconSequence] = UnitAction("Stand", beacon, hx, hy);
    set.actions[kEmptyBaySequence] = UnitAction("Stand", closed, hx, hy);
    set.actions[kEmptyBaySequence + 1] = UnitAction("Stand", cradle, hx, hy);
}

// ---- The ground factories' doors, work and moving parts ------------------------------------------

// The producers of units: each plays sequence 18 while it works.
constexpr int16_t kUnitProducerKinds[] = {90,  140, 180, 200, 210, 230, 240,
                                          250, 270, 280, 290, 310, 930, 940};
constexpr size_t kWorkSequence = 18;
constexpr int16_t kEarthGenerator = 270;
constexpr int16_t kWalkerFactory = 200;
constexpr int16_t kAlienAirDefence = 120;

bool IsOneOf(const KindArtClass& art, std::initializer_list<int16_t> kinds)
{
    if (art.category != 4 && art.category != 7) {
        return false;
    }
    for (int16_t id : kinds) {
        if (id == art.id) {
            return true;
        }
    }
    return false;
}

bool IsUnitProducer(const KindArtClass& art)
{
    for (int16_t id : kUnitProducerKinds) {
        if (IsOneOf(art, {id})) {
            return true;
        }
    }
    return false;
}

// The set grown so that it holds sequence n, which becomes `a`.
void SetAction(SpriteSetSource& set, size_t n, SpriteActionSource a)
{
    while (set.actions.size() <= n) {
        set.actions.push_back(Placeholder(1, 1, 0, 0));
    }
    set.actions[n] = std::move(a);
}

// A factory's doorway in model space: the middle of its sill, its half width and height,
// Vizidu's a rounded mouth.
struct Doorway {
    int16_t kind;
    bool vizidu;
    double x;
    double y;
    double halfWidth;
    double height;
};
constexpr Doorway kDoorways[] = {
    {180, false, 0, -20.2, 12, 15}, {270, false, -3.5, -4.2, 4.5, 7}, {140, true, 0, -19, 11, 11},
    {90, true, 0, -5, 5.5, 5.5},    {200, true, 0, -18, 8, 8},
};

const Doorway* DoorwayOf(const KindArtClass& art)
{
    for (const Doorway& d : kDoorways) {
        if (d.kind == art.id && art.category == 4) {
            return &d;
        }
    }
    return nullptr;
}

// Where the product shows through the open door: the doorway and, on Earth's slab, the
// strip of it in front of the door, down to the footprint's front edge.
CanvasClass DoorHole(const KindArtClass& art, const Doorway& d)
{
    return PartsOnly(art, [&](ModelClass& m) {
        if (d.vizidu) {
            m.Dome(Paint::Gunmetal, d.x, d.y - 0.5, 0, d.halfWidth, 3, d.height);
            return;
        }
        m.Box(Paint::Gunmetal, d.x, d.y - 0.6, d.height / 2, d.halfWidth, 0.4, d.height / 2);
        const double front = -art.rows * kCell / 2.0;
        m.Box(Paint::Gunmetal, d.x, (d.y + front) / 2, 0.7, d.halfWidth, (d.y - front) / 2, 0.7);
    });
}

// The picture without its pixels under the mask.
CanvasClass CutOut(CanvasClass c, const CanvasClass& mask)
{
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            if (mask.Get(x, y) != 0) {
                c.Set(x, y, 0);
            }
        }
    }
    return c;
}

// Only the picture's pixels under the mask.
CanvasClass KeepIn(const CanvasClass& c, const CanvasClass& mask)
{
    CanvasClass kept(c.width, c.height);
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            if (mask.Get(x, y) != 0) {
                kept.Set(x, y, c.Get(x, y));
            }
        }
    }
    return kept;
}

// What the open door shows behind a product leaving: Earth's dark hall with its lamps and
// the floor running out over the slab, Vizidu's glowing hollow.
CanvasClass DoorInside(const KindArtClass& art, const Doorway& d)
{
    const CanvasClass inside = PartsOnly(art, [&](ModelClass& m) {
        if (d.vizidu) {
            PartClass& hollow = m.Dome(Paint::DarkViolet, d.x, d.y - 0.5, 0, d.halfWidth, 3, d.height);
            hollow.lit = true;
            hollow.glow = 0.18;
            PartClass& core =
                m.Dome(Paint::Crystal, d.x, d.y + 0.5, 0, d.halfWidth * 0.45, 1.5, d.height * 0.4);
            core.lit = true;
            core.glow = 0.45;
            return;
        }
        PartClass& hall =
            m.Box(Paint::Gunmetal, d.x, d.y - 0.6, d.height / 2, d.halfWidth, 0.4, d.height / 2);
        hall.lit = true;
        hall.glow = 0.12;
        for (double x = d.x - d.halfWidth + 2; x <= d.x + d.halfWidth - 2; x += 4) {
            m.Box(Paint::Yellow, x, d.y - 1.1, d.height - 1.2, 0.7, 0.2, 0.3).lit = true;
        }
        const double front = -art.rows * kCell / 2.0;
        PartClass& floor =
            m.Box(Paint::Concrete, d.x, (d.y + front) / 2, 0.7, d.halfWidth, (d.y - front) / 2, 0.7);
        floor.stripes = 6;
        m.Box(Paint::Yellow, d.x - d.halfWidth + 0.5, (d.y + front) / 2, 1.45, 0.5, (d.y - front) / 2, 0.05);
        m.Box(Paint::Yellow, d.x + d.halfWidth - 0.5, (d.y + front) / 2, 1.45, 0.5, (d.y - front) / 2, 0.05);
    });
    return KeepIn(inside, DoorHole(art, d));
}

// The building's work frames in the view, one column for each of its separate pictures.
std::vector<std::vector<CanvasClass>> PartColumns(const KindArtClass& art, const ModelViewClass& view,
                                                  int32_t columns)
{
    std::vector<std::vector<CanvasClass>> pictures;
    for (int32_t c = 0; c < columns; ++c) {
        std::vector<CanvasClass> frames;
        for (int32_t f = 0; f < kBuildingFrames; ++f) {
            PoseClass pose{Motion::Work, f, kBuildingFrames};
            pose.part = c;
            frames.push_back(Render(art, pose, view, art.columns * kCell, PictureHeight(art)));
        }
        pictures.push_back(std::move(frames));
    }
    return pictures;
}

// The walker factory's door, which opens as one animation (sequence 19 column 0, closing in
// column 3) with the hollow (column 1) and the brood's light on the ground (column 2) behind
// it; open (21) it has the mouth's ribs to draw over the walker leaving (21, 1); at work (18)
// the brood's sparks rising over the mouth (18, 1).
void AddWalkerFactoryDoor(SpriteSetSource& set, const KindArtClass& art, const ModelViewClass& view,
                          int32_t hx, int32_t hy)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    const Doorway& d = *DoorwayOf(art);
    const CanvasClass mouth = DoorHole(art, d);
    std::vector<CanvasClass> opening;
    for (int32_t s = 0; s < kDoorSteps; ++s) {
        const double open = s / static_cast<double>(kDoorSteps - 1);
        // What the shrinking lid leaves of the mouth.
        const CanvasClass lid = PartsOnly(art, [&](ModelClass& m) {
            m.Dome(Paint::Violet, d.x, d.y - 1.5 + open * 2, 0, d.halfWidth * (1 - open * 0.8), 1.5,
                   d.height * (1 - open * 0.8));
        });
        CanvasClass hole(w, h);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if (mouth.Get(x, y) != 0 && lid.Get(x, y) == 0) {
                    hole.Set(x, y, 1);
                }
            }
        }
        opening.push_back(CutOut(Render(art, {Motion::Open, s, kDoorSteps}, view, w, h), hole));
    }
    std::vector<CanvasClass> closing(opening.rbegin(), opening.rend());
    const CanvasClass glow = PartsOnly(art, [&](ModelClass& m) {
        PartClass& light = m.Sphere(Paint::Crystal, d.x, d.y - 8, 0, d.halfWidth + 2, 7, 0.4);
        light.lit = true;
        light.glow = 0.3;
        PartClass& bright = m.Sphere(Paint::Crystal, d.x, d.y - 5, 0.2, d.halfWidth * 0.6, 3.5, 0.4);
        bright.lit = true;
        bright.glow = 0.6;
    });
    SetAction(
        set, kDoorOpening,
        WithDoorPoint(UnitAction("Stand", {opening, {DoorInside(art, d)}, {glow}, closing}, hx, hy), art));
    const CanvasClass ribs = PartsOnly(art, [&](ModelClass& m) {
        for (int32_t k = 0; k <= 8; ++k) {
            const double a = k * 22.5 * 3.14159265358979 / 180.0;
            m.Sphere(Paint::Violet, d.x + d.halfWidth * std::cos(a), d.y - 2.5, d.height * std::sin(a), 1.4,
                     1.4, 1.4);
        }
    });
    SetAction(set, kDoorOpenSequence,
              WithDoorPoint(UnitAction("Stand", {{opening.back()}, {ribs}}, hx, hy), art));
    std::vector<std::vector<CanvasClass>> work = PartColumns(art, view, 1);
    work.push_back({});
    work[1].push_back(PartsOnly(art, [&](ModelClass& m) {
        for (int32_t k = 0; k < 5; ++k) {
            const double x = d.x + (k - 2) * 3.2;
            const double z = 3 + ((k * 5) % 7) * 1.3;
            PartClass& spark = m.Sphere(k % 2 ? Paint::White : Paint::Crystal, x, d.y - 3, z, 0.9, 0.9, 0.9);
            spark.lit = true;
        }
    }));
    SetAction(set, kWorkSequence, UnitAction("Stand", work, hx, hy));
}

// The second layer of the factories that have one, full size on the body's draw point: the
// war factories' two columns (smoke and beacon, Vizidu's orb and spines), the Earth
// generator's spark, the training centre's flag, the caterpillar factory's trolley, the
// Vizidu generator's halo.
int32_t FactoryLayerColumns(const KindArtClass& art)
{
    if (IsOneOf(art, {180, 140})) {
        return 2;
    }
    return IsOneOf(art, {270, 280, 290, 90}) ? 1 : 0;
}

SpriteActionSource FactoryLayer(const KindArtClass& art, const ModelViewClass& view, int32_t columns,
                                int32_t hx, int32_t hy)
{
    ModelViewClass part = view;
    part.layer = 1;
    part.shadow = false;
    return UnitAction("SubTree", PartColumns(art, part, columns), hx, hy);
}

// Sequence 18, the producer at work: the building's work frames; the Earth generator's
// column 1 has every lamp lit, for its blink.
SpriteActionSource WorkSequence(const KindArtClass& art, const ModelViewClass& view, int32_t hx, int32_t hy)
{
    const std::vector<std::vector<CanvasClass>> work =
        PartColumns(art, view, art.id == kEarthGenerator ? 2 : 1);
    SpriteActionSource a = UnitAction("Stand", work, hx, hy);
    return IsProducer(art) ? WithDoorPoint(std::move(a), art) : a;
}

// The alien air defence aims with its body: sequence 0 at the ground, 1 (prongs raised) at
// aircraft, each in the units' facings.
SpriteActionSource AimedBody(const KindArtClass& art, const ModelViewClass& view, int32_t aim, int32_t hx,
                             int32_t hy)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    std::vector<std::vector<CanvasClass>> facings;
    for (int32_t d = 0; d < kUnitDirections; ++d) {
        ModelViewClass turned = view;
        turned.facing = AngleOf(d, kUnitDirections);
        PoseClass pose;
        pose.part = aim;
        facings.push_back({Render(art, pose, turned, w, h)});
    }
    return UnitAction("Stand", facings, hx, hy);
}

// The flames and smoke of a burning alien power plant, drawn once more over what stands
// around it (sequence 3, column 1), in step with the ruin's two frames.
std::vector<CanvasClass> RuinFlames(const KindArtClass& art)
{
    std::vector<CanvasClass> frames;
    for (int32_t f = 0; f < 2; ++f) {
        frames.push_back(PartsOnly(art, [&](ModelClass& m) {
            for (int32_t k = 0; k < 3; ++k) {
                const double a = (k * 120 + 90) * 3.14159265358979 / 180.0;
                const double x = 8 * std::cos(a);
                const double y = 8 * std::sin(a);
                PartClass& flame = m.Cone(Paint::Fire, x, y, 9 + (k + f) % 2, 2.4, 4 + (k + f) % 2, 0);
                flame.lit = true;
                flame.glow = 0.45 + 0.3 * ((k + f) % 2);
            }
            m.Sphere(Paint::Grey, 1 + f, 2, 24 + f * 2, 5, 5, 3.5);
            m.Sphere(Paint::Grey, -2 - f, 3, 30 + f * 2, 3.5, 3.5, 2.5);
        }));
    }
    return frames;
}

SpriteSetSource BuildingSet(const KindArtClass& art)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    const int32_t hx = w / 2;
    const int32_t hy = art.roof * kCell + art.rows * kCell / 2;
    ModelViewClass view = FootprintView(art);
    view.shadow = !HasSeparateShadow(art);

    std::vector<CanvasClass> working;
    for (int32_t f = 0; f < kBuildingFrames; ++f) {
        working.push_back(Render(art, {Motion::Work, f, kBuildingFrames}, view, w, h));
    }
    PoseClass hurt;
    hurt.damaged = true;
    ModelViewClass damaged = view;
    damaged.damage = 22;
    const CanvasClass broken = Render(art, hurt, damaged, w, h);

    // Build stages: the foundation, then the model rising floor by floor.
    std::vector<std::vector<CanvasClass>> stages;
    const int32_t kBuilt[kBuildStages] = {0, 30, 55, 80, 100};
    for (int32_t s = 0; s < kBuildStages; ++s) {
        PoseClass pose;
        pose.stage = s;
        ModelViewClass rising = view;
        rising.builtPercent = kBuilt[s];
        rising.shadow = view.shadow && s == kBuildStages - 1;
        stages.push_back({Render(art, pose, rising, w, h)});
    }

    // The ruin: the lowest storey, burnt out, with the fire's glow flickering.
    std::vector<CanvasClass> ruin;
    for (int32_t f = 0; f < 2; ++f) {
        PoseClass pose;
        pose.damaged = true;
        pose.frame = f;
        ModelViewClass burnt = view;
        burnt.builtPercent = 22;
        burnt.damage = 85;
        burnt.shadow = false;
        CanvasClass c = Render(art, pose, burnt, w, h);
        ModelClass fire;
        const int32_t n = art.columns * art.rows;
        for (int32_t k = 0; k < n; ++k) {
            const double x = ((k * 7) % (art.columns * 10 + 1)) - art.columns * 5.0;
            const double y = ((k * 11) % (art.rows * 10 + 1)) - art.rows * 5.0;
            PartClass& flame = fire.Cone(Paint::Fire, x, y, 4.0 + (k + f) % 2, 2.2, 3.0 + (k + f) % 2, 0);
            flame.lit = true;
            flame.glow = 0.3 + 0.35 * ((k + f) % 3);
        }
        ModelViewClass flames = FootprintView(art);
        flames.shadow = false;
        RenderModel(fire, flames, c);
        ruin.push_back(std::move(c));
    }

    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    SpriteActionSource standing = OneAction("Stand", working, hx, hy);
    if (IsProducer(art)) {
        standing = WithDoorPoint(std::move(standing), art);
    } else if (art.category == 4 && (art.id == 150 || art.id == 220)) {
        standing = WithHarvesterPoint(std::move(standing), art);
    }
    set.actions.push_back(std::move(standing));
    set.actions.push_back(OneAction("Stand", {broken}, hx, hy));
    set.actions.push_back(UnitAction("Build", stages, hx, hy));
    if (art.category == 4 && art.id == kAlienPowerPlant) {
        set.actions.push_back(UnitAction("Stand", {ruin, RuinFlames(art)}, hx, hy));
    } else {
        set.actions.push_back(OneAction("Stand", ruin, hx, hy));
    }
    if (art.category == 4 && art.id == kAlienAirDefence) {
        set.actions[0] = AimedBody(art, view, 0, hx, hy);
        set.actions[1] = AimedBody(art, view, 1, hx, hy);
    }
    if (HasDoor(art)) {
        // The factory door: sequence 19 opens it a step a column, 21 holds it open; the
        // sequences between keep the numbering. Every frame's first fire point is the door,
        // where the product comes out.
        while (set.actions.size() < kDoorOpening) {
            set.actions.push_back(Placeholder(1, 1, 0, 0));
        }
        std::vector<std::vector<CanvasClass>> steps;
        for (int32_t s = 0; s < kDoorSteps; ++s) {
            steps.push_back({Render(art, {Motion::Open, s, kDoorSteps}, view, w, h)});
        }
        set.actions.push_back(WithDoorPoint(UnitAction("Stand", steps, hx, hy), art));
        set.actions.push_back(Placeholder(1, 1, 0, 0));
        set.actions.push_back(WithDoorPoint(OneAction("Stand", {steps.back()[0]}, hx, hy), art));
        if (const Doorway* d = DoorwayOf(art); d && art.id != kWalkerFactory) {
            // Open, the product shows through the doorway (column 0) over the inside (1).
            const CanvasClass open = CutOut(steps.back()[0], DoorHole(art, *d));
            set.actions[kDoorOpenSequence] =
                WithDoorPoint(UnitAction("Stand", {{open}, {DoorInside(art, *d)}}, hx, hy), art);
        }
    }
    if (IsOneOf(art, {kWalkerFactory})) {
        AddWalkerFactoryDoor(set, art, view, hx, hy);
    } else if (IsUnitProducer(art)) {
        SetAction(set, kWorkSequence, WorkSequence(art, view, hx, hy));
    }
    if (const int32_t columns = FactoryLayerColumns(art); columns > 0) {
        SetAction(set, kBaySequence, FactoryLayer(art, view, columns, hx, hy));
    }
    if (art.category == 4 && art.id == kAirCraftFactory) {
        AddAirCraftFactorySequences(set, art, view, hx, hy);
        WithPadAnchor(set, art);
    } else if (art.category == 4 && art.id == kUfoFactory) {
        AddUfoFactorySequences(set, art, hx, hy);
    } else if (!HasDoor(art) && art.turret) {
        // The turret turns over the middle of the footprint.
        std::vector<std::vector<CanvasClass>> turret;
        ModelViewClass top;
        top.layer = 1;
        top.shadow = false;
        for (int32_t d = 0; d < kUnitDirections; ++d) {
            top.facing = AngleOf(d, kUnitDirections);
            turret.push_back({Render(art, {}, top, kCell, kCell)});
        }
        SpriteActionSource a = UnitAction("SubTree", turret, 12, 12);
        for (auto& d : a.directions) {
            for (SpriteFrameSource& f : d) {
                f.record.drawOffsetX = hx - 12;
                f.record.drawOffsetY = hy - 12;
            }
        }
        if (art.id == kEarthAirDefence) {
            // The Earth air-defence turret aims with sequence 1 at ground targets and 4 at
            // aircraft: both are its barrel, in the same directions.
            SpriteActionSource ground = a;
            ground.kindName = "Stand";
            set.actions[1] = std::move(ground);
        }
        SetAction(set, kBaySequence, std::move(a));
    } else if (const int32_t n = MovingPartColumns(art); n > 0) {
        // The building's own moving part (a plant's intake, a radar's dish) in a second
        // layer placed on the body's draw point: one column a position, closed (or at one
        // end of its sweep) in column 0.
        ModelViewClass part = view;
        part.layer = 1;
        part.shadow = false;
        std::vector<std::vector<CanvasClass>> columns;
        for (int32_t c = 0; c < n; ++c) {
            columns.push_back({Render(art, {Motion::Open, c, n}, part, w, h)});
        }
        SetAction(set, kBaySequence, UnitAction("SubTree", columns, hx, hy));
        if (art.id == kEarthPowerPlant) {
            // Sequence 22: the plant at rest after a delivery, as it stands.
            SpriteActionSource rest = set.actions[0];
            SetAction(set, kPlantRest, std::move(rest));
        } else if (art.id == kAlienPowerPlant) {
            // Sequence 32: the closed intake rising with the building's stages, drawn in the
            // plants' second pass while the plant is under construction.
            while (set.actions.size() < kIntakeRising) {
                set.actions.push_back(Placeholder(1, 1, 0, 0));
            }
            std::vector<std::vector<CanvasClass>> rising;
            for (int32_t s = 0; s < kBuildStages; ++s) {
                PoseClass pose;
                pose.stage = s;
                ModelViewClass stage = part;
                stage.builtPercent = kBuilt[s];
                rising.push_back({Render(art, pose, stage, w, h)});
            }
            set.actions.push_back(UnitAction("Stand", rising, hx, hy));
        }
    }
    return set;
}

// Scenery casts its shadow into its own set when it has one, else into its picture.
SpriteSetSource ScenerySet(const KindArtClass& art)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    ModelViewClass view = FootprintView(art);
    view.shadow = SceneryFilesOf(art.id).shadow.empty();
    // A comet's stone smoulders on: its frames keep pace with the fog drawn over it.
    const int32_t frames = art.id == 1166 || art.id == 1167 ? kCometFrames : 1;
    std::vector<CanvasClass> pictures;
    for (int32_t f = 0; f < frames; ++f) {
        pictures.push_back(Render(art, {Motion::Work, f, frames}, view, w, h));
    }
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(OneAction("Stand", pictures, w / 2, art.roof * kCell + art.rows * kCell / 2));
    return set;
}

// A shadow set: drawn with sequence 0 and column 0 at the owner's position, so it carries
// the owner's picture size. The game lays it over the screen after its owner, darkening
// what lies under its shape: so the shape is solid (the dither closed) and leaves out the
// owner's own pixels, which the shadow falls behind.
SpriteSetSource ShadowSet(const KindArtClass& art)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    ModelViewClass view = FootprintView(art);
    view.shadow = true;
    view.shadowOnly = true;
    view.layer = -1;
    const CanvasClass dithered = Render(art, {}, view, w, h);
    view.shadow = false;
    view.shadowOnly = false;
    const CanvasClass owner = Render(art, {}, view, w, h);
    auto at = [&dithered](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < dithered.width && y < dithered.height && dithered.Get(x, y) != 0;
    };
    CanvasClass shadow(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool inside =
                at(x, y) || ((at(x - 1, y) || at(x + 1, y)) && (at(x, y - 1) || at(x, y + 1)));
            if (inside && owner.Get(x, y) == 0) {
                shadow.Set(x, y, kShadowPixel);
            }
        }
    }
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(OneAction("Stand", {shadow}, w / 2, h / 2));
    return set;
}

// The apron a building stands on: Earth's concrete with its joints, Vizidu's dark organic
// ground rounded off at the corners. Frame 1 is the finished apron under a standing
// building; frame 0 the ground work under one that is being built or is dying: Earth's
// levelled sand with the slab's edge pegged out, Vizidu's ground only beginning to grow.
SpriteSetSource BibSet(const KindArtClass& art)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    const int32_t top = art.roof * kCell;
    const int32_t fh = h - top;
    const bool vizidu = art.side == 380;
    CanvasClass works(w, h);
    CanvasClass apron(w, h);
    for (int32_t y = top; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t edge = std::min(std::min(x, w - 1 - x), std::min(y - top, h - 1 - y));
            if (vizidu) {
                // An ellipse filling the footprint, its rim ragged.
                const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
                const double dy = (y + 0.5 - top - fh / 2.0) / (fh / 2.0);
                const double d = dx * dx + dy * dy;
                const double rag = ((x * 7 + y * 13) % 5) * 0.02;
                const bool vein = (x * 3 + y * 5) % 17 == 0 || (x * 5 - y * 3 + 1700) % 23 == 0;
                if (d < 0.92 - rag) {
                    apron.Set(x, y, PaintColour(Paint::DarkViolet, art.side, vein ? 700 : d < 0.6 ? 250 : 0));
                }
                if (d < 0.5 - rag && ((x + y) % 3 != 0 || vein)) {
                    works.Set(x, y, PaintColour(Paint::DarkViolet, art.side, vein ? 450 : 0));
                }
                continue;
            }
            uint8_t p = PaintColour(Paint::Concrete, art.side, 450);
            if (edge == 0) {
                p = PaintColour(Paint::Concrete, art.side, 100);
            } else if ((x % 12) == 0 || ((y - top) % 12) == 0) {
                p = PaintColour(Paint::Concrete, art.side, 250);
            }
            apron.Set(x, y, p);
            // Raked sand, the slab's outline pegged out with a line between the pegs.
            const bool peg = edge <= 1 && (x % 12) <= 1 && ((y - top) % 12) <= 1;
            uint8_t sand = PaintColour(Paint::Sand, art.side, (x * 5 + y * 3) % 7 == 0 ? 350 : 550);
            if (peg) {
                sand = PaintColour(Paint::Wood, art.side, 300);
            } else if (edge == 1) {
                sand = PaintColour(Paint::White, art.side, 800);
            }
            works.Set(x, y, sand);
        }
    }
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(OneAction("Stand", {works, apron}, w / 2, h / 2));
    return set;
}

SpriteSetSource BridgeSet(const KindArtClass& art)
{
    // Sequence 0 standing, sequence 3 collapsed; 1 and 2 keep the numbering.
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    ModelViewClass view = FootprintView(art);
    view.shadow = BridgeShadowFile(art.id) == nullptr;
    PoseClass fallen;
    fallen.motion = Motion::Die;
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(OneAction("Stand", {Render(art, {}, view, w, h)}, w / 2, h / 2));
    set.actions.push_back(Placeholder(1, 1, 0, 0));
    set.actions.push_back(Placeholder(1, 1, 0, 0));
    set.actions.push_back(OneAction("Stand", {Render(art, fallen, view, w, h)}, w / 2, h / 2));
    return set;
}

// The columns a corpse fades through: each a little more of it gone.
constexpr int32_t kCorpseStages = 4;

// Pixels of the picture fall away: `gone` 0 keeps all, 1000 none.
CanvasClass Faded(const CanvasClass& source, int32_t gone, int32_t salt)
{
    CanvasClass c = source;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            uint32_t h =
                static_cast<uint32_t>(y * 131 + x) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
            h ^= h >> 15;
            if (static_cast<int32_t>(h % 1000) < gone) {
                c.Set(x, y, 0);
            }
        }
    }
    return c;
}

// A soldier run over: the fallen figure pressed flat against the ground, every other row
// pushed down into the one below.
CanvasClass Squashed(const CanvasClass& fallen)
{
    CanvasClass c(fallen.width, fallen.height);
    for (int32_t y = fallen.height - 1, to = fallen.height - 1; y >= 0 && to >= 0; y -= 2, --to) {
        for (int32_t x = 0; x < fallen.width; ++x) {
            const uint8_t p = fallen.Get(x, y) ? fallen.Get(x, y) : y > 0 ? fallen.Get(x, y - 1) : 0;
            const int32_t wide = x + (x - fallen.width / 2) / 4;
            if (p && wide >= 0 && wide < c.width) {
                c.Set(wide, to, p);
            }
        }
    }
    return c;
}

// Soldier corpses (ground marks 5100 and 5101): one sequence per fall direction of the
// side's soldiers, the body lying where the death sequence left it, then one for a soldier
// run over; each sequence's columns fade the body out. The picture matches the soldier's
// frame, since a corpse lies at the soldier's draw position.
SpriteSetSource DeathSet(int16_t side)
{
    const bool vizidu = side == 380;
    const KindArtClass art{2, static_cast<int16_t>(vizidu ? 450 : 430), side, "", 1, 1, 0, 0};
    const int32_t falls = vizidu ? kViziduFalls : kEarthFalls;
    ModelViewClass view;
    view.originX = 8;
    view.originY = 16;
    std::vector<CanvasClass> lying;
    for (int32_t d = 0; d < falls; ++d) {
        view.facing = FallFacing(d, falls);
        lying.push_back(Render(art, {Motion::Die, kDeathFrames - 1, kDeathFrames}, view, 16, 22));
    }
    lying.push_back(Squashed(lying[vizidu ? 0 : 6]));
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    for (size_t k = 0; k < lying.size(); ++k) {
        std::vector<std::vector<CanvasClass>> stages;
        for (int32_t c = 0; c < kCorpseStages; ++c) {
            stages.push_back({Faded(lying[k], c * 220, static_cast<int32_t>(k) * 7 + c)});
        }
        set.actions.push_back(UnitAction("Stand", stages, 8, 11));
    }
    return set;
}

// ---- The list of files -----------------------------------------------------------------------

struct Job {
    std::string file;
    SpriteSetSource (*make)(const struct Job&);
    const KindArtClass* art;
    int32_t kind;
};

const KindArtClass kFallbackArt{5, 570, 400, "?", 1, 1, 0, 1};

SpriteSetSource MakeKind(const Job& j)
{
    if (j.art->category == 3) {
        return AirCraftSet(*j.art);
    }
    return j.art->category == 4 || j.art->category == 7 ? BuildingSet(*j.art) : UnitSet(*j.art);
}
SpriteSetSource MakeWeapon(const Job& j)
{
    return WeaponSpriteSet(j.file);
}
SpriteSetSource MakeBridge(const Job& j)
{
    return BridgeSet(*j.art);
}
SpriteSetSource MakeScenery(const Job& j)
{
    return ScenerySet(*j.art);
}
SpriteSetSource MakeShadow(const Job& j)
{
    return ShadowSet(*j.art);
}
SpriteSetSource MakeBib(const Job& j)
{
    return BibSet(*j.art);
}
SpriteSetSource MakeEffect(const Job& j)
{
    if (j.kind == 5100 || j.kind == 5101) {
        return DeathSet(j.kind == 5100 ? 400 : 380);
    }
    return EffectSpriteSet(j.kind);
}

std::vector<Job> BuildJobs()
{
    std::vector<Job> jobs;
    auto add = [&](const std::string& file, SpriteSetSource (*make)(const Job&), const KindArtClass* art,
                   int32_t kind) {
        for (const Job& j : jobs) {
            if (strcasecmp(j.file.c_str(), file.c_str()) == 0) {
                return; // the pack finds a name once, whatever its case
            }
        }
        jobs.push_back({file, make, art ? art : &kFallbackArt, kind});
    };
    for (int32_t i = 0; i < kKindSpriteFileCount; ++i) {
        const KindSpriteFileClass& k = kKindSpriteFiles[i];
        add(k.file, MakeKind, FindKindArt(k.category, k.kind), k.kind);
    }
    add(kFallbackSpriteFile, MakeKind, &kFallbackArt, 0);
    for (int32_t kind = 700; kind <= 1100; kind += 5) {
        const char* file = WeaponSpriteFile(kind);
        if (strcasecmp(file, kFallbackSpriteFile) != 0) {
            add(file, MakeWeapon, nullptr, kind);
        }
    }
    for (int32_t i = 0; i < kKindArtCount; ++i) {
        const KindArtClass& art = kKindArt[i];
        if (art.category == 24) {
            add(BridgeSpriteFile(art.id), MakeBridge, &art, art.id);
            if (const char* shadow = BridgeShadowFile(art.id)) {
                add(shadow, MakeShadow, &art, art.id);
            }
        } else if (art.category == 9) {
            const ScenerySpriteFiles files = SceneryFilesOf(art.id);
            add(files.file, MakeScenery, &art, art.id);
            if (!files.shadow.empty()) {
                add(files.shadow, MakeShadow, &art, art.id);
            }
        }
    }
    for (int32_t i = 0; i < kEffectSpriteFileCount; ++i) {
        add(kEffectSpriteFiles[i].file, MakeEffect, nullptr, kEffectSpriteFiles[i].kind);
    }
    for (int32_t i = 0; i < kBuildingOverlayFileCount; ++i) {
        const OverlaySpriteFileClass& o = kBuildingOverlayFiles[i];
        add(o.bib, MakeBib, FindKindArt(4, o.kind), o.kind);
        add(o.shadow, MakeShadow, FindKindArt(4, o.kind), o.kind);
    }
    return jobs;
}

} // namespace

std::vector<std::string> MissionSpriteFileNames()
{
    std::vector<std::string> names;
    for (const Job& j : BuildJobs()) {
        names.push_back(j.file);
    }
    return names;
}

SpriteSetSource MissionSpriteSet(const std::string& file)
{
    for (const Job& j : BuildJobs()) {
        if (strcasecmp(j.file.c_str(), file.c_str()) == 0) {
            return j.make(j);
        }
    }
    return {};
}

void BuildKindSprites(ContentBuild& build)
{
    for (const Job& j : BuildJobs()) {
        build.AddData4(j.file, WriteSpriteSet(j.make(j)));
    }
}
