// Network games of real game processes on 127.0.0.1, from scripted input: from the main menu
// through the connection, session list and name pages to the lobby, a chat line there, the
// host's START, the loading screen and the play screen, where a joiner's chat line reaches
// the host's message line. The test watches the session as another machine of the local
// network would and lets the host start once every player has joined.
#include "platform/Files.h"
#include "platform/Net.h"
#include "support/GameRun.h"
#include "support/NetPeers.h"
#include "support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Menu screenshots are "FileSave" + n, the play screen's "F1000save" + n (a network game's
// mission number).
constexpr const char* kPlayShot = "F1000save";

// Frames of the scripts. The frames run at the display's pace, and the session list asks
// for sessions once a second: the buttons there are clicked after its first answer.
constexpr uint32_t kHostButton = 300;
constexpr uint32_t kJoinButton = 240;
// After everyone is in the lobby (the frames from the wait on): the host's chat line and
// START, and in the game a joiner's chat line and the host's screenshots around it.
constexpr uint32_t kLobbyChat = 40;
constexpr uint32_t kStart = 100;
constexpr uint32_t kBeforeChat = 700;
constexpr uint32_t kGameChat = 760;
constexpr uint32_t kShotsFrom = 770;
constexpr uint32_t kShotEvery = 5;
constexpr uint32_t kShots = 24;
constexpr uint32_t kLastShot = 980;

// Main menu "MULTIPLAY", then the connection page's first provider (the local network), OK.
void ToTheSessionList(test::InputScript& s)
{
    s.Click(60, 500, 232);
    s.Click(150, 565, 368);
}

// The name page: the player name box, the name, NEXT.
void EnterTheLobby(test::InputScript& s, uint32_t frame, const std::string& player)
{
    s.Click(frame, 300, 348);
    const uint32_t typed = s.Type(frame + 4, player);
    s.Click(typed + 4, 563, 370);
}

test::InputScript HostScript(const std::string& allIn)
{
    test::InputScript s;
    ToTheSessionList(s);
    s.Shot(kHostButton - 20);
    s.Click(kHostButton, 118, 83); // HOST GAME
    s.Shot(kHostButton + 30);
    s.Click(kHostButton + 40, 300, 285);
    s.Type(kHostButton + 44, "Tarn");
    EnterTheLobby(s, kHostButton + 60, "Ann");
    const uint32_t wait = kHostButton + 120;
    s.Shot(wait - 5);
    s.Wait(wait, allIn);
    s.Shot(wait + 20);
    // The lobby's chat line: "안녕" typed on the two-set keyboard, then Enter.
    s.Click(wait + kLobbyChat, 150, 420);
    s.Char(s.Type(wait + kLobbyChat + 4, "dkssud"), 13);
    s.Shot(wait + kStart - 10);
    s.Click(wait + kStart, 542, 361); // START
    s.Shot(wait + kBeforeChat);
    for (uint32_t k = 0; k < kShots; ++k) {
        s.Shot(wait + kShotsFrom + k * kShotEvery);
    }
    return s;
}

test::InputScript JoinerScript(const std::string& allIn, const std::string& player, bool chats)
{
    test::InputScript s;
    ToTheSessionList(s);
    s.Shot(kJoinButton - 10);
    s.Click(kJoinButton, 526, 82); // JOIN GAME, the first session chosen
    EnterTheLobby(s, kJoinButton + 60, player);
    const uint32_t wait = kJoinButton + 120;
    s.Wait(wait, allIn);
    s.Shot(wait + kStart - 10);
    s.Shot(wait + kBeforeChat);
    if (chats) {
        // D opens the chat entry; a click on its line, the line, Enter, then its close button.
        s.Key(wait + kGameChat, "D", true);
        s.Key(wait + kGameChat + 2, "D", false);
        s.Click(wait + kGameChat + 4, 185, 200);
        s.Char(s.Type(wait + kGameChat + 8, "gg"), 13);
        s.Click(wait + kGameChat + 20, 150 + 156 + 25, 150 + 68 + 10);
    }
    s.Shot(wait + kLastShot);
    return s;
}

// One machine: a game process in a scratch folder of its own.
struct Machine {
    test::GameExecutable game;
    std::string name;
    int pid = -1;
};

// The players of the one session the local network offers, as another machine sees them;
// -1 while there is none.
int32_t PlayersOfTheSession(platform::PeerSession& watcher)
{
    std::vector<platform::NetSessionInfo> sessions;
    if (watcher.EnumSessions(200, sessions) != platform::kNetOk || sessions.size() != 1) {
        return -1;
    }
    return sessions[0].currentPlayers;
}

