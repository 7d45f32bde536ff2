// The per-tick update of the base order processor: its sequence, the one table of handlers
// by action state, the order-level steps (idle, attack, pursue, attack in range, hold, to the
// linked object, building), firing, aiming and reloading, and construction work.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/SpriteSet.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/PointNode.h"
#include "objects/WorldServices.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>
#include <array>

namespace {

using orders::AtStep;
using orders::CellOf;
using orders::Corner;
using orders::FindFireTarget;
using orders::Middle;
using orders::RestartOn;
using orders::SwitchSequence;

using Handler = void (OrderProcessorClass::*)(GameObjectClass*);

struct ActionRow {
    int16_t action;
    Handler handler; // null: no handler here, the state runs nothing
};

using P = OrderProcessorClass;

// Every action state that has a per-tick handler. A row without a handler runs nothing, as
// does every action missing here (115, marked for removal, and the plain markers 124, 127,
// 133, 136, 142, 149, 151, 158, 177, 179 and 183).
constexpr ActionRow kActionTable[] = {
    {0, &P::IdleStep},
    {1, &P::MoveStep},
    {2, &P::BuildStep},
    {3, &P::DeathStep},
    {5, &P::RepairToolOutStep},
    {6, &P::RepairWorkStep},
    {9, &P::ConstructionWorkStep},
    {10, &P::LoadCheckStep},
    {11, &P::MiningStep},
    {12, &P::DeployStep},
    {13, &P::UndeployStep},
    {14, &P::CraneUpStep},
    {18, &P::GeneratorBlinkStep},
    {19, &P::DoorOpeningStep},
    {21, &P::DoorOpenStep},
    {22, &P::WaitThenStopStep},
    {23, &P::PlayOnceStep},
    {24, &P::ModeActionStep},
    {26, &P::ModeActionStep},
    {28, &P::ModeChangeStep},
    {35, &P::DigInStep},
    {36, &P::SurfaceStep},
    {39, &P::ParachuteLandStep},
    {101, &P::SellStep},
    {110, &P::AttackWaitStep},
    {112, &P::ReloadWaitStep},
    {114, &P::AimTurnStep},
    {117, &P::FaceSiteStep},
    {118, &P::SequenceTwoStep},
    {119, &P::ProgressColumnStep},
    {122, &P::AfterShotStep},
    {125, &P::CraneDownStep},
    {126, &P::PursueWaitStep},
    {128, &P::FireStep},
    {130, &P::RepairApproachStep},
    {132, &P::RepairToolInStep},
    {134, &P::TakeOffStep},
    {135, &P::LandingStep},
    {137, &P::AttackStanceStep},
    {138, &P::LeaveAttackStanceStep},
    {139, &P::AttackStanceTurnStep},
    {140, &P::DeathTurnStep},
    {141, &P::DoorClosingStep},
    {143, &P::FoldStep},
    {147, &P::DockTurnStep},
    {148, &P::WaitForPlantStep},
    {150, &P::PlantOpenStep},
    {153, &P::UnloadDoorStep},
    {154, &P::UnloadStep},
    {155, &P::LaunchPauseStep},
    {156, &P::BuildProgressStep},
    {157, &P::ReleaseProductStep},
    {159, &P::TurretTurnStep},
    {162, &P::TransportLoadOpenStep},
    {163, &P::TransportUnloadOpenStep},
    {165, &P::TransportTurnStep},
    {166, &P::TransportBoardWaitStep},
    {167, &P::TransportUnloadStep},
    {168, &P::TransportCloseStep},
    {169, &P::TunnelTravelStep},
    {170, &P::TunnelStartStep},
    {171, &P::TunnelTurnStep},
    {172, &P::SurfaceTurnStep},
    {173, &P::InfantryFireStep},
    {174, &P::FidgetStep},
    {186, &P::GuardWaitStep},
    {Action::TurnOnSpot, &P::TurnOnSpotStep},
    {Action::Halted, &P::HaltStep},
};

// The table spread over the action values, so the action stage finds its handler by index.
constexpr int32_t kActionLimit = Action::Halted + 1;

// Runs while compiling, so a row with an action outside the array stops the build instead of
// writing past its end. The braces fill the index with null first, which makes actions without a
// row run nothing.
constexpr std::array<Handler, kActionLimit> MakeHandlerIndex()
{
    std::array<Handler, kActionLimit> index{};
    for (const ActionRow& row : kActionTable) {
        index[static_cast<size_t>(row.action)] = row.handler;
    }
    return index;
}

constexpr std::array<Handler, kActionLimit> kHandlerByAction = MakeHandlerIndex();

// Stays below the 16-bit maximum of 65535. Update stops the count here, since a wrap to 0 would
// look like a volley just fired.
constexpr uint16_t kTicksSinceVolleyLimit = 60000;
constexpr int16_t kCobra = 20;
constexpr int16_t kHover = 50;
constexpr int16_t kTomahawkTruck = 600;
constexpr int16_t kEarthHarvester = 610;
constexpr int16_t kWalker = 690;
constexpr int16_t kConstructionTruck = 720;
constexpr int16_t kBigBowl = 724;
constexpr int16_t kBarrier = 316;
// Sequence and action share this number, as they do for 9 below: the value is written to both, and
// the action table finds CraneUpStep and ConstructionWorkStep by it.
constexpr int16_t kCraneSequence = 14;
constexpr int16_t kWorkSequence = 9;
constexpr int16_t kBuildSequence = 2;

bool IsUnit(const GameObjectClass* object)
{
    return object->category == Category::Infantry || object->category == Category::Vehicle ||
           object->category == Category::AirCraft;
}

bool InGoalCell(const GameObjectClass* object)
{
    const PointClass cell = CellOf(object);
    return cell.x == object->goalCellX && cell.y == object->goalCellY;
}

// SwitchSequence with the action.
void SwitchTo(GameObjectClass* object, int16_t sequence, int16_t action)
{
    SwitchSequence(object, sequence);
    object->action = action;
}

// Layer 2 restarted on (sequence, column): the delay of the sequence's first frame and the
// frame count of the column.
void RestartSecondLayer(GameObjectClass* object, int16_t sequence, int16_t column)
{
    // The rate comes from frame 0 of column 0 whatever the column is; the frame count comes from
    // the column itself. Without a sprite set both are 0.
    const SpriteSetClass* set = object->spriteSet;
    const SpriteFrameClass* first = set ? set->GetFrame(sequence, 0, 0) : nullptr;
    object->anim2.Reset(first ? first->animationRate : 0,
                        set ? static_cast<int32_t>(set->GetFrameCount(sequence, column)) : 0);
}

// The construction truck raises its crane over its site: sequence 14 and its second layer.
void RaiseCrane(GameObjectClass* object)
{
    // RestartOn comes before the second layer is worked out, because ScaleDirection then reads the
    // column as a direction of sequence 14.
    object->stepCounter = 0;
    RestartOn(object, kCraneSequence);
    object->action = kCraneSequence;
    object->layer2Column =
        GameRuleClass::ScaleDirection(object, kCraneSequence, object->column, kSecondLayerAction);
    RestartSecondLayer(object, kSecondLayerAction, object->layer2Column);
}

// "Constructor.wav" when the object is in view.
void PlayConstructorSound(const GameObjectClass* object)
{
    if (theSoundManager && GameRuleClass::IsOnScreen(object, theFocusMapView) && theMapGrid &&
        !theMapGrid->IsCellDark(object)) {
        theSoundManager->Play("Constructor.wav", 1);
    }
}

// The build item's progress as a column of sequence 2: D x min(progress, total - 1) / total;
// an item without a total time shows the last column.
int16_t ProgressColumn(const GameObjectClass* object)
{
    // The object must have a build item. With 8 columns and a total of 200, progress 50 gives
    // column 2, and progress 200 is cut to 199, giving 1592 / 200 = 7. Without that cut a finished
    // item would give column 8, one past the last.
    const BuildItemClass* item = object->buildItem;
    const int32_t d = static_cast<int32_t>(GameRuleClass::DirectionCount(object, kBuildSequence));
    if (item->totalTime <= 0) {
        return static_cast<int16_t>(std::max(0, d - 1));
    }
    const int32_t progress = std::min<int32_t>(item->progress, item->totalTime - 1);
    return static_cast<int16_t>(d * progress / item->totalTime);
}

void ShowProgress(GameObjectClass* object)
{
    const int16_t column = ProgressColumn(object);
    if (column != object->column) {
        object->column = column;
        OrderProcessorClass::ChangeAnimation(object, object->sequence, column);
    }
}

// Every unit in the cell other than the object, in list order, except those `skip` names.
template <class Skip, class Visit>
void ForUnitsInCell(const GameObjectClass* object, PointClass cell, Skip skip, Visit visit)
{
    // A missing map, or a cell the map does not have, gives an empty walk. The visitor runs while
    // the cell's list is being walked, so it should give orders and not take units out of the
    // list.
    const MapCellClass* list = theMapGrid ? theMapGrid->GetCell(cell.x, cell.y) : nullptr;
    if (!list) {
        return;
    }
    for (ObjectBaseClass* item : *list) {
        auto* other = static_cast<GameObjectClass*>(item);
        if (other != object && IsUnit(other) && !skip(other)) {
            visit(other);
        }
    }
}

} // namespace

