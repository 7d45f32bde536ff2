// Every table's column-to-field copy: one case per table writes a distinct value into every
// column and checks the row field it lands in, so swapped, renamed and misspelt columns
// ("[Required1]"/"[Required2]", "[Weapon]"/"[Weapon1]", "[Enegy]"/"[Energy]", the flags
// bound out of order) show as a wrong value in a named field.
#include "DataTestEnv.h"

#include "data/AITable.h"
#include "data/BuildingRow.h"
#include "data/MissionBriefingTable.h"
#include "data/MissionTable.h"
#include "data/UnitArchitectureTable.h"
#include "data/UnitRow.h"
#include "data/WeaponTable.h"
#include "data/WindowDefineTable.h"

#include <functional>
#include <memory>
#include <set>

namespace {

using Getter = std::function<std::string(const ObjectBaseClass*)>;

// Builds a getter that reads one row field as text, so string and numeric fields share a
// comparison. Row is deduced from the member pointer and is the class that declares the member:
// &DataRowClass::Id gives DataRowClass even in the infantry case. The downcast is unchecked, so a
// getter may only be given rows of that class or of one derived from it.
template <class Row, class T> Getter F(T Row::*member)
{
    // The member pointer is captured by value because the getter lives on in a TableCase long
    // after this call has returned.
    return [member](const ObjectBaseClass* row) {
        const auto& value = static_cast<const Row*>(row)->*member;
        // The branch must be chosen at compile time: std::to_string(+value) does not compile for a
        // std::string, and returning a number as a std::string does not compile either.
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            // The unary plus promotes bool and the narrow integer types to int, so they print as
            // numbers: true gives "1" and an unsigned byte holding 131 gives "131". A signed 8-bit
            // field would print "-125" for that same byte and fail the comparison.
            return std::to_string(+value);
        }
    };
}

// Counterpart of F for one element of the Flags array, which a member pointer alone cannot name.
// The index is not range-checked, so it must lie between 0 and kUnitFlagCount - 1, as the loop in
// UnitArchitectureFields ensures.
Getter Flag(int index)
{
    return [index](const ObjectBaseClass* row) {
        return std::to_string(static_cast<const UnitArchitectureRowClass*>(row)->Flags[index]);
    };
}

// Pairs a column with the field that must receive its value.
struct FieldCheck {
    // Brackets included and spelled exactly as in the schema, because the test finds the column's
    // position by comparing these strings.
    std::string column;
    // Returns the field as text, in the same format that Shown gives the written value.
    Getter get;
};

// A field that must hold a fixed value after loading, whatever the record contains.
struct DefaultCheck {
    // Serves only as the label in a failure message; the field that is really read is decided by
    // the getter.
    const char* field;
    Getter get;
    // Compared as text with the getter's result, so a number is written as "0" or "100" and an
    // untouched string as "".
    std::string expected;
};

// The parameter of the TableColumns tests. It holds factories rather than built objects, so one
// case can serve both tests and each run gets a fresh loader or recordset.
struct TableCase {
    const char* table;
    // Creates the loader with new. The caller owns the result and has to write the table to disk
    // before calling.
    std::function<DataTableClass*()> load;
    // Creates the recordset on the given database with new. The caller owns it and keeps the
    // database alive for longer than the recordset.
    std::function<DaoRecordsetClass*(DaoDatabaseClass*)> recordset;
    std::vector<FieldCheck> fields;     // every column that a field takes
    std::vector<std::string> notCopied; // columns that the loader reads and drops
    std::vector<DefaultCheck> defaults; // fields that no column fills
    // For an indexed loader: its index, where its rows are.
    std::function<const TwoLevelTableClass*(DataTableClass*)> index = nullptr;
};

// The value of column j in record k. Integer columns alternate in sign, Long Integer
// values do not fit 16 bits and Byte values are above 127, so a wrong width or sign shows.
// A Yes/No column is set only in the record that belongs to it (record b + 1 for the
// b-th Yes/No column).
DbValue ValueOf(DaoFieldType type, int j, int k, int boolIndex)
{
    // Values are distinct by type within one record, so a value that lands in the wrong field of
    // the same width still shows. The Yes/No columns are the exception, having only two values,
    // and are told apart by the record in which they are set.
    switch (type) {
    case DaoFieldType::Short:
        // Column 3 of record 2 gives -(1000 + 111 + 2) = -1113, and column 2 of record 0 gives
        // 1074. In one record, two columns of equal sign are at least 74 apart, and with the
        // column counts used here the result stays within a signed 16-bit range.
        return (j % 2 ? -1 : 1) * (1000 + 37 * j + k);
    case DaoFieldType::Long:
        // Column 1 of record 5 gives 101005. Cut to a signed 16-bit field this would become
        // -30067, so a field that is too narrow cannot pass.
        return 100000 + 1000 * j + k;
    case DaoFieldType::Byte:
        // The result has to stay at or below 255. The highest Byte column is number 22,
        // [TuringSpeed] of the ships, in a table with five Yes/No columns, so the largest value is
        // 128 + 66 + 5 = 199. A new Byte column far to the right could break this bound.
        return 128 + 3 * j + k;
    case DaoFieldType::Bool:
        // The third Yes/No column has boolIndex 2 and is therefore 1 in record 3 only. Record 0
        // has each Yes/No column clear, which also catches a flag that is stuck at 1.
        return k == boolIndex + 1 ? 1 : 0;
    case DaoFieldType::Text:
        // Holds both indexes, for example "text 4/2", so a failure message tells which column and
        // record the text really came from.
        return "text " + std::to_string(j) + "/" + std::to_string(k);
    }
    // Reached only by a type outside the enumerators listed above, as each of those returns from
    // the switch.
    return DbValue();
}

// Turns a written value into the text that the getters produce, so the two sides can be compared
// as strings. Numbers go through std::to_string here as in F, which is why 1 matches a bool field
// that is true.
std::string Shown(const DbValue& v)
{
    return v.kind == DbValue::Text ? v.text : std::to_string(v.integer);
}

// Only wraps the construction of the loader. Cases() runs while the suite's parameters are
// generated, before a test body has written its table, so loading must wait until the test calls
// the returned function.
template <class Table> std::function<DataTableClass*()> Make(int number)
{
    return [number]() -> DataTableClass* { return new Table(number); };
}

// The downcast is unchecked, so this may only be paired with a Make of the same Table. IndexedCase
// takes both from one template argument for that reason.
template <class Table> std::function<const TwoLevelTableClass*(DataTableClass*)> IndexOf()
{
    return [](DataTableClass* t) { return static_cast<Table*>(t)->GetIndex(); };
}

// As with Make, nothing is constructed until the test supplies a database to bind the recordset
// to.
template <class Dao> std::function<DaoRecordsetClass*(DaoDatabaseClass*)> MakeDao()
{
    return [](DaoDatabaseClass* db) -> DaoRecordsetClass* { return new Dao(db); };
}

// The case of a table: its loader made with the table number and its recordset, the columns
// that fields take, those the loader drops and the fields that no column fills.
template <class Table, class Dao>
TableCase Case(const char* table, int number, std::vector<FieldCheck> fields,
               std::vector<std::string> notCopied = {}, std::vector<DefaultCheck> defaults = {})
{
    // Aggregate initialisation follows the order in which TableCase declares its members, so
    // reordering them there means reordering them here. The last member, index, is left out and
    // stays null, which marks a loader whose rows are in its own list.
    return {table,
            Make<Table>(number),
            MakeDao<Dao>(),
            std::move(fields),
            std::move(notCopied),
            std::move(defaults)};
}

