// The mission sprite loading: the file tables and the loaders of the game data registry.
#include "map/MissionSprites.h"

#include "core/Globals.h"
#include "core/ObjectList.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/UnitArchitectureTable.h"
#include "map/MapGrid.h"
#include "platform/App.h"

#include <iterator>

using Flag = UnitArchitectureRowClass::FlagIndex;

// LoadMissionSprites walks this table to choose which kinds get a sprite set for the mission, and
// RefuseUnusableSets walks it again to check the sets that were loaded. A row ties an availability
// flag to a catalogue place (category, then kind) and a file. A file may serve several kinds: 430
// and 440 both name "e-soldier.spt", yet each gets a set object of its own, so each is checked
// and, if unfit, reported separately. A kind missing here gets no set from the availability flags.
const KindSpriteFileClass kKindSpriteFiles[] = {
    {Flag::EarthConstructionTruck, 5, 720, "e-dt.spt"},
    {Flag::EarthBase, 4, 70, "e-base.spt"},
    {Flag::EarthPowerPlant, 4, 150, "e-pw.spt"},
    {Flag::EarthTrainingCenter, 4, 280, "e-tr.spt"},
    {Flag::EarthSoldier, 2, 430, "e-soldier.spt"},
    {Flag::CableGuy, 2, 440, "e-soldier.spt"},
    {Flag::EarthHelperGenerator, 4, 270, "e-helper.spt"},
    {Flag::EarthConstructionRobot, 5, 530, "e-dr.spt"},
    {Flag::EarthAmbulance, 5, 540, "e-amb.spt"},
    {Flag::EarthRepairTruck, 5, 550, "e-rp.spt"},
    {Flag::EarthMoonStoneRobot, 5, 610, "e-pwr.spt"},
    {Flag::EarthWarFactory, 4, 180, "e-tb.spt"},
    {Flag::PatriotTruck, 5, 560, "e-pat.spt"},
    {Flag::EarthTank, 5, 570, "e-tank2.spt"},
    {Flag::EarthAPC, 5, 580, "e-apc.spt"},
    {Flag::TomahawkTruck, 5, 600, "e-toma.spt"},
    {Flag::CaterpillarFactory, 4, 290, "e-cattfact.spt"},
    {Flag::Caterpillar, 5, 590, "e-catt.spt"},
    {Flag::AirCraftTorret, 4, 260, "e-fs.spt"},
    {Flag::AirCraftFactory, 4, 300, "e-aircraftfac.spt"},
    {Flag::Falcon, 3, 10, "e-fly.spt"},
    {Flag::Cobra, 3, 20, "e-cobra.spt"},
    {Flag::SuperFortress, 3, 30, "e-b29.spt"},
    {Flag::AlienConstructionTruck, 5, 620, "a-dt.spt"},
    {Flag::AlienBase, 4, 80, "a-base.spt"},
    {Flag::AlienPowerPlant, 4, 220, "a-power.spt"},
    {Flag::AlienTrainingCenter, 4, 210, "a-tr.spt"},
    {Flag::AlienSoldier, 2, 450, "a-soldier.spt"},
    {Flag::AlienMachineSoldier, 2, 460, "a-soldier.spt"},
    {Flag::AlienHelperGenerator, 4, 90, "a-helper.spt"},
    {Flag::AlienConstructorRobot, 5, 630, "A-dr.spt"},
    {Flag::AlienAmbulance, 5, 640, "a-amb.spt"},
    {Flag::AlienRepairTruck, 5, 730, "a-rp.spt"},
    {Flag::AlienMoonStoneRobot, 5, 710, "a-pr.spt"},
    {Flag::AlienWarFactory, 4, 140, "a-warfact.spt"},
    {Flag::QuirkPulser, 5, 660, "a-pat.spt"},
    {Flag::AlienTank, 5, 670, "a-tank.spt"},
    {Flag::AlienAPC, 5, 680, "a-apc.spt"},
    {Flag::AntiGravitationLauncher, 5, 700, "a-lag.spt"},
    {Flag::WalkerMami, 4, 200, "a-walkermami.spt"},
    {Flag::Walker, 5, 690, "a-walker.spt"},
    {Flag::AlienAirDefenseTorret, 4, 120, "A-fs.spt"},
    {Flag::UfoFactory, 4, 230, "a-ufofact.spt"},
    {Flag::UfoFighter, 3, 40, "a-fly.spt"},
    {Flag::Hover, 3, 50, "a-cov.spt"},
    {Flag::FlyingSaurcer, 3, 60, "a-b29.spt"},
    {Flag::EarthRadar, 4, 310, "e-radar.spt"},
    {Flag::AlienRadar, 4, 240, "a-radar.spt"},
    {Flag::AlienBattleShip, 8, 980, "a-destroyer.spt"},
    {Flag::AlienMotorBoat, 8, 1000, "a-boat.spt"},
    {Flag::AlienNavyPort, 7, 940, "a-seabuilding.spt"},
    {Flag::AlienSpyRobot, 3, 65, "a-spy.spt"},
    {Flag::AlienTechnoLab, 4, 250, "a-tech.spt"},
    {Flag::EarthBattleShip, 8, 970, "e-destroyer.spt"},
    {Flag::EarthMotorBoat, 8, 990, "e-boat.spt"},
    {Flag::EarthNavyPort, 7, 930, "e-seabuilding.spt"},
    {Flag::EarthSpyZeppelin, 3, 35, "e-spy.spt"},
    {Flag::EarthTechnoLab, 4, 100, "e-tech.spt"},
    {Flag::Ram, 4, 312, "E-sp.spt"},
    {Flag::EarthQuaker, 5, 725, "a-sp.spt"},
    {kAlwaysLoaded, 4, 316, "AlienMine.spt"}, // AlienEnergyBarrier, in every mission
    {Flag::UnderGroundPorter, 5, 722, "E-spc.spt"},
    {Flag::BigBowl, 5, 724, "a-bowl.spt"},
    {Flag::BigBoss, 5, 575, "e-bigboss.spt"},
    {Flag::FlameTongue, 5, 585, "e-flametongue.spt"},
    {Flag::CrossFire, 5, 675, "a-crossfire.spt"},
    {Flag::MineTank, 5, 685, "a-minetank.spt"},
    {Flag::Enterprise, 8, 975, "e-turtle.spt"},
    {Flag::Odin, 8, 985, "a-lv.spt"},
    {Flag::EarthTorpedo, 7, 935, "e-torpedo.spt"},
    {Flag::AlienTorpedo, 7, 945, "a-torpedo.spt"},
};
const int32_t kKindSpriteFileCount =
    static_cast<int32_t>(sizeof kKindSpriteFiles / sizeof kKindSpriteFiles[0]);
