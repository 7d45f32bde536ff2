// What the list scroll bar and the sliders share: the handling of a track and its thumb
// along one axis, the click on either, paging while the track is held off the thumb, and
// dragging the thumb.
#pragma once

#include "ui/detail/Cursor.h"

#include <cstdint>
#include <functional>

class ButtonClass;

namespace ui::detail {

// Along x for the sliders, along y for the list bar.
enum class Axis { X, Y };

// A thumb's length along a track of `trackLength` for `count` positions with `visible`
// shown at once: the whole track when everything fits, else trackLength x 100 / (count x
// 100 / visible), but not below `minimum`.
int32_t ThumbLength(int32_t count, int32_t visible, int32_t trackLength, int32_t minimum);
// Where a thumb lies from the track's start, for the position `top` (a first visible row,
// a slider's value) of `count` with `visible` shown at once, on a free run of `range`
// pixels (the track less the thumb): 0 at position 0, the whole run once the last
// position is reached, else run x (top x 100 / (count - visible)) / 100 in 16 bits at
// every step, as the thumbs have always been placed.
int32_t ThumbOffset(int32_t top, int32_t visible, int32_t count, int32_t range);
// The same for a position strictly between the ends.
int32_t ThumbMiddleOffset(int32_t top, int32_t visible, int32_t count, int32_t range);

// A scroller's track, its thumb and its drag state, the positions it can scroll over
// (count - visible) and what a page is; `scroll` moves it by a number of positions.
struct ThumbTrack {
    ButtonClass& track;
    ButtonClass& thumb;
    int32_t& dragging;
    int32_t& dragX;
    int32_t& dragY;
    Axis axis;
    int32_t range;
    int32_t pageStep;
    std::function<void(int16_t)> scroll;

    // After the arrows, once per frame; 1 when it handled the mouse:
    //   a click on the track, else on the thumb: the button sound;
    //   the track held off the thumb, no drag: a page towards the cursor;
    //   the thumb held, no drag: the drag starts at the cursor and drags;
    //   a drag with the left button down: it drags;
    //   the left button up: the drag ends.
    int Update();
    // The drag point taken from the cursor.
    void StartDrag();
    void EndDrag();
    // Whole positions by the cursor's way along the axis since the drag point, at
    // (track - thumb length) / range pixels a position (at least 1); a smaller way waits.
    void Drag();
    // A page forward when the cursor is past the thumb's far edge, back when it is before
    // the thumb.
    void Page();
};

} // namespace ui::detail