// The same for an indexed loader, whose rows are in its index.
template <class Table, class Dao>
TableCase IndexedCase(const char* table, int number, std::vector<FieldCheck> fields)
{
    // Starts as a plain case; setting index afterwards is what makes the column test read the rows
    // from the index and expect the loader's own list to be empty.
    TableCase t = Case<Table, Dao>(table, number, std::move(fields));
    t.index = IndexOf<Table>();
    return t;
}

// The case of a text table: an id, a line number and the line's contents, indexed.
template <class Table, class Dao, class Row>
TableCase TextCase(const char* table, int number, const char* idColumn, int16_t Row::*id,
                   const char* countColumn, int16_t Row::*count, std::string Row::*contents)
{
    // The count column is the second column of these tables and gets negative test values, while
    // the id gets positive ones. Swapping the two member pointers in a call compiles, since both
    // are int16_t, but then fails in the test.
    return IndexedCase<Table, Dao>(table, number,
                                   {{idColumn, F(id)}, {countColumn, F(count)}, {"[Contents]", F(contents)}});
}

// The fields of a table's first columns, then those of its own.
std::vector<FieldCheck> Plus(std::vector<FieldCheck> first, const std::vector<FieldCheck>& more)
{
    // The first list is taken by value, so the caller's list stays as it was and a temporary can
    // be moved in and extended directly.
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Columns shared by aircraft, vehicles and ships, with the key column named by the caller. Two
// names are shifted against their fields: "[Required1]" fills Required and "[Required2]" fills
// Required1. Infantry has its own list because several of its columns are named differently, such
// as "[Curing Value]" for "[Cured Value]".
std::vector<FieldCheck> UnitFields(const char* key)
{
    return {
        {key, F(&DataRowClass::Id)},
        {"[OwnedBy]", F(&UnitRowClass::OwnedBy)},
        {"[Enegy]", F(&DataRowClass::Energy)},
        {"[Price]", F(&DataRowClass::Price)},
        {"[Speed]", F(&UnitRowClass::Speed)},
        {"[Ammo]", F(&DataRowClass::Ammo)},
        {"[Armor]", F(&UnitRowClass::Armor)},
        {"[Reloadtime]", F(&UnitRowClass::Reloadtime)},
        {"[Weapon1]", F(&DataRowClass::Weapon1)},
        {"[Weapon1Number]", F(&UnitRowClass::Weapon1Number)},
        {"[Weapon2]", F(&DataRowClass::Weapon2)},
        {"[Weapon2Number]", F(&UnitRowClass::Weapon2Number)},
        {"[Required1]", F(&DataRowClass::Required)},
        {"[Required2]", F(&DataRowClass::Required1)},
        {"[AI]", F(&UnitRowClass::AI)},
        {"[Multiplayercan]", F(&UnitRowClass::Multiplayercan)},
        {"[Crew]", F(&UnitRowClass::Crew)},
        {"[Sight]", F(&DataRowClass::Sight)},
        {"[Autoattackrange]", F(&DataRowClass::Autoattackrange)},
        {"[Self Curing]", F(&UnitRowClass::SelfCuring)},
        {"[Cured Value]", F(&UnitRowClass::CuredValue)},
        {"[MakingSpeed]", F(&DataRowClass::MakingSpeed)},
        {"[Influence]", F(&DataRowClass::Influence)},
        {"[Explosion]", F(&DataRowClass::Explosion)},
        {"[Name]", F(&DataRowClass::Name)},
    };
}

// Extends the unit columns with those that vehicles and ships have in common. Aircraft do not use
// it: they have no "[Crushable]" column and add "[FlyPattern]". The order of the list is free,
// since the test looks each column up by name.
template <class Row> std::vector<FieldCheck> GroundUnitFields(const char* key)
{
    std::vector<FieldCheck> f = UnitFields(key);
    f.push_back({"[Crushable]", F(&GroundUnitRowClass::Crushable)});
    f.push_back({"[TuringSpeed]", F(&GroundUnitRowClass::TuringSpeed)});
    f.push_back({"[MovingFire]", F(&GroundUnitRowClass::MovingFire)});
    f.push_back({"[ExplosionRange]", F(&GroundUnitRowClass::ExplosionRange)});
    f.push_back({"[ICanShoot]", F(&GroundUnitRowClass::ICanShoot)});
    return f;
}

// Columns shared by land and sea buildings. Unlike the units, "[Required]" fills Required and
// "[Required1]" fills Required1, with no shift, and the energy column is spelled "[Energy]". Ammo,
// reload time and attack range are left to the caller because the two tables treat them
// differently.
std::vector<FieldCheck> StructureHeadFields(const char* key)
{
    return {
        {key, F(&DataRowClass::Id)},
        {"[Armor]", F(&StructureRowClass::Armor)},
        {"[Price]", F(&DataRowClass::Price)},
        {"[MultiplayerCan]", F(&StructureRowClass::MultiplayerCan)},
        {"[Country]", F(&StructureRowClass::Country)},
        {"[Power]", F(&StructureRowClass::Power)},
        {"[NoPowerThenDown]", F(&StructureRowClass::NoPowerThenDown)},
        {"[Repairable]", F(&StructureRowClass::Repairable)},
        {"[OreStorage]", F(&StructureRowClass::OreStorage)},
        {"[CrewNumber]", F(&StructureRowClass::CrewNumber)},
        {"[Sellable]", F(&StructureRowClass::Sellable)},
        {"[SellingPrice]", F(&StructureRowClass::SellingPrice)},
        {"[Sight]", F(&DataRowClass::Sight)},
        {"[Energy]", F(&DataRowClass::Energy)},
        {"[PlaceInBase]", F(&StructureRowClass::PlaceInBase)},
        {"[Adjacent]", F(&StructureRowClass::Adjacent)},
        {"[Weapon1]", F(&DataRowClass::Weapon1)},
        {"[Weapon2]", F(&DataRowClass::Weapon2)},
        {"[Required]", F(&DataRowClass::Required)},
        {"[Required1]", F(&DataRowClass::Required1)},
        {"[Bib]", F(&StructureRowClass::Bib)},
        {"[MakingSpeed]", F(&DataRowClass::MakingSpeed)},
        {"[Influence]", F(&DataRowClass::Influence)},
        {"[Explosion]", F(&DataRowClass::Explosion)},
        {"[Name]", F(&DataRowClass::Name)},
    };
}

// Columns that bridges and environment objects keep. These tables have 27 columns; the 12 listed
// here and the 15 in kMapObjectDropped make up the whole, and the column test counts on that sum.
std::vector<FieldCheck> MapObjectFields(const char* key)
{
    return {
        {key, F(&DataRowClass::Id)},
        {"[Ammo]", F(&DataRowClass::Ammo)},
        {"[Price]", F(&DataRowClass::Price)},
        {"[Sight]", F(&DataRowClass::Sight)},
        {"[Energy]", F(&DataRowClass::Energy)},
        {"[Weapon1]", F(&DataRowClass::Weapon1)},
        {"[Weapon2]", F(&DataRowClass::Weapon2)},
        {"[Required]", F(&DataRowClass::Required)},
        {"[Required1]", F(&DataRowClass::Required1)},
        {"[MakingSpeed]", F(&DataRowClass::MakingSpeed)},
        {"[Influence]", F(&DataRowClass::Influence)},
        {"[Explosion]", F(&DataRowClass::Explosion)},
    };
}

// Listed so that the coverage check accepts them, although no row field is compared with them. A
// column that a loader starts to copy has to move from here to MapObjectFields to be tested.
const std::vector<std::string> kMapObjectDropped = {
    "[Armor]",       "[MultiplayerCan]", "[Country]",    "[Power]",      "[NoPowerThenDown]",
    "[Repairable]",  "[OreStorage]",     "[CrewNumber]", "[Sellable]",   "[SellingPrice]",
    "[PlaceInBase]", "[Adjacent]",       "[Bib]",        "[Reloadtime]", "[Autoattackrange]"};

// Two leading columns, then one check for each flag. The names come from the flag list in flag
// order, which is not the order of the table's columns.
std::vector<FieldCheck> UnitArchitectureFields()
{
    std::vector<FieldCheck> f = {{"[MissionId]", F(&UnitArchitectureRowClass::MissionId)},
                                 {"[CountryType]", F(&UnitArchitectureRowClass::CountryType)}};
    // Name i belongs to Flags[i]. The column test then finds the name's real position in the
    // schema, so a loader that filled the flags by column position would fail wherever the two
    // orders differ, as they do for the two radar columns.
    for (int i = 0; i < kUnitFlagCount; ++i) {
        f.push_back({kUnitArchitectureFlagNames[i], Flag(i)});
    }
    return f;
}

// Builds one case per table. The number in each case is handed to the loader's constructor and
// must equal the schema's table number, which the column test checks. A column missing from a case
// is reported there too, so adding a column to a schema means adding it here.
std::vector<TableCase> Cases()
{
    // "[Autoattackrange]" is written with a non-zero value in these tables, yet the field must
    // stay 0: this proves that the column is dropped and not merely ignored by the test.
    const std::vector<DefaultCheck> mapObjectDefaults = {
        {"Autoattackrange", F(&DataRowClass::Autoattackrange), "0"}, {"Name", F(&DataRowClass::Name), ""}};
    // Some mappings look like slips but are what the test demands. Infantry's "[Weapon]" fills
    // Weapon1 and its "[Weapon1]" fills Weapon2. A sea building's "[Ammo]" fills Reloadtime while
    // Ammo itself stays 0. A weapon's "[ExplosionId]" fills the common Explosion field, and its
    // Energy, which has no column, must be 100 and not 0.
    return {
        Case<InfantryTableClass, InfantryDaoClass>(
            "[Infantry]", 2,
            {
                {"[Infantry]", F(&DataRowClass::Id)},
                {"[Ownedby]", F(&UnitRowClass::OwnedBy)},
                {"[Enegy]", F(&DataRowClass::Energy)},
                {"[Price]", F(&DataRowClass::Price)},
                {"[Speed]", F(&UnitRowClass::Speed)},
                {"[Ammo]", F(&DataRowClass::Ammo)},
                {"[Armor]", F(&UnitRowClass::Armor)},
                {"[Reloadtime]", F(&UnitRowClass::Reloadtime)},
                {"[Weapon]", F(&DataRowClass::Weapon1)},
                {"[Weapon1]", F(&DataRowClass::Weapon2)},
                {"[Required]", F(&DataRowClass::Required)},
                {"[AI]", F(&UnitRowClass::AI)},
                {"[Multiplayercan]", F(&UnitRowClass::Multiplayercan)},
                {"[Infiltrate]", F(&InfantryRowClass::Infiltrate)},
                {"[Sight]", F(&DataRowClass::Sight)},
                {"[Autoattackrange]", F(&DataRowClass::Autoattackrange)},
                {"[SelfCuring]", F(&UnitRowClass::SelfCuring)},
                {"[Curing Value]", F(&UnitRowClass::CuredValue)},
                {"[MakingSpeed]", F(&DataRowClass::MakingSpeed)},
                {"[Influence]", F(&DataRowClass::Influence)},
                {"[Name]", F(&DataRowClass::Name)},
            },
            {},
            {{"Required1", F(&DataRowClass::Required1), "0"},
             {"Explosion", F(&DataRowClass::Explosion), "0"},
             {"Weapon1Number", F(&UnitRowClass::Weapon1Number), "0"},
             {"Weapon2Number", F(&UnitRowClass::Weapon2Number), "0"},
             {"Crew", F(&UnitRowClass::Crew), "0"}}),
        Case<AirCraftTableClass, AirCraftDaoClass>(
            "[AirCraft]", 3,
            Plus(UnitFields("[AirCraft]"), {{"[TuringSpeed]", F(&AirCraftRowClass::TuringSpeed)},
                                            {"[MovingFire]", F(&AirCraftRowClass::MovingFire)},
                                            {"[ExplosionRange]", F(&AirCraftRowClass::ExplosionRange)},
                                            {"[ICanShoot]", F(&AirCraftRowClass::ICanShoot)},
                                            {"[FlyPattern]", F(&AirCraftRowClass::FlyPattern)}})),
        Case<VehicleTableClass, VehicleDaoClass>("[Vehicle]", 5,
                                                 GroundUnitFields<VehicleRowClass>("[Vehicle]")),
        Case<ShipTableClass, ShipDaoClass>("[Ship]", 8, GroundUnitFields<ShipRowClass>("[Ship]")),
        Case<BuildingTableClass, BuildingDaoClass>(
            "[Building]", 4,
            Plus(StructureHeadFields("[Building]"), {{"[Ammo]", F(&DataRowClass::Ammo)},
                                                     {"[Autoattackrange]", F(&DataRowClass::Autoattackrange)},
                                                     {"[Reloadtime]", F(&StructureRowClass::Reloadtime)}})),
        Case<SeaBuildingTableClass, SeaBuildingDaoClass>(
            "[SeaBuilding]", 7,
            Plus(StructureHeadFields("[SeaBuilding]"), {{"[Ammo]", F(&StructureRowClass::Reloadtime)}}), {},
            {{"Ammo", F(&DataRowClass::Ammo), "0"},
             {"Autoattackrange", F(&DataRowClass::Autoattackrange), "0"}}),
        Case<BridgeTableClass, BridgeDaoClass>("[Bridge]", 24, MapObjectFields("[BridgeId]"),
                                               kMapObjectDropped, mapObjectDefaults),
        Case<EnviornmentTableClass, EnviornmentDaoClass>(
            "[Enviornment]", 9, MapObjectFields("[EnviornmentId]"), kMapObjectDropped, mapObjectDefaults),
        Case<WeaponTableClass, WeaponDaoClass>(
            "[Weapon]", 6,
            {{"[Weapon]", F(&DataRowClass::Id)},
             {"[DamagePower]", F(&WeaponRowClass::DamagePower)},
             {"[ShotRange]", F(&WeaponRowClass::ShotRange)},
             {"[DamageRange]", F(&WeaponRowClass::DamageRange)},
             {"[FiringSound]", F(&WeaponRowClass::FiringSound)},
             {"[Projectile]", F(&WeaponRowClass::Projectile)},
             {"[Speed]", F(&WeaponRowClass::Speed)},
             {"[Visible]", F(&WeaponRowClass::Visible)},
             {"[SpecialTarget]", F(&WeaponRowClass::SpecialTarget)},
             {"[Preemptive]", F(&WeaponRowClass::Preemptive)},
             {"[MakingSpeed]", F(&DataRowClass::MakingSpeed)},
             {"[ExplosionId]", F(&DataRowClass::Explosion)},
             {"[FiringTailId]", F(&WeaponRowClass::FiringTailId)},
             {"[WhenFiredAnimationId]", F(&WeaponRowClass::WhenFiredAnimationId)},
             {"[ExplosionSound]", F(&WeaponRowClass::ExplosionSound)},
             {"[LaunchSound]", F(&WeaponRowClass::LaunchSound)}},
            {},
            {{"Ammo", F(&DataRowClass::Ammo), "0"},
             {"Price", F(&DataRowClass::Price), "0"},
             {"Sight", F(&DataRowClass::Sight), "0"},
             {"Energy", F(&DataRowClass::Energy), "100"},
             {"Name", F(&DataRowClass::Name), ""}}),
        IndexedCase<UnitArchitectureTableClass, UnitArchitectureDaoClass>("[UnitArchitecture]", 0,
                                                                          UnitArchitectureFields()),
        Case<AITableClass, AIDaoClass>("[ai]", 12,
                                       {{"[name]", F(&AIRowClass::AIKind)},
                                        {"[recompute period]", F(&AIRowClass::RecomputePeriod)},
                                        {"[exploration]", F(&AIRowClass::Exploration)},
                                        {"[threat]", F(&AIRowClass::Threat)},
                                        {"[siedge]", F(&AIRowClass::Siedge)},
                                        {"[danger]", F(&AIRowClass::Danger)},
                                        {"[persistence]", F(&AIRowClass::Persistence)},
                                        {"[perimeter]", F(&AIRowClass::Perimeter)},
                                        {"[InfluenceCriteria]", F(&AIRowClass::InfluenceCriteria)},
                                        {"[InfluenceTimes]", F(&AIRowClass::InfluenceTimes)},
                                        {"[InfluenceCircle]", F(&AIRowClass::InfluenceCircle)}}),
        Case<StrategyTableClass, StrategyDaoClass>(
            "[Strategy]", 13,
            {{"[Strategy]", F(&StrategyRowClass::Strategy)},
             {"[Dont'Care BuildingStrategy]", F(&StrategyRowClass::DontCareBuildingStrategy)},
             {"[ConstructBaseBuilding]", F(&StrategyRowClass::ConstructBaseBuilding)},
             {"[ConstructTrainingCener]", F(&StrategyRowClass::ConstructTrainingCener)},
             {"[ConstructHelperBuilding]", F(&StrategyRowClass::ConstructHelperBuilding)},
             {"[ConstructWarBuilding]", F(&StrategyRowClass::ConstructWarBuilding)},
             {"[ConstructAirBase]", F(&StrategyRowClass::ConstructAirBase)},
             {"[ConstructSeaBuilding]", F(&StrategyRowClass::ConstructSeaBuilding)},
             {"[Dont'CareConstructUnit]", F(&StrategyRowClass::DontCareConstructUnit)},
             {"[ConstructOreTruck]", F(&StrategyRowClass::ConstructOreTruck)},
             {"[ConstructSpy]", F(&StrategyRowClass::ConstructSpy)},
             {"[AttackConcern]", F(&StrategyRowClass::AttackConcern)},
             {"[PatternMatch]", F(&StrategyRowClass::PatternMatch)},
             {"[OreDefense]", F(&StrategyRowClass::OreDefense)},
             {"[Scout]", F(&StrategyRowClass::Scout)},
             {"[BaseDefense]", F(&StrategyRowClass::BaseDefense)},
             {"[ConstructHighTechBuilding]", F(&StrategyRowClass::ConstructHighTechBuilding)},
             {"[MinimumPower]", F(&StrategyRowClass::MinimumPower)},
             {"[OreAttack]", F(&StrategyRowClass::OreAttack)},
             {"[ConstructSpecialBuilding]", F(&StrategyRowClass::ConstructSpecialBuilding)},
             {"[ConstructDefenseTorret]", F(&StrategyRowClass::ConstructDefenseTorret)},
             {"[ConstructRam]", F(&StrategyRowClass::ConstructRam)},
             {"[ConstructBigBowl]", F(&StrategyRowClass::ConstructBigBowl)},
             {"[ConstructEarthQuaker]", F(&StrategyRowClass::ConstructEarthQuaker)},
             {"[ConstructCaterpillar]", F(&StrategyRowClass::ConstructCaterpillar)},
             {"[ConstructUnderGroundPorter]", F(&StrategyRowClass::ConstructUnderGroundPorter)},
             {"[ConstructWalker]", F(&StrategyRowClass::ConstructWalker)}}),
        Case<TaticsTableClass, TaticsDaoClass>("[Tatics]", 14,
                                               {{"[Tatics]", F(&TaticsRowClass::Tatics)},
                                                {"[DirectAttack]", F(&TaticsRowClass::DirectAttack)},
                                                {"[GroupAttack]", F(&TaticsRowClass::GroupAttack)},
                                                {"[AttackTiming]", F(&TaticsRowClass::AttackTiming)},
                                                {"[MixingUnit]", F(&TaticsRowClass::MixingUnit)},
                                                {"[UnitQuality]", F(&TaticsRowClass::UnitQuality)},
                                                {"[AttackQuantity]", F(&TaticsRowClass::AttackQuantity)}}),
        IndexedCase<MissionTableClass, MissionDaoClass>(
            "[Mission]", 15,
            {{"[Mission]", F(&MissionRowClass::Mission)},
             {"[AIKind]", F(&MissionRowClass::AIKind)},
             {"[Map]", F(&MissionRowClass::Map)},
             {"[Tile]", F(&MissionRowClass::Tile)},
             {"[Strategy]", F(&MissionRowClass::Strategy)},
             {"[Tatics]", F(&MissionRowClass::Tatics)},
             {"[CountryTypeId]", F(&MissionRowClass::CountryTypeId)},
             {"[Money]", F(&MissionRowClass::Money)},
             {"[SpriteIdFile]", F(&MissionRowClass::SpriteIdFile)}}),
        Case<MissionNameTableClass, MissionNameDaoClass>(
            "[MissionName]", 21,
            {{"[MissionId]", F(&MissionNameRowClass::MissionId)},
             {"[MissionName]", F(&MissionNameRowClass::MissionName)}}),
        Case<MissionEndConditionTableClass, MissionEndConditionDaoClass>(
            "[MissionEndCondition]", 20,
            {{"[MissionId]", F(&MissionEndConditionRowClass::MissionId)},
             {"[MissionEndConditionId]", F(&MissionEndConditionRowClass::MissionEndConditionId)},
             {"[VisualName]", F(&MissionEndConditionRowClass::VisualName)},
             {"[VisualType]", F(&MissionEndConditionRowClass::VisualType)}}),
        Case<MissionStartPositionTableClass, MissionStartPositionDaoClass>(
            "[MissionStartPosition]", 23,
            {{"[MissionId]", F(&MissionStartPositionRowClass::MissionId)},
             {"[X]", F(&MissionStartPositionRowClass::X)},
             {"[Y]", F(&MissionStartPositionRowClass::Y)}}),
        Case<DarkCurtainTableClass, DarkCurtainDaoClass>(
            "[DarkCurtain]", 22,
            {{"[MissionId]", F(&DarkCurtainRowClass::MissionId)},
             {"[DarkCurtain]", F(&DarkCurtainRowClass::DarkCurtain)}}),
        Case<ScenarioTableClass, ScenarioDaoClass>("[Scenario]", 18,
                                                   {{"[ScenarioId]", F(&ScenarioRowClass::ScenarioId)},
                                                    {"[ScenarioName]", F(&ScenarioRowClass::ScenarioName)}}),
        TextCase<MissionBriefingTableClass, MissionBriefingDaoClass>(
            "[MissionBriefing]", 19, "[MissionBriefingId]", &MissionBriefingRowClass::MissionBriefingId,
            "[MissionBriefingCount]", &MissionBriefingRowClass::MissionBriefingCount,
            &MissionBriefingRowClass::Contents),
        TextCase<MissionObjectiveTableClass, MissionObjectiveDaoClass>(
            "[MissionObjective]", 27, "[MissionObjectiveId]", &MissionObjectiveRowClass::MissionObjectiveId,
            "[MissionObjectiveCount]", &MissionObjectiveRowClass::MissionObjectiveCount,
            &MissionObjectiveRowClass::Contents),
        TextCase<MissionUnitTableClass, MissionUnitDaoClass>(
            "[MissionUnit]", 28, "[MissionUnitId]", &MissionUnitRowClass::MissionUnitId, "[MissionUnitCount]",
            &MissionUnitRowClass::MissionUnitCount, &MissionUnitRowClass::Contents),
        Case<WindowDefineTableClass, WindowDefineDaoClass>(
            "[Window]", 1,
            {{"[WindowId]", F(&WindowDefineClass::WindowId)},
             {"[WindowName]", F(&WindowDefineClass::WindowName)},
             {"[WindowType]", F(&WindowDefineClass::WindowType)},
             {"[StartX]", F(&WindowDefineClass::StartX)},
             {"[StartY]", F(&WindowDefineClass::StartY)},
             {"[XSize]", F(&WindowDefineClass::XSize)},
             {"[YSize]", F(&WindowDefineClass::YSize)},
             {"[RowNumber]", F(&WindowDefineClass::RowNumber)},
             {"[Moveable]", F(&WindowDefineClass::Moveable)},
             {"[Sizeable]", F(&WindowDefineClass::Sizeable)},
             {"[Reserved1]", F(&WindowDefineClass::Reserved1)},
             {"[Reserved2]", F(&WindowDefineClass::Reserved2)}},
            {},
            {{"savedX", F(&WindowDefineClass::savedX), "0"},
             {"savedY", F(&WindowDefineClass::savedY), "0"},
             {"savedXSize", F(&WindowDefineClass::savedXSize), "0"},
             {"savedYSize", F(&WindowDefineClass::savedYSize), "0"}}),
    };
}

// Every table's columns in binding order, each with the letter of the type it is bound with
// (S Integer, L Long Integer, B Byte, Y Yes/No, T Text), and the database that holds it:
// written out here, not taken from the schema list that the loaders use.
struct BoundTable {
    // Bracketed name, matched exactly by FindBound and also compared with the recordset's default
    // SQL.
    const char* table;
    // File name only; the recordset's default database name has to contain it.
    const char* database;
    // Each entry is the type letter followed directly by the bracketed name, so "B[Crew]" is a
    // Byte column called "[Crew]". Position matters: entry j is compared with the j-th binding.
    std::vector<std::string> columns;
};

// The order of the tables is free, but the order of columns within one is not. Similar tables
// differ in small ways that must not be evened out: "[Speed]" is S for vehicles but B for infantry
// and weapons, buildings bind "[Autoattackrange]" before "[Reloadtime]" while bridges do the
// reverse, and sea buildings have neither of these two columns.
const BoundTable kBoundTables[] = {
    {"[AirCraft]",
     "Data1.rsc",
     {"S[AirCraft]",       "S[OwnedBy]",       "S[Enegy]",      "S[Price]",           "S[Speed]",
      "S[Ammo]",           "S[Armor]",         "S[Reloadtime]", "S[Weapon1]",         "B[Weapon1Number]",
      "S[Weapon2]",        "B[Weapon2Number]", "S[Required1]",  "S[Required2]",       "S[AI]",
      "Y[Multiplayercan]", "B[Crew]",          "S[Sight]",      "S[Autoattackrange]", "Y[Self Curing]",
      "S[Cured Value]",    "B[TuringSpeed]",   "Y[MovingFire]", "S[ExplosionRange]",  "S[MakingSpeed]",
      "Y[ICanShoot]",      "S[FlyPattern]",    "S[Influence]",  "S[Explosion]",       "T[Name]"}},
    {"[Bridge]", "Data1.rsc", {"S[BridgeId]",        "S[Ammo]",       "S[Armor]",       "S[Price]",
                               "Y[MultiplayerCan]",  "S[Country]",    "S[Power]",       "Y[NoPowerThenDown]",
                               "Y[Repairable]",      "S[OreStorage]", "S[CrewNumber]",  "Y[Sellable]",
                               "S[SellingPrice]",    "S[Sight]",      "S[Energy]",      "Y[PlaceInBase]",
                               "S[Adjacent]",        "S[Weapon1]",    "S[Weapon2]",     "S[Required]",
                               "S[Required1]",       "Y[Bib]",        "S[MakingSpeed]", "S[Reloadtime]",
                               "S[Autoattackrange]", "S[Influence]",  "S[Explosion]"}},
    {"[Building]", "Data1.rsc", {"S[Building]",       "S[Ammo]",       "S[Armor]",       "S[Price]",
                                 "Y[MultiplayerCan]", "S[Country]",    "S[Power]",       "Y[NoPowerThenDown]",
                                 "Y[Repairable]",     "S[OreStorage]", "S[CrewNumber]",  "Y[Sellable]",
                                 "S[SellingPrice]",   "S[Sight]",      "S[Energy]",      "Y[PlaceInBase]",
                                 "S[Adjacent]",       "S[Weapon1]",    "S[Weapon2]",     "S[Required]",
                                 "S[Required1]",      "Y[Bib]",        "S[MakingSpeed]", "S[Autoattackrange]",
                                 "S[Reloadtime]",     "S[Influence]",  "S[Explosion]",   "T[Name]"}},
    {"[DarkCurtain]", "Data2.rsc", {"S[MissionId]", "Y[DarkCurtain]"}},
    {"[Enviornment]",
     "Data1.rsc",
     {"S[EnviornmentId]", "S[Ammo]",     "S[Armor]",           "S[Price]",      "Y[MultiplayerCan]",
      "S[Country]",       "S[Power]",    "Y[NoPowerThenDown]", "Y[Repairable]", "S[OreStorage]",
      "S[CrewNumber]",    "Y[Sellable]", "S[SellingPrice]",    "S[Sight]",      "S[Energy]",
      "Y[PlaceInBase]",   "S[Adjacent]", "S[Weapon1]",         "S[Weapon2]",    "S[Required]",
      "S[Required1]",     "Y[Bib]",      "S[MakingSpeed]",     "S[Reloadtime]", "S[Autoattackrange]",
      "S[Influence]",     "S[Explosion]"}},
    {"[Infantry]", "Data1.rsc", {"S[Infantry]",        "S[Ownedby]",    "S[Enegy]",
                                 "S[Price]",           "B[Speed]",      "S[Ammo]",
                                 "S[Armor]",           "S[Reloadtime]", "S[Weapon]",
                                 "S[Weapon1]",         "S[Required]",   "S[AI]",
                                 "Y[Multiplayercan]",  "Y[Infiltrate]", "S[Sight]",
                                 "S[Autoattackrange]", "Y[SelfCuring]", "S[Curing Value]",
                                 "S[MakingSpeed]",     "S[Influence]",  "T[Name]"}},
    {"[MissionBriefing]", "Data1.rsc", {"S[MissionBriefingId]", "S[MissionBriefingCount]", "T[Contents]"}},
    {"[MissionEndCondition]",
     "Data1.rsc",
     {"S[MissionId]", "S[MissionEndConditionId]", "T[VisualName]", "S[VisualType]"}},
    {"[MissionName]", "Data2.rsc", {"S[MissionId]", "T[MissionName]"}},
    {"[MissionObjective]", "Data1.rsc", {"S[MissionObjectiveId]", "S[MissionObjectiveCount]", "T[Contents]"}},
    {"[MissionStartPosition]", "Data2.rsc", {"S[MissionId]", "S[X]", "S[Y]"}},
    {"[MissionUnit]", "Data1.rsc", {"S[MissionUnitId]", "S[MissionUnitCount]", "T[Contents]"}},
    {"[Mission]",
     "Data1.rsc",
     {"S[Mission]", "S[AIKind]", "T[Map]", "T[Tile]", "S[Strategy]", "S[Tatics]", "L[CountryTypeId]",
      "S[Money]", "T[SpriteIdFile]"}},
    {"[Scenario]", "Data1.rsc", {"S[ScenarioId]", "T[ScenarioName]"}},
    {"[SeaBuilding]",
     "Data1.rsc",
     {"S[SeaBuilding]", "S[Ammo]",     "S[Armor]",           "S[Price]",      "Y[MultiplayerCan]",
      "S[Country]",     "S[Power]",    "Y[NoPowerThenDown]", "Y[Repairable]", "S[OreStorage]",
      "S[CrewNumber]",  "Y[Sellable]", "S[SellingPrice]",    "S[Sight]",      "S[Energy]",
      "Y[PlaceInBase]", "S[Adjacent]", "S[Weapon1]",         "S[Weapon2]",    "S[Required]",
      "S[Required1]",   "Y[Bib]",      "S[MakingSpeed]",     "S[Influence]",  "S[Explosion]",
      "T[Name]"}},
    {"[Ship]",
     "Data1.rsc",
     {"S[Ship]",           "S[OwnedBy]",       "S[Enegy]",       "S[Price]",           "S[Speed]",
      "S[Ammo]",           "S[Armor]",         "S[Reloadtime]",  "S[Weapon1]",         "B[Weapon1Number]",
      "S[Weapon2]",        "B[Weapon2Number]", "S[Required1]",   "S[Required2]",       "S[AI]",
      "Y[Multiplayercan]", "B[Crew]",          "S[Sight]",       "S[Autoattackrange]", "Y[Self Curing]",
      "S[Cured Value]",    "Y[Crushable]",     "B[TuringSpeed]", "Y[MovingFire]",      "S[ExplosionRange]",
      "S[MakingSpeed]",    "Y[ICanShoot]",     "S[Influence]",   "S[Explosion]",       "T[Name]"}},
    {"[Strategy]",
     "Data3.rsc",
     {"S[Strategy]",
      "Y[Dont'Care BuildingStrategy]",
      "Y[ConstructBaseBuilding]",
      "Y[ConstructTrainingCener]",
      "Y[ConstructHelperBuilding]",
      "Y[ConstructWarBuilding]",
      "Y[ConstructAirBase]",
      "Y[ConstructSeaBuilding]",
      "Y[Dont'CareConstructUnit]",
      "S[ConstructOreTruck]",
      "S[ConstructSpy]",
      "S[AttackConcern]",
      "S[PatternMatch]",
      "S[OreDefense]",
      "S[Scout]",
      "S[BaseDefense]",
      "Y[ConstructHighTechBuilding]",
      "S[MinimumPower]",
      "S[OreAttack]",
      "Y[ConstructSpecialBuilding]",
      "Y[ConstructDefenseTorret]",
      "Y[ConstructRam]",
      "Y[ConstructBigBowl]",
      "Y[ConstructEarthQuaker]",
      "Y[ConstructCaterpillar]",
      "Y[ConstructUnderGroundPorter]",
      "Y[ConstructWalker]"}},
    {"[Tatics]",
     "Data3.rsc",
     {"S[Tatics]", "S[DirectAttack]", "S[GroupAttack]", "S[AttackTiming]", "S[MixingUnit]", "S[UnitQuality]",
      "S[AttackQuantity]"}},
    {"[UnitArchitecture]",
     "Data1.rsc",
     {"S[MissionId]",
      "L[CountryType]",
      "Y[EarthConstructionTruck]",
      "Y[EarthBase]",
      "Y[EarthPowerPlant]",
      "Y[EarthTrainingCenter]",
      "Y[EarthSoldier]",
      "Y[CableGuy]",
      "Y[EarthHelperGenerator]",
      "Y[EarthConstructionRobot]",
      "Y[EarthAmbulance]",
      "Y[EarthRepairTruck]",
      "Y[EarthMoonStoneRobot]",
      "Y[EarthWarFactory]",
      "Y[PatriotTruck]",
      "Y[EarthTank]",
      "Y[EarthAPC]",
      "Y[TomahawkTruck]",
      "Y[CaterpillarFactory]",
      "Y[Caterpillar]",
      "Y[AirCraftTorret]",
      "Y[AirCraftFactory]",
      "Y[Falcon]",
      "Y[Cobra]",
      "Y[SuperFortress]",
      "Y[BladeShooter]",
      "Y[AlienConstructionTruck]",
      "Y[AlienBase]",
      "Y[AlienPowerPlant]",
      "Y[AlienTrainingCenter]",
      "Y[AlienSoldier]",
      "Y[AlienMachineSoldier]",
      "Y[AlienHelperGenerator]",
      "Y[AlienConstructorRobot]",
      "Y[AlienAmbulance]",
      "Y[AlienRepairTruck]",
      "Y[AlienMoonStoneRobot]",
      "Y[AlienWarFactory]",
      "Y[QuirkPulser]",
      "Y[AlienTank]",
      "Y[AlienAPC]",
      "Y[AntiGravitationLauncher]",
      "Y[WalkerMami]",
      "Y[Walker]",
      "Y[AlienAirDefenseTorret]",
      "Y[UfoFactory]",
      "Y[UfoFighter]",
      "Y[Hover]",
      "Y[FlyingSaurcer]",
      "Y[AntiMaterialGenerator]",
      "Y[AlienRadar]",
      "Y[EarthRadar]",
      "Y[AlienBaricade]",
      "Y[AlienBattleShip]",
      "Y[AlienFloatingBridge]",
      "Y[AlienMine]",
      "Y[AlienMotorBoat]",
      "Y[AlienNavyPort]",
      "Y[AlienSatellite]",
      "Y[AlienSpyRobot]",
      "Y[AlienTechnoLab]",
      "Y[AlienTypoon]",
      "Y[EarthBaricade]",
      "Y[EarthBattleShip]",
      "Y[EarthFloatingBridge]",
      "Y[EarthMine]",
      "Y[EarthMotorBoat]",
      "Y[EarthNavyPort]",
      "Y[EarthSatellite]",
      "Y[EarthSpyZeppelin]",
      "Y[EarthTechnoLab]",
      "Y[HailStorm]",
      "Y[Lightning]",
      "Y[Tornado]",
      "Y[AlienEnergyBarrier]",
      "Y[BigBowl]",
      "Y[EarthQuaker]",
      "Y[Ram]",
      "Y[UnderGroundPorter]",
      "Y[BigBoss]",
      "Y[CrossFire]",
      "Y[Enterprise]",
      "Y[FlameTongue]",
      "Y[MineTank]",
      "Y[Odin]",
      "Y[AlienTorpedo]",
      "Y[EarthTorpedo]"}},
    {"[Vehicle]",
     "Data1.rsc",
     {"S[Vehicle]",        "S[OwnedBy]",       "S[Enegy]",       "S[Price]",           "S[Speed]",
      "S[Ammo]",           "S[Armor]",         "S[Reloadtime]",  "S[Weapon1]",         "B[Weapon1Number]",
      "S[Weapon2]",        "B[Weapon2Number]", "S[Required1]",   "S[Required2]",       "S[AI]",
      "Y[Multiplayercan]", "B[Crew]",          "S[Sight]",       "S[Autoattackrange]", "Y[Self Curing]",
      "S[Cured Value]",    "Y[Crushable]",     "B[TuringSpeed]", "Y[MovingFire]",      "S[ExplosionRange]",
      "S[MakingSpeed]",    "Y[ICanShoot]",     "S[Influence]",   "S[Explosion]",       "T[Name]"}},
    {"[Weapon]",
     "Data1.rsc",
     {"S[Weapon]", "B[DamagePower]", "S[ShotRange]", "B[DamageRange]", "S[FiringSound]", "S[Projectile]",
      "B[Speed]", "Y[Visible]", "S[SpecialTarget]", "Y[Preemptive]", "S[MakingSpeed]", "S[ExplosionId]",
      "S[FiringTailId]", "S[WhenFiredAnimationId]", "T[ExplosionSound]", "T[LaunchSound]"}},
    {"[Window]",
     "Data2.rsc",
     {"L[WindowId]", "T[WindowName]", "L[WindowType]", "L[StartX]", "L[StartY]", "L[XSize]", "L[YSize]",
      "L[RowNumber]", "Y[Moveable]", "Y[Sizeable]", "L[Reserved1]", "L[Reserved2]"}},
    {"[ai]",
     "Data3.rsc",
     {"S[name]", "S[recompute period]", "S[exploration]", "S[threat]", "S[siedge]", "S[danger]",
      "S[persistence]", "S[perimeter]", "S[InfluenceCriteria]", "S[InfluenceTimes]", "S[InfluenceCircle]"}},
};

// Linear search by exact, case-sensitive name. The result points into the static array, so it
// stays valid and must not be freed; null means that the table is not listed.
const BoundTable* FindBound(const char* table)
{
    for (const BoundTable& b : kBoundTables) {
        // One side is made a std::string so that the characters are compared; == on two const char
        // pointers would compare addresses.
        if (std::string(b.table) == table) {
            return &b;
        }
    }
    return nullptr;
}

// Maps a bound type to the letter used in kBoundTables, which lets type and name be checked in a
// single string comparison.
char TypeLetter(DaoFieldType type)
{
    switch (type) {
    case DaoFieldType::Short:
        return 'S';
    case DaoFieldType::Long:
        return 'L';
    case DaoFieldType::Byte:
        return 'B';
    case DaoFieldType::Bool:
        return 'Y';
    case DaoFieldType::Text:
        return 'T';
    }
    // No entry in kBoundTables starts with this character, so an unknown type cannot match by
    // accident.
    return '?';
}

// Adds no state of its own; it exists to tie the TEST_P bodies to the TableCase parameter and to
// the instantiation below.
class TableColumns : public ::testing::TestWithParam<TableCase> {};

// GoogleTest accepts only letters, digits and underscores in a parameter name and requires the
// names to be unique. Dropping the brackets turns "[SeaBuilding]" into "SeaBuilding", and the
// table names remain distinct without them.
std::string CaseName(const ::testing::TestParamInfo<TableCase>& info)
{
    std::string name;
    for (const char* p = info.param.table; *p; ++p) {
        // The cast is needed because isalnum has undefined behaviour for a negative value other
        // than EOF, which a plain char can hold.
        if (isalnum(static_cast<unsigned char>(*p))) {
            name += *p;
        }
    }
    return name;
}

} // namespace

