// Bitmap blitters, fills and rectangle copies of the display.
#include "media/ColourTables.h"
#include "media/Display.h"
#include "media/detail/DrawTarget.h"

#include <algorithm>
#include <cstring>

using media::detail::BackBuffer;
using media::detail::ClipSpan;
using media::detail::DrawTarget;
using media::detail::GlowRange;
using media::detail::Intersect;
using media::detail::IsEmpty;
using media::detail::PlainBuffer;
using media::detail::Span;

namespace {

// Source colour that darkens what is already in the buffer instead of being drawn.
// DrawBitmapWithShadow, DrawBitmapRemappedWithShadow and DrawBitmapRemappedShadowSwap use it as a
// fixed key; DrawBitmapRemappedShadowKey takes its key as an argument.
constexpr uint8_t kShadowKey = 254;

// The owner colour row of a row argument, or null where no remapping is done: rows 0 and
// 4, and rows past the table (an owner byte that is not a row must not read elsewhere).
const uint8_t* RemapRow(int32_t row)
{
    // A null result is a normal answer, not an error: Remapped then hands the pixel back
    // unchanged, so the drawing methods need no separate path for an unremapped bitmap.
    if (row == 0 || row == 4 || row < 0 || row >= kPlayerColourRows) {
        return nullptr;
    }
    // Each row holds 256 entries, so row 3 begins at byte 768 and an 8-bit pixel used as the index
    // cannot leave its row.
    return thePlayerColourTable.data() + row * 256;
}

inline uint8_t Remapped(const uint8_t* remap, uint8_t p)
{
    return remap ? remap[p] : p;
}

inline uint8_t Shadow(uint8_t d)
{
    // The row is chosen by the colour now in the buffer and the column is fixed, so the source
    // pixel adds nothing but its shape. Shadowing the same spot twice looks up the already
    // darkened colour and so applies the table twice.
    return theTranslucencyTable[d * 256 + kShadowColour];
}

// Runs `op` (destination row, source row, pixel count) over the rows of the part of a
// bitmap that lies inside the clip rectangle and the target's bounds.
template <class RowOp>
void ForEachRow(const DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
                const uint8_t* bitmap, ClipRect clip, RowOp op)
{
    Span span;
    // The caller's clip is cut to the target's bounds before the bitmap is clipped, so a clip
    // rectangle larger than the buffer cannot cause a write outside it. The span is read only
    // after ClipSpan has succeeded.
    if (!target.base || !bitmap || !ClipSpan(x, y, width, height, Intersect(clip, target.bounds), span)) {
        return;
    }
    // Bitmap rows are packed, so the width is also the row stride. For a bitmap 20 wide with
    // sourceX 5 and sourceY 2, the first byte read is 2 x 20 + 5 = 45. The cast makes the product
    // pointer-sized before it can overflow 32 bits.
    const uint8_t* source = bitmap + static_cast<ptrdiff_t>(span.sourceY) * width + span.sourceX;
    for (int32_t k = 0; k < span.height; ++k) {
        op(target.Row(span.y + k) + span.x, source, span.width);
        // The step is the full bitmap width, not span.width, so that the columns cut off at the
        // right of this row and at the left of the next are skipped together.
        source += width;
    }
}

// The same with one rule applied to every pixel: pixel(destination byte, source byte).
template <class PixelOp>
void ForEachPixel(const DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
                  const uint8_t* bitmap, ClipRect clip, PixelOp pixel)
{
    // The destination byte goes to the rule by reference: a rule can read it, replace it or leave
    // it alone, which is how transparent pixels keep the background.
    ForEachRow(target, x, y, width, height, bitmap, clip, [&](uint8_t* d, const uint8_t* s, int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            pixel(d[i], s[i]);
        }
    });
}

