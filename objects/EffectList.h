// The free effects on the map: explosions, flashes, smoke and firing tails taken from the
// object pool. The list animates them once per world tick by their kind's rule, lets a big
// explosion set off its secondary blasts and its finishing explosion, and gives finished
// effects back to the pool.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

class EffectClass;

// Effect kinds with rules of their own.
namespace EffectKind {
constexpr int16_t Flash = 5000;
constexpr int16_t BigExplosion = 5004;
constexpr int16_t AlienBigExplosion = 5007;
constexpr int16_t TankExplosion = 5008;
constexpr int16_t TankExplosionEnd = 5009;
constexpr int16_t FinishExplosion = 5010;
constexpr int16_t AlienFinishExplosion = 5011;
constexpr int16_t StickFog = 5305;
} // namespace EffectKind

// Where SpawnFollowUp places the new effect: the parent's centre, or its draw position plus
// the first or the second fire point of its current frame.
enum class FollowUpPlace : int32_t { Centre = 0, FirePoint1 = 1, FirePoint2 = 2 };

// The list owns its effects while they are listed; finished ones go back to theObjectPool.
class EffectListClass : public PtrListClass {
public:
    EffectListClass() = default;
    // Deletes every effect still listed.
    ~EffectListClass() = default;
    EffectListClass(const EffectListClass&) = delete;
    EffectListClass& operator=(const EffectListClass&) = delete;

    // Per world tick, in list order: Animate; an effect that has finished (effectState 115)
    // leaves the list for the pool in the same pass.
    void Update();
    // The second pass of the world tick: nothing to do.
    void PostUpdate();
    // One animation step by kind: a flash (5000) ends back at frame 0 after at least four
    // steps; a big explosion (5004, 5007) whose effectCounter is its own kind blasts again
    // at its fire points on frames 5 and 8 and finishes (5010, 5011) on frame 10; a tank
    // explosion (5008) is followed by 5009 at its centre, which plays twice; a firing tail
    // (5305) goes on to loop sequence 1; every other kind plays once. The draw position
    // follows.
    void Animate(EffectClass* effect);
    // A new effect of the kind (sequence 0, column 0, a new object id) centred on the place
    // (always the centre for 5009) and added to the list; always visible when the parent
    // is. Answers it.
    EffectClass* SpawnFollowUp(const EffectClass* parent, int16_t kind, FollowUpPlace place);
    // 1 when an effect of the kind has its centre exactly at (x, y).
    int Find(int16_t kind, int32_t x, int32_t y) const;
};

// Made by the game core, made anew with every game.
extern EffectListClass* theEffectList;
