// The command controller's orders: the click dispatch, the move order with its harvester and
// carrier variants, forced attack, attack-move, patrol, stop, hold, scatter, the waypoints of
// Shift-clicks, the repair and sell clicks and the gathering of units for build items.
#include "core/Direction.h"
#include "core/Globals.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/PointNode.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/production/RepairList.h"
#include "objects/production/UnitGroup.h"
#include "objects/rules/GameRule.h"
#include "play/control/ControlRules.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"

#include <cstdlib>

namespace {

using namespace control;

// Turns clicks and commands into orders for the selected objects. The tests decide what the
// hovered object allows, and LeftClick takes the first action that fits. The operations read
// hoveredObject, cursorMapPoint and waypointMode, which have to be set before the call, and walk
// selectionList. Orders go through one helper to theOrderProcessor; while that is null they are
// dropped, yet the operations answer as usual. The build functions instead tie units to a build
// item's group.
constexpr const char* kClickSound = "SfMouse.wav";
constexpr const char* kAttackSound = "AttackMouse.wav";

constexpr int16_t kOrderAttack = 1011;
constexpr int16_t kOrderRepairTarget = 1021;
constexpr int16_t kOrderHarvest = 1026;
constexpr int16_t kOrderDeliverOre = 1032;
constexpr int16_t kOrderEnterCarrier = 1048;
constexpr int16_t kOrderTakePassengers = 1049;
constexpr int16_t kOrderUnload = 1050;
constexpr int16_t kOrderTunnel = 1052;
constexpr int16_t kOrderSell = 1055;
constexpr int16_t kOrderAttackPoint = 1056;
constexpr int16_t kOrderLayMine = 1058;
constexpr int16_t kOrderFollowWaypoints = 1059;
constexpr int16_t kOrderPatrol = 1060;
constexpr int16_t kOrderHold = 1061;
constexpr int16_t kOrderAttackMove = 1063;
constexpr int16_t kOrderFiringPosition = 1064;

// Coordinates are narrowed to 16 bits on the way, so callers have to pass map points that fit into
// int16_t.
void Order(GameObjectClass* object, int32_t code, int32_t x, int32_t y, GameObjectClass* target)
{
    if (theOrderProcessor) {
        theOrderProcessor->GiveOrder(object, code, static_cast<int16_t>(x), static_cast<int16_t>(y), target);
    }
}

// A carrier without a slot list counts as empty.
int32_t PassengerCount(const GameObjectClass* carrier)
{
    return carrier->slots ? carrier->slots->GetCount() : 0;
}

// (-1, -1) off the map's left or top edge, so a point there never reads cell 0.
PointClass CellOf(PointClass point)
{
    PointClass cell{-1, -1};
    if (!MapGridClass::CellOfPixel(point.x, point.y, cell.x, cell.y)) {
        return {-1, -1};
    }
    return cell;
}

// Which of the two kinds the availability row of the mission and the owner's side has.
void AvailableKinds(const PlayerClass* owner, UnitArchitectureRowClass::FlagIndex earth,
                    UnitArchitectureRowClass::FlagIndex alien, bool& hasEarth, bool& hasAlien)
{
    // Without a table, an owner or a matching row both answers are false, and the repair and heal
    // tests then refuse.
    const UnitArchitectureRowClass* row =
        theUnitArchitectureTable && owner
            ? theUnitArchitectureTable->GetRow(theMissionNumber, owner->sideCode)
            : nullptr;
    hasEarth = row && row->Flags[earth] != 0;
    hasAlien = row && row->Flags[alien] != 0;
}

// The deterministic scatter offset of one axis: a draw of 0 to 23 divided by 3 (so at most 7
// cells) and a sign choice of three (negative, none, positive), both from the hash.
int32_t ScatterOffset(uint64_t hash, int32_t shift)
{
    const auto draw = static_cast<int32_t>((hash >> shift) % 24);
    const auto sign = static_cast<int32_t>((hash >> (shift + 8)) % 3);
    const int32_t offset = draw / 3;
    // A draw of 17 gives an offset of 17 / 3 = 5, which sign 0 turns into -5 and sign 2 leaves at
    // 5. Sign 1 gives 0 whatever was drawn, so a unit may well keep its row or column.
    return sign == 0 ? -offset : sign == 1 ? 0 : offset;
}

} // namespace

