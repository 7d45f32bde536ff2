// Helpers of the network tests: a free UDP port on the loopback address, an environment
// value set for one test, one machine's peer session with what it received, and a hostile
// peer that speaks the session protocol by hand to send what no honest peer sends
// (messages too large, damaged records, records out of turn). Everything stays on
// 127.0.0.1.
#pragma once

#include "platform/Net.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A UDP port that was free a moment ago.
uint16_t FreeUdpPort();

// Sets an environment variable while it lives; the old value comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// One machine of a test's session and what it has received.
struct NetMachine {
    platform::PeerSession session;
    std::vector<platform::NetMessage> received;
    uint32_t id = 0;

    void Drain();
    // Receives until the predicate holds or the time passes: ten seconds unless said,
    // generous, so that a machine busy with other work still delivers in time; a passing
    // test waits only as long as the delivery takes.
    bool WaitUntil(const std::function<bool()>& holds, int milliseconds = 10000);
    int CountData() const;
    // The system messages as "created 2 B", "destroyed 1 A", "host".
    std::vector<std::string> Systems() const;
    // The game messages as "FROM:TEXT".
    std::vector<std::string> Data() const;
    bool Send(uint32_t to, const std::string& text);
};

class HostilePeer {
public:
    HostilePeer();
    ~HostilePeer();
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    // Finds the session listening on 127.0.0.1:port, joins it speaking `version`, creates a
    // player called `name` and greets every other player. False (with Refusal() set when
    // the host said why) when any step fails.
    bool Join(uint16_t port, const std::string& name, uint32_t version);
    const std::string& Refusal() const { return refusal_; }
    uint32_t Id() const { return id_; }
    // A record as it stands to every linked machine, or a game message in a data record.
    void SendRecord(const std::vector<uint8_t>& record);
    void SendData(uint32_t to, const std::vector<uint8_t>& message);
    // Services the links for a while (acknowledgements, incoming records).
    void Service(int milliseconds);
    // The game messages received, as they came.
    const std::vector<std::vector<uint8_t>>& Received() const { return received_; }

    struct Links;

private:
    std::unique_ptr<Links> links_;
    std::string refusal_;
    uint32_t id_ = 0;
    std::vector<std::vector<uint8_t>> received_;
};

} // namespace test
