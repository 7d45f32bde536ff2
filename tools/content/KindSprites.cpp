// The mission's sprite sets: what each file shows and how it is drawn.
#include "tools/content/KindSprites.h"

#include "data/SpriteSet.h"
#include "map/MissionSprites.h"
#include "tools/content/Canvas.h"
#include "tools/content/Content.h"
#include "tools/content/KindArt.h"
#include "tools/content/SpriteWriter.h"

#include <strings.h>

namespace {

// ---- Colours ------------------------------------------------------------------------------

// The player-colour range, darkest to lightest; the owner's row remaps it.
constexpr uint8_t kSideDark = 113;
constexpr uint8_t kSideBody = 118;
constexpr uint8_t kSideLight = 123;
constexpr uint8_t kSideLamp = 73; // the two remapped lamp colours
constexpr uint8_t kSideLampLit = 74;
// Fixed colours of every palette.
constexpr uint8_t kOutline = 13;
constexpr uint8_t kGrey = 14;
constexpr uint8_t kSteel = 136;
constexpr uint8_t kSteelLight = 138;
constexpr uint8_t kWhite = 255;
constexpr uint8_t kSkin = 77;
constexpr uint8_t kBronze = 145;
constexpr uint8_t kLime = 166;
constexpr uint8_t kGlow[5] = {6, 7, 8, 9, 10}; // cycled by the cursor: fire glow
// Colours of the mission palette (the map's own sets are drawn with it).
constexpr uint8_t kSand = 200;
constexpr uint8_t kSandLight = 205;
constexpr uint8_t kRock = 222;
constexpr uint8_t kRockLight = 225;
constexpr uint8_t kOreColours[3] = {229, 230, 231};
constexpr uint8_t kForest = 243;
constexpr uint8_t kForestLight = 246;
constexpr uint8_t kConcrete = 249;
constexpr uint8_t kConcreteEdge = 251;

constexpr int32_t kCell = 24;
constexpr int32_t kUnitDirections = 24;
constexpr int32_t kInfantryDirections = 8;
constexpr int32_t kBuildStages = 5;

int32_t AngleOf(int32_t direction, int32_t count)
{
    return direction * (360 / count);
}

// ---- Frames and actions -------------------------------------------------------------------

SpriteFrameSource Frame(const CanvasClass& canvas, int32_t hotX, int32_t hotY, int32_t rate = 4)
{
    SpriteFrameSource f;
    f.record = FrameRecord(canvas.width, canvas.height);
    f.record.hotSpotX = hotX;
    f.record.hotSpotY = hotY;
    f.record.anchorX = static_cast<int16_t>(hotX);
    f.record.anchorY = static_cast<int16_t>(hotY);
    f.record.animationRate = static_cast<int16_t>(rate);
    f.record.muzzle1X = static_cast<int16_t>(hotX);
    f.record.muzzle2X = static_cast<int16_t>(hotX);
    f.record.muzzle1Y = static_cast<int16_t>(hotY);
    f.record.muzzle2Y = static_cast<int16_t>(hotY);
    f.pixels = canvas.pixels;
    return f;
}

using Draw = void (*)(CanvasClass& c, const KindArtClass& art, int32_t angle, int32_t frame);

// An action of `directions` x `frames` frames, each drawn on a fresh canvas of the size.
SpriteActionSource Action(const char* kind, int32_t directions, int32_t frames, int32_t w, int32_t h,
                          int32_t hotX, int32_t hotY, const KindArtClass& art, Draw draw)
{
    SpriteActionSource a;
    a.kindName = kind;
    for (int32_t d = 0; d < directions; ++d) {
        std::vector<SpriteFrameSource> sequence;
        for (int32_t f = 0; f < frames; ++f) {
            CanvasClass c(w, h);
            draw(c, art, AngleOf(d, directions), directions == kBuildStages ? d : f);
            sequence.push_back(Frame(c, hotX, hotY));
        }
        a.directions.push_back(std::move(sequence));
    }
    return a;
}

// An entry that only keeps the action numbering: one empty-looking frame.
SpriteActionSource Placeholder(int32_t w, int32_t h, int32_t hotX, int32_t hotY)
{
    SpriteActionSource a;
    a.kindName = "Stand";
    CanvasClass c(w, h);
    a.directions.push_back({Frame(c, hotX, hotY)});
    return a;
}

// ---- Units ---------------------------------------------------------------------------------

bool IsEarth(const KindArtClass& art)
{
    return art.side == 400;
}

void UnitBody(CanvasClass& c, const KindArtClass& art, int32_t angle, bool dithered)
{
    const int32_t m = c.width / 2;
    if (IsEarth(art)) {
        c.FillRect(m - 8, m - 7, 16, 14, kSideBody);
        c.FrameRect(m - 8, m - 7, 16, 14, kSideDark);
    } else {
        c.FillDisc(m, m, 8, kSideBody);
        c.FillDisc(m, m, 3, kLime);
    }
    if (!art.turret) {
        int32_t x = 0;
        int32_t y = 0;
        CanvasClass::RayEnd(m, m, angle, 11, x, y);
        c.Line(m, m, x, y, kSideLight);
        c.FillDisc(x, y, 1, kWhite);
    }
    c.Label(m, m, art.label, kWhite, kOutline);
    if (dithered) {
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = (y & 1); x < c.width; x += 2) {
                c.Set(x, y, 0);
            }
        }
    }
}

