// The computer AI's attack phase: the base defence, the two attack plans, the advance of
// idle groups toward the enemy, and the hand-over to the raids, hunt, repairs and strikes.
#include "players/AI.h"

#include "core/Direction.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/InfluenceMap.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/ai/AIScan.h"
#include "players/detail/KindWalk.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

using players::ai::CellOf;
using players::ai::ScanSquare;
using players::ai::SquareMeetsRect;
using players::ai::StrengthOf;
using players::detail::ForEachKindOf;

namespace {

// Decides what a computer player's fighting units do in one AI run. RunAttackPhase first lets
// DefendBase look for enemies in the start area; only if there are none does aiRunIndex choose
// between planning an attack, raiding, advancing, or repairs and strikes. The plans work alike:
// they scan squares around influence points, add up StrengthOf for idle units, and give orders
// only once the sum is enough. Every chance goes through Draw, which advances theRandom and so the
// shared simulation state, so adding, dropping or reordering a draw changes the course of the
// game.
constexpr PointClass kNoCell{-1, -1};
constexpr uint8_t kTargetMark = 2;
constexpr uint8_t kPlanAAttack = 10;
constexpr uint8_t kDefence = 11;
constexpr uint8_t kBuildingAttack = 12;

int32_t Draw()
{
    // Without a random source every draw is 0, so the choices below become fixed.
    return theRandom ? theRandom->DrawIndex() : 0;
}

// Every object of every kind of the player's category, kinds in table order; visit answers
// true to stop.
template <class Visit> bool ForEachObjectOf(const PlayerClass* player, int16_t category, Visit visit)
{
    const ObjectKindTableClass* table =
        player->kindCatalog ? player->kindCatalog->GetTable(category) : nullptr;
    return ForEachKindOf(table, [&](int16_t, ObjectKindClass* kind) {
        for (GameObjectClass* object : kind->objects) {
            if (visit(object)) {
                return true;
            }
        }
        return false;
    });
}

// A free cell within 5 of the cell, clamped.
PointClass FreeCellNear(GameObjectClass* unit, PointClass cell)
{
    // Clamping comes first, so that a scattered or stepped point beyond the map edge still gives
    // the search a cell on the map.
    const PointClass c = GameRuleClass::ClampCell(cell);
    return theCellSearch ? theCellSearch->FindFreeCellLimited(unit, static_cast<int16_t>(c.x),
                                                              static_cast<int16_t>(c.y), 1024, 5)
                         : kNoCell;
}

// The random scatter of an advance around (px, py).
PointClass AdvanceScatter(GameObjectClass* unit, int32_t px, int32_t py)
{
    auto offset = [] {
        // Two draws make one offset: the first sets the size, the second the sign or zero. A first
        // draw of 10 gives -3, 0 or 3.
        int32_t o = Draw() / 3;
        const int32_t d = Draw() % 3;
        return d == 0 ? -o : d == 1 ? 0 : o;
    };
    // Separate statements fix the order of the draws, x before y. As function arguments their
    // order would be up to the compiler, and machines could drift apart.
    const int32_t ox = offset();
    const int32_t oy = offset();
    return FreeCellNear(unit, {px + ox, py + oy});
}

// The facing from a to b (24 facings) turned by a draw: 0 up to 7, +2 up to 13, -2 up to 19,
// +4 from 20.
int32_t PerturbedFacing(PointClass a, PointClass b)
{
    int32_t j = theDirection ? theDirection->GetFacing(a, b, 24) : 0;
    const int32_t c = Draw();
    j += c <= 7 ? 0 : c <= 13 ? 2 : c >= 20 ? 4 : -2;
    // Wraps into 0 to 23 on both sides: facing 23 turned by +2 gives 25 and then 1, facing 1
    // turned by -2 gives -1 and then 23. The added 24 is needed because % keeps the sign of a
    // negative value.
    return ((j % 24) + 24) % 24;
}

// The largest r with r * r <= n.
int32_t IntegerSquareRoot(int32_t n)
{
    // Counts up in whole numbers, so every machine gets the same result without floating point. 50
    // gives 7; a negative n gives 0.
    int32_t r = 0;
    while ((r + 1) * (r + 1) <= n) {
        ++r;
    }
    return r;
}

PointClass StepFrom(PointClass from, int32_t facing, int32_t length)
{
    // Subtracting the back step moves forward along the facing. Without theDirection the point
    // stays where it is.
    const PointClass back = theDirection ? theDirection->GetBackStep(facing, 24, length) : PointClass{0, 0};
    return {from.x - back.x, from.y - back.y};
}

} // namespace

