// The network command receiver.
#include "net/lockstep/NetCommandReceiver.h"

#include "core/Globals.h"
#include "map/BuildingPlacer.h"
#include "map/MapGrid.h"
#include "net/session/GameMessages.h"
#include "objects/production/BuildItem.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>
#include <vector>

// Turns commands received from players into calls on the game state of the player who sent them. A
// handler looks up the sender through ControllerOf, checks map positions, group numbers or
// waypoint states against the running game, and drops the command silently when a check fails.
// Positions and boxes are first stored in the sender's PlayerControlClass, because the action
// called next takes no coordinates and works from those fields. Build item commands go to the
// player's own build items instead, and placing a building goes through BuildingPlacerClass. Apart
// from that, a list of followers is kept here and told the slider value when the game speed is to
// be shown again.
NetCommandReceiverClass* theNetCommandReceiver = nullptr;

namespace {

// The list is a local static, so it is constructed on first use and a follower may be added even
// while other globals are still being initialised.
std::vector<SpeedSliderFollower>& Followers()
{
    static std::vector<SpeedSliderFollower> followers;
    return followers;
}

// The map's extent in pixels; 0 x 0 without a map.
void MapPixels(int32_t& width, int32_t& height)
{
    width = theMapGrid ? theMapGrid->width * theCellSize.x : 0;
    height = theMapGrid ? theMapGrid->height * theCellSize.y : 0;
}

// Takes cell coordinates, not pixels; the map pointer is tested first because the width and height
// are read through it.
bool IsCellOnMap(int32_t column, int32_t row)
{
    return theMapGrid && IsInsideMap(column, row, theMapGrid->width, theMapGrid->height);
}

} // namespace

// Maps speed 0 to the slider's middle at 50, with 5 slider steps for one speed step: speed 3 gives
// 65, and speed -10 gives 0. Speeds beyond -10 or 10 stay at the ends, so 20 would compute 150 and
// returns 100.
int32_t GameSpeedSliderValue(int16_t speed)
{
    return std::clamp(static_cast<int32_t>(speed) * 5 + 50, 0, 100);
}

// Null and already listed followers are ignored, so UpdateSpeedSliders can call its entries
// without a check and calls none of them twice.
void AddSpeedSliderFollower(SpeedSliderFollower follower)
{
    if (follower && std::find(Followers().begin(), Followers().end(), follower) == Followers().end()) {
        Followers().push_back(follower);
    }
}

// Removing a follower that was never added leaves the list as it is.
void RemoveSpeedSliderFollower(SpeedSliderFollower follower)
{
    Followers().erase(std::remove(Followers().begin(), Followers().end(), follower), Followers().end());
}

// The player and the controller are separate results: a player without a controller is still
// stored in `player` while the return value is null. When no player has the sender's id, `player`
// is set to null too, so callers never keep an old value.
PlayerControlClass* NetCommandReceiverClass::ControllerOf(uint32_t sender, PlayerClass** player)
{
    PlayerClass* found =
        thePlayerList ? thePlayerList->FindPlayerByNetId(static_cast<int32_t>(sender)) : nullptr;
    if (player) {
        *player = found;
    }
    return found ? found->controller : nullptr;
}

// Nothing is changed when the point is refused. With `hover` the object under the point is looked
// up again, for actions that work on hoveredObject; without it the controller keeps the hovered
// object it had.
bool NetCommandReceiverClass::SetCursor(PlayerControlClass* control, int32_t x, int32_t y, bool hover)
{
    int32_t width = 0;
    int32_t height = 0;
    MapPixels(width, height);
    // This test also guards the use of theMapGrid below: without a map the extent is 0 x 0, which
    // must contain no point.
    if (!IsInsideMap(x, y, width, height)) {
        return false;
    }
    control->cursorMapPoint = {x, y};
    if (hover) {
        control->hoveredObject = theMapGrid->GetObjectAtPixel(x, y);
    }
    return true;
}

// Hands a drag box to the controller, with the first corner as the drag start and the second as
// the cursor. Both corners are checked before either is stored, so a refused box leaves the
// previous drag start and cursor intact.
bool NetCommandReceiverClass::SetBox(PlayerControlClass* control, int32_t x0, int32_t y0, int32_t x1,
                                     int32_t y1)
{
    int32_t width = 0;
    int32_t height = 0;
    MapPixels(width, height);
    if (!ClampToMap(x0, y0, width, height) || !ClampToMap(x1, y1, width, height)) {
        return false;
    }
    control->dragStart = {x0, y0};
    control->cursorMapPoint = {x1, y1};
    return true;
}

void NetCommandReceiverClass::OnBoxSelect(uint32_t sender, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (control && SetBox(control, x0, y0, x1, y1)) {
        control->BoxSelect();
    }
}

