// One of the four landing bays of a UFO factory, with the state of its door.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

// A bay's state at creation; later the sequence its door shows.
constexpr int16_t kBayStateNew = 33;

class BaySlotClass : public ObjectBaseClass {
public:
    explicit BaySlotClass(int16_t bayNumber) : bayNumber(bayNumber) {}
    ~BaySlotClass() override = default;

    int16_t bayNumber = 0; // 0 to 3
    int16_t bayState = kBayStateNew;
    int16_t frame = 0;       // the door's frame
    int16_t productFlag = 0; // set when the product is put out
};
