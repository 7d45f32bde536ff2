// The colours that every palette of the game shares: the fixed colours (0, 3, 13 to 175,
// 254, 255: greys, skin, steel and the side-colour ramps that the player colour table maps
// onto) and the ranges the cursor cycles. The content tool builds every palette on them and
// adds each palette's own colours; the colour tables' program data is made against them.
#pragma once

#include <cstdint>
#include <vector>

struct PaletteRgb {
    int r;
    int g;
    int b;
};

// Palettes here are 768 bytes: 256 x red, green, blue.
void SetPaletteColour(std::vector<uint8_t>& rgb, int index, PaletteRgb colour);
// a + (b - a) x num / den, rounded, per channel; integers, so every build gives the same bytes.
PaletteRgb MixPaletteColours(PaletteRgb a, PaletteRgb b, int num, int den);
// A ramp over consecutive entries from dark through mid to light, darkest first.
void PaletteRamp(std::vector<uint8_t>& rgb, int start, int count, PaletteRgb dark, PaletteRgb mid,
                 PaletteRgb light);
// The same over a list of entries.
void PaletteRampOver(std::vector<uint8_t>& rgb, const int* indices, int count, PaletteRgb dark,
                     PaletteRgb mid, PaletteRgb light);

// A palette holding the shared colours, every other colour black.
std::vector<uint8_t> SharedPaletteRgb();
