// The font manager: every text of the game, Korean and Latin, drawn from the program's own
// bitmap fonts into the 8-bit back buffer. Bytes below 0x80 are Latin cells of 8 x 16; a
// byte of 0x80 or above leads a two-byte KS C 5601 syllable, drawn as a 16 x 16 cell that is
// composed at draw time from up to three jamo glyphs (initial consonant, medial vowel,
// final consonant), each from a variant set chosen by the other jamo of the syllable.
//
// Glyph bits: a 16 x 16 cell is 32 bytes, two a row from the top row down, the first byte
// pixels 0 to 7 and the second 8 to 15; a Latin cell is 16 bytes, one a row. The most
// significant bit is the leftmost pixel; a set bit is drawn, a clear bit leaves the
// destination alone.
//
// "Hangul.fnt" (an entry of "Data4.rsc"), no header; bytes past 11,520 are ignored:
//   0x0000  initial-consonant sets 0 to 7: set s, glyph g at s x 640 + g x 32
//   0x1400  medial-vowel sets 0 to 3: set s, glyph g at 5,120 + s x 704 + g x 32
//   0x1F00  final-consonant sets 0 to 3: set s, glyph g at 7,936 + s x 896 + g x 32
// Glyph 0 of every set stands for a missing jamo and is never drawn. Initial glyphs 1 to 19
// are the initial consonants in Unicode order (U+1100 to U+1112), medial glyphs 1 to 21 the
// vowels (U+1161 to U+1175), final glyphs 1 to 27 the final consonants (U+11A8 to U+11C2).
// "English.fnt" (same pack): 4,096 bytes, the glyph of byte value c at c x 16.
//
// Johab code (16 bits, first byte high): bit 15 set, bits 14-10 the initial code, 9-5 the
// medial code, 4-0 the final code; the code values map to glyph indices by kJohab*Index.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class SurfaceClass;

// --- The font files ---
constexpr const char* kHangulFontName = "Hangul.fnt";
constexpr const char* kEnglishFontName = "English.fnt";
constexpr int32_t kHangulCellBytes = 32; // 16 x 16
constexpr int32_t kLatinCellBytes = 16;  // 8 x 16
constexpr int32_t kInitialSetCount = 8;
constexpr int32_t kInitialGlyphCount = 20;
constexpr int32_t kMedialSetCount = 4;
constexpr int32_t kMedialGlyphCount = 22;
constexpr int32_t kFinalSetCount = 4;
constexpr int32_t kFinalGlyphCount = 28;
constexpr int32_t kInitialGlyphBytes = kInitialSetCount * kInitialGlyphCount * kHangulCellBytes; // 5,120
constexpr int32_t kMedialGlyphBytes = kMedialSetCount * kMedialGlyphCount * kHangulCellBytes;    // 2,816
constexpr int32_t kFinalGlyphBytes = kFinalSetCount * kFinalGlyphCount * kHangulCellBytes;       // 3,584
constexpr int32_t kInitialGlyphOffset = 0;
constexpr int32_t kMedialGlyphOffset = kInitialGlyphBytes;                    // 0x1400
constexpr int32_t kFinalGlyphOffset = kMedialGlyphOffset + kMedialGlyphBytes; // 0x1F00
constexpr int32_t kHangulFontBytes = kFinalGlyphOffset + kFinalGlyphBytes;    // 11,520
constexpr int32_t kLatinGlyphCount = 256;
constexpr int32_t kLatinFontBytes = kLatinGlyphCount * kLatinCellBytes; // 4,096
static_assert(kHangulFontBytes == 11520 && kLatinFontBytes == 4096, "the font files' sizes");

constexpr int32_t InitialGlyphOffset(int32_t set, int32_t glyph)
{
    return kInitialGlyphOffset + (set * kInitialGlyphCount + glyph) * kHangulCellBytes;
}
constexpr int32_t MedialGlyphOffset(int32_t set, int32_t glyph)
{
    return kMedialGlyphOffset + (set * kMedialGlyphCount + glyph) * kHangulCellBytes;
}
constexpr int32_t FinalGlyphOffset(int32_t set, int32_t glyph)
{
    return kFinalGlyphOffset + (set * kFinalGlyphCount + glyph) * kHangulCellBytes;
}