// Writes records with known values through the schema, lets the real loader read them, then
// compares each row with the record at the same position. The schema supplies column order and
// types; the case supplies which field each column should reach.
TEST_P(TableColumns, EveryColumnLandsInItsField)
{
    const TableCase& tc = GetParam();
    const TableSchema* schema = FindTableSchema(tc.table);
    // Has to stop the test rather than just record a failure, since the schema is dereferenced
    // from here on.
    ASSERT_NE(schema, nullptr);

    // Every column of the table is either copied or dropped, so none is left untested.
    std::set<std::string> covered;
    for (const FieldCheck& f : tc.fields) {
        covered.insert(f.column);
    }
    covered.insert(tc.notCopied.begin(), tc.notCopied.end());
    // Columns that are not Yes/No keep -1, which ValueOf never looks at for the other types.
    std::vector<int> boolIndex(schema->columnCount, -1);
    int bools = 0;
    for (int j = 0; j < schema->columnCount; ++j) {
        // Catches a schema column that the case forgets. The size comparison after the loop covers
        // the opposite direction, a name in the case that the schema does not have.
        EXPECT_TRUE(covered.count(schema->columns[j].name)) << schema->columns[j].name << " is not tested";
        if (schema->columns[j].type == DaoFieldType::Bool) {
            // Numbers the Yes/No columns from left to right. Infantry has three,
            // "[Multiplayercan]", "[Infiltrate]" and "[SelfCuring]", which get 0, 1 and 2 and
            // leave bools at 3.
            boolIndex[j] = bools++;
        }
    }
    // With each schema column already found in the set, an extra or misspelt name makes the set
    // larger than the table. For a bridge the set must hold 12 + 15 = 27 names.
    EXPECT_EQ(covered.size(), static_cast<size_t>(schema->columnCount));

    std::vector<std::vector<DbValue>> records;
    // The bound is inclusive because record 0 has no flag set and each Yes/No column then needs a
    // record of its own. Infantry gets four records, the availability table with its 85 flags gets
    // 86, and a table without Yes/No columns gets one.
    for (int k = 0; k <= bools; ++k) {
        std::vector<DbValue> r;
        for (int j = 0; j < schema->columnCount; ++j) {
            // Values are appended in schema order, so position j in a record always means schema
            // column j; the comparison further down relies on this.
            r.push_back(ValueOf(schema->columns[j].type, j, k, boolIndex[j]));
        }
        records.push_back(r);
    }
    // The folder must exist and contain the table before the loader is constructed. Being declared
    // first, it is also destroyed after the loader.
    test::DataFolder folder;
    folder.WriteTable(tc.table, records);
    std::unique_ptr<DataTableClass> table(tc.load());
    // An empty message list means that the load raised no complaint. The streamed part is
    // evaluated only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(folder.Messages().empty()) << folder.Messages().front();
    EXPECT_EQ(table->TableNumber, schema->tableNumber);

    std::vector<const ObjectBaseClass*> rows;
    // The case decides where the rows are looked for; both branches yield a flat list, so the
    // comparison below is the same for either kind of loader.
    if (tc.index) {
        rows = test::RowsOf(*tc.index(table.get()));
        EXPECT_EQ(table->GetCount(), 0) << "an indexed loader keeps its own list empty";
    } else {
        rows = test::RowsOf(*table);
    }
    // Stops on a mismatch because the loop uses one index for both lists. Rows are paired with
    // records by position, so the loader has to preserve the order. A first column of type S holds
    // 1000 + k and one of type L holds 100000 + k, so ids rise from record to record.
    ASSERT_EQ(rows.size(), records.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        for (const FieldCheck& f : tc.fields) {
            int j = 0;
            // Finds the column's position by name, because the order of a case's checks need not
            // follow the schema.
            while (j < schema->columnCount && f.column != schema->columns[j].name) {
                ++j;
            }
            // If the name is not found, j equals columnCount and would index past the end of the
            // record, so the test stops here.
            ASSERT_LT(j, schema->columnCount) << f.column;
            // If infantry's "[Sight]" is column 14, record 0 holds 1000 + 37 * 14 = 1518 and the
            // Sight field must read "1518". A field filled from the neighbouring column 15 would
            // show "-1555" instead, which points straight at the wrong source.
            EXPECT_EQ(f.get(rows[k]), Shown(records[k][j])) << "column " << f.column << ", record " << k;
        }
        // Repeated for each row, so a default that is set only for the first one, or that carries
        // over a value from an earlier record, is noticed.
        for (const DefaultCheck& d : tc.defaults) {
            EXPECT_EQ(d.get(rows[k]), d.expected) << d.field << ", record " << k;
        }
    }
}

