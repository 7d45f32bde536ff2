// The default tile sets and maps.
#include "tools/content/DefaultMaps.h"

#include "core/Rotation.h"
#include "tools/content/Content.h"
#include "tools/content/KindArt.h"
#include "tools/content/SpriteIdWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// ---- Colours of the mission palette (tools/content/Palettes.cpp) --------------------------

constexpr uint8_t kGrass = 176;    // 16 shades, dark to light
constexpr uint8_t kSand = 192;     // 16
constexpr uint8_t kWater = 208;    // 12
constexpr uint8_t kRock = 220;     // 8
constexpr uint8_t kOre = 228;      // 5
constexpr uint8_t kConcrete = 248; // 6

uint32_t Hash(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// ---- Tiles -----------------------------------------------------------------------------------

struct ThemeColours {
    uint8_t land;     // the land's middle shade
    uint8_t landDark; // speckles
    uint8_t landLight;
    uint8_t bank;      // the strip between land and water
    uint8_t oreGround; // the ground of ore fields
    uint8_t rock;      // the middle shade of rough ground; 3 darker and 3 lighter follow
};

ThemeColours ColoursOf(TileTheme theme)
{
    switch (theme) {
    case TileTheme::Desert:
        return {kSand + 10, kSand + 7, kSand + 13, kSand + 4, kSand + 5, kSand + 6};
    case TileTheme::Winter:
        return {kConcrete + 4, kConcrete + 2, kConcrete + 5, kRock + 3, kRock + 2, kRock + 3};
    case TileTheme::Grass:
    default:
        return {kGrass + 7, kGrass + 4, kGrass + 10, kSand + 11, kSand + 4, kRock + 3};
    }
}

using Tile = std::vector<uint8_t>;

// A wave that repeats every n pixels along both axes (so tiles join without a seam):
// kx and ky whole periods across the tile.
double TileWave(int32_t n, int32_t x, int32_t y, int32_t kx, int32_t ky, int32_t phase)
{
    return theSineTable[(((360 * (kx * x + ky * y)) / n + phase) % 360 + 360) % 360];
}

// Ground: a mottle of waves that repeat with the tile, speckles, and short blades or
// stones scattered at places the hash picks (so no two variants show the same pattern).
Tile LandTile(const ThemeColours& c, int32_t n, int32_t variant)
{
    Tile t(static_cast<size_t>(n * n), c.land);
    // Each variant runs its waves its own ways, so a field of mixed variants shows no grain.
    const int32_t kWaves[4][6] = {
        {1, 2, 3, -1, 2, 3}, {2, -1, 1, 3, -3, 2}, {-1, -2, 3, 1, 1, -3}, {2, 1, -1, 3, 3, -2}};
    const int32_t* k = kWaves[variant & 3];
    const int32_t v = variant * 97;
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const double mottle = TileWave(n, x, y, k[0], k[1], v) +
                                  0.7 * TileWave(n, x, y, k[2], k[3], v * 3 + 40) +
                                  0.5 * TileWave(n, x, y, k[4], k[5], v * 7 + 90);
            const uint32_t h = Hash(x, y, 100 + static_cast<uint32_t>(variant)) % 16;
            uint8_t p = mottle > 1.2 ? c.landLight - 1 : mottle < -1.2 ? c.landDark + 1 : c.land;
            if (h == 0) {
                p = c.landDark;
            } else if (h == 15) {
                p = c.landLight;
            }
            t[static_cast<size_t>(y * n + x)] = p;
        }
    }
    // Blades of grass (or ripples of sand, or drifts): a dark pixel under a light one.
    const int32_t blades = n / 3;
    for (int32_t k = 0; k < blades; ++k) {
        const int32_t x = static_cast<int32_t>(Hash(k, variant, 130) % static_cast<uint32_t>(n));
        const int32_t y = 1 + static_cast<int32_t>(Hash(k, variant, 131) % static_cast<uint32_t>(n - 1));
        t[static_cast<size_t>(y * n + x)] = c.landDark;
        t[static_cast<size_t>((y - 1) * n + x)] = c.landLight;
    }
    return t;
}

uint8_t WaterPixel(int32_t x, int32_t y, int32_t variant)
{
    // Short light crests on deep water, a different pattern in each variant.
    const bool crest = (x + 2 * y + variant * 5) % 12 < 3 && (y + variant) % 6 == 0;
    return crest ? kWater + 9
                 : (Hash(x, y, 200 + static_cast<uint32_t>(variant)) % 9 == 0 ? kWater + 4 : kWater + 6);
}