// The turn fills the upper half of the word, and the sender and the object id are spread over it
// by multiplication; the shifts and multiplications after that mix the three. The arithmetic is
// unsigned and wraps at 64 bits, so the result is the same on each platform. Machines in one game
// have to use the same constants, or their units would scatter to different cells.
uint64_t control::ScatterHash(uint32_t turn, int32_t sender, uint32_t objectId)
{
    uint64_t z = (uint64_t{turn} << 32) ^ (uint64_t{static_cast<uint32_t>(sender)} * 0x9E3779B97F4A7C15ull) ^
                 (uint64_t{objectId} * 0xC2B2AE3D27D4EB4Full);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// ---- Tests on the clicked object.

int PlayerControlClass::SelectionCanRepair(const GameObjectClass* object) const
{
    if (!object || object->owner != owner || object->category != Category::Vehicle ||
        !GameRuleClass::IsDamaged(object)) {
        return 0;
    }
    bool earth = false;
    bool alien = false;
    AvailableKinds(owner, UnitArchitectureRowClass::EarthRepairTruck,
                   UnitArchitectureRowClass::AlienRepairTruck, earth, alien);
    if ((!earth && !alien) || !selectionList->HasItems()) {
        return 0;
    }
    // The search is for a misfit: one object of another owner, or one that is not an available
    // repair truck, makes the whole selection fail. An empty selection has to be turned away
    // before this, because no misfit would be found in it and it would pass.
    return control::AnySelected(this,
                                [&](const GameObjectClass* o) {
                                    return o->owner != owner || !((earth && o->kind == kEarthRepairTruck) ||
                                                                  (alien && o->kind == kAlienRepairTruck));
                                })
               ? 0
               : 1;
}

// Works like SelectionCanRepair, with damaged infantry as the patient and ambulances as the
// helpers. A kind counts only if the availability row grants it: when just the earth ambulance is
// available, one alien ambulance in the selection makes the answer 0.
int PlayerControlClass::SelectionCanHeal(const GameObjectClass* object) const
{
    if (!object || object->owner != owner || object->category != Category::Infantry ||
        !GameRuleClass::IsDamaged(object)) {
        return 0;
    }
    bool earth = false;
    bool alien = false;
    AvailableKinds(owner, UnitArchitectureRowClass::EarthAmbulance, UnitArchitectureRowClass::AlienAmbulance,
                   earth, alien);
    if ((!earth && !alien) || !selectionList->HasItems()) {
        return 0;
    }
    return control::AnySelected(this,
                                [&](const GameObjectClass* o) {
                                    return o->owner != owner || !((earth && o->kind == kEarthAmbulance) ||
                                                                  (alien && o->kind == kAlienAmbulance));
                                })
               ? 0
               : 1;
}

int PlayerControlClass::SelectionCanDockAt(const GameObjectClass* object) const
{
    return object && object->owner == owner && (object->kind == kAirField || object->kind == kUfoFactory) &&
                   SelectionHasCategory(Category::AirCraft)
               ? 1
               : 0;
}

int PlayerControlClass::CanLoadSelectionInto(const GameObjectClass* object) const
{
    if (!object || object->owner != owner || !IsCarrier(object) || object->action != 0 ||
        PassengerCount(object) > kCargoCapacity) {
        return 0;
    }
    // One own infantry unit or vehicle is enough for a yes. Harvesters and other carriers do not
    // count as passengers.
    return control::AnySelected(this, [&](const GameObjectClass* o) {
        return o->owner == owner && (o->category == Category::Infantry || o->category == Category::Vehicle) &&
               !IsHarvesterKind(o->kind) && !IsCarrier(o);
    });
}

int PlayerControlClass::HasPassengers(const GameObjectClass* object) const
{
    return object && object->owner == owner && IsCarrier(object) && object->action == 0 &&
                   PassengerCount(object) >= 1
               ? 1
               : 0;
}

// The clicked tank itself is tested, not the selection. An own tank that is busy or not yet
// reloaded fails here, and LeftClick then goes on to its selection test.
int PlayerControlClass::IsMineTankReady(const GameObjectClass* object) const
{
    return object && object->owner == owner && object->kind == kMineTank && object->order == kNoOrder &&
                   (object->action == 0 || object->action == 1) && GameRuleClass::IsReloaded(object)
               ? 1
               : 0;
}

int PlayerControlClass::SelectionCanDeliverOre(const GameObjectClass* object) const
{
    if (!object || object->owner != owner || object->lifeState != LifeState::Alive ||
        (object->kind != kEarthPowerPlant && object->kind != kAlienPowerPlant)) {
        return 0;
    }
    // One selected harvester with a counter above 0 is enough; the other selected objects do not
    // matter.
    return control::AnySelected(
        this, [](const GameObjectClass* o) { return IsHarvesterKind(o->kind) && o->counter > 0; });
}

namespace {

// A selected object that may join the unit group of the building's build item.
bool CanJoinBuild(const GameObjectClass* unit, const GameObjectClass* building, int16_t builderKind)
{
    // The building's item and group are read unchecked, so the building must have passed
    // IsBuildingUnderConstruction first. A unit already in the group is refused, which keeps it
    // from being added twice.
    return unit->kind == builderKind && unit->owner == building->owner && IsFreeWorker(unit) &&
           !building->buildItem->group->Contains(unit);
}

bool IsBuildingUnderConstruction(const GameObjectClass* object)
{
    return object && Category::IsStructure(object->category) && object->lifeState == LifeState::Arriving &&
           object->buildItem && object->buildItem->group;
}

int16_t BuilderKindOf(const GameObjectClass* building)
{
    return building->kindObject ? building->kindObject->producerKind : 0;
}

} // namespace

// Asks what HelpBuild would do without changing anything. Both use the same test of the building
// and the same test of each unit, so a change to the joining rule belongs in those helpers, or the
// two answers drift apart.
int PlayerControlClass::CanHelpBuild() const
{
    const GameObjectClass* building = hoveredObject;
    if (!IsBuildingUnderConstruction(building)) {
        return 0;
    }
    const int16_t builder = BuilderKindOf(building);
    return control::AnySelected(this,
                                [&](const GameObjectClass* o) { return CanJoinBuild(o, building, builder); });
}

int PlayerControlClass::IsPointPassable()
{
    const PointClass cell = CellOf(cursorMapPoint);
    if (!theMapGrid) {
        return 0;
    }
    // Land units decide first: one movable vehicle or infantry unit is enough to test the cell
    // with flag 0, even when ships are selected too. Flag 1 is used for ships when there is no
    // such unit. Carriers are left out by IsMovableUnit, so a selection of carriers or aircraft
    // alone gets 0.
    if (control::AnySelected(this, [](const GameObjectClass* o) {
            return IsMovableUnit(o) &&
                   (o->category == Category::Vehicle || o->category == Category::Infantry);
        })) {
        return theMapGrid->TestCellFlag(cell.x, cell.y, 0);
    }
    if (control::AnySelected(this, [](const GameObjectClass* o) {
            return o->category == Category::Ship && o->lifeState == LifeState::Alive;
        })) {
        return theMapGrid->TestCellFlag(cell.x, cell.y, 1);
    }
    return 0;
}

// ---- Commands.

int PlayerControlClass::LeftClick()
{
    // The tests run in a fixed order and the first that fits uses up the click, so their order is
    // the rule. Help for own objects comes before CanSelect; otherwise a click on a damaged
    // vehicle could select it instead of sending the repair trucks. The answer 1 means that the
    // click is used up, and 0 that the caller may still make a move of it.
    GameObjectClass* object = hoveredObject;
    if (object) {
        if (SelectionCanRepair(object) || SelectionCanHeal(object)) {
            OrderSelection(kOrderRepairTarget);
            PlaySound(kClickSound);
            return 1;
        }
        if (SelectionCanDockAt(object)) {
            SendAircraftToDock(OrderCode::Move);
            PlaySound(kClickSound);
            return 1;
        }
        if (CanLoadSelectionInto(object)) {
            // Both sides need an order: the selection to enter, and the carrier to take the
            // passengers in.
            OrderSelection(kOrderEnterCarrier);
            Order(object, kOrderTakePassengers, 0, 0, nullptr);
            PlaySound(kClickSound);
            return 1;
        }
        if (HasPassengers(object)) {
            Order(object, kOrderUnload, 0, 0, nullptr);
            PlaySound(kClickSound);
            return 1;
        }
        if (IsMineTankReady(object)) {
            const PointClass fire = object->kindObject ? object->kindObject->GetFirePoint(object, 2)
                                                       : PointClass{object->centreX, object->centreY};
            const auto count = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->sequence));
            PointClass ahead = fire;
            // The mine goes ahead of the tank: the back step is subtracted from the fire point, so
            // a fire point of (100, 60) and a back step of (0, 28) give (100, 32). Without
            // direction data or a direction count the fire point itself is used.
            if (theDirection && count > 0) {
                const PointClass back = theDirection->GetBackStep(object->column, count, 28);
                ahead = {fire.x - back.x, fire.y - back.y};
            }
            Order(object, kOrderLayMine, ahead.x, ahead.y, nullptr);
            PlaySound(kClickSound);
            return 1;
        }
        if (CanSelect(object)) {
            DeselectAll();
            Select(object);
            return 1;
        }
        if (state == kControlFree) {
            DeselectAll();
            // The object becomes singleSelection without being put into selectionList here. Orders
            // walk that list, so they do not reach it.
            object->selection = kMarkSingle;
            singleSelection = object;
            return 1;
        }
    }
    if (state == kControlSelected && object) {
        if (HelpBuild()) {
            PlaySound(kClickSound);
            return 1;
        }
        // AttackPosition answers 0 when no armed unit reaches the cursor point. The click then
        // stays open for the enemy test below.
        if (GameRuleClass::IsMissionSpecialObject(owner, object) && AttackPosition()) {
            PlaySound(kAttackSound);
            return 1;
        }
        if (GameRuleClass::IsEnemyOf(owner, object)) {
            // The blink is feedback for the player at this machine. Commands of other players run
            // through here as well and must not make their targets blink on this screen.
            if (IsLocal()) {
                object->targetBlink = 1;
            }
            OrderSelection(kOrderAttack);
            PlaySound(kAttackSound);
            return 1;
        }
        if (SelectionCanDeliverOre(object)) {
            OrderSelection(kOrderDeliverOre);
            PlaySound(kClickSound);
            return 1;
        }
    }
    // Neither branch changes the state, so the mode stays on and further buildings can be clicked
    // one after another.
    if (object && state == kControlRepair) {
        ToggleRepair(object);
        PlaySound(kClickSound);
    } else if (object && state == kControlSell) {
        SellBuilding(object);
        PlaySound(kClickSound);
    }
    return 0;
}

