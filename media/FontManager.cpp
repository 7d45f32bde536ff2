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
#include <array>
#include <bit>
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

// Draws text as one-bit glyph cells, 16 rows of 8 (Latin) or 16 (Hangul) pixels, into a buffer of
// one byte per pixel. LoadFonts fills the global glyph tables from the resource pack, and they
// stay zero, so blank, until then. The DrawString family adds the drop shadow and passes on to the
// DrawChars family, which hands a Walk to WalkText. The walk splits the text into characters,
// composes a cell from the tables, applies the effect and blits it clipped to the target. The
// tables, the shadow colour and the reveal counter are shared by all managers.
FontManagerClass* theFontManager = nullptr;
// Read at draw time by the string methods, which use it for the shadow of kTextPlain text; the
// DrawChars family draws no shadow.
uint8_t theTextShadowColour = 111;
uint8_t theTextColour = 119;
// How many characters DrawStringReveal has uncovered so far. It is global while the text it
// belongs to is kept in the manager, and it goes back to 0 when the text changes or is complete.
int32_t theRevealCounter = 0;
// Indexed by set, glyph and cell byte. The arrays are contiguous, and ComposeKs relies on that to
// reach a glyph by one flat place instead of by set and glyph.
uint8_t theInitialGlyphs[kInitialSetCount][kInitialGlyphCount][kHangulCellBytes] = {};
uint8_t theMedialGlyphs[kMedialSetCount][kMedialGlyphCount][kHangulCellBytes] = {};
uint8_t theFinalGlyphs[kFinalSetCount][kFinalGlyphCount][kHangulCellBytes] = {};
uint8_t theLatinGlyphs[kLatinGlyphCount][kLatinCellBytes] = {};

namespace {

// The scratch cells of ComposeJohabGlyph and GetAsciiGlyph.
uint8_t theHangulCell[kHangulCellBytes];
uint8_t theLatinCell[kLatinCellBytes];

// A byte from here up begins a two-byte character; a smaller one is a Latin character by itself.
constexpr uint8_t kLeadByte = 0x80;
// The four bounds enclose the KS syllable block: 0xC8 - 0xB0 + 1 = 25 leads by 0xFE - 0xA1 + 1 =
// 94 trails, 2350 syllables. They guard the lookups in tables of that many entries.
constexpr uint8_t kFirstSyllableLead = 0xB0;
constexpr uint8_t kLastSyllableLead = 0xC8;
constexpr uint8_t kFirstSyllableTrail = 0xA1;
constexpr uint8_t kLastSyllableTrail = 0xFE;
// The largest number of bytes ReadPack asks of the pack in one read.
constexpr int32_t kReadPiece = 1024;

// A null text becomes an empty one, so the walks need no null test; the byte is static because its
// address is returned. The unsigned view matters too: with a signed char, bytes from 0x80 up would
// be negative and fail the comparisons with kLeadByte.
const uint8_t* Bytes(const char* text)
{
    static const uint8_t kEmpty = 0;
    return text ? reinterpret_cast<const uint8_t*>(text) : &kEmpty;
}

// The size of the character at p (1 or 2 bytes; a lead byte before the terminator is one).
// The drop shadow's place, one pixel right and down, kept to the int32 range.
inline int32_t Shadow(int32_t v)
{
    // Added in 64 bits, so INT32_MAX stays INT32_MAX instead of overflowing.
    return Saturate(int64_t{v} + 1);
}

// Counting a lead byte before the terminator as one byte makes a caller that steps by this size
// land on the terminator and not beyond it.
inline int32_t CharSize(const uint8_t* p)
{
    return p[0] >= kLeadByte && p[1] != 0 ? 2 : 1;
}

// The effect and colour rule of a draw type.
enum class Effect { None, Outline, Inverse, Emboss };
struct TypeRule {
    // What is done to the glyph bits before they are blitted.
    Effect effect;
    // 1 draws the whole cell in one colour; 0 raises the colour by one every two rows.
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
    // An unknown type draws like plain text, without an effect and in one colour. The shadow is
    // decided elsewhere, by comparing with kTextPlain, so such a type gets none.
    default:
        return {Effect::None, 1};
    }
}

// The bytes of a cell: 16 rows of one byte (Latin) or two (Hangul).
inline int32_t CellBytes(int32_t byteCount)
{
    // Any count other than the Latin one is taken as Hangul, so a caller's cell must then hold the
    // full Hangul size.
    return byteCount == kLatinCellBytes ? kLatinCellBytes : kHangulCellBytes;
}

// A cell worked on a word (eight bytes of glyph bits) at a time.
template <int32_t N> struct Cell {
    uint64_t words[N / 8];

    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(words); }
};

