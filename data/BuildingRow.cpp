// The building, sea-building, bridge and scenery tables: bindings and copies.
#include "data/BuildingRow.h"

#include "core/PathName.h"

// Reads the tables of things that stand on the map and turns their records into rows. All four
// recordsets bind the same 23 leading columns through ExchangeHead and then add their own tail,
// whose length and order differ. The CopyRow functions go the other way: shared helpers copy what
// the row types have in common, and each table adds the rest. Bridge and scenery rows keep only
// part of what is read.
BuildingTableClass* theBuildingTable = nullptr;
SeaBuildingTableClass* theSeaBuildingTable = nullptr;

std::string StructureDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

// Fills indexes 0 to 22, so it must come first in each DoFieldExchange; the caller's own columns
// start at index 23. A column added here shifts the tails of all four tables and changes their
// counts.
void StructureDaoClass::ExchangeHead(DaoFieldExchangeClass* fx, const char* keyColumn)
{
    DFX_Short(fx, keyColumn, key);
    DFX_Short(fx, "[Ammo]", ammo);
    DFX_Short(fx, "[Armor]", armor);
    DFX_Short(fx, "[Price]", price);
    DFX_Bool(fx, "[MultiplayerCan]", multiplayerCan);
    DFX_Short(fx, "[Country]", country);
    DFX_Short(fx, "[Power]", power);
    DFX_Bool(fx, "[NoPowerThenDown]", noPowerThenDown);
    DFX_Bool(fx, "[Repairable]", repairable);
    DFX_Short(fx, "[OreStorage]", oreStorage);
    DFX_Short(fx, "[CrewNumber]", crewNumber);
    DFX_Bool(fx, "[Sellable]", sellable);
    DFX_Short(fx, "[SellingPrice]", sellingPrice);
    DFX_Short(fx, "[Sight]", sight);
    DFX_Short(fx, "[Energy]", energy);
    DFX_Bool(fx, "[PlaceInBase]", placeInBase);
    DFX_Short(fx, "[Adjacent]", adjacent);
    DFX_Short(fx, "[Weapon1]", weapon1);
    DFX_Short(fx, "[Weapon2]", weapon2);
    DFX_Short(fx, "[Required]", required);
    DFX_Short(fx, "[Required1]", required1);
    DFX_Bool(fx, "[Bib]", bib);
    DFX_Short(fx, "[MakingSpeed]", makingSpeed);
}

// The five calls after the head take indexes 23 to 27, which makes the 28 columns given to the
// constructor.
void BuildingDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    ExchangeHead(fx, "[Building]");
    DFX_Short(fx, "[Autoattackrange]", autoattackrange);
    DFX_Short(fx, "[Reloadtime]", reloadtime);
    DFX_Short(fx, "[Influence]", influence);
    DFX_Short(fx, "[Explosion]", explosion);
    DFX_Text(fx, "[Name]", name);
}

// Binds neither "[Reloadtime]" nor "[Autoattackrange]", so those two members keep their initial 0
// for this table.
void SeaBuildingDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    ExchangeHead(fx, "[SeaBuilding]");
    DFX_Short(fx, "[Influence]", influence);
    DFX_Short(fx, "[Explosion]", explosion);
    DFX_Text(fx, "[Name]", name);
}

// Serves both bridges and scenery; the virtual KeyColumn supplies the one name that differs.
void MapObjectDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    ExchangeHead(fx, KeyColumn());
    // The other order than in the building table.
    DFX_Short(fx, "[Reloadtime]", reloadtime);
    DFX_Short(fx, "[Autoattackrange]", autoattackrange);
    DFX_Short(fx, "[Influence]", influence);
    DFX_Short(fx, "[Explosion]", explosion);
}

namespace {

// The columns every kind of structure keeps in its common row.
void CopyCommonColumns(const StructureDaoClass& d, DataRowClass& r)
{
    // The key column has another name in each table but lands in the same member, so one line
    // serves all four.
    r.Id = d.key;
    r.Price = d.price;
    r.Sight = d.sight;
    r.Energy = d.energy;
    r.Weapon1 = d.weapon1;
    r.Weapon2 = d.weapon2;
    r.Required = d.required;
    r.Required1 = d.required1;
    r.MakingSpeed = d.makingSpeed;
    r.Influence = d.influence;
    r.Explosion = d.explosion;
}

// Adds the columns that only building and sea-building rows have room for.
void CopyStructureColumns(const StructureDaoClass& d, StructureRowClass& r)
{
    CopyCommonColumns(d, r);
    r.Armor = d.armor;
    r.MultiplayerCan = d.multiplayerCan;
    r.Country = d.country;
    r.Power = d.power;
    r.NoPowerThenDown = d.noPowerThenDown;
    r.Repairable = d.repairable;
    r.OreStorage = d.oreStorage;
    r.CrewNumber = d.crewNumber;
    r.Sellable = d.sellable;
    r.SellingPrice = d.sellingPrice;
    r.PlaceInBase = d.placeInBase;
    r.Adjacent = d.adjacent;
    r.Bib = d.bib;
    // The name is copied here and not with the common columns because the bridge and scenery
    // tables have no "[Name]".
    r.Name = d.name;
}

} // namespace

// Ammo, range and reload time are left to this function because the sea-building table does not
// fill them in the same way.
void BuildingTableClass::CopyRow(const BuildingDaoClass& d, BuildingRowClass& r)
{
    CopyStructureColumns(d, r);
    r.Ammo = d.ammo;
    r.Autoattackrange = d.autoattackrange;
    r.Reloadtime = d.reloadtime;
}

void SeaBuildingTableClass::CopyRow(const SeaBuildingDaoClass& d, SeaBuildingRowClass& r)
{
    CopyStructureColumns(d, r);
    // The sea-building table's "[Ammo]" fills the reload time; Ammo and Autoattackrange
    // keep 0.
    r.Reloadtime = d.ammo;
}

// Keeps 12 of the 27 columns read: the 11 common ones and the ammo. The others, such as armor and
// power, have to be bound for the shared head but go no further.
void BridgeTableClass::CopyRow(const BridgeDaoClass& d, DataRowClass& r)
{
    CopyCommonColumns(d, r);
    r.Ammo = d.ammo;
}

void EnviornmentTableClass::CopyRow(const EnviornmentDaoClass& d, DataRowClass& r)
{
    CopyCommonColumns(d, r);
    r.Ammo = d.ammo;
}
