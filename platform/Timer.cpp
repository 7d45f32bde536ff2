// Periodic timer thread.
#include "platform/Timer.h"

#include <chrono>

namespace platform {

bool PeriodicTimer::Start(int32_t periodMs, std::function<void()> tick)
{
    if (periodMs < 1 || thread_.joinable() || !tick) {
        return false;
    }
    stopping_ = false;
    thread_ = std::thread([this, periodMs, tick = std::move(tick)] {
        const auto period = std::chrono::milliseconds(periodMs);
        auto due = std::chrono::steady_clock::now() + period;
        std::unique_lock<std::mutex> hold(lock_);
        while (!stopping_) {
            // Returns true only once stopping_ is set; false means that the due time came, so
            // early wake-ups cause no tick.
            if (wake_.wait_until(hold, due, [this] { return stopping_; })) {
                break;
            }
            // Released during the callback so that Stop can set its flag meanwhile.
            hold.unlock();
            tick();
            hold.lock();
            // Counts from the last due time, not from now, so ticks missed during a slow callback
            // follow at once.
            due += period;
        }
    });
    return true;
}

void PeriodicTimer::Stop()
{
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

} // namespace platform
