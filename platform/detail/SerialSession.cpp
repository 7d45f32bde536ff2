// The session of two machines over a serial line: a cable between two serial ports, or two
// modems once the call is connected. The contract is in platform/Net.h, the records in
// platform/detail/SerialRecords.h, the link that carries them in
// platform/detail/SerialLink.h. One mutex guards all state; the line thread reads the device
// whenever it has something, writes what waits, and runs the link's and the modem's timers
// every 10 ms.
#include "platform/detail/Modem.h"
#include "platform/detail/NetFrames.h"
#include "platform/detail/SerialLine.h"
#include "platform/detail/SerialLink.h"
#include "platform/detail/SerialRecords.h"
#include "platform/detail/SessionBase.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace platform {

using namespace detail;

namespace {

using Clock = std::chrono::steady_clock;

// How long a join or a player creation may take.
constexpr auto kHandshakeTime = std::chrono::milliseconds(5000);
// Used when the caller of EnumSessions gives a timeout of 0.
constexpr uint32_t kDefaultQueryMilliseconds = 500;
// How long Close lets the link deliver the last records.
constexpr auto kCloseTime = std::chrono::milliseconds(500);
// A modem's own line runs at this speed whatever the speed of the call.
constexpr uint32_t kModemRate = 115200;
constexpr auto kCarrierPoll = std::chrono::milliseconds(100);
// The longest the line thread sleeps, and so the granularity of the timers it drives.
constexpr int kPollMilliseconds = 10;

// The speed of the call from the modem's CONNECT line ("CONNECT 33600/ARQ"), or 0.
uint32_t ConnectRate(const std::string& text)
{
    // "CONNECT 33600/ARQ" gives 33600, since the conversion stops at the slash. A bare "CONNECT"
    // has no digits and gives 0, for which Take falls back on the speed of the device.
    const size_t digits = text.find_first_of("0123456789");
    if (digits == std::string::npos) {
        return 0;
    }
    return static_cast<uint32_t>(std::strtoul(text.c_str() + digits, nullptr, 10));
}

struct SerialMember {
    uint32_t id = 0;
    std::string name;
};

// Callers and the line thread meet only in the state under `lock`. A public method that needs the
// other end queues a record and waits on `changed`; the line thread takes the reply, sets
// `answered`, `join` or `create`, and wakes it. The link carries one other machine, so there is at
// most one remote player, and peerJoined and peerId describe it in full.
class SerialSession final : public SessionBase<SerialMember> {
public:
    ~SerialSession() override;

    bool Initialised() const override;
    bool Serial() const override { return true; }
    int32_t InitializeConnection(const NetAddress& address) override;
    int32_t EnumSessions(uint32_t timeoutMs, std::vector<NetSessionInfo>& sessions) override;
    int32_t EnumSessionPlayers(const NetGuid& instance, std::vector<std::string>& names) override;
    int32_t Host(const std::string& sessionName) override;
    int32_t Join(const NetGuid& instance) override;
    int32_t CreatePlayer(const std::string& name, uint32_t& id) override;
    int32_t DestroyPlayer(uint32_t id) override;
    int32_t Send(uint32_t from, uint32_t to, const void* data, size_t size) override;
    int32_t Close() override;
    uint16_t Port() const override { return 0; }

private:
    // Where the line stands: the modem's dialogue, the link (greeting or up), or over (a
    // modem's call ended, the device gone).
    enum class Line { Closed, Modem, Link, Ended };
    using Member = SerialMember;

    // The line thread.
    void Run();
    // Everything below runs with `lock` held.
    void Service(short revents);
    void Take(const uint8_t* bytes, size_t size, Clock::time_point now);
    void StartLink(uint32_t rate, Clock::time_point now);
    void OnEvents(LinkProtocol::Events& events);
    void OnRecord(const std::vector<uint8_t>& record);
    void OnAnswer(FrameReader& in);
    void OnJoin(FrameReader& in);
    void OnCreate(FrameReader& in);
    void OnYourId(FrameReader& in);
    void OnCreated(FrameReader& in);
    void OnData(FrameReader& in);
    void OnLinkLost(const std::string& why);
    void EndLine(const std::string& why);
    // The device answers no more (unplugged, its other side closed): the line is over.
    void DeviceGone();
    void PeerGone();
    void LeaveSession();
    void Refuse(const std::string& why);
    void SendRecord(const FrameWriter& record);
    int32_t LineStatus();
    void RemoveMember(uint32_t id);
    std::string Where() const { return device.Device(); }

