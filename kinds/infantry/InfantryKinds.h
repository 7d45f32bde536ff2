// The soldier kinds: two Earth soldiers trained in the Earth training centre (280) and two
// alien soldiers trained in the alien one (210). They add the build step to the infantry
// category; the alien kinds draw one layer only.
#pragma once

#include "kinds/InfantryKind.h"

#include <cstdint>

// A soldier kind trained in a training centre (category 4 `producer`); `noWait` kinds do not
// wait for a free centre.
class TrainedSoldierKindClass : public InfantryKindClass {
public:
    TrainedSoldierKindClass(int16_t producer, bool noWait) : producer(producer), noWait(noWait) {}
    // The routed step with the training centre as producer; a `noWait` item that the step
    // left waiting for a free centre (state 3) is ready again (state 2).
    void BuildStep(BuildItemClass* item) override;

    int16_t producer;
    bool noWait;
};

// The alien soldiers' drawing: layer 1 only, always as a run-length sprite, whatever the
// sprite set holds.
class AlienTrainedSoldierKindClass : public TrainedSoldierKindClass {
public:
    explicit AlienTrainedSoldierKindClass(bool noWait) : TrainedSoldierKindClass(210, noWait) {}
    void Draw(GameObjectClass* object, const MapWindowView& window) override;
};

class EarthSoldierKindClass : public TrainedSoldierKindClass {
public:
    EarthSoldierKindClass() : TrainedSoldierKindClass(280, false) {}
};
class CableGuyKindClass : public TrainedSoldierKindClass {
public:
    CableGuyKindClass() : TrainedSoldierKindClass(280, true) {}
};
class AlienSoldierKindClass : public AlienTrainedSoldierKindClass {
public:
    AlienSoldierKindClass() : AlienTrainedSoldierKindClass(false) {}
};
class AlienMachineSoldierKindClass : public AlienTrainedSoldierKindClass {
public:
    AlienMachineSoldierKindClass() : AlienTrainedSoldierKindClass(true) {}
};
