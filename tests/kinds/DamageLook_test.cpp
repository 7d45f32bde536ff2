// Damage looks: the smoke and fire that damage attaches to an object by health and explosion
// class, the occasional smoke, and the ageing of attached effects.
#include "core/Globals.h"
#include "core/Random.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "kinds/ObjectKind.h"
#include "map/MapWorld.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::MapWorld;
using test::ScopedGlobal;

// A copy of the effect fields under test, so an expected list can be written as literals and stays
// unchanged when the object is stepped again.
struct Attached {
    int16_t kind;
    int32_t x, y;
    int16_t life;
    uint8_t repeat;
    bool operator==(const Attached&) const = default;
};

// Test failures print through this operator. The flag is a uint8_t and would come out as a
// character without the cast.
std::ostream& operator<<(std::ostream& os, const Attached& a)
{
    return os << "{" << a.kind << " at " << a.x << "," << a.y << " life " << a.life << " repeat "
              << static_cast<int>(a.repeat) << "}";
}

// The list order is kept, head first, and the tests compare it. Each item is cast unchecked, so
// the effects list must hold nothing but EffectClass objects.
std::vector<Attached> EffectsOf(const GameObjectClass* o)
{
    std::vector<Attached> list;
    for (ObjectBaseClass* item : *o->effects) {
        const auto* e = static_cast<const EffectClass*>(item);
        list.push_back({e->effectKind, e->centreX, e->centreY, e->effectCounter, e->effectFlag});
    }
    return list;
}

class DamageLook : public testing::Test {
protected:
    // A tank of 100 maximum hit points and the explosion class at pixel (60, 60).
    GameObjectClass* Tank(int16_t explosion, int16_t hitPoints)
    {
        // The shared row is changed, not a copy, so the new values apply to every object that
        // reads it. With a maximum of 100, hit points can be read as percent.
        DataRowClass* row = theGameData->GetRow(5, 570);
        EXPECT_NE(row, nullptr);
        row->Energy = 100;
        row->Explosion = explosion;
        GameObjectClass* tank = world_.Place(5, 570, {2, 2});
        tank->hitPoints = hitPoints;
        return tank;
    }

    test::DefaultGameData data_;
    ScopedGlobal<SpriteCatalogClass*> frameless_{theSpriteCatalog, nullptr};
    // Below one frame per step every animation step starts a step.
    ScopedGlobal<int32_t> frameRate_{theHalfFrameRate, 0};
    MapWorld world_{std::vector<std::string>(5, std::string(5, '.'))};
    ObjectKindClass kind_;
};

