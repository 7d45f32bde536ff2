// The default content of "Data1.rsc", "Data2.rsc" and "Data3.rsc": every kind of every
// table, the missions of both campaigns and of skirmish and network games (1000), their
// texts in Korean, the scenarios, the window definitions and the computer player tables.
#include "tools/content/Content.h"
#include "tools/content/DbWriter.h"

#include "platform/Text.h"

#include <cstdio>
#include <cstring>

namespace {

// Constant tables of units, structures, weapons and missions are turned into table rows and
// written out as three database files. BuildDatabases registers the tables with one writer per
// file, lets the Add functions append rows through Row, then serializes and writes each file. Rows
// are purely positional, so each value list must follow the column order of its table's schema.
// Records point at each other by id: units at weapons and factories, missions at computer player
// levels. DefaultMissionNumbers, DefaultMissionFileNames and DefaultUnitSpeed give other code the
// same data, so it agrees with the databases. Problems are reported through ContentBuild::Fail.
constexpr int kEarth = 400;
// Also the upper bound of this side's range: AddAvailability takes any side value up to 380 as
// Vizidu and everything above as Earth. This is how the eight skirmish armies split, 350 to 380
// against 390 to 420.
constexpr int kVizidu = 380;

// Every text must be KS C 5601 text once the game reads it.
void CheckText(ContentBuild& build, const std::string& utf8)
{
    // Only the result code counts, with 0 as success. The converted text is dropped and the row
    // keeps its UTF-8 text.
    std::string ksc;
    if (platform::ConvertText(utf8, platform::TextEncoding::Utf8, platform::TextEncoding::KsC5601, ksc) !=
        0) {
        build.Fail("text not in KS C 5601: " + utf8);
    }
}

// The one gate through which the Add functions here pass their rows. It takes the values by copy
// or move, checks each text, then hands them on, so a caller's moved vector must not be used
// again.
void Row(ContentBuild& build, DbWriterClass& db, const char* table, std::vector<DbValue> values)
{
    for (const DbValue& v : values) {
        if (v.kind == DbValue::Text) {
            CheckText(build, v.text);
        }
    }
    // The move has to come after the loop, which still reads the texts. A false result is reported
    // with the table name only, so a wrong column list has to be found by comparing it with the
    // schema.
    if (!db.AddRow(table, std::move(values))) {
        build.Fail(std::string("cannot add a row to ") + table);
    }
}

// ---- Units -------------------------------------------------------------------------------

struct UnitKind {
    // Key of the row. Several helpers test for specific ids to set special columns, so renumbering
    // a unit means changing those tests as well as the weapon or factory references.
    int id;
    int side;
    int energy, price, speed, ammo, armor, reload;
    // Ids from kWeapons, with 0 for no weapon. A nonzero weapon1 also sets a separate armed flag
    // in the aircraft, vehicle and ship rows.
    int weapon1, weapon1Number, weapon2, weapon2Number;
    int factory; // the building that makes it: its "[Required1]"
    // An autoattack of -1 stands in each row without a weapon and also for 685, which carries
    // weapon 855; several armed rows have 0 instead. The making value is not stored as it is but
    // goes through MakingTime.
    int sight, autoattack, crew, making, influence, explosion;
    // UTF-8 text, checked by Row, and the last column in each unit table.
    const char* name;
};

// Infantry: speed is a Byte column; no weapon counts, crew or explosion.
// clang-format off
const UnitKind kInfantry[] = {
    {430, kEarth, 50, 100, 3, 1, 1, 20, 740, 0, 0, 0, 280, 5, 120, 0, 30, 1, 0, "지구 보병"},
    {440, kEarth, 40, 300, 3, 1, 1, 30, 750, 0, 0, 0, 280, 6, 96, 0, 40, 1, 0, "케이블 병"},
    {450, kVizidu, 55, 110, 3, 1, 1, 20, 840, 0, 0, 0, 210, 5, 120, 0, 30, 1, 0, "외계 보병"},
    {460, kVizidu, 70, 200, 2, 3, 2, 25, 860, 0, 0, 0, 210, 5, 120, 0, 40, 2, 0, "외계 기관총병"},
};
// clang-format on

// clang-format off
const UnitKind kAirCraft[] = {
    {10, kEarth, 150, 800, 8, 2, 2, 40, 800, 2, 0, 0, 300, 7, 168, 1, 80, 4, 5012, "팰컨"},
    {20, kEarth, 200, 1000, 6, 2, 3, 50, 820, 2, 750, 4, 300, 7, 168, 2, 90, 5, 5012, "코브라"},
    {30, kEarth, 400, 2000, 4, 1, 4, 90, 810, 4, 0, 0, 300, 8, 0, 4, 150, 8, 5014, "수퍼 포트리스"},
    {35, kEarth, 120, 600, 5, 0, 1, 0, 0, 0, 0, 0, 300, 12, -1, 1, 60, 1, 5012, "정찰 비행선"},
    {40, kVizidu, 150, 800, 8, 2, 2, 40, 850, 2, 0, 0, 230, 7, 168, 1, 80, 4, 5012, "UFO 전투기"},
    {50, kVizidu, 220, 1100, 6, 2, 3, 50, 900, 2, 0, 0, 230, 7, 168, 2, 90, 5, 5012, "호버"},
    {60, kVizidu, 400, 2000, 4, 1, 4, 90, 910, 4, 0, 0, 230, 8, 0, 4, 150, 8, 5014, "비행접시"},
    {65, kVizidu, 120, 600, 5, 0, 1, 0, 0, 0, 0, 0, 230, 12, -1, 1, 60, 1, 5012, "정찰 로봇"},
};
// clang-format on

// clang-format off
const UnitKind kVehicles[] = {
    {720, kEarth, 400, 1500, 3, 0, 4, 0, 0, 0, 0, 0, 180, 5, -1, 2, 120, 0, 5008, "건설 트럭"},
    {530, kEarth, 250, 500, 4, 0, 3, 0, 0, 0, 0, 0, 180, 4, -1, 1, 60, 0, 5006, "건설 로봇"},
    {540, kEarth, 150, 400, 5, 0, 2, 0, 0, 0, 0, 0, 180, 5, -1, 1, 50, 0, 5006, "구급차"},
    {550, kEarth, 200, 500, 5, 0, 2, 0, 0, 0, 0, 0, 180, 5, -1, 1, 50, 0, 5006, "수리 트럭"},
    {560, kEarth, 200, 700, 5, 2, 2, 60, 800, 2, 0, 0, 180, 7, 192, 2, 70, 4, 5008, "패트리엇"},
    {570, kEarth, 300, 700, 4, 1, 4, 45, 770, 1, 0, 0, 180, 6, 144, 3, 70, 5, 5008, "지구 전차"},
    {580, kEarth, 250, 600, 6, 3, 3, 30, 750, 1, 0, 0, 180, 6, 96, 2, 60, 3, 5006, "장갑차"},
    {590, kEarth, 500, 1600, 2, 1, 5, 70, 790, 1, 780, 1, 290, 6, 168, 4, 140, 9, 5010, "캐터필러"},
    {600, kEarth, 200, 1200, 4, 1, 2, 120, 760, 1, 0, 0, 180, 8, 0, 2, 90, 6, 5008, "토마호크"},
    {610, kEarth, 350, 900, 3, 0, 4, 0, 0, 0, 0, 0, 180, 4, -1, 1, 80, 0, 5008, "채굴 로봇"},
    {620, kVizidu, 400, 1500, 3, 0, 4, 0, 0, 0, 0, 0, 140, 5, -1, 2, 120, 0, 5008, "외계 건설선"},
    {630, kVizidu, 250, 500, 4, 0, 3, 0, 0, 0, 0, 0, 140, 4, -1, 1, 60, 0, 5006, "외계 건설 로봇"},
    {640, kVizidu, 150, 400, 5, 0, 2, 0, 0, 0, 0, 0, 140, 5, -1, 1, 50, 0, 5006, "외계 구급차"},
    {730, kVizidu, 200, 500, 5, 0, 2, 0, 0, 0, 0, 0, 140, 5, -1, 1, 50, 0, 5006, "외계 수리선"},
    {660, kVizidu, 220, 800, 5, 2, 2, 50, 880, 1, 0, 0, 140, 6, 144, 2, 70, 4, 5008, "쿼크 펄서"},
    {670, kVizidu, 300, 700, 4, 1, 4, 45, 850, 1, 0, 0, 140, 6, 144, 3, 70, 5, 5008, "외계 전차"},
    {680, kVizidu, 250, 600, 6, 3, 3, 30, 870, 1, 0, 0, 140, 6, 96, 2, 60, 3, 5006, "외계 장갑차"},
    {690, kVizidu, 450, 1500, 3, 1, 5, 60, 900, 1, 0, 0, 200, 6, 168, 4, 130, 8, 5010, "워커"},
    {700, kVizidu, 200, 1200, 4, 1, 2, 120, 830, 1, 0, 0, 140, 8, 0, 2, 90, 6, 5008, "반중력 발사대"},
    {710, kVizidu, 350, 900, 3, 0, 4, 0, 0, 0, 0, 0, 140, 4, -1, 1, 80, 0, 5008, "외계 채굴 로봇"},
    {722, kEarth, 300, 1400, 4, 0, 3, 0, 0, 0, 0, 0, 180, 5, -1, 4, 100, 0, 5008, "지하 수송차"},
    {724, kVizidu, 600, 2200, 2, 2, 6, 80, 1040, 1, 0, 0, 140, 7, 192, 3, 160, 10, 5016, "빅 보울"},
    {725, kVizidu, 500, 2500, 2, 1, 5, 150, 1020, 1, 0, 0, 140, 7, 0, 3, 170, 10, 5016, "어스퀘이커"},
    {575, kEarth, 600, 2200, 2, 2, 6, 60, 790, 2, 0, 0, 180, 7, 168, 3, 160, 10, 5016, "빅 보스"},
    {585, kEarth, 350, 1300, 4, 1, 4, 40, 1030, 1, 0, 0, 180, 5, 120, 2, 100, 7, 5010, "불꽃 혀"},
    {675, kVizidu, 350, 1300, 4, 2, 4, 40, 1010, 1, 0, 0, 140, 6, 168, 2, 100, 7, 5010, "크로스파이어"},
    {685, kVizidu, 300, 1000, 4, 1, 4, 60, 855, 1, 0, 0, 140, 5, -1, 2, 90, 3, 5008, "지뢰 전차"},
};
// clang-format on

// clang-format off
const UnitKind kShips[] = {
    {970, kEarth, 600, 1800, 3, 2, 5, 60, 770, 2, 0, 0, 930, 8, 192, 6, 140, 8, 5014, "지구 전함"},
    {980, kVizidu, 600, 1800, 3, 2, 5, 60, 850, 2, 0, 0, 940, 8, 192, 6, 140, 8, 5014, "외계 전함"},
    {990, kEarth, 200, 600, 7, 2, 2, 30, 750, 1, 0, 0, 930, 6, 120, 2, 60, 3, 5008, "지구 쾌속정"},
    {1000, kVizidu, 200, 600, 7, 2, 2, 30, 870, 1, 0, 0, 940, 6, 120, 2, 60, 3, 5008, "외계 쾌속정"},
    {975, kEarth, 900, 3000, 2, 2, 7, 90, 760, 2, 920, 2, 930, 9, 216, 12, 200, 12, 5018, "엔터프라이즈"},
    {985, kVizidu, 900, 3000, 2, 2, 7, 90, 900, 2, 915, 2, 940, 9, 216, 12, 200, 12, 5018, "오딘"},
};
// clang-format on

template <size_t N> int SpeedIn(const UnitKind (&kinds)[N], int id)
{
    // Linear search that returns the first match. Since each unit in the tables has a speed of at
    // least 2, a result of 0 can only mean that the id is not in this table.
    for (const UnitKind& u : kinds) {
        if (u.id == id) {
            return u.speed;
        }
    }
    return 0;
}

int16_t SelfCuring(const UnitKind& u)
{
    // Set for the two ambulances only. The repair trucks 550 and 730 get 0 here.
    return u.id == 540 || u.id == 640 ? 1 : 0;
}

// "[Cured Value]": a harvester's ore capacity.
int CuredValue(const UnitKind& u)
{
    return u.id == 610 || u.id == 710 ? 500 : 0;
}

// "[MakingSpeed]", the progress a unit needs. A factory adds (its kind's factories) x (power
// level + 1) on every game-clock step, about 18 a second: a tank takes some 5 seconds at
// full power and 25 without.
int MakingTime(const UnitKind& u)
{
    // A tank with making 70 needs 420 points. With one factory at power level 0 that is 420 steps,
    // or about 23 seconds.
    return u.making * 6;
}

void AddInfantry(ContentBuild& build, DbWriterClass& db)
{
    // These rows are listed in full instead of starting from UnitHead, because the infantry table
    // has no weapon count columns and its later columns would shift.
    for (const UnitKind& u : kInfantry) {
        Row(build, db, "[Infantry]",
            {u.id,
             u.side,
             u.energy,
             u.price,
             u.speed,
             u.ammo,
             u.armor,
             u.reload,
             u.weapon1,
             u.weapon2,
             u.factory,
             1,
             1,
             u.id == 440 ? 1 : 0,
             u.sight,
             u.autoattack,
             0,
             0,
             MakingTime(u),
             u.influence,
             u.name});
    }
}

// The first 21 columns of the aircraft, vehicle and ship tables.
std::vector<DbValue> UnitHead(const UnitKind& u)
{
    // The order is fixed by the schemas, and the callers append their own columns straight after
    // it. Adding or removing a value here moves each later column in three tables at once.
    return {u.id,     u.side,    u.energy,        u.price,   u.speed,         u.ammo,        u.armor,
            u.reload, u.weapon1, u.weapon1Number, u.weapon2, u.weapon2Number, u.factory,     0,
            1,        1,         u.crew,          u.sight,   u.autoattack,    SelfCuring(u), CuredValue(u)};
}

// Each row is UnitHead's 21 values plus a tail of nine. The aircraft tail and the ground tail have
// the same length but different contents, so mixing them up would not show in the number of
// values.
void AddMobileUnits(ContentBuild& build, DbWriterClass& db)
{
    for (const UnitKind& u : kAirCraft) {
        std::vector<DbValue> v = UnitHead(u);
        // Pattern 2 goes to 30 and 60, the two aircraft whose weapons, 810 and 910, use the
        // dropped flight model 490. The others get 1.
        const int flyPattern = u.id == 30 || u.id == 60 ? 2 : 1;
        // The temporary vector lets numbers and the name share one list, each converted to a
        // DbValue. The order is that of the aircraft columns after the common head.
        for (DbValue x : std::vector<DbValue>{12, 1, 0, MakingTime(u), u.weapon1 ? 1 : 0, flyPattern,
                                              u.influence, u.explosion, u.name}) {
            v.push_back(x);
        }
        Row(build, db, "[AirCraft]", std::move(v));
    }
    // Vehicles and ships share one column layout, so one lambda serves both and only the table
    // name differs.
    auto ground = [&](const char* table, const UnitKind& u) {
        std::vector<DbValue> v = UnitHead(u);
        // Four slow vehicles with armor 5 or 6 get 1. The test is by id, not by armor: 725 also
        // has armor 5 and gets 0. No ship has one of these ids, so the column is 0 for all ships.
        const int crushable = u.id == 590 || u.id == 690 || u.id == 575 || u.id == 724 ? 1 : 0;
        // The third value is 1 for the armored cars 580 and 680 alone. As with the flag before it,
        // ships always get 0.
        for (DbValue x :
             std::vector<DbValue>{crushable, 8, u.id == 580 || u.id == 680 ? 1 : 0, 0, MakingTime(u),
                                  u.weapon1 ? 1 : 0, u.influence, u.explosion, u.name}) {
            v.push_back(x);
        }
        Row(build, db, table, std::move(v));
    };
    for (const UnitKind& u : kVehicles) {
        ground("[Vehicle]", u);
    }
    for (const UnitKind& u : kShips) {
        ground("[Ship]", u);
    }
}

// ---- Structures ----------------------------------------------------------------------------

struct Structure {
    // Key of the row and the number units use in their factory field. Kinds made in a harbor refer
    // to 930 or 940 in the sea table, the others to kBuildings.
    int id;
    int side;
    // Power is positive for a producer and negative for a consumer; 0 means neither. Ore is
    // nonzero only for the two bases, 70 and 80. A price of 0 has effects of its own in
    // StructureHead.
    int energy, price, armor, power, ore, crew, sight, weapon1, weapon2, reload, autoattack, influence;
    // Either 0 or 1, and written to two neighboring columns by StructureHead.
    int bib;
    const char* name;
};

// clang-format off
const Structure kBuildings[] = {
    {70, kEarth, 1500, 2500, 5, 0, 1000, 3, 8, 0, 0, 0, -1, 5, 1, "지구 기지"},
    {150, kEarth, 700, 600, 3, 100, 0, 1, 4, 0, 0, 0, -1, 1, 1, "지구 발전소"},
    {280, kEarth, 600, 500, 3, -20, 0, 1, 4, 0, 0, 0, -1, 1, 1, "지구 훈련소"},
    {180, kEarth, 900, 1200, 4, -30, 0, 2, 4, 0, 0, 0, -1, 2, 1, "지구 무기 공장"},
    {270, kEarth, 400, 300, 2, 50, 0, 0, 3, 0, 0, 0, -1, 1, 0, "지구 보조 발전기"},
    {310, kEarth, 500, 800, 3, -40, 0, 1, 12, 0, 0, 0, -1, 1, 1, "지구 레이더"},
    {290, kEarth, 900, 1400, 4, -40, 0, 2, 4, 0, 0, 0, -1, 2, 1, "캐터필러 공장"},
    {300, kEarth, 900, 1500, 4, -40, 0, 2, 5, 0, 0, 0, -1, 2, 1, "비행기 공장"},
    {260, kEarth, 500, 700, 4, -20, 0, 0, 7, 800, 0, 50, 192, 4, 0, "대공 포탑"},
    {80, kVizidu, 1500, 2500, 5, 0, 1000, 3, 8, 0, 0, 0, -1, 5, 1, "외계 기지"},
    {210, kVizidu, 600, 500, 3, -20, 0, 1, 4, 0, 0, 0, -1, 1, 1, "외계 훈련소"},
    {220, kVizidu, 700, 600, 3, 100, 0, 1, 4, 0, 0, 0, -1, 1, 1, "외계 발전소"},
    {140, kVizidu, 900, 1200, 4, -30, 0, 2, 4, 0, 0, 0, -1, 2, 1, "외계 무기 공장"},
    {90, kVizidu, 400, 300, 2, 50, 0, 0, 3, 0, 0, 0, -1, 1, 0, "외계 보조 발전기"},
    {240, kVizidu, 500, 800, 3, -40, 0, 1, 12, 0, 0, 0, -1, 1, 1, "외계 레이더"},
    {200, kVizidu, 900, 1400, 4, -40, 0, 2, 4, 0, 0, 0, -1, 2, 1, "워커 마미"},
    {230, kVizidu, 900, 1500, 4, -40, 0, 2, 5, 0, 0, 0, -1, 2, 1, "UFO 공장"},
    {120, kVizidu, 500, 700, 4, -20, 0, 0, 7, 820, 0, 50, 192, 4, 0, "외계 대공 포탑"},
    {100, kEarth, 800, 2000, 4, -60, 0, 2, 5, 0, 0, 0, -1, 2, 1, "지구 기술 연구소"},
    {250, kVizidu, 800, 2000, 4, -60, 0, 2, 5, 0, 0, 0, -1, 2, 1, "외계 기술 연구소"},
    {312, kEarth, 600, 900, 5, -30, 0, 0, 7, 770, 0, 60, 168, 5, 0, "램"},
    {316, kVizidu, 300, 0, 6, 0, 0, 0, 2, 0, 0, 0, -1, 0, 0, "에너지 장벽"},
    {130, kEarth, 500, 800, 4, -20, 0, 0, 6, 780, 0, 40, 144, 4, 0, "블레이드 슈터"},
    {110, kVizidu, 500, 800, 4, -20, 0, 0, 6, 880, 0, 40, 144, 4, 0, "반물질 발생기"},
    {105, kEarth, 300, 50, 6, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, "바리케이드"},
};
// clang-format on

// clang-format off
const Structure kSeaBuildings[] = {
    {930, kEarth, 900, 1200, 4, -30, 0, 2, 5, 0, 0, 0, -1, 2, 0, "지구 항구"},
    {940, kVizidu, 900, 1200, 4, -30, 0, 2, 5, 0, 0, 0, -1, 2, 0, "외계 항구"},
    {935, kEarth, 500, 700, 4, -20, 0, 0, 7, 920, 0, 50, 168, 4, 0, "지구 어뢰 포대"},
    {945, kVizidu, 500, 700, 4, -20, 0, 0, 7, 915, 0, 50, 168, 4, 0, "외계 어뢰 포대"},
};
// clang-format on

// "[MakingSpeed]" of a structure: half its price. Its builders add (working builders) x
// (power level + 1) on every game-clock step, so one builder at full power raises a war
// factory in about 7 seconds, a base in 14.
int StructureMakingTime(const Structure& s)
{
    // The war factory at price 1200 needs 600 points and a base at 2500 needs 1250. Changing a
    // price therefore changes the building time too, and a price of 0 gives a time of 0.
    return s.price / 2;
}

// "[Required]" non-zero gives a building its shadow, "[Required1]" its bib.
std::vector<DbValue> StructureHead(const Structure& s, int ammo)
{
    // Follows from the price alone: the energy barrier 316 costs 0 and cannot be sold, while the
    // barricade 105 at price 50 can.
    const int sellable = s.price > 0 ? 1 : 0;
    // The shared 23 columns of both structure tables. The column after power flags consumers: -20
    // gives 1, while 100 and 0 both give 0. The order differs from UnitHead, with side in sixth
    // place instead of second. The ammo argument exists because the two tables use that column
    // differently.
    return {s.id,
            ammo,
            s.armor,
            s.price,
            1,
            s.side,
            s.power,
            s.power < 0 ? 1 : 0,
            1,
            s.ore,
            s.crew,
            sellable,
            s.price / 2,
            s.sight,
            s.energy,
            1,
            2,
            s.weapon1,
            s.weapon2,
            1,
            s.bib,
            s.bib,
            StructureMakingTime(s)};
}

void AddStructures(ContentBuild& build, DbWriterClass& db)
{
    for (const Structure& s : kBuildings) {
        // Here the ammo column is a plain flag, 1 for an armed building and 0 for the rest. The
        // reload time has a column of its own in the tail.
        std::vector<DbValue> v = StructureHead(s, s.weapon1 ? 1 : 0);
        for (DbValue x : std::vector<DbValue>{s.autoattack, s.reload, s.influence, 5010, s.name}) {
            v.push_back(x);
        }
        Row(build, db, "[Building]", std::move(v));
    }
    for (const Structure& s : kSeaBuildings) {
        // The sea-building table's "[Ammo]" is the reload time.
        std::vector<DbValue> v = StructureHead(s, s.reload);
        // Shorter than the building tail: reload already went into the head, and the autoattack
        // value of kSeaBuildings is not written at all. A change to that field has no effect on
        // the sea table.
        for (DbValue x : std::vector<DbValue>{s.influence, 5010, s.name}) {
            v.push_back(x);
        }
        Row(build, db, "[SeaBuilding]", std::move(v));
    }
}

// Scenery and bridges: only the common columns mean anything to the game.
void AddMapObject(ContentBuild& build, DbWriterClass& db, const char* table, int id, int energy, int shadow)
{
    // Energy is the 15th value and shadow the 20th, the same places where StructureHead puts
    // energy and "[Required]". Keep those positions when touching the zeros around them.
    Row(build, db, table,
        {id, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, energy, 0, 0, 0, 0, shadow, 0, 0, 0, 0, -1, 0, 5010});
}

void AddMapObjects(ContentBuild& build, DbWriterClass& db)
{
    // "[Required]" asks for a shadow where the mission's sprites have one: the trees, the
    // pyramids but the twelfth, and the three cyclones of the numbered series; the rocks and
    // the single pictures have none.
    const int kSingles[] = {1080, 1090, 1100, 1110, 1120, 1130, 1140, 1166,
                            1167, 1168, 1169, 1170, 1171, 1172, 1173};
    // Ids 1050 to 1071, which end below the first single picture at 1080. The id ranges in this
    // function must stay disjoint, or one id would get two rows.
    for (int n = 1; n <= 22; ++n) {
        AddMapObject(build, db, "[Enviornment]", 1049 + n, 100, 1); // trees
    }
    // Ids 1141 to 1148, fitted between the single picture 1140 and the first pyramid 1150.
    for (int n = 1; n <= 8; ++n) {
        AddMapObject(build, db, "[Enviornment]", 1140 + n, 2000, 0); // rocks
    }
    // Ids 1150 to 1165, directly followed by the single picture 1166. The twelfth, without a
    // shadow, is 1161.
    for (int n = 1; n <= 16; ++n) {
        AddMapObject(build, db, "[Enviornment]", 1149 + n, 3000, n == 12 ? 0 : 1); // pyramids
    }
    for (int id : kSingles) {
        // The three cyclones are 1168, 1169 and 1170; their neighbors in the list get no shadow.
        AddMapObject(build, db, "[Enviornment]", id, 800, id >= 1168 && id <= 1170 ? 1 : 0);
    }
    for (int id : {1200, 1210, 1220, 1230}) {
        AddMapObject(build, db, "[Bridge]", id, 1000, 1); // the shadow under the deck
    }
}

// ---- Weapons -------------------------------------------------------------------------------

struct WeaponKind {
    // Units and structures name a weapon by this id, so the table order does not matter. A tail or
    // launch of 0 means the weapon has none. The special flag is 1 only for 800 and 820, the
    // missiles that the anti-aircraft turrets 260 and 120 carry.
    int id, damage, range, area, sound, projectile, speed, visible, special, explosion, tail, launch;
    // A weapon without a sound has the text "No" here, not a null pointer or an empty string.
    const char* explosionSound;
    const char* launchSound;
};

// Flight models 470 (bullet), 480 (shell), 485 (missile), 490 (dropped); explosion
// classes 5002 to 5018; tails 5300 and 5305; launch flashes from 5400.
// clang-format off
const WeaponKind kWeapons[] = {
    {740, 8, 96, 0, 1, 470, 40, 0, 0, 5002, 0, 5400, "No", "Rifle.wav"},
    {750, 6, 96, 0, 2, 470, 40, 0, 0, 5002, 0, 5400, "No", "MachineGun.wav"},
    {755, 60, 24, 1, 0, 490, 0, 0, 0, 5010, 0, 0, "Explosion.wav", "No"},
    {760, 60, 240, 1, 3, 485, 12, 1, 0, 5012, 5300, 5405, "Explosion.wav", "Missile.wav"},
    {770, 30, 144, 0, 4, 480, 20, 1, 0, 5006, 0, 5405, "Explosion.wav", "Cannon.wav"},
    {780, 25, 144, 0, 5, 470, 24, 1, 0, 5004, 0, 5400, "Explosion.wav", "Laser.wav"},
    {790, 35, 168, 0, 4, 480, 20, 1, 0, 5006, 0, 5405, "Explosion.wav", "Cannon.wav"},
    {800, 40, 192, 0, 3, 485, 16, 1, 1, 5008, 5300, 5405, "Explosion.wav", "Missile.wav"},
    {810, 80, 48, 1, 0, 490, 10, 1, 0, 5014, 0, 0, "BigExplosion.wav", "No"},
    {820, 35, 168, 0, 3, 485, 16, 1, 1, 5008, 5305, 5405, "Explosion.wav", "Missile.wav"},
    {830, 30, 120, 48, 3, 485, 14, 1, 0, 5012, 5300, 5405, "Explosion.wav", "Missile.wav"},
    {840, 8, 96, 0, 6, 470, 40, 1, 0, 5002, 0, 5410, "No", "AlienGun.wav"},
    {850, 30, 144, 0, 7, 480, 18, 1, 0, 5016, 0, 5410, "Plasma.wav", "AlienCannon.wav"},
    {855, 0, 24, 0, 0, 490, 0, 0, 0, 5010, 0, 0, "No", "No"},
    {860, 12, 96, 0, 6, 470, 32, 0, 0, 5002, 0, 5410, "No", "AlienGun.wav"},
    {870, 10, 120, 0, 6, 470, 36, 1, 0, 5002, 0, 5410, "No", "AlienGun.wav"},
    {880, 20, 144, 0, 6, 470, 30, 1, 0, 5004, 0, 5410, "Explosion.wav", "AlienCannon.wav"},
    {890, 40, 168, 0, 7, 470, 0, 1, 0, 5004, 0, 0, "No", "Lightning.wav"},
    {900, 45, 168, 0, 7, 480, 18, 1, 0, 5016, 0, 5410, "Plasma.wav", "AlienCannon.wav"},
    {910, 70, 72, 1, 0, 490, 10, 1, 0, 5014, 0, 0, "BigExplosion.wav", "No"},
    {915, 35, 168, 0, 7, 485, 16, 1, 0, 5008, 5305, 5410, "Explosion.wav", "Torpedo.wav"},
    {920, 25, 144, 0, 4, 480, 20, 1, 0, 5006, 0, 5405, "Explosion.wav", "Torpedo.wav"},
    {1010, 20, 192, 0, 8, 470, 30, 1, 0, 5004, 0, 5405, "Explosion.wav", "MachineGun.wav"},
    {1030, 50, 168, 0, 8, 470, 0, 1, 0, 5004, 0, 0, "No", "Lightning.wav"},
    {1040, 60, 216, 0, 8, 485, 14, 1, 0, 5018, 5300, 5410, "BigExplosion.wav", "Missile.wav"},
    {1020, 60, 192, 0, 8, 485, 14, 1, 0, 5018, 5305, 5410, "BigExplosion.wav", "Missile.wav"},
};
// clang-format on

void AddWeapons(ContentBuild& build, DbWriterClass& db)
{
    for (const WeaponKind& w : kWeapons) {
        // The 0 and 10 after the special flag are the same for every weapon and have no field in
        // WeaponKind. They hold the places of two columns, so the explosion class lands in the
        // twelfth.
        Row(build, db, "[Weapon]",
            {w.id, w.damage, w.range, w.area, w.sound, w.projectile, w.speed, w.visible, w.special, 0, 10,
             w.explosion, w.tail, w.launch, w.explosionSound, w.launchSound});
    }
}

// ---- Missions ------------------------------------------------------------------------------

// Availability: the Vizidu side's flag columns (the rest belong to Earth) and the flags
// that open only in later missions.
// clang-format off
const char* const kViziduFlags[] = {
    "[AlienConstructionTruck]", "[AlienBase]", "[AlienPowerPlant]", "[AlienTrainingCenter]", "[AlienSoldier]",
    "[AlienMachineSoldier]", "[AlienHelperGenerator]", "[AlienConstructorRobot]", "[AlienAmbulance]",
    "[AlienRepairTruck]", "[AlienMoonStoneRobot]", "[AlienWarFactory]", "[QuirkPulser]", "[AlienTank]", "[AlienAPC]",
    "[AntiGravitationLauncher]", "[WalkerMami]", "[Walker]", "[AlienAirDefenseTorret]", "[UfoFactory]",
    "[UfoFighter]", "[Hover]", "[FlyingSaurcer]", "[AntiMaterialGenerator]", "[AlienRadar]", "[AlienBaricade]",
    "[AlienBattleShip]", "[AlienFloatingBridge]", "[AlienMine]", "[AlienMotorBoat]", "[AlienNavyPort]",
    "[AlienSatellite]", "[AlienSpyRobot]", "[AlienTechnoLab]", "[AlienTypoon]", "[Tornado]", "[EarthQuaker]",
    "[AlienEnergyBarrier]", "[BigBowl]", "[CrossFire]", "[MineTank]", "[Odin]", "[AlienTorpedo]",
};
// clang-format on
// clang-format off
const char* const kMiddleFlags[] = {
    "[AirCraftTorret]", "[AirCraftFactory]", "[Falcon]", "[Cobra]", "[PatriotTruck]", "[TomahawkTruck]",
    "[CaterpillarFactory]", "[Caterpillar]", "[EarthNavyPort]", "[EarthMotorBoat]", "[EarthBattleShip]",
    "[EarthSpyZeppelin]", "[EarthTorpedo]", "[AlienAirDefenseTorret]", "[UfoFactory]", "[UfoFighter]", "[Hover]",
    "[WalkerMami]", "[Walker]", "[QuirkPulser]", "[AntiGravitationLauncher]", "[AlienNavyPort]",
    "[AlienMotorBoat]", "[AlienBattleShip]", "[AlienSpyRobot]", "[AlienTorpedo]",
};
// clang-format on
// clang-format off
const char* const kLateFlags[] = {
    "[SuperFortress]", "[BladeShooter]", "[EarthTechnoLab]", "[HailStorm]", "[Lightning]", "[Ram]",
    "[UnderGroundPorter]", "[BigBoss]", "[FlameTongue]", "[Enterprise]", "[EarthMine]", "[EarthSatellite]",
    "[EarthBaricade]", "[EarthFloatingBridge]", "[FlyingSaurcer]", "[AntiMaterialGenerator]", "[AlienTechnoLab]",
    "[AlienTypoon]", "[Tornado]", "[EarthQuaker]", "[AlienEnergyBarrier]", "[BigBowl]", "[CrossFire]",
    "[MineTank]", "[Odin]", "[AlienMine]", "[AlienSatellite]", "[AlienBaricade]", "[AlienFloatingBridge]",
};
// clang-format on

bool InList(const char* name, const char* const* list, size_t count)
{
    // Compares contents, not pointers, since the names come from the schema and the lists hold
    // their own literals. The spelling must match exactly, brackets included.
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(list[i], name) == 0) {
            return true;
        }
    }
    return false;
}

