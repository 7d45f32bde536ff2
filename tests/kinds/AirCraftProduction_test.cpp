// An aircraft made from the build menu, headless, on the default content's rows and sprite
// sets: a UfoFighter ordered at a UFO factory is paid for and built, appears in the bay its
// item chose, launches when the bay's animation has played and stands alive in it; the
// factory draws it there. The scene is written as "aircraft-factories.bmp" in the test's
// scratch folder to be looked at.
#include "core/ObjectRef.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/buildings/AirCraftFactories.h"
#include "media/DrawPrimitives.h"
#include "objects/BaySlot.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "platform/Files.h"
#include "players/Money.h"
#include "support/ProductionWorld.h"
#include "support/TestDisplay.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/KindSprites.h"
#include "tools/content/Model.h"
#include "tools/content/Palettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

namespace {

constexpr int16_t kUfoFighter = 40;
constexpr int16_t kUfoFactory = 230;
constexpr int32_t kMaxTicks = 20000;

std::string ScratchFile(const std::string& name)
{
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string dir = std::string(tmp && tmp[0] ? tmp : ".");
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

class AirCraftProduction : public test::ProductionWorld {
protected:
    void SetUp() override
    {
        // A Vizidu player in place of the fixture's Earth one.
        PlayerSetupRecord record;
        record.playerCode = PlayerKind::AlienPlayer;
        record.networkId = 2;
        record.name = "V";
        record.sideCode = Side::Vizidu;
        record.localFlag = 1;
        record.colour = 2;
        player_ = new PlayerClass(record);
        thePlayerList->AddTail(player_);
        player_->money->amount = 10000;
        // The content tool's sets of the two kinds, and their sprite-id entries.
        for (auto [category, kind, file] :
             {std::tuple<int16_t, int16_t, const char*>{4, kUfoFactory, "a-ufofact.spt"},
              {3, kUfoFighter, "a-fly.spt"}}) {
            if (!theSpriteCatalog->HasRow(category)) {
                theSpriteCatalog->AddRow(category);
            }
            theSpriteCatalog->Put(category, kind, test::NewSpriteSet(MissionSpriteSet(file)));
        }
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        const std::vector<uint8_t> bytes =
            WriteSpriteIdFile({{test::FootprintEntry("BuildingDb", "m_UfoFactory", 6, 5),
                                test::FootprintEntry("AirCraftDb", "m_UfoFighter", 1, 1)}});
        std::string error;
        ASSERT_EQ(theSpriteCatalog->spriteIdTable->Parse(bytes.data(), bytes.size(), &error), 1) << error;
    }
    void TearDown() override
    {
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = nullptr;
    }
};

TEST_F(AirCraftProduction, AUfoFighterOrderedFromTheBuildMenuLaunchesFromItsBay)
{
    ObjectKindClass* factories = Kind(4, kUfoFactory);
    ObjectKindClass* fighters = Kind(3, kUfoFighter);
    ASSERT_NE(factories, nullptr);
    ASSERT_NE(fighters, nullptr);
    GameObjectClass* factory = factories->CreateObject(++lastId_, 4, kUfoFactory, 0, 120, 96, 1, player_, 0,
                                                       0, kNoOrder, LifeState::Alive, 0, player_->colour, 0);
    BuildItemClass* item = Item(3, kUfoFighter);
    ASSERT_NE(item, nullptr);
    const int32_t money = player_->money->amount;

    // The player's click on the production button, then world ticks: the build menu's step
    // of the item, the kinds' second passes.
    thePlayerList->StepBuildItem(item);
    ASSERT_EQ(item->state, kItemAvailable);
    item->HandleEvent(kItemStart);
    EXPECT_EQ(item->state, kItemProducing);
    const int16_t bay = item->pad;
    EXPECT_EQ(bay, 0) << "the first free bay";
    GameObjectClass* fighter = nullptr;
    int32_t tick = 0;
    std::vector<int16_t> bayStates;
    for (; tick < kMaxTicks; ++tick) {
        Step();
        thePlayerList->StepBuildItem(item);
        factories->RunAll();
        fighters->RunAll();
        fighter = fighters->GetFirstObject();
        if (BaySlotClass* record = FindBay(factory, bay);
            record && (bayStates.empty() || bayStates.back() != record->bayState)) {
            bayStates.push_back(record->bayState);
        }
        if (fighter && fighter->lifeState == LifeState::Alive && item->state == kItemAvailable) {
            break;
        }
    }
    ASSERT_LT(tick, kMaxTicks);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(bayStates, (std::vector<int16_t>{BayState::Empty, BayState::Launching, BayState::Launched}));
    EXPECT_EQ(factory->action, 0);
    EXPECT_EQ(fighter->slotIndex, bay);
    EXPECT_EQ(GameRuleClass::GetLinkedObject(fighter), factory);
    EXPECT_LT(player_->money->amount, money) << "paid for";
    EXPECT_EQ(fighters->objects.GetCount(), 1);
    // It stands in its bay: the factory's cell corner plus the UfoFighter's bay offset.
    EXPECT_EQ(PointClass(fighter->posX, fighter->posY),
              PointClass(factory->posX + theUfoFighterBayOffsets[bay].x,
                         factory->posY + theUfoFighterBayOffsets[bay].y));

    // The factory draws itself, its launched bay and the beacon; write the scene.
    const uint8_t ground = PaintColour(Paint::Sand, Side::Vizidu, 500);
    test::BackBuffer screen(ground);
    const MapWindowView window{{0, 0, 640, 480}, {-40, -40}};
    factory->kindObject->Draw(factory, window);
    const PointClass at = window.MapToScreen({fighter->drawX, fighter->drawY});
    const std::vector<uint8_t> bayOnly = screen.Window(at.x, at.y, 24, 24);
    fighter->kindObject->Draw(fighter, window);
    EXPECT_GT(screen.CountNot(ground), 2000);
    const std::vector<uint8_t> withFighter = screen.Window(at.x, at.y, 24, 24);
    int32_t changed = 0;
    for (size_t i = 0; i < bayOnly.size(); ++i) {
        changed += bayOnly[i] != withFighter[i] ? 1 : 0;
    }
    EXPECT_GT(changed, 60) << "the fighter shows in its bay";
    std::vector<uint8_t> pixels(640 * 480);
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            pixels[static_cast<size_t>(y * 640 + x)] = screen.At(x, y);
        }
    }
    std::vector<uint8_t> palette = MissionPaletteRgb();
    const std::vector<uint8_t> bmp = WriteBmp8(640, 480, pixels.data(), palette.data());
    const std::string path = ScratchFile("aircraft-factories.bmp");
    EXPECT_TRUE(platform::ReplaceFile(path, bmp.data(), bmp.size())) << path;
}

} // namespace
