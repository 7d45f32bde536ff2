// The soak: a generated skirmish map of the default content (map 2, which has water near
// both starts for the sea kinds) with an object of every kind
// that the players' kind tables hold (walked from the catalogue, so every kind added to a
// table joins in), for an Earth and a Vizidu side, running 20,000 whole world ticks in
// which the idle armed units are sent against the nearest enemy now and then. Two runs
// from the same seed must agree on the world-state hash after every tick; the sanitizer
// build runs the same and must stay silent.
#include "core/Vocabulary.h"
#include "players/Player.h"
#include "support/SkirmishWorld.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int32_t kTicks = 20000;
constexpr int32_t kOrderEvery = 250;
constexpr int32_t kSkirmishMap = 2;

struct SoakRun {
    std::vector<uint64_t> hashes;
    int32_t placed = 0;
    int32_t kindsAtStart = 0;
    int32_t objectsAtEnd = 0;
    int32_t lost = 0;
};

SoakRun RunSoak()
{
    SoakRun run;
    test::MessageRecorder messages;
    test::SkirmishWorld world(test::ContentDir(), kSkirmishMap, 2, 7);
    EXPECT_EQ(world.Ok(), 1);
    if (!world.Ok()) {
        return run;
    }
    run.placed = world.PlaceEveryKind(1);
    run.kindsAtStart = world.CountKindsWithObjects();
    for (const auto& [category, kind] : world.unplaced) {
        ADD_FAILURE() << "no site for kind " << kind << " of category " << category;
    }
    run.hashes.reserve(kTicks);
    for (int32_t tick = 0; tick < kTicks; ++tick) {
        if (tick % kOrderEvery == 0) {
            world.OrderIdleToAttack();
        }
        world.Tick();
        run.hashes.push_back(world.Hash());
    }
    run.objectsAtEnd = world.CountObjects();
    for (int32_t i = 0; i < 2; ++i) {
        const PlayerClass* p = world.Player(i);
        run.lost += p->unitsLost + p->buildingsLost;
    }
    return run;
}

TEST(WorldSoak, EveryKindForTwoSidesRunsTheSameTwice)
{
    const SoakRun first = RunSoak();
    ASSERT_EQ(first.hashes.size(), static_cast<size_t>(kTicks));
    EXPECT_EQ(first.kindsAtStart, first.placed) << "one object of every kind";
    const SoakRun second = RunSoak();
    ASSERT_EQ(second.hashes.size(), first.hashes.size());
    for (size_t i = 0; i < first.hashes.size(); ++i) {
        ASSERT_EQ(first.hashes[i], second.hashes[i]) << "the runs part at tick " << i;
    }
    EXPECT_EQ(first.objectsAtEnd, second.objectsAtEnd);
    EXPECT_GT(first.lost, 0) << "the sides fought";
    EXPECT_EQ(first.lost, second.lost);
    std::printf("placed %d objects of %d kinds; %d lost, %d objects at the end\n", first.placed,
                first.kindsAtStart, first.lost, first.objectsAtEnd);
}

} // namespace
