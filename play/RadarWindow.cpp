// The radar window.
#include "play/RadarWindow.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SurfaceImage.h"
#include "data/WindowDefine.h"
#include "kinds/BridgeKind.h"
#include "map/BuildingPlacer.h"
#include "map/DarkCurtain.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "map/Viewport.h"
#include "media/Display.h"
#include "media/DrawPrimitives.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "objects/production/BuildItem.h"
#include "play/MapWindow.h"
#include "play/PlayScreen.h"
#include "play/control/AlertList.h"
#include "play/control/CommandSender.h"
#include "play/control/PlayerControl.h"
#include "play/detail/PlayTools.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"

namespace {

// The cell's width or height on the radar, at least 1: cells narrower than 12 pixels would
// otherwise divide by zero.
int32_t CellStep(int32_t cellSize)
{
    const int32_t step = cellSize / kRadarScale;
    return step < 1 ? 1 : step;
}

// A cell size that is not positive counts as 1, because the result is used as a divisor throughout
// the radar's arithmetic.
int32_t CellWidth()
{
    return theCellSize.x > 0 ? theCellSize.x : 1;
}

int32_t CellHeight()
{
    return theCellSize.y > 0 ? theCellSize.y : 1;
}

// The plane is indexed by column first, then row. A missing plane or column reads as 0, but x and
// y are not range-checked, so callers pass coordinates for which the grid returned a cell.
uint8_t PlaneByte(uint8_t** plane, int32_t x, int32_t y)
{
    return plane && plane[x] ? plane[x][y] : 0;
}

// One axis of the scroll: the map centred when narrower than the radar, else the scroll
// that centres the view, in whole cells, kept inside the map.
void ComputeAxis(int32_t mapOnRadar, int32_t& start, int32_t& extent, int32_t& scrollOut, int32_t viewOrigin,
                 int32_t viewExtent, int32_t cell, int32_t mapPixels)
{
    // The start and extent are changed in place. A map 100 wide on a radar of 160 starting at 10
    // gives start 40 and extent 100, with no scroll.
    if (mapOnRadar < extent) {
        start += (extent - mapOnRadar) / 2;
        extent = mapOnRadar;
        scrollOut = 0;
        return;
    }
    // The extent times 12 is the stretch of map the radar shows, and half of what exceeds the view
    // goes before it. With extent 100, view extent 480, view origin 1000 and cell 24, this gives
    // 1000 - 360 = 640, cut to 624.
    int32_t s = viewOrigin - (extent * kRadarScale - viewExtent) / 2;
    s = s / cell * cell;
    if (s < 0) {
        s = 0;
    }
    // This clamp cannot push the scroll below 0: the early return has left only maps at least as
    // long as the shown stretch.
    if (extent * kRadarScale + s > mapPixels) {
        s = mapPixels - extent * kRadarScale;
    }
    scrollOut = s;
}

} // namespace

RadarWindowClass::RadarWindowClass(const WindowDefineClass& definition) : GameWindowClass(definition)
{
    alertList = new AlertListClass(this);
    theAlertList = alertList;
}

RadarWindowClass::~RadarWindowClass()
{
    delete alertList;
    alertList = nullptr;
    theAlertList = nullptr;
}

// Null when there is no play screen. The result is a general window, so callers cast it
// dynamically before they use a viewport.
GameWindowClass* RadarWindowClass::FocusWindow() const
{
    auto* screen = static_cast<PlayScreenClass*>(thePlayScreen);
    if (!screen) {
        return nullptr;
    }
    GameWindowClass* focus = screen->GetFocusMapWindow();
    return focus ? focus : screen->mainMapWindow;
}

// Run this before DrawRadar and HandleInput, which both work from the rectangle, scroll and view
// stored here. Without a map window the view is empty at the origin, and the scroll falls to 0.
void RadarWindowClass::UpdateRadar()
{
    if (play::detail::IsNetworkOrSkirmish() && theDarkCurtain) {
        theDarkCurtain->RebuildPlanes();
    }
    auto* window = dynamic_cast<MapWindowClass*>(FocusWindow());
    UpdateViewRect(window ? &window->viewport : nullptr);
}

