// The weapon kinds' draws, impacts, flashes and the alien mine's barrier.
#include "kinds/weapons/WeaponKinds.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/WeaponTable.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "media/SpriteFrameDraw.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <cmath>

namespace {

// Draws projectiles as rotated sprites, streaks, glows or beams, applies their damage around the
// impact and turns an arrived alien mine into a barrier building. Area hits build a cell rectangle
// around the projectile, visit the objects centred in it, damage those that pass the weapon's own
// filter and then report to the bridge step whether anything was hit. All of this depends on the
// shared map grid and cell size, so HasGrid has to pass before any cell is computed.
uint8_t DamageRangeOf(const GameObjectClass* projectile)
{
    const auto* row = dynamic_cast<const WeaponRowClass*>(GameRuleClass::GetKindRow(projectile));
    return row ? row->DamageRange : 0;
}

// The impact cell of the projectile's centre, unclamped.
PointClass CentreCell(const GameObjectClass* projectile)
{
    // Integer division drops the remainder: a centre at 100 with cells 32 wide lies in cell 3.
    // Callers check HasGrid first, since a cell size of 0 would divide by zero.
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
                // An object can be listed in several cells, but only the cell holding its centre
                // passes, which keeps area damage from being applied to it more than once.
                if (GameRuleClass::IsInCell(object, x, y)) {
                    reach(object);
                }
            }
        }
    }
}

// Guards both the pointer use and the divisions by the cell size, so it belongs before CentreCell
// and ForEachCentredObject.
bool HasGrid()
{
    return theMapGrid && theCellSize.x > 0 && theCellSize.y > 0;
}

constexpr int16_t kGlowKind = 5023;
constexpr int16_t kEnergyBarrier = 316;
constexpr uint8_t kCaseFootprint = 11;

} // namespace

// ---- Draws ---------------------------------------------------------------------------------------

void RotatedWeaponKindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    GameRuleClass::DrawRotatedTranslucent(object, window, object->firedAhead);
}

// Finds the streak between the previous path point and the current one, at most the given length,
// and returns 0 when there is nothing to draw.
int StreakWeaponKindClass::StreakEnds(const GameObjectClass* object, int32_t length, PointClass* start,
                                      PointClass* end)
{
    const int32_t index = object->pathIndex;
    // Point 0 has no point before it, and an index equal to pathPoints is already past the end, so
    // neither gives a segment.
    if (index == 0 || !object->pathX || !object->pathY || index >= object->pathPoints) {
        return 0;
    }
    *end = {object->pathX[index], object->pathY[index]};
    *start = {object->pathX[index - 1], object->pathY[index - 1]};
    const int32_t dx = end->x - start->x;
    const int32_t dy = end->y - start->y;
    // The squares are taken as doubles, so long segments cannot overflow a 32-bit integer.
    const auto d =
        static_cast<int32_t>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    // Pulls the start toward the end and leaves the end fixed. From (0,0) to (30,40) the distance
    // is 50, so a length of 25 moves the start to (15,20). Shorter segments stay whole, and d > 0
    // prevents a division by zero when the length is 0.
    if (d >= length && d > 0) {
        *start = {end->x - dx * length / d, end->y - dy * length / d};
    }
    return 1;
}

void StreakWeaponKindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    PointClass a;
    PointClass b;
    if (!StreakEnds(object, length_, &a, &b)) {
        return;
    }
    // The plain line is the core; two shaded copies, one pixel down-right and one pixel up-left,
    // soften its edges.
    DrawViewLine(window, a.x, a.y, b.x, b.y, colour_);
    DrawViewLineShaded(window, a.x + 1, a.y + 1, b.x + 1, b.y + 1, shadeColour_, shade_);
    DrawViewLineShaded(window, a.x - 1, a.y - 1, b.x - 1, b.y - 1, shadeColour_, shade_);
}

void Weapon880KindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    constexpr int32_t kLength = 40;
    PointClass a;
    PointClass b;
    if (!StreakWeaponKindClass::StreakEnds(object, kLength, &a, &b)) {
        return;
    }
    DrawViewLine(window, a.x, a.y, b.x, b.y, 24);
    // The second line lies beside the first: above and below it on flat courses, left and
    // right of it on steep ones.
    const int32_t angle = DirectionClass().GetFacing(a, b, 360);
    // Angles 0 to 44, 136 to 225 and 316 to 359 shift y, and all others shift x. The two ends move
    // in opposite directions: in the y case (10,50) and (50,50) become (10,51) and (50,49), so the
    // second line crosses the first near its middle.
    if ((angle >= 0 && angle < 45) || (angle > 315 && angle < 360) || (angle > 135 && angle <= 225)) {
        ++a.y;
        --b.y;
    } else {
        ++a.x;
        --b.x;
    }
    DrawViewLine(window, a.x, a.y, b.x, b.y, 135);
}

