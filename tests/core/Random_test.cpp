// The random source: its draws are part of the lockstep of network games, so the exact
// sequences matter, not only their spread.
#include "core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct GoldenCase {
    const char* name;
    int16_t seed;
    std::vector<int32_t> nexts;   // the first values of Next from a fresh source
    std::vector<int32_t> indices; // the first DrawIndex values of a fresh source (range 24)
};

// Worked by hand from the rule, not by running the code:
//   Next:  seed = (seed x 25173 + 13849) mod 2^32 mod 65536, the seed sign-extended first
//          (seed -1 is 0xFFFFFFFF, and 0xFFFFFFFF x 25173 + 13849 = -11324 mod 65536 = 54212).
//   draw:  r = Next (0 taken as 1); p = trunc(r / 65535.0 x 100); v = 24 x p / 100 (integer),
//          v = 23 when it is 24; index = v; drawn again while v equals the last index.
// Seed 0: r = 13849 -> p = 21 -> 504 / 100 = 5; r = 48742 -> p = 74 -> 17; ... the ninth
// r, 31473, gives p = 48 and index 11 again, so it is skipped and r = 18974 (index 6) used.
const GoldenCase kGoldenCases[] = {
    {"SeedZero",
     0,
     {13849, 48742, 31223, 17180, 13925, 61346, 51939, 31096, 31473, 18974},
     {5, 17, 11, 6, 5, 22, 18, 11, 6, 7}},
    {"SeedOne",
     1,
     {39022, 61087, 20196, 45005, 3882, 21259, 65216, 19417, 30502, 20919},
     {14, 22, 7, 16, 1, 7, 23, 6, 11, 7}},
    {"SeedMinusOne",
     -1,
     {54212, 36397, 42250, 54891, 23968, 35897, 38662, 42775, 32444, 17029},
     {19, 13, 15, 19, 8, 12, 13, 15, 11, 6}},
};

class RandomGolden : public ::testing::TestWithParam<GoldenCase> {};

// The first n answers of one operation of a fresh source.
std::vector<int32_t> FirstAnswers(const GoldenCase& c, size_t n, int32_t (RandomClass::*draw)())
{
    RandomClass source(c.seed, 1, 24);
    std::vector<int32_t> got;
    for (size_t i = 0; i < n; ++i) {
        got.push_back((source.*draw)());
    }
    return got;
}

TEST_P(RandomGolden, NextSequence)
{
    const GoldenCase& c = GetParam();
    EXPECT_EQ(FirstAnswers(c, c.nexts.size(), &RandomClass::Next), c.nexts);
}

TEST_P(RandomGolden, DrawIndexSequence)
{
    const GoldenCase& c = GetParam();
    EXPECT_EQ(FirstAnswers(c, c.indices.size(), &RandomClass::DrawIndex), c.indices);
    RandomClass values(c.seed, 1, 24);
    EXPECT_EQ(values.Draw(), c.indices[0] + 1) << "Draw answers the value, one above the index";
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Random, SeedIsSignExtended)
{
    RandomClass source(-1, 1, 24);
    EXPECT_EQ(source.seed, -1);
    source.SetSeed(static_cast<int16_t>(0x8000));
    EXPECT_EQ(source.seed, -32768);
    EXPECT_EQ(source.calls, 0);
    EXPECT_EQ(source.last, 0);
}

struct RangeCase {
    const char* name;
    int16_t seed;
    int32_t range;
};

const RangeCase kRangeCases[] = {
    {"GameSource", 1, 24},      {"TickSeed", 12345, 24}, {"GroundMarksFour", 1, 4},
    {"GroundMarksSeven", 1, 7}, {"Two", -1, 2},
};

class RandomRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, NoImmediateRepeatOverManyDraws)
{
    const RangeCase& c = GetParam();
    RandomClass source(c.seed, 1, c.range);
    int32_t previous = -1;
    std::vector<int> seen(static_cast<size_t>(c.range), 0);
    for (int i = 0; i < 100000; ++i) {
        const int32_t index = source.DrawIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, c.range);
        ASSERT_NE(index, previous) << "draw " << i;
        previous = index;
        seen[static_cast<size_t>(index)] += 1;
    }
    for (int32_t v = 0; v < c.range; ++v) {
        EXPECT_GT(seen[static_cast<size_t>(v)], 0) << "index " << v << " never drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Random, RangeOneAlwaysGivesItsOnlyValue)
{
    RandomClass source(1, 1, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(source.DrawIndex(), 0) << "draw " << i;
    }
    RandomClass values(1, 1, 1);
    EXPECT_EQ(values.Draw(), 1);
    EXPECT_EQ(values.Draw(), 1);
}

TEST(Random, RangeZeroAlwaysGivesZero)
{
    RandomClass source(1, 1, 0);
    EXPECT_EQ(source.Draw(), 0);
    EXPECT_EQ(source.Draw(), 0);
    const int32_t seedBefore = source.seed;
    source.Draw();
    EXPECT_NE(source.seed, seedBefore) << "each draw still advances the generator once";
}

TEST(Random, DrawsOnEveryPeriodthCall)
{
    RandomClass source(0, 3, 24);
    // Seed 0 with range 24: the first draw is index 5, the second 17 (the golden above).
    const std::vector<int32_t> expected = {-1, -1, 5, -1, -1, 17};
    std::vector<int32_t> got;
    for (size_t i = 0; i < expected.size(); ++i) {
        got.push_back(source.DrawIndex());
    }
    EXPECT_EQ(got, expected);
    RandomClass values(0, 2, 24);
    EXPECT_EQ(values.Draw(), 0) << "no draw on the first call";
    EXPECT_EQ(values.Draw(), 6);
}

} // namespace
