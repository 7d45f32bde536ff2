// The default missions' bridges, scenery, ore and world lists as the game makes and draws
// them from the content tool's files: every map's bridges lay their decks over water and
// every scenery object stands in its cells with its shadow; a scene of the first mission
// (terrain, ore in and out of sight, a fallen and a standing bridge, burnt ground, a
// corpse, scenery with its shadows and a big explosion with its blasts) is drawn into the
// back buffer and written as "scene-mission1.bmp" in the test's scratch folder to be
// looked at.
#include "core/ObjectIdCounter.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapManager.h"
#include "map/MapTestEnv.h"
#include "map/MissionSprites.h"
#include "media/DrawPrimitives.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OverlayList.h"
#include "objects/rules/GameRule.h"
#include "platform/Files.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/WorldFixtures.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/Content.h"
#include "tools/content/DefaultMaps.h"
#include "tools/content/Palettes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kTerrainLand = 0;
constexpr int32_t kDeckBit = 5;

class MissionScene : public ::testing::Test {
protected:
    // Loads the mission and places its scenery and bridges as a new game does.
    void Load(int32_t mission)
    {
        manager_.reset();
        theMissionNumber = mission;
        theCellSize = {24, 24};
        scenery_ = std::make_unique<SceneryKindClass>();
        bridges_ = std::make_unique<BridgeKindClass>();
        overlays_ = std::make_unique<OverlayListClass>();
        groundOverlays_ = std::make_unique<GroundOverlayListClass>();
        theSceneryKind = scenery_.get();
        theBridgeKind = bridges_.get();
        theOverlayList = overlays_.get();
        theGroundOverlayList = groundOverlays_.get();
        manager_ = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager_->LoadMission(mission, mission > 100 ? 380 : 400), 1);
        theSceneryKind->PlaceMapScenery();
        theBridgeKind->PlaceMapBridges();
    }
    void TearDown() override
    {
        // The objects go before the lists their overlays live in.
        scenery_.reset();
        bridges_.reset();
        manager_.reset();
    }
    // The cells of the object's footprint that carry it (code 11) and lie on the map.
    std::vector<PointClass> Deck(const GameObjectClass* object) const
    {
        std::vector<PointClass> cells;
        theMapGrid->WalkFootprint(object, [&](PointClass at, MapCellClass&, const FootprintCellClass& f) {
            if (f.terrainWords[0] == kFootprintOccupied) {
                cells.push_back(at);
            }
        });
        return cells;
    }

    test::DefaultGameData data_;
    test::GameWorldScope world_;
    test::MessageRecorder messages_;
    std::unique_ptr<MapManagerClass> manager_;
    std::unique_ptr<SceneryKindClass> scenery_;
    std::unique_ptr<BridgeKindClass> bridges_;
    std::unique_ptr<OverlayListClass> overlays_;
    std::unique_ptr<GroundOverlayListClass> groundOverlays_;
    ObjectIdCounterClass ids_;

private:
    test::ScopedGlobal<int32_t> mission_{theMissionNumber};
    test::ScopedGlobal<ObjectIdCounterClass*> idsSet_{theObjectIdCounter, &ids_};
    test::ScopedGlobal<SceneryKindClass*> scenerySet_{theSceneryKind, nullptr};
    test::ScopedGlobal<BridgeKindClass*> bridgesSet_{theBridgeKind, nullptr};
    test::ScopedGlobal<OverlayListClass*> overlaysSet_{theOverlayList, nullptr};
    test::ScopedGlobal<GroundOverlayListClass*> groundSet_{theGroundOverlayList, nullptr};
};

