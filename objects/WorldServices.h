// The questions that the map and object code asks of the players, the object kinds and the
// combat rules. Whoever owns the answers installs an implementation as theWorldServices; a
// question asked while none is installed is a fault of the caller's set-up and stops the
// program with a message naming the question, rather than quietly answering "no".
#pragma once

#include <cstdint>
#include <vector>

class GameObjectClass;
class ObjectKindClass;
class ObjectRefClass;
class PlayerClass;
class PlayerControlClass;
class UnitGroupClass;

class WorldServicesClass {
public:
    virtual ~WorldServicesClass() = default;

    // Rules of the objects and players.
    virtual int IsHostile(const GameObjectClass* object, const GameObjectClass* other) = 0;
    virtual int IsSameNetworkPlayer(const GameObjectClass* object, const GameObjectClass* other) = 0;
    virtual int Crush(GameObjectClass* crusher, GameObjectClass* victim) = 0;
    virtual int IsOwnAirfieldCell(const GameObjectClass* aircraft, int32_t x, int32_t y) = 0;
    virtual int16_t GetBuildTime(PlayerClass* player, int16_t makingSpeed) = 0;

    // The players and their kinds.
    virtual PlayerClass* GetLocalPlayer() = 0;
    virtual PlayerControlClass* GetController(PlayerClass* player) = 0;
    virtual uint32_t GetLocalFlag(PlayerClass* player) = 0;
    virtual uint8_t GetColour(PlayerClass* player) = 0;
    virtual ObjectKindClass* GetLocalKind(int16_t category, int16_t kind) = 0;
    // The object a reference names (PlayerListClass::FindObject).
    virtual GameObjectClass* FindObject(const ObjectRefClass& reference) = 0;
    // The player's live objects of the category, in the order of its kind catalogue.
    virtual void GetOwnObjects(PlayerClass* player, int16_t category,
                               std::vector<const GameObjectClass*>& objects) = 0;
    // A new structure enters its kind: footprint into the map cells, primary building, then
    // the kind's list of live objects, which owns it from then on.
    virtual void PlaceFootprint(ObjectKindClass* kind, GameObjectClass* object) = 0;
    virtual void SetPrimaryBuilding(ObjectKindClass* kind, GameObjectClass* object) = 0;
    virtual void AddToKind(ObjectKindClass* kind, GameObjectClass* object) = 0;
    // The group's members are sent to free cells near the object.
    virtual void MoveNear(UnitGroupClass* group, GameObjectClass* object) = 0;
};

// The installed services; not owned here.
extern WorldServicesClass* theWorldServices;

// theWorldServices; when none is installed, says which question found none and aborts.
WorldServicesClass& WorldServices(const char* question);
