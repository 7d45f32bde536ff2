// Wave entries: the reader through a pack, then the copy the sound device gets, as the
// sound manager makes it for every preloaded wave.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "media/WaveFile.h"
#include "platform/Audio.h"
#include "tools/content/WaveWriter.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool audio = platform::OpenAudio();
    fuzz::Quiet();
    if (!fuzz::OpenPackWith("Sound.wav", data, size)) {
        return 0;
    }
    WaveFileClass wave("Sound.wav");
    fuzz::ClosePack();
    if (!audio || !wave.IsLoaded()) {
        return 0;
    }
    const WaveFormat& f = wave.GetFormat();
    const platform::PcmFormat pcm{f.channels, static_cast<int32_t>(f.samplesPerSec), f.bitsPerSample};
    const int id = platform::CreateWave(pcm, wave.GetData(), wave.GetSize());
    platform::DestroyWave(id);
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds = {MakeWave(1, 11025, 8, std::vector<uint8_t>(500, 128)),
                                               MakeWave(2, 22050, 16, std::vector<uint8_t>(400, 7))};
    fuzz::AddPackSeeds(seeds, ".wav");
    return seeds;
}
