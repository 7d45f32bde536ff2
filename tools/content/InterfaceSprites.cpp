// The interface sprite sets: the scroll-bar family in its shared layout, and labelled
// pictures for the other slots of the sprite catalogue.
#include "tools/content/InterfaceSprites.h"

#include "data/SpriteCatalog.h"
#include "media/ColourTables.h"
#include "media/FontManager.h"
#include "platform/Text.h"
#include "tools/content/Content.h"
#include "tools/content/CursorSprites.h"
#include "tools/content/FontWriter.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// --- A small canvas of palette indices ---
class Canvas {
public:
    Canvas(int32_t width, int32_t height, uint8_t fill = 0)
        : w(width), h(height), px(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
    {
    }

    void Put(int32_t x, int32_t y, uint8_t c)
    {
        if (x >= 0 && x < w && y >= 0 && y < h) {
            px[static_cast<size_t>(y) * w + x] = c;
        }
    }
    void Fill(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t c)
    {
        for (int32_t j = y; j < y + height; ++j) {
            for (int32_t i = x; i < x + width; ++i) {
                Put(i, j, c);
            }
        }
    }
    // A raised (or, swapped, sunken) frame of one-pixel lines.
    void Bevel(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t light, uint8_t dark)
    {
        Fill(x, y, width, 1, light);
        Fill(x, y, 1, height, light);
        Fill(x, y + height - 1, width, 1, dark);
        Fill(x + width - 1, y, 1, height, dark);
    }
    // Text in the game's fonts (UTF-8 here, KS C 5601 for the fonts), clipped to the canvas.
    void Text(int32_t x, int32_t y, const std::string& utf8, uint8_t c);
    // Centred across the canvas (or a part of it) and down its middle.
    void CentredText(const std::string& utf8, uint8_t c, int32_t left = 0, int32_t width = -1);

    SpriteFrameSource Frame(int32_t drawX = 0, int32_t drawY = 0) const
    {
        SpriteFrameSource f;
        f.record = FrameRecord(w, h);
        f.record.drawOffsetX = drawX;
        f.record.drawOffsetY = drawY;
        f.pixels = px;
        return f;
    }

    int32_t w;
    int32_t h;
    std::vector<uint8_t> px;
};

// The glyph tables hold the build's fonts while a label is drawn and what they held
// before afterwards, so drawing labels leaves the game's own tables alone.
class BuildFontScope {
    // Declared first, so the copy is taken before the build's fonts replace the tables.
    GlyphTablesCopy saved_;

public:
    BuildFontScope() : ok(UseBuildFonts()) {}
    ~BuildFontScope() { saved_.Restore(); }
    BuildFontScope(const BuildFontScope&) = delete;
    BuildFontScope& operator=(const BuildFontScope&) = delete;

    bool ok;
};

FontManagerClass& Fonts()
{
    // No font files: the tables come from the build (BuildFontScope).
    static FontManagerClass fonts(nullptr, nullptr, nullptr);
    return fonts;
}

void Canvas::Text(int32_t x, int32_t y, const std::string& utf8, uint8_t c)
{
    const std::string ks = platform::Utf8ToKsc(utf8);
    // Drawn into a copy with room for whole cells, then cut to the canvas.
    const int32_t pad = 16;
    const int32_t pw = w + 2 * pad;
    const int32_t ph = h + 2 * pad;
    std::vector<uint8_t> work(static_cast<size_t>(pw) * ph, 0);
    {
        BuildFontScope scope;
        if (!scope.ok) {
            return;
        }
        Fonts().DrawCharsToBuffer(x + pad, y + pad, ks.c_str(), 1, kTextPlain, work.data(), pw);
    }
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            if (work[static_cast<size_t>(j + pad) * pw + i + pad]) {
                Put(i, j, c);
            }
        }
    }
}

