// The weapon category kind.
#include "kinds/WeaponKind.h"

#include "core/ObjectRef.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/WeaponOrderProcessor.h"

void WeaponKindClass::UpdateAll()
{
    constexpr int16_t kActionRemove = 115;
    ForEachObject([this](GameObjectClass* object) {
        if (object->hitPoints > 0 && object->action != kActionRemove) {
            return;
        }
        Destroy(object);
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
