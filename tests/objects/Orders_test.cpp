// Orders: what GiveOrder stores for every code from 999 to 1066 and what it refuses, the
// refusals for dying objects and for vanished targets, the interruption rules by action, and
// how the order stage starts a stored order.
#include "core/ObjectRef.h"
#include "core/TickCounter.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a code makes GiveOrder store.
enum class Ref { None, Order, Fire, Ground, Guard };

struct GiveCase {
    int32_t code;
    bool accepted;
    int16_t order;   // the value of `order` afterwards
    bool point;      // targetX, targetY = (33, 44)
    Ref ref;         // where the target object's reference goes
    int16_t pending; // the pending step
    bool dying;      // life state 3
};

constexpr int16_t kSentinel = 4321;

// The order table as the order codes' meanings give it: every accepted code, its stored
// order, point, reference, pending step and life state. Every other code of 999 to 1066
// is refused.
const std::map<int32_t, GiveCase> kAccepted = {
    {1000, {1000, true, 1000, true, Ref::None, 1, false}},
    {1003, {1003, true, 1003, true, Ref::None, 0, false}},
    {1011, {1011, true, 1011, true, Ref::Order, 110, false}},
    {1012, {1012, true, 1012, true, Ref::None, 2, false}},
    {1013, {1013, true, 1013, true, Ref::Order, 9, false}},
    {1014, {1014, true, 1014, true, Ref::None, 118, false}},
    {1015, {1015, true, 1015, true, Ref::None, 119, true}},
    {1016, {1016, true, 1016, true, Ref::None, 115, true}},
    {1018, {1018, true, 1018, true, Ref::None, 18, false}},
    {1019, {1019, true, 1019, true, Ref::Order, 126, false}},
    {1020, {1020, true, 1020, true, Ref::Order, 127, false}},
    {1021, {1021, true, 1021, true, Ref::Fire, 129, false}},
    {1023, {1023, true, 1023, true, Ref::None, 140, true}},
    {1024, {1024, true, 1024, false, Ref::None, 21, false}},
    {1026, {1026, true, 1000, true, Ref::None, 144, false}},
    {1031, {1031, true, 1031, false, Ref::None, 144, false}},
    {1032, {1032, true, 1032, true, Ref::None, 152, false}},
    {1034, {1034, true, 1034, false, Ref::None, 152, false}},
    {1037, {1037, true, 1037, false, Ref::None, 152, false}},
    {1039, {1039, true, 1039, false, Ref::None, 23, false}},
    {1041, {1041, true, 1041, true, Ref::None, 24, false}},
    {1042, {1042, true, 1042, true, Ref::None, 26, false}},
    {1046, {1046, true, 1046, false, Ref::None, 156, false}},
    {1047, {1047, true, 1047, true, Ref::Order, 158, false}},
    {1048, {1048, true, 1048, true, Ref::Order, 161, false}},
    {1049, {1049, true, 1049, false, Ref::None, 162, false}},
    {1050, {1050, true, 1050, false, Ref::None, 163, false}},
    {1052, {1052, true, 1052, true, Ref::None, 169, false}},
    {1053, {1053, true, 1053, true, Ref::None, 175, false}},
    {1054, {1054, true, 1054, true, Ref::None, 176, false}},
    {1055, {1055, true, 1055, false, Ref::None, 101, false}},
    {1056, {1056, true, 1056, true, Ref::Ground, 177, false}},
    {1057, {1057, true, 1057, true, Ref::None, 178, false}},
    {1058, {1058, true, 1058, true, Ref::Ground, 179, false}},
    {1059, {1059, true, 1000, true, Ref::None, 180, false}},
    {1060, {1060, true, 1000, true, Ref::None, 181, false}},
    {1061, {1061, true, 1003, true, Ref::None, 182, false}},
    {1062, {1062, true, 1062, true, Ref::Order, 183, false}},
    {1063, {1063, true, 1000, true, Ref::None, 184, false}},
    {1064, {1064, true, 1064, true, Ref::Order, 185, false}},
    {1065, {1065, true, 1065, false, Ref::Guard, 186, false}},
};

GiveCase CaseOf(int32_t code)
{
    auto it = kAccepted.find(code);
    return it != kAccepted.end() ? it->second
                                 : GiveCase{code, false, kSentinel, false, Ref::None, kSentinel, false};
}

