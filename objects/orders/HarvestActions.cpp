// The ore cycle of the harvesters (the Earth robot 610 and the alien robot 710) with the
// power plants that take their load (150, 220), and the repair and healing of the support
// vehicles (540, 550, 640, 730).
#include "objects/orders/OrderProcessor.h"

#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "map/CellSearch.h"
#include "objects/GameObject.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"

using orders::AtStep;
using orders::CellOf;
using orders::FindFireTarget;
using orders::Middle;
using orders::ShowLastFrame;
using orders::StartAction;

namespace {

// Runs the harvesters through a chain of numbered actions that hand over to one another. Robot 610
// mines (11), checks its load (10) and then chooses what to do; robot 710 also deploys (12) before
// mining, undeploys (13) before the check and folds (143) after it. At the plant both wait (148),
// work the hatch (153) and unload (154), then search for ore again. A step of 152 marks the visit
// to the plant and sends the shared deploy, undeploy and fold steps down their unloading branch.
// Repair is a separate chain: 130, 5, 6, 132.
constexpr int16_t kEarthHarvester = 610;
constexpr int16_t kToolOut = 5;
constexpr int16_t kRepairing = 6;
constexpr int16_t kLoadCheck = 10;
constexpr int16_t kMining = 11;
constexpr int16_t kDeploy = 12;
constexpr int16_t kUndeploy = 13;
constexpr int16_t kApproach = 130;
constexpr int16_t kToolIn = 132;
constexpr int16_t kFold = 143;
constexpr int16_t kWaitForPlant = 148;
constexpr int16_t kPlantOpen = 150;
constexpr int16_t kHatch = 153;
constexpr int16_t kUnloading = 154;
// Compared with the object's step, not with its action like the codes around it.
constexpr int16_t kToPlantStep = 152;
constexpr int16_t kGoToPlant = 1032;
constexpr int16_t kHarvestAt = 1026;
constexpr int16_t kOpenPlant = 1034;
constexpr int16_t kClosePlant = 1037;
// Game-clock steps a repair takes before the target is whole again.
constexpr int16_t kRepairSteps = 50;
// Mining wraps per cycle, and unloading wraps per load moved into the plant.
constexpr int16_t kMiningWraps = 4;
constexpr int16_t kUnloadWraps = 3;
// The Earth harvester opens its hatch from this frame.
constexpr int32_t kEarthHatchFrame = 2;
// The remembered ore cell packs x by the path grid's stride.
constexpr int32_t kOreCellStride = 120;

bool Wrapped(const GameObjectClass* object)
{
    return AtStep(object) && object->anim.HasWrapped();
}

// Counterpart of Wrapped for sequences that are started on a late frame and run down to their
// first one.
bool WrappedBack(const GameObjectClass* object)
{
    return AtStep(object) && object->anim.HasWrappedBack();
}

bool IsSupportVehicle(int16_t kind)
{
    return kind == 540 || kind == 550 || kind == 640 || kind == 730;
}

// Action a on sequence s with the animation's timing changed and its frame kept.
void Switch(GameObjectClass* object, int16_t action, int16_t sequence)
{
    object->action = action;
    orders::SwitchSequence(object, sequence);
}

// Standing on sequence 0 with nothing to do.
void Stand(GameObjectClass* object)
{
    // Clearing step ends a plant visit: a 152 left behind would send the next deploy or fold down
    // the unloading branch.
    StartAction(object, Action::Idle, 0);
    object->step = 0;
}

// The plant's links become the one harvester, and the plant is asked to open.
void AskPlantToOpen(GameObjectClass* plant, GameObjectClass* harvester)
{
    // The old links go first, so the plant's linked object can only be this harvester; a harvester
    // that loses its place asks again in WaitForPlantStep.
    plant->links->DeleteAll();
    plant->links->AddTail(NewReferenceTo(harvester));
    theOrderProcessor->GiveOrder(plant, kOpenPlant, 0, 0, nullptr);
}

bool IsDropPoint(PointClass drop)
{
    // Only the pair (-1, -1) means "no drop point"; a single -1 still passes.
    return !(drop.x == -1 && drop.y == -1);
}

} // namespace

// ---- Repair and heal ----------------------------------------------------------------------

