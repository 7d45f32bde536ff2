// Settings files: every key the game reads, then a write back into the same file.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "platform/Profile.h"

#include <cstdint>
#include <string>
#include <vector>

// The input is saved as a settings file, read key by key, and then changed in place through the
// same path. The reads come before the writes, so they see the input as it was given. The next
// input replaces the file, so the changes don't pile up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("tarncfg.ini", data, size);
    int sum = 0;
    for (const char* key : {"WaveVolume", "MusicVolume", "MusicTrack", "GameSpeed", "FirstGamePlay"}) {
        sum += platform::GetPrivateProfileInt("Tarnvale", key, 70, path);
    }
    const std::string target = platform::GetPrivateProfileString("Tarnvale", "TargetDir", "", SIZE_MAX, path);
    // The value just read goes back one backslash longer, so text taken from the input also passes
    // through the writer.
    platform::WritePrivateProfileString("Tarnvale", "TargetDir", (target + "\\").c_str(), path);
    platform::WritePrivateProfileString("Tarnvale", "FirstGamePlay", "1", path);
    return sum == INT32_MIN ? 1 : 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds;
    // The first text is plain; the second has a comment, another section and a quoted value.
    for (const std::string& text :
         {std::string("[Tarnvale]\nWaveVolume=70\nFirstGamePlay=1\nTargetDir=\\\n"),
          std::string("; a note\n[Other]\nA=1\n[Tarnvale]\nTargetDir = \"/srv/tv\"\n")}) {
        seeds.emplace_back(text.begin(), text.end());
    }
    return seeds;
}
