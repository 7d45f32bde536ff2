// Writes wave entries in the layout that WaveFileClass reads (media/WaveFile.h).
#pragma once

#include <cstdint>
#include <vector>

// A 44-byte PCM header followed by the samples.
std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample,
                              const std::vector<uint8_t>& samples);

// 8-bit unsigned mono samples from values in -1 .. 1.
std::vector<uint8_t> ToUnsigned8(const std::vector<double>& values);
// 16-bit signed little-endian mono samples from values in -1 .. 1.
std::vector<uint8_t> ToSigned16(const std::vector<double>& values);
