// A process-wide value set for one test: saved when the scope starts and put back when it
// ends, so no test leaves a global changed for the tests after it.
//
//     test::ScopedGlobal<int16_t> speed{theGameSpeed, 0};
//     test::ScopedGlobal<MapGridClass*> grid{theMapGrid, grid_.get()};
//
// Declare it after the object the global is pointed at: members and locals go in reverse
// order, so the pointer is put back before that object goes.
#pragma once

#include <atomic>
#include <utility>

namespace test {

template <class T> class ScopedGlobal {
public:
    // Saves the value and leaves it as it is.
    explicit ScopedGlobal(T& global) : global_(global), saved_(global) {}
    // Saves the value and sets `value`.
    ScopedGlobal(T& global, const T& value) : global_(global), saved_(global) { global_ = value; }
    ~ScopedGlobal() { global_ = std::move(saved_); }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    void Set(const T& value) { global_ = value; }

private:
    T& global_;
    T saved_;
};

// An atomic global (a flag that a timer callback reads too): the same through load and store.
template <class V> class ScopedGlobal<std::atomic<V>> {
public:
    explicit ScopedGlobal(std::atomic<V>& global) : global_(global), saved_(global.load()) {}
    ScopedGlobal(std::atomic<V>& global, const V& value) : global_(global), saved_(global.load())
    {
        global_.store(value);
    }
    ~ScopedGlobal() { global_.store(saved_); }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    void Set(const V& value) { global_.store(value); }

private:
    std::atomic<V>& global_;
    V saved_;
};

} // namespace test
