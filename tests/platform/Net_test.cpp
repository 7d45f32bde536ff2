// The peer session: several machines in one process on 127.0.0.1, each with its own UDP
// port and link thread. Sessions found by a typed address and by a LAN query (sent to the
// loopback address instead of the broadcast address), ids in creation order shared by all,
// messages to one or all in order and never echoed, the system messages in one order,
// versions and closed sessions refused with a reason, the host role handed on, and a
// hostile peer survived and named.
#include "platform/Net.h"

#include "platform/detail/NetFrames.h"
#include "support/NetPeers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::NetMessage;
using platform::NetSystem;
using Clock = std::chrono::steady_clock;

std::string Text(const std::vector<uint8_t>& data)
{
    return std::string(data.begin(), data.end());
}

using Machine = test::NetMachine;

class PeerSession : public ::testing::Test {
protected:
    // portEnv_ is built from port_, which works because port_ is declared first and members are
    // initialised in that order. Swapping the two declarations would put an unset number into the
    // variable. The fixture is made anew for each test, so each asks for its own port.
    PeerSession() : port_(test::FreeUdpPort()), portEnv_("TARNVALE_NET_PORT", std::to_string(port_)) {}

    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

    // A failed ASSERT in this helper or in Join leaves only the helper. The test goes on with the
    // machine half set up, so the first failure reported is the one to look at.
    void Host(Machine& m, const std::string& name)
    {
        ASSERT_EQ(m.session.InitializeConnection({platform::NetProvider::Internet, Address()}),
                  platform::kNetOk);
        ASSERT_EQ(m.session.Host("Session"), platform::kNetOk) << m.session.LastError();
        ASSERT_EQ(m.session.CreatePlayer(name, m.id), platform::kNetOk);
    }
    void Join(Machine& m, const std::string& name)
    {
        ASSERT_EQ(m.session.InitializeConnection({platform::NetProvider::Internet, Address()}),
                  platform::kNetOk);
        std::vector<platform::NetSessionInfo> sessions;
        // Join needs the instance of a listed session, so the query has to come first. Exactly one
        // session is expected because the address names a single host and port.
        ASSERT_EQ(m.session.EnumSessions(100, sessions), platform::kNetOk);
        ASSERT_EQ(sessions.size(), 1u);
        ASSERT_EQ(m.session.Join(sessions[0].instance), platform::kNetOk) << m.session.LastError();
        ASSERT_EQ(m.session.CreatePlayer(name, m.id), platform::kNetOk) << m.session.LastError();
    }

    uint16_t port_;
    test::ScopedEnv portEnv_;
};

TEST_F(PeerSession, PlayersGetIdsInCreationOrderAndEveryMachineKnowsThem)
{
    Machine a, b, c;
    Host(a, "Ann");
    Join(b, "Bob");
    Join(c, "Cid");
    EXPECT_EQ(a.id, 1u);
    EXPECT_EQ(b.id, 2u);
    EXPECT_EQ(c.id, 3u);
    // System messages arrive from other threads, so the tests wait for the expected count before
    // they compare whole lists. Comparing at once would depend on timing.
    ASSERT_TRUE(a.WaitUntil([&] { return a.Systems().size() == 2; }));
    ASSERT_TRUE(b.WaitUntil([&] { return b.Systems().size() == 1; }));
    // A machine hears of the players created after its own, never of itself or of those
    // it found when it joined.
    EXPECT_EQ(a.Systems(), (std::vector<std::string>{"created 2 Bob", "created 3 Cid"}));
    EXPECT_EQ(b.Systems(), (std::vector<std::string>{"created 3 Cid"}));
    // The condition is never true, so this just lets the time run out and gives an unwanted
    // message the chance to arrive. The result is ignored on purpose; the check is the empty list
    // after it.
    c.WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(c.Systems().empty());
    // Each machine must hold the same list in the same order, whether it created the session or
    // found some of the players on joining.
    for (Machine* m : {&a, &b, &c}) {
        std::vector<platform::NetPlayerInfo> players;
        ASSERT_EQ(m->session.EnumPlayers(players), platform::kNetOk);
        ASSERT_EQ(players.size(), 3u);
        EXPECT_EQ(players[0].id, 1u);
        EXPECT_EQ(players[0].name, "Ann");
        EXPECT_EQ(players[1].name, "Bob");
        EXPECT_EQ(players[2].name, "Cid");
    }
    EXPECT_TRUE(a.session.IsHost());
    EXPECT_FALSE(b.session.IsHost());
    platform::NetSessionInfo desc;
    // Asked of the last machine to join, not of the host: the description and its player count are
    // known on a joined machine too.
    ASSERT_EQ(c.session.GetSessionDesc(desc), platform::kNetOk);
    EXPECT_EQ(desc.name, "Session");
    EXPECT_EQ(desc.currentPlayers, 3);
}

