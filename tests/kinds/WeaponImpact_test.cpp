// Projectile impacts: the damage and its kill accounting in every path that
// kills, and the root, area and beam impacts of the weapon kinds.
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/WeaponTable.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/weapons/WeaponKinds.h"
#include "map/MapCell.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::MapWorld;
using test::ScopedGlobal;

// Vehicle kind of the standard victim and of the shooter. Destroying an enemy one is worth 20
// points in the expected counts below.
constexpr int16_t kTank = 570;

// Builds the map text as height rows of width dots, so Land(10, 10) has cells 0 to 9 on both axes.
// Neither size may be negative, because the cast to size_t would turn it into a huge length.
std::vector<std::string> Land(int32_t width, int32_t height)
{
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

// Looks the row up in theGameData at the time of the call, so a test must have its DefaultGameData
// in scope first. The cast gives null when the row is not a weapon row, and callers dereference
// the result directly. The pointer leads to the shared row, which is how the area tests change
// DamageRange before an impact.
WeaponRowClass* WeaponRow(int16_t weapon)
{
    return dynamic_cast<WeaponRowClass*>(theGameData->GetRow(Category::Weapon, weapon));
}

// A projectile of the weapon owned by side 0 at pixel (x, y), fired by the shooter.
GameObjectClass* Projectile(MapWorld& world, int16_t weapon, int32_t x, int32_t y,
                            const GameObjectClass* shooter = nullptr)
{
    // The catalog is null only while the object is being made. The guard puts the earlier value
    // back on return, so the impact itself runs with the catalog the test had.
    ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
    // The projectile is not listed in a map cell here. A test that wants the impact to meet it
    // among the cell's objects has to list it itself, as the root impact test does.
    GameObjectClass* p = world.NewObject(Category::Weapon, weapon, x, y);
    // The shooter is recorded as player, category, kind and id, not as a pointer. It can be found
    // again only if it is in its player's kind list, so the tests pass an object made by Shooter()
    // and not by Place().
    if (shooter) {
        p->orderTargetPlayer = OwnerIdOf(shooter);
        p->orderTargetCategory = shooter->category;
        p->orderTargetKind = shooter->kind;
        p->orderTargetId = shooter->id;
    } else {
        // A player of -1 stands for no shooter. The other three fields are left as they were made.
        p->orderTargetPlayer = -1;
    }
    return p;
}

// An object of the side at the centre of the cell, listed there; without a sprite set, so its
// box is its centre.
GameObjectClass* Place(MapWorld& world, int side, int16_t category, int16_t kind, PointClass cell,
                       int16_t hitPoints = 100)
{
    ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
    GameObjectClass* o = world.Place(category, kind, cell);
    o->owner = world.Player(side);
    // With the default of 100, a single hit leaves 100 - damage, the form most expectations below
    // use. The killing tests pass the exact damage instead, so that one blow is just enough.
    o->hitPoints = hitPoints;
    return o;
}

// A tank of side 0 listed in its player's kind, so that projectiles can name it as their
// shooter; the kind owns it.
GameObjectClass* Shooter(MapWorld& world, PointClass cell)
{
    ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
    ObjectKindClass* tanks = world.Player(0)->GetObjectKind(Category::Vehicle, kTank);
    EXPECT_NE(tanks, nullptr);
    // The id is fixed at 1000, so a world should get one shooter at most. Cells are 24 pixels wide
    // and the position is the cell's centre: cell {2, 2} gives (60, 60).
    auto* o = new GameObjectClass(1000, Category::Vehicle, kTank, tanks, 0, cell.x * 24 + 12,
                                  cell.y * 24 + 12, 1, world.Player(0), kNoOrder, LifeState::Alive, 0, 0);
    o->hitPoints = 100;
    tanks->AddToList(o);
    // Being in the kind's list does not put the tank on the map. It must also be listed in its
    // cell, or an impact would miss it simply by not finding it and the checks that it is spared
    // would prove nothing.
    world.List(o, cell);
    return o;
}

// Every kind available to the Earth players of mission 1.
test::AvailabilityFixture EveryKind()
{
    // Each test keeps the result in a local declared before its worlds, so the kinds stay
    // available while objects are made and hit.
    return test::AvailabilityFixture({{1, 400, {"*"}}});
}

// One player's tallies, with losses first, then kills, then score. {0, 0, 1, 0, 20} means one
// enemy unit destroyed for 20 points and nothing lost. The defaulted comparison covers every
// field, so a death booked under the wrong heading fails as surely as one that is not booked.
struct Counts {
    int32_t unitsLost, buildingsLost, unitsDestroyed, buildingsDestroyed, score;
    bool operator==(const Counts&) const = default;
};

// Copies the tallies as they stand at the call, so it has to be called after the blow being
// checked.
Counts CountsOf(const PlayerClass* p)
{
    return {p->unitsLost, p->buildingsLost, p->unitsDestroyed, p->buildingsDestroyed, p->score};
}

// GoogleTest finds this by argument lookup and prints failures through it, for example {lost 1/0,
// destroyed 0/0, score 0}, where each pair is units/buildings.
std::ostream& operator<<(std::ostream& os, const Counts& c)
{
    return os << "{lost " << c.unitsLost << "/" << c.buildingsLost << ", destroyed " << c.unitsDestroyed
              << "/" << c.buildingsDestroyed << ", score " << c.score << "}";
}

// ---- Kill accounting --------------------------------------------------------------------------

// Every killing path through a projectile, each hitting an enemy tank in cell (4, 4) from a
// projectile of side 0 whose impact reaches it.
struct KillingPath {
    const char* name;
    int16_t weapon;
    // Called twice with the same projectile, which must therefore still exist after the first
    // impact. The lambdas that need a kind object make a temporary one, so nothing is carried over
    // in it between the two calls.
    std::function<void(GameObjectClass* projectile)> impact;
    bool atTargetPoint; // the beams: the impact is the target point, the centre elsewhere
};

// Each path gets its own world, so its tallies start from zero. The tank has exactly the weapon's
// damage as hit points: the first impact must bring it to 0 and count one death, and the second
// must change nothing.
TEST(WeaponImpact, EveryKillingPathCountsADeathOnce)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    const std::vector<KillingPath> paths = {
        {"root impact", 740, [](GameObjectClass* p) { ObjectKindClass().HitTarget(p); }, false},
        {"first hostile", 750, [](GameObjectClass* p) { ObjectKindClass::HitFirstHostile(p); }, false},
        {"bomb area", 810, [](GameObjectClass* p) { Weapon810KindClass().HitTarget(p); }, false},
        {"ShadowShark area", 910, [](GameObjectClass* p) { Weapon910KindClass().HitTarget(p); }, false},
        {"missile area", 830, [](GameObjectClass* p) { Weapon830KindClass().HitTarget(p); }, false},
        {"beam", 890, [](GameObjectClass* p) { Weapon890KindClass().HitTarget(p); }, true},
        {"lightning", 1030, [](GameObjectClass* p) { LightningKindClass().HitTarget(p); }, true},
    };
    for (const KillingPath& path : paths) {
        SCOPED_TRACE(path.name);
        MapWorld world(Land(10, 10));
        PlayerClass* own = world.Player(0);
        PlayerClass* enemy = world.Player(1);
        // Read from the game data so that the test holds whatever the weapon's strength is.
        const int16_t damage = WeaponRow(path.weapon)->DamagePower;
        // Without damage the tank would start with 0 hit points and be a wreck before the first
        // impact, so the test stops here.
        ASSERT_GT(damage, 0);
        GameObjectClass* tank = Place(world, 1, Category::Vehicle, kTank, {4, 4}, damage);
        const PointClass centre{4 * 24 + 12, 4 * 24 + 12};
        // The beams start at (12, 12) in cell (0, 0), far from the tank at (108, 108). They can
        // kill it only by striking at the target point set below, while the other weapons start on
        // the tank itself.
        GameObjectClass* p = path.atTargetPoint ? Projectile(world, path.weapon, 12, 12)
                                                : Projectile(world, path.weapon, centre.x, centre.y);
        p->targetX = static_cast<int16_t>(centre.x);
        p->targetY = static_cast<int16_t>(centre.y);

        path.impact(p);
        EXPECT_EQ(tank->hitPoints, 0);
        EXPECT_EQ(CountsOf(enemy), (Counts{1, 0, 0, 0, 0}));
        EXPECT_EQ(CountsOf(own), (Counts{0, 0, 1, 0, 20}));

        // The wreck is hit again before the removal pass takes it: nothing more is counted.
        path.impact(p);
        EXPECT_EQ(tank->hitPoints, 0);
        EXPECT_EQ(CountsOf(enemy), (Counts{1, 0, 0, 0, 0}));
        EXPECT_EQ(CountsOf(own), (Counts{0, 0, 1, 0, 20}));
    }
}

