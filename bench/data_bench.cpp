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

#include <chrono>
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
class RawReader {
public:
    RawReader()
    {
        for (int i = 0; i < kTableSchemaCount; ++i) {
            const TableSchema& t = kTableSchemas[i];
            sql_[i] = "SELECT ";
            for (int c = 0; c < t.columnCount; ++c) {
                sql_[i] += (c ? ", " : "") + std::string(t.columns[c].name);
            }
            sql_[i] += std::string(" FROM ") + t.name + " ORDER BY rowid";
        }
    }

    // The sum of what it read; an engine error, or null.
    int64_t ReadAll(const char*& error) const
    {
        error = nullptr;
        sqlite3* db[4] = {};
        for (int d = 1; d <= 3; ++d) {
            const std::string path = DatabaseFolder() + DatabaseFileName(d);
            sqlite3_open_v2(path.c_str(), &db[d], SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        }
        int64_t sum = 0;
        for (int i = 0; i < kTableSchemaCount && !error; ++i) {
            const TableSchema& t = kTableSchemas[i];
            if (!IsStartUpTable(t)) {
                continue;
            }
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db[t.database], sql_[i].c_str(), -1, &s, nullptr) != SQLITE_OK) {
                error = sqlite3_errmsg(db[t.database]);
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
        for (sqlite3* d : db) {
            sqlite3_close_v2(d);
        }
        return sum;
    }

private:
    std::string sql_[kTableSchemaCount];
};

void BM_GameDataRawRead(benchmark::State& state)
{
    const RawReader reader;
    for (auto _ : state) {
        const char* error = nullptr;
        benchmark::DoNotOptimize(reader.ReadAll(error));
        if (error) {
            state.SkipWithError(error);
            break;
        }
    }
}
BENCHMARK(BM_GameDataRawRead)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares measurements of the same moments: on a shared
// machine the two benchmarks apart may meet different loads.
void BM_GameDataLoadAgainstRaw(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string old = theTargetDir;
    theTargetDir = DatabaseFolder();
    const RawReader reader;
    double load = 0;
    double raw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto* data = new GameDataClass;
        benchmark::DoNotOptimize(data->GetRow(2, 430));
        const auto t1 = Clock::now();
        const char* error = nullptr;
        benchmark::DoNotOptimize(reader.ReadAll(error));
        const auto t2 = Clock::now();
        if (error) {
            state.SkipWithError(error);
            delete data;
            break;
        }
        load += std::chrono::duration<double, std::milli>(t1 - t0).count();
        raw += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        delete data;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["load_per_raw"] = raw > 0 ? load / raw : 0;
    theTargetDir = old;
}
BENCHMARK(BM_GameDataLoadAgainstRaw)->Unit(benchmark::kMillisecond);

} // namespace
