// The category kind of projectiles (category 6): its first pass is the recycling of spent
// projectiles into the object pool instead of the root's pass, its second the projectile
// order processor. The weapon kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

class WeaponKindClass : public ObjectKindClass {
public:
    WeaponKindClass() = default;
    ~WeaponKindClass() override = default;

    // Every projectile without hit points or in action 115: Destroy, out of the list, back
    // to the pool.
    void UpdateAll() override;
    // Per projectile: the projectile processor's update, the attached-effect step.
    void RunAll() override;
    // The first layer as a run-length sprite (through the owner's colour row unless it is 0
    // or 4; no blink, no second layer), then the firing tail (5305) that follows it, turned
    // against the projectile's facing and blended with the screen.
    void Draw(GameObjectClass* object, const MapWindowView& window) override;

    // The firing tail (5305) of a spent projectile leaves theEffectList for the pool and the
    // projectile forgets it.
    static void ReleaseFiringTail(GameObjectClass* object);
    // The tail effect that the projectile's first link names in theEffectList, for tail kind
    // 5305; null otherwise.
    static class EffectClass* FindFiringTail(const GameObjectClass* object);

    // The projectile returned to its pooled state (no owner, kind or target, 100 hit points,
    // order 1001, its lists and paths emptied) and handed to the object pool.
    static void RecycleObject(GameObjectClass* object);
};
