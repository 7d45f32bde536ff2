// The rules object's positions: frame boxes, hit tests, the dark-curtain test, turning,
// aiming and stepping.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Works out where an object's pictures lie on the map and which way they face, then answers hit,
// visibility and aiming questions from that. Boxes come from the current frame placed at the draw
// position, widened by the second layer where the object has one. Facings are columns counted
// around a circle whose size depends on the sequence, so a column means something only together
// with its direction count. The turning methods change the column first, then the animation, then
// the draw position. Most queries accept a null object and return a neutral value.
constexpr int32_t kSecondLayer = 4;
constexpr int32_t kMoveSequence = 1;

// A missing frame counts as zero wide, so box calculations shrink to the draw position instead of
// failing.
int32_t Width(const SpriteFrameClass* frame)
{
    return frame ? frame->width : 0;
}

int32_t Height(const SpriteFrameClass* frame)
{
    return frame ? frame->height : 0;
}

// Made signed so that callers can subtract counts and test for zero or less.
int32_t D(const SpriteObjectClass* object, int32_t sequence)
{
    return static_cast<int32_t>(GameRuleClass::DirectionCount(object, sequence));
}

int32_t Facing(PointClass a, PointClass b, int32_t n)
{
    return DirectionClass().GetFacing(a, b, n);
}

PointClass CentreOf(const SpriteObjectClass* object)
{
    return {object->centreX, object->centreY};
}

// The object named by the fire target reference, or null.
GameObjectClass* FireTarget(const GameObjectClass* object)
{
    if (!thePlayerList || object->targetPlayer == kNoTargetPlayer) {
        return nullptr;
    }
    return thePlayerList->FindObject(object->targetPlayer, object->targetCategory, object->targetKind,
                                     object->targetId);
}

// Wraps a facing once into 0 .. D - 1 and rounds it down to a multiple of q.
int32_t Quantise(int32_t f, int32_t d, int32_t q)
{
    // One subtraction is enough only while f is below 2 * D; the callers here add at most half a
    // circle. With D = 32 and q = 4, f = 39 becomes 7 and then 4.
    if (f >= d) {
        f -= d;
    }
    return f / q * q;
}

// The facing a repair or heal vehicle needs toward its fire target, or -1 when it has none
// or its set gives no quantum (D(5) of 0 or above D(1)).
int32_t RepairFacing(const GameObjectClass* object)
{
    const GameObjectClass* target = FireTarget(object);
    const int32_t d = D(object, kMoveSequence);
    const int32_t tool = D(object, 5);
    // The last test protects the division in Quantise: 32 directions over 8 tool directions give a
    // quantum of 4, but 32 over 64 would give 0.
    if (!target || d <= 0 || tool <= 0 || d / tool <= 0) {
        return -1;
    }
    int32_t f = Facing(CentreOf(object), GameRuleClass::GetFrameCentre(target), d);
    // These kinds work with their side or rear toward the target, so the body's column is offset:
    // of 32 directions, a quarter is 8 columns and a half is 16.
    if (object->kind == 550) {
        f += d / 4;
    } else if (object->kind == 640 || object->kind == 730) {
        f += d / 2;
    }
    return Quantise(f, d, d / tool);
}

// The facing toward the linked object, or -1 without one or without a quantum (D(9)).
int32_t LinkedFacing(const GameObjectClass* object)
{
    constexpr int16_t kConstructionTruck = 720;
    const GameObjectClass* linked = GameRuleClass::GetLinkedObject(object);
    const int32_t d = D(object, kMoveSequence);
    const int32_t work = D(object, 9);
    if (!linked || d <= 0 || work <= 0 || d / work <= 0) {
        return -1;
    }
    int32_t f = Facing(CentreOf(object), GameRuleClass::GetFrameCentre(linked), d);
    // The quarter turn applies only when the set also has the second layer sequence.
    if (GameRuleClass::HasSequence(object, kSecondLayer) && object->kind == kConstructionTruck) {
        f += d / 4;
    }
    return Quantise(f, d, d / work);
}

