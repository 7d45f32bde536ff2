// Stand-ins for the world that map, object and sprite-loading tests need: sprite sets made
// in memory with the content tool's writer, the sprite catalogue with a mission sprite-id
// table, and the cell size, each restored when the fixture goes.
#pragma once

#include "core/Globals.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/SpriteIdWriter.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A set read from the writer's bytes.
inline SpriteSetClass* NewSpriteSet(const SpriteSetSource& source)
{
    const std::vector<uint8_t> bytes = WriteSpriteSet(source);
    SpriteSetClass* set = new SpriteSetClass;
    std::string error;
    EXPECT_EQ(set->Parse(bytes.data(), bytes.size(), &error), 1) << error;
    return set;
}

// `actions` actions of `directions` x `frames` frames of w x h pixels with the hot spot
// given; action n's kind is "Stand" except that action 2 is "Build" and action 4 "SubTree"
// when there are more than 4.
inline SpriteSetClass* NewPlainSet(int32_t actions, int32_t directions, int32_t frames, int32_t w, int32_t h,
                                   int32_t hotX = 0, int32_t hotY = 0)
{
    SpriteSetSource source;
    for (int32_t a = 0; a < actions; ++a) {
        SpriteActionSource action;
        action.kindName = a == 2 ? "Build" : a == 4 ? "SubTree" : "Stand";
        for (int32_t d = 0; d < directions; ++d) {
            std::vector<SpriteFrameSource> sequence;
            for (int32_t f = 0; f < frames; ++f) {
                SpriteFrameSource frame;
                frame.record = FrameRecord(w, h);
                frame.record.hotSpotX = hotX;
                frame.record.hotSpotY = hotY;
                sequence.push_back(frame);
            }
            action.directions.push_back(sequence);
        }
        source.actions.push_back(action);
    }
    return NewSpriteSet(source);
}

// theSpriteCatalog for one test: a fresh catalogue, the one before it put back afterwards.
class CatalogueFixture {
public:
    CatalogueFixture() = default;
    ~CatalogueFixture() { delete theSpriteCatalog; }
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    // Puts the set under (row, column), adding the row when it is missing.
    SpriteSetClass* Put(int32_t row, int32_t column, SpriteSetClass* set)
    {
        if (!theSpriteCatalog->HasRow(row)) {
            theSpriteCatalog->AddRow(row);
        }
        theSpriteCatalog->Put(row, column, set);
        return set;
    }
    // The mission's sprite-id table read from these groups.
    SpriteIdTableClass* SetSpriteIds(const std::vector<std::vector<SpriteIdEntrySource>>& groups)
    {
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        const std::vector<uint8_t> bytes = WriteSpriteIdFile(groups);
        std::string error;
        EXPECT_EQ(theSpriteCatalog->spriteIdTable->Parse(bytes.data(), bytes.size(), &error), 1) << error;
        return theSpriteCatalog->spriteIdTable;
    }

private:
    ScopedGlobal<SpriteCatalogClass*> catalogue_{theSpriteCatalog, new SpriteCatalogClass};
};

// theGameData (with its sprite catalogue) loaded from the default content's databases for
// one test.
class DefaultGameData {
public:
    DefaultGameData()
    {
        theTargetDir = ContentDir();
        if (!theTargetDir.empty() && theTargetDir.back() != '/') {
            theTargetDir += '/';
        }
        theGameData = new GameDataClass;
    }
    ~DefaultGameData() { delete theGameData; }
    DefaultGameData(const DefaultGameData&) = delete;
    DefaultGameData& operator=(const DefaultGameData&) = delete;

private:
    ScopedGlobal<std::string> target_{theTargetDir};
    ScopedGlobal<GameDataClass*> data_{theGameData};
    // The game data makes its own catalogue and deletes it again.
    ScopedGlobal<SpriteCatalogClass*> catalogue_{theSpriteCatalog};
};

// theCellSize for one test.
class CellSizeFixture : public ScopedGlobal<PointClass> {
public:
    CellSizeFixture(int32_t w, int32_t h) : ScopedGlobal(theCellSize, PointClass{w, h}) {}
};

// A sprite-id entry of whole 24-pixel cells with every cell's word 0 as given.
inline SpriteIdEntrySource FootprintEntry(const char* table, const char* member, uint32_t columns,
                                          uint32_t rows, uint32_t word0 = 11, const char* third = "Terrain")
{
    SpriteIdEntrySource e;
    e.tableName = table;
    e.memberName = member;
    e.thirdName = third;
    e.columns = columns;
    e.rows = rows;
    e.width = static_cast<int32_t>(columns) * 24;
    e.height = static_cast<int32_t>(rows) * 24;
    e.cells.assign(static_cast<size_t>(columns) * rows, SpriteIdCell(word0));
    return e;
}

} // namespace test
