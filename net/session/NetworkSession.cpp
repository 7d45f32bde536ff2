// The network session: connection, receive thread, senders and dispatchers.
#include "net/session/NetworkSession.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkServices.h"

#include <chrono>
#include <cstdio>

// Runs the peer connection of a network game. A receive thread takes messages from directPlay;
// ReceiveMessages sends system messages to HandleSystemMessage and the rest through
// DispatchMessage to Act, which decodes, gates and range-checks them before calling the installed
// game, command or lobby services. Messages unpacked from a turn bundle reach the same Act through
// DispatchBundleMessage, under another gate. Outgoing messages either join the turn bundle through
// Queue or leave at once through Straight. The thread and its callers share directPlay without a
// lock, so methods that replace or release it ask the thread to stop first.
NetworkSessionClass* theNetworkSession = nullptr;

namespace {

// Atomic because Drop may report from the receive thread while another thread sets the sink. Null
// selects stderr.
std::atomic<NetworkReportSink> gReportSink{nullptr};

// How long the receive thread waits for a message before it looks at its stop event again.
constexpr uint32_t kReceiveWaitMilliseconds = 20;

// A layout has one gate for direct arrival and one for arrival in a bundle; Act picks which to
// pass. A closed gate makes Act ignore the message without a report.
bool GateHolds(MessageGate gate, int32_t gameRunning)
{
    switch (gate) {
    case MessageGate::Always:
        return true;
    case MessageGate::GameRunning:
        return gameRunning == 1;
    case MessageGate::SetUpScreen:
        return theNetworkSetUpScreen != nullptr;
    case MessageGate::Ignored:
        return false;
    }
    // Reached for a gate value that no case names; such a message is not acted on.
    return false;
}

} // namespace

NetworkSessionClass::NetworkSessionClass() = default;

NetworkSessionClass::~NetworkSessionClass()
{
    // The thread works on this object and its directPlay, so it has to end before any member goes.
    // Destroying a std::thread that is still joinable would also terminate the program.
    StopReceiveThread();
    lobbyCreated = 0;
    directPlay.reset();
    sessionDesc.reset();
    connectionAddress.reset();
}

int32_t NetworkSessionClass::CreateDirectPlay(const platform::NetAddress* address)
{
    // The thread is stopped while the session it works on is replaced.
    StopReceiveThread();
    // Copied before the old session is destroyed, so the value survives even if the pointer refers
    // to something that goes with it.
    const platform::NetAddress given = address ? *address : platform::NetAddress();
    // The old session is destroyed before the new one is built, so the two never exist side by
    // side.
    directPlay.reset();
    directPlay = std::make_unique<platform::PeerSession>();
    // Started only once directPlay is set, because ReceiveLoop reads that pointer without a lock.
    StartReceiveThread();
    if (address) {
        return directPlay->InitializeConnection(given);
    }
    return platform::kNetOk;
}

int32_t NetworkSessionClass::CreateLobby()
{
    lobbyCreated = 1;
    return platform::kNetOk;
}

// The list comes from the platform rather than from directPlay, yet a session object is required;
// without one, providers keeps its old contents.
int32_t NetworkSessionClass::EnumConnections(std::vector<platform::NetProvider>& providers)
{
    if (!directPlay) {
        return kSessionFailed;
    }
    providers = platform::ListNetProviders();
    return platform::kNetOk;
}

// Appends to modems, where EnumConnections replaces its list. Finding no port counts as failure
// and leaves modems as it was.
int32_t NetworkSessionClass::EnumModems(std::vector<std::string>& modems)
{
    const std::vector<std::string> found = platform::ListSerialPorts();
    if (found.empty()) {
        return kSessionFailed;
    }
    modems.insert(modems.end(), found.begin(), found.end());
    return platform::kNetOk;
}

int32_t NetworkSessionClass::HostSession(const std::string& name)
{
    return directPlay ? directPlay->Host(name) : kSessionFailed;
}

int32_t NetworkSessionClass::JoinSession(const platform::NetGuid* instance)
{
    if (!directPlay) {
        return kSessionFailed;
    }
    return directPlay->Join(instance ? *instance : platform::NetGuid{});
}

int32_t NetworkSessionClass::EnumSessions(uint32_t timeoutMs, std::vector<platform::NetSessionInfo>& sessions,
                                          uint32_t)
{
    return directPlay ? directPlay->EnumSessions(timeoutMs, sessions) : kSessionFailed;
}