Tile WaterTile(int32_t n, int32_t variant)
{
    Tile t(static_cast<size_t>(n * n));
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            t[static_cast<size_t>(y * n + x)] = WaterPixel(x, y, variant);
        }
    }
    return t;
}

// ---- Edges ---------------------------------------------------------------------------------

// The corners that count beside the sides: both of a corner's sides clear.
int32_t UsefulCorners(int32_t sides, int32_t corners)
{
    int32_t useful = 0;
    const int32_t beside[4][2] = {{1, 2}, {2, 4}, {4, 8}, {8, 1}}; // NE, SE, SW, NW
    for (int32_t k = 0; k < 4; ++k) {
        if ((corners & (1 << k)) && !(sides & beside[k][0]) && !(sides & beside[k][1])) {
            useful |= 1 << k;
        }
    }
    return useful;
}

struct EdgeCase {
    int32_t sides;
    int32_t corners;
};

// Every edge variant in its order: the sixteen side masks, then the corner cases.
std::vector<EdgeCase> EdgeCases()
{
    std::vector<EdgeCase> cases;
    for (int32_t sides = 0; sides < 16; ++sides) {
        cases.push_back({sides, 0});
    }
    for (int32_t sides = 0; sides < 16; ++sides) {
        for (int32_t corners = 1; corners < 16; ++corners) {
            if (UsefulCorners(sides, corners) == corners) {
                cases.push_back({sides, corners});
            }
        }
    }
    return cases;
}

// How far pixel (x, y) of a tile of n pixels lies from the nearest neighbour the case names
// (0 inside the tile's own edge), plus the tile's wobble: a sum of waves that repeat every
// n pixels along both axes, so the same line runs on in the neighbouring tile.
double EdgeDistance(const EdgeCase& e, int32_t n, int32_t x, int32_t y, int32_t salt)
{
    const double px = x + 0.5;
    const double py = y + 0.5;
    double d = 1e9;
    auto nearer = [&](double v) { d = std::min(d, v); };
    if (e.sides & 1) {
        nearer(py);
    }
    if (e.sides & 2) {
        nearer(n - px);
    }
    if (e.sides & 4) {
        nearer(n - py);
    }
    if (e.sides & 8) {
        nearer(px);
    }
    auto corner = [&](double dx, double dy) { nearer(std::sqrt(dx * dx + dy * dy)); };
    if (e.corners & 1) {
        corner(n - px, py);
    }
    if (e.corners & 2) {
        corner(n - px, n - py);
    }
    if (e.corners & 4) {
        corner(px, n - py);
    }
    if (e.corners & 8) {
        corner(px, py);
    }
    const double wobble = 1.4 * TileWave(n, x, y, 2, 0, salt) + 1.1 * TileWave(n, x, y, 0, 3, salt * 2) +
                          0.8 * TileWave(n, x, y, 3, 2, salt * 3) + 0.6 * TileWave(n, x, y, 1, -4, salt * 5);
    return d + wobble;
}

// Land with water reaching in from the neighbours of the case: surf, then a beach.
Tile ShoreTile(const ThemeColours& c, int32_t n, const EdgeCase& e)
{
    Tile t = LandTile(c, n, 0);
    const double reach = n * 0.3;
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const double d = EdgeDistance(e, n, x, y, 20);
            uint8_t& p = t[static_cast<size_t>(y * n + x)];
            if (d < reach - 3) {
                p = WaterPixel(x, y, 0);
            } else if (d < reach - 1.2) {
                p = Hash(x, y, 301) % 3 ? kWater + 8 : kWater + 9; // the shallows
            } else if (d < reach) {
                p = kWater + 11; // the surf
            } else if (d < reach + 1.2) {
                p = c.bank - 2; // wet sand
            } else if (d < reach + 3.5) {
                p = Hash(x, y, 302) % 5 ? c.bank : c.bank + 2;
            }
        }
    }
    return t;
}

Tile OreGroundTile(const ThemeColours& c, int32_t n, int32_t variant)
{
    Tile t(static_cast<size_t>(n * n));
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const uint32_t h = Hash(x, y, 400 + static_cast<uint32_t>(variant)) % 20;
            t[static_cast<size_t>(y * n + x)] = h == 0 ? kOre + 1 : h < 4 ? c.landDark : c.oreGround;
        }
    }
    return t;
}

