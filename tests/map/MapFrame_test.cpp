// A frame of a loaded map: mission 1's tiles around its start position after two ticks of its
// start units, greyed where they saw in the first and black where they have not been, drawn into the back
// buffer as the map window does it and compared with the frame log's hash of the frame and the mission
// palette.
#include "MapTestEnv.h"

#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "map/DarkCurtain.h"
#include "map/MapManager.h"
#include "map/Viewport.h"
#include "media/Display.h"
#include "missions/PlayerSetUp.h"
#include "objects/GameObject.h"
#include "platform/Video.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The hash of the frame below. It changes whenever the default tiles, mission 1's map, its
// palette or the curtain's drawing change; the test writes the frame it drew next to the build
// for review.
constexpr uint64_t kMission01StartHash = 0x5d27da6fc970c105ull;

// Writes the frame through the palette as a PPM file.
void WriteFrame(const std::string& path, const test::BackBuffer& back, const uint8_t* palette)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return;
    }
    std::fprintf(f, "P6\n640 480\n255\n");
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            const uint8_t* c = palette + back.At(x, y) * 4;
            std::fwrite(c, 1, 3, f);
        }
    }
    std::fclose(f);
}

TEST(MapFrame, Mission01AtItsStartPosition)
{
    test::DefaultGameData data;
    test::GameWorldScope world;
    test::MessageRecorder messages;
    // The play screen clears the back buffer with colour 12 before it draws.
    test::BackBuffer back(12);
    test::ScopedGlobal<int32_t> mission{theMissionNumber, 1};
    MapManagerClass manager(nullptr);
    ASSERT_EQ(manager.LoadMission(1, 400), 1);
    ASSERT_NE(theDisplay->gamePalette, nullptr) << "map.pal";

    // One world tick: the visibility reset, then the player's start units reveal.
    theMapGrid->BeginFrame();
    DarkCurtainClass curtain;
    std::vector<std::unique_ptr<GameObjectClass>> units;
    const SpriteIdTableClass* ids = theSpriteCatalog->spriteIdTable;
    for (int32_t i = 0; i < theMapGrid->ownedRecords->GetCount(); ++i) {
        const MapObjectRecordClass* r = theMapGrid->ownedRecords->GetRecord(i);
        const SpriteIdEntryClass* e = ids->GetEntryAt(r->spriteIdRow, r->spriteIdColumn);
        if (r->ownerCode != PlayerKind::EarthPlayer || !e) {
            continue;
        }
        units.push_back(std::make_unique<GameObjectClass>(e->category, e->kindId, nullptr, 0, 0, 0, 0));
        units.back()->centreX = static_cast<int16_t>(r->cellX * 24 + 12);
        units.back()->centreY = static_cast<int16_t>(r->cellY * 24 + 12);
        units.back()->lifeState = LifeState::Alive;
        curtain.RevealAround(units.back().get());
    }
    ASSERT_GE(units.size(), 5u);
    // The next tick they have moved six cells east: what they saw before is greyed now.
    theMapGrid->BeginFrame();
    for (const auto& unit : units) {
        unit->centreX = static_cast<int16_t>(unit->centreX + 6 * 24);
        curtain.RevealAround(unit.get());
    }
    curtain.SmoothEdges();

    // The first map window of the play screen, scrolled so the start position is in its middle.
    const MissionStartPositionRowClass* start = theMissionStartPositionTable->Find(1);
    ASSERT_NE(start, nullptr);
    const ClipRect view{0, 19, 513, 461};
    ViewportClass viewport;
    viewport.Set(0, 0, theMapGrid->width * 24, theMapGrid->height * 24, 0, 0, view.width, view.height);
    viewport.MoveOrigin(start->X * 24 - view.width / 2, start->Y * 24 - view.height / 2);
    const PointClass origin = viewport.ViewToMap({0, 0});
    const MapWindowView window{view, origin};
    const int32_t first[2] = {origin.x / 24, origin.y / 24};
    const int32_t last[2] = {(origin.x + view.width - 1) / 24, (origin.y + view.height - 1) / 24};

    // Tiles, then the greying, then the curtain; plain forms inside, clipped ones at the border,
    // uncovered and seen cells skipped.
    for (int32_t x = first[0]; x <= last[0]; ++x) {
        for (int32_t y = first[1]; y <= last[1]; ++y) {
            const SurfaceImageClass* tile = theMapGrid->GetTileImage(x, y);
            ASSERT_NE(tile, nullptr);
            theDisplay->DrawBitmapClipped(x * 24 - origin.x + view.x, y * 24 - origin.y + view.y, 24, 24,
                                          tile->pixels, view);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t x = first[0]; x <= last[0]; ++x) {
            for (int32_t y = first[1]; y <= last[1]; ++y) {
                const MapCellClass* cell = theMapGrid->GetCell(x, y);
                const bool border = x == first[0] || x == last[0] || y == first[1] || y == last[1];
                if (pass == 0 && cell->visibilityByte != kCellUncovered) {
                    border ? curtain.DrawFogCellClipped(window, x, y) : curtain.DrawFogCell(window, x, y);
                }
                if (pass == 1 && cell->curtainByte != kCellUncovered) {
                    border ? curtain.DrawCurtainCellClipped(window, x, y)
                           : curtain.DrawCurtainCell(window, x, y);
                }
            }
        }
    }
    EXPECT_TRUE(back.GuardsIntact());
    EXPECT_TRUE(messages.Messages().empty());

    std::vector<uint8_t> frame(640 * 480);
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            frame[static_cast<size_t>(y * 640 + x)] = back.At(x, y);
        }
    }
    const uint64_t hash = platform::FrameHash(frame.data(), theDisplay->gamePalette);
    if (hash != kMission01StartHash) {
        const char* tmp = std::getenv("TARNVALE_TEST_TMP");
        const std::string path = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/mission01-start.ppm";
        WriteFrame(path, back, theDisplay->gamePalette);
        ADD_FAILURE() << "frame hash " << std::hex << hash << ", expected " << kMission01StartHash
                      << "; the frame drawn is " << path;
    }
    // The frame shows what it should: seen tiles, greyed tiles and the black of the curtain.
    EXPECT_GT(back.CountNot(0), 640 * 100);
    EXPECT_EQ(back.At(600, 100), 12) << "right of the map window nothing is drawn";
}

} // namespace
