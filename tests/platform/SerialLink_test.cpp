// Serial lines: the kernel speeds the serial page's speeds become, the frames and their
// checks, the link protocol between two ends on a simulated line that loses, damages, cuts
// and echoes (simulated time, so heavy damage runs fast), and the line settings a session
// gives a pseudo-terminal.
#include "platform/Net.h"

#include "platform/detail/SerialLine.h"
#include "platform/detail/SerialLink.h"
#include "support/NetPeers.h"
#include "support/SerialPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <termios.h>

namespace {

using namespace platform::detail;
using Clock = LinkProtocol::Clock;
using Bytes = std::vector<uint8_t>;

TEST(SerialSpeeds, EachSpeedBecomesTheNearestTheKernelOffers)
{
    struct Case {
        uint32_t asked;
        uint32_t used;
    };
    // The serial page's four speeds first: 128000 lies nearer 115200 than 230400; 14400 is
    // as near 9600 as 19200 and takes the faster, so that the four stay four speeds.
    const Case kCases[] = {
        {128000, 115200}, {38400, 38400}, {14400, 19200},   {9600, 9600},       {0, 50},
        {62, 50},         {63, 75},       {100000, 115200}, {5000000, 4000000}, {57600, 57600},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(NearestKernelSpeed(c.asked).rate, c.used) << c.asked;
    }
    EXPECT_EQ(NearestKernelSpeed(128000).code, static_cast<speed_t>(B115200));
    EXPECT_EQ(NearestKernelSpeed(14400).code, static_cast<speed_t>(B19200));
}

Bytes Frame(const Bytes& body)
{
    Bytes out;
    EncodeFrame(body.data(), body.size(), out);
    return out;
}

TEST(SerialFrames, NoFrameHoldsAFlagFlowControlACarriageReturnOrAPlus)
{
    // The longest body, holding every byte value that must not appear raw (and more).
    Bytes every(kMaxBody);
    for (size_t i = 0; i < every.size(); ++i) {
        every[i] = static_cast<uint8_t>(i);
    }
    const Bytes frame = Frame(every);
    ASSERT_EQ(frame.front(), kFlag);
    ASSERT_EQ(frame.back(), kFlag);
    for (size_t i = 1; i + 1 < frame.size(); ++i) {
        for (uint8_t b : {0x7E, 0x11, 0x13, 0x0D, 0x2B}) {
            EXPECT_NE(frame[i], b) << "at " << i;
        }
    }
    FrameDecoder decoder;
    std::vector<Bytes> bodies;
    decoder.Feed(frame.data(), frame.size(), bodies);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], every);
}

TEST(SerialFrames, ADamagedFrameIsDroppedAndTheNextOneFound)
{
    const Bytes a = {1, 2, 3}, b = {4, 5, 6, 7}, c = {8, 0x7E, 0x7D, 9};
    struct Case {
        const char* name;
        std::function<void(Bytes&, size_t, size_t)> damage; // the line, where b starts, ends
        std::vector<Bytes> expected;
    };
    const Case kCases[] = {
        {"untouched", [](Bytes&, size_t, size_t) {}, {a, b, c}},
        {"a bit flipped", [](Bytes& l, size_t s, size_t) { l[s + 2] ^= 0x10; }, {a, c}},
        {"a byte lost", [](Bytes& l, size_t s, size_t) { l.erase(l.begin() + s + 2); }, {a, c}},
        {"a byte added", [](Bytes& l, size_t s, size_t) { l.insert(l.begin() + s + 2, 0x55); }, {a, c}},
        // The flags between a and b lost: the two are one frame, which fails its check.
        {"flags lost",
         [](Bytes& l, size_t s, size_t) { l.erase(l.begin() + s - 1, l.begin() + s + 1); },
         {c}},
        {"noise between",
         [](Bytes& l, size_t, size_t e) {
             l.insert(l.begin() + e, {0x41, 0x7D, 0x42});
         },
         {a, b, c}},
    };
    for (const Case& k : kCases) {
        Bytes line = Frame(a);
        const size_t start = line.size();
        const Bytes fb = Frame(b);
        line.insert(line.end(), fb.begin(), fb.end());
        const size_t end = line.size();
        const Bytes fc = Frame(c);
        line.insert(line.end(), fc.begin(), fc.end());
        k.damage(line, start, end);
        FrameDecoder decoder;
        std::vector<Bytes> bodies;
        // A byte at a time: frames are found wherever the reads of the line end.
        for (uint8_t byte : line) {
            decoder.Feed(&byte, 1, bodies);
        }
        EXPECT_EQ(bodies, k.expected) << k.name;
    }
}

