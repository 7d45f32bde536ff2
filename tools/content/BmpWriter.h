// Writes 8-bit BMP files in the layout that DibClass reads (media/Dib.h).
#pragma once

#include <cstdint>
#include <vector>

// An uncompressed 8-bit bitmap with a 256-colour table: `pixels` top row first (width x
// height bytes), `rgb` 256 x red, green, blue. Rows are stored bottom first, padded to 4.
std::vector<uint8_t> WriteBmp8(int32_t width, int32_t height, const uint8_t* pixels, const uint8_t* rgb);
