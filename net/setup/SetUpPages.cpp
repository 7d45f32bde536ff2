// The connection, name and address pages.
#include "net/setup/SetUpPages.h"

#include "core/Globals.h"
#include "data/HistoryFile.h"
#include "frontend/detail/PageTools.h"
#include "media/FontManager.h"
#include "net/session/NetworkSession.h"
#include "ui/ChoiceList.h"
#include "ui/EditBox.h"
#include "ui/ListBox.h"
#include "ui/TextButton.h"

namespace {

using frontend::DrawMenuPicture;
using frontend::IsHovered;

// Runs the set-up pages that lead to a session: choosing a connection kind, entering a phone
// number, serial settings or an address, and naming the session and player. Each page's Result
// polls its controls, applies side effects to theNetworkSession or to its own lists, and returns a
// small code for the screen that owns the page; Draw only paints. The pages share the global
// session, so its state, such as hostFlag, decides what a page allows. The modem and TCP/IP pages
// inherit a history that lives from constructor to destructor, and the serial page carries its
// choices in global settings the same way.
constexpr int32_t kEnumTries = 5;
constexpr int32_t kNormalText = 119;

// A button lit at its fixed place, unlit at its own.
void DrawButton(const TextButtonClass& button, int32_t row, int32_t lit, int32_t unlit, int32_t litX,
                int32_t litY)
{
    // The lit picture's place comes from the caller because it need not match the button's own.
    // The modem page's Answer button sits at (504, 310), but its lit picture is drawn at (504,
    // 309). In both cases button.value picks the picture.
    if (IsHovered(button)) {
        DrawMenuPicture(row, lit, button.value, litX, litY);
    } else {
        DrawMenuPicture(row, unlit, button.value, button.x, button.y);
    }
}

} // namespace

const char* ConnectionCaption(platform::NetProvider provider)
{
    switch (provider) {
    case platform::NetProvider::LocalNetwork:
        return "IPX Connection For DirectPlay";
    case platform::NetProvider::Internet:
        return "TCP/IP Connection For DirectPlay";
    case platform::NetProvider::Modem:
        return "Modem Connection For DirectPlay";
    case platform::NetProvider::Serial:
        return "Serial Connection For DirectPlay";
    }
    // Reached for a kind outside the four cases. The result is empty but never null, because
    // AddConnection builds a std::string from it and tests that for emptiness.
    return "";
}

// --- ConnectionPageClass ---

ConnectionPageClass::ConnectionPageClass()
    : MenuPageClass(kConnectionPageId), connectionList(std::make_unique<ChoiceListClass>(190, 257, 270, 25)),
      okButton(std::make_unique<TextButtonClass>(0, "OK", 536, 353, 59, 31, 0)),
      cancelButton(std::make_unique<TextButtonClass>(0, "CANCEL", 518, 392, 89, 27, 1))
{
}

// Defaulted here because the header only forward-declares the control classes, and unique_ptr
// needs the complete types to delete them.
ConnectionPageClass::~ConnectionPageClass() = default;

int ConnectionPageClass::EnumConnections()
{
    // The session is created without an address, just to be able to list the kinds. A nonzero
    // answer from CreateDirectPlay means failure, and then the row list is left untouched.
    if (!theNetworkSession || theNetworkSession->CreateDirectPlay(nullptr) != 0) {
        return 0;
    }
    for (int32_t attempt = 0;; ++attempt) {
        // A fresh vector for each try, so a failed try cannot leave partial results behind for the
        // next one.
        std::vector<platform::NetProvider> providers;
        if (theNetworkSession->EnumConnections(providers) == 0) {
            for (platform::NetProvider provider : providers) {
                AddConnection(provider);
            }
            break;
        }
        connectionList->Clear();
        // attempt counts from 0, so the fifth failure (attempt 4, 4 + 1 = 5) gives up. There is no
        // pause between tries.
        if (attempt + 1 >= kEnumTries) {
            return 0;
        }
    }
    // Selecting the first row lets OK work without a click on the list. A listing that succeeds
    // but names no known kind still returns 1; SelectedKind then finds no row and gives 0.
    connectionList->Select(0);
    return 1;
}

void ConnectionPageClass::AddConnection(platform::NetProvider provider)
{
    const std::string caption = ConnectionCaption(provider);
    // The empty caption is the filter: a kind without a caption gets no row. For the others the
    // kind travels as the row's data, which SelectedKind and Draw read back as value, so neither
    // depends on the row's position.
    if (!caption.empty()) {
        connectionList->AddItemWithData(caption, nullptr, static_cast<int16_t>(provider));
    }
}

