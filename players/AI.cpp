// The computer AI's entry, the base-site search and the friendly influence test.
#include "players/AI.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/InfluenceMap.h"
#include "players/Player.h"

#include <algorithm>

AIClass* theAI = nullptr;

namespace {

constexpr int16_t kEarthBase = 70;
constexpr int16_t kAlienBase = 80;

bool IsBaseKind(int16_t kind)
{
    return kind == kEarthBase || kind == kAlienBase;
}

const SpriteIdEntryClass* CaseEntry(int16_t category, int16_t kind)
{
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    return table ? table->FindCaseEntry(category, kind) : nullptr;
}

// The footprint's size in cells; an entry without cells (a damaged file) has none, and the
// searches that step by it treat it as missing.
PointClass FootprintSize(const SpriteIdEntryClass* entry)
{
    if (!entry || !entry->footprint) {
        return {0, 0};
    }
    return {static_cast<int32_t>(std::min<uint32_t>(entry->footprint->columns, kFootprintMaxCells)),
            static_cast<int32_t>(std::min<uint32_t>(entry->footprint->rows, kFootprintMaxCells))};
}

// The nearness rule around a cell.
bool IsNearBaseAt(PlayerClass* player, int16_t category, int32_t x, int32_t y)
{
    const MapGridClass* grid = theMapGrid;
    if (!grid) {
        return false;
    }
    if (grid->IsNearOwnObject(player, Category::Building, x, y, kSiteNearBuildings)) {
        return true;
    }
    return category == Category::SeaBuilding &&
           grid->IsNearOwnObject(player, Category::SeaBuilding, x, y, kSiteNearSeaBuildings);
}

} // namespace

void AIClass::Tick(PlayerClass*) {}

int AIClass::IsSiteNearBase(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind,
                            const SpriteIdEntryClass* entry)
{
    if ((category != Category::Building && category != Category::SeaBuilding) || IsBaseKind(kind)) {
        return 1;
    }
    const PointClass size = FootprintSize(entry);
    return IsNearBaseAt(player, category, x + size.x / 2, y + size.y / 2) ? 1 : 0;
}

int AIClass::IsRingNearBase(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind,
                            int32_t r)
{
    const MapGridClass* grid = theMapGrid;
    if (!grid || r > std::max(grid->width, grid->height)) {
        return 0;
    }
    if (IsBaseKind(kind)) {
        return 1;
    }
    const SpriteIdEntryClass* entry = CaseEntry(category, kind);
    if (!entry || (category != Category::Building && category != Category::SeaBuilding)) {
        return 0;
    }
    const PointClass size = FootprintSize(entry);
    const PointClass probes[] = {
        {x + size.x / 2, y + size.y / 2},
        {x + r / 2, y},
        {x + r, y},
        {x + r, y + r / 2},
        {x + r, y + r},
        {x + r / 2, y + r},
        {x, y + r},
        {x, y + r / 2},
    };
    for (const PointClass& p : probes) {
        if (IsNearBaseAt(player, category, p.x, p.y)) {
            return 1;
        }
    }
    return 0;
}

int AIClass::IsSiteBuildable(PlayerClass* player, int16_t category, int16_t kind, int32_t x, int32_t y)
{
    const SpriteIdEntryClass* entry = CaseEntry(category, kind);
    const PointClass size = FootprintSize(entry);
    MapGridClass* grid = theMapGrid;
    if (!entry || size.x < 1 || size.y < 1 || !grid) {
        return 0;
    }
    if (!IsSiteNearBase(player, x, y, category, kind, entry)) {
        return 0;
    }
    if (!GameRuleClass::IsCellInsideBorder(x, y) ||
        !GameRuleClass::IsCellInsideBorder(x + size.x - 1, y + size.y - 1)) {
        return 0;
    }
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    for (int32_t j = 0; j < size.y; ++j) {
        for (int32_t i = 0; i < size.x; ++i) {
            const int32_t cx = x + i;
            const int32_t cy = y + j;
            const MapCellClass* cell = grid->GetCell(cx, cy);
            if (!cell || cell->footprintByte != 0 || !grid->TestCellFlag(cx, cy, entry->placementTerrain) ||
                !grid->IsCellClearForBuilding(cx, cy) ||
                (theOreDepositList && theOreDepositList->IsDepositAt(cx * cw + cw / 2, cy * ch + ch / 2))) {
                return 0;
            }
        }
    }
    return 1;
}

