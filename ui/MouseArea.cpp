// Mouse areas: the rectangle and its flags.
#include "ui/MouseArea.h"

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
    // 64-bit sums: a rectangle near the integer limits must not wrap into the screen.
    const int64_t right = static_cast<int64_t>(x) + w;
    const int64_t bottom = static_cast<int64_t>(y) + h;
    return px >= x && px < right && py >= y && py < bottom ? 1 : 0;
}