    std::thread thread;
    bool stopping = false;
    // An eventfd that ends the line thread's poll early when a record is queued or the object is
    // being destroyed.
    int wakeFd = -1;

    // Set once and never cleared, so an object whose line has ended cannot be initialised again.
    bool initialised = false;
    bool modem = false;
    // Moves forward only: from Closed to Modem or straight to Link, then to Ended, which nothing
    // undoes.
    Line line = Line::Closed;
    SerialLine device;
    // Empty until StartLink, so it may be used only while `line` is Link.
    std::optional<LinkProtocol> link;
    ModemDialogue dialogue;
    CarrierWatch carrierWatch;
    int carrier = -1; // the carrier-detect line once the call is connected, -1 unknown
    Clock::time_point lastCarrierCheck;
    bool versionReported = false;
    uint64_t overlongReported = 0; // of this run of the link

    // Sent with each query and returned in the answer, so a late answer to an earlier query is
    // told apart.
    uint32_t queryNonce = 0;
    bool answered = false;
    // What the last EnumSessions found. Join accepts only a session in this list, and the loss of
    // the link empties it.
    std::vector<NetSessionInfo> found;

    // The other end takes part in this machine's session (a host's joiner, a joiner's host).
    bool peerJoined = false;
    // The other end's player, 0 while it has none.
    uint32_t peerId = 0;
};

SerialSession::~SerialSession()
{
    // The order matters: Close needs the line thread alive to deliver the leave record, the thread
    // must have ended before its descriptors are closed, and the lock must be free while joining,
    // because Run takes it again after each poll.
    Close();
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    if (wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(wakeFd, &one, sizeof one);
    }
    if (thread.joinable()) {
        thread.join();
    }
    // Closing drops DTR, which hangs a modem up.
    device.Close();
    if (wakeFd >= 0) {
        close(wakeFd);
    }
}

bool SerialSession::Initialised() const
{
    std::lock_guard<std::mutex> hold(lock);
    return initialised;
}

// On each failure `initialised` stays false and no thread runs, so the caller may try again with
// another address.
int32_t SerialSession::InitializeConnection(const NetAddress& address)
{
    std::lock_guard<std::mutex> hold(lock);
    if (initialised) {
        return Fail(kNetFailed, "the connection is initialised already");
    }
    std::string name;
    uint32_t rate = 0;
    NetFlowControl flow = NetFlowControl::None;
    std::string dial;
    if (address.provider == NetProvider::Serial) {
        const NetComPort& port = address.comPort;
        const std::vector<std::string> ports = ListSerialPorts();
        if (port.port < 1 || port.port > ports.size()) {
            return Fail(kNetInvalidParams, "there is no serial port " + std::to_string(port.port) +
                                               " on this machine (it has " + std::to_string(ports.size()) +
                                               ")");
        }
        if (port.stopBits != 0 || port.parity != 0) {
            return Fail(kNetInvalidParams,
                        "a serial line here is always 8 data bits, no parity, one stop bit");
        }
        if (port.baudRate == 0 || static_cast<uint32_t>(port.flowControl) > 4) {
            return Fail(kNetInvalidParams, "no speed or no such flow control was chosen");
        }
        // Ports are numbered from 1 in the address, so port 1 is the first entry of the list.
        name = ports[port.port - 1];
        rate = port.baudRate;
        flow = port.flowControl;
    } else if (address.provider == NetProvider::Modem) {
        if (address.modem.empty()) {
            return Fail(kNetInvalidParams, "no modem was chosen");
        }
        std::string why;
        if (!address.phone.empty() && !MakeDialString(address.phone, dial, why)) {
            return Fail(kNetInvalidParams, why);
        }
        name = address.modem;
        rate = kModemRate;
        flow = NetFlowControl::RtsDtr;
    } else {
        return Fail(kNetInvalidParams, "no such connection kind on a serial line");
    }
    std::string why;
    if (!device.Open(name, rate, flow, why)) {
        return Fail(kNetFailed, why);
    }
    // Non-blocking, so that neither a wake-up nor the read that clears it can stall a thread
    // holding the lock.
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) {
        device.Close();
        return Fail(kNetFailed, "no event for the line thread could be made");
    }
    modem = address.provider == NetProvider::Modem;
    const Clock::time_point now = Clock::now();
    if (modem) {
        dialogue.Start(dial, now);
        line = Line::Modem;
    } else {
        // The speed in effect, not the one asked for, must set the link's timeouts; the device
        // takes the nearest the kernel offers.
        StartLink(device.Rate(), now);
    }
    initialised = true;
    // The new thread waits for the lock until this method returns, so it first sees the state
    // complete.
    thread = std::thread([this] { Run(); });
    return kNetOk;
}

