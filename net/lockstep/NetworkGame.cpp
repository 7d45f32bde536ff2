// The network game services, the command sender and their making.
#include "net/lockstep/NetworkGame.h"

#include "core/Globals.h"
#include "missions/MissionEndCheck.h"
#include "net/lockstep/NetCommandReceiver.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/NetworkSession.h"
#include "platform/Text.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

// Connects network messages to the game's shared state. Incoming handlers find players by network
// id in thePlayerList, then set their flags, change alliances or show a notice, while turn traffic
// passes on to theTurnBundle. Outgoing commands take the other way, through
// SessionCommandSenderClass to theNetworkSession. CreateNetworkPlayers has to run before turn
// messages have a bundle to land in, and MakeNetworkGameObjects has to run before the session can
// reach the handlers through the global service pointers. Most handlers test those globals first
// and do nothing while one is null.
NetworkGameClass* theNetworkGame = nullptr;

namespace {

// Owned by InstallCommandSender, and non-null only between its install and remove calls.
// theCommandSender merely borrows it.
SessionCommandSenderClass* gSender = nullptr;

// Null has three causes: no player list, no player with the id, or a listed player who is not a
// NetworkPlayerClass. A non-null result therefore also proves that thePlayerList exists, which
// SetPlayerReady relies on. The cast keeps the id's bits, so 0xFFFFFFFF on the wire is looked up
// as -1.
NetworkPlayerClass* NetworkPlayerById(uint32_t id)
{
    return thePlayerList
               ? dynamic_cast<NetworkPlayerClass*>(thePlayerList->FindPlayerByNetId(static_cast<int32_t>(id)))
               : nullptr;
}

// Finds a player of whatever class, so the defeat and alliance handlers also work on players that
// NetworkPlayerById would refuse.
PlayerClass* PlayerById(uint32_t id)
{
    return thePlayerList ? thePlayerList->FindPlayerByNetId(static_cast<int32_t>(id)) : nullptr;
}

bool HasNetworkPlayer()
{
    if (!thePlayerList) {
        return false;
    }
    for (ObjectBaseClass* item : *thePlayerList) {
        // The list hands out base pointers. The static cast takes each item to be a PlayerClass,
        // and only the dynamic cast tests which kind of player it is.
        if (dynamic_cast<NetworkPlayerClass*>(static_cast<PlayerClass*>(item))) {
            return true;
        }
    }
    return false;
}

// The mission's outcome is open: no end check, or one still running.
bool IsUndecided()
{
    return !theMissionEndCheck; // XXXEND || theMissionEndCheck->IsRunning() == 1;
}

// A player's name (typed, so Johab) with a KS C 5601 text after it, for the message line,
// which draws KS C 5601.
std::string Notice(const std::string& name, const char* utf8Text)
{
    // Each half is converted from its own encoding before they are joined; a joined string would
    // mix Johab and UTF-8 and fit neither conversion.
    return platform::JohabToKsc(name) + platform::Utf8ToKsc(utf8Text);
}

void ShowNotice(const std::string& text)
{
    if (theMessageLine) {
        theMessageLine->Show(text);
    }
}

// "has been defeated and has left". These three texts begin with a space because Notice puts the
// player's name directly before them. They are UTF-8 here and have to pass through Notice before
// they are drawn.
constexpr const char* kDefeatedText = " 님이 패해서 퇴장하셨습니다";
// "has joined the team".
constexpr const char* kJoinedTeamText = " 님이 팀에 들어 오셨습니다.";
// "has left the team".
constexpr const char* kLeftTeamText = " 님이 팀에서 나가셨습니다.";

} // namespace

// ---- Network flags -----------------------------------------------------------------------------

void NetworkGameClass::SetPlayerReady(uint32_t player)
{
    // The lock is recursive because CreateNetworkPlayers calls this method while already holding
    // it; a plain mutex would deadlock there.
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    // A listed player who is not a network player takes the second branch too, so its id is
    // remembered instead of flagged.
    if (NetworkPlayerById(player)) {
        // The find keeps an id from being stored twice: ready messages from player 7, 7 and 9
        // before the players exist leave earlyReady as {7, 9}.
        thePlayerList->SetPlayerReady(static_cast<int32_t>(player));
    } else if (std::find(earlyReady.begin(), earlyReady.end(), player) == earlyReady.end()) {
        earlyReady.push_back(player);
    }
}

