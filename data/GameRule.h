// The rules object, a class without data. This file holds the rules that the sprite object
// base relies on (sequences, draw position, second layer); the rules of the game objects
// join them with those objects.
#pragma once

#include <cstdint>

class SpriteObjectClass;

class GameRuleClass {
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
};

// Made by the game core; the operations above need no instance.
extern GameRuleClass* theGameRule;
