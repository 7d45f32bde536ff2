// A small world that runs whole world ticks: a map drawn as text, players with vehicle kinds
// and a few building kinds, units placed by cell, the order processors, the path finder and
// the cell searches, seeded random sources and the clocks, and world services that answer
// what the computer AI and the combat rules would (recording the AI's building orders).
// The scenario tests, the scenario runner of the test command and the movement benchmark
// share it; it needs no test framework.
//
// Map characters: '.' land, '#' neither land nor water, '~' water; any other character is
// land and names a place (its first cell), which Find() answers.
#pragma once

#include "core/Point.h"
#include "objects/WorldServices.h"
#include "support/ScopedGlobal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameObjectClass;
class PlayerClass;
class SpriteSetClass;

namespace test {

// The vehicle kinds of a scenario world, each with its sprite set: 24 directions in
// sequences 0 (standing) and 1 (moving, two frames), 24 x 24 frames with the hot spot in the
// middle, and the step length of the kind.
struct ScenarioKind {
    int16_t kind;
    int16_t stepLength;
};
constexpr ScenarioKind kScenarioKinds[] = {{570, 4}, {580, 6}, {590, 2}, {610, 3}, {724, 2}, {530, 4}};

// A vehicle sprite set as ScenarioKind describes it; the animation delay makes every frame
// of the world tick a step start at half frame rate 15 and game speed 0.
SpriteSetClass* NewScenarioVehicleSet(int16_t stepLength);

// The infantry sprite set of a scenario world: sequences 0 to 40 in 8 directions, 24 x 24
// frames with the hot spot in the middle, stepping every tick with a step length of 2; the
// walks (1, 24, 26) and the fidgets (23, 27, 29, 40) have 2 frames, the change-over (28) and
// the landing (39) 3, every other sequence 1. Sequence 4 is no second layer.
SpriteSetClass* NewScenarioInfantrySet();

// The answers of the players' AI and the combat rules that a scenario needs.
class ScenarioServices : public WorldServicesClass {
public:
    // A scenario has no mouse cursor; its questions are all answered "no".
    int CanLoadSelectionInto(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int HasPassengers(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int SelectionCanRepair(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int SelectionCanHeal(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int SelectionCanDockAt(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int IsMineTankReady(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int CanHelpBuild(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int SelectionCanDeliverOre(PlayerControlClass*, const GameObjectClass*) override { return 0; }
    int IsAttackOrderDown() override { return 0; }
    // No scatter point.
    PointClass FindScatterPoint(PlayerClass*, GameObjectClass*, int32_t, int32_t, int32_t, int32_t) override
    {
        return {-1, -1};
    }
    // Recorded as (network id, kind); 1.
    int BuildStructure(PlayerClass* player, int16_t kind) override;

    std::vector<std::pair<int32_t, int16_t>> builds;
};

class ScenarioWorld {
public:
    // Makes the sprite set of a vehicle kind of kScenarioKinds.
    using SetMaker = SpriteSetClass* (*)(const ScenarioKind& kind);

    // The world on the map of the rows, with theRandom seeded with `seed`; the vehicle sets
    // come from `makeSet`, or are NewScenarioVehicleSet's.
    explicit ScenarioWorld(const std::vector<std::string>& rows, int16_t seed = 1,
                           SetMaker makeSet = nullptr);
    // Every object, player and manager deleted, every global put back.
    ~ScenarioWorld();
    ScenarioWorld(const ScenarioWorld&) = delete;
    ScenarioWorld& operator=(const ScenarioWorld&) = delete;

    // The player of a side (network id side + 1), made on first use; a computer player
    // when `computer` is set at its first use. Its vehicle table holds the scenario kinds,
    // its building table the kinds 100, 140, 250 and 290.
    PlayerClass* Player(int side, bool computer = false);
    // A vehicle of the player of the side, standing idle in the middle of the cell.
    GameObjectClass* AddVehicle(int side, PointClass cell, int16_t kind = 570, int16_t column = 0);
    // A soldier (430, 440, 450 or 460) of the player of the side, standing idle in the
    // middle of the cell.
    GameObjectClass* AddInfantry(int side, PointClass cell, int16_t kind = 430, int16_t column = 0);
    // A finished building of the player of the side in the cell.
    GameObjectClass* AddBuilding(int side, PointClass cell, int16_t kind);
    // The first cell marked with the character, or (-1, -1).
    PointClass Find(char c) const;
    // The named tile set and map entries of the resource pack file replace the drawn map
    // (and theCellSize, from the tile set); 1 when both were read.
    int LoadMap(const std::string& packPath, const std::string& tileSet, const std::string& map);

    // One world tick: the clocks, the cell lists cleared, every player's first pass (kinds'
    // updates and the register pass), then every player's second pass (behaviours and
    // orders).
    void Tick();
    // HashWorldState of this world.
    uint64_t Hash() const;

    ScenarioServices services;

private:
    struct Globals;
    std::unique_ptr<Globals> globals_;
    std::unique_ptr<ScopedGlobal<WorldServicesClass*>> services_;
    std::vector<std::pair<char, PointClass>> places_;
    std::vector<std::pair<int, PlayerClass*>> players_;
    uint32_t nextId_ = 1;
};

// The cell of an object's centre.
PointClass CellOfObject(const GameObjectClass* object);

// An n x n map of land with about `percent` in a hundred cells blocked ('#'), the same for
// the same seed; the outermost rows and the three outermost columns on either side stay
// land, so units may start there.
std::vector<std::string> GeneratedRows(int32_t n, uint32_t percent, uint32_t seed);

// The busy scenario of the determinism checks: on a generated 40 x 40 map two players'
// columns of vehicles of three kinds and speeds cross each other, every unit ordered to a
// cell on the far side, with a second wave of orders (re-targets while moving) at tick 60.
// OrderCrossing gives the orders of a tick (none on other ticks).
void SetUpCrossing(ScenarioWorld& world);
void OrderCrossing(ScenarioWorld& world, int32_t tick);

} // namespace test
