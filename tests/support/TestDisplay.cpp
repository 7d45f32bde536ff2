// The drawing tests' back buffer.
#include "support/TestDisplay.h"

#include <cstdio>

namespace test {

namespace {

// Lends theDisplay a frame in ordinary memory, so that a test can draw and then inspect single
// bytes. The constructor saves the display's fields before it replaces them and the destructor
// writes them back, so buffers alive together must end in reverse order. After drawing, a test
// cuts out a window and compares it with the expected bytes, or asks whether the guard bytes
// survived.
constexpr int32_t kGuard = 4096;
constexpr uint8_t kGuardByte = 0xA5;
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

} // namespace

BackBuffer::BackBuffer(uint8_t fill, int32_t pitch) : pitch_(pitch < kWidth ? kWidth : pitch)
{
    // One block holds guard, rows, guard: at pitch 700 that is 4096 + 336000 + 4096 = 344192
    // bytes. It must not be resized later, because pixels_ and theDisplay point into it.
    memory_.assign(static_cast<size_t>(kGuard * 2 + pitch_ * kHeight), kGuardByte);
    pixels_ = memory_.data() + kGuard;
    Fill(fill);
    rowOffsets_.resize(kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        rowOffsets_[y] = y * pitch_;
    }
    // A display has to exist before its fields can be saved below.
    if (!theDisplay) {
        created_ = std::make_unique<DisplayClass>();
        display_.emplace(theDisplay, created_.get());
    }
    savedPixels_ = theDisplay->pixels;
    savedPitch_ = theDisplay->pitch;
    savedRows_ = theDisplay->rowOffsets;
    theDisplay->pixels = pixels_;
    theDisplay->pitch = pitch_;
    theDisplay->rowOffsets = rowOffsets_.data();
}

BackBuffer::~BackBuffer()
{
    theDisplay->pixels = savedPixels_;
    theDisplay->pitch = savedPitch_;
    theDisplay->rowOffsets = savedRows_;
    // The display made here goes after theDisplay is put back (members in reverse order).
}

void BackBuffer::Fill(uint8_t value)
{
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < pitch_; ++x) {
            // At pitch 700, columns 640 to 699 get the guard byte whatever the value, so a fill
            // also renews damaged padding. The strips before and after the rows are left alone.
            pixels_[y * pitch_ + x] = x < kWidth ? value : kGuardByte;
        }
    }
}

std::vector<uint8_t> BackBuffer::Window(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    std::vector<uint8_t> out;
    for (int32_t row = y; row < y + height; ++row) {
        for (int32_t col = x; col < x + width; ++col) {
            // At checks no bounds, so the caller keeps the rectangle inside the frame; columns
            // from 640 up to the pitch would give padding bytes.
            out.push_back(At(col, row));
        }
    }
    return out;
}

int32_t BackBuffer::CountNot(uint8_t value) const
{
    int32_t n = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            n += At(x, y) != value ? 1 : 0;
        }
    }
    return n;
}

bool BackBuffer::GuardsIntact() const
{
    for (int32_t i = 0; i < kGuard; ++i) {
        // Walks inwards from both ends at once: i = 0 tests the very first and last byte, i = 4095
        // the two bytes that touch the frame.
        if (memory_[i] != kGuardByte || memory_[memory_.size() - 1 - i] != kGuardByte) {
            return false;
        }
    }
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = kWidth; x < pitch_; ++x) {
            if (At(x, y) != kGuardByte) {
                return false;
            }
        }
    }
    return true;
}

namespace {

std::string Show(const std::vector<uint8_t>& window, int32_t width)
{
    std::string out;
    char cell[8];
    for (size_t i = 0; i < window.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%4d", window[i]);
        out += cell;
        if ((static_cast<int32_t>(i) + 1) % width == 0) {
            out += '\n';
        }
    }
    return out;
}

} // namespace

::testing::AssertionResult SameWindow(const std::vector<uint8_t>& expected,
                                      const std::vector<uint8_t>& actual, int32_t width)
{
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    if (expected.size() != actual.size()) {
        failure << "window sizes differ: " << expected.size() << " expected, " << actual.size()
                << " actual\n";
    } else {
        for (size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] != actual[i]) {
                // The index is turned back into a position: index 13 at width 5 is x 3, y 2.
                failure << "first difference at x " << static_cast<int32_t>(i) % width << ", y "
                        << static_cast<int32_t>(i) / width << ": expected " << int(expected[i]) << ", got "
                        << int(actual[i]) << "\n";
                break;
            }
        }
    }
    return failure << "expected:\n" << Show(expected, width) << "actual:\n" << Show(actual, width);
}

} // namespace test