void RadarWindowClass::UpdateViewRect(const ViewportClass* view)
{
    const int32_t mapWidth = theMapGrid ? theMapGrid->width : 0;
    const int32_t mapHeight = theMapGrid ? theMapGrid->height : 0;
    mapSizeOnRadar = {mapWidth * CellWidth() / kRadarScale, mapHeight * CellHeight() / kRadarScale};
    const int32_t stepX = CellStep(CellWidth());
    const int32_t stepY = CellStep(CellHeight());
    // The rectangle is read afresh from the definition on each call because ComputeAxis moves and
    // shrinks it. Starting from the previous result would shift a centred map again every time.
    radarX = definition->StartX;
    radarY = definition->StartY;
    radarWidth = definition->XSize / stepX * stepX;
    radarHeight = definition->YSize / stepY * stepY;
    viewOrigin = view ? PointClass{view->originX, view->originY} : PointClass{0, 0};
    viewSize = view ? PointClass{view->viewWidth, view->viewHeight} : PointClass{0, 0};
    ComputeAxis(mapSizeOnRadar.x, radarX, radarWidth, scroll.x, viewOrigin.x, viewSize.x, CellWidth(),
                mapWidth * CellWidth());
    ComputeAxis(mapSizeOnRadar.y, radarY, radarHeight, scroll.y, viewOrigin.y, viewSize.y, CellHeight(),
                mapHeight * CellHeight());
}

// The inverse of the placement in DrawRadar. With radarX 10, cell width 24 and scroll 624, mouse x
// 31 gives 21 / 2 + 26 = column 36. The result is not checked against the map's bounds.
PointClass RadarWindowClass::CursorCell(int32_t mouseX, int32_t mouseY) const
{
    return {(mouseX - radarX) / CellStep(CellWidth()) + scroll.x / CellWidth(),
            (mouseY - radarY) / CellStep(CellHeight()) + scroll.y / CellHeight()};
}

void RadarWindowClass::DrawRadar()
{
    if (!theMapGrid || !theDisplay) {
        return;
    }
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    const int32_t stepX = CellStep(cw);
    const int32_t stepY = CellStep(ch);
    const int32_t firstX = scroll.x / cw;
    const int32_t firstY = scroll.y / ch;
    // The - 1 makes the last cell inclusive. With scroll 624, radar width 100 and cell width 24,
    // the columns run from 26 to 75: 50 cells of 2 pixels each.
    const int32_t lastX = (scroll.x + radarWidth * kRadarScale - 1) / cw;
    const int32_t lastY = (scroll.y + radarHeight * kRadarScale - 1) / ch;
    // Visits each shown cell the grid has, with its map coordinates and the radar pixel of its top
    // left corner. The passes below share it, so their cells line up.
    auto forCells = [&](auto visit) {
        for (int32_t y = firstY; y <= lastY; ++y) {
            for (int32_t x = firstX; x <= lastX; ++x) {
                if (MapCellClass* cell = theMapGrid->GetCell(x, y)) {
                    visit(x, y, *cell, radarX + (x - firstX) * stepX, radarY + (y - firstY) * stepY);
                }
            }
        }
    };
    forCells([&](int32_t x, int32_t y, MapCellClass& cell, int32_t px, int32_t py) {
        // A tile is skipped only when the cell's own byte and the shared plane are both 0.
        if (cell.curtainByte == 0 && PlaneByte(theMapGrid->uncoveredPlane, x, y) == 0) {
            return;
        }
        const SurfaceImageClass* tile = theMapGrid->GetTileImage(x, y);
        if (tile && tile->pixels) {
            theDisplay->DrawBitmapReduced(cw, ch, tile->pixels, px, py, kRadarScale, kRadarScale);
        }
    });
    // The drawing calls below take the shown area in map pixels, not in radar pixels.
    const int32_t areaW = radarWidth * kRadarScale;
    const int32_t areaH = radarHeight * kRadarScale;
    if (theBridgeKind) {
        theBridgeKind->DrawOnRadar(scroll.x, scroll.y, areaW, areaH, radarX, radarY, kRadarScale,
                                   kRadarScale);
    }
    if (thePlayerList) {
        thePlayerList->DrawRadarUnits(scroll.x, scroll.y, areaW, areaH, radarX, radarY, kRadarScale,
                                      kRadarScale);
    }
    const bool shared = play::detail::IsNetworkOrSkirmish();
    // The order of the passes sets what covers what. This shade falls on terrain, bridges and
    // units. Buildings are drawn after it and stay undimmed, and the fill comes last, so it hides
    // buildings in covered cells too.
    if (theDarkCurtain) {
        forCells([&](int32_t x, int32_t y, MapCellClass& cell, int32_t px, int32_t py) {
            // In network and skirmish games a non-zero byte in the shared plane also keeps the
            // cell clear. In other games the cell's own byte decides alone.
            if (cell.visibilityByte == 0 && (!shared || PlaneByte(theMapGrid->visiblePlane, x, y) == 0)) {
                theDarkCurtain->ShadeCell(x, y, kRadarScale, kRadarScale, px, py);
            }
        });
    }
    if (thePlayerList) {
        thePlayerList->DrawRadarBuildings(scroll.x, scroll.y, areaW, areaH, radarX, radarY, kRadarScale,
                                          kRadarScale);
    }
    if (theDarkCurtain) {
        forCells([&](int32_t x, int32_t y, MapCellClass& cell, int32_t px, int32_t py) {
            if (cell.curtainByte == 0 && (!shared || PlaneByte(theMapGrid->uncoveredPlane, x, y) == 0)) {
                theDarkCurtain->FillCell(x, y, kRadarScale, kRadarScale, px, py);
            }
        });
    }
    // The frame follows the curtain passes, so it stays visible over covered ground. A view 480
    // pixels wide spans 40 radar pixels, from left to left + 39.
    const int32_t left = radarX + (viewOrigin.x - scroll.x) / kRadarScale;
    const int32_t top = radarY + (viewOrigin.y - scroll.y) / kRadarScale;
    DrawRectFrame(left, top, left + viewSize.x / kRadarScale - 1, top + viewSize.y / kRadarScale - 1, 15);
    if (alertList) {
        alertList->DrawOnRadar(scroll, ClipRect{radarX, radarY, radarWidth, radarHeight});
    }
}

