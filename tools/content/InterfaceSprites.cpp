// The interface sprite sets: the scroll-bar family in its shared layout, and labelled
// pictures for the other slots of the sprite catalogue.
#include "tools/content/InterfaceSprites.h"

#include "tools/content/GamePanelArt.h"

#include "data/SpriteCatalog.h"
#include "media/ColourTables.h"
#include "media/FontManager.h"
#include "platform/Text.h"
#include "tools/content/Content.h"
#include "tools/content/CursorSprites.h"
#include "tools/content/EffectSprites.h"
#include "tools/content/FontWriter.h"
#include "tools/content/FrontEndArt.h"
#include "tools/content/InterfaceCanvas.h"
#include "ui/ScrollControl.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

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

// --- The controls' skins ---

struct ControlSkin {
    uint8_t face;    // raised faces
    uint8_t faceLit; // highlighted faces and lit lamps
    uint8_t groove;  // the inside of tracks and troughs
    uint8_t mark;    // arrow glyphs
    uint8_t plate;   // the label panel of the plates, light under the dark captions
    bool trough;     // row 4's track is a trough round the whole slider (the filled sliders)
};

// A piece of a bar `thickness` across: 0 the start cap, 1 the strip, 2 the end cap. The
// strip is bevelled along both long sides; the caps close it with cut corners.
Canvas ControlBar(const ControlSkin& s, int32_t thickness, int32_t length, bool vertical, int piece, bool lit)
{
    Canvas c = vertical ? Canvas(thickness, length) : Canvas(length, thickness);
    for (int32_t along = 0; along < length; ++along) {
        for (int32_t across = 0; across < thickness; ++across) {
            uint8_t colour = lit ? s.faceLit : s.face;
            if (across == 0) {
                colour = kBevelOuterLit;
            } else if (across == 1) {
                colour = kBevelLit;
            } else if (across == thickness - 2) {
                colour = kBevelShade;
            } else if (across == thickness - 1) {
                colour = kBevelOuterShade;
            }
            if (piece == 0 && along == 0) {
                colour = across == 0 || across == thickness - 1 ? 0 : kBevelOuterLit;
            } else if (piece == 0 && along == 1 && across > 0 && across < thickness - 1) {
                colour = kBevelLit;
            } else if (piece == 2 && along == length - 1) {
                colour = across == 0 || across == thickness - 1 ? 0 : kBevelOuterShade;
            } else if (piece == 2 && along == length - 2 && across > 0 && across < thickness - 1) {
                colour = kBevelShade;
            }
            // Three grip lines across the end caps.
            if (piece != 1 && across > 2 && across < thickness - 3 && along > 1 && along < length - 2 &&
                along % 2 == 0) {
                colour = lit ? kBevelLit : kBevelShade;
            }
            vertical ? c.Put(across, along, colour) : c.Put(along, across, colour);
        }
    }
    return c;
}

std::vector<SpriteFrameSource> ControlBarPieces(const ControlSkin& s, int32_t thickness, bool vertical,
                                                bool lit)
{
    const int32_t strip = vertical ? 480 : 640;
    return {ControlBar(s, thickness, 5, vertical, 0, lit).Frame(),
            ControlBar(s, thickness, strip, vertical, 1, lit).Frame(),
            ControlBar(s, thickness, 5, vertical, 2, lit).Frame()};
}

// A bevelled arrow button with its triangle, pressed one pixel down and right.
Canvas ArrowButton(const ControlSkin& s, int32_t w, int32_t h, char direction, bool pressed)
{
    Canvas c(w, h, pressed ? s.faceLit : s.face);
    BevelBox(c, 0, 0, w, h, pressed, h >= 12 && w >= 12 ? 2 : 1);
    const int32_t size = std::max(2, std::min(w, h) / 2 - 1);
    const int32_t shift = pressed ? 1 : 0;
    Triangle(c, (w - 1) / 2 + shift, (h - 1) / 2 + shift, size, direction, s.mark);
    return c;
}