void SerialSession::Run()
{
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        // POLLOUT is asked for only while bytes wait; an idle line is nearly always writable, and
        // poll would then return at once on every pass.
        const bool writing = (line == Line::Modem && !dialogue.Output().empty()) ||
                             (line == Line::Link && !link->Output().empty());
        pollfd fds[2] = {};
        // poll ignores a negative descriptor, so a line that has ended no longer wakes the thread
        // with its hang-up.
        fds[0].fd = line == Line::Ended ? -1 : device.Fd();
        fds[0].events = static_cast<short>(POLLIN | (writing ? POLLOUT : 0));
        fds[1].fd = wakeFd;
        fds[1].events = POLLIN;
        // The lock is free only during the poll and the clearing of the wake-up; this is when the
        // public methods get their turn.
        hold.unlock();
        poll(fds, 2, kPollMilliseconds);
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            // Reading sets the eventfd's counter back to zero; without it every later poll would
            // return immediately.
            [[maybe_unused]] const ssize_t n = read(wakeFd, &count, sizeof count);
        }
        hold.lock();
        if (!stopping) {
            Service(fds[0].revents);
        }
        // Sent on every pass, changed or not, so each waiting method checks its condition again
        // about every 10 ms at the latest.
        changed.notify_all();
    }
}

// One pass reads until the device is empty, runs the timers, then writes. The timers come before
// the writing so that the frames Tick makes leave in the same pass.
void SerialSession::Service(short revents)
{
    if (line == Line::Ended || line == Line::Closed) {
        return;
    }
    const Clock::time_point now = Clock::now();
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = device.Read(buffer, sizeof buffer);
        // A hang-up counts only once nothing is left to read, so the last bytes before it are
        // still taken.
        if (n < 0 || (n == 0 && (revents & (POLLHUP | POLLERR | POLLNVAL)))) {
            DeviceGone();
            return;
        }
        if (n == 0) {
            break;
        }
        Take(buffer, static_cast<size_t>(n), now);
        // Take can end the line, after which the remaining input has no receiver.
        if (line == Line::Ended) {
            return;
        }
    }
    LinkProtocol::Events events;
    if (line == Line::Modem) {
        dialogue.Tick(now);
        if (dialogue.GetState() == ModemDialogue::State::Failed) {
            EndLine(dialogue.Text());
        }
    } else if (line == Line::Link) {
        link->Tick(now, events);
        OnEvents(events);
        // `line` is looked at again because OnEvents may just have ended the call.
        if (modem && line == Line::Link && now - lastCarrierCheck >= kCarrierPoll) {
            lastCarrierCheck = now;
            const int seen = device.Carrier();
            // Only a fall from on to off is a loss. A device whose carrier line was never seen on,
            // or that has none (-1), is not cut off for it.
            if (seen == 0 && carrier == 1) {
                OnLinkLost("the modem's carrier dropped");
            } else if (seen == 1) {
                carrier = 1;
            }
        }
    }
    if (line == Line::Ended) {
        return;
    }
    std::vector<uint8_t>& out = line == Line::Modem ? dialogue.Output() : link->Output();
    while (!out.empty()) {
        const ssize_t n = device.Write(out.data(), out.size());
        if (n < 0) {
            DeviceGone();
            return;
        }
        if (n == 0) {
            // The device takes no more for now; the rest stays in the buffer and the next pass
            // asks for POLLOUT.
            break;
        }
        // A write may take only part of the bytes, so just that part is removed.
        out.erase(out.begin(), out.begin() + n);
    }
}