void Canvas::CentredText(const std::string& utf8, uint8_t c, int32_t left, int32_t width)
{
    const std::string ks = platform::Utf8ToKsc(utf8);
    int32_t textWidth = 0;
    for (size_t i = 0; i < ks.size(); ++i) {
        if (static_cast<uint8_t>(ks[i]) >= 0x80 && i + 1 < ks.size()) {
            textWidth += 16;
            ++i;
        } else {
            textWidth += 8;
        }
    }
    const int32_t span = width < 0 ? w : width;
    Text(left + (span - textWidth) / 2, (h - 16) / 2, utf8, c);
}

// --- Colours: ramps of the shared palette, darkest first ---
struct Theme {
    uint8_t dark;  // outlines
    uint8_t shade; // the sunken side
    uint8_t base;  // faces
    uint8_t light; // the lit side
    uint8_t glow;  // highlighted faces
    uint8_t text;
};

Theme RampTheme(int32_t first, int32_t count)
{
    auto at = [&](int32_t k) { return static_cast<uint8_t>(first + k * (count - 1) / 15); };
    return {at(1), at(4), at(8), at(13), at(11), 255};
}

const Theme kSteel{133, 134, 136, 139, 63, 255};
const Theme kBlue = RampTheme(112, 16);
const Theme kTeal = RampTheme(80, 16);
const Theme kGreen = RampTheme(96, 16);
const Theme kBronze = RampTheme(140, 18);

SpriteActionSource Action(std::vector<std::vector<SpriteFrameSource>> directions)
{
    return {"Stand", std::move(directions)};
}

// A bar's pieces along x (or, transposed, along y): caps with a rounded outline and a
// strip whose inside is the face colour.
Canvas BarPiece(const Theme& t, int32_t length, bool vertical, int piece, bool highlight)
{
    const uint8_t face = highlight ? t.glow : t.base;
    Canvas c = vertical ? Canvas(kBarThickness, length) : Canvas(length, kBarThickness);
    for (int32_t along = 0; along < length; ++along) {
        for (int32_t across = 0; across < kBarThickness; ++across) {
            uint8_t colour = face;
            if (across == 0 || across == kBarThickness - 1) {
                colour = t.dark;
            } else if (across == 1) {
                colour = t.light;
            } else if (across == kBarThickness - 2) {
                colour = t.shade;
            }
            // The caps close the bar: an outline at the far end, the corners cut.
            const bool end = (piece == 0 && along == 0) || (piece == 2 && along == length - 1);
            const bool corner = (piece == 0 && along == 0) || (piece == 2 && along == length - 1);
            if (end) {
                colour = t.dark;
            }
            if (corner && (across == 0 || across == kBarThickness - 1)) {
                colour = 0;
            }
            if (piece != 1 && along > 0 && along < length - 1 && across > 1 && across < kBarThickness - 2 &&
                along % 2 == 0) {
                colour = t.light; // grip lines on the caps
            }
            if (vertical) {
                c.Put(across, along, colour);
            } else {
                c.Put(along, across, colour);
            }
        }
    }
    return c;
}

std::vector<SpriteFrameSource> Bar(const Theme& t, bool vertical, bool highlight, int32_t stripLength)
{
    return {BarPiece(t, kBarCap, vertical, 0, highlight).Frame(),
            BarPiece(t, stripLength, vertical, 1, highlight).Frame(),
            BarPiece(t, kBarCap, vertical, 2, highlight).Frame()};
}

// A skin box's corner c (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) and strip
// s (0 top, 1 left, 2 bottom, 3 right). Lit from the top left: outer dark line, a light
// line on the top and left sides, a shade line on the bottom and right.
Canvas SkinCorner(const Theme& t, int corner)
{
    Canvas c(kSkinEdge, kSkinEdge, t.base);
    const bool right = corner == 1 || corner == 3;
    const bool bottom = corner >= 2;
    for (int32_t y = 0; y < kSkinEdge; ++y) {
        for (int32_t x = 0; x < kSkinEdge; ++x) {
            const int32_t ox = right ? kSkinEdge - 1 - x : x; // distance from the outer edge
            const int32_t oy = bottom ? kSkinEdge - 1 - y : y;
            uint8_t colour = t.base;
            if (ox == 0 || oy == 0) {
                colour = t.dark;
            } else if (ox == 1 || oy == 1) {
                colour = (ox == 1 ? right : bottom) ? t.shade : t.light;
            }
            if (ox == 0 && oy == 0) {
                colour = 0; // rounded outer corner
            }
            c.Put(x, y, colour);
        }
    }
    return c;
}