// Each object gets its own destination for the code. The pair (-1, -1) means that there is none
// for it; the object is then skipped and receives no new order, while the others go on. The target
// is the hovered object, which may be null.
void PlayerControlClass::OrderSelection(int32_t code)
{
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (object->kind == kBigBowl && code == kOrderAttack && hoveredObject && theDirection &&
            theCellSearch) {
            // This kind is not sent to the target itself. It gets a cell about two cell widths
            // from its own centre, on the line of its facing to the target in 24 directions, and
            // an order to fire from there. When no free cell is found, it receives no order at
            // all.
            const PointClass from{object->centreX, object->centreY};
            const int32_t facing =
                theDirection->GetFacing(from, {hoveredObject->centreX, hoveredObject->centreY}, 24);
            const PointClass back = theDirection->GetBackStep(facing, 24, 2 * theCellSize.x);
            const PointClass cell = CellOf({from.x - back.x, from.y - back.y});
            PointClass free = theCellSearch->FindFreeCell(object, static_cast<int16_t>(cell.x),
                                                          static_cast<int16_t>(cell.y), 4);
            if (free.x == -1) {
                continue;
            }
            free = GameRuleClass::ClampCell(free);
            // The goal is the middle of the cell: column 5 at a cell width of 24 gives 5 * 24 + 12
            // = 132.
            Order(object, kOrderFiringPosition, free.x * theCellSize.x + theCellSize.x / 2,
                  free.y * theCellSize.y + theCellSize.y / 2, hoveredObject);
            continue;
        }
        const PointClass to = GameRuleClass::GetOrderDestination(object, code, cursorMapPoint, hoveredObject);
        if (to.x == -1 && to.y == -1) {
            continue;
        }
        // The attack's first step measures the weapon range to the goal cell: left at the
        // end of the unit's last move, a target out of reach would stop the unit where it
        // stands instead of sending it there.
        if (code == kOrderAttack && hoveredObject && theCellSize.x > 0 && theCellSize.y > 0) {
            object->goalCellX = static_cast<int16_t>(hoveredObject->centreX / theCellSize.x);
            object->goalCellY = static_cast<int16_t>(hoveredObject->centreY / theCellSize.y);
        }
        Order(object, code, to.x, to.y, hoveredObject);
    }
}