// Adding or removing a row stops the build until the number here is changed too, so the table
// cannot change length unnoticed.
static_assert(sizeof kKindSpriteFiles / sizeof kKindSpriteFiles[0] == 71, "71 kinds have sets of their own");

namespace {

// A kind and a string literal; nothing is owned, so the pointers FindFile hands out stay valid for
// the whole run.
struct KindFile {
    int16_t kind;
    const char* file;
};

// Kinds that look alike share a file, as 740, 750, 780, 880 and 1010 do. A weapon kind without a
// row, such as 860, gets kFallbackSpriteFile from WeaponSpriteFile.
const KindFile kWeaponFiles[] = {
    {740, "TankBullet.spt"},  {750, "TankBullet.spt"},      {760, "e-tomam.spt"},
    {770, "Cannon105.spt"},   {780, "TankBullet.spt"},      {790, "Cannon105.spt"},
    {800, "E-patm.spt"},      {810, "e-bomb.spt"},          {820, "E-patm.spt"},
    {830, "E-patm.spt"},      {840, "AlienTankBullet.spt"}, {850, "Plasma.spt"},
    {855, "AlienMine.spt"},   {870, "AlienTankBullet.spt"}, {880, "TankBullet.spt"},
    {890, "lightning.spt"},   {900, "Plasma.spt"},          {910, "ShadowShark.spt"},
    {915, "ShadowShark.spt"}, {1010, "TankBullet.spt"},     {1020, "Plasma.spt"},
    {1030, "e-flame.spt"},
};

const KindFile kBridgeFiles[] = {
    {1200, "Bridge1.spt"}, {1210, "Bridge2.spt"}, {1220, "Bridge3.spt"}, {1230, "Bridge4.spt"}};
// Holds the same four kinds as kBridgeFiles. A bridge listed there but not here would be drawn
// without a shadow, because BridgeShadowFile has no fallback.
const KindFile kBridgeShadowFiles[] = {{1200, "BridgeShadow1.spt"},
                                       {1210, "BridgeShadow2.spt"},
                                       {1220, "BridgeShadow3.spt"},
                                       {1230, "BridgeShadow4.spt"}};

// Scenery without a numbered series.
const KindFile kSingleSceneryFiles[] = {
    {1080, "BigFace.spt"},   {1090, "WhitePyramid.spt"}, {1100, "Cyclon.spt"},    {1110, "Monument1.spt"},
    {1120, "Monument2.spt"}, {1130, "Monument3.spt"},    {1140, "Monument4.spt"}, {1166, "Comet.spt"},
    {1167, "Comet1.spt"},    {1171, "BioTech.spt"},      {1172, "Hanger.spt"},    {1173, "Malcom.spt"},
};

// Numbered series: kinds first .. first + count - 1 are file prefix + (kind - base).
struct SceneryFileSeries {
    // The range is half open: 1050 with a count of 22 covers 1050 to 1071. The ranges must not
    // overlap each other or the kinds of kSingleSceneryFiles, since SceneryFilesOf takes the first
    // match.
    int16_t first;
    int16_t count;
    // One less than first in each of these rows, so file numbers start at 1: kind 1168 less 1167
    // gives "Cyclon1.spt".
    int16_t base;
    const char* prefix;
    const char* shadowPrefix; // null: no shadows
};
const SceneryFileSeries kScenerySeries[] = {
    {1050, 22, 1049, "Tree", "TreeShadow"},
    {1141, 8, 1140, "Rock", nullptr},
    {1150, 16, 1149, "Pyramid", "PyramidShadow"},
    {1168, 3, 1167, "Cyclon", "CyclonShadow"},
};
// "Pyramid12.spt" has no shadow.
constexpr int16_t kPyramidWithoutShadow = 1161;

// A linear search, so the tables need no sorting; with a duplicate kind the earlier row would win.
// Null means the kind has no row, and the caller decides whether that calls for the fallback or
// for nothing at all.
const char* FindFile(const KindFile* files, size_t count, int32_t kind)
{
    for (size_t i = 0; i < count; ++i) {
        if (files[i].kind == kind) {
            return files[i].file;
        }
    }
    return nullptr;
}

} // namespace

