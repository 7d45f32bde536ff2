// The unit kind tables "[Infantry]", "[AirCraft]", "[Vehicle]" and "[Ship]" of "Data1.rsc":
// their rows, recordsets and loaders (table numbers 2, 3, 5 and 8, the categories).
#pragma once

#include "data/DataTable.h"

// What every unit row adds to the common row.
class UnitRowClass : public DataRowClass {
public:
    ~UnitRowClass() override = default;

    // Id, Energy, Price, Ammo, Weapon1, Weapon2, Required, Sight, MakingSpeed and Name are set by
    // the copies too but are inherited from DataRowClass.
    int16_t OwnedBy = 0;
    int16_t Speed = 0;
    int16_t Armor = 0;
    int16_t Reloadtime = 0;
    // Filled from Byte columns, so 0 to 255. Infantry has no such columns and its rows keep 0.
    uint8_t Weapon1Number = 0;
    uint8_t Weapon2Number = 0;
    int16_t AI = 0;
    // Flags are 32 bits wide in rows as in recordsets, and the copy passes the bound number on
    // unchanged.
    int32_t Multiplayercan = 0;
    uint8_t Crew = 0;
    int32_t SelfCuring = 0;
    int16_t CuredValue = 0;
};

// Adds just one field; what infantry lacks, such as Crew, stays in the base at its initial value.
class InfantryRowClass : public UnitRowClass {
public:
    ~InfantryRowClass() override = default;

    int32_t Infiltrate = 0;
};

class AirCraftRowClass : public UnitRowClass {
public:
    ~AirCraftRowClass() override = default;

    // The first four fields repeat names from GroundUnitRowClass, but the two classes are
    // siblings: code holding a UnitRowClass has to know the kind before it can reach them.
    uint8_t TuringSpeed = 0;
    int32_t MovingFire = 0;
    int16_t ExplosionRange = 0;
    int32_t ICanShoot = 0;
    int16_t FlyPattern = 0;
};

// The fields that vehicle and ship rows add, in their order; the two rows are alike.
class GroundUnitRowClass : public UnitRowClass {
public:
    ~GroundUnitRowClass() override = default;

    // Set for vehicles and ships alone; aircraft and infantry rows have no such field.
    int32_t Crushable = 0;
    uint8_t TuringSpeed = 0;
    int32_t MovingFire = 0;
    int16_t ExplosionRange = 0;
    int32_t ICanShoot = 0;
};

// Adds nothing, but being a type of its own it keeps vehicle rows and ship rows from being mixed
// up by the compiler.
class VehicleRowClass : public GroundUnitRowClass {
public:
    ~VehicleRowClass() override = default;
};

class ShipRowClass : public GroundUnitRowClass {
public:
    ~ShipRowClass() override = default;
};

// Recordset of "[Infantry]" (21 columns).
class InfantryDaoClass : public DaoRecordsetClass {
public:
    // The count has to equal the number of DFX calls in DoFieldExchange.
    explicit InfantryDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 21; }
    // Static, so the path can be had without a recordset; GetDefaultDBName returns the same value.
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[Infantry]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    // The types follow the DFX call of each column: int16_t for Short, uint8_t for Byte, int32_t
    // for Bool. Changing one means changing the call as well.
    int16_t infantry = 0, ownedby = 0, enegy = 0, price = 0;
    uint8_t speed = 0;
    // weapon and weapon1 are the first and second weapon, which the row calls Weapon1 and Weapon2.
    int16_t ammo = 0, armor = 0, reloadtime = 0, weapon = 0, weapon1 = 0, required = 0, ai = 0;
    int32_t multiplayercan = 0, infiltrate = 0;
    int16_t sight = 0, autoattackrange = 0;
    int32_t selfCuring = 0;
    int16_t curingValue = 0, makingSpeed = 0, influence = 0;
    std::string name;
};

