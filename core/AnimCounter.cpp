// Animation counters.
#include "core/AnimCounter.h"

#include "core/TickCounter.h"

void AnimCounterClass::Reset(int32_t newRate, int32_t newFrameCount)
{
    rate = newRate;
    frameCount = newFrameCount;
    frame = 0;
    subCount = 0;
    wrapped = 0;
    wrappedBack = 0;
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

void AnimCounterClass::Step()
{
    wrapped = 0;
    wrappedBack = 0;
    if (!CountStep(subCount, rate)) {
        return;
    }
    frame += 1;
    // At or past the count, so a frame set beyond it never indexes past the sprite's frames.
    if (frame >= frameCount) {
        frame = 0;
        wrapped = 1;
    }
}

void AnimCounterClass::StepBack()
{
    wrapped = 0;
    wrappedBack = 0;
    if (!CountStep(subCount, rate)) {
        return;
    }
    frame -= 1;
    if (frame < 0) {
        // An empty animation stays on frame 0 rather than going to -1.
        frame = frameCount > 0 ? frameCount - 1 : 0;
        wrappedBack = 1;
    }
}
