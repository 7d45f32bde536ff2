// The result pages and the statistics table: what is drawn without results, the bars and
// their count-up, the six rows of badges, the side names, the count-up clock's sound and
// where "OK" leads.
#include "FrontEndTestEnv.h"

#include "frontend/MissionEndPage.h"
#include "media/FontManager.h"
#include "platform/Files.h"
#include "support/ReviewShot.h"
#include "support/ScriptedRun.h"
#include "tools/content/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::ClickOn;
using test::ControlScene;
using test::FrontEndScene;
using test::RunFrame;
using test::ScopedGlobal;

int32_t Picture(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y)
{
    return ControlScene::FramePixel(theSpriteCatalog->alienEarthBack, row, index, column, x, y);
}

ResultRecordClass* Record(const char* name, int32_t side, int32_t value)
{
    auto* r = new ResultRecordClass;
    r->name = name;
    r->sideCode = side;
    r->unitsLost = 0;
    r->unitsDestroyed = value;
    r->buildingsLost = value;
    r->buildingsDestroyed = value;
    r->oreObtained = value;
    return r;
}

// The front end (its menu sets loaded) with a result list of its own.
class StatsTable : public ::testing::Test {
protected:
    // The list is the fixture's: the campaign page, which deletes the result list when the
    // screen goes, must not find it.
    ~StatsTable() override { theResultList = nullptr; }

    FrontEndScene scene;
    FrontEndScreenClass screen;
    std::unique_ptr<ResultListClass> results = std::make_unique<ResultListClass>();
    ScopedGlobal<int32_t> mission{theMissionNumber, 1000};
};

TEST_F(StatsTable, WithoutResultsThePageDrawsAllButTheTable)
{
    screen.SetPage(kMissionEndPage);
    scene.back.Fill(0);
    screen.currentPage->Draw();
    EXPECT_EQ(scene.back.At(300, 20), Picture(25, 0, 0, 300, 20)) << "the background";
    EXPECT_EQ(scene.back.At(233 + 30, 51 + 20), Picture(27, 0, 0, 30, 20)) << "the table's title";
    EXPECT_EQ(scene.back.At(520 + 5, 383 + 5), Picture(27, 1, 0, 5, 5)) << "OK";
    EXPECT_EQ(scene.back.At(21 + 5, 139 + 5), Picture(25, 0, 0, 21 + 5, 139 + 5)) << "no badge";
}

// The bars of a row at y: units lost 0 shows the empty trough and the number 0; units
// destroyed 150 (full at 100) fills the trough to its end once counted up.
TEST_F(StatsTable, BarsFillByTheirFullValueAndCountUp)
{
    results->AddTail(Record("first", 400, 150));
    theResultList = results.get();
    const int32_t y = 149;
    const int32_t lostX = 164;
    const int32_t destroyedX = 238;
    // The right end cap (3 wide) after a fill of 60: at x + 1 + 3 + 54.
    const int32_t fullEndX = destroyedX + 1 + 3 + 54;

    scene.back.Fill(0);
    DrawPlayerStatsTable(1, 0);
    EXPECT_EQ(scene.back.At(lostX + 31, y + 13), 15) << "the number 0";
    EXPECT_EQ(scene.back.At(destroyedX + 31, y + 13), 15);
    EXPECT_EQ(scene.back.At(fullEndX + 1, y + 5), Picture(29, 0, 0, fullEndX + 1 - destroyedX, 5))
        << "nothing counted yet: the empty trough";

    scene.back.Fill(0);
    DrawPlayerStatsTable(1, 10);
    EXPECT_EQ(scene.back.At(fullEndX + 1, y + 5), Picture(28, 0, 2, 1, 4)) << "ten steps: full, cut at 60";
    EXPECT_EQ(scene.back.At(lostX + 10, y + 5), Picture(29, 0, 0, 10, 5)) << "0 stays empty";

    // After three steps 150 counts 3 x 24 = 72: 43 of 60 pixels, the right end at 4 + 37.
    scene.back.Fill(0);
    DrawPlayerStatsTable(1, 3);
    EXPECT_EQ(scene.back.At(destroyedX + 1 + 3 + 37 + 1, y + 5), Picture(28, 0, 2, 1, 4));
    EXPECT_EQ(scene.back.At(fullEndX + 1, y + 5), Picture(29, 0, 0, fullEndX + 1 - destroyedX, 5));
    EXPECT_EQ(scene.back.At(51, y), 187) << "the name, in the Vizidu colour from mission 100 on";
}

