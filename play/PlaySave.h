// The play screen's part of a saved game: the control panel's four order buttons and the
// four map windows, through the same field descriptions that write and read the rest.
#pragma once

#include "missions/SaveGame.h"

class PlayScreenClass;

class PlaySaveClass : public SaveGameScreenClass {
public:
    explicit PlaySaveClass(PlayScreenClass* screen) : screen(screen) {}

    // Attack, Patrol, Stop and Hold, 1 when down.
    void OrderButtons(SaveFieldsClass& fields) override;
    // The main map window first, then the others bottom up. On reading each record goes to
    // the window of its id: the first becomes the main window, maximised and focused; the
    // others are maximised or laid out framed by their state and focused in file order,
    // and the last open one (or the main one) keeps the focus.
    void MapWindows(SaveFieldsClass& fields) override;

    PlayScreenClass* screen = nullptr; // not owned
};
