// The order processors: strategy objects without data that give game objects their orders
// and carry them out tick by tick. Orders reach an object only through GiveOrder, which
// stores the order code, its point, the object it names and a pending step; the object's
// next Update starts the order (the order stage) once its current animation may be
// interrupted. Four instances exist: theOrderProcessor (this class: buildings, vehicles,
// ships and sea buildings, and the one every caller gives orders through) and the infantry,
// projectile and aircraft processors, which replace some of the seventeen operations.
#pragma once

#include "core/Point.h"

#include <cstdint>

class GameObjectClass;
class ObjectRefClass;

// Order codes that the order code names outside its tables (1001, no order, is kNoOrder of
// objects/GameObject.h).
namespace OrderCode {
constexpr int16_t Move = 1000;
constexpr int16_t Stop = 1003;
constexpr int16_t Retarget = 1007;
constexpr int16_t RetryMove = 1009;
constexpr int16_t Attack = 1011;
constexpr int16_t Remove = 1016;
constexpr int16_t Pursue = 1019;
constexpr int16_t Die = 1023;
constexpr int16_t SearchOre = 1031;
constexpr int16_t LeaveMap = 1054;
constexpr int16_t FollowWaypoints = 1059;
constexpr int16_t Patrol = 1060;
constexpr int16_t Hold = 1061;
constexpr int16_t AttackMove = 1063;
} // namespace OrderCode

// Action states that the movement and halting code names.
namespace Action {
constexpr int16_t Idle = 0;
constexpr int16_t Moving = 1;
constexpr int16_t TurnOnSpot = 1002;
constexpr int16_t Halted = 1005;
} // namespace Action

// `pathState` values the movement code sets (the path finder writes the others,
// map/PathFinder.h).
constexpr int16_t kPathSearching = 1;      // mode 0 search running
constexpr int16_t kPathSearchingUnits = 6; // mode 1 search running

// A path search of either mode is still running.
constexpr bool IsSearchRunning(int16_t pathState)
{
    return pathState == kPathSearching || pathState == kPathSearchingUnits;
}

// What AdvanceAlongPath reports.
enum class PathStep : int32_t {
    Stepped = 1,
    Blocked = 2,       // the cell under the new position is not clear (mid-step)
    BlockedAtGoal = 3, // the same on the last step into the goal
    Arrived = 4,
    Turn = 5,        // the facing changes too much: turn on the spot first
    NextBlocked = 7, // the next cell cannot be entered
    GoalBlocked = 8, // the goal cell (next) cannot be entered
    NoPath = 9,      // no path cell here, or the end of a path that does not reach the goal
};

class OrderProcessorClass {
public:
    OrderProcessorClass() = default;
    virtual ~OrderProcessorClass() = default;
    OrderProcessorClass(const OrderProcessorClass&) = delete;
    OrderProcessorClass& operator=(const OrderProcessorClass&) = delete;

    // ---- The seventeen operations, in slot order.

