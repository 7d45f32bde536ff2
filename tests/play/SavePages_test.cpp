// The game menu's load and save pages over a save folder of their own: what the list shows
// and what loading asks for, the Delete key, the typed names and a save that fails; and the
// two pages drawn for review.
#include "PlayTestEnv.h"

#include "core/PathName.h"
#include "core/StateRequest.h"
#include "media/Palette.h"
#include "missions/SaveFields.h"
#include "missions/SaveGame.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "play/GameMenu.h"
#include "play/GameMenuPages.h"
#include "play/SaveList.h"
#include "support/ReviewShot.h"
#include "support/SaveHeader.h"
#include "support/ScriptedRun.h"
#include "support/TestEnv.h"
#include "support/Window.h"
#include "tools/content/BmpWriter.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/ListBox.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

using test::Click;
using test::ClickButton;
using test::PlayScene;
using test::SaveHeader;
using test::ScopedGlobal;

// Drives the game menu with clicks and key events over a scratch save folder, then checks the
// rows, the globals that loading sets and the files on disk. The fixture writes the folder before
// a test builds its menu, because the lists are already filled when the menu's constructor
// returns. A row is clicked before the action button or Delete, which work on that choice. Rows
// stand in name order from 0, so another save in the folder can shift the indexes used here.
// Loading leaves its request in theStateRequest, where the tests read it.
void ClickRow(GameMenuClass& menu, ListBoxClass& list, int16_t index)
{
    // A missing row ends this helper but not the calling test, which goes on without the click.
    const TextButtonClass* row = list.GetRow(index);
    ASSERT_NE(row, nullptr);
    Click(menu, row->x + 3, row->y + 3);
}

// The scene, and a save folder of its own under the installation folder.
class SavePages : public ::testing::Test {
protected:
    SavePages()
    {
        root = dir.Path() + "/";
        target.Set(root);
        platform::MakeDirectories(dir.File("save"));
        // The first value is 1 for a save between missions and 0 for one during a mission.
        // broken.sav differs from this file in that value alone, and its 7 makes it unusable.
        dir.Write("save/between.sav", SaveHeader(1, 3, 0));
        dir.Write("save/during.sav", SaveHeader(0, 104, 100));
        dir.Write("save/broken.sav", SaveHeader(7, 3, 0));
        dir.Write("save/notes.txt", std::string("not a save"));
    }
    // The cast is unchecked, so the page id must be that of the load or the save page.
    ListBoxClass& List(GameMenuClass& menu, int16_t page)
    {
        return *static_cast<SaveListPageClass*>(menu.GetPage(page))->list;
    }

    PlayScene scene{GameMode::SinglePlayer};
    test::ScratchDir dir;
    std::string root;
    ScopedGlobal<std::string> target{theTargetDir};
    PathNameClass paths;
    ScopedGlobal<PathNameClass*> pathsSet{thePathName, &paths};
    // Starts blank, so a type of 0 later means that nothing was asked for.
    ScopedGlobal<StateRequestClass> request{theStateRequest, StateRequestClass{}};
    ScopedGlobal<int32_t> between{theBetweenMissions, 0};
    // 5 matches none of the numbers in the saves or the list (3, 4 and 104), so a stray write
    // shows.
    ScopedGlobal<int32_t> mission{theMissionNumber, 5};
};

TEST_F(SavePages, TheLoadPageListsTheSavesAndWhatTheyLeadTo)
{
    GameMenuClass menu;
    auto* page = static_cast<LoadGamePageClass*>(menu.GetPage(kGameMenuLoadPage));
    ASSERT_EQ(page->list->GetRowCount(), 3);
    EXPECT_EQ(page->list->GetRow(0)->caption, "between.sav");
    EXPECT_EQ(page->list->GetRow(1)->caption, "broken.sav");
    // The header says 3 and the save lies between missions, so the list gives the next one, 3 + 1
    // = 4. during.sav keeps its 104.
    EXPECT_EQ(FindSaveEntry(*page->entries, "between.sav")->missionNumber, 4);
    EXPECT_EQ(FindSaveEntry(*page->entries, "during.sav")->missionNumber, 104);
    EXPECT_EQ(FindSaveEntry(*page->entries, "broken.sav")->usable, 0);
    // Listing leaves the globals alone.
    EXPECT_EQ(theMissionNumber, 5);
    EXPECT_EQ(theBetweenMissions, 0);

    menu.ShowPage(kGameMenuLoadPage);
    ClickRow(menu, *page->list, 1);
    ClickButton(menu, *page->actionButton);
    EXPECT_EQ(theStateRequest.type, 0) << "an unusable file loads nothing";
    ClickRow(menu, *page->list, 0);
    ClickButton(menu, *page->actionButton);
    EXPECT_EQ(theStateRequest.type, 17);
    EXPECT_EQ(theStateRequest.fileName, "between.sav");
    // Stays 0 although the save's own value is 1, and the mission number becomes the header's 3,
    // not the 4 of the list.
    EXPECT_EQ(theBetweenMissions, 0);
    EXPECT_EQ(theMissionNumber, 3);
    ClickRow(menu, *page->list, 2);
    ClickButton(menu, *page->actionButton);
    EXPECT_EQ(theStateRequest.type, 12);
    EXPECT_EQ(theStateRequest.fileName, "during.sav");
    EXPECT_EQ(theMissionNumber, 104);
    ClickButton(menu, *page->backButton);
    EXPECT_EQ(menu.CurrentPageId(), kGameMenuMainPage);
}