void DrawVehicle(CanvasClass& c, const KindArtClass& art, int32_t angle, int32_t frame)
{
    UnitBody(c, art, angle, false);
    // Tracks that shift while it moves.
    const int32_t m = c.width / 2;
    int32_t x = 0;
    int32_t y = 0;
    CanvasClass::RayEnd(m, m, angle + 90, 9, x, y);
    c.Set(x, y, frame & 1 ? kGrey : kOutline);
    CanvasClass::RayEnd(m, m, angle - 90, 9, x, y);
    c.Set(x, y, frame & 1 ? kOutline : kGrey);
}

void DrawArriving(CanvasClass& c, const KindArtClass& art, int32_t angle, int32_t)
{
    UnitBody(c, art, angle, true);
}

void DrawWreck(CanvasClass& c, const KindArtClass&, int32_t, int32_t frame)
{
    const int32_t m = c.width / 2;
    c.FillDisc(m, m, 7, kOutline);
    c.FillDisc(m - 2 + frame, m - 1, 2, kGlow[frame % 5]);
    c.FillDisc(m + 3 - frame, m + 2, 1, kGlow[(frame + 2) % 5]);
}

void DrawTurret(CanvasClass& c, const KindArtClass&, int32_t angle, int32_t)
{
    const int32_t m = c.width / 2;
    c.Ray(m, m, angle, 11, kSteel);
    int32_t x = 0;
    int32_t y = 0;
    CanvasClass::RayEnd(m, m, angle + 90, 1, x, y);
    c.Ray(x, y, angle, 10, kSteelLight);
    c.FillDisc(m, m, 3, kSteelLight);
    c.FillDisc(m, m, 1, kSideLamp);
}

void DrawAircraft(CanvasClass& c, const KindArtClass& art, int32_t angle, int32_t frame)
{
    const int32_t m = c.width / 2;
    int32_t nx = 0, ny = 0, lx = 0, ly = 0, rx = 0, ry = 0;
    CanvasClass::RayEnd(m, m, angle, 11, nx, ny);
    CanvasClass::RayEnd(m, m, angle + 140, 10, lx, ly);
    CanvasClass::RayEnd(m, m, angle - 140, 10, rx, ry);
    c.FillTriangle(nx, ny, lx, ly, rx, ry, kSideBody);
    c.Line(nx, ny, lx, ly, kSideDark);
    c.Line(nx, ny, rx, ry, kSideDark);
    c.FillDisc(m, m, 1, frame & 1 ? kSideLampLit : kSideLamp);
    c.Label(m, m + 6, art.label, kWhite, kOutline);
}

void DrawShip(CanvasClass& c, const KindArtClass& art, int32_t angle, int32_t frame)
{
    const int32_t m = c.width / 2;
    for (int32_t side = -3; side <= 3; ++side) {
        int32_t x = 0;
        int32_t y = 0;
        CanvasClass::RayEnd(m, m, angle + 90, side, x, y);
        int32_t bx = 0;
        int32_t by = 0;
        CanvasClass::RayEnd(x, y, angle + 180, 9 - (side < 0 ? -side : side), bx, by);
        int32_t fx = 0;
        int32_t fy = 0;
        CanvasClass::RayEnd(x, y, angle, 11 - 2 * (side < 0 ? -side : side), fx, fy);
        c.Line(bx, by, fx, fy, side == -3 || side == 3 ? kSideDark : kSideBody);
    }
    int32_t wx = 0;
    int32_t wy = 0;
    CanvasClass::RayEnd(m, m, angle + 180, 11 + (frame & 1), wx, wy);
    c.Set(wx, wy, kWhite); // the wake
    c.Label(m, m, art.label, kWhite, kOutline);
}

