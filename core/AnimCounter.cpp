// Animation counters.
#include "core/AnimCounter.h"

#include "core/TickCounter.h"

void AnimCounterClass::Reset(int32_t newRate, int32_t newFrameCount)
{
    frame = 0;
    SetTiming(newRate, newFrameCount);
    wrapped = 0; // a fresh start, not a wrap, even for an empty animation
}

void AnimCounterClass::SetTiming(int32_t newRate, int32_t newFrameCount)
{
    rate = newRate;
    frameCount = newFrameCount;
    subCount = 0;
    wrapped = 0;
    wrappedBack = 0;
    if (frame >= frameCount) {
        frame = 0;
        wrapped = 1;
    }
}

void AnimCounterClass::Advance(int32_t delta)
{
    wrapped = 0;
    wrappedBack = 0;
    if (!CountStep(subCount, rate)) {
        return;
    }
    frame += delta;
    // At or past the count, so a frame set beyond it never indexes past the sprite's frames.
    if (delta > 0 && frame >= frameCount) {
        frame = 0;
        wrapped = 1;
    } else if (delta < 0 && frame < 0) {
        // An empty animation stays on frame 0 rather than going to -1.
        frame = frameCount > 0 ? frameCount - 1 : 0;
        wrappedBack = 1;
    }
}
