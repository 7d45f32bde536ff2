// The network set-up screen: its state machine, the address builders, the connection rows,
// the session list, and the lobby with a session over 127.0.0.1.
#include "frontend/FrontEndTestEnv.h"
#include "frontend/detail/PageTools.h"
#include "media/FontManager.h"
#include "net/lockstep/NetworkGame.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/NetworkSession.h"
#include "net/setup/Chat.h"
#include "net/setup/LobbyPage.h"
#include "net/setup/NetworkSetUpScreen.h"
#include "net/setup/SessionListPage.h"
#include "net/setup/SetUpPages.h"
#include "net/slots/PlayerSlotList.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "session/RecordingServices.h"
#include "support/NetPeers.h"
#include "support/SerialPeers.h"
#include "support/World.h"
#include "ui/ChoiceList.h"
#include "ui/EditBox.h"
#include "ui/ListBox.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The globals the screen reads and writes, put back afterwards; the screen with its
// history files in a scratch folder and a session that is not connected yet.
class SetUpTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the globals' old values are already saved
    // when the new session and screen are published in them. The session is made first and is in
    // its global by the time the screen is constructed.
    SetUpTest()
    {
        theNetworkSession = new NetworkSessionClass;
        screen =
            std::make_unique<NetworkSetUpScreenClass>(scratch.File("modem.cfg"), scratch.File("tcpip.cfg"));
        theNetworkSetUpScreen = screen.get();
    }
    // The screen goes first, while theNetworkSession still points at a live session. A test may
    // already have reset the screen; a second reset does nothing. The saved globals are put back
    // only after this body, when the members are destroyed.
    ~SetUpTest() override
    {
        screen.reset();
        delete theNetworkSession;
    }
    int16_t Page() const { return screen->currentPage->pageId; }
    // Sets the page pointer and nothing else: whatever HandlePageResult does on a change of page,
    // such as starting the list's refresh, is not run. A test that needs those effects has to go
    // through HandlePageResult.
    void Show(MenuPageClass* page) { screen->currentPage = page; }

    // Destruction runs in reverse order of declaration, so the saved globals must stay above the
    // scratch folder and the screen: what the screen writes to them when it goes is then undone.
    // Entries with a second argument also give the global a known starting value.
    test::ScopedGlobal<NetworkSessionClass*> session_{theNetworkSession, nullptr};
    test::ScopedGlobal<NetworkLobbyServicesClass*> lobby_{theNetworkLobbyServices};
    test::ScopedGlobal<void (*)()> sender_{theOwnSlotChoicesSender};
    test::ScopedGlobal<ScreenClass*> setUp_{theNetworkSetUpScreen, nullptr};
    test::ScopedGlobal<int16_t> kind_{theConnectionType, 0};
    test::ScopedGlobal<int32_t> joinOnly_{theJoinOnlyFlag, 0};
    test::ScopedGlobal<int32_t> com_{theComPort, 0};
    test::ScopedGlobal<int32_t> speed_{thePortSpeed, 0};
    test::ScopedGlobal<int32_t> control_{thePortControl, 0};
    // A fresh request has type 0, which the tests read as "nothing asked for yet".
    test::ScopedGlobal<StateRequestClass> request_{theStateRequest, StateRequestClass{}};
    // Declared before the screen so that the folder outlives it: the screen writes its history
    // files into it on destruction.
    test::ScratchDir scratch;
    std::unique_ptr<NetworkSetUpScreenClass> screen;
};

// --- The address builders ---

TEST_F(SetUpTest, ATypedHostAddressComesBeforeTheSelectedHistoryRow)
{
    TcpIpPageClass& page = *screen->tcpIpPage;
    // With the address box still empty, the selected row is the only source of a host name.
    page.history->AddString("host.lan");
    page.history->selected = page.history->GetRow(0);

    ASSERT_EQ(screen->BuildTcpIpAddress(), 0);
    EXPECT_EQ(theNetworkSession->connectionAddress->provider, platform::NetProvider::Internet);
    EXPECT_EQ(theNetworkSession->connectionAddress->host, "host.lan");

    // Row 0 stays selected here, so the second result shows that typed text wins over a selection
    // and does not merely stand in for a missing one.
    page.addressBox->TypeText("10.0.0.5");
    ASSERT_EQ(screen->BuildTcpIpAddress(), 0);
    EXPECT_EQ(theNetworkSession->connectionAddress->host, "10.0.0.5");
}

TEST_F(SetUpTest, WithoutAnAddressTheBuilderFailsAndLeavesNone)
{
    // An address is put in beforehand so that the null afterwards proves the builder dropped it. A
    // caller therefore never finds the address of an earlier attempt after a failure.
    theNetworkSession->connectionAddress = std::make_unique<platform::NetAddress>();
    EXPECT_EQ(screen->BuildTcpIpAddress(), kAddressOutOfMemory);
    EXPECT_EQ(theNetworkSession->connectionAddress, nullptr);
}

TEST_F(SetUpTest, ModemAddressesNameTheFirstModemAndDialOrAnswer)
{
    // The two failures have different codes: without a listed modem the builder returns
    // kAddressFailed, while a modem without a number gives kAddressOutOfMemory, the same code the
    // TCP/IP builder returns when it has no host.
    ModemPageClass& page = *screen->modemPage;
    EXPECT_EQ(screen->BuildModemAnswerAddress(), kAddressFailed) << "no modem listed";
    EXPECT_EQ(theNetworkSession->connectionAddress, nullptr);

    page.modemList->AddNumberedItem("/dev/ttyUSB0");
    page.modemList->Select(0);
    EXPECT_EQ(screen->BuildModemDialAddress(), kAddressOutOfMemory) << "no number";
    page.phoneBox->TypeText("5551234");
    ASSERT_EQ(screen->BuildModemDialAddress(), 0);
    EXPECT_EQ(theNetworkSession->connectionAddress->provider, platform::NetProvider::Modem);
    EXPECT_EQ(theNetworkSession->connectionAddress->modem, "/dev/ttyUSB0");
    EXPECT_EQ(theNetworkSession->connectionAddress->phone, "5551234");

    // Answering a call carries the empty number.
    ASSERT_EQ(screen->BuildModemAnswerAddress(), 0);
    // The phone box still holds 5551234, so the empty number shows that answering does not read
    // the box.
    EXPECT_EQ(theNetworkSession->connectionAddress->phone, "");
}

