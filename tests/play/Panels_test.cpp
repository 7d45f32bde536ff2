// The panels of the play screen: the power bar's widths, the build panel's words, progress
// ellipse and clicks, the alliance panel's rule, and what reaches the peers first.
#include "PlayTestEnv.h"

#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "objects/production/PowerSupply.h"
#include "platform/Text.h"
#include "play/AlliancePanel.h"
#include "play/BuildPanel.h"
#include "play/OrderButtons.h"
#include "play/PlayMode.h"
#include "play/PowerBar.h"
#include "support/WorldFixtures.h"
#include "tools/content/SpriteWriter.h"
#include "ui/Button.h"
#include "ui/ItemListBox.h"
#include "ui/PlayerListBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ---- Power bar ----

// The rightmost column of row 11 (the bar's middle row) from x 59 on that differs from the
// strip drawn alone; 58 when none does.
int32_t BarEnd(const test::BackBuffer& back, const std::vector<uint8_t>& stripRow)
{
    int32_t end = 58;
    for (int32_t x = 59; x < 240; ++x) {
        if (back.At(x, 11) != stripRow[static_cast<size_t>(x)]) {
            end = x;
        }
    }
    return end;
}

TEST(PowerBar, WidthAndPictureFollowTheStoredPower)
{
    struct Case {
        const char* name;
        int16_t stored;
        int32_t level;
        int32_t width; // 0: no bar
        int32_t index;
    };
    // Level = stored x 100 / 4000; width = level x 147 / 100, at least 17.
    const Case kCases[] = {
        {"empty", 0, 0, 0, 0},
        {"below one level", 39, 0, 0, 0},
        {"one level", 40, 1, 17, 0},
        {"the shortest bar's end", 480, 12, 17, 0},
        {"last low", 1199, 29, 42, 0},
        {"first middle", 1200, 30, 44, 1},
        {"last middle", 2399, 59, 86, 1},
        {"first high", 2400, 60, 88, 2},
        {"full", 4000, 100, 147, 2},
    };
    test::PlayScene scene;
    PlayerClass* player = scene.AddPlayer(1, 1);
    PowerBarClass bar;
    player->powerSupply->stored = 0;
    bar.Draw();
    const std::vector<uint8_t> stripRow = scene.back.Window(0, 11, 640, 1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PowerBarClass::Level(c.stored), c.level);
        if (c.width > 0) {
            EXPECT_EQ(PowerBarClass::Width(c.level), c.width);
            EXPECT_EQ(PowerBarClass::PieceIndex(c.level), c.index);
        }
        scene.back.Fill(0);
        player->powerSupply->stored = c.stored;
        bar.Draw();
        EXPECT_EQ(BarEnd(scene.back, stripRow), c.width > 0 ? 59 + c.width - 1 : 58);
    }
    EXPECT_TRUE(scene.back.GuardsIntact());
}

TEST(PowerBar, TheBarPictureChangesBetweenLevels)
{
    test::PlayScene scene;
    PlayerClass* player = scene.AddPlayer(1, 1);
    PowerBarClass bar;
    auto middleColour = [&](int16_t stored) {
        scene.back.Fill(0);
        player->powerSupply->stored = stored;
        bar.Draw();
        return scene.back.At(70, 11);
    };
    EXPECT_EQ(middleColour(1199), middleColour(40));
    EXPECT_NE(middleColour(1200), middleColour(1199));
    EXPECT_NE(middleColour(2400), middleColour(2399));
}

// ---- Build panel ----

TEST(ProgressPie, TheEllipseGrowsFromTheCentreToTheCorners)
{
    EXPECT_EQ(ProgressPieClass::GetRadius(0), 1);
    EXPECT_EQ(ProgressPieClass::GetRadius(2), 2);    // sqrt(818 x 2 / 360) = sqrt(4)
    EXPECT_EQ(ProgressPieClass::GetRadius(180), 20); // sqrt(409)
    EXPECT_EQ(ProgressPieClass::GetRadius(360), 28); // sqrt(818)
    ProgressPieClass pie;
    auto lit = [&](int32_t x, int32_t y) {
        const uint8_t m = pie.mask[y * kProductionButtonWidth + x];
        return m == 255 || m == 11;
    };
    pie.Render(2);
    EXPECT_TRUE(lit(23, 17));
    EXPECT_FALSE(lit(23, 12));
    pie.Render(360);
    for (auto [x, y] : {std::pair{0, 0}, {45, 0}, {0, 34}, {45, 34}, {23, 17}}) {
        EXPECT_TRUE(lit(x, y)) << x << ", " << y;
    }
    pie.Render(180);
    EXPECT_TRUE(lit(23, 17));
    EXPECT_FALSE(lit(0, 0)) << "half way the corners are still dim";
}