int NetworkGameClass::AreAllPlayersReady()
{
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    // HasNetworkPlayer comes first for two reasons: it gives 0 for a list without network players,
    // whatever the list itself would answer, and it is false for a null list, so the call after it
    // is not reached through a null pointer.
    return HasNetworkPlayer() && thePlayerList->AreAllPlayersReady() == 1 ? 1 : 0;
}

void NetworkGameClass::SetPlayerStarted(uint32_t player)
{
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    // Unlike a ready message, a started message that comes before the list exists is not
    // remembered.
    if (thePlayerList) {
        thePlayerList->SetPlayerStarted(static_cast<int32_t>(player));
    }
}

void NetworkGameClass::SetPlayerLeft(uint32_t player)
{
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    if (thePlayerList) {
        thePlayerList->SetPlayerLeft(static_cast<int32_t>(player));
    }
}

void NetworkGameClass::SetAllPlayersLeft()
{
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    if (!thePlayerList) {
        return;
    }
    // Covers all listed players, the local one and non-network ones included. The list is being
    // walked during the calls, so SetPlayerLeft must only change flags and not add or remove
    // items.
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<PlayerClass*>(item);
        thePlayerList->SetPlayerLeft(player->networkId);
    }
}

int NetworkGameClass::CountActivePlayers()
{
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    return thePlayerList ? thePlayerList->CountActivePlayers() : 0;
}

void NetworkGameClass::GetInactivePlayers(std::vector<uint32_t>& players)
{
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    // Cleared before the list is tested, so the caller gets an empty result and not its old
    // contents when there is no list.
    players.clear();
    if (!thePlayerList) {
        return;
    }
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = dynamic_cast<NetworkPlayerClass*>(static_cast<PlayerClass*>(item));
        if (player && player->active == 0) {
            players.push_back(static_cast<uint32_t>(player->networkId));
        }
    }
}

void NetworkGameClass::CreateNetworkPlayers(const std::vector<PlayerSetupRecord>& records)
{
    // Held over the whole method, so a ready message from the receive thread is handled either
    // before it, and is then in earlyReady, or after it, when the player can be found. None can
    // fall between.
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    if (!thePlayerList) {
        return;
    }
    std::vector<uint32_t> ids;
    for (const PlayerSetupRecord& record : records) {
        // Only players the list accepts get an entry in the turn bundle. With three records and
        // the second refused, the bundle is made with two ids, in record order.
        if (thePlayerList->AddPlayer(record)) {
            ids.push_back(static_cast<uint32_t>(record.networkId));
        }
    }
    delete theTurnBundle;
    theTurnBundle = new TurnBundleClass(ids.data(), static_cast<int>(ids.size()));
    std::vector<uint32_t> remembered;
    // earlyReady is emptied by the swap before the replay, because SetPlayerReady may append to
    // it, which would invalidate a loop running over it. An id that still has no network player is
    // put back that way and waits for the next call.
    remembered.swap(earlyReady);
    for (uint32_t id : remembered) {
        SetPlayerReady(id);
    }
}

// ---- The turn bundle ---------------------------------------------------------------------------

void NetworkGameClass::QueueMessage(const uint8_t* message, uint32_t length)
{
    // An outgoing command without a bundle is reported, since the player's order is lost; the
    // incoming handlers below drop their message silently in the same case.
    if (!theTurnBundle) {
        ReportNetwork("a command was given with no turn bundle to carry it; it is not sent");
        return;
    }
    theTurnBundle->QueueMessage(message, length);
}

void NetworkGameClass::HandleTurnBundle(uint32_t sender, const uint8_t* bundle, uint32_t length)
{
    if (theTurnBundle) {
        theTurnBundle->HandleTurnBundle(sender, bundle, length);
    }
}

void NetworkGameClass::HandleTurnHeader(uint32_t sender, const TurnHeaderValues& header)
{
    if (theTurnBundle) {
        theTurnBundle->HandleTurnHeader(sender, header.turn, header.endFlag, header.halfFrameRate,
                                        header.seed);
    }
}

