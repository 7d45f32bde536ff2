// The rules object's firing: the projectiles of a shot by weapon, their launch effect and
// sound, and the automatic shot along a moving unit's facing.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/WeaponTable.h"
#include "kinds/ObjectKind.h"
#include "map/FlightPath.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <array>

namespace {

// Turns a shooter's target or aim point into projectiles. FireAtTarget looks up the target,
// refuses allies and calls FireWeapon for each weapon in the shooter's row; FireWeapon chooses
// start, end and sprite column by weapon and makes the projectiles through Volley and
// SpawnProjectile. AutoFireAhead searches the line ahead of a unit, lends it a hostile object as
// target and fires through the same FireAtTarget. The field firedAhead has two uses: on a unit it
// marks a shot just fired, on some projectiles it holds a heading or column.
constexpr int16_t kMoveOrder = 1000;
constexpr int16_t kStepAttackPoint = 177;
constexpr int16_t kStepAimAtPoint = 179;
constexpr int16_t kTurretSequence = 4;
constexpr int16_t kTornado = 1020;
constexpr int32_t kRecoil = 4;

// In these two steps the shooter attacks a place, so FireAtTarget and FireWeapon go on without a
// target object.
bool AimsAtPoint(const GameObjectClass* shooter)
{
    return shooter->step == kStepAttackPoint || shooter->step == kStepAimAtPoint;
}

// The target is kept as four identifying fields and not as a pointer, so it is looked up afresh
// for each shot.
GameObjectClass* FireTargetOf(const GameObjectClass* object)
{
    return thePlayerList ? thePlayerList->FindObject(object->targetPlayer, object->targetCategory,
                                                     object->targetKind, object->targetId)
                         : nullptr;
}

// A row of another type fails the dynamic_cast and gives null too, so one null check by the caller
// covers both cases.
const WeaponRowClass* WeaponRowOf(int16_t weapon)
{
    return theGameData ? dynamic_cast<const WeaponRowClass*>(theGameData->GetRow(Category::Weapon, weapon))
                       : nullptr;
}

int32_t Facing(PointClass a, PointClass b, int32_t count)
{
    return DirectionClass().GetFacing(a, b, count);
}

// Where the shooter aims: the goal cell's centre for an aircraft and the target point for
// anything else while it attacks a point; the target's centre otherwise.
PointClass AimPointOf(const GameObjectClass* shooter, const GameObjectClass* target)
{
    if (AimsAtPoint(shooter)) {
        if (shooter->category == Category::AirCraft) {
            return {shooter->goalCellX * theCellSize.x + theCellSize.x / 2,
                    shooter->goalCellY * theCellSize.y + theCellSize.y / 2};
        }
        return {shooter->targetX, shooter->targetY};
    }
    // Needs a target: FireWeapon has already turned away a null one for a shooter that does not
    // aim at a point.
    return {target->centreX, target->centreY};
}

// The number n selects the muzzle, 1 or 2 in the calls here; a shooter without a kind object fires
// from its centre.
PointClass FirePointOf(GameObjectClass* shooter, int32_t n)
{
    return shooter->kindObject ? shooter->kindObject->GetFirePoint(shooter, n)
                               : PointClass{shooter->centreX, shooter->centreY};
}

// The 830's launch column from the turret's: the turret columns that have no frame of
// their own in the missile's set.
int16_t MissileColumn(int16_t turretColumn)
{
    constexpr std::array<std::array<int16_t, 2>, 8> kMap = {
        {{0, 3}, {1, 4}, {22, 1}, {23, 2}, {11, 8}, {12, 9}, {13, 10}, {14, 11}}};
    // Turret column 22 gives 1, while a column not in the table, such as 5, is returned as it is.
    for (const auto& entry : kMap) {
        if (entry[0] == turretColumn) {
            return entry[1];
        }
    }
    return turretColumn;
}

// One shot's projectiles, all made alike.
class Volley {
public:
    // The kind must not be null, since Make lists each projectile with it; FireWeapon returns
    // early when the player has no such kind.
    Volley(GameObjectClass* shooter, int16_t weapon, ObjectKindClass* kind)
        : shooter_(shooter), weapon_(weapon), kind_(kind)
    {
    }

