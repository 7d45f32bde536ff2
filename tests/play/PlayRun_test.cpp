// The real executable on the default content, driven by scripted input from the main menu
// through the skirmish set-up into the play screen of a skirmish: the start units selected by
// a box and sent off by a click, the first build item pressed and its building (the base)
// placed on the map; the construction truck builds it, then the power plant and the training
// centre placed from the build panel as they become available, and the centre trains a
// soldier from the units' column. The half frame rate and the random seed are pinned, so the
// world advances alike on every frame and the start corner is the same on every run.
// Screenshots at fixed frames (the Home key) are kept beside the build for review, in the
// colours the screen showed, with the frame log; the test checks what each shows.
#include "platform/Files.h"
#include "support/GameRun.h"
#include "support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// "START" is released after frame 62; the loading screen hands over in its 101st frame, so
// the play screen runs from frame 164 on.
constexpr uint32_t kStart = 62;
constexpr uint32_t kPlayFirst = kStart + 1 + 100 + 1;

struct Shot {
    uint32_t frame;
    const char* name;
};

const Shot kShots[] = {
    {kPlayFirst + 5, "start"},
    {kPlayFirst + 30, "box-dragged"},
    {kPlayFirst + 40, "selected"},
    {kPlayFirst + 70, "moving"},
    {kPlayFirst + 100, "moved"},
    {kPlayFirst + 615, "placing"},
    {kPlayFirst + 640, "placed"},
    {kPlayFirst + 800, "building"},
    {kPlayFirst + 1480, "base-built"},
    {kPlayFirst + 1510, "plant-placing"},
    {kPlayFirst + 1800, "plant-building"},
    {kPlayFirst + 2030, "plant-built"},
    {kPlayFirst + 2560, "centre-built"},
    {kPlayFirst + 2640, "training"},
    {kPlayFirst + 2800, "soldier-out"},
};

