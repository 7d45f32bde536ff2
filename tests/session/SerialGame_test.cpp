// The network session over a serial line, as two players play: two sessions of this
// process on the two ends of a cable of pseudo-terminals exchange 500 rounds of scripted
// turn bundles through a cable that loses and damages bytes, and each end receives exactly
// what the other sent, in order; a cut cable ends the game with the peer's departure on
// both ends. Over two scripted modems, dialling goes through the connecting results to a
// session, the lobby talks, and NO CARRIER is the departure of the peer.
#include "net/session/NetworkSession.h"

#include "core/Globals.h"
#include "net/session/GameMessages.h"
#include "session/RecordingServices.h"
#include "support/NetPeers.h"
#include "support/ScopedGlobal.h"
#include "support/SerialPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// The gate only asks whether a set-up screen exists; nothing is called on it.
ScreenClass* FakeSetUpScreen()
{
    static int placeholder;
    return reinterpret_cast<ScreenClass*>(&placeholder);
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The turn bundle a side sends in a round: the header, some game messages and, now and
// then, enough further bytes (every byte value among them) to fill several frames.
Bytes ScriptedBundle(uint32_t turn, uint32_t side)
{
    Bytes messages;
    const auto add = [&messages](const Bytes& m) { messages.insert(messages.end(), m.begin(), m.end()); };
    const uint32_t s = turn * 7919 + side * 104729;
    if (s % 3 == 0) {
        add(PackMessage(MsgClick, {static_cast<int32_t>(turn), -static_cast<int32_t>(side)}));
    }
    if (s % 5 == 1) {
        add(PackMessage(MsgBoxSelect, {1, 2, 3, static_cast<int32_t>(turn)}));
    }
    if (s % 7 == 2) {
        add(PackMessage(MsgChat, {}, std::string(turn % 80, static_cast<char>('a' + side))));
    }
    if (turn % 25 == side) {
        for (uint32_t i = 0; i < 600 + turn; ++i) {
            messages.push_back(static_cast<uint8_t>(i * 13 + turn));
        }
    }
    Bytes bundle =
        PackMessage(MsgTurnHeader, {static_cast<int32_t>(turn), 0, static_cast<int32_t>(36 + messages.size()),
                                    18, static_cast<int32_t>(turn * 31 + side)});
    bundle.insert(bundle.end(), messages.begin(), messages.end());
    return bundle;
}

// Enumerates as the session list's timer does, until a session shows or an error other
// than the still-connecting ones comes; the results met on the way, each once in a row.
std::vector<int32_t> FindSession(NetworkSessionClass& session, platform::NetSessionInfo& found)
{
    std::vector<int32_t> results;
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
        std::vector<platform::NetSessionInfo> sessions;
        const int32_t result = session.EnumSessions(0, sessions, 0);
        if (results.empty() || results.back() != result) {
            results.push_back(result);
        }
        if (result == platform::kNetOk && !sessions.empty()) {
            found = sessions[0];
            break;
        }
        if (result != platform::kNetOk && !platform::IsStillConnecting(result)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return results;
}

class SerialGame : public ::testing::Test {
protected:
    SerialGame() : ports_("TARNVALE_SERIAL_PORTS", cable.Device(0) + ":" + cable.Device(1)) {}

    std::vector<std::string> Lines() const { return services.log.Lines(); }
    bool WaitFor(const std::string& line, int milliseconds = 10000)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!Contains(Lines(), line) && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Contains(Lines(), line);
    }

    static platform::NetAddress Port(uint32_t port)
    {
        platform::NetAddress address;
        address.provider = platform::NetProvider::Serial;
        address.comPort.port = port;
        address.comPort.baudRate = 128000;
        address.comPort.flowControl = platform::NetFlowControl::RtsDtr;
        return address;
    }

    // As the set-up pages do: the serial page's Host, the name page; the other machine's
    // serial Join, the session list, JOIN GAME, the name page.
    void Open()
    {
        theNetworkSetUpScreen = FakeSetUpScreen();
        const platform::NetAddress first = Port(1), second = Port(2);
        ASSERT_EQ(host.CreateDirectPlay(&first), platform::kNetOk) << host.directPlay->LastError();
        ASSERT_EQ(host.HostSession("Game"), platform::kNetOk);
        host.hostFlag = 1;
        uint32_t id = 0;
        ASSERT_EQ(host.CreateLocalPlayer(id, "Ann"), platform::kNetOk);
        ASSERT_EQ(guest.CreateDirectPlay(&second), platform::kNetOk);
        platform::NetSessionInfo found;
        const std::vector<int32_t> results = FindSession(guest, found);
        ASSERT_EQ(results.back(), platform::kNetOk) << guest.directPlay->LastError();
        ASSERT_EQ(guest.JoinSession(&found.instance), platform::kNetOk) << guest.directPlay->LastError();
        ASSERT_EQ(guest.CreateLocalPlayer(id, "Bob"), platform::kNetOk) << guest.directPlay->LastError();
        ASSERT_TRUE(WaitFor("AddRemotePlayer 2 Bob"));
    }
    // As the loading screen and the first play-screen step do: the receive threads stop,
    // the game runs, and the window threads receive.
    void StartGame()
    {
        host.StopReceiveThread();
        guest.StopReceiveThread();
        host.gameRunningFlag = 1;
        guest.gameRunningFlag = 1;
        theNetworkSetUpScreen = nullptr;
    }
    // One round of the lockstep: both send their bundle, then both wait for the other's;
    // false when a bundle does not come or a player leaves.
    bool PlayRound(uint32_t turn)
    {
        sentByHost.push_back(ScriptedBundle(turn, 1));
        sentByGuest.push_back(ScriptedBundle(turn, 2));
        if (host.SendTurnBundle(2, sentByHost.back().data(),
                                static_cast<uint32_t>(sentByHost.back().size())) != platform::kNetOk ||
            guest.SendTurnBundle(1, sentByGuest.back().data(),
                                 static_cast<uint32_t>(sentByGuest.back().size())) != platform::kNetOk) {
            return false;
        }
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            host.ReceiveMessages();
            guest.ReceiveMessages();
            if (Received(1).size() == sentByHost.size() && Received(2).size() == sentByGuest.size()) {
                return true;
            }
            if (Contains(Lines(), "SetPlayerLeft 1") || Contains(Lines(), "SetPlayerLeft 2")) {
                return false;
            }
            host.directPlay->WaitForMessage(1);
        }
        return false;
    }
    // The bundles that arrived from a player, in order.
    std::vector<Bytes> Received(uint32_t sender)
    {
        std::vector<Bytes> out;
        for (const auto& [from, bundle] : services.game.Bundles()) {
            if (from == sender) {
                out.push_back(bundle);
            }
        }
        return out;
    }

    test::SerialCable cable;
    test::ScopedEnv ports_;
    test::ScopedGlobal<ScreenClass*> setUp_{theNetworkSetUpScreen};
    test::RecordingServices services;
    NetworkSessionClass host;
    NetworkSessionClass guest;
    std::vector<Bytes> sentByHost, sentByGuest;
};