// The outline (all four sides) and the emboss (right and below only): the glyph moved one
// pixel sideways within each byte and one row up or down, each from the unshifted glyph so
// that no diagonal is added, ORed together; then the glyph itself is taken out. A word's
// bytes shift apart, each alone: the bit a shift moves into a neighbouring byte is masked off.
template <int32_t N, int32_t Row, bool AllSides> void Border(Cell<N>& cell)
{
    // The glyph with a blank row before and after it: the rows above and below each row.
    uint8_t padded[Row + N + Row] = {};
    // Offset by one row, so reading the padded copy at a glyph byte's own position gives the byte
    // one row above it, and reading two rows further on gives the one below. The blank rows stand
    // in above the first row and below the last.
    std::memcpy(padded + Row, cell.words, N);
    for (int32_t k = 0; k < N / 8; ++k) {
        const uint64_t glyph = cell.words[k];
        uint64_t above;
        std::memcpy(&above, padded + 8 * k, sizeof above);
        // The mask clears the top bit of each byte, where the word shift drops the neighbour's low
        // bit. In a Hangul row, the left byte's last pixel therefore puts no border into the right
        // byte.
        uint64_t around = ((glyph >> 1) & 0x7F7F7F7F7F7F7F7Full) | above;
        if constexpr (AllSides) {
            uint64_t below;
            std::memcpy(&below, padded + 2 * Row + 8 * k, sizeof below);
            around |= ((glyph << 1) & 0xFEFEFEFEFEFEFEFEull) | below;
        }
        // A lone row 0x18 shifts to 0x0C and, for the outline, 0x30; together they are 0x3C, and
        // without the glyph 0x24 remains, one pixel on either side. The emboss leaves 0x04, the
        // right side alone.
        cell.words[k] = around & ~glyph;
    }
}

template <Effect E, int32_t N, int32_t Row> void ApplyEffect(Cell<N>& cell)
{
    // Chosen at compile time, so the loop over a text carries no test of the effect; Effect::None
    // leaves the cell as it is.
    if constexpr (E == Effect::Outline) {
        Border<N, Row, true>(cell);
    } else if constexpr (E == Effect::Emboss) {
        Border<N, Row, false>(cell);
    } else if constexpr (E == Effect::Inverse) {
        // A blank cell turns solid here, so in inverse text a space, or a code without a glyph,
        // shows as a filled block.
        for (uint64_t& w : cell.words) {
            w = ~w;
        }
    }
}

// An effect on a cell of bytes, through the word form.
template <Effect E> void ApplyEffectToBytes(uint8_t* cell, int32_t byteCount)
{
    if (!cell) {
        return;
    }
    if (CellBytes(byteCount) == kLatinCellBytes) {
        Cell<kLatinCellBytes> words;
        // Copied into words and back, so the caller's cell needs no particular alignment.
        std::memcpy(words.words, cell, kLatinCellBytes);
        ApplyEffect<E, kLatinCellBytes, 1>(words);
        std::memcpy(cell, words.words, kLatinCellBytes);
    } else {
        Cell<kHangulCellBytes> words;
        std::memcpy(words.words, cell, kHangulCellBytes);
        ApplyEffect<E, kHangulCellBytes, 2>(words);
        std::memcpy(cell, words.words, kHangulCellBytes);
    }
}

template <int32_t N> void OrInto(Cell<N>& cell, const uint8_t* glyph)
{
    for (int32_t k = 0; k < N / 8; ++k) {
        uint64_t w;
        std::memcpy(&w, glyph + 8 * k, sizeof w);
        // ORed in, so the strokes already in the cell stay and the parts of a syllable can be laid
        // over one another.
        cell.words[k] |= w;
    }
}

// Composes a Johab code into the cell by the variant tables; glyph 0 (a missing jamo) is
// not drawn.
void ComposeSyllable(uint16_t code, Cell<kHangulCellBytes>& cell)
{
    const int32_t c = JohabInitial(code);
    const int32_t v = JohabMedial(code);
    const int32_t t = JohabFinal(code);
    // The shape of each part depends on the other two, so the three indices must be known before a
    // set is chosen.
    const JamoSets sets = ChooseJamoSets(c, v, t);
    if (c != 0) {
        OrInto(cell, theInitialGlyphs[sets.initial][c]);
    }
    if (v != 0) {
        OrInto(cell, theMedialGlyphs[sets.medial][v]);
    }
    if (t != 0) {
        OrInto(cell, theFinalGlyphs[sets.final][t]);
    }
}

// The glyphs of the KS C 5601 syllables, in KS order, as ComposeSyllable picks them from
// their Johab codes: the initial, medial and final glyph's place in its table (set x glyph
// count + glyph), kNoGlyph where there is none. Every syllable has an initial and a medial.
struct SyllableGlyphs {
    uint8_t initial;
    uint8_t medial;
    uint8_t final;
};
// Marks a missing part. Places are kept in one byte, so sets times glyphs must stay below 256 in
// each table and no real place may be 255: a larger one would be cut by the cast, and 255 would
// read as missing.
constexpr uint8_t kNoGlyph = 0xFF;