// The selection may be mixed. Objects that are not aircraft are passed over and keep the orders
// they have.
void PlayerControlClass::SendAircraftToDock(int32_t code)
{
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (object->category != Category::AirCraft) {
            continue;
        }
        const PointClass to = GameRuleClass::GetOrderDestination(object, code, cursorMapPoint, hoveredObject);
        if (to.x == -1 && to.y == -1) {
            continue;
        }
        Order(object, code, to.x, to.y, hoveredObject);
    }
}

// The order is chosen for each object by itself: a harvester harvests when there is ore at the
// point, a carrier may tunnel, and the rest move. They are all sent to the same point, since no
// separate cells are looked for here.
void PlayerControlClass::IssueMoveOrder()
{
    const PointClass cell = CellOf(cursorMapPoint);
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        int32_t code = OrderCode::Move;
        if (IsHarvesterKind(object->kind)) {
            code = GameRuleClass::HasOreAtCell(cursorMapPoint.x, cursorMapPoint.y) ? kOrderHarvest
                                                                                   : OrderCode::Move;
        } else if (IsCarrier(object)) {
            // A carrier's goal cell is checked before the order, and an impassable one leaves the
            // carrier without a new order. For the other kinds the cell is not checked here.
            if (!theCellSearch || !theCellSearch->IsPassableFor(object, cell.x, cell.y)) {
                continue;
            }
            // The axes are compared separately. With cells of 24 pixels, 120 pixels on both axes
            // still count as near, while 121 on either one make the carrier tunnel. A carrier
            // whose action is an underground one tunnels however near the goal is.
            const bool far = std::abs(cursorMapPoint.x - object->centreX) > 5 * theCellSize.x ||
                             std::abs(cursorMapPoint.y - object->centreY) > 5 * theCellSize.y;
            if (GameRuleClass::IsUndergroundAction(object) || far) {
                code = kOrderTunnel;
            }
        }
        Order(object, code, cursorMapPoint.x, cursorMapPoint.y, hoveredObject);
    }
}