// The list bars' arrows and track: the track is drawn from 6 pixels under the bar's top, over
// the last two rows of the up arrow and the first two of the down arrow, which its caps leave
// clear. The groove runs under the thumb (columns 3 to 13 of the bar).
constexpr int32_t kListBarWidth = 14;
constexpr int32_t kListArrowHeight = 8;
constexpr int32_t kListThumbWidth = 11;

Canvas ListTrackPiece(const ControlSkin& s, int piece)
{
    const int32_t length = piece == 1 ? 480 : 6;
    Canvas c(kListBarWidth, length);
    for (int32_t y = 0; y < length; ++y) {
        const bool clear = (piece == 0 && y < 2) || (piece == 2 && y >= length - 2);
        if (clear) {
            continue;
        }
        c.Put(2, y, kBevelShade);
        c.Fill(3, y, kListBarWidth - 4, 1, s.groove);
        c.Put(kListBarWidth - 1, y, kBevelLit);
    }
    if (piece == 0) {
        c.Fill(2, 2, kListBarWidth - 2, 1, kBevelShade);
    } else if (piece == 2) {
        c.Fill(2, length - 3, kListBarWidth - 2, 1, kBevelLit);
    }
    return c;
}

// The sliders' arrows are 8 x 18. The plain slider's track is a thin groove; the filled
// sliders' track is a trough as high as the arrows, drawn over their inner two columns.
constexpr int32_t kSliderArrowWidth = 8;
constexpr int32_t kSliderArrowHeight = 18;
constexpr int32_t kSliderBarHeight = 12;

Canvas SliderTrackPiece(const ControlSkin& s, int piece)
{
    const int32_t length = piece == 1 ? 640 : 6;
    if (!s.trough) {
        const int32_t capLength = piece == 1 ? 640 : 3;
        Canvas c(capLength, 3);
        c.Fill(0, 0, capLength, 1, kBevelShade);
        c.Fill(0, 1, capLength, 1, s.groove);
        c.Fill(0, 2, capLength, 1, kBevelLit);
        if (piece == 0) {
            c.Fill(0, 0, 1, 3, kBevelShade);
            c.Put(0, 0, 0);
        } else if (piece == 2) {
            c.Fill(capLength - 1, 0, 1, 3, kBevelLit);
            c.Put(capLength - 1, 2, 0);
        }
        return c;
    }
    Canvas c(length, kSliderArrowHeight);
    const int32_t from = piece == 0 ? 2 : 0;
    const int32_t to = piece == 2 ? length - 2 : length;
    for (int32_t x = from; x < to; ++x) {
        c.Put(x, 0, kBevelShade);
        c.Put(x, 1, kBevelOuterShade);
        c.Fill(x, 2, 1, kSliderArrowHeight - 4, s.groove);
        c.Put(x, kSliderArrowHeight - 2, kBevelOuterLit);
        c.Put(x, kSliderArrowHeight - 1, kBevelLit);
    }
    if (piece == 0) {
        c.Fill(2, 0, 1, kSliderArrowHeight, kBevelShade);
        c.Fill(3, 1, 1, kSliderArrowHeight - 2, kBevelOuterShade);
    } else if (piece == 2) {
        c.Fill(length - 3, 0, 1, kSliderArrowHeight, kBevelLit);
        c.Fill(length - 4, 1, 1, kSliderArrowHeight - 2, kBevelOuterLit);
    }
    return c;
}

// The plates of row 1: a menu button's picture, drawn 32 pixels left of and 10 above the
// button, a lamp on the left and a label panel from column 30 whose caption starts at
// column 33 or 34, six rows down; lit and sunk while pressed. And a plain plate.
constexpr int32_t kTriPlateWidth = 128;
constexpr int32_t kTriPlateHeight = 28;

