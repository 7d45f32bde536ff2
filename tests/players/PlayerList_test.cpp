// Players and the player list: the lookups of players, kinds and objects in list order,
// alliances, the home cell, and what the list does for an object that goes away.
#include "kinds/ObjectKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "play/control/PlayerControl.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test sets up its own world and players, adds objects through this helper, and then asks the
// player list, a player or a controller for an answer. Fixtures come before the players that
// depend on them, and being locals they are destroyed in reverse order. Several tests go on
// changing the same objects from one check to the next, so the order of their statements is part
// of what they check.
GameObjectClass* Add(ObjectKindClass* kind, uint32_t id, int16_t category, int16_t kindId, PlayerClass* owner,
                     int32_t x = 0, int32_t y = 0)
{
    return test::AddObject(*kind, id, category, kindId, owner, x, y);
}

TEST(PlayerList, PlayersAreFoundFirstInListOrder)
{
    test::WorldManagers managers;
    PlayerClass* remote = managers.AddPlayer(5);
    PlayerClass* local = managers.AddPlayer(6, Side::Vizidu, 1);
    // Shares id 5 with the first player and the local flag with the second, so both lookups have a
    // later match that must lose to the earlier one.
    PlayerClass* secondLocal = managers.AddPlayer(5, Side::Vizidu, 1);
    EXPECT_EQ(thePlayerList->FindPlayerByNetId(5), remote);
    EXPECT_EQ(thePlayerList->FindPlayerByNetId(6), local);
    EXPECT_EQ(thePlayerList->FindPlayerByNetId(7), nullptr);
    EXPECT_EQ(thePlayerList->GetLocalPlayer(), local);
    EXPECT_NE(secondLocal, local);
    EXPECT_EQ(remote->computerFlag, 0);
    EXPECT_EQ(managers.AddPlayer(8, Side::Earth, 0, PlayerKind::EarthComputer)->computerFlag, 1);
    EXPECT_EQ(managers.AddPlayer(9, Side::Earth, 0, PlayerKind::EarthNetwork)->computerFlag, 0);
}

TEST(PlayerList, ObjectsAreFoundByOwnerCategoryKindAndId)
{
    test::AvailabilityFixture availability({{1, 400, {"[EarthTank]"}}});
    test::WorldManagers managers;
    PlayerClass* first = managers.AddPlayer(5);
    PlayerClass* twin = managers.AddPlayer(5); // the same network id: never searched
    PlayerClass* other = managers.AddPlayer(6);
    GameObjectClass* tank = Add(first->GetObjectKind(5, 570), 40, 5, 570, first);
    // Object 41 does exist, but under the second player with id 5, so looking up player 5 with id
    // 41 must give null.
    Add(twin->GetObjectKind(5, 570), 41, 5, 570, twin);
    // Reuses id 40: an object id alone does not identify an object, and the player, category and
    // kind tell this one from the tank.
    GameObjectClass* barrier = Add(other->GetObjectKind(4, 316), 40, 4, 316, other);
    struct Case {
        const char* name;
        int32_t player;
        int16_t category, kind;
        uint32_t id;
        GameObjectClass* expected;
    };
    // clang-format off
    const Case kCases[] = {
        {"the tank", 5, 5, 570, 40, tank},
        {"the first player of the id only", 5, 5, 570, 41, nullptr},
        {"another player's object of that id", 6, 4, 316, 40, barrier},
        {"no such player", 7, 5, 570, 40, nullptr},
        {"no such table", 5, 9, 570, 40, nullptr},
        {"no such kind", 5, 5, 670, 40, nullptr},
        {"no such object", 5, 5, 570, 42, nullptr},
        {"a category outside the catalogue", 5, 24, 570, 40, nullptr},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(thePlayerList->FindObject(c.player, c.category, c.kind, c.id), c.expected) << c.name;
    }
    EXPECT_EQ(thePlayerList->GetKindOfPlayer(5, 5, 570), first->GetObjectKind(5, 570));
    EXPECT_EQ(thePlayerList->GetKindOfPlayer(9, 5, 570), nullptr);
    EXPECT_EQ(thePlayerList->GetKindOfPlayer(5, 5, 670), nullptr);

    // Scenery is found in the scenery kind whatever the player id.
    SceneryKindClass scenery;
    GameObjectClass* tree = Add(&scenery, 77, 9, 1141, nullptr);
    // The tree is already in its kind here, but the lookup reaches scenery through theSceneryKind,
    // which is not set to that kind until the next line.
    EXPECT_EQ(thePlayerList->FindObject(5, 9, 1141, 77), nullptr) << "no scenery kind";
    test::ScopedGlobal<SceneryKindClass*> sceneryKind(theSceneryKind, &scenery);
    // Neither player -1 nor kind 0 matches the tree, which was added as kind 1141; within category
    // 9 the object id decides.
    EXPECT_EQ(thePlayerList->FindObject(-1, 9, 0, 77), tree);
    EXPECT_EQ(thePlayerList->FindObject(5, 9, 1141, 78), nullptr);
}

