// An animated picture on a sprite set: a position, the sequence (action) and direction
// column it shows, and two animation layers, the second for sequence 4 (a turret or an
// upper part) when the set has one. Game objects, effects and interface sprites build on it;
// the rules, the kinds and the frame-drawing routines read and write its fields directly.
#pragma once

#include "core/AnimCounter.h"
#include "core/ObjectBase.h"

#include <cstdint>

class SpriteSetClass;

class SpriteObjectClass : public ObjectBaseClass {
public:
    // Sequence 0, direction 0.
    SpriteObjectClass(SpriteSetClass* set, int32_t x, int32_t y);
    // Sequence 0 with the given direction column.
    SpriteObjectClass(SpriteSetClass* set, int32_t x, int32_t y, int32_t direction);
    // On the sprite catalogue's set of (category, kind id), sequence 0, direction 0.
    SpriteObjectClass(int32_t category, int32_t kind, int32_t x, int32_t y);
    // The same with the given direction column.
    SpriteObjectClass(int32_t category, int32_t kind, int32_t x, int32_t y, int32_t direction);
    // Forgets the set; the catalogue owns it.
    ~SpriteObjectClass() override;

    SpriteSetClass* spriteSet = nullptr;
    int16_t posX = 0; // position in map or screen pixels
    int16_t posY = 0;
    int16_t centreX = 0; // position plus the hot spot of frame (0, 0, 0)
    int16_t centreY = 0;
    int16_t drawX = 0; // where the current frame is drawn
    int16_t drawY = 0;
    int16_t sequence = 0; // the action of the first layer
    int16_t column = 0;   // its direction
    AnimCounterClass anim;
    int16_t layer2X = 0; // where the second layer's current frame is drawn
    int16_t layer2Y = 0;
    int16_t layer2Column = 0;
    int16_t layer2Sequence = 0; // 4
    AnimCounterClass anim2;

private:
    void Start();
};