// During the modem's dialogue the bytes go to it; once connected, the same block may already hold
// the first bytes of the link, so the rest falls through to the code below.
void SerialSession::Take(const uint8_t* bytes, size_t size, Clock::time_point now)
{
    if (line == Line::Modem) {
        const size_t used = dialogue.Feed(bytes, size, now);
        if (dialogue.GetState() == ModemDialogue::State::Failed) {
            EndLine(dialogue.Text());
            return;
        }
        if (dialogue.GetState() != ModemDialogue::State::Connected) {
            return;
        }
        const uint32_t callRate = ConnectRate(dialogue.Text());
        // The slower of the two speeds sets the timeouts: "CONNECT 33600" on a device at 115200
        // gives 33600, a CONNECT without a number gives 115200.
        StartLink(callRate != 0 ? std::min(callRate, device.Rate()) : device.Rate(), now);
        // The bytes the dialogue has used are its own text; only those after them belong to the
        // link.
        bytes += used;
        size -= used;
    }
    if (line != Line::Link || size == 0) {
        return;
    }
    LinkProtocol::Events events;
    link->Feed(bytes, size, now, events);
    OnEvents(events);
    // The link has had the same bytes before this, so records that arrived ahead of the modem's
    // message are still delivered.
    if (modem && line == Line::Link && carrierWatch.Feed(bytes, size)) {
        OnLinkLost("the modem lost the carrier (NO CARRIER)");
    }
}

void SerialSession::StartLink(uint32_t rate, Clock::time_point now)
{
    link.emplace(kNetVersion, rate);
    // The new link counts from zero, so the count already reported must start over with it.
    overlongReported = 0;
    link->Start(NetRandomWord(), now);
    line = Line::Link;
    // Unknown again, so the carrier has to be seen on once in this call before its absence can end
    // it.
    carrier = -1;
    lastCarrierCheck = now;
}

void SerialSession::OnEvents(LinkProtocol::Events& events)
{
    for (LinkProtocol::Event& e : events) {
        switch (e.kind) {
        case LinkProtocol::Event::Kind::Up:
            // Nothing to do: LineStatus asks the link itself whether it is up.
            break;
        case LinkProtocol::Event::Kind::Lost:
            OnLinkLost(e.why);
            break;
        case LinkProtocol::Event::Kind::Record:
            OnRecord(e.record);
            break;
        }
        // A loss on a modem line has ended it, so the events still left in the list are not
        // handled.
        if (line != Line::Link) {
            return;
        }
    }
    // The link only counts the records it drops, so several dropped between two calls make one
    // report.
    if (link->Overlong() > overlongReported) {
        overlongReported = link->Overlong();
        NetReport("the other end of " + Where() + " sent a record larger than " +
                  std::to_string(LinkProtocol::kMaxRecord) + " bytes; dropped");
    }
    if (link->ForeignVersion() != 0 && !versionReported) {
        versionReported = true;
        NetReport("the machine at the other end of " + Where() + " speaks version " +
                  std::to_string(link->ForeignVersion()) + " of the network protocol, this program version " +
                  std::to_string(kNetVersion) + "; its sessions are not listed");
    }
}

// A record that fits the current state returns from its case; one that breaks out of the switch is
// reported as unexpected or damaged at the end.
void SerialSession::OnRecord(const std::vector<uint8_t>& record)
{
    if (record.empty()) {
        return;
    }
    FrameReader in(record.data() + 1, record.size() - 1);
    const uint8_t kind = record[0];
    switch (kind) {
    case kSerialQuery: {
        const uint32_t nonce = in.U32();
        if (in.Ok() && inSession && isHost && joinsAllowed) {
            FrameWriter answer;
            answer.U8(kSerialAnswer).U32(nonce).Raw(guid.data(), guid.size()).Text(sessionName);
            answer.U8(static_cast<uint8_t>(members.size()));
            for (const Member& m : members) {
                answer.Text(m.name);
            }
            SendRecord(answer);
            return;
        }
        if (in.Ok()) {
            return; // no open session here to tell of
        }
        break;
    }
    case kSerialAnswer:
        OnAnswer(in);
        if (in.Ok()) {
            return;
        }
        break;
    case kSerialJoin:
        OnJoin(in);
        return;
    case kSerialWelcome:
        // Only a pending join may be welcomed. A welcome that arrives after Join has given up
        // falls through to the report.
        if (join == Step::Pending && Welcomed(in)) {
            return;
        }
        break;
    case kSerialRefuse:
        if (join == Step::Pending || create == Step::Pending) {
            Refused(in.Text());
            return;
        }
        break;
    case kSerialCreate:
        // The other end must have joined and may have one player only, so a second request is not
        // carried out.
        if (inSession && isHost && peerJoined && peerId == 0) {
            OnCreate(in);
            return;
        }
        break;
    case kSerialYourId:
        if (create == Step::Pending) {
            OnYourId(in);
            return;
        }
        break;
    case kSerialCreated:
        // Taken only by a joined end that has its own player and knows none of the host's; see
        // CreatePlayer for when the host sends it.
        if (inSession && !isHost && peerJoined && localId != 0 && peerId == 0) {
            OnCreated(in);
            return;
        }
        break;
    case kSerialData:
        OnData(in);
        return;
    case kSerialLeave:
        // A leave from an end that takes no part here is dropped without a report.
        if (peerJoined) {
            PeerGone();
        }
        return;
    default:
        break;
    }
    NetReport("an unexpected or damaged record (kind " + std::to_string(kind) + ", " +
              std::to_string(record.size()) + " bytes) from the other end of " + Where() + " was dropped");
}

