// Loading and lookups: widths and signs, duplicates, scenario numbering, names, missing
// files, errors while moving between records, Korean text, and the registry.
#include "DataTestEnv.h"

#include "data/AITable.h"
#include "data/BuildingRow.h"
#include "data/GameData.h"
#include "data/MissionBriefingTable.h"
#include "data/MissionTable.h"
#include "data/UnitArchitectureTable.h"
#include "data/UnitRow.h"
#include "data/WeaponTable.h"
#include "data/WindowDefineTable.h"
#include "platform/Db.h"
#include "platform/Text.h"
#include "support/ScopedGlobal.h"
#include "tools/content/Content.h"

#include <fstream>
#include <memory>

namespace {

// Gives the 21 values of an [Infantry] row in column order. Tests also change values by index, so
// the order matters: 0 is the id, 2 is [Enegy], 4 is [Speed] and the name comes last.
std::vector<DbValue> Infantry(int id, int speed, const char* name = "")
{
    return {id, 400, 50, 100, speed, 1, 1, 20, 740, 750, 280, 1, 1, 0, 5, 120, 0, 0, 30, 1, name};
}

} // namespace

TEST(Loading, ByteColumnsWidenWithoutSignIntegerColumnsKeepIt)
{
    test::DataFolder folder;
    folder.WriteTable("[Infantry]", {Infantry(430, 200)});
    InfantryTableClass infantry(2);
    ASSERT_NE(infantry.Find(430), nullptr);
    // A speed of 200 does not fit a signed byte: widened with its sign it would arrive as 200 -
    // 256 = -56. The 250s of the weapon row check the same, where a sign would give -6.
    EXPECT_EQ(infantry.Find(430)->Speed, 200);

    folder.WriteTable("[Weapon]",
                      {{740, 250, 96, 0, 1, 470, 250, 1, 0, 0, 10, 5002, 0, 0, "Boom.wav", "No"}});
    WeaponTableClass weapons(6);
    ASSERT_NE(weapons.Find(740), nullptr);
    EXPECT_EQ(weapons.Find(740)->Speed, 250);
    EXPECT_EQ(weapons.Find(740)->DamagePower, 250);
    EXPECT_EQ(weapons.Find(740)->ExplosionSound, "Boom.wav");

    DbWriterClass writer;
    writer.AddTable(*FindTableSchema("[UnitArchitecture]"));
    writer.AddRow("[UnitArchitecture]", {-1, 400});
    folder.Write(1, writer);
    UnitArchitectureTableClass availability(0);
    ASSERT_NE(availability.GetRow(-1, 400), nullptr);
    // Here the sign must stay. Read as an unsigned 16-bit number, -1 would become 65535 and the
    // lookup by -1 would miss.
    EXPECT_EQ(availability.GetRow(-1, 400)->MissionId, -1);
    EXPECT_TRUE(folder.Messages().empty());
}

TEST(Loading, DuplicateKeysStayAndFindGivesTheFirst)
{
    test::DataFolder folder;
    folder.WriteTable("[Infantry]",
                      {Infantry(430, 3, "first"), Infantry(440, 3), Infantry(430, 3, "second")});
    InfantryTableClass infantry(2);
    // Both rows with id 430 are counted, so GetCount gives the rows read and not the number of
    // different ids.
    EXPECT_EQ(infantry.GetCount(), 3);
    ASSERT_NE(infantry.Find(430), nullptr);
    EXPECT_EQ(infantry.Find(430)->Name, "first");
    // A miss walks the whole list: the current row is then the last one.
    EXPECT_EQ(infantry.Find(999), nullptr);
    ASSERT_NE(infantry.currentRow, nullptr);
    EXPECT_EQ(infantry.currentRow->Name, "second");

    // The same rule in a table of another kind. The last column falls from 2 to 1, so the row
    // found is the first one stored and not the one with the lowest value there.
    folder.WriteTable("[MissionEndCondition]", {{5, 10, "a.avi", 2}, {5, 20, "b.avi", 1}});
    MissionEndConditionTableClass ends(20);
    ASSERT_NE(ends.Find(5), nullptr);
    EXPECT_EQ(ends.Find(5)->MissionEndConditionId, 10);
    EXPECT_EQ(ends.Find(6), nullptr);
}

