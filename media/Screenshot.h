// Screenshots: the back buffer written as a 640 x 480 8-bit BMP in the current folder,
// with the headers and colour table of "WPANEL.bmp" from the same folder. Screens call it
// in each frame in which the Home key is down, after unlocking the back buffer.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kScreenshotTemplateName = "WPANEL.bmp";

// Writes the file under the first name stem + n + ".bmp" that no file has (n in unsigned
// decimal, counted up from `counter`; names are compared without regard to case), and sets
// the counter to n + 1. 1 when the file was written; 0 without a display, when the template
// cannot be loaded or when the file cannot be written (the counter then stays).
int SaveScreenshot(const std::string& stem, uint32_t& counter);

// The stems the screens use: "FileSave" on the menus, "F" + mission number + "save" on
// the play screen.
constexpr const char* kMenuScreenshotStem = "FileSave";
std::string PlayScreenshotStem(int32_t missionNumber);