int AIClass::RunAttackPhase(PlayerClass* player)
{
    UpdateMineTanks(player);
    // While the base is being defended the whole switch is skipped, so the job that aiRunIndex
    // names is left out for this run.
    if (DefendBase(player)) {
        player->baseAlert = 4;
        player->alertCopy = 4;
    } else {
        player->baseAlert = 2;
        player->alertCopy = 2;
        switch (player->aiRunIndex) {
        case 0:
        case 1: {
            const int16_t threat = player->aiRow.Threat;
            int planned = 0;
            // Threat carries over between runs and weights the choice. 0 and 1 favour plan A in
            // two of three remainders, 2 is even, 3 and 4 favour plan B. Only the drawn plan is
            // tried. Success stores 3, so B is favoured next time; failure stores 2, which evens
            // the odds again.
            if (threat == 0 || threat == 1) {
                planned = Draw() % 3 != 0 ? PlanAttackA(player) : PlanAttackB(player);
            } else if (threat == 2) {
                planned = Draw() % 2 == 0 ? PlanAttackB(player) : PlanAttackA(player);
            } else if (threat == 3 || threat == 4) {
                planned = Draw() % 3 != 0 ? PlanAttackB(player) : PlanAttackA(player);
            }
            if (planned) {
                player->aiRow.Threat = 3;
                player->attackResult = 4;
            } else {
                player->aiRow.Threat = 2;
            }
            break;
        }
        case 2:
            if (RaidHarvesters(player)) {
                player->attackResult = 3;
            }
            break;
        case 3:
            AdvanceGroups(player);
            break;
        case 5:
            RepairDamagedUnits(player);
            RunStrikes(player);
            break;
        default:
            break;
        }
    }
    // Stands outside the else, so the hunt runs even while the base is under attack.
    if (player->aiRunIndex == 4) {
        HuntLastEnemies(player);
    }
    return 1;
}

// Returns 1 as soon as any enemy object stands in the start area, armed or not. Defenders are sent
// only against armed ones. A home cell of -1 or a missing map means there is nothing to defend.
int AIClass::DefendBase(PlayerClass* player)
{
    if (player->GetHomeCell().x == -1 || !theMapGrid) {
        return 0;
    }
    int result = 0;
    int32_t threat = 0;
    std::vector<GameObjectClass*> enemies;
    std::vector<GameObjectClass*> infantry;
    std::vector<GameObjectClass*> vehicles;
    for (int32_t x = player->startTopLeft.x; x <= player->startBottomRight.x; ++x) {
        for (int32_t y = player->startTopLeft.y; y <= player->startBottomRight.y; ++y) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                auto* object = static_cast<GameObjectClass*>(item);
                const PointClass c = CellOf(object);
                // An object can be listed in a cell other than its own. Counting it only at its
                // own cell keeps it from entering the lists and the threat sum twice.
                if (c.x != x || c.y != y) {
                    continue;
                }
                if (!result && GameRuleClass::IsEnemyOf(player, object)) {
                    // Keeps the owner of the first enemy met in the column-by-column scan, or 0 if
                    // it has none. PlanAttackB reads it later to skip its hesitation against that
                    // player.
                    player->attackerId = object->owner ? object->owner->networkId : 0;
                    result = 1;
                }
                if (GameRuleClass::IsArmedEnemy(player, object)) {
                    enemies.push_back(object);
                    threat += StrengthOf(object);
                } else if (GameRuleClass::IsIdleCombatUnit(player, object)) {
                    (object->category == Category::Infantry ? infantry : vehicles).push_back(object);
                }
            }
        }
    }
    // Both indexes run on across all enemies, so each defender gets one order at most. Vehicles
    // are used up before infantry.
    size_t nextVehicle = 0;
    size_t nextInfantry = 0;
    const int32_t quantity = player->taticsRow.AttackQuantity;
    for (GameObjectClass* enemy : enemies) {
        const int32_t strength = StrengthOf(enemy);
        int32_t sum = 0;
        bool served = false;
        while (!served) {
            GameObjectClass* defender = nullptr;
            if (nextVehicle < vehicles.size()) {
                defender = vehicles[nextVehicle++];
            } else if (nextInfantry < infantry.size()) {
                defender = infantry[nextInfantry++];
            } else {
                break;
            }
            OrderObject(defender, kDefence, enemy->centreX, enemy->centreY, enemy);
            enemy->claimMark = kTargetMark;
            sum += StrengthOf(defender);
            // Against strength 4 with quantity 2 the sum must reach 8, so defenders of 3 each are
            // sent until 9, which takes three. The test follows the order, so at least one
            // defender goes whatever the quantity.
            served = sum >= strength * quantity;
        }
        // The defenders have run out. This enemy and those after it stay in the threat sum, though
        // the units already sent keep their orders.
        if (!served) {
            break;
        }
        threat -= strength;
    }
    // What remains is the strength not yet answered: with enemies of 4 and 6, serving only the
    // first leaves 6.
    player->baseThreat = static_cast<int16_t>(threat < 0 ? 0 : threat);
    return result;
}

