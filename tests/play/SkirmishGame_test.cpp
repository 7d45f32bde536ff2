// One whole skirmish against a computer player through the real executable: from the main
// menu through the set-up (six start units each) into play, the start units boxed, the map
// uncovered (the hidden mode), the view scrolled to the computer's base and the units sent
// against it, the fight there, and the game ending on the results page with its statistics
// table. The game's counters take their pace from the frame rate, so the half frame rate is
// pinned to a 60-frame display's and the random seed too: the world advances alike on every
// frame however loaded the machine, and the run goes unpaced. The settings' game speed is
// the fastest a player can choose.
// Screenshots at fixed frames are kept beside the build for review, in the colours shown.
#include "platform/Files.h"
#include "support/GameRun.h"
#include "support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// "START" is released after frame 62; the loading screen hands over in its 101st frame, so
// the play screen runs from frame 164 on.
constexpr uint32_t kStart = 62;
constexpr uint32_t kPlay = kStart + 1 + 100 + 1;
// The units are sent off once the computer's base stands, ten seconds in.
constexpr uint32_t kAttack = kPlay + 600;
// From then on a screenshot every five seconds, for at most two and a half minutes; those
// taken once the game is over show the results page.
constexpr uint32_t kEvery = 300;
constexpr uint32_t kLastShot = kPlay + 9000;
// The results page shots waited for before the game is closed.
constexpr int kResultShots = 3;

// The named play screen shots, in order ("F1000save0.bmp" on).
const char* const kPlayShots[] = {"start", "selected", "their-base", "attack"};

test::InputScript GameScript()
{
    test::InputScript s;
    s.Move(9, 500, 266); // "SKIRMISH"
    s.Left(12, true);
    s.Left(13, false);
    s.Move(14, 600, 300);
    // The start units slider's right arrow, three times: from 3 to 6.
    for (uint32_t frame : {30u, 34u, 38u}) {
        s.Click(frame, 181, 390);
    }
    s.Move(42, 600, 300);
    s.Shot(45); // the set-up page: "FileSave0.bmp"
    s.Click(kStart - 2, 543, 362);
    s.Move(kStart + 1, 300, 200);
    const uint32_t p = kPlay;
    s.Shot(p + 5);
    // Ctrl, Shift and M held together: the whole map uncovered.
    s.Key(p + 10, "CONTROL", true);
    s.Key(p + 11, "SHIFT", true);
    s.Key(p + 12, "M", true);
    s.Key(p + 14, "M", false);
    s.Key(p + 15, "SHIFT", false);
    s.Key(p + 16, "CONTROL", false);
    // A box round the start units, which stand about the view's middle.
    s.Move(p + 20, 170, 170);
    s.Left(p + 22, true);
    s.Move(p + 24, 240, 250);
    s.Move(p + 26, 340, 330);
    s.Left(p + 40, false);
    s.Shot(p + 45);
    s.Move(p + 50, 300, 240);
    // The computer starts at the next corner, 22 cells right of and below this one: the
    // arrow keys scroll the view a cell a frame.
    s.Key(p + 60, "RIGHT", true);
    s.Key(p + 82, "RIGHT", false);
    s.Key(p + 90, "DOWN", true);
    s.Key(p + 112, "DOWN", false);
    s.Shot(p + 120);
    // A click on their base: the attack.
    s.Click(kAttack - 2, 345, 280);
    s.Shot(kAttack + 5);
    for (uint32_t frame = kAttack + kEvery; frame <= kLastShot; frame += kEvery) {
        s.Shot(frame);
    }
    return s;
}

// The pixels of a bar's row that differ from its empty right end: the bar's fill.
int32_t BarFill(const std::vector<uint8_t>& bmp, int32_t x, int32_t y, int32_t w)
{
    const int32_t empty = test::ScreenshotPixel(bmp, x + w - 2, y);
    int32_t n = 0;
    for (int32_t i = x; i < x + w - 2; ++i) {
        n += test::ScreenshotPixel(bmp, i, y) != empty ? 1 : 0;
    }
    return n;
}

class SkirmishGame : public ::testing::Test, protected test::GameExecutable {};