// The scaled forms: the visible part (clip rule) is drawn at width percent x height
// percent of its size from its top-left corner, sampling the visible source. Output that
// falls outside the buffer is left out.
template <class PixelOp>
void ForEachScaledPixel(const DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
                        const uint8_t* bitmap, ClipRect clip, int32_t widthPercent, int32_t heightPercent,
                        PixelOp pixel)
{
    Span span;
    // Only the caller's clip is applied here, not the target's bounds. The span fixes the scale
    // and the sampling, so cutting it to the buffer would change the picture's size; the buffer
    // limits the output further down instead. Enlarged output can therefore reach past the clip
    // rectangle, but not past the buffer.
    if (!target.base || !bitmap || !ClipSpan(x, y, width, height, clip, span)) {
        return;
    }
    // The product is taken in 64 bits and rounded down: 50 visible columns at 150 percent give 75,
    // while 1 column at 50 percent gives 0.
    const int64_t n = int64_t{widthPercent} * span.width / 100;
    const int64_t m = int64_t{heightPercent} * span.height / 100;
    // Besides refusing zero and negative percentages, this keeps n and m from being zero divisors
    // in the sampling below.
    if (n <= 0 || m <= 0) {
        return;
    }
    // The sizes are capped before they are narrowed, since a huge percentage would otherwise wrap
    // to a wrong or negative 32-bit size. Sampling keeps using the uncapped n and m.
    const ClipRect out = Intersect({span.x, span.y, static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)),
                                    static_cast<int32_t>(std::min<int64_t>(m, INT32_MAX))},
                                   target.bounds);
    if (IsEmpty(out)) {
        return;
    }
    for (int32_t oy = out.y; oy < out.y + out.height; ++oy) {
        // The distance is measured from the unclipped top of the output, not from out.y. If span.y
        // is -10, the first row on screen is output row 10, so a picture that is partly off the
        // buffer is cut and not shifted.
        const int64_t k = oy - span.y;
        // Nearest-row sampling: with 10 visible rows drawn as 15, output row 7 takes visible row
        // 10 x 7 / 15 = 4. As k stays below m, the result stays below span.height and never reads
        // past the visible part.
        const int64_t sourceRow = span.sourceY + span.height * k / m;
        const uint8_t* source = bitmap + sourceRow * width + span.sourceX;
        uint8_t* d = target.Row(oy);
        for (int32_t ox = out.x; ox < out.x + out.width; ++ox) {
            const int64_t i = ox - span.x;
            // Columns are sampled by the same rule as rows. The index counts from span.sourceX,
            // which is already part of `source`.
            pixel(d[ox], source[span.width * i / n]);
        }
    }
}

// The reduced forms: output row k (k x yStep < height) at y + k, output pixel i
// (i x xStep < width) at x + i; `pixel` gets the destination and (k, i). Steps below 1
// count as 1.
template <class PixelOp>
void ForEachReducedPixel(const DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t xStep, int32_t yStep, PixelOp pixel)
{
    if (!target.base || width <= 0 || height <= 0) {
        return;
    }
    // Raising the steps to 1 here protects the two divisions that follow from zero and negative
    // steps.
    xStep = std::max(xStep, 1);
    yStep = std::max(yStep, 1);
    // This rounds up, so the last partial step still gives a row: height 10 with yStep 4 gives 9 /
    // 4 + 1 = 3 rows, standing for rows 0, 4 and 8. Subtracting first avoids the overflow that
    // adding the step to a large height could cause.
    const int32_t rows = (height - 1) / yStep + 1;
    const int32_t columns = (width - 1) / xStep + 1;
    const ClipRect out = Intersect({x, y, columns, rows}, target.bounds);
    for (int32_t oy = out.y; oy < out.y + out.height; ++oy) {
        uint8_t* d = target.Row(oy);
        for (int32_t ox = out.x; ox < out.x + out.width; ++ox) {
            // The rule gets the row first and the column second, both counted from the unclipped
            // corner, so output cut off at the top or left does not change which source pixel
            // belongs to a spot.
            pixel(d[ox], oy - y, ox - x);
        }
    }
}

// A rectangle copy between two buffers; a side that is a known buffer keeps to its
// bounds, the other side moving along.
struct CopySide {
    int32_t x;
    int32_t y;
    const ClipRect* bounds; // null: only the caller knows the buffer's size
};

// Cuts the shared size to both sides and moves both corners together. If `a` starts at x = -5 in a
// known buffer, `b` at x = 100 and the width is 20, the result is a.x = 0, b.x = 105 and width 15.
// On false the arguments may already be partly changed, so a caller must not go on with them.
bool ClipCopy(CopySide& a, CopySide& b, int32_t& width, int32_t& height)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The second side is clipped with the size the first one left. That pass can only shrink the
    // rectangle, so the first side remains inside its own bounds.
    for (int side = 0; side < 2; ++side) {
        CopySide& s = side == 0 ? a : b;
        CopySide& o = side == 0 ? b : a;
        if (!s.bounds) {
            continue;
        }
        Span span;
        if (!ClipSpan(s.x, s.y, width, height, *s.bounds, span)) {
            return false;
        }
        // What was cut from the left and top of this side has to be skipped on the other side too,
        // or the copied picture would slide against its source.
        o.x += span.sourceX;
        o.y += span.sourceY;
        s.x = span.x;
        s.y = span.y;
        width = span.width;
        height = span.height;
    }
    return true;
}

// Plain address arithmetic without a check: the position must have been clipped before, or be
// vouched for by the caller of a buffer of unknown size.
inline uint8_t* At(uint8_t* base, int32_t pitch, int32_t x, int32_t y)
{
    return base + static_cast<ptrdiff_t>(y) * pitch + x;
}
inline const uint8_t* At(const uint8_t* base, int32_t pitch, int32_t x, int32_t y)
{
    return base + static_cast<ptrdiff_t>(y) * pitch + x;
}

