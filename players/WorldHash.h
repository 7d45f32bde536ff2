// The world-state hash: one 64-bit value over the state of the simulation, equal on two
// machines (or two runs, or a game and its saved copy) exactly when they hold the same world,
// as far as a hash can tell. The tests compare it tick by tick; the network turn check and
// the saved game compare it between peers and across a save.
//
// It covers, in this order:
//   1. the random sources of the simulation (theRandom, theSpareRandom): every field;
//   2. theGameClock and theSlowClock (value, rate, sub-count), the object id counter;
//   3. every player in player-list order (HashPlayer): its identity, alliances (by network
//      id), start area and home cell, army strength, AI assignment counters and result
//      counters; then every object of the player in the order of the per-tick passes: kind
//      tables in catalogue order, kinds in table order, objects in list order (HashObject);
//   4. the scenery objects (theSceneryKind), the destination marks of the aircraft and the
//      ore deposits;
//   5. every cell of the map: its three terrain words and its footprint byte.
// HashObject takes every field of a game object that the simulation reads, the lists it
// owns (waypoints, links, slots, segment ends, the cell and point paths, the nodes of a
// search under way, the attached effects) included; objects it points to count by identity
// (owner's network id, category, kind, id). Left out is what only this machine knows: the
// local flag, the selection and its box mark, the draw mark and the target blink, the
// curtain and visibility bytes, the players' names and local flags.
//
// It only reads. New simulation state joins it in the function of its owner
// (HashPlayer for the players' money and power, HashWorldLists for a new world list).
#pragma once

#include <cstdint>

class EffectClass;
class GameObjectClass;
class PlayerClass;
class SpriteObjectClass;

// Mixes 64-bit words into one value: every word changes it, and the order counts.
class WorldHashClass {
public:
    void Add(uint64_t value);
    void AddSigned(int64_t value) { Add(static_cast<uint64_t>(value)); }
    // The value so far, with the words' bits spread over all 64.
    uint64_t Value() const;

    void HashSpriteObject(const SpriteObjectClass& object);
    void HashEffect(const EffectClass& effect);
    void HashObject(const GameObjectClass& object);
    void HashPlayer(const PlayerClass& player);
    void HashWorldLists();
    void HashMap();

private:
    uint64_t state_ = 0xCBF29CE484222325ull;
    uint64_t count_ = 0;
};

// The hash of the whole world as the header says.
uint64_t HashWorldState();
