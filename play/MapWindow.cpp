// The map window: coordinates, clicks, boxes, right drags, waypoints and hot keys.
#include "play/MapWindow.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/WindowDefine.h"
#include "map/BuildingPlacer.h"
#include "map/MapGrid.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/HudPanel.h"
#include "play/MapViewDraw.h"
#include "play/OrderButtons.h"
#include "play/PlayMode.h"
#include "play/PlayScreen.h"
#include "play/control/AlertList.h"
#include "play/control/CommandSender.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"

#include <algorithm>

namespace {

// Virtual-key codes of the hot keys.
constexpr int32_t kVkShift = 0x10;
constexpr int32_t kVkControl = 0x11;
constexpr int32_t kVkAlt = 0x12;
constexpr int32_t kVkSpace = 0x20;
// The bookmark keys are reached by adding 0 to 3 to this code, which gives F9 to F12 (0x78 to
// 0x7B).
constexpr int32_t kVkF9 = 0x78;

// Virtual-key codes of letters equal their upper-case character codes, so 'A' gives 0x41. A
// lower-case letter would name a different key.
constexpr int32_t Letter(char c)
{
    return static_cast<int32_t>(c);
}

// True for as long as the button is held, not only at the press; callers use dragState to tell a
// new press from a held one.
bool LeftDown()
{
    return theInput && theInput->leftButton != 0;
}

bool RightDown()
{
    return theInput && theInput->rightButton != 0;
}

bool IsNetworkGame()
{
    return thePlayerList && thePlayerList->gameMode == GameMode::Network;
}

void PlaySound(const char* name)
{
    if (theSoundManager) {
        theSoundManager->Play(name, 1);
    }
}

// The voice that acknowledges the local player's selection.
void AcknowledgeSelection(const PlayerControlClass* control)
{
    if (!theSoundManager || !control->owner || !control->selectionList) {
        return;
    }
    // An object counts as armed when its data row has at least one weapon and an automatic attack
    // range above 0; an object without a row counts as unarmed.
    AcknowledgedSelection selection;
    selection.isEarthSide = control->owner->IsEarthSide();
    for (ObjectBaseClass* item : *control->selectionList) {
        const auto* object = static_cast<const GameObjectClass*>(item);
        const DataRowClass* row = GameRuleClass::GetKindRow(object);
        const int32_t armed = row && (row->Weapon1 != 0 || row->Weapon2 != 0) && row->Autoattackrange > 0;
        selection.objects.push_back({object->category, object->kind, armed});
    }
    theSoundManager->PlayAcknowledgement(selection);
}

} // namespace

// Both helpers are given this window and are owned by it; the destructor deletes them before the
// base class is torn down.
MapWindowClass::MapWindowClass(ScreenClass* ownerScreen, const WindowDefineClass& source)
    : MapViewWindowClass(ownerScreen, source)
{
    layerRenderer = new MapViewDrawClass(this);
    buildingPlacer = new BuildingPlacerClass(this);
}

MapWindowClass::~MapWindowClass()
{
    delete layerRenderer;
    delete buildingPlacer;
}

// ---- Coordinates ---------------------------------------------------------------------------------

PointClass MapWindowClass::ScreenToWindow(int32_t x, int32_t y) const
{
    // Despite the name, the result is a map pixel: the view's corner is taken off and the viewport
    // converts the rest. It is not limited to the map or to the view.
    return viewport.ViewToMap({x - viewRect.x, y - viewRect.y});
}

PointClass MapWindowClass::ScreenToMap(int32_t x, int32_t y) const
{
    // The result is a cell, not a pixel: with cells 32 wide, map pixel 100 lies in column 3. The
    // fallback cell size of 1 prevents a division by zero, and the clamp brings points beyond the
    // map to the nearest border cell. Without a grid the answer is (0, 0).
    const PointClass map = ScreenToWindow(x, y);
    const int32_t cw = theCellSize.x > 0 ? theCellSize.x : 1;
    const int32_t ch = theCellSize.y > 0 ? theCellSize.y : 1;
    const int32_t width = theMapGrid ? theMapGrid->width : 1;
    const int32_t height = theMapGrid ? theMapGrid->height : 1;
    return {std::clamp(map.x / cw, 0, std::max(width - 1, 0)),
            std::clamp(map.y / ch, 0, std::max(height - 1, 0))};
}