// Worked out at compile time in the order of kKsToJohab, so one index serves both tables. It
// spares ComposeKs the splitting of the code and the choice of sets for each character drawn.
constexpr std::array<SyllableGlyphs, media::detail::kKsSyllableCount> MakeSyllableGlyphs()
{
    std::array<SyllableGlyphs, media::detail::kKsSyllableCount> table{};
    for (size_t e = 0; e < table.size(); ++e) {
        const uint16_t code = kKsToJohab[e];
        const int32_t c = JohabInitial(code);
        const int32_t v = JohabMedial(code);
        const int32_t t = JohabFinal(code);
        const JamoSets sets = ChooseJamoSets(c, v, t);
        // The place runs through the sets one after another: glyph 5 of set 0 is place 5, and
        // glyph 5 of set 1 lies one whole glyph count further on.
        table[e] = {static_cast<uint8_t>(c == 0 ? kNoGlyph : sets.initial * kInitialGlyphCount + c),
                    static_cast<uint8_t>(v == 0 ? kNoGlyph : sets.medial * kMedialGlyphCount + v),
                    static_cast<uint8_t>(t == 0 ? kNoGlyph : sets.final * kFinalGlyphCount + t)};
    }
    return table;
}
constexpr std::array<SyllableGlyphs, media::detail::kKsSyllableCount> kSyllableGlyphs = MakeSyllableGlyphs();

constexpr bool EverySyllableHasInitialAndMedial()
{
    for (const SyllableGlyphs& g : kSyllableGlyphs) {
        if (g.initial == kNoGlyph || g.medial == kNoGlyph) {
            return false;
        }
    }
    return true;
}
// ComposeKs uses the initial and medial places untested. Were one of them kNoGlyph, it would read
// the glyph at place 255, so a table that breaks the rule must not build.
static_assert(EverySyllableHasInitialAndMedial(), "a KS syllable without an initial or a medial");

// A blank glyph, ORed in for a syllable without a final.
constexpr uint8_t kBlankGlyph[kHangulCellBytes] = {};

// Composes the KS C 5601 character (lead, trail) into a blank cell: a syllable from its
// glyphs, any other code left blank (its Johab code would be 0, no jamo).
inline void ComposeKs(uint8_t lead, uint8_t trail, Cell<kHangulCellBytes>& cell)
{
    // This check keeps the table index in range. A code outside the block leaves the cell blank,
    // yet the walk still consumes both bytes and advances.
    if (lead < kFirstSyllableLead || lead > kLastSyllableLead || trail < kFirstSyllableTrail ||
        trail > kLastSyllableTrail) {
        return;
    }
    // Trails run fastest: 0xB0 0xA1 gives 0, and 0xB1 0xA3 gives 2 + 1 x 94 = 96.
    const SyllableGlyphs& g = kSyllableGlyphs[(trail - kFirstSyllableTrail) +
                                              (lead - kFirstSyllableLead) * media::detail::kKsTrailCount];
    const uint8_t* initial = &theInitialGlyphs[0][0][0] + g.initial * kHangulCellBytes;
    const uint8_t* medial = &theMedialGlyphs[0][0][0] + g.medial * kHangulCellBytes;
    // The blank glyph lets the loop below OR three sources every time, with no branch for a
    // syllable without a final.
    const uint8_t* final =
        g.final == kNoGlyph ? kBlankGlyph : &theFinalGlyphs[0][0][0] + g.final * kHangulCellBytes;
    for (int32_t k = 0; k < kHangulCellBytes / 8; ++k) {
        uint64_t a;
        uint64_t b;
        uint64_t c;
        std::memcpy(&a, initial + 8 * k, sizeof a);
        std::memcpy(&b, medial + 8 * k, sizeof b);
        std::memcpy(&c, final + 8 * k, sizeof c);
        // Assigned and not ORed in, unlike ComposeSyllable, so whatever the cell held before is
        // lost.
        cell.words[k] = a | b | c;
    }
}

// Byte masks of the glyph bytes: byte i of entry b is 0xFF where b has pixel i (bit
// 0x80 >> i) set, so that a byte of glyph bits writes its eight pixels in one word.
constexpr std::array<uint64_t, 256> MakeByteMasks()
{
    std::array<uint64_t, 256> masks{};
    for (int32_t b = 0; b < 256; ++b) {
        std::array<uint8_t, 8> bytes{};
        for (int32_t i = 0; i < 8; ++i) {
            // The leftmost pixel is the highest bit: 0x81 sets bytes 0 and 7 of its entry and
            // leaves the six between at 0.
            bytes[i] = (b & (0x80 >> i)) ? 0xFF : 0;
        }
        // The cast keeps the bytes in memory order, so byte 0 meets the leftmost pixel whatever
        // the machine's byte order, matching the memcpy in WriteByte.
        masks[b] = std::bit_cast<uint64_t>(bytes);
    }
    return masks;
}
constexpr std::array<uint64_t, 256> kByteMasks = MakeByteMasks();

