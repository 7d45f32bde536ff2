// The shared colours of every palette.
#include "media/SharedColours.h"

namespace {

int Lerp(int a, int b, int num, int den)
{
    return (a * (den - num) + b * num + den / 2) / den;
}

// Colour i of n along dark -> mid -> light.
PaletteRgb RampColour(int i, int n, PaletteRgb dark, PaletteRgb mid, PaletteRgb light)
{
    if (n < 2) {
        return mid;
    }
    const int k = 1000;
    const int p = i * 2 * k / (n - 1);
    return p <= k ? MixPaletteColours(dark, mid, p, k) : MixPaletteColours(mid, light, p - k, k);
}

} // namespace

void SetPaletteColour(std::vector<uint8_t>& rgb, int index, PaletteRgb colour)
{
    rgb[index * 3 + 0] = static_cast<uint8_t>(colour.r);
    rgb[index * 3 + 1] = static_cast<uint8_t>(colour.g);
    rgb[index * 3 + 2] = static_cast<uint8_t>(colour.b);
}

PaletteRgb MixPaletteColours(PaletteRgb a, PaletteRgb b, int num, int den)
{
    return PaletteRgb{Lerp(a.r, b.r, num, den), Lerp(a.g, b.g, num, den), Lerp(a.b, b.b, num, den)};
}

void PaletteRamp(std::vector<uint8_t>& rgb, int start, int count, PaletteRgb dark, PaletteRgb mid,
                 PaletteRgb light)
{
    for (int i = 0; i < count; ++i) {
        SetPaletteColour(rgb, start + i, RampColour(i, count, dark, mid, light));
    }
}

void PaletteRampOver(std::vector<uint8_t>& rgb, const int* indices, int count, PaletteRgb dark,
                     PaletteRgb mid, PaletteRgb light)
{
    for (int i = 0; i < count; ++i) {
        SetPaletteColour(rgb, indices[i], RampColour(i, count, dark, mid, light));
    }
}

std::vector<uint8_t> SharedPaletteRgb()
{
    std::vector<uint8_t> p(768, 0);
    SetPaletteColour(p, 0, {0, 0, 0});
    SetPaletteColour(p, 255, {255, 255, 255});
    // Drawn only as the shadow key of bitmaps; dark should it ever show.
    SetPaletteColour(p, 254, {8, 8, 8});

    // Cycled by the cursor: water shimmer, fire glow and signal lights.
    const PaletteRgb shimmer[5] = {
        {20, 60, 120}, {30, 84, 150}, {60, 120, 190}, {120, 170, 230}, {40, 100, 170}};
    const PaletteRgb glow[5] = {{120, 24, 0}, {200, 64, 0}, {255, 140, 20}, {255, 220, 80}, {200, 90, 10}};
    const PaletteRgb lights[7] = {{90, 0, 0},     {160, 0, 0},     {230, 30, 10}, {255, 120, 40},
                                  {255, 200, 80}, {255, 255, 180}, {200, 60, 20}};
    for (int i = 0; i < 5; ++i) {
        SetPaletteColour(p, 1 + i, shimmer[i]);
        SetPaletteColour(p, 6 + i, glow[i]);
    }
    for (int i = 0; i < 7; ++i) {
        SetPaletteColour(p, 233 + i, lights[i]);
    }

    // Neutral greys, skin and steel.
    SetPaletteColour(p, 13, {60, 60, 60});
    SetPaletteColour(p, 14, {100, 100, 100});
    SetPaletteColour(p, 15, {150, 150, 150});
    SetPaletteColour(p, 62, {200, 200, 200});
    SetPaletteColour(p, 63, {230, 230, 230});
    SetPaletteColour(p, 77, {232, 184, 150});
    SetPaletteColour(p, 78, {196, 146, 112});
    SetPaletteColour(p, 79, {150, 102, 72});
    PaletteRamp(p, 133, 7, {44, 48, 54}, {110, 116, 124}, {184, 188, 194});

    // Side colours.
    PaletteRamp(p, 16, 13, {64, 8, 48}, {200, 40, 150}, {255, 176, 232});  // pink
    PaletteRamp(p, 29, 13, {64, 8, 8}, {200, 32, 24}, {255, 176, 156});    // red
    PaletteRamp(p, 42, 13, {72, 32, 0}, {224, 112, 16}, {255, 212, 140});  // orange
    PaletteRamp(p, 64, 13, {64, 52, 0}, {220, 190, 20}, {255, 248, 170});  // yellow
    PaletteRamp(p, 80, 16, {0, 44, 48}, {20, 160, 160}, {170, 250, 240});  // teal
    PaletteRamp(p, 96, 16, {8, 48, 8}, {40, 170, 50}, {180, 250, 170});    // green
    PaletteRamp(p, 112, 16, {8, 20, 72}, {40, 90, 210}, {170, 200, 255});  // blue, Earth's own
    PaletteRamp(p, 140, 18, {40, 24, 32}, {140, 90, 80}, {230, 190, 160}); // bronze, Vizidu's own
    PaletteRamp(p, 160, 16, {32, 48, 0}, {150, 200, 30}, {244, 255, 186}); // lime glow, Vizidu's own
    // Violet: the player table interleaves 128 to 132 with 55 to 61 and ends in 158, 159.
    const int violet[14] = {55, 56, 128, 57, 129, 58, 130, 59, 131, 132, 60, 61, 158, 159};
    PaletteRampOver(p, violet, 14, {36, 8, 64}, {130, 50, 200}, {236, 200, 255});
    return p;
}
