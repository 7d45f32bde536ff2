// The weapon table "[Weapon]" of "Data1.rsc" (table number 6): one row per projectile kind.
#pragma once

#include "data/DataTable.h"

// Describes a weapon in two forms, the row kept in memory and the recordset it is read through,
// and joins them in one table type. KindTableClass takes the table, the row and the recordset as
// template arguments, and the static CopyRow is the weapon's own step between the two forms. Id,
// MakingSpeed and Explosion are filled there as well, but the row inherits them.
class WeaponRowClass : public DataRowClass {
public:
    ~WeaponRowClass() override = default;

    uint8_t DamagePower = 0;
    int16_t ShotRange = 0;
    uint8_t DamageRange = 0;
    int16_t FiringSound = 0;
    int16_t Projectile = 0;
    int16_t Speed = 0;
    int32_t Visible = 0;
    int16_t SpecialTarget = 0;
    int32_t Preemptive = 0;
    int16_t FiringTailId = 0;
    int16_t WhenFiredAnimationId = 0;
    std::string ExplosionSound;
    std::string LaunchSound;
};

// Recordset of "[Weapon]" (16 columns).
class WeaponDaoClass : public DaoRecordsetClass {
public:
    // Must stay equal to the number of DFX calls in DoFieldExchange.
    explicit WeaponDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 16; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[Weapon]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t weapon = 0;
    uint8_t damagePower = 0;
    int16_t shotRange = 0;
    uint8_t damageRange = 0;
    int16_t firingSound = 0, projectile = 0;
    // Unsigned here but int16_t in the row, so a stored 200 arrives as 200 and not as -56.
    uint8_t speed = 0;
    int32_t visible = 0;
    int16_t specialTarget = 0;
    int32_t preemptive = 0;
    int16_t makingSpeed = 0, explosionId = 0, firingTailId = 0, whenFiredAnimationId = 0;
    std::string explosionSound, launchSound;
};

class WeaponTableClass : public KindTableClass<WeaponTableClass, WeaponRowClass, WeaponDaoClass> {
public:
    explicit WeaponTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~WeaponTableClass() override = default;
    static void CopyRow(const WeaponDaoClass& d, WeaponRowClass& r);
};

extern WeaponTableClass* theWeaponTable;
