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

// The impact cell of the projectile's centre, unclamped.
PointClass CentreCell(const GameObjectClass* projectile)
{
    return {projectile->centreX / theCellSize.x, projectile->centreY / theCellSize.y};
}

// Calls reach(object) for every object of the cell rectangle (both corners inclusive, rows
// top to bottom, each left to right, each cell in list order) whose centre lies in that
// cell, so an object covering several cells is reached once.
template <class Reach> void ForEachCentredObject(PointClass topLeft, PointClass bottomRight, Reach reach)
{
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                auto* object = static_cast<GameObjectClass*>(item);
                if (GameRuleClass::IsInCell(object, x, y)) {
                    reach(object);
                }
            }
        }
    }
}

bool HasGrid()
{
    return theMapGrid && theCellSize.x > 0 && theCellSize.y > 0;
}

} // namespace

void Weapon810KindClass::HitTarget(GameObjectClass* projectile)
{
    if (!HasGrid()) {
        return;
    }
    const GameObjectClass* shooter = FindShooter(projectile);
    const uint8_t damage = GetDamagePower(projectile);
    const int32_t r = DamageRangeOf(projectile);
    const PointClass centre = CentreCell(projectile);
    PointClass topLeft{centre.x - r, centre.y - r};
    PointClass bottomRight{centre.x + r, centre.y + r};
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    ForEachCentredObject(topLeft, bottomRight, [&](GameObjectClass* target) {
        if (GameRuleClass::IsTargetable(target) == 1 && target != projectile &&
            !GameRuleClass::IsAirborne(target) && target != shooter) {
            DamageHitObject(target, projectile, damage);
        }
    });
}

void Weapon830KindClass::HitTarget(GameObjectClass* projectile)
{
    if (!HasGrid()) {
        return;
    }
    const GameObjectClass* shooter = FindShooter(projectile);
    const uint8_t damage = GetDamagePower(projectile);
    const auto r = static_cast<uint8_t>(DamageRangeOf(projectile) / theCellSize.x);
    const PointClass centre = CentreCell(projectile);
    const PointClass topLeft = GameRuleClass::ClampCell({centre.x - r, centre.y - r});
    const PointClass bottomRight = GameRuleClass::ClampCell({centre.x + r, centre.y + r});
    ForEachCentredObject(topLeft, bottomRight, [&](GameObjectClass* target) {
        if (GameRuleClass::IsTargetable(target) == 1 && GameRuleClass::IsHostile(projectile, target) == 1 &&
            target != shooter) {
            DamageHitObject(target, projectile, damage);
        }
    });
}

void Weapon890KindClass::HitTarget(GameObjectClass* projectile)
{
    HitAtPoint(projectile, {projectile->targetX, projectile->targetY});
}
