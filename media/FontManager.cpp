// The font manager.
#include "media/FontManager.h"

#include "core/Globals.h"
#include "core/PathName.h"
#include "core/ResourcePack.h"
#include "media/Display.h"
#include "media/DrawPrimitives.h"
#include "media/detail/DrawTarget.h"
#include "media/detail/KsJohab.h"
#include "platform/App.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>

using media::detail::BackBuffer;
using media::detail::DrawTarget;
using media::detail::kKsToJohab;
using media::detail::LockedBackBuffer;
using media::detail::PlainBuffer;
using media::detail::Saturate;

FontManagerClass* theFontManager = nullptr;
uint8_t theTextShadowColour = 111;
uint8_t theTextColour = 119;
int32_t theRevealCounter = 0;
uint8_t theInitialGlyphs[kInitialSetCount][kInitialGlyphCount][kHangulCellBytes] = {};
uint8_t theMedialGlyphs[kMedialSetCount][kMedialGlyphCount][kHangulCellBytes] = {};
uint8_t theFinalGlyphs[kFinalSetCount][kFinalGlyphCount][kHangulCellBytes] = {};
uint8_t theLatinGlyphs[kLatinGlyphCount][kLatinCellBytes] = {};

namespace {

// The scratch cells every draw reuses.
uint8_t theHangulCell[kHangulCellBytes];
uint8_t theLatinCell[kLatinCellBytes];

constexpr uint8_t kLeadByte = 0x80;
constexpr uint8_t kFirstSyllableLead = 0xB0;
constexpr uint8_t kLastSyllableLead = 0xC8;
constexpr uint8_t kFirstSyllableTrail = 0xA1;
constexpr uint8_t kLastSyllableTrail = 0xFE;
constexpr int32_t kReadPiece = 1024;

const uint8_t* Bytes(const char* text)
{
    static const uint8_t kEmpty = 0;
    return text ? reinterpret_cast<const uint8_t*>(text) : &kEmpty;
}

// The size of the character at p (1 or 2 bytes; a lead byte before the terminator is one).
// The drop shadow's place, one pixel right and down, kept to the int32 range.
inline int32_t Shadow(int32_t v)
{
    return Saturate(int64_t{v} + 1);
}

inline int32_t CharSize(const uint8_t* p)
{
    return p[0] >= kLeadByte && p[1] != 0 ? 2 : 1;
}

// The effect and colour rule of a draw type.
enum class Effect { None, Outline, Inverse, Emboss };
struct TypeRule {
    Effect effect;
    int32_t flat;
};

TypeRule RuleOf(int32_t type)
{
    switch (type) {
    case kTextOutline:
        return {Effect::Outline, 1};
    case kTextInverse:
        return {Effect::Inverse, 1};
    case kTextEmboss:
        return {Effect::Emboss, 1};
    case kTextGradient:
        return {Effect::None, 0};
    case kTextOutlineGradient:
        return {Effect::Outline, 0};
    case kTextInverseGradient:
        return {Effect::Inverse, 0};
    case kTextEmbossGradient:
        return {Effect::Emboss, 0};
    default:
        return {Effect::None, 1};
    }
}

void ApplyEffect(Effect effect, uint8_t* cell, int32_t byteCount)
{
    switch (effect) {
    case Effect::Outline:
        FontManagerClass::OutlineGlyph(cell, byteCount);
        break;
    case Effect::Inverse:
        FontManagerClass::InvertGlyph(cell, byteCount);
        break;
    case Effect::Emboss:
        FontManagerClass::EmbossGlyph(cell, byteCount);
        break;
    case Effect::None:
        break;
    }
}

// Rows of a cell: 16, of one byte (Latin) or two (Hangul).
inline int32_t BytesPerRow(int32_t byteCount)
{
    return byteCount == kLatinCellBytes ? 1 : 2;
}

inline int32_t CellBytes(int32_t byteCount)
{
    return byteCount == kLatinCellBytes ? kLatinCellBytes : kHangulCellBytes;
}

// The outline (all four sides) and the emboss (right and below only): the glyph moved one
// pixel sideways within each byte and one row up or down, each from the unshifted glyph so
// that no diagonal is added, ORed in; then the glyph itself is taken out.
void BorderGlyph(uint8_t* cell, int32_t byteCount, bool allSides)
{
    if (!cell) {
        return;
    }
    const int32_t n = CellBytes(byteCount);
    const int32_t row = BytesPerRow(byteCount);
    uint8_t glyph[kHangulCellBytes];
    std::memcpy(glyph, cell, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        cell[i] |= static_cast<uint8_t>((glyph[i] >> 1) | (allSides ? glyph[i] << 1 : 0));
    }
    for (int32_t i = row; i < n; ++i) {
        cell[i] |= glyph[i - row];
    }
    for (int32_t i = 0; allSides && i + row < n; ++i) {
        cell[i] |= glyph[i + row];
    }
    for (int32_t i = 0; i < n; ++i) {
        cell[i] ^= glyph[i];
    }
}

// Composes a Johab code into the cell by the variant tables; glyph 0 (a missing jamo) is
// not drawn.
void ComposeSyllable(uint16_t code, uint8_t* cell)
{
    const int32_t c = JohabInitial(code);
    const int32_t v = JohabMedial(code);
    const int32_t t = JohabFinal(code);
    const JamoSets sets = ChooseJamoSets(c, v, t);
    if (c != 0) {
        FontManagerClass::OrGlyph(theInitialGlyphs[sets.initial][c], cell, kHangulCellBytes);
    }
    if (v != 0) {
        FontManagerClass::OrGlyph(theMedialGlyphs[sets.medial][v], cell, kHangulCellBytes);
    }
    if (t != 0) {
        FontManagerClass::OrGlyph(theFinalGlyphs[sets.final][t], cell, kHangulCellBytes);
    }
}

// Writes a cell: `bytesPerRow` bytes a row, rows starting (pixels per row - width) further
// right each (so width = 8 x bytes per row keeps them under each other). Pixels that fall
// off the target are left out.
void BlitCell(const DrawTarget& target, int32_t x, int32_t y, const uint8_t* cell, int32_t bytesPerRow,
              int32_t width, int32_t colour, int32_t flat)
{
    if (!target.base || !cell) {
        return;
    }
    const ClipRect& b = target.bounds;
    const int64_t left = b.x;
    const int64_t right = int64_t{b.x} + b.width;
    const int32_t rowPixels = bytesPerRow * 8;
    for (int32_t r = 0; r < 16; ++r) {
        const int64_t yy = int64_t{y} + r;
        if (yy < b.y || yy >= int64_t{b.y} + b.height) {
            continue;
        }
        const uint8_t c = static_cast<uint8_t>(flat ? colour : colour + r / 2);
        const int64_t x0 = int64_t{x} + int64_t{r} * (rowPixels - width);
        uint8_t* row = target.Row(static_cast<int32_t>(yy));
        const uint8_t* bits = cell + r * bytesPerRow;
        if (x0 >= left && x0 + rowPixels <= right) {
            uint8_t* d = row + x0;
            for (int32_t k = 0; k < bytesPerRow; ++k, d += 8) {
                const uint8_t byte = bits[k];
                if (byte == 0) {
                    continue;
                }
                for (int32_t i = 0; i < 8; ++i) {
                    if (byte & (0x80 >> i)) {
                        d[i] = c;
                    }
                }
            }
            continue;
        }
        for (int32_t i = 0; i < rowPixels; ++i) {
            const int64_t xx = x0 + i;
            if (xx >= left && xx < right && (bits[i / 8] & (0x80 >> (i % 8)))) {
                row[xx] = c;
            }
        }
    }
}

// A caller's buffer: its columns inside the pitch and its rows from 0 on. The back buffer
// keeps its own bounds.
DrawTarget CallerBuffer(uint8_t* buffer, int32_t pitch)
{
    if (theDisplay && buffer && buffer == theDisplay->pixels) {
        return BackBuffer(*theDisplay);
    }
    return PlainBuffer(buffer, pitch, pitch, INT32_MAX);
}

// How one byte-string walk draws.
struct Walk {
    DrawTarget target;
    int32_t hangulColour;
    int32_t latinColour;
    int32_t type;
    bool johab;         // the two-byte characters are Johab codes already
    int32_t hangulStep; // x advance of a Hangul cell
    int32_t latinStep;  // and of a Latin cell
};

void WalkText(const Walk& w, int32_t x, int32_t y, const uint8_t* text)
{
    const TypeRule rule = RuleOf(w.type);
    int64_t cx = x;
    for (int32_t i = 0; text[i] != 0; ++i) {
        std::memset(theHangulCell, 0, sizeof theHangulCell);
        std::memset(theLatinCell, 0, sizeof theLatinCell);
        const int32_t drawX = static_cast<int32_t>(std::clamp<int64_t>(cx, INT32_MIN, INT32_MAX));
        if (text[i] >= kLeadByte) {
            // A lead byte right before the terminator draws a blank cell and ends the walk.
            if (text[i + 1] != 0) {
                uint8_t lead = text[i];
                uint8_t trail = text[i + 1];
                if (!w.johab) {
                    FontManagerClass::KsToJohab(lead, trail);
                }
                ComposeSyllable(static_cast<uint16_t>((lead << 8) | trail), theHangulCell);
                ++i;
            }
            ApplyEffect(rule.effect, theHangulCell, kHangulCellBytes);
            BlitCell(w.target, drawX, y, theHangulCell, 2, 16, w.hangulColour, rule.flat);
            cx += w.hangulStep;
        } else {
            std::memcpy(theLatinCell, theLatinGlyphs[text[i]], kLatinCellBytes);
            ApplyEffect(rule.effect, theLatinCell, kLatinCellBytes);
            BlitCell(w.target, drawX, y, theLatinCell, 1, 8, w.latinColour, rule.flat);
            cx += w.latinStep;
        }
    }
}

Walk Plain(const DrawTarget& target, int32_t colour, int32_t type)
{
    return {target, colour, colour, type, false, 16, 8};
}

// The font file's bytes into a table, refusing an entry too short for it.
void ReadFont(FontManagerClass& fonts, const char* name, int32_t size, int32_t need, uint8_t* const* parts,
              const int32_t* partSizes, int partCount)
{
    if (size < need) {
        platform::ShowMessageBox(std::string("The font \"") + name + "\" holds " + std::to_string(size) +
                                 " bytes, fewer than the " + std::to_string(need) +
                                 " of its glyphs; its characters are drawn blank.");
        return;
    }
    for (int k = 0; k < partCount; ++k) {
        if (!fonts.ReadPack(parts[k], partSizes[k])) {
            std::memset(parts[k], 0, static_cast<size_t>(partSizes[k]));
            return;
        }
    }
}

} // namespace

