// The network session: the dispatch gate table of every code (straight and from a bundle,
// with and without a running game and a set-up screen), which messages end the receive
// loop, the range checks made before a handler runs, the system messages, the new-game
// reset, the senders, and the receive thread on two sessions linked over 127.0.0.1.
#include "net/session/NetworkSession.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "net/session/GameMessages.h"
#include "session/RecordingServices.h"
#include "support/NetPeers.h"
#include "support/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

// The gate only asks whether a set-up screen exists; nothing is called on it.
ScreenClass* FakeSetUpScreen()
{
    // The address only has to be non-null and to outlive the test. A static gives the same valid
    // address on each call, so no real screen needs to be built.
    static int placeholder;
    return reinterpret_cast<ScreenClass*>(&placeholder);
}

// The settings and screens a dispatch may change, restored after each test.
class SessionTest : public ::testing::Test {
protected:
    // Returns a copy taken under the log's lock, so a test can look at it while a receive thread
    // goes on recording.
    std::vector<std::string> Lines() const { return services.log.Lines(); }

    test::ScopedGlobal<int16_t> speed_{theGameSpeed};
    test::ScopedGlobal<int16_t> requested_{theRequestedGameSpeed};
    test::ScopedGlobal<int32_t> mission_{theMissionNumber};
    test::ScopedGlobal<int32_t> map_{theMapNumber};
    test::ScopedGlobal<int32_t> corner_{theStartCornerIndex};
    test::ScopedGlobal<int32_t> units_{theNetworkStartUnits};
    test::ScopedGlobal<int32_t> money_{theStartMoney};
    test::ScopedGlobal<int32_t> halfRate_{theHalfFrameRate};
    test::ScopedGlobal<ScreenClass*> setUp_{theNetworkSetUpScreen};
    // Declared after the saved globals and before the session. Members are destroyed in reverse,
    // so the session goes first while the recorders are still installed, then the recorders, then
    // the globals get their old values back.
    test::RecordingServices services;
    NetworkSessionClass session;
};

// The gates as the message table gives them: G while the game runs, U while the set-up
// screen exists, - always, x never; then whether the message ends the receive loop and the
// call it makes.
struct GateCase {
    // Also names the row in failure texts, through MessageCodeText.
    uint32_t code;
    char direct;
    char bundle;
    // The expected return value of a straight DispatchMessage, 1 for true. It counts only when the
    // gate holds; a closed gate must give 0.
    bool ends;
    // The line expected in the call log, with 7 as the sender. Null for a row where no particular
    // call is checked, which leaves just the return value to test.
    const char* call;
    // The packed message with its code, handed unchanged to both dispatch functions.
    Bytes message;
};

// Short name that keeps a table row on one line. The text is empty by default, for the codes that
// carry none.
Bytes M(uint32_t code, std::initializer_list<int32_t> values, const std::string& text = {})
{
    return PackMessage(code, values, text);
}

