// The rules object's predicates and relations: hostility and ownership, the units a
// player may use, state and kind tests, values, links, harvesting and start cargo.
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/ObjectKind.h"
#include "map/MapGrid.h"
#include "map/Waypoint.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

// These kind numbers decide everywhere here who counts as a harvester. Such units are kept out of
// the combat choices even when their row carries a weapon, and the earth one also selects which
// power plant kind it delivers to.
constexpr int16_t kUfoFighter = 40;
constexpr int16_t kEarthHarvester = 610;
constexpr int16_t kAlienHarvester = 710;

// Projectiles, scenery and category 1 have no owner in the hostility tests.
bool IsOwnerless(int16_t category)
{
    // Callers pass the category of the other object only, so a projectile can still ask about its
    // target, while nothing can be hostile to a projectile.
    return category == 1 || category == Category::Weapon || category == Category::Scenery;
}

// The other's owner counts as an ally of the asking player.
bool IsAllyOf(const PlayerClass* asker, const PlayerClass* other)
{
    // The question runs one way, from the asker's side. An asker of null has no allies, so an
    // object without an owner is hostile to an owned one.
    return asker && asker->IsAlly(other);
}

bool IsOnAnAttackStep(int16_t step)
{
    return step == 110 || step == 126 || step == 127 || step == 158 || step == 183 || step == 185 ||
           step == 186;
}

bool IsStanding(const GameObjectClass* object)
{
    // Stricter than IsIdle, which leaves the step out: a unit with no action and no order but with
    // step 1 is idle there and not standing here.
    return object->step == 0 && object->action == 0 && object->order == kNoOrder;
}

// The common part of the unit choices: own, not of the excluded categories, no harvester,
// armed.
bool IsOwnArmedOf(const PlayerClass* player, const GameObjectClass* object, bool excludeSeaBuildings)
{
    // The owner is compared by pointer, so units of allies never pass; the null tests come first
    // because the category is read right after.
    if (!player || !object || object->owner != player) {
        return false;
    }
    // Structures, aircraft and ships are dropped whatever their weapons. Sea buildings depend on
    // the caller's flag: IsReadyCombatUnit drops them, the other callers let armed ones through.
    const int16_t c = object->category;
    if (c == Category::AirCraft || c == Category::Building || c == Category::Ship ||
        (excludeSeaBuildings && c == Category::SeaBuilding)) {
        return false;
    }
    return !GameRuleClass::IsHarvester(object) && GameRuleClass::IsArmed(object);
}

GameObjectClass* Resolve(const ObjectRefClass* link)
{
    // A link stores the four keys of an object and not its address, so it can outlive the object.
    // Each use looks the keys up again, and null means that the list has no such object now.
    return thePlayerList && link
               ? thePlayerList->FindObject(link->playerId, link->category, link->kindId, link->objectId)
               : nullptr;
}

// The harvester's load limit: its row's capacity, with the computer player's bonus.
int32_t LoadLimit(const GameObjectClass* harvester)
{
    // The capacity exists only in unit rows. With no row, or a row of another type, it is 0, and
    // so is the limit.
    const auto* row = dynamic_cast<const UnitRowClass*>(GameRuleClass::GetKindRow(harvester));
    const int32_t capacity = row ? row->CuredValue : 0;
    if (!harvester->owner || !harvester->owner->computerFlag) {
        return capacity;
    }
    const int32_t level = theComputerLevel;
    // The bonus grows with the computer level. For a capacity of 500 the limit is 583 up to level
    // 30 (500 / 6 = 83), 625 from 31 to 70 and 750 above 70.
    const int32_t bonus = level > 70 ? capacity / 2 : level <= 30 ? capacity / 6 : capacity / 4;
    return capacity + bonus;
}

} // namespace

// ---- Hostility and ownership --------------------------------------------------------------

int GameRuleClass::IsHostile(const GameObjectClass* object, const GameObjectClass* other)
{
    // Equal owners end the test before the alliance is asked, and two objects without owners count
    // as equal too.
    if (!object || !other || IsOwnerless(other->category) || object->owner == other->owner) {
        return 0;
    }
    return IsAllyOf(object->owner, other->owner) ? 0 : 1;
}

