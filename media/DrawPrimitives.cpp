// Drawing primitives.
#include "media/DrawPrimitives.h"

#include "data/SpriteCatalog.h"
#include "data/Surface.h"
#include "media/ColourTables.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "media/detail/DrawTarget.h"
#include "media/detail/SpriteFrames.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

using media::detail::DrawTarget;
using media::detail::FrameOf;
using media::detail::HeightOf;
using media::detail::Intersect;
using media::detail::IsEmpty;
using media::detail::LockedBackBuffer;
using media::detail::PlainBuffer;
using media::detail::Saturate;
using media::detail::WidthOf;

namespace {

// Both edges on the right and at the bottom are exclusive. The sums are taken in 64 bits, so
// bounds near the int32 limit cannot wrap, and a target without a base contains no pixel, which
// spares Touch a null test of its own.
inline bool Inside(const DrawTarget& t, int64_t x, int64_t y)
{
    return t.base && x >= t.bounds.x && x < int64_t{t.bounds.x} + t.bounds.width && y >= t.bounds.y &&
           y < int64_t{t.bounds.y} + t.bounds.height;
}

// Runs op(pixel) on (x, y) when it lies inside the target.
template <class PixelOp> inline void Touch(const DrawTarget& t, int64_t x, int64_t y, PixelOp op)
{
    if (Inside(t, x, y)) {
        // The cast back to int32_t loses nothing here, because Inside has already held y to the
        // bounds, which are int32 values.
        op(t.Row(static_cast<int32_t>(y))[x]);
    }
}

// Runs op(pixel) over the part of the rectangle inside the target.
template <class PixelOp>
void ForEachInRect(const DrawTarget& t, int32_t x, int32_t y, int32_t width, int32_t height, PixelOp op)
{
    // A missing target or an empty size ends here, before Intersect is asked, so a negative width
    // is never handed on as a rectangle. The op gets the pixel by reference and may read the old
    // value, which the tints and remaps rely on.
    if (!t.base || width <= 0 || height <= 0) {
        return;
    }
    const ClipRect area = Intersect({x, y, width, height}, t.bounds);
    for (int32_t row = area.y; row < area.y + area.height; ++row) {
        uint8_t* d = t.Row(row) + area.x;
        for (int32_t i = 0; i < area.width; ++i) {
            op(d[i]);
        }
    }
}

// Same clipping as ForEachInRect, but the new value does not depend on the old pixel, so a row can
// be set with one memset. The colour is cut to its low byte: 256 fills with 0.
void FillRectOn(const DrawTarget& t, int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour)
{
    if (!t.base || width <= 0 || height <= 0) {
        return;
    }
    const ClipRect area = Intersect({x, y, width, height}, t.bounds);
    for (int32_t row = area.y; row < area.y + area.height; ++row) {
        std::memset(t.Row(row) + area.x, static_cast<uint8_t>(colour), static_cast<size_t>(area.width));
    }
}

// The line rule: visit(x, y, k) for the k-th pixel.
template <class Visit> void WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Visit visit)
{
    // Differences are taken in 64 bits, since two int32 ends can lie further apart than an int32
    // can hold. The longer axis moves one pixel per step and e collects the shorter one, so
    // max(ax, ay) + 1 pixels are visited; a line whose ends coincide visits one.
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    const int64_t ax = std::llabs(dx);
    const int64_t ay = std::llabs(dy);
    const int64_t sx = dx >= 0 ? 1 : -1;
    const int64_t sy = dy >= 0 ? 1 : -1;
    int64_t x = x1;
    int64_t y = y1;
    int64_t e = 0;
    // In a flat line y moves only once e exceeds ax, so the side step comes late: from (0, 0) to
    // (4, 2) the pixels are (0, 0), (1, 0), (2, 0), (3, 1), (4, 1). Walking from the other end
    // therefore gives different pixels.
    if (ax > ay) {
        for (int64_t k = 0; k <= ax; ++k) {
            visit(x, y, k);
            x += sx;
            e += ay;
            if (e > ax) {
                e -= ax;
                y += sy;
            }
        }
    } else {
        // Steep lines, and those at exactly 45 degrees, step x as soon as e is above 0, so the
        // side step comes early: from (0, 0) to (2, 4) the pixels are (0, 0), (1, 1), (1, 2), (2,
        // 3), (2, 4). At 45 degrees e returns to 0 after each step and x moves along with y.
        for (int64_t k = 0; k <= ay; ++k) {
            visit(x, y, k);
            y += sy;
            e += ax;
            if (e > 0) {
                e -= ay;
                x += sx;
            }
        }
    }
}

// The line is not clipped first: the walk covers its full length and Touch drops what falls
// outside. The cost thus follows the length, not the visible part, but k keeps counting over
// hidden pixels, so a cycled pattern does not shift when its start is off the target.
template <class PixelOp>
void LineOn(const DrawTarget& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, PixelOp op)
{
    if (!t.base) {
        return;
    }
    WalkLine(x1, y1, x2, y2,
             [&](int64_t x, int64_t y, int64_t k) { Touch(t, x, y, [&](uint8_t& d) { op(d, k); }); });
}

// The colour picks the row of 256 entries and the pixel already there picks the column. The cast
// keeps the row within 0 to 255 whatever int is passed in.
inline uint8_t Blend(int32_t a, uint8_t b)
{
    return theTranslucencyTable[static_cast<uint8_t>(a) * 256 + b];
}

// Line operations take the pixel and its number k along the line, as LineOn calls them; this one
// ignores k. Set is the counterpart for rectangles and single pixels, which have no k.
auto Solid(int32_t colour)
{
    return [c = static_cast<uint8_t>(colour)](uint8_t& d, int64_t) { d = c; };
}

auto Tint(int32_t colour)
{
    return [colour](uint8_t& d, int64_t) { d = Blend(colour, d); };
}

