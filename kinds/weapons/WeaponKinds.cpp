// The area and beam impacts.
#include "kinds/weapons/WeaponKinds.h"

#include "core/Globals.h"
#include "data/WeaponTable.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

namespace {

uint8_t DamageRangeOf(const GameObjectClass* projectile)
{
    const auto* row = dynamic_cast<const WeaponRowClass*>(GameRuleClass::GetKindRow(projectile));
    return row ? row->DamageRange : 0;
}

} // namespace

void Weapon810KindClass::HitTarget(GameObjectClass* projectile)
{
    if (!theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const GameObjectClass* shooter = FindShooter(projectile);
    const uint8_t damage = GetDamagePower(projectile);
    const int32_t r = DamageRangeOf(projectile);
    const PointClass centre{projectile->centreX / theCellSize.x, projectile->centreY / theCellSize.y};
    PointClass topLeft{centre.x - r, centre.y - r};
    PointClass bottomRight{centre.x + r, centre.y + r};
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                auto* target = static_cast<GameObjectClass*>(item);
                if (GameRuleClass::IsTargetable(target) != 1 || target == projectile ||
                    GameRuleClass::IsAirborne(target) || target == shooter ||
                    !GameRuleClass::IsInCell(target, x, y)) {
                    continue;
                }
                DamageHitObject(target, projectile, damage);
            }
        }
    }
}

void Weapon830KindClass::HitTarget(GameObjectClass* projectile)
{
    if (!theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const GameObjectClass* shooter = FindShooter(projectile);
    const uint8_t damage = GetDamagePower(projectile);
    const auto r = static_cast<uint8_t>(DamageRangeOf(projectile) / theCellSize.x);
    const PointClass centre{projectile->centreX / theCellSize.x, projectile->centreY / theCellSize.y};
    const PointClass topLeft = GameRuleClass::ClampCell({centre.x - r, centre.y - r});
    const PointClass bottomRight = GameRuleClass::ClampCell({centre.x + r, centre.y + r});
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                auto* target = static_cast<GameObjectClass*>(item);
                if (GameRuleClass::IsTargetable(target) != 1 ||
                    GameRuleClass::IsHostile(projectile, target) != 1 || target == shooter ||
                    !GameRuleClass::IsInCell(target, x, y)) {
                    continue;
                }
                DamageHitObject(target, projectile, damage);
            }
        }
    }
}

void Weapon890KindClass::HitTarget(GameObjectClass* projectile)
{
    HitAtPoint(projectile, {projectile->targetX, projectile->targetY});
}
