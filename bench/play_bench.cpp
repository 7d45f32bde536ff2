// One play frame of the main map window: mission 1's default map and sprite sets, 300
// objects of its unit and building kinds spread over the view, the curtain uncovered round a
// third of them a tick ago and round the same units moved on now (so both the edge pieces
// and the fog of what they saw before show). Per frame, as the play screen does it: the
// object renderer's buckets emptied and refilled, then the map window drawn over the
// 513 x 461 map area (curtain edges, tiles, ripples, ore, objects, fog and curtain). Beside
// it the peer: the view's bytes copied with one memcpy; the frame's counter "ratio" is the
// frame's time over the copy's, measured in the same run.
#include "BenchContent.h"
#include "BenchFrame.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "core/ResourcePack.h"
#include "core/Vocabulary.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "data/WindowDefine.h"
#include "kinds/ObjectKind.h"
#include "map/DarkCurtain.h"
#include "map/MapGrid.h"
#include "map/MissionSprites.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "play/MapWindow.h"
#include "play/control/ObjectRenderer.h"
#include "tools/content/Content.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kObjects = 300;
constexpr int32_t kViewWidth = 513;
constexpr int32_t kViewHeight = 461;

// The world of the frame, made once: game data, mission 1's sprites and map, the objects,
// the curtain, the window and the renderer; everything put back when it goes.
class PlayFrameWorld {
public:
    PlayFrameWorld()
        : oldTarget_(theTargetDir), oldMission_(theMissionNumber), oldCell_(theCellSize),
          oldSight_(theLineOfSight)
    {
        theTargetDir = bench::DefaultContentFolder();
        theMissionNumber = 1;
        theLineOfSight = 1;
        theGameData = new GameDataClass;
        theOreDepositList = new OreDepositListClass;
        const DefaultMissionFiles files = DefaultMissionFileNames(1);
        {
            ResourcePackClass pack;
            theResourcePack = &pack;
            pack.Open(theTargetDir + "Data4.rsc");
            theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
            theSpriteCatalog->spriteIdTable->Read(files.spriteIds.c_str());
            MissionSpritesClass::LoadEffectSprites(17);
            MissionSpritesClass::LoadMissionSprites();
            theResourcePack = nullptr;
        }
        {
            ResourcePackClass pack;
            theResourcePack = &pack;
            pack.Open(theTargetDir + "Unit.rsc");
            grid.LoadTileSet(files.tile.c_str());
            grid.LoadMap(files.map.c_str());
            theResourcePack = nullptr;
        }
        grid.curtainOn = 1;
        theMapGrid = &grid;
        curtain = std::make_unique<DarkCurtainClass>();
        theDarkCurtain = curtain.get();

        WindowDefineClass definition;
        definition.WindowName = "MapOneWindow";
        definition.StartX = 0;
        definition.StartY = 19;
        definition.XSize = kViewWidth;
        definition.YSize = kViewHeight;
        window = std::make_unique<MapWindowClass>(nullptr, definition);
        window->Maximise();
        window->ResetViewport();
        window->CenterOn(grid.width * theCellSize.x / 2, grid.height * theCellSize.y / 2);

        // The kinds the mission has sprites for: units and buildings.
        struct Shown {
            int16_t category;
            int16_t kind;
            SpriteSetClass* set;
        };
        std::vector<Shown> shown;
        for (int16_t category : {Category::Vehicle, Category::Infantry, Category::Building}) {
            ObjectListClass* row = theSpriteCatalog->GetRow(category);
            ObjectListClass::Position pos = row ? row->GetHeadPosition() : nullptr;
            while (pos) {
                int32_t kind = 0;
                auto* set = static_cast<SpriteSetClass*>(row->GetNext(pos, &kind));
                if (set && set->GetFrame(0, 0, 0)) {
                    shown.push_back({category, static_cast<int16_t>(kind), set});
                }
            }
        }
        RandomClass spread(7, 1, 1000);
        const int32_t left = window->viewport.originX;
        const int32_t top = window->viewport.originY;
        grid.BeginFrame();
        for (int32_t i = 0; i < kObjects && !shown.empty(); ++i) {
            const Shown& s = shown[static_cast<size_t>(i) % shown.size()];
            const int32_t x = left + spread.DrawIndex() * (kViewWidth - 24) / 1000;
            const int32_t y = top + spread.DrawIndex() * (kViewHeight - 24) / 1000;
            auto object = std::make_unique<GameObjectClass>(
                s.category, s.kind, s.set, x, y, static_cast<int16_t>(i % 8), static_cast<uint8_t>(i % 8));
            object->kindObject = &kind;
            object->lifeState = LifeState::Alive;
            object->hitPoints = 50;
            SpriteRuleClass::UpdateDrawPosition(object.get());
            objects.push_back(std::move(object));
        }
        // A third of them saw round them a tick ago and have moved on three cells since.
        for (size_t i = 0; i < objects.size(); i += 3) {
            curtain->RevealAround(objects[i].get());
        }
        grid.BeginFrame();
        for (size_t i = 0; i < objects.size(); i += 3) {
            objects[i]->centreX = static_cast<int16_t>(objects[i]->centreX + 3 * theCellSize.x);
            curtain->RevealAround(objects[i].get());
        }
        theObjectRenderer = &renderer;
    }
    ~PlayFrameWorld()
    {
        theObjectRenderer = nullptr;
        objects.clear();
        window.reset();
        theDarkCurtain = nullptr;
        curtain.reset();
        theMapGrid = nullptr;
        delete theOreDepositList;
        theOreDepositList = nullptr;
        delete theGameData;
        theGameData = nullptr;
        theTargetDir = oldTarget_;
        theMissionNumber = oldMission_;
        theCellSize = oldCell_;
        theLineOfSight = oldSight_;
    }
    PlayFrameWorld(const PlayFrameWorld&) = delete;
    PlayFrameWorld& operator=(const PlayFrameWorld&) = delete;

