// A game started from the default content as the loading screen starts it: the players, the
// mission map, its scenery and bridges, and the map's objects or the start units, counted by
// kind against the map's records; the world then ticks, and after the game flow's reset a
// second start finds nothing of the first.
#include "AppFixture.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "kinds/BridgeKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "map/MapObjectList.h"
#include "missions/PlayerSetUp.h"
#include "objects/GameObject.h"
#include "platform/Clock.h"
#include "players/AI.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace {

// Objects by (owner's player code, category, kind); 0 for scenery and bridges, which no
// player owns.
using Tally = std::map<std::tuple<int32_t, int16_t, int16_t>, int32_t>;

// What the map's records place: scenery and bridges for nobody, every other record for the
// player of its owner code.
Tally RecordsOfTheMap()
{
    Tally tally;
    const SpriteIdTableClass* ids = theSpriteCatalog->spriteIdTable;
    const MapObjectListClass* records = theMapGrid->ownedRecords;
    for (int32_t i = 0; i < records->GetCount(); ++i) {
        const MapObjectRecordClass* r = records->GetRecord(i);
        const SpriteIdEntryClass* e = ids->GetEntryAt(r->spriteIdRow, r->spriteIdColumn);
        EXPECT_NE(e, nullptr) << i;
        if (!e) {
            continue;
        }
        const bool nobodys = e->category == Category::Scenery || e->category == Category::Bridge;
        ++tally[{nobodys ? 0 : r->ownerCode, e->category, e->kindId}];
    }
    return tally;
}

// What stands in the world.
Tally ObjectsOfTheWorld()
{
    Tally tally;
    for (ObjectKindClass* kind :
         {static_cast<ObjectKindClass*>(theSceneryKind), static_cast<ObjectKindClass*>(theBridgeKind)}) {
        for (const GameObjectClass* o : kind->objects) {
            EXPECT_EQ(o->owner, nullptr);
            EXPECT_EQ(o->kindObject, kind);
            ++tally[{0, o->category, o->kind}];
        }
    }
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* p = static_cast<const PlayerClass*>(item);
        for (int16_t category = 2; category <= 8; ++category) {
            const ObjectKindTableClass* table = p->kindCatalog->GetTable(category);
            ObjectKindTableClass::Position pos = table->GetHeadPosition();
            while (pos) {
                const auto* kind = static_cast<const ObjectKindClass*>(table->GetNext(pos));
                for (const GameObjectClass* o : kind->objects) {
                    EXPECT_EQ(o->owner, p);
                    EXPECT_EQ(o->colour, p->colour);
                    ++tally[{p->playerCode, o->category, o->kind}];
                }
            }
        }
    }
    return tally;
}

int32_t Total(const Tally& tally, int16_t category)
{
    int32_t n = 0;
    for (const auto& [key, count] : tally) {
        n += std::get<1>(key) == category ? count : 0;
    }
    return n;
}

class GameStart : public test::CoreFixture {
protected:
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        MakeCore();
        ASSERT_NE(theSceneryKind, nullptr);
        ASSERT_NE(theBridgeKind, nullptr);
        ASSERT_NE(theAI, nullptr);
    }
    void TearDown() override
    {
        manager.reset();
        test::CoreFixture::TearDown();
    }

    // Stages 20 and 60 of a new campaign mission.
    void StartCampaign(int32_t mission, int32_t side)
    {
        theMissionNumber = mission;
        ASSERT_EQ(SetUpGamePlayers(GameMode::SinglePlayer, side), 1);
        manager = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager->LoadMission(mission, side), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateMapObjects(theMapGrid);
    }
    // The skirmish page's players (the human at army 400, computers of both sides), then
    // stages 50 and 80 with three start units each.
    void StartSkirmish(int32_t map)
    {
        theMissionNumber = 1000;
        theMapNumber = map;
        thePlayerList->gameMode = GameMode::Skirmish;
        const struct {
            int32_t code, id, army;
            uint8_t colour;
        } kRows[] = {{1, 0, 400, 4}, {4, 1, 380, 0}, {3, 2, 410, 2}, {4, 3, 350, 6}};
        for (const auto& row : kRows) {
            PlayerSetupRecord r;
            r.playerCode = row.code;
            r.networkId = row.id;
            r.sideCode = row.army;
            r.localFlag = row.id == 0 ? 1 : 0;
            r.colour = row.colour;
            ASSERT_NE(thePlayerList->AddPlayer(r), nullptr);
        }
        manager = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager->LoadMission(1000, 400), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        RandomClass corner(static_cast<int16_t>(platform::Milliseconds()), 1, 24);
        thePlayerList->CreateStartUnits(corner.DrawIndex() % 8, kStartUnits);
    }
    // The world passes of the players for a few ticks.
    static void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            theMapGrid->BeginFrame();
            thePlayerList->Update();
            thePlayerList->PostUpdate();
        }
    }
    // The game is over: the play screen goes with its map, the flow resets the world.
    void EndGame()
    {
        manager.reset();
        core->gameFlow->ResetGameWorld();
        EXPECT_EQ(thePlayerList->GetCount(), 0);
        EXPECT_EQ(theSceneryKind->objects.GetCount(), 0);
        EXPECT_EQ(theBridgeKind->objects.GetCount(), 0);
        EXPECT_EQ(theMapGrid, nullptr);
    }

    static constexpr int32_t kStartUnits = 3;
    std::unique_ptr<MapManagerClass> manager;

