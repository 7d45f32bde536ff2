// The drawing rows of a run-length image.
#include "data/RunLengthRows.h"

#include <algorithm>
#include <cstring>

namespace {

// The column of the first non-zero byte of n, or n; eight bytes a step (little-endian).
int32_t FirstNonZero(const uint8_t* p, int32_t n)
{
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word != 0) {
            return i + __builtin_ctzll(word) / 8;
        }
    }
    while (i < n && p[i] == 0) {
        ++i;
    }
    return i;
}

// One past the last non-zero byte of n, which has one.
int32_t EndOfNonZero(const uint8_t* p, int32_t n)
{
    int32_t end = n;
    for (; end >= 8; end -= 8) {
        uint64_t word;
        std::memcpy(&word, p + end - 8, 8);
        if (word != 0) {
            return end - __builtin_clzll(word) / 8;
        }
    }
    while (p[end - 1] == 0) {
        --end;
    }
    return end;
}

} // namespace

RunLengthRowsClass::RunLengthRowsClass(int32_t width, int32_t height, const uint8_t* source)
{
    if (width <= 0 || height <= 0 || !source) {
        return;
    }
    this->height = height;
    rows.resize(static_cast<size_t>(height));
    // Every row that has a pixel spans the same columns, those of the image's narrowest
    // box: a copy then moves the same words in every row, whose count is the same each time.
    // First each row's own columns (in `rows`, for now), then the box.
    int32_t left = width;
    int32_t right = 0;
    int32_t filled = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* p = source + static_cast<size_t>(y) * static_cast<size_t>(width);
        const int32_t first = FirstNonZero(p, width);
        if (first == width) {
            continue;
        }
        const int32_t end = EndOfNonZero(p, width);
        rows[static_cast<size_t>(y)].width = 1;
        left = std::min(left, first);
        right = std::max(right, end);
        ++filled;
    }
    if (filled == 0) {
        return;
    }
    const int32_t span = right - left;
    pixels.resize(static_cast<size_t>(filled) * static_cast<size_t>(span));
    int32_t offset = 0;
    for (int32_t y = 0; y < height; ++y) {
        Row& row = rows[static_cast<size_t>(y)];
        if (row.width == 0) {
            continue;
        }
        row.offset = offset;
        row.start = static_cast<int16_t>(left);
        row.width = static_cast<int16_t>(span);
        std::memcpy(pixels.data() + offset,
                    source + static_cast<size_t>(y) * static_cast<size_t>(width) + left,
                    static_cast<size_t>(span));
        offset += span;
    }
}
