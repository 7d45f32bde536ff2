// The lobby and waiting pages.
#include "net/setup/LobbyPage.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/StateRequest.h"
#include "core/Vocabulary.h"
#include "frontend/detail/PageTools.h"
#include "media/FontManager.h"
#include "net/lockstep/NetworkGame.h"
#include "net/session/NetworkSession.h"
#include "net/setup/Chat.h"
#include "net/setup/SetUpPages.h"
#include "net/slots/PlayerSlotList.h"
#include "platform/Clock.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/ListBox.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

#include <vector>

namespace {

using frontend::DrawMenuPicture;
using frontend::IsHovered;

// Runs the lobby of a network game and the wait that follows it, up to the request that starts the
// game. Player rows, chat, map list and sliders collect the choices; the host alone works the map
// list and sliders, while rows and chat serve everyone. When the waiting page's count-down ends,
// the host turns its controls into the global game settings and sends them, then every machine
// builds its players from the rows and files a state request. Methods that touch the controls hold
// the page's lock, which is recursive because some of them call each other.
constexpr int32_t kRow = 13;
constexpr int32_t kNormalText = 119;
constexpr int32_t kNoMap = 1000;
constexpr int32_t kStartNetworkGame = 14;

bool IsHost()
{
    return theNetworkSession && theNetworkSession->hostFlag == 1;
}

void SendLineToAll(const std::string& line)
{
    if (theNetworkSession) {
        theNetworkSession->SendLobbyChat(line);
    }
}

// Maps an army's side code to the kind of network player, for example 360 to AlienNetwork and 400
// to EarthNetwork. The result 0 means no known army, and CreateNetworkPlayers leaves such a row
// out.
int32_t PlayerCodeOfArmy(int32_t army)
{
    if (army == 350 || army == 360 || army == 370 || army == 380) {
        return PlayerKind::AlienNetwork;
    }
    if (army == 390 || army == 400 || army == 410 || army == 420) {
        return PlayerKind::EarthNetwork;
    }
    return 0;
}

} // namespace

LobbyPageClass::LobbyPageClass()
    : MenuPageClass(kLobbyPageId),
      startUnitsSlider(std::make_unique<ScrollControlClass>(136, 20, 303, 356, nullptr, 1)),
      startMoneySlider(std::make_unique<ScrollControlClass>(136, 20, 303, 413, nullptr, 1)),
      sessionCaption(std::make_unique<TextButtonClass>(0, "SESSION", 99, 64, 50, 17, 0)),
      startButton(std::make_unique<TextButtonClass>(0, "START", 514, 348, 56, 26, 0)),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", 499, 381, 84, 29, 1)),
      mapList(std::make_unique<ScenarioListBoxClass>(390, 155, 180, 22, 576, 145, 20, 131, 5)),
      playerRows(std::make_unique<PlayerSlotListClass>(52, 149, 240, 21)),
      chatBox(std::make_unique<ChatBoxClass>(69, 315))
{
    // Slider positions count from 0 and become settings elsewhere: units are the position plus 1,
    // money is the position times 100, so position 2 means 3 units and position 50 means 5000.
    startUnitsSlider->SetCount(6);
    startUnitsSlider->Scroll(2);
    startMoneySlider->SetCount(100);
    startMoneySlider->Scroll(50);
}

LobbyPageClass::~LobbyPageClass() = default;

// Leaves any session still open and empties the page. The local player is destroyed while its
// session is still open, so CloseSession has to come last.
void LobbyPageClass::Enter()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (theNetworkSession) {
        theNetworkSession->DestroyLocalPlayer(theNetworkSession->localPlayerId);
    }
    chatBox->Clear();
    playerRows->Clear();
    if (theNetworkSession) {
        theNetworkSession->CloseSession();
    }
}

void LobbyPageClass::Update()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    chatBox->HandleKeys(theNetworkSession ? theNetworkSession->playerName : std::string("None"),
                        SendLineToAll);
    playerRows->Update();
    // Other machines get no input on these controls, since the values come from the host's
    // settings message.
    if (IsHost()) {
        mapList->Update();
        startUnitsSlider->Update();
        startMoneySlider->Update();
    }
}

// Answers 1 to go on to the start, 3 to go back and kPageIdle to stay.
int16_t LobbyPageClass::Result()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    // Tested before any click, so a machine that is not the host, whose start button is not
    // polled, can still move on.
    if (startFlag == 1) {
        return 1;
    }
    chatBox->IsClicked();
    playerRows->HandleInput();
    if (previousButton->IsClicked()) {
        return 3;
    }
    // A start needs at least two rows; with fewer, the host's click has no effect.
    if (IsHost() && startButton->IsClicked() && playerRows->GetCount() >= 2) {
        return 1;
    }
    return kPageIdle;
}

