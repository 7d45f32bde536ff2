// The session of peers over ENet (the local network and typed hosts); the contract is in
// platform/Net.h, the records in platform/detail/NetFrames.h. One mutex guards all state and
// every ENet call; the link thread services the ENet host whenever its socket has something
// or 5 ms have passed, so acknowledgements and keep-alive pings flow whatever the callers do.
#include "platform/detail/NetFrames.h"
#include "platform/detail/SessionBase.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace platform {

using namespace detail;

namespace {

// Declared ahead so that the thread-local pointer below can name the session before the link and
// member types it is built from are complete.
struct EnetSession;

using Clock = std::chrono::steady_clock;

// Used by EnumSessions when the caller passes a timeout of 0.
constexpr uint32_t kDefaultQueryMilliseconds = 300;
// How long a join, a player creation or a link to another player may take.
constexpr auto kHandshakeTime = std::chrono::milliseconds(5000);
// A link that has not said who it is by then is dropped.
constexpr auto kUnknownLinkTime = std::chrono::milliseconds(5000);
// How long Close lets the links finish their last records.
constexpr auto kCloseTime = std::chrono::milliseconds(300);
// ENet's own bound on a reassembled packet; larger ones are refused by ENet before they
// reach this code, smaller ones beyond kNetMaxMessageSize are dropped and reported here.
constexpr size_t kEnetMaximumPacket = 4 * 1024 * 1024;
// Handed to ENet as the bound on received data that one peer may have waiting inside the library,
// so a link that delivers faster than it is serviced cannot grow memory without end.
constexpr size_t kEnetMaximumWaiting = 8 * 1024 * 1024;
// Frames kept for one player whose link is not up yet.
constexpr size_t kWaitingLimit = 4 * 1024 * 1024;
// ENet lengthens the retry time of an unacknowledged packet by doubling it. With a limit of 8 a
// link counts as dead after about three doublings (2, 4, 8), provided kTimeoutMinimum has also
// passed. NewLink adds kKeepAliveMilliseconds as the upper bound.
constexpr uint32_t kTimeoutLimit = 8;
constexpr uint32_t kTimeoutMinimum = 2000;

// Guards gEnetUsers alone. It is apart from the session's own lock because ENet's start and stop
// concern the whole process, while each session has a mutex of its own.
std::mutex gEnetLock;
int gEnetUsers = 0;

// Counts one more user of ENet and starts the library for the first. The lock is held across
// enet_initialize, so a second session cannot see a count of 1 before the library is up. A failed
// start leaves the count at 0, and nothing has to be released then.
bool AcquireEnet()
{
    std::lock_guard<std::mutex> hold(gEnetLock);
    if (gEnetUsers == 0 && enet_initialize() != 0) {
        return false;
    }
    ++gEnetUsers;
    return true;
}

// Must be called once for each successful AcquireEnet; the session remembers that in its `enet`
// flag. The last user shuts the library down, so every ENet host has to be destroyed before this.
void ReleaseEnet()
{
    std::lock_guard<std::mutex> hold(gEnetLock);
    if (--gEnetUsers == 0) {
        enet_deinitialize();
    }
}

void Report(const std::string& text)
{
    NetReport(text);
}

// The port a host listens on and the port a local network query is sent to, so machines must agree
// on it to find each other. An unset or empty variable gives the default silently; anything else
// must be a whole number from 1 to 65535. "5000" is taken, while "5000x" (text left over), "0" and
// "70000" are reported and replaced by the default.
uint16_t ListeningPort()
{
    const char* value = std::getenv("TARNVALE_NET_PORT");
    if (!value || !value[0]) {
        return kNetDefaultPort;
    }
    char* end = nullptr;
    const long port = std::strtol(value, &end, 10);
    // A value too large for long comes back from strtol as its maximum, so the range test catches
    // overflow as well.
    if (*end != '\0' || port < 1 || port > 65535) {
        Report(std::string("TARNVALE_NET_PORT \"") + value + "\" is no port number; using " +
               std::to_string(kNetDefaultPort));
        return kNetDefaultPort;
    }
    return static_cast<uint16_t>(port);
}

// For messages only. The "?" stands in when ENet cannot turn the address into text.
std::string AddressText(const ENetAddress& address)
{
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(address.port);
}

// Reads four bytes, lowest first, whatever the byte order or alignment of the machine: 01 02 00 00
// gives 1 + 2 * 256 = 513. Each byte is widened to 32 unsigned bits before its shift, since
// shifting a promoted int by 24 could reach the sign bit. The caller checks that four bytes are
// there.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The state being serviced on this thread, for ENet's intercept callback.
thread_local EnetSession* tServiced = nullptr;

int Intercept(ENetHost* host, ENetEvent* event);

// One ENet connection and what is known of the machine behind it. Links live in a std::list, so
// their addresses hold while others come and go; the peer's data pointer, EnetMember::link and
// hostLink all point at them. Forget clears those pointers before the link is freed.
struct EnetLink {
    // The kind decides which records OnRecord accepts. Unknown is an incoming link that has sent
    // neither kJoin nor kHello yet; ToHost is the link a joiner opened; Joiner is one the host has
    // welcomed but that has no player yet; Mesh joins two players and is the one kind that carries
    // messages. Accepted links move from Unknown to Joiner to Mesh at the host, or straight to
    // Mesh through kHello.
    enum class Kind { Unknown, ToHost, Joiner, Mesh };
    ENetPeer* peer = nullptr;
    Kind kind = Kind::Unknown;
    uint32_t player = 0; // the player at the other end, once known
    // Set when ENet reports the connection up. Until then Send discards what it is given, which is
    // why frames for a member go through SendToMember and may wait.
    bool connected = false;
    // Start of the time allowed to an Unknown link, see CheckDeadlines.
    Clock::time_point made = Clock::now();
    std::deque<NetMessage> held; // data of a player whose creation is not announced yet
};

// A player of the session as this machine sees it. The entry outlives its link: a lost player
// stays listed until the host, or a new host, declares him destroyed, so that all machines drop
// him on the same word.
struct EnetMember {
    uint32_t id = 0;
    std::string name;
    ENetAddress address{};
    EnetLink* link = nullptr; // null for this machine's player and once lost
    bool lost = false;        // link lost, destruction not yet announced
    // Frames for a player this machine has heard of before its link is up: the host's
    // announcement can come before the new player's own link does, and messages are
    // guaranteed, so they wait for the link rather than being dropped.
    std::deque<std::vector<uint8_t>> waiting;
    // Sum of the sizes in `waiting`, kept so the limit can be tested without walking the queue.
    // The two must change together.
    size_t waitingBytes = 0;
};

// Two kinds of thread meet here. Callers run the public methods, which send records and then sleep
// on `changed`; the link thread runs ServiceLoop, which feeds ENet's events to HandleEvent and
// OnRecord and wakes the sleepers. A handshake is therefore a `Step` that a caller sets to Pending
// and a record handler moves on. The host alone admits and destroys players, but messages travel
// directly between players. Methods that may free a link or a member say so, because pointers held
// across them go stale.
struct EnetSession final : SessionBase<EnetMember> {
    using Link = EnetLink;
    using Member = EnetMember;
    // One answer to a query. The address is kept beside the public details because Join has to
    // connect to the machine that answered.
    struct Found {
        NetSessionInfo info;
        ENetAddress address{};
    };
    // Started by InitializeConnection and joined in the destructor; it runs through any number of
    // sessions in between.
    std::thread service;
    // Written and read under `lock`; tells ServiceLoop to end.
    bool stopping = false;
    // True while this session holds one count of gEnetUsers.
    bool enet = false;

    // Null until InitializeConnection. Host may replace it with one on another port, so a copy of
    // this pointer must not be kept while the lock is released.
    ENetHost* host = nullptr;
    bool initialised = false;
    // Where EnumSessions sends its query: the broadcast address or one typed host.
    ENetAddress queryTarget{};