TEST_F(SetUpTest, TheSerialRecordFollowsTheThreeLists)
{
    SerialPageClass& page = *screen->serialPage;
    // The port is the row id plus one, so row 2 is port 3. Speed and flow control go by row:
    // together with the cases below, speed rows 0 to 3 give 128000, 38400, 14400 and 9600, and
    // flow rows 0 to 3 give RtsDtr, XonXoff, None and Dtr.
    page.comList->Select(2);
    page.speedList->Select(2);
    page.flowList->Select(3);
    ASSERT_EQ(screen->BuildSerialAddress(), 0);
    const platform::NetComPort& record = theNetworkSession->connectionAddress->comPort;
    EXPECT_EQ(theNetworkSession->connectionAddress->provider, platform::NetProvider::Serial);
    EXPECT_EQ(record.port, 3u);
    EXPECT_EQ(record.baudRate, 14400u);
    EXPECT_EQ(record.stopBits, 0u);
    EXPECT_EQ(record.parity, 0u);
    EXPECT_EQ(record.flowControl, platform::NetFlowControl::Dtr);

    struct Case {
        int16_t speed, flow;
        uint32_t baud;
        platform::NetFlowControl control;
    };
    // These are the rows the first check left out. Each round builds a new address from the lists
    // as they stand, so a change of selection is picked up without remaking the page.
    for (const Case& c : {Case{0, 0, 128000, platform::NetFlowControl::RtsDtr},
                          Case{1, 1, 38400, platform::NetFlowControl::XonXoff},
                          Case{3, 2, 9600, platform::NetFlowControl::None}}) {
        page.speedList->Select(c.speed);
        page.flowList->Select(c.flow);
        ASSERT_EQ(screen->BuildSerialAddress(), 0);
        EXPECT_EQ(theNetworkSession->connectionAddress->comPort.baudRate, c.baud);
        EXPECT_EQ(theNetworkSession->connectionAddress->comPort.flowControl, c.control);
    }
}

TEST_F(SetUpTest, TheSerialPageTakesItsSelectionsFromTheSettingsAndGivesThemBack)
{
    // The old screen must go before the settings are assigned, because a screen writes its
    // selections into these same globals when it is destroyed. The new one reads them while it is
    // being made, so setting them later would not move the lists.
    screen.reset();
    theComPort = 1;
    thePortSpeed = 2;
    thePortControl = 7; // outside 0-3: nothing selected
    screen = std::make_unique<NetworkSetUpScreenClass>(scratch.File("modem.cfg"), scratch.File("tcpip.cfg"));
    EXPECT_EQ(screen->serialPage->comList->GetSelectedId(), 1);
    EXPECT_EQ(screen->serialPage->speedList->GetSelectedId(), 2);
    EXPECT_EQ(screen->serialPage->flowList->GetSelectedId(), -1);
    screen->serialPage->comList->Select(3);
    // The selections reach the globals only here, when the screen is destroyed. The changed port
    // row 3 is written, and the speed comes back as the 2 it was read as.
    screen.reset();
    EXPECT_EQ(theComPort, 3);
    EXPECT_EQ(thePortSpeed, 2);
}

// --- The state machine ---

TEST_F(SetUpTest, AFailedLobbyObjectAndCancelOnTheConnectionPage)
{
    // The screen starts on the connection page, so no Show is needed. Result 9 is what the session
    // list gives after a failed enumeration; taken here it changes neither the page nor the state
    // request.
    screen->HandlePageResult(9);
    EXPECT_EQ(Page(), kConnectionPageId);
    EXPECT_EQ(theStateRequest.type, 0);

    // Result 2 leaves the set-up screen altogether, and does so through theStateRequest, not
    // through a change of page.
    screen->HandlePageResult(2);
    EXPECT_EQ(theStateRequest.type, 8);
    EXPECT_EQ(theStateRequest.parameter, 2);
}

TEST_F(SetUpTest, TheConnectionKindLeadsToItsPage)
{
    ConnectionPageClass& connection = *screen->connectionPage;
    // Rows get their ids in the order they are added, so Serial is row 1 here. The page that
    // follows depends on the provider stored with the row and not on that id.
    connection.AddConnection(platform::NetProvider::Internet);
    connection.AddConnection(platform::NetProvider::Serial);
    connection.connectionList->Select(0);
    screen->HandlePageResult(1);
    EXPECT_EQ(Page(), kTcpIpPageId);

    // The first result has moved the screen to the TCP/IP page, so the connection page must be
    // made current again before the second choice is handled.
    Show(&connection);
    connection.connectionList->Select(1);
    screen->HandlePageResult(1);
    EXPECT_EQ(Page(), kSerialPageId);
    screen->HandlePageResult(3);
    EXPECT_EQ(Page(), kConnectionPageId);
}

