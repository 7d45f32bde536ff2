// The object pool's waypoint and projectile lists.
#include "objects/ObjectPool.h"

#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "map/Waypoint.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

// Keeps unused waypoints, projectiles and effects in three free lists so that they can be used
// again instead of being allocated each time. The constructor stocks the lists, a Get method takes
// the head and refills an empty list first, and a Put method appends at the tail. An object handed
// out is no longer in any list here, so its holder must give it back.
ObjectPoolClass* theObjectPool = nullptr;

namespace {

// The first free object of a list, which `refill` fills first when it is empty.
template <class T, class Refill> T* TakeFree(PtrListClass& list, Refill refill)
{
    // The refill has to append to this same list, or RemoveHead would find nothing. Objects come
    // out in the order they were put back, the longest unused first.
    if (!list.HasItems()) {
        refill();
    }
    return static_cast<T*>(list.RemoveHead());
}

void PutFree(PtrListClass& list, ObjectBaseClass* object)
{
    // Null is ignored. Nothing here checks whether the object is already listed, so each one must
    // be put back once and no longer used by its former holder.
    if (object) {
        list.AddTail(object);
    }
}

} // namespace

ObjectPoolClass::ObjectPoolClass()
{
    for (int32_t i = 0; i < kPoolInitialWaypoints; ++i) {
        freeWaypoints.AddTail(new WaypointClass);
    }
    AddProjectiles(kPoolInitialProjectiles);
    AddEffects(kPoolInitialEffects);
}

void ObjectPoolClass::AddEffects(int32_t n)
{
    // Only a starting kind: NewEffect overwrites category and kind, while GetEffect hands the
    // effect out as it is.
    constexpr int16_t kFlashKind = 5000;
    for (int32_t i = 0; i < n; ++i) {
        freeEffects.AddTail(new EffectClass(0, Category::Effect, kFlashKind, 0, 0, 0, 0));
    }
}

void ObjectPoolClass::AddProjectiles(int32_t n)
{
    constexpr int16_t kPooledProjectileKind = 750;
    for (int32_t i = 0; i < n; ++i) {
        freeProjectiles.AddTail(new GameObjectClass(0, Category::Weapon, kPooledProjectileKind, nullptr, 0, 0,
                                                    0, 1, nullptr, kNoOrder, LifeState::Alive, 0, 0));
    }
}

WaypointClass* ObjectPoolClass::GetWaypoint(int32_t x, int32_t y, int16_t kind)
{
    WaypointClass* node = TakeFree<WaypointClass>(freeWaypoints, [this] {
        for (int32_t i = 0; i < kPoolWaypointRefill; ++i) {
            freeWaypoints.AddTail(new WaypointClass);
        }
    });
    // A recycled node still holds its last values, so all three are written on every take.
    node->x = x;
    node->y = y;
    node->kind = kind;
    return node;
}

void ObjectPoolClass::PutWaypoint(WaypointClass* node)
{
    PutFree(freeWaypoints, node);
}

WaypointClass* TakePooledWaypoint(int32_t x, int32_t y, int16_t kind)
{
    // Works without a pool too. Nodes come from new in both cases, so one taken before the pool
    // exists can be returned to it later, and one taken from it can be deleted.
    return theObjectPool ? theObjectPool->GetWaypoint(x, y, kind) : new WaypointClass(x, y, kind);
}

void ReturnPooledWaypoint(WaypointClass* node)
{
    if (theObjectPool) {
        theObjectPool->PutWaypoint(node);
    } else {
        delete node;
    }
}

GameObjectClass* ObjectPoolClass::GetProjectile()
{
    // Nothing is reset here: a recycled projectile keeps the fields of its last flight, and the
    // caller must set those it relies on.
    return TakeFree<GameObjectClass>(freeProjectiles, [this] { AddProjectiles(kPoolProjectileRefill); });
}

void ObjectPoolClass::PutProjectile(GameObjectClass* projectile)
{
    PutFree(freeProjectiles, projectile);
}

EffectClass* ObjectPoolClass::GetEffect()
{
    return TakeFree<EffectClass>(freeEffects, [this] { AddEffects(kPoolEffectRefill); });
}

void ObjectPoolClass::PutEffect(EffectClass* effect)
{
    PutFree(freeEffects, effect);
}

EffectClass* ObjectPoolClass::NewEffect(int32_t id, int16_t category, int16_t kind, int16_t sequence,
                                        int16_t column, int32_t x, int32_t y)
{
    EffectClass* effect = GetEffect();
    effect->spriteSet =
        theSpriteCatalog ? static_cast<SpriteSetClass*>(theSpriteCatalog->Get(category, kind)) : nullptr;
    // Positions are stored in 16 bits, so x and y must lie within -32768 to 32767; 40000 would
    // become -25536. They are set before UpdateDrawPosition, which is given nothing but the
    // effect.
    effect->posX = static_cast<int16_t>(x);
    effect->posY = static_cast<int16_t>(y);
    effect->effectCategory = category;
    effect->effectKind = kind;
    effect->effectId = id;
    effect->sequence = sequence;
    effect->column = column;
    GameRuleClass::SetAnimation(effect, sequence, column);
    GameRuleClass::UpdateDrawPosition(effect);
    // Clears what the last use left behind; otherwise a recycled effect could start with an old
    // state, a half-run counter or a link to another object.
    effect->effectState = 0;
    effect->effectCounter = 0;
    effect->attachedPlayer = 0;
    effect->attachedCategory = 0;
    effect->effectFlag = 0;
    return effect;
}
