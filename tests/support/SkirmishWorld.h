// A whole skirmish world without a window: the world managers the game core makes, the
// game data of a content folder, a generated skirmish map of it loaded as the loading
// screen loads one, players with their start units, and the full world tick of the play
// screen (both passes, with the bridges, the scenery and the world lists). The soak tests
// and the world benchmark share it; it needs no test framework.
#pragma once

#include "core/Point.h"
#include "support/Scenario.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameObjectClass;
class PlayerClass;

namespace test {

// The play screen's two world passes without the play screen (its map windows' updates do
// nothing). The first: aircraft destination marks, bridges, the cell lists cleared,
// scenery, every player's update, the world lists. The second: the ripples when there are
// any, the world lists, scenery, bridges, every player's second pass, effects and ground
// marks.
void FirstWorldPass();
void SecondWorldPass();

// The scenario's answers, but no structure is built: nothing here stands in for the computer
// AI's building.
class SkirmishServices : public ScenarioServices {
public:
    int BuildStructure(PlayerClass*, int16_t) override { return 0; }
};

class SkirmishWorld {
public:
    // The managers on the content folder (ending in '/'), the skirmish map of the number
    // loaded, `players` players (Earth and Vizidu in turn, the first local, the others
    // computer players) with their start units, theRandom seeded with `seed`.
    SkirmishWorld(const std::string& contentFolder, int32_t mapNumber, int32_t players, int16_t seed);
    // Every object, player and manager deleted, every global put back.
    ~SkirmishWorld();
    SkirmishWorld(const SkirmishWorld&) = delete;
    SkirmishWorld& operator=(const SkirmishWorld&) = delete;

    // 1 when the map was loaded and every player made.
    int Ok() const { return ok_; }
    // The player of list index i, or null.
    PlayerClass* Player(int32_t i) const;

    // For every player, `perKind` objects of every kind of its kind tables but the weapons
    // (which come from firing), near its start: buildings and sea buildings on the sites
    // the computer AI's search finds, the others on free cells. Answers the objects made;
    // the kinds that found no site are listed in `unplaced`.
    int32_t PlaceEveryKind(int32_t perKind);
    // For every player, objects of its kinds in turn until it owns `count` objects (or no
    // site is left). Answers the objects made.
    int32_t FillPlayers(int32_t count);
    // Every idle armed unit and ship is ordered to attack the nearest object of another
    // player; what fights and dies keeps the world busy.
    void OrderIdleToAttack();

    // One world tick as the play screen runs it: the game clocks, the first pass (aircraft
    // destination marks, bridges, the cell lists cleared, scenery, every player's update,
    // the world lists) and the second (the world lists, scenery, bridges, every player's
    // second pass, effects and ground marks).
    void Tick();
    // HashWorldState of the world.
    uint64_t Hash() const;
    // The objects of every player, weapons included.
    int32_t CountObjects() const;
    // The kinds of every player's tables that hold at least one object now.
    int32_t CountKindsWithObjects() const;

    SkirmishServices services;
    // (category, kind) of every object PlaceEveryKind found no site for.
    std::vector<std::pair<int16_t, int16_t>> unplaced;

private:
    // One object of the player's kind near the cell; null when no site is found.
    GameObjectClass* PlaceOne(PlayerClass* player, int16_t category, int16_t kind, PointClass near);

    struct Globals;
    std::unique_ptr<Globals> globals_;
    int ok_ = 0;
    uint32_t nextId_ = 100000;
};

} // namespace test
