// The campaign load page and the between-missions save page.
#include "frontend/SavePages.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "data/MissionTable.h"
#include "frontend/BriefingPage.h"
#include "frontend/CampaignPages.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "media/FontManager.h"
#include "media/SoundManager.h"
#include "missions/SaveGame.h"
#include "platform/Text.h"
#include "play/SaveList.h"
#include "ui/EditBox.h"
#include "ui/ListBox.h"
#include "ui/TextButton.h"

namespace {

constexpr int32_t kLoadGameRequest = 12;
// Side codes handed to the briefing page: missions below 100 take the first, the rest the second.
constexpr int16_t kEarth = 400;
constexpr int16_t kVizidu = 380;
constexpr int32_t kNameColour = 206;
// The page's words in the strip at the foot of the background.
constexpr int32_t kCaptionX = 3;
constexpr int32_t kCaptionY = 404;

// The hovered frames stand where the first layout put the buttons.
constexpr int32_t kOkX = 539;
constexpr int32_t kOkY = 358;
constexpr int32_t kPreviousX = 519;
constexpr int32_t kPreviousY = 389;

void PlaySideSound()
{
    if (theSoundManager) {
        theSoundManager->Play(theMissionNumber < 100 ? kEarthSelectSound : kViziduSelectSound, 1);
    }
}

void RequestCampaignPalette()
{
    frontend::RequestPaletteEffect(theMissionNumber < 100 ? 17 : 20);
}

// The buttons of both pages: frame (row, index 3 when hovered else 2, column = value).
void DrawButton(int32_t row, const TextButtonClass& button, int32_t litX, int32_t litY)
{
    if (frontend::IsHovered(button)) {
        frontend::DrawMenuPictureTransparent(row, 3, button.value, litX, litY);
    } else {
        frontend::DrawMenuPictureTransparent(row, 2, button.value, button.x, button.y);
    }
}

} // namespace

// --- CampaignLoadPageClass ---

CampaignLoadPageClass::CampaignLoadPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId), owner(owner)
{
    origin = {217, 234};
    // Layout makes the list and the entries that BuildSaveList fills, so it has to run first.
    Layout(false);
    BuildSaveList();
}

CampaignLoadPageClass::~CampaignLoadPageClass()
{
    if (entries) {
        entries->DeleteAll();
    }
}

// Replaces the list, both buttons and all entries, so pointers taken from them earlier are dead
// afterwards. The new list is empty until BuildSaveList runs.
void CampaignLoadPageClass::Layout(bool entered)
{
    if (entries) {
        entries->DeleteAll();
    }
    entries = std::make_unique<PtrListClass>();
    if (!entered) {
        list = std::make_unique<ListBoxClass>(227, 238, 98, 17, 412, 234, 14, 147, 8);
        okButton = std::make_unique<TextButtonClass>(0, "OK", kOkX, kOkY, 49, 29, 0);
        previousButton = std::make_unique<TextButtonClass>(0, "PREVIOUS", kPreviousX, kPreviousY, 84, 31, 1);
    } else {
        list = std::make_unique<ListBoxClass>(210, 250, 178, 20, 419, 238, 20, 189, 8);
        okButton = std::make_unique<TextButtonClass>(0, "OK", 545, 335, 59, 33, 0);
        previousButton = std::make_unique<TextButtonClass>(0, "PREVIOUS", 511, 409, 119, 35, 1);
    }
}

// Also called by SaveLoadPageClass::SaveTo without this page being current, so that a file just
// written appears in the list.
void CampaignLoadPageClass::Enter()
{
    Layout(true);
    BuildSaveList();
}

void CampaignLoadPageClass::BuildSaveList()
{
    // Fills the visible rows and the entries together; later lookups join the two by the row's
    // caption, which is the file name.
    FillSaveList(*list, entries.get());
}

