// The base of every full screen that the game flow can make current (intro movie, front
// end, loading, play, movie, network set-up): a stack of child windows in z-order whose
// three per-frame operations pass on to every child, with one child holding the focus.
#pragma once

#include "core/ObjectList.h"

#include <cstdint>
#include <string>

class GameWindowClass;
class SpriteObjectClass;

// The list holds the child windows under their z-order index as id: 0 at the bottom, the
// topmost at count - 1. The list owns them.
class ScreenClass : public ObjectListClass {
public:
    // Empty window list, no current child.
    ScreenClass() = default;
    // Deletes every child window.
    ~ScreenClass() override;
    ScreenClass(const ScreenClass&) = delete;
    ScreenClass& operator=(const ScreenClass&) = delete;

    // Phase 1 of the frame: each child's mouse handling.
    virtual void Update();
    // Phase 2: each child's update.
    virtual void ProcessInput();
    // Phase 3: each child's draw.
    virtual void Draw();

    // On top with the focus, every other child's focus cleared; 0 when already a child.
    int AddWindow(GameWindowClass* window);
    // Takes a child out (not deleted; the ids above move down) and gives the new topmost
    // the focus alone; 0 when not a child.
    int RemoveWindow(GameWindowClass* window);
    // The topmost child only gets its flag set; another child moves to the top with the
    // focus. 0 when not a child.
    int SetFocusWindow(GameWindowClass* window);
    // From the top down, the first child whose focus flag is 1; null when none.
    GameWindowClass* GetFocusWindow() const;
    // From the bottom up, the first child whose definition's name is exactly `name`.
    GameWindowClass* FindWindowByName(const std::string& name) const;
    // From the bottom up, the first child whose definition's type is `type`.
    GameWindowClass* FindWindowByType(int32_t type) const;

    // The steps every screen's draw shares. The back buffer colour-filled (0 on the menus,
    // 12 on the play screen) and made the target of every drawing routine; 0 without a
    // display.
    static int LockBackBuffer(int32_t colour);
    // The drawing target let go again.
    static void UnlockBackBuffer();
    // A menu screen's last steps: a screenshot ("FileSave" + counter + ".bmp") while Home
    // is held, the page flip and the palette effect's step.
    void FinishMenuDraw();
    // The mouse pointer, picture `image` of the cursor set (0 the arrow), with its top-left
    // corner at the cursor, into the locked back buffer; nothing without the set or the input.
    void DrawPointer(int32_t image = 0);

    // The child that the running walk is processing; after a walk the last child visited.
    // Not owned.
    GameWindowClass* currentChild = nullptr;
    // The number tried first for the next screenshot.
    uint32_t screenshotCounter = 0;

private:
    // Bottom to top: every present child not in state 6 gets the operation.
    void WalkChildren(void (GameWindowClass::*operation)());
    // From the bottom up, the first child whose definition matches.
    template <class Matches> GameWindowClass* FindChild(Matches matches) const;

    // On the catalogue's cursor set, made by the first DrawPointer; owned.
    SpriteObjectClass* pointer_ = nullptr;
};
