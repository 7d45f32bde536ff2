// Water ripples: when something falls into water a ring of waves spreads from the spot. Each
// ripple is a height field of one cell per screen pixel, disturbed once at its centre,
// propagated with damping on each step of its own clock, and drawn as a refraction of the
// water pixels under it.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"
#include "core/TickCounter.h"
#include "media/Display.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What the ripple drawing needs of a map window. The map window implements it: its view
// rectangle, the map point shown at the rectangle's top-left corner (the viewport's
// ViewToMap of (0, 0)), and its terrain test of the cell under a screen point.
class RippleViewClass {
public:
    virtual ~RippleViewClass() = default;
    // Left, top, width, height in screen pixels.
    virtual ClipRect GetViewRect() const = 0;
    virtual PointClass GetViewOrigin() const = 0;
    // 1 when the map cell under the screen point has the terrain bit (bit 1: water).
    virtual int TestCellFlagAt(int32_t screenX, int32_t screenY, int32_t bit) const = 0;
};

// One ripple.
class RippleBufferClass : public ObjectBaseClass {
public:
    // A still ripple of width x height cells centred on a map point; its clock runs at
    // theHalfFrameRate / 2.
    RippleBufferClass(int32_t centreX, int32_t centreY, int32_t width, int32_t height);
    ~RippleBufferClass() override = default;

    std::unique_ptr<TickCounterClass> clock;
    int32_t planeIndex = 0; // the current height plane, 0 or 1
    std::array<std::vector<int16_t>, 2> planes;
    int32_t left = 0; // map pixels
    int32_t top = 0;
    // The planes' size, so that a ripple of another size than the list's is never walked
    // past its planes.
    int32_t width = 0;
    int32_t height = 0;
};

// The live ripples, stepped with the world and drawn into each map window. Owns them.
class RippleListClass : public PtrListClass {
public:
    RippleListClass() = default;
    ~RippleListClass() = default;

    // A drop of radius 20 and the drop depth at the centre of the ripple's current plane.
    void DropAtCentre(RippleBufferClass* ripple);
    // Adds depth to the cells of the plane strictly within the radius of (x, y), leaving the
    // border cells alone; a negative x or y is chosen at random inside the plane.
    void Drop(RippleBufferClass* ripple, int32_t x, int32_t y, int32_t radius, int32_t depth, int32_t plane);
    // One world tick: every ripple's clock steps; on a step the waves move on by one
    // propagation; a ripple whose clock reached 16 is deleted.
    void Update();
    // One wave step from the other plane into the target plane.
    void Propagate(RippleBufferClass* ripple, int32_t target, int32_t shift);
    void Draw(const RippleViewClass& view, uint8_t* pixels, int32_t pitch);
    // Every water pixel under the ripple takes the pixel its wave's slope points at; only
    // the view rectangle (and the screen) is read or written.
    void DrawRipple(RippleBufferClass* ripple, const RippleViewClass& view, uint8_t* pixels, int32_t pitch,
                    int32_t plane);

    int32_t dampingShift = 4; // a propagated height loses height >> 4
    int32_t dropDepth = 200;
    int32_t reserved1 = 1; // set, never read
    int32_t reserved2 = 1;
    int32_t width = 100; // cells of every ripple's rows
    int32_t height = 100;

private:
    bool Fits(const RippleBufferClass* ripple) const;
};

// The clock value at which a ripple ends.
constexpr int32_t kRippleLife = 16;
// The terrain bit of water cells.
constexpr int32_t kWaterBit = 1;

extern RippleListClass* theRippleList;
