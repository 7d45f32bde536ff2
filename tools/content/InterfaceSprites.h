// The interface sprite sets of the default content: the sets of the sprite catalogue's
// slots, drawn procedurally in the colours every palette shares, with the game's own fonts
// for their labels.
//
// The scroll-bar family ("ScrollBar.spt", "NewScrollBar.spt", "TScrollBar.spt",
// "WalkerScrollbar.spt", "GameResultScrollbar.spt") shares one layout, by (row, state,
// piece):
//   row 0  vertical bar: state 0 normal, 1 highlighted; pieces 0 top cap, 1 middle strip
//          (480 rows), 2 bottom cap
//   row 1  plates: (0, 0) a plate with room for text from column 34, (1, 0) a plain plate
//   row 2  skin box: state 0 the corners (top-left, top-right, bottom-left, bottom-right),
//          state 1 the edge strips (top and bottom 640 wide, left and right 480 high)
//   row 3  arrows: state 0 up, 1 down; piece 0 normal, 1 pressed
//   row 4  arrows: state 0 left, 1 right (piece 0 normal, 1 pressed); state 2 a track of
//          left cap, strip (640 wide) and right cap
//   row 5  horizontal bar: as row 0 across (strip 640 wide)
#pragma once

#include "tools/content/SpriteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct ContentBuild;

// The layout's sizes.
constexpr int32_t kBarThickness = 12;
constexpr int32_t kBarCap = 6;
constexpr int32_t kSkinEdge = 6;
constexpr int32_t kPlateWidth = 104;
constexpr int32_t kPlateHeight = 28;

// The set of one entry name of the catalogue; an empty source for any other name.
SpriteSetSource InterfaceSpriteSet(const std::string& name);
// Every entry name this step writes, in pack order.
const std::vector<std::string>& InterfaceSpriteNames();

// Build step: every interface set into "Data4.rsc".
void BuildInterfaceSprites(ContentBuild& build);
