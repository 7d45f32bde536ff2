// The flight path planner: the circle tables, the line walks, the turns and their tangent
// cases, the curves, every plan against point lists worked out independently of this code
// (and checked by hand where the comments say), pad landings and what the commits do with
// the object's legs and the waypoint pool.
#include "core/ObjectRef.h"
#include "map/FlightPath.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A point of a path; the kind is checked only where the planner's array is read.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    int16_t kind = 0;
};
struct Leg {
    int32_t first;
    int32_t last;
    int16_t kind;
};

// ---- Golden point lists ----------------------------------------------------------------------
//
// Worked out by a separate program written from the rules of the walks, turns and curves,
// not from this planner; the first points of each primitive were also worked by hand: the
// heading line from (200, 200) along (2, 8) at half the turn size ends at (212, 250), and its
// sixth step, the first point at spacing 6, is (202, 206); the turn then circles around
// (162, 250) clockwise from 0 degrees, and its 16th step (spacing 2 x 8) is at 344 degrees,
// (162 + 48, 250 + 13). Curve shape 0 from (100, 100) to (160, 90) at step 3: B(0.13) is
// (5.41, -3.75), truncated (5, -3), only 5.8 pixels out; B(0.14) is (5.83, -4.0006), so
// (105, 96) at 6.4 pixels is the first point more than 2 x 3 away.
const std::vector<Point> kFlightSouthTargetEast = {
    {202, 206}, {203, 212}, {205, 218}, {206, 224}, {208, 230}, {209, 236}, {211, 242}, {212, 248},
    {212, 250}, {210, 263}, {204, 276}, {195, 287}, {183, 294}, {170, 299}, {157, 299}, {144, 296},
    {132, 289}, {122, 279}, {116, 267}, {113, 253}, {114, 240}, {118, 227}, {127, 216}, {137, 207},
    {150, 202}, {163, 201}, {171, 202}, {179, 204}, {187, 205}, {195, 207}, {203, 209}, {211, 210},
    {219, 212}, {227, 214}, {235, 215}, {243, 217}, {251, 219}, {259, 220}, {267, 222}, {275, 224},
    {283, 225}, {291, 227}, {299, 229}, {307, 230}, {315, 232}, {323, 234}, {331, 235}, {339, 237},
    {347, 239}, {355, 240}, {363, 242}, {371, 244}, {379, 245}, {387, 247}, {395, 248}, {400, 250},
    {400, 256}, {400, 262}, {400, 268}, {400, 274}, {400, 280}, {400, 286}, {400, 292}, {400, 298},
    {400, 300},
};
const std::vector<Leg> kFlightSouthTargetEastLegs = {{0, 8, 1}, {9, 25, 2}, {26, 55, 3}, {56, 64, 4}};
const std::vector<Point> kFlightEastTargetNorthWest = {
    {306, 299}, {312, 298}, {318, 296}, {324, 295}, {330, 293}, {336, 292}, {342, 290}, {348, 289},
    {350, 288}, {362, 281}, {371, 270}, {377, 257}, {379, 244}, {377, 231}, {371, 218}, {362, 207},
    {354, 202}, {346, 197}, {338, 192}, {330, 187}, {322, 182}, {314, 176}, {306, 171}, {298, 166},
    {290, 161}, {282, 156}, {274, 150}, {266, 145}, {258, 140}, {250, 135}, {242, 130}, {234, 124},
    {226, 119}, {218, 114}, {210, 109}, {202, 104}, {194, 99},  {186, 93},  {178, 88},  {170, 83},
    {162, 78},  {154, 73},  {146, 67},  {138, 62},  {130, 57},  {122, 52},  {120, 50},  {120, 56},
    {120, 62},  {120, 68},  {120, 74},  {120, 80},  {120, 86},  {120, 92},  {120, 98},  {120, 100},
};
const std::vector<Leg> kFlightEastTargetNorthWestLegs = {{0, 8, 1}, {9, 15, 2}, {16, 46, 3}, {47, 55, 4}};
const std::vector<Point> kAttackRun = {
    {202, 206}, {203, 212}, {205, 218}, {206, 224}, {208, 230}, {209, 236}, {211, 242}, {212, 248},
    {212, 250}, {210, 263}, {204, 276}, {195, 287}, {183, 294}, {170, 299}, {157, 299}, {144, 296},
    {132, 289}, {122, 279}, {116, 267}, {113, 253}, {114, 240}, {118, 227}, {127, 216}, {137, 207},
    {150, 202}, {163, 201}, {177, 203}, {185, 206}, {193, 209}, {201, 213}, {209, 216}, {217, 220},
    {225, 223}, {233, 227}, {241, 230}, {249, 234}, {257, 237}, {265, 241}, {273, 244}, {281, 248},
    {289, 251}, {297, 255}, {305, 258}, {313, 262}, {321, 265}, {329, 269}, {337, 272}, {345, 276},
    {353, 279}, {361, 283}, {369, 286}, {377, 289}, {385, 293}, {393, 296}, {400, 300}, {413, 305},
    {426, 306}, {440, 304}, {452, 297}, {462, 288}, {470, 276}, {473, 263}, {473, 250}, {469, 236},
    {461, 225}, {451, 216}, {438, 210}, {430, 208}, {422, 206}, {414, 204}, {406, 202}, {398, 200},
    {390, 198}, {382, 196}, {374, 194}, {366, 192}, {358, 190}, {350, 188}, {342, 186}, {334, 184},
    {326, 182}, {318, 180}, {310, 178}, {302, 176}, {294, 174}, {286, 172}, {278, 170}, {270, 168},
    {262, 166}, {254, 164}, {246, 162}, {238, 160}, {230, 158}, {222, 156}, {214, 154}, {206, 152},
    {200, 150}, {200, 156}, {200, 162}, {200, 168}, {200, 174}, {200, 180}, {200, 186}, {200, 192},
    {200, 198}, {200, 200},
};
const std::vector<Leg> kAttackRunLegs = {{0, 8, 1},   {9, 26, 2},  {27, 54, 3},
                                         {55, 66, 2}, {67, 96, 3}, {97, 105, 4}};