int32_t ConnectionPageClass::SelectedKind() const
{
    const TextButtonClass* row = connectionList->FindItem(connectionList->GetSelectedId());
    return row ? row->value : 0;
}

int16_t ConnectionPageClass::Result()
{
    connectionList->Update();
    if (okButton->IsClicked()) {
        if (theNetworkSession) {
            // Any earlier connection is dropped before CreateLobby starts a new one. This happens
            // on every OK click, even when no valid kind is selected and the page stays idle.
            theNetworkSession->Disconnect();
        }
        const int32_t kind = SelectedKind();
        if (kind >= 1 && kind <= 4) {
            // The conditional covers the whole && expression, so a missing session gives 9 just as
            // a failed CreateLobby does.
            return theNetworkSession && theNetworkSession->CreateLobby() == 0 ? 1 : 9;
        }
        return kPageIdle;
    }
    if (cancelButton->IsClicked()) {
        return 2;
    }
    return kPageIdle;
}

void ConnectionPageClass::Draw()
{
    DrawMenuPicture(0, 0, 0, 0, 0);
    DrawButton(*okButton, 9, 2, 1, 536, 353);
    DrawButton(*cancelButton, 9, 2, 1, 518, 392);
    DrawMenuPicture(9, 0, 0, 252, 191);
    // The art shows the captions: each row's picture is chosen by its kind, so a missing
    // provider never shifts the captions; the place is the row's.
    static constexpr int32_t kRowX[] = {203, 189, 189, 196};
    // Indexed by place, the running position in the list, while the picture is indexed by value -
    // 1. If only kinds 1 and 3 are listed, picture 0 goes to (203, 246) and picture 2 to (189,
    // 275).
    static constexpr int32_t kRowY[] = {246, 275, 303, 330};
    int32_t place = 0;
    for (ObjectBaseClass* item : connectionList->items) {
        const auto* row = static_cast<const TextButtonClass*>(item);
        // The place tables have four entries; further rows are not drawn, which keeps the index in
        // range.
        if (place >= 4) {
            break;
        }
        const int32_t selected = row->id == connectionList->GetSelectedId() ? 1 : 0;
        DrawMenuPicture(21, selected, row->value - 1, kRowX[place], kRowY[place]);
        ++place;
    }
}

// --- NamePageClass ---

NamePageClass::NamePageClass()
    : MenuPageClass(kNamePageId),
      sessionNameBox(std::make_unique<EditBoxClass>(244, 276, 154, 20, 10, 0, 1, 0)),
      playerNameBox(std::make_unique<EditBoxClass>(244, 339, 154, 20, 10, 0, 1, 0)),
      nextButton(std::make_unique<TextButtonClass>(0, "NEXT ", 533, 358, 60, 25, 0)),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", 517, 391, 85, 27, 1))
{
}

NamePageClass::~NamePageClass() = default;

void NamePageClass::Update()
{
    // Whether the player hosts is read from the session on every call, so the page keeps no mode
    // of its own that could go stale.
    if (theNetworkSession && theNetworkSession->hostFlag == 1) {
        sessionNameBox->HandleKeys();
    }
    playerNameBox->HandleKeys();
}

int16_t NamePageClass::Result()
{
    const bool host = theNetworkSession && theNetworkSession->hostFlag == 1;
    // Focus is moved by hand: taking it for one box clears it on the other, so typed keys reach a
    // single box. A joiner's click on the session box is ignored, and a click elsewhere leaves the
    // focus as it was.
    if (host && sessionNameBox->IsClicked()) {
        playerNameBox->focus = 0;
        sessionNameBox->focus = 1;
    }
    if (playerNameBox->IsClicked()) {
        sessionNameBox->focus = 0;
        playerNameBox->focus = 1;
    }
    if (nextButton->IsClicked()) {
        if (!theNetworkSession) {
            return kPageIdle;
        }
        // The text is stored in the session before it is tested. An empty session name therefore
        // overwrites the stored one and stops here, leaving the stored player name alone. A joiner
        // passes the same test, so the session box must hold a name before NEXT can work.
        theNetworkSession->sessionName = sessionNameBox->GetText();
        if (theNetworkSession->sessionName.empty()) {
            return kPageIdle;
        }
        theNetworkSession->playerName = playerNameBox->GetText();
        if (theNetworkSession->playerName.empty()) {
            return kPageIdle;
        }
        // A joiner is matched by joinGuid, not by the name, so joinGuid must be set before NEXT is
        // clicked. A host opens a session under the name just stored.
        const int32_t opened = host ? theNetworkSession->HostSession(theNetworkSession->sessionName)
                                    : theNetworkSession->JoinSession(&joinGuid);
        if (opened != 0) {
            return 9;
        }
        // The id is needed only for the call and is dropped afterwards. The player can be created
        // only once the session is open, hence the order.
        uint32_t id = 0;
        return theNetworkSession->CreateLocalPlayer(id, theNetworkSession->playerName) == 0 ? 8 : 9;
    }
    if (previousButton->IsClicked()) {
        return 3;
    }
    return kPageIdle;
}

