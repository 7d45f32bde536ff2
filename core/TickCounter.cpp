// Tick counters and the step rule they share with the animation counters.
#include "core/TickCounter.h"

#include "core/Globals.h"

#include <cstdint>

TickCounterClass* theGameClock = nullptr;
TickCounterClass* theSlowClock = nullptr;

int32_t FramesPerStep(int32_t rate)
{
    // Single precision throughout, as the pace of every counter (and so the lockstep of a
    // network game) depends on where q falls. The sum is formed wide so that no rate
    // overflows it.
    float divisor = static_cast<float>(static_cast<int64_t>(theGameSpeed) + rate);
    if (divisor <= 0.0f) {
        divisor = 1.0f;
    }
    const float q = static_cast<float>(theHalfFrameRate) / divisor;
    // A rate restored from a damaged saved game must not make the conversion undefined.
    if (q >= 2147483520.0f) {
        return INT32_MAX;
    }
    if (q < 1.0f) {
        return 0;
    }
    int32_t n = static_cast<int32_t>(q);
    // A fraction of exactly 0.5 does not round up; q below 1 leaves n = 0.
    if (n >= 1 && q - static_cast<float>(n) > 0.5f) {
        n += 1;
    }
    return n;
}

int CountStep(int32_t& subCount, int32_t rate)
{
    const int32_t n = FramesPerStep(rate);
    subCount += 1;
    if (subCount < n) {
        return 0;
    }
    subCount = 0;
    return 1;
}

void TickCounterClass::Reset(int32_t newRate)
{
    rate = newRate;
    value = 0;
    subCount = 0;
}

void TickCounterClass::Step()
{
    if (CountStep(subCount, rate)) {
        value += 1;
    }
}

void TickCounterClass::StepBack()
{
    if (CountStep(subCount, rate)) {
        value -= 1;
    }
}
