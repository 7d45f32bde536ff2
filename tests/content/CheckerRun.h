// What the checker tests share: one entry run through the checker of its name.
#pragma once

#include "tools/content/Content.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Checked {
    bool ok = false;
    std::string out;
    std::string error;
};

inline Checked Check(const std::string& name, const std::vector<uint8_t>& bytes)
{
    Checked c;
    const FormatChecker* checker = FindChecker(name);
    if (!checker) {
        c.error = "no checker";
        return c;
    }
    // An exactly sized copy, so a read past the end shows under the address sanitizer.
    std::vector<uint8_t> exact(bytes);
    c.ok = checker->check(name, exact.data(), exact.size(), c.out, c.error);
    return c;
}

} // namespace test