// Stage 1: the first five missions of a campaign; 2: the next five; 3: the rest and every
// skirmish or network game.
void AddAvailability(ContentBuild& build, DbWriterClass& db, int mission, int side, int stage)
{
    // The schema sets the width of the row, so a column added to it gets a value without any
    // change here. Unless it is entered in the lists above, it counts as an Earth flag that is
    // open from stage 1.
    const TableSchema* schema = FindTableSchema("[UnitArchitecture]");
    // A range test instead of equality, because skirmish sides run from 350 to 420. Army 360
    // counts as Vizidu and army 390 as Earth.
    const bool vizidu = side <= kVizidu;
    // Mission and side fill the first two columns, which is why the loop over the flags starts at
    // 2.
    std::vector<DbValue> v{mission, side};
    for (int i = 2; i < schema->columnCount; ++i) {
        const char* name = schema->columns[i].name;
        // True when the flag and the side belong together: a listed name for a Vizidu side, or an
        // unlisted name for an Earth side. A name missing from kViziduFlags by mistake would open
        // for Earth.
        bool ours = InList(name, kViziduFlags, std::size(kViziduFlags)) == vizidu;
        // The late list is looked up first, so it wins over the middle list. A name in neither
        // needs only stage 1.
        int needed = InList(name, kLateFlags, std::size(kLateFlags))       ? 3
                     : InList(name, kMiddleFlags, std::size(kMiddleFlags)) ? 2
                                                                           : 1;
        // In mission 6, stage 2, the Earth side gets 1 for "[Falcon]", which needs 2. It gets 0
        // for "[Enterprise]", which needs 3, and 0 for "[UfoFighter]", which belongs to the other
        // side.
        v.push_back(ours && needed <= stage ? 1 : 0);
    }
    Row(build, db, "[UnitArchitecture]", std::move(v));
}