Canvas SkinStrip(const Theme& t, int strip)
{
    const bool horizontal = strip == 0 || strip == 2;
    const bool far = strip == 2 || strip == 3; // the bottom and right sides
    Canvas c = horizontal ? Canvas(640, kSkinEdge) : Canvas(kSkinEdge, 480);
    for (int32_t along = 0; along < (horizontal ? 640 : 480); ++along) {
        for (int32_t k = 0; k < kSkinEdge; ++k) {
            const int32_t outer = far ? kSkinEdge - 1 - k : k;
            const uint8_t colour = outer == 0 ? t.dark : outer == 1 ? (far ? t.shade : t.light) : t.base;
            if (horizontal) {
                c.Put(along, k, colour);
            } else {
                c.Put(k, along, colour);
            }
        }
    }
    return c;
}

Canvas Plate(const Theme& t, bool pressed, bool withLabelArea)
{
    Canvas c(kPlateWidth, kPlateHeight, pressed ? t.shade : t.base);
    c.Bevel(0, 0, kPlateWidth, kPlateHeight, t.dark, t.dark);
    c.Bevel(1, 1, kPlateWidth - 2, kPlateHeight - 2, pressed ? t.shade : t.light,
            pressed ? t.light : t.shade);
    if (withLabelArea) {
        // A knob on the left; the text goes from column 34 on.
        c.Fill(6, 6, 22, kPlateHeight - 12, t.dark);
        c.Bevel(7, 7, 20, kPlateHeight - 14, t.light, t.shade);
        c.Fill(32, 4, 1, kPlateHeight - 8, t.dark);
    }
    return c;
}

// An arrow button pointing up (0), down (1), left (2) or right (3).
Canvas Arrow(const Theme& t, int direction, bool pressed)
{
    Canvas c(kBarThickness, kBarThickness, pressed ? t.shade : t.base);
    c.Bevel(0, 0, kBarThickness, kBarThickness, pressed ? t.shade : t.light, t.dark);
    for (int32_t k = 0; k < 4; ++k) {
        for (int32_t s = -k; s <= k; ++s) {
            const int32_t along = 4 + k;
            const int32_t across = 6 + s;
            switch (direction) {
            case 0:
                c.Put(across, along - 1, t.text);
                break;
            case 1:
                c.Put(across, 12 - along, t.text);
                break;
            case 2:
                c.Put(along - 1, across, t.text);
                break;
            default:
                c.Put(12 - along, across, t.text);
                break;
            }
        }
    }
    return c;
}

SpriteSetSource ScrollSkinSet(const Theme& t)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    s.actions.push_back(Action({Bar(t, true, false, 480), Bar(t, true, true, 480)}));
    s.actions.push_back(Action({{Plate(t, false, true).Frame()}, {Plate(t, true, false).Frame()}}));
    s.actions.push_back(Action({{SkinCorner(t, 0).Frame(), SkinCorner(t, 1).Frame(), SkinCorner(t, 2).Frame(),
                                 SkinCorner(t, 3).Frame()},
                                {SkinStrip(t, 0).Frame(), SkinStrip(t, 1).Frame(), SkinStrip(t, 2).Frame(),
                                 SkinStrip(t, 3).Frame()}}));
    s.actions.push_back(Action({{Arrow(t, 0, false).Frame(), Arrow(t, 0, true).Frame()},
                                {Arrow(t, 1, false).Frame(), Arrow(t, 1, true).Frame()}}));
    s.actions.push_back(Action({{Arrow(t, 2, false).Frame(), Arrow(t, 2, true).Frame()},
                                {Arrow(t, 3, false).Frame(), Arrow(t, 3, true).Frame()},
                                Bar(t, false, false, 640)}));
    s.actions.push_back(Action({Bar(t, false, false, 640), Bar(t, false, true, 640)}));
    return s;
}

