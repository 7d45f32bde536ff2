// The mouse cursor's images: shapes in doubled pixel-corner coordinates (pixel (x, y) is
// the square from (2x, 2y) to (2x + 2, 2y + 2), its centre at (2x + 1, 2y + 1)), filled in
// integer arithmetic and outlined in a dark grey, so every build draws the same bytes.
#include "tools/content/CursorSprites.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t N = kCursorFrameSize;
constexpr int32_t kCentre = 15; // the middle pixel of a frame

// Shared colours (media/SharedColours.cpp): greys, and the middle and light ends of the
// side-colour ramps.
constexpr uint8_t kOutline = 13;
constexpr uint8_t kGrey = 15;
constexpr uint8_t kWhite = 255;
constexpr uint8_t kSteel = 137;
constexpr uint8_t kRed = 35;
constexpr uint8_t kLightRed = 38;
constexpr uint8_t kYellow = 70;
constexpr uint8_t kLightYellow = 73;
constexpr uint8_t kGreen = 104;
constexpr uint8_t kLightGreen = 107;
constexpr uint8_t kTeal = 90;

struct P {
    int32_t x;
    int32_t y;
};

class Picture {
public:
    Picture() : px(static_cast<size_t>(N) * N, 0) {}

    void Put(int32_t x, int32_t y, uint8_t c)
    {
        if (x >= 0 && x < N && y >= 0 && y < N) {
            px[static_cast<size_t>(y) * N + x] = c;
        }
    }
    uint8_t At(int32_t x, int32_t y) const
    {
        return x >= 0 && x < N && y >= 0 && y < N ? px[static_cast<size_t>(y) * N + x] : 0;
    }

    // Every pixel whose centre lies inside the polygon (corner coordinates, not doubled).
    void Polygon(const std::vector<P>& corners, uint8_t c)
    {
        for (int32_t y = 0; y < N; ++y) {
            for (int32_t x = 0; x < N; ++x) {
                if (Inside(corners, 2 * x + 1, 2 * y + 1)) {
                    Put(x, y, c);
                }
            }
        }
    }
    // Pixels whose centre lies within `half` pixels of the segment between two pixel
    // centres.
    void Bar(P a, P b, int32_t halfTimesTwo, uint8_t c)
    {
        const int64_t ax = 2 * a.x + 1;
        const int64_t ay = 2 * a.y + 1;
        const int64_t dx = 2 * (b.x - a.x);
        const int64_t dy = 2 * (b.y - a.y);
        const int64_t len2 = dx * dx + dy * dy;
        const int64_t r2 = int64_t{halfTimesTwo} * halfTimesTwo;
        for (int32_t y = 0; y < N; ++y) {
            for (int32_t x = 0; x < N; ++x) {
                const int64_t px2 = 2 * x + 1 - ax;
                const int64_t py2 = 2 * y + 1 - ay;
                const int64_t dot = px2 * dx + py2 * dy;
                bool on = false;
                if (len2 == 0 || dot <= 0) {
                    on = px2 * px2 + py2 * py2 <= r2;
                } else if (dot >= len2) {
                    const int64_t qx = px2 - dx;
                    const int64_t qy = py2 - dy;
                    on = qx * qx + qy * qy <= r2;
                } else {
                    const int64_t cross = px2 * dy - py2 * dx;
                    on = cross * cross <= r2 * len2;
                }
                if (on) {
                    Put(x, y, c);
                }
            }
        }
    }
    // Pixels whose centre lies between the radii (doubled) around a pixel centre.
    void Ring(P centre, int32_t innerTimesTwo, int32_t outerTimesTwo, uint8_t c)
    {
        for (int32_t y = 0; y < N; ++y) {
            for (int32_t x = 0; x < N; ++x) {
                const int32_t dx = 2 * (x - centre.x);
                const int32_t dy = 2 * (y - centre.y);
                const int32_t d2 = dx * dx + dy * dy;
                if (d2 >= innerTimesTwo * innerTimesTwo && d2 <= outerTimesTwo * outerTimesTwo) {
                    Put(x, y, c);
                }
            }
        }
    }
    void Disc(P centre, int32_t radiusTimesTwo, uint8_t c) { Ring(centre, 0, radiusTimesTwo, c); }
    // A dark line round everything drawn, on the transparent pixels next to it.
    void Outline()
    {
        std::vector<uint8_t> out = px;
        for (int32_t y = 0; y < N; ++y) {
            for (int32_t x = 0; x < N; ++x) {
                if (At(x, y) != 0) {
                    continue;
                }
                for (int32_t j = -1; j <= 1; ++j) {
                    for (int32_t i = -1; i <= 1; ++i) {
                        if (At(x + i, y + j) != 0) {
                            out[static_cast<size_t>(y) * N + x] = kOutline;
                        }
                    }
                }
            }
        }
        px = out;
    }