// Checks the recordset alone, without writing or loading a table: what it binds, in which order
// and with which types. The expectation comes from kBoundTables, so an error in the shared schema
// cannot hide itself by appearing on both sides.
TEST_P(TableColumns, RecordsetBindsTheTableColumns)
{
    const TableCase& tc = GetParam();
    const BoundTable* expected = FindBound(tc.table);
    ASSERT_NE(expected, nullptr);
    // Declared before the recordset, which was given its address, so that it is destroyed later.
    DaoDatabaseClass db;
    std::unique_ptr<DaoRecordsetClass> rs(tc.recordset(&db));
    EXPECT_EQ(rs->GetDefaultSQL(), tc.table);
    EXPECT_EQ(rs->defaultType, 2);
    std::vector<DaoColumn> bound = rs->BoundColumns();
    // The field count that the recordset states must agree with the number of bindings it really
    // reports.
    EXPECT_EQ(rs->fieldCount, static_cast<int>(bound.size()));
    // Stops on a mismatch, since the loop below reads the expected list at each bound position.
    ASSERT_EQ(bound.size(), expected->columns.size());
    for (size_t j = 0; j < bound.size(); ++j) {
        // The name is wrapped in a std::string so that + joins letter and name into text such as
        // "S[Ammo]". A char added to a plain char pointer would move the pointer instead.
        EXPECT_EQ(TypeLetter(bound[j].type) + std::string(bound[j].name), expected->columns[j])
            << "column " << j + 1;
    }
    // A substring search, so a folder in front of the file name does not matter.
    EXPECT_NE(rs->GetDefaultDBName().find(expected->database), std::string::npos);
}

