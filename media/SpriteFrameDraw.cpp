// Sprite-frame drawing helpers.
#include "media/SpriteFrameDraw.h"

#include "core/Rotation.h"
#include "core/TickCounter.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "data/Surface.h"
#include "media/FontManager.h"
#include "media/detail/DrawTarget.h"
#include "media/detail/SpriteFrames.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

using media::detail::BitmapOf;
using media::detail::DrawTarget;
using media::detail::FrameOf;
using media::detail::HeightOf;
using media::detail::Intersect;
using media::detail::IsEmpty;
using media::detail::PlainBuffer;
using media::detail::RunLengthOf;
using media::detail::RunLengthRowsOf;
using media::detail::WidthOf;

namespace {

// A frame picked for drawing: its record, its set and where it goes.
struct Picked {
    // Null when the lookup found nothing or there was no object; code that needs just the
    // rectangle tests this field, while the pixel draws test the bitmap or image instead.
    const SpriteFrameClass* frame = nullptr;
    const SpriteSetClass* set = nullptr;
    // As picked, this is the position the caller or the object gave. For the view draws it is a
    // map position until View::Place turns it into a screen one.
    int32_t x = 0;
    int32_t y = 0;

    int32_t Width() const { return WidthOf(frame); }
    int32_t Height() const { return HeightOf(frame); }
    const uint8_t* Bitmap() const { return BitmapOf(set, frame); }
    const uint8_t* RunLength() const { return RunLengthOf(set, frame); }
    const RunLengthRowsClass* Rows() const { return RunLengthRowsOf(set, frame); }
};

// Takes the position as given, with no clipping or conversion. A null object is allowed and leaves
// the set null, so a draw with no object ends at the pixel test rather than at each caller.
Picked Named(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame, int32_t x,
             int32_t y)
{
    return {FrameOf(object, action, direction, frame), object ? object->spriteSet : nullptr, x, y};
}

// The object's current frame at its draw point.
Picked Current(SpriteObjectClass* object)
{
    // The return comes first because the arguments below read the object's fields directly.
    if (!object) {
        return {};
    }
    return Named(object, object->sequence, object->column, object->anim.GetFrame(), object->drawX,
                 object->drawY);
}

// The second layer's current frame at its draw point; nothing unless the set has action 4.
Picked SecondLayer(SpriteObjectClass* object)
{
    if (!object || !SpriteRuleClass::HasSequence(object, 4)) {
        return {};
    }
    // Action 4 is just the test for a second layer. The frame itself is looked up with the layer's
    // own sequence, column and animation, which may differ from the first layer's.
    return Named(object, object->layer2Sequence, object->layer2Column, object->anim2.GetFrame(),
                 object->layer2X, object->layer2Y);
}

// Asked by DrawSpriteFrame, DrawSpriteFrameOpaque and DrawSpriteObjectBitmap. The run-length, view
// and surface draws here don't ask it, so a set with skipDraw still appears through them.
bool SkipsDraw(const SpriteObjectClass* object)
{
    return object && object->spriteSet && object->spriteSet->skipDraw != 0;
}

// A map view: the clip rectangle on the screen and the origin of the map shown at its corner.
struct View {
    // The clip is in screen coordinates and the origin in map coordinates; Place is the one step
    // that joins the two.
    ClipRect clip;
    int32_t originX;
    int32_t originY;

    // Works on a copy, so the pick passed in keeps its map position. Place a pick once only: a
    // second call would subtract the origin again.
    Picked Place(Picked p) const
    {
        // The sum is made in 64 bits and then brought back into 32, so an extreme map position
        // can't wrap round to the other side of the screen. Map x 500 with origin 400 and clip
        // corner 10 gives 500 - 400 + 10 = 110.
        p.x = media::detail::Saturate(int64_t{p.x} - originX + clip.x);
        p.y = media::detail::Saturate(int64_t{p.y} - originY + clip.y);
        return p;
    }
};

// The origin stands between the clip's corner and its size in the argument list, as it does in the
// public draws that forward to this. All six are int32_t, so the compiler won't notice a swapped
// pair.
View ViewOf(int32_t clipLeft, int32_t clipTop, int32_t originX, int32_t originY, int32_t clipWidth,
            int32_t clipHeight)
{
    return {{clipLeft, clipTop, clipWidth, clipHeight}, originX, originY};
}

// The window's view already holds the clip rectangle, so just the origin has to be taken apart.
View ViewOf(const MapWindowView& window)
{
    return {window.view, window.origin.x, window.origin.y};
}

// May return null, so callers test it before they draw; without a display the draws quietly do
// nothing.
DisplayClass* Display()
{
    return theDisplay;
}

// Hands the display and the frame's pixels to `draw` when both are there: a bitmap for
// the plain renderers, a run-length image for the others.
template <class Draw> void WithBitmap(const Picked& p, Draw draw)
{
    // A missing bitmap or display means no call at all, so the callbacks can use the reference and
    // the pixels without testing them. The callback runs before this returns, which is why the
    // callers may capture their locals by reference.
    if (const uint8_t* bitmap = p.Bitmap(); bitmap && Display()) {
        draw(*Display(), bitmap);
    }
}

// The run-length twin of WithBitmap. The two pixel formats aren't interchangeable: a renderer for
// packed bitmaps must never get a pointer from here.
template <class Draw> void WithRunLength(const Picked& p, Draw draw)
{
    if (const uint8_t* image = p.RunLength(); image && Display()) {
        draw(*Display(), image);
    }
}

// The display's renderers that take a frame's place and size, its pixels and a clip
// rectangle, then arguments of their own.
template <class... Extra>
using BoxRenderer = void (DisplayClass::*)(int32_t, int32_t, int32_t, int32_t, const uint8_t*, ClipRect,
                                           Extra...);

// The object's current frame placed in the view and drawn by `render`, clipped to the
// view, from the pixels that `pixels` hands out (Picked::Bitmap or Picked::RunLength) when
// the frame has them.
template <const uint8_t* (Picked::*pixels)() const, class... Extra>
void CurrentInView(SpriteObjectClass* object, const View& v, BoxRenderer<Extra...> render,
                   std::type_identity_t<Extra>... extra)
{
    // The extra arguments are wrapped in type_identity_t so that their types come from the
    // renderer's signature alone. Plain literals such as 96 then convert to the renderer's
    // parameter types instead of causing a deduction conflict.
    const Picked p = v.Place(Current(object));
    if (const uint8_t* image = (p.*pixels)(); image && Display()) {
        (Display()->*render)(p.x, p.y, p.Width(), p.Height(), image, v.clip, extra...);
    }
}

// Bitmap renderers of the display in the shape of the clipped ones.
void TransparentClipped(const Picked& p, ClipRect clip)
{
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapTransparentClipped(p.x, p.y, p.Width(), p.Height(), bitmap, clip);
    });
}