PointClass MapWindowClass::MapToScreen(int32_t x, int32_t y) const
{
    const PointClass view = viewport.MapToView({x, y});
    return {view.x + viewRect.x, view.y + viewRect.y};
}

PointClass MapWindowClass::ClampToView(int32_t x, int32_t y) const
{
    // The size is raised to at least 1 because std::clamp needs its upper bound not to be below
    // its lower one, which an empty view would break.
    return {std::clamp(x, viewRect.x, viewRect.x + std::max(viewRect.width, 1) - 1),
            std::clamp(y, viewRect.y, viewRect.y + std::max(viewRect.height, 1) - 1)};
}

int MapWindowClass::IsMouseInView() const
{
    const PointClass c = Cursor();
    return theInput && c.x >= viewRect.x && c.x < viewRect.x + viewRect.width && c.y >= viewRect.y &&
                   c.y < viewRect.y + viewRect.height
               ? 1
               : 0;
}

int MapWindowClass::TestCellFlagAt(int32_t screenX, int32_t screenY, int32_t bit) const
{
    const PointClass cell = ScreenToMap(screenX, screenY);
    return theMapGrid ? theMapGrid->TestCellFlagExact(cell.x, cell.y, bit) : 0;
}

void MapWindowClass::CenterOn(int32_t x, int32_t y)
{
    // MoveOrigin takes a distance, so the current centre is subtracted first. With origin 100, a
    // view 400 wide and x = 500, the distance is 500 - 300 = 200, which would put the origin at
    // 300 and the centre at 500.
    viewport.MoveOrigin(x - (viewport.originX + viewRect.width / 2),
                        y - (viewport.originY + viewRect.height / 2));
    ClearMoveResizeScroll();
}

void MapWindowClass::ResetViewport()
{
    // The map's size in pixels is its cells times the cell size, or 0 without a grid. The view
    // goes back to the map's top-left corner with the size of viewRect, so a layout must have run
    // before.
    const int32_t width = theMapGrid ? theMapGrid->width * theCellSize.x : 0;
    const int32_t height = theMapGrid ? theMapGrid->height * theCellSize.y : 0;
    viewport.Set(0, 0, width, height, 0, 0, viewRect.width, viewRect.height);
}

PointClass MapWindowClass::CursorMapPoint() const
{
    // Clamping to the view lets a box or right drag go on when the cursor leaves the window: the
    // point then stays on the view's border.
    const PointClass c = Cursor();
    const PointClass clamped = ClampToView(c.x, c.y);
    return ScreenToWindow(clamped.x, clamped.y);
}

// ---- Drawing ---------------------------------------------------------------------------------------

void MapWindowClass::Draw()
{
    // The map goes first, then the selection box, then the frame on top. While the window is being
    // moved or resized only the frame is drawn. The box appears in the window where the drag
    // began, even if others show the same ground.
    if (state == kWindowNormal || state == kWindowMaximised) {
        layerRenderer->Draw();
        PlayerControlClass* control = LocalController();
        if (control && control->dragWindow == this) {
            control->DrawSelectionBox(GetMapWindowView());
        }
    }
    MapViewWindowClass::Draw();
}

// ---- Mouse -----------------------------------------------------------------------------------------

void MapWindowClass::HandleMouse()
{
    // The base class may scroll the view, so it runs before any cursor position is converted to
    // the map. A hot key then takes the whole call, and no click or drag is handled in it.
    MapViewWindowClass::HandleMouse();
    if (HandleKeys()) {
        return;
    }
    PlayerControlClass* control = LocalController();
    if ((state == kWindowNormal || state == kWindowMaximised) && HasFocus() && control) {
        HandleMapInput(control);
    }
}

