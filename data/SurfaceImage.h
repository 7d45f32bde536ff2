// An image record: a pixel buffer and, optionally, a surface made from it. Sprite frames,
// tile images and the map's whole-picture slot keep their pixels in one.
#pragma once

#include "data/RunLengthRows.h"
#include "data/Surface.h"

#include <cstdint>
#include <cstring>
#include <memory>

class SurfaceImageClass {
public:
    // Both cleared.
    SurfaceImageClass() = default;
    // Releases the surface when present and frees the buffer when present.
    ~SurfaceImageClass()
    {
        delete surface;
        delete[] pixels;
    }
    SurfaceImageClass(const SurfaceImageClass&) = delete;
    SurfaceImageClass& operator=(const SurfaceImageClass&) = delete;

    // Replaces the buffer with a copy of n bytes; the drawing rows of the old buffer go.
    void SetPixels(const uint8_t* bytes, int32_t n)
    {
        runLengthRows.reset();
        delete[] pixels;
        pixels = nullptr;
        pixelBytes = 0;
        if (n > 0) {
            pixels = new uint8_t[static_cast<size_t>(n)];
            std::memcpy(pixels, bytes, static_cast<size_t>(n));
            pixelBytes = n;
        }
    }

    uint8_t* pixels = nullptr;
    SurfaceClass* surface = nullptr;
    // Bytes in the pixel buffer, so that readers of it know where it ends.
    int32_t pixelBytes = 0;
    // When the buffer holds a run-length image: its rows as the plain copies draw them, set
    // by the reader that encoded it (null: the copies walk the image's runs).
    std::unique_ptr<const RunLengthRowsClass> runLengthRows;
};
