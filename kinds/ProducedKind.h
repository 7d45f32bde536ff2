// A unit kind made by one producer building, with an optional building that must stand
// first: the shape every vehicle kind and every port-built ship kind shares.
#pragma once

#include "kinds/ObjectKind.h"

#include <cstdint>

class BuildItemClass;

// `Base` is the category class (vehicles, ships); `ProducerCategory` the category of the
// producer building (4 buildings, 7 sea buildings). The prerequisite is always a building
// (category 4).
template <class Base, int16_t ProducerCategory> class ProducedKindClass : public Base {
public:
    ProducedKindClass(int16_t producer, int16_t after) : producer(producer), after(after) {}
    // The building it needs first (when it needs one) must stand; then the item goes to the
    // producer.
    void BuildStep(BuildItemClass* item) override
    {
        this->RouteWithPrerequisites(item, &after, after != 0 ? 1 : 0, ProducerCategory, producer);
    }

    int16_t producer;
    int16_t after; // 0: none
};