TEST_F(SetUpTest, PreviousOnTheSessionListGoesBackByTheConnectionKind)
{
    struct Case {
        int16_t kind;
        int16_t page;
    };
    // Kinds 1 and 3 return to the connection page and close the connection; kinds 2 and 4 return
    // to the page on which their address was entered and keep it open.
    for (const Case& c : {Case{1, kConnectionPageId}, Case{2, kTcpIpPageId}, Case{3, kConnectionPageId},
                          Case{4, kSerialPageId}}) {
        const platform::NetAddress address(platform::NetProvider::Internet, "127.0.0.1:1");
        // The connection is opened anew in each round because kinds 1 and 3 close it. It is an
        // Internet one every time, so the outcome can come only from theConnectionType and not
        // from the provider in use.
        ASSERT_EQ(theNetworkSession->CreateDirectPlay(&address), 0);
        theConnectionType = c.kind;
        Show(screen->sessionListPage.get());
        screen->HandlePageResult(3);
        EXPECT_EQ(Page(), c.page) << "kind " << c.kind;
        // Only the local network and the modem are disconnected.
        EXPECT_EQ(theNetworkSession->IsOpen(), c.kind == 2 || c.kind == 4 ? 1 : 0) << "kind " << c.kind;
    }
}

TEST_F(SetUpTest, JoinGameFillsTheSessionNameAndHostGameLeavesIt)
{
    IpxSessionPageClass& list = *screen->sessionListPage;
    platform::NetGuid guid{};
    // The first and the last byte are set, so a copy that is cut short or shifted would not
    // compare equal at the end of the test.
    guid[0] = 7;
    guid[15] = 9;
    list.sessionList->AddItemWithData("Alpha", std::make_unique<DataBlock>(guid.begin(), guid.end()), 1);
    list.sessionList->Select(0);

    Show(&list);
    // Result 5 takes the host's way and 7 the joiner's. Hosting leaves the name box empty although
    // "Alpha" is selected, since a host gives its session a name of its own.
    screen->HandlePageResult(5);
    EXPECT_EQ(Page(), kNamePageId);
    EXPECT_EQ(theNetworkSession->hostFlag.load(), 1);
    EXPECT_EQ(screen->namePage->sessionNameBox->GetText(), "");

    // The first result left the name page current, so the list has to be shown again. Joining
    // clears the host flag that hosting set and carries over both the row's caption and the GUID
    // from its data block.
    Show(&list);
    screen->HandlePageResult(7);
    EXPECT_EQ(Page(), kNamePageId);
    EXPECT_EQ(theNetworkSession->hostFlag.load(), 0);
    EXPECT_EQ(screen->namePage->sessionNameBox->GetText(), "Alpha");
    EXPECT_EQ(screen->namePage->joinGuid, guid);
}

TEST_F(SetUpTest, PreviousOnTheNamePageByKindAndHost)
{
    struct Case {
        int16_t kind;
        int32_t host;
        int16_t page;
    };
    // For kind 4 the host flag decides: a host never saw the session list and goes back to the
    // serial page, while a joiner returns to the list.
    for (const Case& c :
         {Case{1, 1, kSessionListPageId}, Case{2, 0, kSessionListPageId}, Case{4, 1, kSerialPageId},
          Case{4, 0, kSessionListPageId}, Case{3, 1, kConnectionPageId}}) {
        theConnectionType = c.kind;
        theNetworkSession->hostFlag = c.host;
        Show(screen->namePage.get());
        screen->HandlePageResult(3);
        EXPECT_EQ(Page(), c.page) << "kind " << c.kind << " host " << c.host;
        // The refresh must run exactly when the list is the page gone back to; without it a list
        // returned to would go stale.
        EXPECT_EQ(screen->sessionListPage->IsRefreshing(), c.page == kSessionListPageId)
            << "kind " << c.kind << " host " << c.host;
        // Without this stop, a timer started in one round would still be running in the next, and
        // the serial case that follows a session-list case would fail its check.
        screen->sessionListPage->StopRefreshTimer();
    }
}

TEST_F(SetUpTest, AFailedConnectLeavesThePageAsItWas)
{
    Show(screen->tcpIpPage.get());
    // A successful TCP/IP connect sets the kind to 2, so starting from 0 makes a kind stored too
    // early visible.
    theConnectionType = 0;
    screen->HandlePageResult(1); // no address typed or chosen
    EXPECT_EQ(Page(), kTcpIpPageId);
    EXPECT_EQ(theConnectionType, 0);
    EXPECT_FALSE(screen->sessionListPage->IsRefreshing());

    Show(screen->modemPage.get());
    // Result 11 on this page needs a listed modem. The failure keeps the page and must not leave
    // the session marked as a host.
    screen->HandlePageResult(11); // no modem
    EXPECT_EQ(Page(), kModemPageId);
    EXPECT_EQ(theNetworkSession->hostFlag.load(), 0);
}

TEST_F(SetUpTest, TheLobbyStartsTheCountDownAndComesBackAfterTheGame)
{
    Show(screen->lobbyPage.get());
    // The count-down is in calls of the waiting page's Result: from 2, the second call ends it.
    screen->HandlePageResult(1);
    EXPECT_EQ(Page(), kWaitingPageId);
    EXPECT_EQ(screen->waitingPage->countDown, 2);

    // Kept for the comparison only. ReturnToLobby puts a new waiting page in place of the old one,
    // so a pointer held across that call must not be followed.
    const WaitingPageClass* before = screen->waitingPage.get();
    // The mark is set first so that the 0 below proves it was cleared. Left standing, it would
    // send the lobby straight back to the waiting page on its next frame.
    screen->lobbyPage->SetStartMark();
    screen->ReturnToLobby();
    EXPECT_EQ(Page(), kLobbyPageId);
    EXPECT_NE(screen->waitingPage.get(), before);
    EXPECT_EQ(screen->waitingPage->countDown, 0);
    EXPECT_EQ(screen->lobbyPage->startFlag.load(), 0);

    screen->HandlePageResult(3);
    EXPECT_EQ(Page(), kConnectionPageId);
}

// --- The connection rows ---