    // Step 126: attack the fire target when in range, else move toward its frame centre.
    virtual void PursueStep(GameObjectClass* object);
    // Step 177: a unit within [Autoattackrange] of the target point aims at it or turns
    // toward it; structures and unarmed kinds do nothing.
    virtual void AttackPointStep(GameObjectClass* object);
    // Action 0: an idle object's follow-up work by its step, at a step start while no
    // order waits.
    virtual void IdleStep(GameObjectClass* object);
    // Stop and wait: action 1005 on the halt sequence (31 from the infantry movement modes,
    // else 0), the sequence in force kept in savedSequence.
    virtual void BeginHalt(GameObjectClass* object);
    // Action 1005: the search goes on; at a step start the object goes idle at its goal,
    // keeps waiting while the way is blocked, gives the move again on a short or no path,
    // or moves on.
    virtual void HaltStep(GameObjectClass* object);
    // Cancel the path search and stand: column scaled to sequence 0, action and sequence 0,
    // the seat at the centre, order 1001.
    virtual void GoIdle(GameObjectClass* object);
    // 1 when a halted object may not go on yet: a trial step toward the next path cell is
    // refused; a chain of halted blockers that comes back to the object or reaches thirteen
    // lets it go (the first blocker halts again).
    virtual int IsPathBlocked(GameObjectClass* object);
    // Step 110: take aim when the target is in range, move while the goal cell is out of
    // range, else stop.
    virtual void AttackStep(GameObjectClass* object);
    // Step 186: with the guarded place's goal cell in range, aim at the attacker while it is
    // in range; else back toward the place (order 1063), or on toward it while the attacker
    // lives.
    virtual void GuardStep(GameObjectClass* object);
    // The per-tick step: the animation, the fire target check, the order stage (a stored
    // order starts when CanInterrupt allows), the handler of the action state, the draw
    // position and the second layer with the kind's combat step.
    virtual void Update(GameObjectClass* object);
    // 1 when a stored order may start now.
    virtual int CanInterrupt(GameObjectClass* object);
    // Start a move to the cell of the map pixel (clamped to the map): the path in use when
    // a detour mends it, else a new search and its first slice; 1 when a cell path exists
    // and the object moves (action 1), 0 when none does yet.
    virtual int StartMove(GameObjectClass* object, int16_t x, int16_t y);
    // Action 1: the search goes on, one step along the path by the path state, then the
    // step's reaction (an attack or repair that starts in range, what an arrival does).
    virtual void MoveStep(GameObjectClass* object);
    // Step 2: a new vehicle drives out of its factory to the exit point; 1 when it is on
    // its way. Other categories answer 1.
    virtual int GoToLinkedStep(GameObjectClass* object);
    // Action 2: a building's column follows its build item; the BigBowl (724) comes alive
    // when its sequence has wrapped.
    virtual void BuildStep(GameObjectClass* object);
    // Step 127: take aim while the target is in range, else stop.
    virtual void AttackInRangeStep(GameObjectClass* object);
    // Step 183: take aim while the target is in range, else back to holding.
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

    // Change the goal of a moving object (action 1 only) to the cell of the pixel; 1 when
    // it moves on.
    int RetargetMove(GameObjectClass* object, int16_t x, int16_t y);
    // A construction vehicle starts work at its site: it turns to face it first (action
    // 117), or starts working (action 9; the construction truck raises its crane, 14).
    void BeginBuildWork(GameObjectClass* object);
    // Sequence 2 with the column scaled to it, action 118.
    void PlaySequenceTwo(GameObjectClass* object);
    // Sequence 2 with the column scaled to it, action 119, no animation change.
    void BeginProgressColumn(GameObjectClass* object);
    // The production blink: action and sequence 18, column 0, the animation restarted.
    void BeginBlink(GameObjectClass* object);
    // Repair or heal the fire target: in reach the tool comes out (action 5) or the vehicle
    // turns to it first (130); out of reach it drives to the target's frame centre.
    void StartRepair(GameObjectClass* object);
    // The death sequence: action 140 on sequence 1, life state 3; the Caterpillar (590) and
    // the Walker (690) keep the facing they turn to in targetX and their death column in
    // targetY.
    void BeginDeath(GameObjectClass* object);
    // A factory's door opens (action 19 on sequence 19; the UFO factory's bay of the item's
    // pad at once, action 21) or closes (action 141).
    void OpenFactoryDoor(GameObjectClass* object);
    void CloseFactoryDoor(GameObjectClass* object);
    // A harvester starts mining: action 11 (610) or deploys first (710, action 12).
    void BeginMining(GameObjectClass* object);
    // A harvester with a plant looks for the nearest ore from its remembered cell on every
    // second call and drives there (1026), or stops when there is none; without a plant
    // the order stays and waits.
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
    // Orders 1041/1045 (mode 24) and 1042/1044 (mode 26): a move to the cell of the pixel
    // in the mode; a soldier already in a mode action switches at once, others play the
    // change-over first. 1 when under way, 0 when no path could be started.
    int StartModeMove(GameObjectClass* object, int16_t x, int16_t y, int16_t mode);
    // The change-over (action 28, sequence 28) facing the first step of the path.
    void BeginModeChange(GameObjectClass* object);
    // 1041, 1042, 1044 and 1045: the orders of the movement modes.
    static bool IsModeOrder(const GameObjectClass* object);
    // Actions 24, 26 and 30.
    static bool IsModeAction(const GameObjectClass* object);
    // Build progress shown by column: no work.
    void ShowBuildProgressOrder(GameObjectClass* object);
    // A turret building (120, 260, 312) points its weapon layer by the target's category,
    // then fires or reloads when aimed, turns (action 159) when not, and stops (order 1003)
    // when the target is out of range.
    void CheckAttackTarget(GameObjectClass* object);
    // The approach flights of the air-drop transports (order 1053, step 175) and of the
    // saucer run (order 1057, step 178): toward two cells north of a free cell near the
    // target point, which becomes that cell (on the map).
    void StartDropRun(GameObjectClass* object);
    void StartSaucerRun(GameObjectClass* object);
    // A building is sold: it plays sequence 2 backwards (action 101), or goes at once with
    // no refund when it is an anti-air turret or the Ram.
    void BeginSell(GameObjectClass* object);
    // What the sale of the building pays back: [Price] x p / 100, p its hit points in
    // percent of [Energy] (100 without one) held between 20 and 80.
    static int32_t GetSellRefund(const GameObjectClass* object);
    // Step 179: aim at the target point (112 or 128) or turn toward it (114).
    void AimAtPoint(GameObjectClass* object);
    // Close in on the order's object: order 1000 to the stored point.
    void ApproachTarget(GameObjectClass* object);

