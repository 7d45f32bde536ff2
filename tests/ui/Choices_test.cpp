// Choosing from a combo box, the side combo box's colours following the army's side, and
// the choice list's selection.
#include "UiTestEnv.h"
#include "ui/ChoiceList.h"
#include "ui/ComboBox.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::ControlScene;
using test::MouseInput;

// A lobby row's two lists at (100, 100): the army list (102 x 21, items 0 to 7 under it)
// leading the colour list (23 x 21 at x 200).
struct LobbyRow {
    LobbyRow()
    {
        army.SetShownItem(new TextButtonClass(0, "Alien King", 100, 100, 102, 21, 350));
        colour.SetShownItem(new PictureToggleClass(0, "I,Blue", 200, 100, 23, 21, 0));
        for (int32_t k = 0; k < 8; ++k) {
            army.AddItem(new TextButtonClass(k, "army", 100, 100 + 20 * (k + 1), 102, 21, 350 + 10 * k));
            colour.AddItem(new PictureToggleClass(k, "colour", 200, 100 + 20 * (k + 1), 23, 21, k));
        }
        colour.leading = &army;
    }

    DropDownListClass army{100, 100, 102, 21};
    SideComboBoxClass colour{200, 100, 23, 21};
};

// A click at (x, y): pressed in one poll, released in the next; the answers added.
int Click(ComboBoxClass& box, int32_t x, int32_t y)
{
    MouseInput::Set(x, y, true);
    int answer = box.Update();
    MouseInput::Set(x, y);
    return answer + box.Update();
}

struct SideCase {
    const char* name;
    int16_t army;
    int16_t colourBefore;
    int16_t colourAfter;
    int32_t sideFlag;
};

// Ids 0 to 3 are the Vizidu armies and colours, 4 to 7 the Earth ones: the colour keeps its
// place among the four of the new side.
const SideCase kSideCases[] = {
    {"EarthArmyMovesAViziduColour", 5, 2, 6, 0},
    {"ViziduArmyMovesAnEarthColour", 1, 6, 2, 1},
    {"EarthArmyKeepsAnEarthColour", 4, 7, 7, 0},
    {"ViziduArmyKeepsAViziduColour", 3, 3, 3, 1},
    {"FirstEarthArmy", 4, 0, 4, 0},
    {"LastViziduArmy", 3, 4, 0, 1},
};

void PrintTo(const SideCase& c, std::ostream* os)
{
    *os << c.name;
}

class SideFollowing : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideFollowing, TheColourTakesTheArmysSide)
{
    const SideCase& c = GetParam();
    LobbyRow row;
    row.army.SelectById(c.army);
    row.colour.SelectById(c.colourBefore);
    row.colour.FollowSide();
    EXPECT_EQ(row.colour.GetShownId(), c.colourAfter);
    EXPECT_EQ(row.colour.shownItem->value, c.colourAfter) << "the item was copied, not only its id";
    EXPECT_EQ(row.colour.sideFlag, c.sideFlag);
}

