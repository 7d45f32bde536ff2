// The mission sprite-id table: the master list of kind ids, the file reader with its
// refusals of damaged files, the lookups and their order, and the default missions' files.
#include "core/ResourcePack.h"
#include "data/KindNames.h"
#include "data/SpriteIdTable.h"
#include "map/MapGrid.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/WorldFixtures.h"
#include "tools/content/Content.h"
#include "tools/content/KindArt.h"
#include "tools/content/PackWriter.h"
#include "tools/content/SpriteIdWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// ---- The master list ---------------------------------------------------------------------

struct NameCase {
    // Matched as exact text, so a change of case, a trailing blank or a padded number makes it a
    // different name.
    const char* name;
    // 0 means that the lookup must not find the name. Ids need not be unique: both barricade names
    // share 105.
    int16_t id;
};

// The list read down its columns rather than along its rows, so a slip in either reading
// shows up as a mismatch.
const NameCase kNameCases[] = {
    {"m_EarthBase", 70},
    {"m_EarthPowerPlant", 150},
    {"m_CableGuy", 440},
    {"m_EarthHelperGenerator", 270},
    {"m_EarthMoonStoneRobot", 610},
    {"m_AlienConstructionRobot", 630},
    {"m_AlienRadar", 240},
    {"m_EarthAPC", 580},
    {"m_AlienWarFactory", 140},
    {"m_AntiGravitationLauncher", 700},
    {"m_EarthBattleShip", 970},
    {"m_AlienBattleShip", 980},
    {"m_CaterpillarFactory", 290},
    {"m_AirCraftFactory", 300},
    {"m_EarthSpyZeppelin", 35},
    {"m_Hover", 50},
    {"m_BladeShooter", 130},
    {"m_HailStorm", 1010},
    {"m_Ram", 312},
    {"m_BigBowl", 724},
    {"m_MineTank", 685},
    {"m_WhitePyramid", 1090},
    {"m_Monument3", 1130},
    {"m_Bridge3", 1220},
    {"m_Cyclon1", 1168},
    {"m_Hanger", 1172},
    {"m_AlienBase", 80},
    {"m_AlienPowerPlant", 220},
    {"m_AlienTrainingCenter", 210},
    {"m_EarthConstructionTruck", 720},
    {"m_EarthRepairTruck", 550},
    {"m_AlienAmbulance", 640},
    {"m_EarthRadar", 310},
    {"m_PatriotTruck", 560},
    {"m_AlienTank", 670},
    {"m_AlienMine", 855},
    {"m_EarthMotorBoat", 990},
    {"m_AlienMotorBoat", 1000},
    {"m_Caterpillar", 590},
    {"m_Falcon", 10},
    {"m_AirDefenseTorret", 260},
    {"m_FlyingSaucer", 60},
    {"m_AntiMaterialGenerator", 110},
    {"m_AlienSatellite", 85},
    {"m_EarthQuaker", 725},
    {"m_BigBoss", 575},
    {"m_Enterprise", 975},
    {"m_Cyclon", 1100},
    {"m_Monument4", 1140},
    {"m_Bridge4", 1230},
    {"m_Cyclon2", 1169},
    {"m_Malcom", 1173},
    {"m_EarthBaricade", 105},
    {"m_EarthTrainingCenter", 280},
    {"m_AlienSoldier", 450},
    {"m_EarthConstructionRobot", 530},
    {"m_AlienHelperGenerator", 90},
    {"m_AlienMoonStoneRobot", 710},
    {"m_EarthWarFactory", 180},
    {"m_TomahawkTruck", 600},
    {"m_AlienAPC", 680},
    {"m_EarthSeaPort", 930},
    {"m_AlienSeaPort", 940},
    {"m_EarthTechnoLab", 100},
    {"m_WalkerMami", 200},
    {"m_Cobra", 20},
    {"m_UfoFactory", 230},
    {"m_AlienSpyRobot", 65},
    {"m_EarthSatellite", 75},
    {"m_Tornado", 1020},
    {"m_AlienEnergyBarrier", 316},
    {"m_FlameTongue", 585},
    {"m_Odin", 985},
    {"m_Monument1", 1110},
    {"m_Bridge1", 1200},
    {"m_Comet", 1166},
    {"m_Cyclon3", 1170},
    {"m_AlienBaricade", 105},
    {"m_EarthSoldier", 430},
    {"m_AlienMachineSoldier", 460},
    {"m_EarthAmbulance", 540},
    {"m_AlienConstructionShip", 620},
    {"m_AlienRepairShip", 730},
    {"m_EarthTank", 570},
    {"m_EarthMine", 755},
    {"m_QuirkPulser", 660},
    {"m_EarthTorpedo", 935},
    {"m_AlienTorpedo", 945},
    {"m_AlienTechnoLab", 250},
    {"m_Walker", 690},
    {"m_SuperFortress", 30},
    {"m_UfoFighter", 40},
    {"m_AlienAirDefenseTorret", 120},
    {"m_Typhoon", 1040},
    {"m_Lightning", 1030},
    {"m_UnderGroundPorter", 722},
    {"m_CrossFire", 675},
    {"m_BigFace", 1080},
    {"m_Monument2", 1120},
    {"m_Bridge2", 1210},
    {"m_Comet1", 1167},
    {"m_BioTech", 1171},
    // The series, at both ends and inside.
    {"m_Tree1", 1050},
    {"m_Tree3", 1052},
    {"m_Tree22", 1071},
    {"m_Rock1", 1141},
    {"m_Rock8", 1148},
    {"m_Pyramid1", 1150},
    {"m_Pyramid12", 1161},
    {"m_Pyramid16", 1165},
    // "Case" names: the id of the name without "Case", plus 10000.
    {"m_EarthBaseCase", 10070},
    {"m_RamCase", 10312},
    {"m_EarthBaricadeCase", 10105},
    {"m_AlienBaricadeCase", 10105},
    {"m_AlienTorpedoCase", 10945},
    {"m_EarthQuakerCase", 10725},
    {"m_AlienEnergyBarrierCase", 10316},
    {"m_WalkerMamiCase", 10200},
    // Not in the list: exact text only.
    {"m_Tree0", 0},
    {"m_Tree23", 0},
    {"m_Tree01", 0},
    {"m_Rock9", 0},
    {"m_Pyramid17", 0},
    {"m_earthbase", 0},
    {"m_EarthBase ", 0},
    {"", 0},
    {"m_EarthSoldierCase", 0},
    {"m_Tree1Case", 0},
    {"EarthBase", 0},
};