class BuildButtons : public ::testing::Test {
protected:
    test::PlayScene scene{GameMode::Skirmish};
    test::PlayFonts fonts;
    PlayerClass* player = scene.AddPlayer(1, 1);
    BuildPanelClass panel;

    BuildItemClass* AddItem(int16_t kind, int32_t state, int16_t slot = 0)
    {
        auto* item = new BuildItemClass(player, Category::Building, kind, 0, 0, slot);
        item->state = state;
        player->buildMenu->structures.push_back(item);
        return item;
    }
    // The button's 46 x 35 picture area.
    std::vector<uint8_t> Picture(const ProductionButtonClass& button) const
    {
        return scene.back.Window(button.x, button.y, kProductionButtonWidth, kProductionButtonHeight);
    }
    // The pixels of the picture of frame (row, tab, slot) of the item-picture set.
    std::vector<uint8_t> Frame(int32_t row, int32_t slot) const
    {
        const SpriteFrameClass* f = theSpriteCatalog->spriteChooseDataSet->GetFrame(row, 0, slot);
        return std::vector<uint8_t>(f->pixelImage->pixels, f->pixelImage->pixels + f->width * f->height);
    }
};

// Items in state 1 are never shown; the others fill the column's buttons in menu order.
TEST_F(BuildButtons, OnlyUsableItemsFillTheColumn)
{
    AddItem(70, 2, 0);
    AddItem(150, kItemIdle, 1);
    BuildItemClass* third = AddItem(280, 2, 2);
    panel.HandleInput();
    EXPECT_EQ(panel.leftList->GetCount(), 2);
    EXPECT_EQ(panel.leftButtons[1]->item, third);
    EXPECT_EQ(panel.leftButtons[2]->item, nullptr);
    // More than five scroll: the window of five starts at the top row.
    for (int16_t k = 0; k < 5; ++k) {
        AddItem(static_cast<int16_t>(300 + k), 2, static_cast<int16_t>(3 + k));
    }
    panel.leftList->topRow = 2;
    panel.HandleInput();
    EXPECT_EQ(panel.leftButtons[0]->item, player->buildMenu->structures[3]);
}

// The state's word at (x + 4, y + 15), the bright picture over the dim one for states 2 and
// 9, the growing ellipse for the producing states, nothing over the dim picture otherwise.
TEST_F(BuildButtons, TheItemsStateChoosesWordAndPicture)
{
    struct Case {
        int32_t state;
        const char* word; // null: no word
        enum { Dim, Bright, Wipe } picture;
    };
    const Case kCases[] = {
        {1, nullptr, Case::Dim},  {2, nullptr, Case::Bright}, {3, nullptr, Case::Dim},
        {4, "Hold", Case::Wipe},  {7, nullptr, Case::Wipe},   {9, "Put", Case::Bright},
        {15, "Wait", Case::Wipe}, {16, nullptr, Case::Wipe},  {17, "Wait", Case::Wipe},
        {18, "Hold", Case::Wipe}, {19, "End", Case::Wipe},
    };
    BuildItemClass item(player, Category::Building, 70, 0, 0, 0);
    item.totalTime = 100;
    item.progress = 100; // the wipe covers the whole picture
    ProductionButtonClass& button = *panel.leftButtons[0];
    button.item = &item;
    const std::vector<uint8_t> dim = Frame(2, 0);
    const std::vector<uint8_t> bright = Frame(0, 0);
    ASSERT_NE(dim, bright);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.state);
        item.state = c.state;
        // The word alone, over an empty picture area.
        scene.back.Fill(0);
        button.Draw();
        std::vector<uint8_t> drawn = Picture(button);
        const std::vector<uint8_t>& expected = c.picture == Case::Dim ? dim : bright;
        // Compare the rows above the word (y + 15 on) with the picture.
        const std::vector<uint8_t> top(drawn.begin(), drawn.begin() + 46 * 14);
        EXPECT_EQ(top, std::vector<uint8_t>(expected.begin(), expected.begin() + 46 * 14));
        if (c.word) {
            std::vector<uint8_t> wordPixels;
            {
                test::BackBuffer words(0);
                theFontManager->DrawString(button.x + 4, button.y + 15, c.word, 20, 0);
                wordPixels =
                    words.Window(button.x, button.y, kProductionButtonWidth, kProductionButtonHeight);
            }
            const std::vector<uint8_t>& again = drawn;
            int32_t matches = 0;
            int32_t inked = 0;
            for (size_t i = 0; i < wordPixels.size(); ++i) {
                if (wordPixels[i] != 0) {
                    ++inked;
                    matches += again[i] == wordPixels[i] ? 1 : 0;
                }
            }
            EXPECT_GT(inked, 0);
            EXPECT_EQ(matches, inked) << "the word " << c.word << " is drawn over the picture";
        } else {
            EXPECT_EQ(drawn, expected);
        }
    }
}

