// Little-endian writing into a byte vector, for the writers of the game's file formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k) {
        out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
}

inline void PutI32(std::vector<uint8_t>& out, int32_t v)
{
    PutU32(out, static_cast<uint32_t>(v));
}

inline void PutI16(std::vector<uint8_t>& out, int16_t v)
{
    const uint16_t u = static_cast<uint16_t>(v);
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>(u >> 8));
}

// A text of the files: uint32 byte count, then the bytes, no terminator.
inline void PutText(std::vector<uint8_t>& out, const std::string& text)
{
    PutU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}