void LobbyPageClass::Draw()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    DrawMenuPicture(kRow, 0, 0, 0, 0);
    if (IsHovered(*previousButton)) {
        DrawMenuPicture(kRow, 3, previousButton->value, 499, 381);
    }
    const bool host = IsHost();
    // Without the host role, pictures are drawn at the start button's place and in the settings
    // area, and the map list, sliders and numbers below are left out.
    if (!host) {
        DrawMenuPicture(kRow, 4, 0, 514, 348);
        DrawMenuPicture(kRow, 0, 1, 312, 315);
    } else if (IsHovered(*startButton)) {
        DrawMenuPicture(kRow, 3, startButton->value, 514, 348);
    }
    // The session name was typed, so it is in the Johab code.
    if (theFontManager) {
        theFontManager->DrawJohabString(sessionCaption->x + 4, sessionCaption->y + 4, sessionCaption->caption,
                                        117, 0);
    }
    if (host) {
        mapList->Draw();
        startMoneySlider->DrawWalkerScrollbar();
        startUnitsSlider->DrawWalkerScrollbar();
        if (theFontManager) {
            // The same conversions as in WaitingPageClass::Result; both places must change
            // together, or the numbers shown would differ from those sent.
            theFontManager->DrawInt(387, 328, startUnitsSlider->GetPosition() + 1, kNormalText, 0);
            theFontManager->DrawInt(387, 384, startMoneySlider->GetPosition() * 100, kNormalText, 0);
        }
    }
    chatBox->Draw();
    playerRows->Draw();
}

// Adds a row for each player of the open session, this machine's own included. Existing rows are
// not cleared first.
void LobbyPageClass::FillPlayers()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (!theNetworkSession) {
        return;
    }
    std::vector<platform::NetPlayerInfo> players;
    theNetworkSession->EnumPlayers(nullptr, players, 0);
    for (const platform::NetPlayerInfo& player : players) {
        AddPlayerRow(player.id, player.name);
    }
}

void LobbyPageClass::AddPlayerRow(uint32_t player, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    // The session's local player id must be set by now; otherwise the own row would be added as a
    // remote one and a request sent for it.
    const bool local = theNetworkSession && player == theNetworkSession->localPlayerId;
    playerRows->AddSlot(name, 0, 0, local ? 1 : 0, static_cast<int32_t>(player));
    if (!local) {
        // A remote row starts with choices 0 and 0, so its player is asked for the real ones.
        SendSlotRequest(player);
    }
}

// Unlike AddPlayerRow, this sends no request; the row keeps its initial choices until one of the
// SetPlayerSlotChoices methods changes them.
void LobbyPageClass::AddRemotePlayer(uint32_t player, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    playerRows->AddSlot(name, 0, 0, 0, static_cast<int32_t>(player));
}

void LobbyPageClass::RemovePlayer(uint32_t player)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    // An unknown id changes nothing. After a removal the remaining rows are laid out again.
    if (playerRows->FindSlot(static_cast<int32_t>(player))) {
        playerRows->RemoveSlot(static_cast<int32_t>(player));
        playerRows->Relayout();
    }
}

void LobbyPageClass::SendSlotRequest(uint32_t player)
{
    if (theNetworkSession) {
        theNetworkSession->SendSlotInfoRequest(player);
    }
}

void LobbyPageClass::SendOwnSlotChoices()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    // Found by the list's own local id, not the session's; nothing is sent while this machine has
    // no row. The pointer is used only under the lock, as another thread could otherwise remove
    // the row.
    const PlayerSlotClass* own = playerRows->FindSlot(playerRows->localPlayerId);
    if (own && theNetworkSession) {
        theNetworkSession->SendSlotInfo(static_cast<uint32_t>(own->playerId),
                                        static_cast<uint16_t>(own->GetArmyId()),
                                        static_cast<uint16_t>(own->GetColourId()));
    }
}

// Takes list ids, the form SendOwnSlotChoices sends. The casts back to signed keep the 16 bits, so
// 0xFFFF becomes -1 again. A player without a row is ignored.
void LobbyPageClass::SetPlayerSlotChoicesById(uint32_t player, uint16_t armyId, uint16_t colourId)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (PlayerSlotClass* row = playerRows->FindSlot(static_cast<int32_t>(player))) {
        row->SelectArmyById(static_cast<int16_t>(armyId));
        row->SelectColourById(static_cast<int16_t>(colourId));
    }
}

// Takes the values behind the choices, such as side code 350, rather than list ids.
void LobbyPageClass::SetPlayerSlotChoices(uint32_t player, int16_t armyValue, int16_t colourValue)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (PlayerSlotClass* row = playerRows->FindSlot(static_cast<int32_t>(player))) {
        row->SelectArmyByValue(armyValue);
        row->SelectColourByValue(colourValue);
    }
}

// Puts a player back in the lobby with the side and colour it brings along, so no slot request is
// needed. The row must be added before the choices are set, because they are applied by looking it
// up.
void LobbyPageClass::AddReturningPlayer(uint32_t player, const std::string& name, int32_t side,
                                        uint8_t colour)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    const bool local = theNetworkSession && player == theNetworkSession->localPlayerId;
    playerRows->AddSlot(name, 0, 0, local ? 1 : 0, static_cast<int32_t>(player));
    SetPlayerSlotChoices(player, static_cast<int16_t>(side), static_cast<int16_t>(colour));
}

void LobbyPageClass::ClearLobby()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    chatBox->Clear();
    playerRows->Clear();
}

void LobbyPageClass::SendChatText(const std::string& text)
{
    SendLineToAll(text);
}

void LobbyPageClass::AddChatText(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    chatBox->AddWrapped(text);
}

void LobbyPageClass::SendGameSettings()
{
    if (theNetworkSession) {
        theNetworkSession->SendGameSettings();
    }
}

void LobbyPageClass::CreateNetworkPlayers()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (!thePlayerList) {
        return;
    }
    std::vector<PlayerSetupRecord> records;
    for (ObjectBaseClass* item : *playerRows) {
        const auto* row = static_cast<const PlayerSlotClass*>(item);
        PlayerSetupRecord record;
        record.sideCode = row->GetArmyValue();
        record.playerCode = PlayerCodeOfArmy(record.sideCode);
        // A row whose army has no player kind makes no player; the others keep their row order.
        if (record.playerCode == 0) {
            continue;
        }
        record.networkId = row->playerId;
        record.name = row->nameBox->caption;
        record.localFlag =
            theNetworkSession && static_cast<uint32_t>(row->playerId) == theNetworkSession->localPlayerId ? 1
                                                                                                          : 0;
        record.colour = static_cast<uint8_t>(row->GetColourValue());
        records.push_back(record);
    }
    // Network players, through the factory, with the turn bundle of the new game.
    if (theNetworkGame) {
        // The game object takes the whole set at once; without it the records go to the player
        // list one by one.
        theNetworkGame->CreateNetworkPlayers(records);
    } else {
        for (const PlayerSetupRecord& record : records) {
            thePlayerList->AddPlayer(record);
        }
    }
}

// --- WaitingPageClass ---

WaitingPageClass::WaitingPageClass(LobbyPageClass* lobby) : MenuPageClass(kWaitingPageId), lobby(lobby) {}

int16_t WaitingPageClass::Result()
{
    // Only the call that takes the count from 1 to 0 goes on. A count of 3 gives two idle calls
    // and acts on the third; at 0 or below nothing happens, so the start is not repeated.
    if (countDown <= 0 || --countDown != 0) {
        return kPageIdle;
    }
    if (IsHost()) {
        // Held while the host reads the lobby's controls and until the settings are sent.
        std::lock_guard<std::recursive_mutex> hold(lobby->lock);
        theMissionNumber = kNoMap;
        theMapNumber = kNoMap;
        if (lobby->mapList->GetSelectedRow()) {
            const int32_t id = lobby->mapList->GetSelectedScenarioId();
            // No selected row and a selected id of -1 both end as kNoMap.
            theMapNumber = id == -1 ? kNoMap : id;
        }
        RandomClass corner(static_cast<int16_t>(platform::Milliseconds()), 1, 24);
        // Only the host draws the corner, since the clock seed would give each machine a different
        // one. The remainder keeps the index below 8: a draw of 13 gives 5.
        theStartCornerIndex = corner.DrawIndex() % 8;
        theNetworkStartUnits = lobby->startUnitsSlider->GetPosition() + 1;
        theStartMoney = lobby->startMoneySlider->GetPosition() * 100;
        // Comes after the assignments above, because the message is filled from these globals.
        lobby->SendGameSettings();
    }
    if (thePlayerList) {
        thePlayerList->gameMode = GameMode::Network;
    }
    lobby->CreateNetworkPlayers();
    // The game starts through this request, not through the page result, which stays idle. Units
    // and mission are read from the globals, which a machine without the host role has not set
    // here.
    theStateRequest.type = kStartNetworkGame;
    theStateRequest.parameter = 2;
    theStateRequest.subType = 4;
    theStateRequest.value1 = 2;
    theStateRequest.value2 = theNetworkStartUnits;
    theStateRequest.value3 = theMissionNumber;
    return kPageIdle;
}

void WaitingPageClass::Draw()
{
    DrawMenuPicture(0, 0, 1, 0, 0);
}
