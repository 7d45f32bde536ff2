// The object pool's waypoint and projectile lists.
#include "objects/ObjectPool.h"

#include "map/Waypoint.h"
#include "objects/GameObject.h"

ObjectPoolClass* theObjectPool = nullptr;

ObjectPoolClass::ObjectPoolClass()
{
    for (int32_t i = 0; i < kPoolInitialWaypoints; ++i) {
        freeWaypoints.AddTail(new WaypointClass);
    }
    AddProjectiles(kPoolInitialProjectiles);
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

WaypointClass* TakePooledWaypoint(int32_t x, int32_t y, int16_t kind)
{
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
