// The turn bundle, the turn step and the lockstep checks.
#include "net/lockstep/TurnBundle.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/StateRequest.h"
#include "net/lockstep/NetworkGame.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkSession.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// Exchanges one bundle of commands per turn between the machines of a network game and has each
// replay them in the same order. Commands gather in `outgoing` until RunTurn raises theTurnNumber,
// puts the header in front and sends the bundle. HandleTurnBundle keeps a received bundle's
// commands in the sender's entry and dispatches its header at once. RunTurn polls through WaitPass
// until the players are at the turn, and then ReplayTurnCommands dispatches the commands. EndTurn
// must follow the replay, which reads the local commands from `outgoing`. Failed checks go to
// LockstepFailure, whose posted quit also ends the waits.
TurnBundleClass* theTurnBundle = nullptr;

namespace {

// How long one pass of a wait sleeps on the transport when nothing has arrived.
constexpr uint32_t kWaitMilliseconds = 5;

// Reads byte by byte because a message may start at an odd address: one of 10 bytes, such as
// MsgStoreGroup, leaves the next off a 4-byte boundary. The casts come before the shifts, since a
// byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t ReadU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Low byte first whatever the machine's own byte order, so that ReadU32 gets the same number back:
// 0x125 is stored as 25 01 00 00.
void WriteU32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

// The local player's network id, 0 without one.
uint32_t LocalId()
{
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    return local ? static_cast<uint32_t>(local->networkId) : 0;
}

// The cast gives null both for a null player and for a player of another class, so one test of the
// result covers both.
const NetworkPlayerClass* NetworkPlayerOf(const PlayerClass* player)
{
    return dynamic_cast<const NetworkPlayerClass*>(player);
}

// False without a player list or a host; HandleTurnHeader then adopts neither frame rate nor seed
// from the sender.
bool IsHost(uint32_t player)
{
    const PlayerClass* host = thePlayerList ? thePlayerList->GetHostPlayer() : nullptr;
    return host && static_cast<uint32_t>(host->networkId) == player;
}

// One pass of a wait: what has arrived is handled, else the transport is waited on briefly
// so that the wait does not spin; the 40 ms work of the main thread runs meanwhile. False
// when there is nothing to wait on any more.
bool WaitPass()
{
    // Tested on every pass, because a message handled in the pass before may have failed a
    // lockstep check and posted the quit.
    if (platform::IsQuitRequested() || !theNetworkSession || theNetworkSession->IsOpen() != 1) {
        return false;
    }
    theNetworkSession->ReceiveMessages();
    if (theNetworkSession->directPlay) {
        theNetworkSession->directPlay->WaitForMessage(kWaitMilliseconds);
    }
    platform::RunCadence();
    return true;
}

// The messages a machine's replay of its own commands leaves out: the header, and what the
// peers alone act on (the local player's own defeat and chat line).
bool IsReplayedForSelf(uint32_t code)
{
    // The local header has nothing left to do in the replay: RunTurn counts the local player's
    // turn itself.
    return code != MsgTurnHeader && code != MsgPlayerDefeated && code != MsgChat;
}

} // namespace

// ---- ByteBlockClass ----------------------------------------------------------------------------

ByteBlockClass::~ByteBlockClass()
{
    std::free(data_);
}

// Builds the joined content in a new allocation and frees the old one last, so a failure leaves
// the block untouched. The first test keeps length_ from wrapping: with 10 bytes held, at most
// UINT32_MAX - 10 more are taken.
int ByteBlockClass::InsertFront(const uint8_t* bytes, uint32_t count)
{
    if (count > UINT32_MAX - length_) {
        return 0;
    }
    auto* grown = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length_) + count));
    if (!grown) {
        return 0;
    }
    if (count) {
        std::memcpy(grown, bytes, count);
    }
    if (length_) {
        std::memcpy(grown + count, data_, length_);
    }
    std::free(data_);
    data_ = grown;
    length_ += count;
    return 1;
}

int ByteBlockClass::Assign(const uint8_t* bytes, uint32_t count)
{
    // Frees the old content first, so `bytes` must not point into this block.
    Clear();
    return InsertFront(bytes, count);
}