void NetworkGameClass::OnFirstAck(uint32_t sender, uint32_t turn)
{
    // An acknowledgement counts only for the turn now running. With theTurnNumber at 12, a late
    // one for turn 11 is dropped and cannot mark turn 12 as acknowledged.
    if (turn == theTurnNumber && thePlayerList) {
        thePlayerList->SetFirstAck(static_cast<int32_t>(sender));
    }
}

void NetworkGameClass::OnFirstAckQuery(uint32_t sender, uint32_t turn)
{
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    // The asker gets an answer only if the local player's own first acknowledgement is already set
    // for this turn. Otherwise nothing is sent, so silence means "not yet". The null test of local
    // also covers a null list, which the next call depends on.
    if (turn == theTurnNumber && local && thePlayerList->IsFirstAckDone(local->networkId) == 1 &&
        theNetworkSession) {
        theNetworkSession->SendFirstAck(sender, turn);
    }
}

void NetworkGameClass::OnSecondAck(uint32_t sender, uint32_t turn)
{
    // Same turn rule as the first acknowledgement, but kept in a separate flag, so each stage has
    // to be reported by itself.
    if (turn == theTurnNumber && thePlayerList) {
        thePlayerList->SetSecondAck(static_cast<int32_t>(sender));
    }
}

void NetworkGameClass::OnSecondAckQuery(uint32_t sender, uint32_t turn)
{
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    // Tests the second flag only; having finished the first stage is not enough for a reply.
    if (turn == theTurnNumber && local && thePlayerList->IsSecondAckDone(local->networkId) == 1 &&
        theNetworkSession) {
        theNetworkSession->SendSecondAck(sender, turn);
    }
}

void NetworkGameClass::OnResendRequest(uint32_t sender, uint32_t turn)
{
    if (theTurnBundle) {
        theTurnBundle->ResendTurnBundle(sender, turn);
    }
}

// ---- Notices and alliances ---------------------------------------------------------------------

void NetworkGameClass::OnPlayerDefeated(uint32_t sender, const std::string& name, int32_t, uint8_t)
{
    std::lock_guard<std::recursive_mutex> hold(playersLock);
    const PlayerClass* player = PlayerById(sender);
    // Presence is read before SetPlayerLeft below changes the player's state; in the reverse order
    // the handler could suppress its own notice. The name shown is the one from the message, not
    // the one in the player record.
    if (player && thePlayerList->IsPlayerPresent(player) == 1 && IsUndecided()) {
        ShowNotice(Notice(name, kDefeatedText));
    }
    // Done even when no notice was shown, so a defeat always reaches the list if there is one.
    if (thePlayerList) {
        thePlayerList->SetPlayerLeft(static_cast<int32_t>(sender));
    }
}

void NetworkGameClass::ShowChat(uint32_t, const std::string& text)
{
    if (theMessageLine) {
        theMessageLine->ShowChat(text);
    }
}

void NetworkGameClass::OnTeamChoice(uint32_t sender, uint32_t other, uint32_t state)
{
    PlayerClass* p = PlayerById(sender);
    PlayerClass* q = PlayerById(other);
    if (!p || !q) {
        return;
    }
    // Only the machine of the player being joined or left shows a notice. IsAlly is read before
    // the relation changes below, and a choice that matches the present state shows nothing: state
    // 1 from someone who is already q's ally is silent.
    if (q->localFlag == 1) {
        if (state == 1 && !q->IsAlly(p)) {
            ShowNotice(Notice(p->name, kJoinedTeamText));
        } else if (state == 0 && q->IsAlly(p)) {
            ShowNotice(Notice(p->name, kLeftTeamText));
        }
    }
    // Only the allied-by side is changed here, in both directions; OnAllianceState also changes
    // the ally side. A state other than 0 or 1 changes nothing.
    if (state == 1) {
        p->AddAlliedBy(q);
        q->AddAlliedBy(p);
    } else if (state == 0) {
        p->RemoveAlliedBy(q);
        q->RemoveAlliedBy(p);
    }
}

