// The vehicle kinds' own passes: the construction vehicles' wandering, spinning layer, layer
// order and crane, the harvester's load, the wreck deaths and the underground porter and
// quaker. The three kinds with their own turret steps are in TurretVehicleKinds.cpp.
#include "kinds/vehicles/VehicleKinds.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/detail/TurretSteps.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"

using namespace kinds::detail;

namespace {

// Steers the second layer of construction vehicles and harvesters, sends idle vehicles wandering,
// starts wreck deaths and draws vehicles that are underground. Each combat step picks the layer's
// column from the vehicle's state and ends by placing the layer. The truck's crane work is a chain
// held in its action field: turning to the site leads to building, and turning back leads to
// folding. A turning link hands over only on a call that began with the crane already on its
// facing. Orders, attack steps and deaths go through the shared theOrderProcessor.
constexpr int16_t kActionArrivedAtSite = 117;
constexpr int16_t kActionBuilding = 9;
constexpr int16_t kActionCraneRaising = 14;
constexpr int16_t kActionCraneToSite = 123;
constexpr int16_t kActionCraneReturning = 124;
constexpr int16_t kActionCraneFolding = 125;
constexpr int16_t kBuildingSequence = 9;
constexpr int16_t kCraneSequence = 14;
constexpr int32_t kWanderDraw = 20;
constexpr int32_t kWanderSpread = 4;
constexpr int32_t kCraneRecoil = 2;
constexpr int32_t kBlinkColour = 110;

// The second layer takes the body's facing and restarts its animation there.
void SnapLayerToBody(GameObjectClass* object)
{
    // Sequences may have different numbers of directions, so the body's column is rescaled to the
    // layer's sequence before it is used as a layer column.
    object->layer2Column =
        GameRuleClass::ScaleDirection(object, object->sequence, object->column, object->layer2Sequence);
    GameRuleClass::SetSecondAnimation(object, object->layer2Sequence, object->layer2Column);
}

// One crane turn step toward the facing, the layer's animation restarted; whether the crane
// faced it before the step.
bool TurnCraneToward(GameObjectClass* truck, int32_t facing)
{
    // Read before the turn, so the call that brings the crane onto the facing still returns false.
    // The caller's next stage starts one call later, after the crane has been placed there.
    const bool faced = truck->layer2Column == facing;
    truck->layer2Column = GameRuleClass::TurnStep(truck, truck->layer2Column, facing, truck->layer2Sequence);
    GameRuleClass::SetSecondAnimation(truck, truck->layer2Sequence, truck->layer2Column);
    return faced;
}

// The first layer switched to the sequence (column rescaled) with its animation restarted.
void StartSequence(GameObjectClass* object, int16_t action, int16_t sequence)
{
    // The rescale needs the old sequence as its source, so it must run before the sequence field
    // is overwritten below.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, sequence);
    object->action = action;
    object->sequence = sequence;
    GameRuleClass::SetAnimation(object, sequence, object->column);
}

// Turns the crane toward the fire target and attacks once it is lined up. A target is left alone
// only when both sides have an owner and the two are allies, so an object without an owner is
// still aimed at.
void CraneAiming(GameObjectClass* truck)
{
    const GameObjectClass* target = orders::FindFireTarget(truck);
    if (!target || (truck->owner && target->owner && truck->owner->IsAlly(target->owner))) {
        return;
    }
    const int32_t facing = TurretFacing(truck, {target->centreX, target->centreY});
    // Taken before TurnTurret can move the layer, so the attack step waits for a call that starts
    // with the crane on the facing.
    const bool faced = truck->layer2Column == facing;
    TurnTurret(truck, facing, true);
    if (faced) {
        theOrderProcessor->AttackStep(truck);
    }
}

// Turns the crane toward the linked building site and, once it faced it, switches the truck to
// building. Without a linked site nothing changes and the truck stays in this action.
void CraneToSite(GameObjectClass* truck)
{
    const GameObjectClass* site = GameRuleClass::GetLinkedObject(truck);
    if (!site) {
        return;
    }
    // A layer sequence without directions gives no facing to compute, so the crane's present
    // column stands in for it.
    const auto n = static_cast<int32_t>(GameRuleClass::DirectionCount(truck, truck->layer2Sequence));
    int32_t facing = n > 0 ? DirectionClass().GetFacing(GameRuleClass::GetMountPoint(truck),
                                                        GameRuleClass::GetFrameCentre(site), n)
                           : truck->layer2Column;
    // Rounds down to a multiple of 3, so 7 and 8 both become 6 while 9 stays. The crane has to
    // reach exactly this rounded column before building starts.
    facing -= facing % 3;
    if (!TurnCraneToward(truck, facing)) {
        return;
    }
    truck->order = kNoOrder;
    truck->stepCounter = 0;
    StartSequence(truck, kActionBuilding, kBuildingSequence);
    // The sound plays only for a truck that is on screen and not in a dark cell, so building out
    // of the player's sight stays silent.
    if (GameRuleClass::IsOnScreen(truck, theFocusMapView) == 1 && theMapGrid &&
        !theMapGrid->IsCellDark(truck) && theSoundManager) {
        theSoundManager->Play("Constructor.wav", 1);
    }
}

// Turns the crane back to the body's facing, rescaled to the layer's sequence, and then starts the
// folding action.
void CraneReturning(GameObjectClass* truck)
{
    const int32_t facing =
        GameRuleClass::ScaleDirection(truck, truck->sequence, truck->column, truck->layer2Sequence);
    if (!TurnCraneToward(truck, facing)) {
        return;
    }
    StartSequence(truck, kActionCraneFolding, kCraneSequence);
    // The crane folds by playing the raising sequence backwards, from its last frame.
    const uint32_t frames =
        truck->spriteSet ? truck->spriteSet->GetFrameCount(kCraneSequence, truck->column) : 0;
    // Must follow StartSequence, which restarts the animation. With 8 frames it starts at frame 7.
    // The test for 0 frames comes before the subtraction, so a missing sprite set or an empty
    // sequence gives frame 0.
    truck->anim.SetFrame(frames > 0 ? static_cast<int32_t>(frames) - 1 : 0);
}

} // namespace

