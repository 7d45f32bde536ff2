// The object renderer: the depth buckets and their ties, the draw order they give, the
// geometry of the health bar and the pip columns against hand-drawn golden windows, the bars
// of kinds whose divisor is 0, the turned selection frame of any column, the marks of a
// hovered own selected object drawn twice, and what a player hands over.
#include "core/Globals.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/UnitRow.h"
#include "kinds/ObjectKind.h"
#include "map/MapGrid.h"
#include "media/ColourTables.h"
#include "media/DrawPrimitives.h"
#include "media/Input.h"
#include "objects/GameObject.h"
#include "objects/production/RepairList.h"
#include "play/control/ObjectRenderer.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

// A kind whose objects draw as an 8 x 8 square of their colour byte at their draw point.
class PaintKind : public ObjectKindClass {
public:
    void Draw(GameObjectClass* object, const MapWindowView& window) override
    {
        FillViewRect(window, object->drawX, object->drawY, 8, 8, object->colour);
    }
};

// Every tint gives the tint colour: a tinted pixel reads as its colour, as if drawn plainly.
std::array<uint8_t, kTranslucencyTableSize> PlainTints()
{
    std::array<uint8_t, kTranslucencyTableSize> table{};
    for (int32_t c = 0; c < 256; ++c) {
        for (int32_t d = 0; d < 256; ++d) {
            table[static_cast<size_t>(c * 256 + d)] = static_cast<uint8_t>(c);
        }
    }
    return table;
}

// Every tint adds 1 to what is there: tints drawn twice show.
std::array<uint8_t, kTranslucencyTableSize> AddingTints()
{
    std::array<uint8_t, kTranslucencyTableSize> table{};
    for (int32_t c = 0; c < 256; ++c) {
        for (int32_t d = 0; d < 256; ++d) {
            table[static_cast<size_t>(c * 256 + d)] = static_cast<uint8_t>(d + 1);
        }
    }
    return table;
}

