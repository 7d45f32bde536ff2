// The root kind's turret combat step: the turret turns a step at a time toward the
// destination or the aim point, the body stands once the turret faces the target, a shot
// pushes the turret back 2 pixels against its facing, and a shot at a ground point ends with
// its volley.
#include "kinds/ObjectKind.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

class TurretStep : public ::testing::Test {
protected:
    // A tank of side 0 at the centre of cell (2, 2): a body and a turret (sequence 4) of
    // eight facings (0 east, 2 north, 4 west, 6 south), one 10 x 10 frame each.
    GameObjectClass* Tank()
    {
        set_.reset(test::NewPlainSet(5, 8, 1, 10, 10, 5, 5));
        GameObjectClass* o = world_.Place(Category::Vehicle, 570, {2, 2});
        o->spriteSet = set_.get();
        o->owner = world_.Player(0);
        o->layer2Sequence = 4;
        o->goalCellX = 2;
        o->goalCellY = 2;
        return o;
    }

    ScopedGlobal<int32_t> halfFrameRate_{theHalfFrameRate, 4}; // a turn step of one facing
    const test::AvailabilityFixture kinds_{{{1, 400, {"*"}}}};
    test::MapWorld world_{std::vector<std::string>(8, std::string(10, '.'))};
    std::unique_ptr<SpriteSetClass> set_;
    ObjectKindClass kind_;
};

TEST_F(TurretStep, TheTurretTurnsTowardTheDestinationOneStepAtATime)
{
    GameObjectClass* tank = Tank();
    tank->action = Action::TurnOnSpot;
    tank->layer2Column = 2;
    tank->goalCellX = 6; // east
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 1);
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 0);
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 0) << "facing it: no more turning";

    // In its destination cell the turret stays.
    tank->goalCellX = 2;
    tank->layer2Column = 4;
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 4);
}

TEST_F(TurretStep, AnAimingTurretTurnsThenTheBodyStands)
{
    GameObjectClass* tank = Tank();
    world_.Player(1);
    // South of it, listed in its player's kind so that the fire target is found.
    ObjectKindClass* tanks = world_.Player(1)->GetObjectKind(Category::Vehicle, 570);
    ASSERT_NE(tanks, nullptr);
    auto* enemy = new GameObjectClass(77, Category::Vehicle, 570, tanks, 0, 2 * 24 + 12, 6 * 24 + 12, 1,
                                      world_.Player(1), kNoOrder, LifeState::Alive, 0, 0);
    tanks->AddToList(enemy);
    tank->targetPlayer = OwnerIdOf(enemy);
    tank->targetCategory = enemy->category;
    tank->targetKind = enemy->kind;
    tank->targetId = enemy->id;
    tank->action = 114;
    tank->sequence = 1;
    tank->pathState = kPathSearching;
    tank->layer2Column = 4;
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 5);
    EXPECT_EQ(tank->action, 114) << "not facing it before the step";
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 6);
    EXPECT_EQ(tank->action, 114);
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->action, Action::Idle) << "it faced the target before this step";
    EXPECT_EQ(tank->sequence, 0);

    // An allied target is not aimed at.
    world_.Player(0)->AddAlly(world_.Player(1));
    tank->action = 114;
    tank->layer2Column = 2;
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 2);
}

TEST_F(TurretStep, AShotPushesTheTurretBack)
{
    GameObjectClass* tank = Tank();
    tank->action = 122;
    tank->layer2Column = 0; // east: back is west
    tank->stepCounter = 0;
    kind_.CombatStep(tank);
    const int16_t recoiled = tank->layer2X;
    EXPECT_EQ(tank->stepCounter, 1);
    // The turret in place, then 2 pixels west; it stays there while the action is 122.
    tank->action = 0;
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2X, recoiled + 2);
}

// A turret vehicle firing at a ground point (order 1058, step 179, as the computer's mine
// tanks do) turns its turret toward the point, keeps aiming while its volley lasts and stops
// once it is spent, as a body without a turret does.
TEST_F(TurretStep, AShotAtAGroundPointEndsWithTheVolley)
{
    GameObjectClass* tank = Tank();
    tank->step = 179;
    tank->targetPlayer = 10000;  // a ground point: no object to find
    tank->targetX = 6 * 24 + 12; // east
    tank->targetY = 2 * 24 + 12;
    tank->action = 114;
    tank->layer2Column = 2;
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->layer2Column, 1) << "the turret turns toward the point";

    tank->action = 122;
    tank->stepCounter = 1; // the recoil taken
    tank->volleyShots = 1;
    kind_.CombatStep(tank);
    EXPECT_NE(tank->action, 122) << "shots are left: it aims again";
    EXPECT_EQ(tank->step, 179);

    tank->action = 122;
    tank->stepCounter = 1;
    tank->volleyShots = 0;
    kind_.CombatStep(tank);
    EXPECT_EQ(tank->action, Action::Idle);
    EXPECT_EQ(tank->order, 1003) << "the volley is spent: it stops";
}

} // namespace
