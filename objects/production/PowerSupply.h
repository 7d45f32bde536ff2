// A player's power supply: the level (0 to 4) that speeds up construction and production,
// and the stored power that moves toward what the player's buildings produce and use.
#pragma once

#include <cstdint>

class PlayerClass;

class PowerSupplyClass {
public:
    // Level and stored power 0.
    explicit PowerSupplyClass(PlayerClass* player) : owner(player) {}

    // The per-tick step, from the owner's update after the kinds' pass. Body: nothing.
    void Update();

    int16_t level = 0;
    int16_t stored = 0;           // 0 to 4000; the saved game keeps it
    PlayerClass* owner = nullptr; // not owned
};