TEST_F(PeerSession, MessagesGoToOneOrAllInOrderAndNeverBackToTheSender)
{
    Machine a, b, c;
    Host(a, "Ann");
    Join(b, "Bob");
    Join(c, "Cid");
    // A message to all goes to the players the sender knows: Bob hears of Cid first.
    ASSERT_TRUE(b.WaitUntil([&] { return b.Systems().size() == 1; }));
    // Bob's 50 messages to all reach Ann and Cid, and Cid's 50 go to Ann alone. So Ann must count
    // 100, Cid 50 and Bob none.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(b.Send(platform::kNetAllPlayers, "b" + std::to_string(i)));
        ASSERT_TRUE(c.Send(a.id, "c" + std::to_string(i)));
    }
    ASSERT_TRUE(a.WaitUntil([&] { return a.CountData() == 100; }));
    ASSERT_TRUE(c.WaitUntil([&] { return c.CountData() == 50; }));
    int fromB = 0, fromC = 0;
    // Only the order within one sender is fixed; messages of Bob and Cid may mix in any way. A
    // counter for each sender therefore gives the text expected next.
    for (const NetMessage& m : a.received) {
        if (m.system != NetSystem::None) {
            continue;
        }
        // A message sent to all arrives with the receiver's own id in this field, not with the id
        // that stands for everybody.
        EXPECT_EQ(m.to, a.id);
        if (m.from == b.id) {
            EXPECT_EQ(Text(m.data), "b" + std::to_string(fromB++)) << "in the order sent";
        } else {
            ASSERT_EQ(m.from, c.id);
            EXPECT_EQ(Text(m.data), "c" + std::to_string(fromC++));
        }
    }
    EXPECT_EQ(fromB, 50);
    EXPECT_EQ(fromC, 50);
    b.WaitUntil([] { return false; }, 100);
    EXPECT_EQ(b.CountData(), 0) << "no echo to the sender, and c wrote to a only";
    // A player cannot write to itself by id either; the call is refused at once instead of being
    // delivered locally.
    EXPECT_EQ(b.session.Send(b.id, b.id, "x", 1), platform::kNetInvalidPlayer);
    EXPECT_EQ(b.session.Send(a.id, c.id, "x", 1), platform::kNetInvalidPlayer) << "only as its own player";
    // One byte more than the limit, so this fails for its size alone; sender and session are in
    // order.
    const std::vector<uint8_t> large(platform::kNetMaxMessageSize + 1, 7);
    EXPECT_EQ(b.session.Send(b.id, 0, large.data(), large.size()), platform::kNetInvalidParams);
}

TEST_F(PeerSession, TheLocalNetworkIsFoundByAQuery)
{
    // The LAN query goes to the loopback address in place of the broadcast address.
    test::ScopedEnv broadcast("TARNVALE_NET_BROADCAST", "127.0.0.1");
    Machine a, b;
    Host(a, "Ann");
    // No address is given here: the query has to find the host. Ann's session was opened with the
    // Internet provider and must answer this query as well.
    ASSERT_EQ(b.session.InitializeConnection({platform::NetProvider::LocalNetwork, ""}), platform::kNetOk);
    std::vector<platform::NetSessionInfo> sessions;
    ASSERT_EQ(b.session.EnumSessions(0, sessions), platform::kNetOk);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].name, "Session");
    EXPECT_EQ(sessions[0].playerNames, std::vector<std::string>{"Ann"});
    std::vector<std::string> names;
    // Bob has not joined yet, so the names of a session's players can be read from its listing
    // alone.
    ASSERT_EQ(b.session.EnumSessionPlayers(sessions[0].instance, names), platform::kNetOk);
    EXPECT_EQ(names, std::vector<std::string>{"Ann"});
    ASSERT_EQ(b.session.Join(sessions[0].instance), platform::kNetOk);
    ASSERT_EQ(b.session.CreatePlayer("Bob", b.id), platform::kNetOk);
    EXPECT_EQ(b.id, 2u);
}

