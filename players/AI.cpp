// The computer AI's entry, the base-site search and the friendly influence test.
#include "players/AI.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "kinds/ObjectKind.h"
#include "map/BuildingPlacer.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "play/control/ControlRules.h"
#include "players/InfluenceMap.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/ai/AIScan.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

// The buildings whose units need a free cell beside them: the power plants, whose
// harvesters leave from and unload at their dock, and the factories whose products come out
// of a door and walk to the exit cell in front of it.
constexpr int16_t kPowerPlants[] = {150, 220};
constexpr int16_t kDoorFactories[] = {180, 140, 270, 90, 200, 210, 280, 290};
constexpr int32_t kDoorOpenSequence = 21;

bool IsOneOf(int16_t kind, const int16_t* kinds, size_t n)
{
    return std::find(kinds, kinds + n, kind) != kinds + n;
}

bool IsPowerPlant(int16_t category, int16_t kind)
{
    return category == Category::Building && IsOneOf(kind, kPowerPlants, std::size(kPowerPlants));
}

bool IsDoorFactory(int16_t category, int16_t kind)
{
    return category == Category::Building && IsOneOf(kind, kDoorFactories, std::size(kDoorFactories));
}

// The cells a building of (category, kind) keeps free for its units, as the game finds
// them: a power plant's dock, the first fire point of frame (0, 0, 0) from its position; a
// factory's exit, the second fire point of the first frame of sequence 0 (or of the open
// door's 21, the walker's) from its draw point. Their count (at most 2).
int32_t KeptCellsOf(const SpriteObjectClass& building, int16_t category, int16_t kind, PointClass cells[2])
{
    const SpriteSetClass* set = building.spriteSet;
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    if (!set || cw <= 0 || ch <= 0) {
        return 0;
    }
    if (IsPowerPlant(category, kind)) {
        if (!set->GetFrame(0, 0, 0)) {
            return 0;
        }
        const PointClass dock = GameRuleClass::GetDockPoint(&building);
        cells[0] = {dock.x / cw, dock.y / ch};
        return 1;
    }
    if (!IsDoorFactory(category, kind)) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t sequence : {0, kDoorOpenSequence}) {
        if (!set->GetFrame(sequence, 0, 0)) {
            continue;
        }
        const PointClass cell = orders::ExitCellOf(&building, sequence);
        if (n == 0 || cell != cells[0]) {
            cells[n++] = cell;
        }
    }
    return n;
}

// A unit reaches a dock or exit over one of its eight neighbours and leaves over another, and
// a harvester waits beside a dock for the one unloading; so no building put up after a dock
// or exit covers its ring. Towers and plants then never wall it in: what stood there before
// leaves the ring open on the side it left free. (A new plant or factory asks only for its
// own cell free and a way out of it, not its whole ring: sites grow too scarce for the
// computer's bases.)
bool IsInOrBesideKeptCell(PointClass cell, int32_t x, int32_t y, PointClass size)
{
    return cell.x + 1 >= x && cell.x - 1 < x + size.x && cell.y + 1 >= y && cell.y - 1 < y + size.y;
}

// A cell of the footprint with top-left (x, y) and the size is the dock or exit of a live
// (or rising) power plant or factory of any player, or one of its neighbours.
bool CoversKeptCell(int32_t x, int32_t y, PointClass size)
{
    if (!thePlayerList) {
        return false;
    }
    auto covers = [&](const GameObjectClass* building) {
        if (building->lifeState != LifeState::Alive && building->lifeState != LifeState::Arriving) {
            return false;
        }
        PointClass cells[2];
        const int32_t n = KeptCellsOf(*building, building->category, building->kind, cells);
        for (int32_t i = 0; i < n; ++i) {
            if (IsInOrBesideKeptCell(cells[i], x, y, size)) {
                return true;
            }
        }
        return false;
    };
    for (ObjectBaseClass* item : *thePlayerList) {
        auto* player = static_cast<PlayerClass*>(item);
        auto anyOf = [&](const int16_t* kinds, size_t count) {
            for (size_t k = 0; k < count; ++k) {
                const ObjectKindClass* kind = player->GetObjectKind(Category::Building, kinds[k]);
                if (!kind) {
                    continue;
                }
                for (const GameObjectClass* building : kind->objects) {
                    if (covers(building)) {
                        return true;
                    }
                }
            }
            return false;
        };
        if (anyOf(kPowerPlants, std::size(kPowerPlants)) ||
            anyOf(kDoorFactories, std::size(kDoorFactories))) {
            return true;
        }
    }
    return false;
}

