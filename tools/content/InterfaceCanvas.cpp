// The interface pictures' canvas.
#include "tools/content/InterfaceCanvas.h"

#include "media/FontManager.h"
#include "platform/Text.h"
#include "tools/content/FontWriter.h"

#include <algorithm>

namespace {

// The glyph tables hold the build's fonts while a text is drawn and what they held before
// afterwards, so drawing labels leaves the game's own tables alone.
class BuildFontScope {
    // Declared first, so the copy is taken before the build's fonts replace the tables.
    GlyphTablesCopy saved_;

public:
    // Members initialise in declaration order, so the copy in saved_ already exists when
    // UseBuildFonts changes the tables.
    BuildFontScope() : ok(UseBuildFonts()) {}
    // Runs on every way out of the scope, including TextMask's early return when ok is false, so
    // the tables are put back either way.
    ~BuildFontScope() { saved_.Restore(); }
    BuildFontScope(const BuildFontScope&) = delete;
    BuildFontScope& operator=(const BuildFontScope&) = delete;

    bool ok;
};

// One manager, built on first use and shared by every text. Its glyphs are the build's only while
// a BuildFontScope is alive, so draw through it inside one.
FontManagerClass& Fonts()
{
    // No font files: the tables come from the build (BuildFontScope).
    static FontManagerClass fonts(nullptr, nullptr, nullptr);
    return fonts;
}

constexpr int32_t kCellHeight = 16;

// A text's pixels: 1 where a glyph is set, in a box as wide as the text and 16 high.
struct Mask {
    int32_t w = 0;
    int32_t h = 0;
    // Row by row, w * h entries; empty when w is 0.
    std::vector<uint8_t> on;