class ConnectionRows : public ::testing::Test {
protected:
    // These tests need only something to draw on, so they use a page of their own without a
    // session or a screen.
    test::FrontEndScene scene;
};

TEST_F(ConnectionRows, RowsAreNumberedInOrderAndDrawnByTheirKind)
{
    // The menu picture has to be loaded before anything is drawn, or the comparisons below would
    // have no pictures to tell apart.
    theSpriteCatalog->LoadMenuSprites();
    ASSERT_NE(frontend::MenuPicture(), nullptr);
    ConnectionPageClass page;
    page.AddConnection(platform::NetProvider::Internet);
    page.AddConnection(platform::NetProvider::Serial);
    EXPECT_EQ(page.connectionList->GetCount(), 2);
    // The value of a row is its connection kind, in the numbering of theConnectionType: 2 for
    // TCP/IP and 4 for serial. SelectedKind gives this value, so row 1 answers 4.
    EXPECT_EQ(page.connectionList->FindItem(0)->value, 2);
    EXPECT_EQ(page.connectionList->FindItem(1)->value, 4);
    EXPECT_EQ(page.connectionList->FindItem(1)->caption, "Serial Connection For DirectPlay");
    page.connectionList->Select(1);
    EXPECT_EQ(page.SelectedKind(), 4);

    // The places are those of rows 0 and 1; the pictures those of TCP/IP and serial (the
    // row ids would have given the local network's and TCP/IP's captions).
    page.Draw();
    ASSERT_GT(scene.back.CountNot(0), 0) << "the page draws";
    // What the page drew is copied first, because the reference pictures are then drawn over the
    // same places. If the windows stay the same, the page had drawn those very pictures.
    const std::vector<uint8_t> place0 = scene.back.Window(203, 246, 262, 24);
    const std::vector<uint8_t> place1 = scene.back.Window(189, 275, 262, 24);
    // The third argument is the row's kind less one: kind 2 gives 1 and kind 4 gives 3.
    frontend::DrawMenuPicture(21, 0, 1, 203, 246);
    frontend::DrawMenuPicture(21, 1, 3, 189, 275);
    EXPECT_TRUE(test::SameWindow(scene.back.Window(203, 246, 262, 24), place0, 262));
    EXPECT_TRUE(test::SameWindow(scene.back.Window(189, 275, 262, 24), place1, 262));
    // The counter-check: another kind's picture in the same place must change the window,
    // otherwise the equal results above would prove nothing.
    frontend::DrawMenuPicture(21, 0, 0, 203, 246);
    EXPECT_NE(scene.back.Window(203, 246, 262, 24), place0) << "the kinds' pictures differ";
}

// --- The session list ---

TEST_F(SetUpTest, BeforeTheFirstListOnlyPreviousIsTakenAndAFailedListEndsThePage)
{
    test::FrontEndScene scene;
    IpxSessionPageClass& list = *screen->sessionListPage;
    Show(&list);
    // No peer session: every enumeration fails.
    list.periodMs = 10;
    list.StartRefreshTimer();
    EXPECT_EQ(list.Result(), kPageIdle);
    // The enumeration runs on the timer's own thread, so the status is polled, for at most 300 x 5
    // ms = 1.5 s, and the loop ends as soon as the failure is seen.
    for (int i = 0; i < 300 && list.refreshStatus != kRefreshFailed; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(list.refreshStatus.load(), kRefreshFailed);
    // The page reports the failure as result 9, and no refresh is left running afterwards. That is
    // what makes it possible to set the status by hand below without a timer overwriting it.
    EXPECT_EQ(list.Result(), 9);
    EXPECT_FALSE(list.IsRefreshing());

    // Status 0: HOST GAME is not taken, PREVIOUS is and clears the join-only state.
    list.refreshStatus = kRefreshNone;
    theJoinOnlyFlag = 1;
    test::ClickOn(*screen, 100, 80);
    EXPECT_EQ(Page(), kSessionListPageId);
    // The press and the release are given to Result by hand, one call each, because the test wants
    // the value itself: ClickOn works on the whole screen. The button answers on the release, so
    // the first call's value is not used.
    test::MouseInput::Set(560, 405, true);
    list.Result();
    test::MouseInput::Set(560, 405);
    EXPECT_EQ(list.Result(), 3);
    EXPECT_EQ(theJoinOnlyFlag, 0);
}

TEST_F(SetUpTest, ALineStillConnectingBeepsAndLeavesTheListAlone)
{
    test::PseudoTerminal line(true);
    ASSERT_TRUE(line.Ok());
    // The pseudo-terminal is made the only serial port, so port 1 of the address below is this
    // line.
    test::ScopedEnv ports("TARNVALE_SERIAL_PORTS", line.Device());
    platform::NetAddress address(platform::NetProvider::Serial, "");
    address.comPort.port = 1;
    address.comPort.baudRate = 38400;
    // Opening the line succeeds although no peer has answered on it, which is the state the
    // refresh has to cope with.
    ASSERT_EQ(theNetworkSession->CreateDirectPlay(&address), 0);
    IpxSessionPageClass& list = *screen->sessionListPage;
    // Called directly and not through the timer, so exactly one beep can be counted. The status
    // stays at kRefreshNone and does not become kRefreshFailed, which would make the page end with
    // result 9 while the line is still coming up.
    list.RefreshOnce();
    EXPECT_EQ(list.beepCount.load(), 1);
    EXPECT_EQ(list.refreshStatus.load(), kRefreshNone);
}

// --- The lobby ---

TEST_F(SetUpTest, LobbyRowsKeepTheirOrderAndALeavingPlayerClosesTheGap)
{
    LobbyPageClass& lobby = *screen->lobbyPage;
    // Added out of order on purpose: the list sorts by player id, whatever the order in which the
    // players arrive.
    lobby.AddRemotePlayer(30, "C");
    lobby.AddRemotePlayer(10, "A");
    lobby.AddRemotePlayer(20, "B");
    std::vector<int32_t> ids;
    std::vector<int32_t> ys;
    for (ObjectBaseClass* item : *lobby.playerRows) {
        ids.push_back(static_cast<PlayerSlotClass*>(item)->playerId);
        ys.push_back(static_cast<PlayerSlotClass*>(item)->nameBox->y);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{10, 20, 30}));
    // Rows lie 19 pixels apart from 149 down. When player 20 goes, player 30 moves up from 187 to
    // 168.
    EXPECT_EQ(ys, (std::vector<int32_t>{149, 168, 187}));

    lobby.RemovePlayer(20);
    lobby.RemovePlayer(99); // no row: nothing
    // Choices for a player without a row are dropped and must not create one; the count of 2 below
    // covers both this and the removal of an unknown id.
    lobby.SetPlayerSlotChoicesById(99, 5, 6);
    ASSERT_EQ(lobby.playerRows->GetCount(), 2);
    EXPECT_EQ(lobby.playerRows->FindSlot(30)->nameBox->y, 168);

    lobby.SetPlayerSlotChoicesById(30, 5, 6);
    // The first choice is an index and not the value itself: choice 5 stands for an army value of
    // 400. The second is the colour id as it is.
    EXPECT_EQ(lobby.playerRows->FindSlot(30)->GetArmyValue(), 400);
    EXPECT_EQ(lobby.playerRows->FindSlot(30)->GetColourId(), 6);
}