// Land that the ore ground of the case's neighbours fades into, grain by grain.
Tile OreEdgeTile(const ThemeColours& c, int32_t n, const EdgeCase& e)
{
    Tile t = LandTile(c, n, 1);
    const double reach = n * 0.55;
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const double d = EdgeDistance(e, n, x, y, 40);
            const double share = 1 - d / reach;
            const uint32_t h = Hash(x, y, 410) % 1000;
            uint8_t& p = t[static_cast<size_t>(y * n + x)];
            if (share > 0 && h < share * 1000) {
                p = Hash(x, y, 411) % 14 == 0 ? kOre + 1 : c.oreGround;
            }
        }
    }
    return t;
}

// Rough ground: cracked grey rock strewn with stones, each lit from the north-west.
uint8_t RockPixel(const ThemeColours& c, int32_t x, int32_t y, int32_t n, int32_t variant)
{
    // Cracks: thin lines where two waves cross zero.
    const double w = TileWave(n, x, y, 2, 1, variant * 50) + TileWave(n, x, y, 1, -3, variant * 80 + 30);
    if (w > -0.14 && w < 0.14) {
        return static_cast<uint8_t>(c.rock - 3);
    }
    // Stones: a light pixel with its shadow to the south-east.
    if (Hash(x, y, 510 + static_cast<uint32_t>(variant)) % 11 == 0) {
        return static_cast<uint8_t>(c.rock + 3);
    }
    if (Hash(x - 1, y - 1, 510 + static_cast<uint32_t>(variant)) % 11 == 0) {
        return static_cast<uint8_t>(c.rock - 2);
    }
    const double mottle =
        TileWave(n, x, y, 1, 1, variant * 60 + 10) + 0.6 * TileWave(n, x, y, 3, -2, variant * 20);
    return static_cast<uint8_t>(mottle > 0.7 ? c.rock + 1 : mottle < -0.7 ? c.rock - 1 : c.rock);
}

Tile RockTile(const ThemeColours& c, int32_t n, int32_t variant)
{
    Tile t(static_cast<size_t>(n * n));
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            t[static_cast<size_t>(y * n + x)] = RockPixel(c, x, y, n, variant);
        }
    }
    return t;
}

// Land that rough ground breaks into: a ragged rim with a dark lip, loose stones beyond.
Tile RockEdgeTile(const ThemeColours& c, int32_t n, const EdgeCase& e)
{
    Tile t = LandTile(c, n, 2);
    const double reach = n * 0.38;
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const double d = EdgeDistance(e, n, x, y, 60);
            uint8_t& p = t[static_cast<size_t>(y * n + x)];
            if (d < reach - 1) {
                p = RockPixel(c, x, y, n, 0);
            } else if (d < reach) {
                p = static_cast<uint8_t>(c.rock - 2);
            } else if (d < reach + 5 && Hash(x, y, 520) % 9 == 0) {
                p = static_cast<uint8_t>(c.rock + 1);
            }
        }
    }
    return t;
}

// ---- Maps ------------------------------------------------------------------------------------

// A river bends by a cell at a time, in blocks of five rows (or columns), so a bridge laid in
// a block crosses water of one width.
constexpr int32_t kBend[8] = {0, 1, 2, 1, 0, -1, -2, -1};
constexpr int32_t kBendBlock = 5;
constexpr int32_t kRiverWidth = 4;

int32_t BendAt(int32_t along, uint32_t seed)
{
    return kBend[(static_cast<uint32_t>(along / kBendBlock) + seed) % 8];
}

// The sprite-id entry of the default file for the kind: its group and index.
bool SpriteIdOf(int16_t category, int16_t kind, MapFileRecord& r)
{
    return FindDefaultSpriteId(category, kind, &r.spriteIdRow, &r.spriteIdColumn);
}

class MapPainterClass {
public:
    MapPainterClass(int32_t w, int32_t h, uint32_t seed)
        : width(w), height(h), seed(seed), water_(Cells(), 0), occupied_(Cells(), 0), reserved_(Cells(), 0),
          ore_(Cells(), -1), rock_(Cells(), 0)
    {
    }

