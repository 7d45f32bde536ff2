// The overlay list.
#include "objects/OverlayList.h"

#include "core/Vocabulary.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

// Keeps shadow sprites tied to their objects by stored ids instead of pointers. Draw therefore
// looks a building up again on each pass and skips its shadow when the building is gone, while
// scenery and bridge shadows are drawn without a lookup. Those stay on screen until RemoveObject
// takes them out.
OverlayListClass* theOverlayList = nullptr;

namespace {

constexpr int16_t kCollapsed = 3;

bool Belongs(const EffectClass* overlay, const GameObjectClass* object)
{
    // Id and category decide the match; the overlay's player and kind are not compared.
    if (overlay->effectId != static_cast<int32_t>(object->id) ||
        overlay->attachedCategory != object->category) {
        return false;
    }
    switch (object->category) {
    case Category::Building:
    case Category::Scenery:
        return true;
    case Category::Bridge:
        return object->action == kCollapsed;
    default:
        return false;
    }
}

} // namespace

void OverlayListClass::RemoveObject(const GameObjectClass* object)
{
    if (!object) {
        return;
    }
    Position pos = GetHeadPosition();
    while (pos) {
        // GetNext moves pos on to the following item, so the position of this overlay is kept for
        // the removal.
        const Position here = pos;
        auto* overlay = static_cast<EffectClass*>(GetNext(pos));
        if (Belongs(overlay, object)) {
            RemoveAtPosition(here);
            delete overlay;
            return;
        }
    }
}

void OverlayListClass::Update() {}

void OverlayListClass::PostUpdate() {}

void OverlayListClass::Draw(const MapWindowView& window)
{
    for (ObjectBaseClass* item : *this) {
        auto* overlay = static_cast<EffectClass*>(item);
        switch (overlay->attachedCategory) {
        case Category::Building: {
            const GameObjectClass* building =
                thePlayerList
                    ? thePlayerList->FindObject(overlay->attachedPlayer, Category::Building,
                                                overlay->effectKind, static_cast<uint32_t>(overlay->effectId))
                    : nullptr;
            // The shadow follows its building: when the building is not drawn in this frame, its
            // shadow is left out too.
            if (!building || building->lifeState == LifeState::Arriving || building->inDrawList != 1) {
                continue;
            }
            break;
        }
        case Category::Scenery:
        case Category::Bridge:
            break;
        default:
            continue;
        }
        GameRuleClass::DrawOverlay(overlay, window, kOverlayShadowColour);
    }
}
