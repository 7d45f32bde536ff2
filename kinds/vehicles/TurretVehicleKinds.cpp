// The vehicle kinds with their own turret steps: the Tomahawk truck's fixed launcher, the
// alien tank's orbiting second layer and the walker's upper body, damage looks and
// destruction.
#include "kinds/vehicles/VehicleKinds.h"

#include "core/Direction.h"
#include "core/PtrList.h"
#include "data/DataTable.h"
#include "kinds/detail/TurretSteps.h"
#include "map/FlightPath.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"

#include <cstdlib>

using namespace kinds::detail;

namespace {

// Combat steps run the second layer of three vehicles: they act on the object's action, mostly at
// the start of a layer animation step, and then place the layer on the body. Shared turret steps
// do the aiming and the handover to the order processor, while the truck has its own handling
// after a shot. The tank's layer also circles the body, with its angle and phase kept in the
// object's counter and slotIndex between calls. The walker adds effects chosen by its explosion
// class for damage and destruction.
constexpr int16_t kActionFiring = 110;
constexpr int16_t kLauncherSequence = 4;
constexpr int16_t kRestingLayer = 4;
constexpr int16_t kOrbitingLayer = 5;
constexpr int32_t kWalkerRecoil = 1;
constexpr int32_t kWalkerLookRise = 30;
constexpr int16_t kLookLife = 100;

int16_t ExplosionClassOf(const GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // A missing row gives 0, which the walker's code takes as no damage look and no explosion.
    return row ? row->Explosion : 0;
}

// The Tomahawk truck after a shot: the body stands and the step goes on; a spent volley of
// an attack in range or a hold ends the order.
void TruckAfterShot(GameObjectClass* truck)
{
    switch (truck->step) {
    case kStepAttack:
    case kStepPursue:
    case kStepAttackPoint:
    case kStepGuard:
        // The column is rescaled from the old sequence's directions to those of sequence 0, so
        // this must happen before the sequence is overwritten below.
        truck->column = GameRuleClass::ScaleDirection(truck, truck->sequence, truck->column, 0);
        // The action leaves the after-shot state before the step function runs, so a later call
        // does not come back here unless that step sets it again.
        truck->action = truck->step;
        truck->sequence = 0;
        OrderProcessorClass::ChangeAnimation(truck, 0, truck->column);
        if (truck->step == kStepAttack) {
            theOrderProcessor->AttackStep(truck);
        } else if (truck->step == kStepPursue) {
            PursueOrScatter(truck, Scatter::Try);
        } else if (truck->step == kStepAttackPoint) {
            theOrderProcessor->AttackPointStep(truck);
        } else {
            theOrderProcessor->GuardStep(truck);
        }
        break;
    case kStepAttackInRange:
    case kStepHold:
        // Shots left in the volley keep the order going. At zero the truck is made idle first and
        // then given Stop or Hold, depending on the step it was in.
        if (truck->volleyShots != 0) {
            if (truck->step == kStepAttackInRange) {
                theOrderProcessor->AttackInRangeStep(truck);
            } else {
                theOrderProcessor->HoldStep(truck);
            }
        } else {
            truck->action = Action::Idle;
            theOrderProcessor->GiveOrder(
                truck, truck->step == kStepAttackInRange ? OrderCode::Stop : OrderCode::Hold, 0, 0, nullptr);
        }
        break;
    default:
        break;
    }
}

// The walker's look for a health percentage below 80, by explosion class; 0 for none.
int16_t WalkerLookFor(int16_t explosion, int32_t percent)
{
    // Exactly 40 percent already counts as heavy: class 5002 gives 5204 at 40 and 5200 at 41.
    const bool heavy = percent <= 40;
    switch (explosion) {
    case 5002:
        return heavy ? 5204 : 5200;
    case 5003:
    case 5008:
    case 5018:
        return heavy ? 5205 : 5201;
    case 5004:
    case 5007:
        return heavy ? 5206 : 5203;
    default:
        return 0;
    }
}

// Where the walker's explosion goes from its centre, by the legs' facing.
PointClass WalkerBlastOffset(int16_t column)
{
    // Offsets are in pixels and exist only for columns 0 to 3; another column leaves the blast at
    // the centre. Column 0, for example, adds 30 to x and 20 to y.
    switch (column) {
    case 0:
        return {30, 20};
    case 1:
        return {15, -10};
    case 2:
        return {-20, -30};
    case 3:
        return {-20, 20};
    default:
        return {0, 0};
    }
}

} // namespace

// ---- The Tomahawk truck ----------------------------------------------------------------------