// Two ends of a link on a simulated line, in simulated milliseconds.
class SimulatedLine {
public:
    SimulatedLine(uint32_t versionA = 1, uint32_t versionB = 1)
        : a_(versionA, 115200), b_(versionB, 115200), now_(Clock::time_point())
    {
    }

    LinkProtocol& End(int i) { return i == 0 ? a_ : b_; }
    LinkProtocol::Events& Events(int i) { return events_[i]; }
    Clock::time_point Now() const { return now_; }
    void Start(int i, uint32_t nonce) { End(i).Start(nonce, now_); }
    // Each byte is lost or damaged with one chance in `oneIn` each (0: never).
    void SetFaults(uint32_t oneIn) { faultsOneIn_ = oneIn; }
    void Cut(bool cut) { cut_ = cut; }
    // What an end sends comes back to it.
    void Echo(bool echo) { echo_ = echo; }
    // The first data frame of end 0 with this sequence number is lost on the way.
    void LoseDataFrame(uint16_t seq) { loseSeq_ = seq; }
    uint64_t Faults() const { return faults_; }

    // One millisecond: both ends' timers, then what each sent reaches the other.
    void Step()
    {
        now_ += std::chrono::milliseconds(1);
        for (int i = 0; i < 2; ++i) {
            if (started_[i]) {
                End(i).Tick(now_, events_[i]);
            }
        }
        for (int i = 0; i < 2; ++i) {
            Bytes sent;
            sent.swap(End(i).Output());
            if (i == 0 && loseSeq_ >= 0) {
                sent = WithoutDataFrame(sent);
            }
            const int to = echo_ ? i : 1 - i;
            Bytes arrived;
            for (uint8_t byte : sent) {
                if (cut_) {
                    continue;
                }
                random_ = random_ * 6364136223846793005ull + 1442695040888963407ull;
                const uint32_t draw = static_cast<uint32_t>(random_ >> 33);
                if (faultsOneIn_ != 0 && draw % faultsOneIn_ == 0) {
                    ++faults_;
                    continue;
                }
                if (faultsOneIn_ != 0 && (draw >> 12) % faultsOneIn_ == 0) {
                    byte ^= static_cast<uint8_t>(1u << (draw % 8));
                    ++faults_;
                }
                arrived.push_back(byte);
            }
            if (started_[to] && !arrived.empty()) {
                End(to).Feed(arrived.data(), arrived.size(), now_, events_[to]);
            }
        }
    }
    void Begin(int i, uint32_t nonce)
    {
        started_[i] = true;
        Start(i, nonce);
    }
    bool RunUntil(const std::function<bool()>& holds, int milliseconds)
    {
        for (int t = 0; t < milliseconds && !holds(); ++t) {
            Step();
        }
        return holds();
    }
    std::vector<Bytes> Records(int i) const
    {
        std::vector<Bytes> out;
        for (const LinkProtocol::Event& e : events_[i]) {
            if (e.kind == LinkProtocol::Event::Kind::Record) {
                out.push_back(e.record);
            }
        }
        return out;
    }
    int Count(int i, LinkProtocol::Event::Kind kind) const
    {
        return static_cast<int>(
            std::count_if(events_[i].begin(), events_[i].end(),
                          [kind](const LinkProtocol::Event& e) { return e.kind == kind; }));
    }

private:
    // The bytes without the data frame of sequence loseSeq_ (frames lie between flags).
    Bytes WithoutDataFrame(const Bytes& sent)
    {
        Bytes out;
        for (size_t i = 0; i < sent.size();) {
            size_t end = i + 1;
            while (end < sent.size() && sent[end] != kFlag) {
                ++end;
            }
            Bytes body;
            for (size_t k = i + 1; k < end; ++k) {
                body.push_back(sent[k] == kEscape ? static_cast<uint8_t>(sent[++k] ^ 0x20) : sent[k]);
            }
            const bool lost =
                body.size() > kDataHeader && body[0] == kFrameData && (body[3] | (body[4] << 8)) == loseSeq_;
            if (lost) {
                loseSeq_ = -1;
            } else {
                out.insert(out.end(), sent.begin() + i, sent.begin() + std::min(end + 1, sent.size()));
            }
            i = end + 1;
        }
        return out;
    }

    LinkProtocol a_, b_;
    Clock::time_point now_;
    LinkProtocol::Events events_[2];
    bool started_[2] = {false, false};
    uint32_t faultsOneIn_ = 0;
    bool cut_ = false;
    bool echo_ = false;
    int loseSeq_ = -1;
    uint64_t random_ = 12345;
    uint64_t faults_ = 0;
};

