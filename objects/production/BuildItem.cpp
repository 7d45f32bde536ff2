// Build items: the event table, payment and the air drop.
#include "objects/production/BuildItem.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/BuildingKind.h"
#include "kinds/ObjectKind.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/Money.h"
#include "players/Player.h"

#include <cstdlib>

namespace {

// Runs the production of one kind for one owner as a state machine. HandleEvent turns start and
// stop into a change that depends on the state and on whether the item is a structure or a unit.
// Starting either sets the clock with StartTimed or hands the item to the owner's controller as
// its pendingBuildItem, to wait for a place. Producers and builders sit in group for as long as
// they work, so the paths that stop the work give their orders before they empty it. PayProgress
// turns progress into charges and refunds, and CallAirDrop sends the plane of an air drop.
constexpr int16_t kQueueMax = 9;
// Negative on purpose: the tests for queue > 0 and queue >= 0 pass it by, so an endless queue is
// neither counted down nor up.
constexpr int16_t kQueueEndless = -1;
constexpr int32_t kSetLocationCursor = 7;

constexpr int16_t kOrderWorkBlink = 1018;
constexpr int16_t kOrderHoldConstruction = 1014;
constexpr int16_t kOrderCancelConstruction = 1015;
constexpr int16_t kOrderAirDrop = 1053;

bool IsOneOf(int16_t kind, std::initializer_list<int16_t> kinds)
{
    for (int16_t k : kinds) {
        if (k == kind) {
            return true;
        }
    }
    return false;
}

// Units whose item starts without a producer object: the air drops, the launcher
// deliveries and the bowl.
bool StartsSpecially(int16_t kind)
{
    return IsOneOf(kind, {440, 460, 30, 35, 60, 65, 724});
}

bool IsAirDrop(int16_t kind)
{
    return kind == 440 || kind == 460;
}

// Null without game data or without a row; callers then reckon with a speed or price of 0.
const DataRowClass* RowOf(int16_t category, int16_t kind)
{
    return theGameData ? theGameData->GetRow(category, kind) : nullptr;
}

// Where the cursor and the pending item live; every player has a controller.
PlayerControlClass* ControllerOf(const PlayerClass* owner)
{
    return owner ? owner->controller : nullptr;
}

} // namespace

int BuildItemClass::IsStructure() const
{
    return Category::IsStructure(category) ? 1 : 0;
}

// ---- Events -------------------------------------------------------------------------------

void BuildItemClass::HandleEvent(int32_t event)
{
    const bool structure = IsStructure() != 0;
    // An event that is neither of these two changes nothing in any state.
    const bool start = event == kItemStart;
    const bool stop = event == kItemStop;
    switch (state) {
    case kItemAvailable:
        if (!start) {
            return;
        }
        if (structure) {
            // Direct kinds are made first and placed once finished. The other structures choose
            // their place first, at sea without a builder and on land with one.
            const bool direct = category == Category::SeaBuilding
                                    ? GameRuleClass::IsTorpedoKind(kind) != 0
                                    : GameRuleClass::IsDefenseTurretKind(kind) != 0;
            if (direct) {
                StartDirect();
            } else if (category == Category::SeaBuilding) {
                BeginSeaPlacement();
            } else {
                BeginBuildingPlacement();
            }
            return;
        }
        if (StartsSpecially(kind)) {
            StartDirect();
        } else {
            // Returns without touching the state when there is no producer, so the item stays
            // available and can be started again.
            StartUnit();
        }
        // Also when no producer was found: the click used up one queued unit.
        if (queue > 0) {
            --queue;
        }
        return;
    case kItemHeld:
        // For a structure the first stop holds it and a second one, arriving here, cancels it.
        if (structure && start) {
            ResumeConstruction();
        } else if (structure && stop) {
            CancelConstruction();
        }
        return;
    case kItemProducing:
        if (structure) {
            if (stop) {
                Hold();
            }
            return;
        }
        if (start) {
            QueueMore();
        } else if (stop) {
            // Stops take the queue back one by one. With 2 queued, two stops empty the queue, a
            // third pauses the unit and a fourth cancels it through the paused state. An endless
            // queue first falls back to 9.
            if (queue > 0) {
                --queue;
            } else if (queue == kQueueEndless) {
                queue = kQueueMax;
            } else {
                state = kItemPaused;
            }
        }
        return;
    case kItemConstructing:
        if (structure && stop) {
            Hold();
        }
        return;
    case kItemPaused:
        if (structure) {
            return;
        }
        if (start) {
            state = kItemProducing;
        } else if (stop) {
            CancelUnit();
        }
        return;
    case kItemFinished:
        if (structure) {
            const bool torpedo = GameRuleClass::IsTorpedoKind(kind) != 0;
            if (start) {
                // Has to come before the new placement: the pending item may be this one, and its
                // Reset would otherwise undo the state just set.
                CancelPendingItem();
                BeginPlacement();
            } else if (stop && !torpedo) {
                // The finished structure is given up with what was paid for it.
                state = kItemIdle;
            }
            return;
        }
        if (start && IsAirDrop(kind)) {
            CancelPendingItem();
            if (PlayerControlClass* control = ControllerOf(owner)) {
                control->state = kControlSetTarget;
                control->pendingBuildItem = this;
            }
            // Set after CancelPendingItem for the same reason as with structures: a reset of this
            // item would put it back to idle.
            state = kItemPlacing;
        }
        return;
    // Idle, placing, waiting and cancelling items ignore clicks; something other than an event has
    // to move them on.
    default:
        return;
    }
}

