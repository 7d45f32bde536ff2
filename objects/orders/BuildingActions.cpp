// The small building animations, the shown build progress, the sale of a building with its
// refund, the construction truck's crane and the death sequences of soldiers, the
// Caterpillar and the Walker.
#include "objects/orders/OrderProcessor.h"

#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "kinds/InfantryKind.h"
#include "objects/GameObject.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"
#include "players/Player.h"

#include <algorithm>

using orders::AtStep;
using orders::LastFrame;
using orders::ShowLastFrame;

namespace {

constexpr int16_t kDying = 3;
constexpr int16_t kRemove = 115;
constexpr int16_t kSelling = 101;
constexpr int16_t kCraneUp = 123;
constexpr int16_t kDeathTurn = 140;
constexpr int16_t kHelperGenerator = 270;
constexpr int16_t kCaterpillar = 590;
constexpr int16_t kWalker = 690;
constexpr int16_t kWorkSequence = 9;
constexpr int16_t kSecondLayer = 4;
constexpr int16_t kBuildSequence = 2;
constexpr int16_t kStopWaitSteps = 20;
// The refund of a sale is a share of the price between these percentages.
constexpr int32_t kLeastRefund = 20;
constexpr int32_t kMostRefund = 80;
// The facings the death table is written in.
constexpr int32_t kDeathFacings = 24;
// The Walker sways on this frame of its death sequence before it falls.
constexpr int32_t kWalkerSwayFrame = 7;
constexpr int16_t kWalkerSwaySteps = 5;

bool IsSoldier(int16_t kind)
{
    return kind == 430 || kind == 440 || kind == 450 || kind == 460;
}

} // namespace

// ---- Small animations ---------------------------------------------------------------------

void OrderProcessorClass::GeneratorBlinkStep(GameObjectClass* object)
{
    if (object->kind != kHelperGenerator || !AtStep(object)) {
        return;
    }
    // Two quick blinks, a pause, then a stutter: odd steps lit, then a gap, then every step
    // that is not a multiple of three.
    const int16_t n = ++object->stepCounter;
    if (n < 6) {
        object->column = n % 2 == 1 ? 1 : 0;
    } else if (n < 10) {
        object->column = 0;
    } else if (n < 15) {
        object->column = n % 3 != 0 ? 1 : 0;
    } else {
        object->stepCounter = 0;
    }
}

void OrderProcessorClass::WaitThenStopStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (++object->stepCounter > kStopWaitSteps) {
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    }
}

void OrderProcessorClass::PlayOnceStep(GameObjectClass* object)
{
    if (AtStep(object) && object->anim.HasWrapped()) {
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    }
}

void OrderProcessorClass::BuildProgressStep(GameObjectClass* object)
{
    ProgressColumnStep(object);
}

// ---- Selling ------------------------------------------------------------------------------

int32_t OrderProcessorClass::GetSellRefund(const GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    if (!row) {
        return 0;
    }
    // A row without maximum hit points counts the building as whole.
    const int32_t percent = row->Energy > 0 ? object->hitPoints * 100 / row->Energy : 100;
    return row->Price * std::clamp(percent, kLeastRefund, kMostRefund) / 100;
}

void OrderProcessorClass::BeginSell(GameObjectClass* object)
{
    if (GameRuleClass::IsDefenseTurretKind(object->kind)) {
        // The anti-air turrets and the Ram go at once, with nothing back.
        object->action = kRemove;
        return;
    }
    object->lifeState = LifeState::Dying;
    object->action = kSelling;
    object->sequence = kBuildSequence;
    const int32_t columns = static_cast<int32_t>(GameRuleClass::DirectionCount(object, kBuildSequence));
    object->column = static_cast<int16_t>(std::max(0, columns - 1));
    GameRuleClass::SetAnimation(object, kBuildSequence, object->column);
}

