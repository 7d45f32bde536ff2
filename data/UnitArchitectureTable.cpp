// The unit availability table: binding and copy.
#include "data/UnitArchitectureTable.h"

#include "core/PathName.h"

UnitArchitectureTableClass* theUnitArchitectureTable = nullptr;

std::string UnitArchitectureDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

void UnitArchitectureDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    // The binding order is the table's (two radars swapped, the last thirteen shuffled);
    // each column lands in the member of its own name.
    const TableSchema* schema = FindTableSchema("[UnitArchitecture]");
    DFX_Short(fx, schema->columns[0].name, missionId);
    DFX_Long(fx, schema->columns[1].name, countryType);
    for (int i = 2; i < schema->columnCount; ++i) {
        int flag = UnitArchitectureFlagIndex(schema->columns[i].name);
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
