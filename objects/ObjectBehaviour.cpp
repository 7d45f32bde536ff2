// The behaviour executor: the per-object entries, the dispatch of the behaviour codes and the
// idle auto-actions. The scripts are in objects/behaviour/.
#include "objects/ObjectBehaviour.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "objects/GameObject.h"
#include "objects/behaviour/detail/BehaviourSteps.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/AI.h"
#include "players/Player.h"

#include <algorithm>

// Gives orders to objects that have none, in two stages: the script of the object's behaviour code
// first, then the idle scans. Update and UpdateInfantry are the entries; both go on to the scans
// only if the object is alive and has no order waiting. The scans pick a target and pass it to
// Order. A script that answers 1 changes the owner's alert values, and one of these, aiRow.Threat,
// later decides how often ComputerIdleOrder starts a fight for that owner's units.
ObjectBehaviourClass* theObjectBehaviour = nullptr;

using behaviour::CellCentre;
using behaviour::CellOf;
using behaviour::IsComputerOwned;
using behaviour::Order;

namespace {

constexpr int16_t kStepHold = 182;        // holding position
constexpr int16_t kStepAttackMove = 184;  // attack-moving
constexpr int32_t kRandomFightReach = 7;  // cells
constexpr int16_t kWanderSteps = 50;      // game-clock steps between a spy's moves
constexpr int16_t kOrderFightHeld = 1062; // fight from the held position
constexpr int16_t kOrderGuard = 1065;
constexpr int16_t kOrderAttackInRange = 1020;
constexpr int16_t kOrderServe = 1021; // repair or heal

bool IsRepairVehicle(int16_t kind)
{
    return kind == 550 || kind == 730;
}

bool IsAmbulance(int16_t kind)
{
    return kind == 540 || kind == 640;
}

// The auto-attack order of a vehicle, ship or soldier on the chosen object: a computer's unit
// pursues it; a human's fights from its held position, guards on an attack move, and else
// attacks it while in range.
void OrderAutoAttack(GameObjectClass* object, GameObjectClass* chosen, bool setsCode)
{
    const PointClass centre = GameRuleClass::GetFrameCentre(chosen);
    // Ownership is tested before the step, so a computer's unit pursues even while it holds
    // position or attack-moves.
    if (IsComputerOwned(object)) {
        Order(object, OrderCode::Pursue, centre, chosen);
        // AutoAttack asks for this, InfantryAutoAttack does not. With the code set, the next
        // Update runs the attack script, and ComputerIdleOrder is passed over because the
        // behaviour is no longer 0.
        if (setsCode) {
            object->behaviour = BehaviourCode::Attack;
        }
    } else if (object->step == kStepHold) {
        Order(object, kOrderFightHeld, centre, chosen);
    } else if (object->step == kStepAttackMove) {
        // 1065 keeps its own point: the one passed is the object's own.
        Order(object, kOrderGuard, {object->targetX, object->targetY}, chosen);
    } else {
        Order(object, kOrderAttackInRange, centre, chosen);
    }
}

// The owner values that a script's answer 1 sets.
void SetOwnerValues(PlayerClass* owner, uint8_t code)
{
    if (!owner) {
        return;
    }
    // The codes differ in what they overwrite and what they only raise. Attack forces attackResult
    // to 4, while the others lift it to at least 3 and keep a 4.
    switch (code) {
    case BehaviourCode::Attack:
        owner->baseAlert = 4;
        owner->attackResult = 4;
        owner->aiRow.Threat = 4;
        break;
    case BehaviourCode::OnlyAttack:
        owner->baseAlert = 4;
        owner->attackResult = std::max<int16_t>(owner->attackResult, 3);
        owner->alertCopy = 4;
        // This can lower the threat, from 4 to 1 for example, which lets ComputerIdleOrder start
        // fights again on one draw in four.
        owner->aiRow.Threat = 1;
        break;
    case BehaviourCode::AttackBuilding:
        owner->baseAlert = 4;
        owner->attackResult = std::max<int16_t>(owner->attackResult, 3);
        owner->aiRow.Threat = 4;
        break;
    default: // 14, 15 and 19
        // Here values only rise: an owner with baseAlert 4, attackResult 2 and Threat 1 ends with
        // 4, 3 and 3.
        owner->baseAlert = std::max<int16_t>(owner->baseAlert, 3);
        owner->attackResult = std::max<int16_t>(owner->attackResult, 3);
        owner->aiRow.Threat = std::max<int16_t>(owner->aiRow.Threat, 3);
        break;
    }
}

} // namespace