// Works in two passes. The first asks whether at least one armed unit reaches the point; the
// second orders every armed unit, those out of range included. One unit in range therefore commits
// the whole group, and with none in range no order is given and the answer is 0.
int PlayerControlClass::AttackPosition()
{
    const PointClass point = cursorMapPoint;
    const int reaches = control::AnySelected(this, [point](const GameObjectClass* o) {
        if (!GameRuleClass::IsArmed(o)) {
            return false;
        }
        // An armed aircraft counts as reaching the point at whatever distance.
        if (o->category == Category::AirCraft) {
            return true;
        }
        const DataRowClass* row = GameRuleClass::GetKindRow(o);
        // The squares are taken in 64 bits, because a difference of 50000 squared is 2500000000
        // and would overflow 32. A range of 200 just covers 120 by 160, with 40000 on both sides.
        // Without a data row the range is 0.
        const int64_t r = row ? row->Autoattackrange : 0;
        const int64_t dx = int64_t{o->centreX} - point.x;
        const int64_t dy = int64_t{o->centreY} - point.y;
        return r * r >= dx * dx + dy * dy;
    });
    if (!reaches) {
        return 0;
    }
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (GameRuleClass::IsArmed(object)) {
            Order(object, kOrderAttackPoint, point.x, point.y, nullptr);
        }
    }
    return 1;
}

// An object under the cursor or an impassable cell gives 0 and no orders. The cell is judged once
// for the whole selection, so in a mixed one the land units decide and the ships receive the same
// order.
int PlayerControlClass::AttackMove()
{
    if (hoveredObject || !IsPointPassable()) {
        return 0;
    }
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (IsMovableUnit(object)) {
            Order(object, kOrderAttackMove, cursorMapPoint.x, cursorMapPoint.y, nullptr);
        }
    }
    return 1;
}

int PlayerControlClass::Patrol()
{
    if (hoveredObject || !IsPointPassable()) {
        return 0;
    }
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (!IsMovableUnit(object)) {
            continue;
        }
        // The place where the unit stands now becomes its waypoint and the clicked point travels
        // with the order, which gives the patrol its two ends. Points of an earlier route are
        // deleted first, or they would be mixed into the patrol.
        if (object->waypoints) {
            object->waypoints->DeleteAll();
            object->waypoints->AddTail(new PointNodeClass(object->centreX, object->centreY));
        }
        Order(object, kOrderPatrol, cursorMapPoint.x, cursorMapPoint.y, nullptr);
    }
    return 1;
}

