// Hands out the serial numbers of game objects: the first id is 1.
#pragma once

#include <cstdint>

class ObjectIdCounterClass {
public:
    // Last id + 1, stored and returned.
    int32_t GetNextId() { return ++lastId; }
    void Reset() { lastId = 0; }

    int32_t lastId = 0;
};

// Made and deleted by the game core; every new game object and effect takes its id here.
extern ObjectIdCounterClass* theObjectIdCounter;
