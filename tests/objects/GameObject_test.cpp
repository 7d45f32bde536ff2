// Game objects: the defaults of both constructors, the kinds that start differently, and
// what the destructor gives back to the pools; the object pool and the path finder's pools.
#include "core/Globals.h"
#include "data/GameData.h"
#include "map/PathFinder.h"
#include "map/PathNode.h"
#include "map/Waypoint.h"
#include "objects/BaySlot.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/PointNode.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests build game objects through three constructors and compare the fields each one leaves, then
// destroy them and compare free counts to see what went back to the pools. Make supplies fixed
// arguments, so a test passes only what it is about. The fixture sets a cell size of 24 x 24 and a
// sprite catalogue but no game data, pool or path finder, and several expected values depend on
// that. Destructor tests therefore install their own pools first, and must delete each object
// while those pools still stand. The last tests use the object pool and the path finder directly,
// without the fixture.
class ObjectFixture : public ::testing::Test {
protected:
    // A unit or structure made with the main constructor.
    std::unique_ptr<GameObjectClass> Make(int16_t category, int16_t kind, int16_t action = 0, int32_t x = 50,
                                          int32_t y = 30, int16_t column = 0)
    {
        // The fixed values are id 7, no kind object, local 1, no owner, order 1001, life state 2
        // and colour 3; MainConstructorDefaults checks against exactly these.
        return std::make_unique<GameObjectClass>(7, category, kind, nullptr, action, x, y, 1, nullptr, 1001,
                                                 2, column, 3);
    }

    // Cells are derived from this size: a centre of (60, 40) falls in cell (60 / 24, 40 / 24) =
    // (2, 1). Objects are locals of the test bodies, so they are gone before these members are.
    test::CellSizeFixture cellSize_{24, 24};
    test::CatalogueFixture catalogue_;
};

TEST_F(ObjectFixture, MainConstructorDefaults)
{
    // 24 directions of 20 x 20 frames with the hot spot at (10, 10): position (50, 30)
    // gives the centre (60, 40) in cell (2, 1).
    catalogue_.Put(5, 570, test::NewPlainSet(5, 24, 1, 20, 20, 10, 10));
    auto tank = Make(5, 570, 0, 50, 30, 6);
    EXPECT_EQ(tank->id, 7u);
    EXPECT_EQ(tank->category, 5);
    EXPECT_EQ(tank->kind, 570);
    EXPECT_EQ(tank->colour, 3);
    EXPECT_EQ(tank->isLocal, 1u);
    EXPECT_EQ(tank->posX, 50);
    EXPECT_EQ(tank->centreX, 60);
    EXPECT_EQ(tank->centreY, 40);
    EXPECT_EQ(tank->column, 6);
    EXPECT_EQ(tank->sequence, 0);
    EXPECT_EQ(tank->cellX, 2);
    EXPECT_EQ(tank->cellY, 1);
    // The goal cell starts at the object's own cell, and the seat below at its own centre, rather
    // than at zero.
    EXPECT_EQ(tank->goalCellX, 2);
    EXPECT_EQ(tank->goalCellY, 1);
    EXPECT_EQ(tank->seatX, 60);
    EXPECT_EQ(tank->seatY, 40);
    EXPECT_EQ(tank->pathState, 4);
    EXPECT_EQ(tank->targetPlayer, -1);
    EXPECT_EQ(tank->targetX, 0);
    EXPECT_EQ(tank->order, 1001);
    // The step comes from the action passed in (0 here), not from the order 1001. The marker
    // constructor differs: there the step equals the order.
    EXPECT_EQ(tank->step, 0);
    EXPECT_EQ(tank->pendingStep, 0);
    EXPECT_EQ(tank->action, 0);
    EXPECT_EQ(tank->lifeState, 2);
    EXPECT_EQ(tank->orderPhase, 1);
    EXPECT_EQ(tank->buildingRank, 1);
    EXPECT_EQ(tank->blockMode, 1);
    EXPECT_EQ(tank->selection, 1);
    // This holds only while no game data is loaded; with rows present the value comes from the
    // kind's row, as HitPointsComeFromTheKindRow shows.
    EXPECT_EQ(tank->hitPoints, 100) << "no game data: 100";
    EXPECT_EQ(tank->cellPath, nullptr);
    EXPECT_EQ(tank->pathX, nullptr);
    EXPECT_NE(tank->waypoints, nullptr);
    EXPECT_NE(tank->links, nullptr);
    EXPECT_NE(tank->slots, nullptr);
    EXPECT_NE(tank->segmentEnds, nullptr);
    EXPECT_NE(tank->effects, nullptr);
    EXPECT_EQ(tank->slots->HasItems(), 0);
    EXPECT_EQ(tank->kindObject, nullptr);
    EXPECT_EQ(tank->owner, nullptr);
    EXPECT_EQ(tank->spriteSet, theSpriteCatalog->Get(5, 570));
}

