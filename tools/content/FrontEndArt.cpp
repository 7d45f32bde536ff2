// The front end's and the loading screen's pictures.
#include "tools/content/FrontEndArt.h"

#include "tools/content/InterfaceCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// --- Colours ---
// The screen palettes' own ramps (tools/content/Palettes.cpp) and the shared ones.
constexpr Ramp kTheme{176, 19};      // the screen's hue, dark to light
constexpr Ramp kGold{195, 19};       // the interface's gold
constexpr Ramp kTintedGrey{214, 19}; // greys with a touch of the screen's hue
constexpr Ramp kThemeLight{240, 14}; // the hue to white
constexpr Ramp kSteel{133, 7};
constexpr Ramp kBlueLow{112, 5};  // the Earth blue's dark half (117 and up are the texts)
constexpr Ramp kBlueHigh{122, 6}; // its light end
constexpr Ramp kTeal{80, 16};
constexpr Ramp kGreenLow{101, 10}; // the green past the bevel colours, short of the shadow
constexpr Ramp kBronze{140, 18};
constexpr Ramp kLime{160, 16};
constexpr Ramp kOrange{42, 13};
constexpr Ramp kRed{29, 13};
constexpr uint8_t kWhite = 255;
constexpr uint8_t kPaleGrey = 63;
constexpr uint8_t kLightGrey = 62;
constexpr uint8_t kMidGrey = 15;
constexpr uint8_t kDarkGrey = 13;
constexpr uint8_t kBlack = 98; // the interface's darkest bevel, black in every screen palette

constexpr int32_t kScreenW = 640;
constexpr int32_t kScreenH = 480;

SpriteActionSource Row(std::vector<std::vector<SpriteFrameSource>> indices)
{
    return {"Stand", std::move(indices)};
}

// --- Deterministic noise ---

uint32_t Hash(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

int32_t FloorDiv(int32_t a, int32_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// 0 to 255, smooth over cells of the given size.
int32_t ValueNoise(int32_t x, int32_t y, int32_t cell, uint32_t seed)
{
    const int32_t gx = FloorDiv(x, cell);
    const int32_t gy = FloorDiv(y, cell);
    const int32_t tx = (x - gx * cell) * 256 / cell;
    const int32_t ty = (y - gy * cell) * 256 / cell;
    const int32_t sx = tx * tx * (768 - 2 * tx) / 65536;
    const int32_t sy = ty * ty * (768 - 2 * ty) / 65536;
    const int32_t a = static_cast<int32_t>(Hash(gx, gy, seed) & 255);
    const int32_t b = static_cast<int32_t>(Hash(gx + 1, gy, seed) & 255);
    const int32_t c = static_cast<int32_t>(Hash(gx, gy + 1, seed) & 255);
    const int32_t d = static_cast<int32_t>(Hash(gx + 1, gy + 1, seed) & 255);
    const int32_t top = a * (256 - sx) + b * sx;
    const int32_t bottom = c * (256 - sx) + d * sx;
    return (top / 256 * (256 - sy) + bottom / 256 * sy) / 256;
}

int32_t Fractal(int32_t x, int32_t y, uint32_t seed, int32_t scale = 96)
{
    return (ValueNoise(x, y, scale, seed) * 4 + ValueNoise(x, y, scale / 2, seed + 1) * 2 +
            ValueNoise(x, y, scale / 4, seed + 2) + ValueNoise(x, y, scale / 8, seed + 3)) /
           8;
}

int32_t ISqrt(int64_t v)
{
    if (v <= 0) {
        return 0;
    }
    int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) {
        --r;
    }
    while ((r + 1) * (r + 1) <= v) {
        ++r;
    }
    return static_cast<int32_t>(r);
}

constexpr int32_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// 1 for a share `level` / 16 of the pixels, spread evenly.
bool Dithered(int32_t level, int32_t x, int32_t y)
{
    return level > kBayer[y & 3][x & 3];
}

// --- Skies, stars and worlds ---

// Deep space in the screen's hue: dark at the top, a little lighter towards `glowY`, with
// clouds of nebula.
void Sky(Canvas& c, uint32_t seed, int32_t glowY, int32_t nebula)
{
    for (int32_t y = 0; y < c.h; ++y) {
        const int32_t toGlow = std::abs(y - glowY);
        const int32_t base = std::max(4, 70 - toGlow * 70 / std::max(1, c.h));
        for (int32_t x = 0; x < c.w; ++x) {
            const int32_t n = Fractal(x, y, seed, 128) - 128;
            const int32_t cloud = std::max(0, n) * nebula / 64;
            c.Put(x, y, kTheme.At(base + cloud, x, y));
        }
    }
}

void Stars(Canvas& c, uint32_t seed, int32_t count, int32_t bottom)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t h = Hash(i, 17, seed);
        const int32_t x = static_cast<int32_t>(h % static_cast<uint32_t>(c.w));
        const int32_t y = static_cast<int32_t>((h >> 12) % static_cast<uint32_t>(std::max(1, bottom)));
        const uint32_t kind = (h >> 24) % 16;
        if (kind < 9) {
            c.Put(x, y, kind < 5 ? kMidGrey : kLightGrey);
        } else if (kind < 14) {
            c.Put(x, y, kPaleGrey);
        } else {
            // A bright star with four short rays.
            c.Put(x, y, kWhite);
            c.Put(x - 1, y, kLightGrey);
            c.Put(x + 1, y, kLightGrey);
            c.Put(x, y - 1, kLightGrey);
            c.Put(x, y + 1, kLightGrey);
            if (kind == 15) {
                c.Put(x - 2, y, kMidGrey);
                c.Put(x + 2, y, kMidGrey);
                c.Put(x, y - 2, kMidGrey);
                c.Put(x, y + 2, kMidGrey);
            }
        }
    }
}

struct WorldLook {
    Ramp sea;
    Ramp land;
    Ramp air;          // the lit rim and the haze round the world
    int32_t landShare; // noise above 255 - landShare is land
    int32_t landLight; // the land's brightness against the sea's, of 256
    uint32_t seed;
    int32_t lightX; // the direction of the light, x and y (down) and towards the viewer, of 256
    int32_t lightY;
    int32_t lightZ;
};