// Hands over the frame's row record along with the image, which the tinted and remapped run-length
// renderers used further down do without.
void RleClipped(const Picked& p, ClipRect clip)
{
    WithRunLength(p, [&](DisplayClass& d, const uint8_t* image) {
        d.DrawRleSpriteClipped(p.x, p.y, p.Width(), p.Height(), image, clip, p.Rows());
    });
}

// An opaque copy of a whole bitmap or of its first columns and rows into the back buffer.
void CopyOpaque(const Picked& p, int32_t width, int32_t height)
{
    // The pixels are written straight into the display's buffer, so besides the bitmap and the
    // display the buffer pointer itself must be there.
    const uint8_t* bitmap = p.Bitmap();
    DisplayClass* d = Display();
    if (!bitmap || !d || !d->pixels) {
        return;
    }
    // The requested size is cut to the frame's, so the copy can't read past the bitmap: 200
    // columns asked of a 64-wide frame copy 64. The full frame width is still passed as well,
    // since it is the distance between packed rows even when fewer columns are copied.
    d->CopyRect(0, 0, p.Width(), 0, bitmap, p.x, p.y, d->pixels, d->pitch, 0, std::min(width, p.Width()),
                std::min(height, p.Height()));
}

// Same tests and same size limits as CopyOpaque; the two differ just in the display's copy
// routine. SkinBar relies on them being interchangeable.
void CopyTransparent(const Picked& p, int32_t width, int32_t height)
{
    const uint8_t* bitmap = p.Bitmap();
    DisplayClass* d = Display();
    if (!bitmap || !d || !d->pixels) {
        return;
    }
    d->CopyRectTransparent(0, 0, p.Width(), 0, bitmap, p.x, p.y, d->pixels, d->pitch, 0,
                           std::min(width, p.Width()), std::min(height, p.Height()));
}

// Null before the catalog exists. The callers pass the result on untested, because SkinBar and
// DrawSpriteFrame accept a null object.
SpriteObjectClass* ScrollBar()
{
    return theSpriteCatalog ? theSpriteCatalog->scrollBar : nullptr;
}

SpriteObjectClass* NewScrollBar()
{
    return theSpriteCatalog ? theSpriteCatalog->newScrollBar : nullptr;
}

// A skin bar of pieces 0 (start), 1 (middle strip) and 2 (end) of (row, state), along y
// (vertical) or x. The middle is the length less both ends, in 16 bits; the strip is cut to
// it (and to its own length), and the end follows the middle even when it is 0 or less.
void SkinBar(SpriteObjectClass* object, int32_t x, int32_t y, int32_t length, int32_t row, int32_t state,
             bool vertical, bool opaque)
{
    // The two end pieces are looked up here for their sizes alone; `piece` finds them again by
    // number when it draws them.
    const SpriteFrameClass* start = FrameOf(object, row, state, 0);
    const SpriteFrameClass* end = FrameOf(object, row, state, 2);
    auto piece = opaque ? DrawSpriteFrameOpaque : DrawSpriteFrame;
    piece(object, row, state, 0, x, y);
    // The narrowing is part of the result: lengths above 32767 wrap, so 70000 becomes 4464.
    const int16_t l = static_cast<int16_t>(length);
    // Adds in 64 bits and saturates, so a bar near the edge of the integer range doesn't wrap.
    auto at = [](int32_t base, int64_t offset) { return media::detail::Saturate(base + offset); };
    if (vertical) {
        // With a length of 100, a start 10 high and an end 12 high, the middle is 78: the strip
        // goes to y + 10 and the end to y + 88. With a length of 15 the middle is -7, no strip is
        // drawn and the end lands at y + 3, over the start.
        const int16_t middle = static_cast<int16_t>(l - HeightOf(start) - HeightOf(end));
        // The strip is picked by hand instead of drawn through `piece`, which would draw the whole
        // frame and run over the end piece.
        Picked strip = Named(object, row, state, 1, x, at(y, HeightOf(start)));
        if (middle > 0) {
            // The strip is drawn once and not repeated, so its artwork has to be at least as long
            // as the longest middle it must fill.
            opaque ? CopyOpaque(strip, strip.Width(), middle) : CopyTransparent(strip, strip.Width(), middle);
        }
        piece(object, row, state, 2, x, at(y, int64_t{HeightOf(start)} + middle));
    } else {
        // The same sum along x: a width of 200 with ends 16 wide leaves 168, so the strip starts
        // at x + 16 and the end at x + 184.
        const int16_t middle = static_cast<int16_t>(l - WidthOf(start) - WidthOf(end));
        Picked strip = Named(object, row, state, 1, at(x, WidthOf(start)), y);
        if (middle > 0) {
            opaque ? CopyOpaque(strip, middle, strip.Height())
                   : CopyTransparent(strip, middle, strip.Height());
        }
        piece(object, row, state, 2, at(x, int64_t{WidthOf(start)} + middle), y);
    }
}

