// The object renderer: everything that stands on the map, drawn back to front into one map
// window, with the interface marks of the objects over it (selection frames, health bars
// with group digits, pips, the placement preview, the waypoints being laid). The play screen
// fills its buckets once per frame; every map window that draws sets itself as the target
// and calls Draw, so all windows share one sort.
//
// Objects sit in three layers (ground, sea, airborne), each cut into buckets of ten cell
// rows by depth, the y of the lower edge of the object's frame. Within a bucket the depth
// rises; equal depths keep the order in which they were added.
#pragma once

#include "media/DrawPrimitives.h"

#include <cstdint>
#include <vector>

class GameObjectClass;
class PlayerControlClass;

// Rows of cells per bucket.
constexpr int32_t kRendererRowsPerBucket = 10;

class ObjectRendererClass {
public:
    // One entry of a bucket: the object and the depth it was added with.
    struct Entry {
        GameObjectClass* object;
        int32_t depth;
    };
    using Bucket = std::vector<Entry>;
    using Layer = std::vector<Bucket>;

    // The three layers, each with bucketCount empty buckets (theMaxMapSize's height / 10);
    // no target window.
    ObjectRendererClass();
    ~ObjectRendererClass() = default;
    ObjectRendererClass(const ObjectRendererClass&) = delete;
    ObjectRendererClass& operator=(const ObjectRendererClass&) = delete;

    // Empties every bucket; the objects are not touched.
    void ClearBuckets();
    // Every player of thePlayerList in list order hands over its objects
    // (PlayerClass::AddObjectsToRenderer), then every scenery object of theSceneryKind.
    void Fill();
    // Into its layer and bucket by depth, after the objects of the same depth; its drawn
    // flag becomes 1.
    void AddObject(GameObjectClass* object);

    // The window Draw draws into: its view rectangle and viewport origin, and whether it has
    // the play screen's focus (the placement preview shows only there).
    void SetTargetWindow(const MapWindowView* window, int32_t hasFocus)
    {
        target = window;
        targetHasFocus = hasFocus;
    }
    // Everything into the target window, back to front; nothing without one.
    void Draw();

    // The marks of one object; the kinds call them too for objects drawn outside the buckets.
    // The rotated frame when the object is hovered in the free state with no button or drag
    // under way, and again when it is own and selected.
    void DrawSelectionFrame(GameObjectClass* object);
    // The health bar on the same two conditions (the tints add up).
    void DrawHealthBar(GameObjectClass* object);
    // Four translucent lines round the object, turned with its facing.
    void DrawRotatedFrame(GameObjectClass* object);
    // While "EnergyBar" is on: the tinted fill, the outline and the group digit. No bar for
    // a kind whose maximum hit points are 0.
    void DrawObjectHealthBar(GameObjectClass* object);
    // Pip columns of own selected objects: passengers, ore load, reload. A kind whose
    // divisor column is 0 gets no column.
    void DrawPips(GameObjectClass* object);
    void DrawPipBarA(GameObjectClass* object);
    void DrawPipBarB(GameObjectClass* object);
    // The footprint of the building being placed, while the mouse is in the target's view.
    void DrawPlacementPreview();
    // The points of the local controller's waypoint list while they are being laid.
    void DrawWaypoints();

    // The bucket of a depth: depth / cell height / 10, kept to 0 .. bucketCount - 1.
    int32_t BucketOf(int32_t depth) const;

    Layer groundLayer;
    GameObjectClass* currentObject = nullptr;
    int32_t bucketCount = 0;
    Layer airborneLayer;
    Layer seaLayer;
    const MapWindowView* target = nullptr; // not owned
    int32_t targetHasFocus = 0;

private:
    // The selection frame, the kind's draw, the attached effects and the health bar.
    void DrawMarkedObject(GameObjectClass* object);
    void DrawGroundObject(GameObjectClass* object);
    void DrawEffects();
    // The column of N boxes with n filled from the bottom in the fill colour.
    void DrawPipColumn(GameObjectClass* object, int32_t count, int32_t filled, int32_t fillColour);
    // The local player's controller, or null.
    static PlayerControlClass* LocalController();
    // 1 when the object is the local controller's hovered object, nothing is being dragged,
    // both mouse buttons are up and the controller is free.
    static int IsHoverShown(const GameObjectClass* object);
    // Own (the local player's) and selected.
    static int IsOwnSelected(const GameObjectClass* object);
};

// Made and deleted by the play screen; null while no game is shown.
extern ObjectRendererClass* theObjectRenderer;