TEST(Loading, IndexedLookups)
{
    test::DataFolder folder;
    DbWriterClass writer;
    writer.AddTable(*FindTableSchema("[Mission]"));
    writer.AddTable(*FindTableSchema("[MissionBriefing]"));
    // Rows one and three share mission 3 and army 400 and differ in map and money, so the lookups
    // below show that the earlier one wins. The second row differs in its army, 380.
    writer.AddRow("[Mission]", {3, 1, "first.map", "first.tle", 1, 1, 400, 3000, "m.sid"});
    writer.AddRow("[Mission]", {3, 2, "enemy.map", "enemy.tle", 2, 2, 380, 5000, "m.sid"});
    writer.AddRow("[Mission]", {3, 3, "again.map", "again.tle", 3, 3, 400, 7000, "m.sid"});
    for (int line : {1, 2, 4}) {
        writer.AddRow("[MissionBriefing]", {7, line, "line " + std::to_string(line)});
    }
    writer.AddRow("[MissionBriefing]", {7, 1, "duplicate"});
    folder.Write(1, writer);

    MissionTableClass missions(15);
    ASSERT_NE(missions.GetRow(3, 400), nullptr);
    EXPECT_EQ(missions.GetRow(3, 400)->Map, "first.map");
    EXPECT_EQ(missions.GetRow(3, 380)->Money, 5000);
    // Each half of the key is missed in turn: mission 3 has no army 350, and army 400 has no
    // mission 4.
    EXPECT_EQ(missions.GetRow(3, 350), nullptr);
    EXPECT_EQ(missions.GetRow(4, 400), nullptr);
    // GetFirstMap and GetFirstTile take no argument; they look up the mission held in
    // theMissionNumber. For a mission without rows, such as 9, they give an empty text.
    test::ScopedGlobal<int32_t> mission{theMissionNumber, 3};
    EXPECT_EQ(missions.GetFirstMap(), "first.map");
    EXPECT_EQ(missions.GetFirstTile(), "first.tle");
    mission.Set(9);
    EXPECT_EQ(missions.GetFirstMap(), "");
    EXPECT_EQ(missions.GetFirstTile(), "");

    MissionBriefingTableClass briefing(19);
    ASSERT_NE(briefing.GetRow(7, 1), nullptr);
    EXPECT_EQ(briefing.GetRow(7, 1)->Contents, "line 1");
    EXPECT_NE(briefing.GetRow(7, 2), nullptr);
    EXPECT_EQ(briefing.GetRow(7, 3), nullptr);
    EXPECT_NE(briefing.GetRow(7, 4), nullptr);
    EXPECT_EQ(briefing.GetRow(8, 1), nullptr);
}

TEST(Loading, ScenarioRowsAreKeyedByReadOrder)
{
    test::DataFolder folder;
    // The stored ids 7, 3, 5 are neither sorted nor equal to their positions, so a list key taken
    // from the id could not pass for one taken from the read order.
    folder.WriteTable("[Scenario]", {{7, "seven"}, {3, "three"}, {5, "five"}});
    ScenarioTableClass scenarios(18);
    std::vector<int32_t> keys;
    auto pos = scenarios.GetHeadPosition();
    while (pos) {
        // The -1 is no valid position, so a GetNext that failed to fill in the key would show up
        // in the comparison. GetNext also moves pos on, and the loop ends when it becomes null.
        int32_t key = -1;
        scenarios.GetNext(pos, &key);
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 1, 2}));
    // Find compares the scenario's stored id and not its list key: 3 is found although the keys
    // end at 2, and 0 is not found although a row has key 0.
    ASSERT_NE(scenarios.Find(3), nullptr);
    EXPECT_EQ(scenarios.Find(3)->ScenarioName, "three");
    EXPECT_EQ(scenarios.Find(0), nullptr);
    EXPECT_EQ(scenarios.loadCounter, 3);
}

