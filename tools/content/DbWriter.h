// Writes the game's SQLite database files from the table definitions of the loaders
// (data/TableSchema.h). The whole file is built in memory in one transaction and written
// at once, so the output is the same bytes on every run.
#pragma once

#include "data/TableSchema.h"

#include <cstdint>
#include <string>
#include <vector>

// One stored value: null, a whole number, a real number, a UTF-8 text or a blob.
struct DbValue {
    enum Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;

    DbValue() = default;
    DbValue(int64_t v) : kind(Integer), integer(v) {}
    DbValue(int v) : kind(Integer), integer(v) {}
    DbValue(const char* v) : kind(Text), text(v) {}
    DbValue(std::string v) : kind(Text), text(std::move(v)) {}
    static DbValue OfReal(double v)
    {
        DbValue d;
        d.kind = DbValue::Real;
        d.real = v;
        return d;
    }
    static DbValue OfBlob(std::string bytes)
    {
        DbValue d;
        d.kind = DbValue::Blob;
        d.text = std::move(bytes);
        return d;
    }
};

class DbWriterClass {
public:
    struct Column {
        std::string name; // in brackets
        DaoFieldType type;
        // The declared type when not the type's own name (tests of damaged files): "Blob"
        // keeps every value as it is bound.
        const char* declared = nullptr;
    };

    // A table with the definition's columns; tests may give any columns instead.
    void AddTable(const TableSchema& schema);
    void AddTable(const std::string& name, std::vector<Column> columns);
    // Appends a record to the table added under that name: values in column order, the
    // missing ones null. False for an unknown table or too many values.
    bool AddRow(const std::string& table, std::vector<DbValue> values);
    int RowCount(const std::string& table) const;

    // The database file's bytes; false with the engine's error text.
    bool Bytes(std::vector<uint8_t>& out, std::string& error) const;
    // Writes the file atomically (a temporary file, then a rename).
    bool WriteFile(const std::string& nativePath, std::string& error) const;

private:
    struct Table {
        std::string name;
        std::vector<Column> columns;
        std::vector<std::vector<DbValue>> rows;
    };
    Table* FindTable(const std::string& name);
    std::vector<Table> tables_;
};

// The column type as the database declares it: "Integer", "Long Integer", "Byte",
// "Yes/No" or "Text".
const char* DeclaredTypeName(DaoFieldType type);