void SerialSession::OnAnswer(FrameReader& in)
{
    const uint32_t nonce = in.U32();
    NetSessionInfo info;
    in.Raw(info.instance.data(), info.instance.size());
    info.name = in.Text();
    const int count = in.U8();
    // The reader's state is checked at every step, so a count larger than the record really holds
    // ends the loop early.
    for (int i = 0; i < count && in.Ok(); ++i) {
        info.playerNames.push_back(in.Text());
    }
    // An answer to an older query, or a second one to this query, is dropped quietly. A damaged
    // one is reported by OnRecord, which checks the reader again.
    if (!in.Ok() || nonce != queryNonce || answered) {
        return;
    }
    info.currentPlayers = count;
    // There is one other machine, so the list never holds more than one session.
    found.assign(1, std::move(info));
    answered = true;
}

void SerialSession::Refuse(const std::string& why)
{
    NetReport("refused the other end of " + Where() + ": " + why);
    SendRecord(FrameWriter().U8(kSerialRefuse).Text(why));
}

// An end that joined but has no player yet is welcomed again if it asks again; the session counts
// as full only once peerId is set.
void SerialSession::OnJoin(FrameReader& in)
{
    NetGuid g{};
    in.Raw(g.data(), g.size());
    if (!in.Ok()) {
        Refuse("a damaged join request");
    } else if (!inSession || !isHost || g != guid) {
        Refuse("no such session here");
    } else if (!joinsAllowed) {
        Refuse("the game has started");
    } else if (peerId != 0) {
        Refuse("the session is full");
    } else {
        peerJoined = true;
        SendRecord(FrameWriter().U8(kSerialWelcome).Raw(guid.data(), guid.size()).Text(sessionName));
    }
}

void SerialSession::OnCreate(FrameReader& in)
{
    const std::string name = in.Text();
    if (!in.Ok()) {
        Refuse("a damaged player request");
        return;
    }
    if (!joinsAllowed) {
        Refuse("the game has started");
        return;
    }
    Member m;
    m.id = nextId;
    m.name = name;
    FrameWriter yours;
    // The list is written before the new player is added, so it holds only the host's player, or
    // nothing while the host has none. OnYourId rejects a list that names the new id.
    yours.U8(kSerialYourId).U32(m.id).U8(static_cast<uint8_t>(members.size()));
    for (const Member& other : members) {
        yours.U32(other.id).Text(other.name);
    }
    SendRecord(yours);
    peerId = m.id;
    AddMember(std::move(m));
    PostSystem(NetSystem::PlayerCreated, peerId, name);
}

void SerialSession::OnYourId(FrameReader& in)
{
    const uint32_t id = in.U32();
    const int count = in.U8();
    std::vector<Member> snapshot;
    for (int i = 0; i < count && in.Ok(); ++i) {
        Member m;
        m.id = in.U32();
        m.name = in.Text();
        snapshot.push_back(std::move(m));
    }
    // The other end is one machine: at most its one player comes along.
    if (!in.Ok() || id == 0 || snapshot.size() > 1 || (!snapshot.empty() && snapshot[0].id == id)) {
        NetReport("a damaged player id record from the other end of " + Where() + " was dropped");
        // Marked as failed rather than left pending, so CreatePlayer stops waiting now and not
        // after its full five seconds.
        create = Step::Failed;
        return;
    }
    TakeLocalId(id);
    // The player that comes along is the host's, hence both peerId and hostId. With an empty list
    // they are set later, by OnCreated.
    if (!snapshot.empty() && snapshot[0].id != 0) {
        peerId = snapshot[0].id;
        hostId = peerId;
        AddMember(std::move(snapshot[0]));
    }
    create = Step::Done;
}

