// The player list: every player of the current game in creation order, and the game's mode.
// It makes the players (the factory by player code), steps them twice per world tick, runs
// the seeding switch of the influence maps, places the mission's map objects, scenery and
// bridges and the start units of skirmish and network games, carries the network players'
// start and turn flags, and is where the rest of the game finds players, their kinds and
// their objects. One instance, made by the game core and made anew empty at every reset of
// the game world. Lookups answer the first match in list order; a player, table or kind
// that does not exist gives null (or -1 for a count), whoever asks: ids reach the lookups
// from the peers' messages.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"
#include "core/Vocabulary.h"

#include <cstdint>

class BuildItemClass;
class DarkCurtainClass;
class GameObjectClass;
class MapGridClass;
class MapObjectRecordClass;
class NetworkPlayerClass;
class ObjectKindClass;
class PlayerClass;
class SpriteIdEntryClass;
struct MapWindowView;
struct PlayerSetupRecord;

// The list owns its players and deletes them with itself.
class PlayerListClass : public PtrListClass {
public:
    // Empty, game mode 1, AI phase flag 1.
    PlayerListClass() = default;
    ~PlayerListClass() = default;

    // ---- Creation and stepping.

    // The player factory: by the record's code 1 EarthPlayerClass, 2 AlienPlayerClass,
    // 3 EarthComputerClass, 4 AlienComputerClass, 1000 EarthNetworkPlayerClass, 2000
    // AlienNetworkPlayerClass, appended to the list. Any other code makes nothing (null).
    PlayerClass* AddPlayer(const PlayerSetupRecord& record);
    // Every player's Update in list order, then the AI phase switch: a flag of 1 becomes 0;
    // a flag of 0 becomes 1 when every influence map waits.
    void Update();
    // Every player's PostUpdate in list order.
    void PostUpdate();

    // ---- Lookups.

    PlayerClass* FindPlayerByCode(int32_t code) const;
    PlayerClass* FindPlayerByNetId(int32_t networkId) const;
    // The first player whose local flag is 1, or null.
    PlayerClass* GetLocalPlayer() const;
    // The first player whose local flag is 0, or null.
    PlayerClass* GetFirstRemotePlayer() const;
    // The kind object of (category, kind) of the player with the network id, or of the
    // local player; null when the player, the category's table or the kind is missing.
    ObjectKindClass* GetKindOfPlayer(int32_t networkId, int16_t category, int16_t kind) const;
    ObjectKindClass* GetLocalKind(int16_t category, int16_t kind) const;
    // The object a reference names: category 9 in theSceneryKind whatever the network id
    // (none while there is no scenery kind); otherwise the object with that id of the
    // player's kind, or null when the player, the table, the kind or the object is missing.
    GameObjectClass* FindObject(int32_t networkId, int16_t category, int16_t kind, uint32_t id) const;
    // The first object of the player's kind with no behaviour code in life state 2.
    GameObjectClass* FindIdleObject(int32_t networkId, int16_t category, int16_t kind) const;
    // The first object in life state 2 of any kind of the category, kinds in table order.
    GameObjectClass* FindCompletedObjectOfCategory(int32_t networkId, int16_t category) const;
    // The first object of the first kind of the category that has one.
    GameObjectClass* FindObjectOfCategory(int32_t networkId, int16_t category) const;
    // The same over the players other than the given one that its ally list does not hold.
    GameObjectClass* FindEnemyObjectOfCategory(const PlayerClass* player, int16_t category) const;
    // Over the category's kinds whose row names a weapon, the first object alive, without
    // behaviour code, action, step or order (1001), and away from the player's friendly
    // influence points.
    GameObjectClass* FindIdleArmedObject(int32_t networkId, int16_t category) const;
    // The largest count of kind a plus kind b among the players other than the given one
    // (allies too); 0 without other players. A kind a player lacks counts 0.
    int16_t GetMaxOtherCount(const PlayerClass* player, int16_t category, int16_t kindA, int16_t kindB) const;
    // The objects of the category of the players other than the given one that its ally list
    // does not hold; negative counts are skipped.
    int16_t SumEnemyObjectsOfCategory(const PlayerClass* player, int16_t category) const;
    // 1 when the square of half-side `radius` around the object's cell meets the start
    // rectangle of a player other than its owner.
    int IsNearOtherBase(const GameObjectClass* object, int32_t radius) const;

    // ---- Services for the objects and kinds.

    // An object goes away: every controller whose single selection it is drops it (state 1,
    // the object unselected).
    void ClearSelection(GameObjectClass* object);
    // The item owner's kind of the item's (category, kind) runs its build step; nothing when
    // the kind is missing.
    void StepBuildItem(BuildItemClass* item);
    // 1 when the item is in neither state 1 nor 2, or when the owner's kind of (category,
    // kind) has an object in life state 2; otherwise the item goes back to state 1 and 0.
    int IsPrerequisiteMet(BuildItemClass* item, int16_t category, int16_t kind);
    // The seeding of the influence maps with the object's [Influence] belongs to the
    // computer AI. Body: nothing.
    void UpdateInfluence(const GameObjectClass* object);
    // 1 when every player that has an influence map has it waiting.
    int AllInfluenceMapsDone() const;

