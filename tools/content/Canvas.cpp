// The content's drawing surface.
#include "tools/content/Canvas.h"

#include "core/Rotation.h"

#include <algorithm>
#include <cstdlib>

namespace {

// 3 x 5 glyphs, one row per entry, bit 2 the leftmost pixel.
struct Glyph {
    char c;
    uint8_t rows[5];
};
// Each row's bits read as pixels from left to right: 'A' starts 2 (010), 5 (101), 7 (111), which
// draws the peak, the two sides and the crossbar. There are capitals, digits, '-' and '?' only;
// lower case has no entry.
const Glyph kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'-', {0, 0, 7, 0, 0}}, {'?', {6, 1, 2, 0, 2}},
};

// Linear search of the table; null means the character has no glyph, and the caller must test for
// it.
const Glyph* FindGlyph(char c)
{
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) {
            return &g;
        }
    }
    return nullptr;
}

int32_t Round(double v)
{
    return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5);
}

} // namespace

// Every shape below ends up here, so this one bounds test clips them all and callers may draw
// partly or wholly off the canvas.
void CanvasClass::Set(int32_t x, int32_t y, uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < width && y < height) {
        pixels[static_cast<size_t>(y) * width + x] = colour;
    }
}

uint8_t CanvasClass::Get(int32_t x, int32_t y) const
{
    // Outside the canvas reads as 0, which a caller can't tell from a pixel that holds 0.
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] : 0;
}

// The right and bottom edges are exclusive; a zero or negative size draws nothing.
void CanvasClass::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour)
{
    for (int32_t j = y; j < y + h; ++j) {
        for (int32_t i = x; i < x + w; ++i) {
            Set(i, j, colour);
        }
    }
}

void CanvasClass::FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour)
{
    for (int32_t i = x; i < x + w; ++i) {
        Set(i, y, colour);
        Set(i, y + h - 1, colour);
    }
    for (int32_t j = y; j < y + h; ++j) {
        Set(x, j, colour);
        Set(x + w - 1, j, colour);
    }
}

// Bresenham's line for any direction, both ends included. From (0,0) to (3,1) the error starts at
// 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void CanvasClass::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour)
{
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int32_t sy = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    while (true) {
        Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Taken once before either step, so the y test doesn't see the error the x step has just
        // changed; both may fire for a diagonal move.
        const int32_t e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void CanvasClass::FillDisc(int32_t cx, int32_t cy, int32_t r, uint8_t colour)
{
    for (int32_t j = -r; j <= r; ++j) {
        for (int32_t i = -r; i <= r; ++i) {
            // The extra r approximates a radius of r + 0.5 and rounds out the disc. With r = 2 the
            // limit is 6: (2,1) at 5 is in, (2,2) at 8 is out. A radius of 0 gives one pixel.
            if (i * i + j * j <= r * r + r) {
                Set(cx + i, cy + j, colour);
            }
        }
    }
}

void CanvasClass::FillTriangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               uint8_t colour)
{
    const int32_t minX = std::min(x0, std::min(x1, x2));
    const int32_t maxX = std::max(x0, std::max(x1, x2));
    const int32_t minY = std::min(y0, std::min(y1, y2));
    const int32_t maxY = std::max(y0, std::max(y1, y2));
    // Twice the signed area of a, b, p: the sign tells which side of the edge p lies on, and zero
    // means on it.
    auto edge = [](int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const int32_t area = edge(x0, y0, x1, y1, x2, y2);
    for (int32_t y = minY; y <= maxY; ++y) {
        for (int32_t x = minX; x <= maxX; ++x) {
            const int32_t a = edge(x0, y0, x1, y1, x, y);
            const int32_t b = edge(x1, y1, x2, y2, x, y);
            const int32_t c = edge(x2, y2, x0, y0, x, y);
            // The sign of the whole area gives the winding, so corners may come in either order.
            // Zero counts as inside, so triangles sharing an edge both paint it, and collinear
            // corners still draw the pixels lying exactly on their line.
            const bool inside = area >= 0 ? (a >= 0 && b >= 0 && c >= 0) : (a <= 0 && b <= 0 && c <= 0);
            if (inside) {
                Set(x, y, colour);
            }
        }
    }
}

void CanvasClass::RayEnd(int32_t cx, int32_t cy, int32_t angle, int32_t length, int32_t& x, int32_t& y)
{
    // The remainder keeps the sign of a negative angle, so a turn is added before the second one:
    // -90 becomes 270, keeping the table index within 0 to 359.
    const int32_t a = ((angle % 360) + 360) % 360;
    // Screen y grows downward.
    x = cx + Round(length * theCosineTable[a]);
    y = cy - Round(length * theSineTable[a]);
}

void CanvasClass::Ray(int32_t cx, int32_t cy, int32_t angle, int32_t length, uint8_t colour)
{
    int32_t x = 0;
    int32_t y = 0;
    RayEnd(cx, cy, angle, length, x, y);
    Line(cx, cy, x, y, colour);
}

int32_t CanvasClass::TextWidth(const std::string& text, int32_t scale)
{
    // Four columns a character less the gap after the last: two characters at scale 2 take 2 * 4 *
    // 2 - 2 = 14. Empty text is handled apart, as the formula would give a negative width.
    return text.empty() ? 0 : static_cast<int32_t>(text.size()) * 4 * scale - scale;
}

void CanvasClass::Text(int32_t x, int32_t y, const std::string& text, uint8_t colour, int32_t scale)
{
    for (char c : text) {
        if (const Glyph* g = FindGlyph(c)) {
            for (int32_t row = 0; row < 5; ++row) {
                for (int32_t col = 0; col < 3; ++col) {
                    if (g->rows[row] & (4 >> col)) {
                        FillRect(x + col * scale, y + row * scale, scale, scale, colour);
                    }
                }
            }
        }
        // Characters without a glyph advance too, so a space leaves a blank cell and the drawn
        // text agrees with TextWidth.
        x += 4 * scale;
    }
}
