// The list scroll bar.
#include "ui/ListScrollBar.h"

#include "data/SpriteCatalog.h"
#include "media/SpriteFrameDraw.h"
#include "ui/ListBox.h"
#include "ui/detail/Scroller.h"

#include <algorithm>

namespace {

// Offsets within the bar's rectangle, added to the bar's position by the constructor. With the
// small layout, a bar at y 50 and 100 high has its down arrow at 142 to 150 and its track from 60
// to 140.
struct Geometry {
    int32_t arrowW;
    int32_t arrowH;
    int32_t downOffset; // from the bottom of the bar to the down arrow
    int32_t trackX;
    int32_t trackY;
    int32_t trackW;
    int32_t trackInset; // the bar's height less the track's
};

Geometry GeometryOf(ListScrollBarLayout layout)
{
    return layout == ListScrollBarLayout::Small ? Geometry{14, 8, 8, 3, 10, 11, 20}
                                                : Geometry{18, 11, 13, 6, 17, 12, 34};
}

constexpr int32_t kMinThumbHeight = 30;
constexpr int32_t kArrowRow = 3;
constexpr int32_t kTrackIndex = 2;

// The track, the thumb and the drag of the bar; a page is a third of the rows that do not
// fit, at least one.
ui::detail::ThumbTrack TrackOf(ListScrollBarClass& bar)
{
    // Negative when the rows all fit; the page is then 1 and Scroll refuses the move. With 20 rows
    // and 8 visible, 12 are spare and a page is 4 rows.
    const int32_t spare = bar.count - bar.visible;
    return {bar.track,
            bar.thumb,
            bar.dragging,
            bar.dragX,
            bar.dragY,
            ui::detail::Axis::Y,
            spare,
            spare >= 3 ? spare / 3 : 1,
            [&bar](int16_t delta) { bar.Scroll(delta); }};
}

} // namespace

ListScrollBarClass::ListScrollBarClass(ListBoxClass* list, int32_t x, int32_t y, int32_t w, int32_t h,
                                       int16_t visible, ListScrollBarLayout layout)
    : x(x), y(y), w(w), h(h), visible(visible), list(list), upArrow(0, 0, 0, 0), downArrow(0, 0, 0, 0),
      thumb(0, 0, 0, 0), track(0, 0, 0, 0)
{
    const Geometry g = GeometryOf(layout);
    upArrow.SetRect(x, y, g.arrowW, g.arrowH);
    downArrow.SetRect(x, y + h - g.downOffset, g.arrowW, g.arrowH);
    track.SetRect(x + g.trackX, y + g.trackY, g.trackW, h - g.trackInset);
    // SetCount later changes only the thumb's top and height, so its column and width stay as set
    // here.
    thumb.SetRect(track.x, track.y, track.w, track.h);
}

void ListScrollBarClass::SetCount(int16_t newCount)
{
    count = newCount;
    // In an 80 pixel track, 20 rows with 8 visible give 80 x 100 / 250 = 32; 40 rows would give 16
    // and are raised to 30. The thumb goes back to the track's top here because PlaceThumb leaves
    // it alone when there are no rows.
    thumb.SetRect(thumb.x, track.y, thumb.w,
                  ui::detail::ThumbLength(count, visible, track.h, kMinThumbHeight));
    PlaceThumb();
}

void ListScrollBarClass::PlaceThumb()
{
    if (count == 0 || !list) {
        return;
    }
    thumb.MoveTo(thumb.x, track.y + ui::detail::ThumbOffset(list->topRow, visible, count, track.h - thumb.h));
}

void ListScrollBarClass::Scroll(int16_t delta)
{
    // Also keeps the clamp below valid: its upper bound must not be under 0.
    if (delta == 0 || count <= visible || !list) {
        return;
    }
    const int16_t old = list->topRow;
    const int16_t top = static_cast<int16_t>(std::clamp<int32_t>(old + delta, 0, count - visible));
    // The top row is stored before ScrollBy, which expects it already moved. From row 3 a delta of
    // -5 ends at 0, and the list is told -3.
    list->topRow = top;
    list->ScrollBy(static_cast<int16_t>(top - old));
    PlaceThumb();
}

int ListScrollBarClass::Update()
{
    if (upArrow.IsClicked()) {
        PlayControlSound(kButtonSound);
        Scroll(-1);
        return 1;
    }
    if (downArrow.IsClicked()) {
        PlayControlSound(kButtonSound);
        Scroll(1);
        return 1;
    }
    return TrackOf(*this).Update();
}

void ListScrollBarClass::DrawWith(SpriteObjectClass* skin)
{
    DrawSpriteFrame(skin, kArrowRow, 0, upArrow.IsPressed(), upArrow.x, upArrow.y);
    DrawSpriteFrame(skin, kArrowRow, 1, downArrow.IsPressed(), downArrow.x, downArrow.y);
    DrawVerticalSkinBar(skin, x, y + 6, w, h - 12, kArrowRow, kTrackIndex);
    // Drawn after the track so that the thumb lies on top of it.
    DrawVerticalSkinBarByState(skin, thumb.x, thumb.y, thumb.w, thumb.h, thumb.IsPressed());
}

void ListScrollBarClass::Draw()
{
    DrawWith(theSpriteCatalog ? theSpriteCatalog->tScrollBar : nullptr);
}

void ListScrollBarClass::DrawWalker()
{
    DrawWith(theSpriteCatalog ? theSpriteCatalog->walkerScrollBar : nullptr);
}

void ListScrollBarClass::DrawGameResult()
{
    DrawWith(theSpriteCatalog ? theSpriteCatalog->gameResultScrollBar : nullptr);
}
