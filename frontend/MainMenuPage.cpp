// The main menu and the simple pages.
#include "frontend/MainMenuPage.h"

#include "core/StateRequest.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "media/SoundManager.h"
#include "ui/TextButton.h"

namespace {

// Turns clicks on the menus into page changes, and three of the menu entries into requests to the
// game flow. Constant tables describe the buttons; the constructors make button objects from them,
// and the pages go back to the table row for what a button object does not carry, the palette
// effect and the resting position. The request pages have no buttons to wait for: a click makes
// such a page current, and its own next Update files the request through the shared
// theStateRequest.
struct ButtonRow {
    int16_t page; // the button's id
    const char* caption;
    int32_t x, y, w, h;
    int32_t value;  // the column of its pictures
    int16_t effect; // the palette effect before the page; 0: none
    int32_t restX;  // single-player page: where the unlit picture stands
    int32_t restY;
};

// clang-format off
const ButtonRow kMainMenuButtons[] = {
    {kSinglePlayerPage,  "SINGLEPLAY", 450, 183, 105, 28, 0, 5,  0, 0},
    {kMultiplayPage,     "MULTIPLAY",  452, 218,  99, 28, 1, 0,  0, 0},
    {kSkirmishSetupPage, "SKIRMISH",   457, 253,  86, 26, 2, 13, 0, 0},
    {kIntroPage,         "INTRO",      461, 290,  79, 23, 3, 0,  0, 0},
    {kCreditsPage,       "Credit",     460, 324,  81, 26, 4, 22, 0, 0},
    {kExitPage,          "EXIT",       471, 357,  64, 27, 5, 0,  0, 0},
};
// Rows must stay in the order of their value column, since RowOf uses that value as the index into
// this table.
const ButtonRow kSinglePlayerButtons[] = {
    {kSideSelectPage,   "NEW GAME", 258, 267, 126, 33, 0, 8, 257, 269},
    {kCampaignLoadPage, "LOADGAME", 259, 305, 127, 31, 1, 8, 261, 304},
    {kMainMenuPage,     "PREVIOUS", 516, 388,  92, 35, 2, 7, 515, 388},
};
// clang-format on

// The pictures of the pages (row, index, column of the menu picture set).
constexpr int32_t kMainMenuRow = 1;
constexpr int32_t kSinglePlayerBackgroundRow = 0;
constexpr int32_t kSinglePlayerRow = 3;
constexpr int32_t kUnlit = 0;
constexpr int32_t kLit = 1;
constexpr int32_t kTitle = 2;
constexpr int32_t kTitleX = 238;
constexpr int32_t kTitleY = 189;

// Request types.
constexpr int32_t kEnterNetworkSetUp = 5;
constexpr int32_t kQuit = 6;
constexpr int32_t kOpeningMovie = 10;

// N is deduced from the table, so a row added there gets its button without a count to update. The
// list takes over the new buttons.
template <size_t N> void AddButtons(PtrListClass& buttons, const ButtonRow (&rows)[N])
{
    for (const ButtonRow& r : rows) {
        buttons.AddTail(new TextButtonClass(r.page, r.caption, r.x, r.y, r.w, r.h, r.value));
    }
}

// A value outside the table falls back to row 0 rather than reading past the end. In the
// single-player table, value 2 gives the "PREVIOUS" row and so effect 7.
template <size_t N> const ButtonRow& RowOf(const TextButtonClass& button, const ButtonRow (&rows)[N])
{
    // The value is the row's index in its table.
    const int32_t i = button.value >= 0 && button.value < static_cast<int32_t>(N) ? button.value : 0;
    return rows[i];
}

} // namespace

// --- MainMenuPageClass ---

MainMenuPageClass::MainMenuPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId), owner(owner)
{
    AddButtons(buttons, kMainMenuButtons);
}

void MainMenuPageClass::Update()
{
    TextButtonClass* button = frontend::FirstClickedButton(buttons, *owner);
    if (!button) {
        return;
    }
    const ButtonRow& row = RowOf(*button, kMainMenuButtons);
    // Rows with effect 0, such as "INTRO", change page without requesting an effect.
    if (row.effect) {
        frontend::RequestPaletteEffect(row.effect);
    }
    // Written directly instead of through SetPage, so the new page's Enter does not run by itself.
    owner->currentPage = owner->GetPage(static_cast<int16_t>(button->id));
    // The credits need their Enter because it resets the scroll; without it a second visit would
    // resume from the positions the last one left.
    if (button->id == kCreditsPage) {
        owner->currentPage->Enter();
    }
}

void MainMenuPageClass::Draw()
{
    frontend::DrawMenuPicture(kMainMenuRow, 0, 0, 0, 0);
    for (ObjectBaseClass* item : buttons) {
        const auto* button = static_cast<const TextButtonClass*>(item);
        // A button that is not hovered draws nothing here, leaving the background as it is.
        if (frontend::IsHovered(*button)) {
            frontend::DrawMenuPicture(kMainMenuRow, kLit, button->value, button->x, button->y);
        }
    }
}

// --- SinglePlayerPageClass ---

SinglePlayerPageClass::SinglePlayerPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId), owner(owner)
{
    AddButtons(buttons, kSinglePlayerButtons);
}

void SinglePlayerPageClass::Update()
{
    TextButtonClass* button = frontend::FirstClickedButton(buttons, *owner);
    if (!button) {
        return;
    }
    // No test for 0 is needed, as every row of this table names an effect.
    frontend::RequestPaletteEffect(RowOf(*button, kSinglePlayerButtons).effect);
    owner->currentPage = owner->GetPage(static_cast<int16_t>(button->id));
}

void SinglePlayerPageClass::Draw()
{
    frontend::DrawMenuPicture(kSinglePlayerBackgroundRow, 0, 0, 0, 0);
    for (ObjectBaseClass* item : buttons) {
        const auto* button = static_cast<const TextButtonClass*>(item);
        if (frontend::IsHovered(*button)) {
            frontend::DrawMenuPicture(kSinglePlayerRow, kLit, button->value, button->x, button->y);
        } else {
            const ButtonRow& row = RowOf(*button, kSinglePlayerButtons);
            // The unlit picture has its own position: "NEW GAME" is lit at 258, 267 but rests at
            // 257, 269. Clicks and hovering still go by the button's rectangle.
            frontend::DrawMenuPicture(kSinglePlayerRow, kUnlit, button->value, row.restX, row.restY);
        }
    }
    frontend::DrawMenuPicture(kSinglePlayerRow, kTitle, 0, kTitleX, kTitleY);
}

// --- The pages that file a request ---

void MultiplayPageClass::Update()
{
    // Only the type is written; the request's other fields keep what they held.
    theStateRequest.type = kEnterNetworkSetUp;
}

void IntroPageClass::Update()
{
    theStateRequest.type = kOpeningMovie;
    // Set along with the type, so that a sub-type left by an earlier request is not carried into
    // this one.
    theStateRequest.subType = 1;
}

void ExitPageClass::Update()
{
    theStateRequest.type = kQuit;
    // Stopped here because the screen's destructor leaves the loop playing.
    if (theSoundManager) {
        theSoundManager->Stop(kMenuLoopSound);
    }
}