void DrawSoldier(CanvasClass& c, const KindArtClass& art, int32_t angle, int32_t frame)
{
    const int32_t m = c.width / 2;
    c.FillDisc(m, 4, 2, kSkin);
    c.FillRect(m - 2, 7, 5, 6, IsEarth(art) ? kSideBody : kSideDark);
    c.Set(m - 1 - (frame & 1), 13, kOutline);
    c.Set(m - 1 - (frame & 1), 14, kOutline);
    c.Set(m + 1 + (frame & 1), 13, kOutline);
    c.Set(m + 1 + (frame & 1), 14, kOutline);
    c.Ray(m, 9, angle, 5, kSteel);
    c.Label(m, 18, art.label, kWhite, kOutline);
}

void DrawSoldierDown(CanvasClass& c, const KindArtClass& art, int32_t, int32_t frame)
{
    const int32_t m = c.width / 2;
    c.FillRect(m - 5, 12 - frame, 10, 3, IsEarth(art) ? kSideBody : kSideDark);
    c.FillDisc(m + 5, 13 - frame, 2, kSkin);
}

SpriteSetSource UnitSet(const KindArtClass& art)
{
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    if (art.category == 2) {
        const int32_t w = 16;
        const int32_t h = 22;
        const int32_t hx = 8;
        const int32_t hy = 11;
        set.actions.push_back(Action("Stand", kInfantryDirections, 1, w, h, hx, hy, art, DrawSoldier));
        set.actions.push_back(Action("GeneralMove", kInfantryDirections, 2, w, h, hx, hy, art, DrawSoldier));
        set.actions.push_back(Action("Build", kInfantryDirections, 1, w, h, hx, hy, art, DrawSoldier));
        set.actions.push_back(Action("Stand", 1, 4, w, h, hx, hy, art, DrawSoldierDown));
        set.actions.push_back(Placeholder(w, h, hx, hy));
        set.actions.push_back(
            Action("GeneralAttack", kInfantryDirections, 2, w, h, hx, hy, art, DrawSoldier));
        return set;
    }
    const Draw body = art.category == 3 ? DrawAircraft : art.category == 8 ? DrawShip : DrawVehicle;
    set.actions.push_back(Action("Stand", kUnitDirections, 1, kCell, kCell, 12, 12, art, body));
    set.actions.push_back(Action("GeneralMove", kUnitDirections, 2, kCell, kCell, 12, 12, art, body));
    set.actions.push_back(Action("Build", kUnitDirections, 1, kCell, kCell, 12, 12, art, DrawArriving));
    set.actions.push_back(Action("Stand", 1, 3, kCell, kCell, 12, 12, art, DrawWreck));
    set.actions.push_back(art.turret
                              ? Action("SubTree", kUnitDirections, 1, kCell, kCell, 12, 12, art, DrawTurret)
                              : Placeholder(kCell, kCell, 12, 12));
    return set;
}

// ---- Buildings, scenery, bridges ------------------------------------------------------------

int32_t PictureHeight(const KindArtClass& art)
{
    return (art.rows + art.roof) * kCell;
}

void DrawBuilding(CanvasClass& c, const KindArtClass& art, int32_t, int32_t frame)
{
    const int32_t w = art.columns * kCell;
    const int32_t top = art.roof * kCell;
    const int32_t h = art.rows * kCell;
    const int32_t roof = art.roof ? kCell / 2 : 0;
    if (IsEarth(art)) {
        c.FillRect(2, top - roof + 2, w - 4, h + roof - 4, kSideBody);
        c.FrameRect(2, top - roof + 2, w - 4, h + roof - 4, kSideDark);
        c.FillRect(4, top - roof + 4, w - 8, 3, kSideLight);
    } else {
        c.FillRect(3, top + 3, w - 6, h - 6, kSideBody);
        c.FillDisc(w / 2, top + 3, std::min(w / 2 - 3, roof + 6), kSideDark);
        c.FillDisc(w / 2, top + 3, std::min(w / 2 - 5, roof + 4), kBronze);
    }
    c.FillDisc(w - 6, top + h - 6, 1, frame & 1 ? kSideLampLit : kSideLamp);
    c.Label(w / 2, top + h / 2, art.label, kWhite, kOutline, w >= 3 * kCell ? 2 : 1);
}

