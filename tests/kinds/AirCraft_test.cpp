// Aircraft in flight on a small map of land with the default content's rows: destination
// marks keep two helicopters apart, a Cobra sent home lands on its pad after turning to the
// landing facing, a Falcon flies out and back onto its pad, a drop run releases at most five
// soldiers (also when its target cell lies off the map), an attack flies to a far target, and
// the pad and bay factories put their products where their tables say and launch them.
#include "core/Direction.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/BuildingKind.h"
#include "kinds/aircraft/AirCraftKinds.h"
#include "kinds/buildings/AirCraftFactories.h"
#include "map/CellSearch.h"
#include "map/FlightPath.h"
#include "map/MapWorld.h"
#include "media/DrawPrimitives.h"
#include "objects/BaySlot.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "support/TestDisplay.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::MapWorld;
using test::ScopedGlobal;

constexpr int32_t kDirections = 24;
constexpr int32_t kSequences = 5;
// theHalfFrameRate 15 / (speed 0 + 15): every tick is an animation step.
constexpr int16_t kEveryTick = 15;
constexpr int32_t kMaxTicks = 3000;

std::vector<std::string> Land(int32_t width, int32_t height)
{
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

// 24 directions in sequences 0 to 4 (sequence 4 no second layer) of 24 x 24 frames with the
// hot spot in the middle; the first fire point of every frame at `muzzle`.
SpriteSetClass* NewAircraftSet(PointClass muzzle = {12, 12})
{
    auto* set = new SpriteSetClass;
    set->compressionKind = kSpriteNoCompression;
    set->actionCount = kSequences;
    set->actionKinds = {0, 1, 2, 0, 0};
    set->directionCounts.assign(kSequences, kDirections);
    set->frameCounts.assign(kSequences, std::vector<uint32_t>(kDirections, 1));
    set->frames.resize(kSequences);
    for (int32_t s = 0; s < kSequences; ++s) {
        set->frames[s].resize(kDirections);
        for (int32_t d = 0; d < kDirections; ++d) {
            SpriteFrameClass frame(24, 24);
            frame.hotSpotX = 12;
            frame.hotSpotY = 12;
            frame.animationRate = kEveryTick;
            frame.muzzle1X = static_cast<int16_t>(muzzle.x);
            frame.muzzle1Y = static_cast<int16_t>(muzzle.y);
            set->frames[s][d].push_back(std::move(frame));
        }
    }
    return set;
}

class AirWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int16_t kind : {10, 20, 30, 40, 50, 60}) {
            theSpriteCatalog->AddRow(Category::AirCraft);
            theSpriteCatalog->Put(Category::AirCraft, kind, NewAircraftSet());
        }
        // The factories' first fire point lies 36 pixels right of and below their draw point.
        theSpriteCatalog->AddRow(Category::Building);
        theSpriteCatalog->Put(Category::Building, 300, NewAircraftSet({36, 36}));
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
        SpriteIdEntrySource ufo = test::FootprintEntry("BuildingDb", "m_UfoFactory", 4, 3);
        ufo.xOffset = -6;
        ufo.yOffset = -10;
        const std::vector<uint8_t> bytes =
            WriteSpriteIdFile({{test::FootprintEntry("InfantryDb", "m_EarthSoldier", 1, 1),
                                test::FootprintEntry("InfantryDb", "m_AlienSoldier", 1, 1),
                                test::FootprintEntry("AirCraftDb", "m_Falcon", 1, 1),
                                test::FootprintEntry("AirCraftDb", "m_Cobra", 1, 1), ufo}});
        std::string error;
        ASSERT_EQ(theSpriteCatalog->spriteIdTable->Parse(bytes.data(), bytes.size(), &error), 1) << error;
    }
    void TearDown() override
    {
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = nullptr;
    }

    // The Earth player, or the Vizidu one (network id 9) for the Vizidu kinds.
    PlayerClass* Owner(int16_t kind = 0)
    {
        const bool vizidu =
            kind == 40 || kind == 50 || kind == 60 || kind == 65 || kind == 230 || kind == 450;
        if (!vizidu) {
            return world_.Player(0);
        }
        if (!alien_) {
            PlayerSetupRecord record;
            record.playerCode = PlayerKind::AlienPlayer;
            record.networkId = 9;
            record.name = "V";
            record.sideCode = Side::Vizidu;
            record.colour = 2;
            alien_ = new PlayerClass(record);
            thePlayerList->AddTail(alien_);
        }
        return alien_;
    }
    ObjectKindClass* Kind(int16_t category, int16_t kind)
    {
        return Owner(kind)->GetObjectKind(category, kind);
    }

    // An aircraft of the kind standing idle with its centre in the middle of the cell.
    GameObjectClass* Aircraft(int16_t kind, PointClass cell)
    {
        ObjectKindClass* kinds = Kind(Category::AirCraft, kind);
        EXPECT_NE(kinds, nullptr);
        auto* o = new GameObjectClass(nextId_++, Category::AirCraft, kind, kinds, 0, cell.x * 24, cell.y * 24,
                                      1, Owner(kind), kNoOrder, LifeState::Alive, 0, 0);
        o->hitPoints = 100;
        kinds->AddToList(o);
        return o;
    }
    // A finished building of the kind whose draw point is the cell's corner, listed in the
    // cells of a 3 x 3 block from there.
    GameObjectClass* Factory(int16_t kind, PointClass cell)
    {
        ObjectKindClass* kinds = Kind(Category::Building, kind);
        EXPECT_NE(kinds, nullptr);
        auto* o = new GameObjectClass(nextId_++, Category::Building, kind, kinds, 0, cell.x * 24 + 12,
                                      cell.y * 24 + 12, 1, Owner(kind), kNoOrder, LifeState::Alive, 0, 0);
        kinds->AddToList(o);
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                world_.List(o, {cell.x + x, cell.y + y});
            }
        }
        return o;
    }
    static void Link(GameObjectClass* aircraft, GameObjectClass* home, uint8_t pad)
    {
        aircraft->links->AddTail(NewReferenceTo(home));
        home->links->AddTail(NewReferenceTo(aircraft));
        aircraft->slotIndex = pad;
    }
    // One world tick of the aircraft: the marks cleared, the kind's marks, the update.
    void Tick(const std::vector<GameObjectClass*>& aircraft)
    {
        theAirCraftOrderProcessor->ClearDestinationMarks();
        for (GameObjectClass* o : aircraft) {
            if (GameRuleClass::IsAirborne(o)) {
                theAirCraftOrderProcessor->AddDestinationMark(o->goalCellX, o->goalCellY);
            }
        }
        for (GameObjectClass* o : aircraft) {
            theAirCraftOrderProcessor->Update(o);
        }
    }
    // Ticks until the aircraft stands (order 1001, action 0) or leaves the game; the ticks.
    int32_t FlyUntilDone(GameObjectClass* o, std::vector<int16_t>* columns = nullptr)
    {
        for (int32_t tick = 1; tick <= kMaxTicks; ++tick) {
            Tick({o});
            if (columns && o->action != 0) {
                columns->push_back(o->column);
            }
            if ((o->action == 0 && o->order == kNoOrder) || o->action == kActionRemove) {
                return tick;
            }
        }
        return kMaxTicks;
    }

    test::DefaultGameData data_;
    MapWorld world_{Land(30, 30)};
    // The skirmish mission: every kind of a side is available.
    ScopedGlobal<int32_t> mission_{theMissionNumber, 1000};
    PlayerClass* alien_ = nullptr;
    FlightPathClass planner_{2, 8};
    ScopedGlobal<FlightPathClass*> plannerSet_{theFlightPath, &planner_};
    std::unique_ptr<ObjectPoolClass> pool_ = std::make_unique<ObjectPoolClass>();
    ScopedGlobal<ObjectPoolClass*> poolSet_{theObjectPool, pool_.get()};
    CellSearchClass search_;
    ScopedGlobal<CellSearchClass*> searchSet_{theCellSearch, &search_};
    RandomClass random_{1, 1, 24};
    ScopedGlobal<RandomClass*> randomSet_{theRandom, &random_};
    ScopedGlobal<int32_t> halfRate_{theHalfFrameRate, 15};
    ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    TickCounterClass clock_{100};
    ScopedGlobal<TickCounterClass*> clockSet_{theGameClock, &clock_};
    uint32_t nextId_ = 1000;
};

