// The master list of kind ids, and the names of tables and placement terrains.
#include "data/KindNames.h"
#include "core/Vocabulary.h"

namespace {

// Turns kind names into ids and back, table names into categories and back, and terrain names into
// bits, all by walking constant tables. BuildList joins the named kinds, the numbered series and
// the "Case" names into one list when KindNameList is first called, and both FindKindId and
// FindKindName search that list. Searches are linear and exact and stop at the first match, so the
// order of entries decides which name a shared id gives back. A failed search returns a default,
// not an error.
struct Named {
    const char* name;
    int16_t id;
};

// In list order; "m_EarthBaricade" and "m_AlienBaricade" share 105.
const Named kNamedKinds[] = {
    {"m_EarthBase", 70},
    {"m_AlienBase", 80},
    {"m_EarthBaricade", 105},
    {"m_AlienBaricade", 105},
    {"m_EarthPowerPlant", 150},
    {"m_AlienPowerPlant", 220},
    {"m_EarthTrainingCenter", 280},
    {"m_EarthSoldier", 430},
    {"m_CableGuy", 440},
    {"m_AlienTrainingCenter", 210},
    {"m_AlienSoldier", 450},
    {"m_AlienMachineSoldier", 460},
    {"m_EarthHelperGenerator", 270},
    {"m_EarthConstructionTruck", 720},
    {"m_EarthConstructionRobot", 530},
    {"m_EarthAmbulance", 540},
    {"m_EarthMoonStoneRobot", 610},
    {"m_EarthRepairTruck", 550},
    {"m_AlienHelperGenerator", 90},
    {"m_AlienConstructionShip", 620},
    {"m_AlienConstructionRobot", 630},
    {"m_AlienAmbulance", 640},
    {"m_AlienMoonStoneRobot", 710},
    {"m_AlienRepairShip", 730},
    {"m_AlienRadar", 240},
    {"m_EarthRadar", 310},
    {"m_EarthWarFactory", 180},
    {"m_EarthTank", 570},
    {"m_EarthAPC", 580},
    {"m_PatriotTruck", 560},
    {"m_TomahawkTruck", 600},
    {"m_EarthMine", 755},
    {"m_AlienWarFactory", 140},
    {"m_AlienTank", 670},
    {"m_AlienAPC", 680},
    {"m_QuirkPulser", 660},
    {"m_AntiGravitationLauncher", 700},
    {"m_AlienMine", 855},
    {"m_EarthSeaPort", 930},
    {"m_EarthTorpedo", 935},
    {"m_EarthBattleShip", 970},
    {"m_EarthMotorBoat", 990},
    {"m_AlienSeaPort", 940},
    {"m_AlienTorpedo", 945},
    {"m_AlienBattleShip", 980},
    {"m_AlienMotorBoat", 1000},
    {"m_EarthTechnoLab", 100},
    {"m_AlienTechnoLab", 250},
    {"m_CaterpillarFactory", 290},
    {"m_Caterpillar", 590},
    {"m_WalkerMami", 200},
    {"m_Walker", 690},
    {"m_AirCraftFactory", 300},
    {"m_Falcon", 10},
    {"m_Cobra", 20},
    {"m_SuperFortress", 30},
    {"m_EarthSpyZeppelin", 35},
    {"m_AirDefenseTorret", 260},
    {"m_UfoFactory", 230},
    {"m_UfoFighter", 40},
    {"m_Hover", 50},
    {"m_FlyingSaucer", 60},
    {"m_AlienSpyRobot", 65},
    {"m_AlienAirDefenseTorret", 120},
    {"m_BladeShooter", 130},
    {"m_AntiMaterialGenerator", 110},
    {"m_EarthSatellite", 75},
    {"m_Typhoon", 1040},
    {"m_HailStorm", 1010},
    {"m_AlienSatellite", 85},
    {"m_Tornado", 1020},
    {"m_Lightning", 1030},
    {"m_Ram", 312},
    {"m_EarthQuaker", 725},
    {"m_AlienEnergyBarrier", 316},
    {"m_UnderGroundPorter", 722},
    {"m_BigBowl", 724},
    {"m_BigBoss", 575},
    {"m_FlameTongue", 585},
    {"m_CrossFire", 675},
    {"m_MineTank", 685},
    {"m_Enterprise", 975},
    {"m_Odin", 985},
    {"m_BigFace", 1080},
    {"m_WhitePyramid", 1090},
    {"m_Cyclon", 1100},
    {"m_Monument1", 1110},
    {"m_Monument2", 1120},
    {"m_Monument3", 1130},
    {"m_Monument4", 1140},
    {"m_Bridge1", 1200},
    {"m_Bridge2", 1210},
    {"m_Bridge3", 1220},
    {"m_Bridge4", 1230},
    {"m_Comet", 1166},
    {"m_Comet1", 1167},
    {"m_Cyclon1", 1168},
    {"m_Cyclon2", 1169},
    {"m_Cyclon3", 1170},
    {"m_BioTech", 1171},
    {"m_Hanger", 1172},
    {"m_Malcom", 1173},
};

// Name n of a series gives base + n.
struct Series {
    const char* prefix;
    int count;
    int16_t base;
};
// Numbers start at 1, so the first id is base + 1: trees take 1050 to 1071, rocks 1141 to 1148 and
// pyramids 1150 to 1165. These ranges lie between named ids (1140 is "m_Monument4", 1166
// "m_Comet"); a larger count would run into them.
const Series kSeries[] = {
    {"m_Tree", 22, 1049},
    {"m_Rock", 8, 1140},
    {"m_Pyramid", 16, 1149},
};

// Each gives the id of its name without "Case", plus 10000.
const char* const kCaseNames[] = {
    "m_EarthBaseCase",
    "m_AlienBaseCase",
    "m_EarthBaricadeCase",
    "m_AlienBaricadeCase",
    "m_EarthPowerPlantCase",
    "m_EarthRadarCase",
    "m_AlienRadarCase",
    "m_AlienPowerPlantCase",
    "m_EarthTrainingCenterCase",
    "m_AlienTrainingCenterCase",
    "m_EarthHelperGeneratorCase",
    "m_AlienHelperGeneratorCase",
    "m_EarthWarFactoryCase",
    "m_AlienWarFactoryCase",
    "m_EarthSeaPortCase",
    "m_AlienSeaPortCase",
    "m_EarthTechnoLabCase",
    "m_AlienTechnoLabCase",
    "m_CaterpillarFactoryCase",
    "m_WalkerMamiCase",
    "m_AirCraftFactoryCase",
    "m_AirDefenseTorretCase",
    "m_UfoFactoryCase",
    "m_AlienAirDefenseTorretCase",
    "m_BladeShooterCase",
    "m_AntiMaterialGeneratorCase",
    "m_RamCase",
    "m_EarthQuakerCase",
    "m_AlienEnergyBarrierCase",
    "m_EarthTorpedoCase",
    "m_AlienTorpedoCase",
};

// Searches only the constant array, because BuildList calls it while the full list is still being
// built; going through KindNameList there would re-enter the initialization of its static.
int16_t FindNamedId(const std::string& name)
{
    for (const Named& n : kNamedKinds) {
        if (name == n.name) {
            return n.id;
        }
    }
    return 0;
}

std::vector<KindNameClass> BuildList()
{
    std::vector<KindNameClass> list;
    for (const Named& n : kNamedKinds) {
        list.push_back({n.name, n.id});
    }
    // The series follow the named kinds and the "Case" names come last; FindKindName depends on
    // this order wherever two entries share an id.
    for (const Series& s : kSeries) {
        for (int n = 1; n <= s.count; ++n) {
            list.push_back({s.prefix + std::to_string(n), static_cast<int16_t>(s.base + n)});
        }
    }
    for (const char* c : kCaseNames) {
        std::string base(c);
        // "m_EarthBaseCase" becomes "m_EarthBase", id 70, and is listed as 10070. The base name
        // must be in kNamedKinds: an unknown one would give 0 and so the id 10000.
        base.resize(base.size() - 4); // without "Case"
        list.push_back({c, static_cast<int16_t>(FindNamedId(base) + kCaseKindOffset)});
    }
    return list;
}

} // namespace

