// The map view drawing: the curtain edge pass against grids worked out by hand from the edge
// table (cells visited row by row, each row left to right, so a neighbour uncovered by the
// table spreads in its turn), the visibility bytes left alone without "LineOfSight", and the
// parts of a view under another window left undrawn.
#include "core/Globals.h"
#include "data/WindowDefine.h"
#include "map/DarkCurtain.h"
#include "map/MapGrid.h"
#include "media/Ripple.h"
#include "play/MapViewDraw.h"
#include "play/MapWindow.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "ui/WindowRectList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

WindowDefineClass MainDefinition()
{
    WindowDefineClass d;
    d.WindowName = "MapOneWindow";
    d.StartX = 0;
    d.StartY = 19;
    d.XSize = 513;
    d.YSize = 461;
    return d;
}

// The 8 x 8 grid's bytes as rows of two-digit numbers ("19" uncovered, " 0" dark).
std::vector<std::string> Bytes(uint8_t MapCellClass::*byte)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 8; ++y) {
        std::string row;
        for (int32_t x = 0; x < 8; ++x) {
            char cell[4];
            std::snprintf(cell, sizeof cell, "%2d ", theMapGrid->GetCell(x, y)->*byte);
            row += cell;
        }
        rows.push_back(row.substr(0, row.size() - 1));
    }
    return rows;
}

class MapViewDraw : public testing::Test {
protected:
    MapViewDraw()
    {
        window.Maximise();
        window.ResetViewport();
        theMapGrid->curtainOn = 1;
        for (int32_t x = 0; x < theMapGrid->width; ++x) {
            for (int32_t y = 0; y < theMapGrid->height; ++y) {
                theMapGrid->GetCell(x, y)->curtainByte = 0;
                theMapGrid->GetCell(x, y)->visibilityByte = 0;
            }
        }
    }
    void Set(uint8_t MapCellClass::*byte, int32_t x, int32_t y, uint8_t value)
    {
        theMapGrid->GetCell(x, y)->*byte = value;
    }

    test::ScenarioWorld world{std::vector<std::string>(8, "........")};
    ScopedGlobal<int32_t> lineOfSight_{theLineOfSight, 1};
    MapWindowClass window{nullptr, MainDefinition()};
};

// Two uncovered cells side by side: edges round the pair, the corner pieces at the corners;
// the right cell's table turns its left neighbour's pieces into the shared ones.
TEST_F(MapViewDraw, EdgesRoundTwoUncoveredCells)
{
    Set(&MapCellClass::curtainByte, 2, 2, kCellUncovered);
    Set(&MapCellClass::curtainByte, 3, 2, kCellUncovered);
    window.layerRenderer->SmoothPart(window.viewRect);
    const std::vector<std::string> expected = {
        " 0  0  0  0  0  0  0  0", " 0  1  2  2  3  0  0  0", " 0  4 19 19  5  0  0  0",
        " 0  6  7  7  8  0  0  0", " 0  0  0  0  0  0  0  0", " 0  0  0  0  0  0  0  0",
        " 0  0  0  0  0  0  0  0", " 0  0  0  0  0  0  0  0",
    };
    EXPECT_EQ(Bytes(&MapCellClass::curtainByte), expected);
}

// An uncovered cell over a top-edge piece: the table uncovers the piece (2 below an
// uncovered cell is 19), which the walk reaches on the next row and spreads in its turn.
TEST_F(MapViewDraw, AnUncoveredNeighbourSpreadsInItsTurn)
{
    Set(&MapCellClass::curtainByte, 3, 3, kCellUncovered);
    Set(&MapCellClass::curtainByte, 3, 4, 2);
    window.layerRenderer->SmoothPart(window.viewRect);
    const std::vector<std::string> expected = {
        " 0  0  0  0  0  0  0  0", " 0  0  0  0  0  0  0  0", " 0  0  1  2  3  0  0  0",
        " 0  0  4 19  5  0  0  0", " 0  0  4 19  5  0  0  0", " 0  0  6  7  8  0  0  0",
        " 0  0  0  0  0  0  0  0", " 0  0  0  0  0  0  0  0",
    };
    EXPECT_EQ(Bytes(&MapCellClass::curtainByte), expected);
}

// A diagonal piece below-left of an uncovered cell (10 there is 19): uncovered on row 3,
// it spreads when the walk reaches row 4; a walk by columns would have passed it already.
TEST_F(MapViewDraw, RowsOuterColumnsInner)
{
    Set(&MapCellClass::curtainByte, 3, 3, kCellUncovered);
    Set(&MapCellClass::curtainByte, 2, 4, 10);
    window.layerRenderer->SmoothPart(window.viewRect);
    const std::vector<std::string> expected = {
        " 0  0  0  0  0  0  0  0", " 0  0  0  0  0  0  0  0", " 0  0  1  2  3  0  0  0",
        " 0  1 14 19  5  0  0  0", " 0  4 19 16  8  0  0  0", " 0  6  7  8  0  0  0  0",
        " 0  0  0  0  0  0  0  0", " 0  0  0  0  0  0  0  0",
    };
    EXPECT_EQ(Bytes(&MapCellClass::curtainByte), expected);
}

