// The order processors: strategy objects without data that give game objects their orders
// and carry them out tick by tick. Orders reach an object only through GiveOrder, which
// stores the order code, its point, the object it names and a pending step; the object's
// next Update starts the order (the order stage) once its current animation may be
// interrupted. Four instances exist: theOrderProcessor (this class: buildings, vehicles,
// ships and sea buildings, and the one every caller gives orders through) and the infantry,
// projectile and aircraft processors, which replace some of the seventeen operations.
#pragma once

#include <cstdint>

class GameObjectClass;

// Order codes that the order code names outside its tables (1001, no order, is kNoOrder of
// objects/GameObject.h).
namespace OrderCode {
constexpr int16_t Move = 1000;
constexpr int16_t Stop = 1003;
constexpr int16_t RetryMove = 1009;
constexpr int16_t Remove = 1016;
constexpr int16_t Die = 1023;
constexpr int16_t LeaveMap = 1054;
} // namespace OrderCode

class OrderProcessorClass {
public:
    OrderProcessorClass() = default;
    virtual ~OrderProcessorClass() = default;
    OrderProcessorClass(const OrderProcessorClass&) = delete;
    OrderProcessorClass& operator=(const OrderProcessorClass&) = delete;

    // ---- The seventeen operations, in slot order.

    // Attack the fire target when in range, else move toward it. Base body: nothing.
    virtual void PursueStep(GameObjectClass* object);
    // Attack a ground point. Base body: nothing.
    virtual void AttackPointStep(GameObjectClass* object);
    // An idle object's follow-up work by its step. Base body: nothing.
    virtual void IdleStep(GameObjectClass* object);
    // Stop moving (action 1005). Base body: nothing.
    virtual void BeginHalt(GameObjectClass* object);
    // Wait while halted. Base body: nothing.
    virtual void HaltStep(GameObjectClass* object);
    // Cancel the path search and stand: column scaled to sequence 0, action and sequence 0,
    // the seat at the centre, order 1001.
    virtual void GoIdle(GameObjectClass* object);
    // 1 when the next path cell is taken by another object. Base body: 0.
    virtual int IsPathBlocked(GameObjectClass* object);
    // Attack the fire target. Base body: nothing.
    virtual void AttackStep(GameObjectClass* object);
    // Guard the fire target. Base body: nothing.
    virtual void GuardStep(GameObjectClass* object);
    // The per-tick step: the order stage (the stored order starts when CanInterrupt allows).
    virtual void Update(GameObjectClass* object);
    // 1 when a stored order may start now.
    virtual int CanInterrupt(GameObjectClass* object);
    // Plan a path to the map pixel and start moving; 1 when the move is under way. Base
    // body: no path is planned, 0.
    virtual int StartMove(GameObjectClass* object, int16_t x, int16_t y);
    // One movement step along the path. Base body: nothing.
    virtual void MoveStep(GameObjectClass* object);
    // A new vehicle drives to its linked object; 1 when it is on its way. Base body: 0.
    virtual int GoToLinkedStep(GameObjectClass* object);
    // A building under construction. Base body: nothing.
    virtual void BuildStep(GameObjectClass* object);
    // Attack while the target stays in range. Base body: nothing.
    virtual void AttackInRangeStep(GameObjectClass* object);
    // Hold the position and fight. Base body: nothing.
    virtual void HoldStep(GameObjectClass* object);

    // ---- Orders.

    // Stores the order (code 1000 to 1065) by the order table: the order value, the point,
    // the named object as order or fire target, the pending step. Dropped for a dying object
    // (life state 3, action 3 or 140) unless the code is 1016, for refused codes and codes
    // outside the table, and for the codes that name an object when none is given.
    void GiveOrder(GameObjectClass* object, int32_t code, int16_t x, int16_t y, GameObjectClass* target);
    // The order stage of Update: starts the stored order when it is not 1001 and
    // CanInterrupt allows. 0 when Update must end at once (the named object is gone).
    int StartOrder(GameObjectClass* object);
    // 1 when the object's action lets a stored order start; some actions first move on to
    // their closing animation.
    int CanInterruptAction(GameObjectClass* object);

