// Building placement: the footprint test with its marks and the nearness rule, and the
// placing of the new building.
#include "map/BuildingPlacer.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "kinds/ObjectKind.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {
// Decides whether the structure waiting with the local player's controller may stand at the cursor
// cell, and creates it there. CanPlace looks up the case entry of the pending item and
// TestFootprint combines the border, nearness and cell tests into one answer, leaving the cell
// marks in the entry as it goes. PlaceBuilding runs none of those tests, so CanPlace has to be
// asked first. PlaceBuildingFor does the creating for both callers' needs: it looks everything up,
// registers the new object with its kind, links it to the build item and ends the controller's
// mode.
constexpr int16_t kActionUnderConstruction = 2;
constexpr int16_t kOrderBuild = 1012;

const SpriteIdTableClass* MissionSpriteIds()
{
    return theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
}

// The local player's controller when it waits for a building's location, with its item.
PlayerControlClass* PlacingController(PlayerClass*& player)
{
    player = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    PlayerControlClass* control = player ? player->controller : nullptr;
    // A controller returned from here has a pending item, so callers read the item without testing
    // it. The player is filled in even when the result is null.
    if (!control || control->state != kControlSetLocation || !control->pendingBuildItem) {
        return nullptr;
    }
    return control;
}

// The nearness rule of a structure centred on (x, y).
bool IsNearOwnBase(PlayerClass* player, int16_t category, int16_t kind, int32_t x, int32_t y)
{
    if ((category != Category::Building && category != Category::SeaBuilding) || kind == kEarthBaseKind ||
        kind == kAlienBaseKind) {
        return true;
    }
    const MapGridClass* grid = theMapGrid;
    if (category == Category::SeaBuilding) {
        // Either distance is enough: 24 to an own land building or 16 to an own sea building, so
        // sea buildings can be strung outward from one another.
        return grid->IsNearOwnObject(player, Category::Building, x, y, kSeaBuildingToBuildingRadius) ||
               grid->IsNearOwnObject(player, Category::SeaBuilding, x, y, kSeaBuildingToSeaRadius);
    }
    return grid->IsNearOwnObject(player, Category::Building, x, y, kBuildingNearRadius) != 0;
}

} // namespace

// Halves are whole numbers: a 3 by 2 footprint at (10, 20) has its centre at (11, 21). Without a
// footprint the given cell is its own centre.
PointClass BuildingPlacerClass::GetFootprintCentre(const SpriteIdEntryClass* entry, int32_t x, int32_t y)
{
    if (!entry || !entry->footprint) {
        return {x, y};
    }
    return {x + static_cast<int32_t>(entry->footprint->columns / 2),
            y + static_cast<int32_t>(entry->footprint->rows / 2)};
}

int BuildingPlacerClass::CanPlace()
{
    PlayerClass* player = nullptr;
    PlayerControlClass* control = PlacingController(player);
    const SpriteIdTableClass* table = MissionSpriteIds();
    if (!control || !table) {
        return 0;
    }
    const BuildItemClass* item = control->pendingBuildItem;
    SpriteIdEntryClass* entry = table->FindCaseEntry(item->category, item->kind);
    return entry ? TestFootprint(entry) : 0;
}

// The running verdict is shared by the cells. Once the border, the nearness rule or a cell has
// failed, the cells still to come are marked 0 without asking the grid.
int BuildingPlacerClass::TestFootprint(SpriteIdEntryClass* entry)
{
    PlayerClass* player = nullptr;
    PlayerControlClass* control = PlacingController(player);
    MapGridClass* grid = theMapGrid;
    if (!control || !grid || !entry || !entry->footprint) {
        return 0;
    }
    const BuildItemClass* item = control->pendingBuildItem;
    const int32_t x = control->cursorCell.x;
    const int32_t y = control->cursorCell.y;
    // The file's counts; a footprint is at most 120 cells on a side, so these fit.
    const int32_t columns =
        static_cast<int32_t>(std::min<uint32_t>(entry->footprint->columns, kFootprintMaxCells));
    const int32_t rows = static_cast<int32_t>(std::min<uint32_t>(entry->footprint->rows, kFootprintMaxCells));

    // The last cell of the footprint is the one tested: 3 by 2 cells at (10, 20) end at (12, 21).
    int ok = GameRuleClass::IsCellInsideBorder(x + columns - 1, y + rows - 1);
    if (!IsNearOwnBase(player, item->category, item->kind, x + columns / 2, y + rows / 2)) {
        ok = 0;
    }
    // Only the part of the footprint on the map is tested and marked.
    const int32_t clippedColumns = columns - std::max(0, x + columns - grid->width);
    // With 100 rows on the map, 4 rows placed at row 98 reach 2 past the edge, so 2 are tested.
    // The rows cut off keep the marks they had.
    const int32_t clippedRows = rows - std::max(0, y + rows - grid->height);
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    for (int32_t i = 0; i < clippedRows; ++i) {
        for (int32_t j = 0; j < clippedColumns; ++j) {
            const int32_t cx = x + j;
            const int32_t cy = y + i;
            if (ok) {
                const MapCellClass* cell = grid->GetCell(cx, cy);
                // Deposits are looked up by pixel, hence the middle of the cell is passed. Without
                // a deposit list no cell counts as ore.
                const bool placeable = cell && grid->TestCellFlag(cx, cy, entry->placementTerrain) &&
                                       grid->IsCellClearForBuilding(cx, cy) &&
                                       !(theOreDepositList && theOreDepositList->IsDepositAt(
                                                                  cx * cw + cw / 2, cy * ch + ch / 2)) &&
                                       cell->footprintByte == 0;
                if (!placeable) {
                    ok = 0;
                }
                entry->SetCellMark(j, i, placeable ? 1 : 0);
            } else {
                entry->SetCellMark(j, i, 0);
            }
        }
    }
    return ok;
}