struct MissionText {
    // The number carries meaning: 1 to 15 is the Earth campaign, 101 to 115 the Vizidu campaign
    // and 1000 skirmish and network play. AddMissions derives side, stage, money and files from
    // it.
    int mission;
    const char* name;
    // Entries left out of the initializer are null, and AddMissions stops at the first null. Lines
    // must therefore be filled from the front without gaps.
    const char* briefing[3];
    // Not just display text: AddMissions compares it to choose the end condition.
    const char* objective;
    const char* units[2];
};

// clang-format off
const MissionText kMissions[] = {
    {1, "첫 상륙", {"외계인이 해안에 나타났다.", "기지를 세우고 병력을 모아라.", "적의 정찰대를 모두 물리쳐라."},
     "모든 적을 제거하라", {"지구 보병", "건설 트럭"}},
    {2, "해안 방어선", {"적이 다시 해안으로 오고 있다.", "발전소를 지어 기지를 지켜라."}, "모든 적을 제거하라",
     {"지구 보병", "지구 전차"}},
    {3, "광산 마을", {"마을 근처에 광석이 많다.", "채굴 로봇으로 자원을 모아라."}, "적기지를 모두 파괴하라",
     {"채굴 로봇", "지구 전차"}},
    {4, "숲 속의 적", {"숲 속에 적의 기지가 숨어 있다.", "정찰을 보내 위치를 찾아라."}, "적기지를 모두 파괴하라",
     {"장갑차", "지구 보병"}},
    {5, "다리를 지켜라", {"강을 건너는 다리가 하나 남았다.", "다리를 잃으면 보급이 끊긴다."}, "모든 적을 제거하라",
     {"지구 전차", "수리 트럭"}},
    {6, "하늘의 위협", {"적의 비행기가 도시를 노린다.", "대공 포탑을 세워라."}, "모든 적을 제거하라",
     {"대공 포탑", "패트리엇"}},
    {7, "반격의 시작", {"이제 우리가 공격할 차례다.", "비행기 공장을 짓고 팰컨을 띄워라."}, "적기지를 모두 파괴하라",
     {"팰컨", "코브라"}},
    {8, "바다 건너", {"적의 기지는 섬에 있다.", "항구를 짓고 전함을 만들어라."}, "적기지를 모두 파괴하라",
     {"지구 전함", "지구 쾌속정"}},
    {9, "사막의 폭풍", {"사막 한가운데 적의 요새가 있다.", "물을 아끼고 빠르게 움직여라."}, "모든 적을 제거하라",
     {"캐터필러", "토마호크"}},
    {10, "산악 요새", {"산 위의 요새는 공격하기 어렵다.", "토마호크로 멀리서 부숴라."}, "적기지를 모두 파괴하라",
     {"토마호크", "지구 전차"}},
    {11, "기술 연구소", {"새 무기를 만들 연구소를 세웠다.", "연구소를 끝까지 지켜라."}, "모든 적을 제거하라",
     {"지구 기술 연구소", "빅 보스"}},
    {12, "얼음 평원", {"눈 덮인 평원에서 적이 기다린다.", "부대를 나누어 포위하라."}, "모든 적을 제거하라",
     {"빅 보스", "불꽃 혀"}},
    {13, "최후의 방어선", {"적의 대군이 몰려온다.", "모든 힘을 모아 막아내라."}, "모든 적을 제거하라",
     {"엔터프라이즈", "수퍼 포트리스"}},
    {14, "적의 본거지", {"드디어 적의 본거지를 찾았다.", "모든 부대를 보내 공격하라."}, "적기지를 모두 파괴하라",
     {"수퍼 포트리스", "빅 보스"}},
    {15, "지구의 승리", {"마지막 싸움이다.", "외계인을 지구에서 몰아내라."}, "모든 적을 제거하라",
     {"모든 부대"}},
    {101, "새로운 땅", {"우리는 푸른 별에 내려왔다.", "기지를 세우고 힘을 키워라."}, "모든 적을 제거하라",
     {"외계 보병", "외계 건설선"}},
    {102, "첫 번째 접촉", {"지구인이 우리를 발견했다.", "그들의 정찰대를 없애라."}, "모든 적을 제거하라",
     {"외계 보병", "외계 전차"}},
    {103, "광석의 계곡", {"계곡에는 귀한 광석이 있다.", "채굴 로봇을 지켜라."}, "적기지를 모두 파괴하라",
     {"외계 채굴 로봇", "외계 전차"}},
    {104, "밤의 습격", {"어둠 속에서 지구인의 기지를 쳐라.", "빠르게 움직여야 한다."}, "적기지를 모두 파괴하라",
     {"외계 장갑차", "외계 기관총병"}},
    {105, "강가의 전투", {"강을 사이에 두고 적이 있다.", "다리를 차지하라."}, "모든 적을 제거하라",
     {"외계 전차", "외계 수리선"}},
    {106, "하늘을 지배하라", {"UFO 공장을 세울 때가 왔다.", "하늘에서 적을 공격하라."}, "모든 적을 제거하라",
     {"UFO 전투기", "호버"}},
    {107, "워커의 행진", {"워커 마미가 워커를 만든다.", "워커로 적의 방어선을 부숴라."}, "적기지를 모두 파괴하라",
     {"워커", "쿼크 펄서"}},
    {108, "바다의 주인", {"바다를 건너 적을 쳐라.", "항구를 세우고 전함을 만들어라."}, "적기지를 모두 파괴하라",
     {"외계 전함", "외계 쾌속정"}},
    {109, "불타는 사막", {"사막의 기지를 빼앗아라.", "적의 보급을 끊어라."}, "모든 적을 제거하라",
     {"반중력 발사대", "워커"}},
    {110, "높은 산", {"산 위에 지구인의 요새가 있다.", "하늘과 땅에서 함께 공격하라."}, "적기지를 모두 파괴하라",
     {"호버", "외계 전차"}},
    {111, "비밀 연구", {"우리의 연구소가 새 무기를 만든다.", "연구소를 지켜라."}, "모든 적을 제거하라",
     {"외계 기술 연구소", "빅 보울"}},
    {112, "얼어붙은 땅", {"추운 땅에서도 싸움은 계속된다.", "적을 포위하라."}, "모든 적을 제거하라",
     {"크로스파이어", "지뢰 전차"}},
    {113, "마지막 저항", {"지구인이 모든 힘을 모았다.", "끝까지 버텨라."}, "모든 적을 제거하라",
     {"오딘", "비행접시"}},
    {114, "지구의 심장", {"지구인의 본거지를 찾았다.", "모든 부대로 공격하라."}, "적기지를 모두 파괴하라",
     {"비행접시", "어스퀘이커"}},
    {115, "비지두의 승리", {"마지막 싸움이 시작된다.", "이 별을 우리의 것으로 만들어라."}, "모든 적을 제거하라",
     {"모든 부대"}},
    {1000, "자유 전투", {"모든 적을 물리쳐라."}, "살아남은 자가 승리한다", {"모든 부대"}},
};
// clang-format on

