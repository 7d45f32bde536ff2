// The default palettes share what they must, the side colours read as distinct hues, and
// the content tool checks palettes and BMP files with the game's readers.
#include "media/Palette.h"
#include "media/SharedColours.h"
#include "support/TestEnv.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/Palettes.h"
#include "tools/content/WPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::vector<std::vector<uint8_t>> AllPalettes()
{
    std::vector<std::vector<uint8_t>> all;
    for (int i = 0; i < kNamedPaletteCount; ++i) {
        all.push_back(NamedPaletteRgb(i));
    }
    all.push_back(MissionPaletteRgb());
    return all;
}

TEST(Palettes, ShareTheFixedAndTheCycledColours)
{
    const auto all = AllPalettes();
    const std::vector<uint8_t>& mission = all.back();
    for (size_t p = 0; p < all.size(); ++p) {
        ASSERT_EQ(all[p].size(), static_cast<size_t>(kPalEntrySize));
        const bool screen = p + 1 < all.size();
        for (int i = 0; i < 256; ++i) {
            if ((IsFixedColour(i) || IsCycledColour(i)) && !(screen && IsInterfaceColour(i))) {
                ASSERT_EQ(all[p][i * 3], mission[i * 3]) << "palette " << p << " colour " << i;
                ASSERT_EQ(all[p][i * 3 + 1], mission[i * 3 + 1]) << "palette " << p << " colour " << i;
                ASSERT_EQ(all[p][i * 3 + 2], mission[i * 3 + 2]) << "palette " << p << " colour " << i;
            }
        }
    }
    // The play screen clears with colour 12; colour 0 is black and 255 white everywhere.
    EXPECT_EQ(mission[12 * 3] + mission[12 * 3 + 1] + mission[12 * 3 + 2], 0);
    EXPECT_EQ(mission[0] + mission[1] + mission[2], 0);
    EXPECT_EQ(mission[255 * 3] + mission[255 * 3 + 1] + mission[255 * 3 + 2], 3 * 255);
    // The screens differ in their own colours.
    for (size_t p = 1; p < all.size(); ++p) {
        EXPECT_NE(all[p], all[p - 1]) << p;
    }
}

double HueOf(const std::vector<uint8_t>& rgb, const std::vector<int>& entries)
{
    double r = 0;
    double g = 0;
    double b = 0;
    for (int e : entries) {
        r += rgb[e * 3];
        g += rgb[e * 3 + 1];
        b += rgb[e * 3 + 2];
    }
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    if (max == min) {
        return 0;
    }
    double h = 0;
    if (max == r) {
        h = 60 * std::fmod((g - b) / (max - min), 6.0);
    } else if (max == g) {
        h = 60 * ((b - r) / (max - min) + 2);
    } else {
        h = 60 * ((r - g) / (max - min) + 4);
    }
    return h < 0 ? h + 360 : h;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i) {
        v.push_back(i);
    }
    return v;
}

// Where the player colour table moves a sprite's own colours for each owner row: Earth
// sprites keep theirs in 112 to 126 (rows 0 to 3), Vizidu sprites in 80 to 95 (rows 4 to 7).
struct SideCase {
    const char* name;
    std::vector<std::vector<int>> rows;
};
const SideCase kSideCases[] = {
    {"Earth",
     {Range(112, 126),
      {29, 30, 30, 31, 31, 32, 33, 34, 35, 36, 38, 39, 41, 41, 41},
      {96, 96, 97, 98, 98, 99, 100, 102, 104, 104, 106, 108, 108, 109, 109},
      {64, 64, 64, 65, 65, 66, 68, 69, 75, 76, 71, 72, 72, 72, 72}}},
    {"Vizidu",
     {Range(80, 95),
      {45, 46, 46, 47, 48, 49, 49, 50, 50, 51, 52, 53, 53, 54, 54, 174},
      {55, 56, 128, 57, 57, 57, 58, 58, 59, 59, 132, 132, 132, 60, 61, 158},
      {17, 18, 18, 19, 20, 21, 22, 22, 23, 23, 25, 25, 26, 26, 27, 28}}},
};

