// The mission map loader.
#include "map/MapManager.h"

#include "core/Globals.h"
#include "core/PathName.h"
#include "core/ResourcePack.h"
#include "core/StateRequest.h"
#include "data/GameData.h"
#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "kinds/KindCatalog.h"
#include "map/MapGrid.h"
#include "map/MissionSprites.h"
#include "media/ColourTables.h"
#include "media/Display.h"
#include "missions/MissionEndCheck.h"
#include "objects/Effect.h"
#include "objects/ObjectPool.h"
#include "objects/OreDepositList.h"
#include "objects/rules/GameRule.h"
#include "platform/App.h"
#include "players/PlayerList.h"

#include <string>

namespace {

// Opens a pack as theResourcePack; the pack stays even when it does not open, so that
// every lookup in it just finds nothing.
void OpenPack(const std::string& path)
{
    delete theResourcePack;
    theResourcePack = new ResourcePackClass;
    theResourcePack->Open(path);
}

void ClosePack()
{
    if (theResourcePack) {
        theResourcePack->Close();
        delete theResourcePack;
        theResourcePack = nullptr;
    }
}

std::string PackPath(bool unitPack)
{
    PathNameClass fallback;
    const PathNameClass& paths = thePathName ? *thePathName : fallback;
    return unitPack ? paths.GetUnitPackPath() : paths.GetResourcePackPath();
}

// Back to the front end, the game world reset on the way: the game flow acts on it at the
// start of the next frame, before the unfinished game runs.
void RequestFrontEnd()
{
    constexpr int32_t kSwitchScreen = 2;
    constexpr intptr_t kFrontEndScreen = 2;
    constexpr int32_t kResetWorld = 3;
    theStateRequest.type = kSwitchScreen;
    theStateRequest.subType = kFrontEndScreen;
    theStateRequest.parameter = kResetWorld;
    theStateRequest.value1 = kResetWorld;
}

// Stops a load: whatever the grid holds goes, the front end is asked for.
int Refuse(const std::string& message)
{
    if (!message.empty()) {
        platform::ShowMessageBox(message);
    }
    if (theMapGrid) {
        theMapGrid->width = 0;
        theMapGrid->height = 0;
        theMapGrid->AllocateCells();
    }
    if (theOreDepositList) {
        theOreDepositList->DeleteAll();
    }
    RequestFrontEnd();
    return 0;
}

} // namespace

MapManagerClass::MapManagerClass(ScreenClass* newOwner) : owner(newOwner)
{
    theMapGrid = nullptr;
}

MapManagerClass::~MapManagerClass()
{
    delete theMapGrid;
    theMapGrid = nullptr;
}

int MapManagerClass::LoadMission(int32_t missionNumber, int32_t countryType)
{
    return LoadMissionData(missionNumber, countryType);
}

int MapManagerClass::LoadMissionData(int32_t missionNumber, int32_t countryType)
{
    // 1. The grid, its seat points from the cell size in effect now.
    if (!theMapGrid) {
        theMapGrid = new MapGridClass;
    }

    // 2. The mission's rows. Both must exist before anything is loaded for it.
    const std::string mission = std::to_string(missionNumber);
    const MissionRowClass* row =
        theMissionTable
            ? theMissionTable->GetRow(static_cast<int16_t>(missionNumber), static_cast<int16_t>(countryType))
            : nullptr;
    if (!row) {
        return Refuse("Mission " + mission + " of side " + std::to_string(countryType) +
                      " has no [Mission] row; the mission cannot be played.");
    }
    // Every player's kind tables are made from the availability row of the mission and its
    // side: without one the side could have no kinds at all.
    if (!KindCatalogClass::HasAvailabilityRow(missionNumber, countryType)) {
        return Refuse("Mission " + mission + " of side " + std::to_string(countryType) +
                      " has no [UnitArchitecture] row; the mission cannot be played.");
    }
    const DarkCurtainRowClass* curtain =
        theDarkCurtainTable ? theDarkCurtainTable->Find(missionNumber) : nullptr;
    if (!curtain) {
        return Refuse("Mission " + mission + " has no [DarkCurtain] row; the mission cannot be played.");
    }
    // Copied: the tables stay, but nothing below needs to rely on it.
    const std::string spriteIdFile = row->SpriteIdFile;
    const std::string tileName = row->Tile;
    const std::string mapName = row->Map;
    const int32_t curtainOn = curtain->DarkCurtain;

    // 3. The end check of this mission replaces the last one.
    delete theMissionEndCheck;
    theMissionEndCheck = new MissionEndCheckClass(static_cast<int16_t>(missionNumber));

    // 4 to 9. From "Data4.rsc": the palette, the colour tables, the sprite ids, the ore.
    OpenPack(PackPath(false));
    if (theDisplay) {
        theDisplay->LoadPalette(kMissionPaletteEntry);
    }
    GameRuleClass::LoadTranslucencyTable(kTranslucencyEntryName);
    GameRuleClass::LoadLightTable(kLightEntryName);
    GameRuleClass::LoadGreyTable(kGreyEntryName);
    if (theSpriteCatalog) {
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        theSpriteCatalog->spriteIdTable->Read(spriteIdFile.c_str());
    }
    if (theGameData) {
        MissionSpritesClass::LoadEffectSprites(Category::OreDeposit);
    }
    ClosePack();

    // 10 to 12. From "Unit.rsc": the tile set (which sets the cell size), then the map.
    OpenPack(PackPath(true));
    std::string tileSet = tileName;
    std::string map = mapName;
    const int32_t gameMode = thePlayerList ? thePlayerList->gameMode : GameMode::SinglePlayer;
    if (gameMode != GameMode::SinglePlayer) {
        tileSet = "tile" + std::to_string(theMapNumber) + ".tle";
        map = "map" + std::to_string(theMapNumber) + ".map";
    }
    const int tilesRead = theMapGrid->LoadTileSet(tileSet.c_str());
    const int mapRead = tilesRead == 0 ? 0 : theMapGrid->LoadMap(map.c_str());
    ClosePack();
    if (tilesRead == 0 || mapRead == 0) {
        // The reader has said what is wrong with the entry.
        return Refuse("");
    }

    // 13. The mission's sprite sets, which follow the map's records.
    OpenPack(PackPath(false));
    if (theGameData) {
        MissionSpritesClass::LoadMissionSprites();
    }
    ClosePack();

    // 14. A fresh object pool for the mission.
    delete theObjectPool;
    theObjectPool = new ObjectPoolClass;

    // 15. The dark curtain; without one every cell is uncovered and seen from the start.
    theMapGrid->curtainOn = curtainOn;
    if (curtainOn == 0) {
        theMapGrid->RevealAll();
    }
    return curtainOn;
}
