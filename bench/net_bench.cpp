// The lockstep turn exchange on 127.0.0.1. BM_LoopbackTurnEightPlayers: eight machines of one
// session (the peer sessions of the platform layer, each with its own link thread) each send
// a turn bundle of the header alone to the seven others and wait until they hold the seven
// bundles of the turn, waiting on the transport as the turn wait does. Its peer,
// BM_LoopbackTurnEightPlayersRawUdp, does the same over eight plain UDP sockets with
// blocking receives and no delivery guarantee: the floor of the exchange on this machine.
//
// BM_TurnWaitIdleCpu: the share of one core the process uses while a turn waits for a peer
// that sends nothing (two machines, the waiting one in the turn wait's loop: handle what has
// come, then wait on the transport), beside BM_TurnWaitSpinCpu, the wait that spins on the
// receive without sleeping. Both report "cpu" (1.0 = one core busy) over 100 ms waits.
#include "platform/Net.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMachines = 8;
constexpr size_t kHeaderLength = 36;

uint16_t FreePort()
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    close(s);
    return ntohs(a.sin_port);
}

// A session of n machines on 127.0.0.1; machine 0 hosts.
struct LoopbackSession {
    explicit LoopbackSession(int n)
    {
        const uint16_t port = FreePort();
        setenv("TARNVALE_NET_PORT", std::to_string(port).c_str(), 1);
        const platform::NetAddress address{platform::NetProvider::Internet,
                                           "127.0.0.1:" + std::to_string(port)};
        for (int i = 0; i < n; ++i) {
            machines.push_back(std::make_unique<platform::PeerSession>());
            platform::PeerSession& m = *machines.back();
            uint32_t id = 0;
            ok = ok && m.InitializeConnection(address) == platform::kNetOk;
            if (i == 0) {
                ok = ok && m.Host("bench") == platform::kNetOk;
            } else {
                std::vector<platform::NetSessionInfo> sessions;
                ok = ok && m.EnumSessions(200, sessions) == platform::kNetOk && !sessions.empty() &&
                     m.Join(sessions[0].instance) == platform::kNetOk;
            }
            ok = ok && m.CreatePlayer("P" + std::to_string(i), id) == platform::kNetOk;
            ids.push_back(id);
        }
        // Every machine knows every player before the first turn.
        for (auto& m : machines) {
            for (int tries = 0; ok; ++tries) {
                std::vector<platform::NetPlayerInfo> players;
                m->EnumPlayers(players);
                if (static_cast<int>(players.size()) == n) {
                    break;
                }
                if (tries > 2000) {
                    ok = false;
                }
                m->WaitForMessage(5);
                Drain(*m);
            }
        }
    }
    static int Drain(platform::PeerSession& m)
    {
        int data = 0;
        platform::NetMessage message;
        while (m.Receive(message) == platform::kNetOk) {
            data += message.system == platform::NetSystem::None ? 1 : 0;
        }
        return data;
    }

    std::vector<std::unique_ptr<platform::PeerSession>> machines;
    std::vector<uint32_t> ids;
    bool ok = true;
};

void BM_LoopbackTurnEightPlayers(benchmark::State& state)
{
    LoopbackSession session(kMachines);
    if (!session.ok) {
        state.SkipWithError("the session of eight machines could not be made");
        return;
    }
    std::vector<uint8_t> header(kHeaderLength, 0);
    header[0] = 0x77;
    header[4] = kHeaderLength;
    uint32_t turn = 0;
    for (auto _ : state) {
        ++turn;
        header[8] = static_cast<uint8_t>(turn);
        for (int i = 0; i < kMachines; ++i) {
            for (int j = 0; j < kMachines; ++j) {
                if (i != j) {
                    session.machines[static_cast<size_t>(i)]->Send(session.ids[static_cast<size_t>(i)],
                                                                   session.ids[static_cast<size_t>(j)],
                                                                   header.data(), header.size());
                }
            }
        }
        for (auto& m : session.machines) {
            int got = 0;
            while (got < kMachines - 1) {
                got += LoopbackSession::Drain(*m);
                if (got < kMachines - 1) {
                    m->WaitForMessage(5);
                }
            }
        }
    }
    state.SetLabel("a turn of 8 machines, 56 bundles");
}
BENCHMARK(BM_LoopbackTurnEightPlayers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoopbackTurnEightPlayersRawUdp(benchmark::State& state)
{
    std::vector<int> sockets;
    std::vector<sockaddr_in> addresses;
    for (int i = 0; i < kMachines; ++i) {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t size = sizeof a;
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
        sockets.push_back(s);
        addresses.push_back(a);
    }
    uint8_t header[kHeaderLength] = {0x77, 0, 0, 0, kHeaderLength};
    uint8_t in[64];
    for (auto _ : state) {
        for (int i = 0; i < kMachines; ++i) {
            for (int j = 0; j < kMachines; ++j) {
                if (i != j) {
                    sendto(sockets[static_cast<size_t>(i)], header, sizeof header, 0,
                           reinterpret_cast<const sockaddr*>(&addresses[static_cast<size_t>(j)]),
                           sizeof(sockaddr_in));
                }
            }
        }
        for (int s : sockets) {
            for (int k = 0; k < kMachines - 1; ++k) {
                recv(s, in, sizeof in, 0);
            }
        }
    }
    for (int s : sockets) {
        close(s);
    }
    state.SetLabel("plain UDP, no delivery guarantee");
}
BENCHMARK(BM_LoopbackTurnEightPlayersRawUdp)->Unit(benchmark::kMicrosecond)->UseRealTime();

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Waits 100 ms for a bundle that does not come; `spin` receives without ever sleeping.
void WaitForNothing(benchmark::State& state, bool spin)
{
    LoopbackSession session(2);
    if (!session.ok) {
        state.SkipWithError("the session of two machines could not be made");
        return;
    }
    platform::PeerSession& waiting = *session.machines[1];
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto until = start + std::chrono::milliseconds(100);
        while (std::chrono::steady_clock::now() < until) {
            LoopbackSession::Drain(waiting);
            if (!spin) {
                waiting.WaitForMessage(5);
            }
        }
        cpu += ProcessCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["cpu"] = wall > 0 ? cpu / wall : 0;
}

void BM_TurnWaitIdleCpu(benchmark::State& state)
{
    WaitForNothing(state, false);
}
BENCHMARK(BM_TurnWaitIdleCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TurnWaitSpinCpu(benchmark::State& state)
{
    WaitForNothing(state, true);
}
BENCHMARK(BM_TurnWaitSpinCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