    // ---- Animation.

    // Layer 1 on (sequence, column): the delay of the sequence's first frame, the frame count
    // of the column, the current frame kept when it is below it.
    static void ChangeAnimation(GameObjectClass* object, int32_t sequence, int32_t column);
    // The same for layer 2.
    static void ChangeSecondAnimation(GameObjectClass* object, int32_t sequence, int32_t column);
    // Layer 1 restarted on the sequence: the delay of its first frame, the frame count of
    // its column 0.
    static void ResetAnimation(GameObjectClass* object, int32_t sequence);

    // ---- Order starts.

    // Change the goal of a moving object (action 1); 1 when it moves on. Body: 0.
    int RetargetMove(GameObjectClass* object, int16_t x, int16_t y);
    // A construction vehicle starts work at its site. Body: nothing.
    void BeginBuildWork(GameObjectClass* object);
    // Sequence 2 with the column scaled to it, action 118.
    void PlaySequenceTwo(GameObjectClass* object);
    // Sequence 2 with the column scaled to it, action 119, no animation change.
    void BeginProgressColumn(GameObjectClass* object);
    // The production blink: action and sequence 18, column 0, the animation restarted.
    void BeginBlink(GameObjectClass* object);
    // Repair or heal the fire target. Body: nothing.
    void StartRepair(GameObjectClass* object);
    // The death sequence. Body: nothing.
    void BeginDeath(GameObjectClass* object);
    // A factory's door. Bodies: nothing.
    void OpenFactoryDoor(GameObjectClass* object);
    void CloseFactoryDoor(GameObjectClass* object);
    // A harvester starts mining, or looks for ore. Bodies: nothing.
    void BeginMining(GameObjectClass* object);
    void SearchOre(GameObjectClass* object);
    // A harvester drives to its plant: order 1000 to the stored point.
    void GoToPlant(GameObjectClass* object);
    // A harvester docks at its plant: action 147.
    void ArriveAtPlant(GameObjectClass* object);
    // A plant opens or closes for its harvester: action 149 or 151.
    void OpenPlant(GameObjectClass* object);
    void ClosePlant(GameObjectClass* object);
    // Sequence 23 once: action 23, the column scaled to it, the animation restarted.
    void BeginPlayOnce(GameObjectClass* object);
    // Infantry moves in movement mode 24 or 26; 1 when under way. Body: 0.
    int StartModeMove(GameObjectClass* object, int16_t x, int16_t y, int16_t mode);
    // Build progress shown by column: no work.
    void ShowBuildProgressOrder(GameObjectClass* object);
    // A turret building checks its attack target. Body: nothing.
    void CheckAttackTarget(GameObjectClass* object);
    // Aircraft runs. Bodies: nothing.
    void StartDropRun(GameObjectClass* object);
    void StartSaucerRun(GameObjectClass* object);
    // A building is sold. Body: nothing.
    void BeginSell(GameObjectClass* object);
    // Fire at the ground point. Body: nothing.
    void AimAtPoint(GameObjectClass* object);
    // Close in on the order's object: order 1000 to the stored point.
    void ApproachTarget(GameObjectClass* object);

private:
    // A move start to the order's destination; on success the pending step is taken, the
    // order ends and a move is under way (phase 2); on failure the order becomes `retry`.
    void StartMoveOrder(GameObjectClass* object, int16_t retry);
    // The order target becomes the fire target; 0 (order 1001) when its object is gone.
    int BindTarget(GameObjectClass* object);
    // Transport doors: action 165, the pending step taken, counter the column scaled to 1.
    void OpenTransport(GameObjectClass* object);
    // Tunnelling travel (1052).
    void StartTunnelTravel(GameObjectClass* object);
};

// Made by the game core first of the four processors (then the infantry, projectile and
// aircraft ones); every order is given through it.
extern OrderProcessorClass* theOrderProcessor;
