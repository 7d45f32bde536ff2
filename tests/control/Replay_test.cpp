// A recorded list of commands replayed on a second controller over a copy of the world
// gives the same world as the original: the lockstep contract of network games.
#include "control/ControlWorld.h"

#include "net/session/GameMessages.h"
#include "play/control/ControllerCommand.h"
#include "play/control/SelectionGroups.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::Centre;
using test::ControlWorld;
using test::kCell;

struct Timed {
    int32_t tick;
    ControllerCommand command;
};

// The same units in the same order, so every id is the same in every copy.
void Populate(ControlWorld& w)
{
    for (int i = 0; i < 4; ++i) {
        w.Unit({2 + i, 2});
        w.Unit({2 + i, 8}, test::kArmedTank, 1);
    }
    w.Unit({2, 4}, test::kHarvester);
    w.Unit({6, 4}, test::kCarrier);
    w.Register();
}

// The local player's session: a box over the top row, a move, a group, a scatter, a click
// on an enemy, a recall, waypoints and a patrol; the hovered objects named by reference.
std::vector<Timed> Record(ControlWorld& w)
{
    PlayerClass* enemy = w.Enemy();
    GameObjectClass* target = enemy->GetObjectKind(Category::Vehicle, test::kArmedTank)->objects.GetHead();
    const PointClass enemyPoint{target->centreX, target->centreY};
    return {
        {1,
         MakeControllerCommand(MsgBoxSelect, {2 * kCell, 2 * kCell, 6 * kCell - 1, 3 * kCell - 1}, nullptr)},
        {1, MakeControllerCommand(MsgClick, {Centre({9, 4}).x, Centre({9, 4}).y}, nullptr)},
        {3, MakeControllerCommand(MsgStoreGroup, {1}, nullptr)},
        {4, MakeControllerCommand(MsgScatter, {}, nullptr)},
        {9, MakeControllerCommand(MsgClick, {enemyPoint.x, enemyPoint.y}, target)},
        {12, MakeControllerCommand(MsgDeselectAll, {}, nullptr)},
        {14, MakeControllerCommand(MsgRecallGroup, {1}, nullptr)},
        {15, MakeControllerCommand(MsgWaypoint, {1, Centre({12, 3}).x, Centre({12, 3}).y}, nullptr)},
        {15, MakeControllerCommand(MsgWaypoint, {2, Centre({12, 9}).x, Centre({12, 9}).y}, nullptr)},
        {16, MakeControllerCommand(MsgWaypoint, {3, 0, 0}, nullptr)},
        {30, MakeControllerCommand(MsgPatrol, {Centre({4, 6}).x, Centre({4, 6}).y}, nullptr)},
    };
}

// Runs the ticks, applying the commands of each tick to the controller before it.
uint64_t RunSession(ControlWorld& w, PlayerControlClass* controller, const std::vector<Timed>& commands,
                    int32_t ticks)
{
    for (int32_t tick = 0; tick < ticks; ++tick) {
        theTurnNumber = static_cast<uint32_t>(tick);
        for (const Timed& t : commands) {
            if (t.tick == tick) {
                ApplyControllerCommand(controller, t.command);
            }
        }
        w.world.Tick();
    }
    return w.world.Hash();
}

constexpr int32_t kTicks = 80;

TEST(Replay, ASecondControllerOverACopyOfTheWorldGivesTheSameHash)
{
    test::ScratchDir scratch;
    test::ScopedGlobal<uint32_t> turn(theTurnNumber, 0);
    uint64_t original = 0;
    std::vector<Timed> commands;
    {
        ControlWorld w(scratch.Path());
        Populate(w);
        commands = Record(w);
        original = RunSession(w, w.Controller(), commands, kTicks);
        // The session moved the world.
        EXPECT_EQ(w.Controller()->selectionGroups->groups[1].GetCount(), 4);
    }
    {
        ControlWorld copy(scratch.Path());
        Populate(copy);
        // A controller of its own, as a peer's machine holds for the sender.
        PlayerControlClass* second = new PlayerControlClass(copy.Local());
        delete copy.Local()->controller;
        copy.Local()->controller = second;
        EXPECT_EQ(RunSession(copy, second, commands, kTicks), original);
    }
    {
        // Without the scatter the world differs: the hash sees the commands.
        ControlWorld other(scratch.Path());
        Populate(other);
        std::vector<Timed> fewer = commands;
        fewer.erase(fewer.begin() + 3);
        EXPECT_NE(RunSession(other, other.Controller(), fewer, kTicks), original);
    }
}

TEST(Replay, ACommandOnAnObjectThatIsGoneIsSkipped)
{
    test::ScratchDir scratch;
    ControlWorld w(scratch.Path());
    Populate(w);
    PlayerControlClass* c = w.Controller();
    GameObjectClass* target =
        w.Enemy()->GetObjectKind(Category::Vehicle, test::kArmedTank)->objects.GetHead();
    const PointClass at{target->centreX, target->centreY};
    ASSERT_EQ(ApplyControllerCommand(
                  c, MakeControllerCommand(MsgBoxSelect, {2 * kCell, 2 * kCell, 6 * kCell - 1, 3 * kCell - 1},
                                           nullptr)),
              1);
    const ControllerCommand attack = MakeControllerCommand(MsgClick, {at.x, at.y}, target);
    // The target dies between the click and its application.
    target->hitPoints = 0;
    target->lifeState = LifeState::Dying;
    EXPECT_EQ(ApplyControllerCommand(c, attack), 0);
    GameObjectClass* tank = static_cast<GameObjectClass*>(c->selectionList->GetHead());
    EXPECT_EQ(test::GivenOrder(tank), 0);
    EXPECT_EQ(c->selectionList->GetCount(), 4);
    // Named by a peer after it left the lists: no such object.
    ControllerCommand unknown = attack;
    unknown.object.objectId = 999;
    EXPECT_EQ(ApplyControllerCommand(c, unknown), 0);
    // Values out of range are refused.
    EXPECT_EQ(ApplyControllerCommand(c, MakeControllerCommand(MsgRecallGroup, {4}, nullptr)), 0);
    EXPECT_EQ(ApplyControllerCommand(c, MakeControllerCommand(MsgWaypoint, {9, 0, 0}, nullptr)), 0);
    EXPECT_EQ(c->waypointMode, 0);
    EXPECT_EQ(ApplyControllerCommand(c, MakeControllerCommand(MsgChat, {}, nullptr)), 0);
}

} // namespace
