// A short-lived or map-bound animated sprite that never takes orders: explosions, flashes and
// smoke (the effect list), and the ground marks, overlays and ore deposits of the world
// lists. Its sprite set is the catalogue's set of (effect category, effect kind).
#pragma once

#include "core/Vocabulary.h"
#include "data/SpriteObject.h"

#include <cstdint>

// The ore deposits' kind.
constexpr int16_t kOreDepositKind = 5500;
// effectState of a finished effect.
constexpr int32_t kEffectFinished = 115;

class EffectClass : public SpriteObjectClass {
public:
    // At position (x, y) on the catalogue's set of (category, kind), showing (sequence,
    // column) with its animation started and the draw position computed; every other field
    // 0, effectId = id.
    EffectClass(int32_t id, int16_t category, int16_t kind, int16_t sequence, int16_t column, int32_t x,
                int32_t y);
    // The overlay form: the same, tagged with the object it belongs to (effectId = its id).
    EffectClass(int16_t attachedCategory, int32_t attachedPlayer, int32_t attachedId, int16_t category,
                int16_t kind, int16_t sequence, int16_t column, int32_t x, int32_t y);
    ~EffectClass() override = default;

    uint8_t effectFlag = 0;       // free effects: 1 = shown under the dark curtain too
    int16_t effectCounter = 0;    // per-use counter (an ore deposit's harvest steps)
    int16_t attachedCategory = 0; // overlays: the category of their object (4, 9 or 24)
    int32_t attachedPlayer = 0;   // overlays: the owner's player id (0 for scenery)
    int32_t effectState = 0;      // 0 running, 1 a firing tail's second phase, 115 finished
    int32_t effectId = 0;
    int16_t effectCategory = 0; // 10 effect ... 17 ore deposit, 25 overlay, 26 ground overlay
    int16_t effectKind = 0;
};
