// Computer players against each other on the default skirmish maps, through the game's own
// world tick: they build bases, produce and attack, one of them is left with objects in the
// end, and one seed plays the same game twice. AIGAME_REPORT=1 prints each game's census and
// victory tick and its last world hash (2: every object and busy build item too); the disabled AIGame.One
// plays the game AIGAME_GAME=map,players for AIGAME_TICKS ticks (seed AIGAME_SEED, else 1). AIGAME_EVERY=N
// prints each player's money, buildings and units every N ticks (with AIGAME_DESCRIBE set, every object too).
// AIGAME_STUCK=N,M prints every N ticks the objects whose cell and state have not changed for more than M
// ticks. AIGAME_WATCH=id[,id...] prints those objects whenever they change (from tick AIGAME_WATCH_FROM);
// AIGAME_AROUND=x,y,r,tick[,id] prints the cells around x,y at that tick.
#include "AppFixture.h"

#include "map/MapGrid.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "support/ComputerGame.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class AIGame : public test::CoreFixture {
protected:
    struct Run {
        std::vector<uint64_t> hashes; // every 250 ticks
        std::vector<test::Census> census;
        std::vector<int32_t> scores;
        int32_t victoryTick = 0; // the first tick with one player left, 0 when none came
        int32_t winner = -1;     // that player's place in the list
    };
    // The game on `map` with `players` computers at level 50, 3 start units each, for `ticks`
    // ticks or, with `toVictory`, until one player is left.
    static Run Play(int32_t map, int32_t players, int16_t seed, int32_t ticks, bool toVictory)
    {
        Run run;
        test::ComputerGame game(test::ContentDir(), map, players, 50, 3, seed);
        EXPECT_TRUE(game.Ok());
        if (!game.Ok()) {
            return run;
        }
        const char* every = std::getenv("AIGAME_EVERY");
        const int32_t period = every ? std::atoi(every) : 0;
        int32_t stuckPeriod = 0;
        int32_t stuckAge = 0;
        if (const char* stuck = std::getenv("AIGAME_STUCK")) {
            std::sscanf(stuck, "%d,%d", &stuckPeriod, &stuckAge);
        }
        test::StuckCensus census;
        std::vector<uint32_t> watched;
        int32_t watchFrom = 0;
        if (const char* watch = std::getenv("AIGAME_WATCH")) {
            for (const char* p = watch; *p;) {
                watched.push_back(static_cast<uint32_t>(std::strtoul(p, nullptr, 10)));
                p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : p + std::strlen(p);
            }
            if (const char* from = std::getenv("AIGAME_WATCH_FROM")) {
                watchFrom = std::atoi(from);
            }
        }
        std::vector<std::string> lastWatch(watched.size());
        for (int32_t tick = 1; tick <= ticks; ++tick) {
            game.Tick();
            if (period > 0 && tick % period == 0) {
                std::printf("%s", test::ProgressOf(tick).c_str());
                if (std::getenv("AIGAME_DESCRIBE")) {
                    for (ObjectBaseClass* item : *thePlayerList) {
                        std::printf("%s",
                                    test::DescribePlayer(static_cast<const PlayerClass*>(item)).c_str());
                    }
                }
                std::fflush(stdout);
            }
            if (tick >= watchFrom) {
                for (size_t i = 0; i < watched.size(); ++i) {
                    const std::string line = test::DescribeObject(watched[i]);
                    if (line != lastWatch[i]) {
                        std::printf("watch %d %s\n", tick, line.c_str());
                        lastWatch[i] = line;
                    }
                }
            }
            if (const char* around = std::getenv("AIGAME_AROUND")) {
                int32_t ax = 0, ay = 0, ar = 0, at = 0;
                unsigned id = 0;
                if (std::sscanf(around, "%d,%d,%d,%d,%u", &ax, &ay, &ar, &at, &id) >= 4 && at == tick) {
                    std::printf("cells around %d,%d at %d\n%s", ax, ay, tick,
                                test::DescribeCellsAround(ax, ay, ar, id).c_str());
                }
            }
            if (stuckPeriod > 0) {
                census.Update(tick);
                if (tick % stuckPeriod == 0) {
                    std::printf("%s", census.Report(tick, stuckAge).c_str());
                    std::fflush(stdout);
                }
            }
            if (tick % 250 == 0) {
                run.hashes.push_back(HashWorldState());
            }
            if (game.PlayersLeft() <= 1) {
                run.victoryTick = tick;
                if (toVictory) {
                    break;
                }
            }
        }
        int32_t place = 0;
        for (ObjectBaseClass* item : *thePlayerList) {
            const auto* player = static_cast<const PlayerClass*>(item);
            run.census.push_back(test::CensusOf(player));
            run.scores.push_back(player->score);
            if (run.victoryTick && run.census.back().buildings + run.census.back().units > 0) {
                run.winner = place;
            }
            ++place;
        }
        if (const char* report = std::getenv("AIGAME_REPORT")) {
            std::string line = "map " + std::to_string(map) + ", " + std::to_string(players) + " players:";
            for (const test::Census& c : run.census) {
                line += " b" + std::to_string(c.buildings) + "/u" + std::to_string(c.units);
            }
            line += run.victoryTick ? ", player " + std::to_string(run.winner + 1) + " wins at tick " +
                                          std::to_string(run.victoryTick)
                                    : ", no winner";
            if (!run.hashes.empty()) {
                char hash[32];
                std::snprintf(hash, sizeof hash, "%016llx",
                              static_cast<unsigned long long>(run.hashes.back()));
                line += ", last world hash " + std::string(hash);
            }
            std::printf("%s\n", line.c_str());
            if (std::string(report) == "2") {
                for (ObjectBaseClass* item : *thePlayerList) {
                    std::printf("%s", test::DescribePlayer(static_cast<const PlayerClass*>(item)).c_str());
                }
            }
        }
        return run;
    }
    // One player is left with objects within `bound` ticks, has destroyed something, and the
    // others have nothing.
    static void ExpectOneLeft(const Run& run, int32_t bound)
    {
        ASSERT_GT(run.victoryTick, 0) << "no winner within " << bound << " ticks";
        ASSERT_GE(run.winner, 0);
        EXPECT_GT(run.scores[static_cast<size_t>(run.winner)], 0);
        for (size_t i = 0; i < run.census.size(); ++i) {
            if (static_cast<int32_t>(i) != run.winner) {
                EXPECT_EQ(run.census[i].buildings + run.census[i].units, 0) << "player " << i + 1;
            }
        }
    }
};