// The script's events in frame order (the script takes them so), shots among them.
test::InputScript PlayScript()
{
    std::vector<std::pair<uint32_t, std::function<void(test::InputScript&)>>> events;
    auto at = [&](uint32_t frame, std::function<void(test::InputScript&)> event) {
        events.emplace_back(frame, std::move(event));
    };
    at(9, [](test::InputScript& s) { s.Move(9, 500, 266); }); // "SKIRMISH"
    at(12, [](test::InputScript& s) { s.Left(12, true); });
    at(13, [](test::InputScript& s) { s.Left(13, false); });
    at(14, [](test::InputScript& s) { s.Move(14, 600, 300); });
    at(kStart - 2, [](test::InputScript& s) { s.Click(kStart - 2, 543, 362); }); // "START"
    at(kStart + 1, [](test::InputScript& s) { s.Move(kStart + 1, 300, 200); });
    const uint32_t p = kPlayFirst;
    // A box round the start units, dragged from its top-left corner to its bottom-right.
    at(p + 10, [p](test::InputScript& s) { s.Move(p + 10, 190, 200); });
    at(p + 12, [p](test::InputScript& s) { s.Left(p + 12, true); });
    at(p + 14, [p](test::InputScript& s) { s.Move(p + 14, 240, 250); });
    at(p + 16, [p](test::InputScript& s) { s.Move(p + 16, 310, 310); });
    at(p + 31, [p](test::InputScript& s) { s.Left(p + 31, false); });
    // A click on open ground: the move order.
    at(p + 45, [p](test::InputScript& s) { s.Move(p + 45, 150, 330); });
    at(p + 47, [p](test::InputScript& s) { s.Left(p + 47, true); });
    at(p + 48, [p](test::InputScript& s) { s.Left(p + 48, false); });
    // The first build button, then the place for the building.
    at(p + 605, [p](test::InputScript& s) { s.Move(p + 605, 562, 200); });
    at(p + 606, [p](test::InputScript& s) { s.Left(p + 606, true); });
    at(p + 607, [p](test::InputScript& s) { s.Left(p + 607, false); });
    at(p + 610, [p](test::InputScript& s) { s.Move(p + 610, 200, 170); });
    at(p + 618, [p](test::InputScript& s) { s.Left(p + 618, true); });
    at(p + 619, [p](test::InputScript& s) { s.Left(p + 619, false); });
    at(p + 625, [p](test::InputScript& s) { s.Move(p + 625, 300, 240); });
    // Once the base stands: the power plant, first in the column now.
    at(p + 1500, [p](test::InputScript& s) { s.Move(p + 1500, 562, 200); });
    at(p + 1501, [p](test::InputScript& s) { s.Left(p + 1501, true); });
    at(p + 1502, [p](test::InputScript& s) { s.Left(p + 1502, false); });
    at(p + 1505, [p](test::InputScript& s) { s.Move(p + 1505, 330, 110); });
    at(p + 1513, [p](test::InputScript& s) { s.Left(p + 1513, true); });
    at(p + 1514, [p](test::InputScript& s) { s.Left(p + 1514, false); });
    at(p + 1520, [p](test::InputScript& s) { s.Move(p + 1520, 300, 240); });
    // Once the plant stands: the training centre, second in the column.
    at(p + 2050, [p](test::InputScript& s) { s.Move(p + 2050, 562, 235); });
    at(p + 2051, [p](test::InputScript& s) { s.Left(p + 2051, true); });
    at(p + 2052, [p](test::InputScript& s) { s.Left(p + 2052, false); });
    at(p + 2055, [p](test::InputScript& s) { s.Move(p + 2055, 90, 110); });
    at(p + 2063, [p](test::InputScript& s) { s.Left(p + 2063, true); });
    at(p + 2064, [p](test::InputScript& s) { s.Left(p + 2064, false); });
    at(p + 2070, [p](test::InputScript& s) { s.Move(p + 2070, 300, 240); });
    // Once the centre stands: a soldier, first in the units' column.
    at(p + 2600, [p](test::InputScript& s) { s.Move(p + 2600, 611, 200); });
    at(p + 2601, [p](test::InputScript& s) { s.Left(p + 2601, true); });
    at(p + 2602, [p](test::InputScript& s) { s.Left(p + 2602, false); });
    at(p + 2605, [p](test::InputScript& s) { s.Move(p + 2605, 300, 240); });
    for (const Shot& shot : kShots) {
        const uint32_t frame = shot.frame;
        at(frame, [frame](test::InputScript& s) { s.Shot(frame); });
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    test::InputScript script;
    for (auto& event : events) {
        event.second(script);
    }
    return script;
}

class PlayRun : public ::testing::Test, protected test::GameExecutable {};

TEST_F(PlayRun, ASkirmishOnItsPlayScreen)
{
    const std::string content = LinkDefaultContent();
    WriteSettings("[Tarnvale]\nFirstGamePlay=1\n");
    std::filesystem::copy_file(content + "/WPANEL.bmp", scratch.File("WPANEL.bmp"));
    scratch.Write("input.txt", PlayScript().Text());
    const std::string log = scratch.File("frames.log");
    const test::GameRun run =
        RunGame({{"TARNVALE_FRAMES", std::to_string(kShots[std::size(kShots) - 1].frame + 5)},
                 {"TARNVALE_INPUT", scratch.File("input.txt")},
                 {"TARNVALE_FRAME_LOG", log},
                 {"TARNVALE_HALF_FRAME_RATE", "15"},
                 {"TARNVALE_RANDOM_SEED", "1234"}});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string keep = tmp ? tmp : scratch.Path();
    platform::MakeDirectories(keep);
    std::map<std::string, std::vector<uint8_t>> shots;
    for (size_t i = 0; i < std::size(kShots); ++i) {
        std::vector<uint8_t> bmp = scratch.Read("F1000save" + std::to_string(i) + ".bmp");
        ASSERT_FALSE(bmp.empty()) << kShots[i].name;
        shots[kShots[i].name] = bmp;
        ASSERT_TRUE(test::RecolourScreenshot(bmp, "map.pal")) << kShots[i].name;
        const std::string name = keep + "/play-run-" + kShots[i].name + ".bmp";
        ASSERT_TRUE(platform::ReplaceFile(name, bmp.data(), bmp.size())) << name;
    }
    std::filesystem::copy_file(log, keep + "/play-run-frames.log",
                               std::filesystem::copy_options::overwrite_existing);
    const std::map<uint32_t, std::string> hashes = test::HashesByFrame(test::ReadText(log));
    EXPECT_TRUE(hashes.count(kShots[std::size(kShots) - 1].frame)) << "every play frame is logged";

    const auto& start = shots["start"];
    // The panels: the top strip, the control panel's column and the radar's frame are drawn.
    for (auto [x, y] : {std::pair{20, 8}, {320, 10}, {600, 9}, {520, 200}, {560, 470}, {484, 420}}) {
        EXPECT_NE(test::ScreenshotPixel(start, x, y), 0) << x << ", " << y;
    }
    // The start units stand in the map's uncovered middle: the map area is not one colour.
    EXPECT_GT(test::DifferingPixels(start, shots["soldier-out"], 0, 19, 513, 461), 1000)
        << "the units moved, the map uncovered";
    // The box being dragged is drawn; after the release the units carry their selection marks.
    EXPECT_GT(test::DifferingPixels(start, shots["box-dragged"], 190, 200, 122, 2), 60)
        << "the box's top edge";
    EXPECT_GT(test::DifferingPixels(shots["box-dragged"], shots["selected"], 200, 210, 100, 90), 0);
    // The move click sends the units to (150, 330), where they stand later.
    EXPECT_GT(test::DifferingPixels(shots["selected"], shots["building"], 130, 300, 60, 50), 20);
    // The first build button shows "Put" while the building waits to be placed, the
    // placement outline stands on the map, and once placed the button and the map change.
    EXPECT_GT(test::DifferingPixels(shots["moved"], shots["placing"], 540, 183, 46, 35), 0);
    EXPECT_GT(test::DifferingPixels(shots["placing"], shots["building"], 190, 160, 100, 70), 100)
        << "the building's site";

    // The base stands where its foundation lay, its price is off the money box, and the
    // first button now offers the power plant.
    EXPECT_GT(test::DifferingPixels(shots["building"], shots["base-built"], 185, 150, 95, 75), 1000)
        << "the base";
    EXPECT_GT(test::DifferingPixels(shots["building"], shots["base-built"], 520, 1, 120, 16), 0)
        << "the money";
    EXPECT_GT(test::DifferingPixels(shots["building"], shots["base-built"], 540, 183, 46, 35), 500)
        << "the first button";
    EXPECT_EQ(test::DifferingPixels(shots["base-built"], shots["plant-placing"], 520, 1, 120, 16), 0)
        << "nothing is paid before the plant's work begins";
    // The power plant and then the training centre stand on their sites.
    EXPECT_GT(test::DifferingPixels(shots["plant-building"], shots["plant-built"], 325, 90, 55, 70), 1000)
        << "the plant";
    EXPECT_GT(test::DifferingPixels(shots["plant-built"], shots["centre-built"], 85, 100, 80, 55), 1000)
        << "the centre";
    // With the centre standing the units' column offers the soldier.
    EXPECT_GT(test::DifferingPixels(shots["plant-built"], shots["centre-built"], 588, 183, 46, 35), 500)
        << "the soldier's button";
    // The soldier walks out of the centre's door onto the grass below it (right of where the
    // truck that built the centre turns to leave).
    EXPECT_EQ(test::DifferingPixels(shots["centre-built"], shots["training"], 130, 176, 30, 29), 0);
    EXPECT_GT(test::DifferingPixels(shots["training"], shots["soldier-out"], 130, 176, 30, 29), 30)
        << "the soldier";
}

} // namespace
