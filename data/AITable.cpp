// The computer player parameter tables: bindings and copies.
#include "data/AITable.h"

#include "core/PathName.h"

// Loads three tables of computer player parameters from the Data3 database and keeps them in
// memory as rows. Each table's constructor starts the load through LoadTable. A recordset's
// DoFieldExchange names the columns and receives their values, and CopyCurrentRow moves the
// current record into a new row stored under its key. A field therefore lives in four places: the
// recordset member, the binding, the row member and the copy. A change to one needs the other
// three. The three pointers start out null and have to be pointed at a table before use.
AITableClass* theAITable = nullptr;
StrategyTableClass* theStrategyTable = nullptr;
TaticsTableClass* theTaticsTable = nullptr;

// DatabasePaths falls back to a default PathNameClass while thePathName is null, so a path comes
// back even then.
std::string AIDaoClass::DatabasePath()
{
    return DatabasePaths().GetData3Path();
}

// Runs once per opening to collect the column names and again for each record fetched. A call's
// position is its column's index in both passes, so the calls must stay unconditional and in one
// order: "[name]" is column 0 and "[InfluenceCircle]" column 10.
void AIDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[name]", name);
    DFX_Short(fx, "[recompute period]", recomputePeriod);
    DFX_Short(fx, "[exploration]", exploration);
    DFX_Short(fx, "[threat]", threat);
    DFX_Short(fx, "[siedge]", siedge);
    DFX_Short(fx, "[danger]", danger);
    DFX_Short(fx, "[persistence]", persistence);
    DFX_Short(fx, "[perimeter]", perimeter);
    DFX_Short(fx, "[InfluenceCriteria]", influenceCriteria);
    DFX_Short(fx, "[InfluenceTimes]", influenceTimes);
    DFX_Short(fx, "[InfluenceCircle]", influenceCircle);
}

std::string StrategyDaoClass::DatabasePath()
{
    return DatabasePaths().GetData3Path();
}

// The calls follow the recordset's members, not the row's: "[ConstructHighTechBuilding]" is the
// 17th call here, index 16, but the seventh field of StrategyRowClass. DFX_Bool needs an int32_t
// member and DFX_Short an int16_t one; the reference parameters reject a mix-up when compiling.
void StrategyDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[Strategy]", strategy);
    // The names go to the query as they stand, so their odd spellings, the apostrophe and the
    // space in this one have to stay as the table has them.
    DFX_Bool(fx, "[Dont'Care BuildingStrategy]", dontCareBuildingStrategy);
    DFX_Bool(fx, "[ConstructBaseBuilding]", constructBaseBuilding);
    DFX_Bool(fx, "[ConstructTrainingCener]", constructTrainingCener);
    DFX_Bool(fx, "[ConstructHelperBuilding]", constructHelperBuilding);
    DFX_Bool(fx, "[ConstructWarBuilding]", constructWarBuilding);
    DFX_Bool(fx, "[ConstructAirBase]", constructAirBase);
    DFX_Bool(fx, "[ConstructSeaBuilding]", constructSeaBuilding);
    DFX_Bool(fx, "[Dont'CareConstructUnit]", dontCareConstructUnit);
    DFX_Short(fx, "[ConstructOreTruck]", constructOreTruck);
    DFX_Short(fx, "[ConstructSpy]", constructSpy);
    DFX_Short(fx, "[AttackConcern]", attackConcern);
    DFX_Short(fx, "[PatternMatch]", patternMatch);
    DFX_Short(fx, "[OreDefense]", oreDefense);
    DFX_Short(fx, "[Scout]", scout);
    DFX_Short(fx, "[BaseDefense]", baseDefense);
    DFX_Bool(fx, "[ConstructHighTechBuilding]", constructHighTechBuilding);
    DFX_Short(fx, "[MinimumPower]", minimumPower);
    DFX_Short(fx, "[OreAttack]", oreAttack);
    DFX_Bool(fx, "[ConstructSpecialBuilding]", constructSpecialBuilding);
    DFX_Bool(fx, "[ConstructDefenseTorret]", constructDefenseTorret);
    DFX_Bool(fx, "[ConstructRam]", constructRam);
    DFX_Bool(fx, "[ConstructBigBowl]", constructBigBowl);
    DFX_Bool(fx, "[ConstructEarthQuaker]", constructEarthQuaker);
    DFX_Bool(fx, "[ConstructCaterpillar]", constructCaterpillar);
    DFX_Bool(fx, "[ConstructUnderGroundPorter]", constructUnderGroundPorter);
    DFX_Bool(fx, "[ConstructWalker]", constructWalker);
}

