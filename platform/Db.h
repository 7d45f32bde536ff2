// Read-only database access on SQLite: a database file opens, a table opens by name with
// its columns by name, rows come in rowid order and columns are read with the types of the
// game's tables. Text is UTF-8 in the file and handed out in KS C 5601. Failures carry the
// engine's own error text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// True when the bytes begin with a database file's signature ("SQLite format 3" and its
// terminating zero). The engine opens any file lazily, so only this tells a database from
// anything else before a read.
bool HasDatabaseSignature(const uint8_t* data, size_t size);

class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens the file for reading only; never creates one. False with ErrorText set.
    bool Open(const std::string& nativePath);
    // Opens tried so far in this process, failed ones included: what a load costs.
    static int64_t OpenCount();
    void Close();
    bool IsOpen() const;
    // The engine's text of the last failure ("unable to open database file", ...).
    const std::string& ErrorText() const { return error_; }

    // Names of the tables, in the order of the file's schema. False on an engine error.
    bool ListTables(std::vector<std::string>& names);
    // True when the file is a database whose every page reads back sound; false with the
    // engine's text ("file is not a database", "database disk image is malformed", ...).
    bool CheckIntegrity();
    // Names of a table's columns in their order (plain names, without brackets).
    bool ListColumns(const std::string& table, std::vector<std::string>& names);

private:
    friend class DbQuery;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

// One table read row by row, like a forward-only recordset.
class DbQuery {
public:
    DbQuery();
    ~DbQuery();
    DbQuery(const DbQuery&) = delete;
    DbQuery& operator=(const DbQuery&) = delete;

    // Selects the columns from the table in rowid order. Table and column names are given
    // in brackets as the game names them ("[AirCraft]", "[Self Curing]"). False with the
    // engine's error text, also when the connection is not open (its open error then).
    bool OpenTable(DbConnection& db, const std::string& table, std::vector<std::string> columns);
    // Moves to the first row (again) or to the next one. Past the last row IsEOF is 1.
    // False on an engine error while moving, with ErrorText set; IsEOF is then 1.
    bool MoveFirst();
    bool MoveNext();
    bool IsEOF() const { return eof_; }
    void Close();
    const std::string& ErrorText() const { return error_; }
    // 1-based number of the current row in read order, for messages.
    int RowNumber() const { return row_; }

    // Column i (in the order given to OpenTable) of the current row. A null value reads as
    // 0 or the empty text. False, with ErrorText naming the column, when the stored value
    // is not a whole number of the column's range (Integer 16-bit, Long Integer 32-bit,
    // Byte 0..255) or is a blob.
    bool ReadShort(int i, int16_t& out);
    bool ReadLong(int i, int32_t& out);
    bool ReadByte(int i, uint8_t& out);
    // Yes/No: 0 for 0, 1 for any other whole number.
    bool ReadBool(int i, int32_t& out);
    // The text up to its first zero byte, converted from UTF-8 to KS C 5601; characters
    // that KS C 5601 lacks become '?'. Numbers read as their decimal text.
    bool ReadText(int i, std::string& out);

private:
    bool Step();
    bool ReadInteger(int i, int64_t low, int64_t high, const char* typeName, int64_t& out);
    // Whole reals of the range, and the refusal of any other value.
    bool ReadOtherInteger(int i, int64_t low, int64_t high, const char* typeName, int64_t& out);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string table_;
    std::vector<std::string> columns_;
    std::string error_;
    bool eof_ = true;
    int row_ = 0;
};

} // namespace platform