// ---- Update -------------------------------------------------------------------------------

void OrderProcessorClass::Update(GameObjectClass* object)
{
    // One tick runs in a fixed order: the animation, the check for a lost target, the start of a
    // stored order, the handler of the action state, fire on the move, then the drawing place and
    // the second layer. The target check comes before StartOrder so that the orders it gives can
    // start in this tick.
    constexpr int16_t kBackwardActions[] = {125, 132, 138, 143, 153, 168};
    constexpr int16_t kHeldLastFrameActions[] = {139, 112, 128, 122};
    object->blocker = nullptr;

    const bool backward = std::find(std::begin(kBackwardActions), std::end(kBackwardActions),
                                    object->action) != std::end(kBackwardActions);
    if (backward) {
        object->anim.StepBack();
    } else {
        object->anim.Step();
    }
    // Done after the step above, so for kind 20 the last frame replaces the one just reached for
    // as long as one of these four states lasts.
    if (object->kind == kCobra &&
        std::find(std::begin(kHeldLastFrameActions), std::end(kHeldLastFrameActions), object->action) !=
            std::end(kHeldLastFrameActions)) {
        object->anim.SetFrame(object->anim.frameCount - 1);
    }

    if (GameRuleClass::IsAttackStep(object)) {
        const GameObjectClass* target = FindFireTarget(object);
        // Both owners must be present for an alliance to count. A target that has become an ally
        // is dropped just like one that is gone.
        const bool allied = target && target->owner && object->owner && object->owner->IsAlly(target->owner);
        if (!target || allied) {
            object->targetPlayer = kNoTargetPlayer;
            if (object->category == Category::AirCraft) {
                if (object->kind == kCobra || object->kind == kHover) {
                    GiveOrder(object, OrderCode::Move, object->targetX, object->targetY, nullptr);
                }
            } else {
                if (object->action != Action::Moving) {
                    object->order = OrderCode::Stop;
                }
                object->volleyShots = 0;
                // Step 183 falls back to 182; 184 and 186 continue as an attack-move to the last
                // target point; steps not named go to 0, and a harvester searches for ore again.
                // GiveOrder comes after the stop order above, so the order it gives is the later
                // one.
                switch (object->step) {
                case 182:
                    object->pendingStep = 182;
                    break;
                case 183:
                    object->step = 182;
                    object->pendingStep = 182;
                    break;
                case 184:
                case 186:
                    object->step = 0;
                    object->pendingStep = 0;
                    GiveOrder(object, OrderCode::AttackMove, object->targetX, object->targetY, nullptr);
                    break;
                default:
                    object->step = 0;
                    object->pendingStep = 0;
                    if (GameRuleClass::IsHarvester(object)) {
                        GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
                    }
                    break;
                }
            }
        }
    }
    if (GameRuleClass::IsTargetWorkStep(object) && !FindFireTarget(object)) {
        object->order = OrderCode::Stop;
        object->pendingStep = 0;
    }
    // The sum is made in 32 bits and capped before it goes back into 16. FireStep sets the count
    // to 0 when a volley is spent.
    if (AtStep(object)) {
        object->ticksSinceVolley =
            static_cast<uint16_t>(std::min<int32_t>(object->ticksSinceVolley + 1, kTicksSinceVolleyLimit));
    }

    // A 0 means the order's target was not found. The rest of the tick is skipped: handler,
    // drawing place and second layer alike.
    if (!StartOrder(object)) {
        return;
    }

    // Read after StartOrder, so a state that an order has just set runs in this tick. The copy is
    // kept because a handler may change the action, and the test for fire on the move below is
    // about the state that ran.
    const int16_t action = object->action;
    if (action >= 0 && action < kActionLimit) {
        if (const Handler handler = kHandlerByAction[static_cast<size_t>(action)]) {
            (this->*handler)(object);
        }
    }
    // An object whose owner has computerFlag set fires ahead only with step 1 and no second layer.
    // For others a pending step 1 is enough, and kind 600 aims and fires even with a second layer.
    if (action == Action::Moving && object->category != Category::Infantry) {
        const bool turret = GameRuleClass::HasSequence(object, kSecondLayerAction) != 0;
        if (object->owner && object->owner->computerFlag) {
            if (object->step == 1 && !turret) {
                GameRuleClass::AutoFireAhead(object);
            }
        } else if ((object->step == 1 || object->pendingStep == 1) &&
                   (!turret || object->kind == kTomahawkTruck)) {
            AimAndFireTurret(object);
        }
    }

    GameRuleClass::UpdateDrawPosition(object);
    if (GameRuleClass::HasSequence(object, kSecondLayerAction)) {
        object->anim2.Step();
        object->layer2Sequence = kSecondLayerAction;
        RunKindCombatStep(object);
    }
}