bool WaitFor(const std::function<bool()>& holds, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

class NetworkRun : public ::testing::TestWithParam<int> {};

TEST_P(NetworkRun, FromTheMainMenuToAStartedGameWithChat)
{
    const int players = GetParam();
    const std::string port = std::to_string(test::FreeUdpPort());
    test::ScopedEnv portSet("TARNVALE_NET_PORT", port);
    test::ScopedEnv broadcastSet("TARNVALE_NET_BROADCAST", "127.0.0.1");
    const char* const kNames[] = {"Ann", "Bob", "Cid", "Dan"};
    std::vector<std::unique_ptr<Machine>> machines;
    for (int i = 0; i < players; ++i) {
        machines.push_back(std::make_unique<Machine>());
        machines.back()->name = kNames[i];
    }
    const std::string allIn = machines[0]->game.scratch.File("all-in");
    const auto start = [&](Machine& m, const test::InputScript& script) {
        const std::string content = m.game.LinkDefaultContent();
        m.game.WriteSettings("[Tarnvale]\nFirstGamePlay=1\n");
        std::filesystem::copy_file(content + "/WPANEL.bmp", m.game.scratch.File("WPANEL.bmp"));
        m.game.scratch.Write("input.txt", script.Text());
        m.pid = m.game.StartGame({{"TARNVALE_INPUT", m.game.scratch.File("input.txt")},
                                  {"TARNVALE_FRAME_LOG", m.game.scratch.File("frames.log")},
                                  {"TARNVALE_NET_PORT", port},
                                  {"TARNVALE_NET_BROADCAST", "127.0.0.1"},
                                  // At the display's pace, as a player's game runs: the
                                  // session list refreshes by the clock.
                                  {"TARNVALE_UNPACED", ""}});
        ASSERT_GT(m.pid, 0) << m.name;
    };

    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string keep = std::string(tmp ? tmp : ".") + "/network-run-" + std::to_string(players);
    platform::MakeDirectories(keep);
    // Every machine asked to quit from outside and ended, its screenshots kept for review.
    const auto finish = [&](bool stop) {
        for (auto& m : machines) {
            if (stop && m->pid > 0) {
                kill(m->pid, SIGTERM);
            }
        }
        for (auto& m : machines) {
            if (m->pid <= 0) {
                continue;
            }
            const test::GameRun run = m->game.WaitGame(m->pid, 120);
            m->pid = -1;
            EXPECT_EQ(run.exitCode, 0) << m->name << ": " << run.errors;
            for (const char* stem : {"FileSave", kPlayShot}) {
                const auto shots = test::Screenshots(m->game, stem);
                for (size_t n = 0; n < shots.size(); n += std::max<size_t>(1, shots.size() / 4)) {
                    const std::string name = keep + "/" + m->name + "-" + stem + std::to_string(n) + ".bmp";
                    EXPECT_TRUE(platform::ReplaceFile(name, shots[n].data(), shots[n].size()));
                }
            }
        }
    };

    platform::PeerSession watcher;
    platform::NetAddress local;
    local.provider = platform::NetProvider::LocalNetwork;
    ASSERT_EQ(watcher.InitializeConnection(local), platform::kNetOk);
    start(*machines[0], HostScript(allIn));
    if (!WaitFor([&] { return PlayersOfTheSession(watcher) == 1; }, 60s)) {
        finish(true);
        FAIL() << "the host's session never showed";
    }
    for (int i = 1; i < players; ++i) {
        start(*machines[i], JoinerScript(allIn, machines[i]->name, i == 1));
    }
    if (!WaitFor([&] { return PlayersOfTheSession(watcher) == players; }, 60s)) {
        finish(true);
        FAIL() << "not every joiner reached the lobby";
    }
    // The lobby rows and their choices travel after the join.
    std::this_thread::sleep_for(2s);
    machines[0]->game.scratch.Write("all-in", "");
    // Once every machine has shown its play screen (the host all its shots, the joiners
    // theirs), they are asked to quit from outside, all at once, as a player's desktop would.
    const auto shotsTaken = [&] {
        for (size_t i = 0; i < machines.size(); ++i) {
            if (test::Screenshots(machines[i]->game, kPlayShot).size() < (i == 0 ? 1 + kShots : 2u)) {
                return false;
            }
        }
        return true;
    };
    const bool played = WaitFor(shotsTaken, 180s);
    finish(true);
    ASSERT_TRUE(played) << "not every machine reached the play screen";

    for (auto& m : machines) {
        SCOPED_TRACE(m->name);
        EXPECT_FALSE(test::Screenshots(m->game, "FileSave").empty());
        EXPECT_FALSE(test::Screenshots(m->game, kPlayShot).empty()) << "the play screen was reached";
        EXPECT_FALSE(test::ReadText(m->game.scratch.File("frames.log")).empty());
    }
    // The host's message line (at (10, 35)) shows the joiner's line in one of the shots after
    // it was sent, and not before.
    const std::vector<std::vector<uint8_t>> hostGame = test::Screenshots(machines[0]->game, kPlayShot);
    ASSERT_EQ(hostGame.size(), 1 + kShots);
    int32_t mostChanged = 0;
    for (uint32_t k = 1; k < hostGame.size(); ++k) {
        mostChanged = std::max(mostChanged, test::DifferingPixels(hostGame[0], hostGame[k], 10, 35, 120, 16));
    }
    EXPECT_GT(mostChanged, 40) << "the chat line on the host's message line";
}

INSTANTIATE_TEST_SUITE_P(Machines, NetworkRun, ::testing::Values(2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Processes"; });

} // namespace
