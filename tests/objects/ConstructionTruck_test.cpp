// The Earth construction truck builds a structure on a generated map, ticked as the world
// ticks: it drives next to the site, turns to it, raises its crane, turns the crane to the
// site, works until the building stands, then turns the crane back, folds it and stands.
#include "data/SpriteCatalog.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/vehicles/VehicleKinds.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/production/UnitGroup.h"
#include "players/Player.h"
#include "support/Scenario.h"
#include "tests/objects/ActionWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using test::NewActionSet;
using test::SequenceShape;

constexpr int16_t kTruck = 720;
constexpr int16_t kSite = 100;
constexpr int16_t kWork = 60; // the build item's total time

// The truck: sequences 0 to 14 of 24 directions, moving (1) in two frames, working (9) in
// two, the crane raising (14) in three; sequence 4 is the crane.
SpriteSetClass* TruckSet()
{
    std::vector<SequenceShape> shapes(15, SequenceShape{24, 1});
    shapes[1] = {24, 2};
    shapes[9] = {24, 2};
    shapes[14] = {24, 3};
    return NewActionSet(shapes, true, 4);
}

TEST(ConstructionTruck, BuildsAStructureAndFoldsItsCraneAfterwards)
{
    std::vector<std::string> rows = test::GeneratedRows(24, 8, 3);
    for (int y = 8; y <= 12; ++y) {
        for (int x = 3; x <= 12; ++x) {
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
        }
    }
    test::ScenarioWorld world(rows, 5);
    test::UnitRows data;
    data.Add(kTruck, 0, 100);
    PlayerClass* player = world.Player(0);
    player->kindCatalog->GetTable(5)->AddKind(kTruck, new EarthConstructionTruckKindClass);
    theSpriteCatalog->Put(5, kTruck, TruckSet());
    theSpriteCatalog->AddRow(4);
    theSpriteCatalog->Put(4, kSite, NewActionSet({{1, 1}, {1, 1}, {4, 1}}));

    GameObjectClass* site = world.AddBuilding(0, {10, 10}, kSite);
    GameObjectClass* truck = world.AddVehicle(0, {4, 10}, kTruck);
    ASSERT_NE(site, nullptr);
    ASSERT_NE(truck, nullptr);
    truck->hitPoints = 100;
    BuildItemClass item(player, 4, kSite, 0, 0, 0);
    item.totalTime = kWork;
    item.object = site;
    site->lifeState = LifeState::Arriving;
    site->action = 2;
    site->sequence = 2;
    site->buildItem = &item;
    truck->buildItem = &item;
    item.group->AddTail(truck);
    theOrderProcessor->GiveOrder(truck, 1013, 9 * 24 + 12, 10 * 24 + 12, site);

    std::vector<int16_t> actions;
    auto note = [&]() {
        if (actions.empty() || actions.back() != truck->action) {
            actions.push_back(truck->action);
        }
    };
    int32_t tick = 0;
    for (; tick < 1500 && item.progress < kWork; ++tick) {
        world.Tick();
        note();
        // The build menu's step: the work advances while the truck works at the site.
        if (truck->action == 9) {
            ++item.progress;
        }
    }
    ASSERT_EQ(item.progress, kWork) << "truck action " << truck->action << " order " << truck->order;
    EXPECT_GE(test::CellOfObject(truck).x, 8);
    // The building stands; the item sends its builders off (order 1003).
    site->lifeState = LifeState::Alive;
    site->action = 0;
    site->buildItem = nullptr;
    item.Reset();
    for (int32_t i = 0; i < 300 && !(truck->action == 0 && truck->order == kNoOrder); ++i) {
        world.Tick();
        note();
    }
    EXPECT_EQ(truck->action, 0);
    EXPECT_EQ(truck->sequence, 0);
    // Crane up (14), to the site (123), work (9), back (124), folded (125), standing.
    const std::vector<int16_t> tail(actions.end() - std::min<size_t>(actions.size(), 6), actions.end());
    EXPECT_EQ(tail, (std::vector<int16_t>{14, 123, 9, 124, 125, 0}));
}

} // namespace