std::vector<Bytes> ScriptedRecords(int count, uint8_t salt)
{
    std::vector<Bytes> out;
    for (int i = 0; i < count; ++i) {
        // Sizes from 1 byte to several frames, every byte value among the contents.
        Bytes r(1 + (i * 97) % 1500);
        for (size_t k = 0; k < r.size(); ++k) {
            r[k] = static_cast<uint8_t>(k * 31 + i + salt);
        }
        out.push_back(std::move(r));
    }
    return out;
}

TEST(SerialLinkProtocol, RecordsArriveWholeAndInOrderThroughHeavyDamage)
{
    SimulatedLine line;
    line.SetFaults(1000);
    line.Begin(0, 0x1111);
    // The other end starts later: the first greetings go unheard.
    for (int t = 0; t < 700; ++t) {
        line.Step();
    }
    line.Begin(1, 0x2222);
    const std::vector<Bytes> fromA = ScriptedRecords(300, 1), fromB = ScriptedRecords(300, 2);
    for (const Bytes& r : fromA) {
        line.End(0).Queue(r);
    }
    for (const Bytes& r : fromB) {
        line.End(1).Queue(r);
    }
    ASSERT_TRUE(line.RunUntil([&] { return line.End(0).Settled() && line.End(1).Settled(); }, 600000));
    EXPECT_EQ(line.Records(1), fromA);
    EXPECT_EQ(line.Records(0), fromB);
    EXPECT_EQ(line.Count(0, LinkProtocol::Event::Kind::Up), 1);
    EXPECT_EQ(line.Count(0, LinkProtocol::Event::Kind::Lost), 0) << "damage is no loss of the line";
    EXPECT_GT(line.Faults(), 1000u);
    EXPECT_GT(line.End(0).Damaged() + line.End(1).Damaged(), 500u);
    EXPECT_GT(line.End(0).Resent(), 0u);
}

TEST(SerialLinkProtocol, AMissingFrameIsAskedForAsSoonAsTheNextOneArrives)
{
    SimulatedLine line;
    line.Begin(0, 0x1111);
    line.Begin(1, 0x2222);
    ASSERT_TRUE(line.RunUntil([&] { return line.End(0).Up() && line.End(1).Up(); }, 1000));
    line.LoseDataFrame(1);
    const std::vector<Bytes> records = ScriptedRecords(3, 5);
    for (const Bytes& r : records) {
        line.End(0).Queue(r);
    }
    // The second frame is missed when the third comes: it is asked for again at once, long
    // before a retransmission timeout (hundreds of milliseconds with no round trip measured).
    ASSERT_TRUE(line.RunUntil([&] { return line.Records(1).size() == 3; }, 10));
    EXPECT_EQ(line.Records(1), records);
    EXPECT_EQ(line.End(0).Resent(), 2u) << "the missing frame and the one after it";
}

TEST(SerialLinkProtocol, ASilentLineIsLostAfterTheKeepAliveTime)
{
    SimulatedLine line;
    line.Begin(0, 0x1111);
    line.Begin(1, 0x2222);
    ASSERT_TRUE(line.RunUntil([&] { return line.End(0).Up() && line.End(1).Up(); }, 1000));
    // Idle, the heartbeats keep it up.
    for (int t = 0; t < 5000; ++t) {
        line.Step();
    }
    ASSERT_EQ(line.Count(0, LinkProtocol::Event::Kind::Lost), 0);
    line.End(0).Queue({1, 2, 3});
    line.Cut(true);
    const Clock::time_point cut = line.Now();
    ASSERT_TRUE(line.RunUntil([&] { return line.Count(0, LinkProtocol::Event::Kind::Lost) == 1; }, 5000));
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(line.Now() - cut).count();
    // Lost once nothing was heard for the keep-alive time; the last heartbeat came up to a
    // heartbeat's time before the cut.
    EXPECT_GE(after, platform::kKeepAliveMilliseconds - kHeartbeatMilliseconds - 5);
    EXPECT_LE(after, platform::kKeepAliveMilliseconds + 5);
    EXPECT_TRUE(line.End(0).Settled()) << "what waited for the lost line is gone with it";
    ASSERT_TRUE(line.RunUntil([&] { return line.Count(1, LinkProtocol::Event::Kind::Lost) == 1; }, 100));
    // Joined again, the two greet each other anew; nothing of the old run arrives.
    line.Cut(false);
    ASSERT_TRUE(line.RunUntil([&] { return line.End(0).Up() && line.End(1).Up(); }, 1000));
    for (int t = 0; t < 200; ++t) {
        line.Step();
    }
    EXPECT_TRUE(line.Records(1).empty());
}

