// The behaviour scripts of the special units and the mission events: the tunnelling
// transports (16, 18), the bowl (17), wasting away (20), leaving the map (21), harvesting
// (22), factory production (23), the crashing Falcon (25), the abduction (26), the mission
// harvester (27), the radar's air drops (28) and the mine tank's shot (31).
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/BridgeKind.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "missions/MissionEndCheck.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/WorldServices.h"
#include "objects/behaviour/detail/BehaviourSteps.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "play/control/MessageLine.h"
#include "players/AI.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

using behaviour::CellCentre;
using behaviour::CellOf;
using behaviour::IsIdle;
using behaviour::MoveToCell;
using behaviour::Order;
using behaviour::OwnerId;

namespace {

// Advances the scripted behaviour of special units, factories and mission objects by one step per
// call. A Run method reads the object's state, often returns at once unless the object is idle,
// then gives an order, queues production or creates a new object. What has to last between calls
// is kept on the object itself: its behaviour code, hit points, step counter and links. Setting
// the code to None ends a script, while leaving it set means the same method may try again on a
// later call.
constexpr int16_t kOrderUnload = 1050;
constexpr int16_t kOrderTunnel = 1052;
constexpr int16_t kOrderDropRun = 1053;
constexpr int16_t kOrderFireAtPoint = 1058;
constexpr int16_t kActionUnloading = 153; // a harvester unloads at the plant
constexpr int16_t kActionRemoved = 115;
constexpr int16_t kActionLanding = 39;
constexpr int16_t kMissionPhaseHarvest = 80;
constexpr int16_t kMissionPhaseFight = 10;
constexpr int16_t kRadarSteps = 900;
constexpr int16_t kEjectAt = 4;         // hit points at which the pilot ejects
constexpr int32_t kAbductionReach = 48; // pixels
// The radar's air drops aim at this cell (clamped to the map).
constexpr PointClass kAirDropCell{53, 27};
// "Now eliminate all enemies", in KS C 5601 (two spaces after the first word).
const char* const kFilledOreText =
    "\xC0\xCC\xC1\xA6  \xB8\xF0\xB5\xE7 \xC0\xFB\xC0\xBB \xC1\xA6\xB0\xC5\xC7\xCF\xB6\xF3";

// Energy drain of codes 20 and 25: at most 10 hit points, one fewer each tick, never below 0.
void Drain(GameObjectClass* object)
{
    // From 300 the first call gives min(300, 10) - 1 = 9, then 8, 7 and so on; at 0 the outer max
    // stops it from reaching -1.
    object->hitPoints = static_cast<int16_t>(std::max(0, std::min<int32_t>(object->hitPoints, 10) - 1));
}

// The object's links whose objects are gone, removed and deleted.
void DropVanishedLinks(GameObjectClass* object)
{
    if (!object->links || !thePlayerList) {
        return;
    }
    PtrListClass::Position pos = object->links->GetHeadPosition();
    while (pos) {
        // GetNext moves pos past this link before it may be removed, so the walk goes on from a
        // link that is still in the list.
        auto* link = static_cast<ObjectRefClass*>(object->links->GetNext(pos));
        if (!thePlayerList->FindObject(link->playerId, link->category, link->kindId, link->objectId)) {
            object->links->Remove(link);
            delete link;
        }
    }
}

// Every linked object's links emptied, then the object's own.
void EmptyLinks(GameObjectClass* object)
{
    if (!object->links) {
        return;
    }
    if (thePlayerList) {
        for (ObjectBaseClass* item : *object->links) {
            const auto* link = static_cast<const ObjectRefClass*>(item);
            GameObjectClass* linked =
                thePlayerList->FindObject(link->playerId, link->category, link->kindId, link->objectId);
            if (linked && linked->links) {
                // The linked object loses its whole list, including links to objects other than
                // this one.
                linked->links->DeleteAll();
            }
        }
    }
    // Emptied last, because the loop above still reads these links to find their objects.
    object->links->DeleteAll();
}

// A cell with x = -1 from an earlier search is passed on as (-1, -1), so callers can feed one
// search into another and test only the final x.
PointClass FreeCellNear(GameObjectClass* object, PointClass cell, int32_t r)
{
    if (cell.x == -1 || !theCellSearch) {
        return {-1, -1};
    }
    return theCellSearch->FindFreeCell(object, static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y),
                                       static_cast<int16_t>(r));
}

