// The peer program of the process tests: one machine of a network session, driven by lines
// on its standard input, telling what it hears on its standard output, one line each:
//
//   host SESSION NAME     hosts SESSION on TARNVALE_NET_PORT and makes the player NAME
//   join ADDRESS NAME     finds the session at ADDRESS ("127.0.0.1:PORT"), joins it, makes NAME
//   joinlan NAME          the same through the LAN query (TARNVALE_NET_BROADCAST names where)
//   chat TEXT             a lobby chat line to all
//   players               "players ID:NAME ..." of the session, in creation order
//   hostflag              "hostflag N"
//   leave                 destroys the player and closes the session
//   quit                  ends the program
//
// Answers: "id N" or "failed CODE REASON" after host and join, "ok" after the others; and
// every call of the session's services as the recording services write it (AddChatText,
// AddRemotePlayer, RemovePlayer, SetPlayerLeft, ...). The set-up screen counts as present,
// so lobby messages are served.
#include "net/session/NetworkSession.h"

#include "core/Globals.h"
#include "session/RecordingServices.h"

#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

namespace {

std::mutex gOutput;

void Say(const std::string& line)
{
    std::lock_guard<std::mutex> hold(gOutput);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Failed(NetworkSessionClass& session, int32_t result)
{
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<uint32_t>(result));
    return std::string("failed ") + code + " " + (session.directPlay ? session.directPlay->LastError() : "");
}

int32_t Enter(NetworkSessionClass& session, const platform::NetAddress& address, const std::string& name)
{
    int32_t result = session.CreateDirectPlay(&address);
    if (result != platform::kNetOk) {
        return result;
    }
    std::vector<platform::NetSessionInfo> found;
    for (int attempt = 0; attempt < 10 && found.empty(); ++attempt) {
        result = session.EnumSessions(100, found, 0);
        if (result != platform::kNetOk) {
            return result;
        }
    }
    if (found.empty()) {
        return platform::kNetNoConnection;
    }
    result = session.JoinSession(&found[0].instance);
    if (result != platform::kNetOk) {
        return result;
    }
    uint32_t id = 0;
    return session.CreateLocalPlayer(id, name);
}

} // namespace

int main()
{
    static int placeholder;
    theNetworkSetUpScreen = reinterpret_cast<ScreenClass*>(&placeholder);
    test::RecordingServices services;
    services.log.onLine = Say;
    services.game.activePlayers = 8;
    NetworkSessionClass session;
    theNetworkSession = &session;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::string rest;
        std::getline(in >> std::ws, rest);
        if (command == "host") {
            std::istringstream words(rest);
            std::string sessionName, name;
            words >> sessionName >> name;
            const platform::NetAddress address{platform::NetProvider::LocalNetwork, ""};
            int32_t result = session.CreateDirectPlay(&address);
            if (result == platform::kNetOk) {
                result = session.HostSession(sessionName);
            }
            uint32_t id = 0;
            if (result == platform::kNetOk) {
                // As the set-up screen does for HOST GAME.
                session.hostFlag = 1;
                result = session.CreateLocalPlayer(id, name);
            }
            Say(result == platform::kNetOk ? "id " + std::to_string(id) : Failed(session, result));
        } else if (command == "join" || command == "joinlan") {
            std::istringstream words(rest);
            std::string where, name;
            if (command == "join") {
                words >> where;
            }
            words >> name;
            const platform::NetAddress address{command == "join" ? platform::NetProvider::Internet
                                                                 : platform::NetProvider::LocalNetwork,
                                               where};
            const int32_t result = Enter(session, address, name);
            Say(result == platform::kNetOk ? "id " + std::to_string(session.localPlayerId.load())
                                           : Failed(session, result));
        } else if (command == "chat") {
            session.SendLobbyChat(rest);
            Say("ok");
        } else if (command == "players") {
            std::vector<platform::NetPlayerInfo> players;
            session.EnumPlayers(nullptr, players, 0);
            std::string out = "players";
            for (const platform::NetPlayerInfo& p : players) {
                out += " " + std::to_string(p.id) + ":" + p.name;
            }
            Say(out);
        } else if (command == "hostflag") {
            Say("hostflag " + std::to_string(session.hostFlag.load()));
        } else if (command == "leave") {
            session.DestroyLocalPlayer(session.localPlayerId);
            session.CloseSession();
            Say("ok");
        } else if (command == "quit") {
            break;
        } else {
            Say("unknown " + command);
        }
    }
    session.StopReceiveThread();
    theNetworkSession = nullptr;
    return 0;
}
