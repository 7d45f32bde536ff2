// The pages of the in-game game menu other than its main page and the options: the mission's
// objectives, the help, the restart and exit confirmations, and the load and save pages.
// Each draws the main page behind itself and returns to it by making it the menu's current
// page.
#pragma once

#include "core/PtrList.h"
#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>
#include <string>

class ButtonClass;
class EditBoxClass;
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

// Pages 1 and 2 share the save folder's list: rows of 98 x 17 at (28, 49) from the menu's
// corner, six of them, the scroll bar at (236, 49), and two buttons at (157, 200) and
// (195, 200).
class SaveListPageClass : public MenuPageClass {
public:
    SaveListPageClass(int16_t pageId, GameMenuClass* owner);
    ~SaveListPageClass() override;

    // The list, the buttons and the entries made anew and the list filled again.
    void Enter() override;

    GameMenuClass* owner = nullptr;
    std::unique_ptr<PtrListClass> entries; // SaveEntryClass, owned
    std::unique_ptr<ButtonClass> actionButton;
    std::unique_ptr<ButtonClass> backButton;
    std::unique_ptr<ListBoxClass> list;

protected:
    // The main page, the panel, both buttons and the title (row 11, index 0, `titleColumn`).
    void DrawFrame(int32_t titleColumn);
};

// Page 1: loads the selected save (state 12), or goes on to the next campaign mission from a
// save made between missions (state 17); a file whose header is refused is shown unusable
// and does nothing.
class LoadGamePageClass : public SaveListPageClass {
public:
    LoadGamePageClass(int16_t pageId, GameMenuClass* owner);

    void Update() override;
    void Draw() override;
};

// Page 2: writes a full save under a typed name (".sav" appended) or over the selected file;
// the Delete key removes the selected file. A save that fails says so and keeps the page.
class SaveGamePageClass : public SaveListPageClass {
public:
    SaveGamePageClass(int16_t pageId, GameMenuClass* owner);
    ~SaveGamePageClass() override;

    void Update() override;
    // A click on the name box gives it the focus.
    int16_t Result() override;
    void Draw() override;

    std::unique_ptr<EditBoxClass> nameBox;
    // Shown under the list after a save that could not be written.
    std::string failure;

private:
    // Writes the save and, when it was written, returns to the main page with the load page
    // refreshed; 1 when written.
    int SaveTo(const std::string& fileName);
};
