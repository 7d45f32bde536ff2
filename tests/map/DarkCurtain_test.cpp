// The dark curtain: reveal circles with a fixed random source, the kinds that reveal nothing,
// the radar planes, smoothing, and the curtain and fog cells drawn into golden 8-bit buffers.
#include "MapTestEnv.h"

#include "core/Random.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "map/DarkCurtain.h"
#include "map/Viewport.h"
#include "objects/GameObject.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Cells = std::set<std::pair<int32_t, int32_t>>;

// A source whose next draw index is below 12 (or 12 and above): the first seed from 1 on that
// gives one. Seeds are tried in order, so the same seed is found on every run.
RandomClass* SourceDrawing(bool high)
{
    for (int32_t seed = 1;; ++seed) {
        RandomClass probe(static_cast<int16_t>(seed), 1, 24);
        if ((probe.DrawIndex() >= 12) == high) {
            return new RandomClass(static_cast<int16_t>(seed), 1, 24);
        }
    }
}

// A source whose next draw index is exactly `index`: the first seed from 1 on that gives it.
RandomClass* SourceDrawingIndex(int32_t index)
{
    for (int32_t seed = 1;; ++seed) {
        RandomClass probe(static_cast<int16_t>(seed), 1, 24);
        if (probe.DrawIndex() == index) {
            return new RandomClass(static_cast<int16_t>(seed), 1, 24);
        }
    }
}