void OrderProcessorClass::RunKindCombatStep(GameObjectClass* object)
{
    if (object->kindObject) {
        object->kindObject->CombatStep(object);
    }
}

// ---- The idle step ------------------------------------------------------------------------

void OrderProcessorClass::IdleStep(GameObjectClass* object)
{
    // A stored order goes first: the idle step decides when nothing waits, and on the ticks that
    // AtStep lets through. What it does depends on the step, which outlives the action state, so
    // an object that falls idle after a move finds here what it moved for.
    if (object->order != kNoOrder || !AtStep(object)) {
        return;
    }
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    switch (object->step) {
    case 9:
        // A builder whose move back to its site ended while it was halted (its goal cell taken
        // when it walked on) stands here arrived: nothing else starts its work again, and its
        // site, built only by working builders, would keep it for good.
        if (object->orderPhase == 3) {
            object->orderPhase = 1;
            object->order = 1017;
        }
        break;
    case 2:
        if (object->category == Category::Infantry) {
            theInfantryOrderProcessor->LeaveTrainingCentre(object);
        } else {
            GoToLinkedStep(object);
        }
        break;
    case 126:
        if (GameObjectClass* target = FindFireTarget(object)) {
            GiveOrder(object, OrderCode::Pursue, 0, 0, target);
        } else {
            object->step = 0;
        }
        break;
    case 144:
        if (GameRuleClass::IsOreAt(object->centreX, object->centreY)) {
            const PointClass cell = CellOf(object);
            object->orderPhase = 1;
            object->order = 1028;
            // One number for the cell, column first: cell (3, 5) becomes 3 * kPathGridStride + 5.
            object->altWord = static_cast<uint16_t>(cell.x * kPathGridStride + cell.y);
        } else {
            GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
        }
        break;
    case 152: {
        const PointClass drop = GameRuleClass::GetDropPoint(object);
        // A drop point of (-1, -1) means there is none now. The step stays 152, so the next idle
        // step asks again.
        if (drop.x == -1 && drop.y == -1) {
            object->orderPhase = 1;
            break;
        }
        const PointClass dropCell{drop.x / w, drop.y / h};
        const PointClass cell = CellOf(object);
        if (dropCell == cell) {
            object->orderPhase = 1;
            object->order = 1033;
            break;
        }
        const int32_t dx = dropCell.x - cell.x;
        const int32_t dy = dropCell.y - cell.y;
        // A squared distance of up to 2 takes in the eight cells around: (1, 1) gives 2, while (2,
        // 0) gives 4. Units are thus sent off the drop cell when the object stands next to it and
        // cannot enter. Harvesters of the same network player are passed over.
        if (theMapGrid && !theMapGrid->CanEnterCell(object, dropCell.x, dropCell.y) &&
            dx * dx + dy * dy <= 2) {
            ForUnitsInCell(
                object, dropCell,
                [&](const GameObjectClass* other) {
                    return GameRuleClass::IsHarvester(other) &&
                           GameRuleClass::IsSameNetworkPlayer(object, other);
                },
                [&](GameObjectClass* other) {
                    SendIdleUnitAside(other, static_cast<int16_t>(dropCell.x),
                                      static_cast<int16_t>(dropCell.y));
                });
        }
        GiveOrder(object, 1032, Corner(dropCell.x, w), Corner(dropCell.y, h), nullptr);
        break;
    }
    case 163:
        UnloadHereOrScatter(object);
        break;
    case 164:
        if (InGoalCell(object)) {
            if (GameObjectClass* linked = GameRuleClass::GetLinkedObject(object)) {
                linked->firedAhead = 0;
            }
            object->step = 0;
        } else {
            const PointClass goal{object->goalCellX, object->goalCellY};
            if (theMapGrid && !theMapGrid->CanEnterCell(object, goal.x, goal.y)) {
                ForUnitsInCell(
                    object, goal, [](const GameObjectClass*) { return false; },
                    [&](GameObjectClass* other) {
                        SendIdleUnitAside(other, object->goalCellX, object->goalCellY);
                    });
            }
            GiveOrder(object, OrderCode::Move, Corner(goal.x, w), Corner(goal.y, h), nullptr);
            // Set after GiveOrder so that it stands: the move then brings the object back to step
            // 164, and the goal cell is tested again when it falls idle.
            object->pendingStep = 164;
        }
        break;
    default:
        RouteStep(object);
        break;
    }
}

