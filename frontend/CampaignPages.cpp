// The side selection, the campaign entry and the campaign page.
#include "frontend/CampaignPages.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "data/MissionTable.h"
#include "frontend/BriefingPage.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/MissionEndPage.h"
#include "frontend/SavePages.h"
#include "frontend/detail/PageTools.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "players/ResultList.h"
#include "ui/Button.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

#include <algorithm>

namespace {

// Does nothing while there is no sound manager, so callers need no check of their own.
void PlaySound(const char* name)
{
    if (theSoundManager) {
        theSoundManager->Play(name, 1);
    }
}

// A slider of the computer level, 0 to 99, at the current level.
std::unique_ptr<ScrollControlClass> LevelSlider(int32_t x, int32_t y)
{
    auto slider = std::make_unique<ScrollControlClass>(132, 26, x, y, nullptr, 1);
    slider->SetCount(100);
    // The slider has 100 positions, so a level of 150 is shown as 99. The pages later copy the
    // slider's position back into theComputerLevel.
    slider->Scroll(static_cast<int16_t>(std::clamp(theComputerLevel, 0, 99)));
    return slider;
}

BriefingPageClass* BriefingOf(const FrontEndScreenClass& owner)
{
    // Gives null when the page is absent or of another type; both callers test for that before
    // calling SetMission.
    return dynamic_cast<BriefingPageClass*>(owner.GetPage(kBriefingPage));
}

bool IsEarthMission(int32_t mission)
{
    // Earth missions run from 1 to 15 and Vizidu missions from 101 to 115, so the number alone
    // tells the side.
    return mission < 100;
}

// --- Side selection ---

// The pictures (row, index, column of the menu picture set).
constexpr int32_t kSideBackgroundRow = 20;
// Holds the large picture of the chosen side, with the side as its column.
constexpr int32_t kSidePictureRow = 4;
constexpr int32_t kSideButtonRow = 5;
// Indexes within kSideButtonRow. For kUp and kDown the column is the button: 0 Vizidu, 1 Earth, 2
// "START", 3 "PREVIOUS". kDown also serves as the lit picture of a hovered button.
constexpr int32_t kUp = 1;
constexpr int32_t kDown = 2;
constexpr int32_t kLabels = 0;

// --- Campaign page ---

struct CampaignButton {
    // Becomes the id of the button, which Update uses both as the page to open and as its switch
    // value.
    int16_t page;
    const char* caption;
    int32_t x, y, w, h;
    // The column of the button's picture in Draw; it plays no part in handling the click.
    int32_t value;
};
const CampaignButton kCampaignButtons[] = {
    {kBriefingPage, "START", 485, 276, 116, 30, 0},
    {kCampaignLoadPage, "LOAD GAME", 488, 313, 116, 30, 1},
    {kSaveLoadPage, "SAVE GAME", 489, 347, 116, 30, 2},
    {kMainMenuPage, "MAIN MENU", 484, 383, 116, 30, 3},
};

bool IsChordHeld()
{
    // Without an input object the chord counts as not held.
    if (!theInput) {
        return false;
    }
    // A negative key state means that the key is down, as with the Windows function of that name.
    // All three keys must be down in the same call.
    return std::all_of(std::begin(kUnlockChordKeys), std::end(kUnlockChordKeys),
                       [](int32_t key) { return theInput->GetKeyState(key) < 0; });
}

} // namespace

// --- SideSelectPageClass ---

SideSelectPageClass::SideSelectPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId),
      viziduButton(std::make_unique<CaptionButtonClass>(0, "VIZIDU", 228, 258, 85, 30, 0)),
      earthButton(std::make_unique<CaptionButtonClass>(0, "EARTH", 349, 256, 72, 30, 1)),
      levelSlider(LevelSlider(256, 352)),
      startButton(std::make_unique<TextButtonClass>(0, "START", 526, 358, 69, 26, 2)),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", 518, 393, 86, 28, 3)), owner(owner)
{
}

// Defined here, where the button and slider types are complete; the header only forward-declares
// them.
SideSelectPageClass::~SideSelectPageClass() = default;

