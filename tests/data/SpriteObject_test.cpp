// The sprite object base: its animation and draw points from the set's frames, the second
// layer, and sets or frames that are absent.
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A frame with the given draw offset, and anchor, hot spot and rate derived from it so
// every value is distinct: anchor (ox + 1, oy + 2), hot spot (ox + 3, oy + 4), rate ox.
SpriteFrameSource Frame(int32_t ox, int32_t oy)
{
    SpriteFrameSource f;
    f.record = FrameRecord(2, 2);
    f.record.drawOffsetX = ox;
    f.record.drawOffsetY = oy;
    f.record.anchorX = static_cast<int16_t>(ox + 1);
    f.record.anchorY = static_cast<int16_t>(oy + 2);
    f.record.hotSpotX = ox + 3;
    f.record.hotSpotY = oy + 4;
    f.record.animationRate = static_cast<int16_t>(ox);
    return f;
}

std::unique_ptr<SpriteSetClass> SetOf(const SpriteSetSource& source)
{
    auto set = std::make_unique<SpriteSetClass>();
    const std::vector<uint8_t> bytes = WriteSpriteSet(source);
    EXPECT_EQ(set->Parse(bytes.data(), bytes.size(), nullptr), 1);
    return set;
}

// Sequence 0: direction 0 with frames at offsets 10, 20, 30 (x; y = x + 100), direction 1
// with two frames at 40 and 50. Sequences 1 to 3: one frame each. Sequence 4 (SubTree):
// direction 0 with frames at 60, 70; direction 1 with frames at 80, 90, 95.
SpriteSetSource TurretSet()
{
    auto f = [](int32_t x) { return Frame(x, x + 100); };
    SpriteSetSource s;
    s.actions.push_back({"Stand", {{f(10), f(20), f(30)}, {f(40), f(50)}}});
    s.actions.push_back({"GeneralMove", {{f(1)}}});
    s.actions.push_back({"Build", {{f(2)}}});
    s.actions.push_back({"Stand", {{f(3)}}});
    s.actions.push_back({"SubTree", {{f(60), f(70)}, {f(80), f(90), f(95)}}});
    return s;
}

TEST(SpriteObject, AbsentSetGivesRateZeroCountZeroAndNoOffsets)
{
    SpriteObjectClass object(nullptr, 100, 200);
    EXPECT_EQ(object.spriteSet, nullptr);
    EXPECT_EQ(object.anim.rate, 0);
    EXPECT_EQ(object.anim.frameCount, 0);
    EXPECT_EQ(object.drawX, 100);
    EXPECT_EQ(object.drawY, 200);
    EXPECT_EQ(object.centreX, 100);
    EXPECT_EQ(object.centreY, 200);
    EXPECT_EQ(object.layer2Sequence, 4);
    EXPECT_EQ(object.anim2.frameCount, 0);
}

TEST(SpriteObject, EmptySetAndAbsentDirectionGiveRateZeroCountZero)
{
    SpriteSetClass empty;
    SpriteObjectClass onEmpty(&empty, 5, 6, 3);
    EXPECT_EQ(onEmpty.anim.frameCount, 0);
    EXPECT_EQ(onEmpty.centreX, 5);
    EXPECT_EQ(onEmpty.drawY, 6);

    auto set = SetOf(TurretSet());
    SpriteObjectClass pastTheColumns(set.get(), 0, 0, 7);
    EXPECT_EQ(pastTheColumns.anim.rate, 0);
    EXPECT_EQ(pastTheColumns.anim.frameCount, 0);
    // Frame (0, 0, 0) still gives its draw offset and the hot spot.
    EXPECT_EQ(pastTheColumns.drawX, 10);
    EXPECT_EQ(pastTheColumns.centreX, 13);
    EXPECT_EQ(pastTheColumns.centreY, 114);
}

TEST(SpriteObject, DirectionStartsTheFirstAnimationOnItsFrames)
{
    auto set = SetOf(TurretSet());
    SpriteObjectClass object(set.get(), 1000, 2000, 1);
    EXPECT_EQ(object.sequence, 0);
    EXPECT_EQ(object.column, 1);
    EXPECT_EQ(object.anim.rate, 40);
    EXPECT_EQ(object.anim.frameCount, 2);
    EXPECT_EQ(object.anim.GetFrame(), 0);
    // Position + offset of (0, 0, 0) + offset of (0, 1, 0).
    EXPECT_EQ(object.drawX, 1000 + 10 + 40);
    EXPECT_EQ(object.drawY, 2000 + 110 + 140);
    EXPECT_EQ(object.centreX, 1013);
    EXPECT_EQ(object.centreY, 2114);
}

