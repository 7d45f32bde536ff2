// The weapon table: binding and copy.
#include "data/WeaponTable.h"

#include "core/PathName.h"

// Binds the sixteen columns of a weapon record to the recordset's fields and copies those fields
// into the row object. The two methods meet only in the recordset's fields: DoFieldExchange names
// the column behind each one, and CopyRow reads whatever they hold at that moment. A new column
// therefore needs a line in both methods and a higher fieldCount. The global table pointer starts
// null.
WeaponTableClass* theWeaponTable = nullptr;

std::string WeaponDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

void WeaponDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    // The exchange function follows the width of the member: Short for int16_t, Byte for uint8_t,
    // Bool for int32_t and Text for std::string. Changing a member's type means changing its call
    // too.
    DFX_Short(fx, "[Weapon]", weapon);
    DFX_Byte(fx, "[DamagePower]", damagePower);
    DFX_Short(fx, "[ShotRange]", shotRange);
    DFX_Byte(fx, "[DamageRange]", damageRange);
    DFX_Short(fx, "[FiringSound]", firingSound);
    DFX_Short(fx, "[Projectile]", projectile);
    DFX_Byte(fx, "[Speed]", speed);
    DFX_Bool(fx, "[Visible]", visible);
    DFX_Short(fx, "[SpecialTarget]", specialTarget);
    DFX_Bool(fx, "[Preemptive]", preemptive);
    DFX_Short(fx, "[MakingSpeed]", makingSpeed);
    DFX_Short(fx, "[ExplosionId]", explosionId);
    DFX_Short(fx, "[FiringTailId]", firingTailId);
    DFX_Short(fx, "[WhenFiredAnimationId]", whenFiredAnimationId);
    DFX_Text(fx, "[ExplosionSound]", explosionSound);
    DFX_Text(fx, "[LaunchSound]", launchSound);
}

void WeaponTableClass::CopyRow(const WeaponDaoClass& d, WeaponRowClass& r)
{
    // Of the common fields only Id, MakingSpeed and Explosion come from this table.
    r.Id = d.weapon;
    r.DamagePower = d.damagePower;
    r.ShotRange = d.shotRange;
    r.DamageRange = d.damageRange;
    r.FiringSound = d.firingSound;
    r.Projectile = d.projectile;
    r.Speed = d.speed; // a Byte column: widened without sign
    r.Visible = d.visible;
    r.SpecialTarget = d.specialTarget;
    r.Preemptive = d.preemptive;
    r.MakingSpeed = d.makingSpeed;
    r.Explosion = d.explosionId;
    r.FiringTailId = d.firingTailId;
    r.WhenFiredAnimationId = d.whenFiredAnimationId;
    r.ExplosionSound = d.explosionSound;
    r.LaunchSound = d.launchSound;
}
