// Helpers of the drawing tests: colour tables whose entries can be worked out by hand, and
// run-length images written run by run.
#pragma once

#include "media/ColourTables.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test {

// Replaces the translucency, light and grey tables while it lives, so that every entry
// shows which indices were used:
//   translucency[a][b] = (a + 2 b) mod 256   (a and b swapped give a different value)
//   light[r][d]        = (d + r) mod 256
//   grey[c]            = 255 - c
class HandTables {
public:
    HandTables() : translucency_(theTranslucencyTable), light_(theLightTable), grey_(theGreyTable)
    {
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                theTranslucencyTable[a * 256 + b] = static_cast<uint8_t>(a + 2 * b);
            }
            theGreyTable[a] = static_cast<uint8_t>(255 - a);
        }
        for (int r = 0; r < kLightRows; ++r) {
            for (int d = 0; d < 256; ++d) {
                theLightTable[r * 256 + d] = static_cast<uint8_t>(d + r);
            }
        }
    }
    ~HandTables()
    {
        theTranslucencyTable = translucency_;
        theLightTable = light_;
        theGreyTable = grey_;
    }
    HandTables(const HandTables&) = delete;
    HandTables& operator=(const HandTables&) = delete;

    static uint8_t Blend(int a, int b) { return static_cast<uint8_t>(a + 2 * b); }

private:
    std::array<uint8_t, kTranslucencyTableSize> translucency_;
    std::array<uint8_t, kLightTableSize> light_;
    std::array<uint8_t, kGreyTableSize> grey_;
};

// One run of a run-length row: the skip before it and its pixels.
struct Run {
    int16_t skip;
    std::vector<uint8_t> pixels;
};

inline void PutInt16(std::vector<uint8_t>& out, int32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// A run-length image from its rows.
inline std::vector<uint8_t> RleImage(std::initializer_list<std::vector<Run>> rows)
{
    std::vector<uint8_t> out;
    PutInt16(out, static_cast<int32_t>(rows.size()));
    for (const std::vector<Run>& row : rows) {
        PutInt16(out, static_cast<int32_t>(row.size()));
        for (const Run& run : row) {
            PutInt16(out, run.skip);
            PutInt16(out, static_cast<int32_t>(run.pixels.size()));
            out.insert(out.end(), run.pixels.begin(), run.pixels.end());
        }
    }
    return out;
}

} // namespace test
