// The message line's chime schedule, its blinking and its replacement rules.
#include "core/TickCounter.h"
#include "play/control/MessageLine.h"
#include "play/control/PlayerControl.h"
#include "support/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sound sink is a plain function and can't carry a fixture with it, so it records into this
// shared list.
std::vector<std::string> chimes;

void Record(const char* name)
{
    chimes.push_back(name);
}

class MessageLine : public ::testing::Test {
protected:
    // The list outlives each fixture, so it is emptied before every test.
    MessageLine() { chimes.clear(); }
    // A game clock that steps on every frame.
    TickCounterClass clock{1};
    test::ScopedGlobal<TickCounterClass*> clockSet{theGameClock, &clock};
    test::ScopedGlobal<ControllerSoundSink> sink{theControllerSoundSink, &Record};
    MessageLineClass line;
};

TEST_F(MessageLine, ChimesSixTimesAndGoesAfterThirtySteps)
{
    line.Show("Quick save");
    std::vector<int32_t> chimedAt;
    for (int32_t frame = 0; frame < 40 && line.visible; ++frame) {
        // Read before Draw, which lowers it. The chimes fall on multiples of five from 30 down to
        // 5, and none at 0.
        const int32_t life = line.life;
        const size_t before = chimes.size();
        line.Draw();
        if (chimes.size() > before) {
            chimedAt.push_back(life);
        }
    }
    EXPECT_EQ(chimedAt, (std::vector<int32_t>{30, 25, 20, 15, 10, 5}));
    EXPECT_EQ(chimes, std::vector<std::string>(6, "SfMouse.wav"));
    EXPECT_EQ(line.visible, 0);
    EXPECT_EQ(line.life, 0);
}

TEST_F(MessageLine, TheAlertChimesTheAlarm)
{
    line.Show(kEngagedAlertText);
    line.Draw();
    // One added character is enough to lose the alarm: the whole text is compared, not its
    // beginning.
    line.Show(std::string(kEngagedAlertText) + "!");
    line.Draw();
    EXPECT_EQ(chimes, (std::vector<std::string>{"Alarm.wav", "SfMouse.wav"}));
}

TEST_F(MessageLine, ANewMessageReplacesTheOldWithAFullLife)
{
    line.Show("first");
    for (int i = 0; i < 12; ++i) {
        line.Draw();
    }
    line.Show("second");
    line.ShowChat("P2>hello");
    EXPECT_EQ(line.text, "P2>hello");
    // Twelve draws had already used up part of the first message's life; the new one starts again
    // at 30.
    EXPECT_EQ(line.life, 30);
    EXPECT_EQ(line.kind, 1);
    line.Show("third");
    EXPECT_EQ(line.kind, 0);
}

TEST_F(MessageLine, ClearForgetsAndAHiddenLineStaysQuiet)
{
    line.Show("gone");
    line.Clear();
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(line.visible, 0);
    line.Draw();
    EXPECT_TRUE(chimes.empty());
    EXPECT_EQ(line.life, 0);
}

TEST_F(MessageLine, LifeCountsOnlyOnClockSteps)
{
    TickCounterClass slow{3};
    test::ScopedGlobal<TickCounterClass*> slowSet{theGameClock, &slow};
    line.Show("paused");
    // One step of a clock with interval 3 is not yet a full step. At life 30 a full step would
    // chime and count down, so silence and an unchanged life show that Draw waits for the clock.
    slow.Step();
    line.Draw();
    EXPECT_EQ(line.life, 30);
    EXPECT_TRUE(chimes.empty());
}

} // namespace
