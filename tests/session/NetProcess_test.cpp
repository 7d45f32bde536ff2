// Sessions of real processes on 127.0.0.1: two, three and eight peer programs find and join
// one session, agree on the players and their ids and hear every other's lobby messages in
// order and never their own; killing a player and then the host leaves the others in one
// session with exactly one host, the oldest; a hostile peer's oversized and damaged
// messages are dropped with its name while the others go on.
#include "net/session/GameMessages.h"
#include "platform/Net.h"
#include "platform/detail/NetFrames.h"
#include "support/NetPeers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Handed to posix_spawn, so that a peer starts with this process's environment, including the port
// and broadcast address the fixture has set.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One peer program, with its output collected line by line.
class Peer {
public:
    // Starts the program named by TARNVALE_NET_PEER with pipes on its input and output and a
    // thread that collects its lines. On failure pid_ stays -1, which Started() reports; the
    // destructor tests each part before releasing it, so a half-made Peer can be destroyed.
    explicit Peer(const std::string& name) : name_(name)
    {
        const char* program = std::getenv("TARNVALE_NET_PEER");
        const char* tmp = std::getenv("TARNVALE_TEST_TMP");
        const std::string folder = tmp && tmp[0] ? tmp : "/tmp";
        std::filesystem::create_directories(folder);
        // The test's process id keeps runs at the same time from sharing a file, and the name
        // keeps the peers of one run apart.
        errors_ = folder + "/netpeer-" + std::to_string(getpid()) + "-" + name + ".err";
        int in[2], out[2];
        if (!program || pipe(in) != 0 || pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's ends of the pipes become its standard input and output. Errors go to a file
        // instead of a third pipe, so they need no reader and Errors() can fetch them at any time.
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(program), nullptr};
        // posix_spawn returns an error number and may leave the pid undefined on failure, so pid_
        // is set back to -1 by hand.
        if (posix_spawn(&pid_, program, &actions, nullptr, argv, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop the child's ends. If it kept out[1], read() would not see the end
        // of the output when the peer ends, and the join in the destructor would wait forever.
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
        reader_ = std::thread([this] { Read(); });
    }
    ~Peer()
    {
        // A killed peer gets no "quit": nobody reads its pipe any more, and the write would raise
        // SIGPIPE in the test itself.
        if (pid_ > 0 && alive_) {
            Command("quit");
        }
        if (input_ >= 0) {
            close(input_);
        }
        // Killed peers are waited for as well, since a dead child stays in the process table until
        // waitpid collects it.
        if (pid_ > 0) {
            // Leaving takes a moment; a peer that hangs is ended.
            int status = 0;
            const auto until = Clock::now() + std::chrono::seconds(5);
            // With WNOHANG, 0 means still running, so this looks every 10 ms for up to five
            // seconds. After SIGKILL the wait may block, because that signal cannot be ignored.
            while (waitpid(pid_, &status, WNOHANG) == 0) {
                if (Clock::now() > until) {
                    kill(pid_, SIGKILL);
                    waitpid(pid_, &status, 0);
                    ADD_FAILURE() << name_ << " did not end";
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // Comes after the process has ended, which ends the output and with it Read(), and before
        // output_ is closed, because the thread reads from that descriptor until then.
        if (reader_.joinable()) {
            reader_.join();
        }
        if (output_ >= 0) {
            close(output_);
        }
        std::remove(errors_.c_str());
    }

    bool Started() const { return pid_ > 0; }
    void Command(const std::string& line)
    {
        // The peer takes its commands by whole lines, so without the newline it would go on
        // waiting for the rest.
        const std::string text = line + "\n";
        if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            ADD_FAILURE() << name_ << ": cannot write \"" << line << "\"";
        }
    }
    // Ends the peer without letting it say goodbye, so the others have to notice the loss
    // themselves. The process is collected later, in the destructor.
    void Kill()
    {
        kill(pid_, SIGKILL);
        alive_ = false;
    }
    // Waits up to `seconds` for a line that the predicate takes, after the ones seen by
    // earlier waits; the line, or "" when none came.
    std::string Next(const std::function<bool(const std::string&)>& wanted, int seconds = 10)
    {
        // next_ moves past the lines that do not match as well, and they are gone for later waits.
        // A test therefore has to wait for lines in the order they come; All() and WaitCount()
        // look at the whole list and leave next_ alone.
        std::unique_lock<std::mutex> hold(lock_);
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            while (next_ < lines_.size()) {
                const std::string& line = lines_[next_++];
                if (wanted(line)) {
                    return line;
                }
            }
            // The lock is released while waiting, so Read() can add lines. A timeout counts only
            // if nothing is unread, so a line that came in at the last moment is still looked at.
            if (arrived_.wait_until(hold, until) == std::cv_status::timeout && next_ == lines_.size()) {
                return "";
            }
        }
    }
    std::string NextStarting(const std::string& prefix, int seconds = 10)
    {
        return Next([&](const std::string& l) { return l.rfind(prefix, 0) == 0; }, seconds);
    }
    // The command's answer (the next line starting with one of the answers).
    std::string Ask(const std::string& command, const std::string& prefix)
    {
        // The answer is taken to be the first unread line with the prefix, so no earlier unread
        // line may start the same way.
        Command(command);
        return NextStarting(prefix);
    }
    // Every line so far that starts with the prefix.
    std::vector<std::string> All(const std::string& prefix)
    {
        std::lock_guard<std::mutex> hold(lock_);
        std::vector<std::string> out;
        for (const std::string& l : lines_) {
            if (l.rfind(prefix, 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }
    // Waits until `count` lines start with the prefix.
    bool WaitCount(const std::string& prefix, size_t count, int seconds = 10)
    {
        // Polls without consuming, so a test can wait for a count here and still read the same
        // lines through NextStarting().
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (All(prefix).size() < count && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return All(prefix).size() >= count;
    }
    std::string Errors() const
    {
        std::ifstream in(errors_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const std::string& Name() const { return name_; }

private:
    // Runs on reader_ until the peer closes its output or read() fails. It blocks in read()
    // without the lock, so waiting tests are not held up by a silent peer.
    void Read()
    {
        std::string partial;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            std::lock_guard<std::mutex> hold(lock_);
            // A read can end in the middle of a line or bring several. Whole lines are moved to
            // lines_, and the remainder waits in `partial` for the next read.
            partial.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = partial.find('\n')) != std::string::npos) {
                lines_.push_back(partial.substr(0, end));
                partial.erase(0, end + 1);
            }
            arrived_.notify_all();
        }
    }

    std::string name_;
    std::string errors_;
    pid_t pid_ = -1;
    bool alive_ = true;
    int input_ = -1;
    int output_ = -1;
    std::thread reader_;
    // Guards lines_ and next_, which the reader thread and the test's waits work on.
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::string> lines_;
    // Index of the first line that no wait has looked at yet.
    size_t next_ = 0;
};

class NetProcesses : public ::testing::Test {
protected:
    NetProcesses()
        : port_(test::FreeUdpPort()), portEnv_("TARNVALE_NET_PORT", std::to_string(port_)),
          broadcastEnv_("TARNVALE_NET_BROADCAST", "127.0.0.1")
    {
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    static std::string PlayerName(int i) { return "P" + std::to_string(i); }

    // Peers P1 (the host) to Pn, each joined; every third joins through the LAN query.
    void StartSession(int n)
    {
        // The peers start one after another, each only after the one before has its id, so peer i
        // must get id i. With eight peers P3 and P6 come through the LAN query, P1 hosts and the
        // rest use the address. The ASSERTs leave only this function, which is why the tests ask
        // HasFatalFailure() afterwards.
        for (int i = 1; i <= n; ++i) {
            peers.push_back(std::make_unique<Peer>(PlayerName(i)));
            Peer& p = *peers.back();
            ASSERT_TRUE(p.Started()) << "TARNVALE_NET_PEER names the peer program";
            if (i == 1) {
                p.Command("host Game " + p.Name());
            } else if (i % 3 == 0) {
                p.Command("joinlan " + p.Name());
            } else {
                p.Command("join " + Address() + " " + p.Name());
            }
            // "failed" is accepted too, so that a refused join shows its reason at once instead of
            // running into the ten-second limit.
            const std::string answer = p.Next(
                [](const std::string& l) { return l.rfind("id ", 0) == 0 || l.rfind("failed", 0) == 0; });
            ASSERT_EQ(answer, "id " + std::to_string(i)) << p.Name() << ": " << p.Errors();
        }
    }
    std::string ExpectedPlayers(const std::vector<int>& ids) const
    {
        std::string out = "players";
        for (int id : ids) {
            out += " " + std::to_string(id) + ":" + PlayerName(id);
        }
        return out;
    }

    // Members are made in this order: port_ has to come first, because portEnv_ is built from it.
    // `peers` is last and so destroyed first, while both settings still exist.
    uint16_t port_;
    test::ScopedEnv portEnv_;
    test::ScopedEnv broadcastEnv_;
    std::vector<std::unique_ptr<Peer>> peers;
};

class SessionOfProcesses : public NetProcesses, public ::testing::WithParamInterface<int> {};

TEST_P(SessionOfProcesses, AgreeOnThePlayersAndHearEveryOtherInOrder)
{
    const int n = GetParam();
    StartSession(n);
    if (HasFatalFailure()) {
        return;
    }
    std::vector<int> ids;
    for (int i = 1; i <= n; ++i) {
        ids.push_back(i);
    }
    for (auto& p : peers) {
        // A machine hears of the players made after its own, in creation order.
        const int own = std::stoi(p->Name().substr(1));
        // In a session of three, P1 hears of 2 and then 3, P2 of 3 only, and P3 of nobody.
        for (int later = own + 1; later <= n; ++later) {
            EXPECT_EQ(p->NextStarting("AddRemotePlayer"),
                      "AddRemotePlayer " + std::to_string(later) + " " + PlayerName(later))
                << p->Name();
        }
        EXPECT_EQ(p->Ask("players", "players"), ExpectedPlayers(ids)) << p->Name();
        EXPECT_EQ(p->Ask("hostflag", "hostflag"), own == 1 ? "hostflag 1" : "hostflag 0");
    }
    constexpr int kLines = 3;
    for (int k = 0; k < kLines; ++k) {
        for (auto& p : peers) {
            p->Command("chat " + p->Name() + ">" + std::to_string(k));
        }
    }
    for (auto& p : peers) {
        // Three lines from each other peer, so 21 for eight processes. WaitCount() is content with
        // more, hence the exact comparison after it.
        ASSERT_TRUE(p->WaitCount("AddChatText", static_cast<size_t>(kLines * (n - 1))))
            << p->Name() << ": " << ::testing::PrintToString(p->All("AddChatText"));
        const std::vector<std::string> heard = p->All("AddChatText");
        EXPECT_EQ(heard.size(), static_cast<size_t>(kLines * (n - 1))) << p->Name() << ": nothing twice";
        for (auto& other : peers) {
            // Lines of different senders may mix in any order, so they are sorted out by sender
            // and only the order within one sender is checked.
            std::vector<std::string> fromOther;
            for (const std::string& line : heard) {
                if (line.rfind("AddChatText " + other->Name() + ">", 0) == 0) {
                    fromOther.push_back(line);
                }
            }
            if (other == p) {
                EXPECT_TRUE(fromOther.empty()) << p->Name() << " heard itself";
                continue;
            }
            ASSERT_EQ(fromOther.size(), static_cast<size_t>(kLines))
                << p->Name() << " from " << other->Name();
            for (int k = 0; k < kLines; ++k) {
                EXPECT_EQ(fromOther[k], "AddChatText " + other->Name() + ">" + std::to_string(k));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, SessionOfProcesses, ::testing::Values(2, 3, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives names such as "3Processes"; GoogleTest accepts only letters,
                             // digits and underscores here, and each name once.
                             return std::to_string(info.param) + "Processes";
                         });

TEST_F(NetProcesses, KillingAPlayerAndThenTheHostLeavesExactlyOneHost)
{
    StartSession(4);
    if (HasFatalFailure()) {
        return;
    }
    // Every machine has heard of everyone before the first kill.
    ASSERT_TRUE(peers[0]->WaitCount("AddRemotePlayer", 3));
    // Each peer hears only of those made after it, so the counts fall from 3 to 1 and P4 has
    // nothing to wait for.
    ASSERT_TRUE(peers[1]->WaitCount("AddRemotePlayer", 2));
    ASSERT_TRUE(peers[2]->WaitCount("AddRemotePlayer", 1));

    // Positions count from 0 and ids from 1: peers[2] is P3, and the survivors 0, 1 and 3 are P1,
    // P2 and P4.
    peers[2]->Kill();
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(peers[i]->NextStarting("RemovePlayer"), "RemovePlayer 3") << peers[i]->Name();
        EXPECT_EQ(peers[i]->NextStarting("SetPlayerLeft"), "SetPlayerLeft 3") << peers[i]->Name();
    }
    peers[0]->Kill();
    for (int i : {1, 3}) {
        EXPECT_EQ(peers[i]->NextStarting("RemovePlayer"), "RemovePlayer 1") << peers[i]->Name();
    }
    // The oldest survivor is the one host.
    std::string flag;
    // The flag may change a little after the host's removal is reported, so it is asked for up to
    // 50 times, 20 ms apart. P4 is asked only after that, when the new host is settled.
    for (int tries = 0; tries < 50 && flag != "hostflag 1"; ++tries) {
        flag = peers[1]->Ask("hostflag", "hostflag");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(flag, "hostflag 1");
    EXPECT_EQ(peers[3]->Ask("hostflag", "hostflag"), "hostflag 0");
    for (int i : {1, 3}) {
        EXPECT_EQ(peers[i]->Ask("players", "players"), ExpectedPlayers({2, 4})) << peers[i]->Name();
        // Counted over the whole output: one line for player 3 and one for player 1.
        EXPECT_EQ(peers[i]->All("RemovePlayer").size(), 2u) << peers[i]->Name() << ": each destroyed once";
    }
    peers[3]->Command("chat P4>after");
    EXPECT_EQ(peers[1]->NextStarting("AddChatText"), "AddChatText P4>after");
}

TEST_F(NetProcesses, AHostilePeerIsSurvivedAndNamed)
{
    StartSession(2);
    if (HasFatalFailure()) {
        return;
    }
    test::HostilePeer mallory;
    ASSERT_TRUE(mallory.Join(port_, "Mallory", platform::kNetVersion));
    for (auto& p : peers) {
        ASSERT_EQ(p->NextStarting("AddRemotePlayer 3"), "AddRemotePlayer 3 Mallory") << p->Name();
    }
    mallory.Service(200);
    using namespace platform::detail;
    // Too large; a click cut short; a chat whose text runs past its end; no such code; a
    // ready message of three bytes; damaged records of the session protocol.
    mallory.SendData(0, std::vector<uint8_t>(70000, 0x44));
    // The click names its full 16 bytes but brings 12, and the chat after it claims a text of 200
    // with three bytes behind it. Both have to be judged by what arrived.
    mallory.SendData(0, {0x91, 0, 0, 0, 16, 0, 0, 0, 1, 0, 0, 0});
    mallory.SendData(0, {0x44, 0, 0, 0, 200, 0, 'h', 'i', 0});
    mallory.SendData(0, {0x10, 0x01, 0, 0});
    mallory.SendData(0, {0x55, 0, 0});
    mallory.SendRecord({kYourId, 1, 2});
    // This record has a proper size and names player 1, the host. It must have no effect, which
    // the player lists below show by still holding 1:P1.
    mallory.SendRecord(FrameWriter().U8(kDestroyed).U32(1).bytes);
    mallory.SendData(0, PackMessage(MsgLobbyChat, {}, "Mallory>still polite"));
    mallory.Service(300);

    for (auto& p : peers) {
        // The next chat line must be this one, so the damaged chat with "hi" was not shown, and
        // its sender is still in the session after all that went before.
        EXPECT_EQ(p->NextStarting("AddChatText"), "AddChatText Mallory>still polite") << p->Name();
    }
    peers[1]->Command("chat P2>fine");
    EXPECT_EQ(peers[0]->NextStarting("AddChatText"), "AddChatText P2>fine");
    for (auto& p : peers) {
        EXPECT_EQ(p->Ask("players", "players"), "players 1:P1 2:P2 3:Mallory") << p->Name();
        const std::string errors = p->Errors();
        // Both peers must have written each of these to their own error file, with the sender's id
        // and name. The sizes lead back to the messages above: 12 bytes is the click, 9 the chat,
        // and 5 the record of one kind byte and a four-byte id.
        for (const char* said : {
                 "player 3 (\"Mallory\") sent a message of 70000 bytes",
                 "a message of 12 bytes from player 3 (\"Mallory\") was dropped: MsgClick of 12 bytes is "
                 "shorter",
                 "a message of 9 bytes from player 3 (\"Mallory\") was dropped: MsgLobbyChat holds a text",
                 "from player 3 (\"Mallory\") was dropped: unknown code 0x110",
                 "a message of 3 bytes from player 3 (\"Mallory\") was dropped",
                 "(kind 6, 3 bytes) from player 3 (\"Mallory\")",
                 "(kind 10, 5 bytes) from player 3 (\"Mallory\")",
             }) {
            EXPECT_NE(errors.find(said), std::string::npos) << p->Name() << " does not say: " << said << "\n"
                                                            << errors;
        }
    }
}

} // namespace