TEST(Loading, FindByNameIsExactAndFirst)
{
    test::DataFolder folder;
    // Windows 7 and 9 share a name. They differ in their ids, so the check on WindowId tells which
    // of them was found.
    folder.WriteTable("[Window]", {{7, "MapOneWindow", 1, 0, 19, 513, 461, 0, 1, 1, 0, 0},
                                   {8, "RadorWindow", 3, 488, 369, 146, 105, 1, 0, 0, 0, 0},
                                   {9, "MapOneWindow", 1, 5, 5, 5, 5, 2, 0, 0, 0, 0}});
    WindowDefineTableClass windows(1);
    ASSERT_NE(windows.FindByName("MapOneWindow"), nullptr);
    EXPECT_EQ(windows.FindByName("MapOneWindow")->WindowId, 7);
    EXPECT_EQ(windows.FindByName("maponewindow"), nullptr);
    EXPECT_EQ(windows.FindByName("MapOneWindow "), nullptr);
    // The qualified call reaches the base class lookup, which goes by list key. RadorWindow has
    // window id 8 but was read second, so its key there is 1.
    EXPECT_EQ(windows.ObjectListClass::Find(1), windows.FindByName("RadorWindow"));

    WindowDefineClass copy;
    copy.CopyFrom(*windows.FindByName("RadorWindow"));
    EXPECT_EQ(copy.WindowName, "RadorWindow");
    EXPECT_EQ(copy.StartX, 488);

    // The table exists here but has no rows. Loading it must stay silent, unlike a table or file
    // that is missing, which gives a message.
    folder.WriteTable("[Window]", {});
    WindowDefineTableClass empty(1);
    EXPECT_EQ(empty.FindByName("MapOneWindow"), nullptr);
    EXPECT_TRUE(folder.Messages().empty()) << "an empty table is no error";
}

TEST(Loading, MissingDatabaseGivesOneMessagePerTableAndEmptyLoaders)
{
    test::DataFolder folder;
    GameDataClass data;
    // Twenty start-up tables, none of whose files exists.
    ASSERT_EQ(folder.Messages().size(), 20u);
    for (const std::string& m : folder.Messages()) {
        EXPECT_EQ(m, "unable to open database file");
    }
    // The nine kind tables stay in the registry even when nothing could be loaded into them.
    // Lookups can then go through the registry and the global pointers and get null or an empty
    // text, with no check for a table that is not there.
    EXPECT_EQ(data.GetCount(), 9);
    EXPECT_EQ(data.GetRow(2, 430), nullptr);
    EXPECT_EQ(theMissionTable->GetRow(1, 400), nullptr);
    EXPECT_EQ(theUnitArchitectureTable->GetRow(1, 400), nullptr);
    EXPECT_EQ(theWindowDefineTable->FindByName("MapOneWindow"), nullptr);
    EXPECT_EQ(theScenarioTable->Find(1), nullptr);
    EXPECT_EQ(theAITable->Find(1), nullptr);
    EXPECT_EQ(theMissionTable->GetFirstMap(), "");
}

TEST(Loading, DamagedFilesAndMissingColumnsAreReported)
{
    test::DataFolder folder;
    // The file exists but its content is foreign, so the message differs from that for a missing
    // file. The loader must still end up usable, with no rows.
    folder.dir.Write("Data1.rsc", std::string("this is not a database at all, just text"));
    InfantryTableClass notDatabase(2);
    EXPECT_EQ(notDatabase.GetCount(), 0);
    ASSERT_EQ(folder.Messages().size(), 1u);
    EXPECT_EQ(folder.Messages()[0], "file is not a database");

    DbWriterClass writer;
    // The table has its id column and a row, but not the other columns the loader asks for. The
    // row with id 430 is not taken over in part: the count stays 0, and the message names one
    // missing column, without its brackets.
    writer.AddTable("[Infantry]", {{"[Infantry]", DaoFieldType::Short}});
    writer.AddRow("[Infantry]", {430});
    folder.Write(1, writer);
    InfantryTableClass missingColumns(2);
    EXPECT_EQ(missingColumns.GetCount(), 0);
    ASSERT_EQ(folder.Messages().size(), 2u);
    EXPECT_EQ(folder.Messages()[1], "no such column: Ownedby");
}

