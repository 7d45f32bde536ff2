// The kind tables of a player: one per object category, each an id-keyed list of (kind id,
// kind object) in insertion order that owns its kind objects. A table makes the kinds of
// its category that the mission's availability row allows the owner's side, once, when the
// player is made; every pass walks the kinds in that order.
#pragma once

#include "core/ObjectList.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class GameObjectClass;
class ObjectKindClass;
class PlayerClass;

class ObjectKindTableClass : public ObjectListClass {
public:
    ObjectKindTableClass() = default;
    // Deletes every kind object (and with it its objects).
    ~ObjectKindTableClass() override = default;
    ObjectKindTableClass(const ObjectKindTableClass&) = delete;
    ObjectKindTableClass& operator=(const ObjectKindTableClass&) = delete;

    // Every kind's AddInfluence, UpdateAll or RunAll, in table order.
    virtual void AddInfluence();
    virtual void UpdateAll();
    virtual void RunAll();
    // Every kind's RegisterObjects, RevealAround or RevealAroundInPlanes.
    void RegisterObjects();
    void RevealAround();
    void RevealAroundInPlanes();

    // A new object of the table's kind with target point (0, 0), order 1001 and life state
    // 2; null (nothing made) when the table lacks the kind.
    GameObjectClass* CreateObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x,
                                  int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t column,
                                  uint8_t colour, uint8_t behaviour);
    // The same for an object of a saved game (the kind's AddObject).
    void RestoreObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x, int32_t y,
                       uint32_t isLocal, PlayerClass* owner, int16_t column, uint8_t colour,
                       uint8_t behaviour);

    // The kind object of the id, or null; answers as a find from the head would.
    ObjectKindClass* GetKind(int16_t kind) const;
    // The kind object at a place in table order (from 0), or null.
    ObjectKindClass* GetKindAt(int32_t index) const;
    // Appends (kind id, kind object), which the table owns from then on. The constructors
    // make every kind a player has; nothing in the game adds one later.
    void AddKind(int16_t kind, ObjectKindClass* kindObject);

    // One kind a table may make: its id, the availability flag that allows it (or -1 for a
    // kind made whatever the row says), and the class of its kind object.
    struct Member {
        int16_t kind;
        int32_t flag;
        ObjectKindClass* (*make)();
    };

protected:
    // The members that the availability row of (theMissionNumber, the owner's side code)
    // allows, in member order; none without a row. Members without a flag are always made.
    void AddAvailableKinds(const PlayerClass* owner, const Member* members, size_t count);
    // Calls visit(kind object) for every kind in table order.
    template <class Visit> void ForEachKind(Visit visit) const;

private:
    // The first kind object of each id, sorted by id.
    std::vector<std::pair<int16_t, ObjectKindClass*>> byKind_;
};

class InfantryKindTableClass : public ObjectKindTableClass {
public:
    explicit InfantryKindTableClass(const PlayerClass* owner);
};

class AirCraftKindTableClass : public ObjectKindTableClass {
public:
    explicit AirCraftKindTableClass(const PlayerClass* owner);
};

// The building table also keeps its owner, whose start rectangle and home cell its kinds
// rebuild every tick; and only the defence kinds enter the influence maps.
class BuildingKindTableClass : public ObjectKindTableClass {
public:
    explicit BuildingKindTableClass(PlayerClass* owner);
    // The owner's start rectangle and home cell become -1, then every kind's UpdateAll.
    void UpdateAll() override;
    // Only the kinds 120, 260 and 312.
    void AddInfluence() override;

    PlayerClass* owner = nullptr; // not owned
};

class VehicleKindTableClass : public ObjectKindTableClass {
public:
    explicit VehicleKindTableClass(const PlayerClass* owner);
};

// All 26 weapon kinds, for every player, whatever the row.
class WeaponKindTableClass : public ObjectKindTableClass {
public:
    WeaponKindTableClass();
};

class SeaBuildingKindTableClass : public ObjectKindTableClass {
public:
    explicit SeaBuildingKindTableClass(const PlayerClass* owner);
};

class ShipKindTableClass : public ObjectKindTableClass {
public:
    explicit ShipKindTableClass(const PlayerClass* owner);
};