TEST_F(BuildButtons, TheWipeShowsNothingAtZeroOrOneDegree)
{
    BuildItemClass item(player, Category::Building, 70, 0, 0, 0);
    item.state = 7;
    item.totalTime = 360;
    ProductionButtonClass& button = *panel.leftButtons[0];
    button.item = &item;
    const std::vector<uint8_t> dim = Frame(2, 0);
    for (int16_t progress : {0, 1}) {
        item.progress = progress;
        scene.back.Fill(0);
        button.Draw();
        EXPECT_EQ(Picture(button), dim) << progress;
    }
    item.progress = 2;
    scene.back.Fill(0);
    button.Draw();
    EXPECT_NE(Picture(button), dim);
    EXPECT_EQ(Picture(button)[17 * 46 + 23], Frame(0, 0)[17 * 46 + 23]) << "the centre is bright";
    // A total time of 0 gives angle 0 rather than a division by zero.
    item.totalTime = 0;
    EXPECT_EQ(button.GetProgressAngle(), 0u);
}

// A bright picture larger than the 46 x 35 mask is read only where the mask has bytes: the
// wipe covers the button's 46 x 35 and nothing past it (under the sanitizers a read past the
// mask is a failure too).
TEST_F(BuildButtons, TheWipeOfALargerPictureStaysInsideTheMask)
{
    SpriteSetSource source;
    SpriteFrameSource frame;
    frame.record = FrameRecord(60, 50);
    frame.pixels.assign(60 * 50, 77);
    for (int32_t row = 0; row < 3; ++row) {
        source.actions.push_back({"Stand", {{frame}}});
    }
    SpriteSetClass* set = test::NewSpriteSet(source);
    SpriteObjectClass large(set, 0, 0);
    BuildItemClass item(player, Category::Building, 70, 0, 0, 0);
    item.state = 7;
    item.totalTime = 100;
    item.progress = 100;
    ProductionButtonClass& button = *panel.leftButtons[0];
    button.item = &item;
    button.icons = &large;
    scene.back.Fill(0);
    button.WipeIcon();
    EXPECT_EQ(scene.back.At(button.x + 45, button.y + 34), 77);
    EXPECT_EQ(scene.back.At(button.x + 46, button.y + 10), 0);
    EXPECT_EQ(scene.back.At(button.x + 10, button.y + 35), 0);
    button.icons = panel.icons;
    delete set;
}