void NamePageClass::Draw()
{
    DrawMenuPicture(10, 0, 0, 0, 0);
    // Only the lit pictures are drawn here; without the mouse over a button, the background
    // picture is all that shows at its place.
    if (IsHovered(*nextButton)) {
        DrawMenuPicture(10, 3, nextButton->value, 533, 358);
    }
    if (IsHovered(*previousButton)) {
        DrawMenuPicture(10, 3, previousButton->value, 517, 391);
    }
    sessionNameBox->Draw();
    playerNameBox->Draw();
}

// --- HistoryPageClass ---

HistoryPageClass::HistoryPageClass(int16_t pageId, std::string path, std::unique_ptr<ListBoxClass> list,
                                   std::unique_ptr<EditBoxClass> edit)
    : MenuPageClass(pageId), history(std::move(list)), box(std::move(edit)), historyPath(std::move(path))
{
    std::vector<std::string> entries;
    LoadHistoryFile(historyPath, entries);
    // Rows are added in file order through AddString, the same call that adds typed entries later.
    for (const std::string& entry : entries) {
        history->AddString(entry);
    }
}

HistoryPageClass::~HistoryPageClass()
{
    // The body runs while history and historyPath still exist; members are destroyed after it. The
    // derived page's own members are already gone by now, so only the base's may be used. The
    // whole list is written, including rows added or deleted while the page was open.
    std::vector<std::string> entries;
    for (int16_t i = 0; i < history->GetRowCount(); ++i) {
        entries.push_back(history->GetRow(i)->caption);
    }
    SaveHistoryFile(historyPath, entries);
}

void HistoryPageClass::Update()
{
    // The Delete key is handled first, so Update works on the list without the removed row. The
    // edit box is not handled here: the derived pages call its HandleKeys in Result, where they
    // act on the answer.
    history->TakeDeleteKey();
    history->Update();
}

std::string HistoryPageClass::TypedOrSelected()
{
    std::string text = box->GetText();
    // Typed text wins over a selected row, matching the order in which the derived pages' Result
    // methods accept an entry.
    if (text.empty() && history->GetSelectedRow()) {
        text = history->GetSelectedRow()->caption;
    }
    return text;
}

// --- ModemPageClass ---

ModemPageClass::ModemPageClass(std::string path)
    : HistoryPageClass(kModemPageId, std::move(path),
                       std::make_unique<ListBoxClass>(227, 213, 180, 22, 417, 207, 20, 114, 6),
                       std::make_unique<EditBoxClass>(228, 328, 200, 17, 20, 0, 1, 1)),
      modemList(std::make_unique<ChoiceListClass>(85, 152, 100, 24)),
      answerButton(std::make_unique<TextButtonClass>(0, "Answer ", 504, 310, 100, 28, 0)),
      dialButton(std::make_unique<TextButtonClass>(1, "Dial up", 506, 349, 100, 28, 1)),
      previousButton(std::make_unique<TextButtonClass>(2, "Previous", 499, 381, 100, 28, 2)),
      phoneBox(box.get())
{
}

ModemPageClass::~ModemPageClass() = default;

std::string ModemPageClass::ModemName() const
{
    const TextButtonClass* item = modemList->FindItem(modemList->GetSelectedId());
    return item ? item->caption : std::string();
}