// Goes by IsMovableUnit, as HoldSelection does, so carriers, aircraft and structures in the
// selection are passed over.
void PlayerControlClass::StopSelection()
{
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (IsMovableUnit(object)) {
            Order(object, OrderCode::Stop, 0, 0, nullptr);
        }
    }
}

void PlayerControlClass::HoldSelection()
{
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (IsMovableUnit(object)) {
            Order(object, kOrderHold, 0, 0, nullptr);
        }
    }
}

void PlayerControlClass::ScatterSelection()
{
    if (!theCellSearch) {
        return;
    }
    // The sender's id is part of the hash, so every machine has to use the id of the player who
    // gave the command. Without an owner it is 0.
    const int32_t sender = owner ? owner->networkId : 0;
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        // Each unit draws from the turn, the sender and its own id. The draw therefore does not
        // depend on its place in the selection or on a random generator whose state could differ
        // between machines.
        const uint64_t hash = ScatterHash(theTurnNumber, sender, object->id);
        // A unit at cell (10, 4) with offsets -5 and 7 aims for (5, 11). The cell is clamped
        // before the search, because an offset can lead over the map's edge. A unit for which no
        // free cell is found stays without an order.
        const PointClass cell = GameRuleClass::ClampCell(
            {object->cellX + ScatterOffset(hash, 0), object->cellY + ScatterOffset(hash, 16)});
        const PointClass free = theCellSearch->FindFreeCellLimited(object, static_cast<int16_t>(cell.x),
                                                                   static_cast<int16_t>(cell.y), 1024, 4);
        if (free.x != -1) {
            Order(object, OrderCode::Move, free.x * theCellSize.x, free.y * theCellSize.y, nullptr);
        }
    }
}

// Collects a route over several calls and then hands it out: mode 1 starts it, mode 2 adds a point
// and mode 3 gives it to the selected units. Nobody moves before mode 3. The answer is 1 when mode
// 2 added a point or mode 3 ran, and 0 otherwise, even if mode 1 took its first point.
int PlayerControlClass::WaypointStep()
{
    switch (waypointMode) {
    case 1:
        // The mode moves on even when the first point is refused, so the next accepted point
        // becomes the start of the route. The old points are cleared in either case.
        waypointMode = 2;
        waypointList->DeleteAll();
        if (!hoveredObject && IsPointPassable()) {
            waypointList->AddTail(new PointNodeClass(cursorMapPoint.x, cursorMapPoint.y));
        }
        return 0;
    case 2:
        if (!hoveredObject && IsPointPassable()) {
            waypointList->AddTail(new PointNodeClass(cursorMapPoint.x, cursorMapPoint.y));
            return 1;
        }
        return 0;
    case 3:
        waypointMode = 0;
        for (ObjectBaseClass* item : *selectionList) {
            auto* unit = static_cast<GameObjectClass*>(item);
            if (!IsMovableUnit(unit) || !unit->waypoints) {
                continue;
            }
            CopyWaypointsTo(unit);
            // The order itself carries the first point, so that point leaves the unit's list and
            // is deleted here. For a route of three points the order goes to the first and the
            // other two wait in the list. With an empty route no order is given.
            if (auto* first = static_cast<PointNodeClass*>(unit->waypoints->RemoveHead())) {
                Order(unit, kOrderFollowWaypoints, first->x, first->y, nullptr);
                delete first;
            }
        }
        return 1;
    default:
        return 0;
    }
}

// Makes new nodes for each unit instead of sharing those of waypointList. A unit can then use up
// and delete its points without touching the route of another unit or the list they came from.
void PlayerControlClass::CopyWaypointsTo(GameObjectClass* unit) const
{
    if (!unit->waypoints) {
        return;
    }
    unit->waypoints->DeleteAll();
    for (ObjectBaseClass* item : *waypointList) {
        const auto* point = static_cast<const PointNodeClass*>(item);
        unit->waypoints->AddTail(new PointNodeClass(point->x, point->y));
    }
}

