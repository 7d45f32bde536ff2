// The mission sprite loading: which sets land under which keys, from which files, for the
// default missions and for hand-made databases that reach every special case.
#include "data/DataTestEnv.h"

#include "core/ResourcePack.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/UnitArchitectureTable.h"
#include "map/MapGrid.h"
#include "map/MissionSprites.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/WorldFixtures.h"
#include "tools/content/Content.h"
#include "tools/content/KindSprites.h"
#include "tools/content/PackWriter.h"
#include "tools/content/SpriteIdWriter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <strings.h>

namespace {

using Key = std::pair<int32_t, int32_t>; // catalogue row, column

// Every key of the catalogue, failing on a key or a set met twice.
std::set<Key> CatalogueKeys()
{
    std::set<Key> keys;
    std::set<const ObjectBaseClass*> sets;
    ObjectListClass::Position rowPos = theSpriteCatalog->Rows().GetHeadPosition();
    while (rowPos) {
        int32_t row = 0;
        const ObjectListClass* items =
            static_cast<const ObjectListClass*>(theSpriteCatalog->Rows().GetNext(rowPos, &row));
        ObjectListClass::Position pos = items->GetHeadPosition();
        while (pos) {
            int32_t column = 0;
            const ObjectBaseClass* set = items->GetNext(pos, &column);
            EXPECT_TRUE(keys.insert({row, column}).second) << "loaded twice: " << row << "/" << column;
            EXPECT_TRUE(sets.insert(set).second) << "one set under two keys: " << row << "/" << column;
        }
    }
    return keys;
}

const SpriteSetClass* SetAt(int32_t row, int32_t column)
{
    return static_cast<const SpriteSetClass*>(theSpriteCatalog->Get(row, column));
}

// The kinds whose sets follow availability, by column: written out from the table of
// kinds, not taken from the loader's table.
struct KindColumn {
    const char* column;
    int32_t category;
    int32_t kind;
};
const KindColumn kKindColumns[] = {
    {"[EarthConstructionTruck]", 5, 720},
    {"[EarthBase]", 4, 70},
    {"[EarthPowerPlant]", 4, 150},
    {"[EarthTrainingCenter]", 4, 280},
    {"[EarthSoldier]", 2, 430},
    {"[CableGuy]", 2, 440},
    {"[EarthHelperGenerator]", 4, 270},
    {"[EarthConstructionRobot]", 5, 530},
    {"[EarthAmbulance]", 5, 540},
    {"[EarthRepairTruck]", 5, 550},
    {"[EarthMoonStoneRobot]", 5, 610},
    {"[EarthWarFactory]", 4, 180},
    {"[PatriotTruck]", 5, 560},
    {"[EarthTank]", 5, 570},
    {"[EarthAPC]", 5, 580},
    {"[TomahawkTruck]", 5, 600},
    {"[CaterpillarFactory]", 4, 290},
    {"[Caterpillar]", 5, 590},
    {"[AirCraftTorret]", 4, 260},
    {"[AirCraftFactory]", 4, 300},
    {"[Falcon]", 3, 10},
    {"[Cobra]", 3, 20},
    {"[SuperFortress]", 3, 30},
    {"[AlienConstructionTruck]", 5, 620},
    {"[AlienBase]", 4, 80},
    {"[AlienPowerPlant]", 4, 220},
    {"[AlienTrainingCenter]", 4, 210},
    {"[AlienSoldier]", 2, 450},
    {"[AlienMachineSoldier]", 2, 460},
    {"[AlienHelperGenerator]", 4, 90},
    {"[AlienConstructorRobot]", 5, 630},
    {"[AlienAmbulance]", 5, 640},
    {"[AlienRepairTruck]", 5, 730},
    {"[AlienMoonStoneRobot]", 5, 710},
    {"[AlienWarFactory]", 4, 140},
    {"[QuirkPulser]", 5, 660},
    {"[AlienTank]", 5, 670},
    {"[AlienAPC]", 5, 680},
    {"[AntiGravitationLauncher]", 5, 700},
    {"[WalkerMami]", 4, 200},
    {"[Walker]", 5, 690},
    {"[AlienAirDefenseTorret]", 4, 120},
    {"[UfoFactory]", 4, 230},
    {"[UfoFighter]", 3, 40},
    {"[Hover]", 3, 50},
    {"[FlyingSaurcer]", 3, 60},
    {"[EarthRadar]", 4, 310},
    {"[AlienRadar]", 4, 240},
    {"[AlienBattleShip]", 8, 980},
    {"[AlienMotorBoat]", 8, 1000},
    {"[AlienNavyPort]", 7, 940},
    {"[AlienSpyRobot]", 3, 65},
    {"[AlienTechnoLab]", 4, 250},
    {"[EarthBattleShip]", 8, 970},
    {"[EarthMotorBoat]", 8, 990},
    {"[EarthNavyPort]", 7, 930},
    {"[EarthSpyZeppelin]", 3, 35},
    {"[EarthTechnoLab]", 4, 100},
    {"[Ram]", 4, 312},
    {"[EarthQuaker]", 5, 725},
    {"[UnderGroundPorter]", 5, 722},
    {"[BigBowl]", 5, 724},
    {"[BigBoss]", 5, 575},
    {"[FlameTongue]", 5, 585},
    {"[CrossFire]", 5, 675},
    {"[MineTank]", 5, 685},
    {"[Enterprise]", 8, 975},
    {"[Odin]", 8, 985},
    {"[EarthTorpedo]", 7, 935},
    {"[AlienTorpedo]", 7, 945},
};
// The effect kinds of each group.
const int32_t kEffects10[] = {5000, 5002, 5003, 5004, 5007, 5008, 5009, 5010, 5011, 5012,
                              5013, 5014, 5015, 5016, 5017, 5018, 5019, 5020, 5021, 5022,
                              5420, 5430, 5400, 5410, 5300, 5305, 5023, 5024};
const int32_t kEffects16[] = {5200, 5201, 5203, 5204, 5205, 5206};
const int32_t kEffects11[] = {5101, 5100, 5102, 5103};
// The building kinds with a bib and a shadow of their own.
const int32_t kOverlaidBuildings[] = {70,  180, 270, 260, 280, 150, 310, 100, 290, 300, 80,
                                      140, 120, 230, 220, 90,  210, 250, 240, 200, 312};

bool IsOverlaid(int32_t kind)
{
    return std::find(std::begin(kOverlaidBuildings), std::end(kOverlaidBuildings), kind) !=
           std::end(kOverlaidBuildings);
}

// Scenery kinds with a shadow file: the trees, the pyramids but 1161, three cyclones.
bool HasShadowFile(int32_t kind)
{
    return (kind >= 1050 && kind <= 1071) || (kind >= 1150 && kind <= 1165 && kind != 1161) ||
           (kind >= 1168 && kind <= 1170);
}

// Every row id of a registered table.
std::vector<std::pair<int32_t, const DataRowClass*>> RowsOfTable(int table)
{
    std::vector<std::pair<int32_t, const DataRowClass*>> rows;
    const DataTableClass* t = theGameData->GetTable(table);
    ObjectListClass::Position pos = t ? t->GetHeadPosition() : nullptr;
    while (pos) {
        int32_t id = 0;
        const ObjectBaseClass* row = t->GetNext(pos, &id);
        rows.push_back({id, static_cast<const DataRowClass*>(row)});
    }
    return rows;
}

// The keys that a mission must end with: its availability rows' kinds, the energy
// barrier, every weapon and bridge, the placed scenery with its shadows, the effects of
// the four groups, the bibs and the shadows.
std::set<Key> ExpectedKeys(int32_t mission, const std::vector<int32_t>& placedScenery)
{
    std::set<Key> keys;
    const ObjectListClass* rows = theUnitArchitectureTable->GetIndex()->GetRow(mission);
    for (const KindColumn& k : kKindColumns) {
        const int flag = UnitArchitectureFlagIndex(k.column);
        EXPECT_GE(flag, 0) << k.column;
        ObjectListClass::Position pos = rows ? rows->GetHeadPosition() : nullptr;
        while (pos) {
            const auto* row = static_cast<const UnitArchitectureRowClass*>(rows->GetNext(pos));
            if (row->Flags[flag] != 0) {
                keys.insert({k.category, k.kind});
            }
        }
    }
    keys.insert({4, 316});
    for (const auto& [id, row] : RowsOfTable(6)) {
        keys.insert({6, id});
    }
    for (const auto& [id, row] : RowsOfTable(24)) {
        keys.insert({24, id});
        if (id % 10 == 0 && id >= 1200 && id <= 1230 && row->Required != 0) {
            keys.insert({25, id});
        }
    }
    for (int32_t kind : placedScenery) {
        keys.insert({9, kind});
        const DataRowClass* row = theGameData->GetRow(9, kind);
        if (HasShadowFile(kind) && row && row->Required != 0) {
            keys.insert({25, kind});
        }
    }
    keys.insert({17, 5500});
    for (int32_t e : kEffects10) {
        keys.insert({10, e});
    }
    for (int32_t e : kEffects16) {
        keys.insert({16, e});
    }
    for (int32_t e : kEffects11) {
        keys.insert({11, e});
    }
    for (const auto& [id, row] : RowsOfTable(4)) {
        if (IsOverlaid(id) && row->Required1 != 0) {
            keys.insert({26, id});
        }
        if (IsOverlaid(id) && row->Required != 0) {
            keys.insert({25, id});
        }
    }
    return keys;
}

// Two sets read from the same file: the same actions, directions, frames and pixels.
bool SameSet(const SpriteSetClass* a, const SpriteSetClass* b)
{
    if (!a || !b || a->actionCount != b->actionCount || a->directionCounts != b->directionCounts ||
        a->frameCounts != b->frameCounts || a->actionKinds != b->actionKinds) {
        return false;
    }
    for (uint32_t s = 0; s < a->actionCount; ++s) {
        for (uint32_t d = 0; d < a->directionCounts[s]; ++d) {
            for (uint32_t f = 0; f < a->frameCounts[s][d]; ++f) {
                const SurfaceImageClass& x = *a->frames[s][d][f].pixelImage;
                const SurfaceImageClass& y = *b->frames[s][d][f].pixelImage;
                if (x.pixelBytes != y.pixelBytes ||
                    std::memcmp(x.pixels, y.pixels, static_cast<size_t>(x.pixelBytes))) {
                    return false;
                }
            }
        }
    }
    return true;
}

// A map grid holding owned records at the given sprite-id places.
std::unique_ptr<MapGridClass> GridWithRecords(const std::vector<std::pair<int32_t, int32_t>>& places)
{
    auto grid = std::make_unique<MapGridClass>();
    grid->ownedRecords = new MapObjectListClass;
    grid->plainRecords = new MapObjectListClass;
    for (size_t i = 0; i < places.size(); ++i) {
        auto* record = new MapObjectRecordClass;
        record->spriteIdRow = places[i].first;
        record->spriteIdColumn = places[i].second;
        grid->ownedRecords->Add(static_cast<int32_t>(i), record);
    }
    return grid;
}

// The current pack for the life of a test.
class PackFixture {
public:
    explicit PackFixture(const std::string& path)
    {
        EXPECT_EQ(theResourcePack->Open(path), 1) << theResourcePack->LastError();
    }
    ~PackFixture()
    {
        theResourcePack->Close();
        delete theResourcePack;
    }
    PackFixture(const PackFixture&) = delete;
    PackFixture& operator=(const PackFixture&) = delete;

private:
    test::ScopedGlobal<ResourcePackClass*> pack_{theResourcePack, new ResourcePackClass};
};

// ---- The default missions -----------------------------------------------------------------

TEST(MissionSprites, EveryDefaultMissionLoadsTheSetsItsRowsAsk)
{
    test::DefaultGameData data;
    PackFixture pack(test::ContentDir() + "Data4.rsc");
    test::ScopedGlobal<int32_t> mission{theMissionNumber};
    // The map places forty trees of one kind, a pyramid without a shadow, a rock, a comet and
    // a building; one record names no entry.
    const int16_t kScenery[] = {1052, 1161, 1141, 1166};
    std::vector<std::pair<int32_t, int32_t>> places;
    for (int16_t kind : kScenery) {
        int32_t group = 0;
        int32_t index = 0;
        ASSERT_TRUE(FindDefaultSpriteId(9, kind, &group, &index));
        for (int n = 0; n < (kind == 1052 ? 40 : 1); ++n) {
            places.push_back({group, index});
        }
    }
    int32_t group = 0;
    int32_t index = 0;
    ASSERT_TRUE(FindDefaultSpriteId(4, 70, &group, &index));
    places.push_back({group, index});
    places.push_back({99, 0});
    auto grid = GridWithRecords(places);
    test::ScopedGlobal<MapGridClass*> mapGrid{theMapGrid, grid.get()};
    std::unique_ptr<SpriteSetClass> fallback(new SpriteSetClass(kFallbackSpriteFile));
    ASSERT_GT(fallback->actionCount, 0u);

    for (int mission : DefaultMissionNumbers()) {
        theMissionNumber = mission;
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        ASSERT_EQ(theSpriteCatalog->spriteIdTable->Read(DefaultMissionFileNames(mission).spriteIds.c_str()),
                  1);
        MissionSpritesClass::LoadEffectSprites(17); // the map loader's ore, before the map
        MissionSpritesClass::LoadMissionSprites();
        const std::set<Key> keys = CatalogueKeys();
        EXPECT_EQ(keys, ExpectedKeys(mission, {1052, 1161, 1141, 1166})) << "mission " << mission;
        // Every file is in the default content: no set is empty.
        for (const Key& k : keys) {
            EXPECT_GT(SetAt(k.first, k.second)->actionCount, 0u) << k.first << "/" << k.second;
        }
        // The weapons that no file names fall back to the tank.
        for (int32_t weapon : {755, 860, 920, 1040}) {
            EXPECT_TRUE(SameSet(SetAt(6, weapon), fallback.get())) << weapon;
        }
        EXPECT_FALSE(SameSet(SetAt(6, 740), fallback.get()));
        theSpriteCatalog->UnloadGameSprites();
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = nullptr;
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

TEST(MissionSprites, TheContentHoldsEverySetTheLoadingNames)
{
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(test::ContentDir() + "Data4.rsc"), 1);
    const std::vector<std::string> names = MissionSpriteFileNames();
    EXPECT_EQ(names.size(), 262u);
    for (const std::string& name : names) {
        EXPECT_GE(pack.Find(name.c_str()), 0) << name;
    }
}

// ---- Hand-made games ----------------------------------------------------------------------

// The file expected under a catalogue key ("none" for no set).
struct FileCase {
    Key key;
    const char* file;
};

// A pack in which the set of every file the loading may name has one frame whose width is
// the file's number, so a loaded set tells which file it came from.
class LabelledPack {
public:
    explicit LabelledPack(const test::ScratchDir& dir)
    {
        PackWriterClass writer;
        names_ = MissionSpriteFileNames();
        for (size_t i = 0; i < names_.size(); ++i) {
            // The label in every frame; ten sequences of eight directions, so that the sets
            // of every kind serve the turning rules of the mission load.
            SpriteSetSource source;
            SpriteFrameSource frame;
            frame.record = FrameRecord(static_cast<int32_t>(i) + 1, 1);
            SpriteActionSource action;
            action.kindName = "Stand";
            action.directions.assign(8, {frame});
            source.actions.assign(10, action);
            EXPECT_TRUE(writer.AddEntry(names_[i], WriteSpriteSet(source)));
        }
        EXPECT_TRUE(writer.WriteFile(dir.File("Data4.rsc")));
    }
    // The file the set at the key was read from; "" for an empty set, "none" for no set.
    std::string FileAt(int32_t row, int32_t column) const
    {
        const SpriteSetClass* set = SetAt(row, column);
        if (!set) {
            return "none";
        }
        const SpriteFrameClass* f = set->GetFrame(0, 0, 0);
        return f && f->width >= 1 && static_cast<size_t>(f->width) <= names_.size() ? names_[f->width - 1]
                                                                                    : "";
    }
    void ExpectFiles(std::initializer_list<FileCase> cases) const
    {
        for (const FileCase& c : cases) {
            EXPECT_EQ(FileAt(c.key.first, c.key.second), c.file) << c.key.first << "/" << c.key.second;
        }
    }

private:
    std::vector<std::string> names_;
};

std::vector<DbValue> RowOf(const char* table, const std::vector<std::pair<const char*, int>>& values)
{
    const TableSchema* schema = FindTableSchema(table);
    std::vector<DbValue> row(static_cast<size_t>(schema->columnCount), DbValue(0));
    for (const auto& [column, value] : values) {
        bool found = false;
        for (int i = 0; i < schema->columnCount; ++i) {
            if (std::strcmp(schema->columns[i].name, column) == 0) {
                row[static_cast<size_t>(i)] = DbValue(value);
                found = true;
            }
        }
        EXPECT_TRUE(found) << table << " " << column;
    }
    return row;
}

std::vector<DbValue> Availability(int mission, int country, const std::vector<const char*>& flags)
{
    std::vector<std::pair<const char*, int>> values = {{"[MissionId]", mission}, {"[CountryType]", country}};
    for (const char* f : flags) {
        values.push_back({f, 1});
    }
    return RowOf("[UnitArchitecture]", values);
}

class HandMadeGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbWriterClass db;
        for (const char* t : {"[UnitArchitecture]", "[Building]", "[Bridge]", "[Weapon]", "[Enviornment]"}) {
            db.AddTable(*FindTableSchema(t));
        }
        // Mission 7: one side may have soldiers, the other alien tanks. Mission 8: only
        // cable guys. Mission 9: a row with every flag clear. Mission 10 has no rows.
        db.AddRow("[UnitArchitecture]", Availability(7, 400, {"[EarthSoldier]"}));
        db.AddRow("[UnitArchitecture]", Availability(7, 380, {"[AlienTank]"}));
        db.AddRow("[UnitArchitecture]", Availability(8, 400, {"[CableGuy]"}));
        db.AddRow("[UnitArchitecture]", Availability(9, 400, {}));
        // A barricade asking for both overlays, a base asking only for its shadow, a radar
        // asking for both.
        db.AddRow("[Building]",
                  RowOf("[Building]", {{"[Building]", 105}, {"[Required]", 1}, {"[Required1]", 1}}));
        db.AddRow("[Building]",
                  RowOf("[Building]", {{"[Building]", 70}, {"[Required]", 1}, {"[Required1]", 0}}));
        db.AddRow("[Building]",
                  RowOf("[Building]", {{"[Building]", 240}, {"[Required]", 1}, {"[Required1]", 1}}));
        db.AddRow("[Bridge]", RowOf("[Bridge]", {{"[BridgeId]", 1200}, {"[Required]", 1}}));
        db.AddRow("[Bridge]", RowOf("[Bridge]", {{"[BridgeId]", 1210}, {"[Required]", 0}}));
        db.AddRow("[Bridge]", RowOf("[Bridge]", {{"[BridgeId]", 1240}, {"[Required]", 1}}));
        for (int weapon : {740, 750, 780, 880, 1010, 755, 860, 920, 1040}) {
            db.AddRow("[Weapon]", RowOf("[Weapon]", {{"[Weapon]", weapon}}));
        }
        db.AddRow("[Enviornment]", RowOf("[Enviornment]", {{"[EnviornmentId]", 1052}, {"[Required]", 1}}));
        db.AddRow("[Enviornment]", RowOf("[Enviornment]", {{"[EnviornmentId]", 1053}, {"[Required]", 0}}));
        db.AddRow("[Enviornment]", RowOf("[Enviornment]", {{"[EnviornmentId]", 1161}, {"[Required]", 1}}));
        folder_.Write(1, db);
        data_ = std::make_unique<GameDataClass>();
        gameData_.Set(data_.get());
        pack_ = std::make_unique<PackFixture>(folder_.dir.File("Data4.rsc"));
        // The scenery the map places: forty trees 1052, one 1053, 1161, 1168 (no row), and
        // one record naming no entry; the plain records are not visited.
        std::vector<std::vector<SpriteIdEntrySource>> ids(2);
        for (const char* member : {"m_Tree3", "m_Tree4", "m_Pyramid12", "m_Cyclon1"}) {
            ids[0].push_back(test::FootprintEntry("EnviornmentDb", member, 1, 1));
        }
        ids[1].push_back(test::FootprintEntry("EnviornmentDb", "m_Tree5", 1, 1));
        ids[1].push_back(test::FootprintEntry("BuildingDb", "m_EarthBase", 1, 1));
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        const std::vector<uint8_t> bytes = WriteSpriteIdFile(ids);
        ASSERT_EQ(theSpriteCatalog->spriteIdTable->Parse(bytes.data(), bytes.size(), nullptr), 1);
        std::vector<std::pair<int32_t, int32_t>> places(40, {0, 0});
        places.insert(places.end(), {{0, 1}, {0, 2}, {0, 3}, {5, 5}, {1, 1}});
        grid_ = GridWithRecords(places);
        auto* plain = new MapObjectRecordClass;
        plain->spriteIdRow = 1; // a tree that only a plain record places
        grid_->plainRecords->Add(0, plain);
        mapGrid_.Set(grid_.get());
    }
    void Load(int mission)
    {
        theMissionNumber = mission;
        MissionSpritesClass::LoadMissionSprites();
    }

