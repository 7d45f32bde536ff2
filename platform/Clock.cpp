// Clock on the monotonic POSIX clock.
#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace platform {

namespace {

std::atomic<MillisecondsSource> theSource{nullptr};

} // namespace

uint32_t Milliseconds()
{
    if (MillisecondsSource source = theSource.load()) {
        return source();
    }
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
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

} // namespace platform
