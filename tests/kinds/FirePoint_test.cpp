// The fire point of the root kind: the muzzle of the turret's or the body's current frame.
#include "data/SpriteSet.h"
#include "kinds/ObjectKind.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t kSequences = 5;
constexpr int32_t kDirections = 2;

// A set of five sequences of two directions with one 20 x 20 frame each; muzzle n of
// (sequence s, direction d) is (s * 10 + d + n, s * 10 + d + 5 n). Without `turret`
// sequence 4 is not a sequence of the set.
std::unique_ptr<SpriteSetClass> Set(bool turret)
{
    auto set = std::make_unique<SpriteSetClass>();
    set->actionCount = kSequences;
    set->actionKinds = {0, 1, 2, 3, turret ? 4 : 0};
    set->directionCounts.assign(kSequences, kDirections);
    set->frameCounts.assign(kSequences, std::vector<uint32_t>(kDirections, 1));
    set->frames.resize(kSequences);
    for (int32_t s = 0; s < kSequences; ++s) {
        set->frames[s].resize(kDirections);
        for (int32_t d = 0; d < kDirections; ++d) {
            SpriteFrameClass frame(20, 20);
            frame.muzzle1X = static_cast<int16_t>(s * 10 + d + 1);
            frame.muzzle1Y = static_cast<int16_t>(s * 10 + d + 5);
            frame.muzzle2X = static_cast<int16_t>(s * 10 + d + 2);
            frame.muzzle2Y = static_cast<int16_t>(s * 10 + d + 10);
            set->frames[s][d].push_back(std::move(frame));
        }
    }
    return set;
}

TEST(FirePoint, TheTurretsOrTheBodysMuzzle)
{
    struct Case {
        bool turret;
        int16_t kind;
        int32_t weapon;
        PointClass expected;
    };
    // Body at draw point (100, 200) in sequence 1, direction 1; turret at (300, 400) in
    // direction 0.
    const Case cases[] = {
        {true, 570, 1, {300 + 41, 400 + 45}},
        {true, 570, 2, {300 + 42, 400 + 50}},
        {true, 610, 1, {100 + 12, 200 + 16}},
        {true, 20, 2, {100 + 13, 200 + 21}},
        {false, 570, 1, {100 + 12, 200 + 16}},
        {false, 570, 2, {100 + 13, 200 + 21}},
        {true, 570, 3, {0, 0}},
        {false, 570, 0, {0, 0}},
    };
    ObjectKindClass kind;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "turret " << c.turret << ", kind " << c.kind << ", weapon " << c.weapon);
        std::unique_ptr<SpriteSetClass> set = Set(c.turret);
        GameObjectClass o(5, c.kind, set.get(), 0, 0, 0, 0);
        o.sequence = 1;
        o.column = 1;
        o.drawX = 100;
        o.drawY = 200;
        o.layer2Column = 0;
        o.layer2X = 300;
        o.layer2Y = 400;
        const PointClass p = kind.GetFirePoint(&o, c.weapon);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

} // namespace
