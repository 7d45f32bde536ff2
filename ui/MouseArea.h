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

    // Click tracking of one button while the cursor is inside: down sets held; up after
    // held clears held and sets clicked; up without held clears both.
    // Both buttons against the given rectangle (windows pass their definition's). Outside
    // it the flags are cleared only once a held button is up, so a press may leave and come
    // back to click.
    void UpdateIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
    // One button against the own rectangle; outside it all four flags are cleared at once.
    void UpdateLeft();
    void UpdateRight();

    // Queries of the cursor and the button words; they change no flag.
    static int IsMouseIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
    static int IsLeftDownIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
    static int IsRightDownIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
    // Inside, the left button up and the left-clicked flag set.
    int IsLeftReleasedIn(int32_t rx, int32_t ry, int32_t rw, int32_t rh) const;
    int IsMouseOver() const;
    int IsLeftDown() const;
    int IsRightDown() const;

    int32_t leftHeld = 0;    // the left button was seen down inside
    int32_t leftClicked = 0; // the left button was released inside after being held
    int32_t rightHeld = 0;
    int32_t rightClicked = 0;
    int32_t x = 0; // screen pixels
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};
