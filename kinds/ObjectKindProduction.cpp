// The root kind's production: the routing of a build item's step by its state, category
// and kind, the steps themselves, the product spawn of factories and the harvester of a new
// power plant.
#include "kinds/ObjectKind.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

// Moves build items from ordering to finished product, one step per call. RouteBuildStep picks the
// handler by the item's state and, while it is producing, by category and kind. Most producers
// work as the item's group, whose size sets the speed, and Advance ties progress to the game clock
// and to payment. Units made in a factory pass through FinishUnit, which opens the door, and
// StepDelivery, which spawns the product and frees the group when it is out. StepAirDelivery
// creates its product itself, away from the producer.
constexpr int16_t kBuildingAction = 9;
constexpr int16_t kToSiteStep = 9;
constexpr int16_t kOrderProductOut = 1012;
constexpr int16_t kOrderOpenDoor = 1024;
constexpr int16_t kOrderHarvest = 1031;
constexpr int16_t kOrderFly = 1000;
constexpr int16_t kDoorOpen = 21;
constexpr int16_t kDoorWait = 157;
constexpr int16_t kLauncherSearchEffort = 1024;
constexpr int16_t kLauncherSearchHalfSide = 4;

// Tells AvailabilityOf that a structure's producer is a vehicle that can be busy, not a building
// that merely has to stand.
bool IsConstructionVehicle(int16_t kind)
{
    return kind == 530 || kind == 620 || kind == 630 || kind == 720;
}

// These buildings go through StepDefenceProduction, which needs no builder group and stops at the
// finished state.
bool IsDefenceKind(int16_t kind)
{
    return kind == 120 || kind == 260 || kind == 312 || kind == 316;
}

// The new state of the availability check for a producer kind that exists.
int32_t AvailabilityOf(const BuildItemClass* item, int16_t producerKind, const ObjectKindClass* producer)
{
    // Units, and structures put up by a construction vehicle, need a free producer: none at all
    // gives idle, only busy ones give waiting. Other structures need just one live producer and
    // never wait.
    if (!Category::IsStructure(item->category) || IsConstructionVehicle(producerKind)) {
        if (!producer->objects.HasItems()) {
            return kItemIdle;
        }
        return producer->HasFreeObject() ? kItemAvailable : kItemWaiting;
    }
    return producer->GetFirstLiveObject() ? kItemAvailable : kItemIdle;
}

// Advances the item by n on a game-clock step and pays; a payment that fails takes the
// progress back. 1 when the progress changed.
void Advance(BuildItemClass* item, int16_t n, bool pay)
{
    // Ties the speed to the game clock, however often the step is called.
    if (!ObjectKindClass::GameClockStepped()) {
        return;
    }
    const int16_t before = item->progress;
    // The progress is raised before PayProgress is called, and the old value is kept to undo it.
    // With n of 2 and progress 40, a failed payment leaves 40, a good one 42.
    item->progress = static_cast<int16_t>(item->progress + n);
    if (pay && !item->PayProgress()) {
        item->progress = before;
    }
}

// True only if the object is on the focused view and its cell is not dark. It also checks the
// sound manager, so callers may use it directly after a true result.
bool SoundIsHeard(const GameObjectClass* object)
{
    return theSoundManager && GameRuleClass::IsOnScreen(object, theFocusMapView) && theMapGrid &&
           !theMapGrid->IsCellDark(object);
}

// The cell of the first fire point of frame (0, 0, 0) of the object's set, from the point.
bool FirePointCell(const GameObjectClass* object, PointClass origin, PointClass& cell)
{
    const SpriteFrameClass* frame = object->spriteSet ? object->spriteSet->GetFrame(0, 0, 0) : nullptr;
    // On failure the cell is left unset, so callers must check the result before using it.
    if (!frame || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return false;
    }
    cell = {(origin.x + frame->muzzle1X) / theCellSize.x, (origin.y + frame->muzzle1Y) / theCellSize.y};
    return true;
}

// Null when the catalog, its table or the entry is missing.
const SpriteIdEntryClass* SpriteIdEntryOf(int16_t category, int16_t kind)
{
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    return table ? table->FindEntry(category, kind) : nullptr;
}

// Does not check the counter; callers make sure it exists before they create an object.
uint32_t NextId()
{
    return static_cast<uint32_t>(theObjectIdCounter->GetNextId());
}

