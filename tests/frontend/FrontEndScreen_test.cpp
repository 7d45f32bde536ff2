// The front-end screen: its fifteen pages, the current page and SetPage, the order of the
// frame's three operations, the one try at the back buffer, and what it loads and plays.
#include "FrontEndTestEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::CountingPage;
using test::FrontEndScene;
using test::RunFrame;

TEST(FrontEndScreen, MakesItsFifteenPagesAndStartsOnTheMainMenu)
{
    FrontEndScene scene;
    {
        FrontEndScreenClass screen;
        EXPECT_EQ(theFrontEndScreen, &screen);
        std::vector<int32_t> ids;
        ObjectListClass::Position pos = screen.GetHeadPosition();
        while (pos) {
            int32_t id = -1;
            const auto* page = static_cast<MenuPageClass*>(screen.GetNext(pos, &id));
            EXPECT_EQ(page->pageId, id);
            ids.push_back(id);
        }
        EXPECT_EQ(ids, (std::vector<int32_t>{15, 0, 1, 2, 3, 4, 6, 7, 8, 12, 9, 10, 11, 13, 14}));
        for (int16_t missing : {5, 16, -1}) {
            EXPECT_EQ(screen.GetPage(missing), nullptr) << missing;
        }
        EXPECT_EQ(screen.currentPage, screen.GetPage(kMainMenuPage));
        EXPECT_NE(theSpriteCatalog->alienEarthBack, nullptr);
        EXPECT_EQ(theSoundManager->IsPlaying(kMenuLoopSound), 1);
    }
    EXPECT_EQ(theFrontEndScreen, nullptr);
    EXPECT_EQ(theSpriteCatalog->alienEarthBack, nullptr) << "the menu sets go with the screen";
    EXPECT_EQ(theSoundManager->IsPlaying(kMenuLoopSound), 1) << "the loop plays on";
}

TEST(FrontEndScreen, SetPageRunsEnterEveryTimeAndADirectSwitchDoesNot)
{
    FrontEndScene scene;
    FrontEndScreenClass screen;
    auto* page = new CountingPage(20, &screen);
    screen.Add(20, page);
    screen.SetPage(20);
    EXPECT_EQ(screen.currentPage, page);
    screen.SetPage(20);
    EXPECT_EQ(page->enters, 2);
    screen.SetPage(5);
    EXPECT_EQ(screen.currentPage, page) << "no page 5: nothing changes";
    screen.currentPage = screen.GetPage(kMainMenuPage);
    screen.currentPage = page;
    EXPECT_EQ(page->enters, 2);
}

TEST(FrontEndScreen, APageThatSwitchesInItsUpdateLeavesTheRestOfTheFrameToTheNewPage)
{
    FrontEndScene scene;
    scene.BackSurface();
    FrontEndScreenClass screen;
    auto* first = new CountingPage(20, &screen);
    auto* second = new CountingPage(21, &screen);
    screen.Add(20, first);
    screen.Add(21, second);
    first->next = second;
    screen.currentPage = first;
    RunFrame(screen);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(first->results + first->draws, 0);
    EXPECT_EQ(second->updates, 0);
    EXPECT_EQ(second->results, 1);
    EXPECT_EQ(second->draws, 1);
}

// The lock is tried once: a frame whose back buffer cannot be had is not drawn, and the next
// frame draws as soon as the buffer is there.
TEST(FrontEndScreen, AFrameWithoutItsBackBufferIsSkipped)
{
    FrontEndScene scene;
    FrontEndScreenClass screen;
    auto* page = new CountingPage(20, &screen);
    screen.Add(20, page);
    screen.currentPage = page;
    ASSERT_EQ(theDisplay->backSurface, nullptr);
    RunFrame(screen);
    EXPECT_EQ(page->updates, 1);
    EXPECT_EQ(page->draws, 0);
    SurfaceClass* back = scene.BackSurface();
    back->bytes.assign(back->bytes.size(), 7);
    RunFrame(screen);
    EXPECT_EQ(page->draws, 1);
    EXPECT_EQ(back->bytes.back(), 0) << "cleared with colour 0 before the page draws";
}

} // namespace