// Two lookups in a fixed order: the old pixel goes through the chosen row of the light table, and
// that result then picks the translucency row, with the colour as the column. Row and column are
// thus the other way round from Blend. The row is clamped once up front, so a negative or too
// large shadeRow uses the first or last light row.
auto Shade(int32_t colour, int16_t shadeRow)
{
    const int32_t row = std::clamp<int32_t>(shadeRow, 0, kLightRows - 1);
    return [colour, row](uint8_t& d, int64_t) {
        d = theTranslucencyTable[theLightTable[row * 256 + d] * 256 + static_cast<uint8_t>(colour)];
    };
}

// The colour runs through count values from base and starts over, then is cut to a byte: base 254
// with n 4 gives 254, 255, 0, 1, 254. An n of 0 or below is raised to 1, which avoids a division
// by zero and draws the whole line in base.
auto Cycle(int32_t base, int32_t n)
{
    const int64_t count = std::max(n, 1);
    return [base, count](uint8_t& d, int64_t k) { d = static_cast<uint8_t>(base + k % count); };
}

// Follows the same sequence as Cycle, but the value is blended with the pixel below it instead of
// replacing it. Blend does the cut to a byte.
auto TintCycle(int32_t base, int32_t n)
{
    const int64_t count = std::max(n, 1);
    return [base, count](uint8_t& d, int64_t k) { d = Blend(static_cast<int32_t>(base + k % count), d); };
}

// --- Clipping against a view rectangle ---

bool InsideView(const ClipRect& v, PointClass p)
{
    return p.x >= v.x && int64_t{p.x} < int64_t{v.x} + v.width && p.y >= v.y &&
           int64_t{p.y} < int64_t{v.y} + v.height;
}

// Moves one end of a line onto the rectangle along the direction (dx, dy); all four edges are
// inclusive. Only the ratio of dx to dy counts, so the same direction serves both ends of a line.
// The point may have been changed even when inView is 0, so callers must test inView before they
// use it.
LineClipClass ClipPoint(int64_t left, int64_t top, int64_t right, int64_t bottom, int32_t x, int32_t y,
                        int32_t dx, int32_t dy)
{
    LineClipClass r;
    r.point = {x, y};
    const bool xIn = x >= left && x <= right;
    const bool yIn = y >= top && y <= bottom;
    // Where the line through (x, y) meets a horizontal or a vertical edge.
    auto atRow = [&](int64_t edge) { return x + (edge - y) * dx / dy; };
    // Both helpers divide, atRow by dy and this one by dx, so they may be called only after the
    // branches for a zero dx or dy have been ruled out. The division drops the fraction toward
    // zero.
    auto atColumn = [&](int64_t edge) { return y + (edge - x) * dy / dx; };
    // A vertical line needs no slope: its column must be in range, and y is then simply clamped to
    // the nearest edge. The horizontal case below does the same with the axes swapped.
    if (dx == 0 && dy != 0) {
        if (!xIn) {
            return r;
        }
        r.point.y = static_cast<int32_t>(std::clamp<int64_t>(y, top, bottom));
        r.inView = 1;
    } else if (dy == 0 && dx != 0) {
        if (!yIn) {
            return r;
        }
        r.point.x = static_cast<int32_t>(std::clamp<int64_t>(x, left, right));
        r.inView = 1;
    } else if (dx == 0 && dy == 0) {
        // Without a direction there is nothing to slide along, so a single point is either inside
        // or not.
        r.inView = xIn && yIn ? 1 : 0;
    } else if (xIn && yIn) {
        r.inView = 1;
    } else if (xIn) {
        // Above or below: onto the horizontal edge on the point's side.
        const int64_t edge = y < top ? top : bottom;
        // With rows 0 to 99, the point (50, -10) and the direction (10, 20) give 50 + 10 * 10 / 20
        // = 55, so the end moves to (55, 0). It counts as in view only if that column is in range
        // too.
        const int64_t cx = atRow(edge);
        r.point = {static_cast<int32_t>(cx), static_cast<int32_t>(edge)};
        r.inView = cx >= left && cx <= right ? 1 : 0;
    } else if (yIn) {
        // Left or right: onto the vertical edge on the point's side.
        const int64_t side = x < left ? left : right;
        // With columns 0 to 99, the point (-10, 50) and the direction (20, 10) give 50 + 10 * 10 /
        // 20 = 55, so the end moves to (0, 55).
        const int64_t cy = atColumn(side);
        r.point = {static_cast<int32_t>(side), static_cast<int32_t>(cy)};
        r.inView = cy >= top && cy <= bottom ? 1 : 0;
    } else {
        // A corner region: the horizontal edge first, then the vertical one.
        const int64_t edge = y < top ? top : bottom;
        const int64_t cx = atRow(edge);
        const int64_t side = x < left ? left : right;
        const int64_t cy = atColumn(side);
        // Two edges face a corner region and the line can enter by either. In a view of 0 to 99
        // both ways, (-10, -20) along (30, 40) meets the top at column 5 and becomes (5, 0). From
        // (-20, -10) along (40, 30) the top is met at column -7, outside, so the left edge is
        // tried and gives (0, 5). If neither fits, the point stays as it came.
        if (cx >= left && cx <= right) {
            r.point = {static_cast<int32_t>(cx), static_cast<int32_t>(edge)};
            r.inView = 1;
        } else if (cy >= top && cy <= bottom) {
            r.point = {static_cast<int32_t>(side), static_cast<int32_t>(cy)};
            r.inView = 1;
        }
    }
    return r;
}

// Turns a position and size into the inclusive edges ClipPoint expects, hence the - 1: x 10 with
// width 20 has its right edge at 29. The sums are in 64 bits so that a large view does not wrap.
LineClipClass ClipToRect(const ClipRect& v, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    return ClipPoint(v.x, v.y, int64_t{v.x} + v.width - 1, int64_t{v.y} + v.height - 1, x, y, dx, dy);
}

