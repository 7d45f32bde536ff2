// Command records and their application to a controller.
#include "play/control/ControllerCommand.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "map/MapGrid.h"
#include "net/session/GameMessages.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/PlayerList.h"

// Packs a controller command into a record and applies such records to a controller in place of
// the mouse. The record names its object by owner, category, kind and id instead of a pointer, so
// the object is looked up again when the record is applied. For most commands given at a point,
// the object is resolved first, then the cursor fields are written, and then the controller's
// operation runs and reads them. Values after the fourth are dropped, and those not given stay 0.
ControllerCommand MakeControllerCommand(uint32_t code, std::initializer_list<int32_t> values,
                                        const GameObjectClass* named)
{
    ControllerCommand command;
    command.code = code;
    int i = 0;
    for (int32_t value : values) {
        if (i < 4) {
            command.values[i++] = value;
        }
    }
    if (named) {
        command.object = ObjectRefClass(OwnerIdOf(named), named->category, named->kind, named->id);
    }
    return command;
}

namespace {

// The object the command names, or the one at the point; false when a named object no
// longer resolves (gone, or dying).
bool Resolve(const ControllerCommand& command, PointClass point, GameObjectClass*& object)
{
    const ObjectRefClass& ref = command.object;
    // Without a named object an empty point is no failure: the answer is true and object may be
    // null.
    if (ref.playerId == kNoPlayerId) {
        object = theMapGrid ? theMapGrid->GetObjectAtPixel(point.x, point.y) : nullptr;
        return true;
    }
    object = thePlayerList ? thePlayerList->FindObject(ref.playerId, ref.category, ref.kindId, ref.objectId)
                           : nullptr;
    // A named object that is gone fails the command. It does not fall back to whatever stands at
    // the point now, which could turn the order onto another object.
    return object && object->lifeState != LifeState::Dying && object->hitPoints > 0;
}

// The cursor fields of a command at a map point; false when the object it names is gone.
bool Point(PlayerControlClass* c, const ControllerCommand& command, int32_t x, int32_t y)
{
    // The lookup comes before the first write, so a failed command leaves the controller's cursor
    // fields as they were.
    GameObjectClass* object = nullptr;
    if (!Resolve(command, {x, y}, object)) {
        return false;
    }
    c->cursorMapPoint = {x, y};
    // Without a usable cell size the cursor cell keeps its former value, while the map point is
    // set all the same.
    if (theCellSize.x > 0 && theCellSize.y > 0) {
        c->cursorCell = {x / theCellSize.x, y / theCellSize.y};
    }
    c->hoveredObject = object;
    return true;
}

// Unlike EnterMode, this leaves pendingBuildItem pointing at the item it has reset.
void ResetPending(PlayerControlClass* c)
{
    if (c->pendingBuildItem) {
        c->pendingBuildItem->Reset();
    }
}

void EnterMode(PlayerControlClass* c, int32_t state)
{
    if (c->pendingBuildItem) {
        c->pendingBuildItem->Reset();
        c->pendingBuildItem = nullptr;
    }
    c->DeselectAll();
    // Written after DeselectAll, so that the mode asked for is the one that stands at the end.
    c->state = state;
}

} // namespace

int ApplyControllerCommand(PlayerControlClass* c, const ControllerCommand& command)
{
    if (!c) {
        return 0;
    }
    const int32_t* v = command.values;
    switch (command.code) {
    case MsgBoxSelect:
    case MsgBoxSelectAdd:
        // The first pair of values is the corner where the drag began and the second the corner
        // where it ended. The cursor cell and the hovered object are not touched.
        c->dragStart = {v[0], v[1]};
        c->cursorMapPoint = {v[2], v[3]};
        if (command.code == MsgBoxSelect) {
            c->BoxSelect();
        } else {
            c->BoxSelectToggle();
        }
        return 1;
    case MsgClick:
        if (!Point(c, command, v[0], v[1])) {
            return 0;
        }
        // LeftClick answers 0 when the click may still become a move, but also after a repair or
        // sell click. The state is tested after the call and rules those out, since a move needs a
        // selection and nothing under the cursor.
        if (!c->LeftClick() && c->state == kControlSelected && !c->hoveredObject) {
            c->IssueMoveOrder();
        }
        return 1;
    case MsgCancelPlacement:
    case MsgCancelTarget:
        ResetPending(c);
        c->EndMode();
        return 1;
    case MsgRepairModeOn:
        EnterMode(c, kControlRepair);
        return 1;
    case MsgSellModeOn:
        EnterMode(c, kControlSell);
        return 1;
    case MsgRepairModeOff:
    case MsgSellModeOff:
        c->state = kControlFree;
        return 1;
    case MsgAttackPosition:
        // The map point is enough, because AttackPosition aims at the ground and does not read the
        // hovered object. Its answer is not passed on: the record counts as applied even when no
        // unit reaches the point.
        c->cursorMapPoint = {v[0], v[1]};
        c->AttackPosition();
        return 1;
    case MsgStoreGroup:
    case MsgRecallGroup:
        if (!IsGroupNumber(v[0])) {
            return 0;
        }
        if (command.code == MsgStoreGroup) {
            c->selectionGroups->StoreGroup(v[0]);
        } else {
            c->selectionGroups->SelectGroup(v[0]);
        }
        return 1;
    case MsgScatter:
        c->ScatterSelection();
        return 1;
    case MsgSelectAllUnits:
        c->SelectAllUnits();
        return 1;
    case MsgSelectAllInfantry:
        c->SelectInfantry();
        return 1;
    case MsgSelectAllVehicles:
        c->SelectVehicles();
        return 1;
    case MsgSelectAllAircraft:
        c->SelectAircraft();
        return 1;
    case MsgSelectAllShips:
        c->SelectShips();
        return 1;
    case MsgSelectSameKind:
        c->SelectSameKind();
        return 1;
    case MsgSelectInView:
        c->SelectInCellRect(v[0], v[1], v[2], v[3]);
        return 1;
    case MsgDeselectAll:
        c->DeselectAll();
        return 1;
    case MsgDeselectAt:
        if (!Point(c, command, v[0], v[1])) {
            return 0;
        }
        c->DeselectHoveredObject();
        return 1;
    case MsgToggleSelect:
        if (!Point(c, command, v[0], v[1])) {
            return 0;
        }
        c->ToggleSelectHovered();
        return 1;
    case MsgWaypoint:
        // The mode is tested before Point runs, so a wrong one leaves the cursor fields alone.
        // Value 0 carries the mode, which shifts the point to values 1 and 2.
        if (v[0] < 1 || v[0] > 3 || !Point(c, command, v[1], v[2])) {
            return 0;
        }
        c->waypointMode = v[0];
        c->WaypointStep();
        return 1;
    case MsgPatrol:
        if (!Point(c, command, v[0], v[1])) {
            return 0;
        }
        c->Patrol();
        return 1;
    case MsgStop:
        c->StopSelection();
        return 1;
    case MsgHold:
        c->HoldSelection();
        return 1;
    case MsgAttackMove:
        if (!Point(c, command, v[0], v[1])) {
            return 0;
        }
        c->AttackMove();
        return 1;
    default:
        return 0;
    }
}
