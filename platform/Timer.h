// A periodic timer on a thread of its own, the stand-in for a multimedia timer: the
// callback runs every period until Stop. It must only touch what is safe to share
// (an atomic counter, say).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class PeriodicTimer {
public:
    PeriodicTimer() = default;
    ~PeriodicTimer() { Stop(); }
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // Starts calling `tick` every `periodMs` (1 or more) milliseconds, the first call one
    // period from now; false for a period below 1 or when already running. Ticks keep to
    // the period on average: a late tick does not delay the ones after it.
    bool Start(int32_t periodMs, std::function<void()> tick);
    // Stops and waits for a running callback to return. Never call it from the callback.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

private:
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

} // namespace platform
