// The command controller: upkeep, tests and the selection operations.
#include "play/control/PlayerControl.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/PointNode.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/CommandSender.h"
#include "play/control/ControlRules.h"
#include "play/control/SelectionGroups.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

// While this is set, PlaySound hands it the name and leaves theSoundManager alone; with neither
// present the sound is dropped.
ControllerSoundSink theControllerSoundSink = nullptr;

PlayerControlClass::PlayerControlClass(PlayerClass* player)
    : waypointList(new PtrListClass), owner(player), selectionList(new PtrListClass)
{
    // Made in the body, not in the initialiser list, so both lists, the owner and the member
    // defaults are already in place when the groups object receives this.
    selectionGroups = new SelectionGroupsClass(this);
}

PlayerControlClass::~PlayerControlClass()
{
    selectionList->RemoveAll();
    delete selectionList;
    delete selectionGroups;
    waypointList->DeleteAll();
    delete waypointList;
}

int PlayerControlClass::IsLocal() const
{
    // A controller without an owner counts as not local, so it makes no sound and takes neither
    // the right-button exits of Update nor the chord of PostUpdate.
    return owner && owner->localFlag == 1 ? 1 : 0;
}

void PlayerControlClass::PlaySound(const char* name) const
{
    if (!IsLocal()) {
        return;
    }
    if (theControllerSoundSink) {
        theControllerSoundSink(name);
    } else if (theSoundManager) {
        theSoundManager->Play(name, 1);
    }
}

void PlayerControlClass::Update()
{
    // Both values last one tick at most. Whoever feeds the controller has to fill them in again
    // before a call that reads them, such as ToggleSelectHovered or BoxSelect.
    hoveredObject = nullptr;
    cursorMapPoint = {0, 0};
    // RemoveFromSelection can empty the list without touching the state, so the change back to
    // free is made up for here on the next tick.
    if (state == kControlSelected && !selectionList->HasItems()) {
        cursorId = 1;
        state = kControlFree;
    }
    if (!IsLocal() || !theInput || theInput->rightButton == 0) {
        return;
    }
    if (state == kControlRepair) {
        if (theCommandSender) {
            theCommandSender->SendRepairModeOff();
        }
        state = kControlFree;
    } else if (state == kControlSell) {
        if (theCommandSender) {
            theCommandSender->SendSellModeOff();
        }
        state = kControlFree;
    } else if (state == kControlSetLocation) {
        // The order matters: the item is reset while the pointer still names it, because EndMode
        // sets pendingBuildItem to null.
        if (pendingBuildItem) {
            pendingBuildItem->Reset();
        }
        EndMode();
        if (theCommandSender) {
            theCommandSender->SendCancelPlacement();
        }
    }
}

void PlayerControlClass::PostUpdate()
{
    if (!IsLocal() || !thePlayerList || !theInput) {
        return;
    }
    // In other game modes the chord does nothing, as it changes hit points directly and sends no
    // command.
    const int32_t mode = thePlayerList->gameMode;
    if (mode != GameMode::SinglePlayer && mode != GameMode::Skirmish) {
        return;
    }
    // A key that is held reads as negative, so a single value of 0 or more means that part of the
    // chord is up and the tick ends here.
    if (theInput->GetKeyState('H') >= 0 || theInput->GetKeyState('E') >= 0 ||
        theInput->GetKeyState('L') >= 0) {
        return;
    }
    auto restore = [](GameObjectClass* object) {
        const int16_t category = object->category;
        // Projectiles, scenery, bridges and objects that are dying or leaving keep their hit
        // points. HasKindRow stands before GetKindRow, so a category without a row is never looked
        // up.
        if (category == Category::Weapon || category == Category::Scenery || category == Category::Bridge ||
            object->action == control::kActionLeaving || object->order == control::kOrderDying ||
            !GameRuleClass::HasKindRow(category)) {
            return;
        }
        if (const DataRowClass* row = GameRuleClass::GetKindRow(object)) {
            object->hitPoints = row->Energy;
        }
    };
    // The single selection is held apart from selectionList, so it needs its own call; DeselectAll
    // treats the two separately for the same reason.
    if (singleSelection) {
        restore(singleSelection);
    }
    for (ObjectBaseClass* item : *selectionList) {
        restore(static_cast<GameObjectClass*>(item));
    }
}

