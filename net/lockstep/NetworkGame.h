// The running network game as the session's message handlers see it: the network players'
// flags in the player list, the turn bundle, the message line's notices and the alliances;
// and the sender of the local player's commands, which queues them for the turn bundle.
//
// The receive thread calls the ready, started and left handlers while the window thread
// may be making the network players, so the player list's network players are made and
// read under one lock here while the receive thread runs. A ready message from a player who
// does not exist yet is remembered and applied when the players are made; until then not
// every player counts as ready.
#pragma once

#include "net/session/NetworkServices.h"
#include "play/control/CommandSender.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct PlayerSetupRecord;

class NetworkGameClass : public NetworkGameServicesClass {
public:
    NetworkGameClass() = default;

    void SetPlayerReady(uint32_t player) override;
    // 0 while the player list holds no network player.
    int AreAllPlayersReady() override;
    void SetPlayerStarted(uint32_t player) override;
    void SetPlayerLeft(uint32_t player) override;
    void SetAllPlayersLeft() override;
    int CountActivePlayers() override;
    void GetInactivePlayers(std::vector<uint32_t>& players) override;

    void QueueMessage(const uint8_t* message, uint32_t length) override;
    void HandleTurnBundle(uint32_t sender, const uint8_t* bundle, uint32_t length) override;
    void HandleTurnHeader(uint32_t sender, const TurnHeaderValues& header) override;
    void OnFirstAck(uint32_t sender, uint32_t turn) override;
    void OnFirstAckQuery(uint32_t sender, uint32_t turn) override;
    void OnSecondAck(uint32_t sender, uint32_t turn) override;
    void OnSecondAckQuery(uint32_t sender, uint32_t turn) override;
    void OnResendRequest(uint32_t sender, uint32_t turn) override;

    void OnPlayerDefeated(uint32_t sender, const std::string& name, int32_t side, uint8_t colour) override;
    void ShowChat(uint32_t sender, const std::string& text) override;
    void OnTeamChoice(uint32_t sender, uint32_t other, uint32_t state) override;
    void OnAllianceState(uint32_t sender, uint32_t a, uint32_t b, uint32_t flag) override;
    void UpdateSpeedSliders() override;

    // The lobby's players into the player list (in the given order, through the player
    // factory), a new turn bundle with one entry each (the previous one deleted), and the
    // ready messages that came before their players applied.
    void CreateNetworkPlayers(const std::vector<PlayerSetupRecord>& records);

    // Held while the player list's network players are made or their flags read or set.
    std::recursive_mutex playersLock;
    // Ready messages of players not made yet, by network id.
    std::vector<uint32_t> earlyReady;
};

// The sends of the local player's commands: each goes to the same-named sender of the
// session, which queues it into the outgoing turn bundle.
class SessionCommandSenderClass : public CommandSenderClass {
public:
    void SendBoxSelect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override;
    void SendBoxSelectAdd(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override;
    void SendSelectInView(int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                          int32_t lastRow) override;
    void SendClick(int32_t x, int32_t y) override;
    void SendToggleSelect(int32_t x, int32_t y) override;
    void SendSelectAllUnits() override;
    void SendSelectAllInfantry() override;
    void SendSelectAllVehicles() override;
    void SendSelectAllAircraft() override;
    void SendSelectAllShips() override;
    void SendSelectSameKind() override;
    void SendDeselectAll() override;
    void SendStoreGroup(int16_t group) override;
    void SendRecallGroup(int16_t group) override;
    void SendBuildItemClick(int16_t category, int16_t kind) override;
    void SendBuildItemCancel(int16_t category, int16_t kind) override;
    void SendPlaceBuilding(int32_t x, int32_t y, int32_t column, int32_t row) override;
    void SendAirDrop(int32_t column, int32_t row) override;
    void SendCancelTarget() override;
    void SendCancelPlacement() override;
    void SendRepairModeOn() override;
    void SendRepairModeOff() override;
    void SendSellModeOn() override;
    void SendSellModeOff() override;
    void SendAttackPosition(int32_t x, int32_t y) override;
    void SendScatter() override;
    void SendWaypoint(uint32_t state, int32_t x, int32_t y) override;
    void SendPatrol(int32_t x, int32_t y) override;
    void SendStop() override;
    void SendHold() override;
    void SendAttackMove(int32_t x, int32_t y) override;
    void SendGameSpeed() override;
    void SendChat(const std::string& text) override;
    void SendJoinTeam(uint32_t other, uint32_t state) override;
    void SendAllianceState(uint32_t a, uint32_t b, uint32_t flag) override;
    void SendPlayerDefeated(const std::string& name, int32_t side, uint8_t colour) override;
};

// Network play's objects of the world tier, made with the network session and deleted with
// it: the game services, the command receiver and the command sender. Make installs the
// first two; the sender is installed while a network game runs its turns.
void MakeNetworkGameObjects();
void DeleteNetworkGameObjects();
// theCommandSender becomes the session's sender, or null again.
void InstallCommandSender(bool install);

// The services made by MakeNetworkGameObjects, or null.
extern NetworkGameClass* theNetworkGame;
