// The rectangle list of a window.
#include "ui/WindowRectList.h"

#include "data/WindowDefine.h"
#include "ui/GameWindow.h"

#include <algorithm>

namespace {

// Ascending, a new value behind the equal ones.
void InsertSorted(std::vector<int32_t>& edges, int32_t value)
{
    // Collects window rectangles and cuts a view into a grid along their edges. The order is
    // Clear, SetFromWindow for each window, BuildEdges, then Covers for the cells between
    // neighbouring edges. BuildEdges clips the stored rectangles in place, so they must be set
    // again before building for a larger or different view.
    edges.insert(std::upper_bound(edges.begin(), edges.end(), value), value);
}

} // namespace

// A negative n gives an empty list, and count then bounds every loop over the keys.
WindowRectListClass::WindowRectListClass(int32_t n) : count(n < 0 ? 0 : n)
{
    for (int32_t i = 0; i < count; ++i) {
        Add(i, new WindowRectClass);
    }
}

WindowRectClass* WindowRectListClass::GetRect(int32_t index) const
{
    // The cast relies on the list holding nothing but WindowRectClass objects, which is what the
    // constructor adds.
    return static_cast<WindowRectClass*>(Find(index));
}

void WindowRectListClass::Clear()
{
    xEdges.clear();
    yEdges.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (WindowRectClass* r = GetRect(i)) {
            *r = WindowRectClass();
        }
    }
}

void WindowRectListClass::SetFromWindow(const GameWindowClass& window, int32_t index)
{
    WindowRectClass* r = index >= 0 && index < count ? GetRect(index) : nullptr;
    if (!r || !window.definition) {
        return;
    }
    const WindowDefineClass& d = *window.definition;
    r->used = 1;
    r->left = d.StartX;
    r->top = d.StartY;
    // The last pixel is inclusive: StartX 10 with XSize 20 covers 10 to 29.
    r->right = d.StartX + d.XSize - 1;
    r->bottom = d.StartY + d.YSize - 1;
}

void WindowRectListClass::BuildEdges(int32_t left, int32_t top, int32_t width, int32_t height)
{
    xEdges.clear();
    yEdges.clear();
    const int32_t right = left + width - 1;
    const int32_t bottom = top + height - 1;
    for (int32_t i = 0; i < count; ++i) {
        WindowRectClass* r = GetRect(i);
        // A skipped entry stays used and unclipped, but lying outside the view it cannot contain a
        // cell within it.
        if (!r || !r->used || r->right < left || r->bottom < top || r->left > right || r->top > bottom) {
            continue;
        }
        r->left = std::max(r->left, left);
        r->top = std::max(r->top, top);
        r->right = std::min(r->right, right);
        r->bottom = std::min(r->bottom, bottom);
        InsertSorted(xEdges, r->left);
        InsertSorted(xEdges, r->right);
        InsertSorted(yEdges, r->top);
        InsertSorted(yEdges, r->bottom);
    }
    // Added even when no rectangle overlaps, so the last cells reach the view's border.
    InsertSorted(xEdges, right);
    InsertSorted(yEdges, bottom);
}

int WindowRectListClass::Covers(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    for (int32_t i = 0; i < count; ++i) {
        const WindowRectClass* r = GetRect(i);
        // Rectangles are not joined: 0 to 9 and 10 to 19 together do not cover 5 to 14.
        if (r && r->used && r->left <= x1 && r->right >= x2 && r->top <= y1 && r->bottom >= y2) {
            return 1;
        }
    }
    return 0;
}