// Body or turret aimed at the point: see IsAimedAtTarget.
int AimedAt(const GameObjectClass* object, PointClass aim)
{
    // These two kinds aim with the body even if they have a second layer. The facing is counted in
    // the directions of the sequence now playing, since that is what the column indexes.
    if (object->kind == 690 || object->kind == 610 || !GameRuleClass::HasSequence(object, kSecondLayer)) {
        return Facing(CentreOf(object), aim, D(object, object->sequence)) == object->column ? 1 : 0;
    }
    // A turret's bearing is taken from its mount, not the object's centre, and compared in the
    // direction count of the layer's own sequence.
    const PointClass mount = GameRuleClass::GetMountPoint(object);
    return Facing(mount, aim, D(object, object->layer2Sequence)) == object->layer2Column ? 1 : 0;
}

// 1 when no cell of the rectangle on the map is in sight now, or none lies on the map.
int IsRectUnseen(PointClass topLeft, PointClass bottomRight)
{
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return 1;
    }
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            const MapCellClass* cell = theMapGrid->GetCell(x, y);
            // A single cell in sight is enough to settle the answer, so the scan stops there.
            if (cell && cell->visibilityByte != 0) {
                return 0;
            }
        }
    }
    return 1;
}

// Must hold before the cell tests run: CoverFrameCells divides by the cell size and IsRectUnseen
// reads the map grid without checking it.
bool CurtainApplies()
{
    return theMapGrid && theMapGrid->curtainOn != 0 && theLineOfSight != 0 && theCellSize.x > 0 &&
           theCellSize.y > 0;
}

// The column and the unit step of the eight directions of StepTowardPoint.
struct StepDirection {
    int32_t column;
    int32_t sx;
    // Positive values point down, as y grows downward on the map.
    int32_t sy;
};

StepDirection StepOf(const SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The differences are narrowed to 16 bits, so their signs hold only for points less than 32768
    // apart on each axis.
    const int16_t dx = static_cast<int16_t>(x1 - x0);
    const int16_t dy = static_cast<int16_t>(y1 - y0);
    // Columns per eighth of a circle. With fewer than 8 directions this is 0 and every step
    // reports column 0.
    const int32_t r = D(object, kMoveSequence) / 8;
    // Only the sign counts, not the slope: an offset of (100, 1) is already a full diagonal.
    const int32_t sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    const int32_t sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    // Counter-clockwise from +x, as the facings count: right, up-right, up, ... down-right.
    static constexpr int32_t kEighth[3][3] = {
        // sy = -1, 0, +1 for sx = -1
        {3, 4, 5},
        // sx = 0
        {2, 0, 6},
        // sx = +1
        {1, 0, 7},
    };
    // With 32 directions r is 4, so a step up and right reads kEighth[2][0] = 1 and gives column
    // 4. Equal points give column 0 and no movement.
    return {kEighth[sx + 1][sy + 1] * r, sx, sy};
}

} // namespace

int GameRuleClass::IsPointInFrame(const GameObjectClass* object, int32_t px, int32_t py)
{
    constexpr int16_t kUfoFactory = 230;
    if (!object || !object->spriteSet) {
        return 0;
    }
    const bool ufoFactory = object->kind == kUfoFactory;
    // Kind 230 is tested against one fixed frame at its map position, so the area stays the same
    // whatever frame it is showing.
    const SpriteFrameClass* frame = ufoFactory ? object->spriteSet->GetFrame(0, 0, 0) : CurrentFrame(object);
    if (!frame) {
        return 0;
    }
    const int32_t left = ufoFactory ? object->posX : object->drawX;
    const int32_t top = ufoFactory ? object->posY : object->drawY;
    // The right and bottom edges are excluded: a frame 20 wide at 100 covers 100 to 119.
    return px >= left && px < left + frame->width && py >= top && py < top + frame->height ? 1 : 0;
}

int16_t GameRuleClass::ScaleDirection(const GameObjectClass* object, int32_t from, int32_t value, int32_t to)
{
    if (!object) {
        return static_cast<int16_t>(value);
    }
    const uint32_t fromCount = DirectionCount(object, from);
    // Without a source count there is nothing to scale by; the value passes through unchanged and
    // the division by zero is avoided.
    if (fromCount == 0) {
        return static_cast<int16_t>(value);
    }
    // Multiplying before dividing keeps the fraction until the end: column 13 of 32 becomes 13 * 8
    // / 32 = 3 of 8.
    return static_cast<int16_t>(static_cast<uint32_t>(value) * DirectionCount(object, to) / fromCount);
}

