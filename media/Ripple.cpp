// Water ripples.
#include "media/Ripple.h"

#include "core/Globals.h"
#include "media/detail/DrawTarget.h"

#include <algorithm>
#include <random>

// Keeps the live water ripples as pairs of height planes and bends the back buffer's pixels by the
// slopes in them. Drop raises cells in one plane; on a step of the ripple's clock Update has
// Propagate work out the next heights in the other plane, then flips planeIndex, and Draw reads
// the plane it names. The loops run over the list's width and height, so a ripple of another size
// is neither propagated nor drawn, though Update still ages and deletes it.
RippleListClass* theRippleList = nullptr;

namespace {

// Drops at a random spot (no caller asks for one) use their own generator: nothing of the
// simulation depends on them.
std::minstd_rand& DropRandom()
{
    // The fixed seed repeats the same sequence of spots in each run of the program.
    static std::minstd_rand random(1);
    return random;
}

} // namespace

// Halving in integers puts the centre at cell w / 2: a width of 100 centred on map x 300 starts at
// 250. A negative size becomes 0, which leaves the planes empty, and Fits then refuses the ripple.
RippleBufferClass::RippleBufferClass(int32_t centreX, int32_t centreY, int32_t w, int32_t h)
    : clock(std::make_unique<TickCounterClass>(theHalfFrameRate / 2)), left(centreX - w / 2),
      top(centreY - h / 2), width(std::max(w, 0)), height(std::max(h, 0))
{
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    planes[0].assign(cells, 0);
    planes[1].assign(cells, 0);
}

bool RippleListClass::Fits(const RippleBufferClass* ripple) const
{
    // Propagation and drawing walk the list's width x height; a smaller ripple is left
    // alone rather than read past its planes.
    return ripple && width >= 3 && height >= 3 && ripple->width == width && ripple->height == height;
}

void RippleListClass::DropAtCentre(RippleBufferClass* ripple)
{
    if (ripple) {
        Drop(ripple, width / 2, height / 2, 20, dropDepth, ripple->planeIndex);
    }
}

void RippleListClass::Drop(RippleBufferClass* ripple, int32_t x, int32_t y, int32_t radius, int32_t depth,
                           int32_t plane)
{
    if (!Fits(ripple) || radius < 0) {
        return;
    }
    if (x < 0 || y < 0) {
        // A spot whose whole circle lies inside the plane; none when the circle cannot fit.
        const int32_t spanX = width - 2 * radius - 1;
        const int32_t spanY = height - 2 * radius - 1;
        // Both spans must be positive even when only one coordinate is random; this also keeps the
        // remainders below from dividing by zero.
        if (spanX < 1 || spanY < 1) {
            return;
        }
        // With width 100 and radius 20 the span is 59, so x lands in 21 to 79 and the circle stays
        // within columns 2 to 98.
        if (x < 0) {
            x = static_cast<int32_t>(DropRandom()() % static_cast<uint32_t>(spanX)) + radius + 1;
        }
        if (y < 0) {
            y = static_cast<int32_t>(DropRandom()() % static_cast<uint32_t>(spanY)) + radius + 1;
        }
    }
    std::vector<int16_t>& h = ripple->planes[plane & 1];
    // The bounds are offsets from the centre, clipped to rows and columns 1 to size - 2. In a
    // plane 100 high with radius 20, y = 5 starts at offset -4 (row 1), and y = 90 ends before
    // offset 9 (row 98).
    const int32_t fromJ = y - radius > 0 ? -radius : 1 - y;
    const int32_t toJ = height - 1 < radius + y ? height - y - 1 : radius;
    const int32_t fromI = x - radius > 0 ? -radius : 1 - x;
    const int32_t toI = width - 1 < radius + x ? width - x - 1 : radius;
    for (int32_t j = fromJ; j < toJ; ++j) {
        for (int32_t i = fromI; i < toI; ++i) {
            if (i * i + j * j < radius * radius) {
                int16_t& cell = h[static_cast<size_t>(y + j) * width + (x + i)];
                // The depth is added, not assigned, so overlapping drops pile up.
                cell = static_cast<int16_t>(cell + depth);
            }
        }
    }
}

