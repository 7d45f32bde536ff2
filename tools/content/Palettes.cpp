// The default palettes and the build step that puts them into "Data4.rsc".
#include "tools/content/Palettes.h"

#include "media/Palette.h"
#include "tools/content/Content.h"

#include <cstring>

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

using Rgb768 = std::vector<uint8_t>;

void Set(Rgb768& p, int index, Rgb c)
{
    p[index * 3 + 0] = static_cast<uint8_t>(c.r);
    p[index * 3 + 1] = static_cast<uint8_t>(c.g);
    p[index * 3 + 2] = static_cast<uint8_t>(c.b);
}

// a + (b - a) x num / den, rounded; integer arithmetic so every build gives the same bytes.
int Lerp(int a, int b, int num, int den)
{
    return (a * (den - num) + b * num + den / 2) / den;
}

Rgb Mix(Rgb a, Rgb b, int num, int den)
{
    return Rgb{Lerp(a.r, b.r, num, den), Lerp(a.g, b.g, num, den), Lerp(a.b, b.b, num, den)};
}

// Colour i of n along dark -> mid -> light.
Rgb RampColour(int i, int n, Rgb dark, Rgb mid, Rgb light)
{
    if (n < 2) {
        return mid;
    }
    const int k = 1000;
    const int p = i * 2 * k / (n - 1);
    return p <= k ? Mix(dark, mid, p, k) : Mix(mid, light, p - k, k);
}

// A ramp over consecutive entries, darkest first.
void Ramp(Rgb768& p, int start, int count, Rgb dark, Rgb mid, Rgb light)
{
    for (int i = 0; i < count; ++i) {
        Set(p, start + i, RampColour(i, count, dark, mid, light));
    }
}

// A ramp over a list of entries, darkest first.
void RampOver(Rgb768& p, const int* indices, int count, Rgb dark, Rgb mid, Rgb light)
{
    for (int i = 0; i < count; ++i) {
        Set(p, indices[i], RampColour(i, count, dark, mid, light));
    }
}

// What every palette shares. The ramps are the side colours: the player colour table moves
// a sprite's own colours onto them, so each must read as a hue of its own.
void SharedColours(Rgb768& p)
{
    Set(p, 0, {0, 0, 0});
    Set(p, 255, {255, 255, 255});
    // Drawn only as the shadow key of bitmaps; dark should it ever show.
    Set(p, 254, {8, 8, 8});

    // Cycled by the cursor: water shimmer, fire glow and signal lights.
    const Rgb shimmer[5] = {{20, 60, 120}, {30, 84, 150}, {60, 120, 190}, {120, 170, 230}, {40, 100, 170}};
    const Rgb glow[5] = {{120, 24, 0}, {200, 64, 0}, {255, 140, 20}, {255, 220, 80}, {200, 90, 10}};
    const Rgb lights[7] = {{90, 0, 0},     {160, 0, 0},     {230, 30, 10}, {255, 120, 40},
                           {255, 200, 80}, {255, 255, 180}, {200, 60, 20}};
    for (int i = 0; i < 5; ++i) {
        Set(p, 1 + i, shimmer[i]);
        Set(p, 6 + i, glow[i]);
    }
    for (int i = 0; i < 7; ++i) {
        Set(p, 233 + i, lights[i]);
    }

    // Neutral greys, skin and steel.
    Set(p, 13, {60, 60, 60});
    Set(p, 14, {100, 100, 100});
    Set(p, 15, {150, 150, 150});
    Set(p, 62, {200, 200, 200});
    Set(p, 63, {230, 230, 230});
    Set(p, 77, {232, 184, 150});
    Set(p, 78, {196, 146, 112});
    Set(p, 79, {150, 102, 72});
    Ramp(p, 133, 7, {44, 48, 54}, {110, 116, 124}, {184, 188, 194});

    // Side colours.
    Ramp(p, 16, 13, {64, 8, 48}, {200, 40, 150}, {255, 176, 232});   // pink
    Ramp(p, 29, 13, {64, 8, 8}, {200, 32, 24}, {255, 176, 156});     // red
    Ramp(p, 42, 13, {72, 32, 0}, {224, 112, 16}, {255, 212, 140});   // orange
    Ramp(p, 64, 13, {64, 52, 0}, {220, 190, 20}, {255, 248, 170});   // yellow
    Ramp(p, 80, 16, {0, 44, 48}, {20, 160, 160}, {170, 250, 240});   // teal
    Ramp(p, 96, 16, {8, 48, 8}, {40, 170, 50}, {180, 250, 170});     // green
    Ramp(p, 112, 16, {8, 20, 72}, {40, 90, 210}, {170, 200, 255});   // blue, Earth's own
    Ramp(p, 140, 18, {40, 24, 32}, {140, 90, 80}, {230, 190, 160});  // bronze, Vizidu's own
    Ramp(p, 160, 16, {32, 48, 0}, {150, 200, 30}, {244, 255, 186});  // lime glow, Vizidu's own
    // Violet: the player table interleaves 128 to 132 with 55 to 61 and ends in 158, 159.
    const int violet[14] = {55, 56, 128, 57, 129, 58, 130, 59, 131, 132, 60, 61, 158, 159};
    RampOver(p, violet, 14, {36, 8, 64}, {130, 50, 200}, {236, 200, 255});
}