void MapWindowClass::HandleMapInput(PlayerControlClass* control)
{
    // Steps 1 to 3 work with this copy. HandleClick may change the state, so step 7 reads it from
    // the controller again.
    const int32_t s = control->state;
    const bool pickingStates = s >= kControlFree && s <= kControlSell;
    const bool inView = IsMouseInView() != 0;
    // 1. Where the cursor points.
    control->cursorMapPoint = CursorMapPoint();
    if (inView) {
        const PointClass c = Cursor();
        control->cursorCell = ScreenToMap(c.x, c.y);
        // While a building is being placed, the placer is asked about the spot in place of the
        // object lookup. Outside the view neither runs, and the last cell and hovered object stay
        // as they were.
        if (s == kControlSetLocation) {
            buildingPlacer->CanPlace();
        } else {
            const PointClass p = control->cursorMapPoint;
            control->hoveredObject = theMapGrid ? theMapGrid->GetObjectAtPixel(p.x, p.y) : nullptr;
        }
    }
    // 2. A left press arms the box.
    if (LeftDown() && inView && pickingStates && control->dragState == 3) {
        // The drag states are 3 for idle, 1 for pressed and 2 for dragging. Arming only from 3
        // keeps dragStart at the place of the press while the button stays down.
        control->dragState = 1;
        control->dragStart = control->cursorMapPoint;
    }
    // 3. The box: dragging once the cursor is more than 2 pixels away on both axes.
    if (pickingStates) {
        if (LeftDown() && inView) {
            control->cursorMapPoint = CursorMapPoint();
            if (control->dragState == 1 &&
                control->IsDragFarEnough(control->cursorMapPoint.x, control->cursorMapPoint.y)) {
                control->dragState = 2;
                // Id 6 makes the base HandleMouse return early, so the view does not scroll under
                // the box. HandleClick sets the cursor back to 1 on release.
                control->cursorId = 6;
                control->dragWindow = this;
            }
        }
        if (control->dragState == 2) {
            control->cursorMapPoint = CursorMapPoint();
        }
    }
    // 4. Clicks and boxes released.
    HandleClick();
    // 5. Releasing Shift commits the waypoints.
    if (!KeyDown(kVkShift) && control->waypointMode == 2) {
        // Mode 1 starts a path, 2 adds a point and 3 commits it; SendWaypoint takes the same
        // numbers. The mode is set before WaypointStep, which has no argument to tell it the step.
        control->waypointMode = 3;
        if (theCommandSender) {
            theCommandSender->SendWaypoint(3, control->cursorMapPoint.x, control->cursorMapPoint.y);
        }
        if (control->WaypointStep()) {
            PlaySound("PanelClick.wav");
        }
    }
    // 6. A right press arms the right drag.
    if (RightDown() && inView && control->rightDragState == 3) {
        control->rightDragState = 1;
        control->rightPressPoint = control->cursorMapPoint;
    }
    // 7. A right drag scrolls three steps a frame toward the cursor.
    if (control->state == kControlFree || control->state == kControlSelected) {
        // The press point is fixed on the map while this one moves with the view, so a cursor held
        // still keeps scrolling the same way as the distance grows.
        const PointClass point = CursorMapPoint();
        if (control->rightDragState == 1 && RightDown() && inView &&
            control->IsRightDragFarEnough(point.x, point.y)) {
            control->rightDragState = 2;
        }
        if (control->rightDragState == 2) {
            control->rightCurrentPoint = point;
            const int32_t facing =
                theDirection ? theDirection->GetFacing(control->rightPressPoint, point, 4) : 0;
            const int32_t sx = 3 * theScrollSpeed.x;
            const int32_t sy = 3 * theScrollSpeed.y;
            // Facings 0 to 3 mean right, up, left and down. With a scroll speed of 16 the view
            // moves 48 pixels a frame; the mask below keeps the index inside the table.
            const PointClass steps[4] = {{sx, 0}, {0, -sy}, {-sx, 0}, {0, sy}};
            const PointClass step = steps[facing & 3];
            // RightDown is not asked here. On the frame of the release the view scrolls once more,
            // and then HandleRightButton ends the drag.
            viewport.MoveOrigin(step.x, step.y);
            ClearMoveResizeScroll();
        }
    }
    // 8. A right click.
    HandleRightButton();
}