    // ---- Per-tick handlers of the action states (Update's action stage).

    void FireStep(GameObjectClass* object);             // 128
    void ReloadWaitStep(GameObjectClass* object);       // 112
    void AimTurnStep(GameObjectClass* object);          // 114
    void AfterShotStep(GameObjectClass* object);        // 122
    void FaceSiteStep(GameObjectClass* object);         // 117
    void ConstructionWorkStep(GameObjectClass* object); // 9
    void ProgressColumnStep(GameObjectClass* object);   // 119
    // The factory door: opening column by column (19), open while the product leaves (21),
    // closing (141).
    void DoorOpeningStep(GameObjectClass* object); // 19
    void DoorOpenStep(GameObjectClass* object);    // 21
    void DoorClosingStep(GameObjectClass* object); // 141
    // A hovering aircraft taking off (134) or landing (135): the aircraft processor's hover
    // step at each animation step.
    void TakeOffStep(GameObjectClass* object); // 134
    void LandingStep(GameObjectClass* object); // 135
    // 157: the helper generator (90) waits, then sends its product out (order 1012).
    void ReleaseProductStep(GameObjectClass* object);
    // After an aircraft's launch the factory (300) pauses (action 155), counting its lift
    // back up to 8, then closes its door.
    void BeginLaunchPause(GameObjectClass* object);
    // The aircraft factory's open door (21): the product rises and takes off from its pad.
    void LaunchStep(GameObjectClass* object);
    void LaunchPauseStep(GameObjectClass* object); // 155
    // 18: the Earth helper generator's (270) column blinks.
    void GeneratorBlinkStep(GameObjectClass* object);
    // 22: order 1003 after 20 steps.
    void WaitThenStopStep(GameObjectClass* object);
    // 23: order 1003 once sequence 23 has played.
    void PlayOnceStep(GameObjectClass* object);
    // 156: the column follows the build item.
    void BuildProgressStep(GameObjectClass* object);
    // 101: the building's column counts down; below 0 it goes with its refund.
    void SellStep(GameObjectClass* object);
    // The construction truck (720): the crane is up (14 -> 123), or folded (125 -> 9 on
    // sequence 1).
    void CraneUpStep(GameObjectClass* object);
    void CraneDownStep(GameObjectClass* object);
    // 140: the dying object turns to targetX, then plays its death (action 3, column
    // targetY).
    void DeathTurnStep(GameObjectClass* object);
    // 3: soldiers leave their corpse when the death has played; the Caterpillar on its last
    // frame and the Walker (after swaying on frame 7) are removed.
    void DeathStep(GameObjectClass* object);
    // 110, 126, 118, 186: the object waits for its next decision; no work.
    void AttackWaitStep(GameObjectClass* object);
    void PursueWaitStep(GameObjectClass* object);
    void SequenceTwoStep(GameObjectClass* object);
    void GuardWaitStep(GameObjectClass* object);
    // 1002: turn toward wantedColumn at each step start (with the turning sound of some
    // kinds when visible), then move on (action 1).
    void TurnOnSpotStep(GameObjectClass* object);
    // The object's kind object's combat step (turret turning and firing).
    void RunKindCombatStep(GameObjectClass* object);

