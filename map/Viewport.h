// The part of the map that one map window shows: the map rectangle in map pixels, the view
// origin (the map pixel at the window's top-left corner) and the view size. All map drawing
// turns map points into window points through it; scrolling and resizing move the origin so
// that the view stays inside the map rectangle.
//
//   map left, top ---------------------------- +
//   |        origin ------------+              |
//   |        |  view width x    |              |
//   |        |  view height     |              |
//   |        +------------------+ last visible |
//   + ------------------------------------ last map pixel
#pragma once

#include "core/Point.h"

#include <cstdint>

class ViewportClass {
public:
    // The map rectangle of the largest map (0, 0, 120 x cell width, 120 x cell height),
    // origin (0, 0), view 100 x 100; the map window sets the real values before it draws.
    ViewportClass();
    ~ViewportClass() = default;

    // Stores all eight values as given.
    void Set(int32_t newMapLeft, int32_t newMapTop, int32_t newMapWidth, int32_t newMapHeight,
             int32_t newOriginX, int32_t newOriginY, int32_t newViewWidth, int32_t newViewHeight);
    // The point minus the origin.
    PointClass MapToView(PointClass point) const { return {point.x - originX, point.y - originY}; }
    // The point plus the origin; (0, 0) gives the origin.
    PointClass ViewToMap(PointClass point) const { return {point.x + originX, point.y + originY}; }
    // Moves the origin by (dx, dy), then pulls it back so that the view starts inside the map
    // and ends at its last pixel at the latest; the right and bottom correction comes last,
    // so a view larger than the map starts before the map's left or top. The new origin.
    PointClass MoveOrigin(int32_t dx, int32_t dy);
    // The window's top-left corner moved by (dx, dy) and its size changed by (dw, dh): the
    // view grows by (dw, dh) and the origin moves by the smaller of dx and -dw (and of dy and
    // -dh), as MoveOrigin keeps it. The new origin.
    PointClass Resize(int32_t dx, int32_t dy, int32_t dw, int32_t dh);

    int32_t mapLeft = 0;
    int32_t mapTop = 0;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t viewWidth = 100;
    int32_t viewHeight = 100;
};
