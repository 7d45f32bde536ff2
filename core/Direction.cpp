// Directions between points.
#include "core/Direction.h"

#include <cmath>
#include <cstdint>

DirectionClass* theDirection = nullptr;

namespace {

// kArcSineSteps[k - 1] = ceil(sin^2(k x p / 180) x 2^64) for k = 1 to 90, p the double
// nearest 3.141592 (the game's pi), worked out exactly: the arc sine of the sine s of a
// vector reaches k degrees (after the truncation of RadiansToDegrees) exactly when s^2 is at
// least sin^2(k x p / 180). For the offsets of a map (|dx|, |dy| up to 2,880) the squared
// sine dy^2 / (dx^2 + dy^2) never lies so near one of these values that the double
// computation rounds to the other side; the direction tests compare every such offset.
constexpr uint64_t kArcSineSteps[90] = {
    5618626700072383ull,     22467661371986602ull,    50526576070930329ull,    89761185345710098ull,
    140123687888440392ull,   201552724773049842ull,   273973454211649927ull,   357297642737687088ull,
    451423772704785671ull,   556237165970310985ull,   671610123612963160ull,   797402081514177513ull,
    933459781613779522ull,   1079617458631245871ull,  1235697042025080563ull,  1401508372944249800ull,
    1576849435907353860ull,  1761506604927270680ull,  1955254903781406318ull,  2157858280110453220ull,
    2369069893011709301ull,  2588632413776569845ull,  2816278339405790050ull,  3051730318520548338ull,
    3294701489272238158ull,  3544895828839297425ull,  3802008514085267726ull,  4065726292938677173ull,
    4335727866042277930ull,  4611684278206657785ull,  4893259319191300040ull,  5180109933324801944ull,
    5471886637465192731ull,  5768233946791131212ull,  6068790807905222149ull,  6373191038721781955ull,
    6681063774603118460ull,  6992033920200776634ull,  7305722606451251540ull,  7621747652169389863ull,
    7939724029677099801ull,  8259264333900072685ull,  8579979254360994475ull,  8901478049494196350ull,
    9223369022703865292ull,  9545259999585811296ull,  9866758805731370256ull,  10187473744531312298ull,
    10507014074397625339ull, 10824990484821752893ull, 11141015570689282722ull, 11454704304273207196ull,
    11765674504330704507ull, 12073547301731918820ull, 12377947601053442642ull, 12678504537574121092ull,
    12974851929116399308ull, 13266628722182714150ull, 13553479431843381932ull, 13835054574840046801ull,
    14111011095377020121ull, 14381012783081749938ull, 14644730682625200275ull, 14901843494503081132ull,
    15152037966489639211ull, 15395009275287083403ull, 15630461397905664205ull, 15858107472321937836ull,
    16077670146975808689ull, 16288881918680541985ull, 16491485458534055514ull, 16685233925434417899ull,
    16869891266817583230ull, 17045232506250959585ull, 17211044017532423147ull, 17367123784960830611ull,
    17513281649460930496ull, 17649339540262808188ull, 17775131691853599122ull, 17890504845937147961ull,
    17995318438155557146ull, 18089444769345133468ull, 18172769161118083743ull, 18245190095580407365ull,
    18306619339015761053ull, 18356982049384606125ull, 18396216867507667210ull, 18424275991822609438ull,
    18441125236622854642ull, 18446744073707581598ull,
};

} // namespace

int32_t DirectionClass::RadiansToDegrees(double angle) const
{
    return static_cast<int32_t>(std::trunc(angle * 180.0 / 3.141592));
}

int32_t DirectionClass::GetQuadrant(int32_t dx, int32_t dy) const
{
    // The later rule wins; the four do not overlap, so the order only documents the axes.
    int32_t quadrant = 0;
    if (dx >= 0 && dy > 0) {
        quadrant = 4;
    }
    if (dx > 0 && dy <= 0) {
        quadrant = 1;
    }
    if (dx < 0 && dy >= 0) {
        quadrant = 3;
    }
    if (dx <= 0 && dy < 0) {
        quadrant = 2;
    }
    return quadrant;
}

double DirectionClass::GetSine(int32_t dx, int32_t dy) const
{
    const double x = dx;
    const double y = dy;
    return -y / std::sqrt(x * x + y * y);
}

int32_t DirectionClass::AngleByQuadrant(int32_t a, int32_t quadrant) const
{
    switch (quadrant) {
    case 1:
        return a;
    case 2:
    case 3:
        return 180 - a;
    case 4:
        return a + 360;
    default:
        return 0;
    }
}

int32_t DirectionClass::ArcSineDegrees(int32_t dx, int32_t dy)
{
    using Wide = unsigned __int128;
    const uint64_t x = static_cast<uint64_t>(dx < 0 ? -static_cast<int64_t>(dx) : dx);
    const uint64_t y = static_cast<uint64_t>(dy < 0 ? -static_cast<int64_t>(dy) : dy);
    const uint64_t lengthSquared = x * x + y * y;
    if (lengthSquared == 0) {
        return 0;
    }
    // The largest k whose step dy^2 / length^2 reaches, both sides scaled by length^2 x 2^64.
    const Wide sine = static_cast<Wide>(y * y) << 64;
    int32_t low = 0;
    int32_t high = 90;
    while (low < high) {
        const int32_t k = (low + high + 1) / 2;
        if (sine >= static_cast<Wide>(kArcSineSteps[k - 1]) * lengthSquared) {
            low = k;
        } else {
            high = k - 1;
        }
    }
    return low;
}

