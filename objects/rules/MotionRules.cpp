// The rules object's facing, turning and stepping, and the range and reload tests of the
// weapons.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "data/WeaponTable.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kMoveSequence = 1;
constexpr int32_t kWorkSequence = 9;
constexpr int16_t kTomahawkTruck = 600;
constexpr int16_t kEarthHarvester = 610;
constexpr int16_t kWalker = 690;
constexpr int16_t kConstructionTruck = 720;

PointClass CentreOf(const SpriteObjectClass* object)
{
    return {object->centreX, object->centreY};
}

const SpriteFrameClass* CurrentFrame(const SpriteObjectClass* object)
{
    return object->spriteSet
               ? object->spriteSet->GetFrame(object->sequence, object->column, object->anim.GetFrame())
               : nullptr;
}

int32_t Facing(PointClass a, PointClass b, int32_t n)
{
    return DirectionClass().GetFacing(a, b, n);
}

GameObjectClass* FireTargetOf(const GameObjectClass* object)
{
    return thePlayerList ? thePlayerList->FindObject(object->targetPlayer, object->targetCategory,
                                                     object->targetKind, object->targetId)
                         : nullptr;
}

// Truncated Euclidean distance between two pixel points.
int32_t Distance(PointClass a, PointClass b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

// The column step toward (x1, y1) in one of eight directions, as multiples r of D(1) / 8,
// and the unit step on each axis.
struct EightWay {
    int32_t column;
    int32_t sx;
    int32_t sy;
};

EightWay StepDirection(const SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const int16_t dx = static_cast<int16_t>(x1 - x0);
    const int16_t dy = static_cast<int16_t>(y1 - y0);
    const int32_t r = static_cast<int32_t>(GameRuleClass::DirectionCount(object, kMoveSequence) / 8);
    const int32_t sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    const int32_t sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    //        2r                     columns by the signs of the step
    //   3r   |   r
    //  4r ---+--- 0
    //   5r   |   7r
    //        6r
    static constexpr int32_t kEighths[3][3] = {
        // sy = -1, 0, 1 for sx = -1
        {3, 4, 5},
        // sx = 0
        {2, 0, 6},
        // sx = 1
        {1, 0, 7},
    };
    return {kEighths[sx + 1][sy + 1] * r, sx, sy};
}

// The linked object's facing of IsFacingLinkedObject, or -1 without a linked object.
int32_t LinkedFacing(const GameObjectClass* object)
{
    const GameObjectClass* linked = GameRuleClass::GetLinkedObject(object);
    if (!linked) {
        return -1;
    }
    const int32_t d = static_cast<int32_t>(GameRuleClass::DirectionCount(object, kMoveSequence));
    const int32_t d9 = static_cast<int32_t>(GameRuleClass::DirectionCount(object, kWorkSequence));
    // A set whose work sequence has no directions, or more than the move sequence, is not
    // quantised.
    const int32_t q = d9 > 0 && d / d9 > 0 ? d / d9 : 1;
    int32_t f = Facing(CentreOf(object), GameRuleClass::GetFrameCentre(linked), d);
    if (GameRuleClass::HasSequence(object, kSecondLayerAction) && object->kind == kConstructionTruck) {
        f += d / 4;
    }
    if (f >= d) {
        f -= d;
    }
    return f / q * q;
}

} // namespace

PointClass GameRuleClass::GetFrameCentre(const SpriteObjectClass* object)
{
    if (!object) {
        return {};
    }
    const SpriteFrameClass* frame = CurrentFrame(object);
    if (!frame) {
        return {object->drawX, object->drawY};
    }
    return {object->drawX + frame->width / 2, object->drawY + frame->height / 2};
}

// ---- Facing and turning -------------------------------------------------------------------

int16_t GameRuleClass::GetColumn(const SpriteObjectClass* object)
{
    return object ? object->column : 0;
}

int32_t GameRuleClass::GetFacingTo(const SpriteObjectClass* object, const SpriteObjectClass* other, int32_t n)
{
    return object && other ? Facing(CentreOf(object), CentreOf(other), n) : 0;
}

int32_t GameRuleClass::GetTurnStep()
{
    if (theHalfFrameRate >= 4) {
        return 1;
    }
    return theHalfFrameRate == 3 ? 2 : 3;
}

int16_t GameRuleClass::TurnStep(const SpriteObjectClass* object, int32_t current, int32_t wanted, int32_t s)
{
    const int32_t d = static_cast<int32_t>(DirectionCount(object, s));
    if (current == wanted || d == 0) {
        return static_cast<int16_t>(current);
    }
    const int32_t t = GetTurnStep();
    const int32_t diff = wanted - current;
    const int32_t way = std::abs(diff);
    const bool direct = way < d - way;
    int32_t result = current + ((diff > 0) == direct ? t : -t);
    if (result >= d) {
        result -= d;
    } else if (result < 0) {
        result += d;
        if (result < 0) {
            result = 0;
        }
    }
    if (std::abs(result - wanted) < t) {
        result = wanted;
    }
    return static_cast<int16_t>(result);
}

int GameRuleClass::TurnToWantedColumn(GameObjectClass* object)
{
    const int32_t before = object->column;
    object->column = TurnStep(object, before, object->wantedColumn, kMoveSequence);
    OrderProcessorClass::ChangeAnimation(object, kMoveSequence, object->column);
    UpdateDrawPosition(object);
    return std::abs(before - object->wantedColumn) <= 1 ? 0 : 1;
}