// Eight pixels at d: colour (in every byte of `fill`) where `bits` has them, d's own
// elsewhere.
inline void WriteByte(uint8_t* d, uint8_t bits, uint64_t fill)
{
    // All eight bytes at d are read and written back even where no bit is set, so they must lie
    // inside the buffer; BlitCell comes here only after checking that. The memcpy calls allow for
    // a d that is not aligned.
    const uint64_t mask = kByteMasks[bits];
    uint64_t word;
    std::memcpy(&word, d, sizeof word);
    word = (word & ~mask) | (fill & mask);
    std::memcpy(d, &word, sizeof word);
}

// The rows first to end of a cell whose columns all lie inside the target, in one colour
// or the gradient.
template <int32_t BytesPerRow>
void BlitInside(const DrawTarget& target, int32_t x, int32_t y, const uint8_t* cell, int32_t firstRow,
                int32_t endRow, int32_t colour, int32_t flat)
{
    for (int32_t r = firstRow; r < endRow; ++r) {
        // In the gradient, colour 100 gives 100 on rows 0 and 1 and 107 on rows 14 and 15. The row
        // counts from the cell's top, so a cell cut at the top keeps its shading. The cast wraps
        // the sum to a byte: 250 + 7 becomes 1.
        const uint8_t c = static_cast<uint8_t>(flat ? colour : colour + r / 2);
        // The product repeats the colour in all eight bytes: 0x77 becomes 0x7777777777777777.
        const uint64_t fill = c * 0x0101010101010101ull;
        uint8_t* d = target.Row(y + r) + x;
        for (int32_t k = 0; k < BytesPerRow; ++k) {
            WriteByte(d + 8 * k, cell[r * BytesPerRow + k], fill);
        }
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
    // The edges are worked out in 64 bits, so a position near the int32 limits cannot wrap round
    // and seem to be inside.
    const int64_t left = b.x;
    const int64_t right = int64_t{b.x} + b.width;
    const int32_t rowPixels = bytesPerRow * 8;
    // With bounds from row 0 to 479, y = -5 draws rows 5 to 15 and y = 470 draws rows 0 to 9. A
    // cell wholly outside gets equal first and end rows, and neither loop runs.
    const int32_t firstRow = static_cast<int32_t>(std::clamp<int64_t>(int64_t{b.y} - y, 0, 16));
    const int32_t endRow = static_cast<int32_t>(std::clamp<int64_t>(int64_t{b.y} + b.height - y, 0, 16));
    // The quick path needs an upright cell, since one column test then holds for the 16 rows. A
    // slanted or partly hidden cell takes the loop below.
    if (width == rowPixels && x >= left && int64_t{x} + rowPixels <= right) {
        if (bytesPerRow == 2) {
            BlitInside<2>(target, x, y, cell, firstRow, endRow, colour, flat);
        } else {
            BlitInside<1>(target, x, y, cell, firstRow, endRow, colour, flat);
        }
        return;
    }
    for (int32_t r = firstRow; r < endRow; ++r) {
        const int64_t yy = int64_t{y} + r;
        const uint8_t c = static_cast<uint8_t>(flat ? colour : colour + r / 2);
        // At width 16 a Hangul row is not moved; at width 15 row r starts r pixels further right,
        // which slants the glyph by 15 pixels over its height.
        const int64_t x0 = int64_t{x} + int64_t{r} * (rowPixels - width);
        // The narrowing loses nothing, because the row range was already clamped to the target's
        // bounds.
        uint8_t* row = target.Row(static_cast<int32_t>(yy));
        const uint8_t* bits = cell + r * bytesPerRow;
        // Tested again for each row, as a slanted cell can have some rows inside and others across
        // an edge.
        if (x0 >= left && x0 + rowPixels <= right) {
            uint8_t* d = row + x0;
            const uint64_t fill = c * 0x0101010101010101ull;
            for (int32_t k = 0; k < bytesPerRow; ++k) {
                WriteByte(d + 8 * k, bits[k], fill);
            }
            continue;
        }
        // A row across an edge goes pixel by pixel, because WriteByte would touch the bytes beyond
        // it.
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
    // A caller may pass the back buffer's own pixels. Its real bounds are then used and the pitch
    // argument is ignored.
    if (theDisplay && buffer && buffer == theDisplay->pixels) {
        return BackBuffer(*theDisplay);
    }
    // The pitch serves as the width, and no height is known, so nothing is cut at the bottom. The
    // caller must leave room for the 16 rows below y.
    return PlainBuffer(buffer, pitch, pitch, INT32_MAX);
}

// How one byte-string walk draws.
struct Walk {
    // Where the cells go; its bounds do the clipping, so the walk itself tests no position.
    DrawTarget target;
    // The two colours are equal unless a two-colour method built the walk.
    int32_t hangulColour;
    int32_t latinColour;
    int32_t type;
    bool johab;         // the two-byte characters are Johab codes already
    // The steps set the spacing and not the cell size: below 16 or 8 the cells overlap.
    int32_t hangulStep; // x advance of a Hangul cell
    int32_t latinStep;  // and of a Latin cell
};

template <Effect E> void WalkTextWith(const Walk& w, int32_t flat, int32_t x, int32_t y, const uint8_t* text)
{
    // Kept in 64 bits, so a long text cannot overflow its position; the clamp below narrows it for
    // the blit and leaves the running sum alone.
    int64_t cx = x;
    for (int32_t i = 0; text[i] != 0; ++i) {
        const int32_t drawX = static_cast<int32_t>(std::clamp<int64_t>(cx, INT32_MIN, INT32_MAX));
        if (text[i] >= kLeadByte) {
            Cell<kHangulCellBytes> cell{};
            // A lead byte right before the terminator draws a blank cell and ends the walk.
            if (text[i + 1] != 0) {
                if (w.johab) {
                    ComposeSyllable(static_cast<uint16_t>((text[i] << 8) | text[i + 1]), cell);
                } else {
                    ComposeKs(text[i], text[i + 1], cell);
                }
                // Passes over the trail byte. Without this it would be drawn again as a character
                // of its own.
                ++i;
            }
            // Applied to the complete syllable, so an outline runs round the joined shape and not
            // round each part of it.
            ApplyEffect<E, kHangulCellBytes, 2>(cell);
            BlitCell(w.target, drawX, y, cell.Bytes(), 2, 16, w.hangulColour, flat);
            cx += w.hangulStep;
        } else {
            Cell<kLatinCellBytes> cell;
            // The table entry is copied, so the effect changes the copy and not the font. The
            // index is below 0x80 here.
            std::memcpy(cell.words, theLatinGlyphs[text[i]], kLatinCellBytes);
            ApplyEffect<E, kLatinCellBytes, 1>(cell);
            BlitCell(w.target, drawX, y, cell.Bytes(), 1, 8, w.latinColour, flat);
            cx += w.latinStep;
        }
    }
}

void WalkText(const Walk& w, int32_t x, int32_t y, const uint8_t* text)
{
    // The effect is resolved once for the text, and the switch then picks the loop compiled for
    // it.
    const TypeRule rule = RuleOf(w.type);
    switch (rule.effect) {
    case Effect::Outline:
        WalkTextWith<Effect::Outline>(w, rule.flat, x, y, text);
        break;
    case Effect::Inverse:
        WalkTextWith<Effect::Inverse>(w, rule.flat, x, y, text);
        break;
    case Effect::Emboss:
        WalkTextWith<Effect::Emboss>(w, rule.flat, x, y, text);
        break;
    case Effect::None:
        WalkTextWith<Effect::None>(w, rule.flat, x, y, text);
        break;
    }
}

// The usual walk: one colour for both scripts, KS codes, 16 pixels per Hangul cell and 8 per Latin
// one.
Walk Plain(const DrawTarget& target, int32_t colour, int32_t type)
{
    return {target, colour, colour, type, false, 16, 8};
}

// The font file's bytes into a table, refusing an entry too short for it.
void ReadFont(FontManagerClass& fonts, const char* name, int32_t size, int32_t need, uint8_t* const* parts,
              const int32_t* partSizes, int partCount)
{
    // Checked before anything is read, so an entry that is too short leaves the tables untouched.
    if (size < need) {
        platform::ShowMessageBox(std::string("The font \"") + name + "\" holds " + std::to_string(size) +
                                 " bytes, fewer than the " + std::to_string(need) +
                                 " of its glyphs; its characters are drawn blank.");
        return;
    }
    // The parts are read one after another without a position, so their order here must be their
    // order in the file.
    for (int k = 0; k < partCount; ++k) {
        if (!fonts.ReadPack(parts[k], partSizes[k])) {
            // A failed read may have filled the part halfway; clearing it makes its glyphs blank
            // instead of broken. Parts read earlier stay, and later ones keep what they held.
            std::memset(parts[k], 0, static_cast<size_t>(partSizes[k]));
            return;
        }
    }
}

} // namespace

// Takes a snapshot of the four global tables, so that other fonts can be loaded over them and
// Restore can bring these back. The sizes copied are those of the members, which must therefore
// match the tables.
GlyphTablesCopy::GlyphTablesCopy()
{
    std::memcpy(initial, theInitialGlyphs, sizeof initial);
    std::memcpy(medial, theMedialGlyphs, sizeof medial);
    std::memcpy(final, theFinalGlyphs, sizeof final);
    std::memcpy(latin, theLatinGlyphs, sizeof latin);
}

// Overwrites all four tables, whichever of them changed since the copy was made; the copy stays
// usable for another call.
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
    // The fonts go into the global tables, so a second manager built with other files changes the
    // text of the first one too. With both names null the tables stay as they are.
    LoadFonts(hangulFileName, englishFileName);
}