// Replaces all links of the first object by a single one. The link is an identity (player,
// category, kind, id), not a pointer. It works one way, so a pair needs two calls.
void LinkTo(GameObjectClass* from, const GameObjectClass* to)
{
    from->links->DeleteAll();
    from->links->AddTail(
        new ObjectRefClass(to->owner ? to->owner->networkId : kNoPlayerId, to->category, to->kind, to->id));
}

// The end of a construction: the structure stands finished in sequence 0.
void CompleteStructure(GameObjectClass* object)
{
    object->lifeState = LifeState::Alive;
    object->buildItem = nullptr;
    object->step = 0;
    // The column is converted from the old sequence to sequence 0, so this must happen before the
    // sequence is overwritten below.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 0);
    object->action = 0;
    object->sequence = 0;
    object->seatX = object->centreX;
    object->seatY = object->centreY;
    OrderProcessorClass::ChangeAnimation(object, 0, object->column);
    object->order = kNoOrder;
}

// The group's members stop where they are, are released and leave the group.
void DismissGroup(BuildItemClass* item)
{
    // The members must be ordered and released while they are still in the group; RemoveAll comes
    // last.
    item->group->GiveOrder(OrderCode::Stop, nullptr);
    item->group->ReleaseAll();
    item->group->RemoveAll();
}

} // namespace

// ---- Routing ------------------------------------------------------------------------------

void ObjectKindClass::RouteBuildStep(BuildItemClass* item, int16_t category, int16_t kind)
{
    // Stored before a handler runs, because CheckAvailability and CheckReady read the producer
    // kind from here.
    producerCategory = category;
    producerKind = kind;
    if (!item) {
        return;
    }
    // One handler runs per call; a state it sets is acted on by the next call. Only a producing
    // item goes on to the choice by category and kind below.
    switch (item->state) {
    case kItemIdle:
        CheckAvailability(item);
        return;
    case kItemAvailable:
        CheckReady(item);
        return;
    case kItemWaiting:
        CheckWaiting(item);
        return;
    case kItemHeld:
        StepHeld(item);
        return;
    case kItemPlacing:
        CheckPlacing(item);
        return;
    case kItemConstructing:
        GatherBuilder(item);
        return;
    case kItemCancelling:
        StepCancelConstruction(item);
        return;
    case kItemDelivering:
        StepDelivery(item);
        return;
    case kItemFinished:
        CheckFinished(item);
        return;
    case kItemProducing:
        break;
    default:
        return;
    }
    const int16_t k = item->kind;
    switch (item->category) {
    case Category::Infantry:
        // These two kinds charge up without a factory group or payment; the other infantry is
        // trained in one.
        if (k == 440 || k == 460) {
            StepCharging(item);
        } else {
            StepUnitProduction(item);
        }
        return;
    case Category::AirCraft:
        if (k == 30 || k == 35 || k == 60 || k == 65) {
            StepAirDelivery(item);
        } else {
            StepUnitProduction(item);
        }
        return;
    case Category::Building:
        if (IsDefenceKind(k)) {
            StepDefenceProduction(item);
        } else {
            StepConstruction(item);
        }
        return;
    case Category::Vehicle:
        if (k == 724) {
            StepAirDelivery(item);
        } else {
            StepUnitProduction(item);
        }
        return;
    case Category::Weapon:
    case Category::Ship:
        StepUnitProduction(item);
        return;
    case Category::SeaBuilding:
        // Only these four kinds do anything here; other sea buildings keep their progress and
        // state.
        if (k == 930 || k == 940) {
            StepSeaPortConstruction(item);
        } else if (k == 935 || k == 945) {
            StepCharging(item);
        }
        return;
    default:
        return;
    }
}

// ---- The checks ---------------------------------------------------------------------------

void ObjectKindClass::CheckAvailability(BuildItemClass* item)
{
    // Without the producer kind the item just stays idle; there is nothing to reset yet.
    if (const ObjectKindClass* producer = GetProducerKind(item->owner)) {
        item->state = AvailabilityOf(item, producerKind, producer);
    }
}

// Checks again each step that an available item can still be made, since its producer may be lost
// or become busy. Without the producer kind the item is reset.
void ObjectKindClass::CheckReady(BuildItemClass* item)
{
    const ObjectKindClass* producer = GetProducerKind(item->owner);
    if (!producer) {
        item->Reset();
        return;
    }
    // Aircraft need a producer with a free pad, not just a free producer. While all pads are taken
    // the item waits.
    if (item->category == Category::AirCraft) {
        item->state = FindProducerWithFreePad(item->owner) ? kItemAvailable : kItemWaiting;
        return;
    }
    item->state = AvailabilityOf(item, producerKind, producer);
}