int GameRuleClass::IsSecondLayerShown(const GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    // Structures show their second layer only while alive, not while arriving or in another state.
    if (object->category == Category::Building || object->category == Category::SeaBuilding) {
        return object->lifeState == LifeState::Alive ? 1 : 0;
    }
    const int16_t a = object->action;
    // For other objects the layer depends on kind: 610 needs a running counter, 690 hides it
    // during two actions, 720 shows it only during five. Kinds not listed always show it.
    switch (object->kind) {
    case 610:
        return object->counter != 0 ? 1 : 0;
    case 690:
        return a != 3 && a != 115 ? 1 : 0;
    case 720:
        return a == 9 || a == 14 || a == 123 || a == 124 || a == 125 ? 1 : 0;
    default:
        return 1;
    }
}

int GameRuleClass::IsOnScreen(const GameObjectClass* object, const MapWindowView* window)
{
    const SpriteFrameClass* frame = object && window ? CurrentFrame(object) : nullptr;
    if (!frame) {
        return 0;
    }
    const PointClass screen = window->MapToScreen({object->drawX, object->drawY});
    const ClipRect& view = window->view;
    // Any overlap counts, so a partly visible frame is on screen, while one that merely touches
    // the edge is not.
    return screen.x < view.x + view.width && screen.x + frame->width > view.x &&
                   screen.y < view.y + view.height && screen.y + frame->height > view.y
               ? 1
               : 0;
}

PointClass GameRuleClass::GetFrameCentre(const SpriteObjectClass* object)
{
    if (!object) {
        return {};
    }
    const SpriteFrameClass* frame = CurrentFrame(object);
    // Without a frame this is the draw position itself.
    return {object->drawX + Width(frame) / 2, object->drawY + Height(frame) / 2};
}

PointClass GameRuleClass::GetFrameBaseCentre(const SpriteObjectClass* object)
{
    if (!object) {
        return {};
    }
    const SpriteFrameClass* frame = CurrentFrame(object);
    // Halfway across but at the full height: the middle of the lower edge.
    return {object->drawX + Width(frame) / 2, object->drawY + Height(frame)};
}

int16_t GameRuleClass::GetFrameBottom(const SpriteObjectClass* object)
{
    if (!object) {
        return 0;
    }
    int32_t bottom = object->drawY + Height(CurrentFrame(object));
    if (HasSequence(object, kSecondLayer)) {
        // The lower of the two layers decides, which is the larger y.
        bottom = std::max(bottom, object->layer2Y + Height(SecondLayerFrame(object)));
    }
    return static_cast<int16_t>(bottom);
}

int GameRuleClass::HitTest(const GameObjectClass* object, int32_t x, int32_t y)
{
    if (!object) {
        return 0;
    }
    // Infantry is hit by cell, not by picture: with cells 32 wide, a man centred at x = 40 answers
    // to every x from 32 to 63 in his row.
    if (object->category == Category::Infantry) {
        if (theCellSize.x <= 0 || theCellSize.y <= 0) {
            return 0;
        }
        return x / theCellSize.x == object->centreX / theCellSize.x &&
                       y / theCellSize.y == object->centreY / theCellSize.y
                   ? 1
                   : 0;
    }
    const SpriteFrameClass* frame = CurrentFrame(object);
    // The body's box is widened by 1 pixel left and up, 2 right and 3 down, with both ends
    // included. A frame 20 wide at x = 100 is hit from 99 to 122.
    int32_t left = object->drawX - 1;
    int32_t top = object->drawY - 1;
    int32_t right = object->drawX + Width(frame) + 2;
    int32_t bottom = object->drawY + Height(frame) + 3;
    if (HasSequence(object, kSecondLayer)) {
        const SpriteFrameClass* second = SecondLayerFrame(object);
        // The second layer can only enlarge the box, and it gets no margin of its own.
        left = std::min(left, static_cast<int32_t>(object->layer2X));
        top = std::min(top, static_cast<int32_t>(object->layer2Y));
        right = std::max(right, object->layer2X + Width(second));
        bottom = std::max(bottom, object->layer2Y + Height(second));
    }
    if (x >= left && x <= right && y >= top && y <= bottom) {
        return 1;
    }
    // A structure is also hit near its centre, where its picture may be open.
    constexpr int32_t kNear = 12;
    // Both bounds are strict, so the reach is 11 pixels to each side of the centre.
    return Category::IsStructure(object->category) && object->centreX - kNear < x &&
                   x < object->centreX + kNear && object->centreY - kNear < y && y < object->centreY + kNear
               ? 1
               : 0;
}

