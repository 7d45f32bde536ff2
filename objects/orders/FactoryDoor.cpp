// The factory door: it opens when a unit is finished, stays open while the product leaves
// and closes once the product has reached its exit cell.
#include "objects/orders/OrderProcessor.h"

#include "core/Point.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "kinds/ObjectKind.h"
#include "objects/GameObject.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"

#include <algorithm>
#include <iterator>

using orders::AtStep;

namespace {

constexpr int16_t kDoorOpening = 19;
constexpr int16_t kDoorOpen = 21;
constexpr int16_t kDoorClosing = 141;
constexpr int16_t kHelperGeneratorWait = 157;
constexpr int16_t kDoorSequence = 19;
constexpr int16_t kOpenSequence = 21;
constexpr int16_t kBaySequence = 4;
constexpr int16_t kStepsPerColumn = 3;
// Not an order code: the order stage leaves it alone while the door stays open.
constexpr int16_t kDoorHeldOpen = 141;
constexpr int16_t kWalkerMami = 200;
constexpr int16_t kUfoFactory = 230;
constexpr int16_t kAirCraftFactory = 300;
constexpr int16_t kCaterpillarFactory = 290;
constexpr int16_t kAlienHelperGenerator = 90;
constexpr int16_t kLiftOffset = 8;
constexpr int16_t kLaunchPause = 155;
constexpr int16_t kDriveOut = 1012;
constexpr int16_t kCloseDoor = 1025;
constexpr int16_t kFalcon = 10;
constexpr int16_t kCobra = 20;
// Where an aircraft flies first when it leaves its pad 0 to 3: a Falcon from its own centre,
// a Cobra from the factory's reference point.
constexpr PointClass kFalconLaunch[] = {{-100, 40}, {40, -100}, {100, 40}, {-40, 100}};
constexpr PointClass kCobraLaunch[] = {{-31, 13}, {-16, -24}, {32, -14}, {16, 26}};

int32_t DoorColumns(const GameObjectClass* object)
{
    return object->spriteSet && object->spriteSet->HasAction(kDoorSequence)
               ? static_cast<int32_t>(object->spriteSet->directionCounts[kDoorSequence])
               : 0;
}

void Show(GameObjectClass* object, int16_t action, int16_t sequence, int16_t column)
{
    object->action = action;
    object->sequence = sequence;
    object->column = column;
    GameRuleClass::SetAnimation(object, sequence, column);
}

} // namespace

void OrderProcessorClass::OpenFactoryDoor(GameObjectClass* object)
{
    object->stepCounter = 0;
    if (object->kind == kUfoFactory) {
        object->action = kDoorOpen;
        object->layer2Column = object->buildItem ? object->buildItem->pad : 0;
        GameRuleClass::SetSecondAnimation(object, kBaySequence, object->layer2Column);
        return;
    }
    Show(object, kDoorOpening, kDoorSequence, 0);
}

void OrderProcessorClass::DoorOpeningStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (object->kind == kWalkerMami) {
        if (object->anim.HasWrapped()) {
            Show(object, kDoorOpen, kOpenSequence, 0);
            if (object->kindObject) {
                object->kindObject->SpawnProduct(object);
            }
        }
        return;
    }
    if (++object->stepCounter < kStepsPerColumn) {
        return;
    }
    object->stepCounter = 0;
    ++object->column;
    if (object->column < DoorColumns(object)) {
        ChangeAnimation(object, kDoorSequence, object->column);
        return;
    }
    if (object->kind == kAirCraftFactory) {
        object->counter = kLiftOffset;
    }
    Show(object, object->kind == kAlienHelperGenerator ? kHelperGeneratorWait : kDoorOpen, kOpenSequence, 0);
}

void OrderProcessorClass::ReleaseProductStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (--object->counter >= 0) {
        return;
    }
    object->counter = 0;
    if (GameObjectClass* product = GameRuleClass::GetLinkedObject(object)) {
        GiveOrder(product, kDriveOut, 0, 0, nullptr);
    }
    Show(object, kDoorOpen, kOpenSequence, 0);
}

