// The front end's pages of the save folder: the campaign load page (page 8), which loads a
// save made during a mission or goes on to the briefing after a save made between two, and
// the between-missions save page (page 12) that the campaign page opens.
#pragma once

#include "core/PtrList.h"
#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>
#include <string>

class EditBoxClass;
class FrontEndScreenClass;
class ListBoxClass;
class TextButtonClass;

class CampaignLoadPageClass : public MenuPageClass {
public:
    // The first layout (list rows 98 x 17 at (227, 238), eight of them), then the list.
    CampaignLoadPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~CampaignLoadPageClass() override;

    // The second layout (rows 178 x 20 at (210, 250)), then the list built again.
    void Enter() override;
    void Update() override;
    void Draw() override;

    // The list and the entries from the save folder.
    void BuildSaveList();
    // The mission name and the side picture of the selected save.
    void DrawSelectedSave();

    // 11 when the campaign page opened this page, else 0; back to 0 after a click.
    int16_t returnPage = 0;
    std::unique_ptr<PtrListClass> entries; // SaveEntryClass, owned
    std::unique_ptr<TextButtonClass> okButton;
    std::unique_ptr<TextButtonClass> previousButton;
    std::unique_ptr<ListBoxClass> list;
    FrontEndScreenClass* owner = nullptr;

private:
    void Layout(bool entered);
};

class SaveLoadPageClass : public MenuPageClass {
public:
    SaveLoadPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~SaveLoadPageClass() override;

    void Update() override;
    // A click on the name box gives it the focus.
    int16_t Result() override;
    void Draw() override;

    std::unique_ptr<EditBoxClass> nameBox;
    std::unique_ptr<TextButtonClass> okButton;
    std::unique_ptr<TextButtonClass> previousButton;
    std::unique_ptr<ListBoxClass> list;
    FrontEndScreenClass* owner = nullptr;
    // Shown under the name box after a save that could not be written.
    std::string failure;

private:
    // The between-missions save into the file; back to the campaign page when written.
    void SaveTo(const std::string& fileName);
};
