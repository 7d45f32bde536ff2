// The peer session over a serial line: two machines of this process on the two ends of a
// cable of pseudo-terminals (the still-connecting results before the other end is there,
// ids, messages both ways in order with XON/XOFF flow control, a leaving host handing over,
// a player joining again), a hostile other end that speaks the records by hand, and modems
// of a scripted exchange (a busy line, a refused phone number).
#include "platform/Net.h"

#include "platform/detail/NetFrames.h"
#include "platform/detail/SerialLink.h"
#include "platform/detail/SerialRecords.h"
#include "support/NetPeers.h"
#include "support/SerialPeers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::NetMessage;
using platform::NetSystem;
using Clock = std::chrono::steady_clock;

// One machine of a test. The session, the player id, the received messages and WaitUntil come from
// NetMachine; this type adds only the search for a session.
struct End : test::NetMachine {
    // Enumerates until a session shows, as the session list's timer does; the results
    // met on the way.
    std::vector<int32_t> FindSession(platform::NetSessionInfo& found, int tries = 100)
    {
        std::vector<int32_t> results;
        for (int i = 0; i < tries; ++i) {
            std::vector<platform::NetSessionInfo> sessions;
            const int32_t result = session.EnumSessions(200, sessions);
            // Repeats in a row are stored once, so the list shows changes of state and not the
            // number of tries: connecting, connecting, no connection becomes two entries.
            if (results.empty() || results.back() != result) {
                results.push_back(result);
            }
            // kNetOk with an empty list does not end the search: the call can succeed before a
            // session has shown, so the loop asks again.
            if (result == platform::kNetOk && !sessions.empty()) {
                found = sessions[0];
                return results;
            }
            // A result that is neither kNetOk nor still-connecting is final. It is returned as the
            // last entry with `found` untouched, so a caller must look at results.back() before
            // using `found`.
            if (!platform::IsStillConnecting(result) && result != platform::kNetOk) {
                return results;
            }
            // With the default 100 tries these pauses alone give the other end two seconds to
            // appear, on top of the time spent inside EnumSessions.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Out of tries: the last entry may still be kNetOk although no session was found, and
        // `found` is then as the caller passed it. Join tells this case apart by checking the
        // session's name.
        return results;
    }
};

// Ports count from 1 in the order of the TARNVALE_SERIAL_PORTS list, so in the fixture below port
// 1 is cable.Device(0) and port 2 is cable.Device(1).
platform::NetAddress SerialAddress(uint32_t port, platform::NetFlowControl flow)
{
    platform::NetAddress address;
    address.provider = platform::NetProvider::Serial;
    address.comPort.port = port;
    // 128000 is not a speed the kernel offers; the line runs at the nearest one, 115200.
    address.comPort.baudRate = 128000;
    address.comPort.flowControl = flow;
    return address;
}

// Puts the two devices of one cable into the port list. The Ends are locals of the test bodies, so
// their sessions are destroyed before the cable is.
class SerialSession : public ::testing::Test {
protected:
    SerialSession() : ports_("TARNVALE_SERIAL_PORTS", cable.Device(0) + ":" + cable.Device(1)) {}

    // A failed ASSERT leaves only this helper, and the calling test runs on, so later failures in
    // a test may only follow from the first one reported here.
    void Host(End& e, platform::NetFlowControl flow = platform::NetFlowControl::RtsDtr)
    {
        ASSERT_EQ(e.session.InitializeConnection(SerialAddress(1, flow)), platform::kNetOk)
            << e.session.LastError();
        ASSERT_EQ(e.session.Host("Cable"), platform::kNetOk);
        // The host's player is made before anyone can join, which is why the tests count on Ann
        // having id 1.
        ASSERT_EQ(e.session.CreatePlayer("Ann", e.id), platform::kNetOk);
    }
    // Needs a session whose connection is already initialized; the callers see to that. This lets
    // a machine that has hosted and closed join over the line it opened earlier.
    void Join(End& e, const std::string& name)
    {
        platform::NetSessionInfo found;
        const std::vector<int32_t> results = e.FindSession(found);
        ASSERT_EQ(results.back(), platform::kNetOk) << e.session.LastError();
        EXPECT_EQ(found.name, "Cable");
        ASSERT_EQ(e.session.Join(found.instance), platform::kNetOk) << e.session.LastError();
        ASSERT_EQ(e.session.CreatePlayer(name, e.id), platform::kNetOk) << e.session.LastError();
    }

