// The 26 weapon kinds: one class per projectile kind, each a WeaponKindClass that keeps the
// category's passes. Plain projectiles draw and hit as the category and the root do; the
// others draw turned, as a beam, with a glow or as a line streak, hit an area or at the
// target point, or (the alien mine) lay an energy barrier where they land.
#pragma once

#include "kinds/WeaponKind.h"

// ---- Shared forms --------------------------------------------------------------------------

// Drawn turned by the flight direction (firedAhead, degrees), trailing back from the centre,
// its shade colours lighting the screen.
class RotatedWeaponKindClass : public WeaponKindClass {
public:
    void Draw(GameObjectClass* object, const MapWindowView& window) override;
};

// Drawn as line streaks between the last two points of the path, at most `length` pixels:
// a line in `colour`, then the same line shaded (`shadeColour`, `shade`) one pixel down and
// right and one pixel up and left of it.
class StreakWeaponKindClass : public WeaponKindClass {
public:
    StreakWeaponKindClass(int32_t length, int32_t colour, int32_t shadeColour, int16_t shade)
        : length_(length), colour_(colour), shadeColour_(shadeColour), shade_(shade)
    {
    }
    void Draw(GameObjectClass* object, const MapWindowView& window) override;
    // The last step of the path, cut to the length from its end; 0 while there is none (at
    // path index 0 or without a path).
    static int StreakEnds(const GameObjectClass* object, int32_t length, PointClass* start, PointClass* end);

private:
    int32_t length_;
    int32_t colour_;
    int32_t shadeColour_;
    int16_t shade_;
};

// ---- The kinds -------------------------------------------------------------------------------

class Weapon740KindClass : public WeaponKindClass {};
class Weapon750KindClass : public WeaponKindClass {};
// The Earth mine (755).
class EarthMineKindClass : public WeaponKindClass {};
class Weapon760KindClass : public WeaponKindClass {};

// The 105 mm shell (770): turned; its impact is the root's.
class Weapon770KindClass : public RotatedWeaponKindClass {
public:
    void HitTarget(GameObjectClass* projectile) override;
};

// The laser bolt (780): the category's draw and a glow under it that lights the screen
// through the light table (the catalogue's set of effect 5023, on the bolt's frame).
class Weapon780KindClass : public WeaponKindClass {
public:
    void Draw(GameObjectClass* object, const MapWindowView& window) override;
};

class Weapon790KindClass : public RotatedWeaponKindClass {};
class Weapon800KindClass : public WeaponKindClass {};

// A bomb (810): every targetable ground object whose centre lies in the square of
// [DamageRange] cells around the impact cell, own and allied ones too, but the shooter.
class Weapon810KindClass : public WeaponKindClass {
public:
    void HitTarget(GameObjectClass* projectile) override;
};

class Weapon820KindClass : public WeaponKindClass {};

// A missile (830): hostile objects only, airborne ones included, in the square of
// [DamageRange] pixels' worth of whole cells around the impact cell. Its sound and flash
// are the root's.
class Weapon830KindClass : public WeaponKindClass {
public:
    void HitTarget(GameObjectClass* projectile) override;
    void PlayExplosionSound(GameObjectClass* projectile) override;
};

// The alien gun's bolt (840): a 6-pixel streak.
class Weapon840KindClass : public StreakWeaponKindClass {
public:
    Weapon840KindClass() : StreakWeaponKindClass(6, 29, 30, 3) {}
};

class Weapon850KindClass : public RotatedWeaponKindClass {};

// The alien mine (855): where it lands exactly on its destination it lays an energy barrier
// (building 316) for its owner, unless a friend stands in the cell.
class AlienMineKindClass : public WeaponKindClass {
public:
    // The category's second pass, then the barriers of the mines whose flight has ended.
    void RunAll() override;
    void PlaceBarrier(GameObjectClass* mine);
};

class Weapon860KindClass : public WeaponKindClass {};
class Weapon870KindClass : public WeaponKindClass {};

// The anti-matter beam (880): a 40-pixel double streak.
class Weapon880KindClass : public WeaponKindClass {
public:
    void Draw(GameObjectClass* object, const MapWindowView& window) override;
};

// A beam (890): drawn from the centre to the target point, where it hits and flashes, which
// the projectile never moves to; no impact sound.
class Weapon890KindClass : public WeaponKindClass {
public:
    void Draw(GameObjectClass* object, const MapWindowView& window) override;
    void HitTarget(GameObjectClass* projectile) override;
    void PlayExplosionSound(GameObjectClass* projectile) override;
};

class Weapon900KindClass : public RotatedWeaponKindClass {};

// The ShadowShark (910) hits as the bomb does.
class Weapon910KindClass : public Weapon810KindClass {};

class Weapon915KindClass : public WeaponKindClass {};
class Weapon920KindClass : public WeaponKindClass {};

// The HailStorm (1010): a 15-pixel streak.
class HailStormKindClass : public StreakWeaponKindClass {
public:
    HailStormKindClass() : StreakWeaponKindClass(15, 134, 134, 5) {}
};

// The Tornado (1020): turned; it hits the first hostile object on its way.
class TornadoKindClass : public RotatedWeaponKindClass {};

// The Lightning (1030) is a beam as 890.
class LightningKindClass : public Weapon890KindClass {};

// The Typhoon (1040).
class TyphoonKindClass : public WeaponKindClass {};