TEST_F(SerialGame, FiveHundredRoundsThroughLossAndDamageArriveAsTheyWereSent)
{
    ASSERT_TRUE(cable.Ok());
    Open();
    StartGame();
    // One byte in 6,000 lost and one in 6,000 damaged: a full frame in twelve is spoilt.
    cable.SetFaults(6000, 6000, 7);
    for (uint32_t turn = 0; turn < 500; ++turn) {
        ASSERT_TRUE(PlayRound(turn)) << "turn " << turn;
    }
    EXPECT_EQ(Received(1), sentByHost) << "what the guest received of the host";
    EXPECT_EQ(Received(2), sentByGuest) << "what the host received of the guest";
    EXPECT_GT(cable.Faults(), 30u) << "the cable spoilt bytes on the way: " << cable.Faults();
    EXPECT_FALSE(Contains(Lines(), "SetPlayerLeft 1"));
    EXPECT_FALSE(Contains(Lines(), "SetPlayerLeft 2"));
}

TEST_F(SerialGame, ACutCableEndsTheGameWithThePeersDepartureOnBothEnds)
{
    ASSERT_TRUE(cable.Ok());
    Open();
    StartGame();
    for (uint32_t turn = 0; turn < 50; ++turn) {
        ASSERT_TRUE(PlayRound(turn)) << "turn " << turn;
    }
    services.game.activePlayers = 1;
    cable.Cut(true);
    EXPECT_FALSE(PlayRound(50)) << "nothing gets through a cut cable";
    const auto until = Clock::now() + std::chrono::seconds(10);
    const auto over = [&] {
        return Contains(Lines(), "SetPlayerLeft 1") && Contains(Lines(), "SetPlayerLeft 2") &&
               guest.hostFlag == 1;
    };
    while (!over() && Clock::now() < until) {
        host.ReceiveMessages();
        guest.ReceiveMessages();
        host.directPlay->WaitForMessage(5);
    }
    EXPECT_TRUE(Contains(Lines(), "SetPlayerLeft 2")) << "the host lost the guest";
    EXPECT_TRUE(Contains(Lines(), "SetPlayerLeft 1")) << "the guest lost the host";
    EXPECT_EQ(host.gameRunningFlag, 0);
    EXPECT_EQ(guest.gameRunningFlag, 0);
    EXPECT_EQ(guest.hostFlag, 1) << "the one player left is the host";
    // What arrived before the cut is what was sent, whole.
    sentByHost.pop_back();
    sentByGuest.pop_back();
    EXPECT_EQ(Received(1), sentByHost);
    EXPECT_EQ(Received(2), sentByGuest);
}