void AddMissions(ContentBuild& build, DbWriterClass& db1, DbWriterClass& db2)
{
    for (const MissionText& m : kMissions) {
        const bool skirmish = m.mission == 1000;
        // The skirmish number is above 100 as well, so it has to be excluded explicitly.
        const bool vizidu = m.mission > 100 && !skirmish;
        // The place within the campaign, 1 to 15: mission 107 gives 7. Skirmish takes 15, which
        // gives it the money of a last mission.
        const int index = skirmish ? 15 : vizidu ? m.mission - 100 : m.mission;
        // Index 5 is still stage 1 and index 10 still stage 2, so mission 107 is in stage 2 and
        // mission 111 in stage 3.
        const int stage = skirmish ? 3 : index <= 5 ? 1 : index <= 10 ? 2 : 3;
        const int level = stage; // the computer player's rows: ai, strategy and tactics 1 to 3
        // The three pointers below point into this object, so it must live until the last row that
        // uses them has been added.
        const DefaultMissionFiles files = DefaultMissionFileNames(m.mission);
        const char* map = files.map.c_str();
        const char* tile = files.tile.c_str();
        const char* sprites = files.spriteIds.c_str();
        // Skirmish and network players carry the army values 350 to 420; a campaign has
        // the player's side first, then the computer's.
        std::vector<int> sides;
        if (skirmish) {
            // Steps of 10 from 350 to 420 inclusive make eight armies, and each gets its own
            // mission and availability rows.
            for (int army = 350; army <= 420; army += 10) {
                sides.push_back(army);
            }
        } else {
            sides = vizidu ? std::vector<int>{kVizidu, kEarth} : std::vector<int>{kEarth, kVizidu};
        }
        for (size_t i = 0; i < sides.size(); ++i) {
            // Depends on the player's side being first in the list. In skirmish no side counts as
            // the player, so all start alike.
            const bool player = !skirmish && i == 0;
            // In mission 7 the player starts with 3000 + 1400 = 4400 and the computer with 4000 +
            // 2100 = 6100. Each skirmish army gets 4000 + 4500 = 8500.
            const int money = player ? 3000 + index * 200 : 4000 + index * 300;
            // The level is written three times, once each for the ai, strategy and tactics rows
            // that AddComputerPlayers creates under the same numbers 1 to 3.
            Row(build, db1, "[Mission]",
                {m.mission, level, map, tile, level, level, sides[i], money, sprites});
            // Both sides of a campaign mission use the same stage, so the computer's choice of
            // kinds grows together with the player's.
            AddAvailability(build, db1, m.mission, sides[i], stage);
        }
        // Skirmish also has index 15 and must be kept out, or it would get the film of a
        // campaign's end.
        const bool last = index == 15 && !skirmish;
        // The objective must match this literal byte for byte to give 20. If the wording is
        // changed in kMissions but not here, those missions silently become condition 10.
        const int condition = skirmish                                                  ? 110
                              : std::strcmp(m.objective, "적기지를 모두 파괴하라") == 0 ? 20
                                                                                        : 10;
        // Only missions 15 and 115 name a film and have 2 in the last column. The others have an
        // empty text and 1.
        Row(build, db1, "[MissionEndCondition]",
            {m.mission, condition, last ? (vizidu ? "ViziduEnd.avi" : "EarthEnd.avi") : "", last ? 2 : 1});
        // Stops at three lines or at the first null, and numbers the rows from 1. A mission with
        // two briefing lines gets rows 1 and 2.
        for (int line = 0; line < 3 && m.briefing[line]; ++line) {
            Row(build, db1, "[MissionBriefing]", {m.mission, line + 1, m.briefing[line]});
        }
        Row(build, db1, "[MissionObjective]", {m.mission, 1, m.objective});
        for (int line = 0; line < 2 && m.units[line]; ++line) {
            Row(build, db1, "[MissionUnit]", {m.mission, line + 1, m.units[line]});
        }
        // From here on the rows go to the second database; the mission rows above belong to the
        // first.
        Row(build, db2, "[MissionName]", {m.mission, m.name});
        // Spreads the start over a few cells, 10 to 14 by 10 to 12. Mission 7 starts at 12, 11,
        // and mission 107 at the same place because only the index counts.
        Row(build, db2, "[MissionStartPosition]", {m.mission, 10 + index % 5, 10 + index % 3});
        Row(build, db2, "[DarkCurtain]", {m.mission, 1});
    }
    const char* const kScenarios[] = {"푸른 평원", "두 개의 강", "사막 요새", "얼어붙은 섬"};
    // Scenario numbers start at 1 while the array starts at 0, so the order of the names decides
    // their ids.
    for (int i = 0; i < 4; ++i) {
        Row(build, db1, "[Scenario]", {i + 1, kScenarios[i]});
    }
}

