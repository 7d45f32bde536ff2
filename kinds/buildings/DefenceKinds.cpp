// The defence buildings: the turrets' own target scan and barrel steps, and the energy
// barrier's one discharge.
#include "kinds/buildings/BuildingKinds.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "kinds/BridgeKind.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

namespace {

// Runs the defence buildings: turrets that look for enemies and aim their own barrels, and a
// barrier that strikes once. A turret's scan gives an attack order, which the order processor
// carries out; the CombatStep overrides then look the target up from the ids stored in the turret,
// turn the second layer toward it and add the recoil. The barrier uses the same cell walk as the
// scan but goes on past the first hit to strike every victim in reach. Both walks divide by the
// cell size and use the map grid, so HasWorld has to be checked first.
constexpr int16_t kActionAfterShot = 122;
constexpr int16_t kActionTurning = 159;
constexpr int16_t kActionRemoved = 115;
constexpr int16_t kStepAttackPoint = 177;
constexpr int16_t kOrderAttackFromPost = 1047;
constexpr int32_t kBarrelSequence = 1;
constexpr int32_t kAirBarrelSequence = 4;
constexpr int32_t kAircraftLead = 5;
constexpr int32_t kBarrierReach = 2;
constexpr int32_t kBarrierDamage = 200;
constexpr int16_t kEarthSoldier = 430;
constexpr int16_t kCableGuy = 440;
constexpr int32_t kReactionEvery = 3;

// The target is looked up afresh from its four stored ids on each call, so no pointer to an object
// that may be gone is kept. Null without a player list.
GameObjectClass* FindTarget(const GameObjectClass* turret)
{
    return thePlayerList ? thePlayerList->FindObject(turret->targetPlayer, turret->targetCategory,
                                                     turret->targetKind, turret->targetId)
                         : nullptr;
}

// Counts the columns of the barrel's current sequence, so it has to be asked after SwitchBarrel,
// not before.
int32_t BarrelColumns(const GameObjectClass* turret)
{
    return static_cast<int32_t>(GameRuleClass::DirectionCount(turret, turret->layer2Sequence));
}

// The barrel's sequence becomes s, its column rescaled to it.
void SwitchBarrel(GameObjectClass* turret, int32_t s)
{
    // The rescaling needs the old sequence as its source, so layer2Sequence may change only
    // afterwards. The other way round, the old column would be read as one of the new sequence.
    turret->layer2Column =
        GameRuleClass::ScaleDirection(turret, turret->layer2Sequence, turret->layer2Column, s);
    turret->layer2Sequence = static_cast<int16_t>(s);
}

// After a shot the attack goes on once the recoil has begun.
void ContinueAttack(GameObjectClass* turret)
{
    // The barrel steps raise stepCounter after each recoil step. At 0 no recoil has been shown
    // yet, so the attack waits for a later call.
    if (turret->stepCounter == 0) {
        return;
    }
    if (turret->step == kStepAttackPoint) {
        theOrderProcessor->AttackPointStep(turret);
    } else {
        theOrderProcessor->CheckAttackTarget(turret);
    }
}

// The back step of the barrel's facing.
PointClass Recoil(const GameObjectClass* turret, int32_t length)
{
    const int32_t columns = BarrelColumns(turret);
    // With no columns the count becomes 1, so GetBackStep is given at least one direction.
    return DirectionClass().GetBackStep(turret->layer2Column, columns > 0 ? columns : 1, length);
}

// Action 159: the barrel turns a step toward the target (an aircraft's point five ahead on
// its path); facing it already, the attack decides.
void TurnBarrel(GameObjectClass* turret, const GameObjectClass* target)
{
    PointClass aim{target->centreX, target->centreY};
    if (target->category == Category::AirCraft) {
        const PointClass ahead = GameRuleClass::GetPathPoint(target, kAircraftLead);
        // The pair (-1, -1) means there is no such point on the path; the aim then stays on the
        // aircraft's centre.
        if (ahead.x != -1 || ahead.y != -1) {
            aim = ahead;
        }
    }
    const int32_t columns = BarrelColumns(turret);
    if (columns <= 0) {
        return;
    }
    // The facing is asked for in as many directions as the barrel has columns, so the result can
    // be compared with layer2Column directly.
    const int32_t wanted = DirectionClass().GetFacing({turret->centreX, turret->centreY}, aim, columns);
    const int16_t before = turret->layer2Column;
    const int16_t column = GameRuleClass::TurnStep(turret, before, wanted, turret->layer2Sequence);
    if (column != before) {
        turret->layer2Column = column;
        OrderProcessorClass::ChangeSecondAnimation(turret, turret->layer2Sequence, column);
    }
    // Compares with the column from before the turn, so a barrel that arrives in this step does
    // not yet attack. If 3 turns to the wanted 4, the check waits for the next step, when before
    // is already 4.
    if (wanted == before) {
        theOrderProcessor->CheckAttackTarget(turret);
    }
}

// One victim of a barrier: the hit reaction of Earth soldiers and cable guys, 200 hit points
// with the kill accounting for the barrier's owner, the damage look.
void Strike(GameObjectClass* victim, PlayerClass* attacker)
{
    // A counter other than 0 is left alone, so a reaction already running is not restarted.
    if (victim->category == Category::Infantry &&
        (victim->kind == kEarthSoldier || victim->kind == kCableGuy) && victim->counter == 0) {
        const int32_t clock = theGameClock ? theGameClock->GetValue() : 0;
        // The clock picks the reaction: at 9 the remainder is 0 and the counter becomes 26, at 10
        // or 11 it becomes 24. Without a clock the value 0 gives 26.
        victim->counter = clock % kReactionEvery == 0 ? 26 : 24;
    }
    GameRuleClass::ApplyDamage(victim, kBarrierDamage, attacker);
    if (victim->kindObject) {
        // Comes after the damage, so the look is chosen from the reduced hit points.
        victim->kindObject->UpdateDamageLook(victim);
    }
}

bool HasWorld()
{
    return theMapGrid && theOrderProcessor && theCellSize.x > 0 && theCellSize.y > 0;
}

// Calls visit(object, x, y) for every object listed in the cells of the rectangle (clipped
// to the map): rows top to bottom, cells left to right, each cell's list in order, until a
// visit answers true.
template <class Visit> void VisitCells(PointClass topLeft, PointClass bottomRight, Visit visit)
{
    // Clipping changes both corners in place, so the loops below run over the clipped rectangle; a
    // false answer means there is nothing to visit.
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                // A true answer ends the whole walk, not just this cell. The cell is passed along
                // because an object can be listed in several cells and is then visited once for
                // each.
                if (visit(static_cast<GameObjectClass*>(item), x, y)) {
                    return;
                }
            }
        }
    }
}

} // namespace