// The visibility bytes take the same pass only while "LineOfSight" is on.
TEST_F(MapViewDraw, VisibilityEdgesOnlyWithLineOfSight)
{
    Set(&MapCellClass::visibilityByte, 0, 0, kCellUncovered);
    theLineOfSight = 0;
    window.layerRenderer->SmoothPart(window.viewRect);
    EXPECT_EQ(theMapGrid->GetCell(1, 0)->visibilityByte, 0);
    EXPECT_EQ(theMapGrid->GetCell(1, 1)->curtainByte, 0);
    theLineOfSight = 1;
    window.layerRenderer->SmoothPart(window.viewRect);
    EXPECT_EQ(theMapGrid->GetCell(1, 0)->visibilityByte, 5) << "right of a seen cell";
    EXPECT_EQ(theMapGrid->GetCell(0, 1)->visibilityByte, 7) << "below it";
    EXPECT_EQ(theMapGrid->GetCell(1, 1)->visibilityByte, 8);
}

// A map of dark cells under a window's rectangle: the curtain blackens the view but the
// part that the window above covers; the cells along the covered part's edges reach a cell
// into it.
TEST(MapViewDrawOcclusion, CoveredPartsAreNotDrawn)
{
    test::ScenarioWorld world{std::vector<std::string>(30, std::string(30, '.'))};
    ScopedGlobal<int32_t> lineOfSight{theLineOfSight, 1};
    DarkCurtainClass curtain;
    ScopedGlobal<DarkCurtainClass*> curtain_{theDarkCurtain, &curtain};
    theMapGrid->curtainOn = 1;
    MapWindowClass window{nullptr, MainDefinition()};
    window.Maximise();
    window.ResetViewport();
    for (const bool covered : {false, true}) {
        test::BackBuffer back(12);
        window.rectList->Clear();
        if (covered) {
            WindowRectClass* r = window.rectList->GetRect(0);
            r->used = 1;
            r->left = 100;
            r->top = 100;
            r->right = 300;
            r->bottom = 300;
        }
        window.layerRenderer->Draw();
        int32_t untouched = 0;
        for (int32_t y = 130; y <= 270; ++y) {
            for (int32_t x = 130; x <= 270; ++x) {
                untouched += back.At(x, y) == 12 ? 1 : 0;
            }
        }
        EXPECT_EQ(untouched, covered ? 141 * 141 : 0) << covered;
        EXPECT_EQ(back.At(50, 50), 0) << "the curtain outside the window";
        EXPECT_EQ(back.At(400, 400), 0);
        EXPECT_EQ(back.At(600, 100), 12) << "nothing outside the view";
        EXPECT_TRUE(back.GuardsIntact());
    }
}

// A view cut into nine parts by a window over its middle refracts the water under a ripple
// once, as a view in one piece does: the ripples go over the view once, after all its tiles.
TEST(MapViewDrawRipples, OncePerWindow)
{
    test::ScenarioWorld world{std::vector<std::string>(30, std::string(30, '~'))};
    ScopedGlobal<int32_t> halfFrameRate{theHalfFrameRate, 1};
    ScopedGlobal<int16_t> gameSpeed{theGameSpeed, 0};
    RippleListClass ripples;
    ScopedGlobal<RippleListClass*> ripples_{theRippleList, &ripples};
    auto* ripple = new RippleBufferClass(150, 150, 100, 100);
    ripples.AddTail(ripple);
    ripples.DropAtCentre(ripple);
    ripples.Update();
    ripples.Update();
    MapWindowClass window{nullptr, MainDefinition()};
    window.Maximise();
    window.ResetViewport();
    auto draw = [&](bool covered) {
        test::BackBuffer back;
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                back.Set(x, y, static_cast<uint8_t>(x * 3 + y * 7));
            }
        }
        window.rectList->Clear();
        if (covered) {
            WindowRectClass* r = window.rectList->GetRect(0);
            r->used = 1;
            r->left = 300;
            r->top = 300;
            r->right = 400;
            r->bottom = 400;
        }
        window.layerRenderer->Draw();
        return back.Window(0, 0, 640, 480);
    };
    const std::vector<uint8_t> whole = draw(false);
    std::vector<uint8_t> plain(640 * 480);
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            plain[static_cast<size_t>(y * 640 + x)] = static_cast<uint8_t>(x * 3 + y * 7);
        }
    }
    EXPECT_NE(whole, plain) << "the ripple shows";
    EXPECT_EQ(draw(true), whole);
}

} // namespace