FontManagerClass::~FontManagerClass()
{
    // The glyph tables are left as they are and the surface is not released here.
    revealText.clear();
}

void FontManagerClass::LoadFonts(const char* hangulFileName, const char* englishFileName)
{
    if (!hangulFileName && !englishFileName) {
        return;
    }
    // ReadPack reads through the global pack, so a pack of its own is put there for the loading
    // and the previous one is put back at the end. No path between may return early.
    ResourcePackClass* previous = theResourcePack;
    theResourcePack = new ResourcePackClass;
    // Stands in when thePathName has not been set.
    const PathNameClass paths;
    if (theResourcePack->Open((thePathName ? thePathName : &paths)->GetResourcePackPath())) {
        // A null Hangul name counts as not found, and the English font is then not loaded either,
        // since its loading is nested inside.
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
    // Reached whether the pack opened or not.
    theResourcePack->Close();
    delete theResourcePack;
    theResourcePack = previous;
}

int FontManagerClass::ReadPack(uint8_t* destination, int32_t count)
{
    // A null destination or the lack of a pack is a failure, even when count is 0.
    if (!theResourcePack || !destination) {
        return 0;
    }
    while (count > 0) {
        // A count of 2500 is read as 1024, 1024 and 452. When a piece fails, those before it stay
        // in the destination, which is why ReadFont clears the part.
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
    // The back buffer is fetched anew for each call and not kept between calls.
    WalkText(Plain(LockedBackBuffer(), colour, type), x, y, Bytes(text));
}

// Returns the length of the text in bytes, not in characters or pixels; a null text gives 0.
int32_t FontManagerClass::DrawCharsTwoColour(int32_t x, int32_t y, const char* text, int32_t hangulColour,
                                             int32_t latinColour, int32_t type)
{
    WalkText({LockedBackBuffer(), hangulColour, latinColour, type, false, 16, 8}, x, y, Bytes(text));
    return static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(Bytes(text))));
}