TEST_F(SetUpTest, TheWaitingPageFixesTheHostsSettings)
{
    test::ScopedGlobal<int32_t> mission(theMissionNumber, 5);
    test::ScopedGlobal<int32_t> map(theMapNumber, 5);
    test::ScopedGlobal<int32_t> units(theNetworkStartUnits, 0);
    test::ScopedGlobal<int32_t> money(theStartMoney, 0);
    // Starts outside 0 to 7, so the range check below can pass only if a corner was really
    // assigned.
    test::ScopedGlobal<int32_t> corner(theStartCornerIndex, -1);
    LobbyPageClass& lobby = *screen->lobbyPage;
    // With no map selected, the mission and the map number both become 1000.
    lobby.mapList->selected = nullptr;
    // Both sliders are pushed past their ends to show that they stop there: the units at 1 and the
    // money at 9900.
    lobby.startUnitsSlider->Scroll(-10);
    lobby.startMoneySlider->Scroll(200);
    theNetworkSession->hostFlag = 1;
    WaitingPageClass& waiting = *screen->waitingPage;
    waiting.countDown = 2;
    // The first call takes the count from 2 to 1 and asks for nothing. The second reaches 0, and
    // by its end the settings are fixed and the state request is made.
    EXPECT_EQ(waiting.Result(), kPageIdle);
    EXPECT_EQ(theStateRequest.type, 0) << "one frame still to go";
    EXPECT_EQ(waiting.Result(), kPageIdle);
    EXPECT_EQ(theMissionNumber, 1000);
    EXPECT_EQ(theMapNumber, 1000);
    EXPECT_EQ(theNetworkStartUnits, 1);
    EXPECT_EQ(theStartMoney, 9900);
    EXPECT_GE(theStartCornerIndex, 0);
    EXPECT_LE(theStartCornerIndex, 7);
    EXPECT_EQ(theStateRequest.type, 14);
    EXPECT_EQ(theStateRequest.parameter, 2);
    EXPECT_EQ(theStateRequest.subType, 4);
    EXPECT_EQ(theStateRequest.value2, 1);
    EXPECT_EQ(theStateRequest.value3, 1000);
}

// A Hangul name keeps its Johab code and is drawn with the Johab routine: with glyphs that
// differ by their index, the row shows what the Johab routine draws and not what the KS C
// 5601 routine makes of the same bytes.
TEST_F(SetUpTest, AHangulNameIsDrawnInItsJohabCode)
{
    test::FrontEndScene scene;
    for (size_t set = 0; set < kInitialSetCount; ++set) {
        for (size_t g = 0; g < kInitialGlyphCount; ++g) {
            for (size_t b = 0; b < kHangulCellBytes; ++b) {
                // The cast keeps the low eight bits. Neighbouring glyphs differ in every byte:
                // byte 1 is 11 in glyph 0 and 48 in glyph 1, so a wrong glyph index shows in the
                // pixels.
                theInitialGlyphs[set][g][b] = static_cast<uint8_t>(g * 37 + b * 11);
            }
        }
    }
    // With the medial and final parts blank, only the initials make up the picture, and they alone
    // decide the comparison.
    std::memset(theMedialGlyphs, 0, sizeof theMedialGlyphs);
    std::memset(theFinalGlyphs, 0, sizeof theFinalGlyphs);
    // Bytes that are a syllable in both codes ("다" in KS C 5601), read here as Johab.
    const std::string name = "\xB4\xA1\xB4\xA1";
    LobbyPageClass& lobby = *screen->lobbyPage;
    lobby.AddRemotePlayer(4, name);
    scene.back.Fill(0);
    lobby.playerRows->FindSlot(4)->Draw();
    const std::vector<uint8_t> row = scene.back.Window(56, 153, 32, 16);

    // The row is drawn again and the reference string over it, so the background is the same in
    // both windows. Only a string with the same pixels in the same place leaves the window
    // unchanged.
    scene.back.Fill(0);
    lobby.playerRows->FindSlot(4)->Draw();
    theFontManager->DrawJohabString(56, 153, name, 119, 0);
    EXPECT_EQ(scene.back.Window(56, 153, 32, 16), row);
    scene.back.Fill(0);
    lobby.playerRows->FindSlot(4)->Draw();
    theFontManager->DrawString(56, 153, name, 119, 0);
    EXPECT_NE(scene.back.Window(56, 153, 32, 16), row);

    // A chat line in Hangul goes to the box as it came.
    lobby.AddChatText("Ann>" + name);
    EXPECT_EQ(lobby.chatBox->lines->GetLine(0), "Ann>" + name);
}