// Every default map's bridges stand with their decks passable and their shadows attached;
// the deck crosses water (the cells without the land bit); its scenery lies in its cells.
TEST_F(MissionScene, EveryDefaultMapsBridgesAndSceneryStandInTheirCells)
{
    int32_t bridges = 0;
    for (int mission : DefaultMissionNumbers()) {
        if (mission == 1000) {
            continue; // the skirmish row: its maps are the skirmish maps' own
        }
        SCOPED_TRACE(mission);
        Load(mission);
        if (HasFatalFailure()) {
            return;
        }
        for (GameObjectClass* bridge : theBridgeKind->objects) {
            ++bridges;
            EXPECT_EQ(bridge->action, kBridgeStanding);
            EXPECT_GT(bridge->hitPoints, 0);
            ASSERT_NE(GameRuleClass::CurrentFrame(bridge), nullptr) << bridge->kind;
            const std::vector<PointClass> deck = Deck(bridge);
            ASSERT_FALSE(deck.empty()) << bridge->kind;
            int32_t overWater = 0;
            for (const PointClass& c : deck) {
                EXPECT_EQ(theMapGrid->TestCellFlagExact(c.x, c.y, kDeckBit), 1) << c.x << ", " << c.y;
                overWater += theMapGrid->TestCellFlagExact(c.x, c.y, kTerrainLand) ? 0 : 1;
            }
            EXPECT_GT(overWater, 0) << "bridge " << bridge->kind << " crosses no water";
        }
        int32_t shadows = 0;
        for (GameObjectClass* object : theSceneryKind->objects) {
            ASSERT_NE(GameRuleClass::CurrentFrame(object), nullptr) << object->kind;
            // A shadow exactly where the mission's sprites have one for the kind.
            int32_t own = 0;
            for (ObjectBaseClass* item : *theOverlayList) {
                const auto* overlay = static_cast<const EffectClass*>(item);
                own += overlay->attachedCategory == Category::Scenery &&
                               overlay->effectId == static_cast<int32_t>(object->id)
                           ? 1
                           : 0;
            }
            EXPECT_EQ(own, SceneryFilesOf(object->kind).shadow.empty() ? 0 : 1) << object->kind;
            for (const PointClass& c : Deck(object)) {
                const MapCellClass* cell = theMapGrid->GetCell(c.x, c.y);
                EXPECT_EQ(cell->footprintByte, kFootprintOccupied);
                EXPECT_TRUE(theMapGrid->HasStructure(c.x, c.y)) << object->kind;
            }
        }
        for (ObjectBaseClass* item : *theOverlayList) {
            const auto* overlay = static_cast<const EffectClass*>(item);
            shadows += overlay->attachedCategory == Category::Scenery ? 1 : 0;
            EXPECT_NE(GameRuleClass::CurrentFrame(overlay), nullptr) << overlay->effectKind;
        }
        EXPECT_GT(theSceneryKind->objects.GetCount(), 0);
        EXPECT_GT(shadows, 0) << "the trees cast shadows";
    }
    EXPECT_GT(bridges, 0);
    EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front();
}

// The view of the scene: the map from (288, 192) on, on the whole screen.
constexpr int32_t kOriginX = 288;
constexpr int32_t kOriginY = 192;

void DrawTerrain(const MapWindowView& window)
{
    uint8_t* pixels = theDisplay->pixels;
    const int32_t pitch = theDisplay->pitch;
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            const int32_t mx = x + window.origin.x;
            const int32_t my = y + window.origin.y;
            const SurfaceImageClass* tile = theMapGrid->GetTileImage(mx / cw, my / ch);
            if (tile && tile->pixels && tile->pixelBytes >= cw * ch) {
                pixels[y * pitch + x] = tile->pixels[(my % ch) * cw + mx % cw];
            }
        }
    }
}