    // Places outside the box read as clear, so Doubled and BigText can probe neighbours past the
    // edges without checks of their own.
    bool At(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
};

Mask TextMask(const std::string& utf8)
{
    Mask m;
    m.w = TextWidth(utf8);
    m.h = kCellHeight;
    // An empty text returns a mask 0 wide but still 16 high: the callers' loops draw nothing, and
    // BigText can still divide by the height.
    if (m.w <= 0) {
        m.w = 0;
        return m;
    }
    const std::string ks = platform::Utf8ToKsc(utf8);
    // The font draws whole cells: room for a cell past the end.
    const int32_t pitch = m.w + 16;
    std::vector<uint8_t> work(static_cast<size_t>(pitch) * (kCellHeight + 1), 0);
    {
        BuildFontScope scope;
        if (!scope.ok) {
            // Without the build's fonts the text becomes an empty mask, so labels are left out and
            // no error reaches the caller.
            m.w = 0;
            return m;
        }
        Fonts().DrawCharsToBuffer(0, 0, ks.c_str(), 1, kTextPlain, work.data(), pitch);
    }
    // Copies only the text's own columns, dropping the spare cell at the end of each work row.
    m.on.assign(static_cast<size_t>(m.w) * m.h, 0);
    for (int32_t y = 0; y < m.h; ++y) {
        for (int32_t x = 0; x < m.w; ++x) {
            m.on[y * m.w + x] = work[static_cast<size_t>(y) * pitch + x] ? 1 : 0;
        }
    }
    return m;
}

// Twice as large, diagonals smoothed (the EPX rule: a corner takes a neighbour's value
// where the two neighbours beside it agree).
Mask Doubled(const Mask& m)
{
    Mask d;
    d.w = m.w * 2;
    d.h = m.h * 2;
    d.on.assign(static_cast<size_t>(d.w) * d.h, 0);
    for (int32_t y = 0; y < m.h; ++y) {
        for (int32_t x = 0; x < m.w; ++x) {
            // p is the pixel, a the one above, b right, c left and e below. All are read from the
            // source mask, so corners already written to d never affect later ones.
            const bool p = m.At(x, y);
            const bool a = m.At(x, y - 1);
            const bool b = m.At(x + 1, y);
            const bool c = m.At(x - 1, y);
            const bool e = m.At(x, y + 1);
            bool q[4] = {p, p, p, p};
            // For a clear pixel with a and c set and b and e clear, only q[0], the top left
            // quarter, becomes set, which fills the step of a diagonal. The two inequalities leave
            // straight edges and lone pixels unchanged.
            if (c == a && c != e && a != b) {
                q[0] = a;
            }
            if (a == b && a != c && b != e) {
                q[1] = b;
            }
            if (e == c && e != b && c != a) {
                q[2] = c;
            }
            if (b == e && b != a && e != c) {
                q[3] = e;
            }
            d.on[(2 * y) * d.w + 2 * x] = q[0];
            d.on[(2 * y) * d.w + 2 * x + 1] = q[1];
            d.on[(2 * y + 1) * d.w + 2 * x] = q[2];
            d.on[(2 * y + 1) * d.w + 2 * x + 1] = q[3];
        }
    }
    return d;
}

// The 4 x 4 ordered dither thresholds, 0 to 15.
constexpr int32_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

} // namespace

uint8_t Ramp::At(int32_t level, int32_t x, int32_t y) const
{
    const int32_t clamped = std::clamp(level, 0, 255);
    // 16 steps between two entries, the pattern deciding which one a pixel takes.
    const int32_t scaled = clamped * (count - 1) * 16 / 255;
    int32_t entry = scaled / 16;
    if (scaled % 16 > kBayer[y & 3][x & 3]) {
        ++entry;
    }
    return static_cast<uint8_t>(first + std::min(entry, count - 1));
}

uint8_t Ramp::Plain(int32_t level) const
{
    const int32_t clamped = std::clamp(level, 0, 255);
    // Adding 127 rounds to the nearest entry: with 16 entries, level 128 gives 2047 / 255 = 8.
    // There is no dither, so a level has the same colour everywhere.
    return static_cast<uint8_t>(first + (clamped * (count - 1) + 127) / 255);
}

int32_t TextWidth(const std::string& utf8)
{
    const std::string ks = platform::Utf8ToKsc(utf8);
    int32_t width = 0;
    for (size_t i = 0; i < ks.size(); ++i) {
        // A byte from 0x80 up takes the next byte with it as one 16-pixel character; at the very
        // end, with no partner, it counts 8. One digit and one Hangul syllable make 24.
        if (static_cast<uint8_t>(ks[i]) >= 0x80 && i + 1 < ks.size()) {
            width += 16;
            ++i;
        } else {
            width += 8;
        }
    }
    return width;
}

void Canvas::Text(int32_t x, int32_t y, const std::string& utf8, uint8_t c)
{
    const Mask m = TextMask(utf8);
    for (int32_t j = 0; j < m.h; ++j) {
        for (int32_t i = 0; i < m.w; ++i) {
            if (m.At(i, j)) {
                Put(x + i, y + j, c);
            }
        }
    }
}

void Canvas::CentredText(const std::string& utf8, uint8_t c, int32_t left, int32_t width)
{
    // A negative width means the whole canvas. The height is always the canvas's, and a text wider
    // than the span sticks out on both sides, clipped only at the canvas edge.
    const int32_t span = width < 0 ? w : width;
    Text(left + (span - TextWidth(utf8)) / 2, (h - kCellHeight) / 2, utf8, c);
}

void Canvas::ShadowText(int32_t x, int32_t y, const std::string& utf8, uint8_t c, uint8_t shadow)
{
    // The shadow goes first so that the text covers it where they overlap.
    Text(x + 1, y + 1, utf8, shadow);
    Text(x, y, utf8, c);
}

void Canvas::CentredTextAt(int32_t cx, int32_t y, const std::string& utf8, uint8_t c, uint8_t shadow)
{
    ShadowText(cx - TextWidth(utf8) / 2, y, utf8, c, shadow);
}

void Canvas::BigText(int32_t x, int32_t y, const std::string& utf8, int32_t scale, Ramp fill, uint8_t outline,
                     uint8_t shadow)
{
    Mask m = TextMask(utf8);
    // Each pass doubles the size: scale 1 makes none, 2 one and 4 two.
    for (int32_t s = 1; s < scale; s *= 2) {
        m = Doubled(m);
    }
    // True for a glyph pixel as well as its eight neighbours, so the fill below must test m.At
    // first.
    const auto outlined = [&m](int32_t i, int32_t j) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if (m.At(i + dx, j + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    // The whole shadow is laid before any outline or fill, or it would darken neighbouring
    // strokes. The loops run one pixel beyond the mask because the outline does, so the lettering
    // starts at x - 1, y - 1.
    if (shadow) {
        for (int32_t j = -1; j <= m.h; ++j) {
            for (int32_t i = -1; i <= m.w; ++i) {
                if (outlined(i, j)) {
                    Put(x + i + 2, y + j + 2, shadow);
                }
            }
        }
    }
    for (int32_t j = -1; j <= m.h; ++j) {
        for (int32_t i = -1; i <= m.w; ++i) {
            if (m.At(i, j)) {
                // Light at the top, a band of gleam just above the middle.
                const int32_t level = 255 - j * 200 / std::max(m.h, 1) + (j * 8 / m.h == 3 ? 40 : 0);
                Put(x + i, y + j, fill.At(level, x + i, y + j));
            } else if (outlined(i, j)) {
                Put(x + i, y + j, outline);
            }
        }
    }
}

void Canvas::Paste(const Canvas& other, int32_t x, int32_t y)
{
    for (int32_t j = 0; j < other.h; ++j) {
        for (int32_t i = 0; i < other.w; ++i) {
            if (const uint8_t c = other.Get(i, j)) {
                Put(x + i, y + j, c);
            }
        }
    }
}

Canvas Canvas::Cut(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    Canvas out(width, height);
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            // Colour 0 is copied too, and parts beyond this canvas come out as 0.
            out.Put(i, j, Get(x + i, y + j));
        }
    }
    return out;
}

void BevelBox(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, bool pressed, int32_t width)
{
    const uint8_t outerLit = pressed ? kBevelShade : kBevelOuterLit;
    const uint8_t lit = pressed ? kBevelOuterShade : kBevelLit;
    const uint8_t shade = pressed ? kBevelOuterLit : kBevelShade;
    const uint8_t outerShade = pressed ? kBevelLit : kBevelOuterShade;
    for (int32_t k = 0; k < width; ++k) {
        // Only the outermost ring takes the outer colours; every deeper one takes the inner pair.
        // The dark lines are drawn last, so they own the top right and bottom left corners.
        const uint8_t light = k == 0 ? outerLit : lit;
        const uint8_t dark = k == 0 ? outerShade : shade;
        c.Fill(x + k, y + k, w - 2 * k, 1, light);
        c.Fill(x + k, y + k, 1, h - 2 * k, light);
        c.Fill(x + k, y + h - 1 - k, w - 2 * k, 1, dark);
        c.Fill(x + w - 1 - k, y + k, 1, h - 2 * k, dark);
    }
}

void Triangle(Canvas& c, int32_t cx, int32_t cy, int32_t size, char direction, uint8_t colour)
{
    for (int32_t k = 0; k < size; ++k) {
        for (int32_t s = -k; s <= k; ++s) {
            // Row k is 2k + 1 pixels wide, with the tip at k = 0. Size 4 pointing up runs from the
            // tip at cy - 2 to a base 7 wide at cy + 1.
            const int32_t along = k - size / 2;
            switch (direction) {
            case 'u':
                c.Put(cx + s, cy + along, colour);
                break;
            case 'd':
                c.Put(cx + s, cy - along, colour);
                break;
            case 'l':
                c.Put(cx + along, cy + s, colour);
                break;
            // Any letter other than 'u', 'd' and 'l' points right.
            default:
                c.Put(cx - along, cy + s, colour);
                break;
            }
        }
    }
}
