// The player list: the factory, the tick in list order with the AI phase switch, the kind
// lookups of ids that name nothing, the idle armed unit and the other players' bases, the
// map objects with their skip rules and drawn columns, scenery and bridges, start corners
// and start units with their base sites, the network flags per game mode, alliances and
// the alliance messages, the result records and the radar planes of the local player's
// allies.
#include "PlayerTestEnv.h"

#include "core/ObjectIdCounter.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/BridgeKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "kinds/VehicleKind.h"
#include "map/CellSearch.h"
#include "map/DarkCurtain.h"
#include "map/MapObjectList.h"
#include "map/MapWorld.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkSession.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/production/BuildItem.h"
#include "platform/Clock.h"
#include "players/AI.h"
#include "players/InfluenceMap.h"
#include "players/Money.h"
#include "players/PlayerList.h"
#include "players/ResultList.h"
#include "session/RecordingServices.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using test::Record;

// ---- The factory -------------------------------------------------------------------------------

TEST(PlayerFactory, TheCodeChoosesTheClassSideAndLocalFlag)
{
    test::WorldManagers managers;
    struct Case {
        const char* name;
        PlayerSetupRecord record;
        const std::type_info* type; // null: nothing is made
        int32_t side, local, computer;
        bool influenceMap;
    };
    // The human classes fix their side and take the player at this machine; the computer
    // classes are never local; network players take both from the record.
    // clang-format off
    const Case kCases[] = {
        {"EarthPlayer", Record(1, 7, 380, 0, 3), &typeid(EarthPlayerClass), 400, 1, 0, false},
        {"AlienPlayer", Record(2, 8, 400, 0, 3), &typeid(AlienPlayerClass), 380, 1, 0, false},
        {"EarthComputer", Record(3, 9, 390, 1, 3), &typeid(EarthComputerClass), 390, 0, 1, true},
        {"AlienComputer", Record(4, 10, 350, 1, 3), &typeid(AlienComputerClass), 350, 0, 1, true},
        {"EarthNetwork", Record(1000, 11, 410, 1, 3), &typeid(EarthNetworkPlayerClass), 410, 1, 0, true},
        {"AlienNetwork", Record(2000, 12, 360, 0, 3), &typeid(AlienNetworkPlayerClass), 360, 0, 0, true},
        {"code 0", Record(0, 13, 400, 1, 3), nullptr, 0, 0, 0, false},
        {"code 5", Record(5, 14, 400, 1, 3), nullptr, 0, 0, 0, false},
        {"code 1001", Record(1001, 15, 400, 1, 3), nullptr, 0, 0, 0, false},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int count = thePlayerList->GetCount();
        PlayerClass* p = thePlayerList->AddPlayer(c.record);
        if (!c.type) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(thePlayerList->GetCount(), count);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(typeid(*p), *c.type);
        EXPECT_EQ(thePlayerList->GetTail(), p) << "appended";
        EXPECT_EQ(p->playerCode, c.record.playerCode);
        EXPECT_EQ(p->networkId, c.record.networkId);
        EXPECT_EQ(p->name, c.record.name);
        EXPECT_EQ(p->colour, 3);
        EXPECT_EQ(p->sideCode, c.side);
        EXPECT_EQ(p->localFlag, c.local);
        EXPECT_EQ(p->computerFlag, c.computer);
        EXPECT_EQ(p->influenceMap != nullptr, c.influenceMap);
        EXPECT_EQ(p->IsEarthSide(),
                  c.record.playerCode == 1 || c.record.playerCode == 3 || c.record.playerCode == 1000);
        if (auto* network = dynamic_cast<NetworkPlayerClass*>(p)) {
            EXPECT_EQ(network->localFlagCopy, c.record.localFlag);
            EXPECT_EQ(network->active, 1);
            EXPECT_EQ(network->ready + network->started + network->turnCount, 0);
        }
    }
}

// ---- The tick ----------------------------------------------------------------------------------

std::vector<std::string>* theTicks = nullptr;

// A vehicle kind that tells its two passes.
class TellingKind : public VehicleKindClass {
public:
    explicit TellingKind(std::string name) : name_(std::move(name)) {}
    void UpdateAll() override { theTicks->push_back("update " + name_); }
    void RunAll() override { theTicks->push_back("run " + name_); }
    void BuildStep(BuildItemClass* item) override
    {
        theTicks->push_back("build " + name_ + " " + std::to_string(item->kind));
    }

private:
    std::string name_;
};

TEST(PlayerListTick, PlayersRunInListOrderInBothPasses)
{
    test::WorldManagers managers;
    std::vector<std::string> ticks;
    test::ScopedGlobal<std::vector<std::string>*> telling{theTicks, &ticks};
    for (int32_t id : {5, 3, 9}) {
        PlayerClass* p = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, id, 400));
        p->kindCatalog->GetTable(5)->AddKind(1, new TellingKind(std::to_string(id)));
    }
    thePlayerList->Update();
    thePlayerList->PostUpdate();
    EXPECT_EQ(ticks,
              (std::vector<std::string>{"update 5", "update 3", "update 9", "run 5", "run 3", "run 9"}));
}

