// Lookups of the core containers: a pack's directory and an id-keyed list, each found
// through its index (with the first match of the walk), beside an ordered map's lookup of
// the same keys as the peer.
#include "BenchTemp.h"
#include "core/ObjectList.h"
#include "core/ResourcePack.h"
#include "platform/Files.h"
#include "tools/content/PackWriter.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string EntryName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "Entry%04d.spt", i);
    return name;
}

void BM_ResourcePackFind(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PackWriterClass writer;
    for (int i = 0; i < count; ++i) {
        uint8_t byte = static_cast<uint8_t>(i);
        writer.AddEntry(EntryName(i), &byte, 1);
    }
    const std::string path = bench::TempPath() + "pack.rsc";
    writer.WriteFile(path);
    ResourcePackClass pack;
    if (!pack.Open(path)) {
        state.SkipWithError("cannot open the pack");
        return;
    }
    // Upper case, so every comparison takes the case-insensitive road.
    std::string probe = EntryName(count - 1);
    for (char& c : probe) {
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack.Find(probe.c_str()));
    }
    pack.Close();
    std::remove(path.c_str());
}
BENCHMARK(BM_ResourcePackFind)->Arg(500);

// Peer: the same names folded to lower case in an ordered map.
void BM_MapFindName(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto fold = [](std::string s) {
        for (char& c : s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return s;
    };
    std::map<std::string, int> names;
    for (int i = 0; i < count; ++i) {
        names[fold(EntryName(i))] = i;
    }
    std::string probe = EntryName(count - 1);
    for (char& c : probe) {
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
    for (auto _ : state) {
        auto it = names.find(fold(probe));
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_MapFindName)->Arg(500);

void BM_ObjectListFind(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ObjectListClass list;
    for (int i = 0; i < count; ++i) {
        list.Add(i, new ObjectBaseClass);
    }
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Find(id));
        id = (id + 7919) % count;
    }
}
BENCHMARK(BM_ObjectListFind)->Arg(10000);

// Peer: the same ids in an ordered map.
void BM_MapFindId(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<ObjectBaseClass>> objects;
    std::map<int32_t, ObjectBaseClass*> map;
    for (int i = 0; i < count; ++i) {
        objects.push_back(std::make_unique<ObjectBaseClass>());
        map[i] = objects.back().get();
    }
    int32_t id = 0;
    for (auto _ : state) {
        auto it = map.find(id);
        benchmark::DoNotOptimize(it);
        id = (id + 7919) % count;
    }
}
BENCHMARK(BM_MapFindId)->Arg(10000);

} // namespace