// --- Johab codes ---
// Code value (0 to 31) to glyph index; the fill values (initial 1, medial 2, final 1) and
// every unused value give 0, no glyph.
inline constexpr std::array<uint8_t, 32> kJohabInitialIndex = {
    0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr std::array<uint8_t, 32> kJohabMedialIndex = {0,  0,  0, 1,  2,  3,  4,  5,  0,  0,  6,
                                                              7,  8,  9, 10, 11, 0,  0,  12, 13, 14, 15,
                                                              16, 17, 0, 0,  18, 19, 20, 21, 0,  0};
inline constexpr std::array<uint8_t, 32> kJohabFinalIndex = {0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                             10, 11, 12, 13, 14, 15, 16, 0,  17, 18, 19,
                                                             20, 21, 22, 23, 24, 25, 26, 27, 0,  0};

constexpr int32_t JohabInitial(uint16_t code)
{
    return kJohabInitialIndex[(code >> 10) & 0x1F];
}
constexpr int32_t JohabMedial(uint16_t code)
{
    return kJohabMedialIndex[(code >> 5) & 0x1F];
}
constexpr int32_t JohabFinal(uint16_t code)
{
    return kJohabFinalIndex[code & 0x1F];
}

// Variant choice: the set of each jamo. c is the initial index (0 to 19), v the medial
// index (0 to 21), t the final index (0 to 27).
inline constexpr std::array<uint8_t, 22> kInitialSetNoFinal = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3,
                                                               3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0}; // by v
inline constexpr std::array<uint8_t, 22> kInitialSetWithFinal = {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7,
                                                                 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5}; // by v
inline constexpr std::array<uint8_t, 20> kMedialSetNoFinal = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                                              1, 1, 1, 1, 1, 1, 0, 1, 1, 1}; // by c
inline constexpr std::array<uint8_t, 20> kMedialSetWithFinal = {0, 2, 3, 3, 3, 3, 3, 3, 3, 3,
                                                                3, 3, 3, 3, 3, 3, 2, 3, 3, 3}; // by c
inline constexpr std::array<uint8_t, 22> kFinalSet = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0,
                                                      2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1}; // by v

// The three sets one syllable is drawn from.
struct JamoSets {
    int32_t initial;
    int32_t medial;
    int32_t final;
};
constexpr JamoSets ChooseJamoSets(int32_t c, int32_t v, int32_t t)
{
    return {t == 0 ? kInitialSetNoFinal[v] : kInitialSetWithFinal[v],
            t == 0 ? kMedialSetNoFinal[c] : kMedialSetWithFinal[c], kFinalSet[v]};
}

// --- Draw types: the glyph effect, and one colour or the gradient ---
constexpr int32_t kTextPlain = 0; // the string wrappers add the drop shadow
constexpr int32_t kTextOutline = 1;
constexpr int32_t kTextInverse = 2;
constexpr int32_t kTextEmboss = 3;
constexpr int32_t kTextGradient = 10; // 10 to 13: the effects of 0 to 3 with the gradient
constexpr int32_t kTextOutlineGradient = 11;
constexpr int32_t kTextInverseGradient = 12;
constexpr int32_t kTextEmbossGradient = 13;

// The drop shadow's palette index for draw type 0; 111 at start. Callers may change it
// around their own drawing and put it back.
extern uint8_t theTextShadowColour;
// The text colour of the edit boxes, the text line list and many widgets; 119 at start.
extern uint8_t theTextColour;
// The progressive reveal's counter of characters shown (DrawStringReveal).
extern int32_t theRevealCounter;