void Weapon780KindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    // The projectile itself is drawn first, so the glow lies over it and a missing glow set or
    // frame costs only the glow.
    WeaponKindClass::Draw(object, window);
    const auto* set =
        theSpriteCatalog
            ? dynamic_cast<const SpriteSetClass*>(theSpriteCatalog->Get(Category::Effect, kGlowKind))
            : nullptr;
    // The glow has no animation of its own; it follows the projectile's current frame number.
    const int32_t index = static_cast<int32_t>(object->anim.GetFrame());
    const SpriteFrameClass* first = set ? set->GetFrame(0, 0, 0) : nullptr;
    const SpriteFrameClass* frame = set ? set->GetFrame(0, 0, index) : nullptr;
    if (!first || !frame) {
        return;
    }
    // The first frame's hot spot anchors every frame, so the glow does not jump as frames change.
    PointClass at{object->centreX - first->hotSpotX + frame->drawOffsetX,
                  object->centreY - first->hotSpotY + frame->drawOffsetY};
    // Later frames add the first frame's offset to their own; frame 0 already has it. With centre
    // x 200, hot spot 20, first offset 3 and frame offset 5, a later frame lands at 188 and frame
    // 0 at 183.
    if (index != 0) {
        at.x += first->drawOffsetX;
        at.y += first->drawOffsetY;
    }
    ShadeFrameInView(set, frame, at, 96, 16, 2, window);
}

void Weapon890KindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    GameRuleClass::DrawBeam(object, window);
}

// ---- Impacts and flashes -----------------------------------------------------------------------

void Weapon770KindClass::HitTarget(GameObjectClass* projectile)
{
    // The qualified call runs the root's impact directly, bypassing any version in the weapon
    // category.
    ObjectKindClass::HitTarget(projectile);
}

void Weapon830KindClass::PlayExplosionSound(GameObjectClass* projectile)
{
    ObjectKindClass::PlayExplosionSound(projectile);
}

void Weapon890KindClass::PlayExplosionSound(GameObjectClass* projectile)
{
    // Find keeps a second flash from being stacked on a target point that already has one.
    if (theEffectList && !theEffectList->Find(EffectKind::Flash, projectile->targetX, projectile->targetY)) {
        SpawnEffect(EffectKind::Flash, projectile->targetX, projectile->targetY, 0);
    }
}

// Damages targetable objects of either side around the impact, sparing airborne ones, the
// projectile and its shooter.
void Weapon810KindClass::HitTarget(GameObjectClass* projectile)
{
    if (!HasGrid()) {
        return;
    }
    const GameObjectClass* shooter = FindShooter(projectile);
    const uint8_t damage = GetDamagePower(projectile);
    // The range is used here as a number of cells: 2 around cell (10,10) covers cells 8 to 12 on
    // both axes.
    const int32_t r = DamageRangeOf(projectile);
    const PointClass centre = CentreCell(projectile);
    PointClass topLeft{centre.x - r, centre.y - r};
    PointClass bottomRight{centre.x + r, centre.y + r};
    // When the whole rectangle is off the map, the method ends here and the bridge step is skipped
    // as well.
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    int hit = 0;
    ForEachCentredObject(topLeft, bottomRight, [&](GameObjectClass* target) {
        if (GameRuleClass::IsTargetable(target) == 1 && target != projectile &&
            !GameRuleClass::IsAirborne(target) && target != shooter) {
            DamageHitObject(target, projectile, damage);
            hit = 1;
        }
    });
    // Called even when no object was damaged; the hit flag passes that result on.
    DamageBridgeAt(centre, hit, damage);
}