int16_t ModemPageClass::Result()
{
    // Enter only stores the number. There is no return here, so the clicks below are still checked
    // in the same call.
    if (phoneBox->HandleKeys()) {
        const std::string text = phoneBox->GetText();
        if (!text.empty()) {
            history->AddString(text);
        }
    }
    if (phoneBox->IsClicked()) {
        phoneBox->focus = 1;
    }
    if (answerButton->IsClicked()) {
        return 11;
    }
    if (dialButton->IsClicked()) {
        // 12 is returned only when PhoneNumber has a source: the text, which stays in the box, or
        // a selected row. With neither, the click falls through to the Previous test and the page
        // stays idle.
        const std::string text = phoneBox->GetText();
        if (!text.empty()) {
            history->AddString(text);
            return 12;
        }
        if (history->GetSelectedRow()) {
            return 12;
        }
    }
    return previousButton->IsClicked() ? 3 : kPageIdle;
}

void ModemPageClass::Draw()
{
    DrawMenuPicture(0, 0, 1, 0, 0);
    DrawMenuPicture(19, 0, 0, 259, 52);
    DrawMenuPicture(19, 1, 0, 50, 109);
    DrawMenuPicture(19, 1, 1, 217, 199);
    DrawButton(*answerButton, 19, 3, 2, 504, 309);
    DrawButton(*dialButton, 19, 3, 2, 506, 349);
    DrawButton(*previousButton, 19, 3, 2, 499, 381);
    const TextButtonClass* first = modemList->FindItem(0);
    if (first && theFontManager) {
        theFontManager->DrawString(82, 154, first->caption, kNormalText, 0);
    }
    phoneBox->Draw();
    history->DrawWalkerScrollbar();
}

// --- SerialPageClass ---

namespace {

constexpr const char* kComItems[] = {"Com 1", "Com 2", "Com 3", "Com 4"};
// The captions, kSpeeds and the flow tables are matched by index, and the item id is that index:
// speed id 2 shows "14400" and stands for 14400. Reordering one table means reordering its
// partner, and also changes what a stored setting selects.
constexpr const char* kSpeedItems[] = {"128000", "38400", "14400", "9600"};
constexpr const char* kFlowItems[] = {"RTSDTR FLOW", "XONXOFF FLOW", "NO FLOW", "DTR FLOW"};
constexpr uint32_t kSpeeds[] = {128000, 38400, 14400, 9600};
constexpr platform::NetFlowControl kFlows[] = {platform::NetFlowControl::RtsDtr,
                                               platform::NetFlowControl::XonXoff,
                                               platform::NetFlowControl::None, platform::NetFlowControl::Dtr};

// Taking the array by reference to exactly four items makes the compiler reject a table of another
// length. The setting is an item id, and one outside 0 to 3 leaves the list with no selection made
// here.
void FillList(ChoiceListClass& list, const char* const (&items)[4], int32_t setting)
{
    for (const char* item : items) {
        list.AddNumberedItem(item);
    }
    if (setting >= 0 && setting <= 3) {
        list.Select(static_cast<int16_t>(setting));
    }
}

// The selected id, or the first item's without a selection.
int32_t SelectedOrFirst(const ChoiceListClass& list)
{
    const int16_t id = list.GetSelectedId();
    // The result is always 0 to 3, so callers can index the four-entry tables without a check.
    return id >= 0 && id <= 3 ? id : 0;
}

} // namespace

SerialPageClass::SerialPageClass()
    : MenuPageClass(kSerialPageId), comList(std::make_unique<ChoiceListClass>(123, 149, 65, 27)),
      speedList(std::make_unique<ChoiceListClass>(273, 149, 92, 27)),
      flowList(std::make_unique<ChoiceListClass>(415, 149, 132, 27)),
      hostButton(std::make_unique<TextButtonClass>(0, "Host", 515, 313, 80, 28, 0)),
      joinButton(std::make_unique<TextButtonClass>(1, "Join", 516, 347, 80, 28, 1)),
      previousButton(std::make_unique<TextButtonClass>(2, "Previous", 497, 383, 80, 28, 2))
{
    FillList(*comList, kComItems, theComPort);
    FillList(*speedList, kSpeedItems, thePortSpeed);
    FillList(*flowList, kFlowItems, thePortControl);
}

SerialPageClass::~SerialPageClass()
{
    // The ids are stored as they are, and only when the page is destroyed. An id outside 0 to 3 is
    // kept too; FillList then selects nothing for it when the next page is built.
    theComPort = comList->GetSelectedId();
    thePortControl = flowList->GetSelectedId();
    thePortSpeed = speedList->GetSelectedId();
}