void OrderProcessorClass::StartRepair(GameObjectClass* object)
{
    // Both tests are made afresh on each call, because RepairApproachStep comes back here once its
    // turn is done. In range and facing brings the tool out, in range but turned away starts the
    // turning action 130, and out of range becomes a move.
    if (GameRuleClass::IsTargetWithinAutoRange(object)) {
        if (GameRuleClass::IsFacingTarget(object)) {
            Switch(object, kToolOut, 5);
        } else {
            Switch(object, kApproach, 1);
        }
        return;
    }
    FollowRepairTarget(object);
}

void OrderProcessorClass::FollowRepairTarget(GameObjectClass* object)
{
    // The move is written straight into the order fields and aims at where the target stands now.
    // If the target is gone, the order stays as it was.
    if (const GameObjectClass* target = FindFireTarget(object)) {
        const PointClass centre = GameRuleClass::GetFrameCentre(target);
        object->targetX = static_cast<int16_t>(centre.x);
        object->targetY = static_cast<int16_t>(centre.y);
        object->order = OrderCode::Move;
    }
}

void OrderProcessorClass::RepairApproachStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    // The range is tested again on each step because the target may drive off during the turn.
    if (!GameRuleClass::IsTargetWithinAutoRange(object)) {
        FollowRepairTarget(object);
        return;
    }
    if (GameRuleClass::TurnTowardTarget(object) && IsSupportVehicle(object->kind)) {
        StartRepair(object);
    }
}

void OrderProcessorClass::RepairToolOutStep(GameObjectClass* object)
{
    if (!Wrapped(object)) {
        return;
    }
    object->action = kRepairing;
    // The column is scaled from the old sequence to sequence 6, so this has to run before sequence
    // is overwritten.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, kRepairing);
    object->sequence = kRepairing;
    ResetAnimation(object, kRepairing);
    object->stepCounter = 0;
}

void OrderProcessorClass::RepairWorkStep(GameObjectClass* object)
{
    GameObjectClass* target = FindFireTarget(object);
    if (!target) {
        return;
    }
    // Counts game-clock steps, not calls, so the length of a repair doesn't depend on how often
    // this runs.
    if (theGameClock && theGameClock->IsStepStart()) {
        ++object->stepCounter;
    }
    // The count has to pass 50, so the work ends on the 51st counted step. Until then the target's
    // hit points don't change at all; they jump to the full Energy value in one go.
    if (object->stepCounter <= kRepairSteps) {
        return;
    }
    const DataRowClass* row = GameRuleClass::GetKindRow(target);
    if (row) {
        target->hitPoints = row->Energy;
    }
    // The tool goes in on the sequence that brought it out, started at its last frame and run
    // backwards; that is why RepairToolInStep waits for a backward wrap.
    StartAction(object, kToolIn, 5);
    ShowLastFrame(object);
    object->stepCounter = 0;
}

void OrderProcessorClass::RepairToolInStep(GameObjectClass* object)
{
    if (!WrappedBack(object)) {
        return;
    }
    object->step = 0;
    object->action = Action::Idle;
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 0);
    object->sequence = 0;
    ResetAnimation(object, 0);
}

// ---- The ore search -----------------------------------------------------------------------

void OrderProcessorClass::SearchOre(GameObjectClass* object)
{
    // The nearest plant is looked up only when none is linked.
    if (!GameRuleClass::GetLinkedObject(object) && !GameRuleClass::FindNearestPowerPlant(object)) {
        // Without a plant the search waits, the order kept.
        return;
    }
    // The first call only counts and the second one searches. If ore isn't found and the order
    // stays, the count is already past 2, so each later call searches at once.
    if (++object->stepCounter < 2) {
        return;
    }
    PointClass from = CellOf(object);
    // The search starts from the last ore cell found, so the robot returns to its old field. Zero
    // means that no cell is remembered, and the robot's own cell is used.
    if (object->altWord != 0) {
        from = {object->altWord / kOreCellStride, object->altWord % kOreCellStride};
    }
    const PointClass ore = theCellSearch
                               ? theCellSearch->FindNearestOreCell(object, static_cast<int16_t>(from.x),
                                                                   static_cast<int16_t>(from.y))
                               : PointClass{-1, -1};
    if (ore.x != -1 || ore.y != -1) {
        object->stepCounter = 0;
        // Cell (7, 35) is stored as 7 * 120 + 35 = 875 and comes back as 875 / 120 = 7 and 875 %
        // 120 = 35. This works only while y stays below 120.
        object->altWord = static_cast<uint16_t>(ore.x * kOreCellStride + ore.y);
        GiveOrder(object, kHarvestAt, Middle(ore.x, theCellSize.x), Middle(ore.y, theCellSize.y), nullptr);
    } else if (object->searchEffort == 0) {
        object->stepCounter = 0;
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    }
}

