// The building kinds: one class per building kind a player can own. Each names the
// construction vehicle (or building) that makes it and the buildings that must stand first;
// the factories among them put their products out in their own ways.
#pragma once

#include "kinds/BuildingKind.h"

#include <cstdint>

// What the build step of a building kind needs: its producer and its prerequisites (all
// category 4, tested in order). The bases follow the one-base rule instead.
struct BuildingRule {
    int16_t kind;
    int16_t producerCategory;
    int16_t producerKind;
    int16_t prerequisites[3];
    int32_t prerequisiteCount;
    bool oneBase;
};

// The rule of a building kind, or null for a kind without one.
const BuildingRule* FindBuildingRule(int16_t kind);

// A building kind whose build step follows its rule.
class RuledBuildingKindClass : public BuildingKindClass {
public:
    explicit RuledBuildingKindClass(int16_t kind) : rule(FindBuildingRule(kind)) {}
    ~RuledBuildingKindClass() override = default;

    // The prerequisites in order (stopping at the first that fails), then the routing to the
    // producer; a base while another of its kind stands (alive or dying, not being sold or
    // cancelled) idles the item instead.
    void BuildStep(BuildItemClass* item) override;

    const BuildingRule* rule = nullptr;
};

// ---- Bases, power plants, radars and laboratories.

class EarthBaseKindClass : public RuledBuildingKindClass {
public:
    EarthBaseKindClass() : RuledBuildingKindClass(70) {}
};
class AlienBaseKindClass : public RuledBuildingKindClass {
public:
    AlienBaseKindClass() : RuledBuildingKindClass(80) {}
};
class EarthPowerPlantKindClass : public RuledBuildingKindClass {
public:
    EarthPowerPlantKindClass() : RuledBuildingKindClass(150) {}
};
class AlienPowerPlantKindClass : public RuledBuildingKindClass {
public:
    AlienPowerPlantKindClass() : RuledBuildingKindClass(220) {}
};
class EarthRadarKindClass : public RuledBuildingKindClass {
public:
    EarthRadarKindClass() : RuledBuildingKindClass(310) {}
};
class AlienRadarKindClass : public RuledBuildingKindClass {
public:
    AlienRadarKindClass() : RuledBuildingKindClass(240) {}
};
class EarthTechnoLabKindClass : public RuledBuildingKindClass {
public:
    EarthTechnoLabKindClass() : RuledBuildingKindClass(100) {}
};
class AlienTechnoLabKindClass : public RuledBuildingKindClass {
public:
    AlienTechnoLabKindClass() : RuledBuildingKindClass(250) {}
};

// ---- Defence buildings: made by a building, finished before they are placed.

class AlienAirDefenseTorretKindClass : public RuledBuildingKindClass {
public:
    AlienAirDefenseTorretKindClass() : RuledBuildingKindClass(120) {}
};
class AirDefenseTorretKindClass : public RuledBuildingKindClass {
public:
    AirDefenseTorretKindClass() : RuledBuildingKindClass(260) {}
};
class RamKindClass : public RuledBuildingKindClass {
public:
    RamKindClass() : RuledBuildingKindClass(312) {}
};
// Made where an alien mine comes to rest, never from a menu: its items never advance.
class AlienEnergyBarrierKindClass : public BuildingKindClass {
public:
    void BuildStep(BuildItemClass*) override {}
};

// The aircraft factories (300, 230) are in kinds/buildings/AirCraftFactories.h.

// ---- Ground factories.

// The war factories and the Earth helper generator put their product out with the root's
// spawn: order 1012, facing the factory's exit direction.
class EarthWarFactoryKindClass : public RuledBuildingKindClass {
public:
    EarthWarFactoryKindClass() : RuledBuildingKindClass(180) {}
};
class AlienWarFactoryKindClass : public RuledBuildingKindClass {
public:
    AlienWarFactoryKindClass() : RuledBuildingKindClass(140) {}
};
class EarthHelperGeneratorKindClass : public RuledBuildingKindClass {
public:
    EarthHelperGeneratorKindClass() : RuledBuildingKindClass(270) {}
};

// The alien helper generator holds its product (order 1001) and counts 10 before it lets
// it out.
class AlienHelperGeneratorKindClass : public RuledBuildingKindClass {
public:
    AlienHelperGeneratorKindClass() : RuledBuildingKindClass(90) {}
    int SpawnProduct(GameObjectClass* factory) override;
};

// The training centres show their soldier from the start of its training: action 2, order
// 1012, facing 0.
class EarthTrainingCenterKindClass : public RuledBuildingKindClass {
public:
    EarthTrainingCenterKindClass() : RuledBuildingKindClass(280) {}
    int SpawnProduct(GameObjectClass* factory) override;
};
class AlienTrainingCenterKindClass : public RuledBuildingKindClass {
public:
    AlienTrainingCenterKindClass() : RuledBuildingKindClass(210) {}
    int SpawnProduct(GameObjectClass* factory) override;
};

// The caterpillar factory's product grows in action 156 (its build progress) with order
// 1001, facing 0; its second layer travels along the roof while it produces.
class CaterpillarFactoryKindClass : public RuledBuildingKindClass {
public:
    CaterpillarFactoryKindClass() : RuledBuildingKindClass(290) {}
    int SpawnProduct(GameObjectClass* factory) override;
    // The moving second layer: in action 18 its position (bestDistance, 0 to 49) moves on
    // at every step start of the second animation and wraps at 50; otherwise it comes back
    // to 0. Placed, then shifted left by 2p (p up to 24) or 100 - 2p (25 to 49) pixels.
    void CombatStep(GameObjectClass* factory) override;
};

// The walker factory lets its walker out at the fire point of its door's last frame.
class WalkerMamiKindClass : public RuledBuildingKindClass {
public:
    WalkerMamiKindClass() : RuledBuildingKindClass(200) {}
    int SpawnProduct(GameObjectClass* factory) override;
};
