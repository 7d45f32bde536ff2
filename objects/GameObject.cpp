// Game objects: construction and destruction.
#include "objects/GameObject.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteSet.h"
#include "map/PathFinder.h"
#include "map/PathNode.h"
#include "map/Waypoint.h"
#include "objects/BaySlot.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"

namespace {

// Actions that show the building's build progress: under construction, and progress shown
// by column.
constexpr int16_t kActionBuilding = 2;
constexpr int16_t kActionBuildProgress = 156;
constexpr int16_t kBuildSequence = 2;
constexpr int16_t kUfoFactory = 230;
// Carriers, whose slots hold cargo records rather than pooled waypoints.
constexpr int16_t kUndergroundPorter = 722;
constexpr int16_t kEarthQuaker = 725;
constexpr int16_t kDefaultHitPoints = 100;

// Restarts the first animation on (sequence, column) with its rate and frame count.
void RestartAnimation(SpriteObjectClass* object)
{
    GameRuleClass::SetAnimation(object, object->sequence, object->column);
}

// Hands the nodes chained behind a list head back to the path finder; the head stays,
// reset.
void GiveBackNodesBehind(PathNodeClass* head)
{
    if (!head) {
        return;
    }
    PathNodeClass* node = head->next;
    while (node) {
        // The link is read first, because the node is reset and handed over before the loop moves
        // on.
        PathNodeClass* next = node->next;
        node->Reset();
        if (thePathFinder) {
            thePathFinder->AddTail(node);
        } else {
            delete node; // no finder to give it back to
        }
        node = next;
    }
    // The head is reset only after its chain has been walked; it stays with the object, whose
    // destructor deletes it.
    head->Reset();
}

} // namespace

GameObjectClass::GameObjectClass(uint32_t id, int16_t category, int16_t kind, ObjectKindClass* kindObject,
                                 int16_t action, int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                 int16_t order, int16_t lifeState, int16_t column, uint8_t colour)
    : SpriteObjectClass(category, kind, x, y, column)
{
    Construct(id, category, kind, kindObject, action, isLocal, owner, order, lifeState, column, colour);
}

GameObjectClass::GameObjectClass(uint32_t id, int16_t category, int16_t kind, ObjectKindClass* kindObject,
                                 int16_t action, int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                 int16_t order, int16_t lifeState, int16_t column, int16_t newTargetX,
                                 int16_t newTargetY, uint8_t colour)
    : SpriteObjectClass(category, kind, x, y, column)
{
    Construct(id, category, kind, kindObject, action, isLocal, owner, order, lifeState, column, colour);
    // Construct does not take the target point, so it is written afterwards; the rules that
    // Construct calls run before it is set.
    targetX = newTargetX;
    targetY = newTargetY;
}

// Fills in what both public map-object constructors share. Category and kind are stored before the
// first rule call is handed the object, and the lists start out empty.
void GameObjectClass::Construct(uint32_t newId, int16_t newCategory, int16_t newKind,
                                ObjectKindClass* newKindObject, int16_t newAction, uint32_t local,
                                PlayerClass* newOwner, int16_t newOrder, int16_t newLifeState,
                                int16_t newColumn, uint8_t newColour)
{
    isLocal = local;
    id = newId;
    category = newCategory;
    kind = newKind;
    colour = newColour;
    links = new PtrListClass;
    waypoints = new PtrListClass;

    // Only these two actions replace the sequence here. The animation is restarted after the
    // change and the draw position brought up to date after that.
    if (newAction == kActionBuilding || newAction == kActionBuildProgress) {
        sequence = kBuildSequence;
        column = newColumn;
        RestartAnimation(this);
        GameRuleClass::UpdateDrawPosition(this);
    }

    lifeState = newLifeState;
    kindObject = newKindObject;
    owner = newOwner;
    slots = new PtrListClass;
    if (kind == kUfoFactory) {
        // Bays are appended in order, so a bay's place in the list equals its number.
        for (int16_t bay = 0; bay < 4; ++bay) {
            slots->AddTail(new BaySlotClass(bay));
        }
    }

    // These aircraft start facing down and to the right.
    if (kind == 20 || kind == 40 || kind == 50) {
        const DirectionClass direction;
        // The facing count is that of the sprite set's first action; with no set or no actions, 0
        // is passed on.
        const int32_t facings =
            spriteSet && spriteSet->actionCount > 0 ? static_cast<int32_t>(spriteSet->directionCounts[0]) : 0;
        // Overrides the column the caller asked for, so the animation has to be restarted once
        // more.
        column = static_cast<int16_t>(direction.GetFacing({0, 0}, theFacingReferencePoint, facings));
        RestartAnimation(this);
        GameRuleClass::UpdateDrawPosition(this);
    }

    action = newAction;
    const DataRowClass* row = GameRuleClass::GetKindRow(this);
    // A kind without a data row gets 100 hit points.
    hitPoints = row ? row->Energy : kDefaultHitPoints;

    // Structures get no path search heads. The clean-up code accepts the null pointers that
    // remain.
    if (!Category::IsStructure(category)) {
        openHead = new PathNodeClass;
        closedHead = new PathNodeClass;
    }
    // The first step is the action, not the order; the two are kept apart from the start.
    step = newAction;
    order = newOrder;
    PlaceAtCentre();
    segmentEnds = new PtrListClass;
    effects = GameRuleClass::HasEffectList(category) ? new PtrListClass : nullptr;
    // Comes last, when the effects list has been made or left null for this category.
    GameRuleClass::AttachOverlays(this);
}