// The killing paths without a projectile, each killing an enemy tank of side 1 in cell (4, 4)
// with exactly its hit points: running over by a BigBowl, an Earth soldier's gunfire at the
// tank's cell, stranding when the cell turns to water (a death without an attacker).
struct DirectKillingPath {
    const char* name;
    int16_t hitPoints;
    // Receives the world because each path brings its own attacker or changes the ground. It runs
    // twice on the same victim, so it must also work on a wreck.
    std::function<void(MapWorld& world, GameObjectClass* victim)> kill;
    Counts attacker; // side 0's counts afterwards
};

// The counterpart of the test above for deaths that no projectile causes. Side 0's expected counts
// come from the table, because stranding has no attacker to credit.
TEST(WeaponImpact, EveryDirectKillingPathCountsADeathOnce)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    // The tank in the infantry case gets weapon 740's damage as its hit points, so a single shot
    // is just enough to kill it.
    const int16_t rifle = WeaponRow(740)->DamagePower;
    const std::vector<DirectKillingPath> paths = {
        {"crushing",
         50,
         [](MapWorld& world, GameObjectClass* victim) {
             GameObjectClass* bowl = Place(world, 0, Category::Vehicle, 724, {3, 4});
             // Crush answers 1 on the second run too, when the victim is already a wreck, so the
             // result does not say that a death was counted. The tallies have to show that.
             EXPECT_EQ(GameRuleClass::Crush(bowl, victim), 1);
         },
         {0, 0, 1, 0, 20}},
        {"infantry fire",
         rifle,
         [](MapWorld& world, GameObjectClass* victim) {
             GameObjectClass* soldier = Place(world, 0, Category::Infantry, 430, {1, 4});
             // The fields from here to anim.wrapped put the soldier straight into the state in
             // which a single InfantryFireStep call fires, without running the earlier steps of
             // the order.
             soldier->step = 177;
             soldier->action = 173;
             soldier->sequence = 25;
             soldier->targetX = victim->centreX;
             soldier->targetY = victim->centreY;
             soldier->anim.wrapped = 1;
             theOrderProcessor->InfantryFireStep(soldier);
         },
         {0, 0, 1, 0, 20}},
        {"stranding",
         30,
         [](MapWorld& world, GameObjectClass*) {
             // The ground is changed under a tank already standing there. The cell stays water for
             // the second run, which therefore finds the wreck stranded again.
             world.Grid().GetCell(4, 4)->terrainWords[0] = 2;
             GameRuleClass::KillStrandedInCell(4, 4);
         },
         {0, 0, 0, 0, 0}},
    };
    for (const DirectKillingPath& path : paths) {
        SCOPED_TRACE(path.name);
        MapWorld world(Land(10, 10));
        PlayerClass* own = world.Player(0);
        PlayerClass* enemy = world.Player(1);
        GameObjectClass* tank = Place(world, 1, Category::Vehicle, kTank, {4, 4}, path.hitPoints);
        path.kill(world, tank);
        EXPECT_EQ(tank->hitPoints, 0);
        EXPECT_EQ(CountsOf(enemy), (Counts{1, 0, 0, 0, 0}));
        EXPECT_EQ(CountsOf(own), path.attacker);

        // Again on the wreck: nothing more is counted.
        path.kill(world, tank);
        EXPECT_EQ(tank->hitPoints, 0);
        EXPECT_EQ(CountsOf(enemy), (Counts{1, 0, 0, 0, 0}));
        EXPECT_EQ(CountsOf(own), path.attacker);
    }
}

