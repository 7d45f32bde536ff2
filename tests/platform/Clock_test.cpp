// The millisecond clock, the hand-driven clock that tests use, and the 40 ms cadence: when
// it runs, and that it runs only on the main thread and never inside itself.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

uint32_t Fixed()
{
    return 4242;
}

TEST(Clock, TestsCanDriveIt)
{
    platform::SetMillisecondsSource(Fixed);
    EXPECT_EQ(platform::Milliseconds(), 4242u);
    platform::SetMillisecondsSource(nullptr);
    const uint32_t a = platform::Milliseconds();
    platform::SleepMilliseconds(2);
    EXPECT_GE(platform::Milliseconds() - a, 2u) << "the system clock again";
}

class Cadence : public ::testing::Test {
protected:
    void TearDown() override { platform::SetCadenceCallback(nullptr); }
};

TEST_F(Cadence, RunsOnceFortyMillisecondsHavePassed)
{
    int runs = 0;
    platform::SetCadenceCallback([&] { ++runs; });
    const uint32_t start = platform::Milliseconds();
    // Readings relative to the registration; the cadence counts from its last run.
    struct Step {
        uint32_t at;
        bool runs;
    };
    const Step steps[] = {{start + 10, false},  {start + 39, false}, {start + 40, true},
                          {start + 79, false},  {start + 80, true},  {start + 500, true},
                          {start + 520, false}, {start + 540, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(platform::RunCadenceAt(s.at), s.runs) << "at +" << s.at - start;
    }
    EXPECT_EQ(runs, 4);
}

TEST_F(Cadence, SurvivesTheWrapOfTheTickCount)
{
    int runs = 0;
    platform::SetCadenceCallback([&] { ++runs; });
    ASSERT_TRUE(platform::RunCadenceAt(0xFFFFFFF0u));
    EXPECT_FALSE(platform::RunCadenceAt(0x00000010u)); // 32 ms later
    EXPECT_TRUE(platform::RunCadenceAt(0x00000018u));  // 40 ms later
    EXPECT_EQ(runs, 2);
}

TEST_F(Cadence, DoesNotRunInsideItself)
{
    int runs = 0;
    bool inner = true;
    uint32_t now = platform::Milliseconds() + 1000;
    platform::SetCadenceCallback([&] {
        ++runs;
        // A blocking wait inside the tick asks again: nothing happens.
        inner = platform::RunCadenceAt(now + 1000);
    });
    EXPECT_TRUE(platform::RunCadenceAt(now));
    EXPECT_FALSE(inner);
    EXPECT_EQ(runs, 1);
}

TEST_F(Cadence, OtherThreadsNeverRunIt)
{
    int runs = 0;
    platform::SetCadenceCallback([&] { ++runs; });
    bool ranThere = true;
    bool mainThere = true;
    std::thread t([&] {
        ranThere = platform::RunCadenceAt(platform::Milliseconds() + 1000);
        mainThere = platform::IsMainThread();
    });
    t.join();
    EXPECT_FALSE(ranThere);
    EXPECT_FALSE(mainThere);
    EXPECT_TRUE(platform::IsMainThread());
    EXPECT_EQ(runs, 0);
}

TEST_F(Cadence, NothingRunsWithoutACallback)
{
    EXPECT_FALSE(platform::HasCadenceCallback());
    EXPECT_FALSE(platform::RunCadenceAt(platform::Milliseconds() + 1000));
}

} // namespace
