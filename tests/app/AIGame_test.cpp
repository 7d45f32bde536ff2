// Computer players against each other on the default skirmish maps, through the game's own
// world tick: they build bases, produce and attack until one side is left.
#include "AppFixture.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "objects/GameObject.h"
#include "players/AI.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "players/detail/KindWalk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Census {
    int32_t buildings = 0;
    int32_t units = 0;
};

Census CountOf(const PlayerClass* player)
{
    Census c;
    for (int16_t category : {Category::Infantry, Category::AirCraft, Category::Building, Category::Vehicle,
                             Category::SeaBuilding, Category::Ship}) {
        const ObjectKindTableClass* table = player->kindCatalog->GetTable(category);
        players::detail::ForEachKindOf(table, [&](int16_t, ObjectKindClass* kind) {
            const int32_t n = kind->objects.GetCount();
            (category == Category::Building || category == Category::SeaBuilding ? c.buildings : c.units) += n;
            return false;
        });
    }
    return c;
}

class AIGame : public test::CoreFixture {
protected:
    void Start(int32_t map, int32_t players)
    {
        MakeCore();
        theMissionNumber = 1000;
        theMapNumber = map;
        theComputerLevel = 50;
        thePlayerList->gameMode = GameMode::Skirmish;
        for (int32_t i = 0; i < players; ++i) {
            PlayerSetupRecord r;
            r.sideCode = i % 2 == 0 ? 410 : 370;
            r.playerCode = i % 2 == 0 ? PlayerKind::EarthComputer : PlayerKind::AlienComputer;
            r.networkId = i + 1;
            r.name = "C" + std::to_string(i + 1);
            r.colour = static_cast<uint8_t>(i);
            thePlayerList->AddPlayer(r);
        }
        manager = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager->LoadMission(1000, Side::Earth), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateStartUnits(0, 3);
        theRandom->SetSeed(1);
    }
    void TearDown() override
    {
        manager.reset();
        if (core) {
            core->gameFlow->ResetGameWorld();
        }
        test::CoreFixture::TearDown();
    }
    void Tick()
    {
        theGameClock->Step();
        theMapGrid->BeginFrame();
        thePlayerList->Update();
        thePlayerList->PostUpdate();
    }
    void Report(int32_t tick)
    {
        std::string line = "tick " + std::to_string(tick) + ":";
        for (ObjectBaseClass* item : *thePlayerList) {
            const auto* p = static_cast<const PlayerClass*>(item);
            const Census c = CountOf(p);
            line += " [" + p->name + " b" + std::to_string(c.buildings) + " u" + std::to_string(c.units) + " $" +
                    std::to_string(p->money->amount) + " run" + std::to_string(p->aiRunIndex) + "]";
        }
        std::printf("%s\n", line.c_str());
    }

    std::unique_ptr<MapManagerClass> manager;
};

TEST_F(AIGame, Diagnose)
{
    Start(1, 2);
    for (int32_t tick = 0; tick <= 6000; ++tick) {
        if (tick % 500 == 0) {
            Report(tick);
        }
        Tick();
    }
}

} // namespace
