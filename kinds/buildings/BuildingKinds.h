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

// The bases fix their owner's home cell: the category pass, the centre cell of the kind's
// first object (whatever its state), then the category pass once more.
class EarthBaseKindClass : public RuledBuildingKindClass {
public:
    EarthBaseKindClass() : RuledBuildingKindClass(70) {}
    void UpdateAll() override;
    // Drawn as the category draws every building.
    void Draw(GameObjectClass* object, const MapWindowView& window) override;
};
class AlienBaseKindClass : public RuledBuildingKindClass {
public:
    AlienBaseKindClass() : RuledBuildingKindClass(80) {}
    void UpdateAll() override;
};

// The power plants turn the ore their harvesters unload (counter) into money, 10 at every
// step start of the second animation, and animate the delivery in their second layer.
// The Earth plant slides its second layer 2d pixels left and d down (d = bestDistance,
// 0 to 5): toward 0 while a delivery begins (action 149), back to 5 while it ends (151),
// with "Ore.wav" and the wait (action 22) at the end.
class EarthPowerPlantKindClass : public RuledBuildingKindClass {
public:
    EarthPowerPlantKindClass() : RuledBuildingKindClass(150) {}
    void CombatStep(GameObjectClass* plant) override;
};
// The alien plant opens its intake (layer2Column up to the last column of sequence 4) in
// action 149, holds it open in 150 and closes it in 151, a column every third step start;
// the intake is drawn in a second pass over the plants the renderer was handed.
class AlienPowerPlantKindClass : public RuledBuildingKindClass {
public:
    AlienPowerPlantKindClass() : RuledBuildingKindClass(220) {}
    void CombatStep(GameObjectClass* plant) override;
    // The main frame only.
    void Draw(GameObjectClass* plant, const MapWindowView& window) override;
    // DrawMarked for every plant of the kind handed to the renderer this frame.
    void DrawMarkedPass(const MapWindowView& window);
    // Under construction the frame of sequence 32, dying the frame of column 1; otherwise
    // the closed intake (when it is open at all), then the intake as it stands.
    static void DrawMarked(GameObjectClass* plant, const MapWindowView& window);
};
class EarthRadarKindClass : public RuledBuildingKindClass {
public:
    EarthRadarKindClass() : RuledBuildingKindClass(310) {}
};
// The alien radar's dish (layer2Column) sweeps to the last column of sequence 4 while the
// radar is idle, rests 2n + 1 step starts (counter), sweeps back and starts again; the
// phase is stepCounter modulo 3.
class AlienRadarKindClass : public RuledBuildingKindClass {
public:
    AlienRadarKindClass() : RuledBuildingKindClass(240) {}
    void CombatStep(GameObjectClass* radar) override;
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

// The turrets take no behaviour: each tick an idle turret scans the cells of its
// [Autoattackrange] square (rows top to bottom, cells left to right, each cell's list in
// order) and orders itself to attack the first hostile object met, airborne or not.
class TurretKindClass : public RuledBuildingKindClass {
public:
    explicit TurretKindClass(int16_t kind) : RuledBuildingKindClass(kind) {}
    // Per object: ScanForTarget, the base order processor's update, the attached effects.
    void RunAll() override;
    static void ScanForTarget(GameObjectClass* turret);
};
class AlienAirDefenseTorretKindClass : public TurretKindClass {
public:
    AlienAirDefenseTorretKindClass() : TurretKindClass(120) {}
};
// The Earth air-defence turret aims its barrel (second layer) itself: sequence 4 against
// aircraft, 1 otherwise; it turns toward the target (an aircraft's point five ahead on its
// path) and recoils two pixels after each shot.
class AirDefenseTorretKindClass : public TurretKindClass {
public:
    AirDefenseTorretKindClass() : TurretKindClass(260) {}
    void CombatStep(GameObjectClass* turret) override;
};
// The ram turret's barrel is always sequence 4, moved only at its step starts, with a
// recoil of one pixel.
class RamKindClass : public TurretKindClass {
public:
    RamKindClass() : TurretKindClass(312) {}
    void CombatStep(GameObjectClass* turret) override;
};
// Made where an alien mine comes to rest, never from a menu: its items never advance. It
// discharges once into every hostile ground object centred in the 5 x 5 cells around it,
// then it is gone.
class AlienEnergyBarrierKindClass : public BuildingKindClass {
public:
    void BuildStep(BuildItemClass*) override {}
    // Per object: Discharge, the base order processor's update, the attached effects.
    void RunAll() override;
    // Each victim loses 200 hit points once (an Earth soldier or cable guy first shows its
    // hit reaction); with any victim the barrier dies and the bridge of its cell takes 200.
    static void Discharge(GameObjectClass* barrier);
};

// The aircraft factories (300, 230) are in kinds/buildings/AirCraftFactories.h.

// ---- Ground factories.

// The war factories and the Earth helper generator put their product out with the root's
// spawn: order 1012, facing the factory's exit direction.
// The war factories draw the open door's frame and the product in action 21, then the
// building, then both columns 0 and 1 of the second layer (leaving its column at 0).
class EarthWarFactoryKindClass : public RuledBuildingKindClass {
public:
    EarthWarFactoryKindClass() : RuledBuildingKindClass(180) {}
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
};
class AlienWarFactoryKindClass : public RuledBuildingKindClass {
public:
    AlienWarFactoryKindClass() : RuledBuildingKindClass(140) {}
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
};
// As the war factories, with the second layer drawn once.
class EarthHelperGeneratorKindClass : public RuledBuildingKindClass {
public:
    EarthHelperGeneratorKindClass() : RuledBuildingKindClass(270) {}
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
};

// The alien helper generator holds its product (order 1001) and counts 10 before it lets
// it out.
class AlienHelperGeneratorKindClass : public RuledBuildingKindClass {
public:
    AlienHelperGeneratorKindClass() : RuledBuildingKindClass(90) {}
    int SpawnProduct(GameObjectClass* factory) override;
    // Under construction the door frame first; the open door and the product in actions 21
    // and 157; the building; the second layer 8 pixels higher in sequences 19 and 21.
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
    // The second layer's animation holds its first frame while the door moves (actions 19,
    // 21, 141); the layer is placed unless the factory has just fired ahead.
    void CombatStep(GameObjectClass* factory) override;
};

// The training centres show their soldier from the start of its training: action 2, order
// 1012, facing 0.
class EarthTrainingCenterKindClass : public RuledBuildingKindClass {
public:
    EarthTrainingCenterKindClass() : RuledBuildingKindClass(280) {}
    int SpawnProduct(GameObjectClass* factory) override;
    // The building, its second layer, then the soldier in training.
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
};
class AlienTrainingCenterKindClass : public RuledBuildingKindClass {
public:
    AlienTrainingCenterKindClass() : RuledBuildingKindClass(210) {}
    int SpawnProduct(GameObjectClass* factory) override;
    // The building, then the soldier in training; no second layer.
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
};

// The caterpillar factory's product grows in action 156 (its build progress) with order
// 1001, facing 0; its second layer travels along the roof while it produces.
class CaterpillarFactoryKindClass : public RuledBuildingKindClass {
public:
    CaterpillarFactoryKindClass() : RuledBuildingKindClass(290) {}
    int SpawnProduct(GameObjectClass* factory) override;
    // The building, the product growing inside, then the second layer.
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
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
    // The door frames (19, 1) and (19, 2) while the door moves or stands open, the
    // building, the work frame (18, 1) while producing, and with the door open the walker
    // with the frame (21, 1) over it; no second layer.
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
};