int GameRuleClass::IsSameOwner(const GameObjectClass* object, const GameObjectClass* other)
{
    // This is not the opposite of IsHostile: for an ally's unit, or for scenery, both answer 0.
    return object && other && !IsOwnerless(other->category) && object->owner == other->owner ? 1 : 0;
}

// The same test as IsHostile, but asked by a player who needs no object of his own, and with one
// mission's exception for a single aircraft kind.
int GameRuleClass::IsEnemyOf(const PlayerClass* player, const GameObjectClass* object)
{
    constexpr int32_t kFighterTruceMission = 13;
    if (!player || !object || IsOwnerless(object->category)) {
        return 0;
    }
    // Tested before ownership and alliance, so in this mission the kind is no enemy to any player,
    // and IsArmedEnemy, which builds on this method, passes over it too.
    if (theMissionNumber == kFighterTruceMission && object->kind == kUfoFighter) {
        return 0;
    }
    if (object->owner == player) {
        return 0;
    }
    return IsAllyOf(player, object->owner) ? 0 : 1;
}

int GameRuleClass::IsArmedEnemy(const PlayerClass* player, const GameObjectClass* object)
{
    // The claimMark must be 0, so an enemy that is already marked is not offered again. IsEnemyOf
    // goes first and rejects null before claimMark is read.
    return IsEnemyOf(player, object) && !IsHarvester(object) && IsArmed(object) && object->claimMark == 0 ? 1
                                                                                                          : 0;
}

int GameRuleClass::IsSameNetworkPlayer(const GameObjectClass* object, const GameObjectClass* other)
{
    if (!object || !other || object->category == Category::Scenery || other->category == Category::Scenery ||
        !object->owner || !other->owner) {
        return 0;
    }
    // Compares the networkId and not the owner pointer, so two different player objects with the
    // same id match. Only scenery is excluded by category; a projectile with an owner takes part.
    return object->owner->networkId == other->owner->networkId ? 1 : 0;
}

int GameRuleClass::IsLocalPlayerObject(const GameObjectClass* object)
{
    // Projectiles are not excluded here, unlike in the hostility tests: one fired by the local
    // player counts as his.
    if (!object || object->category == 1 || object->category == Category::Scenery || !thePlayerList) {
        return 0;
    }
    return object->owner && object->owner == thePlayerList->GetLocalPlayer() ? 1 : 0;
}

int GameRuleClass::IsMissionSpecialObject(const PlayerClass* player, const GameObjectClass* object)
{
    if (!player || !object || object->category != Category::Scenery) {
        return 0;
    }
    const int16_t k = object->kind;
    // Each mission has its own side and kinds, and all three must fit. Kind 1171 in mission 9
    // gives 0, as does kind 1168 for any side but Earth.
    if (theMissionNumber == 9 && player->sideCode == Side::Earth && (k == 1168 || k == 1169 || k == 1170)) {
        return 1;
    }
    return theMissionNumber == 107 && player->sideCode == Side::Vizidu && k == 1171 ? 1 : 0;
}

int GameRuleClass::IsAutoControlled(const GameObjectClass* object)
{
    constexpr uint8_t kPlayerControlled = 24;
    // A computer player's object with behaviour 24 is left out, so the owner's flag alone does not
    // tell whether the object is controlled automatically.
    return object && object->owner && object->owner->computerFlag && object->behaviour != kPlayerControlled
               ? 1
               : 0;
}

// ---- Units a player may use ---------------------------------------------------------------

int GameRuleClass::IsReadyCombatUnit(const PlayerClass* player, const GameObjectClass* object)
{
    // The behaviour is not looked at, so units that already have a task still count. What rules a
    // unit out is being on an attack step.
    return IsOwnArmedOf(player, object, true) && object->lifeState == LifeState::Alive &&
                   !IsAttackStep(object)
               ? 1
               : 0;
}

