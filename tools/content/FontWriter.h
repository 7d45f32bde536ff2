// The bitmap fonts "Hangul.fnt" and "English.fnt" (layout in media/FontManager.h), rendered
// from the Nanum fonts through FreeType: every jamo of every variant set is fitted into the
// part of the 16 x 16 cell its set gives it, and the Latin glyphs into 8 x 16 cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ContentBuild;

// Where the system's Nanum fonts live (Debian's fonts-nanum).
constexpr const char* kNanumFontFolder = "/usr/share/fonts/truetype/nanum/";

// The font files' bytes; empty, with the reason in `error`, when a font cannot be read.
std::vector<uint8_t> RenderHangulFont(std::string& error);
std::vector<uint8_t> RenderEnglishFont(std::string& error);

// Build step: both fonts into "Data4.rsc".
void BuildFonts(ContentBuild& build);

// Puts font bytes into the font manager's glyph tables, so that the content tool can draw
// text into its pictures with the game's own text drawing. False when a file is short.
bool UseFontBytes(const std::vector<uint8_t>& hangul, const std::vector<uint8_t>& english);
// The fonts of the build, rendered once and put into the glyph tables; false when they
// cannot be rendered.
bool UseBuildFonts();
