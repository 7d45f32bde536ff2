// A map window: the map view window that draws the map and commands the units. It turns the
// mouse into map points and cells, clicks, boxes and right drags into commands of the local
// player's command controller, and its hot keys into groups, bookmarks, selections and view
// jumps. In a network game each command also goes to the peers (theCommandSender) so that
// every machine replays it on the same controller; keys send before they act.
//
// A press of the left button that moves less than 3 pixels in x or in y before its release
// is a click; anything more is a box.
#pragma once

#include "media/Ripple.h"
#include "play/MapViewWindow.h"

#include <cstdint>

class BuildingPlacerClass;
class MapViewDrawClass;
class PlayerControlClass;

class MapWindowClass : public MapViewWindowClass, public RippleViewClass {
public:
    // The view window, then the layer renderer and the building placer, bound to this window.
    MapWindowClass(ScreenClass* owner, const WindowDefineClass& definition);
    ~MapWindowClass() override;
    MapWindowClass(const MapWindowClass&) = delete;
    MapWindowClass& operator=(const MapWindowClass&) = delete;

    // In states 1 and 5 the map and, in the controller's drag window, the selection box;
    // then the frame (not in states 2 and 5).
    void Draw() override;
    // The view window's handling, the hot keys, then the map input (see the source).
    void HandleMouse() override;
    // ResetViewport.
    void ResetView() override { ResetViewport(); }

    // Coordinates. A screen point's map point (the view's top-left corner is the viewport's
    // origin), its cell clamped to the map, a map point's screen point, a screen point kept
    // to the view rectangle.
    PointClass ScreenToWindow(int32_t x, int32_t y) const;
    PointClass ScreenToMap(int32_t x, int32_t y) const;
    PointClass MapToScreen(int32_t x, int32_t y) const;
    PointClass ClampToView(int32_t x, int32_t y) const;
    // 1 while the cursor lies inside the view rectangle.
    int IsMouseInView() const;
    // Terrain bit n of the cell under the screen point.
    int TestCellFlagAt(int32_t screenX, int32_t screenY, int32_t bit) const override;
    // The viewport origin moved so that the map point is in the middle of the view; the
    // move, resize and scroll state cleared.
    void CenterOn(int32_t x, int32_t y);
    // The viewport set to the whole map, origin (0, 0), the view rectangle's size.
    void ResetViewport();

    // The click, left-button, right-button and key steps of HandleMouse. HandleKeys answers
    // 1 when a key was handled (nothing else happens then in that frame).
    void HandleClick();
    void HandleLeftButton();
    void HandleRightButton();
    int HandleKeys();

    // RippleViewClass.
    ClipRect GetViewRect() const override { return viewRect; }
    PointClass GetViewOrigin() const override { return {viewport.originX, viewport.originY}; }

    BuildingPlacerClass* buildingPlacer = nullptr; // owned
    MapViewDrawClass* layerRenderer = nullptr;     // owned
    // The edge latches of the health bar (E) and line-of-sight (L) toggles.
    int32_t energyBarLatch = 0;
    int32_t lineOfSightLatch = 0;

private:
    // The map input of states 1 and 5 in the focus window.
    void HandleMapInput(PlayerControlClass* control);
    // The map point of the cursor kept to the view.
    PointClass CursorMapPoint() const;
    // The key steps that move the view: to a map point in the middle, to a bookmark.
    int HandleGroupKeys(PlayerControlClass* control);
    int HandleSelectKeys(PlayerControlClass* control);
    int HandleViewKeys(PlayerControlClass* control);
};