int GameRuleClass::IsIdleCombatUnit(const PlayerClass* player, const GameObjectClass* object)
{
    // Accepts steps 0 and 1 whatever the action and order are, so it is wider than IsIdleArmedUnit
    // and narrower than IsOwnArmedUnit, which takes any step.
    return IsOwnArmedOf(player, object, false) && object->behaviour == 0 &&
                   object->lifeState == LifeState::Alive && (object->step == 0 || object->step == 1)
               ? 1
               : 0;
}

int GameRuleClass::IsIdleArmedUnit(const PlayerClass* player, const GameObjectClass* object)
{
    // The narrowest of the three choices that need behaviour 0: step, action and order must all be
    // empty. A unit with step 0 but a pending order passes IsIdleCombatUnit and fails here.
    return IsOwnArmedOf(player, object, false) && object->behaviour == 0 &&
                   object->lifeState == LifeState::Alive && IsStanding(object)
               ? 1
               : 0;
}

int GameRuleClass::IsOwnArmedUnit(const PlayerClass* player, const GameObjectClass* object)
{
    // Behaviour 0 means that no task is set, so a unit sent out with another behaviour is not
    // picked again while it keeps it. CallDefenders draws its defenders through this test.
    return IsOwnArmedOf(player, object, false) && object->behaviour == 0 &&
                   object->lifeState == LifeState::Alive
               ? 1
               : 0;
}

int GameRuleClass::IsIdleBigBowl(const PlayerClass* player, const GameObjectClass* object)
{
    constexpr int16_t kBigBowl = 724;
    // Asks for the kind directly, without the weapon and category tests of the other choices.
    return player && object && object->owner == player && object->kind == kBigBowl &&
                   object->behaviour == 0 && object->lifeState == LifeState::Alive && IsStanding(object)
               ? 1
               : 0;
}

// ---- State tests --------------------------------------------------------------------------

int GameRuleClass::IsAirborne(const GameObjectClass* object)
{
    if (!object || object->category != Category::AirCraft) {
        return 0;
    }
    const int16_t k = object->kind;
    // Kinds 30 and 60 stay airborne in every life state, for instance while dying. Kinds 35 and 65
    // get past this line only while alive.
    if (object->lifeState != LifeState::Alive && k != 30 && k != 60) {
        return 0;
    }
    // The bomber, the zeppelin, the saucer and the spy robot never land.
    if (k == 30 || k == 35 || k == 60 || k == 65) {
        return 1;
    }
    // Any other aircraft is in the air exactly while it has an action; with action 0 it counts as
    // landed.
    return object->action != 0 ? 1 : 0;
}

int GameRuleClass::IsTargetWorkStep(const GameObjectClass* object)
{
    return object && (object->step == 129 || object->step == 131) ? 1 : 0;
}

int GameRuleClass::IsAttackStep(const GameObjectClass* object)
{
    return object && IsOnAnAttackStep(object->step) ? 1 : 0;
}

int GameRuleClass::IsDamaged(const GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // GetKindRow answers null for a null object, so the row test also guards the read of
    // hitPoints. The row's Energy is the full value.
    return row && object->hitPoints < row->Energy ? 1 : 0;
}

int GameRuleClass::IsTargetable(const GameObjectClass* object)
{
    if (!object || object->category == Category::Weapon) {
        return 0;
    }
    // These two kinds stop being targets as soon as they are dying; other dying vehicles can still
    // be targeted.
    if (object->category == Category::Vehicle && object->lifeState == LifeState::Dying &&
        (object->kind == 590 || object->kind == 690)) {
        return 0;
    }
    // Scenery can be targeted only if its row has a price, so a row with price 0 or a missing row
    // makes it untouchable.
    if (object->category == Category::Scenery) {
        const DataRowClass* row = GameRuleClass::GetKindRow(object);
        return row && row->Price != 0 ? 1 : 0;
    }
    return 1;
}