const std::vector<Point> kApproach = {
    {202, 208}, {204, 216}, {206, 224}, {208, 232}, {210, 240}, {212, 248}, {214, 256}, {216, 264},
    {218, 272}, {220, 280}, {222, 288}, {224, 296}, {225, 300}, {226, 312}, {224, 326}, {218, 339},
    {209, 349}, {198, 357}, {184, 361}, {171, 361}, {158, 358}, {146, 350}, {137, 340}, {130, 328},
    {128, 314}, {129, 301}, {134, 288}, {142, 277}, {153, 269}, {166, 264}, {179, 263}, {187, 264},
    {195, 265}, {203, 267}, {211, 268}, {219, 269}, {227, 271}, {235, 272}, {243, 273}, {251, 275},
    {259, 276}, {267, 277}, {275, 279}, {283, 280}, {291, 281}, {299, 283}, {307, 284}, {315, 285},
    {323, 287}, {331, 288}, {339, 289}, {347, 291}, {355, 292}, {363, 293}, {371, 295}, {379, 296},
    {387, 297}, {395, 299}, {400, 300}, {413, 300}, {426, 297}, {439, 290}, {448, 281}, {455, 268},
    {458, 255}, {458, 242}, {453, 229}, {445, 217}, {434, 209}, {421, 203}, {413, 203}, {405, 203},
    {397, 203}, {389, 203}, {381, 203}, {373, 203}, {365, 203}, {357, 203}, {349, 203}, {341, 203},
    {333, 203}, {325, 203}, {317, 203}, {309, 203}, {301, 203}, {293, 203}, {285, 203}, {277, 203},
    {269, 203}, {261, 203}, {253, 203}, {250, 203},
};
const std::vector<Leg> kApproachLegs = {{0, 12, 1}, {13, 30, 2}, {31, 58, 3}, {59, 69, 2}, {70, 91, 3}};
const std::vector<Point> kLandingPad2 = {
    {202, 208}, {204, 216}, {206, 224}, {208, 232}, {210, 240}, {212, 248}, {214, 256}, {216, 264},
    {218, 272}, {220, 280}, {222, 288}, {224, 296}, {225, 300}, {226, 312}, {224, 326}, {218, 339},
    {209, 349}, {198, 357}, {184, 361}, {171, 361}, {158, 358}, {146, 350}, {137, 340}, {130, 328},
    {128, 314}, {129, 301}, {134, 288}, {142, 277}, {153, 269}, {166, 264}, {179, 263}, {187, 264},
    {195, 265}, {203, 267}, {211, 268}, {219, 269}, {227, 271}, {235, 272}, {243, 273}, {251, 275},
    {259, 276}, {267, 277}, {275, 279}, {283, 280}, {291, 281}, {299, 283}, {307, 284}, {315, 285},
    {323, 287}, {331, 288}, {339, 289}, {347, 291}, {355, 292}, {363, 293}, {371, 295}, {379, 296},
    {387, 297}, {395, 299}, {400, 300}, {408, 303}, {416, 307}, {424, 310}, {432, 314}, {440, 317},
    {448, 321}, {456, 324}, {464, 328}, {472, 331}, {480, 335}, {488, 338}, {496, 342}, {504, 345},
    {511, 349}, {496, 340}, {483, 330}, {471, 318}, {462, 304}, {470, 299}, {478, 293}, {486, 288},
    {494, 282}, {502, 277}, {510, 271}, {518, 266}, {526, 260}, {534, 255}, {539, 251},
};
const std::vector<Leg> kLandingPad2Legs = {{0, 12, 1},  {13, 30, 2}, {31, 58, 3},
                                           {59, 72, 3}, {73, 76, 2}, {77, 86, 4}};