// A lit sphere with seas and lands, its atmosphere glowing at the rim.
void World(Canvas& c, int32_t cx, int32_t cy, int32_t r, const WorldLook& look)
{
    const int32_t haze = std::max(4, r / 24);
    const int64_t r2 = int64_t{r} * r;
    for (int32_t y = std::max(0, cy - r - haze); y < std::min(c.h, cy + r + haze + 1); ++y) {
        for (int32_t x = std::max(0, cx - r - haze); x < std::min(c.w, cx + r + haze + 1); ++x) {
            const int32_t dx = x - cx;
            const int32_t dy = y - cy;
            const int64_t d2 = int64_t{dx} * dx + int64_t{dy} * dy;
            const int32_t d = ISqrt(d2);
            // The side facing the light, for both the surface and the haze.
            const int32_t facing = (dx * look.lightX + dy * look.lightY) / std::max(1, r);
            if (d2 > r2) {
                const int32_t out = d - r;
                if (out < haze && facing > -64) {
                    const int32_t strength =
                        (haze - out) * 16 / haze * std::clamp(facing + 128, 0, 256) / 256;
                    if (Dithered(strength, x, y)) {
                        c.Put(x, y, look.air.At(120 + strength * 6, x, y));
                    }
                }
                continue;
            }
            const int32_t nz = ISqrt(r2 - d2);
            const int32_t light = (dx * look.lightX + dy * look.lightY + nz * look.lightZ) / std::max(1, r);
            const int32_t level = std::clamp(24 + light * 210 / 256, 6, 250);
            // The surface seen on the sphere: the noise is squeezed towards the rim.
            const int32_t sx = cx + dx * r / std::max(1, nz + r / 3) * 2;
            const int32_t sy = cy + dy * r / std::max(1, nz + r / 3) * 2;
            const int32_t n = Fractal(sx, sy, look.seed, std::max(16, r / 2));
            const bool land = n > 255 - look.landShare;
            uint8_t colour =
                land ? look.land.At(level * look.landLight / 256, x, y) : look.sea.At(level, x, y);
            // Polar ice and a few bright clouds.
            const int32_t cloud = Fractal(sx + 977, sy + 311, look.seed + 9, std::max(12, r / 4));
            if (cloud > 196 && level > 60) {
                colour = level > 150 ? kPaleGrey : kLightGrey;
            }
            // The lit rim.
            if (r - d < std::max(2, r / 60) && light > 40) {
                colour = look.air.At(200, x, y);
            }
            c.Put(x, y, colour);
        }
    }
}

// --- Interface parts ---

// A raised steel frame (`border` pixels) round a sunken face of dark tinted grey.
void Panel(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t border = 5)
{
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            const bool edge = i < border || j < border || i >= w - border || j >= h - border;
            if (edge) {
                c.Put(x + i, y + j, kSteel.At(150 - j * 60 / std::max(1, h), x + i, y + j));
            } else {
                c.Put(x + i, y + j, kTintedGrey.At(14 + j * 22 / std::max(1, h), x + i, y + j));
            }
        }
    }
    BevelBox(c, x, y, w, h, false, 2);
    BevelBox(c, x + border - 1, y + border - 1, w - 2 * border + 2, h - 2 * border + 2, true, 1);
    // Rivets in the corners of the frame.
    const int32_t inset = border / 2;
    for (const auto& [rx, ry] :
         {std::pair{x + inset, y + inset}, std::pair{x + w - 1 - inset, y + inset},
          std::pair{x + inset, y + h - 1 - inset}, std::pair{x + w - 1 - inset, y + h - 1 - inset}}) {
        c.Put(rx, ry, kPaleGrey);
        c.Put(rx + 1, ry + 1, kDarkGrey);
    }
}

// A thin gold line with a bright middle, as a divider.
void Divider(Canvas& c, int32_t x, int32_t y, int32_t w)
{
    for (int32_t i = 0; i < w; ++i) {
        const int32_t fromMiddle = std::abs(i - w / 2) * 256 / std::max(1, w / 2);
        c.Put(x + i, y, kGold.At(230 - fromMiddle * 160 / 256, x + i, y));
        c.Put(x + i, y + 1, kGold.At(90 - fromMiddle * 60 / 256, x + i, y + 1));
    }
}

// A push button's picture: a bevelled steel plate with its caption; lit, the plate glows
// gold and the caption turns dark.
Canvas Plate(int32_t w, int32_t h, const std::string& caption, bool lit)
{
    Canvas c(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t level = (lit ? 235 : 175) - y * (lit ? 110 : 100) / std::max(1, h - 1);
            c.Put(x, y, (lit ? kGold : kSteel).At(level, x, y));
        }
    }
    BevelBox(c, 0, 0, w, h, false, 2);
    // A groove under the top edge.
    c.Fill(3, 3, w - 6, 1, lit ? kGold.Plain(250) : kSteel.Plain(230));
    const int32_t textLeft = (w - TextWidth(caption)) / 2;
    const int32_t top = (h - 16) / 2;
    if (lit) {
        c.Text(textLeft + 1, top + 1, caption, kGold.Plain(255));
        c.Text(textLeft, top, caption, kBlack);
    } else {
        c.Text(textLeft + 1, top + 1, caption, kBlack);
        c.Text(textLeft, top, caption, kWhite);
    }
    return c;
}

// A title: large letters in gold with a Korean line under them, on a dark sunken plate. The
// pages draw it opaque, so it fills its whole rectangle.
Canvas TitlePlate(int32_t w, int32_t h, const std::string& title, int32_t scale, const std::string& korean)
{
    Canvas c(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            c.Put(x, y, kTheme.At(24 + y * 36 / h, x, y));
        }
    }
    BevelBox(c, 0, 0, w, h, true, 2);
    Divider(c, 6, 3, w - 12);
    Divider(c, 6, h - 5, w - 12);
    const int32_t bigWidth = TextWidth(title) * scale;
    const int32_t bigHeight = 16 * scale;
    const int32_t lines = bigHeight + (korean.empty() ? 0 : 16);
    const int32_t top = (h - lines) / 2;
    c.BigText((w - bigWidth) / 2, top, title, scale, kGold, kBlack, 0);
    if (!korean.empty()) {
        c.CentredTextAt(w / 2, top + bigHeight, korean, kThemeLight.Plain(200), kBlack);
    }
    return c;
}

// A darker band over the whole width where the pages' titles stand, between gold lines,
// and a steel rim round the screen.
void TitleStrip(Canvas& c, int32_t y, int32_t h)
{
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < c.w; ++i) {
            c.Put(i, y + j, kTheme.At(6 + std::abs(j - h / 2) * 20 / std::max(1, h), i, y + j));
        }
    }
    Divider(c, 0, y, c.w);
    Divider(c, 0, y + h - 2, c.w);
    BevelBox(c, 0, 0, c.w, c.h, false, 3);
}

// A grid of faint lines in the theme, every `step` pixels.
void Grid(Canvas& c, int32_t step, int32_t top, int32_t bottom)
{
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = 0; x < c.w; ++x) {
            if (x % step == 0 || (y - top) % step == 0) {
                const uint8_t under = c.Get(x, y);
                if (under >= kTheme.first && under < kTheme.first + kTheme.count - 3) {
                    c.Put(x, y, static_cast<uint8_t>(under + 2));
                }
            }
        }
    }
}

// --- The pictures ---

const WorldLook kEarthLook{kBlueLow, kGreenLow, kThemeLight, 110, 170, 7, 190, -110, 130};

// The main menu: a world rising under the stars, the game's name, and the menu's console
// with its six buttons.
struct MenuButton {
    const char* caption;
    int32_t x, y, w, h;
};
const MenuButton kMainMenuButtons[6] = {
    {"SINGLEPLAY", 450, 183, 105, 28}, {"MULTIPLAY", 452, 218, 99, 28}, {"SKIRMISH", 457, 253, 86, 26},
    {"INTRO", 461, 290, 79, 23},       {"CREDIT", 460, 324, 81, 26},    {"EXIT", 471, 357, 64, 27},
};

