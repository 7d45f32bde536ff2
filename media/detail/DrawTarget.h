// What the drawing routines share: the buffer they write to, its bounds, and clipping.
#pragma once

#include "core/Globals.h"
#include "media/ColourTables.h"
#include "media/Display.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace media::detail {

// A byte buffer being drawn into: row y starts at base + rowOffsets[y] (or y x pitch), and
// nothing is written outside bounds.
struct DrawTarget {
    uint8_t* base = nullptr;
    int32_t pitch = 0;
    const int32_t* rowOffsets = nullptr;
    ClipRect bounds;

    uint8_t* Row(int32_t y) const
    {
        return base +
               (rowOffsets ? static_cast<ptrdiff_t>(rowOffsets[y]) : static_cast<ptrdiff_t>(y) * pitch);
    }
};

// The locked back buffer: the screen, at most a pitch wide. Empty while nothing is locked.
inline DrawTarget BackBuffer(const DisplayClass& display)
{
    DrawTarget t;
    if (!display.pixels || !display.rowOffsets || display.pitch <= 0) {
        return t;
    }
    t.base = display.pixels;
    t.pitch = display.pitch;
    t.rowOffsets = display.rowOffsets;
    t.bounds = {0, 0, std::min<int32_t>(theScreenWidth, display.pitch), theScreenHeight};
    return t;
}

