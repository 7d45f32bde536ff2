// Run-length sprite renderers of the display.
//
// A run-length image, little-endian, without a header of its own:
//   int16 row count R
//   per row:  int16 run count N (0: an empty row)
//             per run: int16 skip (from the end of the previous run, or from x),
//                      int16 length L, then L bytes of palette indices
#include "data/RunLengthRows.h"
#include "media/ColourTables.h"
#include "media/Display.h"
#include "media/detail/DrawTarget.h"

#include <algorithm>
#include <cstring>

using media::detail::BackBuffer;
using media::detail::CopyNonZero;
using media::detail::CopyPixels;
using media::detail::DrawTarget;
using media::detail::GlowRange;
using media::detail::Intersect;
using media::detail::IsEmpty;
using media::detail::PlainBuffer;
using media::detail::ReadInt16;

namespace {

// The plain copy as a rule of the walk (a function object, so that it is inlined there).
struct CopyOp {
    void operator()(uint8_t* d, const uint8_t* s, int32_t n) const { CopyPixels(d, s, n); }
};

// Walks the image's rows from y: rows above `area` are stepped over, rows from its bottom
// on are not read, and of every run only the columns inside `area` reach `op` (destination,
// source pixels, count). A run whose length is 0 or negative is ignored. `area` lies inside
// the target's bounds, so every write does.
template <class RunOp>
void WalkRle(const DrawTarget& target, ClipRect area, int32_t x, int32_t y, const uint8_t* image, RunOp op)
{
    if (!target.base || !image || IsEmpty(area)) {
        return;
    }
    const int64_t left = area.x;
    const int64_t right = int64_t{area.x} + area.width;
    const int64_t top = std::max<int64_t>(area.y, y);
    const int64_t end = std::min<int64_t>(int64_t{area.y} + area.height, int64_t{y} + ReadInt16(image));
    const uint8_t* p = image + 2;
    // The rows above the area: only their bytes are stepped over.
    int64_t yy = y;
    for (; yy < top && yy < end; ++yy) {
        const int32_t runs = ReadInt16(p);
        p += 2;
        for (int32_t k = 0; k < runs; ++k) {
            const int32_t length = ReadInt16(p + 2);
            p += 4 + (length > 0 ? length : 0);
        }
    }
    if (yy >= end) {
        return;
    }
    uint8_t* row = target.Row(static_cast<int32_t>(yy));
    // One run from p: its pixels reach `op`, p and c move past it.
    auto walkRun = [&](const uint8_t*& q, int64_t& c) {
        uint16_t bits;
        std::memcpy(&bits, q + 2, 2);
        const uint64_t wide = bits;
        c += ReadInt16(q);
        const uint8_t* pixels = q + 4;
        if (wide - 1 >= 0x7FFF) [[unlikely]] {
            q = pixels; // a length of 0 or below
            return;
        }
        const int32_t length = static_cast<int32_t>(wide);
        // Each run's place hangs on the length read before it: the next run is found by one
        // add to the pixels' start. The empty asm keeps the compiler from folding the two
        // adds into one three-part address, which takes a cycle longer.
        asm("" : "+r"(pixels));
        q = pixels + wide;
        if (c >= left && c + length <= right) [[likely]] {
            op(row + c, pixels, length);
        } else {
            const int64_t from = std::max(c, left);
            const int64_t to = std::min(c + length, right);
            if (from < to) {
                op(row + from, pixels + (from - c), static_cast<int32_t>(to - from));
            }
        }
        c += length;
    };
    for (; yy < end; ++yy, row += target.pitch) {
        const int32_t runs = ReadInt16(p);
        p += 2;
        if (runs <= 0) {
            continue;
        }
        int64_t c = x;
        for (int32_t k = 1; k < runs; ++k) {
            walkRun(p, c);
        }
        // A row's last run is, in most sprites, the empty one that closes the row's
        // transparent tail: tested on its own, that test is a predictable one, where inside
        // the loop it would miss at the end of nearly every row.
        uint16_t lastBits;
        std::memcpy(&lastBits, p + 2, 2);
        if (lastBits == 0) {
            p += 4;
            continue;
        }
        walkRun(p, c);
    }
}

// The plain copy from the image's drawing rows: the pixels WalkRle's copy draws, row by row
// without a walk, the columns inside `area` of each row copied but for their 0 bytes.
void CopyRows(const DrawTarget& target, ClipRect area, int32_t x, int32_t y, const RunLengthRowsClass& rows)
{
    if (!target.base || IsEmpty(area)) {
        return;
    }
    const int64_t left = area.x;
    const int64_t right = int64_t{area.x} + area.width;
    const int64_t top = std::max<int64_t>(area.y, y);
    const int64_t end = std::min<int64_t>(int64_t{area.y} + area.height, int64_t{y} + rows.height);
    if (top >= end) {
        return;
    }
    const RunLengthRowsClass::Row* row = rows.rows.data() + (top - y);
    for (int64_t yy = top; yy < end; ++yy, ++row) {
        int64_t from = int64_t{x} + row->start;
        const int64_t to = std::min(from + row->width, right);
        const uint8_t* source = rows.pixels.data() + row->offset;
        if (from < left) {
            source += left - from;
            from = left;
        }
        if (from < to) {
            CopyNonZero(target.Row(static_cast<int32_t>(yy)) + from, source, static_cast<int32_t>(to - from));
        }
    }
}

// The area a clipped form draws in; empty when the image's rectangle lies wholly outside.
ClipRect ClippedArea(const DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
                     ClipRect clip)
{
    const ClipRect area = Intersect(clip, target.bounds);
    if (IsEmpty(area) || x >= int64_t{area.x} + area.width || y >= int64_t{area.y} + area.height ||
        int64_t{x} + width <= area.x || int64_t{y} + height <= area.y) {
        return {};
    }
    return area;
}

template <class RunOp>
void DrawClipped(const DisplayClass& display, int32_t x, int32_t y, int32_t width, int32_t height,
                 const uint8_t* image, ClipRect clip, RunOp op)
{
    const DrawTarget target = BackBuffer(display);
    WalkRle(target, ClippedArea(target, x, y, width, height, clip), x, y, image, op);
}

// Applies one rule to every pixel of the run: pixel(destination byte, source byte).
template <class PixelOp> auto PerPixel(PixelOp pixel)
{
    return [pixel](uint8_t* d, const uint8_t* s, int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            pixel(d[i], s[i]);
        }
    };
}

