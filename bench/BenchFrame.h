// What the drawing benchmarks share: byte buffers aligned to 64 bytes (so that a peer's
// memcpy and the game's routines see the same placement, and no side lands on a slow path
// of the C library by chance), and a 640 x 480 frame that a display draws into, also
// published as theDisplay while it lives, for the routines that reach the display through it.
#pragma once

#include "media/Display.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace bench {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr size_t kAlignment = 64;

// n bytes at a 64-byte boundary, zeroed.
class AlignedBytes {
public:
    explicit AlignedBytes(size_t n)
        : size_(n), bytes_(static_cast<uint8_t*>(
                        std::aligned_alloc(kAlignment, (n + kAlignment - 1) / kAlignment * kAlignment)))
    {
        std::memset(bytes_.get(), 0, n);
    }
    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    uint8_t& operator[](size_t i) { return bytes_.get()[i]; }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    size_t size_;
    std::unique_ptr<uint8_t, Free> bytes_;
};

struct Frame {
    Frame() : pixels(kFrameWidth * kFrameHeight), rows(kFrameHeight), previous(theDisplay)
    {
        for (int y = 0; y < kFrameHeight; ++y) {
            rows[y] = y * kFrameWidth;
        }
        display.pixels = pixels.data();
        display.pitch = kFrameWidth;
        display.rowOffsets = rows.data();
        theDisplay = &display;
    }
    ~Frame()
    {
        theDisplay = previous;
        display.pixels = nullptr;
        display.rowOffsets = nullptr;
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    AlignedBytes pixels;
    std::vector<int32_t> rows;
    DisplayClass display;
    DisplayClass* previous;
};

} // namespace bench