void NetworkGameClass::OnAllianceState(uint32_t sender, uint32_t a, uint32_t b, uint32_t flag)
{
    if (theGameEndCountdown == 2 || !thePlayerList) {
        return;
    }
    const PlayerClass* host = thePlayerList->GetHostPlayer();
    // Alliance states are taken from the host alone, and the host's own machine ignores them.
    if (!host || static_cast<uint32_t>(host->networkId) != sender || thePlayerList->IsLocalHost() == 1) {
        return;
    }
    PlayerClass* pa = PlayerById(a);
    PlayerClass* pb = PlayerById(b);
    if (!pa || !pb) {
        return;
    }
    // The notice depends on the order of the pair: it appears where a is local and names b. Where
    // b is local, the alliance changes without a notice. IsAlly has to be read before the calls
    // below alter it.
    if (pa->localFlag == 1) {
        if (flag == 1 && !pa->IsAlly(pb)) {
            ShowNotice(Notice(pb->name, kJoinedTeamText));
        } else if (flag == 0 && pa->IsAlly(pb)) {
            ShowNotice(Notice(pb->name, kLeftTeamText));
        }
    }
    // Both relations are set for both players, four calls in all, so the two records stay mirror
    // images. Each value other than 1 goes to the removing branch, while the leaving notice above
    // needs exactly 0.
    if (flag == 1) {
        pa->AddAlly(pb);
        pb->AddAlly(pa);
        pa->AddAlliedBy(pb);
        pb->AddAlliedBy(pa);
    } else {
        pa->RemoveAlly(pb);
        pb->RemoveAlly(pa);
        pa->RemoveAlliedBy(pb);
        pb->RemoveAlliedBy(pa);
    }
}

void NetworkGameClass::UpdateSpeedSliders()
{
    if (theNetCommandReceiver) {
        theNetCommandReceiver->UpdateSpeedSliders();
    }
}

// ---- The command sender ------------------------------------------------------------------------

namespace {

// Read anew for each send, so the sender object holds no session pointer that could go stale.
// Without a session the sends below do nothing and report nothing.
NetworkSessionClass* Session()
{
    return theNetworkSession;
}

} // namespace

