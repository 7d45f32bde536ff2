// Mission map loading: tile sets, map files and the mission's colour tables read from packs
// written with the content tool's writers, damaged and hostile files refused, and whole
// default missions loaded in single-player and skirmish games.
#include "MapTestEnv.h"

#include "data/GameData.h"
#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/UnitArchitectureTable.h"
#include "map/MapFile.h"
#include "map/MapManager.h"
#include "map/TileSet.h"
#include "missions/PlayerSetUp.h"
#include "objects/Effect.h"
#include "objects/rules/GameRule.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"
#include "tools/content/Content.h"
#include "tools/content/DefaultMaps.h"
#include "tools/content/MapWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Overwrites the 32-bit value at `offset` of a file.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t offset, int32_t value)
{
    // The low byte goes first: 1000 is 0x3E8, so it is stored as E8 03 00 00. The cast to unsigned
    // makes a negative value shift as its bit pattern, -1 becoming four FF bytes. Nothing checks
    // the range here, so `offset` + 4 must lie within the file.
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<size_t>(i)] =
            static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
    return bytes;
}

// Takes the last `n` bytes off a copy, so the caller's good file can be used again. `n` must not
// exceed the size, as the unsigned subtraction would wrap to a huge length.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t n)
{
    bytes.resize(bytes.size() - n);
    return bytes;
}

// A tile of w x h pixels counting up from `first`.
std::vector<uint8_t> Ramp(int32_t w, int32_t h, uint8_t first)
{
    // One byte per pixel. Ramp(3, 2, 20) gives 20 to 25; a tile of more than 256 pixels would
    // start over, since the value is cut to a byte.
    std::vector<uint8_t> t(static_cast<size_t>(w * h));
    for (size_t i = 0; i < t.size(); ++i) {
        t[i] = static_cast<uint8_t>(first + i);
    }
    return t;
}

// Two groups (two variants, then one) of 3 x 2 tiles.
std::vector<uint8_t> SmallTileSet()
{
    // The three ramps begin at 10, 20 and 30 and are six pixels long, so no two tiles share a
    // value and a test can tell from the pixels which tile it was given.
    return WriteTileSet(MakeTileSet(3, 2, {{Ramp(3, 2, 10), Ramp(3, 2, 20)}, {Ramp(3, 2, 30)}}));
}

// Fixture for loading straight through theMapGrid, with no map manager involved. Its members are
// constructed before SetUp runs, so the world scope is in place by the time SetUp fills the grey
// table and makes the grid.
class MapLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The grey table halves every colour, so a darkened tile is recognisable.
        for (int c = 0; c < 256; ++c) {
            theGreyTable[static_cast<size_t>(c)] = static_cast<uint8_t>(c / 2);
        }
        theMapGrid = new MapGridClass;
    }
    // A pack of these entries as theResourcePack.
    void Pack(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries)
    {
        // A failed ASSERT in here returns from Pack alone, not from the test that called it; that
        // test then goes on without the new pack. The file name is the same on each call, so a
        // test that loops opens one pack after another under that name.
        PackWriterClass w;
        for (const auto& e : entries) {
            ASSERT_TRUE(w.AddEntry(e.first, e.second)) << e.first;
        }
        test::OpenPack(dir, "Unit.rsc", w);
    }
    // The ore set of the mission effects: three rows (sequences) of four columns.
    void OreSet()
    {
        // Images are 24 x 24 with the hot spot at (12, 12), so a deposit centred in a 24-pixel
        // cell has that cell's top left corner as its position.
        catalogue.Put(Category::OreDeposit, kOreDepositKind, test::NewPlainSet(3, 4, 1, 24, 24, 12, 12));
    }

    // Members are destroyed in reverse order, so the world declared first outlives the folder, the
    // recorder and the catalogue.
    test::GameWorldScope world;
    test::ScratchDir dir;
    test::MessageRecorder messages;
    test::CatalogueFixture catalogue;
};

// ---- Tile sets ------------------------------------------------------------------------------

TEST_F(MapLoad, TileSetReadsItsTilesAndTheirDarkenedCopies)
{
    Pack({{"tiles.tle", SmallTileSet()}});
    // The entry was written in small letters and is asked for in capitals, so the name lookup has
    // to ignore case. The result is 1 for a loaded set, 0 for a refused one and -1 for a missing
    // one; the tests below rely on telling these apart.
    ASSERT_EQ(theMapGrid->LoadTileSet("TILES.TLE"), 1);
    EXPECT_EQ(theCellSize, (PointClass{3, 2})) << "the tile size is the cell size from now on";
    const TileSetClass* set = theMapGrid->tileSet;
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->ready, 1);
    ASSERT_EQ(set->groupCount, 2);
    EXPECT_EQ(set->variantCounts[0], 2);
    EXPECT_EQ(set->variantCounts[1], 1);
    // Group 0, variant 1 is the ramp that starts at 20. Taking the second variant shows that the
    // reader steps over the first one's pixels correctly.
    const SurfaceImageClass* tile = set->GetImage(0, 1);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(tile->pixels, tile->pixels + tile->pixelBytes), Ramp(3, 2, 20));
    const SurfaceImageClass* dark = set->GetDarkenedImage(1, 0);
    ASSERT_NE(dark, nullptr);
    // The source tile holds 30 to 35. Through the halving grey table 30 and 31 both become 15, 32
    // and 33 become 16, and 34 and 35 become 17.
    EXPECT_EQ(std::vector<uint8_t>(dark->pixels, dark->pixels + dark->pixelBytes),
              (std::vector<uint8_t>{15, 15, 16, 16, 17, 17}));
    // Group 1 has a single variant, so variant 1 is out of range and gives null rather than a
    // neighbouring tile.
    EXPECT_EQ(set->GetImage(1, 1), nullptr);
    // Loading tiles does not draw the map: the image is still absent and marked as not built.
    EXPECT_EQ(theMapGrid->mapImage, nullptr);
    EXPECT_EQ(theMapGrid->mapImageBuilt, 0);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MapLoad, TileSetOf32PixelsMakesTheCellSize32)
{
    Pack({{"big.tle", WriteTileSet(DefaultTileSet(TileTheme::Grass, 32))}});
    ASSERT_EQ(theMapGrid->LoadTileSet("big.tle"), 1);
    EXPECT_EQ(theCellSize, (PointClass{32, 32}));
    // One byte per pixel, so a 32 x 32 tile takes 1024 bytes.
    EXPECT_EQ(theMapGrid->tileSet->GetImage(kShoreTiles, 15)->pixelBytes, 32 * 32);
}

