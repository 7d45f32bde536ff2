// The player list: the factory, the tick, the lookups, alliances, the game start and the
// network players' flags.
#include "players/PlayerList.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/BridgeKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "map/MapObjectList.h"
#include "net/session/NetworkSession.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "platform/Clock.h"
#include "play/control/PlayerControl.h"
#include "players/AI.h"
#include "players/InfluenceMap.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/detail/KindWalk.h"

using players::detail::ForEachKindOf;

// Holds the players of a game and answers the questions that span several of them. AddPlayer turns
// set-up records into players, Update and PostUpdate step them, and nearly everything else is a
// walk over the same list. List order matters: lookups return the first match, and the first
// active network player is the host. The players have to be in the list before CreateMapObjects
// runs, because a map record whose owner is not found creates nothing. Between ticks, aiPhaseFlag
// carries the common state of the influence maps over to the next round of player updates.
PlayerListClass* thePlayerList = nullptr;

namespace {

// The cast is unchecked, so nothing but players may ever be added to the list.
PlayerClass* PlayerOf(ObjectBaseClass* item)
{
    return static_cast<PlayerClass*>(item);
}

// Gives null for human single-player and computer players, which is how the network methods below
// pass over them.
NetworkPlayerClass* NetworkPlayerOf(ObjectBaseClass* item)
{
    return dynamic_cast<NetworkPlayerClass*>(PlayerOf(item));
}

const ObjectKindTableClass* TableOf(const PlayerClass* player, int16_t category)
{
    return player && player->kindCatalog ? player->kindCatalog->GetTable(category) : nullptr;
}

// The first object of the kinds of the category (in table order) that passes the test.
template <class Test>
GameObjectClass* FirstObjectOfCategory(const PlayerClass* player, int16_t category, Test test)
{
    // Returning true from the visitor ends the walk over the kinds, so the first hit is kept and
    // later kinds are not searched.
    GameObjectClass* found = nullptr;
    ForEachKindOf(TableOf(player, category), [&](int16_t id, const ObjectKindClass* kind) {
        for (GameObjectClass* object : kind->objects) {
            if (test(id, object)) {
                found = object;
                return true;
            }
        }
        return false;
    });
    return found;
}

int16_t CountOrZero(const PlayerClass* player, int16_t category, int16_t kind)
{
    // CountObjects answers -1 for a kind the player lacks. Added as it is, it would spoil a sum:
    // -1 + 3 would give 2 instead of 3.
    const int16_t count = player->CountObjects(category, kind);
    return count < 0 ? int16_t{0} : count;
}

constexpr int32_t kStartCorners = 8;
constexpr int16_t kEarthBase = 70;
constexpr int16_t kAlienBase = 80;

} // namespace

// ---- Creation and stepping -----------------------------------------------------------------

PlayerClass* PlayerListClass::AddPlayer(const PlayerSetupRecord& r)
{
    PlayerClass* player = nullptr;
    // Codes 1 and 2 ignore the record's side and local flag, because their classes fix both. The
    // computer codes take the side but not the local flag, and the network codes take both.
    switch (r.playerCode) {
    case PlayerKind::EarthPlayer:
        player = new EarthPlayerClass(r.networkId, r.name, r.colour);
        break;
    case PlayerKind::AlienPlayer:
        player = new AlienPlayerClass(r.networkId, r.name, r.colour);
        break;
    case PlayerKind::EarthComputer:
        player = new EarthComputerClass(r.networkId, r.name, r.sideCode, r.colour);
        break;
    case PlayerKind::AlienComputer:
        player = new AlienComputerClass(r.networkId, r.name, r.sideCode, r.colour);
        break;
    case PlayerKind::EarthNetwork:
        player = new EarthNetworkPlayerClass(r.networkId, r.name, r.sideCode, r.localFlag, r.colour);
        break;
    case PlayerKind::AlienNetwork:
        player = new AlienNetworkPlayerClass(r.networkId, r.name, r.sideCode, r.localFlag, r.colour);
        break;
    default:
        // An unknown code leaves the list unchanged, and null tells the caller so.
        return nullptr;
    }
    // The player joins the list only once it is complete, so no lookup can find it while its
    // constructor runs.
    Add(player);
    return player;
}

