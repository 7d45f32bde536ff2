// The root kind: creation, cells, the per-tick passes and the lookups.
#include "kinds/ObjectKind.h"

#include "kinds/BuildingKind.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "map/DarkCurtain.h"
#include "map/FlightPath.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/OverlayList.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "objects/production/RepairList.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

// Carries the objects of one kind from creation to deletion. New objects are built, ranked if they
// are structures, put in the shared list and, through CreateObject, entered on the map. The first
// pass of a tick advances blinking, burning and terrain damage, then takes out what is marked
// kActionRemove, undoing the references to it before the delete. Registration then enters the
// survivors in the cells, and the second pass runs behaviour, orders and attached effects. The
// lookups at the end walk the same list, so they prefer the earliest listed object that fits.
constexpr int16_t kTerrainDamage = 40;
constexpr int16_t kBlinkLast = 8;
constexpr uint8_t kBehaviourUnderground = 32;
constexpr int16_t kUndergroundPorter = 722;
constexpr int16_t kEarthQuaker = 725;

// The death cry of a soldier killed on the focus map window.
void PlayDeathSound(const GameObjectClass* object)
{
    if (object->category != Category::Infantry || !theSoundManager ||
        !GameRuleClass::IsOnScreen(object, theFocusMapView)) {
        return;
    }
    // Kinds 430 and 440 share one cry, 450 and 460 another; an infantry kind outside these four
    // dies silently.
    if (object->kind == 430 || object->kind == 440) {
        theSoundManager->Play("EarthDie.wav", 1);
    } else if (object->kind == 450 || object->kind == 460) {
        theSoundManager->Play("AlienDie.wav", 1);
    }
}

} // namespace

bool ObjectKindClass::GameClockStepped()
{
    // Without a game clock the answer is false, so whatever waits for a step stands still.
    return theGameClock && theGameClock->IsStepStart();
}

// ---- Virtual operations with an empty root body ------------------------------------------------

PointClass ObjectKindClass::GetFirePoint(GameObjectClass* object, int32_t weapon)
{
    constexpr int16_t kHarvester = 610;
    constexpr int16_t kBodyFiringAircraft = 20;
    if (!object || (weapon != 1 && weapon != 2)) {
        return {};
    }
    // A kind with the second layer's sequence fires from that layer, except kinds 20 and 610,
    // which have their muzzle on the body. Position and frame must come from the same layer, so
    // this one flag picks both.
    const bool fromTurret = GameRuleClass::HasSequence(object, kSecondLayerAction) &&
                            object->kind != kBodyFiringAircraft && object->kind != kHarvester;
    const PointClass origin =
        fromTurret ? PointClass{object->layer2X, object->layer2Y} : PointClass{object->drawX, object->drawY};
    const SpriteFrameClass* frame =
        !object->spriteSet ? nullptr
        : fromTurret
            ? object->spriteSet->GetFrame(kSecondLayerAction, object->layer2Column, object->anim2.GetFrame())
            : object->spriteSet->GetFrame(object->sequence, object->column, object->anim.GetFrame());
    // With no sprite set or no frame there is no muzzle offset, and the shot starts at the layer's
    // draw position.
    if (!frame) {
        return origin;
    }
    // The offset is relative to the draw position: origin (100, 50) with muzzle (6, -4) gives
    // (106, 46).
    return weapon == 1 ? PointClass{origin.x + frame->muzzle1X, origin.y + frame->muzzle1Y}
                       : PointClass{origin.x + frame->muzzle2X, origin.y + frame->muzzle2Y};
}
void ObjectKindClass::BuildStep(BuildItemClass*) {}

// ---- Creation -----------------------------------------------------------------------------

