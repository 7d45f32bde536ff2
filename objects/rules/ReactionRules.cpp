// The rules object's reactions to an attack: what the attacked object and its neighbours
// do, the defenders a computer player's building calls, the flight of an unarmed vehicle,
// and running infantry over.
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/UnitRow.h"
#include "map/CellSearch.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "play/control/AlertList.h"
#include "players/AI.h"
#include "players/Player.h"
#include "players/PlayerList.h"

namespace {

constexpr int16_t kStepMove = 1;
constexpr int16_t kStepBoarding = 164;
constexpr int16_t kStepHoldFree = 182;
// This step and kStepGuard are also attack steps for IsAttackStep, so a human player's object on
// either of them is left to its present fight; 182 and 184 are not.
constexpr int16_t kStepHold = 183;
constexpr int16_t kStepAttackMove = 184;
constexpr int16_t kStepGuard = 186;
constexpr int16_t kOrderHold = 1062;
constexpr int16_t kOrderTurretAttack = 1047;
constexpr int16_t kOrderGuard = 1065;
constexpr uint8_t kBehaviourPursue = 10;
constexpr uint8_t kBehaviourHome = 30;
constexpr int16_t kBigBowl = 724;
constexpr int16_t kWalker = 690;
constexpr int16_t kCrushDamage = 50;
constexpr int32_t kDefenderLimit = 5;
constexpr int32_t kDefenderReach = 5;

bool IsHuman(const GameObjectClass* object)
{
    // An object without an owner is treated like a human player's, so the computer's reactions
    // never apply to it.
    return !object->owner || object->owner->computerFlag == 0;
}

bool InStep(const GameObjectClass* object, int16_t step)
{
    // The pending step counts as well, so an object just told to move is treated as moving before
    // the step takes effect.
    return object->step == step || object->pendingStep == step;
}

bool IsGroundUnit(int16_t category)
{
    return category == Category::Infantry || category == Category::Vehicle;
}

void Order(GameObjectClass* object, int32_t code, PointClass point, GameObjectClass* attacker)
{
    if (theOrderProcessor) {
        theOrderProcessor->GiveOrder(object, code, static_cast<int16_t>(point.x),
                                     static_cast<int16_t>(point.y), attacker);
    }
}

// The order an armed object answers the attacker with, by its category, owner and step;
// `alert` lets the neighbours answer first where the table has them do so.
void CounterAttack(GameObjectClass* object, GameObjectClass* attacker, bool alert)
{
    const PointClass there{attacker->centreX, attacker->centreY};
    // The object's present target point. Guard orders carry it instead of the attacker's position,
    // so the object answers without losing the place it was heading for.
    const PointClass kept{object->targetX, object->targetY};
    // Neighbours are told before the object gets its own order. AlertNeighbours calls back with
    // alert false, which keeps the alarm from spreading from cell to cell without end.
    auto alerted = [&](int32_t code, PointClass point) {
        if (alert) {
            GameRuleClass::AlertNeighbours(object, attacker);
        }
        Order(object, code, point, attacker);
    };
    const int16_t category = object->category;
    if (IsGroundUnit(category)) {
        if (IsHuman(object)) {
            if (object->step == kStepHoldFree || object->step == kStepHold) {
                alerted(kOrderHold, there);
            } else if (InStep(object, kStepAttackMove)) {
                alerted(kOrderGuard, kept);
            } else {
                alerted(OrderCode::Attack, there);
            }
        } else if (attacker->category == Category::AirCraft || attacker->category == Category::Ship) {
            // Against aircraft and ships a computer's ground unit answers alone, with a plain
            // attack: no neighbours are called and its behaviour does not change.
            Order(object, OrderCode::Attack, there, attacker);
        } else if (GameRuleClass::IsHarvester(object)) {
            alerted(OrderCode::Attack, there);
        } else {
            alerted(OrderCode::Pursue, there);
            // A unit with the home behaviour keeps it; any other goes over to pursuing, and with a
            // behaviour other than 0 it is no longer available as a defender.
            if (object->behaviour != kBehaviourHome) {
                object->behaviour = kBehaviourPursue;
            }
        }
        return;
    }
    if (Category::IsStructure(category)) {
        // Structures answer without alerting anyone, whoever owns them.
        Order(object, kOrderTurretAttack, there, attacker);
        return;
    }
    if (category == Category::AirCraft || category == Category::Weapon || category == Category::Ship) {
        // For these categories the owner makes no difference, and only the present step is
        // compared, not the pending one.
        if (object->step == kStepHoldFree || object->step == kStepHold) {
            alerted(kOrderHold, there);
        } else if (object->step == kStepAttackMove || object->step == kStepGuard) {
            alerted(kOrderGuard, kept);
        } else {
            alerted(OrderCode::Attack, there);
        }
    }
}

// Sends the armed own units centred in the cell, up to the limit; answers the new count.
int32_t SendDefendersInCell(const GameObjectClass* building, GameObjectClass* attacker, int32_t x, int32_t y,
                            int32_t sent)
{
    const MapCellClass* cell = theMapGrid ? theMapGrid->GetCell(x, y) : nullptr;
    if (!cell) {
        return sent;
    }
    for (ObjectBaseClass* item : *cell) {
        if (sent >= kDefenderLimit) {
            break;
        }
        auto* unit = static_cast<GameObjectClass*>(item);
        // A cell's list may name a unit that is centred elsewhere. Taking it only in its own cell
        // keeps one unit from being counted twice towards the limit.
        if (GameRuleClass::IsInCell(unit, x, y) && GameRuleClass::IsOwnArmedUnit(building->owner, unit)) {
            AIClass::OrderObject(unit, kBehaviourPursue, attacker->centreX, attacker->centreY, attacker);
            ++sent;
        }
    }
    return sent;
}

// The cells from a to b, column by column (x outer, y inner), while fewer than the limit
// were sent.
int32_t SendDefendersInRect(const GameObjectClass* building, GameObjectClass* attacker, PointClass a,
                            PointClass b, int32_t sent)
{
    // Both loops test the limit so that the search stops as soon as enough are on their way. The
    // count passed in goes on: starting from 3, at most 2 more are sent.
    for (int32_t x = a.x; x <= b.x && sent < kDefenderLimit; ++x) {
        for (int32_t y = a.y; y <= b.y && sent < kDefenderLimit; ++y) {
            sent = SendDefendersInCell(building, attacker, x, y, sent);
        }
    }
    return sent;
}

} // namespace