// Unlike the impact above, this one spares objects that are not hostile to the projectile, and
// airborne targets are not excluded.
void Weapon830KindClass::HitTarget(GameObjectClass* projectile)
{
    if (!HasGrid()) {
        return;
    }
    const GameObjectClass* shooter = FindShooter(projectile);
    const uint8_t damage = GetDamagePower(projectile);
    // The range is in pixels here and is divided down to cells: 96 with cells 32 wide gives 3, and
    // anything below one cell width gives 0, the impact cell alone.
    const auto r = static_cast<uint8_t>(DamageRangeOf(projectile) / theCellSize.x);
    const PointClass centre = CentreCell(projectile);
    // Each corner is clamped on its own, so there is no early return and the bridge step always
    // follows.
    const PointClass topLeft = GameRuleClass::ClampCell({centre.x - r, centre.y - r});
    const PointClass bottomRight = GameRuleClass::ClampCell({centre.x + r, centre.y + r});
    int hit = 0;
    ForEachCentredObject(topLeft, bottomRight, [&](GameObjectClass* target) {
        if (GameRuleClass::IsTargetable(target) == 1 && GameRuleClass::IsHostile(projectile, target) == 1 &&
            target != shooter) {
            DamageHitObject(target, projectile, damage);
            hit = 1;
        }
    });
    DamageBridgeAt(centre, hit, damage);
}

void Weapon890KindClass::HitTarget(GameObjectClass* projectile)
{
    // The hit is placed at the stored target point, not at the projectile's own centre.
    HitAtPoint(projectile, {projectile->targetX, projectile->targetY});
}

// ---- The alien mine's barrier ------------------------------------------------------------------

void AlienMineKindClass::RunAll()
{
    // The base pass goes first, so a remove action it sets on a mine still in the list is seen by
    // the loop below.
    WeaponKindClass::RunAll();
    ForEachObject([this](GameObjectClass* mine) {
        if (mine->action == kActionRemove) {
            PlaceBarrier(mine);
        }
    });
}

// Puts an energy barrier for the mine's owner into the cell the mine reached, unless something in
// that cell forbids it.
void AlienMineKindClass::PlaceBarrier(GameObjectClass* mine)
{
    // Despite their names, goalCellX and goalCellY are compared with the centre in pixels, and
    // only an exact match counts as arrived.
    if (!HasGrid() || !mine->owner || mine->centreX != mine->goalCellX || mine->centreY != mine->goalCellY) {
        return;
    }
    const PointClass cell = CentreCell(mine);
    const SpriteIdEntryClass* entry =
        theSpriteCatalog && theSpriteCatalog->spriteIdTable
            ? theSpriteCatalog->spriteIdTable->FindEntry(Category::Building, kEnergyBarrier)
            : nullptr;
    MapCellClass* list =
        GameRuleClass::IsCellOnMap(cell.x, cell.y) ? theMapGrid->GetCell(cell.x, cell.y) : nullptr;
    if (!entry || !list) {
        return;
    }
    // The general building test applies only to a cell with an empty list. For an occupied cell
    // the loop below decides by what it finds.
    if (!list->HasItems() && !theMapGrid->IsCellClearForBuilding(cell.x, cell.y)) {
        return;
    }
    bool hostileBuilding = false;
    for (ObjectBaseClass* item : *list) {
        const auto* object = static_cast<const GameObjectClass*>(item);
        const bool hostile = GameRuleClass::IsHostile(mine, object) == 1;
        switch (object->category) {
        case Category::Infantry:
        case Category::Vehicle:
            // A unit that is not hostile blocks the barrier only when its centre is in this cell;
            // merely overlapping the cell does not. Hostile units never block.
            if (!hostile && GameRuleClass::IsInCell(object, cell.x, cell.y)) {
                return;
            }
            break;
        case Category::Building:
            if (!hostile) {
                return;
            }
            hostileBuilding = true;
            break;
        case Category::Scenery:
            return;
        default:
            break;
        }
    }
    // A cell with this footprint byte is refused unless the loop found a hostile building there.
    if (list->footprintByte == kCaseFootprint && !hostileBuilding) {
        return;
    }
    // The barrier goes into the building kind that belongs to the mine's owner; without that kind
    // nothing is created.
    PlayerClass* owner = mine->owner;
    ObjectKindClass* barriers =
        thePlayerList ? thePlayerList->GetKindOfPlayer(owner->networkId, Category::Building, kEnergyBarrier)
                      : nullptr;
    if (!barriers) {
        return;
    }
    const PointClass at = entry->GetPixelPosition(cell.x, cell.y);
    const uint32_t id = theObjectIdCounter ? static_cast<uint32_t>(theObjectIdCounter->GetNextId()) : 0;
    // Every early return lies above this allocation, so a created barrier always reaches the
    // owner's list at the end.
    auto* barrier = new GameObjectClass(id, Category::Building, kEnergyBarrier, barriers, 0, at.x, at.y,
                                        static_cast<uint32_t>(owner->localFlag), owner, kNoOrder,
                                        LifeState::Alive, 0, owner->colour);
    barriers->PlaceFootprint(barrier);
    barriers->SetPrimaryBuilding(barrier);
    barriers->AddToList(barrier);
}
