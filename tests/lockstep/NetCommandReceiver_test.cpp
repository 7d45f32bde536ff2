// The command receiver on a scenario world: a peer's commands drive that peer's controller
// as his own input drove it (a click on open ground moves the selected units, a toggle on
// nothing changes nothing); what the wire may carry that no honest peer sends (points off
// the map, boxes past its edges, unknown senders, groups out of range, air drops and
// cancels without a pending item, a placement whose kind has no entries) does no harm; the
// speed sliders' value.
#include "core/Globals.h"
#include "net/lockstep/NetCommandReceiver.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/Player.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Receiver : public ::testing::Test {
protected:
    Receiver()
        : world_({
              "..................",
              "..................",
              "..................",
              "..................",
              "..................",
              "..................",
              "..................",
              "..................",
          })
    {
    }
    void SetUp() override
    {
        a_ = world_.AddVehicle(0, {2, 2});
        b_ = world_.AddVehicle(0, {3, 2});
        enemy_ = world_.AddVehicle(1, {12, 6});
        control_ = world_.Player(0)->controller;
    }
    // The network id of the scenario player of side 0.
    static constexpr uint32_t kPeer = 1;
    static constexpr int32_t kCell = 24;

    test::ScenarioWorld world_;
    NetCommandReceiverClass receiver_;
    GameObjectClass* a_ = nullptr;
    GameObjectClass* b_ = nullptr;
    GameObjectClass* enemy_ = nullptr;
    PlayerControlClass* control_ = nullptr;
};

TEST_F(Receiver, ABoxThenAClickOnOpenGroundMovesTheSelectedUnits)
{
    receiver_.OnBoxSelect(kPeer, 0, 0, 5 * kCell, 4 * kCell);
    EXPECT_EQ(control_->selectionList->GetCount(), 2);
    EXPECT_EQ(control_->state, kControlSelected);
    const int16_t before = a_->order;
    const int16_t enemyBefore = enemy_->order;
    receiver_.OnClick(kPeer, 10 * kCell + 12, 5 * kCell + 12);
    EXPECT_EQ(control_->selectionList->GetCount(), 2) << "the click hit nothing";
    EXPECT_NE(a_->order, before);
    EXPECT_EQ(a_->order, b_->order);
    EXPECT_EQ(enemy_->order, enemyBefore) << "another player's unit is not his";
}

TEST_F(Receiver, ABoxPastTheMapsEdgesIsMovedOntoIt)
{
    receiver_.OnBoxSelect(kPeer, -100000, -100000, 100000, 100000);
    EXPECT_EQ(control_->selectionList->GetCount(), 2);
}

TEST_F(Receiver, PointsOffTheMapAndUnknownSendersDoNothing)
{
    receiver_.OnBoxSelect(kPeer, 0, 0, 5 * kCell, 4 * kCell);
    const int16_t before = a_->order;
    const PointClass cursor = control_->cursorMapPoint;
    receiver_.OnClick(kPeer, -1, 10);
    receiver_.OnClick(kPeer, 10, 8 * kCell);
    receiver_.OnAttackMove(kPeer, 18 * kCell, 0);
    receiver_.OnPatrol(kPeer, 0, -5);
    receiver_.OnWaypoint(kPeer, 1, -5, 0);
    receiver_.OnToggleSelect(kPeer, 2 * kCell + 12, -1);
    EXPECT_EQ(a_->order, before);
    EXPECT_EQ(control_->cursorMapPoint.x, cursor.x);
    EXPECT_EQ(control_->cursorMapPoint.y, cursor.y);
    EXPECT_EQ(control_->selectionList->GetCount(), 2);
    // Nobody has id 77.
    receiver_.OnClick(77, 10, 10);
    receiver_.OnSelectAllUnits(77);
    receiver_.OnStoreGroup(77, 1);
    EXPECT_EQ(control_->selectionList->GetCount(), 2);
}

TEST_F(Receiver, AToggleOnNothingChangesNothingAndOnAUnitTogglesIt)
{
    receiver_.OnToggleSelect(kPeer, 8 * kCell + 12, 4 * kCell + 12);
    EXPECT_EQ(control_->selectionList->GetCount(), 0);
    EXPECT_EQ(control_->state, kControlFree);
    receiver_.OnToggleSelect(kPeer, a_->centreX, a_->centreY);
    EXPECT_EQ(control_->selectionList->GetCount(), 1);
    receiver_.OnToggleSelect(kPeer, a_->centreX, a_->centreY);
    EXPECT_EQ(control_->selectionList->GetCount(), 0);
}