// A framed picture with a label: what the sets of the later screens show until they get
// their own pictures.
Canvas LabelPicture(int32_t width, int32_t height, const std::string& label, const Theme& t)
{
    Canvas c(width, height, t.base);
    c.Bevel(0, 0, width, height, t.dark, t.dark);
    c.Bevel(1, 1, width - 2, height - 2, t.light, t.shade);
    c.CentredText(label, t.text);
    return c;
}

SpriteSetSource Labelled(int32_t kind, int32_t width, int32_t height, const std::string& label,
                         const Theme& t)
{
    SpriteSetSource s;
    s.compressionKind = kind;
    s.actions.push_back(Action({{LabelPicture(width, height, label, t).Frame()}}));
    return s;
}

// Animation frames of a round picture: a spinner, a spark, a fog blob, a marker.
SpriteSetSource Animated(int32_t kind, int32_t size, int32_t frames,
                         const std::function<uint8_t(int32_t x, int32_t y, int32_t frame)>& pixel)
{
    SpriteSetSource s;
    s.compressionKind = kind;
    std::vector<SpriteFrameSource> sequence;
    for (int32_t f = 0; f < frames; ++f) {
        Canvas c(size, size);
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                c.Put(x, y, pixel(x, y, f));
            }
        }
        SpriteFrameSource frame = c.Frame();
        frame.record.animationRate = 4;
        sequence.push_back(frame);
    }
    s.actions.push_back(Action({sequence}));
    return s;
}

// Integer sine of an angle in 1/64 turns, scaled by 64.
int32_t Sine64(int32_t a)
{
    static const int32_t kQuarter[17] = {0, 6, 12, 19, 24, 30, 36, 41, 45, 49, 53, 56, 59, 61, 62, 63, 64};
    a &= 63;
    if (a < 16) {
        return kQuarter[a];
    }
    if (a < 32) {
        return kQuarter[32 - a];
    }
    if (a < 48) {
        return -kQuarter[a - 32];
    }
    return -kQuarter[64 - a];
}

// The curtain's edge shapes: frame b (1 to 18) covers the cell from the side or corner it
// stands for, with a dithered border; 0 and 19 are empty.
SpriteSetSource CurtainSet(uint8_t colour)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    std::vector<SpriteFrameSource> sequence;
    const int32_t n = 24;
    for (int32_t b = 0; b < 20; ++b) {
        Canvas c(n, n);
        if (b >= 1 && b <= 18) {
            // Eight sides and corners (1 to 8), then their halves (9 to 16), then all but a
            // hole (17) and everything dithered (18).
            const int32_t dir = (b - 1) % 8;
            const int32_t dx = (dir == 1 || dir == 2 || dir == 3) - (dir == 5 || dir == 6 || dir == 7);
            const int32_t dy = (dir == 3 || dir == 4 || dir == 5) - (dir == 7 || dir == 0 || dir == 1);
            const int32_t reach = b <= 8 ? 12 : 6;
            for (int32_t y = 0; y < n; ++y) {
                for (int32_t x = 0; x < n; ++x) {
                    const int32_t px = dx > 0 ? x : dx < 0 ? n - 1 - x : n;
                    const int32_t py = dy > 0 ? y : dy < 0 ? n - 1 - y : n;
                    // Distance into the cell from the covered side.
                    int32_t depth = std::min(dx ? n - 1 - px : n, dy ? n - 1 - py : n);
                    bool on = depth < reach || (depth < reach + 4 && ((x + y) % 2 == 0));
                    if (b == 17) {
                        on = (x - 12) * (x - 12) + (y - 12) * (y - 12) > 64;
                    } else if (b == 18) {
                        on = (x + y) % 2 == 0;
                    }
                    if (on) {
                        c.Put(x, y, colour);
                    }
                }
            }
        }
        sequence.push_back(c.Frame());
    }
    s.actions.push_back(Action({sequence}));
    return s;
}

