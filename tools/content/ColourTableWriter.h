// The mission's colour tables "green.trn", "green.lit" and "green.gry", made from the
// mission palette by the rules of media/ColourTables.h, but for the shadow colour's row.
#pragma once

#include <cstdint>
#include <vector>

struct ContentBuild;

// The colour whose translucency row darkens: the shadows' blend colour.
constexpr int32_t kShadowBlendColour = 111;

// Each from a palette of 768 bytes (256 x red, green, blue); the translucency table's row
// of the shadow colour darkens what lies under it, the rest follow the rules.
std::vector<uint8_t> TranslucencyTableBytes(const std::vector<uint8_t>& paletteRgb);
std::vector<uint8_t> LightTableBytes(const std::vector<uint8_t>& paletteRgb);
std::vector<uint8_t> GreyTableBytes(const std::vector<uint8_t>& paletteRgb);

// Build step: the three tables of the mission palette ("map.pal") into "Data4.rsc".
void BuildColourTables(ContentBuild& build);
