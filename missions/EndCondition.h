// The end conditions: one small class per kind of mission goal, each deciding from the
// objects of the local player and of the others (and some from particular kinds, the scenery
// or the end check's mission phase) whether the game is won or lost. The mission end check
// makes the one condition of the game from the condition id of its end-condition row and
// evaluates it once per frame.
#pragma once

#include <cstdint>
#include <string>

class GameObjectClass;
class PlayerClass;

// The states of a condition.
namespace EndState {
constexpr int16_t Won = 1;
constexpr int16_t Running = 2;
constexpr int16_t Lost = 3;
} // namespace EndState

class EndConditionClass {
public:
    // Running, with the id it is made for.
    explicit EndConditionClass(int16_t conditionId) : conditionId(conditionId) {}
    virtual ~EndConditionClass() = default;
    EndConditionClass(const EndConditionClass&) = delete;
    EndConditionClass& operator=(const EndConditionClass&) = delete;

    // One evaluation; nothing once the state is decided. The base decides nothing.
    virtual void Evaluate() {}
    // Once decided, the outcome picture of "MissionEnd.spt" at (200, 200): row 0, index 1 in
    // network games and 0 otherwise, column 0 won and 1 lost. Nothing while running.
    void DrawOutcome() const;

    int16_t state = EndState::Running;
    int16_t conditionId = 0; // 10 to 130
};

// The condition of the id (10, 20, ... 130), running; null for any other id.
EndConditionClass* MakeEndCondition(int16_t conditionId);
// The objective text of the id in KS C 5601 (empty for 110 and for unknown ids).
std::string EndConditionObjective(int16_t conditionId);

// 10: every enemy object gone.
class EliminateAllConditionClass : public EndConditionClass {
public:
    EliminateAllConditionClass() : EndConditionClass(10) {}
    void Evaluate() override;
};

// 20: the enemy's buildings and sea buildings gone.
class DestroyBasesConditionClass : public EndConditionClass {
public:
    DestroyBasesConditionClass() : EndConditionClass(20) {}
    void Evaluate() override;
};

// 30: everything of the others gone but their infantry, which must survive.
class EliminateAllButWarriorsConditionClass : public EndConditionClass {
public:
    EliminateAllButWarriorsConditionClass() : EndConditionClass(30) {}
    void Evaluate() override;
};

// 40: the others' sea buildings, ships and headquarters (120) gone while their power plants
// (220) and their harvesters (710) remain.
class EliminateAllButPowerPlantsConditionClass : public EndConditionClass {
public:
    EliminateAllButPowerPlantsConditionClass() : EndConditionClass(40) {}
    void Evaluate() override;
};

// 50: the cyclone (scenery kinds 1168 to 1170) destroyed.
class DestroyCycloneConditionClass : public EndConditionClass {
public:
    DestroyCycloneConditionClass() : EndConditionClass(50) {}
    void Evaluate() override;
};

// 60: the robot (vehicle 530) kept alive and the others' buildings 250 and 100 destroyed.
class RescueRobotConditionClass : public EndConditionClass {
public:
    RescueRobotConditionClass() : EndConditionClass(60) {}
    void Evaluate() override;
};

// 70: two stages; the enemy's building 80 destroyed, then its aircraft taken away.
class SeizeAircraftConditionClass : public EndConditionClass {
public:
    SeizeAircraftConditionClass() : EndConditionClass(70) {}
    void Evaluate() override;
};

// 80: two stages; the vehicles 710 or 610 kept alive, then every enemy object gone.
class ReturnToBaseConditionClass : public EndConditionClass {
public:
    ReturnToBaseConditionClass() : EndConditionClass(80) {}
    void Evaluate() override;
};

// 90: every enemy object gone while one of the buildings 250, 240 or 220 stands.
class HoldBaseConditionClass : public EndConditionClass {
public:
    HoldBaseConditionClass() : EndConditionClass(90) {}
    void Evaluate() override;
};

// 100: every monument (scenery kinds 1110 to 1140) lifted away by a Vizidu carrier.
class RecoverMonumentsConditionClass : public EndConditionClass {
public:
    RecoverMonumentsConditionClass() : EndConditionClass(100) {}
    void Evaluate() override;
    // The first object of a Vizidu owner (not itself a carrier, kind 60) within 48 pixels of
    // the monument's centre claims it and calls a carrier from the map edge.
    static void ClaimMonument(GameObjectClass* monument);
    // The monument's carrier hovers over its target cell in its saucer run (step 178).
    static int IsCarrierInPlace(const GameObjectClass* monument);
};

// 110: every network and skirmish game; the last player standing (with allies) wins.
class LastAllianceConditionClass : public EndConditionClass {
public:
    LastAllianceConditionClass() : EndConditionClass(110) {}
    void Evaluate() override;
};

// 120: every enemy unit gone (buildings do not count).
class EliminateUnitsConditionClass : public EndConditionClass {
public:
    EliminateUnitsConditionClass() : EndConditionClass(120) {}
    void Evaluate() override;
};

// 130: the bio laboratory (scenery kind 1171) and the enemy's buildings destroyed.
class DestroyBioLabConditionClass : public EndConditionClass {
public:
    DestroyBioLabConditionClass() : EndConditionClass(130) {}
    void Evaluate() override;
};