    // A projectile from start toward end, listed by the weapon kind and naming the shooter.
    GameObjectClass* Make(PointClass start, PointClass end, int16_t column, bool copyTarget)
    {
        const uint32_t id = theObjectIdCounter ? static_cast<uint32_t>(theObjectIdCounter->GetNextId()) : 0;
        GameObjectClass* p = GameRuleClass::SpawnProjectile(id, weapon_, kind_, start.x, start.y,
                                                            shooter_->isLocal, shooter_->owner, column);
        if (!p) {
            return nullptr;
        }
        // SpawnProjectile took the start as the position, but the start is meant as the centre. So
        // the centre is set here, and position and draw position are worked out from it again, in
        // this order.
        p->centreX = static_cast<int16_t>(start.x);
        p->centreY = static_cast<int16_t>(start.y);
        GameRuleClass::SetPositionFromCentre(p);
        GameRuleClass::UpdateDrawPosition(p);
        p->targetX = static_cast<int16_t>(end.x);
        p->targetY = static_cast<int16_t>(end.y);
        kind_->AddToList(p);
        // The shooter goes into the order target fields, which leaves the target fields free for
        // the object shot at.
        p->orderTargetPlayer = OwnerIdOf(shooter_);
        p->orderTargetCategory = shooter_->category;
        p->orderTargetKind = shooter_->kind;
        p->orderTargetId = shooter_->id;
        // Without the copy, the projectile is told only the end point and not which object it was
        // fired at.
        if (copyTarget) {
            p->targetPlayer = shooter_->targetPlayer;
            p->targetCategory = shooter_->targetCategory;
            p->targetKind = shooter_->targetKind;
            p->targetId = shooter_->targetId;
        }
        // Remembered because FireWeapon gives the launch effect and sound once, for the last
        // projectile made; a failed Make leaves the earlier one in place.
        last_ = p;
        return p;
    }
    GameObjectClass* Last() const { return last_; }

private:
    GameObjectClass* shooter_;
    int16_t weapon_;
    ObjectKindClass* kind_;
    GameObjectClass* last_ = nullptr;
};

} // namespace

PointClass GameRuleClass::ExtendPoint(PointClass a, PointClass b, int32_t length)
{
    // GetBackStep yields the step against the facing, so subtracting it moves forward. From (0, 0)
    // through (10, 0) with length 50 the step is (-50, 0) and the result (60, 0): the length is
    // counted from b, not from a.
    const PointClass back = DirectionClass().GetBackStep(Facing(a, b, 360), 360, length);
    return {b.x - back.x, b.y - back.y};
}

PointClass GameRuleClass::MirrorPoint(PointClass a, PointClass b)
{
    // Reflects b through a: with a at (100, 100), the point (110, 95) goes to (90, 105).
    return {2 * a.x - b.x, 2 * a.y - b.y};
}

void GameRuleClass::FireAtTarget(GameObjectClass* shooter)
{
    // Projectiles are objects of the weapon category themselves and must not fire in turn.
    if (!shooter || shooter->category == Category::Weapon) {
        return;
    }
    GameObjectClass* target = nullptr;
    if (!AimsAtPoint(shooter)) {
        target = FireTargetOf(shooter);
        if (!target) {
            return;
        }
        // Tested at every shot, so a target whose owner has since become an ally is let go;
        // resetting the player field is enough to drop it.
        if (shooter->owner && target->owner && shooter->owner->IsAlly(target->owner)) {
            shooter->targetPlayer = kNoTargetPlayer;
            return;
        }
    }
    const DataRowClass* row = GetKindRow(shooter);
    if (!row) {
        return;
    }
    // A weapon number of 0 means an empty slot. The slot number passed on also selects the muzzle,
    // and with both slots filled both weapons fire in the same call.
    if (row->Weapon1 != 0) {
        FireWeapon(shooter, target, row->Weapon1, 1);
    }
    if (row->Weapon2 != 0) {
        FireWeapon(shooter, target, row->Weapon2, 2);
    }
}

