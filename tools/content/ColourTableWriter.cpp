// The colour table writer and its build step.
#include "tools/content/ColourTableWriter.h"

#include "media/ColourTables.h"
#include "media/Palette.h"
#include "tools/content/Content.h"
#include "tools/content/Palettes.h"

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
    return Made(paletteRgb, kTranslucencyTableSize, BuildTranslucencyTable);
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