class SideColours : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideColours, ReadAsDistinctHues)
{
    const std::vector<uint8_t> mission = MissionPaletteRgb();
    const auto& rows = GetParam().rows;
    for (size_t a = 0; a < rows.size(); ++a) {
        for (size_t b = a + 1; b < rows.size(); ++b) {
            double d = std::fabs(HueOf(mission, rows[a]) - HueOf(mission, rows[b]));
            d = std::min(d, 360 - d);
            EXPECT_GE(d, 40.0) << "rows " << a << " and " << b;
        }
        // Each row is a ramp, dark to light, so shading survives the remapping.
        const auto& r = rows[a];
        const int first = mission[r.front() * 3] + mission[r.front() * 3 + 1] + mission[r.front() * 3 + 2];
        const int last = mission[r.back() * 3] + mission[r.back() * 3 + 1] + mission[r.back() * 3 + 2];
        EXPECT_LT(first + 150, last) << "row " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SideColours, ::testing::ValuesIn(kSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Luma of an entry, 0 to 255.
int Luma(const std::vector<uint8_t>& rgb, int e)
{
    return (rgb[e * 3] * 299 + rgb[e * 3 + 1] * 587 + rgb[e * 3 + 2] * 114) / 1000;
}

// On every menu screen the texts read as light on the dark pages over a dark shadow, the
// highlight, normal and dim texts apart, and the bevels lit on one side and shaded on the
// other; the game palette keeps those entries as its side-colour ramps need them.
TEST(Palettes, ScreenPalettesGiveTheInterfaceItsOwnColours)
{
    const std::vector<uint8_t> shared = SharedPaletteRgb();
    for (int p = 0; p < kNamedPaletteCount; ++p) {
        const std::vector<uint8_t> rgb = NamedPaletteRgb(p);
        EXPECT_GE(Luma(rgb, 119), 200) << "palette " << p;
        EXPECT_GE(Luma(rgb, 117), 160) << "palette " << p;
        EXPECT_GE(Luma(rgb, 119) - Luma(rgb, 121), 60) << "palette " << p;
        EXPECT_GE(Luma(rgb, 121) - Luma(rgb, 111), 100) << "palette " << p;
        EXPECT_LE(Luma(rgb, 111), 20) << "palette " << p;
        // The highlight is warm: more red than blue.
        EXPECT_GT(rgb[117 * 3], rgb[117 * 3 + 2] + 80) << "palette " << p;
        EXPECT_GT(Luma(rgb, 99), Luma(rgb, 100)) << "palette " << p;
        EXPECT_GT(Luma(rgb, 100), Luma(rgb, 97)) << "palette " << p;
        EXPECT_GT(Luma(rgb, 97), Luma(rgb, 98)) << "palette " << p;
    }
    const std::vector<uint8_t> mission = MissionPaletteRgb();
    for (int i = 0; i < 256; ++i) {
        if (IsInterfaceColour(i)) {
            EXPECT_EQ(Luma(mission, i), Luma(shared, i)) << "colour " << i;
        }
    }
}

TEST(Palettes, TheBuildIsTheSameEveryTime)
{
    EXPECT_EQ(MissionPaletteRgb(), MissionPaletteRgb());
    EXPECT_EQ(WPanelBmp(), WPanelBmp());
}

// Runs the content tool; its exit status and what it printed (both streams).
int RunTool(const std::string& arguments, std::string& output)
{
    const char* tool = std::getenv("TARNVALE_CONTENT_TOOL");
    if (!tool) {
        return -1;
    }
    FILE* p = popen((std::string(tool) + " " + arguments + " 2>&1").c_str(), "r");
    if (!p) {
        return -1;
    }
    char buffer[4096];
    output.clear();
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) {
        output.append(buffer, n);
    }
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ContentCheck, ReadsThePalettesAndTheTemplate)
{
    std::string out;
    const std::string dir = test::ContentDir();
    ASSERT_EQ(RunTool("check " + dir + "Data4.rsc " + dir + "WPANEL.bmp", out), 0) << out;
    EXPECT_GE(Count(out, "palette: 256 colours"), 13u) << out;
    EXPECT_NE(out.find("map.pal"), std::string::npos);
    EXPECT_NE(out.find("WPANEL.bmp: BMP 640 x 480, 8 bits, 256 colours, usable as the screenshot template"),
              std::string::npos)
        << out;
}

TEST(ContentCheck, RefusesDamagedFiles)
{
    test::ScratchDir dir;
    std::vector<uint8_t> bmp = WPanelBmp();
    bmp.resize(bmp.size() - 1);
    dir.Write("cut.bmp", bmp);
    dir.Write("short.pal", std::vector<uint8_t>(700, 1));
    std::string out;
    EXPECT_EQ(RunTool("check " + dir.File("cut.bmp"), out), 1);
    EXPECT_NE(out.find("its pixels are shorter than the header says"), std::string::npos) << out;
    EXPECT_EQ(RunTool("check " + dir.File("short.pal"), out), 1);
    EXPECT_NE(out.find("a palette needs 768 bytes, the entry has 700"), std::string::npos) << out;
}

} // namespace