// The rally cell of an empty transport: the first completed building of the side's list, else
// the home cell.
PointClass RallyCell(GameObjectClass* object, bool earth)
{
    static const int16_t kEarthRally[] = {180, 290, 70, 150};
    static const int16_t kAlienRally[] = {140, 200, 80, 220};
    PlayerClass* owner = object->owner;
    // List order is preference: an earth transport goes to kind 180 when one is completed, even if
    // a 290 stands as well. The owner is used unchecked, since RunTunnelTransport has already
    // tested it.
    for (int16_t kind : earth ? kEarthRally : kAlienRally) {
        if (const GameObjectClass* building = owner->GetFirstCompletedObject(Category::Building, kind)) {
            return CellOf(building);
        }
    }
    return owner->GetHomeCell();
}

// "Queue k" of the production script: only when the owner has the kind.
void QueueIfKnown(PlayerClass* owner, int16_t category, int16_t kind)
{
    // A count of 0 passes, so an owner with none of the kind can still queue the first; a negative
    // count stops it.
    if (theAI && owner->CountObjects(category, kind) >= 0) {
        theAI->QueueUnits(owner, category, kind, 1);
    }
}

void Build(PlayerClass* owner, int16_t kind)
{
    WorldServices("BuildStructure").BuildStructure(owner, kind);
}

void BuildIfNone(PlayerClass* owner, int16_t kind)
{
    // Only exactly 0 builds; a negative count orders nothing.
    if (owner->CountObjects(Category::Building, kind) == 0) {
        Build(owner, kind);
    }
}

// The owner's first idle factory of the kind takes up production too.
void KeepProducing(PlayerClass* owner, int16_t kind)
{
    // Uses thePlayerList without a test; RunGenerateContinue returns early when there is none.
    if (GameObjectClass* idle = thePlayerList->FindIdleObject(owner->networkId, Category::Building, kind)) {
        idle->behaviour = BehaviourCode::GenerateContinue;
    }
}

int32_t DrawOf(int32_t modulus)
{
    // Index 13 with modulus 6 gives 1. Without a generator the answer is -1, which the callers'
    // tests for 0, 1 and 2 or more all let through without making anything.
    return theRandom ? theRandom->DrawIndex() % modulus : -1;
}

} // namespace

