// The generated databases: the same bytes on every run, readable by the sqlite3 shell with
// every table and column of the loaders, and accepted by the checker.
#include "DataTestEnv.h"

#include "platform/Files.h"
#include "tools/content/Content.h"

#include <cstring>

#include <cstdio>
#include <memory>

namespace {

// Returns the three files joined in database order, so one comparison of two results covers them
// all.
std::vector<uint8_t> BuildInto(const test::ScratchDir& dir, const std::string& sub)
{
    ContentBuild build;
    build.dir = dir.File(sub) + "/";
    platform::MakeDirectories(build.dir);
    BuildDatabases(build);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(build.errors.empty()) << build.errors.front();
    std::vector<uint8_t> all;
    for (int d = 1; d <= 3; ++d) {
        std::vector<uint8_t> bytes = dir.Read(sub + "/" + DatabaseFileName(d));
        // Without this, two builds that wrote nothing would compare as equal.
        EXPECT_GT(bytes.size(), 0u);
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
}

// When popen fails the pointer is null: the loop is skipped, pclose is not called and the answer
// is empty.
std::string Shell(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    size_t n;
    while (p && (n = fread(buffer, 1, sizeof buffer, p.get())) > 0) {
        out.append(buffer, n);
    }
    return out;
}

} // namespace

TEST(ContentDatabases, SameBytesOnEveryRun)
{
    test::ScratchDir dir;
    // Two different folders, so a path that found its way into a file would show as a difference.
    EXPECT_EQ(BuildInto(dir, "a"), BuildInto(dir, "b"));
}

TEST(ContentDatabases, SqliteShellSeesEveryTableAndColumn)
{
    test::ScratchDir dir;
    BuildInto(dir, "c");
    for (const TableSchema& t : kTableSchemas) {
        const std::string file = dir.File(std::string("c/") + DatabaseFileName(t.database));
        std::string name(t.name + 1, std::strlen(t.name) - 2);
        std::string columns = Shell("sqlite3 -batch '" + file + "' \"SELECT name FROM pragma_table_info('" +
                                    name + "')\" 2>&1");
        for (int i = 0; i < t.columnCount; ++i) {
            std::string column(t.columns[i].name + 1, std::strlen(t.columns[i].name) - 2);
            // The shell prints one name per line; with the line end included, a longer name that
            // merely begins with this one does not match.
            EXPECT_NE(columns.find(column + "\n"), std::string::npos)
                << t.name << " " << column << ": " << columns;
        }
        std::string count =
            Shell("sqlite3 -batch '" + file + "' 'SELECT count(*) FROM " + std::string(t.name) + "' 2>&1");
        // An error message from the shell converts to 0, so it fails here and is printed.
        EXPECT_GT(std::atoi(count.c_str()), 0) << t.name << ": " << count;
    }
}

TEST(ContentDatabases, CheckerReportsRowsAndMissingColumns)
{
    test::ScratchDir dir;
    BuildInto(dir, "d");
    std::string out;
    std::string error;
    EXPECT_TRUE(CheckDatabase(dir.File("d/Data3.rsc"), out, error)) << error;
    EXPECT_NE(out.find("[Tatics]"), std::string::npos) << out;

    // Two columns of [ai] are left out and [Strategy] is absent altogether: the checker must
    // report both, not stop at the first.
    DbWriterClass writer;
    writer.AddTable("[ai]", {{"[name]", DaoFieldType::Short}, {"[threat]", DaoFieldType::Short}});
    writer.AddRow("[ai]", {1, 2});
    std::string why;
    ASSERT_TRUE(writer.WriteFile(dir.File("Data3.rsc"), why)) << why;
    out.clear();
    EXPECT_FALSE(CheckDatabase(dir.File("Data3.rsc"), out, error));
    EXPECT_NE(error.find("[ai]: missing columns [recompute period], [exploration]"), std::string::npos)
        << error;
    EXPECT_NE(error.find("[Strategy]: the table is missing"), std::string::npos) << error;

    // The right signature followed by 100 zeros, 115 bytes in all: the file begins like a
    // database, but the rest of its header is empty.
    dir.Write("Data1.rsc", std::string("SQLite format 3") + std::string(100, '\0'));
    EXPECT_FALSE(CheckDatabase(dir.File("Data1.rsc"), out, error));
}
