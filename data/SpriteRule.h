// The sprite rules of the rules object: sequences, the draw position, the second layer and
// animation starts, which the sprite object base and the drawing helpers rely on. The rules
// object of the world (objects/rules/GameRule.h) derives from this class.
#pragma once

#include "core/Point.h"

#include <cstdint>

class SpriteObjectClass;

class SpriteRuleClass {
public:
    // 1 when the object's sprite set has more than n actions and the kind at n is n.
    static int HasSequence(const SpriteObjectClass* object, int32_t n);
    // Draw point = position + draw offset of frame (sequence, 0, 0), + (column not 0) that
    // of frame (sequence, column, 0), + (current frame f not 0) that of (sequence, column,
    // f); centre = position + hot spot of frame (0, 0, 0). Frames that the set does not hold
    // add nothing.
    static void UpdateDrawPosition(SpriteObjectClass* object);
    // When the set has sequence 4: the second layer's draw point = the first layer's draw
    // point + the anchor of its current frame + the set's second-layer offset, + (unless the
    // second column and frame are both 0) the draw offset of frame (4, column, frame), +
    // (when both are non-zero) that of (4, column, 0). 1 when it placed the layer.
    static int PlaceSecondLayer(SpriteObjectClass* object);
    // Position = centre - the hot spot of frame (0, 0, 0) (none when the set lacks it).
    static void SetPositionFromCentre(SpriteObjectClass* object);
    // The first animation restarted with the rate of frame (sequence, column, 0) and the
    // frame count of (sequence, column); the sequence and column fields are the caller's.
    static void SetAnimation(SpriteObjectClass* object, int32_t sequence, int32_t column);
    // 1 when the object's current frame, drawn at its draw point, has a pixel other than 0
    // at screen point (x, y); 0 outside the frame or without one.
    static int IsSpritePixelSet(const SpriteObjectClass* object, int32_t x, int32_t y);
};