// The mission's own colours: terrain.
void MissionColours(Rgb768& p)
{
    Set(p, 11, {16, 16, 20});
    Set(p, 12, {0, 0, 0}); // the play screen's background
    Ramp(p, 176, 16, {20, 48, 16}, {70, 120, 40}, {150, 190, 90});    // grass
    Ramp(p, 192, 16, {60, 40, 20}, {140, 100, 60}, {220, 190, 140});  // dirt and sand
    Ramp(p, 208, 12, {10, 30, 70}, {30, 70, 140}, {90, 140, 200});    // water
    Ramp(p, 220, 8, {50, 48, 44}, {110, 104, 96}, {180, 176, 168});   // rock
    Ramp(p, 228, 5, {110, 80, 10}, {200, 160, 30}, {255, 230, 120});  // ore
    Ramp(p, 240, 8, {10, 30, 10}, {30, 70, 30}, {70, 110, 60});       // forest
    Ramp(p, 248, 6, {70, 70, 76}, {120, 120, 126}, {180, 180, 186});  // concrete
}

// A screen's own colours: its theme hue, the gold of the interface and tinted greys.
void ScreenColours(Rgb768& p, Rgb theme)
{
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const Rgb grey{128, 128, 128};
    Set(p, 11, Mix(black, theme, 15, 100));
    Set(p, 12, {0, 0, 0});
    Ramp(p, 176, 19, Mix(black, theme, 20, 100), theme, Mix(theme, white, 70, 100));
    Ramp(p, 195, 19, {60, 40, 8}, {200, 160, 60}, {255, 240, 190});
    Ramp(p, 214, 19, Mix(black, theme, 10, 100), Mix(grey, theme, 30, 100), Mix(white, theme, 10, 100));
    Ramp(p, 240, 14, theme, Mix(theme, white, 50, 100), white);
}

// The theme of each screen palette, in the order of the named palettes.
const Rgb kThemes[kNamedPaletteCount] = {
    {70, 110, 170}, // Single
    {40, 60, 140},  // MainScreen
    {120, 60, 150}, // AlienEarth
    {40, 130, 130}, // Name
    {110, 130, 50}, // Walker
    {150, 40, 110}, // Loader
    {150, 40, 40},  // GameResult
    {170, 120, 30}, // GameResult2
    {100, 90, 130}, // Credit
    {50, 140, 70},  // abriefing
    {50, 90, 160},  // ebriefing
    {150, 110, 60}, // EarthLoader
};

} // namespace

std::vector<uint8_t> MissionPaletteRgb()
{
    Rgb768 p(kPalEntrySize, 0);
    SharedColours(p);
    MissionColours(p);
    return p;
}

std::vector<uint8_t> NamedPaletteRgb(int which)
{
    Rgb768 p(kPalEntrySize, 0);
    SharedColours(p);
    ScreenColours(p, kThemes[which >= 0 && which < kNamedPaletteCount ? which : 0]);
    return p;
}

void BuildPalettes(ContentBuild& build)
{
    for (int i = 0; i < kNamedPaletteCount; ++i) {
        build.AddData4(kNamedPaletteNames[i], NamedPaletteRgb(i));
    }
    build.AddData4(kMissionPaletteName, MissionPaletteRgb());
}