void OrderProcessorClass::ReturnToPlantAndSearch(GameObjectClass* object)
{
    // The result isn't needed here, as SearchOre makes its own test for a plant.
    GameRuleClass::FindNearestPowerPlant(object);
    Stand(object);
    GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
}

// ---- The mining cycle ---------------------------------------------------------------------

void OrderProcessorClass::BeginMining(GameObjectClass* object)
{
    object->stepCounter = 0;
    if (object->kind == kEarthHarvester) {
        StartAction(object, kMining, kMining);
    } else {
        StartAction(object, kDeploy, kDeploy);
    }
}

void OrderProcessorClass::BeginLoadCheck(GameObjectClass* object)
{
    object->stepCounter = 0;
    StartAction(object, kLoadCheck, kLoadCheck);
}

void OrderProcessorClass::BeginUndeploy(GameObjectClass* object)
{
    object->stepCounter = 0;
    StartAction(object, kUndeploy, kUndeploy);
}

void OrderProcessorClass::BeginFold(GameObjectClass* object)
{
    object->stepCounter = 0;
    // Action 143 has no sequence of its own: it runs the undeploy sequence backwards from its last
    // frame.
    StartAction(object, kFold, kUndeploy);
    ShowLastFrame(object);
}

void OrderProcessorClass::ChooseAfterLoadCheck(GameObjectClass* object)
{
    // A full load goes to the plant; without a drop point the robot just stands. With room left it
    // mines on if there is still ore under its centre, and otherwise searches for a new cell.
    if (GameRuleClass::IsLoadFull(object)) {
        Stand(object);
        const PointClass drop = GameRuleClass::GetDropPoint(object);
        if (IsDropPoint(drop)) {
            GiveOrder(object, kGoToPlant, static_cast<int16_t>(drop.x), static_cast<int16_t>(drop.y),
                      nullptr);
        }
    } else if (GameRuleClass::IsOreAt(object->centreX, object->centreY)) {
        BeginMining(object);
    } else {
        Stand(object);
        object->stepCounter = 0;
        GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
    }
}

void OrderProcessorClass::LoadCheckStep(GameObjectClass* object)
{
    if (!Wrapped(object)) {
        return;
    }
    if (object->kind == kEarthHarvester) {
        ChooseAfterLoadCheck(object);
    } else {
        // Robot 710 has to fold before it may drive, so its choice is made at the end of FoldStep.
        BeginFold(object);
    }
}

void OrderProcessorClass::MiningStep(GameObjectClass* object)
{
    if (!Wrapped(object)) {
        return;
    }
    // Ore is taken once per wrap, so four times a cycle. The load is looked at only after the
    // fourth wrap, even if it fills up earlier.
    GameRuleClass::MineOre(object);
    if (++object->stepCounter < kMiningWraps) {
        return;
    }
    if (object->kind == kEarthHarvester) {
        BeginLoadCheck(object);
    } else {
        BeginUndeploy(object);
    }
}

void OrderProcessorClass::DeployStep(GameObjectClass* object)
{
    if (!Wrapped(object)) {
        return;
    }
    // At the plant nothing is mined: the robot deploys, undeploys at once and goes on to the
    // hatch.
    if (object->step == kToPlantStep) {
        BeginUndeploy(object);
        return;
    }
    object->stepCounter = 0;
    StartAction(object, kMining, kMining);
}

void OrderProcessorClass::UndeployStep(GameObjectClass* object)
{
    if (!Wrapped(object)) {
        return;
    }
    if (object->step == kToPlantStep) {
        BeginUnloadDoor(object);
    } else {
        BeginLoadCheck(object);
    }
}

void OrderProcessorClass::FoldStep(GameObjectClass* object)
{
    if (!WrappedBack(object)) {
        return;
    }
    // After unloading the load check has nothing to decide, so the robot goes straight back to the
    // search.
    if (object->step == kToPlantStep) {
        Stand(object);
        GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
        return;
    }
    ChooseAfterLoadCheck(object);
}

