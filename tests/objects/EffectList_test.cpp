// The effect list's rules (the flash, the big explosions' secondary blasts and finishing
// explosion, the tank explosion's follow-up, the firing tail) and the object pool's free
// lists: their growth and the order in which they hand out what came back.
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "map/Waypoint.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// One action, one direction of `frames` 16 x 16 frames whose fire points are (2, 3) and
// (12, 13), hot spot (8, 8); their delay of 20 against a half frame rate of 15 and game
// speed 0 moves them a frame every step.
SpriteSetSource EffectFrames(int32_t frames, int32_t sequences = 1)
{
    SpriteSetSource s;
    for (int32_t q = 0; q < sequences; ++q) {
        SpriteActionSource a;
        a.kindName = "Stand";
        std::vector<SpriteFrameSource> direction;
        for (int32_t f = 0; f < frames; ++f) {
            SpriteFrameSource frame;
            frame.record = FrameRecord(16, 16);
            frame.record.hotSpotX = 8;
            frame.record.hotSpotY = 8;
            frame.record.animationRate = 20;
            frame.record.muzzle1X = 2;
            frame.record.muzzle1Y = 3;
            frame.record.muzzle2X = 12;
            frame.record.muzzle2Y = 13;
            direction.push_back(frame);
        }
        a.directions.push_back(direction);
        s.actions.push_back(a);
    }
    return s;
}

class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int16_t kind : {5000, 5004, 5007, 5008, 5009, 5010, 5011, 5305}) {
            catalogue_.Put(10, kind, test::NewSpriteSet(EffectFrames(frames_[kind], kind == 5305 ? 2 : 1)));
        }
    }
    // A free effect of the kind centred on (x, y), listed.
    EffectClass* Spawn(int16_t kind, int32_t x = 100, int32_t y = 100)
    {
        EffectClass* e = pool_->NewEffect(ids_->GetNextId(), 10, kind, 0, 0, x, y);
        e->centreX = static_cast<int16_t>(x);
        e->centreY = static_cast<int16_t>(y);
        GameRuleClass::SetPositionFromCentre(e);
        GameRuleClass::UpdateDrawPosition(e);
        list_->Add(e);
        return e;
    }
    // Updates until the list is empty (at most n ticks); counts the effects by kind as they
    // first appear, with the centre each was spawned at.
    struct Seen {
        int16_t kind;
        int32_t x;
        int32_t y;
        int32_t tick;
    };
    std::vector<Seen> RunOut(int32_t n)
    {
        std::vector<Seen> seen;
        std::vector<const EffectClass*> known;
        auto record = [&](int32_t tick) {
            for (ObjectBaseClass* item : *list_) {
                const auto* e = static_cast<const EffectClass*>(item);
                if (std::find(known.begin(), known.end(), e) == known.end()) {
                    known.push_back(e);
                    seen.push_back({e->effectKind, e->centreX, e->centreY, tick});
                }
            }
        };
        record(0);
        for (int32_t tick = 1; tick <= n && list_->HasItems(); ++tick) {
            list_->Update();
            record(tick);
        }
        return seen;
    }

    // Frames: a flash of 2, explosions long enough for their chains.
    std::map<int16_t, int32_t> frames_ = {{5000, 2}, {5004, 12}, {5007, 12}, {5008, 3},
                                          {5009, 3}, {5010, 4},  {5011, 4},  {5305, 3}};
    test::CellSizeFixture cellSize_{24, 24};
    test::CatalogueFixture catalogue_;
    test::ScopedGlobal<int32_t> halfRate_{theHalfFrameRate, 15};
    test::ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    std::unique_ptr<ObjectIdCounterClass> ids_ = std::make_unique<ObjectIdCounterClass>();
    test::ScopedGlobal<ObjectIdCounterClass*> idsSet_{theObjectIdCounter, ids_.get()};
    std::unique_ptr<ObjectPoolClass> pool_ = std::make_unique<ObjectPoolClass>();
    test::ScopedGlobal<ObjectPoolClass*> poolSet_{theObjectPool, pool_.get()};
    std::unique_ptr<EffectListClass> list_ = std::make_unique<EffectListClass>();
    test::ScopedGlobal<EffectListClass*> listSet_{theEffectList, list_.get()};
};