void PlayerListClass::Update()
{
    for (ObjectBaseClass* item : *this) {
        PlayerOf(item)->Update();
    }
    // The flag is worked out after the loop, so all players see the same value during one tick. It
    // becomes 1 when every influence map is waiting and falls back to 0 on the next tick whatever
    // the maps do, so it lasts exactly one round of updates.
    aiPhaseFlag = aiPhaseFlag == 1 ? 0 : AllInfluenceMapsDone();
}

void PlayerListClass::PostUpdate()
{
    for (ObjectBaseClass* item : *this) {
        PlayerOf(item)->PostUpdate();
    }
}

// ---- Lookups -------------------------------------------------------------------------------

PlayerClass* PlayerListClass::FindPlayerByCode(int32_t code) const
{
    // Several players can share a code, for example two computer players with code 3; the one
    // added first is returned.
    for (ObjectBaseClass* item : *this) {
        if (PlayerOf(item)->playerCode == code) {
            return PlayerOf(item);
        }
    }
    return nullptr;
}

PlayerClass* PlayerListClass::FindPlayerByNetId(int32_t networkId) const
{
    for (ObjectBaseClass* item : *this) {
        if (PlayerOf(item)->networkId == networkId) {
            return PlayerOf(item);
        }
    }
    return nullptr;
}

PlayerClass* PlayerListClass::GetLocalPlayer() const
{
    for (ObjectBaseClass* item : *this) {
        if (PlayerOf(item)->localFlag == 1) {
            return PlayerOf(item);
        }
    }
    return nullptr;
}

// Computer players count as remote here, since codes 3 and 4 carry local flag 0; the result need
// not be a human on another machine.
PlayerClass* PlayerListClass::GetFirstRemotePlayer() const
{
    for (ObjectBaseClass* item : *this) {
        if (PlayerOf(item)->localFlag == 0) {
            return PlayerOf(item);
        }
    }
    return nullptr;
}

ObjectKindClass* PlayerListClass::GetKindOfPlayer(int32_t networkId, int16_t category, int16_t kind) const
{
    const PlayerClass* player = FindPlayerByNetId(networkId);
    return player ? player->GetObjectKind(category, kind) : nullptr;
}

ObjectKindClass* PlayerListClass::GetLocalKind(int16_t category, int16_t kind) const
{
    const PlayerClass* player = GetLocalPlayer();
    return player ? player->GetObjectKind(category, kind) : nullptr;
}

GameObjectClass* PlayerListClass::FindObject(int32_t networkId, int16_t category, int16_t kind,
                                             uint32_t id) const
{
    // Scenery belongs to no player. It is found by its id alone in the one scenery kind, and the
    // network id and kind number are ignored.
    if (category == Category::Scenery) {
        return theSceneryKind ? theSceneryKind->FindObjectById(id) : nullptr;
    }
    const ObjectKindClass* kindObject = GetKindOfPlayer(networkId, category, kind);
    return kindObject ? kindObject->FindObjectById(id) : nullptr;
}

GameObjectClass* PlayerListClass::FindIdleObject(int32_t networkId, int16_t category, int16_t kind) const
{
    const ObjectKindClass* kindObject = GetKindOfPlayer(networkId, category, kind);
    if (!kindObject) {
        return nullptr;
    }
    for (GameObjectClass* object : kindObject->objects) {
        // Idle means behaviour code 0 here; action, step and order are not looked at, so the test
        // is looser than the one in FindIdleArmedObject.
        if (object->behaviour == 0 && object->lifeState == LifeState::Alive) {
            return object;
        }
    }
    return nullptr;
}

GameObjectClass* PlayerListClass::FindCompletedObjectOfCategory(int32_t networkId, int16_t category) const
{
    return FirstObjectOfCategory(
        FindPlayerByNetId(networkId), category,
        [](int16_t, const GameObjectClass* o) { return o->lifeState == LifeState::Alive; });
}

GameObjectClass* PlayerListClass::FindObjectOfCategory(int32_t networkId, int16_t category) const
{
    return FirstObjectOfCategory(FindPlayerByNetId(networkId), category,
                                 [](int16_t, const GameObjectClass*) { return true; });
}