// In a network game the click goes to the peers before the item acts on it.
TEST_F(BuildButtons, ClicksAreSentBeforeTheyAreApplied)
{
    test::RecordingSender sender;
    // The spy zeppelin starts at once, with no factory to find.
    auto* item = new BuildItemClass(player, Category::AirCraft, 35, 0, 1, 0);
    item->state = 2;
    player->buildMenu->units.push_back(item);
    std::vector<int32_t> statesAtSend;
    sender.onSend = [&](const std::string&) { statesAtSend.push_back(item->state); };
    panel.HandleInput();
    ProductionButtonClass& button = *panel.rightButtons[0];
    test::PlayScene::Mouse(button.x + 5, button.y + 5, true);
    panel.HandleInput();
    test::PlayScene::Mouse(button.x + 5, button.y + 5, false);
    panel.HandleInput();
    ASSERT_EQ(sender.lines, (std::vector<std::string>{"SendBuildItemClick 3 35"}));
    EXPECT_EQ(statesAtSend, (std::vector<int32_t>{2})) << "sent while the item was still untouched";
    const int32_t afterClick = item->state;
    EXPECT_NE(afterClick, 2) << "then the item started";
    test::PlayScene::Mouse(button.x + 5, button.y + 5, false, true);
    panel.HandleInput();
    test::PlayScene::Mouse(button.x + 5, button.y + 5, false, false);
    panel.HandleInput();
    ASSERT_EQ(sender.lines.size(), 2u);
    EXPECT_EQ(sender.lines[1], "SendBuildItemCancel 3 35");
    EXPECT_EQ(statesAtSend[1], afterClick);
}

// An unfinished air drop ignores the left click: nothing is sent, nothing happens.
TEST_F(BuildButtons, AnUnfinishedAirDropIgnoresTheLeftClick)
{
    test::RecordingSender sender;
    auto* drop = new BuildItemClass(player, Category::Infantry, 440, 0, 1, 0);
    drop->state = 2;
    player->buildMenu->units.push_back(drop);
    panel.HandleInput();
    ProductionButtonClass& button = *panel.rightButtons[0];
    ASSERT_EQ(button.item, drop);
    test::PlayScene::Mouse(button.x + 5, button.y + 5, true);
    panel.HandleInput();
    test::PlayScene::Mouse(button.x + 5, button.y + 5, false);
    panel.HandleInput();
    EXPECT_TRUE(sender.lines.empty());
    EXPECT_EQ(drop->state, 2);
}

// ---- Order buttons ----

TEST(OrderButtons, AtMostOneIsDownAndStopGoesToThePeersOnlyWithUnits)
{
    test::PlayScene scene;
    scene.AddPlayer(1, 1);
    test::RecordingSender sender;
    OrderButtonsClass buttons;
    auto click = [&](CaptionButtonClass* b) {
        test::PlayScene::Mouse(b->x + 3, b->y + 3, true);
        buttons.Select();
        test::PlayScene::Mouse(b->x + 3, b->y + 3, false);
        buttons.Select();
    };
    click(buttons.stopButton);
    EXPECT_EQ(buttons.stopButton->GetState(), 1) << "down without a movable unit";
    EXPECT_TRUE(sender.lines.empty()) << "but no order and nothing sent";
    click(buttons.attackButton);
    EXPECT_EQ(buttons.attackButton->GetState(), 1);
    EXPECT_EQ(buttons.stopButton->GetState(), 0) << "attack releases stop";
    click(buttons.attackButton);
    EXPECT_EQ(buttons.attackButton->GetState(), 0) << "a click that turns it up does nothing more";
    click(buttons.holdButton);
    click(buttons.patrolButton);
    EXPECT_EQ(buttons.holdButton->GetState(), 0);
    EXPECT_EQ(buttons.patrolButton->GetState(), 1);
}

// ---- Alliance panel ----

// The rows' marks set, then applied.
void Mark(AlliancePanelClass& panel, const std::vector<int32_t>& marks)
{
    for (size_t i = 0; i < marks.size(); ++i) {
        panel.playerList->GetRow(static_cast<int32_t>(i))->state = marks[i];
    }
}

class Alliances : public ::testing::Test {
protected:
    test::PlayScene scene{GameMode::Skirmish};
    PlayerClass* local = scene.AddPlayer(1, 1);
};

