// What every fuzz target defines: the entry libFuzzer calls with one input, and the seed
// inputs the driver of ordinary builds starts from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> SeedInputs();