    // Must stay declared before ports_: members are built in this order, and the constructor reads
    // the cable's device names to fill the variable.
    test::SerialCable cable;
    test::ScopedEnv ports_;
};

TEST_F(SerialSession, TheOtherEndIsAwaitedThenJoinedAndMessagesGoBothWaysInOrder)
{
    ASSERT_TRUE(cable.Ok());
    End a, b;
    // B's end first: nobody at the other end of the cable yet.
    ASSERT_EQ(b.session.InitializeConnection(SerialAddress(2, platform::NetFlowControl::XonXoff)),
              platform::kNetOk);
    std::vector<platform::NetSessionInfo> none;
    // A timeout of 0 asks for the state at this moment. End 1 is not open yet, so the answer is a
    // still-connecting result and not an error.
    EXPECT_EQ(b.session.EnumSessions(0, none), platform::kNetNotYetConnected);
    Host(a, platform::NetFlowControl::XonXoff);
    Join(b, "Bob");
    EXPECT_EQ(a.id, 1u);
    EXPECT_EQ(b.id, 2u);
    // Bob's Join can return before Ann's side has taken in the news, hence the wait. Her own
    // creation is not among her system messages, so exactly one is expected.
    ASSERT_TRUE(a.WaitUntil([&] { return a.Systems().size() == 1; }));
    EXPECT_EQ(a.Systems(), std::vector<std::string>{"created 2 Bob"});
    EXPECT_TRUE(a.session.IsHost());
    EXPECT_FALSE(b.session.IsHost());
    std::vector<platform::NetPlayerInfo> players;
    ASSERT_EQ(b.session.EnumPlayers(players), platform::kNetOk);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "Ann");
    EXPECT_EQ(players[1].name, "Bob");

    // Every byte value, XON and XOFF among them, passes a line with XON/XOFF flow control.
    std::string every;
    for (int i = 0; i < 256; ++i) {
        every.push_back(static_cast<char>(i));
    }
    std::vector<std::string> sentByA, sentByB;
    for (int i = 0; i < 40; ++i) {
        sentByA.push_back("a" + std::to_string(i) + every);
        // Bob's messages grow from 2 to 1953 bytes and consist almost wholly of 0x13, the XOFF
        // byte. Sent raw, it would stop a line with this flow control, so the test depends on the
        // framing escaping it.
        sentByB.push_back("b" + std::to_string(i) + std::string(i * 50, static_cast<char>(0x13)));
        // Odd rounds name Bob and even rounds go to all players; he must get both kinds in one
        // sequence. The broadcasts do not come back to Ann, whose count below is exactly Bob's 40.
        ASSERT_EQ(a.session.Send(a.id, i % 2 ? b.id : platform::kNetAllPlayers, sentByA.back().data(),
                                 sentByA.back().size()),
                  platform::kNetOk);
        ASSERT_EQ(b.session.Send(b.id, a.id, sentByB.back().data(), sentByB.back().size()), platform::kNetOk);
    }
    ASSERT_TRUE(b.WaitUntil([&] { return b.Data().size() == 40; }));
    ASSERT_TRUE(a.WaitUntil([&] { return a.Data().size() == 40; }));
    for (int i = 0; i < 40; ++i) {
        // Data() puts the sender's id before each message, so these lines check the sender as well
        // as content and order.
        EXPECT_EQ(b.Data()[i], "1:" + sentByA[i]);
        EXPECT_EQ(a.Data()[i], "2:" + sentByB[i]);
    }
    // No player has the id 7, so the send fails at once instead of being dropped on the way.
    EXPECT_EQ(a.session.Send(a.id, 7, "x", 1), platform::kNetInvalidPlayer);
    EXPECT_EQ(a.session.Send(b.id, 0, "x", 1), platform::kNetInvalidPlayer) << "only as its own player";
}