PointClass AIClass::FindBuildSite(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind)
{
    constexpr PointClass kNone{-1, -1};
    const PointClass size = FootprintSize(CaseEntry(category, kind));
    if (size.x < 1 || size.y < 1) {
        return kNone;
    }
    if (IsSiteBuildable(player, category, kind, x, y)) {
        return {x, y};
    }
    PointClass o{x, y};
    int32_t s = 0;
    while (IsRingNearBase(player, o.x, o.y, category, kind, s)) {
        o.x -= 2;
        o.y -= 2;
        s += 4;
        // Top row, right column, bottom row, left column; the corners are tested once.
        for (int32_t k = 0; k < s; k += size.x) {
            if (IsSiteBuildable(player, category, kind, o.x + k, o.y)) {
                return {o.x + k, o.y};
            }
        }
        for (int32_t k = 1; k < s; k += size.y) {
            if (IsSiteBuildable(player, category, kind, o.x + s - 1, o.y + k)) {
                return {o.x + s - 1, o.y + k};
            }
        }
        for (int32_t k = 1; k < s - 1; k += size.x) {
            if (IsSiteBuildable(player, category, kind, o.x + k, o.y + s - 1)) {
                return {o.x + k, o.y + s - 1};
            }
        }
        for (int32_t k = 1; k < s - 1; k += size.y) {
            if (IsSiteBuildable(player, category, kind, o.x, o.y + k)) {
                return {o.x, o.y + k};
            }
        }
    }
    return kNone;
}

int AIClass::IsAwayFromFriendlyPoints(const GameObjectClass* object)
{
    const PlayerClass* owner = object ? object->owner : nullptr;
    const InfluenceMapClass* map = owner ? owner->influenceMap : nullptr;
    if (!map || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 1;
    }
    const int64_t circle = owner->aiRow.InfluenceCircle;
    const int32_t cx = object->centreX / theCellSize.x;
    const int32_t cy = object->centreY / theCellSize.y;
    for (const ObjectBaseClass* item : *map->positivePoints) {
        const auto* point = static_cast<const InfluencePointClass*>(item);
        const int64_t dx = point->x - cx;
        const int64_t dy = point->y - cy;
        if (dx * dx + dy * dy < circle * circle) {
            return 0;
        }
    }
    return 1;
}

int AIClass::OrderObject(GameObjectClass* object, uint8_t code, int32_t x, int32_t y, GameObjectClass* target)
{
    if (!object) {
        return 1;
    }
    object->behaviour = code;
    int32_t order = 0;
    GameObjectClass* named = nullptr;
    switch (code) {
    case 10:
    case 11:
    case 12:
    case 14:
    case 19:
        order = OrderCode::Pursue;
        named = target;
        break;
    case 15:
        order = OrderCode::Attack;
        named = target;
        break;
    case 16:
        order = 1049;
        x = 0;
        y = 0;
        break;
    case 18:
        order = 1049;
        break;
    case 17:
    case 31:
        order = OrderCode::Move;
        break;
    case 29:
        order = 1048;
        named = target;
        break;
    default:
        return 1;
    }
    if (theOrderProcessor) {
        theOrderProcessor->GiveOrder(object, order, static_cast<int16_t>(x), static_cast<int16_t>(y), named);
    }
    return 1;
}

// The behaviour scripts' questions. Bodies: no influence, no point, nothing found, nothing
// queued, no kind.

int AIClass::IsInEnemyInfluence(const GameObjectClass*)
{
    return 0;
}

PointClass AIClass::GetNearestFriendlyPoint(GameObjectClass*)
{
    return {-1, -1};
}

GameObjectClass* AIClass::FindEnemyHarvester(PlayerClass*, int32_t)
{
    return nullptr;
}

PlayerClass* AIClass::FindNearestEnemyPlayer(PlayerClass*)
{
    return nullptr;
}

int AIClass::GatherEscorts(GameObjectClass*, int32_t)
{
    return 0;
}

int AIClass::QueueUnits(PlayerClass*, int16_t, int16_t, int32_t)
{
    return 0;
}

int AIClass::QueueUnit(PlayerClass*, int16_t, int16_t)
{
    return 0;
}

int16_t AIClass::ChooseVehicleKind(PlayerClass*)
{
    return -1;
}

int16_t AIClass::ChooseAircraftKind(PlayerClass*)
{
    return -1;
}

int16_t AIClass::ChooseShipKind(PlayerClass*)
{
    return -1;
}
