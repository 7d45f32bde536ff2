// The checker of the database files: every table a loader reads, its columns and its rows,
// read through the game's own recordset and field exchange.
#include "tools/content/Content.h"

#include "data/TableSchema.h"
#include "platform/Db.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {

// A recordset over any table definition: the values land in scratch members, so every
// record is read and type-checked as the table's loader would read it.
class SchemaRecordsetClass : public DaoRecordsetClass {
public:
    // The schema is kept by reference, so the table definition has to outlive the recordset. Both
    // scratch vectors get one slot per column here and are not resized later, so a column's index
    // in the schema is also its slot.
    SchemaRecordsetClass(DaoDatabaseClass* db, const TableSchema& schema)
        : DaoRecordsetClass(db), schema(schema), numbers(schema.columnCount), texts(schema.columnCount)
    {
        // Equals the number of exchange calls that DoFieldExchange makes, one for each column.
        fieldCount = schema.columnCount;
    }
    std::string GetDefaultDBName() const override { return std::string(); }
    std::string GetDefaultSQL() const override { return schema.name; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override
    {
        for (int i = 0; i < schema.columnCount; ++i) {
            const DaoColumn& c = schema.columns[i];
            Number& n = numbers[i];
            switch (c.type) {
            case DaoFieldType::Short:
                DFX_Short(fx, c.name, n.s);
                break;
            case DaoFieldType::Long:
                DFX_Long(fx, c.name, n.l);
                break;
            case DaoFieldType::Byte:
                DFX_Byte(fx, c.name, n.b);
                break;
            case DaoFieldType::Bool:
                // Yes/no values use the same 32-bit member as Long columns; they cannot clash,
                // since each column has a Number of its own.
                DFX_Bool(fx, c.name, n.l);
                break;
            case DaoFieldType::Text:
                DFX_Text(fx, c.name, texts[i]);
                break;
            }
        }
    }

private:
    struct Number {
        int16_t s = 0;
        int32_t l = 0;
        uint8_t b = 0;
    };
    const TableSchema& schema;
    std::vector<Number> numbers;
    std::vector<std::string> texts;
};

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasName(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Schema names come in brackets, the names listed from the database are compared without them. The
// first and last characters are dropped without a look at what they are: "[Id]" has four
// characters, so two are kept from index 1, giving "Id". A name shorter than two characters comes
// back whole.
std::string Unbracketed(const char* name)
{
    std::string s(name);
    return s.size() >= 2 ? s.substr(1, s.size() - 2) : s;
}

} // namespace

// Appends its report to out without clearing it. Failing to open, list or recognise the file
// returns at once, while problems of single tables are gathered so that one run names them
// together. Report lines already in out stay there when the result is false.
bool CheckDatabase(const std::string& path, std::string& out, std::string& error)
{
    DaoDatabaseClass db;
    // Pages that the game's start-up would find unreadable fail here as they do there.
    if (!db.connection.Open(path) || !db.connection.CheckIntegrity()) {
        error = db.GetErrorDescription();
        return false;
    }
    std::vector<std::string> tables;
    if (!db.connection.ListTables(tables)) {
        error = db.GetErrorDescription();
        return false;
    }
    // Which of the three files this is: by its name, else by the tables it holds.
    int database = 0;
    for (int d = 1; d <= 3; ++d) {
        if (strcasecmp(BaseName(path).c_str(), DatabaseFileName(d)) == 0) {
            database = d;
        }
    }
    // The file's name wins over its contents, as this loop changes nothing once database is set.
    // Otherwise the first definition whose table is present decides.
    for (const TableSchema& t : kTableSchemas) {
        if (database == 0 && HasName(tables, Unbracketed(t.name))) {
            database = t.database;
        }
    }
    if (database == 0) {
        error = "a database without any table of the game";
        return false;
    }
    char line[200];
    std::snprintf(line, sizeof line, "%s: database (the tables of %s), %d tables\n", path.c_str(),
                  DatabaseFileName(database), static_cast<int>(tables.size()));
    out += line;
    std::string problems;
    for (const TableSchema& t : kTableSchemas) {
        if (t.database != database) {
            continue;
        }
        if (!HasName(tables, Unbracketed(t.name))) {
            problems += std::string(t.name) + ": the table is missing\n";
            continue;
        }
        std::vector<std::string> columns;
        db.connection.ListColumns(Unbracketed(t.name), columns);
        std::string missing;
        for (int i = 0; i < t.columnCount; ++i) {
            if (!HasName(columns, Unbracketed(t.columns[i].name))) {
                missing += std::string(missing.empty() ? "" : ", ") + t.columns[i].name;
            }
        }
        // A table that lacks columns is not opened, because the field exchange asks for each
        // column by name.
        if (!missing.empty()) {
            problems += std::string(t.name) + ": missing columns " + missing + "\n";
            continue;
        }
        SchemaRecordsetClass records(&db, t);
        int rows = 0;
        // A row is counted while the recordset stands on it, so after a failure the count tells
        // how far reading got: if moving to the third record fails, rows is 2.
        bool ok = records.Open() && records.MoveFirst();
        while (ok && !records.IsEOF()) {
            ++rows;
            ok = records.MoveNext();
        }
        if (!ok) {
            problems += std::string(t.name) + ": " + records.GetErrorDescription() + "\n";
        }
        std::snprintf(line, sizeof line, "  %-24s %6d rows\n", t.name, rows);
        out += line;
    }
    if (!problems.empty()) {
        // Each problem ends with a line break; the last one is dropped so that error ends without
        // it.
        problems.pop_back();
        error = problems;
        return false;
    }
    return true;
}
