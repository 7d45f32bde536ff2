// The vehicle kinds: one class per vehicle kind. Each names the building that makes it and
// the building that must stand first; everything else a vehicle does comes from the
// vehicle category and the root.
#pragma once

#include "kinds/VehicleKind.h"

#include <cstdint>

// A vehicle kind made by a building, with an optional building (category 4) it needs first.
class ProducedVehicleKindClass : public VehicleKindClass {
public:
    ProducedVehicleKindClass(int16_t producer, int16_t after) : producer(producer), after(after) {}
    // The building it needs first (when it needs one) must stand; then the item goes to the
    // producer building.
    void BuildStep(BuildItemClass* item) override;

    int16_t producer;
    int16_t after; // 0: none
};

class EarthConstructionRobotKindClass : public ProducedVehicleKindClass {
public:
    EarthConstructionRobotKindClass() : ProducedVehicleKindClass(270, 0) {}
};
class EarthAmbulanceKindClass : public ProducedVehicleKindClass {
public:
    EarthAmbulanceKindClass() : ProducedVehicleKindClass(270, 0) {}
};
class EarthRepairTruckKindClass : public ProducedVehicleKindClass {
public:
    EarthRepairTruckKindClass() : ProducedVehicleKindClass(270, 0) {}
};
class PatriotTruckKindClass : public ProducedVehicleKindClass {
public:
    PatriotTruckKindClass() : ProducedVehicleKindClass(180, 0) {}
};
class EarthTankKindClass : public ProducedVehicleKindClass {
public:
    EarthTankKindClass() : ProducedVehicleKindClass(180, 0) {}
};
class BigBossKindClass : public ProducedVehicleKindClass {
public:
    BigBossKindClass() : ProducedVehicleKindClass(180, 100) {}
};
class EarthAPCKindClass : public ProducedVehicleKindClass {
public:
    EarthAPCKindClass() : ProducedVehicleKindClass(180, 0) {}
};
class FlameTongueKindClass : public ProducedVehicleKindClass {
public:
    FlameTongueKindClass() : ProducedVehicleKindClass(180, 100) {}
};
class CaterpillarKindClass : public ProducedVehicleKindClass {
public:
    CaterpillarKindClass() : ProducedVehicleKindClass(290, 0) {}
};
class TomahawkTruckKindClass : public ProducedVehicleKindClass {
public:
    TomahawkTruckKindClass() : ProducedVehicleKindClass(180, 0) {}
};
class EarthMoonStoneRobotKindClass : public ProducedVehicleKindClass {
public:
    EarthMoonStoneRobotKindClass() : ProducedVehicleKindClass(270, 0) {}
};
class AlienConstructionShipKindClass : public ProducedVehicleKindClass {
public:
    AlienConstructionShipKindClass() : ProducedVehicleKindClass(90, 0) {}
};
class AlienConstructionRobotKindClass : public ProducedVehicleKindClass {
public:
    AlienConstructionRobotKindClass() : ProducedVehicleKindClass(90, 0) {}
};
class AlienAmbulanceKindClass : public ProducedVehicleKindClass {
public:
    AlienAmbulanceKindClass() : ProducedVehicleKindClass(90, 0) {}
};
class QuirkPulserKindClass : public ProducedVehicleKindClass {
public:
    QuirkPulserKindClass() : ProducedVehicleKindClass(140, 0) {}
};
class AlienTankKindClass : public ProducedVehicleKindClass {
public:
    AlienTankKindClass() : ProducedVehicleKindClass(140, 0) {}
};
class CrossFireKindClass : public ProducedVehicleKindClass {
public:
    CrossFireKindClass() : ProducedVehicleKindClass(140, 250) {}
};
class AlienAPCKindClass : public ProducedVehicleKindClass {
public:
    AlienAPCKindClass() : ProducedVehicleKindClass(140, 0) {}
};
class MineTankKindClass : public ProducedVehicleKindClass {
public:
    MineTankKindClass() : ProducedVehicleKindClass(140, 250) {}
};
class WalkerKindClass : public ProducedVehicleKindClass {
public:
    WalkerKindClass() : ProducedVehicleKindClass(200, 0) {}
};
class AntiGravitationLauncherKindClass : public ProducedVehicleKindClass {
public:
    AntiGravitationLauncherKindClass() : ProducedVehicleKindClass(140, 0) {}
};
class AlienMoonStoneRobotKindClass : public ProducedVehicleKindClass {
public:
    AlienMoonStoneRobotKindClass() : ProducedVehicleKindClass(90, 0) {}
};
class EarthConstructionTruckKindClass : public ProducedVehicleKindClass {
public:
    EarthConstructionTruckKindClass() : ProducedVehicleKindClass(270, 0) {}
};
class UnderGroundPorterKindClass : public ProducedVehicleKindClass {
public:
    UnderGroundPorterKindClass() : ProducedVehicleKindClass(290, 0) {}
};
class BigBowlKindClass : public ProducedVehicleKindClass {
public:
    BigBowlKindClass() : ProducedVehicleKindClass(250, 0) {}
};
class EarthQuakerKindClass : public ProducedVehicleKindClass {
public:
    EarthQuakerKindClass() : ProducedVehicleKindClass(140, 250) {}
};
class AlienRepairShipKindClass : public ProducedVehicleKindClass {
public:
    AlienRepairShipKindClass() : ProducedVehicleKindClass(90, 0) {}
};