    std::vector<uint8_t> px;

private:
    // The crossing rule at a doubled point.
    static bool Inside(const std::vector<P>& corners, int64_t qx, int64_t qy)
    {
        bool inside = false;
        const size_t n = corners.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const int64_t xi = 2 * corners[i].x;
            const int64_t yi = 2 * corners[i].y;
            const int64_t xj = 2 * corners[j].x;
            const int64_t yj = 2 * corners[j].y;
            if ((yi > qy) != (yj > qy)) {
                // The edge's x at qy, compared without dividing.
                const int64_t lhs = (qx - xi) * (yj - yi);
                const int64_t rhs = (xj - xi) * (qy - yi);
                if ((yj - yi > 0) ? lhs < rhs : lhs > rhs) {
                    inside = !inside;
                }
            }
        }
        return inside;
    }
};

// --- Transforms of corner coordinates (and of hot points, which are pixels) ---
std::vector<P> MirrorX(std::vector<P> v)
{
    for (P& p : v) {
        p.x = N - p.x;
    }
    return v;
}

std::vector<P> MirrorY(std::vector<P> v)
{
    for (P& p : v) {
        p.y = N - p.y;
    }
    return v;
}

// A quarter turn to the left: right becomes up.
std::vector<P> TurnLeft(std::vector<P> v)
{
    for (P& p : v) {
        p = P{p.y, N - p.x};
    }
    return v;
}

// --- The shapes ---
const std::vector<P> kArrow = {{1, 1}, {1, 18}, {5, 14}, {8, 21}, {11, 20}, {8, 13}, {13, 13}};
// A scroll arrow pointing right, its tip at the frame's right edge, and one pointing up and
// to the right, its tip at the top-right corner.
const std::vector<P> kScrollRight = {{31, 16}, {21, 26}, {21, 20}, {9, 20}, {9, 12}, {21, 12}, {21, 6}};
const std::vector<P> kScrollUpRight = {{31, 1}, {29, 13}, {26, 10}, {16, 20}, {12, 16}, {22, 6}, {19, 3}};

enum class Scroll { Right, Up, Left, Down, UpRight, UpLeft, DownLeft, DownRight };

std::vector<P> ScrollShape(Scroll s)
{
    switch (s) {
    case Scroll::Right:
        return kScrollRight;
    case Scroll::Up:
        return TurnLeft(kScrollRight);
    case Scroll::Left:
        return MirrorX(kScrollRight);
    case Scroll::Down:
        return MirrorY(TurnLeft(kScrollRight));
    case Scroll::UpRight:
        return kScrollUpRight;
    case Scroll::UpLeft:
        return MirrorX(kScrollUpRight);
    case Scroll::DownLeft:
        return MirrorX(MirrorY(kScrollUpRight));
    default:
        return MirrorY(kScrollUpRight);
    }
}

// The tip pixel of a scroll arrow.
P ScrollTip(Scroll s)
{
    switch (s) {
    case Scroll::Right:
        return {30, 15};
    case Scroll::Up:
        return {15, 1};
    case Scroll::Left:
        return {1, 15};
    case Scroll::Down:
        return {15, 30};
    case Scroll::UpRight:
        return {30, 1};
    case Scroll::UpLeft:
        return {1, 1};
    case Scroll::DownLeft:
        return {1, 30};
    default:
        return {30, 30};
    }
}