// Whether a player is an enemy is decided by the asking player's own ally list. With a null player
// nobody is left out. The object found may be in any life state, even still arriving.
GameObjectClass* PlayerListClass::FindEnemyObjectOfCategory(const PlayerClass* player, int16_t category) const
{
    for (ObjectBaseClass* item : *this) {
        const PlayerClass* other = PlayerOf(item);
        if (other == player || (player && player->IsAlly(other))) {
            continue;
        }
        GameObjectClass* own =
            FirstObjectOfCategory(other, category, [](int16_t, const GameObjectClass*) { return true; });
        if (own) {
            return own;
        }
    }
    return nullptr;
}

GameObjectClass* PlayerListClass::FindIdleArmedObject(int32_t networkId, int16_t category) const
{
    return FirstObjectOfCategory(
        FindPlayerByNetId(networkId), category, [category](int16_t kind, const GameObjectClass* o) {
            // Weapons belong to the kind's data row, not to the object, so a kind without a row or
            // with both weapon fields 0 never matches.
            const DataRowClass* row = theGameData ? theGameData->GetRow(category, kind) : nullptr;
            // The object must have nothing at all in progress: behaviour, action and step 0 and no
            // order. The distance question to the AI comes last, so it is asked only for objects
            // that passed the rest; without theAI nothing is found.
            return row && (row->Weapon1 != 0 || row->Weapon2 != 0) && o->lifeState == LifeState::Alive &&
                   o->behaviour == 0 && o->action == 0 && o->step == 0 && o->order == kNoOrder && theAI &&
                   theAI->IsAwayFromFriendlyPoints(o);
        });
}

// Finds the largest sum of the two kinds held by one other player, allies included. If one rival
// has 2 and 3 and another lacks kindA but has 4 of kindB, the sums are 5 and 4 and the answer is
// 5.
int16_t PlayerListClass::GetMaxOtherCount(const PlayerClass* player, int16_t category, int16_t kindA,
                                          int16_t kindB) const
{
    int16_t most = 0;
    for (ObjectBaseClass* item : *this) {
        const PlayerClass* other = PlayerOf(item);
        if (other == player) {
            continue;
        }
        const auto sum =
            static_cast<int16_t>(CountOrZero(other, category, kindA) + CountOrZero(other, category, kindB));
        if (sum > most) {
            most = sum;
        }
    }
    return most;
}

int16_t PlayerListClass::SumEnemyObjectsOfCategory(const PlayerClass* player, int16_t category) const
{
    int16_t sum = 0;
    for (ObjectBaseClass* item : *this) {
        const PlayerClass* other = PlayerOf(item);
        if (other == player || (player && player->IsAlly(other))) {
            continue;
        }
        // This count already leaves out kinds 316, 935 and 945, so energy barriers do not swell an
        // enemy's building total.
        const int16_t count = other->CountObjectsOfCategory(category);
        if (count > 0) {
            sum = static_cast<int16_t>(sum + count);
        }
    }
    return sum;
}

int PlayerListClass::IsNearOtherBase(const GameObjectClass* object, int32_t radius) const
{
    if (!object) {
        return 0;
    }
    for (ObjectBaseClass* item : *this) {
        const PlayerClass* other = PlayerOf(item);
        // Alliances are not considered: being near an ally's base counts as much as being near an
        // enemy's. Only the object's own owner is left out.
        if (other != object->owner && GameRuleClass::IsNearAreaOf(object, other, radius)) {
            return 1;
        }
    }
    return 0;
}

// ---- Services ------------------------------------------------------------------------------

void PlayerListClass::ClearSelection(GameObjectClass* object)
{
    constexpr int32_t kUnselected = 1;
    for (ObjectBaseClass* item : *this) {
        PlayerControlClass* controller = PlayerOf(item)->controller;
        // All controllers are checked, not just the local one, so that none keeps pointing at the
        // object. Only the single selection is released here.
        if (controller && controller->singleSelection == object) {
            controller->state = kControlFree;
            object->selection = kUnselected;
            controller->singleSelection = nullptr;
        }
    }
}

// The step is run by the kind object of the item's owner, so each kind can have its own way of
// building. An item without an owner, or whose owner lacks the kind, is left as it is.
void PlayerListClass::StepBuildItem(BuildItemClass* item)
{
    ObjectKindClass* kind =
        item && item->owner ? item->owner->GetObjectKind(item->category, item->kind) : nullptr;
    if (kind) {
        kind->BuildStep(item);
    }
}