int ByteBlockClass::Append(const uint8_t* bytes, uint32_t count)
{
    if (count > UINT32_MAX - length_) {
        return 0;
    }
    // A failed realloc leaves the old allocation valid, which is why data_ is replaced only after
    // the test. A successful one may move the content, so `bytes` must not point into this block.
    auto* grown = static_cast<uint8_t*>(std::realloc(data_, static_cast<size_t>(length_) + count));
    if (!grown) {
        return 0;
    }
    if (count) {
        std::memcpy(grown + length_, bytes, count);
    }
    data_ = grown;
    length_ += count;
    return 1;
}

void ByteBlockClass::Clear()
{
    std::free(data_);
    // The null matters: the destructor frees data_ again, and a later Append hands it to realloc,
    // which then acts as malloc.
    data_ = nullptr;
    length_ = 0;
}

// ---- TurnBundleClass ---------------------------------------------------------------------------

TurnBundleClass::TurnBundleClass(const uint32_t* playerIds, int count)
{
    for (int i = 0; i < count; ++i) {
        // The list owns these entries until DeleteAll in the destructor.
        AddTail(new TurnBundleEntryClass(playerIds[i]));
    }
}

TurnBundleClass::~TurnBundleClass()
{
    DeleteAll();
    // The global is cleared only if it still points here, so destroying one bundle does not unhook
    // another that has taken its place.
    if (theTurnBundle == this) {
        theTurnBundle = nullptr;
    }
}

void TurnBundleClass::QueueMessage(const uint8_t* message, uint32_t length)
{
    // Commands A, B, C end up as C, B, A. The receiver's front insertion turns them round again,
    // and the local replay walks them backwards.
    if (!outgoing.InsertFront(message, length)) {
        LockstepFailure("out of memory: a command could not be kept for the turn bundle");
    }
}

int TurnBundleClass::CopyIncomingMessage(const uint8_t* message, uint32_t length)
{
    if (!incoming.InsertFront(message, length)) {
        LockstepFailure("out of memory: a received turn bundle could not be kept");
        // The 0 stops the walk in HandleTurnBundle, so a bundle with a gap never reaches the
        // sender's entry.
        return 0;
    }
    return 1;
}

void TurnBundleClass::StoreEarlyBundle(uint32_t playerId, const uint8_t* bundle, uint32_t length)
{
    TurnBundleEntryClass* entry = FindEntry(playerId);
    if (!entry) {
        return;
    }
    if (entry->storedBundle.Length() != 0) {
        LockstepFailure("data sum error");
    }
    if (!entry->storedBundle.Assign(bundle, length)) {
        LockstepFailure("out of memory: an early turn bundle could not be kept");
    }
}

void TurnBundleClass::ProcessEarlyBundles()
{
    const uint32_t local = LocalId();
    Position pos = GetHeadPosition();
    while (pos) {
        auto* entry = static_cast<TurnBundleEntryClass*>(GetNext(pos));
        // Skipped entries keep what they hold; only a bundle that is about to be handled is taken
        // out.
        if (entry->storedBundle.Length() == 0 || entry->playerId == local || !thePlayerList) {
            continue;
        }
        const NetworkPlayerClass* player =
            NetworkPlayerOf(thePlayerList->FindPlayerByNetId(static_cast<int32_t>(entry->playerId)));
        if (!player || !player->active) {
            continue;
        }
        // Handling may store again into this entry; the bundle is taken out first.
        std::vector<uint8_t> bundle(entry->storedBundle.Data(),
                                    entry->storedBundle.Data() + entry->storedBundle.Length());
        entry->storedBundle.Clear();
        HandleTurnBundle(entry->playerId, bundle.data(), static_cast<uint32_t>(bundle.size()));
    }
}

void TurnBundleClass::EndTurn()
{
    outgoing.Clear();
    incoming.Clear();
}