class Orders : public ::testing::Test {
protected:
    void SetUp() override
    {
        shooter_ = managers_.AddPlayer(7);
        enemy_ = managers_.AddPlayer(9);
        ObjectKindClass* barriers = enemy_->GetObjectKind(4, 316);
        // The target stands centred in cell (3, 5).
        target_ = barriers->CreateObject(55, 4, 316, 0, 3 * 24 + 12, 5 * 24 + 12, 0, enemy_, 0, 0, 1001, 2, 0,
                                         0, 0);
    }
    // A vehicle at rest in the middle of cell (1, 1), its order fields filled with sentinels.
    std::unique_ptr<GameObjectClass> Unit(int16_t category = 5)
    {
        auto o = std::make_unique<GameObjectClass>(1, category, 570, nullptr, 0, 36, 36, 1, shooter_, 1001, 2,
                                                   0, 0);
        o->order = kSentinel;
        o->pendingStep = kSentinel;
        o->targetX = -7;
        o->targetY = -8;
        o->goalCellX = -9;
        o->goalCellY = -9;
        o->targetPlayer = -1;
        o->orderTargetPlayer = 0;
        return o;
    }

    test::CellSizeFixture cellSize_{24, 24};
    test::WorldManagers managers_;
    PlayerClass* shooter_ = nullptr;
    PlayerClass* enemy_ = nullptr;
    GameObjectClass* target_ = nullptr;
};

// Every code from 999 to 1066 given with point (33, 44) and the target: the fields it writes
// and the ones it leaves, read against the table.
TEST_F(Orders, GiveOrderStoresEachCodeByTheTable)
{
    for (int32_t code = 999; code <= 1066; ++code) {
        const GiveCase c = CaseOf(code);
        auto o = Unit();
        theOrderProcessor->GiveOrder(o.get(), code, 33, 44, target_);
        const std::string at = "code " + std::to_string(code);
        EXPECT_EQ(o->order, c.order) << at;
        EXPECT_EQ(o->pendingStep, c.pending) << at;
        EXPECT_EQ(o->targetX, c.point ? 33 : -7) << at;
        EXPECT_EQ(o->targetY, c.point ? 44 : -8) << at;
        EXPECT_EQ(o->lifeState, c.dying ? 3 : 2) << at;
        const bool orderRef = c.ref == Ref::Order || c.ref == Ref::Guard;
        EXPECT_EQ(o->orderTargetPlayer, orderRef ? 9 : 0) << at;
        EXPECT_EQ(o->orderTargetCategory, orderRef ? 4 : 0) << at;
        EXPECT_EQ(o->orderTargetKind, orderRef ? 316 : 0) << at;
        EXPECT_EQ(o->orderTargetId, orderRef ? 55u : 0u) << at;
        const int32_t firePlayer = c.ref == Ref::Fire ? 9 : c.ref == Ref::Ground ? 10000 : -1;
        EXPECT_EQ(o->targetPlayer, firePlayer) << at;
        EXPECT_EQ(o->targetId, c.ref == Ref::Fire ? 55u : 0u) << at;
        EXPECT_EQ(o->targetCategory, c.ref == Ref::Fire ? 4 : 0) << at;
        EXPECT_EQ(o->goalCellX, c.ref == Ref::Guard ? 3 : -9) << at;
        EXPECT_EQ(o->goalCellY, c.ref == Ref::Guard ? 5 : -9) << at;
    }
}

// A ground point replaces a fire target that was set.
TEST_F(Orders, GroundPointOrdersClearTheFireTarget)
{
    for (int32_t code : {1056, 1058}) {
        auto o = Unit();
        o->targetPlayer = 9;
        o->targetCategory = 4;
        o->targetKind = 316;
        o->targetId = 55;
        theOrderProcessor->GiveOrder(o.get(), code, 33, 44, nullptr);
        EXPECT_EQ(o->targetPlayer, 10000) << code;
        EXPECT_EQ(o->targetCategory, 0) << code;
        EXPECT_EQ(o->targetKind, 0) << code;
        EXPECT_EQ(o->targetId, 0u) << code;
    }
}