// This covers the direction from name to id. The size and uniqueness of the list are checked in
// the next test, since a table of samples cannot show a surplus entry.
TEST(KindNames, MasterListGivesEachNameItsId)
{
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(FindKindId(c.name), c.id) << c.name;
    }
}

TEST(KindNames, ListHoldsEveryNameOnceAndNamesEveryId)
{
    // 102 named kinds, 46 of the series, 31 "Case" names.
    const std::vector<KindNameClass>& list = KindNameList();
    // The three middle numbers are the trees, rocks and pyramids, and the whole sum is 179. Adding
    // a kind to the list means changing this sum too.
    EXPECT_EQ(list.size(), 102u + 22u + 8u + 16u + 31u);
    for (size_t i = 0; i < list.size(); ++i) {
        // Starting at i + 1 compares each pair once and never an entry with itself. For 179 names
        // that is 179 x 178 / 2 = 15931 comparisons.
        for (size_t j = i + 1; j < list.size(); ++j) {
            EXPECT_NE(list[i].name, list[j].name);
        }
        // FindKindId answers 0 for an unknown name, so a listed kind with id 0 could not be told
        // from a missing one.
        EXPECT_NE(list[i].id, 0) << list[i].name;
    }
    // Two names carry id 105, so the way back from id to name has to settle on one of them, the
    // Earth name. An id outside the list gives null.
    EXPECT_STREQ(FindKindName(105), "m_EarthBaricade");
    EXPECT_STREQ(FindKindName(10070), "m_EarthBaseCase");
    EXPECT_EQ(FindKindName(4242), nullptr);
}

// Both lookups have a fallback that is also a valid answer, so a misspelt name is not reported. It
// turns into category 9 or terrain 0.
TEST(KindNames, TableNamesGiveCategoriesAndThirdNamesTerrains)
{
    struct Case {
        const char* table;
        int16_t category;
    };
    // 9 is the category of "EnviornmentDb" and also the answer for any text not matched exactly.
    // "buildingdb" differs in case, "BuildingDb2" is longer and "" is empty, so all three give 9.
    const Case kTables[] = {{"AirCraftDb", 3},    {"InfantryDb", 2}, {"BuildingDb", 4}, {"SeaBuildingDb", 7},
                            {"ShipDb", 8},        {"VehicleDb", 5},  {"WeaponDb", 6},   {"BridgeDb", 24},
                            {"EnviornmentDb", 9}, {"buildingdb", 9}, {"", 9},           {"BuildingDb2", 9}};
    for (const Case& c : kTables) {
        EXPECT_EQ(CategoryOfTableName(c.table), c.category) << c.table;
    }
    struct Terrain {
        const char* name;
        int32_t bit;
    };
    // 0 stands for "Terrain" and for unknown names alike: "water" in lower case gives 0, where
    // "Water" gives 1.
    const Terrain kTerrains[] = {{"Terrain", 0},     {"Water", 1}, {"TerrainBlock", 2}, {"WaterBlock", 3},
                                 {"SpriteBlock", 4}, {"water", 0}, {"Lava", 0},         {"", 0}};
    for (const Terrain& t : kTerrains) {
        EXPECT_EQ(PlacementTerrainOfName(t.name), t.bit) << t.name;
    }
}

// ---- Files -------------------------------------------------------------------------------

SpriteIdEntrySource Entry(const char* table, const char* member, const char* third, uint32_t columns,
                          uint32_t rows, uint32_t word0 = kFootprintOccupied)
{
    // Note the changed order: the third name comes last in FootprintEntry. Unless a test passes
    // word0, the cells are made with kFootprintOccupied.
    return test::FootprintEntry(table, member, columns, rows, word0, third);
}

// Writes the groups to bytes and parses them back, so these tests cover the writer and the reader
// together. The bytes are freed on return, so the table must hold its own copy of what it keeps. A
// failed parse is recorded but the table is still returned, which is why callers check an entry
// for null before using it.
std::unique_ptr<SpriteIdTableClass> ParseOk(const std::vector<std::vector<SpriteIdEntrySource>>& groups)
{
    auto table = std::make_unique<SpriteIdTableClass>();
    const std::vector<uint8_t> bytes = WriteSpriteIdFile(groups);
    std::string error;
    EXPECT_EQ(table->Parse(bytes.data(), bytes.size(), &error), 1) << error;
    return table;
}