// Every computer player builds a base, with power, ore and a factory, on every default
// skirmish map, two to eight of them, and the players of a crowded map fight: someone has
// destroyed something of another.
TEST_F(AIGame, EveryPlayerBuildsABaseAndTheyFightOnEveryMap)
{
    for (int32_t map = 1; map <= 4; ++map) {
        for (int32_t players : {2, 5, 8}) {
            SCOPED_TRACE(testing::Message() << "map " << map << ", " << players << " players");
            const Run run = Play(map, players, 1, 8000, false);
            ASSERT_EQ(static_cast<int32_t>(run.census.size()), players);
            int32_t kills = 0;
            for (size_t i = 0; i < run.census.size(); ++i) {
                EXPECT_GE(run.census[i].buildings, 5) << "player " << i + 1;
                kills += run.scores[i];
            }
            if (players > 2) {
                // Two computers far apart meet after more ticks: the games played to their end (below).
                EXPECT_GT(kills, 0);
            }
        }
    }
}

// A side left with nothing but an energy barrier is out, as the game's end check counts it:
// the game comes down to the other side.
TEST_F(AIGame, ASideLeftWithOnlyAnEnergyBarrierIsOut)
{
    test::ComputerGame game(test::ContentDir(), 4, 2, 50, 3, 1);
    ASSERT_TRUE(game.Ok());
    for (int32_t tick = 0; tick < 10; ++tick) {
        game.Tick();
    }
    PlayerClass* beaten = thePlayerList->FindPlayerByNetId(2);
    ASSERT_NE(beaten, nullptr);
    ObjectKindClass* barriers = beaten->GetObjectKind(Category::Building, 316);
    ASSERT_NE(barriers, nullptr);
    for (int16_t category : {Category::Infantry, Category::AirCraft, Category::Building, Category::Vehicle,
                             Category::SeaBuilding, Category::Ship}) {
        players::detail::ForEachKindOf(beaten->kindCatalog->GetTable(category),
                                       [](int16_t, ObjectKindClass* kind) {
                                           for (GameObjectClass* o : kind->objects) {
                                               o->hitPoints = 0;
                                               o->lifeState = LifeState::Dying;
                                               o->action = kActionRemove;
                                           }
                                           return false;
                                       });
    }
    for (int32_t tick = 0; tick < 50; ++tick) {
        game.Tick();
    }
    ASSERT_EQ(test::CensusOf(beaten).buildings + test::CensusOf(beaten).units, 0);
    ASSERT_EQ(game.PlayersLeft(), 1);
    test::AddObject(*barriers, 900000, Category::Building, 316, beaten, 24 * 40 + 12, 24 * 40 + 12);
    game.Tick();
    ASSERT_EQ(barriers->objects.GetCount(), 1);
    EXPECT_EQ(test::CensusOf(beaten).buildings, 0);
    EXPECT_EQ(game.PlayersLeft(), 1);
}

