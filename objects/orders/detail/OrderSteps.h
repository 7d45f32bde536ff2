// Small questions the order code asks of an object again and again (the animation's step
// start, its cell, the corner and middle pixels of a cell, its goal as a path entry, its fire
// target), the next slice of its search, and the place kept for a step that may be taken
// back, a soldier's step toward its seat and the trial that takes a step back.
#pragma once

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Point.h"
#include "data/SpriteSet.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

#include <cstdint>
#include <cstdlib>

namespace orders {

// The first layer's frame changed on the last step: decisions are taken then.
inline bool AtStep(const GameObjectClass* object)
{
    return object->anim.IsStepStart() != 0;
}

// The cell of the object's centre.
inline PointClass CellOf(const GameObjectClass* object)
{
    return {object->centreX / theCellSize.x, object->centreY / theCellSize.y};
}

// The top-left pixel of a cell on one axis, and its middle.
inline int16_t Corner(int32_t cell, int32_t size)
{
    return static_cast<int16_t>(cell * size);
}

inline int16_t Middle(int32_t cell, int32_t size)
{
    return static_cast<int16_t>(cell * size + size / 2);
}

// A cell as a path entry.
inline uint16_t Pack(int32_t x, int32_t y)
{
    return static_cast<uint16_t>(x + y * kPathGridStride);
}

inline uint16_t PackedGoal(const GameObjectClass* object)
{
    return Pack(object->goalCellX, object->goalCellY);
}

// The cell path's last entry is the goal cell.
inline bool PathEndsAtGoal(const GameObjectClass* object)
{
    return object->cellPath && object->cellPathLength > 0 &&
           object->cellPath[object->cellPathLength - 1] == PackedGoal(object);
}

// One more slice for a search under way (path state 1: mode 0, 6: mode 1).
inline void ContinueSearch(GameObjectClass* object)
{
    if (!thePathFinder) {
        return;
    }
    if (object->pathState == kPathSearching || object->pathState == kPathSearchingUnits) {
        thePathFinder->FindPath(object, object->cellX, object->cellY, object->goalCellX, object->goalCellY,
                                object->pathState == kPathSearching ? 0 : 1);
    }
}

// The object the fire target names, or null when it is gone.
inline GameObjectClass* FindFireTarget(const GameObjectClass* object)
{
    return thePlayerList ? thePlayerList->FindObject(object->targetPlayer, object->targetCategory,
                                                     object->targetKind, object->targetId)
                         : nullptr;
}

// The column scaled to sequence s, sequence s, the animation's timing changed (the frame
// kept where it fits).
inline void SwitchSequence(GameObjectClass* object, int16_t sequence)
{
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, sequence);
    object->sequence = sequence;
    OrderProcessorClass::ChangeAnimation(object, sequence, object->column);
}

// The column scaled to sequence s, sequence s, the animation restarted.
inline void RestartOn(GameObjectClass* object, int16_t sequence)
{
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, sequence);
    object->sequence = sequence;
    GameRuleClass::SetAnimation(object, sequence, object->column);
}

// Action a on sequence s: RestartOn with the action.
inline void StartAction(GameObjectClass* object, int16_t action, int16_t sequence)
{
    object->action = action;
    RestartOn(object, sequence);
}

// The last frame of the first layer's animation (0 for an empty one).
inline int32_t LastFrame(const GameObjectClass* object)
{
    return object->anim.frameCount > 0 ? object->anim.frameCount - 1 : 0;
}

inline void ShowLastFrame(GameObjectClass* object)
{
    object->anim.SetFrame(LastFrame(object));
}

// Position, centre, draw position and column of an object, for a step that may be taken
// back.
struct SavedPlace {
    int16_t posX, posY, centreX, centreY, drawX, drawY, column;

    explicit SavedPlace(const GameObjectClass* o)
        : posX(o->posX), posY(o->posY), centreX(o->centreX), centreY(o->centreY), drawX(o->drawX),
          drawY(o->drawY), column(o->column)
    {
    }
    void Restore(GameObjectClass* o) const
    {
        o->posX = posX;
        o->posY = posY;
        o->centreX = centreX;
        o->centreY = centreY;
        o->drawX = drawX;
        o->drawY = drawY;
        o->column = column;
    }
};

// The cell a product leaves its factory by: the factory's draw position plus the second fire
// point of the first frame of the sequence.
inline PointClass ExitCellOf(const SpriteObjectClass* factory, int32_t sequence)
{
    const SpriteFrameClass* first =
        factory->spriteSet ? factory->spriteSet->GetFrame(sequence, 0, 0) : nullptr;
    return {(factory->drawX + (first ? first->muzzle2X : 0)) / theCellSize.x,
            (factory->drawY + (first ? first->muzzle2Y : 0)) / theCellSize.y};
}

// One walk step of a soldier toward its seat point, in the direction count of its sequence
// and the sequence's step length; within one step length of the seat on both axes it
// stands on it. The facing of the step.
inline int32_t StepTowardSeat(GameObjectClass* o)
{
    const int32_t length = OrderProcessorClass::StepLength(o);
    const PointClass seat{o->seatX, o->seatY};
    const FacingStepClass step = DirectionClass().GetFacingAndStep(
        {o->centreX, o->centreY}, seat, static_cast<int32_t>(GameRuleClass::DirectionCount(o, o->sequence)),
        length);
    o->posX = static_cast<int16_t>(o->posX + step.dx);
    o->posY = static_cast<int16_t>(o->posY + step.dy);
    GameRuleClass::UpdateDrawPosition(o);
    if (std::abs(seat.x - o->centreX) < length && std::abs(seat.y - o->centreY) < length) {
        o->posX = static_cast<int16_t>(o->posX + seat.x - o->centreX);
        o->posY = static_cast<int16_t>(o->posY + seat.y - o->centreY);
        GameRuleClass::UpdateDrawPosition(o);
    }
    return step.facing;
}

// A trial step: the place, the seat and the blocker of the object are put back when it ends.
class Trial {
public:
    explicit Trial(GameObjectClass* o)
        : object_(o), place_(o), seatX_(o->seatX), seatY_(o->seatY), blocker_(o->blocker)
    {
    }
    ~Trial()
    {
        place_.Restore(object_);
        object_->seatX = seatX_;
        object_->seatY = seatY_;
        object_->blocker = blocker_;
    }
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

private:
    GameObjectClass* object_;
    SavedPlace place_;
    int16_t seatX_;
    int16_t seatY_;
    GameObjectClass* blocker_;
};

} // namespace orders