// clang-format off
const GateCase kGates[] = {
    {0x44, 'U', 'U', false, "AddChatText Ann>hi", M(0x44, {}, "Ann>hi")},
    {0x55, '-', '-', true, "SetPlayerReady 7", M(0x55, {})},
    {0x66, 'U', 'U', false, "SetStartMark", M(0x66, {1000, 3, 6, 9900, 2, -5})},
    {0x77, '-', '-', true, nullptr, M(0x77, {5, 0, 36, 18, 48879})},
    {0x80, '-', '-', false, nullptr, M(0x80, {})},
    {0x85, 'U', 'U', false, "SetPlayerSlotChoicesById 4 7 3", M(0x85, {4, 7, 3})},
    {0x90, 'G', 'G', false, "OnBoxSelect 7 1 2 3 4", M(0x90, {1, 2, 3, 4})},
    {0x91, 'G', 'G', false, "OnClick 7 100 -2", M(0x91, {100, -2})},
    {0x92, 'G', 'G', false, "OnBuildItemClick 7 3 -1", M(0x92, {3, -1})},
    {0x93, 'G', 'G', false, "OnBuildItemCancel 7 3 9", M(0x93, {3, 9})},
    {0x94, 'G', 'G', false, "OnPlaceBuilding 7 10 20 1 2", M(0x94, {10, 20, 1, 2})},
    {0x95, 'G', 'G', false, "OnCursorPosition 7 1 2 10 20", M(0x95, {1, 2, 10, 20})},
    {0x96, 'G', 'G', false, "OnCancelPlacement 7", M(0x96, {})},
    {0x97, 'G', 'G', false, "OnAirDrop 7 5 6", M(0x97, {5, 6})},
    {0x98, 'G', 'G', false, "OnCancelTarget 7", M(0x98, {})},
    {0x99, 'G', 'G', false, "OnRepairModeOn 7", M(0x99, {})},
    {0x100, 'G', 'G', false, "OnRepairModeOff 7", M(0x100, {})},
    {0x101, 'G', 'G', false, "OnSellModeOn 7", M(0x101, {})},
    {0x102, 'G', 'G', false, "OnSellModeOff 7", M(0x102, {})},
    {0x103, '-', '-', true, "SetAllPlayersLeft", M(0x103, {})},
    {0x104, '-', '-', true, "OnPlayerDefeated 7 Kim 400 5", M(0x104, {400, 5}, "Kim")},
    {0x105, '-', '-', false, "OnAttackPosition 7 8 9", M(0x105, {8, 9})},
    {0x106, '-', '-', false, "OnStoreGroup 7 3", M(0x106, {3})},
    {0x107, '-', '-', false, "OnRecallGroup 7 0", M(0x107, {0})},
    {0x108, '-', '-', false, "OnScatter 7", M(0x108, {})},
    {0x109, '-', '-', false, "OnSelectAllUnits 7", M(0x109, {})},
    {0x111, '-', '-', false, "OnSelectInfantry 7", M(0x111, {})},
    {0x112, '-', '-', false, "OnSelectVehicles 7", M(0x112, {})},
    {0x113, '-', '-', false, "OnSelectAircraft 7", M(0x113, {})},
    {0x114, '-', '-', false, "OnSelectShips 7", M(0x114, {})},
    {0x115, 'G', '-', false, "UpdateSpeedSliders", M(0x115, {4})},
    {0x116, '-', '-', true, "OnPlayerDefeated 7 Lee 380 2", M(0x116, {380, 2}, "Lee")},
    {0x117, '-', '-', false, "OnSelectSameKind 7", M(0x117, {})},
    {0x118, '-', '-', false, "OnSelectInView 7 1 2 30 40", M(0x118, {1, 2, 30, 40})},
    {0x119, '-', '-', false, "OnDeselectAll 7", M(0x119, {})},
    {0x120, '-', '-', false, "OnDeselectAt 7 5 5", M(0x120, {5, 5})},
    {0x121, 'G', 'G', false, "OnBoxSelectToggle 7 4 3 2 1", M(0x121, {4, 3, 2, 1})},
    {0x122, 'G', 'G', false, "OnToggleSelect 7 6 7", M(0x122, {6, 7})},
    {0x123, '-', '-', true, "SetPlayerStarted 7", M(0x123, {})},
    {0x124, 'G', 'x', true, "OnFirstAck 7 12", M(0x124, {12})},
    {0x125, 'G', 'x', true, "OnResendRequest 7 12", M(0x125, {12})},
    {0x126, 'G', 'x', true, "OnFirstAckQuery 7 12", M(0x126, {12})},
    {0x127, 'G', 'x', true, "OnSecondAck 7 12", M(0x127, {12})},
    {0x128, 'G', 'x', true, "OnSecondAckQuery 7 12", M(0x128, {12})},
    {0x129, 'x', '-', false, "ShowChat 7 gg", M(0x129, {}, "gg")},
    {0x130, 'x', '-', false, "OnWaypoint 7 1 2 3", M(0x130, {1, 2, 3})},
    {0x131, 'x', '-', false, "OnPatrol 7 2 3", M(0x131, {2, 3})},
    {0x132, 'x', '-', false, "OnStop 7", M(0x132, {})},
    {0x133, 'x', '-', false, "OnHold 7", M(0x133, {})},
    {0x134, 'x', '-', false, "OnAttackMove 7 3 4", M(0x134, {3, 4})},
    {0x135, 'x', '-', false, "OnTeamChoice 7 2 1", M(0x135, {2, 1})},
    {0x136, 'x', '-', false, "OnAllianceState 7 1 2 1", M(0x136, {1, 2, 1})},
};
// clang-format on

bool Holds(char gate, bool running, bool setUp)
{
    // The letter x matches none of the three terms and so gives false in each state. For example
    // 0x124 is G straight and x in a bundle: it acts straight in a running game and is ignored
    // from a bundle even then.
    return gate == '-' || (gate == 'G' && running) || (gate == 'U' && setUp);
}