// The view lines: both ends placed; nothing unless one lies inside the view (or, for the
// surface form, always tried); then both clipped onto it.
template <class PixelOp>
void ViewLineOn(const DrawTarget& t, const MapWindowView& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                bool needInsideEnd, PixelOp op)
{
    const PointClass a = w.MapToScreen({x1, y1});
    const PointClass b = w.MapToScreen({x2, y2});
    if (needInsideEnd && !InsideView(w.view, a) && !InsideView(w.view, b)) {
        return;
    }
    // The direction comes from the unclipped screen ends and is used for both clips. Taking it
    // again after the first end has moved would add that end's rounding to the slope of the
    // second.
    const int32_t dx = Saturate(int64_t{b.x} - a.x);
    const int32_t dy = Saturate(int64_t{b.y} - a.y);
    const LineClipClass first = ClipToRect(w.view, a.x, a.y, dx, dy);
    if (!first.inView) {
        return;
    }
    const LineClipClass second = ClipToRect(w.view, b.x, b.y, dx, dy);
    if (!second.inView) {
        return;
    }
    // LineOn starts at the clipped first end, so k is 0 there and not at the line's true start. A
    // cycled pattern therefore begins at the view's edge when the first end lies outside.
    LineOn(t, first.point.x, first.point.y, second.point.x, second.point.y, op);
}

// The screen rectangle of a map-view rectangle: its top-left placed, cut at the view's
// right and bottom edges, moved in at its left and top. False when nothing is left.
bool ViewRect(const MapWindowView& w, int32_t x, int32_t y, int32_t width, int32_t height, ClipRect& out)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    const PointClass p = w.MapToScreen({x, y});
    const int64_t left = w.view.x;
    const int64_t top = w.view.y;
    const int64_t right = left + w.view.width;
    const int64_t bottom = top + w.view.height;
    int64_t sx = p.x;
    int64_t sy = p.y;
    int64_t sw = width;
    int64_t sh = height;
    // Rejects a rectangle that does not overlap the view; right and bottom are exclusive, so one
    // that merely touches an edge is rejected too.
    if (sx >= right || sy >= bottom || sx + sw <= left || sy + sh <= top) {
        return false;
    }
    // Each cut leaves the opposite side where it is. With a view from 100 to 300 and a rectangle
    // at 50 of width 400, this step makes the width 250, and the cut at the left then takes off
    // another 50: 200 columns from 100.
    if (sx + sw > right) {
        sw = right - sx;
    }
    if (sy + sh > bottom) {
        sh = bottom - sy;
    }
    if (sx < left) {
        sw -= left - sx;
        sx = left;
    }
    if (sy < top) {
        sh -= top - sy;
        sy = top;
    }
    // Still needed after the overlap test: when the view itself has no width or height, the two
    // cuts leave a size of 0 or less.
    if (sw <= 0 || sh <= 0) {
        return false;
    }
    // The result is written on success alone, so a caller's rectangle is untouched when this
    // returns false.
    out = {static_cast<int32_t>(sx), static_cast<int32_t>(sy), static_cast<int32_t>(sw),
           static_cast<int32_t>(sh)};
    return true;
}

// An axis line as a one-pixel rectangle from its smaller end.
bool ViewHLine(const MapWindowView& w, int32_t x1, int32_t x2, int32_t y, ClipRect& out)
{
    // The ends may come in either order. They are taken by value, so the swap does not reach the
    // caller.
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    // Both ends belong to the line, hence the + 1: from 5 to 5 is one pixel. The span can reach 2
    // to the power of 32, so it is computed in 64 bits and then capped to what a width can hold.
    const int64_t length = int64_t{x2} - x1 + 1;
    return ViewRect(w, x1, y, static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)), 1, out);
}

// The same as ViewHLine with the axes swapped: a rectangle one pixel wide, from the upper end
// down.
bool ViewVLine(const MapWindowView& w, int32_t x, int32_t y1, int32_t y2, ClipRect& out)
{
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    const int64_t length = int64_t{y2} - y1 + 1;
    return ViewRect(w, x, y1, 1, static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)), out);
}

// An axis line through the view, handed as its screen ends to the line that draws it:
// draw(x1, x2, y) across, draw(x, y1, y2) down.
template <class Draw> void ViewAcross(const MapWindowView& w, int32_t x1, int32_t x2, int32_t y, Draw draw)
{
    ClipRect r;
    if (ViewHLine(w, x1, x2, y, r)) {
        // Turns the exclusive width back into an inclusive end: x 10 with width 5 ends at 14. When
        // nothing of the line is in the view, draw is not called at all.
        draw(r.x, r.x + r.width - 1, r.y);
    }
}

template <class Draw> void ViewDown(const MapWindowView& w, int32_t x, int32_t y1, int32_t y2, Draw draw)
{
    ClipRect r;
    if (ViewVLine(w, x, y1, y2, r)) {
        draw(r.x, r.y, r.y + r.height - 1);
    }
}

// The four edges of a frame, edges included: across(x1, x2, y, far) for the top and the
// bottom, down(x, y1, y2, far) for the left and the right; far marks the bottom and right.
template <class Across, class Down>
void FrameEdges(int32_t left, int32_t top, int32_t right, int32_t bottom, Across across, Down down)
{
    // The edges share their corner pixels, so the order decides the result: the vertical edges
    // come last and settle the corners of a two-colour frame. An op that blends is applied there
    // more than once.
    across(left, right, top, false);
    across(left, right, bottom, true);
    down(left, top, bottom, false);
    down(right, top, bottom, true);
}

// Surfaces: locked for one drawing (they are plain memory, so the lock never fails).
template <class Draw> void OnSurface(SurfaceClass* surface, Draw draw)
{
    // A surface without pixels is left before it is locked, so the lock and unlock below always
    // come as a pair. A return inside draw leaves only the lambda and still reaches Unlock.
    if (!surface || surface->bytes.empty()) {
        return;
    }
    int32_t pitch = 0;
    uint8_t* bytes = surface->Lock(&pitch);
    draw(PlainBuffer(bytes, pitch, surface->width, surface->height));
    surface->Unlock();
}

// Takes the ends in either order, both inclusive, and leaves the clipping to ForEachInRect. The
// length is capped as in ViewHLine.
template <class PixelOp> void HLineOn(const DrawTarget& t, int32_t x1, int32_t x2, int32_t y, PixelOp op)
{
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    const int64_t length = int64_t{x2} - x1 + 1;
    ForEachInRect(t, x1, y, static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)), 1, op);
}

