// Computer players against each other on the default skirmish maps, through the game's own
// world tick: what each builds and makes, and that one seed plays the same game twice.
#include "AppFixture.h"

#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "support/ComputerGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kTicks = 3000;

class AIGame : public test::CoreFixture {
protected:
    // The world hash every 250 ticks and each player's census at the end.
    struct Run {
        std::vector<uint64_t> hashes;
        std::vector<test::Census> census;
    };
    static Run Play(int32_t map, int32_t players, int16_t seed)
    {
        Run run;
        test::ComputerGame game(test::ContentDir(), map, players, 50, 3, seed);
        EXPECT_TRUE(game.Ok());
        if (!game.Ok()) {
            return run;
        }
        for (int32_t tick = 1; tick <= kTicks; ++tick) {
            game.Tick();
            if (tick % 250 == 0) {
                run.hashes.push_back(HashWorldState());
            }
        }
        for (ObjectBaseClass* item : *thePlayerList) {
            run.census.push_back(test::CensusOf(static_cast<const PlayerClass*>(item)));
        }
        if (std::getenv("AIGAME_REPORT")) {
            std::string line = "map " + std::to_string(map) + ", " + std::to_string(players) + " players:";
            for (const test::Census& c : run.census) {
                line += " b" + std::to_string(c.buildings) + "/u" + std::to_string(c.units);
            }
            std::printf("%s\n", line.c_str());
        }
        return run;
    }
};

// Every computer player starts its base from its construction vehicle on every default
// skirmish map, two to eight of them, and keeps its start units.
TEST_F(AIGame, EveryPlayerStartsItsBaseOnEveryMap)
{
    for (int32_t map = 1; map <= 4; ++map) {
        for (int32_t players : {2, 5, 8}) {
            SCOPED_TRACE(testing::Message() << "map " << map << ", " << players << " players");
            const Run run = Play(map, players, 1);
            ASSERT_EQ(static_cast<int32_t>(run.census.size()), players);
            for (const test::Census& c : run.census) {
                EXPECT_GE(c.buildings, 1);
                EXPECT_GE(c.units, 3);
            }
        }
    }
}

// The same seed gives the same world, hash for hash, and the census that follows from it.
TEST_F(AIGame, OneSeedPlaysTheSameGameTwice)
{
    const Run a = Play(2, 4, 7);
    const Run b = Play(2, 4, 7);
    ASSERT_FALSE(a.hashes.empty());
    EXPECT_EQ(a.hashes, b.hashes);
    ASSERT_EQ(a.census.size(), b.census.size());
    for (size_t i = 0; i < a.census.size(); ++i) {
        EXPECT_EQ(a.census[i].buildings, b.census[i].buildings);
        EXPECT_EQ(a.census[i].units, b.census[i].units);
    }
}

} // namespace