int GameRuleClass::IsAboutToMove(const GameObjectClass* object)
{
    // Without a path no order or action counts, so this can answer 0 for an object that
    // IsMovingAction reports as moving.
    if (!object || object->pathState == kPathNone) {
        return 0;
    }
    // The order is checked before the action because it may be given while the action is still 0.
    // One match is enough.
    switch (object->order) {
    case 1000:
    case 1004:
    case 1007:
    case 1008:
    case 1009:
    case 1010:
    case 1041:
    case 1042:
    case 1044:
    case 1045:
        return 1;
    default:
        break;
    }
    const int16_t a = object->action;
    // The four actions of IsMovingAction and three more. An action added to that method has to be
    // added here as well to keep the two in step.
    return a == 1 || a == 24 || a == 26 || a == 133 || a == 1002 || a == 1005 || a == 1006 ? 1 : 0;
}

int GameRuleClass::IsMovingAction(const GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    const int16_t a = object->action;
    return a == 1 || a == 24 || a == 26 || a == 133 ? 1 : 0;
}

int GameRuleClass::IsIdle(const GameObjectClass* object)
{
    return object && object->order == kNoOrder && object->action == 0 ? 1 : 0;
}

int GameRuleClass::IsUndergroundAction(const GameObjectClass* object)
{
    return object && (object->action == 169 || object->action == 171 || object->action == 172) ? 1 : 0;
}

int GameRuleClass::IsReadyForVolley(const GameObjectClass* object)
{
    // A volley may start only when the previous one has no shots left. Step 184 lets a unit fire
    // whatever its action is; on other steps the action must be 0 or 174.
    return object && object->lifeState == LifeState::Alive && object->volleyShots == 0 &&
                   (object->action == 0 || object->action == 174 || object->step == 184)
               ? 1
               : 0;
}

// ---- Kinds and categories -----------------------------------------------------------------

int GameRuleClass::IsDefenseTurretKind(int32_t kind)
{
    return kind == 120 || kind == 260 || kind == 312 ? 1 : 0;
}

int GameRuleClass::IsTorpedoKind(int32_t kind)
{
    return kind == 935 || kind == 945 ? 1 : 0;
}

int GameRuleClass::IsSeaPort(int32_t category, int32_t kind)
{
    return category == Category::SeaBuilding && (kind == 930 || kind == 940) ? 1 : 0;
}

int GameRuleClass::IsSpecialProductKind(int32_t kind)
{
    return kind == 30 || kind == 35 || kind == 60 || kind == 65 || kind == 724 ? 1 : 0;
}

int GameRuleClass::IsSpecialInfantryKind(int32_t kind)
{
    return kind == 440 || kind == 460 ? 1 : 0;
}

int GameRuleClass::IsCountedKind(int32_t kind)
{
    // Kind 316 and the torpedo kinds are the exceptions; every other number counts, including one
    // that no table knows.
    return kind != 316 && !IsTorpedoKind(kind) ? 1 : 0;
}

int GameRuleClass::IsNonDefenceKind(int32_t kind)
{
    // Removes the turrets on top of the uncounted kinds: 120, 316 and 935 all give 0, while 150
    // gives 1.
    return !IsDefenseTurretKind(kind) && IsCountedKind(kind) ? 1 : 0;
}

int GameRuleClass::IsBurnableStructure(const GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    if (object->category == Category::Building) {
        // The excluded kinds depend on the category: turrets and 316 among buildings, torpedo
        // kinds among sea buildings. Objects of other categories never burn as structures.
        return !IsDefenseTurretKind(object->kind) && object->kind != 316 ? 1 : 0;
    }
    return object->category == Category::SeaBuilding && !IsTorpedoKind(object->kind) ? 1 : 0;
}

int GameRuleClass::HasKindRow(int32_t category)
{
    // These three categories have no row in the data tables. GetKindRow relies on this to avoid
    // asking for one.
    return category != Category::Effect && category != Category::GroundMark &&
                   category != Category::AttachedEffect
               ? 1
               : 0;
}

// The single way from an object to its data row. It accepts null and may return null, so the tests
// built on it need no check of the object but must check the row.
const DataRowClass* GameRuleClass::GetKindRow(const GameObjectClass* object)
{
    return theGameData && object && HasKindRow(object->category)
               ? theGameData->GetRow(object->category, object->kind)
               : nullptr;
}

int GameRuleClass::HasEffectList(int32_t category)
{
    return category != Category::Weapon && HasKindRow(category) ? 1 : 0;
}

