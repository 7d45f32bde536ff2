// The world tick of an eight-computer skirmish on the largest default map (120 x 120), with
// the computer AI and without it: BM_ComputerGameTick/1 runs the AI of every player,
// BM_ComputerGameTick/0 the same world with theAI removed (its players update, but nobody
// decides). Both start from the same game after the same 6,000 ticks with the AI, when the
// bases stand and the armies fight; the figure is world ticks per second.
#include "BenchTemp.h"
#include "core/app/MainFrame.h"
#include "platform/App.h"
#include "players/AI.h"
#include "support/ComputerGame.h"
#include "tools/content/Content.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int32_t kLargestMap = 3;
constexpr int32_t kWarmUpTicks = 6000;

const std::string& FullContent()
{
    static const std::string dir = [] {
        const std::string d = bench::TempPath("game/");
        BuildContent(d);
        return d;
    }();
    return dir;
}

void BM_ComputerGameTick(benchmark::State& state)
{
    static const bool window = platform::CreateMainWindow();
    if (!window) {
        state.SkipWithError("no main window");
        return;
    }
    test::ComputerGame game(FullContent(), kLargestMap, 8, 50, 3, 1);
    if (!game.Ok()) {
        state.SkipWithError("the largest skirmish map did not load");
        return;
    }
    for (int32_t i = 0; i < kWarmUpTicks; ++i) {
        game.Tick();
    }
    AIClass* const ai = theAI;
    if (state.range(0) == 0) {
        theAI = nullptr;
    }
    for (auto _ : state) {
        game.Tick();
    }
    theAI = ai;
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputerGameTick)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