void SideSelectPageClass::Update()
{
    // The toggle that is down is not asked: clicking it changes nothing.
    if (viziduButton->GetState() == 1 && earthButton->IsClicked() && earthButton->GetState() == 1) {
        // The state was read again after IsClicked, so this runs only when the click has left
        // EARTH down. Releasing the other toggle here is what makes the two act as one choice.
        viziduButton->state = 0;
        side = kEarthSide;
        PlaySound(kEarthSelectSound);
    }
    // The mirror image of the case above. It runs second, so it already sees a change to EARTH
    // made in this frame.
    if (earthButton->GetState() == 1 && viziduButton->IsClicked() && viziduButton->GetState() == 1) {
        earthButton->state = 0;
        side = kViziduSide;
        PlaySound(kViziduSelectSound);
    }
    levelSlider->Update();
    // Stored before "START" is tested, so the briefing opens with the level that the slider shows.
    theComputerLevel = levelSlider->GetPosition();
    if (startButton->IsClicked()) {
        // Assigned directly and not through SetPage, so the briefing is prepared by the SetMission
        // call below.
        owner->currentPage = owner->GetPage(kBriefingPage);
        const bool earth = side == kEarthSide;
        const int16_t mission = earth ? kFirstEarthMission : kFirstViziduMission;
        if (BriefingPageClass* briefing = BriefingOf(*owner)) {
            briefing->SetMission(mission, side);
        }
        // The campaign page later works out its side and its unlocked missions from this number,
        // so it must match the briefing's mission.
        theMissionNumber = mission;
        PlaySound(earth ? kEarthSelectSound : kViziduSelectSound);
        frontend::RequestPaletteEffect(24);
        // Leaves before "PREVIOUS" is asked, which could otherwise replace the page just chosen.
        return;
    }
    if (previousButton->IsClicked()) {
        frontend::RequestPaletteEffect(5);
        owner->currentPage = owner->GetPage(kSinglePlayerPage);
    }
}

void SideSelectPageClass::Draw()
{
    frontend::DrawMenuPicture(kSideBackgroundRow, 0, 0, 0, 0);
    if (viziduButton->GetState() == 1) {
        frontend::DrawMenuPicture(kSideButtonRow, kDown, 0, 228, 257);
        frontend::DrawMenuPicture(kSidePictureRow, 0, 0, 2, 0);
    } else {
        frontend::DrawMenuPicture(kSideButtonRow, kUp, 0, 228, 258);
    }
    if (earthButton->GetState() == 1) {
        frontend::DrawMenuPicture(kSideButtonRow, kDown, 1, 352, 255);
        frontend::DrawMenuPicture(kSidePictureRow, 0, 1, 390, 17);
    } else {
        frontend::DrawMenuPicture(kSideButtonRow, kUp, 1, 349, 256);
    }
    if (frontend::IsHovered(*startButton)) {
        // The lit pictures have corners of their own, here 519, 354 against 526, 358 for the plain
        // one, so the places are written out and not taken from the button.
        frontend::DrawMenuPicture(kSideButtonRow, kDown, 2, 519, 354);
    } else {
        frontend::DrawMenuPicture(kSideButtonRow, kUp, 2, 526, 358);
    }
    if (frontend::IsHovered(*previousButton)) {
        frontend::DrawMenuPicture(kSideButtonRow, kDown, 3, 516, 389);
    } else {
        frontend::DrawMenuPicture(kSideButtonRow, kUp, 3, 518, 393);
    }
    levelSlider->DrawNewScrollBar();
    frontend::DrawMenuPicture(kSideButtonRow, kLabels, 0, 262, 186);
    frontend::DrawMenuPicture(kSideButtonRow, kLabels, 1, 262, 311);
}

// --- CampaignEntryPageClass ---

void CampaignEntryPageClass::Update()
{
    // A plain assignment to currentPage would leave the mission list unbuilt, since Enter is where
    // the campaign page creates it.
    owner->SetPage(kCampaignPage);
}

// --- MissionListBoxClass ---

