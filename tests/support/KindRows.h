// The game data on a folder without databases (every table empty, no message shown) and
// kind rows added to it by hand: the rows the tests of selections, orders and the mouse
// cursor read (weapon, automatic attack range, maximum hit points).
#pragma once

#include "core/Globals.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"

#include <cstdint>
#include <memory>
#include <string>

namespace test {

// Made as the game core makes it, so it makes (and later deletes) a sprite catalogue too.
inline std::unique_ptr<GameDataClass> EmptyGameData(const std::string& folder)
{
    ScopedGlobal<std::string> target(theTargetDir, folder + "/");
    MessageRecorder quiet;
    return std::make_unique<GameDataClass>();
}

inline void AddKindRow(GameDataClass* data, int16_t category, int16_t kind, int16_t weapon, int16_t reach,
                       int16_t energy)
{
    auto* r = new DataRowClass;
    r->Id = kind;
    r->Weapon1 = weapon;
    r->Autoattackrange = reach;
    r->Energy = energy;
    data->GetTable(category)->Add(kind, r);
}

} // namespace test