// Folds a highlight value into the two states the skins are indexed by; 2 and -1 both give 1.
inline int32_t StateOf(int32_t highlight)
{
    return highlight != 0 ? 1 : 0;
}

// Keyed copy of width x height packed rows at (x, y) into the back surface, inside the clip
// rectangle and the screen.
void CopyIntoBackSurface(const uint8_t* source, int32_t sourcePitch, uint8_t key, int32_t x, int32_t y,
                         int32_t width, int32_t height, ClipRect clip)
{
    // Rejects a missing source or surface and an empty size before the lock, so these early
    // returns owe no Unlock.
    DisplayClass* d = Display();
    if (!source || !d || !d->backSurface || width <= 0 || height <= 0) {
        return;
    }
    SurfaceClass* back = d->backSurface;
    int32_t pitch = 0;
    uint8_t* bytes = back->Lock(&pitch);
    // The writable area is the smaller of the surface and the screen in each direction, so a
    // surface larger than the screen isn't written beyond the screen's size.
    const DrawTarget target = PlainBuffer(bytes, pitch, std::min<int32_t>(back->width, theScreenWidth),
                                          std::min<int32_t>(back->height, theScreenHeight));
    media::detail::Span span;
    // The copy needs both a locked buffer and something left after clipping against the caller's
    // rectangle and the target's bounds.
    if (target.base && media::detail::ClipSpan(x, y, width, height, Intersect(clip, target.bounds), span)) {
        // Source and destination start at matching pixels: the source skips the rows and columns
        // that clipping cut off at the top and left. Each side keeps its own pitch, as the two
        // rows are rarely equally long.
        CopyRectKeyed(target.Row(span.y) + span.x,
                      source + static_cast<ptrdiff_t>(span.sourceY) * sourcePitch + span.sourceX, span.width,
                      span.height, pitch, sourcePitch, key);
    }
    // Stands outside the test so that the lock is released also when nothing was visible.
    back->Unlock();
}

} // namespace

// --- Frames named by the caller ---

void DrawSpriteFrame(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame, int32_t x,
                     int32_t y)
{
    // The flag is read before the frame lookup, so a skipped set costs no lookup.
    if (SkipsDraw(object)) {
        return;
    }
    const Picked p = Named(object, action, direction, frame, x, y);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapTransparent(p.x, p.y, p.Width(), p.Height(), bitmap);
    });
}

void DrawSpriteFrameOpaque(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                           int32_t x, int32_t y)
{
    // Unlike DrawSpriteFrame this takes the opaque copy, so pixels of value 0 overwrite what lies
    // under the frame too. No clip rectangle is involved: the caller has to place the frame inside
    // the buffer.
    if (SkipsDraw(object)) {
        return;
    }
    const Picked p = Named(object, action, direction, frame, x, y);
    CopyOpaque(p, p.Width(), p.Height());
}

void DrawRleSpriteFrame(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                        int32_t x, int32_t y)
{
    // Draws from the run-length image, so a frame without one shows nothing here; there is no
    // fallback to the bitmap.
    const Picked p = Named(object, action, direction, frame, x, y);
    WithRunLength(p,
                  [&](DisplayClass& d, const uint8_t* image) { d.DrawRleSprite(p.x, p.y, image, p.Rows()); });
}

// Action, direction and frame are 16 bits wide here, unlike in the neighbouring draws, so larger
// values are cut at the call. The screen is the clip area.
void DrawSpriteFrameClipped(SpriteObjectClass* object, int16_t action, int16_t direction, int16_t frame,
                            int32_t x, int32_t y)
{
    const Picked p = Named(object, action, direction, frame, x, y);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapTransparentScreenClipped(p.x, p.y, p.Width(), p.Height(), bitmap);
    });
}

void DrawSpriteFrameToSurface(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                              int32_t x, int32_t y, SurfaceClass* surface, int32_t surfaceWidth,
                              int32_t surfaceHeight)
{
    // The target is the caller's surface, yet the work is done by a method of the display, so
    // nothing is drawn while theDisplay is null. The surface is passed on without a test.
    const Picked p = Named(object, action, direction, frame, x, y);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapToSurface(p.x, p.y, p.Width(), p.Height(), bitmap, surface, surfaceWidth, surfaceHeight);
    });
}

void DrawSpriteFrameInView(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                           int32_t x, int32_t y, int32_t clipLeft, int32_t clipTop, int32_t originX,
                           int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    // x and y are map coordinates; the view built here turns them into screen ones and also
    // supplies the clip.
    const View v = ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight);
    TransparentClipped(v.Place(Named(object, action, direction, frame, x, y)), v.clip);
}

namespace {

// Returns the placed frame and fills `v` with the view used to place it, because the caller needs
// the same clip for the draw. The frame comes straight from the record's set with no sprite object
// involved; a null set gives a null frame.
Picked FromRecord(const FrameInViewClass& r, View& v)
{
    v = ViewOf(r.clipLeft, r.clipTop, r.originX, r.originY, r.clipWidth, r.clipHeight);
    const SpriteFrameClass* frame =
        r.spriteSet ? r.spriteSet->GetFrame(r.action, r.direction, r.frame) : nullptr;
    return v.Place({frame, r.spriteSet, r.x, r.y});
}

} // namespace

void DrawRleFrameInView(const FrameInViewClass& record)
{
    // The pick and the draw are separate statements on purpose: in a single call the order of
    // evaluating the arguments is not fixed, and the clip could be read before FromRecord has
    // filled it.
    View v{};
    const Picked p = FromRecord(record, v);
    RleClipped(p, v.clip);
}

void DrawFrameInView(const FrameInViewClass& record)
{
    View v{};
    const Picked p = FromRecord(record, v);
    TransparentClipped(p, v.clip);
}

// --- The current frame at the draw point ---

