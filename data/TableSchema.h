// The 23 tables of the three database files: names, columns in binding order and column
// types, written down once for the loaders' recordsets, the content tool's writer and
// checker, and the tests.
#pragma once

#include "data/DaoRecordset.h"

#include <cstdint>

struct TableSchema {
    const char* name;         // in brackets, as the recordset's SQL names it
    int database;             // 1, 2 or 3: "Data1.rsc", "Data2.rsc", "Data3.rsc"
    int32_t tableNumber;      // the number its loader is given
    const DaoColumn* columns; // in binding order
    int columnCount;
};

constexpr int kTableSchemaCount = 23;
extern const TableSchema kTableSchemas[kTableSchemaCount];

// The table of that bracketed name, or null.
const TableSchema* FindTableSchema(const char* name);
// "Data1.rsc", "Data2.rsc" or "Data3.rsc"; null for another number.
const char* DatabaseFileName(int database);

// The 85 availability flags of "[UnitArchitecture]" in the order of the row's flag array,
// bracketed as the columns are named.
constexpr int kUnitFlagCount = 85;
extern const char* const kUnitArchitectureFlagNames[kUnitFlagCount];
// Position of a flag column in the row's flag array, or -1.
int UnitArchitectureFlagIndex(const char* column);