// Handles the steps of a route. Step 181 acts in phase 3 and sets the phase to 1, so one arrival
// gives one leg; 184 and 186 repeat the attack-move to the stored target point when the object
// falls idle.
void OrderProcessorClass::RouteStep(GameObjectClass* object)
{
    switch (object->step) {
    case 180:
        FollowNextWaypoint(object);
        break;
    case 181:
        if (object->orderPhase == 3) {
            object->orderPhase = 1;
            PatrolBack(object);
        }
        break;
    case 184:
    case 186:
        GiveOrder(object, OrderCode::AttackMove, object->targetX, object->targetY, nullptr);
        break;
    default:
        break;
    }
}

// RemoveHead hands the node over, so it is deleted here, after its coordinates have gone into the
// order. With the list empty the route is over and the step becomes 0.
void OrderProcessorClass::FollowNextWaypoint(GameObjectClass* object)
{
    if (auto* next = static_cast<PointNodeClass*>(object->waypoints->RemoveHead())) {
        GiveOrder(object, OrderCode::FollowWaypoints, static_cast<int16_t>(next->x),
                  static_cast<int16_t>(next->y), nullptr);
        delete next;
    } else {
        object->step = 0;
    }
}

// One node serves for a patrol between two places. GetHead leaves it in the list, the order takes
// its point, and then the point is overwritten. From A with B in the node, the object sets out for
// B while the node turns into A. The order has to be given before the overwrite.
void OrderProcessorClass::PatrolBack(GameObjectClass* object)
{
    if (auto* next = static_cast<PointNodeClass*>(object->waypoints->GetHead())) {
        GiveOrder(object, OrderCode::Patrol, static_cast<int16_t>(next->x), static_cast<int16_t>(next->y),
                  nullptr);
        // The place just reached: the next leg goes back there.
        next->x = Corner(object->goalCellX, theCellSize.x);
        next->y = Corner(object->goalCellY, theCellSize.y);
    } else {
        object->step = 0;
    }
}

