// The tile set: its tables and the ".tle" reader.
#include "map/TileSet.h"

#include "core/ByteReader.h"
#include "core/Globals.h"
#include "core/PackEntry.h"
#include "media/ColourTables.h"

#include <vector>

// Loads a tile set from a pack entry and serves its images by group and variant. Load calls Read,
// which fetches the entry and passes its bytes to Parse; Parse checks the whole layout before
// Allocate builds the tables, then fills each normal image together with its darkened copy. The
// three tables share groupCount and variantCounts, so they are built and freed together. A
// successful Read also changes the global cell size, which reaches well beyond this object.
TileSetClass::TileSetClass(const char* name) : ready(1)
{
    Load(name);
}

TileSetClass::~TileSetClass()
{
    Free();
}

void TileSetClass::Free()
{
    // The loop needs groupCount as it was at allocation, so the count is zeroed only at the end.
    // With the pointers nulled as well, a second call finds nothing to delete.
    for (int32_t g = 0; g < groupCount; ++g) {
        if (normalImages) {
            delete[] normalImages[g];
        }
        if (darkenedImages) {
            delete[] darkenedImages[g];
        }
    }
    delete[] normalImages;
    delete[] darkenedImages;
    delete[] variantCounts;
    normalImages = nullptr;
    darkenedImages = nullptr;
    variantCounts = nullptr;
    groupCount = 0;
}

void TileSetClass::Allocate(int32_t groups, const int32_t* counts)
{
    Free();
    if (groups <= 0 || !counts) {
        return;
    }
    groupCount = groups;
    variantCounts = new int32_t[static_cast<size_t>(groups)];
    normalImages = new SurfaceImageClass*[static_cast<size_t>(groups)];
    darkenedImages = new SurfaceImageClass*[static_cast<size_t>(groups)];
    for (int32_t g = 0; g < groups; ++g) {
        // A negative count is stored as 0, and such a group gets null image arrays, which Lookup
        // answers with null.
        const int32_t n = counts[g] > 0 ? counts[g] : 0;
        variantCounts[g] = n;
        normalImages[g] = n > 0 ? new SurfaceImageClass[static_cast<size_t>(n)] : nullptr;
        darkenedImages[g] = n > 0 ? new SurfaceImageClass[static_cast<size_t>(n)] : nullptr;
    }
}

SurfaceImageClass* TileSetClass::Lookup(SurfaceImageClass** table, const int32_t* counts, int32_t groups,
                                        int32_t group, int32_t variant)
{
    // The order matters: the group is range-checked before counts[group] and table[group] are
    // read. An empty set has null tables and so gives null for every request.
    if (!table || !counts || group < 0 || group >= groups || variant < 0 || variant >= counts[group] ||
        !table[group]) {
        return nullptr;
    }
    return &table[group][variant];
}

SurfaceImageClass* TileSetClass::GetImage(int32_t group, int32_t variant) const
{
    return Lookup(normalImages, variantCounts, groupCount, group, variant);
}

SurfaceImageClass* TileSetClass::GetDarkenedImage(int32_t group, int32_t variant) const
{
    return Lookup(darkenedImages, variantCounts, groupCount, group, variant);
}

int TileSetClass::Load(const char* name)
{
    return Read(name) == 1 ? 1 : 0;
}

int TileSetClass::Read(const char* name)
{
    // The old tiles go before the entry is read, so a failed read leaves an empty set and not the
    // previous one.
    Free();
    PointClass tileSize;
    const int result = ReadPackEntry(name, "tile set", "the map cannot be shown",
                                     [&](const uint8_t* bytes, size_t size, std::string* error) {
                                         return Parse(bytes, size, error, &tileSize);
                                     });
    // The global size changes only after a complete parse; a refused entry leaves it as it was.
    if (result == 1) {
        // Every cell computation of the game follows the tile size from now on.
        theCellSize = tileSize;
    }
    return result;
}