const char* WeaponSpriteFile(int32_t kind)
{
    const char* file = FindFile(kWeaponFiles, std::size(kWeaponFiles), kind);
    return file ? file : kFallbackSpriteFile;
}

const char* BridgeSpriteFile(int32_t kind)
{
    const char* file = FindFile(kBridgeFiles, std::size(kBridgeFiles), kind);
    return file ? file : kFallbackSpriteFile;
}

// Null is a real answer here: LoadShadowSprites then puts no shadow set, where a fallback picture
// would be drawn as a shadow.
const char* BridgeShadowFile(int32_t kind)
{
    return FindFile(kBridgeShadowFiles, std::size(kBridgeShadowFiles), kind);
}

// Looks among the single files first, then in the numbered series, and ends with the fallback
// picture. An empty shadow name means the kind has no shadow file. Kind 1052 gives "Tree3.spt" and
// "TreeShadow3.spt"; kind 1161 gives "Pyramid12.spt" with an empty shadow; kind 1141 gives
// "Rock1.spt", its series having no shadow prefix.
ScenerySpriteFiles SceneryFilesOf(int32_t kind)
{
    if (const char* file = FindFile(kSingleSceneryFiles, std::size(kSingleSceneryFiles), kind)) {
        return {file, ""};
    }
    for (const SceneryFileSeries& s : kScenerySeries) {
        if (kind >= s.first && kind < s.first + s.count) {
            const std::string number = std::to_string(kind - s.base);
            ScenerySpriteFiles files{s.prefix + number + ".spt", ""};
            if (s.shadowPrefix && kind != kPyramidWithoutShadow) {
                files.shadow = s.shadowPrefix + number + ".spt";
            }
            return files;
        }
    }
    return {kFallbackSpriteFile, ""};
}

