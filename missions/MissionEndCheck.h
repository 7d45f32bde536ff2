// The mission end check: the one end condition of the game, evaluated once per play-screen
// frame, and the hold of the outcome picture before the game-ending state request. The map
// loader makes one for every game, built from the mission's end-condition row.
#pragma once

#include <cstdint>

class EndConditionClass;
class TickCounterClass;

// The hidden mode of a single-player game that wins the running mission: the three keys held
// together (virtual-key codes Ctrl, Shift and W).
constexpr int32_t kWinChordKeys[3] = {0x11, 0x10, 'W'};

// The decided game ends after this many ticks of the wait counter unless the player clicks.
constexpr int32_t kOutcomeHoldTicks = 60;

class MissionEndCheckClass {
public:
    // For the mission (16-bit: 1-15, 101-115, 1000 and above for skirmish and network
    // maps): the wait counter at half the frame rate, mission phase 0, the visual type of the
    // mission's end-condition row (row 1000 from 1000 on) and the condition it names (110 in
    // network and skirmish games; 70 and 80 start the phase at 80). The condition's
    // objective goes to the message line unless a saved game is being loaded. Without a row,
    // or for an id that names no condition, the check has no condition.
    explicit MissionEndCheckClass(int16_t missionNumber);
    // Deletes the condition and the wait counter.
    ~MissionEndCheckClass();
    MissionEndCheckClass(const MissionEndCheckClass&) = delete;
    MissionEndCheckClass& operator=(const MissionEndCheckClass&) = delete;

    // Once per frame: the condition's evaluation, the win chord of single-player games and,
    // once the game is decided, the outcome sound, the hold and the request that ends the
    // game.
    void Update();
    // The condition's outcome picture; nothing while the game runs.
    void Draw() const;

    // The condition's state: 2 running (also for a check without a condition), 1 won, 3 lost.
    int16_t GetState() const;
    int IsRunning() const { return GetState() == 2 ? 1 : 0; }

    EndConditionClass* condition = nullptr;  // owned; null when the mission has none
    TickCounterClass* waitCounter = nullptr; // owned: game ticks after the decision
    int32_t missionPhase = 0;                // saved games hold it as a raw 4-byte value
    int16_t visualType = 0;                  // [VisualType]: 2 plays the mission's movie

    // Not a field of the check: the condition id the row asks for (110 in network and
    // skirmish games); 0 when the mission has no end-condition row.
    int16_t RequestedConditionId() const { return requestedCondition_; }

private:
    // The state request that ends the game, by game mode.
    void FileEndRequest();

    int16_t requestedCondition_ = 0;
};

extern MissionEndCheckClass* theMissionEndCheck;
