// Wave writer.
#include "tools/content/WaveWriter.h"

#include "media/WaveFile.h"

#include <cmath>
#include <cstring>

// Builds wave entries in memory: the two converters turn floating-point samples into 8-bit or
// 16-bit bytes, and MakeWave puts a filled-in PCM header in front of such bytes without altering
// them.
std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample,
                              const std::vector<uint8_t>& samples)
{
    WaveHeader h{};
    std::memcpy(h.riff, "RIFF", 4);
    // The RIFF size leaves out the tag and the size field itself, 8 bytes: 1000 sample bytes after
    // the 44-byte header give 1036.
    h.riffSize = static_cast<uint32_t>(samples.size() + kWaveHeaderSize - 8);
    std::memcpy(h.waveFmt, "WAVEfmt ", 8);
    h.formatSize = 16;
    h.formatTag = kWaveFormatPcm;
    h.channels = channels;
    h.samplesPerSec = samplesPerSecond;
    h.blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    // Needs the block size set just before: 16-bit mono at 22050 samples per second gives 22050 x
    // 2 = 44100.
    h.avgBytesPerSec = samplesPerSecond * h.blockAlign;
    h.bitsPerSample = bitsPerSample;
    std::memcpy(h.data, "data", 4);
    h.dataSize = static_cast<uint32_t>(samples.size());
    std::vector<uint8_t> out(sizeof h + samples.size());
    std::memcpy(out.data(), &h, sizeof h);
    if (!samples.empty()) {
        std::memcpy(out.data() + sizeof h, samples.data(), samples.size());
    }
    return out;
}

namespace {

double Clamp(double v)
{
    return v > 1 ? 1 : (v < -1 ? -1 : v);
}

} // namespace

std::vector<uint8_t> ToUnsigned8(const std::vector<double>& values)
{
    std::vector<uint8_t> out(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Zero becomes 128, -1 becomes 1 and 1 becomes 255; values beyond that range are clamped
        // first.
        out[i] = static_cast<uint8_t>(std::lround(128 + Clamp(values[i]) * 127));
    }
    return out;
}

std::vector<uint8_t> ToSigned16(const std::vector<double>& values)
{
    std::vector<uint8_t> out(values.size() * 2);
    for (size_t i = 0; i < values.size(); ++i) {
        // The scale is symmetric: -1 gives -32767, so -32768 does not occur.
        const int16_t v = static_cast<int16_t>(std::lround(Clamp(values[i]) * 32767));
        out[2 * i] = static_cast<uint8_t>(v & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
    }
    return out;
}