// ---- Turrets -------------------------------------------------------------------------------

void TurretKindClass::RunAll()
{
    // The scan comes first, so an order it gives is already there when the order processor updates
    // the turret in the same pass.
    ForEachObject([this](GameObjectClass* turret) {
        ScanForTarget(turret);
        theOrderProcessor->Update(turret);
        StepAttachedEffects(turret);
    });
}

void TurretKindClass::ScanForTarget(GameObjectClass* turret)
{
    // A turret that is already busy is not scanned for, so a running attack is not replaced by a
    // nearer or newer enemy.
    if (!turret || !HasWorld() || !GameRuleClass::IsIdle(turret)) {
        return;
    }
    const DataRowClass* row = GameRuleClass::GetKindRow(turret);
    if (!row) {
        return;
    }
    const int32_t r = row->Autoattackrange;
    // A negative range or a row with both weapons 0 means the turret never attacks by itself. A
    // range of 0 still scans the turret's own cell.
    if (r < 0 || (row->Weapon1 == 0 && row->Weapon2 == 0)) {
        return;
    }
    // Pixel corners become cell indices by whole division: with cells 32 wide, a centre at 100 and
    // a range of 50, the columns run from 50 / 32 = 1 to 150 / 32 = 4. Whole cells are scanned, so
    // a target may stand slightly beyond the range.
    const PointClass topLeft{(turret->centreX - r) / theCellSize.x, (turret->centreY - r) / theCellSize.y};
    const PointClass bottomRight{(turret->centreX + r) / theCellSize.x,
                                 (turret->centreY + r) / theCellSize.y};
    VisitCells(topLeft, bottomRight, [turret](GameObjectClass* other, int32_t, int32_t) {
        if (GameRuleClass::IsHostile(turret, other) != 1) {
            return false;
        }
        // In the middle of a volley no new order is given, yet the walk still ends at this first
        // hostile object.
        if (turret->volleyShots == 0 && turret->action == Action::Idle) {
            const PointClass aim = GameRuleClass::GetFrameCentre(other);
            theOrderProcessor->GiveOrder(turret, kOrderAttackFromPost, static_cast<int16_t>(aim.x),
                                         static_cast<int16_t>(aim.y), other);
        }
        return true;
    });
}