    // The decision of the object's step after reloading or turning: AttackStep (110),
    // PursueStep (126), AttackInRangeStep (127), CheckAttackTarget (158), AttackPointStep
    // (177), AimAtPoint (179), HoldStep (183), GuardStep (186); nothing for other steps.
    void RunStepDecision(GameObjectClass* object);

    // ---- Combat actions.
    // The start of an attack for the Hover (50), which aims with its body, and for the units
    // that deploy first (sequence 8, action 137); out of range they move to the target point.
    void TakeAttackStance(GameObjectClass* object);
    // 137: once the stance has played, held on its last frame: aimed (112, 128) or turning
    // (139).
    void AttackStanceStep(GameObjectClass* object);
    // 139: one turn step toward the target, then AttackStanceStep once it faced it.
    void AttackStanceTurnStep(GameObjectClass* object);
    // 138: once the stance has played backwards, a move to the target point.
    void LeaveAttackStanceStep(GameObjectClass* object);
    // 159: a turret building without a turret layer turns its body toward the target (an
    // aircraft's path point 5 ahead), then CheckAttackTarget once it faced it.
    void TurretTurnStep(GameObjectClass* object);
    // Firing on the move of vehicles and ships, at most every second paced step: the turret
    // (or the body) turns to the target in range and fires when reloaded, with recoil.
    void AimAndFireTurret(GameObjectClass* object);
    // A moving armed vehicle or ship takes the attacker as its fire target and goes on.
    void TargetAttackerWhileMoving(GameObjectClass* object, GameObjectClass* attacker);
    // 173: the infantry's firing animation; the Earth soldiers' gunfire hits at once.
    void InfantryFireStep(GameObjectClass* object);

    // ---- Infantry movement modes and idle animations.

    // 28: once the change-over has played, the soldier walks in the mode of savedSequence.
    void ModeChangeStep(GameObjectClass* object);
    // One walking step of the movement mode; `retry` (1041 or 1042) is the move given again
    // when the path ends short with no free goal cell.
    void ModeMoveStep(GameObjectClass* object, int16_t retry);
    // 24 and 26: ModeMoveStep with the retry order of the action's mode.
    void ModeActionStep(GameObjectClass* object);
    // 174: the fidget ends (sometimes only after a draw) and the soldier stands again.
    void FidgetStep(GameObjectClass* object);
    // 39: a paradropped soldier stands once its landing has played.
    void ParachuteLandStep(GameObjectClass* object);

    // ---- Repair and heal (540, 550, 640, 730).
    void RepairApproachStep(GameObjectClass* object); // 130: follows and turns to the target
    void RepairToolOutStep(GameObjectClass* object);  // 5: then repairing (6)
    // 6: after 50 game-clock steps the target is whole and the tool goes in (132).
    void RepairWorkStep(GameObjectClass* object);
    void RepairToolInStep(GameObjectClass* object); // 132: idle when the tool is in

