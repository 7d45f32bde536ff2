// A pooled waypoint node: a kind and a map pixel point. Flight legs of aircraft and
// projectiles, a harvester's marked ore cells and the destination marks of flying aircraft
// (kind 3) are made of them; the object pool keeps the free ones.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

// The destination cell of a flying aircraft.
constexpr int16_t kWaypointDestination = 3;

class WaypointClass : public ObjectBaseClass {
public:
    WaypointClass() = default;
    WaypointClass(int32_t x, int32_t y, int16_t kind) : kind(kind), x(x), y(y) {}
    ~WaypointClass() override = default;

    int16_t kind = kWaypointDestination;
    int32_t x = 0;
    int32_t y = 0;
};
