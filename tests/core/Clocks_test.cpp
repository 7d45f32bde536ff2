// Clocks and counters: the step rule decides how many frames each counter waits, so every
// machine of a network game must count exactly alike; the numbers below are exact.
#include "core/AnimCounter.h"
#include "core/FrameClock.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/TickCounter.h"
#include "platform/Clock.h"
#include "support/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Pins the two values the step rule reads and restores them afterwards.
class PinnedPace {
public:
    PinnedPace(int32_t halfFrameRate, int16_t gameSpeed)
        : rate_(theHalfFrameRate, halfFrameRate), speed_(theGameSpeed, gameSpeed)
    {
    }

private:
    test::ScopedGlobal<int32_t> rate_;
    test::ScopedGlobal<int16_t> speed_;
};

struct StepCase {
    const char* name;
    int32_t halfFrameRate;
    int16_t gameSpeed;
    int32_t rate;
    int32_t framesPerStep; // n of the rule
};

// q = half frame rate / (game speed + rate), in single precision; n = trunc(q), plus 1 when
// n >= 1 and the fraction exceeds 0.5.
const StepCase kStepCases[] = {
    {"GameClockAtFifteen", 15, 0, 9, 2},       // q = 1.666...: the fraction rounds up
    {"ExactlyHalfStaysDown", 15, 0, 6, 2},     // q = 2.5 exactly
    {"QuarterStaysDown", 13, 0, 4, 3},         // q = 3.25
    {"SixTenthsRoundsUp", 13, 0, 5, 3},        // q = 2.6
    {"BelowOneIsEveryFrame", 9, 0, 10, 0},     // q = 0.9
    {"ExactlyOne", 10, 0, 10, 1},              // q = 1
    {"DivisorZeroCountsAsOne", 15, -5, 5, 15}, // game speed -5 with rate 5
    {"NegativeDivisorCountsAsOne", 15, -9, 5, 15},
    {"GameSpeedAdds", 18, 2, 4, 3},        // q = 18 / 6
    {"OneAndAHalfStaysOne", 18, 2, 10, 1}, // q = 1.5
    {"NetworkGameClock", 18, 0, 10, 2},    // q = 1.8
    {"SlowClock", 15, 0, 1, 15},           // q = 15
    {"ZeroHalfFrameRate", 0, 0, 9, 0},
};

class StepRule : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepRule, FramesPerStep)
{
    const StepCase& c = GetParam();
    PinnedPace pace(c.halfFrameRate, c.gameSpeed);
    EXPECT_EQ(FramesPerStep(c.rate), c.framesPerStep);
}