int AIClass::PlanAttackA(PlayerClass* player)
{
    const InfluenceMapClass* map = player->influenceMap;
    if (!map) {
        return 0;
    }
    int result = 0;
    for (ObjectBaseClass* item : *map) {
        // The results are combined with OR, so the remaining points are still tried after one
        // succeeds.
        result |= AttackInfluencePoint(player, static_cast<const InfluencePointClass*>(item));
    }
    return result;
}

// Attacks the armed enemies around one influence point, all or nothing: orders go out only when
// every enemy found has enough units against it. Until then the pairing is held in each unit's
// aiTarget.
int AIClass::AttackInfluencePoint(PlayerClass* player, const InfluencePointClass* point)
{
    const int32_t circle = player->aiRow.InfluenceCircle;
    std::vector<GameObjectClass*> enemies;
    int32_t total = 0;
    ScanSquare(point->x, point->y, circle, [&](GameObjectClass* object) {
        if (object->category != Category::Ship && GameRuleClass::IsArmedEnemy(player, object)) {
            // An object reported more than once by the scan must not add its strength again.
            for (const GameObjectClass* listed : enemies) {
                if (listed == object) {
                    return false;
                }
            }
            enemies.push_back(object);
            total += StrengthOf(object);
        }
        return false;
    });
    if (enemies.empty() || total <= 7) {
        return 0;
    }
    PtrRefListClass near;
    // The positive points are visited in the sorted order, so units around nearer points are taken
    // before those farther away.
    SortPointsByDistance(player->influenceMap->positivePoints, &near, point->x, point->y);
    size_t current = 0;
    int32_t gathered = 0;
    int result = 0;
    std::vector<GameObjectClass*> assigned;
    auto take = [&](GameObjectClass* object) {
        // A set aiTarget also marks a unit as taken, so overlapping squares and the later passes
        // over all vehicles and infantry cannot count it twice.
        if (!GameRuleClass::IsIdleCombatUnit(player, object) || object->aiTarget) {
            return false;
        }
        object->aiTarget = enemies[current];
        assigned.push_back(object);
        gathered += StrengthOf(object);
        // Each enemy needs one and a half times its strength, rounded down: for 5 that is 15 / 2 =
        // 7. The surplus is not carried over to the next enemy.
        if (gathered < StrengthOf(enemies[current]) * 3 / 2) {
            return false;
        }
        ++current;
        gathered = 0;
        // Returning true stops the scan here; another call would read past the end of enemies.
        if (current == enemies.size()) {
            result = 1;
            return true;
        }
        return false;
    };
    bool done = false;
    for (ObjectBaseClass* item : near) {
        const auto* p = static_cast<const InfluencePointClass*>(item);
        if (ScanSquare(p->x, p->y, circle, take)) {
            done = true;
            break;
        }
    }
    if (!done) {
        done = ForEachObjectOf(player, Category::Vehicle, take);
    }
    if (!done) {
        ForEachObjectOf(player, Category::Infantry, take);
    }
    for (GameObjectClass* unit : assigned) {
        GameObjectClass* enemy = unit->aiTarget;
        if (result) {
            OrderObject(unit, kPlanAAttack, enemy->centreX, enemy->centreY, enemy);
            enemy->claimMark = kTargetMark;
        }
        // Cleared whether or not the attack goes ahead. A leftover target would make take pass
        // over the unit at the next influence point.
        unit->aiTarget = nullptr;
    }
    return result;
}