GameObjectClass* ObjectKindClass::MakeObject(uint32_t id, int16_t category, int16_t kind, int16_t action,
                                             int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                             int16_t order, int16_t lifeState, int16_t column, uint8_t colour,
                                             uint8_t behaviour)
{
    // The object is only built here, not listed. The caller must pass it to ListObject or
    // StartUnderground, since the list is what owns it.
    auto* object = new GameObjectClass(id, category, kind, this, action, x, y, isLocal, owner, order,
                                       lifeState, column, colour);
    object->behaviour = behaviour;
    // The target player of a new object is the first other player of the list.
    if (thePlayerList) {
        // If the owner is alone in the list, targetPlayer keeps the value the constructor gave it.
        for (ObjectBaseClass* item : *thePlayerList) {
            const auto* player = static_cast<const PlayerClass*>(item);
            if (player != owner) {
                object->targetPlayer = player->networkId;
                break;
            }
        }
    }
    return object;
}

void ObjectKindClass::ListObject(GameObjectClass* object, int16_t targetX, int16_t targetY)
{
    object->targetX = targetX;
    object->targetY = targetY;
    // This must come before AddToList: SetPrimaryBuilding takes a structure that is not yet listed
    // for a new one and shifts the ranks, but swaps ranks for one already listed.
    SetPrimaryBuilding(object);
    AddToList(object);
    if (object->owner) {
        if (const DataRowClass* row = GameRuleClass::GetKindRow(object)) {
            object->owner->armyStrength = static_cast<int16_t>(object->owner->armyStrength + row->Influence);
        }
    }
}

GameObjectClass* ObjectKindClass::CreateObject(uint32_t id, int16_t category, int16_t kind, int16_t action,
                                               int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                               int16_t targetX, int16_t targetY, int16_t order,
                                               int16_t lifeState, int16_t column, uint8_t colour,
                                               uint8_t behaviour)
{
    GameObjectClass* object = MakeObject(id, category, kind, action, x, y, isLocal, owner, order, lifeState,
                                         column, colour, behaviour);
    if (behaviour == kBehaviourUnderground) {
        // The map word starts a carrier under ground with its cargo; on any other kind
        // the cargo records would end up among pooled waypoints, so it means nothing.
        if (kind == kUndergroundPorter || kind == kEarthQuaker) {
            // StartUnderground lists the carrier itself, so the target passed in, the strength sum
            // and the cell entry are all skipped here; RegisterObjects picks the carrier up on its
            // next run.
            StartUnderground(object);
            return object;
        }
        object->behaviour = 0;
    }
    ListObject(object, targetX, targetY);
    // Structures lay their footprint once, at creation, while the mobile categories are entered in
    // the cells again by each RegisterObjects. A weapon gets neither here.
    if (Category::IsStructure(category)) {
        PlaceFootprint(object);
    } else if (category == Category::Infantry || category == Category::AirCraft ||
               category == Category::Vehicle || category == Category::Ship) {
        AddToCells(object);
    }
    return object;
}

void ObjectKindClass::StartUnderground(GameObjectClass* object)
{
    constexpr int16_t kUndergroundRun = 171;
    constexpr int16_t kTunnelStep = 169;
    constexpr int16_t kTunnelSequence = 1;
    constexpr int16_t kTunnelColumn = 20;
    GameRuleClass::FillStartCargo(object);
    object->behaviour = 0;
    // The landing point of incoming transports: cell (16, 11)'s corner.
    object->targetX = static_cast<int16_t>(theCellSize.x * 16);
    object->targetY = static_cast<int16_t>(theCellSize.y * 11);
    // The path and the facing below both read the target just set, so the target has to be
    // assigned first.
    if (theFlightPath) {
        theFlightPath->PlanLine(object, object->centreX, object->centreY, object->targetX, object->targetY,
                                4);
    }
    object->action = kUndergroundRun;
    // The facing toward the target is kept in counter, as column takes the fixed kTunnelColumn.
    object->counter = static_cast<int16_t>(DirectionClass().GetFacing(
        {object->centreX, object->centreY}, {object->targetX, object->targetY}, 24));
    object->column = kTunnelColumn;
    object->sequence = kTunnelSequence;
    object->step = kTunnelStep;
    object->pendingStep = kTunnelStep;
    GameRuleClass::SetAnimation(object, kTunnelSequence, kTunnelColumn);
    SetPrimaryBuilding(object);
    AddToList(object);
}

