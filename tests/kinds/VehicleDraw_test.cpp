// The vehicle kinds' own drawing against windows worked out by hand: the underground
// porter's shadow, body and silhouette, the alien construction robot's layer under its body,
// the Tomahawk truck's launcher only while reloaded, the underground passes, and frames that
// the set does not hold (or holds in the other compression), which draw nothing.
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/vehicles/VehicleKinds.h"
#include "media/ColourTables.h"
#include "media/DrawPrimitives.h"
#include "objects/GameObject.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/World.h"
#include "support/WorldFixtures.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

constexpr uint8_t kGround = 30;

// A set of `actions` actions of one direction and one frame: the body (sequence 0) 3 x 2 of
// colour 70, the second layer (sequence 4) 2 x 1 of colour 80, the others 1 x 1 of 90.
SpriteSetClass* Set(int32_t compression, int32_t actions = 5)
{
    SpriteSetSource s;
    s.compressionKind = compression;
    for (int32_t a = 0; a < actions; ++a) {
        SpriteActionSource action;
        action.kindName = a == 4 ? "SubTree" : a == 2 ? "Build" : "Stand";
        SpriteFrameSource f;
        const int32_t w = a == 0 ? 3 : a == 4 ? 2 : 1;
        const int32_t h = a == 0 ? 2 : 1;
        f.record = FrameRecord(w, h);
        f.pixels.assign(static_cast<size_t>(w * h), a == 0 ? 70 : a == 4 ? 80 : 90);
        action.directions.push_back({f});
        s.actions.push_back(action);
    }
    return test::NewSpriteSet(s);
}

class VehicleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every blend shows the colour blended in: a tint with 110 marks 110.
        for (int32_t a = 0; a < 256; ++a) {
            for (int32_t b = 0; b < 256; ++b) {
                theTranslucencyTable[a * 256 + b] = static_cast<uint8_t>(a);
            }
        }
    }
    // A vehicle at (20, 20) on the set, its second layer at (21, 20).
    GameObjectClass* Make(int16_t kind, SpriteSetClass* set)
    {
        sets_.emplace_back(set);
        objects_.push_back(std::make_unique<GameObjectClass>(Category::Vehicle, kind, set, 20, 20, 0, 0));
        GameObjectClass* o = objects_.back().get();
        o->drawX = 20;
        o->drawY = 20;
        o->layer2Sequence = 4;
        o->layer2X = 21;
        o->layer2Y = 20;
        return o;
    }
    // The same, made for a kind's list (which owns it), in the action.
    static GameObjectClass* Listed(ObjectKindClass& kind, int16_t id, SpriteSetClass* set, int16_t action)
    {
        auto* o = new GameObjectClass(Category::Vehicle, id, set, 20, 20, 0, 0);
        o->drawX = 20;
        o->drawY = 20;
        o->layer2X = 21;
        o->layer2Y = 20;
        o->action = action;
        kind.AddToList(o);
        return o;
    }
    std::vector<std::string> Window()
    {
        const std::map<uint8_t, char> names{{70, 'b'}, {80, 't'}, {90, 'x'}, {110, '*'}};
        const std::vector<uint8_t> window = buffer_.Window(19, 19, 7, 6);
        EXPECT_TRUE(buffer_.GuardsIntact());
        std::vector<std::string> rows;
        for (size_t i = 0; i < window.size(); i += 7) {
            std::string row;
            for (size_t x = 0; x < 7; ++x) {
                const uint8_t p = window[i + x];
                const auto it = names.find(p);
                row += p == kGround ? '.' : it != names.end() ? it->second : '#';
            }
            rows.push_back(row);
        }
        buffer_.Fill(kGround);
        return rows;
    }

    ScopedGlobal<std::array<uint8_t, kTranslucencyTableSize>> blend_{theTranslucencyTable};
    test::CellSizeFixture cellSize_{24, 24};
    test::BackBuffer buffer_{kGround};
    MapWindowView window_{{0, 0, 640, 480}, {0, 0}};
    std::vector<std::unique_ptr<SpriteSetClass>> sets_;
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

