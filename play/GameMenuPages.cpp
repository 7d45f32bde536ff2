// The objectives, help, restart, exit, load and save pages of the game menu.
#include "play/GameMenuPages.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "data/MissionBriefingTable.h"
#include "data/MissionTable.h"
#include "media/FontManager.h"
#include "media/PaletteEffect.h"
#include "missions/SaveGame.h"
#include "net/session/NetworkSession.h"
#include "platform/Text.h"
#include "play/GameMenu.h"
#include "play/SaveList.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/ListBox.h"
#include "ui/ListScrollBar.h"
#include "ui/TextButton.h"

namespace {

// Button 0 of the page panel's row: column 1 while pressed or under the mouse.
int32_t LitColumn(const ButtonClass& button)
{
    return button.IsMouseOver() || button.area.leftHeld ? 1 : 0;
}

void DrawMainPage(GameMenuClass& menu)
{
    // The main page is only drawn beneath the open page. Its Update does not run, so its buttons
    // can light up but cannot be clicked until it is current again.
    if (MenuPageClass* main = menu.GetPage(kGameMenuMainPage)) {
        main->Draw();
    }
}

} // namespace

// clang-format off
const char* const kHelpLines[kHelpLineCount] = {
    "F5 -퀵 세이브",
    "F6 -퀵 로드",
    "Home -화면 캡쳐",
    "d -멀티플레이 에서",
    "대화창 모드",
    "l -싱글 및 스커미쉬에서",
    "   회색 시야 토글",
    "e -유닛 에너지바 토글",
    "Ctrl+# -그룹지정",
    "# -그룹선택",
    "Alt+# -그룹중앙선택",
    "F9-F12 -북마크",
    "Ctrl+Mouse Click -",
    "선택된 유니트: 선택해제",
    "선택 안된  유니트: 선택",
    "Ctrl+Mouse Drag - ",
    "기존 그룹에 유닛 합류",
    "혹은 해제 ",
    "x - 산개",
    "Ctrl+a - 전투유닛 선택",
    "Ctrl+i - 보병유닛 선택",
    "Ctrl+v - 차량유닛 선택",
    "Ctrl+f - 비행유닛 선택",
    "Ctrl+s - 전함유닛 선택",
    "Ctrl+z - 선택된 유닛과",
    "   같은 모든 유닛 선택",
    "Ctrl+d - 화면내 모든  ",
    "         유닛 선택",
    "Alt+Mouse - 장소 혹은",
    "유니트-무조건 사격 명령",
    "Space - 적 공격 지점으로",
    "        화면 이동",
    "Shift - 경로점  선택",
    "RightMouse - 선택 해제",
    "h - 기지로 화면 이동",
    "Esc -게임 정지",
};
// clang-format on

// --- ObjectivesPageClass ---

ObjectivesPageClass::ObjectivesPageClass(int16_t pageId, GameMenuClass* owner)
    : MenuPageClass(pageId), owner(owner), okButton(std::make_unique<ButtonClass>(330, 310, 30, 19))
{
    origin = {120, 110};
}

ObjectivesPageClass::~ObjectivesPageClass() = default;

void ObjectivesPageClass::SetMission(int16_t newMission, int16_t newSide)
{
    mission = newMission;
    side = newSide;
    // A new list box for each mission means no lines of an earlier one remain.
    list = std::make_unique<ListBoxClass>(origin.x + 25, origin.y + 51, 98, 18, origin.x + 25 + 208,
                                          origin.y + 51 - 2, 14, 138, 7);
    for (const std::string& line : ReadMissionText(mission).lines) {
        list->AddString(line);
    }
}

void ObjectivesPageClass::Update()
{
    if (okButton->IsClicked()) {
        owner->ShowPage(kGameMenuMainPage);
    }
    // The list does not exist before the first SetMission, so both Update and Draw test for it.
    if (list && list->scrollBar) {
        list->scrollBar->Update();
    }
}

void ObjectivesPageClass::Draw()
{
    DrawMainPage(*owner);
    DrawGamePanelAt(6, 0, 0, origin.x, origin.y);
    DrawGamePanelFrame(6, 1, LitColumn(*okButton), 330, 310);
    DrawGamePanelFrame(11, 0, 3, origin.x + 24, origin.y + 12);
    if (list) {
        list->DrawColoured(140, 43, 133);
    }
}