// In the goal cell unloading opens at once; elsewhere the object moves first. If no cell is found,
// or the one found is its own, nothing is changed and step 163 tries again at the next idle step.
void OrderProcessorClass::UnloadHereOrScatter(GameObjectClass* object)
{
    if (InGoalCell(object)) {
        object->action = 163;
        SwitchSequence(object, 5);
        return;
    }
    const PointClass cell = CellOf(object);
    const PointClass scatter =
        WorldServices("FindScatterPoint").FindScatterPoint(object->owner, object, cell.x, cell.y, 4, 4);
    if (scatter.x != -1 && scatter != cell) {
        object->order = OrderCode::Move;
        object->pendingStep = 163;
        object->targetX = Corner(scatter.x, theCellSize.x);
        object->targetY = Corner(scatter.y, theCellSize.y);
    }
}

// ---- The attack steps ---------------------------------------------------------------------

namespace {

// The decision an object returns to by its step after reloading, turning or firing, and
// what AfterShotStep does: the body back in sequence 0 with the step as its action before
// the decision, and the order given instead once the volley is spent (0: the decision).
struct StepDecision {
    int16_t step;
    Handler handler;
    bool standsInSequenceZero;
    int16_t spentOrder;
};

// Rows with a spentOrder of 0 decide again even after the last shot of a volley, so steps 110,
// 126, 177 and 186 go on by themselves, while the other four stop or go back to holding.
constexpr StepDecision kStepDecisions[] = {
    {110, &P::AttackStep, true, 0},
    {126, &P::PursueStep, true, 0},
    {127, &P::AttackInRangeStep, true, OrderCode::Stop},
    {158, &P::CheckAttackTarget, false, OrderCode::Stop},
    {177, &P::AttackPointStep, true, 0},
    {179, &P::AimAtPoint, true, OrderCode::Stop},
    {183, &P::HoldStep, true, OrderCode::Hold},
    {186, &P::GuardStep, true, 0},
};

const StepDecision* FindStepDecision(int16_t step)
{
    for (const StepDecision& d : kStepDecisions) {
        if (d.step == step) {
            return &d;
        }
    }
    return nullptr;
}

} // namespace

void OrderProcessorClass::RunStepDecision(GameObjectClass* object)
{
    if (const StepDecision* decision = FindStepDecision(object->step)) {
        (this->*decision->handler)(object);
    }
}

