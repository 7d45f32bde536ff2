// What the network session's message handlers ask of the tiers above it: the running game
// (player list, turn bundle, message line), the network command receiver and the lobby.
// Each owner installs its implementation; a call that finds none installed is a fault of
// the program's set-up and stops it with a message naming the call, rather than quietly
// dropping what a peer said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The values of a turn header (MsgTurnHeader) in layout order.
struct TurnHeaderValues {
    uint32_t turn = 0;
    uint32_t endFlag = 0;
    uint32_t bundleLength = 0;
    uint32_t halfFrameRate = 0;
    uint32_t seed = 0;
};

// The running game, installed by the world tier.
class NetworkGameServicesClass {
public:
    virtual ~NetworkGameServicesClass() = default;

    // The player list's network flags, by network id.
    virtual void SetPlayerReady(uint32_t player) = 0;
    virtual int AreAllPlayersReady() = 0;
    virtual void SetPlayerStarted(uint32_t player) = 0;
    virtual void SetPlayerLeft(uint32_t player) = 0;
    virtual void SetAllPlayersLeft() = 0;
    virtual int CountActivePlayers() = 0;
    // The network ids of the players whose active flag is 0.
    virtual void GetInactivePlayers(std::vector<uint32_t>& players) = 0;

    // A copy of a queued message goes in front of the outgoing turn bundle.
    virtual void QueueMessage(const uint8_t* message, uint32_t length) = 0;
    // A turn bundle received straight (`length` bytes, at least its header).
    virtual void HandleTurnBundle(uint32_t sender, const uint8_t* bundle, uint32_t length) = 0;
    // The header inside a bundle, after the bundle's other messages.
    virtual void HandleTurnHeader(uint32_t sender, const TurnHeaderValues& header) = 0;
    // The acknowledgements and the resend request, with the turn number they carry.
    virtual void OnFirstAck(uint32_t sender, uint32_t turn) = 0;
    virtual void OnFirstAckQuery(uint32_t sender, uint32_t turn) = 0;
    virtual void OnSecondAck(uint32_t sender, uint32_t turn) = 0;
    virtual void OnSecondAckQuery(uint32_t sender, uint32_t turn) = 0;
    virtual void OnResendRequest(uint32_t sender, uint32_t turn) = 0;

    // A player lost (or went back to the lobby): the notice when he is still present and
    // the mission undecided, then he is marked left.
    virtual void OnPlayerDefeated(uint32_t sender, const std::string& name, int32_t side, uint8_t colour) = 0;
    // An in-game chat line for the message line.
    virtual void ShowChat(uint32_t sender, const std::string& text) = 0;
    virtual void OnTeamChoice(uint32_t sender, uint32_t other, uint32_t state) = 0;
    virtual void OnAllianceState(uint32_t sender, uint32_t a, uint32_t b, uint32_t flag) = 0;
    // The game-speed sliders follow theGameSpeed.
    virtual void UpdateSpeedSliders() = 0;
};

// The replay of a peer's commands on that peer's command controller, installed by the
// network command receiver. The values are those of the message, not yet checked against
// the map.
class NetworkCommandsClass {
public:
    virtual ~NetworkCommandsClass() = default;