// One step of a tunnelling transport's run, chosen by its load: an empty one goes to its rally
// cell, a full one goes to the enemy and unloads, a partly filled one gathers more or returns to a
// friendly point.
void ObjectBehaviourClass::RunTunnelTransport(GameObjectClass* object)
{
    if (GameRuleClass::IsUndergroundAction(object) || !object->owner) {
        return;
    }
    // Done before the idle test, so links to vanished objects also go while the transport is busy
    // above ground.
    DropVanishedLinks(object);
    if (!IsIdle(object)) {
        return;
    }
    const bool earth = object->behaviour == BehaviourCode::EarthTunnel;
    const int32_t n = object->slots ? object->slots->GetCount() : 0;
    if (n == 0) {
        if (GameRuleClass::IsNearOwnArea(object, 1)) {
            object->behaviour = BehaviourCode::None; // the run is over
            return;
        }
        const PointClass free = FreeCellNear(object, RallyCell(object, earth), 2);
        // With no free cell nothing is ordered and the code stays, so the next idle call searches
        // again.
        if (free.x != -1) {
            Order(object, kOrderTunnel, CellCentre(free));
        }
        return;
    }
    if (n >= theTransportCapacity) {
        EmptyLinks(object);
        // A full transport already beside another base unloads on the spot; otherwise it tunnels
        // there first, and this test succeeds on a later idle call.
        if (thePlayerList && thePlayerList->IsNearOtherBase(object, 1)) {
            Order(object, kOrderUnload, {0, 0});
            return;
        }
        PlayerClass* enemy = theAI ? theAI->FindNearestEnemyPlayer(object->owner) : nullptr;
        // With no enemy to travel to, the load is put out here instead of being carried on.
        if (!enemy) {
            Order(object, kOrderUnload, {0, 0});
            return;
        }
        PointClass destination{-1, -1};
        // The earth side scatters around the enemy's home cell with a spread of 4 each way; the
        // other side takes a free cell within 4 of a random start cell. Either may fail with x =
        // -1, and then no order is given.
        if (earth) {
            const PointClass home = enemy->GetHomeCell();
            if (home.x != -1) {
                destination = WorldServices("FindScatterPoint")
                                  .FindScatterPoint(object->owner, object, home.x, home.y, 4, 4);
            }
        } else {
            destination = FreeCellNear(object, enemy->GetRandomStartCell(), 4);
        }
        if (destination.x != -1) {
            Order(object, kOrderTunnel, CellCentre(destination));
        }
        return;
    }
    // While escorts are still being gathered the transport stays put with its links intact. Once
    // that answers 0, the links are emptied and it tunnels to the nearest friendly point with the
    // load it has.
    if (theAI && theAI->GatherEscorts(object, 5)) {
        return;
    }
    const PointClass friendly = behaviour::NearestFriendlyPoint(object);
    if (friendly.x != -1) {
        EmptyLinks(object);
        Order(object, kOrderTunnel, CellCentre(friendly));
    }
}

void ObjectBehaviourClass::RunBigBowl(GameObjectClass* object)
{
    static const int16_t kVictims[] = {Category::Vehicle, Category::Infantry};
    // The cell size is tested here because the aim below divides by both of its parts.
    if (object->lifeState == LifeState::Arriving || !IsIdle(object) || theCellSize.x <= 0 ||
        theCellSize.y <= 0) {
        return;
    }
    GameObjectClass* victim = GameRuleClass::FindHostileByPriority(object, 2, kVictims, 3);
    if (!victim && thePlayerList) {
        // With no vehicle or infantry within 3 cells, the search widens to an enemy vehicle from
        // the player list, without that reach.
        victim = thePlayerList->FindEnemyObjectOfCategory(object->owner, Category::Vehicle);
    }
    if (!victim) {
        return;
    }
    // The bowl aims four cells beyond its victim, so it rolls through it.
    const DirectionClass direction;
    const PointClass from{object->centreX, object->centreY};
    const int32_t facing = direction.GetFacing(from, {victim->centreX, victim->centreY}, 24);
    // The step is measured from the bowl's own centre: with cells 32 pixels wide it is 128 pixels.
    // It points backwards, so taking it away from the centre gives a point ahead in the facing.
    const PointClass back = direction.GetBackStep(facing, 24, 4 * theCellSize.x);
    const PointClass aim{(from.x - back.x) / theCellSize.x, (from.y - back.y) / theCellSize.y};
    // A failed search, (-1, -1), becomes cell (0, 0).
    const PointClass cell = GameRuleClass::ClampCell(FreeCellNear(object, aim, 4));
    Order(object, OrderCode::Move, CellCentre(cell));
}

// Unlike RunCrashAndEject, this leaves the behaviour code set when the hit points reach 0.
void ObjectBehaviourClass::RunEnergyZero(GameObjectClass* object)
{
    Drain(object);
}

void ObjectBehaviourClass::RunFlyOut(GameObjectClass* object)
{
    if (!IsIdle(object)) {
        return;
    }
    // The exit point is worked out from where the object stands now, so this waits until it has
    // stopped.
    Order(object, OrderCode::LeaveMap, GameRuleClass::GetNearMapEdgePoint(object->centreX, object->centreY));
    object->lifeState = LifeState::Dying;
}