TEST_F(MapLoad, MissingTileSetIsNotReported)
{
    Pack({{"other.tle", SmallTileSet()}});
    EXPECT_EQ(theMapGrid->LoadTileSet("tiles.tle"), -1);
    // The grid has a tile set object even when nothing could be loaded; it simply has no groups.
    EXPECT_EQ(theMapGrid->tileSet->groupCount, 0);
    // The test sets no cell size of its own, so this is the size the fixture starts with, left
    // alone by the failed lookup.
    EXPECT_EQ(theCellSize, (PointClass{24, 24}));
    EXPECT_TRUE(messages.Messages().empty());
}

// One damaged file and the name that SCOPED_TRACE prints, so that a failure inside the loop says
// which damage was let through.
struct HostileFile {
    const char* name;
    std::vector<uint8_t> bytes;
};

std::vector<HostileFile> HostileTileSets()
{
    // Each case damages one thing in an otherwise good file, so a refusal can be put down to that
    // thing. The huge counts also test the size arithmetic: 0x40000000 variants of 6 pixels would
    // be 0x180000000 bytes, more than 32 bits hold. The cut header keeps 10 bytes and so ends in
    // the middle of the height at offset 8.
    const std::vector<uint8_t> good = SmallTileSet();
    // Offsets: 4 tile width, 8 tile height, 12 group count, 16 the first group's variants.
    return {
        {"width0", Patched(good, 4, 0)},
        {"heightZero", Patched(good, 8, 0)},
        {"widthNegative", Patched(good, 4, -3)},
        {"widthTooLarge", Patched(good, 4, kMaxTileSize + 1)},
        {"heightHuge", Patched(good, 8, 0x7FFFFFFF)},
        {"groupsNegative", Patched(good, 12, -1)},
        {"groupsPastTheEnd", Patched(good, 12, 1000)},
        {"groupsHuge", Patched(good, 12, 0x7FFFFFFF)},
        {"variantsNegative", Patched(good, 16, -1)},
        {"variantsPastTheEnd", Patched(good, 16, 3)},
        {"variantsHuge", Patched(good, 16, 0x40000000)},
        {"lastPixelMissing", Cut(good, 1)},
        {"headerCut", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
    };
}

TEST_F(MapLoad, HostileTileSetsAreRefused)
{
    for (const HostileFile& c : HostileTileSets()) {
        SCOPED_TRACE(c.name);
        // Set again in each round, so a size wrongly taken over in one round cannot carry into the
        // check of the next.
        theCellSize = {24, 24};
        // The recorder keeps its messages from round to round, so the check below counts from
        // here: a refusal adds exactly one message, and it names the file.
        const size_t before = messages.Messages().size();
        Pack({{"bad.tle", c.bytes}});
        EXPECT_EQ(theMapGrid->LoadTileSet("bad.tle"), 0);
        EXPECT_EQ(theMapGrid->tileSet->groupCount, 0) << "no tile of a refused set stays";
        EXPECT_EQ(theCellSize, (PointClass{24, 24})) << "the cell size is never taken from a refused set";
        ASSERT_EQ(messages.Messages().size(), before + 1);
        EXPECT_NE(messages.Messages().back().find("bad.tle"), std::string::npos)
            << messages.Messages().back();
    }
}

// ---- Map files ------------------------------------------------------------------------------

// A 3 x 2 map of 24-pixel cells with two owned and two plain records; the cells' ore as given
// (row, frame) in cell order, column by column.
MapSource SmallMap(const std::vector<std::pair<uint8_t, uint8_t>>& ore = {})
{
    MapSource m;
    // Six 32-bit values, with the cell size first and the map size in cells after it. They fill 24
    // bytes, which puts the owned record count at offset 24.
    m.header = {24, 24, 3, 2, 7, 8};
    MapFileRecord a;
    a.missionText = "ATTACK";
    a.ownerText = "EarthComputer";
    a.spriteIdRow = 4;
    a.spriteIdColumn = 2;
    a.cellX = 1;
    a.cellY = 1;
    MapFileRecord b;
    // The explicit length of 12 (5 letters, the zero and 6 more letters) keeps what follows the
    // zero byte. Without it the string would end at SCOUT and the file would hold no embedded zero
    // to test.
    b.missionText = std::string("SCOUT\0ATTACK", 12);
    b.ownerText = "Nobody";
    b.spriteIdRow = 8;
    m.ownedRecords = {a, b};
    MapFileRecord p;
    p.spriteIdRow = 9;
    p.spriteIdColumn = 1;
    p.cellX = 2;
    // The same record goes in twice on purpose: the reader must keep both, and the test looks at
    // the second to show that the reader steps correctly from one record to the next.
    m.plainRecords = {p, p};
    for (int32_t i = 0; i < 6; ++i) {
        // The numbers are chosen so that each cell can be recognised. Cell 4, for example, has
        // terrain words 5, 104 and 204, tile group 0 and variant 4.
        MapCellRecord r =
            MapCell(static_cast<uint32_t>(i + 1), static_cast<int16_t>(i % 2), static_cast<int16_t>(i));
        r.terrainWords[1] = 100u + static_cast<uint32_t>(i);
        r.terrainWords[2] = 200u + static_cast<uint32_t>(i);
        // A shorter ore list is fine: the cells past its end keep the ore bytes that MapCell gave
        // them. Entries past the sixth are ignored.
        if (static_cast<size_t>(i) < ore.size()) {
            r.oreRow = ore[static_cast<size_t>(i)].first;
            r.oreFrame = ore[static_cast<size_t>(i)].second;
        }
        m.cells.push_back(r);
    }
    // Done after the loop, so it replaces the tile already given to the last cell, (2, 1).
    m.cells[5].tile = kNoTile;
    return m;
}

TEST_F(MapLoad, MapReadsItsSizeCellsAndRecords)
{
    Pack({{"small.map", WriteMapFile(SmallMap())}});
    // No tile set is loaded in this test. The map's tile numbers are still taken over as they
    // stand, as the group and variant checks below show.
    ASSERT_EQ(theMapGrid->LoadMap("small.map"), 1);
    ASSERT_EQ(theMapGrid->width, 3);
    ASSERT_EQ(theMapGrid->height, 2);
    // Column by column: cell (x, y) is record x x 2 + y.
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            // Two cells per column, so (2, 1) is record 2 * 2 + 1 = 5, the cell without a tile.
            const int32_t i = x * 2 + y;
            const MapCellClass* cell = theMapGrid->GetCell(x, y);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->terrainWords[0], static_cast<uint32_t>(i + 1));
            EXPECT_EQ(cell->terrainWords[1], static_cast<uint32_t>(100 + i));
            EXPECT_EQ(cell->terrainWords[2], static_cast<uint32_t>(200 + i));
            EXPECT_EQ(cell->curtainByte, 0);
            EXPECT_EQ(cell->visibilityByte, 0);
            // The file's single "no tile" value comes out as -1 in both the group and the variant.
            EXPECT_EQ(cell->tileGroup, i == 5 ? -1 : i % 2) << i;
            EXPECT_EQ(cell->tileVariant, i == 5 ? -1 : i) << i;
        }
    }
    EXPECT_EQ(theMapGrid->GetTileImage(2, 1), nullptr) << "tile 0xFFFFFFFF is no tile";

    const MapObjectListClass* owned = theMapGrid->ownedRecords;
    ASSERT_NE(owned, nullptr);
    ASSERT_EQ(owned->GetCount(), 2);
    const MapObjectRecordClass* a = owned->GetRecord(0);
    EXPECT_EQ(a->missionText, "ATTACK");
    // The codes are worked out from the texts during the load, and the text is kept beside its
    // code.
    EXPECT_EQ(a->missionCode, 10);
    EXPECT_EQ(a->ownerText, "EarthComputer");
    EXPECT_EQ(a->ownerCode, PlayerKind::EarthComputer);
    EXPECT_EQ(a->spriteIdRow, 4);
    EXPECT_EQ(a->spriteIdColumn, 2);
    EXPECT_EQ(a->cellX, 1);
    EXPECT_EQ(a->cellY, 1);
    const MapObjectRecordClass* b = owned->GetRecord(1);
    EXPECT_EQ(b->missionText, "SCOUT") << "a zero byte ends the text";
    // The code comes from the text as cut at the zero byte; the ATTACK behind it has no effect.
    EXPECT_EQ(b->missionCode, 5);
    EXPECT_EQ(b->ownerCode, 0);
    EXPECT_EQ(b->spriteIdRow, 8);

    ASSERT_EQ(theMapGrid->plainRecords->GetCount(), 2);
    const MapObjectRecordClass* p = theMapGrid->plainRecords->GetRecord(1);
    // Plain records have no mission and no owner, so these fields stay empty and zero while the
    // sprite id and the cell are still read.
    EXPECT_TRUE(p->missionText.empty());
    EXPECT_EQ(p->missionCode, 0);
    EXPECT_EQ(p->ownerCode, 0);
    EXPECT_EQ(p->spriteIdRow, 9);
    EXPECT_EQ(p->spriteIdColumn, 1);
    EXPECT_EQ(p->cellX, 2);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MapLoad, OreDepositsFollowTheOreSet)
{
    // The set must be in the catalogue before the map is loaded, because the ore bytes are checked
    // against its rows and columns.
    OreSet();
    // An ore byte pair and what should come of it; `sequence` and `column` are looked at only
    // where `deposit` is true. Frame 3 means column 2. Frame 0 would be column -1 and frame 5
    // column 4, one past the last, so neither makes a deposit. Row 0x80 is -128 when taken as a
    // signed byte.
    struct Case {
        const char* name;
        uint8_t row;
        uint8_t frame;
        bool deposit;
        int16_t sequence;
        int16_t column;
    };
    // The set has rows 0 to 2 of four columns each; a frame byte is the column plus 1.
    const Case kCases[] = {
        {"none", kNoOre, 3, false, 0, 0},
        {"row1frame3", 1, 3, true, 1, 2},
        {"row0frame1", 0, 1, true, 0, 0},
        {"lastColumn", 2, 4, true, 2, 3},
        {"frame0GivesColumnMinus1", 0, 0, false, 0, 0},
        {"columnPastTheSet", 0, 5, false, 0, 0},
        {"rowPastTheSet", 3, 1, false, 0, 0},
        {"negativeRow", 0x80, 1, false, 0, 0},
    };
    std::vector<std::pair<uint8_t, uint8_t>> ore;
    for (const Case& c : kCases) {
        ore.push_back({c.row, c.frame});
    }
    // Eight cases need eight cells: a 4 x 2 map.
    MapSource map = SmallMap(ore);
    // SmallMap makes six cells and drops the last two ore pairs, so the map is widened to 4 x 2
    // and two cells are added. They are copies of cell 0 with its ore bytes, which is why both get
    // their own pair afterwards.
    map.header.width = 4;
    map.cells.push_back(map.cells[0]);
    map.cells.push_back(map.cells[0]);
    map.cells[6].oreRow = kCases[6].row;
    map.cells[6].oreFrame = kCases[6].frame;
    map.cells[7].oreRow = kCases[7].row;
    map.cells[7].oreFrame = kCases[7].frame;
    // One deposit of an earlier map goes, whether or not the map exists.
    theOreDepositList->AddTail(new EffectClass(0, Category::OreDeposit, kOreDepositKind, 0, 0, 0, 0));
    Pack({{"ore.map", WriteMapFile(map)}});
    ASSERT_EQ(theMapGrid->LoadMap("ore.map"), 1);

    // Deposits are expected in cell order, so one position walks the list beside the cases and
    // moves on only for a case that has a deposit. A deposit too many, or the old one put in
    // above, would shift the later comparisons or be left over for the null check at the end.
    PtrListClass::Position pos = theOreDepositList->GetHeadPosition();
    for (int32_t i = 0; i < 8; ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.name);
        if (!c.deposit) {
            continue;
        }
        const EffectClass* d = static_cast<const EffectClass*>(theOreDepositList->GetNext(pos));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->effectCategory, Category::OreDeposit);
        EXPECT_EQ(d->effectKind, kOreDepositKind);
        EXPECT_EQ(d->effectId, 0);
        EXPECT_EQ(d->sequence, c.sequence);
        EXPECT_EQ(d->column, c.column);
        // Cell (i / 2, i % 2), centred; the set's hot spot (12, 12) leads back to the position.
        EXPECT_EQ(d->centreX, (i / 2) * 24 + 12);
        EXPECT_EQ(d->centreY, (i % 2) * 24 + 12);
        EXPECT_EQ(d->posX, (i / 2) * 24);
        EXPECT_EQ(d->posY, (i % 2) * 24);
        // Adding 23 reaches the last pixel column of the cell. For row1frame3 in cell (0, 1) the
        // centre is (12, 36), the position (0, 24) and the point asked about (23, 24).
        EXPECT_EQ(theOreDepositList->IsDepositAt((i / 2) * 24 + 23, (i % 2) * 24), 1);
    }
    EXPECT_EQ(theOreDepositList->GetNext(pos), nullptr);
    EXPECT_EQ(theOreDepositList->IsDepositAt(5, 5), 0) << "cell (0, 0) has none";
    // A point left of the map must count as no deposit, not as part of column 0.
    EXPECT_EQ(theOreDepositList->IsDepositAt(-1, 0), 0);
}