TEST_F(SkirmishGame, FromTheMainMenuThroughAFightToTheResults)
{
    const std::string content = LinkDefaultContent();
    WriteSettings("[Tarnvale]\nFirstGamePlay=1\nGameSpeed=10\n");
    std::filesystem::copy_file(content + "/WPANEL.bmp", scratch.File("WPANEL.bmp"));
    scratch.Write("input.txt", GameScript().Text());
    const std::string log = scratch.File("frames.log");
    const int pid = StartGame({{"TARNVALE_FRAMES", std::to_string(kLastShot + 10)},
                               {"TARNVALE_INPUT", scratch.File("input.txt")},
                               {"TARNVALE_FRAME_LOG", log},
                               {"TARNVALE_START_CORNER", "4"},
                               {"TARNVALE_HALF_FRAME_RATE", "30"},
                               {"TARNVALE_RANDOM_SEED", "1234"}});
    ASSERT_GT(pid, 0);
    // Closed once the results page has been shot a few times (the set-up page was the first
    // front-end shot), as a person closes the window.
    const std::string lastResults = scratch.File("FileSave" + std::to_string(kResultShots) + ".bmp");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    while (!std::filesystem::exists(lastResults) && std::chrono::steady_clock::now() < deadline &&
           kill(pid, 0) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Written once the whole file is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    const test::GameRun run = WaitGame(pid, 60);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string keep = tmp ? tmp : scratch.Path();
    platform::MakeDirectories(keep);
    const std::vector<std::vector<uint8_t>> play = test::Screenshots(*this, "F1000save");
    const std::vector<std::vector<uint8_t>> menus = test::Screenshots(*this, "FileSave");
    for (size_t i = 0; i < play.size(); ++i) {
        std::vector<uint8_t> bmp = play[i];
        ASSERT_TRUE(test::RecolourScreenshot(bmp, "map.pal"));
        const std::string name = i < std::size(kPlayShots) ? kPlayShots[i] : "fight" + std::to_string(i);
        const std::string path = keep + "/skirmish-game-" + name + ".bmp";
        ASSERT_TRUE(platform::ReplaceFile(path, bmp.data(), bmp.size())) << path;
    }
    for (size_t i = 0; i < menus.size(); ++i) {
        std::vector<uint8_t> bmp = menus[i];
        ASSERT_TRUE(test::RecolourScreenshot(bmp, i == 0 ? "Walker.pal" : "GameResult2.pal"));
        const std::string name = i == 0 ? "setup" : "results" + std::to_string(i);
        const std::string path = keep + "/skirmish-game-" + name + ".bmp";
        ASSERT_TRUE(platform::ReplaceFile(path, bmp.data(), bmp.size())) << path;
    }
    std::filesystem::copy_file(log, keep + "/skirmish-game-frames.log",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_GE(menus.size(), static_cast<size_t>(kResultShots + 1))
        << "the game ends on the results page; the pictures are in " << keep << "/skirmish-game-*.bmp";
    ASSERT_GT(play.size(), std::size(kPlayShots)) << "a fight after the attack";

    const auto& start = play[0];
    const auto& selected = play[1];
    const auto& theirBase = play[2];
    const auto& attack = play[3];
    // The start units carry their selection marks after the box.
    EXPECT_GT(test::DifferingPixels(start, selected, 170, 170, 170, 160), 30);
    // The view stands elsewhere: the computer's base fills its middle.
    EXPECT_GT(test::DifferingPixels(selected, theirBase, 0, 19, 513, 461), 20000);
    // The units reach the base and fight there: the place changes after the attack, and
    // the last play shot differs again from the one before.
    const auto& last = play.back();
    EXPECT_GT(test::DifferingPixels(attack, play[std::size(kPlayShots)], 200, 150, 300, 300), 500);
    EXPECT_GT(test::DifferingPixels(attack, last, 200, 150, 300, 300), 500);

    // The results page: another picture than the set-up page, two players' rows of bars (the
    // bars' left border at the same place in both, none below), and losses counted in the
    // first column ("유니트 손실") of at least one row: units died in the fight.
    const auto& results = menus.back();
    EXPECT_GT(test::DifferingPixels(menus[0], results, 0, 0, 640, 480), 100000);
    EXPECT_EQ(test::ScreenshotPixel(results, 164, 155), test::ScreenshotPixel(results, 164, 185));
    EXPECT_NE(test::ScreenshotPixel(results, 164, 155), test::ScreenshotPixel(results, 164, 215));
    EXPECT_GT(BarFill(results, 165, 155, 61) + BarFill(results, 165, 185, 61), 3) << "units lost";
    // The count-up is over by the last shot: the earlier one shows no more than it.
    EXPECT_LE(BarFill(menus[1], 165, 155, 61), BarFill(results, 165, 155, 61));
}

} // namespace
