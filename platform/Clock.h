// Millisecond clock and sleeps. Game logic takes its time from frame counters, never from
// this clock; milliseconds measure the frame rate and pace waits.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping like the Windows tick count.
uint32_t Milliseconds();
void SleepMilliseconds(uint32_t ms);

// Tests drive the clock by hand: while a source is set, Milliseconds answers what it
// returns. Null restores the system clock.
using MillisecondsSource = uint32_t (*)();
void SetMillisecondsSource(MillisecondsSource source);

} // namespace platform