// An object in life state 3, or dying in action 3 or 140, takes no order but 1016.
TEST_F(Orders, DyingObjectsTakeOnlyTheRemoval)
{
    struct Dying {
        const char* name;
        int16_t lifeState;
        int16_t action;
    };
    const Dying kDying[] = {{"life state 3", 3, 0}, {"action 3", 2, 3}, {"action 140", 2, 140}};
    for (const Dying& d : kDying) {
        for (int32_t code = 999; code <= 1066; ++code) {
            auto o = Unit();
            o->lifeState = d.lifeState;
            o->action = d.action;
            theOrderProcessor->GiveOrder(o.get(), code, 33, 44, target_);
            if (code == 1016) {
                EXPECT_EQ(o->order, 1016) << d.name;
                EXPECT_EQ(o->lifeState, 3) << d.name;
                EXPECT_EQ(o->pendingStep, 115) << d.name;
            } else {
                EXPECT_EQ(o->order, kSentinel) << d.name << ", code " << code;
                EXPECT_EQ(o->pendingStep, kSentinel) << d.name << ", code " << code;
                EXPECT_EQ(o->lifeState, d.lifeState) << d.name << ", code " << code;
            }
        }
    }
}

// An order that names an object is dropped when the caller has none to name (the object
// it looked up has vanished): nothing would be there to attack, pursue, guard or board.
TEST_F(Orders, OrdersNamingAVanishedObjectAreDropped)
{
    for (int32_t code : {1011, 1013, 1019, 1020, 1021, 1047, 1048, 1062, 1064, 1065}) {
        auto o = Unit();
        theOrderProcessor->GiveOrder(o.get(), code, 33, 44, nullptr);
        EXPECT_EQ(o->order, kSentinel) << code;
        EXPECT_EQ(o->pendingStep, kSentinel) << code;
        EXPECT_EQ(o->targetX, -7) << code;
        EXPECT_EQ(o->goalCellX, -9) << code;
    }
    // Orders without an object need none.
    auto o = Unit();
    theOrderProcessor->GiveOrder(o.get(), 1000, 33, 44, nullptr);
    EXPECT_EQ(o->order, 1000);
}

TEST_F(Orders, TheLastOrderBeforeTheUpdateWins)
{
    auto o = Unit();
    theOrderProcessor->GiveOrder(o.get(), 1000, 33, 44, nullptr);
    theOrderProcessor->GiveOrder(o.get(), 1011, 50, 60, target_);
    EXPECT_EQ(o->order, 1011);
    EXPECT_EQ(o->pendingStep, 110);
    EXPECT_EQ(o->targetX, 50);
}

// ---- Interruption --------------------------------------------------------------------------

struct InterruptCase {
    int16_t action;
    // At a step start (the frame changed on the last step), and between two step starts.
    int answerAtStep;
    int16_t actionAtStep;
    int answerBetween;
};

// clang-format off
const InterruptCase kInterrupts[] = {
    {0, 1, 0, 0}, {1, 1, 1, 0}, {2, 1, 2, 0}, {18, 1, 18, 0}, {21, 1, 21, 0}, {23, 1, 23, 0},
    {24, 1, 24, 0}, {26, 1, 26, 0}, {110, 1, 110, 0}, {114, 1, 114, 0}, {117, 1, 117, 0}, {118, 1, 118, 0},
    {122, 1, 122, 0}, {126, 1, 126, 0}, {127, 1, 127, 0}, {128, 1, 128, 0}, {130, 1, 130, 0}, {136, 1, 136, 0},
    {141, 1, 141, 0}, {142, 1, 142, 0}, {173, 1, 173, 0}, {177, 1, 177, 0}, {179, 1, 179, 0}, {183, 1, 183, 0},
    {186, 1, 186, 0}, {1005, 1, 1005, 0},
    {22, 1, 22, 1}, {28, 1, 28, 1}, {112, 1, 112, 1}, {149, 1, 149, 1}, {150, 1, 150, 1}, {155, 1, 155, 1},
    {156, 1, 156, 1}, {158, 1, 158, 1}, {169, 1, 169, 1},
    // Closing animations first.
    {5, 0, 132, 0}, {6, 0, 132, 0}, {14, 0, 125, 0}, {123, 0, 124, 0}, {137, 0, 138, 0}, {139, 0, 138, 0},
    {124, 0, 124, 0}, {9, 1, 9, 0},
    // Frame 0 at a step: 1 (the objects here stand on frame 0).
    {125, 1, 125, 0}, {132, 1, 132, 0}, {138, 1, 138, 0},
    // Without a wrap of the sequence: 0.
    {10, 0, 10, 0}, {11, 0, 11, 0}, {13, 0, 13, 0}, {143, 0, 143, 0},
    {167, 1, 168, 0},
    // Unlisted actions.
    {3, 0, 3, 0}, {115, 0, 115, 0}, {1002, 0, 1002, 0}, {170, 0, 170, 0},
};
// clang-format on

TEST_F(Orders, CanInterruptActionByAction)
{
    for (const InterruptCase& c : kInterrupts) {
        for (bool atStep : {true, false}) {
            auto o = Unit();
            o->order = 1000;
            o->action = c.action;
            o->firedAhead = 1;
            o->anim.subCount = atStep ? 0 : 1;
            const int answer = theOrderProcessor->CanInterruptAction(o.get());
            EXPECT_EQ(answer, atStep ? c.answerAtStep : c.answerBetween)
                << c.action << (atStep ? " at" : " off");
            EXPECT_EQ(o->action, atStep ? c.actionAtStep : c.action) << c.action << (atStep ? " at" : " off");
            if (c.action == 167) {
                EXPECT_EQ(o->firedAhead, atStep ? 0 : 1);
            }
        }
    }
}

TEST_F(Orders, CanInterruptActionAfterWrapsAndForTheCrane)
{
    auto o = Unit();
    o->order = 1000;
    for (int16_t action : {10, 11, 13}) {
        o->action = action;
        o->anim.wrapped = 1;
        EXPECT_EQ(theOrderProcessor->CanInterruptAction(o.get()), 1) << action;
        o->anim.wrapped = 0;
    }
    o->action = 143;
    o->anim.wrappedBack = 1;
    EXPECT_EQ(theOrderProcessor->CanInterruptAction(o.get()), 1);
    // Frame 1 at a step: the closing animations are not over yet.
    for (int16_t action : {125, 132, 138}) {
        o->action = action;
        o->anim.frame = 1;
        EXPECT_EQ(theOrderProcessor->CanInterruptAction(o.get()), 0) << action;
        o->anim.frame = 0;
    }
    // The construction truck (720) lowers its crane before it takes an order.
    GameObjectClass truck(2, 5, 720, nullptr, 9, 36, 36, 1, shooter_, 1000, 2, 0, 0);
    EXPECT_EQ(theOrderProcessor->CanInterruptAction(&truck), 0);
    EXPECT_EQ(truck.action, 124);
    EXPECT_EQ(truck.sequence, 9);
    // The removal and the death always start.
    for (int16_t order : {1016, 1023}) {
        o->order = order;
        o->action = 124;
        EXPECT_EQ(theOrderProcessor->CanInterruptAction(o.get()), 1) << order;
    }
}

TEST_F(Orders, VehiclesAndShipsTakeOrdersOnlyCentredInACell)
{
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        int16_t action;
        int32_t x; // the centre (no sprite set: the position)
        int16_t order;
        int expected;
    };
    // clang-format off
    const Case kCases[] = {
        {"vehicle centred", 5, 570, 0, 36, 1000, 1},
        {"vehicle between cells", 5, 570, 0, 40, 1000, 0},
        {"ship between cells", 8, 970, 0, 40, 1000, 0},
        {"infantry need not be centred", 2, 430, 0, 40, 1000, 1},
        {"building", 4, 150, 0, 40, 1000, 1},
        {"removal starts anywhere", 5, 570, 0, 40, 1016, 1},
        {"a tunnelling porter under way", 5, 722, 169, 40, 1000, 1},
        {"a porter above ground", 5, 722, 0, 40, 1000, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        GameObjectClass o(1, c.category, c.kind, nullptr, c.action, c.x, 36, 1, shooter_, c.order, 2, 0, 0);
        EXPECT_EQ(theOrderProcessor->CanInterrupt(&o), c.expected) << c.name;
    }
}

// ---- The order stage ------------------------------------------------------------------------

// A processor whose steps record their calls and whose move and linked-object steps answer
// what the test says.
class RecordingProcessor : public OrderProcessorClass {
public:
    int StartMove(GameObjectClass*, int16_t x, int16_t y) override
    {
        calls.push_back("StartMove " + std::to_string(x) + "," + std::to_string(y));
        return moves;
    }
    void AttackStep(GameObjectClass*) override { calls.push_back("AttackStep"); }
    void PursueStep(GameObjectClass*) override { calls.push_back("PursueStep"); }
    void AttackInRangeStep(GameObjectClass*) override { calls.push_back("AttackInRangeStep"); }
    void HoldStep(GameObjectClass*) override { calls.push_back("HoldStep"); }
    void GuardStep(GameObjectClass*) override { calls.push_back("GuardStep"); }
    void AttackPointStep(GameObjectClass*) override { calls.push_back("AttackPointStep"); }
    int GoToLinkedStep(GameObjectClass*) override
    {
        calls.push_back("GoToLinkedStep");
        return linked;
    }

    int moves = 1;
    int linked = 1;
    std::vector<std::string> calls;
};

struct StartCase {
    const char* name;
    int32_t code;
    bool targetGone; // the named object is deleted before the start
    int moves;       // what StartMove answers
    int returns;     // StartOrder's answer
    int16_t order, step, phase, action;
    std::vector<std::string> calls;
};

// The unit stands idle (step 0, action 0) in cell (1, 1) when the order is given with point
// (100, 200); a guard's goal cell is the target's (3, 5), whose corner is (72, 120).
// clang-format off
const StartCase kStarts[] = {
    {"move", 1000, false, 1, 1, 1001, 1, 2, 0, {"StartMove 100,200"}},
    {"move without a path retries", 1000, false, 0, 1, 1009, 0, 1, 0, {"StartMove 100,200"}},
    {"harvest at a point", 1026, false, 1, 1, 1001, 144, 2, 0, {"StartMove 100,200"}},
    {"hold position keeps its step", 1061, false, 1, 1, 1001, 182, 1, 0, {}},
    {"stop", 1003, false, 1, 1, 1001, 0, 1, 0, {}},
    {"attack", 1011, false, 1, 1, 1001, 110, 2, 0, {"AttackStep"}},
    {"attack a vanished target", 1011, true, 1, 0, 1001, 0, 1, 0, {}},
    {"pursue", 1019, false, 1, 1, 1001, 126, 2, 0, {"PursueStep"}},
    {"attack in range", 1020, false, 1, 1, 1001, 127, 2, 0, {"AttackInRangeStep"}},
    {"hold and fight keeps the order", 1062, false, 1, 1, 1062, 183, 1, 0, {"HoldStep"}},
    {"close in", 1064, false, 1, 1, 1000, 185, 1, 0, {}},
    {"guard", 1065, false, 1, 1, 1001, 186, 2, 0, {"GuardStep"}},
    {"guard a vanished ward", 1065, true, 1, 0, 1000, 0, 1, 0, {}},
    {"move next to", 1013, false, 1, 1, 1001, 9, 2, 0, {"StartMove 100,200"}},
    {"move next to without a path", 1013, false, 0, 1, 1009, 9, 1, 0, {"StartMove 100,200"}},
    {"board", 1048, false, 1, 1, 1001, 161, 2, 0, {"StartMove 100,200"}},
    {"board a vanished transport", 1048, true, 1, 0, 1001, 0, 1, 0, {}},
    {"attack a ground point", 1056, false, 1, 1, 1001, 177, 1, 0, {"AttackPointStep"}},
    {"leave the factory", 1012, false, 1, 1, 1001, 2, 2, 0, {"GoToLinkedStep"}},
    {"remove", 1016, false, 1, 1, 1001, 0, 1, 115, {}},
    {"blink", 1018, false, 1, 1, 1001, 18, 1, 18, {}},
    {"leave the map", 1054, false, 1, 1, 1001, 176, 2, 0, {"StartMove 100,200"}},
    {"go to the plant", 1032, false, 1, 1, 1000, 0, 1, 0, {}},
    {"open for loading", 1049, false, 1, 1, 1001, 162, 1, 165, {}},
};
// clang-format on

TEST_F(Orders, TheOrderStageStartsEachOrder)
{
    RecordingProcessor processor;
    for (const StartCase& c : kStarts) {
        GameObjectClass* target = target_;
        std::unique_ptr<GameObjectClass> doomed;
        if (c.targetGone) {
            doomed =
                std::make_unique<GameObjectClass>(99, 4, 316, nullptr, 0, 0, 0, 0, enemy_, 1001, 2, 0, 0);
            target = doomed.get();
        }
        auto o = Unit();
        o->step = 0;
        o->orderPhase = 1;
        theOrderProcessor->GiveOrder(o.get(), c.code, 100, 200, target);
        processor.moves = c.moves;
        processor.calls.clear();
        EXPECT_EQ(processor.StartOrder(o.get()), c.returns) << c.name;
        EXPECT_EQ(o->order, c.order) << c.name;
        EXPECT_EQ(o->step, c.step) << c.name;
        EXPECT_EQ(o->orderPhase, c.phase) << c.name;
        EXPECT_EQ(o->action, c.action) << c.name;
        EXPECT_EQ(processor.calls, c.calls) << c.name;
    }
}

// Every move start counts its search afresh: a counter left over from an earlier move would
// keep that move's running search and its old goal. Only the retry of a start keeps it.
TEST_F(Orders, AMoveStartResetsTheStepCounterAndARetryKeepsIt)
{
    RecordingProcessor processor;
    for (const auto& [code, counter] : {std::pair{1000, 0}, {1013, 0}, {1048, 0}, {1009, 5}}) {
        auto o = Unit();
        o->stepCounter = 5;
        if (code == 1009) {
            o->order = 1009;
            o->targetX = 100;
            o->targetY = 200;
        } else {
            theOrderProcessor->GiveOrder(o.get(), code, 100, 200, target_);
        }
        processor.calls.clear();
        processor.StartOrder(o.get());
        EXPECT_EQ(processor.calls, std::vector<std::string>{"StartMove 100,200"}) << code;
        EXPECT_EQ(o->stepCounter, counter) << code;
    }
}

TEST_F(Orders, TheOrderStageWaitsForAnInterruption)
{
    RecordingProcessor processor;
    auto o = Unit();
    o->anim.subCount = 1; // between two frame changes
    theOrderProcessor->GiveOrder(o.get(), 1000, 100, 200, nullptr);
    EXPECT_EQ(processor.StartOrder(o.get()), 1);
    EXPECT_EQ(o->order, 1000);
    EXPECT_TRUE(processor.calls.empty());
    // Update steps the animation before the order stage: the step that changes the frame.
    o->anim.subCount = FramesPerStep(o->anim.rate) - 1;
    processor.Update(o.get());
    EXPECT_EQ(o->order, 1001);
    EXPECT_EQ(processor.calls, std::vector<std::string>{"StartMove 100,200"});
}

// Boarding links the unit and its transport both ways; a guard walks to its ward's cell.
TEST_F(Orders, BoardingLinksBothWaysAndAGuardHeadsForItsWard)
{
    RecordingProcessor processor;
    auto o = Unit();
    theOrderProcessor->GiveOrder(o.get(), 1048, 100, 200, target_);
    processor.StartOrder(o.get());
    ASSERT_EQ(o->links->GetCount(), 1);
    const auto* there = static_cast<const ObjectRefClass*>(o->links->GetHead());
    EXPECT_EQ(there->objectId, 55u);
    EXPECT_EQ(there->playerId, 9);
    ASSERT_EQ(target_->links->GetCount(), 1);
    const auto* back = static_cast<const ObjectRefClass*>(target_->links->GetHead());
    EXPECT_EQ(back->playerId, 7);
    EXPECT_EQ(back->category, 5);
    EXPECT_EQ(back->objectId, 1u);

    // A guard whose first start found no path moves, on the retry, to the corner of the
    // guarded object's cell (3, 5).
    auto guard = Unit();
    guard->step = 186;
    guard->goalCellX = 3;
    guard->goalCellY = 5;
    guard->order = 1009;
    processor.calls.clear();
    processor.StartOrder(guard.get());
    EXPECT_EQ(processor.calls, std::vector<std::string>{"StartMove 72,120"});
}

} // namespace
