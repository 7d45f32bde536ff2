// The radar's view of the map (centred when small, scrolled with the focus view when large)
// and the battle alert marks (the distance that swallows a new alert, the expiry of old ones).
#include "PlayTestEnv.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/WindowDefine.h"
#include "map/MapGrid.h"
#include "map/Viewport.h"
#include "objects/Effect.h"
#include "play/RadarWindow.h"
#include "play/control/AlertList.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

namespace {

// Checks the radar window and the alert list over hand-made globals. The radar tests build a
// window from this definition, set the grid's size, pass a view to UpdateViewRect and then read
// the rectangle, the scroll and the cursor cell. The view has to come first, as CursorCell counts
// from the scroll it leaves. The alert tests drive a bare AlertListClass with no radar window,
// taking UpdateMarks and then RemoveExpired as one frame.
WindowDefineClass RadarDefinition()
{
    WindowDefineClass d;
    d.WindowName = "RadorWindow";
    d.StartX = 488;
    d.StartY = 369;
    d.XSize = 146;
    d.YSize = 105;
    return d;
}

// The grid is declared before the global that points to it and so outlives that pointer. Cells of
// 24 pixels give two radar pixels a cell, which the expected sizes count on. The alert list starts
// null, so a test can see the radar set it.
class Radar : public ::testing::Test {
protected:
    // Resizes the grid theMapGrid already points to, so it may follow the radar's construction but
    // has to precede UpdateViewRect, which measures the map.
    void MapOf(int32_t columns, int32_t rows)
    {
        grid_.width = columns;
        grid_.height = rows;
    }
    // A view of the main map window's size at the origin.
    static ViewportClass View(int32_t x, int32_t y)
    {
        ViewportClass view;
        view.originX = x;
        view.originY = y;
        view.viewWidth = 513;
        view.viewHeight = 461;
        return view;
    }

    test::ScopedGlobal<PointClass> cell_{theCellSize, PointClass{24, 24}};
    MapGridClass grid_;
    test::ScopedGlobal<MapGridClass*> gridSet_{theMapGrid, &grid_};
    test::ScopedGlobal<AlertListClass*> alerts_{theAlertList, nullptr};
};

TEST_F(Radar, AMapNarrowerThanTheRadarIsCentredAndNeverScrolls)
{
    RadarWindowClass radar(RadarDefinition());
    MapOf(40, 30); // 80 x 60 radar pixels
    // Two origins, one answer: a map that fits whole leaves the view's place no say in the scroll.
    for (auto [x, y] : {std::pair{0, 0}, {300, 200}}) {
        const ViewportClass view = View(x, y);
        radar.UpdateViewRect(&view);
        EXPECT_EQ(radar.mapSizeOnRadar, (PointClass{80, 60}));
        // A margin of 33 pixels puts the map's left edge at 521; the 22 below puts its top at 391.
        EXPECT_EQ(radar.radarX, 488 + (146 - 80) / 2);
        EXPECT_EQ(radar.radarY, 369 + (104 - 60) / 2) << "105 cut to whole cells: 104";
        EXPECT_EQ(radar.radarWidth, 80);
        EXPECT_EQ(radar.radarHeight, 60);
        EXPECT_EQ(radar.scroll, (PointClass{0, 0}));
    }
}

TEST_F(Radar, AWideMapScrollsToCentreTheViewInWholeCellsInsideTheMap)
{
    struct Case {
        const char* name;
        int32_t originX;
        int32_t originY;
        // In map pixels, a multiple of the 24-pixel cell. The far origins 2367 and 2419 are 2880
        // less the view's 513 and 461; centring would ask for 2367 - 619 = 1748 across, which is
        // held at 1128, or 47 cells.
        PointClass scroll;
    };
    // The radar shows 146 x 12 = 1752 by 104 x 12 = 1248 map pixels of the 2880 x 2880 map:
    // scroll = origin - (1752 - 513) / 2 (or (1248 - 461) / 2), whole cells, kept inside.
    const Case kCases[] = {
        {"middle", 1000, 600, {360, 192}},  // 381 -> 360, 207 -> 192
        {"left and top edges", 0, 0, {0, 0}},
        {"right and bottom edges", 2367, 2419, {1128, 1632}}, // 2880 - 1752, 2880 - 1248
    };
    RadarWindowClass radar(RadarDefinition());
    MapOf(120, 120);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ViewportClass view = View(c.originX, c.originY);
        radar.UpdateViewRect(&view);
        EXPECT_EQ(radar.radarX, 488);
        EXPECT_EQ(radar.radarWidth, 146);
        EXPECT_EQ(radar.radarHeight, 104);
        EXPECT_EQ(radar.scroll, c.scroll);
    }
    // The cursor cell under a radar pixel: two radar pixels a cell, from the scroll on.
    const ViewportClass view = View(1000, 600);
    radar.UpdateViewRect(&view);
    // The scroll (360, 192) is cell (15, 8). Nine pixels right and four down are 9 / 2 = 4 and 4 /
    // 2 = 2 cells further.
    EXPECT_EQ(radar.CursorCell(488, 369), (PointClass{15, 8}));
    EXPECT_EQ(radar.CursorCell(488 + 9, 369 + 4), (PointClass{19, 10}));
}

