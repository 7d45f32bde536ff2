// Rotations through the one-degree tables.
#include "core/Rotation.h"

#include <cmath>

// Turns integer offsets by whole degrees: the public calls first shift the point by their own
// arguments, then Rotate reads both tables and cuts the result to integers.
RotationClass* theRotation = nullptr;

namespace {

int32_t TableIndex(int32_t angle)
{
    int32_t i = angle % 360;
    // The remainder keeps the sign of the angle, so -90 stays -90 and becomes 270, while 450 is
    // already 90.
    return i < 0 ? i + 360 : i;
}

} // namespace

double RotationClass::SineOf(int32_t angle) const
{
    return theSineTable[TableIndex(angle)];
}

double RotationClass::CosineOf(int32_t angle) const
{
    return theCosineTable[TableIndex(angle)];
}

PointClass RotationClass::Rotate(int32_t a, int32_t e, int32_t angle) const
{
    const double sine = SineOf(angle);
    const double cosine = CosineOf(angle);
    const double x = static_cast<double>(a) * cosine + static_cast<double>(e) * sine;
    const double y = -static_cast<double>(a) * sine + static_cast<double>(e) * cosine;
    // Truncation goes toward zero on both sides: (10, 0) at 120 degrees gives x = -5 and y = -8,
    // from -8.66.
    return PointClass{static_cast<int32_t>(std::trunc(x)), static_cast<int32_t>(std::trunc(y))};
}

PointClass RotationClass::RotatePoint(int32_t a, int32_t b, int32_t angle, int32_t unused, int32_t c) const
{
    (void)unused;
    // Integer halving: b = 10 and c = 5 give e = 8.
    return Rotate(a, b - c / 2, angle);
}

PointClass RotationClass::RotateOffsetPoint(int32_t a, int32_t b, int32_t angle, int32_t c, int32_t d,
                                            int32_t f) const
{
    return Rotate(a + f - c + 5, b - d / 2, angle);
}
