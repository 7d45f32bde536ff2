// The top strip of the play screen with the local player's stored power as a coloured bar,
// and the money box beside it. The play screen owns both and draws them every frame.
#pragma once

#include <cstdint>

// Stored power is kept between 0 and this.
constexpr int32_t kStoredPowerMaximum = 4000;
// The bar's full width and its shortest.
constexpr int32_t kPowerBarFullWidth = 147;
constexpr int32_t kPowerBarMinimumWidth = 17;
// Where the bar's left end stands.
constexpr int32_t kPowerBarX = 59;
constexpr int32_t kPowerBarY = 7;

class PowerBarClass {
public:
    PowerBarClass() = default;
    ~PowerBarClass() = default;

    // The strip opaque at (0, 0), then (level 1 and up) the bar's left end, as much of the
    // full-length middle picture as the width leaves, and the right end ending at 59 + width.
    void Draw();

    // Stored power x 100 / 4000: 0 to 100.
    static int32_t Level(int32_t storedPower);
    // Level x 147 / 100, at least 17.
    static int32_t Width(int32_t level);
    // The row-1 picture index: 0 below level 30, 1 below 60, else 2.
    static int32_t PieceIndex(int32_t level);
};

class MoneyBoxClass {
public:
    MoneyBoxClass() = default;
    ~MoneyBoxClass() = default;

    // The box opaque at its position and the local player's money as an unsigned number at
    // (x + 20, y) in colour 142.
    void Draw();

    int32_t x = 520;
    int32_t y = 1;
    int32_t width = 153;
    int32_t height = 16;
};