void RippleListClass::Propagate(RippleBufferClass* ripple, int32_t target, int32_t shift)
{
    if (!Fits(ripple)) {
        return;
    }
    std::vector<int16_t>& t = ripple->planes[target & 1];
    // The source is the newest plane; the target still holds the heights of the step before it.
    // Neighbours are read from the source alone, so overwriting the target in place is harmless.
    const std::vector<int16_t>& s = ripple->planes[(target & 1) ^ 1];
    const int32_t w = width;
    for (int32_t row = 1; row < height - 1; ++row) {
        for (int32_t column = 1; column < w - 1; ++column) {
            const int32_t i = row * w + column;
            const int32_t sum = s[i - w - 1] + s[i - w] + s[i - w + 1] + s[i - 1] + s[i + 1] + s[i + w - 1] +
                                s[i + w] + s[i + w + 1];
            // A quarter of the eight neighbours' sum is twice their mean; subtracting the older
            // height carries the wave on. Just after a drop of 200, a cell deep inside the circle
            // gets 1600 >> 2 = 400 less 0, and with shift 4 it keeps 400 - 25 = 375.
            const int16_t v = static_cast<int16_t>((sum >> 2) - t[i]);
            t[i] = static_cast<int16_t>(v - (v >> shift));
        }
    }
}

void RippleListClass::Update()
{
    Position pos = GetHeadPosition();
    while (pos) {
        Position here = pos;
        // GetNext moves pos on before the ripple can be removed; the saved position is the one to
        // remove.
        auto* ripple = static_cast<RippleBufferClass*>(GetNext(pos));
        ripple->clock->Step();
        if (ripple->clock->IsStepStart()) {
            Propagate(ripple, ripple->planeIndex ^ 1, dampingShift);
            // The flip comes after the propagation, so planeIndex names the finished plane when
            // Draw runs.
            ripple->planeIndex ^= 1;
        }
        if (ripple->clock->GetValue() >= kRippleLife) {
            RemoveAtPosition(here);
            delete ripple;
        }
    }
}

void RippleListClass::Draw(const RippleViewClass& view, uint8_t* pixels, int32_t pitch)
{
    for (ObjectBaseClass* item : *this) {
        auto* ripple = static_cast<RippleBufferClass*>(item);
        DrawRipple(ripple, view, pixels, pitch, ripple->planeIndex);
    }
}

void RippleListClass::DrawRipple(RippleBufferClass* ripple, const RippleViewClass& view, uint8_t* pixels,
                                 int32_t pitch, int32_t plane)
{
    if (!Fits(ripple) || !pixels || pitch <= 0) {
        return;
    }
    // The view rectangle, kept to the screen: the destination is the back buffer.
    const ClipRect rect = media::detail::Intersect(
        view.GetViewRect(), {0, 0, std::min<int32_t>(theScreenWidth, pitch), theScreenHeight});
    if (media::detail::IsEmpty(rect)) {
        return;
    }
    const int32_t right = rect.x + rect.width;
    const int32_t bottom = rect.y + rect.height;
    auto inside = [&](int32_t x, int32_t y) { return x >= rect.x && x < right && y >= rect.y && y < bottom; };
    const PointClass viewOrigin = view.GetViewOrigin();
    const ClipRect screen = view.GetViewRect();
    // Map to screen: a ripple at map x 300, with the view's origin at 250 and its rectangle at 40,
    // starts at screen x 90. The unclipped rectangle is used because clipping its left edge would
    // shift the picture.
    const int32_t originX = ripple->left - viewOrigin.x + screen.x;
    const int32_t originY = ripple->top - viewOrigin.y + screen.y;
    const std::vector<int16_t>& h = ripple->planes[plane & 1];
    const int32_t w = width;
    for (int32_t row = 1; row < height - 1; ++row) {
        for (int32_t column = 1; column < w - 1; ++column) {
            const int32_t p = row * w + column;
            // The height difference to the next cell, divided by 8, is the offset in pixels; on
            // level water both are 0 and the pixel is copied onto itself.
            const int32_t dx = (h[p] - h[p + 1]) >> 3;
            const int32_t dy = (h[p] - h[p + w]) >> 3;
            // Remainder and quotient truncate toward zero, as the slope may point before
            // the plane's first cell.
            const int32_t s = p + w * dy + dx;
            // The offset cell splits back into column and row. For w = 100, row 50 and column 40,
            // p is 5040; dx = 25 and dy = 0 give 5065, which is column 65 of row 50.
            const int32_t sourceX = originX + s % w;
            const int32_t sourceY = originY + s / w;
            if (!inside(sourceX, sourceY)) {
                continue;
            }
            const int32_t targetX = originX + column;
            const int32_t targetY = originY + row;
            if (!inside(targetX, targetY)) {
                continue;
            }
            const uint8_t v = pixels[static_cast<ptrdiff_t>(sourceY) * pitch + sourceX];
            // Only the target is tested for water, so a pixel beside the shore may show land.
            if (view.TestCellFlagAt(targetX, targetY, kWaterBit)) {
                pixels[static_cast<ptrdiff_t>(targetY) * pitch + targetX] = v;
            }
        }
    }
}
