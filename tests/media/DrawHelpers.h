// Helpers of the drawing tests: colour tables whose entries can be worked out by hand,
// run-length images written run by run, and the windows, clip cases and pixel-rule checks
// that the bitmap and the run-length tests share.
#pragma once

#include "media/ColourTables.h"
#include "media/Display.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace test {

// Replaces the translucency, light and grey tables while it lives, so that every entry
// shows which indices were used:
//   translucency[a][b] = (a + 2 b) mod 256   (a and b swapped give a different value)
//   light[r][d]        = (d + r) mod 256
//   grey[c]            = 255 - c
class HandTables {
public:
    HandTables()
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
    HandTables(const HandTables&) = delete;
    HandTables& operator=(const HandTables&) = delete;

    static uint8_t Blend(int a, int b) { return static_cast<uint8_t>(a + 2 * b); }

private:
    ScopedGlobal<std::array<uint8_t, kTranslucencyTableSize>> translucency_{theTranslucencyTable};
    ScopedGlobal<std::array<uint8_t, kLightTableSize>> light_{theLightTable};
    ScopedGlobal<std::array<uint8_t, kGreyTableSize>> grey_{theGreyTable};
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

// The clip tests' windows: 8 x 6 pixels at (100, 100) of a buffer filled with 9; the clip
// rectangle covers columns 102 to 105 and rows 101 to 103.
constexpr int32_t kWx = 100;
constexpr int32_t kWy = 100;
constexpr int32_t kWw = 8;
constexpr int32_t kWh = 6;
constexpr ClipRect kClip{102, 101, 4, 3};
constexpr uint8_t kFill = 9;

inline std::vector<uint8_t> Blank()
{
    return std::vector<uint8_t>(kWw * kWh, kFill);
}

// A window with the given (column, row, value) pixels set, coordinates inside the window.
struct Px {
    int x;
    int y;
    uint8_t v;
};
inline std::vector<uint8_t> WindowWith(std::initializer_list<Px> pixels)
{
    std::vector<uint8_t> w = Blank();
    for (const Px& p : pixels) {
        w[p.y * kWw + p.x] = p.v;
    }
    return w;
}

// The picture of the clip cases, 3 x 2:  1 2 3
//                                        4 0 6
// as a bitmap, and as a run-length image whose gap stands where the bitmap has its 0.
inline const std::vector<uint8_t> kClipBitmap = {1, 2, 3, 4, 0, 6};
inline const std::vector<uint8_t> kClipImage = RleImage({{{0, {1, 2, 3}}}, {{0, {4}}, {1, {6}}}});

struct ClipCase {
    const char* name;
    int32_t x;
    int32_t y;
    std::vector<uint8_t> transparent; // expected where colour 0 (or the gap) is not drawn
    std::vector<uint8_t> opaque;      // expected where colour 0 is drawn
};
inline void PrintTo(const ClipCase& c, std::ostream* os)
{
    *os << c.name;
}

// Hand-checked: the picture's columns and rows that fall inside the clip, nothing else.
// "CutAtLeft" has the run-length row 1's run of 4 ending exactly at the clip's left edge:
// looked at, nothing drawn.
inline const ClipCase kClipCases[] = {
    {"Inside", 103, 101, WindowWith({{3, 1, 1}, {4, 1, 2}, {5, 1, 3}, {3, 2, 4}, {5, 2, 6}}),
     WindowWith({{3, 1, 1}, {4, 1, 2}, {5, 1, 3}, {3, 2, 4}, {4, 2, 0}, {5, 2, 6}})},
    {"CutAtLeft", 101, 102, WindowWith({{2, 2, 2}, {3, 2, 3}, {3, 3, 6}}),
     WindowWith({{2, 2, 2}, {3, 2, 3}, {2, 3, 0}, {3, 3, 6}})},
    {"CutAtRightAndBottom", 105, 103, WindowWith({{5, 3, 1}}), WindowWith({{5, 3, 1}})},
    {"CutAtTop", 102, 100, WindowWith({{2, 1, 4}, {4, 1, 6}}), WindowWith({{2, 1, 4}, {3, 1, 0}, {4, 1, 6}})},
    {"RightEdgeOnClipLeft", 99, 101, Blank(), Blank()},
    {"LeftEdgeOnClipRight", 106, 101, Blank(), Blank()},
    {"BottomEdgeOnClipTop", 103, 99, Blank(), Blank()},
    {"TopEdgeOnClipBottom", 103, 104, Blank(), Blank()},
    {"FarOutside", -5000, 900, Blank(), Blank()},
};

// A pixel rule on one row of four pixels drawn at (102, 101) inside the clip over a
// destination row of 40 41 42 43, in a buffer of 250.
struct RuleCase {
    const char* name;
    void (*draw)(const uint8_t* picture);
    std::vector<uint8_t> source;
    std::vector<uint8_t> expected;
};
inline void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Draws `picture` (the case's source as the routine takes it) by the case's rule and checks
// the row and that nothing else changed.
inline void ExpectRule(const RuleCase& c, const std::vector<uint8_t>& picture)
{
    HandTables tables;
    BackBuffer buffer(250);
    for (int i = 0; i < 4; ++i) {
        buffer.Set(102 + i, 101, static_cast<uint8_t>(40 + i));
    }
    c.draw(picture.data());
    EXPECT_TRUE(SameWindow(c.expected, buffer.Window(102, 101, 4, 1), 4));
    EXPECT_EQ(buffer.CountNot(250), 4) << "nothing outside the row changes";
}

// A draw that must stay inside the back buffer whatever its arguments.
struct GuardCase {
    const char* name;
    void (*draw)(const uint8_t* picture);
};
inline void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

// Draws into a buffer of `fill` whose pitch is wider than 640, so that a write past column
// 639 shows in the padding; checks the guards and that something was drawn inside.
inline void ExpectGuarded(const GuardCase& c, const std::vector<uint8_t>& picture, uint8_t fill)
{
    HandTables tables;
    BackBuffer buffer(fill, 704);
    c.draw(picture.data());
    EXPECT_TRUE(buffer.GuardsIntact());
    EXPECT_GT(buffer.CountNot(fill), 0) << "the part inside the buffer is drawn";
}

} // namespace test