    bool Inside(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    bool IsWater(int32_t x, int32_t y) const { return Inside(x, y) && water_[Index(x, y)]; }
    void SetWater(int32_t x, int32_t y)
    {
        if (Inside(x, y)) {
            water_[Index(x, y)] = 1;
            ore_[Index(x, y)] = -1;
        }
    }

    void Lake(int32_t cx, int32_t cy, int32_t r)
    {
        for (int32_t y = cy - r; y <= cy + r; ++y) {
            for (int32_t x = cx - r; x <= cx + r; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r / 2) {
                    SetWater(x, y);
                }
            }
        }
    }

    // A river along the rows whose west bank starts at column x0 (bent block by block); a
    // bridge across it in each of the given row blocks.
    void RiverDown(int32_t x0, const std::vector<int32_t>& bridgeBlocks)
    {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t k = 0; k < kRiverWidth; ++k) {
                SetWater(x0 + BendAt(y, seed) + k, y);
            }
        }
        for (int32_t block : bridgeBlocks) {
            const int32_t y = block * kBendBlock + 1;
            Place(24, 1200, x0 + BendAt(y, seed), y, "", "FREE");
        }
    }

    // The same along the columns, its north bank at row y0, with bridges that run down.
    void RiverAcross(int32_t y0, const std::vector<int32_t>& bridgeBlocks)
    {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t k = 0; k < kRiverWidth; ++k) {
                SetWater(x, y0 + BendAt(x, seed) + k);
            }
        }
        for (int32_t block : bridgeBlocks) {
            const int32_t x = block * kBendBlock + 1;
            Place(24, 1220, x, y0 + BendAt(x, seed), "", "FREE");
        }
    }

    // Keeps the cells within r of (cx, cy) clear of scenery and ore (a base site).
    void Reserve(int32_t cx, int32_t cy, int32_t r)
    {
        for (int32_t y = cy - r; y <= cy + r; ++y) {
            for (int32_t x = cx - r; x <= cx + r; ++x) {
                if (Inside(x, y)) {
                    reserved_[Index(x, y)] = 1;
                }
            }
        }
    }

    // Ore on the free land within r of (cx, cy): fuller towards the middle (stage 3 to 0).
    void OreField(int32_t cx, int32_t cy, int32_t r)
    {
        for (int32_t y = cy - r; y <= cy + r; ++y) {
            for (int32_t x = cx - r; x <= cx + r; ++x) {
                const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (!Inside(x, y) || d2 > r * r || water_[Index(x, y)] || occupied_[Index(x, y)]) {
                    continue;
                }
                int32_t d = 0;
                while ((d + 1) * (d + 1) <= d2) {
                    ++d;
                }
                ore_[Index(x, y)] = static_cast<int8_t>(3 - std::min(3, d * 4 / (r + 1)));
            }
        }
    }

    // Rough rocky ground on the free land within about r of (cx, cy), its rim ragged.
    void RockPatch(int32_t cx, int32_t cy, int32_t r)
    {
        for (int32_t y = cy - r - 1; y <= cy + r + 1; ++y) {
            for (int32_t x = cx - r - 1; x <= cx + r + 1; ++x) {
                const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                const int32_t rag = static_cast<int32_t>(Hash(x, y, seed + 77) % 3);
                if (Inside(x, y) && d2 <= r * r + rag * r && !water_[Index(x, y)] && ore_[Index(x, y)] < 0 &&
                    !reserved_[Index(x, y)]) {
                    rock_[Index(x, y)] = 1;
                }
            }
        }
    }

    // Places the kind's picture with its top-left cell at (x, y) when every cell of its
    // footprint lies on the map, on its terrain (water for ships, sea buildings and bridges),
    // free, and (for structures) off the ore. The record names the owner and mission words.
    bool Place(int16_t category, int16_t kind, int32_t x, int32_t y, const char* owner, const char* mission)
    {
        const KindArtClass* art = FindKindArt(category, kind);
        MapFileRecord r;
        if (!art || !SpriteIdOf(category, kind, r) || !Inside(x, y)) {
            return false;
        }
        const bool onWater = category == 7 || category == 8 || category == 24;
        const bool structure = category == 4 || category == 7 || category == 9;
        for (int32_t j = 0; j < art->columns; ++j) {
            for (int32_t i = 0; i < art->rows; ++i) {
                const int32_t cx = x + j;
                const int32_t cy = y + art->roof + i;
                if (!Inside(cx, cy) || occupied_[Index(cx, cy)] || (water_[Index(cx, cy)] != 0) != onWater ||
                    (structure && ore_[Index(cx, cy)] >= 0)) {
                    return false;
                }
            }
        }
        for (int32_t j = 0; j < art->columns; ++j) {
            for (int32_t i = 0; i < art->rows; ++i) {
                occupied_[Index(x + j, y + art->roof + i)] = 1;
            }
        }
        r.ownerText = owner;
        r.missionText = mission;
        r.cellX = x;
        r.cellY = y;
        records_.push_back(r);
        return true;
    }

    // `count` tries at places the hash picks, each with a kind of the list, away from the
    // reserved sites.
    void Scatter(const std::vector<int16_t>& kinds, int32_t count, uint32_t salt)
    {
        for (int32_t n = 0; n < count; ++n) {
            const uint32_t h = Hash(n, static_cast<int32_t>(salt), seed);
            const int32_t x = static_cast<int32_t>(h % static_cast<uint32_t>(width));
            const int32_t y = static_cast<int32_t>((h / 131u) % static_cast<uint32_t>(height));
            if (reserved_[Index(x, y)]) {
                continue;
            }
            Place(9, kinds[(h >> 7) % kinds.size()], x, y, "", "FREE");
        }
    }

    // Trees in small woods: a few clumps, each tree a try near the clump's middle.
    void Woods(int32_t clumps, uint32_t salt)
    {
        for (int32_t c = 0; c < clumps; ++c) {
            const uint32_t h = Hash(c, static_cast<int32_t>(salt), seed);
            const int32_t cx = static_cast<int32_t>(h % static_cast<uint32_t>(width));
            const int32_t cy = static_cast<int32_t>((h / 131u) % static_cast<uint32_t>(height));
            for (int32_t t = 0; t < 10; ++t) {
                const uint32_t g = Hash(c, t, seed + salt);
                const int32_t x = cx + static_cast<int32_t>(g % 7) - 3;
                const int32_t y = cy + static_cast<int32_t>((g / 7) % 7) - 3;
                if (Inside(x, y) && !reserved_[Index(x, y)]) {
                    Place(9, static_cast<int16_t>(1050 + (g >> 9) % 22), x, y, "", "FREE");
                }
            }
        }
    }

    // The file: every cell's terrain, its tile and its ore. Land next to water is shore,
    // land next to ore fields or rough ground shows their edges, in that order.
    MapSource Finish(int32_t cellSize) const
    {
        MapSource map;
        map.header.cellWidth = cellSize;
        map.header.cellHeight = cellSize;
        map.header.width = width;
        map.header.height = height;
        map.ownedRecords = records_;
        auto isOre = [&](int32_t x, int32_t y) { return Inside(x, y) && ore_[Index(x, y)] >= 0; };
        auto isRock = [&](int32_t x, int32_t y) { return Inside(x, y) && rock_[Index(x, y)] != 0; };
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                const uint32_t h = Hash(x, y, seed);
                if (water_[Index(x, y)]) {
                    map.cells.push_back(MapCell(kWaterTerrain, kWaterTiles, static_cast<int16_t>(h % 4)));
                    continue;
                }
                int32_t sides[3] = {};
                int32_t corners[3] = {};
                for (int32_t k = 0; k < 3; ++k) {
                    auto is = [&](int32_t cx, int32_t cy) {
                        return k == 0 ? IsWater(cx, cy) : k == 1 ? isOre(cx, cy) : isRock(cx, cy);
                    };
                    sides[k] = (is(x, y - 1) ? 1 : 0) | (is(x + 1, y) ? 2 : 0) | (is(x, y + 1) ? 4 : 0) |
                               (is(x - 1, y) ? 8 : 0);
                    corners[k] = (is(x + 1, y - 1) ? 1 : 0) | (is(x + 1, y + 1) ? 2 : 0) |
                                 (is(x - 1, y + 1) ? 4 : 0) | (is(x - 1, y - 1) ? 8 : 0);
                }
                const int8_t stage = ore_[Index(x, y)];
                auto edge = [&](int32_t k) { return EdgeVariant(sides[k], corners[k]); };
                if (edge(0) != 0) {
                    map.cells.push_back(MapCell(kLandTerrain, kShoreTiles, edge(0)));
                } else if (stage >= 0) {
                    map.cells.push_back(MapCell(kLandTerrain, kOreTiles, static_cast<int16_t>(h % 2)));
                } else if (edge(1) != 0) {
                    map.cells.push_back(MapCell(kLandTerrain, kOreEdgeTiles, edge(1)));
                } else if (rock_[Index(x, y)]) {
                    map.cells.push_back(MapCell(kLandTerrain, kRockTiles, static_cast<int16_t>(h % 2)));
                } else if (edge(2) != 0) {
                    map.cells.push_back(MapCell(kLandTerrain, kRockEdgeTiles, edge(2)));
                } else {
                    map.cells.push_back(MapCell(kLandTerrain, kLandTiles, static_cast<int16_t>(h % 4)));
                }
                if (stage >= 0) {
                    map.cells.back().oreRow = 0;
                    map.cells.back().oreFrame = static_cast<uint8_t>(stage + 1);
                }
            }
        }
        return map;
    }

    int32_t width;
    int32_t height;
    uint32_t seed;

