// The shared handling of tracks and thumbs.
#include "ui/detail/Scroller.h"

#include "ui/Button.h"

#include <algorithm>
#include <cstdlib>

namespace ui::detail {

namespace {

// Turns the mouse state over a track and thumb into scroll calls, and computes the thumb's length
// and place. Axis selects x and width or y and height, so one set of code serves both directions.
// The drag state is held by reference, so a drag outlasts the ThumbTrack that began it.
int32_t Start(const ButtonClass& b, Axis axis)
{
    return axis == Axis::X ? b.x : b.y;
}

int32_t Length(const ButtonClass& b, Axis axis)
{
    return axis == Axis::X ? b.w : b.h;
}

int32_t Cursor(Axis axis)
{
    return axis == Axis::X ? CursorX() : CursorY();
}

} // namespace

int32_t ThumbLength(int32_t count, int32_t visible, int32_t trackLength, int32_t minimum)
{
    const int32_t percent = visible > 0 ? count * 100 / visible : 0;
    // For 50 positions with 10 visible on a track of 200, percent is 500 and the thumb 40 long.
    return percent > 100 ? std::max(trackLength * 100 / percent, minimum) : trackLength;
}

int32_t ThumbMiddleOffset(int32_t top, int32_t visible, int32_t count, int32_t range)
{
    // Needs count different from visible; ThumbOffset's end check ensures that for a positive top.
    // Top 5 of 30 with 10 visible gives 25 percent, so a range of 80 puts the thumb at 20.
    const int16_t percent = static_cast<int16_t>(top * 100 / (count - visible));
    const int16_t run = static_cast<int16_t>(range);
    return static_cast<int16_t>(static_cast<int16_t>(run * percent) / 100);
}

int32_t ThumbOffset(int32_t top, int32_t visible, int32_t count, int32_t range)
{
    if (top == 0) {
        return 0;
    }
    if (top + visible >= count) {
        return range;
    }
    return ThumbMiddleOffset(top, visible, count, range);
}

int ThumbTrack::Update()
{
    if (track.IsClicked() || thumb.IsClicked()) {
        PlayControlSound(kButtonSound);
        return 1;
    }
    // Testing dragging here keeps a drag whose cursor has slipped off the thumb from turning into
    // paging.
    if (track.IsPressed() && !dragging) {
        if (!thumb.IsMouseOver()) {
            Page();
            return 1;
        }
        if (thumb.IsPressed()) {
            StartDrag();
            Drag();
            return 1;
        }
    }
    if (dragging && LeftDown()) {
        Drag();
        return 1;
    }
    if (!LeftDown()) {
        EndDrag();
    }
    return 0;
}

void ThumbTrack::StartDrag()
{
    dragging = 1;
    dragX = CursorX();
    dragY = CursorY();
}

void ThumbTrack::EndDrag()
{
    dragging = 0;
    dragX = -1;
    dragY = -1;
}

void ThumbTrack::Drag()
{
    const int32_t way = Cursor(axis) - (axis == Axis::X ? dragX : dragY);
    if (way == 0 || range <= 0) {
        return;
    }
    // With a track of 200, a thumb of 40 and range 40, a position is 4 pixels, so moving 10
    // scrolls by 2. The minimum of 1 avoids dividing by zero when positions outnumber free pixels.
    const int32_t perPosition = std::max((Length(track, axis) - Length(thumb, axis)) / range, 1);
    if (std::abs(way) >= perPosition) {
        scroll(static_cast<int16_t>(way / perPosition));
        dragX = CursorX();
        dragY = CursorY();
    }
}

void ThumbTrack::Page()
{
    const int32_t cursor = Cursor(axis);
    // A cursor level with the thumb matches neither branch, so paging stops once the thumb reaches
    // it.
    if (cursor > Start(thumb, axis) + Length(thumb, axis) - 1) {
        scroll(static_cast<int16_t>(pageStep));
    } else if (cursor < Start(thumb, axis)) {
        scroll(static_cast<int16_t>(-pageStep));
    }
}

} // namespace ui::detail
