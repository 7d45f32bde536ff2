// The results of the last game, one record per player with the local player first:
// re-made by the game flow at every end of a game and read by the result pages and the
// return to the network lobby.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>
#include <string>

// One player's result, copied from the player and its statistics when the game ends.
class ResultRecordClass : public ObjectBaseClass {
public:
    ResultRecordClass() = default;
    ~ResultRecordClass() override = default;

    int32_t networkId = 0;
    std::string name;
    // 350 to 420 in steps of 10; the lobby reads it as the army (16 bits).
    int32_t sideCode = 0;
    int32_t unitsDestroyed = 0;
    int32_t unitsLost = 0;
    int32_t buildingsDestroyed = 0;
    int32_t buildingsLost = 0;
    int32_t oreObtained = 0;
    // The player's score: what its kills of other players' objects earned.
    int32_t score = 0;
    uint8_t colour = 0;
};

// Owns its records.
class ResultListClass : public PtrListClass {
public:
    ResultListClass() = default;
    ~ResultListClass() = default;

    // Appends a record for the local player, then one for every other player in list
    // order.
    void Build();
    // The first record (the local player's), or null when the list is empty.
    ResultRecordClass* GetFirstRecord() const;
};

extern ResultListClass* theResultList;