    // Number of the latest query. Answers must repeat it, so one that comes late for an earlier
    // query is not counted.
    uint32_t nonce = 0;
    // Results of the latest query. EnumSessionPlayers and Join look sessions up here, so a session
    // must have been found before it can be joined.
    std::vector<Found> found;
    // Addresses already reported for speaking another version, so that repeated queries do not
    // repeat the message.
    std::vector<std::string> reportedVersions;

    Link* hostLink = nullptr; // a joiner's link to the host machine before it has an id
    // While a new player links to the others: a link that fails fails the creation rather
    // than getting an innocent player destroyed.
    bool linking = false;

    std::list<Link> links;

    ~EnetSession() override;

    bool Initialised() const override;
    bool Serial() const override { return false; }
    int32_t InitializeConnection(const NetAddress& address) override;
    int32_t EnumSessions(uint32_t timeoutMs, std::vector<NetSessionInfo>& sessions) override;
    int32_t EnumSessionPlayers(const NetGuid& instance, std::vector<std::string>& names) override;
    int32_t Host(const std::string& sessionName) override;
    int32_t Join(const NetGuid& instance) override;
    int32_t CreatePlayer(const std::string& name, uint32_t& id) override;
    int32_t DestroyPlayer(uint32_t id) override;
    int32_t Send(uint32_t from, uint32_t to, const void* data, size_t size) override;
    int32_t Close() override;
    uint16_t Port() const override;

    // Everything below runs with `lock` held.
    bool MakeHost(const ENetAddress* bind);
    void DestroyHost();
    void ServiceLoop();
    void HandleEvent(ENetEvent& event);
    void CheckDeadlines();
    void AnswerQuery(const uint8_t* data, size_t size, const ENetAddress& from);
    void TakeAnswer(const uint8_t* data, size_t size, const ENetAddress& from);

    Link* NewLink(ENetPeer* peer, Link::Kind kind);
    // Forget drops what this machine knows of a link; DropLink closes it too.
    void Forget(Link* link);
    void DropLink(Link* link, bool graceful);
    Link* Connect(const ENetAddress& address, Link::Kind kind);
    void Send(Link* link, const FrameWriter& frame);
    void Send(Link* link, const std::vector<uint8_t>& bytes);
    void SendToMember(Member& member, const FrameWriter& frame);
    void ReleaseWaiting(Member& member);
    void SendToMembers(const FrameWriter& frame, uint32_t except);
    // Sends queued packets at once instead of leaving them to the link thread's next pass.
    void Flush()
    {
        if (host) {
            enet_host_flush(host);
        }
    }

    void RemoveMember(uint32_t id);
    Link* HostLink();
    // This machine's player has no link, so he is recognised by id; anyone else needs a link that
    // is not lost.
    bool IsLive(const Member& m) const { return m.id == localId || (m.link && !m.lost); }
    std::string Named(uint32_t id);
    std::string NamedLink(const Link& link);

    void OnRecord(Link& link, const uint8_t* data, size_t size);
    void OnData(Link& link, const uint8_t* data, size_t size);
    void OnJoin(Link& link, FrameReader& in);
    void OnCreate(Link& link, FrameReader& in);
    void OnYourId(Link& link, FrameReader& in);
    void OnCreated(Link& link, FrameReader& in);
    void OnHello(Link& link, FrameReader& in);
    void OnTakeOver(Link& link, FrameReader& in);
    void Refuse(Link& link, const std::string& why);
    void OnLinkClosed(Link& link);
    void ReleaseHeld(Member& member);
    void DestroyMember(uint32_t id, bool graceful);
    void RunSuccession();
    void TakeOver();
    void CutOff();
    void LeaveSession();
    FrameWriter MemberRecord(const Member& m, bool isSender);
};

} // namespace

namespace {

// ENet calls this for each raw datagram before it parses it. That lets queries and answers share
// the one socket with the links, with no connection needed. Returning 1 tells ENet that the
// datagram is used up, 0 that it should treat it as its own. It runs inside enet_host_service on
// the link thread, so the session's lock is already held and must not be taken again.
int Intercept(ENetHost* host, ENetEvent*)
{
    EnetSession* state = tServiced;
    // A datagram under four bytes cannot hold a magic number and is left to ENet.
    if (!state || host->receivedDataLength < 4) {
        return 0;
    }
    const uint32_t magic = ReadU32(host->receivedData);
    if (magic == kQueryMagic) {
        state->AnswerQuery(host->receivedData, host->receivedDataLength, host->receivedAddress);
        return 1;
    }
    if (magic == kAnswerMagic) {
        state->TakeAnswer(host->receivedData, host->receivedDataLength, host->receivedAddress);
        return 1;
    }
    return 0;
}

} // namespace

// Opens a new ENet host and lets it take the place of the current one. The new one is made first,
// so when the port cannot be had the old host and its links stay as they were. A successful swap
// ends all existing links.
bool EnetSession::MakeHost(const ENetAddress* bind)
{
    // Links use a single channel, which keeps the records of a link in the order they were sent;
    // the handshakes rely on that. The two zeros mean no bandwidth limit.
    ENetHost* made = enet_host_create(bind, kLinkPeers, 1, 0, 0);
    if (!made) {
        return false;
    }
    DestroyHost();
    host = made;
    host->intercept = Intercept;
    host->maximumPacketSize = kEnetMaximumPacket;
    host->maximumWaitingData = kEnetMaximumWaiting;
    return true;
}

// Frees the host and all links without telling the other ends, which notice by their own timeouts.
// The peers are memory of the host, so everything that points at them is cleared before
// enet_host_destroy. Members stay, without links.
void EnetSession::DestroyHost()
{
    if (!host) {
        return;
    }
    for (Link& link : links) {
        link.peer->data = nullptr;
    }
    links.clear();
    hostLink = nullptr;
    for (Member& m : members) {
        m.link = nullptr;
    }
    enet_host_destroy(host);
    host = nullptr;
}

// Body of the link thread. It holds the lock while it handles events and gives it up only for the
// wait at the end, which is when callers get their turn.
void EnetSession::ServiceLoop()
{
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        ENetSocket socket = ENET_SOCKET_NULL;
        if (host) {
            tServiced = this;
            ENetEvent event;
            // The timeout of 0 makes ENet return as soon as nothing is pending; a wait inside this
            // call would keep the callers locked out.
            while (host && enet_host_service(host, &event, 0) > 0) {
                HandleEvent(event);
            }
            tServiced = nullptr;
            CheckDeadlines();
            // Done after each pass, whether or not something changed. Sleepers in EnumSessions,
            // Join, CreatePlayer and Close test their own condition again when they wake.
            changed.notify_all();
            if (host) {
                socket = host->socket;
            }
        }
        // The socket was copied above because `host` may not be read once the lock is gone.
        hold.unlock();
        if (socket != ENET_SOCKET_NULL) {
            enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
            enet_socket_wait(socket, &condition, 5);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        hold.lock();
    }
}