// With kEnumSessionPlayers and an instance, asks that session for its players by name; in the
// other cases lists the players directPlay knows. On the first path the list is cleared and
// refilled even when the query fails, so look at the result before using it.
int32_t NetworkSessionClass::EnumPlayers(const platform::NetGuid* instance,
                                         std::vector<platform::NetPlayerInfo>& players, uint32_t flags)
{
    if (!directPlay) {
        return kSessionFailed;
    }
    if ((flags & kEnumSessionPlayers) && instance) {
        std::vector<std::string> names;
        const int32_t result = directPlay->EnumSessionPlayers(*instance, names);
        players.clear();
        for (const std::string& name : names) {
            // The query yields names only, so the id is set to 0 and can't be used to address the
            // player.
            players.push_back({0, name});
        }
        return result;
    }
    return directPlay->EnumPlayers(players);
}

int32_t NetworkSessionClass::CreateLocalPlayer(uint32_t& id, const std::string& shortName)
{
    if (!directPlay) {
        return kSessionFailed;
    }
    const int32_t result = directPlay->CreatePlayer(shortName, id);
    // The id is remembered only on success. It is the sender id in Straight and SendTurnBundle,
    // and the player that MarkLocalPlayerReady marks.
    if (result == platform::kNetOk) {
        localPlayerId = id;
    }
    return result;
}

int32_t NetworkSessionClass::DestroyLocalPlayer(uint32_t id)
{
    return directPlay ? directPlay->DestroyPlayer(id) : kSessionFailed;
}

int32_t NetworkSessionClass::ReadSessionDesc()
{
    if (!directPlay) {
        return kSessionFailed;
    }
    // The old description goes first and the new one is filled in a local object, so after a
    // failed read sessionDesc is null rather than stale or half filled.
    sessionDesc.reset();
    auto desc = std::make_unique<platform::NetSessionInfo>();
    const int32_t result = directPlay->GetSessionDesc(*desc);
    if (result == platform::kNetOk) {
        sessionDesc = std::move(desc);
    }
    return result;
}

int32_t NetworkSessionClass::CloseSession()
{
    return directPlay ? directPlay->Close() : kSessionFailed;
}

// Tells whether a session object exists, not whether it hosts or has joined: after CloseSession it
// still returns 1, after Disconnect 0.
int NetworkSessionClass::IsOpen() const
{
    return directPlay ? 1 : 0;
}

void NetworkSessionClass::SetJoinsAllowed(int allowed)
{
    if (directPlay) {
        directPlay->SetJoinsAllowed(allowed != 0);
    }
}

// Ends the thread, closes and releases the session and resets the names and flags around it. Those
// are reset even when there was no session; only the result, kSessionFailed, tells the difference.
int32_t NetworkSessionClass::Disconnect()
{
    playerName = "None";
    StopReceiveThread();
    sessionDesc.reset();
    int32_t result = kSessionFailed;
    if (directPlay) {
        directPlay->Close();
        directPlay.reset();
        result = platform::kNetOk;
    }
    lobbyCreated = 0;
    connectionAddress.reset();
    return result;
}

// Releases the session object without the explicit Close that Disconnect makes, and leaves
// playerName and lobbyCreated as they are.
int32_t NetworkSessionClass::ReleaseDirectPlay()
{
    sessionDesc.reset();
    StopReceiveThread();
    // Taken before the reset, after which the pointer would be null in both cases.
    const int32_t result = directPlay ? platform::kNetOk : kSessionFailed;
    directPlay.reset();
    connectionAddress.reset();
    return result;
}

int NetworkSessionClass::StartReceiveThread()
{
    StopReceiveThread();
    // Cleared before the thread is created; a flag left over from the last stop would end
    // ReceiveLoop at its first test.
    stopRequested = false;
    receiveThread = std::thread([this] { ReceiveLoop(); });
    return 1;
}

// Sets the flag, wakes the thread and joins it, so on return from another thread no handler is
// still running. Does nothing when no thread was started. Called from a handler on the receive
// thread it only sets the flag, as a thread can't join itself.
void NetworkSessionClass::StopReceiveThread()
{
    if (!receiveThread.joinable()) {
        return;
    }
    stopRequested = true;
    if (receiveThread.get_id() == std::this_thread::get_id()) {
        return; // a handler on the thread itself: the thread ends after it
    }
    // The flag is already set, so the woken thread finds it and leaves its loop. Without a session
    // the loop only sleeps, 20 ms at a time, and needs no waking.
    if (directPlay) {
        directPlay->Wake();
    }
    receiveThread.join();
}

