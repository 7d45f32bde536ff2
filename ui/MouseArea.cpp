// Mouse areas: the rectangle, its flags and the click tracking.
#include "ui/MouseArea.h"

#include "media/Input.h"
#include "ui/detail/Cursor.h"

namespace {

// 64-bit sums: a rectangle near the integer limits must not wrap into the screen.
int Inside(int32_t px, int32_t py, int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    // The right and bottom edges are exclusive: x 10 with width 5 covers 10 to 14, and a width or
    // height of 0 covers nothing.
    const int64_t right = static_cast<int64_t>(rx) + rw;
    const int64_t bottom = static_cast<int64_t>(ry) + rh;
    return px >= rx && px < right && py >= ry && py < bottom ? 1 : 0;
}

// Without theInput no point is the cursor's.
int CursorIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    return theInput && Inside(theInput->cursorX, theInput->cursorY, rx, ry, rw, rh);
}

using ui::detail::LeftDown;
using ui::detail::RightDown;

// One step of a button's click state. Polls of down, down, up, up leave clicked at 0, 0, 1, 0, so
// a click lasts until the next poll that finds the button up. Held follows the button's level and
// not its edge, so a button pressed elsewhere and brought inside counts as held too.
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
    // The zero size is what shuts every point out, so MoveTo alone does not bring the area back;
    // SetRect does.
    SetRect(-1, -1, 0, 0);
}

int MouseAreaClass::Contains(int32_t px, int32_t py) const
{
    return Inside(px, py, x, y, w, h);
}

void MouseAreaClass::UpdateIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    if (CursorIn(rx, ry, rw, rh)) {
        Track(LeftDown(), leftHeld, leftClicked);
        Track(RightDown(), rightHeld, rightClicked);
        return;
    }
    // Either held button coming up outside clears the flags of both, so a press of the other
    // button is dropped with it.
    if ((!LeftDown() && leftHeld) || (!RightDown() && rightHeld)) {
        ClearFlags();
    }
}

void MouseAreaClass::UpdateLeft()
{
    if (!CursorIn(x, y, w, h)) {
        // Clears the right button's flags as well, as UpdateRight does with the left's.
        ClearFlags();
        return;
    }
    Track(LeftDown(), leftHeld, leftClicked);
}

void MouseAreaClass::UpdateRight()
{
    if (!CursorIn(x, y, w, h)) {
        ClearFlags();
        return;
    }
    Track(RightDown(), rightHeld, rightClicked);
}

int MouseAreaClass::IsMouseIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    return CursorIn(rx, ry, rw, rh);
}

int MouseAreaClass::IsLeftDownIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    return CursorIn(rx, ry, rw, rh) && LeftDown() ? 1 : 0;
}

int MouseAreaClass::IsRightDownIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    return CursorIn(rx, ry, rw, rh) && RightDown() ? 1 : 0;
}

int MouseAreaClass::IsLeftReleasedIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh) const
{
    // Reads the flag left by the last update call, so the area has to be polled first in the
    // frame.
    return CursorIn(rx, ry, rw, rh) && !LeftDown() && leftClicked ? 1 : 0;
}

int MouseAreaClass::IsMouseOver() const
{
    return CursorIn(x, y, w, h);
}

int MouseAreaClass::IsLeftDown() const
{
    return IsLeftDownIn(x, y, w, h);
}

int MouseAreaClass::IsRightDown() const
{
    return IsRightDownIn(x, y, w, h);
}