// Turns ENet events into changes of the session. The peer's data pointer leads to the link; Forget
// sets it to null, so a disconnect or packet that still arrives for a dropped link finds none and
// is ignored.
void EnetSession::HandleEvent(ENetEvent& event)
{
    Link* link = static_cast<Link*>(event.peer->data);
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (!link) {
            // Somebody links to this machine: a joiner (at the host) or a new player.
            link = NewLink(event.peer, Link::Kind::Unknown);
            // The other end passes its version as the connect data (see Connect), so a mismatch is
            // settled before any record is exchanged.
            if (event.data != kNetVersion) {
                Refuse(*link, "this program speaks version " + std::to_string(kNetVersion) +
                                  " of the network protocol, the other machine version " +
                                  std::to_string(event.data));
                return;
            }
        }
        // Must come before the greetings below, since Send discards records for a link that is not
        // connected.
        link->connected = true;
        if (link->kind == Link::Kind::ToHost) {
            Send(link, FrameWriter().U8(kJoin).U32(kNetMagic).U32(kNetVersion).Raw(guid.data(), guid.size()));
        } else if (link->kind == Link::Kind::Mesh) {
            // The greeting goes out ahead of the waiting frames. The receiver drops messages on a
            // link whose player it does not know, so the order cannot be swapped.
            Send(link, FrameWriter()
                           .U8(kHello)
                           .U32(kNetMagic)
                           .U32(kNetVersion)
                           .Raw(guid.data(), guid.size())
                           .U32(localId));
            for (Member& m : members) {
                if (m.link == link) {
                    ReleaseWaiting(m);
                }
            }
        }
        Flush();
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (link) {
            OnRecord(*link, event.packet->data, event.packet->dataLength);
        }
        // A received packet belongs to the receiver, so it is freed even when no link took it. The
        // handlers copy what they keep.
        enet_packet_destroy(event.packet);
        break;
    // ENet reports an orderly disconnect and a timeout alike, so both end in OnLinkClosed.
    case ENET_EVENT_TYPE_DISCONNECT:
        if (link) {
            OnLinkClosed(*link);
        }
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

// Closes incoming links that stay silent, which would otherwise hold one of the host's limited
// peer slots. Links with a known role are left to ENet's timeout.
void EnetSession::CheckDeadlines()
{
    const Clock::time_point now = Clock::now();
    for (auto it = links.begin(); it != links.end();) {
        // The iterator moves on before the link is handled, because DropLink erases the current
        // element.
        Link& link = *it++;
        if (link.kind == Link::Kind::Unknown && now - link.made > kUnknownLinkTime) {
            Report("a machine at " + AddressText(link.peer->address) + " never said who it is; link closed");
            DropLink(&link, false);
        }
    }
}

// Answers a query while this machine hosts and still admits players; otherwise it stays silent,
// and the session is not listed. The asker's version is not compared here: the answer carries this
// machine's version and the asker decides.
void EnetSession::AnswerQuery(const uint8_t* data, size_t size, const ENetAddress& from)
{
    if (size < kQuerySize || !inSession || !isHost || !joinsAllowed) {
        return;
    }
    FrameWriter answer;
    // A query is magic, version and nonce of four bytes each, so the nonce starts at byte 8. It is
    // sent back unchanged for the asker to match.
    answer.U32(kAnswerMagic).U32(kNetVersion).U32(ReadU32(data + 8)).Raw(guid.data(), guid.size());
    answer.Text(sessionName).U8(static_cast<uint8_t>(members.size()));
    for (const Member& m : members) {
        answer.Text(m.name);
    }
    ENetBuffer buffer;
    buffer.data = answer.bytes.data();
    buffer.dataLength = answer.bytes.size();
    // Goes out as a bare datagram, not over a link; if it is lost, the asker does not see this
    // session until it queries again.
    enet_socket_send(host->socket, &from, &buffer, 1);
}

// Adds one answer to `found`. The version is compared before the rest is read, as another version
// may lay the remaining fields out differently. A damaged answer is reported and adds nothing.
void EnetSession::TakeAnswer(const uint8_t* data, size_t size, const ENetAddress& from)
{
    FrameReader in(data, size);
    // Skips the magic number, which Intercept has checked.
    in.U32();
    const uint32_t version = in.U32();
    const uint32_t answerNonce = in.U32();
    if (!in.Ok() || answerNonce != nonce) {
        return;
    }
    if (version != kNetVersion) {
        const std::string where = AddressText(from);
        if (std::find(reportedVersions.begin(), reportedVersions.end(), where) == reportedVersions.end()) {
            reportedVersions.push_back(where);
            Report("the session at " + where + " speaks version " + std::to_string(version) +
                   " of the network protocol, this program version " + std::to_string(kNetVersion) +
                   "; it is not listed");
        }
        return;
    }
    Found f;
    f.address = from;
    in.Raw(f.info.instance.data(), f.info.instance.size());
    f.info.name = in.Text();
    const int count = in.U8();
    // The count comes from the network, so the loop also ends at the first read that fails: a
    // count of 200 in a record holding three names does not run 200 times.
    for (int i = 0; i < count && in.Ok(); ++i) {
        f.info.playerNames.push_back(in.Text());
    }
    if (!in.Ok()) {
        Report("a damaged session answer from " + AddressText(from) + " was dropped");
        return;
    }
    f.info.currentPlayers = count;
    // The same session can answer twice, for example when a broadcast reaches it over two
    // networks. The first answer stays, and with it the address Join will use.
    for (const Found& known : found) {
        if (known.info.instance == f.info.instance) {
            return;
        }
    }
    found.push_back(std::move(f));
}

// Records a peer as a link and ties the two together. The caller fills in `player` when it knows
// it.
EnetSession::Link* EnetSession::NewLink(ENetPeer* peer, Link::Kind kind)
{
    links.emplace_back();
    Link* link = &links.back();
    link->peer = peer;
    link->kind = kind;
    peer->data = link;
    // Replaces ENet's default patience, so that a vanished machine is noticed within
    // kKeepAliveMilliseconds at the latest.
    enet_peer_timeout(peer, kTimeoutLimit, kTimeoutMinimum, kKeepAliveMilliseconds);
    return link;
}

// Frees the link and clears every pointer to it; messages held on it are lost. The ENet peer is
// not closed, and members stay listed without a link. `link` is invalid afterwards.
void EnetSession::Forget(Link* link)
{
    for (Member& m : members) {
        if (m.link == link) {
            m.link = nullptr;
        }
    }
    if (hostLink == link) {
        hostLink = nullptr;
    }
    link->peer->data = nullptr;
    links.remove_if([link](const Link& l) { return &l == link; });
}

// Forgets a link and closes its peer. A graceful close first delivers the packets already queued;
// the other kind resets the peer at once after one notice to the far end. Null is accepted,
// because Join may call this after the link has already gone.
void EnetSession::DropLink(Link* link, bool graceful)
{
    if (!link) {
        return;
    }
    // Read first, since Forget frees the link.
    ENetPeer* peer = link->peer;
    Forget(link);
    if (graceful) {
        enet_peer_disconnect_later(peer, 0);
    } else {
        enet_peer_disconnect_now(peer, 0);
    }
}

// Only starts the connection; the link counts as connected once HandleEvent sees ENet's event.
// Null means ENet could not start it, for instance with all peer slots taken.
EnetSession::Link* EnetSession::Connect(const ENetAddress& address, Link::Kind kind)
{
    ENetPeer* peer = enet_host_connect(host, &address, 1, kNetVersion);
    if (!peer) {
        return nullptr;
    }
    return NewLink(peer, kind);
}

void EnetSession::Send(Link* link, const FrameWriter& frame)
{
    Send(link, frame.bytes);
}

// Queues one reliable record. A null or unconnected link is passed over in silence, so callers can
// hand in HostLink() without testing it.
void EnetSession::Send(Link* link, const std::vector<uint8_t>& bytes)
{
    if (!link || !link->connected) {
        return;
    }
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet owns the packet only once it has accepted it; after a refusal it must be freed here.
    if (packet && enet_peer_send(link->peer, 0, packet) != 0) {
        enet_packet_destroy(packet);
    }
}

// Sends to a player or queues the frame until his link is up. While older frames still wait, new
// ones line up behind them, so that the order holds.
void EnetSession::SendToMember(Member& member, const FrameWriter& frame)
{
    if (member.lost) {
        return;
    }
    if (member.link && member.link->connected && member.waiting.empty()) {
        Send(member.link, frame);
        return;
    }
    // A queue may reach the limit of 4,194,304 bytes but not pass it: at 4,194,000 bytes a frame
    // of 304 is kept and one of 305 is dropped.
    if (member.waitingBytes + frame.bytes.size() > kWaitingLimit) {
        // A player that never links is lost by the keep-alive long before this fills.
        Report("messages for " + Named(member.id) + " were dropped: its link is not up");
        return;
    }
    member.waitingBytes += frame.bytes.size();
    member.waiting.push_back(frame.bytes);
}

// Sends the queued frames in order as soon as the link is connected. HandleEvent, OnHello and
// OnCreated call it, since either the link or the announcement can come last. The caller flushes.
void EnetSession::ReleaseWaiting(Member& member)
{
    if (!member.link || !member.link->connected) {
        return;
    }
    for (const std::vector<uint8_t>& bytes : member.waiting) {
        Send(member.link, bytes);
    }
    member.waiting.clear();
    member.waitingBytes = 0;
}

// Sends to the other players still linked or expected to link. Player ids are not 0, so an
// `except` of 0 leaves nobody out.
void EnetSession::SendToMembers(const FrameWriter& frame, uint32_t except)
{
    for (Member& m : members) {
        if (m.id != except && m.id != localId && !m.lost) {
            SendToMember(m, frame);
        }
    }
}

// Takes a player off the list and closes his links. It posts nothing, so the caller reports the
// change and reads the name beforehand. Erasing moves the later entries: pointers and references
// into `members` are invalid afterwards, and so may be the link whose record is being handled.
void EnetSession::RemoveMember(uint32_t id)
{
    Member* m = FindMember(id);
    if (!m) {
        return;
    }
    Link* link = m->link;
    members.erase(members.begin() + (m - members.data()));
    // Whatever link still claims the player goes with him, and his held messages with it.
    for (auto it = links.begin(); it != links.end();) {
        Link& l = *it++;
        if (&l == link || (l.player == id && l.kind == Link::Kind::Mesh)) {
            DropLink(&l, true);
        }
    }
}

// The link that records of the host must come on. Until the host's player is known (hostId 0) it
// is the link Join opened; afterwards it is that player's link. It is null when he is lost and on
// the host machine itself, where no incoming link can then pass for the host's.
EnetSession::Link* EnetSession::HostLink()
{
    if (hostId == 0) {
        return hostLink;
    }
    Member* host = FindMember(hostId);
    return host && !host->lost ? host->link : nullptr;
}

std::string EnetSession::Named(uint32_t id)
{
    const Member* m = FindMember(id);
    return "player " + std::to_string(id) + (m ? " (\"" + m->name + "\")" : "");
}

std::string EnetSession::NamedLink(const Link& link)
{
    if (link.player != 0) {
        return Named(link.player) + " at " + AddressText(link.peer->address);
    }
    return "the machine at " + AddressText(link.peer->address);
}

// Tells the other machine why it is turned away and closes the link after that record has gone
// out. The link is freed, so callers return at once.
void EnetSession::Refuse(Link& link, const std::string& why)
{
    Report("refused " + NamedLink(link) + ": " + why);
    // HandleEvent refuses a wrong version before it marks the link connected, and Send would then
    // drop the reason.
    link.connected = true;
    Send(&link, FrameWriter().U8(kRefuse).Text(why));
    Flush();
    DropLink(&link, true);
}

// Reads the kind from the first byte and lets a record through only if the link's role and the
// current step allow it. A case that has acted returns; one that breaks ends in the report at the
// bottom. Since a handler may free the link, no case may break after calling one that does.
void EnetSession::OnRecord(Link& link, const uint8_t* data, size_t size)
{
    if (size == 0) {
        Report("an empty record from " + NamedLink(link) + " was dropped");
        return;
    }
    FrameReader in(data + 1, size - 1);
    const uint8_t kind = data[0];
    const bool fromHost = &link == HostLink();
    // A machine whose player has left takes no part in the session any more.
    if (localId == 0 && !isHost &&
        (kind == kCreated || kind == kDestroyed || kind == kTakeOver || kind == kLost ||
         kind == kDestroyRequest)) {
        return;
    }
    switch (kind) {
    case kData:
        OnData(link, data, size);
        return;
    case kJoin:
        if (link.kind == Link::Kind::Unknown) {
            OnJoin(link, in);
            return;
        }
        break;
    case kWelcome:
        // Counts only on the link Join opened and while Join waits, so a late or repeated welcome
        // changes nothing.
        if (&link == hostLink && join == Step::Pending && Welcomed(in)) {
            return;
        }
        break;
    case kRefuse:
        if (&link == hostLink && (join == Step::Pending || create == Step::Pending)) {
            Refused(in.Text());
            return;
        }
        break;
    case kCreate:
        // The test for player 0 allows one player per link.
        if (isHost && link.kind == Link::Kind::Joiner && link.player == 0) {
            OnCreate(link, in);
            return;
        }
        break;
    case kYourId:
        if (&link == hostLink && create == Step::Pending) {
            OnYourId(link, in);
            return;
        }
        break;
    case kCreated:
        if (fromHost && localId != 0) {
            OnCreated(link, in);
            return;
        }
        break;
    case kHello:
        if (link.kind == Link::Kind::Unknown) {
            OnHello(link, in);
            return;
        }
        break;
    case kDestroyRequest: {
        const uint32_t id = in.U32();
        // A machine can ask only for the end of its own player: the id must be the one tied to the
        // link.
        if (isHost && in.Ok() && id == link.player && FindMember(id)) {
            DestroyMember(id, true);
            return;
        }
        break;
    }
    case kDestroyed: {
        const uint32_t id = in.U32();
        if (fromHost && in.Ok()) {
            // CutOff frees all links, this one included, so nothing below may use it.
            if (id == localId) {
                Report("the host destroyed this machine's player; the session goes on without it");
                CutOff();
            } else if (Member* m = FindMember(id)) {
                // The name is part of the member, so the event is posted before the removal.
                PostSystem(NetSystem::PlayerDestroyed, id, m->name);
                RemoveMember(id);
            }
            return;
        }
        break;
    }
    case kTakeOver:
        if (link.player != 0 && localId != 0) {
            OnTakeOver(link, in);
            return;
        }
        break;
    case kLost: {
        const uint32_t id = in.U32();
        if (isHost && in.Ok() && link.player != 0) {
            // Several players may report the same loss. Once the first report has destroyed the
            // player, the others find no member and are accepted without effect.
            if (id != localId && FindMember(id)) {
                DestroyMember(id, false);
            }
            return;
        }
        break;
    }
    default:
        break;
    }
    Report("an unexpected or damaged record (kind " + std::to_string(kind) + ", " + std::to_string(size) +
           " bytes) from " + NamedLink(link) + " was dropped");
}

// Takes a message from a player. The record is one byte of kind, four of addressee and then the
// data, so a size of 5 is a valid empty message. The sender is taken from the link, not from the
// record.
void EnetSession::OnData(Link& link, const uint8_t* data, size_t size)
{
    if (size < 5) {
        Report("a damaged message record from " + NamedLink(link) + " was dropped");
        return;
    }
    if (link.player == 0 || link.kind != Link::Kind::Mesh) {
        Report("a message from " + NamedLink(link) + ", which is no player of the session, was dropped");
        return;
    }
    if (size - 5 > kNetMaxMessageSize) {
        Report(Named(link.player) + " sent a message of " + std::to_string(size - 5) +
               " bytes, more than the " + std::to_string(kNetMaxMessageSize) + " allowed; dropped");
        return;
    }
    if (localId == 0) {
        return;
    }
    NetMessage message;
    message.from = link.player;
    message.to = localId;
    message.data.assign(data + 5, data + size);
    Member* m = FindMember(link.player);
    // The newcomer's link can be faster than the host's announcement. His messages then stay on
    // the link until OnCreated has posted PlayerCreated and calls ReleaseHeld.
    if (!m || m->link != &link) {
        link.held.push_back(std::move(message));
        return;
    }
    inbox.push_back(std::move(message));
    arrived.notify_all();
}

// Answers a request to enter the session. A welcome makes no player and reserves no place, so
// OnCreate checks again: with one place left two machines can both be welcomed, and the first to
// send kCreate gets it.
void EnetSession::OnJoin(Link& link, FrameReader& in)
{
    const uint32_t magic = in.U32();
    const uint32_t version = in.U32();
    NetGuid g{};
    in.Raw(g.data(), g.size());
    if (!in.Ok() || magic != kNetMagic) {
        Refuse(link, "a damaged join request");
    } else if (version != kNetVersion) {
        Refuse(link, "this session speaks version " + std::to_string(kNetVersion) +
                         " of the network protocol, the joining program version " + std::to_string(version));
    } else if (!inSession || !isHost || g != guid) {
        Refuse(link, "no such session here");
    } else if (!joinsAllowed) {
        Refuse(link, "the game has started");
    } else if (static_cast<int32_t>(members.size()) >= kNetMaxPlayers) {
        Refuse(link, "the session is full");
    } else {
        // Ends the time limit for Unknown links and opens the way for kCreate.
        link.kind = Link::Kind::Joiner;
        Send(&link, FrameWriter().U8(kWelcome).Raw(guid.data(), guid.size()).Text(sessionName));
        Flush();
    }
}

// Lays out one player for kYourId and kCreated; OnYourId and OnCreated read the fields in this
// order, so the three change together. The last byte marks the player of the sending machine: the
// receiver reaches him over the link the record came on and does not use the address.
FrameWriter EnetSession::MemberRecord(const Member& m, bool isSender)
{
    FrameWriter w;
    w.U32(m.id).Text(m.name).U32(m.address.host).U16(m.address.port).U8(isSender ? 1 : 0);
    return w;
}

// Admits a player at the host. The newcomer gets his id and the list of those present, and these
// get the announcement; he then links to each of them himself. With two players present and nextId
// at 3, he receives id 3, a count of 2 and two records.
void EnetSession::OnCreate(Link& link, FrameReader& in)
{
    const std::string name = in.Text();
    if (!in.Ok()) {
        Refuse(link, "a damaged player request");
        return;
    }
    if (!joinsAllowed) {
        Refuse(link, "the game has started");
        return;
    }
    if (static_cast<int32_t>(members.size()) >= kNetMaxPlayers) {
        Refuse(link, "the session is full");
        return;
    }
    Member m;
    m.id = nextId;
    m.name = name;
    // The address the host sees. A machine uses one socket for all its links, so the others can be
    // given this address.
    m.address = link.peer->address;
    m.link = &link;
    link.player = m.id;
    link.kind = Link::Kind::Mesh;

    FrameWriter yours;
    yours.U8(kYourId).U32(m.id).U8(static_cast<uint8_t>(members.size()));
    for (const Member& other : members) {
        const FrameWriter record = MemberRecord(other, other.id == localId);
        yours.Raw(record.bytes.data(), record.bytes.size());
    }
    Send(&link, yours);
    FrameWriter created;
    created.U8(kCreated);
    const FrameWriter record = MemberRecord(m, false);
    created.Raw(record.bytes.data(), record.bytes.size());
    SendToMembers(created, m.id);
    Flush();
    const uint32_t id = m.id;
    // Added after both records were built, so the newcomer is neither in his own list nor counted
    // in it. The id was copied above because `m` is moved from here.
    AddMember(std::move(m));
    PostSystem(NetSystem::PlayerCreated, id, name);
}

// Takes this machine's id and the players present, and starts a link to each of them. The whole
// record is read before anything is changed, so a damaged one only fails the creation.
void EnetSession::OnYourId(Link& link, FrameReader& in)
{
    const uint32_t id = in.U32();
    const int count = in.U8();
    std::vector<Member> snapshot;
    std::vector<bool> isSender;
    for (int i = 0; i < count && in.Ok(); ++i) {
        Member m;
        m.id = in.U32();
        m.name = in.Text();
        m.address.host = in.U32();
        m.address.port = in.U16();
        isSender.push_back(in.U8() == 1);
        snapshot.push_back(std::move(m));
    }
    if (!in.Ok() || id == 0) {
        Report("a damaged player id record from the host was dropped");
        create = Step::Failed;
        return;
    }
    TakeLocalId(id);
    for (size_t i = 0; i < snapshot.size(); ++i) {
        Member m = std::move(snapshot[i]);
        // Skips entries without an id, this machine's own player and any already known.
        if (m.id == 0 || m.id == id || FindMember(m.id)) {
            continue;
        }
        if (isSender[i]) {
            // The host is linked already. Making that link Mesh lets his messages through, and
            // hostId turns HostLink over to his entry.
            m.link = &link;
            link.player = m.id;
            link.kind = Link::Kind::Mesh;
            hostId = m.id;
        } else {
            // If no link can be started the player is still listed; CreatePlayer then does not
            // find everybody linked and fails.
            m.link = Connect(m.address, Link::Kind::Mesh);
            if (m.link) {
                m.link->player = m.id;
            }
        }
        AddMember(std::move(m));
    }
    // Means that the id has arrived, not that the links are up; CreatePlayer waits for those next.
    create = Step::Done;
}

// Adds a player the host has announced. If his link is here already it is attached now; otherwise
// the entry stays without one until OnHello, and frames for him wait.
void EnetSession::OnCreated(Link& link, FrameReader& in)
{
    Member m;
    m.id = in.U32();
    m.name = in.Text();
    m.address.host = in.U32();
    m.address.port = in.U16();
    const bool isSender = in.U8() == 1;
    if (!in.Ok() || m.id == 0 || FindMember(m.id)) {
        Report("a damaged or repeated player announcement from the host was dropped");
        return;
    }
    if (isSender) {
        m.link = &link;
        link.player = m.id;
        hostId = m.id;
    }
    const uint32_t id = m.id;
    const std::string name = m.name;
    AddMember(std::move(m));
    PostSystem(NetSystem::PlayerCreated, id, name);
    // The new player may have linked to this machine before the host's announcement came.
    for (Link& l : links) {
        if (l.kind == Link::Kind::Mesh && l.player == id && !isSender) {
            FindMember(id)->link = &l;
            ReleaseWaiting(*FindMember(id));
            Flush();
            break;
        }
    }
    // Comes after PlayerCreated is posted, so that the player is announced before his first
    // message is handed over.
    ReleaseHeld(*FindMember(id));
}

// Moves early messages to the inbox in the order they arrived. Without a link there are none.
void EnetSession::ReleaseHeld(Member& member)
{
    if (!member.link) {
        return;
    }
    while (!member.link->held.empty()) {
        inbox.push_back(std::move(member.link->held.front()));
        member.link->held.pop_front();
    }
    arrived.notify_all();
}

// Identifies an incoming link from a new player. If he is not announced yet, the link just keeps
// his id, and OnCreated finds it by that.
void EnetSession::OnHello(Link& link, FrameReader& in)
{
    const uint32_t magic = in.U32();
    const uint32_t version = in.U32();
    NetGuid g{};
    in.Raw(g.data(), g.size());
    const uint32_t id = in.U32();
    if (!in.Ok() || magic != kNetMagic) {
        Refuse(link, "a damaged greeting");
        return;
    }
    if (version != kNetVersion) {
        Refuse(link, "this session speaks version " + std::to_string(kNetVersion) +
                         " of the network protocol, the other program version " + std::to_string(version));
        return;
    }
    if (!inSession || localId == 0 || g != guid || id == 0 || id == localId) {
        Refuse(link, "no such session or player here");
        return;
    }
    Member* m = FindMember(id);
    // One link per player: a second one claiming the same id is refused and the first stays.
    for (const Link& other : links) {
        if (&other != &link && other.kind == Link::Kind::Mesh && other.player == id) {
            Refuse(link, Named(id) + " is linked already");
            return;
        }
    }
    link.kind = Link::Kind::Mesh;
    link.player = id;
    // A player already marked lost does not get a link again; his destruction is on its way.
    if (m && !m->link && !m->lost) {
        m->link = &link;
        ReleaseWaiting(*m);
        Flush();
    }
}

// Accepts a new host in two cases: the present host names him, or he claims the role himself and
// lists every player with a lower id as gone. With players 1, 2 and 3 and host 1 lost, player 2
// sending {1} is accepted, while player 3 sending {1} is not, because 2 is missing from his list.
void EnetSession::OnTakeOver(Link& link, FrameReader& in)
{
    const uint32_t newHost = in.U32();
    const int count = in.U8();
    std::vector<uint32_t> destroyed;
    for (int i = 0; i < count && in.Ok(); ++i) {
        destroyed.push_back(in.U32());
    }
    if (!in.Ok()) {
        Report("a damaged host hand-over from " + NamedLink(link) + " was dropped");
        return;
    }
    const auto listed = [&](uint32_t id) {
        return std::find(destroyed.begin(), destroyed.end(), id) != destroyed.end();
    };
    const Member* host = FindMember(hostId);
    bool valid = link.player == hostId && host && !host->lost;
    if (!valid && link.player == newHost) {
        // A survivor may take over only when every older player is gone.
        valid = true;
        for (const Member& m : members) {
            if (m.id < newHost && !listed(m.id)) {
                valid = false;
            }
        }
    }
    if (!valid || (!FindMember(newHost) && newHost != localId)) {
        Report("a host take-over by " + Named(newHost) + " from " + NamedLink(link) +
               " was ignored: an older player is still here");
        return;
    }
    for (uint32_t id : destroyed) {
        if (id == localId) {
            Report("the new host destroyed this machine's player; the session goes on without it");
            CutOff();
            return;
        }
        if (Member* m = FindMember(id)) {
            PostSystem(NetSystem::PlayerDestroyed, id, m->name);
            // The list can hold the player this record came from, as with a leaving host. `link`
            // may be freed here and is not used after this loop.
            RemoveMember(id);
        }
    }
    hostId = newHost;
    // A leaving host sends the record to one player only, so he passes it on below.
    if (newHost == localId) {
        isHost = true;
        PostSystem(NetSystem::HostChanged, localId, "");
        // Handed over by a leaving host: the others hear it from the new host.
        FrameWriter record;
        record.U8(kTakeOver).U32(localId).U8(static_cast<uint8_t>(destroyed.size()));
        for (uint32_t id : destroyed) {
            record.U32(id);
        }
        SendToMembers(record, 0);
    }
    // Players this machine lost and the old host never destroyed.
    std::vector<uint32_t> lost;
    // The ids are copied first, because DestroyMember changes the list.
    for (const Member& m : members) {
        if (m.lost) {
            lost.push_back(m.id);
        }
    }
    for (uint32_t id : lost) {
        if (isHost) {
            DestroyMember(id, false);
        } else {
            // hostId has changed by now, so this reaches the new host, who may not know of the
            // loss.
            Send(HostLink(), FrameWriter().U8(kLost).U32(id));
        }
    }
    Flush();
}

// Handles a link ended by the other side or by timeout. A pending handshake fails; then the host
// destroys the player, while another machine marks him lost and reports it to the host or, if he
// was the host, starts the succession.
void EnetSession::OnLinkClosed(Link& link)
{
    if (&link == hostLink && (join == Step::Pending || create == Step::Pending)) {
        lastError = "the host did not answer";
        join = join == Step::Pending ? Step::Failed : join;
        create = create == Step::Pending ? Step::Failed : create;
    }
    const uint32_t id = link.player;
    // Read before Forget frees the link and clears the member's pointer. A link not attached to a
    // member, such as one that was never announced, ends without further effect.
    const Member* m = id != 0 ? FindMember(id) : nullptr;
    const bool memberLink = m && m->link == &link;
    Forget(&link);
    if (!memberLink) {
        return;
    }
    if (isHost) {
        DestroyMember(id, false);
        return;
    }
    FindMember(id)->lost = true;
    if (id == hostId) {
        RunSuccession();
    } else if (!linking) {
        Send(HostLink(), FrameWriter().U8(kLost).U32(id));
        Flush();
    }
}

// The host's way of removing another player: tell the rest, close the link, post the event, drop
// the entry. This machine's own player is left alone. `graceful` is true when he asked to go and
// false when his link is dead.
void EnetSession::DestroyMember(uint32_t id, bool graceful)
{
    Member* m = FindMember(id);
    if (!m || id == localId) {
        return;
    }
    // Copied because the event is posted after the link is gone and the entry is about to follow.
    const std::string name = m->name;
    SendToMembers(FrameWriter().U8(kDestroyed).U32(id), id);
    Flush();
    Link* link = m->link;
    m->link = nullptr;
    if (link) {
        DropLink(link, graceful);
    }
    PostSystem(NetSystem::PlayerDestroyed, id, name);
    RemoveMember(id);
}

// Decides who follows a lost host without any vote: the first live entry in the member list. If 1
// is lost and 2 and 3 remain, machine 2 takes over, while machine 3 sees 2 alive and waits for his
// kTakeOver.
void EnetSession::RunSuccession()
{
    if (localId == 0) {
        return;
    }
    const Member* host = FindMember(hostId);
    if (host && !host->lost) {
        return;
    }
    for (const Member& m : members) {
        if (IsLive(m)) {
            if (m.id == localId) {
                TakeOver();
            }
            // Otherwise the oldest live player takes over and says so.
            return;
        }
    }
}

// Makes this machine the host. All lost players go into the record, because the others accept the
// claim only if every lower id is listed; for player 2 after the loss of 1 it reads 2, count 1, id
// 1.
void EnetSession::TakeOver()
{
    std::vector<uint32_t> gone;
    for (const Member& m : members) {
        if (m.id != localId && m.lost) {
            gone.push_back(m.id);
        }
    }
    FrameWriter record;
    record.U8(kTakeOver).U32(localId).U8(static_cast<uint8_t>(gone.size()));
    for (uint32_t id : gone) {
        record.U32(id);
        PostSystem(NetSystem::PlayerDestroyed, id, FindMember(id)->name);
        RemoveMember(id);
    }
    isHost = true;
    hostId = localId;
    PostSystem(NetSystem::HostChanged, localId, "");
    // Sent after the removals, so only the remaining players are addressed.
    SendToMembers(record, 0);
    Flush();
}

// Leaves this machine's player alone in the session after the host has destroyed him. The others
// are reported destroyed, all links close, and the machine becomes its own host, so the caller can
// carry on. Every link is freed, including the one being handled.
void EnetSession::CutOff()
{
    std::vector<uint32_t> others;
    for (const Member& m : members) {
        if (m.id != localId) {
            others.push_back(m.id);
        }
    }
    for (uint32_t id : others) {
        PostSystem(NetSystem::PlayerDestroyed, id, FindMember(id)->name);
        RemoveMember(id);
    }
    for (auto it = links.begin(); it != links.end();) {
        Link& l = *it++;
        DropLink(&l, true);
    }
    if (!isHost) {
        isHost = true;
        hostId = localId;
        PostSystem(NetSystem::HostChanged, localId, "");
    }
}

// Takes this machine's player out and closes all links. inSession and guid are left to the caller;
// without a player it does nothing, so Close and CreatePlayer clear the remaining state
// themselves.
void EnetSession::LeaveSession()
{
    if (localId == 0) {
        return;
    }
    if (isHost) {
        // The oldest other player takes the host role over and tells the others himself, so
        // that every later record of the host comes on his links.
        for (const Member& m : members) {
            if (m.id != localId && m.link && !m.lost) {
                // Names the new host and lists one destroyed player, this machine's own.
                Send(m.link, FrameWriter().U8(kTakeOver).U32(m.id).U8(1).U32(localId));
                break;
            }
        }
    } else {
        Send(HostLink(), FrameWriter().U8(kDestroyRequest).U32(localId));
    }
    Flush();
    // Every link winds down after its last records; a machine that misses the host's word
    // sees the link close and reports the loss, so the player is destroyed all the same.
    for (auto it = links.begin(); it != links.end();) {
        Link& l = *it++;
        DropLink(&l, true);
    }
    // Nothing is posted for the players dropped here, and unread messages go too.
    members.clear();
    localId = 0;
    isHost = false;
    hostId = 0;
    inbox.clear();
}

// The order matters. Close needs the link thread to deliver the last records; the thread must have
// ended before the host is destroyed, and the host before the library is released.
EnetSession::~EnetSession()
{
    Close();
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    if (service.joinable()) {
        // Joined without the lock, because ServiceLoop needs it to see `stopping`.
        service.join();
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        DestroyHost();
    }
    if (enet) {
        ReleaseEnet();
    }
}

bool EnetSession::Initialised() const
{
    std::lock_guard<std::mutex> hold(lock);
    return initialised;
}

// Works out where queries go, opens a socket and starts the link thread. It succeeds once per
// object; after a failure `initialised` is still false and it can be called again.
int32_t EnetSession::InitializeConnection(const NetAddress& address)
{
    EnetSession& s = *this;
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.initialised) {
        return s.Fail(kNetFailed, "the connection is initialised already");
    }
    ENetAddress target{};
    if (address.provider == NetProvider::LocalNetwork) {
        target.host = ENET_HOST_BROADCAST;
        target.port = ListeningPort();
        if (const char* override = std::getenv("TARNVALE_NET_BROADCAST"); override && override[0]) {
            if (enet_address_set_host_ip(&target, override) != 0) {
                return s.Fail(kNetInvalidParams,
                              std::string("TARNVALE_NET_BROADCAST \"") + override + "\" is no address");
            }
        }
    } else if (address.provider == NetProvider::Internet) {
        std::string name = address.host;
        target.port = kNetDefaultPort;
        // "games:5000" gives the name "games" and port 5000. "games:" has no digits, which reads
        // as 0 and is refused; ":5000" leaves an empty name and fails below.
        const size_t colon = name.rfind(':');
        if (colon != std::string::npos) {
            char* end = nullptr;
            const long port = std::strtol(name.c_str() + colon + 1, &end, 10);
            if (*end != '\0' || port < 1 || port > 65535) {
                return s.Fail(kNetInvalidParams, "\"" + address.host + "\" names no port");
            }
            target.port = static_cast<uint16_t>(port);
            name.resize(colon);
        }
        if (name.empty() || enet_address_set_host(&target, name.c_str()) != 0) {
            return s.Fail(kNetInvalidParams, "no host named \"" + name + "\" was found");
        }
    } else {
        return s.Fail(kNetInvalidParams, "no such connection kind");
    }
    // An earlier attempt may have started the library and then found no port, so it is not counted
    // twice.
    if (!s.enet) {
        if (!AcquireEnet()) {
            return s.Fail(kNetFailed, "the network library could not start");
        }
        s.enet = true;
    }
    ENetAddress any{};
    // Any free port will do for querying and joining; Host moves to the listening port later.
    any.host = ENET_HOST_ANY;
    any.port = ENET_PORT_ANY;
    if (!s.MakeHost(&any)) {
        return s.Fail(kNetFailed, "no UDP port could be opened");
    }
    s.queryTarget = target;
    s.initialised = true;
    // The thread first waits for the lock, so it begins once this method returns. It refers to
    // this object, which the destructor keeps alive until the thread has ended.
    s.service = std::thread([&s] { s.ServiceLoop(); });
    return kNetOk;
}