// Checks ApplyDamage directly, both its result and whom it credits. From 30 hit points, a blow of
// 29 leaves 1 and returns 0, a blow of 200 stops at 0 and returns 1, and a further 5 returns 0.
// The result is thus 1 only for the blow that kills.
TEST(WeaponImpact, KillAccountingByVictimAndOwners)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    struct Case {
        int16_t category;
        int16_t kind;
        int victimSide; // 0 own, 1 enemy, 2 an ally of side 0
        Counts victimOwner;
        Counts attacker;
    };
    const Case cases[] = {
        {Category::Infantry, 430, 1, {1, 0, 0, 0, 0}, {0, 0, 1, 0, 5}},
        {Category::AirCraft, 10, 1, {1, 0, 0, 0, 0}, {0, 0, 1, 0, 30}},
        {Category::Building, 100, 1, {0, 1, 0, 0, 0}, {0, 0, 0, 1, 40}},
        {Category::Vehicle, kTank, 1, {1, 0, 0, 0, 0}, {0, 0, 1, 0, 20}},
        {Category::SeaBuilding, 930, 1, {0, 1, 0, 0, 0}, {0, 0, 0, 1, 30}},
        // A destroyed ship gives a kill but no score.
        {Category::Ship, 970, 1, {1, 0, 0, 0, 0}, {0, 0, 1, 0, 0}},
        // Own and allied victims are losses of their owner only.
        {Category::Vehicle, kTank, 0, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {Category::Building, 100, 2, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << ", side " << c.victimSide);
        MapWorld world(Land(4, 4));
        PlayerClass* attacker = world.Player(0);
        world.Player(1);
        PlayerClass* ally = world.Player(2);
        // Has to come before the blows: the last case expects no kill and no score for side 0,
        // unlike the same building owned by side 1, which gives 40 points.
        attacker->AddAlly(ally);
        GameObjectClass* victim = Place(world, c.victimSide, c.category, c.kind, {1, 1}, 30);
        EXPECT_EQ(GameRuleClass::ApplyDamage(victim, 29, attacker), 0);
        EXPECT_EQ(victim->hitPoints, 1);
        EXPECT_EQ(GameRuleClass::ApplyDamage(victim, 200, attacker), 1) << "the blow that kills";
        EXPECT_EQ(victim->hitPoints, 0) << "not below 0";
        EXPECT_EQ(GameRuleClass::ApplyDamage(victim, 5, attacker), 0) << "a wreck dies once";
        EXPECT_EQ(CountsOf(victim->owner), c.victimOwner);
        // When side 0 destroys its own tank, the victim's owner and the attacker are the same
        // player, whose counts were checked just above.
        if (victim->owner != attacker) {
            EXPECT_EQ(CountsOf(attacker), c.attacker);
        }
    }
}