// The receive thread's calls and the window thread's frames on one lobby at once.
TEST_F(SetUpTest, TheLobbyTakesMessagesWhileItRuns)
{
    test::FrontEndScene scene;
    Show(screen->lobbyPage.get());
    LobbyPageClass& lobby = *screen->lobbyPage;
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        for (uint32_t i = 0; i < 400; ++i) {
            // The ids run from 10 to 14 over and over, so most calls add a player who may already
            // have a row.
            const uint32_t id = 10 + i % 5;
            lobby.AddRemotePlayer(id, "P" + std::to_string(id));
            lobby.SetPlayerSlotChoicesById(id, static_cast<uint16_t>(i % 8), static_cast<uint16_t>(i % 8));
            lobby.AddChatText("P>" + std::string(i % 30, 'x'));
            // Every third round also removes a player other than the one just added: round 3 adds
            // 13 and removes 10. Rows therefore come and go while the other thread draws them.
            if (i % 3 == 0) {
                lobby.RemovePlayer(10 + (i + 2) % 5);
            }
        }
        done = true;
    });
    // Frames run without a pause for as long as the receiver works, to make the two threads meet
    // as often as possible.
    while (!done) {
        test::RunFrame(*screen);
    }
    // The rows and the chat lines are read below without the lobby's lock, which is allowed only
    // once the receiver has ended.
    receiver.join();
    // The chat box keeps four lines at most, however many of the 400 messages came in.
    EXPECT_LE(lobby.chatBox->lines->lineCount, 4);
    int16_t count = 0;
    int32_t last = 0;
    for (ObjectBaseClass* item : *lobby.playerRows) {
        const int32_t id = static_cast<PlayerSlotClass*>(item)->playerId;
        // Strictly rising ids show two things at once: the rows are still sorted, and no player
        // has two of them.
        EXPECT_GT(id, last);
        last = id;
        ++count;
    }
    // The rows reached by walking the list must agree with its stored count; an unguarded
    // insertion or removal could make them differ.
    EXPECT_EQ(count, lobby.playerRows->count);
}

// --- Over 127.0.0.1 ---

// A host session in this process; the screen's session joins it through the TCP/IP page,
// the session list and the name page, and meets the host in the lobby.
TEST_F(SetUpTest, AJoinerGoesFromTheAddressToTheLobby)
{
    test::FrontEndScene scene;
    test::CallLog log;
    test::RecordingGame game(log);
    // Both sessions take the port from the environment variable, so a free one is chosen and set
    // before either is opened.
    const uint16_t port = test::FreeUdpPort();
    test::ScopedEnv portEnv("TARNVALE_NET_PORT", std::to_string(port));
    const std::string where = "127.0.0.1:" + std::to_string(port);
    NetworkSessionClass host;
    const platform::NetAddress address(platform::NetProvider::Internet, where);
    ASSERT_EQ(host.CreateDirectPlay(&address), 0);
    // The host's own messages are not this lobby's: it only sends.
    host.StopReceiveThread();
    ASSERT_EQ(host.HostSession("Game"), 0);
    uint32_t hostId = 0;
    ASSERT_EQ(host.CreateLocalPlayer(hostId, "Ann"), 0);

    Show(screen->tcpIpPage.get());
    screen->tcpIpPage->addressBox->TypeText(where);
    screen->sessionListPage->periodMs = 20;
    screen->HandlePageResult(1);
    ASSERT_EQ(Page(), kSessionListPageId);
    EXPECT_EQ(theConnectionType, 2);

    IpxSessionPageClass& list = *screen->sessionListPage;
    // Waits at most 300 x 10 ms = 3 s for the refresh to find the host, calling Result in between
    // as the running page would.
    for (int i = 0; i < 300 && list.sessionList->GetCount() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        list.Result();
    }
    ASSERT_EQ(list.sessionList->GetCount(), 1);
    // No row was selected by the test: the first session found is selected by itself, so JOIN GAME
    // works at once.
    EXPECT_EQ(list.GetSelectedSessionName(), "Game");

    test::ClickOn(*screen, 520, 80); // JOIN GAME
    ASSERT_EQ(Page(), kNamePageId);
    EXPECT_EQ(screen->namePage->sessionNameBox->GetText(), "Game");
    screen->namePage->playerNameBox->TypeText("Bob");
    test::ClickOn(*screen, 560, 370); // NEXT
    ASSERT_EQ(Page(), kLobbyPageId);

    LobbyPageClass& lobby = *screen->lobbyPage;
    EXPECT_EQ(lobby.sessionCaption->caption, "Game");
    ASSERT_EQ(lobby.playerRows->GetCount(), 2);
    // Player 1 is the host and player 2 the joiner. Only the row of this machine's own player can
    // be edited.
    EXPECT_EQ(lobby.playerRows->FindSlot(1)->nameBox->caption, "Ann");
    EXPECT_EQ(lobby.playerRows->FindSlot(1)->editable, 0);
    EXPECT_EQ(lobby.playerRows->FindSlot(2)->editable, 1);

    // The host's chat line and slot choices arrive through the receive thread.
    ASSERT_EQ(host.SendLobbyChat("Ann>hello"), 0);
    ASSERT_EQ(host.SendSlotInfo(1, 5, 6), 0);
    // The test reads the lobby as the window's thread does: under the lobby's lock.
    const auto arrived = [&lobby] {
        std::lock_guard<std::recursive_mutex> hold(lobby.lock);
        return lobby.chatBox->lines->lineCount > 0 && lobby.playerRows->FindSlot(1)->GetArmyValue() == 400;
    };
    // The lock is taken inside each check and released before the sleep and the frame, so the
    // receive thread gets its turn to deliver the messages.
    for (int i = 0; i < 300 && !arrived(); ++i) {
        std::this_thread::sleep_for(10ms);
        test::RunFrame(*screen);
    }
    {
        std::lock_guard<std::recursive_mutex> hold(lobby.lock);
        EXPECT_EQ(lobby.chatBox->lines->GetLine(0), "Ann>hello");
        EXPECT_EQ(lobby.playerRows->FindSlot(1)->GetArmyValue(), 400);
    }

    // A joiner cannot start; the host's settings start the count-down.
    test::ClickOn(*screen, 540, 360);
    EXPECT_EQ(Page(), kLobbyPageId);
    // Sets the mark directly, without any settings from the host; the lobby acts on it in its next
    // frame.
    lobby.SetStartMark();
    test::RunFrame(*screen);
    EXPECT_EQ(Page(), kWaitingPageId);
    // The host and the recorder go before the screen: nothing may reach them from here on.
    theNetworkSession->StopReceiveThread();
}

