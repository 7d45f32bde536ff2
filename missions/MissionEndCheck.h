// The mission end check: the one end condition of the game, evaluated once per play-screen
// frame, and the hold of the outcome picture before the game-ending state request. The map
// loader makes one for every game, built from the mission's end-condition row.
#pragma once

#include <cstdint>

class EndConditionClass;
class TickCounterClass;

class MissionEndCheckClass {
public:
    // For the mission (16-bit: 1-15, 101-115, 1000 and above for skirmish and network
    // maps): the wait counter at half the frame rate, mission phase 0, the visual type of the
    // mission's end-condition row (row 1000 from 1000 on) and the condition id it names
    // (110 in network and skirmish games).
    explicit MissionEndCheckClass(int16_t missionNumber);
    // Deletes the wait counter.
    ~MissionEndCheckClass();
    MissionEndCheckClass(const MissionEndCheckClass&) = delete;
    MissionEndCheckClass& operator=(const MissionEndCheckClass&) = delete;

    // PENDING-BEGIN
    void Update() {}
    void Draw() const {}
    int16_t GetState() const { return 2; }
    // PENDING-END
    EndConditionClass* condition = nullptr;
    TickCounterClass* waitCounter = nullptr; // owned: game ticks after the decision
    int32_t missionPhase = 0;                // saved games hold it as a raw 4-byte value
    int16_t visualType = 0;                  // [VisualType]: 2 plays the mission's movie

    // Not a field of the check: the condition the row asks for, for the end conditions to
    // make; 0 when the mission has no end-condition row.
    int16_t RequestedConditionId() const { return requestedCondition_; }

private:
    int16_t requestedCondition_ = 0;
};

extern MissionEndCheckClass* theMissionEndCheck;
