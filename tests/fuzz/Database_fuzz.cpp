// Databases: the engine on the bytes as a file, its page check, then every table of the game
// read through the game's recordsets (the checker's reading, which is the loaders').
#include "data/TableSchema.h"
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "tools/content/Content.h"
#include "tools/content/DbWriter.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("Data1.rsc", data, size);
    std::string out;
    std::string error;
    CheckDatabase(path, out, error);
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds;
    DbWriterClass writer;
    writer.AddTable(*FindTableSchema("[DarkCurtain]"));
    writer.AddRow("[DarkCurtain]", {1, 1});
    writer.AddRow("[DarkCurtain]", {2, 0});
    writer.AddTable(*FindTableSchema("[MissionName]"));
    writer.AddRow("[MissionName]", {1, "name"});
    std::vector<uint8_t> bytes;
    std::string error;
    if (writer.Bytes(bytes, error)) {
        seeds.push_back(bytes);
    }
    fuzz::AddFileSeeds(seeds, "Data2.rsc");
    fuzz::AddFileSeeds(seeds, "Data3.rsc");
    return seeds;
}