void NetworkSessionClass::ReceiveLoop()
{
    while (!stopRequested) {
        // Once allReadyFlag is set the thread leaves incoming messages alone but keeps cycling,
        // until ResetForLobby clears the flag or a stop is requested.
        if (IsOpen() == 1 && allReadyFlag == 0) {
            ReceiveMessages();
        }
        // A handler may have requested the stop while messages were being taken; testing again
        // here avoids one more wait.
        if (stopRequested) {
            break;
        }
        if (directPlay) {
            directPlay->WaitForMessage(kReceiveWaitMilliseconds);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kReceiveWaitMilliseconds));
        }
    }
}

// Takes messages until Receive gives something other than kNetOk, a system message has been
// handled, or a handler returns 1. A result of kNetOk therefore means that a message ended the
// pass, and more may be waiting.
int32_t NetworkSessionClass::ReceiveMessages()
{
    if (!directPlay) {
        return kSessionFailed;
    }
    for (;;) {
        platform::NetMessage message;
        const int32_t result = directPlay->Receive(message);
        if (result != platform::kNetOk) {
            return result;
        }
        if (message.system != platform::NetSystem::None) {
            HandleSystemMessage(message);
            return result;
        }
        // The size is tested before Act decodes the code: 3 bytes are reported and skipped, 4
        // bytes go on to the dispatcher. One bad message doesn't end the pass.
        if (message.data.size() < 4) {
            Drop(message.from, static_cast<uint32_t>(message.data.size()), "shorter than a code");
            continue;
        }
        // A 1 hands control back to the caller at once. When a MsgReady completes the set, this
        // lets ReceiveLoop see allReadyFlag before another message is taken.
        if (DispatchMessage(message.data.data(), static_cast<uint32_t>(message.data.size()), message.from) ==
            1) {
            return result;
        }
    }
}

// The local counterpart of the MsgReady case in Act. Both recompute allReadyFlag, so the set is
// noticed whether the last player to become ready is local or remote.
int NetworkSessionClass::MarkLocalPlayerReady()
{
    NetworkGameServicesClass& game = NetworkGameServices("MarkLocalPlayerReady");
    game.SetPlayerReady(localPlayerId);
    allReadyFlag = game.AreAllPlayersReady();
    return allReadyFlag;
}

// Gives the clocks, the frame rate and both random generators fixed starting values, so machines
// that run this start from the same state whatever they played before.
void NetworkSessionClass::ResetForNewGame()
{
    theHalfFrameRate = 18;
    // The globals own these objects, so the old ones are deleted before new ones are assigned;
    // deleting null on the first game does nothing.
    delete theGameClock;
    delete theSlowClock;
    theGameClock = new TickCounterClass(10);
    theSlowClock = new TickCounterClass(1);
    delete theSpareRandom;
    delete theRandom;
    theSpareRandom = new RandomClass(1, 1, 24);
    theRandom = new RandomClass(1, 1, 24);
    // From here on GateHolds lets through messages gated on a running game, and newly created
    // players no longer get a lobby row.
    gameRunningFlag = 1;
    SetJoinsAllowed(0);
    // Without the screen the lobby need not be installed, and the accessor would abort the
    // program.
    if (theNetworkSetUpScreen) {
        NetworkLobbyServices("ResetForNewGame").ClearLobby();
    }
    // Sent last, so peers hear of the start only when the state above is in place.
    SendStarted();
}

void NetworkSessionClass::ResetForLobby()
{
    // Cleared before the thread is restarted, since ReceiveLoop takes no messages while the flag
    // is set.
    allReadyFlag = 0;
    gameRunningFlag = 0;
    SetJoinsAllowed(1);
    StartReceiveThread();
}

void NetworkSessionClass::StopGameIfAlone()
{
    // Two active players keep the game going; one or none stops it.
    if (NetworkGameServices("StopGameIfAlone").CountActivePlayers() < 2) {
        StopGame();
    }
}

void NetworkSessionClass::HandleSystemMessage(const platform::NetMessage& message)
{
    switch (message.system) {
    case platform::NetSystem::PlayerCreated:
        // Rows are added only while the lobby is up and no game runs; at other times a new player
        // is ignored.
        if (gameRunningFlag == 0 && theNetworkSetUpScreen) {
            NetworkLobbyServices("player created").AddRemotePlayer(message.player, message.name);
        }
        break;
    case platform::NetSystem::PlayerDestroyed:
        if (gameRunningFlag == 1 || theNetworkSetUpScreen) {
            if (theNetworkSetUpScreen) {
                NetworkLobbyServices("player destroyed").RemovePlayer(message.player);
            }
            // The player is marked as left before StopGameIfAlone counts, so that the count is
            // taken on the updated list.
            NetworkGameServices("player destroyed").SetPlayerLeft(message.player);
            StopGameIfAlone();
        }
        break;
    case platform::NetSystem::HostChanged:
        hostFlag = 1;
        break;
    case platform::NetSystem::None:
        break;
    }
}

