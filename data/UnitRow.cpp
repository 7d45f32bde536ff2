// The unit kind tables: bindings and the column-to-field copies.
#include "data/UnitRow.h"

#include "core/PathName.h"

// Null until a loader object is assigned, so code that can run before that has to test them first.
InfantryTableClass* theInfantryTable = nullptr;
AirCraftTableClass* theAirCraftTable = nullptr;
VehicleTableClass* theVehicleTable = nullptr;

std::string InfantryDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

// The 21 calls follow the table's column order and match the fieldCount of 21 set in the
// constructor. A column added or dropped here needs that count changed with it. The members hold
// one record at a time, so a record has to be copied to its row before the next one is read.
void InfantryDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[Infantry]", infantry);
    DFX_Short(fx, "[Ownedby]", ownedby);
    DFX_Short(fx, "[Enegy]", enegy);
    DFX_Short(fx, "[Price]", price);
    // A Byte column here but a Short in the other unit tables, so the call and the member's type
    // differ from those in ExchangeHead.
    DFX_Byte(fx, "[Speed]", speed);
    DFX_Short(fx, "[Ammo]", ammo);
    DFX_Short(fx, "[Armor]", armor);
    DFX_Short(fx, "[Reloadtime]", reloadtime);
    DFX_Short(fx, "[Weapon]", weapon);
    DFX_Short(fx, "[Weapon1]", weapon1);
    DFX_Short(fx, "[Required]", required);
    DFX_Short(fx, "[AI]", ai);
    DFX_Bool(fx, "[Multiplayercan]", multiplayercan);
    DFX_Bool(fx, "[Infiltrate]", infiltrate);
    DFX_Short(fx, "[Sight]", sight);
    DFX_Short(fx, "[Autoattackrange]", autoattackrange);
    DFX_Bool(fx, "[SelfCuring]", selfCuring);
    // This name has a space and "[SelfCuring]" has none, while ExchangeHead uses "[Self Curing]"
    // and "[Cured Value]". The names go into the SQL as written, so they can't be made uniform
    // here alone.
    DFX_Short(fx, "[Curing Value]", curingValue);
    DFX_Short(fx, "[MakingSpeed]", makingSpeed);
    DFX_Short(fx, "[Influence]", influence);
    DFX_Text(fx, "[Name]", name);
}

std::string UnitDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

// Binds columns 1 to 21. It has to run before the caller binds its own nine, or the calls would no
// longer follow the table's order.
void UnitDaoClass::ExchangeHead(DaoFieldExchangeClass* fx, const char* keyColumn)
{
    DFX_Short(fx, keyColumn, key);
    DFX_Short(fx, "[OwnedBy]", ownedBy);
    DFX_Short(fx, "[Enegy]", enegy);
    DFX_Short(fx, "[Price]", price);
    DFX_Short(fx, "[Speed]", speed);
    DFX_Short(fx, "[Ammo]", ammo);
    DFX_Short(fx, "[Armor]", armor);
    DFX_Short(fx, "[Reloadtime]", reloadtime);
    DFX_Short(fx, "[Weapon1]", weapon1);
    DFX_Byte(fx, "[Weapon1Number]", weapon1Number);
    DFX_Short(fx, "[Weapon2]", weapon2);
    DFX_Byte(fx, "[Weapon2Number]", weapon2Number);
    DFX_Short(fx, "[Required1]", required1);
    DFX_Short(fx, "[Required2]", required2);
    DFX_Short(fx, "[AI]", ai);
    DFX_Bool(fx, "[Multiplayercan]", multiplayercan);
    DFX_Byte(fx, "[Crew]", crew);
    DFX_Short(fx, "[Sight]", sight);
    DFX_Short(fx, "[Autoattackrange]", autoattackrange);
    DFX_Bool(fx, "[Self Curing]", selfCuring);
    DFX_Short(fx, "[Cured Value]", curedValue);
}

// The head's 21 columns and the nine below make the 30 of fieldCount. "[FlyPattern]" stands
// between "[ICanShoot]" and "[Influence]", where the ground tables have no column.
void AirCraftDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    ExchangeHead(fx, "[AirCraft]");
    DFX_Byte(fx, "[TuringSpeed]", turingSpeed);
    DFX_Bool(fx, "[MovingFire]", movingFire);
    DFX_Short(fx, "[ExplosionRange]", explosionRange);
    DFX_Short(fx, "[MakingSpeed]", makingSpeed);
    DFX_Bool(fx, "[ICanShoot]", iCanShoot);
    DFX_Short(fx, "[FlyPattern]", flyPattern);
    DFX_Short(fx, "[Influence]", influence);
    DFX_Short(fx, "[Explosion]", explosion);
    DFX_Text(fx, "[Name]", name);
}

void GroundUnitDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    // KeyColumn() is virtual, so this one body serves both tables: the first column becomes
    // "[Vehicle]" or "[Ship]" by the object's class.
    ExchangeHead(fx, KeyColumn());
    // This column comes right after the head and takes the place that "[FlyPattern]" has in the
    // aircraft count, so the total stays 30.
    DFX_Bool(fx, "[Crushable]", crushable);
    DFX_Byte(fx, "[TuringSpeed]", turingSpeed);
    DFX_Bool(fx, "[MovingFire]", movingFire);
    DFX_Short(fx, "[ExplosionRange]", explosionRange);
    DFX_Short(fx, "[MakingSpeed]", makingSpeed);
    DFX_Bool(fx, "[ICanShoot]", iCanShoot);
    DFX_Short(fx, "[Influence]", influence);
    DFX_Short(fx, "[Explosion]", explosion);
    DFX_Text(fx, "[Name]", name);
}

namespace {

// The columns that aircraft, vehicle and ship rows take alike: "[Required1]" and
// "[Required2]" fill Required and Required1.
void CopyUnitColumns(const UnitDaoClass& d, UnitRowClass& r)
{
    // The key column's value becomes the row's Id, whichever of the three names it was bound
    // under.
    r.Id = d.key;
    r.OwnedBy = d.ownedBy;
    r.Energy = d.enegy;
    r.Price = d.price;
    r.Speed = d.speed;
    r.Ammo = d.ammo;
    r.Armor = d.armor;
    r.Reloadtime = d.reloadtime;
    r.Weapon1 = d.weapon1;
    r.Weapon1Number = d.weapon1Number;
    r.Weapon2 = d.weapon2;
    r.Weapon2Number = d.weapon2Number;
    // The names shift by one: a record with "[Required1]" 4 and "[Required2]" 7 gives Required 4
    // and Required1 7. Copying by equal names would lose the first value and misplace the second.
    r.Required = d.required1;
    r.Required1 = d.required2;
    r.AI = d.ai;
    r.Multiplayercan = d.multiplayercan;
    r.Crew = d.crew;
    r.Sight = d.sight;
    r.Autoattackrange = d.autoattackrange;
    r.SelfCuring = d.selfCuring;
    r.CuredValue = d.curedValue;
    r.MakingSpeed = d.makingSpeed;
    r.Influence = d.influence;
    r.Explosion = d.explosion;
    r.Name = d.name;
}

// Takes the shared base classes, so vehicles and ships go through the same copy. The five fields
// below aren't in UnitRowClass and can't be set by CopyUnitColumns.
void CopyGroundUnitColumns(const GroundUnitDaoClass& d, GroundUnitRowClass& r)
{
    CopyUnitColumns(d, r);
    r.Crushable = d.crushable;
    r.TuringSpeed = d.turingSpeed;
    r.MovingFire = d.movingFire;
    r.ExplosionRange = d.explosionRange;
    r.ICanShoot = d.iCanShoot;
}

} // namespace

// Written out in full because InfantryDaoClass doesn't derive from UnitDaoClass and so can't be
// passed to CopyUnitColumns. Weapon1Number, Weapon2Number and Crew have no infantry column and are
// left as they were, which is 0 in a new row.
void InfantryTableClass::CopyRow(const InfantryDaoClass& d, InfantryRowClass& r)
{
    r.Id = d.infantry;
    r.OwnedBy = d.ownedby;
    r.Energy = d.enegy;
    r.Price = d.price;
    r.Speed = d.speed; // a Byte column: widened without sign
    r.Ammo = d.ammo;
    r.Armor = d.armor;
    r.Reloadtime = d.reloadtime;
    // Again shifted by one: "[Weapon]" 3 and "[Weapon1]" 5 become Weapon1 3 and Weapon2 5.
    r.Weapon1 = d.weapon; // the infantry's weapon columns are "[Weapon]" and "[Weapon1]"
    r.Weapon2 = d.weapon1;
    r.Required = d.required;
    r.AI = d.ai;
    r.Multiplayercan = d.multiplayercan;
    r.Infiltrate = d.infiltrate;
    r.Sight = d.sight;
    r.Autoattackrange = d.autoattackrange;
    r.SelfCuring = d.selfCuring;
    // "[Curing Value]" lands in the same row field as the other tables' "[Cured Value]", so
    // readers of a UnitRowClass needn't know the kind.
    r.CuredValue = d.curingValue;
    r.MakingSpeed = d.makingSpeed;
    r.Influence = d.influence;
    r.Name = d.name;
}

void AirCraftTableClass::CopyRow(const AirCraftDaoClass& d, AirCraftRowClass& r)
{
    CopyUnitColumns(d, r);
    // The aircraft row declares these four itself, apart from the ground row's fields of the same
    // names, so they are copied here and not by a shared helper.
    r.TuringSpeed = d.turingSpeed;
    r.MovingFire = d.movingFire;
    r.ExplosionRange = d.explosionRange;
    r.ICanShoot = d.iCanShoot;
    r.FlyPattern = d.flyPattern;
}

void VehicleTableClass::CopyRow(const VehicleDaoClass& d, VehicleRowClass& r)
{
    CopyGroundUnitColumns(d, r);
}

void ShipTableClass::CopyRow(const ShipDaoClass& d, ShipRowClass& r)
{
    CopyGroundUnitColumns(d, r);
}