Canvas MainMenuBackground()
{
    Canvas c(kScreenW, kScreenH);
    Sky(c, 11, 300, 48);
    Stars(c, 11, 420, 330);
    World(c, 170, 720, 470, kEarthLook);
    // A small alien moon high on the right.
    World(c, 352, 86, 30, {kLime, kBronze, kLime, 90, 200, 23, -170, -60, 150});
    c.BigText(36, 70, "TARNVALE", 4, kGold, kBlack, kDarkGrey);
    c.BigText(52, 146, "지구 대 비지두", 2, kThemeLight, kBlack, kDarkGrey);
    Divider(c, 40, 186, 300);
    c.ShadowText(44, 194, "Earth against the Vizidu", kLightGrey, kBlack);
    // The console.
    Panel(c, 432, 138, 141, 262, 6);
    c.CentredTextAt(502, 150, "메인 메뉴", kGold.Plain(240), kBlack);
    Divider(c, 444, 170, 117);
    for (const MenuButton& b : kMainMenuButtons) {
        c.Paste(Plate(b.w, b.h, b.caption, false), b.x, b.y);
    }
    c.ShadowText(12, 458, "Tarnvale", kMidGrey, kBlack);
    return c;
}

// The single-player page: a console in the middle of the screen over a nearer world.
Canvas SinglePlayerBackground()
{
    Canvas c(kScreenW, kScreenH);
    Sky(c, 29, 420, 56);
    Stars(c, 29, 380, 480);
    World(c, 600, 330, 230, kEarthLook);
    World(c, 70, 90, 44, {kBronze, kRed, kOrange, 120, 230, 31, 160, 80, 160});
    Panel(c, 216, 174, 206, 178, 6);
    Divider(c, 232, 250, 174);
    // Where the "PREVIOUS" button sits.
    Panel(c, 504, 378, 114, 55, 4);
    return c;
}

// The set-up screens' background: a dark field under a grid, a header band and the pad of
// the buttons at the bottom right. The lists that drop down over it show it through their
// items, so it stays dark where they open.
Canvas SetUpBackground()
{
    Canvas c(kScreenW, kScreenH);
    Sky(c, 43, 480, 24);
    Stars(c, 43, 160, 480);
    Grid(c, 32, 0, 480);
    TitleStrip(c, 44, 56);
    Panel(c, 488, 296, 134, 128, 5);
    return c;
}

// The single-player page's buttons and title.
struct PageButton {
    const char* caption;
    int32_t w, h;
};
const PageButton kSinglePlayerButtons[3] = {
    {"NEW GAME", 126, 33}, {"LOAD GAME", 127, 31}, {"PREVIOUS", 92, 35}};

// The skirmish set-up page's panels.
Canvas PlayersPanel()
{
    Canvas c(272, 220);
    Panel(c, 0, 0, c.w, c.h, 5);
    c.ShadowText(12, 10, "PLAYERS", kGold.Plain(240), kBlack);
    c.ShadowText(76, 10, "플레이어", kLightGrey, kBlack);
    c.ShadowText(17, 27, "이름", kLightGrey, kBlack);
    c.ShadowText(111, 27, "군대", kLightGrey, kBlack);
    c.ShadowText(207, 27, "색", kLightGrey, kBlack);
    Divider(c, 8, 44, c.w - 16);
    return c;
}

Canvas ScenarioPanel()
{
    Canvas c(240, 186);
    Panel(c, 0, 0, c.w, c.h, 5);
    c.ShadowText(12, 10, "SCENARIO", kGold.Plain(240), kBlack);
    c.ShadowText(92, 10, "지도", kLightGrey, kBlack);
    Divider(c, 8, 30, c.w - 16);
    // The well of the list, under its rows.
    BevelBox(c, 14, 52, 188, 116, true, 1);
    return c;
}

Canvas SlidersPanel()
{
    Canvas c(418, 78);
    Panel(c, 0, 0, c.w, c.h, 5);
    // Over the start units (x 65), opponents (210) and level (342) sliders; the page writes
    // the first two values at (132, 350) and (284, 350).
    c.ShadowText(19, 18, "유니트", kLightGrey, kBlack);
    c.ShadowText(187, 18, "상대", kLightGrey, kBlack);
    c.ShadowText(288, 18, "컴퓨터 수준", kLightGrey, kBlack);
    return c;
}

// --- The statistics table ---

constexpr int32_t kTableRows = 6;
constexpr int32_t kBarWidth = 62;
constexpr int32_t kBarHeight = 11;
constexpr int32_t kFillCapWidth = 3;
constexpr int32_t kFillCapHeight = 9;
constexpr int32_t kFillMiddleWidth = 60;
// The thickness of a row's filled bar: the page draws the middle piece 3, 2 or 1 pixels
// under the ends, by row.
constexpr int32_t kFillThickness[kTableRows] = {3, 5, 7, 5, 5, 7};

// A row's badge: a shield (Earth) or an orb (Vizidu) with the row's rank, in a sunken slot
// (the page draws it opaque). The badges stand left of the names, which start at x 51, so
// they are at most 20 wide.
Canvas Badge(int32_t row, bool vizidu)
{
    Canvas c(20, 26);
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x) {
            c.Put(x, y, kTintedGrey.At(20 + y * 3, x, y));
        }
    }
    BevelBox(c, 0, 0, c.w, c.h, true, 1);
    for (int32_t y = 1; y < c.h - 1; ++y) {
        for (int32_t x = 1; x < c.w - 1; ++x) {
            // Twice the distance from the middle, in half pixels.
            const int32_t dx = std::abs(x * 2 - (c.w - 1));
            const int32_t dy = y * 2 - (c.h - 1);
            bool inside = false;
            bool rim = false;
            if (vizidu) {
                const int32_t d2 = dx * dx + dy * dy;
                inside = d2 <= 17 * 17;
                rim = d2 > 14 * 14;
            } else {
                // A shield: straight top, the sides curving to a point.
                const int32_t half = y < 11 ? 16 : 16 - (y - 11) * (y - 11) * 16 / 169;
                inside = dx <= half && y >= 3 && y <= 23;
                rim = inside && (dx > half - 3 || y < 5);
            }
            if (!inside) {
                continue;
            }
            const int32_t level = 220 - (x + y) * 150 / (c.w + c.h);
            uint8_t colour = vizidu ? kLime.At(level, x, y) : kBlueHigh.At(level, x, y);
            if (rim) {
                colour = kGold.At(level + 20, x, y);
            }
            c.Put(x, y, colour);
        }
    }
    const std::string rank = std::to_string(row + 1);
    c.Text((c.w - 8) / 2 + 1, 6, rank, kBlack);
    c.Text((c.w - 8) / 2, 5, rank, kWhite);
    return c;
}

// The trough a bar fills: sunken, dark inside.
Canvas EmptyBar()
{
    Canvas c(kBarWidth, kBarHeight);
    c.Fill(1, 1, kBarWidth - 2, kBarHeight - 2, kDarkGrey);
    for (int32_t x = 1; x < kBarWidth - 1; x += 6) {
        c.Fill(x, 1, 1, kBarHeight - 2, kBlack);
    }
    BevelBox(c, 0, 0, kBarWidth, kBarHeight, true, 1);
    return c;
}