// Each case has a scene of its own.
TEST(AllianceChoice, TheChoiceMustLeaveEnemies)
{
    struct Case {
        const char* name;
        int32_t others;             // players besides the local one
        std::vector<int32_t> marks; // per row
        int32_t firstAlliesBefore;  // players already in the first other's ally list
        int valid;
    };
    // n players in all: invalid when n - 1 or more are marked, or a marked player already
    // has n - 2 allies.
    const std::vector<Case> kCases = {
        {"nothing marked", 2, {0, 0}, 0, 1},
        {"one of two others", 2, {1, 0}, 0, 1},
        {"both others of three players", 2, {1, 1}, 0, 0},
        {"one whose list holds one of three", 2, {1, 0}, 1, 0},
        {"two of four others", 4, {1, 1, 0, 0}, 0, 1},
        {"every other of five", 4, {1, 1, 1, 1}, 0, 0},
        {"three of five, first with two allies", 4, {1, 0, 1, 0}, 2, 1},
        {"first with three allies of five", 4, {1, 0, 0, 0}, 3, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::PlayScene sceneOfCase(GameMode::Skirmish);
        sceneOfCase.AddPlayer(1, 1);
        std::vector<PlayerClass*> others;
        for (int32_t k = 0; k < c.others; ++k) {
            others.push_back(sceneOfCase.AddPlayer(2 + k, 0));
        }
        for (int32_t k = 0; k < c.firstAlliesBefore; ++k) {
            others[0]->AddAlly(others[1 + k % (c.others - 1)]);
        }
        AlliancePanelClass panel;
        Mark(panel, c.marks);
        EXPECT_EQ(panel.IsChoiceValid(), c.valid);
    }
}

TEST_F(Alliances, ApplyLinksBothWaysAndTellsThePeersEveryRow)
{
    PlayerClass* second = scene.AddPlayer(2, 0);
    PlayerClass* third = scene.AddPlayer(3, 0);
    test::RecordingSender sender;
    AlliancePanelClass panel;
    ASSERT_EQ(panel.playerList->GetCount(), 2);
    panel.Apply();
    EXPECT_TRUE(sender.lines.empty()) << "unchanged marks do nothing";
    Mark(panel, {1, 0});
    panel.Apply();
    EXPECT_EQ(local->IsAlliedBy(second), 1);
    EXPECT_EQ(second->IsAlliedBy(local), 1);
    EXPECT_EQ(local->IsAlliedBy(third), 0);
    EXPECT_EQ(sender.lines, (std::vector<std::string>{"SendJoinTeam 2 1", "SendJoinTeam 3 0"}));
    // An invalid choice changes nothing and says so.
    sender.lines.clear();
    Mark(panel, {1, 1});
    panel.Apply();
    EXPECT_TRUE(sender.lines.empty());
    EXPECT_EQ(local->IsAlliedBy(third), 0);
    EXPECT_EQ(scene.messageLine.text, platform::Utf8ToKsc("연합 설정이 잘못돼 설정을 취소합니다."));
}

TEST_F(Alliances, TheButtonNeedsThreePlayers)
{
    scene.AddPlayer(2, 0);
    PlayModeClass modes;
    auto clickAlliance = [&] {
        test::PlayScene::Mouse(515, 68, true);
        modes.Update();
        test::PlayScene::Mouse(515, 68, false);
        modes.Update();
    };
    clickAlliance();
    EXPECT_EQ(modes.mode, kPlayModeNormal);
    EXPECT_EQ(scene.messageLine.text, platform::Utf8ToKsc("3명 이상의 게이머가 필요합니다."));
    scene.AddPlayer(3, 0);
    clickAlliance();
    EXPECT_EQ(modes.mode, kPlayModeAlliance);
    EXPECT_EQ(modes.alliancePanel->playerList->GetCount(), 2) << "rebuilt with the players present";
}

// ---- The hovered object's line ----

TEST(HoveredObject, ShareOfHitPointsAndTheKindsWithoutAMaximum)
{
    test::PlayScene scene;
    scene.AddPlayer(1, 1);
    EXPECT_EQ(PlayModeClass::HoveredObjectText(), "") << "nothing hovered";
    EXPECT_EQ(PlayModeClass::HitPointText("Tank", 37, 150), "Tank-24 %") << "integer division";
    EXPECT_EQ(PlayModeClass::HitPointText("Tank", 150, 150), "Tank-100 %");
    EXPECT_EQ(PlayModeClass::HitPointText("Tank", 10, 0), "") << "a maximum of 0 shows no text";
}

} // namespace
