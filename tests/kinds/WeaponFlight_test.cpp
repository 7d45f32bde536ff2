// The projectile order processor: how every flight model and every kind-specific flight
// ends (impact sound and impact, sound alone, or vanishing), the guided missile's arrival,
// and the firing tails. The projectiles are made as the firing code makes them: order 1000
// toward their target point, action 0.
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/WeaponTable.h"
#include "kinds/WeaponKind.h"
#include "kinds/weapons/WeaponKinds.h"
#include "map/FlightPath.h"
#include "map/MapCell.h"
#include "map/MapWorld.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/orders/WeaponOrderProcessor.h"
#include "players/Player.h"
#include "support/World.h"
#include "support/WorldFixtures.h"
#include "tools/content/SpriteIdWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::MapWorld;
using test::ScopedGlobal;

constexpr int16_t kTank = 570;
// Upper bound that keeps a flight that never ends from hanging the test. Fly returns it as its
// sentinel, so the tests assert a result below it.
constexpr int32_t kMaxTicks = 2000;

// One string per map row, one character per column: Land(20, 20) gives 20 strings of 20 dots.
std::vector<std::string> Land(int32_t width, int32_t height)
{
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

// Hands out the row held by theGameData, not a copy: a Projectile or FiringTailId written through
// it stays in force for the later shots of the same test. The number must name an existing weapon
// row, since the callers use the pointer without checking it.
WeaponRowClass* WeaponRow(int16_t weapon)
{
    return dynamic_cast<WeaponRowClass*>(theGameData->GetRow(Category::Weapon, weapon));
}

// A weapon kind that writes down the impact sound and the impact its projectiles call for.
class RecordingKind : public WeaponKindClass {
public:
    // Each call appends a word and a space, so the log shows order as well as number: "sound hit "
    // and "hit sound " are different endings, and a repeated call would show up too.
    void PlayExplosionSound(GameObjectClass*) override { log += "sound "; }
    // Does no damage of its own. Wherever a test sees hit points drop after a flight by this kind,
    // the loss did not come through this call.
    void HitTarget(GameObjectClass*) override { log += "hit "; }
    std::string log;
};

// The managers a flight needs, on a 20 x 20 map of land, with the default weapon rows.
class Flight : public ::testing::Test {
public:
    // A projectile of side 0 at (x, y) aimed at (tx, ty), as SpawnProjectile leaves it;
    // without a sprite set, so its centre is its position and its animation steps a frame at
    // every tick and wraps at once.
    GameObjectClass* Shoot(int16_t weapon, PointClass from, PointClass to)
    {
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        // The kind passed in is kind_, not the player's own weapon kind, so that the sound and
        // impact calls reach the log. The vector owns the projectile through a unique_ptr, so the
        // returned pointer stays valid when later shots make the vector grow. Ids run 100, 101 and
        // so on.
        projectiles_.push_back(std::make_unique<GameObjectClass>(
            100 + projectiles_.size(), Category::Weapon, weapon, &kind_, 0, from.x, from.y, 1,
            world_.Player(0), OrderCode::Move, LifeState::Alive, 0, 0));
        GameObjectClass* p = projectiles_.back().get();
        p->targetX = static_cast<int16_t>(to.x);
        p->targetY = static_cast<int16_t>(to.y);
        p->orderTargetPlayer = -1;
        return p;
    }
    // Ticks until the flight has ended (action 115); the number of ticks, kMaxTicks when it
    // never did.
    int32_t Fly(GameObjectClass* p, const std::function<void(int32_t tick)>& eachTick = nullptr)
    {
        // The callback runs after the update but before the check for the end, so it also sees the
        // state of the last tick. A flight that ends in its first update returns 1.
        for (int32_t tick = 0; tick < kMaxTicks; ++tick) {
            theWeaponOrderProcessor->Update(p);
            if (eachTick) {
                eachTick(tick);
            }
            if (p->action == kActionRemove) {
                return tick + 1;
            }
        }
        return kMaxTicks;
    }
    GameObjectClass* Tank(int side, PointClass cell)
    {
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        ObjectKindClass* tanks = world_.Player(side)->GetObjectKind(Category::Vehicle, kTank);
        EXPECT_NE(tanks, nullptr);
        // The id is 500 plus the number of tanks the side already has, so tanks added one after
        // another differ: 500, 501, 502. The position is the middle of the 24 pixel cell: column
        // 12 gives 12 * 24 + 12 = 300.
        auto* o = new GameObjectClass(500 + tanks->objects.GetCount(), Category::Vehicle, kTank, tanks, 0,
                                      cell.x * 24 + 12, cell.y * 24 + 12, 1, world_.Player(side), kNoOrder,
                                      LifeState::Alive, 0, 0);
        // A round figure, so that damage taken reads as 100 minus the row's DamagePower.
        o->hitPoints = 100;
        // The tank goes both into its owner's kind list and into the map cell. A guided missile
        // names its target by player, category, kind and id, while a Tornado meets whatever lies
        // along its path.
        tanks->AddToList(o);
        world_.List(o, cell);
        return o;
    }

    // Member order matters. C++ builds members from top to bottom and destroys them in reverse, so
    // each ScopedGlobal comes after the object it publishes and is gone before that object is.
    const test::AvailabilityFixture kinds_{{{1, 400, {"*"}}}};
    test::DefaultGameData data_;
    MapWorld world_{Land(20, 20)};
    FlightPathClass planner_{2, 8};
    ScopedGlobal<FlightPathClass*> plannerSet_{theFlightPath, &planner_};
    std::unique_ptr<ObjectPoolClass> pool_ = std::make_unique<ObjectPoolClass>();
    ScopedGlobal<ObjectPoolClass*> poolSet_{theObjectPool, pool_.get()};
    EffectListClass effects_;
    ScopedGlobal<EffectListClass*> effectsSet_{theEffectList, &effects_};
    RecordingKind kind_;
    // Declared last so that the projectiles are destroyed first, while the kind, effects, pool and
    // world they refer to still exist.
    std::vector<std::unique_ptr<GameObjectClass>> projectiles_;
};

// Negative because 0 is itself used as a model in the table, for the unknown flight model.
constexpr int16_t kKeep = -1;

// How a flight ends: what the kind was asked for, and where the projectile stands.
struct FlightEnd {
    const char* name;
    int16_t weapon;
    int16_t model; // the row's [Projectile] for this case; kKeep leaves the row's
    std::function<void(GameObjectClass*)> afterStart; // once the flight has started, when set
    // Compared as a whole with the recorded log, trailing space included; an empty string means
    // the projectile vanished without sound or impact.
    const char* log;
    // Measured against the point the shot was aimed at, not against the projectile's goal fields.
    // That is why the curve that misses its destination still has true here.
    bool atDestination;
    bool moved; // the projectile left its start point
};

TEST_F(Flight, TheEndOfEveryFlightModelAndKind)
{
    // Both points lie in row 5, at (60, 132) and (300, 132), so the flight covers 240 pixels
    // horizontally.
    const PointClass from{2 * 24 + 12, 5 * 24 + 12};
    const PointClass to{12 * 24 + 12, 5 * 24 + 12};
    // Shifts the goal 7 pixels once the path exists. The path still leads to the old point, so its
    // end and the goal no longer agree. Despite their names, the goalCell fields hold pixels.
    auto missDestination = [](GameObjectClass* p) { p->goalCellY = static_cast<int16_t>(p->goalCellY + 7); };
    const FlightEnd cases[] = {
        {"accelerating line (470) at its end", 740, 470, nullptr, "sound hit ", true, true},
        {"flight with turns (480) at its destination", 740, 480, nullptr, "sound hit ", true, true},
        {"curve (485) at its destination", 740, 485, nullptr, "sound hit ", true, true},
        {"curve (485) whose end misses the destination vanishes", 740, 485, missDestination, "", true, true},
        {"no flight (490) ends at once", 740, 490, nullptr, "sound hit ", false, false},
        {"an unknown flight model ends at once", 740, 0, nullptr, "sound hit ", false, false},
        {"a straight streak (880) at its end", 880, 470, nullptr, "sound hit ", true, true},
        {"HailStorm (1010) at its end", 1010, 470, nullptr, "sound hit ", true, true},
        {"alien gun (840) at its end", 840, 470, nullptr, "sound hit ", true, true},
        {"a streak without a path ends at once", 840, 490, nullptr, "sound hit ", false, false},
        {"beam (890) when its animation wraps, where it stands", 890, kKeep, nullptr, "sound hit ", false,
         false},
        {"Lightning (1030) the same", 1030, kKeep, nullptr, "sound hit ", false, false},
        {"Tornado (1020) at the end of its path: the sound alone", 1020, 470, nullptr, "sound ", true, true},
        {"Tornado without a path: the sound alone, at once", 1020, 490, nullptr, "sound ", false, false},
        {"alien mine (855) vanishes at its destination", 855, 485, nullptr, "", true, true},
        {"alien mine without a path vanishes", 855, 490, nullptr, "", false, false},
    };
    // All cases share one fixture, so whatever a case depends on is set again here: the log, the
    // model and the tail. Rows keep their changes from case to case; the two Tornado cases, for
    // instance, each write their own model into row 1020.
    for (const FlightEnd& c : cases) {
        SCOPED_TRACE(c.name);
        kind_.log.clear();
        if (c.model != kKeep) {
            WeaponRow(c.weapon)->Projectile = c.model;
        }
        WeaponRow(c.weapon)->FiringTailId = 0;
        GameObjectClass* p = Shoot(c.weapon, from, to);
        bool started = false;
        // afterStart has to wait for the first update that leaves the projectile Moving, because
        // it alters a flight already planned. The started flag keeps it from running again on
        // later ticks, which would shift the goal by another 7 pixels each time.
        const int32_t ticks = Fly(p, [&](int32_t) {
            if (!started && p->action == Action::Moving && c.afterStart) {
                c.afterStart(p);
            }
            started = started || p->action == Action::Moving;
        });
        ASSERT_LT(ticks, kMaxTicks) << "the flight never ended";
        EXPECT_EQ(kind_.log, c.log);
        EXPECT_EQ(p->order, kNoOrder);
        // The centre is compared rather than the draw position, because the centre is what a
        // flight step places.
        const bool atDestination = p->centreX == to.x && p->centreY == to.y;
        EXPECT_EQ(atDestination, c.atDestination) << p->centreX << ", " << p->centreY;
        const bool moved = p->centreX != from.x || p->centreY != from.y;
        EXPECT_EQ(moved, c.moved);
        // Flights without a path have no points and no last index to check. With 10 points, for
        // example, the index must end at 9.
        if (p->pathPoints > 0) {
            EXPECT_EQ(p->pathIndex, p->pathPoints - 1) << "the index stays on the last point";
        }
        // A flight that ended is not flown again.
        const std::string log = kind_.log;
        theWeaponOrderProcessor->Update(p);
        EXPECT_EQ(kind_.log, log);
    }
}

TEST_F(Flight, ATornadoThatMeetsAHostileEndsThereWithoutImpact)
{
    world_.Player(1);
    // A building: its reach of 11 pixels round its centre takes in the path point 6 pixels
    // before it.
    GameObjectClass* enemy = world_.Place(Category::Building, 100, {7, 5});
    enemy->owner = world_.Player(1);
    enemy->hitPoints = 100;
    // Stands further along the same row, at x = 252, between the building and the end of the path
    // at 300. It would be reached if the Tornado flew on after its first hostile.
    GameObjectClass* beyond = Tank(1, {10, 5});
    WeaponRow(1020)->Projectile = 470;
    GameObjectClass* p = Shoot(1020, {2 * 24 + 12, 5 * 24 + 12}, {12 * 24 + 12, 5 * 24 + 12});
    ASSERT_LT(Fly(p), kMaxTicks);
    EXPECT_EQ(kind_.log, "sound ");
    // The hostile is damaged exactly once although HitTarget was never called, so this damage is
    // dealt by the flight itself.
    EXPECT_EQ(enemy->hitPoints, 100 - WeaponRow(1020)->DamagePower);
    EXPECT_EQ(beyond->hitPoints, 100);
    // 240 is the left edge of the second tank's cell.
    EXPECT_LT(p->centreX, 10 * 24) << "it stopped on the first hostile";
}

TEST_F(Flight, AGuidedMissileFollowsHitsOrEndsByItsTarget)
{
    world_.Player(1);
    struct Case {
        const char* name;
        // Runs after the missile's target fields are filled in, so a case can break the link or
        // change the target before the first tick.
        std::function<void(GameObjectClass* missile, GameObjectClass* target)> setUp;
        const char* log;
        int16_t targetHitPoints; // -1: the damage of the row
    };
    // The log tells the endings apart. A hit on the target gives the sound alone and damages it
    // directly, a missing target gives the impact before the sound, and a target that no longer
    // counts gives the ordinary end, sound before impact. Only the first case costs the target hit
    // points.
    const Case cases[] = {
        {"target under the destination: a hit without impact", nullptr, "sound ", -1},
        {"target gone: impact, then sound",
         [](GameObjectClass* m, GameObjectClass*) { m->targetPlayer = -1; }, "hit sound ", 100},
        {"target no longer an enemy: the flight ends",
         [this](GameObjectClass*, GameObjectClass* t) { t->owner = world_.Player(0); }, "sound hit ", 100},
        {"a scenery target: the flight ends",
         [](GameObjectClass* m, GameObjectClass*) { m->targetCategory = Category::Scenery; }, "sound hit ",
         100},
    };
    const int16_t damage = WeaponRow(760)->DamagePower;
    WeaponRow(760)->Projectile = FlightModel::Guided;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind_.log.clear();
        // Tanks of earlier cases stay in the same cell, so several stand on the destination. The
        // missile is tied to the newest one by its id, and the hit points checked below are that
        // tank's.
        GameObjectClass* target = Tank(1, {12, 5});
        const PointClass at{target->centreX, target->centreY};
        GameObjectClass* m = Shoot(760, {2 * 24 + 12, 5 * 24 + 12}, at);
        // Shoot sets only the point to fly to. These four fields together identify the object to
        // follow, and they must be set before the first update.
        m->targetPlayer = OwnerIdOf(target);
        m->targetCategory = target->category;
        m->targetKind = target->kind;
        m->targetId = target->id;
        if (c.setUp) {
            c.setUp(m, target);
        }
        ASSERT_LT(Fly(m), kMaxTicks);
        EXPECT_EQ(kind_.log, c.log);
        EXPECT_EQ(target->hitPoints, c.targetHitPoints < 0 ? 100 - damage : c.targetHitPoints);
        // Every case ends on the aimed point, including those where the target is gone or is not
        // to be hit.
        EXPECT_EQ(m->centreX, at.x);
        EXPECT_EQ(m->centreY, at.y);
    }
}

