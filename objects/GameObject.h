// One unit, building, sea building, ship, aircraft or projectile on the map: the animated
// sprite object plus everything the simulation keeps per object (identity, hit points,
// order and action state, links to other objects, the path and the path search's state).
// The kind object that owns the object creates and deletes it; the order processors and
// the kinds do the work on it.
#pragma once

#include "core/PtrList.h"
#include "core/Vocabulary.h"
#include "data/SpriteObject.h"

#include <cstdint>

class BuildItemClass;
class ObjectKindClass;
class ObjectRefClass;
class PathNodeClass;
class PlayerClass;
class SpriteSetClass;

// No order: the value of `order` and of `step` of a marker.
constexpr int16_t kNoOrder = 1001;
// `pathState` of an object without a path search.
constexpr int16_t kPathNone = 4;
// The fire target's player id when the object has no target.
constexpr int32_t kNoTargetPlayer = -1;

class GameObjectClass : public SpriteObjectClass {
public:
    // A unit or structure at map position (x, y) with its first order, on the catalogue's
    // sprite set of (category, kind).
    GameObjectClass(uint32_t id, int16_t category, int16_t kind, ObjectKindClass* kindObject, int16_t action,
                    int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t order,
                    int16_t lifeState, int16_t column, uint8_t colour);
    // The same with the order's target point, for objects created with a destination.
    GameObjectClass(uint32_t id, int16_t category, int16_t kind, ObjectKindClass* kindObject, int16_t action,
                    int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t order,
                    int16_t lifeState, int16_t column, int16_t targetX, int16_t targetY, uint8_t colour);
    // A marker drawn with the creator's sprite set: no kind object, no owner, no paths.
    GameObjectClass(int16_t category, int16_t kind, SpriteSetClass* spriteSet, int32_t x, int32_t y,
                    int16_t column, uint8_t colour);
    // Frees what the object owns; pooled waypoints and path nodes go back to their pools.
    ~GameObjectClass() override;
    GameObjectClass(const GameObjectClass&) = delete;
    GameObjectClass& operator=(const GameObjectClass&) = delete;

    // 1 when `slots` holds pooled waypoints (flight legs, marked ore cells); the UFO factory
    // (230) keeps its bays there and the carriers (722, 725) their passengers.
    int HasWaypointSlots() const;
    // Every entry of `slots` back to the object pool's free waypoints.
    void GiveBackSlots();
    // The nodes chained behind both path list heads reset and back to the path finder; the
    // heads stay, reset.
    void GiveBackPathNodes();
    // The point path freed, pathPoints 0.
    void FreePointPath();
    // The cell path freed, cellPathLength 0.
    void FreeCellPath();

    PtrListClass* waypoints = nullptr; // PointNodeClass, owned: the command controller's queue
    uint32_t id = 0;                   // 0 for pooled projectiles and markers
    int16_t category = 0;              // 2 infantry ... 8 ship; 0 for markers
    int16_t kind = 0;
    // Beside the category: the cell scans read both of every object they meet.
    PlayerClass* owner = nullptr;
    int16_t stuckCellX = 0;
    int16_t stuckCellY = 0;
    uint8_t stuckCount = 0;
    uint8_t selectMark = 0;
    PtrListClass* effects = nullptr; // attached effects, owned; null where the category has none
    GameObjectClass* aiTarget = nullptr;
    uint8_t behaviour = 0;
    uint8_t claimMark = 0;
    uint8_t colour = 0; // the owner's colour byte
    int16_t savedSequence = 0;
    uint8_t slotIndex = 0;
    uint8_t inDrawList = 0;
    uint8_t volleyShots = 0;
    int16_t firedAhead = 0;
    PtrListClass* links = nullptr; // ObjectRefClass, owned; mutual links
    int16_t counter = 0;
    int16_t buildingRank = 1;
    BuildItemClass* buildItem = nullptr;
    int32_t targetPlayer = kNoTargetPlayer; // -1 none, 10000 a ground point
    // The fire target's category, kind and id start at 0, so every machine of a network
    // game starts from the same values.
    int16_t targetCategory = 0;
    int16_t targetKind = 0;
    uint32_t targetId = 0;
    int32_t orderTargetPlayer = 0;
    int16_t orderTargetCategory = 0;
    int16_t orderTargetKind = 0;
    uint32_t orderTargetId = 0;
    int16_t step = 0;
    // Every machine of a network game must start from the same value: 0, the idle step.
    int16_t pendingStep = 0;
    int16_t orderPhase = 1;
    int16_t lifeState = 0;
    uint8_t targetBlink = 0;
    uint16_t ticksSinceVolley = 0;
    int16_t seatX = 0;
    int16_t seatY = 0;
    int16_t stepCounter = 0;
    int16_t blockMode = 1;
    PtrListClass* segmentEnds = nullptr; // PathIndexClass records, owned; null for markers
    GameObjectClass* blocker = nullptr;
    int16_t blockReason = 0;
    int16_t wantedColumn = 0;
    int16_t pathState = kPathNone;
    uint32_t isLocal = 0;
    int32_t selection = 1;
    PathNodeClass* openHead = nullptr; // owned list heads; null for categories 4 and 7
    PathNodeClass* closedHead = nullptr;
    PtrListClass* slots = nullptr; // owned; pooled waypoints, cargo records or bay slots
    int32_t* pathX = nullptr;      // point path, owned
    int32_t* pathY = nullptr;
    uint16_t pathPoints = 0;
    uint16_t* cellPath = nullptr; // cell path, owned: y x 120 + x per entry
    uint16_t cellPathLength = 0;
    uint16_t pathIndex = 0;
    int16_t stepProgress = 0;
    uint32_t searchStrategy = 0;
    uint32_t searchPaused = 0;
    uint32_t searchEffort = 0;
    uint32_t searchSlices = 0;
    int16_t hitPoints = 0;
    int16_t cellX = 0;
    int16_t cellY = 0;
    int16_t bestDistance = 0;
    int16_t goalCellX = 0;
    int16_t goalCellY = 0;
    int16_t targetX = 0;
    int16_t targetY = 0;
    ObjectKindClass* kindObject = nullptr;
    int16_t action = 0;
    int16_t order = 0;
    uint16_t altWord = 0;

private:
    // Steps 2 to 12 of the main constructor.
    void Construct(uint32_t newId, int16_t newCategory, int16_t newKind, ObjectKindClass* newKindObject,
                   int16_t newAction, uint32_t local, PlayerClass* newOwner, int16_t newOrder,
                   int16_t newLifeState, int16_t newColumn, uint8_t newColour);
    // The cell of the centre, the seat at the centre and the goal at that cell.
    void PlaceAtCentre();
};

// The network id by which references name the object's owner; 0 for an object without one.
int32_t OwnerIdOf(const GameObjectClass* object);
// A new reference to the object: owner id, category, kind and id.
ObjectRefClass* NewReferenceTo(const GameObjectClass* object);
