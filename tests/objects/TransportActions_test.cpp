// The carriers on a generated map: five passengers put out one by one, each only once the one
// before has reached its place; a cargo record of a kind its player lacks is skipped; the
// porter's trip underground ends facing 9, the quaker's without digging or surfacing.
#include "core/ObjectRef.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/VehicleKind.h"
#include "map/CellSearch.h"
#include "map/FlightPath.h"
#include "objects/WorldServices.h"
#include "objects/orders/OrderProcessor.h"
#include "players/Player.h"
#include "support/Scenario.h"
#include "tests/objects/ActionWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using test::NewActionSet;
using test::ScenarioWorld;
using test::SequenceShape;

constexpr int16_t kTank = 570;
constexpr int16_t kHitPoints = 77;

// A carrier's set: sequences 0 to 36 of 24 directions; moving (1) in two frames, the doors
// (5), digging in (35) and surfacing (36) in three. Its exit point lies in the cell below.
SpriteSetClass* CarrierSet()
{
    std::vector<SequenceShape> shapes(37, SequenceShape{24, 1});
    shapes[1] = {24, 2};
    shapes[5] = {24, 3};
    shapes[35] = {24, 3};
    shapes[36] = {24, 3};
    SpriteSetClass* set = NewActionSet(shapes, false, 4);
    for (auto& sequence : set->frames) {
        for (auto& direction : sequence) {
            for (SpriteFrameClass& frame : direction) {
                frame.muzzle1X = 12;
                frame.muzzle1Y = 36;
            }
        }
    }
    // The doors step every third tick, so the unloading's patience lasts 60 ticks.
    for (auto& direction : set->frames[5]) {
        for (SpriteFrameClass& frame : direction) {
            frame.animationRate = 5;
        }
    }
    return set;
}

// The AI's scatter point: a free cell 2 to 4 cells from the given one.
class ScatterServices : public test::ScenarioServices {
public:
    PointClass FindScatterPoint(PlayerClass*, GameObjectClass* object, int32_t x, int32_t y, int32_t,
                                int32_t r) override
    {
        return theCellSearch->FindFreeCellAtDistance(object, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                                     2, static_cast<int16_t>(r));
    }
};

class Carriers : public ::testing::Test {
protected:
    Carriers()
    {
        std::vector<std::string> rows = test::GeneratedRows(24, 6, 5);
        for (int y = 2; y <= 12; ++y) {
            for (int x = 2; x <= 12; ++x) {
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
            }
        }
        Remake(rows);
    }
    ~Carriers() override
    {
        servicesSet_.reset();
        data_.reset();
        world_.reset();
    }
    // The world made anew on the map of the rows.
    void Remake(const std::vector<std::string>& rows)
    {
        servicesSet_.reset();
        data_.reset();
        world_.reset();
        world_ = std::make_unique<ScenarioWorld>(rows, 9);
        data_ = std::make_unique<test::UnitRows>();
        data_->Add(kTank, 0, 100);
        data_->Add(722, 0, 100);
        data_->Add(725, 0, 100);
        servicesSet_ =
            std::make_unique<test::ScopedGlobal<WorldServicesClass*>>(theWorldServices, &services_);
        player_ = world_->Player(0);
        for (int16_t kind : {722, 725}) {
            player_->kindCatalog->GetTable(5)->AddKind(kind, new VehicleKindClass);
            theSpriteCatalog->Put(5, kind, CarrierSet());
        }
    }
    GameObjectClass* Carrier(int16_t kind, PointClass cell)
    {
        GameObjectClass* carrier = world_->AddVehicle(0, cell, kind);
        carrier->hitPoints = 100;
        return carrier;
    }
    std::vector<GameObjectClass*> Tanks() const
    {
        std::vector<GameObjectClass*> tanks;
        for (GameObjectClass* o : player_->GetObjectKind(5, kTank)->objects) {
            tanks.push_back(o);
        }
        return tanks;
    }

