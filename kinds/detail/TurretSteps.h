// The building blocks of the root's turret combat step, which the kinds with their own
// turret steps put together differently.
#pragma once

#include "core/Point.h"

#include <cstdint>

class GameObjectClass;

namespace kinds::detail {

// The order steps a turret hands the object on to.
constexpr int16_t kActionAiming = 114;
constexpr int16_t kActionAfterShot = 122;
constexpr int16_t kStepAttack = 110;
constexpr int16_t kStepPursue = 126;
constexpr int16_t kStepAttackInRange = 127;
constexpr int16_t kStepAttackPoint = 177;
constexpr int16_t kStepFireAtPoint = 179;
constexpr int16_t kStepHold = 183;
constexpr int16_t kStepGuard = 186;

// The root turret's recoil after a shot, in pixels.
constexpr int32_t kRootRecoil = 2;

// Whether the scatter move of a computer's pursuing unit is tried.
enum class Scatter { Try, Never };

// The second layer's animation is at the start of a step: turrets decide then.
bool AtLayerStep(const GameObjectClass* object);
// The second layer placed on the body, unless the object has just fired ahead.
void PlaceLayerUnlessFired(GameObjectClass* object);
// The facing, in the second layer's directions, from the mount point to the map point; the
// layer's column when the set lacks the layer.
int32_t TurretFacing(const GameObjectClass* object, PointClass point);
// The object's cell differs from its goal cell.
bool AwayFromDestination(const GameObjectClass* object);
// The second layer's animation is at the start of a step: turrets decide then.
bool AtLayerStep(const GameObjectClass* object);
// The second layer placed on the body, unless the object has just fired ahead.
void PlaceLayerUnlessFired(GameObjectClass* object);
// The facing, in the second layer's directions, from the mount point to the goal cell's
// centre; the layer's column when the set lacks the layer.
int32_t DestinationFacing(const GameObjectClass* object);
// One turn step of the second layer toward the facing; `announce` restarts the layer's
// animation when the column changed.
void TurnTurret(GameObjectClass* object, int32_t facing, bool announce);
// Step 126: a computer's unit now and then scatters to a free cell near it instead (when
// `scatter` allows it).
void PursueOrScatter(GameObjectClass* object, Scatter scatter);
// The turret faces its aim: the attack, pursuit, attack-in-range, attack-point, hold or
// guard step, by the order step.
void DecideAfterAim(GameObjectClass* object, Scatter scatter);
// Action 1: a vehicle or ship with a hostile target in range stops here; otherwise the turret
// turns toward the destination (announced or not), and fires ahead or aims.
void MovingStep(GameObjectClass* object, bool announce);
// A computer's object fires ahead; another aims and fires when its step or pending step is 1.
void FireWhileMoving(GameObjectClass* object);
// Action 114: the turret turns toward the target (or the ground point of an attack on a
// point or a shot at one), announced; once it
// faced it before, a searching object stops and the step decides.
void AimingStep(GameObjectClass* object, Scatter scatter);
// Action 122 with the recoil not yet taken: the layer placed and pushed back `recoil` pixels.
void Recoil(GameObjectClass* object, int32_t recoil);
// Action 122 after the recoil: the step goes on by the order step.
void AfterShotDispatch(GameObjectClass* object);

} // namespace kinds::detail