// Compares the hand-written list with the schema in both directions: equal counts, and each listed
// name known to the schema. As the listed names are distinct, a table added to only one of the two
// makes this fail.
TEST(TableSchemas, EveryTableIsBound)
{
    EXPECT_EQ(sizeof kBoundTables / sizeof kBoundTables[0], static_cast<size_t>(kTableSchemaCount));
    for (const BoundTable& b : kBoundTables) {
        EXPECT_NE(FindTableSchema(b.table), nullptr) << b.table;
    }
}

// Runs both TEST_P bodies once for each case, under names such as
// Data/TableColumns.EveryColumnLandsInItsField/Infantry. A table left out of Cases() is not
// covered by either of them.
INSTANTIATE_TEST_SUITE_P(Data, TableColumns, ::testing::ValuesIn(Cases()), CaseName);

// Every table's column count, and the availability table's binding exceptions.
TEST(TableSchemas, ColumnCountsAndBindingOrder)
{
    // A local type, because these counts are used in this test only.
    struct Count {
        const char* table;
        int columns;
    };
    // Written out as plain numbers, so a column removed from both the schema and a case still
    // fails here. The 87 of the availability table is its two leading columns plus 85 flags.
    // Adding a column means changing this number, kBoundTables and the table's case together.
    const Count kCounts[] = {
        {"[ai]", 11},
        {"[AirCraft]", 30},
        {"[Bridge]", 27},
        {"[Building]", 28},
        {"[DarkCurtain]", 2},
        {"[Enviornment]", 27},
        {"[Infantry]", 21},
        {"[MissionBriefing]", 3},
        {"[Mission]", 9},
        {"[MissionEndCondition]", 4},
        {"[MissionName]", 2},
        {"[MissionObjective]", 3},
        {"[MissionStartPosition]", 3},
        {"[MissionUnit]", 3},
        {"[Scenario]", 2},
        {"[SeaBuilding]", 26},
        {"[Ship]", 30},
        {"[Strategy]", 27},
        {"[Tatics]", 7},
        {"[UnitArchitecture]", 87},
        {"[Vehicle]", 30},
        {"[Weapon]", 16},
        {"[Window]", 12},
    };
    for (const Count& c : kCounts) {
        const TableSchema* s = FindTableSchema(c.table);
        // Stops at the first unknown table, before its schema is read. This also protects the
        // lookup after the loop, as the availability table is one of those checked.
        ASSERT_NE(s, nullptr) << c.table;
        EXPECT_EQ(s->columnCount, c.columns) << c.table;
    }
    const TableSchema* ua = FindTableSchema("[UnitArchitecture]");
    // The 2 skips "[MissionId]" and "[CountryType]", so this is the flag column at position 48.
    // The alien radar comes first among the columns, whereas the flag indexes tested below have
    // the earth radar first.
    EXPECT_STREQ(ua->columns[2 + 48].name, "[AlienRadar]");
    EXPECT_STREQ(ua->columns[2 + 49].name, "[EarthRadar]");
    // The closing columns of the availability table, in binding order. Their flag indexes do not
    // follow this order, so the list must not be sorted to match the flags.
    const char* const kLast[] = {"[AlienEnergyBarrier]", "[BigBowl]",  "[EarthQuaker]", "[Ram]",
                                 "[UnderGroundPorter]",  "[BigBoss]",  "[CrossFire]",   "[Enterprise]",
                                 "[FlameTongue]",        "[MineTank]", "[Odin]",        "[AlienTorpedo]",
                                 "[EarthTorpedo]"};
    // Runs over columns 74 to 86: i = 0 reads "[AlienEnergyBarrier]" and i = 12 reads
    // "[EarthTorpedo]", the last one. The 13 has to equal the number of names in kLast.
    for (int i = 0; i < 13; ++i) {
        EXPECT_STREQ(ua->columns[87 - 13 + i].name, kLast[i]);
    }
    // The radars in reverse: flag 48 is the earth radar although the column at that flag position
    // is the alien one. A flag must therefore be found by name and never by subtracting 2 from the
    // column number.
    EXPECT_EQ(UnitArchitectureFlagIndex("[EarthRadar]"), 48);
    EXPECT_EQ(UnitArchitectureFlagIndex("[AlienRadar]"), 49);
    // "[Ram]" is column 77, so its position among the flag columns is 75, yet its flag index is
    // 72.
    EXPECT_EQ(UnitArchitectureFlagIndex("[Ram]"), 72);
    // Column 85 lies at flag position 83 but has index 84, so here the index is above the position
    // instead of below it.
    EXPECT_EQ(UnitArchitectureFlagIndex("[AlienTorpedo]"), 84);
    // The constants used to index Flags must agree with the lookup by name; otherwise code using
    // the constant would read another unit's flag than the one the loader filled from that column.
    EXPECT_EQ(UnitArchitectureRowClass::EarthRadar, 48);
    EXPECT_EQ(UnitArchitectureRowClass::AlienTorpedo, 84);
}