GlyphTablesCopy::GlyphTablesCopy()
{
    std::memcpy(initial, theInitialGlyphs, sizeof initial);
    std::memcpy(medial, theMedialGlyphs, sizeof medial);
    std::memcpy(final, theFinalGlyphs, sizeof final);
    std::memcpy(latin, theLatinGlyphs, sizeof latin);
}

void GlyphTablesCopy::Restore() const
{
    std::memcpy(theInitialGlyphs, initial, sizeof initial);
    std::memcpy(theMedialGlyphs, medial, sizeof medial);
    std::memcpy(theFinalGlyphs, final, sizeof final);
    std::memcpy(theLatinGlyphs, latin, sizeof latin);
}

// --- Construction and loading ---

FontManagerClass::FontManagerClass(const char* hangulFileName, const char* englishFileName,
                                   SurfaceClass* backSurface)
    : cellWidth(8), cellHeight(16), surface(backSurface)
{
    LoadFonts(hangulFileName, englishFileName);
}

FontManagerClass::~FontManagerClass()
{
    revealText.clear();
}

void FontManagerClass::LoadFonts(const char* hangulFileName, const char* englishFileName)
{
    if (!hangulFileName && !englishFileName) {
        return;
    }
    ResourcePackClass* previous = theResourcePack;
    theResourcePack = new ResourcePackClass;
    const PathNameClass paths;
    if (theResourcePack->Open((thePathName ? thePathName : &paths)->GetResourcePackPath())) {
        const int32_t hangulSize = hangulFileName ? theResourcePack->Find(hangulFileName) : -1;
        if (hangulSize >= 0) {
            uint8_t* const parts[3] = {&theInitialGlyphs[0][0][0], &theMedialGlyphs[0][0][0],
                                       &theFinalGlyphs[0][0][0]};
            const int32_t sizes[3] = {kInitialGlyphBytes, kMedialGlyphBytes, kFinalGlyphBytes};
            ReadFont(*this, hangulFileName, hangulSize, kHangulFontBytes, parts, sizes, 3);
            // A missing Hangul font stops the loading there.
            const int32_t englishSize = englishFileName ? theResourcePack->Find(englishFileName) : -1;
            if (englishSize >= 0) {
                uint8_t* const latin[1] = {&theLatinGlyphs[0][0]};
                const int32_t latinSize[1] = {kLatinFontBytes};
                ReadFont(*this, englishFileName, englishSize, kLatinFontBytes, latin, latinSize, 1);
            }
        }
    }
    theResourcePack->Close();
    delete theResourcePack;
    theResourcePack = previous;
}

