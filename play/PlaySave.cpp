// The play screen's part of a saved game.
#include "play/PlaySave.h"

#include "data/WindowDefine.h"
#include "missions/SaveFields.h"
#include "play/HudPanel.h"
#include "play/MapWindow.h"
#include "play/OrderButtons.h"
#include "play/PlayMode.h"
#include "play/PlayScreen.h"
#include "ui/Button.h"

#include <algorithm>
#include <vector>

namespace {

// Moves the order buttons' states and the map windows' layout between the play screen and a saved
// game. One call serves both directions, since I32 takes a reference and either writes the value
// or replaces it. A window's layout passes through a flat record, filled by Take and put back by
// Give, and records find their windows by definition id, so the screen must have its windows
// before reading starts. What cannot be matched is reported through Refuse.
constexpr int32_t kStateClosed = 2;
constexpr int32_t kStateMaximised = 5;

// The map windows of the screen in stacking order, bottom first.
std::vector<MapWindowClass*> MapWindowsOf(const PlayScreenClass& screen)
{
    // GetNext moves the position on, and the cast drops any window that is not a map window.
    std::vector<MapWindowClass*> windows;
    ObjectListClass::Position pos = screen.GetHeadPosition();
    while (pos) {
        if (auto* window = dynamic_cast<MapWindowClass*>(screen.GetNext(pos))) {
            windows.push_back(window);
        }
    }
    return windows;
}

MapWindowClass* WindowOfId(const PlayScreenClass& screen, int32_t id)
{
    for (MapWindowClass* window : MapWindowsOf(screen)) {
        if (window->definition && window->definition->WindowId == id) {
            return window;
        }
    }
    return nullptr;
}

// A window's record after its id: focus, state, saved state, the definition's rectangle
// and the viewport's eight values, then a reserved value (0) that fills the record to 68
// bytes. On reading they go to a probe first, so that a record of no window changes none.
constexpr int kWindowValues = 15;
// The size adds up as 4 bytes for the id, which MapWindows handles itself, 15 x 4 for the values
// and 4 for the constant: 68.
struct WindowRecord {
    int32_t values[kWindowValues] = {};
    void Fields(SaveFieldsClass& f)
    {
        for (int32_t& v : values) {
            f.I32(v);
        }
        f.Constant<int32_t>(0);
    }
};

// The order of this list is the file's order and must match Give index for index: 3 is StartX, 7
// is mapLeft. The window must have a definition.
void Take(WindowRecord& r, const MapWindowClass& w)
{
    const WindowDefineClass& d = *w.definition;
    const int32_t v[kWindowValues] = {w.focus,
                                      w.state,
                                      w.savedState,
                                      d.StartX,
                                      d.StartY,
                                      d.XSize,
                                      d.YSize,
                                      w.viewport.mapLeft,
                                      w.viewport.mapTop,
                                      w.viewport.mapWidth,
                                      w.viewport.mapHeight,
                                      w.viewport.originX,
                                      w.viewport.originY,
                                      w.viewport.viewWidth,
                                      w.viewport.viewHeight};
    std::copy(v, v + kWindowValues, r.values);
}

// Sets the raw values only, the rectangle going into the window's definition; the caller must then
// maximise the window or lay it out.
void Give(const WindowRecord& r, MapWindowClass& w)
{
    WindowDefineClass& d = *w.definition;
    w.focus = r.values[0];
    w.state = r.values[1];
    w.savedState = r.values[2];
    d.StartX = r.values[3];
    d.StartY = r.values[4];
    d.XSize = r.values[5];
    d.YSize = r.values[6];
    w.viewport.Set(r.values[7], r.values[8], r.values[9], r.values[10], r.values[11], r.values[12],
                   r.values[13], r.values[14]);
}

} // namespace

void PlaySaveClass::OrderButtons(SaveFieldsClass& f)
{
    OrderButtonsClass* buttons = screen && screen->playModes && screen->playModes->controlPanel
                                     ? screen->playModes->controlPanel->orderButtons
                                     : nullptr;
    if (!buttons) {
        f.Refuse("a play screen without order buttons");
        return;
    }
    // This is the file's order, not the one in which the class declares the buttons: Patrol comes
    // before Stop.
    for (CaptionButtonClass* b :
         {buttons->attackButton, buttons->patrolButton, buttons->stopButton, buttons->holdButton}) {
        f.I32(b->state);
    }
}

void PlaySaveClass::MapWindows(SaveFieldsClass& f)
{
    if (!screen) {
        f.Refuse("no play screen");
        return;
    }
    std::vector<MapWindowClass*> order;
    if (f.IsWriting()) {
        // The main window goes first because the reader makes the first record's window the main
        // one, wherever it stands in the stack.
        order.push_back(screen->mainMapWindow);
        for (MapWindowClass* w : MapWindowsOf(*screen)) {
            if (w != screen->mainMapWindow) {
                order.push_back(w);
            }
        }
        for (MapWindowClass* w : order) {
            int32_t id = w->definition ? w->definition->WindowId : 0;
            f.I32(id);
            WindowRecord r;
            Take(r, *w);
            r.Fields(f);
        }
        return;
    }
    // The file holds no count, so the number of records read is the number of map windows on the
    // screen, taken before focusing can touch the list.
    const size_t count = MapWindowsOf(*screen).size();
    MapWindowClass* remembered = nullptr;
    for (size_t i = 0; i < count && f.Ok(); ++i) {
        int32_t id = 0;
        f.I32(id);
        WindowRecord r;
        r.Fields(f);
        // Looked up only after a good read, so that a failed read is not reported as an unknown
        // window.
        MapWindowClass* w = f.Ok() ? WindowOfId(*screen, id) : nullptr;
        if (!f.Ok()) {
            return;
        }
        if (!w) {
            f.Refuse("a map window of id " + std::to_string(id) + " that the play screen lacks");
            return;
        }
        Give(r, *w);
        if (i == 0) {
            screen->mainMapWindow = w;
            // Maximised whatever state the record gave.
            w->Maximise();
            screen->SetFocusWindow(w);
            continue;
        }
        if (w->state == kStateMaximised) {
            w->Maximise();
        } else {
            w->LayoutFramed();
            w->PlaceTitleButtons();
        }
        // Closed windows are focused in their turn too, but not remembered: if the last record is
        // closed, the focus ends on the last open one before it.
        screen->SetFocusWindow(w);
        if (w->state != kStateClosed) {
            remembered = w;
        }
    }
    screen->SetFocusWindow(remembered ? remembered : screen->mainMapWindow);
    screen->UpdateSystemBar();
}