void PlayerControlClass::EndMode()
{
    cursorId = 1;
    // Only the list decides the state here; a singleSelection alone still gives the free state.
    state = selectionList->HasItems() ? kControlSelected : kControlFree;
    pendingBuildItem = nullptr;
}

void PlayerControlClass::BeginSetLocation(BuildItemClass* item)
{
    cursorId = 7;
    state = kControlSetLocation;
    pendingBuildItem = item;
}

int PlayerControlClass::IsDragFarEnough(int32_t x, int32_t y) const
{
    // Both axes must pass. With a start of (100, 100), the point (103, 103) counts, but (180, 102)
    // does not, since its y differs by only 2; a long flat drag is therefore no box.
    return dragState == 1 && std::abs(x - dragStart.x) > 2 && std::abs(y - dragStart.y) > 2 ? 1 : 0;
}

int PlayerControlClass::IsRightDragFarEnough(int32_t x, int32_t y) const
{
    return rightDragState == 1 && std::abs(x - rightPressPoint.x) > 2 && std::abs(y - rightPressPoint.y) > 2
               ? 1
               : 0;
}

void PlayerControlClass::DrawSelectionBox(const MapWindowView& view) const
{
    if (cursorId != 6) {
        return;
    }
    // The test is made in screen pixels and leaves out the right and bottom edges: in a view with
    // x 0 and width 640, a cursor at 639 is inside and one at 640 is not.
    const PointClass screen = view.MapToScreen(cursorMapPoint);
    if (screen.x < view.view.x || screen.y < view.view.y || screen.x >= view.view.x + view.view.width ||
        screen.y >= view.view.y + view.view.height) {
        return;
    }
    // The drag may run in any direction, so the corners are sorted into left, top, right and
    // bottom first. They stay in map pixels, unlike the screen point tested above.
    DrawViewRectFrame(view, std::min(dragStart.x, cursorMapPoint.x), std::min(dragStart.y, cursorMapPoint.y),
                      std::max(dragStart.x, cursorMapPoint.x), std::max(dragStart.y, cursorMapPoint.y), 115);
}

// ---- Tests.

int PlayerControlClass::CanToggleSelect(const GameObjectClass* object) const
{
    // Null gives 0, which lets ToggleSelectHovered pass hoveredObject without a test of its own.
    if (!object || object->owner != owner || object->lifeState != LifeState::Alive) {
        return 0;
    }
    const int16_t c = object->category;
    return c == Category::Building || c == Category::Weapon || c == Category::SeaBuilding ||
                   c == Category::Scenery
               ? 0
               : 1;
}

int PlayerControlClass::CanSelect(const GameObjectClass* object) const
{
    // Select adds without looking for the object in the list, so this is the test that keeps a box
    // from adding one object twice.
    return CanToggleSelect(object) && !selectionList->Contains(object) ? 1 : 0;
}

int PlayerControlClass::SelectionHasCategory(int16_t category) const
{
    return control::AnySelected(this,
                                [category](const GameObjectClass* o) { return o->category == category; });
}

int PlayerControlClass::HasMovableUnit() const
{
    return control::AnySelected(this, control::IsMovableUnit);
}

GameObjectClass* PlayerControlClass::FindSelectedObject(int16_t category, int16_t kind) const
{
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (object->category == category && object->kind == kind && !object->buildItem &&
            control::IsFreeWorker(object)) {
            return object;
        }
    }
    return nullptr;
}

// ---- Selection.

void PlayerControlClass::Select(GameObjectClass* object)
{
    // The mark, the list and the state are set together, because other methods read each on its
    // own: BoxSelectToggle goes by the mark, CanSelect by the list and Update by the state. The
    // object must not be null.
    object->selection = kMarkSelected;
    selectionList->Add(object);
    state = kControlSelected;
}

void PlayerControlClass::DeselectAll()
{
    state = kControlFree;
    if (singleSelection) {
        singleSelection->selection = kMarkUnselected;
        singleSelection->selectMark = 0;
        singleSelection = nullptr;
    }
    // The marks are taken back before the list is emptied, since the list is what leads to the
    // objects that carry them.
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        object->selection = kMarkUnselected;
        object->selectMark = 0;
    }
    selectionList->RemoveAll();
}

