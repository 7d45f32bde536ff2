// Loading every sprite set of the largest default mission into the sprite catalogue, as the
// map loading does before a game starts (on a map that places every scenery kind once),
// beside a bare copy of the same pack entries (what finding and copying cost without
// reading the sets); reading the largest default map with its tile set, beside a copy of the
// two entries; one tick of the dark curtain with 200 revealing objects; and the curtain's
// drawing over one screen, beside memcpy of the screen's bytes.
#include "BenchContent.h"
#include "BenchFrame.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "core/ResourcePack.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/UnitArchitectureTable.h"
#include "map/DarkCurtain.h"
#include "map/MapGrid.h"
#include "map/MissionSprites.h"
#include "map/TileSet.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "platform/Files.h"
#include "tools/content/Content.h"
#include "tools/content/DefaultMaps.h"
#include "tools/content/InterfaceSprites.h"
#include "tools/content/KindArt.h"
#include "tools/content/KindSprites.h"
#include "tools/content/SpriteIdWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string& ContentFolder()
{
    return bench::DefaultContentFolder();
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

// The peers' work: each entry found in the pack and copied out, nothing parsed.
void CopyEntries(const std::string& pack, const std::vector<std::string>& names, std::vector<uint8_t>& buffer)
{
    ResourcePackClass entries;
    entries.Open(pack);
    for (const std::string& name : names) {
        const int32_t size = entries.Find(name.c_str());
        if (size > 0) {
            buffer.resize(static_cast<size_t>(size));
            entries.Read(buffer.data(), size);
        }
    }
    benchmark::DoNotOptimize(buffer.data());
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
        MissionSpritesClass::LoadEffectSprites(17);
        MissionSpritesClass::LoadMissionSprites();
        benchmark::DoNotOptimize(theSpriteCatalog);
        benchmark::ClobberMemory();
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
        CopyEntries(ContentFolder() + "Data4.rsc", names, buffer);
    }
}
BENCHMARK(BM_CopyMissionSpriteEntries)->Unit(benchmark::kMillisecond);

// The largest default map: skirmish map 3, 120 x 120 cells.
constexpr int kLargestMap = 3;

// The ore set in a catalogue of its own, so the map's deposits are made as in a game.
class OreScope {
public:
    OreScope() : savedCatalogue_(theSpriteCatalog), savedDeposits_(theOreDepositList)
    {
        theSpriteCatalog = new SpriteCatalogClass;
        ResourcePackClass pack;
        theResourcePack = &pack;
        pack.Open(ContentFolder() + "Data4.rsc");
        theSpriteCatalog->AddRow(Category::OreDeposit);
        theSpriteCatalog->Put(Category::OreDeposit, kOreDepositKind, new SpriteSetClass("ore.spt"));
        theResourcePack = nullptr;
        theOreDepositList = new OreDepositListClass;
    }
    ~OreScope()
    {
        delete theOreDepositList;
        delete theSpriteCatalog;
        theOreDepositList = savedDeposits_;
        theSpriteCatalog = savedCatalogue_;
        theCellSize = {24, 24};
    }

private:
    SpriteCatalogClass* savedCatalogue_;
    OreDepositListClass* savedDeposits_;
};

void BM_LoadLargestDefaultMap(benchmark::State& state)
{
    OreScope ore;
    int64_t deposits = 0;
    for (auto _ : state) {
        theResourcePack = new ResourcePackClass;
        theResourcePack->Open(ContentFolder() + "Unit.rsc");
        MapGridClass grid;
        grid.LoadTileSet(SkirmishTileSetName(kLargestMap).c_str());
        grid.LoadMap(SkirmishMapName(kLargestMap).c_str());
        delete theResourcePack;
        theResourcePack = nullptr;
        deposits = theOreDepositList->GetCount();
        benchmark::DoNotOptimize(grid.cells);
    }
    state.counters["deposits"] = static_cast<double>(deposits);
}
BENCHMARK(BM_LoadLargestDefaultMap)->Unit(benchmark::kMicrosecond);