TEST_F(MapLoad, OreIsCentredWithTheMapsOwnCellSize)
{
    OreSet();
    // 32-pixel tiles under a map of 24-pixel cells: placed by the tiles, centred by the map.
    MapSource map = SmallMap({{0, 1}, {0, 1}, {0, 1}});
    Pack({{"t.tle", WriteTileSet(DefaultTileSet(TileTheme::Desert, 32))}, {"m.map", WriteMapFile(map)}});
    // The tiles have to come first: LoadMap places the ore with the cell size that the tile set
    // has left in theCellSize.
    ASSERT_EQ(theMapGrid->LoadTileSet("t.tle"), 1);
    ASSERT_EQ(theMapGrid->LoadMap("m.map"), 1);
    ASSERT_EQ(theOreDepositList->GetCount(), 3);
    // The third cell in column order is (1, 0). It starts at pixel 32, and half of the map's own
    // 24 is added, giving 44 and not 48.
    const EffectClass* third = static_cast<const EffectClass*>(theOreDepositList->GetAt(2));
    EXPECT_EQ(third->centreX, 1 * 32 + 12);
    EXPECT_EQ(third->centreY, 0 * 32 + 12);
    EXPECT_EQ(theMapGrid->seatPoints[0].x, 16) << "seats of the tile size";
}