TEST(ModemGame, DiallingConnectsToTheSessionAndNoCarrierEndsThePeer)
{
    test::ScopedGlobal<ScreenClass*> setUp{theNetworkSetUpScreen};
    theNetworkSetUpScreen = FakeSetUpScreen();
    test::ModemExchange exchange;
    ASSERT_TRUE(exchange.Ok());
    test::RecordingServices services;
    const auto waitFor = [&](const std::string& line) {
        for (int i = 0; i < 2000 && !Contains(services.log.Lines(), line); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Contains(services.log.Lines(), line);
    };
    {
        NetworkSessionClass host, guest;
        std::vector<std::string> modems;
        {
            test::ScopedEnv ports("TARNVALE_SERIAL_PORTS", exchange.Device(0) + ":" + exchange.Device(1));
            ASSERT_EQ(host.EnumModems(modems), platform::kNetOk);
        }
        ASSERT_EQ(modems, (std::vector<std::string>{exchange.Device(0), exchange.Device(1)}));
        // The modem page's Answer: an empty phone number.
        platform::NetAddress answer;
        answer.provider = platform::NetProvider::Modem;
        answer.modem = modems[1];
        ASSERT_EQ(host.CreateDirectPlay(&answer), platform::kNetOk);
        ASSERT_EQ(host.HostSession("Dial-in"), platform::kNetOk);
        host.hostFlag = 1;
        uint32_t id = 0;
        ASSERT_EQ(host.CreateLocalPlayer(id, "Ann"), platform::kNetOk);

        // Dial up: the session list's refresh sees the call being made, then the session.
        platform::NetAddress dial;
        dial.provider = platform::NetProvider::Modem;
        dial.modem = modems[0];
        dial.phone = "555-0199";
        ASSERT_EQ(guest.CreateDirectPlay(&dial), platform::kNetOk);
        platform::NetSessionInfo found;
        const std::vector<int32_t> results = FindSession(guest, found);
        ASSERT_GE(results.size(), 2u);
        EXPECT_EQ(results.front(), platform::kNetConnecting);
        EXPECT_EQ(results.back(), platform::kNetOk) << guest.directPlay->LastError();
        EXPECT_EQ(found.name, "Dial-in");
        ASSERT_EQ(guest.JoinSession(&found.instance), platform::kNetOk);
        ASSERT_EQ(guest.CreateLocalPlayer(id, "Bob"), platform::kNetOk);
        ASSERT_TRUE(waitFor("AddRemotePlayer 2 Bob"));
        EXPECT_EQ(exchange.Commands(0), (std::vector<std::string>{"ATZ", "ATE0V1Q0X4&C1&D2", "ATDT5550199"}));
        EXPECT_EQ(exchange.Commands(1), (std::vector<std::string>{"ATZ", "ATE0V1Q0X4&C1&D2", "ATA"}));

        // A chat line that holds the modem's word does not end the call.
        ASSERT_EQ(guest.SendLobbyChat("Bob>NO CARRIER\r\n"), platform::kNetOk);
        ASSERT_EQ(host.SendLobbyChat("Ann>still here"), platform::kNetOk);
        ASSERT_TRUE(waitFor("AddChatText Bob>NO CARRIER\r\n"));
        ASSERT_TRUE(waitFor("AddChatText Ann>still here"));

        exchange.HangUp();
        ASSERT_TRUE(waitFor("RemovePlayer 2")) << "the host's peer is gone";
        ASSERT_TRUE(waitFor("RemovePlayer 1")) << "the guest's peer is gone";
        // The lobby hears of a lost peer before the game does, on the receive thread.
        EXPECT_TRUE(waitFor("SetPlayerLeft 1"));
        EXPECT_TRUE(waitFor("SetPlayerLeft 2"));
        for (int i = 0; i < 2000 && guest.hostFlag == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(guest.hostFlag, 1);
        std::vector<platform::NetSessionInfo> sessions;
        EXPECT_EQ(guest.EnumSessions(0, sessions, 0), platform::kNetNoConnection);
        EXPECT_NE(guest.directPlay->LastError().find("NO CARRIER"), std::string::npos)
            << guest.directPlay->LastError();
        EXPECT_FALSE(exchange.Closed(0));
        guest.Disconnect();
        host.Disconnect();
    }
    // Leaving the connection closed both devices, which drops DTR: both modems hang up.
    for (int i = 0; i < 2000 && !(exchange.Closed(0) && exchange.Closed(1)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(exchange.Closed(0));
    EXPECT_TRUE(exchange.Closed(1));
}

} // namespace
