// The network set-up screen and its state machine.
#include "net/setup/NetworkSetUpScreen.h"

#include "core/StateRequest.h"
#include "data/SpriteCatalog.h"
#include "frontend/detail/PageTools.h"
#include "net/session/NetworkSession.h"
#include "net/setup/LobbyPage.h"
#include "net/setup/SessionListPage.h"
#include "net/setup/SetUpPages.h"
#include "net/slots/PlayerSlotList.h"
#include "ui/ChoiceList.h"
#include "ui/EditBox.h"

#include <vector>

// Runs network set-up as a table of page and result code: each frame the current page updates,
// reports a code and draws, and HandlePageResult turns the code into session calls and the next
// currentPage. The modem, serial and TCP/IP pages connect through Connect, which replaces the
// DirectPlay object using an address that a Build method left in the session. theConnectionType
// changes only once a connection was made, so later steps can tell which way the player came. The
// constructor publishes the lobby page through globals, and the destructor must stop the receive
// thread before it withdraws them.
int16_t theConnectionType = 0;

namespace {

constexpr int32_t kLeaveNetworkSetUp = 8;

// The screenshots of this screen are numbered on from program start.
uint32_t theSetUpScreenshotCounter = 0;

NetworkSetUpScreenClass* theLobbyOwner = nullptr;

// Takes no argument, so it finds the lobby through theLobbyOwner; with no screen registered it
// does nothing.
void SendOwnChoices()
{
    if (theLobbyOwner) {
        theLobbyOwner->lobbyPage->SendOwnSlotChoices();
    }
}

void Palette(int16_t effect)
{
    frontend::RequestPaletteEffect(effect);
}

// Without a session this is false, so going back from the name page on a serial connection then
// takes the joiner's way.
bool IsHost()
{
    return theNetworkSession && theNetworkSession->hostFlag == 1;
}

} // namespace

NetworkSetUpScreenClass::NetworkSetUpScreenClass(const std::string& modemHistory,
                                                 const std::string& tcpIpHistory)
{
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadMenuSprites();
        theSpriteCatalog->LoadMenuSprites();
    }
    serialPage = std::make_unique<SerialPageClass>();
    modemPage = std::make_unique<ModemPageClass>(modemHistory);
    lobbyPage = std::make_unique<LobbyPageClass>();
    // The waiting page keeps a plain pointer to the lobby page, so the lobby page has to be made
    // before it.
    waitingPage = std::make_unique<WaitingPageClass>(lobbyPage.get());
    namePage = std::make_unique<NamePageClass>();
    sessionListPage = std::make_unique<IpxSessionPageClass>();
    connectionPage = std::make_unique<ConnectionPageClass>();
    tcpIpPage = std::make_unique<TcpIpPageClass>(tcpIpHistory);
    currentPage = connectionPage.get();
    if (theNetworkSession) {
        theNetworkSession->allReadyFlag = 0;
    }
    // Published only after the pages exist, because calls through these globals go straight to
    // lobbyPage and can come from another thread.
    theLobbyOwner = this;
    theNetworkLobbyServices = lobbyPage.get();
    theOwnSlotChoicesSender = SendOwnChoices;
}

NetworkSetUpScreenClass::~NetworkSetUpScreenClass()
{
    // The receive thread calls into the lobby: it must not find a page being deleted.
    if (theNetworkSession) {
        theNetworkSession->StopReceiveThread();
    }
    // Both globals are cleared only while they still point to this screen, so a screen that
    // registered itself later keeps its own registration.
    if (theNetworkLobbyServices == lobbyPage.get()) {
        theNetworkLobbyServices = nullptr;
    }
    if (theLobbyOwner == this) {
        theLobbyOwner = nullptr;
        theOwnSlotChoicesSender = nullptr;
    }
    // Joins the list's refresh thread while the page and the session it uses are still there.
    sessionListPage->StopRefreshTimer();
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadMenuSprites();
    }
}

void NetworkSetUpScreenClass::Update()
{
    currentPage->Update();
}

void NetworkSetUpScreenClass::ProcessInput()
{
    HandlePageResult(currentPage->Result());
}

void NetworkSetUpScreenClass::Draw()
{
    // When the back buffer can't be locked the whole frame is skipped, the screenshot and flip
    // included; the next frame tries again.
    if (!LockBackBuffer(0)) {
        return;
    }
    currentPage->Draw();
    DrawPointer();
    UnlockBackBuffer();
    // FinishMenuDraw works on the screen's own counter, so the running number is lent to it before
    // the call and taken back after. A screen made later thus goes on from the last number instead
    // of starting again.
    screenshotCounter = theSetUpScreenshotCounter;
    FinishMenuDraw();
    theSetUpScreenshotCounter = screenshotCounter;
}

// The old DirectPlay object goes first, so even a failed build leaves the session without the
// previous connection. The builder then stores its address in the session, and only after it
// returns 0 is there an address for CreateDirectPlay to use. The result is the first failure met,
// or 0; callers only compare it with 0.
int32_t NetworkSetUpScreenClass::Connect(int32_t (NetworkSetUpScreenClass::*build)())
{
    if (!theNetworkSession) {
        return kAddressFailed;
    }
    theNetworkSession->ReleaseDirectPlay();
    const int32_t built = (this->*build)();
    if (built != 0) {
        return built;
    }
    return theNetworkSession->CreateDirectPlay(theNetworkSession->connectionAddress.get());
}

// The player is destroyed before Disconnect, while the DirectPlay object it belongs to is still
// there. The lobby's Enter runs even without a session, so its rows and chat are emptied either
// way.
void NetworkSetUpScreenClass::FullLeave()
{
    if (theNetworkSession && theNetworkSession->directPlay) {
        theNetworkSession->directPlay->DestroyPlayer(theNetworkSession->localPlayerId);
    }
    if (theNetworkSession) {
        theNetworkSession->Disconnect();
    }
    lobbyPage->Enter();
}

// A page and code with no branch here change nothing, which is how an idle page stays on screen.
// For example, kind 2 on the connection page shows the TCP/IP page; its code 1 connects, sets
// theConnectionType to 2 and shows the session list; code 3 there finds kind 2 and returns to the
// TCP/IP page. The kind is read once at the top, so a branch that changes theConnectionType
// doesn't affect its own decisions.
int NetworkSetUpScreenClass::HandlePageResult(int16_t code)
{
    NetworkSessionClass* session = theNetworkSession;
    const int16_t kind = theConnectionType;
    switch (currentPage->pageId) {
    case kConnectionPageId:
        if (code == 1) {
            EnterConnection();
        } else if (code == 2) {
            Palette(7);
            // The screen doesn't close itself: it only posts the request, and the connection page
            // stays current.
            theStateRequest.type = kLeaveNetworkSetUp;
            theStateRequest.parameter = 2;
        }
        break;
    case kSessionListPageId:
        if (code == 3) {
            // Kinds 2 and 4 return to their own page without disconnecting; a new try from there
            // goes through Connect, which releases the old DirectPlay object.
            if ((kind == 1 || kind == 3) && session) {
                session->Disconnect();
            }
            if (kind == 2) {
                currentPage = tcpIpPage.get();
                Palette(13);
            } else if (kind == 4) {
                currentPage = serialPage.get();
                Palette(13);
            } else {
                currentPage = connectionPage.get();
            }
        } else if (code == 5 && session) {
            session->hostFlag = 1;
            Palette(11);
            currentPage = namePage.get();
        } else if (code == 7 && session) {
            session->hostFlag = 0;
            // The list page has already stopped its refresh by now, but stopping keeps the rows
            // and the selection, so the chosen name and guid can still be read.
            namePage->sessionNameBox->TypeText(sessionListPage->GetSelectedSessionName());
            namePage->joinGuid = sessionListPage->GetSelectedSessionGuid();
            Palette(11);
            currentPage = namePage.get();
        } else if (code == 9) {
            if (session) {
                session->Disconnect();
            }
            currentPage = connectionPage.get();
        }
        break;
    case kNamePageId:
        if (code == 8 && session) {
            Palette(13);
            // If the description can't be read, the session name already held is used for the
            // caption.
            if (session->ReadSessionDesc() == 0 && session->sessionDesc) {
                session->sessionName = session->sessionDesc->name;
            }
            lobbyPage->sessionCaption->caption = session->sessionName;
            lobbyPage->FillPlayers();
            currentPage = lobbyPage.get();
        } else if (code == 3) {
            // The list page stopped its refresh when it was left, so it has to be started again. A
            // serial host never saw the list and returns to the serial page, while a modem
            // connection is given up altogether.
            if (kind == 1 || kind == 2 || (kind == 4 && !IsHost())) {
                sessionListPage->StartRefreshTimer();
                Palette(5);
                currentPage = sessionListPage.get();
            } else if (kind == 4) {
                Palette(13);
                currentPage = serialPage.get();
            } else if (kind == 3) {
                FullLeave();
                Palette(5);
                currentPage = connectionPage.get();
            }
        } else if (code == 9) {
            Palette(5);
            if (session) {
                session->Disconnect();
            }
            currentPage = connectionPage.get();
        }
        break;
    case kLobbyPageId:
        if (code == 1) {
            // A waiting page starts with its count at 0, so the count must be set for each start,
            // before the page becomes current.
            waitingPage->countDown = 2;
            currentPage = waitingPage.get();
        } else if (code == 3) {
            FullLeave();
            Palette(5);
            currentPage = connectionPage.get();
        }
        break;
    case kModemPageId:
        if (code == 3) {
            Palette(5);
            currentPage = connectionPage.get();
        } else if (code == 11) {
            // The answering side becomes the host and goes straight to the name page, while the
            // dialling side may only join and gets the session list. If Connect fails, the modem
            // page stays current and the connection kind is unchanged.
            if (Connect(&NetworkSetUpScreenClass::BuildModemAnswerAddress) == 0) {
                theConnectionType = 3;
                // Connect returns 0 only when there is a session, so the pointer is not null here.
                session->hostFlag = 1;
                Palette(11);
                currentPage = namePage.get();
            }
        } else if (code == 12) {
            if (Connect(&NetworkSetUpScreenClass::BuildModemDialAddress) == 0) {
                // Started only after Connect worked, because the refresh thread enumerates through
                // the session's connection.
                sessionListPage->StartRefreshTimer();
                theConnectionType = 3;
                Palette(5);
                theJoinOnlyFlag = 1;
                currentPage = sessionListPage.get();
            }
        }
        break;
    case kSerialPageId:
        if (code == 3) {
            Palette(5);
            currentPage = connectionPage.get();
        } else if (code == 5) {
            if (Connect(&NetworkSetUpScreenClass::BuildSerialAddress) == 0) {
                theConnectionType = 4;
                session->hostFlag = 1;
                Palette(11);
                currentPage = namePage.get();
            }
        } else if (code == 7) {
            // As with the modem, code 5 on this page hosts and code 7 joins, so the list hides its
            // host button.
            if (Connect(&NetworkSetUpScreenClass::BuildSerialAddress) == 0) {
                sessionListPage->StartRefreshTimer();
                theConnectionType = 4;
                Palette(5);
                theJoinOnlyFlag = 1;
                currentPage = sessionListPage.get();
            }
        }
        break;
    case kTcpIpPageId:
        if (code == 1) {
            if (Connect(&NetworkSetUpScreenClass::BuildTcpIpAddress) == 0) {
                sessionListPage->StartRefreshTimer();
                theConnectionType = 2;
                Palette(5);
                currentPage = sessionListPage.get();
            }
        } else if (code == 3) {
            Palette(5);
            currentPage = connectionPage.get();
        }
        break;
    default:
        break;
    }
    return 0;
}

void NetworkSetUpScreenClass::EnterConnection()
{
    NetworkSessionClass* session = theNetworkSession;
    switch (connectionPage->SelectedKind()) {
    case 1:
        // The local network needs no details from the player, so it connects at once. The build
        // must come before CreateDirectPlay because it stores the address passed on. Any failure
        // leaves the connection page current.
        if (!session || BuildIpxAddress() != 0 ||
            session->CreateDirectPlay(session->connectionAddress.get()) != 0) {
            return;
        }
        sessionListPage->StartRefreshTimer();
        theConnectionType = 1;
        currentPage = sessionListPage.get();
        break;
    case 2:
        currentPage = tcpIpPage.get();
        Palette(13);
        break;
    case 3: {
        if (!session) {
            return;
        }
        std::vector<std::string> modems;
        if (session->EnumModems(modems) != 0) {
            return;
        }
        // Rebuilt on each visit, so modems from an earlier enumeration don't appear twice; the
        // first row is then selected.
        modemPage->modemList->Clear();
        for (const std::string& modem : modems) {
            modemPage->modemList->AddNumberedItem(modem);
        }
        modemPage->modemList->Select(0);
        currentPage = modemPage.get();
        Palette(13);
        break;
    }
    case 4:
        currentPage = serialPage.get();
        Palette(13);
        break;
    default:
        break;
    }
}

void NetworkSetUpScreenClass::ReturnToLobby()
{
    // currentPage may still point to the waiting page that this assignment deletes, so it must be
    // set again before anything uses it.
    waitingPage = std::make_unique<WaitingPageClass>(lobbyPage.get());
    currentPage = lobbyPage.get();
    lobbyPage->ClearStartMark();
}

// Does nothing without a session. The colour is cut to 8 bits, so it has to lie within 0 to 255;
// 256 would arrive as 0.
void NetworkSetUpScreenClass::RestoreLobbyRow(int16_t armyValue, int16_t colourValue)
{
    if (!theNetworkSession) {
        return;
    }
    const uint32_t id = theNetworkSession->localPlayerId;
    lobbyPage->AddReturningPlayer(id, theNetworkSession->playerName, armyValue,
                                  static_cast<uint8_t>(colourValue));
}

// --- The address builders ---

namespace {

// Every failure leaves no address behind.
int32_t Leave(platform::NetAddress address)
{
    if (!theNetworkSession) {
        return kAddressFailed;
    }
    // The session owns the address from here on, and an address from an earlier try is freed by
    // the assignment.
    theNetworkSession->connectionAddress = std::make_unique<platform::NetAddress>(std::move(address));
    return 0;
}

// Drops the address of an earlier try, so a failed build can't be followed by a connection to the
// old target, and passes the code through for the builder to return.
int32_t Fail(int32_t code)
{
    if (theNetworkSession) {
        theNetworkSession->connectionAddress.reset();
    }
    return code;
}

} // namespace

int32_t NetworkSetUpScreenClass::BuildIpxAddress()
{
    return Leave(platform::NetAddress(platform::NetProvider::LocalNetwork, ""));
}

int32_t NetworkSetUpScreenClass::BuildTcpIpAddress()
{
    const std::string host = tcpIpPage->HostAddress();
    if (host.empty()) {
        return Fail(kAddressOutOfMemory);
    }
    return Leave(platform::NetAddress(platform::NetProvider::Internet, host));
}

// The modem is checked first, so with both fields empty the result is kAddressFailed; only a
// missing phone number gives kAddressOutOfMemory.
int32_t NetworkSetUpScreenClass::BuildModemDialAddress()
{
    const std::string modem = modemPage->ModemName();
    if (modem.empty()) {
        return Fail(kAddressFailed);
    }
    const std::string phone = modemPage->PhoneNumber();
    if (phone.empty()) {
        return Fail(kAddressOutOfMemory);
    }
    platform::NetAddress address(platform::NetProvider::Modem, "");
    address.modem = modem;
    address.phone = phone;
    return Leave(std::move(address));
}

// Answering needs no phone number, so only the modem is required.
int32_t NetworkSetUpScreenClass::BuildModemAnswerAddress()
{
    const std::string modem = modemPage->ModemName();
    if (modem.empty()) {
        return Fail(kAddressFailed);
    }
    platform::NetAddress address(platform::NetProvider::Modem, "");
    address.modem = modem;
    return Leave(std::move(address));
}

// Nothing from the page is checked here, so this fails only when there is no session.
int32_t NetworkSetUpScreenClass::BuildSerialAddress()
{
    platform::NetAddress address(platform::NetProvider::Serial, "");
    address.comPort = serialPage->ComPortRecord();
    return Leave(std::move(address));
}