void NetworkSessionClass::Drop(uint32_t sender, uint32_t length, const std::string& why)
{
    std::string who = "player " + std::to_string(sender);
    // The name is added only when the session knows one, as in: player 7 ("Red"). Otherwise the
    // number alone identifies the sender.
    if (directPlay) {
        const std::string name = directPlay->PlayerName(sender);
        if (!name.empty()) {
            who += " (\"" + name + "\")";
        }
    }
    ReportNetwork("a message of " + std::to_string(length) + " bytes from " + who + " was dropped: " + why);
}

void ReportNetwork(const std::string& line)
{
    // Loaded once into a local, so a sink cleared by another thread between the test and the call
    // can't lead to a call through null.
    if (NetworkReportSink sink = gReportSink.load()) {
        sink(line);
    } else {
        std::fprintf(stderr, "Tarnvale: %s\n", line.c_str());
    }
}

// Passing null sends the lines back to stderr.
void SetNetworkReportSink(NetworkReportSink sink)
{
    gReportSink = sink;
}

int NetworkSessionClass::DispatchMessage(const uint8_t* message, uint32_t length, uint32_t sender)
{
    return Act(message, length, sender, false);
}

// Uses the bundle gate and discards the result of Act, which only matters to the loop in
// ReceiveMessages.
void NetworkSessionClass::DispatchBundleMessage(const uint8_t* message, uint32_t length, uint32_t sender)
{
    Act(message, length, sender, true);
}

// Shared by the defeat and return-to-lobby cases. The game handles the lost player first, and only
// then are the remaining active players counted.
void NetworkSessionClass::EndPlayer(uint32_t sender, const std::string& name, int32_t side, uint8_t colour)
{
    NetworkGameServices("player defeated").OnPlayerDefeated(sender, name, side, colour);
    StopGameIfAlone();
}

