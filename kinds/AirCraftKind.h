// The category kind of aircraft (category 3): self-repair before the root's first pass, the
// second pass through the aircraft order processor, and what the aircraft kinds share: the
// destination marks of the hovering kinds, the spy aircraft's pass, and the drawing of an
// aircraft with its shadow, whose distance from the body shows the altitude. The aircraft
// kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

#include <cstdint>

// How an aircraft kind shows its altitude.
enum class AltitudeStyle : int32_t {
    ConstantHeight,          // 30, 60: the shadow 50 pixels down
    ConstantHeightTwoLayers, // 35, 65: both layers, the shadows 50 down, full size
    Hovering,                // 40, 50: by action (take-off and landing move the shadow)
    HoveringWithRotor,       // 20: the same for the body and the rotor layer
    SegmentAltitude,         // 10: by flight segment, the altitude kept in `counter`
};

class AirCraftKindClass : public ObjectKindClass {
public:
    AirCraftKindClass() = default;
    ~AirCraftKindClass() override = default;

    // Self-repair, then the root's pass.
    void UpdateAll() override;
    // Per aircraft: the behaviour executor, the aircraft processor's update, the attached
    // effects.
    void RunAll() override;

    // The shadow and the body (and the second layer where the style has one) of one
    // aircraft on a map window: the shadow is the current frame's shape, tinted with colour
    // 110 and scaled by the reference frame's shadow percentages at its shadow offset,
    // moved down by the altitude.
    void DrawAircraft(GameObjectClass* object, const MapWindowView& window, AltitudeStyle style);

protected:
    // For every airborne aircraft of the kind a destination mark on its goal cell.
    void AddDestinationMarks();
    // The spy aircraft's second pass, per object: one hit point less on every game-clock
    // value that is a multiple of 5 (never below 0), the wandering of the behaviour
    // executor, the aircraft processor's update, the attached effects.
    void RunSpies();
};