void ObjectKindClass::CheckWaiting(BuildItemClass* item)
{
    const ObjectKindClass* producer = GetProducerKind(item->owner);
    // Waiting makes sense only while a producer exists; losing the last one resets the item.
    if (!producer || !producer->objects.HasItems()) {
        item->Reset();
        return;
    }
    if (item->category == Category::AirCraft) {
        item->state = FindProducerWithFreePad(item->owner) ? kItemAvailable : kItemWaiting;
    } else {
        item->state = producer->HasFreeObject() ? kItemAvailable : kItemWaiting;
    }
}

// A held item keeps its progress and state; nothing is advanced or paid.
void ObjectKindClass::StepHeld(BuildItemClass*) {}

// The item stays in placing as long as one producer is left, and is reset with the last.
void ObjectKindClass::CheckPlacing(BuildItemClass* item)
{
    const ObjectKindClass* producer = GetProducerKind(item->owner);
    if (!producer || !producer->objects.HasItems()) {
        item->Reset();
    }
}

// A finished item follows the same rule: it is lost with its last producer.
void ObjectKindClass::CheckFinished(BuildItemClass* item)
{
    CheckPlacing(item);
}

// ---- Construction -------------------------------------------------------------------------

void ObjectKindClass::GatherBuilder(BuildItemClass* item)
{
    UnitGroupClass* group = item->group;
    // Departed members go first, so that a group whose builder was lost counts as empty and gets a
    // new one.
    group->DropDeparted();
    if (!group->HasItems()) {
        const ObjectKindClass* producer = GetProducerKind(item->owner);
        // Unselected units only, so that the builder is not taken from under the player's hand.
        if (GameObjectClass* builder = producer ? producer->GetFirstFreeUnselectedObject() : nullptr) {
            builder->step = kToSiteStep;
            builder->buildItem = item;
            // The builder has to be in the group before MoveNear, which sends the group to the
            // site.
            group->AddTail(builder);
            group->MoveNear(item->object);
        }
    }
    // Building starts once a member is in the building action, not when it is sent.
    // StepConstruction calls this too, but with a producing item, and then it only refills the
    // group.
    if (item->state == kItemConstructing && group->HasMemberInAction(kBuildingAction)) {
        item->state = kItemProducing;
    }
}

// Refills the group, advances by its size and, at full time, hands over the building and makes the
// item available again. With three builders and a total time of 300 this takes 100 paid clock
// steps; an empty group adds 0 and the work stands still.
void ObjectKindClass::StepConstruction(BuildItemClass* item)
{
    GatherBuilder(item);
    Advance(item, item->group->GetCount(), true);
    if (item->progress < item->totalTime) {
        return;
    }
    if (GameObjectClass* building = item->object) {
        // Drops the building's pointer to the item; the item's pointer to the building is cleared
        // at the end, so neither refers to the other afterwards.
        CompleteStructure(building);
        if (SoundIsHeard(building)) {
            theSoundManager->Play("Built.wav", 1);
        }
        // Called for each finished building; SpawnHarvester itself ignores the kinds that bring
        // none.
        SpawnHarvester(building);
    }
    DismissGroup(item);
    item->progress = 0;
    item->state = kItemAvailable;
    item->object = nullptr;
}

// Uses the group as it finds it: no builder is fetched and none is dismissed. Otherwise it ends
// like StepConstruction, without the sound and the harvester.
void ObjectKindClass::StepSeaPortConstruction(BuildItemClass* item)
{
    Advance(item, item->group->GetCount(), true);
    if (item->progress < item->totalTime) {
        return;
    }
    if (item->object) {
        CompleteStructure(item->object);
    }
    item->progress = 0;
    item->state = kItemAvailable;
    item->object = nullptr;
}

// Runs the progress back by a tenth of the total time per clock step and removes the building at
// zero. With a total of 200 and progress 90 it goes 70, 50, 30, 10, 0.
void ObjectKindClass::StepCancelConstruction(BuildItemClass* item)
{
    if (!ObjectKindClass::GameClockStepped()) {
        return;
    }
    // At least 1 a step: a total time below 10 would otherwise never run down.
    const int16_t step = static_cast<int16_t>(std::max(1, item->totalTime / 10));
    item->progress = static_cast<int16_t>(std::max(0, item->progress - step));
    // Called after the progress was lowered. Its result is ignored: the cancelling goes on either
    // way.
    item->PayProgress();
    if (item->progress > 0) {
        return;
    }
    if (GameObjectClass* building = item->object) {
        // The building must let go of the item before it is ordered away, since the item is used
        // again for the next order.
        building->buildItem = nullptr;
        theOrderProcessor->GiveOrder(building, OrderCode::Remove, building->centreX, building->centreY,
                                     nullptr);
    }
    item->progress = 0;
    // Idle, not available: the next step checks for a producer again.
    item->state = kItemIdle;
    item->object = nullptr;
}