// The AI phase flag is 1 for exactly one tick after a tick at whose end every influence map
// waits. Nothing here steps the maps, so a released map never waits again.
TEST(PlayerListTick, ThePhaseFlagRisesWhenEveryMapWaits)
{
    struct Case {
        const char* name;
        std::vector<int32_t> codes;
        std::vector<int32_t> flags; // after each of four ticks
    };
    // clang-format off
    const Case kCases[] = {
        {"no map at all", {1, 2}, {0, 1, 0, 1}},
        {"a computer's map is released in the second tick", {1, 4}, {0, 0, 0, 0}},
        {"network players' maps too", {1000, 2000}, {0, 0, 0, 0}},
        {"no players", {}, {0, 1, 0, 1}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::WorldManagers managers;
        int32_t id = 0;
        for (int32_t code : c.codes) {
            thePlayerList->AddPlayer(Record(code, ++id, code == 2 || code == 4 || code == 2000 ? 380 : 400));
        }
        EXPECT_EQ(thePlayerList->aiPhaseFlag, 1);
        std::vector<int32_t> flags;
        for (int i = 0; i < 4; ++i) {
            thePlayerList->Update();
            flags.push_back(thePlayerList->aiPhaseFlag);
        }
        EXPECT_EQ(flags, c.flags);
    }
}

TEST(PlayerListTick, EveryMapMustWait)
{
    test::WorldManagers managers;
    PlayerClass* a = thePlayerList->AddPlayer(Record(PlayerKind::AlienComputer, 1, 380));
    PlayerClass* b = thePlayerList->AddPlayer(Record(PlayerKind::EarthComputer, 2, 400));
    thePlayerList->AddPlayer(Record(PlayerKind::EarthPlayer, 3, 400));
    EXPECT_EQ(thePlayerList->AllInfluenceMapsDone(), 1);
    a->influenceMap->waiting = 0;
    EXPECT_EQ(thePlayerList->AllInfluenceMapsDone(), 0);
    a->influenceMap->waiting = 1;
    b->influenceMap->waiting = 0;
    EXPECT_EQ(thePlayerList->AllInfluenceMapsDone(), 0);
}

// ---- Lookups of what does not exist ------------------------------------------------------------

// Ids reach the lookups from the peers' messages: a player, table or kind that does not
// exist gives null or 0; before, the local kind and the other players' counts read through.
TEST(PlayerListLookups, IdsThatNameNothingFindNothing)
{
    test::AvailabilityFixture availability({{1, 400, {"[EarthTank]", "[EarthBase]"}}});
    test::WorldManagers managers;
    EXPECT_EQ(thePlayerList->GetLocalKind(5, 570), nullptr) << "no local player";
    PlayerClass* local = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 1, 400, 1));
    PlayerClass* remote = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 2, 400, 0));
    PlayerClass* vizidu = thePlayerList->AddPlayer(Record(PlayerKind::AlienNetwork, 3, 380, 0));
    EXPECT_EQ(thePlayerList->GetLocalKind(5, 570), local->GetObjectKind(5, 570));
    EXPECT_EQ(thePlayerList->GetLocalKind(5, 670), nullptr);
    EXPECT_EQ(thePlayerList->GetLocalKind(9, 570), nullptr);
    EXPECT_EQ(thePlayerList->GetLocalKind(-1, 570), nullptr);
    EXPECT_EQ(thePlayerList->GetKindOfPlayer(77, 5, 570), nullptr);
    EXPECT_EQ(thePlayerList->FindIdleObject(77, 5, 570), nullptr);
    EXPECT_EQ(thePlayerList->FindIdleObject(1, 5, 670), nullptr);
    EXPECT_EQ(thePlayerList->FindObjectOfCategory(1, 24), nullptr);
    EXPECT_EQ(thePlayerList->FindCompletedObjectOfCategory(77, 5), nullptr);
    EXPECT_EQ(thePlayerList->FindIdleArmedObject(1, 11), nullptr);
    // The Vizidu player has no kind of the mission's Earth row at all: it counts 0.
    test::AddObject(*remote->GetObjectKind(5, 570), 1, 5, 570, remote);
    test::AddObject(*remote->GetObjectKind(5, 570), 2, 5, 570, remote);
    test::AddObject(*local->GetObjectKind(4, 70), 3, 4, 70, local);
    EXPECT_EQ(thePlayerList->GetMaxOtherCount(local, 5, 570, 670), 2);
    EXPECT_EQ(thePlayerList->GetMaxOtherCount(remote, 5, 570, 670), 0);
    EXPECT_EQ(thePlayerList->GetMaxOtherCount(vizidu, 4, 70, 80), 1) << "allies count too";
    EXPECT_EQ(thePlayerList->GetMaxOtherCount(local, 9, 1141, 1142), 0) << "no such table";
    // A build item of a kind its owner lacks steps nothing and meets nothing.
    std::vector<std::string> ticks;
    test::ScopedGlobal<std::vector<std::string>*> telling{theTicks, &ticks};
    local->kindCatalog->GetTable(5)->AddKind(99, new TellingKind("99"));
    BuildItemClass lacking(local, 5, 670, 0, 1, 0);
    BuildItemClass telling99(local, 5, 99, 0, 1, 0);
    thePlayerList->StepBuildItem(&lacking);
    thePlayerList->StepBuildItem(&telling99);
    thePlayerList->StepBuildItem(nullptr);
    EXPECT_EQ(ticks, (std::vector<std::string>{"build 99 99"}));
}

TEST(PlayerListLookups, APrerequisiteIsALiveObjectOfTheKind)
{
    test::AvailabilityFixture availability({{1, 400, {"[EarthTank]", "[EarthBase]", "[EarthWarFactory]"}}});
    test::WorldManagers managers;
    PlayerClass* p = thePlayerList->AddPlayer(Record(PlayerKind::EarthComputer, 1, 400));
    GameObjectClass* factory = test::AddObject(*p->GetObjectKind(4, 180), 1, 4, 180, p);
    struct Case {
        const char* name;
        int32_t state;
        int16_t kind;
        int16_t life;
        int met;
        int32_t stateAfter;
    };
    // clang-format off
    const Case kCases[] = {
        {"available and built", 2, 180, LifeState::Alive, 1, 2},
        {"available, still building", 2, 180, LifeState::Arriving, 0, 1},
        {"available, a kind it lacks", 2, 140, LifeState::Alive, 0, 1},
        {"idle, none", 1, 70, LifeState::Alive, 0, 1},
        {"producing: never asked", 7, 70, LifeState::Alive, 1, 7},
        {"waiting: never asked", 15, 140, LifeState::Alive, 1, 15},
    };
    // clang-format on
    for (const Case& c : kCases) {
        factory->lifeState = c.life;
        BuildItemClass item(p, 5, 570, 0, 1, 0);
        item.state = c.state;
        EXPECT_EQ(thePlayerList->IsPrerequisiteMet(&item, 4, c.kind), c.met) << c.name;
        EXPECT_EQ(item.state, c.stateAfter) << c.name;
    }
}