TEST_F(Effects, AFlashEndsBackAtFrameZeroAfterFourSteps)
{
    // Two frames: the sequence plays twice, the fourth step brings it back to frame 0.
    EffectClass* flash = Spawn(5000);
    for (int32_t step = 1; step <= 3; ++step) {
        list_->Animate(flash);
        EXPECT_EQ(flash->effectState, 0) << step;
    }
    list_->Animate(flash);
    EXPECT_EQ(flash->anim.GetFrame(), 0);
    EXPECT_EQ(flash->effectState, kEffectFinished);
    // Four frames: it ends at its first wrap, on the fourth step too.
    catalogue_.Put(10, 5000, test::NewSpriteSet(EffectFrames(4)));
    EffectClass* longer = Spawn(5000);
    for (int32_t step = 1; step <= 3; ++step) {
        list_->Animate(longer);
    }
    EXPECT_EQ(longer->effectState, 0);
    list_->Animate(longer);
    EXPECT_EQ(longer->effectState, kEffectFinished);
}

TEST_F(Effects, AMainBigExplosionBlastsTwiceAndFinishes)
{
    // The destroyed object's explosion carries its own kind as its chain state.
    for (const int16_t kind : {int16_t{5004}, int16_t{5007}}) {
        EffectClass* main = Spawn(kind, 100, 100);
        main->effectCounter = kind;
        const std::vector<Seen> seen = RunOut(40);
        const int16_t finish = kind == 5004 ? 5010 : 5011;
        // The draw point is the centre less the hot spot (8, 8): the fire points lie at
        // (92 + 2, 92 + 3) and (92 + 12, 92 + 13).
        ASSERT_EQ(seen.size(), 4u) << kind;
        EXPECT_EQ(seen[1].kind, kind);
        EXPECT_EQ(seen[1].x, 94);
        EXPECT_EQ(seen[1].y, 95);
        EXPECT_EQ(seen[1].tick, 5) << "the step that reaches frame 5";
        EXPECT_EQ(seen[2].kind, kind);
        EXPECT_EQ(seen[2].x, 104);
        EXPECT_EQ(seen[2].y, 105);
        EXPECT_EQ(seen[2].tick, 8);
        EXPECT_EQ(seen[3].kind, finish);
        EXPECT_EQ(seen[3].x, 100);
        EXPECT_EQ(seen[3].y, 100);
        EXPECT_EQ(seen[3].tick, 10);
        EXPECT_FALSE(list_->HasItems()) << "all of them play once and end";
    }
    // An explosion whose chain state is not its kind (a blast) sets off nothing.
    Spawn(5004);
    EXPECT_EQ(RunOut(40).size(), 1u);
}

TEST_F(Effects, ATankExplosionIsFollowedAtItsCentreByOneThatPlaysTwice)
{
    EffectClass* tank = Spawn(5008, 60, 70);
    tank->effectFlag = 1;
    list_->Update();
    list_->Update();
    ASSERT_EQ(list_->GetCount(), 1);
    list_->Update(); // the wrap
    ASSERT_EQ(list_->GetCount(), 1) << "the explosion went, its follow-up came";
    const auto* end = static_cast<const EffectClass*>(list_->GetHead());
    EXPECT_EQ(end->effectKind, 5009);
    EXPECT_EQ(end->centreX, 60);
    EXPECT_EQ(end->centreY, 70);
    EXPECT_EQ(end->effectFlag, 1) << "always visible like its parent";
    int32_t ticks = 0;
    while (list_->HasItems() && ticks < 20) {
        list_->Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6) << "two runs of three frames";
}

TEST_F(Effects, AFiringTailLoopsItsSecondSequenceUntilItsWeaponLetsItGo)
{
    EffectClass* tail = Spawn(5305);
    tail->column = 0;
    for (int32_t tick = 0; tick < 3; ++tick) {
        list_->Update();
    }
    EXPECT_EQ(tail->sequence, 1);
    EXPECT_EQ(tail->effectState, 1);
    EXPECT_EQ(tail->anim.GetFrame(), 0);
    for (int32_t tick = 0; tick < 30; ++tick) {
        list_->Update();
    }
    EXPECT_EQ(list_->GetCount(), 1) << "never ends by itself";
    EXPECT_EQ(tail->sequence, 1);
}

TEST_F(Effects, FindWantsTheExactCentre)
{
    Spawn(5000, 40, 50);
    EXPECT_EQ(list_->Find(5000, 40, 50), 1);
    EXPECT_EQ(list_->Find(5000, 41, 50), 0);
    EXPECT_EQ(list_->Find(5000, 40, 49), 0);
    EXPECT_EQ(list_->Find(5004, 40, 50), 0);
}