TEST_F(VehicleDrawing, ThePorterCastsItsShadowAndIsASilhouetteUnderground)
{
    SpriteSetClass* set = Set(kSpriteNoCompression);
    // The shadow: the body's shape at 100% x 50%, 2 right and 3 down.
    auto& first = set->frames[0][0][0];
    first.shadowWidthPercent = 100;
    first.shadowHeightPercent = 50;
    first.shadowOffsetX = 2;
    first.shadowOffsetY = 3;
    GameObjectClass* porter = Make(722, set);
    UnderGroundPorterKindClass kind;
    kind.Draw(porter, window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".bbb...", ".bbb...", ".......", "...***.", "......."}));

    porter->targetBlink = 1;
    kind.Draw(porter, window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".***...", ".***...", ".......", "...***.", "......."}))
        << "blinking: the body tinted";

    porter->targetBlink = 0;
    for (int16_t action : {int16_t{169}, int16_t{171}, int16_t{172}}) {
        porter->action = action;
        kind.Draw(porter, window_);
        EXPECT_EQ(Window(), (std::vector<std::string>{".......", ".***...", ".***...", ".......", ".......",
                                                      "......."}))
            << "underground (" << action << "): the silhouette alone";
    }

    // The underground pass draws only the porters that are underground.
    Listed(kind, 722, set, 0);
    GameObjectClass* below = Listed(kind, 722, set, 171);
    kind.DrawUnderground(window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".***...", ".***...", ".......", ".......", "......."}));
    below->action = 0;
    kind.DrawUnderground(window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".......", ".......", ".......", ".......", "......."}));
}

TEST_F(VehicleDrawing, TheQuakerIsDrawnInTheUndergroundPassOnlyWhileUnderground)
{
    SpriteSetClass* set = Set(kSpriteZeroCompression);
    sets_.emplace_back(set);
    EarthQuakerKindClass kind;
    GameObjectClass* quaker = Listed(kind, 725, set, 0);
    kind.DrawUnderground(window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".......", ".......", ".......", ".......", "......."}));
    quaker->action = 169;
    kind.DrawUnderground(window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".btt...", ".bbb...", ".......", ".......", "......."}));
}

TEST_F(VehicleDrawing, TheConstructionRobotsLayerLiesUnderItsBody)
{
    GameObjectClass* robot = Make(630, Set(kSpriteZeroCompression));
    ObjectKindClass root;
    root.Draw(robot, window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".btt...", ".bbb...", ".......", ".......", "......."}));
    AlienConstructionRobotKindClass kind;
    kind.Draw(robot, window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".bbb...", ".bbb...", ".......", ".......", "......."}));
}

TEST_F(VehicleDrawing, TheTomahawksMissilesShowOnlyWhileReloaded)
{
    test::DefaultGameData data;
    auto* row = dynamic_cast<UnitRowClass*>(theGameData->GetRow(Category::Vehicle, 600));
    ASSERT_NE(row, nullptr);
    row->Reloadtime = 10;
    GameObjectClass* truck = Make(600, Set(kSpriteZeroCompression));
    TomahawkTruckKindClass kind;
    truck->ticksSinceVolley = 9;
    kind.Draw(truck, window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".bbb...", ".bbb...", ".......", ".......", "......."}));
    truck->ticksSinceVolley = 10;
    kind.Draw(truck, window_);
    EXPECT_EQ(Window(),
              (std::vector<std::string>{".......", ".btt...", ".bbb...", ".......", ".......", "......."}));
}

// A column, frame or sequence that the set does not hold, and a set of the compression the
// draw does not take, draw nothing (and touch no byte outside the buffer).
TEST_F(VehicleDrawing, FramesTheSetDoesNotHoldDrawNothing)
{
    const std::vector<std::string> empty{".......", ".......", ".......", ".......", ".......", "......."};
    ObjectKindClass root;
    GameObjectClass* tank = Make(570, Set(kSpriteZeroCompression));
    const struct {
        const char* name;
        int16_t sequence, column, frame;
    } cases[] = {
        {"a column past the set", 0, 30, 0},
        {"a negative column", 0, -1, 0},
        {"a frame past the sequence", 0, 0, 5},
        {"a sequence past the set", 19, 0, 0},
    };
    for (const auto& c : cases) {
        tank->sequence = c.sequence;
        tank->column = c.column;
        tank->anim.frame = c.frame;
        tank->layer2Sequence = c.sequence == 0 ? 4 : c.sequence;
        tank->layer2Column = c.column;
        tank->anim2.frame = c.frame;
        root.Draw(tank, window_);
        EXPECT_EQ(Window(), empty) << c.name;
    }

    // The Tomahawk truck and the construction robot draw run-length frames only: a bitmap set
    // is not read as run-length data.
    test::DefaultGameData data;
    GameObjectClass* truck = Make(600, Set(kSpriteNoCompression));
    TomahawkTruckKindClass().Draw(truck, window_);
    EXPECT_EQ(Window(), empty);
    GameObjectClass* robot = Make(630, Set(kSpriteNoCompression));
    AlienConstructionRobotKindClass().Draw(robot, window_);
    EXPECT_EQ(Window(), empty);
}

} // namespace
