// The rules object, a class without data. This file holds the rules that the sprite object
// base relies on (sequences, draw position, second layer); the rules of the game objects
// join them with those objects.
#pragma once

#include <cstdint>

class GameObjectClass;
class ObjectRefClass;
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

    // Rules of the game objects and the map.
    // 1 for the categories that have kind rows: all but 10, 11 and 16.
    static int HasKindRow(int32_t category);
    // 1 when the cell lies in the map grid (0 while there is none).
    static int IsCellOnMap(int32_t x, int32_t y);
    // 1 when the map pixel lies in the object's current frame box, left and top edges
    // inclusive, right and bottom exclusive; a UFO factory (kind 230) is tested with the box
    // of its frame (0, 0, 0) at its position.
    static int IsPointInFrame(const GameObjectClass* object, int32_t px, int32_t py);
    // The object that the first entry of the object's links names (an aircraft's home
    // airfield); null when the list is empty or the object is gone.
    static GameObjectClass* GetLinkedObject(const GameObjectClass* object);
};

// The player list's lookup of an object by reference (null when it is gone). Null until the
// players exist, and then nothing is found; tests install their own.
using ObjectFinder = GameObjectClass* (*)(const ObjectRefClass& reference);
extern ObjectFinder theObjectFinder;

// Made by the game core; the operations above need no instance.
extern GameRuleClass* theGameRule;