// Compares whole lines, so "OnStop 7" is not found inside a longer line.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Sends each row through all eight combinations of game, set-up screen and route. Both directions
// are checked: the call appears when the gate holds, and nothing at all is recorded when it does
// not.
TEST_F(SessionTest, EveryCodeActsOnlyWhenItsGateHolds)
{
    // Pins the size of the table, so a row lost or added by accident is noticed. A new message
    // code needs its row here and a new count.
    ASSERT_EQ(std::size(kGates), 52u);
    // The row for 0x55 expects the loop to end, and a ready message does that only when the game
    // service answers that all are ready.
    services.game.allReady = 1;
    for (const GateCase& c : kGates) {
        ASSERT_FALSE(c.message.empty()) << MessageCodeText(c.code);
        // Bit 0 is the running game, bit 1 the set-up screen and bit 2 the bundle route. State 5,
        // for example, is a message from a bundle while the game runs and no set-up screen exists.
        for (int state = 0; state < 8; ++state) {
            const bool running = state & 1, setUp = state & 2, fromBundle = state & 4;
            // Flag and screen are set afresh for each state, so nothing a previous dispatch
            // changed can leak into the next one.
            session.gameRunningFlag = running ? 1 : 0;
            theNetworkSetUpScreen = setUp ? FakeSetUpScreen() : nullptr;
            services.log.Clear();
            const auto length = static_cast<uint32_t>(c.message.size());
            // Stays 0 on the bundle route, where no result is taken. The last check of the loop
            // therefore expects 0 for each message from a bundle.
            int ends = 0;
            if (fromBundle) {
                session.DispatchBundleMessage(c.message.data(), length, 7);
            } else {
                ends = session.DispatchMessage(c.message.data(), length, 7);
            }
            // Picks the gate letter of the route. 0x115 has G straight and - in a bundle, so
            // without a running game it is ignored in state 0 and acts in state 4.
            const bool acts = Holds(fromBundle ? c.bundle : c.direct, running, setUp);
            const std::string where = MessageCodeText(c.code) +
                                      (fromBundle ? " from a bundle" : " straight") +
                                      (running ? ", game running" : "") + (setUp ? ", set-up screen" : "");
            if (c.call) {
                // Looks for the line among the others instead of comparing the whole log, because
                // one message may make more than one call: 0x66 records SetStartMark and then
                // UpdateSpeedSliders.
                EXPECT_EQ(Contains(Lines(), c.call), acts)
                    << where << ": " << ::testing::PrintToString(Lines());
            }
            if (!acts) {
                // Stricter than the check above: a closed gate must suppress side calls too, not
                // just the one named in the row.
                EXPECT_TRUE(Lines().empty()) << where << ": " << ::testing::PrintToString(Lines());
            }
            EXPECT_EQ(ends, !fromBundle && acts && c.ends ? 1 : 0) << where;
        }
    }
}

// The same code takes two ways: straight it is the start of a whole bundle and goes on with its
// length, inside a bundle it is just a header and its five values are handed over.
TEST_F(SessionTest, TurnHeadersGoToTheBundleStraightAndToTheHeaderCheckInside)
{
    // The values are turn 5, end flag 1, bundle length 36, half frame rate 18 and seed 48879. The
    // length equals the header's own size, so this is a complete bundle with no messages after the
    // header.
    const Bytes header = PackMessage(MsgTurnHeader, {5, 1, 36, 18, 48879});
    EXPECT_EQ(session.DispatchMessage(header.data(), 36, 3), 1);
    session.DispatchBundleMessage(header.data(), 36, 3);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"HandleTurnBundle 3 36", "HandleTurnHeader 3 5 1 36 18 48879"}));
    // A bundle shorter than its header is refused, not read as one.
    services.log.Clear();
    ::testing::internal::CaptureStderr();
    // One byte short of the layout. The result is 0, so the refused bundle does not end the
    // receive loop as the full one did.
    EXPECT_EQ(session.DispatchMessage(header.data(), 35, 3), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Lines().empty());
    EXPECT_NE(said.find("MsgTurnHeader of 35 bytes is shorter than its 36-byte layout"), std::string::npos)
        << said;
}

// Both dispatches carry the same message; what differs is the answer of the game service. The
// return value and AreAllPlayersReady must agree, at 0 first and at 1 once the last player is
// ready.
TEST_F(SessionTest, ReadyEndsTheLoopOnlyWhenEveryoneIsReady)
{
    const Bytes ready = PackMessage(MsgReady, {});
    services.game.allReady = 0;
    EXPECT_EQ(session.DispatchMessage(ready.data(), 4, 2), 0);
    EXPECT_EQ(session.AreAllPlayersReady(), 0);
    services.game.allReady = 1;
    EXPECT_EQ(session.DispatchMessage(ready.data(), 4, 3), 1);
    EXPECT_EQ(session.AreAllPlayersReady(), 1);
}