// The cells within radius r of (cx, cy) on a w x h map, the squared-distance rule.
Cells Circle(int32_t cx, int32_t cy, int32_t r, int32_t w, int32_t h)
{
    Cells cells;
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            if ((cx - x) * (cx - x) + (cy - y) * (cy - y) <= r * r) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

class Curtain : public ::testing::Test {
protected:
    void SetUp() override
    {
        theLineOfSight = 1;
        theMapGrid = new MapGridClass;
        theMapGrid->width = 20;
        theMapGrid->height = 20;
        theMapGrid->AllocateCells();
        theMapGrid->curtainOn = 1;
        curtain = std::make_unique<DarkCurtainClass>();
    }
    // Replaces the curtain's source with one whose first draw is low or high.
    void Draws(bool high)
    {
        delete curtain->random;
        curtain->random = SourceDrawing(high);
    }
    // An object of the kind centred in cell (x, y); the fixture owns it.
    GameObjectClass* At(int16_t category, int16_t kind, int32_t x, int32_t y, int16_t action = 0)
    {
        objects.push_back(std::make_unique<GameObjectClass>(category, kind, nullptr, 0, 0, 0, 0));
        GameObjectClass* o = objects.back().get();
        o->centreX = static_cast<int16_t>(x * 24 + 12);
        o->centreY = static_cast<int16_t>(y * 24 + 12);
        o->action = action;
        o->lifeState = LifeState::Alive;
        return o;
    }
    void Sight(int16_t category, int16_t kind, int16_t sight)
    {
        theGameData->GetRow(category, kind)->Sight = sight;
    }
    // The cells whose curtain (or visibility) byte is 19, or whose plane byte is.
    Cells Marked(uint8_t MapCellClass::*byte) const
    {
        Cells cells;
        for (int32_t x = 0; x < theMapGrid->width; ++x) {
            for (int32_t y = 0; y < theMapGrid->height; ++y) {
                if (theMapGrid->GetCell(x, y)->*byte == kCellUncovered) {
                    cells.insert({x, y});
                }
            }
        }
        return cells;
    }
    Cells Plane(uint8_t** plane) const
    {
        Cells cells;
        for (int32_t x = 0; x < theMapGrid->width; ++x) {
            for (int32_t y = 0; y < theMapGrid->height; ++y) {
                if (plane[x][y] == kCellUncovered) {
                    cells.insert({x, y});
                }
            }
        }
        return cells;
    }
    Cells Uncovered() const { return Marked(&MapCellClass::curtainByte); }
    Cells Seen() const { return Marked(&MapCellClass::visibilityByte); }

    test::CellSizeFixture cellSize{24, 24};
    test::DefaultGameData data;
    test::GameWorldScope world;
    std::unique_ptr<DarkCurtainClass> curtain;
    std::vector<std::unique_ptr<GameObjectClass>> objects;
};

// ---- Reveal ----------------------------------------------------------------------------------

TEST_F(Curtain, SightThreeAtTheCornerUncoversItsQuarterCircle)
{
    Sight(2, 430, 3);
    Draws(false);
    curtain->RevealAround(At(2, 430, 0, 0));
    const Cells expected = Circle(0, 0, 3, 20, 20);
    EXPECT_EQ(Uncovered(), expected);
    EXPECT_EQ(Seen(), expected);
    EXPECT_EQ(expected.count({3, 0}), 1u) << "9 <= 9";
    EXPECT_EQ(expected.count({3, 1}), 0u) << "10 > 9";
    EXPECT_EQ(expected.size(), 11u);
}

TEST_F(Curtain, AHighDrawShrinksTheCurtainByOneCellButNotTheSight)
{
    Sight(5, 570, 5);
    Draws(true);
    curtain->RevealAround(At(5, 570, 10, 10));
    EXPECT_EQ(Uncovered(), Circle(10, 10, 4, 20, 20));
    EXPECT_EQ(Seen(), Circle(10, 10, 5, 20, 20));
    // A low draw: the full sight both ways.
    Draws(false);
    curtain->RevealAround(At(5, 570, 2, 17));
    EXPECT_EQ(theMapGrid->GetCell(7, 17)->curtainByte, kCellUncovered);
}

// The radius is sight - draw / 12: draws 0 to 11 keep the sight, 12 to 23 take one cell off.
TEST_F(Curtain, TheCurtainShrinksFromADrawOf12)
{
    struct Case {
        int32_t draw;
        int32_t radius;
    };
    const Case kCases[] = {{0, 5}, {11, 5}, {12, 4}, {23, 4}};
    Sight(5, 570, 5);
    for (const Case& c : kCases) {
        delete curtain->random;
        curtain->random = SourceDrawingIndex(c.draw);
        for (int32_t x = 0; x < theMapGrid->width; ++x) {
            for (int32_t y = 0; y < theMapGrid->height; ++y) {
                theMapGrid->GetCell(x, y)->curtainByte = 0;
            }
        }
        curtain->RevealAround(At(5, 570, 10, 10));
        EXPECT_EQ(Uncovered(), Circle(10, 10, c.radius, 20, 20)) << "draw " << c.draw;
    }
}

TEST_F(Curtain, EveryRevealDrawsOnceFromTheCurtainsOwnSource)
{
    const int32_t simulation = 4711;
    RandomClass own(static_cast<int16_t>(simulation), 1, 24);
    test::ScopedGlobal<RandomClass*> random{theRandom, &own};
    RandomClass expected(1, 1, 24);
    for (int32_t n = 0; n < 5; ++n) {
        curtain->RevealAround(At(2, 430, n, n));
        expected.DrawIndex();
    }
    EXPECT_EQ(curtain->random->seed, expected.seed);
    EXPECT_EQ(theRandom->seed, simulation) << "the simulation's source is never drawn";
}

struct RevealCase {
    const char* name;
    int16_t category;
    int16_t kind;
    int16_t action;
    bool sees;
    bool uncovers;
};

// Kinds 30 and 60 fly whatever their action; 35 and 65 are the scouts that uncover while they
// fly; 10 flies while its action is not 0.
const RevealCase kRevealCases[] = {
    {"FortressFlying", 3, 30, 0, true, false},
    {"SaucerFlying", 3, 60, 1, true, false},
    {"ZeppelinUncovers", 3, 35, 1, true, true},
    {"SpyRobotUncovers", 3, 65, 1, true, true},
    {"FalconFlying", 3, 10, 1, true, false},
    {"FalconLanded", 3, 10, 0, true, true},
    {"Soldier", 2, 430, 0, true, true},
    {"Building", 4, 70, 0, true, true},
    {"Ship", 8, 970, 0, true, true},
    {"TunnellingPorter", 5, 722, 169, false, false},
    {"PorterAboveGround", 5, 722, 0, true, true},
    {"Weapon", 6, 740, 0, false, false},
    // No data row: nothing, in every branch.
    {"InfantryWithoutARow", 2, 999, 0, false, false},
    {"FlyingAircraftWithoutARow", 3, 999, 1, false, false},
    {"LandedAircraftWithoutARow", 3, 999, 0, false, false},
    {"VehicleWithoutARow", 5, 999, 0, false, false},
};

class RevealCases : public Curtain, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealCases, SeeAndUncoverAsTheirKind)
{
    const RevealCase& c = GetParam();
    const int32_t seedBefore = curtain->random->seed;
    GameObjectClass* o = At(c.category, c.kind, 10, 10, c.action);
    curtain->RevealAround(o);
    EXPECT_EQ(!Seen().empty(), c.sees);
    EXPECT_EQ(!Uncovered().empty(), c.uncovers);
    EXPECT_EQ(curtain->random->seed != seedBefore, c.uncovers) << "a draw only for the curtain circle";
    // The radar planes take the same circles.
    curtain->RevealAroundInPlanes(o);
    EXPECT_EQ(!Plane(theMapGrid->visiblePlane).empty(), c.sees);
    EXPECT_EQ(!Plane(theMapGrid->uncoveredPlane).empty(), c.uncovers);
}