TEST_F(MapLoad, MissingMapKeepsTheGridAndDropsTheOre)
{
    Pack({{"small.map", WriteMapFile(SmallMap())}});
    ASSERT_EQ(theMapGrid->LoadMap("small.map"), 1);
    // Put in by hand to stand for ore left over from the map before.
    theOreDepositList->AddTail(new EffectClass(0, Category::OreDeposit, kOreDepositKind, 0, 0, 0, 0));
    // A missing map is treated differently from a refused one: the result is -1, no message is
    // given and the old cells stay, while a refused map leaves an empty grid. The ore goes in both
    // cases.
    EXPECT_EQ(theMapGrid->LoadMap("absent.map"), -1);
    EXPECT_EQ(theMapGrid->width, 3);
    EXPECT_NE(theMapGrid->GetCell(2, 1), nullptr);
    EXPECT_EQ(theOreDepositList->GetCount(), 0);
    EXPECT_TRUE(messages.Messages().empty());
}

std::vector<HostileFile> HostileMaps()
{
    // A size of 121 must fail, while 120 is a size that the skirmish map below really has. With
    // width 120 alone the header promises 240 cells and the file holds 6. The text length
    // 0x7FFFFFF0, counted from offset 32 where the text starts, passes the largest signed 32-bit
    // value, so a careless end check would wrap.
    const std::vector<uint8_t> good = WriteMapFile(SmallMap());
    // Offsets: 0 and 4 the file's cell size, 8 width, 12 height, 24 the owned record count,
    // 28 the first owned record's mission text length.
    MapSource many = SmallMap();
    many.plainRecords.clear();
    std::vector<uint8_t> plainHuge = WriteMapFile(many);
    // Owned records vary in length with their texts, so the plain record count has no fixed offset
    // from the start. With no plain records it is the last value before the cell block, and its
    // place is found from the end: six cells back, then four bytes.
    const size_t plainCount = plainHuge.size() - 6 * sizeof(MapCellRecord) - 4;
    return {
        {"width0", Patched(good, 8, 0)},
        {"widthNegative", Patched(good, 8, -1)},
        {"width121", Patched(good, 8, 121)},
        {"height0", Patched(good, 12, 0)},
        {"heightHuge", Patched(good, 12, 0x7FFFFFFF)},
        {"height121", Patched(good, 12, 121)},
        {"cellBlockShort", Cut(good, 1)},
        {"cellBlockOfALargerMap", Patched(good, 8, 120)},
        {"cellWidth0", Patched(good, 0, 0)},
        {"cellHeightHuge", Patched(good, 4, 100000)},
        {"ownedCountHuge", Patched(good, 24, 0x7FFFFFFF)},
        {"ownedCountPastTheEnd", Patched(good, 24, 1000)},
        {"textPastTheEnd", Patched(good, 28, 0x7FFFFFF0)},
        {"plainCountHuge", Patched(plainHuge, plainCount, -1)},
        {"headerCut", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"empty", {}},
    };
}

