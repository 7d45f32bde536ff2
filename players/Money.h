// A player's money: one signed 32-bit amount that everyone reads and changes directly.
#pragma once

#include <cstdint>

class MoneyClass {
public:
    // The mission row's [Money], sign-extended.
    explicit MoneyClass(int16_t start) : amount(start) {}

    int32_t amount = 0;
};