// The bounds of a surface, or of none.
ClipRect SurfaceBounds(const SurfaceClass* surface)
{
    // A missing surface or one without storage gets a rectangle of size zero, so clipping against
    // it leaves nothing to copy and the surface is not locked.
    if (!surface || surface->bytes.empty()) {
        return {};
    }
    // The width is limited to the pitch because a longer row would run into the start of the next
    // one.
    return {0, 0, std::min(surface->width, surface->pitch), surface->height};
}

} // namespace

// Does no clipping of its own, so the rectangle must already lie inside both buffers. Source and
// destination may have different pitches.
void CopyRectKeyed(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                   int32_t destinationPitch, int32_t sourcePitch, int32_t key)
{
    if (!destination || !source || width <= 0 || height <= 0) {
        return;
    }
    // Only the low 8 bits of the key count, so 256 acts as key 0. Without the narrowing such a key
    // would match no source byte.
    const uint8_t k = static_cast<uint8_t>(key);
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* d = destination + static_cast<ptrdiff_t>(row) * destinationPitch;
        const uint8_t* s = source + static_cast<ptrdiff_t>(row) * sourcePitch;
        for (int32_t i = 0; i < width; ++i) {
            if (s[i] != k) {
                d[i] = s[i];
            }
        }
    }
}

void CopyRectOpaque(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                    int32_t destinationPitch, int32_t sourcePitch)
{
    if (!destination || !source || width <= 0 || height <= 0) {
        return;
    }
    for (int32_t row = 0; row < height; ++row) {
        // memmove keeps a row right when its source and destination overlap, as when part of the
        // back buffer is shifted sideways within itself; memcpy does not allow that.
        std::memmove(destination + static_cast<ptrdiff_t>(row) * destinationPitch,
                     source + static_cast<ptrdiff_t>(row) * sourcePitch, static_cast<size_t>(width));
    }
}

// --- Bitmaps into the back buffer ---

void DisplayClass::DrawBitmap(int32_t width, int32_t height, const uint8_t* bitmap, int32_t x, int32_t y)
{
    // Takes the size before the position, unlike the other bitmap methods. The buffer's own bounds
    // serve as the clip rectangle, and whole rows are copied without a test for colour 0.
    DrawTarget t = BackBuffer(*this);
    ForEachRow(t, x, y, width, height, bitmap, t.bounds,
               [](uint8_t* d, const uint8_t* s, int32_t n) { media::detail::CopyPixels(d, s, n); });
}

void DisplayClass::DrawBitmapTransparent(int32_t x, int32_t y, int32_t width, int32_t height,
                                         const uint8_t* bitmap)
{
    DrawTarget t = BackBuffer(*this);
    DrawBitmapTransparentClipped(x, y, width, height, bitmap, t.bounds);
}

void DisplayClass::DrawBitmapTransparentScreenClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                                      const uint8_t* bitmap)
{
    // The screen rectangle is cut to the buffer's real bounds again inside ForEachRow, so a screen
    // size larger than the buffer does no harm.
    DrawBitmapTransparentClipped(x, y, width, height, bitmap, {0, 0, theScreenWidth, theScreenHeight});
}

void DisplayClass::DrawBitmapClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                     const uint8_t* bitmap, ClipRect clip)
{
    ForEachRow(BackBuffer(*this), x, y, width, height, bitmap, clip,
               [](uint8_t* d, const uint8_t* s, int32_t n) { media::detail::CopyPixels(d, s, n); });
}

void DisplayClass::DrawBitmapTransparentClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                                const uint8_t* bitmap, ClipRect clip)
{
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, [](uint8_t& d, uint8_t p) {
        if (p != 0) {
            d = p;
        }
    });
}

void DisplayClass::DrawBitmapWithShadow(int32_t x, int32_t y, int32_t width, int32_t height,
                                        const uint8_t* bitmap, ClipRect clip)
{
    // Row 0 means no remapping, which reduces the shared routine to three cases: 254 darkens, 0 is
    // skipped and the rest is copied as it is.
    DrawBitmapRemappedShadowKey(x, y, width, height, bitmap, clip, 0, kShadowKey);
}

void DisplayClass::DrawBitmapRemapped(int32_t x, int32_t y, int32_t width, int32_t height,
                                      const uint8_t* bitmap, ClipRect clip, int32_t row)
{
    // The row is looked up once for the whole bitmap. The pointer may be null, which Remapped
    // accepts for each pixel.
    const uint8_t* remap = RemapRow(row);
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, [remap](uint8_t& d, uint8_t p) {
        if (p != 0) {
            d = Remapped(remap, p);
        }
    });
}

void DisplayClass::DrawBitmapRemappedWithShadow(int32_t x, int32_t y, int32_t width, int32_t height,
                                                const uint8_t* bitmap, ClipRect clip, int32_t row)
{
    DrawBitmapRemappedShadowKey(x, y, width, height, bitmap, clip, row, kShadowKey);
}