// ---- Windows and the computer players --------------------------------------------------------

void AddWindows(ContentBuild& build, DbWriterClass& db)
{
    struct Window {
        const char* name;
        int type, x, y, w, h, moveable, sizeable;
    };
    // clang-format off
    const Window kWindows[] = {
        {"MapOneWindow", 1, 0, 19, 513, 461, 1, 1},      {"MapTwoWindow", 1, 20, 60, 240, 180, 1, 1},
        {"MapThreeWindow", 1, 260, 60, 240, 180, 1, 1},  {"MapFourWindow", 1, 20, 260, 240, 180, 1, 1},
        {"SystemBarWindow", 2, 544, 116, 88, 38, 0, 0},  {"RadorWindow", 3, 488, 369, 146, 105, 0, 0},
        {"ChooseCountryWindow", 4, 170, 140, 300, 200, 0, 0}, {"ExitAskWindow", 5, 195, 190, 250, 100, 0, 0},
        {"SystemWindow", 6, 120, 90, 400, 300, 0, 0},
    };
    // clang-format on
    int id = 1;
    // Ids follow the table order from 1, and the eighth column gets the same position counted from
    // 0. Inserting a window in the middle renumbers all that come after it.
    for (const Window& w : kWindows) {
        Row(build, db, "[Window]",
            {id, w.name, w.type, w.x, w.y, w.w, w.h, id - 1, w.moveable, w.sizeable, 0, 0});
        ++id;
    }
}