TEST_F(ObjectFixture, TheTargetPointConstructor)
{
    // This constructor takes two more values, the target point, between the column and the colour.
    // The negative y must arrive unchanged, neither clamped nor made unsigned.
    GameObjectClass o(1, 2, 430, nullptr, 0, 0, 0, 0, nullptr, 1000, 1, 0, 240, -12, 5);
    EXPECT_EQ(o.targetX, 240);
    EXPECT_EQ(o.targetY, -12);
    EXPECT_EQ(o.order, 1000);
    EXPECT_EQ(o.lifeState, 1);
}

TEST_F(ObjectFixture, PathListHeadsAndEffectsByCategory)
{
    // Both path list heads exist together or not at all, so one flag covers them. Code that walks
    // a search list must expect null heads in categories 4 and 7, and code that uses the effects
    // must expect null in 6, 10, 11 and 16.
    struct Case {
        int16_t category;
        bool heads;
        bool effects;
    };
    const Case kCases[] = {{2, true, true},   {3, true, true},   {4, false, true},  {5, true, true},
                           {6, true, false},  {7, false, true},  {8, true, true},   {9, true, true},
                           {10, true, false}, {11, true, false}, {16, true, false}, {24, true, true}};
    for (const Case& c : kCases) {
        auto o = Make(c.category, 1);
        EXPECT_EQ(o->openHead != nullptr, c.heads) << c.category;
        EXPECT_EQ(o->closedHead != nullptr, c.heads) << c.category;
        EXPECT_EQ(o->effects != nullptr, c.effects) << c.category;
    }
}

TEST_F(ObjectFixture, UfoFactoryStartsWithFourBays)
{
    auto factory = Make(4, 230);
    ASSERT_EQ(factory->slots->GetCount(), 4);
    for (int16_t bay = 0; bay < 4; ++bay) {
        // The list hands out base records, so the cast relies on the factory's slots holding
        // nothing but bays at this point.
        const BaySlotClass* slot = static_cast<const BaySlotClass*>(factory->slots->GetAt(bay));
        EXPECT_EQ(slot->bayNumber, bay);
        EXPECT_EQ(slot->bayState, 33);
        EXPECT_EQ(slot->frame, 0);
        EXPECT_EQ(slot->productFlag, 0);
    }
    // A neighbouring kind of the same category gets no bays, so the filling depends on the kind
    // and not on the category alone.
    EXPECT_EQ(Make(4, 231)->slots->GetCount(), 0);
}

TEST_F(ObjectFixture, SomeAircraftStartFacingDownAndRight)
{
    // Facing 21 of 24 is 315 degrees, toward (10, 10) from (0, 0); of 8, facing 7.
    struct Case {
        int16_t kind;
        int32_t directions;
        int16_t column;
    };
    // Every plane is made with column 5, which is valid for both 8 and 24 directions. Kinds 20, 40
    // and 50 replace it: 21 x 15 = 315 degrees and 7 x 45 = 315 degrees. The other three keep the
    // 5 they were given.
    const Case kCases[] = {{20, 24, 21}, {40, 24, 21}, {50, 8, 7}, {10, 24, 5}, {30, 24, 5}, {60, 24, 5}};
    for (const Case& c : kCases) {
        catalogue_.Put(3, c.kind, test::NewPlainSet(1, c.directions, 2, 8, 8));
        auto plane = Make(3, c.kind, 0, 0, 0, 5);
        EXPECT_EQ(plane->column, c.column) << c.kind;
        // The set has two frames per direction, so a count of 2 shows the animation was started on
        // the set as well as the column chosen.
        EXPECT_EQ(plane->anim.frameCount, 2) << c.kind;
    }
}