    test::DataFolder folder_;
    LabelledPack labels_{folder_.dir};
    // Members go in reverse: the mission number and the grid are put back before the grid,
    // the pack and then the game data go.
    std::unique_ptr<GameDataClass> data_;
    test::ScopedGlobal<GameDataClass*> gameData_{theGameData};
    std::unique_ptr<PackFixture> pack_;
    std::unique_ptr<MapGridClass> grid_;
    test::ScopedGlobal<MapGridClass*> mapGrid_{theMapGrid};
    test::ScopedGlobal<int32_t> mission_{theMissionNumber};
};

TEST_F(HandMadeGame, KindsComeFromTheUnionOfTheMissionsRows)
{
    struct Case {
        int mission;
        std::vector<std::pair<Key, const char*>> kinds; // every key of rows 2 to 8 but (4, 316)
    };
    const Case kCases[] = {
        {7, {{{2, 430}, "e-soldier.spt"}, {{5, 670}, "a-tank.spt"}}},
        {8, {{{2, 440}, "e-soldier.spt"}}},
        {9, {}},
        {10, {}},
    };
    for (const Case& c : kCases) {
        Load(c.mission);
        std::set<Key> kinds;
        for (const Key& k : CatalogueKeys()) {
            if (k.first >= 2 && k.first <= 8 && k.first != 6 && k != Key{4, 316}) {
                kinds.insert(k);
            }
        }
        std::set<Key> expected;
        for (const auto& [key, file] : c.kinds) {
            expected.insert(key);
            EXPECT_EQ(labels_.FileAt(key.first, key.second), file) << c.mission;
        }
        EXPECT_EQ(kinds, expected) << "mission " << c.mission;
        EXPECT_EQ(labels_.FileAt(4, 316), "AlienMine.spt") << "in every mission";
        EXPECT_EQ(labels_.FileAt(24, 1200), "Bridge1.spt") << "whatever the flags";
        EXPECT_EQ(labels_.FileAt(10, 5004), "BigExplosion.spt");
        theSpriteCatalog->UnloadGameSprites();
    }
}

