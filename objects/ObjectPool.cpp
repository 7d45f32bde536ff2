// The object pool's waypoint and projectile lists.
#include "objects/ObjectPool.h"

#include "data/GameRule.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "map/Waypoint.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"

ObjectPoolClass* theObjectPool = nullptr;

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
    constexpr int16_t kFlashKind = 5000;
    for (int32_t i = 0; i < n; ++i) {
        freeEffects.AddTail(new EffectClass(0, kEffectCategory, kFlashKind, 0, 0, 0, 0));
    }
}

void ObjectPoolClass::AddProjectiles(int32_t n)
{
    constexpr int16_t kWeaponCategory = 6;
    constexpr int16_t kPooledProjectileKind = 750;
    for (int32_t i = 0; i < n; ++i) {
        freeProjectiles.AddTail(new GameObjectClass(0, kWeaponCategory, kPooledProjectileKind, nullptr, 0, 0,
                                                    0, 1, nullptr, kNoOrder, kLifeAlive, 0, 0));
    }
}

WaypointClass* ObjectPoolClass::GetWaypoint(int32_t x, int32_t y, int16_t kind)
{
    if (!freeWaypoints.HasItems()) {
        for (int32_t i = 0; i < kPoolWaypointRefill; ++i) {
            freeWaypoints.AddTail(new WaypointClass);
        }
    }
    WaypointClass* node = static_cast<WaypointClass*>(freeWaypoints.RemoveHead());
    node->x = x;
    node->y = y;
    node->kind = kind;
    return node;
}

void ObjectPoolClass::PutWaypoint(WaypointClass* node)
{
    if (node) {
        freeWaypoints.AddTail(node);
    }
}

GameObjectClass* ObjectPoolClass::GetProjectile()
{
    if (!freeProjectiles.HasItems()) {
        AddProjectiles(kPoolProjectileRefill);
    }
    return static_cast<GameObjectClass*>(freeProjectiles.RemoveHead());
}

void ObjectPoolClass::PutProjectile(GameObjectClass* projectile)
{
    if (projectile) {
        freeProjectiles.AddTail(projectile);
    }
}

EffectClass* ObjectPoolClass::GetEffect()
{
    if (!freeEffects.HasItems()) {
        AddEffects(kPoolEffectRefill);
    }
    return static_cast<EffectClass*>(freeEffects.RemoveHead());
}

void ObjectPoolClass::PutEffect(EffectClass* effect)
{
    if (effect) {
        freeEffects.AddTail(effect);
    }
}

EffectClass* ObjectPoolClass::NewEffect(int32_t id, int16_t category, int16_t kind, int16_t sequence,
                                        int16_t column, int32_t x, int32_t y)
{
    EffectClass* effect = GetEffect();
    effect->spriteSet =
        theSpriteCatalog ? static_cast<SpriteSetClass*>(theSpriteCatalog->Get(category, kind)) : nullptr;
    effect->posX = static_cast<int16_t>(x);
    effect->posY = static_cast<int16_t>(y);
    effect->effectCategory = category;
    effect->effectKind = kind;
    effect->effectId = id;
    effect->sequence = sequence;
    effect->column = column;
    GameRuleClass::SetAnimation(effect, sequence, column);
    GameRuleClass::UpdateDrawPosition(effect);
    effect->effectState = 0;
    effect->effectCounter = 0;
    effect->attachedPlayer = 0;
    effect->attachedCategory = 0;
    effect->effectFlag = 0;
    return effect;
}
