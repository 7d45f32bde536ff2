// The lobby page, where the players of a session gather: a row per session player (name,
// army, colour), the chat box and, for the host, the map list and the start-unit and
// start-money sliders; and the waiting page shown for two frames before the game starts.
//
// The session's receive thread calls into the lobby (rows added, removed and changed, chat
// lines, the start mark) while the window's thread updates, asks and draws it: every one of
// those operations holds the lobby's recursive lock as a whole (recursive because a choice
// made in Result sends the own row's choices from within it).
#pragma once

#include "net/session/NetworkServices.h"
#include "ui/MenuPage.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class ChatBoxClass;
class PlayerSlotListClass;
class ScenarioListBoxClass;
class ScrollControlClass;
class TextButtonClass;

class LobbyPageClass : public MenuPageClass, public NetworkLobbyServicesClass {
public:
    LobbyPageClass();
    ~LobbyPageClass() override;

    // Leaving the lobby: the local player destroyed, chat and rows cleared, the session
    // closed.
    void Enter() override;
    void Update() override;
    // 1 the game starts (the host's START with two or more rows, or the host's settings
    // arrived), 3 PREVIOUS, else 4.
    int16_t Result() override;
    void Draw() override;

    // One row per player of the open session; the others are asked for their choices.
    void FillPlayers();
    void AddPlayerRow(uint32_t player, const std::string& name);
    void SendSlotRequest(uint32_t player);
    void SendChatText(const std::string& text);
    void SendGameSettings();
    // Row values by item value, as a game's result record gives them.
    void SetPlayerSlotChoices(uint32_t player, int16_t armyValue, int16_t colourValue);
    // A player per row whose army is one of the eight, in row order.
    void CreateNetworkPlayers();
    // The start mark cleared (the lobby shown again after a game).
    void ClearStartMark() { startFlag = 0; }

    // NetworkLobbyServicesClass: the receive thread's calls.
    void AddRemotePlayer(uint32_t player, const std::string& name) override;
    void RemovePlayer(uint32_t player) override;
    void AddChatText(const std::string& text) override;
    void SetStartMark() override { startFlag = 1; }
    void SetPlayerSlotChoicesById(uint32_t player, uint16_t armyId, uint16_t colourId) override;
    void SendOwnSlotChoices() override;
    void AddReturningPlayer(uint32_t player, const std::string& name, int32_t side, uint8_t colour) override;
    void ClearLobby() override;

    std::atomic<int32_t> startFlag{0};
    std::unique_ptr<ScrollControlClass> startUnitsSlider;
    std::unique_ptr<ScrollControlClass> startMoneySlider;
    std::unique_ptr<TextButtonClass> sessionCaption;
    std::unique_ptr<TextButtonClass> startButton;
    std::unique_ptr<TextButtonClass> previousButton;
    std::unique_ptr<ScenarioListBoxClass> mapList;
    std::unique_ptr<PlayerSlotListClass> playerRows;
    std::unique_ptr<ChatBoxClass> chatBox;
    std::recursive_mutex lock;
};

class WaitingPageClass : public MenuPageClass {
public:
    explicit WaitingPageClass(LobbyPageClass* lobby);

    // When the count-down reaches 0: the host fixes and sends the game settings; every
    // machine makes the players and asks for the network game's start. Always 4.
    int16_t Result() override;
    void Draw() override;

    int16_t countDown = 0;
    LobbyPageClass* lobby = nullptr; // not owned
};