    FlightPathClass flight_{2, 8};
    test::ScopedGlobal<FlightPathClass*> flightSet_{theFlightPath, &flight_};
    std::unique_ptr<ScenarioWorld> world_;
    std::unique_ptr<test::UnitRows> data_;
    ScatterServices services_;
    std::unique_ptr<test::ScopedGlobal<WorldServicesClass*>> servicesSet_;
    PlayerClass* player_ = nullptr;
};

TEST_F(Carriers, FivePassengersLeaveOneByOne)
{
    GameObjectClass* carrier = Carrier(722, {6, 5});
    for (int i = 0; i < 5; ++i) {
        carrier->slots->AddTail(new ObjectRefClass(1, 5, kTank, kHitPoints));
    }
    theOrderProcessor->GiveOrder(carrier, 1050, 0, 0, nullptr);
    std::set<uint32_t> seen;
    int32_t tick = 0;
    for (; tick < 3000 && !(carrier->slots->GetCount() == 0 && carrier->action == 0); ++tick) {
        const std::vector<GameObjectClass*> before = Tanks();
        world_->Tick();
        for (GameObjectClass* tank : Tanks()) {
            if (!seen.insert(tank->id).second) {
                continue;
            }
            // A new passenger: every one before it has arrived at its exit point.
            for (const GameObjectClass* earlier : before) {
                EXPECT_NE(earlier->step, 164) << "passenger " << seen.size() << " at tick " << tick;
            }
            EXPECT_EQ(tank->hitPoints, kHitPoints);
            EXPECT_EQ(tank->pendingStep, 164);
            EXPECT_EQ(GameRuleClass::GetLinkedObject(tank), carrier);
        }
    }
    ASSERT_LT(tick, 3000) << "carrier action " << carrier->action << ", " << carrier->slots->GetCount()
                          << " records left";
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Tanks().size(), 5u);
    EXPECT_EQ(carrier->firedAhead, 0);
    EXPECT_EQ(carrier->step, 0);
}

TEST_F(Carriers, RecordOfAKindItsPlayerLacksIsSkipped)
{
    GameObjectClass* carrier = Carrier(722, {6, 5});
    carrier->slots->AddTail(new ObjectRefClass(1, 5, 999, kHitPoints));
    carrier->slots->AddTail(new ObjectRefClass(7, 5, kTank, kHitPoints));
    carrier->slots->AddTail(new ObjectRefClass(1, 5, kTank, kHitPoints));
    theOrderProcessor->GiveOrder(carrier, 1050, 0, 0, nullptr);
    for (int32_t tick = 0; tick < 600 && carrier->slots->GetCount() > 0; ++tick) {
        world_->Tick();
    }
    EXPECT_EQ(carrier->slots->GetCount(), 0);
    EXPECT_EQ(Tanks().size(), 1u);
}

TEST_F(Carriers, OpenForLoadingWaitsWhileABoarderIsOnItsWay)
{
    GameObjectClass* carrier = Carrier(722, {6, 5});
    GameObjectClass* boarder = world_->AddVehicle(0, {9, 9}, kTank);
    boarder->hitPoints = 100;
    carrier->links->AddTail(new ObjectRefClass(1, 5, kTank, 999));
    carrier->links->AddTail(NewReferenceTo(boarder));
    boarder->links->AddTail(NewReferenceTo(carrier));
    theOrderProcessor->GiveOrder(carrier, 1049, 0, 0, nullptr);
    for (int32_t tick = 0; tick < 20 && carrier->action != 166; ++tick) {
        world_->Tick();
        boarder->step = 161;
    }
    ASSERT_EQ(carrier->action, 166);
    world_->Tick();
    EXPECT_EQ(carrier->action, 166);
    // The link to a unit that is gone is dropped on the way to the boarder's, which stays.
    EXPECT_EQ(carrier->links->GetCount(), 1);
    boarder->step = 0;
    world_->Tick();
    EXPECT_EQ(carrier->action, 168);
    for (int32_t tick = 0; tick < 20 && carrier->action != 0; ++tick) {
        world_->Tick();
    }
    EXPECT_EQ(carrier->action, 0);
    EXPECT_EQ(carrier->order, kNoOrder);
}

// A boarder sent on to another carrier links to that one only: the first carrier, open for
// loading, drops its entries of it and closes, while the other keeps waiting for it.
TEST_F(Carriers, OpenForLoadingDoesNotWaitForABoarderOfAnotherCarrier)
{
    GameObjectClass* first = Carrier(722, {6, 5});
    GameObjectClass* second = Carrier(722, {12, 5});
    GameObjectClass* boarder = world_->AddVehicle(0, {9, 9}, kTank);
    boarder->hitPoints = 100;
    first->links->AddTail(NewReferenceTo(boarder));
    first->links->AddTail(NewReferenceTo(boarder));
    second->links->AddTail(NewReferenceTo(boarder));
    boarder->links->AddTail(NewReferenceTo(second));
    theOrderProcessor->GiveOrder(first, 1049, 0, 0, nullptr);
    theOrderProcessor->GiveOrder(second, 1049, 0, 0, nullptr);
    for (int32_t tick = 0; tick < 20 && second->action != 166; ++tick) {
        world_->Tick();
        boarder->step = 161;
    }
    ASSERT_EQ(second->action, 166);
    for (int32_t tick = 0; tick < 20 && first->action != 0; ++tick) {
        world_->Tick();
        boarder->step = 161;
    }
    EXPECT_EQ(first->action, 0);
    EXPECT_EQ(first->order, kNoOrder);
    EXPECT_EQ(first->links->GetCount(), 0);
    EXPECT_EQ(second->action, 166);
    EXPECT_EQ(second->links->GetCount(), 1);
}

struct TunnelCase {
    const char* name;
    int16_t kind;
    bool blocked; // a tank stands in the destination, its column rock around it
};

void PrintTo(const TunnelCase& c, std::ostream* os)
{
    *os << c.name;
}

class Tunnels : public Carriers, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(Tunnels, TripEndsInTheDestinationFacingNine)
{
    const TunnelCase& c = GetParam();
    const PointClass goal{11, 10};
    if (c.blocked) {
        // A free cell in the destination's own column would count as the destination: the
        // whole column near it is rock.
        std::vector<std::string> rows(24, std::string(24, '.'));
        for (int y = 6; y <= 14; ++y) {
            rows[static_cast<size_t>(y)][static_cast<size_t>(goal.x)] = y == goal.y ? '.' : '#';
        }
        Remake(rows);
        world_->AddVehicle(0, goal, kTank)->hitPoints = 100;
    }
    GameObjectClass* carrier = Carrier(c.kind, {3, 3});
    theOrderProcessor->GiveOrder(carrier, 1052, static_cast<int16_t>(goal.x * 24 + 12),
                                 static_cast<int16_t>(goal.y * 24 + 12), nullptr);
    std::set<int16_t> actions;
    int32_t tick = 0;
    for (; tick < 2000; ++tick) {
        world_->Tick();
        actions.insert(carrier->action);
        if (tick > 0 && carrier->action == 0 && carrier->order == kNoOrder) {
            break;
        }
    }
    ASSERT_LT(tick, 2000) << "action " << carrier->action;
    const PointClass end = test::CellOfObject(carrier);
    if (c.blocked) {
        EXPECT_NE(end.x, goal.x);
        EXPECT_LE(std::abs(end.x - goal.x), 4);
        EXPECT_LE(std::abs(end.y - goal.y), 4);
    } else {
        EXPECT_EQ(end, goal);
    }
    EXPECT_EQ(carrier->step, 0);
    EXPECT_TRUE(actions.count(169));
    if (c.kind == 722) {
        EXPECT_EQ(carrier->column, 9);
        EXPECT_TRUE(actions.count(35));
        EXPECT_TRUE(actions.count(36));
        EXPECT_TRUE(actions.count(171));
    } else {
        EXPECT_FALSE(actions.count(35));
        EXPECT_FALSE(actions.count(36));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Tunnels,
                         ::testing::Values(TunnelCase{"Porter", 722, false}, TunnelCase{"Quaker", 725, false},
                                           TunnelCase{"PorterToAFreeCell", 722, true},
                                           TunnelCase{"QuakerToAFreeCell", 725, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
