// The one session of a network game: the peer session of the platform layer standing in
// for DirectPlay, the connection address, the local player, the receive thread, the flags
// that tell the program where the session stands, the senders of the game messages and
// their dispatchers. Message handlers reach the game, the command receiver and the lobby
// through the services of net/session/NetworkServices.h.
#pragma once

#include "platform/Net.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// DirectPlay's result for an operation without its interface.
constexpr int32_t kSessionFailed = platform::kNetFailed;
// EnumPlayers' flag for the players of a session that is not joined.
constexpr uint32_t kEnumSessionPlayers = 0x80;

class NetworkSessionClass {
public:
    // Empty session name, player name "None", every flag 0, nothing created.
    NetworkSessionClass();
    // Stops the receive thread, then releases the lobby, the peer session, the description
    // and the address.
    ~NetworkSessionClass();
    NetworkSessionClass(const NetworkSessionClass&) = delete;
    NetworkSessionClass& operator=(const NetworkSessionClass&) = delete;

    // Creation and connection. Every operation that needs the peer session answers
    // kSessionFailed without it.
    // A new peer session with the receive thread started (a running one is stopped first);
    // with an address, the connection is initialised and its result returned.
    int32_t CreateDirectPlay(const platform::NetAddress* address);
    // The lobby object of DirectPlay builds addresses; the stand-in needs none, so this
    // only marks it made.
    int32_t CreateLobby();
    // The connection kinds this machine offers.
    int32_t EnumConnections(std::vector<platform::NetProvider>& providers);
    // Appends the machine's modems (its serial devices, the names a modem address takes)
    // to `modems`; kSessionFailed, with the list unchanged, when it has none. Needs no
    // peer session.
    int32_t EnumModems(std::vector<std::string>& modems);
    int32_t HostSession(const std::string& sessionName);
    // Joins the session of that instance (none given: the zero instance, which no session has).
    int32_t JoinSession(const platform::NetGuid* instance);
    int32_t EnumSessions(uint32_t timeoutMs, std::vector<platform::NetSessionInfo>& sessions, uint32_t flags);
    // The players of the open session; with kEnumSessionPlayers and an instance, the names of
    // the players of that session found by EnumSessions (ids 0).
    int32_t EnumPlayers(const platform::NetGuid* instance, std::vector<platform::NetPlayerInfo>& players,
                        uint32_t flags);
    // Creates this machine's player; its id goes to `id` and to the local player id.
    int32_t CreateLocalPlayer(uint32_t& id, const std::string& shortName);
    int32_t DestroyLocalPlayer(uint32_t id);
    // Reads the description of the open session into `sessionDesc`.
    int32_t ReadSessionDesc();
    int32_t CloseSession();
    // 1 while the peer session exists.
    int IsOpen() const;
    // Opens or closes the session to joins; the count-down and the game close it.
    void SetJoinsAllowed(int allowed);

    // Teardown. Disconnect: player name "None", receive thread stopped, description,
    // session (closed), lobby and address released; E_FAIL when there was no session.
    int32_t Disconnect();
    // Before a new address is built: description, session and address released, the
    // receive thread stopped first so that it never works on a released session.
    int32_t ReleaseDirectPlay();

    // The receive thread: 1 when it runs. Never two at once; StopReceiveThread returns once
    // it has ended (on the thread itself it only asks it to end).
    int StartReceiveThread();
    void StopReceiveThread();
    bool IsReceiveThreadRunning() const { return receiveThread.joinable(); }
    // Empties the queue of received messages through the handlers; ends early after a
    // system message or a message whose handler ends the loop.
    int32_t ReceiveMessages();

    // Game state.
    int MarkLocalPlayerReady();
    int AreAllPlayersReady() const { return allReadyFlag == 1 ? 1 : 0; }
    // The first play-screen step of a network game: the same clock rates and random state
    // on every machine, the game-running flag, the lobby cleared, MsgStarted sent.
    void ResetForNewGame();
    // After a network game, back to the lobby: flags cleared, joins allowed again, the
    // receive thread running.
    void ResetForLobby();
    void StopGame() { gameRunningFlag = 0; }
    void StopGameIfAlone();

    // Handlers.
    void HandleSystemMessage(const platform::NetMessage& message);
    // A message received straight: acts when the direct gate holds; 1 when it ends the
    // receive loop. Messages shorter than their layout are dropped and reported.
    int DispatchMessage(const uint8_t* message, uint32_t length, uint32_t sender);
    // A message taken from a turn bundle, with the bundle gates.
    void DispatchBundleMessage(const uint8_t* message, uint32_t length, uint32_t sender);

