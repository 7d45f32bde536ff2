// The two buildings that park their aircraft on themselves: the Earth aircraft factory (300)
// on four landing pads, the alien UFO factory (230) in four bays. A new aircraft is made at
// the factory while it is still arriving (life state 1), is held while the factory plays its
// release, and the factory draws the aircraft that stand on it together with its own frames.
//
//   aircraft factory pads          UFO factory bays (from the cell corner)
//        1                           1 (37, 9)
//     0     2                    0 (20, 65)    2 (101, 26)
//        3                           3 (87, 84)
#pragma once

#include "kinds/buildings/BuildingKinds.h"

#include <cstdint>

// Bay states of the UFO factory's bay records.
namespace BayState {
constexpr int16_t Empty = 33;
constexpr int16_t Launching = 21;
constexpr int16_t Launched = 160;
} // namespace BayState

// What both factories share: the product made on the item's pad and the drawing of the
// aircraft that stand on them.
class PadFactoryKindClass : public RuledBuildingKindClass {
public:
    using RuledBuildingKindClass::RuledBuildingKindClass;

    // Every linked object that still exists and is arriving (life state 1), by its own
    // kind's Draw.
    static void DrawArrivingProducts(GameObjectClass* factory, const MapWindowView& window);
    // Every linked object that still exists, stands in the factory's cell (not airborne)
    // and has arrived, with its selection frame, attached effects and health bar; with a
    // bay number 0 to 3 only the one in that bay.
    static void DrawParkedAircraft(GameObjectClass* factory, const MapWindowView& window, int32_t bay = -1);

protected:
    // The item's product at the pixel point with the facing: life state 1, order 1001,
    // entered into its cells and its kind's list, the item's object; a reference to it is
    // appended to the factory's links and one to the factory to its links. Null when the
    // factory has no item, the item's pad lies outside 0 to 3, or the owner lacks the kind.
    static GameObjectClass* MakeProduct(GameObjectClass* factory, PointClass at, int16_t facing);
    // The frame (s, c, f) at the draw position computed for it; the draw position is put
    // back afterwards. Nothing for a frame the set lacks.
    static void DrawExtraFrame(GameObjectClass* factory, const MapWindowView& window, int32_t s, int32_t c,
                               int32_t f, int32_t lower = 0);
    // The current frame of the first or second layer.
    static void DrawMainFrame(GameObjectClass* factory, const MapWindowView& window);
    static void DrawSecondLayer(GameObjectClass* factory, const MapWindowView& window);
};

class AirCraftFactoryKindClass : public PadFactoryKindClass {
public:
    AirCraftFactoryKindClass() : PadFactoryKindClass(300) {}
    // The product at the cell of the first fire point of frame (0, 0, 0), facing by its pad
    // (14, 8, 2, 20; a Cobra 0); factory and product count 8 for the lift, both keep the pad.
    int SpawnProduct(GameObjectClass* factory) override;
    // The lift and the arriving product while it releases (21, 155), the main frame, the
    // parked aircraft, layer 2, and the production frame while it produces (18).
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
};

class UfoFactoryKindClass : public PadFactoryKindClass {
public:
    UfoFactoryKindClass() : PadFactoryKindClass(230) {}
    // The product in its bay: the factory's cell corner plus the bay offset (a UfoFighter's
    // or any other's), facing 0; the bay's product flag; both keep the bay number.
    int SpawnProduct(GameObjectClass* factory) override;
    // The main frame; alive, each bay by its state, and the beacon.
    void Draw(GameObjectClass* factory, const MapWindowView& window) override;
    // At the second animation's step starts: the beacon's run up and down, and the end of
    // a launch (the bay launched, the product alive); then layer 2 placed.
    void CombatStep(GameObjectClass* factory) override;
};

// The factory's bay record of the number, or null.
class BaySlotClass* FindBay(const GameObjectClass* factory, int32_t bay);