TEST_F(Effects, FinishedEffectsGoBackToTheTailOfTheFreeList)
{
    EffectClass* flash = Spawn(5000);
    const int32_t free = pool_->freeEffects.GetCount();
    for (int32_t tick = 0; tick < 4; ++tick) {
        list_->Update();
    }
    EXPECT_FALSE(list_->HasItems());
    EXPECT_EQ(pool_->freeEffects.GetCount(), free + 1);
    EXPECT_EQ(pool_->freeEffects.GetTail(), flash);
}

// ---- The object pool ----------------------------------------------------------------------

TEST_F(Effects, PoolListsGrowInBatchesWhenTheyRunDry)
{
    ObjectPoolClass pool;
    EXPECT_EQ(pool.freeWaypoints.GetCount(), 512);
    EXPECT_EQ(pool.freeProjectiles.GetCount(), 150);
    EXPECT_EQ(pool.freeEffects.GetCount(), 150);
    std::vector<std::unique_ptr<GameObjectClass>> projectiles;
    for (int32_t i = 0; i < 150; ++i) {
        projectiles.emplace_back(pool.GetProjectile());
    }
    EXPECT_EQ(pool.freeProjectiles.GetCount(), 0);
    projectiles.emplace_back(pool.GetProjectile());
    EXPECT_EQ(pool.freeProjectiles.GetCount(), 9) << "the 151st made 10 more";
    EXPECT_EQ(projectiles.back()->category, 6);
    EXPECT_EQ(projectiles.back()->kind, 750);
    std::vector<std::unique_ptr<WaypointClass>> nodes;
    for (int32_t i = 0; i < 512; ++i) {
        nodes.emplace_back(pool.GetWaypoint(i, -i, 3));
    }
    EXPECT_EQ(pool.freeWaypoints.GetCount(), 0);
    nodes.emplace_back(pool.GetWaypoint(7, 8, 2));
    EXPECT_EQ(pool.freeWaypoints.GetCount(), 99) << "the 513th made 100 more";
    EXPECT_EQ(nodes.back()->x, 7);
    EXPECT_EQ(nodes.back()->kind, 2);
    std::vector<std::unique_ptr<EffectClass>> effects;
    for (int32_t i = 0; i < 151; ++i) {
        effects.emplace_back(pool.GetEffect());
    }
    EXPECT_EQ(pool.freeEffects.GetCount(), 9);
}

TEST_F(Effects, PoolHandsOutItsOldestFreeObjectsFirst)
{
    ObjectPoolClass pool;
    // Taken from the head, put back at the tail: what comes back waits behind the rest.
    GameObjectClass* first = pool.GetProjectile();
    GameObjectClass* second = pool.GetProjectile();
    pool.PutProjectile(second);
    pool.PutProjectile(first);
    std::vector<GameObjectClass*> order;
    for (int32_t i = 0; i < 150; ++i) {
        order.push_back(pool.GetProjectile());
    }
    EXPECT_EQ(order[147]->id, 0) << "the ones never taken come first";
    EXPECT_NE(order[147], first);
    EXPECT_NE(order[147], second);
    EXPECT_EQ(order[148], second);
    EXPECT_EQ(order[149], first);
    EXPECT_EQ(pool.freeProjectiles.GetCount(), 0);
    for (GameObjectClass* p : order) {
        pool.PutProjectile(p);
    }
    // Effects and waypoints the same way.
    EffectClass* effect = pool.GetEffect();
    pool.PutEffect(effect);
    EXPECT_EQ(pool.freeEffects.GetTail(), effect);
    EffectClass* next = pool.GetEffect();
    EXPECT_NE(next, effect);
    pool.PutEffect(next);
    WaypointClass* node = pool.GetWaypoint(1, 2, 3);
    pool.PutWaypoint(node);
    EXPECT_EQ(pool.freeWaypoints.GetTail(), node);
    // NewEffect makes a free effect over from scratch.
    EffectClass* made = pool.NewEffect(77, 10, 5004, 0, 0, 30, 40);
    EXPECT_EQ(made->effectId, 77);
    EXPECT_EQ(made->effectKind, 5004);
    EXPECT_EQ(made->posX, 30);
    EXPECT_EQ(made->spriteSet, theSpriteCatalog->Get(10, 5004));
    EXPECT_EQ(made->anim.frameCount, 12);
    EXPECT_EQ(made->effectCounter, 0);
    EXPECT_EQ(made->effectFlag, 0);
    delete made;
}

} // namespace