    // One frame: the buckets refilled, the window drawn.
    void Frame()
    {
        renderer.ClearBuckets();
        for (const auto& object : objects) {
            renderer.AddObject(object.get());
        }
        window->Draw();
    }

    MapGridClass grid;
    std::unique_ptr<DarkCurtainClass> curtain;
    std::unique_ptr<MapWindowClass> window;
    ObjectKindClass kind;
    std::vector<std::unique_ptr<GameObjectClass>> objects;
    ObjectRendererClass renderer;

private:
    std::string oldTarget_;
    int32_t oldMission_;
    PointClass oldCell_;
    int32_t oldSight_;
};

// Microseconds of one memcpy of the view's bytes, the best of many.
double MemcpyViewMicroseconds()
{
    bench::AlignedBytes source(kViewWidth * kViewHeight);
    bench::AlignedBytes target(kViewWidth * kViewHeight, bench::kTargetOffset);
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) {
            std::memcpy(target.data(), source.data(), source.size());
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        }
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count() / 50);
    }
    return best;
}

void BM_PlayFrame(benchmark::State& state)
{
    bench::Frame frame;
    PlayFrameWorld world;
    for (auto _ : state) {
        world.Frame();
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kViewWidth * kViewHeight);
    // The frame's own time, measured again beside the peer's so that the ratio compares two
    // figures of the same moment.
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 50;
    for (int i = 0; i < kFrames; ++i) {
        world.Frame();
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFrames;
    const double copyUs = MemcpyViewMicroseconds();
    state.counters["objects"] = static_cast<double>(world.objects.size());
    state.counters["frame_us"] = frameUs;
    state.counters["memcpy_us"] = copyUs;
    state.counters["ratio"] = copyUs > 0 ? frameUs / copyUs : 0;
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

// The peer: the view's bytes in one memcpy, buffers placed as the game's are.
void BM_MemcpyPlayView(benchmark::State& state)
{
    bench::AlignedBytes source(kViewWidth * kViewHeight);
    bench::AlignedBytes target(kViewWidth * kViewHeight, bench::kTargetOffset);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kViewWidth * kViewHeight);
}
BENCHMARK(BM_MemcpyPlayView)->Unit(benchmark::kMicrosecond);

} // namespace
