// Scripted input (TARNVALE_INPUT): the parser of the script's lines.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "platform/Input.h"

#include <string>
#include <vector>

// One call turns the whole input into a single script text and parses it into a fresh event list,
// so nothing carries over from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<platform::ScriptedEvent> events;
    std::string error;
    platform::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error);
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    // Covers both spellings of a key, by name and as a hex number, a negative coordinate and both
    // values of activate.
    const std::string text = "# a click and a key\n1 move 10 -20\n2 button left down\n3 button left up\n"
                             "4 key ESCAPE down\n5 key 0x41 up\n6 char 'a'\n7 text hello\n8 activate 0\n"
                             "9 activate 1\n10 close\n";
    return {std::vector<uint8_t>(text.begin(), text.end())};
}