TurnBundleEntryClass* TurnBundleClass::FindEntry(uint32_t playerId) const
{
    Position pos = GetHeadPosition();
    while (pos) {
        auto* entry = static_cast<TurnBundleEntryClass*>(GetNext(pos));
        if (entry->playerId == playerId) {
            return entry;
        }
    }
    return nullptr;
}

void TurnBundleClass::SendTurnMessage()
{
    // Zeroed as a whole, because bytes 24 to 31 are never written below and go out as zero.
    uint8_t header[kTurnHeaderLength] = {};
    WriteU32(header + 0, MsgTurnHeader);
    WriteU32(header + 4, kTurnHeaderLength);
    WriteU32(header + 8, theTurnNumber);
    WriteU32(header + 12, theStateRequest.type == kNetworkGameOverRequest ? 1 : 0);
    // Taken before the header is queued, so its 36 bytes are added by hand. With two 16-byte
    // clicks waiting this gives 36 + 32 = 68, which is also outgoing.Length() after the insertion
    // and what the receiver compares with the bytes it got.
    WriteU32(header + 16, kTurnHeaderLength + outgoing.Length());
    WriteU32(header + 20, static_cast<uint32_t>(theHalfFrameRate));
    WriteU32(header + 32, theRandom ? static_cast<uint32_t>(theRandom->seed) : 0);
    // Must be the last message queued before sending: front insertion then puts it at offset 0,
    // where HandleTurnBundle reads its fields and ResendTurnBundle looks for its code.
    QueueMessage(header, kTurnHeaderLength);
    if (!thePlayerList || !theNetworkSession) {
        return;
    }
    const uint32_t local = LocalId();
    for (ObjectBaseClass* item : *thePlayerList) {
        const NetworkPlayerClass* player = NetworkPlayerOf(static_cast<PlayerClass*>(item));
        if (player && player->active && static_cast<uint32_t>(player->networkId) != local) {
            theNetworkSession->SendTurnBundle(static_cast<uint32_t>(player->networkId), outgoing.Data(),
                                              outgoing.Length());
        }
    }
}

void TurnBundleClass::HandleTurnBundle(uint32_t sender, const uint8_t* bundle, uint32_t length)
{
    if (length < kTurnHeaderLength) {
        ReportNetwork("a turn bundle of " + std::to_string(length) + " bytes from player " +
                      std::to_string(sender) + " was dropped: shorter than its header");
        return;
    }
    const uint32_t turn = ReadU32(bundle + 8);
    const uint32_t total = ReadU32(bundle + 16);
    // A bundle of a finished turn is dropped without a report; its commands can no longer be
    // applied in step.
    if (turn < theTurnNumber) {
        return;
    }
    // The sender is one turn ahead. The bundle is kept whole and unchecked, because its seed
    // belongs to the next turn and can be compared only once this machine gets there.
    if (turn == theTurnNumber + 1) {
        StoreEarlyBundle(sender, bundle, length);
        return;
    }
    if (total != length) {
        LockstepFailure("sumcheck error");
        return;
    }
    const uint32_t seed = ReadU32(bundle + 32);
    // Equal seeds at the same turn show that both simulations have drawn alike so far. The
    // comparison stops once the end countdown runs.
    if (theRandom && theGameEndCountdown == 0 && seed != static_cast<uint32_t>(theRandom->seed)) {
        LockstepFailure("input sedd" + std::to_string(theHalfFrameRate));
        if (theNetworkSession) {
            theNetworkSession->SendResendRequest(sender, turn);
        }
        return;
    }
    // The walk trusts no length: each message must hold its length field and end inside
    // the bundle, or the bundle is refused as one whose lengths do not add up.
    incoming.Clear();
    // The minimum of 8 also keeps the walk moving, since a length of 0 would repeat the same
    // offset for ever. A 68-byte bundle with two clicks is cut at 0, 36 and 52 and ends exactly at
    // 68.
    for (uint32_t at = 0; at < total;) {
        const uint32_t left = total - at;
        const uint32_t size = left >= 8 ? ReadU32(bundle + at + 4) : 0;
        if (size < 8 || size > left) {
            incoming.Clear();
            LockstepFailure("sumcheck error");
            return;
        }
        // Each message goes in front of the ones before it, so `incoming` ends up oldest first
        // with the header last.
        if (!CopyIncomingMessage(bundle + at, size)) {
            return;
        }
        at += size;
    }
    TurnBundleEntryClass* entry = FindEntry(sender);
    // Tested before the header is dispatched, so a repeated bundle neither counts the sender's
    // turn twice nor replaces commands already kept.
    if (entry && entry->commandsTurn == theTurnNumber) {
        ReportNetwork("a second turn bundle of turn " + std::to_string(turn) + " from player " +
                      std::to_string(sender) + " was dropped");
        incoming.Clear();
        return;
    }
    if (entry) {
        entry->turnCommands.Clear();
        entry->commandsTurn = theTurnNumber;
    }
    // The header is applied now, so that the wait sees the turn counted; the commands wait
    // for the replay after the turn wait.
    for (uint32_t at = 0; at < incoming.Length();) {
        const uint8_t* message = incoming.Data() + at;
        // The walk above has checked these lengths, so they are used here without another test.
        const uint32_t size = ReadU32(message + 4);
        if (ReadU32(message) == MsgTurnHeader) {
            if (theNetworkSession) {
                theNetworkSession->DispatchBundleMessage(message, size, sender);
            }
        } else if (entry && !entry->turnCommands.Append(message, size)) {
            LockstepFailure("out of memory: the commands of a turn bundle could not be kept");
            return;
        }
        at += size;
    }
}