void NetCommandReceiverClass::OnBoxSelectToggle(uint32_t sender, int32_t x0, int32_t y0, int32_t x1,
                                                int32_t y1)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (control && SetBox(control, x0, y0, x1, y1)) {
        control->BoxSelectToggle();
    }
}

void NetCommandReceiverClass::OnClick(uint32_t sender, int32_t x, int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (!control || !SetCursor(control, x, y, true)) {
        return;
    }
    // LeftClick has to run first, since the state and hovered object are read as it leaves them. A
    // move order follows only when it returned 0, the controller is in the selected state and no
    // object is hovered, that is, for a click on open ground.
    if (control->LeftClick() == 0 && control->state == kControlSelected && !control->hoveredObject) {
        control->IssueMoveOrder();
    }
}

// The build item class here has no events of its own (left click, right click): the item
// is looked up and left as it is.
void NetCommandReceiverClass::OnBuildItemClick(uint32_t sender, int16_t category, int16_t kind)
{
    PlayerClass* player = nullptr;
    // Only the player is needed here, so the returned controller is ignored and a player without
    // one can still start an item.
    ControllerOf(sender, &player);
    if (BuildItemClass* item = player ? player->FindBuildItem(category, kind) : nullptr) {
        item->HandleEvent(kItemStart);
    }
}

void NetCommandReceiverClass::OnBuildItemCancel(uint32_t sender, int16_t category, int16_t kind)
{
    PlayerClass* player = nullptr;
    ControllerOf(sender, &player);
    if (BuildItemClass* item = player ? player->FindBuildItem(category, kind) : nullptr) {
        item->HandleEvent(kItemStop);
    }
}

void NetCommandReceiverClass::OnPlaceBuilding(uint32_t sender, int32_t x, int32_t y, int32_t column,
                                              int32_t row)
{
    PlayerClass* player = nullptr;
    PlayerControlClass* control = ControllerOf(sender, &player);
    // The cursor is stored before the cell and the pending item are tested, so it moves even when
    // the placement is then refused. A non-null controller also means `player` is set.
    if (!control || !SetCursor(control, x, y, false) || !IsCellOnMap(column, row) ||
        !control->pendingBuildItem) {
        return;
    }
    // Without its case entry, sprite-id entry, kind or data row nothing is placed.
    BuildingPlacerClass::PlaceBuildingFor(player, column, row);
}

void NetCommandReceiverClass::OnCursorPosition(uint32_t sender, int32_t column, int32_t row, int32_t x,
                                               int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    int32_t width = 0;
    int32_t height = 0;
    MapPixels(width, height);
    // The cell and the pixel arrive separately and both must be on the map before either is used.
    // A passed cell test also proves that theMapGrid exists for the lookup below. cursorMapPoint
    // is not touched by this command.
    if (!control || !IsCellOnMap(column, row) || !IsInsideMap(x, y, width, height)) {
        return;
    }
    control->cursorCell = {column, row};
    control->hoveredObject = theMapGrid->GetObjectAtPixel(x, y);
}

void NetCommandReceiverClass::OnCancelPlacement(uint32_t sender)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (!control) {
        return;
    }
    // The mode ends with or without a pending item; only the item's reset depends on there being
    // one.
    if (control->pendingBuildItem) {
        control->pendingBuildItem->Reset();
    }
    control->EndMode();
}

void NetCommandReceiverClass::OnAirDrop(uint32_t sender, int32_t column, int32_t row)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (!control || !control->pendingBuildItem || !IsCellOnMap(column, row)) {
        return;
    }
    // The pending item is reached through the controller, so the drop and the return to idle come
    // before EndMode closes the mode that used it.
    control->pendingBuildItem->CallAirDrop(column, row);
    control->pendingBuildItem->state = kItemIdle;
    control->EndMode();
}

void NetCommandReceiverClass::OnCancelTarget(uint32_t sender)
{
    PlayerControlClass* control = ControllerOf(sender);
    // Unlike OnCancelPlacement, this leaves the current mode alone when no item is pending.
    if (!control || !control->pendingBuildItem) {
        return;
    }
    control->pendingBuildItem->Reset();
    control->EndMode();
}

namespace {

// Shared start of repair and sell mode. A pending build item is reset and forgotten, so it cannot
// be placed from the new mode, and the state is written last so that it holds whatever DeselectAll
// does to it.
void EnterMode(PlayerControlClass* control, int32_t state)
{
    if (control->pendingBuildItem) {
        control->pendingBuildItem->Reset();
        control->pendingBuildItem = nullptr;
    }
    control->DeselectAll();
    control->state = state;
}

} // namespace

void NetCommandReceiverClass::OnRepairModeOn(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        EnterMode(control, kControlRepair);
    }
}

void NetCommandReceiverClass::OnRepairModeOff(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        // Only the state is set back; the selection and pending item that EnterMode dropped are
        // not restored.
        control->state = kControlFree;
    }
}