// Leaves the object in one of three states: 128 fires, 112 waits for the reload, 114 turns. As a
// rule the handlers of 112 and 114 come back to the decision of the step, and from there to this
// method, until the object is aimed and loaded.
void OrderProcessorClass::AimDecision(GameObjectClass* object)
{
    constexpr int16_t kFire = 128;
    constexpr int16_t kReload = 112;
    constexpr int16_t kTurn = 114;
    if (GameRuleClass::IsAimedAtTarget(object)) {
        SwitchTo(object, 0, GameRuleClass::IsReloaded(object) ? kFire : kReload);
    } else {
        SwitchTo(object, 1, kTurn);
    }
}

// Two range tests follow each other: first the goal cell, then the target itself. With the goal
// cell out of range and a target found, the object moves closer. With the cell in range but not
// the target, the attack is given up.
void OrderProcessorClass::AttackStep(GameObjectClass* object)
{
    if (!GameRuleClass::IsGoalCellInRange(object)) {
        if (FindFireTarget(object)) {
            object->order = OrderCode::Move;
        }
    } else if (GameRuleClass::IsTargetInRange(object)) {
        AimDecision(object);
    } else if (GameRuleClass::IsHarvester(object)) {
        GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
    } else {
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    }
}

void OrderProcessorClass::PursueStep(GameObjectClass* object)
{
    if (GameRuleClass::IsTargetInRange(object)) {
        AimDecision(object);
    } else if (const GameObjectClass* target = FindFireTarget(object)) {
        // The target point follows the target on each such call, so a later move start goes to
        // where it is now. With no target left nothing is ordered.
        const PointClass centre = GameRuleClass::GetFrameCentre(target);
        object->targetX = static_cast<int16_t>(centre.x);
        object->targetY = static_cast<int16_t>(centre.y);
        // A move start waiting for its search (the retry) keeps it: a pursuer that decides
        // again on every tick, waiting for its reload, would begin the search afresh each
        // time, and a search longer than one slice would never end.
        if (object->order != OrderCode::RetryMove || !IsSearchRunning(object->pathState)) {
            object->order = OrderCode::Move;
        }
    }
}

// Does not chase: a target out of range ends the attack. HoldStep differs only in giving the hold
// order there.
void OrderProcessorClass::AttackInRangeStep(GameObjectClass* object)
{
    if (GameRuleClass::IsTargetInRange(object)) {
        AimDecision(object);
    } else {
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    }
}

void OrderProcessorClass::HoldStep(GameObjectClass* object)
{
    if (GameRuleClass::IsTargetInRange(object)) {
        AimDecision(object);
    } else {
        GiveOrder(object, OrderCode::Hold, 0, 0, nullptr);
    }
}

void OrderProcessorClass::AttackWaitStep(GameObjectClass*) {}
void OrderProcessorClass::PursueWaitStep(GameObjectClass*) {}
void OrderProcessorClass::SequenceTwoStep(GameObjectClass*) {}
void OrderProcessorClass::GuardWaitStep(GameObjectClass*) {}

// ---- Firing, reloading and aiming ---------------------------------------------------------

void OrderProcessorClass::FireStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    GameRuleClass::FireAtTarget(object);
    object->action = 122;
    object->stepCounter = 0;
    ++object->volleyShots;
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // With Ammo 2 the first shot leaves volleyShots at 1, and the second brings it to 2 and back
    // to 0. That 0 is what AfterShotStep reads as a spent volley. Without a kind row the limit is
    // 0, so a single shot is a volley.
    if (object->volleyShots >= (row ? row->Ammo : 0)) {
        object->ticksSinceVolley = 0;
        object->volleyShots = 0;
    }
}

// Asked on each tick, without waiting for AtStep. Once loaded, the step's decision runs anew,
// since the target may have moved out of range or aim in the meantime. In step 110 kinds 50 and 20
// take up their stance instead.
void OrderProcessorClass::ReloadWaitStep(GameObjectClass* object)
{
    if (!GameRuleClass::IsReloaded(object)) {
        return;
    }
    if (object->step == 110 && object->kind == kHover) {
        TakeAttackStance(object);
    } else if (object->step == 110 && object->kind == kCobra) {
        AttackStanceStep(object);
    } else {
        RunStepDecision(object);
    }
}