int GameRuleClass::TurnTowardColumn(GameObjectClass* object, int32_t a, int32_t b)
{
    if (a == b) {
        return 1;
    }
    const int32_t d = static_cast<int32_t>(DirectionCount(object, kMoveSequence));
    const int32_t eighth = d / 8;
    if (eighth == 0) {
        return 0;
    }
    const int32_t diff = std::abs(b - a);
    if (diff / eighth > 1 && (d - diff) / eighth > 1) {
        return 0;
    }
    object->column = TurnStep(object, object->column, b, kMoveSequence);
    OrderProcessorClass::ChangeAnimation(object, kMoveSequence, object->column);
    UpdateDrawPosition(object);
    return 1;
}

int GameRuleClass::IsFacingLinkedObject(const GameObjectClass* object)
{
    const int32_t f = object ? LinkedFacing(object) : -1;
    return f >= 0 && object->column == f ? 1 : 0;
}

int GameRuleClass::TurnTowardLinkedObject(GameObjectClass* object)
{
    const int32_t f = object ? LinkedFacing(object) : -1;
    if (f < 0) {
        return 0;
    }
    object->column = TurnStep(object, object->column, f, kMoveSequence);
    OrderProcessorClass::ChangeAnimation(object, object->sequence, object->column);
    UpdateDrawPosition(object);
    return object->column == f ? 1 : 0;
}

int GameRuleClass::IsAimedAtTarget(const GameObjectClass* object)
{
    const GameObjectClass* target = object ? FireTargetOf(object) : nullptr;
    if (!target) {
        return 0;
    }
    PointClass aim = CentreOf(target);
    if (IsDefenseTurretKind(object->kind) && target->category == Category::AirCraft) {
        const PointClass ahead = GetPathPoint(target, 5);
        if (ahead.x != -1 || ahead.y != -1) {
            aim = ahead;
        }
    }
    if (object->kind == kTomahawkTruck) {
        return 1;
    }
    if (object->kind == kWalker || object->kind == kEarthHarvester ||
        !HasSequence(object, kSecondLayerAction)) {
        const int32_t d = static_cast<int32_t>(DirectionCount(object, object->sequence));
        return Facing(CentreOf(object), aim, d) == object->column ? 1 : 0;
    }
    const SpriteFrameClass* frame = CurrentFrame(object);
    const PointClass mount{object->drawX + (frame ? frame->anchorX : 0),
                           object->drawY + (frame ? frame->anchorY : 0)};
    const int32_t d = static_cast<int32_t>(DirectionCount(object, object->layer2Sequence));
    return Facing(mount, aim, d) == object->layer2Column ? 1 : 0;
}

// ---- Stepping -----------------------------------------------------------------------------

int16_t GameRuleClass::StepTowardPoint(SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1,
                                       int32_t y1)
{
    if (!object) {
        return 0;
    }
    const EightWay way = StepDirection(object, x0, y0, x1, y1);
    const SpriteFrameClass* first =
        object->spriteSet ? object->spriteSet->GetFrame(object->sequence, 0, 0) : nullptr;
    const int32_t length = first ? first->stepLength : 0;
    object->posX = static_cast<int16_t>(object->posX + way.sx * length);
    object->posY = static_cast<int16_t>(object->posY + way.sy * length);
    UpdateDrawPosition(object);
    return static_cast<int16_t>(way.column);
}

int16_t GameRuleClass::GetStepFacing(const SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1,
                                     int32_t y1)
{
    return object ? static_cast<int16_t>(StepDirection(object, x0, y0, x1, y1).column) : 0;
}

// ---- Weapon range and reload --------------------------------------------------------------

int16_t GameRuleClass::GetWeaponRange(const GameObjectClass* object)
{
    if (!object || object->category == Category::Weapon) {
        return -1;
    }
    const DataRowClass* row = GetKindRow(object);
    if (!row || (row->Weapon1 == 0 && row->Weapon2 == 0) || !theGameData) {
        return -1;
    }
    const int16_t weapon = row->Weapon1 != 0 ? row->Weapon1 : row->Weapon2;
    const auto* weaponRow =
        dynamic_cast<const WeaponRowClass*>(theGameData->GetRow(Category::Weapon, weapon));
    return weaponRow ? weaponRow->ShotRange : -1;
}

int GameRuleClass::IsTargetInRange(const GameObjectClass* object)
{
    const GameObjectClass* target = object ? FireTargetOf(object) : nullptr;
    const int16_t range = target ? GetWeaponRange(object) : -1;
    return range >= 0 && Distance(CentreOf(object), CentreOf(target)) <= range ? 1 : 0;
}

int GameRuleClass::IsGoalCellInRange(const GameObjectClass* object)
{
    const int16_t range = GetWeaponRange(object);
    if (range < 0) {
        return 0;
    }
    const PointClass goal{object->goalCellX * theCellSize.x + theCellSize.x / 2,
                          object->goalCellY * theCellSize.y + theCellSize.y / 2};
    return Distance(CentreOf(object), goal) < range ? 1 : 0;
}

int GameRuleClass::IsTargetWithinAutoRange(const GameObjectClass* object)
{
    const GameObjectClass* target = object ? FireTargetOf(object) : nullptr;
    const DataRowClass* row = target ? GetKindRow(object) : nullptr;
    return row && row->Autoattackrange >= 0 &&
                   Distance(CentreOf(object), CentreOf(target)) < row->Autoattackrange
               ? 1
               : 0;
}

int GameRuleClass::IsReloaded(const GameObjectClass* object)
{
    const auto* row = object ? dynamic_cast<const UnitRowClass*>(GetKindRow(object)) : nullptr;
    const int32_t reload = row ? row->Reloadtime : 0;
    return object && object->ticksSinceVolley >= reload ? 1 : 0;
}

void GameRuleClass::FireAtTarget(GameObjectClass*) {}

int GameRuleClass::AutoFireAhead(GameObjectClass*)
{
    return 0;
}
