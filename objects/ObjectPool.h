// Ready-made free objects of the kinds made and dropped most often: waypoint nodes for
// flight paths and destination marks, projectiles, and effects. What a taker holds is its
// own until it is put back; the pool deletes only what its lists hold.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

class GameObjectClass;
class WaypointClass;

constexpr int32_t kPoolInitialWaypoints = 512;
constexpr int32_t kPoolWaypointRefill = 100;
constexpr int32_t kPoolInitialProjectiles = 150;
constexpr int32_t kPoolProjectileRefill = 10;

class ObjectPoolClass {
public:
    // 512 waypoint nodes and 150 projectiles (category 6, kind 750, no owner, local flag 1,
    // order 1001, life state 2). The free effects come with the effects.
    ObjectPoolClass();
    ~ObjectPoolClass() = default;
    ObjectPoolClass(const ObjectPoolClass&) = delete;
    ObjectPoolClass& operator=(const ObjectPoolClass&) = delete;

    // The first free node with its point and kind set; 100 new nodes first when none is free.
    WaypointClass* GetWaypoint(int32_t x, int32_t y, int16_t kind);
    void PutWaypoint(WaypointClass* node);
    // The first free projectile as it is; 10 new ones first when none is free.
    GameObjectClass* GetProjectile();
    void PutProjectile(GameObjectClass* projectile);

    PtrListClass freeEffects;
    PtrListClass freeWaypoints;
    PtrListClass freeProjectiles;

private:
    void AddProjectiles(int32_t n);
};

// Made anew by every map load, deleted by the game core.
extern ObjectPoolClass* theObjectPool;

// A waypoint with its point and kind from theObjectPool, or a new one while there is no pool
// (before the first map load).
WaypointClass* TakePooledWaypoint(int32_t x, int32_t y, int16_t kind);
// Back to theObjectPool, or deleted while there is none.
void ReturnPooledWaypoint(WaypointClass* node);