TEST_F(ObjectFixture, BuildingUnderConstructionShowsTheBuildSequence)
{
    // Five columns everywhere; sequence 2 has 3 frames per column, the others one, and its
    // first frame of column 0 is drawn 4 pixels right of the position.
    SpriteSetSource source;
    for (int32_t a = 0; a < 3; ++a) {
        SpriteActionSource action;
        action.kindName = a == 2 ? "Build" : "Stand";
        for (int32_t d = 0; d < 5; ++d) {
            std::vector<SpriteFrameSource> frames(a == 2 ? 3 : 1);
            for (SpriteFrameSource& f : frames) {
                f.record = FrameRecord(48, 48);
                // The objects below stand in column 3, yet only column 0 carries the offset. A
                // drawX of 100 + 4 = 104 thus shows that the draw position is taken from column 0
                // of the sequence; taken from column 3 it would stay 100.
                f.record.drawOffsetX = a == 2 && d == 0 ? 4 : 0;
            }
            action.directions.push_back(frames);
        }
        source.actions.push_back(action);
    }
    catalogue_.Put(4, 150, test::NewSpriteSet(source));
    struct Case {
        int16_t action;
        int16_t sequence;
        int32_t frameCount;
        int16_t drawX;
    };
    // Actions 2 and 156 both select sequence 2 with its 3 frames; 0 and 1 stay on sequence 0 with
    // one frame and no offset. The column passed in is kept either way.
    const Case kCases[] = {{2, 2, 3, 104}, {156, 2, 3, 104}, {0, 0, 1, 100}, {1, 0, 1, 100}};
    for (const Case& c : kCases) {
        auto plant = Make(4, 150, c.action, 100, 100, 3);
        EXPECT_EQ(plant->sequence, c.sequence) << c.action;
        EXPECT_EQ(plant->column, 3) << c.action;
        EXPECT_EQ(plant->anim.frameCount, c.frameCount) << c.action;
        EXPECT_EQ(plant->drawX, c.drawX) << c.action;
        EXPECT_EQ(plant->action, c.action);
        EXPECT_EQ(plant->step, c.action);
    }
}

TEST(GameObjectData, HitPointsComeFromTheKindRow)
{
    // The rows are loaded for this test alone, because the ObjectFixture tests count on there
    // being none.
    test::DefaultGameData data;
    test::CellSizeFixture cellSize(24, 24);
    struct Case {
        int16_t category;
        int16_t kind;
    };
    const Case kCases[] = {{5, 570}, {4, 70}, {2, 440}, {8, 975}, {9, 1141}, {24, 1200}};
    for (const Case& c : kCases) {
        const DataRowClass* row = theGameData->GetRow(c.category, c.kind);
        // Stops the test before the row is dereferenced below.
        ASSERT_NE(row, nullptr) << c.kind;
        GameObjectClass o(1, c.category, c.kind, nullptr, 0, 0, 0, 1, nullptr, 1001, 2, 0, 0);
        EXPECT_EQ(o.hitPoints, row->Energy) << c.kind;
    }
    // The effect categories have no rows; nor has an unknown kind.
    for (int16_t category : {10, 11, 16}) {
        GameObjectClass o(1, category, 5002, nullptr, 0, 0, 0, 1, nullptr, 1001, 2, 0, 0);
        EXPECT_EQ(o.hitPoints, 100);
    }
    // Category 5 does have rows, but none for kind 577, so a failed lookup must end in the default
    // of 100 as well.
    GameObjectClass unknown(1, 5, 577, nullptr, 0, 0, 0, 1, nullptr, 1001, 2, 0, 0);
    EXPECT_EQ(unknown.hitPoints, 100);
}

