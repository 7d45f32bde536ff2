// The sprite rules of the rules object: sequences, the draw position, the second layer and
// animation starts, which the sprite object base and the drawing helpers rely on. The rules
// object of the world (objects/rules/GameRule.h) derives from this class.
//
// Draw offsets are chained: frame 0 of direction 0 of a sequence is placed relative to the
// object's position, frame 0 of another direction relative to that, and every other frame
// of a direction relative to the direction's frame 0:
//
//   position --off(s,0,0)--> (s,0,0) --off(s,d,0)--> (s,d,0) --off(s,d,k)--> (s,d,k)
#pragma once

#include "core/Point.h"

#include <cstdint>

class AnimCounterClass;
class SpriteFrameClass;
class SpriteObjectClass;
class SpriteSetClass;

class SpriteRuleClass {
public:
    // 1 when the object's sprite set has more than n actions and the kind at n is n.
    static int HasSequence(const SpriteObjectClass* object, int32_t n);
    // The number of directions of sequence n of the object's set; 0 for a set without it.
    static uint32_t DirectionCount(const SpriteObjectClass* object, int32_t n);
    // The frame the first layer shows now: (sequence, column, its animation's frame); the
    // second layer's (layer2Sequence, layer2Column, its frame). Null where the set lacks it.
    static const SpriteFrameClass* CurrentFrame(const SpriteObjectClass* object);
    static const SpriteFrameClass* SecondLayerFrame(const SpriteObjectClass* object);
    // Draw point = position + draw offset of frame (sequence, 0, 0), + (column not 0) that
    // of frame (sequence, column, 0), + (current frame f not 0) that of (sequence, column,
    // f), stored as 16-bit values; centre = position + hot spot of frame (0, 0, 0). Frames
    // that the set does not hold add nothing.
    static void UpdateDrawPosition(SpriteObjectClass* object);
    // The same for frame (s, d, k) in place of the current one.
    static void UpdateDrawPositionFor(SpriteObjectClass* object, int32_t s, int32_t d, int32_t k);
    // When the set has sequence 4: the second layer's draw point = the first layer's draw
    // point + the anchor of its current frame + the set's second-layer offset, + (unless the
    // second column and frame are both 0) the draw offset of frame (4, column, frame), +
    // (when both are non-zero) that of (4, column, 0). 1 when it placed the layer.
    static int PlaceSecondLayer(SpriteObjectClass* object);
    // The same with the frames of sequence s in place of sequence 4, whatever the set holds.
    static void PlaceSecondLayerFor(SpriteObjectClass* object, int32_t s);
    // As PlaceSecondLayerFor, but for s other than 4 the draw offset of frame (s, 0, 0) is
    // taken off the base point first.
    static void PlaceSecondLayerRelative(SpriteObjectClass* object, int32_t s);
    // Position = centre - the hot spot of frame (0, 0, 0) (none when the set lacks it).
    static void SetPositionFromCentre(SpriteObjectClass* object);
    // The first animation restarted with the delay of sequence s (its frame (s, 0, 0)) and
    // the frame count of (s, column); the sequence and column fields are the caller's.
    static void SetAnimation(SpriteObjectClass* object, int32_t sequence, int32_t column);
    // The same for the second animation.
    static void SetSecondAnimation(SpriteObjectClass* object, int32_t sequence, int32_t column);
    // 1 when the object's current frame, drawn at its draw point, has a pixel other than 0
    // at screen point (x, y); 0 outside the frame or without one.
    static int IsSpritePixelSet(const SpriteObjectClass* object, int32_t x, int32_t y);
};
