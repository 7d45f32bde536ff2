// Wave entry reader.
#include "media/WaveFile.h"

#include "core/ResourcePack.h"
#include "platform/Audio.h"

#include <cstring>

// Turns a named pack entry into playable PCM. Load finds the entry, ParseWaveEntry copies out its
// header, has CheckWaveHeader vet it and settles how many sample bytes to take, and only then does
// Load fill the object. From both checkers null means accepted and text is the reason for refusal,
// which Load drops, answering just 0. A wave with no sample bytes still loads.
const char* CheckWaveHeader(const WaveHeader& h)
{
    if (h.formatTag != kWaveFormatPcm) {
        return "not PCM";
    }
    if (h.channels != 1 && h.channels != 2) {
        return "neither mono nor stereo";
    }
    if (h.bitsPerSample != 8 && h.bitsPerSample != 16) {
        return "samples are neither 8 nor 16 bits";
    }
    if (h.samplesPerSec < static_cast<uint32_t>(platform::kMinPcmRate) ||
        h.samplesPerSec > static_cast<uint32_t>(platform::kMaxPcmRate)) {
        return "sample rate out of range (4,000 to 192,000 Hz)";
    }
    // Channels are 1 or 2 and bits 8 or 16 by now, so an accepted block align is 1, 2 or 4;
    // ParseWaveEntry divides by it and relies on it not being 0.
    if (h.blockAlign != h.channels * h.bitsPerSample / 8) {
        return "block align does not match channels and bits";
    }
    return nullptr;
}

const char* ParseWaveEntry(const uint8_t* entry, size_t entrySize, WaveHeader& h, uint32_t& sampleBytes)
{
    sampleBytes = 0;
    if (!entry || entrySize < static_cast<size_t>(kWaveHeaderSize)) {
        return "shorter than a wave header";
    }
    std::memcpy(&h, entry, sizeof h);
    if (const char* why = CheckWaveHeader(h)) {
        return why;
    }
    // The header's count is not trusted: a wave never reads past its entry.
    uint32_t n = h.dataSize;
    const size_t available = entrySize - kWaveHeaderSize;
    if (n > available) {
        n = static_cast<uint32_t>(available);
    }
    // With 4-byte frames, 1,003 bytes become 1,000.
    n -= n % h.blockAlign;
    // Within the memory the device may give one wave, whatever the rate.
    if (static_cast<uint64_t>(n) / h.blockAlign > static_cast<uint64_t>(kWaveMaxSeconds) * h.samplesPerSec) {
        return "plays longer than 10 minutes";
    }
    sampleBytes = n;
    return nullptr;
}

WaveFileClass::WaveFileClass(const char* name)
{
    Load(name);
}

int WaveFileClass::Load(const char* name)
{
    // Emptied before any check, so a failed reload leaves nothing of the earlier wave.
    size = 0;
    loaded = 0;
    samples.clear();
    format = WaveFormat{};
    std::memset(header, 0, sizeof header);
    if (!theResourcePack || !name) {
        return 0;
    }
    const int32_t entrySize = theResourcePack->Find(name);
    if (entrySize < 0) {
        return 0;
    }
    // Read after Find, since position is taken as the start of the entry just found.
    const uint8_t* entry = theResourcePack->View() + theResourcePack->position;
    WaveHeader h;
    uint32_t n = 0;
    if (ParseWaveEntry(entry, static_cast<size_t>(entrySize), h, n)) {
        return 0;
    }
    // Kept as stored: its dataSize can be larger than size, which has been cut.
    std::memcpy(header, entry, sizeof header);
    format.formatTag = kWaveFormatPcm;
    format.channels = h.channels;
    format.samplesPerSec = h.samplesPerSec;
    format.blockAlign = h.blockAlign;
    // At most 192,000 x 4 = 768,000, well inside 32 bits.
    format.avgBytesPerSec = h.samplesPerSec * h.blockAlign;
    format.bitsPerSample = h.bitsPerSample;
    format.extraSize = 0;
    samples.assign(entry + kWaveHeaderSize, entry + kWaveHeaderSize + n);
    size = n;
    loaded = 1;
    return 1;
}