// Turns the mouse over the radar into the local player's commands. A dragState of 3 means no drag,
// 1 a press and 2 a box being drawn; rightDragState uses 3 and 1 in the same way. The result is 1
// over the radar even without a local controller, so the input goes no further.
int RadarWindowClass::HandleInput()
{
    // Done before the early returns, so old alerts go away wherever the mouse is.
    if (alertList) {
        alertList->RemoveExpired();
    }
    mouseArea.UpdateIn(radarX, radarY, radarWidth, radarHeight);
    if (!MouseAreaClass::IsMouseIn(radarX, radarY, radarWidth, radarHeight) || !theInput) {
        return 0;
    }
    PlayerControlClass* control = play::detail::LocalController();
    auto* window = dynamic_cast<MapWindowClass*>(FocusWindow());
    if (!control) {
        return 1;
    }
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    const PointClass c = CursorCell(theInput->cursorX, theInput->cursorY);
    // Commands aim at the centre of the cell under the cursor, since a radar pixel is too coarse
    // for an exact map point. Column 36 with 24-pixel cells gives x = 876.
    const PointClass p{c.x * cw + cw / 2, c.y * ch + ch / 2};
    // A copy from before any command runs. The tests on it below keep the mode this step began
    // with, even if a click changes control->state.
    const int32_t state = control->state;
    // A range test, so it depends on the order of the kControl values between kControlFree and
    // kControlSell.
    const bool pointing = state >= kControlFree && state <= kControlSell;
    const bool networked = theCommandSender != nullptr;
    auto objectAt = [&](PointClass at) {
        return theMapGrid ? theMapGrid->GetObjectAtPixel(at.x, at.y) : nullptr;
    };

    // Hover.
    control->cursorMapPoint = p;
    control->cursorCell = c;
    if (state == kControlSetLocation) {
        if (window && window->buildingPlacer) {
            window->buildingPlacer->CanPlace();
        }
    } else {
        control->hoveredObject = objectAt(p);
    }
    // BeginDrag.
    if (pointing && MouseAreaClass::IsLeftDownIn(radarX, radarY, radarWidth, radarHeight) &&
        control->dragState == 3) {
        // Leaving state 3 makes this happen once per press, so dragStart stays at the first point
        // while the button is held.
        control->dragState = 1;
        control->dragStart = p;
    }
    // Drag.
    if (pointing && MouseAreaClass::IsLeftDownIn(radarX, radarY, radarWidth, radarHeight)) {
        control->cursorMapPoint = p;
        // Both axes must move by more than 2, so a drag along a single row or column remains a
        // click. The points are cell centres, so in practice the cursor must reach another column
        // and another row.
        if (control->dragState == 1 && std::abs(p.x - control->dragStart.x) > 2 &&
            std::abs(p.y - control->dragStart.y) > 2) {
            control->dragState = 2;
            control->cursorId = 6;
            control->dragWindow = window;
        }
    }
    // Click.
    if (theInput->leftButton == 0) {
        // The button reads 0 on every step while it is up. The dragState test limits this to the
        // release that ends a press, and the reset to 3 below keeps it from repeating.
        if (pointing && control->dragState != 3) {
            if (control->dragState == 2) {
                control->cursorMapPoint = p;
                if (networked) {
                    theCommandSender->SendBoxSelect(control->dragStart.x, control->dragStart.y, p.x, p.y);
                }
                control->BoxSelect();
            } else {
                control->cursorMapPoint = p;
                // Looked up again at the release point, because the move test below needs to know
                // whether the click hit an object.
                control->hoveredObject = objectAt(p);
                if (networked) {
                    theCommandSender->SendClick(p.x, p.y);
                }
                // This reads the live state rather than the copy, since LeftClick may have changed
                // it. A move order follows only when LeftClick returns 0, the state is
                // kControlSelected and nothing lies under the point.
                if (control->LeftClick() == 0 && control->state == kControlSelected &&
                    !control->hoveredObject) {
                    control->IssueMoveOrder();
                }
            }
            control->cursorId = 1;
            control->dragState = 3;
            control->dragWindow = nullptr;
        } else if (state == kControlSetLocation) {
            // CanPlace is asked again at the release, and only an answer of 1 places the building.
            // The point and cell sent were stored by the hover step above.
            if (mouseArea.IsLeftReleasedIn(radarX, radarY, radarWidth, radarHeight) && window &&
                window->buildingPlacer && window->buildingPlacer->CanPlace() == 1) {
                PlayControlSound("SetLocation.wav");
                window->buildingPlacer->PlaceBuilding();
                if (networked) {
                    theCommandSender->SendPlaceBuilding(control->cursorMapPoint.x, control->cursorMapPoint.y,
                                                        control->cursorCell.x, control->cursorCell.y);
                }
            }
        } else if (state == kControlSetTarget) {
            if (mouseArea.IsLeftReleasedIn(radarX, radarY, radarWidth, radarHeight)) {
                if (networked) {
                    theCommandSender->SendAirDrop(c.x, c.y);
                }
                // With no pending item the drop is skipped, but EndMode still runs, so the player
                // does not stay in target mode.
                if (control->pendingBuildItem) {
                    control->pendingBuildItem->CallAirDrop(c.x, c.y);
                    control->pendingBuildItem->state = kItemIdle;
                }
                control->EndMode();
            }
        }
    }
    // RightClick.
    if (MouseAreaClass::IsRightDownIn(radarX, radarY, radarWidth, radarHeight) &&
        control->rightDragState == 3) {
        control->rightDragState = 1;
    }
    if (theInput->rightButton == 0) {
        if (control->rightDragState == 1 && window) {
            // The offset from the centre of the view as last stored by UpdateViewRect. When both
            // parts are 0 the view is already there and is left alone.
            const int32_t dx = p.x - (viewOrigin.x + viewSize.x / 2);
            const int32_t dy = p.y - (viewOrigin.y + viewSize.y / 2);
            if (dx != 0 || dy != 0) {
                window->CenterOn(p.x, p.y);
            }
        }
        control->rightDragState = 3;
    }
    return 1;
}