// The members that the aircraft, vehicle and ship recordsets share; each binds them in
// its table's own order.
class UnitDaoClass : public DaoRecordsetClass {
public:
    // 30 is the 21 columns of ExchangeHead plus nine bound by the derived class. A derived class
    // that binds another number has to set fieldCount again in its own constructor.
    explicit UnitDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 30; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }

    // Holds the first column, whose name differs by table, hence the neutral member name.
    int16_t key = 0, ownedBy = 0, enegy = 0, price = 0, speed = 0, ammo = 0, armor = 0, reloadtime = 0;
    int16_t weapon1 = 0;
    uint8_t weapon1Number = 0;
    int16_t weapon2 = 0;
    uint8_t weapon2Number = 0;
    int16_t required1 = 0, required2 = 0, ai = 0;
    int32_t multiplayercan = 0;
    uint8_t crew = 0;
    int16_t sight = 0, autoattackrange = 0;
    int32_t selfCuring = 0;
    int16_t curedValue = 0;
    // From here on the members are bound by the derived classes, not by ExchangeHead. The order of
    // declaration doesn't matter; the order of the DFX calls does.
    uint8_t turingSpeed = 0;
    int32_t movingFire = 0;
    int16_t explosionRange = 0, makingSpeed = 0;
    int32_t iCanShoot = 0;
    int16_t influence = 0, explosion = 0;
    std::string name;

protected:
    // The first 21 columns, alike in the three tables but for the key's name.
    void ExchangeHead(DaoFieldExchangeClass* fx, const char* keyColumn);
};

// Recordset of "[AirCraft]" (30 columns).
class AirCraftDaoClass : public UnitDaoClass {
public:
    explicit AirCraftDaoClass(DaoDatabaseClass* db) : UnitDaoClass(db) {}
    std::string GetDefaultSQL() const override { return "[AirCraft]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    // The one column that aircraft have and the ground tables lack; crushable is its counterpart
    // there, so both kinds come to 30.
    int16_t flyPattern = 0;
};

// The binding of "[Vehicle]" and "[Ship]" (30 columns each, differing in the key's name).
class GroundUnitDaoClass : public UnitDaoClass {
public:
    explicit GroundUnitDaoClass(DaoDatabaseClass* db) : UnitDaoClass(db) {}
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;
    // The table and its key column share one name, so "[Ship]" serves both as the SQL and as the
    // first bound column. KeyColumn() is pure virtual here, so neither method may be called from
    // this class's constructor, before the derived part exists.
    std::string GetDefaultSQL() const override { return KeyColumn(); }
    // The key column, named after the table.
    virtual const char* KeyColumn() const = 0;

    int32_t crushable = 0;
};

class VehicleDaoClass : public GroundUnitDaoClass {
public:
    explicit VehicleDaoClass(DaoDatabaseClass* db) : GroundUnitDaoClass(db) {}
    // Both the table opened and the key bound follow from this string, so a change to it affects
    // both.
    const char* KeyColumn() const override { return "[Vehicle]"; }
};

class ShipDaoClass : public GroundUnitDaoClass {
public:
    explicit ShipDaoClass(DaoDatabaseClass* db) : GroundUnitDaoClass(db) {}
    const char* KeyColumn() const override { return "[Ship]"; }
};

// The class passes itself as the first template argument, along with its row and recordset types.
// The three have to belong together, since CopyRow's parameters are of those same types.
class InfantryTableClass : public KindTableClass<InfantryTableClass, InfantryRowClass, InfantryDaoClass> {
public:
    explicit InfantryTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~InfantryTableClass() override = default;
    // Static: it works from its two arguments alone, reading the record's bound members and
    // writing into a row that the caller supplies.
    static void CopyRow(const InfantryDaoClass& d, InfantryRowClass& r);
};

class AirCraftTableClass : public KindTableClass<AirCraftTableClass, AirCraftRowClass, AirCraftDaoClass> {
public:
    explicit AirCraftTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~AirCraftTableClass() override = default;
    static void CopyRow(const AirCraftDaoClass& d, AirCraftRowClass& r);
};

class VehicleTableClass : public KindTableClass<VehicleTableClass, VehicleRowClass, VehicleDaoClass> {
public:
    explicit VehicleTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~VehicleTableClass() override = default;
    // Only forwards to the copy shared with ships; a field for vehicles alone would be copied
    // here, after that call.
    static void CopyRow(const VehicleDaoClass& d, VehicleRowClass& r);
};

class ShipTableClass : public KindTableClass<ShipTableClass, ShipRowClass, ShipDaoClass> {
public:
    explicit ShipTableClass(int32_t tableNumber) : KindTableClass(tableNumber) {}
    ~ShipTableClass() override = default;
    static void CopyRow(const ShipDaoClass& d, ShipRowClass& r);
};

// Defined in UnitRow.cpp, where they start as null.
extern InfantryTableClass* theInfantryTable;
extern AirCraftTableClass* theAirCraftTable;
extern VehicleTableClass* theVehicleTable;