void TomahawkTruckKindClass::CombatStep(GameObjectClass* truck)
{
    if (!truck || !theOrderProcessor) {
        return;
    }
    if (AtLayerStep(truck)) {
        if (truck->action == kActionAfterShot) {
            TruckAfterShot(truck);
        } else {
            // The launcher does not turn by itself: its column is the body's column converted to
            // the directions of the launcher sequence.
            truck->layer2Column =
                GameRuleClass::ScaleDirection(truck, truck->sequence, truck->column, kLauncherSequence);
        }
    }
    // Placing is done on every call, also between layer steps, so the launcher keeps up with a
    // moving body.
    PlaceLayerUnlessFired(truck);
}

void TomahawkTruckKindClass::Draw(GameObjectClass* truck, const MapWindowView& window)
{
    // A null truck gives false for the last argument without IsReloaded being asked.
    DrawLayersInOrder(truck, window, true, false, truck && GameRuleClass::IsReloaded(truck) == 1);
}

// ---- The alien tank --------------------------------------------------------------------------

void AlienTankKindClass::CombatStep(GameObjectClass* tank)
{
    if (!tank || !theOrderProcessor || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // Phases 0 to 3 use the resting sequence and later ones the orbiting sequence. The column is
    // converted while the old sequence is still stored; swapping the next two lines would convert
    // it from the wrong set of directions.
    const int16_t layer = tank->slotIndex < 4 ? kRestingLayer : kOrbitingLayer;
    tank->layer2Column = GameRuleClass::ScaleDirection(tank, tank->layer2Sequence, tank->layer2Column, layer);
    tank->layer2Sequence = layer;
    const bool atStep = AtLayerStep(tank);
    switch (tank->action) {
    case Action::Moving:
        if (atStep) {
            MovingStep(tank, false);
        }
        break;
    case kActionAiming:
        if (atStep) {
            AimingStep(tank, Scatter::Never);
        }
        break;
    case kActionAfterShot:
        // A stepCounter of 0 means that the recoil is still due. It is set to 1 only at a layer
        // step, and later calls then go on to the dispatch without waiting for another one.
        if (tank->stepCounter == 0) {
            // A direction count of 0 is passed on as 1, so the back step always gets a positive
            // count.
            const auto n = static_cast<int32_t>(GameRuleClass::DirectionCount(tank, tank->layer2Sequence));
            const PointClass back =
                DirectionClass().GetBackStep(tank->layer2Column, n > 0 ? n : 1, kRootRecoil);
            GameRuleClass::PlaceSecondLayerFor(tank, tank->layer2Sequence);
            if (atStep) {
                tank->layer2X = static_cast<int16_t>(tank->layer2X + back.x);
                tank->layer2Y = static_cast<int16_t>(tank->layer2Y + back.y);
                tank->stepCounter = 1;
            }
        } else {
            AfterShotDispatch(tank);
        }
        break;
    case Action::TurnOnSpot:
        if (atStep && AwayFromDestination(tank)) {
            TurnTurret(tank, DestinationFacing(tank), false);
        }
        break;
    default:
        break;
    }
    // Runs for every action, after the turret step, so the orbit advances whether or not the tank
    // is fighting.
    Orbit(tank);
}

void AlienTankKindClass::Orbit(GameObjectClass* tank)
{
    // The layer is put back on the body first because the orbit offset below is added to its
    // position; without this the offsets would pile up from call to call.
    GameRuleClass::PlaceSecondLayerFor(tank, tank->layer2Sequence);
    int32_t angle = tank->counter;
    int32_t phase = tank->slotIndex;
    // An angle from a damaged saved game is taken into the table's range.
    angle = ((angle % 360) + 360) % 360;
    // A full cycle has phases 0 to 13: 0 to 3 rest, 4 to 6 swing outward, 7 to 10 circle and 11 to
    // 13 come back in.
    const bool circling = phase >= 7 && phase <= 10;
    int32_t divisor = 20;
    // A smaller divisor means a wider orbit. Outside the circling phases the angle is pinned at
    // 270 while the divisor goes 20, 10, 6 on the way out and 6, 10, 20 on the way in.
    if (tank->layer2Sequence == kOrbitingLayer) {
        if (circling) {
            divisor = 4;
        } else {
            angle = 270;
            divisor = phase == 5 || phase == 12 ? 10 : phase == 6 || phase == 11 ? 6 : 20;
        }
    }
    tank->layer2X = static_cast<int16_t>(tank->layer2X + theCircleCosine[angle] / divisor);
    tank->layer2Y = static_cast<int16_t>(tank->layer2Y + theCircleSine[angle] / divisor - 5);
    const bool atStep = tank->anim.IsStepStart() != 0;
    if (phase < 4) {
        if (atStep) {
            // A resting turn takes 24 steps of 15 degrees. Phase 0 is shorter when it follows
            // phase 13: it starts at 270 and ends after 6 steps.
            angle += 15;
            if (angle > 359) {
                ++phase;
            }
        }
    } else {
        if (circling && atStep) {
            // The divisor is 4 while the orbiting layer circles, so this adds 15 degrees. Another
            // divisor would change the speed and could make the angle miss the exact 270 tested
            // below.
            angle += divisor + 11;
        }
        // A pinned phase passes after one step. A circling phase first leaves 270 for 285 and
        // needs 24 steps to return, so phases 7 to 10 make four full turns.
        if (angle == 270 && atStep) {
            ++phase;
            if (phase > 13) {
                phase = 0;
            }
        }
    }
    // Wraps the angle before it is stored: 345 plus 15 is kept as 0.
    if (angle > 359) {
        angle -= 360;
    }
    tank->counter = static_cast<int16_t>(angle);
    tank->slotIndex = static_cast<uint8_t>(phase);
}

// ---- The walker ------------------------------------------------------------------------------

void WalkerKindClass::CombatStep(GameObjectClass* walker)
{
    if (!walker || !theOrderProcessor || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    if (AtLayerStep(walker)) {
        auto followLegs = [walker] {
            walker->layer2Column =
                GameRuleClass::TurnStep(walker, walker->layer2Column, walker->column, walker->layer2Sequence);
        };
        switch (walker->action) {
        case Action::Moving:
            // The upper body turns one step toward the legs before the firing decision, which thus
            // sees the new facing.
            followLegs();
            FireWhileMoving(walker);
            break;
        case kActionFiring:
            break;
        case kActionAiming:
            AimingStep(walker, Scatter::Never);
            break;
        case kActionAfterShot:
            if (walker->stepCounter == 0) {
                Recoil(walker, kWalkerRecoil);
            } else {
                AfterShotDispatch(walker);
            }
            break;
        default:
            // The upper body may lag by up to 3 columns: 5 against 2 stays, 6 against 2 turns one
            // step.
            if (std::abs(walker->column - walker->layer2Column) >= 4) {
                followLegs();
            }
            break;
        }
    }
    PlaceLayerUnlessFired(walker);
}

void WalkerKindClass::SpawnDamageSmoke(GameObjectClass* walker)
{
    SpawnDamageSmokeAbove(walker, kWalkerLookRise);
}

void WalkerKindClass::UpdateDamageLook(GameObjectClass* walker)
{
    if (!walker || !walker->effects) {
        return;
    }
    const DataRowClass* row = GameRuleClass::GetKindRow(walker);
    const int32_t percent = GameRuleClass::GetHitPointPercent(walker, row ? row->Energy : 0);
    // A walker at 80 percent or more keeps whatever effects are attached.
    if (percent >= 80) {
        return;
    }
    const int16_t look = WalkerLookFor(ExplosionClassOf(walker), percent);
    if (look == 0) {
        return;
    }
    PtrListClass& effects = *walker->effects;
    // The same look at the head is left running, so repeated hits do not restart it. A different
    // one clears the list first: for class 5002, falling from 50 to 40 percent replaces 5200 with
    // 5204.
    if (effects.HasItems()) {
        if (static_cast<const EffectClass*>(effects.GetHead())->effectKind == look) {
            return;
        }
        effects.DeleteAll();
    }
    AttachEffect(walker, look, walker->centreX, walker->centreY - kWalkerLookRise, kLookLife,
                 look == 5200 || look == 5201 ? 1 : 0);
}

void WalkerKindClass::Destroy(GameObjectClass* walker)
{
    const int16_t explosion = walker ? ExplosionClassOf(walker) : 0;
    if (explosion == 0) {
        return;
    }
    PlayDestroySound(walker, explosion);
    const PointClass offset = WalkerBlastOffset(walker->column);
    const uint8_t visible = BlastVisibility(walker);
    EffectClass* blast =
        SpawnEffect(explosion, walker->centreX + offset.x, walker->centreY + offset.y, visible);
    // The follow-up effects take their centre from this blast, so without it none of them is
    // spawned.
    if (!blast) {
        return;
    }
    const int32_t x = blast->centreX;
    const int32_t y = blast->centreY;
    switch (explosion) {
    case 5002:
        SpawnEffect(5013, x, y, visible);
        break;
    case 5003:
        SpawnEffect(5014, x, y, visible);
        break;
    case 5004:
    // Both classes add 5015 and a second effect of their own: 5019 for 5004, 5021 for 5007.
    case 5007:
        // The big explosions blast again while their chain state is their own kind.
        blast->effectCounter = explosion;
        SpawnEffect(5015, x, y, visible);
        SpawnEffect(explosion == 5004 ? 5019 : 5021, x, y, visible);
        break;
    case 5008:
        SpawnEffect(5014, x, y, visible);
        SpawnEffect(5017, x, y, visible);
        SpawnEffect(HasLowColourIndex(walker) ? 5022 : 5020, x, y, visible);
        break;
    // Other classes, such as 5018, get the main explosion alone.
    default:
        break;
    }
}
