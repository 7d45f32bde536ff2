// The database module on SQLite, opened read-only and defensive (the files may be damaged
// or hostile: no trusted schema, no writes).
#include "platform/Db.h"

#include "platform/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Keeps the sqlite3 types out of the header. db is null while the connection is closed, which the
// other methods test before they touch the engine; DbQuery reads it as a friend to prepare its own
// statement.
struct DbConnection::Impl {
    sqlite3* db = nullptr;
};

// Null until OpenTable succeeds and again after Close. The query owns the statement and must
// finalize it.
struct DbQuery::Impl {
    sqlite3_stmt* statement = nullptr;
};

namespace {

// A name in brackets without a bracket inside: safe to paste into SQL as it stands.
bool IsBracketedName(const std::string& name)
{
    // Three characters is the shortest name that passes, such as "[A]"; "[]" is refused.
    if (name.size() < 3 || name.front() != '[' || name.back() != ']') {
        return false;
    }
    // Looks only between the outer brackets. An inner ']' would end the quoted name early and let
    // the rest run as SQL, and a zero byte would cut the statement short.
    for (size_t i = 1; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '[' || c == ']' || c == '\0') {
            return false;
        }
    }
    return true;
}

// Steps the statement to its end, collecting its first column; finalizes it.
bool CollectNames(sqlite3* db, sqlite3_stmt* s, std::vector<std::string>& names, std::string& error)
{
    int rc;
    // Names gathered before a failing step stay in the list, so a caller must look at the result
    // before using them.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        // A null becomes an empty name, which keeps one entry for each row.
        names.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        // Taken before the finalize below, while the connection still holds the message of the
        // failing step.
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(s);
    return ok;
}

} // namespace

// Defined here, like the destructor, because the unique_ptr needs the complete Impl, which the
// header only declares.
DbConnection::DbConnection() : impl_(new Impl) {}

DbConnection::~DbConnection()
{
    Close();
}

namespace {

int64_t theOpenCount = 0;

} // namespace

int64_t DbConnection::OpenCount()
{
    return theOpenCount;
}