// clang-format off
void SessionCommandSenderClass::SendBoxSelect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { if (Session()) Session()->SendBoxSelect(x0, y0, x1, y1); }
void SessionCommandSenderClass::SendBoxSelectAdd(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { if (Session()) Session()->SendBoxSelectAdd(x0, y0, x1, y1); }
void SessionCommandSenderClass::SendSelectInView(int32_t c0, int32_t r0, int32_t c1, int32_t r1) { if (Session()) Session()->SendSelectInView(c0, r0, c1, r1); }
void SessionCommandSenderClass::SendClick(int32_t x, int32_t y) { if (Session()) Session()->SendClick(x, y); }
void SessionCommandSenderClass::SendToggleSelect(int32_t x, int32_t y) { if (Session()) Session()->SendToggleSelect(x, y); }
void SessionCommandSenderClass::SendSelectAllUnits() { if (Session()) Session()->SendSelectAllUnits(); }
void SessionCommandSenderClass::SendSelectAllInfantry() { if (Session()) Session()->SendSelectAllInfantry(); }
void SessionCommandSenderClass::SendSelectAllVehicles() { if (Session()) Session()->SendSelectAllVehicles(); }
void SessionCommandSenderClass::SendSelectAllAircraft() { if (Session()) Session()->SendSelectAllAircraft(); }
void SessionCommandSenderClass::SendSelectAllShips() { if (Session()) Session()->SendSelectAllShips(); }
void SessionCommandSenderClass::SendSelectSameKind() { if (Session()) Session()->SendSelectSameKind(); }
void SessionCommandSenderClass::SendDeselectAll() { if (Session()) Session()->SendDeselectAll(); }
void SessionCommandSenderClass::SendStoreGroup(int16_t group) { if (Session()) Session()->SendStoreGroup(group); }
void SessionCommandSenderClass::SendRecallGroup(int16_t group) { if (Session()) Session()->SendRecallGroup(group); }
void SessionCommandSenderClass::SendBuildItemClick(int16_t category, int16_t kind) { if (Session()) Session()->SendBuildItemClick(category, kind); }
void SessionCommandSenderClass::SendBuildItemCancel(int16_t category, int16_t kind) { if (Session()) Session()->SendBuildItemCancel(category, kind); }
void SessionCommandSenderClass::SendPlaceBuilding(int32_t x, int32_t y, int32_t column, int32_t row) { if (Session()) Session()->SendPlaceBuilding(x, y, column, row); }
void SessionCommandSenderClass::SendAirDrop(int32_t column, int32_t row) { if (Session()) Session()->SendAirDrop(column, row); }
void SessionCommandSenderClass::SendCancelTarget() { if (Session()) Session()->SendCancelTarget(); }
void SessionCommandSenderClass::SendCancelPlacement() { if (Session()) Session()->SendCancelPlacement(); }
void SessionCommandSenderClass::SendRepairModeOn() { if (Session()) Session()->SendRepairModeOn(); }
void SessionCommandSenderClass::SendRepairModeOff() { if (Session()) Session()->SendRepairModeOff(); }
void SessionCommandSenderClass::SendSellModeOn() { if (Session()) Session()->SendSellModeOn(); }
void SessionCommandSenderClass::SendSellModeOff() { if (Session()) Session()->SendSellModeOff(); }
void SessionCommandSenderClass::SendAttackPosition(int32_t x, int32_t y) { if (Session()) Session()->SendAttackPosition(x, y); }
void SessionCommandSenderClass::SendScatter() { if (Session()) Session()->SendScatter(); }
void SessionCommandSenderClass::SendWaypoint(uint32_t state, int32_t x, int32_t y) { if (Session()) Session()->SendWaypoint(state, x, y); }
void SessionCommandSenderClass::SendPatrol(int32_t x, int32_t y) { if (Session()) Session()->SendPatrol(x, y); }
void SessionCommandSenderClass::SendStop() { if (Session()) Session()->SendStop(); }
void SessionCommandSenderClass::SendHold() { if (Session()) Session()->SendHold(); }
void SessionCommandSenderClass::SendAttackMove(int32_t x, int32_t y) { if (Session()) Session()->SendAttackMove(x, y); }
// The only setting sent without its value: the session has to take the speed from elsewhere, so it
// must be stored before this call.
void SessionCommandSenderClass::SendGameSpeed() { if (Session()) Session()->SendGameSpeed(); }
void SessionCommandSenderClass::SendChat(const std::string& text) { if (Session()) Session()->SendChat(text); }
void SessionCommandSenderClass::SendJoinTeam(uint32_t other, uint32_t state) { if (Session()) Session()->SendJoinTeam(other, state); }
void SessionCommandSenderClass::SendAllianceState(uint32_t a, uint32_t b, uint32_t flag) { if (Session()) Session()->SendAllianceState(a, b, flag); }
void SessionCommandSenderClass::SendPlayerDefeated(const std::string& name, int32_t side, uint8_t colour) { if (Session()) Session()->SendPlayerDefeated(name, side, colour); }
// clang-format on

// ---- Making and deleting -----------------------------------------------------------------------

void MakeNetworkGameObjects()
{
    // Deleting first lets a second call replace the objects without leaking them. It also removes
    // the command sender, which is not made again here; InstallCommandSender(true) has to follow
    // before local commands are sent.
    DeleteNetworkGameObjects();
    theNetworkGame = new NetworkGameClass;
    theNetCommandReceiver = new NetCommandReceiverClass;
    theNetworkGameServices = theNetworkGame;
    theNetworkCommands = theNetCommandReceiver;
}

void DeleteNetworkGameObjects()
{
    InstallCommandSender(false);
    // The service pointers are cleared before the objects are deleted, and only if they still
    // point to them, so another implementation installed meanwhile stays in place. Before the
    // first Make all of these are null and the whole method has no effect.
    if (theNetworkGameServices == theNetworkGame) {
        theNetworkGameServices = nullptr;
    }
    if (theNetworkCommands == theNetCommandReceiver) {
        theNetworkCommands = nullptr;
    }
    delete theNetworkGame;
    theNetworkGame = nullptr;
    delete theNetCommandReceiver;
    theNetCommandReceiver = nullptr;
}

void InstallCommandSender(bool install)
{
    if (install) {
        // Installing twice keeps the same sender object, but still points theCommandSender back to
        // it if something else had replaced it.
        if (!gSender) {
            gSender = new SessionCommandSenderClass;
        }
        theCommandSender = gSender;
        return;
    }
    // Compared before the delete, while gSender is still valid, so theCommandSender is not left
    // pointing to freed memory. A different sender installed by other code is kept. Removing twice
    // is harmless, as deleting null does nothing.
    if (theCommandSender == gSender) {
        theCommandSender = nullptr;
    }
    delete gSender;
    gSender = nullptr;
}