TEST_F(SessionTest, GameSettingsAreStoredAndChecked)
{
    // Opens the gate of the settings message, so that a refusal further down can come only from
    // the range checks.
    theNetworkSetUpScreen = FakeSetUpScreen();
    // In the order mission, corner, units, money, map, speed. These values also serve as the
    // baseline that the bad messages below must leave untouched.
    const Bytes good = PackMessage(MsgGameSettings, {1000, 3, 6, 9900, 2, -5});
    EXPECT_EQ(session.DispatchMessage(good.data(), 26, 1), 0);
    EXPECT_EQ(theMissionNumber, 1000);
    EXPECT_EQ(theStartCornerIndex, 3);
    EXPECT_EQ(theNetworkStartUnits, 6);
    EXPECT_EQ(theStartMoney, 9900);
    EXPECT_EQ(theMapNumber, 2);
    EXPECT_EQ(theGameSpeed, -5);
    // Both speeds are written: the one in force and the one requested.
    EXPECT_EQ(theRequestedGameSpeed, -5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SetStartMark", "UpdateSpeedSliders"}));

    struct Case {
        const char* name;
        // The braces below initialise this member directly, so the lists' backing arrays live as
        // long as kBad. A constructor or a later assignment would leave the list pointing at a
        // dead array.
        std::initializer_list<int32_t> values;
    };
    // Each row breaks a limit, mostly by the smallest step: money 9900 passed above and 9901 must
    // fail, and the speed must stay within -10 to 10. The other values are harmless, so the
    // refusal can be traced to the one named.
    const Case kBad[] = {
        {"corner 8", {1000, 8, 6, 9900, 2, 0}},    {"corner -1", {1000, -1, 6, 9900, 2, 0}},
        {"no start units", {1000, 0, 0, 0, 2, 0}}, {"seven units", {1000, 0, 7, 0, 2, 0}},
        {"money 9901", {1000, 0, 1, 9901, 2, 0}},  {"money -100", {1000, 0, 1, -100, 2, 0}},
        {"speed 11", {1000, 0, 1, 0, 2, 11}},      {"speed -11", {1000, 0, 1, 0, 2, -11}},
    };
    for (const Case& c : kBad) {
        services.log.Clear();
        const Bytes bad = PackMessage(MsgGameSettings, c.values);
        ::testing::internal::CaptureStderr();
        session.DispatchMessage(bad.data(), 26, 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Lines().empty()) << c.name;
        // No bad row carries corner 3 or speed -5, so storing a row even in part, before a later
        // value is found bad, would show up here.
        EXPECT_EQ(theStartCornerIndex, 3) << c.name << ": nothing of it is stored";
        EXPECT_EQ(theGameSpeed, -5) << c.name;
        EXPECT_NE(said.find("from player 1 was dropped: MsgGameSettings carries"), std::string::npos) << said;
    }
}

// Values just outside the limits, sent by both routes. The gate table holds accepted neighbours:
// groups 0 and 3 and slot item 7.
TEST_F(SessionTest, GroupsSpeedsAndSlotItemsOutOfRangeAreDropped)
{
    // Slot messages need the set-up screen and a straight speed message needs the running game.
    // With both present no gate can be the reason why a message is dropped.
    theNetworkSetUpScreen = FakeSetUpScreen();
    session.gameRunningFlag = 1;
    const Bytes kBad[] = {
        PackMessage(MsgStoreGroup, {4}),     PackMessage(MsgRecallGroup, {-1}),
        PackMessage(MsgGameSpeed, {11}),     PackMessage(MsgGameSpeed, {-11}),
        PackMessage(MsgSlotInfo, {2, 8, 0}), PackMessage(MsgSlotInfo, {2, 0, 8}),
    };
    // Whatever the speed is at this point, it must be the same after all the bad messages.
    const int16_t speed = theGameSpeed;
    ::testing::internal::CaptureStderr();
    for (const Bytes& bad : kBad) {
        session.DispatchMessage(bad.data(), static_cast<uint32_t>(bad.size()), 2);
        session.DispatchBundleMessage(bad.data(), static_cast<uint32_t>(bad.size()), 2);
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
    EXPECT_EQ(theGameSpeed, speed);
    // The highest speed that is accepted, in ten bytes: four of code, four of length and two of
    // value. It shows that the limit itself is still in range.
    const Bytes speed10 = PackMessage(MsgGameSpeed, {10});
    session.DispatchMessage(speed10.data(), 10, 2);
    EXPECT_EQ(theGameSpeed, 10);
    EXPECT_EQ(theRequestedGameSpeed, 10);
}

// These messages are malformed in their bytes, not in their values, so they are written out by
// hand instead of being packed.
TEST_F(SessionTest, ShortAndUnknownMessagesAreDroppedAndTheSenderNamed)
{
    // Flag and screen open the gates of the click and the lobby chat. Otherwise those two could be
    // ignored without their layout being looked at.
    session.gameRunningFlag = 1;
    theNetworkSetUpScreen = FakeSetUpScreen();
    // Codes and lengths are little-endian: 0x10, 0x01 reads as 0x110, which lies in the gap
    // between 0x109 and 0x111. The click claims 16 bytes and has 12; the chat claims a text of 200
    // bytes and has 3, counting the closing zero.
    const Bytes kBad[] = {
        {0x91, 0, 0, 0, 16, 0, 0, 0, 1, 0, 0, 0},          // a click cut short
        {0x44, 0, 0, 0, 200, 0, 'h', 'i', 0},              // a text past the end
        {0x04, 0x01, 0, 0, 16, 0, 0, 0, 1, 0, 0x90, 0x01}, // a defeat without side and name
        {0x10, 0x01, 0, 0},                                // no such code
        {0x77, 0, 0, 0},                                   // a bundle of nothing
    };
    ::testing::internal::CaptureStderr();
    for (const Bytes& bad : kBad) {
        // A dropped message must return 0 even where a good one of its code ends the loop, as 0x77
        // and 0x104 do. A broken message thus does not stop the receiving.
        EXPECT_EQ(session.DispatchMessage(bad.data(), static_cast<uint32_t>(bad.size()), 9), 0);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
    EXPECT_NE(said.find("a message of 12 bytes from player 9 was dropped: MsgClick of 12 bytes is shorter"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("MsgLobbyChat holds a text of 200 bytes but only 3 follow"), std::string::npos)
        << said;
    EXPECT_NE(said.find("unknown code 0x110"), std::string::npos) << said;
}

TEST_F(SessionTest, SystemMessagesReachTheLobbyAndThePlayerList)
{
    platform::NetMessage created;
    created.system = platform::NetSystem::PlayerCreated;
    created.player = 4;
    created.name = "Dan";
    // A copy, so both events concern player 4 and differ just in their kind.
    platform::NetMessage destroyed = created;
    destroyed.system = platform::NetSystem::PlayerDestroyed;
    platform::NetMessage host;
    host.system = platform::NetSystem::HostChanged;

    // Outside set-up and games nothing is told.
    session.HandleSystemMessage(created);
    session.HandleSystemMessage(destroyed);
    EXPECT_TRUE(Lines().empty());

    theNetworkSetUpScreen = FakeSetUpScreen();
    session.HandleSystemMessage(created);
    // Three players are left, more than the one at which a running game would be stopped.
    services.game.activePlayers = 3;
    session.HandleSystemMessage(destroyed);
    // A leaving player is reported twice: the lobby drops the row first, then the game service
    // marks the player as left.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"AddRemotePlayer 4 Dan", "RemovePlayer 4", "SetPlayerLeft 4"}));

    // A player made while a game runs gets no row; the last but one leaving stops the game.
    services.log.Clear();
    theNetworkSetUpScreen = nullptr;
    session.gameRunningFlag = 1;
    session.HandleSystemMessage(created);
    EXPECT_TRUE(Lines().empty());
    // The recorder does not count down by itself; this is its answer after the player has gone.
    // With two left the game goes on, with one left it stops.
    services.game.activePlayers = 2;
    session.HandleSystemMessage(destroyed);
    EXPECT_EQ(session.gameRunningFlag, 1);
    services.game.activePlayers = 1;
    session.HandleSystemMessage(destroyed);
    EXPECT_EQ(session.gameRunningFlag, 0);

    // By now there is neither a set-up screen nor a running game, so this also shows that a host
    // change is taken in when the player events are ignored.
    EXPECT_EQ(session.hostFlag, 0);
    session.HandleSystemMessage(host);
    EXPECT_EQ(session.hostFlag, 1);
}

TEST_F(SessionTest, TheLastButOneDefeatStopsTheGame)
{
    session.gameRunningFlag = 1;
    // Stands for the count after the defeat, since the recorder returns the field as it is.
    services.game.activePlayers = 1;
    const Bytes defeat = PackMessage(MsgPlayerDefeated, {400, 5}, "Kim");
    // The message both ends the receive loop, by returning 1, and clears the running flag because
    // one active player is left.
    EXPECT_EQ(session.DispatchMessage(defeat.data(), static_cast<uint32_t>(defeat.size()), 3), 1);
    EXPECT_EQ(session.gameRunningFlag, 0);
}

TEST_F(SessionTest, ANewNetworkGameStartsFromTheSameClocksAndRandomState)
{
    // These globals hold plain pointers that the reset may replace, so they are saved by hand and
    // put back at the end.
    RandomClass* savedRandom = theRandom;
    RandomClass* savedSpare = theSpareRandom;
    TickCounterClass* savedClock = theGameClock;
    TickCounterClass* savedSlow = theSlowClock;
    // One generator and one clock exist with other settings and the other two are null. That
    // covers both cases: the reset must bring existing objects to the start values and create the
    // absent ones.
    theRandom = new RandomClass(999, 3, 7);
    theSpareRandom = nullptr;
    theGameClock = nullptr;
    theSlowClock = new TickCounterClass(4);
    // Moves the generator on, so that the reset does not start from a fresh one.
    theRandom->Next();
    theNetworkSetUpScreen = FakeSetUpScreen();

    session.ResetForNewGame();
    EXPECT_EQ(theHalfFrameRate, 18);
    ASSERT_NE(theGameClock, nullptr);
    EXPECT_EQ(theGameClock->rate, 10);
    EXPECT_EQ(theSlowClock->rate, 1);
    ASSERT_NE(theSpareRandom, nullptr);
    // Read through the globals after the reset, so it does not matter whether an object was
    // replaced or set anew in place. Both generators must have the same start values.
    for (RandomClass* r : {theRandom, theSpareRandom}) {
        EXPECT_EQ(r->seed, 1);
        EXPECT_EQ(r->period, 1);
        EXPECT_EQ(r->range, 24);
    }
    EXPECT_EQ(session.gameRunningFlag, 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"ClearLobby"});

    // Deletes what the globals point to now, which may be objects made by the reset. This must
    // come before the saved pointers go back, or the saved objects would be deleted instead.
    delete theRandom;
    delete theSpareRandom;
    delete theGameClock;
    delete theSlowClock;
    theRandom = savedRandom;
    theSpareRandom = savedSpare;
    theGameClock = savedClock;
    theSlowClock = savedSlow;
}

TEST_F(SessionTest, QueuedSendersGoIntoTheBundle)
{
    // The requested speed travels: it takes effect when the turn is replayed.
    theGameSpeed = -4;
    theRequestedGameSpeed = 3;
    session.SendClick(100, -2);
    session.SendGameSpeed();
    // An empty text is still sent: it travels as its closing zero with a text length of 1, which
    // makes 8 + 2 + 1 = 11 bytes, the 0x0B below.
    session.SendChat("");
    session.SendCursorPosition(1, 2, 3, 4);
    services.game.inactive = {5, 0};
    // Makes the local player one of the two ids in the inactive list when the defeat notice is
    // queued.
    session.localPlayerId = 0;
    session.SendPlayerDefeated("Kim", 400, 5);
    // Each message is code, total length, then values, all little-endian. The defeat has 4 + 4 + 2
    // + 4 + 1 + 4 = 19 bytes, 0x13: the text length 4 counts the closing zero of Kim, the side 400
    // is 0x190, and the colour is a single byte. The speed is the requested 3, not the -4 in
    // force.
    const std::vector<Bytes> expected = {
        {0x91, 0, 0, 0, 0x10, 0, 0, 0, 0x64, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF},
        {0x15, 0x01, 0, 0, 0x0A, 0, 0, 0, 0x03, 0x00},
        {0x29, 0x01, 0, 0, 0x0B, 0, 0, 0, 0x01, 0x00, 0},
        {0x04, 0x01, 0, 0, 0x13, 0, 0, 0, 0x04, 0x00, 0x90, 0x01, 0, 0, 0x05, 'K', 'i', 'm', 0},
    };
    EXPECT_EQ(services.game.queued, expected) << "the cursor position is never sent";
}

// No CreateDirectPlay has been called, so there is no peer session to work on. Each operation must
// report that with kSessionFailed, before it looks at arguments such as the null instance.
TEST_F(SessionTest, OperationsWithoutAPeerSessionFail)
{
    uint32_t id = 0;
    std::vector<platform::NetSessionInfo> sessions;
    std::vector<platform::NetPlayerInfo> players;
    std::vector<platform::NetProvider> providers;
    EXPECT_EQ(session.IsOpen(), 0);
    EXPECT_EQ(session.HostSession("S"), kSessionFailed);
    EXPECT_EQ(session.JoinSession(nullptr), kSessionFailed);
    EXPECT_EQ(session.EnumSessions(0, sessions, 0), kSessionFailed);
    EXPECT_EQ(session.EnumPlayers(nullptr, players, 0), kSessionFailed);
    EXPECT_EQ(session.EnumConnections(providers), kSessionFailed);
    EXPECT_EQ(session.CreateLocalPlayer(id, "A"), kSessionFailed);
    EXPECT_EQ(session.DestroyLocalPlayer(1), kSessionFailed);
    EXPECT_EQ(session.ReadSessionDesc(), kSessionFailed);
    EXPECT_EQ(session.CloseSession(), kSessionFailed);
    EXPECT_EQ(session.ReceiveMessages(), kSessionFailed);
    EXPECT_EQ(session.SendReady(), kSessionFailed);
    EXPECT_EQ(session.Disconnect(), kSessionFailed);
    // The failed CreateLocalPlayer above was given the name A and must not have stored it.
    EXPECT_EQ(session.playerName, "None");
    EXPECT_TRUE(Lines().empty());
}

// The threads of this process.
int CountThreads()
{
    // Linux lists one directory per thread of the process under /proc/self/task, so the number of
    // entries is the number of threads.
    int n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        ++n;
    }
    return n;
}

// The count once it has become `expected`, or after a second: a thread that a library starts
// and ends for a moment (a name lookup's) does not count.
int CountThreadsSettled(int expected)
{
    // Polls up to 100 times, 10 ms apart, and leaves as soon as the number fits. The last count is
    // returned either way, so a failed expectation shows the real number.
    int n = CountThreads();
    for (int i = 0; i < 100 && n != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        n = CountThreads();
    }
    return n;
}

TEST_F(SessionTest, TheReceiveThreadIsNeverTwoAndStopsBeforeTheSessionGoes)
{
    // The process may already have other threads, so the checks below count from here and not from
    // one.
    const int before = CountThreads();
    EXPECT_EQ(session.CreateDirectPlay(nullptr), platform::kNetOk);
    ASSERT_TRUE(session.IsReceiveThreadRunning());
    EXPECT_EQ(CountThreadsSettled(before + 1), before + 1) << "the receive thread";
    // The set-up screen creates it a second time with the chosen address: still one receive
    // thread, beside the link thread of the initialised connection.
    const platform::NetAddress address{platform::NetProvider::Internet, "127.0.0.1:1"};
    EXPECT_EQ(session.CreateDirectPlay(&address), platform::kNetOk);
    ASSERT_TRUE(session.IsReceiveThreadRunning());
    EXPECT_EQ(CountThreadsSettled(before + 2), before + 2);
    // Starting a running thread must change nothing, however often it is asked for.
    session.StartReceiveThread();
    session.StartReceiveThread();
    EXPECT_EQ(CountThreadsSettled(before + 2), before + 2);
    EXPECT_EQ(session.ReleaseDirectPlay(), platform::kNetOk);
    EXPECT_FALSE(session.IsReceiveThreadRunning()) << "stopped before the session is released";
    EXPECT_EQ(session.IsOpen(), 0);
    // Counted at once, without the settling wait: when the release returns, both the receive
    // thread and the link thread must already have ended.
    EXPECT_EQ(CountThreads(), before);
    session.StartReceiveThread();
    // Without a session the disconnect fails, yet no receive thread may be left running after it.
    EXPECT_EQ(session.Disconnect(), kSessionFailed);
    EXPECT_FALSE(session.IsReceiveThreadRunning());
}

// Two sessions of this process linked over 127.0.0.1; both share the recording services,
// whose lines carry the sender's id.
class LinkedSessions : public SessionTest {
protected:
    // A free port is picked for each fixture and also put into the environment, so both sessions
    // and their address agree on it and test runs do not meet each other.
    LinkedSessions() : port_(test::FreeUdpPort()), portEnv_("TARNVALE_NET_PORT", std::to_string(port_)) {}

    // The order matters: the host must have its session and its player Ann before the guest
    // searches, because the guest expects to find exactly one of each. Returns void because the
    // ASSERT macros need that.
    void Open()
    {
        const platform::NetAddress address{platform::NetProvider::Internet,
                                           "127.0.0.1:" + std::to_string(port_)};
        ASSERT_EQ(host.CreateDirectPlay(&address), platform::kNetOk);
        ASSERT_EQ(host.HostSession("Game"), platform::kNetOk);
        uint32_t hostId = 0;
        ASSERT_EQ(host.CreateLocalPlayer(hostId, "Ann"), platform::kNetOk);
        ASSERT_EQ(session.CreateDirectPlay(&address), platform::kNetOk);
        std::vector<platform::NetSessionInfo> found;
        ASSERT_EQ(session.EnumSessions(100, found, 0), platform::kNetOk);
        ASSERT_EQ(found.size(), 1u);
        std::vector<platform::NetPlayerInfo> names;
        // The flag asks for the players of a session the guest has found but not yet joined.
        ASSERT_EQ(session.EnumPlayers(&found[0].instance, names, kEnumSessionPlayers), platform::kNetOk);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].name, "Ann");
        ASSERT_EQ(session.JoinSession(&found[0].instance), platform::kNetOk);
        uint32_t id = 0;
        ASSERT_EQ(session.CreateLocalPlayer(id, "Bob"), platform::kNetOk);
        // The host's player took id 1. The tests below rely on these numbers in their log lines.
        EXPECT_EQ(session.localPlayerId.load(), 2u);
        ASSERT_EQ(session.ReadSessionDesc(), platform::kNetOk);
        EXPECT_EQ(session.sessionDesc->name, "Game");
    }
    bool WaitFor(const std::string& line)
    {
        // Waits up to ten seconds, 1000 times 10 ms, since the line comes from another thread. A
        // line recorded earlier counts too unless the log was cleared.
        for (int i = 0; i < 1000 && !Contains(Lines(), line); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Contains(Lines(), line);
    }

    // Must stay declared before portEnv_, whose initialiser reads it; members are initialised in
    // the order of declaration.
    uint16_t port_;
    test::ScopedEnv portEnv_;
    // Declared last and so destroyed first, while the port variable, the recorders and the guest
    // session still exist.
    NetworkSessionClass host;
};

TEST_F(LinkedSessions, TheReceiveThreadDispatchesUntilEveryoneIsReady)
{
    // Must be set before the link is opened: a player created without a set-up screen is not
    // reported, and the wait for Bob would run out.
    theNetworkSetUpScreen = FakeSetUpScreen();
    Open();
    ASSERT_TRUE(WaitFor("AddRemotePlayer 2 Bob")) << ::testing::PrintToString(Lines());
    ASSERT_EQ(session.SendLobbyChat("Bob>hello"), platform::kNetOk);
    ASSERT_EQ(session.SendSlotInfo(2, 5, 1), platform::kNetOk);
    // Waiting for the later of the two messages is enough; the chat was sent before it and is then
    // checked without a wait.
    ASSERT_TRUE(WaitFor("SetPlayerSlotChoicesById 2 5 1"));
    EXPECT_TRUE(Contains(Lines(), "AddChatText Bob>hello"));

    // Once everyone is ready the receive thread leaves the rest to the window thread.
    services.game.allReady = 1;
    // The answer has to be set before this is sent, because the host asks for it while it handles
    // the message.
    ASSERT_EQ(session.SendReady(), platform::kNetOk);
    ASSERT_TRUE(WaitFor("SetPlayerReady 2"));
    EXPECT_EQ(host.AreAllPlayersReady(), 1);
    ASSERT_EQ(session.SendLobbyChat("Bob>later"), platform::kNetOk);
    // There is no event to wait for when nothing should happen, so the receive thread gets a fixed
    // time in which it could wrongly take the message.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(Contains(Lines(), "AddChatText Bob>later"));
    // From here this thread does the receiving for the host. The kept message is still waiting,
    // and kNetNoMessages is the result once the queue has been emptied.
    host.StopReceiveThread();
    ASSERT_EQ(host.ReceiveMessages(), platform::kNetNoMessages);
    EXPECT_TRUE(Contains(Lines(), "AddChatText Bob>later"));

    // The game: started messages and defeat notices, straight.
    services.log.Clear();
    session.ResetForLobby();
    host.gameRunningFlag = 1;
    ASSERT_EQ(session.SendReturnToLobby("Bob", 390, 1), platform::kNetOk);
    // With the host's receive thread stopped, the loop must call ReceiveMessages itself, for about
    // one second at most. Both expected lines stem from one message, so they are complete when
    // that call returns.
    for (int i = 0; i < 100 && Lines().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        host.ReceiveMessages();
    }
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"AddReturningPlayer 2 Bob 390 1", "OnPlayerDefeated 2 Bob 390 1"}));
}

TEST_F(LinkedSessions, AGuestWhoseHostLeavesBecomesHost)
{
    theNetworkSetUpScreen = FakeSetUpScreen();
    Open();
    ASSERT_TRUE(WaitFor("AddRemotePlayer 2 Bob"));
    EXPECT_EQ(session.hostFlag, 0);
    // The player goes before the session is closed, so the guest sees the removal of player 1.
    ASSERT_EQ(host.DestroyLocalPlayer(host.localPlayerId), platform::kNetOk);
    ASSERT_EQ(host.CloseSession(), platform::kNetOk);
    ASSERT_TRUE(WaitFor("RemovePlayer 1"));
    // The flag is polled directly, because the line about the removed player does not prove that
    // the host change has been handled yet.
    for (int i = 0; i < 100 && session.hostFlag == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(session.hostFlag, 1);
    // The session's own flag and the peer layer below it must agree on who is host.
    EXPECT_TRUE(session.directPlay->IsHost());
}

} // namespace
