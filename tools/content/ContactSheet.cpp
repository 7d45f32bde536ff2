// Contact sheets.
#include "tools/content/ContactSheet.h"

#include "tools/content/BmpWriter.h"
#include "tools/content/Model.h"

#include <algorithm>

namespace {

// In sheet pixels, not enlarged by the style's scale. It lies around the cells and between the
// rows.
constexpr int32_t kGap = 3;

// One palette index per pixel, row by row from the top, filled with the ground colour at the
// start.
struct Sheet {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;

    Sheet(int32_t w, int32_t h, uint8_t ground)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), ground)
    {
    }

    // Draws a frame enlarged, with its top-left at (x0, y0) in sheet pixels. The shadow colour
    // becomes the style's fixed groundShadow whatever lies beneath, which suits a sheet of one
    // ground colour; Canvas8 looks at the pixel below instead.
    void Put(const SpriteFrameSource& f, int32_t x0, int32_t y0, const ContactSheetStyle& s)
    {
        for (int32_t y = 0; y < f.record.height; ++y) {
            for (int32_t x = 0; x < f.record.width; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(f.record.width) + x;
                // A frame with fewer pixels than its record's size reads as transparent beyond its
                // end.
                const uint8_t p = i < f.pixels.size() ? f.pixels[i] : 0;
                if (p == 0) {
                    continue;
                }
                // At scale 2 with the frame at (10, 20), its pixel (3, 1) fills columns 16 to 17
                // and rows 22 to 23.
                for (int32_t dy = 0; dy < s.scale; ++dy) {
                    for (int32_t dx = 0; dx < s.scale; ++dx) {
                        const int32_t px = x0 + x * s.scale + dx;
                        const int32_t py = y0 + y * s.scale + dy;
                        // Clipped pixel by pixel, because a turret's draw offset can carry it past
                        // the sheet's edge.
                        if (px >= 0 && py >= 0 && px < width && py < height) {
                            pixels[static_cast<size_t>(py) * width + px] =
                                p == kShadowPixel ? s.groundShadow : p;
                        }
                    }
                }
            }
        }
    }
};

// An action out of range or an empty list gives null, but a direction or frame beyond the end
// gives the last one: frame 9 of a sequence of 3 is frame 2. A negative value turns into a huge
// size_t and so gives the last one as well. The pointer leads into `set` and lasts only as long as
// its vectors stay unchanged.
const SpriteFrameSource* FrameAt(const SpriteSetSource& set, int32_t action, int32_t direction, int32_t frame)
{
    if (action < 0 || action >= static_cast<int32_t>(set.actions.size())) {
        return nullptr;
    }
    const auto& directions = set.actions[action].directions;
    if (directions.empty()) {
        return nullptr;
    }
    const auto& sequence = directions[std::min<size_t>(direction, directions.size() - 1)];
    if (sequence.empty()) {
        return nullptr;
    }
    return &sequence[std::min<size_t>(frame, sequence.size() - 1)];
}

// The turret layer's frame for the direction of the body's sequence, or null.
const SpriteFrameSource* TurretOver(const SpriteSetSource& set, int32_t action, int32_t direction)
{
    // A set has a turret layer only when its fifth action is named "SubTree". The action is tested
    // against the upper end only, so callers must pass one that is not negative.
    if (set.actions.size() < 5 || set.actions[4].kindName != "SubTree" ||
        action >= static_cast<int32_t>(set.actions.size())) {
        return nullptr;
    }
    const size_t bodyDirections = set.actions[action].directions.size();
    const size_t turretDirections = set.actions[4].directions.size();
    // Both counts are used as divisors below.
    if (bodyDirections == 0 || turretDirections == 0) {
        return nullptr;
    }
    // The body's facing among the turret's facings (a building has one body direction).
    const size_t d =
        bodyDirections == 1 ? turretDirections * 7 / 8 : direction * turretDirections / bodyDirections;
    // With 8 body and 32 turret directions, direction 3 gives 3 * 32 / 8 = 12; a body with one
    // direction gives 32 * 7 / 8 = 28. The remainder keeps the index in range when a caller asks
    // for a direction beyond the body's last.
    return FrameAt(set, 4, static_cast<int32_t>(d % turretDirections), 0);
}