void ObjectBehaviourClass::RunCatchOre(GameObjectClass* object)
{
    // A harvester still arriving waits in its factory for the release: sent off to the ore
    // before it, it would never be delivered, and the factory's item would wait for it.
    if (!IsIdle(object) || object->lifeState != LifeState::Alive) {
        return;
    }
    Order(object, OrderCode::SearchOre, {0, 0});
    // A computer's harvester keeps the code and is sent out again whenever it falls idle; any
    // other owner's gets this one search order and is then left alone.
    if (!behaviour::IsComputerOwned(object)) {
        object->behaviour = BehaviourCode::None;
    }
}

void ObjectBehaviourClass::RunGenerateContinue(GameObjectClass* object)
{
    PlayerClass* owner = object->owner;
    // The draw has to be 0 for anything to happen, which spreads production over random moments.
    // It stands after the owner and idle tests, so a busy factory takes no number from the
    // generator; moving it forward would change the sequence for everyone who draws from it.
    if (!owner || !IsIdle(object) || !theRandom || theRandom->DrawIndex() != 0 || !theAI || !thePlayerList) {
        return;
    }
    if (object->category == Category::SeaBuilding) {
        const int16_t kind = theAI->ChooseShipKind(owner);
        if (kind != -1) {
            theAI->QueueUnit(owner, Category::Ship, kind);
        }
        return;
    }
    if (object->category != Category::Building) {
        return;
    }
    const auto armedCount = [&]() {
        // Five armed infantry weigh as much as one vehicle: 12 vehicles and 40 infantry give 12 +
        // 8 = 20. The callers then top up their support unit while its count is at most 20 / 10 =
        // 2.
        return owner->CountArmedObjects(Category::Vehicle) + owner->CountArmedObjects(Category::Infantry) / 5;
    };
    switch (object->kind) {
    case 210:
    case 280:
        QueueIfKnown(owner, Category::Infantry, 430);
        QueueIfKnown(owner, Category::Infantry, 450);
        break;
    case 290: {
        const int32_t porters = owner->CountObjects(Category::Vehicle, 722);
        if (porters >= 0 && porters <= armedCount() / 10) {
            QueueIfKnown(owner, Category::Vehicle, 722);
            break;
        }
        // Reached when there are enough of 722 or the owner lacks the kind. Of the six results, 0
        // queues a 722, 1 goes for kind 300, and 2 to 5 queue a 590.
        const int32_t draw = DrawOf(6);
        if (draw == 0) {
            QueueIfKnown(owner, Category::Vehicle, 722);
        } else if (draw == 1) {
            // Kind 100 is ordered first if none stands, then a 300 regardless of how many there
            // are, and an idle 300 is set producing.
            BuildIfNone(owner, 100);
            Build(owner, 300);
            KeepProducing(owner, 300);
        } else if (draw >= 2) {
            QueueIfKnown(owner, Category::Vehicle, 590);
        }
        break;
    }
    case 140: {
        const int32_t quakers = owner->CountObjects(Category::Vehicle, 725);
        // Both the unit 725 and the building 250 must be known to the owner; if either count is
        // negative, the draw below decides instead.
        if (quakers >= 0 && quakers <= armedCount() / 10 &&
            owner->CountObjects(Category::Building, 250) >= 0) {
            BuildIfNone(owner, 250);
            theAI->QueueUnits(owner, Category::Vehicle, 725, 1);
            break;
        }
        // Of the four results, 0 goes for building 230, 1 queues a 725, and 2 and 3 leave the
        // vehicle to the AI's choice.
        const int32_t draw = DrawOf(4);
        if (draw == 0) {
            BuildIfNone(owner, 250);
            Build(owner, 230);
            KeepProducing(owner, 230);
        } else if (draw == 1) {
            BuildIfNone(owner, 250);
            QueueIfKnown(owner, Category::Vehicle, 725);
        } else if (draw >= 2) {
            const int16_t kind = theAI->ChooseVehicleKind(owner);
            if (kind != -1) {
                QueueIfKnown(owner, Category::Vehicle, kind);
            }
        }
        break;
    }
    case 180: {
        const int16_t kind = theAI->ChooseVehicleKind(owner);
        if (kind != -1) {
            theAI->QueueUnits(owner, Category::Vehicle, kind, 1);
        }
        break;
    }
    case 300:
    // These are the kinds that KeepProducing gives this code to from cases 290 and 140, so once
    // started they go on queueing aircraft by themselves.
    case 230: {
        const int16_t kind = theAI->ChooseAircraftKind(owner);
        if (kind != -1) {
            theAI->QueueUnits(owner, Category::AirCraft, kind, 1);
        }
        break;
    }
    default:
        break;
    }
}

