// The marks on the ground: burnt ground where a building or vehicle blew up, which stays for
// the rest of the game, and soldiers' corpses, which fade out. Both are EffectClass objects
// (category 11) that the list owns; the object renderer draws them after the sea layer and
// the bridges, before the land units.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

class EffectClass;
class GameObjectClass;
class RandomClass;

// Ground-mark kinds.
namespace MarkKind {
constexpr int16_t EarthCorpse = 5100;
constexpr int16_t AlienCorpse = 5101;
constexpr int16_t SmallBurn = 5102;
constexpr int16_t LargeBurn = 5103;
} // namespace MarkKind

class GroundMarkListClass : public PtrListClass {
public:
    // An empty list and the two sources of the burnt marks' sequences, both from seed 1:
    // (1, 1, 4) for small burnt ground, (1, 1, 7) for large.
    GroundMarkListClass();
    // Deletes the marks and both sources.
    ~GroundMarkListClass();
    GroundMarkListClass(const GroundMarkListClass&) = delete;
    GroundMarkListClass& operator=(const GroundMarkListClass&) = delete;

    // Burnt ground centred under a destroyed object: large (5103) after the explosions
    // 5004, 5007 and 5018, small (5102) after any other, its sequence drawn from its source.
    // Dropped when its frame box widened by a cell each way leaves the map entirely, takes
    // in a cell that is not land, or when the box meets another burnt mark's; otherwise the
    // cells under it count one more footprint and it is listed.
    void AddMark(const GameObjectClass* object, int16_t explosionKind);
    // Per world tick, in list order: Animate, then a mark that is gone (effectState 115)
    // leaves the list and is deleted.
    void Update();
    // Corpses (5100, 5101) show their columns one after another, column c for
    // 2 x (D + 2 c) + 1 steps of its animation (D the columns of its sequence), and are
    // gone after the last; the draw position follows.
    void Animate(EffectClass* mark);
    // The second pass of the world tick: nothing to do.
    void PostUpdate();

    RandomClass* smallMarks = nullptr; // owned; never theRandom
    RandomClass* largeMarks = nullptr; // owned
};

// Made by the game core, made anew with every game.
extern GroundMarkListClass* theGroundMarkList;