TEST_F(DamageLook, LooksByHealthAndExplosionClass)
{
    struct Case {
        int16_t explosion;
        int16_t hitPoints;
        std::vector<int16_t> kinds;
    };
    // For class 5002 the limits are exact: 80 gives nothing, 79 down to 51 the light look, and 50
    // or less the heavy one. Classes 5006 and 0 give no look even at 10.
    const Case cases[] = {
        {5002, 80, {}},
        {5002, 79, {5200}},
        {5002, 51, {5200}},
        {5002, 50, {5204, 5200}},
        {5008, 10, {5204, 5200}},
        {5003, 70, {5201}},
        {5018, 1, {5205, 5201}},
        {5004, 60, {5203, 5201}},
        {5007, 0, {5206, 5203}},
        {5006, 10, {}},
        {0, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.explosion << " at " << c.hitPoints);
        GameObjectClass* tank = Tank(c.explosion, c.hitPoints);
        kind_.UpdateDamageLook(tank);
        std::vector<int16_t> kinds;
        for (const Attached& a : EffectsOf(tank)) {
            kinds.push_back(a.kind);
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(DamageLook, ANewLookReplacesTheOldOneAndTheSameOneStays)
{
    GameObjectClass* tank = Tank(5004, 60);
    kind_.UpdateDamageLook(tank);
    EXPECT_EQ(EffectsOf(tank), (std::vector<Attached>{{5203, 60, 60, 100, 0}, {5201, 53, 64, 100, 1}}))
        << "a first look: the second one 7 left and 4 down";
    // A new effect starts at 100, so 42 survives only if the look is left alone. 55 is in the same
    // band as 60.
    static_cast<EffectClass*>(tank->effects->GetHead())->effectCounter = 42;
    tank->hitPoints = 55;
    kind_.UpdateDamageLook(tank);
    EXPECT_EQ(EffectsOf(tank)[0].life, 42) << "the same band: not restarted";
    tank->hitPoints = 90; // repaired: the look stays
    kind_.UpdateDamageLook(tank);
    EXPECT_EQ(EffectsOf(tank).size(), 2u);
    tank->hitPoints = 30;
    kind_.UpdateDamageLook(tank);
    // Kind 5203 belongs to both looks, yet it is not carried over: it appears as the second
    // effect, at the new offset and with a full life of 100.
    EXPECT_EQ(EffectsOf(tank), (std::vector<Attached>{{5206, 60, 60, 100, 0}, {5203, 67, 57, 100, 0}}))
        << "replacing a look: the second one 7 right and 3 up";
}

TEST_F(DamageLook, AttachedEffectsAgePuffAndFollowTheObject)
{
    GameObjectClass* tank = Tank(5002, 70);
    kind_.UpdateDamageLook(tank);
    auto* smoke = static_cast<EffectClass*>(tank->effects->GetHead());
    // One step takes 98 to 97, the value at which the puff appears. At 70 hit points the
    // occasional smoke draws nothing, so this test needs no random source.
    smoke->effectCounter = 98;
    tank->centreX = 70;
    kind_.StepAttachedEffects(tank);
    EXPECT_EQ(EffectsOf(tank), (std::vector<Attached>{{5200, 70, 60, 97, 1}, {5200, 70, 60, 30, 0}}))
        << "at 97 a puff of 30 is added, and every effect follows the object";
    // The next step takes this to 0 and drops the effect although its repeat flag is 1, so the
    // pointer must not be used afterwards. The puff goes from 30 to 29.
    smoke->effectCounter = 1;
    kind_.StepAttachedEffects(tank);
    EXPECT_EQ(EffectsOf(tank), (std::vector<Attached>{{5200, 70, 60, 29, 0}}));
}

TEST_F(DamageLook, OccasionalSmokeOnlyWhenBadlyDamagedAndTheDrawIsZero)
{
    // A seed whose first draw is 0 and one whose first draw is not.
    int16_t zeroSeed = -1;
    int16_t otherSeed = -1;
    // Seeds start at 1, so -1 can stand for not found. Each probe is built with the same arguments
    // as the generators below, which makes its first draw theirs too.
    for (int16_t seed = 1; seed < 2000 && (zeroSeed < 0 || otherSeed < 0); ++seed) {
        RandomClass probe(seed, 1, 24);
        (probe.DrawIndex() == 0 ? zeroSeed : otherSeed) = seed;
    }
    ASSERT_GE(zeroSeed, 0);
    ASSERT_GE(otherSeed, 0);
    // Exactly half the hit points already counts as badly damaged. No look was set on this tank,
    // so an effect found on it comes from the occasional smoke.
    GameObjectClass* tank = Tank(5003, 50);
    {
        RandomClass random(otherSeed, 1, 24);
        ScopedGlobal<RandomClass*> randomSet(theRandom, &random);
        kind_.StepAttachedEffects(tank);
        EXPECT_TRUE(EffectsOf(tank).empty());
    }
    {
        RandomClass random(zeroSeed, 1, 24);
        ScopedGlobal<RandomClass*> randomSet(theRandom, &random);
        kind_.StepAttachedEffects(tank);
        EXPECT_EQ(EffectsOf(tank), (std::vector<Attached>{{5201, 60, 60, 10, 0}}));
    }
    {
        GameObjectClass* light = Tank(5003, 51);
        // This seed would produce smoke if a draw were made, so the empty list is due to the hit
        // points alone.
        RandomClass random(zeroSeed, 1, 24);
        ScopedGlobal<RandomClass*> randomSet(theRandom, &random);
        kind_.SpawnDamageSmoke(light);
        EXPECT_TRUE(EffectsOf(light).empty());
        // Health is tested before the draw, so a lightly damaged object does not shift the
        // sequence for other users of theRandom.
        EXPECT_EQ(random.calls, 0) << "above 50% nothing is drawn";
        EXPECT_EQ(random.seed, zeroSeed);
    }
}

} // namespace