// The first number is the group, which is also the catalogue row the set is put in.
// LoadMissionSprites asks for groups 10, 16 and 11 but not 17, so the ore row is left to a
// separate LoadEffectSprites call.
const EffectSpriteFileClass kEffectSpriteFiles[] = {
    {17, 5500, "ore.spt"},
    {10, 5000, "Lite.spt"},
    {10, 5002, "SmallExplosion.spt"},
    {10, 5003, "MiddleExplosion.spt"},
    {10, 5004, "BigExplosion.spt"},
    {10, 5007, "AlienBigExplosion.spt"},
    {10, 5008, "TankExplosion.spt"},
    {10, 5009, "TankExplosionEnd.spt"},
    {10, 5010, "FinishExplosion.spt"},
    {10, 5011, "AlienFinishExplosion.spt"},
    {10, 5012, "LaserChase.spt"},
    {10, 5013, "SmallMush.spt"},
    {10, 5014, "MiddleMush.spt"},
    {10, 5015, "BigMush.spt"},
    {10, 5016, "SmallRing.spt"},
    {10, 5017, "SmallRing.spt"},
    {10, 5018, "BigRing.spt"},
    {10, 5019, "BigSegment.spt"},
    {10, 5020, "SmallSegment.spt"},
    {10, 5021, "AlienBigSegment.spt"},
    {10, 5022, "AlienSmallSegment.spt"},
    {10, 5420, "WhenLaserFired.spt"},
    {10, 5430, "WhenLaserFired.spt"},
    {10, 5400, "WhenShellFired.spt"},
    {10, 5410, "WhenMissileFired.spt"},
    {10, 5300, "MissileFog.spt"},
    {10, 5305, "StickFog.spt"},
    {10, 5023, "TankBulletLite.spt"},
    {10, 5024, "BattleIndicator.spt"},
    {16, 5200, "SmallFog.spt"},
    {16, 5201, "MiddleFog.spt"},
    {16, 5203, "BigFog.spt"},
    {16, 5204, "SmallFlame.spt"},
    {16, 5205, "MiddleFlame.spt"},
    {16, 5206, "BigFlame.spt"},
    {11, 5101, "AlienSoldierDie.spt"},
    {11, 5100, "EarthSoldierDie.spt"},
    {11, 5102, "VehicleFiredEarth.spt"},
    {11, 5103, "BuildingFiredEarth.spt"},
};
const int32_t kEffectSpriteFileCount =
    static_cast<int32_t>(sizeof kEffectSpriteFiles / sizeof kEffectSpriteFiles[0]);