void DrawSpriteObject(SpriteObjectClass* object)
{
    // Uses the draw point as a screen position, with no map origin and no clip rectangle, and
    // leaves out the second layer.
    const Picked p = Current(object);
    WithRunLength(p,
                  [&](DisplayClass& d, const uint8_t* image) { d.DrawRleSprite(p.x, p.y, image, p.Rows()); });
}

void DrawSpriteObjectBitmap(SpriteObjectClass* object)
{
    // The run-length draw above ignores this flag; the bitmap one honours it.
    if (SkipsDraw(object)) {
        return;
    }
    const Picked p = Current(object);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapTransparent(p.x, p.y, p.Width(), p.Height(), bitmap);
    });
}

void DrawSpriteObjectScreenClipped(SpriteObjectClass* object)
{
    const Picked p = Current(object);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapTransparentScreenClipped(p.x, p.y, p.Width(), p.Height(), bitmap);
    });
}

void DrawSpriteObjectOnBackSurface(SpriteObjectClass* object)
{
    const Picked p = Current(object);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapToBackClipped(p.x, p.y, p.Width(), p.Height(), bitmap);
    });
}

void DrawSpriteObjectToBuffer(SpriteObjectClass* object, uint8_t* buffer, int32_t bufferWidth, int32_t,
                              int32_t bufferHeight)
{
    // The unnamed parameter is accepted but has no effect. As with the surface draw, theDisplay
    // must exist even though the pixels go to the caller's buffer.
    const Picked p = Current(object);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapToBuffer(p.x, p.y, p.Width(), p.Height(), bitmap, buffer, bufferWidth, bufferHeight);
    });
}

uint8_t* SaveUnderSpriteObject(SpriteObjectClass* object, const uint8_t* source, int32_t sourcePitch,
                               int32_t boundWidth, int32_t boundHeight, uint8_t* buffer, int16_t* outX,
                               int16_t* outY, int16_t* outWidth, int16_t* outHeight)
{
    // Saving the background takes only the frame's rectangle, so the frame is tested and not its
    // pixels; a run-length frame works as well.
    const Picked p = Current(object);
    if (!p.frame || !Display()) {
        // The four out values are left as they were on this path, so the caller must look at the
        // result before using them.
        return nullptr;
    }
    return Display()->SaveScreenArea(p.x, p.y, p.Width(), p.Height(), 0, source, sourcePitch, boundWidth,
                                     boundHeight, buffer, outX, outY, outWidth, outHeight);
}

void DrawSpriteObjectReduced(SpriteObjectClass* object, int32_t xStep, int32_t yStep)
{
    const Picked p = Current(object);
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        d.DrawBitmapReduced(p.Width(), p.Height(), bitmap, p.x, p.y, xStep, yStep);
    });
}

void DrawSpriteObjectScaled(SpriteObjectClass* object, int32_t a, int32_t b)
{
    // Not const, unlike in the other draws, because the position is pulled toward the object's own
    // position below.
    Picked p = Current(object);
    const uint8_t* bitmap = p.Bitmap();
    // Also protects the reads of `object` below: a null object gives an empty pick, which has no
    // bitmap.
    if (!bitmap || !Display()) {
        return;
    }
    // The difference's magnitude is divided and its sign kept: division toward zero. The
    // renderer takes steps below 1 as 1, and so does the pull.
    const int32_t da = std::max(a, 1);
    const int32_t db = std::max(b, 1);
    // Shrinks the distance from the object's position to its draw point by the same step as the
    // picture, so the reduced picture stays in place around the object. With posX 100, drawX 70
    // and step 2 the result is 100 + (-30) / 2 = 85. The minimum of 1 also prevents a division by
    // zero.
    p.x = object->posX + (int32_t{object->drawX} - object->posX) / da;
    p.y = object->posY + (int32_t{object->drawY} - object->posY) / db;
    Display()->DrawBitmapReducedTransparent(p.Width(), p.Height(), bitmap, p.x, p.y, a, b);
}

void DrawSpriteObjectReducedClipped(SpriteObjectClass* object, int32_t clipX, int32_t clipY,
                                    int32_t clipWidth, int32_t clipHeight, int32_t destinationX,
                                    int32_t destinationY, int32_t xStep, int32_t yStep)
{
    // Unlike the reduced draws above, this one does its own sampling: it cuts the frame to the
    // clip rectangle, takes one pixel in each step and writes the result relative to the
    // destination point.
    const Picked p = Current(object);
    const uint8_t* bitmap = p.Bitmap();
    const DrawTarget target = media::detail::LockedBackBuffer();
    if (!bitmap || !target.base) {
        return;
    }
    // Both rectangles are in the coordinates of the draw point. The destination plays no part yet;
    // it is checked against the buffer pixel by pixel further down.
    const ClipRect visible =
        Intersect({p.x, p.y, p.Width(), p.Height()}, {clipX, clipY, clipWidth, clipHeight});
    if (IsEmpty(visible)) {
        return;
    }
    const int32_t xs = std::max(xStep, 1);
    const int32_t ys = std::max(yStep, 1);
    // The frame's distance from the clip corner shrinks with the step. With clipX 50, frame x 80,
    // step 3 and destination 10 the first column lands at 10 + 30 / 3 = 20. A frame starting left
    // of the clip counts as distance 0.
    const int64_t outX = int64_t{destinationX} + (std::max(p.x, clipX) - int64_t{clipX}) / xs;
    const int64_t outY = int64_t{destinationY} + (std::max(p.y, clipY) - int64_t{clipY}) / ys;
    const ClipRect& b = target.bounds;
    // k counts written rows and k * ys source rows. A visible height of 10 with step 4 reads rows
    // 0, 4 and 8 and writes three rows.
    for (int64_t k = 0; k * ys < visible.height; ++k) {
        const int64_t y = outY + k;
        // Rows above the buffer are skipped rather than ending the loop, since later rows may
        // still fall inside it.
        if (y < b.y || y >= int64_t{b.y} + b.height) {
            continue;
        }
        // Start of the sampled source row, moved past the clipped rows and columns. With the frame
        // at y 20, the visible part from y 25, step 4 and k 2, that is frame row 5 + 8 = 13.
        const uint8_t* source = bitmap + (int64_t{visible.y} - p.y + k * ys) * p.Width() + (visible.x - p.x);
        uint8_t* row = target.Row(static_cast<int32_t>(y));
        for (int64_t i = 0; i * xs < visible.width; ++i) {
            const int64_t x = outX + i;
            // Reading before the bounds test is fine, because the loop condition keeps i * xs
            // inside the visible part of the frame; the test below protects the write.
            const uint8_t pixel = source[i * xs];
            // Value 0 is transparent and leaves the buffer as it is.
            if (pixel != 0 && x >= b.x && x < int64_t{b.x} + b.width) {
                row[x] = pixel;
            }
        }
    }
}