// ---- Wandering -----------------------------------------------------------------------------

void WanderingVehicleKindClass::WanderStep(GameObjectClass* vehicle)
{
    // These tests come before the draws, so a vehicle that is busy, ordered or holding a build
    // item takes nothing from the shared theRandom.
    if (vehicle->action != Action::Idle || vehicle->step != 0 || vehicle->order != kNoOrder ||
        vehicle->buildItem || !theRandom || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    if (theRandom->DrawIndex() % kWanderDraw != 0 || theRandom->DrawIndex() % kWanderDraw != 0) {
        return;
    }
    const PointClass cell = orders::CellOf(vehicle);
    const PointClass spot =
        WorldServices("FindScatterPoint")
            .FindScatterPoint(vehicle->owner, vehicle, cell.x, cell.y, kWanderSpread, kWanderSpread);
    // An x of -1 counts as no spot found. Any rejected spot just ends this call, and the vehicle
    // has to win both draws again.
    if (spot.x == -1 || spot == cell ||
        GameRuleClass::IsNearPlayerArea(spot.x, spot.y, vehicle->owner, 1) == 0) {
        return;
    }
    theOrderProcessor->GiveOrder(vehicle, OrderCode::Move, orders::Corner(spot.x, theCellSize.x),
                                 orders::Corner(spot.y, theCellSize.y), nullptr);
}

// The wander step runs before Update, so a move order given here is already in place when the
// order processor handles the same vehicle.
void WanderingVehicleKindClass::RunAll()
{
    ForEachObject([this](GameObjectClass* vehicle) {
        WanderStep(vehicle);
        if (theOrderProcessor) {
            theOrderProcessor->Update(vehicle);
        }
        StepAttachedEffects(vehicle);
    });
}

// ---- Wrecks ----------------------------------------------------------------------------------

void WreckVehicleKindClass::UpdateBurning(GameObjectClass* vehicle)
{
    // The Dying test lets the death begin only once, even though hit points stay at 0 on later
    // calls.
    if (!vehicle || vehicle->hitPoints > 0 || vehicle->lifeState == LifeState::Dying || !theOrderProcessor) {
        return;
    }
    theOrderProcessor->BeginDeath(vehicle);
    vehicle->order = kNoOrder;
}

// ---- The Earth harvester ---------------------------------------------------------------------

void EarthMoonStoneRobotKindClass::CombatStep(GameObjectClass* harvester)
{
    if (!harvester) {
        return;
    }
    const auto* row = dynamic_cast<const UnitRowClass*>(GameRuleClass::GetKindRow(harvester));
    // With a CuredValue of 700 the limit is 350, so a counter of 349 shows column 0 and 350 shows
    // column 1. Without a unit row the limit is 0, and even an empty harvester shows column 1.
    const int32_t half = row ? row->CuredValue / 2 : 0;
    harvester->layer2Column = harvester->counter >= half ? 1 : 0;
    PlaceLayerUnlessFired(harvester);
}

// ---- The alien construction ship and robot -------------------------------------------------

void AlienConstructionShipKindClass::CombatStep(GameObjectClass* ship)
{
    if (!ship) {
        return;
    }
    if (AtLayerStep(ship)) {
        if (ship->action == Action::Moving) {
            const auto n = static_cast<int32_t>(GameRuleClass::DirectionCount(ship, ship->layer2Sequence));
            // One column per layer step, wrapping at the direction count: with 8 directions column
            // 7 is followed by 0. A count of 0 also ends at column 0.
            ship->layer2Column = static_cast<int16_t>(ship->layer2Column + 1);
            if (ship->layer2Column >= n) {
                ship->layer2Column = 0;
            }
        } else if (ship->action == kActionArrivedAtSite) {
            SnapLayerToBody(ship);
        }
    }
    // Runs on each call, including those where no layer step was due, so the layer keeps up with a
    // moving body.
    PlaceLayerUnlessFired(ship);
}

void AlienConstructionRobotKindClass::Draw(GameObjectClass* robot, const MapWindowView& window)
{
    DrawLayersInOrder(robot, window, true, true, true);
}

// ---- The Earth construction truck ----------------------------------------------------------

void EarthConstructionTruckKindClass::CombatStep(GameObjectClass* truck)
{
    if (!truck || !theOrderProcessor || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // Only the turning and the attack are paced by the layer step. The action then decides what
    // the crane does, and actions not listed leave its column as it is.
    if (AtLayerStep(truck)) {
        switch (truck->action) {
        case Action::Moving:
            if (AwayFromDestination(truck)) {
                TurnTurret(truck, DestinationFacing(truck), true);
            }
            break;
        case kActionCraneRaising:
        case kActionCraneFolding:
            SnapLayerToBody(truck);
            break;
        case kActionAiming:
            CraneAiming(truck);
            break;
        case kActionAfterShot:
            // The recoil belongs to the first count after a shot; from then on the attack step
            // carries the action forward.
            if (truck->stepCounter == 0) {
                Recoil(truck, kCraneRecoil);
            } else {
                theOrderProcessor->AttackStep(truck);
            }
            break;
        case kActionCraneToSite:
            CraneToSite(truck);
            break;
        case kActionCraneReturning:
            CraneReturning(truck);
            break;
        default:
            break;
        }
    }
    PlaceLayerUnlessFired(truck);
}

// ---- Underground travel ----------------------------------------------------------------------

void UnderGroundPorterKindClass::AddToCells(GameObjectClass* porter)
{
    // Leaving an underground porter out of the cells means that code which finds objects through
    // the cell lists does not meet it there.
    if (!porter || !theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0 ||
        GameRuleClass::IsUndergroundAction(porter)) {
        return;
    }
    PointClass topLeft;
    PointClass bottomRight;
    GameRuleClass::CoverFrameCells(GameRuleClass::CurrentFrame(porter), porter->drawX, porter->drawY, topLeft,
                                   bottomRight, true);
    // A frame box with no part on the map is added to no cell; otherwise the corners are clipped
    // and both are inclusive.
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            if (MapCellClass* cell = theMapGrid->GetCell(x, y)) {
                cell->Add(porter);
            }
        }
    }
}