// ---- The root impact -------------------------------------------------------------------------

TEST(WeaponImpact, TheRootImpactSparesTheShooterAndReachesWhatThePointHits)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    MapWorld world(Land(6, 6));
    world.Player(1);
    const int16_t damage = WeaponRow(740)->DamagePower;
    // The shooter stands in the very cell and at the very point of the impact, so it can be spared
    // only for who it is, not for its distance.
    GameObjectClass* shooter = Shooter(world, {2, 2});
    GameObjectClass* enemy = Place(world, 1, Category::Vehicle, kTank, {2, 2});
    GameObjectClass* friendTank = Place(world, 0, Category::Vehicle, 580, {2, 2});
    // Listed in the cell but its box lies away from the impact point.
    GameObjectClass* aside = nullptr;
    {
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        // Its centre is (50, 68), still inside cell {2, 2}, which spans 48 to 71 on both axes, but
        // 10 pixels left of and 8 below the impact at (60, 60).
        aside = world.NewObject(Category::Vehicle, kTank, 2 * 24 + 2, 2 * 24 + 20);
    }
    aside->hitPoints = 100;
    // Listed so that the impact does come across it in the cell. Only the test of the point
    // against its box can then leave it out.
    world.List(aside, {2, 2});
    GameObjectClass* next = Place(world, 1, Category::Vehicle, kTank, {3, 2});
    GameObjectClass* p = Projectile(world, 740, 2 * 24 + 12, 2 * 24 + 12, shooter);
    // Puts the projectile among the objects of the cell it strikes, so the check that it does not
    // damage itself means something.
    world.List(p, {2, 2});

    ObjectKindClass().HitTarget(p);
    EXPECT_EQ(shooter->hitPoints, 100) << "the shooter is spared";
    EXPECT_EQ(enemy->hitPoints, 100 - damage);
    EXPECT_EQ(friendTank->hitPoints, 100 - damage) << "the root impact hits friends too";
    EXPECT_EQ(aside->hitPoints, 100);
    EXPECT_EQ(next->hitPoints, 100) << "one cell only";
    EXPECT_EQ(p->hitPoints, 100) << "the projectile is not its own target";
    // The hit enemy answers the shooter; a friend hit by it does not.
    EXPECT_EQ(enemy->order, 1011);
    // The enemy learns whom to answer from the shooter's identity stored in the projectile.
    EXPECT_EQ(enemy->orderTargetId, shooter->id);
    EXPECT_EQ(friendTank->order, kNoOrder);

    // Off the map the impact is clamped to the nearest cell.
    GameObjectClass* corner = Place(world, 1, Category::Building, 100, {5, 5});
    // The x of 148 lies beyond the map's 144 pixels, so column 6 becomes column 5 and the building
    // there is considered. The point itself is not moved: it is still measured from 148, which is
    // 16 away from the centre at 132.
    GameObjectClass* wide = Projectile(world, 740, 6 * 24 + 4, 5 * 24 + 12);
    ObjectKindClass().HitTarget(wide);
    EXPECT_EQ(corner->hitPoints, 100) << "16 pixels right of the centre is outside the building's reach";
    // Now x is 143, in column 5 without clamping and 11 pixels from the building's centre.
    wide->centreX = 5 * 24 + 23;
    ObjectKindClass().HitTarget(wide);
    EXPECT_EQ(corner->hitPoints, 100 - damage) << "within 12 pixels of a building's centre";
}