TEST_F(PeerSession, AClosedSessionIsNotListedAndRefusesJoins)
{
    Machine a, b, late;
    Host(a, "Ann");
    ASSERT_EQ(b.session.InitializeConnection({platform::NetProvider::Internet, Address()}), platform::kNetOk);
    std::vector<platform::NetSessionInfo> sessions;
    // Bob lists the session while it is open and keeps its instance. That lets him try to join
    // after it closes, which a fresh query would no longer offer him.
    ASSERT_EQ(b.session.EnumSessions(0, sessions), platform::kNetOk);
    ASSERT_EQ(sessions.size(), 1u);

    a.session.SetJoinsAllowed(false);
    EXPECT_EQ(b.session.Join(sessions[0].instance), platform::kNetAccessDenied);
    EXPECT_NE(b.session.LastError().find("the game has started"), std::string::npos) << b.session.LastError();
    ASSERT_EQ(late.session.InitializeConnection({platform::NetProvider::Internet, Address()}),
              platform::kNetOk);
    // A second machine is used because it holds no earlier listing. Finding nothing is still a
    // success: the result is kNetOk with an empty list.
    std::vector<platform::NetSessionInfo> none;
    ASSERT_EQ(late.session.EnumSessions(0, none), platform::kNetOk);
    EXPECT_TRUE(none.empty());

    a.session.SetJoinsAllowed(true);
    ASSERT_EQ(b.session.EnumSessions(0, sessions), platform::kNetOk);
    ASSERT_EQ(b.session.Join(sessions[0].instance), platform::kNetOk);
    // Closed between the join and the player: the player is refused too.
    a.session.SetJoinsAllowed(false);
    EXPECT_EQ(b.session.CreatePlayer("Bob", b.id), platform::kNetAccessDenied);
}

TEST_F(PeerSession, APeerOfAnotherVersionIsRefusedWithAReason)
{
    Machine a;
    Host(a, "Ann");
    test::HostilePeer other;
    EXPECT_FALSE(other.Join(port_, "Old", platform::kNetVersion + 1));
    EXPECT_NE(other.Refusal().find("version"), std::string::npos) << other.Refusal();
    // The refusal must leave no trace in the session, so Ann gets time to hear of a player who
    // should never appear.
    a.WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(a.Systems().empty());
}