TEST_F(ObjectFixture, MarkerConstructor)
{
    SpriteSetClass* set = catalogue_.Put(30, 0, test::NewPlainSet(1, 1, 1, 16, 16, 8, 8));
    // With the hot spot at (8, 8) the centre is 40 + 8 = 48, which is the first pixel of cell 2,
    // since 48 / 24 = 2.
    GameObjectClass marker(0, 0, set, 40, 40, 0, 2);
    EXPECT_EQ(marker.id, 0u);
    EXPECT_EQ(marker.isLocal, 0u);
    EXPECT_EQ(marker.spriteSet, set);
    EXPECT_EQ(marker.centreX, 48);
    EXPECT_EQ(marker.cellX, 2);
    EXPECT_EQ(marker.goalCellX, 2);
    EXPECT_EQ(marker.seatX, 48);
    EXPECT_EQ(marker.hitPoints, 100);
    EXPECT_EQ(marker.lifeState, 2);
    EXPECT_EQ(marker.order, 1001);
    // The step is a copy of the order here, while the main constructor copies the action.
    EXPECT_EQ(marker.step, 1001);
    EXPECT_EQ(marker.action, 0);
    EXPECT_EQ(marker.colour, 2);
    EXPECT_EQ(marker.openHead, nullptr);
    EXPECT_EQ(marker.closedHead, nullptr);
    // The destructor has to accept this null, and those of the two path list heads, for every
    // marker.
    EXPECT_EQ(marker.segmentEnds, nullptr);
    EXPECT_EQ(marker.kindObject, nullptr);
    EXPECT_EQ(marker.owner, nullptr);
    EXPECT_NE(marker.slots, nullptr);
    EXPECT_EQ(marker.targetPlayer, -1);
    EXPECT_EQ(marker.pathState, 4);
}

// The fire target's category, kind and id and the pending step are read before anything
// writes them (a new object's target player is set at creation; a move order started
// without a pending step takes it): they start at 0 with every constructor, so every
// machine of a network game starts from the same values.
TEST_F(ObjectFixture, TheFireTargetAndThePendingStepStartAtZero)
{
    SpriteSetClass* set = catalogue_.Put(30, 0, test::NewPlainSet(1, 1, 1, 16, 16));
    // One object from each constructor: main, target point and marker.
    std::vector<std::unique_ptr<GameObjectClass>> made;
    made.push_back(Make(5, 570));
    // The target point (50, 60) given here is only a position; it must leave the fire target's
    // category, kind and id at 0.
    made.push_back(
        std::make_unique<GameObjectClass>(2, 4, 150, nullptr, 2, 0, 0, 1, nullptr, 1000, 1, 0, 50, 60, 1));
    made.push_back(std::make_unique<GameObjectClass>(0, 0, set, 10, 10, 0, 0));
    for (const auto& o : made) {
        EXPECT_EQ(o->targetPlayer, -1) << o->category;
        EXPECT_EQ(o->targetCategory, 0) << o->category;
        EXPECT_EQ(o->targetKind, 0) << o->category;
        EXPECT_EQ(o->targetId, 0u) << o->category;
        EXPECT_EQ(o->pendingStep, 0) << o->category;
        // Unlike the fire target's player, which starts at -1, the order target's player starts at
        // 0.
        EXPECT_EQ(o->orderTargetPlayer, 0) << o->category;
    }
}

// A marker has neither segment ends nor path list heads; deleting one with waypoints in its
// slots gives them back without touching what it lacks.
TEST_F(ObjectFixture, AMarkerIsDeletedWithoutSegmentEndsOrPathHeads)
{
    ObjectPoolClass* savedPool = theObjectPool;
    theObjectPool = new ObjectPoolClass;
    SpriteSetClass* set = catalogue_.Put(30, 0, test::NewPlainSet(1, 1, 1, 16, 16));
    auto* marker = new GameObjectClass(0, 0, set, 10, 10, 0, 0);
    ASSERT_EQ(marker->segmentEnds, nullptr);
    ASSERT_EQ(marker->openHead, nullptr);
    // Counted before a waypoint is taken, so an equal count after the delete means that waypoint
    // came back.
    const int32_t free = theObjectPool->freeWaypoints.GetCount();
    marker->slots->AddTail(theObjectPool->GetWaypoint(1, 1, 3));
    // The marker takes over this array; the test never frees it.
    marker->cellPath = new uint16_t[2];
    marker->cellPathLength = 2;
    // Must come before the pool is deleted, because the waypoint in the slots goes back to it.
    delete marker;
    EXPECT_EQ(theObjectPool->freeWaypoints.GetCount(), free);
    delete theObjectPool;
    theObjectPool = savedPool;
}

