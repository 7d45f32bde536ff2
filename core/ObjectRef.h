// Reference to a game object by identity: the owner's network player id, the category, the
// kind id and the object id. Objects keep such references instead of pointers, because an
// object may be deleted between two ticks; every use looks the object up again. A
// transport's cargo record reuses the type with the passenger's hit points as object id.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

// The player id of a reference that names nothing, and of one that names a ground point.
constexpr int32_t kNoPlayerId = -1;
constexpr int32_t kGroundPointPlayerId = 10000;

class ObjectRefClass : public ObjectBaseClass {
public:
    // Every field 0; the creator fills all four.
    ObjectRefClass() = default;
    ObjectRefClass(int32_t playerId, int16_t category, int16_t kindId, uint32_t objectId)
        : playerId(playerId), category(category), kindId(kindId), objectId(objectId)
    {
    }
    ~ObjectRefClass() override = default;

    int32_t playerId = 0;
    int16_t category = 0;
    int16_t kindId = 0;
    uint32_t objectId = 0;
};
