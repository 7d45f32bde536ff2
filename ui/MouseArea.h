// The mouse side of every control: a screen rectangle with four flags that is polled once
// per frame against theInput and turns a press inside followed by a release inside into a
// click. Without theInput the cursor is nowhere and both buttons are up.
#pragma once

#include <cstdint>

// A plain structure without virtual operations.
class MouseAreaClass {
public:
    // The rectangle is set later; flags 0.
    MouseAreaClass() = default;
    MouseAreaClass(int32_t x, int32_t y, int32_t w, int32_t h) : x(x), y(y), w(w), h(h) {}

    void ClearFlags();
    void MoveTo(int32_t newX, int32_t newY);
    void SetRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH);
    // (-1, -1, 0, 0): no point lies inside any more.
    void Disable();
    // x <= px < x + w and y <= py < y + h.
    int Contains(int32_t px, int32_t py) const;

    // Click tracking of the left button while the cursor is inside: down sets held; up
    // after held clears held and sets clicked; up without held clears both. Outside the
    // own rectangle all four flags are cleared at once.
    void UpdateLeft();

    int32_t leftHeld = 0;    // the left button was seen down inside
    int32_t leftClicked = 0; // the left button was released inside after being held
    int32_t rightHeld = 0;
    int32_t rightClicked = 0;
    int32_t x = 0; // screen pixels
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};