// A value that does not fit its column stops the reading of the table with one message;
// the rows read before it stay.
TEST(Loading, ErrorWhileMovingKeepsTheRowsRead)
{
    test::DataFolder folder;
    std::vector<DbValue> bad = Infantry(450, 3);
    // A Byte column holds 0 to 255, so 300 is out of range. It must be refused and not wrapped, as
    // its low byte would give the believable speed 300 - 256 = 44.
    bad[4] = 300; // "[Speed]" is a Byte column
    std::vector<DbValue> text = Infantry(460, 3);
    text[2] = "lots"; // "[Enegy]"
    // The bad row is third of five. Reading ends there, so the valid 460 behind it is not loaded,
    // and the text in the fifth row, a second error, is not reported: there is one message. The
    // number in that message counts records from 1.
    folder.WriteTable("[Infantry]", {Infantry(430, 3), Infantry(440, 3), bad, Infantry(460, 3), text});
    InfantryTableClass infantry(2);
    EXPECT_EQ(infantry.GetCount(), 2);
    EXPECT_NE(infantry.Find(440), nullptr);
    EXPECT_EQ(infantry.Find(460), nullptr);
    ASSERT_EQ(folder.Messages().size(), 1u);
    EXPECT_EQ(folder.Messages()[0], "[Infantry]: record 3, column [Speed]: 300 is not a value of type Byte");
}

// A damaged page in the middle of a table: the engine fails while moving.
TEST(Loading, DamagedPageWhileMovingKeepsTheRowsRead)
{
    test::DataFolder folder;
    std::vector<std::vector<DbValue>> rows;
    // The names alone take 400 x 57 = 22800 bytes, which spreads the table over several pages of
    // 4096 bytes. The damage below can then hit some rows and leave others readable.
    for (int i = 0; i < 400; ++i) {
        rows.push_back(Infantry(i, 3, "a name long enough to fill the pages of the table quickly"));
    }
    folder.WriteTable("[Infantry]", rows);
    std::vector<uint8_t> bytes = folder.dir.Read("Data1.rsc");
    // With more than three pages, the last one is well away from the start of the file. Damage at
    // the start would keep the table from opening at all, and no row would be read before the
    // error.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // The last page holds the last rows of the table (written in one go, in order): make
    // its b-tree page type invalid.
    bytes[bytes.size() - 4096] = 0x55;
    folder.dir.Write("Data1.rsc", bytes);
    InfantryTableClass infantry(2);
    // How many rows fit on a page is left to the engine, so only the bounds are checked: some rows
    // were read before the damaged page, and not all 400.
    EXPECT_GT(infantry.GetCount(), 0);
    EXPECT_LT(infantry.GetCount(), 400);
    ASSERT_EQ(folder.Messages().size(), 1u);
    EXPECT_NE(folder.Messages()[0].find("malformed"), std::string::npos) << folder.Messages()[0];
}

TEST(Loading, KoreanAndLongTextArriveByteExactInKsc)
{
    test::DataFolder folder;
    const std::string korean = "지구의 승리";
    std::string longText;
    // The length is measured after conversion, since that is what the loader delivers. At 300
    // bytes or more, the text would not fit a buffer of 256 bytes or a length kept in one byte.
    while (platform::Utf8ToKsc(longText).size() < 300) {
        longText += "외계인을 물리쳐라. ";
    }
    folder.WriteTable("[MissionName]", {{1, korean}, {2, longText}});
    MissionNameTableClass names(21);
    // KS C 5601: two bytes per syllable, one per space.
    const std::string expected = "\xC1\xF6\xB1\xB8\xC0\xC7 \xBD\xC2\xB8\xAE";
    // The five syllables and the space make 5 x 2 + 1 = 11 bytes, against 5 x 3 + 1 = 16 in the
    // UTF-8 that was stored. An unconverted text would fail on its length alone.
    ASSERT_NE(names.Find(1), nullptr);
    EXPECT_EQ(names.Find(1)->MissionName, expected);
    ASSERT_NE(names.Find(2), nullptr);
    EXPECT_GT(names.Find(2)->MissionName.size(), 255u);
    // Comparing the whole text with the converter's own result, and converting it back below,
    // shows a cut or a split syllable at any place in it.
    EXPECT_EQ(names.Find(2)->MissionName, platform::Utf8ToKsc(longText));
    EXPECT_EQ(platform::KscToUtf8(names.Find(2)->MissionName), longText);
}

