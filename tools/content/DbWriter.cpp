// SQLite database writer.
#include "tools/content/DbWriter.h"

#include "platform/Files.h"

#include <sqlite3.h>

const char* DeclaredTypeName(DaoFieldType type)
{
    switch (type) {
    case DaoFieldType::Short:
        return "Integer";
    case DaoFieldType::Long:
        return "Long Integer";
    case DaoFieldType::Byte:
        return "Byte";
    case DaoFieldType::Bool:
        return "Yes/No";
    case DaoFieldType::Text:
        return "Text";
    }
    // Reached only by a value outside the five cases. Without a default label, compilers can warn
    // about an enumerator that has no case.
    return "Text";
}

void DbWriterClass::AddTable(const TableSchema& schema)
{
    std::vector<Column> columns;
    for (int i = 0; i < schema.columnCount; ++i) {
        // The declared member stays null here, which makes Bytes take the type's own name from
        // DeclaredTypeName.
        columns.push_back(Column{schema.columns[i].name, schema.columns[i].type});
    }
    AddTable(schema.name, std::move(columns));
}

void DbWriterClass::AddTable(const std::string& name, std::vector<Column> columns)
{
    tables_.push_back(Table{name, std::move(columns), {}});
}

// The match is exact, brackets and case included. The pointer leads into tables_, so a later
// AddTable can invalidate it.
DbWriterClass::Table* DbWriterClass::FindTable(const std::string& name)
{
    for (Table& t : tables_) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

bool DbWriterClass::AddRow(const std::string& table, std::vector<DbValue> values)
{
    Table* t = FindTable(table);
    if (!t || values.size() > t->columns.size()) {
        return false;
    }
    // Pads with nulls: three values for five columns become three values and two nulls. Bytes
    // needs full rows, since resetting its statement keeps old bindings and an unbound placeholder
    // would repeat the previous row's value.
    values.resize(t->columns.size());
    t->rows.push_back(std::move(values));
    return true;
}

int DbWriterClass::RowCount(const std::string& table) const
{
    for (const Table& t : tables_) {
        if (t.name == table) {
            return static_cast<int>(t.rows.size());
        }
    }
    // Sets an unknown table apart from an empty one, which gives 0.
    return -1;
}

namespace {

bool Exec(sqlite3* db, const std::string& sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        // SQLite allocated the text, so it is copied into error first and then released with
        // SQLite's own function, which accepts null.
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Bind(sqlite3_stmt* s, int i, const DbValue& v)
{
    switch (v.kind) {
    case DbValue::Null:
        return sqlite3_bind_null(s, i) == SQLITE_OK;
    case DbValue::Integer:
        return sqlite3_bind_int64(s, i, v.integer) == SQLITE_OK;
    case DbValue::Real:
        return sqlite3_bind_double(s, i, v.real) == SQLITE_OK;
    case DbValue::Text:
        // SQLITE_TRANSIENT makes SQLite take its own copy. An empty string is stored as empty
        // text, not as null, because data() does not return a null pointer.
        return sqlite3_bind_text(s, i, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    case DbValue::Blob:
        return sqlite3_bind_blob(s, i, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    return false;
}

} // namespace

bool DbWriterClass::Bytes(std::vector<uint8_t>& out, std::string& error) const
{
    out.clear();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot create a database";
        sqlite3_close(db);
        return false;
    }
    // The page size has to be set before the first table is created, and the journal mode cannot
    // be switched inside a transaction, so both come before BEGIN.
    bool ok = Exec(db, "PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; BEGIN", error);
    for (const Table& t : tables_) {
        if (!ok) {
            break;
        }
        std::string create = "CREATE TABLE " + t.name + " (";
        std::string insert = "INSERT INTO " + t.name + " VALUES (";
        // For a table [T] with a Short column [A] and a Bool column [B] this builds CREATE TABLE
        // [T] ([A] 'Integer', [B] 'Yes/No') and INSERT INTO [T] VALUES (?, ?). The quotes let a
        // type name hold a slash or a space.
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const char* declared = t.columns[i].declared;
            create += (i ? ", " : "") + t.columns[i].name + " '" +
                      (declared ? declared : DeclaredTypeName(t.columns[i].type)) + "'";
            insert += i ? ", ?" : "?";
        }
        ok = Exec(db, create + ")", error);
        sqlite3_stmt* s = nullptr;
        if (ok && sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &s, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            ok = false;
        }
        for (size_t r = 0; ok && r < t.rows.size(); ++r) {
            // SQLite refuses new bindings on a statement that has been stepped until it is reset;
            // before the first row the call has no effect.
            sqlite3_reset(s);
            for (size_t i = 0; ok && i < t.rows[r].size(); ++i) {
                // Placeholders are numbered from 1, the row's values from 0.
                ok = Bind(s, static_cast<int>(i + 1), t.rows[r][i]);
            }
            if (ok && sqlite3_step(s) != SQLITE_DONE) {
                ok = false;
            }
            if (!ok) {
                error = t.name + ": " + sqlite3_errmsg(db);
            }
        }
        sqlite3_finalize(s);
    }
    // Skipped after a failure; the unfinished transaction then vanishes with the in-memory
    // database when it is closed.
    ok = ok && Exec(db, "COMMIT", error);
    if (ok) {
        sqlite3_int64 size = 0;
        // With flags 0 SQLite returns a copy of the database that the caller has to free.
        unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
        if (bytes) {
            out.assign(bytes, bytes + size);
            sqlite3_free(bytes);
        } else {
            error = "cannot serialize the database";
            ok = false;
        }
    }
    sqlite3_close(db);
    return ok;
}

bool DbWriterClass::WriteFile(const std::string& nativePath, std::string& error) const
{
    std::vector<uint8_t> bytes;
    if (!Bytes(bytes, error)) {
        return false;
    }
    if (!platform::ReplaceFile(nativePath, bytes.data(), bytes.size())) {
        error = "cannot write " + nativePath;
        return false;
    }
    return true;
}