MissionListBoxClass::MissionListBoxClass(int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight,
                                         int32_t barX, int32_t barY, int32_t barW, int32_t barH,
                                         int16_t visibleRows)
    : ListBoxClass(x, y, rowWidth, rowHeight, barX, barY, barW, barH, visibleRows)
{
}

int MissionListBoxClass::Update()
{
    const int16_t count = GetRowCount();
    // Only rows in view are visited: with topRow 3 and five visible rows these are 3 to 7, or
    // fewer when the list ends sooner.
    for (int16_t i = topRow; i < count && i < topRow + visibleRows; ++i) {
        TextButtonClass* row = GetRow(i);
        // Rows count from 0 and unlockedCount from 1, hence i + 1: with four unlocked, rows 0 to 3
        // pass.
        if (row && i + 1 <= unlockedCount && row->IsClicked()) {
            selected = row;
            return 1;
        }
    }
    if (scrollBar) {
        scrollBar->Update();
    }
    return 0;
}

void MissionListBoxClass::Draw()
{
    const int16_t count = GetRowCount();
    for (int16_t i = topRow; i < count && i < topRow + visibleRows; ++i) {
        TextButtonClass* row = GetRow(i);
        if (!row) {
            continue;
        }
        // The lock is tested before the selection, so a selected row that is locked is still drawn
        // dim.
        if (!selected || i + 1 > unlockedCount) {
            row->DrawDim();
        } else if (row == selected) {
            row->DrawHighlighted();
        } else {
            row->DrawPlain();
        }
    }
    if (scrollBar) {
        scrollBar->Draw();
    }
}

// --- CampaignPageClass ---

CampaignPageClass::CampaignPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId), levelSlider(LevelSlider(340, 370)), owner(owner),
      countUp(std::make_unique<TickCounterClass>(theHalfFrameRate / 2))
{
    for (const CampaignButton& b : kCampaignButtons) {
        // Update and Draw cast the items back without a check, so nothing but a TextButtonClass
        // may be added to this list.
        buttons.AddTail(new TextButtonClass(b.page, b.caption, b.x, b.y, b.w, b.h, b.value));
    }
}

CampaignPageClass::~CampaignPageClass()
{
    // Deleting null is harmless, so this holds even when no result list was made. The pointer is
    // cleared so that later code does not meet a deleted object.
    delete theResultList;
    theResultList = nullptr;
}

void CampaignPageClass::Enter()
{
    // A value1 of 3 means that the mission was lost; every other value counts as a win.
    lastMissionWon = theStateRequest.value1 == 3 ? 0 : 1;
    const bool earth = IsEarthMission(theMissionNumber);
    // A new list replaces the old one on each Enter, so missions opened by the key chord are
    // locked again. Only the scroll bar's x differs between the sides.
    missionList = std::make_unique<MissionListBoxClass>(68, 302, 160, 20, earth ? 265 : 285, 298, 20, 115, 5);
    const int32_t first = earth ? kFirstEarthMission : kFirstViziduMission;
    for (int32_t mission = first; mission < first + kCampaignMissions; ++mission) {
        const MissionNameRowClass* row = theMissionNameTable ? theMissionNameTable->Find(mission) : nullptr;
        // A mission without a name row still takes its place in the list, under its number.
        missionList->AddString(row ? row->MissionName : "MISSION " + std::to_string(mission));
    }
    // The place within the side: Vizidu mission 103 and Earth mission 3 both give 3.
    const int32_t played = theMissionNumber - (earth ? 0 : 100);
    // After a win in mission 103 four missions are unlocked, after a loss three. A win in the
    // fifteenth would give 16, which the clamp holds at 15; the lower bound keeps at least one
    // mission open.
    const int32_t unlocked = std::clamp(lastMissionWon ? played + 1 : played, 1, kCampaignMissions);
    missionList->unlockedCount = static_cast<int16_t>(unlocked);
    if (missionList->scrollBar) {
        // The row index is one less than the count, so with four unlocked the bar goes to row 3.
        missionList->scrollBar->Scroll(static_cast<int16_t>(unlocked - 1));
    }
    // This selection decides which mission "START" opens if the player picks no other row.
    missionList->selected = missionList->GetRow(static_cast<int16_t>(unlocked - 1));
}

