// The peer session's front: it holds the transport of the connection kind and passes every
// call on. Until a connection is initialised it holds the ENet transport, which answers as a
// session without a connection does.
#include "platform/Net.h"

#include "platform/detail/PeerTransport.h"

#include <cstdio>
#include <random>

namespace platform {

void detail::NetReport(const std::string& text)
{
    std::fprintf(stderr, "Tarnvale: %s\n", text.c_str());
}

uint32_t detail::NetRandomWord()
{
    // One device serves all callers. The lock is needed because the standard does not promise that
    // concurrent calls on one random_device are free of races.
    static std::mutex lock;
    static std::random_device device;
    std::lock_guard<std::mutex> hold(lock);
    return device();
}

std::vector<NetProvider> ListNetProviders()
{
    return {NetProvider::LocalNetwork, NetProvider::Internet, NetProvider::Modem, NetProvider::Serial};
}

// Starting with a transport means transport_ is set from the beginning, so the forwarding calls
// need no null check.
PeerSession::PeerSession() : transport_(detail::MakeEnetTransport()) {}

PeerSession::~PeerSession() = default;

// Returns a shared copy, so a transport replaced during a call lives until that call returns. The
// lock covers just the copying: a long WaitForMessage does not hold up InitializeConnection or
// other callers.
std::shared_ptr<detail::PeerTransport> PeerSession::Current() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return transport_;
}

int32_t PeerSession::InitializeConnection(const NetAddress& address)
{
    const std::shared_ptr<detail::PeerTransport> current = Current();
    const bool serial = address.provider == NetProvider::Modem || address.provider == NetProvider::Serial;
    // The transport is kept when it already suits the address, or when it is initialised, in which
    // case it answers the repeated call itself. On a new session, Internet stays with the ENet
    // transport and Modem replaces it.
    if (current->Initialised() || current->Serial() == serial) {
        return current->InitializeConnection(address);
    }
    std::shared_ptr<detail::PeerTransport> made =
        serial ? detail::MakeSerialTransport() : detail::MakeEnetTransport();
    {
        // The new transport is in place before the old one is woken; the other way round, a woken
        // thread could fetch the old one again and go on waiting there.
        std::lock_guard<std::mutex> hold(lock_);
        transport_ = made;
    }
    // A thread waiting on the transport that goes looks again at the new one.
    current->Wake();
    return made->InitializeConnection(address);
}

int32_t PeerSession::EnumSessions(uint32_t timeoutMs, std::vector<NetSessionInfo>& sessions)
{
    return Current()->EnumSessions(timeoutMs, sessions);
}

int32_t PeerSession::EnumSessionPlayers(const NetGuid& instance, std::vector<std::string>& names)
{
    return Current()->EnumSessionPlayers(instance, names);
}

int32_t PeerSession::Host(const std::string& sessionName)
{
    return Current()->Host(sessionName);
}

int32_t PeerSession::Join(const NetGuid& instance)
{
    return Current()->Join(instance);
}

int32_t PeerSession::CreatePlayer(const std::string& name, uint32_t& id)
{
    return Current()->CreatePlayer(name, id);
}

int32_t PeerSession::DestroyPlayer(uint32_t id)
{
    return Current()->DestroyPlayer(id);
}

int32_t PeerSession::EnumPlayers(std::vector<NetPlayerInfo>& players)
{
    return Current()->EnumPlayers(players);
}

int32_t PeerSession::GetSessionDesc(NetSessionInfo& session)
{
    return Current()->GetSessionDesc(session);
}

int32_t PeerSession::Send(uint32_t from, uint32_t to, const void* data, size_t size)
{
    return Current()->Send(from, to, data, size);
}

int32_t PeerSession::Receive(NetMessage& message)
{
    return Current()->Receive(message);
}

// Waits on the transport held at the time of the call. If that is replaced meanwhile, the wait
// does not move over; the caller's next call reaches the new one.
bool PeerSession::WaitForMessage(uint32_t timeoutMs)
{
    return Current()->WaitForMessage(timeoutMs);
}

void PeerSession::Wake()
{
    Current()->Wake();
}

void PeerSession::SetJoinsAllowed(bool allowed)
{
    Current()->SetJoinsAllowed(allowed);
}

// The transport stays in place after closing, so later calls still go to the same one.
int32_t PeerSession::Close()
{
    return Current()->Close();
}

uint32_t PeerSession::LocalPlayer() const
{
    return Current()->LocalPlayer();
}

bool PeerSession::IsHost() const
{
    return Current()->IsHost();
}

std::string PeerSession::PlayerName(uint32_t id) const
{
    return Current()->PlayerName(id);
}

uint16_t PeerSession::Port() const
{
    return Current()->Port();
}

// After InitializeConnection has changed the transport, this asks the new one, whose result that
// call returned.
std::string PeerSession::LastError() const
{
    return Current()->LastError();
}

} // namespace platform