void DisplayClass::DrawBitmapRemappedShadowKey(int32_t x, int32_t y, int32_t width, int32_t height,
                                               const uint8_t* bitmap, ClipRect clip, int32_t row,
                                               int32_t shadowKey)
{
    const uint8_t* remap = RemapRow(row);
    const uint8_t key = static_cast<uint8_t>(shadowKey);
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, [remap, key](uint8_t& d, uint8_t p) {
        // The key is tested before 0, so a key whose low byte is 0 would darken the background
        // under the bitmap's empty pixels. A pixel equal to the key is never remapped or drawn.
        if (p == key) {
            d = Shadow(d);
        } else if (p != 0) {
            d = Remapped(remap, p);
        }
    });
}

void DisplayClass::DrawBitmapRemappedShadowSwap(int32_t x, int32_t y, int32_t width, int32_t height,
                                                const uint8_t* bitmap, ClipRect clip, int32_t row,
                                                int32_t key, int32_t replacement)
{
    const uint8_t* remap = RemapRow(row);
    const uint8_t swapKey = static_cast<uint8_t>(key);
    const uint8_t swapped = static_cast<uint8_t>(replacement);
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip,
                 [remap, swapKey, swapped](uint8_t& d, uint8_t p) {
                     // The order decides conflicts: 254 always shadows, even when `key` is 254 as
                     // well. The replacement is written as given, without going through the owner
                     // row, and a replacement of 0 is drawn as colour 0.
                     if (p == kShadowKey) {
                         d = Shadow(d);
                     } else if (p == swapKey) {
                         d = swapped;
                     } else if (p != 0) {
                         d = Remapped(remap, p);
                     }
                 });
}

void DisplayClass::DrawBitmapTinted(int32_t x, int32_t y, int32_t width, int32_t height,
                                    const uint8_t* bitmap, ClipRect clip, int32_t colour, int32_t row)
{
    const uint8_t* remap = RemapRow(row);
    // The tint colour selects one table row for the whole bitmap, and the cast keeps that row
    // within 0 to 255. The destination's old colour plays no part: each drawn pixel depends only
    // on the source pixel and the tint.
    const uint8_t* tint = theTranslucencyTable.data() + static_cast<uint8_t>(colour) * 256;
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, [remap, tint](uint8_t& d, uint8_t p) {
        if (p != 0) {
            d = tint[Remapped(remap, p)];
        }
    });
}

void DisplayClass::DrawBitmapTintedPlain(int32_t x, int32_t y, int32_t width, int32_t height,
                                         const uint8_t* bitmap, ClipRect clip, int32_t colour)
{
    const uint8_t c = static_cast<uint8_t>(colour);
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, [c](uint8_t& d, uint8_t p) {
        if (p != 0) {
            // Here the source pixel selects the row and the tint the column, the reverse of
            // DrawBitmapTinted. The two agree only where the table is symmetric, so they must not
            // be swapped for each other.
            d = theTranslucencyTable[p * 256 + c];
        }
    });
}

void DisplayClass::DrawBitmapGlowRange(int32_t x, int32_t y, int32_t width, int32_t height,
                                       const uint8_t* bitmap, ClipRect clip, int32_t first, int32_t count,
                                       int32_t base)
{
    // Built once and copied into the pixel rule. Pixels of colour 0 are skipped before Apply sees
    // them, so 0 stays transparent even when the range includes it.
    const GlowRange glow(first, count, base);
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, [=](uint8_t& d, uint8_t p) {
        if (p != 0) {
            glow.Apply(d, p);
        }
    });
}

void DisplayClass::ShadeBitmapArea(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* bitmap,
                                   ClipRect clip, int32_t base, int32_t offset, int32_t divisor)
{
    // The light row can pass the table's last row (pixel colours above base + offset wrap
    // round to large rows): it stops at row 31. A divisor below 1 counts as 1.
    const int32_t top = base + offset;
    const int32_t div = std::max(divisor, 1);
    ForEachPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, [top, div](uint8_t& d, uint8_t p) {
        if (p != 0) {
            // The difference is wrapped to 0 to 255 before it is divided. With top 40 and divisor
            // 2, pixel 10 gives 30 / 2 = row 15, while pixel 50 gives -10, wrapped to 246, then
            // 123, which is held at the last row.
            int32_t row = std::min(((top - p) & 0xFF) / div, kLightRows - 1);
            // The bitmap's pixel only chooses the light row; the colour that is looked up is the
            // one already in the buffer. The bitmap itself is therefore never visible, only its
            // effect on the background.
            d = theLightTable[row * 256 + d];
        }
    });
}

void DisplayClass::ShadeBitmapAreaSecond(int32_t x, int32_t y, int32_t width, int32_t height,
                                         const uint8_t* bitmap, ClipRect clip, int32_t base, int32_t offset,
                                         int32_t divisor, int32_t)
{
    ShadeBitmapArea(x, y, width, height, bitmap, clip, base, offset, divisor);
}