// Bib and shadow files by building kind. For 260, 120 and 312 both names are the building's own
// sprite file, so the same file is opened for each use. Kind 316 has no row and so gets neither a
// bib nor a shadow.
const OverlaySpriteFileClass kBuildingOverlayFiles[] = {
    {70, "e-basebib.spt", "e-baseshadow.spt"},
    {180, "e-warbib.spt", "e-warshadow.spt"},
    {270, "e-helperbib.spt", "e-helpershadow.spt"},
    {260, "e-fs.spt", "e-fs.spt"},
    {280, "e-trbib.spt", "e-trshadow.spt"},
    {150, "e-pwbib.spt", "e-pwshadow.spt"},
    {310, "e-antbib.spt", "e-antshadow.spt"},
    {100, "e-techbib.spt", "e-techshadow.spt"},
    {290, "e-catbib.spt", "e-catshadow.spt"},
    {300, "e-airbib.spt", "e-airshadow.spt"},
    {80, "a-basebib.spt", "a-baseshadow.spt"},
    {140, "a-warbib.spt", "a-warshadow.spt"},
    {120, "A-fs.spt", "A-fs.spt"},
    {230, "a-airbib.spt", "a-airshadow.spt"},
    {220, "a-pwbib.spt", "a-pwshadow.spt"},
    {90, "a-helperbib.spt", "a-helpershadow.spt"},
    {210, "a-trbib.spt", "a-trshadow.spt"},
    {250, "a-techbib.spt", "a-techshadow.spt"},
    {240, "a-antbib.spt", "a-antshadow.spt"},
    {200, "a-walkerbib.spt", "a-walkershadow.spt"},
    {312, "E-sp.spt", "E-sp.spt"},
};
const int32_t kBuildingOverlayFileCount =
    static_cast<int32_t>(sizeof kBuildingOverlayFiles / sizeof kBuildingOverlayFiles[0]);

namespace {

// Catalogue rows of the mission's sets.
constexpr int32_t kShadowRow = 25;
constexpr int32_t kBibRow = 26;

const OverlaySpriteFileClass* FindOverlayFiles(int32_t kind)
{
    for (const OverlaySpriteFileClass& o : kBuildingOverlayFiles) {
        if (o.kind == kind) {
            return &o;
        }
    }
    return nullptr;
}

// Makes a set and hands it to the catalogue, which owns it once Put succeeds. The row must have
// been added beforehand: otherwise Put refuses, the set is deleted and the kind silently has no
// picture. That is why the AddRow calls come before the loading.
void PutSet(int32_t row, int32_t kind, const char* file)
{
    if (!theSpriteCatalog) {
        return;
    }
    SpriteSetClass* set = new SpriteSetClass(file);
    if (!theSpriteCatalog->Put(row, kind, set)) {
        delete set; // no such row: nowhere to keep it
    }
}

// Every row of a table, in list order, with its key.
template <class Visit> void ForEachRow(const DataTableClass* table, Visit visit)
{
    // A missing table counts as an empty one, so callers can pass the result of KindTable
    // unchecked.
    ObjectListClass::Position pos = table ? table->GetHeadPosition() : nullptr;
    while (pos) {
        int32_t id = 0;
        // GetNext moves pos on as well as giving the row and its key, so a null row is skipped
        // without stalling the loop.
        const ObjectBaseClass* row = table->GetNext(pos, &id);
        if (row) {
            visit(static_cast<const DataRowClass*>(row), id);
        }
    }
}

// A table of the registry, or null without one.
const DataTableClass* KindTable(int32_t table)
{
    return theGameData ? theGameData->GetTable(table) : nullptr;
}

} // namespace

