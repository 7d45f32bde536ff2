// The computer AI's per-tick entry, the pacing of its runs and the assessment grades.
#include "players/AI.h"

#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "kinds/ObjectKind.h"
#include "objects/GameObject.h"
#include "objects/production/PowerSupply.h"
#include "players/InfluenceMap.h"
#include "players/Player.h"
#include "players/PlayerList.h"

namespace {

// Advances one computer player by a tick and, once enough clock steps have passed, runs its whole
// plan in a fixed order: build, production, assessment, attack, idle harvesters, special vehicles.
// The influence map is stepped on every tick when it isn't waiting, apart from that pacing. The
// assessment turns object counts into small grades stored on the player. Build and production run
// before it, so any grade they read dates from the previous run, while the attack phase follows
// fresh ones.
constexpr int16_t kAlienHarvester = 710;
constexpr int16_t kEarthHarvester = 610;
constexpr uint8_t kHarvestBehaviour = 22;
constexpr int16_t kRunsPerCycle = 6;

// Keeps a negative count of one kind from reducing the count of the other when Assess adds two
// kinds.
int16_t NonNegative(int16_t count)
{
    return count < 0 ? int16_t{0} : count;
}

} // namespace

int AIClass::HasHarvester(const PlayerClass* player)
{
    return player->CountObjects(Category::Vehicle, kAlienHarvester) > 0 ||
                   player->CountObjects(Category::Vehicle, kEarthHarvester) > 0
               ? 1
               : 0;
}

void AIClass::Tick(PlayerClass* player)
{
    if (!player) {
        return;
    }
    InfluenceMapClass* map = player->influenceMap;
    int completed = 0;
    if (map && map->waiting == 0) {
        completed = map->Step();
    }
    // Only ticks that start a clock step count, so RecomputePeriod is in steps: with 10, the tenth
    // step start triggers a run. Without a clock the counter stands still.
    if (theGameClock && theGameClock->IsStepStart()) {
        ++player->aiTickCounter;
    }
    if (player->aiTickCounter < player->aiRow.RecomputePeriod) {
        return;
    }
    player->aiTickCounter = 0;
    RunBuildPhase(player);
    ProductionPhase(player);
    Assess(player);
    RunAttackPhase(player);
    for (int16_t kind : {kAlienHarvester, kEarthHarvester}) {
        ObjectKindClass* kindObject = player->GetObjectKind(Category::Vehicle, kind);
        if (!kindObject) {
            continue;
        }
        for (GameObjectClass* object : kindObject->objects) {
            // Only harvesters with no behaviour are put to harvesting; one given a task by the
            // phases above keeps it.
            if (object->behaviour == 0) {
                object->behaviour = kHarvestBehaviour;
            }
        }
    }
    RunUnderGroundPorter(player);
    RunBigBowl(player);
    RunEarthQuaker(player);
    // Raised after the phases, so they see the values 0 to 5 in turn.
    ++player->aiRunIndex;
    if (player->aiRunIndex >= kRunsPerCycle) {
        player->aiRunIndex = 0;
    }
    // Clearing has to wait until here, because RunBigBowl picks its destination from the map's
    // points.
    if (completed && map) {
        map->Clear();
    }
}

// The enemy's count can raise the grade by itself: own 12 gives 2 against 20 enemies, 3 against 25
// and 4 against 31.
int16_t AIClass::GradeOfCounts(int16_t own, int16_t enemy)
{
    if (enemy > 30 || own > 30) {
        return 4;
    }
    if (enemy > 20) {
        return 3;
    }
    return own <= 10 ? 1 : 2;
}

// Also grades ships. Unlike GradeOfCounts, the upper limits are inclusive: 12 on either side gives
// 4, and 8 enemies give 3.
int16_t AIClass::GradeOfAirCounts(int16_t own, int16_t enemy)
{
    if (enemy >= 12 || own >= 12) {
        return 4;
    }
    if (enemy >= 8) {
        return 3;
    }
    return own < 4 ? 1 : 2;
}

int16_t AIClass::ShipShareGrade(int16_t infantry, int16_t vehicles, int16_t aircraft, int16_t ships)
{
    // Ships weigh 3 each, so 7 ships (21) still give 0 and 8 (24) are the first to be graded. With
    // 20 infantry, 10 vehicles and 2 aircraft the total is 20 + 50 + 14 + 24 = 108, the share 2400
    // / 108 = 22 percent, and the grade 3.
    const auto w = static_cast<int16_t>(3 * ships);
    if (w <= 23) {
        return 0;
    }
    const auto total = static_cast<int16_t>(infantry + 5 * vehicles + 7 * aircraft + w);
    if (total == 0) {
        return 0;
    }
    const auto p = static_cast<int16_t>(w * 100 / total);
    if (p <= 4) {
        return 1;
    }
    if (p <= 14) {
        return 2;
    }
    return p > 24 ? 4 : 3;
}

void AIClass::Assess(PlayerClass* player)
{
    player->powerLevel = player->powerSupply ? static_cast<int16_t>(player->powerSupply->level) : int16_t{0};
    const auto plants = static_cast<int16_t>(NonNegative(player->CountObjects(Category::Building, 150)) +
                                             NonNegative(player->CountObjects(Category::Building, 220)));
    const auto harvesters =
        static_cast<int16_t>(NonNegative(player->CountObjects(Category::Vehicle, kEarthHarvester)) +
                             NonNegative(player->CountObjects(Category::Vehicle, kAlienHarvester)));
    // A higher grade means a greater lack of harvesters: with 2 plants, 3 harvesters give 4, 5
    // give 2 and 6 give 0. Without plants the grade is 0.
    player->oreSupplyGrade = harvesters < 2 * plants ? 4 : harvesters < 3 * plants ? 2 : 0;
    const PlayerListClass* list = thePlayerList;
    // Without a player list the enemy counts as 0, and the grades rest on the player's own
    // numbers.
    auto enemies = [&](int16_t category) {
        return list ? list->SumEnemyObjectsOfCategory(player, category) : int16_t{0};
    };
    const int16_t infantry = player->CountObjectsOfCategory(Category::Infantry);
    const int16_t vehicles = player->CountObjectsOfCategory(Category::Vehicle);
    const int16_t aircraft = player->CountObjectsOfCategory(Category::AirCraft);
    const int16_t ships = player->CountObjectsOfCategory(Category::Ship);
    player->infantryGrade = GradeOfCounts(infantry, enemies(Category::Infantry));
    player->vehicleGrade = GradeOfCounts(vehicles, enemies(Category::Vehicle));
    player->aircraftGrade = GradeOfAirCounts(aircraft, enemies(Category::AirCraft));
    player->shipGrade = GradeOfAirCounts(ships, enemies(Category::Ship));
    player->shipShareGrade = ShipShareGrade(infantry, vehicles, aircraft, ships);
}
