// The order processor of infantry: up to five soldiers share a cell, each on a seat point of
// its own; soldiers walk in the normal mode or one of two movement modes, face their target
// at once and fire with their own animation, drill in their training centre until trained,
// board tunnelling transports as cargo records and fidget when idle. It replaces all
// seventeen operations of the base processor and keeps no state of its own.
#pragma once

#include "objects/orders/OrderProcessor.h"

#include <cstdint>

// What WalkStep reports.
enum class SeatWalk : int32_t {
    Moving = 1,
    Arrived = 4,
    NextRefused = 7,
    GoalRefused = 8,
    PathEnded = 9,
};

class InfantryOrderProcessorClass : public OrderProcessorClass {
public:
    InfantryOrderProcessorClass() = default;

    // ---- The seventeen operations.

    // Step 126: fires when the target is in range (a computer soldier sometimes hops to a
    // scatter cell first), else walks toward its frame centre.
    void PursueStep(GameObjectClass* object) override;
    // Step 177: fires at the ground point within [Autoattackrange].
    void AttackPointStep(GameObjectClass* object) override;
    // Action 0: the training exit, the mode posture, the follow-up steps and the fidgets.
    void IdleStep(GameObjectClass* object) override;
    // Halts on sequence 31 while a movement mode is in force, else 0.
    void BeginHalt(GameObjectClass* object) override;
    // Action 1005: goes idle at the goal, waits while blocked, gives the move again on a
    // short path, or walks on in the movement mode.
    void HaltStep(GameObjectClass* object) override;
    // Stands on sequence 31 in a movement mode, else 0; the seat point becomes the centre.
    void GoIdle(GameObjectClass* object) override;
    // A trial claim of the next seat: 1 when it is refused and the blocker is not idle.
    int IsPathBlocked(GameObjectClass* object) override;
    // Step 110: fires at the target in range; walks while the goal cell is out of range.
    void AttackStep(GameObjectClass* object) override;
    // Step 186: as the base, firing with the infantry's animation.
    void GuardStep(GameObjectClass* object) override;
    // Counts the steps of the game clock a movement mode has been in force, then the base
    // update.
    void Update(GameObjectClass* object) override;
    // Only on the seat point (and where the soldier may stop).
    int CanInterrupt(GameObjectClass* object) override;
    // A move to the cell of the pixel, walking in the movement mode's sequence; no turn on
    // the spot.
    int StartMove(GameObjectClass* object, int16_t x, int16_t y) override;
    // Action 1: the seat walk and the reaction of the soldier's step.
    void MoveStep(GameObjectClass* object) override;
    // Order 1012 to a soldier in training: its first drill walk.
    int GoToLinkedStep(GameObjectClass* object) override;
    // Action 2: the training drill of kinds 430 and 450.
    void BuildStep(GameObjectClass* object) override;
    // Step 127: fires while the target is in range, else order 1003.
    void AttackInRangeStep(GameObjectClass* object) override;
    // Step 183: fires while the target is in range, else back to holding (1061).
    void HoldStep(GameObjectClass* object) override;

    // ---- Walking from seat to seat.

    // One step along the path toward the seat point; at the seat the next seat is claimed.
    SeatWalk WalkStep(GameObjectClass* object);
    // WalkStep at an animation step and the reaction to its result; 1 when it arrived.
    int WalkAndReact(GameObjectClass* object);
    // The same for the movement-mode walk: the reactions do not wait for the seat.
    int ModeWalkAndReact(GameObjectClass* object);

    // ---- Training.

    // Sends a soldier of kinds 430, 440 and 450 out of its training centre to the exit
    // cell; 1 when it is on its way. A centre that is gone ends the training where the
    // soldier stands.
    int LeaveTrainingCentre(GameObjectClass* object);
    // The drills of BuildStep: the Earth soldier walks in the movement modes and turns on
    // the spot; the alien soldier paces one cell left and right.
    void DrillEarthSoldier(GameObjectClass* object);
    void DrillAlienSoldier(GameObjectClass* object);

private:
    // The soldier faces the point and fires (action 173, a fire sequence by kind, mode and
    // draw) when reloaded, else waits in its posture (action 112).
    void FireAt(GameObjectClass* object, int32_t x, int32_t y);
    // FireAt toward the fire target's centre; nothing when it is gone.
    void FireAtTarget(GameObjectClass* object);
    // A search one cell to the side (dx) of the soldier's cell, without a limit of effort;
    // the column faces from path cell 0 to 1 among the directions of the sequence.
    void StartDrillWalk(GameObjectClass* object, int32_t dx, int16_t sequence);
    // The stuck check of MoveStep: 1 when the soldier gave up and was sent home.
    int CheckStuck(GameObjectClass* object);
    // A computer soldier with a behaviour code gives it up, goes home and has its base
    // rebuilt.
    void GiveUpAndGoHome(GameObjectClass* object);
};

// Made by the game core after theOrderProcessor.
extern InfantryOrderProcessorClass* theInfantryOrderProcessor;
