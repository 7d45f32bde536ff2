// Clock on the monotonic POSIX clock; the cadence of the main thread.
#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace platform {

namespace {

std::atomic<MillisecondsSource> theSource{nullptr};
// Set during static initialisation, which runs on the thread that starts the process.
const std::thread::id theMainThread = std::this_thread::get_id();
std::function<void()> theCadence;
uint32_t theCadenceLast = 0;
bool theCadenceRunning = false;

// The whole number in the variable when it lies in [low, high]; `unset` when the variable
// is unset or empty, and also (with a note on stderr) when it holds anything else.
int32_t ReadHook(const char* name, int32_t low, int32_t high, int32_t unset)
{
    const char* text = std::getenv(name);
    if (!text || !text[0]) {
        return unset;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        std::fprintf(stderr, "Tarnvale: %s must be a whole number from %d to %d: %s\n", name, low, high,
                     text);
        return unset;
    }
    return static_cast<int32_t>(value);
}

} // namespace

int32_t FixedHalfFrameRate()
{
    return ReadHook("TARNVALE_HALF_FRAME_RATE", 1, 1000, 0);
}

uint32_t SeedReading()
{
    const int32_t seed = ReadHook("TARNVALE_RANDOM_SEED", 0, 65535, -1);
    return seed >= 0 ? static_cast<uint32_t>(seed) : Milliseconds();
}

uint32_t Milliseconds()
{
    if (MillisecondsSource source = theSource.load()) {
        return source();
    }
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

void SleepMilliseconds(uint32_t ms)
{
    timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // Only a signal resumes the sleep with the time left; any other error ends it.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void SetMillisecondsSource(MillisecondsSource source)
{
    theSource.store(source);
}

void SetCadenceCallback(std::function<void()> callback)
{
    if (!IsMainThread()) {
        return;
    }
    theCadence = std::move(callback);
    theCadenceLast = Milliseconds();
}

bool HasCadenceCallback()
{
    return static_cast<bool>(theCadence);
}

bool RunCadence()
{
    return RunCadenceAt(Milliseconds());
}

bool RunCadenceAt(uint32_t now)
{
    if (!theCadence || theCadenceRunning || !IsMainThread()) {
        return false;
    }
    // Unsigned difference: correct across the wrap of the tick count.
    if (now - theCadenceLast < kCadenceMilliseconds) {
        return false;
    }
    // A late tick is not caught up: the cursor only needs the latest position.
    theCadenceLast = now;
    theCadenceRunning = true;
    std::function<void()> callback = theCadence;
    callback();
    theCadenceRunning = false;
    return true;
}

bool IsMainThread()
{
    return std::this_thread::get_id() == theMainThread;
}

} // namespace platform
