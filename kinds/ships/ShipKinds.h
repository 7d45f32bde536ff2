// The naval kinds of both sides: the ships, made by their side's sea port; the sea ports,
// raised by their side's generator building, which launch the ships onto the water beside
// them; and the torpedoes, charged sea mines that blow up under the first hostile ship or
// sea building that comes near.
#pragma once

#include "core/Vocabulary.h"
#include "kinds/ProducedKind.h"
#include "kinds/SeaBuildingKind.h"
#include "kinds/ShipKind.h"

#include <cstdint>

// A ship kind made by a sea port (category 7), with an optional laboratory it needs first.
using PortBuiltShipKindClass = ProducedKindClass<ShipKindClass, Category::SeaBuilding>;

class EarthBattleShipKindClass : public PortBuiltShipKindClass {
public:
    EarthBattleShipKindClass() : PortBuiltShipKindClass(930, 0) {}
};
class AlienBattleShipKindClass : public PortBuiltShipKindClass {
public:
    AlienBattleShipKindClass() : PortBuiltShipKindClass(940, 0) {}
};
class EarthMotorBoatKindClass : public PortBuiltShipKindClass {
public:
    EarthMotorBoatKindClass() : PortBuiltShipKindClass(930, 0) {}
};
class AlienMotorBoatKindClass : public PortBuiltShipKindClass {
public:
    AlienMotorBoatKindClass() : PortBuiltShipKindClass(940, 0) {}
};
class EnterpriseKindClass : public PortBuiltShipKindClass {
public:
    EnterpriseKindClass() : PortBuiltShipKindClass(930, 100) {}
};
class OdinKindClass : public PortBuiltShipKindClass {
public:
    OdinKindClass() : PortBuiltShipKindClass(940, 250) {}
};

// A sea port: raised by its side's generator once the base and a power plant stand; it
// launches every ship its items finish.
class SeaPortKindClass : public SeaBuildingKindClass {
public:
    SeaPortKindClass(int16_t generator, int16_t base, int16_t powerPlant)
        : generator(generator), base(base), powerPlant(powerPlant)
    {
    }
    // The base, then the power plant, must stand; then the item goes to the generator.
    void BuildStep(BuildItemClass* item) override;
    // Puts the port's finished ship on a free cell within 4 of its dock point (the first
    // fire point of the port's first frame), alive at once, idle, facing at random; no link
    // and no move order. 1 when a ship was put out, 0 when no cell (or what the ship needs)
    // was found.
    int SpawnProduct(GameObjectClass* port) override;

    int16_t generator;
    int16_t base;
    int16_t powerPlant;
};

class EarthSeaPortKindClass : public SeaPortKindClass {
public:
    EarthSeaPortKindClass() : SeaPortKindClass(270, 70, 150) {}
};
class AlienSeaPortKindClass : public SeaPortKindClass {
public:
    AlienSeaPortKindClass() : SeaPortKindClass(90, 80, 220) {}
};

// A torpedo: charged by its side's port, placed on the water, spent on the first hostile
// ship or sea building within 80 pixels while it lies idle.
class TorpedoKindClass : public SeaBuildingKindClass {
public:
    explicit TorpedoKindClass(int16_t port) : port(port) {}
    void BuildStep(BuildItemClass* item) override;
    // Per torpedo in list order: the detonation check, the order processor's update, the
    // attached effects. Torpedoes have no behaviour.
    void RunAll() override;

    // The detonation check of one torpedo: every hostile ship or sea building listed in the
    // cells within 80 pixels of its centre (once per listed cell) takes 100 hit points; the
    // first one spends the torpedo (order 1016) and starts a ripple at its centre.
    void Detonate(GameObjectClass* torpedo);

    int16_t port;
};

class EarthTorpedoKindClass : public TorpedoKindClass {
public:
    EarthTorpedoKindClass() : TorpedoKindClass(930) {}
};
class AlienTorpedoKindClass : public TorpedoKindClass {
public:
    AlienTorpedoKindClass() : TorpedoKindClass(940) {}
};
