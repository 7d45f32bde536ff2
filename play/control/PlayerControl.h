// A player's command controller: the selection, the cursor state and the pending build item
// whose building is being placed or whose air drop is being aimed, with the operations that
// turn clicks, boxes and keys into selections and orders. The local player's controller is
// fed by the map windows, the radar and the panels; a remote player's by the replay of his
// commands, with the cursor point and the hovered object filled in first.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"

#include <cstdint>

class BuildItemClass;
class GameObjectClass;
class MapWindowClass;
class PlayerClass;
class SelectionGroupsClass;
struct MapWindowView;

// Controller states.
constexpr int32_t kControlFree = 1;
constexpr int32_t kControlSelected = 2;
constexpr int32_t kControlRepair = 3;
constexpr int32_t kControlSell = 4;
constexpr int32_t kControlSetLocation = 5;
constexpr int32_t kControlSetTarget = 6;

// Selection marks of a game object (GameObjectClass::selection); 4 and 5 live only inside a
// box toggle.
constexpr int32_t kMarkUnselected = 1;
constexpr int32_t kMarkSelected = 2;
constexpr int32_t kMarkSingle = 3;
constexpr int32_t kMarkToggledOff = 4;
constexpr int32_t kMarkToggledOn = 5;

// Where the controller's sounds go: SoundManagerClass::Play at full volume unless a sink is
// set (the tests record them).
using ControllerSoundSink = void (*)(const char* name);
extern ControllerSoundSink theControllerSoundSink;

class PlayerControlClass {
public:
    // State 1, cursor 1, nothing pending, drags idle, empty selection, waypoints and
    // selection groups.
    explicit PlayerControlClass(PlayerClass* player);
    // The selected objects are not deleted; the waypoints and the groups' lists are.
    ~PlayerControlClass();
    PlayerControlClass(const PlayerControlClass&) = delete;
    PlayerControlClass& operator=(const PlayerControlClass&) = delete;

    // ---- Upkeep.
    // Every tick, from the owner's update: hovered object and cursor point cleared, state 1
    // once the selection has emptied; on the local controller a right button leaves the
    // repair, sell and set-location modes (sending the leave in a network game).
    void Update();
    // Every tick, from the owner's post-update: the hidden repair chord of single-player and
    // skirmish games (H, E and L held together) restores the selection's hit points.
    void PostUpdate();
    // Leaves the command mode: cursor 1, state 2 with a selection else 1, nothing pending.
    void EndMode();
    // The item's building is ready to be placed: cursor 7, state 5, the item pending.
    void BeginSetLocation(BuildItemClass* item);
    // The drag is armed and the point lies more than 2 pixels from its start on both axes.
    int IsDragFarEnough(int32_t x, int32_t y) const;
    int IsRightDragFarEnough(int32_t x, int32_t y) const;
    // While a box is dragged (cursor 6) and the cursor lies in the view: the box outline in
    // colour 115, clipped to the view.
    void DrawSelectionBox(const MapWindowView& view) const;

    // ---- Tests.
    // Own, complete, not a structure, projectile or scenery, and not yet selected.
    int CanSelect(const GameObjectClass* object) const;
    // CanSelect without the last condition.
    int CanToggleSelect(const GameObjectClass* object) const;
    int SelectionHasCategory(int16_t category) const;
    // A complete vehicle, infantry unit or ship that is not a carrier is selected.
    int HasMovableUnit() const;
    // The first selected object of the kind that belongs to no build item, is complete and
    // is not in action state 9; null when none.
    GameObjectClass* FindSelectedObject(int16_t category, int16_t kind) const;
    // The tests on the clicked object of the click dispatch and the mouse cursor.
    int SelectionCanRepair(const GameObjectClass* object) const;
    int SelectionCanHeal(const GameObjectClass* object) const;
    int SelectionCanDockAt(const GameObjectClass* object) const;
    int CanLoadSelectionInto(const GameObjectClass* object) const;
    int HasPassengers(const GameObjectClass* object) const;
    int IsMineTankReady(const GameObjectClass* object) const;
    int SelectionCanDeliverOre(const GameObjectClass* object) const;
    int CanHelpBuild() const;
    // The cursor cell is land (with a movable land unit selected) or water (with a ship).
    int IsPointPassable();

    // ---- Selection.
    void DeselectAll();
    // Takes an object that leaves the game out of the selection list (its mark is kept); 1
    // when it was selected.
    int RemoveFromSelection(const GameObjectClass* object);
    int DeselectHoveredObject();
    // The box from the drag start to the cursor map point.
    void BoxSelect();
    void BoxSelectToggle();
    // The Ctrl-click toggle of the hovered object.
    void ToggleSelectHovered();
    void SelectCategory(int16_t category);
    void SelectAllUnits();
    void SelectInfantry();
    void SelectVehicles();
    void SelectAircraft();
    void SelectShips();
    void SelectSameKind();
    // Cells inclusive.
    void SelectInCellRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // ---- Commands; they read the cursor map point and the hovered object.
    // The click dispatch: 1 when the click was used (the caller may otherwise move).
    int LeftClick();
    void OrderSelection(int32_t code);
    void SendAircraftToDock(int32_t code);
    void IssueMoveOrder();
    int AttackPosition();
    int AttackMove();
    int Patrol();
    void StopSelection();
    void HoldSelection();
    // Every selected object to a free cell near its own, offset by a hash of the turn, the
    // owner and the object id, so that every machine scatters alike without a draw of
    // theRandom.
    void ScatterSelection();
    int WaypointStep();
    void CopyWaypointsTo(GameObjectClass* unit) const;
    int ToggleRepair(GameObjectClass* object);
    int SellBuilding(GameObjectClass* object);
    int HelpBuild();
    // Build items gathering units for their buildings.
    void BeginGroupSetLocation(BuildItemClass* item, GameObjectClass* object);
    int AddSelectionToGroup(BuildItemClass* item, GameObjectClass* object);

    int32_t waypointMode = 0;
    PtrListClass* waypointList = nullptr; // PointNodeClass, owned
    SelectionGroupsClass* selectionGroups = nullptr;
    PlayerClass* owner = nullptr;
    MapWindowClass* dragWindow = nullptr;
    GameObjectClass* singleSelection = nullptr;
    PtrListClass* selectionList = nullptr; // the list owned, the objects not
    GameObjectClass* hoveredObject = nullptr;
    int32_t dragState = 3; // 1 armed, 2 dragging, 3 idle
    PointClass dragStart;
    int32_t rightDragState = 3;
    PointClass rightPressPoint;
    PointClass rightCurrentPoint;
    int32_t state = kControlFree;
    int32_t cursorId = 1;
    PointClass cursorMapPoint;
    PointClass cursorCell;
    BuildItemClass* pendingBuildItem = nullptr;

private:
    // The sound of a command, for the local player's controller only.
    void PlaySound(const char* name) const;
    int IsLocal() const;
    // The object joins the selection with mark 2; state 2.
    void Select(GameObjectClass* object);
    // The objects of the owner's kind that are complete and not in action state 115 join
    // the selection.
    void SelectKindObjects(int16_t category, int16_t kind);
};
