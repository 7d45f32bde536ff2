// A back buffer for drawing tests: theDisplay's pixels, pitch and row offsets pointed at
// plain memory, with guard bytes around it, and golden comparisons of small windows.
#pragma once

#include "media/Display.h"
#include "support/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

class BackBuffer {
public:
    // A 640 x 480 buffer of `fill` at the given pitch (640 or more). Creates theDisplay when
    // there is none; restores its fields (and deletes what it created) afterwards.
    explicit BackBuffer(uint8_t fill = 0, int32_t pitch = 640);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    uint8_t* Pixels() { return pixels_; }
    int32_t Pitch() const { return pitch_; }
    uint8_t At(int32_t x, int32_t y) const { return pixels_[y * pitch_ + x]; }
    void Set(int32_t x, int32_t y, uint8_t value) { pixels_[y * pitch_ + x] = value; }
    // Fills the whole buffer, padding between rows included.
    void Fill(uint8_t value);
    // The width x height window at (x, y), row after row.
    std::vector<uint8_t> Window(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // Number of bytes of the whole 640 x 480 frame that differ from `value`.
    int32_t CountNot(uint8_t value) const;
    // The bytes around the buffer (before the first row, the padding past column 639 of
    // each row, after the last row) still hold their pattern.
    bool GuardsIntact() const;

private:
    std::vector<uint8_t> memory_;
    std::vector<int32_t> rowOffsets_;
    uint8_t* pixels_ = nullptr;
    int32_t pitch_ = 640;
    std::unique_ptr<DisplayClass> created_;
    std::optional<ScopedGlobal<DisplayClass*>> display_;
    uint8_t* savedPixels_ = nullptr;
    int32_t savedPitch_ = 0;
    int32_t* savedRows_ = nullptr;
};

// Compares two windows of the given width; on a mismatch names the first differing x, y
// and shows both windows.
::testing::AssertionResult SameWindow(const std::vector<uint8_t>& expected,
                                      const std::vector<uint8_t>& actual, int32_t width);

} // namespace test
