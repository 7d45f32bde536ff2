// Millisecond clock, sleeps and the 40 ms cadence. Game logic takes its time from frame
// counters, never from this clock; milliseconds measure the frame rate and pace waits.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start, wrapping like the Windows tick count.
uint32_t Milliseconds();
void SleepMilliseconds(uint32_t ms);

// Tests drive the clock by hand: while a source is set, Milliseconds answers what it
// returns. Null restores the system clock.
using MillisecondsSource = uint32_t (*)();
void SetMillisecondsSource(MillisecondsSource source);

// Test hooks of the game executable, read from the environment at each call (a value
// outside its range is reported on stderr and ignored). TARNVALE_HALF_FRAME_RATE=N (1 to
// 1000): the frame clock publishes N as the half frame rate instead of what it measures, so
// a run that does not wait for the display advances the world alike on every frame; 0 when
// unset. TARNVALE_RANDOM_SEED=N (0 to 65535): SeedReading answers N in place of the clock's
// reading, so a scripted game deals the same start every run.
int32_t FixedHalfFrameRate();
// The reading that seeds the random sources the game draws its seeds from the clock for
// (the simulation's source, the skirmish start corner, the start units' facings).
uint32_t SeedReading();

// The 40 ms cadence (the cursor tick, 25 times a second whatever the frame rate). It runs
// on the main thread only: the idle loop calls RunCadence after every frame and every
// blocking wait calls it between its steps; the callback runs when 40 ms have passed
// since it last ran. A call from another thread, or from inside the callback, does nothing.
constexpr uint32_t kCadenceMilliseconds = 40;
// Registers the callback (an empty one stops the cadence); the first run comes 40 ms later.
void SetCadenceCallback(std::function<void()> callback);
bool HasCadenceCallback();
// Runs the callback when it is due; true when it ran.
bool RunCadence();
// The same at a given clock reading.
bool RunCadenceAt(uint32_t now);
// True on the thread that started the process.
bool IsMainThread();

} // namespace platform