    // ---- Alliances.

    // Every other player and the player add each other to their ally and allied-by lists.
    void AllyWithEveryone(PlayerClass* player);
    // For every player: its ally list becomes its allied-by list, and the alliances are
    // sent (SendAlliances).
    void BroadcastAlliances();
    // With a network session, the alliance state of the player toward every player of the
    // list (itself too) is queued for the peers.
    void SendAlliances(const PlayerClass* player);

    // ---- Game start.

    // The mission's placed objects for their owners: every record of the grid's owned
    // records whose sprite-id entry is neither scenery (9) nor a bridge (24), whose owner
    // code names a player and whose owner is of side 380 or 400, in record order; each
    // starts in a column drawn by a random source of its own, seeded from the millisecond
    // clock plus the record's index.
    void CreateMapObjects(MapGridClass* grid);
    // The map's scenery (entries of category 9) into theSceneryKind and its bridges
    // (category 24) into theBridgeKind, as the two kinds place them; nothing while a kind
    // is missing.
    void PlaceMapScenery();
    void PlaceMapBridges();
    // Every player's money becomes theStartMoney.
    void SetStartMoney();
    // For every player in list order, from the corner of the index (which then advances and
    // wraps from 8 to 0): the base site the AI finds for the player's base kind (70 when it
    // has that kind, else 80), or the corner itself when none is found; there the player's
    // start units.
    void CreateStartUnits(int32_t firstCorner, int32_t count);
    // The start corner of index 0 to 7 (others are taken modulo 8), clamped to the map.
    PointClass GetStartCorner(int32_t index) const;

    // ---- Network flags. Only network players have them; the others take no part (they
    // are never active and never ready).

    void SetPlayerReady(int32_t networkId);
    int AreAllPlayersReady() const;
    void SetPlayerStarted(int32_t networkId);
    int AllPlayersStarted() const;
    void CountPlayerTurn(int32_t networkId);
    // Every active player's turn count equals theTurnNumber.
    int AllPlayersAtTurn() const;
    // The first active player, or null; IsLocalHost 1 when that is the local player.
    PlayerClass* GetHostPlayer() const;
    int IsLocalHost() const;
    int CountActivePlayers() const;
    // 0 in game mode 1, 1 in game mode 4, otherwise the player's active flag.
    int IsPlayerPresent(const PlayerClass* player) const;
    // 1 in game mode 4; otherwise 1 when a network player other than the local one is active.
    int HasActiveRemotePlayer() const;
    // The first player of the id leaves: inactive, turn count and both acknowledgements 1,
    // and every player's mutual ally.
    void SetPlayerLeft(int32_t networkId);
    void SetFirstAck(int32_t networkId);
    void SetSecondAck(int32_t networkId);
    // That flag of the first active player of the id; 1 when there is none.
    int IsFirstAckDone(int32_t networkId) const;
    int IsSecondAckDone(int32_t networkId) const;

    // ---- The dark curtain.

    // The objects of every player in the local player's ally list (but weapons) revealed
    // into the curtain's radar planes.
    void RevealAlliesInPlanes(DarkCurtainClass& curtain);

    // ---- Drawing fan-outs: every player in list order (PlayerDraw.cpp).
    void DrawEnergyBarriers(const MapWindowView& window);
    void DrawProjectiles(const MapWindowView& window);
    // Every player's underground porters (vehicle kind 722) and quakers (725) that travel
    // underground, through their kinds' DrawUnderground.
    void DrawUndergroundPorters(const MapWindowView& window);
    void DrawUndergroundQuakers(const MapWindowView& window);
    // Every player's radar dots in list order (PlayerClass::DrawRadarUnits and
    // DrawRadarBuildings).
    void DrawRadarUnits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX, int32_t radarY,
                        int32_t xDivisor, int32_t yDivisor);
    void DrawRadarBuildings(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                            int32_t radarY, int32_t xDivisor, int32_t yDivisor);

    int32_t aiPhaseFlag = 1; // 1 during the seeding tick of the influence maps
    int32_t gameMode = GameMode::SinglePlayer;

private:
    // The first active network player of the id, or null.
    NetworkPlayerClass* FindActiveNetworkPlayer(int32_t networkId) const;
    // Calls place(record index, record, entry, pixel position) for every owned record of the
    // grid whose sprite-id entry exists and passes `wanted`.
    template <class Wanted, class Place>
    void ForEachMapRecord(MapGridClass* grid, Wanted wanted, Place place);
};

extern PlayerListClass* thePlayerList;