bool HasDatabaseSignature(const uint8_t* data, size_t size)
{
    static const char kSignature[] = "SQLite format 3";
    // sizeof counts the terminating zero, so 16 bytes are compared and a 15-byte input is refused
    // before memcmp could read past its end.
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool DbConnection::Open(const std::string& nativePath)
{
    Close();
    error_.clear();
    ++theOpenCount;
    sqlite3* db = nullptr;
    // Without the engine's mutex, the connection and its queries must not be used by two threads
    // at once.
    int rc = sqlite3_open_v2(nativePath.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that carries the message and has to be
        // closed. The handle is null when the engine could not allocate it; the text then comes
        // from the code alone, and closing null does nothing.
        error_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return false;
    }
    // These settings are in place before the first statement is prepared. With views off, a view
    // named in OpenTable fails at prepare instead of running SQL stored in the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    impl_->db = db;
    return true;
}

void DbConnection::Close()
{
    if (impl_->db) {
        // The v2 form accepts statements that are still open: the engine keeps the connection's
        // memory until the last one is finalized, so a DbQuery may outlive this call. error_ is
        // kept, so OpenTable can still report why an open failed.
        sqlite3_close_v2(impl_->db);
        impl_->db = nullptr;
    }
}

bool DbConnection::IsOpen() const
{
    return impl_->db != nullptr;
}

bool DbConnection::ListTables(std::vector<std::string>& names)
{
    names.clear();
    if (!impl_->db) {
        return false;
    }
    sqlite3_stmt* s = nullptr;
    // The engine's own tables, such as sqlite_sequence, are listed too if the file has them.
    if (sqlite3_prepare_v2(impl_->db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid",
                           -1, &s, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(impl_->db);
        return false;
    }
    return CollectNames(impl_->db, s, names, error_);
}

bool DbConnection::CheckIntegrity()
{
    if (!impl_->db) {
        return false;
    }
    // The quick form reads every page of every table and index without comparing the two.
    sqlite3_stmt* s = nullptr;
    // The argument 1 stops the check at the first problem, so one row is enough to tell: "ok" or a
    // description.
    if (sqlite3_prepare_v2(impl_->db, "PRAGMA quick_check(1)", -1, &s, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(impl_->db);
        return false;
    }
    std::vector<std::string> verdict;
    if (!CollectNames(impl_->db, s, verdict, error_)) {
        return false;
    }
    if (verdict.size() != 1 || verdict[0] != "ok") {
        // The engine's verdict on one line, without the name of the schema it speaks of.
        std::string detail = verdict.empty() ? std::string() : verdict[0];
        const std::string schema = "*** in database main ***";
        if (detail.compare(0, schema.size(), schema) == 0) {
            detail.erase(0, schema.size());
        }
        // Line breaks turn into spaces before the trim below, so the break after the schema prefix
        // goes too: "*** in database main ***", a line break and "Page 5: never used" end as
        // "database disk image is malformed (Page 5: never used)".
        for (char& c : detail) {
            c = c == '\n' || c == '\r' ? ' ' : c;
        }
        while (!detail.empty() && detail.front() == ' ') {
            detail.erase(0, 1);
        }
        error_ = "database disk image is malformed" + (detail.empty() ? std::string() : " (" + detail + ")");
        return false;
    }
    return true;
}

bool DbConnection::ListColumns(const std::string& table, std::vector<std::string>& names)
{
    names.clear();
    if (!impl_->db) {
        return false;
    }
    sqlite3_stmt* s = nullptr;
    // The table name is bound as a value, so it is given plain, without the brackets OpenTable
    // asks for. An unknown table yields no rows: the result is true with an empty list.
    if (sqlite3_prepare_v2(impl_->db, "SELECT name FROM pragma_table_info(?1)", -1, &s, nullptr) !=
        SQLITE_OK) {
        error_ = sqlite3_errmsg(impl_->db);
        return false;
    }
    sqlite3_bind_text(s, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    return CollectNames(impl_->db, s, names, error_);
}

DbQuery::DbQuery() : impl_(new Impl) {}

DbQuery::~DbQuery()
{
    Close();
}

// Builds, for example, SELECT [Name], [Speed] FROM [AirCraft] ORDER BY rowid. Names cannot be
// bound as parameters, so each must pass IsBracketedName before it is pasted in. On any failure
// the query stays closed, with IsEOF true.
bool DbQuery::OpenTable(DbConnection& db, const std::string& table, std::vector<std::string> columns)
{
    Close();
    error_.clear();
    table_ = table;
    columns_ = std::move(columns);
    if (!db.impl_->db) {
        error_ = db.ErrorText().empty() ? "database is not open" : db.ErrorText();
        return false;
    }
    // The fixed parts take at most 29 characters (7 + 6 + 15, and 1 for the empty column list),
    // and each column adds up to 2 for its separator.
    size_t length = table.size() + 32;
    for (const std::string& c : columns_) {
        length += c.size() + 2;
    }
    std::string sql;
    sql.reserve(length);
    sql += "SELECT ";
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!IsBracketedName(columns_[i])) {
            error_ = "bad column name: " + columns_[i];
            return false;
        }
        if (i) {
            sql += ", ";
        }
        sql += columns_[i];
    }
    // With no columns a constant is selected, so the rows can still be walked and counted.
    if (columns_.empty()) {
        sql += "1";
    }
    if (!IsBracketedName(table)) {
        error_ = "bad table name: " + table;
        return false;
    }
    sql += " FROM ";
    sql += table;
    sql += " ORDER BY rowid";
    if (sqlite3_prepare_v2(db.impl_->db, sql.c_str(), -1, &impl_->statement, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db.impl_->db);
        sqlite3_finalize(impl_->statement);
        impl_->statement = nullptr;
        return false;
    }
    // No row is loaded yet: MoveFirst or MoveNext must succeed before a column is read. Clearing
    // eof_ is what lets MoveNext fetch the first row.
    eof_ = false;
    row_ = 0;
    return true;
}

bool DbQuery::Step()
{
    // A closed query behaves like an empty table: the move succeeds and IsEOF is true.
    if (!impl_->statement) {
        eof_ = true;
        return true;
    }
    int rc = sqlite3_step(impl_->statement);
    if (rc == SQLITE_ROW) {
        eof_ = false;
        ++row_;
        return true;
    }
    eof_ = true;
    if (rc == SQLITE_DONE) {
        return true;
    }
    error_ = sqlite3_errmsg(sqlite3_db_handle(impl_->statement));
    return false;
}

bool DbQuery::MoveFirst()
{
    if (impl_->statement) {
        sqlite3_reset(impl_->statement);
    }
    row_ = 0;
    return Step();
}

bool DbQuery::MoveNext()
{
    // Stepping a finished statement again would make the engine restart it from the first row.
    // After a failed step eof_ is set as well, so the failure is reported once and later calls
    // return true.
    if (eof_) {
        return true;
    }
    return Step();
}

void DbQuery::Close()
{
    if (impl_->statement) {
        sqlite3_finalize(impl_->statement);
        impl_->statement = nullptr;
    }
    eof_ = true;
}

// The common path for the integer readers: null and in-range integers are answered here, all else
// goes to ReadOtherInteger. On failure out is 0, so the callers' narrowing casts never see a value
// outside their range.
bool DbQuery::ReadInteger(int i, int64_t low, int64_t high, const char* typeName, int64_t& out)
{
    out = 0;
    if (eof_ || !impl_->statement || i < 0 || i >= static_cast<int>(columns_.size())) {
        error_ = table_ + ": no current record";
        return false;
    }
    // The connection runs without its mutex, where the value of a column may be read
    // directly: one call into the statement for each value.
    sqlite3_value* v = sqlite3_column_value(impl_->statement, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        out = sqlite3_value_int64(v);
        if (out >= low && out <= high) {
            return true;
        }
        break;
    }
    return ReadOtherInteger(i, low, high, typeName, out);
}

bool DbQuery::ReadOtherInteger(int i, int64_t low, int64_t high, const char* typeName, int64_t& out)
{
    out = 0;
    sqlite3_stmt* s = impl_->statement;
    std::string shown;
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        shown = std::to_string(sqlite3_column_int64(s, i));
        break;
    case SQLITE_FLOAT: {
        double d = sqlite3_column_double(s, i);
        // A real passes only when whole and in range: 3.0 reads as 3, while 3.5 is refused and
        // shown as 3.500000.
        if (std::floor(d) == d && d >= static_cast<double>(low) && d <= static_cast<double>(high)) {
            out = static_cast<int64_t>(d);
            return true;
        }
        shown = std::to_string(d);
        break;
    }
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(s, i);
        // Text is refused even when it spells a number; the message quotes its first 40 bytes at
        // most.
        shown = "text \"" + std::string(text ? reinterpret_cast<const char*>(text) : "").substr(0, 40) + "\"";
        break;
    }
    default:
        shown = "a blob";
        break;
    }
    // For 40000 read by ReadShort in the third row: "[AirCraft]: record 3, column [Speed]: 40000
    // is not a value of type Integer".
    error_ = table_ + ": record " + std::to_string(row_) + ", column " + columns_[i] + ": " + shown +
             " is not a value of type " + typeName;
    return false;
}