// Sends one query and collects answers for the full time, as there is no telling how many will
// come. Sleeping on `changed` releases the lock, and that is when TakeAnswer fills `found`.
// `sessions` is replaced on success and left untouched on failure.
int32_t EnetSession::EnumSessions(uint32_t timeoutMs, std::vector<NetSessionInfo>& sessions)
{
    EnetSession& s = *this;
    std::unique_lock<std::mutex> hold(s.lock);
    if (!s.initialised) {
        return s.Fail(kNetNoConnection, "the connection is not initialised");
    }
    s.nonce = NetRandomWord();
    s.found.clear();
    FrameWriter query;
    query.U32(kQueryMagic).U32(kNetVersion).U32(s.nonce);
    ENetBuffer buffer;
    buffer.data = query.bytes.data();
    buffer.dataLength = query.bytes.size();
    if (enet_socket_send(s.host->socket, &s.queryTarget, &buffer, 1) < 0) {
        return s.Fail(kNetNoConnection, "the query could not be sent to " + AddressText(s.queryTarget));
    }
    const auto until =
        Clock::now() + std::chrono::milliseconds(timeoutMs ? timeoutMs : kDefaultQueryMilliseconds);
    while (Clock::now() < until) {
        s.changed.wait_until(hold, until);
    }
    sessions.clear();
    for (const EnetSession::Found& f : s.found) {
        sessions.push_back(f.info);
    }
    return kNetOk;
}

