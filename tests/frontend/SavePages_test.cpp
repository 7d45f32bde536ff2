// The front end's save pages over an installation of their own (the test content linked
// in, a save folder of the test's): the campaign load page's loads and its way back, and the
// between-missions save page; both drawn for review.
#include "FrontEndTestEnv.h"

#include "core/PathName.h"
#include "frontend/BriefingPage.h"
#include "frontend/SavePages.h"
#include "media/FontManager.h"
#include "missions/SaveFields.h"
#include "missions/SaveGame.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "play/SaveList.h"
#include "support/ReviewShot.h"
#include "support/SaveHeader.h"
#include "support/ScriptedRun.h"
#include "support/Window.h"
#include "tools/content/BmpWriter.h"
#include "ui/EditBox.h"
#include "ui/ListBox.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using test::ClickOn;
using test::FrontEndScene;
using test::SaveHeader;
using test::ScopedGlobal;

// Drives the campaign load page and the between-missions save page with simulated clicks, over a
// scratch installation holding three prepared saves. A test puts a page in place with Open, picks
// a row through RowOf and ClickRow, clicks a button, then reads the outcome from the current page,
// from globals such as theMissionNumber and theStateRequest, or from the written file. The screen
// is built last in the constructor, after the saves and the target folder are in place.
class FrontEndSaves : public ::testing::Test {
protected:
    FrontEndSaves()
    {
        // The content's files linked into the installation, so its pictures are found.
        for (const std::string& name : platform::ListDirectory(test::ContentDir())) {
            symlink(platform::JoinPath(test::ContentDir(), name).c_str(), dir.File(name).c_str());
        }
        platform::MakeDirectories(dir.File("save"));
        // The first argument marks a between-missions save and the second is its mission: 1 and 3
        // lead on to mission 4, 1 and 15 stay at 15, while 0 and 104 make a save from within a
        // mission.
        dir.Write("save/after3.sav", SaveHeader(1, 3, 0));
        dir.Write("save/after15.sav", SaveHeader(1, 15, 0));
        dir.Write("save/vizidu.sav", SaveHeader(0, 104, 64));
        target.Set(dir.Path() + "/");
        screen = std::make_unique<FrontEndScreenClass>();
    }
    CampaignLoadPageClass* Load()
    {
        return static_cast<CampaignLoadPageClass*>(screen->GetPage(kCampaignLoadPage));
    }
    SaveLoadPageClass* Save() { return static_cast<SaveLoadPageClass*>(screen->GetPage(kSaveLoadPage)); }
    void Open(int16_t page) { screen->currentPage = screen->GetPage(page); }
    void ClickRow(ListBoxClass& list, int16_t index)
    {
        const TextButtonClass* row = list.GetRow(index);
        // This assertion returns from the helper only, so after a missing row the test itself
        // carries on.
        ASSERT_NE(row, nullptr);
        ClickOn(*screen, row->x + 3, row->y + 3);
    }
    // The caption is compared in full, ending included, so "after3" would not find "after3.sav";
    // -1 means that no row matches.
    int16_t RowOf(ListBoxClass& list, const std::string& name)
    {
        for (int16_t i = 0; i < list.GetRowCount(); ++i) {
            if (list.GetRow(i)->caption == name) {
                return i;
            }
        }
        return -1;
    }
    void Keep(const char* name)
    {
        // The content's own fonts for the review, the block font back afterwards.
        GlyphTablesCopy tables;
        // The block manager is only set aside, not deleted, because it goes back once the picture
        // is kept.
        FontManagerClass* blocks = theFontManager;
        ScopedGlobal<std::string> content(theTargetDir, test::ContentDir());
        theFontManager = new FontManagerClass(kHangulFontName, kEnglishFontName, nullptr);
        scene.back.Fill(0);
        screen->currentPage->Draw();
        const ::testing::AssertionResult kept = test::KeepForReview(scene.back, name, "AlienEarth.pal");
        delete theFontManager;
        theFontManager = blocks;
        tables.Restore();
        // Asserted only after the manager and the tables are back, since a failure returns at once
        // and would leave the content's fonts in place.
        ASSERT_TRUE(kept);
    }

