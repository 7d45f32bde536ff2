// The database and recordset base classes that every table's recordset derives from: a
// database opened on a file, a recordset opened on it with the columns that its field
// exchange binds, moved record by record, the current record copied into its members.
#pragma once

#include "core/ObjectBase.h"
#include "platform/Db.h"

#include <cstdint>
#include <string>
#include <vector>

class DaoDatabaseClass {
public:
    DaoDatabaseClass() = default;
    ~DaoDatabaseClass() { Close(); }

    // Opens the database file given as a game path. 0 on failure, with the engine's text.
    int Open(const std::string& gamePath);
    void Close() { connection.Close(); }
    int IsOpen() const { return connection.IsOpen() ? 1 : 0; }
    const std::string& GetErrorDescription() const { return connection.ErrorText(); }

    platform::DbConnection connection;
};

// The database files of one load, each opened once: while a session exists, the table
// loaders take their database from it instead of opening and closing the file for every
// table. The registry holds one while it constructs its loaders; a loader made outside any
// session opens its file itself.
class DaoSessionClass {
public:
    // Becomes the current session.
    DaoSessionClass();
    // Closes every database it opened; the session before it becomes current again.
    ~DaoSessionClass();
    DaoSessionClass(const DaoSessionClass&) = delete;
    DaoSessionClass& operator=(const DaoSessionClass&) = delete;

    // The database of the file (a game path), opened on first use. A failed open stays
    // failed for the session, with the engine's text, as a second open would fail alike.
    DaoDatabaseClass* Get(const std::string& gamePath);
    // The innermost session alive, or null.
    static DaoSessionClass* Current();

private:
    std::vector<std::pair<std::string, DaoDatabaseClass*>> databases_;
    DaoSessionClass* previous_;
};

// The column types of the field exchange routines.
enum class DaoFieldType { Short, Long, Byte, Bool, Text };

// One bound column: its name in brackets and its type.
struct DaoColumn {
    const char* name;
    DaoFieldType type;
};

// What a recordset's DoFieldExchange runs against: either it collects the bound columns
// (at open) or it copies the current record's values into the members (at every move).
class DaoFieldExchangeClass {
public:
    enum Operation { BindColumns, Fetch };

    Operation operation = BindColumns;
    std::vector<DaoColumn> columns;     // BindColumns: the bound columns in binding order
    platform::DbQuery* query = nullptr; // Fetch: the record's source
    int index = 0;                      // Fetch: the next column
    int failed = 0;                     // Fetch: 1 once a value did not fit its member
};

void DFX_Short(DaoFieldExchangeClass* fx, const char* column, int16_t& value);
void DFX_Long(DaoFieldExchangeClass* fx, const char* column, int32_t& value);
void DFX_Byte(DaoFieldExchangeClass* fx, const char* column, uint8_t& value);
void DFX_Bool(DaoFieldExchangeClass* fx, const char* column, int32_t& value);
// Text columns reserve 255 characters; a longer text is read whole.
void DFX_Text(DaoFieldExchangeClass* fx, const char* column, std::string& value);

class DaoRecordsetClass : public ObjectBaseClass {
public:
    explicit DaoRecordsetClass(DaoDatabaseClass* database) : database(database) {}
    ~DaoRecordsetClass() override { Close(); }

    // Opens the table of GetDefaultSQL with the columns that DoFieldExchange binds, and
    // moves to no record yet. 0 on failure, with the engine's error description.
    int Open();
    // Each moves and copies the record reached into the members. 0 when the engine fails
    // while moving or a value does not fit its member; the recordset is then at its end.
    int MoveFirst();
    int MoveNext();
    int IsEOF() const { return query.IsEOF() ? 1 : 0; }
    int IsOpen() const { return open ? 1 : 0; }
    void Close();
    const std::string& GetErrorDescription() const { return error; }

    // The database file (a game path), the table in brackets and the column bindings.
    virtual std::string GetDefaultDBName() const = 0;
    virtual std::string GetDefaultSQL() const = 0;
    virtual void DoFieldExchange(DaoFieldExchangeClass* fx) = 0;

    // The bound columns, in binding order.
    std::vector<DaoColumn> BoundColumns();

    DaoDatabaseClass* database;
    int fieldCount = 0;
    // Dynaset (2), as the recordsets are opened by default.
    int defaultType = 2;

private:
    int Fetch();

    platform::DbQuery query;
    std::string error;
    bool open = false;
};

// The path builder of the process, or a stand-in when none is created (its paths depend
// only on the folder settings).
class PathNameClass;
const PathNameClass& DatabasePaths();
