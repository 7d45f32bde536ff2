// The base order processor's combat handlers: the attack stance of deploying units, the
// aim of the turret buildings, attacks on a ground point, guarding, firing on the move, the
// attacker remembered while moving, and the infantry's firing animation.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteSet.h"
#include "data/WeaponTable.h"
#include "kinds/BridgeKind.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"

namespace {

using orders::AtStep;
using orders::CellOf;
using orders::FindFireTarget;
using orders::Middle;
using orders::SwitchSequence;

// The numbers from here to kTurretTurn are written to an object's action, while kStanceSequence
// and kTurretSequence are sequence numbers. kStepAttackPoint is compared with the step and is also
// written to the action.
constexpr int16_t kFire = 128;
constexpr int16_t kReload = 112;
constexpr int16_t kTurn = 114;
constexpr int16_t kStance = 137;
constexpr int16_t kStanceTurn = 139;
constexpr int16_t kTurretTurn = 159;
constexpr int16_t kStanceSequence = 8;
constexpr int16_t kTurretSequence = 4;
constexpr int16_t kStepAttackPoint = 177;
constexpr int16_t kHover = 50;
constexpr int16_t kTomahawkTruck = 600;
constexpr int16_t kWalker = 690;
constexpr int16_t kAlienTank = 700;
constexpr int16_t kEarthSoldier = 430;
constexpr int16_t kCableGuy = 440;
constexpr int16_t kAlienSoldier = 450;
constexpr int16_t kAlienSpecial = 460;
constexpr int16_t kRifleWeapon = 740;
constexpr int32_t kRecoil = 4;

// 128 when reloaded (by the building rows for structures), else 112.
int16_t AimResult(const GameObjectClass* object)
{
    const int reloaded = Category::IsStructure(object->category) ? GameRuleClass::IsReloadedBuilding(object)
                                                                 : GameRuleClass::IsReloaded(object);
    return reloaded ? kFire : kReload;
}

// The stance sequence from its start: the column scaled, the animation restarted.
void BeginStance(GameObjectClass* object)
{
    // The column is scaled before the sequence is overwritten, because ScaleDirection needs the
    // sequence that the old column belongs to.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, kStanceSequence);
    object->sequence = kStanceSequence;
    GameRuleClass::SetAnimation(object, kStanceSequence, object->column);
    object->action = kStance;
}

// The way out of the stance when the target is gone or out of range: the unit is ordered to the
// stored target point, and the stance code sets no action of its own.
void MoveToTargetPoint(OrderProcessorClass* processor, GameObjectClass* object)
{
    processor->GiveOrder(object, OrderCode::Move, object->targetX, object->targetY, nullptr);
}

PointClass CentreOf(const GameObjectClass* object)
{
    return {object->centreX, object->centreY};
}

int32_t Directions(const GameObjectClass* object, int32_t sequence)
{
    return static_cast<int32_t>(GameRuleClass::DirectionCount(object, sequence));
}

// The facing the stance must reach: toward the goal cell's centre for a ground point,
// toward the fire target otherwise; -1 when the target is gone.
int32_t StanceFacing(const GameObjectClass* object)
{
    // The count is taken from the sequence now shown, so the result can be compared directly with
    // object->column.
    const int32_t count = Directions(object, object->sequence);
    if (object->step == kStepAttackPoint) {
        // The facing goes to the middle of the goal cell, not to targetX and targetY, which
        // AttackPointStep uses for its range test.
        const PointClass goal{Middle(object->goalCellX, theCellSize.x),
                              Middle(object->goalCellY, theCellSize.y)};
        return DirectionClass().GetFacing(CentreOf(object), goal, count);
    }
    const GameObjectClass* target = FindFireTarget(object);
    return target ? GameRuleClass::GetFacingTo(object, target, count) : -1;
}

// The aim at the point or the target by the facing: ready (112 or 128) in sequence 0, or
// turning (114) in sequence 1.
void AimOrTurn(GameObjectClass* object, bool aimed)
{
    if (aimed) {
        object->action = AimResult(object);
        SwitchSequence(object, 0);
    } else {
        object->action = kTurn;
        SwitchSequence(object, 1);
    }
}

// Like BeginStance but for the second layer: the old layer2Sequence must still be in place when
// the column is scaled, so it is replaced only afterwards.
void TurnSecondLayerTo(GameObjectClass* object, int16_t sequence)
{
    object->layer2Column =
        GameRuleClass::ScaleDirection(object, object->layer2Sequence, object->layer2Column, sequence);
    object->layer2Sequence = sequence;
    OrderProcessorClass::ChangeSecondAnimation(object, sequence, object->layer2Column);
}

void PlayFull(const GameObjectClass* object, const char* sound)
{
    if (theSoundManager && GameRuleClass::IsOnScreen(object, theFocusMapView)) {
        theSoundManager->Play(sound, 1);
    }
}

} // namespace

