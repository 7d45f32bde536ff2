// The two lists of the in-game panels: the item list box (a scroll position over objects
// it does not own, with its arrows) and the alliance panel's player list box.
#include "UiTestEnv.h"
#include "media/SpriteHelpers.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "ui/Button.h"
#include "ui/ItemListBox.h"
#include "ui/PlayerListBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// --- The item list box ---

// Objects owned by the test; the list only points at them.
struct Items {
    explicit Items(int n)
    {
        for (int i = 0; i < n; ++i) {
            objects.push_back(std::make_unique<ObjectBaseClass>());
        }
    }
    ObjectBaseClass* operator[](size_t i) const { return objects[i].get(); }
    std::vector<std::unique_ptr<ObjectBaseClass>> objects;
};

// The list at (100, 50), 50 x 146: arrows at (100, 50) and (125, 50), the track at
// (125, 73), 25 x 100; five visible rows.
std::unique_ptr<ItemListBoxClass> ListOf(const Items& items, int n)
{
    auto list = std::make_unique<ItemListBoxClass>(100, 50, 50, 146, 5);
    for (int i = 0; i < n; ++i) {
        list->AddItem(items[static_cast<size_t>(i)]);
    }
    return list;
}

TEST(ItemListBox, ArrowsAndTrackStandWhereTheListIs)
{
    Items items(0);
    auto list = ListOf(items, 0);
    const ScrollBarClass& bar = *list->scrollBar;
    EXPECT_EQ((std::vector<int32_t>{bar.upArrow.x, bar.upArrow.y, bar.upArrow.w, bar.upArrow.h}),
              (std::vector<int32_t>{100, 50, 25, 23}));
    EXPECT_EQ((std::vector<int32_t>{bar.downArrow.x, bar.downArrow.y, bar.downArrow.w, bar.downArrow.h}),
              (std::vector<int32_t>{125, 50, 25, 23}));
    EXPECT_EQ((std::vector<int32_t>{bar.track.x, bar.track.y, bar.track.w, bar.track.h}),
              (std::vector<int32_t>{125, 73, 25, 100}));
    EXPECT_EQ(bar.thumb.h, 100) << "the thumb starts as the whole track";
}

TEST(ItemListBox, RemovingAboveTheTopRowMovesItUp)
{
    Items items(8);
    auto list = ListOf(items, 8);
    list->scrollBar->Scroll(2);
    ASSERT_EQ(list->topRow, 2);
    list->RemoveItem(items[1]); // just above the top row
    EXPECT_EQ(list->topRow, 1);
    list->RemoveItem(items[5]); // below it
    EXPECT_EQ(list->topRow, 1);
    list->RemoveItem(items[2]); // the top row's own object: the next one takes its place
    EXPECT_EQ(list->topRow, 1);
    EXPECT_EQ(list->scrollBar->count, 5);
    list->RemoveItem(items[0]);
    EXPECT_EQ(list->topRow, 0) << "above the top row again, and fewer than five left";
    list->scrollBar->Scroll(5);
    EXPECT_EQ(list->topRow, 0) << "every object fits: nothing to scroll";
    EXPECT_EQ(list->GetCount(), 4);
}

TEST(ItemListBox, FewerObjectsThanRowsBringTheTopRowBack)
{
    Items items(7);
    auto list = ListOf(items, 7);
    list->scrollBar->Scroll(2);
    ASSERT_EQ(list->topRow, 2);
    list->RemoveItem(items[6]);
    list->RemoveItem(items[5]);
    EXPECT_EQ(list->topRow, 2) << "five objects still fill the rows";
    list->RemoveItem(items[4]);
    EXPECT_EQ(list->topRow, 0);
}