void AddComputerPlayers(ContentBuild& build, DbWriterClass& db)
{
    // One row per level in each of the three tables. The range must cover each level that
    // AddMissions writes, which is 1 to 3.
    for (int level = 1; level <= 3; ++level) {
        Row(build, db, "[ai]", {level, 20, level, 1, level, 2, 2 + level, 6 + 2 * level, 10, 3, 5});
        // Higher levels mostly switch on more flags, some from level 2 and others only at level 3.
        // The division 1 + level / 2 is an integer one and gives 1, 2 and 2.
        Row(build, db, "[Strategy]",
            {level,
             0,
             1,
             1,
             1,
             1,
             level >= 2 ? 1 : 0,
             1,
             0,
             1 + level / 2,
             level >= 2 ? 1 : 0,
             2 + level,
             1,
             2,
             1,
             3 + level,
             level >= 3 ? 1 : 0,
             20,
             level >= 2 ? 1 : 0,
             level >= 3 ? 1 : 0,
             1,
             level >= 3 ? 1 : 0,
             level >= 3 ? 1 : 0,
             level >= 3 ? 1 : 0,
             level >= 2 ? 1 : 0,
             level >= 3 ? 1 : 0,
             level >= 2 ? 1 : 0});
        // The fourth value falls as the level rises, 300, 200 and 100, while the last one grows,
        // 6, 8 and 10.
        Row(build, db, "[Tatics]", {level, 1, 1, 400 - 100 * level, level, level, 4 + 2 * level});
    }
}

} // namespace