// The AI's idle armed unit: over the armed kinds of the category in table order, the first
// object alive and without behaviour, action, step or order, and away from the owner's
// friendly influence points.
TEST(PlayerListLookups, TheIdleArmedObjectIsAliveIdleAndAwayFromFriendlyPoints)
{
    test::DefaultGameData data;
    test::AvailabilityFixture availability({{1, 400, {"*"}}});
    test::WorldManagers managers;
    test::MapWorld world(std::vector<std::string>(30, std::string(30, '.')));
    AIClass ai;
    test::ScopedGlobal<AIClass*> ai_{theAI, &ai};
    PlayerClass* p = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 1, 400, 1));
    ASSERT_NE(p->influenceMap, nullptr);
    ASSERT_EQ(theGameData->GetRow(5, 720)->Weapon1 + theGameData->GetRow(5, 720)->Weapon2, 0);
    auto tank = [&](uint32_t id, int32_t cellX) {
        return test::AddObject(*p->GetObjectKind(5, 570), id, 5, 570, p, cellX * 24 + 12, 12);
    };
    test::AddObject(*p->GetObjectKind(5, 720), 1, 5, 720, p); // idle, but unarmed
    tank(2, 1)->lifeState = LifeState::Arriving;
    tank(3, 2)->behaviour = 5;
    tank(4, 3)->action = 1;
    tank(5, 4)->step = 3;
    tank(6, 5)->order = 1013;
    GameObjectClass* near = tank(7, 6);
    GameObjectClass* far = tank(8, 20);
    EXPECT_EQ(thePlayerList->FindIdleArmedObject(1, 5), near);
    // A friendly point within [InfluenceCircle] of the first one: the next one is taken.
    p->aiRow.InfluenceCircle = 4;
    p->influenceMap->positivePoints->AddTail(new InfluencePointClass(3, 8, 0));
    EXPECT_EQ(thePlayerList->FindIdleArmedObject(1, 5), far);
    far->order = 1013;
    EXPECT_EQ(thePlayerList->FindIdleArmedObject(1, 5), nullptr);
    EXPECT_EQ(thePlayerList->FindIdleArmedObject(2, 5), nullptr) << "no such player";
}

// Near another base: the square around the object's cell meets the start rectangle of a
// player other than its owner (edges exclusive, as the rules compare); players without a
// home take no part.
TEST(PlayerListLookups, NearAnotherBaseButNeverItsOwn)
{
    test::WorldManagers managers;
    test::MapWorld world(std::vector<std::string>(40, std::string(40, '.')));
    PlayerClass* own = world.Player(0);
    PlayerClass* other = world.Player(1);
    world.Player(2); // no start rectangle, so no home
    GameObjectClass* o = world.NewObject(5, 570, 10 * 24 + 12, 10 * 24 + 12);
    own->startTopLeft = {8, 8};
    own->startBottomRight = {12, 12};
    other->startTopLeft = {20, 20};
    other->startBottomRight = {25, 25};
    struct Case {
        int32_t radius;
        int near;
    };
    // The square of half-side r spans 10 - r to 10 + r; it must pass 20 to meet the rectangle.
    const Case kCases[] = {{0, 0}, {5, 0}, {10, 0}, {11, 1}, {30, 1}};
    for (const Case& c : kCases) {
        EXPECT_EQ(thePlayerList->IsNearOtherBase(o, c.radius), c.near) << c.radius;
    }
    EXPECT_EQ(thePlayerList->IsNearOtherBase(nullptr, 30), 0);
}

// ---- Enemies and alliances ---------------------------------------------------------------------

TEST(PlayerListAlliances, EnemiesAreTheOthersOutsideTheAllyList)
{
    test::AvailabilityFixture availability({{1, 400, {"[EarthTank]", "[EarthBase]"}}});
    test::WorldManagers managers;
    PlayerClass* a = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 1, 400, 1));
    PlayerClass* b = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 2, 400));
    PlayerClass* c = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 3, 400));
    test::AddObject(*a->GetObjectKind(5, 570), 1, 5, 570, a);
    GameObjectClass* bTank = test::AddObject(*b->GetObjectKind(5, 570), 2, 5, 570, b);
    test::AddObject(*b->GetObjectKind(5, 570), 3, 5, 570, b);
    GameObjectClass* cTank = test::AddObject(*c->GetObjectKind(5, 570), 4, 5, 570, c);
    EXPECT_EQ(thePlayerList->FindEnemyObjectOfCategory(a, 5), bTank);
    EXPECT_EQ(thePlayerList->SumEnemyObjectsOfCategory(a, 5), 3);
    a->AddAlly(b);
    EXPECT_EQ(thePlayerList->FindEnemyObjectOfCategory(a, 5), cTank);
    EXPECT_EQ(thePlayerList->SumEnemyObjectsOfCategory(a, 5), 1);
    EXPECT_EQ(thePlayerList->FindEnemyObjectOfCategory(b, 5)->owner, a) << "the alliance is one-way";
    EXPECT_EQ(thePlayerList->FindEnemyObjectOfCategory(a, 4), nullptr);
    EXPECT_EQ(thePlayerList->SumEnemyObjectsOfCategory(a, 4), 0);
}

TEST(PlayerListAlliances, AllyingWithEveryoneAndMirroringTheAlliedByLists)
{
    test::WorldManagers managers;
    PlayerClass* a = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 1, 400));
    PlayerClass* b = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 2, 400));
    PlayerClass* c = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 3, 400));
    thePlayerList->AllyWithEveryone(b);
    for (PlayerClass* other : {a, c}) {
        EXPECT_EQ(other->IsAlly(b), 1);
        EXPECT_EQ(other->IsAlliedBy(b), 1);
        EXPECT_EQ(b->IsAlly(other), 1);
        EXPECT_EQ(b->IsAlliedBy(other), 1);
    }
    EXPECT_EQ(a->IsAlly(c), 0);
    EXPECT_EQ(b->IsAlly(b), 0) << "not its own ally";
    thePlayerList->AllyWithEveryone(b);
    EXPECT_EQ(b->allyList->GetCount(), 2) << "each once";
    // Without a session the broadcast only makes every ally list its allied-by list, in that
    // list's order.
    a->RemoveAlliedBy(b);
    a->AddAlliedBy(c);
    a->AddAlliedBy(b);
    c->AddAlly(a);
    thePlayerList->BroadcastAlliances();
    EXPECT_EQ(a->allyList->GetAt(0), c);
    EXPECT_EQ(a->allyList->GetAt(1), b);
    EXPECT_EQ(c->IsAlly(a), 0) << "a's alliance with c was never returned";
    EXPECT_EQ(c->IsAlly(b), 1);
}

