// The objectives, help, restart, exit, load and save pages of the game menu.
#include "play/GameMenuPages.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "data/MissionBriefingTable.h"
#include "media/FontManager.h"
#include "media/PaletteEffect.h"
#include "net/session/NetworkSession.h"
#include "platform/Text.h"
#include "play/GameMenu.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"
#include "ui/ListBox.h"
#include "ui/ListScrollBar.h"

namespace {

// Button 0 of the page panel's row: column 1 while pressed or under the mouse.
int32_t LitColumn(const ButtonClass& button)
{
    return button.IsMouseOver() || button.area.leftHeld ? 1 : 0;
}

void DrawMainPage(GameMenuClass& menu)
{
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
    theStateRequest.type = 2;
    theStateRequest.parameter = 2;
    theStateRequest.subType = 4;
    theStateRequest.value1 = 1;
    theStateRequest.value2 = local ? local->sideCode : (theMissionNumber >= 100 ? 380 : 400);
    theStateRequest.value3 = theMissionNumber;
}

void ExitGamePageClass::OnOk()
{
    const int32_t mode = thePlayerList ? thePlayerList->gameMode : GameMode::SinglePlayer;
    if (mode == GameMode::Network) {
        const PlayerClass* local = thePlayerList->GetLocalPlayer();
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

// --- SaveUnavailablePageClass ---

SaveUnavailablePageClass::SaveUnavailablePageClass(int16_t pageId, GameMenuClass* owner)
    : MenuPageClass(pageId), owner(owner),
      backButton(std::make_unique<ButtonClass>(127 + 126, 150 + 65, 31, 20))
{
    origin = {127, 150};
}

SaveUnavailablePageClass::~SaveUnavailablePageClass() = default;

void SaveUnavailablePageClass::Update()
{
    if (backButton->IsClicked()) {
        owner->ShowPage(kGameMenuMainPage);
    }
}

void SaveUnavailablePageClass::Draw()
{
    DrawMainPage(*owner);
    DrawGamePanelAt(9, 0, 0, origin.x, origin.y);
    DrawGamePanelFrame(9, 1, LitColumn(*backButton), origin.x + 126, origin.y + 65);
    if (theFontManager) {
        const char* text =
            pageId == kGameMenuLoadPage ? "불러오기를 할 수 없습니다" : "저장을 할 수 없습니다";
        theFontManager->DrawString(origin.x + 20, origin.y + 28, platform::Utf8ToKsc(text), 119, 0);
    }
}
