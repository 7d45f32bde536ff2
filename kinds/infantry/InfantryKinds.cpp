// The soldier kinds' build steps and the alien soldiers' one-layer draw.
#include "kinds/infantry/InfantryKinds.h"

#include "core/Vocabulary.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"

// Build steps go through the shared routing first and only then adjust the item's state, while
// drawing sends one current frame straight to the view.
void TrainedSoldierKindClass::BuildStep(BuildItemClass* item)
{
    RouteBuildStep(item, Category::Building, producer);
    if (noWait && item && item->state == kItemWaiting) {
        item->state = kItemAvailable;
    }
}

void AlienTrainedSoldierKindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    if (!object || !object->spriteSet) {
        return;
    }
    // Only the lowest bit of targetBlink counts: 3 passes true, 2 passes false.
    DrawKindFrameInView(object->spriteSet, GameRuleClass::CurrentFrame(object),
                        {object->drawX, object->drawY}, object->colour, (object->targetBlink & 1) != 0, true,
                        window);
}