// Answers from the last query without any traffic, so the names are as old as that query.
int32_t EnetSession::EnumSessionPlayers(const NetGuid& instance, std::vector<std::string>& names)
{
    EnetSession& s = *this;
    std::lock_guard<std::mutex> hold(s.lock);
    for (const EnetSession::Found& f : s.found) {
        if (f.info.instance == instance) {
            names = f.info.playerNames;
            return kNetOk;
        }
    }
    return s.Fail(kNetInvalidParams, "no such session was found");
}

// Moves to the listening port, where queries arrive, and starts the session. The host's own player
// comes later, through CreatePlayer.
int32_t EnetSession::Host(const std::string& sessionName)
{
    EnetSession& s = *this;
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.initialised) {
        return s.Fail(kNetNoConnection, "the connection is not initialised");
    }
    if (s.inSession) {
        return s.Fail(kNetFailed, "this machine is in a session already");
    }
    ENetAddress bind{};
    bind.host = ENET_HOST_ANY;
    bind.port = ListeningPort();
    // A host already on that port is kept, since making another would try to bind a port this
    // session holds.
    if (s.host->address.port != bind.port && !s.MakeHost(&bind)) {
        return s.Fail(kNetFailed, "UDP port " + std::to_string(bind.port) + " is in use");
    }
    s.BeginHosting(sessionName);
    return kNetOk;
}