// --- HelpPageClass ---

HelpPageClass::HelpPageClass(int16_t pageId, GameMenuClass* owner)
    : MenuPageClass(pageId), owner(owner),
      backButton(std::make_unique<ButtonClass>(120 + 210, 110 + 200, 30, 19)),
      list(std::make_unique<ListBoxClass>(120 + 28, 110 + 51, 98, 18, 120 + 236, 110 + 49, 14, 138, 7))
{
    origin = {120, 110};
    for (const char* line : kHelpLines) {
        // The source text is UTF-8, while the list is given KSC bytes, so each line is converted
        // once when the page is made.
        list->AddString(platform::Utf8ToKsc(line));
    }
}

HelpPageClass::~HelpPageClass() = default;

void HelpPageClass::Update()
{
    list->Update();
    if (backButton->IsClicked()) {
        owner->ShowPage(kGameMenuMainPage);
    }
}

void HelpPageClass::Draw()
{
    DrawMainPage(*owner);
    DrawGamePanelAt(6, 0, 0, origin.x, origin.y);
    DrawGamePanelFrame(6, 1, LitColumn(*backButton), origin.x + 210, origin.y + 200);
    DrawGamePanelFrame(11, 0, 4, origin.x + 31, origin.y + 12);
    list->Draw();
}

// --- ConfirmPageClass ---

ConfirmPageClass::ConfirmPageClass(int16_t pageId, GameMenuClass* owner, int32_t originX, int32_t originY)
    : MenuPageClass(pageId), owner(owner),
      okButton(std::make_unique<ButtonClass>(originX + 126, originY + 65, 31, 20)),
      cancelButton(std::make_unique<ButtonClass>(originX + 161, originY + 65, 58, 20))
{
    origin = {originX, originY};
}

ConfirmPageClass::~ConfirmPageClass() = default;

void ConfirmPageClass::Update()
{
    if (okButton->IsClicked()) {
        // What OK does is left to the derived page. The page stays current afterwards, unlike with
        // cancel.
        OnOk();
    } else if (cancelButton->IsClicked()) {
        owner->ShowPage(kGameMenuMainPage);
    }
}

void ConfirmPageClass::Draw()
{
    DrawMainPage(*owner);
    DrawGamePanelAt(9, 0, 0, origin.x, origin.y);
    DrawGamePanelFrame(9, 1, LitColumn(*okButton), origin.x + 126, origin.y + 65);
    DrawGamePanelFrame(9, 2, LitColumn(*cancelButton), origin.x + 161, origin.y + 65);
}

void RestartPageClass::OnOk()
{
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    // Nothing restarts here: the page only fills in the shared state request, which is acted on
    // elsewhere.
    theStateRequest.type = 2;
    theStateRequest.parameter = 2;
    theStateRequest.subType = 4;
    theStateRequest.value1 = 1;
    // Without a local player the side is taken from the mission number, 380 from 100 upwards and
    // 400 below, the same split as for the objectives page.
    theStateRequest.value2 = local ? local->sideCode : (theMissionNumber >= 100 ? 380 : 400);
    theStateRequest.value3 = theMissionNumber;
}

void ExitGamePageClass::OnOk()
{
    // A missing player list counts as single player, so the network branch can use thePlayerList
    // without testing it again.
    const int32_t mode = thePlayerList ? thePlayerList->gameMode : GameMode::SinglePlayer;
    if (mode == GameMode::Network) {
        const PlayerClass* local = thePlayerList->GetLocalPlayer();
        // The peers are told of the defeat before the request to leave is filled in. Without a
        // session or a local player the game is left all the same.
        if (theNetworkSession && local) {
            theNetworkSession->SendPlayerDefeated(local->name, local->sideCode, local->colour);
        }
        theStateRequest.type = 18;
        theStateRequest.parameter = 3;
        theStateRequest.subType = 2;
        theStateRequest.value1 = 3;
    } else if (mode == GameMode::Skirmish) {
        theStateRequest.type = 19;
        theStateRequest.parameter = 3;
        theStateRequest.subType = 2;
        theStateRequest.value1 = 3;
    } else {
        theStateRequest.type = 2;
        theStateRequest.parameter = 3;
        theStateRequest.subType = 2;
        if (thePaletteEffect) {
            thePaletteEffect->Request(3);
        }
    }
}