void ObjectKindClass::AddObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x,
                                int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t targetX,
                                int16_t targetY, int16_t order, int16_t lifeState, int16_t column,
                                uint8_t colour, uint8_t behaviour)
{
    // Unlike CreateObject, this enters nothing on the map and gives kBehaviourUnderground no
    // special start; a mobile object reaches the cells with the next RegisterObjects, a
    // structure's footprint is not laid here.
    GameObjectClass* object = MakeObject(id, category, kind, action, x, y, isLocal, owner, order, lifeState,
                                         column, colour, behaviour);
    ListObject(object, targetX, targetY);
}

int ObjectKindClass::AddToList(GameObjectClass* object)
{
    return objects.Add(object);
}

void ObjectKindClass::SetPrimaryBuilding(GameObjectClass* object)
{
    if (!object || !Category::IsStructure(object->category) || object == primaryBuilding) {
        return;
    }
    // The first structure becomes primary with the rank it came with.
    if (!primaryBuilding) {
        primaryBuilding = object;
        return;
    }
    // A listed structure trades ranks with the old primary: if it held 3, it gets 1 and the old
    // primary gets 3, so no rank is lost or doubled.
    if (objects.Contains(object)) {
        primaryBuilding->buildingRank = object->buildingRank;
        object->buildingRank = 1;
    } else {
        // For a new structure the others move down one place: ranks 1 and 2 become 2 and 3, which
        // leaves 1 open for the newcomer. Its own rank is not written here.
        for (GameObjectClass* listed : objects) {
            ++listed->buildingRank;
        }
    }
    primaryBuilding = object;
}

void ObjectKindClass::RemoveBuildingRank(GameObjectClass* object)
{
    if (!Category::IsStructure(object->category)) {
        return;
    }
    if (object == primaryBuilding) {
        // The next by age moves up: the one that reaches 1 is the primary now.
        primaryBuilding = nullptr;
        // The object is still listed at this point, so its own rank falls to 0 and it cannot be
        // chosen: ranks 1, 2, 3 become 0, 1, 2, and the former second is the new primary. If no
        // rank reaches 1, there is no primary.
        for (GameObjectClass* listed : objects) {
            --listed->buildingRank;
            if (listed->buildingRank == 1 && !primaryBuilding) {
                primaryBuilding = listed;
            }
        }
        return;
    }
    // Closes the gap the object leaves: when rank 2 of 1, 2, 3 goes, 3 becomes 2. The strict
    // comparison leaves the object's own rank unchanged during the loop.
    for (GameObjectClass* listed : objects) {
        if (listed->buildingRank > object->buildingRank) {
            --listed->buildingRank;
        }
    }
}

void ObjectKindClass::PlaceFootprint(GameObjectClass* object)
{
    if (theMapGrid && object) {
        theMapGrid->PlaceBuildingFootprint(object);
    }
}

void ObjectKindClass::AddToCells(GameObjectClass* object)
{
    if (!theMapGrid || !object || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const SpriteSetClass* set = object->spriteSet;
    PointClass topLeft;
    PointClass bottomRight;
    // Body and second layer work on the same two corners, the first call with true and the second
    // with false, so a single rectangle is clipped and filled.
    GameRuleClass::CoverFrameCells(GameRuleClass::CurrentFrame(object), object->drawX, object->drawY, topLeft,
                                   bottomRight, true);
    if (GameRuleClass::HasSequence(object, kSecondLayerAction) && GameRuleClass::IsSecondLayerShown(object)) {
        GameRuleClass::CoverFrameCells(
            set->GetFrame(kSecondLayerAction, object->layer2Column, object->anim2.GetFrame()),
            object->layer2X, object->layer2Y, topLeft, bottomRight, false);
    }
    // GetCell's answer is used without a null test below, so the rectangle must be clipped to the
    // map first. An object whose rectangle is refused stands in no cell.
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    // Both corners are included: from (3, 4) to (4, 6) the object is appended to 2 by 3, or 6,
    // cells.
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            theMapGrid->GetCell(x, y)->Append(object);
        }
    }
}