TEST(PlayerList, AlliancesAreOneWayAndListEachPlayerOnce)
{
    test::WorldManagers managers;
    PlayerClass* a = managers.AddPlayer(1);
    PlayerClass* b = managers.AddPlayer(2);
    a->AddAlly(b);
    a->AddAlly(b);
    EXPECT_EQ(a->allyList->GetCount(), 1);
    EXPECT_EQ(a->IsAlly(b), 1);
    EXPECT_EQ(b->IsAlly(a), 0);
    EXPECT_EQ(a->IsAlly(nullptr), 0);
    a->RemoveAlly(b);
    // One removal is enough after two adds, because the second add stored nothing.
    EXPECT_EQ(a->IsAlly(b), 0);
}

TEST(PlayerList, TheHomeCell)
{
    test::CellSizeFixture cellSize(24, 24);
    test::AvailabilityFixture availability(
        {{1, 400, {"[EarthPowerPlant]", "[EarthWarFactory]", "[AlienWarFactory]", "[EarthBase]"}}});
    // 40 rows of 50 characters give columns 0 to 49 and rows 0 to 39, the limits that the clamped
    // results below come from.
    test::MapWorld world(std::vector<std::string>(40, std::string(50, '.')));
    PlayerClass* p = world.Player(1);
    EXPECT_EQ(p->GetHomeCell(), (PointClass{-1, -1})) << "nothing set";
    p->startTopLeft = {60, 4};
    p->startBottomRight = {70, 9};
    // Column 60 is cut to 49, while row 4 is in range and stays.
    EXPECT_EQ(p->GetHomeCell(), (PointClass{49, 4})) << "the start corner, clamped";
    // A base is no anchor; a power plant (150) is, a war factory (180) comes before it.
    Add(p->GetObjectKind(4, 70), 1, 4, 70, p, 5 * 24, 5 * 24);
    EXPECT_EQ(p->GetHomeCell(), (PointClass{49, 4}));
    // The position is (485, 725); divided by the cell size of 24 this gives cell (20, 30), and the
    // extra 5 in each direction is dropped.
    GameObjectClass* plant = Add(p->GetObjectKind(4, 150), 2, 4, 150, p, 20 * 24 + 5, 30 * 24 + 5);
    EXPECT_EQ(p->GetHomeCell(), (PointClass{20, 30}));
    GameObjectClass* factory = Add(p->GetObjectKind(4, 180), 3, 4, 180, p, 8 * 24, 9 * 24);
    factory->lifeState = 1;
    EXPECT_EQ(p->GetHomeCell(), (PointClass{20, 30})) << "an unfinished factory is no anchor";
    factory->lifeState = 2;
    // Once its lifeState is 2 the factory wins over the plant that was added before it, so the
    // kind sets the precedence, not the order of creation.
    EXPECT_EQ(p->GetHomeCell(), (PointClass{8, 9}));
    // The first anchor of the order decides: behaviour 30 means no home at all.
    Add(p->GetObjectKind(4, 140), 4, 4, 140, p, 1 * 24, 1 * 24)->behaviour = 30;
    // The search stops at this object: it falls back neither to the factory at (8, 9) nor to the
    // start corner.
    EXPECT_EQ(p->GetHomeCell(), (PointClass{-1, -1}));
    // The override comes first, clamped.
    p->homeCellOverride = {-4, 55};
    // Column -4 is raised to 0 and row 55 cut to 39. The object with behaviour 30 is still there,
    // so the override is taken before any anchor is considered.
    EXPECT_EQ(p->GetHomeCell(), (PointClass{0, 39}));
    (void)plant;
}

TEST(PlayerList, AnObjectThatGoesIsNoControllersSingleSelection)
{
    test::WorldManagers managers;
    PlayerClass* a = managers.AddPlayer(1);
    PlayerClass* b = managers.AddPlayer(2);
    ObjectKindClass kind;
    GameObjectClass* o = Add(&kind, 1, 5, 570, a);
    GameObjectClass* other = Add(&kind, 2, 5, 570, a);
    o->selection = 2;
    a->controller->singleSelection = o;
    a->controller->state = 2;
    b->controller->singleSelection = o;
    b->controller->state = 6;
    // Clearing an object that no controller holds must leave the other selection alone.
    thePlayerList->ClearSelection(other);
    EXPECT_EQ(a->controller->singleSelection, o);
    // A single call reaches the controllers of both players, and their different states, 2 and 6,
    // both end as 1.
    thePlayerList->ClearSelection(o);
    EXPECT_EQ(a->controller->singleSelection, nullptr);
    EXPECT_EQ(b->controller->singleSelection, nullptr);
    EXPECT_EQ(a->controller->state, 1);
    EXPECT_EQ(b->controller->state, 1);
    EXPECT_EQ(o->selection, 1);
    // The selection list keeps the object until the controller is told.
    a->controller->selectionList->AddTail(o);
    EXPECT_EQ(a->controller->RemoveFromSelection(o), 1);
    // The first call took the object out, so a repeated call finds nothing and reports 0.
    EXPECT_EQ(a->controller->RemoveFromSelection(o), 0);
}

} // namespace