// A unit can stand in the cell: on the map, on land, with no structure listed and no
// footprint mark.
bool IsStandingCell(const MapGridClass& grid, PointClass c)
{
    const MapCellClass* cell = grid.GetCell(c.x, c.y);
    return cell && GameRuleClass::IsCellOnMap(c.x, c.y) && grid.TestCellFlag(c.x, c.y, 0) &&
           !grid.HasStructure(c.x, c.y) && cell->footprintByte == 0;
}

// A unit in the kept cell can get away from it: a neighbour outside the new footprint (top
// left (x, y), `size`) where it can stand, with a cell beyond it, two cells from the kept one,
// where it can stand too. A product that has left its factory waits in the exit, and is sent
// two or three cells aside when the next one comes; shut in there it would hold the exit for
// good.
bool HasWayOut(const MapGridClass& grid, PointClass kept, int32_t x, int32_t y, PointClass size)
{
    auto open = [&](PointClass c) {
        const bool inFootprint = c.x >= x && c.x < x + size.x && c.y >= y && c.y < y + size.y;
        return !inFootprint && IsStandingCell(grid, c);
    };
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const PointClass near{kept.x + dx, kept.y + dy};
            if ((dx == 0 && dy == 0) || !open(near)) {
                continue;
            }
            for (int32_t ey = -1; ey <= 1; ++ey) {
                for (int32_t ex = -1; ex <= 1; ++ex) {
                    const PointClass beyond{near.x + ex, near.y + ey};
                    if (std::max(std::abs(beyond.x - kept.x), std::abs(beyond.y - kept.y)) == 2 &&
                        open(beyond)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// A new power plant or factory with its case footprint's top-left cell at (x, y) and `size`
// would have its dock or exit where a unit can stand, with a way out of it. Other kinds keep
// no cell.
bool HasFreeKeptCells(const MapGridClass& grid, const SpriteIdEntryClass* caseEntry, int16_t category,
                      int16_t kind, int32_t x, int32_t y, PointClass size)
{
    if (!IsPowerPlant(category, kind) && !IsDoorFactory(category, kind)) {
        return true;
    }
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    const SpriteIdEntryClass* entry = table ? table->FindEntry(category, kind) : nullptr;
    if (!entry) {
        return false;
    }
    const PointClass at = BuildingPlacerClass::GetPlacedPosition(caseEntry, entry, x, y);
    const SpriteObjectClass standing(category, kind, at.x, at.y);
    PointClass cells[2];
    const int32_t n = KeptCellsOf(standing, category, kind, cells);
    for (int32_t i = 0; i < n; ++i) {
        if (!IsStandingCell(grid, cells[i]) || !HasWayOut(grid, cells[i], x, y, size)) {
            return false;
        }
    }
    return true;
}

} // namespace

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
    // The computer keeps docks and exits free: a harvester whose dock is built over never
    // unloads, a product whose exit is taken never leaves its factory.
    if (CoversKeptCell(x, y, size) || !HasFreeKeptCells(*grid, entry, category, kind, x, y, size)) {
        return 0;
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

// ---- Services for objects ----------------------------------------------------------------------

namespace {

int32_t DrawOffset(int32_t divisor)
{
    if (!theRandom) {
        return 0;
    }
    const int32_t o = divisor != 0 ? theRandom->DrawIndex() / divisor : 0;
    const int32_t d = theRandom->DrawIndex() % 3;
    return d == 0 ? -o : d == 1 ? 0 : o;
}

int16_t PointDistance(const ObjectBaseClass* item)
{
    return static_cast<const InfluencePointClass*>(item)->distance;
}

PointClass RectCentre(const PlayerClass* player)
{
    return {(player->startTopLeft.x + player->startBottomRight.x) / 2,
            (player->startTopLeft.y + player->startBottomRight.y) / 2};
}

} // namespace

PointClass AIClass::FindScatterPoint(PlayerClass*, GameObjectClass* object, int32_t x, int32_t y, int32_t dx,
                                     int32_t dy)
{
    const int32_t ox = DrawOffset(dx);
    const int32_t oy = DrawOffset(dy);
    const PointClass cell = GameRuleClass::ClampCell({x + ox, y + oy});
    if (!theCellSearch) {
        return {-1, -1};
    }
    return theCellSearch->FindFreeCellLimited(object, static_cast<int16_t>(cell.x),
                                              static_cast<int16_t>(cell.y), 1024, 4);
}

int AIClass::IsInEnemyInfluence(const GameObjectClass* object)
{
    const PlayerClass* owner = object ? object->owner : nullptr;
    const InfluenceMapClass* map = owner ? owner->influenceMap : nullptr;
    if (!map) {
        return 0;
    }
    const int32_t r = owner->aiRow.InfluenceCircle;
    const PointClass c = players::ai::CellOf(object);
    const PointClass a = GameRuleClass::ClampCell({c.x - r, c.y - r});
    const PointClass b = GameRuleClass::ClampCell({c.x + r, c.y + r});
    int16_t sum = 0;
    for (int32_t x = a.x; x <= b.x; ++x) {
        for (int32_t y = a.y; y <= b.y; ++y) {
            sum = static_cast<int16_t>(sum + map->FinalAt(x, y));
        }
    }
    return sum < -4 ? 1 : 0;
}

PointClass AIClass::GetNearestFriendlyPoint(GameObjectClass* object)
{
    PlayerClass* owner = object ? object->owner : nullptr;
    const InfluenceMapClass* map = owner ? owner->influenceMap : nullptr;
    if (!map) {
        return {-1, -1};
    }
    const PointClass c = players::ai::CellOf(object);
    PtrRefListClass sorted;
    SortPointsByDistance(map->positivePoints, &sorted, c.x, c.y);
    PointClass candidate = owner->GetHomeCell();
    if (const auto* nearest = static_cast<const InfluencePointClass*>(sorted.GetHead())) {
        candidate = theCellSearch
                        ? theCellSearch->FindFreeCellLimited(object, nearest->x, nearest->y, 1024, 4)
                        : PointClass{-1, -1};
    }
    if (candidate.x != -1) {
        const int32_t dx = candidate.x - c.x;
        const int32_t dy = candidate.y - c.y;
        if (dx * dx + dy * dy <= 8) {
            return {-1, -1};
        }
    }
    return candidate;
}

PlayerClass* AIClass::FindNearestEnemyPlayer(PlayerClass* player)
{
    if (!player || player->GetHomeCell().x == -1 || !thePlayerList) {
        return nullptr;
    }
    const PointClass centre = RectCentre(player);
    PlayerClass* best = nullptr;
    int64_t bestDistance = 0;
    for (ObjectBaseClass* item : *thePlayerList) {
        auto* other = static_cast<PlayerClass*>(item);
        if (other == player || player->IsAlly(other) || other->GetHomeCell().x == -1) {
            continue;
        }
        const PointClass o = RectCentre(other);
        const int64_t dx = o.x - centre.x;
        const int64_t dy = o.y - centre.y;
        const int64_t d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

GameObjectClass* AIClass::FindEnemyHarvester(PlayerClass* player, int32_t a)
{
    return players::ai::FindEnemyHarvesterWhere(
        player, [a](const PlayerClass* owner, const ObjectKindClass* kind) -> GameObjectClass* {
            const bool home = owner->GetHomeCell().x != -1;
            for (GameObjectClass* object : kind->objects) {
                if (!home || !players::ai::SquareMeetsRect(players::ai::CellOf(object), a,
                                                           owner->startTopLeft, owner->startBottomRight)) {
                    return object;
                }
            }
            return nullptr;
        });
}

int AIClass::GatherEscorts(GameObjectClass* carrier, int32_t r)
{
    if (!carrier) {
        return 0;
    }
    const PlayerClass* owner = carrier->owner;
    const int32_t aboard = carrier->slots ? carrier->slots->GetCount() : 0;
    std::vector<GameObjectClass*> gathered;
    const int32_t count = players::ai::GatherAroundCarrier(
        carrier, r, aboard, control::kCargoCapacity,
        [owner](const GameObjectClass* object) {
            return GameRuleClass::IsReadyCombatUnit(owner, object) ||
                   GameRuleClass::IsIdleBigBowl(owner, object);
        },
        gathered);
    if (count > control::kCargoCapacity || gathered.empty()) {
        return 0;
    }
    for (GameObjectClass* object : gathered) {
        OrderObject(object, 29, carrier->centreX, carrier->centreY, carrier);
    }
    if (carrier->action != 166 && theOrderProcessor) {
        theOrderProcessor->GiveOrder(carrier, 1049, 0, 0, nullptr);
    }
    return 1;
}

void AIClass::SortPointsByDistance(const PtrListClass* points, PtrRefListClass* target, int32_t x, int32_t y)
{
    if (!points || !target) {
        return;
    }
    for (ObjectBaseClass* item : *points) {
        auto* point = static_cast<InfluencePointClass*>(item);
        const int32_t dx = point->x - x;
        const int32_t dy = point->y - y;
        point->distance = static_cast<int16_t>(dx * dx + dy * dy);
        target->InsertSortedByShort(point, PointDistance);
    }
}
