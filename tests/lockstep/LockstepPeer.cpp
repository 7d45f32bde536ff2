// One machine of a network game, headless, for the process tests and the benchmark:
//
//   tarnvale-lockstep-peer host PORT NAME PLAYERS TURNS [MAP]
//   tarnvale-lockstep-peer join PORT NAME PLAYERS TURNS [MAP]
//   tarnvale-lockstep-peer serial-host DEVICE NAME 2 TURNS [MAP]
//   tarnvale-lockstep-peer serial-join DEVICE NAME 2 TURNS [MAP]
//
// The host opens a session on 127.0.0.1:PORT, a joiner finds it there (or both ends of a
// serial cable, on the serial device DEVICE, as COM 1); once PLAYERS players
// are in the session every machine makes the same network players (ids in creation order,
// Earth and Vizidu in turn), reports ready, loads skirmish map MAP (1 unless given) of the
// default content with three start units each, and plays TURNS lockstep turns as the play
// screen does: the first world pass, the player's scripted commands (sent, never carried
// out at input), the turn exchange with the replay of every player's commands, the second
// world pass. After every turn it prints "turn N HASH ACTIVE HOST" (the world-state hash,
// the active players, 1 when this machine is the host), and at the end "done N".
//
// The commands come from a script of the player's own (a generator seeded with the network
// id and the turn, never theRandom): all units selected and sent somewhere, groups stored
// and recalled, stops, scatters, game-speed changes that several players may make in one
// turn, team choices.
//
// TARNVALE_LOCKSTEP_STALL_AT=N makes this machine stop answering at turn N (it sleeps for
// ever), as a peer whose process hangs. TARNVALE_LOCKSTEP_HOST=ADDRESS is where a joiner
// finds the host (127.0.0.1 unless set: the tests' own network namespaces set another).
#include "core/Globals.h"
#include "core/app/GameCore.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "media/Ripple.h"
#include "net/lockstep/NetworkGame.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/NetworkSession.h"
#include "objects/EffectList.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OverlayList.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "play/control/CommandSender.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "support/SkirmishWorld.h"
#include "support/TestEnv.h"
#include "support/Window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