// ---- Entries ------------------------------------------------------------------------------

void ObjectBehaviourClass::Update(GameObjectClass* object)
{
    if (!object) {
        return;
    }
    // The script runs before the life state is looked at, so objects that are not alive get theirs
    // too. If it leaves an order on the object, the tests below end the call and no scan replaces
    // that order.
    if (object->behaviour != 0) {
        RunBehaviourCode(object);
    }
    const int16_t category = object->category;
    // Aircraft scan only in step 0; the holding and attack-move steps that land units and ships
    // may scan in do not count for them.
    if (category == Category::AirCraft) {
        if (object->lifeState == LifeState::Alive && object->step == 0 && object->order == kNoOrder) {
            AircraftAutoAttack(object);
        }
        return;
    }
    // These categories have their script and no idle action.
    if (category == Category::Building || category == Category::Weapon || category == Category::SeaBuilding ||
        category == Category::Scenery) {
        return;
    }
    // A unit that holds position or attack-moves still looks for targets, whereas in any other
    // non-zero step it is left to finish.
    const bool steady = object->step == 0 || object->step == kStepHold || object->step == kStepAttackMove;
    if (object->lifeState != LifeState::Alive || !steady || object->order != kNoOrder) {
        return;
    }
    // AutoAttack answers 0 after ordering an attack on an unarmed target, so a repair vehicle or
    // ambulance may still be given a patient in the same call.
    if (AutoAttack(object) || ServeNearby(object)) {
        return;
    }
    // The behaviour is read again here because AutoAttack may just have set it to Attack, in which
    // case the unit already has its order.
    if (IsComputerOwned(object) && object->behaviour == 0) {
        ComputerIdleOrder(object);
    }
}

void ObjectBehaviourClass::UpdateInfantry(GameObjectClass* object)
{
    if (!object) {
        return;
    }
    if (object->behaviour != 0) {
        RunBehaviourCode(object);
    }
    // There is no test of the step here, unlike in Update; InfantryAutoAttack checks for itself
    // whether the soldier is free to fire.
    if (object->lifeState != LifeState::Alive || object->order != kNoOrder) {
        return;
    }
    // A soldier sent at an unarmed target also comes back with 0 and with its behaviour unchanged,
    // so a computer's soldier can go on to ComputerIdleOrder in the same call.
    if (!InfantryAutoAttack(object) && IsComputerOwned(object) && object->behaviour == 0) {
        ComputerIdleOrder(object);
    }
}