void FontManagerClass::DrawCharsSpaced(int32_t x, int32_t y, const char* text, int32_t colour, int32_t type,
                                       int32_t width)
{
    // Hangul and Latin characters get the same step: three characters over a width of 100 stand 33
    // pixels apart, and the remaining pixel is left over at the end.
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
    // The flag sends the two-byte codes straight to ComposeSyllable, without the KS range check or
    // the KS table.
    WalkText({LockedBackBuffer(), colour, colour, type, true, 16, 8}, x, y, Bytes(text));
}

// --- Strings with the drop shadow ---

void FontManagerClass::DrawString(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t type)
{
    if (text.empty()) {
        return;
    }
    // The shadow is drawn first, so the text covers it where they overlap. Types with an effect or
    // a gradient get no shadow.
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
        // The shadow has one colour for both scripts; its 16 and 8 pixel steps match those of the
        // text over it.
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
        // Takes the same width as the text, so both get the same step and the shadow stays one
        // pixel away along the whole line.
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
        // Both bytes of a wide character are taken together, so a line break cannot split it. A
        // lead byte at the very end counts as a single narrow one.
        const bool wide = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size();
        const int32_t advance = wide ? 16 : cellWidth;
        // With width 40, two Hangul characters (32) take one Latin character more (40), but a
        // third Hangul one (48) starts a new line. The test for a line already begun lets a
        // character wider than the width through; otherwise the loop would not advance.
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
    // The line still open when the text runs out; for an empty text DrawString returns at once.
    DrawString(x, lineY, text.substr(lineStart), colour, type);
}