// Needs the map and the sprite-id table to be loaded already, because the scenery sets follow the
// map's records, and needs the resource pack to be open while it runs. It first adds the catalogue
// rows, then puts the unit and building sets by availability, then weapons, placed scenery,
// bridges, effects, bibs and shadows, and checks the results last.
void MissionSpritesClass::LoadMissionSprites()
{
    if (!theSpriteCatalog || !theGameData) {
        return;
    }
    // Every row before any set: the kind tables' rows in list order, then the shadows.
    ObjectListClass::Position pos = theGameData->GetHeadPosition();
    // The registry is itself a list whose keys are table numbers, and the same numbers serve as
    // catalogue rows. This is how a category such as 4 or 5 in kKindSpriteFiles finds a row to go
    // into.
    while (pos) {
        int32_t table = 0;
        theGameData->GetNext(pos, &table);
        theSpriteCatalog->AddRow(table);
    }
    // Added here and not in LoadShadowSprites, because LoadMapObjectSprite puts scenery shadows
    // earlier. Buildings, bridges and scenery share this one row, so their kind numbers must stay
    // distinct; the file tables keep them apart (70 to 312, 1200 to 1230, 1050 to 1173).
    theSpriteCatalog->AddRow(kShadowRow);

    // The union of the mission's availability rows, one per country type, whichever
    // players take part.
    UnitArchitectureRowClass combined;
    const TwoLevelTableClass* index =
        theUnitArchitectureTable ? theUnitArchitectureTable->GetIndex() : nullptr;
    // The mission comes from the global theMissionNumber, not from an argument, so it must be set
    // before the call. If the table, its index or the mission's list is missing, no flag is
    // gathered and only the kAlwaysLoaded entry is put from the kind table.
    const ObjectListClass* rows = index ? index->GetRow(theMissionNumber) : nullptr;
    ObjectListClass::Position rowPos = rows ? rows->GetHeadPosition() : nullptr;
    while (rowPos) {
        const auto* row = static_cast<const UnitArchitectureRowClass*>(rows->GetNext(rowPos));
        for (int32_t f = 0; row && f < kUnitFlagCount; ++f) {
            // Only non-zero flags are copied, so a country that lacks a kind cannot clear it for
            // another: 1 in the first row and 0 in the second leave 1. Later code asks only
            // whether the flag is zero, so which non-zero value remains does not matter.
            if (row->Flags[f] != 0) {
                combined.Flags[f] = row->Flags[f];
            }
        }
    }
    for (const KindSpriteFileClass& k : kKindSpriteFiles) {
        // kAlwaysLoaded is a marker and not a flag position, so it must be tested first; the short
        // circuit keeps it from being used as an index into Flags.
        if (k.flag == kAlwaysLoaded || combined.Flags[k.flag] != 0) {
            PutSet(k.category, k.kind, k.file);
        }
    }

    // Weapons do not depend on the availability flags: each kind in the weapon table gets its set
    // in every mission.
    if (DataTableClass* weapons = theGameData->GetTable(Category::Weapon)) {
        LoadTableSprites(Category::Weapon, weapons);
    }
    LoadMapObjectSprites();
    if (DataTableClass* bridges = theGameData->GetTable(Category::Bridge)) {
        LoadTableSprites(Category::Bridge, bridges);
    }
    LoadEffectSprites(10);
    LoadEffectSprites(16);
    LoadEffectSprites(11);
    LoadBibSprites();
    LoadShadowSprites();
    // Has to follow the loading, since it looks up finished sets in the catalogue.
    RefuseUnusableSets();
}

// Only the row's key is used, not its contents. Any category other than Bridge is looked up among
// the weapon files, so a third category would need a branch of its own here.
void MissionSpritesClass::LoadTableSprites(int category, const DataTableClass* table)
{
    ForEachRow(table, [&](const DataRowClass*, int32_t id) {
        PutSet(category, id, category == Category::Bridge ? BridgeSpriteFile(id) : WeaponSpriteFile(id));
    });
}

// Goes from map record to sprite-id entry to kind. Only scenery is loaded this way; units and
// buildings placed on the map rely on the availability flags for their sets.
void MissionSpritesClass::LoadMapObjectSprites()
{
    const MapObjectListClass* records = theMapGrid ? theMapGrid->ownedRecords : nullptr;
    const SpriteIdTableClass* ids = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    if (!records || !ids) {
        return;
    }
    const int32_t n = records->GetCount();
    // Records are keyed by their index in the file, so counting from 0 reaches them; a gap gives
    // null and is passed over, as is a record whose row and column lead to no entry.
    for (int32_t id = 0; id < n; ++id) {
        const MapObjectRecordClass* record = records->GetRecord(id);
        const SpriteIdEntryClass* entry =
            record ? ids->GetEntryAt(record->spriteIdRow, record->spriteIdColumn) : nullptr;
        if (entry && entry->category == Category::Scenery) {
            LoadMapObjectSprite(entry->kindId);
        }
    }
}