// ---- The attack stance --------------------------------------------------------------------

void OrderProcessorClass::TakeAttackStance(GameObjectClass* object)
{
    // A ground point gets no range test here; the range is tested in AttackPointStep. An object
    // target is tested below before any stance is begun.
    if (object->step == kStepAttackPoint) {
        // This kind has no stance. It goes straight to firing, reloading or turning and shows
        // sequence 1 in all three cases, unlike AimOrTurn, which shows sequence 0 once aimed.
        if (object->kind == kHover) {
            object->action = GameRuleClass::IsAimedAtPoint(object) ? AimResult(object) : kTurn;
            SwitchSequence(object, 1);
        } else {
            BeginStance(object);
        }
        return;
    }
    if (!GameRuleClass::IsTargetInRange(object)) {
        MoveToTargetPoint(this, object);
        return;
    }
    if (object->kind == kHover) {
        object->action = GameRuleClass::IsAimedAtTarget(object) ? AimResult(object) : kTurn;
        SwitchSequence(object, 1);
    } else {
        BeginStance(object);
    }
}

void OrderProcessorClass::AttackStanceStep(GameObjectClass* object)
{
    // Nothing is decided until the stance animation has run through once, so the unit cannot fire
    // half way into its stance.
    if (!AtStep(object) || !object->anim.HasWrapped()) {
        return;
    }
    // The stance is held on its last frame.
    object->anim.SetFrame(object->anim.frameCount - 1);
    const int32_t wanted = StanceFacing(object);
    if (wanted < 0) {
        MoveToTargetPoint(this, object);
        return;
    }
    // Only an exact match of the columns counts as aimed. With column 3 and wanted 3 the action
    // becomes 128 or 112; with wanted 4 it becomes 139.
    object->action = object->column == wanted ? AimResult(object) : kStanceTurn;
}

void OrderProcessorClass::AttackStanceTurnStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    const int32_t wanted = StanceFacing(object);
    if (wanted < 0) {
        MoveToTargetPoint(this, object);
        return;
    }
    // The facing is compared before the turn, so the step that reaches the wanted column does not
    // yet leave the turn. If column 2 turns to a wanted 3, the next step finds them equal and lets
    // AttackStanceStep choose the action, provided the target still lies that way.
    const bool facedBefore = object->column == wanted;
    object->column = GameRuleClass::TurnStep(object, object->column, wanted, object->sequence);
    if (facedBefore) {
        AttackStanceStep(object);
    }
}

void OrderProcessorClass::LeaveAttackStanceStep(GameObjectClass* object)
{
    // The move order waits until the animation has wrapped backwards, so the unit does not drive
    // off before the stance is undone.
    if (AtStep(object) && object->anim.HasWrappedBack()) {
        MoveToTargetPoint(this, object);
    }
}

// ---- Turret buildings ---------------------------------------------------------------------

