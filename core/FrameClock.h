// Frame-rate measurement: counts the frames of each interval of at least one second and
// publishes half the frames per second in theHalfFrameRate, from which every tick counter
// derives its pace. Only the play screen ticks it; menus leave the published rate alone.
#pragma once

#include <cstdint>

class FrameClockClass {
public:
    // Starts the first interval now; rate 60.
    FrameClockClass();

    // Counts one frame; at the end of an interval publishes theHalfFrameRate.
    void Tick();
    // As Tick, but keeps the whole measured rate in `rate` and publishes nothing.
    void TickLocal();
    void Mark();

    uint32_t startTime; // milliseconds: start of the current interval
    uint32_t now;       // milliseconds: time of the last tick
    uint32_t elapsed;   // now - startTime
    int32_t rate;       // TickLocal's measured frames per second
    int32_t frames;     // frames counted in the current interval
    uint32_t markTime;  // milliseconds stored by Mark

private:
    // One frame; the frames per second when the interval ended with it, else -1.
    int32_t CountFrame();
};

// The game core's frame clock, which the play screen ticks; null without a game core.
extern FrameClockClass* theFrameClock;