// --- The current frame in a map view ---

void DrawObjectSpriteClipped(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                             int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    const View v = ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight);
    RleClipped(v.Place(Current(object)), v.clip);
    // Drawn after the first layer, so it covers it where both have pixels. It has its own draw
    // point and so is placed separately with the same view.
    if (const Picked second = SecondLayer(object); second.frame) {
        RleClipped(v.Place(second), v.clip);
    }
}

// Draws no picture of its own but changes the light of what is already in the buffer, so it must
// come after the ground it falls on. By the formula below, pixel 100 gives row (112 - 100) / 2 = 6
// and pixel 200 wraps to 168 / 2 = 84.
void ShadeObjectSpriteInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                             int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    // Light row ((96 + 16 - p) mod 256) / 2 under every non-zero pixel.
    CurrentInView<&Picked::Bitmap>(object, ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight),
                                   &DisplayClass::ShadeBitmapArea, 96, 16, 2);
}

void DrawObjectSpriteGlowInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                                int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    // The template argument picks the pixel format and must match the renderer beside it: a
    // run-length renderer needs Picked::RunLength. The bitmap glow below uses the same numbers
    // with the other pair.
    CurrentInView<&Picked::RunLength>(object,
                                      ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight),
                                      &DisplayClass::DrawRleSpriteGlowRange, 148, 12, 148);
}

void DrawObjectBitmapGlowInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                                int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    CurrentInView<&Picked::Bitmap>(object, ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight),
                                   &DisplayClass::DrawBitmapGlowRange, 148, 12, 148);
}

void DrawObjectBitmapInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                            int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    // The bitmap counterpart of DrawObjectSpriteClipped, with the same two layers in the same
    // order.
    const View v = ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight);
    TransparentClipped(v.Place(Current(object)), v.clip);
    if (const Picked second = SecondLayer(object); second.frame) {
        TransparentClipped(v.Place(second), v.clip);
    }
}

void DrawObjectBitmapOpaqueInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop,
                                  int32_t originX, int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    // This renderer takes nothing beyond the common arguments, so the pack of extras is empty. The
    // second layer isn't drawn.
    CurrentInView<&Picked::Bitmap>(object, ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight),
                                   &DisplayClass::DrawBitmapClipped);
}

void FillObjectRectInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                          int32_t originY, int32_t clipWidth, int32_t clipHeight, int32_t colour)
{
    const View v = ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight);
    const Picked p = v.Place(Current(object));
    // Just the frame's size matters, so the rectangle is filled even when the frame has no pixels
    // in the format a draw would want.
    if (p.frame && Display()) {
        Display()->FillRectClipped(p.x, p.y, p.Width(), p.Height(), v.clip, colour);
    }
}

void FillObjectRectInViewUnclipped(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop,
                                   int32_t originX, int32_t originY, int32_t, int32_t, int32_t colour)
{
    // The size is given as 0 because Place reads only the clip's corner and FillRect gets no clip.
    // The two unnamed parameters have no effect, so the caller must make sure the rectangle fits.
    const View v = ViewOf(clipLeft, clipTop, originX, originY, 0, 0);
    const Picked p = v.Place(Current(object));
    if (p.frame && Display()) {
        Display()->FillRect(p.x, p.y, p.Width(), p.Height(), colour);
    }
}

void DrawObjectBlinkingInView(SpriteObjectClass* object, int32_t& blinkCounter, int32_t ownerColourRow,
                              int drawable, int32_t clipLeft, int32_t clipTop, int32_t originX,
                              int32_t originY, int32_t clipWidth, int32_t clipHeight)
{
    // 0 means not blinking, and the caller starts a blink by storing a non-zero value. Each call
    // made while IsStepStart holds moves the counter on, so drawing the same object twice in a
    // step shortens its blink.
    if (blinkCounter != 0 && theGameClock && theGameClock->IsStepStart()) {
        // Counts up to 8, and the step after that returns to 0 and ends the blink.
        if (++blinkCounter > 8) {
            blinkCounter = 0;
        }
    }
    const View v = ViewOf(clipLeft, clipTop, originX, originY, clipWidth, clipHeight);
    // Read after the counter has moved. Odd values are tinted, so a counter running from 1 to 8
    // shows tinted at 1, 3, 5 and 7, plain at the even values, and stays plain once it is 0.
    const bool tinted = (blinkCounter & 1) != 0;
    // Shared by both layers so that they blink in the same phase and with the same owner row.
    auto draw = [&](const Picked& placed) {
        const uint8_t* bitmap = placed.Bitmap();
        if (!bitmap || !Display()) {
            return;
        }
        if (tinted) {
            Display()->DrawBitmapTinted(placed.x, placed.y, placed.Width(), placed.Height(), bitmap, v.clip,
                                        110, ownerColourRow);
        } else {
            Display()->DrawBitmapRemappedWithShadow(placed.x, placed.y, placed.Width(), placed.Height(),
                                                    bitmap, v.clip, ownerColourRow);
        }
    };
    draw(v.Place(Current(object)));
    // `drawable` decides about the second layer alone; the first is drawn whatever its value.
    if (const Picked second = SecondLayer(object); second.frame && drawable) {
        draw(v.Place(second));
    }
}