private:
    size_t Cells() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    size_t Index(int32_t x, int32_t y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + x;
    }

    std::vector<uint8_t> water_;
    std::vector<uint8_t> occupied_;
    std::vector<uint8_t> reserved_;
    std::vector<int8_t> ore_;
    std::vector<uint8_t> rock_;
    std::vector<MapFileRecord> records_;
};

const std::vector<int16_t> kRocks = {1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148};
const std::vector<int16_t> kLandmarks = {1110, 1120, 1130, 1140, 1100, 1168, 1171, 1173};
const std::vector<int16_t> kPyramids = {1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157, 1080, 1090};

// ---- Campaign missions --------------------------------------------------------------------

struct Side {
    const char* player;
    const char* computer;
    int16_t truck, soldier, tank, scout; // the player's start units
    int16_t base, power, training;       // the computer's base
    int16_t enemySoldier, enemyTank;
};

const Side kEarthSide = {"EarthPlayer", "AlienComputer", 720, 430, 570, 580, 80, 220, 210, 450, 670};
const Side kViziduSide = {"AlienPlayer", "EarthComputer", 620, 450, 670, 680, 70, 150, 280, 430, 570};

// Places a group of one kind in the cells of a small block from (x, y), `count` of them.
void PlaceGroup(MapPainterClass& m, int16_t category, int16_t kind, int32_t x, int32_t y, int32_t count,
                const char* owner, const char* mission)
{
    int32_t placed = 0;
    for (int32_t i = 0; i < 16 && placed < count; ++i) {
        if (m.Place(category, kind, x + i % 4, y + i / 4, owner, mission)) {
            ++placed;
        }
    }
}