void Say(const std::string& line)
{
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

int Fail(const std::string& why)
{
    Say("failed " + why);
    return 2;
}

// A serial line's end on COM 1, the device of TARNVALE_SERIAL_PORTS.
platform::NetAddress SerialAddress()
{
    platform::NetAddress address;
    address.provider = platform::NetProvider::Serial;
    address.comPort.port = 1;
    address.comPort.baudRate = 128000;
    address.comPort.flowControl = platform::NetFlowControl::RtsDtr;
    return address;
}

// The session up to the point where every player is in it: the players in creation order.
bool Connect(NetworkSessionClass& session, bool host, bool serial, uint16_t port, const std::string& name,
             int players, std::vector<platform::NetPlayerInfo>& found)
{
    if (serial) {
        const platform::NetAddress address = SerialAddress();
        if (session.CreateDirectPlay(&address) != platform::kNetOk) {
            return false;
        }
        if (host) {
            if (session.HostSession("lockstep") != platform::kNetOk) {
                return false;
            }
            session.hostFlag = 1;
        } else {
            // The line comes up first: the enumeration answers "still connecting" until then.
            std::vector<platform::NetSessionInfo> sessions;
            for (int attempt = 0; attempt < 100 && sessions.empty(); ++attempt) {
                if (session.EnumSessions(0, sessions, 0) != platform::kNetOk) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            if (sessions.empty() || session.JoinSession(&sessions[0].instance) != platform::kNetOk) {
                return false;
            }
        }
    } else if (host) {
        setenv("TARNVALE_NET_PORT", std::to_string(port).c_str(), 1);
        const platform::NetAddress address{platform::NetProvider::LocalNetwork, ""};
        if (session.CreateDirectPlay(&address) != platform::kNetOk || session.HostSession("lockstep") != 0) {
            return false;
        }
        session.hostFlag = 1;
    } else {
        const char* where = std::getenv("TARNVALE_LOCKSTEP_HOST");
        const platform::NetAddress address{platform::NetProvider::Internet,
                                           std::string(where ? where : "127.0.0.1") + ":" +
                                               std::to_string(port)};
        if (session.CreateDirectPlay(&address) != platform::kNetOk) {
            return false;
        }
        // Each query waits long enough for a slow link's answer: a late answer belongs to
        // an older query and is not counted.
        std::vector<platform::NetSessionInfo> sessions;
        for (int attempt = 0; attempt < 40 && sessions.empty(); ++attempt) {
            session.EnumSessions(500, sessions, 0);
        }
        if (sessions.empty() || session.JoinSession(&sessions[0].instance) != platform::kNetOk) {
            return false;
        }
    }
    uint32_t id = 0;
    if (session.CreateLocalPlayer(id, name) != platform::kNetOk) {
        return false;
    }
    for (int wait = 0; wait < 6000; ++wait) {
        found.clear();
        session.EnumPlayers(nullptr, found, 0);
        if (static_cast<int>(found.size()) >= players) {
            return static_cast<int>(found.size()) == players;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The script's generator: the same numbers for the same player and turn on every machine.
uint32_t Mix(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    return h ^ (h >> 13);
}

// The commands of this machine's player in this turn, through the controller's sender.
void ScriptedCommands(uint32_t id, uint32_t turn)
{
    if (!theCommandSender || !theMapGrid) {
        return;
    }
    const uint32_t r = Mix(id, turn);
    const int32_t width = theMapGrid->width * theCellSize.x;
    const int32_t height = theMapGrid->height * theCellSize.y;
    if (turn % 20 == id % 20) {
        theCommandSender->SendSelectAllUnits();
        theCommandSender->SendClick(static_cast<int32_t>(r % static_cast<uint32_t>(width)),
                                    static_cast<int32_t>((r >> 12) % static_cast<uint32_t>(height)));
    }
    switch (r % 97) {
    case 0:
        theCommandSender->SendStoreGroup(static_cast<int16_t>(r % 4));
        break;
    case 1:
        theCommandSender->SendRecallGroup(static_cast<int16_t>((r >> 3) % 4));
        break;
    case 2:
        theCommandSender->SendStop();
        break;
    case 3:
        theCommandSender->SendScatter();
        break;
    case 4:
        // Every machine may ask for another speed in the same turn: the player-list order
        // of the replay decides.
        theRequestedGameSpeed = static_cast<int16_t>(static_cast<int32_t>((r >> 5) % 5) - 2);
        theCommandSender->SendGameSpeed();
        break;
    case 5:
        theCommandSender->SendJoinTeam(Mix(r, 1) % 8 + 1, (r >> 7) & 1);
        break;
    case 6:
        theCommandSender->SendHold();
        break;
    case 7:
        theCommandSender->SendDeselectAll();
        break;
    default:
        break;
    }
}

char HexDigit(uint64_t v)
{
    return "0123456789abcdef"[v & 15];
}

std::string Hex(uint64_t v)
{
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) {
        s[static_cast<size_t>(i)] = HexDigit(v);
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        return Fail("usage: host|join PORT | serial-host|serial-join DEVICE, then NAME PLAYERS TURNS [MAP]");
    }
    const std::string role = argv[1];
    const bool host = role == "host" || role == "serial-host";
    const bool serial = role.rfind("serial-", 0) == 0;
    if (serial) {
        setenv("TARNVALE_SERIAL_PORTS", argv[2], 1);
    }
    const auto port = static_cast<uint16_t>(serial ? 0 : std::atoi(argv[2]));
    const std::string name = argv[3];
    const int players = std::atoi(argv[4]);
    const int turns = std::atoi(argv[5]);
    const int map = argc > 6 ? std::atoi(argv[6]) : 1;
    const char* stall = std::getenv("TARNVALE_LOCKSTEP_STALL_AT");
    const int stallAt = stall ? std::atoi(stall) : -1;

    theTargetDir = test::ContentDir();
    theSourceDir = test::ContentDir();
    test::MainWindow window;
    if (!window.Ok()) {
        return Fail("no window");
    }
    platform::SetMessageBoxHandler([](const std::string& text) { Say("message " + text); });
    theFirstGamePlay = 1;
    auto* core = new GameCoreClass(platform::MainWindow());

    theNetworkSession = new NetworkSessionClass;
    MakeNetworkGameObjects();
    std::vector<platform::NetPlayerInfo> found;
    if (!Connect(*theNetworkSession, host, serial, port, name, players, found)) {
        return Fail(theNetworkSession->directPlay ? theNetworkSession->directPlay->LastError() : "connect");
    }
    Say("id " + std::to_string(theNetworkSession->localPlayerId.load()));

    // The lobby's rows: every player in creation order, the armies in turn.
    theMissionNumber = 1000;
    theMapNumber = map;
    theStartCornerIndex = 0;
    theNetworkStartUnits = 3;
    theStartMoney = 5000;
    thePlayerList->gameMode = GameMode::Network;
    std::vector<PlayerSetupRecord> records;
    for (size_t i = 0; i < found.size(); ++i) {
        PlayerSetupRecord r;
        r.sideCode = i % 2 == 0 ? 400 : 380;
        r.playerCode = i % 2 == 0 ? PlayerKind::EarthNetwork : PlayerKind::AlienNetwork;
        r.networkId = static_cast<int32_t>(found[i].id);
        r.name = found[i].name;
        r.localFlag = found[i].id == theNetworkSession->localPlayerId ? 1 : 0;
        r.colour = static_cast<uint8_t>(i % 8);
        records.push_back(r);
    }
    theNetworkGame->CreateNetworkPlayers(records);

    // The loading screen: the map, then ready once, then the wait for every player.
    auto* manager = new MapManagerClass(nullptr);
    if (manager->LoadMission(1000, 400) != 1) {
        return Fail("map");
    }
    thePlayerList->PlaceMapScenery();
    thePlayerList->PlaceMapBridges();
    theNetworkSession->MarkLocalPlayerReady();
    theNetworkSession->SendReady();
    for (int wait = 0; theNetworkSession->AreAllPlayersReady() == 0; ++wait) {
        if (wait > 60000) {
            return Fail("ready");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    theNetworkSession->StopReceiveThread();

    // The play screen's first step: the start, then the start units from the fresh random
    // state that every machine now shares.
    RunNetworkStart();
    thePlayerList->SetStartMoney();
    thePlayerList->CreateStartUnits(theStartCornerIndex, theNetworkStartUnits);
    const uint32_t local = theNetworkSession->localPlayerId;
    int played = 0;
    for (int turn = 1; turn <= turns && !platform::IsQuitPosted(); ++turn) {
        if (turn == stallAt) {
            Say("stalled");
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        }
        theGameClock->Step();
        theSlowClock->Step();
        test::FirstWorldPass();
        const bool running = theNetworkSession->gameRunningFlag == 1;
        if (running) {
            ScriptedCommands(local, theTurnNumber + 1);
        }
        if (theGameEndCountdown > 0) {
            --theGameEndCountdown;
        }
        if (running) {
            theTurnBundle->RunTurn();
        }
        test::SecondWorldPass();
        played = turn;
        Say("turn " + std::to_string(turn) + " " + Hex(HashWorldState()) + " " +
            std::to_string(thePlayerList->CountActivePlayers()) + " " +
            std::to_string(theNetworkSession->hostFlag.load()));
    }
    // One more exchange, not printed: a machine that leaves right after its last turn could
    // be reported gone to a peer before its last bundle reaches him (they come over
    // different links), and that peer would end the turn without it.
    if (played == turns && theNetworkSession->gameRunningFlag == 1 && !platform::IsQuitPosted()) {
        theTurnBundle->RunTurn();
    }
    Say("done " + std::to_string(played));
    const int code = platform::IsQuitPosted() ? platform::QuitExitCode() : 0;
    delete manager;
    delete theNetworkSession;
    theNetworkSession = nullptr;
    DeleteNetworkGameObjects();
    delete theTurnBundle;
    delete core;
    return code;
}