void DrawConstruction(CanvasClass& c, const KindArtClass& art, int32_t, int32_t stage)
{
    DrawBuilding(c, art, 0, 0);
    // Stage k of 4 shows the lower k quarters; scaffolding above.
    const int32_t shown = c.height * stage / (kBuildStages - 1);
    for (int32_t y = 0; y < c.height - shown; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            c.Set(x, y, (x + y) % 6 == 0 ? kSteel : 0);
        }
    }
}

void DrawRuin(CanvasClass& c, const KindArtClass& art, int32_t, int32_t frame)
{
    const int32_t top = art.roof * kCell;
    for (int32_t x = 2; x < c.width - 2; x += 3) {
        const int32_t rubble = 4 + (x * 7) % 9;
        c.FillRect(x, c.height - rubble - 2, 3, rubble, (x / 3) % 2 ? kOutline : kGrey);
    }
    c.FillDisc(c.width / 2, top + 4, 2, kGlow[frame % 5]);
}

SpriteSetSource BuildingSet(const KindArtClass& art)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    const int32_t hx = w / 2;
    const int32_t hy = art.roof * kCell + art.rows * kCell / 2;
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(Action("Stand", 1, 2, w, h, hx, hy, art, DrawBuilding));
    set.actions.push_back(Action("Stand", 1, 1, w, h, hx, hy, art, DrawBuilding));
    set.actions.push_back(Action("Build", kBuildStages, 1, w, h, hx, hy, art, DrawConstruction));
    set.actions.push_back(Action("Stand", 1, 2, w, h, hx, hy, art, DrawRuin));
    if (art.turret) {
        // The turret turns over the middle of the footprint.
        SpriteActionSource turret =
            Action("SubTree", kUnitDirections, 1, kCell, kCell, 12, 12, art, DrawTurret);
        for (auto& d : turret.directions) {
            for (SpriteFrameSource& f : d) {
                f.record.drawOffsetX = hx - 12;
                f.record.drawOffsetY = hy - 12;
            }
        }
        set.actions.push_back(std::move(turret));
    }
    return set;
}

void DrawScenery(CanvasClass& c, const KindArtClass& art, int32_t, int32_t)
{
    const int32_t w = c.width;
    const int32_t top = art.roof * kCell;
    const int32_t h = art.rows * kCell;
    const std::string label = art.label;
    if (label[0] == 'T') { // trees
        c.FillRect(w / 2 - 1, top + h / 2, 3, h / 2 - 2, kBronze);
        c.FillDisc(w / 2, top + 2, 9, kForest);
        c.FillDisc(w / 2 - 2, top, 4, kForestLight);
    } else if (label[0] == 'R') { // rocks
        c.FillDisc(w / 2, top + h / 2, 8, kRock);
        c.FillDisc(w / 2 - 2, top + h / 2 - 2, 3, kRockLight);
    } else if (label[0] == 'P' || label == "WPYR") { // pyramids
        c.FillTriangle(w / 2, 2, 1, c.height - 2, w - 2, c.height - 2, label == "WPYR" ? kWhite : kSand);
        c.FillTriangle(w / 2, 2, w / 2, c.height - 2, w - 2, c.height - 2, kSandLight);
    } else if (label.rfind("CO", 0) == 0) { // comets: a crater
        c.FillDisc(w / 2, c.height / 2, w / 2 - 2, kOutline);
        c.FillDisc(w / 2 + 2, c.height / 2 - 2, w / 4, kGrey);
    } else if (label.rfind("CYC", 0) == 0) {
        c.FillDisc(w / 2, top + h / 2, w / 2 - 2, kLime);
        c.FillDisc(w / 2, top + h / 2, w / 2 - 6, 0);
        c.FillDisc(w / 2, top + h / 2 - 6, 4, kLime);
    } else if (label.rfind("MON", 0) == 0) {
        c.FillRect(w / 2 - 3, 4, 7, c.height - 6, kSteel);
        c.FillTriangle(w / 2 - 3, 4, w / 2 + 3, 4, w / 2, 0, kSteelLight);
    } else if (label == "FACE") {
        c.FillDisc(w / 2, c.height / 2, w / 2 - 3, kSand);
        c.FillDisc(w / 2 - 9, c.height / 2 - 6, 3, kOutline);
        c.FillDisc(w / 2 + 9, c.height / 2 - 6, 3, kOutline);
        c.FillRect(w / 2 - 10, c.height / 2 + 10, 20, 3, kOutline);
    } else { // the research sites
        c.FillRect(2, top - kCell / 2 + 2, w - 4, h + kCell / 2 - 4, kSteel);
        c.FrameRect(2, top - kCell / 2 + 2, w - 4, h + kCell / 2 - 4, kOutline);
    }
    c.Label(w / 2, c.height - 5, art.label, kWhite, kOutline);
}

