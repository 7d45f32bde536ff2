// Sets a process-wide value for one test and puts the old one back when the test is over.
#pragma once

#include <utility>

namespace test {

// A global pointer set to an object that the guard owns (or to null), deleted again when the
// old pointer is put back.
template <class T> class ScopedGlobal {
public:
    ScopedGlobal(T*& global, T* value) : global_(global), saved_(global), owned_(value) { global_ = value; }
    ~ScopedGlobal()
    {
        global_ = saved_;
        delete owned_;
    }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    T* get() const { return owned_; }
    T* operator->() const { return owned_; }

private:
    T*& global_;
    T* saved_;
    T* owned_;
};

// A global value set for one test.
template <class T> class ScopedValue {
public:
    ScopedValue(T& global, T value) : global_(global), saved_(global) { global_ = std::move(value); }
    ~ScopedValue() { global_ = saved_; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& global_;
    T saved_;
};

} // namespace test