void UnderGroundPorterKindClass::Draw(GameObjectClass* porter, const MapWindowView& window)
{
    if (!porter || !porter->spriteSet) {
        return;
    }
    const SpriteSetClass* set = porter->spriteSet;
    const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(porter);
    const PointClass at{porter->drawX, porter->drawY};
    // Only the lowest bit counts, so a targetBlink counting down 4, 3, 2, 1 tints the porter on 3
    // and 1.
    const bool tinted = (porter->targetBlink & 1) != 0;
    const bool underground = GameRuleClass::IsUndergroundAction(porter) != 0;
    // The shadow's size and offset come from the set's first frame.
    auto shadow = [&] {
        if (const SpriteFrameClass* first = set->GetFrame(0, 0, 0)) {
            TintScaledFrameInView(set, frame, {at.x + first->shadowOffsetX, at.y + first->shadowOffsetY},
                                  kBlinkColour, first->shadowWidthPercent, first->shadowHeightPercent,
                                  window);
        }
    };
    // A tinted porter gets its shadow and a tinted body even underground, and the silhouette below
    // is then drawn over them. Above ground and untinted, it takes the last branch with the plain
    // body instead.
    if (tinted) {
        shadow();
        DrawKindFrameInView(set, frame, at, porter->colour, true, false, window);
    }
    if (underground) {
        TintScaledFrameInView(set, frame, at, kBlinkColour, 100, 100, window);
    } else if (!tinted) {
        shadow();
        DrawKindFrameInView(set, frame, at, porter->colour, false, false, window);
    }
}

void UnderGroundPorterKindClass::DrawUnderground(const MapWindowView& window)
{
    for (GameObjectClass* porter : objects) {
        if (GameRuleClass::IsUndergroundAction(porter)) {
            Draw(porter, window);
        }
    }
}

void EarthQuakerKindClass::DrawUnderground(const MapWindowView& window)
{
    for (GameObjectClass* quaker : objects) {
        if (GameRuleClass::IsUndergroundAction(quaker)) {
            // The qualified name calls the root's Draw directly, bypassing any override in the
            // classes between.
            ObjectKindClass::Draw(quaker, window);
        }
    }
}