SpriteSetSource ScenerySet(const KindArtClass& art)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(
        Action("Stand", 1, 1, w, h, w / 2, art.roof * kCell + art.rows * kCell / 2, art, DrawScenery));
    return set;
}

// A shadow or a bib: drawn with sequence 0 and column 0 at the owner's position, so it
// carries the owner's picture size.
void DrawShadow(CanvasClass& c, const KindArtClass& art, int32_t, int32_t)
{
    const int32_t top = art.roof * kCell;
    for (int32_t y = top + 4; y < c.height; ++y) {
        for (int32_t x = 6 + (y - top) / 3; x < c.width; ++x) {
            if ((x + y) % 2 == 0) {
                c.Set(x, y, kOutline);
            }
        }
    }
}

void DrawBib(CanvasClass& c, const KindArtClass& art, int32_t, int32_t)
{
    const int32_t top = art.roof * kCell;
    c.FillRect(0, top, c.width, c.height - top, kConcrete);
    c.FrameRect(0, top, c.width, c.height - top, kConcreteEdge);
}

void DrawBridge(CanvasClass& c, const KindArtClass& art, int32_t, int32_t frame)
{
    c.FillRect(0, 2, c.width, c.height - 4, frame ? kOutline : kConcrete);
    const bool across = art.columns > art.rows;
    for (int32_t i = 0; i < (across ? c.width : c.height); i += 6) {
        if (across) {
            c.Set(i, 2, kGrey);
            c.Set(i, c.height - 3, kGrey);
        } else {
            c.Set(2, i, kGrey);
            c.Set(c.width - 3, i, kGrey);
        }
    }
    c.Label(c.width / 2, c.height / 2, art.label, kWhite, kOutline);
}

SpriteSetSource OverlaySet(const KindArtClass& art, Draw draw, int32_t actions = 1)
{
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    for (int32_t a = 0; a < actions; ++a) {
        set.actions.push_back(Action("Stand", 1, 1, w, h, w / 2, h / 2, art, draw));
    }
    return set;
}

SpriteSetSource BridgeSet(const KindArtClass& art)
{
    // Sequence 0 intact, sequence 1 collapsed.
    const int32_t w = art.columns * kCell;
    const int32_t h = PictureHeight(art);
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(Action("Stand", 1, 1, w, h, w / 2, h / 2, art, DrawBridge));
    SpriteActionSource broken = Action("GeneralMove", 1, 1, w, h, w / 2, h / 2, art, DrawBridge);
    CanvasClass c(w, h);
    DrawBridge(c, art, 0, 1);
    broken.directions[0][0] = Frame(c, w / 2, h / 2);
    set.actions.push_back(std::move(broken));
    return set;
}

// ---- Weapons and effects --------------------------------------------------------------------

struct EffectLook {
    int32_t size;       // frame width and height
    int32_t directions; // 24 for projectiles that point along their flight
    int32_t frames;
    int32_t style; // what is drawn, below
};

enum Style {
    kBullet,
    kMissile,
    kBomb,
    kPlasma,
    kBolt,
    kFlameJet,
    kBlast,
    kRing,
    kSmoke,
    kFlame,
    kFlash,
    kMark,
    kOre
};