// ---- The first pass -----------------------------------------------------------------------

void ObjectKindClass::UpdateAll()
{
    // Updating comes first, so an object marked kActionRemove by it is taken out in the same call.
    UpdateObjectsPass();
    RemoveDeadObjects();
}

void ObjectKindClass::UpdateObjectsPass()
{
    ForEachObject([this](GameObjectClass* object) {
        // Zero means no blinking. A blink started at 1 moves one up per clock step and ends on the
        // eighth, when it reaches 9 and is set back to 0.
        if (object->targetBlink != 0 && GameClockStepped()) {
            ++object->targetBlink;
            if (object->targetBlink > kBlinkLast) {
                object->targetBlink = 0;
            }
        }
        UpdateBurning(object);
        ApplyTerrainDamage(object);
    });
}

void ObjectKindClass::ApplyTerrainDamage(GameObjectClass* object)
{
    if (!theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // Integer division turns the centre into a cell, 100 over a cell width of 48 giving column 2,
    // which is why the guard above refuses a size of zero.
    const int32_t cx = object->centreX / theCellSize.x;
    const int32_t cy = object->centreY / theCellSize.y;
    // The two flags are read separately, and the rules below do not take one as the opposite of
    // the other.
    const bool land = theMapGrid->TestCellFlag(cx, cy, 0) != 0;
    const bool water = theMapGrid->TestCellFlag(cx, cy, 1) != 0;
    bool damaged = false;
    switch (object->category) {
    case Category::Infantry:
        // A soldier is harmed only when it stands exactly on its seat in a cell it may stop in, so
        // merely passing over a cell without land costs it nothing.
        damaged = GameRuleClass::IsCellFreeToStop(object) && object->centreX == object->seatX &&
                  object->centreY == object->seatY && !land;
        break;
    case Category::Building:
        damaged = !land;
        break;
    case Category::AirCraft:
        // An aircraft in the air is spared; only one that is down needs land below it.
        damaged = !land && !GameRuleClass::IsAirborne(object);
        break;
    case Category::Vehicle:
        // Vehicles are judged at a cell's centre alone, so the moments between two cells do no
        // harm. Carriers 722 and 725 are exempt while their action is an underground one.
        damaged = GameRuleClass::IsAtCellCentre(object) && !land &&
                  !((object->kind == kUndergroundPorter || object->kind == kEarthQuaker) &&
                    GameRuleClass::IsUndergroundAction(object));
        break;
    case Category::Ship:
        damaged = GameRuleClass::IsAtCellCentre(object) && !water;
        break;
    case Category::SeaBuilding:
        damaged = !water;
        break;
    default:
        break;
    }
    // The test is repeated on each pass, so the damage keeps coming for as long as the object
    // stays on the wrong ground.
    if (damaged) {
        GameRuleClass::ApplyDamage(object, kTerrainDamage, nullptr);
    }
}

void ObjectKindClass::RemoveDeadObjects()
{
    ForEachObject([this](GameObjectClass* object) {
        // The mark decides, not the hit points: an object at zero stays listed until its action is
        // kActionRemove, which leaves time for a death animation.
        if (object->action != kActionRemove) {
            return;
        }
        // A torpedo explodes whatever its hit points, once.
        if (object->hitPoints <= 0) {
            PlayDeathSound(object);
        }
        // Destroy is for objects that were killed and for torpedoes. Anything else marked with hit
        // points left disappears without it.
        if (object->hitPoints <= 0 || GameRuleClass::IsTorpedoKind(object->kind)) {
            Destroy(object);
        }
        if (object->behaviour != 0) {
            ReleaseBehaviourTarget(object);
        }
        // From here to the delete, each step takes the object out of a place that may still refer
        // to it, so a new holder of object pointers needs its own step here.
        ReleaseAircraftLinks(object);
        // The rank loops walk the list and count on the object still being in it, so this has to
        // stay ahead of objects.Remove.
        RemoveBuildingRank(object);
        RemoveFromSelectionGroups(object);
        ReleaseBuildItem(object);
        if (object->owner && object->owner->repairList) {
            object->owner->repairList->Forget(object);
        }
        if (object->owner) {
            if (thePlayerList) {
                thePlayerList->ClearSelection(object);
            }
            if (object->owner->controller) {
                object->owner->controller->RemoveFromSelection(object);
            }
        }
        if (object->owner && object->owner->buildMenu) {
            object->owner->buildMenu->ForgetMember(object);
        }
        // Remove reads the object's id to correct the index, so it must run before the delete. It
        // also gives up the list's ownership, which makes the delete below the one that counts.
        objects.Remove(object);
        if (theOverlayList &&
            (object->category == Category::Building || object->category == Category::Scenery)) {
            theOverlayList->RemoveObject(object);
        }
        delete object;
    });
}

void ObjectKindClass::ReleaseBehaviourTarget(GameObjectClass* object)
{
    PlayerClass* owner = object->owner;
    // The tests against zero keep the two counters from going negative. Behaviour 13 gives back
    // its raid place here and its claim on the target below.
    if (owner && object->behaviour == 5 && owner->scoutAssignments > 0) {
        --owner->scoutAssignments;
    }
    if (owner && object->behaviour == 13 && owner->raidAssignments > 0) {
        --owner->raidAssignments;
    }
    switch (object->behaviour) {
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 19:
        if (thePlayerList) {
            // The target is searched by player, category, kind and id, so one that has already
            // gone simply gives null. Only a claim mark of 2 is cleared; other values are left
            // alone.
            GameObjectClass* target = thePlayerList->FindObject(object->targetPlayer, object->targetCategory,
                                                                object->targetKind, object->targetId);
            if (target && target->claimMark == 2) {
                target->claimMark = 0;
            }
        }
        break;
    default:
        break;
    }
}

void ObjectKindClass::ReleaseAircraftLinks(GameObjectClass* object)
{
    if (object->category != Category::AirCraft && object->category != Category::Building) {
        return;
    }
    // Aircraft of these kinds take out their one link at home, buildings 230 and 300 release
    // theirs in one call, and other kinds pass through untouched.
    const int16_t k = object->kind;
    if (object->category == Category::AirCraft && (k == 10 || k == 20 || k == 40 || k == 50)) {
        // The home airfield forgets the aircraft, which frees its pad.
        if (GameObjectClass* home = GameRuleClass::GetLinkedObject(object)) {
            GameRuleClass::RemoveLink(home, object);
        }
    } else if (object->category == Category::Building && (k == 230 || k == 300)) {
        GameRuleClass::ReleaseLinks(object);
    }
}

void ObjectKindClass::RemoveFromSelectionGroups(GameObjectClass* object)
{
    PlayerControlClass* controller = object->owner ? object->owner->controller : nullptr;
    if (controller && controller->selectionGroups) {
        controller->selectionGroups->RemoveObject(object);
    }
}

void ObjectKindClass::ReleaseBuildItem(GameObjectClass* object)
{
    BuildItemClass* item = object->buildItem;
    if (!item) {
        return;
    }
    // Set before anything else, so that IsFree and the searches for live objects already refuse
    // this object during the steps below.
    object->lifeState = LifeState::Dying;
    // The object can stand in three relations to the item: it is the item's own object, the
    // structure working for it, or a vehicle in its group. A weapon that is the item's own object
    // leaves the item as it is.
    if (item->object == object) {
        if (object->category != Category::Weapon) {
            item->Reset();
        }
    } else if (Category::IsStructure(object->category)) {
        // A factory that dies while it works for the item takes its unfinished product along.
        GameObjectClass* product = GameRuleClass::GetLinkedObject(object);
        // The product had to be fetched before the links are deleted, as they are the way to it.
        // Clearing its buildItem keeps its own later removal from coming back to this item.
        if (product) {
            product->buildItem = nullptr;
        }
        object->links->DeleteAll();
        // The order goes out only after the links are cut, so the product is no longer tied to the
        // dying factory when it receives it.
        if (product) {
            theOrderProcessor->GiveOrder(product, 1016, 0, 0, nullptr);
        }
        item->Reset();
    } else if (object->category == Category::Vehicle && item->group->Contains(object)) {
        item->group->DropDeparted();
    }
}

// ---- What the category passes share ------------------------------------------------------

void ObjectKindClass::RepairSelf()
{
    constexpr int32_t kRepairEvery = 10;
    // Both tests must hold, a clock step and a value divisible by 10, so values 20 and 30 heal and
    // 25 does not.
    const bool repairTick =
        theGameClock && theGameClock->IsStepStart() && theGameClock->GetValue() % kRepairEvery == 0;
    if (!repairTick) {
        return;
    }
    for (GameObjectClass* object : objects) {
        // The cast gives null for a missing row and for a row of another type, so such kinds never
        // heal.
        const auto* row = dynamic_cast<const UnitRowClass*>(GameRuleClass::GetKindRow(object));
        if (!row || row->SelfCuring != 1 || object->lifeState != LifeState::Alive ||
            object->action == kActionRemove || object->hitPoints <= 0) {
            continue;
        }
        // One point a time up to Energy: with Energy 100, 99 becomes 100 and then stays. A value
        // above Energy is brought down to it.
        object->hitPoints = static_cast<int16_t>(std::min<int32_t>(object->hitPoints + 1, row->Energy));
    }
}

void ObjectKindClass::ReleaseCarriers()
{
    constexpr int16_t kLeavingCarrier = 164;
    // This has to run before RemoveDeadObjects, because a deleted object can no longer lead to its
    // carrier.
    for (GameObjectClass* object : objects) {
        if (object->step != kLeavingCarrier) {
            continue;
        }
        GameObjectClass* carrier = GameRuleClass::GetLinkedObject(object);
        if (!carrier) {
            continue;
        }
        const bool dying = object->action == kActionRemove || object->hitPoints <= 0;
        // A living object frees its carrier only once its pending step is no longer 164, and only
        // if the carrier is kind 722 or 725. For a dying one the carrier's kind does not matter.
        const bool otherStep = object->pendingStep != kLeavingCarrier &&
                               (carrier->kind == kUndergroundPorter || carrier->kind == kEarthQuaker);
        if (dying || otherStep) {
            carrier->firedAhead = 0;
        }
    }
}

// ---- Registration, influence and sight ---------------------------------------------------

void ObjectKindClass::RegisterObjects()
{
    for (GameObjectClass* object : objects) {
        if (object->owner) {
            if (const DataRowClass* row = GameRuleClass::GetKindRow(object)) {
                // This only adds to the sum and does not clear it, so two runs without a reset
                // between them count each object twice.
                object->owner->armyStrength =
                    static_cast<int16_t>(object->owner->armyStrength + row->Influence);
            }
        }
        // Structures are left out because their footprint was laid at creation.
        if (!Category::IsStructure(object->category)) {
            AddToCells(object);
        }
    }
}

void ObjectKindClass::AddInfluence()
{
    // The player list must exist before this runs on a kind that has objects.
    for (GameObjectClass* object : objects) {
        thePlayerList->UpdateInfluence(object);
    }
}

void ObjectKindClass::RevealAround()
{
    for (GameObjectClass* object : objects) {
        theDarkCurtain->RevealAround(object);
    }
}

void ObjectKindClass::RevealAroundInPlanes()
{
    for (GameObjectClass* object : objects) {
        theDarkCurtain->RevealAroundInPlanes(object);
    }
}

// ---- The second pass ----------------------------------------------------------------------

void ObjectKindClass::RunAll()
{
    ForEachObject([this](GameObjectClass* object) {
        // Behaviour goes first, so the order processor sees what it changed on the object within
        // the same tick.
        theObjectBehaviour->Update(object);
        theOrderProcessor->Update(object);
        StepAttachedEffects(object);
    });
}

// ---- Lookups ------------------------------------------------------------------------------

GameObjectClass* ObjectKindClass::GetFirstObject() const
{
    return objects.GetHead();
}

GameObjectClass* ObjectKindClass::GetFirstLiveObject() const
{
    for (GameObjectClass* object : objects) {
        if (object->lifeState == LifeState::Alive) {
            return object;
        }
    }
    return nullptr;
}

int ObjectKindClass::HasLiveObject() const
{
    return GetFirstLiveObject() ? 1 : 0;
}

GameObjectClass* ObjectKindClass::FindObjectById(uint32_t id) const
{
    return objects.FindById(id);
}

GameObjectClass* ObjectKindClass::GetFirstIdleObject() const
{
    for (GameObjectClass* object : objects) {
        // Idle is stricter than free: behaviour, action, step and order must all be at rest, not
        // just the life state and the build item.
        if (object->lifeState == LifeState::Alive && object->behaviour == 0 && object->action == 0 &&
            object->step == 0 && object->order == kNoOrder) {
            return object;
        }
    }
    return nullptr;
}

GameObjectClass* ObjectKindClass::GetFirstUnclaimedHarvester() const
{
    constexpr int16_t kHarvestStep = 144;
    for (GameObjectClass* object : objects) {
        if (object->claimMark == 0 && object->step == kHarvestStep) {
            return object;
        }
    }
    return nullptr;
}

namespace {

bool IsFree(const GameObjectClass* object)
{
    constexpr int16_t kToSiteStep = 9;
    // An object counts as free even while it moves or carries out an order; only a build item, a
    // life state other than Alive or step 9 rules it out.
    return !object->buildItem && object->lifeState == LifeState::Alive && object->step != kToSiteStep;
}

} // namespace

GameObjectClass* ObjectKindClass::GetFirstFreeObject() const
{
    for (GameObjectClass* object : objects) {
        if (IsFree(object)) {
            return object;
        }
    }
    return nullptr;
}

int ObjectKindClass::HasFreeObject() const
{
    return GetFirstFreeObject() ? 1 : 0;
}

GameObjectClass* ObjectKindClass::GetFirstFreeUnselectedObject() const
{
    constexpr int32_t kSelected = 2;
    for (GameObjectClass* object : objects) {
        if (IsFree(object) && object->selection != kSelected) {
            return object;
        }
    }
    return nullptr;
}

ObjectKindClass* ObjectKindClass::GetProducerKind(const PlayerClass* player) const
{
    // The producer is looked up among the given player's kinds, which need not be the player this
    // kind belongs to; without a player the answer is null.
    return player ? player->GetObjectKind(producerCategory, producerKind) : nullptr;
}

GameObjectClass* ObjectKindClass::FindFreeProducer(const PlayerClass* player) const
{
    const ObjectKindClass* producer = GetProducerKind(player);
    return producer ? producer->GetFirstFreeObject() : nullptr;
}

GameObjectClass* ObjectKindClass::FindProducerWithFreePad(const PlayerClass* player) const
{
    // The cast turns both a missing producer and one that is not a building kind into null, so
    // either way no pad is found.
    const auto* factories = dynamic_cast<const BuildingKindClass*>(GetProducerKind(player));
    return factories ? factories->FindObjectWithFreePad() : nullptr;
}

GameObjectClass* ObjectKindClass::FindLowestRankProducer(const PlayerClass* player) const
{
    const ObjectKindClass* producer = GetProducerKind(player);
    if (!producer) {
        return nullptr;
    }
    GameObjectClass* best = nullptr;
    for (GameObjectClass* object : producer->objects) {
        // The primary, at rank 1, wins if it is free, otherwise the next rank does: with 1 busy
        // and 3 and 2 free, 2 is taken. The strict comparison lets the earlier listed one win a
        // tie.
        if (IsFree(object) && (!best || object->buildingRank < best->buildingRank)) {
            best = object;
        }
    }
    return best;
}