void GameRuleClass::FireWeapon(GameObjectClass* shooter, GameObjectClass* target, int16_t weapon,
                               int32_t slot)
{
    if (!shooter || !thePlayerList || (!target && !AimsAtPoint(shooter))) {
        return;
    }
    // A player without this weapon kind, or a weapon without a row, fires nothing.
    ObjectKindClass* kind = thePlayerList->GetKindOfPlayer(OwnerIdOf(shooter), Category::Weapon, weapon);
    const WeaponRowClass* row = WeaponRowOf(weapon);
    if (!kind || !row) {
        return;
    }
    const PointClass aim = AimPointOf(shooter, target);
    PointClass led = aim;
    // A flying target is led: the shot goes to the point five steps further on its path, if the
    // path reaches that far.
    if (!AimsAtPoint(shooter) && target->category == Category::AirCraft) {
        const PointClass ahead = GetPathPoint(target, 5);
        // GetPathPoint reports a missing point with -1 in both coordinates, so a point with just
        // one of them at -1 is still a real one.
        if (ahead.x != -1 || ahead.y != -1) {
            led = ahead;
        }
    }
    const PointClass start = FirePointOf(shooter, slot);
    // The first shot of a volley leaves from the first muzzle, the others from the second.
    const PointClass alternating = FirePointOf(shooter, shooter->volleyShots == 0 ? 1 : 2);
    Volley volley(shooter, weapon, kind);
    GameObjectClass* p = nullptr;
    switch (weapon) {
    case 750:
        if ((p = volley.Make(start, led, 0, false))) {
            // One of 8 headings, taken toward the target itself even when the shot is led.
            p->counter = static_cast<int16_t>(Facing(start, aim, 8));
        }
        break;
    case 760:
        volley.Make(start, aim, shooter->column, true);
        break;
    case 780:
        volley.Make(start, led, 0, false);
        break;
    case 800:
        // The column comes from the line of fire in 24 directions, not from the way the shooter is
        // turned.
        volley.Make(start, aim, static_cast<int16_t>(Facing(start, aim, 24)), true);
        break;
    case 820:
        volley.Make(alternating, aim, shooter->layer2Column, true);
        break;
    case 830:
        volley.Make(start, led, MissileColumn(shooter->layer2Column), false);
        break;
    case 890:
    case 1030:
        volley.Make(start, aim, 0, true);
        break;
    case 915:
        if ((p = volley.Make(alternating, aim, 0, true))) {
            p->firedAhead = shooter->column;
        }
        break;
    case kTornado: {
        // One at the target and three outward from the turret, two of them backwards.
        const PointClass mount = GetMountPoint(shooter);
        const int32_t range = row->ShotRange;
        const PointClass fire1 = FirePointOf(shooter, 1);
        const PointClass fire2 = FirePointOf(shooter, 2);
        // Mirroring the two muzzles through the mount puts the last two starts on the opposite
        // side of the turret.
        const PointClass starts[4] = {start, fire2, MirrorPoint(mount, fire1), MirrorPoint(mount, fire2)};
        for (int i = 0; i < 4; ++i) {
            // The range is added beyond the start: with the mount at (100, 100), a start at (110,
            // 100) and a range of 300, the end is (410, 100).
            const PointClass end = i == 0 ? aim : ExtendPoint(mount, starts[i], range);
            if ((p = volley.Make(starts[i], end, 0, false))) {
                p->firedAhead = static_cast<int16_t>(Facing(starts[i], end, 360));
            }
        }
        break;
    }
    default:
        if ((p = volley.Make(start, aim, 0, false))) {
            p->firedAhead = static_cast<int16_t>(Facing(start, aim, 360));
        }
        break;
    }
    GameObjectClass* last = volley.Last();
    // With no projectile made there is neither effect nor sound.
    if (!last) {
        return;
    }
    SpawnFiredEffect(last);
    // The word No in the row means silence, just as an empty entry does.
    if (theSoundManager && !row->LaunchSound.empty() && row->LaunchSound != "No") {
        theSoundManager->Play(row->LaunchSound, IsOnScreen(last, theFocusMapView));
    }
}