TEST_F(SerialSession, ALeavingHostHandsOverAndThePlayerCanJoinAgain)
{
    ASSERT_TRUE(cable.Ok());
    End a, b;
    Host(a);
    ASSERT_EQ(b.session.InitializeConnection(SerialAddress(2, platform::NetFlowControl::RtsDtr)),
              platform::kNetOk);
    Join(b, "Bob");
    ASSERT_TRUE(a.WaitUntil([&] { return a.Systems().size() == 1; }));
    // The player goes first and the session second; Bob's end reports them in that order, first
    // the destroyed player, then its own new role as host.
    ASSERT_EQ(a.session.DestroyPlayer(a.id), platform::kNetOk);
    ASSERT_EQ(a.session.Close(), platform::kNetOk);
    ASSERT_TRUE(b.WaitUntil([&] { return b.Systems().size() == 2; }));
    EXPECT_EQ(b.Systems(), (std::vector<std::string>{"destroyed 1 Ann", "host"}));
    EXPECT_TRUE(b.session.IsHost());

    // Bob's session goes on; Ann's machine finds it on the same line and joins it.
    a.received.clear();
    // No new InitializeConnection: Close ended the session but left Ann's line usable.
    Join(a, "Ann");
    // The new host goes on counting where the old one stopped. Ann gets 3 and not her former 1, so
    // an id from before the handover cannot mean a different player.
    EXPECT_EQ(a.id, 3u);
    ASSERT_TRUE(b.WaitUntil([&] { return b.Systems().size() == 3; }));
    EXPECT_EQ(b.Systems().back(), "created 3 Ann");
    const std::string hello = "hello";
    ASSERT_EQ(a.session.Send(a.id, b.id, hello.data(), hello.size()), platform::kNetOk);
    ASSERT_TRUE(b.WaitUntil([&] { return b.Data().size() == 1; }));
    EXPECT_EQ(b.Data()[0], "3:hello");
}

TEST_F(SerialSession, AMachineThatGoesAwayIsThePlayersDeparture)
{
    ASSERT_TRUE(cable.Ok());
    End a;
    Host(a);
    {
        // The inner block ends b's life, and with it its session, while a is still running.
        End b;
        ASSERT_EQ(b.session.InitializeConnection(SerialAddress(2, platform::NetFlowControl::RtsDtr)),
                  platform::kNetOk);
        Join(b, "Bob");
        ASSERT_TRUE(a.WaitUntil([&] { return a.Systems().size() == 1; }));
    }
    // Its session closed on the way out: the departure is told, not found by the keep-alive.
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(a.WaitUntil([&] { return a.Systems().size() == 2; }));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.Systems().back(), "destroyed 2 Bob");
    // The wait above would also succeed if the keep-alive had found the silence. Only the absence
    // of these words in the log shows that the departure was told.
    EXPECT_EQ(said.find("was lost"), std::string::npos) << said;
    EXPECT_TRUE(a.session.IsHost());
}

// The other end of a pseudo-terminal worked by the test: the link protocol by hand, to
// send what no honest end sends.
class HandWorkedEnd {
public:
    // Start only puts the first greeting into the link's output. Nothing reaches the line until
    // Pump or Await runs, as this end has no thread of its own.
    explicit HandWorkedEnd(uint32_t version = platform::kNetVersion) : link_(version, 115200)
    {
        link_.Start(0x5EED, platform::detail::LinkProtocol::Clock::now());
    }

    test::PseudoTerminal port{true};

    // Only queues; the record leaves during a later Pump or Await.
    void Send(const std::vector<uint8_t>& record) { link_.Queue(record); }
    // Works the line for a while; the records received go to Received().
    void Pump(int milliseconds)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < until) {
            pollfd fd{port.Master(), POLLIN, 0};
            // Waiting at most 2 ms keeps the loop from spinning and still lets Tick run often
            // enough for the link's timers.
            poll(&fd, 1, 2);
            uint8_t buffer[4096];
            const ssize_t n = read(port.Master(), buffer, sizeof buffer);
            platform::detail::LinkProtocol::Events events;
            const auto now = platform::detail::LinkProtocol::Clock::now();
            if (n > 0) {
                link_.Feed(buffer, static_cast<size_t>(n), now, events);
            }
            // Runs even when nothing was read, because heartbeats and retransmissions depend on
            // time and not on input.
            link_.Tick(now, events);
            for (auto& e : events) {
                if (e.kind == platform::detail::LinkProtocol::Event::Kind::Record) {
                    received_.push_back(e.record);
                }
            }
            // A reference to the link's own buffer: bytes written are erased from it, and those
            // the terminal does not take stay for the next round.
            std::vector<uint8_t>& out = link_.Output();
            while (!out.empty()) {
                const ssize_t w = write(port.Master(), out.data(), out.size());
                if (w <= 0) {
                    break;
                }
                out.erase(out.begin(), out.begin() + w);
            }
        }
    }
    // Pumps until a record of this kind has come; the last such record.
    std::vector<uint8_t> Await(uint8_t kind, int milliseconds = 10000)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < until) {
            // Records are never removed from received_, so one that came before the call satisfies
            // it at once. To wait for a second record of the same kind, this would not do.
            for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
                if (!it->empty() && (*it)[0] == kind) {
                    return *it;
                }
            }
            Pump(5);
        }
        // Empty on a timeout; callers must check before reading from it.
        return {};
    }
    bool Up() const { return link_.Up(); }