// The filled bar's pieces for one row: the ends are as high as the trough's inside, with the
// row's thickness of colour in their middle rows; the middle piece is that thickness alone.
std::vector<SpriteFrameSource> FillPieces(int32_t row, Ramp ramp)
{
    const int32_t t = kFillThickness[row];
    const int32_t top = (kFillCapHeight - t) / 2;
    const auto shade = [&](int32_t j) { return 250 - j * 160 / std::max(1, t - 1); };
    Canvas left(kFillCapWidth, kFillCapHeight);
    Canvas right(kFillCapWidth, kFillCapHeight);
    for (int32_t j = 0; j < t; ++j) {
        for (int32_t i = 0; i < kFillCapWidth; ++i) {
            // Rounded ends: the outer column is one pixel shorter at both edges.
            const bool cut = (j == 0 || j == t - 1) && t > 3;
            if (!(cut && i == 0)) {
                left.Put(i, top + j, ramp.At(shade(j), i, j));
            }
            if (!(cut && i == kFillCapWidth - 1)) {
                right.Put(i, top + j, i == kFillCapWidth - 1 ? ramp.Plain(255) : ramp.At(shade(j), i, j));
            }
        }
    }
    Canvas middle(kFillMiddleWidth, t);
    for (int32_t j = 0; j < t; ++j) {
        for (int32_t i = 0; i < kFillMiddleWidth; ++i) {
            middle.Put(i, j, ramp.At(shade(j) - (i % 6 == 5 ? 40 : 0), i, j));
        }
    }
    return {left.Frame(), middle.Frame(), right.Frame()};
}

// The result pages' background: the header, the columns' headings, a band per row with a
// slot for its badge, and the pad of the "OK" button.
Canvas ResultBackground()
{
    Canvas c(kScreenW, kScreenH);
    Sky(c, 61, 0, 40);
    Stars(c, 61, 220, 480);
    TitleStrip(c, 44, 56);
    Panel(c, 10, 100, 620, 254, 5);
    struct Heading {
        int32_t x; // the column's left edge
        int32_t width;
        const char* top;
        const char* bottom;
    };
    const Heading kHeadings[] = {{51, 78, "플레이어", ""},    {164, 62, "유니트", "손실"},
                                 {238, 62, "유니트", "파괴"}, {315, 62, "건물", "손실"},
                                 {390, 62, "건물", "파괴"},   {466, 62, "광물", "획득"},
                                 {543, 62, "점수", ""}};
    for (const Heading& h : kHeadings) {
        const int32_t cx = h.x + h.width / 2;
        c.CentredTextAt(cx, h.bottom[0] ? 104 : 113, h.top, kGold.Plain(235), kBlack);
        if (h.bottom[0]) {
            c.CentredTextAt(cx, 122, h.bottom, kGold.Plain(235), kBlack);
        }
    }
    Divider(c, 18, 141, 604);
    for (int32_t i = 0; i < kTableRows; ++i) {
        const int32_t y = 149 + 32 * i - 6;
        for (int32_t j = 0; j < 30; ++j) {
            for (int32_t x = 50; x < 620; ++x) {
                if (i % 2 == 0) {
                    c.Put(x, y + j, kTintedGrey.At(30, x, y + j));
                }
            }
        }
    }
    return c;
}

// --- The loading screen ---

constexpr int32_t kLoaderBarHeight = 12;
constexpr int32_t kLoaderCapWidth = 6;

Canvas LoaderBackground(bool vizidu)
{
    Canvas c(kScreenW, kScreenH);
    Sky(c, vizidu ? 71 : 73, 360, 56);
    Stars(c, vizidu ? 71 : 73, 360, 400);
    if (vizidu) {
        World(c, 320, 760, 470, {kBronze, kLime, kLime, 120, 200, 41, -200, -60, 140});
        World(c, 540, 92, 56, {kBronze, kRed, kOrange, 90, 230, 43, -150, 60, 170});
    } else {
        World(c, 320, 780, 480, kEarthLook);
        World(c, 560, 76, 36, {kLime, kBronze, kLime, 90, 200, 23, 150, 60, 160});
    }
    c.BigText(96, 128, "TARNVALE", 4, kGold, kBlack, kDarkGrey);
    c.CentredTextAt(320, 214, vizidu ? "비지두의 침공이 시작된다" : "지구 방위군 출격 준비",
                    kThemeLight.Plain(220), kBlack);
    // The bar's trough and its label.
    Panel(c, kLoaderBarX - 9, kLoaderBarY - 9, kLoaderBarWidth + 18, kLoaderBarHeight + 18, 5);
    c.Fill(kLoaderBarX, kLoaderBarY, kLoaderBarWidth, kLoaderBarHeight, kBlack);
    c.ShadowText(kLoaderBarX - 6, kLoaderBarY - 30, "LOADING", kGold.Plain(240), kBlack);
    return c;
}

std::vector<SpriteFrameSource> LoaderBar(bool vizidu)
{
    const Ramp ramp = vizidu ? kLime : kTeal;
    Canvas bar(kLoaderBarWidth, kLoaderBarHeight);
    for (int32_t y = 0; y < kLoaderBarHeight; ++y) {
        for (int32_t x = 0; x < kLoaderBarWidth; ++x) {
            // Segments of 8 pixels with a dark gap, lit along the top.
            const bool gap = x % 8 == 7;
            const int32_t level = 240 - y * 170 / (kLoaderBarHeight - 1);
            bar.Put(x, y, gap ? ramp.Plain(40) : ramp.At(level, x, y));
        }
    }
    Canvas cap(kLoaderCapWidth, kLoaderBarHeight);
    for (int32_t y = 0; y < kLoaderBarHeight; ++y) {
        for (int32_t x = 0; x < kLoaderCapWidth; ++x) {
            cap.Put(x, y, x >= kLoaderCapWidth - 2 ? kWhite : ramp.Plain(255 - (kLoaderCapWidth - x) * 10));
        }
    }
    return {bar.Frame(), cap.Frame()};
}

// --- The network set-up pages ---

// A sunken well where an edit box or a list lies, with its label above it.
void Well(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& label)
{
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            c.Put(x + i, y + j, kTintedGrey.At(6 + j * 8 / std::max(1, h), x + i, y + j));
        }
    }
    BevelBox(c, x, y, w, h, true, 1);
    if (!label.empty()) {
        c.ShadowText(x, y - 18, label, kLightGrey, kBlack);
    }
}

// A panel with a heading and a divider under it.
Canvas HeadedPanel(int32_t w, int32_t h, const std::string& heading, const std::string& korean)
{
    Canvas c(w, h);
    Panel(c, 0, 0, w, h, 5);
    c.ShadowText(12, 10, heading, kGold.Plain(240), kBlack);
    if (!korean.empty()) {
        c.ShadowText(w - 12 - TextWidth(korean), 10, korean, kLightGrey, kBlack);
    }
    Divider(c, 8, 30, w - 16);
    return c;
}

// The rows of the connection page: each kind's caption on a plate, plain or selected.
constexpr const char* kConnectionRows[4] = {"LOCAL NETWORK", "TCP/IP", "MODEM", "SERIAL CABLE"};
constexpr const char* kConnectionKorean[4] = {"근거리 통신망", "인터넷", "모뎀", "직렬 케이블"};

Canvas ConnectionRow(int32_t kind, bool selected)
{
    Canvas c(262, 24);
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x) {
            c.Put(x, y, selected ? kGold.At(200 - y * 5, x, y) : kTintedGrey.At(18 + y, x, y));
        }
    }
    BevelBox(c, 0, 0, c.w, c.h, !selected, 1);
    const uint8_t text = selected ? kBlack : kWhite;
    c.Text(12, 4, kConnectionRows[kind], text);
    c.Text(c.w - 12 - TextWidth(kConnectionKorean[kind]), 4, kConnectionKorean[kind],
           selected ? kBlack : kLightGrey);
    return c;
}

Canvas NameBackground()
{
    Canvas c = SinglePlayerBackground();
    c.Paste(TitlePlate(200, 48, "NAMES", 2, "이름"), 220, 190);
    Well(c, 240, 272, 162, 28, "SESSION NAME  세션 이름");
    Well(c, 240, 335, 162, 28, "PLAYER NAME  플레이어 이름");
    c.Paste(Plate(60, 25, "NEXT", false), 533, 358);
    c.Paste(Plate(85, 27, "PREVIOUS", false), 517, 391);
    return c;
}

Canvas LobbyBackground()
{
    Canvas c = SetUpBackground();
    c.ShadowText(24, 66, "SESSION", kGold.Plain(240), kBlack);
    c.BigText(400, 52, "LOBBY", 2, kGold, kBlack, 0);
    // The players' rows from (52, 149), every 19 pixels.
    Panel(c, 36, 110, 280, 176, 5);
    c.ShadowText(48, 120, "PLAYERS", kGold.Plain(240), kBlack);
    c.ShadowText(112, 120, "플레이어", kLightGrey, kBlack);
    Divider(c, 44, 140, 264);
    // The chat box: four lines from (79, 325), the edit line at (69, 407).
    Panel(c, 36, 296, 248, 152, 5);
    c.ShadowText(48, 302, "CHAT  대화", kGold.Plain(240), kBlack);
    Well(c, 62, 321, 214, 78, "");
    Well(c, 62, 403, 214, 26, "");
    // The map list and the sliders of the host.
    Panel(c, 372, 110, 236, 178, 5);
    c.ShadowText(384, 120, "SCENARIO", kGold.Plain(240), kBlack);
    c.ShadowText(460, 120, "지도", kLightGrey, kBlack);
    Divider(c, 380, 140, 220);
    // The labels stand right of x 312, where the other machines' cover starts.
    Panel(c, 298, 312, 158, 128, 5);
    c.ShadowText(326, 328, "유니트", kLightGrey, kBlack);
    c.ShadowText(334, 384, "자금", kLightGrey, kBlack);
    c.Paste(Plate(56, 26, "START", false), 514, 348);
    c.Paste(Plate(84, 29, "PREVIOUS", false), 499, 381);
    return c;
}

// Over the host's sliders on the other machines.
Canvas WaitForHostPanel()
{
    Canvas c(144, 124);
    Panel(c, 0, 0, c.w, c.h, 5);
    c.CentredTextAt(c.w / 2, 36, "HOST SETS", kGold.Plain(240), kBlack);
    c.CentredTextAt(c.w / 2, 54, "THE GAME", kGold.Plain(240), kBlack);
    c.CentredTextAt(c.w / 2, 80, "호스트가 정합니다", kLightGrey, kBlack);
    return c;
}

Canvas UnavailablePlate(int32_t w, int32_t h, const std::string& caption)
{
    Canvas c(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            c.Put(x, y, kTintedGrey.At(30, x, y));
        }
    }
    BevelBox(c, 0, 0, w, h, true, 1);
    c.Text((w - TextWidth(caption)) / 2, (h - 16) / 2, caption, kMidGrey);
    return c;
}

// The serial page's lists: their items drawn on the panel, lit by the page over them.
struct SerialColumn {
    const char* heading;
    const char* korean;
    int32_t w;
    int32_t itemW;
    const char* items[4];
};
constexpr SerialColumn kSerialColumns[3] = {
    {"PORT", "포트", 112, 60, {"COM 1", "COM 2", "COM 3", "COM 4"}},
    {"SPEED", "속도", 128, 84, {"128000", "38400", "14400", "9600"}},
    {"FLOW", "흐름", 168, 124, {"RTS/DTR", "XON/XOFF", "NONE", "DTR"}},
};
// Where the page draws the lit items, relative to each panel.
constexpr int32_t kSerialItemDx[3][4] = {{23, 25, 25, 25}, {22, 21, 23, 20}, {20, 21, 21, 21}};
constexpr int32_t kSerialItemDy[3][4] = {{44, 68, 90, 112}, {44, 67, 90, 111}, {45, 68, 89, 112}};

Canvas SerialItem(int32_t w, const std::string& caption, bool lit)
{
    Canvas c(w, 20);
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x) {
            c.Put(x, y, lit ? kGold.At(210 - y * 6, x, y) : kTintedGrey.At(14 + y / 2, x, y));
        }
    }
    BevelBox(c, 0, 0, c.w, c.h, !lit, 1);
    c.Text((w - TextWidth(caption)) / 2, 2, caption, lit ? kBlack : kWhite);
    return c;
}

Canvas SerialPanel(int32_t column)
{
    const SerialColumn& s = kSerialColumns[column];
    Canvas c = HeadedPanel(s.w, 144, s.heading, s.korean);
    for (int32_t i = 0; i < 4; ++i) {
        c.Paste(SerialItem(s.itemW, s.items[i], false), kSerialItemDx[column][i], kSerialItemDy[column][i]);
    }
    return c;
}

// The page's buttons: unlit and lit plates in columns by the buttons' values.
std::vector<std::vector<SpriteFrameSource>> ButtonPlates(const std::vector<PageButton>& buttons)
{
    std::vector<SpriteFrameSource> unlit;
    std::vector<SpriteFrameSource> lit;
    for (const PageButton& b : buttons) {
        unlit.push_back(Plate(b.w, b.h, b.caption, false).Frame());
        lit.push_back(Plate(b.w, b.h, b.caption, true).Frame());
    }
    return {unlit, lit};
}

