// What the drawing benchmarks share: byte buffers at fixed places within a 4 KB page, so
// that a peer's memcpy and the game's routines see the same placement and neither lands on a
// slow path of the C library by chance; and a 640 x 480 frame that a display draws into,
// also published as theDisplay while it lives, for the routines that reach the display
// through it.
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
// Where sources and destinations start within their page: both at 64-byte boundaries, half
// a page apart, so that a copy's loads and stores never fall on the same place of a page
// (which slows copies down whatever does them).
constexpr size_t kSourceOffset = 0;
constexpr size_t kTargetOffset = 2048 + 64;

// n bytes, zeroed, starting `offset` bytes into a page.
class AlignedBytes {
public:
    explicit AlignedBytes(size_t n, size_t offset = kSourceOffset)
        : size_(n), base_(static_cast<uint8_t*>(std::aligned_alloc(4096, (n + offset + 4095) / 4096 * 4096))),
          bytes_(base_.get() + offset)
    {
        std::memset(bytes_, 0, n);
    }
    uint8_t* data() { return bytes_; }
    const uint8_t* data() const { return bytes_; }
    size_t size() const { return size_; }
    uint8_t& operator[](size_t i) { return bytes_[i]; }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    size_t size_;
    std::unique_ptr<uint8_t, Free> base_;
    uint8_t* bytes_;
};

struct Frame {
    Frame() : pixels(kFrameWidth * kFrameHeight, kTargetOffset), rows(kFrameHeight), previous(theDisplay)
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