void ObjectBehaviourClass::RunCrashAndEject(GameObjectClass* object)
{
    if (IsIdle(object)) {
        // The falling craft is sent 48 pixels further down the map each time it comes to rest.
        Order(object, OrderCode::Move, {object->centreX, object->centreY + 48});
    }
    Drain(object);
    // The drain passes each value once, so there is a single chance to eject: from 300 the points
    // run 9, 8, 7, 6, 5, 4 and the sixth call gets here. A craft that starts at 4 or less drops
    // past it and ejects nobody.
    if (object->hitPoints == kEjectAt) {
        const int16_t kind = object->kind == 10 ? 440 : 450;
        PlayerClass* owner = object->owner;
        ObjectKindClass* kindObject =
            thePlayerList && owner
                ? thePlayerList->GetKindOfPlayer(owner->networkId, Category::Infantry, kind)
                : nullptr;
        if (kindObject && kindObject->HasLiveObject()) {
            return; // one pilot of the kind at a time
        }
        // A player without the pilot's kind, or a mission without its sprite-id entry, has
        // no pilot to eject.
        const SpriteIdTableClass* ids = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
        const SpriteIdEntryClass* entry = ids ? ids->FindEntry(Category::Infantry, kind) : nullptr;
        const PointClass cell = CellOf(object);
        // Everything the pilot needs is tested before an id is taken, so a failed ejection uses up
        // no id.
        if (!kindObject || !entry || !theObjectIdCounter || cell.x == -1) {
            return;
        }
        // The pilot appears two cells below the craft's own cell.
        const PointClass at = entry->GetPixelPosition(cell.x, cell.y + 2);
        auto* pilot =
            new GameObjectClass(static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::Infantry,
                                kind, kindObject, 0, at.x, at.y, static_cast<uint32_t>(owner->localFlag),
                                owner, kNoOrder, LifeState::Alive, 0, owner->colour);
        pilot->sequence = kActionLanding;
        pilot->column = 0;
        GameRuleClass::SetAnimation(pilot, pilot->sequence, pilot->column);
        GameRuleClass::UpdateDrawPosition(pilot);
        pilot->action = kActionLanding;
        pilot->seatX = pilot->centreX;
        pilot->seatY = pilot->centreY;
        // The pilot joins the cells and the kind's list last, when its picture, position and
        // action are set, so nobody finds it half made.
        kindObject->AddToCells(pilot);
        kindObject->AddToList(pilot);
        return;
    }
    // The script ends here, whether or not a pilot got out.
    if (object->hitPoints == 0) {
        object->behaviour = BehaviourCode::None;
    }
}

void ObjectBehaviourClass::RunAbduction(GameObjectClass* object)
{
    // Set again on every call, so the object holds still while the conditions below are not met.
    object->order = OrderCode::Stop;
    // Waits until the owner's count of building 80 is exactly 0; a negative count keeps it waiting
    // as well.
    if (!object->owner || object->owner->CountObjects(Category::Building, 80) != 0) {
        return;
    }
    GameObjectClass* soldier =
        behaviour::FirstInSquare(object, kAbductionReach, [&](const GameObjectClass* met) {
            return met->category == Category::Infantry && GameRuleClass::IsHostile(object, met);
        });
    if (!soldier) {
        return;
    }
    // The soldier is only switched to the removed action; it is not deleted here.
    soldier->action = kActionRemoved;
    // The Stop set at the top is cleared before the order to leave is given.
    object->order = kNoOrder;
    Order(object, OrderCode::LeaveMap, GameRuleClass::GetNearMapEdgePoint(object->centreX, object->centreY));
    // Replaces this script, so no second soldier is taken and the curtain is lifted once.
    object->behaviour = BehaviourCode::NoAct;
    if (theMapGrid) {
        theMapGrid->curtainOn = 0;
        theMapGrid->RevealAll();
    }
}

