// The play screen.
#include "play/PlayScreen.h"

#include "core/Globals.h"
#include "map/MapManager.h"
#include "ui/GameWindow.h"

PointClass theMapAreaOrigin{0, 19};
PointClass theMapAreaSize{513, 461};

PlayScreenClass::PlayScreenClass()
{
    thePlayScreen = this;
    mapManager = new MapManagerClass(this);
}

PlayScreenClass::~PlayScreenClass()
{
    delete mapManager;
    mapManager = nullptr;
    if (thePlayScreen == this) {
        thePlayScreen = nullptr;
    }
}

int PlayScreenClass::LoadMission(int32_t missionNumber, int32_t side)
{
    const int loaded = mapManager->LoadMission(missionNumber, side);
    Position pos = GetHeadPosition();
    while (pos) {
        if (auto* window = static_cast<GameWindowClass*>(GetNext(pos))) {
            window->ResetView();
        }
    }
    return loaded;
}

GameWindowClass* PlayScreenClass::GetFocusMapWindow() const
{
    return GetFocusWindow();
}

int PlayScreenClass::ActivateWindow(GameWindowClass* window)
{
    if (!window || !ContainsObject(window)) {
        return 0;
    }
    RemoveWindow(window);
    if (GetCount() == 0) {
        Add(0, window);
    } else {
        InsertAt(0, window);
    }
    window->SetState(kWindowInactive);
    return 1;
}