// The scenery of a theme: woods on grass, fewer of them in winter, rocks and pyramids in the
// desert; a few landmarks everywhere.
void Dress(MapPainterClass& m, TileTheme theme)
{
    const int32_t area = m.width * m.height;
    const int32_t woods = theme == TileTheme::Grass    ? area / 120
                          : theme == TileTheme::Winter ? area / 300
                                                       : 0;
    m.Woods(woods, 1);
    // Patches of rough ground, more of them in the desert.
    const int32_t patches = theme == TileTheme::Desert ? area / 400 : area / 1600;
    for (int32_t k = 0; k < patches; ++k) {
        const uint32_t h = Hash(k, 5, m.seed);
        m.RockPatch(static_cast<int32_t>(h % static_cast<uint32_t>(m.width)),
                    static_cast<int32_t>((h / 131u) % static_cast<uint32_t>(m.height)),
                    1 + static_cast<int32_t>(h >> 28) % 3);
    }
    m.Scatter(kRocks, theme == TileTheme::Desert ? area / 60 : area / 250, 2);
    m.Scatter(theme == TileTheme::Desert ? kPyramids : kLandmarks,
              theme == TileTheme::Desert ? area / 600 : 3, 3);
}

} // namespace

int32_t DefaultTileSize(int mission)
{
    return mission == 15 ? 32 : 24;
}

TileTheme DefaultTheme(int mission)
{
    const int index = mission > 100 && mission < 1000 ? mission - 100 : mission;
    if (index == 3 || index == 9) {
        return TileTheme::Desert;
    }
    if (index == 12 || index == 13) {
        return TileTheme::Winter;
    }
    return TileTheme::Grass;
}

int16_t EdgeVariant(int32_t sides, int32_t corners)
{
    static const std::vector<EdgeCase> cases = EdgeCases();
    sides &= 15;
    corners = UsefulCorners(sides, corners & 15);
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].sides == sides && cases[i].corners == corners) {
            return static_cast<int16_t>(i);
        }
    }
    return static_cast<int16_t>(sides);
}