// The body goes first so that the turret covers it. The position is in sheet pixels.
void PutWithTurret(Sheet& sheet, const SpriteSetSource& set, int32_t action, int32_t direction,
                   const SpriteFrameSource& body, int32_t x, int32_t y, const ContactSheetStyle& style)
{
    sheet.Put(body, x, y, style);
    if (const SpriteFrameSource* top = TurretOver(set, action, direction)) {
        // Both layers share the anchor; a building's turret is moved by its draw offset.
        const int32_t dx = top->record.drawOffsetX;
        const int32_t dy = top->record.drawOffsetY;
        // Draw offsets are in frame pixels and must grow with the scale: an offset of -4 at scale
        // 2 moves the turret 8 sheet pixels to the left.
        sheet.Put(*top, x + dx * style.scale, y + dy * style.scale, style);
    }
}

} // namespace

// Works in two passes: first it collects the rows of frames and measures them, then it draws them
// on a sheet of exactly that size. The drawing loop must therefore advance by the same amounts
// that `add` counts. A set without actions gives a 3 x 3 sheet of plain ground.
std::vector<uint8_t> ContactSheetBmp(const SpriteSetSource& set, const std::vector<uint8_t>& paletteRgb,
                                     const ContactSheetStyle& style)
{
    // The cells of each row, and the sheet's size.
    struct Cell {
        const SpriteFrameSource* frame;
    };
    std::vector<std::vector<Cell>> rows;
    int32_t width = kGap;
    int32_t height = kGap;
    // Widens the sheet to the widest row and adds the row's tallest frame plus a gap to the
    // height. Two frames of 20 x 10 at scale 2 need a width of 3 + 43 + 43 = 89 and add 23 to the
    // height. A row without frames adds just the gap.
    auto add = [&](std::vector<Cell> row) {
        int32_t w = kGap;
        int32_t h = 0;
        for (const Cell& c : row) {
            w += c.frame->record.width * style.scale + kGap;
            h = std::max(h, c.frame->record.height * style.scale);
        }
        width = std::max(width, w);
        height += h + kGap;
        rows.push_back(std::move(row));
    };
    for (const SpriteActionSource& a : set.actions) {
        std::vector<Cell> row;
        for (const auto& sequence : a.directions) {
            if (!sequence.empty()) {
                row.push_back({&sequence[0]});
            }
        }
        if (!a.directions.empty()) {
            // Starts at 1 because the first frame of this direction is already in the row.
            for (size_t f = 1; f < a.directions[0].size(); ++f) {
                row.push_back({&a.directions[0][f]});
            }
        }
        add(std::move(row));
    }
    const bool turreted = !set.actions.empty() && TurretOver(set, 0, 0) != nullptr;
    if (turreted) {
        std::vector<Cell> row;
        for (const auto& sequence : set.actions[0].directions) {
            row.push_back({&sequence[0]});
        }
        add(std::move(row));
    }
    Sheet sheet(width, height, style.ground);
    int32_t y = kGap;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<Cell>& row = rows[r];
        // The row with turrets was added last, so its position alone identifies it.
        const bool composite = turreted && r + 1 == rows.size();
        int32_t x = kGap;
        int32_t h = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const Cell& c = row[i];
            if (composite) {
                // The cell's index serves as the direction, which holds because this row has one
                // cell for each direction of action 0, in order.
                PutWithTurret(sheet, set, 0, static_cast<int32_t>(i), *c.frame, x, y, style);
            } else {
                sheet.Put(*c.frame, x, y, style);
            }
            x += c.frame->record.width * style.scale + kGap;
            h = std::max(h, c.frame->record.height * style.scale);
        }
        // A dark rule between the rows.
        for (int32_t i = 0; i < width; ++i) {
            // With a gap of 3 this is the middle one of the three pixel rows below the frames. The
            // last row gets a rule too.
            const int32_t ry = y + h + kGap / 2;
            if (ry < height) {
                sheet.pixels[static_cast<size_t>(ry) * width + i] = 13;
            }
        }
        y += h + kGap;
    }
    return WriteBmp8(sheet.width, sheet.height, sheet.pixels.data(), paletteRgb.data());
}