// With a session every player's alliance state toward every player of the list, itself
// too, is queued in list order: (the player, the other, 1 when its ally list holds it).
TEST(PlayerListAlliances, TheSessionIsToldEveryPairInListOrder)
{
    test::WorldManagers managers;
    test::CallLog log;
    test::RecordingGame game{log};
    NetworkSessionClass session;
    test::ScopedGlobal<NetworkSessionClass*> session_{theNetworkSession, &session};
    PlayerClass* a = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 11, 400, 1));
    PlayerClass* b = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 12, 400));
    thePlayerList->AddPlayer(Record(PlayerKind::AlienNetwork, 13, 380));
    auto sent = [&game] {
        std::vector<std::vector<int32_t>> states;
        for (const std::vector<uint8_t>& bytes : game.queued) {
            GameMessageFields m;
            EXPECT_TRUE(DecodeMessage(bytes.data(), bytes.size(), m, nullptr));
            EXPECT_EQ(m.code, MsgAllianceState);
            states.push_back({m.I(0), m.I(1), m.I(2)});
        }
        game.queued.clear();
        return states;
    };
    a->AddAlly(b);
    thePlayerList->SendAlliances(a);
    EXPECT_EQ(sent(), (std::vector<std::vector<int32_t>>{{11, 11, 0}, {11, 12, 1}, {11, 13, 0}}));
    // The broadcast sends what the ally lists hold once they mirror the allied-by lists.
    b->AddAlliedBy(a);
    thePlayerList->BroadcastAlliances();
    EXPECT_EQ(sent(), (std::vector<std::vector<int32_t>>{{11, 11, 0},
                                                         {11, 12, 0},
                                                         {11, 13, 0},
                                                         {12, 11, 1},
                                                         {12, 12, 0},
                                                         {12, 13, 0},
                                                         {13, 11, 0},
                                                         {13, 12, 0},
                                                         {13, 13, 0}}));
    thePlayerList->SendAlliances(nullptr);
    EXPECT_TRUE(sent().empty());
}

// ---- Map objects -------------------------------------------------------------------------------

// A 30 x 30 land map whose sprite-id group 0 holds, by index: 0 the Earth tank, 1 the Vizidu
// tank, 2 a rock (scenery), 3 a bridge, 4 the Earth base; the tanks' sets have 8 columns.
class MapObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<SpriteIdEntrySource> group = {
            test::FootprintEntry("VehicleDb", "m_EarthTank", 1, 1),
            test::FootprintEntry("VehicleDb", "m_AlienTank", 1, 1),
            test::FootprintEntry("EnviornmentDb", "m_Rock1", 2, 1),
            test::FootprintEntry("BridgeDb", "m_Bridge1", 1, 3),
            test::FootprintEntry("BuildingDb", "m_EarthBase", 2, 2),
            test::FootprintEntry("BuildingDb", "m_EarthBaseCase", 2, 2),
            test::FootprintEntry("BuildingDb", "m_AlienBase", 2, 2),
            test::FootprintEntry("BuildingDb", "m_AlienBaseCase", 2, 2),
        };
        group[2].xOffset = 3;
        group[3].yOffset = -2;
        catalogue.SetSpriteIds({group});
        for (int16_t kind : {570, 670}) {
            catalogue.Put(5, kind, test::NewPlainSet(1, 8, 1, 20, 20, 10, 10));
        }
        world.Grid().ownedRecords = new MapObjectListClass;
        ids.Set(&counter);
    }

    // A record of sprite-id entry (0, index) at a cell with owner and mission codes.
    void Put(int32_t index, PointClass cell, int32_t owner, int32_t mission = 0)
    {
        auto* r = new MapObjectRecordClass;
        r->spriteIdRow = 0;
        r->spriteIdColumn = index;
        r->cellX = cell.x;
        r->cellY = cell.y;
        r->ownerCode = owner;
        r->missionCode = mission;
        MapObjectListClass* records = world.Grid().ownedRecords;
        records->Add(records->GetCount(), r);
    }

    test::CatalogueFixture catalogue;
    test::AvailabilityFixture availability{{{1, 400, {"[EarthTank]", "[EarthBase]"}},
                                            {1, 380, {"[AlienTank]", "[AlienBase]"}},
                                            {1, 390, {"[EarthTank]"}}}};
    test::MapWorld world{std::vector<std::string>(30, std::string(30, '.'))};
    ObjectIdCounterClass counter;
    test::ScopedGlobal<ObjectIdCounterClass*> ids{theObjectIdCounter};
};

uint32_t theClock = 0;
uint32_t Clock()
{
    return theClock;
}

class ClockAt {
public:
    explicit ClockAt(uint32_t ms)
    {
        theClock = ms;
        platform::SetMillisecondsSource(&Clock);
    }
    ~ClockAt() { platform::SetMillisecondsSource(nullptr); }
};

