// The screen base.
#include "ui/Screen.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/WindowDefine.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/PaletteEffect.h"
#include "media/Screenshot.h"
#include "media/SpriteFrameDraw.h"
#include "platform/Input.h"
#include "ui/GameWindow.h"

namespace {

// Runs a stack of child windows in which a child's list id is also its z-order. The three frame
// phases go through WalkChildren from bottom to top, and their names are shifted against the
// window's own: Update calls HandleMouse, ProcessInput calls Update. AddWindow is where focus
// changes hands, and both RemoveWindow and SetFocusWindow lead back to it. For drawing,
// LockBackBuffer publishes the pixel pointer in the display and UnlockBackBuffer withdraws it.
GameWindowClass* AsWindow(ObjectBaseClass* object)
{
    return static_cast<GameWindowClass*>(object);
}

} // namespace

ScreenClass::~ScreenClass()
{
    delete pointer_;
}

void ScreenClass::Update()
{
    WalkChildren(&GameWindowClass::HandleMouse);
}

void ScreenClass::ProcessInput()
{
    WalkChildren(&GameWindowClass::Update);
}

void ScreenClass::Draw()
{
    WalkChildren(&GameWindowClass::Draw);
}

void ScreenClass::WalkChildren(void (GameWindowClass::*operation)())
{
    // GetNext moves on before it answers, so a child may take itself out meanwhile.
    Position pos = GetHeadPosition();
    while (pos) {
        GameWindowClass* window = AsWindow(GetNext(pos));
        // Set before the state test, so a skipped child, or an empty entry, is recorded here too.
        currentChild = window;
        if (window && window->state != kWindowSkipped) {
            (window->*operation)();
        }
    }
}

int ScreenClass::AddWindow(GameWindowClass* window)
{
    // Refused before any focus flag is touched, so a failed call changes nothing.
    if (!window || ContainsObject(window)) {
        return 0;
    }
    Position pos = GetHeadPosition();
    while (pos) {
        if (GameWindowClass* child = AsWindow(GetNext(pos))) {
            child->SetFocus(0);
        }
    }
    // The count is one past the highest id, so the newcomer lands on top: with children 0 to 2 it
    // becomes 3.
    Add(GetCount(), window);
    window->SetFocus(1);
    return 1;
}

int ScreenClass::RemoveWindow(GameWindowClass* window)
{
    if (!window || !ContainsObject(window)) {
        return 0;
    }
    // The ids must close up here, because the code below takes count - 1 as the topmost child.
    RemoveAndRenumber(GetIdOf(window));
    if (GetCount() > 0) {
        // Taking the top out and adding it again keeps its place but clears the focus of the
        // others. Removing 1 from 0, 1, 2 turns the old 2 into 1, and it returns as 1.
        GameWindowClass* top = AsWindow(Remove(GetCount() - 1));
        AddWindow(top);
    }
    return 1;
}

int ScreenClass::SetFocusWindow(GameWindowClass* window)
{
    // A window that is not a child must not pass for the topmost one of an empty list
    // (its id of -1 plus one equals a count of 0).
    if (!window || !ContainsObject(window)) {
        return 0;
    }
    if (GetIdOf(window) + 1 == GetCount()) {
        window->SetFocus(1);
        return 1;
    }
    // The window below may hold the focus for a moment; AddWindow then clears it in favour of this
    // one.
    if (!RemoveWindow(window)) {
        return 0;
    }
    return AddWindow(window);
}

GameWindowClass* ScreenClass::GetFocusWindow() const
{
    for (int32_t id = GetCount() - 1; id >= 0; --id) {
        GameWindowClass* window = AsWindow(Find(id));
        if (window && window->HasFocus() == 1) {
            return window;
        }
    }
    return nullptr;
}

GameWindowClass* ScreenClass::FindWindowByName(const std::string& name) const
{
    return FindChild([&name](const WindowDefineClass& d) { return d.WindowName == name; });
}

GameWindowClass* ScreenClass::FindWindowByType(int32_t type) const
{
    return FindChild([type](const WindowDefineClass& d) { return d.WindowType == type; });
}

template <class Matches> GameWindowClass* ScreenClass::FindChild(Matches matches) const
{
    Position pos = GetHeadPosition();
    while (pos) {
        GameWindowClass* window = AsWindow(GetNext(pos));
        // A child without a definition cannot match, and the test keeps the predicate from getting
        // a null reference.
        if (window && window->definition && matches(*window->definition)) {
            return window;
        }
    }
    return nullptr;
}

int ScreenClass::LockBackBuffer(int32_t colour)
{
    if (!theDisplay || !theDisplay->backSurface) {
        return 0;
    }
    theDisplay->ClearSurface(theDisplay->backSurface, colour);
    theDisplay->pixels = theDisplay->backSurface->Lock(&theDisplay->pitch);
    // A failed lock leaves the pointer null and answers 0, so the caller can tell that there is
    // nothing to draw into.
    return theDisplay->pixels ? 1 : 0;
}

void ScreenClass::UnlockBackBuffer()
{
    if (!theDisplay || !theDisplay->backSurface) {
        return;
    }
    theDisplay->backSurface->Unlock();
    theDisplay->pixels = nullptr;
}

void ScreenClass::FinishMenuDraw()
{
    // A negative key state means the key is down, so a held Home key saves again on each call.
    if (theInput && theInput->GetKeyState(platform::kVkHome) < 0) {
        SaveScreenshot(kMenuScreenshotStem, screenshotCounter);
    }
    if (theDisplay) {
        theDisplay->Flip();
    }
    if (thePaletteEffect) {
        thePaletteEffect->Update(this);
    }
}

void ScreenClass::DrawPointer(int32_t image)
{
    if (!theInput || !theSpriteCatalog || !theSpriteCatalog->mouseSet) {
        return;
    }
    // Made on first use, when the catalogue's set is known to be there, then kept for later calls.
    if (!pointer_) {
        pointer_ = new SpriteObjectClass(theSpriteCatalog->mouseSet, 0, 0);
    }
    DrawSpriteFrame(pointer_, 0, image, 0, theInput->cursorX, theInput->cursorY);
}