namespace {

// The scaled tints: under every non-zero sampled pixel p the destination d becomes
// translucency[colour][d] (`shapeOnly`) or translucency[colour][p].
void TintScaled(const DisplayClass& display, int32_t x, int32_t y, int32_t width, int32_t height,
                const uint8_t* bitmap, ClipRect clip, int32_t colour, int32_t widthPercent,
                int32_t heightPercent, bool shapeOnly)
{
    const uint8_t* tint = theTranslucencyTable.data() + static_cast<uint8_t>(colour) * 256;
    ForEachScaledPixel(BackBuffer(display), x, y, width, height, bitmap, clip, widthPercent, heightPercent,
                       [tint, shapeOnly](uint8_t& d, uint8_t p) {
                           if (p != 0) {
                               // With `shapeOnly` the sampled pixel merely decides whether the
                               // spot is touched and the background is tinted; otherwise the
                               // tinted pixel replaces the background.
                               d = tint[shapeOnly ? d : p];
                           }
                       });
}

} // namespace

void DisplayClass::TintScaledBitmapArea(int32_t x, int32_t y, int32_t width, int32_t height,
                                        const uint8_t* bitmap, ClipRect clip, int32_t colour,
                                        int32_t widthPercent, int32_t heightPercent)
{
    TintScaled(*this, x, y, width, height, bitmap, clip, colour, widthPercent, heightPercent, true);
}

void DisplayClass::DrawBitmapScaledTinted(int32_t x, int32_t y, int32_t width, int32_t height,
                                          const uint8_t* bitmap, ClipRect clip, int32_t colour,
                                          int32_t widthPercent, int32_t heightPercent)
{
    TintScaled(*this, x, y, width, height, bitmap, clip, colour, widthPercent, heightPercent, false);
}

void DisplayClass::DrawBitmapScaledTransparent(int32_t x, int32_t y, int32_t width, int32_t height,
                                               const uint8_t* bitmap, ClipRect clip, int32_t widthPercent,
                                               int32_t heightPercent)
{
    ForEachScaledPixel(BackBuffer(*this), x, y, width, height, bitmap, clip, widthPercent, heightPercent,
                       [](uint8_t& d, uint8_t p) {
                           if (p != 0) {
                               d = p;
                           }
                       });
}

// --- Fills and recolouring ---

void DisplayClass::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour)
{
    DrawTarget t = BackBuffer(*this);
    // FillRectClipped fetches the back buffer again for the writing; the one taken here only
    // supplies the clip rectangle.
    FillRectClipped(x, y, width, height, t.bounds, colour);
}

void DisplayClass::FillRectClipped(int32_t x, int32_t y, int32_t width, int32_t height, ClipRect clip,
                                   int32_t colour)
{
    DrawTarget t = BackBuffer(*this);
    ClipRect area = Intersect(Intersect({x, y, width, height}, clip), t.bounds);
    // Width and height are tested apart from the intersection, so a zero or negative size is
    // refused before the row loop. Null pixels are refused here too, before a row address is
    // formed.
    if (!t.base || width <= 0 || height <= 0 || IsEmpty(area)) {
        return;
    }
    for (int32_t row = area.y; row < area.y + area.height; ++row) {
        std::memset(t.Row(row) + area.x, static_cast<uint8_t>(colour), static_cast<size_t>(area.width));
    }
}

void DisplayClass::RemapRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t)
{
    DrawTarget t = BackBuffer(*this);
    ClipRect area = Intersect({x, y, width, height}, t.bounds);
    if (!t.base || width <= 0 || height <= 0 || IsEmpty(area)) {
        return;
    }
    for (int32_t row = area.y; row < area.y + area.height; ++row) {
        uint8_t* d = t.Row(row) + area.x;
        for (int32_t i = 0; i < area.width; ++i) {
            // The table is applied in place, so each call works on the result of the one before:
            // remapping overlapping rectangles sends the shared pixels through the table twice.
            d[i] = theGreyTable[d[i]];
        }
    }
}

void DisplayClass::FillRectReduced(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour,
                                   int32_t xStep, int32_t yStep)
{
    // Width / xStep pixels a row (not the columns that the steps would reach).
    const int32_t step = std::max(xStep, 1);
    // This division rounds down: width 10 with xStep 4 fills 2 pixels, where RemapRectReduced
    // covers 3. A width smaller than the step gives 0, and nothing is drawn.
    const int32_t count = width / step;
    const uint8_t c = static_cast<uint8_t>(colour);
    // The columns are already reduced, so the horizontal step passed on is 1; passing xStep again
    // would shrink the row twice. The vertical step is still applied by the helper.
    ForEachReducedPixel(BackBuffer(*this), x, y, count, height, 1, yStep,
                        [c](uint8_t& d, int32_t, int32_t) { d = c; });
}

