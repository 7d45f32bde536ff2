// The colour tables: the owner colour rows as data, and the rules that make the others.
#include "media/ColourTables.h"

#include "media/Palette.h"
#include "media/SharedColours.h"

#include <cstring>
#include <limits>
#include <vector>

std::array<uint8_t, kTranslucencyTableSize> theTranslucencyTable{};
std::array<uint8_t, kLightTableSize> theLightTable{};
std::array<uint8_t, kGreyTableSize> theGreyTable{};

namespace {

// A run of colours that an owner row replaces: colours first .. last become the values.
struct ColourRun {
    int row;
    int first;
    int last;
    uint8_t values[36];
};

// The owner colour rows. Every colour not listed stays itself; rows 0, 4 and 8 list nothing.
constexpr ColourRun kPlayerColourRuns[] = {
    {1, 73, 74, {35, 37}},
    {1, 112, 126, {29, 30, 30, 31, 31, 32, 33, 34, 35, 36, 38, 39, 41, 41, 41}},
    {2, 73, 74, {103, 105}},
    {2, 112, 126, {96, 96, 97, 98, 98, 99, 100, 102, 104, 104, 106, 108, 108, 109, 109}},
    {3, 73, 74, {75, 70}},
    {3, 112, 126, {64, 64, 64, 65, 65, 66, 68, 69, 75, 76, 71, 72, 72, 72, 72}},
    {5, 80, 111, {45, 46, 46, 47, 48, 49, 49, 50, 50, 51, 52, 53, 53, 54, 54, 174,
                  42, 42, 44, 45, 46, 47, 48, 48, 49, 50, 50, 51, 52, 53, 54, 174}},
    {5, 118, 132, {46, 48, 49, 49, 51, 52, 52, 53, 54, 54, 47, 49, 50, 52, 53}},
    {5, 140, 175, {43, 47, 48, 49, 83, 83, 83, 83, 83, 85, 86, 88, 89, 90, 91, 92, 94, 94,
                   95, 95, 83, 83, 84, 86, 88, 89, 89, 90, 92, 92, 93, 94, 95, 95, 95, 95}},
    {6, 80, 111, {55, 56, 128, 57, 57,  57,  58, 58, 59, 59, 132, 132, 132, 60,  61, 158,
                  55, 55, 55,  56, 128, 128, 57, 57, 58, 58, 59,  59,  59,  132, 61, 159}},
    {6, 118, 127, {128, 57, 58, 58, 59, 59, 132, 132, 60, 61}},
    {6, 129, 131, {58, 59, 132}},
    {6, 140, 157, {55, 57, 57, 58, 55, 55, 56, 128, 57, 57, 58, 59, 59, 132, 132, 132, 61, 61}},
    {6, 160, 175, {55, 56, 57, 58, 59, 59, 59, 59, 132, 132, 60, 61, 158, 158, 159, 159}},
    {7, 80, 110, {17, 18, 18, 19, 20, 21, 22, 22, 23, 23, 25, 25, 26, 26, 27, 28,
                  16, 16, 16, 17, 18, 19, 20, 21, 21, 22, 23, 23, 24, 26, 27}},
    {7, 118, 132, {18, 20, 21, 22, 23, 24, 25, 26, 26, 27, 19, 21, 23, 25, 25}},
    {7, 140, 175, {16, 19, 20, 21, 83, 83, 83, 83, 83, 85, 86, 88, 89, 90, 91, 92, 94, 94,
                   95, 95, 83, 83, 84, 86, 88, 89, 89, 90, 92, 92, 93, 94, 95, 95, 95, 95}},
    {9, 160, 175, {83, 83, 84, 86, 88, 89, 89, 90, 92, 92, 93, 94, 95, 95, 95, 95}},
    {10, 160, 175, {55, 56, 57, 58, 59, 59, 59, 59, 132, 132, 60, 61, 158, 158, 159, 159}},
    {11, 160, 175, {83, 83, 84, 86, 88, 89, 89, 90, 92, 92, 93, 94, 95, 95, 95, 95}},
};

constexpr std::array<uint8_t, kPlayerColourTableSize> MakePlayerColourTable()
{
    std::array<uint8_t, kPlayerColourTableSize> table{};
    for (int row = 0; row < kPlayerColourRows; ++row) {
        for (int c = 0; c < 256; ++c) {
            table[row * 256 + c] = static_cast<uint8_t>(c);
        }
    }
    for (const ColourRun& run : kPlayerColourRuns) {
        for (int c = run.first; c <= run.last; ++c) {
            table[run.row * 256 + c] = run.values[c - run.first];
        }
    }
    return table;
}

// The fixed colours, in index order, with their colour scaled by `scale` for exact
// integer comparisons against scaled targets.
struct FixedColours {
    int count = 0;
    int index[256] = {};
    int64_t rgb[256][3] = {};
};

FixedColours GatherFixed(const uint8_t* paletteRgb, int64_t scale)
{
    FixedColours f;
    for (int c = 0; c < 256; ++c) {
        if (IsFixedColour(c)) {
            f.index[f.count] = c;
            for (int k = 0; k < 3; ++k) {
                f.rgb[f.count][k] = paletteRgb[c * 3 + k] * scale;
            }
            ++f.count;
        }
    }
    return f;
}

// The nearest fixed colour to a target given in the same scale; the lowest index on a tie.
uint8_t Nearest(const FixedColours& f, const int64_t target[3])
{
    int64_t best = std::numeric_limits<int64_t>::max();
    int bestIndex = 0;
    for (int i = 0; i < f.count; ++i) {
        int64_t dr = f.rgb[i][0] - target[0];
        int64_t dg = f.rgb[i][1] - target[1];
        int64_t db = f.rgb[i][2] - target[2];
        int64_t d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            bestIndex = f.index[i];
        }
    }
    return static_cast<uint8_t>(bestIndex);
}

} // namespace