TEST_F(HandMadeGame, WeaponsAndBridgesWithTheirFallback)
{
    Load(9);
    labels_.ExpectFiles({
        {{6, 740}, "TankBullet.spt"},
        {{6, 750}, "TankBullet.spt"},
        {{6, 780}, "TankBullet.spt"},
        {{6, 880}, "TankBullet.spt"},
        {{6, 1010}, "TankBullet.spt"},
        {{6, 755}, "e-tank.spt"},
        {{6, 860}, "e-tank.spt"},
        {{6, 920}, "e-tank.spt"},
        {{6, 1040}, "e-tank.spt"},
        {{24, 1200}, "Bridge1.spt"},
        {{24, 1210}, "Bridge2.spt"},
        {{24, 1240}, "e-tank.spt"},
        {{6, 770}, "none"},
    });
    // The one file read for five weapons gives five sets (CatalogueKeys fails on a shared one).
    CatalogueKeys();
}

TEST_F(HandMadeGame, SceneryOncePerKindWithItsShadowWhereTheRowAsks)
{
    Load(9);
    labels_.ExpectFiles({
        {{9, 1052}, "Tree3.spt"},
        {{25, 1052}, "TreeShadow3.spt"}, // forty placed, read once
        {{9, 1053}, "Tree4.spt"},
        {{25, 1053}, "none"}, // its row asks for none
        {{9, 1161}, "Pyramid12.spt"},
        {{25, 1161}, "none"}, // never a shadow
        {{9, 1168}, "Cyclon1.spt"},
        {{25, 1168}, "none"}, // no row: no shadow
        {{9, 1054}, "none"},  // only a plain record places it
        {{9, 1050}, "none"},
    });
    EXPECT_EQ(theSpriteCatalog->GetColumnCount(9), 4);
    // A kind that the file table does not list gets the tank; a kind already held is kept.
    const SpriteSetClass* tree = SetAt(9, 1052);
    MissionSpritesClass::LoadMapObjectSprite(1074);
    MissionSpritesClass::LoadMapObjectSprite(1052);
    EXPECT_EQ(labels_.FileAt(9, 1074), "e-tank.spt");
    EXPECT_EQ(SetAt(9, 1052), tree);
    CatalogueKeys();
}

