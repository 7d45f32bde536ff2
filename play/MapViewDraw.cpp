// The map view drawing.
#include "play/MapViewDraw.h"

#include "core/Globals.h"
#include "data/SurfaceImage.h"
#include "map/DarkCurtain.h"
#include "map/MapGrid.h"
#include "media/Ripple.h"
#include "objects/OreDepositList.h"
#include "play/MapWindow.h"
#include "play/control/ObjectRenderer.h"
#include "players/PlayerList.h"
#include "ui/WindowRectList.h"

#include <algorithm>

// Draws one map window in layers: tiles, ripples, ore, underground porters, objects, and the
// curtain on top. Work on cells goes through ForEachVisiblePart, which cuts the view into the
// rectangles other windows leave free, and CellsOfPart, which turns each into a range of map
// cells. The passes share the curtain and visibility bytes of the map cells: SmoothPart rewrites
// them first, then the tile and curtain passes read them to choose what to draw.
const uint8_t kCurtainEdge[20][8] = {
    {1, 2, 3, 4, 5, 6, 7, 8},         {1, 2, 9, 4, 10, 11, 12, 13},     {2, 2, 2, 14, 10, 14, 19, 13},
    {9, 2, 3, 14, 5, 15, 16, 17},     {4, 14, 14, 4, 19, 4, 12, 12},    {10, 10, 5, 19, 5, 16, 16, 5},
    {11, 14, 15, 4, 16, 6, 7, 18},    {12, 19, 16, 12, 16, 7, 7, 7},    {13, 10, 17, 12, 5, 18, 7, 8},
    {9, 2, 9, 14, 10, 14, 19, 10},    {10, 10, 10, 19, 10, 19, 19, 10}, {11, 14, 14, 4, 19, 11, 12, 12},
    {12, 19, 19, 12, 19, 12, 12, 12}, {13, 10, 10, 12, 10, 12, 12, 13}, {14, 14, 14, 14, 19, 14, 19, 19},
    {14, 14, 15, 14, 16, 15, 16, 16}, {19, 19, 16, 19, 16, 16, 16, 16}, {10, 10, 17, 19, 5, 16, 16, 17},
    {12, 19, 16, 12, 16, 18, 7, 16},  {19, 19, 19, 19, 19, 19, 19, 19},
};

namespace {

// The order matters: position k here is column k of kCurtainEdge, so neither can be rearranged
// without the other.
constexpr PointClass kNeighbours[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
constexpr uint32_t kRippleWater = 12; // the third terrain word of water that the ripples draw

// The neighbours of cell (x, y) on the map take their new bytes from the edge table; a byte
// outside the table (damaged map data) is left alone.
void SpreadEdges(int32_t x, int32_t y, uint8_t MapCellClass::*byte)
{
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t nx = x + kNeighbours[k].x;
        const int32_t ny = y + kNeighbours[k].y;
        if (!theMapGrid->IsInside(nx, ny)) {
            continue;
        }
        MapCellClass* neighbour = theMapGrid->GetCell(nx, ny);
        if (neighbour && neighbour->*byte <= kCellUncovered) {
            // The row is the neighbour's present byte and the column its direction. A neighbour
            // with byte 0 at the upper left (k = 0) becomes 1, and at the lower right (k = 7) 8.
            // As the old byte picks the row, the effects of several uncovered cells add up.
            neighbour->*byte = kCurtainEdge[neighbour->*byte][k];
        }
    }
}

} // namespace

template <class Visit> void MapViewDrawClass::ForEachVisiblePart(Visit visit)
{
    const ClipRect& view = window->viewRect;
    // Without a list of rectangles nothing is taken to cover the window, and the whole view is
    // visited once.
    WindowRectListClass* rects = window->rectList;
    if (!rects) {
        visit(view);
        return;
    }
    rects->BuildEdges(view.x, view.y, view.width, view.height);
    int32_t y0 = view.y;
    for (const int32_t ye : rects->yEdges) {
        int32_t x0 = view.x;
        for (const int32_t xe : rects->xEdges) {
            if (!rects->Covers(x0, y0, xe, ye)) {
                // Both edges are included, hence the + 1, and the next part starts on the edge
                // where this one ended. From x = 0 with edges 99 and 199 the parts are 0 to 99
                // (width 100) and 99 to 199 (width 101), so a visitor must bear drawing the shared
                // pixels twice.
                visit(ClipRect{x0, y0, xe - x0 + 1, ye - y0 + 1});
            }
            x0 = xe;
        }
        y0 = ye;
    }
}

bool MapViewDrawClass::CellsOfPart(const ClipRect& part, PointClass& mapPoint, int32_t& x0, int32_t& y0,
                                   int32_t& x1, int32_t& y1) const
{
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    // On this early return the outputs are left unset, so callers must test the result before
    // using them.
    if (!theMapGrid || cw <= 0 || ch <= 0 || part.width <= 0 || part.height <= 0) {
        return false;
    }
    mapPoint = window->viewport.ViewToMap({part.x - window->viewRect.x, part.y - window->viewRect.y});
    // The range is held to the map, while mapPoint stays as it was. With cells 32 wide, mapPoint.x
    // 40 and a part 100 wide, x0 is 40 / 32 = 1 and x1 is 139 / 32 = 4. A part wholly off the map
    // gives an empty range and false.
    x0 = std::max(mapPoint.x / cw, 0);
    y0 = std::max(mapPoint.y / ch, 0);
    x1 = std::min((mapPoint.x + part.width - 1) / cw, theMapGrid->width - 1);
    y1 = std::min((mapPoint.y + part.height - 1) / ch, theMapGrid->height - 1);
    return x0 <= x1 && y0 <= y1;
}