    virtual void OnBoxSelect(uint32_t sender, int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;
    virtual void OnBoxSelectToggle(uint32_t sender, int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;
    virtual void OnClick(uint32_t sender, int32_t x, int32_t y) = 0;
    virtual void OnBuildItemClick(uint32_t sender, int16_t category, int16_t kind) = 0;
    virtual void OnBuildItemCancel(uint32_t sender, int16_t category, int16_t kind) = 0;
    virtual void OnPlaceBuilding(uint32_t sender, int32_t x, int32_t y, int32_t column, int32_t row) = 0;
    virtual void OnCursorPosition(uint32_t sender, int32_t column, int32_t row, int32_t x, int32_t y) = 0;
    virtual void OnCancelPlacement(uint32_t sender) = 0;
    virtual void OnAirDrop(uint32_t sender, int32_t column, int32_t row) = 0;
    virtual void OnCancelTarget(uint32_t sender) = 0;
    virtual void OnRepairModeOn(uint32_t sender) = 0;
    virtual void OnRepairModeOff(uint32_t sender) = 0;
    virtual void OnSellModeOn(uint32_t sender) = 0;
    virtual void OnSellModeOff(uint32_t sender) = 0;
    virtual void OnEndForAll(uint32_t sender) = 0;
    virtual void OnAttackPosition(uint32_t sender, int32_t x, int32_t y) = 0;
    // Groups are 0..3 (checked before the call).
    virtual void OnStoreGroup(uint32_t sender, int16_t group) = 0;
    virtual void OnRecallGroup(uint32_t sender, int16_t group) = 0;
    virtual void OnScatter(uint32_t sender) = 0;
    virtual void OnSelectAllUnits(uint32_t sender) = 0;
    virtual void OnSelectInfantry(uint32_t sender) = 0;
    virtual void OnSelectVehicles(uint32_t sender) = 0;
    virtual void OnSelectAircraft(uint32_t sender) = 0;
    virtual void OnSelectShips(uint32_t sender) = 0;
    virtual void OnSelectSameKind(uint32_t sender) = 0;
    virtual void OnSelectInView(uint32_t sender, int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                                int32_t lastRow) = 0;
    virtual void OnDeselectAll(uint32_t sender) = 0;
    virtual void OnDeselectAt(uint32_t sender, int32_t x, int32_t y) = 0;
    virtual void OnToggleSelect(uint32_t sender, int32_t x, int32_t y) = 0;
    virtual void OnWaypoint(uint32_t sender, uint32_t state, int32_t x, int32_t y) = 0;
    virtual void OnPatrol(uint32_t sender, int32_t x, int32_t y) = 0;
    virtual void OnStop(uint32_t sender) = 0;
    virtual void OnHold(uint32_t sender) = 0;
    virtual void OnAttackMove(uint32_t sender, int32_t x, int32_t y) = 0;
};

// The lobby page of the network set-up screen, installed by the set-up screen while it
// exists.
class NetworkLobbyServicesClass {
public:
    virtual ~NetworkLobbyServicesClass() = default;

    // A player created in the session gets a row.
    virtual void AddRemotePlayer(uint32_t player, const std::string& name) = 0;
    virtual void RemovePlayer(uint32_t player) = 0;
    virtual void AddChatText(const std::string& text) = 0;
    // The host's game settings arrived: the lobby's next result starts the count-down.
    virtual void SetStartMark() = 0;
    // Army and colour items are 0..7 (checked before the call).
    virtual void SetPlayerSlotChoicesById(uint32_t player, uint16_t armyId, uint16_t colourId) = 0;
    virtual void SendOwnSlotChoices() = 0;
    // A player back from a game: a row with his name, army (side code) and colour.
    virtual void AddReturningPlayer(uint32_t player, const std::string& name, int32_t side,
                                    uint8_t colour) = 0;
    // The chat box and the player rows are cleared when a game starts.
    virtual void ClearLobby() = 0;
    // The players of a network game from the lobby's rows, into the player list: the new
    // game's set-up asks for them.
    virtual void CreateNetworkPlayers() = 0;
};

// The installed implementations; not owned here.
extern NetworkGameServicesClass* theNetworkGameServices;
extern NetworkCommandsClass* theNetworkCommands;
extern NetworkLobbyServicesClass* theNetworkLobbyServices;

// The installed implementation; when none is, says which call found none and aborts.
NetworkGameServicesClass& NetworkGameServices(const char* call);
NetworkCommandsClass& NetworkCommands(const char* call);
NetworkLobbyServicesClass& NetworkLobbyServices(const char* call);