void TurnBundleClass::HandleTurnHeader(uint32_t sender, uint32_t turn, uint32_t endFlag,
                                       uint32_t halfFrameRate, uint32_t seed)
{
    if (!thePlayerList) {
        return;
    }
    // This count is what AllPlayersAtTurn waits for in RunTurn.
    thePlayerList->CountPlayerTurn(static_cast<int32_t>(sender));
    if (turn != theTurnNumber) {
        LockstepFailure(" input diff");
        return;
    }
    const bool fromHost = IsHost(sender) && thePlayerList->IsLocalHost() == 0;
    // The end flag takes precedence over the rate, and the countdown it sets also switches off the
    // seed step below. It counts from any sender, while rate and seed are taken from the host
    // alone.
    if (endFlag == 1) {
        theGameEndCountdown = 2;
    } else if (fromHost) {
        // A rate of 0 would stop every counter that divides by it; the host never sends one.
        if (halfFrameRate > 0 && halfFrameRate <= 1000) {
            theHalfFrameRate = static_cast<int32_t>(halfFrameRate);
        }
    }
    if (fromHost && theGameEndCountdown == 0 && theRandom) {
        if (seed != static_cast<uint32_t>(theRandom->seed)) {
            LockstepFailure("random seed");
        }
        theRandom->seed = static_cast<int32_t>(seed);
    }
}

void TurnBundleClass::ResendTurnBundle(uint32_t player, uint32_t turn)
{
    // The header stands in front only between SendTurnMessage and EndTurn. Outside that span
    // `outgoing` is empty or starts with a command for the next turn, and the request goes
    // unanswered.
    if (turn != theTurnNumber || outgoing.Length() < 4 || ReadU32(outgoing.Data()) != MsgTurnHeader) {
        return;
    }
    if (theNetworkSession) {
        theNetworkSession->ResendTurnBundle(player, outgoing.Data(), outgoing.Length());
    }
}

void TurnBundleClass::RunTurn()
{
    // Raised first, because the header carries the new number and bundles stored as early now
    // belong to the current turn.
    ++theTurnNumber;
    // Sent before the wait; if each machine waited for the others first, none would ever send.
    SendTurnMessage();
    if (!thePlayerList) {
        EndTurn();
        return;
    }
    thePlayerList->CountPlayerTurn(static_cast<int32_t>(LocalId()));
    // These bundles have already arrived and will not come again, so the wait would never end for
    // their senders if they were not handled here.
    ProcessEarlyBundles();
    while (thePlayerList->AllPlayersAtTurn() == 0) {
        if (!WaitPass()) {
            break;
        }
    }
    // After a failed check the commands are not applied, since the machines no longer agree. A
    // wait that ended because the session closed still reaches the replay.
    if (!platform::IsQuitRequested()) {
        ReplayTurnCommands();
    }
    EndTurn();
    // Once the game runs no more turns, the local player's commands act at once again.
    if (!theNetworkSession || theNetworkSession->gameRunningFlag == 0) {
        InstallCommandSender(false);
    }
}

