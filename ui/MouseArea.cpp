// Mouse areas: the rectangle, its flags and the click tracking.
#include "ui/MouseArea.h"

#include "media/Input.h"

namespace {

// 64-bit sums: a rectangle near the integer limits must not wrap into the screen.
int Inside(int32_t px, int32_t py, int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    const int64_t right = static_cast<int64_t>(rx) + rw;
    const int64_t bottom = static_cast<int64_t>(ry) + rh;
    return px >= rx && px < right && py >= ry && py < bottom ? 1 : 0;
}

int CursorIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    return theInput && Inside(theInput->cursorX, theInput->cursorY, rx, ry, rw, rh);
}

bool LeftDown()
{
    return theInput && theInput->leftButton != 0;
}

void Track(bool down, int32_t& held, int32_t& clicked)
{
    if (down) {
        held = 1;
    } else if (held) {
        held = 0;
        clicked = 1;
    } else {
        clicked = 0;
        held = 0;
    }
}

} // namespace

void MouseAreaClass::ClearFlags()
{
    leftHeld = 0;
    leftClicked = 0;
    rightHeld = 0;
    rightClicked = 0;
}

void MouseAreaClass::MoveTo(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
}

void MouseAreaClass::SetRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH)
{
    x = newX;
    y = newY;
    w = newW;
    h = newH;
}

void MouseAreaClass::Disable()
{
    SetRect(-1, -1, 0, 0);
}

int MouseAreaClass::Contains(int32_t px, int32_t py) const
{
    return Inside(px, py, x, y, w, h);
}

void MouseAreaClass::UpdateLeft()
{
    if (!CursorIn(x, y, w, h)) {
        ClearFlags();
        return;
    }
    Track(LeftDown(), leftHeld, leftClicked);
}
