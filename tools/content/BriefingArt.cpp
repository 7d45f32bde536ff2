// The briefing pictures.
#include "tools/content/BriefingArt.h"

#include "tools/content/Canvas.h"
#include "tools/content/Content.h"
#include "tools/content/InterfaceCanvas.h"
#include "tools/content/KindModels.h"
#include "tools/content/Model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct PictureKind {
    const char* name;
    int16_t category;
    int16_t kind;
    int32_t side;
    double scale; // the model is drawn this many times its size in the game
};

// The kinds the pictures show.
const PictureKind kPictureKinds[] = {
    {"br-tank.spt", 5, 570, 400, 4.2},          {"br-apc.spt", 5, 580, 400, 5.4},
    {"br-tomahawk.spt", 5, 600, 400, 3.8},      {"br-superfortress.spt", 3, 30, 400, 2.6},
    {"br-destroyer.spt", 8, 970, 400, 3.4},     {"br-caterpillar.spt", 5, 590, 400, 3.8},
    {"br-fighter.spt", 3, 40, 380, 3.6},        {"br-phoenix.spt", 3, 60, 380, 3.2},
    {"br-warriormiddle.spt", 2, 460, 380, 5.0}, {"br-warrior.spt", 2, 450, 380, 5.2},
    {"br-walker.spt", 5, 690, 380, 3.6},        {"br-spidercargo.spt", 5, 710, 380, 3.8},
    {"br-bigbowl.spt", 5, 724, 380, 3.6},
};

// The console's display: the side's ramp (Earth's blue, Vizidu's lime), dark to light.
constexpr Ramp kEarthScreen{112, 5};
constexpr Ramp kViziduScreen{160, 16};
constexpr Ramp kSteelRim{133, 7};
constexpr uint8_t kBlack = 98;
constexpr uint8_t kPaleGrey = 63;

// The model's colours in a menu palette: entries 176 and up belong to each screen's own
// ramps there, and 117 to 121 are the interface's texts, so those are moved to shared
// colours of the same brightness.
uint8_t MenuColour(uint8_t c)
{
    struct MissionRamp {
        int32_t first;
        int32_t count;
    };
    // The mission palette's terrain and plating ramps.
    static const MissionRamp kRamps[] = {{176, 16}, {192, 16}, {208, 12}, {220, 8},
                                         {228, 5},  {240, 8},  {248, 6}};
    if (c >= 117 && c <= 121) {
        return c <= 118 ? 116 : 122;
    }
    for (const MissionRamp& r : kRamps) {
        if (c >= r.first && c < r.first + r.count) {
            // The steel ramp, 133 (dark) to 139, then the pale grey.
            const int32_t level = (c - r.first) * 7 / std::max(1, r.count - 1);
            return level >= 7 ? kPaleGrey : static_cast<uint8_t>(133 + level);
        }
    }
    if (c >= 176 && c != 254) {
        return 136;
    }
    return c;
}

void ScaleModel(ModelClass& model, double s)
{
    for (PartClass& p : model.parts) {
        p.half = {p.half.x * s, p.half.y * s, p.half.z * s};
        p.offset = {p.offset.x * s, p.offset.y * s, p.offset.z * s};
        p.bevel *= s;
        p.nose *= s;
        p.noseRun *= s;
        p.tail *= s;
        p.tailRun *= s;
        p.hip *= s;
        p.hipRun *= s;
        p.bow *= s;
        p.stripes = static_cast<int32_t>(p.stripes * s);
        p.stripePhase = static_cast<int32_t>(p.stripePhase * s);
    }
}

