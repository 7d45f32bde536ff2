// The range and reload tests of the weapons.
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/BuildingRow.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/UnitRow.h"
#include "data/WeaponTable.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

#include <cmath>

namespace {

// Answers from data rows and pixel distances whether an object can reach its target and whether it
// is ready to fire. The target tests first resolve the four stored reference fields to an object
// through the player list, then compare the distance between centres with a limit. That limit is
// the weapon's ShotRange in one pair of tests and the object row's own Autoattackrange in the
// automatic one. The reload tests weigh ticksSinceVolley against Reloadtime. The tests change
// nothing in the object.
PointClass CentreOf(const SpriteObjectClass* object)
{
    return {object->centreX, object->centreY};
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

} // namespace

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
    // Weapon2 counts only when Weapon1 is 0; with both set, the range is that of Weapon1 even if
    // the other reaches further.
    const int16_t weapon = row->Weapon1 != 0 ? row->Weapon1 : row->Weapon2;
    const auto* weaponRow =
        dynamic_cast<const WeaponRowClass*>(theGameData->GetRow(Category::Weapon, weapon));
    // The failure value is -1 because 0 is a valid range, which IsTargetInRange accepts for
    // coinciding centres.
    return weaponRow ? weaponRow->ShotRange : -1;
}

int GameRuleClass::IsTargetInRange(const GameObjectClass* object)
{
    const GameObjectClass* target = object ? FireTargetOf(object) : nullptr;
    const int16_t range = target ? GetWeaponRange(object) : -1;
    // The range test must come first: it is -1 whenever the object or target is null, and CentreOf
    // reads through both. The limit is inclusive, so offsets of 30 and 40 give 50 and pass a range
    // of 50.
    return range >= 0 && Distance(CentreOf(object), CentreOf(target)) <= range ? 1 : 0;
}

int GameRuleClass::IsGoalCellInRange(const GameObjectClass* object)
{
    const int16_t range = GetWeaponRange(object);
    if (range < 0) {
        return 0;
    }
    // Aims at the middle of the cell: with cells 32 wide, column 3 gives 3 * 32 + 16 = 112.
    const PointClass goal{object->goalCellX * theCellSize.x + theCellSize.x / 2,
                          object->goalCellY * theCellSize.y + theCellSize.y / 2};
    return Distance(CentreOf(object), goal) < range ? 1 : 0;
}

int GameRuleClass::IsTargetWithinAutoRange(const GameObjectClass* object)
{
    const GameObjectClass* target = object ? FireTargetOf(object) : nullptr;
    // Left null without a target, which keeps the distance below from reading a null one.
    const DataRowClass* row = target ? GetKindRow(object) : nullptr;
    return row && row->Autoattackrange >= 0 &&
                   Distance(CentreOf(object), CentreOf(target)) < row->Autoattackrange
               ? 1
               : 0;
}

int GameRuleClass::IsReloaded(const GameObjectClass* object)
{
    const auto* row = object ? dynamic_cast<const UnitRowClass*>(GetKindRow(object)) : nullptr;
    // Without a unit row the wait is 0, so a non-negative tick count passes.
    const int32_t reload = row ? row->Reloadtime : 0;
    return object && object->ticksSinceVolley >= reload ? 1 : 0;
}

int GameRuleClass::IsReloadedBuilding(const GameObjectClass* object)
{
    const auto* row = object ? dynamic_cast<const StructureRowClass*>(GetKindRow(object)) : nullptr;
    const int32_t reload = row ? row->Reloadtime : 0;
    return object && object->ticksSinceVolley >= reload ? 1 : 0;
}

int GameRuleClass::CanAutoAttack(const GameObjectClass* object)
{
    const DataRowClass* row = object && IsArmed(object) ? GetKindRow(object) : nullptr;
    return row && row->Autoattackrange >= 0 ? 1 : 0;
}
