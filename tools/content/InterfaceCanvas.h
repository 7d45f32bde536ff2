// A canvas of palette indices for the interface pictures of the default content: fills,
// bevels in the interface's bevel colours, arrows, dithered ramps, and text in the game's own
// fonts (plain, or enlarged for titles). Colour 0 is transparent where a picture is drawn
// with its key. Integer arithmetic only, so every build draws the same bytes.
#pragma once

#include "tools/content/SpriteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The interface's four bevel colours: 99 outside and 100 inside on the lit top and left
// sides, 97 inside and 98 outside on the bottom and right; pressed, the four swap (97, 98 on
// the top and left).
constexpr uint8_t kBevelOuterLit = 99;
constexpr uint8_t kBevelLit = 100;
constexpr uint8_t kBevelShade = 97;
constexpr uint8_t kBevelOuterShade = 98;

// A run of consecutive palette entries, darkest first.
struct Ramp {
    int32_t first;
    int32_t count;
    // Entry for a level 0 (darkest) to 255 (lightest), dithered by the pixel's place in a 4 x 4
    // ordered pattern so that neighbouring entries blend.
    uint8_t At(int32_t level, int32_t x, int32_t y) const;
    uint8_t Plain(int32_t level) const;
};

class Canvas {
public:
    Canvas(int32_t width, int32_t height, uint8_t fill = 0)
        : w(width), h(height), px(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
    {
    }

    void Put(int32_t x, int32_t y, uint8_t c)
    {
        if (x >= 0 && x < w && y >= 0 && y < h) {
            px[static_cast<size_t>(y) * w + x] = c;
        }
    }
    uint8_t Get(int32_t x, int32_t y) const
    {
        return x >= 0 && x < w && y >= 0 && y < h ? px[static_cast<size_t>(y) * w + x] : 0;
    }
    void Fill(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t c)
    {
        for (int32_t j = y; j < y + height; ++j) {
            for (int32_t i = x; i < x + width; ++i) {
                Put(i, j, c);
            }
        }
    }
    // A raised (or, swapped, sunken) frame of one-pixel lines.
    void Bevel(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t light, uint8_t dark)
    {
        Fill(x, y, width, 1, light);
        Fill(x, y, 1, height, light);
        Fill(x, y + height - 1, width, 1, dark);
        Fill(x + width - 1, y, 1, height, dark);
    }
    // Text in the game's fonts (UTF-8 here, KS C 5601 for the fonts), clipped to the canvas.
    void Text(int32_t x, int32_t y, const std::string& utf8, uint8_t c);
    // Centred across the canvas (or a part of it) and down its middle.
    void CentredText(const std::string& utf8, uint8_t c, int32_t left = 0, int32_t width = -1);
    // Text with a one-pixel shadow right and down.
    void ShadowText(int32_t x, int32_t y, const std::string& utf8, uint8_t c, uint8_t shadow);
    // Text centred on the column cx, its top at y.
    void CentredTextAt(int32_t cx, int32_t y, const std::string& utf8, uint8_t c, uint8_t shadow);
    // Text enlarged 2 or 4 times with its diagonals smoothed, filled from the top down along
    // the ramp (light at the top), outlined in `outline` and shadowed two pixels down and right
    // in `shadow` (0: none); its top-left at (x, y).
    void BigText(int32_t x, int32_t y, const std::string& utf8, int32_t scale, Ramp fill, uint8_t outline,
                 uint8_t shadow);
    // The other canvas at (x, y), its colour 0 left out.
    void Paste(const Canvas& other, int32_t x, int32_t y);
    // The rectangle of this canvas as a canvas of its own.
    Canvas Cut(int32_t x, int32_t y, int32_t width, int32_t height) const;

    SpriteFrameSource Frame(int32_t drawX = 0, int32_t drawY = 0) const
    {
        SpriteFrameSource f;
        f.record = FrameRecord(w, h);
        f.record.drawOffsetX = drawX;
        f.record.drawOffsetY = drawY;
        f.pixels = px;
        return f;
    }

    int32_t w;
    int32_t h;
    std::vector<uint8_t> px;
};

// The width in pixels of a text in the game's fonts: 8 per Latin and 16 per Hangul character.
int32_t TextWidth(const std::string& utf8);

// Every side of a w x h rectangle, `width` pixels deep, in the bevel colours.
void BevelBox(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, bool pressed, int32_t width = 2);

// A triangle of `size` rows pointing up, down, left or right ('u', 'd', 'l', 'r'), centred on
// (cx, cy).
void Triangle(Canvas& c, int32_t cx, int32_t cy, int32_t size, char direction, uint8_t colour);
