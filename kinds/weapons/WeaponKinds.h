// The weapon kinds whose impact differs from the root's: area hits and beams.
#pragma once

#include "kinds/WeaponKind.h"

// A bomb (810): every targetable ground object whose centre lies in the square of
// [DamageRange] cells around the impact cell, own and allied ones too, but the shooter.
class Weapon810KindClass : public WeaponKindClass {
public:
    void HitTarget(GameObjectClass* projectile) override;
};

// The ShadowShark (910) hits as the bomb does.
class Weapon910KindClass : public Weapon810KindClass {};

// A missile (830): hostile objects only, airborne ones included, in the square of
// [DamageRange] pixels' worth of whole cells around the impact cell.
class Weapon830KindClass : public WeaponKindClass {
public:
    void HitTarget(GameObjectClass* projectile) override;
};

// A beam (890): the root's impact at the target point, which the projectile never moves to.
class Weapon890KindClass : public WeaponKindClass {
public:
    void HitTarget(GameObjectClass* projectile) override;
};

// The Lightning (1030) is a beam as 890.
class LightningKindClass : public Weapon890KindClass {};
