// A map pixel point queued as a waypoint of a game object.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

class PointNodeClass : public ObjectBaseClass {
public:
    // Fields left for the save reader to fill; 0 here, so every machine starts the same.
    PointNodeClass() = default;
    PointNodeClass(int32_t x, int32_t y) : x(x), y(y) {}
    ~PointNodeClass() override = default;

    int32_t x = 0;
    int32_t y = 0;
};