    test::MainWindow window;
    FrontEndScene scene{true};
    test::ScratchDir dir;
    ScopedGlobal<std::string> target{theTargetDir};
    PathNameClass paths;
    ScopedGlobal<PathNameClass*> pathsSet{thePathName, &paths};
    ScopedGlobal<int32_t> between{theBetweenMissions, 0};
    // Declared last so that it is destroyed first, while the window, the scene and the replaced
    // globals are still there.
    std::unique_ptr<FrontEndScreenClass> screen;
};

TEST_F(FrontEndSaves, ABetweenMissionsSaveOpensTheNextBriefing)
{
    Open(kCampaignLoadPage);
    ASSERT_EQ(Load()->list->GetRowCount(), 3);
    ClickRow(*Load()->list, RowOf(*Load()->list, "after3.sav"));
    ClickOn(*screen, Load()->okButton->x + 3, Load()->okButton->y + 3);
    EXPECT_EQ(screen->currentPage->pageId, kBriefingPage);
    EXPECT_EQ(theMissionNumber, 4);
    EXPECT_EQ(theBetweenMissions, 0);
    // Still 0: going to the briefing is a change of page within the front end and asks for no
    // change of state.
    EXPECT_EQ(theStateRequest.type, 0);
}

TEST_F(FrontEndSaves, TheLastMissionLeadsToItselfAndAMissionSaveIsLoaded)
{
    Open(kCampaignLoadPage);
    ClickRow(*Load()->list, RowOf(*Load()->list, "after15.sav"));
    ClickOn(*screen, Load()->okButton->x + 3, Load()->okButton->y + 3);
    EXPECT_EQ(theMissionNumber, 15);
    Open(kCampaignLoadPage);
    ClickRow(*Load()->list, RowOf(*Load()->list, "vizidu.sav"));
    ClickOn(*screen, Load()->okButton->x + 3, Load()->okButton->y + 3);
    EXPECT_EQ(theStateRequest.type, 12);
    EXPECT_EQ(theStateRequest.fileName, "vizidu.sav");
    EXPECT_EQ(theMissionNumber, 104);
}

TEST_F(FrontEndSaves, PreviousGoesBackWhereThePageWasOpenedFrom)
{
    Open(kCampaignLoadPage);
    Load()->returnPage = kCampaignPage;
    ClickOn(*screen, Load()->previousButton->x + 3, Load()->previousButton->y + 3);
    EXPECT_EQ(screen->currentPage->pageId, kCampaignPage);
    // The return page set for the first visit does not last: opened again without one, the page
    // leads back to the single player page.
    Open(kCampaignLoadPage);
    ClickOn(*screen, Load()->previousButton->x + 3, Load()->previousButton->y + 3);
    EXPECT_EQ(screen->currentPage->pageId, kSinglePlayerPage);
}

TEST_F(FrontEndSaves, TheSavePageWritesTheHeaderAndTheLoadPageListsIt)
{
    theBetweenMissions = 1;
    theMissionNumber = 6;
    Open(kSaveLoadPage);
    ClickRow(*Save()->list, RowOf(*Save()->list, "after3.sav"));
    EXPECT_EQ(Save()->nameBox->GetText(), "after3");
    // The row click filled the box with the name without its ending; emptied first, it holds just
    // "camp6", which becomes save/camp6.sav.
    Save()->nameBox->Clear();
    Save()->nameBox->TypeText("camp6");
    ClickOn(*screen, Save()->okButton->x + 3, Save()->okButton->y + 3);
    EXPECT_EQ(screen->currentPage->pageId, kCampaignPage);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(dir.File("save/camp6.sav"), bytes));
    // The whole file is 26 bytes: byte 0 holds the between-missions flag and byte 4 the mission,
    // both as set in the globals above.
    EXPECT_EQ(bytes.size(), 26u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 6);
    // The load page was entered again and lists the new file, leading to mission 7.
    const SaveEntryClass* entry = FindSaveEntry(*Load()->entries, "camp6.sav");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->missionNumber, 7);
}

TEST_F(FrontEndSaves, ThePagesAreKeptForReview)
{
    Open(kCampaignLoadPage);
    ClickRow(*Load()->list, RowOf(*Load()->list, "vizidu.sav"));
    Keep("campaign-load");
    Open(kSaveLoadPage);
    ClickRow(*Save()->list, RowOf(*Save()->list, "after3.sav"));
    Keep("save-between-missions");
}

} // namespace
