// Two-level table.
#include "core/TwoLevelTable.h"

// Stores each row as an entry of an outer list and casts it back when it is looked up. Put, Get
// and GetColumnCount all go through GetRow, so a row must be added before it can take items.
int TwoLevelTableClass::AddRow(int32_t rowId)
{
    rows_.Add(rowId, new ObjectListClass);
    return 1;
}

void TwoLevelTableClass::DeleteAllRows()
{
    while (rows_.GetCount() > 0) {
        ObjectListClass::Position pos = rows_.GetHeadPosition();
        int32_t id = 0;
        rows_.GetNext(pos, &id);
        // The first entry of that id is the head.
        delete rows_.Remove(id);
    }
}

ObjectListClass* TwoLevelTableClass::GetRow(int32_t rowId) const
{
    // The cast holds because AddRow is the one place that fills rows_.
    return static_cast<ObjectListClass*>(rows_.Find(rowId));
}

int TwoLevelTableClass::Put(int32_t rowId, int32_t columnId, ObjectBaseClass* item)
{
    ObjectListClass* row = GetRow(rowId);
    if (!row) {
        return 0;
    }
    row->Add(columnId, item);
    return 1;
}

ObjectBaseClass* TwoLevelTableClass::Get(int32_t rowId, int32_t columnId) const
{
    ObjectListClass* row = GetRow(rowId);
    // Null can also mean that the row itself is missing; HasRow tells the two apart.
    return row ? row->Find(columnId) : nullptr;
}

int TwoLevelTableClass::GetColumnCount(int32_t rowId) const
{
    ObjectListClass* row = GetRow(rowId);
    // An empty row gives 0, so -1 is left to mean no row.
    return row ? row->GetCount() : -1;
}