// Carries out one message, direct or from a bundle. Returns 1 when ReceiveMessages should go back
// to its caller, and 0 when it may take the next message; dropped, refused and gated messages give
// 0.
int NetworkSessionClass::Act(const uint8_t* message, uint32_t length, uint32_t sender, bool fromBundle)
{
    GameMessageFields f;
    std::string why;
    if (!DecodeMessage(message, length, f, &why)) {
        Drop(sender, length, why);
        return 0;
    }
    // The dereference relies on DecodeMessage having accepted only codes for which a layout
    // exists.
    const MessageLayout& layout = *FindMessageLayout(f.code);
    if (!GateHolds(fromBundle ? layout.bundle : layout.direct, gameRunningFlag)) {
        return 0;
    }
    // Reports the offending value under the message's name and gives 0, so a case can refuse and
    // leave in one statement.
    const auto refuse = [&](const std::string& value) {
        Drop(sender, length, std::string(layout.name) + " carries " + value);
        return 0;
    };
    // These look the service up at the moment of use. A message that needs no command receiver
    // therefore doesn't abort the program when none is installed.
    const auto command = [&] { return &NetworkCommands(layout.name); };
    const auto game = [&] { return &NetworkGameServices(layout.name); };
    switch (f.code) {
    case MsgLobbyChat:
        NetworkLobbyServices(layout.name).AddChatText(f.text);
        return 0;
    case MsgReady:
        game()->SetPlayerReady(sender);
        allReadyFlag = game()->AreAllPlayersReady();
        return allReadyFlag == 1 ? 1 : 0;
    case MsgGameSettings:
        // Tested together before anything is stored, so a refused message leaves all the settings
        // as they were.
        if (!IsStartCorner(f.I(1)) || !IsStartUnitCount(f.I(2)) || !IsStartMoney(f.I(3)) ||
            !IsGameSpeed(f.I(5))) {
            return refuse("a start corner, unit count, money or speed out of range (" +
                          std::to_string(f.I(1)) + ", " + std::to_string(f.I(2)) + ", " +
                          std::to_string(f.I(3)) + ", " + std::to_string(f.I(5)) + ")");
        }
        // The values go in before the start mark, which lets the window thread read them.
        theMissionNumber = f.I(0);
        theStartCornerIndex = f.I(1);
        theNetworkStartUnits = f.I(2);
        theStartMoney = f.I(3);
        theMapNumber = f.I(4);
        theGameSpeed = static_cast<int16_t>(f.I(5));
        // Both speeds change together; otherwise a later SendGameSpeed would send out an older
        // request.
        theRequestedGameSpeed = theGameSpeed;
        SetJoinsAllowed(0);
        NetworkLobbyServices(layout.name).SetStartMark();
        game()->UpdateSpeedSliders();
        return 0;
    case MsgTurnHeader:
        // The same code has two meanings. Received directly it opens a whole bundle, whose raw
        // bytes go to the game; met inside a bundle it is just the header, passed as five values
        // in the order of TurnHeaderValues.
        if (!fromBundle) {
            game()->HandleTurnBundle(sender, message, length);
            return 1;
        }
        game()->HandleTurnHeader(sender, {f.U(0), f.U(1), f.U(2), f.U(3), f.U(4)});
        return 0;
    case MsgSlotInfoRequest:
        // The request is answered only while the set-up screen exists; without it the message is
        // ignored.
        if (theNetworkSetUpScreen) {
            NetworkLobbyServices(layout.name).SendOwnSlotChoices();
        }
        return 0;
    case MsgSlotInfo:
        // Checked as 32-bit values before the casts to 16 bits, since a cast first could turn a
        // large number into a valid item: 65536 would become 0.
        if (!IsSlotItemId(f.I(1)) || !IsSlotItemId(f.I(2))) {
            return refuse("an army or colour item out of range (" + std::to_string(f.I(1)) + ", " +
                          std::to_string(f.I(2)) + ")");
        }
        // The row is chosen by the id in field 0, where SendSlotInfo puts the player, and not by
        // the sender.
        NetworkLobbyServices(layout.name)
            .SetPlayerSlotChoicesById(f.U(0), static_cast<uint16_t>(f.I(1)), static_cast<uint16_t>(f.I(2)));
        return 0;
    case MsgBoxSelect:
        command()->OnBoxSelect(sender, f.I(0), f.I(1), f.I(2), f.I(3));
        return 0;
    case MsgBoxSelectAdd:
        command()->OnBoxSelectToggle(sender, f.I(0), f.I(1), f.I(2), f.I(3));
        return 0;
    case MsgClick:
        command()->OnClick(sender, f.I(0), f.I(1));
        return 0;
    case MsgBuildItemClick:
        command()->OnBuildItemClick(sender, static_cast<int16_t>(f.I(0)), static_cast<int16_t>(f.I(1)));
        return 0;
    case MsgBuildItemCancel:
        command()->OnBuildItemCancel(sender, static_cast<int16_t>(f.I(0)), static_cast<int16_t>(f.I(1)));
        return 0;
    case MsgPlaceBuilding:
        command()->OnPlaceBuilding(sender, f.I(0), f.I(1), f.I(2), f.I(3));
        return 0;
    case MsgCursorPosition:
        // Column and row come first here and the position second, the reverse of MsgPlaceBuilding.
        command()->OnCursorPosition(sender, f.I(0), f.I(1), f.I(2), f.I(3));
        return 0;
    case MsgCancelPlacement:
        command()->OnCancelPlacement(sender);
        return 0;
    case MsgAirDrop:
        command()->OnAirDrop(sender, f.I(0), f.I(1));
        return 0;
    case MsgCancelTarget:
        command()->OnCancelTarget(sender);
        return 0;
    case MsgRepairModeOn:
        command()->OnRepairModeOn(sender);
        return 0;
    case MsgRepairModeOff:
        command()->OnRepairModeOff(sender);
        return 0;
    case MsgSellModeOn:
        command()->OnSellModeOn(sender);
        return 0;
    case MsgSellModeOff:
        command()->OnSellModeOff(sender);
        return 0;
    case MsgEndForAll:
        // Everyone is marked as left before the command receiver hears of the end.
        game()->SetAllPlayersLeft();
        command()->OnEndForAll(sender);
        return 1;
    case MsgPlayerDefeated:
        EndPlayer(sender, f.text, f.I(0), static_cast<uint8_t>(f.I(1)));
        return 1;
    case MsgAttackPosition:
        command()->OnAttackPosition(sender, f.I(0), f.I(1));
        return 0;
    case MsgStoreGroup:
    case MsgRecallGroup:
        // Both group messages share this check, which has to come before the cast to 16 bits.
        if (!IsGroupNumber(f.I(0))) {
            return refuse("group " + std::to_string(f.I(0)));
        }
        if (f.code == MsgStoreGroup) {
            command()->OnStoreGroup(sender, static_cast<int16_t>(f.I(0)));
        } else {
            command()->OnRecallGroup(sender, static_cast<int16_t>(f.I(0)));
        }
        return 0;
    case MsgScatter:
        command()->OnScatter(sender);
        return 0;
    case MsgSelectAllUnits:
        command()->OnSelectAllUnits(sender);
        return 0;
    case MsgSelectAllInfantry:
        command()->OnSelectInfantry(sender);
        return 0;
    case MsgSelectAllVehicles:
        command()->OnSelectVehicles(sender);
        return 0;
    case MsgSelectAllAircraft:
        command()->OnSelectAircraft(sender);
        return 0;
    case MsgSelectAllShips:
        command()->OnSelectShips(sender);
        return 0;
    case MsgGameSpeed:
        if (!IsGameSpeed(f.I(0))) {
            return refuse("game speed " + std::to_string(f.I(0)));
        }
        theGameSpeed = static_cast<int16_t>(f.I(0));
        theRequestedGameSpeed = theGameSpeed;
        game()->UpdateSpeedSliders();
        return 0;
    case MsgReturnToLobby:
        // The lobby row is added before EndPlayer, which may go on to stop the game. Without the
        // screen only the second part happens, exactly as for a defeat.
        if (theNetworkSetUpScreen) {
            NetworkLobbyServices(layout.name)
                .AddReturningPlayer(sender, f.text, f.I(0), static_cast<uint8_t>(f.I(1)));
        }
        EndPlayer(sender, f.text, f.I(0), static_cast<uint8_t>(f.I(1)));
        return 1;
    case MsgSelectSameKind:
        command()->OnSelectSameKind(sender);
        return 0;
    case MsgSelectInView:
        command()->OnSelectInView(sender, f.I(0), f.I(1), f.I(2), f.I(3));
        return 0;
    case MsgDeselectAll:
        command()->OnDeselectAll(sender);
        return 0;
    case MsgDeselectAt:
        command()->OnDeselectAt(sender, f.I(0), f.I(1));
        return 0;
    case MsgToggleSelect:
        command()->OnToggleSelect(sender, f.I(0), f.I(1));
        return 0;
    case MsgStarted:
        game()->SetPlayerStarted(sender);
        return 1;
    // The started, acknowledgement and resend cases return 1, so the caller of ReceiveMessages
    // gets control after each of them.
    case MsgFirstAck:
        game()->OnFirstAck(sender, f.U(0));
        return 1;
    case MsgResendRequest:
        game()->OnResendRequest(sender, f.U(0));
        return 1;
    case MsgFirstAckQuery:
        game()->OnFirstAckQuery(sender, f.U(0));
        return 1;
    case MsgSecondAck:
        game()->OnSecondAck(sender, f.U(0));
        return 1;
    case MsgSecondAckQuery:
        game()->OnSecondAckQuery(sender, f.U(0));
        return 1;
    case MsgChat:
        game()->ShowChat(sender, f.text);
        return 0;
    case MsgWaypoint:
        command()->OnWaypoint(sender, f.U(0), f.I(1), f.I(2));
        return 0;
    case MsgPatrol:
        command()->OnPatrol(sender, f.I(0), f.I(1));
        return 0;
    case MsgStop:
        command()->OnStop(sender);
        return 0;
    case MsgHold:
        command()->OnHold(sender);
        return 0;
    case MsgAttackMove:
        command()->OnAttackMove(sender, f.I(0), f.I(1));
        return 0;
    case MsgTeamChoice:
        game()->OnTeamChoice(sender, f.U(0), f.U(1));
        return 0;
    case MsgAllianceState:
        game()->OnAllianceState(sender, f.U(0), f.U(1), f.U(2));
        return 0;
    }
    // A code that decodes but has no case above is ignored, and reading goes on.
    return 0;
}