void OrderProcessorClass::CheckAttackTarget(GameObjectClass* object)
{
    // Without a target the action, the sequences and the volley all stay as they are.
    const GameObjectClass* target = FindFireTarget(object);
    if (!target) {
        return;
    }
    const bool air = target->category == Category::AirCraft;
    // The sequence is chosen before the range and aim tests, so a target out of range still
    // changes it. Kind 260 uses layer sequence 4 against aircraft and 1 otherwise, kind 312 uses 4
    // for both, and kind 120 switches its main sequence between 1 and 0.
    switch (object->kind) {
    case 260:
        TurnSecondLayerTo(object, air ? 4 : 1);
        break;
    case 312:
        TurnSecondLayerTo(object, 4);
        break;
    case 120:
        SwitchSequence(object, air ? 1 : 0);
        break;
    default:
        break;
    }
    // A target out of range ends the volley: the shot count starts again from zero for the next
    // target. ticksSinceVolley is not touched.
    if (!GameRuleClass::IsTargetInRange(object)) {
        object->stepCounter = 0;
        object->volleyShots = 0;
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
        return;
    }
    if (GameRuleClass::IsAimedAtTarget(object)) {
        object->action = GameRuleClass::IsReloadedBuilding(object) ? kFire : kReload;
    } else {
        object->action = kTurretTurn;
    }
}

void OrderProcessorClass::TurretTurnStep(GameObjectClass* object)
{
    // A turret layer is turned by the kind's combat step.
    if (GameRuleClass::HasSequence(object, kTurretSequence) || !AtStep(object)) {
        return;
    }
    const GameObjectClass* target = FindFireTarget(object);
    if (!target) {
        return;
    }
    PointClass aim = CentreOf(target);
    // An aircraft is led: the aim is a point on its path instead of its centre. An x of -1 means
    // there is no such point, and the centre is kept.
    if (target->category == Category::AirCraft) {
        const PointClass ahead = GameRuleClass::GetPathPoint(target, 5);
        if (ahead.x != -1) {
            aim = ahead;
        }
    }
    const int32_t wanted =
        DirectionClass().GetFacing(CentreOf(object), aim, Directions(object, object->sequence));
    const bool facedBefore = object->column == wanted;
    const int16_t column = GameRuleClass::TurnStep(object, object->column, wanted, object->sequence);
    // The animation is changed only when the column really moves, so a building that already faces
    // its target does not have it set again at each step.
    if (column != object->column) {
        object->column = column;
        ChangeAnimation(object, object->sequence, column);
    }
    // As in AttackStanceTurnStep, the comparison was made before the turn. Range and aim are
    // therefore checked again one step after the wanted column is reached.
    if (facedBefore) {
        CheckAttackTarget(object);
    }
}

// ---- Ground points and guarding -----------------------------------------------------------

void OrderProcessorClass::AttackPointStep(GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // Structures, kinds without a data row and kinds with neither weapon leave here with their
    // action unchanged.
    if (Category::IsStructure(object->category) || !row || (row->Weapon1 == 0 && row->Weapon2 == 0)) {
        return;
    }
    const int32_t dx = object->centreX - object->targetX;
    const int32_t dy = object->centreY - object->targetY;
    const int32_t reach = row->Autoattackrange;
    // Squares are compared, so no root is needed, and the limit itself is in range: with a reach
    // of 100 and offsets 60 and 80, both sides are 10000 and the unit may aim.
    if (reach * reach < dx * dx + dy * dy) {
        return;
    }
    AimOrTurn(object, GameRuleClass::IsAimedAtPoint(object) != 0);
}

// The same aim as at the end of AttackPointStep but without its weapon and range tests, so a
// caller that needs those must make them first.
void OrderProcessorClass::AimAtPoint(GameObjectClass* object)
{
    AimOrTurn(object, GameRuleClass::IsAimedAtPoint(object) != 0);
}

