// Random sources.
#include "core/Random.h"

// Turns a 16-bit generator state into small bounded numbers, but only when the call counter
// reaches the period; the calls between leave the state alone. Draw and DrawIndex share counter,
// state and last value, so a call to one shifts what the other gives next. A draw that repeats the
// last value advances the state again.
RandomClass* theRandom = nullptr;
RandomClass* theSpareRandom = nullptr;

RandomClass::RandomClass(int16_t newSeed, int32_t period, int32_t range)
    : period(period), calls(0), range(range), last(0), seed(0)
{
    SetSeed(newSeed);
}

int32_t RandomClass::Next()
{
    const uint32_t next = static_cast<uint32_t>(seed) * 25173u + 13849u;
    seed = static_cast<int32_t>(next % 65536u);
    return seed;
}

int32_t RandomClass::DrawValue()
{
    for (;;) {
        uint32_t r = static_cast<uint32_t>(Next());
        if (r == 0) {
            r = 1;
        }
        // The state becomes a whole percentage that scales the range: with range 6, state 32768
        // gives 50, then 3, and the draw is 4. State 65535 gives 100, then 6, which is cut to 5
        // for a draw of 6.
        const uint32_t p = static_cast<uint32_t>((r / 65535.0) * 100.0); // 0..100
        uint32_t v = (static_cast<uint32_t>(range) * p) / 100u;
        if (v == static_cast<uint32_t>(range)) {
            v = static_cast<uint32_t>(range) - 1u;
        }
        v += 1u;
        // A range of 0 or 1 has one value only (0 and 1): it is the answer every time,
        // where the rule against repeats would draw for ever.
        if (range == 0 || range == 1 || static_cast<int32_t>(v) != last) {
            last = static_cast<int32_t>(v);
            return last;
        }
    }
}

int32_t RandomClass::DrawIndex()
{
    calls = static_cast<int32_t>(static_cast<uint32_t>(calls) + 1u);
    if (calls != period) {
        return -1;
    }
    calls = 0;
    return DrawValue() - 1;
}

int32_t RandomClass::Draw()
{
    calls = static_cast<int32_t>(static_cast<uint32_t>(calls) + 1u);
    if (calls != period) {
        return 0;
    }
    calls = 0;
    return DrawValue();
}