void MissionSpritesClass::LoadMapObjectSprite(int16_t kind)
{
    if (!theSpriteCatalog || theSpriteCatalog->Get(Category::Scenery, kind)) {
        return; // a kind placed many times is loaded once
    }
    const ScenerySpriteFiles files = SceneryFilesOf(kind);
    SpriteSetClass* shadow = nullptr;
    const DataRowClass* row = theGameData ? theGameData->GetRow(Category::Scenery, kind) : nullptr;
    // A shadow needs three things: a file name, a row in the scenery table and a non-zero Required
    // in it. Kind 1052 with Required 0 is put as "Tree3.spt" alone.
    if (!files.shadow.empty() && row && row->Required != 0) {
        shadow = new SpriteSetClass(files.shadow.c_str());
    }
    PutSet(Category::Scenery, kind, files.file.c_str());
    // The shadow already exists as an object, so it goes to Put directly instead of through
    // PutSet, and the same ownership rule is repeated: if it is not accepted, it is deleted here.
    if (shadow && !theSpriteCatalog->Put(kShadowRow, kind, shadow)) {
        delete shadow;
    }
}

// Adds its own catalogue row, so it can be called before LoadMissionSprites; the map loader does
// so for the ore. Any group other than the four named is ignored and adds no row.
void MissionSpritesClass::LoadEffectSprites(int group)
{
    if (!theSpriteCatalog || (group != 17 && group != 10 && group != 16 && group != 11)) {
        return;
    }
    theSpriteCatalog->AddRow(group);
    for (const EffectSpriteFileClass& e : kEffectSpriteFiles) {
        if (e.group == group) {
            PutSet(group, e.kind, e.file);
        }
    }
}

// Follows the building table, not the availability flags, so a bib can be loaded for a building
// whose own set is not. Required1 governs the bib, while Required governs the shadow.
void MissionSpritesClass::LoadBibSprites()
{
    if (!theSpriteCatalog) {
        return;
    }
    theSpriteCatalog->AddRow(kBibRow);
    ForEachRow(KindTable(4), [](const DataRowClass* row, int32_t id) {
        const OverlaySpriteFileClass* files = FindOverlayFiles(id);
        if (files && row->Required1 != 0) {
            PutSet(kBibRow, id, files->bib);
        }
    });
}

// Relies on LoadMissionSprites having added kShadowRow; called without it, PutSet would throw
// every set away.
void MissionSpritesClass::LoadShadowSprites()
{
    ForEachRow(KindTable(4), [](const DataRowClass* row, int32_t id) {
        const OverlaySpriteFileClass* files = FindOverlayFiles(id);
        if (files && row->Required != 0) {
            PutSet(kShadowRow, id, files->shadow);
        }
    });
    ForEachRow(KindTable(Category::Bridge), [](const DataRowClass* row, int32_t id) {
        const char* shadow = BridgeShadowFile(id);
        if (shadow && row->Required != 0) {
            PutSet(kShadowRow, id, shadow);
        }
    });
}