// The peer: the same two entries found and copied out, nothing read into a grid.
void BM_CopyLargestMapEntries(benchmark::State& state)
{
    const std::vector<std::string> names = {SkirmishTileSetName(kLargestMap), SkirmishMapName(kLargestMap)};
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        CopyEntries(ContentFolder() + "Unit.rsc", names, buffer);
    }
}
BENCHMARK(BM_CopyLargestMapEntries)->Unit(benchmark::kMicrosecond);

// A 120 x 120 map under the curtain with the default game data (the kinds' sights), made
// current while it lives.
class CurtainWorld {
public:
    CurtainWorld() : oldTarget_(theTargetDir)
    {
        theTargetDir = ContentFolder();
        theGameData = new GameDataClass;
        grid.width = 120;
        grid.height = 120;
        grid.AllocateCells();
        grid.curtainOn = 1;
        theMapGrid = &grid;
    }
    ~CurtainWorld()
    {
        theMapGrid = nullptr;
        delete theGameData;
        theGameData = nullptr;
        theTargetDir = oldTarget_;
    }
    CurtainWorld(const CurtainWorld&) = delete;
    CurtainWorld& operator=(const CurtainWorld&) = delete;

    MapGridClass grid;

private:
    std::string oldTarget_;
};

// One world tick of the curtain on a 120 x 120 map: the visibility reset of the grid's
// per-tick pass, then 200 objects of five kinds (sights 4 to 12) spread over the map reveal,
// and the edges are smoothed.
void BM_CurtainUpdate200(benchmark::State& state)
{
    CurtainWorld world;
    MapGridClass& grid = world.grid;
    DarkCurtainClass curtain;
    struct Kind {
        int16_t category;
        int16_t kind;
    };
    const Kind kKinds[] = {{2, 430}, {5, 570}, {5, 610}, {4, 310}, {3, 35}};
    std::vector<std::unique_ptr<GameObjectClass>> objects;
    RandomClass spread(7, 1, 120);
    for (int32_t i = 0; i < 200; ++i) {
        const Kind& k = kKinds[i % 5];
        auto o = std::make_unique<GameObjectClass>(k.category, k.kind, nullptr, 0, 0, 0, 0);
        o->centreX = static_cast<int16_t>(spread.DrawIndex() * 24 + 12);
        o->centreY = static_cast<int16_t>(spread.DrawIndex() * 24 + 12);
        o->lifeState = LifeState::Alive;
        objects.push_back(std::move(o));
    }
    for (auto _ : state) {
        grid.BeginFrame();
        for (const auto& o : objects) {
            curtain.RevealAround(o.get());
        }
        curtain.SmoothEdges();
        benchmark::DoNotOptimize(grid.cells);
    }
}
BENCHMARK(BM_CurtainUpdate200)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The map window's curtain layers over one 640 x 480 screen of a 120 x 120 map: 60 of the
// local side's objects in the middle of the screen revealed one tick, moved four cells east
// and revealed again (so that a ring they saw before is greyed now), the edges smoothed;
// then, as the map window draws them, the greying and then the curtain of the 27 x 21 cells
// in view, plain forms inside and clipped ones on the border (the view starts 7 and 13
// pixels into its first cells), uncovered and seen cells skipped.
void BM_CurtainDrawScreen(benchmark::State& state)
{
    CurtainWorld world;
    MapGridClass& grid = world.grid;
    {
        DarkCurtainClass curtain;
        RandomClass spread(11, 1, 9);
        std::vector<std::unique_ptr<GameObjectClass>> objects;
        grid.BeginFrame();
        for (int32_t i = 0; i < 60; ++i) {
            auto o = std::make_unique<GameObjectClass>(i % 2 ? 2 : 5, i % 2 ? 430 : 570, nullptr, 0, 0, 0, 0);
            o->centreX = static_cast<int16_t>((46 + spread.DrawIndex() + i % 3) * 24 + 12);
            o->centreY = static_cast<int16_t>((52 + spread.DrawIndex()) * 24 + 12);
            o->lifeState = LifeState::Alive;
            curtain.RevealAround(o.get());
            objects.push_back(std::move(o));
        }
        grid.BeginFrame();
        for (const auto& o : objects) {
            o->centreX = static_cast<int16_t>(o->centreX + 4 * 24);
            curtain.RevealAround(o.get());
        }
        curtain.SmoothEdges();
        // The edge shapes the map view writes before it draws: an uncovered (seen) cell next
        // to a dark (unseen) one gets one of the 18 shapes.
        auto touches = [&grid](int32_t x, int32_t y, bool curtainLayer) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const MapCellClass* n = grid.GetCell(x + dx, y + dy);
                    if (n && (curtainLayer ? n->curtainByte : n->visibilityByte) == 0) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (int32_t x = 1; x < 119; ++x) {
            for (int32_t y = 1; y < 119; ++y) {
                MapCellClass* cell = grid.GetCell(x, y);
                const uint8_t shape = static_cast<uint8_t>(1 + (x * 7 + y * 3) % 18);
                if (cell->curtainByte == kCellUncovered && touches(x, y, true)) {
                    cell->curtainByte = shape;
                }
                if (cell->visibilityByte == kCellUncovered && touches(x, y, false)) {
                    cell->visibilityByte = shape;
                }
            }
        }

        bench::Frame frame;
        const ClipRect view{0, 0, 640, 480};
        const PointClass origin{40 * 24 + 7, 45 * 24 + 13};
        const MapWindowView window{view, origin};
        const int32_t first[2] = {origin.x / 24, origin.y / 24};
        const int32_t last[2] = {(origin.x + view.width - 1) / 24, (origin.y + view.height - 1) / 24};
        int64_t dark = 0;
        int64_t edges = 0;
        int64_t greyed = 0;
        for (auto _ : state) {
            dark = edges = greyed = 0;
            for (int pass = 0; pass < 2; ++pass) {
                for (int32_t x = first[0]; x <= last[0]; ++x) {
                    for (int32_t y = first[1]; y <= last[1]; ++y) {
                        const MapCellClass* cell = grid.GetCell(x, y);
                        const bool border = x == first[0] || x == last[0] || y == first[1] || y == last[1];
                        if (pass == 0 && cell->visibilityByte != kCellUncovered && cell->curtainByte != 0) {
                            border ? curtain.DrawFogCellClipped(window, x, y)
                                   : curtain.DrawFogCell(window, x, y);
                            ++greyed;
                        }
                        if (pass == 1 && cell->curtainByte != kCellUncovered) {
                            border ? curtain.DrawCurtainCellClipped(window, x, y)
                                   : curtain.DrawCurtainCell(window, x, y);
                            ++(cell->curtainByte == 0 ? dark : edges);
                        }
                    }
                }
            }
            benchmark::DoNotOptimize(frame.pixels.data());
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(state.iterations() * 640 * 480);
        state.counters["cells"] = static_cast<double>((last[0] - first[0] + 1) * (last[1] - first[1] + 1));
        state.counters["dark"] = static_cast<double>(dark);
        state.counters["edges"] = static_cast<double>(edges);
        state.counters["greyed"] = static_cast<double>(greyed);
    }
}
BENCHMARK(BM_CurtainDrawScreen)->Unit(benchmark::kMicrosecond);

// The peer: the screen's bytes in one memcpy, buffers placed as the game's are.
void BM_MemcpyCurtainScreen(benchmark::State& state)
{
    bench::AlignedBytes source(640 * 480);
    bench::AlignedBytes screen(640 * 480, bench::kTargetOffset);
    for (auto _ : state) {
        std::memcpy(screen.data(), source.data(), source.size());
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_MemcpyCurtainScreen)->Unit(benchmark::kMicrosecond);

} // namespace