TileSetSource DefaultTileSet(TileTheme theme, int32_t tileSize)
{
    const ThemeColours c = ColoursOf(theme);
    const std::vector<EdgeCase> cases = EdgeCases();
    std::vector<std::vector<Tile>> groups(7);
    for (int32_t v = 0; v < 4; ++v) {
        groups[kLandTiles].push_back(LandTile(c, tileSize, v));
        groups[kWaterTiles].push_back(WaterTile(tileSize, v));
    }
    for (const EdgeCase& e : cases) {
        groups[kShoreTiles].push_back(ShoreTile(c, tileSize, e));
        groups[kOreEdgeTiles].push_back(OreEdgeTile(c, tileSize, e));
        groups[kRockEdgeTiles].push_back(RockEdgeTile(c, tileSize, e));
    }
    for (int32_t v = 0; v < 2; ++v) {
        groups[kOreTiles].push_back(OreGroundTile(c, tileSize, v));
        groups[kRockTiles].push_back(RockTile(c, tileSize, v));
    }
    return MakeTileSet(tileSize, tileSize, std::move(groups));
}

MapSource DefaultMissionMap(int mission)
{
    const bool vizidu = mission > 100;
    const int32_t index = vizidu ? mission - 100 : mission;
    const Side& side = vizidu ? kViziduSide : kEarthSide;
    const int32_t w = 44 + 4 * (index - 1);
    const int32_t h = index % 2 == 0 ? w - 8 : w;
    MapPainterClass m(w, h, static_cast<uint32_t>(mission));

    // The start position of the mission's "[MissionStartPosition]" row, and the far corner.
    const int32_t sx = 10 + index % 5;
    const int32_t sy = 10 + index % 3;
    const int32_t ex = w - 16;
    const int32_t ey = h - 14;
    m.Reserve(sx + 2, sy + 2, 7);
    m.Reserve(ex + 1, ey + 3, 9);

    // The water between the two sides: a sea channel for the sea missions, else a river
    // with bridges, and a lake by turns.
    if (index == 8 || index == 13) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = w / 2 - 5; x <= w / 2 + 5; ++x) {
                m.SetWater(x + BendAt(y, m.seed), y);
            }
        }
    } else if (index % 2 == 1) {
        m.RiverDown(w / 2 - 2, {h / kBendBlock / 3, 2 * h / kBendBlock / 3});
    } else {
        m.RiverAcross(h / 2 - 2, {w / kBendBlock / 3, 2 * w / kBendBlock / 3});
    }
    if (index % 3 == 0) {
        m.Lake(w / 4, 3 * h / 4, 3);
    }

    // The computer's base, then the units of both sides. The words of the computer's records
    // are the behaviour scripts its objects run: the training centre keeps training, the
    // attackers go for the player's units, and two tanks defend the base.
    m.Place(4, side.base, ex, ey, side.computer, "FREE");
    m.Place(4, side.power, ex - 4, ey, side.computer, "FREE");
    m.Place(4, side.training, ex, ey + 5, side.computer, "GENERATECONTINUE");
    PlaceGroup(m, 2, side.enemySoldier, ex - 4, ey - 4, 3 + index / 4, side.computer, "SCOUT");
    PlaceGroup(m, 5, side.enemyTank, ex - 6, ey + 4, 1 + index / 3, side.computer, "ATTACK");
    PlaceGroup(m, 5, side.enemyTank, ex + 4, ey - 3, 2, side.computer, "ONLYATTACK");
    m.Place(5, side.truck, sx, sy, side.player, "FREE");
    PlaceGroup(m, 2, side.soldier, sx + 2, sy, 3, side.player, "FREE");
    PlaceGroup(m, 5, side.tank, sx + 2, sy + 2, 2 + index / 5, side.player, "FREE");
    m.Place(5, side.scout, sx, sy + 2, side.player, "FREE");

    // Ore by each base and on both sides of the middle.
    m.OreField(sx + 9, sy + 7, 3);
    m.OreField(ex - 7, ey - 7, 3);
    m.OreField(w / 4, h / 2 - 6, 4);
    m.OreField(3 * w / 4, h / 2 + 6, 4);

    Dress(m, DefaultTheme(mission));
    return m.Finish(DefaultTileSize(mission));
}

