// Ready-made free objects of the kinds made and dropped most often: waypoint nodes for
// flight paths and destination marks, projectiles, and effects. What a taker holds is its
// own until it is put back; the pool deletes only what its lists hold.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

class EffectClass;
class GameObjectClass;
class WaypointClass;

constexpr int32_t kPoolInitialWaypoints = 512;
constexpr int32_t kPoolWaypointRefill = 100;
constexpr int32_t kPoolInitialProjectiles = 150;
constexpr int32_t kPoolProjectileRefill = 10;
constexpr int32_t kPoolInitialEffects = 150;
constexpr int32_t kPoolEffectRefill = 10;

class ObjectPoolClass {
public:
    // 512 waypoint nodes, 150 projectiles (category 6, kind 750, no owner, local flag 1,
    // order 1001, life state 2) and 150 effects (category 10, kind 5000 at (0, 0)).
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
    // The first free effect as it is; 10 new ones first when none is free.
    EffectClass* GetEffect();
    void PutEffect(EffectClass* effect);
    // A free effect made over: the catalogue's set of (category, kind) at (x, y) showing
    // (sequence, column) from its first frame, every counter and state 0, effectId = id.
    EffectClass* NewEffect(int32_t id, int16_t category, int16_t kind, int16_t sequence, int16_t column,
                           int32_t x, int32_t y);

    PtrListClass freeEffects;
    PtrListClass freeWaypoints;
    PtrListClass freeProjectiles;

private:
    void AddProjectiles(int32_t n);
    void AddEffects(int32_t n);
};

// Made anew by every map load, deleted by the game core.
extern ObjectPoolClass* theObjectPool;

// A waypoint with its point and kind from theObjectPool, or a new one while there is no pool
// (before the first map load).
WaypointClass* TakePooledWaypoint(int32_t x, int32_t y, int16_t kind);
// Back to theObjectPool, or deleted while there is none.
void ReturnPooledWaypoint(WaypointClass* node);