int FontManagerClass::ReadPack(uint8_t* destination, int32_t count)
{
    if (!theResourcePack || !destination) {
        return 0;
    }
    while (count > 0) {
        const int32_t piece = std::min(count, kReadPiece);
        if (!theResourcePack->Read(destination, piece)) {
            return 0;
        }
        destination += piece;
        count -= piece;
    }
    return 1;
}

// --- Byte strings ---

void FontManagerClass::DrawChars(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type)
{
    WalkText(Plain(LockedBackBuffer(), colour, type), x, y, Bytes(text));
}

int32_t FontManagerClass::DrawCharsTwoColour(int32_t x, int32_t y, const char* text, int32_t hangulColour,
                                             int32_t latinColour, int32_t type)
{
    WalkText({LockedBackBuffer(), hangulColour, latinColour, type, false, 16, 8}, x, y, Bytes(text));
    return static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(Bytes(text))));
}

void FontManagerClass::DrawCharsSpaced(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type,
                                       int32_t width)
{
    const int32_t step = CharAdvanceForWidth(text, width);
    WalkText({LockedBackBuffer(), colour, colour, type, false, step, step}, x, y, Bytes(text));
}

void FontManagerClass::DrawCharsToBuffer(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type,
                                         uint8_t* buffer, int32_t pitch)
{
    WalkText(Plain(CallerBuffer(buffer, pitch), colour, type), x, y, Bytes(text));
}