int16_t SerialPageClass::Result()
{
    // The lists are updated before the buttons are tested, so Host or Join is reported with the
    // selections already current.
    comList->Update();
    speedList->Update();
    flowList->Update();
    if (hostButton->IsClicked()) {
        return 5;
    }
    if (joinButton->IsClicked()) {
        return 7;
    }
    return previousButton->IsClicked() ? 3 : kPageIdle;
}

platform::NetComPort SerialPageClass::ComPortRecord() const
{
    platform::NetComPort record;
    // Ids start at 0 and ports at 1: "Com 3" has id 2 and gives port 3. Without a selection the
    // record gets port 1, 128000 baud and RtsDtr.
    record.port = static_cast<uint32_t>(SelectedOrFirst(*comList) + 1);
    record.baudRate = kSpeeds[SelectedOrFirst(*speedList)];
    record.stopBits = 0;
    record.parity = 0;
    record.flowControl = kFlows[SelectedOrFirst(*flowList)];
    return record;
}

void SerialPageClass::Draw()
{
    DrawMenuPicture(0, 0, 1, 0, 0);
    DrawMenuPicture(18, 0, 0, 269, 53);
    DrawMenuPicture(18, 1, 0, 107, 111);
    DrawMenuPicture(18, 1, 1, 259, 110);
    DrawMenuPicture(18, 1, 2, 403, 111);
    DrawButton(*hostButton, 18, 3, 2, 515, 313);
    DrawButton(*joinButton, 18, 3, 2, 516, 347);
    DrawButton(*previousButton, 18, 3, 2, 497, 383);
    struct Place {
        int32_t x, y;
    };
    static constexpr Place kCom[] = {{130, 155}, {132, 179}, {132, 201}, {132, 223}};
    static constexpr Place kSpeed[] = {{281, 154}, {280, 177}, {282, 200}, {279, 221}};
    static constexpr Place kFlow[] = {{423, 156}, {424, 179}, {424, 200}, {424, 223}};
    // The lit captions of all three lists share one picture set, and first is where a list's group
    // of four begins. Speed id 1 gives picture 1 + 4 = 5 at (280, 177). A list without a selection
    // lights nothing, although ComPortRecord still falls back to its first item.
    const auto lit = [](const ChoiceListClass& list, const Place(&places)[4], int32_t first) {
        const int16_t id = list.GetSelectedId();
        if (id >= 0 && id <= 3) {
            DrawMenuPicture(18, 4, id + first, places[id].x, places[id].y);
        }
    };
    lit(*comList, kCom, 0);
    lit(*speedList, kSpeed, 4);
    lit(*flowList, kFlow, 8);
}

// --- TcpIpPageClass ---

TcpIpPageClass::TcpIpPageClass(std::string path)
    : HistoryPageClass(kTcpIpPageId, std::move(path),
                       std::make_unique<ListBoxClass>(227, 110, 180, 22, 420, 107, 20, 147, 6),
                       std::make_unique<EditBoxClass>(227, 300, 200, 17, 20, 0, 1, 1)),
      okButton(std::make_unique<TextButtonClass>(0, "OK", 507, 348, 66, 26, 0)),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", 501, 381, 81, 28, 1)),
      addressBox(box.get())
{
}

TcpIpPageClass::~TcpIpPageClass() = default;

int16_t TcpIpPageClass::Result()
{
    // Enter with text confirms at once, unlike on the modem page, and returns before the clicks
    // are looked at. With an empty box Enter does nothing, even if a history row is selected; only
    // OK accepts such a row.
    if (addressBox->HandleKeys()) {
        const std::string text = addressBox->GetText();
        if (!text.empty()) {
            history->AddString(text);
            return 1;
        }
    }
    if (addressBox->IsClicked()) {
        addressBox->focus = 1;
    }
    if (okButton->IsClicked()) {
        const std::string text = addressBox->GetText();
        if (!text.empty()) {
            history->AddString(text);
            return 1;
        }
        if (history->GetSelectedRow()) {
            return 1;
        }
    }
    return previousButton->IsClicked() ? 3 : kPageIdle;
}

void TcpIpPageClass::Draw()
{
    DrawMenuPicture(0, 0, 1, 0, 0);
    DrawMenuPicture(17, 0, 0, 259, 55);
    DrawMenuPicture(17, 0, 1, 218, 101);
    DrawMenuPicture(17, 0, 2, 221, 261);
    DrawButton(*okButton, 17, 2, 1, 507, 348);
    DrawButton(*previousButton, 17, 2, 1, 501, 381);
    addressBox->Draw();
    history->DrawWalkerScrollbar();
}