std::string TaticsDaoClass::DatabasePath()
{
    return DatabasePaths().GetData3Path();
}

// Seven calls, indexes 0 to 6, with the key first.
void TaticsDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[Tatics]", tatics);
    DFX_Short(fx, "[DirectAttack]", directAttack);
    DFX_Short(fx, "[GroupAttack]", groupAttack);
    DFX_Short(fx, "[AttackTiming]", attackTiming);
    DFX_Short(fx, "[MixingUnit]", mixingUnit);
    DFX_Short(fx, "[UnitQuality]", unitQuality);
    DFX_Short(fx, "[AttackQuantity]", attackQuantity);
}

// The body runs once the PlainTableClass part is complete, so the load can use the base's members.
AITableClass::AITableClass(int32_t tableNumber) : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

// Copies the record that the recordset holds now; the next fetch overwrites those members, so
// nothing in the row may refer back to them.
void AITableClass::CopyCurrentRow()
{
    const AIDaoClass& d = *recordset;
    AIRowClass& r = *NewRow();
    r.AIKind = d.name;
    r.RecomputePeriod = d.recomputePeriod;
    r.Exploration = d.exploration;
    r.Threat = d.threat;
    r.Siedge = d.siedge;
    r.Danger = d.danger;
    r.Persistence = d.persistence;
    r.Perimeter = d.perimeter;
    r.InfluenceCriteria = d.influenceCriteria;
    r.InfluenceTimes = d.influenceTimes;
    r.InfluenceCircle = d.influenceCircle;
    // The key is read from the row itself, so this has to follow the assignments above.
    StoreRow(r.AIKind);
}

StrategyTableClass::StrategyTableClass(int32_t tableNumber) : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

void StrategyTableClass::CopyCurrentRow()
{
    // By name: the row's field order is not the binding order.
    const StrategyDaoClass& d = *recordset;
    // The row type has no initialisers, so each of its 27 fields needs a line below.
    StrategyRowClass& r = *NewRow();
    r.Strategy = d.strategy;
    r.DontCareBuildingStrategy = d.dontCareBuildingStrategy;
    r.ConstructBaseBuilding = d.constructBaseBuilding;
    r.ConstructTrainingCener = d.constructTrainingCener;
    r.ConstructHelperBuilding = d.constructHelperBuilding;
    r.ConstructWarBuilding = d.constructWarBuilding;
    r.ConstructHighTechBuilding = d.constructHighTechBuilding;
    r.ConstructAirBase = d.constructAirBase;
    r.ConstructSeaBuilding = d.constructSeaBuilding;
    r.ConstructSpecialBuilding = d.constructSpecialBuilding;
    r.ConstructDefenseTorret = d.constructDefenseTorret;
    r.ConstructRam = d.constructRam;
    r.DontCareConstructUnit = d.dontCareConstructUnit;
    r.ConstructOreTruck = d.constructOreTruck;
    r.ConstructSpy = d.constructSpy;
    r.AttackConcern = d.attackConcern;
    r.PatternMatch = d.patternMatch;
    r.OreDefense = d.oreDefense;
    r.Scout = d.scout;
    r.BaseDefense = d.baseDefense;
    r.MinimumPower = d.minimumPower;
    r.OreAttack = d.oreAttack;
    r.ConstructBigBowl = d.constructBigBowl;
    r.ConstructEarthQuaker = d.constructEarthQuaker;
    r.ConstructCaterpillar = d.constructCaterpillar;
    r.ConstructUnderGroundPorter = d.constructUnderGroundPorter;
    r.ConstructWalker = d.constructWalker;
    StoreRow(r.Strategy);
}

TaticsTableClass::TaticsTableClass(int32_t tableNumber) : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

// Same steps as the other two tables: take a new row, fill all seven fields, then store it under
// the key.
void TaticsTableClass::CopyCurrentRow()
{
    const TaticsDaoClass& d = *recordset;
    TaticsRowClass& r = *NewRow();
    r.Tatics = d.tatics;
    r.DirectAttack = d.directAttack;
    r.GroupAttack = d.groupAttack;
    r.AttackTiming = d.attackTiming;
    r.MixingUnit = d.mixingUnit;
    r.UnitQuality = d.unitQuality;
    r.AttackQuantity = d.attackQuantity;
    StoreRow(r.Tatics);
}