// All cells have the size of the largest picked frame at the style's scale, and each frame is
// centred in its cell. A pick whose frame does not exist leaves its cell as bare ground, so the
// later picks keep their places. Turrets are not measured and may reach outside the cell.
std::vector<uint8_t> OverviewSheetBmp(const std::vector<SheetPick>& picks, int32_t columns,
                                      const std::vector<uint8_t>& paletteRgb, const ContactSheetStyle& style)
{
    int32_t cellW = 0;
    int32_t cellH = 0;
    for (const SheetPick& p : picks) {
        if (const SpriteFrameSource* f = FrameAt(*p.set, p.action, p.direction, p.frame)) {
            cellW = std::max(cellW, f->record.width * style.scale);
            cellH = std::max(cellH, f->record.height * style.scale);
        }
    }
    // Keeps the divisions below from dividing by zero.
    columns = std::max(1, columns);
    const int32_t count = static_cast<int32_t>(picks.size());
    // Rounds up: 7 picks in 3 columns make (7 + 2) / 3 = 3 rows.
    const int32_t rows = (count + columns - 1) / columns;
    Sheet sheet(kGap + columns * (cellW + kGap), kGap + std::max(1, rows) * (cellH + kGap), style.ground);
    for (int32_t i = 0; i < count; ++i) {
        if (const SpriteFrameSource* f =
                FrameAt(*picks[i].set, picks[i].action, picks[i].direction, picks[i].frame)) {
            // The cell's left edge plus half of the spare width. With cells 60 wide, a frame 40
            // wide after scaling in column 1 starts at 3 + 63 + 10 = 76.
            const int32_t x =
                kGap + (i % columns) * (cellW + kGap) + (cellW - f->record.width * style.scale) / 2;
            const int32_t y =
                kGap + (i / columns) * (cellH + kGap) + (cellH - f->record.height * style.scale) / 2;
            PutWithTurret(sheet, *picks[i].set, picks[i].action, picks[i].direction, *f, x, y, style);
        }
    }
    return WriteBmp8(sheet.width, sheet.height, sheet.pixels.data(), paletteRgb.data());
}

namespace {

// For every colour the palette entry nearest to it at 60 % brightness.
std::vector<uint8_t> DarkerColours(const std::vector<uint8_t>& rgb)
{
    std::vector<uint8_t> darker(256, 0);
    for (int32_t c = 1; c < 256; ++c) {
        const int32_t r = rgb[c * 3] * 6 / 10;
        const int32_t g = rgb[c * 3 + 1] * 6 / 10;
        const int32_t b = rgb[c * 3 + 2] * 6 / 10;
        // Above any possible distance, which is at most 3 * 255 * 255 = 195075, so the first
        // candidate is always taken.
        int32_t best = 1 << 30;
        for (int32_t k = 1; k < 256; ++k) {
            const int32_t dr = rgb[k * 3] - r;
            const int32_t dg = rgb[k * 3 + 1] - g;
            const int32_t db = rgb[k * 3 + 2] - b;
            const int32_t d = dr * dr + dg * dg + db * db;
            // The shadow colour is a marker in the frames and not a colour to be seen, so it is no
            // candidate; the loop leaves out the transparent 0 by starting at 1.
            if (d < best && k != kShadowPixel) {
                best = d;
                darker[c] = static_cast<uint8_t>(k);
            }
        }
    }
    return darker;
}

// The map preview's picture at its natural size. `darker` is borrowed and must outlive the canvas.
struct Canvas8 {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
    const std::vector<uint8_t>* darker;

    // Clips at the edges and skips transparent pixels, like the sheet's Put but without enlarging.
    void Put(const SpriteFrameSource& f, int32_t x0, int32_t y0)
    {
        for (int32_t y = 0; y < f.record.height; ++y) {
            for (int32_t x = 0; x < f.record.width; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(f.record.width) + x;
                const uint8_t p = i < f.pixels.size() ? f.pixels[i] : 0;
                const int32_t px = x0 + x;
                const int32_t py = y0 + y;
                if (p == 0 || px < 0 || py < 0 || px >= width || py >= height) {
                    continue;
                }
                uint8_t& d = pixels[static_cast<size_t>(py) * width + px];
                // A shadow replaces the pixel by its darker colour, so it acts only on what has
                // been drawn before it, and two overlapping shadows darken twice. The order of the
                // Put calls matters for this reason.
                d = p == kShadowPixel ? (*darker)[d] : p;
            }
        }
    }
};

} // namespace

