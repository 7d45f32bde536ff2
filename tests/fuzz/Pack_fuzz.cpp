// Resource packs: the directory, the lookup of every entry by its name, its first and last
// byte.
#include "FuzzSupport.h"

#include "core/ResourcePack.h"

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
        if (n > 0) {
            sum += pack.View()[pack.position] + pack.View()[pack.position + n - 1];
        }
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