// The shooter and both enemies share one cell and one centre, so position cannot decide between
// them. The shooter is passed over although it was listed first, and the enemy placed earlier
// takes the hit, so the order of the Place calls matters here.
TEST(WeaponImpact, TheFirstHostileIsTheOnlyOneHit)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    MapWorld world(Land(6, 6));
    world.Player(1);
    const int16_t damage = WeaponRow(1020)->DamagePower;
    GameObjectClass* shooter = Shooter(world, {2, 2});
    GameObjectClass* first = Place(world, 1, Category::Vehicle, kTank, {2, 2});
    GameObjectClass* second = Place(world, 1, Category::Vehicle, kTank, {2, 2});
    GameObjectClass* p = Projectile(world, 1020, 2 * 24 + 12, 2 * 24 + 12, shooter);
    EXPECT_EQ(ObjectKindClass::HitFirstHostile(p), 1);
    EXPECT_EQ(shooter->hitPoints, 100) << "own objects are not hostile";
    EXPECT_EQ(first->hitPoints, 100 - damage);
    EXPECT_EQ(second->hitPoints, 100);

    GameObjectClass* empty = Projectile(world, 1020, 4 * 24 + 12, 4 * 24 + 12, shooter);
    // The result tells whether anything was hit: 1 above, 0 for a cell with no objects.
    EXPECT_EQ(ObjectKindClass::HitFirstHostile(empty), 0);
}