// Puts a message into the outgoing turn bundle instead of sending it now. QueueMessage takes a
// copy, so the temporary vector from PackMessage may end with the call.
void NetworkSessionClass::Queue(const std::vector<uint8_t>& message)
{
    NetworkGameServices("a queued sender")
        .QueueMessage(message.data(), static_cast<uint32_t>(message.size()));
}

// Sends at once, past the turn bundle, to one player or to kNetAllPlayers. Without a session
// nothing is sent and kSessionFailed comes back.
int32_t NetworkSessionClass::Straight(uint32_t to, const std::vector<uint8_t>& message)
{
    if (!directPlay) {
        return kSessionFailed;
    }
    return directPlay->Send(localPlayerId, to, message.data(), message.size());
}

// The order of the values is a contract with Act: x0, y0, x1, y1 are read back as f.I(0) to
// f.I(3). The same holds for the senders below, so change both ends together.
void NetworkSessionClass::SendBoxSelect(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Queue(PackMessage(MsgBoxSelect, {x0, y0, x1, y1}));
}

void NetworkSessionClass::SendBoxSelectAdd(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Queue(PackMessage(MsgBoxSelectAdd, {x0, y0, x1, y1}));
}

void NetworkSessionClass::SendSelectInView(int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                                           int32_t lastRow)
{
    Queue(PackMessage(MsgSelectInView, {firstColumn, firstRow, lastColumn, lastRow}));
}