int PlayerListClass::IsPrerequisiteMet(BuildItemClass* item, int16_t category, int16_t kind)
{
    constexpr int32_t kItemAvailable = 2;
    if (!item) {
        return 0;
    }
    // Work that has already begun goes on even if the required building has been lost since; only
    // idle and available items are tested against it.
    if (item->state != kItemIdle && item->state != kItemAvailable) {
        return 1;
    }
    const ObjectKindClass* needed = item->owner ? item->owner->GetObjectKind(category, kind) : nullptr;
    // Success leaves the item's state alone, so moving an idle item to available is up to the
    // caller. Failure below takes an available item back to idle.
    if (needed && needed->HasLiveObject()) {
        return 1;
    }
    item->state = kItemIdle;
    return 0;
}

void PlayerListClass::UpdateInfluence(const GameObjectClass* object)
{
    const DataRowClass* row =
        object && theGameData ? theGameData->GetRow(object->category, object->kind) : nullptr;
    // An object with no influence changes no grid, and the size test keeps the divisions below
    // from dividing by zero before the cell size is set.
    if (!row || row->Influence == 0 || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // Pixels become cells by integer division: with cells 32 pixels wide, a centre at x = 100 lies
    // in column 3. Clamping brings a centre beyond the map's edge back to a border cell.
    const PointClass cell =
        GameRuleClass::ClampCell({object->centreX / theCellSize.x, object->centreY / theCellSize.y});
    for (ObjectBaseClass* item : *this) {
        PlayerClass* player = PlayerOf(item);
        InfluenceMapClass* map = player->influenceMap;
        // Only a map in the waiting state takes new values. The cell is compared with this map's
        // own width and height as well, because it is about to index that grid directly.
        if (!map || map->waiting != 1 || cell.x < 0 || cell.y < 0 || cell.x >= map->width ||
            cell.y >= map->height) {
            continue;
        }
        // The owner's ally list decides, not the map holder's. An object without an owner counts
        // as hostile on every map.
        const bool friendly = object->owner == player || (object->owner && object->owner->IsAlly(player));
        // The whole [Influence], kept to the grid's range: a strong object stays strong.
        int8_t& value = map->currentGrid[cell.x][cell.y];
        // The same object has opposite signs on different maps: with an Influence of 5, a cell at
        // 10 becomes 15 for the owner and its allies and 5 for an opponent.
        value = AddInfluence(value, friendly ? row->Influence : -row->Influence);
    }
}

// Players without an influence map do not hold the others up; if nobody has one, the answer is 1.
int PlayerListClass::AllInfluenceMapsDone() const
{
    for (ObjectBaseClass* item : *this) {
        const InfluenceMapClass* map = PlayerOf(item)->influenceMap;
        if (map && map->waiting != 1) {
            return 0;
        }
    }
    return 1;
}

// ---- Alliances -----------------------------------------------------------------------------

void PlayerListClass::AllyWithEveryone(PlayerClass* player)
{
    if (!player) {
        return;
    }
    for (ObjectBaseClass* item : *this) {
        PlayerClass* other = PlayerOf(item);
        if (other == player) {
            continue;
        }
        // Both lists of both players are filled, so that the two sides agree about the alliance
        // whichever list is asked. Players already allied stay listed once, so the call can be
        // repeated.
        other->AddAlly(player);
        other->AddAlliedBy(player);
        player->AddAlly(other);
        player->AddAlliedBy(other);
    }
}

void PlayerListClass::BroadcastAlliances()
{
    for (ObjectBaseClass* item : *this) {
        // The copy has to come first, because SendAlliances reads the ally list that it replaces.
        // It changes only this player's ally list, so the players later in the loop are not
        // affected.
        PlayerOf(item)->CopyAlliedByToAllies();
        SendAlliances(PlayerOf(item));
    }
}

void PlayerListClass::SendAlliances(const PlayerClass* player)
{
    if (!theNetworkSession || !player) {
        return;
    }
    // One state is sent for every player in the list, the player itself included, so a broadcast
    // among 4 players makes 16 calls.
    for (ObjectBaseClass* item : *this) {
        const PlayerClass* other = PlayerOf(item);
        theNetworkSession->SendAllianceState(static_cast<uint32_t>(player->networkId),
                                             static_cast<uint32_t>(other->networkId),
                                             static_cast<uint32_t>(player->IsAlly(other)));
    }
}

// ---- Game start ----------------------------------------------------------------------------

template <class Wanted, class Place>
void PlayerListClass::ForEachMapRecord(MapGridClass* grid, Wanted wanted, Place place)
{
    const SpriteIdTableClass* ids = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    if (!grid || !grid->ownedRecords || !ids) {
        return;
    }
    // The index counts skipped records too. It is handed to the callback as the record's place in
    // the map, not as a count of accepted records.
    for (int32_t i = 0; i < grid->ownedRecords->GetCount(); ++i) {
        const MapObjectRecordClass* record = grid->ownedRecords->GetRecord(i);
        const SpriteIdEntryClass* entry =
            record ? ids->GetEntryAt(record->spriteIdRow, record->spriteIdColumn) : nullptr;
        // A record whose sprite id has no entry is dropped here, before the wanted test needs the
        // entry's category.
        if (!entry || !wanted(entry->category)) {
            continue;
        }
        place(i, *record, *entry, entry->GetPixelPosition(record->cellX, record->cellY));
    }
}

void PlayerListClass::CreateMapObjects(MapGridClass* grid)
{
    // Bridges and scenery have no owning player; PlaceMapBridges and PlaceMapScenery put them on
    // the map through their own kind objects.
    ForEachMapRecord(
        grid, [](int16_t category) { return category != Category::Bridge && category != Category::Scenery; },
        [this](int32_t i, const MapObjectRecordClass& record, const SpriteIdEntryClass& entry,
               PointClass at) {
            // The map names owners by player code, not by network id. If two players share the
            // code, the first in the list gets all of its objects.
            PlayerClass* owner = FindPlayerByCode(record.ownerCode);
            if (!owner) {
                return;
            }
            // The starting column: one draw of a source of its own over the columns of the
            // kind's sprite set. A kind without a picture stands in column 0.
            const auto* set =
                theSpriteCatalog
                    ? dynamic_cast<const SpriteSetClass*>(theSpriteCatalog->Get(entry.category, entry.kindId))
                    : nullptr;
            // A missing set and a set without direction counts both give 0, which skips the draw
            // below and keeps the division into columns out of it.
            const int32_t columns =
                set && !set->directionCounts.empty() ? static_cast<int32_t>(set->directionCounts[0]) : 0;
            int16_t column = 0;
            if (columns > 0) {
                // Adding the record index gives neighbouring records different seeds even when the
                // clock reads the same for both. The sum is cut to 16 bits, which does no harm to
                // a seed. theRandom is not drawn from here.
                RandomClass source(static_cast<int16_t>(platform::SeedReading() + static_cast<uint32_t>(i)),
                                   1, columns);
                column = static_cast<int16_t>(source.DrawIndex());
            }
            // Only sides 400 and 380 receive map objects. The test stands before GetNextId, so a
            // refused record uses up no object id.
            if ((owner->sideCode != Side::Vizidu && owner->sideCode != Side::Earth) || !theObjectIdCounter) {
                return;
            }
            owner->kindCatalog->CreateObject(static_cast<uint32_t>(theObjectIdCounter->GetNextId()),
                                             entry.category, entry.kindId, 0, at.x, at.y,
                                             static_cast<uint32_t>(owner->localFlag), owner, column,
                                             owner->colour, static_cast<uint8_t>(record.missionCode));
        });
}

// Does nothing until the shared scenery kind exists, so that kind has to be created before the map
// is filled.
void PlayerListClass::PlaceMapScenery()
{
    if (theSceneryKind) {
        theSceneryKind->PlaceMapScenery();
    }
}

void PlayerListClass::PlaceMapBridges()
{
    if (theBridgeKind) {
        theBridgeKind->PlaceMapBridges();
    }
}

void PlayerListClass::SetStartMoney()
{
    for (ObjectBaseClass* item : *this) {
        // Replaces the amount that each player's constructor took from its mission row, so this
        // has to run after the players have been added.
        PlayerOf(item)->money->amount = theStartMoney;
    }
}

PointClass PlayerListClass::GetStartCorner(int32_t index) const
{
    const int32_t w = theMapGrid ? theMapGrid->width : 0;
    const int32_t h = theMapGrid ? theMapGrid->height : 0;
    // The four corners come first and the edge middles after them, so up to four players starting
    // from index 0 are spread over the corners. On a map of 100 by 80 cells, index 1 is (90, 70)
    // and index 4 is (50, 10). The clamp below covers maps too small for the margin of 10.
    const PointClass corners[kStartCorners] = {
        {10, 10},    {w - 10, h - 10}, {w - 10, 10}, {10, h - 10},
        {w / 2, 10}, {w - 10, h / 2},  {10, h / 2},  {w / 2, h - 10},
    };
    // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
    // again: -1 gives 7 and 9 gives 1.
    return GameRuleClass::ClampCell(corners[((index % kStartCorners) + kStartCorners) % kStartCorners]);
}

void PlayerListClass::CreateStartUnits(int32_t firstCorner, int32_t count)
{
    int32_t index = firstCorner;
    for (ObjectBaseClass* item : *this) {
        PlayerClass* player = PlayerOf(item);
        const PointClass corner = GetStartCorner(index);
        // The places are handed out in list order and wrap around: starting at 6, the players get
        // 6, 7, 0 and so on. A ninth player shares the first one's place.
        index = (index + 1) % kStartCorners;
        // The base kind is used only to ask for a site with room for it; no base is created here.
        // A player without kind 70 is assumed to use kind 80.
        const int16_t base = player->GetObjectKind(Category::Building, kEarthBase) ? kEarthBase : kAlienBase;
        PointClass site = theAI ? theAI->FindBuildSite(player, corner.x, corner.y, Category::Building, base)
                                : PointClass{-1, -1};
        // Without a site every player would gather at the map's first cell.
        if (site.x == -1) {
            site = corner;
        }
        // The count is per player and includes the construction vehicle, so 5 means one such
        // vehicle and 4 tanks. A player that ran out of empty cells does not stop the others.
        player->CreateStartUnits(site.x, site.y, count);
    }
}

// ---- Network flags -------------------------------------------------------------------------

NetworkPlayerClass* PlayerListClass::FindActiveNetworkPlayer(int32_t networkId) const
{
    for (ObjectBaseClass* item : *this) {
        NetworkPlayerClass* player = NetworkPlayerOf(item);
        // A player that has left is no longer found, so late turns, start notices and
        // acknowledgements for it have no effect.
        if (player && player->active && player->networkId == networkId) {
            return player;
        }
    }
    return nullptr;
}

void PlayerListClass::SetPlayerReady(int32_t networkId)
{
    for (ObjectBaseClass* item : *this) {
        NetworkPlayerClass* player = NetworkPlayerOf(item);
        // The active flag is not asked for here, unlike in the start, turn and acknowledgement
        // setters.
        if (player && player->networkId == networkId) {
            player->ready = 1;
        }
    }
}

int PlayerListClass::AreAllPlayersReady() const
{
    for (ObjectBaseClass* item : *this) {
        const NetworkPlayerClass* player = NetworkPlayerOf(item);
        // Computer and single-player humans are passed over, so a list without network players is
        // ready at once.
        if (player && player->ready != 1) {
            return 0;
        }
    }
    return 1;
}

void PlayerListClass::SetPlayerStarted(int32_t networkId)
{
    if (NetworkPlayerClass* player = FindActiveNetworkPlayer(networkId)) {
        player->started = 1;
    }
}

int PlayerListClass::AllPlayersStarted() const
{
    for (ObjectBaseClass* item : *this) {
        const NetworkPlayerClass* player = NetworkPlayerOf(item);
        // Players that have left are not waited for, so a departure during the start does not
        // block the rest.
        if (player && player->active && player->started != 1) {
            return 0;
        }
    }
    return 1;
}

void PlayerListClass::CountPlayerTurn(int32_t networkId)
{
    if (NetworkPlayerClass* player = FindActiveNetworkPlayer(networkId)) {
        ++player->turnCount;
    }
}

int PlayerListClass::AllPlayersAtTurn() const
{
    for (ObjectBaseClass* item : *this) {
        const NetworkPlayerClass* player = NetworkPlayerOf(item);
        // The counts must match exactly: at turn 12 a player with 11 bundles gives 0, and so does
        // one with 13. The cast only makes the signed count comparable with the unsigned turn
        // number.
        if (player && player->active && static_cast<uint32_t>(player->turnCount) != theTurnNumber) {
            return 0;
        }
    }
    return 1;
}

// There is no stored host: it is the first active network player in the list. When that player
// leaves, the next one takes over without further steps. Machines agree on the host only if their
// lists have the same order.
PlayerClass* PlayerListClass::GetHostPlayer() const
{
    for (ObjectBaseClass* item : *this) {
        NetworkPlayerClass* player = NetworkPlayerOf(item);
        if (player && player->active) {
            return player;
        }
    }
    return nullptr;
}

int PlayerListClass::IsLocalHost() const
{
    const PlayerClass* host = GetHostPlayer();
    // The null test is needed because without a host and without a local player both pointers
    // would be null and compare equal.
    return host && host == GetLocalPlayer() ? 1 : 0;
}

// The local player is included, so a network game with one opponent left gives 2.
int PlayerListClass::CountActivePlayers() const
{
    int count = 0;
    for (ObjectBaseClass* item : *this) {
        const NetworkPlayerClass* player = NetworkPlayerOf(item);
        if (player && player->active) {
            ++count;
        }
    }
    return count;
}

int PlayerListClass::IsPlayerPresent(const PlayerClass* player) const
{
    // The game mode decides before the player is looked at: in single-player nobody counts as
    // present, in a skirmish everybody does, even a null player. Only in the other modes does the
    // active flag matter.
    if (gameMode == GameMode::SinglePlayer) {
        return 0;
    }
    if (gameMode == GameMode::Skirmish) {
        return 1;
    }
    const auto* network = dynamic_cast<const NetworkPlayerClass*>(player);
    return network && network->active ? 1 : 0;
}

int PlayerListClass::HasActiveRemotePlayer() const
{
    // Skirmish opponents are not network players, so the loop below would not find them. A
    // single-player game does reach the loop and gets 0 from it.
    if (gameMode == GameMode::Skirmish) {
        return 1;
    }
    const PlayerClass* local = GetLocalPlayer();
    for (ObjectBaseClass* item : *this) {
        const NetworkPlayerClass* player = NetworkPlayerOf(item);
        if (player && player != local && player->active) {
            return 1;
        }
    }
    return 0;
}

void PlayerListClass::SetPlayerLeft(int32_t networkId)
{
    PlayerClass* player = FindPlayerByNetId(networkId);
    if (!player) {
        return;
    }
    if (auto* network = dynamic_cast<NetworkPlayerClass*>(player)) {
        // From here on FindActiveNetworkPlayer skips the player, so turn and start checks no
        // longer wait for it. The acknowledgements are set as well, so the fields themselves read
        // as done.
        network->active = 0;
        network->turnCount = 1;
        network->firstAck = 1;
        network->secondAck = 1;
    }
    // Done for every kind of player, not just network ones. Being allied with all, the leaver's
    // remaining objects are no longer picked by the enemy searches and sums above.
    AllyWithEveryone(player);
}

void PlayerListClass::SetFirstAck(int32_t networkId)
{
    if (NetworkPlayerClass* player = FindActiveNetworkPlayer(networkId)) {
        player->firstAck = 1;
    }
}

void PlayerListClass::SetSecondAck(int32_t networkId)
{
    if (NetworkPlayerClass* player = FindActiveNetworkPlayer(networkId)) {
        player->secondAck = 1;
    }
}

int PlayerListClass::IsFirstAckDone(int32_t networkId) const
{
    const NetworkPlayerClass* player = FindActiveNetworkPlayer(networkId);
    // A player that is unknown or has left counts as having acknowledged, so whoever waits for the
    // answer is not held up by it.
    return player ? player->firstAck : 1;
}

int PlayerListClass::IsSecondAckDone(int32_t networkId) const
{
    const NetworkPlayerClass* player = FindActiveNetworkPlayer(networkId);
    return player ? player->secondAck : 1;
}

// ---- The dark curtain ----------------------------------------------------------------------

void PlayerListClass::RevealAlliesInPlanes(DarkCurtainClass& /*curtain*/)
{
    const PlayerClass* local = GetLocalPlayer();
    if (!local) {
        return;
    }
    // The local player's own ally list is used, not its allied-by list, so what matters is whom
    // the local player counts as an ally. Each ally's catalogue then reveals the area around that
    // ally's objects.
    for (ObjectBaseClass* item : *local->allyList) {
        PlayerOf(item)->kindCatalog->RevealAroundInPlanes();
    }
}