TEST(WeaponImpact, AnEarthSoldierHitTakesTheHitReaction)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    MapWorld world(Land(6, 6));
    world.Player(1);
    // All three soldiers stand on the impact point and are struck by the same impact. They differ
    // only in kind and in the counter they start with.
    GameObjectClass* soldier = Place(world, 1, Category::Infantry, 430, {2, 2});
    GameObjectClass* alien = Place(world, 1, Category::Infantry, 450, {2, 2});
    GameObjectClass* reacting = Place(world, 1, Category::Infantry, 440, {2, 2});
    // Any value other than 0 and 26 would do: it shows that the hit neither restarts nor clears a
    // counter already running.
    reacting->counter = 7;
    ObjectKindClass().HitTarget(Projectile(world, 740, 2 * 24 + 12, 2 * 24 + 12));
    EXPECT_EQ(soldier->counter, 26) << "without a game clock its value is 0, a multiple of 3";
    EXPECT_EQ(alien->counter, 0);
    EXPECT_EQ(reacting->counter, 7) << "a reaction under way is kept";
}

// ---- Area impacts ------------------------------------------------------------------------------

TEST(WeaponImpact, TheBombHitsEveryGroundObjectOfItsSquareOnce)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    MapWorld world(Land(8, 8));
    world.Player(1);
    // For this weapon the range counts cells. With 1, an impact in cell {3, 3} covers columns and
    // rows 2 to 4, so {2, 2} is a corner and {5, 3} is just outside. It must be set before the
    // impact reads it.
    WeaponRow(810)->DamageRange = 1;
    const int16_t damage = WeaponRow(810)->DamagePower;
    GameObjectClass* shooter = Shooter(world, {3, 3});
    GameObjectClass* friendTank = Place(world, 0, Category::Vehicle, 580, {4, 3});
    GameObjectClass* enemy = Place(world, 1, Category::Vehicle, kTank, {2, 2});
    GameObjectClass* far = Place(world, 1, Category::Vehicle, kTank, {5, 3});
    GameObjectClass* plane = Place(world, 1, Category::AirCraft, 30, {3, 4}); // 30 is always airborne
    GameObjectClass* wide = Place(world, 1, Category::Vehicle, kTank, {4, 4});
    // Cells {4, 4} and {3, 4} both lie in the square, so the tank is met twice. If each listing
    // counted, it would end at 100 - 2 * damage.
    world.List(wide, {3, 4}); // its frame covers a second cell of the square
    GameObjectClass* p = Projectile(world, 810, 3 * 24 + 12, 3 * 24 + 12, shooter);
    Weapon810KindClass().HitTarget(p);
    EXPECT_EQ(shooter->hitPoints, 100);
    EXPECT_EQ(friendTank->hitPoints, 100 - damage) << "own objects in the square are hit";
    EXPECT_EQ(enemy->hitPoints, 100 - damage) << "the corner of the square";
    EXPECT_EQ(far->hitPoints, 100);
    EXPECT_EQ(plane->hitPoints, 100) << "aircraft in the air are not reached";
    EXPECT_EQ(wide->hitPoints, 100 - damage) << "once, in the cell of its centre";

    // A square wholly off the map does nothing.
    GameObjectClass* edge = Place(world, 1, Category::Vehicle, kTank, {0, 0});
    // An x of -72 is column -3, so the square covers columns -4 to -2 and never touches the map.
    // Unlike the root impact, the bomb is not clamped to the nearest cell, which would have
    // brought it onto the tank at {0, 0}.
    Weapon810KindClass().HitTarget(Projectile(world, 810, -3 * 24, 12));
    EXPECT_EQ(edge->hitPoints, 100);
}