void FontManagerClass::DrawJohabChars(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type)
{
    WalkText({LockedBackBuffer(), colour, colour, type, true, 16, 8}, x, y, Bytes(text));
}

// --- Strings with the drop shadow ---

void FontManagerClass::DrawString(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type)
{
    if (text.empty()) {
        return;
    }
    if (type == kTextPlain) {
        DrawChars(Shadow(x), Shadow(y), text.c_str(), theTextShadowColour, kTextPlain);
    }
    DrawChars(x, y, text.c_str(), colour, type);
}

void FontManagerClass::DrawStringTwoColour(int32_t x, int32_t y, const std::string& text,
                                           int32_t hangulColour, int32_t latinColour, int32_t type)
{
    if (text.empty()) {
        return;
    }
    if (type == kTextPlain) {
        DrawChars(Shadow(x), Shadow(y), text.c_str(), theTextShadowColour, kTextPlain);
    }
    DrawCharsTwoColour(x, y, text.c_str(), hangulColour, latinColour, type);
}

void FontManagerClass::DrawStringSpaced(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                        int32_t type, int32_t width)
{
    if (text.empty()) {
        return;
    }
    if (type == kTextPlain) {
        DrawCharsSpaced(Shadow(x), Shadow(y), text.c_str(), theTextShadowColour, kTextPlain, width);
    }
    DrawCharsSpaced(x, y, text.c_str(), colour, type, width);
}