// Connects to a session found before and waits for the welcome. The steps run on the link thread:
// connect event, kJoin, then kWelcome or kRefuse.
int32_t EnetSession::Join(const NetGuid& instance)
{
    EnetSession& s = *this;
    std::unique_lock<std::mutex> hold(s.lock);
    if (!s.initialised) {
        return s.Fail(kNetNoConnection, "the connection is not initialised");
    }
    if (s.inSession) {
        return s.Fail(kNetFailed, "this machine is in a session already");
    }
    const EnetSession::Found* target = nullptr;
    for (const EnetSession::Found& f : s.found) {
        if (f.info.instance == instance) {
            target = &f;
        }
    }
    if (!target) {
        return s.Fail(kNetInvalidParams, "no such session was found");
    }
    // Set before connecting, because HandleEvent puts it into the kJoin record.
    s.guid = instance;
    s.hostLink = s.Connect(target->address, EnetSession::Link::Kind::ToHost);
    if (!s.hostLink) {
        return s.Fail(kNetFailed, "no link could be made");
    }
    s.Flush();
    // The lock is held from Connect to the first wait, so no answer can be handled before the join
    // is pending.
    s.BeginJoining(instance);
    const auto until = Clock::now() + kHandshakeTime;
    while (s.join == EnetSession::Step::Pending && Clock::now() < until) {
        s.changed.wait_until(hold, until);
    }
    const EnetSession::Step step = s.join;
    // Back to Idle at once, so that a later refusal or link loss is not taken for the end of this
    // join.
    s.join = EnetSession::Step::Idle;
    if (step == EnetSession::Step::Done) {
        return kNetOk;
    }
    // hostLink is null here if the link has closed already; DropLink accepts that.
    s.DropLink(s.hostLink, false);
    s.inSession = false;
    s.guid = {};
    if (step == EnetSession::Step::Refused) {
        return kNetAccessDenied;
    }
    return s.Fail(kNetTimeout,
                  step == EnetSession::Step::Failed ? s.lastError : "the host did not answer in time");
}