void FontManagerClass::DrawStringToBuffer(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                          int32_t type, uint8_t* buffer, int32_t pitch)
{
    if (text.empty()) {
        return;
    }
    if (type == kTextPlain) {
        // The shadow goes into the same buffer, so it needs one more row below than the text does.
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
    // The longest value, -2147483648, takes 11 characters and the terminator.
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
    // One text at a time: drawing two texts in turn through this method restarts each of them at
    // every call. DrawStringRevealState takes the caller's own text and counter instead.
    return DrawStringRevealState(x, y, text, colour, type, step, revealText, theRevealCounter);
}

int FontManagerClass::DrawStringRevealState(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                            int32_t type, int32_t step, std::string& storedText,
                                            int32_t& counter)
{
    // A new text restarts the reveal. The comparison and the copy both stop at the first zero
    // byte, so they agree on what the text is.
    if (std::strcmp(text.c_str(), storedText.c_str()) != 0) {
        storedText.clear();
        storedText = text.c_str();
        counter = 0;
    }
    // With ABCDE and step 2 the calls show AB, ABCD and then ABCDE. The third returns 1, the two
    // before it 0.
    counter += step;
    const std::string shown = LeftChars(storedText.c_str(), counter);
    DrawString(x, y, shown, colour, type);
    // A prefix sorts below the whole text until it is the whole text.
    if (std::strcmp(shown.c_str(), storedText.c_str()) < 0) {
        return 0;
    }
    // Once the text is complete the count starts over, so a further call with the same text
    // reveals it from the beginning. An empty text is complete at its first call.
    counter = 0;
    return 1;
}

void FontManagerClass::DrawBoxedText(int32_t x, int32_t y, const std::string& text, int32_t colour,
                                     int32_t type, int32_t fillColour)
{
    // A position close to the left or top edge moves to 5, which puts the box at 3 and keeps its
    // frame off the edge. Negative positions are not moved.
    if (x >= 0 && x <= 4) {
        x = 5;
    }
    if (y >= 0 && y <= 4) {
        y = 5;
    }
    int32_t boxX = Saturate(int64_t{x} - 2);
    int32_t boxY = Saturate(int64_t{y} - 2);
    // Latin characters are counted as 16 pixels too, so the box can be wider than its text. Three
    // characters give 3 x 16 + 4 = 52, the 4 being a margin of 2 on each side.
    const int32_t boxWidth = 16 * CountChars(text.c_str()) + 4;
    const int32_t boxHeight = 20;
    // A box past the right edge flips to the left by its own width: on a 640 pixel screen, x = 620
    // with a 52 pixel box moves the box from 618 to 566 and the text to 568. The bottom is looked
    // at only when the right side fits.
    if (int64_t{boxX} + boxWidth > theScreenWidth) {
        boxX = std::max(boxX - boxWidth, 0);
        x = std::max(x - boxWidth, 0);
    } else if (int64_t{boxY} + boxHeight > theScreenHeight) {
        boxY -= boxHeight;
        y -= boxHeight;
    }
    // Fill, frame, then text, as each covers what was drawn before it.
    FillScreenRect(boxX, boxY, boxWidth, boxHeight, fillColour);
    // DrawRectFrame includes its right and bottom edges, hence the - 1.
    DrawRectFrame(boxX, boxY, Saturate(int64_t{boxX} + boxWidth - 1), Saturate(int64_t{boxY} + boxHeight - 1),
                  80);
    DrawString(x, y, text, colour, type);
}

// --- Measuring and cutting ---

int32_t FontManagerClass::CountChars(const char* text) const
{
    const uint8_t* p = Bytes(text);
    int32_t n = 0;
    // Stepping by CharSize counts a two-byte character once.
    for (int32_t i = 0; p[i] != 0; i += CharSize(p + i)) {
        ++n;
    }
    return n;
}

int32_t FontManagerClass::BytesForChars(const char* text, int32_t n) const
{
    const uint8_t* p = Bytes(text);
    int32_t bytes = 0;
    // Ends at the terminator when the text has fewer than n characters, and gives 0 for n of 0 or
    // less. For a Latin, a Hangul and a Latin character, n = 2 gives 1 + 2 = 3 bytes.
    for (int32_t k = 0; k < n && p[bytes] != 0; ++k) {
        bytes += CharSize(p + bytes);
    }
    return bytes;
}

// The cut falls between characters, so a two-byte one is not halved.
std::string FontManagerClass::LeftChars(const char* text, int32_t n) const
{
    return std::string(reinterpret_cast<const char*>(Bytes(text)),
                       static_cast<size_t>(BytesForChars(text, n)));
}

std::string FontManagerClass::FitTextToWidth(const char* text, int16_t width) const
{
    // The 16 held back are the widest character. The loop may pass the reduced width by one
    // character, and the total then still fits the full width.
    const int16_t reduced = static_cast<int16_t>(width - 16);
    if (reduced <= 0) {
        return std::string();
    }
    const uint8_t* p = Bytes(text);
    int32_t taken = 0;
    int32_t sum = 0;
    // For width 60 the limit is 44: Latin text stops at six characters, where the sum is 48, and
    // Hangul text at three, also 48.
    while (p[taken] != 0 && sum <= reduced) {
        const int32_t size = CharSize(p + taken);
        // A lead byte before the terminator is one byte long but 16 wide, as the walk draws a
        // blank Hangul cell for it.
        sum += p[taken] >= kLeadByte ? 16 : 8;
        taken += size;
    }
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(taken));
}

int32_t FontManagerClass::CharAdvanceForWidth(const char* text, int32_t width) const
{
    const int32_t count = CountChars(text);
    // Avoids a division by zero for a null or empty text, which has nothing to space out.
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
    // The count selects one of the two cell sizes and is not itself the number of bytes copied.
    for (int32_t i = 0; i < CellBytes(byteCount); ++i) {
        cell[i] |= glyph[i];
    }
}

void FontManagerClass::OutlineGlyph(uint8_t* cell, int32_t byteCount)
{
    // Changes the cell in place and leaves the border without the glyph, so a second call would
    // outline the outline.
    ApplyEffectToBytes<Effect::Outline>(cell, byteCount);
}