void FontManagerClass::DrawStringWrapped(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                         int32_t type, int32_t width)
{
    // Each line takes characters while they fit (a line holds at least one), and the next
    // line starts a cell height below.
    size_t lineStart = 0;
    int32_t lineWidth = 0;
    int32_t lineY = y;
    for (size_t i = 0; i < text.size();) {
        const bool wide = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size();
        const int32_t advance = wide ? 16 : cellWidth;
        if (lineWidth > 0 && lineWidth + advance > width) {
            DrawString(x, lineY, text.substr(lineStart, i - lineStart), colour, type);
            // Lines below the last representable row are off every buffer.
            if (lineY > std::numeric_limits<int32_t>::max() - cellHeight) {
                return;
            }
            lineY += cellHeight;
            lineStart = i;
            lineWidth = 0;
        }
        lineWidth += advance;
        i += wide ? 2 : 1;
    }
    DrawString(x, lineY, text.substr(lineStart), colour, type);
}

void FontManagerClass::DrawStringToBuffer(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                          int32_t type, uint8_t* buffer, int32_t pitch)
{
    if (text.empty()) {
        return;
    }
    if (type == kTextPlain) {
        DrawCharsToBuffer(Shadow(x), Shadow(y), text.c_str(), theTextShadowColour, kTextPlain, buffer, pitch);
    }
    DrawCharsToBuffer(x, y, text.c_str(), colour, type, buffer, pitch);
}

void FontManagerClass::DrawJohabString(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                       int32_t type)
{
    if (type == kTextPlain) {
        DrawJohabChars(Shadow(x), Shadow(y), text.c_str(), theTextShadowColour, kTextPlain);
    }
    DrawJohabChars(x, y, text.c_str(), colour, type);
}

void FontManagerClass::DrawInt(int32_t x, int32_t y, int32_t value, int32_t colour, int32_t type)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    DrawString(x, y, text, colour, type);
}

void FontManagerClass::DrawUInt(int32_t x, int32_t y, uint32_t value, int32_t colour, int32_t type)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    DrawString(x, y, text, colour, type);
}

void FontManagerClass::DrawIntToBuffer(int32_t x, int32_t y, int32_t value, int32_t colour, int32_t type,
                                       uint8_t* buffer, int32_t pitch)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    DrawStringToBuffer(x, y, text, colour, type, buffer, pitch);
}

int FontManagerClass::DrawStringReveal(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                       int32_t type, int32_t step)
{
    return DrawStringRevealState(x, y, text, colour, type, step, revealText, theRevealCounter);
}

int FontManagerClass::DrawStringRevealState(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                            int32_t type, int32_t step, std::string& storedText,
                                            int32_t& counter)
{
    if (std::strcmp(text.c_str(), storedText.c_str()) != 0) {
        storedText.clear();
        storedText = text.c_str();
        counter = 0;
    }
    counter += step;
    const std::string shown = LeftChars(storedText.c_str(), counter);
    DrawString(x, y, shown, colour, type);
    // A prefix sorts below the whole text until it is the whole text.
    if (std::strcmp(shown.c_str(), storedText.c_str()) < 0) {
        return 0;
    }
    counter = 0;
    return 1;
}