void DrawEffect(CanvasClass& c, int32_t style, int32_t angle, int32_t frame, int32_t frames)
{
    const int32_t m = c.width / 2;
    const int32_t grow = (c.width / 2 - 1) * (frame + 1) / frames;
    switch (style) {
    case kBullet:
        c.FillDisc(m, m, 1, kGlow[3]);
        break;
    case kMissile:
        c.Ray(m, m, angle + 180, m - 1, kGrey);
        c.Ray(m, m, angle, m - 1, kSteelLight);
        c.Set(m, m, kGlow[frame % 5]);
        break;
    case kBomb:
        c.FillDisc(m, m, m - 1, kOutline);
        c.Set(m - 1, m - 1, kGrey);
        break;
    case kPlasma:
        c.FillDisc(m, m, m - 1 - (frame & 1), kLime);
        c.FillDisc(m, m, 1, kWhite);
        break;
    case kBolt:
        for (int32_t y = 0; y < c.height - 2; y += 2) {
            c.Line(m + ((y / 2 + frame) % 3) - 1, y, m + ((y / 2 + frame + 1) % 3) - 1, y + 2, kWhite);
        }
        break;
    case kFlameJet:
        c.FillDisc(m, m, 1 + frame, kGlow[(frame + 2) % 5]);
        c.FillDisc(m, m, frame, kGlow[4]);
        break;
    case kBlast:
        c.FillDisc(m, m, grow, frame + 1 < frames ? kGlow[frame % 5] : kGrey);
        c.FillDisc(m, m, grow / 2, frame + 1 < frames ? kGlow[(frame + 3) % 5] : kOutline);
        break;
    case kRing:
        c.FillDisc(m, m, grow, kGlow[2]);
        c.FillDisc(m, m, grow > 2 ? grow - 2 : 0, 0);
        break;
    case kSmoke:
        c.FillDisc(m, m + 2 - frame, grow, frame % 2 ? kGrey : kOutline);
        break;
    case kFlame:
        c.FillTriangle(m, 1 + (frame & 1), 2, c.height - 2, c.width - 3, c.height - 2, kGlow[frame % 5]);
        c.FillTriangle(m, c.height / 2, m - 2, c.height - 2, m + 2, c.height - 2, kGlow[4]);
        break;
    case kFlash:
        c.FillDisc(m, m, m - 1 - frame, kWhite);
        c.FillDisc(m, m, m / 2, kGlow[3]);
        break;
    case kMark:
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) {
                const int32_t dx = x - m;
                const int32_t dy = y - m;
                if (dx * dx + dy * dy < m * m && (x * 3 + y * 5) % 4 != 0) {
                    c.Set(x, y, kOutline);
                }
            }
        }
        break;
    default:
        break;
    }
}

// A set of one action (or, for the ore, one sequence per amount of ore).
SpriteSetSource EffectSet(const EffectLook& look)
{
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    const int32_t m = look.size / 2;
    if (look.style == kOre) {
        // Sequences are the ore's sprite rows, columns its frames: more nuggets further on.
        for (int32_t row = 0; row < 3; ++row) {
            SpriteActionSource a;
            a.kindName = row == 0 ? "Stand" : "GeneralMove";
            for (int32_t column = 0; column < 4; ++column) {
                CanvasClass c(look.size, look.size);
                for (int32_t n = 0; n <= column + row; ++n) {
                    c.FillDisc(3 + (n * 7) % (look.size - 6), 3 + (n * 11) % (look.size - 6), 2,
                               kOreColours[(n + row) % 3]);
                }
                a.directions.push_back({Frame(c, m, m)});
            }
            set.actions.push_back(std::move(a));
        }
        return set;
    }
    SpriteActionSource a;
    a.kindName = "Stand";
    for (int32_t d = 0; d < look.directions; ++d) {
        std::vector<SpriteFrameSource> sequence;
        for (int32_t f = 0; f < look.frames; ++f) {
            CanvasClass c(look.size, look.size);
            DrawEffect(c, look.style, AngleOf(d, look.directions), f, look.frames);
            sequence.push_back(Frame(c, m, m, 2));
        }
        a.directions.push_back(std::move(sequence));
    }
    set.actions.push_back(std::move(a));
    return set;
}

