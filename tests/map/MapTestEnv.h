// What the map loading and curtain tests share: the world a map load touches, saved before a
// test and put back after it, and packs written with the content tool's writer into a scratch
// folder and opened as theResourcePack.
#pragma once

#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "core/StateRequest.h"
#include "map/MapGrid.h"
#include "media/ColourTables.h"
#include "missions/MissionEndCheck.h"
#include "objects/ObjectPool.h"
#include "objects/OreDepositList.h"
#include "players/PlayerList.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

// Fresh per-game managers (an empty ore-deposit list, a player list in mode 1) and no grid,
// pool or end check; the cell size, the colour tables, the state request, the map number and
// the curtain settings as they were are put back afterwards.
class GameWorldScope {
public:
    GameWorldScope()
        : grid_(theMapGrid), deposits_(theOreDepositList), pool_(theObjectPool), check_(theMissionEndCheck),
          players_(thePlayerList), pack_(theResourcePack), cellSize_(theCellSize), mapNumber_(theMapNumber),
          lineOfSight_(theLineOfSight), translucency_(theTranslucencyTable), light_(theLightTable),
          grey_(theGreyTable)
    {
        request_.Copy(theStateRequest);
        theStateRequest.Clear();
        theMapGrid = nullptr;
        theObjectPool = nullptr;
        theMissionEndCheck = nullptr;
        theResourcePack = nullptr;
        theOreDepositList = new OreDepositListClass;
        thePlayerList = new PlayerListClass;
    }
    ~GameWorldScope()
    {
        delete theMapGrid;
        delete theOreDepositList;
        delete theObjectPool;
        delete theMissionEndCheck;
        delete thePlayerList;
        delete theResourcePack;
        theMapGrid = grid_;
        theOreDepositList = deposits_;
        theObjectPool = pool_;
        theMissionEndCheck = check_;
        thePlayerList = players_;
        theResourcePack = pack_;
        theCellSize = cellSize_;
        theMapNumber = mapNumber_;
        theLineOfSight = lineOfSight_;
        theTranslucencyTable = translucency_;
        theLightTable = light_;
        theGreyTable = grey_;
        theStateRequest.Copy(request_);
    }
    GameWorldScope(const GameWorldScope&) = delete;
    GameWorldScope& operator=(const GameWorldScope&) = delete;

private:
    MapGridClass* grid_;
    OreDepositListClass* deposits_;
    ObjectPoolClass* pool_;
    MissionEndCheckClass* check_;
    PlayerListClass* players_;
    ResourcePackClass* pack_;
    PointClass cellSize_;
    int32_t mapNumber_;
    int32_t lineOfSight_;
    std::array<uint8_t, kTranslucencyTableSize> translucency_;
    std::array<uint8_t, kLightTableSize> light_;
    std::array<uint8_t, kGreyTableSize> grey_;
    StateRequestClass request_;
};

// The entries written as a pack into the folder and opened as theResourcePack, which the
// GameWorldScope (or the next OpenPack) deletes.
inline void OpenPack(const ScratchDir& dir, const std::string& name, const PackWriterClass& entries)
{
    ASSERT_TRUE(entries.WriteFile(dir.File(name)));
    delete theResourcePack;
    theResourcePack = new ResourcePackClass;
    ASSERT_EQ(theResourcePack->Open(dir.File(name)), 1) << theResourcePack->LastError();
}

} // namespace test