// On the host the player exists at once. A joiner asks the host for an id and then waits until all
// players are linked, both within one span of 5000 ms: if the id takes 1200 ms, 3800 remain for
// the links.
int32_t EnetSession::CreatePlayer(const std::string& name, uint32_t& id)
{
    EnetSession& s = *this;
    std::unique_lock<std::mutex> hold(s.lock);
    if (!s.inSession) {
        return s.Fail(kNetNoConnection, "this machine is in no session");
    }
    if (s.localId != 0) {
        return s.Fail(kNetInvalidParams, "this machine has its player already");
    }
    if (s.isHost) {
        EnetSession::Member m;
        m.id = s.nextId;
        m.name = name;
        // Set before the announcement, so that SendToMembers leaves this player out.
        s.localId = m.id;
        s.hostId = m.id;
        FrameWriter created;
        created.U8(kCreated);
        const FrameWriter record = s.MemberRecord(m, true);
        created.Raw(record.bytes.data(), record.bytes.size());
        s.SendToMembers(created, m.id);
        s.Flush();
        s.AddMember(std::move(m));
        id = s.localId;
        return kNetOk;
    }
    s.create = EnetSession::Step::Pending;
    s.Send(s.hostLink, FrameWriter().U8(kCreate).Text(name));
    s.Flush();
    const auto until = Clock::now() + kHandshakeTime;
    while (s.create == EnetSession::Step::Pending && Clock::now() < until) {
        s.changed.wait_until(hold, until);
    }
    // Lost players do not count here, so anyLost has to be asked as well; alone, this would be
    // true with every other player lost.
    const auto allLinked = [&s] {
        for (const EnetSession::Member& m : s.members) {
            if (m.id != s.localId && !m.lost && (!m.link || !m.link->connected)) {
                return false;
            }
        }
        return true;
    };
    const auto anyLost = [&s] {
        for (const EnetSession::Member& m : s.members) {
            if (m.lost) {
                return true;
            }
        }
        return false;
    };
    if (s.create == EnetSession::Step::Done) {
        s.linking = true;
        // A lost player ends the wait early, as the creation can no longer succeed.
        while (!allLinked() && !anyLost() && Clock::now() < until) {
            s.changed.wait_until(hold, until);
        }
        s.linking = false;
    }
    const EnetSession::Step step = s.create;
    s.create = EnetSession::Step::Idle;
    if (step == EnetSession::Step::Done && allLinked() && !anyLost()) {
        for (EnetSession::Member& m : s.members) {
            if (m.id == s.localId) {
                // The kYourId record carries only the id of the new player himself, so his name is
                // filled in here.
                m.name = name;
            }
        }
        id = s.localId;
        return kNetOk;
    }
    if (step == EnetSession::Step::Refused) {
        return kNetAccessDenied;
    }
    std::string why = step == EnetSession::Step::Done ? "some players could not be reached" : s.lastError;
    if (why.empty()) {
        why = "the host did not answer in time";
    }
    // Leave again what was half joined; the machine is in no session then.
    s.LeaveSession();
    // LeaveSession returns early when no id had arrived, so the state is cleared here for both
    // cases.
    s.members.clear();
    s.inSession = false;
    s.guid = {};
    return s.Fail(kNetTimeout, why);
}