void NetworkSessionClass::SendClick(int32_t x, int32_t y)
{
    Queue(PackMessage(MsgClick, {x, y}));
}

void NetworkSessionClass::SendToggleSelect(int32_t x, int32_t y)
{
    Queue(PackMessage(MsgToggleSelect, {x, y}));
}

// The two 16-bit values travel as wider fields, and Act casts them back to int16_t.
void NetworkSessionClass::SendBuildItemClick(int16_t category, int16_t kind)
{
    Queue(PackMessage(MsgBuildItemClick, {category, kind}));
}

void NetworkSessionClass::SendBuildItemCancel(int16_t category, int16_t kind)
{
    Queue(PackMessage(MsgBuildItemCancel, {category, kind}));
}

void NetworkSessionClass::SendPlaceBuilding(int32_t x, int32_t y, int32_t column, int32_t row)
{
    Queue(PackMessage(MsgPlaceBuilding, {x, y, column, row}));
}

void NetworkSessionClass::SendAirDrop(int32_t column, int32_t row)
{
    Queue(PackMessage(MsgAirDrop, {column, row}));
}

void NetworkSessionClass::SendCancelTarget()
{
    Queue(PackMessage(MsgCancelTarget, {}));
}

void NetworkSessionClass::SendCancelPlacement()
{
    Queue(PackMessage(MsgCancelPlacement, {}));
}

void NetworkSessionClass::SendRepairModeOn()
{
    Queue(PackMessage(MsgRepairModeOn, {}));
}

void NetworkSessionClass::SendRepairModeOff()
{
    Queue(PackMessage(MsgRepairModeOff, {}));
}

void NetworkSessionClass::SendSellModeOn()
{
    Queue(PackMessage(MsgSellModeOn, {}));
}

void NetworkSessionClass::SendSellModeOff()
{
    Queue(PackMessage(MsgSellModeOff, {}));
}

void NetworkSessionClass::SendAttackPosition(int32_t x, int32_t y)
{
    Queue(PackMessage(MsgAttackPosition, {x, y}));
}

// The number isn't checked here but on arrival: group 4 would be queued and then refused by Act,
// which accepts 0 to 3.
void NetworkSessionClass::SendStoreGroup(int16_t group)
{
    Queue(PackMessage(MsgStoreGroup, {group}));
}

void NetworkSessionClass::SendRecallGroup(int16_t group)
{
    Queue(PackMessage(MsgRecallGroup, {group}));
}

void NetworkSessionClass::SendScatter()
{
    Queue(PackMessage(MsgScatter, {}));
}

void NetworkSessionClass::SendSelectAllUnits()
{
    Queue(PackMessage(MsgSelectAllUnits, {}));
}

void NetworkSessionClass::SendSelectAllInfantry()
{
    Queue(PackMessage(MsgSelectAllInfantry, {}));
}

void NetworkSessionClass::SendSelectAllVehicles()
{
    Queue(PackMessage(MsgSelectAllVehicles, {}));
}

void NetworkSessionClass::SendSelectAllAircraft()
{
    Queue(PackMessage(MsgSelectAllAircraft, {}));
}

void NetworkSessionClass::SendSelectAllShips()
{
    Queue(PackMessage(MsgSelectAllShips, {}));
}

void NetworkSessionClass::SendSelectSameKind()
{
    Queue(PackMessage(MsgSelectSameKind, {}));
}

void NetworkSessionClass::SendDeselectAll()
{
    Queue(PackMessage(MsgDeselectAll, {}));
}

void NetworkSessionClass::SendGameSpeed()
{
    // The requested speed: in a network game it takes effect when the turn's commands are
    // replayed, on every machine at once (where the step has already taken it, both agree).
    Queue(PackMessage(MsgGameSpeed, {theRequestedGameSpeed}));
}

void NetworkSessionClass::SendChat(const std::string& text)
{
    Queue(PackMessage(MsgChat, {}, text));
}

// The cast is there because the field list is signed; Act reads the state back unsigned with
// f.U(0).
void NetworkSessionClass::SendWaypoint(uint32_t state, int32_t x, int32_t y)
{
    Queue(PackMessage(MsgWaypoint, {static_cast<int32_t>(state), x, y}));
}

void NetworkSessionClass::SendPatrol(int32_t x, int32_t y)
{
    Queue(PackMessage(MsgPatrol, {x, y}));
}

void NetworkSessionClass::SendStop()
{
    Queue(PackMessage(MsgStop, {}));
}

void NetworkSessionClass::SendHold()
{
    Queue(PackMessage(MsgHold, {}));
}