PointClass CellOf(const GameObjectClass* o)
{
    return {o->centreX / 24, o->centreY / 24};
}

// Two Cobras ordered to one point in the same tick: the first one's mark reserves its cell,
// so the second one takes another; both get there.
TEST_F(AirWorld, TwoCobrasSentToOnePointTakeDifferentCells)
{
    GameObjectClass* a = Aircraft(20, {3, 3});
    GameObjectClass* b = Aircraft(20, {4, 3});
    const int16_t x = 15 * 24 + 12;
    const int16_t y = 15 * 24 + 12;
    theOrderProcessor->GiveOrder(a, OrderCode::Move, x, y, nullptr);
    theOrderProcessor->GiveOrder(b, OrderCode::Move, x, y, nullptr);
    Tick({a, b});
    EXPECT_EQ(a->action, AirAction::TakingOff) << "on the ground: a take-off";
    EXPECT_EQ(PointClass(a->goalCellX, a->goalCellY), PointClass(15, 15));
    EXPECT_NE(PointClass(b->goalCellX, b->goalCellY), PointClass(15, 15));
    for (int32_t tick = 0; tick < kMaxTicks && (a->action != 0 || b->action != 0); ++tick) {
        Tick({a, b});
    }
    EXPECT_EQ(CellOf(a), PointClass(15, 15));
    EXPECT_EQ(CellOf(b), PointClass(b->goalCellX, b->goalCellY));
    EXPECT_NE(CellOf(a), CellOf(b));
}

