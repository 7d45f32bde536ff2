// A player's power supply: the level (0 to 4) that speeds up construction and production,
// and the stored power that moves toward what the player's buildings produce and use.
#pragma once

#include <cstdint>

class PlayerClass;

class PowerSupplyClass {
public:
    // Level and stored power 0.
    explicit PowerSupplyClass(PlayerClass* player) : owner(player) {}

    // The per-tick step, from the owner's update after the kinds' pass: sums the [Power] of
    // the owner's buildings (alive in full, burning or dying in half, under construction
    // not at all), moves the stored power a fifth of the way to the balance (at least 1;
    // "PowerUp.wav" or "PowerDown.wav" for the local player on a step above 40) and sets the
    // level from the produced and used sums.
    void Update();
    // The level 0 to 4 of a produced figure and a used figure (0 or more), by the table of
    // thresholds that grow with the produced figure.
    static int16_t GetLevel(int16_t produced, int16_t used);

    int16_t level = 0;
    int16_t stored = 0;           // 0 to 4000; the saved game keeps it
    PlayerClass* owner = nullptr; // not owned
};
