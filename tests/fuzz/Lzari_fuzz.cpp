// LZARI data: the decoder on a stream of exactly the input's bytes, into an output of at most
// 1 MiB.
#include "core/MappedFile.h"
#include "data/Lzari.h"
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"

#include <memory>
#include <string>
#include <vector>

// Each input is copied into one memory-backed file and decoded into another, both made anew for
// the call. The seeds go the other way: plain texts are encoded, and the coded bytes become the
// first inputs. Sizes are int32_t in the file class, so the limit on the input also keeps the
// casts exact.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    MappedFileClass in;
    if (!in.CreateVirtual(1, static_cast<int32_t>(size))) {
        return 0;
    }
    in.Write(data, static_cast<int32_t>(size));
    in.Seek(0);
    MappedFileClass out;
    if (!out.CreateVirtual(1, 1 << 20)) {
        return 0;
    }
    auto codec = std::make_unique<LzariClass>();
    codec->Decode(&in, &out);
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::string& text :
         {std::string("abracadabra abracadabra abracadabra"), std::string(300, 'x'), std::string()}) {
        MappedFileClass in;
        MappedFileClass out;
        // One byte more than the text, so the empty text still asks for a size of one.
        in.CreateVirtual(1, static_cast<int32_t>(text.size()) + 1);
        in.Write(text.data(), static_cast<int32_t>(text.size()));
        // Twice the text and 64 bytes more: 300 letters get 664 bytes, the empty text gets 64.
        out.CreateVirtual(1, static_cast<int32_t>(text.size()) * 2 + 64);
        LzariClass codec;
        const int32_t n = codec.Encode(&in, &out);
        seeds.emplace_back(out.View(), out.View() + (n > 0 ? n : 0));
    }
    return seeds;
}