TEST_F(MapLoad, HostileMapsAreRefused)
{
    for (const HostileFile& c : HostileMaps()) {
        SCOPED_TRACE(c.name);
        // A map and its ore from before, which the refused one must not leave behind.
        Pack({{"good.map", WriteMapFile(SmallMap())}, {"bad.map", c.bytes}});
        // Loaded anew in each round, so the empty grid checked below comes from this refusal and
        // not from the one before.
        ASSERT_EQ(theMapGrid->LoadMap("good.map"), 1);
        theOreDepositList->AddTail(new EffectClass(0, Category::OreDeposit, kOreDepositKind, 0, 0, 0, 0));
        const size_t before = messages.Messages().size();
        EXPECT_EQ(theMapGrid->LoadMap("bad.map"), 0);
        EXPECT_EQ(theMapGrid->width, 0);
        EXPECT_EQ(theMapGrid->height, 0);
        EXPECT_EQ(theMapGrid->GetCell(0, 0), nullptr);
        // The cells are gone altogether, while the two record lists still exist and are empty.
        EXPECT_EQ(theMapGrid->cells, nullptr);
        EXPECT_EQ(theMapGrid->ownedRecords->GetCount(), 0);
        EXPECT_EQ(theMapGrid->plainRecords->GetCount(), 0);
        EXPECT_EQ(theOreDepositList->GetCount(), 0);
        ASSERT_EQ(messages.Messages().size(), before + 1);
        EXPECT_NE(messages.Messages().back().find("bad.map"), std::string::npos)
            << messages.Messages().back();
    }
}

TEST_F(MapLoad, TrailingBytesAfterTheCellBlockAreNotRead)
{
    std::vector<uint8_t> bytes = WriteMapFile(SmallMap());
    // Extra bytes at the end are accepted, unlike a missing one: the size check asks for enough
    // bytes, not for an exact length.
    bytes.insert(bytes.end(), {1, 2, 3});
    Pack({{"long.map", bytes}});
    EXPECT_EQ(theMapGrid->LoadMap("long.map"), 1);
    EXPECT_EQ(theMapGrid->width, 3);
}

// ---- Colour tables -------------------------------------------------------------------------