// Texts without a byte above 127 are the same in both codes and arrive as they are stored.
TEST(Loading, AsciiTextArrivesAsStored)
{
    test::DataFolder folder;
    std::string ascii;
    // Covers the codes 1 to 127, control characters included; zero is left out.
    for (int c = 1; c < 128; ++c) {
        ascii += static_cast<char>(c);
    }
    // One syllable after plain text is enough to require conversion of the whole value: its three
    // UTF-8 bytes become the two bytes C1 F6, and "plain" stays as it is.
    folder.WriteTable("[MissionName]", {{1, ascii}, {2, "plain" + std::string("\xEC\xA7\x80")}});
    MissionNameTableClass names(21);
    ASSERT_NE(names.Find(1), nullptr);
    EXPECT_EQ(names.Find(1)->MissionName, ascii);
    EXPECT_EQ(platform::Utf8ToKsc(ascii), ascii) << "the converter agrees";
    ASSERT_NE(names.Find(2), nullptr);
    EXPECT_EQ(names.Find(2)->MissionName, "plain\xC1\xF6") << "one syllable still goes through the converter";
}

// The registry's loaders share one connection per database file; a loader made on its own
// opens its file itself.
TEST(GameData, EachDatabaseFileOpensOncePerLoad)
{
    test::DataFolder folder;
    ContentBuild build;
    build.dir = folder.dir.Path() + "/";
    BuildDatabases(build);
    // The message after << is evaluated only when the check fails, that is when errors has an
    // entry, so front() is not called on an empty list.
    ASSERT_TRUE(build.errors.empty()) << build.errors.front();
    // OpenCount is a running total, so the test works with differences. It is taken after
    // BuildDatabases, which keeps any opening done there out of the numbers.
    const int64_t before = platform::DbConnection::OpenCount();
    {
        GameDataClass data;
        EXPECT_EQ(platform::DbConnection::OpenCount() - before, 3) << "Data1.rsc, Data2.rsc and Data3.rsc";
        EXPECT_NE(data.GetRow(2, 430), nullptr);
        // Made while the registry is still alive, and still it does not join the registry's
        // connections: the count goes from 3 to 4.
        MissionNameTableClass alone(21);
        EXPECT_EQ(platform::DbConnection::OpenCount() - before, 4);
        EXPECT_NE(alone.GetCount(), 0);
    }
    EXPECT_TRUE(folder.Messages().empty()) << folder.Messages().front();
}

