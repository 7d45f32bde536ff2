// The aircraft kinds' build steps, passes and the Cobra's rotor.
#include "kinds/aircraft/AirCraftKinds.h"

#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"

namespace {

// Building, drawing and the passes are handed to shared routines, with the producer building and
// altitude style given at construction as parameters. The Cobra's combat step is the one with its
// own logic: it picks the rotor's sequence and column from the object's action and, after a shot,
// sets the next action itself. The rotor is placed at the end of the step, so the position follows
// the sequence just chosen.
constexpr int16_t kRotorTurning = 16;
constexpr int16_t kRotorAimed = 17;
constexpr int16_t kStanceSequence = 8;
constexpr int16_t kAfterShot = 122;
constexpr int16_t kFire = 128;
constexpr int16_t kLeaveStance = 138;

} // namespace

void ProducedAirCraftKindClass::BuildStep(BuildItemClass* item)
{
    RouteBuildStep(item, Category::Building, producer);
}

void ProducedAirCraftKindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    DrawAircraft(object, window, style);
}

void HelicopterKindClass::UpdateAll()
{
    AddDestinationMarks();
    AirCraftKindClass::UpdateAll();
}

void SpyAirCraftKindClass::RunAll()
{
    RunSpies();
}

void CobraKindClass::CombatStep(GameObjectClass* object)
{
    auto aimRotor = [object]() {
        object->layer2Sequence = kRotorAimed;
        const int16_t column =
            GameRuleClass::ScaleDirection(object, object->sequence, object->column, kRotorAimed);
        if (column != object->layer2Column) {
            object->layer2Column = column;
            OrderProcessorClass::ChangeSecondAnimation(object, kRotorAimed, column);
        }
    };
    switch (object->action) {
    case 0:
    case 1:
    case 134:
    case 135: {
        // Action 0 keeps the rotor sequence already set and resets only the column; 1, 134 and 135
        // also switch to the turning sequence.
        if (object->action == 0) {
            object->layer2Column = 0;
        } else {
            object->layer2Sequence = kRotorTurning;
            object->layer2Column = 0;
        }
        const uint32_t frames =
            object->spriteSet ? object->spriteSet->GetFrameCount(object->layer2Sequence, object->layer2Column)
                              : 0;
        if (object->anim.GetFrame() >= static_cast<int32_t>(frames)) {
            object->anim.SetFrame(0);
        }
        break;
    }
    case 112:
    case 128:
    case 137:
    case 138:
    case 139:
        aimRotor();
        break;
    case kAfterShot:
        aimRotor();
        // The first step start of the second animation only raises stepCounter. The branches below
        // are reached from the next call on, so a shot is held until that step has begun.
        if (object->stepCounter == 0) {
            if (object->anim2.IsStepStart()) {
                ++object->stepCounter;
            }
        } else if (object->volleyShots != 0) {
            // Cleared so that the next shot of the volley waits for a step start again.
            object->stepCounter = 0;
            object->action = kFire;
        } else if (object->step == 110 || object->step == 177) {
            // The column must be converted while object->sequence still names the old sequence, as
            // the conversion starts from it.
            object->column =
                GameRuleClass::ScaleDirection(object, object->sequence, object->column, kStanceSequence);
            object->sequence = kStanceSequence;
            GameRuleClass::SetAnimation(object, kStanceSequence, object->column);
            const uint32_t frames =
                object->spriteSet ? object->spriteSet->GetFrameCount(kStanceSequence, object->column) : 0;
            // The stance is entered at its end: with 6 frames the body is set to frame 5, with
            // none to 0.
            object->anim.SetFrame(frames > 0 ? static_cast<int32_t>(frames - 1) : 0);
            object->action = kLeaveStance;
        }
        break;
    default:
        break;
    }
    if (!GameRuleClass::HasFiredAhead(object)) {
        GameRuleClass::PlaceSecondLayerFor(object, object->layer2Sequence);
    }
}
