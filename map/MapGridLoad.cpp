// The map grid's loading: the tile set and the map file.
#include "map/MapGrid.h"

#include "core/Globals.h"
#include "core/PackEntry.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "map/MapFile.h"
#include "map/TileSet.h"
#include "missions/PlayerSetUp.h"
#include "objects/Effect.h"
#include "objects/OreDepositList.h"
#include "objects/rules/GameRule.h"

namespace {

// The ore set (catalogue row 17, kind 5500), loaded with the mission's effects before the map.
const SpriteSetClass* OreSet()
{
    return theSpriteCatalog ? static_cast<const SpriteSetClass*>(
                                  theSpriteCatalog->Get(Category::OreDeposit, kOreDepositKind))
                            : nullptr;
}

// A deposit the ore set can show: its row an action of the set and its column a direction
// of that action that has frames. A frame byte of 0 would give column -1.
bool IsShownOre(const SpriteSetClass* set, int32_t row, int32_t column)
{
    return set && row >= 0 && column >= 0 && set->GetFrameCount(row, column) > 0;
}

MapObjectListClass* RenewRecords(MapObjectListClass* records)
{
    delete records;
    return new MapObjectListClass;
}

} // namespace

int MapGridClass::LoadTileSet(const char* name)
{
    delete tileSet;
    tileSet = new TileSetClass;
    tileSet->ready = 1;
    delete mapImage;
    mapImage = nullptr;
    mapImageBuilt = 0;
    return tileSet->Read(name);
}

int MapGridClass::LoadMap(const char* name)
{
    if (!ownedRecords) {
        ownedRecords = new MapObjectListClass;
    }
    if (!plainRecords) {
        plainRecords = new MapObjectListClass;
    }
    if (theOreDepositList) {
        theOreDepositList->DeleteAll();
    }
    const int result = ReadPackEntry(name, "map", "the mission cannot be played",
                                     [this](const uint8_t* bytes, size_t size, std::string* error) {
                                         MapFileContents map;
                                         if (!ParseMapFile(bytes, size, map, error)) {
                                             return 0;
                                         }
                                         ApplyMap(map);
                                         return 1;
                                     });
    if (result == 0) {
        // Nothing of a refused map stays: no cells, no records.
        width = 0;
        height = 0;
        AllocateCells();
        ownedRecords = RenewRecords(ownedRecords);
        plainRecords = RenewRecords(plainRecords);
    }
    return result;
}

void MapGridClass::ApplyMap(const MapFileContents& map)
{
    width = map.header.width;
    height = map.header.height;
    AllocateCells();

    // The records of this map only, keyed by their index in the file.
    ownedRecords = RenewRecords(ownedRecords);
    plainRecords = RenewRecords(plainRecords);
    for (size_t i = 0; i < map.ownedRecords.size(); ++i) {
        const MapFileRecord& r = map.ownedRecords[i];
        MapObjectRecordClass* record = new MapObjectRecordClass;
        record->missionText = r.missionText;
        record->ownerText = r.ownerText;
        ParsePlayerKind(record);
        ParseUnitMission(record);
        record->spriteIdRow = r.spriteIdRow;
        record->spriteIdColumn = r.spriteIdColumn;
        record->cellX = r.cellX;
        record->cellY = r.cellY;
        ownedRecords->Add(static_cast<int32_t>(i), record);
    }
    for (size_t i = 0; i < map.plainRecords.size(); ++i) {
        const MapFileRecord& r = map.plainRecords[i];
        MapObjectRecordClass* record = new MapObjectRecordClass;
        record->spriteIdRow = r.spriteIdRow;
        record->spriteIdColumn = r.spriteIdColumn;
        record->cellX = r.cellX;
        record->cellY = r.cellY;
        plainRecords->Add(static_cast<int32_t>(i), record);
    }

    const SpriteSetClass* oreSet = OreSet();
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const MapCellRecord r = map.CellAt(x, y);
            MapCellClass& cell = cells[x][y];
            cell.Clear();
            for (int32_t w = 0; w < kTerrainWordCount; ++w) {
                cell.terrainWords[w] = r.terrainWords[w];
            }
            cell.tileGroup = TileGroupOf(r.tile);
            cell.tileVariant = TileVariantOf(r.tile);
            if (r.oreRow == kNoOre) {
                continue;
            }
            const int16_t row = static_cast<int8_t>(r.oreRow);
            const int16_t column = static_cast<int16_t>(r.oreFrame - 1);
            if (!theOreDepositList || !IsShownOre(oreSet, row, column)) {
                continue;
            }
            // Centred with the map file's own cell size, placed with the tile set's.
            EffectClass* deposit =
                new EffectClass(0, Category::OreDeposit, kOreDepositKind, row, column, 0, 0);
            deposit->centreX = static_cast<int16_t>(x * theCellSize.x + map.header.cellWidth / 2);
            deposit->centreY = static_cast<int16_t>(y * theCellSize.y + map.header.cellHeight / 2);
            GameRuleClass::SetPositionFromCentre(deposit);
            GameRuleClass::UpdateDrawPosition(deposit);
            theOreDepositList->AddTail(deposit);
        }
    }
}