TEST_P(StepRule, CounterChangesEveryNthStep)
{
    const StepCase& c = GetParam();
    PinnedPace pace(c.halfFrameRate, c.gameSpeed);
    TickCounterClass counter(c.rate);
    const int32_t n = c.framesPerStep < 1 ? 1 : c.framesPerStep;
    std::vector<int32_t> values;
    for (int i = 0; i < 3 * n; ++i) {
        counter.Step();
        values.push_back(counter.GetValue());
        EXPECT_EQ(counter.IsStepStart(), (i + 1) % n == 0 ? 1 : 0) << "step " << i;
    }
    EXPECT_EQ(values[n - 1], 1);
    EXPECT_EQ(values.back(), 3);
    if (n > 1) {
        EXPECT_EQ(values[n - 2], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepRule, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TickCounter, StepBackResetAndSetValue)
{
    PinnedPace pace(15, 0);
    TickCounterClass counter;
    EXPECT_EQ(counter.IsStepStart(), 1) << "a fresh counter";
    counter.Reset(9); // every second step
    counter.StepBack();
    EXPECT_EQ(counter.GetValue(), 0);
    counter.StepBack();
    EXPECT_EQ(counter.GetValue(), -1);
    counter.Step();
    counter.SetValue(40);
    EXPECT_EQ(counter.subCount, 1) << "SetValue keeps the sub-count";
    counter.Step();
    EXPECT_EQ(counter.GetValue(), 41);
    counter.Reset(1);
    EXPECT_EQ(counter.GetValue(), 0);
    EXPECT_EQ(counter.rate, 1);
}

TEST(TickCounter, NewPaceTakesEffectWithoutReset)
{
    PinnedPace pace(15, 0);
    TickCounterClass counter(1); // n = 15
    for (int i = 0; i < 5; ++i) {
        counter.Step();
    }
    EXPECT_EQ(counter.GetValue(), 0);
    theHalfFrameRate = 6; // n = 6: the kept sub-count of 5 reaches it on the next step
    counter.Step();
    EXPECT_EQ(counter.GetValue(), 1);
}

TEST(AnimCounter, WrapsForwardAndFlagsForOneStep)
{
    PinnedPace pace(15, 0);
    AnimCounterClass anim(1, 4); // n = 15
    anim.SetFrame(3);
    anim.subCount = 14;
    anim.Step();
    EXPECT_EQ(anim.GetFrame(), 0);
    EXPECT_EQ(anim.HasWrapped(), 1);
    EXPECT_EQ(anim.IsAtStart(), 1);
    anim.Step();
    EXPECT_EQ(anim.GetFrame(), 0) << "no frame change on this step";
    EXPECT_EQ(anim.HasWrapped(), 0) << "the flag lasts one step";
}

TEST(AnimCounter, WrapsBackward)
{
    PinnedPace pace(9, 0);
    AnimCounterClass anim(10, 5); // q = 0.9: every step
    anim.StepBack();
    EXPECT_EQ(anim.GetFrame(), 4);
    EXPECT_EQ(anim.HasWrappedBack(), 1);
    EXPECT_EQ(anim.HasWrapped(), 0);
    anim.StepBack();
    EXPECT_EQ(anim.GetFrame(), 3);
    EXPECT_EQ(anim.HasWrappedBack(), 0);
}

struct TimingCase {
    const char* name;
    int32_t frame;
    int32_t newCount;
    int32_t expectedFrame;
    int32_t expectedWrapped;
};

const TimingCase kTimingCases[] = {
    {"FrameKeptBelowCount", 2, 5, 2, 0},
    {"FrameAtCountResets", 5, 5, 0, 1},
    {"FramePastSmallerCountResets", 6, 3, 0, 1},
};

class AnimTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(AnimTiming, SetTiming)
{
    const TimingCase& c = GetParam();
    AnimCounterClass anim(3, 10);
    anim.SetFrame(c.frame);
    anim.subCount = 2;
    anim.wrappedBack = 1;
    anim.SetTiming(7, c.newCount);
    EXPECT_EQ(anim.GetFrame(), c.expectedFrame);
    EXPECT_EQ(anim.HasWrapped(), c.expectedWrapped);
    EXPECT_EQ(anim.HasWrappedBack(), 0);
    EXPECT_EQ(anim.subCount, 0);
    EXPECT_EQ(anim.rate, 7);
    EXPECT_EQ(anim.frameCount, c.newCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimCounter, FrameSetPastTheCountWrapsOnTheNextStep)
{
    PinnedPace pace(9, 0);
    AnimCounterClass anim(10, 4);
    anim.SetFrame(9);
    anim.Step();
    EXPECT_EQ(anim.GetFrame(), 0);
    EXPECT_EQ(anim.HasWrapped(), 1);
}

// ---- frame clock, on a hand-driven millisecond clock ----

uint32_t theFakeNow = 0;
uint32_t FakeNow()
{
    return theFakeNow;
}

class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theFakeNow = 0xFFFFFE00u; // half a second before the millisecond count wraps
        platform::SetMillisecondsSource(FakeNow);
    }
    void TearDown() override { platform::SetMillisecondsSource(nullptr); }

private:
    test::ScopedGlobal<int32_t> halfFrameRate_{theHalfFrameRate};
};

struct IntervalCase {
    const char* name;
    int32_t frames;        // all but the last counted at the clock's start
    uint32_t milliseconds; // from the clock's start to the last frame
    int32_t halfFrameRate; // published, or 15 (unchanged) while the interval runs
};

// Frames per second = frames / whole seconds elapsed, then halved, all truncating.
const IntervalCase kIntervalCases[] = {
    {"TwoAndAHalfSeconds", 40, 2500, 10},  // 40 / 2 = 20 per second
    {"OneSecondExactly", 44, 1000, 22},    // 44 / 1
    {"JustUnderTwoSeconds", 61, 1999, 30}, // still divides by 1
    {"NotYetASecond", 50, 999, 15},
};

class FrameInterval : public FrameClockTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(FrameInterval, PublishesHalfTheRate)
{
    const IntervalCase& c = GetParam();
    theHalfFrameRate = 15;
    const uint32_t start = theFakeNow;
    FrameClockClass clock;
    EXPECT_EQ(clock.rate, 60);
    for (int32_t i = 1; i < c.frames; ++i) {
        clock.Tick();
    }
    EXPECT_EQ(theHalfFrameRate, 15);
    theFakeNow = start + c.milliseconds; // wraps past zero: the interval is still measured
    clock.Tick();
    EXPECT_EQ(theHalfFrameRate, c.halfFrameRate);
    const bool ended = c.milliseconds >= 1000;
    EXPECT_EQ(clock.frames, ended ? 0 : c.frames);
    EXPECT_EQ(clock.startTime, ended ? theFakeNow : start);
    EXPECT_EQ(clock.elapsed, c.milliseconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameInterval, ::testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameClockTest, TickLocalKeepsTheWholeRateAndPublishesNothing)
{
    theHalfFrameRate = 15;
    FrameClockClass clock;
    for (int i = 0; i < 40; ++i) {
        theFakeNow += 25;
        clock.TickLocal();
    }
    EXPECT_EQ(clock.rate, 40);
    EXPECT_EQ(theHalfFrameRate, 15);
    clock.Mark();
    EXPECT_EQ(clock.markTime, theFakeNow);
}

// TARNVALE_HALF_FRAME_RATE pins what the clock publishes whatever it measures; a value out of
// its range is ignored, and the measured rate is published again.
TEST_F(FrameClockTest, APinnedHalfFrameRateIsPublishedInPlaceOfTheMeasuredOne)
{
    struct Case {
        const char* value;
        int32_t published; // 40 frames in one second measure 20
    };
    for (const Case& c : {Case{"15", 15}, Case{"1000", 1000}, Case{"0", 20}, Case{"1001", 20},
                          Case{"12x", 20}, Case{"", 20}}) {
        SCOPED_TRACE(c.value);
        setenv("TARNVALE_HALF_FRAME_RATE", c.value, 1);
        theHalfFrameRate = 7;
        FrameClockClass clock;
        for (int i = 0; i < 40; ++i) {
            theFakeNow += 25;
            clock.Tick();
        }
        EXPECT_EQ(theHalfFrameRate, c.published);
    }
    unsetenv("TARNVALE_HALF_FRAME_RATE");
}

// TARNVALE_RANDOM_SEED stands in for the clock's reading when it holds a seed.
TEST_F(FrameClockTest, ASeedStandsInForTheClocksReading)
{
    setenv("TARNVALE_RANDOM_SEED", "4321", 1);
    EXPECT_EQ(platform::SeedReading(), 4321u);
    setenv("TARNVALE_RANDOM_SEED", "0", 1);
    EXPECT_EQ(platform::SeedReading(), 0u);
    setenv("TARNVALE_RANDOM_SEED", "65536", 1);
    EXPECT_EQ(platform::SeedReading(), theFakeNow);
    unsetenv("TARNVALE_RANDOM_SEED");
    EXPECT_EQ(platform::SeedReading(), theFakeNow);
}

TEST(ObjectIdCounter, CountsFromOne)
{
    ObjectIdCounterClass counter;
    EXPECT_EQ(counter.GetNextId(), 1);
    EXPECT_EQ(counter.GetNextId(), 2);
    counter.Reset();
    EXPECT_EQ(counter.GetNextId(), 1);
}

} // namespace
