// The font checker.
#include "tools/content/TextChecks.h"

#include "media/FontManager.h"

#include <strings.h>

namespace {

// Decides whether font bytes are a Latin or a Hangul font, first by the file's base name
// regardless of case and otherwise by size, then checks the length and reports how many glyphs
// have a pixel set. Length is checked before any glyph is read, so the counting helpers do no
// bounds checks of their own. Too few bytes is an error; extra bytes are only mentioned in the
// report.
bool IsNamed(const std::string& name, const char* fileName)
{
    const size_t slash = name.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return strcasecmp(base.c_str(), fileName) == 0;
}

// Glyphs of `count` cells of `cellBytes` from `data` with at least one pixel set.
int32_t Drawn(const uint8_t* data, int32_t count, int32_t cellBytes, int32_t first = 0)
{
    // The count is an end index, not a number of glyphs to visit: with count 20 and first 1,
    // glyphs 1 to 19 are examined.
    int32_t n = 0;
    for (int32_t g = first; g < count; ++g) {
        for (int32_t i = 0; i < cellBytes; ++i) {
            if (data[g * cellBytes + i]) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// The glyphs of the sets of one jamo kind that are drawn, glyph 0 (no jamo) apart, and
// how many sets draw something as glyph 0.
void CountSets(const uint8_t* data, int32_t sets, int32_t glyphs, int32_t& drawn, int32_t& blankGlyphZero)
{
    drawn = 0;
    blankGlyphZero = 0;
    for (int32_t s = 0; s < sets; ++s) {
        const uint8_t* set = data + s * glyphs * kHangulCellBytes;
        drawn += Drawn(set, glyphs, kHangulCellBytes, 1);
        // Adds one for a set whose glyph 0 is blank. The caller subtracts the total from the
        // number of sets: 8 sets with 7 blank ones are reported as 1 set that is not blank.
        blankGlyphZero += Drawn(set, 1, kHangulCellBytes) == 0 ? 1 : 0;
    }
}

} // namespace

bool CheckFont(const std::string& name, const uint8_t* data, size_t size, std::string& out,
               std::string& error)
{
    bool hangul = IsNamed(name, kHangulFontName);
    bool latin = IsNamed(name, kEnglishFontName);
    if (!hangul && !latin) {
        // Another name: the layout its size fits.
        latin = size == static_cast<size_t>(kLatinFontBytes);
        hangul = size >= static_cast<size_t>(kHangulFontBytes);
    }
    if (latin) {
        if (size < static_cast<size_t>(kLatinFontBytes)) {
            error = "a Latin font holds " + std::to_string(kLatinFontBytes) +
                    " bytes (256 glyphs of 8 x 16), not " + std::to_string(size);
            return false;
        }
        out += "    Latin font: 256 glyphs of 8 x 16, " +
               std::to_string(Drawn(data, kLatinGlyphCount, kLatinCellBytes)) + " drawn";
        out += size > static_cast<size_t>(kLatinFontBytes)
                   ? ", " + std::to_string(size - kLatinFontBytes) + " bytes past them ignored\n"
                   : "\n";
        return true;
    }
    if (!hangul || size < static_cast<size_t>(kHangulFontBytes)) {
        error = "a Hangul font holds " + std::to_string(kHangulFontBytes) +
                " bytes of jamo glyphs (8 initial, 4 medial and 4 final sets of 16 x 16), not " +
                std::to_string(size);
        return false;
    }
    struct Kind {
        const char* what;
        int32_t offset;
        int32_t sets;
        int32_t glyphs;
    };
    const Kind kinds[] = {{"initial", kInitialGlyphOffset, kInitialSetCount, kInitialGlyphCount},
                          {"medial", kMedialGlyphOffset, kMedialSetCount, kMedialGlyphCount},
                          {"final", kFinalGlyphOffset, kFinalSetCount, kFinalGlyphCount}};
    out += "    Hangul font: jamo glyphs of 16 x 16\n";
    for (const Kind& k : kinds) {
        int32_t drawn = 0;
        int32_t blank = 0;
        CountSets(data + k.offset, k.sets, k.glyphs, drawn, blank);
        // Glyph 0 stands for no jamo, so it is left out of the number per set, as it is out of the
        // drawn count.
        out += "      " + std::string(k.what) + ": " + std::to_string(k.sets) + " sets of " +
               std::to_string(k.glyphs - 1) + " jamo, " + std::to_string(drawn) + " drawn";
        if (blank != k.sets) {
            out += " (glyph 0 of " + std::to_string(k.sets - blank) +
                   " sets is not blank; it is drawn for no jamo)";
        }
        out += "\n";
    }
    if (size > static_cast<size_t>(kHangulFontBytes)) {
        out += "      " + std::to_string(size - kHangulFontBytes) + " bytes past the glyphs ignored\n";
    }
    return true;
}
