// The vehicle kinds: one class per vehicle kind. Each names the building that makes it and
// the building that must stand first; eleven kinds add their own look or behaviour (the
// construction vehicles' wandering, spinning layer and crane, the harvester's load, the
// wrecks, the underground porter and quaker, the alien tank's orbit, the Tomahawk truck's
// launcher and the walker); everything else comes from the vehicle category and the root.
#pragma once

#include "core/Vocabulary.h"
#include "kinds/ProducedKind.h"
#include "kinds/VehicleKind.h"

#include <cstdint>

// A vehicle kind made by a building, with an optional building it needs first.
using ProducedVehicleKindClass = ProducedKindClass<VehicleKindClass, Category::Building>;

// The idle wandering of the construction vehicles (530, 620, 630, 720).
class WanderingVehicleKindClass : public ProducedVehicleKindClass {
public:
    using ProducedVehicleKindClass::ProducedVehicleKindClass;
    // Per vehicle in list order: the wander step, the order processor's update, the attached
    // effects; no behaviour executor.
    void RunAll() override;
    // Only for an idle vehicle with no build item: two draws of theRandom must both be 0 or
    // 20 (the second made only when the first passed); then a move to the top-left pixel of
    // a scatter cell within 4 that is not its own and lies in its owner's area.
    static void WanderStep(GameObjectClass* vehicle);
};

// Wrecks: a vehicle without hit points plays its death sequence before it goes.
class WreckVehicleKindClass : public ProducedVehicleKindClass {
public:
    using ProducedVehicleKindClass::ProducedVehicleKindClass;
    // At 0 hit points, once: the death begins (life state 3) and the order is dropped.
    void UpdateBurning(GameObjectClass* vehicle) override;
};

class EarthConstructionRobotKindClass : public WanderingVehicleKindClass {
public:
    EarthConstructionRobotKindClass() : WanderingVehicleKindClass(270, 0) {}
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
class CaterpillarKindClass : public WreckVehicleKindClass {
public:
    CaterpillarKindClass() : WreckVehicleKindClass(290, 0) {}
};

// The Tomahawk truck: its launcher always faces where the truck faces, takes no recoil, and
// shows its missiles only while reloaded.
class TomahawkTruckKindClass : public ProducedVehicleKindClass {
public:
    TomahawkTruckKindClass() : ProducedVehicleKindClass(180, 0) {}
    // Both layers with the run-length routines; the launcher only while reloaded.
    void Draw(GameObjectClass* truck, const MapWindowView& window) override;
    // After a shot the step goes on by the order step (a spent volley goes idle or holds);
    // otherwise the launcher takes the body's facing.
    void CombatStep(GameObjectClass* truck) override;
};

// The Earth harvester shows its load: a small heap below half its capacity, a full one from
// half on.
class EarthMoonStoneRobotKindClass : public ProducedVehicleKindClass {
public:
    EarthMoonStoneRobotKindClass() : ProducedVehicleKindClass(270, 0) {}
    void CombatStep(GameObjectClass* harvester) override;
};

// The alien construction ship: its second layer spins while it drives and snaps to the
// body's facing at a building site.
class AlienConstructionShipKindClass : public WanderingVehicleKindClass {
public:
    AlienConstructionShipKindClass() : WanderingVehicleKindClass(90, 0) {}
    void CombatStep(GameObjectClass* ship) override;
};

// The alien construction robot: its second layer is drawn under the body.
class AlienConstructionRobotKindClass : public WanderingVehicleKindClass {
public:
    AlienConstructionRobotKindClass() : WanderingVehicleKindClass(90, 0) {}
    // The second layer first, then the body, both with the run-length routines.
    void Draw(GameObjectClass* robot, const MapWindowView& window) override;
};
class AlienAmbulanceKindClass : public ProducedVehicleKindClass {
public:
    AlienAmbulanceKindClass() : ProducedVehicleKindClass(90, 0) {}
};
class QuirkPulserKindClass : public ProducedVehicleKindClass {
public:
    QuirkPulserKindClass() : ProducedVehicleKindClass(140, 0) {}
};

// The alien tank: its second layer rests, rises, circles four times above the hull and
// sinks again, whatever the tank does (phase in slotIndex, angle in degrees in counter).
class AlienTankKindClass : public ProducedVehicleKindClass {
public:
    AlienTankKindClass() : ProducedVehicleKindClass(140, 0) {}
    void CombatStep(GameObjectClass* tank) override;
    // Step 3 of the combat step: the layer placed and moved by the orbit; the orbit advanced.
    static void Orbit(GameObjectClass* tank);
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

// The walker: the upper body follows the legs; its own damage looks, explosion and death.
class WalkerKindClass : public WreckVehicleKindClass {
public:
    WalkerKindClass() : WreckVehicleKindClass(200, 0) {}
    // The root's smoke, 30 pixels above the centre.
    void SpawnDamageSmoke(GameObjectClass* walker) override;
    // The explosion moved by the legs' facing, its follow-ups, no ground mark.
    void Destroy(GameObjectClass* walker) override;
    // One look below 80% health by explosion class, 30 pixels above the centre.
    void UpdateDamageLook(GameObjectClass* walker) override;
    void CombatStep(GameObjectClass* walker) override;
};
class AntiGravitationLauncherKindClass : public ProducedVehicleKindClass {
public:
    AntiGravitationLauncherKindClass() : ProducedVehicleKindClass(140, 0) {}
};
class AlienMoonStoneRobotKindClass : public ProducedVehicleKindClass {
public:
    AlienMoonStoneRobotKindClass() : ProducedVehicleKindClass(90, 0) {}
};

// The Earth construction truck: its crane turns toward the site, raises, builds and folds.
class EarthConstructionTruckKindClass : public WanderingVehicleKindClass {
public:
    EarthConstructionTruckKindClass() : WanderingVehicleKindClass(270, 0) {}
    void CombatStep(GameObjectClass* truck) override;
};

// The underground porter: out of the cells and seen as a tinted silhouette while it travels
// underground; a plain-bitmap set with a scaled shadow otherwise.
class UnderGroundPorterKindClass : public ProducedVehicleKindClass {
public:
    UnderGroundPorterKindClass() : ProducedVehicleKindClass(290, 0) {}
    // Not at all while underground; otherwise every cell of its current frame's box.
    void AddToCells(GameObjectClass* porter) override;
    void Draw(GameObjectClass* porter, const MapWindowView& window) override;
    // Draw for every porter in an underground action.
    void DrawUnderground(const MapWindowView& window);
};
class BigBowlKindClass : public ProducedVehicleKindClass {
public:
    BigBowlKindClass() : ProducedVehicleKindClass(250, 0) {}
};

// The Earth quaker: drawn in the underground pass while it travels underground.
class EarthQuakerKindClass : public ProducedVehicleKindClass {
public:
    EarthQuakerKindClass() : ProducedVehicleKindClass(140, 250) {}
    // The root Draw for every quaker in an underground action.
    void DrawUnderground(const MapWindowView& window);
};
class AlienRepairShipKindClass : public ProducedVehicleKindClass {
public:
    AlienRepairShipKindClass() : ProducedVehicleKindClass(90, 0) {}
};