TEST_F(HandMadeGame, EffectsBibsAndShadows)
{
    Load(9);
    labels_.ExpectFiles({
        {{10, 5017}, "SmallRing.spt"},
        {{10, 5430}, "WhenLaserFired.spt"},
        {{16, 5206}, "BigFlame.spt"},
        {{11, 5100}, "EarthSoldierDie.spt"},
        {{10, 5001}, "none"},
        {{10, 5005}, "none"},
        {{10, 5006}, "none"},
        {{16, 5202}, "none"},
        {{17, 5500}, "none"},
        {{26, 105}, "none"},
        {{25, 105}, "none"}, // a barricade has neither
        {{26, 70}, "none"},
        {{25, 70}, "e-baseshadow.spt"},
        {{26, 240}, "a-antbib.spt"},
        {{25, 240}, "a-antshadow.spt"},
        {{25, 1200}, "BridgeShadow1.spt"},
        {{25, 1210}, "none"},
        {{25, 1240}, "none"},
    });
    // Every row is there before its sets: the kind tables', 25, then 10, 16, 11 and 26.
    std::vector<int32_t> rows;
    ObjectListClass::Position pos = theSpriteCatalog->Rows().GetHeadPosition();
    while (pos) {
        int32_t row = 0;
        theSpriteCatalog->Rows().GetNext(pos, &row);
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 24, 25, 10, 16, 11, 26}));
    // Groups other than 10, 11, 16 and 17 load nothing and add no row.
    MissionSpritesClass::LoadEffectSprites(12);
    EXPECT_EQ(theSpriteCatalog->HasRow(12), 0);
    MissionSpritesClass::LoadEffectSprites(17);
    EXPECT_EQ(labels_.FileAt(17, 5500), "ore.spt");
}