Canvas TriPlate(const ControlSkin& s, bool pressed, bool lamp)
{
    Canvas c(kTriPlateWidth, kTriPlateHeight);
    const int32_t panelX = lamp ? 30 : 0;
    c.Fill(panelX, 1, kTriPlateWidth - panelX, kTriPlateHeight - 2, pressed ? s.face : s.plate);
    BevelBox(c, panelX, 1, kTriPlateWidth - panelX, kTriPlateHeight - 2, pressed);
    if (!lamp) {
        return c;
    }
    // The lamp: a bevelled ring round a disc, lit while pressed.
    const int32_t cx = 14;
    const int32_t cy = 13;
    for (int32_t y = 0; y < kTriPlateHeight; ++y) {
        for (int32_t x = 0; x < panelX; ++x) {
            const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 > 13 * 13) {
                continue;
            }
            uint8_t colour = pressed ? s.faceLit : s.groove;
            if (d2 > 11 * 11) {
                colour = x + y < cx + cy ? kBevelOuterLit : kBevelOuterShade;
            } else if (d2 > 9 * 9) {
                colour = x + y < cx + cy ? kBevelLit : kBevelShade;
            } else if (pressed && d2 < 16 && x < cx && y < cy) {
                colour = 255; // the lamp's gleam
            }
            c.Put(x, y, colour);
        }
    }
    // A bridge from the lamp to the panel.
    c.Fill(26, cy - 2, panelX - 26, 5, s.face);
    c.Fill(26, cy - 2, panelX - 26, 1, kBevelLit);
    c.Fill(26, cy + 2, panelX - 26, 1, kBevelShade);
    return c;
}

// The skin box of row 2: a raised two-pixel bevel, a band of the face and an inner sunken
// line; the inside is filled by the drawing routine.
Canvas BoxCorner(const ControlSkin& s, int corner)
{
    Canvas c(kSkinEdge, kSkinEdge);
    const bool right = corner == 1 || corner == 3;
    const bool bottom = corner >= 2;
    for (int32_t y = 0; y < kSkinEdge; ++y) {
        for (int32_t x = 0; x < kSkinEdge; ++x) {
            const int32_t ox = right ? kSkinEdge - 1 - x : x; // depth from the outer edge
            const int32_t oy = bottom ? kSkinEdge - 1 - y : y;
            const int32_t depth = std::min(ox, oy);
            // Which side the pixel belongs to: the lit sides where the nearer edge is the
            // top or the left one.
            const bool litSide = ox < oy ? !right : !bottom;
            uint8_t colour = s.face;
            if (depth == 0) {
                colour = litSide ? kBevelOuterLit : kBevelOuterShade;
            } else if (depth == 1) {
                colour = litSide ? kBevelLit : kBevelShade;
            } else if (depth == 4) {
                colour = litSide ? kBevelShade : kBevelLit;
            }
            if (ox == 0 && oy == 0) {
                colour = 0;
            }
            c.Put(x, y, colour);
        }
    }
    return c;
}

Canvas BoxStrip(const ControlSkin& s, int strip)
{
    const bool horizontal = strip == 0 || strip == 2;
    const bool far = strip == 2 || strip == 3; // the bottom and right sides
    Canvas c = horizontal ? Canvas(640, kSkinEdge) : Canvas(kSkinEdge, 480);
    const uint8_t byDepth[kSkinEdge] = {far ? kBevelOuterShade : kBevelOuterLit,
                                        far ? kBevelShade : kBevelLit,
                                        s.face,
                                        s.face,
                                        far ? kBevelLit : kBevelShade,
                                        s.face};
    for (int32_t along = 0; along < (horizontal ? 640 : 480); ++along) {
        for (int32_t k = 0; k < kSkinEdge; ++k) {
            const uint8_t colour = byDepth[far ? kSkinEdge - 1 - k : k];
            horizontal ? c.Put(along, k, colour) : c.Put(k, along, colour);
        }
    }
    return c;
}

// One set of the scroll-bar family; `thumb` is the width of the vertical bar of row 0.
SpriteSetSource ControlSkinSet(const ControlSkin& s, int32_t thumb)
{
    SpriteSetSource set;
    set.compressionKind = kSpriteNoCompression;
    set.actions.push_back(
        Action({ControlBarPieces(s, thumb, true, false), ControlBarPieces(s, thumb, true, true)}));
    set.actions.push_back(Action({{TriPlate(s, false, true).Frame(), TriPlate(s, true, true).Frame()},
                                  {TriPlate(s, false, false).Frame()}}));
    set.actions.push_back(Action(
        {{BoxCorner(s, 0).Frame(), BoxCorner(s, 1).Frame(), BoxCorner(s, 2).Frame(), BoxCorner(s, 3).Frame()},
         {BoxStrip(s, 0).Frame(), BoxStrip(s, 1).Frame(), BoxStrip(s, 2).Frame(), BoxStrip(s, 3).Frame()}}));
    set.actions.push_back(
        Action({{ArrowButton(s, kListBarWidth, kListArrowHeight, 'u', false).Frame(),
                 ArrowButton(s, kListBarWidth, kListArrowHeight, 'u', true).Frame()},
                {ArrowButton(s, kListBarWidth, kListArrowHeight, 'd', false).Frame(),
                 ArrowButton(s, kListBarWidth, kListArrowHeight, 'd', true).Frame()},
                {ListTrackPiece(s, 0).Frame(), ListTrackPiece(s, 1).Frame(), ListTrackPiece(s, 2).Frame()}}));
    set.actions.push_back(Action(
        {{ArrowButton(s, kSliderArrowWidth, kSliderArrowHeight, 'l', false).Frame(),
          ArrowButton(s, kSliderArrowWidth, kSliderArrowHeight, 'l', true).Frame()},
         {ArrowButton(s, kSliderArrowWidth, kSliderArrowHeight, 'r', false).Frame(),
          ArrowButton(s, kSliderArrowWidth, kSliderArrowHeight, 'r', true).Frame()},
         {SliderTrackPiece(s, 0).Frame(), SliderTrackPiece(s, 1).Frame(), SliderTrackPiece(s, 2).Frame()}}));
    set.actions.push_back(Action({ControlBarPieces(s, kSliderBarHeight, false, false),
                                  ControlBarPieces(s, kSliderBarHeight, false, true)}));
    return set;
}

// The faces of each set: steel for the game panel, and each menu family's own hue.
const ControlSkin kPanelSkin{136, 138, 133, 255, 139, false};
const ControlSkin kSideSkin{118, 123, 113, 255, 139, true};
const ControlSkin kListSkin{86, 91, 81, 255, 139, false};
const ControlSkin kWalkerSkin{104, 108, 98, 255, 139, true};
const ControlSkin kResultSkin{148, 153, 142, 255, 139, false};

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
    // A 19-pixel title bar over the window's top and a 3-pixel border round the rest: the
    // map view window places its view 3 pixels in from the sides and the bottom and 19 below
    // the top, its title icon at (19, 0) and its three buttons in the top-right corner.
    constexpr int32_t kTitle = 19;
    constexpr int32_t kEdge = 3;
    constexpr int32_t kLeftCorner = 40;
    constexpr int32_t kRightCorner = 90;
    // A piece of the frame of width x height at (ox, oy) of a window of ww x wh: the outer
    // dark line, a light line inside it on the top and left, a shade line on the bottom and
    // right, the title bar's face with a groove under it.
    auto piece = [&](int32_t width, int32_t height, int32_t ox, int32_t oy, int32_t ww, int32_t wh) {
        Canvas c(width, height, kSteel.base);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const int32_t wx = ox + x;
                const int32_t wy = oy + y;
                uint8_t colour = kSteel.base;
                if (wx == 0 || wy == 0 || wx == ww - 1 || wy == wh - 1) {
                    colour = kSteel.dark;
                } else if (wx == 1 || wy == 1) {
                    colour = kSteel.light;
                } else if (wx == ww - 2 || wy == wh - 2 || wy == kTitle - 1) {
                    colour = kSteel.shade;
                } else if (wy > 2 && wy < kTitle - 2 && wx > 2 && wx < ww - 3 && (wx + wy) % 4 == 0) {
                    colour = kSteel.shade; // the title bar's grip
                }
                c.Put(x, y, colour);
            }
        }
        return c.Frame();
    };
    // The pieces are cut from a 640 x 480 window: corners at its corners, strips from along
    // its sides (clear of the corners, as they are drawn from their first pixel on).
    constexpr int32_t W = 640;
    constexpr int32_t H = 480;
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    s.actions.push_back(Action(
        {{piece(kLeftCorner, kTitle, 0, 0, W, H), piece(kRightCorner, kTitle, W - kRightCorner, 0, W, H),
          piece(kLeftCorner, kEdge, 0, H - kEdge, W, H),
          piece(kRightCorner, kEdge, W - kRightCorner, H - kEdge, W, H)},
         {piece(W, kTitle, kLeftCorner, 0, W * 4, H), piece(kEdge, H, W - kEdge, kTitle, W, H * 4),
          piece(W, kEdge, kLeftCorner, H - kEdge, W * 4, H), piece(kEdge, H, 0, kTitle, W, H * 4)}}));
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