TEST(WeaponImpact, TheMissileAreaIsInWholeCellsAndHitsHostilesOnly)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    struct Case {
        uint8_t range;
        bool neighbourHit;
    };
    // For this weapon the range is in pixels and only whole cells of 24 count: 30 / 24 gives 1,
    // which reaches the diagonal neighbour, and 20 / 24 gives 0, which leaves just the cell of the
    // impact.
    for (const Case c : {Case{30, true}, Case{20, false}}) {
        // A uint8_t would be streamed as a character, so it is widened to show as a number in the
        // trace.
        SCOPED_TRACE(static_cast<int>(c.range));
        MapWorld world(Land(8, 8));
        world.Player(1);
        // The row is shared by both rounds, so the range is written anew in each.
        WeaponRow(830)->DamageRange = c.range;
        const int16_t damage = WeaponRow(830)->DamagePower;
        GameObjectClass* shooter = Shooter(world, {3, 3});
        GameObjectClass* friendTank = Place(world, 0, Category::Vehicle, 580, {3, 3});
        GameObjectClass* enemy = Place(world, 1, Category::Vehicle, kTank, {3, 3});
        // The same aircraft kind that the bomb passes over, here in the cell of the impact.
        GameObjectClass* plane = Place(world, 1, Category::AirCraft, 30, {3, 3});
        GameObjectClass* neighbour = Place(world, 1, Category::Vehicle, kTank, {4, 4});
        Weapon830KindClass().HitTarget(Projectile(world, 830, 3 * 24 + 12, 3 * 24 + 12, shooter));
        EXPECT_EQ(shooter->hitPoints, 100);
        EXPECT_EQ(friendTank->hitPoints, 100) << "hostile objects only";
        EXPECT_EQ(enemy->hitPoints, 100 - damage);
        EXPECT_EQ(plane->hitPoints, 100 - damage) << "airborne objects are reached";
        EXPECT_EQ(neighbour->hitPoints, c.neighbourHit ? 100 - damage : 100);
    }
}

TEST(WeaponImpact, ABeamHitsAtItsTargetPoint)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    MapWorld world(Land(8, 8));
    world.Player(1);
    const int16_t damage = WeaponRow(1030)->DamagePower;
    // Shares the projectile's own position (36, 36), so it would be the one damaged if the beam
    // struck where it starts instead of at its target, (156, 132).
    GameObjectClass* atMuzzle = Place(world, 1, Category::Vehicle, kTank, {1, 1});
    GameObjectClass* target = Place(world, 1, Category::Vehicle, kTank, {6, 5});
    GameObjectClass* p = Projectile(world, 1030, 1 * 24 + 12, 1 * 24 + 12);
    p->targetX = static_cast<int16_t>(target->centreX);
    p->targetY = static_cast<int16_t>(target->centreY);
    LightningKindClass().HitTarget(p);
    EXPECT_EQ(target->hitPoints, 100 - damage);
    EXPECT_EQ(atMuzzle->hitPoints, 100);
}

// The tests above call the impact classes directly. This one ties them to the weapon numbers: the
// table must hand out the matching class for each, which the dynamic casts check at run time.
TEST(WeaponImpact, TheWeaponTableMakesTheImpactKinds)
{
    const test::AvailabilityFixture kinds = EveryKind();
    test::DefaultGameData data;
    WeaponKindTableClass table;
    EXPECT_NE(dynamic_cast<Weapon810KindClass*>(table.GetKind(810)), nullptr);
    EXPECT_NE(dynamic_cast<Weapon910KindClass*>(table.GetKind(910)), nullptr);
    EXPECT_NE(dynamic_cast<Weapon830KindClass*>(table.GetKind(830)), nullptr);
    EXPECT_NE(dynamic_cast<Weapon890KindClass*>(table.GetKind(890)), nullptr);
    EXPECT_NE(dynamic_cast<LightningKindClass*>(table.GetKind(1030)), nullptr);
    // Weapon 740 must not get the bomb's area impact. The tests above use it with the root class.
    EXPECT_EQ(dynamic_cast<Weapon810KindClass*>(table.GetKind(740)), nullptr);
}

} // namespace