const std::vector<Point> kFlightFromPath = {
    {150, 160}, {148, 158}, {137, 150}, {124, 145}, {111, 144}, {97, 146},  {85, 153},
    {75, 162},  {67, 174},  {64, 187},  {64, 200},  {68, 214},  {76, 225},  {84, 233},
    {92, 241},  {100, 249}, {100, 250}, {100, 256}, {100, 262}, {100, 268}, {100, 274},
    {100, 280}, {100, 286}, {100, 292}, {100, 298}, {100, 300},
};
const std::vector<Leg> kFlightFromPathLegs = {{2, 12, 2}, {13, 16, 3}, {17, 25, 4}};
const std::vector<Point> kShape0 = {
    {105, 96}, {111, 94}, {117, 92}, {123, 91}, {129, 90},
    {136, 90}, {143, 90}, {150, 90}, {157, 90}, {160, 90},
};
const std::vector<Leg> kShape0Legs = {};
const std::vector<Point> kShape1 = {
    {103, 94}, {107, 89}, {112, 85}, {118, 83}, {124, 81}, {131, 82},
    {137, 83}, {143, 84}, {149, 86}, {155, 88}, {160, 90},
};
const std::vector<Leg> kShape1Legs = {};
const std::vector<Point> kShape2 = {
    {98, 94},  {96, 88},  {100, 83}, {106, 81}, {113, 81}, {119, 82},
    {126, 83}, {133, 84}, {139, 86}, {146, 87}, {153, 89}, {160, 90},
};
const std::vector<Leg> kShape2Legs = {};
const std::vector<Point> kShape3 = {
    {99, 94},  {99, 87},  {105, 84}, {112, 84}, {119, 84}, {126, 85},
    {133, 86}, {139, 87}, {146, 88}, {153, 89}, {160, 90},
};
const std::vector<Leg> kShape3Legs = {};
const std::vector<Point> kShape4 = {
    {94, 96},  {99, 92},  {105, 91}, {112, 91}, {119, 91}, {126, 91},
    {133, 91}, {141, 91}, {148, 91}, {155, 91}, {160, 90},
};
const std::vector<Leg> kShape4Legs = {};
const std::vector<Point> kShape5 = {
    {94, 101}, {100, 102}, {106, 101}, {113, 100}, {120, 100}, {126, 98},
    {133, 97}, {139, 95},  {145, 94},  {152, 92},  {160, 90},
};
const std::vector<Leg> kShape5Legs = {};
const std::vector<Point> kShape6 = {
    {97, 106},  {98, 112},  {105, 112}, {111, 110}, {117, 108}, {123, 106},
    {129, 103}, {135, 101}, {142, 99},  {149, 95},  {155, 93},  {160, 90},
};
const std::vector<Leg> kShape6Legs = {};
const std::vector<Point> kShape7 = {
    {106, 102}, {112, 104}, {118, 105}, {125, 104}, {131, 103},
    {137, 101}, {143, 99},  {149, 96},  {155, 93},  {160, 90},
};
const std::vector<Leg> kShape7Legs = {};

// The last point's kind of each leg is the leg's kind; the points of a plan as committed.
struct PlanCase {
    const char* name;
    std::function<int(FlightPathClass&, GameObjectClass*)> plan;
    int16_t slotIndex;
    const std::vector<Point>* points;
    const std::vector<Leg>* legs;
    int16_t bestDistance; // -1: not set by the plan
    int result;
};

// The home airfield of the landings: draw point (500, 260), first weapon point (7, 5).
constexpr int16_t kAirfieldDrawX = 500;
constexpr int16_t kAirfieldDrawY = 260;

std::vector<Point> PathOf(const GameObjectClass* object)
{
    std::vector<Point> points;
    for (int32_t i = 0; i < object->pathPoints; ++i) {
        points.push_back(Point{object->pathX[i], object->pathY[i]});
    }
    return points;
}

std::vector<Leg> LegsOf(const PtrListClass* list)
{
    std::vector<Leg> legs;
    for (ObjectBaseClass* item : *list) {
        const auto* leg = static_cast<const WaypointClass*>(item);
        legs.push_back(Leg{leg->x, leg->y, leg->kind});
    }
    return legs;
}

std::vector<Point> ArrayOf(const FlightPathClass& planner, int32_t from = 0)
{
    std::vector<Point> points;
    for (int32_t i = from; i < planner.waypointCount; ++i) {
        const WaypointClass& w = planner.waypoints[static_cast<size_t>(i)];
        points.push_back(Point{w.x, w.y, w.kind});
    }
    return points;
}

bool operator==(const Point& a, const Point& b)
{
    return a.x == b.x && a.y == b.y && a.kind == b.kind;
}
bool operator==(const Leg& a, const Leg& b)
{
    return a.first == b.first && a.last == b.last && a.kind == b.kind;
}
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << " k" << p.kind << ")";
}
void PrintTo(const Leg& l, std::ostream* os)
{
    *os << "[" << l.first << ".." << l.last << " k" << l.kind << "]";
}

class FlightFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The objects give their legs back to the pool, so they go first.
        objects_.clear();
        delete theObjectPool;
    }
    // An aircraft (a marker-made object: no kind data needed) at the position.
    GameObjectClass* Aircraft(int32_t x = 200, int32_t y = 200, SpriteSetClass* set = nullptr,
                              int16_t column = 0)
    {
        objects_.push_back(std::make_unique<GameObjectClass>(3, 10, set, x, y, column, 0));
        return objects_.back().get();
    }
    // The airfield the aircraft's first link names: an energy barrier (316, a building kind
    // every player has) of the aircraft's player, made on first use.
    void LinkAirfield(GameObjectClass* aircraft)
    {
        if (!airfield_) {
            SpriteSetSource source;
            SpriteActionSource action;
            SpriteFrameSource frame;
            frame.record = FrameRecord(40, 40);
            frame.record.muzzle1X = 7;
            frame.record.muzzle1Y = 5;
            action.directions.push_back({frame});
            source.actions.push_back(action);
            airfieldSet_.reset(test::NewSpriteSet(source));
            airfield_ = new GameObjectClass(4, 316, airfieldSet_.get(), 0, 0, 0, 0);
            airfield_->id = 300;
            airfield_->owner = player_;
            airfield_->drawX = kAirfieldDrawX;
            airfield_->drawY = kAirfieldDrawY;
            player_->GetObjectKind(4, 316)->AddToList(airfield_);
        }
        aircraft->links->AddTail(NewReferenceTo(airfield_));
    }
    // Gives the object legs of its own, taken from the pool.
    void GiveLegs(GameObjectClass* object, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            object->slots->AddTail(theObjectPool->GetWaypoint(i, i + 1, 3));
        }
    }
    int32_t FreeWaypoints() const { return theObjectPool->freeWaypoints.GetCount(); }

    test::CellSizeFixture cellSize_{24, 24};
    test::CatalogueFixture catalogue_;
    FlightPathClass planner_{2, 8};
    test::ScopedGlobal<ObjectPoolClass*> pool_{theObjectPool, new ObjectPoolClass};
    std::unique_ptr<SpriteSetClass> airfieldSet_;
    test::WorldManagers managers_;
    PlayerClass* player_ = managers_.AddPlayer(1);
    GameObjectClass* airfield_ = nullptr; // owned by the player's kind
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

// ---- Tables and angles -------------------------------------------------------------------

TEST(CircleTables, EveryEntryIsFiftyTimesTheCosineOrSineTruncated)
{
    // The products that are whole numbers: the table keeps 25 at 60 and -25 at 240 but
    // stores one less in size at 120, 300 (cosine) and 30, 210 (sine).
    struct Exact {
        int32_t angle;
        int32_t cosine;
        int32_t sine;
    };
    const Exact kExact[] = {
        {0, 50, 0},    {30, 43, 24},    {60, 25, 43},    {90, 0, 50},   {120, -24, 43}, {150, -43, 25},
        {180, -50, 0}, {210, -43, -24}, {240, -25, -43}, {270, 0, -50}, {300, 24, -43}, {330, 43, -25},
    };
    for (int32_t a = 0; a < 360; ++a) {
        // Elsewhere 50 x cos and 50 x sin lie at least 0.0076 from a whole number, far beyond
        // the rounding of a double.
        const double radians = a * 3.14159265358979323846 / 180.0;
        int32_t cosine = static_cast<int32_t>(50.0 * std::cos(radians));
        int32_t sine = static_cast<int32_t>(50.0 * std::sin(radians));
        for (const Exact& e : kExact) {
            if (e.angle == a) {
                cosine = e.cosine;
                sine = e.sine;
            }
        }
        EXPECT_EQ(theCircleCosine[a], cosine) << "cos " << a;
        EXPECT_EQ(theCircleSine[a], sine) << "sin " << a;
    }
}