// ---- Charging and defence -----------------------------------------------------------------

void ObjectKindClass::StepDefenceProduction(BuildItemClass* item)
{
    // The producer is looked up on every step, so losing the last one during the work resets the
    // item.
    const ObjectKindClass* producer = GetProducerKind(item->owner);
    if (!producer || !producer->objects.HasItems()) {
        item->Reset();
        return;
    }
    // The speed is fixed at 1 and does not grow with more producers.
    Advance(item, 1, true);
    if (item->progress >= item->totalTime) {
        item->state = kItemFinished;
    }
}

// Works like StepDefenceProduction but without payment: a total time of 300 takes 300 clock steps,
// whatever the owner can afford.
void ObjectKindClass::StepCharging(BuildItemClass* item)
{
    const ObjectKindClass* producer = GetProducerKind(item->owner);
    if (!producer || !producer->objects.HasItems()) {
        item->Reset();
        return;
    }
    Advance(item, 1, false);
    if (item->progress >= item->totalTime) {
        item->state = kItemFinished;
    }
}

// ---- Units --------------------------------------------------------------------------------

void ObjectKindClass::StepUnitProduction(BuildItemClass* item)
{
    UnitGroupClass* group = item->group;
    // The group holds the factories at work. If the last has departed, the item is reset instead
    // of waiting for a new one, unlike a construction.
    group->DropDeparted();
    if (!group->HasItems()) {
        item->Reset();
        return;
    }
    // A ship waiting for water keeps its full progress.
    if (item->progress < item->totalTime) {
        Advance(item, group->GetCount(), true);
    }
    // A separate test, not an else: the unit is finished in the same step that fills the progress,
    // and a waiting ship gets here again on every step.
    if (item->progress >= item->totalTime) {
        FinishUnit(item);
    }
}

void ObjectKindClass::FinishUnit(BuildItemClass* item)
{
    UnitGroupClass* group = item->group;
    // The product already exists, so no door has to open. Two kinds still need the order to come
    // out; for the others the state change is enough.
    if (GameObjectClass* product = item->object) {
        item->state = kItemDelivering;
        group->GiveOrder(OrderCode::Stop, nullptr);
        if (product->kind == 590 || product->kind == 722) {
            theOrderProcessor->GiveOrder(product, kOrderProductOut, product->centreX, product->centreY,
                                         nullptr);
        }
        return;
    }
    GameObjectClass* factory = group->GetFirst();
    if (item->category == Category::Ship) {
        // A ship that finds no water beside its port waits there for the next step; the item
        // keeps its full progress and what it paid.
        if (!factory || !factory->kindObject || !factory->kindObject->SpawnProduct(factory)) {
            return;
        }
        // PutOutProduct finds the item through the factory's buildItem, so the group is dismissed
        // only after the spawn. The ship skips the delivering state, and the item is free at once.
        item->object = nullptr;
        DismissGroup(item);
        item->progress = 0;
        item->state = kItemAvailable;
        return;
    }
    item->state = kItemDelivering;
    // The whole group gets the order, but StepDelivery watches only its first member.
    group->GiveOrder(kOrderOpenDoor, nullptr);
    if (factory && SoundIsHeard(factory)) {
        theSoundManager->Play("OpenD.wav", 1);
    }
}