// A record that counts its deletions, standing in for cargo records.
struct Counted : ObjectBaseClass {
    explicit Counted(int* deaths) : deaths(deaths) {}
    // Overrides the base destructor, so a list that deletes its records through ObjectBaseClass
    // pointers is counted too.
    ~Counted() override { ++*deaths; }
    int* deaths;
};

TEST_F(ObjectFixture, DestructorGivesPooledRecordsBack)
{
    // The test creates both pools and deletes them by hand at its end, while the globals still
    // point at them.
    test::ScopedGlobal<ObjectPoolClass*> pool{theObjectPool, new ObjectPoolClass};
    test::ScopedGlobal<PathFinderClass*> finder{thePathFinder, new PathFinderClass};
    const int32_t freeWaypoints = theObjectPool->freeWaypoints.GetCount();
    // Taken before the harvester exists. The count is exactly 3 lower once three nodes are
    // removed, so the harvester's two list heads do not come from the finder.
    const int32_t freeNodes = thePathFinder->GetCount();
    {
        // A harvester with three marked ore cells and a search of two open nodes and one
        // closed node taken from the finder.
        auto harvester = Make(5, 610);
        for (int i = 0; i < 3; ++i) {
            harvester->slots->AddTail(theObjectPool->GetWaypoint(i, i, 1));
        }
        PathNodeClass* a = static_cast<PathNodeClass*>(thePathFinder->RemoveHead());
        PathNodeClass* b = static_cast<PathNodeClass*>(thePathFinder->RemoveHead());
        PathNodeClass* c = static_cast<PathNodeClass*>(thePathFinder->RemoveHead());
        // Dirties the node, so that the checks after the destructor can tell a reset node from one
        // merely put back.
        a->total = 9;
        a->parent = b;
        // The lists are chained behind their heads: open is head, a, b and closed is head, c. The
        // destructor has to follow next from both heads to recover all three nodes.
        harvester->openHead->next = a;
        a->next = b;
        harvester->closedHead->next = c;
        harvester->cellPath = new uint16_t[4];
        harvester->pathX = new int32_t[2];
        harvester->pathY = new int32_t[2];
        harvester->segmentEnds->AddTail(new PathIndexClass(2));
        harvester->waypoints->AddTail(new PointNodeClass(5, 6));
        EXPECT_EQ(theObjectPool->freeWaypoints.GetCount(), freeWaypoints - 3);
        EXPECT_EQ(thePathFinder->GetCount(), freeNodes - 3);
    }
    EXPECT_EQ(theObjectPool->freeWaypoints.GetCount(), freeWaypoints);
    EXPECT_EQ(thePathFinder->GetCount(), freeNodes);
    // Indices start at 0, so with nodes added at the tail the first one returned stands at
    // freeNodes - 3, for example 2045 of 2048.
    const PathNodeClass* back = static_cast<const PathNodeClass*>(thePathFinder->GetAt(freeNodes - 3));
    EXPECT_EQ(back->total, 0) << "nodes go back reset";
    EXPECT_EQ(back->parent, nullptr);
    EXPECT_EQ(back->next, nullptr);

    // Carriers and the UFO factory delete what their slots hold with the list.
    for (int16_t kind : {722, 725, 230}) {
        // Declared outside the inner block because the records still write to it while the carrier
        // is being destroyed.
        int deaths = 0;
        {
            auto carrier = Make(5, kind);
            carrier->slots->AddTail(new Counted(&deaths));
            carrier->slots->AddTail(new Counted(&deaths));
        }
        // Had the records been treated as pooled waypoints, this would be 0 and the free count
        // would have grown by 2. Kind 230 is made in category 5 here and its slots are still
        // deleted.
        EXPECT_EQ(deaths, 2) << kind;
        EXPECT_EQ(theObjectPool->freeWaypoints.GetCount(), freeWaypoints) << kind;
    }
    delete thePathFinder;
    delete theObjectPool;
}

