// The value slider and the arc slider.
#include "ui/ScrollControl.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "media/SpriteFrameDraw.h"
#include "ui/detail/Scroller.h"

#include <algorithm>

namespace {

// Turns a scroll position into a thumb rectangle, and clicks, paging and drags back into a
// position. Changes of position go through Scroll, which clamps and then calls the virtual
// PlaceThumb, so the arc slider reuses the same logic with a curved placement. SetCount has to
// come first: while the count is 0, Scroll returns at once and the thumb is not placed.
constexpr int32_t kMinThumbWidth = 20;
constexpr int32_t kArrowRow = 4;
constexpr int32_t kTrackIndex = 2;
// The main panel's arc segments and knob.
constexpr int32_t kArcSequence = 12;
constexpr int32_t kArcSegmentColumn = 11;
constexpr int32_t kArcKnobColumn = 9;

// Takes a member pointer instead of the sprite, so the catalogue is read only after its null test.
SpriteObjectClass* Skin(SpriteObjectClass* SpriteCatalogClass::*slot)
{
    return theSpriteCatalog ? theSpriteCatalog->*slot : nullptr;
}

// The track, the thumb and the drag of a slider; a page is a fifth of its range, at least
// one position.
ui::detail::ThumbTrack TrackOf(ScrollControlClass& slider)
{
    // With count 30 and visible 5 the range is 25 and a page is 5; a range of 3 would divide to 0,
    // hence the minimum of 1.
    const int32_t range = slider.count - slider.visible;
    return {slider.track, slider.thumb,           slider.dragging,
            slider.dragX, slider.dragY,           ui::detail::Axis::X,
            range,        std::max(range / 5, 1), [&slider](int16_t delta) { slider.Scroll(delta); }};
}

} // namespace

ScrollControlClass::ScrollControlClass(int32_t w, int32_t h, int32_t x, int32_t y, void* boundList,
                                       int16_t visible)
    : x(x), y(y), w(w), h(h), visible(visible), boundList(boundList), leftArrow(x, y, 8, 18),
      rightArrow(x + w - 8, y, 8, 18), thumb(x + 10, y + 4, w - 20, 12), track(x + 10, y + 4, w - 20, 12)
{
}

ScrollControlClass::ScrollControlClass(void* boundList, int16_t visible)
    : visible(visible), boundList(boundList), leftArrow(0, 0, 0, 0), rightArrow(0, 0, 0, 0),
      thumb(0, 0, 0, 0), track(0, 0, 0, 0)
{
}

void ScrollControlClass::SetCount(int16_t newCount)
{
    count = newCount;
    // The content's size in percent of what is visible; a visible of 0 gives 0 and so the
    // full-width thumb. Count 30 with visible 5 gives 600, and a track 180 wide then gets a thumb
    // of 180 * 100 / 600 = 30.
    const int16_t percent = static_cast<int16_t>(visible != 0 ? count * 100 / visible : 0);
    if (percent > 100) {
        thumb.SetRect(track.x, thumb.y, std::max(track.w * 100 / percent, kMinThumbWidth), thumb.h);
    } else {
        thumb.SetRect(track.x, track.y, track.w, track.h);
    }
    // Comes last because the thumb's travel depends on the width just set.
    PlaceThumb();
}

void ScrollControlClass::Scroll(int16_t delta)
{
    // Besides skipping idle calls, this keeps the upper bound below positive, as std::clamp
    // requires a low bound not above the high one.
    if (delta == 0 || count <= visible) {
        return;
    }
    // The sum is clamped as a 32-bit value before it is narrowed, so it cannot wrap: position 23
    // plus 5 in a range of 25 stops at 25.
    position = static_cast<int16_t>(std::clamp<int32_t>(position + delta, 0, count - visible));
    PlaceThumb();
}

int32_t ScrollControlClass::MiddleOffset() const
{
    return ui::detail::ThumbMiddleOffset(position, visible, count, track.w - thumb.w);
}

void ScrollControlClass::PlaceThumb()
{
    if (count == 0) {
        return;
    }
    thumb.MoveTo(track.x + ui::detail::ThumbOffset(position, visible, count, track.w - thumb.w), track.y);
}

int ScrollControlClass::Update()
{
    // An arrow click ends the call, so the track is not polled in that frame. At either end the
    // position stays put, yet the sound plays and the answer is 1.
    if (leftArrow.IsClicked()) {
        Scroll(-1);
        PlayControlSound(kButtonSound);
        return 1;
    }
    if (rightArrow.IsClicked()) {
        Scroll(1);
        PlayControlSound(kButtonSound);
        return 1;
    }
    return TrackOf(*this).Update();
}

