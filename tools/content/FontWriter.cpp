// The font writer: jamo and Latin glyphs from the Nanum fonts, through FreeType.
#include "tools/content/FontWriter.h"

#include "media/FontManager.h"
#include "tools/content/Content.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kHangulFace = "NanumGothic.ttf";
constexpr const char* kLatinFace = "NanumGothicCoding.ttf";

// A part of the cell, in pixels: columns x0 .. x1 - 1, rows y0 .. y1 - 1 (row 0 on top).
struct Box {
    int x0;
    int y0;
    int x1;
    int y1;
};

// Where a jamo lands inside its box when it is narrower than the box (see Cap below).
enum class Align { Centre, Start, End };

// The Unicode compatibility jamo that draws each glyph index.
constexpr char32_t kInitialJamo[kInitialGlyphCount] = {0,      0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139,
                                                       0x3141, 0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148,
                                                       0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
constexpr char32_t kFinalJamo[kFinalGlyphCount] = {0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136,
                                                   0x3137, 0x3139, 0x313A, 0x313B, 0x313C, 0x313D, 0x313E,
                                                   0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145, 0x3146,
                                                   0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
// Vowel glyph v (1 to 21) is U+314E + v.
constexpr char32_t kFirstVowelJamo = 0x314F;

// Vowel shapes: vertical (a long stem on the right), horizontal (a long bar below the
// consonant) and the combinations of both.
enum class Shape { Vertical, Horizontal, Combined };

Shape ShapeOf(int v)
{
    switch (v) {
    case 9:
    case 13:
    case 14:
    case 18:
    case 19:
        return Shape::Horizontal;
    case 10:
    case 11:
    case 12:
    case 15:
    case 16:
    case 17:
    case 20:
        return Shape::Combined;
    default:
        return Shape::Vertical;
    }
}

// The bar of a horizontal vowel: ㅗ-like (tick above), ㅜ-like (stem below) or ㅡ.
enum class Bar { Up, Down, Flat };

Bar BarOf(int v)
{
    switch (v) {
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return Bar::Up; // ㅗ ㅘ ㅙ ㅚ ㅛ
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        return Bar::Down; // ㅜ ㅝ ㅞ ㅟ ㅠ
    default:
        return Bar::Flat; // ㅡ ㅢ
    }
}

// The vertical part of a combined vowel: ㅘ ㅏ, ㅙ ㅐ, ㅚ ㅣ, ㅝ ㅓ, ㅞ ㅔ, ㅟ ㅣ, ㅢ ㅣ.
char32_t VerticalPartOf(int v)
{
    switch (v) {
    case 10:
        return 0x314F;
    case 11:
        return 0x3150;
    case 15:
        return 0x3153;
    case 16:
        return 0x3154;
    default:
        return 0x3163;
    }
}

// And its horizontal part: ㅗ, ㅜ or ㅡ.
char32_t HorizontalPartOf(int v)
{
    switch (BarOf(v)) {
    case Bar::Up:
        return 0x3157;
    case Bar::Down:
        return 0x315C;
    case Bar::Flat:
        return 0x3161;
    }
    return 0x3161;
}

// 16 x 16 one-bit cells in the file's layout.
using Cell = std::array<uint8_t, kHangulCellBytes>;

class FaceClass {
public:
    explicit FaceClass(const std::string& file, std::string& error)
    {
        if (FT_Init_FreeType(&library_) != 0) {
            error = "FreeType cannot start";
            library_ = nullptr;
            return;
        }
        const std::string path = std::string(kNanumFontFolder) + file;
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
            error = "cannot read the font " + path + " (package fonts-nanum)";
            face_ = nullptr;
        }
    }
    ~FaceClass()
    {
        if (face_) {
            FT_Done_Face(face_);
        }
        if (library_) {
            FT_Done_FreeType(library_);
        }
    }
    FaceClass(const FaceClass&) = delete;
    FaceClass& operator=(const FaceClass&) = delete;

    bool Ok() const { return face_ != nullptr; }
    FT_Face Face() const { return face_; }
    FT_Library Library() const { return library_; }

    // The glyph's outline in font units and its ink box; false when the font lacks it.
    bool Outline(char32_t code, FT_BBox& ink)
    {
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        if (index == 0 ||
            FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            return false;
        }
        FT_Outline_Get_CBox(&face_->glyph->outline, &ink);
        return ink.xMax > ink.xMin && ink.yMax > ink.yMin;
    }

    // ORs the jamo into the cell, its ink box fitted into the box. With a cap glyph, an
    // axis is scaled no more than the cap's ink would need to fill the box, and aligned.
    bool Draw(char32_t code, Box box, Cell& cell, char32_t capX = 0, Align alignX = Align::Centre)
    {
        double capScale = 0;
        if (capX) {
            FT_BBox cap;
            if (!Outline(capX, cap)) {
                return false;
            }
            capScale = double(box.x1 - box.x0) / double(cap.xMax - cap.xMin);
        }
        FT_BBox ink;
        if (!Outline(code, ink)) {
            return false;
        }
        const double boxWidth = box.x1 - box.x0;
        const double boxHeight = box.y1 - box.y0;
        double sx = boxWidth / double(ink.xMax - ink.xMin);
        const double sy = boxHeight / double(ink.yMax - ink.yMin);
        double left = box.x0;
        if (capX && sx > capScale) {
            sx = capScale;
            const double drawn = double(ink.xMax - ink.xMin) * sx;
            left = alignX == Align::Start ? box.x0
                   : alignX == Align::End ? box.x1 - drawn
                                          : box.x0 + (boxWidth - drawn) / 2;
        }
        // Outline units to 26.6 pixels; y up from the cell's bottom edge.
        FT_Outline& outline = face_->glyph->outline;
        for (int i = 0; i < outline.n_points; ++i) {
            FT_Vector& p = outline.points[i];
            const double x = left + double(p.x - ink.xMin) * sx;
            const double y = (16 - box.y1) + double(p.y - ink.yMin) * sy;
            p.x = static_cast<FT_Pos>(std::lround(x * 64));
            p.y = static_cast<FT_Pos>(std::lround(y * 64));
        }
        uint8_t bits[2 * 16] = {};
        FT_Bitmap target{};
        target.rows = 16;
        target.width = 16;
        target.pitch = 2;
        target.buffer = bits;
        target.pixel_mode = FT_PIXEL_MODE_MONO;
        target.num_grays = 2;
        if (FT_Outline_Get_Bitmap(library_, &outline, &target) != 0) {
            return false;
        }
        // Nothing may spill out of the box into a neighbouring jamo's part.
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                const bool on = bits[r * 2 + c / 8] & (0x80 >> (c % 8));
                if (on && r >= box.y0 && r < box.y1 && c >= box.x0 && c < box.x1) {
                    cell[r * 2 + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
                }
            }
        }
        return true;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// --- The parts of the cell each variant set gives its jamo ---
//
//   vertical vowel          horizontal vowel        combined vowel
//   +--------+------+       +--------------+        +--------+------+
//   | initial| vowel|       |   initial    |        | initial|      |
//   |        |      |       +--------------+        +------+-+ vowel|
//   |        |      |       |    vowel     |        | bar  |  (stem)|
//   +--------+------+       +--------------+        +------+--------+
//   |     final     |       |    final     |        |     final     |
//   +---------------+       +--------------+        +---------------+

// Initial sets 0 to 7 (see kInitialSetNoFinal and kInitialSetWithFinal).
constexpr Box kInitialBox[kInitialSetCount] = {
    {1, 1, 9, 14}, // 0: vertical vowel, no final
    {3, 1, 13, 9}, // 1: ㅗ ㅛ ㅡ, no final
    {3, 0, 13, 7}, // 2: ㅜ ㅠ, no final
    {1, 0, 9, 8},  // 3: ㅘ ㅙ ㅚ ㅢ, no final
    {1, 0, 9, 7},  // 4: ㅝ ㅞ ㅟ, no final
    {1, 0, 9, 9},  // 5: vertical vowel with final
    {3, 0, 13, 5}, // 6: horizontal vowel with final
    {1, 0, 9, 5},  // 7: combined vowel with final
};

// A vertical vowel's stem box, the horizontal vowel boxes and a combined vowel's two parts,
// without and with a final consonant.
constexpr Box kStemBox[2] = {{9, 0, 16, 16}, {9, 0, 16, 11}};
constexpr Box kCombinedStemBox[2] = {{11, 0, 16, 16}, {11, 0, 16, 11}};

Box BarBox(Bar bar, bool final, bool combined)
{
    const int right = combined ? 11 : 14;
    const int left = combined ? 0 : 2;
    switch (bar) {
    case Bar::Up:
        return final ? Box{left, 6, right, 10} : Box{left, 10, right, 15};
    case Bar::Down:
        return final ? Box{left, 5, right, 10} : Box{left, 8, right, 15};
    case Bar::Flat:
        return final ? Box{left, 7, right, 8} : Box{left, 11, right, 12};
    }
    return {};
}

// Final sets 0 to 3 (by kFinalSet): under ㅏ-like, ㅓ-like, two-stem and horizontal vowels.
constexpr Box kFinalBox[kFinalSetCount] = {
    {2, 11, 14, 16}, {1, 11, 13, 16}, {1, 11, 13, 16}, {2, 11, 14, 16}};

bool DrawVowel(FaceClass& face, int v, bool final, Cell& cell)
{
    const char32_t code = kFirstVowelJamo + static_cast<char32_t>(v - 1);
    switch (ShapeOf(v)) {
    case Shape::Vertical:
        // Scaled across as the widest vertical vowel (ㅒ) would be, so ㅏ and ㅣ keep thin stems.
        return face.Draw(code, kStemBox[final], cell, 0x3152);
    case Shape::Horizontal:
        return face.Draw(code, BarBox(BarOf(v), final, false), cell);
    case Shape::Combined:
        return face.Draw(HorizontalPartOf(v), BarBox(BarOf(v), final, true), cell) &&
               face.Draw(VerticalPartOf(v), kCombinedStemBox[final], cell, 0x3152);
    }
    return false;
}

void Put(std::vector<uint8_t>& out, int32_t offset, const Cell& cell)
{
    std::memcpy(out.data() + offset, cell.data(), cell.size());
}

} // namespace

std::vector<uint8_t> RenderHangulFont(std::string& error)
{
    FaceClass face(kHangulFace, error);
    if (!face.Ok()) {
        return {};
    }
    std::vector<uint8_t> out(kHangulFontBytes, 0);
    for (int32_t s = 0; s < kInitialSetCount; ++s) {
        for (int32_t g = 1; g < kInitialGlyphCount; ++g) {
            Cell cell{};
            if (!face.Draw(kInitialJamo[g], kInitialBox[s], cell)) {
                error = "the font lacks an initial consonant";
                return {};
            }
            Put(out, InitialGlyphOffset(s, g), cell);
        }
    }
    // Medial sets 0 and 2 follow ㄱ and ㅋ, 1 and 3 every other consonant; the parts that
    // the sets give the vowel are the same, so the pairs hold the same pictures.
    for (int32_t s = 0; s < kMedialSetCount; ++s) {
        const bool final = s >= 2;
        for (int32_t v = 1; v < kMedialGlyphCount; ++v) {
            Cell cell{};
            if (!DrawVowel(face, v, final, cell)) {
                error = "the font lacks a vowel";
                return {};
            }
            Put(out, MedialGlyphOffset(s, v), cell);
        }
    }
    for (int32_t s = 0; s < kFinalSetCount; ++s) {
        for (int32_t t = 1; t < kFinalGlyphCount; ++t) {
            Cell cell{};
            if (!face.Draw(kFinalJamo[t], kFinalBox[s], cell)) {
                error = "the font lacks a final consonant";
                return {};
            }
            Put(out, FinalGlyphOffset(s, t), cell);
        }
    }
    return out;
}

std::vector<uint8_t> RenderEnglishFont(std::string& error)
{
    FaceClass face(kLatinFace, error);
    if (!face.Ok()) {
        return {};
    }
    // 14 pixels to the em puts the capitals in about 10 rows and keeps the half-width advance
    // inside 8 columns; the baseline sits on row 12, leaving room for descenders.
    constexpr int kPixelSize = 14;
    constexpr int kBaseline = 12;
    if (FT_Set_Pixel_Sizes(face.Face(), 0, kPixelSize) != 0) {
        error = "the Latin font cannot be sized";
        return {};
    }
    std::vector<uint8_t> out(kLatinFontBytes, 0);
    for (int c = 0x21; c < 0x7F; ++c) {
        if (FT_Load_Char(face.Face(), static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
            error = "the Latin font lacks a character";
            return {};
        }
        const FT_GlyphSlot slot = face.Face()->glyph;
        const FT_Bitmap& b = slot->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_MONO) {
            error = "the Latin font does not render in one bit";
            return {};
        }
        // Centred in the cell by its ink, on the baseline.
        const int left = (8 - static_cast<int>(b.width)) / 2;
        const int top = kBaseline - slot->bitmap_top;
        for (unsigned r = 0; r < b.rows; ++r) {
            for (unsigned k = 0; k < b.width; ++k) {
                const bool on = b.buffer[r * b.pitch + k / 8] & (0x80 >> (k % 8));
                const int x = left + static_cast<int>(k);
                const int y = top + static_cast<int>(r);
                if (on && x >= 0 && x < 8 && y >= 0 && y < 16) {
                    out[c * kLatinCellBytes + y] |= static_cast<uint8_t>(0x80 >> x);
                }
            }
        }
    }
    return out;
}

namespace {

struct RenderedFonts {
    std::vector<uint8_t> hangul;
    std::vector<uint8_t> english;
    std::string error;
};

const RenderedFonts& Rendered()
{
    static const RenderedFonts fonts = [] {
        RenderedFonts f;
        f.hangul = RenderHangulFont(f.error);
        if (f.error.empty()) {
            f.english = RenderEnglishFont(f.error);
        }
        return f;
    }();
    return fonts;
}

} // namespace

void BuildFonts(ContentBuild& build)
{
    const RenderedFonts& fonts = Rendered();
    if (!fonts.error.empty()) {
        build.Fail("fonts: " + fonts.error);
        return;
    }
    build.AddData4(kHangulFontName, fonts.hangul);
    build.AddData4(kEnglishFontName, fonts.english);
}

bool UseFontBytes(const std::vector<uint8_t>& hangul, const std::vector<uint8_t>& english)
{
    if (hangul.size() < static_cast<size_t>(kHangulFontBytes) ||
        english.size() < static_cast<size_t>(kLatinFontBytes)) {
        return false;
    }
    std::memcpy(&theInitialGlyphs[0][0][0], hangul.data() + kInitialGlyphOffset, kInitialGlyphBytes);
    std::memcpy(&theMedialGlyphs[0][0][0], hangul.data() + kMedialGlyphOffset, kMedialGlyphBytes);
    std::memcpy(&theFinalGlyphs[0][0][0], hangul.data() + kFinalGlyphOffset, kFinalGlyphBytes);
    std::memcpy(&theLatinGlyphs[0][0], english.data(), kLatinFontBytes);
    return true;
}

bool UseBuildFonts()
{
    const RenderedFonts& fonts = Rendered();
    return fonts.error.empty() && UseFontBytes(fonts.hangul, fonts.english);
}
