// Loading the twenty start-up tables of the default content, as the game data registry
// does at start-up, beside a bare walk of the same tables' records (the engine's share).
#include "core/Globals.h"
#include "data/GameData.h"
#include "data/TableSchema.h"
#include "platform/Db.h"
#include "platform/Files.h"
#include "tools/content/Content.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The default databases, written once into a folder of their own.
const std::string& DatabaseFolder()
{
    static const std::string dir = [] {
        std::string d = "/tmp/tarnvale-bench-data." + std::to_string(getpid()) + "/";
        platform::MakeDirectories(d);
        ContentBuild build;
        build.dir = d;
        BuildDatabases(build);
        return d;
    }();
    return dir;
}

void BM_GameDataLoad(benchmark::State& state)
{
    const std::string old = theTargetDir;
    theTargetDir = DatabaseFolder();
    for (auto _ : state) {
        GameDataClass data;
        benchmark::DoNotOptimize(data.GetRow(2, 430));
    }
    theTargetDir = old;
}
BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMillisecond);

// The same tables read record by record into nothing: what opening and stepping cost.
void BM_GameDataRawRead(benchmark::State& state)
{
    for (auto _ : state) {
        for (const TableSchema& t : kTableSchemas) {
            if (t.tableNumber == 19 || t.tableNumber == 27 || t.tableNumber == 28) {
                continue; // loaded by the pages, not at start-up
            }
            platform::DbConnection db;
            db.Open(DatabaseFolder() + DatabaseFileName(t.database));
            std::vector<std::string> columns;
            for (int i = 0; i < t.columnCount; ++i) {
                columns.emplace_back(t.columns[i].name);
            }
            platform::DbQuery q;
            q.OpenTable(db, t.name, columns);
            for (q.MoveFirst(); !q.IsEOF(); q.MoveNext()) {
                int32_t v = 0;
                q.ReadLong(0, v);
                benchmark::DoNotOptimize(v);
            }
        }
    }
}
BENCHMARK(BM_GameDataRawRead)->Unit(benchmark::kMillisecond);

} // namespace
