// The computer player parameter tables "[ai]", "[Strategy]" and "[Tatics]" of "Data3.rsc"
// (table numbers 12, 13 and 14). A player copies the rows its mission row names.
#pragma once

#include "data/DataTable.h"

// Rows of these tables set nothing at construction: the loader fills every field.
class AIRowClass : public ObjectBaseClass {
public:
    ~AIRowClass() override = default;

    // Taken from the "[name]" column, which is a number in this table and not a text.
    // CopyCurrentRow passes it to StoreRow.
    int16_t AIKind; // the key
    // A field added to this class also needs a line in AITableClass::CopyCurrentRow, as nothing
    // here gives it a starting value.
    int16_t RecomputePeriod;
    int16_t Exploration;
    int16_t Threat;
    int16_t Siedge;
    int16_t Danger;
    int16_t Persistence;
    int16_t Perimeter;
    int16_t InfluenceCriteria;
    int16_t InfluenceTimes;
    int16_t InfluenceCircle;
};

// One record of "[Strategy]". Its fields stand in another order than the columns are bound in, so
// copy them by name and never as a block of memory.
class StrategyRowClass : public ObjectBaseClass {
public:
    ~StrategyRowClass() override = default;

    int16_t Strategy; // the key
    // The int32_t fields are the yes/no columns, held in the width that DFX_Bool reads; the
    // int16_t fields are numbers read by DFX_Short.
    int32_t DontCareBuildingStrategy;
    int32_t ConstructBaseBuilding;
    int32_t ConstructTrainingCener;
    int32_t ConstructHelperBuilding;
    int32_t ConstructWarBuilding;
    int32_t ConstructHighTechBuilding;
    int32_t ConstructAirBase;
    int32_t ConstructSeaBuilding;
    int32_t ConstructSpecialBuilding;
    int32_t ConstructDefenseTorret;
    int32_t ConstructRam;
    int32_t DontCareConstructUnit;
    int16_t ConstructOreTruck;
    int16_t ConstructSpy;
    int16_t AttackConcern;
    int16_t PatternMatch;
    int16_t OreDefense;
    int16_t Scout;
    int16_t BaseDefense;
    int16_t MinimumPower;
    int16_t OreAttack;
    int32_t ConstructBigBowl;
    int32_t ConstructEarthQuaker;
    int32_t ConstructCaterpillar;
    int32_t ConstructUnderGroundPorter;
    int32_t ConstructWalker;
};

// One record of "[Tatics]": seven short numbers, in the same order as the recordset's members.
class TaticsRowClass : public ObjectBaseClass {
public:
    ~TaticsRowClass() override = default;

    int16_t Tatics; // the key
    int16_t DirectAttack;
    int16_t GroupAttack;
    int16_t AttackTiming;
    int16_t MixingUnit;
    int16_t UnitQuality;
    int16_t AttackQuantity;
};

// Recordset of "[ai]" (11 columns).
class AIDaoClass : public DaoRecordsetClass {
public:
    // The count equals the number of DFX calls in DoFieldExchange. BoundColumns uses it to reserve
    // room for the column list; the calls themselves decide which columns are read.
    explicit AIDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 11; }
    // Static, so the path can be had without making a recordset; GetDefaultDBName gives the same
    // path through the virtual interface.
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    // Open passes this text to the query as the table to read.
    std::string GetDefaultSQL() const override { return "[ai]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    // These members hold one record at a time. They start at 0, and each fetch writes the new
    // record over the old one.
    int16_t name = 0, recomputePeriod = 0, exploration = 0, threat = 0, siedge = 0, danger = 0,
            persistence = 0;
    int16_t perimeter = 0, influenceCriteria = 0, influenceTimes = 0, influenceCircle = 0;
};

// Recordset of "[Strategy]" (27 columns).
class StrategyDaoClass : public DaoRecordsetClass {
public:
    // 27 is one key, 16 yes/no columns and 10 further numbers.
    explicit StrategyDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 27; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[Strategy]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    // The members follow the order of the DFX calls, which is why constructHighTechBuilding stands
    // after baseDefense here but after the war building in the row.
    int16_t strategy = 0;
    // DFX_Bool takes an int32_t reference, so a yes/no member can be neither bool nor int16_t.
    int32_t dontCareBuildingStrategy = 0, constructBaseBuilding = 0, constructTrainingCener = 0;
    int32_t constructHelperBuilding = 0, constructWarBuilding = 0, constructAirBase = 0,
            constructSeaBuilding = 0;
    int32_t dontCareConstructUnit = 0;
    int16_t constructOreTruck = 0, constructSpy = 0, attackConcern = 0, patternMatch = 0, oreDefense = 0;
    int16_t scout = 0, baseDefense = 0;
    int32_t constructHighTechBuilding = 0;
    int16_t minimumPower = 0, oreAttack = 0;
    int32_t constructSpecialBuilding = 0, constructDefenseTorret = 0, constructRam = 0, constructBigBowl = 0;
    int32_t constructEarthQuaker = 0, constructCaterpillar = 0, constructUnderGroundPorter = 0;
    int32_t constructWalker = 0;
};

// Recordset of "[Tatics]" (7 columns).
class TaticsDaoClass : public DaoRecordsetClass {
public:
    explicit TaticsDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 7; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[Tatics]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t tatics = 0, directAttack = 0, groupAttack = 0, attackTiming = 0, mixingUnit = 0, unitQuality = 0;
    int16_t attackQuantity = 0;
};

// Ties the row type to the recordset type that feeds it. Constructing the table starts its load,
// so the database has to be reachable by then.
class AITableClass : public PlainTableClass<AIRowClass, AIDaoClass> {
public:
    explicit AITableClass(int32_t tableNumber);
    ~AITableClass() override = default;
    // Adds one row made from the recordset's current record; it neither moves the recordset nor
    // checks for its end.
    void CopyCurrentRow();
};

// Works like AITableClass, with rows keyed by the strategy number.
class StrategyTableClass : public PlainTableClass<StrategyRowClass, StrategyDaoClass> {
public:
    explicit StrategyTableClass(int32_t tableNumber);
    ~StrategyTableClass() override = default;
    void CopyCurrentRow();
};

// Works like AITableClass, with rows keyed by the "[Tatics]" number.
class TaticsTableClass : public PlainTableClass<TaticsRowClass, TaticsDaoClass> {
public:
    explicit TaticsTableClass(int32_t tableNumber);
    ~TaticsTableClass() override = default;
    void CopyCurrentRow();
};

// Null until set, so code that may run before the tables are made has to check first.
extern AITableClass* theAITable;
extern StrategyTableClass* theStrategyTable;
extern TaticsTableClass* theTaticsTable;