void TurnBundleClass::ReplayTurnCommands()
{
    if (!thePlayerList || !theNetworkSession) {
        return;
    }
    const uint32_t local = LocalId();
    // The local player's messages, oldest first: the outgoing bundle holds them newest
    // first, each message's length at offset 4.
    std::vector<std::pair<uint32_t, uint32_t>> own;
    // Only offsets are collected here, because the messages vary in length and can be walked only
    // forwards. A header and two clicks give (0, 36), (36, 16) and (52, 16); read from the back,
    // the click at 52 goes first.
    for (uint32_t at = 0; at + 8 <= outgoing.Length();) {
        const uint32_t size = ReadU32(outgoing.Data() + at + 4);
        if (size < 8 || size > outgoing.Length() - at) {
            break;
        }
        own.emplace_back(at, size);
        at += size;
    }
    // The order of this list decides whose commands act first, so it has to be the same on every
    // machine.
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<PlayerClass*>(item);
        if (!NetworkPlayerOf(player)) {
            continue;
        }
        const auto id = static_cast<uint32_t>(player->networkId);
        if (id == local) {
            for (auto it = own.rbegin(); it != own.rend(); ++it) {
                const uint8_t* message = outgoing.Data() + it->first;
                if (IsReplayedForSelf(ReadU32(message))) {
                    theNetworkSession->DispatchBundleMessage(message, it->second, id);
                }
            }
            continue;
        }
        TurnBundleEntryClass* entry = FindEntry(id);
        // Commands left from another turn are passed over, as are players whose bundle did not
        // come before the wait broke off.
        if (!entry || entry->commandsTurn != theTurnNumber) {
            continue;
        }
        for (uint32_t at = 0; at < entry->turnCommands.Length();) {
            const uint8_t* message = entry->turnCommands.Data() + at;
            const uint32_t size = ReadU32(message + 4);
            theNetworkSession->DispatchBundleMessage(message, size, id);
            at += size;
        }
        entry->turnCommands.Clear();
    }
}

// ---- The network start and the failures --------------------------------------------------------

void RunNetworkStart()
{
    if (!thePlayerList || !theNetworkSession) {
        return;
    }
    PlayerClass* local = thePlayerList->GetLocalPlayer();
    const NetworkPlayerClass* network = NetworkPlayerOf(local);
    // Only the first call resets the session and the turn number; a player already marked as
    // started goes straight to the wait. A null local player gives a null `network` and is never
    // dereferenced.
    if (network && network->started == 0) {
        thePlayerList->SetPlayerStarted(local->networkId);
        theNetworkSession->ResetForNewGame();
        theTurnNumber = 0;
        InstallCommandSender(true);
    }
    // A machine that never starts must not hold the others in this frame for ever.
    const uint32_t began = platform::Milliseconds();
    while (thePlayerList->AllPlayersStarted() == 0) {
        if (!WaitPass()) {
            break;
        }
        if (platform::Milliseconds() - began > kStartWaitMilliseconds) {
            platform::ShowMessageBox(
                "Not every player of the network game started in time: the game is left.");
            // The session is stopped before the state request is filled in, and the break then
            // leaves the wait without another pass.
            theNetworkSession->StopGame();
            // The end of a network game with neither outcome: the main menu.
            theStateRequest.type = 18;
            theStateRequest.parameter = 3;
            theStateRequest.subType = 2;
            theStateRequest.value1 = 0;
            break;
        }
    }
}

void LockstepFailure(const std::string& text)
{
    // The quit is only posted and control comes back, so callers have to return by themselves
    // where they must not go on.
    platform::ShowMessageBox(text);
    platform::PostQuit(kLockstepExitCode);
}
