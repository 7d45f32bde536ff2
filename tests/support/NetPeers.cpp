// Network test helpers.
#include "support/NetPeers.h"

#include "platform/Net.h"
#include "platform/detail/NetFrames.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

using namespace platform::detail;

// Gives network tests a free loopback port, a temporary environment value, and two kinds of
// session member. NetMachine drives a real PeerSession and gathers its messages in `received`,
// which the counting and listing methods then read. HostilePeer works on bare ENet and builds the
// protocol's records itself: Join must succeed first, since it fills in the session guid, the
// player id and the links that SendRecord, SendData and Service then use.
uint16_t FreeUdpPort()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then tells which port it took. The result stays 0
    // if a step fails.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    uint16_t port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        close(fd);
    }
    return port;
}

void NetMachine::Drain()
{
    platform::NetMessage m;
    while (session.Receive(m) == platform::kNetOk) {
        received.push_back(std::move(m));
    }
}

bool NetMachine::WaitUntil(const std::function<bool()>& holds, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The predicate is tested before any waiting, so a condition that already holds returns at
    // once. It is tested again after the loop, so a message drained in the last turn still counts.
    while (!holds() && std::chrono::steady_clock::now() < until) {
        session.WaitForMessage(10);
        Drain();
    }
    return holds();
}

int NetMachine::CountData() const
{
    int n = 0;
    for (const platform::NetMessage& m : received) {
        // NetSystem::None marks a game message; other values are notices from the session itself.
        n += m.system == platform::NetSystem::None ? 1 : 0;
    }
    return n;
}

std::vector<std::string> NetMachine::Systems() const
{
    std::vector<std::string> out;
    for (const platform::NetMessage& m : received) {
        if (m.system == platform::NetSystem::PlayerCreated) {
            out.push_back("created " + std::to_string(m.player) + " " + m.name);
        } else if (m.system == platform::NetSystem::PlayerDestroyed) {
            out.push_back("destroyed " + std::to_string(m.player) + " " + m.name);
        } else if (m.system == platform::NetSystem::HostChanged) {
            out.push_back("host");
        }
    }
    return out;
}

std::vector<std::string> NetMachine::Data() const
{
    std::vector<std::string> out;
    for (const platform::NetMessage& m : received) {
        if (m.system == platform::NetSystem::None) {
            out.push_back(std::to_string(m.from) + ":" + std::string(m.data.begin(), m.data.end()));
        }
    }
    return out;
}

