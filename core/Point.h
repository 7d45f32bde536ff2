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