void SerialSession::OnCreated(FrameReader& in)
{
    Member m;
    m.id = in.U32();
    m.name = in.Text();
    if (!in.Ok() || m.id == 0 || FindMember(m.id)) {
        NetReport("a damaged or repeated player announcement from the other end of " + Where() +
                  " was dropped");
        return;
    }
    peerId = m.id;
    hostId = m.id;
    // Copied first, because the member is moved into the list before the system message needs its
    // name.
    const std::string name = m.name;
    AddMember(std::move(m));
    PostSystem(NetSystem::PlayerCreated, peerId, name);
}

void SerialSession::OnData(FrameReader& in)
{
    const uint32_t receiver = in.U32();
    if (!in.Ok()) {
        NetReport("a damaged message record from the other end of " + Where() + " was dropped");
        return;
    }
    // Without a local player there is nobody to deliver to, so the message is dropped without a
    // report.
    if (localId == 0) {
        return;
    }
    if (peerId == 0) {
        NetReport("a message from the other end of " + Where() +
                  ", which has no player in the session, was dropped");
        return;
    }
    if (in.Remaining() > kNetMaxMessageSize) {
        NetReport("player " + std::to_string(peerId) + " sent a message of " +
                  std::to_string(in.Remaining()) + " bytes, more than the " +
                  std::to_string(kNetMaxMessageSize) + " allowed; dropped");
        return;
    }
    if (receiver != kNetAllPlayers && receiver != localId) {
        return;
    }
    NetMessage message;
    message.from = peerId;
    // A message to all is delivered with this player's own id as its receiver.
    message.to = localId;
    // The payload is copied, since the reader points into a record that goes away once its event
    // is handled.
    message.data.assign(in.Here(), in.Here() + in.Remaining());
    inbox.push_back(std::move(message));
    arrived.notify_all();
}

// Comes from the link's own Lost event, the two carrier checks and DeviceGone. On a cable the line
// stays open and the link greets anew by itself; on a modem the call is over and the line ends.
void SerialSession::OnLinkLost(const std::string& why)
{
    // A loss while nobody takes part and no request is pending disturbs no one, so it is not
    // reported.
    if (peerJoined || peerId != 0 || join == Step::Pending || create == Step::Pending) {
        NetReport("the line on " + Where() + " was lost: " + why);
    }
    lastError = "the line was lost: " + why;
    // A pending request can get no reply any more; failing it lets the waiting Join or
    // CreatePlayer return early with lastError.
    join = join == Step::Pending ? Step::Failed : join;
    create = create == Step::Pending ? Step::Failed : create;
    PeerGone();
    found.clear();
    if (modem) {
        EndLine(lastError);
    }
}

void SerialSession::DeviceGone()
{
    const std::string why = Where() + " is gone";
    if (line == Line::Link) {
        OnLinkLost(why);
    }
    // For a modem OnLinkLost has ended the line already; the second call only leaves the plain
    // reason in lastError.
    EndLine(why);
}

// The device itself stays open until the destructor closes it. Run no longer polls it, and
// SendRecord drops whatever is queued from here on.
void SerialSession::EndLine(const std::string& why)
{
    line = Line::Ended;
    lastError = why;
    // A modem set up by the initialisation hangs up when DTR drops.
    device.SetDtr(false);
}

// Ends the other end's part in the session, whether it left or was lost. A host carries on and can
// be joined again; a joined end becomes host or, without a player, drops out.
void SerialSession::PeerGone()
{
    if (peerId != 0) {
        const Member* m = FindMember(peerId);
        // Copied before RemoveMember erases the entry that the pointer refers to.
        const std::string name = m ? m->name : std::string();
        const uint32_t gone = peerId;
        peerId = 0;
        RemoveMember(gone);
        PostSystem(NetSystem::PlayerDestroyed, gone, name);
    }
    peerJoined = false;
    if (!inSession || isHost) {
        return;
    }
    if (localId == 0) {
        // A machine that joined and made no player has no session without its host.
        inSession = false;
        return;
    }
    // The one player left keeps the session and is its host now.
    isHost = true;
    hostId = localId;
    PostSystem(NetSystem::HostChanged, localId, "");
}

void SerialSession::LeaveSession()
{
    if (peerJoined) {
        // Queued while peerJoined still tells that there is someone to inform; the lines below
        // forget it.
        SendRecord(FrameWriter().U8(kSerialLeave));
    }
    members.clear();
    // inSession and guid are the caller's to reset. DestroyPlayer leaves inSession set, so a later
    // Close still waits for the leave record to be delivered.
    localId = 0;
    isHost = false;
    hostId = 0;
    peerId = 0;
    peerJoined = false;
    inbox.clear();
}