void NetworkSessionClass::SendAttackMove(int32_t x, int32_t y)
{
    Queue(PackMessage(MsgAttackMove, {x, y}));
}

// Travels as MsgTeamChoice, with the other player in field 0 and the state in field 1.
void NetworkSessionClass::SendJoinTeam(uint32_t other, uint32_t state)
{
    Queue(PackMessage(MsgTeamChoice, {static_cast<int32_t>(other), static_cast<int32_t>(state)}));
}

void NetworkSessionClass::SendAllianceState(uint32_t a, uint32_t b, uint32_t flag)
{
    Queue(PackMessage(MsgAllianceState,
                      {static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(flag)}));
}

void NetworkSessionClass::SendCursorPosition(int32_t, int32_t, int32_t, int32_t) {}

// Goes straight to the peers, whose Act marks this sender ready; MarkLocalPlayerReady does the
// same on this machine.
int32_t NetworkSessionClass::SendReady()
{
    return Straight(platform::kNetAllPlayers, PackMessage(MsgReady, {}));
}

int32_t NetworkSessionClass::SendStarted()
{
    return Straight(platform::kNetAllPlayers, PackMessage(MsgStarted, {}));
}

int32_t NetworkSessionClass::SendReturnToLobby(const std::string& name, int32_t side, uint8_t colour)
{
    return Straight(platform::kNetAllPlayers, PackMessage(MsgReturnToLobby, {side, colour}, name));
}

// Addressed to a single player, as are the two acknowledgements below; the turn number is the only
// field, read back with f.U(0).
int32_t NetworkSessionClass::SendResendRequest(uint32_t player, uint32_t turn)
{
    return Straight(player, PackMessage(MsgResendRequest, {static_cast<int32_t>(turn)}));
}

int32_t NetworkSessionClass::SendFirstAck(uint32_t player, uint32_t turn)
{
    return Straight(player, PackMessage(MsgFirstAck, {static_cast<int32_t>(turn)}));
}

int32_t NetworkSessionClass::SendSecondAck(uint32_t player, uint32_t turn)
{
    return Straight(player, PackMessage(MsgSecondAck, {static_cast<int32_t>(turn)}));
}

// Goes two ways: into the turn bundle, and straight to each player whose active flag is 0. The
// message is packed once, so both carry the same bytes.
void NetworkSessionClass::SendPlayerDefeated(const std::string& name, int32_t side, uint8_t colour)
{
    const std::vector<uint8_t> message = PackMessage(MsgPlayerDefeated, {side, colour}, name);
    Queue(message);
    std::vector<uint32_t> inactive;
    NetworkGameServices("SendPlayerDefeated").GetInactivePlayers(inactive);
    for (uint32_t player : inactive) {
        // The local player may be in the inactive list, having just lost, and needs no copy of his
        // own message.
        if (player != localPlayerId) {
            Straight(player, message);
        }
    }
}

// Sends the bytes as they are, without packing. They must begin with a turn header, because the
// receiving Act recognises a bundle by that code.
int32_t NetworkSessionClass::SendTurnBundle(uint32_t player, const uint8_t* bundle, uint32_t length)
{
    if (!directPlay) {
        return kSessionFailed;
    }
    return directPlay->Send(localPlayerId, player, bundle, length);
}

// A repeat looks just like a first sending, so the receiver handles it along the same path.
int32_t NetworkSessionClass::ResendTurnBundle(uint32_t player, const uint8_t* bundle, uint32_t length)
{
    return SendTurnBundle(player, bundle, length);
}

int32_t NetworkSessionClass::SendLobbyChat(const std::string& text)
{
    return Straight(platform::kNetAllPlayers, PackMessage(MsgLobbyChat, {}, text));
}

int32_t NetworkSessionClass::SendGameSettings()
{
    // Joining is closed before the settings go out, so that no one enters after they were sent and
    // misses them.
    SetJoinsAllowed(0);
    return Straight(platform::kNetAllPlayers,
                    PackMessage(MsgGameSettings, {theMissionNumber, theStartCornerIndex, theNetworkStartUnits,
                                                  theStartMoney, theMapNumber, theGameSpeed}));
}

int32_t NetworkSessionClass::SendSlotInfoRequest(uint32_t player)
{
    return Straight(player, PackMessage(MsgSlotInfoRequest, {}));
}

// Sent to all players, not just to the one named: the id in field 0 says whose row the choices
// belong to.
int32_t NetworkSessionClass::SendSlotInfo(uint32_t player, uint16_t armyId, uint16_t colourId)
{
    return Straight(platform::kNetAllPlayers,
                    PackMessage(MsgSlotInfo, {static_cast<int32_t>(player), armyId, colourId}));
}