TEST_F(Flight, AGuidedMissileReplansTowardATargetThatMoved)
{
    world_.Player(1);
    WeaponRow(760)->Projectile = FlightModel::Guided;
    GameObjectClass* target = Tank(1, {12, 5});
    GameObjectClass* m = Shoot(760, {2 * 24 + 12, 5 * 24 + 12}, {target->centreX, target->centreY});
    m->targetPlayer = OwnerIdOf(target);
    m->targetCategory = target->category;
    m->targetKind = target->kind;
    m->targetId = target->id;
    // The tank drives three cells down while the missile is under way.
    theWeaponOrderProcessor->Update(m);
    // 72 pixels are three cells of 24: the centre goes from y = 132 to 204. Position, centre and
    // draw position are moved together because this tank, made without a sprite set, has them in
    // one place. Its map listing stays in the old cell.
    target->centreY = static_cast<int16_t>(target->centreY + 72);
    target->posY = target->centreY;
    target->drawY = target->centreY;
    ASSERT_LT(Fly(m), kMaxTicks);
    EXPECT_EQ(kind_.log, "sound ");
    // The missile was aimed at y = 132, so finding 204 here shows that its target point was
    // updated in flight, not merely that it ended nearby.
    EXPECT_EQ(m->targetY, target->centreY) << "the new target point";
    EXPECT_EQ(m->centreX, target->centreX);
    EXPECT_EQ(m->centreY, target->centreY);
    EXPECT_EQ(target->hitPoints, 100 - WeaponRow(760)->DamagePower);
}

