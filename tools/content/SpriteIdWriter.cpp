// Sprite-id files: the writer and the default file of the missions.
#include "tools/content/SpriteIdWriter.h"

#include "data/KindNames.h"
#include "tools/content/Content.h"
#include "tools/content/KindArt.h"

namespace {

// Builds sprite-id files in two stages: art records become entry sources grouped by category, then
// the writer serializes the groups into one byte vector. Every number goes out as four
// little-endian bytes, and texts follow their length without a terminator. The default groups are
// built once on first use and shared by the file builder and the lookup, so the group and index a
// lookup returns match the bytes written. Inserting or reordering entries therefore shifts the
// numbers that maps refer to.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void PutText(std::vector<uint8_t>& out, const std::string& text)
{
    PutU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

constexpr int32_t kCell = 24;
// The preview's colour: the middle of the player-colour range.
constexpr uint8_t kPreviewColour = 118;

// One entry of the default file: the picture covers the footprint and the roof rows above
// it; the footprint's solid cells register the structure, the roof cells do not.
SpriteIdEntrySource NormalEntry(const KindArtClass& art)
{
    SpriteIdEntrySource e;
    e.tableName = TableNameOfCategory(art.category);
    // The caller must have checked that this kind has a name: the result goes into a std::string,
    // which cannot be made from a null pointer. The same holds for the offset id in CaseEntry.
    e.memberName = FindKindName(art.id);
    const bool water = art.category == 7 || art.category == 8 || art.category == 24;
    e.thirdName = water ? "Water" : "Terrain";
    e.columns = static_cast<uint32_t>(art.columns);
    e.rows = static_cast<uint32_t>(art.rows + art.roof);
    e.width = art.columns * kCell;
    e.height = static_cast<int32_t>(e.rows) * kCell;
    e.pixels.assign(static_cast<size_t>(e.width) * static_cast<size_t>(e.height), 0);
    for (int32_t y = art.roof * kCell; y < e.height; ++y) {
        for (int32_t x = 0; x < e.width; ++x) {
            e.pixels[static_cast<size_t>(y) * static_cast<size_t>(e.width) + static_cast<size_t>(x)] =
                kPreviewColour;
        }
    }
    // Columns form the outer loop because cells are stored column by column. In the 2 x 2 example
    // with roof 1, the list is empty, solid, solid, then the same again.
    for (uint32_t x = 0; x < e.columns; ++x) {
        for (uint32_t y = 0; y < e.rows; ++y) {
            const bool solid = static_cast<int32_t>(y) >= art.roof;
            e.cells.push_back(SpriteIdCell(solid ? kFootprintOccupied : 0));
        }
    }
    return e;
}

// The "Case" footprint of a structure: its solid cells, whose top-left corner lies the roof
// rows below the picture's; the offsets lead from it back to the picture, in cells.
SpriteIdEntrySource CaseEntry(const KindArtClass& art)
{
    SpriteIdEntrySource e;
    e.tableName = TableNameOfCategory(art.category);
    e.memberName = FindKindName(static_cast<int16_t>(art.id + kCaseKindOffset));
    e.thirdName = art.category == 7 ? "Water" : "Terrain";
    e.xOffset = 0;
    // Negative, since the picture starts above the footprint: a roof of 2 rows gives -2.
    e.yOffset = -art.roof;
    e.columns = static_cast<uint32_t>(art.columns);
    e.rows = static_cast<uint32_t>(art.rows);
    e.width = art.columns * kCell;
    e.height = art.rows * kCell;
    e.pixels.assign(static_cast<size_t>(e.width) * static_cast<size_t>(e.height), kPreviewColour);
    // All cells are alike here, so the column order needs no loop.
    e.cells.assign(static_cast<size_t>(e.columns) * e.rows, SpriteIdCell(kFootprintOccupied));
    return e;
}

std::vector<std::vector<SpriteIdEntrySource>> BuildDefaultGroups()
{
    // Groups in file order: buildings, sea buildings, their "Case" footprints, infantry,
    // vehicles, aircraft, ships, weapons, scenery, bridges.
    const int16_t kGroupCategories[] = {4, 7, -1, 2, 5, 3, 8, 6, 9, 24};
    std::vector<std::vector<SpriteIdEntrySource>> groups;
    for (int16_t category : kGroupCategories) {
        std::vector<SpriteIdEntrySource> group;
        for (int32_t i = 0; i < kKindArtCount; ++i) {
            const KindArtClass& art = kKindArt[i];
            // The -1 in the category list is a marker, not a category: it selects the buildings of
            // categories 4 and 7 whose offset id also has a name.
            if (category < 0) {
                if ((art.category == 4 || art.category == 7) &&
                    FindKindName(static_cast<int16_t>(art.id + kCaseKindOffset))) {
                    group.push_back(CaseEntry(art));
                }
            } else if (art.category == category && FindKindName(art.id)) {
                group.push_back(NormalEntry(art));
            }
        }
        // A group is added even when it is empty, so the later groups keep their index.
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace

SpriteIdCellRecord SpriteIdCell(uint32_t word0, uint32_t word1, uint32_t word2, int16_t tileGroup,
                                int16_t tileVariant)
{
    SpriteIdCellRecord r{};
    r.terrainWords[0] = word0;
    r.terrainWords[1] = word1;
    r.terrainWords[2] = word2;
    // The group fills the high 16 bits and the variant the low 16. Going through uint16_t first
    // stops a negative variant from spreading its sign bits over the group: (3, -1) gives
    // 0x0003FFFF, and no tile, (-1, -1), gives 0xFFFFFFFF.
    r.tile =
        (static_cast<uint32_t>(static_cast<uint16_t>(tileGroup)) << 16) | static_cast<uint16_t>(tileVariant);
    return r;
}

// Counts and sizes are written as the entry states them, while the pixel and cell data are fitted
// to those sizes, so a short source vector cannot shift the fields after it. Surplus pixels or
// cells are left out.
std::vector<uint8_t> WriteSpriteIdFile(const std::vector<std::vector<SpriteIdEntrySource>>& groups)
{
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(groups.size()));
    for (const std::vector<SpriteIdEntrySource>& group : groups) {
        PutU32(out, static_cast<uint32_t>(group.size()));
        for (const SpriteIdEntrySource& e : group) {
            PutText(out, e.tableName);
            PutText(out, e.memberName);
            PutText(out, e.thirdName);
            PutU32(out, static_cast<uint32_t>(e.xOffset));
            PutU32(out, static_cast<uint32_t>(e.yOffset));
            PutU32(out, static_cast<uint32_t>(e.width));
            PutU32(out, static_cast<uint32_t>(e.height));
            // Computed in 64 bits so that large sizes do not overflow. A zero or negative width or
            // height is still written above, but no pixels follow it.
            const int64_t pixels = e.width > 0 && e.height > 0 ? int64_t{e.width} * e.height : 0;
            for (int64_t i = 0; i < pixels; ++i) {
                out.push_back(static_cast<size_t>(i) < e.pixels.size() ? e.pixels[static_cast<size_t>(i)]
                                                                       : 0);
            }
            PutU32(out, static_cast<uint32_t>(e.cellWidth));
            PutU32(out, static_cast<uint32_t>(e.cellHeight));
            PutU32(out, e.columns);
            PutU32(out, e.rows);
            const uint64_t cells = uint64_t{e.columns} * e.rows;
            for (uint64_t i = 0; i < cells; ++i) {
                // The filler is not all zero bytes: its tile word is 0xFFFFFFFF, meaning no tile.
                const SpriteIdCellRecord r =
                    i < e.cells.size() ? e.cells[static_cast<size_t>(i)] : SpriteIdCell(0);
                for (uint32_t w : r.terrainWords) {
                    PutU32(out, w);
                }
                PutU32(out, r.tile);
            }
        }
    }
    return out;
}

const std::vector<std::vector<SpriteIdEntrySource>>& DefaultSpriteIdGroups()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::vector<SpriteIdEntrySource>> groups = BuildDefaultGroups();
    return groups;
}

// Scans in file order and stops at the first match. Either output pointer may be null, and neither
// target is changed when nothing matches.
bool FindDefaultSpriteId(int16_t category, int16_t kindId, int32_t* group, int32_t* index)
{
    const auto& groups = DefaultSpriteIdGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t i = 0; i < groups[g].size(); ++i) {
            const SpriteIdEntrySource& e = groups[g][i];
            if (CategoryOfTableName(e.tableName) == category && FindKindId(e.memberName) == kindId) {
                if (group) {
                    *group = static_cast<int32_t>(g);
                }
                if (index) {
                    *index = static_cast<int32_t>(i);
                }
                return true;
            }
        }
    }
    return false;
}

void BuildSpriteIds(ContentBuild& build)
{
    const std::vector<uint8_t> bytes = WriteSpriteIdFile(DefaultSpriteIdGroups());
    std::vector<std::string> written;
    for (int mission : DefaultMissionNumbers()) {
        const std::string name = DefaultMissionFileNames(mission).spriteIds;
        bool seen = false;
        // Missions can share one sprite-id file name; each distinct name is added a single time,
        // with the same bytes.
        for (const std::string& w : written) {
            seen = seen || w == name;
        }
        if (!seen) {
            build.AddData4(name, bytes);
            written.push_back(name);
        }
    }
}
