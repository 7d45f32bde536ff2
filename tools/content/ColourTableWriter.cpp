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

// The fixed colour nearest to (r, g, b); the lowest index on a tie.
uint8_t NearestFixed(const std::vector<uint8_t>& paletteRgb, int32_t r, int32_t g, int32_t b)
{
    int64_t best = INT64_MAX;
    int32_t bestIndex = 0;
    for (int32_t i = 0; i < 256; ++i) {
        if (!IsFixedColour(i)) {
            continue;
        }
        const int64_t dr = paletteRgb[static_cast<size_t>(i * 3)] - r;
        const int64_t dg = paletteRgb[static_cast<size_t>(i * 3 + 1)] - g;
        const int64_t db = paletteRgb[static_cast<size_t>(i * 3 + 2)] - b;
        const int64_t d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return static_cast<uint8_t>(bestIndex);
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
        table[static_cast<size_t>(kShadowBlendColour * 256 + d)] =
            NearestFixed(paletteRgb, paletteRgb[c] / 2, paletteRgb[c + 1] / 2, paletteRgb[c + 2] / 2);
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
