// Frame clock.
#include "core/FrameClock.h"

#include "core/Globals.h"
#include "platform/Clock.h"

// Counts frames until at least 1,000 ms have gone by, then turns the count into a rate. Tick and
// TickLocal both feed CountFrame and differ only in where a finished rate goes. They share one
// interval, so whichever call ends it takes the frames counted by both.
FrameClockClass* theFrameClock = nullptr;

FrameClockClass::FrameClockClass()
    : startTime(platform::Milliseconds()), now(0), elapsed(0), rate(60), frames(0), markTime(0)
{
}

int32_t FrameClockClass::CountFrame()
{
    now = platform::Milliseconds();
    elapsed = now - startTime; // unsigned: survives the wrap of the millisecond count
    frames += 1;
    if (elapsed < 1000) {
        return -1;
    }
    // Whole seconds only: an interval of 1,000 to 1,999 ms divides by 1.
    const uint32_t perSecond = static_cast<uint32_t>(frames) / (elapsed / 1000);
    // 90 frames in 2,000 ms give 90 / 2 = 45.
    startTime = now;
    frames = 0;
    return static_cast<int32_t>(perSecond);
}

void FrameClockClass::Tick()
{
    const int32_t perSecond = CountFrame();
    if (perSecond >= 0) {
        const int32_t fixed = platform::FixedHalfFrameRate();
        theHalfFrameRate = fixed > 0 ? fixed : perSecond / 2;
    }
}

void FrameClockClass::TickLocal()
{
    const int32_t perSecond = CountFrame();
    if (perSecond >= 0) {
        rate = perSecond;
    }
}

void FrameClockClass::Mark()
{
    markTime = platform::Milliseconds();
}
