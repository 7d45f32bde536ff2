// The four colour tables that every colour effect reads, indexed by palette indices:
// translucency (colour a over colour b), light rows, the grey replacement and the owner
// colour rows. The first three are program data until a mission loads its own tables.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t kTranslucencyTableSize = 256 * 256; // entry (a x 256) + b
constexpr int32_t kLightRows = 32;
constexpr int32_t kLightTableSize = kLightRows * 256; // entry (row x 256) + colour
constexpr int32_t kGreyTableSize = 256;
constexpr int32_t kPlayerColourRows = 12;
constexpr int32_t kPlayerColourTableSize = kPlayerColourRows * 256; // entry (row x 256) + colour
// The mission's tables in "Data4.rsc": the 65,536, 8,192 and 256 bytes of the tables, row
// after row, replace them when a mission is loaded.
constexpr const char* kTranslucencyEntryName = "green.trn";
constexpr const char* kLightEntryName = "green.lit";
constexpr const char* kGreyEntryName = "green.gry";
// The palette index that the shadow of a destination colour d is blended with:
// shadow of d = theTranslucencyTable[(d x 256) + kShadowColour].
constexpr int32_t kShadowColour = 111;

extern std::array<uint8_t, kTranslucencyTableSize> theTranslucencyTable;
extern std::array<uint8_t, kLightTableSize> theLightTable;
// All 0 until a mission loads "green.gry".
extern std::array<uint8_t, kGreyTableSize> theGreyTable;
// Rows 0, 4 and 8 leave every colour as it is; never changed.
extern const std::array<uint8_t, kPlayerColourTableSize> thePlayerColourTable;

// The tables' rules against a palette (768 bytes of red, green, blue, as a ".pal" entry):
// each entry is the nearest fixed colour (IsFixedColour, media/Palette.h; lowest index on a
// tie) to
//   translucency [a][b]: 65 % of colour a plus 35 % of colour b;
//   light row r, colour c: colour c moved r / 31 of the way to white;
//   grey of c: the grey of c's brightness, three quarters as bright.
// Fixed colours stay themselves on the translucency diagonal and in light row 0, other
// colours become 0 there; light row 31 is all 255.
void BuildTranslucencyTable(const uint8_t* paletteRgb, uint8_t* table);
void BuildLightTable(const uint8_t* paletteRgb, uint8_t* table);
void BuildGreyTable(const uint8_t* paletteRgb, uint8_t* table);
// The fixed colour of the palette nearest to (r, g, b) by those rules.
uint8_t NearestFixedColour(const uint8_t* paletteRgb, int32_t r, int32_t g, int32_t b);

// Builds the program data: the translucency and light tables against the colours every
// palette shares (media/SharedColours.h), the grey table cleared. The game core calls it
// once at start-up, before anything is drawn.
void InitColourTables();
