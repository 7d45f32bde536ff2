// Scripted input (TARNVALE_INPUT): the parser of the script's lines.
#include "FuzzSupport.h"

#include "platform/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<platform::ScriptedEvent> events;
    std::string error;
    platform::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error);
    return 0;
}