// Waits in two phases: while the door is open and no product is linked it spawns one, then it
// holds the item until the factory is back in action 0 and the product is alive. Losing the
// factory resets the item.
void ObjectKindClass::StepDelivery(BuildItemClass* item)
{
    GameObjectClass* factory = item->group->GetFirst();
    if (!factory) {
        item->Reset();
        return;
    }
    // These two kinds can have several products linked, so the one in the item's own bay is looked
    // up.
    const bool pads = factory->kind == 300 || factory->kind == 230;
    GameObjectClass* product = pads ? GameRuleClass::GetLinkedObjectInBay(factory, item->pad)
                                    : GameRuleClass::GetLinkedObject(factory);
    if ((factory->action == kDoorWait || factory->action == kDoorOpen) && !product && factory->kindObject) {
        // PutOutProduct links the product to the factory, so the next step finds it and does not
        // spawn a second one. A spawn that fails is tried again while the door stays open.
        factory->kindObject->SpawnProduct(factory);
        return;
    }
    if (factory->action != 0) {
        return;
    }
    // A product made and then lost once out of the door (destroyed, or boarded on a carrier,
    // before the door shut) can no longer be found: the delivery is over without it, or the
    // factory would wait for it for the rest of the game. Its object may be gone, so it is
    // not touched.
    if (!product && item->object && !pads) {
        item->object = nullptr;
    } else if (!product || product->lifeState != LifeState::Alive) {
        return;
    }
    if (item->object) {
        // Cuts the product loose from the item, which is about to be used for the next one.
        item->object->lifeState = LifeState::Alive;
        item->object->buildItem = nullptr;
    }
    item->object = nullptr;
    item->group->GiveOrder(OrderCode::Stop, nullptr);
    if (item->category == Category::AirCraft) {
        item->group->ClearBuildItems();
    } else {
        item->group->ReleaseAll();
    }
    // Emptied last, because the stop order and the release above go to the members.
    item->group->RemoveAll();
    item->progress = 0;
    item->state = kItemAvailable;
}

void ObjectKindClass::StepAirDelivery(BuildItemClass* item)
{
    const ObjectKindClass* producer = GetProducerKind(item->owner);
    PlayerClass* owner = item->owner;
    if (!producer || !producer->objects.HasItems() || !owner) {
        item->Reset();
        return;
    }
    // A delivery that waits for its launcher stays at its full progress.
    if (item->progress < item->totalTime) {
        Advance(item, 1, true);
        // When the last step fills the progress, the delivery is tried in the same call.
        if (item->progress < item->totalTime) {
            return;
        }
    }
    const int16_t k = item->kind;
    // Kind 60 needs 230, 65 needs 240, 724 needs 250 and 35 needs 310; what is left, kind 30,
    // falls through to 300.
    const int16_t launcherKind = k == 60 ? 230 : k == 65 ? 240 : k == 724 ? 250 : k == 35 ? 310 : 300;
    const ObjectKindClass* launchers = owner->GetObjectKind(Category::Building, launcherKind);
    GameObjectClass* launcher = launchers ? launchers->GetFirstLiveObject() : nullptr;
    ObjectKindClass* productKind = owner->GetObjectKind(item->category, k);
    // Without a launcher, a free cell or the product kind the item keeps its full progress
    // and what it paid, and tries again on the next step.
    if (!launcher || !productKind || !theObjectIdCounter) {
        return;
    }
    GameObjectClass* made = nullptr;
    // Kind 724 appears on a free cell near the launcher and is still arriving. The others start
    // alive at the map exit point, with the flying order and the launcher's centre as its place.
    if (k == 724) {
        const SpriteIdEntryClass* entry = SpriteIdEntryOf(item->category, k);
        if (!entry || !theCellSearch || theCellSize.x <= 0 || theCellSize.y <= 0) {
            return;
        }
        const PointClass cell = theCellSearch->FindFreeCellLimited(
            launcher, static_cast<int16_t>(launcher->centreX / theCellSize.x),
            static_cast<int16_t>(launcher->centreY / theCellSize.y), kLauncherSearchEffort,
            kLauncherSearchHalfSide);
        // An x of -1 means that no free cell was found.
        if (cell.x == -1) {
            return;
        }
        const PointClass at = entry->GetPixelPosition(cell.x, cell.y);
        made = new GameObjectClass(NextId(), item->category, k, productKind, 2, at.x, at.y,
                                   static_cast<uint32_t>(owner->localFlag), owner, kNoOrder,
                                   LifeState::Arriving, 0, owner->colour);
    } else {
        const PointClass start = GameRuleClass::GetMapExitPoint(launcher->centreX, launcher->centreY);
        made = new GameObjectClass(NextId(), item->category, k, productKind, 0, start.x, start.y,
                                   static_cast<uint32_t>(owner->localFlag), owner, kOrderFly,
                                   LifeState::Alive, 0, static_cast<int16_t>(launcher->centreX),
                                   static_cast<int16_t>(launcher->centreY), owner->colour);
    }
    productKind->SetPrimaryBuilding(made);
    productKind->AddToList(made);
    item->state = kItemIdle;
}

// ---- Spawns -------------------------------------------------------------------------------