void BuildItemClass::StartTimed()
{
    const DataRowClass* row = RowOf(category, kind);
    totalTime = GameRuleClass::GetBuildTime(owner, row ? row->MakingSpeed : 0);
    // progress and paid restart together, because PayProgress settles the difference between them.
    // A paid value left over from the last unit would be taken for money to give back.
    progress = 0;
    paid = 0;
    state = kItemProducing;
}

void BuildItemClass::StartDirect()
{
    // No producer joins the group, so nothing but the clock is needed.
    StartTimed();
}

void BuildItemClass::StartUnit()
{
    ObjectKindClass* own = owner ? owner->GetObjectKind(category, kind) : nullptr;
    if (!own) {
        return;
    }
    GameObjectClass* producer = nullptr;
    if (category == Category::AirCraft) {
        // Aircraft need a producer with a pad to spare, and the pad is noted at once. Other units
        // go to the producer of the lowest rank.
        producer = own->FindProducerWithFreePad(owner);
        if (producer) {
            pad = static_cast<int16_t>(BuildingKindClass::FindFreePad(producer));
        }
    } else {
        producer = own->FindLowestRankProducer(owner);
    }
    // Nothing has been changed up to here, so giving up needs no clean-up.
    if (!producer) {
        return;
    }
    // Item and producer are linked both ways, through group and through buildItem. Code that ends
    // production has to undo both sides.
    group->AddTail(producer);
    producer->buildItem = this;
    object = nullptr;
    group->GiveOrderToAll();
    StartTimed();
    // The training centres and the caterpillar factory show their product while they make it.
    if (IsOneOf(producer->kind, {280, 210, 290}) && producer->kindObject) {
        producer->kindObject->SpawnProduct(producer);
    }
    // The sound is kept to producers the player can see: on screen and not in a dark cell.
    if (theSoundManager && GameRuleClass::IsOnScreen(producer, theFocusMapView) && theMapGrid &&
        !theMapGrid->IsCellDark(producer)) {
        const bool alien = IsOneOf(producer->kind, {140, 230, 90, 200});
        theSoundManager->Play(alien ? "AlienBuild.wav" : "MakeUnit.wav", 1);
    }
}

void BuildItemClass::BeginBuildingPlacement()
{
    ObjectKindClass* own = owner ? owner->GetObjectKind(category, kind) : nullptr;
    PlayerControlClass* control = ControllerOf(owner);
    // All that can fail is checked before CancelPendingItem, so a start that finds no builder does
    // not throw away another item's placement.
    if (!own || !control) {
        return;
    }
    // A builder the player has selected goes before any free one.
    GameObjectClass* builder = control->FindSelectedObject(own->producerCategory, own->producerKind);
    if (!builder) {
        builder = own->FindFreeProducer(owner);
    }
    if (!builder) {
        return;
    }
    CancelPendingItem();
    state = kItemPlacing;
    control->BeginGroupSetLocation(this, builder);
}

