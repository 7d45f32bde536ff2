// The ground overlays: sprites drawn under buildings (their bibs, catalogue row 26), each an
// EffectClass that names its building (or, from a saved game, its scenery object). The
// object renderer draws them before any object; an entry whose object is gone leaves in the
// next world tick.
#pragma once

#include "core/PtrList.h"

class EffectClass;
struct MapWindowView;

// The list owns its entries.
class GroundOverlayListClass : public PtrListClass {
public:
    GroundOverlayListClass() = default;
    ~GroundOverlayListClass() = default;
    GroundOverlayListClass(const GroundOverlayListClass&) = delete;
    GroundOverlayListClass& operator=(const GroundOverlayListClass&) = delete;

    // Per world tick: RemoveIfGone for every entry.
    void Update();
    // A building entry whose building the player list no longer finds, and a scenery entry
    // whose id no scenery object carries, is taken out and deleted; others stay.
    void RemoveIfGone(EffectClass* entry);
    // The second pass of the world tick: nothing to do.
    void PostUpdate();
    // Every entry whose object is found and is drawn in this frame (for buildings,
    // inDrawList 1): frame 1 while the object is alive, 0 while it is built or dies.
    void Draw(const MapWindowView& window);
};

// Made by the game core, made anew with every game.
extern GroundOverlayListClass* theGroundOverlayList;