void ObjectBehaviourClass::WanderWhenIdle(GameObjectClass* object)
{
    if (!object || object->lifeState != LifeState::Alive) {
        return;
    }
    // Any action starts the count afresh, so the 50 steps must be idle ones without a break.
    if (object->action != 0) {
        object->counter = 0;
        return;
    }
    // Counts game-clock steps rather than calls: calls that do not fall on the start of a step add
    // nothing.
    if (!theGameClock || !theGameClock->IsStepStart()) {
        return;
    }
    // The first 49 idle steps return here and the 50th goes on to the move.
    if (++object->counter < kWanderSteps) {
        return;
    }
    // Reset before the checks below, so when no move can be made the next try is again 50 steps
    // away.
    object->counter = 0;
    if (!theRandom || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // Each offset is 0 to 11 cells, negative for an odd draw.
    const int32_t drawX = theRandom->DrawIndex();
    // A draw of 7 gives -3 and a draw of 6 gives 3; 0 and 1 both give no offset. The x draw comes
    // before the y draw, and swapping them would change the moves that a given seed produces.
    const int32_t dx = drawX % 2 != 0 ? -(drawX / 2) : drawX / 2;
    const int32_t drawY = theRandom->DrawIndex();
    const int32_t dy = drawY % 2 != 0 ? -(drawY / 2) : drawY / 2;
    const PointClass cell = CellOf(object);
    // The offset can point past the map's edge, so the cell is clamped before it becomes a target.
    const PointClass to = GameRuleClass::ClampCell({cell.x + dx, cell.y + dy});
    Order(object, OrderCode::Move, CellCentre(to));
}

void ObjectBehaviourClass::RunBehaviourCode(GameObjectClass* object)
{
    // Kept in a local so that the owner values at the end go by the code that ran, even if the
    // script changes the object's behaviour.
    const uint8_t code = object->behaviour;
    int answer = 0;
    switch (code) {
    case BehaviourCode::Attack:
        answer = RunAttack(object);
        break;
    case BehaviourCode::OnlyAttack:
        answer = RunOnlyAttack(object);
        break;
    case BehaviourCode::AttackBuilding:
        answer = RunAttackBuilding(object);
        break;
    // Scripts without an answer return straight away and so never reach the owner values.
    case BehaviourCode::OreConcern:
        RunOreConcern(object);
        return;
    case BehaviourCode::IndividualAttack:
        answer = RunIndividualAttack(object);
        break;
    case BehaviourCode::AircraftAttack:
        answer = RunAircraftAttack(object);
        break;
    case BehaviourCode::ShipAttack:
        answer = RunShipAttack(object);
        break;
    case BehaviourCode::EarthTunnel:
    case BehaviourCode::AlienTunnel:
        RunTunnelTransport(object);
        return;
    case BehaviourCode::BigBowl:
        RunBigBowl(object);
        return;
    case BehaviourCode::EnergyZero:
        RunEnergyZero(object);
        return;
    case BehaviourCode::FlyOut:
        RunFlyOut(object);
        return;
    case BehaviourCode::CatchOre:
        RunCatchOre(object);
        return;
    case BehaviourCode::GenerateContinue:
        RunGenerateContinue(object);
        return;
    case BehaviourCode::HavePlace:
        RunHavePlace(object);
        return;
    case BehaviourCode::CrashAndEject:
        RunCrashAndEject(object);
        return;
    case BehaviourCode::Abduction:
        RunAbduction(object);
        return;
    case BehaviourCode::FilledOre:
        RunFilledOre(object);
        return;
    case BehaviourCode::RadarAirDrop:
        RunRadarAirDrop(object);
        return;
    case BehaviourCode::MineShot:
        RunMineShot(object);
        return;
    default: // 5, 29, 30, 32 and the codes never set: no script
        return;
    }
    if (answer == 1) {
        SetOwnerValues(object->owner, code);
    }
}

// ---- Idle auto-actions --------------------------------------------------------------------

int ObjectBehaviourClass::AutoAttack(GameObjectClass* object)
{
    const int32_t r = behaviour::AttackScanRadius(object, false);
    // A negative radius means that this object does not scan at all; 0 is still a valid reach.
    if (r < 0) {
        return 0;
    }
    const behaviour::ScanResult found = behaviour::ScanForHostiles(object, r);
    GameObjectClass* chosen = found.armed ? found.armed : found.fallback;
    if (!chosen) {
        return 0;
    }
    // Nothing is ordered in the middle of a volley, nor during an action unless the unit is
    // attack-moving, when it may break off for a target.
    if (object->volleyShots != 0 || (object->action != 0 && object->step != kStepAttackMove)) {
        return 0;
    }
    OrderAutoAttack(object, chosen, true);
    // The order has been given either way; the answer tells only whether the target was armed, and
    // a 0 lets Update try its other idle actions.
    return found.armed ? 1 : 0;
}

int ObjectBehaviourClass::InfantryAutoAttack(GameObjectClass* object)
{
    const int32_t r = behaviour::AttackScanRadius(object, false);
    if (r < 0) {
        return 0;
    }
    const behaviour::ScanResult found = behaviour::ScanForHostiles(object, r);
    if (found.armed) {
        // A soldier not yet ready to fire leaves at once: it gets no order, does not turn to the
        // unarmed target instead, and its idle animation is not reset.
        if (!GameRuleClass::IsReadyForVolley(object)) {
            return 0;
        }
        OrderAutoAttack(object, found.armed, false);
        return 1;
    }
    if (found.fallback && object->volleyShots == 0 &&
        (object->action == 0 || object->step == kStepAttackMove)) {
        OrderAutoAttack(object, found.fallback, false);
    }
    // Reached whenever no armed enemy was found, including right after an order against an unarmed
    // one.
    behaviour::ResetIdleAnimation(object);
    return 0;
}

int ObjectBehaviourClass::AircraftAutoAttack(GameObjectClass* object)
{
    const int32_t r = behaviour::AttackScanRadius(object, true);
    if (r < 0) {
        return 0;
    }
    const behaviour::ScanResult found = behaviour::ScanForHostiles(object, r);
    GameObjectClass* chosen = found.armed ? found.armed : found.fallback;
    // No exception for attack moves is needed, as Update calls this only in step 0. It also
    // ignores the answer, since aircraft have no further idle action.
    if (!chosen || object->volleyShots != 0 || object->action != 0) {
        return 0;
    }
    Order(object, OrderCode::Attack, GameRuleClass::GetFrameCentre(chosen), chosen);
    return found.armed ? 1 : 0;
}

int ObjectBehaviourClass::ServeNearby(GameObjectClass* object)
{
    const bool repairs = IsRepairVehicle(object->kind);
    if (!repairs && !IsAmbulance(object->kind)) {
        return 0;
    }
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // A kind without a catalogue row gets -1 and is treated like one that has no reach.
    const int32_t r = row ? row->Autoattackrange : -1;
    if (r < 0) {
        return 0;
    }
    const int16_t served = repairs ? Category::Vehicle : Category::Infantry;
    GameObjectClass* patient = behaviour::FirstInSquare(object, r, [&](const GameObjectClass* met) {
        // The server itself is left out, so a damaged repair vehicle does not pick itself as its
        // patient.
        return met != object && met->category == served && GameRuleClass::IsSameOwner(object, met) &&
               GameRuleClass::IsDamaged(met);
    });
    if (!patient) {
        return 0;
    }
    Order(object, kOrderServe, GameRuleClass::GetFrameCentre(patient), patient);
    return 1;
}

void ObjectBehaviourClass::ComputerIdleOrder(GameObjectClass* object)
{
    if (!GameRuleClass::CanAutoAttack(object)) {
        return;
    }
    // Retreat comes before any fight. If the move cannot be given, the unit falls through and may
    // still attack.
    if (theAI && theAI->IsInEnemyInfluence(object)) {
        if (behaviour::MoveToCell(object, behaviour::NearestFriendlyPoint(object))) {
            return;
        }
    }
    // An object without an owner gets -1, which matches neither range below, so it never starts a
    // fight.
    const int16_t threat = object->owner ? object->owner->aiRow.Threat : -1;
    bool allowed = false;
    // A draw of 6 is refused at threat 1 (6 % 4 is 2) but allowed at threat 3 (6 % 2 is 0). At
    // threat 4 no number is drawn and no fight starts here.
    if (theRandom && threat >= 0 && threat <= 2) {
        allowed = theRandom->DrawIndex() % 4 == 0;
    } else if (theRandom && threat == 3) {
        allowed = theRandom->DrawIndex() % 2 == 0;
    }
    if (!allowed) {
        return;
    }
    if (GameObjectClass* enemy = GameRuleClass::FindHostileNear(object, kRandomFightReach)) {
        // The point is a fixed {0, 0}, not the enemy's centre as in OrderAutoAttack; the target is
        // carried by the object pointer alone.
        Order(object, OrderCode::Pursue, {0, 0}, enemy);
    }
}