int GameRuleClass::IsArmed(const GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // One weapon in either slot is enough. An object without a row counts as unarmed.
    return row && (row->Weapon1 != 0 || row->Weapon2 != 0) ? 1 : 0;
}

int GameRuleClass::IsHarvester(const GameObjectClass* object)
{
    return object && (object->kind == kEarthHarvester || object->kind == kAlienHarvester) ? 1 : 0;
}

// ---- Values -------------------------------------------------------------------------------

int32_t GameRuleClass::GetHitPointPercent(const GameObjectClass* object, int32_t maximum)
{
    if (!object || object->hitPoints <= 0) {
        return 0;
    }
    // The comparison also keeps the division from meeting a zero maximum, since positive hit
    // points are never below it. It truncates: 30 of 80 gives 37, and 1 of 200 gives 0 although
    // the object still has hit points.
    return object->hitPoints < maximum ? object->hitPoints * 100 / maximum : 100;
}

int32_t GameRuleClass::GetHitPointPercentOfRow(const GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // Without a row the maximum is 100, so the hit points themselves are read as the percentage.
    return GetHitPointPercent(object, row ? row->Energy : 100);
}

int16_t GameRuleClass::GetBuildTime(const PlayerClass* player, int16_t time)
{
    if (!player || !player->computerFlag) {
        return time;
    }
    // Integer divisions truncate toward zero, as the time is signed.
    const int32_t level = theComputerLevel;
    // A higher level takes off a larger part. A time of 100 becomes 75 above level 80, 80 above
    // 60, 84 above 40, 86 above 20 and 88 otherwise; a time smaller than the divisor stays as it
    // is.
    const int32_t divisor = level > 80 ? 4 : level > 60 ? 5 : level > 40 ? 6 : level > 20 ? 7 : 8;
    return static_cast<int16_t>(time - time / divisor);
}

int16_t GameRuleClass::GetExitDirection(const GameObjectClass* producer)
{
    if (!producer) {
        return 0;
    }
    switch (producer->kind) {
    case 90:
        return 18;
    case 140:
        // The alien war factory lets the earth quaker out the other way, and nothing
        // without an item.
        return producer->buildItem && producer->buildItem->kind != 725 ? 21 : 0;
    case 180:
    case 270:
        return 15;
    case 200:
        return 21;
    default:
        return 0;
    }
}

// Turns an order's point into the one to use, or {-1, -1} if the object cannot take the order. It
// is more than a query: order 1032 also rewrites the harvester's links.
PointClass GameRuleClass::GetOrderDestination(GameObjectClass* object, int32_t code, PointClass point,
                                              const GameObjectClass* other)
{
    constexpr PointClass kRefused{-1, -1};
    if (!object) {
        return kRefused;
    }
    switch (code) {
    case 1011:
        return object->category == Category::Building || !IsArmed(object) ? kRefused : point;
    case 1032:
        if (!IsHarvester(object) || !other) {
            return kRefused;
        }
        // The old links must go before the new one is added, because GetDropPoint reads the first
        // link. With an old one still at the head, the harvester would be sent to the previous
        // plant.
        object->links->DeleteAll();
        object->links->AddTail(NewReferenceTo(other));
        return GetDropPoint(object);
    case 1048:
        return CanBoard(object) ? point : kRefused;
    default:
        return point;
    }
}

// ---- Links --------------------------------------------------------------------------------

int GameRuleClass::CanBoard(const GameObjectClass* object)
{
    // Only infantry and vehicles board, and two vehicle kinds are excepted by number.
    // GetOrderDestination refuses order 1048 on this answer.
    return object && (object->category == Category::Infantry || object->category == Category::Vehicle) &&
                   object->kind != 722 && object->kind != 725
               ? 1
               : 0;
}

GameObjectClass* GameRuleClass::GetLinkedObject(const GameObjectClass* object)
{
    if (!object || !object->links) {
        return nullptr;
    }
    // Only the first link counts as the current one, even if later ones would resolve. A new
    // current link therefore has to go in at the head.
    return Resolve(static_cast<const ObjectRefClass*>(object->links->GetHead()));
}