void OrderProcessorClass::DoorOpenStep(GameObjectClass* object)
{
    if (object->kind == kUfoFactory) {
        return;
    }
    if (object->kind == kAirCraftFactory) {
        LaunchStep(object);
        return;
    }
    // A product that has reached its exit cell has asked the door to close; the order waits
    // for the door's next step. Emptying the links meanwhile would lose the order and the
    // product, and the build item would put out another product that nobody paid for.
    if (object->order == kCloseDoor) {
        return;
    }
    if (!GameRuleClass::GetArrivingLinkedObject(object)) {
        // The build item puts the product out while the door stands open.
        object->links->DeleteAll();
        object->order = kDoorHeldOpen;
    }
}

void OrderProcessorClass::LaunchStep(GameObjectClass* object)
{
    GameObjectClass* product = GameRuleClass::GetArrivingLinkedObject(object);
    if (!product || !AtStep(object)) {
        return;
    }
    // The product rises on the lift while the factory counts down.
    product->counter = static_cast<int16_t>(std::max(0, product->counter - 1));
    if (--object->counter >= 0) {
        return;
    }
    object->counter = 0;
    product->lifeState = LifeState::Alive;
    const size_t pad = std::min<size_t>(product->slotIndex, std::size(kFalconLaunch) - 1);
    if (product->kind == kFalcon) {
        GiveOrder(product, OrderCode::Move, static_cast<int16_t>(product->centreX + kFalconLaunch[pad].x),
                  static_cast<int16_t>(product->centreY + kFalconLaunch[pad].y), nullptr);
    } else if (product->kind == kCobra) {
        const SpriteFrameClass* reference =
            object->spriteSet ? object->spriteSet->GetFrame(0, 0, 0) : nullptr;
        const int32_t x = object->drawX + (reference ? reference->muzzle1X : 0) + kCobraLaunch[pad].x;
        const int32_t y = object->drawY + (reference ? reference->muzzle1Y : 0) + kCobraLaunch[pad].y;
        GiveOrder(product, OrderCode::Move, static_cast<int16_t>(x), static_cast<int16_t>(y), nullptr);
    }
    BeginLaunchPause(object);
}

void OrderProcessorClass::BeginLaunchPause(GameObjectClass* object)
{
    object->action = kLaunchPause;
}

void OrderProcessorClass::LaunchPauseStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (++object->counter > kLiftOffset) {
        object->counter = kLiftOffset;
        CloseFactoryDoor(object);
    }
}

void OrderProcessorClass::CloseFactoryDoor(GameObjectClass* object)
{
    object->stepCounter = 0;
    object->action = kDoorClosing;
    if (object->kind == kWalkerMami) {
        object->sequence = kDoorSequence;
        object->column = 3;
        GameRuleClass::SetAnimation(object, kDoorSequence, 3);
        return;
    }
    if (object->kind == kCaterpillarFactory) {
        return;
    }
    object->sequence = kDoorSequence;
    object->column = 0;
    GameRuleClass::SetAnimation(object, kDoorSequence, 0);
    const uint32_t frames = object->spriteSet ? object->spriteSet->GetFrameCount(kDoorSequence, 0) : 0;
    object->anim.SetFrame(frames > 0 ? static_cast<int32_t>(frames - 1) : 0);
}

void OrderProcessorClass::DoorClosingStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (object->kind == kWalkerMami) {
        if (object->anim.HasWrapped()) {
            Show(object, 0, 0, 0);
        }
        return;
    }
    if (++object->stepCounter < kStepsPerColumn) {
        return;
    }
    object->stepCounter = 0;
    --object->column;
    if (object->column < 0) {
        Show(object, 0, 0, 0);
        return;
    }
    ChangeAnimation(object, kDoorSequence, object->column);
}
