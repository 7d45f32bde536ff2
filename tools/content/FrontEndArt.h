// The pictures of the front end and the loading screen in the default content: the menu
// picture set "AlienEarthBack.spt" and the loading-screen set "Loader.spt". They are drawn
// in the colours of the screen palettes (the theme, gold and tinted-grey ramps each screen
// palette fills with its own hue, and the shared colours), so one picture takes the look of
// whichever screen shows it.
//
// "AlienEarthBack.spt", raw pixels, frames by (row, index, column):
//   row 0   index 0: column 0 the single-player page's background (also the network
//           connection pages'), column 1 the set-up screens' background
//   row 1   index 0 column 0 the main menu with its six buttons; index 1 columns 0 to 5 the
//           buttons lit, each as large as its button
//   row 4   side selection: index 0 column 0 the Vizidu side's picture, column 1 Earth's
//   row 5   side selection: index 0 columns 0 and 1 the labels of the sides and the level;
//           index 1 columns 0 to 3 ("VIZIDU", "EARTH", "START", "PREVIOUS") up, index 2
//           the same down or lit
//   row 3   single-player page: index 0 columns 0 to 2 the buttons, index 1 the same lit,
//           index 2 column 0 the page's title
//   row 9   connection page: index 0 the list's title panel; index 1 columns 0 ("OK") and 1
//           ("CANCEL") the buttons, index 2 the same lit
//   row 10  name page: index 0 the page with its boxes' wells and unlit buttons; index 3
//           columns 0 ("NEXT") and 1 ("PREVIOUS") the buttons lit
//   row 11  skirmish set-up: index 0 the title; index 1 column 0 the players' panel, column
//           1 the scenario panel; index 2 the sliders' panel; index 3 columns 0 ("START")
//           and 1 ("PREVIOUS") the buttons, index 4 the same lit
//   row 12  session list: index 0 the list's panel; index 1 columns 0 to 2 ("HOST GAME",
//           "JOIN GAME", "PREVIOUS") the buttons, index 2 the same lit
//   row 13  lobby: index 0 column 0 the page, column 1 the panel over the host's sliders on
//           the other machines; index 3 columns 0 ("START") and 1 ("PREVIOUS") lit; index 4
//           "START" unavailable
//   rows 17 to 19 the TCP/IP, serial and modem pages: index 0 the title (and the TCP/IP
//           page's panels); serial and modem index 1 the panels; then the buttons unlit and
//           lit; serial index 4 the lists' items lit (ports 0-3, speeds 4-7, flows 8-11)
//   row 21  connection page's rows by kind (columns 0-3): index 0 plain, index 1 selected
//   rows 22 to 24 (Earth) and 25, 28, 29 (Vizidu) the statistics table: badges (22 or 25,
//           index 1, column = table row), the empty bars (23 or 29, index = table row), the
//           filled bars' left end, middle and right end (24 or 28, index = table row,
//           columns 0 to 2); row 25 index 0 the result pages' background
//   row 27  index 0 the result table's title, index 1 the "OK" button, index 2 lit
//   rows 14 (Earth) and 26 (Vizidu) the campaign page: index 0 columns 0 and 1 the won and
//           lost banners, column 2 the mission list's panel; index 1 columns 0 to 3 the
//           buttons, index 2 the same lit; row 22 (Earth) index 0 its background (the
//           Vizidu side shows row 25's), rows 22 and 25 index 2 the level's panel
//   row 20  index 0 the side selection's background
//   row 31  credits: index 0 column 0 the background, column 1 the plate under the band,
//           column 2 the frame over everything; row 32 index 0 columns 0 to 28 the entries
//   row 33  briefing: index 0 the Vizidu and index 1 the Earth background; row 34 the same
//           for the lit "OK"
// The other rows are empty.
//
// "Loader.spt", raw pixels: row 0 index 0 the Vizidu and index 1 the Earth background; row
// 1 index 0 (Vizidu) and 1 (Earth) column 0 the progress bar, column 1 its end cap.
#pragma once

#include "tools/content/SpriteWriter.h"

#include <cstdint>

// Where the loading screen draws its bar.
constexpr int32_t kLoaderBarX = 155;
constexpr int32_t kLoaderBarY = 438;
constexpr int32_t kLoaderBarWidth = 446;

SpriteSetSource AlienEarthBackSet();
SpriteSetSource LoaderSet();