// Cells narrower than 12 pixels are at least one radar pixel, so nothing divides by zero.
TEST_F(Radar, CellsNarrowerThanTwelvePixelsTakeOneRadarPixel)
{
    // In whole numbers 8 / 12 is 0, the case the floor of one pixel is for.
    cell_.Set(PointClass{8, 8});
    RadarWindowClass radar(RadarDefinition());
    MapOf(300, 300); // 200 x 200 radar pixels
    const ViewportClass view = View(0, 0);
    radar.UpdateViewRect(&view);
    EXPECT_EQ(radar.radarWidth, 146);
    // Stays 105 where 24-pixel cells cut it to 104: one pixel a cell leaves no remainder to drop.
    EXPECT_EQ(radar.radarHeight, 105);
    EXPECT_EQ(radar.CursorCell(488 + 10, 369 + 3), (PointClass{10, 3}));
}

TEST_F(Radar, TheRadarPublishesItsAlertList)
{
    {
        // The inner scope ends the window's life before the last check, which expects the pointer
        // to be taken back and not left dangling.
        RadarWindowClass radar(RadarDefinition());
        EXPECT_EQ(theAlertList, radar.alertList);
    }
    EXPECT_EQ(theAlertList, nullptr);
}

// ---- Alerts ----

class Alerts : public ::testing::Test {
protected:
    // The body runs after the scoped members have set their nulls, so it fills globals that are
    // already scoped. The row is added first, as the mark's sprite set goes into it.
    Alerts()
    {
        theSpriteCatalog = new SpriteCatalogClass;
        theSpriteCatalog->AddRow(10);
        theSpriteCatalog->Put(10, kAlertMarkKind, test::NewPlainSet(1, 1, 4, 8, 8));
        theMessageLine = &line_;
    }
    // Runs before the scoped members are destroyed, so the global still holds this fixture's
    // catalogue when it is deleted.
    ~Alerts() override
    {
        delete theSpriteCatalog;
        theSpriteCatalog = nullptr;
    }
    // The index must be below the list's count and the cast is unchecked. After a removal the same
    // index can name a younger mark.
    static const EffectClass* Mark(const AlertListClass& list, int32_t index)
    {
        return static_cast<const EffectClass*>(list.marks.GetAt(index));
    }

    test::ScopedGlobal<PointClass> cell_{theCellSize, PointClass{24, 24}};
    test::ScopedGlobal<int32_t> rate_{theHalfFrameRate, 15};
    test::ScopedGlobal<SpriteCatalogClass*> catalogue_{theSpriteCatalog, nullptr};
    MessageLineClass line_;
    test::ScopedGlobal<MessageLineClass*> lineSet_{theMessageLine, nullptr};
};

TEST_F(Alerts, AStandingMarkSwallowsHitsWithinFifteenCells)
{
    struct Case {
        const char* name;
        int32_t dx; // cells from the first alert
        int32_t dy;
        // Follows dx * dx + dy * dy: 15 across gives 225 and 11 by 11 gives 242, both near; 16
        // across gives 256 and 12 by 11 gives 265, both too far.
        int near;
    };
    // Squared cell distance of at most 255.
    const Case kCases[] = {
        {"same cell", 0, 0, 1},   {"15 across", 15, 0, 1},   {"16 across", 16, 0, 0},
        {"11 by 11", 11, 11, 1},  {"12 by 11", 12, 11, 0},  {"15 up", 0, -15, 1},
    };
    AlertListClass list;
    list.AddEngagementAlert(40 * 24 + 5, 40 * 24 + 5);
    ASSERT_EQ(list.marks.GetCount(), 1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.IsAlertNear((40 + c.dx) * 24 + 12, (40 + c.dy) * 24 + 12), c.near);
    }
    // Cleared because the first alert may have written to the line; the swallowed hit, 15 cells
    // away, must leave it hidden.
    line_.Clear();
    list.AddEngagementAlert(55 * 24, 40 * 24);
    EXPECT_EQ(list.marks.GetCount(), 1) << "a near hit raises no alert";
    EXPECT_EQ(line_.visible, 0) << "and no message";
    list.AddEngagementAlert(56 * 24, 40 * 24);
    EXPECT_EQ(list.marks.GetCount(), 2);
    EXPECT_EQ(line_.text, kEngagedAlertText);
    EXPECT_EQ(list.GetNewestAlertPosition(), (PointClass{56 * 24, 40 * 24}));
}

TEST_F(Alerts, ANewAlertFinishesTheOlderMarksWhichGoAfterNineSteps)
{
    AlertListClass list;
    EXPECT_EQ(list.GetNewestAlertPosition(), (PointClass{-1, -1}));
    list.AddEngagementAlert(0, 0);
    list.AddEngagementAlert(2400, 0);
    // 2400 pixels are 100 cells, far past the swallowing distance, so three hits make three marks.
    list.AddEngagementAlert(0, 2400);
    ASSERT_EQ(list.marks.GetCount(), 3);
    EXPECT_EQ(Mark(list, 0)->effectState, kEffectFinished);
    EXPECT_EQ(Mark(list, 1)->effectState, kEffectFinished);
    EXPECT_NE(Mark(list, 2)->effectState, kEffectFinished);
    int32_t frames = 0;
    // The frame limit turns a counter that stands still into a failed check instead of an endless
    // loop.
    while (Mark(list, 0)->effectCounter < 8 && frames < 1000) {
        list.UpdateMarks();
        list.RemoveExpired();
        ++frames;
    }
    ASSERT_EQ(Mark(list, 0)->effectCounter, 8);
    EXPECT_EQ(list.marks.GetCount(), 3) << "eight steps are not enough";
    // The two finished marks were added with no frame between them, so their counters run level
    // and they go in the same frame.
    while (list.marks.GetCount() == 3 && frames < 1000) {
        list.UpdateMarks();
        list.RemoveExpired();
        ++frames;
    }
    ASSERT_EQ(list.marks.GetCount(), 1) << "both finished marks went at their ninth step";
    // Index 0 is now the third mark. Its counter reached 9 too, yet it stayed: the count removes a
    // mark only once it is finished.
    EXPECT_EQ(Mark(list, 0)->effectCounter, 9);
    for (int32_t k = 0; k < 100; ++k) {
        list.UpdateMarks();
        list.RemoveExpired();
    }
    EXPECT_EQ(list.marks.GetCount(), 1) << "the newest stays until a newer alert finishes it";
    EXPECT_EQ(list.GetNewestAlertPosition(), (PointClass{0, 2400}));
}

TEST_F(Alerts, OnlyMarksWithinTheirLifeAreDrawnOnTheRadar)
{
    test::BackBuffer back(0);
    AlertListClass list;
    list.AddEngagementAlert(240, 240);
    auto* mark = const_cast<EffectClass*>(Mark(list, 0));
    // Frames of the plain set are colour 0 but for a painted pixel.
    list.DrawOnRadar({0, 0}, ClipRect{488, 369, 146, 104});
    EXPECT_EQ(mark->posX, 240) << "the map position is put back";
    // The step at which a finished mark is removed must already lie outside the drawn life. The
    // buffer is filled again so that the first drawing leaves nothing to count.
    mark->effectCounter = 9;
    back.Fill(0);
    list.DrawOnRadar({0, 0}, ClipRect{488, 369, 146, 104});
    EXPECT_EQ(back.CountNot(0), 0);
}

} // namespace
