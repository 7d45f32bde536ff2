// The tile set's tables. Reading ".tle" entries belongs to the map loader.
#include "map/TileSet.h"

TileSetClass::~TileSetClass()
{
    Free();
}

void TileSetClass::Free()
{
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
        const int32_t n = counts[g] > 0 ? counts[g] : 0;
        variantCounts[g] = n;
        normalImages[g] = n > 0 ? new SurfaceImageClass[static_cast<size_t>(n)] : nullptr;
        darkenedImages[g] = n > 0 ? new SurfaceImageClass[static_cast<size_t>(n)] : nullptr;
    }
}

SurfaceImageClass* TileSetClass::Lookup(SurfaceImageClass** table, const int32_t* counts, int32_t groups,
                                        int32_t group, int32_t variant)
{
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