bool DbQuery::ReadShort(int i, int16_t& out)
{
    int64_t v = 0;
    bool ok = ReadInteger(i, INT16_MIN, INT16_MAX, "Integer", v);
    out = static_cast<int16_t>(v);
    return ok;
}

bool DbQuery::ReadLong(int i, int32_t& out)
{
    int64_t v = 0;
    bool ok = ReadInteger(i, INT32_MIN, INT32_MAX, "Long Integer", v);
    out = static_cast<int32_t>(v);
    return ok;
}

bool DbQuery::ReadByte(int i, uint8_t& out)
{
    int64_t v = 0;
    bool ok = ReadInteger(i, 0, 255, "Byte", v);
    out = static_cast<uint8_t>(v);
    return ok;
}

bool DbQuery::ReadBool(int i, int32_t& out)
{
    int64_t v = 0;
    // The full 64-bit range is let through because only zero or not matters: -1 reads as 1.
    bool ok = ReadInteger(i, INT64_MIN, INT64_MAX, "Yes/No", v);
    out = v != 0 ? 1 : 0;
    return ok;
}

bool DbQuery::ReadText(int i, std::string& out)
{
    out.clear();
    if (eof_ || !impl_->statement || i < 0 || i >= static_cast<int>(columns_.size())) {
        error_ = table_ + ": no current record";
        return false;
    }
    sqlite3_value* v = sqlite3_column_value(impl_->statement, i);
    // The type is taken before sqlite3_value_text, which may convert the value in place.
    int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        return true;
    }
    if (type == SQLITE_BLOB) {
        error_ = table_ + ": record " + std::to_string(row_) + ", column " + columns_[i] +
                 ": a blob is not a value of type Text";
        return false;
    }
    const unsigned char* text = sqlite3_value_text(v);
    if (!text) {
        return true;
    }
    // The engine ends the text with a zero byte; the game's texts end at the first.
    const char* utf8 = reinterpret_cast<const char*>(text);
    // Asked after the text call, so it counts the bytes of the UTF-8 form, also for a number just
    // converted.
    const size_t bytes = static_cast<size_t>(sqlite3_value_bytes(v));
    const void* zero = std::memchr(utf8, 0, bytes);
    // For "ab", a zero byte and "cd", bytes is 5 and length 2.
    const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - utf8) : bytes;
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // as ASCII.
    if (std::all_of(utf8, utf8 + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.assign(utf8, length); // ASCII is the same in both codes
        return true;
    }
    ConvertText(std::string(utf8, length), TextEncoding::Utf8, TextEncoding::KsC5601, out);
    return true;
}

} // namespace platform