TEST(SpriteObject, DrawPositionChainsTheOffsetsOfTheCurrentFrame)
{
    auto set = SetOf(TurretSet());
    SpriteObjectClass object(set.get(), 0, 0, 1);
    object.anim.SetFrame(1);
    SpriteRuleClass::UpdateDrawPosition(&object);
    EXPECT_EQ(object.drawX, 10 + 40 + 50);
    object.column = 0;
    object.anim.SetFrame(2);
    SpriteRuleClass::UpdateDrawPosition(&object);
    EXPECT_EQ(object.drawX, 10 + 30);
    // A frame past the sequence adds nothing; the sums are kept in 16 bits.
    object.anim.SetFrame(9);
    object.posX = 32760;
    SpriteRuleClass::UpdateDrawPosition(&object);
    EXPECT_EQ(object.drawX, static_cast<int16_t>(32760 + 10));
}

TEST(SpriteObject, SetWithoutSequenceFourHasNoSecondLayer)
{
    SpriteSetSource s = TurretSet();
    s.actions[4].kindName = "Stand";
    auto set = SetOf(s);
    SpriteObjectClass object(set.get(), 0, 0);
    EXPECT_EQ(SpriteRuleClass::HasSequence(&object, 4), 0);
    EXPECT_EQ(object.anim2.frameCount, 0);
    EXPECT_EQ(object.anim2.rate, 0);
    EXPECT_EQ(object.layer2X, 0);
    EXPECT_EQ(object.layer2Sequence, 4);
}

TEST(SpriteObject, SecondLayerStartsOnDirectionZeroFrameZero)
{
    auto set = SetOf(TurretSet());
    // Second-layer offset: offset of (4, 0, 0) less the anchor of (0, 0, 0):
    // (60 - 11, 160 - 112).
    EXPECT_EQ(set->secondLayerOffsetX, 49);
    EXPECT_EQ(set->secondLayerOffsetY, 48);
    SpriteObjectClass object(set.get(), 300, 400);
    EXPECT_EQ(SpriteRuleClass::HasSequence(&object, 4), 1);
    EXPECT_EQ(object.layer2Sequence, 4);
    EXPECT_EQ(object.layer2Column, 0);
    EXPECT_EQ(object.anim2.GetFrame(), 0);
    EXPECT_EQ(object.anim2.rate, 60);
    EXPECT_EQ(object.anim2.frameCount, 2);
    // Draw point (position + draw offset (10, 110) of frame (0, 0, 0)) + anchor of the
    // current body frame + the offset.
    EXPECT_EQ(object.layer2X, 300 + 10 + 11 + 49);
    EXPECT_EQ(object.layer2Y, 400 + 110 + 112 + 48);
}

struct LayerCase {
    const char* name;
    int16_t column;
    int32_t frame;
    int32_t expectedX; // beyond the base: draw point 10 + anchor 11 + offset 49
};
void PrintTo(const LayerCase& c, std::ostream* os)
{
    *os << c.name;
}

// Sequence 4's frames: (0: 60, 70) and (1: 80, 90, 95).
const LayerCase kLayerCases[] = {
    {"ColumnZeroFrameZero", 0, 0, 0},       {"ColumnZeroFrameOne", 0, 1, 70},
    {"ColumnOneFrameZero", 1, 0, 80},       {"ColumnOneFrameTwo", 1, 2, 95 + 80},
    {"FramePastTheSequence", 1, 5, 0 + 80},
};

class SecondLayer : public ::testing::TestWithParam<LayerCase> {};

TEST_P(SecondLayer, AddsTheChainOfItsFrame)
{
    const LayerCase& c = GetParam();
    auto set = SetOf(TurretSet());
    SpriteObjectClass object(set.get(), 0, 0);
    object.layer2Column = c.column;
    object.anim2.SetFrame(c.frame);
    SpriteRuleClass::PlaceSecondLayer(&object);
    // Draw point 10 (the draw offset of frame (0, 0, 0)) + anchor 11 + offset 49.
    EXPECT_EQ(object.layer2X, 10 + 11 + 49 + c.expectedX);
}

INSTANTIATE_TEST_SUITE_P(Frames, SecondLayer, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteObject, SecondLayerFollowsTheBodyFramesAnchor)
{
    auto set = SetOf(TurretSet());
    SpriteObjectClass object(set.get(), 0, 0);
    object.anim.SetFrame(2); // body frame (0, 0, 2): anchor 31; the draw point stays 10
    EXPECT_EQ(SpriteRuleClass::PlaceSecondLayer(&object), 1);
    EXPECT_EQ(object.layer2X, 10 + 31 + 49);
}

TEST(SpriteObject, DeletingTheObjectLeavesTheSet)
{
    auto set = SetOf(TurretSet());
    auto* object = new SpriteObjectClass(set.get(), 1, 2);
    ObjectBaseClass* base = object;
    delete base;
    EXPECT_EQ(set->actionCount, 5u);
    EXPECT_NE(set->GetFrame(4, 1, 2), nullptr);
}

} // namespace