// A Cobra ordered onto its own airfield flies to its pad, turns to the landing facing and
// holds it for four steps on the last point of its path, the pad, before it stands
// (action 0).
TEST_F(AirWorld, ACobraSentHomeLandsOnItsPadFacingTheLandingDirection)
{
    GameObjectClass* factory = Factory(300, {20, 20});
    GameObjectClass* cobra = Aircraft(20, {5, 5});
    for (uint8_t pad : {uint8_t{1}, uint8_t{3}}) {
        cobra->links->DeleteAll();
        factory->links->DeleteAll();
        Link(cobra, factory, pad);
        theOrderProcessor->GiveOrder(cobra, OrderCode::Move, factory->centreX, factory->centreY, nullptr);
        const PointClass padPoint{factory->drawX + 36 + thePadOffsets[pad].x,
                                  factory->drawY + 36 + thePadOffsets[pad].y};
        // The landing facing: from (0, 0) toward (10, 10) among 24.
        const int16_t landing = static_cast<int16_t>(DirectionClass().GetFacing({0, 0}, {10, 10}, 24));
        // Ticks spent on the pad facing the landing direction.
        int32_t held = 0;
        int32_t tick = 0;
        for (; tick < kMaxTicks && !(cobra->action == 0 && cobra->order == kNoOrder); ++tick) {
            const int16_t before = cobra->column;
            const bool flying = cobra->action != 0;
            Tick({cobra});
            if (flying && PointClass(cobra->centreX, cobra->centreY) == padPoint) {
                held += cobra->column == landing && before == landing ? 1 : 0;
            }
        }
        ASSERT_LT(tick, kMaxTicks);
        EXPECT_EQ(PointClass(cobra->centreX, cobra->centreY), padPoint) << "pad " << int{pad};
        EXPECT_EQ(cobra->column, landing);
        EXPECT_EQ(held, 4) << "four steps facing the landing direction on the last point";
        EXPECT_EQ(cobra->sequence, 0);
        cobra->centreX = 5 * 24 + 12;
        cobra->centreY = 5 * 24 + 12;
        GameRuleClass::SetPositionFromCentre(cobra);
        cobra->pathIndex = 0;
    }
}

// A hovering aircraft whose landing cell is taken starts a new take-off to the same point.
TEST_F(AirWorld, ABlockedLandingCellStartsANewTakeOff)
{
    GameObjectClass* cobra = Aircraft(20, {3, 3});
    theOrderProcessor->GiveOrder(cobra, OrderCode::Move, 12 * 24 + 12, 8 * 24 + 12, nullptr);
    Tick({cobra});
    const PointClass goal{cobra->goalCellX, cobra->goalCellY};
    int32_t tick = 0;
    while (cobra->action != AirAction::Landing && tick++ < kMaxTicks) {
        Tick({cobra});
    }
    ASSERT_EQ(cobra->action, AirAction::Landing);
    GameObjectClass* tank = world_.Place(Category::Vehicle, 570, goal);
    tank->owner = Owner();
    while (cobra->action == AirAction::Landing && tick++ < kMaxTicks) {
        Tick({cobra});
    }
    EXPECT_EQ(cobra->action, AirAction::TakingOff);
    EXPECT_EQ(cobra->pathIndex, 0);
    EXPECT_NE(PointClass(cobra->goalCellX, cobra->goalCellY), goal) << "a free cell near the same point";
}