TEST(FlightAngles, MirrorAndAdd)
{
    struct Case {
        int32_t a;
        int32_t b;
        int32_t mirrored;
        int32_t sum;
    };
    const Case kCases[] = {
        {0, 0, 0, 0},   {1, 359, 359, 0},     {90, 270, 270, 0},
        {360, 0, 0, 0}, {270, -300, 90, 330}, {45, 720, 315, 45},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(FlightPathClass::MirrorAngle(c.a), c.mirrored) << c.a;
        EXPECT_EQ(FlightPathClass::AddAngle(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

// ---- Lines -------------------------------------------------------------------------------

TEST_F(FlightFixture, LineWalks)
{
    struct Case {
        const char* name;
        PointClass from;
        PointClass to;
        int32_t spacing;
        bool startsOnEnd; // the array already ends on the line's end
        std::vector<Point> points;
        bool leg;
    };
    // Worked by hand from the walk: the x-major walk moves y once the summed dy exceeds dx;
    // the y-major walk moves x whenever the sum is above 0 (so at once when dx is).
    const Case kCases[] = {
        {"length 10, spacing 4", {0, 0}, {10, 0}, 4, false, {{4, 0, 3}, {8, 0, 3}, {10, 0, 3}}, true},
        {"x major",
         {0, 0},
         {5, 2},
         1,
         false,
         {{1, 0, 3}, {2, 0, 3}, {3, 1, 3}, {4, 1, 3}, {5, 1, 3}, {5, 2, 3}},
         true},
        {"y major", {0, 0}, {2, 5}, 1, false, {{1, 1, 3}, {1, 2, 3}, {2, 3, 3}, {2, 4, 3}, {2, 5, 3}}, true},
        {"up and left",
         {10, 10},
         {6, 8},
         1,
         false,
         {{9, 10, 3}, {8, 10, 3}, {7, 9, 3}, {6, 9, 3}, {6, 8, 3}},
         true},
        {"diagonal is y major", {0, 0}, {3, 3}, 1, false, {{1, 1, 3}, {2, 2, 3}, {3, 3, 3}}, true},
        {"end on start", {3, 3}, {3, 3}, 4, false, {{3, 3, 3}}, true},
        {"end on start and on the last point", {3, 3}, {3, 3}, 4, true, {}, false},
    };
    for (const Case& c : kCases) {
        FlightPathClass planner(2, 8);
        if (c.startsOnEnd) {
            planner.AddLine(0, 3, c.to.x, c.to.y, 1);
            planner.DeleteAll();
        }
        const int32_t first = planner.waypointCount;
        planner.AddFinalLeg(c.from.x, c.from.y, c.to.x, c.to.y, 3, c.spacing);
        EXPECT_EQ(ArrayOf(planner, first), c.points) << c.name;
        ASSERT_EQ(planner.GetCount(), c.leg ? 1 : 0) << c.name;
        if (c.leg) {
            EXPECT_EQ(LegsOf(&planner)[0], (Leg{first, planner.waypointCount - 1, 3})) << c.name;
        }
    }
}

TEST_F(FlightFixture, AcceleratingLineSpacesItsPointsEverFarther)
{
    // 2 steps, then 3, 4, 5; the sixth spacing would pass the end.
    auto* shot = Aircraft(0, 0);
    EXPECT_EQ(planner_.PlanAcceleratingLine(shot, 0, 0, 20, 0, 2, 1), 1);
    const std::vector<Point> expected = {{0, 0}, {2, 0}, {5, 0}, {9, 0}, {14, 0}, {20, 0}};
    EXPECT_EQ(PathOf(shot), expected);
    EXPECT_EQ(LegsOf(shot->slots), (std::vector<Leg>{{1, 5, 3}}));
}

TEST_F(FlightFixture, HeadingLineRunsTheTurnSizeAlongTheHeading)
{
    struct Case {
        const char* name;
        PointClass heading;
        PointClass end;
    };
    // The heading's length is taken in whole pixels: (2, 8) is 8 long, so 100 pixels along
    // it end at (25, 100); a heading of no length gives a line of none.
    const Case kCases[] = {
        {"down and right", {2, 8}, {25, 100}},
        {"up and left", {-6, -8}, {-60, -80}},
        {"no heading", {0, 0}, {0, 0}},
    };
    for (const Case& c : kCases) {
        FlightPathClass planner(c.heading.x, c.heading.y);
        planner.AddHeadingLine(0, 0);
        ASSERT_GT(planner.waypointCount, 0) << c.name;
        const WaypointClass& last = planner.waypoints[static_cast<size_t>(planner.waypointCount - 1)];
        EXPECT_EQ((PointClass{last.x, last.y}), c.end) << c.name;
        EXPECT_EQ(last.kind, kWaypointHeading) << c.name;
    }
}

TEST_F(FlightFixture, AStepBelowOneIsTakenAsOne)
{
    auto* a = Aircraft();
    auto* b = Aircraft();
    for (int32_t step : {0, -3}) {
        EXPECT_EQ(planner_.PlanLineReset(a, 10, 10, 40, 20, step), 1);
        EXPECT_EQ(planner_.step, 1);
        planner_.PlanLineReset(b, 10, 10, 40, 20, 1);
        EXPECT_EQ(PathOf(a), PathOf(b)) << step;
        // The arcs and curves divide by the step too.
        EXPECT_EQ(planner_.PlanFlight(a, 200, 200, 400, 300, step, 2, 8), 1);
        planner_.PlanFlight(b, 200, 200, 400, 300, 1, 2, 8);
        EXPECT_EQ(PathOf(a), PathOf(b)) << step;
        EXPECT_EQ(planner_.PlanCurve(a, 100, 100, 160, 90, step, 3), 1);
        planner_.PlanCurve(b, 100, 100, 160, 90, 1, 3);
        EXPECT_EQ(PathOf(a), PathOf(b)) << step;
    }
}

TEST_F(FlightFixture, TheArrayGrowsByWholeBlocks)
{
    auto* aircraft = Aircraft();
    planner_.PlanLineReset(aircraft, 0, 0, 3000, 0, 1);
    EXPECT_EQ(aircraft->pathPoints, 3001);
    EXPECT_EQ(planner_.waypoints.size(), 3u * 1024u);
    EXPECT_EQ(planner_.waypointCount, 0) << "the array is cleared";
    EXPECT_EQ(aircraft->pathX[3000], 3000);
}

TEST_F(FlightFixture, APathKeepsAtMostItsCountOfPoints)
{
    // 65,536 points: the last one would not be counted, so it and the part of the leg that
    // names it are dropped.
    auto* aircraft = Aircraft();
    EXPECT_EQ(planner_.PlanLineReset(aircraft, -32768, 0, 32767, 0, 1), 1);
    EXPECT_EQ(aircraft->pathPoints, 65535);
    EXPECT_EQ(aircraft->pathX[65534], 32766);
    EXPECT_EQ(LegsOf(aircraft->slots), (std::vector<Leg>{{1, 65534, 3}}));
}

// ---- Turns -------------------------------------------------------------------------------

// The planner's array heads east from (100, 100) to (110, 100), at step 1.
void HeadEast(FlightPathClass& planner)
{
    planner.step = 1;
    planner.AddLine(100, 100, 110, 100, kWaypointLine);
    planner.DeleteAll();
}

TEST_F(FlightFixture, TurnTangentCases)
{
    struct Case {
        const char* name;
        PointClass target;
        int32_t points; // of the arc, one every 2 degrees
        Point last;
    };
    // Heading east with the target to the north the turn circles counter-clockwise around
    // (110, 50), starting at 270 degrees.
    const Case kCases[] = {
        // Inside the circle: both tangent points are (25, 75), at 289 degrees; the arc's
        // last point is at 288, (110 + 15, 50 + 47).
        {"target inside the circle", {120, 80}, 9, {125, 97, kWaypointCurve}},
        // Level with the centre: solved with the axes swapped; the tangent points are
        // (27, 41) and (27, -41), and the turn ends at 304 degrees, (110 + 27, 50 + 41).
        {"target level with the centre", {200, 50}, 17, {137, 91, kWaypointCurve}},
        // On the centre: no tangent and no arc.
        {"target on the centre", {110, 50}, 0, {110, 100, kWaypointLine}},
    };
    for (const Case& c : kCases) {
        FlightPathClass planner(2, 8);
        HeadEast(planner);
        const int32_t before = planner.waypointCount;
        planner.AddTurnToward(0, 0, c.target.x, c.target.y);
        EXPECT_EQ(planner.waypointCount - before, c.points) << c.name;
        EXPECT_EQ(ArrayOf(planner).back(), c.last) << c.name;
        EXPECT_EQ(planner.GetCount(), c.points > 0 ? 1 : 0) << c.name;
    }
}

TEST_F(FlightFixture, AnArcWhoseEndIsItsStartRunsTheFullCircle)
{
    FlightPathClass planner(2, 8);
    planner.step = 1;
    planner.curveSpacing = 1;
    // Both candidates at 90, the start too: 360 steps, one point each, ending on the start.
    planner.AddArc(PointClass{100, 100}, 90, 90, 1, 90, 0, -100);
    ASSERT_EQ(planner.waypointCount, 360);
    EXPECT_EQ(ArrayOf(planner)[0],
              (Point{100 + theCircleCosine[269], 100 + theCircleSine[269], kWaypointCurve}));
    EXPECT_EQ(ArrayOf(planner).back(), (Point{100, 50, kWaypointCurve}));
    EXPECT_EQ(LegsOf(&planner), (std::vector<Leg>{{0, 359, kWaypointCurve}}));
}

TEST_F(FlightFixture, TargetSideAndHeading)
{
    struct Case {
        const char* name;
        PointClass target;
        int side;
    };
    // Heading east (0): the side runs from 0 up to 180, both included.
    const Case kCases[] = {
        {"north", {110, 50}, 1},  {"straight ahead", {200, 100}, 1}, {"straight behind", {0, 100}, 1},
        {"south", {110, 150}, 0}, {"south-east", {200, 101}, 0},
    };
    FlightPathClass planner(2, 8);
    HeadEast(planner);
    EXPECT_EQ(planner.GetHeadingAngle(0, 0, 0, 0), 0);
    for (const Case& c : kCases) {
        EXPECT_EQ(planner.IsTargetOnSide(0, 0, c.target.x, c.target.y), c.side) << c.name;
    }
    FlightPathClass empty(2, 8);
    EXPECT_EQ(empty.IsTargetOnSide(0, 0, 5, 5), 1) << "fewer than two points";
    EXPECT_EQ(empty.GetHeadingAngle(0, 0, 0, -10), 90) << "fewer than two points";
}

// ---- Plans -------------------------------------------------------------------------------

int Flight(FlightPathClass& p, GameObjectClass* o)
{
    return p.PlanFlight(o, 200, 200, 400, 300, 8, 2, 8);
}

const PlanCase kPlans[] = {
    {"flight heading south to a target east of it", Flight, 0, &kFlightSouthTargetEast,
     &kFlightSouthTargetEastLegs, -1, 1},
    {"flight heading east to a target north-west of it",
     [](FlightPathClass& p, GameObjectClass* o) { return p.PlanFlight(o, 300, 300, 120, 100, 8, 8, -2); }, 0,
     &kFlightEastTargetNorthWest, &kFlightEastTargetNorthWestLegs, -1, 1},
    {"attack run",
     [](FlightPathClass& p, GameObjectClass* o) { return p.PlanAttackRun(o, 200, 200, 400, 300, 8, 2, 8); },
     0, &kAttackRun, &kAttackRunLegs, 54, 1},
    {"approach",
     [](FlightPathClass& p, GameObjectClass* o) { return p.PlanApproach(o, 200, 200, 400, 300, 8, 2, 8); }, 1,
     &kApproach, &kApproachLegs, 58, 1},
    {"landing on pad 2",
     [](FlightPathClass& p, GameObjectClass* o) { return p.PlanLanding(o, 200, 200, 400, 300, 8, 2, 8); }, 2,
     &kLandingPad2, &kLandingPad2Legs, 58, 1},
};

TEST_F(FlightFixture, PlansGiveTheirGoldenPaths)
{
    for (const PlanCase& c : kPlans) {
        FlightPathClass planner(2, 8);
        auto* aircraft = Aircraft();
        aircraft->slotIndex = static_cast<uint8_t>(c.slotIndex);
        aircraft->bestDistance = -1;
        aircraft->pathIndex = 0;
        LinkAirfield(aircraft);
        EXPECT_EQ(c.plan(planner, aircraft), c.result) << c.name;
        EXPECT_EQ(PathOf(aircraft), *c.points) << c.name;
        EXPECT_EQ(LegsOf(aircraft->slots), *c.legs) << c.name;
        EXPECT_EQ(aircraft->bestDistance, c.bestDistance) << c.name;
        EXPECT_EQ(aircraft->pathIndex, 0) << c.name;
        EXPECT_EQ(planner.waypointCount, 0) << c.name;
        EXPECT_FALSE(planner.HasItems()) << c.name << ": the legs moved to the object";
        EXPECT_EQ(planner.turnSize, 100) << c.name;
    }
}

TEST_F(FlightFixture, CurvesGiveTheirGoldenPathsForEveryShape)
{
    const std::vector<Point>* kShapes[kBezierShapeCount] = {&kShape0, &kShape1, &kShape2, &kShape3,
                                                            &kShape4, &kShape5, &kShape6, &kShape7};
    for (int32_t shape = 0; shape < kBezierShapeCount; ++shape) {
        auto* shot = Aircraft();
        shot->pathIndex = 3;
        GiveLegs(shot, 2);
        const int32_t free = FreeWaypoints();
        EXPECT_EQ(planner_.PlanCurve(shot, 100, 100, 160, 90, 3, shape), 1) << shape;
        EXPECT_EQ(PathOf(shot), *kShapes[shape]) << shape;
        EXPECT_EQ(theBezierShapes[shape][3], (PointClass{60, -10})) << "P3 is the target offset";
        EXPECT_EQ(shot->pathIndex, 3) << "kept";
        EXPECT_FALSE(shot->slots->HasItems()) << "the object's legs are dropped";
        EXPECT_EQ(FreeWaypoints(), free + 2) << "into the pool";
    }
}

TEST_F(FlightFixture, AnUnknownShapeFliesStraight)
{
    // As a curve does, the path starts one spacing out from (x1, y1).
    auto* shot = Aircraft();
    auto* line = Aircraft();
    planner_.PlanLine(line, 100, 100, 160, 90, 3);
    std::vector<Point> straight = PathOf(line);
    straight.erase(straight.begin());
    for (int32_t shape : {-1, 8, 1000}) {
        EXPECT_EQ(planner_.PlanCurve(shot, 100, 100, 160, 90, 3, shape), 0) << shape;
        EXPECT_EQ(PathOf(shot), straight) << shape;
        EXPECT_FALSE(planner_.HasItems());
    }
}

TEST_F(FlightFixture, AFlightFromAPathStartsAtItsPointAndFacing)
{
    // Direction 3 of 8 (135 degrees, up and left): the facing step of 2 is (-2, -2).
    std::unique_ptr<SpriteSetClass> set(test::NewPlainSet(1, 8, 1, 4, 4));
    auto* aircraft = Aircraft(0, 0, set.get(), 3);
    aircraft->pathX = new int32_t[3]{0, 150, 0};
    aircraft->pathY = new int32_t[3]{0, 160, 0};
    aircraft->pathPoints = 3;
    aircraft->pathIndex = 1;
    EXPECT_EQ(planner_.PlanFlight(aircraft, 150, 160, 100, 300, 8, 2, 8), 1);
    EXPECT_EQ(PathOf(aircraft), kFlightFromPath);
    EXPECT_EQ(LegsOf(aircraft->slots), kFlightFromPathLegs);
    EXPECT_EQ(aircraft->pathIndex, 0);
}

TEST_F(FlightFixture, APathIndexPastTheEndStartsFromTheCentre)
{
    // No point lies under the index: the plan starts as a first flight from the centre.
    for (uint16_t index : {2, 3, 60000}) {
        auto* lost = Aircraft(200, 200);
        lost->pathX = new int32_t[2]{7, 7};
        lost->pathY = new int32_t[2]{7, 7};
        lost->pathPoints = 2;
        lost->pathIndex = index;
        auto* fresh = Aircraft(200, 200);
        EXPECT_EQ(planner_.PlanFlight(lost, 1, 1, 400, 300, 8, 2, 8), 1) << index;
        planner_.PlanFlight(fresh, lost->centreX, lost->centreY, 400, 300, 8, 2, 8);
        EXPECT_EQ(PathOf(lost), PathOf(fresh)) << index;
    }
}

TEST_F(FlightFixture, ALandingRemembersWhereItsCurveStarted)
{
    // The turn-in of the golden landing ends 28 left of and 98 below pad 2's anchor; the
    // next landing on pad 2 starts its curve from there, the other pads keep theirs.
    auto* aircraft = Aircraft();
    aircraft->slotIndex = 2;
    LinkAirfield(aircraft);
    EXPECT_EQ(planner_.PlanLanding(aircraft, 200, 200, 400, 300, 8, 2, 8), 1);
    EXPECT_EQ(planner_.padCurves[2][0], (PointClass{-28, 98}));
    for (int32_t pad : {0, 1, 3}) {
        EXPECT_EQ(planner_.padCurves[pad][0], (PointClass{0, 0})) << pad;
    }
    EXPECT_EQ(planner_.padIndex, 2);
    // Its P0 is 102 from P1 (20, 120): the first point farther than the step from P0.
    planner_.step = 8;
    const PointClass b = planner_.GetBezierPoint();
    EXPECT_GT((b.x + 28) * (b.x + 28) + (b.y - 98) * (b.y - 98), 64);
}

TEST_F(FlightFixture, ALandingWithoutAirfieldOrPadFliesToThePointAndFails)
{
    struct Case {
        const char* name;
        bool airfield;
        uint8_t pad;
    };
    const Case kCases[] = {{"no airfield", false, 1}, {"pad 4", true, 4}, {"pad 255", true, 255}};
    for (const Case& c : kCases) {
        FlightPathClass planner(2, 8);
        auto* aircraft = Aircraft();
        aircraft->slotIndex = c.pad;
        if (c.airfield) {
            LinkAirfield(aircraft);
        }
        EXPECT_EQ(planner.PlanLanding(aircraft, 200, 200, 400, 300, 8, 2, 8), 0) << c.name;
        // The approach's flight to (x2, y2) and nothing after it.
        EXPECT_EQ(aircraft->pathPoints, aircraft->bestDistance + 1) << c.name;
        EXPECT_EQ(PathOf(aircraft).back(), (Point{400, 300})) << c.name;
        for (int32_t pad = 0; pad < kPadCount; ++pad) {
            EXPECT_EQ(planner.padCurves[pad][0], (PointClass{0, 0})) << c.name;
        }
    }
}

TEST_F(FlightFixture, FlightsAndAttackRunsRestoreTheTurnSize)
{
    auto* aircraft = Aircraft();
    planner_.PlanFlight(aircraft, 200, 200, 400, 300, 8, 3, 4);
    EXPECT_EQ(planner_.turnSize, 100);
    EXPECT_EQ(planner_.headingX, 3);
    EXPECT_EQ(planner_.headingY, 4);
    planner_.PlanAttackRun(aircraft, 200, 200, 400, 300, 8, 2, 8);
    EXPECT_EQ(planner_.turnSize, 100);
    // A flight plan's target is lifted by half the turn size: the line before the final leg
    // ends 50 above it.
    planner_.PlanFlight(aircraft, 200, 200, 400, 300, 8, 2, 8);
    const std::vector<Leg> legs = LegsOf(aircraft->slots);
    ASSERT_GE(legs.size(), 2u);
    const Leg& line = legs[legs.size() - 2];
    EXPECT_EQ((Point{aircraft->pathX[line.last], aircraft->pathY[line.last]}), (Point{400, 250}));
}

// ---- Commits -----------------------------------------------------------------------------

TEST_F(FlightFixture, CommitsReturnTheObjectsLegsToThePool)
{
    struct Case {
        const char* name;
        std::function<int(FlightPathClass&, GameObjectClass*)> plan;
        bool legsReplaced; // else kept
        bool indexReset;   // else kept
    };
    const Case kCases[] = {
        {"flight", Flight, true, true},
        {"line", [](FlightPathClass& p, GameObjectClass* o) { return p.PlanLine(o, 0, 0, 30, 0, 4); }, false,
         false},
        {"line keeping the index",
         [](FlightPathClass& p, GameObjectClass* o) { return p.PlanLineKeepIndex(o, 0, 0, 30, 0, 4); }, true,
         false},
        {"line from an emptied array",
         [](FlightPathClass& p, GameObjectClass* o) { return p.PlanLineReset(o, 0, 0, 30, 0, 4); }, true,
         true},
        {"accelerating line",
         [](FlightPathClass& p, GameObjectClass* o) { return p.PlanAcceleratingLine(o, 0, 0, 30, 0, 4, 2); },
         true, true},
    };
    for (const Case& c : kCases) {
        auto* aircraft = Aircraft();
        GiveLegs(aircraft, 3);
        const std::vector<Leg> before = LegsOf(aircraft->slots);
        aircraft->pathIndex = 0;
        const int32_t free = FreeWaypoints();
        EXPECT_EQ(c.plan(planner_, aircraft), 1) << c.name;
        const int32_t made = c.legsReplaced ? aircraft->slots->GetCount() : 0;
        if (c.legsReplaced) {
            EXPECT_NE(LegsOf(aircraft->slots), before) << c.name;
            EXPECT_EQ(FreeWaypoints(), free + 3 - made) << c.name << ": three back, the plan's taken";
        } else {
            EXPECT_EQ(LegsOf(aircraft->slots), before) << c.name;
            EXPECT_EQ(FreeWaypoints(), free) << c.name << ": the line's own leg went back";
        }
        EXPECT_FALSE(planner_.HasItems()) << c.name;
        // The index of a plan that keeps it stays where the walk had got to.
        aircraft->pathIndex = 2;
        c.plan(planner_, aircraft);
        EXPECT_EQ(aircraft->pathIndex, c.indexReset ? 0 : 2) << c.name;
    }
}

TEST_F(FlightFixture, WithoutAPoolTheLegsAreMadeAndDeleted)
{
    delete theObjectPool;
    theObjectPool = nullptr;
    auto* aircraft = Aircraft();
    EXPECT_EQ(Flight(planner_, aircraft), 1);
    EXPECT_EQ(LegsOf(aircraft->slots), kFlightSouthTargetEastLegs);
    EXPECT_EQ(Flight(planner_, aircraft), 1) << "the old legs are deleted";
    objects_.clear();
    theObjectPool = new ObjectPoolClass;
}

TEST_F(FlightFixture, NoObjectNoPlan)
{
    EXPECT_EQ(planner_.PlanFlight(nullptr, 0, 0, 10, 10, 4, 2, 8), 0);
    EXPECT_EQ(planner_.PlanCurve(nullptr, 0, 0, 10, 10, 4, 1), 0);
    EXPECT_EQ(planner_.waypointCount, 0);
}

} // namespace
