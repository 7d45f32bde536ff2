// The aircraft kinds: one class per aircraft kind. Each names the building that makes it and
// how it shows its altitude; the helicopters mark their destinations, the Cobra turns its
// rotor in its own combat step and the spy aircraft wear out and wander.
#pragma once

#include "kinds/AirCraftKind.h"

#include <cstdint>

// An aircraft kind made by a building (category 4), drawn in its altitude style.
class ProducedAirCraftKindClass : public AirCraftKindClass {
public:
    ProducedAirCraftKindClass(int16_t producer, AltitudeStyle style) : producer(producer), style(style) {}
    // The item goes to the producer building; no prerequisite is tested.
    void BuildStep(BuildItemClass* item) override;
    // DrawAircraft in the kind's style.
    void Draw(GameObjectClass* object, const MapWindowView& window) override;

    int16_t producer;
    AltitudeStyle style;
};

// The helicopters (20, 40, 50): their airborne objects' destination marks, then the
// category's first pass.
class HelicopterKindClass : public ProducedAirCraftKindClass {
public:
    using ProducedAirCraftKindClass::ProducedAirCraftKindClass;
    void UpdateAll() override;
};

// The spy aircraft (35, 65): the spies' second pass.
class SpyAirCraftKindClass : public ProducedAirCraftKindClass {
public:
    using ProducedAirCraftKindClass::ProducedAirCraftKindClass;
    void RunAll() override;
};

class FalconKindClass : public ProducedAirCraftKindClass {
public:
    FalconKindClass() : ProducedAirCraftKindClass(300, AltitudeStyle::SegmentAltitude) {}
};
class CobraKindClass : public HelicopterKindClass {
public:
    CobraKindClass() : HelicopterKindClass(300, AltitudeStyle::HoveringWithRotor) {}
    // The rotor layer by action (sequence 16 turning in the air, 17 aimed with the body in
    // the attack actions), and after a shot the volley goes on or the stance is left.
    void CombatStep(GameObjectClass* object) override;
};
class SuperFortressKindClass : public ProducedAirCraftKindClass {
public:
    SuperFortressKindClass() : ProducedAirCraftKindClass(300, AltitudeStyle::ConstantHeight) {}
};
class EarthSpyZeppelinKindClass : public SpyAirCraftKindClass {
public:
    EarthSpyZeppelinKindClass() : SpyAirCraftKindClass(310, AltitudeStyle::ConstantHeightTwoLayers) {}
};
class UfoFighterKindClass : public HelicopterKindClass {
public:
    UfoFighterKindClass() : HelicopterKindClass(230, AltitudeStyle::Hovering) {}
};
class HoverKindClass : public HelicopterKindClass {
public:
    HoverKindClass() : HelicopterKindClass(230, AltitudeStyle::Hovering) {}
};
class FlyingSaucerKindClass : public ProducedAirCraftKindClass {
public:
    FlyingSaucerKindClass() : ProducedAirCraftKindClass(230, AltitudeStyle::ConstantHeight) {}
};
class AlienSpyRobotKindClass : public SpyAirCraftKindClass {
public:
    AlienSpyRobotKindClass() : SpyAirCraftKindClass(240, AltitudeStyle::ConstantHeightTwoLayers) {}
};