void MapWindowClass::HandleClick()
{
    PlayerControlClass* control = LocalController();
    // Called every frame but acts only while the button is up, so everything below is the answer
    // to a release.
    if (!control || LeftDown()) {
        return;
    }
    const int32_t s = control->state;
    if (s >= kControlFree && s <= kControlSell) {
        if (control->dragState == 3) {
            return;
        }
        control->cursorMapPoint = CursorMapPoint();
        const PointClass p = control->cursorMapPoint;
        if (control->dragState == 2) {
            // With Control the box toggles objects, otherwise it replaces the selection step with
            // a plain box select. In both cases the corners are sent before the local selection
            // runs. The end point is clamped, so a box may be released outside the view.
            if (KeyDown(kVkControl)) {
                if (theCommandSender) {
                    theCommandSender->SendBoxSelectAdd(control->dragStart.x, control->dragStart.y, p.x, p.y);
                }
                control->BoxSelectToggle();
            } else {
                if (theCommandSender) {
                    theCommandSender->SendBoxSelect(control->dragStart.x, control->dragStart.y, p.x, p.y);
                }
                control->BoxSelect();
            }
        } else if (control->dragState == 1 && IsMouseInView()) {
            HandleLeftButton();
        } else {
            // Released outside the view: the press stays armed.
            return;
        }
        // Gives the cursor back, which lets the base class scroll again, and returns the drag to
        // idle for the next press.
        control->cursorId = 1;
        control->dragState = 3;
        control->dragWindow = nullptr;
        return;
    }
    const ClipRect& v = viewRect;
    if (s == kControlSetLocation) {
        // CanPlace is asked again at the release, and only when the release was inside the view; a
        // spot that does not give 1 leaves the mode as it is.
        if (mouseArea.IsLeftReleasedIn(v.x, v.y, v.width, v.height) && buildingPlacer->CanPlace() == 1) {
            PlaySound("SetLocation.wav");
            buildingPlacer->PlaceBuilding();
            if (theCommandSender) {
                theCommandSender->SendPlaceBuilding(control->cursorMapPoint.x, control->cursorMapPoint.y,
                                                    control->cursorCell.x, control->cursorCell.y);
            }
        }
    } else if (s == kControlSetTarget) {
        if (mouseArea.IsLeftReleasedIn(v.x, v.y, v.width, v.height)) {
            if (theCommandSender) {
                theCommandSender->SendAirDrop(control->cursorCell.x, control->cursorCell.y);
            }
            // The pending item is read and set idle before EndMode is called, so the drop does not
            // depend on what ending the mode does to the controller.
            if (BuildItemClass* item = control->pendingBuildItem) {
                item->CallAirDrop(control->cursorCell.x, control->cursorCell.y);
                item->state = kItemIdle;
            }
            control->EndMode();
        }
    }
}

namespace {

// The control panel's order buttons while a play screen with its panel exists.
OrderButtonsClass* PanelOrderButtons()
{
    // Gives null when the play screen, its modes or the panel are missing, so callers must be
    // ready to work without order buttons.
    auto* screen = dynamic_cast<PlayScreenClass*>(thePlayScreen);
    HudPanelClass* panel = screen && screen->playModes ? screen->playModes->controlPanel : nullptr;
    return panel ? panel->orderButtons : nullptr;
}

bool IsDown(const CaptionButtonClass* button)
{
    return button && button->state == 1;
}

void Release(CaptionButtonClass* button)
{
    if (button) {
        button->state = 0;
    }
}

} // namespace