void OrderProcessorClass::SellStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (--object->column >= 0) {
        return;
    }
    object->column = 0;
    object->action = kRemove;
    if (object->owner && object->owner->money) {
        object->owner->money->amount += GetSellRefund(object);
    }
}

// ---- The construction truck's crane -------------------------------------------------------

void OrderProcessorClass::CraneUpStep(GameObjectClass* object)
{
    if (!AtStep(object) || !object->anim.HasWrapped()) {
        return;
    }
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, kWorkSequence);
    object->action = kCraneUp;
    object->sequence = kWorkSequence;
    GameRuleClass::SetAnimation(object, kWorkSequence, object->column);
    object->layer2Column = GameRuleClass::ScaleDirection(object, kWorkSequence, object->column, kSecondLayer);
    GameRuleClass::SetSecondAnimation(object, kSecondLayer, object->layer2Column);
}

void OrderProcessorClass::CraneDownStep(GameObjectClass* object)
{
    if (!AtStep(object) || !object->anim.HasWrappedBack()) {
        return;
    }
    object->action = kWorkSequence;
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 1);
    object->sequence = 1;
    ResetAnimation(object, 1);
}

// ---- Death --------------------------------------------------------------------------------

void OrderProcessorClass::BeginDeath(GameObjectClass* object)
{
    object->action = kDeathTurn;
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 1);
    object->sequence = 1;
    GameRuleClass::SetAnimation(object, 1, object->column);
    object->lifeState = LifeState::Dying;
    if (object->kind != kCaterpillar && object->kind != kWalker) {
        return;
    }
    // Both fall toward one of the four diagonals of a quarter; the Caterpillar has two death
    // columns, the Walker one for each quarter.
    const int32_t facings = static_cast<int32_t>(GameRuleClass::DirectionCount(object, 1));
    const int32_t c = facings > 0 ? object->column * kDeathFacings / facings : object->column;
    const int32_t quarter = std::clamp(c / 6, 0, 3);
    constexpr int16_t kWantedFacing[] = {3, 9, 15, 21};
    constexpr int16_t kCaterpillarColumn[] = {0, 1, 0, 1};
    constexpr int16_t kWalkerColumn[] = {0, 1, 2, 3};
    object->targetX = kWantedFacing[quarter];
    object->targetY = object->kind == kCaterpillar ? kCaterpillarColumn[quarter] : kWalkerColumn[quarter];
}

void OrderProcessorClass::DeathTurnStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    const int16_t column = GameRuleClass::TurnStep(object, object->column, object->targetX, object->sequence);
    if (column == object->column) {
        object->stepCounter = 0;
        object->action = kDying;
        object->sequence = kDying;
        object->column = object->targetY;
        GameRuleClass::SetAnimation(object, kDying, object->column);
        return;
    }
    object->column = column;
    ChangeAnimation(object, object->sequence, column);
}

void OrderProcessorClass::DeathStep(GameObjectClass* object)
{
    if (IsSoldier(object->kind)) {
        if (AtStep(object) && object->anim.HasWrapped()) {
            object->lifeState = LifeState::Dying;
            object->action = kRemove;
            ShowLastFrame(object);
            if (auto* kind = dynamic_cast<InfantryKindClass*>(object->kindObject)) {
                kind->SpawnDeathEffect(object);
            }
        }
        return;
    }
    if (object->kind != kCaterpillar && object->kind != kWalker) {
        return;
    }
    if (!AtStep(object)) {
        return;
    }
    if (object->kind == kWalker && object->anim.GetFrame() == kWalkerSwayFrame) {
        // The Walker sways back and forth on this frame, then falls on.
        object->anim.StepBack();
        if (object->stepCounter++ == kWalkerSwaySteps) {
            object->anim.Step();
        }
        return;
    }
    if (object->anim.GetFrame() == LastFrame(object)) {
        object->lifeState = LifeState::Dying;
        object->action = kRemove;
    }
}
