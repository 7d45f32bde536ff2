// The set-up rows: their order by player id and their places, the army and colour choices
// of an editable row, the rows that never change, removals, and the lobby's sender.
#include "core/Globals.h"
#include "net/slots/PlayerSlotList.h"
#include "support/ScopedGlobal.h"
#include "ui/ComboBox.h"
#include "ui/Screen.h"
#include "ui/TextButton.h"
#include "ui/UiTestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using test::MouseInput;
using test::ScopedGlobal;

constexpr int32_t kX = 52;
constexpr int32_t kY = 149;

// A press in one frame and the release in the next, each followed by the list's input step.
void Click(PlayerSlotListClass& rows, int32_t x, int32_t y)
{
    MouseInput::Set(x, y, true);
    rows.HandleInput();
    MouseInput::Set(x, y);
    rows.HandleInput();
}

// The army list of a row opens, the list sees it open in the next frame, and item k is
// chosen.
void ChooseArmy(PlayerSlotListClass& rows, const PlayerSlotClass& row, int32_t k)
{
    const int32_t x = row.armyList->x + 10;
    Click(rows, x, row.armyList->y + 5);
    rows.HandleInput();
    Click(rows, x, row.armyList->y + 20 * (k + 1) + 5);
}

std::vector<int32_t> Ids(const PlayerSlotListClass& rows)
{
    std::vector<int32_t> ids;
    for (ObjectBaseClass* item : rows) {
        ids.push_back(static_cast<PlayerSlotClass*>(item)->playerId);
    }
    return ids;
}

TEST(PlayerSlots, RowsFollowTheirPlayerIdsOneRowHeightLessTwoApart)
{
    PlayerSlotListClass rows(kX, kY, 240, 21);
    rows.AddSlot("thirty", 0, 0, 0, 30);
    rows.AddSlot("ten", 0, 0, 0, 10);
    rows.AddSlot("twenty", 0, 0, 1, 20);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(rows.FindSlot(10)->nameBox->y, kY);
    EXPECT_EQ(rows.FindSlot(20)->nameBox->y, kY + 19);
    EXPECT_EQ(rows.FindSlot(30)->nameBox->y, kY + 38);
    // Each row's lists stand beside its name, their items under them.
    const PlayerSlotClass* row = rows.FindSlot(30);
    EXPECT_EQ(row->armyList->shownItem->x, kX + 94);
    EXPECT_EQ(row->colourList->shownItem->x, kX + 195);
    EXPECT_EQ(static_cast<TextButtonClass*>(row->armyList->items.GetAt(2))->y, kY + 38 + 60);
    EXPECT_EQ(rows.count, 3);
    EXPECT_EQ(rows.localPlayerId, 20);
    // Ids compare unsigned: a negative id goes last.
    rows.AddSlot("minus", 0, 0, 0, -1);
    EXPECT_EQ(Ids(rows).back(), -1);
}

TEST(PlayerSlots, ASecondRowWithAnExistingIdChangesNothing)
{
    PlayerSlotListClass rows(kX, kY, 240, 22);
    rows.AddSlot("first", 1, 1, 1, 7);
    rows.AddSlot("second", 5, 5, 1, 7);
    ASSERT_EQ(rows.count, 1);
    EXPECT_EQ(rows.FindSlot(7)->nameBox->caption, "first");
    EXPECT_EQ(rows.FindSlot(7)->GetArmyId(), 1);
}

TEST(PlayerSlots, AnArmyOfTheOtherSideMovesTheColourToItsPlaceThere)
{
    MouseInput input;
    PlayerSlotListClass rows(kX, kY, 240, 22);
    rows.AddSlot("row", 1, 2, 1, 0);
    PlayerSlotClass& row = *rows.FindSlot(0);
    ChooseArmy(rows, row, 5);
    EXPECT_EQ(row.GetArmyId(), 5);
    EXPECT_EQ(row.GetArmyValue(), 400);
    EXPECT_EQ(row.GetColourId(), 6);
    EXPECT_EQ(row.GetColourValue(), 6);
    EXPECT_EQ(rows.editing, nullptr) << "a change ends the editing";
    ChooseArmy(rows, row, 0);
    EXPECT_EQ(row.GetArmyValue(), 350);
    EXPECT_EQ(row.GetColourId(), 2);
}