// A position worked out in 64 bits, kept to the int32 range: what lies far off the buffer
// stays far off instead of wrapping round onto it.
inline int32_t Saturate(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// theDisplay's locked back buffer; empty while there is no display or nothing is locked.
inline DrawTarget LockedBackBuffer()
{
    return theDisplay ? BackBuffer(*theDisplay) : DrawTarget{};
}

// A plain buffer of the given size whose rows are pitch bytes apart.
inline DrawTarget PlainBuffer(uint8_t* base, int32_t pitch, int32_t width, int32_t height)
{
    DrawTarget t;
    if (!base || pitch <= 0 || width <= 0 || height <= 0) {
        return t;
    }
    t.base = base;
    t.pitch = pitch;
    t.bounds = {0, 0, std::min(width, pitch), height};
    return t;
}

// The common part of two rectangles (empty: width or height 0).
inline ClipRect Intersect(ClipRect a, ClipRect b)
{
    int64_t left = std::max<int64_t>(a.x, b.x);
    int64_t top = std::max<int64_t>(a.y, b.y);
    int64_t right = std::min<int64_t>(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    int64_t bottom = std::min<int64_t>(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    if (right <= left || bottom <= top) {
        return {static_cast<int32_t>(left), static_cast<int32_t>(top), 0, 0};
    }
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
            static_cast<int32_t>(bottom - top)};
}

inline bool IsEmpty(ClipRect r)
{
    return r.width <= 0 || r.height <= 0;
}

// The visible part of a width x height rectangle placed at (x, y) inside a clip
// rectangle: where it starts in the source and in the destination, and its size.
struct Span {
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The clip rule of the blitters: nothing when the rectangle lies at or beyond the clip's
// right or bottom edge, or ends at or before its left or top edge; otherwise the source
// starts as far in as the rectangle began outside.
inline bool ClipSpan(int32_t x, int32_t y, int32_t width, int32_t height, ClipRect clip, Span& span)
{
    if (width <= 0 || height <= 0 || IsEmpty(clip)) {
        return false;
    }
    ClipRect visible = Intersect({x, y, width, height}, clip);
    if (IsEmpty(visible)) {
        return false;
    }
    span.sourceX = visible.x - x;
    span.sourceY = visible.y - y;
    span.x = visible.x;
    span.y = visible.y;
    span.width = visible.width;
    span.height = visible.height;
    return true;
}

// Moves a word of T's size from s to d.
template <class T> inline void MoveWord(uint8_t* d, const uint8_t* s)
{
    T word;
    std::memcpy(&word, s, sizeof word);
    std::memcpy(d, &word, sizeof word);
}

// Moves n bytes, sizeof(T) <= n <= 2 sizeof(T), as two words that overlap in the middle, both
// loaded before either is stored.
template <class T> inline void MoveOverlapping(uint8_t* d, const uint8_t* s, int32_t n)
{
    T a;
    T b;
    std::memcpy(&a, s, sizeof a);
    std::memcpy(&b, s + n - sizeof b, sizeof b);
    std::memcpy(d, &a, sizeof a);
    std::memcpy(d + n - sizeof b, &b, sizeof b);
}

// Copies n > 0 pixels. Runs and rows of sprites and tiles are short, so those are moved
// as a few words that stay inside [d, d + n), without a call; long ones go to memcpy.
inline void CopyPixels(uint8_t* d, const uint8_t* s, int32_t n)
{
    struct Block {
        uint64_t lo;
        uint64_t hi;
    };
    if (n >= 8) {
        if (n <= 16) {
            MoveOverlapping<uint64_t>(d, s, n);
        } else if (n <= 64) {
            const int32_t last = n - 16;
            for (int32_t i = 0; i < last; i += 16) {
                MoveWord<Block>(d + i, s + i);
            }
            MoveWord<Block>(d + last, s + last);
        } else {
            std::memcpy(d, s, static_cast<size_t>(n));
        }
    } else if (n >= 4) {
        MoveOverlapping<uint32_t>(d, s, n);
    } else {
        d[0] = s[0];
        d[n >> 1] = s[n >> 1];
        d[n - 1] = s[n - 1];
    }
}

// Copies the non-zero bytes of n > 0 bytes from s over d, 16 at a time where it can: each
// word of d is written back with its own bytes where s holds 0, so s and d must not overlap.
// A row's last word overlaps the one before it; it is loaded before anything is stored (a
// load from bytes still being stored would wait for the store), and it writes the shared
// bytes again with the same values.
inline void CopyNonZero(uint8_t* d, const uint8_t* s, int32_t n)
{
    using Bytes = uint8_t __attribute__((vector_size(16)));
    auto load = [](const uint8_t* from) {
        Bytes v;
        std::memcpy(&v, from, sizeof v);
        return v;
    };
    auto merge = [](Bytes source, Bytes destination) { return source == 0 ? destination : source; };
    // A word of T with 0xFF in each byte where `a` is not 0 (no carry crosses a byte).
    auto mask = [](auto a) {
        using T = decltype(a);
        constexpr T low7 = static_cast<T>(0x7F7F7F7F7F7F7F7Full);
        const T set = (((a & low7) + low7) | a) & ~low7;
        return static_cast<T>((set >> 7) * 0xFF);
    };
    auto two = [&](auto tag) {
        using T = decltype(tag);
        T a;
        T b;
        T c;
        T e;
        std::memcpy(&a, s, sizeof a);
        std::memcpy(&b, s + n - sizeof b, sizeof b);
        std::memcpy(&c, d, sizeof c);
        std::memcpy(&e, d + n - sizeof e, sizeof e);
        c = (c & ~mask(a)) | a;
        e = (e & ~mask(b)) | b;
        std::memcpy(d, &c, sizeof c);
        std::memcpy(d + n - sizeof e, &e, sizeof e);
    };
    if (n >= 16) {
        const int32_t last = n - 16;
        const Bytes tail = merge(load(s + last), load(d + last));
        for (int32_t i = 0; i < last; i += 16) {
            const Bytes v = merge(load(s + i), load(d + i));
            std::memcpy(d + i, &v, sizeof v);
        }
        std::memcpy(d + last, &tail, sizeof tail);
    } else if (n >= 8) {
        two(uint64_t{});
    } else if (n >= 4) {
        two(uint32_t{});
    } else {
        for (int32_t i = 0; i < n; ++i) {
            if (s[i] != 0) {
                d[i] = s[i];
            }
        }
    }
}

// Reads a little-endian int16 of a run-length image (one load on this little-endian host).
inline int16_t ReadInt16(const uint8_t* p)
{
    static_assert(std::endian::native == std::endian::little, "run-length images are read in place");
    int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The glow-range rule shared by the bitmap and run-length renderers: colours first to
// first + count - 1 blend the destination with the translucency column p - first + base,
// every other colour is drawn as it is. The range and the column are 8-bit values, as the
// images' colours are.
struct GlowRange {
    GlowRange(int32_t first, int32_t count, int32_t base)
        : low(static_cast<uint8_t>(first)), high(static_cast<uint8_t>(first + count - 1)),
          shift(static_cast<uint8_t>(base - first))
    {
    }
    void Apply(uint8_t& d, uint8_t p) const
    {
        d = (low <= p && p <= high) ? theTranslucencyTable[d * 256 + static_cast<uint8_t>(p + shift)] : p;
    }

    uint8_t low;
    uint8_t high;
    uint8_t shift;
};

} // namespace media::detail