// The lobby rows' boxes ("WalkerBox.spt", run-length): row 0, index 0 frame 0 the name box
// (95 x 21), frame 1 the army list's box with its arrow tab (102 x 21), frame 2 the box round
// a colour swatch (23 x 21); index 1 frame 0 the marker before the last row. The boxes are
// sunken frames with a clear inside, so the page's background shows through.
SpriteSetSource WalkerBoxSet()
{
    auto box = [](int32_t w, int32_t h, bool tab) {
        Canvas c(w, h);
        BevelBox(c, 0, 0, w, h, true);
        if (tab) {
            const int32_t tabX = w - 16;
            c.Fill(tabX, 2, 14, h - 4, kWalkerSkin.face);
            BevelBox(c, tabX, 2, 14, h - 4, false, 1);
            Triangle(c, tabX + 6, h / 2, 4, 'd', kWalkerSkin.mark);
        }
        return c.Frame();
    };
    Canvas marker(6, 9);
    for (int32_t k = 0; k < 5; ++k) {
        marker.Fill(k, k, 1, 9 - 2 * k, k == 0 ? kBevelOuterShade : 66);
    }
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    s.actions.push_back(
        Action({{box(95, 21, false), box(102, 21, true), box(23, 21, false)}, {marker.Frame()}}));
    return s;
}

// The colour swatches ("Color.spt", drawn opaque inside a 23 x 21 box): row 0, index 0 the
// colours a row may choose, index 1 the same colours hatched, for the other side; frame k
// is player colour k.
SpriteSetSource ColourSet()
{
    static const uint8_t kPlayerColours[8] = {115, 33, 102, 66, 140, 48, 56, 19};
    std::vector<SpriteFrameSource> chosen;
    std::vector<SpriteFrameSource> other;
    for (uint8_t colour : kPlayerColours) {
        Canvas a(21, 19, colour);
        a.Bevel(0, 0, 21, 19, 63, 13);
        chosen.push_back(a.Frame());
        // The same colour under a dark hatch, sunk.
        Canvas b(21, 19, colour);
        for (int32_t y = 0; y < 19; ++y) {
            for (int32_t x = 0; x < 21; ++x) {
                if ((x + y) % 3 != 0) {
                    b.Put(x, y, 13);
                }
            }
        }
        b.Bevel(0, 0, 21, 19, 13, 63);
        other.push_back(b.Frame());
    }
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    s.actions.push_back(Action({chosen, other}));
    return s;
}

// Where the options pages' arc sliders stand: the track's left end and the thumb's travel
// (the track's 104 pixels less the 20 of the thumb of 101 positions).
constexpr int32_t kArcTrackX = 359;
constexpr int32_t kArcTrackY = 290;
constexpr int32_t kArcThumbTravel = 84;
// The main panel object's place.
// The options page draws the arc slider with the panel object moved to its origin.
constexpr int32_t kPanelX = 120;
constexpr int32_t kPanelY = 150;