INSTANTIATE_TEST_SUITE_P(Cases, SideFollowing, ::testing::ValuesIn(kSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SideFollowing, RunsAtEveryUpdateAndBackAgain)
{
    MouseInput input;
    LobbyRow row;
    row.army.SelectById(5);
    row.colour.SelectById(2);
    MouseInput::Set(0, 0);
    row.colour.Update();
    EXPECT_EQ(row.colour.GetShownId(), 6);
    row.army.SelectById(1);
    row.colour.Update();
    EXPECT_EQ(row.colour.GetShownId(), 2);
}

TEST(ComboBoxes, OpenChooseAndClose)
{
    MouseInput input;
    LobbyRow row;
    EXPECT_EQ(Click(row.army, 110, 105), 0) << "a click on the box opens the list";
    EXPECT_EQ(row.army.open, 1);
    for (int frame = 0; frame < 3; ++frame) {
        MouseInput::Set(400, 400);
        EXPECT_EQ(row.army.Update(), 0);
        EXPECT_EQ(row.army.open, 1) << "without a click the list stays open";
    }
    EXPECT_EQ(Click(row.army, 110, 105), 0) << "the shown box is not polled while open";
    EXPECT_EQ(row.army.open, 1);
    // Item 3 lies at y 180 to 200. Rows share their edge line, where the earlier item wins.
    EXPECT_EQ(Click(row.army, 110, 185), 1);
    EXPECT_EQ(row.army.open, 0);
    EXPECT_EQ(row.army.GetShownId(), 3);
    EXPECT_EQ(row.army.shownItem->value, 380);
    EXPECT_EQ(row.army.shownItem->caption, "army");
    Click(row.army, 110, 105);
    EXPECT_EQ(Click(row.army, 110, 180), 1);
    EXPECT_EQ(row.army.GetShownId(), 2);
    // Choosing what is already shown still reports a choice.
    Click(row.army, 110, 105);
    EXPECT_EQ(Click(row.army, 110, 170), 1);
    EXPECT_EQ(row.army.GetShownId(), 2);
    // Disabled, the box ignores the mouse and keeps its state.
    row.army.enabled = 0;
    EXPECT_EQ(Click(row.army, 110, 105), 0);
    EXPECT_EQ(row.army.open, 0);
}

TEST(ComboBoxes, TheOtherSidesColoursAreNeverChosen)
{
    MouseInput input;
    LobbyRow row;
    row.army.SelectById(1); // Vizidu: colours 0 to 3
    Click(row.colour, 205, 105);
    ASSERT_EQ(row.colour.open, 1);
    EXPECT_EQ(Click(row.colour, 205, 225), 0) << "item 5";
    EXPECT_EQ(row.colour.open, 1);
    EXPECT_EQ(Click(row.colour, 205, 145), 1) << "item 1";
    EXPECT_EQ(row.colour.GetShownId(), 1);
}

TEST(ComboBoxes, MoveToStacksTheItemsOnSharedLines)
{
    LobbyRow row;
    row.army.MoveTo(300, 50);
    EXPECT_EQ(row.army.shownItem->x, 300);
    EXPECT_EQ(row.army.shownItem->y, 50);
    for (int32_t k = 0; k < 8; ++k) {
        const auto* item = static_cast<TextButtonClass*>(row.army.items.GetAt(k));
        EXPECT_EQ(item->x, 300);
        EXPECT_EQ(item->y, 50 + (k + 1) * 20) << k;
        EXPECT_EQ(item->area.y, item->y);
    }
    row.army.SelectById(9);
    EXPECT_EQ(row.army.GetShownId(), 0) << "no item of that id: nothing changes";
}

TEST(ComboBoxes, AnOpenDropDownListShowsTheBackgroundUnderItsItems)
{
    ControlScene scene(5);
    MouseInput input;
    LobbyRow row;
    row.army.open = 1;
    row.army.MoveTo(600, 430); // the last items hang off the screen's bottom
    row.army.Draw();
    const SpriteObjectClass* back = theSpriteCatalog->alienEarthBack;
    // Inside item 0, clear of its caption (no font here) and its box's frame.
    EXPECT_EQ(scene.back.At(630, 459), ControlScene::FramePixel(back, 0, 0, 1, 630, 459));
    EXPECT_NE(scene.back.At(630, 459), 5);
    EXPECT_EQ(scene.back.At(640 - 1, 440), 5) << "the shown box itself is not restored";
    EXPECT_TRUE(scene.back.GuardsIntact());
}

// --- The choice list ---

std::unique_ptr<DataBlock> Block(std::initializer_list<uint8_t> bytes)
{
    return std::make_unique<DataBlock>(bytes);
}

int16_t ClickRow(ChoiceListClass& list, int32_t x, int32_t y)
{
    MouseInput::Set(x, y, true);
    list.Update();
    MouseInput::Set(x, y);
    return list.Update();
}

TEST(ChoiceList, RowsAreNumberedFromZeroAfterEveryClear)
{
    ChoiceListClass list(50, 50, 150, 20);
    list.AddNumberedItem("a");
    list.AddNumberedItem("b");
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.items.GetCount(), 0);
    for (const char* caption : {"IPX", "TCP/IP", "Modem"}) {
        list.AddNumberedItem(caption);
    }
    for (int16_t k = 0; k < 3; ++k) {
        const TextButtonClass* row = list.FindItem(k);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->value, k + 1);
        EXPECT_EQ(row->y, 50 + 20 * k);
    }
    EXPECT_EQ(list.FindItem(3), nullptr);
}