// ---- Docking and unloading at the plant ---------------------------------------------------

void OrderProcessorClass::LookForAnotherPlant(GameObjectClass* object)
{
    GameRuleClass::FindNearestPowerPlant(object);
    // Going idle ends the docking; the new trip starts only if there is a drop point, otherwise
    // the robot stays idle.
    GoIdle(object);
    object->step = 0;
    const PointClass drop = GameRuleClass::GetDropPoint(object);
    if (IsDropPoint(drop)) {
        GiveOrder(object, kGoToPlant, static_cast<int16_t>(drop.x), static_cast<int16_t>(drop.y), nullptr);
    }
}

void OrderProcessorClass::DockTurnStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    // The facing (of sequence 1) in which each robot docks at its plant.
    const int16_t facing = object->kind == kEarthHarvester ? 15 : 9;
    // Turns by one step per call and touches the animation only when the column changes. The plant
    // is asked only once the docking facing is reached.
    const int16_t column = GameRuleClass::TurnStep(object, object->column, facing, 1);
    if (column != object->column) {
        object->column = column;
        GameRuleClass::SetAnimation(object, object->sequence, column);
    }
    if (object->column != facing) {
        return;
    }
    GameObjectClass* plant = GameRuleClass::GetLinkedObject(object);
    if (!plant) {
        LookForAnotherPlant(object);
        return;
    }
    // GoIdle comes before the waiting action is written, so that 148 is the action that remains.
    GoIdle(object);
    object->action = kWaitForPlant;
    AskPlantToOpen(plant, object);
}

void OrderProcessorClass::WaitForPlantStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    GameObjectClass* plant = GameRuleClass::GetLinkedObject(object);
    if (!plant) {
        LookForAnotherPlant(object);
        return;
    }
    if (plant->action == kPlantOpen) {
        if (object->kind == kEarthHarvester) {
            BeginUnloadDoor(object);
        } else {
            // The alien robot deploys and, on its way to the plant, goes on to unload.
            StartAction(object, kDeploy, kDeploy);
        }
    } else if (plant->action == Action::Idle) {
        if (GameRuleClass::GetLinkedObject(plant) != object) {
            AskPlantToOpen(plant, object);
        } else {
            GiveOrder(plant, kOpenPlant, 0, 0, nullptr);
        }
    }
}

void OrderProcessorClass::PlantOpenStep(GameObjectClass* object)
{
    // The object here is the plant. If its harvester is gone, nobody will give the closing order,
    // so it drops the link and stops by itself.
    if (!GameRuleClass::GetLinkedObject(object)) {
        object->links->DeleteAll();
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    }
}

void OrderProcessorClass::BeginUnloadDoor(GameObjectClass* object)
{
    // The hatch uses the load-check sequence, run backwards: UnloadDoorStep waits for the backward
    // wrap.
    StartAction(object, kHatch, kLoadCheck);
    if (object->kind == kEarthHarvester) {
        object->anim.SetFrame(kEarthHatchFrame);
    }
}

void OrderProcessorClass::UnloadDoorStep(GameObjectClass* object)
{
    if (WrappedBack(object)) {
        BeginUnload(object);
    }
}

void OrderProcessorClass::BeginUnload(GameObjectClass* object)
{
    object->stepCounter = 0;
    StartAction(object, kUnloading, kMining);
}

void OrderProcessorClass::UnloadStep(GameObjectClass* object)
{
    // The order of the two tests matters: the counter grows only on a wrap. Wraps one and two
    // return, and the third moves the load.
    if (!Wrapped(object) || ++object->stepCounter < kUnloadWraps) {
        return;
    }
    object->stepCounter = 0;
    // The whole load moves at once: a plant at 40 taking a load of 25 ends at 65, and the robot at
    // 0. If the plant is gone, the robot keeps its load and goes on.
    if (GameObjectClass* plant = GameRuleClass::GetLinkedObject(object)) {
        plant->counter = static_cast<int16_t>(plant->counter + object->counter);
        object->counter = 0;
        // Unlinking frees the plant for the next harvester before it closes.
        plant->links->DeleteAll();
        GiveOrder(plant, kClosePlant, 0, 0, nullptr);
    }
    if (object->kind == kEarthHarvester) {
        Stand(object);
        GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
    } else {
        BeginFold(object);
    }
}
