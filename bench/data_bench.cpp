// Loading the twenty start-up tables of the default content, as the game data registry
// does at start-up, beside raw SQLite reading the same values: every column the loaders
// read, with one prepared statement per table, over one connection per database file.
#include "BenchTemp.h"
#include "core/Globals.h"
#include "data/GameData.h"
#include "data/TableSchema.h"
#include "platform/Db.h"
#include "tools/content/Content.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace {

// The default databases, written once into the run's folder.
const std::string& DatabaseFolder()
{
    static const std::string dir = [] {
        ContentBuild build;
        build.dir = bench::TempPath("data/");
        BuildDatabases(build);
        return build.dir;
    }();
    return dir;
}

bool IsStartUpTable(const TableSchema& t)
{
    return t.tableNumber != 19 && t.tableNumber != 27 && t.tableNumber != 28; // loaded by the pages
}

void BM_GameDataLoad(benchmark::State& state)
{
    const std::string old = theTargetDir;
    theTargetDir = DatabaseFolder();
    const int64_t opens = platform::DbConnection::OpenCount();
    for (auto _ : state) {
        auto* data = new GameDataClass;
        benchmark::DoNotOptimize(data->GetRow(2, 430));
        // Loading is timed, not the tear-down.
        state.PauseTiming();
        delete data;
        state.ResumeTiming();
    }
    state.counters["opens_per_load"] = static_cast<double>(platform::DbConnection::OpenCount() - opens) /
                                       static_cast<double>(state.iterations());
    theTargetDir = old;
}
BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMillisecond);

// Raw SQLite at its best on the same values: the three files opened once each, one
// statement per table, every bound column read in its own type (texts as the engine keeps
// them, without the game's conversion).
void BM_GameDataRawRead(benchmark::State& state)
{
    std::string sql[kTableSchemaCount];
    for (int i = 0; i < kTableSchemaCount; ++i) {
        const TableSchema& t = kTableSchemas[i];
        sql[i] = "SELECT ";
        for (int c = 0; c < t.columnCount; ++c) {
            sql[i] += (c ? ", " : "") + std::string(t.columns[c].name);
        }
        sql[i] += std::string(" FROM ") + t.name + " ORDER BY rowid";
    }
    for (auto _ : state) {
        sqlite3* db[4] = {};
        for (int d = 1; d <= 3; ++d) {
            const std::string path = DatabaseFolder() + DatabaseFileName(d);
            sqlite3_open_v2(path.c_str(), &db[d], SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        }
        int64_t sum = 0;
        for (int i = 0; i < kTableSchemaCount; ++i) {
            const TableSchema& t = kTableSchemas[i];
            if (!IsStartUpTable(t)) {
                continue;
            }
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db[t.database], sql[i].c_str(), -1, &s, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(db[t.database]));
                break;
            }
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < t.columnCount; ++c) {
                    if (t.columns[c].type == DaoFieldType::Text) {
                        const unsigned char* text = sqlite3_column_text(s, c);
                        sum += sqlite3_column_bytes(s, c) + (text ? text[0] : 0);
                    } else {
                        sum += sqlite3_column_int64(s, c);
                    }
                }
            }
            sqlite3_finalize(s);
        }
        benchmark::DoNotOptimize(sum);
        for (sqlite3* d : db) {
            sqlite3_close_v2(d);
        }
    }
}
BENCHMARK(BM_GameDataRawRead)->Unit(benchmark::kMillisecond);

} // namespace
