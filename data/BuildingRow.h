// The tables of the kinds that stand on the map: "[Building]", "[SeaBuilding]", "[Bridge]"
// and "[Enviornment]" (scenery) of "Data1.rsc", table numbers 4, 7, 24 and 9.
#pragma once

#include "data/DataTable.h"

// The fields that building and sea-building rows add, in their order; the two rows are alike.
class StructureRowClass : public DataRowClass {
public:
    ~StructureRowClass() override = default;

    // Unlike the rows of the computer player tables, these fields start at 0, so one that a table
    // does not fill has a known value.
    int16_t Reloadtime = 0;
    int16_t Armor = 0;
    // The int32_t fields here are yes/no columns, in the width that DFX_Bool reads.
    int32_t MultiplayerCan = 0;
    int16_t Country = 0;
    int16_t Power = 0;
    int32_t NoPowerThenDown = 0;
    int32_t Repairable = 0;
    int16_t OreStorage = 0;
    int16_t CrewNumber = 0;
    int32_t Sellable = 0;
    int16_t SellingPrice = 0;
    int32_t PlaceInBase = 0;
    int16_t Adjacent = 0;
    int32_t Bib = 0;
};

// Adds no field. Being a type of its own, it keeps a building row from being passed where a
// sea-building row is expected.
class BuildingRowClass : public StructureRowClass {
public:
    ~BuildingRowClass() override = default;
};

// Also without fields of its own; a field meant for both kinds belongs in StructureRowClass.
class SeaBuildingRowClass : public StructureRowClass {
public:
    ~SeaBuildingRowClass() override = default;
};

// The members of the four recordsets; each binds those its table has.
class StructureDaoClass : public DaoRecordsetClass {
public:
    // Each derived class passes its own number of columns, which must be changed together with its
    // DFX calls.
    StructureDaoClass(DaoDatabaseClass* db, int fields) : DaoRecordsetClass(db) { fieldCount = fields; }
    // All four tables live in the same database, so one path serves every derived recordset.
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }

    // The key is bound under the name that the derived class hands to ExchangeHead, for example
    // "[Building]" or "[BridgeId]".
    int16_t key = 0, ammo = 0, armor = 0, price = 0;
    int32_t multiplayerCan = 0;
    int16_t country = 0, power = 0;
    int32_t noPowerThenDown = 0, repairable = 0;
    int16_t oreStorage = 0, crewNumber = 0;
    int32_t sellable = 0;
    int16_t sellingPrice = 0, sight = 0, energy = 0;
    int32_t placeInBase = 0;
    int16_t adjacent = 0, weapon1 = 0, weapon2 = 0, required = 0, required1 = 0;
    int32_t bib = 0;
    // The last four are not part of the shared head. Each table's own binding reads those it has,
    // and a member without a column stays 0.
    int16_t makingSpeed = 0, autoattackrange = 0, reloadtime = 0, influence = 0, explosion = 0;
    // Bound for buildings and sea buildings only; for bridges and scenery it stays empty.
    std::string name;

protected:
    // Columns 1 to 23, alike in the four tables but for the key's name.
    void ExchangeHead(DaoFieldExchangeClass* fx, const char* keyColumn);
};

// Recordset of "[Building]" (28 columns).
class BuildingDaoClass : public StructureDaoClass {
public:
    // 28 is the 23 columns of the head and 5 of its own.
    explicit BuildingDaoClass(DaoDatabaseClass* db) : StructureDaoClass(db, 28) {}
    std::string GetDefaultSQL() const override { return "[Building]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;
};

// Recordset of "[SeaBuilding]" (26 columns: no "[Reloadtime]", no "[Autoattackrange]").
class SeaBuildingDaoClass : public StructureDaoClass {
public:
    // 26 is the head's 23 and 3 more: influence, explosion and name.
    explicit SeaBuildingDaoClass(DaoDatabaseClass* db) : StructureDaoClass(db, 26) {}
    std::string GetDefaultSQL() const override { return "[SeaBuilding]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;
};

// The binding of "[Bridge]" and "[Enviornment]" (27 columns each, no "[Name]").
class MapObjectDaoClass : public StructureDaoClass {
public:
    // 27 is the head's 23 and 4 more; the class is abstract, so it is made only as part of a
    // bridge or scenery recordset.
    explicit MapObjectDaoClass(DaoDatabaseClass* db) : StructureDaoClass(db, 27) {}
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;
    // Asked for on each pass over the columns, when binding and at every fetch, so it has to give
    // the same name each time.
    virtual const char* KeyColumn() const = 0;
};

// Supplies just the table and key names; the binding itself is inherited.
class BridgeDaoClass : public MapObjectDaoClass {
public:
    explicit BridgeDaoClass(DaoDatabaseClass* db) : MapObjectDaoClass(db) {}
    std::string GetDefaultSQL() const override { return "[Bridge]"; }
    const char* KeyColumn() const override { return "[BridgeId]"; }
};

// The spelling "Enviornment" is part of the table and column names sent to the query, so
// correcting it here alone would break the lookup.
class EnviornmentDaoClass : public MapObjectDaoClass {
public:
    explicit EnviornmentDaoClass(DaoDatabaseClass* db) : MapObjectDaoClass(db) {}
    std::string GetDefaultSQL() const override { return "[Enviornment]"; }
    const char* KeyColumn() const override { return "[EnviornmentId]"; }
};

// Passes itself to KindTableClass as the first argument, which lets the base reach the static
// CopyRow without a virtual call. CopyRow therefore has to keep this name and these parameter
// types.
class BuildingTableClass : public KindTableClass<BuildingTableClass, BuildingRowClass, BuildingDaoClass> {
public:
    explicit BuildingTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~BuildingTableClass() override = default;
    // Only fills the row it is given; it neither creates nor stores one.
    static void CopyRow(const BuildingDaoClass& d, BuildingRowClass& r);
};

class SeaBuildingTableClass
    : public KindTableClass<SeaBuildingTableClass, SeaBuildingRowClass, SeaBuildingDaoClass> {
public:
    explicit SeaBuildingTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~SeaBuildingTableClass() override = default;
    static void CopyRow(const SeaBuildingDaoClass& d, SeaBuildingRowClass& r);
};

// Uses the plain DataRowClass as its row, so columns such as armor or country cannot be looked up
// for a bridge.
class BridgeTableClass : public KindTableClass<BridgeTableClass, DataRowClass, BridgeDaoClass> {
public:
    explicit BridgeTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~BridgeTableClass() override = default;
    static void CopyRow(const BridgeDaoClass& d, DataRowClass& r);
};

// Has the same row type and copies the same columns as the bridge table; only the recordset
// differs.
class EnviornmentTableClass
    : public KindTableClass<EnviornmentTableClass, DataRowClass, EnviornmentDaoClass> {
public:
    explicit EnviornmentTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~EnviornmentTableClass() override = default;
    static void CopyRow(const EnviornmentDaoClass& d, DataRowClass& r);
};

// Both start as null. The bridge and scenery tables have no such pointer here.
extern BuildingTableClass* theBuildingTable;
extern SeaBuildingTableClass* theSeaBuildingTable;