template <class PixelOp> void VLineOn(const DrawTarget& t, int32_t x, int32_t y1, int32_t y2, PixelOp op)
{
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    const int64_t length = int64_t{y2} - y1 + 1;
    ForEachInRect(t, x, y1, 1, static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)), op);
}

// The form of Solid for rectangle operations and Touch, which pass the pixel alone.
auto Set(int32_t colour)
{
    return [c = static_cast<uint8_t>(colour)](uint8_t& d) { d = c; };
}

auto TintPixel(int32_t colour)
{
    return [colour](uint8_t& d) { d = Blend(colour, d); };
}

// The top and left edges take the first colour, the bottom and right ones the second. As the
// vertical edges are drawn last, the top right corner gets bottomRight and the bottom left corner
// gets topLeft.
void RectFrameOn(const DrawTarget& t, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 int32_t topLeft, int32_t bottomRight)
{
    FrameEdges(
        left, top, right, bottom,
        [&](int32_t x1, int32_t x2, int32_t y, bool far) {
            HLineOn(t, x1, x2, y, Set(far ? bottomRight : topLeft));
        },
        [&](int32_t x, int32_t y1, int32_t y2, bool far) {
            VLineOn(t, x, y1, y2, Set(far ? bottomRight : topLeft));
        });
}

// The circle rule: visit(i, y) for every (column, height) pair it plots.
template <class Visit> void WalkCircle(int32_t radius, Visit visit)
{
    // Squares are kept in 64 bits, since a radius above 46340 would overflow an int32. A radius of
    // 0 or below visits nothing.
    const int64_t r2 = int64_t{radius} * radius;
    int64_t i = radius;
    int64_t p = 0;
    int64_t h = 0;
    // Produces one eighth of the circle, from the outermost column inwards until the height passes
    // the column; callers mirror the pairs for the rest. Radius 5 visits (4, 0), (4, 1), (4, 2)
    // and (3, 3), so the outermost column plotted is radius - 1.
    while (i >= h) {
        h = RoundToInt(static_cast<float>(std::sqrt(static_cast<double>(r2 - i * i))));
        // After the swap h holds the height of the column before and p the new one. The loop
        // visits the heights between them, the new one left out, so a steep stretch has no gaps
        // between columns.
        std::swap(h, p);
        for (int64_t y = h; y < p; ++y) {
            visit(i, y);
        }
        --i;
        h = p;
    }
}

// The skin box's pieces (row r; index 0 corners, index 1 strips).
struct SkinPieces {
    // Corners are indexed in reading order: top left, top right, bottom left, bottom right. The
    // strips go round instead: top, left, bottom, right, so the same index does not mean the same
    // side in both arrays.
    const SpriteFrameClass* corner[4];
    const SpriteFrameClass* strip[4];
};

SkinPieces PiecesOf(SpriteObjectClass* skin, int32_t row)
{
    SkinPieces p{};
    for (int32_t c = 0; c < 4; ++c) {
        p.corner[c] = FrameOf(skin, row, 0, c);
        p.strip[c] = FrameOf(skin, row, 1, c);
    }
    return p;
}

// Copies the first columns and rows of a strip, as many as asked for and the strip holds.
void CopyStrip(const SpriteObjectClass* skin, const SpriteFrameClass* strip, int32_t x, int32_t y,
               int32_t width, int32_t height)
{
    const uint8_t* pixels = media::detail::BitmapOf(skin ? skin->spriteSet : nullptr, strip);
    if (!pixels || !theDisplay || !theDisplay->pixels) {
        return;
    }
    // A strip is not repeated: a span of 100 over a strip 64 wide copies 64 columns and leaves the
    // other 36 as they were.
    width = std::min(width, strip->width);
    height = std::min(height, strip->height);
    theDisplay->CopyRect(0, 0, strip->width, 0, pixels, x, y, theDisplay->pixels, theDisplay->pitch, 0, width,
                         height);
}

// The inside of a skin box as step 5 of its layout fills it.
ClipRect SkinInside(const SkinPieces& p, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The fill overlaps the strips on purpose of these offsets. For x 10, width 100 and side
    // strips 4 wide, it covers columns 13 to 107, while the left strip ends at 13 and the right
    // one starts at 106: one column on the left, two on the right. Above and below it is one row
    // each.
    const int32_t wLeft = WidthOf(p.strip[1]);
    const int32_t wRight = WidthOf(p.strip[3]);
    const int32_t hTop = HeightOf(p.strip[0]);
    const int32_t hBottom = HeightOf(p.strip[2]);
    return {Saturate(int64_t{x} + wLeft - 1), Saturate(int64_t{y} + hTop - 1),
            Saturate(int64_t{width} - wRight - wLeft + 3), Saturate(int64_t{height} - hBottom - hTop + 2)};
}