TEST_F(SavePages, DeleteRemovesOnlyAListedFileAndKeepsTheRowWhenItCannot)
{
    // A folder with a save's name cannot be removed as a file.
    ASSERT_EQ(mkdir(dir.File("save/stuck.sav").c_str(), 0755), 0);
    // With a file inside, the folder also withstands a call that removes empty directories.
    dir.Write("save/stuck.sav/inside", std::string("x"));
    test::MainWindow window;
    ASSERT_TRUE(window.Ok());
    GameMenuClass menu;
    menu.ShowPage(kGameMenuSavePage);
    ListBoxClass& list = List(menu, kGameMenuSavePage);
    ASSERT_EQ(list.GetRowCount(), 4);
    // Posting only queues the event; the pump delivers it before the menu is updated.
    const auto key = [](bool down) {
        platform::PostEvent(platform::EventRecord{
            down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, 0x2E, 1, 0});
        test::Pump();
    };
    // The menu is updated with the key down and again with it up, so the second call starts from a
    // released key.
    const auto pressDelete = [&] {
        key(true);
        menu.Update();
        key(false);
        menu.Update();
    };
    ClickRow(menu, list, 3); // stuck.sav
    pressDelete();
    // The row must outlast a failed removal, or the list would hide an entry still on disk.
    EXPECT_EQ(list.GetRowCount(), 4);
    EXPECT_TRUE(platform::IsDirectory(dir.File("save/stuck.sav")));
    ClickRow(menu, list, 0); // between.sav
    pressDelete();
    EXPECT_EQ(list.GetRowCount(), 3);
    EXPECT_FALSE(platform::FileExists(dir.File("save/between.sav")));
    EXPECT_TRUE(platform::FileExists(dir.File("save/notes.txt")));
}

// An empty file name means that the typed name is refused.
struct NameCase {
    const char* typed;
    const char* file;
};
// Both kinds of slash are refused, as are the empty name and the two dot names. A dot inside a
// name is kept and the extension still added: "x.y" gives "x.y.sav".
const NameCase kNames[] = {
    {"mine", "mine.sav"}, {"", ""}, {".", ""}, {"..", ""}, {"a/b", ""}, {"..\\up", ""}, {"x.y", "x.y.sav"},
};

TEST(SaveNames, ANameIsOnePathComponent)
{
    for (const NameCase& c : kNames) {
        EXPECT_EQ(SaveFileNameOf(c.typed), c.file) << c.typed;
    }
}

TEST_F(SavePages, AFailedSaveSaysSoAndKeepsThePage)
{
    // No play screen is there to give its windows: the save cannot be written.
    ScopedGlobal<SaveGameScreenClass*> none(theSaveGameScreen, nullptr);
    GameMenuClass menu;
    menu.ShowPage(kGameMenuSavePage);
    auto* page = static_cast<SaveGamePageClass*>(menu.GetPage(kGameMenuSavePage));
    ClickRow(menu, *page->list, 2); // during.sav types "during"
    EXPECT_EQ(page->nameBox->GetText(), "during");
    ClickButton(menu, *page->actionButton);
    EXPECT_EQ(menu.CurrentPageId(), kGameMenuSavePage);
    EXPECT_FALSE(page->failure.empty());
    // The chosen name belongs to an existing save, so the bytes are compared: a failed write must
    // not cut short or replace the older file.
    std::vector<uint8_t> kept;
    ASSERT_TRUE(platform::ReadWholeFile(dir.File("save/during.sav"), kept));
    EXPECT_EQ(kept, SaveHeader(0, 104, 100));
}

TEST_F(SavePages, ThePagesAreKeptForReview)
{
    test::PlayFonts fonts;
    // Set again once the fonts are loaded, so that the menu built below lists this test's own
    // folder.
    target.Set(root);
    ASSERT_NE(std::getenv("TARNVALE_TEST_TMP"), nullptr);
    // A failed check inside the lambda leaves just the lambda; the test goes on to the next page.
    const auto keep = [&](const std::string& name) {
        ASSERT_TRUE(test::KeepForReview(scene.back, "game-menu-" + name, kMissionPaletteName));
    };
    GameMenuClass menu;
    menu.ShowPage(kGameMenuLoadPage);
    ClickRow(menu, List(menu, kGameMenuLoadPage), 2);
    // Filled before each drawing, so that the save page's picture keeps nothing of the load page.
    scene.back.Fill(12);
    menu.Draw();
    keep("load");
    menu.ShowPage(kGameMenuSavePage);
    ClickRow(menu, List(menu, kGameMenuSavePage), 0);
    scene.back.Fill(12);
    menu.Draw();
    keep("save");
}

} // namespace
