// Network games of real processes on 127.0.0.1: two, three and eight headless game machines
// play 2,000 turns of scripted commands on a default skirmish map and print the same
// world-state hash after every turn; killing a player and then the host lets the others go
// on in lockstep with one host; with packets lost between the machines (a network namespace
// of the test's own whose loopback drops a share of the UDP packets) the game stays in
// lockstep. Two machines on the ends of a serial cable of pseudo-terminals that loses and
// damages bytes play 500 turns alike; a cut cable ends the game with the peer's departure.
#include "support/NetPeers.h"
#include "support/SerialPeers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string Folder()
{
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string folder = tmp && tmp[0] ? tmp : "/tmp";
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A file's last lines under its name, for a failure's message.
std::string Tail(const std::string& path)
{
    const std::vector<std::string> lines = ReadLines(path);
    std::string text = "\n--- " + path + "\n";
    for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) {
        text += lines[i] + "\n";
    }
    return text;
}

// One machine: a peer program with its output in a file.
class Machine {
public:
    // `extra` are environment entries ("NAME=value") on top of the test's.
    Machine(const std::vector<std::string>& args, const std::string& tag,
            const std::vector<std::string>& extra = {})
        : out_(Folder() + "/" + tag + ".out")
    {
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) {
            env.push_back(*e);
        }
        for (const std::string& e : extra) {
            env.push_back(const_cast<char*>(e.c_str()));
        }
        env.push_back(nullptr);
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string err = out_ + ".err";
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Machine()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    void Kill()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        ended_ = true;
    }
    // Waits for the program to end; its exit code, or -1 after `seconds`.
    int Wait(int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > until) {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    // Waits until the machine has printed the turn (or ended); true when it has.
    bool WaitForTurn(int turn, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until) {
            if (LastTurn() >= turn) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // The network id the machine printed ("id N"), 0 before it did.
    uint32_t Id() const
    {
        for (const std::string& line : Lines()) {
            if (line.rfind("id ", 0) == 0) {
                return static_cast<uint32_t>(std::atoi(line.c_str() + 3));
            }
        }
        return 0;
    }
    bool WaitForLine(const std::string& wanted, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until) {
            for (const std::string& line : Lines()) {
                if (line == wanted) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    int LastTurn() const
    {
        int last = 0;
        for (const std::string& line : ReadLines(out_)) {
            if (line.rfind("turn ", 0) == 0) {
                last = std::atoi(line.c_str() + 5);
            }
        }
        return last;
    }
    std::vector<std::string> Lines() const { return ReadLines(out_); }
    std::string Errors() const
    {
        std::ifstream in(out_ + ".err");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Turn -> "HASH ACTIVE".
    std::map<int, std::string> Turns() const
    {
        std::map<int, std::string> turns;
        for (const std::string& line : Lines()) {
            std::istringstream in(line);
            std::string word, hash, active;
            int turn = 0;
            if (in >> word >> turn >> hash >> active && word == "turn") {
                turns[turn] = hash + " " + active;
            }
        }
        return turns;
    }
    // The host flag of the last turn line.
    int LastHostFlag() const
    {
        int flag = -1;
        for (const std::string& line : Lines()) {
            std::istringstream in(line);
            std::string word, hash;
            int turn = 0, active = 0;
            if (in >> word >> turn >> hash >> active >> flag && word == "turn") {
                continue;
            }
        }
        return flag;
    }

private:
    std::string out_;
    pid_t pid_ = -1;
    bool ended_ = false;
};

std::string PeerProgram()
{
    const char* program = std::getenv("TARNVALE_LOCKSTEP_PEER");
    return program ? program : "";
}

// `stalls` gives machines (by index) the turn at which they stop answering.
std::vector<std::unique_ptr<Machine>> StartGame(const std::vector<std::string>& prefix, uint16_t port,
                                                int players, int turns, const std::string& tag,
                                                const std::map<int, int>& stalls = {})
{
    std::vector<std::unique_ptr<Machine>> machines;
    for (int i = 0; i < players; ++i) {
        std::vector<std::string> args = prefix;
        args.insert(args.end(),
                    {PeerProgram(), i == 0 ? "host" : "join", std::to_string(port),
                     "P" + std::to_string(i + 1), std::to_string(players), std::to_string(turns)});
        std::vector<std::string> extra;
        if (stalls.count(i)) {
            extra.push_back("TARNVALE_LOCKSTEP_STALL_AT=" + std::to_string(stalls.at(i)));
        }
        machines.push_back(std::make_unique<Machine>(args, tag + "-" + std::to_string(i + 1), extra));
        // The host listens before the first joiner asks.
        if (i == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    return machines;
}

// Every machine's hash of every turn agrees with the first machine's; the hashes change as
// the game goes on.
void ExpectSameTurns(const std::vector<const Machine*>& machines, int turns)
{
    const std::map<int, std::string> first = machines[0]->Turns();
    ASSERT_EQ(static_cast<int>(first.size()), turns) << machines[0]->Errors();
    std::set<std::string> distinct;
    for (const auto& [turn, hash] : first) {
        distinct.insert(hash);
    }
    EXPECT_GT(distinct.size(), static_cast<size_t>(turns / 2)) << "the world hardly changes";
    for (size_t m = 1; m < machines.size(); ++m) {
        const std::map<int, std::string> other = machines[m]->Turns();
        ASSERT_EQ(other.size(), first.size()) << "machine " << m + 1 << ": " << machines[m]->Errors();
        for (const auto& [turn, hash] : first) {
            ASSERT_EQ(other.at(turn), hash) << "machine " << m + 1 << " parts at turn " << turn;
        }
    }
}

class LockstepGame : public ::testing::TestWithParam<int> {};

TEST_P(LockstepGame, EveryMachinePlays2000TurnsWithTheSameWorld)
{
    ASSERT_FALSE(PeerProgram().empty());
    const int players = GetParam();
    constexpr int kTurns = 2000;
    auto machines = StartGame({}, test::FreeUdpPort(), players, kTurns, "game" + std::to_string(players));
    std::vector<const Machine*> all;
    for (auto& m : machines) {
        ASSERT_TRUE(m->Started());
        EXPECT_EQ(m->Wait(240), 0) << m->Errors();
        all.push_back(m.get());
    }
    ExpectSameTurns(all, kTurns);
    int hosts = 0;
    for (const Machine* m : all) {
        hosts += m->LastHostFlag() == 1 ? 1 : 0;
    }
    EXPECT_EQ(hosts, 1);
}

INSTANTIATE_TEST_SUITE_P(Players, LockstepGame, ::testing::Values(2, 3, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Machines";
                         });

// A joiner hangs at turn 300 and is killed, then the host at turn 700: the keep-alive reports
// each gone, the turn wait stops counting on him, and the two left play on in lockstep with
// one host. (Each is killed between two turns; a machine killed while it sends a bundle may
// have reached some peers and not others, which then part.)
TEST(LockstepGame, KillingAPlayerThenTheHostLeavesTheOthersInLockstepWithOneHost)
{
    ASSERT_FALSE(PeerProgram().empty());
    constexpr int kTurns = 1200;
    auto machines = StartGame({}, test::FreeUdpPort(), 4, kTurns, "kill", {{2, 300}, {0, 700}});
    ASSERT_TRUE(machines[2]->WaitForLine("stalled", 120)) << machines[2]->Errors();
    machines[2]->Kill();
    ASSERT_TRUE(machines[0]->WaitForLine("stalled", 120)) << machines[0]->Errors();
    machines[0]->Kill();
    EXPECT_EQ(machines[1]->Wait(120), 0) << machines[1]->Errors();
    EXPECT_EQ(machines[3]->Wait(120), 0) << machines[3]->Errors();
    ExpectSameTurns({machines[1].get(), machines[3].get()}, kTurns);
    // The oldest survivor (the smaller id: the joiners join in any order) is the host; both
    // count two active players at the end.
    const bool secondIsOlder = machines[1]->Id() < machines[3]->Id();
    EXPECT_EQ(machines[1]->LastHostFlag(), secondIsOlder ? 1 : 0);
    EXPECT_EQ(machines[3]->LastHostFlag(), secondIsOlder ? 0 : 1);
    EXPECT_EQ(machines[1]->Turns().rbegin()->second.substr(17), "2");
}

// The machines run in a network namespace of their own, whose loopback loses one UDP packet
// in ten (nftables) from the moment every machine has its player; the transport's resends
// keep every command, and the game its lockstep.
TEST(LockstepGame, PacketsLostBetweenTheMachinesLeaveTheGameInLockstep)
{
    ASSERT_FALSE(PeerProgram().empty());
    if (geteuid() != 0 || std::system("command -v unshare >/dev/null && command -v nft >/dev/null") != 0 ||
        std::system("unshare --net true 2>/dev/null") != 0) {
        GTEST_SKIP() << "needs root, unshare and nft (Debian's nftables) for a network namespace with loss";
    }
    constexpr int kPlayers = 3;
    constexpr int kTurns = 600;
    const std::string folder = Folder();
    const std::string script = folder + "/lossy.sh";
    {
        std::ofstream s(script);
        // The session is made on a clean line; the loss starts once every machine has its
        // player (the turns are what is tested here, not the joining).
        s << "ip link set lo up\n"
             "\"$1\" host 29500 P1 "
          << kPlayers << " " << kTurns << " > \"$2/lossy-1.out\" 2> \"$2/lossy-1.out.err\" &\n"
          << "sleep 0.3\n";
        for (int i = 2; i <= kPlayers; ++i) {
            s << "\"$1\" join 29500 P" << i << " " << kPlayers << " " << kTurns << " > \"$2/lossy-" << i
              << ".out\" 2> \"$2/lossy-" << i << ".out.err\" &\n";
        }
        s << "for try in $(seq 600); do\n"
             "    [ \"$(cat \"$2\"/lossy-*.out | grep -c '^id ')\" -ge "
          << kPlayers
          << " ] && break\n"
             "    sleep 0.05\n"
             "done\n"
             "nft add table inet loss\n"
             "nft add chain inet loss out '{ type filter hook output priority 0; }'\n"
             "nft add rule inet loss out meta l4proto udp numgen random mod 10 0 drop\n"
             "wait\n";
    }
    const std::string command = "timeout 240 unshare --net bash " + script + " '" + PeerProgram() + "' '" +
                                folder + "' > " + folder + "/lossy.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadLines(folder + "/lossy.log").size();
    std::vector<std::map<int, std::string>> turns;
    for (int i = 1; i <= kPlayers; ++i) {
        std::map<int, std::string> t;
        for (const std::string& line : ReadLines(folder + "/lossy-" + std::to_string(i) + ".out")) {
            std::istringstream in(line);
            std::string word, hash, active;
            int turn = 0;
            if (in >> word >> turn >> hash >> active && word == "turn") {
                t[turn] = hash + " " + active;
            }
        }
        ASSERT_EQ(static_cast<int>(t.size()), kTurns) << "machine " << i;
        turns.push_back(t);
    }
    for (int i = 1; i < kPlayers; ++i) {
        EXPECT_EQ(turns[static_cast<size_t>(i)], turns[0]) << "machine " << i + 1;
    }
}

// Two machines in two network namespaces of the test's own, joined by a link that delays
// every packet by 20 ms each way and loses 3 % of them (vde_switch and wirefilter, Debian's
// vde2; the kernel here has no netem): 300 turns alike on both.
TEST(LockstepGame, ADelayedAndLossyLinkBetweenTwoNamespacesLeavesTheGameInLockstep)
{
    ASSERT_FALSE(PeerProgram().empty());
    if (geteuid() != 0 || std::system("command -v ip >/dev/null && command -v vde_switch >/dev/null && "
                                      "command -v wirefilter >/dev/null") != 0) {
        GTEST_SKIP() << "needs root, ip, vde_switch and wirefilter (Debian's vde2)";
    }
    constexpr int kTurns = 300;
    const std::string folder = Folder();
    const char* source = std::getenv("TARNVALE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string command = "timeout 240 bash " + std::string(source) +
                                "/tests/lockstep/delayed-link.sh '" + PeerProgram() + "' '" + folder + "' " +
                                std::to_string(kTurns) + " 20 3 > " + folder + "/delay.log 2>&1";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "the namespaces and the link could not be made here";
    }
    ASSERT_EQ(status, 0) << Tail(folder + "/delay.log") << Tail(folder + "/delay-1.out.err")
                         << Tail(folder + "/delay-2.out.err") << Tail(folder + "/delay-1.out")
                         << Tail(folder + "/delay-2.out");
    std::vector<std::map<int, std::string>> turns;
    for (int i = 1; i <= 2; ++i) {
        std::map<int, std::string> t;
        for (const std::string& line : ReadLines(folder + "/delay-" + std::to_string(i) + ".out")) {
            std::istringstream in(line);
            std::string word, hash, active;
            int turn = 0;
            if (in >> word >> turn >> hash >> active && word == "turn") {
                t[turn] = hash + " " + active;
            }
        }
        ASSERT_EQ(static_cast<int>(t.size()), kTurns) << "machine " << i;
        turns.push_back(t);
    }
    EXPECT_EQ(turns[1], turns[0]);
}

std::vector<std::unique_ptr<Machine>> StartSerialGame(test::SerialCable& cable, int turns,
                                                      const std::string& tag)
{
    std::vector<std::unique_ptr<Machine>> machines;
    machines.push_back(
        std::make_unique<Machine>(std::vector<std::string>{PeerProgram(), "serial-host", cable.Device(0),
                                                           "P1", "2", std::to_string(turns)},
                                  tag + "-1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    machines.push_back(
        std::make_unique<Machine>(std::vector<std::string>{PeerProgram(), "serial-join", cable.Device(1),
                                                           "P2", "2", std::to_string(turns)},
                                  tag + "-2"));
    return machines;
}

// One byte in 6,000 lost and one in 6,000 damaged: the link's checksums and resends keep
// every bundle, and both ends see the same world after every one of 500 turns.
TEST(SerialLockstep, FiveHundredTurnsThroughLossAndDamageStayInLockstep)
{
    ASSERT_FALSE(PeerProgram().empty());
    test::SerialCable cable;
    ASSERT_TRUE(cable.Ok());
    cable.SetFaults(6000, 6000, 11);
    constexpr int kTurns = 500;
    auto machines = StartSerialGame(cable, kTurns, "serial");
    EXPECT_EQ(machines[0]->Wait(240), 0) << machines[0]->Errors();
    EXPECT_EQ(machines[1]->Wait(240), 0) << machines[1]->Errors();
    ExpectSameTurns({machines[0].get(), machines[1].get()}, kTurns);
    EXPECT_GT(cable.Faults(), 0u);
}

// The cable is cut at turn 200: each end's keep-alive reports the other gone, the turns stop
// and each game goes on alone to its end; up to the cut both saw the same world.
TEST(SerialLockstep, ACutCableEndsTheGameWithThePeersDeparture)
{
    ASSERT_FALSE(PeerProgram().empty());
    test::SerialCable cable;
    ASSERT_TRUE(cable.Ok());
    constexpr int kTurns = 400;
    auto machines = StartSerialGame(cable, kTurns, "cut");
    ASSERT_TRUE(machines[0]->WaitForTurn(200, 120)) << machines[0]->Errors();
    cable.Cut(true);
    EXPECT_EQ(machines[0]->Wait(120), 0) << machines[0]->Errors();
    EXPECT_EQ(machines[1]->Wait(120), 0) << machines[1]->Errors();
    const std::map<int, std::string> a = machines[0]->Turns();
    const std::map<int, std::string> b = machines[1]->Turns();
    ASSERT_EQ(static_cast<int>(a.size()), kTurns);
    ASSERT_EQ(static_cast<int>(b.size()), kTurns);
    for (int turn = 1; turn <= 190; ++turn) {
        ASSERT_EQ(a.at(turn), b.at(turn)) << turn;
    }
    EXPECT_EQ(a.at(kTurns).substr(17), "1");
    EXPECT_EQ(b.at(kTurns).substr(17), "1");
}

} // namespace