TEST_F(MapLoad, ColourTablesAreReadWholeOrNotAtAll)
{
    // One colour table: the entry name, its loader, and where the table lies with its size in
    // bytes, so that the same three checks run on each.
    struct Case {
        const char* name;
        int (*load)(const char*);
        uint8_t* table;
        size_t size;
    };
    const Case kCases[] = {
        {"green.trn", GameRuleClass::LoadTranslucencyTable, theTranslucencyTable.data(),
         theTranslucencyTable.size()},
        {"green.lit", GameRuleClass::LoadLightTable, theLightTable.data(), theLightTable.size()},
        {"green.gry", GameRuleClass::LoadGreyTable, theGreyTable.data(), theGreyTable.size()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A known filler, so that an untouched table can be told from one that was partly written.
        std::memset(c.table, 7, c.size);
        const size_t before = messages.Messages().size();
        // Missing: the table stays, nothing is said.
        Pack({{"other", {1}}});
        EXPECT_EQ(c.load(c.name), 0);
        EXPECT_EQ(c.table[c.size - 1], 7);
        EXPECT_EQ(messages.Messages().size(), before);
        // One byte short: the table stays, and the damage is said.
        Pack({{c.name, std::vector<uint8_t>(c.size - 1, 9)}});
        // The loader gives 0 for a damaged table just as for a missing one; only the message tells
        // them apart. The file is full of 9s, so a 7 in the first byte shows that nothing was
        // copied before the length was found too short.
        EXPECT_EQ(c.load(c.name), 0);
        EXPECT_EQ(c.table[0], 7);
        EXPECT_EQ(messages.Messages().size(), before + 1);
        // Whole (and longer): the table's bytes, row by row.
        std::vector<uint8_t> whole(c.size + 5);
        for (size_t i = 0; i < whole.size(); ++i) {
            // The bytes run 1, 8, 15 and so on, and take all 256 values before they repeat, so a
            // read that starts a few bytes off would show.
            whole[i] = static_cast<uint8_t>(i * 7 + 1);
        }
        Pack({{c.name, whole}});
        EXPECT_EQ(c.load(c.name), 1);
        EXPECT_EQ(std::vector<uint8_t>(c.table, c.table + c.size),
                  std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(c.size)));
    }
}

// ---- Whole missions ---------------------------------------------------------------------------

class MissionLoad : public ::testing::Test {
protected:
    // Loads the mission into a fresh grid of a new map manager, which the test keeps (with
    // the grid) until the next load or its end. The end check's row, the sprite ids and the
    // sets follow the mission number.
    int Load(int32_t mission, int32_t side)
    {
        // The old manager must be gone before the new one is made. The assignment below would
        // otherwise construct the new one first and run the old one's destructor afterwards, while
        // both work on the same globals.
        manager.reset();
        theMissionNumber = mission;
        manager = std::make_unique<MapManagerClass>(nullptr);
        return manager->LoadMission(mission, side);
    }
    // Ends the manager while the recorder, the world and the game data are all still there.
    void TearDown() override { manager.reset(); }

    // Declared before the world, so the game data is made first and destroyed last.
    test::DefaultGameData data;
    test::GameWorldScope world;
    test::MessageRecorder messages;
    std::unique_ptr<MapManagerClass> manager;

private:
    // Load writes theMissionNumber; this puts the earlier value back when the test ends.
    test::ScopedGlobal<int32_t> mission_{theMissionNumber};
};

// Every owned record of the loaded map names an entry of the mission's sprite-id table, and
// its owner is a player of the game or, for scenery and bridges, nobody.
void ExpectRecordsResolve(const std::set<int32_t>& owners)
{
    const SpriteIdTableClass* ids = theSpriteCatalog->spriteIdTable;
    ASSERT_NE(ids, nullptr);
    const MapObjectListClass* records = theMapGrid->ownedRecords;
    ASSERT_NE(records, nullptr);
    for (int32_t i = 0; i < records->GetCount(); ++i) {
        const MapObjectRecordClass* r = records->GetRecord(i);
        ASSERT_NE(r, nullptr) << i;
        const SpriteIdEntryClass* e = ids->GetEntryAt(r->spriteIdRow, r->spriteIdColumn);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_TRUE(theMapGrid->IsInside(r->cellX, r->cellY)) << i;
        // With an empty `owners` set this is the only branch that can pass, which is how the
        // skirmish test demands a map with no owned units or buildings.
        if (e->category == 9 || e->category == 24) {
            EXPECT_EQ(r->ownerCode, 0) << i;
        } else {
            EXPECT_EQ(owners.count(r->ownerCode), 1u) << i << " owner " << r->ownerText;
            // Its sprite set is loaded, so the player list can make it.
            EXPECT_NE(theSpriteCatalog->Get(e->category, e->kindId), nullptr) << e->memberName;
        }
    }
}