TEST_F(Flight, AGuidedKillIsCountedOnce)
{
    world_.Player(1);
    WeaponRow(760)->Projectile = FlightModel::Guided;
    GameObjectClass* target = Tank(1, {12, 5});
    // Low enough for the first missile to kill; the second then arrives at a tank that already has
    // no hit points.
    target->hitPoints = 1;
    for (int shot = 0; shot < 2; ++shot) {
        GameObjectClass* m = Shoot(760, {2 * 24 + 12, 5 * 24 + 12}, {target->centreX, target->centreY});
        m->targetPlayer = OwnerIdOf(target);
        m->targetCategory = target->category;
        m->targetKind = target->kind;
        m->targetId = target->id;
        ASSERT_LT(Fly(m), kMaxTicks);
    }
    // Hit points stop at 0 and do not go negative, even though both shots reached the tank.
    EXPECT_EQ(target->hitPoints, 0);
    EXPECT_EQ(world_.Player(1)->unitsLost, 1);
    EXPECT_EQ(world_.Player(0)->unitsDestroyed, 1);
    // One kill is worth 20 here; counting the second arrival as well would raise the score.
    EXPECT_EQ(world_.Player(0)->score, 20);
}

TEST_F(Flight, ATrailTailLeavesAnEffectFromTheThirdPointOn)
{
    WeaponRow(740)->Projectile = 470;
    WeaponRow(740)->FiringTailId = FiringTail::Trail;
    GameObjectClass* p = Shoot(740, {2 * 24 + 12, 5 * 24 + 12}, {12 * 24 + 12, 5 * 24 + 12});
    PointClass firstAt{-1, -1};
    Fly(p, [&](int32_t) {
        // firstAt.x stays negative until the first effect is seen. Without that check, a later
        // tick on which there is still one effect could overwrite the point.
        if (firstAt.x < 0 && effects_.GetCount() == 1) {
            firstAt = {p->centreX, p->centreY};
        }
    });
    // Makes sure that point 2 exists and is not the last one, so that the effects after the first
    // are tested too.
    ASSERT_GE(p->pathPoints, 4);
    // The first effect comes with point 2, then one more with every point.
    EXPECT_EQ(firstAt.x, p->pathX[2]);
    EXPECT_EQ(firstAt.y, p->pathY[2]);
    // Points 0 and 1 leave nothing, so a path of 10 points gives 8 effects. The test runs no pass
    // over the effects, so they are still listed when the flight is over.
    EXPECT_EQ(effects_.GetCount(), p->pathPoints - 2);
    for (ObjectBaseClass* item : effects_) {
        EXPECT_EQ(static_cast<EffectClass*>(item)->effectKind, FiringTail::Trail);
    }
}