    // ---- The harvesters' ore cycle and the plant.
    void BeginLoadCheck(GameObjectClass* object); // action 10
    void BeginUndeploy(GameObjectClass* object);  // action 13
    void BeginFold(GameObjectClass* object);      // action 143, sequence 13 backwards
    // 10: the Earth robot goes to its plant when full, mines on where ore is left, or looks
    // for ore; the alien robot folds first.
    void LoadCheckStep(GameObjectClass* object);
    void MiningStep(GameObjectClass* object);   // 11: mines each wrap, four times
    void DeployStep(GameObjectClass* object);   // 12
    void UndeployStep(GameObjectClass* object); // 13
    void FoldStep(GameObjectClass* object);     // 143
    // 147: the harvester turns to its docking facing, then asks its plant to open (148).
    void DockTurnStep(GameObjectClass* object);
    void WaitForPlantStep(GameObjectClass* object); // 148
    // 150 (the plant): it closes down when its harvester is gone.
    void PlantOpenStep(GameObjectClass* object);
    void BeginUnloadDoor(GameObjectClass* object); // action 153, sequence 10 backwards
    void UnloadDoorStep(GameObjectClass* object);  // 153
    void BeginUnload(GameObjectClass* object);     // action 154
    // 154: every third wrap the load goes into the plant, which closes (1037).
    void UnloadStep(GameObjectClass* object);
    // A new harvester out of its factory (or whose factory is gone) links to the nearest
    // plant and looks for ore.
    void ReturnToPlantAndSearch(GameObjectClass* object);

    // ---- Carriers (722, 725): loading, unloading and tunnelling.
    // 165: the carrier turns to `counter`, then opens (162 for loading, else 163).
    void TransportTurnStep(GameObjectClass* object);
    void TransportLoadOpenStep(GameObjectClass* object); // 162: open, waiting (166)
    // 166: held open while a linked unit is still on its way to board (step 161).
    void TransportBoardWaitStep(GameObjectClass* object);
    void TransportUnloadOpenStep(GameObjectClass* object); // 163: open, unloading (167)
    // 167: one passenger out at the exit point once the one before has reached its place;
    // the unloading ends on water, at a building, without cargo or after 20 idle steps.
    void TransportUnloadStep(GameObjectClass* object);
    // 168: closed; with cargo left after unloading, a short move to unload again.
    void TransportCloseStep(GameObjectClass* object);
    // 170: the porter turns to 21 and digs in (35); the quaker goes under at once (169).
    void TunnelStartStep(GameObjectClass* object);
    void DigInStep(GameObjectClass* object);      // 35
    void TunnelTurnStep(GameObjectClass* object); // 171
    // 169: along the straight point path; at its end on to a free cell when the destination
    // is taken, else into the destination cell (the porter turns to surface, 172).
    void TunnelTravelStep(GameObjectClass* object);
    void SurfaceTurnStep(GameObjectClass* object); // 172
    void SurfaceStep(GameObjectClass* object);     // 36: idle, facing 9

    // ---- Movement along the cell path.

