// The colour table writer and its build step.
#include "tools/content/ColourTableWriter.h"

#include "media/ColourTables.h"
#include "media/Palette.h"
#include "tools/content/Content.h"
#include "tools/content/Palettes.h"

#include <cstdint>

namespace {

// A table made by `build` from the palette; empty when the palette is not 768 bytes.
std::vector<uint8_t> Made(const std::vector<uint8_t>& paletteRgb, size_t size,
                          void (*build)(const uint8_t*, uint8_t*))
{
    if (paletteRgb.size() != static_cast<size_t>(kPalEntrySize)) {
        return {};
    }
    std::vector<uint8_t> table(size);
    build(paletteRgb.data(), table.data());
    return table;
}

} // namespace

std::vector<uint8_t> TranslucencyTableBytes(const std::vector<uint8_t>& paletteRgb)
{
    std::vector<uint8_t> table = Made(paletteRgb, kTranslucencyTableSize, BuildTranslucencyTable);
    if (table.empty()) {
        return table;
    }
    // Laid over anything, the shadow colour darkens it to half its brightness: the game
    // draws building, scenery and bridge shadows and the shadow key of bitmaps with it,
    // while its own palette entry stays the top of a side colour's ramp.
    for (int32_t d = 0; d < 256; ++d) {
        const auto c = static_cast<size_t>(d * 3);
        table[static_cast<size_t>(kShadowBlendColour * 256 + d)] = NearestFixedColour(
            paletteRgb.data(), paletteRgb[c] / 2, paletteRgb[c + 1] / 2, paletteRgb[c + 2] / 2);
    }
    return table;
}

std::vector<uint8_t> LightTableBytes(const std::vector<uint8_t>& paletteRgb)
{
    return Made(paletteRgb, kLightTableSize, BuildLightTable);
}

std::vector<uint8_t> GreyTableBytes(const std::vector<uint8_t>& paletteRgb)
{
    return Made(paletteRgb, kGreyTableSize, BuildGreyTable);
}

void BuildColourTables(ContentBuild& build)
{
    // The tables of a mission go with its palette, "map.pal".
    const std::vector<uint8_t> palette = MissionPaletteRgb();
    build.AddData4(kTranslucencyEntryName, TranslucencyTableBytes(palette));
    build.AddData4(kLightEntryName, LightTableBytes(palette));
    build.AddData4(kGreyEntryName, GreyTableBytes(palette));
}
