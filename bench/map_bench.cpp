// Loading every sprite set of the largest default mission into the sprite catalogue, as the
// map loading does before a game starts (on a map that places every scenery kind once),
// beside a bare copy of the same pack entries (what finding and copying cost without
// reading the sets).
#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/UnitArchitectureTable.h"
#include "map/MapGrid.h"
#include "platform/Files.h"
#include "tools/content/Content.h"
#include "tools/content/KindArt.h"
#include "tools/content/KindSprites.h"
#include "tools/content/SpriteIdWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The default databases and the mission sets, written once into a folder of their own.
const std::string& ContentFolder()
{
    static const std::string dir = [] {
        std::string d = "/tmp/tarnvale-bench-map." + std::to_string(getpid()) + "/";
        platform::MakeDirectories(d);
        ContentBuild build;
        build.dir = d;
        BuildDatabases(build);
        BuildKindSprites(build);
        BuildSpriteIds(build);
        build.data4.WriteFile(d + "Data4.rsc");
        return d;
    }();
    return dir;
}

// The default mission whose availability rows allow the most kinds.
int32_t LargestMission()
{
    int32_t best = 0;
    int32_t bestCount = -1;
    for (int mission : DefaultMissionNumbers()) {
        const ObjectListClass* rows = theUnitArchitectureTable->GetIndex()->GetRow(mission);
        int32_t flags[kUnitFlagCount] = {};
        ObjectListClass::Position pos = rows ? rows->GetHeadPosition() : nullptr;
        while (pos) {
            const auto* row = static_cast<const UnitArchitectureRowClass*>(rows->GetNext(pos));
            for (int f = 0; f < kUnitFlagCount; ++f) {
                flags[f] |= row->Flags[f];
            }
        }
        int32_t count = 0;
        for (int32_t f : flags) {
            count += f != 0 ? 1 : 0;
        }
        if (count > bestCount) {
            best = mission;
            bestCount = count;
        }
    }
    return best;
}

class GameDataScope {
public:
    GameDataScope() : oldTarget_(theTargetDir), oldMission_(theMissionNumber)
    {
        theTargetDir = ContentFolder();
        theGameData = new GameDataClass;
        theMissionNumber = LargestMission();
        ResourcePackClass pack;
        theResourcePack = &pack;
        pack.Open(ContentFolder() + "Data4.rsc");
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        theSpriteCatalog->spriteIdTable->Read(DefaultMissionFileNames(theMissionNumber).spriteIds.c_str());
        theResourcePack = nullptr;
        grid_.ownedRecords = new MapObjectListClass;
        for (int32_t i = 0; i < kKindArtCount; ++i) {
            int32_t group = 0;
            int32_t index = 0;
            if (kKindArt[i].category == 9 && FindDefaultSpriteId(9, kKindArt[i].id, &group, &index)) {
                auto* record = new MapObjectRecordClass;
                record->spriteIdRow = group;
                record->spriteIdColumn = index;
                grid_.ownedRecords->Append(record);
            }
        }
        theMapGrid = &grid_;
    }
    ~GameDataScope()
    {
        theMapGrid = nullptr;
        delete theGameData;
        theGameData = nullptr;
        theTargetDir = oldTarget_;
        theMissionNumber = oldMission_;
    }

private:
    std::string oldTarget_;
    int32_t oldMission_;
    MapGridClass grid_;
};

void BM_LoadMissionSprites(benchmark::State& state)
{
    GameDataScope scope;
    int64_t sets = 0;
    for (auto _ : state) {
        theResourcePack = new ResourcePackClass;
        theResourcePack->Open(ContentFolder() + "Data4.rsc");
        theGameData->LoadEffectSprites(17);
        theGameData->LoadMissionSprites();
        theResourcePack->Close();
        delete theResourcePack;
        theResourcePack = nullptr;
        state.PauseTiming();
        sets = 0;
        for (int32_t row : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 24, 25, 26}) {
            sets += theSpriteCatalog->GetColumnCount(row) > 0 ? theSpriteCatalog->GetColumnCount(row) : 0;
        }
        theSpriteCatalog->UnloadGameSprites();
        state.ResumeTiming();
    }
    state.counters["sets"] = static_cast<double>(sets);
    state.counters["mission"] = theMissionNumber;
}
BENCHMARK(BM_LoadMissionSprites)->Unit(benchmark::kMillisecond);

// The peer: every mission set's entry found in the pack and copied out, nothing parsed.
void BM_CopyMissionSpriteEntries(benchmark::State& state)
{
    const std::vector<std::string> names = MissionSpriteFileNames();
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        ResourcePackClass pack;
        pack.Open(ContentFolder() + "Data4.rsc");
        for (const std::string& name : names) {
            const int32_t size = pack.Find(name.c_str());
            if (size > 0) {
                buffer.resize(static_cast<size_t>(size));
                pack.Read(buffer.data(), size);
            }
        }
        benchmark::DoNotOptimize(buffer.data());
        pack.Close();
    }
}
BENCHMARK(BM_CopyMissionSpriteEntries)->Unit(benchmark::kMillisecond);

} // namespace