TEST(GameData, RegistryOrderAndLookups)
{
    test::DataFolder folder;
    DbWriterClass writer;
    for (const char* t : {"[Infantry]", "[Enviornment]", "[Bridge]", "[Ship]"}) {
        writer.AddTable(*FindTableSchema(t));
    }
    writer.AddRow("[Infantry]", Infantry(430, 3));
    // A scenery row has 27 columns. All are 0 except the id in the first, and the same vector
    // serves both [Enviornment] and [Bridge] after its id is changed.
    std::vector<DbValue> scenery(27, DbValue(0));
    scenery[0] = 1050;
    writer.AddRow("[Enviornment]", scenery);
    scenery[0] = 1200;
    writer.AddRow("[Bridge]", scenery);
    folder.Write(1, writer);
    GameDataClass data;
    std::vector<int32_t> keys;
    auto pos = data.GetHeadPosition();
    while (pos) {
        int32_t key = -1;
        data.GetNext(pos, &key);
        keys.push_back(key);
    }
    // The list holds the kinds 2 to 9 and then 24, the bridges, so its keys have a gap and cannot
    // be used as positions.
    EXPECT_EQ(keys, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 24}));
    // Walking the list does not set lastKindTable: it is still null before the first lookup by
    // kind.
    EXPECT_EQ(data.lastKindTable, nullptr);
    ASSERT_NE(data.GetRow(2, 430), nullptr);
    // The pointers are compared, not the values: the registry hands out the row held by the global
    // table and not a copy.
    EXPECT_EQ(data.GetRow(2, 430), theInfantryTable->Find(430));
    ASSERT_NE(data.GetRow(9, 1050), nullptr);
    EXPECT_EQ(data.GetRow(9, 1050)->Id, 1050);
    ASSERT_NE(data.GetRow(24, 1200), nullptr);
    EXPECT_EQ(data.GetRow(24, 1200)->Energy, 0);
    // Null has two causes here. 10 and 0 are not kinds in the registry's list, whereas 431 is an
    // id missing from a table that is there.
    EXPECT_EQ(data.GetRow(10, 5004), nullptr);
    EXPECT_EQ(data.GetRow(0, 1), nullptr);
    EXPECT_EQ(data.GetRow(2, 431), nullptr);
    ASSERT_NE(data.GetTable(8), nullptr);
    EXPECT_EQ(data.GetTable(8)->TableNumber, 8);
    // 15 is the number of the mission table. It is made by the registry but reached through
    // theMissionTable, so asking for it by kind gives null.
    EXPECT_EQ(data.GetTable(15), nullptr);
    EXPECT_NE(theMissionTable, nullptr);
}

// Kept outside the test because the watcher is a plain function pointer and can carry no state of
// its own. The test clears both lists before it sets the watcher.
std::vector<int32_t> theMade;
std::vector<int32_t> theDeleted;

void RecordTable(int32_t table, int created)
{
    (created ? theMade : theDeleted).push_back(table);
}

// The registry makes its tables in the order the database files are read, the sprite
// catalogue (-1) last, and deletes them in an order of its own, the nine kind tables of its
// list last. Each table on an empty database reports its own table missing, in the order
// of creation.
TEST(GameData, TablesAreMadeAndDeletedInTheirOrders)
{
    test::DataFolder folder;
    DbWriterClass other;
    // All three files open and hold a table, but none that a loader wants. Each loader so fails on
    // its own table and not on the file, and the message names it.
    other.AddTable("[Other]", {{"[Id]", DaoFieldType::Short}});
    for (int d = 1; d <= 3; ++d) {
        folder.Write(d, other);
    }
    theMade.clear();
    theDeleted.clear();
    theTableWatcher = &RecordTable;
    // Made and deleted in one statement, so that both orders are recorded while the watcher is
    // set. It is reset right after, or later tests that make tables would go on adding to these
    // lists.
    delete new GameDataClass;
    theTableWatcher = nullptr;
    EXPECT_EQ(theMade, (std::vector<int32_t>{23, 18, 22, 20, 1,  2,  3,  4,  5, 6, 7,
                                             8,  9,  24, 12, 13, 14, 15, 21, 0, -1}));
    EXPECT_EQ(theDeleted, (std::vector<int32_t>{1,  -1, 0, 12, 13, 14, 15, 20, 22, 23, 21,
                                                18, 2,  3, 4,  5,  6,  7,  8,  9,  24}));
    // The names follow theMade number for number, from 23 for MissionStartPosition to 0 for
    // UnitArchitecture. The last entry there, -1, has no name here because the sprite catalogue
    // reports no missing table: 21 creations, 20 messages.
    const std::vector<std::string> kTables = {"MissionStartPosition",
                                              "Scenario",
                                              "DarkCurtain",
                                              "MissionEndCondition",
                                              "Window",
                                              "Infantry",
                                              "AirCraft",
                                              "Building",
                                              "Vehicle",
                                              "Weapon",
                                              "SeaBuilding",
                                              "Ship",
                                              "Enviornment",
                                              "Bridge",
                                              "ai",
                                              "Strategy",
                                              "Tatics",
                                              "Mission",
                                              "MissionName",
                                              "UnitArchitecture"};
    ASSERT_EQ(folder.Messages().size(), kTables.size());
    for (size_t i = 0; i < kTables.size(); ++i) {
        EXPECT_EQ(folder.Messages()[i], "no such table: " + kTables[i]) << i;
    }
}

