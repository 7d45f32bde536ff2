// Linked into the libFuzzer build of every target: with TARNVALE_FUZZ_SEEDS naming a folder,
// the target writes its seed inputs there before fuzzing starts, so scripts/fuzz.sh can give
// libFuzzer the same first inputs as the driver of ordinary builds.
#include "fuzz/FuzzDriver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("TARNVALE_FUZZ_SEEDS");
    if (!folder || !folder[0]) {
        return 0;
    }
    const std::vector<std::vector<uint8_t>> seeds = SeedInputs();
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string path = std::string(folder) + "/seed-" + std::to_string(i);
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(seeds[i].data(), 1, seeds[i].size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