// The production label's words (row 0) and the placement markers (row 2: index 0 free,
// index 1 blocked, cell-sized).
SpriteSetSource ProductionLabelSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    std::vector<SpriteFrameSource> words;
    for (const char* word : {"배치", "대기", "보류", "완료"}) {
        Canvas c(40, 16);
        c.CentredText(word, 255);
        words.push_back(c.Frame());
    }
    s.actions.push_back(Action({words}));
    s.actions.push_back(Action({{LabelPicture(40, 16, "cuacce", kSteel).Frame()}}));
    auto marker = [](uint8_t colour) {
        Canvas c(24, 24);
        for (int32_t y = 0; y < 24; ++y) {
            for (int32_t x = 0; x < 24; ++x) {
                if ((x + y) % 4 == 0 || x == 0 || y == 0 || x == 23 || y == 23) {
                    c.Put(x, y, colour);
                }
            }
        }
        return c.Frame();
    };
    s.actions.push_back(Action({{marker(102)}, {marker(33)}}));
    return s;
}

// Digits for build buttons (row 0: 0 to 9 and, at 10, a minus) and group numbers (row 1).
SpriteSetSource PanelNumberSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    std::vector<SpriteFrameSource> counts;
    std::vector<SpriteFrameSource> groups;
    for (int32_t d = 0; d <= 10; ++d) {
        Canvas c(8, 16);
        c.Text(0, 0, d == 10 ? "-" : std::to_string(d), 255);
        counts.push_back(c.Frame());
        if (d < 10) {
            Canvas g(8, 16);
            g.Text(0, 0, std::to_string(d), 67);
            groups.push_back(g.Frame());
        }
    }
    s.actions.push_back(Action({counts}));
    s.actions.push_back(Action({groups}));
    return s;
}

// The map window's frame: row 0 the corners (state 0) and the edge strips (state 1: top,
// right, bottom, left), row 1 four title icons and row 2 three title buttons (frame 0 up or
// unfocused, 1 pressed or focused).
SpriteSetSource MapWindowPanelSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    s.actions.push_back(Action({{SkinCorner(kSteel, 0).Frame(), SkinCorner(kSteel, 1).Frame(),
                                 SkinCorner(kSteel, 2).Frame(), SkinCorner(kSteel, 3).Frame()},
                                {SkinStrip(kSteel, 0).Frame(), SkinStrip(kSteel, 3).Frame(),
                                 SkinStrip(kSteel, 2).Frame(), SkinStrip(kSteel, 1).Frame()}}));
    std::vector<std::vector<SpriteFrameSource>> icons;
    for (const char* mark : {"1", "2", "3", "4"}) {
        Canvas off(16, 16, kSteel.base);
        off.Bevel(0, 0, 16, 16, kSteel.light, kSteel.dark);
        off.Text(4, 0, mark, kSteel.dark);
        Canvas on(16, 16, kSteel.glow);
        on.Bevel(0, 0, 16, 16, kSteel.light, kSteel.dark);
        on.Text(4, 0, mark, 255);
        icons.push_back({off.Frame(), on.Frame()});
    }
    s.actions.push_back(Action(icons));
    std::vector<std::vector<SpriteFrameSource>> buttons;
    for (const char* mark : {"o", "+", "x"}) {
        Canvas up(16, 16, kSteel.base);
        up.Bevel(0, 0, 16, 16, kSteel.light, kSteel.dark);
        up.Text(4, 0, mark, 255);
        Canvas down(16, 16, kSteel.shade);
        down.Bevel(0, 0, 16, 16, kSteel.dark, kSteel.light);
        down.Text(5, 1, mark, 255);
        buttons.push_back({up.Frame(), down.Frame()});
    }
    s.actions.push_back(Action(buttons));
    return s;
}

using Maker = std::function<SpriteSetSource()>;

