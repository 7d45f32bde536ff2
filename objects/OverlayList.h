// The overlays: extra sprites drawn over buildings, scenery objects and bridges (their
// shadows, catalogue row 25), each an EffectClass that names its object by (attachedPlayer,
// attachedCategory, effectKind, effectId). The object renderer draws them after the land
// units; the kinds take an object's overlay away when they remove the object.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

class GameObjectClass;
struct MapWindowView;

// The colour the overlays darken the screen with.
constexpr int32_t kOverlayShadowColour = 111;

// The list owns its overlays.
class OverlayListClass : public PtrListClass {
public:
    OverlayListClass() = default;
    ~OverlayListClass() = default;
    OverlayListClass(const OverlayListClass&) = delete;
    OverlayListClass& operator=(const OverlayListClass&) = delete;

    // Removes and deletes the first overlay of the object: a building's or a scenery
    // object's by its id; a bridge's by its id only while the bridge lies collapsed
    // (action 3).
    void RemoveObject(const GameObjectClass* object);
    // The two passes of the world tick: nothing to do.
    void Update();
    void PostUpdate();
    // Every overlay of a scenery object or bridge, and of a building that is found, not
    // under construction and drawn in this frame (inDrawList 1), tinted over the screen
    // with colour 111.
    void Draw(const MapWindowView& window);
};

// Made by the game core, made anew with every game.
extern OverlayListClass* theOverlayList;