void OrderProcessorClass::AimTurnStep(GameObjectClass* object)
{
    // A second layer keeps the body from turning to aim here, except for kinds 690 and 610.
    if (GameRuleClass::HasSequence(object, kSecondLayerAction) && object->kind != kWalker &&
        object->kind != kEarthHarvester) {
        return;
    }
    if (!AtStep(object)) {
        return;
    }
    PointClass aim{object->targetX, object->targetY};
    if (object->step != 177 && object->step != 179) {
        const GameObjectClass* target = FindFireTarget(object);
        if (!target) {
            return;
        }
        aim = {target->centreX, target->centreY};
    }
    const int32_t d = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->sequence));
    const int32_t facing = DirectionClass().GetFacing({object->centreX, object->centreY}, aim, d);
    // Noted before the turn, so the tick that finishes the turn does nothing more. The decision
    // comes at the next step, when the object was already facing right.
    const bool aimedBefore = object->column == facing;
    const int16_t column = GameRuleClass::TurnStep(object, object->column, facing, object->sequence);
    if (column != object->column) {
        object->column = column;
        ChangeAnimation(object, object->sequence, column);
    }
    if (!aimedBefore) {
        return;
    }
    // A path search still running puts the object into idle before the decision, so that it stands
    // instead of turning while it waits.
    if (object->pathState == kPathSearching || object->pathState == kPathSearchingUnits) {
        SwitchTo(object, 0, Action::Idle);
    }
    // Step 0 has no decision of its own, so the object becomes a pursuer. Step 126 is made pending
    // too, so that a following move start keeps it.
    if (object->step == 0) {
        object->step = 126;
        object->pendingStep = 126;
        PursueStep(object);
    } else if (object->step == 110 && object->kind == kHover) {
        TakeAttackStance(object);
    } else if (object->step != 158) {
        RunStepDecision(object);
    }
}

// Follows a shot in state 122. FireStep left volleyShots at 0 if that shot ended the volley, and
// the step then tells whether another order is given or the decision is made again.
void OrderProcessorClass::AfterShotStep(GameObjectClass* object)
{
    if (GameRuleClass::HasSequence(object, kSecondLayerAction) && object->kind != kEarthHarvester) {
        return;
    }
    const bool spent = object->volleyShots == 0;
    const StepDecision* decision = FindStepDecision(object->step);
    if (!decision) {
        return;
    }
    if (object->step == 110 && object->kind == kHover) {
        if (spent) {
            // The hover flies on toward the target point, its animation as it was.
            object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 1);
            object->action = Action::Moving;
            object->sequence = 1;
            GiveOrder(object, OrderCode::Move, object->targetX, object->targetY, nullptr);
        } else {
            SwitchTo(object, 1, Action::Moving);
            TakeAttackStance(object);
        }
        return;
    }
    if (spent && decision->spentOrder != 0) {
        // The volley is spent: the object stands and stops, or goes back to holding.
        object->action = Action::Idle;
        GiveOrder(object, decision->spentOrder, 0, 0, nullptr);
        return;
    }
    // The step number becomes the action before the decision runs. A decision that does no more
    // than give an order leaves the object in that waiting state, and not in 122, where this
    // handler would run again.
    if (decision->standsInSequenceZero) {
        SwitchTo(object, 0, object->step);
    }
    (this->*decision->handler)(object);
}

// ---- Buildings and construction -----------------------------------------------------------

void OrderProcessorClass::BuildStep(GameObjectClass* object)
{
    if (object->kind == kBigBowl) {
        if (AtStep(object) && object->anim.HasWrapped()) {
            object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 0);
            object->action = Action::Idle;
            object->sequence = 0;
            GameRuleClass::SetAnimation(object, 0, object->column);
            object->order = kNoOrder;
            object->step = 0;
            object->lifeState = LifeState::Alive;
        }
        return;
    }
    if (Category::IsStructure(object->category) && object->buildItem) {
        ShowProgress(object);
    }
}

void OrderProcessorClass::ProgressColumnStep(GameObjectClass* object)
{
    if (object->buildItem) {
        ShowProgress(object);
    }
}

// Work needs the builder to face its site. If it does not, state 117 takes over and FaceSiteStep
// starts the same work when the turn is done. The construction truck raises its crane instead of
// going to work at once.
void OrderProcessorClass::BeginBuildWork(GameObjectClass* object)
{
    if (!GameRuleClass::IsFacingLinkedObject(object)) {
        object->order = kNoOrder;
        SwitchTo(object, 1, 117);
        return;
    }
    if (object->kind == kConstructionTruck) {
        RaiseCrane(object);
        return;
    }
    object->order = kNoOrder;
    object->stepCounter = 0;
    RestartOn(object, kWorkSequence);
    object->action = kWorkSequence;
    PlayConstructorSound(object);
}

void OrderProcessorClass::FaceSiteStep(GameObjectClass* object)
{
    if (!AtStep(object) || !GameRuleClass::TurnTowardLinkedObject(object)) {
        return;
    }
    if (object->kind == kConstructionTruck) {
        RaiseCrane(object);
        return;
    }
    object->stepCounter = 0;
    SwitchTo(object, kWorkSequence, kWorkSequence);
    PlayConstructorSound(object);
}