TEST_F(MissionLoad, DefaultMissionLoadsInSinglePlayer)
{
    // LoadMission gives the curtain setting of a loaded mission, 1 or 0, and also 0 for a refused
    // one. A 1 therefore proves a load, but a 0 needs further checks.
    const int curtain = Load(1, 400);
    EXPECT_EQ(curtain, 1);
    ASSERT_NE(theMapGrid, nullptr);
    EXPECT_EQ(theMapGrid->width, 44);
    EXPECT_EQ(theMapGrid->height, 44);
    EXPECT_EQ(theMapGrid->curtainOn, 1);
    EXPECT_EQ(theCellSize, (PointClass{24, 24}));
    EXPECT_EQ(theMapGrid->tileSet->groupCount, 7);
    EXPECT_NE(theMapGrid->GetTileImage(0, 0), nullptr);
    EXPECT_NE(theMapGrid->GetFogTileImage(0, 0), nullptr);
    EXPECT_EQ(theMapGrid->GetCell(5, 5)->curtainByte, 0) << "under the curtain until seen";
    ASSERT_GT(theMapGrid->ownedRecords->GetCount(), 10);
    ExpectRecordsResolve({PlayerKind::EarthPlayer, PlayerKind::AlienComputer});
    // The player's construction truck stands at the mission's start position.
    const MissionStartPositionRowClass* start = theMissionStartPositionTable->Find(1);
    ASSERT_NE(start, nullptr);
    bool truck = false;
    for (int32_t i = 0; i < theMapGrid->ownedRecords->GetCount(); ++i) {
        const MapObjectRecordClass* r = theMapGrid->ownedRecords->GetRecord(i);
        const SpriteIdEntryClass* e =
            theSpriteCatalog->spriteIdTable->GetEntryAt(r->spriteIdRow, r->spriteIdColumn);
        truck = truck || (e->kindId == 720 && r->ownerCode == PlayerKind::EarthPlayer &&
                          r->cellX == start->X && r->cellY == start->Y);
    }
    EXPECT_TRUE(truck);
    // Ore on land, each deposit in a cell of its own.
    ASSERT_GT(theOreDepositList->GetCount(), 20);
    for (ObjectBaseClass* item : *theOreDepositList) {
        const EffectClass* d = static_cast<const EffectClass*>(item);
        // Dividing the centre by the cell size gives the cell: 36 / 24 is column 1.
        EXPECT_EQ(theMapGrid->TestCellFlagExact(d->centreX / 24, d->centreY / 24, 0), 1);
        // Looking up the deposit's own centre must give back that same object. If two deposits
        // shared a cell, the lookup could return just one of them and the check would fail for the
        // other.
        EXPECT_EQ(theOreDepositList->GetDepositAt(d->centreX, d->centreY), d);
    }
    // The rest of the mission: end check, colour tables, object pool, sprites.
    ASSERT_NE(theMissionEndCheck, nullptr);
    EXPECT_EQ(theMissionEndCheck->RequestedConditionId(), 10);
    ASSERT_NE(theObjectPool, nullptr);
    EXPECT_EQ(theObjectPool->freeEffects.GetCount(), kPoolInitialEffects);
    EXPECT_NE(theGreyTable[200], 0) << "the mission's grey table";
    EXPECT_NE(theSpriteCatalog->Get(Category::OreDeposit, kOreDepositKind), nullptr);
    EXPECT_EQ(theStateRequest.type, 0) << "no way back to the front end";
    // The message after << is evaluated only when the check fails, and then the list is not empty,
    // so front() is not called on an empty list.
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

TEST_F(MissionLoad, SkirmishMapLoadsInModeFour)
{
    thePlayerList->gameMode = GameMode::Skirmish;
    // Mode and map number have to be set before Load, which itself sets only the mission number.
    theMapNumber = 3;
    EXPECT_EQ(Load(1000, 400), 1);
    EXPECT_EQ(theMapGrid->width, 120);
    EXPECT_EQ(theMapGrid->height, 120);
    // No owner is allowed, so each record on a skirmish map must be scenery or a bridge with owner
    // code 0.
    ExpectRecordsResolve({});
    // The player list's start corners lie on land.
    const int32_t w = 120;
    // On 120 cells these are the four corners, such as (10, 10) and (110, 110), and the middles of
    // the four sides, such as (60, 10), each ten cells in from the edge.
    const int32_t corners[8][2] = {{10, 10},    {w - 10, w - 10}, {w - 10, 10}, {10, w - 10},
                                   {w / 2, 10}, {w - 10, w / 2},  {10, w / 2},  {w / 2, w - 10}};
    for (const auto& c : corners) {
        EXPECT_EQ(theMapGrid->TestCellFlagExact(c[0], c[1], 0), 1) << c[0] << ", " << c[1];
    }
    EXPECT_EQ(theMissionEndCheck->RequestedConditionId(), 110);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MissionLoad, EveryDefaultMapLoads)
{
    for (int mission : DefaultMissionNumbers()) {
        SCOPED_TRACE(mission);
        // The skirmish map needs its own game mode and map number, so it has a test to itself.
        if (mission == 1000) {
            continue;
        }
        // Missions above 100 are loaded for side 380 and the rest for 400; the owners expected
        // below follow the same split.
        const int32_t side = mission > 100 ? 380 : 400;
        // Put back in each round, so a size left by the mission before cannot pass for this one's.
        theCellSize = {24, 24};
        EXPECT_EQ(Load(mission, side), 1);
        EXPECT_GE(theMapGrid->width, 40);
        EXPECT_EQ(theCellSize.x, DefaultTileSize(mission));
        ExpectRecordsResolve(mission > 100
                                 ? std::set<int32_t>{PlayerKind::AlienPlayer, PlayerKind::EarthComputer}
                                 : std::set<int32_t>{PlayerKind::EarthPlayer, PlayerKind::AlienComputer});
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MissionLoad, ThirtyTwoPixelTilesSetTheCellSizeBeforeTheMap)
{
    EXPECT_EQ(Load(15, 400), 1);
    EXPECT_EQ(theCellSize, (PointClass{32, 32}));
    EXPECT_EQ(theMapGrid->seatPoints[2].x, 28);
    ASSERT_GT(theOreDepositList->GetCount(), 0);
    const EffectClass* d = static_cast<const EffectClass*>(theOreDepositList->GetHead());
    // A centre is column * 32 + 16, so the remainder is 16. A map whose own cells were 24 pixels
    // would give 12, as in the ore test above.
    EXPECT_EQ(d->centreX % 32, 16) << "the map's own cells are 32 pixels too";
}

TEST_F(MissionLoad, WithoutACurtainEveryCellIsUncoveredAndSeen)
{
    // The row is changed in the table before the load, which is when the setting is read.
    theDarkCurtainTable->Find(2)->DarkCurtain = 0;
    // This 0 means no curtain. It is also the result of a refusal, so the cell checks below are
    // what show that the load went through.
    EXPECT_EQ(Load(2, 400), 0);
    for (int32_t x = 0; x < theMapGrid->width; ++x) {
        for (int32_t y = 0; y < theMapGrid->height; ++y) {
            // ASSERT stops at the first wrong cell, where EXPECT could report thousands.
            ASSERT_EQ(theMapGrid->GetCell(x, y)->curtainByte, kCellUncovered);
            ASSERT_EQ(theMapGrid->GetCell(x, y)->visibilityByte, kCellUncovered);
        }
    }
}

// The request that takes the game back to the front end, the world reset on the way.
void ExpectFrontEndRequested()
{
    // After a good load the type is still 0, so these values can only come from the refusal.
    EXPECT_EQ(theStateRequest.type, 2);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theStateRequest.parameter, 3);
    EXPECT_EQ(theStateRequest.value1, 3);
}

TEST_F(MissionLoad, MissingMissionRowRefusesTheLoad)
{
    EXPECT_EQ(Load(99, 400), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].find("[Mission]"), std::string::npos);
    ExpectFrontEndRequested();
    // The manager has made a grid even though the load was refused, so the pointer can be used and
    // the grid is empty.
    EXPECT_EQ(theMapGrid->width, 0);
    EXPECT_EQ(theMissionEndCheck, nullptr) << "nothing is loaded for it";
}