// Without a link the record is dropped silently. Otherwise it is only queued: the line thread,
// woken here, cuts it into frames in Tick and writes them.
void SerialSession::SendRecord(const FrameWriter& record)
{
    if (line != Line::Link) {
        return;
    }
    link->Queue(record.bytes);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wakeFd, &one, sizeof one);
}

int32_t SerialSession::LineStatus()
{
    if (!initialised) {
        return Fail(kNetNoConnection, "the connection is not initialised");
    }
    switch (line) {
    case Line::Closed:
    case Line::Ended:
        return Fail(kNetNoConnection, lastError.empty() ? "the line is closed" : lastError);
    case Line::Modem:
        if (dialogue.GetState() == ModemDialogue::State::WaitingForCall) {
            return Fail(kNetNotYetConnected, "the modem waits for a call");
        }
        return Fail(kNetConnecting, "the modem is connecting");
    case Line::Link:
        if (link->Up()) {
            return kNetOk;
        }
        // Heard but not up means that this end's own nonce has not come back yet.
        if (link->Heard()) {
            return Fail(kNetConnecting, "the two ends of " + Where() + " are greeting each other");
        }
        return Fail(kNetNotYetConnected, "nothing is heard at the other end of " + Where() + " yet");
    }
    return kNetFailed;
}

void SerialSession::RemoveMember(uint32_t id)
{
    members.erase(
        std::remove_if(members.begin(), members.end(), [id](const Member& m) { return m.id == id; }),
        members.end());
}

int32_t SerialSession::EnumSessions(uint32_t timeoutMs, std::vector<NetSessionInfo>& sessions)
{
    std::unique_lock<std::mutex> hold(lock);
    const int32_t status = LineStatus();
    if (status != kNetOk) {
        if (line == Line::Link && link->ForeignVersion() != 0) {
            // Up to the greeting, which the other program's version ends.
            sessions.clear();
            return kNetOk;
        }
        return status;
    }
    // The lock is held from here until the wait, so no answer can be taken between the reset and
    // the query.
    queryNonce = NetRandomWord();
    answered = false;
    found.clear();
    SendRecord(FrameWriter().U8(kSerialQuery).U32(queryNonce));
    const auto until =
        Clock::now() + std::chrono::milliseconds(timeoutMs ? timeoutMs : kDefaultQueryMilliseconds);
    // The first answer ends the wait, as there is only one machine to ask. A timeout is no error:
    // it gives an empty list.
    while (!answered && line == Line::Link && Clock::now() < until) {
        changed.wait_until(hold, until);
    }
    sessions = found;
    return kNetOk;
}

// Reads the last query's result and sends nothing, so EnumSessions must have found the session
// first.
int32_t SerialSession::EnumSessionPlayers(const NetGuid& instance, std::vector<std::string>& names)
{
    std::lock_guard<std::mutex> hold(lock);
    for (const NetSessionInfo& f : found) {
        if (f.instance == instance) {
            names = f.playerNames;
            return kNetOk;
        }
    }
    return Fail(kNetInvalidParams, "no such session was found");
}

// Does not ask for a link that is up: a session can be opened before the other end is there, and
// its queries are answered once the greeting is done.
int32_t SerialSession::Host(const std::string& name)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!initialised) {
        return Fail(kNetNoConnection, "the connection is not initialised");
    }
    if (inSession) {
        return Fail(kNetFailed, "this machine is in a session already");
    }
    BeginHosting(name);
    peerJoined = false;
    peerId = 0;
    return kNetOk;
}

int32_t SerialSession::Join(const NetGuid& instance)
{
    std::unique_lock<std::mutex> hold(lock);
    if (!initialised) {
        return Fail(kNetNoConnection, "the connection is not initialised");
    }
    if (inSession) {
        return Fail(kNetFailed, "this machine is in a session already");
    }
    const bool known = std::any_of(found.begin(), found.end(),
                                   [&](const NetSessionInfo& f) { return f.instance == instance; });
    if (!known) {
        return Fail(kNetInvalidParams, "no such session was found");
    }
    const int32_t status = LineStatus();
    if (status != kNetOk) {
        return status;
    }
    BeginJoining(instance);
    peerId = 0;
    // Set before the host has agreed, so that LeaveSession also sends a leave record when this
    // join times out; the host may have admitted this end in the meantime.
    peerJoined = true;
    SendRecord(FrameWriter().U8(kSerialJoin).Raw(guid.data(), guid.size()));
    const auto until = Clock::now() + kHandshakeTime;
    while (join == Step::Pending && Clock::now() < until) {
        changed.wait_until(hold, until);
    }
    const Step step = join;
    // Back to Idle, so that OnRecord treats a reply arriving after this as unexpected.
    join = Step::Idle;
    if (step == Step::Done) {
        return kNetOk;
    }
    LeaveSession();
    inSession = false;
    guid = {};
    if (step == Step::Refused) {
        return kNetAccessDenied;
    }
    return Fail(kNetTimeout, step == Step::Failed ? lastError : "the host did not answer in time");
}

