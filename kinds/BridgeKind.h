// The bridges: map objects of category 24 that let ground units cross water. They belong to
// no player; all of a game's bridges are the instances of the one bridge kind. A standing
// bridge lays land over the water of its deck cells; when its hit points are gone it
// collapses, the deck turns back into water and the ground units on it die. A mission may
// mark bridges for a scripted demolition.
#pragma once

#include "kinds/ObjectKind.h"

#include <cstdint>

// A bridge's action states.
constexpr int16_t kBridgeStanding = 0;
constexpr int16_t kBridgeCollapsed = 3;
// The behaviour code of a bridge marked for its mission's demolition ("FILLEDORE").
constexpr uint8_t kBridgeMarked = 27;

class BridgeKindClass : public ObjectKindClass {
public:
    BridgeKindClass() = default;
    ~BridgeKindClass() override = default;

    // One bridge for every owned record of the map whose sprite-id entry is of category 24,
    // in record order: marked for demolition under the word "FILLEDORE", collapsed from the
    // start (its overlay gone) under "ATTACK"; then UpdateAllPassability.
    void PlaceMapBridges();
    // The collapse pass: every bridge without hit points that still stands collapses
    // (sequence 3, deck cells back to water with the ground units on them, overlay gone,
    // "BridgeDown.wav", the explosion), in list order.
    void UpdateAll() override;
    // Bridges have no behaviour and take no orders.
    void RunAll() override;
    // Every marked bridge loses its mark and its hit points: the next collapse pass fells it.
    void CollapseMarkedBridges();
    // UpdatePassability for every bridge, in list order.
    void UpdateAllPassability();
    // The bridge's state into its footprint cells on the map: each cell's structure counter
    // rises by 1; a deck cell (code 11) gets terrain bit 5 while the bridge stands and loses
    // it when it has collapsed, killing what stood on the deck.
    void UpdatePassability(GameObjectClass* bridge);
    // The first standing bridge, in list order, whose deck covers the cell takes the damage
    // (a tenth of it, rounded down, when reduced is 1), its hit points not below 0; 1 when a
    // bridge took it.
    int DamageAt(int32_t x, int32_t y, int32_t reduced, int32_t damage);
    // Every standing, and every collapsed, bridge drawn in list order.
    void DrawIntact(const MapWindowView& window);
    void DrawCollapsed(const MapWindowView& window);
    // A block of colour 89 on the radar for every bridge whose box meets the area, its
    // position and size scaled down by the divisors (at least a pixel each way).
    void DrawOnRadar(int32_t left, int32_t top, int32_t width, int32_t height, int32_t radarX, int32_t radarY,
                     int32_t xDivisor, int32_t yDivisor);
};

// The one bridge kind; made by the game core, made anew at every reset of the game world.
extern BridgeKindClass* theBridgeKind;
