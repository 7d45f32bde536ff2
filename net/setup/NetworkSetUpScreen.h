// The network set-up screen: the full screen on which a network game is set up. It shows
// one of its eight pages at a time; each page reports a small result code every frame,
// and the screen's state machine turns (page, code) into the session's steps and the next
// page. It ends by asking for the network game's start (through the waiting page) or, on
// CANCEL, for the end of network set-up. Through a network game the screen lives on, its
// lobby still receiving, and the game flow shows it again with ReturnToLobby.
#pragma once

#include "ui/Screen.h"

#include <cstdint>
#include <memory>
#include <string>

class ConnectionPageClass;
class IpxSessionPageClass;
class LobbyPageClass;
class MenuPageClass;
class ModemPageClass;
class NamePageClass;
class SerialPageClass;
class TcpIpPageClass;
class WaitingPageClass;

// The connection kind of the current set-up: 0 none yet, 1 local network (the IPX row),
// 2 TCP/IP, 3 modem, 4 serial cable.
extern int16_t theConnectionType;

// The builders' failures.
constexpr int32_t kAddressOutOfMemory = static_cast<int32_t>(0x8007000E);
constexpr int32_t kAddressFailed = static_cast<int32_t>(0x80004005);

class NetworkSetUpScreenClass : public ScreenClass {
public:
    // The menu sprite sets loaded afresh, the pages made (the modem and TCP/IP pages read
    // their history files; tests name other files), the connection page current, the
    // lobby installed as the session's lobby services and the own row's sender.
    explicit NetworkSetUpScreenClass(const std::string& modemHistory = "modem.cfg",
                                     const std::string& tcpIpHistory = "tcpip.cfg");
    // The pages deleted (histories and serial settings stored), the services uninstalled.
    ~NetworkSetUpScreenClass() override;

    void Update() override;
    // The current page's result, through the state machine.
    void ProcessInput() override;
    // The current page into the back buffer, the screenshot while Home is held, the flip.
    void Draw() override;

    // The state machine; 0.
    int HandlePageResult(int16_t code);
    // The first step of the kind chosen on the connection page.
    void EnterConnection();
    // After a network game: a new waiting page, the lobby current with its start mark clear.
    void ReturnToLobby();
    // The local player's lobby row again, with its army and colour by value.
    void RestoreLobbyRow(int16_t armyValue, int16_t colourValue);

    // Each leaves the address in the session (none after a failure); 0 on success.
    int32_t BuildIpxAddress();
    int32_t BuildTcpIpAddress();
    int32_t BuildModemDialAddress();
    int32_t BuildModemAnswerAddress();
    int32_t BuildSerialAddress();

    MenuPageClass* currentPage = nullptr; // one of the pages below
    std::unique_ptr<SerialPageClass> serialPage;
    std::unique_ptr<ModemPageClass> modemPage;
    std::unique_ptr<WaitingPageClass> waitingPage;
    std::unique_ptr<LobbyPageClass> lobbyPage;
    std::unique_ptr<NamePageClass> namePage;
    std::unique_ptr<IpxSessionPageClass> sessionListPage;
    std::unique_ptr<ConnectionPageClass> connectionPage;
    std::unique_ptr<TcpIpPageClass> tcpIpPage;

private:
    // Release, build, create; 0 when the connection was made.
    int32_t Connect(int32_t (NetworkSetUpScreenClass::*build)());
    void FullLeave();
};