private:
    platform::detail::LinkProtocol link_;
    std::vector<std::vector<uint8_t>> received_;
};

TEST(SerialHostileEnd, ItsDamagedAndUnaskedRecordsAreDroppedAndNamedWhileTheSessionGoesOn)
{
    using namespace platform::detail;
    HandWorkedEnd mallory;
    ASSERT_TRUE(mallory.port.Ok());
    test::ScopedEnv ports("TARNVALE_SERIAL_PORTS", mallory.port.Device());
    End a;
    ASSERT_EQ(a.session.InitializeConnection(SerialAddress(1, platform::NetFlowControl::RtsDtr)),
              platform::kNetOk);
    ASSERT_EQ(a.session.Host("Cable"), platform::kNetOk);
    ASSERT_EQ(a.session.CreatePlayer("Ann", a.id), platform::kNetOk);
    // Joined by hand: the query, the join with the answer's session, the player.
    mallory.Send(FrameWriter().U8(kSerialQuery).U32(77).bytes);
    const std::vector<uint8_t> answer = mallory.Await(kSerialAnswer);
    // The join below copies 16 bytes from offset 5, and 5 + 16 = 21 is the least size that keeps
    // this inside the answer.
    ASSERT_GE(answer.size(), 21u);
    mallory.Send(FrameWriter().U8(kSerialJoin).Raw(answer.data() + 5, 16).bytes);
    ASSERT_FALSE(mallory.Await(kSerialWelcome).empty());
    mallory.Send(FrameWriter().U8(kSerialCreate).Text("Mallory").bytes);
    ASSERT_FALSE(mallory.Await(kSerialYourId).empty());
    ASSERT_TRUE(a.WaitUntil([&] { return a.Systems().size() == 1; }));

    ::testing::internal::CaptureStderr();
    std::vector<uint8_t> large = FrameWriter().U8(kSerialData).U32(0).bytes;
    // The 5 bytes of kind and receiver are followed by 65536 + 10 = 65546 of text. The record's
    // 65551 bytes stay below the link's limit of 65600, so it is the message check that must catch
    // it.
    large.resize(large.size() + platform::kNetMaxMessageSize + 10, 0x41);
    mallory.Send(large);
    // One byte above the link's limit, so this one is dropped for its size, whatever its kind.
    std::vector<uint8_t> overlong(LinkProtocol::kMaxRecord + 1, kSerialData);
    mallory.Send(overlong);
    mallory.Send({99, 1, 2});                                                // unknown kind
    mallory.Send(FrameWriter().U8(kSerialYourId).U32(5).U8(0).bytes);        // nobody asked
    mallory.Send(FrameWriter().U8(kSerialCreated).U32(9).Text("Eve").bytes); // not the host's
    mallory.Send({kSerialData, 0, 0});                                       // no receiver
    // Sent last on purpose of order: records arrive in sequence, so once this one is delivered the
    // bad ones before it have been dealt with.
    mallory.Send(FrameWriter().U8(kSerialData).U32(0).Raw("ok", 2).bytes);
    ASSERT_TRUE(a.WaitUntil([&] {
        // The hand-worked end moves only while pumped, so the condition itself has to drive it.
        mallory.Pump(5);
        return a.Data().size() == 1;
    }));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.Data()[0], "2:ok") << "the one sound message is delivered";
    EXPECT_NE(said.find("player 2 sent a message of 65546 bytes, more than the 65536 allowed"),
              std::string::npos)
        << said;
    const std::string overlongReport = "sent a record larger than 65600 bytes; dropped";
    // Has to be an ASSERT: if the text were missing, npos + 1 would wrap to 0 and the next check
    // would pass without proving anything.
    ASSERT_NE(said.find(overlongReport), std::string::npos) << said;
    EXPECT_EQ(said.find(overlongReport, said.find(overlongReport) + 1), std::string::npos) << "told once";
    EXPECT_NE(said.find("(kind 99, 3 bytes)"), std::string::npos) << said;
    EXPECT_NE(said.find("(kind 7, 6 bytes)"), std::string::npos) << said;
    // Kind and id take 5 bytes and the text 4, one more than the letters of Eve, which gives the 9
    // reported.
    EXPECT_NE(said.find("(kind 8, 9 bytes)"), std::string::npos) << said;
    EXPECT_NE(said.find("a damaged message record"), std::string::npos) << said;
    std::vector<platform::NetPlayerInfo> players;
    ASSERT_EQ(a.session.EnumPlayers(players), platform::kNetOk);
    // The two are Ann and Mallory; the announced Eve is not among them.
    EXPECT_EQ(players.size(), 2u) << "nobody was added or destroyed";
    EXPECT_TRUE(a.session.IsHost());
}