int32_t SerialSession::CreatePlayer(const std::string& name, uint32_t& id)
{
    std::unique_lock<std::mutex> hold(lock);
    if (!inSession) {
        return Fail(kNetNoConnection, "this machine is in no session");
    }
    if (localId != 0) {
        return Fail(kNetInvalidParams, "this machine has its player already");
    }
    // The host gives out the ids, so its own player needs no request and no waiting.
    if (isHost) {
        Member m;
        m.id = nextId;
        m.name = name;
        localId = m.id;
        hostId = m.id;
        // An end that joined but has no player yet is not told: it would reject the record, and
        // the list in its later kYourId names this player anyway.
        if (peerJoined && peerId != 0) {
            SendRecord(FrameWriter().U8(kSerialCreated).U32(m.id).Text(name));
        }
        AddMember(std::move(m));
        id = localId;
        return kNetOk;
    }
    create = Step::Pending;
    SendRecord(FrameWriter().U8(kSerialCreate).Text(name));
    const auto until = Clock::now() + kHandshakeTime;
    while (create == Step::Pending && Clock::now() < until) {
        changed.wait_until(hold, until);
    }
    const Step step = create;
    create = Step::Idle;
    if (step == Step::Done) {
        // The kYourId record brings only the id for this end's player, so the name is filled in
        // here.
        if (Member* self = FindMember(localId)) {
            self->name = name;
        }
        id = localId;
        return kNetOk;
    }
    // Leave again what was half joined; the machine is in no session then.
    const std::string why =
        step == Step::Failed && !lastError.empty() ? lastError : "the host did not answer in time";
    LeaveSession();
    inSession = false;
    guid = {};
    if (step == Step::Refused) {
        return kNetAccessDenied;
    }
    return Fail(kNetTimeout, why);
}

int32_t SerialSession::DestroyPlayer(uint32_t id)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!inSession || id == 0 || id != localId) {
        return Fail(kNetInvalidPlayer, "no such player on this machine");
    }
    LeaveSession();
    return kNetOk;
}

int32_t SerialSession::Send(uint32_t from, uint32_t to, const void* data, size_t size)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!inSession || localId == 0) {
        return Fail(kNetNoConnection, "this machine has no player in a session");
    }
    if (from != localId || to == localId) {
        return Fail(kNetInvalidPlayer, "a message must go from this machine's player to another");
    }
    // A null pointer is accepted for an empty message only.
    if (size > kNetMaxMessageSize || (size > 0 && !data)) {
        return Fail(kNetInvalidParams, "a message of " + std::to_string(size) + " bytes is too large");
    }
    if (to != kNetAllPlayers && (to != peerId || peerId == 0)) {
        return Fail(kNetInvalidPlayer, "no player " + std::to_string(to) + " is reachable");
    }
    // A message to all succeeds even when there is no other player; nothing is sent then.
    if (peerId != 0) {
        SendRecord(FrameWriter().U8(kSerialData).U32(to).Raw(data, size));
    }
    return kNetOk;
}

// Ends the session but not the connection: device, link and line thread stay, so another session
// can be hosted or joined on the same line.
int32_t SerialSession::Close()
{
    std::unique_lock<std::mutex> hold(lock);
    if (!inSession) {
        return kNetOk;
    }
    LeaveSession();
    inSession = false;
    isHost = false;
    guid = {};
    // Let the line thread deliver the last records.
    const auto until = Clock::now() + kCloseTime;
    // Settled means acknowledged by the other end, not merely written, so the leave record has
    // arrived when this ends early. A link that is down or lost ends the wait as well.
    while (line == Line::Link && link->Up() && !link->Settled() && Clock::now() < until) {
        changed.wait_until(hold, until);
    }
    return kNetOk;
}

} // namespace

std::shared_ptr<PeerTransport> detail::MakeSerialTransport()
{
    // The transport starts without a device and without a thread; both come with
    // InitializeConnection.
    return std::make_shared<SerialSession>();
}

} // namespace platform