private:
    test::ScopedGlobal<int32_t> mapNumber_{theMapNumber};
    test::ScopedGlobal<PointClass> cellSize_{theCellSize};
};

TEST_F(GameStart, ACampaignMissionPlacesEveryRecordForItsOwner)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        StartCampaign(1, 400);
        ASSERT_EQ(thePlayerList->GetCount(), 2);
        const Tally records = RecordsOfTheMap();
        EXPECT_EQ(ObjectsOfTheWorld(), records);
        EXPECT_GT(Total(records, Category::Scenery), 10);
        EXPECT_GT(Total(records, Category::Bridge), 0);
        EXPECT_GT(Total(records, Category::Vehicle), 0);
        EXPECT_GT(Total(records, Category::Building), 0);
        // The human's construction truck and the computer's base are among them.
        EXPECT_GT(thePlayerList->FindPlayerByCode(PlayerKind::EarthPlayer)->CountObjects(5, 720), 0);
        EXPECT_GT(thePlayerList->FindPlayerByCode(PlayerKind::AlienComputer)->CountObjects(4, 80), 0);
        Tick(5);
        // A few ticks lose nothing the map placed; the computer's training centre may have
        // begun to turn out soldiers (its behaviour draws from the game's random source).
        const Tally later = ObjectsOfTheWorld();
        for (const auto& [key, count] : records) {
            const auto found = later.find(key);
            EXPECT_GE(found == later.end() ? 0 : found->second, count)
                << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key);
        }
        EndGame();
    }
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

TEST_F(GameStart, ASkirmishGivesEveryPlayerItsStartUnitsAtItsCorner)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second map ("two rivers") has bridges; the fourth is an island map.
        StartSkirmish(round == 0 ? 2 : 4);
        ASSERT_EQ(thePlayerList->GetCount(), 4);
        Tally expected = RecordsOfTheMap();
        EXPECT_GT(Total(expected, Category::Scenery), 10);
        if (round == 0) {
            EXPECT_GT(Total(expected, Category::Bridge), 0);
        }
        for (ObjectBaseClass* item : *thePlayerList) {
            const auto* p = static_cast<const PlayerClass*>(item);
            const bool earth = p->IsEarthSide() != 0;
            expected[{p->playerCode, Category::Vehicle, earth ? 720 : 620}] += 1;
            expected[{p->playerCode, Category::Vehicle, earth ? 570 : 670}] += kStartUnits - 1;
        }
        EXPECT_EQ(ObjectsOfTheWorld(), expected);
        // Four players at four different corners: their construction vehicles stand apart.
        std::vector<PointClass> trucks;
        for (ObjectBaseClass* item : *thePlayerList) {
            const auto* p = static_cast<const PlayerClass*>(item);
            const GameObjectClass* truck =
                p->GetObjectKind(5, p->IsEarthSide() ? 720 : 620)->GetFirstObject();
            ASSERT_NE(truck, nullptr);
            for (const PointClass& other : trucks) {
                EXPECT_GT(std::abs(truck->centreX - other.x) + std::abs(truck->centreY - other.y), 20 * 24);
            }
            trucks.push_back({truck->centreX, truck->centreY});
        }
        Tick(5);
        EndGame();
    }
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace
