// The rules object's positions: the draw-offset chain and the second layer, turning at the
// frame rate's step, aiming, stepping, hit tests, opaque pixels and the dark-curtain test.
#include "core/Globals.h"
#include "data/SpriteSet.h"
#include "kinds/ObjectKind.h"
#include "map/MapWorld.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// A frame record with a size, a draw offset and a hot spot.
SpriteFrameSource FrameWith(int32_t w, int32_t h, int32_t offX = 0, int32_t offY = 0, int32_t hotX = 0,
                            int32_t hotY = 0)
{
    SpriteFrameSource f;
    f.record = FrameRecord(w, h);
    f.record.drawOffsetX = offX;
    f.record.drawOffsetY = offY;
    f.record.hotSpotX = hotX;
    f.record.hotSpotY = hotY;
    return f;
}

// An action of `directions` directions of `frames` frames, every frame w x h.
SpriteActionSource Action(const char* kind, int32_t directions, int32_t frames, int32_t w = 4, int32_t h = 4)
{
    SpriteActionSource a;
    a.kindName = kind;
    a.directions.assign(static_cast<size_t>(directions),
                        std::vector<SpriteFrameSource>(static_cast<size_t>(frames), FrameWith(w, h)));
    return a;
}

// A set of the given direction counts per sequence (kinds: 4 is "SubTree", the rest
// "Stand"), each direction with `frames` frames.
SpriteSetSource SetOf(const std::vector<int32_t>& directions, int32_t frames = 1)
{
    SpriteSetSource s;
    for (size_t i = 0; i < directions.size(); ++i) {
        s.actions.push_back(Action(i == 4 ? "SubTree" : "Stand", directions[i], frames));
    }
    return s;
}

class Positions : public ::testing::Test {
protected:
    // A vehicle of the kind on the set, at (x, y), owned by nobody.
    GameObjectClass* Make(const SpriteSetSource& source, int16_t kind = 570, int16_t category = 5,
                          int32_t x = 100, int32_t y = 100)
    {
        sets_.emplace_back(test::NewSpriteSet(source));
        catalogue_.Put(category, kind, sets_.back().release());
        objects_.push_back(std::make_unique<GameObjectClass>(static_cast<uint32_t>(objects_.size() + 1),
                                                             category, kind, nullptr, 0, x, y, 1, nullptr,
                                                             kNoOrder, LifeState::Alive, 0, 0));
        return objects_.back().get();
    }

    test::CellSizeFixture cellSize_{24, 24};
    test::CatalogueFixture catalogue_;
    test::ScopedGlobal<int32_t> halfRate_{theHalfFrameRate, 15};
    std::vector<std::unique_ptr<SpriteSetClass>> sets_;
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

// ---- The draw-offset chain ----------------------------------------------------------------

TEST_F(Positions, DrawPositionChainsTheOffsetsOfTheFrame)
{
    // Sequence 1 of 4 directions x 6 frames; offsets (10 d + k, -(10 d + k)) tell the
    // frames apart, frame (1, 0, 0) is (7, -7) and the set's first frame gives the hot spot.
    SpriteSetSource source = SetOf({1, 4});
    source.actions[0].directions[0][0] = FrameWith(4, 4, 0, 0, 5, 9);
    source.actions[1].directions.assign(4, std::vector<SpriteFrameSource>(6));
    for (int32_t d = 0; d < 4; ++d) {
        for (int32_t k = 0; k < 6; ++k) {
            const int32_t v = d == 0 && k == 0 ? 7 : 10 * d + k;
            source.actions[1].directions[d][k] = FrameWith(4, 4, v, -v);
        }
    }
    GameObjectClass* o = Make(source);
    struct Case {
        int32_t d;
        int32_t k;
        int32_t dx; // draw x less the position
    };
    // position + off(1,0,0) [+ off(1,d,0) when d != 0] [+ off(1,d,k) when k != 0]
    const Case kCases[] = {
        {0, 0, 7},           // off(1, 0, 0)
        {2, 0, 7 + 20},      // + off(1, 2, 0)
        {0, 4, 7 + 4},       // + off(1, 0, 4)
        {3, 5, 7 + 30 + 35}, // + off(1, 3, 0) + off(1, 3, 5)
    };
    for (const Case& c : kCases) {
        o->posX = 100;
        o->posY = 200;
        o->sequence = 1;
        o->column = static_cast<int16_t>(c.d);
        o->anim.Reset(1, 6);
        o->anim.SetFrame(c.k);
        GameRuleClass::UpdateDrawPosition(o);
        EXPECT_EQ(o->drawX, 100 + c.dx) << c.d << "," << c.k;
        EXPECT_EQ(o->drawY, 200 - c.dx) << c.d << "," << c.k;
        EXPECT_EQ(o->centreX, 105) << "the hot spot of frame (0, 0, 0), whatever the sequence";
        EXPECT_EQ(o->centreY, 209);
        // The same chain for a frame named in place of the current one.
        o->column = 0;
        o->anim.SetFrame(0);
        GameRuleClass::UpdateDrawPositionFor(o, 1, c.d, c.k);
        EXPECT_EQ(o->drawX, 100 + c.dx) << "For " << c.d << "," << c.k;
    }
    // The sums are 16-bit values.
    o->posX = 32760;
    o->column = 3;
    o->anim.SetFrame(5);
    GameRuleClass::UpdateDrawPosition(o);
    EXPECT_EQ(o->drawX, static_cast<int16_t>(32760 + 72));
    // SetPositionFromCentre is the inverse of the centre.
    o->centreX = 300;
    o->centreY = 310;
    GameRuleClass::SetPositionFromCentre(o);
    EXPECT_EQ(o->posX, 295);
    EXPECT_EQ(o->posY, 301);
}

TEST_F(Positions, SecondLayerSitsOnTheMountPointWithTheChainWithoutItsFirstTerm)
{
    // Body frame (0, 0, 0) mounts the turret at (6, 2); the set's offset is frame (4, 0, 0)'s
    // draw offset (3, 1) less that mount point: (-3, -1). Turret offsets (100 c + f, c + f).
    SpriteSetSource source = SetOf({1, 8, 1, 1, 3});
    source.actions[0].directions[0][0].record.anchorX = 6;
    source.actions[0].directions[0][0].record.anchorY = 2;
    source.actions[4].directions.assign(3, std::vector<SpriteFrameSource>(3));
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t f = 0; f < 3; ++f) {
            source.actions[4].directions[c][f] =
                c == 0 && f == 0 ? FrameWith(4, 4, 3, 1) : FrameWith(4, 4, 100 * c + f, c + f);
        }
    }
    GameObjectClass* o = Make(source);
    ASSERT_EQ(o->spriteSet->secondLayerOffsetX, -3);
    struct Case {
        int32_t c;
        int32_t f;
        int32_t x; // layer2X less the body's draw x
        int32_t y;
    };
    // base = draw + mount (6, 2) + set offset (-3, -1) = draw + (3, 1)
    const Case kCases[] = {
        {0, 0, 3, 1},
        {2, 0, 3 + 200, 1 + 2},
        {0, 2, 3 + 2, 1 + 2},
        {1, 2, 3 + 102 + 100, 1 + 3 + 1},
    };
    for (const Case& c : kCases) {
        o->layer2Column = static_cast<int16_t>(c.c);
        o->anim2.Reset(1, 3);
        o->anim2.SetFrame(c.f);
        ASSERT_EQ(GameRuleClass::PlaceSecondLayer(o), 1);
        EXPECT_EQ(o->layer2X - o->drawX, c.x) << c.c << "," << c.f;
        EXPECT_EQ(o->layer2Y - o->drawY, c.y) << c.c << "," << c.f;
    }
    // Another sequence's frames in place of sequence 4's; relative: its (s, 0, 0) offset
    // comes off the base.
    source.actions[1].directions[0][0] = FrameWith(4, 4, 40, 50);
    source.actions[1].directions[2][0] = FrameWith(4, 4, 9, 8);
    GameObjectClass* p = Make(source, 571);
    p->layer2Column = 2;
    p->anim2.Reset(1, 1);
    GameRuleClass::PlaceSecondLayerFor(p, 1);
    EXPECT_EQ(p->layer2X - p->drawX, 3 + 9);
    GameRuleClass::PlaceSecondLayerRelative(p, 1);
    EXPECT_EQ(p->layer2X - p->drawX, 3 - 40 + 9);
    EXPECT_EQ(p->layer2Y - p->drawY, 1 - 50 + 8);
    // A set without sequence 4 has no second layer.
    EXPECT_EQ(GameRuleClass::PlaceSecondLayer(Make(SetOf({1, 8}), 572)), 0);
}

// ---- Turning -------------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    int32_t halfRate;
    int32_t directions;
    int32_t current;
    int32_t wanted;
    int32_t next;
};

// t = 1 for a half frame rate of 4 and more, 2 for 3, 3 for 2 and less.
const TurnCase kTurnCases[] = {
    {"equal", 15, 32, 5, 5, 5},
    {"direct, up", 15, 32, 5, 9, 6},
    {"direct, down", 15, 32, 9, 5, 8},
    {"through 0 down", 15, 32, 1, 30, 0},
    {"through 0 up", 15, 32, 31, 2, 0},
    {"slow frames, two a step", 3, 32, 5, 9, 7},
    {"wraps through 34 to 2, then snaps to 0", 2, 32, 31, 0, 0},
    {"wraps through -2 to 30, the wanted one", 2, 32, 1, 30, 30},
    {"halfway round: the way through 0", 2, 32, 0, 16, 29},
    {"halfway round the other way", 2, 32, 16, 0, 19},
    {"snaps when closer than a step", 1, 24, 10, 12, 12},
    {"three short stays a step short", 1, 24, 10, 16, 13},
};

class TurnSteps : public Positions, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnSteps, StepsTheShorterWayWrapsAndSnaps)
{
    const TurnCase& c = GetParam();
    theHalfFrameRate = c.halfRate;
    GameObjectClass* o = Make(SetOf({1, c.directions}));
    EXPECT_EQ(GameRuleClass::TurnStep(o, c.current, c.wanted, 1), c.next);
    EXPECT_EQ(o->column, 0) << "TurnStep changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnSteps, ::testing::ValuesIn(kTurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST_F(Positions, TurnTowardAColumnOnlyWithinTwoEighths)
{
    // D(1) = 32: an eighth is 4 columns; 8 apart (two eighths both ways) is too far.
    GameObjectClass* o = Make(SetOf({1, 32}));
    o->column = 0;
    EXPECT_EQ(GameRuleClass::TurnTowardColumn(o, 0, 8), 0);
    EXPECT_EQ(o->column, 0) << "no turn";
    EXPECT_EQ(GameRuleClass::TurnTowardColumn(o, 0, 7), 1);
    EXPECT_EQ(o->column, 1);
    o->column = 1;
    EXPECT_EQ(GameRuleClass::TurnTowardColumn(o, 1, 1), 1) << "there already";
    EXPECT_EQ(o->column, 1);
    // Round the other way: 0 and 25 are 7 apart through 31.
    o->column = 0;
    EXPECT_EQ(GameRuleClass::TurnTowardColumn(o, 0, 25), 1);
    EXPECT_EQ(o->column, 31);
    // Fewer than 8 directions give no eighth to measure with: no turn, and no fault.
    GameObjectClass* few = Make(SetOf({1, 6}), 571);
    EXPECT_EQ(GameRuleClass::TurnTowardColumn(few, 0, 1), 0);
    EXPECT_EQ(few->column, 0);
    // A set without sequence 1 neither.
    GameObjectClass* none = Make(SetOf({1}), 572);
    EXPECT_EQ(GameRuleClass::TurnTowardColumn(none, 0, 1), 0);
    EXPECT_EQ(GameRuleClass::TurnToWantedColumn(none), 0);
}

TEST_F(Positions, TurnToTheWantedColumnSaysWhenItArrives)
{
    GameObjectClass* o = Make(SetOf({1, 24}));
    o->column = 20;
    o->wantedColumn = 23;
    EXPECT_EQ(GameRuleClass::TurnToWantedColumn(o), 1);
    EXPECT_EQ(o->column, 21);
    EXPECT_EQ(GameRuleClass::TurnToWantedColumn(o), 1);
    EXPECT_EQ(GameRuleClass::TurnToWantedColumn(o), 0) << "one column from it before the call";
    EXPECT_EQ(o->column, 23);
    EXPECT_EQ(GameRuleClass::TurnToWantedColumn(o), 0);
    // Next to it round the end: 0 and 23.
    o->column = 0;
    EXPECT_EQ(GameRuleClass::TurnToWantedColumn(o), 0);
    EXPECT_EQ(o->column, 23);
}

class RepairTurns : public Positions {
protected:
    // The target: an energy barrier (a kind every player has) at the centre of cell (10, 10),
    // listed in its owner's kind so that references find it.
    void SetUp() override
    {
        target_ = world_.Place(4, 316, {10, 10});
        kind_ = world_.Player(0)->GetObjectKind(4, 316);
        ASSERT_NE(kind_, nullptr);
        ASSERT_EQ(kind_->AddToList(target_), 1);
    }
    // The world owns the target: the kind lets go of it first.
    void TearDown() override { kind_->objects.Remove(target_); }
    GameObjectClass* Repairer(int16_t kind, const std::vector<int32_t>& directions, PointClass at)
    {
        GameObjectClass* o = Make(SetOf(directions), kind, 5, at.x, at.y);
        o->targetPlayer = OwnerIdOf(target_);
        o->targetCategory = target_->category;
        o->targetKind = target_->kind;
        o->targetId = target_->id;
        return o;
    }

    test::MapWorld world_{std::vector<std::string>(20, std::string(20, '.'))};
    GameObjectClass* target_ = nullptr;
    ObjectKindClass* kind_ = nullptr;
};

TEST_F(RepairTurns, TheToolTurnsUpwardsInItsQuantumUntilItFacesTheTarget)
{
    // A repairer left of the target: the facing toward it is 0; D(1) 24, D(5) 8: steps of 3.
    GameObjectClass* o = Repairer(540, {1, 24, 1, 1, 1, 8}, {100, 252});
    o->centreX = 100;
    o->centreY = 252;
    o->column = 1; // one column above the target's facing
    EXPECT_EQ(GameRuleClass::IsFacingTarget(o), 0);
    int32_t turns = 0;
    while (GameRuleClass::TurnTowardTarget(o) == 0 && turns < 50) {
        ++turns;
    }
    EXPECT_EQ(o->column, 0);
    EXPECT_EQ(turns, 22) << "the long way round: 2, 3 ... 23, then 0";
    EXPECT_EQ(GameRuleClass::IsFacingTarget(o), 1);
    // The repair truck (550) holds its tool at its side: a quarter turn more.
    GameObjectClass* truck = Repairer(550, {1, 24, 1, 1, 1, 8}, {100, 252});
    truck->centreX = 100;
    truck->centreY = 252;
    truck->column = 6;
    EXPECT_EQ(GameRuleClass::IsFacingTarget(truck), 1);
    // Without sequence 5 there is no quantum: no turn, and no fault.
    GameObjectClass* bare = Repairer(640, {1, 24}, {100, 252});
    bare->column = 5;
    EXPECT_EQ(GameRuleClass::TurnTowardTarget(bare), 0);
    EXPECT_EQ(bare->column, 5);
    EXPECT_EQ(GameRuleClass::IsFacingTarget(bare), 0);
}

// ---- Aiming and stepping --------------------------------------------------------------------

TEST_F(RepairTurns, AimIsTheBodysOrTheTurretsFacing)
{
    // A body-aimed set (no sequence 4): the facing from the centre among D(sequence).
    GameObjectClass* body = Repairer(660, {8, 8}, {100, 252});
    body->centreX = 100;
    body->centreY = 252;
    body->column = 0;
    EXPECT_EQ(GameRuleClass::IsAimedAtTarget(body), 1);
    body->column = 1;
    EXPECT_EQ(GameRuleClass::IsAimedAtTarget(body), 0);
    // A turreted set: from the mount point among the turret's directions, against its column.
    GameObjectClass* turret = Repairer(670, {8, 8, 1, 1, 16}, {100, 252});
    turret->column = 3; // the body does not matter
    turret->layer2Column = 0;
    EXPECT_EQ(GameRuleClass::IsAimedAtTarget(turret), 1);
    turret->layer2Column = 4;
    EXPECT_EQ(GameRuleClass::IsAimedAtTarget(turret), 0);
    // The TomahawkTruck is always aimed, but not without a target.
    GameObjectClass* tomahawk = Repairer(600, {8, 8}, {100, 252});
    tomahawk->column = 5;
    EXPECT_EQ(GameRuleClass::IsAimedAtTarget(tomahawk), 1);
    tomahawk->targetPlayer = kNoTargetPlayer;
    EXPECT_EQ(GameRuleClass::IsAimedAtTarget(tomahawk), 0);
    // The point: (targetX, targetY), no target needed.
    body->targetPlayer = 10000;
    body->targetX = 100;
    body->targetY = 100; // straight up: facing 2 of 8
    body->column = 2;
    EXPECT_EQ(GameRuleClass::IsAimedAtPoint(body), 1);
}

TEST_F(Positions, StepsInEightDirectionsByTheSequencesStepLength)
{
    // D(1) = 24: r = 3. The step length is the first frame of the current sequence's.
    SpriteSetSource source = SetOf({1, 24});
    source.actions[1].directions[0][0].record.stepLength = 2;
    source.actions[1].directions[5][0].record.stepLength = 9; // not read
    GameObjectClass* o = Make(source);
    struct Case {
        int32_t dx;
        int32_t dy;
        int16_t column;
        int32_t mx;
        int32_t my;
    };
    const Case kCases[] = {
        {5, 0, 0, 2, 0},    {5, -3, 3, 2, -2},     {0, -1, 6, 0, -2}, {-7, -7, 9, -2, -2},
        {-1, 0, 12, -2, 0}, {-4, 9, 15, -2, 2},    {0, 8, 18, 0, 2},  {3, 3, 21, 2, 2},
        {0, 0, 0, 0, 0},    {40000, 0, 12, -2, 0}, // 16-bit: 40000 is negative
    };
    for (const Case& c : kCases) {
        o->sequence = 1;
        o->posX = 100;
        o->posY = 100;
        EXPECT_EQ(GameRuleClass::GetStepFacing(o, 10, 10, 10 + c.dx, 10 + c.dy), c.column)
            << c.dx << "," << c.dy;
        EXPECT_EQ(o->posX, 100) << "GetStepFacing does not move";
        EXPECT_EQ(GameRuleClass::StepTowardPoint(o, 10, 10, 10 + c.dx, 10 + c.dy), c.column);
        EXPECT_EQ(o->posX, 100 + c.mx) << c.dx << "," << c.dy;
        EXPECT_EQ(o->posY, 100 + c.my) << c.dx << "," << c.dy;
        EXPECT_EQ(o->drawX, o->posX) << "the draw position follows";
    }
}

// ---- Frames and hits --------------------------------------------------------------------------

TEST_F(Positions, FrameCentresAndBottom)
{
    SpriteSetSource source = SetOf({1, 1, 1, 1, 1});
    source.actions[0].directions[0][0] = FrameWith(9, 7);
    source.actions[4].directions[0][0] = FrameWith(5, 20);
    GameObjectClass* o = Make(source, 570, 5, 10, 20);
    EXPECT_EQ(GameRuleClass::GetFrameCentre(o), (PointClass{14, 23}));
    EXPECT_EQ(GameRuleClass::GetFrameBaseCentre(o), (PointClass{14, 27}));
    o->layer2Y = 10;
    EXPECT_EQ(GameRuleClass::GetFrameBottom(o), 30) << "the turret reaches lower";
    o->layer2Y = 0;
    EXPECT_EQ(GameRuleClass::GetFrameBottom(o), 27);
    EXPECT_EQ(GameRuleClass::IsFrameInRect(o, RectClass{18, 26, 40, 40}), 1) << "shares pixel (18, 26)";
    EXPECT_EQ(GameRuleClass::IsFrameInRect(o, RectClass{19, 20, 40, 40}), 0) << "right edge outside";
    EXPECT_EQ(GameRuleClass::IsFrameInRect(o, RectClass{0, 0, 10, 40}), 0) << "ends where the frame starts";
}

TEST_F(Positions, HitBoxesAndTheStructuresCentre)
{
    // A building with a 10 x 10 frame at (100, 100) and its centre far from it, at (150, 150).
    SpriteSetSource source = SetOf({1});
    source.actions[0].directions[0][0] = FrameWith(10, 10, 0, 0, 50, 50);
    GameObjectClass* building = Make(source, 70, 4);
    struct Case {
        const char* name;
        int32_t x;
        int32_t y;
        int hit;
    };
    const Case kCases[] = {
        {"one left of and above the frame", 99, 99, 1},
        {"two left", 98, 100, 0},
        {"two right of the frame's width", 112, 105, 1},
        {"three right", 113, 105, 0},
        {"three below", 105, 113, 1},
        {"four below", 105, 114, 0},
        {"11 pixels right of the centre", 161, 150, 1},
        {"12 pixels right of the centre", 162, 150, 0},
        {"11 above the centre", 150, 139, 1},
        {"12 below the centre", 150, 162, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GameRuleClass::HitTest(building, c.x, c.y), c.hit) << c.name;
    }
    // A vehicle gets no help from its centre.
    GameObjectClass* vehicle = Make(source, 570, 5);
    EXPECT_EQ(GameRuleClass::HitTest(vehicle, 161, 150), 0);
    // Infantry: the point's cell is the soldier's cell.
    GameObjectClass* soldier = Make(SetOf({1}), 430, 2, 30, 30);
    EXPECT_EQ(GameRuleClass::HitTest(soldier, 47, 24), 1);
    EXPECT_EQ(GameRuleClass::HitTest(soldier, 48, 24), 0);
}

TEST_F(Positions, OpaquePixelsReadTheRunsInsideTheFrame)
{
    // A 5 x 3 frame, rows: "..A.B", "CC...", "....D"; run-length coded by the reader.
    SpriteSetSource source = SetOf({1});
    source.compressionKind = kSpriteZeroCompression;
    SpriteFrameSource& f = source.actions[0].directions[0][0];
    f = FrameWith(5, 3);
    f.pixels = {0, 0, 7, 0, 8, 9, 9, 0, 0, 0, 0, 0, 0, 0, 6};
    GameObjectClass* o = Make(source, 570, 5, 10, 20);
    ASSERT_EQ(o->spriteSet->compressionKind, kSpriteZeroCompression);
    const std::vector<std::string> expected = {"..X.X", "XX...", "....X"};
    for (int32_t y = -1; y <= 3; ++y) {
        for (int32_t x = -1; x <= 5; ++x) {
            const bool inside = x >= 0 && x < 5 && y >= 0 && y < 3;
            const int opaque = inside && expected[y][x] == 'X' ? 1 : 0;
            EXPECT_EQ(GameRuleClass::IsOpaquePixelAt(o, 10 + x, 20 + y), opaque) << x << "," << y;
        }
    }
    // A plain bitmap frame reads its rows directly.
    source.compressionKind = kSpriteNoCompression;
    GameObjectClass* plain = Make(source, 571, 5, 10, 20);
    EXPECT_EQ(GameRuleClass::IsOpaquePixelAt(plain, 14, 22), 1);
    EXPECT_EQ(GameRuleClass::IsOpaquePixelAt(plain, 13, 22), 0);
}

// ---- The dark curtain ------------------------------------------------------------------------

class Curtain : public Positions {
protected:
    void SetUp() override
    {
        world_.Grid().curtainOn = 1;
        for (int32_t x = 0; x < 10; ++x) {
            for (int32_t y = 0; y < 10; ++y) {
                world_.Grid().GetCell(x, y)->visibilityByte = 0;
            }
        }
    }
    test::MapWorld world_{std::vector<std::string>(10, std::string(10, '.'))};
    test::ScopedGlobal<int32_t> sight_{theLineOfSight, 1};
};

TEST_F(Curtain, HiddenUnlessACellOfItsFramesIsSeen)
{
    // A 24 x 24 frame at (48, 48): cells (2, 2) to (3, 3) (the frame's far edge counts).
    SpriteSetSource source = SetOf({1});
    source.actions[0].directions[0][0] = FrameWith(24, 24);
    GameObjectClass* o = Make(source, 570, 5, 48, 48);
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 1);
    world_.Grid().GetCell(3, 3)->visibilityByte = 19;
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 0) << "the far corner cell is seen";
    world_.Grid().GetCell(3, 3)->visibilityByte = 0;
    // Arriving, it counts one cell more on every side.
    world_.Grid().GetCell(1, 4)->visibilityByte = 19;
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 1) << "alive";
    o->lifeState = LifeState::Arriving;
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 0) << "arriving next to a seen cell";
    world_.Grid().GetCell(1, 4)->visibilityByte = 0;
    world_.Grid().GetCell(0, 4)->visibilityByte = 19;
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 1) << "two cells away is too far";
    // Without "LineOfSight", or without a curtain in the mission, nothing is hidden.
    theLineOfSight = 0;
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 0);
    theLineOfSight = 1;
    world_.Grid().curtainOn = 0;
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 0);
    world_.Grid().curtainOn = 1;
    // Wholly off the map: hidden.
    o->lifeState = LifeState::Alive;
    o->posX = o->drawX = -100;
    EXPECT_EQ(GameRuleClass::IsUnderDarkCurtain(o), 1);
}

TEST_F(Curtain, EffectsUnlessAlwaysVisible)
{
    SpriteSetSource source = SetOf({1});
    source.actions[0].directions[0][0] = FrameWith(10, 10);
    catalogue_.Put(10, 5002, test::NewSpriteSet(source));
    EffectClass effect(1, 10, 5002, 0, 0, 30, 30);
    EXPECT_EQ(GameRuleClass::IsEffectUnderDarkCurtain(&effect), 1);
    effect.effectFlag = 1;
    EXPECT_EQ(GameRuleClass::IsEffectUnderDarkCurtain(&effect), 0);
    effect.effectFlag = 0;
    world_.Grid().GetCell(1, 1)->visibilityByte = 19;
    EXPECT_EQ(GameRuleClass::IsEffectUnderDarkCurtain(&effect), 0);
}

} // namespace
