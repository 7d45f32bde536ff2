// Saved-game files for the save lists' tests: a header alone, padded with zeros.
#pragma once

#include "missions/SaveFields.h"
#include "missions/SaveGame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test {

// A header with the flag and mission, and `extra` bytes after it.
inline std::vector<uint8_t> SaveHeader(int32_t flag, int32_t mission, size_t extra)
{
    SaveFieldsClass f;
    f.Constant<int32_t>(flag);
    f.Constant<int32_t>(mission);
    f.bytes.resize(kSaveHeaderSize + extra);
    return f.bytes;
}

} // namespace test