//   +----+--------------------+----+   corners (0, c) at the four corners; the strips
//   | c0 |  strip (1, 0) ...  | c1 |   (1, 0) top, (1, 2) bottom between the corners'
//   +----+                    +----+   widths; (1, 1) left, (1, 3) right between the
//   | (1,1)     inside      (1,3) |    corners' heights; then the inside is filled.
//   +----+--------------------+----+
void SkinBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row, SpriteObjectClass* skin,
             bool fill, int32_t fillColour)
{
    const SkinPieces p = PiecesOf(skin, row);
    // In 64 bits, kept to the int32 range where they are handed on.
    const int64_t w01 = WidthOf(p.corner[1]);
    // The width of the top right corner places both right corners, and the height of the bottom
    // left one places both bottom corners. Pieces of differing sizes would therefore not all end
    // flush with the box.
    const int64_t h02 = HeightOf(p.corner[2]);
    const int64_t right = int64_t{x} + width;
    const int64_t under = int64_t{y} + height;
    DrawSpriteFrame(skin, row, 0, 0, x, y);
    DrawSpriteFrame(skin, row, 0, 1, Saturate(right - w01), y);
    DrawSpriteFrame(skin, row, 0, 2, x, Saturate(under - h02));
    DrawSpriteFrame(skin, row, 0, 3, Saturate(right - w01), Saturate(under - h02));
    const int64_t edgeLeft = int64_t{x} + WidthOf(p.corner[0]);
    // The room between the corners: for x 10, width 100 and corners 8 wide, 110 - 8 - 18 = 84
    // columns. In a box too narrow for its corners this is 0 or less, and the top and bottom
    // strips are left out.
    const int64_t span = right - w01 - edgeLeft;
    const int64_t top = int64_t{y} + HeightOf(p.corner[1]);
    const int64_t run = under - h02 - top;
    if (span > 0) {
        CopyStrip(skin, p.strip[0], Saturate(edgeLeft), y, Saturate(span), HeightOf(p.strip[0]));
        CopyStrip(skin, p.strip[2], Saturate(edgeLeft), Saturate(under - HeightOf(p.strip[2])),
                  Saturate(span), HeightOf(p.strip[2]));
    }
    // The side strips are treated like the horizontal ones: a box too low for its corners gets
    // none. The right strip is placed by its own width, so it ends at the box's right edge even if
    // it is narrower than the corner.
    if (run > 0) {
        CopyStrip(skin, p.strip[3], Saturate(right - WidthOf(p.strip[3])), Saturate(top), WidthOf(p.strip[3]),
                  Saturate(run));
        CopyStrip(skin, p.strip[1], x, Saturate(top), WidthOf(p.strip[1]), Saturate(run));
    }
    // The fill must come after the strips, because it covers their innermost pixels. Without it,
    // whatever was on the screen inside the border remains.
    if (fill) {
        const ClipRect inside = SkinInside(p, x, y, width, height);
        FillScreenRect(inside.x, inside.y, inside.width, inside.height, fillColour);
    }
}

// Without a catalogue the skin is null; CopyStrip checks for that itself before it looks for a
// bitmap.
SpriteObjectClass* ScrollBarObject()
{
    return theSpriteCatalog ? theSpriteCatalog->scrollBar : nullptr;
}

} // namespace

// --- Screen primitives ---

void PutPixel(int32_t x, int32_t y, int32_t colour)
{
    Touch(LockedBackBuffer(), x, y, Set(colour));
}

// Both ends are drawn and may come in either order; the parts off the screen are dropped. The
// other straight screen lines share these rules.
void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour)
{
    HLineOn(LockedBackBuffer(), x1, x2, y, Set(colour));
}

void DrawVLine(int32_t x, int32_t y1, int32_t y2, int32_t colour)
{
    VLineOn(LockedBackBuffer(), x, y1, y2, Set(colour));
}

// The result depends on the pixels already there, so drawing the same line twice gives a different
// picture from drawing it once.
void DrawHLineTinted(int32_t x1, int32_t x2, int32_t y, int32_t colour)
{
    HLineOn(LockedBackBuffer(), x1, x2, y, TintPixel(colour));
}

void DrawVLineTinted(int32_t x, int32_t y1, int32_t y2, int32_t colour)
{
    VLineOn(LockedBackBuffer(), x, y1, y2, TintPixel(colour));
}

void DrawRectFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour)
{
    RectFrameOn(LockedBackBuffer(), left, top, right, bottom, colour, colour);
}

void DrawBevelFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t c1, int32_t c2,
                    int32_t c3, int32_t c4)
{
    // The first three entries colour the top and left lines from the outside in, the last three
    // the bottom and right lines from the inside out. With top 10 and bottom 50, rows 10, 11, 12
    // get c1, c2, c1 and rows 48, 49, 50 get c1, c3, c4.
    const int32_t rowColours[6] = {c1, c2, c1, c1, c3, c4};
    auto at = [](int32_t base, int32_t offset) { return Saturate(int64_t{base} + offset); };
    for (int32_t k = 0; k < 3; ++k) {
        // The lines stop 3 pixels short of the ends, so in a frame large enough for them the 3 x 3
        // block at each corner keeps its old pixels. Ends near the int32 limit saturate in at()
        // instead of wrapping to the far side.
        DrawHLine(at(left, 3), at(right, -3), at(top, k), rowColours[k]);
        DrawHLine(at(left, 3), at(right, -3), at(bottom, k - 2), rowColours[3 + k]);
        DrawVLine(at(left, k), at(top, 3), at(bottom, -3), rowColours[k]);
        DrawVLine(at(right, k - 2), at(top, 3), at(bottom, -3), rowColours[3 + k]);
    }
}

void FillScreenRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour)
{
    FillRectOn(LockedBackBuffer(), x, y, width, height, colour);
}

void TintScreenRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour)
{
    ForEachInRect(LockedBackBuffer(), x, y, width, height, TintPixel(colour));
}

// The table is indexed by the pixel on the screen, not by a colour passed in, so the area keeps
// its picture in other colours.
void RemapScreenRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    ForEachInRect(LockedBackBuffer(), x, y, width, height, [](uint8_t& d) { d = theGreyTable[d]; });
}

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour)
{
    LineOn(LockedBackBuffer(), x1, y1, x2, y2, Solid(colour));
}

void DrawLineTinted(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour)
{
    LineOn(LockedBackBuffer(), x1, y1, x2, y2, Tint(colour));
}

void DrawLineShaded(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t shadeRow)
{
    LineOn(LockedBackBuffer(), x1, y1, x2, y2, Shade(colour, shadeRow));
}

// The pattern is counted from (x1, y1), so swapping the ends reverses the order of the colours
// along the line.
void DrawLineCycled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t baseColour, int32_t n)
{
    LineOn(LockedBackBuffer(), x1, y1, x2, y2, Cycle(baseColour, n));
}

void DrawLineTintCycled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t baseColour, int32_t n)
{
    LineOn(LockedBackBuffer(), x1, y1, x2, y2, TintCycle(baseColour, n));
}