void FontManagerClass::DrawBoxedText(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                     int32_t type, int32_t fillColour)
{
    if (x >= 0 && x <= 4) {
        x = 5;
    }
    if (y >= 0 && y <= 4) {
        y = 5;
    }
    int32_t boxX = Saturate(int64_t{x} - 2);
    int32_t boxY = Saturate(int64_t{y} - 2);
    const int32_t boxWidth = 16 * CountChars(text.c_str()) + 4;
    const int32_t boxHeight = 20;
    if (int64_t{boxX} + boxWidth > theScreenWidth) {
        boxX = std::max(boxX - boxWidth, 0);
        x = std::max(x - boxWidth, 0);
    } else if (int64_t{boxY} + boxHeight > theScreenHeight) {
        boxY -= boxHeight;
        y -= boxHeight;
    }
    FillScreenRect(boxX, boxY, boxWidth, boxHeight, fillColour);
    DrawRectFrame(boxX, boxY, Saturate(int64_t{boxX} + boxWidth - 1), Saturate(int64_t{boxY} + boxHeight - 1),
                  80);
    DrawString(x, y, text, colour, type);
}

// --- Measuring and cutting ---

int32_t FontManagerClass::CountChars(const char* text) const
{
    const uint8_t* p = Bytes(text);
    int32_t n = 0;
    for (int32_t i = 0; p[i] != 0; i += CharSize(p + i)) {
        ++n;
    }
    return n;
}

int32_t FontManagerClass::BytesForChars(const char* text, int32_t n) const
{
    const uint8_t* p = Bytes(text);
    int32_t bytes = 0;
    for (int32_t k = 0; k < n && p[bytes] != 0; ++k) {
        bytes += CharSize(p + bytes);
    }
    return bytes;
}

std::string FontManagerClass::LeftChars(const char* text, int32_t n) const
{
    return std::string(reinterpret_cast<const char*>(Bytes(text)),
                       static_cast<size_t>(BytesForChars(text, n)));
}

std::string FontManagerClass::FitTextToWidth(const char* text, int16_t width) const
{
    const int16_t reduced = static_cast<int16_t>(width - 16);
    if (reduced <= 0) {
        return std::string();
    }
    const uint8_t* p = Bytes(text);
    int32_t taken = 0;
    int32_t sum = 0;
    while (p[taken] != 0 && sum <= reduced) {
        const int32_t size = CharSize(p + taken);
        sum += p[taken] >= kLeadByte ? 16 : 8;
        taken += size;
    }
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(taken));
}

int32_t FontManagerClass::CharAdvanceForWidth(const char* text, int32_t width) const
{
    const int32_t count = CountChars(text);
    if (count == 0) {
        return 0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(width) / static_cast<uint32_t>(count));
}

// --- Cells ---

void FontManagerClass::OrGlyph(const uint8_t* glyph, uint8_t* cell, int32_t byteCount)
{
    if (!glyph || !cell) {
        return;
    }
    for (int32_t i = 0; i < CellBytes(byteCount); ++i) {
        cell[i] |= glyph[i];
    }
}

void FontManagerClass::OutlineGlyph(uint8_t* cell, int32_t byteCount)
{
    BorderGlyph(cell, byteCount, true);
}

void FontManagerClass::InvertGlyph(uint8_t* cell, int32_t byteCount)
{
    if (!cell) {
        return;
    }
    for (int32_t i = 0; i < CellBytes(byteCount); ++i) {
        cell[i] = static_cast<uint8_t>(~cell[i]);
    }
}

void FontManagerClass::EmbossGlyph(uint8_t* cell, int32_t byteCount)
{
    BorderGlyph(cell, byteCount, false);
}

void FontManagerClass::BlitCell16(int32_t x, int32_t y, const uint8_t* cell, int32_t width, int32_t colour,
                                  int32_t flat)
{
    BlitCell(LockedBackBuffer(), x, y, cell, 2, width, colour, flat);
}