ObjectRefClass* GameRuleClass::FindLinkTo(const GameObjectClass* object, const GameObjectClass* other)
{
    if (!object || !other || !object->links) {
        return nullptr;
    }
    const int32_t otherOwner = OwnerIdOf(other);
    for (ObjectBaseClass* item : *object->links) {
        auto* link = static_cast<ObjectRefClass*>(item);
        // Compares the stored keys without looking the object up, so it also works for an object
        // that is no longer in the player list. The link returned still belongs to the list.
        if (link->playerId == otherOwner && link->category == other->category &&
            link->kindId == other->kind && link->objectId == other->id) {
            return link;
        }
    }
    return nullptr;
}

GameObjectClass* GameRuleClass::GetArrivingLinkedObject(const GameObjectClass* object)
{
    if (!object || !object->links) {
        return nullptr;
    }
    for (ObjectBaseClass* item : *object->links) {
        GameObjectClass* linked = Resolve(static_cast<const ObjectRefClass*>(item));
        // Goes past links that no longer resolve, and returns the first object that is still
        // arriving; the order of the links decides between several.
        if (linked && linked->lifeState == LifeState::Arriving) {
            return linked;
        }
    }
    return nullptr;
}

GameObjectClass* GameRuleClass::GetLinkedObjectInBay(const GameObjectClass* object, int32_t n)
{
    if (!object || !object->links) {
        return nullptr;
    }
    for (ObjectBaseClass* item : *object->links) {
        GameObjectClass* linked = Resolve(static_cast<const ObjectRefClass*>(item));
        // The bay number is kept in the linked object's slotIndex, not in the link, so the
        // position in the list says nothing about the bay.
        if (linked && linked->slotIndex == n) {
            return linked;
        }
    }
    return nullptr;
}

