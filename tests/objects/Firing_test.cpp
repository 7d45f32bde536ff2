// Firing: the projectiles each weapon makes (start point, column, angle, copied fire target,
// the aircraft lead, the Tornado's four), the launch effect once per shot, the shots that
// are skipped (an allied target, a missing weapon kind or row), firing ahead on every second
// call, and the after-shot test.
#include "core/Direction.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/WeaponTable.h"
#include "kinds/ObjectKind.h"
#include "map/FlightPath.h"
#include "map/MapWorld.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::MapWorld;
using test::ScopedGlobal;

constexpr PointClass kFire1{60, 60};
constexpr PointClass kFire2{70, 60};

// A kind whose objects fire from two fixed muzzles.
class MuzzleKind : public ObjectKindClass {
public:
    PointClass GetFirePoint(GameObjectClass*, int32_t weapon) override
    {
        return weapon == 1 ? kFire1 : kFire2;
    }
};

std::vector<std::string> Land(int32_t n)
{
    return std::vector<std::string>(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
}

PointClass Pt(int32_t x, int32_t y)
{
    return {x, y};
}
PointClass Centre(const SpriteObjectClass* o)
{
    return {o->centreX, o->centreY};
}
PointClass Aim(const GameObjectClass* o)
{
    return {o->targetX, o->targetY};
}

int32_t Facing(PointClass a, PointClass b, int32_t count)
{
    return DirectionClass().GetFacing(a, b, count);
}

// The default rows and kinds, a map, the pool, the effect list and the flight planner.
class Firing : public ::testing::Test {
protected:
    Firing() : world_(Land(20)) {}

    // An object of the side listed in its player's kind of (category, kind), centred at the
    // pixel, without a sprite set.
    GameObjectClass* Listed(int side, int16_t category, int16_t kind, PointClass at)
    {
        ScopedGlobal<SpriteCatalogClass*> frameless(theSpriteCatalog, nullptr);
        PlayerClass* owner = world_.Player(side);
        ObjectKindClass* kindObject = owner->GetObjectKind(category, kind);
        auto* o = new GameObjectClass(nextId_++, category, kind, kindObject, 0, at.x, at.y, 1, owner,
                                      kNoOrder, LifeState::Alive, 0, 0);
        if (kindObject) {
            kindObject->AddToList(o);
        } else {
            loose_.emplace_back(o); // a kind the availability rows leave out: unlisted
        }
        world_.List(o, {at.x / 24, at.y / 24});
        return o;
    }
    // A shooter of side 0 (kind 570) firing from kFire1 and kFire2, aiming at the target.
    GameObjectClass* Shooter(GameObjectClass* target)
    {
        GameObjectClass* s = Listed(0, Category::Vehicle, 570, {48, 60});
        s->kindObject = &muzzles_;
        s->column = 5;
        s->layer2Column = 22;
        s->targetPlayer = OwnerIdOf(target);
        s->targetCategory = target->category;
        s->targetKind = target->kind;
        s->targetId = target->id;
        return s;
    }
    // The projectiles of the weapon that side 0 has in flight, in list order.
    std::vector<GameObjectClass*> Flying(int16_t weapon)
    {
        std::vector<GameObjectClass*> out;
        const KindObjectListClass& list = world_.Player(0)->GetObjectKind(Category::Weapon, weapon)->objects;
        for (auto pos = list.GetHeadPosition(); pos;) {
            out.push_back(list.GetNext(pos));
        }
        return out;
    }

    test::AvailabilityFixture kinds_{{{1, 400, {"*"}}}};
    test::DefaultGameData data_;
    MapWorld world_;
    MuzzleKind muzzles_;
    std::unique_ptr<ObjectPoolClass> pool_ = std::make_unique<ObjectPoolClass>();
    ScopedGlobal<ObjectPoolClass*> poolSet_{theObjectPool, pool_.get()};
    std::unique_ptr<EffectListClass> effects_ = std::make_unique<EffectListClass>();
    ScopedGlobal<EffectListClass*> effectsSet_{theEffectList, effects_.get()};
    std::unique_ptr<FlightPathClass> planner_ = std::make_unique<FlightPathClass>(2, 8);
    ScopedGlobal<FlightPathClass*> plannerSet_{theFlightPath, planner_.get()};
    std::vector<std::unique_ptr<GameObjectClass>> loose_;
    uint32_t nextId_ = 100;
};

// One shot of each weapon from slot 1 (slot 2 where said) at a tank 140 pixels east of the
// first muzzle. `start` 1 or 2 names the muzzle; `column` -1 is a facing among 24 to the
// target, else the value; `angle` says whether firedAhead holds the flight angle.
struct ShotCase {
    const char* name;
    int16_t weapon;
    int32_t slot;
    uint8_t volleyShots;
    int start;
    int32_t column;
    bool copiesTarget;
    bool angle;
};

// The shooter's column is 5 and its turret column 22 (which the 830 maps to 1).
const ShotCase kShots[] = {
    {"Rifle", 740, 1, 0, 1, 0, false, true},
    {"RifleSecondSlot", 740, 2, 0, 2, 0, false, true},
    {"MachineGun", 750, 1, 0, 1, 0, false, false},
    {"Tomahawk", 760, 1, 0, 1, 5, true, false},
    {"Laser", 780, 1, 0, 1, 0, false, false},
    {"Patriot", 800, 1, 0, 1, -1, true, false},
    {"VolleyFirst", 820, 2, 0, 1, 22, true, false},
    {"VolleyLater", 820, 1, 1, 2, 22, true, false},
    {"AntiAir", 830, 1, 0, 1, 1, false, false},
    {"Beam", 890, 1, 0, 1, 0, true, false},
    {"Lightning", 1030, 1, 0, 1, 0, true, false},
    {"ShadowSharkFirst", 915, 2, 0, 1, 0, true, false},
    {"ShadowSharkLater", 915, 1, 2, 2, 0, true, false},
    {"AlienGun", 840, 1, 0, 1, 0, false, true},
    {"Typhoon", 1040, 2, 0, 2, 0, false, true},
};

class FiringTable : public Firing, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(FiringTable, OneShotMakesItsProjectile)
{
    const ShotCase& c = GetParam();
    GameObjectClass* tank = Listed(1, Category::Vehicle, 570, {200, 60});
    GameObjectClass* s = Shooter(tank);
    s->volleyShots = c.volleyShots;
    GameRuleClass::FireWeapon(s, tank, c.weapon, c.slot);

    const std::vector<GameObjectClass*> shots = Flying(c.weapon);
    ASSERT_EQ(shots.size(), 1u);
    const GameObjectClass* p = shots[0];
    const PointClass start = c.start == 1 ? kFire1 : kFire2;
    const PointClass aim{tank->centreX, tank->centreY};
    EXPECT_EQ(Centre(p), start);
    EXPECT_EQ(Aim(p), aim);
    EXPECT_EQ(p->column, c.column < 0 ? Facing(start, aim, 24) : c.column);
    EXPECT_EQ(p->category, Category::Weapon);
    EXPECT_EQ(p->kind, c.weapon);
    EXPECT_EQ(p->order, 1000);
    EXPECT_EQ(p->owner, s->owner);
    EXPECT_EQ(p->lifeState, LifeState::Alive);
    EXPECT_EQ(p->hitPoints, 100) << "the weapon rows' default";
    // Every projectile names its shooter.
    EXPECT_EQ(p->orderTargetPlayer, OwnerIdOf(s));
    EXPECT_EQ(p->orderTargetCategory, s->category);
    EXPECT_EQ(p->orderTargetKind, s->kind);
    EXPECT_EQ(p->orderTargetId, s->id);
    EXPECT_EQ(p->targetId == tank->id && p->targetPlayer == OwnerIdOf(tank), c.copiesTarget);
    if (c.angle) {
        EXPECT_EQ(p->firedAhead, Facing(start, aim, 360));
    }
    if (c.weapon == 915) {
        EXPECT_EQ(p->firedAhead, s->column) << "the launch facing";
    }
    if (c.weapon == 750) {
        EXPECT_EQ(p->counter, Facing(start, aim, 8));
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, FiringTable, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

// The anti-air weapons lead a flying aircraft by five points of its path; a landed one
// without a path, and any weapon without the lead, aim at its centre.
TEST_F(Firing, AntiAirLeadsAMovingAircraft)
{
    struct Case {
        int16_t weapon;
        bool leads;
    };
    const Case cases[] = {{750, true}, {780, true}, {830, true}, {740, false}, {800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        GameObjectClass* plane = world_.NewObject(Category::AirCraft, 10, 300, 120);
        plane->owner = world_.Player(1);
        GameObjectClass* s = Shooter(plane);
        plane->pathX = new int32_t[10];
        plane->pathY = new int32_t[10];
        plane->pathPoints = 10;
        for (int i = 0; i < 10; ++i) {
            plane->pathX[i] = 300 + 8 * i;
            plane->pathY[i] = 120 + i;
        }
        plane->pathIndex = 2;
        GameRuleClass::FireWeapon(s, plane, c.weapon, 1);
        const GameObjectClass* p = Flying(c.weapon).back();
        EXPECT_EQ(Aim(p), c.leads ? Pt(356, 127) : Pt(300, 120));

        // Landed, without a path: the centre.
        plane->FreePointPath();
        GameRuleClass::FireWeapon(s, plane, c.weapon, 1);
        const GameObjectClass* q = Flying(c.weapon).back();
        EXPECT_NE(p, q);
        EXPECT_EQ(Aim(q), Pt(300, 120));
    }
}

// A Tornado shot: one projectile at the target and three outward from the mount point (here
// the shooter's draw position, (48, 60)): from the second muzzle, and from the mirror images
// of both muzzles through the mount, each flying [ShotRange] pixels on; one launch effect.
TEST_F(Firing, ATornadoShotSendsFourAndOneLaunchEffect)
{
    GameObjectClass* tank = Listed(1, Category::Vehicle, 570, {200, 60});
    GameObjectClass* s = Shooter(tank);
    const auto* row = dynamic_cast<const WeaponRowClass*>(theGameData->GetRow(Category::Weapon, 1020));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->WhenFiredAnimationId, 5410) << "the default row has a launch effect";
    const int32_t r = row->ShotRange;
    GameRuleClass::FireWeapon(s, tank, 1020, 1);

    const std::vector<GameObjectClass*> shots = Flying(1020);
    ASSERT_EQ(shots.size(), 4u);
    const PointClass starts[4] = {kFire1, kFire2, {36, 60}, {26, 60}};
    const PointClass ends[4] = {{200, 60}, {70 + r, 60}, {36 - r, 60}, {26 - r, 60}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const GameObjectClass* p = shots[static_cast<size_t>(i)];
        EXPECT_EQ(Centre(p), starts[i]);
        EXPECT_EQ(Aim(p), ends[i]);
        EXPECT_EQ(p->firedAhead, Facing(starts[i], ends[i], 360));
        EXPECT_EQ(p->orderTargetId, s->id);
        EXPECT_NE(p->targetId, tank->id) << "the Tornado copies no fire target";
    }
    ASSERT_EQ(theEffectList->GetCount(), 1);
    auto* flash = static_cast<EffectClass*>(theEffectList->GetHead());
    EXPECT_EQ(flash->effectKind, 5410);
    EXPECT_EQ(Centre(flash), starts[3]) << "at the last projectile";

    // Another shot from the same place does not stack a second flash there.
    GameRuleClass::FireWeapon(s, tank, 1020, 1);
    EXPECT_EQ(Flying(1020).size(), 8u);
    EXPECT_EQ(theEffectList->GetCount(), 1);
}

// FireAtTarget fires both weapons of the row, drops an allied target without firing, and
// fires nothing for a shooter whose owner lacks the weapon kind or a weapon without a row.
TEST_F(Firing, SkippedShots)
{
    GameObjectClass* tank = Listed(1, Category::Vehicle, 570, {200, 60});
    GameObjectClass* s = Shooter(tank);
    GameRuleClass::FireAtTarget(s);
    EXPECT_EQ(Flying(770).size(), 1u) << "the tank's [Weapon1]";

    world_.Player(0)->AddAlly(world_.Player(1));
    GameRuleClass::FireAtTarget(s);
    EXPECT_EQ(s->targetPlayer, kNoTargetPlayer) << "an allied target is dropped";
    EXPECT_EQ(Flying(770).size(), 1u);
    world_.Player(0)->RemoveAlly(world_.Player(1));

    // A weapon id without a row or a kind, and a shooter without an owner.
    GameRuleClass::FireWeapon(s, tank, 745, 1);
    GameObjectClass* stray = world_.NewObject(Category::Vehicle, 570, 48, 60);
    stray->owner = nullptr;
    GameRuleClass::FireWeapon(stray, tank, 770, 1);
    EXPECT_EQ(Flying(770).size(), 1u);
    EXPECT_EQ(pool_->freeProjectiles.GetCount(), kPoolInitialProjectiles - 1);

    // A projectile never fires.
    GameRuleClass::FireAtTarget(Flying(770)[0]);
    EXPECT_EQ(Flying(770).size(), 1u);
}

// The geometry helpers.
TEST(FiringGeometry, ExtendAndMirror)
{
    EXPECT_EQ(GameRuleClass::MirrorPoint({10, 20}, {13, 16}), Pt(7, 24));
    EXPECT_EQ(GameRuleClass::ExtendPoint({0, 0}, {10, 0}, 30), Pt(40, 0));
    EXPECT_EQ(GameRuleClass::ExtendPoint({0, 0}, {0, 10}, 30), Pt(0, 40));
    EXPECT_EQ(GameRuleClass::ExtendPoint({10, 10}, {10, 0}, 5), Pt(10, -5));
}

// ---- Firing ahead -------------------------------------------------------------------------

// A moving tank (8 directions, no turret) facing east at a hostile tank 3 cells ahead: the
// first call fires, the next only clears the flag, the third fires again.
class FiringAhead : public Firing {
protected:
    void SetUp() override
    {
        set_.reset(test::NewPlainSet(2, 8, 1, 24, 24, 12, 12));
        row_ = theGameData->GetRow(Category::Vehicle, 570);
        row_->Autoattackrange = 144;
        enemy_ = Listed(1, Category::Vehicle, 570, {5 * 24 + 12, 5 * 24 + 12});
        tank_ = Listed(0, Category::Vehicle, 570, {2 * 24 + 12, 5 * 24 + 12});
        tank_->spriteSet = set_.get();
        tank_->column = static_cast<int16_t>(Facing({0, 0}, {100, 0}, 8));
        tank_->action = 1;
        tank_->ticksSinceVolley = 1000;
        GameRuleClass::SetPositionFromCentre(tank_);
        GameRuleClass::UpdateDrawPosition(tank_);
        ASSERT_EQ(tank_->centreX, 2 * 24 + 12);
    }

    std::unique_ptr<SpriteSetClass> set_;
    DataRowClass* row_ = nullptr;
    GameObjectClass* enemy_ = nullptr;
    GameObjectClass* tank_ = nullptr;
};

TEST_F(FiringAhead, FiresOnEverySecondCall)
{
    tank_->targetPlayer = kNoTargetPlayer;
    EXPECT_EQ(GameRuleClass::AutoFireAhead(tank_), 1);
    EXPECT_EQ(tank_->firedAhead, 1);
    ASSERT_EQ(Flying(770).size(), 1u);
    EXPECT_EQ(Flying(770)[0]->targetX, enemy_->centreX) << "fired at the object ahead";
    EXPECT_EQ(tank_->targetPlayer, kNoTargetPlayer) << "the fire target is restored";
    EXPECT_EQ(tank_->ticksSinceVolley, 0) << "[Ammo] 1: the volley is over";
    EXPECT_EQ(GameRuleClass::HasFiredAhead(tank_), 1);

    EXPECT_EQ(GameRuleClass::AutoFireAhead(tank_), 0);
    EXPECT_EQ(tank_->firedAhead, 0);
    EXPECT_EQ(Flying(770).size(), 1u);

    tank_->ticksSinceVolley = 1000;
    EXPECT_EQ(GameRuleClass::AutoFireAhead(tank_), 1);
    EXPECT_EQ(Flying(770).size(), 2u);
}

// What keeps the tank from firing ahead, one change at a time.
class HoldsFire : public FiringAhead, public ::testing::WithParamInterface<const char*> {};

TEST_P(HoldsFire, NothingIsFired)
{
    const std::string change = GetParam();
    if (change == "NotReloaded") {
        tank_->ticksSinceVolley = 0;
    } else if (change == "FacingAway") {
        tank_->column = static_cast<int16_t>((tank_->column + 4) % 8);
    } else if (change == "AnAllyAhead") {
        world_.Player(0)->AddAlly(world_.Player(1));
    } else if (change == "BeyondTheShotRange") {
        dynamic_cast<WeaponRowClass*>(theGameData->GetRow(Category::Weapon, 770))->ShotRange = 40;
    } else if (change == "NeverAttacksOnItsOwn") {
        row_->Autoattackrange = -1;
    } else if (change == "AnAircraft") {
        tank_->category = Category::AirCraft;
    }
    EXPECT_EQ(GameRuleClass::AutoFireAhead(tank_), 0);
    EXPECT_EQ(Flying(770).size(), 0u);
    EXPECT_EQ(tank_->firedAhead, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, HoldsFire,
                         ::testing::Values("NotReloaded", "FacingAway", "AnAllyAhead", "BeyondTheShotRange",
                                           "NeverAttacksOnItsOwn", "AnAircraft"));

TEST(FiringAheadFlag, HasFiredAhead)
{
    struct Case {
        int16_t action;
        int16_t firedAhead;
        int result;
        int16_t flagAfter;
    };
    const Case cases[] = {{1, 1, 1, 1},   {1, 0, 0, 0},   {0, 1, 0, 0},
                          {122, 1, 1, 0}, {122, 0, 1, 0}, {128, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << "/" << c.firedAhead);
        GameObjectClass o(1, Category::Vehicle, 570, nullptr, c.action, 0, 0, 1, nullptr, kNoOrder,
                          LifeState::Alive, 0, 0);
        o.firedAhead = c.firedAhead;
        EXPECT_EQ(GameRuleClass::HasFiredAhead(&o), c.result);
        EXPECT_EQ(o.firedAhead, c.flagAfter);
    }
}

} // namespace

// ---- Combat actions -----------------------------------------------------------------------

namespace {

// A unit of the default rows on a plain sprite set of `actions` sequences of 8 directions
// (with a turret layer, sequence 4, from 5 sequences on), its centre at the pixel; the
// animation stands at a step start.
class CombatActions : public Firing {
protected:
    GameObjectClass* Unit(int side, int16_t category, int16_t kind, PointClass at, int32_t actions)
    {
        GameObjectClass* o = Listed(side, category, kind, at);
        sets_.emplace_back(test::NewPlainSet(actions, 8, 3, 24, 24, 12, 12));
        o->spriteSet = sets_.back().get();
        o->centreX = static_cast<int16_t>(at.x);
        o->centreY = static_cast<int16_t>(at.y);
        GameRuleClass::SetPositionFromCentre(o);
        GameRuleClass::UpdateDrawPosition(o);
        GameRuleClass::SetAnimation(o, o->sequence, o->column);
        return o;
    }
    static void Aim(GameObjectClass* o, const GameObjectClass* target)
    {
        o->targetPlayer = OwnerIdOf(target);
        o->targetCategory = target->category;
        o->targetKind = target->kind;
        o->targetId = target->id;
    }
    // The column among 8 from the object's centre toward the point.
    static int16_t Toward(const GameObjectClass* o, PointClass p)
    {
        return static_cast<int16_t>(Facing(Centre(o), p, 8));
    }

    std::vector<std::unique_ptr<SpriteSetClass>> sets_;
};

} // namespace

// A ground point exactly [Autoattackrange] away is attacked; one pixel further, nothing.
TEST_F(CombatActions, AttackPointRangeIsInclusive)
{
    const DataRowClass* row = theGameData->GetRow(Category::Vehicle, 570);
    for (const int32_t extra : {0, 1}) {
        SCOPED_TRACE(extra);
        GameObjectClass* tank = Unit(0, Category::Vehicle, 570, {60, 60}, 4);
        tank->step = 177;
        tank->targetX = static_cast<int16_t>(60 + row->Autoattackrange + extra);
        tank->targetY = 60;
        tank->column = static_cast<int16_t>((Toward(tank, ::Aim(tank)) + 4) % 8);
        theOrderProcessor->AttackPointStep(tank);
        EXPECT_EQ(tank->action != 0, extra == 0);
        if (extra == 0) {
            EXPECT_EQ(tank->action, 114) << "facing away: it turns";
            EXPECT_EQ(tank->sequence, 1);
        }
    }
    // Buildings attack no ground point.
    GameObjectClass* lab = Listed(0, Category::Building, 100, {100, 100});
    lab->targetX = 100;
    lab->targetY = 100;
    theOrderProcessor->AttackPointStep(lab);
    EXPECT_EQ(lab->action, 0);
}

// The Hover aims with its body: facing the point and reloaded, it fires at once (128); not
// reloaded it waits (112); facing elsewhere it turns (114); no stance sequence.
TEST_F(CombatActions, TheHoverTakesNoStance)
{
    struct Case {
        bool facing;
        bool reloaded;
        int16_t action;
    };
    for (const Case c : {Case{true, true, 128}, Case{true, false, 112}, Case{false, true, 114}}) {
        GameObjectClass* hover = Unit(0, Category::AirCraft, 50, {120, 120}, 4);
        hover->step = 177;
        hover->targetX = 300;
        hover->targetY = 120;
        hover->sequence = 1;
        const int16_t toward = Toward(hover, {300, 120});
        hover->column = c.facing ? toward : static_cast<int16_t>((toward + 4) % 8);
        hover->ticksSinceVolley = c.reloaded ? 1000 : 0;
        theOrderProcessor->TakeAttackStance(hover);
        EXPECT_EQ(hover->action, c.action);
        EXPECT_EQ(hover->sequence, 1);
    }
    // Another unit deploys first: the stance sequence, action 137.
    GameObjectClass* tank = Unit(0, Category::Vehicle, 570, {120, 120}, 9);
    tank->step = 177;
    theOrderProcessor->TakeAttackStance(tank);
    EXPECT_EQ(tank->action, 137);
    EXPECT_EQ(tank->sequence, 8);
}

// In action 139 the aim is reached one step after the column matched, and only on a step at
// which the stance animation wrapped.
TEST_F(CombatActions, TheStanceAimsTheStepAfterFacing)
{
    GameObjectClass* enemy = Unit(1, Category::Vehicle, 570, {300, 60}, 9);
    GameObjectClass* cobra = Unit(0, Category::Vehicle, 570, {60, 60}, 9);
    Aim(cobra, enemy);
    cobra->step = 110;
    cobra->sequence = 8;
    const int16_t wanted = Toward(cobra, Centre(enemy));
    cobra->column = static_cast<int16_t>((wanted + 1) % 8);
    cobra->action = 139;
    cobra->ticksSinceVolley = 1000;
    cobra->anim.wrapped = 1;
    theOrderProcessor->AttackStanceTurnStep(cobra);
    EXPECT_EQ(cobra->column, wanted);
    EXPECT_EQ(cobra->action, 139) << "not on the turning step";
    cobra->anim.wrapped = 0;
    theOrderProcessor->AttackStanceTurnStep(cobra);
    EXPECT_EQ(cobra->action, 139) << "faced, but the stance has not wrapped";
    cobra->anim.wrapped = 1;
    theOrderProcessor->AttackStanceTurnStep(cobra);
    EXPECT_EQ(cobra->action, 128);
    EXPECT_EQ(cobra->anim.GetFrame(), cobra->anim.frameCount - 1) << "the stance is held";
}

// Firing on the move never fires on two paced steps in a row; a target that became an ally
// is dropped without a shot.
TEST_F(CombatActions, FiringOnTheMoveEverySecondStep)
{
    GameObjectClass* enemy = Unit(1, Category::Vehicle, 570, {150, 60}, 4);
    GameObjectClass* tank = Unit(0, Category::Vehicle, 570, {60, 60}, 4);
    Aim(tank, enemy);
    tank->column = Toward(tank, Centre(enemy));
    tank->action = 1;
    const int expected[] = {1, 1, 2, 2, 3};
    for (const int shots : expected) {
        tank->ticksSinceVolley = 1000;
        theOrderProcessor->AimAndFireTurret(tank);
        EXPECT_EQ(Flying(770).size(), static_cast<size_t>(shots));
    }
    world_.Player(0)->AddAlly(world_.Player(1));
    tank->firedAhead = 0;
    theOrderProcessor->AimAndFireTurret(tank);
    EXPECT_EQ(tank->targetPlayer, kNoTargetPlayer);
    EXPECT_EQ(Flying(770).size(), 3u);
}

// A turret turns one step toward the target before it fires, then recoils.
TEST_F(CombatActions, TheTurretTurnsFirst)
{
    GameObjectClass* enemy = Unit(1, Category::Vehicle, 570, {150, 60}, 5);
    GameObjectClass* tank = Unit(0, Category::Vehicle, 570, {60, 60}, 5);
    ASSERT_EQ(GameRuleClass::HasSequence(tank, 4), 1);
    Aim(tank, enemy);
    tank->layer2Sequence = 4;
    const int16_t wanted = Toward(tank, Centre(enemy));
    tank->layer2Column = static_cast<int16_t>((wanted + 1) % 8);
    tank->ticksSinceVolley = 1000;
    theOrderProcessor->AimAndFireTurret(tank);
    EXPECT_EQ(tank->layer2Column, wanted);
    EXPECT_EQ(Flying(770).size(), 0u);
    theOrderProcessor->AimAndFireTurret(tank);
    EXPECT_EQ(Flying(770).size(), 1u);
    EXPECT_EQ(tank->firedAhead, 1);
}

// A turret building out of range stops (1003); in range and aimed it fires or reloads by the
// building row's [Reloadtime].
TEST_F(CombatActions, TurretBuildingsCheckTheirTarget)
{
    GameObjectClass* turret = Unit(1, Category::Building, 120, {60, 60}, 4);
    GameObjectClass* near = Unit(0, Category::Vehicle, 570, {120, 60}, 4);
    Aim(turret, near);
    turret->column = Toward(turret, Centre(near));
    turret->ticksSinceVolley = 1000;
    theOrderProcessor->CheckAttackTarget(turret);
    EXPECT_EQ(turret->action, 128);
    turret->ticksSinceVolley = 0;
    theOrderProcessor->CheckAttackTarget(turret);
    EXPECT_EQ(turret->action, 112) << "[Reloadtime] of the building row";

    GameObjectClass* far = Unit(0, Category::Vehicle, 570, {460, 60}, 4);
    Aim(turret, far);
    turret->volleyShots = 1;
    theOrderProcessor->CheckAttackTarget(turret);
    EXPECT_EQ(turret->order, 1003);
    EXPECT_EQ(turret->volleyShots, 0);
}

// A guard whose kept place is out of range goes back to it (1063); with the attacker alive it
// keeps moving; in range it aims.
TEST_F(CombatActions, Guarding)
{
    GameObjectClass* enemy = Unit(1, Category::Vehicle, 570, {140, 60}, 4);
    GameObjectClass* tank = Unit(0, Category::Vehicle, 570, {60, 60}, 4);
    Aim(tank, enemy);
    tank->step = 186;
    tank->goalCellX = 18;
    tank->goalCellY = 2;
    tank->targetX = 400;
    tank->targetY = 60;
    theOrderProcessor->GuardStep(tank);
    EXPECT_EQ(tank->order, 1000) << "the attacker lives: on with the move";
    tank->order = kNoOrder;
    tank->targetPlayer = kNoTargetPlayer;
    theOrderProcessor->GuardStep(tank);
    EXPECT_EQ(tank->order, 1000) << "1063 is stored as a move";
    EXPECT_EQ(tank->pendingStep, 184);

    tank->order = kNoOrder;
    Aim(tank, enemy);
    tank->goalCellX = 5;
    tank->goalCellY = 2;
    tank->column = Toward(tank, Centre(enemy));
    tank->ticksSinceVolley = 1000;
    theOrderProcessor->GuardStep(tank);
    EXPECT_EQ(tank->action, 128);
}

// An Earth soldier's volley of [Ammo] 3 hits the target at once with the rifle's damage on
// each of three wraps, then goes back to its step; its kill is counted once.
TEST_F(CombatActions, InfantryGunfire)
{
    DataRowClass* row = theGameData->GetRow(Category::Infantry, 430);
    row->Ammo = 3;
    const uint8_t rifle =
        dynamic_cast<WeaponRowClass*>(theGameData->GetRow(Category::Weapon, 740))->DamagePower;
    ASSERT_GT(rifle, 0);
    GameObjectClass* enemy = Unit(1, Category::Vehicle, 570, {150, 60}, 4);
    enemy->hitPoints = static_cast<int16_t>(2 * rifle + 1);
    GameObjectClass* soldier = Unit(0, Category::Infantry, 430, {60, 60}, 26);
    Aim(soldier, enemy);
    soldier->step = 110;
    soldier->action = 173;
    soldier->sequence = 25;
    for (int wrap = 1; wrap <= 3; ++wrap) {
        SCOPED_TRACE(wrap);
        theOrderProcessor->InfantryFireStep(soldier);
        EXPECT_EQ(soldier->volleyShots, wrap - 1) << "no wrap, no shot";
        soldier->anim.wrapped = 1;
        theOrderProcessor->InfantryFireStep(soldier);
        soldier->anim.wrapped = 0;
        EXPECT_EQ(enemy->hitPoints, std::max(0, 2 * rifle + 1 - wrap * rifle));
    }
    EXPECT_EQ(soldier->volleyShots, 0) << "the volley ended after the third wrap";
    EXPECT_EQ(soldier->ticksSinceVolley, 0);
    EXPECT_NE(soldier->action, 173);
    EXPECT_EQ(world_.Player(1)->unitsLost, 1);
    EXPECT_EQ(world_.Player(0)->unitsDestroyed, 1);
    EXPECT_EQ(world_.Player(0)->score, 20);
    EXPECT_EQ(enemy->order, 1011) << "a human's idle tank answers the soldier";
    EXPECT_EQ(enemy->orderTargetId, soldier->id);

    // Without the rifle's row the gunfire hits nothing.
    GameObjectClass* other = Unit(1, Category::Vehicle, 570, {150, 100}, 4);
    other->hitPoints = 50;
    Aim(soldier, other);
    soldier->action = 173;
    soldier->sequence = 25;
    {
        ScopedGlobal<GameDataClass*> noRows(theGameData, nullptr);
        soldier->anim.wrapped = 1;
        theOrderProcessor->InfantryFireStep(soldier);
    }
    EXPECT_EQ(other->hitPoints, 50);
}