// Returns 1 when an order has been set and the caller must do nothing more, and 0 when the goal
// cell is in range and guarding can continue.
int OrderProcessorClass::GuardOutOfRange(GameObjectClass* object)
{
    if (GameRuleClass::IsGoalCellInRange(object)) {
        return 0;
    }
    if (FindFireTarget(object)) {
        // Keep moving toward the target point in the current step.
        object->order = OrderCode::Move;
    } else {
        GiveOrder(object, OrderCode::AttackMove, object->targetX, object->targetY, nullptr);
    }
    return 1;
}

void OrderProcessorClass::GuardStep(GameObjectClass* object)
{
    if (GuardOutOfRange(object)) {
        return;
    }
    if (GameRuleClass::IsTargetInRange(object)) {
        AimOrTurn(object, GameRuleClass::IsAimedAtTarget(object) != 0);
    } else {
        // The goal cell is in range here but the target is not, so the unit advances on the target
        // point.
        GiveOrder(object, OrderCode::AttackMove, object->targetX, object->targetY, nullptr);
    }
}

// ---- Firing on the move -------------------------------------------------------------------

void OrderProcessorClass::AimAndFireTurret(GameObjectClass* object)
{
    if (object->category != Category::Vehicle && object->category != Category::Ship) {
        return;
    }
    const bool turret = GameRuleClass::HasSequence(object, kTurretSequence) != 0;
    // The layer that aims sets the pace: the second animation for a unit with a turret sequence,
    // the main one for the others.
    if (!(turret ? object->anim2.IsStepStart() : object->anim.IsStepStart())) {
        return;
    }
    const GameObjectClass* target = FindFireTarget(object);
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    if (!target || !row || (row->Weapon1 == 0 && row->Weapon2 == 0)) {
        return;
    }
    if (!GameRuleClass::IsHostile(object, target)) {
        // Only the player is cleared; the target's category, kind and id remain stored.
        object->targetPlayer = kNoTargetPlayer;
        return;
    }
    // A negative range in the data row switches off firing on the move for the kind; zero does
    // not.
    if (row->Autoattackrange < 0) {
        return;
    }
    // The flag is cleared only after the checks above, so it stays set while there is no valid
    // target. With a steady target, a shot in step 1 is followed by clearing in step 2, and step 3
    // may fire again.
    if (object->firedAhead == 1) {
        // At most one shot every second step.
        object->firedAhead = 0;
        return;
    }
    const PointClass origin = turret ? GameRuleClass::GetMountPoint(object) : CentreOf(object);
    if (!GameRuleClass::IsTargetInRange(object)) {
        return;
    }
    // The direction count comes from the main sequence even when the turret aims, so the
    // comparison with layer2Column relies on both having the same number of directions.
    const int32_t wanted =
        DirectionClass().GetFacing(origin, CentreOf(target), Directions(object, object->sequence));
    // There are three ways to aim. Most turrets are turned here and fire only in a later step that
    // finds them already facing the target. Kind 690 and units without a turret are not turned and
    // must happen to face it. Kind 600, and kind 700 when it has no turret, skip the facing test.
    if (turret && object->kind != kWalker && object->kind != kTomahawkTruck) {
        if (object->layer2Column != wanted) {
            const int16_t column =
                GameRuleClass::TurnStep(object, object->layer2Column, wanted, object->layer2Sequence);
            if (column != object->layer2Column) {
                object->layer2Column = column;
                ChangeSecondAnimation(object, object->layer2Sequence, column);
            }
            return;
        }
    } else if (object->kind != kTomahawkTruck && object->kind != kAlienTank) {
        const int16_t facing = object->kind == kWalker && turret ? object->layer2Column : object->column;
        if (facing != wanted) {
            return;
        }
    }
    // The reload is tested after the turning, so a turret keeps following its target while it
    // reloads.
    if (!GameRuleClass::IsReloaded(object)) {
        return;
    }
    GameRuleClass::FireAtTarget(object);
    object->firedAhead = 1;
    ++object->volleyShots;
    // With an Ammo of 3, the first two shots only raise the count; the third sets it back to zero
    // and restarts the reload time. An Ammo of 0 ends the volley after one shot.
    if (object->volleyShots >= row->Ammo) {
        object->ticksSinceVolley = 0;
        object->volleyShots = 0;
    }
    if (turret) {
        // The layer is placed before the recoil is added, because placing it afterwards could undo
        // the shift.
        GameRuleClass::PlaceSecondLayer(object);
        const PointClass recoil = DirectionClass().GetBackStep(
            object->layer2Column, Directions(object, object->layer2Sequence), kRecoil);
        object->layer2X = static_cast<int16_t>(object->layer2X + recoil.x);
        object->layer2Y = static_cast<int16_t>(object->layer2Y + recoil.y);
    }
}