// The window as rows of characters; `key` maps each colour to its character, '.' for 0.
std::vector<std::string> Picture(const test::BackBuffer& back, int32_t x, int32_t y, int32_t w, int32_t h,
                                 const std::vector<std::pair<uint8_t, char>>& key)
{
    std::vector<std::string> rows;
    for (int32_t j = 0; j < h; ++j) {
        std::string row;
        for (int32_t i = 0; i < w; ++i) {
            const uint8_t v = back.At(x + i, y + j);
            char c = v == 0 ? '.' : '?';
            for (const auto& [colour, ch] : key) {
                c = v == colour ? ch : c;
            }
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

class ObjectRenderer : public testing::Test {
protected:
    ObjectRenderer()
    {
        // The vehicles first: they keep the scenario's sprite sets when the default data makes
        // its own catalogue.
        tank = world.AddVehicle(0, {2, 2}, 570);
        other = world.AddVehicle(0, {3, 2}, 570);
        harvester = world.AddVehicle(0, {4, 4}, 610);
        enemy = world.AddVehicle(1, {5, 5}, 570);
        data = std::make_unique<test::DefaultGameData>();
        renderer.SetTargetWindow(&window, 1);
        for (GameObjectClass* o : {tank, other, harvester, enemy}) {
            o->colour = 0;
        }
    }
    ~ObjectRenderer() override { data.reset(); }

    // The row of the kind, its divisor columns set.
    UnitRowClass* RowOf(int16_t kind)
    {
        auto* row = dynamic_cast<UnitRowClass*>(theGameData->GetRow(5, kind));
        EXPECT_NE(row, nullptr) << kind;
        return row;
    }
    void Place(GameObjectClass* o, int16_t x, int16_t y)
    {
        o->posX = x;
        o->posY = y;
    }

    test::ScenarioWorld world{
        {"........", "........", "........", "........", "........", "........", "........", "........"}};
    GameObjectClass* tank = nullptr;
    GameObjectClass* other = nullptr;
    GameObjectClass* harvester = nullptr;
    GameObjectClass* enemy = nullptr;
    std::unique_ptr<test::DefaultGameData> data;
    ObjectRendererClass renderer;
    const MapWindowView window{ClipRect{0, 0, 200, 200}, PointClass{0, 0}};
    test::BackBuffer back{0};
    ScopedGlobal<std::array<uint8_t, kTranslucencyTableSize>> tints_{theTranslucencyTable, PlainTints()};
    ScopedGlobal<int32_t> energyBar_{theEnergyBarOption, 1};
};

// The depth is the frame's lower edge (draw y + 24); 24-pixel cells make ten rows 240 pixels.
TEST_F(ObjectRenderer, BucketsByDepthWithTiesInTheOrderAdded)
{
    ASSERT_EQ(renderer.bucketCount, 12);
    tank->drawY = 100 - 24;
    other->drawY = 100 - 24;
    harvester->drawY = 90 - 24;
    enemy->drawY = 300 - 24;
    for (GameObjectClass* o : {tank, other, harvester, enemy}) {
        o->inDrawList = 0;
        renderer.AddObject(o);
        EXPECT_EQ(o->inDrawList, 1);
    }
    const auto& first = renderer.groundLayer[0];
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].object, harvester) << "shallower first";
    EXPECT_EQ(first[1].object, tank) << "equal depths in the order they came";
    EXPECT_EQ(first[2].object, other);
    ASSERT_EQ(renderer.groundLayer[1].size(), 1u);
    EXPECT_EQ(renderer.groundLayer[1][0].object, enemy);

    // Above the map into the first bucket, below it into the last.
    renderer.ClearBuckets();
    tank->drawY = -500;
    other->drawY = 30000;
    renderer.AddObject(tank);
    renderer.AddObject(other);
    EXPECT_EQ(renderer.groundLayer[0].size(), 1u);
    EXPECT_EQ(renderer.groundLayer[11].size(), 1u);
    EXPECT_EQ(renderer.BucketOf(-1), 0);
    EXPECT_EQ(renderer.BucketOf(239), 0);
    EXPECT_EQ(renderer.BucketOf(240), 1);
}

// Two overlapping squares of the same depth: the one added later covers the other.
TEST_F(ObjectRenderer, EqualDepthsDrawInTheOrderAdded)
{
    PaintKind paint;
    ObjectKindClass* kinds[2] = {tank->kindObject, other->kindObject};
    tank->kindObject = &paint;
    other->kindObject = &paint;
    tank->colour = 50;  // 'a'
    other->colour = 60; // 'b'
    tank->drawX = 10;
    other->drawX = 14;
    tank->drawY = other->drawY = 40;
    for (const bool tankFirst : {true, false}) {
        back.Fill(0);
        renderer.ClearBuckets();
        renderer.AddObject(tankFirst ? tank : other);
        renderer.AddObject(tankFirst ? other : tank);
        renderer.Draw();
        const std::vector<std::string> expected = {tankFirst ? "..aaaabbbbbbbb.." : "..aaaaaaaabbbb.."};
        EXPECT_EQ(Picture(back, 8, 40, 16, 1, {{50, 'a'}, {60, 'b'}}), expected) << tankFirst;
    }
    tank->kindObject = kinds[0];
    other->kindObject = kinds[1];
}

// A vehicle's bar: 4 wide, 22 high (its 24-pixel frame less 4, at least 22), from 4 left of
// and 2 below its position; the fill of length 20 x hit points / maximum sits on the
// bottom, inside the outline.
TEST_F(ObjectRenderer, HealthBarGeometry)
{
    UnitRowClass* row = RowOf(570);
    row->Energy = 100;
    Place(tank, 20, 10);
    struct Case {
        int16_t hitPoints;
        std::vector<std::string> expected; // rows 12 to 33, columns 16 to 19
    };
    std::vector<std::string> half(22, "O..O");
    half.front() = half.back() = "OOOO";
    for (int y = 11; y <= 20; ++y) {
        half[static_cast<size_t>(y)] = "OmmO"; // 50 %: colour 140
    }
    std::vector<std::string> low(22, "O..O");
    low.front() = low.back() = "OOOO";
    low[19] = low[20] = "OllO"; // 10 %: fill 2, colour 134
    std::vector<std::string> one(22, "O..O");
    one.front() = one.back() = "OOOO";
    one[19] = "OllO"; // 5 %: fill 1, placed as if it were 2 high
    std::vector<std::string> full(22, "OhhO");
    full.front() = full.back() = "OOOO";
    const Case cases[] = {{50, half}, {10, low}, {5, one}, {100, full}};
    for (const Case& c : cases) {
        back.Fill(0);
        tank->hitPoints = c.hitPoints;
        renderer.DrawObjectHealthBar(tank);
        EXPECT_EQ(Picture(back, 16, 12, 4, 22, {{41, 'O'}, {140, 'm'}, {134, 'l'}, {29, 'h'}}), c.expected)
            << c.hitPoints << " hit points";
        int32_t marked = 0;
        for (const std::string& r : c.expected) {
            marked +=
                static_cast<int32_t>(r.size()) - static_cast<int32_t>(std::count(r.begin(), r.end(), '.'));
        }
        EXPECT_EQ(back.CountNot(0), marked) << "nothing outside the bar";
    }
    // The switch off, and a kind without hit points: no bar.
    theEnergyBarOption = 0;
    back.Fill(0);
    renderer.DrawObjectHealthBar(tank);
    EXPECT_EQ(back.CountNot(0), 0);
    theEnergyBarOption = 1;
    row->Energy = 0;
    renderer.DrawObjectHealthBar(tank);
    EXPECT_EQ(back.CountNot(0), 0) << "a maximum of 0 hit points gives no bar";
}

// A harvester's load column: five 4 x 4 boxes sharing their edges right of its frame, the
// load's share of them filled from the bottom.
TEST_F(ObjectRenderer, PipColumnGeometry)
{
    UnitRowClass* row = RowOf(610);
    row->CuredValue = 10;
    harvester->counter = 6; // 6 x 5 / 10: three boxes
    harvester->selection = 2;
    Place(harvester, 20, 10);
    renderer.DrawPipBarA(harvester);
    const std::vector<std::string> expected = {
        "OOOO", "O..O", "O..O", "OOOO", "O..O", "O..O", "OOOO", "OppO",
        "OppO", "OOOO", "OppO", "OppO", "OOOO", "OppO", "OppO", "OOOO",
    };
    EXPECT_EQ(Picture(back, 44, 12, 4, 16, {{41, 'O'}, {83, 'p'}}), expected);
    EXPECT_EQ(back.CountNot(0), 6 * 4 + 10 * 2 + 6 * 2);

    // Not selected, or a kind whose divisor is 0: no column.
    back.Fill(0);
    harvester->selection = 1;
    renderer.DrawPipBarA(harvester);
    EXPECT_EQ(back.CountNot(0), 0);
    harvester->selection = 2;
    row->CuredValue = 0;
    renderer.DrawPipBarA(harvester);
    EXPECT_EQ(back.CountNot(0), 0) << "a [Cured Value] of 0 gives no column";
    UnitRowClass* tankRow = RowOf(570);
    tank->selection = 2;
    tankRow->Reloadtime = 0;
    renderer.DrawPipBarB(tank);
    EXPECT_EQ(back.CountNot(0), 0) << "a [Reloadtime] of 0 gives no column";
    tankRow->Reloadtime = 10;
    tank->ticksSinceVolley = 4; // two boxes
    renderer.DrawPipBarB(tank);
    EXPECT_EQ(Picture(back, tank->posX + 24 + 1, tank->posY + 2 + 9 + 1, 1, 1, {{135, 'r'}}),
              std::vector<std::string>{"r"});
}

// The frame turns with the column among the sequence's directions: column 30 of 24 is half a
// turn and a quarter, drawn as column 6 is; a sequence without directions draws unturned.
TEST_F(ObjectRenderer, TurnedFrameOfAnyColumn)
{
    auto draw = [&](int16_t sequence, int16_t column) {
        back.Fill(0);
        tank->sequence = sequence;
        tank->column = column;
        renderer.DrawRotatedFrame(tank);
        return back.Window(0, 0, 200, 200);
    };
    const std::vector<uint8_t> six = draw(0, 6);
    EXPECT_GT(back.CountNot(0), 40);
    EXPECT_EQ(draw(0, 30), six);
    const std::vector<uint8_t> none = draw(0, 0);
    EXPECT_NE(none, six);
    EXPECT_EQ(draw(9, 5), none) << "a sequence the set lacks counts as facing 0";
    tank->sequence = 0;
}

// Hovered in the free state and own and selected: frame and bar twice, the tints adding up.
TEST_F(ObjectRenderer, HoveredOwnSelectedMarksTwice)
{
    ScopedGlobal<std::array<uint8_t, kTranslucencyTableSize>> adding{theTranslucencyTable, AddingTints()};
    InputClass input;
    ScopedGlobal<InputClass*> input_{theInput, &input};
    RowOf(570)->Energy = 100;
    tank->hitPoints = 100;
    Place(tank, 20, 10);
    PlayerControlClass* control = world.Player(0)->controller;
    control->state = kControlFree;
    auto corner = [&] {
        back.Fill(0);
        renderer.DrawHealthBar(tank);
        return back.At(16, 20); // on the outline's left side, drawn once a bar
    };
    tank->selection = 1;
    control->hoveredObject = nullptr;
    EXPECT_EQ(corner(), 0) << "neither hovered nor selected";
    control->hoveredObject = tank;
    EXPECT_EQ(corner(), 1);
    tank->selection = 2;
    EXPECT_EQ(corner(), 2);
    control->dragState = 2;
    EXPECT_EQ(corner(), 1) << "no hover marks while a box is dragged";
    control->dragState = 3;
    input.leftButton = 1;
    EXPECT_EQ(corner(), 1) << "nor while a button is down";
    input.leftButton = 0;
    enemy->selection = 2;
    control->hoveredObject = nullptr;
    back.Fill(0);
    renderer.DrawHealthBar(enemy);
    EXPECT_EQ(back.CountNot(0), 0) << "another player's selected object is not marked";
}

// Another player's objects under the curtain stay out; every object's drawn flag is cleared
// first.
TEST_F(ObjectRenderer, PlayersHandOverWhatMayBeSeen)
{
    ScopedGlobal<ObjectRendererClass*> global{theObjectRenderer, &renderer};
    ScopedGlobal<int32_t> sight{theLineOfSight, 1};
    theMapGrid->curtainOn = 1;
    for (int32_t x = 0; x < theMapGrid->width; ++x) {
        for (int32_t y = 0; y < theMapGrid->height; ++y) {
            theMapGrid->GetCell(x, y)->visibilityByte = 0;
        }
    }
    enemy->inDrawList = 1;
    renderer.Fill();
    int32_t count = 0;
    for (const auto& bucket : renderer.groundLayer) {
        for (const auto& entry : bucket) {
            EXPECT_NE(entry.object, enemy);
            ++count;
        }
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(enemy->inDrawList, 0);
    theMapGrid->GetCell(5, 5)->visibilityByte = kCellUncovered;
    renderer.ClearBuckets();
    renderer.Fill();
    EXPECT_EQ(enemy->inDrawList, 1) << "in sight it is drawn";
    theMapGrid->curtainOn = 0;
}

} // namespace

namespace {

// The local player's repair markers are the last marks drawn.
TEST_F(ObjectRenderer, TheLocalPlayersRepairMarkersAreDrawn)
{
    PlayerClass* player = world.Player(0);
    ScopedGlobal<int32_t> local_{player->localFlag, 1};
    ASSERT_NE(player->repairList, nullptr);
    theSpriteCatalog->LoadGameSprites();
    ASSERT_NE(theSpriteCatalog->repairBuildingSet, nullptr);
    back.Fill(0);
    renderer.Draw();
    const std::vector<uint8_t> without(back.Pixels(), back.Pixels() + 640 * 480);
    player->repairList->Add(tank);
    back.Fill(0);
    renderer.Draw();
    const std::vector<uint8_t> with(back.Pixels(), back.Pixels() + 640 * 480);
    EXPECT_NE(with, without) << "the marker over the listed object";
    player->repairList->DeleteAll();
}

} // namespace