constinit const std::array<uint8_t, kPlayerColourTableSize> thePlayerColourTable = MakePlayerColourTable();

void BuildTranslucencyTable(const uint8_t* paletteRgb, uint8_t* table)
{
    // Targets are 65 a + 35 b, so the candidates are scaled by 100.
    const FixedColours fixed = GatherFixed(paletteRgb, 100);
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            uint8_t& entry = table[a * 256 + b];
            if (a == b) {
                entry = IsFixedColour(a) ? static_cast<uint8_t>(a) : 0;
                continue;
            }
            int64_t target[3];
            for (int k = 0; k < 3; ++k) {
                target[k] = 65 * paletteRgb[a * 3 + k] + 35 * paletteRgb[b * 3 + k];
            }
            entry = Nearest(fixed, target);
        }
    }
}

void BuildLightTable(const uint8_t* paletteRgb, uint8_t* table)
{
    // Targets are 31 c + r (255 - c), so the candidates are scaled by 31.
    const FixedColours fixed = GatherFixed(paletteRgb, 31);
    for (int c = 0; c < 256; ++c) {
        table[c] = IsFixedColour(c) ? static_cast<uint8_t>(c) : 0;
        table[(kLightRows - 1) * 256 + c] = 255;
    }
    for (int r = 1; r < kLightRows - 1; ++r) {
        for (int c = 0; c < 256; ++c) {
            int64_t target[3];
            for (int k = 0; k < 3; ++k) {
                int v = paletteRgb[c * 3 + k];
                target[k] = 31 * v + r * (255 - v);
            }
            table[r * 256 + c] = Nearest(fixed, target);
        }
    }
}

uint8_t NearestFixedColour(const uint8_t* paletteRgb, int32_t r, int32_t g, int32_t b)
{
    const FixedColours fixed = GatherFixed(paletteRgb, 1);
    const int64_t target[3] = {r, g, b};
    return Nearest(fixed, target);
}

void BuildGreyTable(const uint8_t* paletteRgb, uint8_t* table)
{
    // Brightness = (299 r + 587 g + 114 b) / 1000, taken at three quarters: the grey level
    // scaled by 4000 against candidates scaled the same.
    const FixedColours fixed = GatherFixed(paletteRgb, 4000);
    for (int c = 0; c < 256; ++c) {
        int64_t level =
            3 * (299 * paletteRgb[c * 3] + 587 * paletteRgb[c * 3 + 1] + 114 * paletteRgb[c * 3 + 2]);
        int64_t target[3] = {level, level, level};
        table[c] = Nearest(fixed, target);
    }
}

void InitColourTables()
{
    const std::vector<uint8_t> shared = SharedPaletteRgb();
    BuildTranslucencyTable(shared.data(), theTranslucencyTable.data());
    BuildLightTable(shared.data(), theLightTable.data());
    theGreyTable.fill(0);
}
