// The default palettes and the build step that puts them into "Data4.rsc".
#include "tools/content/Palettes.h"

#include "media/Palette.h"
#include "media/SharedColours.h"
#include "tools/content/Content.h"

#include <cstring>

namespace {

using Rgb = PaletteRgb;
using Rgb768 = std::vector<uint8_t>;

// The mission's own colours: terrain.
void MissionColours(Rgb768& p)
{
    SetPaletteColour(p, 11, {16, 16, 20});
    SetPaletteColour(p, 12, {0, 0, 0});                                     // the play screen's background
    PaletteRamp(p, 176, 16, {20, 48, 16}, {70, 120, 40}, {150, 190, 90});   // grass
    PaletteRamp(p, 192, 16, {60, 40, 20}, {140, 100, 60}, {220, 190, 140}); // dirt and sand
    PaletteRamp(p, 208, 12, {10, 30, 70}, {30, 70, 140}, {90, 140, 200});   // water
    PaletteRamp(p, 220, 8, {50, 48, 44}, {110, 104, 96}, {180, 176, 168});  // rock
    PaletteRamp(p, 228, 5, {110, 80, 10}, {200, 160, 30}, {255, 230, 120}); // ore
    PaletteRamp(p, 240, 8, {30, 34, 14}, {96, 100, 46}, {176, 178, 120});   // olive drab: Earth's plating
    PaletteRamp(p, 248, 6, {70, 70, 76}, {120, 120, 126}, {180, 180, 186}); // concrete
}

// A screen's own colours: its theme hue, the gold of the interface and tinted greys.
void ScreenColours(Rgb768& p, Rgb theme)
{
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const Rgb grey{128, 128, 128};
    SetPaletteColour(p, 11, MixPaletteColours(black, theme, 15, 100));
    SetPaletteColour(p, 12, {0, 0, 0});
    PaletteRamp(p, 176, 19, MixPaletteColours(black, theme, 20, 100), theme,
                MixPaletteColours(theme, white, 70, 100));
    PaletteRamp(p, 195, 19, {60, 40, 8}, {200, 160, 60}, {255, 240, 190});
    PaletteRamp(p, 214, 19, MixPaletteColours(black, theme, 10, 100), MixPaletteColours(grey, theme, 30, 100),
                MixPaletteColours(white, theme, 10, 100));
    PaletteRamp(p, 240, 14, theme, MixPaletteColours(theme, white, 50, 100), white);

    // The interface's own colours (IsInterfaceColour): steel bevels, a black text shadow, and
    // texts that read on the dark pages: warm gold for the highlight, near-white for normal
    // text, grey for dim text. 100 is also the caption of an unheld drop-down item.
    SetPaletteColour(p, 97, {58, 64, 76});
    SetPaletteColour(p, 98, {22, 24, 30});
    SetPaletteColour(p, 99, {206, 212, 222});
    SetPaletteColour(p, 100, {150, 158, 174});
    SetPaletteColour(p, 111, {6, 6, 10});
    SetPaletteColour(p, 117, {255, 214, 96});
    SetPaletteColour(p, 119, {232, 236, 242});
    SetPaletteColour(p, 121, {140, 146, 160});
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
    Rgb768 p = SharedPaletteRgb();
    MissionColours(p);
    return p;
}

std::vector<uint8_t> NamedPaletteRgb(int which)
{
    Rgb768 p = SharedPaletteRgb();
    ScreenColours(p, kThemes[which >= 0 && which < kNamedPaletteCount ? which : 0]);
    if (which == kPaletteABriefing) {
        // The Vizidu briefing types its text in 177 (headings), 182 and 198 (after the
        // objectives); its console is drawn without them.
        SetPaletteColour(p, 177, {170, 255, 120});
        SetPaletteColour(p, 182, {220, 240, 210});
        SetPaletteColour(p, 198, {255, 210, 110});
    }
    return p;
}

void BuildPalettes(ContentBuild& build)
{
    for (int i = 0; i < kNamedPaletteCount; ++i) {
        build.AddData4(kNamedPaletteNames[i], NamedPaletteRgb(i));
    }
    build.AddData4(kMissionPaletteName, MissionPaletteRgb());
}