void ObjectKindClass::RouteWithPrerequisites(BuildItemClass* item, const int16_t* prerequisites,
                                             int32_t count, int16_t category, int16_t kind)
{
    // One unmet prerequisite stops the step before routing, so the item keeps its state and
    // progress until all are met. With a count of 0 the step is always routed.
    for (int32_t i = 0; i < count; ++i) {
        if (!thePlayerList || !thePlayerList->IsPrerequisiteMet(item, Category::Building, prerequisites[i])) {
            return;
        }
    }
    RouteBuildStep(item, category, kind);
}

// Creates the product of the factory's current item at the frame's first fire point and ties the
// three together. Returns 1 on success; on 0 nothing has been created or changed, so the caller
// can simply try again.
int ObjectKindClass::PutOutProduct(GameObjectClass* factory, const SpriteFrameClass* frame, int16_t action,
                                   int16_t order, int16_t facing)
{
    BuildItemClass* item = factory ? factory->buildItem : nullptr;
    PlayerClass* owner = item ? item->owner : nullptr;
    if (!owner || !frame || !theObjectIdCounter || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    // With drawX 300, a fire point at 40 and cells 32 wide, the product gets cell column 340 / 32
    // = 10.
    const PointClass cell{(factory->drawX + frame->muzzle1X) / theCellSize.x,
                          (factory->drawY + frame->muzzle1Y) / theCellSize.y};
    const SpriteIdEntryClass* entry = SpriteIdEntryOf(item->category, item->kind);
    ObjectKindClass* productKind = owner->GetObjectKind(item->category, item->kind);
    if (!entry || !productKind) {
        return 0;
    }
    const PointClass at = entry->GetPixelPosition(cell.x, cell.y);
    auto* product = new GameObjectClass(NextId(), item->category, item->kind, productKind, action, at.x, at.y,
                                        static_cast<uint32_t>(owner->localFlag), owner, order,
                                        LifeState::Arriving, facing, owner->colour);
    product->buildItem = item;
    productKind->AddToCells(product);
    productKind->AddToList(product);
    // The item and the product now point at each other; StepDelivery clears both ends.
    item->object = product;
    // Linked both ways: StepDelivery finds the product through the factory's link.
    LinkTo(factory, product);
    LinkTo(product, factory);
    return 1;
}

int ObjectKindClass::SpawnProduct(GameObjectClass* factory)
{
    // A factory without a sprite set gives a null frame, and PutOutProduct then returns 0.
    const SpriteFrameClass* frame =
        factory && factory->spriteSet ? factory->spriteSet->GetFrame(0, 0, 0) : nullptr;
    return PutOutProduct(factory, frame, 0, kOrderProductOut, GameRuleClass::GetExitDirection(factory));
}

// Gives a new building of kind 150 a harvester of kind 610, and one of kind 220 a harvester of
// kind 710. Other buildings are passed over, so the caller need not check.
void ObjectKindClass::SpawnHarvester(GameObjectClass* building)
{
    constexpr int16_t kHarvesterFacing = 18;
    if (!building || building->category != Category::Building ||
        (building->kind != 150 && building->kind != 220) || !building->owner || !theObjectIdCounter) {
        return;
    }
    PlayerClass* owner = building->owner;
    const int16_t kind = building->kind == 150 ? 610 : 710;
    ObjectKindClass* harvesters = owner->GetObjectKind(Category::Vehicle, kind);
    const SpriteIdEntryClass* entry = SpriteIdEntryOf(Category::Vehicle, kind);
    PointClass cell;
    // Measured from the building's position, while PutOutProduct measures from the draw position.
    // Without a frame no harvester is made.
    if (!harvesters || !entry || !FirePointCell(building, {building->posX, building->posY}, cell)) {
        return;
    }
    const PointClass at = entry->GetPixelPosition(cell.x, cell.y);
    auto* harvester = new GameObjectClass(NextId(), Category::Vehicle, kind, harvesters, 0, at.x, at.y,
                                          static_cast<uint32_t>(owner->localFlag), owner, kNoOrder,
                                          LifeState::Alive, kHarvesterFacing, owner->colour);
    // Only the harvester is linked to the building; the building's own links stay as they are.
    LinkTo(harvester, building);
    // The harvester is alive from the start and has no build item, so no delivery step follows;
    // this order alone sets it to work.
    theOrderProcessor->GiveOrder(harvester, kOrderHarvest, harvester->posX, harvester->posY, nullptr);
    harvesters->AddToCells(harvester);
    harvesters->AddToList(harvester);
}