void BuildItemClass::BeginSeaPlacement()
{
    CancelPendingItem();
    state = kItemPlacing;
    if (PlayerControlClass* control = ControllerOf(owner)) {
        control->BeginSetLocation(this);
    }
}

void BuildItemClass::BeginPlacement()
{
    // Does not cancel an earlier pending item itself; HandleEvent does so before it calls this.
    if (PlayerControlClass* control = ControllerOf(owner)) {
        control->state = kControlSetLocation;
        control->cursorId = kSetLocationCursor;
        control->pendingBuildItem = this;
    }
    state = kItemPlacing;
}

void BuildItemClass::CancelPendingItem()
{
    PlayerControlClass* control = ControllerOf(owner);
    if (!control || !control->pendingBuildItem) {
        return;
    }
    // Reset comes first because the item is reached through the controller, whose mode ends after
    // it. The pending item may be the one this was called on.
    control->pendingBuildItem->Reset();
    control->EndMode();
}

void BuildItemClass::QueueMore()
{
    if (queue >= 0) {
        ++queue;
        // A start at 9 makes 10, which is over the limit and turns into -1, endless. Further
        // starts then leave it alone.
        if (queue > kQueueMax) {
            queue = kQueueEndless;
        }
    }
}

void BuildItemClass::CancelUnit()
{
    // The products are reached through the producers, so this has to run while the group is still
    // filled. The link back to the item is cut before the product is told to go.
    for (ObjectBaseClass* entry : *group) {
        GameObjectClass* product = GameRuleClass::GetLinkedObject(static_cast<GameObjectClass*>(entry));
        if (product && product->category != Category::AirCraft) {
            product->buildItem = nullptr;
            theOrderProcessor->GiveOrder(product, OrderCode::Remove, product->centreX, product->centreY,
                                         nullptr);
        }
    }
    // With progress at 0, PayProgress sees less than what was paid and gives the money back: at a
    // price of 500 with 40 percent paid, 200 returns to the owner. Clearing paid beforehand would
    // lose the refund.
    progress = 0;
    PayProgress();
    group->GiveOrder(OrderCode::Stop, nullptr);
    if (category == Category::AirCraft) {
        group->ClearBuildItems();
    } else {
        group->ReleaseAll();
    }
    // Last of the group calls, since those above need its members.
    group->RemoveAll();
    state = kItemWaiting;
    // Drops the waiting units too, an endless queue included.
    queue = 0;
}

void BuildItemClass::Hold()
{
    const bool simple = GameRuleClass::IsSeaPort(category, kind) ||
                        GameRuleClass::IsDefenseTurretKind(kind) || GameRuleClass::IsTorpedoKind(kind);
    // These kinds have no workers or building site to halt, so the state alone is enough. progress
    // and paid are untouched on both paths, which lets production go on from where it stood.
    if (simple) {
        state = kItemHeld;
        return;
    }
    group->GiveOrderToWorkers(OrderCode::Stop, nullptr);
    group->ReleaseAll();
    group->RemoveAll();
    state = kItemHeld;
    // Null as long as no structure stands on the map for this item.
    if (object) {
        theOrderProcessor->GiveOrder(object, kOrderHoldConstruction, object->centreX, object->centreY,
                                     nullptr);
    }
}

void BuildItemClass::ResumeConstruction()
{
    // Counterpart of the short path in Hold: back to producing, with no builder to find.
    if (category == Category::SeaBuilding || GameRuleClass::IsDefenseTurretKind(kind)) {
        state = kItemProducing;
        return;
    }
    ObjectKindClass* own = owner ? owner->GetObjectKind(category, kind) : nullptr;
    PlayerControlClass* control = ControllerOf(owner);
    if (own && control) {
        // Hold emptied the group, so workers come from the player's selection if it contains a
        // fitting builder. The state changes to constructing either way.
        if (GameObjectClass* builder =
                control->FindSelectedObject(own->producerCategory, own->producerKind)) {
            control->AddSelectionToGroup(this, builder);
        }
    }
    state = kItemConstructing;
}