// Up to eight players finish a network game; the badges and their places are for six rows,
// so the table stops there.
TEST_F(StatsTable, EightRecordsShowSixRows)
{
    for (int i = 0; i < 8; ++i) {
        results->AddTail(Record("player", 400, 10));
    }
    theResultList = results.get();
    scene.back.Fill(0);
    DrawPlayerStatsTable(1, 10);
    EXPECT_EQ(scene.back.At(51, 149 + 32 * 5), 187) << "the sixth row";
    EXPECT_EQ(scene.back.At(51, 149 + 32 * 6), 0) << "no seventh";
    EXPECT_EQ(scene.back.At(164 + 31, 149 + 32 * 6 + 13), 0);
    EXPECT_TRUE(scene.back.GuardsIntact());
}

TEST_F(StatsTable, SideNamesForKnownSidesOnly)
{
    theMissionNumber = 5;
    results->AddTail(Record("a", 400, 0));
    results->AddTail(Record("b", 395, 0));
    theResultList = results.get();
    scene.back.Fill(0);
    DrawPlayerStatsTable(0, 0);
    EXPECT_EQ(scene.back.At(51, 149), 181) << "the Earth colour below mission 100";
    EXPECT_EQ(scene.back.At(51, 181), 0) << "no side of code 395";
}

TEST_F(StatsTable, TheClockSoundsWhenItFirstReachesOne)
{
    screen.SetPage(kMissionEndPage);
    auto* page = static_cast<ResultPageClass*>(screen.currentPage);
    EXPECT_EQ(page->countUp->rate, 7) << "half of the half frame rate";
    while (page->countUp->GetValue() == 0) {
        EXPECT_EQ(theSoundManager->IsPlaying(kMissionEndStatusSound), 0);
        RunFrame(screen);
    }
    EXPECT_EQ(theSoundManager->IsPlaying(kMissionEndStatusSound), 1);
}

int resets = 0;
void CountReset()
{
    ++resets;
}

TEST_F(StatsTable, OkAfterASkirmishLeadsToTheMainMenuAndResetsTheWorld)
{
    ScopedGlobal<void (*)()> reset{theGameWorldReset, &CountReset};
    resets = 0;
    screen.SetPage(kMissionEndPage);
    ClickOn(screen, 545, 397);
    EXPECT_EQ(screen.currentPage->pageId, kMainMenuPage);
    EXPECT_EQ(FrontEndScene::Effect(), 10);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(theStateRequest.type, 0);
}

TEST_F(StatsTable, OkAfterANetworkGameLeadsBackToTheLobby)
{
    screen.SetPage(kGameResultPage);
    ClickOn(screen, 545, 397);
    EXPECT_EQ(theStateRequest.type, 20);
    EXPECT_EQ(screen.currentPage->pageId, kGameResultPage);
}

// The skirmish result page of three players, counted up, drawn with the content's fonts and
// kept beside the build for review in the colours of "GameResult.pal".
TEST_F(StatsTable, TheCountedUpPageIsKeptForReview)
{
    theFontManager->LoadFonts(kHangulFontName, kEnglishFontName);
    ResultRecordClass* me = Record("MY", 390, 12);
    me->unitsLost = 4;
    me->oreObtained = 6400;
    results->AddTail(me);
    results->AddTail(Record("OPP1", 360, 3));
    results->AddTail(Record("OPP2", 400, 25));
    theResultList = results.get();
    screen.SetPage(kMissionEndPage);
    auto* page = static_cast<ResultPageClass*>(screen.currentPage);
    test::MouseInput::Set(600, 300);
    while (page->countUp->GetValue() < 12) {
        screen.Update();
    }
    scene.back.Fill(0);
    screen.currentPage->Draw();
    ASSERT_TRUE(test::KeepForReview(scene.back, "skirmish-result-page", "GameResult.pal"));
}

} // namespace
