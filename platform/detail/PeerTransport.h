// One kind of link under PeerSession: the operations of platform/Net.h, as each transport
// carries them (ENet over UDP; a serial line, over a cable or two modems). PeerSession
// holds one and passes every call on; platform/Net.h states the contract.
#pragma once

#include "platform/Net.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::detail {

class PeerTransport {
public:
    virtual ~PeerTransport() = default;

    // True once InitializeConnection has succeeded.
    virtual bool Initialised() const = 0;
    // True for the transport of serial lines (Modem and Serial addresses).
    virtual bool Serial() const = 0;
    virtual int32_t InitializeConnection(const NetAddress& address) = 0;
    virtual int32_t EnumSessions(uint32_t timeoutMs, std::vector<NetSessionInfo>& sessions) = 0;
    virtual int32_t EnumSessionPlayers(const NetGuid& instance, std::vector<std::string>& names) = 0;
    virtual int32_t Host(const std::string& sessionName) = 0;
    virtual int32_t Join(const NetGuid& instance) = 0;
    virtual int32_t CreatePlayer(const std::string& name, uint32_t& id) = 0;
    virtual int32_t DestroyPlayer(uint32_t id) = 0;
    virtual int32_t EnumPlayers(std::vector<NetPlayerInfo>& players) = 0;
    virtual int32_t GetSessionDesc(NetSessionInfo& session) = 0;
    virtual int32_t Send(uint32_t from, uint32_t to, const void* data, size_t size) = 0;
    virtual int32_t Receive(NetMessage& message) = 0;
    virtual bool WaitForMessage(uint32_t timeoutMs) = 0;
    virtual void Wake() = 0;
    virtual void SetJoinsAllowed(bool allowed) = 0;
    virtual int32_t Close() = 0;
    virtual uint32_t LocalPlayer() const = 0;
    virtual bool IsHost() const = 0;
    virtual std::string PlayerName(uint32_t id) const = 0;
    virtual uint16_t Port() const = 0;
    virtual std::string LastError() const = 0;
};

// The local network and typed hosts.
std::shared_ptr<PeerTransport> MakeEnetTransport();
// A serial cable or a modem.
std::shared_ptr<PeerTransport> MakeSerialTransport();

// A report of the network layer, one line on stderr.
void NetReport(const std::string& text);
// Four random bytes from the system's source, for nonces and session identities.
uint32_t NetRandomWord();

} // namespace platform::detail