// Each field gets a value of its own, with negative and uneven numbers among them, so that swapped
// fields, lost signs and wrong rounding show up.
TEST(SpriteIdTable, ReadsEveryFieldOfAnEntry)
{
    SpriteIdEntrySource e = Entry("BuildingDb", "m_EarthPowerPlant", "Terrain", 2, 3);
    e.xOffset = -5;
    e.yOffset = 7;
    e.width = 50;  // 50 / 24 = 2 columns
    e.height = 73; // 73 / 24 = 3 rows
    // The picture must hold width x height bytes, here 3650, to agree with the size set just
    // above.
    e.pixels.assign(50 * 73, 9);
    // Column-major: cell (1, 2) is record 1 x 3 + 2.
    e.cells[5] = SpriteIdCell(11, 12, 7, 3, -1);
    // Record 1 is cell (0, 1), from 0 x 3 + 1. Read along rows instead, it would land in cell (1,
    // 0).
    e.cells[1] = SpriteIdCell(0, 0, 0, 0x1234, 0x0056);
    auto table = ParseOk({{e}});
    ASSERT_EQ(table->GetEntryCount(), 1);
    const SpriteIdEntryClass* got = table->GetEntryAt(0, 0);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->category, 4);
    EXPECT_EQ(got->kindId, 150);
    // The table name serves to find the category and is left empty afterwards, while the other two
    // names are kept.
    EXPECT_EQ(got->tableName, "");
    EXPECT_EQ(got->memberName, "m_EarthPowerPlant");
    EXPECT_EQ(got->thirdName, "Terrain");
    EXPECT_EQ(got->placementTerrain, 0);
    EXPECT_EQ(got->xOffset, -5);
    EXPECT_EQ(got->yOffset, 7);
    EXPECT_EQ(got->width, 50);
    EXPECT_EQ(got->height, 73);
    const FootprintGridClass* f = got->footprint;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->columns, 2u);
    EXPECT_EQ(f->rows, 3u);
    // The grid's pixel size covers whole cells: 2 x 24 = 48 and 3 x 24 = 72. The 2 spare columns
    // and 1 spare row of pixels count only in the entry's own width and height.
    EXPECT_EQ(f->pixelWidth, 48);
    EXPECT_EQ(f->pixelHeight, 72);
    EXPECT_EQ(f->cellWidth, 24);
    EXPECT_EQ(f->cellHeight, 24);
    const FootprintCellClass* cell = f->GetCell(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->terrainWords[0], 11u);
    EXPECT_EQ(cell->terrainWords[1], 12u);
    EXPECT_EQ(cell->terrainWords[2], 7u);
    EXPECT_EQ(cell->tileGroup, 3);
    // The variant is signed, so -1 must come back as -1 and not as a large positive number.
    EXPECT_EQ(cell->tileVariant, -1);
    EXPECT_EQ(cell->mark, 0);
    EXPECT_EQ(f->GetCell(0, 1)->tileGroup, 0x1234);
    EXPECT_EQ(f->GetCell(0, 1)->tileVariant, 0x56);
    EXPECT_EQ(f->GetCell(0, 1)->terrainWords[0], 0u);
    // Columns run from 0 to 1, so column 2 is the first one outside and gives null.
    EXPECT_EQ(f->GetCell(2, 0), nullptr);
}

TEST(SpriteIdTable, FileCountsReplaceTheGridsCountsButNotItsCells)
{
    // 72 x 48 pixels build 3 x 2 cells; the file says 2 x 4. The grid keeps its 3 x 2 cells,
    // fills those the file has, and the file's cells beyond them are consumed.
    SpriteIdEntrySource e = Entry("BuildingDb", "m_EarthBase", "Terrain", 2, 4);
    e.width = 72;
    e.height = 48;
    for (uint32_t x = 0; x < 2; ++x) {
        for (uint32_t y = 0; y < 4; ++y) {
            // The value spells out the cell it belongs to: 100 + 10x + y, so cell (1, 1) carries
            // 111. The index uses the file's 4 rows, not the 2 rows that the picture builds.
            e.cells[x * 4 + y] = SpriteIdCell(100 + x * 10 + y);
        }
    }
    // A second entry right behind the first shows that the reader passed over all 8 cell records.
    // Had it stopped after the cells it could store, this entry would be read from the wrong
    // place.
    SpriteIdEntrySource after = Entry("BuildingDb", "m_AlienBase", "Terrain", 1, 1);
    auto table = ParseOk({{e, after}});
    const SpriteIdEntryClass* got = table->GetEntryAt(0, 0);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->footprint->columns, 2u);
    EXPECT_EQ(got->footprint->rows, 4u);
    EXPECT_EQ(got->footprint->pixelWidth, 72);
    EXPECT_EQ(got->footprint->pixelHeight, 48);
    EXPECT_EQ(got->footprint->GetCell(0, 0)->terrainWords[0], 100u);
    // Taken from record 1 x 4 + 1 = 5. Stepping through the file by the grid's own 2 rows would
    // have fetched record 3, which holds 103.
    EXPECT_EQ(got->footprint->GetCell(1, 1)->terrainWords[0], 111u);
    EXPECT_EQ(got->footprint->GetCell(2, 1)->terrainWords[0], 0u); // built, not in the file
    EXPECT_EQ(got->footprint->GetCell(0, 2), nullptr);             // in the file, not built
    // Row 3 is below the reported count of 4 but no such cell was built. Code that loops up to
    // rows must therefore go through calls that check the cell, as this one does.
    EXPECT_EQ(got->IsCellUsed(0, 3), 0);
    ASSERT_NE(table->GetEntryAt(0, 1), nullptr);
    EXPECT_EQ(table->GetEntryAt(0, 1)->kindId, 80);
}