TEST(GameData, DestructorClearsThePointers)
{
    test::DataFolder folder;
    {
        GameDataClass data;
        EXPECT_NE(theWindowDefineTable, nullptr);
        EXPECT_NE(theBuildingTable, nullptr);
    }
    // Checked after the inner block, where the registry is already destroyed. The global pointers
    // must be null by then, or code that tests them would go on to use deleted tables.
    EXPECT_EQ(theWindowDefineTable, nullptr);
    EXPECT_EQ(theUnitArchitectureTable, nullptr);
    EXPECT_EQ(theScenarioTable, nullptr);
    EXPECT_EQ(theBuildingTable, nullptr);
    EXPECT_EQ(theInfantryTable, nullptr);
}

// The default content loads without a message and has what a game needs.
TEST(GameData, DefaultContentLoads)
{
    test::DataFolder folder;
    ContentBuild build;
    build.dir = folder.dir.Path() + "/";
    BuildDatabases(build);
    ASSERT_TRUE(build.errors.empty()) << build.errors.front();
    const test::DataFolder& messages = folder;
    {
        GameDataClass data;
        EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
        for (int table : {2, 3, 4, 5, 6, 7, 8, 9, 24}) {
            EXPECT_GT(data.GetTable(table)->GetCount(), 0) << table;
        }
        for (int mission : {1, 15, 101, 115}) {
            EXPECT_NE(theMissionTable->GetRow(mission, 400), nullptr) << mission;
            EXPECT_NE(theMissionTable->GetRow(mission, 380), nullptr) << mission;
            EXPECT_NE(theMissionNameTable->Find(mission), nullptr) << mission;
            EXPECT_NE(theDarkCurtainTable->Find(mission), nullptr) << mission;
            EXPECT_NE(theMissionEndConditionTable->Find(mission), nullptr) << mission;
            EXPECT_NE(theMissionStartPositionTable->Find(mission), nullptr) << mission;
        }
        // Runs through the eight army codes 350, 360 and so on up to 420. Mission 1000 needs a row
        // for each of them in both tables.
        for (int army = 350; army <= 420; army += 10) {
            EXPECT_NE(theMissionTable->GetRow(1000, army), nullptr) << army;
            EXPECT_NE(theUnitArchitectureTable->GetRow(1000, army), nullptr) << army;
        }
        for (const char* name :
             {"SystemBarWindow", "RadorWindow", "MapOneWindow", "MapTwoWindow", "MapThreeWindow",
              "MapFourWindow", "ChooseCountryWindow", "ExitAskWindow", "SystemWindow"}) {
            EXPECT_NE(theWindowDefineTable->FindByName(name), nullptr) << name;
        }
        // Every mission row names rows of the computer player tables.
        for (const ObjectBaseClass* r : test::RowsOf(*theMissionTable->GetIndex())) {
            // The list gives its rows as the base type. The cast is unchecked and right only
            // because the mission table's index holds mission rows; the cast to DataRowClass below
            // relies on the kind tables in the same way.
            const MissionRowClass* m = static_cast<const MissionRowClass*>(r);
            EXPECT_NE(theAITable->Find(m->AIKind), nullptr) << m->Mission;
            EXPECT_NE(theStrategyTable->Find(m->Strategy), nullptr) << m->Mission;
            EXPECT_NE(theTaticsTable->Find(m->Tatics), nullptr) << m->Mission;
        }
        // Every weapon a kind names exists.
        for (int table : {2, 3, 4, 5, 7, 8}) {
            for (const ObjectBaseClass* r : test::RowsOf(*data.GetTable(table))) {
                const DataRowClass* row = static_cast<const DataRowClass*>(r);
                for (int weapon : {row->Weapon1, row->Weapon2}) {
                    // A weapon number of 0 means that the slot is empty and is let through. Any
                    // other number must be an id in table 6, the weapons.
                    EXPECT_TRUE(weapon == 0 || data.GetRow(6, weapon))
                        << table << " " << row->Id << " " << weapon;
                }
            }
        }
        EXPECT_EQ(theScenarioTable->GetCount(), 4);
    }
}
