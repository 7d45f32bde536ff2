// The driver of fuzz targets outside libFuzzer: with file arguments it runs each file once
// (to replay what libFuzzer found); without, it runs the target's seeds and then a fixed
// number of mutations of them (bytes flipped, cut, grown, spliced) drawn from a fixed
// sequence, so a run is the same every time.
#include "fuzz/FuzzDriver.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

namespace {

constexpr int kMutations = 20000;

std::vector<uint8_t> Mutate(std::vector<uint8_t> input, const std::vector<std::vector<uint8_t>>& seeds,
                            std::mt19937& random)
{
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < steps; ++i) {
        switch (random() % 6) {
        case 0: // flip a byte
            if (!input.empty()) {
                input[random() % input.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            }
            break;
        case 1: // cut
            input.resize(input.empty() ? 0 : random() % input.size());
            break;
        case 2: // grow
            for (int n = static_cast<int>(random() % 16); n > 0; --n) {
                input.push_back(static_cast<uint8_t>(random()));
            }
            break;
        case 3: // an extreme value in a 32-bit field
            if (input.size() >= 4) {
                const size_t at = random() % (input.size() - 3);
                const uint32_t values[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, 0x10000u};
                const uint32_t v = values[random() % 6];
                for (int b = 0; b < 4; ++b) {
                    input[at + b] = static_cast<uint8_t>(v >> (8 * b));
                }
            }
            break;
        case 4: { // splice another seed behind
            const std::vector<uint8_t>& other = seeds[random() % seeds.size()];
            input.insert(input.end(), other.begin(), other.end());
            break;
        }
        default: // a 16-bit field set to its largest value
            if (input.size() >= 2) {
                const size_t at = random() % (input.size() - 1);
                input[at] = 0xFF;
                input[at + 1] = 0xFF;
            }
            break;
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(data.data(), data.size());
        }
        return 0;
    }
    const std::vector<std::vector<uint8_t>> seeds = SeedInputs();
    for (const std::vector<uint8_t>& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    }
    std::mt19937 random(20240601);
    for (int i = 0; i < kMutations; ++i) {
        const std::vector<uint8_t> input = Mutate(seeds[random() % seeds.size()], seeds, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds and %d mutations ran\n", seeds.size(), kMutations);
    return 0;
}
