// The map view window: a framed window that shows part of the map through a viewport. It
// draws its frame and title bar from "MapWindowPanel.spt", has three title buttons (focus to
// the main view, maximise, close), moves by its title bar, resizes by its borders and corners
// inside the play screen's map area, maximises to fill that area, and scrolls its view while
// the cursor rests in one of its twelve edge zones or an arrow key is held. The map windows
// build on it.
//
// Zones are numbered clockwise from the top-left corner; directions 1 to 8 likewise:
//   1 up-left, 2 up, 3 up-right, 4 right, 5 down-right, 6 down, 7 down-left, 8 left.
//
//   0/1 --- 2 --- 3/4
//    |             |
//   11             5
//    |             |
//  9/10 --- 8 --- 6/7
#pragma once

#include "core/Point.h"
#include "map/Viewport.h"
#include "media/DrawPrimitives.h"
#include "ui/GameWindow.h"

#include <cstdint>

class ObjectListClass;
class SpriteFrameClass;

// Window states of the map view windows, beside the base's 1 (normal) and 2 (closed).
constexpr int32_t kWindowClosed = 2;
constexpr int32_t kWindowMoving = 3;
constexpr int32_t kWindowResizing = 4;
constexpr int32_t kWindowMaximised = 5;

constexpr int32_t kMapViewZoneCount = 12;

class MapViewWindowClass : public GameWindowClass {
public:
    // The base, the viewport, the framed layout, then the title buttons 1, 3 and 2 at their
    // places; the move, resize and scroll state cleared.
    MapViewWindowClass(ScreenClass* owner, const WindowDefineClass& definition);
    // Deletes the title buttons and their list.
    ~MapViewWindowClass() override;
    MapViewWindowClass(const MapViewWindowClass&) = delete;
    MapViewWindowClass& operator=(const MapViewWindowClass&) = delete;

    // Stores the state; state 2 disables the mouse area.
    void SetState(int32_t newState) override;
    // State 1; the saved rectangle back, the viewport shrunk by the frame that returns, the
    // framed layout and the title buttons placed again.
    void Restore() override;
    // Nothing in states 2 and 5; otherwise the corners, the edge strips, the title icon and
    // the title buttons.
    void Draw() override;
    // Title buttons, title drag, resize, then the edge scroll (see the source).
    void HandleMouse() override;

    // State 5: the rectangle saved, the window becomes the map area and its viewport grows by
    // the size change plus the frame no longer drawn; then the maximised layout.
    void Maximise();
    // Moves and resizes the window by the amounts, clamped to the map area; the viewport
    // follows only a change of size, so a pure move keeps showing the same part of the map.
    void MoveResize(int32_t dx, int32_t dy, int32_t dw, int32_t dh);
    // The layouts of states 1 and 5: minimum size, the title and view rectangles, the zones.
    void LayoutFramed();
    void LayoutMaximised();
    // The title buttons at (X + W + 26 x id - 112, Y + 3).
    void PlaceTitleButtons();
    // Moving, resizing and scrolling stopped, their points cleared.
    void ClearMoveResizeScroll();
    // The scroll direction of the arrow keys, else of the first zone holding the cursor; 0.
    int32_t FindScrollDirection() const;
    // The viewport moved one scroll step in the direction, the local controller's cursor
    // showing the direction and whether the view moved.
    void ScrollView(int32_t direction);

    // The view rectangle and the viewport's origin, as the map drawing reads them.
    MapWindowView GetMapWindowView() const { return {viewRect, {viewport.originX, viewport.originY}}; }

    ViewportClass viewport;
    PointClass scrollZoneOrigins[kMapViewZoneCount];
    PointClass scrollZoneSizes[kMapViewZoneCount];
    PointClass resizeZoneOrigins[kMapViewZoneCount];
    PointClass resizeZoneSizes[kMapViewZoneCount];
    int32_t minimumWidth = 0;
    int32_t minimumHeight = 0;
    int32_t moving = 0;
    PointClass moveLastPoint;
    int32_t resizeDirection = 0;
    PointClass resizeLastPoint;
    int32_t scrollDirection = 0;
    ObjectListClass* titleButtons = nullptr; // TitleButtonClass by id, owned
    ClipRect viewRect;
    int32_t viewRight = 0;
    int32_t viewBottom = 0;
    ClipRect titleRect;
    int32_t borderWidth = 3;
    int32_t borderHeight = 3;
    int32_t titleButtonWidth = 13;
    int32_t titleButtonHeight = 13;

protected:
    // The frame piece (sequence, set, frame) of "MapWindowPanel.spt", or null.
    static const SpriteFrameClass* FramePiece(int32_t sequence, int32_t set, int32_t frame);
    static int32_t PieceWidth(int32_t sequence, int32_t set, int32_t frame);
    static int32_t PieceHeight(int32_t sequence, int32_t set, int32_t frame);
    // The title height: the top strip's height less 3.
    static int32_t TitleHeight();
    // 1 when this window is the play screen's main map window.
    int IsMainMapWindow() const;
    // The cursor's position, (0, 0) without input.
    static PointClass Cursor();

private:
    void LayoutZones();
    // The clamp of the window rectangle after a move or resize.
    void ClampRectangle();
    // The three steps of HandleMouse that may take the mouse; 1 when one did.
    int HandleTitleButtons();
    int HandleTitleDrag();
    int HandleResize();
};
