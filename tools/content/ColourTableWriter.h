// The mission's colour tables "green.trn", "green.lit" and "green.gry", made from the
// mission palette by the rules of media/ColourTables.h.
#pragma once

#include <cstdint>
#include <vector>

struct ContentBuild;

// Each from a palette of 768 bytes (256 x red, green, blue).
std::vector<uint8_t> TranslucencyTableBytes(const std::vector<uint8_t>& paletteRgb);
std::vector<uint8_t> LightTableBytes(const std::vector<uint8_t>& paletteRgb);
std::vector<uint8_t> GreyTableBytes(const std::vector<uint8_t>& paletteRgb);

// Build step: the three tables of the mission palette ("map.pal") into "Data4.rsc".
void BuildColourTables(ContentBuild& build);