// Two computers on the second default map: one destroys everything the other has within the
// ticks measured (38,312, with room), and the same seed plays the same game again: the same
// winner at the same tick, through the same world, hash for hash.
TEST_F(AIGame, OneComputerIsLeftWithinTheMeasuredTicksAndTheSameSeedPlaysItAgainAlike)
{
    constexpr int32_t kMap = 2;
    constexpr int32_t kBound = 53700;
    const Run a = Play(kMap, 2, 1, kBound, true);
    ExpectOneLeft(a, kBound);
    const Run b = Play(kMap, 2, 1, kBound, true);
    EXPECT_EQ(a.victoryTick, b.victoryTick);
    EXPECT_EQ(a.winner, b.winner);
    ASSERT_FALSE(a.hashes.empty());
    EXPECT_EQ(a.hashes, b.hashes);
}

// A game measured to its end: the map, the number of computers and the tick bound (about
// 1.4 times the tick of the measured victory).
struct MeasuredGame {
    int32_t map;
    int32_t players;
    int32_t measured;
    int32_t bound;
};

class AIGameToTheEnd : public AIGame, public testing::WithParamInterface<MeasuredGame> {};

// More games played to their end, one test each, so that each stays within the test time
// under the sanitizers.
TEST_P(AIGameToTheEnd, OneComputerIsLeftWithinTheMeasuredTicks)
{
    const MeasuredGame g = GetParam();
    SCOPED_TRACE(testing::Message() << "the victory measured at tick " << g.measured);
    const Run run = Play(g.map, g.players, 1, g.bound, true);
    ExpectOneLeft(run, g.bound);
}

std::string GameName(const testing::TestParamInfo<MeasuredGame>& info)
{
    return "Map" + std::to_string(info.param.map) + "With" + std::to_string(info.param.players) + "Players";
}

INSTANTIATE_TEST_SUITE_P(Maps, AIGameToTheEnd,
                         testing::Values(MeasuredGame{1, 2, 43333, 60700}, MeasuredGame{1, 3, 127115, 178000},
                                         MeasuredGame{1, 4, 102513, 143600}, MeasuredGame{1, 5, 61065, 85500},
                                         MeasuredGame{1, 7, 83309, 116700}, MeasuredGame{2, 3, 60155, 84300},
                                         MeasuredGame{2, 4, 72371, 101400}, MeasuredGame{3, 3, 76421, 107000},
                                         MeasuredGame{3, 5, 85699, 120000}, MeasuredGame{4, 2, 43859, 61500},
                                         MeasuredGame{4, 3, 94910, 132900},
                                         MeasuredGame{4, 4, 112400, 157400},
                                         MeasuredGame{4, 5, 88218, 123600}),
                         GameName);

// Games of many computers that last long take several minutes each under the sanitizers,
// near the test time: they are played in the plain build only.
#if !defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(LongMaps, AIGameToTheEnd,
                         testing::Values(MeasuredGame{1, 8, 110042, 154100},
                                         MeasuredGame{4, 6, 111762, 156500},
                                         MeasuredGame{4, 7, 113966, 159600}),
                         GameName);
#endif

TEST_F(AIGame, DISABLED_One)
{
    int32_t map = 1;
    int32_t players = 2;
    if (const char* g = std::getenv("AIGAME_GAME")) {
        std::sscanf(g, "%d,%d", &map, &players);
    }
    const char* ticks = std::getenv("AIGAME_TICKS");
    const char* seed = std::getenv("AIGAME_SEED");
    Play(map, players, static_cast<int16_t>(seed ? std::atoi(seed) : 1), ticks ? std::atoi(ticks) : 3000,
         true);
}

} // namespace