void CampaignPageClass::Update()
{
    // The same counter is passed to the results table in Draw, so the sound and the table run from
    // one count.
    countUp->Step();
    if (countUp->GetValue() == 1) {
        PlaySound(kMissionEndStatusSound);
    }
    if (missionList && IsChordHeld()) {
        // Stays in force after the keys are released, until Enter builds a new list.
        missionList->unlockedCount = kCampaignMissions;
    }
    for (ObjectBaseClass* item : buttons) {
        auto* button = static_cast<TextButtonClass*>(item);
        if (!button->IsClicked()) {
            continue;
        }
        // From here on currentPage may already be the new page, while this page's Update is still
        // running. The cases below depend on that order.
        if (button->id != owner->currentPage->pageId) {
            owner->currentPage = owner->GetPage(static_cast<int16_t>(button->id));
        }
        switch (button->id) {
        case kMainMenuPage:
            frontend::RequestPaletteEffect(7);
            break;
        case kCampaignLoadPage:
            frontend::RequestPaletteEffect(8);
            // The cast is applied to the page just opened, not to this one. It is told to come
            // back here, since the load page has a settable return page.
            if (auto* load = dynamic_cast<CampaignLoadPageClass*>(owner->currentPage)) {
                load->returnPage = kCampaignPage;
            }
            break;
        case kBriefingPage: {
            const bool earth = IsEarthMission(theMissionNumber);
            const TextButtonClass* row = missionList ? missionList->GetSelectedRow() : nullptr;
            // Enter always selects a row; without one the mission stays the one played.
            if (row) {
                // The row id serves as an offset from the side's first mission: id 2 gives mission
                // 3 for Earth and 103 for Vizidu.
                theMissionNumber = row->id + (earth ? kFirstEarthMission : kFirstViziduMission);
            }
            if (BriefingPageClass* briefing = BriefingOf(*owner)) {
                briefing->SetMission(static_cast<int16_t>(theMissionNumber),
                                     earth ? kEarthSide : kViziduSide);
            }
            frontend::RequestPaletteEffect(24);
            break;
        }
        case kSaveLoadPage:
            frontend::RequestPaletteEffect(8);
            theBetweenMissions = 1;
            break;
        default:
            break;
        }
        // One click is handled per call. The list and the slider are left out this time, so
        // theComputerLevel keeps its last value.
        return;
    }
    if (missionList) {
        missionList->Update();
    }
    levelSlider->Update();
    theComputerLevel = levelSlider->GetPosition();
}

void CampaignPageClass::Draw()
{
    const bool earth = IsEarthMission(theMissionNumber);
    // Rows of the menu picture set for the side: a supplies the background, b the picture for a
    // win or a loss and those of the buttons.
    const int32_t a = earth ? 22 : 25;
    const int32_t b = earth ? 14 : 26;
    frontend::DrawMenuPicture(a, 0, 0, 0, 0);
    if (lastMissionWon) {
        frontend::DrawMenuPicture(b, 0, 0, 252, 50);
    } else {
        frontend::DrawMenuPicture(b, 0, 1, 258, 53);
    }
    frontend::DrawMenuPicture(b, 0, 2, 44, 258);
    frontend::DrawMenuPicture(a, 2, 0, 348, 314);
    for (ObjectBaseClass* item : buttons) {
        const auto* button = static_cast<const TextButtonClass*>(item);
        // Index 2 is the hovered picture and 1 the plain one. The place comes from the button, so
        // moving an entry in kCampaignButtons moves its picture and its click area together.
        frontend::DrawMenuPicture(b, frontend::IsHovered(*button) ? 2 : 1, button->value, button->x,
                                  button->y);
    }
    DrawPlayerStatsTable(0, countUp->GetValue());
    if (missionList) {
        missionList->Draw();
    }
    levelSlider->DrawWalkerScrollbar();
}
