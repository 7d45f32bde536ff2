// The aircraft category kind: its passes, the destination marks, the spies' pass and the
// drawing with the shadow.
#include "kinds/AirCraftKind.h"

#include "core/Globals.h"
#include "core/TickCounter.h"
#include "data/SpriteSet.h"
#include "map/Waypoint.h"
#include "media/DrawPrimitives.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/rules/GameRule.h"

#include <algorithm>

namespace {

// Runs the passes of the aircraft and draws each one with a shadow whose distance and size stand
// for its height. DrawAircraft starts the shadow from the reference frame, lets the altitude style
// move and shrink it through PlaceHoverShadow or PlaceSegmentShadow, and paints shadows before
// bodies. Drawing in the segment style also changes the object: PlaceSegmentShadow advances its
// counter, so the number of draws sets how fast it climbs and sinks.
constexpr int32_t kShadowColour = 110;
constexpr int32_t kCruiseHeight = 50;
constexpr int16_t kSpyDecayPeriod = 5;

// The actions in which a hovering aircraft is in the air at its full height.
constexpr int16_t kFlyingActions[] = {1, 110, 112, 114, 117, 122, 126, 127, 128, 137, 138, 139, 1002};

bool IsFlyingAction(int16_t action)
{
    return std::find(std::begin(kFlyingActions), std::end(kFlyingActions), action) !=
           std::end(kFlyingActions);
}

// Where the shadow of a layer goes (map pixels) and how large it is drawn.
struct Shadow {
    PointClass at;
    // The scale in percent of the frame's size, taken from the reference frame and only ever
    // reduced by the methods below.
    int32_t sx;
    int32_t sy;

    void ShrinkBySixth()
    {
        // Integer division: 100 becomes 84, and a value below 6 stays as it is.
        sx -= sx / 6;
        sy -= sy / 6;
    }
    // sx -= sx x a / b / 6, the divisor at least 1.
    void ShrinkBy(int32_t a, int32_t b)
    {
        // The shrink is the part a / b of a full sixth. With sx 100, a 5 and b 10 it is 500 / 10 /
        // 6 = 8, leaving 92; with a equal to b it matches ShrinkBySixth. Multiplying first
        // matters, since a / d alone would be 0 for every a below d.
        const int32_t d = std::max(1, b);
        sx -= sx * a / d / 6;
        sy -= sy * a / d / 6;
    }
};

// A hovering aircraft's first-layer shadow by its action.
void PlaceHoverShadow(const GameObjectClass* object, Shadow& s, int32_t offsetY)
{
    const int16_t action = object->action;
    if (IsFlyingAction(action)) {
        s.at.y += kCruiseHeight;
        s.ShrinkBySixth();
    } else if (action == AirAction::TakingOff) {
        // The line is assigned, not added to: the shadow stays on the ground at the seat while the
        // body climbs away from it. It shrinks with the path, so pathIndex 4 and seatX 9 give 5/10
        // of the full sixth.
        s.at.y = object->seatY + offsetY;
        s.ShrinkBy(object->pathIndex + 1, object->seatX + 1);
    } else if (action == AirAction::Landing) {
        const int32_t last = object->pathPoints - 1;
        // The shadow waits at the path's last point and grows back as the body comes down. With 20
        // points and seatX 10, index 10 gives 11/11 of the sixth and index 18 only 3/11, so 100
        // becomes 96. On the last point nothing is changed and the shadow lies at its plain offset
        // under the body.
        if (object->pathIndex != last && object->pathY && last >= 0) {
            s.at.y = object->pathY[last] + offsetY;
            s.ShrinkBy(object->pathPoints - object->pathIndex + 1, object->pathPoints - object->seatX + 1);
        }
    }
}

// The Falcon's altitude, advanced once per draw, and its shadow by the flight segment.
void PlaceSegmentShadow(GameObjectClass* object, Shadow& s)
{
    // The counter has another use while an aircraft is arriving: DrawAircraft adds it to the drawn
    // position. It must not be advanced as an altitude then.
    if (object->lifeState != LifeState::Alive) {
        return;
    }
    // On the ground the altitude goes back to 0, so that the next take-off climbs from there.
    if (object->action == 0) {
        object->counter = 0;
        return;
    }
    int32_t length = 1;
    if (object->slots && object->slots->HasItems()) {
        const auto* marker = static_cast<const WaypointClass*>(object->slots->GetHead());
        // The head marker's x and y are read as the start and end of a range, not as a place;
        // their difference is the length of the segment.
        length = marker->y - marker->x;
        if (length == 0) {
            length = 1;
        }
    }
    // The climb per draw spreads the 50 pixels over the segment: length 10 gives 5. Length 80
    // would give 0 and leave the altitude stuck, so at least 1 is used; a negative length also
    // ends up at 1.
    const int32_t climb = std::max(1, kCruiseHeight / length);
    switch (object->blockMode) {
    case Segment::TakeOff:
        // The limit catches the remainder of the division: length 7 climbs 7 per draw, reaching 49
        // after seven draws and 50, not 56, on the eighth.
        object->counter = static_cast<int16_t>(std::min(kCruiseHeight, object->counter + climb));
        s.at.y += object->counter;
        break;
    case Segment::Curve:
    case Segment::Straight:
        // Cruising uses the fixed height and leaves the counter alone, so a landing sinks from the
        // value the take-off reached.
        s.at.y += kCruiseHeight;
        s.ShrinkBySixth();
        break;
    case Segment::Landing:
        object->counter = static_cast<int16_t>(std::max(0, object->counter - climb));
        s.at.y += object->counter;
        break;
    default:
        break;
    }
}

void DrawBody(const GameObjectClass* object, const SpriteFrameClass* frame, PointClass at,
              const MapWindowView& window, bool withGroundShadow)
{
    const bool blinking = (object->targetBlink & 1) != 0;
    // A blinking body takes the plain path even when a ground shadow was asked for, because only
    // that call carries the blink.
    if (!blinking && withGroundShadow) {
        DrawKindFrameWithShadowInView(object->spriteSet, frame, at, object->colour, window);
    } else {
        DrawKindFrameInView(object->spriteSet, frame, at, object->colour, blinking, false, window);
    }
}

} // namespace