void DrawCircle(int32_t cx, int32_t cy, int32_t radius, int32_t colour)
{
    // The target is fetched once for the whole circle, and Touch then tests the single pixels
    // against it.
    const DrawTarget t = LockedBackBuffer();
    WalkCircle(radius, [&](int64_t i, int64_t y) {
        for (int64_t sa : {-1, 1}) {
            for (int64_t sb : {-1, 1}) {
                // Two signs and the exchange of i and y turn each pair into eight points. Where y
                // is 0 or equals i, some coincide and are written twice, which does not matter for
                // a plain colour but would for a blend. The sums are in 64 bits through sa and sb.
                Touch(t, cx + sa * i, cy + sb * y, Set(colour));
                Touch(t, cx + sa * y, cy + sb * i, Set(colour));
            }
        }
    });
}

void DrawTextFrame(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text)
{
    // FrameEdges takes inclusive ends, hence the - 1: x 20 with width 50 has its right edge at 69.
    // The frame is drawn even when there is no font manager for the text.
    DrawRectFrame(x, y, Saturate(int64_t{x} + width - 1), Saturate(int64_t{y} + height - 1), 11);
    if (theFontManager) {
        theFontManager->DrawStringSpaced(Saturate(int64_t{x} + 3), Saturate(int64_t{y} + 2), text,
                                         theDefaultTextColour, kTextPlain, Saturate(int64_t{width} - 1));
    }
}

// Treats the screen as a view, so it shares the clipping of the map lines. A line with both ends
// off the screen is not drawn, even if it crosses it; DrawLine would show the part that crosses.
void DrawScreenLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour)
{
    const MapWindowView screen{{0, 0, theScreenWidth, theScreenHeight}, {0, 0}};
    ViewLineOn(LockedBackBuffer(), screen, x1, y1, x2, y2, true, Solid(colour));
}

// --- Skin boxes ---

void DrawSkinBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row, SpriteObjectClass* skin)
{
    SkinBox(x, y, width, height, row, skin, true, 25);
}

void DrawSkinBoxStyled(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row,
                       SpriteObjectClass* skin, int32_t style)
{
    // Style 1 alone selects fill colour 16; any other value looks like DrawSkinBox.
    SkinBox(x, y, width, height, row, skin, true, style == 1 ? 16 : 25);
}

void DrawSkinBorder(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row, SpriteObjectClass* skin)
{
    // The last argument has no effect, since fill is false.
    SkinBox(x, y, width, height, row, skin, false, 0);
}

void DrawSkinBoxWithNumber(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t number)
{
    SpriteObjectClass* skin = ScrollBarObject();
    SkinBox(x, y, width, height, 2, skin, true, 25);
    // SkinBox does not return its inside, so it is worked out again from the same row and skin;
    // the two calls must agree for the number to sit in the box. The number has to be drawn after
    // the box, whose fill would cover it.
    const ClipRect inside = SkinInside(PiecesOf(skin, 2), x, y, width, height);
    if (theFontManager) {
        theFontManager->DrawUInt(Saturate(int64_t{inside.x} + 1), Saturate(int64_t{inside.y} - 3), number,
                                 theDefaultTextColour, kTextPlain);
    }
}

void DrawSkinBoxWithText(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text)
{
    SpriteObjectClass* skin = ScrollBarObject();
    SkinBox(x, y, width, height, 2, skin, true, 25);
    const ClipRect inside = SkinInside(PiecesOf(skin, 2), x, y, width, height);
    if (theFontManager) {
        // The text starts one pixel into the inside, so the width handed on is one less than the
        // inside's.
        theFontManager->DrawStringSpaced(Saturate(int64_t{inside.x} + 1), Saturate(int64_t{inside.y} + 1),
                                         text, theDefaultTextColour, kTextPlain,
                                         Saturate(int64_t{inside.width} - 1));
    }
}

// --- Map-view primitives ---

void DrawViewHLine(const MapWindowView& window, int32_t x1, int32_t x2, int32_t y, int32_t colour)
{
    ViewAcross(window, x1, x2, y, [&](int32_t a, int32_t b, int32_t row) { DrawHLine(a, b, row, colour); });
}

void DrawViewVLine(const MapWindowView& window, int32_t x, int32_t y1, int32_t y2, int32_t colour)
{
    ViewDown(window, x, y1, y2,
             [&](int32_t column, int32_t a, int32_t b) { DrawVLine(column, a, b, colour); });
}

void DrawViewHLineTinted(const MapWindowView& window, int32_t x1, int32_t x2, int32_t y, int32_t colour)
{
    ViewAcross(window, x1, x2, y,
               [&](int32_t a, int32_t b, int32_t row) { DrawHLineTinted(a, b, row, colour); });
}

void DrawViewVLineTinted(const MapWindowView& window, int32_t x, int32_t y1, int32_t y2, int32_t colour)
{
    ViewDown(window, x, y1, y2,
             [&](int32_t column, int32_t a, int32_t b) { DrawVLineTinted(column, a, b, colour); });
}

// Each edge is clipped on its own: one that lies outside the view is left out, not moved to the
// view's border, so a frame partly out of view stays open on that side.
void DrawViewRectFrame(const MapWindowView& window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t colour)
{
    FrameEdges(
        left, top, right, bottom,
        [&](int32_t x1, int32_t x2, int32_t y, bool) { DrawViewHLine(window, x1, x2, y, colour); },
        [&](int32_t x, int32_t y1, int32_t y2, bool) { DrawViewVLine(window, x, y1, y2, colour); });
}

void DrawViewRectFrameTinted(const MapWindowView& window, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, int32_t colour)
{
    FrameEdges(
        left, top, right, bottom,
        [&](int32_t x1, int32_t x2, int32_t y, bool) { DrawViewHLineTinted(window, x1, x2, y, colour); },
        [&](int32_t x, int32_t y1, int32_t y2, bool) { DrawViewVLineTinted(window, x, y1, y2, colour); });
}

void FillViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t colour)
{
    ClipRect r;
    // The map coordinates are turned into screen ones here, once; FillScreenRect then clips a
    // second time, against the target instead of the view.
    if (ViewRect(window, x, y, width, height, r)) {
        FillScreenRect(r.x, r.y, r.width, r.height, colour);
    }
}

void TintViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t colour)
{
    ClipRect r;
    if (ViewRect(window, x, y, width, height, r)) {
        TintScreenRect(r.x, r.y, r.width, r.height, colour);
    }
}

void RemapViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    ClipRect r;
    if (ViewRect(window, x, y, width, height, r)) {
        RemapScreenRect(r.x, r.y, r.width, r.height);
    }
}

void DrawViewLine(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour)
{
    ViewLineOn(LockedBackBuffer(), window, x1, y1, x2, y2, true, Solid(colour));
}

void DrawViewLineTinted(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t colour)
{
    ViewLineOn(LockedBackBuffer(), window, x1, y1, x2, y2, true, Tint(colour));
}

void DrawViewLineShaded(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t colour, int16_t shadeRow)
{
    ViewLineOn(LockedBackBuffer(), window, x1, y1, x2, y2, true, Shade(colour, shadeRow));
}

void DrawViewLineCycled(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t baseColour, int32_t n)
{
    ViewLineOn(LockedBackBuffer(), window, x1, y1, x2, y2, true, Cycle(baseColour, n));
}

void DrawViewLineTintCycled(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t baseColour, int32_t n)
{
    ViewLineOn(LockedBackBuffer(), window, x1, y1, x2, y2, true, TintCycle(baseColour, n));
}

// The point is compared with the view's screen rectangle as it comes: unlike in the drawing calls
// it does not go through MapToScreen, so callers pass screen coordinates.
LineClipClass ClipLineToView(const MapWindowView& window, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    return ClipToRect(window.view, x, y, dx, dy);
}

LineClipClass ClipLineToRect(int32_t left, int32_t top, int32_t width, int32_t height, int32_t x, int32_t y,
                             int32_t dx, int32_t dy)
{
    return ClipToRect({left, top, width, height}, x, y, dx, dy);
}

// The offset stands for row * pitch + column, so the question is whether that position lies in the
// view's rectangle.
int IsOffsetInView(const MapWindowView& window, int32_t offset, int32_t pitch)
{
    const ClipRect& v = window.view;
    if (v.width <= 0 || v.height <= 0) {
        return 0;
    }
    // The quick way holds only while the view fits within one row of the pitch. Otherwise an
    // offset could belong to two view rows, and the loop below has to try them.
    if (pitch > 0 && v.x >= 0 && int64_t{v.x} + v.width <= pitch) {
        // Rows do not overlap: one division finds the only row the offset can be on.
        const int64_t row = offset >= 0 ? offset / pitch : -((-int64_t{offset} + pitch - 1) / pitch);
        // The row is rounded down for negative offsets too, so the column always falls within 0 to
        // pitch - 1. With pitch 640, offset 1300 is row 2, column 20, and offset -1 is row -1,
        // column 639.
        const int64_t column = offset - row * pitch;
        return row >= v.y && row < int64_t{v.y} + v.height && column >= v.x && column < int64_t{v.x} + v.width
                   ? 1
                   : 0;
    }
    for (int64_t row = v.y; row < int64_t{v.y} + v.height; ++row) {
        // Here a view row may begin before its buffer row or run past it: with pitch 100, x -5 and
        // width 10, view row 1 covers the offsets 95 to 104.
        const int64_t start = row * pitch + v.x;
        if (offset >= start && offset <= start + v.width - 1) {
            return 1;
        }
    }
    return 0;
}

// --- Surface primitives ---

void PutSurfacePixel(int32_t x, int32_t y, int32_t colour, SurfaceClass* surface)
{
    OnSurface(surface, [&](const DrawTarget& t) { Touch(t, x, y, Set(colour)); });
}

void DrawSurfaceHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour, SurfaceClass* surface)
{
    OnSurface(surface, [&](const DrawTarget& t) { HLineOn(t, x1, x2, y, Set(colour)); });
}

void DrawSurfaceVLine(int32_t x, int32_t y1, int32_t y2, int32_t colour, SurfaceClass* surface)
{
    OnSurface(surface, [&](const DrawTarget& t) { VLineOn(t, x, y1, y2, Set(colour)); });
}

void DrawSurfaceRectFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                          SurfaceClass* surface)
{
    // All four edges are drawn under one lock of the surface.
    OnSurface(surface,
              [&](const DrawTarget& t) { RectFrameOn(t, left, top, right, bottom, colour, colour); });
}

void DrawSurfaceRectFrameTwoColour(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t topLeftColour, int32_t bottomRightColour, SurfaceClass* surface)
{
    OnSurface(surface, [&](const DrawTarget& t) {
        RectFrameOn(t, left, top, right, bottom, topLeftColour, bottomRightColour);
    });
}

void FillSurfaceRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour,
                     SurfaceClass* surface)
{
    OnSurface(surface, [&](const DrawTarget& t) { FillRectOn(t, x, y, width, height, colour); });
}

void DrawLineOnSurface(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, SurfaceClass* surface)
{
    OnSurface(surface, [&](const DrawTarget& t) { LineOn(t, x1, y1, x2, y2, Solid(colour)); });
}

void DrawSurfaceViewHLine(const MapWindowView& window, int32_t x1, int32_t x2, int32_t y, int32_t colour,
                          SurfaceClass* surface)
{
    // The view decides which part of the line remains, and DrawSurfaceHLine then cuts that to the
    // surface's own size, which may be smaller than the view.
    ViewAcross(window, x1, x2, y,
               [&](int32_t a, int32_t b, int32_t row) { DrawSurfaceHLine(a, b, row, colour, surface); });
}

void DrawSurfaceViewVLine(const MapWindowView& window, int32_t x, int32_t y1, int32_t y2, int32_t colour,
                          SurfaceClass* surface)
{
    ViewDown(window, x, y1, y2,
             [&](int32_t column, int32_t a, int32_t b) { DrawSurfaceVLine(column, a, b, colour, surface); });
}