TEST_F(HandMadeGame, TheNextGameStartsFromAnEmptyTable)
{
    Load(7);
    ASSERT_NE(SetAt(5, 670), nullptr);
    theSpriteCatalog->UnloadGameSprites();
    EXPECT_EQ(theSpriteCatalog->GetRowCount(), 0);
    Load(8);
    EXPECT_EQ(SetAt(5, 670), nullptr);
    EXPECT_EQ(labels_.FileAt(2, 440), "e-soldier.spt");
    CatalogueKeys();
}

} // namespace

namespace {

// Sets of the given direction counts per sequence, one frame each.
SpriteSetSource Directions(const std::vector<int32_t>& counts)
{
    SpriteSetSource s;
    for (int32_t n : counts) {
        SpriteActionSource a;
        a.kindName = "Stand";
        SpriteFrameSource f;
        f.record = FrameRecord(1, 1);
        a.directions.assign(static_cast<size_t>(n), {f});
        s.actions.push_back(a);
    }
    return s;
}

} // namespace

// The turning and stepping rules divide by eighths of sequence 1's directions, and the
// repair and construction vehicles by the directions of their tool's sequence: a set that
// would make them divide by 0 is refused when the mission loads.
TEST(UnturnableSets, AreRefusedWhenTheMissionLoads)
{
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        std::vector<int32_t> directions;
        bool refused;
    };
    const Case kCases[] = {
        {"a tank of 24 directions", 5, 570, {24, 24}, false},
        {"a tank of 6", 5, 570, {24, 6}, true},
        {"a tank without sequence 1", 5, 570, {24}, true},
        {"a soldier of 8", 2, 430, {8, 8}, false},
        {"a ship of 4", 8, 970, {4, 4}, true},
        {"an aircraft turns by its own rules", 3, 10, {16, 4}, false},
        {"a building does not turn", 4, 70, {1}, false},
        {"an ambulance without its tool sequence", 5, 540, {24, 24}, true},
        {"an ambulance with it", 5, 540, {24, 24, 1, 1, 1, 8}, false},
        {"a repair truck whose tool has more directions than its body", 5, 730, {24, 24, 1, 1, 1, 32}, true},
        {"a construction truck without sequence 9", 5, 720, {24, 24, 1, 1, 1, 1}, true},
        {"a construction robot with it", 5, 530, {24, 24, 1, 1, 1, 1, 1, 1, 1, 8}, false},
    };
    for (const Case& c : kCases) {
        std::unique_ptr<SpriteSetClass> set(test::NewSpriteSet(Directions(c.directions)));
        EXPECT_EQ(MissionSpritesClass::DirectionFault(c.category, c.kind, *set).empty(), !c.refused)
            << c.name;
    }

    // In the catalogue: the refused set is emptied and named in a message; the others stay.
    test::CatalogueFixture catalogue;
    test::MessageRecorder messages;
    SpriteSetClass* tank = catalogue.Put(5, 570, test::NewSpriteSet(Directions({24, 6})));
    SpriteSetClass* soldier = catalogue.Put(2, 430, test::NewSpriteSet(Directions({8, 8})));
    MissionSpritesClass::RefuseUnusableSets();
    EXPECT_EQ(tank->actionCount, 0u);
    EXPECT_EQ(soldier->actionCount, 2u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].find("\"e-tank2.spt\" of kind 570"), std::string::npos)
        << messages.Messages()[0];
    // An emptied set turns nothing and divides by nothing.
    GameObjectClass object(1, 5, 570, nullptr, 0, 0, 0, 1, nullptr, kNoOrder, LifeState::Alive, 0, 0);
    object.wantedColumn = 3;
    EXPECT_EQ(GameRuleClass::TurnToWantedColumn(&object), 0);
    EXPECT_EQ(GameRuleClass::TurnTowardColumn(&object, 0, 3), 0);
    EXPECT_EQ(GameRuleClass::ScaleDirection(&object, 1, 5, 0), 5);
    EXPECT_EQ(object.column, 0);
}

