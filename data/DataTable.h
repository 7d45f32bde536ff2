// The table loaders' base and its three shapes, and the common row of the object-kind
// tables. A loader reads its whole table while it is constructed and answers every lookup
// from memory afterwards; the rows belong to it.
#pragma once

#include "core/ObjectList.h"
#include "core/TwoLevelTable.h"
#include "data/DaoRecordset.h"

#include <cstdint>
#include <string>
#include <type_traits>

// The row shared by every object-kind table; unit, building, sea-building and weapon rows
// derive from it, bridges and scenery use it as it is.
class DataRowClass : public ObjectBaseClass {
public:
    DataRowClass() = default;
    ~DataRowClass() override = default;

    int16_t Ammo = 0;
    int16_t Price = 0;
    int16_t Required = 0;
    int16_t Required1 = 0;
    int16_t Weapon1 = 0; // weapon kind ids
    int16_t Weapon2 = 0;
    int16_t Sight = 0;
    int16_t Id = 0;       // the key column; the row is stored under it
    int16_t Energy = 100; // maximum hit points; 100 where the table has no such column
    int16_t MakingSpeed = 0;
    int16_t Influence = 0;
    int16_t Explosion = 0;
    int16_t Autoattackrange = 0;
    std::string Name;
};

// Base of every loader: an id-keyed list of rows that remembers its table number.
class DataTableClass : public ObjectListClass {
public:
    explicit DataTableClass(int32_t tableNumber) : TableNumber(tableNumber) {}
    ~DataTableClass() override = default;

    int32_t TableNumber;

protected:
    // Loading steps 2 to 5, the same for every loader: opens the database file (silently;
    // within a session the session's database of that file), opens the recordset (a
    // failure shows the engine's error text), reads every record through `copyRow` and
    // closes both (a session's database stays open for the next table). An error while
    // moving between records ends the reading with one message; the rows read so far stay.
    template <class Loader> static void LoadTable(Loader& loader);
};

// Plain shape: the rows are the entries of the loader's own list under their key.
template <class Row, class Dao> class PlainTableClass : public DataTableClass {
public:
    ~PlainTableClass() override = default;

    // The first row stored under the key, or null. Every row walked past becomes the
    // current row, so after a miss it is the last row of the list.
    Row* Find(int32_t key)
    {
        Position pos = GetHeadPosition();
        while (pos) {
            int32_t id = 0;
            ObjectBaseClass* row = GetNext(pos, &id);
            if (!row) {
                continue;
            }
            currentRow = static_cast<Row*>(row);
            if (id == key) {
                return currentRow;
            }
        }
        return nullptr;
    }

    DaoDatabaseClass* database = nullptr; // only while the constructor runs
    Row* currentRow = nullptr;            // the row being filled, later the last one Find met
    Dao* recordset = nullptr;             // only while the constructor runs

protected:
    explicit PlainTableClass(int32_t tableNumber) : DataTableClass(tableNumber) {}
    Row* NewRow() { return currentRow = new Row; }
    // Duplicate keys all stay; Find meets the first one read.
    void StoreRow(int32_t key) { Add(key, currentRow); }
};

// Plain shape of the object-kind tables: the constructor reads the table, every record
// becoming a new row stored under its Id. `Table` (the loader deriving from it) fills a
// row from the recordset's members in a static `CopyRow(const Dao&, Row&)`.
template <class Table, class Row, class Dao> class KindTableClass : public PlainTableClass<Row, Dao> {
public:
    ~KindTableClass() override = default;

    void CopyCurrentRow()
    {
        Table::CopyRow(*this->recordset, *this->NewRow());
        this->StoreRow(this->currentRow->Id);
    }

protected:
    explicit KindTableClass(int32_t tableNumber) : PlainTableClass<Row, Dao>(tableNumber)
    {
        DataTableClass::LoadTable(*this);
    }
};

// Indexed shape: the rows are items of a two-level index under (first key, second key);
// the loader's own list stays empty.
template <class Row, class Dao> class IndexedTableClass : public DataTableClass {
public:
    ~IndexedTableClass() override { delete index; }

    // The row at (first key, second key), or null when either is absent.
    Row* GetIndexedRow(int32_t first, int32_t second) const
    {
        return static_cast<Row*>(index->Get(first, second));
    }
    const TwoLevelTableClass* GetIndex() const { return index; }

    DaoDatabaseClass* database = nullptr;
    Row* currentRow = nullptr;
    TwoLevelTableClass* index = new TwoLevelTableClass;
    Dao* recordset = nullptr;

protected:
    explicit IndexedTableClass(int32_t tableNumber) : DataTableClass(tableNumber) {}
    Row* NewRow() { return currentRow = new Row; }
    void StoreRow(int32_t first, int32_t second)
    {
        if (!index->HasRow(first)) {
            index->AddRow(first);
        }
        index->Put(first, second, currentRow);
    }
};

// Shows a failure of the database layer: a message box with the error description.
void ReportDatabaseError(const std::string& description);

template <class Loader> void DataTableClass::LoadTable(Loader& loader)
{
    using Dao = std::remove_pointer_t<decltype(loader.recordset)>;
    DaoSessionClass* session = DaoSessionClass::Current();
    // A failed open is not reported: the recordset open that follows fails and says why.
    if (session) {
        loader.database = session->Get(Dao::DatabasePath());
    } else {
        loader.database = new DaoDatabaseClass;
        loader.database->Open(Dao::DatabasePath());
    }
    loader.recordset = new Dao(loader.database);
    if (!loader.recordset->Open()) {
        ReportDatabaseError(loader.recordset->GetErrorDescription());
    } else if (!loader.recordset->MoveFirst()) {
        ReportDatabaseError(loader.recordset->GetErrorDescription());
    } else {
        while (!loader.recordset->IsEOF()) {
            loader.CopyCurrentRow();
            if (!loader.recordset->MoveNext()) {
                ReportDatabaseError(loader.recordset->GetErrorDescription());
                break;
            }
        }
    }
    loader.recordset->Close();
    delete loader.recordset;
    if (!session) {
        loader.database->Close();
        delete loader.database;
    }
    loader.recordset = nullptr;
    loader.database = nullptr;
    loader.currentRow = nullptr;
}