// The glyph tables, filled by LoadFonts and never changed afterwards.
extern uint8_t theInitialGlyphs[kInitialSetCount][kInitialGlyphCount][kHangulCellBytes];
extern uint8_t theMedialGlyphs[kMedialSetCount][kMedialGlyphCount][kHangulCellBytes];
extern uint8_t theFinalGlyphs[kFinalSetCount][kFinalGlyphCount][kHangulCellBytes];
extern uint8_t theLatinGlyphs[kLatinGlyphCount][kLatinCellBytes];

// A copy of the four glyph tables, taken when it is made; Restore puts them back, for code
// that draws with other fonts for a while (the content tool's labels, tests).
struct GlyphTablesCopy {
    GlyphTablesCopy();
    void Restore() const;

    uint8_t initial[kInitialSetCount][kInitialGlyphCount][kHangulCellBytes];
    uint8_t medial[kMedialSetCount][kMedialGlyphCount][kHangulCellBytes];
    uint8_t final[kFinalSetCount][kFinalGlyphCount][kHangulCellBytes];
    uint8_t latin[kLatinGlyphCount][kLatinCellBytes];
};

// A character of a byte string: one byte below 0x80, or a lead byte of 0x80 or above with
// the byte after it. A lead byte right before the terminating zero is a character of its
// own (drawn as a blank cell); no walk reads past the terminator.
//
// There is no clipping or line breaking: callers keep their text on the screen, and a cell
// that leaves the buffer anyway is cut at its edges. ComposeJohabGlyph and GetAsciiGlyph
// return one shared scratch cell each, good until their next call.
class FontManagerClass {
public:
    // Cell width 8 and height 16, both fonts loaded, the surface kept.
    FontManagerClass(const char* hangulFileName, const char* englishFileName, SurfaceClass* backSurface);
    ~FontManagerClass();
    FontManagerClass(const FontManagerClass&) = delete;
    FontManagerClass& operator=(const FontManagerClass&) = delete;

    // Reads both fonts from "Data4.rsc". A missing pack or entry stops the loading there
    // without a message, the glyphs not yet read staying blank; an entry too short for its
    // font is refused with a message and its glyphs stay blank.
    void LoadFonts(const char* hangulFileName, const char* englishFileName);
    // Reads count bytes from theResourcePack in pieces of at most 1,024; 1 when all came.
    int ReadPack(uint8_t* destination, int32_t count);

    // --- Byte strings (no shadow); (x, y) is the top-left of the first cell ---
    void DrawChars(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type);
    // Hangul cells in one colour, Latin cells in the other; returns the text's byte length.
    int32_t DrawCharsTwoColour(int32_t x, int32_t y, const char* text, int32_t hangulColour,
                               int32_t latinColour, int32_t type);
    // Every character advances by CharAdvanceForWidth (text, width).
    void DrawCharsSpaced(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type, int32_t width);
    // Into any byte buffer with the given row pitch. Columns stay inside the pitch and rows
    // at or below 0; the buffer's height is the caller's to respect (the back buffer's own is
    // kept when the buffer is the back buffer).
    void DrawCharsToBuffer(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type,
                           uint8_t* buffer, int32_t pitch);
    // The two-byte characters are Johab codes, drawn without conversion.
    void DrawJohabChars(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type);

    // --- Strings; type 0 first draws the drop shadow one pixel right and down ---
    void DrawString(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type);
    void DrawStringTwoColour(int32_t x, int32_t y, const std::string& text, int32_t hangulColour,
                             int32_t latinColour, int32_t type);
    void DrawStringSpaced(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type,
                          int32_t width);
    // As DrawString, broken into lines of at most `width` pixels, one cell height apart.
    void DrawStringWrapped(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type,
                           int32_t width);
    void DrawStringToBuffer(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type,
                            uint8_t* buffer, int32_t pitch);
    void DrawJohabString(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type);
    void DrawInt(int32_t x, int32_t y, int32_t value, int32_t colour, int32_t type);
    void DrawUInt(int32_t x, int32_t y, uint32_t value, int32_t colour, int32_t type);
    void DrawIntToBuffer(int32_t x, int32_t y, int32_t value, int32_t colour, int32_t type, uint8_t* buffer,
                         int32_t pitch);
    // Shows `step` more characters at every call; 1 once the whole text has been shown
    // (and the counter starts again), else 0. A new text starts from 0.
    int DrawStringReveal(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type,
                         int32_t step);
    // The same with the stored text and the counter held by the caller.
    int DrawStringRevealState(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type,
                              int32_t step, std::string& storedText, int32_t& counter);
    // Text on a filled box framed in colour 80, moved to stay on the screen; drawn into the
    // back buffer locked for the frame.
    void DrawBoxedText(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type,
                       int32_t fillColour);

