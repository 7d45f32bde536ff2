// Palettes: the layout of the ".pal" entries, the names of the twelve screen palettes, the
// colours every palette shares, the fade state, and `PaletteClass`, the logical palette
// that a BMP image builds from its colour table.
//
// ".pal" entry (resource pack "Data4.rsc"), no header:
//   0x000  256 x {red 0x00, green 0x01, blue 0x02}, one byte each, 0 to 255
//   768 bytes in all; longer entries are read for their first 768 bytes, shorter ones are
//   refused.
#pragma once

#include "core/ObjectBase.h"
#include "media/Display.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DibClass;

constexpr int32_t kPalColourCount = 256;
constexpr int32_t kPalColourSize = 3;
constexpr int32_t kPalEntrySize = kPalColourCount * kPalColourSize;

struct PalColour {
    uint8_t red;   // 0x00
    uint8_t green; // 0x01
    uint8_t blue;  // 0x02
};
static_assert(sizeof(PalColour) == kPalColourSize, "a .pal colour is 3 bytes");

// Turns a .pal entry into a palette block {red, green, blue, 0}; false (block untouched)
// when the entry is shorter than 768 bytes.
bool PalEntryToBlock(const uint8_t* data, size_t size, uint8_t* block);

// The twelve screen palettes in the order of DisplayClass::namedPalettes.
enum NamedPalette : int32_t {
    kPaletteSingle = 0,
    kPaletteMainScreen,
    kPaletteAlienEarth,
    kPaletteName,
    kPaletteWalker,
    kPaletteLoader,
    kPaletteGameResult,
    kPaletteGameResult2,
    kPaletteCredit,
    kPaletteABriefing,
    kPaletteEBriefing,
    kPaletteEarthLoader,
};
// Their entry names: "Single.pal" ... "EarthLoader.pal".
extern const char* const kNamedPaletteNames[kNamedPaletteCount];
// The mission palette's entry, read by the map loader.
constexpr const char* kMissionPaletteName = "map.pal";
// The palette the display starts with and puts back when a game is left.
constexpr const char* kCurrentPaletteName = "MainScreen.pal";

// Colours with the same value in every palette: 0, 3, 13 to 175, 254 and 255, but for the
// interface colours of the screen palettes (below). The colour tables (translucency, light)
// are built on them alone.
bool IsFixedColour(int32_t index);

// The interface's bevel colours 97 to 100, its text shadow 111 and its texts 117, 119 and
// 121. In the game palette they are entries of the side-colour ramps that the units' colours
// are moved into; the screen palettes of the menus give them colours of their own, so that
// the menus' bevels read as steel and their texts as light on dark.
bool IsInterfaceColour(int32_t index);

// The ranges the animated cursor cycles (each moves one entry down at every step), shared
// by every palette as well.
struct CycleRange {
    int32_t start;
    int32_t count;
};
constexpr CycleRange kCursorCycleRanges[3] = {{233, 7}, {1, 5}, {6, 5}};
bool IsCycledColour(int32_t index);

// The state shared by every fade: fade-in level and frame counter, fade-out level, frame
// counter and first-use mark, and the second fade-in's own level and counter.
struct FadeStateClass {
    int32_t fadeInLevel = 0;
    int32_t fadeInCounter = 0;
    int32_t fadeOutLevel = 0;
    int32_t fadeOutCounter = 0;
    int32_t fadeOutUsed = 0;
    int32_t secondFadeInLevel = 0;
    int32_t secondFadeInCounter = 0;
};
extern FadeStateClass theFadeState;

// A logical palette: version 0x300, an entry count and entries of {red, green, blue,
// flags}. The window system's palette object it stood for has no counterpart; `created`
// marks it made.
class PaletteClass : public ObjectBaseClass {
public:
    PaletteClass() = default;
    ~PaletteClass() override = default;

    // As many entries as the bitmap has colours, from its colour table {blue, green, red,
    // reserved}. 1, or 0 when the bitmap holds no header.
    int CreateFromDib(const DibClass& dib);
    // A 768-byte .pal file (or a longer one's first 768 bytes) as 256 entries with flags 0;
    // 0 when the file cannot be read or is short, with no palette made.
    int LoadFile(const std::string& fileName);
    // The same from 768 bytes of red, green, blue.
    int CreateFromRgb(const uint8_t* rgb);

    int32_t EntryCount() const;
    // Entry i: {red, green, blue, flags}; null outside the palette.
    const uint8_t* Entry(int32_t i) const;

    int32_t created = 0;
    int32_t colourCount = 0;
    std::vector<uint8_t> logicalPalette;

private:
    void Make(int32_t count);
};