TEST(SerialHostileEnd, AnEndOfAnotherVersionIsNotListed)
{
    HandWorkedEnd other(platform::kNetVersion + 1);
    test::ScopedEnv ports("TARNVALE_SERIAL_PORTS", other.port.Device());
    End a;
    ASSERT_EQ(a.session.InitializeConnection(SerialAddress(1, platform::NetFlowControl::RtsDtr)),
              platform::kNetOk);
    ::testing::internal::CaptureStderr();
    // Time for the greetings to cross, so that a's end has met the other version before it is
    // asked for sessions.
    other.Pump(300);
    std::vector<platform::NetSessionInfo> sessions;
    // Success with an empty list: an end of another version does not count as an error of the
    // enumeration.
    EXPECT_EQ(a.session.EnumSessions(0, sessions), platform::kNetOk);
    EXPECT_TRUE(sessions.empty());
    other.Pump(300);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(other.Up());
    // The numbers are written out, so this text must change together with kNetVersion.
    EXPECT_NE(said.find("speaks version 2 of the network protocol, this program version 1"),
              std::string::npos)
        << said;
}

TEST(ModemSession, ABusyLineEndsTheCallAndAnUnsafeNumberIsRefused)
{
    test::ModemExchange exchange;
    ASSERT_TRUE(exchange.Ok());
    exchange.SetBusy(true);
    End answering;
    platform::NetAddress answer;
    // No phone number is set, which makes this end wait for a call; the copy below becomes the
    // caller by getting one.
    answer.provider = platform::NetProvider::Modem;
    answer.modem = exchange.Device(1);
    ASSERT_EQ(answering.session.InitializeConnection(answer), platform::kNetOk);

    End calling;
    platform::NetAddress call = answer;
    call.modem = exchange.Device(0);
    call.phone = "555 1234";
    ASSERT_EQ(calling.session.InitializeConnection(call), platform::kNetOk);
    platform::NetSessionInfo found;
    const std::vector<int32_t> results = calling.FindSession(found);
    // At least two entries means the state changed on the way: first connecting, then the final
    // result that ended FindSession.
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results.front(), platform::kNetConnecting);
    EXPECT_EQ(results.back(), platform::kNetNoConnection);
    EXPECT_EQ(calling.session.LastError(), "the call was not made: BUSY");
    // These are all the commands the modem got: two for setup, then the dialling, with the blank
    // taken out of the number.
    EXPECT_EQ(exchange.Commands(0), (std::vector<std::string>{"ATZ", "ATE0V1Q0X4&C1&D2", "ATDT5551234"}));
    std::vector<platform::NetSessionInfo> sessions;
    EXPECT_EQ(answering.session.EnumSessions(0, sessions), platform::kNetNotYetConnected)
        << "waits for a call";

    platform::PeerSession unsafe;
    platform::NetAddress bad = call;
    // In modem commands a semicolon ends the dialling and what follows is read as a further
    // command. The number is therefore refused by InitializeConnection itself, while a busy line
    // shows only later, through EnumSessions.
    bad.phone = "555;H";
    EXPECT_EQ(unsafe.InitializeConnection(bad), platform::kNetInvalidParams);
    EXPECT_NE(unsafe.LastError().find("\";\""), std::string::npos) << unsafe.LastError();
}

} // namespace
