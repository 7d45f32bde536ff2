// The kind ids, action states and small tests that the command controller's operations
// share.
#pragma once

#include "core/PtrList.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "objects/GameObject.h"
#include "play/control/PlayerControl.h"

#include <cstdint>

namespace control {

constexpr int16_t kEarthHarvester = 610;
constexpr int16_t kAlienHarvester = 710;
constexpr int16_t kUndergroundPorter = 722;
constexpr int16_t kBigBowl = 724;
constexpr int16_t kEarthQuaker = 725;
constexpr int16_t kEarthAmbulance = 540;
constexpr int16_t kAlienAmbulance = 640;
constexpr int16_t kEarthRepairTruck = 550;
constexpr int16_t kAlienRepairTruck = 730;
constexpr int16_t kUfoFactory = 230;
constexpr int16_t kAirField = 300;
constexpr int16_t kEarthPowerPlant = 150;
constexpr int16_t kAlienPowerPlant = 220;
constexpr int16_t kMineTank = 685;
// A carrier takes at most this many passengers.
constexpr int32_t kCargoCapacity = 5;

// Action states and orders the controller reads.
constexpr int16_t kActionBuilding = 9;  // working on a building
constexpr int16_t kActionLeaving = 115; // leaving the game
constexpr int16_t kOrderDying = 1016;

inline bool IsCarrier(const GameObjectClass* object)
{
    return object->kind == kUndergroundPorter || object->kind == kEarthQuaker;
}

inline bool IsHarvesterKind(int16_t kind)
{
    return kind == kEarthHarvester || kind == kAlienHarvester;
}

// Complete (life state 2) and not working on a building.
inline bool IsFreeWorker(const GameObjectClass* object)
{
    return object->lifeState == LifeState::Alive && object->action != kActionBuilding;
}

// A complete vehicle, infantry unit or ship that is not a carrier.
inline bool IsMovableUnit(const GameObjectClass* object)
{
    const int16_t c = object->category;
    return object->lifeState == LifeState::Alive &&
           (c == Category::Vehicle || c == Category::Infantry || c == Category::Ship) && !IsCarrier(object);
}

// The kind's data row names a weapon.
inline bool IsArmedKind(int16_t category, int16_t kind)
{
    const DataRowClass* row = theGameData ? theGameData->GetRow(category, kind) : nullptr;
    return row && (row->Weapon1 != 0 || row->Weapon2 != 0);
}

// The hash that places a unit's scatter cell: the same on every machine for the same turn,
// sender and object (splitmix64's finaliser over the three values).
uint64_t ScatterHash(uint32_t turn, int32_t sender, uint32_t objectId);

// Calls test on the selected objects in list order until it answers true.
template <class Test> int AnySelected(const PlayerControlClass* controller, Test test)
{
    for (ObjectBaseClass* item : *controller->selectionList) {
        if (test(static_cast<const GameObjectClass*>(item))) {
            return 1;
        }
    }
    return 0;
}

} // namespace control