int PlayerControlClass::RemoveFromSelection(const GameObjectClass* object)
{
    return selectionList->Remove(object) ? 1 : 0;
}

int PlayerControlClass::DeselectHoveredObject()
{
    if (!hoveredObject || !selectionList->Contains(hoveredObject)) {
        return 0;
    }
    hoveredObject->selection = kMarkUnselected;
    hoveredObject->selectMark = 0;
    selectionList->Remove(hoveredObject);
    // DeselectAll is called on an already empty list for its other effects: the state becomes free
    // and a single selection is dropped.
    if (!selectionList->HasItems()) {
        DeselectAll();
    }
    return 1;
}

namespace {

// The normalised pixel box from a to b and the cells it covers, clamped to the map; visit
// sees every object listed in those cells, rows outer, columns inner, in list order.
template <class Visit> void ForBoxObjects(PointClass a, PointClass b, RectClass& box, Visit visit)
{
    // The far corner is stored in right and bottom as a coordinate, not as a size. The box is
    // written before the map test, so the caller gets it even when no cell is visited.
    box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (!theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // Pixels become cells by whole division, and both end cells are included. With cells 24 pixels
    // wide, a box from x 50 to x 100 covers columns 2 to 4.
    const PointClass first = GameRuleClass::ClampCell({box.left / theCellSize.x, box.top / theCellSize.y});
    const PointClass last = GameRuleClass::ClampCell({box.right / theCellSize.x, box.bottom / theCellSize.y});
    for (int32_t y = first.y; y <= last.y; ++y) {
        for (int32_t x = first.x; x <= last.x; ++x) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            // An object listed in several cells is visited once for each of them, so a visitor has
            // to cope with repeats. The visitors below change marks and the selection list, not
            // the cell's list being walked.
            for (ObjectBaseClass* item : *cell) {
                visit(static_cast<GameObjectClass*>(item));
            }
        }
    }
}

} // namespace

void PlayerControlClass::BoxSelect()
{
    DeselectAll();
    RectClass box;
    ForBoxObjects(dragStart, cursorMapPoint, box, [&](GameObjectClass* object) {
        // The cells only supply candidates; the frame test against the pixel box decides.
        // CanSelect then refuses an object already added from an earlier cell.
        if (GameRuleClass::IsFrameInRect(object, box) && CanSelect(object)) {
            Select(object);
        }
    });
}

void PlayerControlClass::BoxSelectToggle()
{
    RectClass box;
    ForBoxObjects(dragStart, cursorMapPoint, box, [&](GameObjectClass* object) {
        // The two temporary marks mean "already toggled in this box". A selected object listed in
        // three cells gets mark 4 at the first and is passed over at the other two; without the
        // mark, the second cell could select it again.
        if (object->selection == kMarkToggledOff || object->selection == kMarkToggledOn) {
            return;
        }
        if (object->selection == kMarkSelected) {
            object->selection = kMarkToggledOff;
            object->selectMark = 0;
            selectionList->Remove(object);
        } else if (GameRuleClass::IsFrameInRect(object, box) && CanSelect(object)) {
            object->selection = kMarkToggledOn;
            selectionList->Add(object);
            state = kControlSelected;
        }
    });
    // The second pass walks the same box, so it meets the same objects and turns mark 4 into 1 and
    // mark 5 into 2. No temporary mark outlives the call.
    ForBoxObjects(dragStart, cursorMapPoint, box, [](GameObjectClass* object) {
        if (object->selection == kMarkToggledOff) {
            object->selection = kMarkUnselected;
        } else if (object->selection == kMarkToggledOn) {
            object->selection = kMarkSelected;
        }
    });
    if (!selectionList->HasItems()) {
        DeselectAll();
    }
}

void PlayerControlClass::ToggleSelectHovered()
{
    if (!CanToggleSelect(hoveredObject)) {
        return;
    }
    if (hoveredObject->selection == kMarkSelected) {
        DeselectHoveredObject();
    } else {
        Select(hoveredObject);
    }
}

