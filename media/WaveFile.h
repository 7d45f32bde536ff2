// One wave entry of "Data4.rsc": the 44-byte RIFF/WAVE header and its PCM samples.
//
// Layout, little-endian (the canonical header; chunk tags and sizes are not looked at):
//   0x00  char[4]  "RIFF"
//   0x04  uint32   file size - 8
//   0x08  char[8]  "WAVEfmt "
//   0x10  uint32   16, the format chunk's size
//   0x14  uint16   format tag: 1 = PCM, the only one played
//   0x16  uint16   channels (1 or 2)
//   0x18  uint32   samples per second (4,000 to 192,000)
//   0x1C  uint32   bytes per second (recomputed from rate x block align)
//   0x20  uint16   block align = channels x bits / 8
//   0x22  uint16   bits per sample (8 unsigned or 16 signed)
//   0x24  char[4]  "data"
//   0x28  uint32   sample byte count
//   0x2C  the samples
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kWaveHeaderSize = 44;
// The longest wave that is loaded: at the device's rate it stays within its memory limit.
constexpr uint32_t kWaveMaxSeconds = 600;
constexpr uint16_t kWaveFormatPcm = 1;

struct WaveHeader {
    char riff[4];            // 0x00
    uint32_t riffSize;       // 0x04
    char waveFmt[8];         // 0x08
    uint32_t formatSize;     // 0x10
    uint16_t formatTag;      // 0x14
    uint16_t channels;       // 0x16
    uint32_t samplesPerSec;  // 0x18
    uint32_t avgBytesPerSec; // 0x1C
    uint16_t blockAlign;     // 0x20
    uint16_t bitsPerSample;  // 0x22
    char data[4];            // 0x24
    uint32_t dataSize;       // 0x28
};
static_assert(sizeof(WaveHeader) == kWaveHeaderSize, "wave header is 44 bytes");

// The format as the sound device takes it (the 18-byte WAVEFORMATEX of the header).
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// Why a wave header is refused, or null when it is plain PCM that the device plays.
const char* CheckWaveHeader(const WaveHeader& header);
// Reads the header of a wave entry of `entrySize` bytes and the byte count of its samples:
// the header's count, cut to what the entry holds and to whole sample frames. Why the
// entry is refused, or null.
const char* ParseWaveEntry(const uint8_t* entry, size_t entrySize, WaveHeader& header, uint32_t& sampleBytes);

class WaveFileClass {
public:
    // Clears the fields and loads the entry from theResourcePack.
    explicit WaveFileClass(const char* name);
    ~WaveFileClass() = default;
    WaveFileClass(const WaveFileClass&) = delete;
    WaveFileClass& operator=(const WaveFileClass&) = delete;

    // 0 when theResourcePack has no such entry or the entry is not a PCM wave; else reads
    // the header and the samples (at most what the entry holds) and answers 1.
    int Load(const char* name);
    uint32_t GetSize() const { return size; }
    const WaveFormat& GetFormat() const { return format; }
    const uint8_t* GetData() const { return samples.data(); }
    int IsLoaded() const { return loaded; }

    // Byte count of the samples: the header's, cut to what the entry holds and to whole
    // sample frames.
    uint32_t size = 0;
    int32_t loaded = 0;
    std::vector<uint8_t> samples;
    WaveFormat format;
    uint8_t header[kWaveHeaderSize] = {};
};