void DisplayClass::RemapRectReduced(int32_t x, int32_t y, int32_t width, int32_t height, int32_t xStep,
                                    int32_t yStep)
{
    ForEachReducedPixel(BackBuffer(*this), x, y, width, height, xStep, yStep,
                        [](uint8_t& d, int32_t, int32_t) { d = theGreyTable[d]; });
}

namespace {

// The reduced copy: output pixel (i, k) takes source pixel (i x xStep, k x yStep); with
// `transparent` a source 0 is not drawn.
void DrawReduced(const DisplayClass& display, int32_t width, int32_t height, const uint8_t* bitmap, int32_t x,
                 int32_t y, int32_t xStep, int32_t yStep, bool transparent)
{
    // ForEachReducedPixel knows only the target, so the source pointer has to be checked here.
    if (!bitmap) {
        return;
    }
    // The steps are raised to 1 here as well because the source offset below uses them; it must
    // use the same values as the helper, or the rows and columns would not match.
    const int32_t xs = std::max(xStep, 1);
    const int32_t ys = std::max(yStep, 1);
    ForEachReducedPixel(
        BackBuffer(display), x, y, width, height, xs, ys, [=](uint8_t& d, int32_t k, int32_t i) {
            // With width 10, steps 4 and 2, output row 3 and column 2 read byte 3 x 2 x 10 + 2 x 4
            // = 68. The helper's row and column counts keep k x ys below the height and i x xs
            // below the width, so the read stays inside the bitmap.
            const uint8_t p = bitmap[static_cast<ptrdiff_t>(k) * ys * width + static_cast<ptrdiff_t>(i) * xs];
            if (p != 0 || !transparent) {
                d = p;
            }
        });
}

} // namespace

void DisplayClass::DrawBitmapReduced(int32_t width, int32_t height, const uint8_t* bitmap, int32_t x,
                                     int32_t y, int32_t xStep, int32_t yStep)
{
    DrawReduced(*this, width, height, bitmap, x, y, xStep, yStep, false);
}

void DisplayClass::DrawBitmapReducedTransparent(int32_t width, int32_t height, const uint8_t* bitmap,
                                                int32_t x, int32_t y, int32_t xStep, int32_t yStep)
{
    DrawReduced(*this, width, height, bitmap, x, y, xStep, yStep, true);
}

// --- Copies between buffers and surfaces ---

namespace {

// The bounds of a buffer that is the display's back buffer, or null.
const ClipRect* KnownBounds(const DisplayClass& display, const uint8_t* buffer, ClipRect& storage)
{
    DrawTarget t = BackBuffer(display);
    // The buffer is recognised by its first byte alone. A pointer into the middle of the back
    // buffer counts as an unknown buffer, so callers should pass the start and give the position
    // in x and y.
    if (!t.base || buffer != t.base) {
        return nullptr;
    }
    storage = t.bounds;
    // The result points into the caller's storage, which must live as long as the returned pointer
    // is used.
    return &storage;
}

void CopyBetweenBuffers(const DisplayClass& display, int32_t sourceX, int32_t sourceY, int32_t sourcePitch,
                        const uint8_t* source, int32_t destinationX, int32_t destinationY,
                        uint8_t* destination, int32_t destinationPitch, int32_t width, int32_t height,
                        bool transparent)
{
    if (!source || !destination) {
        return;
    }
    ClipRect sourceBounds;
    ClipRect destinationBounds;
    // Either side, both or neither may be the back buffer. For a side that is not, the
    // coordinates, pitch and size are taken on trust and must fit.
    CopySide s{sourceX, sourceY, KnownBounds(display, source, sourceBounds)};
    CopySide d{destinationX, destinationY, KnownBounds(display, destination, destinationBounds)};
    if (!ClipCopy(s, d, width, height)) {
        return;
    }
    // The addresses are formed only after clipping, because ClipCopy changes both corners as well
    // as the width and height.
    uint8_t* to = At(destination, destinationPitch, d.x, d.y);
    const uint8_t* from = At(source, sourcePitch, s.x, s.y);
    if (transparent) {
        CopyRectKeyed(to, from, width, height, destinationPitch, sourcePitch, 0);
    } else {
        CopyRectOpaque(to, from, width, height, destinationPitch, sourcePitch);
    }
}

} // namespace

void DisplayClass::CopyRect(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t,
                            const uint8_t* source, int32_t destinationX, int32_t destinationY,
                            uint8_t* destination, int32_t destinationPitch, int32_t, int32_t width,
                            int32_t height)
{
    CopyBetweenBuffers(*this, sourceX, sourceY, sourcePitch, source, destinationX, destinationY, destination,
                       destinationPitch, width, height, false);
}