// Handles a left click without a drag. With a selection the first match wins: Shift waypoint,
// patrol, attack on a position, then Control toggle. After that come attack-move with A held, the
// plain click and finally a move order. A case that takes the click returns, so changing the order
// changes what a combination of keys does.
void MapWindowClass::HandleLeftButton()
{
    PlayerControlClass* control = LocalController();
    if (!control) {
        return;
    }
    control->cursorMapPoint = CursorMapPoint();
    if (!IsMouseInView()) {
        return;
    }
    const PointClass p = control->cursorMapPoint;
    if (control->state == kControlSelected) {
        if (KeyDown(kVkShift)) {
            // A path starts only when the selection holds a unit that can move. Whatever the mode,
            // a Shift click ends here and never becomes a selection or a move.
            if (control->waypointMode == 0) {
                if (control->HasMovableUnit()) {
                    control->waypointMode = 1;
                    if (theCommandSender) {
                        theCommandSender->SendWaypoint(1, p.x, p.y);
                    }
                    if (control->WaypointStep()) {
                        PlaySound("SfMouse.wav");
                    }
                }
            } else if (control->waypointMode == 2) {
                if (control->WaypointStep()) {
                    PlaySound("SfMouse.wav");
                }
                if (theCommandSender) {
                    theCommandSender->SendWaypoint(2, p.x, p.y);
                }
            }
            return;
        }
        OrderButtonsClass* orders = PanelOrderButtons();
        // Any click without Shift ends a pressed hold or stop button, before patrol and attack are
        // looked at.
        if (orders) {
            Release(orders->holdButton);
            Release(orders->stopButton);
        }
        if (orders && IsDown(orders->patrolButton)) {
            // Without a movable unit the click is used up, but the patrol button stays down for a
            // later one.
            if (!control->HasMovableUnit()) {
                return;
            }
            if (control->Patrol()) {
                PlaySound("SfMouse.wav");
            }
            if (theCommandSender) {
                theCommandSender->SendPatrol(p.x, p.y);
            }
            Release(orders->patrolButton);
            return;
        }
        AcknowledgeSelection(control);
        // AttackPosition both gives the order and reports whether it worked, and it is called only
        // with Alt or the attack button down. If it fails, the click goes on to the cases below
        // and the button stays down.
        if ((KeyDown(kVkAlt) || (orders && IsDown(orders->attackButton))) && control->AttackPosition()) {
            if (theCommandSender) {
                theCommandSender->SendAttackPosition(p.x, p.y);
            }
            PlaySound("AttackMouse.wav");
            if (orders) {
                Release(orders->attackButton);
            }
            return;
        }
        // This uses the object found by HandleMapInput in the same frame; the lookup below has not
        // run yet.
        if (KeyDown(kVkControl) && control->CanToggleSelect(control->hoveredObject)) {
            if (theCommandSender) {
                theCommandSender->SendToggleSelect(p.x, p.y);
            }
            control->ToggleSelectHovered();
            return;
        }
    }
    control->hoveredObject = theMapGrid ? theMapGrid->GetObjectAtPixel(p.x, p.y) : nullptr;
    // Holding A over empty ground asks for an attack-move. The click ends here even if nothing
    // selected can move, so it does not turn into an ordinary move.
    if (control->state == kControlSelected && !control->hoveredObject && KeyDown(Letter('A'))) {
        if (control->HasMovableUnit()) {
            control->AttackMove();
            PlaySound("MoveMouse.wav");
            if (theCommandSender) {
                theCommandSender->SendAttackMove(p.x, p.y);
            }
        }
        return;
    }
    if (theCommandSender) {
        theCommandSender->SendClick(p.x, p.y);
    }
    // A nonzero result means the click was used, for example up. Otherwise the state is tested
    // again, since the call may have changed it, and a click on empty ground becomes a move. That
    // move is not sent on its own: SendClick above already carried the point.
    if (control->LeftClick()) {
        return;
    }
    if (control->state == kControlSelected && !control->hoveredObject) {
        control->IssueMoveOrder();
        PlaySound("MoveMouse.wav");
    }
}