// Only this machine's own player can be destroyed. An id of 0 is refused explicitly, since it
// would match localId when there is no player.
int32_t EnetSession::DestroyPlayer(uint32_t id)
{
    EnetSession& s = *this;
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.inSession || id == 0 || id != s.localId) {
        return s.Fail(kNetInvalidPlayer, "no such player on this machine");
    }
    s.LeaveSession();
    return kNetOk;
}

// Sends a message to one player or to all others. Success means it was queued, not that it
// arrived. Null data is allowed for an empty message. A single addressee who is lost gives an
// error, while a message to all passes over lost players in silence.
int32_t EnetSession::Send(uint32_t from, uint32_t to, const void* data, size_t size)
{
    EnetSession& s = *this;
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.inSession || s.localId == 0) {
        return s.Fail(kNetNoConnection, "this machine has no player in a session");
    }
    if (from != s.localId || to == s.localId) {
        return s.Fail(kNetInvalidPlayer, "a message must go from this machine's player to another");
    }
    if (size > kNetMaxMessageSize || (size > 0 && !data)) {
        return s.Fail(kNetInvalidParams, "a message of " + std::to_string(size) + " bytes is too large");
    }
    FrameWriter frame;
    frame.U8(kData).U32(to).Raw(data, size);
    if (to == kNetAllPlayers) {
        s.SendToMembers(frame, 0);
    } else {
        EnetSession::Member* m = s.FindMember(to);
        if (!m || m->lost) {
            return s.Fail(kNetInvalidPlayer, "no player " + std::to_string(to) + " is reachable");
        }
        s.SendToMember(*m, frame);
    }
    s.Flush();
    return kNetOk;
}

// Leaves the session but keeps the connection, so the machine can query, host or join again. It
// may block for up to 300 ms.
int32_t EnetSession::Close()
{
    EnetSession& s = *this;
    std::unique_lock<std::mutex> hold(s.lock);
    if (!s.inSession) {
        return kNetOk;
    }
    s.LeaveSession();
    // LeaveSession closes no links when there was no player, so any left are closed here. With the
    // data pointer cleared, their disconnect events are ignored.
    for (EnetSession::Link& l : s.links) {
        l.peer->data = nullptr;
        enet_peer_disconnect_later(l.peer, 0);
    }
    s.links.clear();
    s.hostLink = nullptr;
    s.members.clear();
    s.inSession = false;
    s.isHost = false;
    s.hostId = 0;
    s.guid = {};
    s.inbox.clear();
    s.Flush();
    // Let the link thread deliver the last records while the links wind down.
    const auto until = Clock::now() + kCloseTime;
    // Looks at ENet's own peer table, because the links are already forgotten. The host pointer is
    // tested each time, as the lock is released between the checks.
    const auto winding = [&s] {
        for (size_t i = 0; s.host && i < s.host->peerCount; ++i) {
            if (s.host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
                return true;
            }
        }
        return false;
    };
    while (winding() && Clock::now() < until) {
        s.changed.wait_until(hold, until);
    }
    return kNetOk;
}

// Gives 0 before the connection is initialised.
uint16_t EnetSession::Port() const
{
    std::lock_guard<std::mutex> hold(lock);
    return host ? host->address.port : 0;
}

std::shared_ptr<PeerTransport> detail::MakeEnetTransport()
{
    return std::make_shared<EnetSession>();
}

} // namespace platform