// A Falcon ordered to a point flies there and back onto its pad and ends idle on it.
TEST_F(AirWorld, AFalconFliesOutAndBackOntoItsPad)
{
    GameObjectClass* factory = Factory(300, {10, 10});
    const uint8_t pad = 2;
    const PointClass padPoint{factory->drawX + 36 + thePadOffsets[pad].x,
                              factory->drawY + 36 + thePadOffsets[pad].y};
    GameObjectClass* falcon = Aircraft(10, {0, 0});
    falcon->centreX = static_cast<int16_t>(padPoint.x);
    falcon->centreY = static_cast<int16_t>(padPoint.y);
    GameRuleClass::SetPositionFromCentre(falcon);
    Link(falcon, factory, pad);
    theOrderProcessor->GiveOrder(falcon, OrderCode::Move, 22 * 24, 4 * 24, nullptr);
    bool passed = false;
    for (int32_t tick = 0;
         tick < kMaxTicks && !(falcon->action == 0 && falcon->order == kNoOrder && tick > 1); ++tick) {
        Tick({falcon});
        passed =
            passed || (std::abs(falcon->centreX - 22 * 24) < 8 && std::abs(falcon->centreY - 4 * 24) < 8);
    }
    EXPECT_TRUE(passed) << "it passes over the point";
    EXPECT_EQ(falcon->action, 0);
    EXPECT_EQ(PointClass(falcon->centreX, falcon->centreY), padPoint);
    EXPECT_EQ(falcon->step, 0);
}

// The drop run of a SuperFortress releases one soldier an animation step while a seat is
// free within 6 cells of the target, never more than five; the run ends with its removal.
// Its target cell off this small map is held on it.
TEST_F(AirWorld, ADropRunReleasesAtMostFiveSoldiers)
{
    struct Case {
        const char* name;
        PointClass target; // cell
    };
    const Case cases[] = {{"on the map", {14, 14}}, {"off the map", {53, 27}}, {"off the top edge", {40, 0}}};
    for (const Case& c : cases) {
        ObjectKindClass* soldiers = Kind(Category::Infantry, 430);
        ASSERT_NE(soldiers, nullptr);
        const int32_t before = soldiers->objects.GetCount();
        ObjectKindClass* bombers = Kind(Category::AirCraft, 30);
        auto* b = new GameObjectClass(nextId_++, Category::AirCraft, 30, bombers, 0, -24, 14 * 24, 1, Owner(),
                                      OrderCode::Move, LifeState::Arriving, 0,
                                      static_cast<int16_t>(c.target.x * 24 + 12),
                                      static_cast<int16_t>(c.target.y * 24 + 12), 0);
        bombers->AddToList(b);
        theOrderProcessor->GiveOrder(b, 1053, b->targetX, b->targetY, nullptr);
        Tick({b});
        EXPECT_EQ(b->step, AirStep::DropRun) << c.name;
        EXPECT_TRUE(GameRuleClass::IsCellOnMap(b->targetX, b->targetY)) << c.name;
        EXPECT_TRUE(GameRuleClass::IsCellOnMap(b->targetX, b->targetY + 2)) << c.name;
        EXPECT_LT(FlyUntilDone(b), kMaxTicks) << c.name;
        EXPECT_EQ(b->action, kActionRemove) << c.name;
        EXPECT_EQ(b->slotIndex, 5) << c.name;
        EXPECT_EQ(soldiers->objects.GetCount() - before, 5) << c.name;
        for (GameObjectClass* s : soldiers->objects) {
            EXPECT_EQ(s->action, 39) << c.name;
            EXPECT_EQ(s->sequence, 39) << c.name;
        }
    }
}

// ---- The factories ---------------------------------------------------------------------------

