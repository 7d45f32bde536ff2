// 16-bit linear congruential random source (seed x 25173 + 13849, modulo 65536). Draws are
// deterministic, so every machine of a network game that starts from one seed draws the
// same values; a source draws on every period-th call and never gives one value twice in
// a row.
#pragma once

#include <cstdint>

class RandomClass {
public:
    // Calls 0, last 0, SetSeed(seed).
    RandomClass(int16_t seed, int32_t period, int32_t range);

    // The seed sign-extended: -1 gives 0xFFFFFFFF, of which only the low 16 bits matter.
    void SetSeed(int16_t newSeed) { seed = newSeed; }
    // Advances the generator; the new seed, 0..65535.
    int32_t Next();
    // On every period-th call a draw 0..range-1, else -1.
    int32_t DrawIndex();
    // On every period-th call a draw 1..range, else 0.
    int32_t Draw();

    int32_t period; // a draw happens on every period-th call
    int32_t calls;  // calls since the last draw
    int32_t range;  // draws give 1..range
    int32_t last;   // the last value drawn, 0 before the first
    int32_t seed;   // the generator state; the turn check compares it between machines

private:
    // The draw proper: 1..range, differing from the last one where the range allows.
    int32_t DrawValue();
};

// The simulation's source (seeded from the tick count at start-up, seed 1 for network
// games) and the spare one beside it; made and deleted by the game core.
extern RandomClass* theRandom;
extern RandomClass* theSpareRandom;