// --- SaveListPageClass ---

namespace {

constexpr int32_t kMenuX = 120;
constexpr int32_t kMenuY = 110;
// The action button covers x 277 to 306 and the back button starts at 315, both at y 310. They are
// used for the click areas and for the lit pictures, so the two stay aligned.
constexpr int32_t kButtonX = kMenuX + 157;
constexpr int32_t kBackX = kMenuX + 195;
constexpr int32_t kButtonY = kMenuY + 200;
constexpr int32_t kDetailY = kMenuY + 169;
constexpr int32_t kLoadGameRequest = 12;
constexpr int32_t kNextMissionRequest = 17;

} // namespace

SaveListPageClass::SaveListPageClass(int16_t pageId, GameMenuClass* owner)
    : MenuPageClass(pageId), owner(owner)
{
    origin = {kMenuX, kMenuY};
    // ShowPage does not call Enter, so the list is filled once here, when the menu is made. A call
    // from a constructor runs this class's own Enter, even if a derived page has another.
    Enter();
}

SaveListPageClass::~SaveListPageClass()
{
    // The page owns the save entries, not just the list that holds them.
    if (entries) {
        entries->DeleteAll();
    }
}

void SaveListPageClass::Enter()
{
    // Enter can run again on a filled page, as it does after a save, so the old entries are
    // deleted before their list is replaced.
    if (entries) {
        entries->DeleteAll();
    }
    entries = std::make_unique<PtrListClass>();
    actionButton = std::make_unique<ButtonClass>(kButtonX, kButtonY, 30, 19);
    backButton = std::make_unique<ButtonClass>(kBackX, kButtonY, 59, 19);
    list = std::make_unique<ListBoxClass>(kMenuX + 28, kMenuY + 49, 98, 17, kMenuX + 236, kMenuY + 49, 14,
                                          105, 6);
    // The rows and the entries are filled together because a row is later matched to its entry by
    // its caption.
    FillSaveList(*list, entries.get());
}

void SaveListPageClass::DrawFrame(int32_t titleColumn)
{
    DrawMainPage(*owner);
    DrawGamePanelAt(7, 0, 0, origin.x, origin.y);
    DrawGamePanelFrame(7, 1, LitColumn(*actionButton), kButtonX, kButtonY);
    DrawGamePanelFrame(7, 2, LitColumn(*backButton), kBackX, kButtonY);
    DrawGamePanelFrame(11, 0, titleColumn, origin.x + 31, origin.y + 12);
    list->Draw();
}

// --- LoadGamePageClass ---

LoadGamePageClass::LoadGamePageClass(int16_t pageId, GameMenuClass* owner) : SaveListPageClass(pageId, owner)
{
}

void LoadGamePageClass::Update()
{
    // The list takes its input first, so a row chosen in this call is already the selected one
    // below.
    list->Update();
    const TextButtonClass* row = list->GetSelectedRow();
    if (actionButton->IsClicked() && row) {
        const SaveEntryClass* entry = FindSaveEntry(*entries, row->caption);
        SaveGameClass save;
        // The cheap tests come before the file is opened. Reading the header only checks that the
        // save can be read; on -1 no request is made and the page stays open.
        if (!entry || !entry->usable || save.ReadHeader(SavePathOf(row->caption)) == -1) {
            return;
        }
        // Between missions the load goes out as the next-mission request, and the flag is cleared
        // so that a later load is an ordinary one again.
        if (theBetweenMissions == 0) {
            theStateRequest.type = kLoadGameRequest;
        } else {
            theStateRequest.type = kNextMissionRequest;
            theBetweenMissions = 0;
        }
        // The request carries the bare caption, not the path that was used to check the header.
        theStateRequest.fileName = row->caption;
    } else if (backButton->IsClicked()) {
        owner->ShowPage(kGameMenuMainPage);
    }
}

