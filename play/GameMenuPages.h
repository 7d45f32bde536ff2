// The pages of the in-game game menu other than its main page and the options: the mission's
// objectives, the help, the restart and exit confirmations, and the load and save pages.
// Each draws the main page behind itself and returns to it by making it the menu's current
// page.
#pragma once

#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>

class ButtonClass;
class GameMenuClass;
class ListBoxClass;

// Page 4: the mission's briefing, objectives and main units in a list that scrolls; rows
// cannot be chosen.
class ObjectivesPageClass : public MenuPageClass {
public:
    ObjectivesPageClass(int16_t pageId, GameMenuClass* owner);
    ~ObjectivesPageClass() override;

    // The list made anew from the three text tables (equal lines kept once).
    void SetMission(int16_t newMission, int16_t newSide);
    void Update() override;
    void Draw() override;

    GameMenuClass* owner = nullptr;
    std::unique_ptr<ListBoxClass> list;
    int16_t mission = 1;
    int16_t side = 400;
    std::unique_ptr<ButtonClass> okButton;
};

// The 36 lines of the help, in order.
constexpr int32_t kHelpLineCount = 36;
extern const char* const kHelpLines[kHelpLineCount];

// Page 5: the play screen's keys and mouse commands.
class HelpPageClass : public MenuPageClass {
public:
    HelpPageClass(int16_t pageId, GameMenuClass* owner);
    ~HelpPageClass() override;

    void Update() override;
    void Draw() override;

    GameMenuClass* owner = nullptr;
    std::unique_ptr<ButtonClass> backButton;
    std::unique_ptr<ListBoxClass> list;
};

// What the restart and exit pages share: an OK and a cancel button on a small panel.
class ConfirmPageClass : public MenuPageClass {
public:
    ConfirmPageClass(int16_t pageId, GameMenuClass* owner, int32_t originX, int32_t originY);
    ~ConfirmPageClass() override;

    // OK runs the page's confirmation; else cancel returns to the main page.
    void Update() override;
    void Draw() override;

    GameMenuClass* owner = nullptr;
    std::unique_ptr<ButtonClass> okButton;
    std::unique_ptr<ButtonClass> cancelButton;

protected:
    virtual void OnOk() = 0;
};

// Page 6: OK starts the single-player mission again from its beginning.
class RestartPageClass : public ConfirmPageClass {
public:
    RestartPageClass(int16_t pageId, GameMenuClass* owner) : ConfirmPageClass(pageId, owner, 127, 150) {}

protected:
    void OnOk() override;
};

// Page 7: OK ends the game: a campaign mission back to the front end, a skirmish or
// network game as lost.
class ExitGamePageClass : public ConfirmPageClass {
public:
    ExitGamePageClass(int16_t pageId, GameMenuClass* owner) : ConfirmPageClass(pageId, owner, 157, 150) {}

protected:
    void OnOk() override;
};

// Pages 1 and 2: loading and saving a game from within it, which this build does not offer:
// the page says so and returns to the main page.
class SaveUnavailablePageClass : public MenuPageClass {
public:
    SaveUnavailablePageClass(int16_t pageId, GameMenuClass* owner);
    ~SaveUnavailablePageClass() override;

    void Update() override;
    void Draw() override;

    GameMenuClass* owner = nullptr;
    std::unique_ptr<ButtonClass> backButton;
};

class LoadGamePageClass : public SaveUnavailablePageClass {
public:
    using SaveUnavailablePageClass::SaveUnavailablePageClass;
};

class SaveGamePageClass : public SaveUnavailablePageClass {
public:
    using SaveUnavailablePageClass::SaveUnavailablePageClass;
};