TEST(SerialLinkProtocol, AnEndThatStartsAgainIsTheLossOfTheLine)
{
    SimulatedLine line;
    line.Begin(0, 0x1111);
    line.Begin(1, 0x2222);
    ASSERT_TRUE(line.RunUntil([&] { return line.End(0).Up() && line.End(1).Up(); }, 1000));
    line.End(0).Queue({9, 9, 9});
    line.Start(1, 0x3333); // the program at end 1 runs again, knowing nothing
    ASSERT_TRUE(line.RunUntil([&] { return line.Count(0, LinkProtocol::Event::Kind::Lost) == 1; }, 1000));
    EXPECT_EQ(line.Events(0).back().why, "the other end started again");
    ASSERT_TRUE(line.RunUntil([&] { return line.End(0).Up() && line.End(1).Up(); }, 1000));
    line.End(0).Queue({4, 5});
    ASSERT_TRUE(line.RunUntil([&] { return line.Records(1).size() == 1; }, 1000));
    EXPECT_EQ(line.Records(1)[0], (Bytes{4, 5})) << "the record of the old run is not delivered";
}

TEST(SerialLinkProtocol, NoLinkWithAnotherVersionNorWithAnEcho)
{
    SimulatedLine other(1, 2);
    other.Begin(0, 0x1111);
    other.Begin(1, 0x2222);
    other.RunUntil([] { return false; }, 2000);
    EXPECT_FALSE(other.End(0).Up());
    EXPECT_EQ(other.End(0).ForeignVersion(), 2u);
    EXPECT_EQ(other.End(1).ForeignVersion(), 1u);

    SimulatedLine echo;
    echo.Echo(true);
    echo.Begin(0, 0x1111);
    echo.RunUntil([] { return false; }, 2000);
    EXPECT_FALSE(echo.End(0).Up()) << "an end never takes its own greeting for the other's";
    EXPECT_FALSE(echo.End(0).Heard());
}

// The settings a serial session gives its device, read back through the test's own
// descriptor of the pseudo-terminal.
TEST(SerialLineSettings, RawEightBitsNoParityOneStopBitAtTheMappedSpeedAndTheChosenFlow)
{
    struct Case {
        platform::NetFlowControl flow;
        uint32_t rate;
        bool rtsCts;
        bool xonXoff;
        speed_t speed;
    };
    const Case kCases[] = {
        {platform::NetFlowControl::RtsDtr, 128000, true, false, B115200},
        {platform::NetFlowControl::XonXoff, 38400, false, true, B38400},
        {platform::NetFlowControl::None, 14400, false, false, B19200},
        {platform::NetFlowControl::Dtr, 9600, false, false, B9600},
    };
    for (const Case& c : kCases) {
        test::PseudoTerminal port(true);
        ASSERT_TRUE(port.Ok());
        test::ScopedEnv ports("TARNVALE_SERIAL_PORTS", "/nonexistent/ttyS0:" + port.Device());
        platform::PeerSession session;
        platform::NetAddress address;
        address.provider = platform::NetProvider::Serial;
        address.comPort.port = 2;
        address.comPort.baudRate = c.rate;
        address.comPort.flowControl = c.flow;
        ASSERT_EQ(session.InitializeConnection(address), platform::kNetOk) << session.LastError();
        termios t{};
        ASSERT_EQ(tcgetattr(port.Held(), &t), 0);
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | ISTRIP), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtsCts) << c.rate;
        EXPECT_EQ((t.c_iflag & IXON) != 0, c.xonXoff) << c.rate;
        EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xonXoff) << c.rate;
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.rate;
    }
}

TEST(SerialLineSettings, PortsOutsideTheListAndOtherFramingAreRefusedWithAReason)
{
    test::PseudoTerminal port(true);
    test::ScopedEnv ports("TARNVALE_SERIAL_PORTS", port.Device());
    EXPECT_EQ(platform::ListSerialPorts(), std::vector<std::string>{port.Device()});
    struct Case {
        uint32_t port;
        uint32_t parity;
        const char* why;
    };
    const Case kCases[] = {
        {2, 0, "there is no serial port 2 on this machine (it has 1)"},
        {0, 0, "there is no serial port 0"},
        {1, 2, "always 8 data bits, no parity, one stop bit"},
    };
    for (const Case& c : kCases) {
        platform::PeerSession session;
        platform::NetAddress address;
        address.provider = platform::NetProvider::Serial;
        address.comPort.port = c.port;
        address.comPort.baudRate = 9600;
        address.comPort.parity = c.parity;
        EXPECT_EQ(session.InitializeConnection(address), platform::kNetInvalidParams);
        EXPECT_NE(session.LastError().find(c.why), std::string::npos) << session.LastError();
    }
    test::ScopedEnv none("TARNVALE_SERIAL_PORTS", "");
    EXPECT_TRUE(platform::ListSerialPorts().empty());
}

} // namespace