void DrawSurfaceViewRectFrame(const MapWindowView& window, int32_t left, int32_t top, int32_t right,
                              int32_t bottom, int32_t colour, SurfaceClass* surface)
{
    // Unlike DrawSurfaceRectFrame, the surface is locked and unlocked anew for each edge that is
    // in view.
    FrameEdges(
        left, top, right, bottom,
        [&](int32_t x1, int32_t x2, int32_t y, bool) {
            DrawSurfaceViewHLine(window, x1, x2, y, colour, surface);
        },
        [&](int32_t x, int32_t y1, int32_t y2, bool) {
            DrawSurfaceViewVLine(window, x, y1, y2, colour, surface);
        });
}

void FillSurfaceViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t colour, SurfaceClass* surface)
{
    ClipRect r;
    if (ViewRect(window, x, y, width, height, r)) {
        FillSurfaceRect(r.x, r.y, r.width, r.height, colour, surface);
    }
}

void DrawSurfaceViewLine(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t colour, SurfaceClass* surface)
{
    OnSurface(surface,
              [&](const DrawTarget& t) { ViewLineOn(t, window, x1, y1, x2, y2, false, Solid(colour)); });
}

// --- Buffer primitives ---

void DrawLineInBuffer(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, uint8_t* buffer,
                      int32_t pitch)
{
    // The buffer's height is the caller's; a column past the pitch would land on the next
    // row and a row above 0 before the buffer, so those are left out.
    LineOn(PlainBuffer(buffer, pitch, pitch, INT32_MAX), x1, y1, x2, y2, Solid(colour));
}

void PlotBufferPixel(int32_t x, int32_t y, int32_t colour, uint8_t* buffer, int32_t width, int32_t height)
{
    if (buffer && x >= 0 && x < width && y >= 0 && y < height) {
        // The buffer has no pitch of its own: its rows are width bytes apart, so (5, 2) in a width
        // of 640 is byte 1285. The cast comes before the product to keep it from overflowing an
        // int32 where pointers are 64 bits wide.
        buffer[static_cast<ptrdiff_t>(y) * width + x] = static_cast<uint8_t>(colour);
    }
}

void FillBufferSpan(int32_t x1, int32_t x2, int32_t y, int32_t colour, uint8_t* buffer, int32_t width,
                    int32_t height)
{
    if (!buffer || y < 0 || y >= height || x1 >= width || x2 < 0) {
        return;
    }
    // Both ends are inclusive and cut to the row: -4 to 3 fills the four bytes 0 to 3. The ends
    // are not put in order as in DrawHLine; with x1 above x2 nothing is filled.
    const int32_t from = std::max(x1, 0);
    const int32_t to = std::min(x2, width - 1);
    if (from <= to) {
        std::memset(buffer + static_cast<ptrdiff_t>(y) * width + from, static_cast<uint8_t>(colour),
                    static_cast<size_t>(to - from + 1));
    }
}

namespace {

// The stretch of the production pie: horizontal offsets grow by 120 / 100.
inline int64_t Stretch(int64_t offset)
{
    // Whole-number arithmetic that drops the fraction: 10 becomes 12, 5 becomes 6, and 4 stays 4.
    return offset * 120 / 100;
}

// A coordinate beyond int32 stays at the limit instead of wrapping round, which could bring a far
// point back into the buffer.
int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

void DrawEllipseInBuffer(int32_t cx, int32_t cy, int32_t radius, int32_t colour, uint8_t* buffer,
                         int32_t width, int32_t height)
{
    WalkCircle(radius, [&](int64_t i, int64_t y) {
        for (int64_t sa : {-1, 1}) {
            for (int64_t sb : {-1, 1}) {
                // Only the horizontal offset is stretched, whichever of the pair it is. For radius
                // 11 the pair (10, 4) gives the points (cx +- 12, cy +- 4) here and (cx +- 4, cy
                // +- 10) below.
                PlotBufferPixel(Clamp32(cx + sa * Stretch(i)), Clamp32(cy + sb * y), colour, buffer, width,
                                height);
                PlotBufferPixel(Clamp32(cx + sa * Stretch(y)), Clamp32(cy + sb * i), colour, buffer, width,
                                height);
            }
        }
    });
}

void FillEllipseInBuffer(int32_t cx, int32_t cy, int32_t radius, int32_t colour, uint8_t* buffer,
                         int32_t width, int32_t height)
{
    WalkCircle(radius, [&](int64_t i, int64_t y) {
        for (int64_t sb : {-1, 1}) {
            // The two mirrored points of a row become the ends of one span. Some rows are filled
            // several times with differing widths; as the colour is plain, the widest span decides
            // what is seen.
            FillBufferSpan(Clamp32(cx - Stretch(i)), Clamp32(cx + Stretch(i)), Clamp32(cy + sb * y), colour,
                           buffer, width, height);
            FillBufferSpan(Clamp32(cx - Stretch(y)), Clamp32(cx + Stretch(y)), Clamp32(cy + sb * i), colour,
                           buffer, width, height);
        }
    });
}

// --- Arithmetic ---

PointClass LerpPoint(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t n, int32_t d)
{
    // Without a denominator there is no fraction to take, so the start point is returned. n is not
    // held to 0 to d: a larger n goes on beyond (x + dx, y + dy).
    if (d == 0) {
        return {x, y};
    }
    // The product is formed before the division, in 64 bits, so small fractions are not lost. The
    // quotient drops its fraction toward zero: from 10, half of 5 leads to 12 and half of -5 to 8.
    return {Clamp32(x + int64_t{dx} * n / d), Clamp32(y + int64_t{dy} * n / d)};
}

int32_t RoundToInt(float v)
{
    const float r = v + 0.5f;
    // Converting a float outside the int32 range is undefined, so such values are caught first and
    // become the nearest limit. The test is written as a negation so that NaN fails it as well;
    // NaN then gives INT32_MIN.
    if (!(r > -2147483648.0f && r < 2147483648.0f)) {
        return r > 0 ? INT32_MAX : INT32_MIN;
    }
    // The cast cuts toward zero after the half was added: 2.4 gives 2, 2.5 gives 3, and -2.7 gives
    // -2. WalkCircle passes square roots, which are never negative.
    return static_cast<int32_t>(r);
}

void SwapInts(int32_t& a, int32_t& b)
{
    std::swap(a, b);
}