bool NetMachine::Send(uint32_t to, const std::string& text)
{
    // Sends as player `id`, which the test has to fill in beforehand.
    return session.Send(id, to, text.data(), text.size()) == platform::kNetOk;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name)
{
    // had_ tells a variable set to an empty text from one not set at all, which the destructor
    // must unset. The old value is copied before setenv, which may invalidate the pointer.
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (had_) {
        setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

// Defined here so that the header needs no ENet types. `peers` lists the links this side opened:
// the session's host first, then the other players.
struct HostilePeer::Links {
    ENetHost* host = nullptr;
    std::vector<ENetPeer*> peers;
    platform::NetGuid guid{};
};

HostilePeer::HostilePeer() : links_(std::make_unique<Links>())
{
    enet_initialize();
    links_->host = enet_host_create(nullptr, 16, 1, 0, 0);
}

HostilePeer::~HostilePeer()
{
    // Peers are reset without a goodbye to the other side, and before the host that owns their
    // memory is destroyed.
    if (links_->host) {
        for (ENetPeer* peer : links_->peers) {
            enet_peer_reset(peer);
        }
        enet_host_destroy(links_->host);
    }
}

namespace {

using Clock = std::chrono::steady_clock;

void Put(ENetPeer* peer, const std::vector<uint8_t>& bytes)
{
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes over the packet only when the send succeeds; otherwise it must be freed here.
    if (enet_peer_send(peer, 0, packet) != 0) {
        enet_packet_destroy(packet);
    }
}

} // namespace

// Works in two parts: a query on the bare socket fetches the session's guid, then a small state
// machine goes through the handshake. Connecting the link sends kJoin, kWelcome is answered with
// kCreate, and kYourId brings the player id and the list of players to link to. Two seconds are
// allowed for the query and three for the handshake.
bool HostilePeer::Join(uint16_t port, const std::string& name, uint32_t version)
{
    ENetHost* host = links_->host;
    if (!host) {
        return false;
    }
    ENetAddress target{};
    enet_address_set_host_ip(&target, "127.0.0.1");
    target.port = port;

    // The session's instance from a query.
    FrameWriter query;
    query.U32(kQueryMagic).U32(version).U32(77);
    ENetBuffer buffer{};
    buffer.data = query.bytes.data();
    buffer.dataLength = query.bytes.size();
    // Goes out as a plain datagram on ENet's own socket, as there is no connection yet. The answer
    // has to be read from that socket before enet_host_service runs, which would otherwise take
    // it.
    enet_socket_send(host->socket, &target, &buffer, 1);
    bool answered = false;
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (!answered && Clock::now() < until) {
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        if (enet_socket_wait(host->socket, &condition, 50) != 0 || !(condition & ENET_SOCKET_WAIT_RECEIVE)) {
            continue;
        }
        uint8_t data[1500];
        ENetBuffer in{};
        in.data = data;
        in.dataLength = sizeof data;
        ENetAddress from{};
        const int n = enet_socket_receive(host->socket, &from, &in, 1);
        // A failed receive returns a negative count, which becomes length 0 here instead of a huge
        // size.
        FrameReader reader(data, n > 0 ? static_cast<size_t>(n) : 0);
        if (reader.U32() == kAnswerMagic) {
            // The two fields ahead of the guid are read only to step past them.
            reader.U32();
            reader.U32();
            answered = reader.Raw(links_->guid.data(), links_->guid.size());
        }
    }
    if (!answered) {
        return false;
    }

    ENetPeer* hostPeer = enet_host_connect(host, &target, 1, version);
    links_->peers.push_back(hostPeer);
    enum class Stage { Connecting, Joining, Creating, Done, Failed } stage = Stage::Connecting;
    std::vector<std::pair<ENetPeer*, bool>> greetings;
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (stage != Stage::Done && stage != Stage::Failed && Clock::now() < deadline) {
        ENetEvent event;
        if (enet_host_service(host, &event, 20) <= 0) {
            continue;
        }
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            if (event.peer == hostPeer) {
                Put(hostPeer, FrameWriter()
                                  .U8(kJoin)
                                  .U32(platform::kNetMagic)
                                  .U32(version)
                                  .Raw(links_->guid.data(), links_->guid.size())
                                  .bytes);
                stage = Stage::Joining;
            } else {
                Put(event.peer, FrameWriter()
                                    .U8(kHello)
                                    .U32(platform::kNetMagic)
                                    .U32(version)
                                    .Raw(links_->guid.data(), links_->guid.size())
                                    .U32(id_)
                                    .bytes);
            }
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            FrameReader reader(event.packet->data, event.packet->dataLength);
            const uint8_t kind = reader.U8();
            // A refusal ends the join at any stage, while kWelcome and kYourId count only in their
            // turn.
            if (kind == kRefuse) {
                refusal_ = reader.Text();
                stage = Stage::Failed;
            } else if (kind == kWelcome && stage == Stage::Joining) {
                Put(hostPeer, FrameWriter().U8(kCreate).Text(name).bytes);
                stage = Stage::Creating;
            } else if (kind == kYourId && stage == Stage::Creating) {
                id_ = reader.U32();
                const int count = reader.U8();
                // The count comes from the record, so Ok() stops the loop once the reader has
                // failed on a short list.
                for (int i = 0; i < count && reader.Ok(); ++i) {
                    reader.U32();
                    reader.Text();
                    ENetAddress address{};
                    address.host = reader.U32();
                    address.port = reader.U16();
                    // Only entries whose last byte is 0 get a link; the fields before it must be
                    // read in any case to reach the next entry.
                    if (reader.U8() == 0) {
                        links_->peers.push_back(enet_host_connect(host, &address, 1, version));
                    }
                }
                stage = Stage::Done;
            } else if (kind == kData && event.packet->dataLength > 5) {
                // Skips the five bytes ahead of the message, a kind byte and a 32-bit field, laid
                // out as SendData writes them. A record of exactly five bytes holds no message and
                // is dropped.
                received_.emplace_back(event.packet->data + 5, event.packet->data + event.packet->dataLength);
            }
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == hostPeer) {
            stage = Stage::Failed;
        }
    }
    // Links to the other players are opened just as the stage becomes Done, so their connect
    // events arrive after the loop. Service picks them up and sends each a kHello with the id now
    // known.
    Service(200);
    return stage == Stage::Done;
}

void HostilePeer::SendRecord(const std::vector<uint8_t>& record)
{
    for (ENetPeer* peer : links_->peers) {
        // Links still being set up or already closed are passed over, so a record sent too early
        // does not reach them later.
        if (peer->state == ENET_PEER_STATE_CONNECTED) {
            Put(peer, record);
        }
    }
    // Sends the queued packets now instead of at the next Service call.
    enet_host_flush(links_->host);
}

void HostilePeer::SendData(uint32_t to, const std::vector<uint8_t>& message)
{
    SendRecord(FrameWriter().U8(kData).U32(to).Raw(message.data(), message.size()).bytes);
}

// Runs for the whole time given, even when nothing arrives, and keeps game messages for
// Received(). Other records are dropped unread.
void HostilePeer::Service(int milliseconds)
{
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < until) {
        ENetEvent event;
        if (enet_host_service(links_->host, &event, 10) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                Put(event.peer, FrameWriter()
                                    .U8(kHello)
                                    .U32(platform::kNetMagic)
                                    .U32(platform::kNetVersion)
                                    .Raw(links_->guid.data(), links_->guid.size())
                                    .U32(id_)
                                    .bytes);
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                if (event.packet->dataLength > 5 && event.packet->data[0] == kData) {
                    received_.emplace_back(event.packet->data + 5,
                                           event.packet->data + event.packet->dataLength);
                }
                // A received packet belongs to the caller, so it is freed once its bytes are
                // copied.
                enet_packet_destroy(event.packet);
            }
        }
    }
}

} // namespace test