GameObjectClass* GameRuleClass::SpawnProjectile(uint32_t id, int16_t weapon, ObjectKindClass* kindObject,
                                                int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                                int16_t column)
{
    if (!theObjectPool) {
        return nullptr;
    }
    GameObjectClass* p = theObjectPool->GetProjectile();
    // The object comes from the pool and may have been used before, so its fields are set here one
    // by one.
    p->spriteSet = theSpriteCatalog
                       ? static_cast<SpriteSetClass*>(theSpriteCatalog->Get(Category::Weapon, weapon))
                       : nullptr;
    p->posX = static_cast<int16_t>(x);
    p->posY = static_cast<int16_t>(y);
    p->sequence = 0;
    p->column = column;
    const SpriteSetClass* set = p->spriteSet;
    const SpriteFrameClass* first = set ? set->GetFrame(0, column, 0) : nullptr;
    // Without a sprite set or frame the animation gets rate 0, and without a set no frames either.
    p->anim.Reset(first ? first->animationRate : 0,
                  set ? static_cast<int32_t>(set->GetFrameCount(0, column)) : 0);
    UpdateDrawPosition(p);
    p->layer2Column = 0;
    p->layer2Sequence = kTurretSequence;
    // The sprite set is used unchecked inside, which relies on HasSequence being 0 for an object
    // without one.
    if (HasSequence(p, kTurretSequence)) {
        const SpriteFrameClass* turret = set->GetFrame(kTurretSequence, 0, 0);
        p->anim2.Reset(turret ? turret->animationRate : 0,
                       static_cast<int32_t>(set->GetFrameCount(kTurretSequence, 0)));
        PlaceSecondLayer(p);
    }
    p->lifeState = LifeState::Alive;
    p->kindObject = kindObject;
    p->owner = owner;
    p->isLocal = isLocal;
    p->id = id;
    p->kind = weapon;
    p->category = Category::Weapon;
    const WeaponRowClass* row = WeaponRowOf(weapon);
    // A weapon without a row still gets 100 hit points, so that it does not start out dead.
    p->hitPoints = row ? row->Energy : 100;
    if (theCellSize.x > 0 && theCellSize.y > 0) {
        p->cellX = static_cast<int16_t>(p->centreX / theCellSize.x);
        p->cellY = static_cast<int16_t>(p->centreY / theCellSize.y);
    }
    p->seatX = p->centreX;
    p->seatY = p->centreY;
    p->goalCellX = p->cellX;
    p->goalCellY = p->cellY;
    p->order = kMoveOrder;
    return p;
}

void GameRuleClass::SpawnFiredEffect(const GameObjectClass* projectile)
{
    const WeaponRowClass* row = projectile ? WeaponRowOf(projectile->kind) : nullptr;
    if (!row || !theEffectList || !theObjectPool) {
        return;
    }
    const int16_t kind = row->WhenFiredAnimationId;
    // Any other number in the row means that the weapon has no launch effect.
    if (kind != 5400 && kind != 5410 && kind != 5420 && kind != 5430) {
        return;
    }
    const int32_t x = projectile->centreX;
    const int32_t y = projectile->centreY;
    // One effect of a kind is enough at a point, so shots from the same muzzle do not pile up
    // copies while the first is still listed.
    if (theEffectList->Find(kind, x, y)) {
        return;
    }
    const int32_t id = theObjectIdCounter ? theObjectIdCounter->GetNextId() : 0;
    EffectClass* effect = theObjectPool->NewEffect(id, Category::Effect, kind, 0, 0, x, y);
    // As with projectiles, the point is the effect's centre, so position and draw position are
    // worked out again from it.
    effect->centreX = static_cast<int16_t>(x);
    effect->centreY = static_cast<int16_t>(y);
    SetPositionFromCentre(effect);
    UpdateDrawPosition(effect);
    theEffectList->AddTail(effect);
}

// ---- Firing ahead while moving ------------------------------------------------------------