// What each record makes, in record order: scenery and bridges are left to their kinds,
// records without an entry or a player of their code make nothing, nor do owners of other
// sides than 380 and 400; the first player of a code owns every object of that code.
TEST_F(MapObjects, TheSkipRulesAndTheFirstPlayerOfACode)
{
    PlayerClass* first = thePlayerList->AddPlayer(Record(PlayerKind::EarthPlayer, 1, 400, 1, 4));
    PlayerClass* second = thePlayerList->AddPlayer(Record(PlayerKind::EarthPlayer, 5, 400, 1, 6));
    PlayerClass* alien = thePlayerList->AddPlayer(Record(PlayerKind::AlienComputer, 4, 380, 0, 0));
    PlayerClass* army = thePlayerList->AddPlayer(Record(PlayerKind::EarthComputer, 3, 390, 0, 2));
    Put(0, {2, 2}, PlayerKind::EarthPlayer, 10);  // 0: the first Earth player's tank
    Put(2, {5, 5}, PlayerKind::EarthPlayer);      // 1: scenery
    Put(3, {6, 6}, PlayerKind::EarthPlayer);      // 2: a bridge
    Put(9, {7, 7}, PlayerKind::EarthPlayer);      // 3: no entry
    Put(1, {8, 8}, PlayerKind::AlienComputer, 5); // 4: the Vizidu computer's tank
    Put(0, {9, 9}, PlayerKind::EarthComputer);    // 5: an owner of side 390
    Put(1, {10, 10}, PlayerKind::AlienPlayer);    // 6: no player of code 2
    Put(0, {11, 11}, 0);                          // 7: an owner word outside the table
    Put(0, {12, 12}, PlayerKind::EarthPlayer);    // 8: the first Earth player's again
    ClockAt clock(0);
    thePlayerList->CreateMapObjects(&world.Grid());
    ASSERT_EQ(first->CountObjects(5, 570), 2);
    EXPECT_EQ(second->CountObjects(5, 570), 0);
    EXPECT_EQ(army->CountObjects(5, 570), 0);
    ASSERT_EQ(alien->CountObjects(5, 670), 1);
    const GameObjectClass* tank = first->GetObjectKind(5, 570)->GetFirstObject();
    EXPECT_EQ(tank->id, 1u) << "ids only for what is made";
    EXPECT_EQ(tank->behaviour, 10) << "the mission code";
    EXPECT_EQ(tank->colour, 4);
    EXPECT_EQ(tank->isLocal, 1u);
    EXPECT_EQ(tank->action, 0);
    EXPECT_EQ(tank->lifeState, LifeState::Alive);
    EXPECT_EQ(tank->order, kNoOrder);
    // The entry's position for the cell: the centre less the set's hot spot.
    EXPECT_EQ(tank->posX, 2 * 24 + 12 - 10);
    EXPECT_EQ(tank->posY, 2 * 24 + 12 - 10);
    const GameObjectClass* alienTank = alien->GetObjectKind(5, 670)->GetFirstObject();
    EXPECT_EQ(alienTank->id, 2u);
    EXPECT_EQ(alienTank->behaviour, 5);
    EXPECT_EQ(alienTank->isLocal, 0u);
    EXPECT_EQ(alienTank->colour, 0);
}

// Each record's column is one draw over the set's 8 columns from a source seeded with the
// millisecond clock plus the record's index. By hand for seed 0: 0 x 25173 + 13849 = 13849,
// 13849 / 65535 is 21 %, 8 x 21 / 100 = 1: column 1. Seeds 4 and 7 give 5 and 7, seeds 1000,
// 1004 and 1007 give 2, 6 and 0.
TEST_F(MapObjects, TheColumnIsDrawnFromTheClockAndTheRecordsIndex)
{
    PlayerClass* p = thePlayerList->AddPlayer(Record(PlayerKind::EarthPlayer, 1, 400, 1));
    Put(0, {2, 2}, PlayerKind::EarthPlayer);
    Put(2, {5, 5}, PlayerKind::EarthPlayer);
    Put(2, {5, 8}, PlayerKind::EarthPlayer);
    Put(3, {6, 6}, PlayerKind::EarthPlayer);
    Put(0, {8, 8}, PlayerKind::EarthPlayer);
    Put(2, {5, 12}, PlayerKind::EarthPlayer);
    Put(3, {6, 14}, PlayerKind::EarthPlayer);
    Put(0, {9, 9}, PlayerKind::EarthPlayer);
    for (const auto& [ms, columns] :
         std::vector<std::pair<uint32_t, std::vector<int16_t>>>{{0, {1, 5, 7}}, {1000, {2, 6, 0}}}) {
        ClockAt clock(ms);
        thePlayerList->CreateMapObjects(&world.Grid());
        std::vector<int16_t> drawn;
        ObjectKindClass* kind = p->GetObjectKind(5, 570);
        for (GameObjectClass* o : kind->objects) {
            drawn.push_back(o->column);
            o->action = 115;
        }
        kind->RemoveDeadObjects();
        EXPECT_EQ(drawn, columns) << ms;
    }
}

TEST_F(MapObjects, SceneryAndBridgesGoToTheirKinds)
{
    SceneryKindClass scenery;
    BridgeKindClass bridges;
    test::ScopedGlobal<SceneryKindClass*> sceneryKind{theSceneryKind, &scenery};
    test::ScopedGlobal<BridgeKindClass*> bridgeKind{theBridgeKind, &bridges};
    thePlayerList->AddPlayer(Record(PlayerKind::EarthPlayer, 1, 400, 1));
    Put(2, {5, 5}, 0, 10);                    // a rock: the mission code means nothing to it
    Put(3, {6, 6}, 0, 27);                    // "FILLEDORE": marked for demolition
    Put(0, {2, 2}, PlayerKind::EarthPlayer);  // a tank, the players'
    Put(3, {9, 6}, 0, 10);                    // "ATTACK": placed collapsed
    Put(3, {12, 6}, PlayerKind::EarthPlayer); // a standing bridge, whoever the record names
    thePlayerList->PlaceMapScenery();
    thePlayerList->PlaceMapBridges();
    ASSERT_EQ(scenery.objects.GetCount(), 1);
    const GameObjectClass* rock = scenery.objects.GetHead();
    EXPECT_EQ(rock->category, 9);
    EXPECT_EQ(rock->kind, 1141);
    EXPECT_EQ(rock->owner, nullptr);
    EXPECT_EQ(rock->behaviour, 0);
    EXPECT_EQ(rock->lifeState, LifeState::Alive);
    EXPECT_EQ(rock->order, kNoOrder);
    EXPECT_EQ(rock->isLocal, 1u);
    EXPECT_EQ(rock->colour, 0);
    // Structures stand at the cell's corner plus the entry's offset; the target is the spot.
    EXPECT_EQ(rock->posX, 5 * 24 + 3);
    EXPECT_EQ(rock->posY, 5 * 24);
    EXPECT_EQ(rock->targetX, rock->posX);
    EXPECT_EQ(rock->targetY, rock->posY);
    EXPECT_EQ(rock->id, 1u);
    ASSERT_EQ(bridges.objects.GetCount(), 3);
    std::vector<const GameObjectClass*> b;
    for (const GameObjectClass* o : bridges.objects) {
        b.push_back(o);
    }
    EXPECT_EQ(b[0]->posX, 6 * 24);
    EXPECT_EQ(b[0]->posY, 6 * 24 - 2);
    EXPECT_EQ(b[0]->behaviour, 27);
    EXPECT_EQ(b[0]->action, 0);
    EXPECT_EQ(b[0]->category, 24);
    EXPECT_EQ(b[0]->kind, 1200);
    EXPECT_EQ(b[1]->behaviour, 0);
    EXPECT_EQ(b[1]->action, 3) << "collapsed";
    EXPECT_EQ(b[1]->sequence, 3);
    EXPECT_EQ(b[1]->hitPoints, 0);
    EXPECT_EQ(b[2]->action, 0);
    EXPECT_EQ(b[2]->owner, nullptr);
    EXPECT_EQ(b[2]->id, 4u) << "ids in placement order: the rock, then the bridges";
    EXPECT_EQ(thePlayerList->FindObject(-1, 9, 0, 1), rock);
}