std::string ScratchFile(const std::string& name)
{
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string dir = std::string(tmp && tmp[0] ? tmp : ".");
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

// Pixels of the screen box that differ from the same box of another frame.
int32_t Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int32_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

TEST_F(MissionScene, TheFirstMissionDrawsItsWorld)
{
    Load(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(theBridgeKind->objects.GetCount(), 2);
    test::BackBuffer buffer(0);
    const MapWindowView window{{0, 0, 640, 480}, {kOriginX, kOriginY}};
    GroundMarkListClass marks;
    EffectListClass effects;
    test::ScopedGlobal<GroundMarkListClass*> marksSet(theGroundMarkList, &marks);
    test::ScopedGlobal<EffectListClass*> effectsSet(theEffectList, &effects);

    // The second bridge falls; the first stands.
    GameObjectClass* standing = *theBridgeKind->objects.begin();
    GameObjectClass* fallen = *++theBridgeKind->objects.begin();
    fallen->hitPoints = 0;
    theBridgeKind->UpdateAll();
    EXPECT_EQ(fallen->action, kBridgeCollapsed);
    EXPECT_EQ(fallen->sequence, 3);
    for (const PointClass& c : Deck(fallen)) {
        EXPECT_EQ(theMapGrid->TestCellFlagExact(c.x, c.y, kDeckBit), 0);
    }

    // The right half of the view is in sight this tick, the left half is not.
    for (int32_t y = 0; y < theMapGrid->height; ++y) {
        for (int32_t x = 0; x < theMapGrid->width; ++x) {
            theMapGrid->GetCell(x, y)->visibilityByte = x * 24 >= kOriginX + 320 ? 19 : 0;
        }
    }
    // Burnt ground where a tank and a building blew up on the east bank, and a soldier's
    // and a Vizidu soldier's corpses beside them; a second mark on the first one's spot is dropped.
    GameObjectClass tank(1, Category::Vehicle, 570, nullptr, 0, 700, 330, 1, nullptr, kNoOrder,
                         LifeState::Dying, 0, 0);
    GameObjectClass building(2, Category::Building, 70, nullptr, 0, 780, 420, 1, nullptr, kNoOrder,
                             LifeState::Dying, 0, 0);
    marks.AddMark(&tank, 5008);
    marks.AddMark(&building, EffectKind::BigExplosion);
    marks.AddMark(&tank, 5002);
    EXPECT_EQ(marks.GetCount(), 2);
    marks.Add(new EffectClass(0, Category::GroundMark, MarkKind::EarthCorpse, 2, 0, 730, 300));
    marks.Add(new EffectClass(0, Category::GroundMark, MarkKind::AlienCorpse, 0, 0, 745, 306));
    // A building's main explosion over the standing bridge's east end, with its blasts.
    EffectClass* blast = theObjectPool->NewEffect(3, Category::Effect, EffectKind::BigExplosion, 0, 0,
                                                  standing->posX + 60, standing->posY - 30);
    blast->effectCounter = EffectKind::BigExplosion;
    effects.Add(blast);
    for (int32_t tick = 0; tick < 200 && effects.GetCount() < 3; ++tick) {
        effects.Update();
    }
    EXPECT_EQ(effects.GetCount(), 3) << "the main explosion and its two blasts";

    DrawTerrain(window);
    const std::vector<uint8_t> terrain = buffer.Window(0, 0, 640, 480);
    theOreDepositList->Draw(window);
    groundOverlays_->Draw(window);
    theBridgeKind->DrawCollapsed(window);
    for (ObjectBaseClass* item : marks) {
        GameRuleClass::DrawObject(static_cast<EffectClass*>(item), window);
    }
    theBridgeKind->DrawIntact(window);
    for (GameObjectClass* object : theSceneryKind->objects) {
        GameRuleClass::DrawObject(object, window);
    }
    overlays_->Draw(window);
    for (ObjectBaseClass* item : effects) {
        GameRuleClass::DrawEffectTranslucent(static_cast<EffectClass*>(item), window);
    }
    EXPECT_TRUE(buffer.GuardsIntact());
    const std::vector<uint8_t> scene = buffer.Window(0, 0, 640, 480);

    // Each bridge shows on the water of its box, the fallen one in its own picture.
    for (const GameObjectClass* bridge : {standing, fallen}) {
        const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(bridge);
        ASSERT_NE(frame, nullptr);
        const PointClass at = window.MapToScreen({bridge->drawX, bridge->drawY});
        if (at.x < 0 || at.y < 0 || at.x + frame->width > 640 || at.y + frame->height > 480) {
            continue;
        }
        const std::vector<uint8_t> before = [&] {
            std::vector<uint8_t> box;
            for (int32_t y = 0; y < frame->height; ++y) {
                for (int32_t x = 0; x < frame->width; ++x) {
                    box.push_back(terrain[static_cast<size_t>((at.y + y) * 640 + at.x + x)]);
                }
            }
            return box;
        }();
        EXPECT_GT(Changed(before, buffer.Window(at.x, at.y, frame->width, frame->height)),
                  frame->width * frame->height / 4)
            << "bridge " << bridge->kind;
    }
    EXPECT_GT(Changed(terrain, scene), 640 * 480 / 50);

    std::vector<uint8_t> palette = MissionPaletteRgb();
    const std::vector<uint8_t> bmp = WriteBmp8(640, 480, scene.data(), palette.data());
    const std::string path = ScratchFile("scene-mission1.bmp");
    EXPECT_TRUE(platform::ReplaceFile(path, bmp.data(), bmp.size())) << path;
    EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front();
}

} // namespace