// With the game's own services installed (as the screen maker installs them with the
// session), the host's game settings reach a joiner: the count-down starts, the settings are
// taken, and at its end the network players are made through the player factory with a turn
// bundle of one entry each.
TEST_F(SetUpTest, AJoinerTakesTheHostsSettingsAndMakesTheNetworkPlayers)
{
    test::FrontEndScene scene;
    test::WorldManagers world;
    // Starts at null, so a bundle found at the end was made during this test.
    test::ScopedGlobal<TurnBundleClass*> bundle(theTurnBundle, nullptr);
    test::ScopedGlobal<int32_t> mission(theMissionNumber, 1);
    test::ScopedGlobal<int32_t> map(theMapNumber, 1);
    test::ScopedGlobal<int32_t> units(theNetworkStartUnits, 0);
    test::ScopedGlobal<int32_t> money(theStartMoney, 0);
    test::ScopedGlobal<int32_t> corner(theStartCornerIndex, 0);
    test::ScopedGlobal<int16_t> speed(theGameSpeed, 0);
    test::ScopedGlobal<int16_t> requested(theRequestedGameSpeed, 0);
    // Installs the services before any connection is opened, so they are in place when the first
    // message arrives. DeleteNetworkGameObjects at the end is its counterpart.
    MakeNetworkGameObjects();
    const uint16_t port = test::FreeUdpPort();
    test::ScopedEnv portEnv("TARNVALE_NET_PORT", std::to_string(port));
    const std::string where = "127.0.0.1:" + std::to_string(port);
    NetworkSessionClass host;
    const platform::NetAddress address(platform::NetProvider::Internet, where);
    ASSERT_EQ(host.CreateDirectPlay(&address), 0);
    host.StopReceiveThread();
    ASSERT_EQ(host.HostSession("Game"), 0);
    uint32_t hostId = 0;
    ASSERT_EQ(host.CreateLocalPlayer(hostId, "Ann"), 0);

    Show(screen->tcpIpPage.get());
    screen->tcpIpPage->addressBox->TypeText(where);
    screen->sessionListPage->periodMs = 20;
    screen->HandlePageResult(1);
    IpxSessionPageClass& list = *screen->sessionListPage;
    for (int i = 0; i < 300 && list.sessionList->GetCount() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        list.Result();
    }
    ASSERT_EQ(list.sessionList->GetCount(), 1);
    test::ClickOn(*screen, 520, 80); // JOIN GAME
    screen->namePage->playerNameBox->TypeText("Bob");
    test::ClickOn(*screen, 560, 370); // NEXT
    ASSERT_EQ(Page(), kLobbyPageId);

    // Host and joiner share this process's globals. The values are set, sent and then zeroed, so
    // what is found in them later must have come through the message.
    theMissionNumber = 1000;
    theMapNumber = 3;
    theStartCornerIndex = 6;
    theNetworkStartUnits = 4;
    theStartMoney = 7000;
    theGameSpeed = -2;
    ASSERT_EQ(host.SendGameSettings(), 0);
    theMissionNumber = theMapNumber = theStartCornerIndex = theNetworkStartUnits = theStartMoney = 0;
    theGameSpeed = 0;
    for (int i = 0; i < 300 && Page() != kWaitingPageId; ++i) {
        std::this_thread::sleep_for(10ms);
        test::RunFrame(*screen);
    }
    ASSERT_EQ(Page(), kWaitingPageId);
    EXPECT_EQ(theMapNumber, 3);
    EXPECT_EQ(theStartCornerIndex, 6);
    EXPECT_EQ(theNetworkStartUnits, 4);
    EXPECT_EQ(theStartMoney, 7000);
    // The host's speed arrives as the requested speed and not in theGameSpeed itself.
    EXPECT_EQ(theRequestedGameSpeed, -2);
    // Five frames are more than the count-down of two needs; the loop stops as soon as the request
    // appears.
    for (int i = 0; i < 5 && theStateRequest.type == 0; ++i) {
        test::RunFrame(*screen);
    }
    EXPECT_EQ(theStateRequest.type, 14);
    ASSERT_EQ(thePlayerList->GetCount(), 2);
    // The cast gives null for a player of another class, so the checks below also prove that both
    // were made as network players.
    auto* ann = dynamic_cast<NetworkPlayerClass*>(thePlayerList->FindPlayerByNetId(1));
    auto* bob = dynamic_cast<NetworkPlayerClass*>(thePlayerList->FindPlayerByNetId(2));
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    // The flag is seen from this machine: Ann plays on the host and is remote, Bob is the local
    // player.
    EXPECT_EQ(ann->localFlag, 0);
    EXPECT_EQ(bob->localFlag, 1);
    ASSERT_NE(theTurnBundle, nullptr);
    EXPECT_NE(theTurnBundle->FindEntry(1), nullptr);
    EXPECT_NE(theTurnBundle->FindEntry(2), nullptr);
    // The receive thread stops first, so that no message can reach the bundle or the game objects
    // while they are being deleted.
    theNetworkSession->StopReceiveThread();
    delete theTurnBundle;
    theTurnBundle = nullptr;
    DeleteNetworkGameObjects();
}

