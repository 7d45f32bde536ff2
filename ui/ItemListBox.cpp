// The item list box and its scroll bar.
#include "ui/ItemListBox.h"

#include "ui/detail/Scroller.h"

#include <algorithm>

namespace {

// The list holds the scroll position and the scroll bar moves it: an arrow click goes from the
// list's Update to the bar, which writes topRow back into the list. In return the list reports its
// count after each change of its objects, and the bar fits its thumb to it.
constexpr int32_t kArrowWidth = 25;
constexpr int32_t kArrowHeight = 23;

} // namespace

ScrollBarClass::ScrollBarClass(ItemListBoxClass* owner, int32_t x, int32_t y, int32_t w, int32_t h,
                               int16_t visible)
    : visibleRows(visible), list(owner),
      thumb(x + kArrowWidth, y + kArrowHeight, kArrowWidth, h - 2 * kArrowHeight),
      track(x + kArrowWidth, y + kArrowHeight, kArrowWidth, h - 2 * kArrowHeight),
      upArrow(x, y, kArrowWidth, kArrowHeight), downArrow(x + kArrowWidth, y, kArrowWidth, kArrowHeight)
{
    (void)w;
}

// Both arrows are polled on every call, even when the first was clicked.
int ScrollBarClass::Update()
{
    int clicked = 0;
    if (upArrow.IsClicked()) {
        Scroll(-1);
        clicked = 1;
    }
    if (downArrow.IsClicked()) {
        Scroll(1);
        clicked = 1;
    }
    return clicked;
}

void ScrollBarClass::SetCount(int16_t newCount)
{
    count = newCount;
    // No least height.
    thumb.SetRect(thumb.x, track.y, thumb.w, ui::detail::ThumbLength(count, visibleRows, track.h, 0));
    // Placing follows sizing because the thumb's travel is the track height less the new thumb
    // height.
    PlaceThumb();
}

void ScrollBarClass::PlaceThumb()
{
    if (count == 0 || !list) {
        return;
    }
    thumb.MoveTo(thumb.x,
                 track.y + ui::detail::ThumbOffset(list->topRow, visibleRows, count, track.h - thumb.h));
}

void ScrollBarClass::Scroll(int16_t delta)
{
    // The count test also keeps the upper bound of the clamp below above 0.
    if (delta == 0 || count <= visibleRows || !list) {
        return;
    }
    // With 10 objects and 4 visible rows the top row runs from 0 to 6, so a step down at 6 changes
    // nothing.
    list->topRow = std::clamp<int32_t>(list->topRow + delta, 0, count - visibleRows);
    PlaceThumb();
}

ItemListBoxClass::ItemListBoxClass(int32_t boxX, int32_t boxY, int32_t boxW, int32_t boxH, int32_t visible)
    : x(boxX), y(boxY), w(boxW), h(boxH), visibleRows(visible)
{
    scrollBar = new ScrollBarClass(this, x, y, w, h, static_cast<int16_t>(visible));
}

ItemListBoxClass::~ItemListBoxClass()
{
    // This must run before the scroll bar is deleted, since RemoveAll sets the bar's count.
    RemoveAll();
    topRow = 0;
    delete scrollBar;
}

int ItemListBoxClass::Update()
{
    return scrollBar->Update();
}

void ItemListBoxClass::AddItem(ObjectBaseClass* object)
{
    if (!object) {
        return;
    }
    items.AddNew(object);
    // The count of the objects listed: one more than before for a new object, and no more
    // should the owner add one twice.
    scrollBar->SetCount(static_cast<int16_t>(items.GetCount()));
}

void ItemListBoxClass::RemoveItem(ObjectBaseClass* object)
{
    // The index is looked up before the removal, while the object still has its place.
    int32_t index = 0;
    for (ObjectBaseClass* item : items) {
        if (item == object) {
            break;
        }
        ++index;
    }
    items.Remove(object);
    if (selected == object) {
        selected = nullptr;
    }
    // Objects after the removed one move up a place: with top row 3, removing index 1 gives top
    // row 2 and the same objects stay in view.
    if (index < topRow) {
        topRow = std::max(topRow - 1, 0);
    }
    if (items.GetCount() < visibleRows) {
        topRow = 0;
    }
    scrollBar->SetCount(static_cast<int16_t>(items.GetCount()));
}

void ItemListBoxClass::RemoveAll()
{
    // The membership test works only before the list is emptied.
    if (selected && items.Contains(selected)) {
        selected = nullptr;
    }
    items.RemoveAll();
    scrollBar->SetCount(0);
}