void FontManagerClass::BlitCell8(int32_t x, int32_t y, const uint8_t* cell, int32_t width, int32_t colour,
                                 int32_t flat)
{
    BlitCell(LockedBackBuffer(), x, y, cell, 1, width, colour, flat);
}

void FontManagerClass::BlitCell16ToBuffer(int32_t x, int32_t y, const uint8_t* cell, int32_t width,
                                          int32_t colour, int32_t flat, uint8_t* buffer, int32_t pitch)
{
    BlitCell(CallerBuffer(buffer, pitch), x, y, cell, 2, width, colour, flat);
}

void FontManagerClass::BlitCell8ToBuffer(int32_t x, int32_t y, const uint8_t* cell, int32_t width,
                                         int32_t colour, int32_t flat, uint8_t* buffer, int32_t pitch)
{
    BlitCell(CallerBuffer(buffer, pitch), x, y, cell, 1, width, colour, flat);
}

int FontManagerClass::KsToJohab(uint8_t& lead, uint8_t& trail)
{
    if (lead < kFirstSyllableLead || lead > kLastSyllableLead || trail < kFirstSyllableTrail ||
        trail > kLastSyllableTrail) {
        lead = 0;
        trail = 0;
        return 0;
    }
    const uint16_t code = kKsToJohab[(trail - kFirstSyllableTrail) +
                                     (lead - kFirstSyllableLead) * media::detail::kKsTrailCount];
    lead = static_cast<uint8_t>(code >> 8);
    trail = static_cast<uint8_t>(code & 0xFF);
    return 1;
}

uint16_t FontManagerClass::JohabToKs(uint16_t code)
{
    // The table rises with the KS order, so it is its own reverse table.
    const auto it = std::lower_bound(kKsToJohab.begin(), kKsToJohab.end(), code);
    if (it == kKsToJohab.end() || *it != code) {
        return 0;
    }
    const int32_t entry = static_cast<int32_t>(it - kKsToJohab.begin());
    return static_cast<uint16_t>(((kFirstSyllableLead + entry / media::detail::kKsTrailCount) << 8) |
                                 (kFirstSyllableTrail + entry % media::detail::kKsTrailCount));
}

std::string FontManagerClass::JohabStringToKs(const char* text)
{
    const uint8_t* p = Bytes(text);
    std::string out;
    for (int32_t i = 0; p[i] != 0 && p[i] != 0xFF; ++i) {
        if (p[i] < kLeadByte) {
            out += static_cast<char>(p[i]);
            continue;
        }
        if (p[i + 1] == 0) {
            break;
        }
        const uint16_t ks = JohabToKs(static_cast<uint16_t>((p[i] << 8) | p[i + 1]));
        if (ks == 0) {
            // Its two zero bytes would end the text here.
            break;
        }
        out += static_cast<char>(ks >> 8);
        out += static_cast<char>(ks & 0xFF);
        ++i;
    }
    return out;
}

const uint8_t* FontManagerClass::ComposeJohabGlyph(uint16_t code)
{
    std::memset(theHangulCell, 0, sizeof theHangulCell);
    const int32_t c = JohabInitial(code);
    const int32_t v = JohabMedial(code);
    const int32_t t = JohabFinal(code);
    JamoSets sets = ChooseJamoSets(c, v, t);
    if (t != 0 && c == 0) {
        sets.medial = 2;
    }
    OrGlyph(theInitialGlyphs[sets.initial][c], theHangulCell, kHangulCellBytes);
    OrGlyph(theMedialGlyphs[sets.medial][v], theHangulCell, kHangulCellBytes);
    OrGlyph(theFinalGlyphs[sets.final][t], theHangulCell, kHangulCellBytes);
    return theHangulCell;
}

const uint8_t* FontManagerClass::GetAsciiGlyph(uint8_t c)
{
    std::memcpy(theLatinCell, theLatinGlyphs[c], kLatinCellBytes);
    return theLatinCell;
}

int32_t FontManagerClass::ProductPlus23(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b) + 23u);
}
