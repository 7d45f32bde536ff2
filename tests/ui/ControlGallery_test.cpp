// The page of controls (TARNVALE_TEST_SCREEN=controls) run in the real executable and
// driven by scripted mouse and key input through its input path: at fixed frames the frame
// log's hashes match the committed ones, and screenshots taken there (the Home key) are kept
// beside the build for review, with the colours the screen showed.
#include "media/Palette.h"
#include "platform/Files.h"
#include "support/GameRun.h"
#include "support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The page's controls stand where ui/ControlGalleryScreen.cpp puts them.
test::InputScript GalleryScript()
{
    test::InputScript s;
    s.Shot(2);
    s.Click(3, 70, 74);    // the plain button: one click counted
    s.Click(6, 164, 74);   // the first toggle turns on
    s.Click(9, 54, 126);   // "Rep" goes down
    s.Click(12, 114, 126); // "Sa" comes up
    s.Move(15, 100, 189);  // the menu button, held over frame 17
    s.Left(16, true);
    s.Shot(17);
    s.Left(18, false);
    s.Click(19, 60, 370); // the choice list's third row
    s.Click(22, 380, 72); // the army list opens
    s.Shot(25);
    s.Click(26, 380, 112); // a Vizidu army: the colour moves to the Vizidu side
    s.Click(29, 446, 72);  // the colour list opens
    s.Shot(32);
    s.Click(33, 446, 152); // the fourth colour
    s.Click(36, 540, 130); // the list box's fourth row
    s.Click(39, 617, 180); // its down arrow, twice
    s.Left(42, true);
    s.Left(43, false);
    s.Key(44, "DELETE", true); // the selected row goes
    s.Key(46, "DELETE", false);
    s.Click(47, 540, 260); // the scenario list's second row
    s.Click(50, 162, 447); // the first slider's right arrow
    s.Move(53, 220, 450);  // the second slider's track left of its thumb, held
    s.Left(54, true);
    s.Left(57, false);
    s.Click(58, 380, 447); // the third slider's left arrow
    s.Move(61, 425, 258);  // the arc slider's thumb, dragged 10 pixels right
    s.Left(62, true);
    s.Move(63, 435, 258);
    s.Left(64, false);
    s.Move(65, 600, 400);
    s.Shot(66);
    return s;
}

// The frames compared and their committed hashes, the mouse cursor the flip draws included.
const std::map<uint32_t, std::string> kGolden = {
    {2, "8310bc406851c16a"},  {17, "4a1bae3d7acbc42f"}, {25, "630456774e6c7e94"},
    {32, "8bf759568d09cf4e"}, {66, "210495aa3d94efdb"},
};
constexpr uint32_t kShots[] = {2, 17, 25, 32, 66};

class ControlGallery : public ::testing::Test, protected test::GameExecutable {};

TEST_F(ControlGallery, ScriptedClicksGiveTheCommittedFrames)
{
    const std::string content = LinkDefaultContent();
    WriteSettings("[Tarnvale]\nFirstGamePlay=1\n");
    // Screenshots are written in the folder the game runs in, after the template there.
    std::filesystem::copy_file(content + "/WPANEL.bmp", scratch.File("WPANEL.bmp"));
    scratch.Write("input.txt", GalleryScript().Text());
    const std::string log = scratch.File("frames.log");
    const test::GameRun run = RunGame({{"TARNVALE_FRAMES", "70"},
                                       {"TARNVALE_TEST_SCREEN", "controls"},
                                       {"TARNVALE_INPUT", scratch.File("input.txt")},
                                       {"TARNVALE_FRAME_LOG", log}});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    // The screenshots, kept for review.
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string keep = tmp ? tmp : scratch.Path();
    platform::MakeDirectories(keep);
    for (size_t i = 0; i < std::size(kShots); ++i) {
        std::vector<uint8_t> bmp = scratch.Read("FileSave" + std::to_string(i) + ".bmp");
        ASSERT_TRUE(test::RecolourScreenshot(bmp, kCurrentPaletteName)) << "screenshot " << i;
        const std::string name = keep + "/control-gallery-frame" + std::to_string(kShots[i]) + ".bmp";
        ASSERT_TRUE(platform::ReplaceFile(name, bmp.data(), bmp.size())) << name;
    }
    EXPECT_TRUE(scratch.Read("FileSave" + std::to_string(std::size(kShots)) + ".bmp").empty())
        << "one screenshot per Home press";

    const std::string differing = test::DifferingFrames(test::HashesByFrame(test::ReadText(log)), kGolden);
    EXPECT_EQ(differing, "") << "the pictures are in " << keep << "/control-gallery-frame*.bmp";
}

} // namespace
