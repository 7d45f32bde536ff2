// The play screen's interface pictures in the default content: the main game panel
// ("MainGamePanel.spt", rows other than the options page's arc slider), the top strip with
// the power bar and the money box ("EnergyBar.spt") and the build panel's item pictures
// ("SpriteChooseData.spt"). Each picture is laid out on the screen places the play screen
// draws it at, so the panel reads as one finished piece.
//
// "MainGamePanel.spt" rows (row, index, column), the object standing at (453, 19):
//   0        the panel (187 x 461: the column right of the map and the wing round the radar)
//   1        lit map-window toggles 1 to 4 (index = toggle - 1)
//   2, 3     the sell and repair buttons: column 0 up, 1 under the mouse, 2 down
//   4        pressed scroll arrows: index 0, 1 left column up, down; 2, 3 right column
//   5        the game menu: (5, 0, 0) its frame with the main page's buttons unlit;
//            (5, 1, id - 1) a button lit, (5, 2, id - 1) disabled; (5, 1, 7) the lit return
//            button
//   6        the objectives' and the help's panel; (6, 1, 0 / 1) its "OK" up and lit
//   9        the restart and exit confirmation: (9, 0, 0) the panel, (9, 1) "OK" and (9, 2)
//            the cancel button up and lit, (9, 3, 0) the panel without a question
//   8        the switched-off radar: column 0 Vizidu, 1 Earth
//   10       the menu button: column 0 up, 1 pressed (placed by its draw offset)
//   11       titles: (11, 0, 0) the game menu's, (11, 0, 3) the objectives', (11, 0, 4)
//            the help's, (11, 0, 6) the alliance panel's
//   13       the chat entry: (13, 0, 0) its panel, (13, 0, 1) the lit close button
//   14       lit order buttons: index 0 attack, 1 patrol, 2 stop, 3 hold
//   15       the alliance panel: (15, 0, 0) the panel, (15, 1, 0) and (15, 1, 1) the lit
//            apply and cancel buttons, (15, 2, 0) a row's allied mark, (15, 3, 0 / 1) the
//            alliance button up and pressed
// Row 12 belongs to the options page (indices 0 to 8 from GameMenuOptionsFrames, its arc
// slider at 9 and 11); row 7 is empty.
#pragma once

#include "tools/content/SpriteWriter.h"

#include <vector>

// Where the main game panel object stands.
constexpr int32_t kGamePanelX = 453;
constexpr int32_t kGamePanelY = 19;

// Rows 0 to 11 of "MainGamePanel.spt" (row 12 is the caller's), then rows 13 to 15 through
// AddGamePanelTail.
std::vector<SpriteActionSource> GamePanelHead();
std::vector<SpriteActionSource> GamePanelTail();
// Row 12's indices 0 to 8: the options page, placed by their draw offsets from the options
// origin (120, 150), where the object stands while the options draw.
std::vector<std::vector<SpriteFrameSource>> GameMenuOptionsFrames();
// "EnergyBar.spt": (0, 0, 0) the 640 x 19 top strip; row 1 the bar pieces by level (index 0
// low, 1 middle, 2 high; column 0 left end, 1 the full-length middle, 2 right end); (2, 0, 0)
// the money box. Raw pixels: the power bar copies the middle's columns.
SpriteSetSource EnergyBarSet();
// "SpriteChooseData.spt": row = icon sequence (0 Earth, 1 Vizidu) bright, + 2 dim; index =
// tab (0 structures, 1 units); column = the item's slot. 46 x 35 raw pixels.
SpriteSetSource SpriteChooseDataSet();