TEST(PlayerSlots, ARowThatIsNotEditableNeverChanges)
{
    MouseInput input;
    PlayerSlotListClass rows(kX, kY, 240, 22);
    rows.AddSlot("remote", 1, 1, 0, 3);
    PlayerSlotClass& row = *rows.FindSlot(3);
    ChooseArmy(rows, row, 6);
    EXPECT_EQ(row.armyList->open, 0);
    EXPECT_EQ(row.GetArmyId(), 1);
    EXPECT_EQ(row.HandleInput(), 0);
}

TEST(PlayerSlots, AnArmyIdWithoutAnItemKeepsTheFirstShownArmy)
{
    PlayerSlotListClass rows(kX, kY, 240, 22);
    rows.AddSlot("row", 9, 11, 1, 0);
    const PlayerSlotClass& row = *rows.FindSlot(0);
    EXPECT_EQ(row.armyList->shownItem->caption, "Alien King");
    EXPECT_EQ(row.GetArmyValue(), 350);
    EXPECT_EQ(row.GetColourId(), 0);
}

TEST(PlayerSlots, RemovingLeavesAGapThatTheLayoutCloses)
{
    PlayerSlotListClass rows(kX, kY, 240, 21);
    for (int32_t id : {1, 2, 3}) {
        rows.AddSlot("row", 0, 0, 1, id);
    }
    rows.RemoveSlot(2);
    rows.RemoveSlot(9); // no such row
    ASSERT_EQ(rows.count, 2);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(rows.FindSlot(3)->nameBox->y, kY + 38);
    rows.Relayout();
    EXPECT_EQ(rows.FindSlot(3)->nameBox->y, kY + 19);
    EXPECT_EQ(rows.FindSlot(3)->armyList->shownItem->y, kY + 19);
    EXPECT_EQ(static_cast<TextButtonClass*>(rows.FindSlot(3)->colourList->items.GetAt(0))->y, kY + 39);
}

// A row whose list is open has the mouse; taking it out must not leave the list asking the
// deleted row (the skirmish page's opponents slider can remove it in that state).
TEST(PlayerSlots, TheRowBeingEditedCanBeRemoved)
{
    MouseInput input;
    PlayerSlotListClass rows(kX, kY, 240, 22);
    rows.AddSlot("local", 4, 4, 1, 0);
    rows.AddSlot("opponent", 1, 1, 1, 1);
    const PlayerSlotClass& opponent = *rows.FindSlot(1);
    Click(rows, opponent.armyList->x + 10, opponent.armyList->y + 5);
    rows.HandleInput();
    ASSERT_EQ(rows.editing, &opponent);
    rows.RemoveSlot(1);
    EXPECT_EQ(rows.editing, nullptr);
    Click(rows, kX + 100, kY + 60);
    rows.Clear();
    EXPECT_EQ(rows.count, 0);
    EXPECT_EQ(rows.localPlayerId, 0);
}

int sends = 0;
void CountSend()
{
    ++sends;
}

TEST(PlayerSlots, OnTheSetUpScreenAChangeIsSentOnce)
{
    MouseInput input;
    ScreenClass setUp;
    ScopedGlobal<ScreenClass*> screen{theNetworkSetUpScreen, &setUp};
    ScopedGlobal<void (*)()> sender{theOwnSlotChoicesSender, &CountSend};
    sends = 0;
    PlayerSlotListClass rows(kX, kY, 240, 21);
    rows.AddSlot("local", 0, 0, 1, 5);
    ChooseArmy(rows, *rows.FindSlot(5), 3);
    EXPECT_EQ(sends, 1);
    rows.HandleInput();
    EXPECT_EQ(sends, 1);
}

TEST(PlayerSlotsDeathTest, AChangeOnTheSetUpScreenWithoutASenderStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MouseInput input;
            ScreenClass setUp;
            theNetworkSetUpScreen = &setUp;
            theOwnSlotChoicesSender = nullptr;
            PlayerSlotListClass rows(kX, kY, 240, 21);
            rows.AddSlot("local", 0, 0, 1, 5);
            ChooseArmy(rows, *rows.FindSlot(5), 3);
        },
        "no sender of its choices");
}

} // namespace
