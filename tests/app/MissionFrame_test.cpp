// The first frame of a campaign mission as the play screen draws it: mission 1 of the
// default content started as the loading screen starts it (players, map, scenery, bridges,
// the map's objects), one world tick, the object renderer filled and the main map window,
// maximised over the map area and centred on the start position, drawn into the back buffer
// cleared with the play screen's colour 12. The frame and the mission palette are hashed as
// the frame log hashes them; a changed frame is written next to the build for review.
#include "AppFixture.h"

#include "core/Globals.h"
#include "data/MissionTable.h"
#include "data/WindowDefineTable.h"
#include "map/MapGrid.h"
#include "media/Display.h"
#include "missions/PlayerSetUp.h"
#include "platform/Clock.h"
#include "platform/Video.h"
#include "play/MapWindow.h"
#include "play/PlayScreen.h"
#include "play/control/ObjectRenderer.h"
#include "players/PlayerList.h"
#include "support/TestDisplay.h"
#include "ui/WindowRectList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The hash of the frame. It changes whenever the default art, mission 1's map, the palette
// or the drawing of the map, the curtain or the objects change; the frame drawn is written
// as a BMP next to the build.
constexpr uint64_t kMission01FirstFrame = 0xe11fe8b5de393b0eull;
constexpr uint64_t kMission01SecondWindow = 0xd2f293bbd4d9464bull;

// The map objects draw their starting column from the millisecond clock; a fixed clock
// makes the frame the same on every run.
uint32_t FixedClock()
{
    return 1000;
}

// A 24-bit BMP of the frame through the palette (4 bytes an entry).
void WriteBmp(const std::string& path, const test::BackBuffer& back, const uint8_t* palette)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return;
    }
    const uint32_t size = 54 + 640 * 480 * 3;
    uint8_t header[54] = {'B', 'M'};
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            header[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, 640);
    put32(22, 480);
    header[26] = 1;
    header[28] = 24;
    std::fwrite(header, 1, sizeof header, f);
    for (int32_t y = 479; y >= 0; --y) {
        for (int32_t x = 0; x < 640; ++x) {
            const uint8_t* c = palette + back.At(x, y) * 4;
            const uint8_t bgr[3] = {c[2], c[1], c[0]};
            std::fwrite(bgr, 1, 3, f);
        }
    }
    std::fclose(f);
}

class MissionFrame : public test::CoreFixture {
protected:
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        platform::SetMillisecondsSource(FixedClock);
        MakeCore();
    }
    void TearDown() override
    {
        delete screen;
        screen = nullptr;
        delete theObjectRenderer;
        theObjectRenderer = nullptr;
        platform::SetMillisecondsSource(nullptr);
        test::CoreFixture::TearDown();
    }

    // Mission 1 started, the main map window maximised and centred on the start position,
    // one world tick; the renderer filled.
    MapWindowClass* StartMission()
    {
        EXPECT_EQ(SetUpGamePlayers(GameMode::SinglePlayer, 400), 1);
        screen = new PlayScreenClass;
        const WindowDefineClass* definition = theWindowDefineTable->FindByName("MapOneWindow");
        EXPECT_NE(definition, nullptr);
        auto* window = new MapWindowClass(screen, *definition);
        screen->AddWindow(window);
        screen->mainMapWindow = window;
        window->Maximise();
        EXPECT_EQ(screen->LoadMission(1, 400), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateMapObjects(theMapGrid);
        const MissionStartPositionRowClass* start = theMissionStartPositionTable->Find(1);
        EXPECT_NE(start, nullptr);
        if (start) {
            window->CenterOn(start->X * theCellSize.x, start->Y * theCellSize.y);
        }
        // One world tick of the players: the local side's units uncover the curtain round them.
        theMapGrid->BeginFrame();
        thePlayerList->Update();
        thePlayerList->PostUpdate();
        // The play screen's renderer.
        theObjectRenderer->ClearBuckets();
        theObjectRenderer->Fill();
        return window;
    }
    // The frame's hash against the expected one; a different frame is written for review.
    void CheckFrame(const test::BackBuffer& back, uint64_t expected, const char* name)
    {
        std::vector<uint8_t> frame(640 * 480);
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                frame[static_cast<size_t>(y * 640 + x)] = back.At(x, y);
            }
        }
        ASSERT_NE(theDisplay->gamePalette, nullptr);
        const uint64_t hash = platform::FrameHash(frame.data(), theDisplay->gamePalette);
        const char* tmp = std::getenv("TARNVALE_TEST_TMP");
        const std::string path = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/" + name + ".bmp";
        if (hash != expected) {
            WriteBmp(path, back, theDisplay->gamePalette);
            ADD_FAILURE() << "frame hash 0x" << std::hex << hash << ", expected 0x" << expected
                          << "; the frame drawn is " << path;
        }
    }

    PlayScreenClass* screen = nullptr;
    test::ScopedGlobal<int32_t> mission_{theMissionNumber, 1};
    test::ScopedGlobal<PointClass> cellSize_{theCellSize};
    test::ScopedGlobal<ScreenClass*> playScreen_{thePlayScreen};
};

TEST_F(MissionFrame, Mission01FirstFrameWithItsUnits)
{
    MapWindowClass* window = StartMission();
    test::BackBuffer back(12);
    window->Draw();
    EXPECT_TRUE(back.GuardsIntact());
    CheckFrame(back, kMission01FirstFrame, "mission01-first-frame");
    // The map fills the map area; right of it the play screen's colour stays.
    EXPECT_NE(back.At(256, 240), 12);
    EXPECT_EQ(back.At(600, 100), 12);
    EXPECT_EQ(back.At(100, 10), 12) << "the top bar is not the map's";
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

// The second map window opened over the main one, framed, showing the start position too:
// the main view leaves the part under it undrawn, the small one draws its own.
TEST_F(MissionFrame, Mission01WithASecondWindowOpen)
{
    MapWindowClass* main = StartMission();
    const WindowDefineClass* definition = theWindowDefineTable->FindByName("MapTwoWindow");
    ASSERT_NE(definition, nullptr);
    auto* small = new MapWindowClass(screen, *definition);
    screen->AddWindow(small);
    small->ResetViewport();
    small->CenterOn(main->viewport.originX + 256, main->viewport.originY + 300);
    main->rectList->Clear();
    main->rectList->SetFromWindow(*small, 0);
    test::BackBuffer back(12);
    main->Draw();
    small->Draw();
    EXPECT_TRUE(back.GuardsIntact());
    CheckFrame(back, kMission01SecondWindow, "mission01-second-window");
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace
