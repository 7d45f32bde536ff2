// The checker's readings of tile sets and maps: summaries, and refusals with the reader's
// reason, in a pack and on their own.
#include "support/TestEnv.h"
#include "tools/content/Content.h"
#include "tools/content/DefaultMaps.h"
#include "tools/content/MapChecks.h"
#include "tools/content/MapWriter.h"
#include "tools/content/PackWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the smallest map these tests need: four cells for 2 x 2, one of them water, and a single
// owned record. The summary test counts exactly these contents and the damage tests break the
// written bytes, so a change here must be matched in the expected text there.
MapSource TwoByTwo()
{
    MapSource m;
    m.header = {24, 24, 2, 2, 0, 0};
    m.cells = {MapCell(2, kWaterTiles, 0), MapCell(1, kLandTiles, 1, 0, 2), MapCell(1, kLandTiles, 0),
               MapCell(1, kShoreTiles, 3)};
    MapFileRecord r;
    r.missionText = "FREE";
    r.ownerText = "EarthPlayer";
    m.ownedRecords = {r};
    return m;
}

TEST(MapChecks, TileSetsAndMapsHaveTheirCheckers)
{
    // The assertion ends the test on null, so the next line never dereferences a missing checker.
    ASSERT_NE(FindChecker("Mission01.TLE"), nullptr);
    EXPECT_EQ(FindChecker("Mission01.TLE")->check, &CheckTileSet);
    ASSERT_NE(FindChecker("map3.map"), nullptr);
    EXPECT_EQ(FindChecker("map3.map")->check, &CheckMap);
}

TEST(MapChecks, Summaries)
{
    const std::vector<uint8_t> tiles = WriteTileSet(DefaultTileSet(TileTheme::Winter, 32));
    std::string out;
    std::string error;
    ASSERT_TRUE(CheckTileSet("t.tle", tiles.data(), tiles.size(), out, error)) << error;
    EXPECT_EQ(out, "    tile set: 32 x 32 pixels, 7 groups, 153 tiles\n");
    const std::vector<uint8_t> map = WriteMapFile(TwoByTwo());
    // The same string is reused, and the comparison below expects the map's line alone.
    out.clear();
    ASSERT_TRUE(CheckMap("m.map", map.data(), map.size(), out, error)) << error;
    EXPECT_EQ(
        out,
        "    map: 2 x 2 cells of 24 x 24 pixels, 1 owned and 0 plain records, 1 water and 1 ore cells\n");
}

TEST(MapChecks, DamagedFilesAreRefusedWithTheReadersReason)
{
    std::vector<uint8_t> tiles = WriteTileSet(DefaultTileSet(TileTheme::Grass, 24));
    // The width of 24 fits in one byte, so clearing this byte makes it 0 while the height stays
    // 24.
    tiles[4] = 0; // tile width 0
    std::string out;
    std::string error;
    EXPECT_FALSE(CheckTileSet("t.tle", tiles.data(), tiles.size(), out, error));
    EXPECT_NE(error.find("tile size 0 x 24"), std::string::npos) << error;
    std::vector<uint8_t> map = WriteMapFile(TwoByTwo());
    // One byte short is enough: the cell block no longer has its full length.
    map.pop_back();
    EXPECT_FALSE(CheckMap("m.map", map.data(), map.size(), out, error));
    EXPECT_NE(error.find("cell block"), std::string::npos) << error;
    EXPECT_FALSE(CheckMap("m.map", nullptr, 0, out, error));
    // The string is not cleared between the calls, so this covers all three refusals: none may
    // leave part of a summary behind.
    EXPECT_TRUE(out.empty());
}

TEST(MapChecks, ADamagedMapInAPackFailsTheCheck)
{
    test::ScratchDir dir;
    std::vector<uint8_t> map = WriteMapFile(TwoByTwo());
    // The header now claims 200 x 2 = 400 cells while the file still holds 4.
    map[8] = 200; // 200 columns
    PackWriterClass unit;
    // The tile set is intact, so the result of 1 comes from the map entry.
    ASSERT_TRUE(unit.AddEntry("tile1.tle", WriteTileSet(DefaultTileSet(TileTheme::Grass, 24))));
    ASSERT_TRUE(unit.AddEntry("map1.map", map));
    ASSERT_TRUE(unit.WriteFile(dir.File("Unit.rsc")));
    EXPECT_EQ(CheckFiles({dir.File("Unit.rsc")}), 1);
    dir.Write("map1.map", map);
    EXPECT_EQ(CheckFiles({dir.File("map1.map")}), 1);
    // The undamaged map, also on its own, must give 0, which ties the failures above to the
    // changed byte.
    dir.Write("map2.map", WriteMapFile(TwoByTwo()));
    EXPECT_EQ(CheckFiles({dir.File("map2.map")}), 0);
}

} // namespace