void GameRuleClass::OnHit(GameObjectClass* object, const GameObjectClass* projectile)
{
    if (!object || !projectile || !thePlayerList) {
        return;
    }
    // The projectile's order target fields name who fired it. The shooter is looked up by these
    // keys because it may have gone while the shot was in flight; then nobody reacts.
    GameObjectClass* shooter =
        thePlayerList->FindObject(projectile->orderTargetPlayer, projectile->orderTargetCategory,
                                  projectile->orderTargetKind, projectile->orderTargetId);
    if (shooter) {
        ReactToAttacker(object, shooter);
    }
}

void GameRuleClass::ReactToAttacker(GameObjectClass* object, GameObjectClass* attacker)
{
    if (!object || !attacker || object->category == Category::Scenery || !IsHostile(object, attacker)) {
        return;
    }
    // The alert comes before the early returns below, so the local player is warned even if the
    // object is moving, busy or unable to fight back.
    if (IsLocalPlayerObject(object) && theAlertList) {
        theAlertList->AddEngagementAlert(attacker->centreX, attacker->centreY);
    }
    // A human player's orders take precedence: a moving object only gets a target to fire at on
    // its way, and one already attacking is left alone. A computer's object skips both tests and
    // may be turned to the new attacker.
    if (IsHuman(object)) {
        if (InStep(object, kStepMove)) {
            if (theOrderProcessor) {
                theOrderProcessor->TargetAttackerWhileMoving(object, attacker);
            }
            return;
        }
        if (IsAttackStep(object)) {
            return;
        }
    }
    if (InStep(object, kStepBoarding) || object->lifeState != LifeState::Alive) {
        return;
    }
    // Unarmed objects never reach CounterAttack. A computer's building calls for help, a vehicle
    // of any owner tries to get away, and the rest do nothing.
    if (!IsArmed(object)) {
        if (object->category == Category::Building && !IsHuman(object)) {
            CallDefenders(object, attacker);
        } else if (object->category == Category::Vehicle) {
            FleeFromAttack(object);
        }
        return;
    }
    CounterAttack(object, attacker, true);
}