TEST(ChoiceList, TheSelectionSurvivesClearAndFollowsTheNewRowsValue)
{
    MouseInput input;
    ChoiceListClass list(50, 50, 150, 20);
    for (int16_t v : {10, 11, 12}) {
        list.AddItemWithData("session", Block({1, 2, 3}), v);
    }
    EXPECT_EQ(ClickRow(list, 60, 95), 2);
    EXPECT_EQ(list.GetSelectedValue(), 12);
    // The sessions are listed again, in another order.
    list.Clear();
    EXPECT_EQ(list.GetSelectedId(), 2);
    for (int16_t v : {20, 21, 22, 23}) {
        list.AddItemWithData("session", Block({4}), v);
    }
    MouseInput::Set(0, 0);
    EXPECT_EQ(list.Update(), -1);
    EXPECT_EQ(list.GetSelectedId(), 2);
    EXPECT_EQ(list.GetSelectedValue(), 22);
    // A click on another row, the first in list order wins.
    EXPECT_EQ(ClickRow(list, 60, 55), 0);
    EXPECT_EQ(list.GetSelectedValue(), 20);
    list.Select(7);
    EXPECT_EQ(list.GetSelectedId(), 0) << "no row of that id: the selection stays";
    list.Select(3);
    EXPECT_EQ(list.GetSelectedValue(), 23);
}

TEST(ChoiceList, RowsOwnTheirDataAndSubLists)
{
    ChoiceListClass list(50, 50, 150, 20);
    list.AddItemWithData("first", Block({9, 8, 7}), 0);
    auto* players = new ChoiceListClass(60, 80, 100, 16);
    players->AddNumberedItem("player");
    list.AddItemWithSubList("session", players, Block({5}));
    ASSERT_NE(list.GetItemData(0), nullptr);
    EXPECT_EQ(*list.GetItemData(0), (DataBlock{9, 8, 7}));
    EXPECT_EQ(list.GetItemData(5), nullptr);
    EXPECT_EQ(list.FindItem(1)->GetSubList(), players);
    EXPECT_EQ(list.FindItem(1)->value, 2);
    // The first row with a value other than 0 is the checked one.
    EXPECT_EQ(list.GetCheckedItemData(), list.GetItemData(1));
    ChoiceListClass unchecked(0, 0, 10, 10);
    unchecked.AddItemWithData("a", Block({1}), 0);
    unchecked.AddItemWithData("b", nullptr, 0);
    EXPECT_EQ(unchecked.GetCheckedItemData(), nullptr);
    // Clearing and deleting release every block and sub-list once (the sanitizer build
    // reports a leak or a second release).
    list.Clear();
    list.AddItemWithData("again", Block({1}), 1);
}

TEST(ChoiceList, AnEmptyListDrawsItsFrameOnly)
{
    test::BackBuffer back(5);
    MouseInput input;
    ChoiceListClass list(100, 100, 150, 20);
    MouseInput::Set(110, 105);
    EXPECT_EQ(list.Update(), -1);
    list.Draw();
    EXPECT_EQ(back.At(90, 90), 11);
    EXPECT_EQ(back.At(259, 109), 11);
    EXPECT_EQ(back.At(260, 109), 5);
    EXPECT_EQ(back.At(259, 110), 5);
    EXPECT_EQ(back.CountNot(5), 2 * 170 + 2 * 18);
    // With two rows the frame reaches 10 pixels under the second; compact, 5 above the first.
    list.AddNumberedItem("a");
    list.AddNumberedItem("b");
    back.Fill(5);
    list.Draw();
    EXPECT_EQ(back.At(259, 149), 11);
    back.Fill(5);
    list.DrawCompact();
    EXPECT_EQ(back.At(90, 95), 11);
    EXPECT_EQ(back.At(90, 152), 11);
    EXPECT_EQ(back.At(90, 90), 5);
}

} // namespace
