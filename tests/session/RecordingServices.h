// Stand-ins for the services the network session calls: every call is recorded as one line
// ("OnClick 2 100 -2"), the line also goes to a callback when one is set (the peer program
// prints them), and the answers the session asks for come from fields. Each installs itself
// for its lifetime.
#pragma once

#include "net/session/NetworkServices.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The lines of all three services go into one log, in the order of the calls.
class CallLog {
public:
    // May be called from the test thread and from receive threads at once. The line is stored
    // under the lock, but the callback runs after the lock is released, so it may itself call
    // Lines, Clear or Add; the mutex is not recursive. Callbacks of two threads can therefore
    // overlap.
    void Add(const std::string& line)
    {
        // A copy of the callback taken under the lock; it stays empty when none is set, and the
        // call below is skipped.
        std::function<void(const std::string&)> tell;
        {
            std::lock_guard<std::mutex> hold(lock_);
            lines_.push_back(line);
            tell = onLine;
        }
        if (tell) {
            tell(line);
        }
    }
    // Returns a copy, since a reference would be read after the lock is gone, while another thread
    // may be adding lines.
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> hold(lock_);
        return lines_;
    }
    // Drops the lines and keeps the callback, so a test can start a new phase with exact
    // comparisons.
    void Clear()
    {
        std::lock_guard<std::mutex> hold(lock_);
        lines_.clear();
    }

    // Set directly, without the lock that Add holds when it reads it. Set it before any thread
    // starts to record.
    std::function<void(const std::string&)> onLine;

private:
    // Mutable because the const Lines has to lock it too.
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

namespace detail {
// Strings match this overload exactly and go into the line unchanged, without quotes, so a text
// with blanks looks like several values.
inline std::string Piece(const std::string& text)
{
    return text;
}
// Takes the numbers. Signed ones keep their sign, so a kind of -1 is written as -1.
template <class T> std::string Piece(T value)
{
    return std::to_string(value);
}
template <class... A> std::string Join(A... args)
{
    // Puts one blank before each value: 2, 100 and -2 give " 2 100 -2". The empty string at the
    // end of the fold makes a call without values give an empty text, so such a line is just the
    // name.
    return ((" " + Piece(args)) + ... + std::string());
}
} // namespace detail

// Makes a log line of each player command the session hands on: the method's name, the sender,
// then the values in the order of the parameters. The gate tests compare these lines word for
// word, so a change to a name or an order here must be made there too.
class RecordingCommands : public NetworkCommandsClass {
public:
    // The initialiser saves the old global before the body overwrites it. The log is held by
    // reference and must outlive this object.
    explicit RecordingCommands(CallLog& log) : log_(log), saved_(theNetworkCommands)
    {
        theNetworkCommands = this;
    }
    // Puts back what was installed before. Recorders that overlap must therefore end in the
    // reverse order of their creation.
    ~RecordingCommands() override { theNetworkCommands = saved_; }

    void OnBoxSelect(uint32_t sender, int32_t x0, int32_t y0, int32_t x1, int32_t y1) override
    {
        Record("OnBoxSelect", sender, x0, y0, x1, y1);
    }
    void OnBoxSelectToggle(uint32_t sender, int32_t x0, int32_t y0, int32_t x1, int32_t y1) override
    {
        Record("OnBoxSelectToggle", sender, x0, y0, x1, y1);
    }
    void OnClick(uint32_t sender, int32_t x, int32_t y) override { Record("OnClick", sender, x, y); }
    void OnBuildItemClick(uint32_t sender, int16_t category, int16_t kind) override
    {
        Record("OnBuildItemClick", sender, category, kind);
    }
    void OnBuildItemCancel(uint32_t sender, int16_t category, int16_t kind) override
    {
        Record("OnBuildItemCancel", sender, category, kind);
    }
    void OnPlaceBuilding(uint32_t sender, int32_t x, int32_t y, int32_t column, int32_t row) override
    {
        Record("OnPlaceBuilding", sender, x, y, column, row);
    }
    // The cell comes first and the point second, the other way round from OnPlaceBuilding.
    void OnCursorPosition(uint32_t sender, int32_t column, int32_t row, int32_t x, int32_t y) override
    {
        Record("OnCursorPosition", sender, column, row, x, y);
    }
    void OnCancelPlacement(uint32_t sender) override { Record("OnCancelPlacement", sender); }
    void OnAirDrop(uint32_t sender, int32_t column, int32_t row) override
    {
        Record("OnAirDrop", sender, column, row);
    }
    void OnCancelTarget(uint32_t sender) override { Record("OnCancelTarget", sender); }
    void OnRepairModeOn(uint32_t sender) override { Record("OnRepairModeOn", sender); }
    void OnRepairModeOff(uint32_t sender) override { Record("OnRepairModeOff", sender); }
    void OnSellModeOn(uint32_t sender) override { Record("OnSellModeOn", sender); }
    void OnSellModeOff(uint32_t sender) override { Record("OnSellModeOff", sender); }
    void OnEndForAll(uint32_t sender) override { Record("OnEndForAll", sender); }
    void OnAttackPosition(uint32_t sender, int32_t x, int32_t y) override
    {
        Record("OnAttackPosition", sender, x, y);
    }
    void OnStoreGroup(uint32_t sender, int16_t group) override { Record("OnStoreGroup", sender, group); }
    void OnRecallGroup(uint32_t sender, int16_t group) override { Record("OnRecallGroup", sender, group); }
    void OnScatter(uint32_t sender) override { Record("OnScatter", sender); }
    void OnSelectAllUnits(uint32_t sender) override { Record("OnSelectAllUnits", sender); }
    void OnSelectInfantry(uint32_t sender) override { Record("OnSelectInfantry", sender); }
    void OnSelectVehicles(uint32_t sender) override { Record("OnSelectVehicles", sender); }
    void OnSelectAircraft(uint32_t sender) override { Record("OnSelectAircraft", sender); }
    void OnSelectShips(uint32_t sender) override { Record("OnSelectShips", sender); }
    void OnSelectSameKind(uint32_t sender) override { Record("OnSelectSameKind", sender); }
    void OnSelectInView(uint32_t sender, int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                        int32_t lastRow) override
    {
        Record("OnSelectInView", sender, firstColumn, firstRow, lastColumn, lastRow);
    }
    void OnDeselectAll(uint32_t sender) override { Record("OnDeselectAll", sender); }
    void OnDeselectAt(uint32_t sender, int32_t x, int32_t y) override
    {
        Record("OnDeselectAt", sender, x, y);
    }
    void OnToggleSelect(uint32_t sender, int32_t x, int32_t y) override
    {
        Record("OnToggleSelect", sender, x, y);
    }
    // The state stands before the position, so "OnWaypoint 7 1 2 3" is state 1 at 2, 3.
    void OnWaypoint(uint32_t sender, uint32_t state, int32_t x, int32_t y) override
    {
        Record("OnWaypoint", sender, state, x, y);
    }
    void OnPatrol(uint32_t sender, int32_t x, int32_t y) override { Record("OnPatrol", sender, x, y); }
    void OnStop(uint32_t sender) override { Record("OnStop", sender); }
    void OnHold(uint32_t sender) override { Record("OnHold", sender); }
    void OnAttackMove(uint32_t sender, int32_t x, int32_t y) override
    {
        Record("OnAttackMove", sender, x, y);
    }

private:
    // The name is joined to a std::string, so the sum is one too. CallLog does the locking, and
    // nothing here needs a lock of its own.
    template <class... A> void Record(const char* name, A... args) { log_.Add(name + detail::Join(args...)); }
    CallLog& log_;
    NetworkCommandsClass* saved_;
};

// Besides recording, this one answers the session's questions from its public fields and keeps the
// bytes of queued messages and bundles, which a log line could not show.
class RecordingGame : public NetworkGameServicesClass {
public:
    explicit RecordingGame(CallLog& log) : log_(log), saved_(theNetworkGameServices)
    {
        theNetworkGameServices = this;
    }
    ~RecordingGame() override { theNetworkGameServices = saved_; }

