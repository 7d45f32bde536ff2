// The saved game over 2,000 objects (two players of 1,000 vehicles each, their waypoints and
// links): the save built in memory, the whole save to its file (built, written to a
// temporary file, flushed and renamed over the old one) and the load into a freshly set-up
// game; beside them the peers that write the same bytes with one `write`, without and with
// the flush.
#include "bench/BenchTemp.h"

#include "core/ObjectIdCounter.h"
#include "missions/SaveFields.h"
#include "missions/SaveGame.h"
#include "objects/GameObject.h"
#include "objects/PointNode.h"
#include "players/Player.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kObjectsPerPlayer = 1000;

class ScreenStandIn : public SaveGameScreenClass {
public:
    void OrderButtons(SaveFieldsClass& f) override
    {
        for (int32_t& b : buttons) {
            f.I32(b);
        }
    }
    void MapWindows(SaveFieldsClass& f) override
    {
        for (int32_t& v : windows) {
            f.I32(v);
        }
    }
    int32_t buttons[4] = {};
    int32_t windows[4 * 17] = {};
};

// The two players with their kinds and, when `populated`, their objects.
struct SaveWorld {
    explicit SaveWorld(bool populated) : world(test::GeneratedRows(64, 0, 3))
    {
        world.Player(0);
        world.Player(1, true);
        if (!populated) {
            return;
        }
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < kObjectsPerPlayer; ++i) {
                GameObjectClass* o = world.AddVehicle(side, {4 + i % 56, 4 + (i / 56) % 56});
                o->waypoints->AddTail(new PointNodeClass(i, 2 * i));
                o->targetPlayer = 2 - side;
                o->targetId = static_cast<uint32_t>(i + 1);
            }
        }
    }
    test::ScenarioWorld world;
    ScreenStandIn screen;
    test::ScopedGlobal<SaveGameScreenClass*> screenSet{theSaveGameScreen, &screen};
};

std::vector<uint8_t> SavedBytes()
{
    SaveWorld w(true);
    SaveFieldsClass f;
    SaveGameClass().WriteFull(f);
    return f.bytes;
}

void BM_SaveGameBuild(benchmark::State& state)
{
    SaveWorld w(true);
    size_t size = 0;
    for (auto _ : state) {
        SaveFieldsClass f;
        SaveGameClass().WriteFull(f);
        size = f.bytes.size();
        benchmark::DoNotOptimize(f.bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveGameBuild)->Unit(benchmark::kMicrosecond);

void BM_SaveGameWrite(benchmark::State& state)
{
    SaveWorld w(true);
    const std::string path = bench::TempPath("save/") + "bench.sav";
    int32_t size = 0;
    for (auto _ : state) {
        size = SaveGameClass().Write(path);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_SaveGameWrite)->Unit(benchmark::kMicrosecond);

// The peer: the same bytes, already in memory, with one write into the opened file.
void WriteOnce(benchmark::State& state, bool flush)
{
    const std::vector<uint8_t> bytes = SavedBytes();
    const std::string path = bench::TempPath("save/") + "peer.sav";
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (flush) {
            fsync(fd);
        }
        close(fd);
        benchmark::DoNotOptimize(put);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_SaveGamePeerOneWrite(benchmark::State& state)
{
    WriteOnce(state, false);
}
BENCHMARK(BM_SaveGamePeerOneWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveGamePeerOneWriteFlushed(benchmark::State& state)
{
    WriteOnce(state, true);
}
BENCHMARK(BM_SaveGamePeerOneWriteFlushed)->Unit(benchmark::kMicrosecond);

// Each load into a game set up afresh; the set-up is not timed.
void BM_SaveGameRead(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = SavedBytes();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<SaveWorld>(false);
        state.ResumeTiming();
        const int32_t read = SaveGameClass().ReadBytes(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(read);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveGameRead)->Unit(benchmark::kMicrosecond);

} // namespace