std::vector<int> DefaultMissionNumbers()
{
    // Built from kMissions in table order, so a mission added there is listed here without further
    // change.
    std::vector<int> numbers;
    for (const MissionText& m : kMissions) {
        numbers.push_back(m.mission);
    }
    return numbers;
}

DefaultMissionFiles DefaultMissionFileNames(int mission)
{
    char map[32];
    char tile[32];
    char sprites[32];
    // Skirmish has fixed file names that do not follow the numbered pattern.
    if (mission == 1000) {
        std::snprintf(map, sizeof map, "map1.map");
        std::snprintf(tile, sizeof tile, "tile1.tle");
        std::snprintf(sprites, sizeof sprites, "Skirmish.sid");
    } else {
        // The width of 2 is a minimum: mission 7 gives "Mission07.map" and mission 101 gives
        // "Mission101.map". The number is not checked against kMissions, and any int fits in the
        // 32 characters.
        std::snprintf(map, sizeof map, "Mission%02d.map", mission);
        std::snprintf(tile, sizeof tile, "Mission%02d.tle", mission);
        std::snprintf(sprites, sizeof sprites, "Mission%02d.sid", mission);
    }
    return {map, tile, sprites};
}

void BuildDatabases(ContentBuild& build)
{
    DbWriterClass files[3];
    for (const TableSchema& t : kTableSchemas) {
        // Database numbers in the schemas count from 1 and the array from 0. All tables are
        // registered before the first row is added.
        files[t.database - 1].AddTable(t);
    }
    // The writer passed to each function has to be the one that holds its tables according to the
    // schema. AddMissions needs two, since its tables are spread over the first and second
    // database.
    AddInfantry(build, files[0]);
    AddMobileUnits(build, files[0]);
    AddStructures(build, files[0]);
    AddMapObjects(build, files[0]);
    AddWeapons(build, files[0]);
    AddMissions(build, files[0], files[1]);
    AddWindows(build, files[1]);
    AddComputerPlayers(build, files[2]);
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> bytes;
        std::string error;
        // Serializing can fail as a whole even when each row was accepted; the reason comes back
        // in error and is reported with the file name.
        if (!files[i].Bytes(bytes, error)) {
            build.Fail(std::string(DatabaseFileName(i + 1)) + ": " + error);
            // The failed file is not written, but the remaining databases are still built, so one
            // run can report problems in several.
            continue;
        }
        build.WriteFile(DatabaseFileName(i + 1), bytes);
    }
}

int DefaultUnitSpeed(int category, int id)
{
    // The category picks the table, and only these four hold things that move. An unknown category
    // gives 0, the same result as an unknown id, so a caller cannot tell the two apart.
    switch (category) {
    case 2:
        return SpeedIn(kInfantry, id);
    case 3:
        return SpeedIn(kAirCraft, id);
    case 5:
        return SpeedIn(kVehicles, id);
    case 8:
        return SpeedIn(kShips, id);
    default:
        return 0;
    }
}