void ScrollControlClass::Draw()
{
    SpriteObjectClass* skin = Skin(&SpriteCatalogClass::scrollBar);
    DrawSpriteFrame(skin, kArrowRow, 0, leftArrow.IsPressed(), leftArrow.x, leftArrow.y);
    DrawSpriteFrame(skin, kArrowRow, 1, rightArrow.IsPressed(), rightArrow.x, rightArrow.y);
    DrawHorizontalSkinBar(skin, track.x + 7, track.y + track.h / 2, track.w - 14, track.h, kArrowRow,
                          kTrackIndex);
    DrawInterfaceHorizontalBarB(thumb.x, thumb.y, thumb.w, thumb.h, thumb.IsPressed());
}

void ScrollControlClass::DrawFilled(SpriteObjectClass* skin, bool walker)
{
    DrawSpriteFrame(skin, kArrowRow, 0, leftArrow.IsPressed(), leftArrow.x, leftArrow.y);
    DrawSpriteFrame(skin, kArrowRow, 1, rightArrow.IsPressed(), rightArrow.x, rightArrow.y);
    DrawHorizontalSkinBar(skin, leftArrow.x + 6, leftArrow.y, w - 12, h, kArrowRow, kTrackIndex);
    // Measured to the thumb's right edge, not its left, so the bar has length even at position 0.
    // Track x 10 with a thumb at 40, 30 wide, gives 61.
    const int32_t length = thumb.x + thumb.w - track.x + 1;
    if (walker) {
        DrawHorizontalSkinBarByState(skin, track.x, thumb.y, length, thumb.h, thumb.IsPressed());
    } else {
        DrawInterfaceHorizontalBar(track.x, thumb.y, length, thumb.h, thumb.IsPressed());
    }
}

void ScrollControlClass::DrawNewScrollBar()
{
    DrawFilled(Skin(&SpriteCatalogClass::newScrollBar), false);
}

void ScrollControlClass::DrawWalkerScrollbar()
{
    DrawFilled(Skin(&SpriteCatalogClass::walkerScrollBar), true);
}

// --- ArcSliderClass ---

ArcSliderClass::ArcSliderClass(int32_t x, int32_t y, int32_t w, int32_t h, void* boundList, int16_t visible)
    : ScrollControlClass(boundList, visible)
{
    (void)h; // the arc layout has its own heights
    leftArrow.SetRect(x, y, 13, 13);
    rightArrow.SetRect(x + w - 13, y, 13, 13);
    track.SetRect(x + 13, y, w - 26, 13);
    // This width holds until SetCount, which makes the thumb at least 20 wide, or as wide as the
    // track when everything fits.
    thumb.SetRect(x + 13, y, 16, 17);
}

void ArcSliderClass::PlaceThumb()
{
    if (count == 0) {
        return;
    }
    // Tested first, because position 0 would otherwise count as the last position when all entries
    // fit.
    if (position == 0) {
        thumb.MoveTo(track.x, track.y);
        return;
    }
    if (position + visible < count) {
        const int32_t i = MiddleOffset();
        // Negative offsets lift the thumb: i = 10 gives -4. Outside the table's range a straight
        // diagonal replaces the curve, which keeps the index in bounds.
        const int32_t t = i >= 0 && i <= 81 ? kArcTrack[i] : -i;
        thumb.MoveTo(track.x + i, track.y + t);
        return;
    }
    // A thumb wider than the track has no place on the table either.
    const int32_t d = track.w - thumb.w;
    // A track of 98 with a thumb of 20 gives d = 78 and a lift of 63.
    const int32_t t = d >= 0 && d <= 82 ? kArcTrack[d] : -d;
    thumb.MoveTo(track.x + d, track.y + t);
}

int ArcSliderClass::Update()
{
    // A click returns before the drag code, so a drag still open is closed by a later call that
    // finds the button up.
    if (thumb.IsClicked()) {
        return 1;
    }
    ui::detail::ThumbTrack parts = TrackOf(*this);
    if (thumb.IsPressed() && !dragging) {
        parts.StartDrag();
        parts.Drag();
        return 1;
    }
    // The thumb is not tested here, so the drag goes on when the cursor leaves it.
    if (dragging && ui::detail::LeftDown()) {
        parts.Drag();
        return 1;
    }
    if (!ui::detail::LeftDown()) {
        parts.EndDrag();
    }
    return 0;
}

void ArcSliderClass::Draw()
{
    SpriteObjectClass* panel = Skin(&SpriteCatalogClass::mainGamePanel);
    if (!panel) {
        return;
    }
    // Position 10 gives 2, which lights segments 0 to 2; from 96 on, all 25 are lit.
    const int32_t lit = std::clamp(position / 4, 0, kArcSegments - 1);
    for (int32_t k = 0; k <= lit; ++k) {
        // The panel is the catalogue's shared object, and its sequence, column and frame stay
        // changed after this loop. The draw position is updated after they are set and before each
        // draw.
        panel->sequence = kArcSequence;
        panel->column = kArcSegmentColumn;
        panel->anim.SetFrame(k);
        SpriteRuleClass::UpdateDrawPosition(panel);
        DrawSpriteObject(panel);
    }
    DrawRleSpriteFrame(panel, kArcSequence, kArcKnobColumn, 0, thumb.x + 8, thumb.y + 5);
}