int PlayerControlClass::ToggleRepair(GameObjectClass* object)
{
    if (!object || object->owner != owner || !Category::IsStructure(object->category) || !owner->repairList) {
        return 0;
    }
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // The row's Energy serves as the full value: with 400, a building at 399 is accepted, while
    // 400 and 0 are refused. Without a data row there is nothing to compare with, and the answer
    // is 0.
    if (!row || object->hitPoints <= 0 || object->hitPoints >= row->Energy) {
        return 0;
    }
    return owner->repairList->Toggle(object);
}

// The building is not removed here; it receives a sell order and the rest is up to that order. One
// that is still under construction fails the life state test.
int PlayerControlClass::SellBuilding(GameObjectClass* object)
{
    if (!object || object->owner != owner || !Category::IsStructure(object->category) ||
        object->lifeState != LifeState::Alive) {
        return 0;
    }
    Order(object, kOrderSell, 0, 0, nullptr);
    return 1;
}

// Ties the selected builders to the construction site under the cursor. When no unit fits, nothing
// is changed and the answer is 0, so LeftClick goes on to its attack and ore tests.
int PlayerControlClass::HelpBuild()
{
    GameObjectClass* building = hoveredObject;
    if (!IsBuildingUnderConstruction(building)) {
        return 0;
    }
    BuildItemClass* item = building->buildItem;
    const int16_t builder = BuilderKindOf(building);
    int joined = 0;
    for (ObjectBaseClass* entry : *selectionList) {
        auto* unit = static_cast<GameObjectClass*>(entry);
        if (!CanJoinBuild(unit, building, builder)) {
            continue;
        }
        if (unit->links) {
            unit->links->DeleteAll();
        }
        // The tie is kept on both sides, in the group's list and in the unit's buildItem. Both
        // have to be set together, because CanJoinBuild looks at the group while
        // BeginGroupSetLocation also looks at the unit.
        item->group->AddTail(unit);
        unit->buildItem = item;
        joined = 1;
    }
    // The group is sent to the building once, after the last unit has joined. A held item goes
    // back to constructing now that it has gained a builder; other states stay as they are.
    if (joined) {
        item->group->MoveNear(building);
        if (item->state == kItemHeld) {
            item->state = kItemConstructing;
        }
    }
    return joined;
}

// ---- Build items.

void PlayerControlClass::BeginGroupSetLocation(BuildItemClass* item, GameObjectClass* object)
{
    // Needs an item with a group and an object that is not null. The object joins without a test;
    // then the selection is narrowed to the group, and the choice of a location begins last, when
    // the group is complete.
    UnitGroupClass* group = item->group;
    group->AddTail(object);
    object->buildItem = item;
    PtrListClass::Position pos = selectionList->GetHeadPosition();
    while (pos) {
        // The entry's own position is kept because GetNext moves pos on; the entry can then be
        // removed while the walk continues.
        PtrListClass::Position here = pos;
        auto* selected = static_cast<GameObjectClass*>(selectionList->GetNext(pos));
        // This also covers the object added above: when it is selected, it stays selected and is
        // not added a second time.
        if (group->Contains(selected)) {
            continue;
        }
        // A unit that already has a build item is not drawn away from it. It is dropped from the
        // selection like a unit of another kind.
        if (!selected->buildItem && selected->kind == object->kind && IsFreeWorker(selected)) {
            group->AddTail(selected);
            selected->buildItem = item;
            continue;
        }
        selected->selection = kMarkUnselected;
        selectionList->RemoveAtPosition(here);
    }
    BeginSetLocation(item);
}

// Strengthens a group with the free selected units of the object's kind. The object serves as the
// sample of that kind and joins only if it is selected and free itself. The selection stays as it
// is, unlike in BeginGroupSetLocation.
int PlayerControlClass::AddSelectionToGroup(BuildItemClass* item, GameObjectClass* object)
{
    UnitGroupClass* group = item->group;
    int joined = 0;
    for (ObjectBaseClass* entry : *selectionList) {
        auto* selected = static_cast<GameObjectClass*>(entry);
        if (selected->kind != object->kind || !IsFreeWorker(selected) || group->Contains(selected)) {
            continue;
        }
        if (selected->links) {
            selected->links->DeleteAll();
        }
        group->AddTail(selected);
        selected->buildItem = item;
        joined = 1;
    }
    // Without an object on the item there is no place to gather at, so the units join but are not
    // moved.
    if (joined && item->object) {
        group->MoveNear(item->object);
    }
    return joined;
}