int GameRuleClass::IsOpaquePixelAt(const SpriteObjectClass* object, int32_t x, int32_t y)
{
    return IsSpritePixelSet(object, x, y);
}

int GameRuleClass::IsFrameInRect(const SpriteObjectClass* object, const RectClass& rect)
{
    if (!object) {
        return 0;
    }
    const SpriteFrameClass* frame = CurrentFrame(object);
    // Without a frame the tested rectangle has no width or height.
    return RectsIntersect(SizedRectClass(object->drawX, object->drawY, Width(frame), Height(frame)), rect);
}

int GameRuleClass::IsUnderDarkCurtain(const GameObjectClass* object)
{
    if (!object || !CurtainApplies()) {
        return 0;
    }
    PointClass topLeft;
    PointClass bottomRight;
    CoverFrameCells(CurrentFrame(object), object->drawX, object->drawY, topLeft, bottomRight, true);
    // A layer that is not being drawn must not add cells, or a visible cell under it would reveal
    // the object.
    if (HasSequence(object, kSecondLayer) && IsSecondLayerShown(object)) {
        CoverFrameCells(SecondLayerFrame(object), object->layer2X, object->layer2Y, topLeft, bottomRight,
                        false);
    }
    if (object->lifeState == LifeState::Arriving) {
        // Something still arriving shows where its cells will be seen next.
        topLeft = {topLeft.x - 1, topLeft.y - 1};
        bottomRight = {bottomRight.x + 1, bottomRight.y + 1};
    }
    return IsRectUnseen(topLeft, bottomRight);
}

int GameRuleClass::IsEffectUnderDarkCurtain(const EffectClass* effect)
{
    // Effects with flag 1 are exempt from the curtain.
    if (!effect || effect->effectFlag == 1 || !CurtainApplies()) {
        return 0;
    }
    PointClass topLeft;
    PointClass bottomRight;
    CoverFrameCells(CurrentFrame(effect), effect->drawX, effect->drawY, topLeft, bottomRight, true);
    return IsRectUnseen(topLeft, bottomRight);
}

// ---- Facing and turning -------------------------------------------------------------------

void GameRuleClass::CoverFrameCells(const SpriteFrameClass* frame, int32_t x, int32_t y, PointClass& topLeft,
                                    PointClass& bottomRight, bool first)
{
    // The caller must have made sure that the cell size is positive. Both corners are cells that
    // belong to the rectangle; in 32-pixel cells, a frame 40 wide at x = 30 spans columns 0 to 2.
    const PointClass a{x / theCellSize.x, y / theCellSize.y};
    const PointClass b{(x + Width(frame)) / theCellSize.x, (y + Height(frame)) / theCellSize.y};
    // The first frame overwrites the corners, whatever they held; later ones can only widen them.
    if (first) {
        topLeft = a;
        bottomRight = b;
        return;
    }
    topLeft = {std::min(topLeft.x, a.x), std::min(topLeft.y, a.y)};
    bottomRight = {std::max(bottomRight.x, b.x), std::max(bottomRight.y, b.y)};
}

int16_t GameRuleClass::GetColumn(const SpriteObjectClass* object)
{
    return object ? object->column : 0;
}

int32_t GameRuleClass::GetFacingTo(const SpriteObjectClass* object, const SpriteObjectClass* other, int32_t n)
{
    return object && other ? Facing(CentreOf(object), CentreOf(other), n) : 0;
}