// Paints from the bottom up: tiles with their ore, then the under-layers of all objects, then the
// objects with their turrets. Shadows darken what is already there, so the passes cannot change
// places.
std::vector<uint8_t> MapPreviewBmp(const MapSource& map, const TileSetSource& tiles,
                                   const std::vector<PreviewObject>& objects, const SpriteSetSource* ore,
                                   const std::vector<uint8_t>& paletteRgb)
{
    const int32_t cw = map.header.cellWidth;
    const int32_t ch = map.header.cellHeight;
    const std::vector<uint8_t> darker = DarkerColours(paletteRgb);
    Canvas8 c{map.header.width * cw, map.header.height * ch, {}, &darker};
    c.pixels.assign(static_cast<size_t>(c.width) * static_cast<size_t>(c.height), 0);
    for (int32_t x = 0; x < map.header.width; ++x) {
        for (int32_t y = 0; y < map.header.height; ++y) {
            // Cells are stored column by column: on a map 64 cells high, cell (2, 5) is at 2 * 64
            // + 5 = 133.
            const size_t i = static_cast<size_t>(x) * map.header.height + y;
            if (i >= map.cells.size()) {
                continue;
            }
            const MapCellRecord& cell = map.cells[i];
            // The upper part of the tile number is the group and the low 16 bits are the variant:
            // 0x00030002 is variant 2 of group 3. A number that the tile set lacks leaves the cell
            // at colour 0.
            const size_t group = cell.tile >> 16;
            const size_t variant = cell.tile & 0xFFFF;
            if (group < tiles.groups.size() && variant < tiles.groups[group].size()) {
                const std::vector<uint8_t>& t = tiles.groups[group][variant];
                for (int32_t ty = 0; ty < ch; ++ty) {
                    for (int32_t tx = 0; tx < cw; ++tx) {
                        // Tile pixels are copied as they are, with no transparent or shadow
                        // colour; a tile with too few pixels is filled up with 0.
                        const size_t k = static_cast<size_t>(ty) * cw + tx;
                        c.pixels[static_cast<size_t>(y * ch + ty) * c.width + x * cw + tx] =
                            k < t.size() ? t[k] : 0;
                    }
                }
            }
            // The ore row selects the action and the ore frame, counted from 1, selects the
            // direction; frame 0 draws nothing.
            if (ore && cell.oreRow != kNoOre && cell.oreFrame > 0) {
                if (const SpriteFrameSource* f = FrameAt(*ore, cell.oreRow, cell.oreFrame - 1, 0)) {
                    // Puts the hot spot on the cell's middle: with cells 32 wide, column 2 and a
                    // hot spot at 10, the picture starts at 64 + 16 - 10 = 70. Ore reaching into a
                    // cell that is drawn later gets covered by that cell's tile.
                    c.Put(*f, x * cw + cw / 2 - f->record.hotSpotX, y * ch + ch / 2 - f->record.hotSpotY);
                }
            }
        }
    }
    // A pass of its own before any object, so that no bib or separate shadow falls on a
    // neighbouring object.
    for (const PreviewObject& o : objects) {
        for (const SpriteSetSource* under : o.under) {
            if (const SpriteFrameSource* f = FrameAt(*under, 0, 0, 0)) {
                c.Put(*f, o.record->cellX * cw, o.record->cellY * ch);
            }
        }
    }
    // Pointers are sorted because the caller's list is const; they stay valid as that list does
    // not change here.
    std::vector<const PreviewObject*> order;
    for (const PreviewObject& o : objects) {
        order.push_back(&o);
    }
    // Orders by the footprint's lower edge, so that nearer objects cover those behind. With cells
    // 32 high, row 3 with a footprint bottom of 64 gives 160 and is drawn after row 4 with 16,
    // which gives 144. The stable sort keeps the caller's order for equal edges.
    std::stable_sort(order.begin(), order.end(), [&](const PreviewObject* a, const PreviewObject* b) {
        return a->record->cellY * ch + a->footprintBottom < b->record->cellY * ch + b->footprintBottom;
    });
    for (const PreviewObject* o : order) {
        const size_t directions = o->set->actions.empty() ? 0 : o->set->actions[0].directions.size();
        // The same seven-eighths facing that TurretOver uses for a body with one direction: 8
        // directions give 7, 32 give 28 and 1 gives 0. With no directions FrameAt returns null and
        // the object is left out.
        const int32_t d = static_cast<int32_t>(directions * 7 / 8);
        if (const SpriteFrameSource* f = FrameAt(*o->set, 0, d, 0)) {
            int32_t x = o->record->cellX * cw;
            int32_t y = o->record->cellY * ch;
            if (o->centred) {
                x += cw / 2 - f->record.hotSpotX;
                y += ch / 2 - f->record.hotSpotY;
            }
            c.Put(*f, x, y);
            // The offset needs no scaling here because the preview is drawn at its natural size.
            if (const SpriteFrameSource* top = TurretOver(*o->set, 0, d)) {
                c.Put(*top, x + top->record.drawOffsetX, y + top->record.drawOffsetY);
            }
        }
    }
    return WriteBmp8(c.width, c.height, c.pixels.data(), paletteRgb.data());
}