// Every set by entry name, in pack order.
const std::vector<std::pair<std::string, Maker>>& Makers()
{
    static const std::vector<std::pair<std::string, Maker>> makers = {
        {kScrollBarSprites, [] { return ScrollSkinSet(kSteel); }},
        {kNewScrollBarSprites, [] { return ScrollSkinSet(kBlue); }},
        {kTScrollBarSprites, [] { return ScrollSkinSet(kTeal); }},
        {kWalkerScrollBarSprites, [] { return ScrollSkinSet(kGreen); }},
        {kGameResultScrollBarSprites, [] { return ScrollSkinSet(kBronze); }},
        {kMapWindowPanelSprites, MapWindowPanelSet},
        {kMouseSprites, MouseSet},
        {kCurtainSprites, [] { return CurtainSet(12); }},
        {kNormalCurtainSprites, [] { return CurtainSet(13); }},
        {kLoadIndicatorSprites,
         [] {
             return Animated(kSpriteZeroCompression, 32, 8, [](int32_t x, int32_t y, int32_t f) -> uint8_t {
                 // Eight dots on a ring, the lit one moving round.
                 for (int32_t k = 0; k < 8; ++k) {
                     const int32_t cx = 16 + Sine64(k * 8) * 11 / 64;
                     const int32_t cy = 16 - Sine64(k * 8 + 16) * 11 / 64;
                     if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 9) {
                         return static_cast<uint8_t>(k == f ? 255 : 112 + 2 * ((k - f + 8) % 8));
                     }
                 }
                 return 0;
             });
         }},
        {kSparkSprites,
         [] {
             return Animated(kSpriteZeroCompression, 16, 6, [](int32_t x, int32_t y, int32_t f) -> uint8_t {
                 const int32_t d = std::abs(x - 8) + std::abs(y - 8);
                 const bool ray = x == 8 || y == 8 || x == y || x + y == 16;
                 return d <= f + 1 || (ray && d <= 2 * f + 2) ? static_cast<uint8_t>(6 + std::min(d, 4)) : 0;
             });
         }},
        {kMusicControlSprites, [] { return Labelled(kSpriteNoCompression, 96, 24, "MUSIC", kSteel); }},
        {kWalkerBoxSprites,
         [] {
             SpriteSetSource s;
             s.compressionKind = kSpriteZeroCompression;
             s.actions.push_back(Action(
                 {{LabelPicture(120, 20, "", kGreen).Frame(), LabelPicture(160, 20, "", kGreen).Frame(),
                   LabelPicture(40, 30, "", kGreen).Frame()}}));
             return s;
         }},
        {kMainGamePanelSprites,
         [] { return Labelled(kSpriteZeroCompression, 187, 40, "MainGamePanel", kSteel); }},
        {kLoaderSprites,
         [] {
             SpriteSetSource s;
             s.compressionKind = kSpriteZeroCompression;
             s.actions.push_back(Action({{LabelPicture(200, 40, "비지두", kBronze).Frame()},
                                         {LabelPicture(200, 40, "지구", kBlue).Frame()}}));
             s.actions.push_back(Action({{BarPiece(kBlue, 200, false, 1, true).Frame(),
                                          BarPiece(kBlue, kBarCap, false, 2, true).Frame()}}));
             return s;
         }},
        {kAlienEarthBackSprites,
         [] { return Labelled(kSpriteNoCompression, 200, 40, "AlienEarthBack", kBlue); }},
        {kColourSprites,
         [] {
             // Row 0: index 0 the chosen look, index 1 the plain one; frame k the colour k.
             SpriteSetSource s;
             s.compressionKind = kSpriteNoCompression;
             std::vector<SpriteFrameSource> chosen;
             std::vector<SpriteFrameSource> plain;
             for (int32_t k = 0; k < kPlayerColourRows; ++k) {
                 const uint8_t colour = thePlayerColourTable[k * 256 + 118];
                 Canvas a(38, 18, colour);
                 a.Bevel(0, 0, 38, 18, 255, 255);
                 chosen.push_back(a.Frame());
                 Canvas b(38, 18, colour);
                 b.Bevel(0, 0, 38, 18, 13, 13);
                 plain.push_back(b.Frame());
             }
             s.actions.push_back(Action({chosen, plain}));
             return s;
         }},
        {kSpriteChooseDataSprites, [] { return Labelled(kSpriteNoCompression, 64, 48, "ICON", kSteel); }},
        {kRepairBuildingSprites,
         [] {
             return Animated(kSpriteZeroCompression, 24, 4, [](int32_t x, int32_t y, int32_t f) -> uint8_t {
                 // A spanner that pulses.
                 const bool shaft = std::abs(x - y) <= 1 && x > 5 && x < 19;
                 const bool head =
                     (x - 5) * (x - 5) + (y - 5) * (y - 5) <= 12 && !(x > 4 && y > 4 && x < 7 && y < 7);
                 return shaft || head ? static_cast<uint8_t>(64 + 3 * f) : 0;
             });
         }},
        {kEnergyBarSprites,
         [] {
             SpriteSetSource s;
             s.compressionKind = kSpriteZeroCompression;
             s.actions.push_back(Action({{LabelPicture(160, 8, "", kSteel).Frame()}}));
             std::vector<std::vector<SpriteFrameSource>> levels;
             for (const Theme* t : {&kBronze, &kTeal, &kGreen}) {
                 levels.push_back({BarPiece(*t, 4, false, 0, false).Frame(),
                                   BarPiece(*t, 152, false, 1, false).Frame(),
                                   BarPiece(*t, 4, false, 2, false).Frame()});
             }
             s.actions.push_back(Action(levels));
             s.actions.push_back(Action({{LabelPicture(80, 20, "$", kSteel).Frame()}}));
             return s;
         }},
        {kPanelNumberSprites, PanelNumberSet},
        {kMissionEndSprites,
         [] {
             SpriteSetSource s;
             s.compressionKind = kSpriteZeroCompression;
             s.actions.push_back(Action({{LabelPicture(240, 60, "임무 완수", kGreen).Frame(),
                                          LabelPicture(240, 60, "임무 실패", kBronze).Frame()},
                                         {LabelPicture(240, 60, "승리", kGreen).Frame(),
                                          LabelPicture(240, 60, "패배", kBronze).Frame()}}));
             return s;
         }},
        {kCometFogSprites,
         [] {
             return Animated(kSpriteZeroCompression, 48, 8, [](int32_t x, int32_t y, int32_t f) -> uint8_t {
                 const int32_t r2 = (x - 24) * (x - 24) + (y - 24) * (y - 24);
                 const int32_t swirl = (x * 3 + y * 5 + f * 7) % 11;
                 return r2 < 500 && swirl < 6 ? static_cast<uint8_t>(160 + std::min(15, r2 / 40)) : 0;
             });
         }},
        {kComet1FogSprites,
         [] {
             return Animated(kSpriteZeroCompression, 48, 8, [](int32_t x, int32_t y, int32_t f) -> uint8_t {
                 const int32_t r2 = (x - 24) * (x - 24) + (y - 24) * (y - 24);
                 const int32_t swirl = (x * 5 + y * 3 + f * 7) % 11;
                 return r2 < 500 && swirl < 6 ? static_cast<uint8_t>(80 + std::min(15, r2 / 40)) : 0;
             });
         }},
        {kProductionLabelSprites, ProductionLabelSet},
    };
    return makers;
}

} // namespace

SpriteSetSource InterfaceSpriteSet(const std::string& name)
{
    for (const auto& [entry, make] : Makers()) {
        if (entry == name) {
            return make();
        }
    }
    return {};
}

const std::vector<std::string>& InterfaceSpriteNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& m : Makers()) {
            out.push_back(m.first);
        }
        return out;
    }();
    return names;
}

void BuildInterfaceSprites(ContentBuild& build)
{
    for (const auto& [name, make] : Makers()) {
        build.AddData4(name, WriteSpriteSet(make()));
    }
}