// The aircraft factory's product stands on the cell of its first fire point, faces by its
// pad (a Cobra always 0), and both keep the pad and count 8 for the lift; the links are
// appended to, not replaced. A pad outside 0 to 3 makes nothing.
TEST_F(AirWorld, TheAircraftFactoryPutsItsProductOnThePadWithThePadsFacing)
{
    GameObjectClass* factory = Factory(300, {10, 10});
    auto* kind = static_cast<AirCraftFactoryKindClass*>(factory->kindObject);
    struct Case {
        int16_t kind;
        int16_t pad;
        int16_t facing;
    };
    // A Cobra is given facing 0 on every pad, which the object's constructor replaces with
    // the start facing of the hovering kinds (toward theFacingReferencePoint).
    const int16_t start =
        static_cast<int16_t>(DirectionClass().GetFacing({0, 0}, theFacingReferencePoint, 24));
    const Case cases[] = {{10, 0, 14}, {10, 1, 8}, {10, 2, 2}, {10, 3, 20}, {20, 3, start}, {20, 0, start}};
    for (const Case& c : cases) {
        BuildItemClass* item = Owner(c.kind)->FindBuildItem(Category::AirCraft, c.kind);
        ASSERT_NE(item, nullptr);
        item->pad = c.pad;
        factory->buildItem = item;
        const int32_t links = factory->links->GetCount();
        ASSERT_EQ(kind->SpawnProduct(factory), 1);
        GameObjectClass* product = item->object;
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->column, c.facing) << c.kind << " pad " << c.pad;
        EXPECT_EQ(product->lifeState, LifeState::Arriving);
        EXPECT_EQ(product->slotIndex, c.pad);
        EXPECT_EQ(factory->slotIndex, c.pad);
        EXPECT_EQ(product->counter, 8);
        EXPECT_EQ(factory->counter, 8);
        EXPECT_EQ(factory->links->GetCount(), links + 1);
        EXPECT_EQ(GameRuleClass::GetLinkedObject(product), factory);
        // The cell of the fire point (draw point (252, 252) + 36) is (12, 12); a 1 x 1 entry
        // stands its sprite at the cell corner.
        EXPECT_EQ(PointClass(product->posX, product->posY), PointClass(12 * 24, 12 * 24));
    }
    BuildItemClass* item = Owner()->FindBuildItem(Category::AirCraft, 10);
    item->pad = 4;
    item->object = nullptr;
    factory->buildItem = item;
    EXPECT_EQ(kind->SpawnProduct(factory), 0);
    EXPECT_EQ(item->object, nullptr);
}

// The UFO factory puts its product in the item's bay: the cell corner (position less its
// sprite-id offset) plus a UfoFighter's or any other kind's bay offset; the bay's product
// flag tells which.
TEST_F(AirWorld, TheUfoFactoryPutsItsProductInItsBay)
{
    GameObjectClass* factory = Factory(230, {10, 10});
    auto* kind = static_cast<UfoFactoryKindClass*>(factory->kindObject);
    struct Case {
        int16_t kind;
        int16_t bay;
        PointClass offset;
        int16_t flag;
    };
    const Case cases[] = {
        {40, 2, {101, 26}, 0}, {50, 2, {102, 29}, 1}, {40, 0, {20, 65}, 0}, {60, 3, {87, 85}, 1}};
    for (const Case& c : cases) {
        BuildItemClass* item = Owner(c.kind)->FindBuildItem(Category::AirCraft, c.kind);
        ASSERT_NE(item, nullptr);
        item->pad = c.bay;
        factory->buildItem = item;
        ASSERT_EQ(kind->SpawnProduct(factory), 1) << c.kind;
        GameObjectClass* product = item->object;
        const PointClass corner{factory->posX + 6, factory->posY + 10};
        EXPECT_EQ(PointClass(product->posX, product->posY),
                  PointClass(corner.x + c.offset.x, corner.y + c.offset.y))
            << c.kind << " bay " << c.bay;
        // Facing 0, which the constructor replaces for the hovering kinds.
        const int16_t start =
            static_cast<int16_t>(DirectionClass().GetFacing({0, 0}, theFacingReferencePoint, 24));
        EXPECT_EQ(product->column, c.kind == 60 ? 0 : start);
        EXPECT_EQ(product->slotIndex, c.bay);
        ASSERT_NE(FindBay(factory, c.bay), nullptr);
        EXPECT_EQ(FindBay(factory, c.bay)->productFlag, c.flag);
        EXPECT_EQ(FindBay(factory, c.bay)->bayState, BayState::Empty);
    }
}

