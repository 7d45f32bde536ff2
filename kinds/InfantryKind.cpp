// The infantry category kind.
#include "kinds/InfantryKind.h"

#include "core/Random.h"
#include "core/Vocabulary.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/ObjectBehaviour.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/rules/GameRule.h"

// Runs the infantry passes and carries a soldier without hit points through its death.
// UpdateBurning works in stages told apart by lifeState and action: the first call at 0 starts a
// fall or an immediate removal, and later calls wait for the fall to end. The column drawn for the
// fall is the field SpawnDeathEffect hands to the corpse mark.
void InfantryKindClass::UpdateAll()
{
    ReleaseCarriers();
    ObjectKindClass::UpdateAll();
}

void InfantryKindClass::RunAll()
{
    // Both executors are used without a test and must exist before this pass.
    ForEachObject([](GameObjectClass* object) {
        theObjectBehaviour->UpdateInfantry(object);
        theInfantryOrderProcessor->Update(object);
    });
}

void InfantryKindClass::UpdateBurning(GameObjectClass* object)
{
    constexpr int16_t kActionDeath = 3;
    constexpr int16_t kActionRemove = 115;
    constexpr int16_t kDeathSequence = 3;
    if (object->hitPoints > 0) {
        return;
    }
    if (object->lifeState == LifeState::Dying) {
        // While the action is still the death action the fall is left to play. Once it has
        // changed, the object is put on the removal action, and again on each later call.
        if (object->action != kActionDeath) {
            object->action = kActionRemove;
        }
        return;
    }
    // The slotIndex chooses the death: 0 falls first, 1 is removed at once, and with other values
    // nothing is changed.
    if (object->slotIndex == 0) {
        // Earth soldiers fall in one of eight directions, the aliens in one of two.
        const bool earth = object->kind == 430 || object->kind == 440;
        const int32_t draw = theRandom ? theRandom->DrawIndex() : 0;
        object->lifeState = LifeState::Dying;
        object->action = kActionDeath;
        // A draw of 13 gives column 5 for Earth and 1 for the aliens; without a generator it is 0.
        // The column must be set before SetAnimation, which is given it.
        object->column = static_cast<int16_t>(draw % (earth ? 8 : 2));
        object->sequence = kDeathSequence;
        GameRuleClass::SetAnimation(object, kDeathSequence, object->column);
    } else if (object->slotIndex == 1) {
        object->lifeState = LifeState::Dying;
        object->action = kActionRemove;
    }
}

void InfantryKindClass::SpawnDeathEffect(GameObjectClass* object)
{
    if (!theGroundMarkList) {
        return;
    }
    // The same kinds as in UpdateBurning. The two tests must agree, or an alien mark could get one
    // of the eight Earth columns.
    const bool earth = object->kind == 430 || object->kind == 440;
    theGroundMarkList->AddTail(new EffectClass(0, Category::GroundMark,
                                               earth ? MarkKind::EarthCorpse : MarkKind::AlienCorpse,
                                               object->column, 0, object->drawX, object->drawY));
}