// ---- Start corners and start units -------------------------------------------------------------

TEST_F(MapObjects, StartCorners)
{
    struct Case {
        int32_t index;
        PointClass expected;
    };
    // On the 30 x 30 map: W - 10 = 20, W / 2 = 15.
    // clang-format off
    const Case kCases[] = {
        {0, {10, 10}}, {1, {20, 20}}, {2, {20, 10}}, {3, {10, 20}},
        {4, {15, 10}}, {5, {20, 15}}, {6, {10, 15}}, {7, {15, 20}},
        {8, {10, 10}}, {-1, {15, 20}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(thePlayerList->GetStartCorner(c.index), c.expected) << c.index;
    }
    // A map smaller than the corners: clamped.
    test::MapWorld small(std::vector<std::string>(6, std::string(8, '.')));
    EXPECT_EQ(thePlayerList->GetStartCorner(0), (PointClass{7, 5}));
    EXPECT_EQ(thePlayerList->GetStartCorner(1), (PointClass{0, 0}));
    EXPECT_EQ(thePlayerList->GetStartCorner(4), (PointClass{4, 5}));
}

class ListStartUnits : public MapObjects {
protected:
    void SetUp() override
    {
        MapObjects::SetUp();
        std::vector<SpriteIdEntrySource> extra;
        for (const char* member : {"m_EarthConstructionTruck", "m_AlienConstructionShip"}) {
            extra.push_back(test::FootprintEntry("VehicleDb", member, 1, 1));
        }
        for (int16_t kind : {720, 620}) {
            catalogue.Put(5, kind, test::NewPlainSet(1, 8, 1, 20, 20, 10, 10));
        }
        std::vector<SpriteIdEntrySource> group = {
            test::FootprintEntry("VehicleDb", "m_EarthTank", 1, 1),
            test::FootprintEntry("VehicleDb", "m_AlienTank", 1, 1),
            test::FootprintEntry("BuildingDb", "m_EarthBase", 2, 2),
            test::FootprintEntry("BuildingDb", "m_EarthBaseCase", 2, 2),
        };
        group.insert(group.end(), extra.begin(), extra.end());
        catalogue.SetSpriteIds({group});
    }

    CellSearchClass search;
    test::ScopedGlobal<CellSearchClass*> search_{theCellSearch, &search};
    AIClass ai;
    test::ScopedGlobal<AIClass*> ai_{theAI, &ai};
    test::AvailabilityFixture units{{{1, 400, {"[EarthTank]", "[EarthConstructionTruck]", "[EarthBase]"}},
                                     {1, 380, {"[AlienTank]", "[AlienConstructionTruck]"}}}};
};

// Every player in list order from the first corner on, wrapping after 8: more than eight
// players start at corners again. Earth players' base (70) has a footprint and is sited; the
// Vizidu players lack both bases and start at their corner itself.
TEST_F(ListStartUnits, CornersInListOrderFromTheFirst)
{
    std::vector<PlayerClass*> players;
    for (int32_t i = 0; i < 9; ++i) {
        const bool earth = i % 2 == 0;
        players.push_back(thePlayerList->AddPlayer(
            Record(earth ? PlayerKind::EarthComputer : PlayerKind::AlienComputer, i + 1, earth ? 400 : 380)));
    }
    thePlayerList->CreateStartUnits(6, 2);
    const int32_t corners[9] = {6, 7, 0, 1, 2, 3, 4, 5, 6};
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const bool earth = i % 2 == 0;
        const ObjectKindClass* truck = players[static_cast<size_t>(i)]->GetObjectKind(5, earth ? 720 : 620);
        const ObjectKindClass* tank = players[static_cast<size_t>(i)]->GetObjectKind(5, earth ? 570 : 670);
        ASSERT_EQ(truck->objects.GetCount(), 1);
        ASSERT_EQ(tank->objects.GetCount(), 1);
        const PointClass corner = thePlayerList->GetStartCorner(corners[i]);
        const GameObjectClass* t = truck->GetFirstObject();
        EXPECT_LE(std::abs(t->centreX / 24 - corner.x), 7);
        EXPECT_LE(std::abs(t->centreY / 24 - corner.y), 7);
    }
}

// The base site from a corner: the corner itself when the footprint fits, else the rings
// around it, 4 cells wider each time, their sides stepped by the footprint (2 x 2 here).
TEST_F(ListStartUnits, TheBaseSiteSearchesRingsAroundTheCorner)
{
    PlayerClass* p = thePlayerList->AddPlayer(Record(PlayerKind::EarthComputer, 1, 400));
    EXPECT_EQ(ai.FindBuildSite(p, 10, 10, 4, 70), (PointClass{10, 10}));
    // Ore under the corner: the first ring has origin (8, 8) and side 4; its top row is tried
    // at (8, 8) and (10, 8).
    EffectClass* ore = new EffectClass(0, Category::OreDeposit, kOreDepositKind, 0, 0, 0, 0);
    ore->centreX = 10 * 24 + 12;
    ore->centreY = 10 * 24 + 12;
    OreDepositListClass deposits;
    deposits.AddTail(ore);
    test::ScopedGlobal<OreDepositListClass*> depositsSet{theOreDepositList, &deposits};
    EXPECT_EQ(ai.FindBuildSite(p, 10, 10, 4, 70), (PointClass{8, 8}));
    // With that top row marked, the right column follows: (11, 9), whose footprint misses the
    // ore at (10, 10).
    for (int32_t x = 8; x <= 11; ++x) {
        world.Grid().GetCell(x, 8)->footprintByte = 11;
    }
    EXPECT_EQ(ai.FindBuildSite(p, 10, 10, 4, 70), (PointClass{11, 9}));
    // That one blocked too: the right column's next probe is a footprint further down.
    world.Grid().GetCell(12, 9)->footprintByte = 11;
    EXPECT_EQ(ai.FindBuildSite(p, 10, 10, 4, 70), (PointClass{11, 11}));
    // A kind without a case footprint has no site, nor has one whose footprint has no
    // columns (a damaged file), which the rings could never step along.
    EXPECT_EQ(ai.FindBuildSite(p, 10, 10, 4, 80), (PointClass{-1, -1}));
    catalogue.SetSpriteIds({{test::FootprintEntry("BuildingDb", "m_EarthBase", 2, 2),
                             test::FootprintEntry("BuildingDb", "m_EarthBaseCase", 0, 2)}});
    EXPECT_EQ(ai.FindBuildSite(p, 10, 10, 4, 70), (PointClass{-1, -1}));
    catalogue.SetSpriteIds({{test::FootprintEntry("BuildingDb", "m_EarthBase", 2, 2),
                             test::FootprintEntry("BuildingDb", "m_EarthBaseCase", 2, 2)}});
    // Nowhere to stand on the whole map: the rings end once they pass the map's size.
    for (int32_t x = 0; x < 30; ++x) {
        for (int32_t y = 0; y < 30; ++y) {
            world.Grid().GetCell(x, y)->terrainWords[0] = 2;
        }
    }
    EXPECT_EQ(ai.FindBuildSite(p, 10, 10, 4, 70), (PointClass{-1, -1}));
}

