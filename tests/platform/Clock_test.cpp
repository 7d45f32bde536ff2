// The millisecond clock and the hand-driven clock that tests use.
#include "platform/Clock.h"

#include <gtest/gtest.h>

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

} // namespace
