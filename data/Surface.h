// An 8-bit surface: the back buffer, the front frame or an off-screen picture. Surfaces are
// plain memory here, so they are never lost and locking always succeeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SurfaceClass {
public:
    SurfaceClass(int32_t width, int32_t height) : width(width), height(height), pitch(width)
    {
        bytes.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    }

    // The lock of the drawing convention: the first byte and the pitch.
    uint8_t* Lock(int32_t* outPitch)
    {
        if (outPitch) {
            *outPitch = pitch;
        }
        return bytes.data();
    }
    void Unlock() {}

    int32_t width;
    int32_t height;
    int32_t pitch;
    // Colour index not drawn when the surface is blitted with its key.
    int32_t colourKey = 0;
    // Off-screen surfaces remember where they were asked to live (recorded only).
    int32_t inVideoMemory = 0;
    std::vector<uint8_t> bytes;
};
