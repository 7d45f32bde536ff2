// The real executable on the default content, driven by scripted input from the main menu
// through the single-player page and the side selection (the Vizidu side chosen and Earth
// again) to the briefing of Earth's first mission, its "OK" to the loading screen and the
// play screen, the mission won with the hidden chord, the campaign page with mission 2
// unlocked, and its "START" to the briefing of mission 2. Screenshots taken on the way are
// kept beside the build for review, in the colours the screen showed.
#include "support/GameRun.h"
#include "support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Shot {
    uint32_t frame;
    const char* file; // the screenshot's file: the menus and the play screen count apart
    const char* name;
    const char* palette; // the palette the screen showed then
    const char* hash;    // committed: the frame was looked at; empty: kept for review only
};

constexpr uint32_t kOk = 120;                 // the frame in which "OK" is released
constexpr uint32_t kPlay = kOk + 130;         // the play screen is current well before
constexpr uint32_t kWin = kPlay + 10;         // the chord is held from here for three frames
constexpr uint32_t kEndHold = kWin + 30;      // a click ends the outcome's hold
constexpr uint32_t kCampaign = kEndHold + 60; // the campaign page shown
constexpr uint32_t kStart = kCampaign + 10;

const Shot kShots[] = {
    {30, "FileSave0", "side-select", "AlienEarth.pal", ""},
    {45, "FileSave1", "side-select-vizidu", "AlienEarth.pal", ""},
    {100, "FileSave2", "briefing", "EBriefing.pal", ""},
    {kOk + 30, "FileSave3", "loading", "EarthLoader.pal", ""},
    {kPlay, "F1save0", "play", "map.pal", ""},
    {kCampaign, "FileSave4", "campaign-page", "GameResult.pal", ""},
    {kStart + 40, "FileSave5", "briefing-mission2", "EBriefing.pal", ""},
};

test::InputScript CampaignScript()
{
    test::InputScript s;
    s.Click(9, 500, 195);  // "SINGLEPLAY"
    s.Click(15, 320, 283); // "NEW GAME"
    s.Move(20, 600, 200);
    s.Shot(30);
    s.Click(35, 260, 270); // the Vizidu toggle
    s.Move(40, 600, 200);
    s.Shot(45);
    s.Click(50, 380, 270); // Earth again
    s.Click(55, 550, 370); // "START": the briefing of mission 1
    s.Move(60, 600, 200);
    s.Shot(100);
    s.Click(kOk - 2, 100, 420); // "OK"
    s.Move(kOk + 1, 600, 200);
    s.Shot(kOk + 30);
    s.Shot(kPlay);
    for (const char* key : {"CONTROL", "SHIFT", "W"}) {
        s.Key(kWin, key, true);
    }
    for (const char* key : {"CONTROL", "SHIFT", "W"}) {
        s.Key(kWin + 3, key, false);
    }
    // However fast the game clock runs, the click ends the outcome's hold.
    s.Click(kEndHold, 300, 300);
    s.Move(kEndHold + 3, 600, 200);
    s.Shot(kCampaign);
    s.Click(kStart - 2, 540, 290); // "START": the briefing of the selected mission, 2
    s.Move(kStart + 1, 600, 200);
    s.Shot(kStart + 40);
    return s;
}

class CampaignRun : public ::testing::Test, protected test::GameExecutable {};

TEST_F(CampaignRun, MenuToBriefingToPlayToWonToTheNextBriefing)
{
    const test::GameRun run = test::RunFromFirstStart(*this, CampaignScript(), kStart + 50);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "") << "no stage failed";

    const std::string keep = test::ReviewFolder(*this);
    std::map<uint32_t, std::string> golden;
    for (const Shot& shot : kShots) {
        ASSERT_TRUE(test::KeepScreenshot(*this, shot.file, shot.palette,
                                         keep + "/campaign-run-" + shot.name + ".bmp"));
        if (shot.hash[0]) {
            golden[shot.frame] = shot.hash;
        }
    }
    const std::map<uint32_t, std::string> hashes =
        test::HashesByFrame(test::ReadText(scratch.File("frames.log")));
    EXPECT_EQ(test::DifferingFrames(hashes, golden), "")
        << "the pictures are in " << keep << "/campaign-run-*.bmp";
    for (const Shot& shot : kShots) {
        std::printf("frame %u %s: %s\n", shot.frame, shot.name,
                    hashes.count(shot.frame) ? hashes.at(shot.frame).c_str() : "none");
    }
}

} // namespace