void AirCraftKindClass::UpdateAll()
{
    RepairSelf();
    ObjectKindClass::UpdateAll();
}

void AirCraftKindClass::RunAll()
{
    // The behaviour executor and the order processor are used without a test, so both must exist
    // before this pass runs.
    ForEachObject([this](GameObjectClass* object) {
        theObjectBehaviour->Update(object);
        theAirCraftOrderProcessor->Update(object);
        StepAttachedEffects(object);
    });
}

void AirCraftKindClass::AddDestinationMarks()
{
    if (!theAirCraftOrderProcessor) {
        return;
    }
    for (GameObjectClass* object : objects) {
        if (GameRuleClass::IsAirborne(object)) {
            theAirCraftOrderProcessor->AddDestinationMark(object->goalCellX, object->goalCellY);
        }
    }
}

void AirCraftKindClass::RunSpies()
{
    // Decided once for the whole pass, so all spies lose their point on the same clock value: at
    // 10 and 15, but not at 12. Without a clock they do not decay.
    const bool decays = theGameClock && theGameClock->GetValue() % kSpyDecayPeriod == 0;
    ForEachObject([this, decays](GameObjectClass* object) {
        if (decays) {
            // Only the hit points change here; a spy that reaches 0 still gets the rest of its
            // pass.
            object->hitPoints = static_cast<int16_t>(std::max(0, object->hitPoints - 1));
        }
        theObjectBehaviour->WanderWhenIdle(object);
        theAirCraftOrderProcessor->Update(object);
        StepAttachedEffects(object);
    });
}

void AirCraftKindClass::DrawAircraft(GameObjectClass* object, const MapWindowView& window,
                                     AltitudeStyle style)
{
    const SpriteSetClass* set = object ? object->spriteSet : nullptr;
    const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(object);
    // The shadow's offset and scale always come from frame (0, 0, 0), so they do not jump as the
    // animation changes frames. A null object has no set and therefore no reference, and leaves at
    // the test below.
    const SpriteFrameClass* reference = set ? set->GetFrame(0, 0, 0) : nullptr;
    if (!frame || !reference) {
        return;
    }
    const PointClass offset{reference->shadowOffsetX, reference->shadowOffsetY};
    PointClass body{object->drawX, object->drawY};
    Shadow shadow{{body.x + offset.x, body.y + offset.y},
                  reference->shadowWidthPercent,
                  reference->shadowHeightPercent};
    const bool twoLayers =
        style == AltitudeStyle::ConstantHeightTwoLayers || style == AltitudeStyle::HoveringWithRotor;
    // Stays null for the one-layer styles, which then skip both second-layer draws at the end.
    const SpriteFrameClass* top = twoLayers ? GameRuleClass::SecondLayerFrame(object) : nullptr;
    PointClass topBody{object->layer2X, object->layer2Y};
    Shadow topShadow{{topBody.x + offset.x, topBody.y + offset.y}, shadow.sx, shadow.sy};

    switch (style) {
    case AltitudeStyle::ConstantHeight:
        shadow.at.y += kCruiseHeight;
        break;
    case AltitudeStyle::ConstantHeightTwoLayers:
        shadow.at.y += kCruiseHeight;
        topShadow.at.y += kCruiseHeight;
        break;
    case AltitudeStyle::Hovering:
        PlaceHoverShadow(object, shadow, offset.y);
        break;
    case AltitudeStyle::HoveringWithRotor:
        PlaceHoverShadow(object, shadow, offset.y);
        // The rotor's shadow keeps the body's scale and its place above the body's ground
        // line.
        topShadow = {
            {topBody.x + offset.x, shadow.at.y + (object->layer2Y - object->drawY)}, shadow.sx, shadow.sy};
        // The same amount goes to both layers and both shadows, so an arriving aircraft moves as a
        // whole and its apparent height does not change.
        if (object->lifeState == LifeState::Arriving) {
            body.y += object->counter;
            shadow.at.y += object->counter;
            topBody.y += object->counter;
            topShadow.at.y += object->counter;
        }
        break;
    case AltitudeStyle::SegmentAltitude:
        // This return comes before PlaceSegmentShadow, so a skipped draw does not advance the
        // altitude either. An odd blink value draws the aircraft in spite of skipDraw.
        if ((object->targetBlink & 1) == 0 && set->skipDraw != 0) {
            return;
        }
        PlaceSegmentShadow(object, shadow);
        if (object->lifeState == LifeState::Arriving) {
            body.y += object->counter;
            shadow.at.y += object->counter;
        }
        break;
    }

    // Both shadows go down before either body; otherwise the second layer's shadow would darken
    // the body already drawn.
    TintScaledFrameInView(set, frame, shadow.at, kShadowColour, shadow.sx, shadow.sy, window);
    if (top) {
        TintScaledFrameInView(set, top, topShadow.at, kShadowColour, topShadow.sx, topShadow.sy, window);
    }
    DrawBody(object, frame, body, window, false);
    if (top) {
        // The second layer gets its own ground shadow only while an action is running; the first
        // layer is drawn without one in every case.
        DrawBody(object, top, topBody, window, object->action != 0);
    }
}