// Every player's kinds come from the availability row of the mission and its side: without
// it the side would play with no kinds at all, so the mission is not played.
TEST_F(MissionLoad, MissingAvailabilityRowRefusesTheLoad)
{
    // Shows that the row was there to begin with, so the refusal below is due to its removal.
    ASSERT_NE(theUnitArchitectureTable->GetRow(3, 400), nullptr);
    // The index goes by mission and then by side. Remove takes the row out without destroying it,
    // so the caller deletes it.
    delete theUnitArchitectureTable->index->GetRow(3)->Remove(400);
    EXPECT_EQ(Load(3, 400), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].find("[UnitArchitecture]"), std::string::npos) << messages.Messages()[0];
    ExpectFrontEndRequested();
    EXPECT_EQ(theMapGrid->GetCell(0, 0), nullptr);
    EXPECT_EQ(theMissionEndCheck, nullptr) << "nothing is loaded for it";
    // The mission's other side still has its row.
    theStateRequest.Clear();
    EXPECT_EQ(Load(3, 380), 1);
}

TEST_F(MissionLoad, MissingDarkCurtainRowRefusesTheLoad)
{
    delete theDarkCurtainTable->Remove(3);
    EXPECT_EQ(Load(3, 400), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].find("[DarkCurtain]"), std::string::npos);
    ExpectFrontEndRequested();
    EXPECT_EQ(theMapGrid->GetCell(0, 0), nullptr);
    // The refusal comes before the object pool is made.
    EXPECT_EQ(theObjectPool, nullptr);
}

TEST_F(MissionLoad, HostileMapRefusesTheLoad)
{
    // Mission 1's names in packs of a folder of our own: the default effects pack, and a unit
    // pack whose map says it has 500 columns.
    test::ScratchDir dir;
    // Packs are now looked for in this folder. The slash is part of the value. Declared after
    // `dir`, it is destroyed first, so the global is restored before the folder object goes.
    test::ScopedGlobal<std::string> target{theTargetDir, dir.Path() + "/"};
    std::vector<uint8_t> map = WriteMapFile(DefaultMissionMap(1));
    // Only the width at offset 8 changes; the cell block keeps its true size.
    map = Patched(map, 8, 500);
    PackWriterClass unit;
    // The tile set is a good one, so the load gets as far as the map and the message names the map
    // file.
    ASSERT_TRUE(unit.AddEntry("Mission01.tle", WriteTileSet(DefaultTileSet(TileTheme::Grass, 24))));
    ASSERT_TRUE(unit.AddEntry("Mission01.map", map));
    ASSERT_TRUE(unit.WriteFile(dir.File("Unit.rsc")));
    PackWriterClass data4;
    ASSERT_TRUE(data4.AddEntry("Mission01.sid", {0, 0, 0, 0}));
    ASSERT_TRUE(data4.WriteFile(dir.File("Data4.rsc")));
    // Ore from an earlier map, which must go even though the new mission is refused.
    theOreDepositList->AddTail(new EffectClass(0, Category::OreDeposit, kOreDepositKind, 0, 0, 0, 0));

    EXPECT_EQ(Load(1, 400), 0);
    // Just one message: the failure is not reported a second time on the way back through the
    // manager.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].find("Mission01.map"), std::string::npos) << messages.Messages()[0];
    ExpectFrontEndRequested();
    EXPECT_EQ(theMapGrid->width, 0);
    EXPECT_EQ(theOreDepositList->GetCount(), 0);
    EXPECT_EQ(theResourcePack, nullptr) << "every pack is closed again";
}

} // namespace
