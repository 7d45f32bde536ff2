// Settings files: every key the game reads, then a write back into the same file.
#include "FuzzSupport.h"

#include "platform/Profile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("tarncfg.ini", data, size);
    int sum = 0;
    for (const char* key : {"WaveVolume", "MusicVolume", "MusicTrack", "GameSpeed", "FirstGamePlay"}) {
        sum += platform::GetPrivateProfileInt("Tarnvale", key, 70, path);
    }
    const std::string target = platform::GetPrivateProfileString("Tarnvale", "TargetDir", "", SIZE_MAX, path);
    platform::WritePrivateProfileString("Tarnvale", "TargetDir", (target + "\\").c_str(), path);
    platform::WritePrivateProfileString("Tarnvale", "FirstGamePlay", "1", path);
    return sum == INT32_MIN ? 1 : 0;
}