void CampaignLoadPageClass::Update()
{
    list->Update();
    if (okButton->IsClicked()) {
        const TextButtonClass* row = list->GetSelectedRow();
        const SaveEntryClass* entry = row ? FindSaveEntry(*entries, row->caption) : nullptr;
        SaveGameClass save;
        // The tests run in this order for a reason: a found entry proves that `row` is not null,
        // so its caption can be used for the path. A missing or unusable entry, or a header that
        // cannot be read, leaves the page as it is.
        if (!entry || !entry->usable || save.ReadHeader(SavePathOf(row->caption)) == -1) {
            return;
        }
        // Tested only after the header was read. Zero means a save made during a mission: the
        // request carries the file name and this page does no loading itself.
        if (theBetweenMissions == 0) {
            theStateRequest.type = kLoadGameRequest;
            theStateRequest.fileName = row->caption;
            PlaySideSound();
            return;
        }
        theBetweenMissions = 0;
        owner->currentPage = owner->GetPage(kBriefingPage);
        // Replaces the mission number with the one that follows the save. The sound, the briefing
        // and its side code below all depend on the new number, so this has to come before them.
        theMissionNumber = MissionAfterSave(1, theMissionNumber);
        PlaySideSound();
        // If the page under this number is of another type, the front end still goes there but no
        // mission is set.
        if (auto* briefing = dynamic_cast<BriefingPageClass*>(owner->GetPage(kBriefingPage))) {
            briefing->SetMission(static_cast<int16_t>(theMissionNumber),
                                 theMissionNumber < 100 ? kEarth : kVizidu);
        }
        returnPage = 0;
        frontend::RequestPaletteEffect(24);
        return;
    }
    if (previousButton->IsClicked()) {
        // Only a visit from the campaign page goes back there; with 0 the way back is the single
        // player page.
        if (returnPage == kCampaignPage) {
            owner->currentPage = owner->GetPage(kCampaignPage);
            RequestCampaignPalette();
        } else {
            frontend::RequestPaletteEffect(5);
            owner->currentPage = owner->GetPage(kSinglePlayerPage);
        }
        // Cleared so that the next visit does not inherit this one's way back.
        returnPage = 0;
    }
}

void CampaignLoadPageClass::Draw()
{
    frontend::DrawMenuPicture(20, 0, 0, 0, 0);
    frontend::DrawMenuPicture(7, 4, 0, kCaptionX, kCaptionY);
    DrawButton(7, *okButton, kOkX, kOkY);
    DrawButton(7, *previousButton, kPreviousX, kPreviousY);
    frontend::DrawMenuPictureTransparent(7, 0, 0, 225, 187);
    frontend::DrawMenuPictureTransparent(7, 1, 0, 214, 229);
    list->Draw();
    DrawSelectedSave();
}

void CampaignLoadPageClass::DrawSelectedSave()
{
    // Looked up anew on each draw, so the picture and the name follow the selection without any
    // stored state.
    const TextButtonClass* row = list->GetSelectedRow();
    const SaveEntryClass* entry = row ? FindSaveEntry(*entries, row->caption) : nullptr;
    if (!entry) {
        return;
    }
    const bool earth = entry->missionNumber < 100;
    if (earth) {
        frontend::DrawMenuPictureTransparent(4, 0, 1, 390, 17);
    } else {
        frontend::DrawMenuPictureTransparent(4, 0, 0, 2, 0);
    }
    if (!theFontManager) {
        return;
    }
    // A mission without a name row, or a file that is no save, is named by what it is.
    const MissionNameRowClass* name =
        entry->usable && theMissionNameTable ? theMissionNameTable->Find(entry->missionNumber) : nullptr;
    // Three cases in order: an unusable file gets the "unreadable" text, a mission found in the
    // table gets its name, and any other gets the word for mission and its number. The table's
    // name is used unconverted, while the literals are UTF-8 and need converting.
    const std::string text = !entry->usable ? platform::Utf8ToKsc("읽을 수 없는 파일")
                             : name         ? name->MissionName
                                    : platform::Utf8ToKsc("미션 ") + std::to_string(entry->missionNumber);
    // The name stands on the side opposite the picture: x = 5 when the picture is at 390, x = 430
    // when it is at 2.
    theFontManager->DrawString(earth ? 5 : 430, 89, text, kNameColour, 0);
}