// --- The current frame in a map window's view ---

void DrawObjectFrameInView(SpriteObjectClass* object, const MapWindowView& window)
{
    // Draws the first layer only; DrawObjectSpriteClipped is the draw that adds the second.
    const View v = ViewOf(window);
    RleClipped(v.Place(Current(object)), v.clip);
}

void DrawObjectFrameTranslucentInView(SpriteObjectClass* object, const MapWindowView& window)
{
    CurrentInView<&Picked::RunLength>(object, ViewOf(window), &DisplayClass::DrawRleSpriteTranslucent);
}

void TintObjectFrameAreaInView(SpriteObjectClass* object, const MapWindowView& window, int32_t colour)
{
    // The colour travels as the renderer's one extra argument.
    CurrentInView<&Picked::RunLength>(object, ViewOf(window), &DisplayClass::TintRleSpriteArea, colour);
}

void DrawObjectSpriteDarkenedInView(SpriteObjectClass* object, const MapWindowView& window)
{
    CurrentInView<&Picked::RunLength>(object, ViewOf(window), &DisplayClass::DrawRleSpriteThroughTable);
}

void RemapObjectSpriteAreaInView(SpriteObjectClass* object, const MapWindowView& window, uint8_t ignored)
{
    // Despite its name the value isn't dropped here: it is handed to the renderer as its extra
    // argument.
    CurrentInView<&Picked::RunLength>(object, ViewOf(window), &DisplayClass::RemapRleSpriteAreaClipped,
                                      ignored);
}

// --- Skin bars and boxes ---

void DrawVerticalSkinBar(SpriteObjectClass* object, int32_t x, int32_t y, int32_t, int32_t height,
                         int32_t row, int32_t state)
{
    // The unnamed width has no effect; the bar is as thick as its pieces. The caller chooses row
    // and state freely, whereas the ByState variants fix the row.
    SkinBar(object, x, y, height, row, state, true, false);
}

void DrawHorizontalSkinBar(SpriteObjectClass* object, int32_t x, int32_t y, int32_t width, int32_t,
                           int32_t row, int32_t state)
{
    SkinBar(object, x, y, width, row, state, false, false);
}

void DrawVerticalSkinBarByState(SpriteObjectClass* object, int32_t x, int32_t y, int32_t, int32_t height,
                                int32_t highlight)
{
    // Row 0 holds the vertical pieces and row 5 the horizontal ones, here and in the interface
    // bars below. A skin for these functions has to keep that layout.
    SkinBar(object, x, y, height, 0, StateOf(highlight), true, false);
}

void DrawHorizontalSkinBarByState(SpriteObjectClass* object, int32_t x, int32_t y, int32_t width, int32_t,
                                  int32_t highlight)
{
    SkinBar(object, x, y, width, 5, StateOf(highlight), false, false);
}

void DrawInterfaceVerticalBar(int32_t x, int32_t y, int32_t, int32_t height, int32_t highlight)
{
    // Takes its skin from newScrollBar, as the horizontal bar below does; the B and opaque
    // variants take theirs from scrollBar.
    SkinBar(NewScrollBar(), x, y, height, 0, StateOf(highlight), true, false);
}

void DrawInterfaceHorizontalBar(int32_t x, int32_t y, int32_t width, int32_t, int32_t highlight)
{
    SkinBar(NewScrollBar(), x, y, width, 5, StateOf(highlight), false, false);
}

void DrawInterfaceHorizontalBarB(int32_t x, int32_t y, int32_t width, int32_t, int32_t highlight)
{
    SkinBar(ScrollBar(), x, y, width, 5, StateOf(highlight), false, false);
}

void DrawInterfaceVerticalBarOpaque(int32_t x, int32_t y, int32_t, int32_t height, int32_t highlight)
{
    // The one bar drawn with opaque copies, ends and strip alike, so pixels of value 0 erase what
    // was there before.
    SkinBar(ScrollBar(), x, y, height, 0, StateOf(highlight), true, true);
}

void DrawLabelBox(int32_t x, int32_t y, const std::string& text)
{
    using media::detail::Saturate;
    // The box has a fixed extent and doesn't grow with the text. It is drawn also when there is no
    // font manager, which then leaves it empty.
    DrawRectFrame(x, y, Saturate(int64_t{x} + 85), Saturate(int64_t{y} + 25), 11);
    if (theFontManager) {
        theFontManager->DrawStringSpaced(Saturate(int64_t{x} + 5), Saturate(int64_t{y} + 3), text, 20,
                                         kTextPlain, 78);
    }
}

void DrawFramePieceWithText(int32_t x, int32_t y, const std::string& text)
{
    // Drawn before the text so that the text lies on top. The offsets of the text count from the
    // piece's corner.
    DrawSpriteFrame(ScrollBar(), 1, 0, 0, x, y);
    if (theFontManager) {
        theFontManager->DrawStringSpaced(media::detail::Saturate(int64_t{x} + 34),
                                         media::detail::Saturate(int64_t{y} + 6), text, theDefaultTextColour,
                                         kTextPlain, 66);
    }
}

void DrawFramePiece(int32_t x, int32_t y, const std::string&)
{
    // The text is ignored; this is the same skin row as DrawFramePieceWithText but with direction
    // 1.
    DrawSpriteFrame(ScrollBar(), 1, 1, 0, x, y);
}

// --- Copies into the back surface ---

