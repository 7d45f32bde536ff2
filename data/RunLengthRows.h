// The rows of a run-length image as its plain copies draw them: raw pixels with 0 where
// the image has no run, for the columns of the narrowest box around its pixels, one row of
// them for every row that has a pixel. Made from the raw pixels the image was encoded from
// (EncodeZeroRuns, whose runs hold no 0), so that copying a row's non-zero bytes draws
// exactly what walking the row's runs draws, and a row is found without walking the rows
// above it.
#pragma once

#include <cstdint>
#include <vector>

class RunLengthRowsClass {
public:
    struct Row {
        int32_t offset = 0; // of the row's first byte in `pixels`
        int16_t start = 0;  // the column of that byte
        int16_t width = 0;  // 0: a row without pixels
    };

    // From width x height raw pixels, rows top to bottom (width and height up to 32767).
    RunLengthRowsClass(int32_t width, int32_t height, const uint8_t* source);

    int32_t height = 0;
    std::vector<Row> rows;
    std::vector<uint8_t> pixels;
};