TEST(SpriteIdTable, ResolvesCategoriesKindsAndTerrains)
{
    auto table = ParseOk(
        {{Entry("SeaBuildingDb", "m_EarthSeaPort", "Water", 1, 1),
          Entry("Trees", "m_Tree4", "SpriteBlock", 1, 1), Entry("VehicleDb", "m_NoSuchKind", "Mud", 1, 1)}});
    struct Case {
        int32_t index;
        int16_t category;
        int16_t kind;
        int32_t terrain;
    };
    // Entry 1 has an unknown table, which gives category 9, and m_Tree4 gives 1050 + 3 = 1053.
    // Entry 2 has a known table, but its kind and terrain are both unknown and become 0. Such an
    // entry is kept, not refused.
    const Case kCases[] = {{0, 7, 930, 1}, {1, 9, 1053, 4}, {2, 5, 0, 0}};
    for (const Case& c : kCases) {
        const SpriteIdEntryClass* e = table->GetEntryAt(0, c.index);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->category, c.category) << c.index;
        EXPECT_EQ(e->kindId, c.kind) << c.index;
        EXPECT_EQ(e->placementTerrain, c.terrain) << c.index;
        EXPECT_TRUE(e->tableName.empty());
    }
    // The file has one group of three entries, so index 3, group 1 and group -1 are each just
    // outside and give null.
    EXPECT_EQ(table->GetEntryAt(0, 3), nullptr);
    EXPECT_EQ(table->GetEntryAt(1, 0), nullptr);
    EXPECT_EQ(table->GetEntryAt(-1, 0), nullptr);
    // An unknown name keeps kind 0, which no lookup of a real kind matches.
    EXPECT_EQ(table->FindEntry(5, 670), nullptr);
}