TEST_F(Receiver, GroupsOutsideZeroToThreeAreIgnored)
{
    receiver_.OnBoxSelect(kPeer, 0, 0, 5 * kCell, 4 * kCell);
    ASSERT_EQ(control_->selectionList->GetCount(), 2);
    receiver_.OnStoreGroup(kPeer, 4);
    receiver_.OnStoreGroup(kPeer, -1);
    receiver_.OnStoreGroup(kPeer, 3);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(control_->selectionGroups->groups[g].GetCount(), 0) << g;
    }
    EXPECT_EQ(control_->selectionGroups->groups[3].GetCount(), 2);
    // A recall out of range leaves the selection as it is (a recall deselects first).
    receiver_.OnRecallGroup(kPeer, 7);
    receiver_.OnRecallGroup(kPeer, -2);
    EXPECT_EQ(control_->selectionList->GetCount(), 2);
}

// Air drops, the cancels and placements without a pending item: the controller is left
// alone. A placement whose kind has no sprite-id entries places nothing.
TEST_F(Receiver, TheItemCommandsNeedAPendingItemAndItsEntries)
{
    control_->state = kControlSetTarget;
    receiver_.OnAirDrop(kPeer, 3, 3);
    receiver_.OnCancelTarget(kPeer);
    receiver_.OnPlaceBuilding(kPeer, 30, 30, 1, 1);
    EXPECT_EQ(control_->state, kControlSetTarget);
    BuildItemClass item(world_.Player(0), 4, 100, 0, 0, 0);
    item.state = 5;
    control_->pendingBuildItem = &item;
    control_->state = kControlSetLocation;
    receiver_.OnPlaceBuilding(kPeer, 30, 30, 1, 1);
    EXPECT_EQ(item.object, nullptr);
    EXPECT_EQ(item.state, 5);
    EXPECT_EQ(control_->pendingBuildItem, &item);
    // Off the map: nothing, not even the cursor.
    receiver_.OnAirDrop(kPeer, 40, 3);
    EXPECT_EQ(control_->pendingBuildItem, &item);
    receiver_.OnCancelPlacement(kPeer);
    EXPECT_EQ(control_->pendingBuildItem, nullptr);
    EXPECT_EQ(item.state, kItemIdle);
    EXPECT_EQ(control_->state, kControlFree);
}

TEST_F(Receiver, RepairAndSellModesDropTheSelection)
{
    receiver_.OnBoxSelect(kPeer, 0, 0, 5 * kCell, 4 * kCell);
    ASSERT_EQ(control_->selectionList->GetCount(), 2);
    receiver_.OnRepairModeOn(kPeer);
    EXPECT_EQ(control_->state, kControlRepair);
    EXPECT_EQ(control_->selectionList->GetCount(), 0);
    receiver_.OnRepairModeOff(kPeer);
    EXPECT_EQ(control_->state, kControlFree);
    receiver_.OnSellModeOn(kPeer);
    EXPECT_EQ(control_->state, kControlSell);
    receiver_.OnSellModeOff(kPeer);
    EXPECT_EQ(control_->state, kControlFree);
}

TEST(SpeedSliders, TheValueIsFiveTimesTheSpeedPlusFiftyWithinTheSlider)
{
    struct Case {
        int16_t speed;
        int32_t value;
    };
    const Case kCases[] = {{-10, 0}, {0, 50},     {10, 100}, {3, 65},
                           {-11, 0}, {-32768, 0}, {11, 100}, {32767, 100}};
    for (const Case& c : kCases) {
        EXPECT_EQ(GameSpeedSliderValue(c.speed), c.value) << c.speed;
    }
}

} // namespace

namespace {

// A peer's click on a build item presses it on the peer's own menu; an item the menu does
// not hold is nothing to press.
TEST_F(Receiver, BuildItemClicksPressTheSendersItem)
{
    PlayerClass* player = world_.Player(0);
    ASSERT_NE(player->buildMenu, nullptr);
    BuildItemClass* item = player->buildMenu->FindItem(5, 570);
    if (!item) {
        item = new BuildItemClass(player, 5, 570, 0, 1, 0);
        player->buildMenu->units.push_back(item);
    }
    item->state = kItemAvailable;
    item->queue = 2;
    receiver_.OnBuildItemClick(kPeer, 5, 1999); // not on the menu
    EXPECT_EQ(item->queue, 2);
    receiver_.OnBuildItemClick(kPeer, 5, 570);
    EXPECT_EQ(item->queue, 1) << "the click used up one queued unit";
}

} // namespace