const std::vector<KindNameClass>& KindNameList()
{
    // Built once, on the first call, and constant from then on, so references to it and pointers
    // to its names stay valid between calls.
    static const std::vector<KindNameClass> list = BuildList();
    return list;
}

// Accepts series and "Case" names too: "m_Tree3" gives 1052. No listed kind has id 0, so 0 can
// only mean that the name was not found.
int16_t FindKindId(const std::string& memberName)
{
    for (const KindNameClass& k : KindNameList()) {
        if (k.name == memberName) {
            return k.id;
        }
    }
    return 0;
}

// The pointer belongs to the static list and must not be freed. For a shared id the earlier entry
// answers: 105 gives "m_EarthBaricade" and 10105 gives "m_EarthBaricadeCase".
const char* FindKindName(int16_t id)
{
    for (const KindNameClass& k : KindNameList()) {
        if (k.id == id) {
            return k.name.c_str();
        }
    }
    return nullptr;
}

namespace {

struct TableName {
    const char* name;
    int16_t category;
};
// In the order they are compared; the first match wins.
const TableName kTableNames[] = {
    {"AirCraftDb", 3}, {"InfantryDb", 2}, {"BuildingDb", 4}, {"SeaBuildingDb", 7},
    {"ShipDb", 8},     {"VehicleDb", 5},  {"WeaponDb", 6},   {"BridgeDb", 24},
};

// The index of a name is its terrain bit, so the order is part of the meaning and the loop in
// PlacementTerrainOfName must cover exactly these five.
const char* const kPlacementTerrains[] = {"Terrain", "Water", "TerrainBlock", "WaterBlock", "SpriteBlock"};

} // namespace

int16_t CategoryOfTableName(const std::string& tableName)
{
    for (const TableName& t : kTableNames) {
        if (tableName == t.name) {
            return t.category;
        }
    }
    // "EnviornmentDb" has no entry and arrives here like any unknown name, which is how it maps to
    // scenery.
    return Category::Scenery;
}

// Inverse of CategoryOfTableName for the listed categories, since each occurs once in the table.
// An unlisted category such as 0 does not survive the round trip: it gives "EnviornmentDb", which
// reads back as scenery.
const char* TableNameOfCategory(int16_t category)
{
    for (const TableName& t : kTableNames) {
        if (t.category == category) {
            return t.name;
        }
    }
    return "EnviornmentDb";
}

int32_t PlacementTerrainOfName(const std::string& thirdName)
{
    for (int32_t bit = 0; bit < 5; ++bit) {
        if (thirdName == kPlacementTerrains[bit]) {
            return bit;
        }
    }
    // Unknown or empty text is treated as "Terrain", so a caller cannot tell the two apart.
    return 0;
}