// The UFO factory's launch: with its door open (action 21) the item's bay shows it launching
// until the second animation wraps; then the bay is launched for good, the product alive and
// the factory idle. A launched bay stays so.
TEST_F(AirWorld, TheUfoFactoryLaunchesFromItsBay)
{
    GameObjectClass* factory = Factory(230, {10, 10});
    auto* kind = static_cast<UfoFactoryKindClass*>(factory->kindObject);
    BuildItemClass* item = Owner(40)->FindBuildItem(Category::AirCraft, 40);
    item->pad = 1;
    factory->buildItem = item;
    ASSERT_EQ(kind->SpawnProduct(factory), 1);
    GameObjectClass* product = item->object;
    factory->action = 21;
    factory->anim2.Reset(kEveryTick, 3);
    std::vector<int16_t> states;
    for (int32_t tick = 0; tick < 10 && factory->action == 21; ++tick) {
        factory->anim2.Step();
        kind->CombatStep(factory);
        states.push_back(FindBay(factory, 1)->bayState);
    }
    EXPECT_EQ(states, (std::vector<int16_t>{21, 21, 160}));
    EXPECT_EQ(factory->action, 0);
    EXPECT_EQ(product->lifeState, LifeState::Alive);
    EXPECT_EQ(FindBay(factory, 0)->bayState, BayState::Empty) << "only the item's bay";
    factory->anim2.Step();
    kind->CombatStep(factory);
    EXPECT_EQ(FindBay(factory, 1)->bayState, BayState::Launched);
}

// The beacon rests 50 steps, then runs its column up to the last and down to 0 twice.
TEST_F(AirWorld, TheUfoFactoryBeaconRunsUpAndDownTwice)
{
    GameObjectClass* factory = Factory(230, {10, 10});
    auto* kind = static_cast<UfoFactoryKindClass*>(factory->kindObject);
    // A set whose beacon (sequence 19) has 3 columns.
    factory->spriteSet = NewAircraftSet();
    factory->spriteSet->actionCount = 20;
    factory->spriteSet->actionKinds.resize(20, 0);
    factory->spriteSet->directionCounts.resize(20, 0);
    factory->spriteSet->frameCounts.resize(20);
    factory->spriteSet->frames.resize(20);
    factory->spriteSet->directionCounts[19] = 3;
    factory->anim2.Reset(kEveryTick, 1);
    std::vector<int16_t> beacon;
    for (int32_t step = 0; step < 70; ++step) {
        factory->anim2.Step();
        kind->CombatStep(factory);
        if (step >= 49) {
            beacon.push_back(factory->bestDistance);
        }
    }
    // Up 0, 1, 2, held at the last, down to 0 (held once where it turns), up again, down
    // and off (-1), then resting.
    const std::vector<int16_t> expected{-1, 0, 1,  2,  2,  1,  0,  0,  1,  2, 2,
                                        1,  0, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(beacon, expected) << ::testing::PrintToString(beacon);
    delete factory->spriteSet;
    factory->spriteSet = nullptr;
}

// FindFreePad skips a linked aircraft whose pad number lies outside 0 to 3; a factory with a
// free pad qualifies only while alive and not on step 9.
TEST_F(AirWorld, FreePadsIgnoreBadPadNumbersAndUnfinishedFactories)
{
    GameObjectClass* factory = Factory(300, {10, 10});
    GameObjectClass* odd = Aircraft(10, {1, 1});
    Link(odd, factory, 7);
    GameObjectClass* first = Aircraft(10, {2, 1});
    Link(first, factory, 0);
    EXPECT_EQ(BuildingKindClass::FindFreePad(factory), 1);
    auto* factories = static_cast<BuildingKindClass*>(factory->kindObject);
    EXPECT_EQ(factories->FindObjectWithFreePad(), factory);
    factory->lifeState = LifeState::Arriving;
    EXPECT_EQ(factories->FindObjectWithFreePad(), nullptr) << "under construction";
    factory->lifeState = LifeState::Alive;
    factory->step = 9;
    EXPECT_EQ(factories->FindObjectWithFreePad(), nullptr);
}

// ---- Drawing ---------------------------------------------------------------------------------

// A hovering aircraft taking off with a take-off segment end of -1, or landing with one past
// the path's end, draws without dividing by 0; one standing on the last point of its landing
// path draws its shadow straight under its body.
TEST_F(AirWorld, TheShadowShrinkNeverDividesByZero)
{
    test::BackBuffer screen(0);
    GameObjectClass* hover = Aircraft(50, {5, 5});
    // Frames with pixels, so that the body and the shadow show.
    for (auto& direction : hover->spriteSet->frames[0]) {
        for (SpriteFrameClass& f : direction) {
            const std::vector<uint8_t> pixels(24 * 24, 200);
            f.pixelImage->SetPixels(pixels.data(), 24 * 24);
        }
    }
    hover->spriteSet->frames[0][0][0].shadowWidthPercent = 100;
    hover->spriteSet->frames[0][0][0].shadowHeightPercent = 100;
    GameRuleClass::UpdateDrawPosition(hover);
    const MapWindowView window{{0, 0, 640, 480}, {0, 0}};
    hover->action = AirAction::TakingOff;
    hover->seatX = -1;
    hover->kindObject->Draw(hover, window);
    EXPECT_GT(screen.CountNot(0), 0);
    hover->action = AirAction::Landing;
    hover->pathPoints = 0;
    hover->seatX = 1;
    hover->kindObject->Draw(hover, window);
    EXPECT_TRUE(screen.GuardsIntact());
    // On the last point of its landing path the shadow lies under the body: the tint shows
    // nowhere beside the body's 24 x 24 square.
    screen.Fill(0);
    const int32_t points[2] = {0, 0};
    delete[] hover->pathX;
    delete[] hover->pathY;
    hover->pathX = new int32_t[1]{points[0]};
    hover->pathY = new int32_t[1]{points[1]};
    hover->pathPoints = 1;
    hover->pathIndex = 0;
    hover->kindObject->Draw(hover, window);
    EXPECT_EQ(screen.CountNot(0), 24 * 24);
}

} // namespace

