// A picture of the play screen's panels in a skirmish: the top strip with power and money,
// the control panel with a lit toggle, pressed buttons, a full build column and the radar
// switched off, written as "panels.bmp" under the test output folder (TARNVALE_TEST_TMP) for
// review; the test checks the parts stand where the screen draws them.
#include "PlayTestEnv.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "objects/production/PowerSupply.h"
#include "play/BuildPanel.h"
#include "play/HudPanel.h"
#include "play/OrderButtons.h"
#include "play/PlayMode.h"
#include "play/PowerBar.h"
#include "players/Money.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/Palettes.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(PanelPicture, ThePanelsOfASkirmish)
{
    test::PlayScene scene(GameMode::Skirmish);
    test::PlayFonts fonts;
    PlayerClass* player = scene.AddPlayer(1, 1);
    scene.AddPlayer(2, 0);
    player->powerSupply->stored = 2600;
    player->money->amount = 12345;
    const int16_t kinds[] = {70, 150, 280, 270, 310, 180};
    const int32_t states[] = {2, 7, 9, 4, 2, 1};
    for (int16_t i = 0; i < 6; ++i) {
        auto* item = new BuildItemClass(player, Category::Building, kinds[i], 0, 0, i);
        item->state = states[i];
        item->totalTime = 100;
        item->progress = 60;
        player->buildMenu->structures.push_back(item);
    }
    for (int16_t i = 0; i < 3; ++i) {
        auto* item = new BuildItemClass(player, Category::Vehicle, static_cast<int16_t>(570 + 10 * i), 0, 1,
                                        static_cast<int16_t>(8 + i));
        item->state = 2;
        item->queue = static_cast<int16_t>(i);
        player->buildMenu->units.push_back(item);
    }
    PlayModeClass modes;
    PowerBarClass power;
    MoneyBoxClass money;
    HudPanelClass& panel = *modes.controlPanel;
    panel.orderButtons->attackButton->state = 1;
    panel.repairButton->state = 1;
    panel.buildPanel->HandleInput();

    power.Draw();
    modes.Draw();
    money.Draw();
    EXPECT_TRUE(scene.back.GuardsIntact());

    // The panel's column is drawn from x 513 on, the map area left of it untouched above the
    // radar's wing; the top strip covers the whole width.
    EXPECT_EQ(scene.back.At(100, 200), 0);
    EXPECT_NE(scene.back.At(600, 300), 0);
    for (int32_t x : {0, 320, 639}) {
        EXPECT_NE(scene.back.At(x, 10), 0) << x;
    }
    // The lit attack button stands over the unlit one.
    SpriteObjectClass* art = theSpriteCatalog->mainGamePanel;
    const SpriteFrameClass* lit = art->spriteSet->GetFrame(14, 0, 0);
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->width, 43);
    // The radar is off: its picture for Earth fills the radar rectangle.
    const SpriteFrameClass* off = art->spriteSet->GetFrame(8, 0, 1);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->width, 146);

    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string dir = std::string(tmp && tmp[0] ? tmp : ".");
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> rgb = MissionPaletteRgb();
    std::vector<uint8_t> pixels = scene.back.Window(0, 0, 640, 480);
    const std::vector<uint8_t> bmp = WriteBmp8(640, 480, pixels.data(), rgb.data());
    std::ofstream(dir + "/panels.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                               static_cast<std::streamsize>(bmp.size()));
}

} // namespace