int AIClass::PlanAttackB(PlayerClass* player)
{
    if (player->armyStrength <= 14) {
        return 0;
    }
    PlayerClass* enemy = FindNearestEnemyPlayer(player);
    if (!enemy) {
        return 0;
    }
    // Stored before the draws below, so it names the chosen enemy even when the plan is then
    // dropped.
    player->attackTarget = enemy->networkId;
    // The last attacker of the base is struck back at without hesitation. Against others, a
    // strength of 21 to 39 drops the plan on an odd draw, and above 40 only a multiple of 4 lets
    // it go on.
    if (enemy->networkId != player->attackerId) {
        if (enemy->armyStrength > 20 && enemy->armyStrength < 40 && Draw() % 2 == 1) {
            return 0;
        }
        if (enemy->armyStrength > 40 && Draw() % 4 != 0) {
            return 0;
        }
    }
    // The first kind of the order of which the enemy has a completed building: one that has
    // lost its base is attacked at its factories, turrets and plants.
    for (int16_t kind : {80, 70, 140, 180, 120, 260, 312, 90, 270, 200, 290, 220, 150, 230, 300}) {
        if (GameObjectClass* target = enemy->GetFirstCompletedObject(Category::Building, kind)) {
            // The first building found decides the result: if the force for it cannot be gathered,
            // no later kind is tried.
            return AttackBuilding(player, target);
        }
    }
    return 0;
}

int AIClass::AttackBuilding(PlayerClass* player, GameObjectClass* target)
{
    // The force must match the owner's base strength but is never below 20: 12 asks for 20, 35
    // asks for 35.
    const int32_t needed = std::max<int32_t>(target->owner ? target->owner->baseStrength : 0, 20);
    const int32_t circle = player->aiRow.InfluenceCircle;
    std::vector<GameObjectClass*> gathered;
    int32_t sum = 0;
    auto take = [&](GameObjectClass* object) {
        if (!GameRuleClass::IsIdleCombatUnit(player, object)) {
            return false;
        }
        // Units are not marked here, so the list itself is searched. The passes over all vehicles
        // and infantry meet again those already taken from the squares.
        for (const GameObjectClass* g : gathered) {
            if (g == object) {
                return false;
            }
        }
        gathered.push_back(object);
        sum += StrengthOf(object);
        return sum >= needed;
    };
    bool enough = false;
    if (player->influenceMap) {
        for (ObjectBaseClass* item : *player->influenceMap->positivePoints) {
            const auto* p = static_cast<const InfluencePointClass*>(item);
            if (ScanSquare(p->x, p->y, circle, take)) {
                enough = true;
                break;
            }
        }
    }
    // The || chain stops as soon as the sum is reached, and the sum carries on from one pass to
    // the next. Infantry is drawn on only if the vehicles fall short.
    enough = enough || ForEachObjectOf(player, Category::Vehicle, take) ||
             ForEachObjectOf(player, Category::Infantry, take);
    if (!enough) {
        return 0;
    }
    for (GameObjectClass* unit : gathered) {
        OrderObject(unit, kBuildingAttack, 0, 0, target);
    }
    return 1;
}