EffectLook WeaponLook(const std::string& file)
{
    struct Named {
        const char* file;
        EffectLook look;
    };
    const Named kLooks[] = {
        {"TankBullet.spt", {6, 1, 1, kBullet}},     {"AlienTankBullet.spt", {6, 1, 2, kPlasma}},
        {"Cannon105.spt", {8, 1, 1, kBomb}},        {"e-tomam.spt", {16, 24, 2, kMissile}},
        {"E-patm.spt", {12, 24, 2, kMissile}},      {"e-bomb.spt", {10, 1, 1, kBomb}},
        {"Plasma.spt", {10, 1, 2, kPlasma}},        {"lightning.spt", {16, 1, 3, kBolt}},
        {"ShadowShark.spt", {14, 24, 2, kMissile}}, {"e-flame.spt", {12, 1, 4, kFlameJet}},
    };
    for (const Named& n : kLooks) {
        if (strcasecmp(n.file, file.c_str()) == 0) {
            return n.look;
        }
    }
    return {6, 1, 1, kBullet};
}

EffectLook EffectLookOf(int32_t kind)
{
    switch (kind) {
    case 5500:
        return {24, 1, 1, kOre};
    case 5000:
        return {8, 1, 3, kFlash};
    case 5002:
        return {16, 1, 6, kBlast};
    case 5003:
        return {24, 1, 7, kBlast};
    case 5004:
    case 5007:
        return {40, 1, 8, kBlast};
    case 5008:
    case 5009:
        return {32, 1, 7, kBlast};
    case 5010:
    case 5011:
        return {48, 1, 8, kBlast};
    case 5012:
        return {12, 1, 4, kFlash};
    case 5013:
        return {16, 1, 6, kSmoke};
    case 5014:
        return {24, 1, 7, kSmoke};
    case 5015:
        return {40, 1, 8, kSmoke};
    case 5016:
    case 5017:
        return {24, 1, 6, kRing};
    case 5018:
        return {48, 1, 8, kRing};
    case 5019:
    case 5021:
        return {32, 1, 6, kBlast};
    case 5020:
    case 5022:
        return {16, 1, 5, kBlast};
    case 5023:
        return {8, 1, 3, kFlash};
    case 5024:
        return {16, 1, 4, kRing};
    case 5300:
    case 5305:
        return {10, 1, 5, kSmoke};
    case 5400:
    case 5410:
    case 5420:
    case 5430:
        return {12, 1, 3, kFlash};
    case 5200:
        return {16, 1, 6, kSmoke};
    case 5201:
        return {24, 1, 6, kSmoke};
    case 5203:
        return {40, 1, 6, kSmoke};
    case 5204:
        return {12, 1, 4, kFlame};
    case 5205:
        return {20, 1, 4, kFlame};
    case 5206:
        return {32, 1, 4, kFlame};
    case 5102:
    case 5103:
        return {24, 1, 1, kMark};
    default:
        return {12, 1, 3, kFlash};
    }
}

// Soldier deaths: a figure falling, in the side's colours.
SpriteSetSource DeathSet(int16_t side)
{
    const KindArtClass art{2, 0, side, "", 1, 1, 0, 0};
    SpriteSetSource set;
    set.compressionKind = kSpriteZeroCompression;
    set.actions.push_back(Action("Stand", 1, 5, 16, 22, 8, 11, art, DrawSoldierDown));
    return set;
}

// ---- The list of files -----------------------------------------------------------------------

struct Job {
    std::string file;
    SpriteSetSource (*make)(const struct Job&);
    const KindArtClass* art;
    int32_t kind;
};

const KindArtClass kFallbackArt{5, 0, 400, "?", 1, 1, 0, 0};

SpriteSetSource MakeKind(const Job& j)
{
    return j.art->category == 4 || j.art->category == 7 ? BuildingSet(*j.art) : UnitSet(*j.art);
}
SpriteSetSource MakeWeapon(const Job& j)
{
    return EffectSet(WeaponLook(j.file));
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
    return OverlaySet(*j.art, DrawShadow);
}
SpriteSetSource MakeBib(const Job& j)
{
    return OverlaySet(*j.art, DrawBib);
}
SpriteSetSource MakeEffect(const Job& j)
{
    if (j.kind == 5100 || j.kind == 5101) {
        return DeathSet(j.kind == 5100 ? 400 : 380);
    }
    return EffectSet(EffectLookOf(j.kind));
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

void BuildKindSprites(ContentBuild& build)
{
    for (const Job& j : BuildJobs()) {
        build.AddData4(j.file, WriteSpriteSet(j.make(j)));
    }
}
