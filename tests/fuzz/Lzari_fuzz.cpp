// LZARI data: the decoder on a stream of exactly the input's bytes, into an output of at most
// 1 MiB.
#include "FuzzSupport.h"

#include "core/MappedFile.h"
#include "data/Lzari.h"

#include <memory>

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
