// The interface sprite sets of the default content: the sets of the sprite catalogue's
// slots, drawn procedurally in the colours every palette shares, with the game's own fonts
// for their labels.
//
// The scroll-bar family ("ScrollBar.spt", "NewScrollBar.spt", "TScrollBar.spt",
// "WalkerScrollbar.spt", "GameResultScrollbar.spt") shares one layout, by (row, state,
// piece), bevelled in the interface's bevel colours 97 to 100:
//   row 0  vertical bar (a list thumb): state 0 normal, 1 highlighted; pieces 0 top cap,
//          1 middle strip (480 rows), 2 bottom cap
//   row 1  plates: (0, 0) a menu button's lamp and label panel, caption from column 33,
//          (0, 1) the same pressed, (1, 0) a plain panel
//   row 2  skin box: state 0 the corners (top-left, top-right, bottom-left, bottom-right),
//          state 1 the edge strips (top and bottom 640 wide, left and right 480 high)
//   row 3  list bar, 14 wide: state 0 up arrow, 1 down arrow (piece 0 normal, 1 pressed),
//          each 14 x 8; state 2 the track's top cap, strip (480 high) and bottom cap
//   row 4  slider: state 0 left arrow, 1 right arrow (piece 0 normal, 1 pressed), each
//          8 x 18; state 2 the track's left cap, strip (640 wide) and right cap, a thin
//          groove or, on the filled sliders' sets, a trough as high as the arrows
//   row 5  horizontal bar (a slider's thumb or fill), 12 high: as row 0 across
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

// The set of one entry name of the catalogue; an empty source for any other name.
SpriteSetSource InterfaceSpriteSet(const std::string& name);
// Every entry name this step writes, in pack order.
const std::vector<std::string>& InterfaceSpriteNames();

// Build step: every interface set into "Data4.rsc".
void BuildInterfaceSprites(ContentBuild& build);