    // One step along the path and the reaction to its result; 1 when the walk is over for
    // now (no path, arrived, a blocked goal at a cell centre, or a re-route after a
    // building's corner), else 0.
    int WalkPath(GameObjectClass* object);
    // One sprite step along the cell path, as the PathStep codes report it.
    PathStep AdvanceAlongPath(GameObjectClass* object);
    // The path's last entry is the goal cell, and a equals b.
    int IsPathEndAtGoal(const GameObjectClass* object, int32_t a, int32_t b) const;
    // A fresh mode-0 search toward the goal cell (block mode 1), unless one is under way;
    // a computer player's unit that keeps ending short gives up its behaviour first.
    void PrepareSearch(GameObjectClass* object, int16_t gx, int16_t gy);
    // The same with block mode 3.
    void PrepareRetargetSearch(GameObjectClass* object, int16_t gx, int16_t gy);
    // Mends the path around its next blocked part: a search in the given mode from the
    // object's cell to the first cell within 11 entries that is free of units, spliced in
    // front of the rest; 1 when it was spliced (block mode 2 for mode 1, else 1).
    int DetourAhead(GameObjectClass* object, int32_t mode);
    // The same with block mode 3.
    int DetourAheadForRetarget(GameObjectClass* object, int32_t mode);
    // Only without a waiting order: a detour in mode 1, else a fresh mode-1 search to the
    // same goal (block mode 2).
    void ReRoute(GameObjectClass* object);
    // A turn on the spot (action 1002) when the first step needs another column.
    void FaceFirstStep(GameObjectClass* object);
    // Pixels per movement step: the step length of frame (sequence, 0, 0).
    static int32_t StepLength(const GameObjectClass* object);

    // ---- Halting and blocked cells.

