// Databases: the engine on the bytes as a file, its page check, then every table of the game
// read through the game's recordsets (the checker's reading, which is the loaders').
#include "FuzzSupport.h"

#include "tools/content/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("Data1.rsc", data, size);
    std::string out;
    std::string error;
    CheckDatabase(path, out, error);
    return 0;
}