    void SetPlayerReady(uint32_t player) override { Record("SetPlayerReady", player); }
    // Questions leave no line in the log, here and in the two counting and listing methods below.
    // Otherwise they would disturb the tests that compare the whole log.
    int AreAllPlayersReady() override { return allReady; }
    void SetPlayerStarted(uint32_t player) override { Record("SetPlayerStarted", player); }
    void SetPlayerLeft(uint32_t player) override { Record("SetPlayerLeft", player); }
    void SetAllPlayersLeft() override { Record("SetAllPlayersLeft"); }
    // Returned as set; a defeat or a leaving player does not lower it, so the test must choose the
    // number that holds afterwards.
    int CountActivePlayers() override { return activePlayers; }
    // Replaces what the caller's list held instead of adding to it.
    void GetInactivePlayers(std::vector<uint32_t>& players) override { players = inactive; }
    // Copies the bytes, so the caller's buffer need not last. No line is recorded; tests compare
    // the queued field instead.
    void QueueMessage(const uint8_t* message, uint32_t length) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        queued.emplace_back(message, message + length);
    }
    void HandleTurnBundle(uint32_t sender, const uint8_t* bundle, uint32_t length) override
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            // The whole bundle is kept here, while the log line gives just its sender and length.
            // The lock is released before Record, so a log callback may call Bundles without
            // blocking itself.
            bundles_.emplace_back(sender, std::vector<uint8_t>(bundle, bundle + length));
        }
        Record("HandleTurnBundle", sender, length);
    }
    // The bundles received straight, with their senders, in the order they came.
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> Bundles()
    {
        // Copied under the lock, as a receive thread may be adding a bundle at the same time.
        std::lock_guard<std::mutex> hold(lock_);
        return bundles_;
    }
    void HandleTurnHeader(uint32_t sender, const TurnHeaderValues& h) override
    {
        // Written in the order turn, end flag, bundle length, half frame rate, seed, for example
        // "HandleTurnHeader 3 5 1 36 18 48879" with sender 3.
        Record("HandleTurnHeader", sender, h.turn, h.endFlag, h.bundleLength, h.halfFrameRate, h.seed);
    }
    void OnFirstAck(uint32_t sender, uint32_t turn) override { Record("OnFirstAck", sender, turn); }
    void OnFirstAckQuery(uint32_t sender, uint32_t turn) override { Record("OnFirstAckQuery", sender, turn); }
    void OnSecondAck(uint32_t sender, uint32_t turn) override { Record("OnSecondAck", sender, turn); }
    void OnSecondAckQuery(uint32_t sender, uint32_t turn) override
    {
        Record("OnSecondAckQuery", sender, turn);
    }
    void OnResendRequest(uint32_t sender, uint32_t turn) override { Record("OnResendRequest", sender, turn); }
    void OnPlayerDefeated(uint32_t sender, const std::string& name, int32_t side, uint8_t colour) override
    {
        // The colour is a single byte; the cast makes it plain that it is written as a number and
        // not as a character.
        Record("OnPlayerDefeated", sender, name, side, static_cast<int>(colour));
    }
    void ShowChat(uint32_t sender, const std::string& text) override { Record("ShowChat", sender, text); }
    void OnTeamChoice(uint32_t sender, uint32_t other, uint32_t state) override
    {
        Record("OnTeamChoice", sender, other, state);
    }
    void OnAllianceState(uint32_t sender, uint32_t a, uint32_t b, uint32_t flag) override
    {
        Record("OnAllianceState", sender, a, b, flag);
    }
    void UpdateSpeedSliders() override { Record("UpdateSpeedSliders"); }

    // Zero by default, so a ready message does not end the receive loop until a test sets this.
    int allReady = 0;
    // Two by default, so one defeat or one leaving player does not stop a running game; the
    // session stops it when the answer is 1.
    int activePlayers = 2;
    std::vector<uint32_t> inactive;
    // One entry for each queued message, in the order of the calls. It is filled under the lock
    // but read directly, so read it when no other thread is queuing.
    std::vector<std::vector<uint8_t>> queued;

private:
    template <class... A> void Record(const char* name, A... args) { log_.Add(name + detail::Join(args...)); }
    CallLog& log_;
    NetworkGameServicesClass* saved_;
    // Guards the queued messages and the bundles. The log has its own lock, and the two are not
    // held together.
    std::mutex lock_;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> bundles_;
};

// Records what the session tells the set-up screen's player list and chat. It has no answers to
// give, so the log lines are all it leaves behind.
class RecordingLobby : public NetworkLobbyServicesClass {
public:
    explicit RecordingLobby(CallLog& log) : log_(log), saved_(theNetworkLobbyServices)
    {
        theNetworkLobbyServices = this;
    }
    ~RecordingLobby() override { theNetworkLobbyServices = saved_; }

    void AddRemotePlayer(uint32_t player, const std::string& name) override
    {
        Record("AddRemotePlayer", player, name);
    }
    void RemovePlayer(uint32_t player) override { Record("RemovePlayer", player); }
    void AddChatText(const std::string& text) override { Record("AddChatText", text); }
    void SetStartMark() override { Record("SetStartMark"); }
    // The army comes before the colour: "SetPlayerSlotChoicesById 4 7 3" is player 4 with army 7
    // and colour 3.
    void SetPlayerSlotChoicesById(uint32_t player, uint16_t armyId, uint16_t colourId) override
    {
        Record("SetPlayerSlotChoicesById", player, armyId, colourId);
    }
    void SendOwnSlotChoices() override { Record("SendOwnSlotChoices"); }
    void AddReturningPlayer(uint32_t player, const std::string& name, int32_t side, uint8_t colour) override
    {
        Record("AddReturningPlayer", player, name, side, static_cast<int>(colour));
    }
    void ClearLobby() override { Record("ClearLobby"); }
    void CreateNetworkPlayers() override { Record("CreateNetworkPlayers"); }

private:
    template <class... A> void Record(const char* name, A... args) { log_.Add(name + detail::Join(args...)); }
    CallLog& log_;
    NetworkLobbyServicesClass* saved_;
};

// All three over one log.
struct RecordingServices {
    // Must stay first: the three recorders keep a reference to it, and as the first member it is
    // built before them and destroyed after them.
    CallLog log;
    // Each recorder replaces a different global, so the order of these three among themselves does
    // not matter.
    RecordingGame game{log};
    RecordingCommands commands{log};
    RecordingLobby lobby{log};
};

} // namespace test