int GameRuleClass::IsLinkedObjectInCell(const GameObjectClass* object)
{
    // The cell size is checked because it is the divisor below; an airborne object is over a cell,
    // not in it.
    if (!object || IsAirborne(object) || !theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    // Centres are map points and the grid wants cells: with cells 32 wide, a centre at 130 lies in
    // column 4.
    const MapCellClass* cell =
        theMapGrid->GetCell(object->centreX / theCellSize.x, object->centreY / theCellSize.y);
    const GameObjectClass* linked = GetLinkedObject(object);
    return cell && linked && cell->Contains(linked) ? 1 : 0;
}

int GameRuleClass::IsOwnAirfieldCell(const GameObjectClass* aircraft, int32_t x, int32_t y)
{
    if (!aircraft || aircraft->category != Category::AirCraft || !theMapGrid) {
        return 0;
    }
    const MapCellClass* cell = theMapGrid->GetCell(x, y);
    const GameObjectClass* home = GetLinkedObject(aircraft);
    if (!cell || !home) {
        return 0;
    }
    for (ObjectBaseClass* item : *cell) {
        const auto* listed = static_cast<const GameObjectClass*>(item);
        // Any airfield of the home's owner will do, not just the linked one. Ownership is taken
        // from the home object, so an aircraft without a resolvable link gets 0 for every cell.
        if (listed->owner == home->owner && (listed->kind == 300 || listed->kind == 230)) {
            return 1;
        }
    }
    return 0;
}

void GameRuleClass::RemoveLink(GameObjectClass* object, const GameObjectClass* other)
{
    if (!object || !other || !object->links) {
        return;
    }
    const int32_t otherOwner = OwnerIdOf(other);
    for (ObjectBaseClass* item : *object->links) {
        auto* link = static_cast<ObjectRefClass*>(item);
        // Matches on owner and object id alone, while FindLinkTo also compares category and kind.
        if (link->playerId == otherOwner && link->objectId == other->id) {
            // The link is taken out of the list before it is freed, and the loop ends at once
            // because its position went with the link. At most one link is removed per call.
            object->links->Remove(link);
            delete link;
            return;
        }
    }
}

void GameRuleClass::ReleaseLinks(GameObjectClass* object)
{
    constexpr int16_t kFalcon = 10;
    if (!object || !object->links) {
        return;
    }
    // Removes the links that point back at the object, in the lists of its partners. The object's
    // own list is left as it is, so the walk over it stays valid.
    for (ObjectBaseClass* item : *object->links) {
        GameObjectClass* linked = Resolve(static_cast<const ObjectRefClass*>(item));
        if (!linked) {
            continue;
        }
        RemoveLink(linked, object);
        if (linked->kind == kFalcon) {
            // A Falcon without its airfield leaves the map.
            const PointClass exit = GetMapExitPoint(linked->centreX, linked->centreY);
            theOrderProcessor->GiveOrder(linked, OrderCode::LeaveMap, static_cast<int16_t>(exit.x),
                                         static_cast<int16_t>(exit.y), nullptr);
            linked->lifeState = LifeState::Dying;
            if (linked->owner && linked->owner->controller) {
                // The departing aircraft is taken out of its player's selection, since it is
                // already marked as dying.
                linked->owner->controller->RemoveFromSelection(linked);
            }
        }
    }
}

// ---- Harvesting ---------------------------------------------------------------------------

int GameRuleClass::HasOreAtCell(int32_t x, int32_t y)
{
    return theOreDepositList && theOreDepositList->IsDepositAt(x, y) ? 1 : 0;
}

int GameRuleClass::IsOreAt(int32_t x, int32_t y)
{
    return HasOreAtCell(x, y);
}

int GameRuleClass::MineOre(GameObjectClass* harvester)
{
    if (!harvester || !theOreDepositList) {
        return 0;
    }
    // The deposit is looked up by the harvester's centre, so only ore under its middle is mined.
    EffectClass* deposit = theOreDepositList->GetDepositAt(harvester->centreX, harvester->centreY);
    if (!deposit) {
        return 0;
    }
    // A deposit whose sequence is not 0 gives nothing this time, yet the answer is 1: it tells
    // that ore is there, not that the load grew.
    if (deposit->sequence != 0) {
        return 1;
    }
    const auto* row = dynamic_cast<const UnitRowClass*>(GameRuleClass::GetKindRow(harvester));
    const int32_t capacity = row ? row->CuredValue : 0;
    // Each step adds a tenth of the plain capacity, cut off at the limit. With a capacity of 500
    // that is 50, so a human's harvester is full after 10 steps, and a computer's at level 80,
    // with limit 750, after 15.
    const int32_t load = std::min<int32_t>(harvester->counter + capacity / 10, LoadLimit(harvester));
    harvester->counter = static_cast<int16_t>(load);
    theOreDepositList->Deplete(deposit);
    return 1;
}

int GameRuleClass::IsLoadFull(const GameObjectClass* harvester)
{
    // Uses the same limit as MineOre, bonus included, so loading always ends exactly at full. A
    // harvester without a unit row has limit 0 and counts as full with an empty load.
    return harvester && harvester->counter >= LoadLimit(harvester) ? 1 : 0;
}

PointClass GameRuleClass::GetDropPoint(GameObjectClass* harvester)
{
    if (!harvester) {
        return {-1, -1};
    }
    // The linked plant has priority over a nearer one; the search runs only if the first link
    // leads nowhere. That search changes the links, which is why the harvester is not const.
    GameObjectClass* plant = GetLinkedObject(harvester);
    if (!plant) {
        plant = FindNearestPowerPlant(harvester);
    }
    if (!plant) {
        return {-1, -1};
    }
    return GetDockPoint(plant);
}

PointClass GameRuleClass::GetDockPoint(const SpriteObjectClass* plant)
{
    const SpriteFrameClass* frame = plant->spriteSet ? plant->spriteSet->GetFrame(0, 0, 0) : nullptr;
    // The first frame's muzzle offset serves as the docking spot, measured from the plant's
    // position. Without a sprite set or frame the position itself is used. The plant must not be
    // null.
    return {plant->posX + (frame ? frame->muzzle1X : 0), plant->posY + (frame ? frame->muzzle1Y : 0)};
}

// Picks the closest living plant of the harvester's owner that is not linked yet, and makes it the
// current link. Plants still linked from earlier are passed over, so repeated searches move on to
// the next nearest.
GameObjectClass* GameRuleClass::FindNearestPowerPlant(GameObjectClass* harvester)
{
    if (!harvester || !harvester->links) {
        return nullptr;
    }
    PtrListClass::Position pos = harvester->links->GetHeadPosition();
    while (pos) {
        // GetNext moves pos forward, so the current position is kept for the removal. As pos is
        // already past it, the walk continues after the link is gone.
        PtrListClass::Position here = pos;
        auto* link = static_cast<ObjectRefClass*>(harvester->links->GetNext(pos));
        if (!Resolve(link)) {
            harvester->links->RemoveAtPosition(here);
            delete link;
        }
    }
    // Each harvester kind delivers to its own plant kind; anything other than the earth harvester
    // looks for 220.
    const int16_t plantKind = harvester->kind == kEarthHarvester ? 150 : 220;
    const ObjectKindClass* plants =
        thePlayerList ? thePlayerList->GetKindOfPlayer(OwnerIdOf(harvester), Category::Building, plantKind)
                      : nullptr;
    if (!plants || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return nullptr;
    }
    const int32_t hx = harvester->centreX / theCellSize.x;
    const int32_t hy = harvester->centreY / theCellSize.y;
    GameObjectClass* best = nullptr;
    uint32_t bestDistance = 0;
    for (GameObjectClass* plant : plants->objects) {
        if (FindLinkTo(harvester, plant) || plant->lifeState != LifeState::Alive) {
            continue;
        }
        const int32_t dx = plant->centreX / theCellSize.x - hx;
        const int32_t dy = plant->centreY / theCellSize.y - hy;
        // The squared distance in cells is enough for comparing: 3 across and 4 down gives 25,
        // nearer than 5 across and 1 down with 26.
        const uint32_t distance = static_cast<uint32_t>(dx * dx + dy * dy);
        // Testing best lets the first candidate in, as bestDistance starts at 0. On equal distance
        // the earlier plant stays.
        if (!best || distance < bestDistance) {
            best = plant;
            bestDistance = distance;
        }
    }
    if (!best) {
        // When every living plant is already linked, or there is none, the list is emptied, so the
        // next search can consider all of them again.
        harvester->links->DeleteAll();
        return nullptr;
    }
    // The head is what GetLinkedObject reads, so the new plant becomes the current one, and the
    // older links behind it still mark plants to pass over.
    harvester->links->AddHead(
        new ObjectRefClass(OwnerIdOf(harvester), Category::Building, plantKind, best->id));
    return GetLinkedObject(harvester);
}

// ---- Other --------------------------------------------------------------------------------

void GameRuleClass::FillStartCargo(GameObjectClass* object)
{
    constexpr int16_t kCargo[] = {720, 560, 560, 560, 560};
    if (!object || !object->slots) {
        return;
    }
    // One vehicle of kind 720 goes in first, then four of 560. Entries are appended, so a second
    // call would add five more.
    for (int16_t kind : kCargo) {
        const DataRowClass* row = theGameData ? theGameData->GetRow(Category::Vehicle, kind) : nullptr;
        const int16_t hitPoints = row ? row->Energy : 100;
        // The last field, an object id in ordinary links, holds the hit points here: the row's
        // Energy, or 100 without a row. These entries describe vehicles in the hold and must not
        // be looked up as objects.
        object->slots->AddTail(new ObjectRefClass(OwnerIdOf(object), Category::Vehicle, kind,
                                                  static_cast<uint32_t>(static_cast<int32_t>(hitPoints))));
    }
}

int GameRuleClass::HasSlotEntry(const GameObjectClass* object, int32_t x, int32_t y)
{
    if (!object || !object->slots) {
        return 0;
    }
    for (ObjectBaseClass* item : *object->slots) {
        // Entries are read as waypoints here, whereas FillStartCargo puts object references into
        // the same list. The cast is unchecked, so call this only for an object whose slots hold
        // waypoints.
        const auto* waypoint = static_cast<const WaypointClass*>(item);
        if (waypoint->x == x && waypoint->y == y) {
            return 1;
        }
    }
    return 0;
}
