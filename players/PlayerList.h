// The player list: every player of the current game in creation order, and the game's mode.
// One instance, made by the game core and made anew empty at every reset of the game world.
// Lookups answer the first match in list order.
#pragma once

#include "core/PtrList.h"
#include "core/Vocabulary.h"

#include <cstdint>

class DarkCurtainClass;
class GameObjectClass;
class ObjectKindClass;
class PlayerClass;

// The list owns its players and deletes them with itself.
class PlayerListClass : public PtrListClass {
public:
    // Empty, game mode 1, AI phase flag 1.
    PlayerListClass() = default;
    ~PlayerListClass() = default;

    // The first player with the network id, or null.
    PlayerClass* FindPlayerByNetId(int32_t networkId) const;
    // The first player whose local flag is 1, or null.
    PlayerClass* GetLocalPlayer() const;
    // The kind object of (category, kind) of the player with the network id; null when the
    // player, the category's table or the kind is missing.
    ObjectKindClass* GetKindOfPlayer(int32_t networkId, int16_t category, int16_t kind) const;
    // The object a reference names: category 9 in theSceneryKind whatever the network id
    // (none while there is no scenery kind); otherwise the object with that id of the
    // player's kind, or null when the player, the table, the kind or the object is missing.
    GameObjectClass* FindObject(int32_t networkId, int16_t category, int16_t kind, uint32_t id) const;
    // An object goes away: every controller whose single selection it is drops it (state 1,
    // the object unselected).
    void ClearSelection(GameObjectClass* object);
    // Seeds the influence maps of the players that keep one with the object's [Influence];
    // the players of this list keep none.
    void UpdateInfluence(const GameObjectClass* object);

    // The objects of every player in the local player's ally list (but weapons) revealed
    // into the curtain's radar planes.
    void RevealAlliesInPlanes(DarkCurtainClass& curtain);

    int32_t aiPhaseFlag = 1; // 1 during the seeding tick of the influence maps
    int32_t gameMode = GameMode::SinglePlayer;
};

extern PlayerListClass* thePlayerList;