void FontManagerClass::InvertGlyph(uint8_t* cell, int32_t byteCount)
{
    ApplyEffectToBytes<Effect::Inverse>(cell, byteCount);
}

void FontManagerClass::EmbossGlyph(uint8_t* cell, int32_t byteCount)
{
    ApplyEffectToBytes<Effect::Emboss>(cell, byteCount);
}

void FontManagerClass::BlitCell16(int32_t x, int32_t y, const uint8_t* cell, int32_t width, int32_t colour,
                                  int32_t flat)
{
    // A width of 16 draws the cell upright and a smaller one slants it; flat 0 selects the
    // gradient.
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
    // When the buffer is the back buffer, its own bounds apply and not the pitch given here.
    BlitCell(CallerBuffer(buffer, pitch), x, y, cell, 2, width, colour, flat);
}

void FontManagerClass::BlitCell8ToBuffer(int32_t x, int32_t y, const uint8_t* cell, int32_t width,
                                         int32_t colour, int32_t flat, uint8_t* buffer, int32_t pitch)
{
    BlitCell(CallerBuffer(buffer, pitch), x, y, cell, 1, width, colour, flat);
}

int FontManagerClass::KsToJohab(uint8_t& lead, uint8_t& trail)
{
    // Both bytes are zeroed on failure, so a caller that reads them regardless of the result has a
    // code with no parts.
    if (lead < kFirstSyllableLead || lead > kLastSyllableLead || trail < kFirstSyllableTrail ||
        trail > kLastSyllableTrail) {
        lead = 0;
        trail = 0;
        return 0;
    }
    // The same index as in ComposeKs, into the table of codes instead of the table of glyphs.
    const uint16_t code = kKsToJohab[(trail - kFirstSyllableTrail) +
                                     (lead - kFirstSyllableLead) * media::detail::kKsTrailCount];
    lead = static_cast<uint8_t>(code >> 8);
    trail = static_cast<uint8_t>(code & 0xFF);
    return 1;
}

// Returns 0 for a code that is no KS syllable; a real result has a lead of at least 0xB0, so the
// two cannot be confused.
uint16_t FontManagerClass::JohabToKs(uint16_t code)
{
    // The table rises with the KS order, so it is its own reverse table.
    const auto it = std::lower_bound(kKsToJohab.begin(), kKsToJohab.end(), code);
    // The search gives the first entry not below the code, so equality must still be tested.
    if (it == kKsToJohab.end() || *it != code) {
        return 0;
    }
    // The index arithmetic of KsToJohab run backwards: entry 96 is lead 0xB0 + 1 and trail 0xA1 +
    // 2, so 0xB1A3.
    const int32_t entry = static_cast<int32_t>(it - kKsToJohab.begin());
    return static_cast<uint16_t>(((kFirstSyllableLead + entry / media::detail::kKsTrailCount) << 8) |
                                 (kFirstSyllableTrail + entry % media::detail::kKsTrailCount));
}

std::string FontManagerClass::JohabStringToKs(const char* text)
{
    const uint8_t* p = Bytes(text);
    std::string out;
    // A byte 0xFF ends the text as a zero does. Wherever the conversion stops, the part converted
    // so far is returned.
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

// Returns the shared scratch cell, which the next call overwrites, so a caller that needs two
// glyphs must copy the first.
const uint8_t* FontManagerClass::ComposeJohabGlyph(uint16_t code)
{
    std::memset(theHangulCell, 0, sizeof theHangulCell);
    const int32_t c = JohabInitial(code);
    const int32_t v = JohabMedial(code);
    const int32_t t = JohabFinal(code);
    JamoSets sets = ChooseJamoSets(c, v, t);
    // A medial and final without an initial take medial set 2 here, whatever ChooseJamoSets
    // picked; ComposeSyllable makes no such exception.
    if (t != 0 && c == 0) {
        sets.medial = 2;
    }
    // Glyph 0 is ORed in as well, so a missing part adds whatever the font holds there, where
    // ComposeSyllable skips it.
    OrGlyph(theInitialGlyphs[sets.initial][c], theHangulCell, kHangulCellBytes);
    OrGlyph(theMedialGlyphs[sets.medial][v], theHangulCell, kHangulCellBytes);
    OrGlyph(theFinalGlyphs[sets.final][t], theHangulCell, kHangulCellBytes);
    return theHangulCell;
}

// Hands out a copy in a shared cell, so the outline, invert and emboss methods can work on it
// without changing the font. The next call overwrites it.
const uint8_t* FontManagerClass::GetAsciiGlyph(uint8_t c)
{
    std::memcpy(theLatinCell, theLatinGlyphs[c], kLatinCellBytes);
    return theLatinCell;
}

int32_t FontManagerClass::ProductPlus23(int32_t a, int32_t b)
{
    // Multiplied as unsigned, so a large product wraps round where a signed overflow would be
    // undefined; 3 and 4 give 35.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b) + 23u);
}