int32_t GameRuleClass::GetTurnStep()
{
    // A lower frame rate turns further per step, which makes up for the fewer steps: 1 column from
    // a half rate of 4 upward, 2 at 3, and 3 below.
    return theHalfFrameRate >= 4 ? 1 : theHalfFrameRate == 3 ? 2 : 3;
}

int16_t GameRuleClass::TurnStep(const SpriteObjectClass* object, int32_t current, int32_t wanted, int32_t s)
{
    const int32_t d = D(object, s);
    if (current == wanted || d <= 0) {
        return static_cast<int16_t>(current);
    }
    const int32_t t = GetTurnStep();
    const int32_t diff = wanted - current;
    // Tells whether the path that does not cross column 0 is the shorter one. From 30 to 2 of 32
    // the difference is -28, and 28 is not below 4, so the turn goes up through the wrap.
    const bool directShorter = std::abs(diff) < d - std::abs(diff);
    // The sign of the difference is kept for the direct way and reversed for the other. At exactly
    // half a circle the two are equal and the reversed way is taken.
    int32_t result = current + ((diff > 0) == directShorter ? t : -t);
    if (result >= d) {
        result -= d;
    } else if (result < 0) {
        result += d;
    }
    // One wrap is not enough when the circle is smaller than the step: with 2 directions and a
    // step of 3, column 0 goes to -3, then -1, and is held at 0.
    if (result < 0) {
        result = 0;
    }
    // Lands on the wanted column when less than a step remains; otherwise a step of 2 or 3 could
    // keep jumping over it.
    if (std::abs(result - wanted) < t) {
        result = wanted;
    }
    return static_cast<int16_t>(result);
}

namespace {

// One turn step of `column` toward the wanted column among D(1), the animation of
// `sequence` switched, the draw position updated.
void TurnColumn(GameObjectClass* object, int32_t wanted, int32_t sequence)
{
    // The column comes first because ChangeAnimation is given the new value.
    object->column = GameRuleClass::TurnStep(object, object->column, wanted, kMoveSequence);
    OrderProcessorClass::ChangeAnimation(object, sequence, object->column);
    GameRuleClass::UpdateDrawPosition(object);
}

} // namespace

int GameRuleClass::TurnToWantedColumn(GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    const int32_t d = D(object, kMoveSequence);
    if (d <= 0) {
        return 0; // no directions to turn through
    }
    // Measured before the turn and around the circle: columns 31 and 0 of 32 are 1 apart, not 31.
    const int32_t apart = std::abs(object->column - object->wantedColumn);
    const bool nearly = std::min(apart, d - apart) <= 1;
    TurnColumn(object, object->wantedColumn, kMoveSequence);
    // 0 means the turn is finished. A gap of one column counts as finished because the step just
    // taken has closed it.
    return nearly ? 0 : 1;
}

int GameRuleClass::TurnTowardColumn(GameObjectClass* object, int32_t a, int32_t b)
{
    if (!object) {
        return 0;
    }
    if (a == b) {
        return 1;
    }
    const int32_t eighth = D(object, kMoveSequence) / 8;
    if (eighth <= 0) {
        return 0; // a set of fewer than 8 directions gives no measure: no turn
    }
    const int32_t difference = std::abs(b - a);
    const int32_t d = D(object, kMoveSequence);
    // Refuses turns of two eighths or more either way round. With 32 directions an eighth is 4, so
    // a difference of 7 or 25 is accepted and 8 is not.
    if (difference / eighth > 1 && (d - difference) / eighth > 1) {
        return 0;
    }
    // The column a only gauges the size of the turn; the step itself starts from the object's
    // present column. The result is 1 even if b is not reached yet.
    TurnColumn(object, b, kMoveSequence);
    return 1;
}

int GameRuleClass::IsFacingTarget(const GameObjectClass* object)
{
    const int32_t f = object ? RepairFacing(object) : -1;
    return f >= 0 && f == object->column ? 1 : 0;
}

