// A small 8-bit picture to draw the content's sprite frames on: filled and outlined shapes,
// lines and text in a 3 x 5 pixel font. Colour 0 is transparent. Everything is integer
// arithmetic (angles through the game's one-degree tables), so every build draws the same
// bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CanvasClass {
public:
    CanvasClass(int32_t width, int32_t height) : width(width), height(height), pixels(Size(width, height), 0)
    {
    }

    void Set(int32_t x, int32_t y, uint8_t colour);
    uint8_t Get(int32_t x, int32_t y) const;
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
    void FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour);
    void FillDisc(int32_t cx, int32_t cy, int32_t r, uint8_t colour);
    void FillTriangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
    // A line of `length` pixels from (cx, cy) along the angle in degrees (0 right, 90 up).
    void Ray(int32_t cx, int32_t cy, int32_t angle, int32_t length, uint8_t colour);
    // The end of such a line.
    static void RayEnd(int32_t cx, int32_t cy, int32_t angle, int32_t length, int32_t& x, int32_t& y);
    // Capitals, digits, '-' and '?' at scale 1 or more; a character is 4 x scale wide.
    void Text(int32_t x, int32_t y, const std::string& text, uint8_t colour, int32_t scale = 1);
    static int32_t TextWidth(const std::string& text, int32_t scale = 1);

    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;

private:
    static size_t Size(int32_t w, int32_t h) { return w > 0 && h > 0 ? static_cast<size_t>(w) * h : 0; }
};