void AddNetworkRows(std::vector<SpriteActionSource>& rows)
{
    // Connection page: the list's panel with its title, the OK and CANCEL buttons, the rows.
    {
        Canvas panel = HeadedPanel(136, 50, "CONNECTION", "");
        panel.CentredTextAt(68, 32, "연결 방식", kLightGrey, kBlack);
        const auto plates = ButtonPlates({{"OK", 59, 31}, {"CANCEL", 89, 27}});
        rows[9] = Row({{panel.Frame()}, plates[0], plates[1]});
        std::vector<SpriteFrameSource> plain;
        std::vector<SpriteFrameSource> selected;
        for (int32_t kind = 0; kind < 4; ++kind) {
            plain.push_back(ConnectionRow(kind, false).Frame());
            selected.push_back(ConnectionRow(kind, true).Frame());
        }
        rows[21] = Row({plain, selected});
    }
    // Name page.
    rows[10] = Row({{NameBackground().Frame()},
                    {},
                    {},
                    {Plate(60, 25, "NEXT", true).Frame(), Plate(85, 27, "PREVIOUS", true).Frame()}});
    // Session list page.
    {
        Canvas panel = HeadedPanel(160, 196, "SESSIONS", "게임");
        Well(panel, 14, 62, 132, 120, "");
        const auto plates =
            ButtonPlates({{"HOST GAME", 120, 30}, {"JOIN GAME", 115, 27}, {"PREVIOUS", 86, 27}});
        rows[12] = Row({{panel.Frame()}, plates[0], plates[1]});
    }
    // Lobby page.
    rows[13] = Row({{LobbyBackground().Frame(), WaitForHostPanel().Frame()},
                    {},
                    {},
                    {Plate(56, 26, "START", true).Frame(), Plate(84, 29, "PREVIOUS", true).Frame()},
                    {UnavailablePlate(56, 26, "START").Frame()}});
    // TCP/IP page: title, the history's panel, the address's panel; the buttons.
    {
        // The history's rows start at the panel's top: a well, no heading.
        Canvas history(232, 156);
        Panel(history, 0, 0, history.w, history.h, 5);
        Well(history, 6, 6, 196, 144, "");
        Canvas address = HeadedPanel(216, 64, "HOST ADDRESS", "주소");
        Well(address, 4, 37, 208, 22, "");
        const auto plates = ButtonPlates({{"OK", 66, 26}, {"PREVIOUS", 81, 28}});
        rows[17] = Row({{TitlePlate(122, 40, "TCP/IP", 2, "").Frame(), history.Frame(), address.Frame()},
                        plates[0],
                        plates[1]});
    }
    // Serial page: title, the three lists' panels, the buttons, the lit items.
    {
        std::vector<SpriteFrameSource> lit;
        for (int32_t column = 0; column < 3; ++column) {
            for (int32_t i = 0; i < 4; ++i) {
                lit.push_back(
                    SerialItem(kSerialColumns[column].itemW, kSerialColumns[column].items[i], true).Frame());
            }
        }
        // Lit items by (column x 4 + item): the page adds 4 for the speeds and 8 for the flows.
        const auto plates = ButtonPlates({{"HOST", 80, 28}, {"JOIN", 80, 28}, {"PREVIOUS", 80, 28}});
        rows[18] = Row({{TitlePlate(102, 40, "SERIAL", 2, "").Frame()},
                        {SerialPanel(0).Frame(), SerialPanel(1).Frame(), SerialPanel(2).Frame()},
                        plates[0],
                        plates[1],
                        lit});
    }
    // Modem page: title, the modem's panel, the numbers' panel with the number's well.
    {
        Canvas modem = HeadedPanel(156, 84, "MODEM", "모뎀");
        Well(modem, 26, 40, 124, 24, "");
        Canvas numbers(236, 154);
        Panel(numbers, 0, 0, numbers.w, numbers.h, 5);
        Well(numbers, 6, 6, 194, 112, "");
        Well(numbers, 8, 124, 216, 24, "");
        const auto plates = ButtonPlates({{"ANSWER", 100, 28}, {"DIAL UP", 100, 28}, {"PREVIOUS", 100, 28}});
        rows[19] = Row({{TitlePlate(122, 40, "MODEM", 2, "").Frame()},
                        {modem.Frame(), numbers.Frame()},
                        plates[0],
                        plates[1]});
    }
}

// --- The campaign pages ---

// The side selection: a console in the middle over a dark field, the two worlds faint at
// the sides (the chosen side's picture lights its own), the level's panel and the pad of the
// buttons.
Canvas SideSelectBackground()
{
    Canvas c(kScreenW, kScreenH);
    Sky(c, 83, 240, 40);
    Stars(c, 83, 360, 480);
    // The worlds as the dark side shows them until a side is chosen.
    World(c, 104, 150, 88, {kBronze, kLime, kBronze, 120, 110, 47, 60, 20, 60});
    World(c, 520, 140, 96, {kBlueLow, kGreenLow, kTintedGrey, 110, 90, 7, -60, 20, 60});
    TitleStrip(c, 404, 64);
    Panel(c, 216, 168, 210, 232, 6);
    Divider(c, 230, 300, 182);
    c.CentredTextAt(321, 414, "진영을 선택하고 컴퓨터 수준을 정하라", kThemeLight.Plain(220), kBlack);
    Panel(c, 506, 344, 112, 86, 4);
    return c;
}

Canvas SidePicture(bool vizidu)
{
    Canvas c(vizidu ? 220 : 248, vizidu ? 250 : 230);
    Sky(c, vizidu ? 89 : 91, c.h / 2, 60);
    Stars(c, vizidu ? 89 : 91, 90, c.h);
    if (vizidu) {
        World(c, 110, 130, 84, {kBronze, kLime, kLime, 120, 200, 41, -180, -70, 150});
        World(c, 178, 42, 18, {kBronze, kRed, kOrange, 90, 230, 43, -150, 60, 170});
        c.BigText(40, 214, "VIZIDU", 2, kLime, kBlack, kDarkGrey);
    } else {
        World(c, 124, 112, 88, kEarthLook);
        World(c, 44, 36, 14, {kSteel, kSteel, kSteel, 60, 200, 5, 150, 60, 160});
        c.BigText(64, 192, "EARTH", 2, kTeal, kBlack, kDarkGrey);
    }
    BevelBox(c, 0, 0, c.w, c.h, true, 2);
    return c;
}

// A side toggle: a steel plate up, a lit plate pressed in.
Canvas SideToggle(int32_t w, int32_t h, const std::string& caption, const std::string& korean, bool down,
                  Ramp lit)
{
    Canvas c(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            c.Put(x, y, down ? lit.At(220 - y * 120 / h, x, y) : kSteel.At(170 - y * 100 / h, x, y));
        }
    }
    BevelBox(c, 0, 0, w, h, down, 2);
    const std::string text = caption + " " + korean;
    const int32_t left = (w - TextWidth(text)) / 2;
    c.Text(left + 1, (h - 16) / 2 + 1, text, down ? kWhite : kBlack);
    c.Text(left, (h - 16) / 2, text, down ? kBlack : kWhite);
    return c;
}

// The campaign page (Earth; the Vizidu side shares the result pages' background): the
// result table's header and two rows, and the field of the list, the level and the buttons.
Canvas CampaignBackground()
{
    Canvas c = ResultBackground();
    // The table holds the two players of a campaign: below it the page's own field.
    Sky(c, 97, 480, 30);
    Stars(c, 97, 160, 480);
    Canvas table = ResultBackground().Cut(0, 0, kScreenW, 218);
    for (int32_t y = 0; y < table.h; ++y) {
        for (int32_t x = 0; x < table.w; ++x) {
            c.Put(x, y, table.Get(x, y));
        }
    }
    Panel(c, 10, 212, 620, 8, 3);
    Grid(c, 32, 224, 480);
    Panel(c, 470, 262, 146, 164, 5);
    return c;
}

