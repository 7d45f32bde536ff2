// What the map code asks of the players, the object kinds and the combat rules, which come with their own subsystems. Until each exists, the call goes through this
// interface: the rules object and the building placer ask `theWorldServices` when it is set
// and take the answer of the base class (below) when it is not. Tests install doubles; each
// later subsystem replaces its calls with the real ones and drops them from here.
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

    // Rules of the objects and players. Without players nothing is hostile, no two objects
    // share a network player, nothing is run over and no cell is an own airfield.
    virtual int IsHostile(const GameObjectClass* /*object*/, const GameObjectClass* /*other*/) { return 0; }
    virtual int IsSameNetworkPlayer(const GameObjectClass* /*object*/, const GameObjectClass* /*other*/)
    {
        return 0;
    }
    virtual int Crush(GameObjectClass* /*crusher*/, GameObjectClass* /*victim*/) { return 0; }
    virtual int IsOwnAirfieldCell(const GameObjectClass* /*aircraft*/, int32_t /*x*/, int32_t /*y*/)
    {
        return 0;
    }
    // A human player's build time: the making speed unchanged.
    virtual int16_t GetBuildTime(PlayerClass* /*player*/, int16_t makingSpeed) { return makingSpeed; }

    // The players and their kinds.
    virtual PlayerClass* GetLocalPlayer() { return nullptr; }
    virtual PlayerControlClass* GetController(PlayerClass* /*player*/) { return nullptr; }
    virtual uint32_t GetLocalFlag(PlayerClass* /*player*/) { return 0; }
    virtual uint8_t GetColour(PlayerClass* /*player*/) { return 0; }
    virtual ObjectKindClass* GetLocalKind(int16_t /*category*/, int16_t /*kind*/) { return nullptr; }
    // The object a reference names (PlayerListClass::FindObject); none without players.
    virtual GameObjectClass* FindObject(const ObjectRefClass& /*reference*/) { return nullptr; }
    // The player's live objects of the category, in the order of its kind catalogue.
    virtual void GetOwnObjects(PlayerClass* /*player*/, int16_t /*category*/,
                               std::vector<const GameObjectClass*>& /*objects*/)
    {
    }
    // A new structure enters its kind: footprint into the map cells, primary building, then
    // the kind's list of live objects, which owns it from then on (so every services object
    // must say where it goes).
    virtual void PlaceFootprint(ObjectKindClass* /*kind*/, GameObjectClass* /*object*/) {}
    virtual void SetPrimaryBuilding(ObjectKindClass* /*kind*/, GameObjectClass* /*object*/) {}
    virtual void AddToKind(ObjectKindClass* kind, GameObjectClass* object) = 0;
    // The group's members are sent to free cells near the object.
    virtual void MoveNear(UnitGroupClass* /*group*/, GameObjectClass* /*object*/) {}
};

// Null until a test or a later subsystem installs its services; not owned by the core.
extern WorldServicesClass* theWorldServices;