int32_t DirectionClass::GetAngle(PointClass a, PointClass b) const
{
    if (a == b) {
        return 0;
    }
    const int32_t dx = b.x - a.x;
    const int32_t dy = b.y - a.y;
    // The sine is -dy / length: below the x axis the arc sine is negative and truncates
    // toward zero.
    const int32_t magnitude = ArcSineDegrees(dx, dy);
    return AngleByQuadrant(dy > 0 ? -magnitude : magnitude, GetQuadrant(dx, dy));
}

int32_t DirectionClass::GetAngleByArcSine(PointClass a, PointClass b) const
{
    if (a == b) {
        return 0;
    }
    const int32_t dx = b.x - a.x;
    const int32_t dy = b.y - a.y;
    const int32_t degrees = RadiansToDegrees(std::asin(GetSine(dx, dy)));
    return AngleByQuadrant(degrees, GetQuadrant(dx, dy));
}

int32_t DirectionClass::NearestFacing(int32_t angle, int32_t count) const
{
    // The game walks the facing intervals [step x i, step x (i + 1)] from i = 0; this finds
    // the interval directly and gives the walk's answers (the tests compare both).
    if (count <= 0) {
        return 0;
    }
    const int32_t step = 360 / count;
    if (step == 0 || angle < 0 || angle > step * count) {
        return 0;
    }
    int32_t i = angle / step;
    if (i == count) {
        return 0; // the upper end of the last interval is facing 0 again
    }
    const int32_t below = angle - step * i;
    if (below == 0) {
        return i;
    }
    const int32_t above = step * (i + 1) - angle;
    if (above < below) {
        i += 1;
    }
    return i == count ? 0 : i;
}

int32_t DirectionClass::GetFacing(PointClass a, PointClass b, int32_t count) const
{
    if (a == b) {
        return 0;
    }
    return NearestFacing(GetAngle(a, b), count);
}

PointClass DirectionClass::GetStep(int32_t facing, int32_t count, int32_t quadrant, int32_t length) const
{
    if (count <= 0) {
        return PointClass{0, 0};
    }
    const int32_t d = length;
    const int32_t angle = facing * (360 / count);
    switch (angle) {
    case 0:
        return PointClass{d, 0};
    case 90:
        return PointClass{0, -d};
    case 180:
        return PointClass{-d, 0};
    case 270:
        return PointClass{0, d};
    default:
        break;
    }
    int32_t sx = 0;
    int32_t sy = 0;
    switch (quadrant) {
    case 1:
        sx = 1, sy = -1;
        break;
    case 2:
        sx = -1, sy = -1;
        break;
    case 3:
        sx = -1, sy = 1;
        break;
    case 4:
        sx = 1, sy = 1;
        break;
    default:
        break; // no quadrant: no step
    }
    int32_t g = angle % 180;
    if (g < 0) {
        g += 180;
    }
    if (g >= 90) {
        g = 180 - g;
    }
    // The slope by the angle from the nearer horizontal, coarsely: the divisions truncate
    // the signed products toward zero.
    if (g <= 7) {
        return PointClass{d * sx, 0};
    }
    if (g <= 15) {
        return PointClass{d * sx, d * sy / 4};
    }
    if (g <= 31) {
        return PointClass{d * sx, d * sy / 2};
    }
    if (g <= 39) {
        return PointClass{d * sx, d * sy * 3 / 4};
    }
    if (g <= 48) {
        return PointClass{d * sx, d * sy};
    }
    if (g <= 55) {
        return PointClass{d * 3 * sx / 4, d * sy};
    }
    if (g <= 66) {
        return PointClass{d * sx / 2, d * sy};
    }
    if (g <= 79) {
        return PointClass{d * sx / 4, d * sy};
    }
    return PointClass{0, d * sy};
}

PointClass DirectionClass::GetBackStep(int32_t facing, int32_t count, int32_t length) const
{
    const int32_t quarter = count / 4;
    int32_t quadrant = 1;
    for (int32_t i = 1; i <= 4; ++i) {
        if (facing < quarter * i) {
            quadrant = i;
            break;
        }
    }
    const PointClass step = GetStep(facing, count, quadrant, length);
    return PointClass{-step.x, -step.y};
}

FacingStepClass DirectionClass::GetFacingAndStep(PointClass a, PointClass b, int32_t count,
                                                 int32_t length) const
{
    FacingStepClass result;
    if (a == b) {
        return result;
    }
    result.angle = GetAngle(a, b);
    result.facing = NearestFacing(result.angle, count);
    const PointClass step = GetStep(result.facing, count, GetQuadrant(b.x - a.x, b.y - a.y), length);
    result.dx = step.x;
    result.dy = step.y;
    return result;
}
