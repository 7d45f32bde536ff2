// The real executable on the default content, driven by scripted input from the main menu
// through the skirmish set-up (opponents added and one taken away again) and "START" to the
// loading screen, which hands its play screen over in its 101st frame. At fixed frames the
// frame log's hashes match the committed ones; screenshots taken there (the Home key) are
// kept beside the build for review, in the colours the screen showed.
#include "support/GameRun.h"
#include "support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The frame after which "START" is released; the loading screen is made at the start of the
// frame after the one whose update saw the click, so its first frame is kStart + 1.
constexpr uint32_t kStart = 62;
constexpr uint32_t kLoadingFirst = kStart + 1;
// Its 101st frame files the hand-over.
constexpr uint32_t kHandOver = kLoadingFirst + 100;

struct Shot {
    uint32_t frame;
    const char* name;
    const char* palette; // the palette the screen showed then
    const char* hash;    // committed: the frame was looked at
};

const Shot kShots[] = {
    {10, "main-menu", "MainScreen.pal", "3dcb032d4bae923a"},
    {11, "main-menu-skirmish-hovered", "MainScreen.pal", "27cbce55d9b3064a"},
    {40, "skirmish-setup", "Walker.pal", "af0e7a43370bde96"},
    {50, "skirmish-three-opponents", "Walker.pal", "b9c0cb2719a70b26"},
    {58, "skirmish-two-opponents", "Walker.pal", "f66afefd8a718298"},
    {kLoadingFirst + 20, "loading-frame21", "EarthLoader.pal", "a1715017497d2fab"},
    {kLoadingFirst + 59, "loading-frame60", "EarthLoader.pal", "0ef2c5c82b956c56"},
    {kHandOver, "loading-frame101", "EarthLoader.pal", "281158731ea84737"},
};

test::InputScript SkirmishScript()
{
    test::InputScript s;
    s.Move(9, 600, 440);
    s.Shot(10);
    s.Move(11, 500, 266); // "SKIRMISH" hovered
    s.Shot(11);
    s.Left(12, true);
    s.Left(13, false);
    s.Move(14, 600, 300);
    s.Shot(40);
    s.Click(41, 326, 390); // the opponents slider's right arrow, twice: "OPP2" and "OPP3"
    s.Click(44, 326, 390);
    s.Move(47, 600, 300);
    s.Shot(50);
    s.Click(51, 214, 390); // its left arrow: "OPP3" goes
    s.Move(54, 600, 300);
    s.Shot(58);
    s.Click(kStart - 2, 543, 362); // "START"
    s.Move(kStart + 1, 600, 300);
    for (const Shot& shot : kShots) {
        if (shot.frame > kStart) {
            s.Shot(shot.frame);
        }
    }
    return s;
}

class SkirmishRun : public ::testing::Test, protected test::GameExecutable {};

TEST_F(SkirmishRun, MenuToSkirmishSetUpToLoadingToTheHandOver)
{
    const test::GameRun run = test::RunFromFirstStart(*this, SkirmishScript(), kHandOver + 20);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "") << "no stage failed";

    const std::string keep = test::ReviewFolder(*this);
    std::map<uint32_t, std::string> golden;
    for (size_t i = 0; i < std::size(kShots); ++i) {
        ASSERT_TRUE(test::KeepScreenshot(*this, "FileSave" + std::to_string(i), kShots[i].palette,
                                         keep + "/skirmish-run-" + kShots[i].name + ".bmp"));
        golden[kShots[i].frame] = kShots[i].hash;
    }

    const std::map<uint32_t, std::string> hashes =
        test::HashesByFrame(test::ReadText(scratch.File("frames.log")));
    EXPECT_EQ(test::DifferingFrames(hashes, golden), "")
        << "the pictures are in " << keep << "/skirmish-run-*.bmp";
    // The loading screen is drawn up to its 101st frame, with the bar filled then, and not
    // after it: the play screen is current from the next frame on (a loading screen still up
    // would show the same full bar again).
    ASSERT_TRUE(hashes.count(kHandOver) && hashes.count(kHandOver - 1));
    EXPECT_NE(hashes.at(kHandOver - 1), hashes.at(kHandOver));
    const auto after = hashes.find(kHandOver + 1);
    EXPECT_TRUE(after == hashes.end() || after->second != hashes.at(kHandOver));
}

} // namespace
