// The base of the in-game windows (map views, radar, system bar): a screen rectangle owned
// by a screen and built from a named row of the window table. The screen calls its
// virtual operations every frame and keeps exactly one child with the focus.
#pragma once

#include "core/ObjectBase.h"
#include "core/Point.h"
#include "ui/MouseArea.h"

#include <cstdint>

class ScreenClass;
class WindowDefineClass;
class WindowRectListClass;

// Window states the base knows; derived windows add their own values.
constexpr int32_t kWindowNormal = 1;
constexpr int32_t kWindowInactive = 2; // not clickable
constexpr int32_t kWindowSkipped = 6;  // the screen neither updates nor draws it

class GameWindowClass : public ObjectBaseClass {
public:
    // Copies the definition; state 1, focus 1, a rectangle list of 6 entries.
    GameWindowClass(ScreenClass* owner, const WindowDefineClass& definition);
    explicit GameWindowClass(const WindowDefineClass& definition);

    // The virtual operations, in their fixed slot order.
    // Deletes the definition copy and the rectangle list.
    ~GameWindowClass() override;
    virtual void SetState(int32_t newState);
    // Windows that maximise take back their saved rectangle here.
    virtual void Restore();
    // 0 in state 2; else 1 while the cursor is inside the definition rectangle and the
    // left button is down.
    virtual int IsLeftDownInside();
    virtual void Update();
    // The definition's bevelled frame, by theFrameDrawer.
    virtual void Draw();
    virtual void HandleMouse();
    // The map windows re-initialise their viewport here when a map is loaded.
    virtual void ResetView();

    // The focus flag (1 = focused), kept by the screen's window list.
    int GetFocus() const { return focus; }
    int HasFocus() const { return focus; }
    void SetFocus(int32_t flag) { focus = flag; }
    // (x, y) and (width, height) of the definition.
    PointClass GetPosition() const;
    PointClass GetSize() const;

    MouseAreaClass mouseArea;
    // Owned; the rectangles of the windows stacked above this one.
    WindowRectListClass* rectList = nullptr;
    // Null when the window is built without one.
    ScreenClass* owner = nullptr;
    // Set by derived windows before they hand themselves to their owner to be hidden.
    int32_t savedState = 0;
    int32_t state = kWindowNormal;
    int32_t focus = 1;
    // The window's own copy, owned; moving or resizing changes it, never the table's row.
    WindowDefineClass* definition = nullptr;
};