void DisplayClass::CopyRectSecond(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t ignored1,
                                  const uint8_t* source, int32_t destinationX, int32_t destinationY,
                                  uint8_t* destination, int32_t destinationPitch, int32_t ignored2,
                                  int32_t width, int32_t height)
{
    CopyRect(sourceX, sourceY, sourcePitch, ignored1, source, destinationX, destinationY, destination,
             destinationPitch, ignored2, width, height);
}

void DisplayClass::CopyRectTransparent(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t,
                                       const uint8_t* source, int32_t destinationX, int32_t destinationY,
                                       uint8_t* destination, int32_t destinationPitch, int32_t, int32_t width,
                                       int32_t height)
{
    CopyBetweenBuffers(*this, sourceX, sourceY, sourcePitch, source, destinationX, destinationY, destination,
                       destinationPitch, width, height, true);
}

void DisplayClass::CopyPackedToBuffer(int32_t x, int32_t y, int32_t rowLength, int32_t rowCount,
                                      const uint8_t* packed, uint8_t* destination, int32_t destinationPitch)
{
    // The packed source starts at (0, 0) with the row length as its pitch. If the destination is
    // the back buffer and x is -3, the copy starts at source column 3 and each row is 3 bytes
    // shorter, while the source pitch stays the same.
    CopyBetweenBuffers(*this, 0, 0, rowLength, packed, x, y, destination, destinationPitch, rowLength,
                       rowCount, false);
}

void DisplayClass::DrawBitmapToBuffer(int32_t x, int32_t y, int32_t width, int32_t height,
                                      const uint8_t* bitmap, uint8_t* buffer, int32_t bufferWidth,
                                      int32_t bufferHeight)
{
    DrawTarget t = PlainBuffer(buffer, bufferWidth, bufferWidth, bufferHeight);
    ClipRect known;
    if (const ClipRect* back = KnownBounds(*this, buffer, known)) {
        // The size given by the caller may only narrow the back buffer's real bounds, never widen
        // them. The row pitch remains the given width in either case.
        t.bounds = Intersect(t.bounds, *back);
    }
    ForEachPixel(t, x, y, width, height, bitmap, t.bounds, [](uint8_t& d, uint8_t p) {
        if (p != 0) {
            d = p;
        }
    });
}

uint8_t* DisplayClass::SaveScreenArea(int32_t x, int32_t y, int32_t width, int32_t height, int32_t,
                                      const uint8_t* source, int32_t sourcePitch, int32_t boundWidth,
                                      int32_t boundHeight, uint8_t* buffer, int16_t* outX, int16_t* outY,
                                      int16_t* outWidth, int16_t* outHeight)
{
    ClipRect bound{0, 0, boundWidth, boundHeight};
    ClipRect known;
    // When the source is the back buffer, its real bounds limit the read even if the caller gives
    // larger ones.
    if (const ClipRect* back = KnownBounds(*this, source, known)) {
        bound = Intersect(bound, *back);
    }
    Span span;
    if (!ClipSpan(x, y, width, height, bound, span)) {
        // Nothing is visible: the size is reported as zero and the position as asked, and the
        // buffer is not touched.
        span = Span{};
        span.x = x;
        span.y = y;
    } else if (source && buffer) {
        // The area is packed at its visible width, not the requested one: x = -4 with width 16 is
        // stored as 12 bytes a row. To put it back, the reported width must serve as the row
        // length, as in CopyPackedToBuffer. With a null source or buffer nothing is copied, but
        // the part is still reported.
        CopyRectOpaque(buffer, At(source, sourcePitch, span.x, span.y), span.width, span.height, span.width,
                       sourcePitch);
    }
    // Each of the four results is optional, and the values are narrowed to 16 bits.
    if (outX) {
        *outX = static_cast<int16_t>(span.x);
    }
    if (outY) {
        *outY = static_cast<int16_t>(span.y);
    }
    if (outWidth) {
        *outWidth = static_cast<int16_t>(span.width);
    }
    if (outHeight) {
        *outHeight = static_cast<int16_t>(span.height);
    }
    return buffer;
}

uint8_t* DisplayClass::SaveScreenAreaSecond(int32_t x, int32_t y, int32_t width, int32_t height,
                                            int32_t ignored, const uint8_t* source, int32_t sourcePitch,
                                            int32_t boundWidth, int32_t boundHeight, uint8_t* buffer,
                                            int16_t* outX, int16_t* outY, int16_t* outWidth,
                                            int16_t* outHeight)
{
    return SaveScreenArea(x, y, width, height, ignored, source, sourcePitch, boundWidth, boundHeight, buffer,
                          outX, outY, outWidth, outHeight);
}