void OrderProcessorClass::TargetAttackerWhileMoving(GameObjectClass* object, GameObjectClass* attacker)
{
    // The unit's order and action are not changed, so it keeps moving; a null argument, another
    // category or an unarmed unit leaves the old target in place.
    if (!object || !attacker ||
        (object->category != Category::Vehicle && object->category != Category::Ship) ||
        !GameRuleClass::IsArmed(object)) {
        return;
    }
    // An attacker without an owner leaves the previous targetPlayer standing, while the category,
    // kind and id below are still replaced.
    if (attacker->owner) {
        object->targetPlayer = attacker->owner->networkId;
    }
    object->targetCategory = attacker->category;
    object->targetKind = attacker->kind;
    object->targetId = attacker->id;
}

// ---- Infantry fire ------------------------------------------------------------------------

namespace {

// The Earth soldiers' gunfire hits at once with the rifle's damage: every targetable object
// in the target point's cell for a ground point, else the target; then the bridge there.
void HitWithRifle(GameObjectClass* soldier, GameObjectClass* target)
{
    const auto* rifle =
        theGameData ? dynamic_cast<const WeaponRowClass*>(theGameData->GetRow(Category::Weapon, kRifleWeapon))
                    : nullptr;
    // The cell sizes must be positive because the target point is divided by them below.
    if (!rifle || !theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const uint8_t damage = rifle->DamagePower;
    PointClass cell;
    // Tells the bridge whether an object was struck. It stays 1 for an object target, even one
    // that is not targetable, and for a ground point it becomes 1 only if something in the cell
    // was hit.
    int32_t hit = 1;
    if (soldier->step == kStepAttackPoint) {
        // Integer division turns the point into a cell: with cells 32 wide, an x of 100 lies in
        // column 3. Clamping keeps a point beyond the edge on the map.
        cell = GameRuleClass::ClampCell({soldier->targetX / theCellSize.x, soldier->targetY / theCellSize.y});
        hit = 0;
        if (MapCellClass* list = theMapGrid->GetCell(cell.x, cell.y)) {
            for (ObjectBaseClass* item : *list) {
                auto* other = static_cast<GameObjectClass*>(item);
                // The owner is not compared, so the soldier's own side is hit too wherever
                // IsTargetable accepts it.
                if (GameRuleClass::IsTargetable(other) != 1) {
                    continue;
                }
                // The object reacts before it is damaged, while it still has the hit points it had
                // before this shot.
                GameRuleClass::ReactToAttacker(other, soldier);
                GameRuleClass::ApplyDamage(other, damage, soldier->owner);
                hit = 1;
            }
        }
    } else {
        // The target must not be null here. InfantryFireStep ensures this by returning early when
        // there is no target and the step is not the ground attack.
        if (GameRuleClass::IsTargetable(target) == 1) {
            GameRuleClass::ReactToAttacker(target, soldier);
            GameRuleClass::ApplyDamage(target, damage, soldier->owner);
        }
        cell = CellOf(target);
    }
    if (theBridgeKind && GameRuleClass::IsCellOnMap(cell.x, cell.y)) {
        theBridgeKind->DamageAt(cell.x, cell.y, hit, damage);
    }
}

} // namespace

void OrderProcessorClass::InfantryFireStep(GameObjectClass* object)
{
    constexpr int16_t kMoveModeWalk = 24;
    constexpr int16_t kMoveModeCrawl = 26;
    if (!AtStep(object)) {
        return;
    }
    const int16_t sequence = object->sequence;
    const bool gunfire = sequence == 25 || sequence == 30;
    const bool earthSoldier = object->kind == kEarthSoldier || object->kind == kCableGuy;
    if (gunfire && earthSoldier && object->volleyShots == 0) {
        PlayFull(object, "Infantry.wav");
    }
    // These two sequences release their shot at frame 2, during the animation, whereas gunfire
    // takes effect when the animation wraps.
    if ((sequence == 37 || sequence == 38) && object->anim.GetFrame() == 2) {
        GameRuleClass::FireAtTarget(object);
    }
    // Everything below runs once for each pass of the animation, which counts as one shot.
    if (!object->anim.HasWrapped()) {
        return;
    }
    if (gunfire) {
        GameObjectClass* target = FindFireTarget(object);
        // A target lost before the hit ends the step without counting a shot, so the volley count
        // stays as it was.
        if (!target && object->step != kStepAttackPoint) {
            return;
        }
        if (earthSoldier) {
            HitWithRifle(object, target);
        } else if (object->kind == kAlienSoldier || object->kind == kAlienSpecial) {
            if (object->volleyShots == 0) {
                PlayFull(object, "ViziduShoot.wav");
            }
            GameRuleClass::FireAtTarget(object);
        }
    }
    object->stepCounter = 0;
    ++object->volleyShots;
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // A missing data row counts as an Ammo of 0, so the volley then ends after a single shot.
    if (object->volleyShots < (row ? row->Ammo : 0)) {
        return;
    }
    object->ticksSinceVolley = 0;
    object->volleyShots = 0;
    // The counter holds the move mode here, and it decides which resting sequence follows the
    // volley: 31 for modes 24 and 26, otherwise 0.
    const bool moving = object->counter == kMoveModeWalk || object->counter == kMoveModeCrawl;
    SwitchSequence(object, moving ? 31 : 0);
    // After the volley the unit returns to the step it was fighting in. The action is set first
    // and the step's handler is then called at once, so the next aim, pursuit or order is settled
    // in this same call.
    switch (object->step) {
    case 110:
        object->action = 110;
        AttackStep(object);
        break;
    case 126: {
        object->action = 126;
        bool scattered = false;
        // After a volley an automatically controlled unit moves aside about one time in eight. The
        // order of the tests matters: no random number is drawn for other units.
        if (GameRuleClass::IsAutoControlled(object) && theRandom && theRandom->DrawIndex() % 8 == 0) {
            const PointClass cell = CellOf(object);
            const PointClass scatter = WorldServices("FindScatterPoint")
                                           .FindScatterPoint(object->owner, object, cell.x, cell.y, 6, 6);
            if (scatter.x != -1) {
                GiveOrder(object, OrderCode::Move, Middle(scatter.x, theCellSize.x),
                          Middle(scatter.y, theCellSize.y), nullptr);
                // The pending step keeps the pursuit in mind while the unit carries out the short
                // move.
                object->pendingStep = 126;
                scattered = true;
            }
        }
        if (!scattered) {
            PursueStep(object);
        }
        break;
    }
    // This step and 183 do not resume an attack: the action is cleared and the unit is told to
    // stop or to hold.
    case 127:
        object->action = 0;
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
        break;
    case kStepAttackPoint:
        object->action = kStepAttackPoint;
        AttackPointStep(object);
        break;
    case 183:
        object->action = 0;
        GiveOrder(object, OrderCode::Hold, 0, 0, nullptr);
        break;
    case 186:
        object->action = 186;
        GuardStep(object);
        break;
    // In other steps the action is kept; only the counters and the sequence have changed.
    default:
        break;
    }
}