// The step towards the arrow's direction, for the moving arrows' second frame.
P ScrollStep(Scroll s)
{
    switch (s) {
    case Scroll::Right:
        return {1, 0};
    case Scroll::Up:
        return {0, -1};
    case Scroll::Left:
        return {-1, 0};
    case Scroll::Down:
        return {0, 1};
    case Scroll::UpRight:
        return {1, -1};
    case Scroll::UpLeft:
        return {-1, -1};
    case Scroll::DownLeft:
        return {-1, 1};
    default:
        return {1, 1};
    }
}

std::vector<P> Shifted(std::vector<P> v, P by)
{
    for (P& p : v) {
        p.x += by.x;
        p.y += by.y;
    }
    return v;
}

const P kMiddle{kCentre, kCentre};

// Four corner brackets round the middle at distance d.
void Brackets(Picture& p, int32_t d, uint8_t c)
{
    for (int32_t sx : {-1, 1}) {
        for (int32_t sy : {-1, 1}) {
            const P corner{kCentre + sx * d, kCentre + sy * d};
            p.Bar(corner, P{corner.x - sx * 5, corner.y}, 1, c);
            p.Bar(corner, P{corner.x, corner.y - sy * 5}, 1, c);
        }
    }
}

// The "not here" stroke, from the top left down (or, rising, from the bottom left up, so
// that it crosses a picture lying along the other diagonal).
void Slash(Picture& p, bool rising = false)
{
    if (rising) {
        p.Bar(P{8, 22}, P{22, 8}, 2, kRed);
    } else {
        p.Bar(P{8, 8}, P{22, 22}, 2, kRed);
    }
}

void Wrench(Picture& p, uint8_t c)
{
    p.Bar(P{11, 11}, P{23, 23}, 3, c);
    p.Ring(P{9, 9}, 3, 10, c);
    // The jaw's opening.
    p.Bar(P{6, 6}, P{8, 8}, 2, 0);
}

void Coin(Picture& p, uint8_t face, uint8_t mark)
{
    p.Disc(kMiddle, 21, face);
    // A dollar sign: an S of three bars and two turns, with the stroke through it.
    p.Bar(P{12, 10}, P{18, 10}, 1, mark);
    p.Bar(P{12, 10}, P{12, 15}, 1, mark);
    p.Bar(P{12, 15}, P{18, 15}, 1, mark);
    p.Bar(P{18, 15}, P{18, 20}, 1, mark);
    p.Bar(P{12, 20}, P{18, 20}, 1, mark);
    p.Bar(P{15, 7}, P{15, 23}, 1, mark);
}

SpriteFrameSource Frame(Picture p, int32_t drawX, int32_t drawY, int16_t rate)
{
    p.Outline();
    SpriteFrameSource f;
    f.record = FrameRecord(N, N);
    f.record.drawOffsetX = drawX;
    f.record.drawOffsetY = drawY;
    f.record.animationRate = rate;
    f.pixels = p.px;
    return f;
}

// One image: its frames, drawn by `draw` (frame index, frame count), at `rate` frames a
// second, placed so that `point` is where the mouse is.
template <class Draw>
std::vector<SpriteFrameSource> Image(int32_t image, int32_t frames, int16_t rate, Draw draw)
{
    const CursorPoint point = CursorHotPoint(image);
    std::vector<SpriteFrameSource> out;
    for (int32_t f = 0; f < frames; ++f) {
        Picture p;
        draw(p, f);
        // Only the first frame is placed: the sprite rules add a later frame's offset to it.
        const bool first = f == 0 && image != 0;
        SpriteFrameSource frame = Frame(std::move(p), first ? kCursorHotSpotX - point.x : 0,
                                        first ? kCursorHotSpotY - point.y : 0, rate);
        if (image == 0 && f == 0) {
            frame.record.hotSpotX = kCursorHotSpotX;
            frame.record.hotSpotY = kCursorHotSpotY;
        }
        out.push_back(std::move(frame));
    }
    return out;
}

