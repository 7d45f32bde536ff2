// The root kind's destruction, burning and impact flashes: the effects a destroyed object
// leaves by its explosion class (follow-ups, debris, chain state, the always-visible flag),
// its ground mark, the burning of structures at 9% health, and the flash of an impact.
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/weapons/WeaponKinds.h"
#include "map/MapWorld.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/ObjectPool.h"
#include "players/Player.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

// One string per map row and one '.' per cell, so Land(12, 12) gives twelve rows of twelve cells.
std::vector<std::string> Land(int32_t width, int32_t height)
{
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

// Members are destroyed in reverse order of declaration. Each list and the pool is therefore
// declared before the ScopedGlobal that points a global at it, and outlives that setting. Keep
// this order when adding a member.
class Destruction : public ::testing::Test {
protected:
    // An object of side `side` at (x, y) on no sprite set.
    GameObjectClass* Make(int16_t category, int16_t kind, int32_t x, int32_t y, int side = 0)
    {
        // The catalog is null only while the object is being made, so no sprite set can be found
        // for it; the previous catalog is back for the rest of the test.
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        GameObjectClass* o = world_.NewObject(category, kind, x, y);
        o->owner = world_.Player(side);
        return o;
    }
    std::vector<int16_t> EffectKinds() const
    {
        // The kinds are collected in list order, so a comparison checks the order in which Destroy
        // added the effects as well as which ones it added.
        std::vector<int16_t> kinds;
        for (ObjectBaseClass* item : effects_) {
            // The cast is unchecked: it relies on effects_ holding nothing but EffectClass
            // objects.
            kinds.push_back(static_cast<const EffectClass*>(item)->effectKind);
        }
        return kinds;
    }
    // Counts from 0 in list order. After one Destroy on an empty list, entry 0 is the blast and
    // its follow-ups come after it. The list must hold more than n entries.
    const EffectClass* EffectAt(int32_t n) const
    {
        return static_cast<const EffectClass*>(effects_.GetAt(n));
    }

    const test::AvailabilityFixture kinds_{{{1, 400, {"*"}}}};
    test::DefaultGameData data_;
    test::MapWorld world_{Land(12, 12)};
    std::unique_ptr<ObjectPoolClass> pool_ = std::make_unique<ObjectPoolClass>();
    ScopedGlobal<ObjectPoolClass*> poolSet_{theObjectPool, pool_.get()};
    EffectListClass effects_;
    ScopedGlobal<EffectListClass*> effectsSet_{theEffectList, &effects_};
    GroundMarkListClass marks_;
    ScopedGlobal<GroundMarkListClass*> marksSet_{theGroundMarkList, &marks_};
};

TEST_F(Destruction, EffectsByExplosionClass)
{
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        int16_t explosion;
        uint8_t colour;
        std::vector<int16_t> effects; // in list order
        int16_t chain;                // the blast's chain state
        int32_t marks;
    };
    // The 5008 pair brackets the colour limit: index 3 throws debris 5022 and index 4 throws 5020.
    // The 5018 pair does the same from further apart, with 5021 at 0 and 5019 at 7. The chain
    // state is the blast's own class for 5004 and 5007, and 0 for the others.
    const Case cases[] = {
        {"no explosion class: nothing", Category::Vehicle, 570, 0, 1, {}, 0, 0},
        {"small", Category::Vehicle, 570, 5002, 1, {5002, 5013}, 0, 1},
        {"middle", Category::Vehicle, 570, 5003, 1, {5003, 5014}, 0, 1},
        {"big: chain, smoke, debris", Category::Building, 100, 5004, 1, {5004, 5015, 5019}, 5004, 1},
        {"alien big", Category::Building, 100, 5007, 1, {5007, 5015, 5021}, 5007, 1},
        {"tank, low colour index", Category::Vehicle, 570, 5008, 3, {5008, 5014, 5017, 5022}, 0, 1},
        {"tank, high colour index", Category::Vehicle, 570, 5008, 4, {5008, 5014, 5017, 5020}, 0, 1},
        {"ring, low colour index", Category::Ship, 970, 5018, 0, {5018, 5015, 5021}, 0, 0},
        {"ring, high colour index", Category::Ship, 970, 5018, 7, {5018, 5015, 5019}, 0, 0},
        {"an unlisted class: its blast alone", Category::Infantry, 430, 5012, 1, {5012}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case explodes at the same point. Effects left from the case before could hold back
        // a follow-up that is added only when absent, and old marks would add to the count.
        effects_.DeleteAll();
        marks_.DeleteAll();
        // The row is shared by all objects of the kind and keeps its value between cases, so each
        // case writes its own class, even when it is 0.
        theGameData->GetRow(c.category, c.kind)->Explosion = c.explosion;
        // 5 * 24 + 12 = 132, the middle of cell (5, 5) with cells of 24 pixels, well inside the 12
        // x 12 map.
        GameObjectClass* o = Make(c.category, c.kind, 5 * 24 + 12, 5 * 24 + 12);
        o->colour = c.colour;
        ObjectKindClass().Destroy(o);
        EXPECT_EQ(EffectKinds(), c.effects);
        // Explosion class 0 leaves the list empty, so there is no blast to look at.
        if (!c.effects.empty()) {
            EXPECT_EQ(EffectAt(0)->effectCounter, c.chain);
            EXPECT_EQ(EffectAt(0)->centreX, o->centreX);
            EXPECT_EQ(EffectAt(0)->centreY, o->centreY);
        }
        EXPECT_EQ(marks_.GetCount(), c.marks);
    }
}

TEST_F(Destruction, FollowUpsUnlessPresentAndTheVisibleFlag)
{
    // Player 0 owns what Make creates by default, so this flag is what makes the tank's effects
    // the local player's.
    world_.Player(0)->localFlag = 1;
    theGameData->GetRow(Category::Vehicle, 570)->Explosion = 5008;
    GameObjectClass* own = Make(Category::Vehicle, 570, 100, 100);
    own->colour = 1;
    ObjectKindClass().Destroy(own);
    ObjectKindClass().Destroy(own);
    // The second destruction at the same point adds its blast, the tank fire (always) and
    // the debris again, but no second smoke (5014: unless present).
    EXPECT_EQ(EffectKinds(), (std::vector<int16_t>{5008, 5014, 5017, 5022, 5008, 5017, 5022}));
    // The flag is checked on the follow-ups and debris too, not on the blast alone.
    for (ObjectBaseClass* item : effects_) {
        EXPECT_EQ(static_cast<const EffectClass*>(item)->effectFlag, 1) << "the local player's";
    }

    effects_.DeleteAll();
    theGameData->GetRow(Category::Vehicle, 570)->Explosion = 5002;
    GameObjectClass* enemy = Make(Category::Vehicle, 570, 100, 100, 1);
    ObjectKindClass().Destroy(enemy);
    EXPECT_EQ(EffectAt(0)->effectFlag, 0) << "another player's";

    // Scenery is always visible and throws no debris.
    effects_.DeleteAll();
    GameObjectClass* tree = Make(Category::Scenery, 1050, 100, 100);
    // With no owner there is no player flag to read, so the 1 expected below has to come from the
    // category.
    tree->owner = nullptr;
    theGameData->GetRow(Category::Scenery, 1050)->Explosion = 5004;
    ObjectKindClass().Destroy(tree);
    // The table above has a building of class 5004 leave 5019 as well; here that debris is
    // missing.
    EXPECT_EQ(EffectKinds(), (std::vector<int16_t>{5004, 5015}));
    EXPECT_EQ(EffectAt(0)->effectFlag, 1);
}

TEST_F(Destruction, ABeamExplodesAtItsTargetPoint)
{
    GameObjectClass* beam = Make(Category::Weapon, 1030, 10, 10);
    beam->targetX = 200;
    beam->targetY = 150;
    ObjectKindClass().Destroy(beam);
    // Stops the test here if nothing was added, since the lines below read entry 0.
    ASSERT_GE(effects_.GetCount(), 1);
    // The class is read back from the default row, so the test holds whatever class the data gives
    // this kind.
    EXPECT_EQ(EffectAt(0)->effectKind, theGameData->GetRow(Category::Weapon, 1030)->Explosion);
    EXPECT_EQ(EffectAt(0)->centreX, 200);
    EXPECT_EQ(EffectAt(0)->centreY, 150);
}

TEST_F(Destruction, StructuresBurnAtNinePercentAndStopAbove)
{
    // An Earth techno lab (100) has 800 hit points: 72 is 9%, 80 is 10%.
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        int16_t hitPoints;
        int16_t lifeState;
        int16_t action;
        int16_t wantAction;
        int16_t wantLife;
        int16_t wantSequence;
    };
    // The building under construction has 10 of 800 hit points, about 1%, so only its life state
    // keeps it from burning. At 0 hit points the action becomes 115 instead of 3; the building
    // also goes to sequence 3, while the vehicle stays in 0.
    const Case cases[] = {
        {"9% starts burning", Category::Building, 100, 72, LifeState::Alive, 0, 3, LifeState::Dying, 3},
        {"10% stops burning", Category::Building, 100, 80, LifeState::Dying, 3, 0, LifeState::Alive, 0},
        {"10% does not start", Category::Building, 100, 80, LifeState::Alive, 0, 0, LifeState::Alive, 0},
        {"under construction never burns", Category::Building, 100, 10, LifeState::Arriving, 0, 0,
         LifeState::Arriving, 0},
        {"a turret never burns", Category::Building, 120, 10, LifeState::Alive, 0, 0, LifeState::Alive, 0},
        {"a vehicle never burns", Category::Vehicle, 570, 1, LifeState::Alive, 0, 0, LifeState::Alive, 0},
        {"no hit points: removed", Category::Building, 100, 0, LifeState::Alive, 0, 115, LifeState::Dying, 3},
        {"a dead vehicle: removed", Category::Vehicle, 570, 0, LifeState::Alive, 0, 115, LifeState::Dying, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObjectClass* o = Make(c.category, c.kind, 100, 100);
        o->hitPoints = c.hitPoints;
        o->lifeState = c.lifeState;
        o->action = c.action;
        // An object that is already burning starts in sequence 3, so the 10% case proves that the
        // sequence is set back to 0.
        o->sequence = c.action == 3 ? 3 : 0;
        ObjectKindClass().UpdateBurning(o);
        EXPECT_EQ(o->action, c.wantAction);
        EXPECT_EQ(o->lifeState, c.wantLife);
        EXPECT_EQ(o->sequence, c.wantSequence);
    }
}

TEST_F(Destruction, AnImpactFlashesOnceWhereItLands)
{
    GameObjectClass* shell = Make(Category::Weapon, 740, 60, 70);
    ObjectKindClass().PlayExplosionSound(shell);
    ObjectKindClass().PlayExplosionSound(shell);
    EXPECT_EQ(EffectKinds(), (std::vector<int16_t>{5000})) << "no second flash where one stands";
    EXPECT_EQ(EffectAt(0)->centreX, 60);
    EXPECT_EQ(EffectAt(0)->centreY, 70);
    // One pixel right of the standing flash, at 61 instead of 60, so it does not count as already
    // present and the list grows to two.
    Weapon830KindClass().PlayExplosionSound(Make(Category::Weapon, 830, 61, 70));
    EXPECT_EQ(effects_.GetCount(), 2) << "the missile's flash is the root's";

    // A beam flashes at its target point.
    effects_.DeleteAll();
    GameObjectClass* beam = Make(Category::Weapon, 890, 10, 10);
    beam->targetX = 90;
    beam->targetY = 40;
    Weapon890KindClass().PlayExplosionSound(beam);
    // The same object goes through a second beam kind. If only one of the two flashed at (10, 10),
    // the list would hold two flashes; if both did, the centre checks below would fail.
    LightningKindClass().PlayExplosionSound(beam);
    EXPECT_EQ(EffectKinds(), (std::vector<int16_t>{5000}));
    EXPECT_EQ(EffectAt(0)->centreX, 90);
    EXPECT_EQ(EffectAt(0)->centreY, 40);
}

} // namespace
