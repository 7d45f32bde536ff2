// Rotation of offsets by whole degrees through the one-degree sine and cosine tables, which
// the game object code and the rotated drawings read as well.
#pragma once

#include "core/Point.h"

#include <cstdint>

// sin and cos of each whole degree 0..359, rounded to 6 decimals (entry 1 of the sine table
// is 0.017452, entry 90 is 1.0): literal data, the same on every machine.
extern const double theSineTable[360];
extern const double theCosineTable[360];

class RotationClass {
public:
    // The table entries of an angle; angles outside 0..359 are taken modulo 360, so no
    // angle reads outside the tables.
    double SineOf(int32_t angle) const;
    double CosineOf(int32_t angle) const;
    // (a, e) rotated with e = b - c / 2: x = trunc(a cos + e sin), y = trunc(-a sin + e cos).
    // The fourth argument is not used.
    PointClass RotatePoint(int32_t a, int32_t b, int32_t angle, int32_t unused, int32_t c) const;
    // The same rotation of (a + f - c + 5, b - d / 2).
    PointClass RotateOffsetPoint(int32_t a, int32_t b, int32_t angle, int32_t c, int32_t d, int32_t f) const;

private:
    PointClass Rotate(int32_t a, int32_t e, int32_t angle) const;
};

// Made and deleted by the game core.
extern RotationClass* theRotation;
