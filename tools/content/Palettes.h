// The default palettes: the mission palette "map.pal" and the twelve screen palettes.
// They share the fixed colours (0, 3, 13 to 175, 254, 255: greys, skin, the side-colour
// ramps of the player colour table) and the cursor's cycling ranges (1 to 5, 6 to 10, 233
// to 239); the other colours are the mission's terrain or each screen's theme.
#pragma once

#include <cstdint>
#include <vector>

struct ContentBuild;

// 768 bytes: 256 x red, green, blue.
std::vector<uint8_t> MissionPaletteRgb();
// Screen palette `which` (a NamedPalette, media/Palette.h).
std::vector<uint8_t> NamedPaletteRgb(int which);

// Build step: the twelve screen palettes and "map.pal" into "Data4.rsc".
void BuildPalettes(ContentBuild& build);