void DrawBufferToBackSurfaceClipped(const uint8_t* buffer, int32_t x, int32_t y, int32_t width,
                                    int32_t height, ClipRect clip)
{
    // The width doubles as the pitch, so the buffer's rows must be packed without padding. Pixels
    // of value 0 are the transparent ones.
    CopyIntoBackSurface(buffer, width, 0, x, y, width, height, clip);
}

void DrawSurfaceToBackSurfaceClipped(SurfaceClass* source, int32_t x, int32_t y, int32_t width,
                                     int32_t height, ClipRect clip)
{
    // Checked before the lock, so a surface without storage is never locked.
    if (!source || source->bytes.empty()) {
        return;
    }
    // The picture is the source's top-left width x height, as far as the source holds it.
    width = std::min(width, std::min(source->width, source->pitch));
    height = std::min(height, source->height);
    int32_t pitch = 0;
    const uint8_t* bytes = source->Lock(&pitch);
    // Only the low byte of the source's colour key is used, as the pixels are 8 bits wide: a key
    // of -1 compares as 255. The pitch is the one the lock returned, not the one used above to
    // limit the width.
    CopyIntoBackSurface(bytes, pitch, static_cast<uint8_t>(source->colourKey), x, y, width, height, clip);
    // Released after the copy, because `bytes` is read until then.
    source->Unlock();
}

// --- Turned frames ---

void DrawTurnedFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass pivot,
                           int32_t angle, int32_t shift, TurnedPixels pixels, const MapWindowView& window)
{
    const DrawTarget target = media::detail::LockedBackBuffer();
    if (!set || !frame || !target.base || frame->width <= 0 || frame->height <= 0) {
        return;
    }
    // Cut to the buffer as well as to the view; the loops below write to rows without a further
    // bounds test and depend on this.
    const ClipRect area = Intersect(window.view, target.bounds);
    if (IsEmpty(area)) {
        return;
    }
    // One buffer for every turned frame: the game draws on one thread.
    static std::vector<uint8_t> source;
    // Brings bitmap and run-length frames to one packed form of width x height, because turning
    // needs random access to the pixels.
    DecodeFramePixels(*set, *frame, source);
    if (source.empty()) {
        return;
    }
    // Brings the angle into 0 to 359, the index range the tables are used with. -30 becomes 330
    // and 725 becomes 5. The remainder of a negative number is negative in C++, hence the addition
    // and the second remainder.
    const int32_t a = ((angle % 360) + 360) % 360;
    const double c = theCosineTable[a];
    const double s = theSineTable[a];
    const int32_t w = frame->width;
    const int32_t h = frame->height;
    // Rounded down, so a height of 9 gives 4 and the corners lie at -4 and 5. The same value has
    // to be used for the corners and for the way back below.
    const int32_t half = h / 2;
    // The box of the turned corners around the pivot: source (x', y') = (x - shift,
    // y - height / 2) lies at u = x' cos + y' sin, v = -x' sin + y' cos.
    double minU = 0;
    double maxU = 0;
    double minV = 0;
    double maxV = 0;
    bool first = true;
    // Columns left of `shift` aren't part of the turned picture, so the box starts at x' = 0. With
    // width 40, shift 8, height 20 and an angle of 90 the corners are x' 0 and 32, y' -10 and 10,
    // which gives u from -10 to 10 and v from -32 to 0: the picture points up from the pivot.
    for (const double x : {0.0, static_cast<double>(w - shift)}) {
        for (const double y : {static_cast<double>(-half), static_cast<double>(h - half)}) {
            const double u = x * c + y * s;
            const double v = -x * s + y * c;
            // The first corner replaces the starting zeros; the other three widen the box.
            minU = first ? u : std::min(minU, u);
            maxU = first ? u : std::max(maxU, u);
            minV = first ? v : std::min(minV, v);
            maxV = first ? v : std::max(maxV, v);
            first = false;
        }
    }
    const PointClass screen = window.MapToScreen(pivot);
    // One extra pixel on each side allows for rounding. A box that is too large costs time but
    // draws nothing wrong, since each pixel is tested against the frame below.
    const int64_t u0 = static_cast<int64_t>(std::floor(minU)) - 1;
    const int64_t u1 = static_cast<int64_t>(std::ceil(maxU)) + 1;
    const int64_t v0 = static_cast<int64_t>(std::floor(minV)) - 1;
    const int64_t v1 = static_cast<int64_t>(std::ceil(maxV)) + 1;
    // Both ends are inclusive, hence the - 1 on the clip's far edge. When box and clip don't meet,
    // top exceeds bottom or left exceeds right and the loops don't run.
    const int64_t top = std::max<int64_t>(screen.y + v0, area.y);
    const int64_t bottom = std::min<int64_t>(screen.y + v1, int64_t{area.y} + area.height - 1);
    const int64_t left = std::max<int64_t>(screen.x + u0, area.x);
    const int64_t right = std::min<int64_t>(screen.x + u1, int64_t{area.x} + area.width - 1);
    // Walks the screen and looks up the source for each pixel. Walking the source instead would
    // leave holes where turned pixels don't meet.
    for (int64_t sy = top; sy <= bottom; ++sy) {
        uint8_t* row = target.Row(static_cast<int32_t>(sy));
        const double v = static_cast<double>(sy - screen.y);
        for (int64_t sx = left; sx <= right; ++sx) {
            const double u = static_cast<double>(sx - screen.x);
            // The inverse of the corner formula, moved back by shift and half. At 90 degrees with
            // shift 8 and half 10, the screen offset u 2, v -5 reads column 5 + 8 = 13 and row 2 +
            // 10 = 12.
            const int32_t x = static_cast<int32_t>(u * c - v * s + shift);
            const int32_t y = static_cast<int32_t>(u * s + v * c + half);
            // Rejects the corners of the box that the turned frame doesn't cover, and keeps the
            // index below inside `source`.
            if (x < shift || x >= w || y < 0 || y >= h) {
                continue;
            }
            const uint8_t p =
                source[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (p == 0) {
                continue;
            }
            uint8_t& d = row[sx];
            // Pixels 96 to 111 are treated as shade rather than colour, unless `pixels` asks for
            // neither Blend nor Light; then they are stored like the rest.
            const bool shaded = p >= 96 && p <= 111;
            if (shaded && pixels == TurnedPixels::Blend) {
                // The source pixel picks a row of 256 entries and the pixel already on the screen
                // picks the entry, so the background must be drawn first.
                d = theTranslucencyTable[static_cast<size_t>(p) * 256 + d];
            } else if (shaded && pixels == TurnedPixels::Light) {
                // Pixel 96 gives row 16 / 2 = 8 and pixel 111 gives row 1 / 2 = 0, so the rows
                // used run from 0 to 8.
                d = theLightTable[static_cast<size_t>((112 - p) / 2) * 256 + d];
            } else {
                d = p;
            }
        }
    }
}

// --- A frame named by its set at a map point ---

void DrawKindFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass mapPoint,
                         int32_t row, bool tinted, bool asRunLength, const MapWindowView& window)
{
    constexpr int32_t kBlinkColour = 110;
    const View v = ViewOf(window);
    const Picked p = v.Place({frame, set, mapPoint.x, mapPoint.y});
    // Rows 0 and 4 take the renderers without a remap. This matters in the run-length branch
    // alone; the bitmap branch passes the row on whatever it is.
    const bool plainRow = row == 0 || row == 4;
    // A set of this compression kind goes the run-length way even when the caller didn't ask for
    // it.
    if (asRunLength || (set && set->compressionKind == kSpriteZeroCompression)) {
        WithRunLength(p, [&](DisplayClass& d, const uint8_t* image) {
            if (tinted && !plainRow) {
                d.DrawRleSpriteRemappedTinted(p.x, p.y, p.Width(), p.Height(), image, v.clip, kBlinkColour,
                                              row);
            } else if (tinted) {
                d.DrawRleSpriteTinted(p.x, p.y, p.Width(), p.Height(), image, v.clip, kBlinkColour);
            } else if (!plainRow) {
                d.DrawRleSpriteRemapped(p.x, p.y, p.Width(), p.Height(), image, v.clip, row);
            } else {
                d.DrawRleSpriteClipped(p.x, p.y, p.Width(), p.Height(), image, v.clip, p.Rows());
            }
        });
        // Leaves even if no run-length image was found, so the bitmap branch is not a fallback.
        return;
    }
    WithBitmap(p, [&](DisplayClass& d, const uint8_t* bitmap) {
        if (tinted) {
            d.DrawBitmapTinted(p.x, p.y, p.Width(), p.Height(), bitmap, v.clip, kBlinkColour, row);
        } else {
            d.DrawBitmapRemapped(p.x, p.y, p.Width(), p.Height(), bitmap, v.clip, row);
        }
    });
}