TEST(SpriteIdTable, FindEntryTakesTheLowerGroupThenTheLowerIndex)
{
    // The same kind four times: group 1 index 1, group 1 index 2, group 2 index 0, and the
    // two barricade names in group 0 at indices 1 and 2.
    std::vector<std::vector<SpriteIdEntrySource>> groups(3);
    // The third names "A", "B" and "C" have no meaning as terrain. They label entries with equal
    // category and kind, so the test can tell which one was found.
    groups[0] = {Entry("VehicleDb", "m_EarthTank", "Terrain", 1, 1),
                 Entry("BuildingDb", "m_AlienBaricade", "A", 1, 1),
                 Entry("BuildingDb", "m_EarthBaricade", "B", 1, 1)};
    groups[1] = {Entry("InfantryDb", "m_EarthSoldier", "Terrain", 1, 1),
                 Entry("VehicleDb", "m_AlienTank", "A", 1, 1), Entry("VehicleDb", "m_AlienTank", "B", 1, 1)};
    groups[2] = {Entry("VehicleDb", "m_AlienTank", "C", 1, 1)};
    auto table = ParseOk(groups);
    struct Case {
        int32_t category;
        int32_t kind;
        const char* third; // of the entry found; null for none
    };
    // Tracing 5/670: group 0 has no such kind, group 1 matches first at index 1, so the answer is
    // "A", and "B" and "C" are never returned. For 2/670 the kind exists, but under category 5, so
    // nothing is found.
    const Case kCases[] = {
        {5, 670, "A"},                          // group 1 before group 2, index 1 before index 2
        {4, 105, "A"},                          // "m_AlienBaricade" read first wins
        {5, 570, "Terrain"},                    // group 0
        {2, 430, "Terrain"}, {2, 670, nullptr}, // the category must match too
        {4, 0, nullptr},
    };
    for (const Case& c : kCases) {
        const SpriteIdEntryClass* e = table->FindEntry(c.category, c.kind);
        // A row without a name expects no entry. The continue is needed because the comparison
        // below would build a string from a null pointer.
        if (!c.third) {
            EXPECT_EQ(e, nullptr) << c.category << "/" << c.kind;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.category << "/" << c.kind;
        EXPECT_EQ(e->thirdName, c.third) << c.category << "/" << c.kind;
    }
}

TEST(SpriteIdTable, CaseAndStructureLookupsOnlyForBuildingsSeaBuildingsAndScenery)
{
    // Every category holds its kind 70 and a kind 10070 ("m_EarthBaseCase" under each table).
    struct Category {
        // The table name is written to the file, while the number is what the lookups use.
        // structure marks the categories for which the restricted lookups may answer.
        const char* table;
        int32_t category;
        bool structure;
    };
    // The restricted lookups answer for 4, 7 and 9. Bridges, category 24, are refused there
    // although their pixel positions are worked out like those of structures.
    const Category kCategories[] = {
        {"InfantryDb", 2, false}, {"AirCraftDb", 3, false},   {"BuildingDb", 4, true},
        {"VehicleDb", 5, false},  {"WeaponDb", 6, false},     {"SeaBuildingDb", 7, true},
        {"ShipDb", 8, false},     {"EnviornmentDb", 9, true}, {"BridgeDb", 24, false}};
    std::vector<SpriteIdEntrySource> group;
    for (const Category& c : kCategories) {
        // Each category gets the same two kinds, so the category alone decides how the lookups
        // differ.
        group.push_back(Entry(c.table, "m_EarthBase", "Terrain", 1, 1));
        group.push_back(Entry(c.table, "m_EarthBaseCase", "Terrain", 1, 1));
    }
    auto table = ParseOk({group});
    for (const Category& c : kCategories) {
        const SpriteIdEntryClass* normal = table->FindEntry(c.category, 70);
        const SpriteIdEntryClass* caseEntry = table->FindEntry(c.category, 10070);
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(caseEntry, nullptr);
        // The caller passes the plain kind and the lookup adds 10000, so 70 leads to the entry of
        // kind 10070. FindEntry has no such limit: it finds both entries in each category, as
        // checked above.
        EXPECT_EQ(table->FindCaseEntry(c.category, 70), c.structure ? caseEntry : nullptr) << c.table;
        EXPECT_EQ(table->FindStructureEntry(c.category, 70), c.structure ? normal : nullptr) << c.table;
        // The cell itself is occupied in each entry. The 0 for units, weapons and bridges
        // therefore comes from the category and not from the footprint.
        EXPECT_EQ(table->IsOccupiedCell(c.category, 70, 0, 0), c.structure ? 1 : 0) << c.table;
    }
    EXPECT_EQ(table->FindCaseEntry(4, 70)->memberName, "m_EarthBaseCase");
    // No entry of category 4 has kind 10080, so there is no case footprint to return.
    EXPECT_EQ(table->FindCaseEntry(4, 80), nullptr);
}

TEST(SpriteIdTable, CellQueriesAndMarks)
{
    // A 2 x 2 footprint: (0, 0) registers, (1, 0) is marked, (0, 1) has word 0 = 5, (1, 1) empty.
    SpriteIdEntrySource e = Entry("BuildingDb", "m_EarthRadar", "Terrain", 2, 2, 0);
    e.cells[0] = SpriteIdCell(11);    // (0, 0)
    // With 2 rows, column 1 starts at record 1 x 2 + 0 = 2. The 12 is the second word; the first
    // stays 0.
    e.cells[2] = SpriteIdCell(0, 12); // (1, 0)
    e.cells[1] = SpriteIdCell(5);     // (0, 1)
    auto table = ParseOk({{e}});
    SpriteIdEntryClass* entry = table->FindEntry(4, 310);
    ASSERT_NE(entry, nullptr);
    struct Case {
        int32_t x, y;
        int used, occupied, marked;
    };
    // A cell is used when its first word is not 0, so 11 and 5 both count, while just 11 makes it
    // occupied. Cell (1, 0) has only its second word set, so it is marked but not used. The last
    // three rows lie outside the grid and answer 0 to each question.
    const Case kCases[] = {{0, 0, 1, 1, 0}, {1, 0, 0, 0, 1}, {0, 1, 1, 0, 0}, {1, 1, 0, 0, 0},
                           {2, 0, 0, 0, 0}, {0, 2, 0, 0, 0}, {-1, 0, 0, 0, 0}};
    for (const Case& c : kCases) {
        EXPECT_EQ(entry->IsCellUsed(c.x, c.y), c.used) << c.x << "," << c.y;
        EXPECT_EQ(table->IsOccupiedCell(4, 310, c.x, c.y), c.occupied) << c.x << "," << c.y;
        EXPECT_EQ(table->IsMarkedCell(4, 310, c.x, c.y), c.marked) << c.x << "," << c.y;
    }
    // This mark is set while the program runs. It is separate from the IsMarkedCell answers above,
    // which come from the second word in the file.
    entry->SetCellMark(1, 1, 1);
    entry->SetCellMark(5, 5, 1); // outside: nothing
    EXPECT_EQ(entry->GetCellMark(1, 1), 1);
    EXPECT_EQ(entry->GetCellMark(0, 0), 0);
    EXPECT_EQ(entry->GetCellMark(5, 5), 0);
    // A kind without an entry has no cells, so the query answers 0 and the caller need not look
    // the entry up first.
    EXPECT_EQ(table->IsOccupiedCell(4, 999, 0, 0), 0);
}

TEST(SpriteIdTable, PixelPositionsByCategory)
{
    // The position of a unit depends on three things prepared here: the sprite sets in the
    // catalogue, the map's cell size and the table of entries.
    test::CatalogueFixture catalogue;
    test::CellSizeFixture cellSize(24, 24);
    // Every unit category's kind 70 has a set whose first frame's hot spot is (10, 20).
    for (int32_t category : {2, 3, 5, 6, 8}) {
        // Only kind 70 receives a set. Kind 10070 of the same categories stays without one and
        // covers the case of a missing hot spot.
        catalogue.Put(category, 70, test::NewPlainSet(1, 1, 1, 4, 4, 10, 20));
    }
    std::vector<SpriteIdEntrySource> group;
    const char* kTables[] = {"InfantryDb", "AirCraftDb",    "VehicleDb",     "WeaponDb", "ShipDb",
                             "BuildingDb", "SeaBuildingDb", "EnviornmentDb", "BridgeDb"};
    for (const char* table : kTables) {
        for (const char* member : {"m_EarthBase", "m_EarthBaseCase"}) {
            SpriteIdEntrySource e = Entry(table, member, "Terrain", 1, 1);
            // All entries get the same offset, including those of units. The unit results below
            // leave it out, which shows that it is used for structures alone.
            e.xOffset = -5;
            e.yOffset = 7;
            group.push_back(e);
        }
    }
    SpriteIdTableClass* table = catalogue.SetSpriteIds({group});
    struct Case {
        int32_t category;
        int32_t kind;
        PointClass at; // of cell (2, 3)
    };
    // For a structure, cell (2, 3) gives 2 x 24 - 5 = 43 and 3 x 24 + 7 = 79. For a "Case" entry
    // the arguments are pixels already, so they are not multiplied: 2 - 5 = -3 and 3 + 7 = 10. A
    // unit without a set keeps the plain cell centre, 60 and 84.
    const Case kCases[] = {
        // Units: the cell centre less the hot spot, (2 x 24 + 12 - 10, 3 x 24 + 12 - 20).
        {2, 70, {50, 64}},
        {3, 70, {50, 64}},
        {5, 70, {50, 64}},
        {6, 70, {50, 64}},
        {8, 70, {50, 64}},
        // A unit kind without a set: no hot spot.
        {5, 10070, {60, 84}},
        // Structures: the cell corner plus the offset; a "Case" entry is given pixels.
        {4, 70, {43, 79}},
        {7, 70, {43, 79}},
        {9, 70, {43, 79}},
        {24, 70, {43, 79}},
        {4, 10070, {-3, 10}},
        {9, 10070, {-3, 10}},
        {24, 10070, {-3, 10}},
    };
    for (const Case& c : kCases) {
        const SpriteIdEntryClass* e = table->FindEntry(c.category, c.kind);
        ASSERT_NE(e, nullptr) << c.category << "/" << c.kind;
        EXPECT_EQ(e->GetPixelPosition(2, 3), c.at) << c.category << "/" << c.kind;
    }
    // Any other category: the arguments as they are.
    SpriteIdEntryClass other;
    // Category 10 belongs to neither rule. The entry has not been read from a file, so the answer
    // cannot depend on a footprint or a sprite set.
    other.category = 10;
    EXPECT_EQ(other.GetPixelPosition(2, 3), (PointClass{2, 3}));
}

// ---- Damaged files -----------------------------------------------------------------------

void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    // Writes the lowest byte first, as the file format has it: 121 becomes 79 00 00 00 in
    // hexadecimal. The four bytes must already exist, because the index is not checked.
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// Byte offsets inside a file of one group holding one entry: the two counts (8 bytes), the
// three names with their counts, the offsets (8), the size (8), the pixels, then the cell size.
constexpr size_t kGroupCountAt = 0;
// This is the entry count of the first group. The group count before it takes four bytes.
constexpr size_t kEntryCountAt = 4;
// Points at the length in front of the first name, not at its text.
constexpr size_t kTableNameAt = 8;
// Adds up what precedes the width: 8 for the two counts, 12 for three name lengths, the text
// itself and 8 for the offsets. With the names "A", "B" and "C" that is 8 + 12 + 3 + 8 = 31. It
// holds only for the first entry of the first group.
size_t WidthAt(const SpriteIdEntrySource& e)
{
    return 8 + 12 + e.tableName.size() + e.memberName.size() + e.thirdName.size() + 8;
}
// Passes over the width and height, 8 bytes, and then one byte for each pixel. The cell width is
// found here and the cell height 4 bytes further on.
size_t CellSizeAt(const SpriteIdEntrySource& e)
{
    return WidthAt(e) + 8 + static_cast<size_t>(e.width) * static_cast<size_t>(e.height);
}

TEST(SpriteIdTable, RefusesDamagedFilesAndStaysEmpty)
{
    // Unknown names are enough here and keep the offsets short. They would resolve to category 9
    // and kind 0, which is the pair looked up after each refusal.
    SpriteIdEntrySource e = Entry("A", "B", "C", 1, 1);
    const std::vector<uint8_t> good = WriteSpriteIdFile({{e}});
    const size_t widthAt = WidthAt(e);
    const size_t cellSizeAt = CellSizeAt(e);
    // The column count follows the cell width and height, and the row count comes 4 bytes later.
    const size_t countsAt = cellSizeAt + 8;
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
        const char* why; // part of the reason given
    };
    // Each case replaces one 32-bit word of a good file. widthAt - 8 is the x offset and widthAt -
    // 4 the y offset: 0xFFFF7FFF is -32769, one below the lowest 16-bit value. 0xFFFFFFE8 is -24,
    // so a size that is right but for its sign is refused too. Two columns by one row need two
    // cell records where the file has one.
    const Case kCases[] = {
        {"group count past the file", kGroupCountAt, 0x40000000, "group count"},
        {"entry count past the file", kEntryCountAt, 1000, "entry count"},
        {"name length past the file", kTableNameAt, 0xFFFFFFF0, "a name of"},
        {"negative width", widthAt, 0xFFFFFFFF, "negative"},
        {"pixels past the file", widthAt + 4, 100000, "picture of"},
        {"cell width 0", cellSizeAt, 0, "cell size 0 x 24"},
        {"cell height 0", cellSizeAt + 4, 0, "cell size 24 x 0"},
        {"negative cell width", cellSizeAt, 0xFFFFFFE8, "cell size -24 x 24"},
        {"negative cell height", cellSizeAt + 4, 0x80000000, "cell size 24 x -2147483648"},
        {"columns past the file", countsAt, 2, "2 x 1 cells"},
        {"columns x rows past the file", countsAt + 4, 0x10000000, "cells of"},
        // Offsets beyond 16 bits, and counts beyond the largest map even without any cells.
        {"x offset the largest", widthAt - 8, 0x7FFFFFFF, "offset (2147483647, 0)"},
        {"y offset below 16 bits", widthAt - 4, 0xFFFF7FFF, "offset (0, -32769)"},
        {"columns beyond any map", countsAt, 121, "121 x 1 cells"},
        {"rows beyond any map", countsAt + 4, 0x7FFFFFFF, "1 x 2147483647 cells"},
    };
    // Parse hands its reason back to the caller and shows no message box. The check at the end of
    // the test covers all the cases.
    test::MessageRecorder messages;
    for (const Case& c : kCases) {
        // Starts from the good bytes each time, so the damage of one case cannot hide or cause the
        // refusal of the next.
        std::vector<uint8_t> bytes = good;
        PutU32At(bytes, c.at, c.value);
        SpriteIdTableClass table;
        std::string error;
        EXPECT_EQ(table.Parse(bytes.data(), bytes.size(), &error), 0) << c.name;
        // Comparing the reason shows that the intended check refused the file, and not an earlier
        // or later one that happens to fail as well.
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(table.GetRowCount(), 0) << c.name;
        // Looks for exactly the entry that the good file would give, so a half-read table would be
        // noticed.
        EXPECT_EQ(table.FindEntry(9, 0), nullptr) << c.name;
    }
    // Counts that hold no cells at all, and so no bytes, are no footprint of a map either.
    {
        std::vector<uint8_t> bytes = good;
        // 0 x 2147483647 is 0 cells, so a check that compares the cells with the bytes left has
        // nothing to object to. Each count therefore has to be held to the map limit by itself.
        PutU32At(bytes, countsAt, 0);
        PutU32At(bytes, countsAt + 4, 0x7FFFFFFF);
        // Removes the one cell record, so the length agrees with a footprint of no cells and
        // cannot be the reason for the refusal.
        bytes.resize(bytes.size() - kSpriteIdCellSize);
        SpriteIdTableClass table;
        std::string error;
        EXPECT_EQ(table.Parse(bytes.data(), bytes.size(), &error), 0);
        EXPECT_NE(error.find("0 x 2147483647 cells"), std::string::npos) << error;
    }
    // Cut short at every byte: refused, never read past the end (the sanitizer build checks).
    for (size_t n = 0; n < good.size(); ++n) {
        // Each cut is copied to a vector of its own size. A read past the cut then leaves the
        // allocation, where a sanitizer can see it; a shorter length over the full buffer would
        // hide it.
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        SpriteIdTableClass table;
        // The error pointer may be null, and the refusal must work without it. The first round
        // passes an empty vector with length 0.
        EXPECT_EQ(table.Parse(cut.data(), cut.size(), nullptr), 0) << n;
        EXPECT_EQ(table.GetRowCount(), 0) << n;
    }
    // The untouched bytes must still be accepted. Otherwise the refusals above could come from a
    // bad starting file.
    SpriteIdTableClass table;
    EXPECT_EQ(table.Parse(good.data(), good.size(), nullptr), 1);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(SpriteIdTable, RefusesAFootprintLargerThanAnyMap)
{
    // 121 columns of 1 pixel: a picture of 121 x 1 bytes, cheap to hold, too wide a grid.
    SpriteIdEntrySource e = Entry("BuildingDb", "m_EarthBase", "Terrain", 0, 0);
    // The file's own counts are 0 x 0, so they pass the map limit. It is the picture that builds
    // the wide grid: 121 pixels / 1 pixel per cell = 121 columns.
    e.width = 121;
    e.height = 1;
    e.cellWidth = 1;
    e.cellHeight = 1;
    const std::vector<uint8_t> bytes = WriteSpriteIdFile({{e}});
    SpriteIdTableClass table;
    std::string error;
    EXPECT_EQ(table.Parse(bytes.data(), bytes.size(), &error), 0);
    EXPECT_NE(error.find("larger than any map"), std::string::npos) << error;
    // 120 columns are accepted, so the limit itself still fits. The same table object is used
    // again, which shows that a refusal does not spoil it for a later parse.
    e.width = 120;
    const std::vector<uint8_t> fits = WriteSpriteIdFile({{e}});
    EXPECT_EQ(table.Parse(fits.data(), fits.size(), &error), 1) << error;
}

TEST(SpriteIdTable, ReadFromThePackMissingDamagedAndWhole)
{
    test::ScratchDir dir;
    test::MessageRecorder messages;
    const SpriteIdEntrySource bad = Entry("BuildingDb", "m_EarthBase", "Terrain", 1, 1);
    std::vector<uint8_t> damaged = WriteSpriteIdFile({{bad}});
    // Damages the first field behind the picture, so the reader has already gone through the names
    // and pixels when it has to give up.
    PutU32At(damaged, CellSizeAt(bad), 0); // cell width 0
    PackWriterClass pack;
    ASSERT_TRUE(pack.AddEntry("Good.sid", WriteSpriteIdFile({{Entry("ShipDb", "m_Odin", "Water", 1, 1)}})));
    ASSERT_TRUE(pack.AddEntry("Bad.sid", damaged));
    ASSERT_TRUE(pack.WriteFile(dir.File("Data4.rsc")));
    // Held by pointer so that the test can destroy the pack before its own end and then read
    // without one.
    auto reader = std::make_unique<ResourcePackClass>();
    test::ScopedGlobal<ResourcePackClass*> current{theResourcePack, reader.get()};
    ASSERT_EQ(reader->Open(dir.File("Data4.rsc")), 1);

    SpriteIdTableClass table;
    // A file that is not in the pack is an ordinary result: 0, an empty table and no message.
    EXPECT_EQ(table.Read("Missing.sid"), 0);
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_TRUE(messages.Messages().empty());
    // The pack holds "Good.sid", so this also shows that entry names are found regardless of case.
    EXPECT_EQ(table.Read("good.SID"), 1);
    ASSERT_NE(table.FindEntry(8, 985), nullptr);
    // The table still holds the good file at this point. A failed read must leave it empty and not
    // keep the earlier mission's entries, which is why the count is checked again.
    EXPECT_EQ(table.Read("Bad.sid"), 0);
    EXPECT_EQ(table.GetRowCount(), 0);
    // Just the damaged file is reported to the user, once and by name. The missing one before it
    // added nothing to this count.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].find("Bad.sid"), std::string::npos);

    // The order matters: the pack is closed, then the global is cleared, then the object is
    // deleted. theResourcePack thus never holds the address of a deleted pack.
    reader->Close();
    current.Set(nullptr);
    reader.reset();
    EXPECT_EQ(table.Read("Good.sid"), 0); // no pack open
}

TEST(SpriteIdTable, ContentCheckerSummarisesOrRefuses)
{
    // The checker is picked by a file name, here with its extension in capitals. The bytes are
    // passed separately, so the names given to check() below serve only for the text it writes.
    const FormatChecker* checker = FindChecker("Mission03.SID");
    ASSERT_NE(checker, nullptr);
    const std::vector<uint8_t> good =
        WriteSpriteIdFile({{Entry("BuildingDb", "m_EarthBase", "Terrain", 1, 1),
                            Entry("BuildingDb", "m_EarthBaseCase", "Terrain", 1, 1)},
                           {Entry("Mystery", "m_Nothing", "Terrain", 1, 1)}});
    std::string out;
    std::string error;
    ASSERT_TRUE(checker->check("x.sid", good.data(), good.size(), out, error)) << error;
    // "m_EarthBaseCase" is the one case footprint and "m_Nothing" the one unknown name. An unknown
    // name is counted and reported but does not make the file invalid.
    EXPECT_EQ(out, "x.sid: sprite-id file, 2 groups, 3 entries (1 case footprints, 1 unknown names)\n");

    const SpriteIdEntrySource e = Entry("BuildingDb", "m_EarthBase", "Terrain", 1, 1);
    std::vector<uint8_t> bad = WriteSpriteIdFile({{e}});
    // 4 bytes behind the cell width lies the cell height.
    PutU32At(bad, CellSizeAt(e) + 4, 0);
    // Emptied first, so that the last check can show that a refused file adds no summary.
    out.clear();
    EXPECT_FALSE(checker->check("y.sid", bad.data(), bad.size(), out, error));
    EXPECT_NE(error.find("cell size 24 x 0"), std::string::npos) << error;
    EXPECT_EQ(out, "");
}

// ---- The default content -----------------------------------------------------------------

TEST(SpriteIdTable, EveryDefaultMissionHasItsFileWithEveryKind)
{
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(test::ContentDir() + "/Data4.rsc"), 1) << pack.LastError();
    // Read takes its bytes from the global pack. This object is declared after the pack, so the
    // global is restored before the pack is destroyed.
    test::ScopedGlobal<ResourcePackClass*> current{theResourcePack, &pack};
    for (int mission : DefaultMissionNumbers()) {
        const std::string name = DefaultMissionFileNames(mission).spriteIds;
        SpriteIdTableClass table;
        ASSERT_EQ(table.Read(name.c_str()), 1) << name;
        // Walks the art table and not the file, so a kind missing from a mission's file is found.
        // An extra entry in a file would pass unnoticed.
        for (int32_t i = 0; i < kKindArtCount; ++i) {
            const KindArtClass& art = kKindArt[i];
            const SpriteIdEntryClass* e = table.FindEntry(art.category, art.id);
            ASSERT_NE(e, nullptr) << name << " " << art.category << "/" << art.id;
            int32_t group = -1;
            int32_t index = -1;
            ASSERT_TRUE(FindDefaultSpriteId(art.category, art.id, &group, &index));
            // Finds the entry a second way, by its place, and compares addresses. An entry with
            // the same category and kind at a lower place would be returned by FindEntry instead
            // and fail here.
            EXPECT_EQ(table.GetEntryAt(group, index), e);
            EXPECT_EQ(e->footprint->columns, static_cast<uint32_t>(art.columns));
            // The full entry covers the whole picture, roof rows included. The case footprint
            // further down has only art.rows.
            EXPECT_EQ(e->footprint->rows, static_cast<uint32_t>(art.rows + art.roof));
            // Every building and sea building can be placed: it has its case footprint, the
            // solid cells, leading back to the picture's top-left cell.
            if (art.category == 4 || art.category == 7) {
                const SpriteIdEntryClass* c = table.FindCaseEntry(art.category, art.id);
                ASSERT_NE(c, nullptr) << art.id;
                EXPECT_EQ(c->footprint->rows, static_cast<uint32_t>(art.rows));
                // The offset is negative because the picture starts above the solid cells. With a
                // roof of 1 the picture's top row is one cell higher than the row where the
                // building is placed.
                EXPECT_EQ(c->yOffset, -art.roof);
                // Category 7 must be placed on "Water", terrain 1, and category 4 on "Terrain", 0.
                EXPECT_EQ(c->placementTerrain, art.category == 7 ? 1 : 0);
                for (int32_t x = 0; x < art.columns; ++x) {
                    // Rows count from the top of the picture, so row art.roof is the first solid
                    // one. With a roof of 1, row 1 is occupied and row 0 is not.
                    EXPECT_EQ(table.IsOccupiedCell(art.category, art.id, x, art.roof), 1);
                    // Without a roof this asks for row -1, which lies outside the footprint and
                    // also answers 0, so no special case is needed.
                    EXPECT_EQ(table.IsOccupiedCell(art.category, art.id, x, art.roof - 1), 0);
                }
            }
        }
        // Stops after the first mission with a failure. The EXPECT lines do not end the test, and
        // the same fault would otherwise be repeated for the remaining missions.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

} // namespace