void MapWindowClass::HandleRightButton()
{
    PlayerControlClass* control = LocalController();
    if (!control || RightDown()) {
        return;
    }
    // State 1 at release means a click that never became a drag, so only then is the selection or
    // the target mode cancelled. A finished drag just returns to 3, leaving the selection alone.
    if (control->rightDragState == 1 && IsMouseInView()) {
        if (control->state == kControlSelected) {
            if (theCommandSender) {
                theCommandSender->SendDeselectAll();
            }
            control->DeselectAll();
        } else if (control->state == kControlSetTarget) {
            if (theCommandSender) {
                theCommandSender->SendCancelTarget();
            }
            // The item is reset before EndMode, while the controller is still in the target mode
            // that belongs to it.
            if (control->pendingBuildItem) {
                control->pendingBuildItem->Reset();
            }
            control->EndMode();
        }
        control->rightDragState = 3;
    } else if (control->rightDragState == 2 || control->rightDragState == 3) {
        control->rightDragState = 3;
    }
}

// ---- Hot keys --------------------------------------------------------------------------------------

int MapWindowClass::HandleGroupKeys(PlayerControlClass* control)
{
    SelectionGroupsClass* groups = control->selectionGroups;
    for (int16_t n = 0; n < 4; ++n) {
        // Digit keys have the codes of their characters, so '1' + n runs from '1' to '4' for
        // groups 0 to 3. If several are held, the lowest wins.
        if (!KeyDown('1' + n)) {
            continue;
        }
        if (KeyDown(kVkControl)) {
            if (theCommandSender) {
                theCommandSender->SendStoreGroup(n);
            }
            groups->StoreGroup(n);
        } else {
            if (theCommandSender) {
                theCommandSender->SendRecallGroup(n);
            }
            groups->SelectGroup(n);
            // Alt also centres the view on the recalled group. An empty group has no place to
            // show, so the view stays.
            if (KeyDown(kVkAlt) && groups->groups[n].HasItems()) {
                const PointClass centre = groups->GetGroupBounds(n);
                CenterOn(centre.x, centre.y);
            }
        }
        return 1;
    }
    for (int32_t n = 0; n < 4; ++n) {
        if (!KeyDown(kVkF9 + n)) {
            continue;
        }
        if (KeyDown(kVkControl)) {
            // Bookmarks hold the view's origin and concern only this player's view, so unlike the
            // groups they are not passed to the command sender.
            groups->SetBookmark(n, viewport.originX, viewport.originY);
        } else {
            const PointClass mark = groups->GetBookmark(n);
            // An x of -1 marks an empty bookmark. MoveOrigin takes a distance, so a mark at 500
            // with the origin at 200 moves the view by 300.
            if (mark.x != -1) {
                viewport.MoveOrigin(mark.x - viewport.originX, mark.y - viewport.originY);
                ClearMoveResizeScroll();
            }
        }
        return 1;
    }
    return 0;
}

int MapWindowClass::HandleSelectKeys(PlayerControlClass* control)
{
    // Scatter is tested before the Control check, so X works with or without it; the other keys
    // here need Control. A alone therefore passes through and stays free for the attack-move
    // click.
    if (KeyDown(Letter('X'))) {
        if (theCommandSender) {
            theCommandSender->SendScatter();
        }
        control->ScatterSelection();
        return 1;
    }
    if (!KeyDown(kVkControl)) {
        return 0;
    }
    struct SelectKey {
        char key;
        void (CommandSenderClass::*send)();
        void (PlayerControlClass::*select)();
    };
    // Each row pairs the command to send with the local action that does the same, so both sides
    // stay together when a key is added.
    static constexpr SelectKey kKeys[] = {
        {'A', &CommandSenderClass::SendSelectAllUnits, &PlayerControlClass::SelectAllUnits},
        {'I', &CommandSenderClass::SendSelectAllInfantry, &PlayerControlClass::SelectInfantry},
        {'V', &CommandSenderClass::SendSelectAllVehicles, &PlayerControlClass::SelectVehicles},
        {'F', &CommandSenderClass::SendSelectAllAircraft, &PlayerControlClass::SelectAircraft},
        {'S', &CommandSenderClass::SendSelectAllShips, &PlayerControlClass::SelectShips},
        {'Z', &CommandSenderClass::SendSelectSameKind, &PlayerControlClass::SelectSameKind},
    };
    for (const SelectKey& k : kKeys) {
        if (KeyDown(Letter(k.key))) {
            if (theCommandSender) {
                (theCommandSender->*k.send)();
            }
            (control->*k.select)();
            return 1;
        }
    }
    return 0;
}

