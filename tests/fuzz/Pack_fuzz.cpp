// Resource packs: the directory, the lookup of every entry by its name, its first and last
// byte.
#include "core/ResourcePack.h"
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "tools/content/PackWriter.h"

#include <string>
#include <vector>

// The input is written out as a pack file, opened, and walked entry by entry, each one looked up
// again by the name its own directory gives. The sum goes into the result so that the byte reads
// count as used.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("input.rsc", data, size);
    ResourcePackClass pack;
    if (!pack.Open(path)) {
        return 0;
    }
    uint32_t sum = 0;
    for (int32_t i = 0; i < pack.GetCount(); ++i) {
        const int32_t n = pack.Find(pack.GetEntryName(i));
        // Find leaves the entry's start in pack.position; an empty entry has no first or last byte
        // to read.
        if (n > 0) {
            sum += pack.View()[pack.position] + pack.View()[pack.position + n - 1];
        }
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    PackWriterClass pack;
    pack.AddEntry("Hangul.fnt", std::vector<uint8_t>(40, 1));
    pack.AddEntry("map.pal", std::vector<uint8_t>(768, 2));
    pack.AddEntry("Empty.spt", std::vector<uint8_t>());
    // The second seed is a pack with no entries at all.
    std::vector<std::vector<uint8_t>> seeds = {pack.Bytes(), PackWriterClass().Bytes()};
    return seeds;
}
