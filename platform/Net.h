// The stand-in for the DirectPlay session: a session of peer machines over UDP (ENet's
// reliable, ordered channels), found by a query on the local network or at a typed host; or
// a session of two machines joined by a serial cable or by two modems.
//
// - Every machine of a session holds a direct link to every other one (a full mesh). The
//   host gives each new player the next id (1, 2, 3, ...), so ids grow in creation order
//   and are the same on every machine; a joiner learns the other players from the host and
//   links to each of them itself.
// - Messages to one player or to all arrive whole, in the order they were sent, and never
//   come back to the sender. Beside them each machine receives the system messages
//   "player created", "player destroyed" and "host changed" in one order that every
//   machine shares: the host announces every change of the player list, and a machine
//   holds a new player's messages until his creation has been announced and drops a
//   destroyed player's messages after his destruction.
// - Keep-alive: a link silent for kKeepAliveMilliseconds is lost. The host destroys a
//   player it, or any other machine, has lost. When the host is lost, the oldest player
//   left (the lowest id) becomes host and announces the destruction of everybody it lost,
//   so exactly one survivor takes over.
// - Queries and answers carry the magic and the version of this program's protocol; a
//   peer of another version is refused with a message, and sessions of another version
//   are not listed.
// - Joins are refused while a session is closed to joins (a game started, or counting
//   down to its start).
// - Over a serial line (a cable, or two modems once they are connected) the session is the
//   same, for two machines: the line carries checked, numbered frames that are
//   acknowledged and sent again until they arrive. A lost line (keep-alive, a cut cable,
//   the modem's carrier gone) is the departure of the player at the other end. While the
//   line is not up yet EnumSessions answers one of the two still-connecting results.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Results: 0 is success; the others keep the values of the DirectPlay results they stand
// for, so callers may compare them as the game always did.
constexpr int32_t kNetOk = 0;
constexpr int32_t kNetFailed = static_cast<int32_t>(0x80004005);        // E_FAIL
constexpr int32_t kNetInvalidParams = static_cast<int32_t>(0x80070057); // E_INVALIDARG
constexpr int32_t kNetAccessDenied = static_cast<int32_t>(0x8877000A);  // a refused join
constexpr int32_t kNetInvalidPlayer = static_cast<int32_t>(0x88770096);
constexpr int32_t kNetNoConnection = static_cast<int32_t>(0x887700B4);
constexpr int32_t kNetNoMessages = static_cast<int32_t>(0x887700BE);
constexpr int32_t kNetTimeout = static_cast<int32_t>(0x8877010E);
// The still-connecting results of a serial or modem line: nobody at the other end yet (a
// silent cable, a modem waiting for a call) and a connection being made (a modem
// initialising, dialling or answering, the two ends greeting each other).
constexpr int32_t kNetNotYetConnected = static_cast<int32_t>(0x887700AA);
constexpr int32_t kNetConnecting = static_cast<int32_t>(0x8877015E);
constexpr bool IsStillConnecting(int32_t result)
{
    return result == kNetNotYetConnected || result == kNetConnecting;
}

// The protocol this program speaks: "TVNS" and a version that grows with every change of
// the session protocol or of the game messages.
constexpr uint32_t kNetMagic = 0x534E5654;
constexpr uint32_t kNetVersion = 1;

// The UDP port a host listens on and LAN queries go to; TARNVALE_NET_PORT chooses another
// (tests run several hosts on one machine). A typed host address may name its port
// ("host:port").
constexpr uint16_t kNetDefaultPort = 28765;
// A link silent for this long is lost.
constexpr uint32_t kKeepAliveMilliseconds = 3000;
// The largest message Send accepts and a peer may send; a larger one from a peer is dropped
// and reported with the peer's id and name.
constexpr size_t kNetMaxMessageSize = 65536;
// The most players a session holds.
constexpr int32_t kNetMaxPlayers = 16;
// Player id 0: all players as a receiver, the system as a sender.
constexpr uint32_t kNetAllPlayers = 0;

// The connection kinds offered, standing in for the service providers: the IPX row as the
// local network (sessions found by a broadcast query), TCP/IP as a typed host address (a
// query to that host only), a modem, and a serial cable.
enum class NetProvider : int32_t { LocalNetwork = 1, Internet = 2, Modem = 3, Serial = 4 };
std::vector<NetProvider> ListNetProviders();

// The serial devices of this machine in the order of their COM port numbers (port 1 first):
// the UARTs that exist (/dev/ttyS*), then USB serial adapters and modems (/dev/ttyUSB*,
// /dev/ttyACM*) and the other serial devices the kernel lists, each kind by its number.
// TARNVALE_SERIAL_PORTS, a list of devices separated by ':', stands in for the machine's
// (tests list pseudo-terminals). The modems of the machine are these same devices.
std::vector<std::string> ListSerialPorts();

// Flow control of a serial line, with the values of DirectPlay's COM port record.
enum class NetFlowControl : uint32_t { None = 0, XonXoff = 1, Rts = 2, Dtr = 3, RtsDtr = 4 };

// DirectPlay's COM port record, as the serial page's choices fill it. The line is always
// 8 data bits, no parity and one stop bit (stopBits and parity 0; others are refused).
struct NetComPort {
    uint32_t port = 1;     // 1, 2, ...: the device ListSerialPorts gives at port - 1
    uint32_t baudRate = 0; // bits per second; the nearest speed the kernel offers is used
    uint32_t stopBits = 0;
    uint32_t parity = 0;
    NetFlowControl flowControl = NetFlowControl::RtsDtr;
};