void GameRuleClass::AlertNeighbours(GameObjectClass* object, GameObjectClass* attacker)
{
    // The eight cells around the object; its own cell is not among them, so units sharing it are
    // not alerted.
    constexpr PointClass kAround[] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
    if (!object || !attacker || !theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const int32_t cx = object->centreX / theCellSize.x;
    const int32_t cy = object->centreY / theCellSize.y;
    for (const PointClass d : kAround) {
        const int32_t x = cx + d.x;
        const int32_t y = cy + d.y;
        // At the map's edge some of the eight cells do not exist, so they are checked before the
        // grid is asked.
        const MapCellClass* cell = IsCellOnMap(x, y) ? theMapGrid->GetCell(x, y) : nullptr;
        if (!cell) {
            continue;
        }
        for (ObjectBaseClass* item : *cell) {
            auto* other = static_cast<GameObjectClass*>(item);
            const bool busy = IsHuman(other) && (InStep(other, kStepMove) || IsAttackStep(other));
            // Hostility is judged from the neighbour's side and its tie to the attacked object is
            // not checked, so an ally's unit joins in too.
            if (IsArmed(other) && IsHostile(other, attacker) && !busy && !InStep(other, kStepBoarding) &&
                other->lifeState == LifeState::Alive) {
                CounterAttack(other, attacker, false);
            }
        }
    }
}

void GameRuleClass::FleeFromAttack(GameObjectClass* vehicle)
{
    constexpr int16_t kConstructionKinds[] = {530, 620, 630, 720};
    // Only a vehicle with nothing at all to do runs; one with a step, an action, an order or an
    // item being built stays where it is.
    if (!vehicle || vehicle->lifeState != LifeState::Alive || vehicle->action != 0 || vehicle->step != 0 ||
        vehicle->order != kNoOrder || vehicle->buildItem || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const PointClass own{vehicle->centreX / theCellSize.x, vehicle->centreY / theCellSize.y};
    const PointClass cell =
        WorldServices("FindScatterPoint").FindScatterPoint(vehicle->owner, vehicle, own.x, own.y, 4, 4);
    // {-1, -1} means that no point was found. The vehicle's own cell would be no flight, and a
    // cell it cannot enter is not worth an order.
    if ((cell.x == -1 && cell.y == -1) || cell == own || !theCellSearch ||
        !theCellSearch->IsPassableFor(vehicle, cell.x, cell.y)) {
        return;
    }
    for (const int16_t kind : kConstructionKinds) {
        // Builders run only toward their own base.
        if (vehicle->kind == kind && !IsNearPlayerArea(cell.x, cell.y, vehicle->owner, 1)) {
            return;
        }
    }
    // The order wants a map point, so the cell is multiplied back: column 5 with cells 32 wide
    // becomes 160, the cell's left edge.
    Order(vehicle, OrderCode::Move, {cell.x * theCellSize.x, cell.y * theCellSize.y}, nullptr);
}

void GameRuleClass::CallDefenders(GameObjectClass* building, GameObjectClass* attacker)
{
    // Defenders are called against infantry and vehicles only; an attack by aircraft or ships
    // brings none.
    if (!building || !attacker || !building->owner || !IsGroundUnit(attacker->category) ||
        theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const PointClass cell{building->centreX / theCellSize.x, building->centreY / theCellSize.y};
    // The square reaches 5 cells each way, 11 by 11 at most. For a building in cell (3, 10) it
    // would start at column -2, which is why the corners are clamped.
    const PointClass a = ClampCell({cell.x - kDefenderReach, cell.y - kDefenderReach});
    const PointClass b = ClampCell({cell.x + kDefenderReach, cell.y + kDefenderReach});
    int32_t sent = SendDefendersInRect(building, attacker, a, b, 0);
    const PlayerClass* owner = building->owner;
    const PointClass home = owner->GetHomeCell();
    // If too few were near the building, the player's start area is searched for the remainder,
    // provided that there is a home cell; {-1, -1} stands for none.
    if (sent < kDefenderLimit && (home.x != -1 || home.y != -1)) {
        SendDefendersInRect(building, attacker, owner->startTopLeft, owner->startBottomRight, sent);
    }
}

int GameRuleClass::Crush(GameObjectClass* crusher, GameObjectClass* victim)
{
    if (!crusher || !victim) {
        return 0;
    }
    const auto* row = dynamic_cast<const GroundUnitRowClass*>(GetKindRow(crusher));
    // Crushable is read from the crusher's row and tells whether it can run others over. Only
    // ground unit rows have it, so a crusher with another type of row is refused.
    if (!row || row->Crushable == 0) {
        return 0;
    }
    // The BigBowl runs over anything; every other crusher only soldiers.
    if (crusher->kind != kBigBowl && victim->category != Category::Infantry) {
        return 0;
    }
    // The reaction comes before the damage, because ReactToAttacker ignores a victim that is no
    // longer alive. It also ignores one that is not hostile, but the damage below is dealt in
    // either case.
    ReactToAttacker(victim, crusher);
    ApplyDamage(victim, kCrushDamage, crusher->owner);
    if (victim->category == Category::Infantry) {
        // Records on the soldier what ran him over, 0 for the walker and 1 for any other crusher.
        // Victims that are not infantry keep their slotIndex, which elsewhere is a bay number.
        victim->slotIndex = crusher->kind == kWalker ? 0 : 1;
    }
    if (theSoundManager && IsOnScreen(crusher, theFocusMapView)) {
        theSoundManager->Play("Crunch.wav", 1);
    }
    // Tells that the victim was run over, not that it died: the 50 points may leave it alive.
    return 1;
}