INSTANTIATE_TEST_SUITE_P(Curtain, RevealCases, ::testing::ValuesIn(kRevealCases),
                         [](const ::testing::TestParamInfo<RevealCase>& info) { return info.param.name; });

TEST_F(Curtain, WithoutLineOfSightTheVisibilityStaysAndTheCurtainStillWorks)
{
    theLineOfSight = 0;
    theMapGrid->BeginFrame();
    EXPECT_EQ(Seen().size(), 400u);
    Draws(false);
    curtain->RevealAround(At(2, 430, 10, 10));
    EXPECT_EQ(Seen().size(), 400u);
    EXPECT_EQ(Uncovered(), Circle(10, 10, 5, 20, 20));
    curtain->RevealAroundInPlanes(At(2, 430, 3, 3));
    EXPECT_TRUE(Plane(theMapGrid->visiblePlane).empty());
    EXPECT_EQ(Plane(theMapGrid->uncoveredPlane), Circle(3, 3, 5, 20, 20));
}

TEST_F(Curtain, PlanesTakeTheFullSightAndNoDraw)
{
    Draws(true);
    const int32_t seed = curtain->random->seed;
    curtain->RevealAroundInPlanes(At(5, 570, 10, 10));
    EXPECT_EQ(Plane(theMapGrid->uncoveredPlane), Circle(10, 10, 6, 20, 20));
    EXPECT_EQ(Plane(theMapGrid->visiblePlane), Circle(10, 10, 6, 20, 20));
    EXPECT_EQ(curtain->random->seed, seed);
    EXPECT_TRUE(Uncovered().empty()) << "the cells are not the planes";
}

TEST_F(Curtain, TheSquareIsCutToTheMap)
{
    // Near every edge, and an object off the map altogether: nothing outside the grid.
    Sight(2, 430, 6);
    for (const auto& p :
         std::vector<std::pair<int32_t, int32_t>>{{19, 19}, {0, 19}, {19, 0}, {-3, 5}, {30, 30}}) {
        curtain->RevealAround(At(2, 430, p.first, p.second));
    }
    EXPECT_EQ(theMapGrid->GetCell(19, 19)->curtainByte, kCellUncovered);
    // Left of the map the centre divides towards column 0: cell -2, whose sight reaches in.
    EXPECT_EQ(theMapGrid->GetCell(3, 5)->curtainByte, kCellUncovered);
}

