// Players: construction, alliances and the lookups of their kinds.
#include "players/Player.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"

PlayerClass::PlayerClass(const PlayerSetupRecord& record)
    : localFlag(record.localFlag), playerCode(record.playerCode), networkId(record.networkId),
      name(record.name), sideCode(record.sideCode), colour(record.colour)
{
    kindCatalog = new KindCatalogClass(this);
    controller = new PlayerControlClass(this);
    allyList = new PtrListClass;
    computerFlag =
        record.playerCode == PlayerKind::EarthComputer || record.playerCode == PlayerKind::AlienComputer ? 1
                                                                                                         : 0;
}

PlayerClass::~PlayerClass()
{
    delete kindCatalog;
    delete controller;
    allyList->RemoveAll();
    delete allyList;
}

void PlayerClass::AddAlly(PlayerClass* player)
{
    if (player && !IsAlly(player)) {
        allyList->AddTail(player);
    }
}

void PlayerClass::RemoveAlly(PlayerClass* player)
{
    allyList->Remove(player);
}

int PlayerClass::IsAlly(const PlayerClass* player) const
{
    return player && allyList->Contains(player) ? 1 : 0;
}

ObjectKindClass* PlayerClass::GetObjectKind(int16_t category, int16_t kind) const
{
    return kindCatalog ? kindCatalog->GetKind(category, kind) : nullptr;
}

GameObjectClass* PlayerClass::GetFirstCompletedObject(int16_t category, int16_t kind) const
{
    const ObjectKindClass* kindObject = GetObjectKind(category, kind);
    return kindObject ? kindObject->GetFirstLiveObject() : nullptr;
}

PointClass PlayerClass::GetHomeCell() const
{
    constexpr int16_t kAnchorKinds[] = {140, 180, 150, 220, 210, 280, 200, 290, 90, 270, 240, 310, 230, 300};
    constexpr uint8_t kNoHomeBehaviour = 30;
    if (homeCellOverride.x != -1) {
        return GameRuleClass::ClampCell(homeCellOverride);
    }
    for (int16_t kind : kAnchorKinds) {
        const GameObjectClass* anchor = GetFirstCompletedObject(Category::Building, kind);
        if (!anchor) {
            continue;
        }
        if (anchor->behaviour == kNoHomeBehaviour) {
            return {-1, -1};
        }
        if (theCellSize.x <= 0 || theCellSize.y <= 0) {
            return {-1, -1};
        }
        return GameRuleClass::ClampCell({anchor->centreX / theCellSize.x, anchor->centreY / theCellSize.y});
    }
    if (startTopLeft.x == -1) {
        return startTopLeft;
    }
    return GameRuleClass::ClampCell(startTopLeft);
}