int AIClass::AdvanceGroups(PlayerClass* player)
{
    if (!player->influenceMap) {
        return 1;
    }
    for (ObjectBaseClass* item : *player->influenceMap->positivePoints) {
        AdvanceGroupAt(player, static_cast<const InfluencePointClass*>(item));
    }
    return 1;
}

// Units join the group while the running sum stays within MinimumPower. The one that exceeds it
// triggers the search for a destination and ends the scan without joining. With a minimum of 10
// and units of 4, two join and the third, at 12, sets the goal. If the sum never exceeds the
// minimum, nobody moves.
int AIClass::AdvanceGroupAt(PlayerClass* player, const InfluencePointClass* point)
{
    const int32_t minimum = player->strategyRow.MinimumPower;
    std::vector<GameObjectClass*> group;
    int32_t sum = 0;
    PointClass destination = kNoCell;
    ScanSquare(point->x, point->y, player->aiRow.InfluenceCircle, [&](GameObjectClass* object) {
        if (!GameRuleClass::IsIdleArmedUnit(player, object)) {
            return false;
        }
        sum += StrengthOf(object);
        if (sum <= minimum) {
            group.push_back(object);
            return false;
        }
        const PointClass cell = FindAdvancePoint(player, object, point->x, point->y);
        if (cell.x != -1) {
            // Turns the cell into the map position of its centre: with cells 32 wide, cell 5 gives
            // 160 + 16 = 176.
            destination = {cell.x * theCellSize.x + theCellSize.x / 2,
                           cell.y * theCellSize.y + theCellSize.y / 2};
        }
        return true;
    });
    if (destination.x != -1 && theOrderProcessor) {
        for (GameObjectClass* object : group) {
            theOrderProcessor->GiveOrder(object, OrderCode::Move, static_cast<int16_t>(destination.x),
                                         static_cast<int16_t>(destination.y), nullptr);
        }
    }
    return 1;
}

// Picks the next cell on the way to the nearest enemy's home. Without a known home it scatters
// around the point, near the own base it first steps clear of it, and elsewhere it goes 7 cells
// along a slightly turned facing. It may return kNoCell, which the caller checks.
PointClass AIClass::FindAdvancePoint(PlayerClass* player, GameObjectClass* unit, int32_t px, int32_t py)
{
    const PlayerClass* enemy = FindNearestEnemyPlayer(player);
    const PointClass home = enemy ? enemy->GetHomeCell() : kNoCell;
    if (home.x == -1) {
        return AdvanceScatter(unit, px, py);
    }
    const PlayerClass* owner = unit->owner ? unit->owner : player;
    const bool nearOwnBase = player->GetHomeCell().x != -1 &&
                             SquareMeetsRect({px, py}, 3, owner->startTopLeft, owner->startBottomRight);
    const int32_t dx = home.x - px;
    const int32_t dy = home.y - py;
    const int32_t m = IntegerSquareRoot(dx * dx + dy * dy);
    // At the enemy's home cell itself the walk out of the own base has no direction: the
    // point is taken as away from the base.
    if (nearOwnBase && m > 0) {
        // Scales the direction to about 6 cells in whole numbers: dx 30 and dy 40 give m = 50 and
        // a step of (3, 4). The m > 0 test above prevents a division by zero.
        const PointClass step{dx * 6 / m, dy * 6 / m};
        PointClass o{px, py};
        // Five steps at most, so the walk ends even if the point is still at the base.
        for (int32_t i = 0; i < 5 && SquareMeetsRect(o, 1, owner->startTopLeft, owner->startBottomRight);
             ++i) {
            o.x += step.x;
            o.y += step.y;
        }
        PointClass h{px, py};
        if (Draw() % 3 != 0) {
            h = o;
        }
        const int32_t facing = PerturbedFacing(h, home);
        return FreeCellNear(unit, StepFrom(h, facing, 4));
    }
    const int32_t facing = PerturbedFacing({px, py}, home);
    const PointClass cell = FreeCellNear(unit, StepFrom({px, py}, facing, 7));
    // When no free cell lies ahead, a scatter around the starting point is the second try.
    return cell.x != -1 ? cell : AdvanceScatter(unit, px, py);
}