int MapWindowClass::HandleViewKeys(PlayerControlClass* control)
{
    if (KeyDown(Letter('H'))) {
        // A cell of -1 means there is no home, and the key is still taken. Otherwise the view
        // centres on the middle of the cell: column 10 with cells 32 wide gives 10 x 32 + 16 =
        // 336.
        const PointClass home = control->owner ? control->owner->GetHomeCell() : PointClass{-1, -1};
        if (home.x != -1 && home.y != -1) {
            CenterOn(home.x * theCellSize.x + theCellSize.x / 2, home.y * theCellSize.y + theCellSize.y / 2);
        }
        return 1;
    }
    if (KeyDown(kVkControl) && KeyDown(Letter('D'))) {
        // Turns the visible pixels into cells by whole division: origin 100, view width 640 and
        // cells 32 wide give columns 3 to 23. If ClipCellRect returns false, nothing is selected
        // and the keys below are still tried.
        PointClass first{viewport.originX / theCellSize.x, viewport.originY / theCellSize.y};
        PointClass last{(viewport.originX + viewport.viewWidth) / theCellSize.x,
                        (viewport.originY + viewport.viewHeight) / theCellSize.y};
        if (GameRuleClass::ClipCellRect(&first, &last)) {
            if (theCommandSender) {
                theCommandSender->SendSelectInView(first.x, first.y, last.x, last.y);
            }
            control->SelectInCellRect(first.x, first.y, last.x, last.y);
            return 1;
        }
    }
    if (KeyDown(Letter('E'))) {
        // The key reads as down on every frame it is held, so the latch lets the option flip once
        // per press instead of once per frame.
        if (!energyBarLatch) {
            energyBarLatch = 1;
            theEnergyBarOption = theEnergyBarOption ? 0 : 1;
        }
        return 1;
    }
    // In a network game this key is passed over, so line of sight cannot be switched there.
    if (KeyDown(Letter('L')) && !IsNetworkGame()) {
        if (!lineOfSightLatch) {
            lineOfSightLatch = 1;
            theLineOfSight = theLineOfSight ? 0 : 1;
        }
        return 1;
    }
    if (KeyDown(kVkSpace)) {
        const PointClass alert = theAlertList ? theAlertList->GetNewestAlertPosition() : PointClass{-1, -1};
        if (alert.x != -1) {
            CenterOn(alert.x, alert.y);
        }
        return 1;
    }
    return 0;
}

int MapWindowClass::HandleKeys()
{
    const auto* screen = dynamic_cast<const PlayScreenClass*>(thePlayScreen);
    PlayerControlClass* control = LocalController();
    // Only the play screen's focused map window answers the hot keys, so one press does not act in
    // several windows. HandleGroupKeys relies on the check for selectionGroups made here.
    if (!screen || screen->GetFocusMapWindow() != static_cast<const GameWindowClass*>(this) || !control ||
        !control->selectionGroups) {
        return 0;
    }
    if (HandleGroupKeys(control) || HandleSelectKeys(control) || HandleViewKeys(control)) {
        return 1;
    }
    // Reached only when no hot key was taken, which means E has been let go; the next press can
    // then switch the option again.
    energyBarLatch = 0;
    lineOfSightLatch = 0;
    return 0;
}