Canvas ResultBanner(bool won)
{
    const int32_t w = won ? 136 : 124;
    const int32_t h = won ? 40 : 34;
    Canvas c(w, h);
    const Ramp ramp = won ? kGold : kRed;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            c.Put(x, y, kTheme.At(20 + y * 30 / h, x, y));
        }
    }
    BevelBox(c, 0, 0, w, h, true, 2);
    const char* english = won ? "VICTORY" : "DEFEAT";
    c.CentredTextAt(w / 2, 2, english, ramp.Plain(250), kBlack);
    c.CentredTextAt(w / 2, h - 18, won ? "임무 완수" : "임무 실패", kWhite, kBlack);
    return c;
}

// The mission list's panel: the list's well, the scroll bar's slot beside it.
Canvas MissionListPanel(bool vizidu)
{
    Canvas c = HeadedPanel(vizidu ? 270 : 250, 162, "MISSIONS", "미션 목록");
    Well(c, 20, 40, 172, 108, "");
    Well(c, (vizidu ? 285 : 265) - 44 - 2, 38, 24, 118, "");
    return c;
}

Canvas LevelPanel()
{
    Canvas c(124, 50);
    Panel(c, 0, 0, c.w, c.h, 4);
    c.CentredTextAt(62, 7, "LEVEL", kGold.Plain(240), kBlack);
    c.CentredTextAt(62, 26, "컴퓨터 수준", kLightGrey, kBlack);
    return c;
}

// --- The briefing ---

// The briefing console: the text's screen on the left, the three bays of the pictures on
// the right and the pad of "OK"; Earth in blue steel, Vizidu in lime.
Canvas BriefingBackground(bool vizidu)
{
    Canvas c(kScreenW, kScreenH);
    if (vizidu) {
        // The Vizidu briefing palette lends three entries of its theme to the text.
        for (int32_t y = 0; y < c.h; ++y) {
            for (int32_t x = 0; x < c.w; ++x) {
                c.Put(x, y, kTintedGrey.At(Fractal(x, y, 101, 128) / 6 + 4, x, y));
            }
        }
    } else {
        Sky(c, 103, 480, 30);
    }
    Stars(c, vizidu ? 101 : 103, 200, 480);
    const Ramp glow = vizidu ? kLime : kBlueLow;
    // The text screen.
    const int32_t tx = vizidu ? 86 : 76;
    const int32_t ty = vizidu ? 76 : 86;
    Panel(c, tx - 14, ty - 14, 350, 318, 6);
    for (int32_t y = ty - 8; y < ty + 296; ++y) {
        for (int32_t x = tx - 8; x < tx + 330; ++x) {
            c.Put(x, y, (y % 3 == 0) ? glow.Plain(10) : kBlack);
        }
    }
    c.ShadowText(tx, ty - 38, vizidu ? "VIZIDU COMMAND" : "EARTH DEFENCE COMMAND", kGold.Plain(240), kBlack);
    c.ShadowText(tx + 200, ty - 38, "작전 브리핑", kLightGrey, kBlack);
    // The picture bays.
    const int32_t bays[2][3][2] = {{{429, 39}, {428, 195}, {429, 343}}, {{434, 32}, {435, 181}, {435, 329}}};
    for (const auto& bay : bays[vizidu ? 1 : 0]) {
        Panel(c, bay[0] - 8, bay[1] - 8, 150 + 16, 132 + 16, 5);
    }
    // The pad of "OK".
    Panel(c, 70, 394, 66, 56, 4);
    c.Paste(Plate(50, 40, "OK", false), 78, 402);
    c.ShadowText(146, 414, "출격", kLightGrey, kBlack);
    return c;
}

// --- The credits ---

struct CreditLine {
    const char* text;
    bool heading;
};
// The 29 entries, top to bottom.
const CreditLine kCredits[29] = {
    {"TARNVALE", true},
    {"지구 대 비지두", false},
    {"", false},
    {"GAME DESIGN", true},
    {"The Tarnvale team", false},
    {"PROGRAMMING", true},
    {"Simulation and orders", false},
    {"Interface and menus", false},
    {"Network play", false},
    {"ART", true},
    {"Units and buildings", false},
    {"Maps and terrain", false},
    {"Interface pictures", false},
    {"SOUND AND MUSIC", true},
    {"Synthesized effects", false},
    {"Music tracks", false},
    {"MISSIONS", true},
    {"지구 캠페인", false},
    {"비지두 캠페인", false},
    {"TESTING", true},
    {"Every machine that ran it", false},
    {"THANKS", true},
    {"SDL, SQLite, FFmpeg, ENet", false},
    {"FreeType and the free fonts", false},
    {"Everyone who plays", false},
    {"", false},
    {"감사합니다", true},
    {"", false},
    {"THE END", true},
};

Canvas CreditEntry(const CreditLine& line)
{
    if (line.text[0] == '\0') {
        return Canvas(8, 16);
    }
    if (line.heading) {
        Canvas c(TextWidth(line.text) * 2 + 8, 40);
        c.BigText(4, 4, line.text, 2, kGold, kBlack, kDarkGrey);
        return c;
    }
    Canvas c(TextWidth(line.text) + 4, 20);
    c.ShadowText(2, 2, line.text, kWhite, kBlack);
    return c;
}

Canvas CreditsBackground()
{
    Canvas c(kScreenW, kScreenH);
    Sky(c, 107, 120, 60);
    Stars(c, 107, 520, 480);
    World(c, 320, 760, 470, kEarthLook);
    return c;
}

// The plate under the scrolling band, where the entries come into view.
Canvas CreditsPlate()
{
    Canvas c(202, 64);
    Panel(c, 0, 0, c.w, c.h, 5);
    c.CentredTextAt(101, 12, "CREDITS", kGold.Plain(240), kBlack);
    c.CentredTextAt(101, 34, "만든 사람들", kWhite, kBlack);
    return c;
}

// The frame over everything: the band's rim and the screen's edge; transparent inside.
Canvas CreditsFrame()
{
    Canvas c(kScreenW, kScreenH);
    BevelBox(c, 0, 0, c.w, c.h, false, 3);
    for (int32_t x = 100; x < 540; ++x) {
        c.Put(x, 8, kGold.Plain(180));
        c.Put(x, 9, kGold.Plain(90));
    }
    c.ShadowText(12, 456, "클릭하거나 ESC를 누르면 메인 메뉴로", kLightGrey, kBlack);
    return c;
}

// The campaign load page's list: a panel whose top-left corner stands at (214, 229), the
// list's well under the rows at (227, 238), its scroll bar's slot at (412, 234).
Canvas SaveListPanel()
{
    Canvas c(222, 162);
    Panel(c, 0, 0, c.w, c.h, 5);
    Well(c, 10, 6, 188, 146, "");
    Well(c, 196, 3, 20, 153, "");
    return c;
}

// The between-missions save page's panel at (212, 230): the list's well (rows at (227,
// 238)), the scroll bar's slot at (412, 234) and the name box's well at (223, 354).
Canvas SaveNamePanel()
{
    Canvas c(226, 150);
    Panel(c, 0, 0, c.w, c.h, 5);
    Well(c, 12, 5, 186, 110, "");
    Well(c, 198, 2, 20, 121, "");
    Well(c, 8, 121, 190, 23, "");
    return c;
}