int TileSetClass::Parse(const uint8_t* bytes, size_t size, std::string* error, PointClass* tileSize)
{
    Free();
    ByteReader in(bytes, size);
    // Every refusal goes through here, so the set is freed whichever check fails.
    auto refuse = [&](const std::string& why) { return in.Refuse(why, error, [this] { Free(); }); };

    TileSetHeader header;
    if (!in.I32(header.unused) || !in.I32(header.tileWidth) || !in.I32(header.tileHeight) ||
        !in.I32(header.groupCount)) {
        return refuse("the header runs past the end");
    }
    // Every cell of the game takes this size: 0 would divide by zero everywhere, and
    // larger cells would carry map positions past 16 bits.
    if (header.tileWidth < 1 || header.tileWidth > kMaxTileSize || header.tileHeight < 1 ||
        header.tileHeight > kMaxTileSize) {
        return refuse("the tile size " + std::to_string(header.tileWidth) + " x " +
                      std::to_string(header.tileHeight) + " is outside 1 to " + std::to_string(kMaxTileSize));
    }
    // Each group needs at least its 4-byte variant count, so 40 remaining bytes allow at most 10
    // groups. This bounds the vector sized from the count below.
    if (header.groupCount < 0 || header.groupCount > kMaxTileGroups ||
        static_cast<size_t>(header.groupCount) > in.Remaining() / 4) {
        return refuse("the group count " + std::to_string(header.groupCount) + " does not fit the entry");
    }
    const size_t pixels = static_cast<size_t>(header.tileWidth) * static_cast<size_t>(header.tileHeight);
    const size_t tileBytes = sizeof(TileRecordHeader) + pixels;

    // First pass: every count checked against the bytes, every tile's pixels found.
    std::vector<int32_t> counts(static_cast<size_t>(header.groupCount));
    std::vector<const uint8_t*> tiles;
    for (int32_t g = 0; g < header.groupCount; ++g) {
        int32_t variants = 0;
        if (!in.I32(variants)) {
            return refuse("group " + std::to_string(g) + " runs past the end");
        }
        // Dividing the remaining bytes avoids a product that could overflow. With tileBytes at 600
        // and 1300 bytes left, 2 variants pass and 3 are refused.
        if (variants < 0 || variants > kMaxTileVariants ||
            static_cast<size_t>(variants) > in.Remaining() / tileBytes) {
            return refuse("group " + std::to_string(g) + " has " + std::to_string(variants) +
                          " variants, more than the entry holds");
        }
        counts[static_cast<size_t>(g)] = variants;
        for (int32_t v = 0; v < variants; ++v) {
            // The check above has already proved that all variants of this group fit, so neither
            // Take is tested.
            in.Take(sizeof(TileRecordHeader));
            tiles.push_back(in.Take(pixels));
        }
    }

    // Second pass: the images, each tile with its darkened copy.
    Allocate(header.groupCount, counts.data());
    std::vector<uint8_t> darkened(pixels);
    // Runs on across groups in the order of the first pass: with counts 2, 0, 3, the first tile of
    // group 2 is tiles[2].
    size_t next = 0;
    for (int32_t g = 0; g < groupCount; ++g) {
        for (int32_t v = 0; v < variantCounts[g]; ++v) {
            const uint8_t* tile = tiles[next++];
            for (size_t i = 0; i < pixels; ++i) {
                // The darkening is fixed at load time from theGreyTable as it stands now, so the
                // table must be filled before a tile set is read.
                darkened[i] = theGreyTable[tile[i]];
            }
            normalImages[g][v].SetPixels(tile, static_cast<int32_t>(pixels));
            darkenedImages[g][v].SetPixels(darkened.data(), static_cast<int32_t>(pixels));
        }
    }
    // Written only on success, and a caller that does not need the size may pass null.
    if (tileSize) {
        *tileSize = {header.tileWidth, header.tileHeight};
    }
    return 1;
}