struct ScrollImage {
    int32_t image;
    Scroll direction;
    bool atEdge;
};
constexpr ScrollImage kScrollImages[] = {
    {7, Scroll::Right, false},     {8, Scroll::Up, false},         {9, Scroll::Left, false},
    {10, Scroll::Down, false},     {16, Scroll::UpRight, false},   {17, Scroll::UpLeft, false},
    {18, Scroll::DownLeft, false}, {19, Scroll::DownRight, false}, {12, Scroll::Right, true},
    {13, Scroll::Up, true},        {14, Scroll::Left, true},       {15, Scroll::Down, true},
    {20, Scroll::UpRight, true},   {21, Scroll::UpLeft, true},     {22, Scroll::DownLeft, true},
    {23, Scroll::DownRight, true},
};

const ScrollImage* FindScroll(int32_t image)
{
    for (const ScrollImage& s : kScrollImages) {
        if (s.image == image) {
            return &s;
        }
    }
    return nullptr;
}

std::vector<SpriteFrameSource> MakeImage(int32_t image)
{
    if (const ScrollImage* s = FindScroll(image)) {
        const Scroll d = s->direction;
        if (s->atEdge) {
            // The view cannot move on: the arrow in red, held up by a bar across it.
            return Image(image, 1, 1, [d](Picture& p, int32_t) {
                p.Polygon(ScrollShape(d), kRed);
                const P tip = ScrollTip(d);
                const P step = ScrollStep(d);
                const P back{tip.x - step.x * 14, tip.y - step.y * 14};
                const int32_t half = step.x != 0 && step.y != 0 ? 4 : 6; // a diagonal step is longer
                p.Bar(P{back.x - step.y * half, back.y + step.x * half},
                      P{back.x + step.y * half, back.y - step.x * half}, 2, kWhite);
            });
        }
        // The view moves: the arrow nudges on and back.
        return Image(image, 2, 6, [d](Picture& p, int32_t f) {
            const P step = ScrollStep(d);
            p.Polygon(Shifted(ScrollShape(d), P{f == 0 ? -step.x : 0, f == 0 ? -step.y : 0}), kYellow);
        });
    }
    switch (image) {
    case 0:
        return Image(image, 1, 1, [](Picture& p, int32_t) { p.Polygon(kArrow, kWhite); });
    case 1:
        return Image(image, 2, 4, [](Picture& p, int32_t f) {
            Brackets(p, f == 0 ? 10 : 9, kLightGreen);
            p.Put(kCentre, kCentre, kLightGreen);
        });
    case 2:
        return Image(image, 4, 8, [](Picture& p, int32_t f) {
            p.Ring(kMiddle, 18 - 4 * f, 22 - 4 * f, kGreen);
            p.Disc(kMiddle, 3, kLightGreen);
        });
    case 3:
        return Image(image, 4, 8, [](Picture& p, int32_t f) {
            const int32_t r = f == 2 ? 14 : (f == 0 ? 18 : 16); // pulsing
            p.Ring(kMiddle, r - 3, r + 1, kRed);
            for (const P& dir : {P{1, 0}, P{-1, 0}, P{0, 1}, P{0, -1}}) {
                p.Bar(P{kCentre + dir.x * 4, kCentre + dir.y * 4},
                      P{kCentre + dir.x * 13, kCentre + dir.y * 13}, 1, kLightRed);
            }
            p.Put(kCentre, kCentre, kLightRed);
        });
    case 4:
        return Image(image, 1, 1, [](Picture& p, int32_t) {
            p.Ring(kMiddle, 15, 20, kRed);
            Slash(p);
        });
    case 5:
        return Image(image, 2, 4, [](Picture& p, int32_t f) { Wrench(p, f == 0 ? kSteel : kLightYellow); });
    case 6:
        return Image(image, 1, 1, [](Picture& p, int32_t) { Coin(p, kYellow, kOutline); });
    case 11:
        return Image(image, 2, 4, [](Picture& p, int32_t f) {
            // An arrow going down into an open box.
            const int32_t o = f == 0 ? 0 : 2;
            p.Polygon({{12, 4 + o},
                       {18, 4 + o},
                       {18, 11 + o},
                       {22, 11 + o},
                       {15, 18 + o},
                       {8, 11 + o},
                       {12, 11 + o}},
                      kLightGreen);
            p.Bar(P{6, 18}, P{6, 25}, 1, kGreen);
            p.Bar(P{6, 25}, P{24, 25}, 1, kGreen);
            p.Bar(P{24, 18}, P{24, 25}, 1, kGreen);
        });
    case 24:
        return Image(image, 1, 1, [](Picture& p, int32_t) {
            Wrench(p, kGrey);
            Slash(p, true);
        });
    case 25:
        return Image(image, 1, 1, [](Picture& p, int32_t) {
            Coin(p, kGrey, kOutline);
            Slash(p);
        });
    case 26:
        return Image(image, 2, 4, [](Picture& p, int32_t f) {
            // Four arrows going out from the middle.
            const int32_t o = f == 0 ? 0 : 2;
            const std::vector<P> right = {{28 + o, 16}, {23 + o, 21}, {23 + o, 18}, {19 + o, 18},
                                          {19 + o, 14}, {23 + o, 14}, {23 + o, 11}};
            p.Polygon(right, kTeal);
            p.Polygon(MirrorX(right), kTeal);
            p.Polygon(TurnLeft(right), kTeal);
            p.Polygon(MirrorY(TurnLeft(right)), kTeal);
            p.Disc(kMiddle, 4, kLightGreen);
        });
    case 27:
        return Image(image, 4, 4, [](Picture& p, int32_t f) {
            // An hourglass whose sand runs down.
            p.Bar(P{8, 4}, P{22, 4}, 1, kSteel);
            p.Bar(P{8, 26}, P{22, 26}, 1, kSteel);
            p.Polygon({{10, 6}, {21, 6}, {16, 15}, {15, 15}}, kWhite);
            p.Polygon({{15, 16}, {16, 16}, {21, 26}, {10, 26}}, kWhite);
            const int32_t top = 7 + 2 * f; // the sand left above
            p.Polygon({{10 + (top - 6) / 2, top}, {21 - (top - 6) / 2, top}, {16, 15}, {15, 15}}, kYellow);
            p.Polygon({{16 - f, 26 - 2 * f}, {16 + f, 26 - 2 * f}, {21, 26}, {10, 26}}, kYellow);
        });
    case 28:
        return Image(image, 1, 1, [](Picture& p, int32_t) {
            p.Bar(P{kCentre - 6, kCentre}, P{kCentre + 6, kCentre}, 1, kWhite);
            p.Bar(P{kCentre, kCentre - 6}, P{kCentre, kCentre + 6}, 1, kWhite);
        });
    case 29:
        return Image(image, 2, 4, [](Picture& p, int32_t f) {
            Brackets(p, f == 0 ? 10 : 9, kLightRed);
            p.Disc(kMiddle, 3, kRed);
        });
    default:
        return Image(image, 1, 1, [](Picture& p, int32_t) { p.Polygon(kArrow, kWhite); });
    }
}

} // namespace

CursorPoint CursorHotPoint(int32_t image)
{
    if (const ScrollImage* s = FindScroll(image)) {
        const P tip = ScrollTip(s->direction);
        return {tip.x, tip.y};
    }
    switch (image) {
    case 0:
        return {kCursorHotSpotX, kCursorHotSpotY};
    case 5:
    case 24:
        return {9, 9}; // the wrench's jaw
    default:
        return {kCentre, kCentre};
    }
}

SpriteSetSource MouseSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    std::vector<std::vector<SpriteFrameSource>> images;
    for (int32_t image = 0; image < 30; ++image) {
        images.push_back(MakeImage(image));
    }
    s.actions.push_back({"Stand", std::move(images)});
    return s;
}
