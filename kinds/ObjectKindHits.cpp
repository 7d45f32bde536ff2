// The root kind's projectile impacts: what a landing projectile damages.
#include "kinds/ObjectKind.h"

#include "kinds/BridgeKind.h"

#include "core/Globals.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/WeaponTable.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

namespace {

// Turns the impact of a projectile into damage on the objects listed in the map cell it lands in.
// HitAtPoint strikes whatever the point touches and passes the result on to the bridges, while
// HitFirstHostile stops at the first enemy. Both end in DamageHitObject, which applies the damage
// and then refreshes the look of the target.
constexpr int16_t kEarthSoldier = 430;
constexpr int16_t kCableGuy = 440;

// The impact cell of a map point, clamped to the map.
PointClass ImpactCell(PointClass point)
{
    // An unset cell size would divide by zero; cell (0, 0) is used instead.
    if (theCellSize.x <= 0 || theCellSize.y <= 0) {
        return {0, 0};
    }
    return GameRuleClass::ClampCell({point.x / theCellSize.x, point.y / theCellSize.y});
}

} // namespace

// The order target fields of a projectile name its shooter by player, category, kind and id. With
// no player list the result is null, and HitAtPoint then spares no shooter.
GameObjectClass* ObjectKindClass::FindShooter(const GameObjectClass* projectile)
{
    if (!thePlayerList) {
        return nullptr;
    }
    return thePlayerList->FindObject(projectile->orderTargetPlayer, projectile->orderTargetCategory,
                                     projectile->orderTargetKind, projectile->orderTargetId);
}

uint8_t ObjectKindClass::GetDamagePower(const GameObjectClass* projectile)
{
    // A missing row, or one that is not a weapon row, gives damage 0.
    const auto* row = dynamic_cast<const WeaponRowClass*>(GameRuleClass::GetKindRow(projectile));
    return row ? row->DamagePower : 0;
}

void ObjectKindClass::DamageHitObject(GameObjectClass* target, const GameObjectClass* projectile,
                                      uint8_t damage)
{
    constexpr int32_t kReactionEvery = 3;
    // Only a zero counter is set, so a reaction that has begun is not restarted by further hits.
    // The clock picks the value: 7 gives 24, while 9, a multiple of 3, gives 26, as does a missing
    // clock.
    if (target->category == Category::Infantry &&
        (target->kind == kEarthSoldier || target->kind == kCableGuy) && target->counter == 0) {
        const int32_t clock = theGameClock ? theGameClock->GetValue() : 0;
        target->counter = clock % kReactionEvery != 0 ? 24 : 26;
    }
    GameRuleClass::ApplyDamage(target, damage, projectile->owner);
    // Comes after the damage, because the look is chosen from the health that is left.
    if (target->kindObject) {
        target->kindObject->UpdateDamageLook(target);
    }
}

int ObjectKindClass::HitAtPoint(GameObjectClass* projectile, PointClass point)
{
    if (!theMapGrid) {
        return 0;
    }
    const GameObjectClass* shooter = FindShooter(projectile);
    const uint8_t damage = GetDamagePower(projectile);
    const PointClass cell = ImpactCell(point);
    int hit = 0;
    if (MapCellClass* list = theMapGrid->GetCell(cell.x, cell.y)) {
        for (ObjectBaseClass* item : *list) {
            auto* target = static_cast<GameObjectClass*>(item);
            // There is no test for hostility here: friendly objects under the point are hit too,
            // except the shooter.
            if (target == projectile || target == shooter || GameRuleClass::IsTargetable(target) != 1 ||
                GameRuleClass::HitTest(target, point.x, point.y) != 1) {
                continue;
            }
            DamageHitObject(target, projectile, damage);
            hit = 1;
        }
    }
    // Runs even when the cell has no list or nothing was hit; the bridge kind is told which
    // through hit.
    DamageBridgeAt(cell, hit, damage);
    return hit;
}

void ObjectKindClass::DamageBridgeAt(PointClass cell, int hit, uint8_t damage)
{
    if (theBridgeKind && GameRuleClass::IsCellOnMap(cell.x, cell.y)) {
        theBridgeKind->DamageAt(cell.x, cell.y, hit, damage);
    }
}

void ObjectKindClass::HitTarget(GameObjectClass* projectile)
{
    HitAtPoint(projectile, {projectile->centreX, projectile->centreY});
}

// The order of the cell's list decides who is struck. Unlike HitAtPoint, this neither looks up the
// shooter nor touches bridges.
int ObjectKindClass::HitFirstHostile(GameObjectClass* projectile)
{
    if (!theMapGrid) {
        return 0;
    }
    const PointClass point{projectile->centreX, projectile->centreY};
    const PointClass cell = ImpactCell(point);
    MapCellClass* list = theMapGrid->GetCell(cell.x, cell.y);
    if (!list) {
        return 0;
    }
    for (ObjectBaseClass* item : *list) {
        auto* target = static_cast<GameObjectClass*>(item);
        if (target == projectile || GameRuleClass::IsTargetable(target) != 1 ||
            GameRuleClass::IsHostile(projectile, target) != 1 ||
            GameRuleClass::HitTest(target, point.x, point.y) != 1) {
            continue;
        }
        DamageHitObject(target, projectile, GetDamagePower(projectile));
        return 1;
    }
    return 0;
}