void LoadGamePageClass::Draw()
{
    DrawFrame(1);
    const TextButtonClass* row = list->GetSelectedRow();
    const SaveEntryClass* entry = row ? FindSaveEntry(*entries, row->caption) : nullptr;
    if (!entry || !theFontManager) {
        return;
    }
    // An unreadable save has no mission to show, so only this notice is drawn.
    if (!entry->usable) {
        theFontManager->DrawString(origin.x + 30, kDetailY, platform::Utf8ToKsc("읽을 수 없는 파일"), 20, 0);
        return;
    }
    // Mission numbers below 100 belong to the first side: 99 shows EARTH, 100 shows VIZIDU.
    theFontManager->DrawString(origin.x + 30, kDetailY, entry->missionNumber < 100 ? "EARTH" : "VIZIDU", 20,
                               0);
    const MissionNameRowClass* name =
        theMissionNameTable ? theMissionNameTable->Find(entry->missionNumber) : nullptr;
    // A mission that is not in the name table is shown by its number.
    const std::string text = name ? name->MissionName : std::to_string(entry->missionNumber);
    const std::string fitted = theFontManager->FitTextToWidth(text.c_str(), 120);
    // The two dots are added only when the name had to be cut to fit 120 pixels.
    theFontManager->DrawString(origin.x + 85, kDetailY, fitted == text ? text : fitted + "..", 20, 0);
}

// --- SaveGamePageClass ---

SaveGamePageClass::SaveGamePageClass(int16_t pageId, GameMenuClass* owner)
    : SaveListPageClass(pageId, owner),
      nameBox(std::make_unique<EditBoxClass>(kMenuX + 25, kMenuY + 163, 124, 30, 8, 0, 1, 0))
{
    nameBox->SetFileNameOnly(1);
}

SaveGamePageClass::~SaveGamePageClass() = default;

int SaveGamePageClass::SaveTo(const std::string& fileName)
{
    SaveGameClass save;
    // An empty name fails before anything is written, and a result of 0 or less from Write counts
    // as failure. The page then stays open with the message set.
    if (fileName.empty() || save.Write(SavePathOf(fileName)) <= 0) {
        failure = "저장하지 못했습니다";
        return 0;
    }
    failure.clear();
    // This page's list is not read again from disk here, so the new name is added by hand.
    list->AddString(fileName);
    owner->ShowPage(kGameMenuMainPage);
    if (MenuPageClass* load = owner->GetPage(kGameMenuLoadPage)) {
        // The load page filled its list when the menu was made. Without this Enter the new save
        // would not appear there until the menu is next opened.
        load->Enter();
    }
    return 1;
}

void SaveGamePageClass::Update()
{
    DeleteSelectedSave(*list);
    if (list->Update()) {
        if (const TextButtonClass* row = list->GetSelectedRow()) {
            nameBox->Clear();
            nameBox->focus = 1;
            const std::string& caption = row->caption;
            // The name goes into the box without its extension: "game1.abc" becomes "game1". With
            // no dot, find returns npos and substr keeps the whole caption.
            nameBox->TypeText(caption.substr(0, caption.find('.')));
            nameBox->focus = 1;
        }
        // A call in which the list took input ends here, so the keys and buttons are not read in
        // it.
        return;
    }
    if (nameBox->HandleKeys()) {
        const std::string name = SaveFileNameOf(nameBox->GetText());
        // Text that yields no file name saves nothing and leaves any earlier message as it was.
        if (!name.empty()) {
            SaveTo(name);
        }
        return;
    }
    if (actionButton->IsClicked()) {
        const std::string name = SaveFileNameOf(nameBox->GetText());
        const TextButtonClass* row = list->GetSelectedRow();
        // A typed name wins over the selected row. The row's caption is already a file name, so it
        // is passed on without SaveFileNameOf.
        if (!name.empty()) {
            SaveTo(name);
        } else if (row) {
            SaveTo(row->caption);
        }
    } else if (backButton->IsClicked()) {
        owner->ShowPage(kGameMenuMainPage);
    }
}

int16_t SaveGamePageClass::Result()
{
    // The name box gets its mouse clicks here and not in Update, so the menu's Result has to be
    // called as well for a click to give it the focus. The returned 0 carries no choice.
    if (nameBox->IsClicked()) {
        nameBox->focus = 1;
    }
    return 0;
}

void SaveGamePageClass::Draw()
{
    DrawFrame(2);
    nameBox->Draw();
    if (!failure.empty() && theFontManager) {
        // The message is kept as UTF-8 and converted at each draw.
        theFontManager->DrawString(origin.x + 160, origin.y + 170, platform::Utf8ToKsc(failure), 20, 0);
    }
}