TEST_F(Flight, AFollowingTailIsMadeOnceAndTravelsWithTheProjectile)
{
    WeaponRow(740)->Projectile = 470;
    WeaponRow(740)->FiringTailId = FiringTail::Follow;
    GameObjectClass* p = Shoot(740, {2 * 24 + 12, 5 * 24 + 12}, {12 * 24 + 12, 5 * 24 + 12});
    // Put on by hand, since Shoot makes projectiles without a sprite set. The test owns the set;
    // the projectile only points to it.
    std::unique_ptr<SpriteSetClass> set(test::NewPlainSet(1, 1, 1, 4, 4, 2, 2));
    p->spriteSet = set.get();
    // The step places the centre; the draw position follows at the end of the update, so
    // the tail stands at the draw position of the point before.
    while (p->action != kActionRemove) {
        // Both positions must be read before the update, which overwrites them: the draw position
        // is what the tail is compared with, and the centre shows whether a step was taken.
        const PointClass before{p->drawX, p->drawY};
        const PointClass centre{p->centreX, p->centreY};
        theWeaponOrderProcessor->Update(p);
        if (p->action == 0 || (centre.x == p->centreX && centre.y == p->centreY)) {
            continue; // not under way yet, or no step this tick
        }
        // Checked after every step: a tail made anew at each point, as the trail does, would fail
        // here on the second one.
        ASSERT_EQ(effects_.GetCount(), 1);
        const auto* tail = static_cast<const EffectClass*>(effects_.GetHead());
        EXPECT_EQ(tail->centreX, before.x);
        EXPECT_EQ(tail->centreY, before.y);
    }
    // The tail is in two places, the effect list and the projectile's links. Releasing it must
    // clear both and add one entry to the pool's free list.
    ASSERT_EQ(p->links->GetCount(), 1);
    EXPECT_EQ(WeaponKindClass::FindFiringTail(p), effects_.GetHead());
    // A spent projectile gives its tail back to the pool.
    const int32_t free = pool_->freeEffects.GetCount();
    WeaponKindClass::ReleaseFiringTail(p);
    EXPECT_EQ(effects_.GetCount(), 0);
    EXPECT_EQ(pool_->freeEffects.GetCount(), free + 1);
    EXPECT_EQ(p->links->GetCount(), 0);
    // A repeated release finds no tail linked any more and must simply return.
    WeaponKindClass::ReleaseFiringTail(p);
}

} // namespace