// The Tomahawk truck and the alien construction robot draw run-length frames only, the
// underground porter plain bitmaps only: a set of the other compression would draw nothing
// (or be decoded as what it is not), so the mission load refuses it.
TEST(UnusableSets, SetsOfTheWrongCompressionAreRefused)
{
    struct Case {
        const char* name;
        int16_t kind;
        int32_t compression;
        bool refused;
    };
    const Case kCases[] = {
        {"a run-length Tomahawk truck", 600, kSpriteZeroCompression, false},
        {"a bitmap Tomahawk truck", 600, kSpriteNoCompression, true},
        {"a bitmap construction robot", 630, kSpriteNoCompression, true},
        {"a compiled construction robot", 630, kSpriteCompiledCompression, true},
        {"a bitmap porter", 722, kSpriteNoCompression, false},
        {"a run-length porter", 722, kSpriteZeroCompression, true},
        {"a tank draws either", 570, kSpriteNoCompression, false},
        {"a tank draws either (run-length)", 570, kSpriteZeroCompression, false},
    };
    for (const Case& c : kCases) {
        SpriteSetSource source = Directions({24, 24});
        source.compressionKind = c.compression;
        std::unique_ptr<SpriteSetClass> set(test::NewSpriteSet(source));
        EXPECT_EQ(MissionSpritesClass::CompressionFault(5, c.kind, *set).empty(), !c.refused) << c.name;
    }

    test::CatalogueFixture catalogue;
    test::MessageRecorder messages;
    SpriteSetSource runLength = Directions({24, 24});
    runLength.compressionKind = kSpriteZeroCompression;
    SpriteSetClass* porter = catalogue.Put(5, 722, test::NewSpriteSet(runLength));
    SpriteSetClass* truck = catalogue.Put(5, 600, test::NewSpriteSet(runLength));
    MissionSpritesClass::RefuseUnusableSets();
    EXPECT_EQ(porter->actionCount, 0u);
    EXPECT_EQ(truck->actionCount, 2u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].find("\"E-spc.spt\" of kind 722"), std::string::npos)
        << messages.Messages()[0];
    EXPECT_NE(messages.Messages()[0].find("ZeroCompressed where its kind draws NoCompressed"),
              std::string::npos)
        << messages.Messages()[0];
}
