// The horizontal value slider of the menus, a position 0 .. count - 1: a left and a right
// arrow that step it, a track that pages it and a thumb that can be dragged; and the arc
// slider of the in-game options, whose thumb runs along a curved track and which lights a
// row of segments up to its position. Owners set the count and then the value
// (SetCount, then Scroll from 0), poll Update once per frame and read the position.
#pragma once

#include "ui/Button.h"

#include <cstdint>

class SpriteObjectClass;

// The arc track: the thumb's y offset by its x offset 0 to 82 along the track.
constexpr int32_t kArcTrackLength = 83;
inline constexpr int16_t kArcTrack[kArcTrackLength] = {
    0,   0,   -1,  -1,  -2,  -2,  -2,  -3,  -3,  -3,  -4,  -4,  -5,  -5,  -6,  -6,  -7,  -7,  -8,  -8,  -9,
    -10, -10, -11, -11, -12, -12, -13, -13, -14, -14, -15, -16, -17, -18, -18, -19, -19, -20, -21, -22, -22,
    -23, -24, -25, -26, -27, -27, -28, -29, -30, -31, -32, -33, -34, -35, -36, -38, -39, -40, -41, -43, -44,
    -45, -46, -47, -49, -50, -51, -52, -53, -54, -55, -57, -58, -59, -61, -62, -63, -65, -67, -69, -70,
};
// The arc slider lights position / 4 + 1 segments, at most this many.
constexpr int32_t kArcSegments = 25;

class ScrollControlClass {
public:
    // The standard layout:
    //   left arrow (x, y) and right arrow (x + w - 8, y), 8 x 18;
    //   track (x + 10, y + 4), (w - 20) x 12; the thumb starts as the whole track.
    // `boundList` is kept only: no slider drives a list. Position 0, count 0, no drag.
    ScrollControlClass(int32_t w, int32_t h, int32_t x, int32_t y, void* boundList, int16_t visible);
    // Deletes the four buttons.
    virtual ~ScrollControlClass() = default;
    ScrollControlClass(const ScrollControlClass&) = delete;
    ScrollControlClass& operator=(const ScrollControlClass&) = delete;

    // The virtual operations, in their fixed slot order.
    // The thumb at the position's place along the track (16-bit arithmetic): the left end
    // at 0, the right end at the last position. Nothing while the count is 0.
    virtual void PlaceThumb();
    // Arrows (row 4, index 0 and 1, frame 1 while pressed), the track and the thumb of
    // "ScrollBar.spt".
    virtual void Draw();
    // Always 0.
    virtual int Query() { return 0; }
    // Once per frame; 1 when it handled the mouse. Arrow clicks step by one, clicks on the
    // track or the thumb answer 1 (each with the button sound); holding the track off the
    // thumb pages by a fifth of the range every frame; a press on the thumb drags it until
    // the left button is released, wherever the cursor goes.
    virtual int Update();

    // Stores the count; when the positions do not all fit, the thumb becomes track width x
    // 100 / (count x 100 / visible) wide, at least 20, at the track's left end; else the
    // whole track. Then PlaceThumb.
    void SetCount(int16_t newCount);
    // Position += delta within 0 .. count - visible, then PlaceThumb; nothing for 0 or when
    // count <= visible.
    void Scroll(int16_t delta);
    int16_t GetPosition() const { return position; }

    // The arrows as Draw does from the named set, the track as a bar of row 4, index 2 from
    // (left arrow x + 6, left arrow y), w - 12 long, and a bar filled from the track's left
    // end to the thumb's right end, highlighted while the thumb is pressed: row 5 of
    // "NewScrollBar.spt", or row 5 of "WalkerScrollbar.spt".
    void DrawNewScrollBar();
    void DrawWalkerScrollbar();

    // The standard layout's rectangle; 0 for the arc slider.
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    // -1, -1 while no drag is under way.
    int32_t dragX = -1;
    int32_t dragY = -1;
    int16_t position = 0;
    int32_t dragging = 0;
    int16_t visible = 1;
    int16_t count = 0;
    // Not owned, not used.
    void* boundList = nullptr;
    ButtonClass leftArrow;
    ButtonClass rightArrow;
    ButtonClass thumb;
    ButtonClass track;

protected:
    // For the arc slider's layout.
    ScrollControlClass(void* boundList, int16_t visible);
    // The thumb's x offset for a position between the ends.
    int32_t MiddleOffset() const;

private:
    void DrawFilled(SpriteObjectClass* skin, bool walker);
};

class ArcSliderClass : public ScrollControlClass {
public:
    // Left arrow (x, y) and right arrow (x + w - 13, y), 13 x 13; track (x + 13, y),
    // (w - 26) x 13; thumb (x + 13, y), 16 x 17. The rectangle fields stay 0.
    ArcSliderClass(int32_t x, int32_t y, int32_t w, int32_t h, void* boundList, int16_t visible);
    ~ArcSliderClass() override = default;

    // Position 0 at the track's start; a middle position at x offset i and y offset
    // kArcTrack[i] (i up to 81, else -i); the last position at d = track width - thumb
    // width and kArcTrack[d] (d up to 82, else -d).
    void PlaceThumb() override;
    // Segments 0 .. min(position / 4, 24) of "MainGamePanel.spt" (sequence 12, column 11,
    // frame k, at the panel object's place), then the knob, frame (12, 9, 0), at (thumb x
    // + 8, thumb y + 5).
    void Draw() override;
    // The thumb alone: a click answers 1 (no sound); a press starts a drag, which lasts
    // while the left button is down. No arrows, no paging.
    int Update() override;
};
