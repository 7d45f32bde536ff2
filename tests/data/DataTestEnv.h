// What the data tests share: a scratch installation folder whose database files the test
// writes with the content tool's writer, and the loaders' rows in load order.
#pragma once

#include "core/Globals.h"
#include "data/DataTable.h"
#include "data/TableSchema.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/DbWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// A scratch folder made the installation folder (TargetDir) while it lives; message boxes
// are recorded.
class DataFolder {
public:
    DataFolder();

    // Writes database `database` (1 to 3) with the tables the writer holds.
    void Write(int database, const DbWriterClass& writer);
    // Writes a database holding one table of the definitions with these records.
    void WriteTable(const char* table, const std::vector<std::vector<DbValue>>& rows);
    std::string Path(int database) const;
    const std::vector<std::string>& Messages() const { return messages.Messages(); }

    ScratchDir dir;
    MessageRecorder messages;

private:
    ScopedGlobal<std::string> target_{theTargetDir};
};

// The rows of a plain loader in list order, or of an indexed loader in index order.
std::vector<const ObjectBaseClass*> RowsOf(const ObjectListClass& list);
std::vector<const ObjectBaseClass*> RowsOf(const TwoLevelTableClass& index);

inline DataFolder::DataFolder()
{
    target_.Set(dir.Path() + "/");
}

inline std::string DataFolder::Path(int database) const
{
    return dir.File(DatabaseFileName(database));
}

inline void DataFolder::Write(int database, const DbWriterClass& writer)
{
    std::string error;
    ASSERT_TRUE(writer.WriteFile(Path(database), error)) << error;
}

inline void DataFolder::WriteTable(const char* table, const std::vector<std::vector<DbValue>>& rows)
{
    const TableSchema* schema = FindTableSchema(table);
    ASSERT_NE(schema, nullptr) << table;
    DbWriterClass writer;
    writer.AddTable(*schema);
    for (const auto& r : rows) {
        ASSERT_TRUE(writer.AddRow(table, r));
    }
    Write(schema->database, writer);
}

inline std::vector<const ObjectBaseClass*> RowsOf(const ObjectListClass& list)
{
    std::vector<const ObjectBaseClass*> rows;
    auto pos = list.GetHeadPosition();
    while (pos) {
        rows.push_back(list.GetNext(pos));
    }
    return rows;
}

inline std::vector<const ObjectBaseClass*> RowsOf(const TwoLevelTableClass& index)
{
    std::vector<const ObjectBaseClass*> rows;
    for (const ObjectBaseClass* row : RowsOf(index.Rows())) {
        for (const ObjectBaseClass* item : RowsOf(*static_cast<const ObjectListClass*>(row))) {
            rows.push_back(item);
        }
    }
    return rows;
}

} // namespace test
