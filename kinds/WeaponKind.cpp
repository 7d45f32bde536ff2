// The weapon category kind.
#include "kinds/WeaponKind.h"

#include "media/SpriteFrameDraw.h"

#include "core/ObjectRef.h"
#include "data/WeaponTable.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/WeaponOrderProcessor.h"
#include "objects/rules/GameRule.h"

// Runs a weapon kind's projectiles from their orders to their return to the pool. RunAll steps
// each projectile and its effects, while UpdateAll takes out those that have no hit points left or
// have reached the remove action. Some projectiles trail a separate effect, tied to them only by
// the effect id in their first link; drawing and removal both look it up that way. Removal
// therefore releases the tail before recycling empties the links.
void WeaponKindClass::UpdateAll()
{
    constexpr int16_t kActionRemove = 115;
    ForEachObject([this](GameObjectClass* object) {
        if (object->hitPoints > 0 && object->action != kActionRemove) {
            return;
        }
        ReleaseFiringTail(object);
        Destroy(object);
        // Must come before RecycleObject, which pools or deletes the object; the list would
        // otherwise keep a pointer to it.
        objects.Remove(object);
        RecycleObject(object);
    });
}

void WeaponKindClass::RunAll()
{
    ForEachObject([this](GameObjectClass* object) {
        theWeaponOrderProcessor->Update(object);
        StepAttachedEffects(object);
    });
}

EffectClass* WeaponKindClass::FindFiringTail(const GameObjectClass* object)
{
    constexpr int16_t kFollowingTail = 5305;
    // The cast gives null for a missing row or one of another type, and both count as having no
    // tail.
    const auto* row = dynamic_cast<const WeaponRowClass*>(GameRuleClass::GetKindRow(object));
    if (!row || row->FiringTailId != kFollowingTail || !theEffectList || !object->links->HasItems()) {
        return nullptr;
    }
    const auto* link = static_cast<const ObjectRefClass*>(object->links->GetHead());
    for (ObjectBaseClass* item : *theEffectList) {
        auto* effect = static_cast<EffectClass*>(item);
        if (static_cast<uint32_t>(effect->effectId) == link->objectId) {
            return effect;
        }
    }
    return nullptr;
}

void WeaponKindClass::ReleaseFiringTail(GameObjectClass* object)
{
    EffectClass* tail = FindFiringTail(object);
    if (!tail) {
        return;
    }
    // Detached first, so the effect list does not still hold the tail once it is pooled or
    // deleted.
    theEffectList->Detach(tail);
    if (theObjectPool) {
        theObjectPool->PutEffect(tail);
    } else {
        delete tail;
    }
    // Drops link 0, the one FindFiringTail read, so the projectile no longer names the released
    // effect.
    delete object->links->RemoveAt(0);
}

void WeaponKindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    if (!object || !object->spriteSet) {
        return;
    }
    DrawKindFrameInView(object->spriteSet, GameRuleClass::CurrentFrame(object),
                        {object->drawX, object->drawY}, object->colour, false, true, window);
    if (EffectClass* tail = FindFiringTail(object)) {
        // The tail trails opposite to the projectile's facing among 24.
        int32_t angle = object->column * 360 / 24 + 180;
        // One subtraction is enough for columns 0 to 23: column 18 gives 270 + 180 = 450, so 90,
        // and column 23 gives 525, so 165.
        if (angle >= 360) {
            angle -= 360;
        }
        GameRuleClass::DrawRotatedBlended(tail, window, angle);
    }
}

// Clears identity, targets, orders and paths so that nothing of the old shot carries over to the
// next use. The caller must not touch the object afterwards.
void WeaponKindClass::RecycleObject(GameObjectClass* object)
{
    constexpr int16_t kWeaponHitPoints = 100;
    object->orderTargetPlayer = kNoPlayerId;
    object->orderTargetCategory = 0;
    object->orderTargetKind = 0;
    object->orderTargetId = 0;
    object->stepCounter = 0;
    object->slotIndex = 0;
    object->id = static_cast<uint32_t>(-1);
    object->category = 0;
    object->kind = 0;
    object->owner = nullptr;
    object->kindObject = nullptr;
    object->targetPlayer = kNoPlayerId;
    object->targetCategory = 0;
    object->targetKind = 0;
    object->targetId = 0;
    object->buildItem = nullptr;
    object->blocker = nullptr;
    object->action = 0;
    // Full hit points together with action 0 leave a state that the removal test in UpdateAll
    // would keep.
    object->hitPoints = kWeaponHitPoints;
    object->order = kNoOrder;
    object->step = 0;
    if (object->effects) {
        object->effects->DeleteAll();
    }
    object->links->DeleteAll();
    object->waypoints->DeleteAll();
    object->GiveBackSlots();
    object->FreePointPath();
    if (object->segmentEnds) {
        object->segmentEnds->DeleteAll();
    }
    object->FreeCellPath();
    object->pathIndex = 0;
    object->GiveBackPathNodes();
    if (theObjectPool) {
        theObjectPool->PutProjectile(object);
    } else {
        delete object;
    }
}
