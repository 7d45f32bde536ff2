// The world of the production tests: the default content's rows (prices, build times, power
// and hit points), fresh managers, the skirmish mission (every kind of the side available),
// a game clock that steps on every frame, and one local Earth player with money to spend.
#pragma once

#include "core/Globals.h"
#include "core/TickCounter.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "players/Money.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

namespace test {

class ProductionWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(theGameData, nullptr);
        player_ = world_.AddPlayer(1, Side::Earth, 1);
        player_->money->amount = 10000;
    }
    const DataRowClass* Row(int16_t category, int16_t kind) const
    {
        return theGameData->GetRow(category, kind);
    }
    ObjectKindClass* Kind(int16_t category, int16_t kind) const
    {
        return player_->GetObjectKind(category, kind);
    }
    BuildItemClass* Item(int16_t category, int16_t kind) const
    {
        return player_->FindBuildItem(category, kind);
    }
    // An object of the player's kind, idle, in the life state given.
    GameObjectClass* Add(int16_t category, int16_t kind, int16_t life = LifeState::Alive)
    {
        GameObjectClass* o = AddObject(*Kind(category, kind), ++lastId_, category, kind, player_);
        o->lifeState = life;
        return o;
    }
    // One frame of the game clock: every call is a step start (half rate 15 / rate 100).
    void Step() { clock_.Step(); }

    DefaultGameData data_;
    WorldManagers world_;
    ScopedGlobal<int32_t> mission_{theMissionNumber, 1000};
    ScopedGlobal<int32_t> halfRate_{theHalfFrameRate, 15};
    ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    TickCounterClass clock_{100};
    ScopedGlobal<TickCounterClass*> clockSet_{theGameClock, &clock_};
    PlayerClass* player_ = nullptr;
    uint32_t lastId_ = 100;
};

} // namespace test
