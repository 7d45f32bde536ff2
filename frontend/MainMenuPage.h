// The pages of the front end that route the player: the main menu, the single-player page,
// and three pages that only ask the game flow for something (the network set-up, the opening
// movie, the quit). The buttons' captions name them; the pages draw pictures of the menu
// picture set, never the captions.
#pragma once

#include "core/PtrList.h"
#include "ui/MenuPage.h"

#include <cstdint>

class FrontEndScreenClass;

// A button's id is the page it leads to, its value the column of its pictures.
class MainMenuPageClass : public MenuPageClass {
public:
    // "SINGLEPLAY", "MULTIPLAY", "SKIRMISH", "INTRO", "Credit" and "EXIT".
    MainMenuPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~MainMenuPageClass() override = default;

    // One clicked button per frame, the first in order: its palette effect, then its page
    // becomes current; only the credits page gets its Enter.
    void Update() override;
    // The menu background, with each hovered button's lit picture over it.
    void Draw() override;

    PtrListClass buttons; // TextButtonClass, owned
    FrontEndScreenClass* owner = nullptr;
};

class SinglePlayerPageClass : public MenuPageClass {
public:
    // "NEW GAME", "LOADGAME" and "PREVIOUS".
    SinglePlayerPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~SinglePlayerPageClass() override = default;

    // As the main menu: palette effect 8 before the campaign pages, 7 before the main menu;
    // no Enter.
    void Update() override;
    // The background, each button's picture (lit while hovered; unlit one or two pixels
    // away from its rectangle), the title.
    void Draw() override;

    PtrListClass buttons; // TextButtonClass, owned
    FrontEndScreenClass* owner = nullptr;
};

// Files state 5 (the network set-up) every frame it is current; draws nothing.
class MultiplayPageClass : public MenuPageClass {
public:
    MultiplayPageClass(int16_t pageId, FrontEndScreenClass* owner) : MenuPageClass(pageId), owner(owner) {}
    void Update() override;

    PtrListClass buttons; // empty
    FrontEndScreenClass* owner = nullptr;
};

// Files state 10, sub-type 1 (the opening movie); draws nothing.
class IntroPageClass : public MenuPageClass {
public:
    IntroPageClass(int16_t pageId, FrontEndScreenClass* owner) : MenuPageClass(pageId), owner(owner) {}
    void Update() override;

    PtrListClass buttons; // empty
    FrontEndScreenClass* owner = nullptr;
};

// Files state 6 (the quit) and stops the menu loop sound; draws nothing.
class ExitPageClass : public MenuPageClass {
public:
    ExitPageClass(int16_t pageId, FrontEndScreenClass* owner) : MenuPageClass(pageId), owner(owner) {}
    void Update() override;

    PtrListClass buttons; // empty
    FrontEndScreenClass* owner = nullptr;
};