// ---- Network flags -----------------------------------------------------------------------------

TEST(NetworkFlags, PresenceAndRemotePlayersByGameMode)
{
    struct Case {
        int32_t mode;
        bool remoteActive;
        int present; // IsPlayerPresent of the remote network player
        int campaignPresent;
        int activeRemote;
    };
    // Single player: nobody is present; skirmish: everybody is; network: the active flag.
    // clang-format off
    const Case kCases[] = {
        {GameMode::SinglePlayer, true, 0, 0, 1},
        {GameMode::Skirmish, false, 1, 1, 1},
        {GameMode::Network, true, 1, 0, 1},
        {GameMode::Network, false, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        test::WorldManagers managers;
        thePlayerList->gameMode = c.mode;
        thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 1, 400, 1));
        auto* remote = static_cast<NetworkPlayerClass*>(
            thePlayerList->AddPlayer(Record(PlayerKind::AlienNetwork, 2, 380, 0)));
        PlayerClass* computer = thePlayerList->AddPlayer(Record(PlayerKind::AlienComputer, 3, 380));
        remote->active = c.remoteActive ? 1 : 0;
        EXPECT_EQ(thePlayerList->IsPlayerPresent(remote), c.present);
        EXPECT_EQ(thePlayerList->IsPlayerPresent(computer), c.campaignPresent) << "no network fields";
        EXPECT_EQ(thePlayerList->HasActiveRemotePlayer(), c.activeRemote);
    }
    // A campaign's players are never active.
    test::WorldManagers managers;
    thePlayerList->AddPlayer(Record(PlayerKind::EarthPlayer, 1, 400));
    thePlayerList->AddPlayer(Record(PlayerKind::AlienComputer, 4, 380));
    EXPECT_EQ(thePlayerList->HasActiveRemotePlayer(), 0);
    EXPECT_EQ(thePlayerList->CountActivePlayers(), 0);
    EXPECT_EQ(thePlayerList->GetHostPlayer(), nullptr);
    EXPECT_EQ(thePlayerList->IsLocalHost(), 0);
}

TEST(NetworkFlags, ReadyStartedTurnsAndTheHost)
{
    test::WorldManagers managers;
    test::ScopedGlobal<uint32_t> turn{theTurnNumber, 0};
    auto add = [](int32_t id, int32_t local) {
        return static_cast<NetworkPlayerClass*>(
            thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, id, 400, local)));
    };
    // No active player: no host, and this machine is not it.
    EXPECT_EQ(thePlayerList->GetHostPlayer(), nullptr);
    EXPECT_EQ(thePlayerList->IsLocalHost(), 0);
    NetworkPlayerClass* a = add(1, 0);
    NetworkPlayerClass* b = add(2, 1);
    NetworkPlayerClass* twin = add(2, 0); // a second player of id 2
    EXPECT_EQ(thePlayerList->GetHostPlayer(), a);
    EXPECT_EQ(thePlayerList->IsLocalHost(), 0);
    EXPECT_EQ(thePlayerList->CountActivePlayers(), 3);
    // Ready: every player of the id.
    thePlayerList->SetPlayerReady(1);
    EXPECT_EQ(thePlayerList->AreAllPlayersReady(), 0);
    thePlayerList->SetPlayerReady(2);
    EXPECT_EQ(twin->ready, 1);
    EXPECT_EQ(thePlayerList->AreAllPlayersReady(), 1);
    // Started and turns: the first active player of the id only.
    thePlayerList->SetPlayerStarted(2);
    EXPECT_EQ(b->started + twin->started, 1);
    EXPECT_EQ(thePlayerList->AllPlayersStarted(), 0);
    theTurnNumber = 1;
    thePlayerList->CountPlayerTurn(1);
    thePlayerList->CountPlayerTurn(2);
    EXPECT_EQ(b->turnCount, 1);
    EXPECT_EQ(twin->turnCount, 0);
    EXPECT_EQ(thePlayerList->AllPlayersAtTurn(), 0);
    // The first one leaves: the host moves on, and a left player's counts matter no more.
    thePlayerList->SetPlayerLeft(1);
    EXPECT_EQ(a->active, 0);
    EXPECT_EQ(a->turnCount, 1);
    EXPECT_EQ(a->firstAck + a->secondAck, 2);
    EXPECT_EQ(thePlayerList->GetHostPlayer(), b);
    EXPECT_EQ(thePlayerList->IsLocalHost(), 1);
    thePlayerList->CountPlayerTurn(1);
    EXPECT_EQ(a->turnCount, 1) << "an inactive player's turns are not counted";
    twin->turnCount = 1;
    EXPECT_EQ(thePlayerList->AllPlayersAtTurn(), 1);
    theTurnNumber = 2;
    b->turnCount = 2;
    twin->turnCount = 2;
    EXPECT_EQ(thePlayerList->AllPlayersAtTurn(), 1) << "the one that left stays behind at 1";
    twin->active = 0;
    thePlayerList->SetPlayerStarted(2);
    EXPECT_EQ(thePlayerList->AllPlayersStarted(), 1);
    // Acknowledgements: an id without an active player answers 1.
    EXPECT_EQ(thePlayerList->IsFirstAckDone(2), 0);
    thePlayerList->SetFirstAck(2);
    EXPECT_EQ(thePlayerList->IsFirstAckDone(2), 1);
    EXPECT_EQ(thePlayerList->IsSecondAckDone(2), 0);
    thePlayerList->SetSecondAck(2);
    EXPECT_EQ(thePlayerList->IsSecondAckDone(2), 1);
    EXPECT_EQ(thePlayerList->IsFirstAckDone(77), 1);
    EXPECT_EQ(thePlayerList->IsSecondAckDone(1), 1) << "the one that left";
}

