// The ground overlay list.
#include "objects/GroundOverlayList.h"

#include "core/Vocabulary.h"
#include "kinds/SceneryKind.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

GroundOverlayListClass* theGroundOverlayList = nullptr;

namespace {

// The object an entry names: a building through the player list, a scenery object in the
// scenery kind; null when it is gone or the entry names neither.
GameObjectClass* ObjectOf(const EffectClass* entry)
{
    const auto id = static_cast<uint32_t>(entry->effectId);
    switch (entry->attachedCategory) {
    case Category::Building:
        return thePlayerList ? thePlayerList->FindObject(entry->attachedPlayer, Category::Building,
                                                         entry->effectKind, id)
                             : nullptr;
    case Category::Scenery:
        return theSceneryKind ? theSceneryKind->FindObjectById(id) : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

void GroundOverlayListClass::Update()
{
    Position pos = GetHeadPosition();
    while (pos) {
        RemoveIfGone(static_cast<EffectClass*>(GetNext(pos)));
    }
}

void GroundOverlayListClass::RemoveIfGone(EffectClass* entry)
{
    if (!entry) {
        return;
    }
    const bool named =
        entry->attachedCategory == Category::Building || entry->attachedCategory == Category::Scenery;
    if (named && !ObjectOf(entry)) {
        Remove(entry);
        delete entry;
    }
}

void GroundOverlayListClass::PostUpdate() {}

void GroundOverlayListClass::Draw(const MapWindowView& window)
{
    for (ObjectBaseClass* item : *this) {
        auto* entry = static_cast<EffectClass*>(item);
        const GameObjectClass* object = ObjectOf(entry);
        // An entry whose object cannot be found is not drawn, whether or not the removal
        // of this tick has run.
        if (!object || (object->category == Category::Building && object->inDrawList != 1)) {
            continue;
        }
        entry->anim.SetFrame(object->lifeState == LifeState::Alive ? 1 : 0);
        GameRuleClass::UpdateDrawPosition(entry);
        GameRuleClass::DrawObject(entry, window);
    }
}