// The builder changes place after 151 work steps, but not near the end: at a total of 100,
// progress 90 leaves 10 and lets it go, progress 91 leaves 9 and keeps it there. The counter goes
// on meanwhile.
void OrderProcessorClass::ConstructionWorkStep(GameObjectClass* object)
{
    constexpr int16_t kWorkLeftToMove = 10;
    constexpr int16_t kStepsBeforeMove = 151;
    constexpr int16_t kCraneDown = 124;
    const BuildItemClass* item = object->buildItem;
    if (!item || !AtStep(object)) {
        return;
    }
    ++object->stepCounter;
    if (item->totalTime - item->progress < kWorkLeftToMove || object->stepCounter < kStepsBeforeMove) {
        return;
    }
    if (object->kind == kConstructionTruck && object->sequence == kWorkSequence) {
        object->action = kCraneDown;
        RestartOn(object, kWorkSequence);
        return;
    }
    object->stepCounter = 0;
    MakeRoomAtSite(object);
}

void OrderProcessorClass::MakeRoomAtSite(GameObjectClass* object)
{
    constexpr int16_t kEfforts[] = {50, 70, 90};
    constexpr int16_t kHalfSide = 4;
    GameObjectClass* site = GameRuleClass::GetLinkedObject(object);
    if (!site || !theCellSearch) {
        return;
    }
    const PointClass centre = GameRuleClass::GetFrameCentre(site);
    const int16_t facing =
        static_cast<int16_t>(DirectionClass().GetFacing({object->centreX, object->centreY}, centre, 8));
    const PointClass siteCell = CellOf(site);
    PointClass free{-1, -1};
    for (int16_t effort : kEfforts) {
        free =
            theCellSearch->FindFreeCellDirected(object, static_cast<int16_t>(siteCell.x),
                                                static_cast<int16_t>(siteCell.y), effort, facing, kHalfSide);
        if (free.x != -1) {
            break;
        }
    }
    // Without a free cell the builder stays where it is, and an order already stored is not
    // overwritten.
    if (free.x == -1 || object->order != kNoOrder) {
        return;
    }
    SwitchTo(object, 0, Action::Idle);
    // The site goes along as the target, because case 1013 in StartOrder empties the links and
    // builds the new one from the order's target.
    GiveOrder(object, 1013, Middle(free.x, theCellSize.x), Middle(free.y, theCellSize.y), site);
}

// ---- To the linked object -----------------------------------------------------------------

int OrderProcessorClass::GoToLinkedStep(GameObjectClass* object)
{
    // Answers 1 when the move out is ordered, and also for an object that is no vehicle; 0 when
    // the factory is gone or its exit is taken. In the last case order and step stay, so the
    // caller comes back to try again.
    constexpr int16_t kDoorSequence = 21;
    if (object->category != Category::Vehicle) {
        return 1;
    }
    GameObjectClass* factory = GameRuleClass::GetLinkedObject(object);
    // With its factory gone the object is set free: alive, without order or links, its step 0. The
    // build item is reset but not deleted here, and the object lets go of it.
    if (!factory) {
        object->links->DeleteAll();
        object->lifeState = LifeState::Alive;
        object->order = kNoOrder;
        object->step = 0;
        if (object->buildItem) {
            object->buildItem->Reset();
        }
        object->buildItem = nullptr;
        if (GameRuleClass::IsHarvester(object)) {
            ReturnToPlantAndSearch(object);
        }
        return 0;
    }
    const int32_t sequence = object->kind == kWalker ? kDoorSequence : 0;
    const PointClass exitCell = orders::ExitCellOf(factory, sequence);
    if (theMapGrid && theMapGrid->IsCellFreeFor(object, exitCell.x, exitCell.y)) {
        object->order = OrderCode::Move;
        object->targetX = Middle(exitCell.x, theCellSize.x);
        object->targetY = Middle(exitCell.y, theCellSize.y);
        return 1;
    }
    const MapCellClass* cell = theMapGrid ? theMapGrid->GetCell(exitCell.x, exitCell.y) : nullptr;
    if (cell) {
        for (ObjectBaseClass* item : *cell) {
            auto* other = static_cast<GameObjectClass*>(item);
            if (other == object) {
                continue;
            }
            // A harvester is sent aside only when both its step and its action are 0, so one at
            // work is not called away. Other units are asked in any case.
            if (IsUnit(other) &&
                (!GameRuleClass::IsHarvester(other) || (other->step == 0 && other->action == 0))) {
                SendIdleUnitAside(other, static_cast<int16_t>(exitCell.x), static_cast<int16_t>(exitCell.y));
            }
            if (other->kind == kBarrier) {
                other->action = kActionRemove;
            }
        }
    }
    return 0;
}
