// A scripted fight on a generated map: two groups of tanks of different owners, ordered to
// attack the nearest enemy whenever they stand idle, fire, fly and hit with the default rows
// until one side is gone. The losing side's tanks are removed, the losses, kills and score
// add up, and two runs give the same world-state hash after every tick.
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "kinds/ObjectKind.h"
#include "map/FlightPath.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "players/Player.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using test::ScenarioWorld;
using test::ScopedGlobal;

constexpr int16_t kTank = 570;
constexpr int32_t kTickLimit = 6000;
constexpr int32_t kOrderEvery = 10;

struct Outcome {
    std::vector<uint64_t> hashes;
    int32_t ticks = 0;
    size_t survivors[2] = {};
    int32_t unitsLost[2] = {};
    int32_t unitsDestroyed[2] = {};
    int32_t score[2] = {};
};

std::vector<GameObjectClass*> TanksOf(PlayerClass* player)
{
    std::vector<GameObjectClass*> tanks;
    for (GameObjectClass* o : player->GetObjectKind(Category::Vehicle, kTank)->objects) {
        tanks.push_back(o);
    }
    return tanks;
}

// Every idle tank is sent against the nearest live enemy tank (the first of equals).
void OrderIdleTanks(PlayerClass* side, PlayerClass* enemy)
{
    const std::vector<GameObjectClass*> targets = TanksOf(enemy);
    for (GameObjectClass* tank : TanksOf(side)) {
        if (tank->order != kNoOrder || tank->action != 0 || tank->lifeState != LifeState::Alive) {
            continue;
        }
        GameObjectClass* nearest = nullptr;
        int32_t best = 0;
        for (GameObjectClass* t : targets) {
            const int32_t dx = t->centreX - tank->centreX;
            const int32_t dy = t->centreY - tank->centreY;
            if (t->hitPoints > 0 && (!nearest || dx * dx + dy * dy < best)) {
                nearest = t;
                best = dx * dx + dy * dy;
            }
        }
        if (nearest) {
            // As the command controller does: the target's cell is where the attack goes.
            tank->goalCellX = static_cast<int16_t>(nearest->centreX / 24);
            tank->goalCellY = static_cast<int16_t>(nearest->centreY / 24);
            theOrderProcessor->GiveOrder(tank, OrderCode::Attack, nearest->centreX, nearest->centreY,
                                         nearest);
        }
    }
}

Outcome Fight()
{
    ScenarioWorld world(test::GeneratedRows(24, 4, 11), 5);
    // The default rows give the tanks their weapon; the scenario's plain sets stay.
    SpriteCatalogClass* sets = theSpriteCatalog;
    test::DefaultGameData data;
    ScopedGlobal<SpriteCatalogClass*> scenarioSets(theSpriteCatalog, sets);
    EffectListClass effects;
    ScopedGlobal<EffectListClass*> effectsSet(theEffectList, &effects);
    FlightPathClass planner(2, 8);
    ScopedGlobal<FlightPathClass*> plannerSet(theFlightPath, &planner);

    PlayerClass* sides[2] = {world.Player(0), world.Player(1)};
    for (int i = 0; i < 5; ++i) {
        world.AddVehicle(0, {3, 8 + i}, kTank, 6);
    }
    for (int i = 0; i < 3; ++i) {
        world.AddVehicle(1, {13, 9 + i}, kTank, 18);
    }
    Outcome out;
    for (; out.ticks < kTickLimit; ++out.ticks) {
        if (out.ticks % kOrderEvery == 0) {
            OrderIdleTanks(sides[0], sides[1]);
            OrderIdleTanks(sides[1], sides[0]);
        }
        world.Tick();
        effects.Update();
        effects.PostUpdate();
        out.hashes.push_back(world.Hash());
        if (TanksOf(sides[0]).empty() || TanksOf(sides[1]).empty()) {
            break;
        }
    }
    for (int s = 0; s < 2; ++s) {
        out.survivors[s] = TanksOf(sides[s]).size();
        out.unitsLost[s] = sides[s]->unitsLost;
        out.unitsDestroyed[s] = sides[s]->unitsDestroyed;
        out.score[s] = sides[s]->score;
    }
    return out;
}

TEST(Fight, TheLosingSideIsRemovedAndCountedAlikeInTwoRuns)
{
    const Outcome first = Fight();
    ASSERT_LT(first.ticks, kTickLimit) << "the fight ends";
    EXPECT_EQ(first.survivors[1], 0u) << "three tanks against five lose";
    EXPECT_GT(first.survivors[0], 0u);
    // Every death counted once, on both sides.
    EXPECT_EQ(first.unitsLost[1], 3);
    EXPECT_EQ(first.unitsDestroyed[0], 3);
    EXPECT_EQ(first.score[0], 3 * 20);
    const int32_t lost = 5 - static_cast<int32_t>(first.survivors[0]);
    EXPECT_EQ(first.unitsLost[0], lost);
    EXPECT_EQ(first.unitsDestroyed[1], lost);
    EXPECT_EQ(first.score[1], lost * 20);

    const Outcome second = Fight();
    ASSERT_EQ(second.hashes.size(), first.hashes.size());
    for (size_t i = 0; i < first.hashes.size(); ++i) {
        ASSERT_EQ(second.hashes[i], first.hashes[i]) << "tick " << i;
    }
}

} // namespace