void NetCommandReceiverClass::OnSellModeOn(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        EnterMode(control, kControlSell);
    }
}

void NetCommandReceiverClass::OnSellModeOff(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->state = kControlFree;
    }
}

// The session's handler has already marked every player left.
void NetCommandReceiverClass::OnEndForAll(uint32_t) {}

void NetCommandReceiverClass::OnAttackPosition(uint32_t sender, int32_t x, int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    // The hovered object is not looked up again here, unlike in OnPatrol and OnAttackMove.
    if (control && SetCursor(control, x, y, false)) {
        control->AttackPosition();
    }
}

void NetCommandReceiverClass::OnStoreGroup(uint32_t sender, int16_t group)
{
    PlayerControlClass* control = ControllerOf(sender);
    // The number comes from the message, so it is checked before it reaches the selection groups.
    if (control && IsGroupNumber(group)) {
        control->selectionGroups->StoreGroup(group);
    }
}

void NetCommandReceiverClass::OnRecallGroup(uint32_t sender, int16_t group)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (control && IsGroupNumber(group)) {
        control->selectionGroups->SelectGroup(group);
    }
}

void NetCommandReceiverClass::OnScatter(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->ScatterSelection();
    }
}

void NetCommandReceiverClass::OnSelectAllUnits(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->SelectAllUnits();
    }
}

void NetCommandReceiverClass::OnSelectInfantry(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->SelectInfantry();
    }
}

void NetCommandReceiverClass::OnSelectVehicles(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->SelectVehicles();
    }
}

void NetCommandReceiverClass::OnSelectAircraft(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->SelectAircraft();
    }
}

void NetCommandReceiverClass::OnSelectShips(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->SelectShips();
    }
}

void NetCommandReceiverClass::OnSelectSameKind(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->SelectSameKind();
    }
}

void NetCommandReceiverClass::OnSelectInView(uint32_t sender, int32_t firstColumn, int32_t firstRow,
                                             int32_t lastColumn, int32_t lastRow)
{
    PlayerControlClass* control = ControllerOf(sender);
    // The corners are cells, so they are held against the map's width and height directly, without
    // the cell size that pixel positions need.
    if (!control || !theMapGrid ||
        !ClampToMap(firstColumn, firstRow, theMapGrid->width, theMapGrid->height) ||
        !ClampToMap(lastColumn, lastRow, theMapGrid->width, theMapGrid->height)) {
        return;
    }
    control->SelectInCellRect(firstColumn, firstRow, lastColumn, lastRow);
}

void NetCommandReceiverClass::OnDeselectAll(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->DeselectAll();
    }
}

void NetCommandReceiverClass::OnDeselectAt(uint32_t sender, int32_t x, int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    // The lookup under the point must come first, because the deselection acts on the hovered
    // object it finds.
    if (control && SetCursor(control, x, y, true)) {
        control->DeselectHoveredObject();
    }
}

void NetCommandReceiverClass::OnToggleSelect(uint32_t sender, int32_t x, int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    // hoveredObject is tested after SetCursor has refreshed it, so a point with no object toggles
    // nothing, though the cursor has already moved there.
    if (!control || !SetCursor(control, x, y, true) || !control->hoveredObject) {
        return;
    }
    control->ToggleSelectHovered();
}

void NetCommandReceiverClass::OnWaypoint(uint32_t sender, uint32_t state, int32_t x, int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (!control || !IsPointListState(state) || !SetCursor(control, x, y, true)) {
        return;
    }
    // WaypointStep takes no arguments, so the mode and the cursor must be stored before it runs.
    // The state was checked before the cast, and a refused one leaves the cursor unchanged as
    // well.
    control->waypointMode = static_cast<int32_t>(state);
    control->WaypointStep();
}

void NetCommandReceiverClass::OnPatrol(uint32_t sender, int32_t x, int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (control && SetCursor(control, x, y, true)) {
        control->Patrol();
    }
}

void NetCommandReceiverClass::OnStop(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->StopSelection();
    }
}

void NetCommandReceiverClass::OnHold(uint32_t sender)
{
    if (PlayerControlClass* control = ControllerOf(sender)) {
        control->HoldSelection();
    }
}

void NetCommandReceiverClass::OnAttackMove(uint32_t sender, int32_t x, int32_t y)
{
    PlayerControlClass* control = ControllerOf(sender);
    if (control && SetCursor(control, x, y, true)) {
        control->AttackMove();
    }
}

// The value is worked out once, so the followers receive the same number. A follower must not add
// or remove followers while it is called, since that would change the list during the loop.
void NetCommandReceiverClass::UpdateSpeedSliders()
{
    const int32_t value = GameSpeedSliderValue(theGameSpeed);
    for (SpeedSliderFollower follower : Followers()) {
        follower(value);
    }
}