MapSource DefaultSkirmishMap(int n)
{
    struct Layout {
        int32_t size;
    };
    static const Layout kLayouts[kSkirmishMapCount] = {{64}, {96}, {120}, {80}};
    const int32_t s = kLayouts[(n >= 1 && n <= kSkirmishMapCount ? n : 1) - 1].size;
    MapPainterClass m(s, s, static_cast<uint32_t>(1000 + n));
    // The eight start corners of the player list, kept as clear land.
    const int32_t corners[8][2] = {{10, 10},    {s - 10, s - 10}, {s - 10, 10}, {10, s - 10},
                                   {s / 2, 10}, {s - 10, s / 2},  {10, s / 2},  {s / 2, s - 10}};
    for (const auto& c : corners) {
        m.Reserve(c[0], c[1], 7);
    }
    switch (n) {
    case 2: // two rivers, three bridges each
        m.RiverDown(s / 4 - 2, {s / kBendBlock / 4, s / kBendBlock / 2, 3 * s / kBendBlock / 4});
        m.RiverDown(3 * s / 4 - 2, {s / kBendBlock / 4, s / kBendBlock / 2, 3 * s / kBendBlock / 4});
        break;
    case 3: // the desert fortress: a ring of rock round the middle, oases
        for (int32_t y = s / 2 - 13; y <= s / 2 + 13; ++y) {
            for (int32_t x = s / 2 - 13; x <= s / 2 + 13; ++x) {
                const int32_t dx = x - s / 2;
                const int32_t dy = y - s / 2;
                const int32_t d2 = dx * dx + dy * dy;
                // Gates at the four sides let units in.
                if (d2 >= 121 && d2 < 169 && std::abs(dx) > 2 && std::abs(dy) > 2) {
                    m.Place(9, kRocks[Hash(x, y, m.seed) % kRocks.size()], x, y, "", "FREE");
                }
            }
        }
        m.Lake(s / 4, s / 4 + 12, 3);
        m.Lake(3 * s / 4, 3 * s / 4 - 12, 3);
        m.Lake(s / 4 + 12, 3 * s / 4, 2);
        m.Lake(3 * s / 4 - 12, s / 4, 2);
        m.OreField(s / 2, s / 2, 7);
        break;
    case 4: // the frozen island: sea all round, two lakes
        for (int32_t y = 0; y < s; ++y) {
            for (int32_t x = 0; x < s; ++x) {
                const int32_t edge = std::min(std::min(x, y), std::min(s - 1 - x, s - 1 - y));
                if (edge < 3 + BendAt(x + y, m.seed) / 2) {
                    m.SetWater(x, y);
                }
            }
        }
        m.Lake(s / 2 - 12, s / 2, 4);
        m.Lake(s / 2 + 12, s / 2, 4);
        break;
    default: // the green plains: a lake in the middle
        m.Lake(s / 2, s / 2, 6);
        break;
    }
    // Ore between neighbouring corners, and near each.
    for (const auto& c : corners) {
        const int32_t dx = c[0] < s / 2 ? 8 : c[0] > s / 2 ? -8 : 0;
        const int32_t dy = c[1] < s / 2 ? 8 : c[1] > s / 2 ? -8 : 0;
        m.OreField(c[0] + dx, c[1] + dy, 3);
    }
    Dress(m, n == 3 ? TileTheme::Desert : n == 4 ? TileTheme::Winter : TileTheme::Grass);
    return m.Finish(24);
}

std::string SkirmishTileSetName(int n)
{
    return "tile" + std::to_string(n) + ".tle";
}

std::string SkirmishMapName(int n)
{
    return "map" + std::to_string(n) + ".map";
}

void BuildMaps(ContentBuild& build)
{
    for (int mission : DefaultMissionNumbers()) {
        if (mission >= 1000) {
            continue;
        }
        const DefaultMissionFiles files = DefaultMissionFileNames(mission);
        build.AddUnit(files.tile,
                      WriteTileSet(DefaultTileSet(DefaultTheme(mission), DefaultTileSize(mission))));
        build.AddUnit(files.map, WriteMapFile(DefaultMissionMap(mission)));
    }
    // The skirmish maps by scenario id; the theme follows the scenario's name.
    const TileTheme kThemes[kSkirmishMapCount] = {TileTheme::Grass, TileTheme::Grass, TileTheme::Desert,
                                                  TileTheme::Winter};
    for (int n = 1; n <= kSkirmishMapCount; ++n) {
        build.AddUnit(SkirmishTileSetName(n), WriteTileSet(DefaultTileSet(kThemes[n - 1], 24)));
        build.AddUnit(SkirmishMapName(n), WriteMapFile(DefaultSkirmishMap(n)));
    }
}