// Uses the given sprite set directly. segmentEnds and both path search heads stay null, which the
// destructor can handle.
GameObjectClass::GameObjectClass(int16_t category, int16_t kind, SpriteSetClass* set, int32_t x, int32_t y,
                                 int16_t column, uint8_t colour)
    : SpriteObjectClass(set, x, y, column)
{
    // The parameters hide the members of the same names, so this-> is needed to reach the fields.
    this->category = category;
    this->kind = kind;
    this->colour = colour;
    hitPoints = kDefaultHitPoints;
    links = new PtrListClass;
    waypoints = new PtrListClass;
    slots = new PtrListClass;
    lifeState = LifeState::Alive;
    order = kNoOrder;
    step = kNoOrder;
    PlaceAtCentre();
    effects = GameRuleClass::HasEffectList(category) ? new PtrListClass : nullptr;
    GameRuleClass::AttachOverlays(this);
}

void GameObjectClass::PlaceAtCentre()
{
    // A cell size of 0 or less counts as 1, which keeps the divisions below from dividing by zero.
    const int32_t w = theCellSize.x > 0 ? theCellSize.x : 1;
    const int32_t h = theCellSize.y > 0 ? theCellSize.y : 1;
    // Integer division drops the rest: with cells 40 wide, a centre at x 130 lies in cell 3. The
    // seat keeps the full 130, while the goal gets the cell, so the object starts out at its own
    // goal.
    cellX = static_cast<int16_t>(centreX / w);
    cellY = static_cast<int16_t>(centreY / h);
    seatX = centreX;
    seatY = centreY;
    goalCellX = cellX;
    goalCellY = cellY;
    pathState = kPathNone;
}

// Frees the owned lists, paths and search nodes. Objects it merely points to, such as owner,
// kindObject, aiTarget and blocker, are not deleted.
GameObjectClass::~GameObjectClass()
{
    delete effects;
    delete links;
    delete waypoints;
    if (slots) {
        // Cargo records and bay slots go with the list; waypoints go back to the pool.
        if (HasWaypointSlots()) {
            // Has to empty the list before it is deleted, as the waypoints belong to the pool.
            GiveBackSlots();
        }
        delete slots;
    }
    FreePointPath();
    delete segmentEnds;
    FreeCellPath();
    // Must run before the heads are deleted, because the chained nodes are reached through them.
    GiveBackPathNodes();
    delete openHead;
    delete closedHead;
}

// Lists the exceptions by kind. A new kind that keeps other records in slots must be added here,
// or the destructor would have them treated as waypoints.
int GameObjectClass::HasWaypointSlots() const
{
    return kind != kUfoFactory && kind != kUndergroundPorter && kind != kEarthQuaker ? 1 : 0;
}

// Casts every entry without checking it, so it may be called only when HasWaypointSlots answers 1.
// A null or empty list does nothing, and the emptied list stays for further use.
void GameObjectClass::GiveBackSlots()
{
    while (slots && slots->HasItems()) {
        ReturnPooledWaypoint(static_cast<WaypointClass*>(slots->RemoveHead()));
    }
}

void GameObjectClass::GiveBackPathNodes()
{
    GiveBackNodesBehind(openHead);
    GiveBackNodesBehind(closedHead);
}

// Clearing the pointers makes a second call harmless, which matters because the destructor calls
// this whether or not a path exists.
void GameObjectClass::FreePointPath()
{
    delete[] pathX;
    delete[] pathY;
    pathX = nullptr;
    pathY = nullptr;
    pathPoints = 0;
}

// An entry of 365 stands for cell x 5, y 3, as 3 x 120 + 5. pathIndex is not reset here.
void GameObjectClass::FreeCellPath()
{
    delete[] cellPath;
    cellPath = nullptr;
    cellPathLength = 0;
}

// Null and ownerless objects both give 0, so the result cannot tell them apart.
int32_t OwnerIdOf(const GameObjectClass* object)
{
    return object && object->owner ? object->owner->networkId : 0;
}

// Unlike OwnerIdOf, this needs an object that is not null. The caller receives a newly allocated
// reference built from identity values rather than from the object's pointer.
ObjectRefClass* NewReferenceTo(const GameObjectClass* object)
{
    return new ObjectRefClass(OwnerIdOf(object), object->category, object->kind, object->id);
}
