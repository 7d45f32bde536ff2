// The player list.
#include "players/PlayerList.h"

#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/SceneryKind.h"
#include "objects/GameObject.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"

PlayerListClass* thePlayerList = nullptr;

PlayerClass* PlayerListClass::FindPlayerByNetId(int32_t networkId) const
{
    for (ObjectBaseClass* item : *this) {
        auto* player = static_cast<PlayerClass*>(item);
        if (player->networkId == networkId) {
            return player;
        }
    }
    return nullptr;
}

PlayerClass* PlayerListClass::GetLocalPlayer() const
{
    for (ObjectBaseClass* item : *this) {
        auto* player = static_cast<PlayerClass*>(item);
        if (player->localFlag == 1) {
            return player;
        }
    }
    return nullptr;
}

ObjectKindClass* PlayerListClass::GetKindOfPlayer(int32_t networkId, int16_t category, int16_t kind) const
{
    const PlayerClass* player = FindPlayerByNetId(networkId);
    return player ? player->GetObjectKind(category, kind) : nullptr;
}

GameObjectClass* PlayerListClass::FindObject(int32_t networkId, int16_t category, int16_t kind,
                                             uint32_t id) const
{
    if (category == Category::Scenery) {
        return theSceneryKind ? theSceneryKind->FindObjectById(id) : nullptr;
    }
    const ObjectKindClass* kindObject = GetKindOfPlayer(networkId, category, kind);
    return kindObject ? kindObject->FindObjectById(id) : nullptr;
}

void PlayerListClass::ClearSelection(GameObjectClass* object)
{
    constexpr int32_t kUnselected = 1;
    for (ObjectBaseClass* item : *this) {
        PlayerControlClass* controller = static_cast<PlayerClass*>(item)->controller;
        if (controller && controller->singleSelection == object) {
            controller->state = kControlFree;
            object->selection = kUnselected;
            controller->singleSelection = nullptr;
        }
    }
}

void PlayerListClass::UpdateInfluence(const GameObjectClass*) {}

void PlayerListClass::RevealAlliesInPlanes(DarkCurtainClass& /*curtain*/)
{
    const PlayerClass* local = GetLocalPlayer();
    if (!local) {
        return;
    }
    for (ObjectBaseClass* item : *local->allyList) {
        static_cast<PlayerClass*>(item)->kindCatalog->RevealAroundInPlanes();
    }
}