TEST_F(ObjectFixture, WithoutPoolsTheDestructorDeletesInstead)
{
    // The test means something only without either pool: the destructor then has nowhere to return
    // the waypoint and the node, and must delete them itself.
    ASSERT_EQ(theObjectPool, nullptr);
    ASSERT_EQ(thePathFinder, nullptr);
    auto harvester = Make(5, 610);
    harvester->slots->AddTail(new WaypointClass(1, 2, 1));
    harvester->openHead->next = new PathNodeClass;
    harvester.reset(); // the sanitizer build reports anything lost or freed twice
}

TEST(ObjectPool, WaypointsAndProjectiles)
{
    // Has to come before the pool, whose constructor already makes 150 game objects.
    test::CellSizeFixture cellSize(24, 24);
    ObjectPoolClass pool;
    EXPECT_EQ(pool.freeWaypoints.GetCount(), 512);
    EXPECT_EQ(pool.freeProjectiles.GetCount(), 150);
    const GameObjectClass* p = static_cast<const GameObjectClass*>(pool.freeProjectiles.GetHead());
    EXPECT_EQ(p->id, 0u);
    EXPECT_EQ(p->category, 6);
    EXPECT_EQ(p->kind, 750);
    EXPECT_EQ(p->owner, nullptr);
    EXPECT_EQ(p->isLocal, 1u);
    EXPECT_EQ(p->order, 1001);
    EXPECT_EQ(p->lifeState, 2);

    std::vector<WaypointClass*> taken;
    for (int i = 0; i < 512; ++i) {
        taken.push_back(pool.GetWaypoint(i, -i, 3));
    }
    // Taking the last waypoint does not refill the pool; the next request does.
    EXPECT_EQ(pool.freeWaypoints.GetCount(), 0);
    // Request 513 finds the list empty: 100 are added and one is handed out, leaving 99.
    WaypointClass* more = pool.GetWaypoint(7, 8, 1);
    EXPECT_EQ(pool.freeWaypoints.GetCount(), 99) << "100 more when none is left";
    EXPECT_EQ(more->x, 7);
    EXPECT_EQ(more->y, 8);
    EXPECT_EQ(more->kind, 1);
    pool.PutWaypoint(more);
    EXPECT_EQ(pool.freeWaypoints.GetTail(), more);
    for (WaypointClass* w : taken) {
        pool.PutWaypoint(w);
    }
    // The pool keeps what it grew by: 512 + 100 = 612 once every waypoint is back.
    EXPECT_EQ(pool.freeWaypoints.GetCount(), 612);

    std::vector<GameObjectClass*> shots;
    // One more than the initial 150, so the last call adds 10 and takes one, leaving 9. After all
    // are returned the pool holds 150 + 10 = 160.
    for (int i = 0; i < 151; ++i) {
        shots.push_back(pool.GetProjectile());
    }
    EXPECT_EQ(pool.freeProjectiles.GetCount(), 9) << "10 more when none is left";
    for (GameObjectClass* s : shots) {
        pool.PutProjectile(s);
    }
    EXPECT_EQ(pool.freeProjectiles.GetCount(), 160);
}

TEST(PathFinder, PoolsOfNodesAndCells)
{
    PathFinderClass finder;
    // The finder is itself the list of free nodes; the free cells are kept in a separate list.
    EXPECT_EQ(finder.GetCount(), 2048);
    EXPECT_EQ(finder.freeCells->GetCount(), 1024);
    EXPECT_NE(finder.stackHead, nullptr);
    EXPECT_EQ(finder.stackHead->next, nullptr);
    EXPECT_EQ(finder.mode, 0);
    // Cells left on the stack go with the finder.
    finder.stackHead->next = new PathListCellClass;
    // Two cells now hang behind the stack head, outside freeCells, so the finder's destructor has
    // to walk the stack to free them.
    finder.stackHead->next->next = new PathListCellClass;
    PathNodeClass node;
    node.x = 3;
    // The node is its own child and lives on the stack, so Reset may only clear the pointer;
    // deleting the child would destroy the node itself.
    node.children[0] = &node;
    node.direction = 5;
    node.Reset();
    EXPECT_EQ(node.x, 0);
    EXPECT_EQ(node.children[0], nullptr);
}

} // namespace
