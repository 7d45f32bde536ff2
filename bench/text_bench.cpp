// Text drawing against its peer, measured in the same run: a screen of 40 lines of 70
// characters (every seventh a Hangul syllable, so a line fills the 640 columns) drawn by the
// font manager from its bitmap fonts, and the same characters drawn by FreeType from the
// Nanum fonts at 16 pixels at its best: each distinct glyph rendered once, then copied into
// the frame wherever it stands.
#include "BenchFrame.h"
#include "media/Display.h"
#include "media/FontManager.h"
#include "tools/content/FontWriter.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kLines = 40;
constexpr int kColumns = 70;
constexpr int kLineStep = kHeight / kLines;

// Line l in KS C 5601: Latin letters and digits, and every seventh character a syllable
// spread over the 2,350 of the code.
std::string Line(int l)
{
    std::string s;
    for (int k = 0; k < kColumns; ++k) {
        if (k % 7 == 3) {
            const int n = (l * kColumns + k) * 37 % 2350;
            s += static_cast<char>(0xB0 + n / 94);
            s += static_cast<char>(0xA1 + n % 94);
        } else {
            s += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"[(l * 7 + k * 3) % 62];
        }
    }
    return s;
}

const std::vector<std::string>& Screen()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (int l = 0; l < kLines; ++l) {
            out.push_back(Line(l));
        }
        return out;
    }();
    return lines;
}

using bench::Frame;

void BM_FontManagerScreen(benchmark::State& state)
{
    if (!UseBuildFonts()) {
        state.SkipWithError("the fonts cannot be rendered");
        return;
    }
    Frame frame;
    FontManagerClass fonts(nullptr, nullptr, nullptr);
    const int32_t type = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        for (int l = 0; l < kLines; ++l) {
            fonts.DrawChars(0, l * kLineStep, Screen()[l].c_str(), 117, type);
        }
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}
BENCHMARK(BM_FontManagerScreen)->Arg(kTextPlain)->Arg(kTextOutline)->Arg(kTextGradient);

// A glyph as FreeType renders it: one bit per pixel, rows `pitch` bytes apart.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<uint8_t> bits;
};

// The same characters through FreeType at its best: every distinct glyph rendered once
// before the timing, in one bit at 16 pixels (Hangul) and 14 (Latin), the text turned into
// glyphs once; each frame then only writes the glyphs' set bits into the frame.
void BM_FreeTypeScreen(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Face hangul = nullptr;
    FT_Face latin = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, (std::string(kNanumFontFolder) + "NanumGothic.ttf").c_str(), 0, &hangul) != 0 ||
        FT_New_Face(library, (std::string(kNanumFontFolder) + "NanumGothicCoding.ttf").c_str(), 0, &latin) !=
            0) {
        state.SkipWithError("the Nanum fonts cannot be read");
        if (library) {
            FT_Done_FreeType(library);
        }
        return;
    }
    FT_Set_Pixel_Sizes(hangul, 0, 16);
    FT_Set_Pixel_Sizes(latin, 0, 14);
    std::map<std::pair<char32_t, bool>, Glyph> glyphs;
    auto render = [&](char32_t code, bool wide) {
        Glyph g;
        FT_Face face = wide ? hangul : latin;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
            const FT_Bitmap& b = face->glyph->bitmap;
            g.left = face->glyph->bitmap_left;
            g.top = face->glyph->bitmap_top;
            g.width = static_cast<int>(b.width);
            g.height = static_cast<int>(b.rows);
            g.pitch = b.pitch;
            g.bits.assign(b.buffer, b.buffer + static_cast<size_t>(b.pitch) * b.rows);
        }
        return g;
    };
    // The syllables as Unicode, decoded from the KS order once: the peer gets its text ready.
    std::vector<std::vector<std::pair<const Glyph*, int>>> text;
    for (const std::string& line : Screen()) {
        std::vector<std::pair<const Glyph*, int>> chars;
        for (size_t i = 0; i < line.size(); ++i) {
            const uint8_t b = static_cast<uint8_t>(line[i]);
            std::pair<char32_t, bool> key{b, false};
            if (b >= 0x80) {
                uint8_t lead = b;
                uint8_t trail = static_cast<uint8_t>(line[++i]);
                FontManagerClass::KsToJohab(lead, trail);
                const uint16_t johab = static_cast<uint16_t>((lead << 8) | trail);
                // Johab to Unicode: 0xAC00 + (initial x 21 + medial) x 28 + final.
                key = {0xAC00 + ((JohabInitial(johab) - 1) * 21 + (JohabMedial(johab) - 1)) * 28 +
                           JohabFinal(johab),
                       true};
            }
            auto it = glyphs.find(key);
            if (it == glyphs.end()) {
                it = glyphs.emplace(key, render(key.first, key.second)).first;
            }
            chars.push_back({&it->second, key.second ? 16 : 8});
        }
        text.push_back(chars);
    }
    FT_Done_Face(hangul);
    FT_Done_Face(latin);
    FT_Done_FreeType(library);
    Frame frame;
    uint8_t* pixels = frame.pixels.data();
    for (auto _ : state) {
        for (int l = 0; l < kLines; ++l) {
            int x = 0;
            for (const auto& [g, advance] : text[static_cast<size_t>(l)]) {
                const int left = x + g->left;
                const int top = l * kLineStep + 13 - g->top;
                const uint8_t* bits = g->bits.data();
                for (int r = 0; r < g->height; ++r) {
                    const int y = top + r;
                    if (y < 0 || y >= kHeight) {
                        continue;
                    }
                    for (int k = 0; k < g->width; ++k) {
                        const int px = left + k;
                        if (px >= 0 && px < kWidth && (bits[r * g->pitch + k / 8] & (0x80 >> (k % 8)))) {
                            pixels[y * kWidth + px] = 117;
                        }
                    }
                }
                x += advance;
            }
        }
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
    state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_FreeTypeScreen);

} // namespace
