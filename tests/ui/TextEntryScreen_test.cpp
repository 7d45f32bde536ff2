// The test screen of the text controls through the real executable (TARNVALE_TEST_SCREEN=
// text): typed keys compose into Johab in its edit boxes, and the mouse cursor follows the
// mouse across the page, compared by frame hashes between runs.
#include "support/GameRun.h"
#include "support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class TextControlsScreen : public ::testing::Test, protected test::GameExecutable {
protected:
    struct Shown {
        test::GameRun run;
        std::map<uint32_t, std::string> hashes;
    };
    // On a later run (the front end comes at once), 40 frames with the given script.
    Shown Show(const std::string& script)
    {
        if (runs_ == 0) {
            LinkDefaultContent();
        }
        WriteSettings("[Tarnvale]\nFirstGamePlay=1\n");
        const std::string name = "input" + std::to_string(runs_) + ".txt";
        const std::string log = scratch.File("frames" + std::to_string(runs_) + ".log");
        ++runs_;
        scratch.Write(name, script);
        Shown s;
        s.run = RunGame({{"TARNVALE_FRAMES", "40"},
                         {"TARNVALE_TEST_SCREEN", "text"},
                         {"TARNVALE_INPUT", scratch.File(name)},
                         {"TARNVALE_FRAME_LOG", log}});
        EXPECT_EQ(s.run.exitCode, 0) << s.run.errors;
        s.hashes = test::HashesByFrame(test::ReadText(log));
        EXPECT_EQ(s.hashes.size(), 40u) << "a frame shown in every frame";
        return s;
    }

private:
    int runs_ = 0;
};

// The mouse starts in the middle of the screen (320, 240); the name box lies at (40, 80),
// 240 x 26, the file-name box at (40, 170).
constexpr const char* kClickNameBox = "2 move -220 -150\n3 button left down\n4 button left up\n";

TEST_F(TextControlsScreen, TypedKeysComposeIntoJohabInTheBoxes)
{
    const Shown s = Show(std::string(kClickNameBox) + "6 text gks\n"
                                                      "10 char 13\n"
                                                      // The file-name box: a slash and the dot are refused.
                                                      "12 move 0 90\n13 button left down\n14 button left up\n"
                                                      "16 text a/b.c\n"
                                                      "22 char 13\n");
    // ㅎ ㅏ ㄴ: Johab 1 10100 00011 00101 (initial ㅎ 20, medial ㅏ 3, final ㄴ 5).
    EXPECT_EQ(s.run.output, "entered name d0 65\nentered file 61 62 63\n");
}

TEST_F(TextControlsScreen, BackspaceInsideASyllableShowsWhatTypingItAnewShows)
{
    // ㅎ ㅏ ㄴ, and ㅎ ㅏ ㄱ with its ㄱ taken back and ㄴ typed: the same syllable on the
    // same screen; ㅎ ㅏ alone is another.
    const Shown typed = Show(std::string(kClickNameBox) + "6 text gks\n");
    const Shown corrected = Show(std::string(kClickNameBox) + "6 text gkr\n9 char 8\n10 text s\n");
    const Shown shorter = Show(std::string(kClickNameBox) + "6 text gk\n");
    EXPECT_EQ(typed.hashes.at(30), corrected.hashes.at(30));
    EXPECT_NE(typed.hashes.at(30), shorter.hashes.at(30));
    EXPECT_NE(typed.hashes.at(9), corrected.hashes.at(9)) << "학 was shown in between";
}

TEST_F(TextControlsScreen, TheCursorFollowsTheMouseAcrossThePage)
{
    // One move to (200, 150); a walk over the page that ends there; a walk that ends
    // elsewhere.
    const Shown direct = Show("3 move -120 -90\n");
    const Shown walk = Show("3 move 100 50\n5 move -250 -200\n7 move 30 60\n");
    const Shown elsewhere = Show("3 move 100 50\n5 move -250 -200\n");
    // Where the cursor stands the frames are the same, whatever way it took: it leaves no
    // trace behind.
    EXPECT_EQ(direct.hashes.at(20), walk.hashes.at(20));
    EXPECT_EQ(direct.hashes.at(2), walk.hashes.at(2)) << "both still in the middle";
    // Where it stands elsewhere, they differ.
    EXPECT_NE(direct.hashes.at(4), walk.hashes.at(4));
    EXPECT_NE(direct.hashes.at(6), walk.hashes.at(6));
    EXPECT_NE(direct.hashes.at(20), elsewhere.hashes.at(20));
    EXPECT_NE(direct.hashes.at(2), direct.hashes.at(3)) << "the move shows in its own frame";
}

} // namespace
