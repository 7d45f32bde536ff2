// Soldiers trained from the build menu on a skirmish map of the default content, through
// the game's own world tick: the training centre puts the soldier out at once, in life state
// 1, linked to it; the soldier drills until its item is complete, walks out of the centre's
// door, becomes a complete soldier and walks on, and the item is ready again.
#include "SkirmishRun.h"

#include "data/DataTable.h"
#include "data/SpriteSet.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"

#include <gtest/gtest.h>

namespace {

class TrainingRun : public test::SkirmishRun {};

TEST_F(TrainingRun, ATrainingCentreTrainsASoldier)
{
    GameObjectClass* truck = Kind(5, 720)->GetFirstObject();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(Stand(70, CellOf(truck)), nullptr);
    ASSERT_NE(Stand(150, CellOf(truck)), nullptr);
    GameObjectClass* centre = Stand(280, CellOf(truck));
    ASSERT_NE(centre, nullptr);

    BuildItemClass* item = player->FindBuildItem(Category::Infantry, 430);
    ASSERT_NE(item, nullptr);
    ASSERT_GE(TickUntil([&] { return item->state == kItemAvailable; }), 0) << "item state " << item->state;
    const int32_t money = player->money->amount;
    item->HandleEvent(kItemStart);
    ASSERT_EQ(item->state, kItemProducing);
    EXPECT_EQ(item->group->GetFirst(), centre);

    // The soldier exists while it is trained: in the drill, linked to the centre.
    GameObjectClass* soldier = item->object;
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->lifeState, LifeState::Arriving);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(soldier), centre);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(centre), soldier);
    bool drilled = false;
    bool walkedInMode = false;
    ASSERT_GE(TickUntil([&] {
                  drilled = drilled || (soldier->action == 2 && soldier->lifeState == LifeState::Arriving);
                  walkedInMode = walkedInMode || soldier->sequence == 24 || soldier->sequence == 26;
                  return item->state == kItemAvailable;
              }),
              0)
        << "item state " << item->state << ", soldier action " << soldier->action << ", step "
        << soldier->step << ", life " << soldier->lifeState;
    EXPECT_TRUE(drilled);
    EXPECT_TRUE(walkedInMode) << "the Earth soldier drills in the movement modes";
    EXPECT_EQ(soldier->lifeState, LifeState::Alive);
    EXPECT_EQ(item->progress, 0);
    EXPECT_EQ(Kind(2, 430)->objects.GetCount(), 1);
    EXPECT_EQ(player->money->amount, money - Row(2, 430)->Price);

    // Out of the door and on to a free cell, where it stands.
    const SpriteFrameClass* door = centre->spriteSet->GetFrame(0, 0, 0);
    ASSERT_NE(door, nullptr);
    const PointClass exit{(centre->drawX + door->muzzle2X) / theCellSize.x,
                          (centre->drawY + door->muzzle2Y) / theCellSize.y};
    ASSERT_GE(TickUntil([&] { return soldier->action == 0 && soldier->order == kNoOrder; }), 0);
    const PointClass at = CellOf(soldier);
    const int32_t dx = at.x - exit.x;
    const int32_t dy = at.y - exit.y;
    EXPECT_LE(dx * dx + dy * dy, 9 * 2) << "near the door";
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace
