// The pages of the network set-up screen before the session list: the connection page
// (the connection kinds this machine offers), the name page (session and player names, then
// host or join), and the address pages of the modem, the serial cable and TCP/IP. Each
// reports a small result code every frame; the set-up screen acts on it.
#pragma once

#include "platform/Net.h"
#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChoiceListClass;
class EditBoxClass;
class ListBoxClass;
class TextButtonClass;

// The page ids.
enum NetworkSetUpPage : int16_t {
    kConnectionPageId = 1,
    kSessionListPageId = 2,
    kNamePageId = 3,
    kLobbyPageId = 4,
    kWaitingPageId = 5,
    kModemPageId = 6,
    kSerialPageId = 7,
    kTcpIpPageId = 8,
};

// The result every page gives when nothing happened.
constexpr int16_t kPageIdle = 4;

// The caption of a connection kind's row; "" for none.
const char* ConnectionCaption(platform::NetProvider provider);

class ConnectionPageClass : public MenuPageClass {
public:
    ConnectionPageClass();
    ~ConnectionPageClass() override;

    // A session made without an address lists the kinds (up to five tries); the first row
    // is selected. 0 when no session can be made or the listing keeps failing.
    int EnumConnections();
    // Appends the row of a kind; other kinds are not listed.
    void AddConnection(platform::NetProvider provider);
    // 1 OK with a kind (the lobby object made), 9 OK but the lobby object failed, 2 CANCEL,
    // else 4.
    int16_t Result() override;
    // The background, the buttons, the panel, and every row's picture by its kind at the
    // place of its row id.
    void Draw() override;
    // The kind of the selected row; 0 without one.
    int32_t SelectedKind() const;

    std::unique_ptr<ChoiceListClass> connectionList;
    std::unique_ptr<TextButtonClass> okButton;
    std::unique_ptr<TextButtonClass> cancelButton;
};

class NamePageClass : public MenuPageClass {
public:
    NamePageClass();
    ~NamePageClass() override;

    // The host types into both boxes, a joiner only into the player-name box.
    void Update() override;
    // 8 when the session was opened or joined and the local player made, 9 when that
    // failed, 3 PREVIOUS, else 4 (also NEXT with an empty name).
    int16_t Result() override;
    void Draw() override;

    platform::NetGuid joinGuid{};
    std::unique_ptr<EditBoxClass> sessionNameBox;
    std::unique_ptr<EditBoxClass> playerNameBox;
    std::unique_ptr<TextButtonClass> nextButton;
    std::unique_ptr<TextButtonClass> previousButton;
};

// The base of the modem and TCP/IP pages: a history list kept in a file of the current
// folder (read when the page is made, written when it is deleted) and the edit box whose
// texts go into it.
class HistoryPageClass : public MenuPageClass {
public:
    HistoryPageClass(int16_t pageId, std::string historyPath, std::unique_ptr<ListBoxClass> history,
                     std::unique_ptr<EditBoxClass> box);
    ~HistoryPageClass() override;

    // The Delete key removes the selected history row; then the history's update.
    void Update() override;
    // The typed text, else the selected history row; "" for none.
    std::string TypedOrSelected();

    std::unique_ptr<ListBoxClass> history;
    std::unique_ptr<EditBoxClass> box;
    std::string historyPath;
};

class ModemPageClass : public HistoryPageClass {
public:
    // Reads "modem.cfg" (a history file name other than the default for tests).
    explicit ModemPageClass(std::string historyPath = "modem.cfg");
    ~ModemPageClass() override;

    // 11 Answer, 12 Dial up (with a typed or a selected number), 3 Previous, else 4. Enter
    // in the box adds the number to the history without dialling.
    int16_t Result() override;
    void Draw() override;
    // The number to dial.
    std::string PhoneNumber() { return TypedOrSelected(); }
    // The modem used: the caption of the modem list's selected item; "" for none.
    std::string ModemName() const;

    std::unique_ptr<ChoiceListClass> modemList;
    std::unique_ptr<TextButtonClass> answerButton;
    std::unique_ptr<TextButtonClass> dialButton;
    std::unique_ptr<TextButtonClass> previousButton;
    EditBoxClass* phoneBox = nullptr; // the base's box
};

class SerialPageClass : public MenuPageClass {
public:
    // The lists with the ComPort, PortSpeed and PortControl settings selected.
    SerialPageClass();
    // The selections go back into the settings.
    ~SerialPageClass() override;

    // 5 Host, 7 Join, 3 Previous, else 4.
    int16_t Result() override;
    void Draw() override;
    // The COM port record of the selections; with no selection a list gives its first item.
    platform::NetComPort ComPortRecord() const;

    std::unique_ptr<ChoiceListClass> comList;
    std::unique_ptr<ChoiceListClass> speedList;
    std::unique_ptr<ChoiceListClass> flowList;
    std::unique_ptr<TextButtonClass> hostButton;
    std::unique_ptr<TextButtonClass> joinButton;
    std::unique_ptr<TextButtonClass> previousButton;
};

class TcpIpPageClass : public HistoryPageClass {
public:
    explicit TcpIpPageClass(std::string historyPath = "tcpip.cfg");
    ~TcpIpPageClass() override;

    // 1 OK or Enter with an address (typed, or for OK a selected history row), 3 PREVIOUS,
    // else 4.
    int16_t Result() override;
    void Draw() override;
    std::string HostAddress() { return TypedOrSelected(); }

    std::unique_ptr<TextButtonClass> okButton;
    std::unique_ptr<TextButtonClass> previousButton;
    EditBoxClass* addressBox = nullptr; // the base's box
};