// An aircraft told to attack a building far off, standing where it last landed, flies to the
// building and comes within its weapon's range; the Falcon and the UfoFighter fire on their
// pass within that range of it.
TEST_F(AirWorld, AnAttackFliesToItsFarTargetAndFires)
{
    for (int16_t kind : {10, 20, 40, 50}) {
        const bool vizidu = kind == 40 || kind == 50;
        GameObjectClass* home = Factory(vizidu ? 230 : 300, {2, 2});
        GameObjectClass* target = Factory(vizidu ? 300 : 230, {24, 24});
        GameObjectClass* aircraft = Aircraft(kind, {3, 6});
        Link(aircraft, home, 0);
        aircraft->ticksSinceVolley = 60000;
        const int16_t range = GameRuleClass::GetWeaponRange(aircraft);
        ASSERT_GT(range, 0) << kind;
        theOrderProcessor->GiveOrder(aircraft, OrderCode::Attack, target->centreX, target->centreY, target);
        int32_t nearest = 1 << 30;
        bool fired = false;
        for (int32_t tick = 0; tick < kMaxTicks; ++tick) {
            const uint16_t since = aircraft->ticksSinceVolley;
            Tick({aircraft});
            const int32_t dx = aircraft->centreX - target->centreX;
            const int32_t dy = aircraft->centreY - target->centreY;
            nearest = std::min(nearest, dx * dx + dy * dy);
            const bool shot = aircraft->volleyShots > 0 || aircraft->ticksSinceVolley < since;
            fired = fired || (shot && dx * dx + dy * dy <= range * range);
            if (tick > 1 && aircraft->action == 0 && aircraft->order == kNoOrder) {
                break;
            }
        }
        EXPECT_LE(nearest, range * range) << "kind " << kind;
        if (kind == 10 || kind == 40) {
            EXPECT_TRUE(fired) << "kind " << kind;
        }
        aircraft->action = kActionRemove;
    }
}