// The main game panel ("MainGamePanel.spt", run-length): row 0 the panel picture; row 12,
// index 9 the arc slider's knob and index 11 its 25 segments. Segment k lights at position
// 4k; it stands under the knob's path there, a bar that grows and warms from green through
// yellow to red. The object draws frame k at its place plus the offset of frame 0 plus, for
// k above 0, that of frame k, so frame 0's offset is the first segment's place and the others
// are relative to it.
SpriteSetSource MainGamePanelSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    s.actions = GamePanelHead();
    std::vector<std::vector<SpriteFrameSource>> arc(12);
    Canvas knob(11, 9);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            const int32_t d2 = (x - 5) * (x - 5) * 16 + (y - 4) * (y - 4) * 25;
            if (d2 > 400) {
                continue;
            }
            uint8_t colour = kPanelSkin.face;
            if (d2 > 250) {
                colour = x + y < 9 ? kBevelLit : kBevelShade;
            } else if (x >= 3 && x <= 4 && y >= 2 && y <= 3) {
                colour = 255;
            }
            knob.Put(x, y, colour);
        }
    }
    arc[9].push_back(knob.Frame());
    int32_t firstX = 0;
    int32_t firstY = 0;
    for (int32_t k = 0; k < 25; ++k) {
        const int32_t i = kArcThumbTravel * (4 * k) / 100;
        const int32_t x = kArcTrackX + i + 10;
        const int32_t top = kArcTrackY + (i <= 81 ? kArcTrack[i] : -i) + 16;
        const int32_t height = 4 + k / 3;
        const uint8_t colour = k < 10 ? static_cast<uint8_t>(100 + k / 2) : k < 18 ? 68 : 35;
        Canvas bar(3, height, colour);
        bar.Fill(0, 0, 3, 1, static_cast<uint8_t>(colour + 3));
        bar.Fill(0, height - 1, 3, 1, static_cast<uint8_t>(colour - 3));
        const int32_t dx = k == 0 ? x - kPanelX : x - firstX;
        const int32_t dy = k == 0 ? top - kPanelY : top - firstY;
        if (k == 0) {
            firstX = x;
            firstY = top;
        }
        arc[11].push_back(bar.Frame(dx, dy));
    }
    const std::vector<std::vector<SpriteFrameSource>> options = GameMenuOptionsFrames();
    for (size_t i = 0; i < options.size(); ++i) {
        arc[i] = options[i];
    }
    s.actions.push_back(Action(arc));
    for (SpriteActionSource& row : GamePanelTail()) {
        s.actions.push_back(std::move(row));
    }
    return s;
}

using Maker = std::function<SpriteSetSource()>;

// Every set by entry name, in pack order.
const std::vector<std::pair<std::string, Maker>>& Makers()
{
    static const std::vector<std::pair<std::string, Maker>> makers = {
        {kScrollBarSprites, [] { return ControlSkinSet(kPanelSkin, kBarThickness); }},
        {kNewScrollBarSprites, [] { return ControlSkinSet(kSideSkin, kBarThickness); }},
        {kTScrollBarSprites, [] { return ControlSkinSet(kListSkin, kListThumbWidth); }},
        {kWalkerScrollBarSprites, [] { return ControlSkinSet(kWalkerSkin, kListThumbWidth); }},
        {kGameResultScrollBarSprites, [] { return ControlSkinSet(kResultSkin, kListThumbWidth); }},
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
        {kWalkerBoxSprites, WalkerBoxSet},
        {kMainGamePanelSprites, MainGamePanelSet},
        {kLoaderSprites, LoaderSet},
        {kAlienEarthBackSprites, AlienEarthBackSet},
        {kColourSprites, ColourSet},
        {kSpriteChooseDataSprites, SpriteChooseDataSet},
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
        {kEnergyBarSprites, EnergyBarSet},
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
        {kCometFogSprites, [] { return CometFogSpriteSet(true); }},
        {kComet1FogSprites, [] { return CometFogSpriteSet(false); }},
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
