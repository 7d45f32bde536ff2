// Frame-rate independent counters. A counter of rate r changes once every n frames, with n
// from theHalfFrameRate / (theGameSpeed + r), so it advances about 2 x (game speed + r)
// times a second on any machine. Both values are read at every step, so a new measurement
// or game speed takes effect at once.
#pragma once

#include <cstdint>

// Frames per change for a counter of the given rate, by the current half frame rate and
// game speed: 0 or 1 mean every frame.
int32_t FramesPerStep(int32_t rate);
// One frame of a counter: the sub-count grows and, when it reaches FramesPerStep, returns
// to 0 and the step completes (1).
int CountStep(int32_t& subCount, int32_t rate);

class TickCounterClass {
public:
    // Value, rate and sub-count 0; Reset gives it a rate before use.
    TickCounterClass() = default;
    explicit TickCounterClass(int32_t rate) : rate(rate) {}

    void Reset(int32_t newRate);
    // The value grows (or shrinks) by 1 when a step completes.
    void Step();
    void StepBack();
    int32_t GetValue() const { return value; }
    // The sub-count is kept.
    void SetValue(int32_t newValue) { value = newValue; }
    // 1 when the value changed on the last step (or the counter is fresh).
    int IsStepStart() const { return subCount == 0 ? 1 : 0; }

    int32_t value = 0;
    int32_t rate = 0;
    int32_t subCount = 0; // frames since the value last changed
};

// The game clock (rate theHalfFrameRate x 3 / 5 at creation) and the slow clock (rate 1),
// made and deleted by the game core.
extern TickCounterClass* theGameClock;
extern TickCounterClass* theSlowClock;