void BuildItemClass::CancelConstruction()
{
    group->GiveOrderToWorkers(OrderCode::Stop, nullptr);
    group->ReleaseAll();
    group->RemoveAll();
    // No money moves here, and progress and paid keep their values. What follows is left to the
    // order given to the structure.
    state = kItemCancelling;
    if (object) {
        theOrderProcessor->GiveOrder(object, kOrderCancelConstruction, object->centreX, object->centreY,
                                     nullptr);
    }
}

void BuildItemClass::Reset()
{
    state = kItemIdle;
    pad = 0;
    totalTime = 0;
    progress = 0;
    // Zeroed along with progress and without PayProgress, so unlike CancelUnit this gives nothing
    // back. queue also keeps its value.
    paid = 0;
    object = nullptr;
    group->GiveOrderToWorkers(OrderCode::Stop, nullptr);
    group->ReleaseAll();
    group->RemoveAll();
}

// ---- Payment ------------------------------------------------------------------------------

int BuildItemClass::PayProgress()
{
    // Guards the division below; an item whose time is not set reports 0, as one that cannot be
    // paid does.
    if (totalTime == 0) {
        return 0;
    }
    // Whole percent: 30 of 120 gives 25. The clamp below keeps an overrun from charging more than
    // the full price.
    int32_t percent = progress * 100 / totalTime;
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (percent != paid) {
        const DataRowClass* row = RowOf(category, kind);
        const int32_t price = row ? row->Price : 0;
        // Rounded down. At a price of 50 one percent comes to 0, so paid stays behind and the call
        // succeeds; at two percent the amount is 1 and is charged. A price of 0 never gets past
        // this point and costs nothing.
        const int32_t amount = price * std::abs(percent - paid) / 100;
        if (amount <= 0) {
            // The difference is paid once it has grown.
            return 1;
        }
        MoneyClass* money = owner ? owner->money : nullptr;
        if (percent > paid) {
            if (!money || money->amount - amount < 0) {
                // Neither money nor paid has changed, so the same share is due again at the next
                // call.
                return 0;
            }
            money->amount -= amount;
        } else if (money) {
            money->amount += amount;
        }
    }
    // Moved on only after the money has changed hands, so paid tells what has been settled.
    paid = static_cast<int16_t>(percent);
    return 1;
}

// ---- Air drop -----------------------------------------------------------------------------

void BuildItemClass::CallAirDrop(int32_t x, int32_t y)
{
    if (!IsAirDrop(kind) || !owner) {
        return;
    }
    // From cell to the pixel in its middle: with cells 32 wide, cell 5 gives 5 * 32 + 16 = 176.
    const int32_t tx = x * theCellSize.x + theCellSize.x / 2;
    const int32_t ty = y * theCellSize.y + theCellSize.y / 2;
    // The plane enters at a map exit point chosen for the target, not at a building.
    const PointClass start = GameRuleClass::GetMapExitPoint(tx, ty);
    const int16_t aircraft = kind == 440 ? 30 : 60;
    ObjectKindClass* kindObject = owner->GetObjectKind(Category::AirCraft, aircraft);
    if (!kindObject || !theObjectIdCounter) {
        return;
    }
    // Built after the last early return, so a plane that exists is also entered in its kind's
    // list. Order and target go in through the constructor; state and payment of the item are not
    // touched here.
    auto* plane = new GameObjectClass(
        static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::AirCraft, aircraft, kindObject, 0,
        start.x, start.y, static_cast<uint32_t>(owner->localFlag), owner, kOrderAirDrop, LifeState::Arriving,
        0, static_cast<int16_t>(tx), static_cast<int16_t>(ty), owner->colour);
    kindObject->SetPrimaryBuilding(plane);
    kindObject->AddToList(plane);
}