// A helicopter at the end of an attack approach (step 110) eight cells above the map, or over
// the middle of a lake nine cells wide, sent back to the point where it stands (as after its
// volley from an attack place there), lands on land on the map; so does one whose approach
// from that point reaches its landing segment there, where it takes its stance, finds its
// target gone and is sent back.
TEST_F(AirWorld, AHelicopterWithNowhereToLandAroundItsPointLandsNearby)
{
    for (int32_t y = 10; y < 19; ++y) {
        for (int32_t x = 10; x < 19; ++x) {
            world_.Grid().GetCell(x, y)->terrainWords[0] = 2; // water
        }
    }
    enum class Start { Stance, FlightEnd, Approach };
    const PointClass places[] = {{12 * 24 + 12, -200}, {14 * 24 + 12, 14 * 24 + 12}};
    for (const PointClass& place : places) {
        for (int16_t kind : {20, 50}) {
            for (Start start : {Start::Stance, Start::FlightEnd, Start::Approach}) {
                SCOPED_TRACE("kind " + std::to_string(kind) + " from " + std::to_string(place.x) + "," +
                             std::to_string(place.y) +
                             (start == Start::Stance      ? " in its stance"
                              : start == Start::FlightEnd ? " at its flight's end"
                                                          : " on its approach"));
                GameObjectClass* aircraft = Aircraft(kind, {0, 0});
                aircraft->centreX = static_cast<int16_t>(place.x);
                aircraft->centreY = static_cast<int16_t>(place.y);
                GameRuleClass::SetPositionFromCentre(aircraft);
                aircraft->pathIndex = 1; // in the air
                if (start == Start::FlightEnd) {
                    // A flight over, standing on its last point, still in action 1.
                    planner_.PlanFlight(aircraft, aircraft->centreX, aircraft->centreY, aircraft->centreX,
                                        aircraft->centreY, 8, 0, -20);
                    aircraft->pathIndex = static_cast<int16_t>(aircraft->pathPoints - 1);
                    aircraft->action = AirAction::Flying;
                }
                if (start == Start::Approach) {
                    // An approach of three cells to its attack place, the target gone meanwhile.
                    planner_.PlanFlight(aircraft, aircraft->centreX, aircraft->centreY,
                                        static_cast<int16_t>(aircraft->centreX + 3 * 24), aircraft->centreY,
                                        8, 0, -20);
                    aircraft->action = AirAction::Flying;
                }
                aircraft->step = 110;
                aircraft->targetX = aircraft->centreX;
                aircraft->targetY = aircraft->centreY;
                if (start != Start::Approach) {
                    theOrderProcessor->GiveOrder(aircraft, OrderCode::Move, aircraft->centreX,
                                                 aircraft->centreY, nullptr);
                }
                FlyUntilDone(aircraft);
                const PointClass cell{aircraft->centreX / 24, aircraft->centreY / 24};
                const bool onMap = GameRuleClass::IsCellOnMap(cell.x, cell.y) != 0;
                EXPECT_TRUE(onMap) << aircraft->centreX << "," << aircraft->centreY;
                EXPECT_TRUE(onMap && world_.Grid().GetCell(cell.x, cell.y)->terrainWords[0] == 1)
                    << "on land";
                EXPECT_EQ(aircraft->action, 0);
                aircraft->action = kActionRemove;
            }
        }
    }
}

// A helicopter attacking an aircraft that hovers above the map, whose target dies while it is
// on its way, comes to rest on the map: it neither hangs in the air nor stays above the map.
TEST_F(AirWorld, AHelicopterWhoseTargetAboveTheMapDiesComesToRest)
{
    for (int16_t kind : {20, 50}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        GameObjectClass* target = Aircraft(kind == 50 ? 20 : 50, {0, 0});
        target->centreX = 12 * 24 + 12;
        target->centreY = -60;
        GameRuleClass::SetPositionFromCentre(target);
        target->pathIndex = 1; // in the air
        GameObjectClass* aircraft = Aircraft(kind, {14, 6});
        aircraft->ticksSinceVolley = 60000;
        theOrderProcessor->GiveOrder(aircraft, OrderCode::Attack, target->centreX, target->centreY, target);
        for (int32_t tick = 0; tick < 3000; ++tick) {
            Tick({aircraft});
        }
        target->action = kActionRemove;
        FlyUntilDone(aircraft);
        const PointClass cell{aircraft->centreX / 24, aircraft->centreY / 24};
        EXPECT_TRUE(aircraft->centreY >= 0 && GameRuleClass::IsCellOnMap(cell.x, cell.y))
            << aircraft->centreX << "," << aircraft->centreY;
        EXPECT_EQ(aircraft->action, 0);
        EXPECT_EQ(aircraft->order, kNoOrder);
        aircraft->action = kActionRemove;
    }
}