void DisplayClass::CopyBufferToSurface(int32_t sourceX, int32_t sourceY, int32_t sourcePitch, int32_t,
                                       const uint8_t* source, int32_t surfaceX, int32_t surfaceY,
                                       SurfaceClass* surface, int32_t width, int32_t height)
{
    if (!source || !surface) {
        return;
    }
    ClipRect bounds = SurfaceBounds(surface);
    // The source is a bare buffer, so only the surface limits the copy. The caller must make sure
    // the source holds the whole rectangle.
    CopySide s{sourceX, sourceY, nullptr};
    CopySide d{surfaceX, surfaceY, &bounds};
    if (!ClipCopy(s, d, width, height)) {
        return;
    }
    int32_t pitch = 0;
    // The lock is taken only after clipping has succeeded, so no early return can leave the
    // surface locked. Its reported pitch is used for the rows.
    uint8_t* bytes = surface->Lock(&pitch);
    CopyRectOpaque(At(bytes, pitch, d.x, d.y), At(source, sourcePitch, s.x, s.y), width, height, pitch,
                   sourcePitch);
    surface->Unlock();
}

namespace {

// A rectangle from one surface to another, kept to both bounds; the destination is locked
// first and unlocked last. With `keyed` colour 0 of the source is not copied.
void CopyBetweenSurfaces(SurfaceClass* source, int32_t sourceX, int32_t sourceY, ClipRect sourceBounds,
                         SurfaceClass* destination, int32_t destinationX, int32_t destinationY,
                         ClipRect destinationBounds, int32_t width, int32_t height, bool keyed)
{
    // The bounds are by-value parameters, so the pointers kept in the two sides stay valid for the
    // whole function.
    CopySide s{sourceX, sourceY, &sourceBounds};
    CopySide d{destinationX, destinationY, &destinationBounds};
    if (!ClipCopy(s, d, width, height)) {
        return;
    }
    int32_t destinationPitch = 0;
    int32_t sourcePitch = 0;
    uint8_t* toBytes = destination->Lock(&destinationPitch);
    const uint8_t* fromBytes = source->Lock(&sourcePitch);
    uint8_t* to = At(toBytes, destinationPitch, d.x, d.y);
    const uint8_t* from = At(fromBytes, sourcePitch, s.x, s.y);
    if (keyed) {
        // Key 0 leaves the destination showing through wherever the source surface holds colour 0,
        // the same rule as for transparent bitmaps.
        CopyRectKeyed(to, from, width, height, destinationPitch, sourcePitch, 0);
    } else {
        CopyRectOpaque(to, from, width, height, destinationPitch, sourcePitch);
    }
    source->Unlock();
    destination->Unlock();
}

} // namespace

void DisplayClass::CopySurfaceToSurface(int32_t sourceX, int32_t sourceY, SurfaceClass* source,
                                        int32_t destinationX, int32_t destinationY, SurfaceClass* destination,
                                        int32_t width, int32_t height)
{
    if (source && destination) {
        CopyBetweenSurfaces(source, sourceX, sourceY, SurfaceBounds(source), destination, destinationX,
                            destinationY, SurfaceBounds(destination), width, height, false);
    }
}

void DisplayClass::DrawBitmapToSurface(int32_t x, int32_t y, int32_t width, int32_t height,
                                       const uint8_t* bitmap, SurfaceClass* surface, int32_t surfaceWidth,
                                       int32_t surfaceHeight)
{
    if (!bitmap || !surface) {
        return;
    }
    Span span;
    // The caller's size and the surface's own size both apply, and the smaller wins on each axis,
    // so a wrong size argument cannot lead to a write past the surface.
    if (!ClipSpan(x, y, width, height, Intersect({0, 0, surfaceWidth, surfaceHeight}, SurfaceBounds(surface)),
                  span)) {
        return;
    }
    int32_t pitch = 0;
    uint8_t* bytes = surface->Lock(&pitch);
    // The bitmap's full width is its pitch even when only a part is visible. Colour 0 is the key,
    // so the surface keeps its old pixels there.
    CopyRectKeyed(At(bytes, pitch, span.x, span.y), At(bitmap, width, span.sourceX, span.sourceY), span.width,
                  span.height, pitch, width, 0);
    surface->Unlock();
}

void DisplayClass::DrawBitmapToBackClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                           const uint8_t* bitmap)
{
    // Goes through the surface's own lock instead of the `pixels` pointer the other bitmap methods
    // draw through. A missing back surface is caught by the null test in DrawBitmapToSurface.
    DrawBitmapToSurface(x, y, width, height, bitmap, backSurface, theScreenWidth, theScreenHeight);
}

void DisplayClass::BlitSurfaceToBackClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                            SurfaceClass* surface)
{
    // The picture is the surface's top-left width x height.
    if (surface && backSurface) {
        // Negative positions skip the matching part of the picture: x = -10 with width 50 copies
        // 40 columns starting at source column 10. A width or height beyond the source surface is
        // cut to it, and colour 0 is left out.
        CopyBetweenSurfaces(surface, 0, 0, SurfaceBounds(surface), backSurface, x, y,
                            Intersect({0, 0, theScreenWidth, theScreenHeight}, SurfaceBounds(backSurface)),
                            width, height, true);
    }
}