void PlayerControlClass::SelectKindObjects(int16_t category, int16_t kind)
{
    // The kind object comes from the owner's own kinds, so the objects walked below need no owner
    // test. Without an owner or such a kind the selection stays as it was.
    ObjectKindClass* kindObject = owner ? owner->GetObjectKind(category, kind) : nullptr;
    if (!kindObject) {
        return;
    }
    KindObjectListClass::Position pos = kindObject->objects.GetHeadPosition();
    while (pos) {
        // GetNext returns the object at pos and moves pos on; the loop ends when pos becomes null.
        GameObjectClass* object = kindObject->objects.GetNext(pos);
        if (object->lifeState == LifeState::Alive && object->action != control::kActionLeaving) {
            Select(object);
        }
    }
}

void PlayerControlClass::SelectCategory(int16_t category)
{
    // Adds to the present selection and clears nothing, which lets SelectAllUnits call it for four
    // categories in a row. Callers that want a fresh selection call DeselectAll first.
    ObjectKindTableClass* table =
        owner && owner->kindCatalog ? owner->kindCatalog->GetTable(category) : nullptr;
    if (!table) {
        return;
    }
    ObjectListClass::Position pos = table->GetHeadPosition();
    while (pos) {
        int32_t id = 0;
        // Only the key of the table entry is used: it is the kind number, handed back through id.
        table->GetNext(pos, &id);
        const auto kind = static_cast<int16_t>(id);
        // Harvesters are left out of these group selections, as they are in SelectInCellRect.
        if (kind == control::kEarthHarvester || kind == control::kAlienHarvester) {
            continue;
        }
        // kBigBowl is let in whether or not it counts as armed; any other kind must be armed.
        if (kind != control::kBigBowl && !control::IsArmedKind(category, kind)) {
            continue;
        }
        SelectKindObjects(category, kind);
    }
}

void PlayerControlClass::SelectAllUnits()
{
    DeselectAll();
    for (int16_t category : {Category::Infantry, Category::Vehicle, Category::Ship, Category::AirCraft}) {
        SelectCategory(category);
    }
}

void PlayerControlClass::SelectInfantry()
{
    DeselectAll();
    SelectCategory(Category::Infantry);
}

void PlayerControlClass::SelectVehicles()
{
    DeselectAll();
    SelectCategory(Category::Vehicle);
}

void PlayerControlClass::SelectAircraft()
{
    DeselectAll();
    SelectCategory(Category::AirCraft);
}

void PlayerControlClass::SelectShips()
{
    DeselectAll();
    SelectCategory(Category::Ship);
}

void PlayerControlClass::SelectSameKind()
{
    // The tail of the list sets the kind. With nothing in the list the method ends before
    // DeselectAll, so a single selection survives.
    const auto* last = static_cast<const GameObjectClass*>(selectionList->GetTail());
    if (!last) {
        return;
    }
    // Both values are copied before DeselectAll empties the list they were found through.
    const int16_t category = last->category;
    const int16_t kind = last->kind;
    DeselectAll();
    SelectKindObjects(category, kind);
    state = kControlSelected;
}

void PlayerControlClass::SelectInCellRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The old selection goes before any test, so a rectangle wholly off the map still leaves
    // nothing selected.
    DeselectAll();
    if (!theMapGrid) {
        return;
    }
    // A peer's rectangle is kept to the map, so a damaged one cannot walk past it.
    PointClass first{x1, y1};
    PointClass last{x2, y2};
    // The two corners are cut to the map in place; a result of 0 means no cell is left to walk.
    if (!GameRuleClass::ClipCellRect(&first, &last)) {
        return;
    }
    for (int32_t y = first.y; y <= last.y; ++y) {
        for (int32_t x = first.x; x <= last.x; ++x) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                auto* object = static_cast<GameObjectClass*>(item);
                // The same choice as SelectCategory makes, but object by object: own, no
                // structure, no harvester, armed or kBigBowl, alive and not leaving. If nothing
                // passes, the free state set by DeselectAll stands.
                if (object->owner != owner || Category::IsStructure(object->category) ||
                    GameRuleClass::IsHarvester(object) ||
                    (!GameRuleClass::IsArmed(object) && object->kind != control::kBigBowl) ||
                    object->lifeState != LifeState::Alive || object->action == control::kActionLeaving) {
                    continue;
                }
                Select(object);
            }
        }
    }
}