PointClass BuildingPlacerClass::GetPlacedPosition(const SpriteIdEntryClass* caseEntry,
                                                  const SpriteIdEntryClass* entry, int32_t column,
                                                  int32_t row)
{
    const PointClass f = caseEntry->GetPixelPosition(column, row);
    // The case entry's position is in cells and is scaled up before the pixel offsets are added.
    // With cells of 32 by 32 pixels, position (12, 21) and offsets (5, 3) give (389, 675).
    return {f.x * theCellSize.x + entry->xOffset, f.y * theCellSize.y + entry->yOffset};
}

int BuildingPlacerClass::PlaceBuilding()
{
    PlayerClass* player = nullptr;
    PlayerControlClass* control = PlacingController(player);
    if (!control) {
        return 0;
    }
    return PlaceBuildingFor(player, control->cursorCell.x, control->cursorCell.y);
}

int BuildingPlacerClass::PlaceBuildingFor(PlayerClass* player, int32_t column, int32_t row)
{
    PlayerControlClass* control = player ? player->controller : nullptr;
    const SpriteIdTableClass* table = MissionSpriteIds();
    // The controller's state is not asked here, unlike in PlacingController. Every lookup is
    // finished before the object is created, so a return of 0 leaves item and controller as they
    // were.
    if (!control || !control->pendingBuildItem || !table || !theObjectIdCounter) {
        return 0;
    }
    BuildItemClass* item = control->pendingBuildItem;
    const int16_t category = item->category;
    const int16_t kind = item->kind;
    const SpriteIdEntryClass* caseEntry = table->FindCaseEntry(category, kind);
    const SpriteIdEntryClass* entry = table->FindEntry(category, kind);
    ObjectKindClass* kindObject = player->GetObjectKind(category, kind);
    if (!caseEntry || !entry || !kindObject) {
        return 0;
    }
    // Asked first because the torpedo and turret tests see only the kind number, not the category;
    // a sea port must go through its build time whatever they answer.
    const bool seaPort = GameRuleClass::IsSeaPort(category, kind) != 0;
    const bool finished =
        !seaPort && (GameRuleClass::IsTorpedoKind(kind) || GameRuleClass::IsDefenseTurretKind(kind));
    // Only a structure that starts a build time needs its data row.
    const DataRowClass* dataRow = theGameData ? theGameData->GetRow(category, kind) : nullptr;
    // Past this point the data row can be null only for a finished structure, which returns before
    // the build time is read.
    if (!finished && !dataRow) {
        return 0;
    }

    const PointClass at = GetPlacedPosition(caseEntry, entry, column, row);
    const int16_t action = finished ? 0 : kActionUnderConstruction;
    const int16_t order = finished ? kNoOrder : kOrderBuild;
    const int16_t life = finished ? LifeState::Alive : LifeState::Arriving;
    GameObjectClass* object = new GameObjectClass(
        static_cast<uint32_t>(theObjectIdCounter->GetNextId()), category, kind, kindObject, action, at.x,
        at.y, static_cast<uint32_t>(player->localFlag), player, order, life, 0, player->colour);
    // Done for finished and unfinished structures alike, so a building still going up already has
    // its footprint on the map.
    kindObject->PlaceFootprint(object);
    kindObject->SetPrimaryBuilding(object);
    kindObject->AddToList(object);

    // Torpedo kinds and defence turrets stand complete at once: the item goes idle without being
    // tied to the object.
    if (finished) {
        item->state = kItemIdle;
        control->EndMode();
        return 1;
    }
    // The links run both ways, from the object to its item and from the item to its object.
    object->buildItem = item;
    item->object = object;
    if (seaPort) {
        item->state = kItemProducing;
    } else {
        // The group moves to the site only for ordinary buildings; a sea port goes straight to the
        // producing state without it.
        item->group->MoveNear(object);
        item->state = kItemConstructing;
    }
    item->totalTime = GameRuleClass::GetBuildTime(player, dataRow->MakingSpeed);
    item->progress = 0;
    control->EndMode();
    return 1;
}