// Returns the reason a set cannot be used, worded to fit inside the message of RefuseUnusableSets,
// or an empty string when the directions are in order. Only the first fault found is given.
std::string MissionSpritesClass::DirectionFault(int16_t category, int16_t kind, const SpriteSetClass& set)
{
    // A sequence beyond the end of the list counts as having 0 directions, so a file with too few
    // sequences fails the checks below instead of being read out of bounds.
    auto directions = [&set](int32_t sequence) {
        return sequence < static_cast<int32_t>(set.directionCounts.size())
                   ? static_cast<int32_t>(set.directionCounts[static_cast<size_t>(sequence)])
                   : 0;
    };
    const int32_t moving = directions(1);
    if ((category == Category::Infantry || category == Category::Vehicle || category == Category::Ship) &&
        moving < 8) {
        return "its sequence 1 has " + std::to_string(moving) + " directions, fewer than 8";
    }
    if (category != Category::Vehicle) {
        return "";
    }
    // Stays -1 for vehicles that have no second sequence to check.
    int32_t tool = -1;
    // These are the ambulance and repair truck rows of kKindSpriteFiles, for both sides; the next
    // branch takes the construction trucks and construction robots. The two groups differ only in
    // which sequence is examined.
    if (kind == 540 || kind == 550 || kind == 640 || kind == 730) {
        tool = 5;
    } else if (kind == 530 || kind == 620 || kind == 630 || kind == 720) {
        tool = 9;
    }
    if (tool < 0) {
        return "";
    }
    const int32_t n = directions(tool);
    // A vehicle that gets here has at least 8 directions in sequence 1, so the permitted range is
    // not empty. With 8 there, a count of 8 passes, 0 (the sequence is absent) fails and 16 fails.
    if (n < 1 || n > moving) {
        return "its sequence " + std::to_string(tool) + " has " + std::to_string(n) +
               " directions where 1 to " + std::to_string(moving) + " are needed";
    }
    return "";
}

// Uses the same convention as DirectionFault: an empty string means no fault. Kinds outside the
// short list may have any compression.
std::string MissionSpritesClass::CompressionFault(int16_t category, int16_t kind, const SpriteSetClass& set)
{
    // The kinds whose drawing takes one compression only.
    struct Needed {
        int16_t category;
        int16_t kind;
        int32_t compression;
    };
    constexpr Needed kNeeded[] = {
        {Category::Vehicle, 600, kSpriteZeroCompression},
        {Category::Vehicle, 630, kSpriteZeroCompression},
        {Category::Vehicle, 722, kSpriteNoCompression},
    };
    for (const Needed& n : kNeeded) {
        if (n.category == category && n.kind == kind && set.compressionKind != n.compression) {
            const int32_t kinds = static_cast<int32_t>(std::size(kSpriteCompressionNames));
            // The set's value comes from outside this function, so it is checked against the size
            // of the name table before it is used as an index.
            const auto name = [kinds](int32_t c) {
                return c >= 0 && c < kinds ? kSpriteCompressionNames[c] : "an unknown compression";
            };
            return std::string("it is ") + name(set.compressionKind) + " where its kind draws " +
                   name(n.compression);
        }
    }
    return "";
}

// Checks only the kinds of kKindSpriteFiles; weapon, scenery, bridge and effect sets are not
// examined. An unfit set is emptied but stays in the catalogue, so lookups still find an object,
// and loading carries on with the next kind.
void MissionSpritesClass::RefuseUnusableSets()
{
    if (!theSpriteCatalog) {
        return;
    }
    for (const KindSpriteFileClass& k : kKindSpriteFiles) {
        auto* set = static_cast<SpriteSetClass*>(theSpriteCatalog->Get(k.category, k.kind));
        if (!set || set->actionCount == 0) {
            continue; // not loaded for this mission, or missing from the pack
        }
        std::string fault = DirectionFault(k.category, k.kind, *set);
        // Compression is looked at only when the directions are in order, so a set causes at most
        // one message.
        if (fault.empty()) {
            fault = CompressionFault(k.category, k.kind, *set);
        }
        if (!fault.empty()) {
            // An empty set draws nothing and gives every turn a count of 0: no turn.
            set->Clear();
            platform::ShowMessageBox(std::string("The sprite set \"") + k.file + "\" of kind " +
                                     std::to_string(k.kind) + " cannot be used (" + fault + ").");
        }
    }
}