void AirDefenseTorretKindClass::CombatStep(GameObjectClass* turret)
{
    if (!turret || !theOrderProcessor) {
        return;
    }
    // An idle or removed turret gets no target, so only the placement at the end of the method is
    // done for it.
    const GameObjectClass* target =
        turret->action == Action::Idle || turret->action == kActionRemoved ? nullptr : FindTarget(turret);
    if (target) {
        SwitchBarrel(turret, target->category == Category::AirCraft ? kAirBarrelSequence : kBarrelSequence);
        if (turret->action == kActionAfterShot) {
            // Called on every pass and before stepCounter is raised below, so the attack goes on
            // only in a pass after the first recoil step.
            ContinueAttack(turret);
            const PointClass back = Recoil(turret, 2);
            // The layer goes back to its normal place on each pass before the recoil is added, so
            // the two pixels do not pile up from shot to shot.
            GameRuleClass::PlaceSecondLayerRelative(turret, turret->layer2Sequence);
            if (turret->anim2.IsStepStart()) {
                turret->layer2X = static_cast<int16_t>(turret->layer2X + back.x);
                turret->layer2Y = static_cast<int16_t>(turret->layer2Y + back.y);
                ++turret->stepCounter;
            }
        } else if (turret->action == kActionTurning && turret->anim2.IsStepStart()) {
            TurnBarrel(turret, target);
        }
    }
    // Placing the layer again would undo the recoil offset added above, so it is left out while
    // HasFiredAhead holds.
    if (!GameRuleClass::HasFiredAhead(turret)) {
        GameRuleClass::PlaceSecondLayerRelative(turret, turret->layer2Sequence);
    }
}

void RamKindClass::CombatStep(GameObjectClass* turret)
{
    if (!turret || !theOrderProcessor) {
        return;
    }
    // The step start is part of the target test, so the whole block below runs only on step
    // starts; recoil and turning therefore need no check of their own.
    const GameObjectClass* target =
        turret->action == Action::Idle || turret->action == kActionRemoved || !turret->anim2.IsStepStart()
            ? nullptr
            : FindTarget(turret);
    if (target) {
        SwitchBarrel(turret, kAirBarrelSequence);
        // Set again on each step start, so the second animation follows the column that
        // SwitchBarrel may have rescaled.
        OrderProcessorClass::ChangeSecondAnimation(turret, kAirBarrelSequence, turret->layer2Column);
        if (turret->action == kActionAfterShot) {
            ContinueAttack(turret);
            const PointClass back = Recoil(turret, 1);
            GameRuleClass::PlaceSecondLayer(turret);
            turret->layer2X = static_cast<int16_t>(turret->layer2X + back.x);
            turret->layer2Y = static_cast<int16_t>(turret->layer2Y + back.y);
            ++turret->stepCounter;
        } else if (turret->action == kActionTurning) {
            TurnBarrel(turret, target);
        }
    }
    if (!GameRuleClass::HasFiredAhead(turret)) {
        GameRuleClass::PlaceSecondLayerFor(turret, turret->layer2Sequence);
    }
}

// ---- The energy barrier ----------------------------------------------------------------------

void AlienEnergyBarrierKindClass::RunAll()
{
    // The discharge comes before the update, so a barrier that has struck is already in action 115
    // when the order processor sees it.
    ForEachObject([this](GameObjectClass* barrier) {
        Discharge(barrier);
        theOrderProcessor->Update(barrier);
        StepAttachedEffects(barrier);
    });
}

void AlienEnergyBarrierKindClass::Discharge(GameObjectClass* barrier)
{
    // Action 115 is set by the discharge itself, so the test is what keeps a barrier from striking
    // a second time.
    if (!barrier || !HasWorld() || barrier->action == kActionRemoved) {
        return;
    }
    // The barrier's own cell is the middle of the area: from cell (10, 7) the walk covers columns
    // 8 to 12 and rows 5 to 9.
    const PointClass centre{barrier->centreX / theCellSize.x, barrier->centreY / theCellSize.y};
    bool struck = false;
    // A victim is listed in every cell it covers, but only the cell holding its centre
    // strikes it: each is hit once.
    VisitCells({centre.x - kBarrierReach, centre.y - kBarrierReach},
               {centre.x + kBarrierReach, centre.y + kBarrierReach},
               [barrier, &struck](GameObjectClass* victim, int32_t x, int32_t y) {
                   if (victim == barrier || GameRuleClass::IsTargetable(victim) != 1 ||
                       GameRuleClass::IsAirborne(victim) == 1 ||
                       GameRuleClass::IsHostile(barrier, victim) != 1 ||
                       GameRuleClass::IsInCell(victim, x, y) != 1) {
                       return false;
                   }
                   Strike(victim, barrier->owner);
                   struck = true;
                   // False keeps the walk going, so the remaining victims are reached too.
                   return false;
               });
    // Without a victim the barrier keeps its action and hit points and tries again on the next
    // pass.
    if (!struck) {
        return;
    }
    barrier->action = kActionRemoved;
    barrier->hitPoints = 0;
    // Reached only after a strike. The bridge is damaged once, at the barrier's own cell, however
    // many victims there were.
    if (theBridgeKind && GameRuleClass::IsCellOnMap(centre.x, centre.y)) {
        theBridgeKind->DamageAt(centre.x, centre.y, 0, kBarrierDamage);
    }
}