int GameRuleClass::TurnTowardTarget(GameObjectClass* object)
{
    const int32_t f = object ? RepairFacing(object) : -1;
    if (f < 0) {
        return 0;
    }
    const int32_t d = D(object, kMoveSequence);
    const int32_t t = GetTurnStep();
    // The tool turns one way only: toward increasing columns.
    int32_t column = object->column + t;
    if (column >= d) {
        column -= d;
    }
    if (column < 0) {
        column = 0;
    }
    // Stops on the wanted column instead of passing it: from 10 with a step of 3 the column would
    // be 13, and a wanted 12 is taken instead.
    if (std::abs(column - f) < t) {
        column = f;
    }
    object->column = static_cast<int16_t>(column);
    OrderProcessorClass::ChangeAnimation(object, kMoveSequence, object->column);
    UpdateDrawPosition(object);
    return f == object->column ? 1 : 0;
}

int GameRuleClass::IsFacingLinkedObject(const GameObjectClass* object)
{
    const int32_t f = object ? LinkedFacing(object) : -1;
    return f >= 0 && f == object->column ? 1 : 0;
}

int GameRuleClass::TurnTowardLinkedObject(GameObjectClass* object)
{
    const int32_t f = object ? LinkedFacing(object) : -1;
    if (f < 0) {
        return 0;
    }
    // Keeps the sequence now playing, where TurnTowardTarget switches to the move sequence.
    TurnColumn(object, f, object->sequence);
    return f == object->column ? 1 : 0;
}

int GameRuleClass::IsAimedAtTarget(const GameObjectClass* object)
{
    const GameObjectClass* target = object ? FireTarget(object) : nullptr;
    if (!target) {
        return 0;
    }
    PointClass aim = CentreOf(target);
    if (IsDefenseTurretKind(object->kind) && target->category == Category::AirCraft) {
        // The turrets lead a flying aircraft by five points of its path.
        const PointClass ahead = GetPathPoint(target, 5);
        // Only (-1, -1) means that there is no such point; the aim then stays on the target's
        // centre.
        if (ahead.x != -1 || ahead.y != -1) {
            aim = ahead;
        }
    }
    // Kind 600 needs no turning, but unlike in IsAimedAtPoint it must have a target to get this
    // far.
    if (object->kind == 600) {
        return 1;
    }
    return AimedAt(object, aim);
}

// The object must not be null. Without a frame the mount is the draw position.
PointClass GameRuleClass::GetMountPoint(const SpriteObjectClass* object)
{
    const SpriteFrameClass* frame = CurrentFrame(object);
    return {object->drawX + (frame ? frame->anchorX : 0), object->drawY + (frame ? frame->anchorY : 0)};
}

int GameRuleClass::IsAimedAtPoint(const GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    if (object->kind == 600) {
        return 1;
    }
    return AimedAt(object, {object->targetX, object->targetY});
}

int16_t GameRuleClass::StepTowardPoint(SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1,
                                       int32_t y1)
{
    if (!object) {
        return 0;
    }
    const StepDirection step = StepOf(object, x0, y0, x1, y1);
    // The step length is read from the first frame of the current sequence, whatever the facing,
    // so all directions move by the same amount per axis.
    const SpriteFrameClass* first =
        object->spriteSet ? object->spriteSet->GetFrame(object->sequence, 0, 0) : nullptr;
    const int32_t length = first ? first->stepLength : 0;
    // A diagonal step moves the full length on both axes: a length of 3 down and right takes (100,
    // 100) to (103, 103). A length of 0 leaves the position alone.
    object->posX = static_cast<int16_t>(object->posX + step.sx * length);
    object->posY = static_cast<int16_t>(object->posY + step.sy * length);
    UpdateDrawPosition(object);
    // The column is only returned; the object's own column is not changed here.
    return static_cast<int16_t>(step.column);
}

int16_t GameRuleClass::GetStepFacing(const SpriteObjectClass* object, int32_t x0, int32_t y0, int32_t x1,
                                     int32_t y1)
{
    // Gives the column StepTowardPoint would return for the same points, without moving the
    // object.
    return object ? static_cast<int16_t>(StepOf(object, x0, y0, x1, y1).column) : 0;
}