TEST_F(PeerSession, SessionsOfAnotherVersionAreNotListed)
{
    // A stand-in host on the port answers every query with another version.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port_);
    // Bound before the query is sent, so the datagram waits in the socket even if the thread
    // starts late.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Takes one datagram, answers its sender and ends.
    std::thread answerer([fd] {
        uint8_t query[64];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t n = recvfrom(fd, query, sizeof query, 0, reinterpret_cast<sockaddr*>(&from), &size);
        // The answer copies the four bytes at offset 8 of the query, so at least 12 bytes must
        // have arrived. A shorter datagram would send back bytes that were never received.
        if (n < 12) {
            return;
        }
        platform::detail::FrameWriter answer;
        // Bytes 8 to 11 of the query go back unchanged right after the version. The version is one
        // too high, and it is what the expected message complains of.
        answer.U32(platform::detail::kAnswerMagic).U32(platform::kNetVersion + 1).Raw(query + 8, 4);
        answer.Raw(std::vector<uint8_t>(16, 1).data(), 16).Text("Other").U8(0);
        sendto(fd, answer.bytes.data(), answer.bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
    });
    Machine b;
    ASSERT_EQ(b.session.InitializeConnection({platform::NetProvider::Internet, Address()}), platform::kNetOk);
    std::vector<platform::NetSessionInfo> sessions;
    ::testing::internal::CaptureStderr();
    // A session of another version is no error for the caller: the query succeeds, the list stays
    // empty and the reason goes to stderr, which is why it is captured.
    EXPECT_EQ(b.session.EnumSessions(200, sessions), platform::kNetOk);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The thread uses the socket, so it has to be finished before the descriptor is closed.
    answerer.join();
    close(fd);
    EXPECT_TRUE(sessions.empty());
    EXPECT_NE(said.find("speaks version 2 of the network protocol, this program version 1"),
              std::string::npos)
        << said;
}

TEST_F(PeerSession, LeavingPlayersAreDestroyedAndALeavingHostHandsOver)
{
    Machine a, b, c, d;
    Host(a, "Ann");
    Join(b, "Bob");
    Join(c, "Cid");
    Join(d, "Dan");
    // The counts fall from 3 to 1 because each machine hears only of players created after its
    // own; Dan, the last, has nothing to wait for.
    ASSERT_TRUE(a.WaitUntil([&] { return a.Systems().size() == 3; }));
    ASSERT_TRUE(b.WaitUntil([&] { return b.Systems().size() == 2; }));
    ASSERT_TRUE(c.WaitUntil([&] { return c.Systems().size() == 1; }));
    // Emptying the lists lets each step compare exactly the messages it caused, without the
    // created messages from before.
    const auto clear = [&] {
        for (Machine* m : {&a, &b, &c, &d}) {
            m->received.clear();
        }
    };
    clear();
    ASSERT_EQ(c.session.DestroyPlayer(c.id), platform::kNetOk);
    for (Machine* m : {&a, &b, &d}) {
        ASSERT_TRUE(m->WaitUntil([&] { return m->Systems().size() == 1; }));
        EXPECT_EQ(m->Systems(), std::vector<std::string>{"destroyed 3 Cid"});
    }
    clear();
    // The leaving host hands over to the oldest player, who becomes host and says so.
    ASSERT_EQ(a.session.Close(), platform::kNetOk);
    // Cid has left, so Bob with id 2 is the oldest player still here. He gets two messages, and
    // Ann's end has to come before the news that he is host. Dan gets only the first.
    ASSERT_TRUE(b.WaitUntil([&] { return b.Systems().size() == 2; }));
    ASSERT_TRUE(d.WaitUntil([&] { return d.Systems().size() == 1; }));
    EXPECT_EQ(b.Systems(), (std::vector<std::string>{"destroyed 1 Ann", "host"}));
    EXPECT_EQ(d.Systems(), std::vector<std::string>{"destroyed 1 Ann"});
    EXPECT_TRUE(b.session.IsHost());
    EXPECT_FALSE(d.session.IsHost());
    // The new host keeps the session going.
    ASSERT_TRUE(d.Send(platform::kNetAllPlayers, "still here"));
    ASSERT_TRUE(b.WaitUntil([&] { return b.CountData() == 1; }));
    std::vector<platform::NetPlayerInfo> players;
    ASSERT_EQ(d.session.EnumPlayers(players), platform::kNetOk);
    // Ids are not given out again after the handover: the remaining players keep 2 and 4.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].id, b.id);
    EXPECT_EQ(players[1].id, d.id);
    d.WaitUntil([] { return false; }, 300);
    EXPECT_EQ(d.Systems(), std::vector<std::string>{"destroyed 1 Ann"}) << "nothing more";
}

TEST_F(PeerSession, AHostilePeerIsSurvivedAndNamed)
{
    Machine a, b;
    Host(a, "Ann");
    Join(b, "Bob");
    test::HostilePeer mallory;
    ASSERT_TRUE(mallory.Join(port_, "Mallory", platform::kNetVersion));
    // Mallory has the right version and is let in as player 3, so what follows comes from a full
    // member of the session. Bob's single system message is the news of that player.
    ASSERT_TRUE(b.WaitUntil([&] { return b.Systems().size() == 1; }));

    ::testing::internal::CaptureStderr();
    using namespace platform::detail;
    // 100 bytes over the limit of 65536, which gives the 65636 bytes named in the expected
    // message.
    mallory.SendData(0, std::vector<uint8_t>(platform::kNetMaxMessageSize + 100, 0x41));
    mallory.SendRecord({});                                           // empty
    mallory.SendRecord({99, 1, 2, 3});                                // unknown kind
    mallory.SendRecord({kCreated, 1});                                // truncated, and not from the host
    mallory.SendRecord(FrameWriter().U8(kDestroyed).U32(a.id).bytes); // not the host's to say
    // Claims the host role although players 1 and 2 are older than player 3. It must be ignored,
    // and the reason is looked for below.
    mallory.SendRecord(FrameWriter().U8(kTakeOver).U32(mallory.Id()).U8(0).bytes);
    mallory.SendRecord({kData, 0, 0}); // shorter than its receiver field
    // Sent last and valid. Messages of one sender keep their order, so its arrival is the sign
    // that the bad records before it did not stop delivery.
    mallory.SendData(0, {'o', 'k'});
    mallory.Service(300);
    // A count of exactly one also shows that neither the oversized message nor the truncated data
    // record was handed to a player.
    ASSERT_TRUE(a.WaitUntil([&] { return a.CountData() == 1; }));
    ASSERT_TRUE(b.WaitUntil([&] { return b.CountData() == 1; }));
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(Text(a.received.back().data), "ok") << "the one sound message is delivered";
    EXPECT_NE(said.find("player 3 (\"Mallory\") sent a message of 65636 bytes"), std::string::npos) << said;
    EXPECT_NE(said.find("was ignored: an older player is still here"), std::string::npos) << said;
    EXPECT_NE(said.find("(kind 99, 4 bytes) from player 3 (\"Mallory\")"), std::string::npos) << said;
    // This is the record that tried to destroy Ann: one byte of kind and four of id make the 5
    // bytes. The kind is given as a number, so the text depends on the value of kDestroyed.
    EXPECT_NE(said.find("(kind 10, 5 bytes) from player 3 (\"Mallory\")"), std::string::npos) << said;
    EXPECT_TRUE(a.session.IsHost());
    for (Machine* m : {&a, &b}) {
        std::vector<platform::NetPlayerInfo> players;
        ASSERT_EQ(m->session.EnumPlayers(players), platform::kNetOk);
        EXPECT_EQ(players.size(), 3u) << "nobody was destroyed";
    }
    // The link between the honest players must still work. Ann then counts two messages, "ok" and
    // this one.
    EXPECT_TRUE(b.Send(a.id, "after"));
    EXPECT_TRUE(a.WaitUntil([&] { return a.CountData() == 2; }));
}

TEST(PeerSessionAddress, BadAddressesAreRefusedWithAReason)
{
    struct Case {
        const char* host;
        const char* why;
    };
    // Port 0, a port above 65535 and digits followed by a letter all count as no port. An address
    // without a host is refused even when its port is good.
    const Case kCases[] = {
        {"127.0.0.1:0", "names no port"},   {"127.0.0.1:99999", "names no port"},
        {"127.0.0.1:12x", "names no port"}, {"", "no host named"},
        {":28765", "no host named"},
    };
    for (const Case& c : kCases) {
        platform::PeerSession session;
        EXPECT_EQ(session.InitializeConnection({platform::NetProvider::Internet, c.host}),
                  platform::kNetInvalidParams)
            << c.host;
        EXPECT_NE(session.LastError().find(c.why), std::string::npos)
            << c.host << ": " << session.LastError();
    }
    // Without a connection a query is an error, but Receive just reports that there is nothing to
    // read, so it can be polled at any time.
    platform::PeerSession none;
    std::vector<platform::NetSessionInfo> sessions;
    EXPECT_EQ(none.EnumSessions(0, sessions), platform::kNetNoConnection) << "before the connection";
    NetMessage m;
    EXPECT_EQ(none.Receive(m), platform::kNetNoMessages);
}

} // namespace