namespace {

// ---- The alien mine's barrier ------------------------------------------------------------------

class MineBarrier : public Flight {
public:
    void SetUp() override
    {
        // The energy barrier's entry: one cell whose footprint holds objects.
        std::vector<std::vector<SpriteIdEntrySource>> groups(1);
        groups[0].push_back(test::FootprintEntry("BuildingDb", "m_AlienEnergyBarrier", 1, 1));
        // The catalog's table is replaced outright, so the old one is deleted first and the new
        // one starts out empty.
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        const std::vector<uint8_t> bytes = WriteSpriteIdFile(groups);
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no case runs
        // without the barrier's entry.
        ASSERT_EQ(theSpriteCatalog->spriteIdTable->Parse(bytes.data(), bytes.size(), &error), 1) << error;
        world_.Player(1);
    }
    // A mine of side 0 that has landed on the centre of the cell, its destination there too.
    GameObjectClass* Landed(PointClass cell)
    {
        const PointClass at{cell.x * 24 + 12, cell.y * 24 + 12};
        GameObjectClass* mine = Shoot(855, at, at);
        // This mine never flies, so its goal is filled in by hand, in pixels: cell 4 gives 4 * 24
        // + 12 = 108.
        mine->goalCellX = static_cast<int16_t>(at.x);
        mine->goalCellY = static_cast<int16_t>(at.y);
        // Puts the mine in the state a finished flight leaves behind, without running one.
        mine->action = kActionRemove;
        return mine;
    }
    // Side 0 owns the mines, so their barriers are looked for in its list.
    ObjectKindClass* Barriers() { return world_.Player(0)->GetObjectKind(Category::Building, 316); }
};

TEST_F(MineBarrier, WhereAMineLaysItsBarrier)
{
    struct Case {
        const char* name;
        // A function rather than a ready mine, because the table is built before the loop clears
        // the map; each case must place its objects after that.
        std::function<GameObjectClass*(MineBarrier&)> land;
        bool laid;
    };
    // The owner is assigned after placing, since Place takes no side. Own and enemy objects lead
    // to different results below.
    auto place = [](MineBarrier& t, int side, int16_t category, int16_t kind, PointClass cell) {
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        GameObjectClass* o = t.world_.Place(category, kind, cell);
        o->owner = t.world_.Player(side);
        return o;
    };
    const Case cases[] = {
        {"on empty land",
         [](MineBarrier& t) {
             return t.Landed({4, 4});
         },
         true},
        {"short of its destination",
         [](MineBarrier& t) {
             GameObjectClass* m = t.Landed({4, 4});
             // One pixel is enough to refuse the barrier: the mine is at 108, its goal at 109.
             ++m->goalCellX;
             return m;
         },
         false},
        {"on an own soldier's cell",
         [&](MineBarrier& t) {
             place(t, 0, Category::Infantry, 430, {4, 4});
             return t.Landed({4, 4});
         },
         false},
        {"next to an own soldier, listed in the cell by its picture",
         [&](MineBarrier& t) {
             GameObjectClass* s = place(t, 0, Category::Infantry, 430, {5, 4});
             // The soldier stands in cell (5, 4) and is merely listed in (4, 4) as well. The
             // barrier is still laid, so being in the cell's list does not block it by itself;
             // where the soldier stands decides.
             t.world_.List(s, {4, 4});
             return t.Landed({4, 4});
         },
         true},
        {"on an enemy soldier's cell",
         [&](MineBarrier& t) {
             place(t, 1, Category::Infantry, 430, {4, 4});
             return t.Landed({4, 4});
         },
         true},
        {"on an enemy building's footprint",
         [&](MineBarrier& t) {
             place(t, 1, Category::Building, 100, {4, 4});
             // The same byte is set in the next two cases, which are refused. What makes the
             // difference is the enemy building in the cell.
             t.world_.Grid().GetCell(4, 4)->footprintByte = 11;
             return t.Landed({4, 4});
         },
         true},
        {"on an own building's footprint",
         [&](MineBarrier& t) {
             place(t, 0, Category::Building, 100, {4, 4});
             t.world_.Grid().GetCell(4, 4)->footprintByte = 11;
             return t.Landed({4, 4});
         },
         false},
        {"on a case footprint without a building",
         [](MineBarrier& t) {
             t.world_.Grid().GetCell(4, 4)->footprintByte = 11;
             return t.Landed({4, 4});
         },
         false},
        {"on scenery",
         [&](MineBarrier& t) {
             GameObjectClass* tree = place(t, 0, Category::Scenery, 1050, {4, 4});
             // The helper has given the tree to side 0. Taking the owner away makes the check deal
             // with an object that belongs to nobody.
             tree->owner = nullptr;
             return t.Landed({4, 4});
         },
         false},
        {"on an empty cell that a unit next to it is driving into",
         [&](MineBarrier& t) {
             GameObjectClass* tank = place(t, 1, Category::Vehicle, kTank, {5, 4});
             // The tank is an enemy and the cell is empty, yet the barrier is refused: a cell
             // being driven into counts as taken, unlike one where an enemy soldier stands.
             MapWorld::WalkTo(tank, {5, 4}, {4, 4});
             return t.Landed({4, 4});
         },
         false},
        {"off the map",
         [](MineBarrier& t) {
             // The map has 20 columns, so column 25 lies beyond its right edge.
             return t.Landed({25, 4});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map and barrier kind for every case.
        for (int32_t y = 0; y < 20; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                MapCellClass* cell = world_.Grid().GetCell(x, y);
                cell->RemoveAll();
                cell->footprintByte = 0;
                cell->terrainWords[0] = 1;
                cell->terrainWords[1] = 0;
            }
        }
        // Each barrier is taken out of the list before it is deleted, so the list never holds a
        // dead pointer, and the first object is fetched again on every turn because the list has
        // changed.
        while (GameObjectClass* old = Barriers()->GetFirstObject()) {
            Barriers()->objects.Remove(old);
            delete old;
        }
        // Would otherwise still point to the barrier just deleted. The new one is expected to
        // become primary.
        Barriers()->primaryBuilding = nullptr;
        GameObjectClass* mine = c.land(*this);
        // The mine itself carries the recording kind, so the barrier is laid through the player's
        // real kind 855.
        auto* mines =
            dynamic_cast<AlienMineKindClass*>(world_.Player(0)->GetObjectKind(Category::Weapon, 855));
        ASSERT_NE(mines, nullptr);
        mines->PlaceBarrier(mine);
        ASSERT_EQ(Barriers()->objects.GetCount(), c.laid ? 1 : 0);
        if (c.laid) {
            const GameObjectClass* barrier = Barriers()->GetFirstObject();
            EXPECT_EQ(barrier->category, Category::Building);
            EXPECT_EQ(barrier->kind, 316);
            EXPECT_EQ(barrier->owner, world_.Player(0));
            EXPECT_EQ(barrier->lifeState, LifeState::Alive) << "finished at once";
            EXPECT_EQ(barrier->order, kNoOrder);
            // The building's position is the corner of the cell, 96, not the centre at 108 where
            // the mine landed.
            EXPECT_EQ(barrier->posX, 4 * 24);
            EXPECT_EQ(barrier->posY, 4 * 24);
            EXPECT_EQ(Barriers()->primaryBuilding, barrier);
            EXPECT_TRUE(world_.Grid().GetCell(4, 4)->Contains(barrier)) << "its footprint is placed";
        }
    }
}

TEST_F(MineBarrier, TheMinesPassLaysTheBarrierOfAFinishedFlight)
{
    auto* mines = dynamic_cast<AlienMineKindClass*>(world_.Player(0)->GetObjectKind(Category::Weapon, 855));
    ASSERT_NE(mines, nullptr);
    WeaponRow(855)->Projectile = FlightModel::Curve;
    GameObjectClass* mine = nullptr;
    {
        // The inner block brings the catalog back before the passes start: the mine is made
        // without it, but laying the barrier needs the footprint entry it holds.
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        // Made directly instead of with Shoot, because this mine must belong to the real mine
        // kind, whose own pass both flies it and lays the barrier.
        mine = new GameObjectClass(900, Category::Weapon, 855, mines, 0, 2 * 24 + 12, 4 * 24 + 12, 1,
                                   world_.Player(0), OrderCode::Move, LifeState::Alive, 0, 0);
    }
    mine->targetX = 6 * 24 + 12;
    mine->targetY = 4 * 24 + 12;
    mines->AddToList(mine);
    // Stops at the first pass after which a barrier exists, since the mine is still read below.
    // The tick limit ends the loop if none is ever laid.
    for (int32_t tick = 0; tick < kMaxTicks && Barriers()->objects.GetCount() == 0; ++tick) {
        mines->RunAll();
    }
    ASSERT_EQ(Barriers()->objects.GetCount(), 1);
    EXPECT_EQ(mine->action, kActionRemove);
    // The mine was aimed at x = 156, the middle of column 6; the barrier starts at that cell's
    // left edge, 144.
    EXPECT_EQ(Barriers()->GetFirstObject()->posX, 6 * 24);
}

} // namespace
