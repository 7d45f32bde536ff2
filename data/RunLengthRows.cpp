// The drawing rows of a run-length image.
#include "data/RunLengthRows.h"

#include <algorithm>

RunLengthRowsClass::RunLengthRowsClass(int32_t width, int32_t height, const uint8_t* source)
{
    if (width <= 0 || height <= 0 || !source) {
        return;
    }
    this->height = height;
    rows.resize(static_cast<size_t>(height));
    // Every row that has a pixel spans the same columns, those of the image's narrowest
    // box: a copy then moves the same words in every row, whose count is the same each time.
    int32_t left = width;
    int32_t right = 0;
    int32_t filled = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* p = source + static_cast<size_t>(y) * static_cast<size_t>(width);
        const uint8_t* first = std::find_if(p, p + width, [](uint8_t v) { return v != 0; });
        if (first == p + width) {
            continue;
        }
        const uint8_t* last =
            std::find_if(std::make_reverse_iterator(p + width), std::make_reverse_iterator(first),
                         [](uint8_t v) { return v != 0; })
                .base();
        left = std::min(left, static_cast<int32_t>(first - p));
        right = std::max(right, static_cast<int32_t>(last - p));
        ++filled;
    }
    if (filled == 0) {
        return;
    }
    const int32_t span = right - left;
    pixels.resize(static_cast<size_t>(filled) * static_cast<size_t>(span));
    int32_t offset = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* p = source + static_cast<size_t>(y) * static_cast<size_t>(width) + left;
        if (std::all_of(p - left, p - left + width, [](uint8_t v) { return v == 0; })) {
            continue;
        }
        Row& row = rows[static_cast<size_t>(y)];
        row.offset = offset;
        row.start = static_cast<int16_t>(left);
        row.width = static_cast<int16_t>(span);
        std::copy(p, p + span, pixels.begin() + offset);
        offset += span;
    }
}