int GameRuleClass::AutoFireAhead(GameObjectClass* object)
{
    if (!object || object->category == Category::AirCraft || !IsArmed(object)) {
        return 0;
    }
    const DataRowClass* row = GetKindRow(object);
    // A negative range in the row turns automatic fire off for the kind.
    if (!row || row->Autoattackrange < 0) {
        return 0;
    }
    if (object->firedAhead == 1) {
        // A shot on the previous call: this one only rests.
        object->firedAhead = 0;
        return 0;
    }
    if (!theMapGrid || !theFlightPath || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    const bool turret = HasSequence(object, kTurretSequence) != 0;
    // With a turret, the line starts at its mount and follows the turret's column; otherwise it
    // starts at the centre and follows the body's.
    const PointClass origin = turret ? GetMountPoint(object) : PointClass{object->centreX, object->centreY};
    const int32_t facing = turret ? object->layer2Column : object->column;
    const int32_t count =
        static_cast<int32_t>(DirectionCount(object, turret ? object->layer2Sequence : object->sequence));
    const PointClass back = DirectionClass().GetBackStep(facing, count, row->Autoattackrange);
    // Subtracting the back step leads forward: for a unit facing right with range 200 the step is
    // (-200, 0), and the end lies 200 pixels to the right of the origin.
    const PointClass end{origin.x - back.x, origin.y - back.y};
    // The planned line is read back from the object's own pathX and pathY below, so it has to be
    // planned before the loop.
    theFlightPath->PlanLineKeepIndex(object, static_cast<int16_t>(origin.x), static_cast<int16_t>(origin.y),
                                     static_cast<int16_t>(end.x), static_cast<int16_t>(end.y), theCellSize.x);
    const int32_t bodyCount = static_cast<int32_t>(DirectionCount(object, object->sequence));
    for (uint16_t i = 0; object->pathX && object->pathY && i < object->pathPoints; ++i) {
        const int32_t cx = object->pathX[i] / theCellSize.x;
        const int32_t cy = object->pathY[i] / theCellSize.y;
        const MapCellClass* cell = theMapGrid->IsInside(cx, cy) ? theMapGrid->GetCell(cx, cy) : nullptr;
        // A point off the map is skipped without ending the search.
        if (!cell) {
            continue;
        }
        for (ObjectBaseClass* item : *cell) {
            auto* other = static_cast<GameObjectClass*>(item);
            if (!IsHostile(object, other) ||
                Facing(origin, {other->centreX, other->centreY}, bodyCount) != facing ||
                !IsReloaded(object)) {
                continue;
            }
            // IsTargetInRange and FireAtTarget read the target from the object's fields, so the
            // candidate is put there for the test and the shot. The old values are saved because
            // the unit may already have a target of its own.
            const int32_t savedPlayer = object->targetPlayer;
            const int16_t savedCategory = object->targetCategory;
            const int16_t savedKind = object->targetKind;
            const uint32_t savedId = object->targetId;
            object->targetPlayer = OwnerIdOf(other);
            object->targetCategory = other->category;
            object->targetKind = other->kind;
            object->targetId = other->id;
            const bool fired = IsTargetInRange(object) != 0;
            if (fired) {
                FireAtTarget(object);
                // Makes the next call of this method rest, and lets HasFiredAhead report the shot.
                object->firedAhead = 1;
                // Counted after firing, so the first shot of a volley still sees 0 and leaves from
                // the first muzzle. With an Ammo of 3, the third shot sets the count back to 0 and
                // restarts the ticks since the volley.
                ++object->volleyShots;
                if (object->volleyShots >= row->Ammo) {
                    object->ticksSinceVolley = 0;
                    object->volleyShots = 0;
                }
                if (turret) {
                    // Puts the turret back in its proper place first, so that the recoil of 4 is
                    // added once and does not build up from shot to shot.
                    PlaceSecondLayer(object);
                    const PointClass recoil = DirectionClass().GetBackStep(
                        object->layer2Column,
                        static_cast<int32_t>(DirectionCount(object, object->layer2Sequence)), kRecoil);
                    object->layer2X = static_cast<int16_t>(object->layer2X + recoil.x);
                    object->layer2Y = static_cast<int16_t>(object->layer2Y + recoil.y);
                }
            }
            // Restored whether or not a shot was fired, which also undoes any change FireAtTarget
            // made to the player field.
            object->targetPlayer = savedPlayer;
            object->targetCategory = savedCategory;
            object->targetKind = savedKind;
            object->targetId = savedId;
            if (fired) {
                // One shot at most per call; the other objects and cells on the line are not
                // looked at.
                return 1;
            }
        }
    }
    return 0;
}

int GameRuleClass::HasFiredAhead(GameObjectClass* object)
{
    constexpr int16_t kAfterShot = 122;
    if (!object) {
        return 0;
    }
    // The mark lasts only while the action is 1. With action 122 it is cleared but the answer is
    // still 1; with any other action it is cleared and the answer is 0.
    if (object->firedAhead == 1) {
        if (object->action == 1) {
            return 1;
        }
        object->firedAhead = 0;
    }
    return object->action == kAfterShot ? 1 : 0;
}