namespace {

// The frame's pixels as a bitmap: its own, or decoded into `decoded`; null without any.
const uint8_t* BitmapOrDecoded(const Picked& p, std::vector<uint8_t>& decoded)
{
    // The frame's own bitmap is preferred, as it needs no decoding. Otherwise set and frame are
    // dereferenced, so the caller must have ruled out null for both.
    if (const uint8_t* bitmap = p.Bitmap()) {
        return bitmap;
    }
    DecodeFramePixels(*p.set, *p.frame, decoded);
    // The result may point into `decoded`, so it holds only while that vector lives and isn't
    // changed.
    return decoded.empty() ? nullptr : decoded.data();
}

// A kind's frame at a map point placed in the window's view and drawn by `render` from its
// bitmap, or from its run-length image decoded, clipped to the view.
template <class... Extra>
void KindBitmapInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass mapPoint,
                      const MapWindowView& window, BoxRenderer<Extra...> render,
                      std::type_identity_t<Extra>... extra)
{
    // Tested before the pick because BitmapOrDecoded dereferences both set and frame.
    if (!set || !frame || !Display()) {
        return;
    }
    const View v = ViewOf(window);
    const Picked p = v.Place({frame, set, mapPoint.x, mapPoint.y});
    // Declared outside the `if` so that decoded pixels outlive the renderer's call.
    std::vector<uint8_t> decoded;
    if (const uint8_t* bitmap = BitmapOrDecoded(p, decoded)) {
        (Display()->*render)(p.x, p.y, p.Width(), p.Height(), bitmap, v.clip, extra...);
    }
}

} // namespace

void TintScaledFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass mapPoint,
                           int32_t colour, int32_t widthPercent, int32_t heightPercent,
                           const MapWindowView& window)
{
    // Position and size go to the renderer unscaled; the percentages are its extra arguments, and
    // it does the scaling.
    KindBitmapInView(set, frame, mapPoint, window, &DisplayClass::TintScaledBitmapArea, colour, widthPercent,
                     heightPercent);
}

void DrawKindFrameWithShadowInView(const SpriteSetClass* set, const SpriteFrameClass* frame,
                                   PointClass mapPoint, int32_t row, const MapWindowView& window)
{
    // The same renderer as the plain phase of DrawObjectBlinkingInView, but here a frame that has
    // just a run-length image is decoded first and still drawn.
    KindBitmapInView(set, frame, mapPoint, window, &DisplayClass::DrawBitmapRemappedWithShadow, row);
}

void ShadeFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass mapPoint,
                      int32_t base, int32_t offset, int32_t divisor, const MapWindowView& window)
{
    // The same renderer as in ShadeObjectSpriteInView, which fixes these three at 96, 16 and 2;
    // here the caller chooses them. The divisor is passed on unchecked, so it must not be 0.
    KindBitmapInView(set, frame, mapPoint, window, &DisplayClass::ShadeBitmapArea, base, offset, divisor);
}