// The connection an address names. For LocalNetwork the query goes to the broadcast
// address 255.255.255.255 (TARNVALE_NET_BROADCAST names another: tests use 127.0.0.1); for
// Internet to `host`, a name or a dotted address, with ":port" when it is not the default.
// For Modem: the modem's device as ListSerialPorts names it (run at 115,200 bits per second
// with RTS/CTS flow control), and the phone number to dial, or none to answer a call. For
// Serial: the COM port record.
struct NetAddress {
    NetAddress() = default;
    NetAddress(NetProvider p, std::string h) : provider(p), host(std::move(h)) {}

    NetProvider provider = NetProvider::LocalNetwork;
    std::string host;
    std::string modem;
    std::string phone;
    NetComPort comPort;
};

// A session's identity: 16 bytes the host draws when it creates the session.
using NetGuid = std::array<uint8_t, 16>;

struct NetSessionInfo {
    NetGuid instance{};
    std::string name;
    int32_t currentPlayers = 0;
    std::vector<std::string> playerNames; // creation order
};

struct NetPlayerInfo {
    uint32_t id = 0;
    std::string name;
};

// System messages, with the values of DirectPlay's message types.
enum class NetSystem : uint32_t {
    None = 0,
    PlayerCreated = 3,   // player, name: a player joined the session
    PlayerDestroyed = 5, // player, name: a player left or was lost
    HostChanged = 0x101, // this machine is the host now
};

// One received message: a game message (from a player, data filled) or a system message
// (from 0, system set).
struct NetMessage {
    uint32_t from = 0;
    uint32_t to = 0;
    NetSystem system = NetSystem::None;
    uint32_t player = 0;
    std::string name;
    std::vector<uint8_t> data;
};

namespace detail {
class PeerTransport;
}

// One machine's end of a session. Every operation may be called from any thread; the
// links are kept alive by a thread of its own from InitializeConnection on, whatever the
// callers do.
class PeerSession {
public:
    PeerSession();
    // Leaves the session (as Close) and ends the link thread.
    ~PeerSession();
    PeerSession(const PeerSession&) = delete;
    PeerSession& operator=(const PeerSession&) = delete;

    // Opens the endpoint of the address's provider: a UDP port of this machine (any free
    // one until Host binds the listening port), or the serial device, whose line then comes
    // up on its own (a modem is initialised and dials or waits for a call). Once only.
    int32_t InitializeConnection(const NetAddress& address);
    // Queries the address's sessions and waits up to timeoutMs (0: the default of 300 ms,
    // 500 ms over a serial line) for answers: the open sessions of this version, in the
    // order they answered. Over a serial line not up yet: kNetNotYetConnected or
    // kNetConnecting; over a line that is over (a modem's call ended or failed, a device
    // gone): kNetNoConnection.
    int32_t EnumSessions(uint32_t timeoutMs, std::vector<NetSessionInfo>& sessions);
    // The players of a session found by the last enumeration.
    int32_t EnumSessionPlayers(const NetGuid& instance, std::vector<std::string>& names);
    // Creates a session on the listening port and becomes its host.
    int32_t Host(const std::string& sessionName);
    // Joins a session found by the last enumeration (a machine without a player yet).
    int32_t Join(const NetGuid& instance);
    // Creates this machine's one player: the host gives the id, the machine links to
    // every other player. The others receive PlayerCreated; this machine does not.
    int32_t CreatePlayer(const std::string& name, uint32_t& id);
    // Destroys this machine's player: the others receive PlayerDestroyed (a leaving host
    // first hands the host role to the oldest other player).
    int32_t DestroyPlayer(uint32_t id);
    // The players of the open session, in creation order, this machine's among them.
    int32_t EnumPlayers(std::vector<NetPlayerInfo>& players);
    int32_t GetSessionDesc(NetSessionInfo& session);
    // Guaranteed, ordered delivery to one player or to all (kNetAllPlayers) but `from`,
    // which must be this machine's player.
    int32_t Send(uint32_t from, uint32_t to, const void* data, size_t size);
    // The oldest received message; kNetNoMessages when none is waiting.
    int32_t Receive(NetMessage& message);
    // Waits until a message is waiting, Wake is called or timeoutMs pass; true when a
    // message is waiting.
    bool WaitForMessage(uint32_t timeoutMs);
    // Ends a WaitForMessage early.
    void Wake();
    // Opens or closes the session to joins (on every machine, so that a new host keeps it).
    void SetJoinsAllowed(bool allowed);
    // Leaves the session: this machine's player is destroyed, every link closed. The
    // connection stays initialised for another session.
    int32_t Close();

    // This machine's player, 0 when none.
    uint32_t LocalPlayer() const;
    bool IsHost() const;
    // The name of a player of the session ("" when there is none), for reports.
    std::string PlayerName(uint32_t id) const;
    // The local UDP port, 0 before InitializeConnection and over a serial line.
    uint16_t Port() const;
    // Why the last failing operation failed, in words.
    std::string LastError() const;

private:
    std::shared_ptr<detail::PeerTransport> Current() const;

    // Guards the choice of transport, which InitializeConnection makes while other threads
    // may wait for messages.
    mutable std::mutex lock_;
    std::shared_ptr<detail::PeerTransport> transport_;
};

} // namespace platform