// The strip across the foot of the side selection's background, with the save pages' own
// words over the side selection's.
// It stands at (3, 404), inside the screen's rim.
Canvas SaveCaption(const std::string& words)
{
    constexpr int32_t kX = 3;
    constexpr int32_t kY = 404;
    constexpr int32_t kH = 64;
    Canvas c(kScreenW - 2 * kX, kH);
    for (int32_t j = 0; j < kH; ++j) {
        for (int32_t i = 0; i < c.w; ++i) {
            c.Put(i, j, kTheme.At(6 + std::abs(j - kH / 2) * 20 / kH, kX + i, kY + j));
        }
    }
    Divider(c, 0, 0, c.w);
    Divider(c, 0, kH - 2, c.w);
    c.CentredTextAt(321 - kX, 10, words, kThemeLight.Plain(220), kBlack);
    return c;
}

void AddCampaignRows(std::vector<SpriteActionSource>& rows)
{
    rows[7] = Row({{TitlePlate(190, 40, "LOAD GAME", 2, "").Frame()},
                   {SaveListPanel().Frame()},
                   {Plate(49, 29, "OK", false).Frame(), Plate(84, 31, "PREVIOUS", false).Frame()},
                   {Plate(49, 29, "OK", true).Frame(), Plate(84, 31, "PREVIOUS", true).Frame()},
                   {SaveCaption("불러올 게임을 고르십시오").Frame()}});
    rows[8] = Row({{TitlePlate(190, 40, "SAVE GAME", 2, "").Frame()},
                   {SaveNamePanel().Frame()},
                   {SaveCaption("저장할 이름을 넣으십시오").Frame()}});
    rows[4] = Row({{SidePicture(true).Frame(), SidePicture(false).Frame()}});
    {
        const Canvas sideLabel = HeadedPanel(116, 48, "SIDE", "진영");
        const Canvas levelLabel = HeadedPanel(116, 34, "LEVEL", "컴퓨터");
        rows[5] = Row({{sideLabel.Frame(), levelLabel.Frame()},
                       {SideToggle(85, 30, "VIZIDU", "", false, kLime).Frame(),
                        SideToggle(72, 30, "EARTH", "", false, kTeal).Frame(),
                        Plate(69, 26, "START", false).Frame(), Plate(86, 28, "PREVIOUS", false).Frame()},
                       {SideToggle(85, 31, "VIZIDU", "", true, kLime).Frame(),
                        SideToggle(69, 32, "EARTH", "", true, kTeal).Frame(),
                        Plate(83, 34, "START", true).Frame(), Plate(90, 36, "PREVIOUS", true).Frame()}});
    }
    rows[20] = Row({{SideSelectBackground().Frame()}});
    const char* const kButtons[4] = {"START", "LOAD GAME", "SAVE GAME", "MAIN MENU"};
    for (const bool vizidu : {false, true}) {
        std::vector<SpriteFrameSource> unlit;
        std::vector<SpriteFrameSource> lit;
        for (const char* caption : kButtons) {
            unlit.push_back(Plate(116, 30, caption, false).Frame());
            lit.push_back(Plate(116, 30, caption, true).Frame());
        }
        rows[vizidu ? 26 : 14] =
            Row({{ResultBanner(true).Frame(), ResultBanner(false).Frame(), MissionListPanel(vizidu).Frame()},
                 unlit,
                 lit});
    }
    // Row 22 and 25 hold the statistics table's badges at index 1: the campaign page's
    // background and level panel go round them.
    rows[22].directions[0] = {CampaignBackground().Frame()};
    rows[22].directions.resize(3);
    rows[22].directions[2] = {LevelPanel().Frame()};
    rows[25].directions.resize(3);
    rows[25].directions[2] = {LevelPanel().Frame()};

    std::vector<SpriteFrameSource> entries;
    for (const CreditLine& line : kCredits) {
        entries.push_back(CreditEntry(line).Frame());
    }
    rows[31] = Row({{CreditsBackground().Frame(), CreditsPlate().Frame(), CreditsFrame().Frame()}});
    rows[32] = Row({entries});
    rows[33] = Row({{BriefingBackground(true).Frame()}, {BriefingBackground(false).Frame()}});
    rows[34] = Row({{Plate(50, 40, "OK", true).Frame()}, {Plate(50, 40, "OK", true).Frame()}});
}
} // namespace

SpriteSetSource AlienEarthBackSet()
{
    std::vector<SpriteActionSource> rows(35, Row({}));
    rows[0] = Row({{SinglePlayerBackground().Frame(), SetUpBackground().Frame()}});

    std::vector<SpriteFrameSource> lit;
    for (const MenuButton& b : kMainMenuButtons) {
        lit.push_back(Plate(b.w, b.h, b.caption, true).Frame());
    }
    rows[1] = Row({{MainMenuBackground().Frame()}, lit});

    std::vector<SpriteFrameSource> unlitPage;
    std::vector<SpriteFrameSource> litPage;
    for (const PageButton& b : kSinglePlayerButtons) {
        unlitPage.push_back(Plate(b.w, b.h, b.caption, false).Frame());
        litPage.push_back(Plate(b.w, b.h, b.caption, true).Frame());
    }
    rows[3] = Row({unlitPage, litPage, {TitlePlate(164, 56, "SINGLE", 2, "싱글 플레이").Frame()}});

    rows[11] = Row({{TitlePlate(144, 40, "SKIRMISH", 2, "").Frame()},
                    {PlayersPanel().Frame(), ScenarioPanel().Frame()},
                    {SlidersPanel().Frame()},
                    {Plate(61, 28, "START", false).Frame(), Plate(81, 26, "PREVIOUS", false).Frame()},
                    {Plate(61, 28, "START", true).Frame(), Plate(81, 26, "PREVIOUS", true).Frame()}});

    for (const bool vizidu : {false, true}) {
        std::vector<SpriteFrameSource> badges;
        std::vector<std::vector<SpriteFrameSource>> empty;
        std::vector<std::vector<SpriteFrameSource>> fills;
        for (int32_t i = 0; i < kTableRows; ++i) {
            badges.push_back(Badge(i, vizidu).Frame());
            empty.push_back({EmptyBar().Frame()});
            fills.push_back(FillPieces(i, vizidu ? kLime : kTeal));
        }
        if (vizidu) {
            rows[25] = Row({{ResultBackground().Frame()}, badges});
            rows[28] = Row(fills);
            rows[29] = Row(empty);
        } else {
            rows[22] = Row({{}, badges});
            rows[24] = Row(fills);
            rows[23] = Row(empty);
        }
    }
    AddNetworkRows(rows);
    rows[27] = Row({{TitlePlate(174, 44, "RESULTS", 2, "").Frame()},
                    {Plate(53, 29, "OK", false).Frame()},
                    {Plate(53, 29, "OK", true).Frame()}});
    AddCampaignRows(rows);

    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    s.actions = std::move(rows);
    return s;
}

SpriteSetSource LoaderSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    s.actions.push_back(Row({{LoaderBackground(true).Frame()}, {LoaderBackground(false).Frame()}}));
    s.actions.push_back(Row({LoaderBar(true), LoaderBar(false)}));
    return s;
}