// JOIN GAME on a session of seven players is refused, and "Full Players" is shown for the
// ten Result calls after it; on a session of six the joiner goes on to the name page.
TEST_F(SetUpTest, JoinGameOnAFullSessionShowsFullPlayersForTenResults)
{
    test::FrontEndScene scene;
    const uint16_t port = test::FreeUdpPort();
    test::ScopedEnv portEnv("TARNVALE_NET_PORT", std::to_string(port));
    const std::string where = "127.0.0.1:" + std::to_string(port);
    const platform::NetAddress address(platform::NetProvider::Internet, where);
    std::vector<std::unique_ptr<test::NetMachine>> machines;
    // The first machine hosts and the other six look for its session and join it. Each makes one
    // player, which gives the seven.
    for (int i = 0; i < 7; ++i) {
        machines.push_back(std::make_unique<test::NetMachine>());
        test::NetMachine& m = *machines.back();
        ASSERT_EQ(m.session.InitializeConnection(address), 0);
        if (i == 0) {
            ASSERT_EQ(m.session.Host("Full"), 0);
        } else {
            std::vector<platform::NetSessionInfo> sessions;
            ASSERT_EQ(m.session.EnumSessions(200, sessions), 0);
            ASSERT_FALSE(sessions.empty());
            ASSERT_EQ(m.session.Join(sessions[0].instance), 0);
        }
        ASSERT_EQ(m.session.CreatePlayer("P" + std::to_string(i), m.id), 0);
    }
    Show(screen->tcpIpPage.get());
    screen->tcpIpPage->addressBox->TypeText(where);
    screen->sessionListPage->periodMs = 20;
    screen->HandlePageResult(1);
    IpxSessionPageClass& list = *screen->sessionListPage;
    for (int i = 0; i < 300 && list.sessionList->GetCount() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        list.Result();
    }
    ASSERT_EQ(list.sessionList->GetCount(), 1);
    test::ClickOn(*screen, 520, 80); // JOIN GAME
    EXPECT_EQ(Page(), kSessionListPageId);
    EXPECT_EQ(list.fullCount, 1);
    // The click leaves the count at 1. It must be non-zero before each of the ten calls and return
    // to 0 with the tenth.
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(list.fullCount, 0) << i;
        list.Result();
    }
    EXPECT_EQ(list.fullCount, 0);
    // One leaves: six players may be joined.
    machines.back()->session.DestroyPlayer(machines.back()->id);
    machines.pop_back();
    // One second in all, against a refresh period of 20 ms, gives the list time to learn the lower
    // player count before the second click.
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(10ms);
        list.Result();
    }
    test::ClickOn(*screen, 520, 80); // JOIN GAME
    EXPECT_EQ(Page(), kNamePageId);
    theNetworkSession->StopReceiveThread();
}

} // namespace

namespace {

// --- The history files ---

TEST_F(SetUpTest, TheHistoriesAreReadWhenTheScreenIsMadeAndWrittenWhenItGoes)
{
    ModemPageClass& modem = *screen->modemPage;
    // "555" comes twice, so four additions leave three rows.
    for (const char* number : {"555", "0123456", "555", "99"}) {
        modem.history->AddString(number);
    }
    EXPECT_EQ(modem.history->GetRowCount(), 3) << "a number already there is not added again";
    screen.reset();
    // The file holds 2 bytes once, 4 more for each number, and the digits themselves: 2 + 12 + 3 +
    // 7 + 2 = 26.
    EXPECT_EQ(scratch.Read("modem.cfg").size(), 2u + 3u * 4u + 3u + 7u + 2u);
    EXPECT_EQ(scratch.Read("tcpip.cfg").size(), 0u) << "an empty history is an empty file";

    screen = std::make_unique<NetworkSetUpScreenClass>(scratch.File("modem.cfg"), scratch.File("tcpip.cfg"));
    ASSERT_EQ(screen->modemPage->history->GetRowCount(), 3);
    // The order of entry survives the file, and so does the leading zero, since numbers are kept
    // as text.
    EXPECT_EQ(screen->modemPage->history->GetRow(1)->caption, "0123456");
    EXPECT_EQ(screen->tcpIpPage->history->GetRowCount(), 0);
}

TEST_F(SetUpTest, EnterOnTheModemPageKeepsTheNumberAndDialsNot)
{
    test::FrontEndScene scene;
    test::ScopedGlobal<int32_t> charCode(theCharCode, 0);
    ModemPageClass& modem = *screen->modemPage;
    // The box takes characters only while it has the focus, which is given here without a click.
    modem.phoneBox->focus = 1;
    // One character a frame, as the main window hands them out.
    for (const char c : std::string("4711\r")) {
        theCharCode = static_cast<uint8_t>(c);
        // Each call uses up one character. The carriage return also gives kPageIdle, so entering
        // the number adds it to the history without leaving the page.
        EXPECT_EQ(modem.Result(), kPageIdle);
    }
    ASSERT_EQ(modem.history->GetRowCount(), 1);
    EXPECT_EQ(modem.history->GetRow(0)->caption, "4711");
}

} // namespace
