// "WPANEL.bmp": the bitmap whose headers and colour table every screenshot copies. It is
// a 640 x 480 8-bit picture with the mission palette: a panel showing all 256 colours.
#pragma once

#include <cstdint>
#include <vector>

struct ContentBuild;

std::vector<uint8_t> WPanelBmp();
// Build step: writes "WPANEL.bmp" into the content folder.
void BuildWPanel(ContentBuild& build);