    // A trial step of a halted blocker in the chain: who blocks it (null when nothing, or
    // when it has no path to walk).
    GameObjectClass* FindVehicleBlocker(GameObjectClass* blocker);
    GameObjectClass* FindInfantryBlocker(GameObjectClass* blocker);
    // The chain of blockers from `first`, each found by a trial step of the one before: 1 when
    // it comes back to the object, 2 when it reaches its thirteenth blocker, 0 when it ends.
    int FollowBlockerChain(GameObjectClass* object, GameObjectClass* first);
    // The next cell is refused after a re-route (block mode 2) or a change of goal (block
    // mode 3), by the reason the cell test gave.
    void HandleBlockedCell(GameObjectClass* object);
    void HandleBlockedCellAfterRetarget(GameObjectClass* object);
    // The goal cell becomes the nearest free cell within 4 cells of it; 0 when none.
    int MoveGoalToFreeCell(GameObjectClass* object);
    // The idle blocker of the same network player walks to the first free neighbour of its
    // cell; 1 when it was told to.
    int AskBlockerToStepAside(GameObjectClass* object);
    // A completely idle unit walks to a free cell 2 to 3 cells from (x, y); 1 when told to.
    int SendIdleUnitAside(GameObjectClass* object, int16_t x, int16_t y);
    // Counts the checks in one cell: 1 on the fifth check in a row (the count starts again).
    static int IsStuck(GameObjectClass* object);
    // A stuck unit gives up its behaviour: the owner's computer player orders its missing
    // base buildings and an idle factory takes behaviour code 23. Only for computer owners.
    static void Rebuild(GameObjectClass* object);

protected:
    // A repair vehicle out of reach drives to the target's frame centre (order 1000).
    void FollowRepairTarget(GameObjectClass* object);
    // After a load check or a fold: to the plant when full, mining where ore is left, else
    // the ore search.
    void ChooseAfterLoadCheck(GameObjectClass* object);
    // A harvester without its plant links to the nearest other and drives to it.
    void LookForAnotherPlant(GameObjectClass* object);
    // The attack steps' aim decision: fire or reload when aimed, else turn (action 114).
    void AimDecision(GameObjectClass* object);
    // The reaction to the step after every movement step (the table of MoveStep).
    void ReactToStep(GameObjectClass* object, bool shortArrival, GameObjectClass* fireTarget);
    // Path state 8 while a move waits or none does (MoveStep); 1 when MoveStep ends.
    int HandleShortUnitPath(GameObjectClass* object, bool moveWaits);
    // Path state 6 of a harvester: it gives up a goal that another harvester holds; 1 when
    // MoveStep ends.
    int HarvesterGivesWay(GameObjectClass* object);
    // Step 161 after a movement step: a unit next to its transport goes aboard.
    void BoardTransport(GameObjectClass* object, bool arrived, bool shortArrival);
    // A unit with a behaviour code whose pursuit ended short gives it up and goes home.
    void GiveUpOnShortArrival(GameObjectClass* object);
    // The stuck check of the movement step (no rebuild) and of the halt step (rebuild):
    // when the unit is stuck it stands, gives up its behaviour and drives home; 1 when it
    // was sent home.
    int StuckCheck(GameObjectClass* object, bool rebuild);
    // Order 1000 to the middle of the owner's home cell; 0 without one.
    int SendHome(GameObjectClass* object);
    // Step 180: order 1059 to the next queued waypoint (taken off the queue), or step 0.
    void FollowNextWaypoint(GameObjectClass* object);
    // Step 181: order 1060 to the kept waypoint, which becomes the goal cell's corner, or
    // step 0.
    void PatrolBack(GameObjectClass* object);
    // Step 163: in the goal cell the transport opens for unloading (action 163, sequence 5);
    // elsewhere it moves to a scatter cell around it.
    void UnloadHereOrScatter(GameObjectClass* object);
    // What every HaltStep does first: the search continued and, at an animation step, idle at
    // the goal's centre or the wait while the path is blocked; 1 when the step ends there.
    int HaltWaits(GameObjectClass* object);
    // HaltStep's walk on: in the movement mode it was halted in (24, 26), else on
    // `normalSequence`.
    void ResumeAfterHalt(GameObjectClass* object, int16_t normalSequence);
    // GuardStep while the goal cell is out of range: on toward a fire target, else order
    // 1003 to the target point; 1 when the goal cell was out of range.
    int GuardOutOfRange(GameObjectClass* object);
    // The idle step's route steps 180 (next waypoint), 181 (patrol back, once arrived), 184
    // and 186 (order 1003 to the target point); other steps are left alone.
    void RouteStep(GameObjectClass* object);
    // HaltStep's new move toward the goal cell's corner (1000, or 1041 and 1042 in the
    // infantry movement modes).
    void GiveMoveAgain(GameObjectClass* object);
    // The shared part of DetourAhead and its twin.
    int Detour(GameObjectClass* object, int32_t mode, int16_t blockMode);
    // The shared part of both blocked-cell handlings.
    void HandleBlocked(GameObjectClass* object, bool afterRetarget);
    // StartMove and RetargetMove: the path kept when a detour mends it, else a search
    // prepared and its first slice; then moving.
    int PlanMove(GameObjectClass* object, int16_t x, int16_t y, bool retarget);
    // Moving on sequence 1 once the path is ready, a turn on the spot first when needed.
    void BeginMoving(GameObjectClass* object);
    // A construction vehicle at its site moves aside when its work is nearly done.
    void MakeRoomAtSite(GameObjectClass* object);
    // A move start to the order's destination; on success the pending step is taken, the
    // order ends and a move is under way (phase 2); on failure the order becomes `retry`.
    void StartMoveOrder(GameObjectClass* object, int16_t retry);
    // The order target becomes the fire target; 0 (order 1001) when its object is gone.
    int BindTarget(GameObjectClass* object);
    // Transport doors: action 165, the pending step taken, counter the column scaled to 1.
    void OpenTransport(GameObjectClass* object);
    // Tunnelling travel (1052).
    void StartTunnelTravel(GameObjectClass* object);
    // The straight underground path from the centre to the target point, from its start.
    void PlanTunnelPath(GameObjectClass* object);
    // The target point moves to the centre of a free cell within 4 of the destination and
    // the path is planned again; 0 (nothing changed) when none lies outside the
    // destination's map column.
    int RedirectTunnel(GameObjectClass* object);
    // The first cargo record becomes an object again at the exit, on its way to the exit
    // point (step 164); a record whose player lacks the kind is dropped.
    void PutOutPassenger(GameObjectClass* carrier, const ObjectRefClass& record, PointClass exit,
                         PointClass exitCell);
};

// Made by the game core first of the four processors (then the infantry, projectile and
// aircraft ones); every order is given through it.
extern OrderProcessorClass* theOrderProcessor;
