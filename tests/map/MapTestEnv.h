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
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace test {

// Fresh per-game managers (an empty ore-deposit list, a player list in mode 1) and no grid,
// pool or end check; the cell size, the colour tables, the state request, the map number and
// the curtain settings as they were are put back afterwards.
class GameWorldScope {
public:
    GameWorldScope() = default;
    ~GameWorldScope()
    {
        delete theMapGrid;
        delete theOreDepositList;
        delete theObjectPool;
        delete theMissionEndCheck;
        delete thePlayerList;
        delete theResourcePack;
    }
    GameWorldScope(const GameWorldScope&) = delete;
    GameWorldScope& operator=(const GameWorldScope&) = delete;

private:
    ScopedGlobal<MapGridClass*> grid_{theMapGrid, nullptr};
    ScopedGlobal<OreDepositListClass*> deposits_{theOreDepositList, new OreDepositListClass};
    ScopedGlobal<ObjectPoolClass*> pool_{theObjectPool, nullptr};
    ScopedGlobal<MissionEndCheckClass*> check_{theMissionEndCheck, nullptr};
    ScopedGlobal<PlayerListClass*> players_{thePlayerList, new PlayerListClass};
    ScopedGlobal<ResourcePackClass*> pack_{theResourcePack, nullptr};
    ScopedGlobal<PointClass> cellSize_{theCellSize};
    ScopedGlobal<int32_t> mapNumber_{theMapNumber};
    ScopedGlobal<int32_t> lineOfSight_{theLineOfSight};
    ScopedGlobal<std::array<uint8_t, kTranslucencyTableSize>> translucency_{theTranslucencyTable};
    ScopedGlobal<std::array<uint8_t, kLightTableSize>> light_{theLightTable};
    ScopedGlobal<std::array<uint8_t, kGreyTableSize>> grey_{theGreyTable};
    ScopedGlobal<StateRequestClass> request_{theStateRequest, StateRequestClass{}};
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
