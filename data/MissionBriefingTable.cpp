// The mission text tables: binding and copies.
#include "data/MissionBriefingTable.h"

#include "core/PathName.h"

std::string TextLineDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

void TextLineDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, IdColumn(), id);
    DFX_Short(fx, CountColumn(), count);
    DFX_Text(fx, "[Contents]", contents);
}

MissionBriefingTableClass::MissionBriefingTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionBriefingTableClass::CopyCurrentRow()
{
    MissionBriefingRowClass& r = *NewRow();
    r.MissionBriefingId = recordset->id;
    r.MissionBriefingCount = recordset->count;
    r.Contents = recordset->contents;
    StoreRow(r.MissionBriefingId, r.MissionBriefingCount);
}

MissionObjectiveTableClass::MissionObjectiveTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionObjectiveTableClass::CopyCurrentRow()
{
    MissionObjectiveRowClass& r = *NewRow();
    r.MissionObjectiveId = recordset->id;
    r.MissionObjectiveCount = recordset->count;
    r.Contents = recordset->contents;
    StoreRow(r.MissionObjectiveId, r.MissionObjectiveCount);
}

MissionUnitTableClass::MissionUnitTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionUnitTableClass::CopyCurrentRow()
{
    MissionUnitRowClass& r = *NewRow();
    r.MissionUnitId = recordset->id;
    r.MissionUnitCount = recordset->count;
    r.Contents = recordset->contents;
    StoreRow(r.MissionUnitId, r.MissionUnitCount);
}
