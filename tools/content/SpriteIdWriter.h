// Writes sprite-id files in the layout that SpriteIdTableClass reads (data/SpriteIdTable.h),
// and the default sprite-id file of the missions.
#pragma once

#include "data/SpriteIdTable.h"

#include <cstdint>
#include <string>
#include <vector>

// One entry as the file holds it. The writer writes every value as given, so tests can
// write damaged files too.
struct SpriteIdEntrySource {
    std::string tableName;
    std::string memberName;
    std::string thirdName;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t width = 0;
    int32_t height = 0;
    // width x height bytes; when shorter, zeros fill the rest.
    std::vector<uint8_t> pixels;
    int32_t cellWidth = 24;
    int32_t cellHeight = 24;
    uint32_t columns = 0;
    uint32_t rows = 0;
    // columns x rows, column-major; when shorter, empty cells (words 0, no tile) fill the rest.
    std::vector<SpriteIdCellRecord> cells;
};

// A footprint cell record: terrain words and the tile pair (-1, -1 for none).
SpriteIdCellRecord SpriteIdCell(uint32_t word0, uint32_t word1 = 0, uint32_t word2 = 0,
                                int16_t tileGroup = -1, int16_t tileVariant = -1);

// The whole file: groups of entries, in order.
std::vector<uint8_t> WriteSpriteIdFile(const std::vector<std::vector<SpriteIdEntrySource>>& groups);

// The default missions' sprite-id file: every placeable kind of the default game. The same
// layout serves every mission, so the maps can name an entry by its group and index.
const std::vector<std::vector<SpriteIdEntrySource>>& DefaultSpriteIdGroups();
// Group and index of the first default entry of (category, kind id); false when none.
bool FindDefaultSpriteId(int16_t category, int16_t kindId, int32_t* group, int32_t* index);
