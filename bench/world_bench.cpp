// Resolving object references: PlayerListClass::FindObject over 8 players of 150 objects
// each, through the kind tables' and kind objects' id indexes, beside the plain walk that
// answers the same (the player list, the catalogue's and the table's id lists, then the
// kind's objects from the head). The argument is the objects per kind: 10 (15 kinds spread
// over three tables) or 150 (one kind). Nine lookups in ten name an object that exists, one
// an object that is gone. BM_FindObjectIndexAgainstWalk runs both on the same references in
// each iteration and prints their ratio.
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "objects/GameObject.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kPlayers = 8;
constexpr int32_t kObjectsPerPlayer = 150;
constexpr int32_t kLookups = 1024;

// The world of the lookups: the players with their objects, and the references to resolve.
class ReferenceWorld {
public:
    explicit ReferenceWorld(int32_t objectsPerKind) : saved_(thePlayerList)
    {
        const int32_t kinds = kObjectsPerPlayer / objectsPerKind;
        thePlayerList = &players_;
        const int16_t categories[] = {Category::Infantry, Category::Vehicle, Category::Building};
        uint32_t id = 0;
        for (int32_t p = 0; p < kPlayers; ++p) {
            PlayerSetupRecord record;
            record.networkId = 100 + p;
            record.sideCode = p % 2 ? Side::Vizidu : Side::Earth;
            auto* player = new PlayerClass(record);
            players_.AddTail(player);
            for (int32_t k = 0; k < kinds; ++k) {
                const int16_t category = categories[k % 3];
                const int16_t kind = static_cast<int16_t>(2000 + k);
                auto* kindObject = new ObjectKindClass;
                player->kindCatalog->GetTable(category)->AddKind(kind, kindObject);
                for (int32_t i = 0; i < objectsPerKind; ++i) {
                    kindObject->AddToList(new GameObjectClass(++id, category, kind, kindObject, 0, 0, 0, 0,
                                                              player, 1001, 2, 0, 0));
                }
            }
        }
        // Lookups spread over every player and kind, the same for every run.
        uint32_t seed = 2024;
        for (int32_t i = 0; i < kLookups; ++i) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t r = seed >> 8;
            const int32_t p = static_cast<int32_t>(r % kPlayers);
            const int32_t k = static_cast<int32_t>((r / kPlayers) % kinds);
            const uint32_t first = static_cast<uint32_t>((p * kinds + k) * objectsPerKind) + 1;
            const bool gone = i % 10 == 9;
            const uint32_t objectId = gone ? 900000 + static_cast<uint32_t>(i)
                                           : first + (r >> 12) % static_cast<uint32_t>(objectsPerKind);
            lookups_.emplace_back(100 + p, categories[k % 3], static_cast<int16_t>(2000 + k), objectId);
        }
    }
    ~ReferenceWorld()
    {
        players_.DeleteAll();
        thePlayerList = saved_;
    }
    ReferenceWorld(const ReferenceWorld&) = delete;
    ReferenceWorld& operator=(const ReferenceWorld&) = delete;

    const std::vector<ObjectRefClass>& Lookups() const { return lookups_; }

private:
    PlayerListClass players_;
    PlayerListClass* saved_;
    std::vector<ObjectRefClass> lookups_;
};

// The reference resolved by walking every list from its head, first match winning.
GameObjectClass* FindByWalking(const ObjectRefClass& ref)
{
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<const PlayerClass*>(item);
        if (player->networkId != ref.playerId) {
            continue;
        }
        const auto* table = static_cast<const ObjectKindTableClass*>(player->kindCatalog->Find(ref.category));
        const auto* kind = table ? static_cast<const ObjectKindClass*>(table->Find(ref.kindId)) : nullptr;
        return kind ? kind->objects.FindByIdWalking(ref.objectId) : nullptr;
    }
    return nullptr;
}

GameObjectClass* FindIndexed(const ObjectRefClass& ref)
{
    return thePlayerList->FindObject(ref.playerId, ref.category, ref.kindId, ref.objectId);
}

template <GameObjectClass* (*Find)(const ObjectRefClass&)> void FindAll(benchmark::State& state)
{
    ReferenceWorld world(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        for (const ObjectRefClass& ref : world.Lookups()) {
            benchmark::DoNotOptimize(Find(ref));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_FindObjectWalk(benchmark::State& state)
{
    FindAll<FindByWalking>(state);
}
BENCHMARK(BM_FindObjectWalk)->Arg(10)->Arg(150);

void BM_FindObjectIndexed(benchmark::State& state)
{
    FindAll<FindIndexed>(state);
}
BENCHMARK(BM_FindObjectIndexed)->Arg(10)->Arg(150);

// Both in one loop, so the ratio compares measurements of the same moments; the two must
// find the same objects.
void BM_FindObjectIndexAgainstWalk(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    ReferenceWorld world(static_cast<int32_t>(state.range(0)));
    double walk = 0;
    double indexed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const ObjectRefClass& ref : world.Lookups()) {
            benchmark::DoNotOptimize(FindByWalking(ref));
        }
        const auto t1 = Clock::now();
        for (const ObjectRefClass& ref : world.Lookups()) {
            benchmark::DoNotOptimize(FindIndexed(ref));
        }
        const auto t2 = Clock::now();
        walk += std::chrono::duration<double, std::micro>(t1 - t0).count();
        indexed += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    for (const ObjectRefClass& ref : world.Lookups()) {
        if (FindByWalking(ref) != FindIndexed(ref)) {
            state.SkipWithError("the index and the walk disagree");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations()) * kLookups;
    state.counters["walk_ns"] = walk * 1000 / n;
    state.counters["indexed_ns"] = indexed * 1000 / n;
    state.counters["walk_per_indexed"] = indexed > 0 ? walk / indexed : 0;
}
BENCHMARK(BM_FindObjectIndexAgainstWalk)->Arg(10)->Arg(150);

} // namespace