// A player that leaves becomes everybody's mutual ally, so that nobody counts its objects
// as enemies any more.
TEST(NetworkFlags, APlayerWhoLeavesIsEverybodysAlly)
{
    test::AvailabilityFixture availability({{1, 400, {"[EarthTank]"}}});
    test::WorldManagers managers;
    thePlayerList->gameMode = GameMode::Network;
    PlayerClass* a = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 1, 400, 1));
    PlayerClass* b = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 2, 400, 0));
    PlayerClass* c = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 3, 400, 0));
    test::AddObject(*b->GetObjectKind(5, 570), 1, 5, 570, b);
    ASSERT_EQ(thePlayerList->SumEnemyObjectsOfCategory(a, 5), 1);
    thePlayerList->SetPlayerLeft(2);
    for (PlayerClass* other : {a, c}) {
        EXPECT_EQ(other->IsAlly(b), 1);
        EXPECT_EQ(b->IsAlly(other), 1);
        EXPECT_EQ(other->IsAlliedBy(b), 1);
    }
    EXPECT_EQ(thePlayerList->SumEnemyObjectsOfCategory(a, 5), 0);
    EXPECT_EQ(thePlayerList->FindEnemyObjectOfCategory(c, 5), nullptr);
    EXPECT_EQ(thePlayerList->IsPlayerPresent(b), 0);
    // The alliance survives the next broadcast: the allied-by lists hold it too.
    thePlayerList->BroadcastAlliances();
    EXPECT_EQ(a->IsAlly(b), 1);
    thePlayerList->SetPlayerLeft(99);
    EXPECT_EQ(a->allyList->GetCount(), 1);
}

// ---- Results -----------------------------------------------------------------------------------

TEST(Results, TheLocalPlayerFirstThenTheOthersInListOrder)
{
    test::WorldManagers managers;
    PlayerClass* a = thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 10, 410, 0, 1, "One"));
    PlayerClass* b = thePlayerList->AddPlayer(Record(PlayerKind::AlienNetwork, 20, 360, 1, 2, "Two"));
    thePlayerList->AddPlayer(Record(PlayerKind::EarthNetwork, 30, 390, 0, 3, "Three"));
    b->unitsDestroyed = 4;
    b->unitsLost = 5;
    b->buildingsDestroyed = 6;
    b->buildingsLost = 7;
    b->oreObtained = 80;
    a->unitsLost = 1;
    ResultListClass results;
    results.Build();
    ASSERT_EQ(results.GetCount(), 3);
    std::vector<int32_t> ids;
    for (ObjectBaseClass* item : results) {
        ids.push_back(static_cast<ResultRecordClass*>(item)->networkId);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{20, 10, 30}));
    const ResultRecordClass* first = results.GetFirstRecord();
    EXPECT_EQ(first->name, "Two");
    EXPECT_EQ(first->sideCode, 360);
    EXPECT_EQ(first->colour, 2);
    EXPECT_EQ(first->unitsDestroyed, 4);
    EXPECT_EQ(first->unitsLost, 5);
    EXPECT_EQ(first->buildingsDestroyed, 6);
    EXPECT_EQ(first->buildingsLost, 7);
    EXPECT_EQ(first->oreObtained, 80);
    EXPECT_EQ(first->score, 0);
    EXPECT_EQ(static_cast<ResultRecordClass*>(results.GetAt(1))->name, "One");
    // Without a local player the list order stands.
    b->localFlag = 0;
    ResultListClass again;
    again.Build();
    EXPECT_EQ(again.GetFirstRecord()->networkId, 10);
}

// ---- The radar planes --------------------------------------------------------------------------

// The planes are rebuilt around the objects of the players in the local player's ally list,
// not around anyone else's.
TEST(RadarPlanes, TheLocalPlayersAlliesAreRevealed)
{
    test::DefaultGameData data;
    test::AvailabilityFixture availability({{1, 400, {"[EarthSoldier]"}}});
    test::MapWorld world(std::vector<std::string>(30, std::string(30, '.')));
    world.Grid().curtainOn = 1;
    DarkCurtainClass curtain;
    test::ScopedGlobal<DarkCurtainClass*> curtainSet{theDarkCurtain, &curtain};
    test::ScopedGlobal<int32_t> lineOfSight{theLineOfSight, 1};
    PlayerClass* local = world.Player(0);
    local->localFlag = 1;
    PlayerClass* ally = world.Player(1);
    PlayerClass* stranger = world.Player(2);
    local->AddAlly(ally);
    const PointClass cells[] = {{3, 3}, {15, 15}, {26, 26}};
    PlayerClass* owners[] = {local, ally, stranger};
    for (int i = 0; i < 3; ++i) {
        test::AddObject(*owners[i]->GetObjectKind(2, 430), static_cast<uint32_t>(i + 1), 2, 430, owners[i],
                        cells[i].x * 24 + 12, cells[i].y * 24 + 12);
    }
    curtain.RebuildPlanes();
    EXPECT_EQ(world.Grid().uncoveredPlane[15][15], 19) << "the ally";
    EXPECT_EQ(world.Grid().visiblePlane[15][15], 19);
    EXPECT_EQ(world.Grid().uncoveredPlane[3][3], 0) << "the local player is not in its own ally list";
    EXPECT_EQ(world.Grid().uncoveredPlane[26][26], 0) << "a stranger";
    local->RemoveAlly(ally);
    curtain.RebuildPlanes();
    EXPECT_EQ(world.Grid().uncoveredPlane[15][15], 0);
}

} // namespace