void MapViewDrawClass::SmoothPart(const ClipRect& part)
{
    PointClass map;
    int32_t x0, y0, x1, y1;
    if (!CellsOfPart(part, map, x0, y0, x1, y1)) {
        return;
    }
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            // Only cells in the part's range spread, but the neighbours they change may lie just
            // outside it, in another part.
            if (cell->curtainByte == kCellUncovered) {
                SpreadEdges(x, y, &MapCellClass::curtainByte);
            }
            if (theLineOfSight == 1 && cell->visibilityByte == kCellUncovered) {
                SpreadEdges(x, y, &MapCellClass::visibilityByte);
            }
        }
    }
}

void MapViewDrawClass::DrawTilesOfPart(const ClipRect& part)
{
    PointClass map;
    int32_t x0, y0, x1, y1;
    if (!theDisplay || !CellsOfPart(part, map, x0, y0, x1, y1)) {
        return;
    }
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    // The screen position of cell x0, which may start before the part. With cells 32 wide, map.x
    // 40 gives x0 = 1 and part.x - 8. With map.x -40, x0 is held at 0 and the last term makes it
    // part.x + 40, where the map begins.
    const int32_t left = part.x - map.x % cw - (map.x / cw - x0) * cw;
    const int32_t top = part.y - map.y % ch - (map.y / ch - y0) * ch;
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const MapCellClass* cell = theMapGrid->GetCell(x, y);
            // Fully curtained cells get no tile. Ripple water in full view is left to the ripple
            // list, which Draw runs after the tiles.
            if (!cell || cell->curtainByte == 0 ||
                (cell->terrainWords[2] == kRippleWater && cell->visibilityByte == kCellUncovered)) {
                continue;
            }
            const SurfaceImageClass* image = cell->visibilityByte != 0 ? theMapGrid->GetTileImage(x, y)
                                                                       : theMapGrid->GetFogTileImage(x, y);
            if (!image || !image->pixels) {
                continue;
            }
            const int32_t sx = left + (x - x0) * cw;
            const int32_t sy = top + (y - y0) * ch;
            // Cells on the rim of the range can reach past the view and need clipping; inner cells
            // lie wholly within the part and take the plain draw.
            if (x == x0 || x == x1 || y == y0 || y == y1) {
                theDisplay->DrawBitmapClipped(sx, sy, cw, ch, image->pixels, window->viewRect);
            } else {
                theDisplay->DrawBitmap(cw, ch, image->pixels, sx, sy);
            }
        }
    }
}

void MapViewDrawClass::DrawCurtainOfPart(const ClipRect& part)
{
    PointClass map;
    int32_t x0, y0, x1, y1;
    if (!theDarkCurtain || !CellsOfPart(part, map, x0, y0, x1, y1)) {
        return;
    }
    const MapWindowView view = window->GetMapWindowView();
    auto border = [&](int32_t x, int32_t y) { return x == x0 || x == x1 || y == y0 || y == y1; };
    // Fog goes first, so that the curtain lies over it where a cell has both.
    if (theLineOfSight == 1) {
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                const MapCellClass* cell = theMapGrid->GetCell(x, y);
                // A cell with visibility 0 already got its tile from GetFogTileImage, so it takes
                // a fog cell here only when its second terrain word is not 0.
                if (cell && cell->visibilityByte != kCellUncovered &&
                    (cell->visibilityByte != 0 || cell->terrainWords[1] != 0)) {
                    border(x, y) ? theDarkCurtain->DrawFogCellClipped(view, x, y)
                                 : theDarkCurtain->DrawFogCell(view, x, y);
                }
            }
        }
    }
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (cell && cell->curtainByte != kCellUncovered) {
                border(x, y) ? theDarkCurtain->DrawCurtainCellClipped(view, x, y)
                             : theDarkCurtain->DrawCurtainCell(view, x, y);
            }
        }
    }
}

void MapViewDrawClass::Draw()
{
    if (!window || !theMapGrid) {
        return;
    }
    const bool curtain = theMapGrid->curtainOn != 0;
    if (curtain) {
        // Smoothing finishes for all parts before a tile is drawn, because spreading crosses from
        // one part into the next; a part drawn earlier would show old bytes.
        ForEachVisiblePart([this](const ClipRect& part) { SmoothPart(part); });
    }
    ForEachVisiblePart([this](const ClipRect& part) { DrawTilesOfPart(part); });
    // Once per window: drawn after every part, the ripples would refract themselves again.
    if (theRippleList && theDisplay && theDisplay->pixels) {
        theRippleList->Draw(*window, theDisplay->pixels, theDisplay->pitch);
    }
    const MapWindowView view = window->GetMapWindowView();
    if (theOreDepositList) {
        theOreDepositList->Draw(view);
    }
    if (thePlayerList) {
        thePlayerList->DrawUndergroundPorters(view);
    }
    if (theObjectRenderer) {
        theObjectRenderer->SetTargetWindow(&view, window->HasFocus());
        theObjectRenderer->Draw();
        // The renderer was given the address of a local view, so the target is cleared before that
        // view goes out of scope.
        theObjectRenderer->SetTargetWindow(nullptr, 0);
    }
    // Last, so that it hides the objects and ore under it. With curtainOn 0 the fog cells are left
    // out as well, since the same pass draws them.
    if (curtain) {
        ForEachVisiblePart([this](const ClipRect& part) { DrawCurtainOfPart(part); });
    }
}