std::vector<uint8_t> Snapshot()
{
    std::vector<uint8_t> bytes;
    for (int32_t x = 0; x < theMapGrid->width; ++x) {
        for (int32_t y = 0; y < theMapGrid->height; ++y) {
            const MapCellClass* c = theMapGrid->GetCell(x, y);
            bytes.insert(bytes.end(), {c->curtainByte, c->visibilityByte, theMapGrid->uncoveredPlane[x][y],
                                       theMapGrid->visiblePlane[x][y]});
        }
    }
    return bytes;
}

TEST_F(Curtain, WithoutACurtainNothingChanges)
{
    theMapGrid->curtainOn = 0;
    theMapGrid->GetCell(4, 4)->curtainByte = 7;
    theMapGrid->uncoveredPlane[1][1] = 19;
    const std::vector<uint8_t> before = Snapshot();
    const int32_t seed = curtain->random->seed;
    curtain->RevealAround(At(2, 430, 4, 4));
    curtain->RevealAroundInPlanes(At(2, 430, 4, 4));
    curtain->RebuildPlanes();
    curtain->SmoothEdges();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(curtain->random->seed, seed);
}

TEST_F(Curtain, RebuildingClearsThePlanes)
{
    theMapGrid->uncoveredPlane[3][3] = 19;
    theMapGrid->visiblePlane[5][5] = 19;
    curtain->RebuildPlanes();
    EXPECT_EQ(theMapGrid->uncoveredPlane[3][3], 0);
    EXPECT_EQ(theMapGrid->visiblePlane[5][5], 0);
}

// ---- Smoothing -------------------------------------------------------------------------------

struct SmoothCase {
    const char* name;
    const char* rows[3]; // curtain bytes of a 3 x 3 map: '0' dark, '1'..'9' edges, 'U' 19
    const char* expected[3];
};

const SmoothCase kSmoothCases[] = {
    {"EdgeAmongUncovered", {"UUU", "U5U", "UUU"}, {"UUU", "UUU", "UUU"}},
    {"EdgeTouchingDarkStays", {"UUU", "U5U", "UU0"}, {"UUU", "U5U", "UU0"}},
    {"EdgesOnlyBecomeUncovered", {"123", "456", "789"}, {"UUU", "UUU", "UUU"}},
    {"DiagonalDarkCounts", {"0UU", "U3U", "UUU"}, {"0UU", "U3U", "UUU"}},
    {"CornerCellHasThreeNeighbours", {"2UU", "UU0", "UU0"}, {"UUU", "UU0", "UU0"}},
};

class SmoothCases : public Curtain, public ::testing::WithParamInterface<SmoothCase> {};

uint8_t ByteOf(char c)
{
    return c == 'U' ? kCellUncovered : static_cast<uint8_t>(c - '0');
}

TEST_P(SmoothCases, UncoverEdgesAwayFromTheDark)
{
    const SmoothCase& c = GetParam();
    theMapGrid->width = 3;
    theMapGrid->height = 3;
    theMapGrid->AllocateCells();
    theMapGrid->curtainOn = 1;
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            theMapGrid->GetCell(x, y)->curtainByte = ByteOf(c.rows[y][x]);
        }
    }
    curtain->SmoothEdges();
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(theMapGrid->GetCell(x, y)->curtainByte, ByteOf(c.expected[y][x])) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Curtain, SmoothCases, ::testing::ValuesIn(kSmoothCases),
                         [](const ::testing::TestParamInfo<SmoothCase>& info) { return info.param.name; });

// ---- Drawing ---------------------------------------------------------------------------------

// Curtain and greying sets of 4 x 4 run-length frames 0 to 19: frame b covers the pixels
// with (x + y + b) mod 3 = 0 in colour 100 + b.
SpriteSetClass* PatternSet()
{
    SpriteSetSource source;
    source.compressionKind = kSpriteZeroCompression;
    SpriteActionSource stand;
    stand.kindName = "Stand";
    std::vector<SpriteFrameSource> frames;
    for (int32_t b = 0; b < 20; ++b) {
        SpriteFrameSource f;
        f.record = FrameRecord(4, 4);
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                f.pixels.push_back((x + y + b) % 3 == 0 ? static_cast<uint8_t>(100 + b) : 0);
            }
        }
        frames.push_back(f);
    }
    stand.directions.push_back(frames);
    source.actions.push_back(stand);
    return test::NewSpriteSet(source);
}

class CurtainDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        curtainSet.reset(PatternSet());
        greyingSet.reset(PatternSet());
        // The curtain takes the catalogue's sets when it is made; the catalogue keeps its own.
        SpriteSetClass* const loaded[2] = {theSpriteCatalog->curtainSet, theSpriteCatalog->normalCurtainSet};
        theSpriteCatalog->curtainSet = curtainSet.get();
        theSpriteCatalog->normalCurtainSet = greyingSet.get();
        curtain = std::make_unique<DarkCurtainClass>();
        theSpriteCatalog->curtainSet = loaded[0];
        theSpriteCatalog->normalCurtainSet = loaded[1];
        for (int c = 0; c < 256; ++c) {
            theGreyTable[static_cast<size_t>(c)] = static_cast<uint8_t>(c / 2);
        }
        // 4 x 3 cells of 4 pixels; the view at screen (8, 4), 12 x 8 pixels, shows the map
        // from (4, 0): cell (x, y) lies at screen (4x + 4, 4y + 4).
        theMapGrid = new MapGridClass;
        theMapGrid->width = 4;
        theMapGrid->height = 3;
        theMapGrid->AllocateCells();
        theMapGrid->curtainOn = 1;
        View(4, 0);
    }
    // The window showing the map from (x, y).
    void View(int32_t x, int32_t y)
    {
        viewport.Set(0, 0, 16, 12, x, y, 12, 8);
        window.view = {8, 4, 12, 8};
        window.origin = viewport.ViewToMap({0, 0});
    }
    void Bytes(const char* curtainRows[3], const char* visibilityRows[3])
    {
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                theMapGrid->GetCell(x, y)->curtainByte = ByteOf(curtainRows[y][x]);
                theMapGrid->GetCell(x, y)->visibilityByte = ByteOf(visibilityRows[y][x]);
            }
        }
    }
    // The 24 x 16 window at the screen's corner as text: '.' untouched, '#' black, 'a' + k
    // colour 100 + k, 'g' the background greyed, anything else its value in hex.
    std::vector<std::string> Picture() const
    {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < 16; ++y) {
            std::string row;
            for (int32_t x = 0; x < 24; ++x) {
                const uint8_t p = back.At(x, y);
                row += p == kBackground       ? '.'
                       : p == 0               ? '#'
                       : p == kBackground / 2 ? 'g'
                       : p >= 100 && p < 120  ? static_cast<char>('a' + (p - 100))
                                              : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    static constexpr uint8_t kBackground = 80;
    test::CellSizeFixture cellSize{4, 4};
    test::CatalogueFixture catalogue;
    test::GameWorldScope world;
    test::BackBuffer back{kBackground};
    std::unique_ptr<SpriteSetClass> curtainSet;
    std::unique_ptr<SpriteSetClass> greyingSet;
    std::unique_ptr<DarkCurtainClass> curtain;
    ViewportClass viewport;
    MapWindowView window;
};

const char* kCurtainRows[3] = {"0UU5", "U0U2", "1UU0"};
const char* kAllSeen[3] = {"UUUU", "UUUU", "UUUU"};
const char* kFogCurtain[3] = {"UUUU", "UUUU", "UU0U"};
const char* kFogRows[3] = {"0U3U", "U0UU", "U40U"};

// Every cell but the uncovered (seen) ones, as the map view does it.
template <class Draw> void EveryCell(uint8_t MapCellClass::*byte, Draw draw)
{
    for (int32_t x = 0; x < theMapGrid->width; ++x) {
        for (int32_t y = 0; y < theMapGrid->height; ++y) {
            if (theMapGrid->GetCell(x, y)->*byte != kCellUncovered) {
                draw(x, y);
            }
        }
    }
}

TEST_F(CurtainDrawing, CurtainCellsAreBlackOrTheirEdgeShape)
{
    Bytes(kCurtainRows, kAllSeen);
    EveryCell(&MapCellClass::curtainByte,
              [&](int32_t x, int32_t y) { curtain->DrawCurtainCell(window, x, y); });
    // Cell (x, y) lies at screen (4x + 4, 4y + 4); the plain form draws past the view too.
    // Frames 5 and 2 have the same pattern, (x + y) mod 3 = 1.
    const std::vector<std::string> golden = {
        "........................", "........................", "........................",
        "........................", "....####.........f......", "....####........f..f....",
        "....####..........f.....", "....####.........f......", "........####.....c......",
        "........####....c..c....", "........####......c.....", "........####.....c......",
        "......b.........####....", ".....b..........####....", "....b..b........####....",
        "......b.........####....",
    };
    EXPECT_EQ(Picture(), golden);
    EXPECT_TRUE(back.GuardsIntact());
}

TEST_F(CurtainDrawing, ClippedCurtainCellsKeepToTheView)
{
    Bytes(kCurtainRows, kAllSeen);
    // From (2, 2) every border cell straddles an edge of the view (8, 4) - (19, 11).
    View(2, 2);
    EveryCell(&MapCellClass::curtainByte,
              [&](int32_t x, int32_t y) { curtain->DrawCurtainCellClipped(window, x, y); });
    const std::vector<std::string> golden = {
        "........................", "........................", "........................",
        "........................", "........##..............", "........##.........f....",
        "..........####.....c....", "..........####....c.....", "..........####..........",
        "..........####.....c....", "........b.........##....", "..................##....",
        "........................", "........................", "........................",
        "........................",
    };
    EXPECT_EQ(Picture(), golden);
}

TEST_F(CurtainDrawing, FogGreysTheUnseenCellsButNotTheDarkOnes)
{
    Bytes(kFogCurtain, kFogRows);
    EveryCell(&MapCellClass::visibilityByte,
              [&](int32_t x, int32_t y) { curtain->DrawFogCell(window, x, y); });
    // Visibility 0 greys the whole cell, 3 and 4 their frame's shape; cell (2, 2) is under the
    // curtain and stays.
    const std::vector<std::string> golden = {
        "........................", "........................", "........................",
        "........................", "....gggg....g..g........", "....gggg......g.........",
        "....gggg.....g..........", "....gggg....g..g........", "........gggg............",
        "........gggg............", "........gggg............", "........gggg............",
        "..........g.............", ".........g..............", "........g..g............",
        "..........g.............",
    };
    EXPECT_EQ(Picture(), golden);
}

TEST_F(CurtainDrawing, ClippedFogKeepsToTheView)
{
    Bytes(kFogCurtain, kFogRows);
    View(2, 2);
    EveryCell(&MapCellClass::visibilityByte,
              [&](int32_t x, int32_t y) { curtain->DrawFogCellClipped(window, x, y); });
    const std::vector<std::string> golden = {
        "........................", "........................", "........................",
        "........................", "........gg.....g........", "........gg....g..g......",
        "..........gggg..........", "..........gggg..........", "..........gggg..........",
        "..........gggg..........", "............g...........", "...........g............",
        "........................", "........................", "........................",
        "........................",
    };
    EXPECT_EQ(Picture(), golden);
}

TEST_F(CurtainDrawing, RadarCellsAreReducedByTheirSteps)
{
    // Every second pixel of every second row of a 4 x 4 cell: two rows of two pixels, packed.
    curtain->FillCell(1, 1, 2, 2, 2, 2);
    curtain->ShadeCell(2, 1, 2, 2, 10, 2);
    curtain->FillCell(4, 0, 2, 2, 20, 2); // off the map: nothing
    const std::vector<std::string> picture = Picture();
    EXPECT_EQ(picture[2], "..##......gg............");
    EXPECT_EQ(picture[3], "..##......gg............");
    EXPECT_EQ(picture[4], "........................");
}

} // namespace