// --- SaveLoadPageClass ---

SaveLoadPageClass::SaveLoadPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId), nameBox(std::make_unique<EditBoxClass>(223, 354, 182, 17, 8, 0, 1, 0)),
      okButton(std::make_unique<TextButtonClass>(0, "OK", kOkX, kOkY, 49, 29, 0)),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", kPreviousX, kPreviousY, 84, 31, 1)),
      list(std::make_unique<ListBoxClass>(227, 238, 98, 17, 412, 234, 14, 115, 6)), owner(owner)
{
    origin = {217, 234};
    nameBox->SetFileNameOnly(1);
    // No entries are asked for, as this page uses only the rows' captions.
    FillSaveList(*list, nullptr);
}

SaveLoadPageClass::~SaveLoadPageClass() = default;

// Stays on this page with a message when the name is empty or the write returns 0 or less. Only a
// written save clears the message and leads back to the campaign page.
void SaveLoadPageClass::SaveTo(const std::string& fileName)
{
    SaveGameClass save;
    if (fileName.empty() || save.WriteBetweenMissions(SavePathOf(fileName)) <= 0) {
        failure = "저장하지 못했습니다";
        return;
    }
    failure.clear();
    list->AddString(fileName);
    owner->currentPage = owner->GetPage(kCampaignPage);
    // The load page built its list earlier, so it is entered again here to pick up the new file.
    if (MenuPageClass* load = owner->GetPage(kCampaignLoadPage)) {
        load->Enter();
    }
    RequestCampaignPalette();
}

void SaveLoadPageClass::Update()
{
    DeleteSelectedSave(*list);
    // A change in the list uses up the frame: the name is copied to the box, and keys and buttons
    // wait until the next one.
    if (list->Update()) {
        if (const TextButtonClass* row = list->GetSelectedRow()) {
            nameBox->Clear();
            // Keeps the part before the first dot: "ONE.SAV" becomes "ONE". Without a dot, find
            // gives npos and substr takes the whole caption.
            nameBox->TypeText(row->caption.substr(0, row->caption.find('.')));
            nameBox->focus = 1;
        }
        return;
    }
    const bool entered = nameBox->HandleKeys() != 0;
    // The button is not asked when the keys already confirmed the name, so one frame saves at most
    // once.
    const bool ok = !entered && okButton->IsClicked();
    if (entered || ok) {
        const std::string name = SaveFileNameOf(nameBox->GetText());
        const TextButtonClass* row = list->GetSelectedRow();
        // A typed name wins over the selected row. With an empty box, "OK" overwrites the selected
        // file, while confirming by key does nothing.
        if (!name.empty()) {
            SaveTo(name);
        } else if (ok && row) {
            // The caption is already a complete file name, so it skips SaveFileNameOf.
            SaveTo(row->caption);
        }
        return;
    }
    if (previousButton->IsClicked()) {
        owner->currentPage = owner->GetPage(kCampaignPage);
        // Leaving by this button ends the between-missions state; the way back through SaveTo
        // leaves it set.
        theBetweenMissions = 0;
        RequestCampaignPalette();
    }
}

int16_t SaveLoadPageClass::Result()
{
    if (nameBox->IsClicked()) {
        nameBox->focus = 1;
    }
    return 0;
}

void SaveLoadPageClass::Draw()
{
    frontend::DrawMenuPicture(20, 0, 0, 0, 0);
    frontend::DrawMenuPicture(8, 2, 0, kCaptionX, kCaptionY);
    DrawButton(7, *okButton, okButton->x, okButton->y);
    DrawButton(7, *previousButton, previousButton->x, previousButton->y);
    frontend::DrawMenuPictureTransparent(8, 0, 0, 228, 188);
    frontend::DrawMenuPictureTransparent(8, 1, 0, 212, 230);
    list->Draw();
    nameBox->Draw();
    if (!failure.empty() && theFontManager) {
        // The message is kept in UTF-8 and converted only here.
        theFontManager->DrawString(223, 378, platform::Utf8ToKsc(failure), kNameColour, 0);
    }
}