// The display behind the model: scan lines, a ring grid on the floor, corner marks and the
// steel rim of the console.
Canvas Display(bool vizidu, int32_t frame)
{
    const Ramp ramp = vizidu ? kViziduScreen : kEarthScreen;
    Canvas c(kBriefingPictureWidth, kBriefingPictureHeight);
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x) {
            const int32_t scan = (y + frame) % 4 == 0 ? 10 : 0;
            c.Put(x, y, ramp.At(8 + scan + y * 24 / c.h, x, y));
        }
    }
    // The turntable's rings, flattened by the view.
    const int32_t cx = c.w / 2;
    const int32_t cy = c.h * 2 / 3 + 8;
    for (const int32_t r : {24, 40, 56}) {
        // sqrt is exact in every build, unlike the trigonometric functions.
        for (int32_t dx = -r; dx <= r; ++dx) {
            const int32_t dy =
                static_cast<int32_t>(r * 0.45 * std::sqrt(1.0 - double(dx) * dx / (double(r) * r)));
            c.Put(cx + dx, cy - dy, ramp.Plain(90));
            c.Put(cx + dx, cy + dy, ramp.Plain(90));
        }
    }
    c.Fill(cx - 60, cy, 121, 1, ramp.Plain(70));
    c.Fill(cx, cy - 28, 1, 57, ramp.Plain(70));
    // Corner marks.
    for (const auto& [x, y, dx, dy] :
         {std::array<int32_t, 4>{6, 6, 1, 1}, std::array<int32_t, 4>{c.w - 7, 6, -1, 1},
          std::array<int32_t, 4>{6, c.h - 7, 1, -1}, std::array<int32_t, 4>{c.w - 7, c.h - 7, -1, -1}}) {
        for (int32_t i = 0; i < 9; ++i) {
            c.Put(x + dx * i, y, ramp.Plain(200));
            c.Put(x, y + dy * i, ramp.Plain(200));
        }
    }
    return c;
}

void Rim(Canvas& c, bool vizidu, int32_t frame)
{
    const Ramp ramp = vizidu ? kViziduScreen : kEarthScreen;
    BevelBox(c, 0, 0, c.w, c.h, true, 3);
    // A blinking lamp and a bar of readings along the bottom.
    c.Fill(c.w - 14, c.h - 12, 4, 4, frame % 8 < 4 ? ramp.Plain(250) : ramp.Plain(60));
    for (int32_t i = 0; i < 12; ++i) {
        const int32_t level = ((i * 37 + frame * 11) % 100) * 6 / 100 + 1;
        c.Fill(12 + i * 4, c.h - 8 - level, 2, level, ramp.Plain(160));
    }
    c.Fill(3, 3, c.w - 6, 1, kSteelRim.Plain(200));
    (void)kBlack;
}

SpriteFrameSource PictureFrame(const PictureKind& k, int32_t frame)
{
    const bool vizidu = k.side == 380;
    Canvas c = Display(vizidu, frame);
    PoseClass pose;
    pose.motion = Motion::Idle;
    pose.frame = frame;
    pose.frames = kBriefingPictureFrames;
    ModelClass model;
    if (BuildKindModel(k.category, k.kind, pose, model)) {
        ScaleModel(model, k.scale);
        CanvasClass art(c.w, c.h);
        ModelViewClass view;
        view.facing = (frame * 360 / kBriefingPictureFrames + 200) % 360;
        view.originX = c.w / 2.0;
        view.originY = c.h * 2 / 3 + 8;
        view.altitude = k.category == 3 ? 18 : 0;
        view.layer = -1;
        view.side = k.side;
        RenderModel(model, view, art);
        for (int32_t y = 0; y < c.h; ++y) {
            for (int32_t x = 0; x < c.w; ++x) {
                const uint8_t p = art.Get(x, y);
                if (p == kShadowPixel) {
                    c.Put(x, y, (vizidu ? kViziduScreen : kEarthScreen).Plain(0));
                } else if (p != 0) {
                    c.Put(x, y, MenuColour(p));
                }
            }
        }
    }
    Rim(c, vizidu, frame);
    SpriteFrameSource f = c.Frame();
    f.record.animationRate = 3;
    return f;
}

} // namespace

const std::vector<std::string>& BriefingPictureSetNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const PictureKind& k : kPictureKinds) {
            out.push_back(k.name);
        }
        return out;
    }();
    return names;
}

SpriteSetSource BriefingPictureSet(const std::string& name)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    for (const PictureKind& k : kPictureKinds) {
        if (name != k.name) {
            continue;
        }
        std::vector<SpriteFrameSource> frames;
        for (int32_t f = 0; f < kBriefingPictureFrames; ++f) {
            frames.push_back(PictureFrame(k, f));
        }
        s.actions.push_back({"Stand", {frames}});
    }
    return s;
}

void BuildBriefingPictures(ContentBuild& build)
{
    for (const std::string& name : BriefingPictureSetNames()) {
        build.AddData4(name, WriteSpriteSet(BriefingPictureSet(name)));
    }
}