// Rows past the owner colour table draw unchanged, as rows 0, 4 and 8 do.
const uint8_t* OwnerRow(int32_t row)
{
    static_assert(kPlayerColourRows > 0);
    return thePlayerColourTable.data() + (row >= 0 && row < kPlayerColourRows ? row : 0) * 256;
}

// The run-length form for 640 x 480 buffers at a pitch, within the buffer's size.
void DrawIntoBuffer(uint8_t* buffer, int32_t pitch, int32_t width, int32_t height, int32_t x, int32_t y,
                    const uint8_t* image)
{
    DrawTarget target = PlainBuffer(buffer, pitch, std::min(width, 640), std::min(height, 480));
    WalkRle(target, target.bounds, x, y, image, CopyOp{});
}

} // namespace

void DisplayClass::DrawRleSprite(int32_t x, int32_t y, const uint8_t* image)
{
    const DrawTarget target = BackBuffer(*this);
    WalkRle(target, target.bounds, x, y, image, CopyOp{});
}

void DisplayClass::DrawRleSpriteClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                        const uint8_t* image, ClipRect clip)
{
    DrawClipped(*this, x, y, width, height, image, clip, CopyOp{});
}

void DisplayClass::DrawRleSprite(int32_t x, int32_t y, const uint8_t* image, const RunLengthRowsClass* rows)
{
    if (!rows || !image) {
        DrawRleSprite(x, y, image);
        return;
    }
    const DrawTarget target = BackBuffer(*this);
    CopyRows(target, target.bounds, x, y, *rows);
}

void DisplayClass::DrawRleSpriteClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                        const uint8_t* image, ClipRect clip, const RunLengthRowsClass* rows)
{
    if (!rows || !image) {
        DrawRleSpriteClipped(x, y, width, height, image, clip);
        return;
    }
    const DrawTarget target = BackBuffer(*this);
    CopyRows(target, ClippedArea(target, x, y, width, height, clip), x, y, *rows);
}

void DisplayClass::DrawRleSpriteRemapped(int32_t x, int32_t y, int32_t width, int32_t height,
                                         const uint8_t* image, ClipRect clip, int32_t row)
{
    const uint8_t* remap = OwnerRow(row);
    DrawClipped(*this, x, y, width, height, image, clip,
                PerPixel([remap](uint8_t& d, uint8_t p) { d = remap[p]; }));
}

void DisplayClass::DrawRleSpriteTinted(int32_t x, int32_t y, int32_t width, int32_t height,
                                       const uint8_t* image, ClipRect clip, int32_t colour)
{
    const uint8_t c = static_cast<uint8_t>(colour);
    DrawClipped(*this, x, y, width, height, image, clip,
                PerPixel([c](uint8_t& d, uint8_t p) { d = theTranslucencyTable[p * 256 + c]; }));
}

void DisplayClass::DrawRleSpriteRemappedTinted(int32_t x, int32_t y, int32_t width, int32_t height,
                                               const uint8_t* image, ClipRect clip, int32_t colour,
                                               int32_t row)
{
    const uint8_t* remap = OwnerRow(row);
    const uint8_t c = static_cast<uint8_t>(colour);
    DrawClipped(*this, x, y, width, height, image, clip, PerPixel([remap, c](uint8_t& d, uint8_t p) {
        d = theTranslucencyTable[remap[p] * 256 + c];
    }));
}

void DisplayClass::DrawRleSpriteTranslucent(int32_t x, int32_t y, int32_t width, int32_t height,
                                            const uint8_t* image, ClipRect clip)
{
    DrawClipped(*this, x, y, width, height, image, clip,
                PerPixel([](uint8_t& d, uint8_t p) { d = theTranslucencyTable[p * 256 + d]; }));
}

void DisplayClass::DrawRleSpriteGlowRange(int32_t x, int32_t y, int32_t width, int32_t height,
                                          const uint8_t* image, ClipRect clip, int32_t first, int32_t count,
                                          int32_t base)
{
    const GlowRange glow(first, count, base);
    DrawClipped(*this, x, y, width, height, image, clip,
                PerPixel([=](uint8_t& d, uint8_t p) { glow.Apply(d, p); }));
}

void DisplayClass::DrawRleSpriteThroughTable(int32_t x, int32_t y, int32_t width, int32_t height,
                                             const uint8_t* image, ClipRect clip)
{
    DrawClipped(*this, x, y, width, height, image, clip,
                PerPixel([](uint8_t& d, uint8_t p) { d = theGreyTable[p]; }));
}

void DisplayClass::TintRleSpriteArea(int32_t x, int32_t y, int32_t width, int32_t height,
                                     const uint8_t* image, ClipRect clip, int32_t colour)
{
    const uint8_t* tint = theTranslucencyTable.data() + static_cast<uint8_t>(colour) * 256;
    DrawClipped(*this, x, y, width, height, image, clip,
                PerPixel([tint](uint8_t& d, uint8_t) { d = tint[d]; }));
}

void DisplayClass::RemapRleSpriteArea(int32_t x, int32_t y, const uint8_t* image)
{
    const DrawTarget target = BackBuffer(*this);
    WalkRle(target, target.bounds, x, y, image, PerPixel([](uint8_t& d, uint8_t) { d = theGreyTable[d]; }));
}

void DisplayClass::RemapRleSpriteAreaClipped(int32_t x, int32_t y, int32_t width, int32_t height,
                                             const uint8_t* image, ClipRect clip, int32_t)
{
    DrawClipped(*this, x, y, width, height, image, clip,
                PerPixel([](uint8_t& d, uint8_t) { d = theGreyTable[d]; }));
}

void DisplayClass::DrawRleSpriteToBuffer(int32_t x, int32_t y, uint8_t* buffer, const uint8_t* image,
                                         int32_t bufferPitch)
{
    DrawIntoBuffer(buffer, bufferPitch, 640, 480, x, y, image);
}

void DisplayClass::DrawRleSpriteToBack(int32_t x, int32_t y, const uint8_t* image)
{
    if (!backSurface) {
        return;
    }
    int32_t surfacePitch = 0;
    uint8_t* bytes = backSurface->Lock(&surfacePitch);
    if (!backSurface->bytes.empty()) {
        DrawIntoBuffer(bytes, surfacePitch, backSurface->width, backSurface->height, x, y, image);
    }
    backSurface->Unlock();
}