    // Queued senders: into the outgoing turn bundle.
    void SendBoxSelect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void SendBoxSelectAdd(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void SendSelectInView(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);
    void SendClick(int32_t x, int32_t y);
    void SendToggleSelect(int32_t x, int32_t y);
    void SendBuildItemClick(int16_t category, int16_t kind);
    void SendBuildItemCancel(int16_t category, int16_t kind);
    void SendPlaceBuilding(int32_t x, int32_t y, int32_t column, int32_t row);
    void SendAirDrop(int32_t column, int32_t row);
    void SendCancelTarget();
    void SendCancelPlacement();
    void SendRepairModeOn();
    void SendRepairModeOff();
    void SendSellModeOn();
    void SendSellModeOff();
    void SendAttackPosition(int32_t x, int32_t y);
    void SendStoreGroup(int16_t group);
    void SendRecallGroup(int16_t group);
    void SendScatter();
    void SendSelectAllUnits();
    void SendSelectAllInfantry();
    void SendSelectAllVehicles();
    void SendSelectAllAircraft();
    void SendSelectAllShips();
    void SendSelectSameKind();
    void SendDeselectAll();
    // With theRequestedGameSpeed.
    void SendGameSpeed();
    void SendChat(const std::string& text);
    void SendWaypoint(uint32_t state, int32_t x, int32_t y);
    void SendPatrol(int32_t x, int32_t y);
    void SendStop();
    void SendHold();
    void SendAttackMove(int32_t x, int32_t y);
    void SendJoinTeam(uint32_t other, uint32_t state);
    void SendAllianceState(uint32_t a, uint32_t b, uint32_t flag);
    // Sends nothing: the cursor's moves are not shared.
    void SendCursorPosition(int32_t column, int32_t row, int32_t x, int32_t y);

    // Straight senders; their results are the peer session's.
    int32_t SendReady();
    int32_t SendStarted();
    int32_t SendReturnToLobby(const std::string& name, int32_t side, uint8_t colour);
    int32_t SendResendRequest(uint32_t player, uint32_t turn);
    int32_t SendFirstAck(uint32_t player, uint32_t turn);
    int32_t SendSecondAck(uint32_t player, uint32_t turn);
    // Queued, and straight to every player already out of the game but this one.
    void SendPlayerDefeated(const std::string& name, int32_t side, uint8_t colour);
    // A whole turn bundle to one player, as it was built (the turn step, and the answer to
    // a resend request).
    int32_t SendTurnBundle(uint32_t player, const uint8_t* bundle, uint32_t length);
    int32_t ResendTurnBundle(uint32_t player, const uint8_t* bundle, uint32_t length);
    // The lobby's messages.
    int32_t SendLobbyChat(const std::string& text);
    // With theMissionNumber, theStartCornerIndex, theNetworkStartUnits, theStartMoney,
    // theMapNumber and theGameSpeed; the session closes to joins.
    int32_t SendGameSettings();
    int32_t SendSlotInfoRequest(uint32_t player);
    int32_t SendSlotInfo(uint32_t player, uint16_t armyId, uint16_t colourId);

    // The connection address the set-up pages built, owned; null when none.
    std::unique_ptr<platform::NetAddress> connectionAddress;
    std::thread receiveThread;
    // The stop event of the receive thread.
    std::atomic<bool> stopRequested{false};
    // 1 when this machine created the session or the host role moved here.
    std::atomic<int32_t> hostFlag{0};
    // Written when the player is made; the receive thread's handlers send with it.
    std::atomic<uint32_t> localPlayerId{0};
    std::string sessionName;
    // "None" until the name page sets it; the sender name of chat lines.
    std::string playerName = "None";
    // 1 once every player has reported ready; the receive thread then receives no more.
    std::atomic<int32_t> allReadyFlag{0};
    // 1 from the first step of a network game until fewer than two players remain.
    std::atomic<int32_t> gameRunningFlag{0};
    std::unique_ptr<platform::NetSessionInfo> sessionDesc;
    std::unique_ptr<platform::PeerSession> directPlay;
    int lobbyCreated = 0;

private:
    void ReceiveLoop();
    int Act(const uint8_t* message, uint32_t length, uint32_t sender, bool fromBundle);
    void Queue(const std::vector<uint8_t>& message);
    int32_t Straight(uint32_t to, const std::vector<uint8_t>& message);
    void Drop(uint32_t sender, uint32_t length, const std::string& why);
    void EndPlayer(uint32_t sender, const std::string& name, int32_t side, uint8_t colour);
};

// The session of network play; null outside it.
extern NetworkSessionClass* theNetworkSession;

// Where the reports of dropped messages go: stderr, unless a caller that feeds a great many
// damaged messages on purpose (a fuzz target) sets another; null restores stderr.
using NetworkReportSink = void (*)(const std::string& line);
void SetNetworkReportSink(NetworkReportSink sink);
// A report of something refused from the network, through the sink.
void ReportNetwork(const std::string& line);
