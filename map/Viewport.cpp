// The viewport of a map window.
#include "map/Viewport.h"

#include "core/Globals.h"

// Keeps the view of a map window within its map rectangle. Set stores values unclamped; MoveOrigin
// does the clamping, and Resize ends in it after updating the size, since the limits depend on the
// new size.
ViewportClass::ViewportClass()
    : mapWidth(theMaxMapSize.x * theCellSize.x), mapHeight(theMaxMapSize.y * theCellSize.y)
{
}

void ViewportClass::Set(int32_t newMapLeft, int32_t newMapTop, int32_t newMapWidth, int32_t newMapHeight,
                        int32_t newOriginX, int32_t newOriginY, int32_t newViewWidth, int32_t newViewHeight)
{
    mapLeft = newMapLeft;
    mapTop = newMapTop;
    mapWidth = newMapWidth;
    mapHeight = newMapHeight;
    originX = newOriginX;
    originY = newOriginY;
    viewWidth = newViewWidth;
    viewHeight = newViewHeight;
}

PointClass ViewportClass::MoveOrigin(int32_t dx, int32_t dy)
{
    PointClass n{originX + dx, originY + dy};
    // The last visible pixel, taken before any clamping.
    const PointClass e{n.x + viewWidth - 1, n.y + viewHeight - 1};
    const PointClass m{mapLeft + mapWidth - 1, mapTop + mapHeight - 1};
    if (n.x < mapLeft) {
        n.x = mapLeft;
    }
    if (n.y < mapTop) {
        n.y = mapTop;
    }
    // With a map 1000 wide from 0, a view of 100 and the origin moved to 930, e.x is 1029 against
    // 999, so the origin returns to 900.
    if (e.x > m.x) {
        n.x -= e.x - m.x;
    }
    if (e.y > m.y) {
        n.y -= e.y - m.y;
    }
    originX = n.x;
    originY = n.y;
    return n;
}

PointClass ViewportClass::Resize(int32_t dx, int32_t dy, int32_t dw, int32_t dh)
{
    viewWidth += dw;
    viewHeight += dh;
    // Growing by 10 with dx 0 moves the origin by -10; shrinking by 10 with dx 0 leaves it.
    const int32_t moveX = dx < -dw ? dx : -dw;
    const int32_t moveY = dy < -dh ? dy : -dh;
    return MoveOrigin(moveX, moveY);
}
