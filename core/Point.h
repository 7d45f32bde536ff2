// Plain integer point and rectangle of screen, map-pixel or cell coordinates.
#pragma once

#include <cstdint>

struct PointClass {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const PointClass&) const = default;
};

// Edges as the window system keeps them: right and bottom lie just outside.
struct RectClass {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const RectClass&) const = default;
};

// A rectangle made from a corner and a size: right = left + width, bottom = top + height.
struct SizedRectClass : RectClass {
    SizedRectClass(int32_t x, int32_t y, int32_t width, int32_t height)
        : RectClass{x, y, x + width, y + height}
    {
    }
};

// 1 when the two rectangles share an area (their intersection is not empty).
inline int RectsIntersect(const RectClass& a, const RectClass& b)
{
    const int32_t left = a.left > b.left ? a.left : b.left;
    const int32_t right = a.right < b.right ? a.right : b.right;
    const int32_t top = a.top > b.top ? a.top : b.top;
    const int32_t bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return left < right && top < bottom ? 1 : 0;
}