    // --- Measuring and cutting (a null text counts as empty) ---
    int32_t CountChars(const char* text) const;
    // The byte length of the first n characters (n past the end: the whole text).
    int32_t BytesForChars(const char* text, int32_t n) const;
    std::string LeftChars(const char* text, int32_t n) const;
    // A prefix at most `width` pixels wide that may leave up to 16 of them empty.
    std::string FitTextToWidth(const char* text, int16_t width) const;
    // width / CountChars (text), unsigned division; 0 for an empty text.
    int32_t CharAdvanceForWidth(const char* text, int32_t width) const;

    // --- Cells (byte count 16: a Latin cell; any other value: a 32-byte Hangul cell) ---
    static void OrGlyph(const uint8_t* glyph, uint8_t* cell, int32_t byteCount);
    static void OutlineGlyph(uint8_t* cell, int32_t byteCount);
    static void InvertGlyph(uint8_t* cell, int32_t byteCount);
    static void EmbossGlyph(uint8_t* cell, int32_t byteCount);
    // Into the back buffer. `width` (16 or 8) is the cell width the rows step by; flat 1
    // draws in one colour, 0 in the gradient (row r in colour + r / 2, wrapping at 256).
    void BlitCell16(int32_t x, int32_t y, const uint8_t* cell, int32_t width, int32_t colour, int32_t flat);
    void BlitCell8(int32_t x, int32_t y, const uint8_t* cell, int32_t width, int32_t colour, int32_t flat);
    void BlitCell16ToBuffer(int32_t x, int32_t y, const uint8_t* cell, int32_t width, int32_t colour,
                            int32_t flat, uint8_t* buffer, int32_t pitch);
    void BlitCell8ToBuffer(int32_t x, int32_t y, const uint8_t* cell, int32_t width, int32_t colour,
                           int32_t flat, uint8_t* buffer, int32_t pitch);
    // Replaces a KS C 5601 syllable's two bytes by the high and low byte of its Johab code;
    // 1 for a syllable, 0 (both bytes made 0, a blank cell) for any other code.
    static int KsToJohab(uint8_t& lead, uint8_t& trail);
    // The KS C 5601 code (lead byte high) of a syllable's Johab code, 0 when it has none.
    static uint16_t JohabToKs(uint16_t code);
    // Every two-byte Johab code replaced by its KS code; bytes below 0x80 copied; a byte
    // 0xFF or 0, a lone lead byte at the end, or a code without a KS syllable ends it.
    static std::string JohabStringToKs(const char* text);
    // One Johab code composed into the shared Hangul cell (all three glyphs ORed in; with a
    // final but no initial consonant, medial set 2).
    const uint8_t* ComposeJohabGlyph(uint16_t code);
    // Latin glyph c copied into the shared Latin cell.
    const uint8_t* GetAsciiGlyph(uint8_t c);
    static int32_t ProductPlus23(int32_t a, int32_t b);

    int32_t cellWidth = 8;
    int32_t cellHeight = 16;
    // The display's back surface as it was at construction. Kept for the record only: text
    // goes into the back buffer that is locked when it is drawn.
    SurfaceClass* surface = nullptr;
    // The text last given to DrawStringReveal.
    std::string revealText;
};

// Made by the game core after the display; lives until the core is deleted.
extern FontManagerClass* theFontManager;