void ObjectBehaviourClass::RunFilledOre(GameObjectClass* object)
{
    // The cast gives null when there is no row or the row is of another type, and the counter then
    // becomes 0.
    const auto* row = dynamic_cast<const UnitRowClass*>(GameRuleClass::GetKindRow(object));
    object->counter = row ? row->CuredValue : 0; // always full
    if (object->action != kActionUnloading) {
        return;
    }
    // The phase leaves 80 on the first unloading, so a second harvester with this script does not
    // collapse the bridges or show the message again.
    if (theMissionEndCheck && theMissionEndCheck->missionPhase == kMissionPhaseHarvest) {
        theMissionEndCheck->missionPhase = kMissionPhaseFight;
        if (theBridgeKind) {
            theBridgeKind->CollapseMarkedBridges();
        }
        if (theMessageLine) {
            theMessageLine->Show(kFilledOreText);
        }
    }
    // Dropped after the first unloading even when the mission was in another phase; the counter is
    // no longer refilled from then on.
    object->behaviour = BehaviourCode::None;
}

void ObjectBehaviourClass::RunRadarAirDrop(GameObjectClass* object)
{
    // Calls in the middle of an animation step do not count, so the wait is measured in animation
    // steps, not in calls.
    if (!object->anim.IsStepStart()) {
        return;
    }
    // The first 900 step starts only count; the 901st goes on to the drop.
    if (++object->stepCounter <= kRadarSteps) {
        return;
    }
    // Reset before the tests below, so a drop that cannot be made waits for another full round
    // instead of retrying at once.
    object->stepCounter = 0;
    // Kind 240 sends aircraft 60 and kind 310 sends 30; for other kinds the 0 ends the call below.
    const int16_t kind = object->kind == 240 ? 60 : object->kind == 310 ? 30 : 0;
    PlayerClass* owner = object->owner;
    if (kind == 0 || !owner || !thePlayerList || !theObjectIdCounter || theCellSize.x <= 0 ||
        theCellSize.y <= 0) {
        return;
    }
    // The aim cell is clamped to the map, so a small map gets its drops too.
    const PointClass target = CellCentre(GameRuleClass::ClampCell(kAirDropCell));
    const PointClass start = GameRuleClass::GetMapExitPoint(target.x, target.y);
    ObjectKindClass* kindObject = thePlayerList->GetKindOfPlayer(owner->networkId, Category::AirCraft, kind);
    if (!kindObject) {
        return;
    }
    // The aircraft starts at the map exit point for the target and carries the target in its
    // constructor along with order 1053. It is added to its kind's list but, unlike the ejected
    // pilot, not to the map cells.
    auto* aircraft = new GameObjectClass(
        static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::AirCraft, kind, kindObject, 0,
        start.x, start.y, static_cast<uint32_t>(owner->localFlag), owner, kOrderDropRun, LifeState::Arriving,
        0, static_cast<int16_t>(target.x), static_cast<int16_t>(target.y), owner->colour);
    kindObject->AddToList(aircraft);
}

void ObjectBehaviourClass::RunMineShot(GameObjectClass* object)
{
    if (!IsIdle(object)) {
        return;
    }
    // Cleared before the tests, so each time the code is set there is one attempt, even if no shot
    // follows.
    object->behaviour = BehaviourCode::None;
    const auto columns = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->sequence));
    if (columns <= 0 || !object->kindObject) {
        return;
    }
    const PointClass back = DirectionClass().GetBackStep(object->column, columns, 28);
    const PointClass fire = object->kindObject->GetFirePoint(object, 1);
    // Taking away a backward step of 28 pixels puts the aim 28 pixels ahead of the fire point:
    // fire point (200, 100) with a back step of (0, 28) gives (200, 72).
    Order(object, kOrderFireAtPoint, {fire.x - back.x, fire.y - back.y});
}
