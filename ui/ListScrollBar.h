// The vertical scroll bar of a list box: two arrow buttons, a track that pages the list and
// a proportional thumb that can be dragged. It moves the list's top row and tells the list
// by how much (ListBoxClass::ScrollBy).
#pragma once

#include "ui/Button.h"

#include <cstdint>

class ListBoxClass;
class SpriteObjectClass;

// The two arrangements of the arrows, the track and the thumb within the bar's rectangle:
//   small: arrows 14 x 8 at the top and bottom, track (x + 3, y + 10), 11 x (h - 20)
//   large: arrows 18 x 11 at (x, y) and (x, y + h - 13), track (x + 6, y + 17), 12 x (h - 34)
enum class ListScrollBarLayout { Small, Large };

class ListScrollBarClass {
public:
    // No rows, no drag; the thumb fills the track.
    ListScrollBarClass(ListBoxClass* list, int32_t x, int32_t y, int32_t w, int32_t h, int16_t visible,
                       ListScrollBarLayout layout);

    // Once per frame; 1 when it handled the mouse. An arrow click plays the button sound
    // and scrolls by one row; a click on the track or the thumb plays it and scrolls
    // nothing; holding the track off the thumb pages towards the cursor every frame; a
    // press on the thumb drags it until the left button is released, wherever the cursor
    // goes.
    int Update();
    // Stores the count and sizes the thumb (track height x 100 / (count x 100 / visible),
    // at least 30, when the rows do not all fit; else the whole track), then places it.
    void SetCount(int16_t newCount);
    // The list's top row moved by delta within 0 .. count - visible and the list told the
    // real change; nothing for 0 or when every row fits.
    void Scroll(int16_t delta);
    // The thumb at the top row's place along the track, in 16-bit arithmetic.
    void PlaceThumb();

    // The arrows (row 3, index 0 up and 1 down, frame 1 while pressed), the track (row 3,
    // index 2 as a vertical skin bar from (x, y + 6), h - 12 high) and the thumb (row 0,
    // highlighted while pressed) of "TScrollBar.spt", "WalkerScrollbar.spt" or
    // "GameResultScrollbar.spt".
    void Draw();
    void DrawWalker();
    void DrawGameResult();
    void DrawWith(SpriteObjectClass* skin);

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    // -1, -1 while no drag is under way.
    int32_t dragX = -1;
    int32_t dragY = -1;
    int32_t dragging = 0;
    int16_t visible = 0;
    int16_t count = 0;
    // Not owned.
    ListBoxClass* list = nullptr;
    ButtonClass upArrow;
    ButtonClass downArrow;
    ButtonClass thumb;
    ButtonClass track;
};