TEST(ItemListBox, EmptyingAndRefillingKeepsTheTopRow)
{
    Items items(9);
    auto list = ListOf(items, 9);
    list->scrollBar->Scroll(3);
    list->selected = items[4];
    list->RemoveAll();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->selected, nullptr) << "the selection was among them";
    EXPECT_EQ(list->topRow, 3);
    for (int i = 0; i < 9; ++i) {
        list->AddItem(items[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(list->topRow, 3);
    EXPECT_EQ(list->scrollBar->count, 9);
}

TEST(ItemListBox, AnObjectIsListedOnce)
{
    Items items(2);
    auto list = ListOf(items, 2);
    list->AddItem(items[0]);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->scrollBar->count, 2);
}

TEST(ItemListBox, RemovingTheSelectionClearsIt)
{
    Items items(3);
    auto list = ListOf(items, 3);
    list->selected = items[1];
    list->RemoveItem(items[2]);
    EXPECT_EQ(list->selected, items[1]);
    list->RemoveItem(items[1]);
    EXPECT_EQ(list->selected, nullptr);
}

struct ThumbCase {
    const char* name;
    int count;
    int16_t scroll;
    int32_t top;
    int32_t height;
};

// Track 100 high at y 73, five rows visible. 10 objects: the thumb is 100 x 100 / 200 = 50
// high; with the top row 2 of the 5 it can move over, 50 x (2 x 100 / 5) / 100 = 20 down.
// 100 objects: 5 high, no least height.
const ThumbCase kThumbCases[] = {
    {"TopRowZero", 10, 0, 73, 50},  {"TopRowTwo", 10, 2, 93, 50},   {"LastRows", 10, 5, 123, 50},
    {"PastTheEnd", 10, 9, 123, 50}, {"ManyObjects", 100, 0, 73, 5}, {"AllFit", 5, 0, 73, 100},
};

void PrintTo(const ThumbCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemListThumb : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ItemListThumb, FollowsTheTopRow)
{
    const ThumbCase& c = GetParam();
    Items items(c.count);
    auto list = ListOf(items, c.count);
    list->scrollBar->Scroll(c.scroll);
    EXPECT_EQ(list->scrollBar->thumb.y, c.top);
    EXPECT_EQ(list->scrollBar->thumb.h, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemListThumb, ::testing::ValuesIn(kThumbCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemListBox, TheArrowsMoveTheTopRow)
{
    test::MouseInput mouse;
    Items items(8);
    auto list = ListOf(items, 8);
    auto click = [&](int32_t x, int32_t y) {
        test::MouseInput::Set(x, y, true);
        EXPECT_EQ(list->Update(), 0) << "pressed, not yet clicked";
        test::MouseInput::Set(x, y, false);
        return list->Update();
    };
    EXPECT_EQ(click(130, 60), 1);
    EXPECT_EQ(list->topRow, 1);
    EXPECT_EQ(click(130, 60), 1);
    EXPECT_EQ(click(130, 60), 1);
    EXPECT_EQ(click(130, 60), 1);
    EXPECT_EQ(list->topRow, 3) << "no further than count - visible";
    EXPECT_EQ(click(110, 60), 1);
    EXPECT_EQ(list->topRow, 2);
    EXPECT_EQ(click(130, 100), 0) << "the track does nothing";
    EXPECT_EQ(list->topRow, 2);
}

// --- The player list box ---

TEST(PlayerListBox, OneRowPerName)
{
    PlayerListBoxClass list(200, 100, 120, 20, 6);
    list.AddPlayer(7, "alpha", 1);
    list.AddPlayer(8, "beta", 0);
    list.AddPlayer(9, "alpha", 0); // another id, the same name
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetRow(0)->id, 7);
    EXPECT_EQ(list.GetRow(0)->state, 1);
    EXPECT_EQ(
        (std::vector<int32_t>{list.GetRow(1)->x, list.GetRow(1)->y, list.GetRow(1)->w, list.GetRow(1)->h}),
        (std::vector<int32_t>{200, 120, 120, 20}));
    EXPECT_EQ(list.GetRow(1)->id, 8);
}

TEST(PlayerListBox, AClickFlipsTheMarkAndSelectsTheRow)
{
    test::MouseInput mouse;
    test::InterfaceSounds sounds;
    PlayerListBoxClass list(200, 100, 120, 20, 6);
    list.AddPlayer(7, "alpha", 1);
    list.AddPlayer(8, "beta", 0);
    test::MouseInput::Set(210, 125, true);
    EXPECT_EQ(list.Update(), 0);
    test::MouseInput::Set(210, 125, false);
    EXPECT_EQ(list.Update(), 1);
    EXPECT_EQ(list.selected, list.GetRow(1));
    EXPECT_EQ(list.GetRow(1)->state, 1);
    EXPECT_EQ(list.GetRow(0)->state, 1) << "the other row is untouched";
    EXPECT_EQ(test::InterfaceSounds::Playing(), "TriButton.wav");
}

TEST(PlayerListBox, OnlyTheVisibleRowsTakeClicks)
{
    test::MouseInput mouse;
    PlayerListBoxClass list(200, 100, 120, 20, 1);
    list.AddPlayer(7, "alpha", 0);
    list.AddPlayer(8, "beta", 0);
    test::MouseInput::Set(210, 125, true);
    list.Update();
    test::MouseInput::Set(210, 125, false);
    EXPECT_EQ(list.Update(), 0);
    EXPECT_EQ(list.GetRow(1)->state, 0);
}

// A main panel set whose allied mark, frame (15, 2, 0), is 6 x 4 pixels of colour 77.
SpriteSetSource MarkedPanel()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteZeroCompression;
    for (int row = 0; row < 15; ++row) {
        s.actions.push_back({"Stand", {{test::Solid(4, 4, 9)}}});
    }
    s.actions.push_back({"Stand", {{test::Solid(4, 4, 9)}, {test::Solid(4, 4, 9)}, {test::Solid(6, 4, 77)}}});
    return s;
}

TEST(PlayerListBox, DrawsTheColourTheNameAndTheMark)
{
    test::ControlScene scene(5);
    test::BlockFont font;
    test::MouseInput mouse;
    test::TestCatalogue::Install(theSpriteCatalog->mainGamePanelSet, theSpriteCatalog->mainGamePanel,
                                 MarkedPanel());
    // Network id 7 is a player of colour number 3; no other id has one.
    PlayerListClass players;
    PlayerSetupRecord record;
    record.playerCode = PlayerKind::EarthPlayer;
    record.networkId = 7;
    record.name = "alpha";
    record.sideCode = Side::Earth;
    record.colour = 3;
    players.AddTail(new PlayerClass(record));
    test::ScopedGlobal<PlayerListClass*> playersGlobal(thePlayerList, &players);
    PlayerListBoxClass list(200, 100, 120, 20, 6);
    list.AddPlayer(7, "alpha", 1);
    list.AddPlayer(9, "gamma", 1); // no player of that id
    list.Draw(30);
    // Colour number 3 is palette index 66.
    EXPECT_EQ(scene.back.At(200, 95), 66);
    EXPECT_EQ(scene.back.At(215, 110), 66);
    EXPECT_EQ(scene.back.At(200, 115), 5) << "no square without a player";
    // The names in the dim colour, the marks 30 pixels to the right of their rows.
    EXPECT_EQ(scene.back.At(232, 96), 121);
    EXPECT_EQ(scene.back.At(232, 116), 121);
    EXPECT_EQ(scene.back.At(230, 98), 77);
    EXPECT_EQ(scene.back.At(230, 118), 77);
    // Held: the name in the highlight colour; the mark goes with the toggle state.
    test::MouseInput::Set(205, 105, true);
    list.Update();
    list.GetRow(0)->state = 0;
    scene.back.Fill(5);
    list.Draw(30);
    EXPECT_EQ(scene.back.At(232, 96), 117);
    EXPECT_EQ(scene.back.At(230, 98), 5) << "no mark without the toggle";
}

} // namespace
