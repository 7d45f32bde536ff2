// The lockstep turn bundle: this machine's outgoing bundle of the current turn, the copy of
// the bundle being handled, one entry per player for a bundle that came a turn early, the
// turn step that exchanges the bundles and replays every player's commands of the turn, and
// the checks that stop a machine whose simulation has drifted.
//
// A bundle on the wire is the 36-byte header (MsgTurnHeader) followed by the queued messages
// newest first; each message carries its total length at offset 4.
//
//   offset  type  field
//   0       u32   0x77
//   4       u32   36
//   8       u32   turn number of the sender
//   12      u32   end flag: 1 when the sender leaves the game in this step
//   16      u32   total length of the bundle: 36 + the queued messages
//   20      u32   the sender's theHalfFrameRate
//   24      8     zero
//   32      u32   the seed of the sender's theRandom (below 65536)
//
// Every player's commands of a turn, the local player's own among them, are carried out
// after the turn wait, player by player in player-list order and each player's in the order
// he queued them, through the same dispatcher and command receiver on every machine. So the
// machines apply one turn's commands in one order whoever gave them; the messages on the
// wire are those of the table.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>
#include <string>

constexpr uint32_t kTurnHeaderLength = 36;
// The exit code of a lockstep failure.
constexpr int kLockstepExitCode = 16;
// The state request of a network game that is over (the end flag of the header).
constexpr int32_t kNetworkGameOverRequest = 18;

// A growable block of bytes that reports a failed allocation instead of throwing.
class ByteBlockClass {
public:
    ByteBlockClass() = default;
    ~ByteBlockClass();
    ByteBlockClass(const ByteBlockClass&) = delete;
    ByteBlockClass& operator=(const ByteBlockClass&) = delete;

    // The bytes go in front of the block's content; 0 when the memory ran out (the block is
    // left as it was).
    int InsertFront(const uint8_t* bytes, uint32_t count);
    // The bytes replace the content; 0 when the memory ran out (the block is then empty).
    int Assign(const uint8_t* bytes, uint32_t count);
    // The bytes after the content; 0 when the memory ran out (the block is left as it was).
    int Append(const uint8_t* bytes, uint32_t count);
    void Clear();

    const uint8_t* Data() const { return data_; }
    uint32_t Length() const { return length_; }

private:
    uint8_t* data_ = nullptr;
    uint32_t length_ = 0;
};

// One player's store: a bundle that arrived for the next turn, and the commands of his
// bundle of the current turn, which wait for the replay after the turn wait.
class TurnBundleEntryClass : public ObjectBaseClass {
public:
    explicit TurnBundleEntryClass(uint32_t playerId) : playerId(playerId) {}

    uint32_t playerId = 0;
    ByteBlockClass storedBundle; // empty: none stored
    // The queued messages of this turn's bundle in the order the sender queued them (the
    // header left out), and the turn they belong to (0: none).
    ByteBlockClass turnCommands;
    uint32_t commandsTurn = 0;
};

// The owning list of entries, with the outgoing bundle and the incoming copy.
class TurnBundleClass : public PtrListClass {
public:
    // One entry per player id, in the given order.
    TurnBundleClass(const uint32_t* playerIds, int count);
    // Deletes the entries (and what they store).
    ~TurnBundleClass();
    TurnBundleClass(const TurnBundleClass&) = delete;
    TurnBundleClass& operator=(const TurnBundleClass&) = delete;

    // A copy of the message in front of the outgoing bundle. A message that cannot be kept
    // would leave this machine without a command the others apply: a lockstep failure.
    void QueueMessage(const uint8_t* message, uint32_t length);
    // The same front insertion into the incoming copy.
    int CopyIncomingMessage(const uint8_t* message, uint32_t length);
    // Keeps a bundle for the next turn in the player's entry (a player without an entry: the
    // bundle is dropped); a second one for the same turn is "data sum error", and the new
    // copy replaces the old one.
    void StoreEarlyBundle(uint32_t playerId, const uint8_t* bundle, uint32_t length);
    // Every entry of a player that exists, is active, is not the local player and holds a
    // stored bundle: the bundle is handled, then the entry emptied.
    void ProcessEarlyBundles();
    // The outgoing bundle and the incoming copy freed.
    void EndTurn();
    TurnBundleEntryClass* FindEntry(uint32_t playerId) const;

    // The header in front of the outgoing bundle, then the bundle to every active player
    // but this one.
    void SendTurnMessage();
    // A bundle received straight, or one stored early: the checks, then its commands kept
    // for the replay and its header applied.
    void HandleTurnBundle(uint32_t sender, const uint8_t* bundle, uint32_t length);
    // The header of a bundle (after its messages): the sender's turn counted, the turn and
    // seed checks, the host's frame rate.
    void HandleTurnHeader(uint32_t sender, uint32_t turn, uint32_t endFlag, uint32_t halfFrameRate,
                          uint32_t seed);
    // The answer to a resend request of the current turn: the outgoing bundle again.
    void ResendTurnBundle(uint32_t player, uint32_t turn);

    // The turn step of the play screen: theTurnNumber + 1, SendTurnMessage, the local
    // player's turn counted, ProcessEarlyBundles, the wait until every active player is at
    // the turn, the replay of every player's commands in player-list order, EndTurn. The
    // wait ends early when the session closes or a quit is posted (a lockstep failure).
    void RunTurn();
    // The replay of the turn's commands: for every player in player-list order, the local
    // player's from the outgoing bundle and every other's from his entry.
    void ReplayTurnCommands();

    ByteBlockClass outgoing; // newest first, the header in front once sent
    ByteBlockClass incoming; // the bundle being handled, in the order it is applied
};

// How long the network start waits for every player to start.
constexpr uint32_t kStartWaitMilliseconds = 60000;

// The network start of the play screen's first step: the local player marked started, the
// session's new game, theTurnNumber 0, then the wait until every active player has started.
// The wait ends when the session closes or a quit is posted, and after kStartWaitMilliseconds:
// then a message says so, the session's game stops and the network game ends to the main
// menu (state 18 with neither outcome).
void RunNetworkStart();

// A lockstep check failed: the text in a message box, a quit with exit code 16.
void LockstepFailure(const std::string& text);

// The bundle of the running network game; made when the lobby creates the network players.
extern TurnBundleClass* theTurnBundle;
