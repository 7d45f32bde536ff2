// Table of rows of items: an id-keyed list of rows, each an id-keyed list of items keyed
// by column id. The first row of an id wins; a second row of the same id is never found.
#pragma once

#include "core/ObjectList.h"

class TwoLevelTableClass {
public:
    TwoLevelTableClass() = default;
    ~TwoLevelTableClass() = default;
    TwoLevelTableClass(const TwoLevelTableClass&) = delete;
    TwoLevelTableClass& operator=(const TwoLevelTableClass&) = delete;

    int AddRow(int32_t rowId);
    // Removes every row and deletes it with its items.
    void DeleteAllRows();
    // 0 when the row is missing; 1 otherwise, also when the item was already in the row.
    int Put(int32_t rowId, int32_t columnId, ObjectBaseClass* item);
    int HasRow(int32_t rowId) const { return rows_.Contains(rowId); }
    ObjectBaseClass* Get(int32_t rowId, int32_t columnId) const;
    ObjectListClass* GetRow(int32_t rowId) const;
    int GetRowCount() const { return rows_.GetCount(); }
    // -1 when the row is missing.
    int GetColumnCount(int32_t rowId) const;
    // The rows in insertion order, for walks over the whole table.
    const ObjectListClass& Rows() const { return rows_; }

private:
    ObjectListClass rows_;
};
