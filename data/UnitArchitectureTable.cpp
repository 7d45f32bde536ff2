// The unit availability table: binding and copy.
#include "data/UnitArchitectureTable.h"

#include "core/PathName.h"

#include <vector>

UnitArchitectureTableClass* theUnitArchitectureTable = nullptr;

std::string UnitArchitectureDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

namespace {

// The table's columns and, for each, the flag of its name (-1 for none), worked out once:
// the exchange runs for every record.
struct FlagColumns {
    const TableSchema* schema = FindTableSchema("[UnitArchitecture]");
    std::vector<int> flagOf;

    FlagColumns()
    {
        for (int i = 0; schema && i < schema->columnCount; ++i) {
            flagOf.push_back(i < 2 ? -1 : UnitArchitectureFlagIndex(schema->columns[i].name));
        }
    }
};

const FlagColumns& TheFlagColumns()
{
    static const FlagColumns columns;
    return columns;
}

} // namespace

void UnitArchitectureDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    // The binding order is the table's (two radars swapped, the last thirteen shuffled);
    // each column lands in the member of its own name.
    const FlagColumns& columns = TheFlagColumns();
    const TableSchema* schema = columns.schema;
    DFX_Short(fx, schema->columns[0].name, missionId);
    DFX_Long(fx, schema->columns[1].name, countryType);
    for (int i = 2; i < schema->columnCount; ++i) {
        const int flag = columns.flagOf[static_cast<size_t>(i)];
        if (flag >= 0) {
            DFX_Bool(fx, schema->columns[i].name, flags[flag]);
        }
    }
}

UnitArchitectureTableClass::UnitArchitectureTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

void UnitArchitectureTableClass::CopyCurrentRow()
{
    const UnitArchitectureDaoClass& d = *recordset;
    UnitArchitectureRowClass& r = *NewRow();
    r.MissionId = d.missionId; // a 16-bit column widened with sign
    r.CountryType = d.countryType;
    for (int i = 0; i < kUnitFlagCount; ++i) {
        r.Flags[i] = d.flags[i];
    }
    StoreRow(r.MissionId, r.CountryType);
}
