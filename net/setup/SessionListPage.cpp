// The session list page.
#include "net/setup/SessionListPage.h"

#include "frontend/detail/PageTools.h"
#include "media/DrawPrimitives.h"
#include "net/session/NetworkSession.h"
#include "net/setup/SetUpPages.h"
#include "platform/App.h"
#include "ui/ChoiceList.h"
#include "ui/TextButton.h"

#include <chrono>

// Shows the sessions found on the current connection and lets the player host, join or go back. A
// refresh thread enumerates once per period and leaves its result under listLock; Result, called
// each frame, takes it over and rebuilds the visible list, so only the calling thread touches the
// list control. StartRefreshTimer must be called before the page is shown, and each exit through
// Result stops the thread before its code is returned.
int32_t theJoinOnlyFlag = 0;

namespace {

using frontend::DrawMenuPicture;
using frontend::IsHovered;

constexpr int32_t kRow = 12;

void DrawButton(const TextButtonClass& button, int32_t litX, int32_t litY)
{
    if (IsHovered(button)) {
        DrawMenuPicture(kRow, 2, button.value, litX, litY);
    } else {
        DrawMenuPicture(kRow, 1, button.value, button.x, button.y);
    }
}

} // namespace

IpxSessionPageClass::IpxSessionPageClass()
    : MenuPageClass(kSessionListPageId), sessionList(std::make_unique<ChoiceListClass>(270, 255, 115, 18)),
      hostButton(std::make_unique<TextButtonClass>(0, "HOST GAME", 58, 68, 120, 30, 0)),
      joinButton(std::make_unique<TextButtonClass>(0, "JOIN GAME", 469, 69, 115, 27, 1)),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", 518, 392, 86, 27, 2))
{
}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined first.
IpxSessionPageClass::~IpxSessionPageClass()
{
    StopRefreshTimer();
}

// Stopping first keeps it to one refresh thread. Rows and results of an earlier connection are
// cleared before the new thread starts, so they can't show up in the new list.
void IpxSessionPageClass::StartRefreshTimer()
{
    StopRefreshTimer();
    fullCount = 0;
    refreshStatus = kRefreshNone;
    sessionList->Clear();
    {
        std::lock_guard<std::mutex> lock(listLock);
        stopRequested = false;
        refreshed.clear();
        refreshedIsNew = false;
    }
    refreshThread = std::thread([this] { RefreshLoop(); });
}

// The flag is set under the lock so that the loop can't miss it between testing it and going to
// sleep. The lock is released before join, because the loop needs it to finish. The call waits for
// an enumeration in progress; without a thread it only resets the state.
void IpxSessionPageClass::StopRefreshTimer()
{
    if (refreshThread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(listLock);
            stopRequested = true;
        }
        stopSignal.notify_all();
        refreshThread.join();
    }
    refreshStatus = kRefreshNone;
    fullCount = 0;
}

void IpxSessionPageClass::RefreshLoop()
{
    std::unique_lock<std::mutex> lock(listLock);
    while (!stopRequested) {
        // The first enumeration waits a period, as the timer's first tick does.
        if (stopSignal.wait_for(lock, std::chrono::milliseconds(periodMs),
                                [this] { return stopRequested; })) {
            break;
        }
        // RefreshOnce takes listLock itself, and a std::mutex can't be locked twice by one thread.
        // Releasing it also lets the page take a result while a slow enumeration runs.
        lock.unlock();
        RefreshOnce();
        lock.lock();
    }
}

void IpxSessionPageClass::RefreshOnce()
{
    // A failure sticks: the loop keeps waking but enumerates no more until the status is reset by
    // a stop or start.
    if (refreshStatus == kRefreshFailed || !theNetworkSession) {
        return;
    }
    std::vector<platform::NetSessionInfo> found;
    const int32_t result = theNetworkSession->EnumSessions(0, found, 0x80);
    if (result == 0) {
        std::lock_guard<std::mutex> lock(listLock);
        // A list the page hasn't taken yet is replaced, so it sees only the newest one.
        refreshed = std::move(found);
        refreshedIsNew = true;
        refreshStatus = kRefreshDone;
    } else if (platform::IsStillConnecting(result)) {
        // Still connecting isn't a failure: the status stays as it was and the next period tries
        // again.
        ++beepCount;
        platform::Beep();
    } else {
        refreshStatus = kRefreshFailed;
    }
}

void IpxSessionPageClass::TakeRefreshedList()
{
    std::vector<platform::NetSessionInfo> sessions;
    {
        std::lock_guard<std::mutex> lock(listLock);
        if (!refreshedIsNew) {
            return;
        }
        // Swapped out under the lock and shown after it, so the refresh thread doesn't wait for
        // the list to be rebuilt.
        sessions.swap(refreshed);
        refreshedIsNew = false;
    }
    sessionList->Clear();
    for (const platform::NetSessionInfo& session : sessions) {
        auto guid = std::make_unique<DataBlock>(session.instance.begin(), session.instance.end());
        sessionList->AddItemWithData(session.name, std::move(guid),
                                     static_cast<int16_t>(sessionList->GetCount() + 1));
    }
    const int16_t count = sessionList->GetCount();
    if (count > 0) {
        const int16_t id = sessionList->GetSelectedId();
        // Keeps the selection within the new list: with 3 sessions, -1 becomes 0, 1 stays 1 and 5
        // becomes 2.
        sessionList->Select(id < 0 ? 0 : id >= count ? static_cast<int16_t>(count - 1) : id);
    }
}

int16_t IpxSessionPageClass::Result()
{
    // After a full session fullCount starts at 1, and the next ten calls ignore all input,
    // PREVIOUS included: it climbs to 10, then 11 resets it to 0.
    if (fullCount != 0) {
        if (++fullCount > 10) {
            fullCount = 0;
        }
        return kPageIdle;
    }
    // Tested before the refresh status, so the player can leave while the first enumeration is
    // still outstanding.
    if (previousButton->IsClicked()) {
        StopRefreshTimer();
        theJoinOnlyFlag = 0;
        return 3;
    }
    if (refreshStatus == kRefreshNone) {
        return kPageIdle;
    }
    if (refreshStatus == kRefreshFailed) {
        StopRefreshTimer();
        return 9;
    }
    TakeRefreshedList();
    sessionList->Update();
    if (theJoinOnlyFlag == 0 && hostButton->IsClicked()) {
        StopRefreshTimer();
        return 5;
    }
    if (joinButton->IsClicked() && sessionList->GetCount() > 0 && theNetworkSession) {
        std::vector<platform::NetPlayerInfo> players;
        const platform::NetGuid guid = GetSelectedSessionGuid();
        theNetworkSession->EnumPlayers(&guid, players, kEnumSessionPlayers);
        // Exactly kJoinablePlayers players still pass; one more shows the full note, and the
        // refresh goes on.
        if (players.size() > kJoinablePlayers) {
            fullCount = 1;
            return kPageIdle;
        }
        StopRefreshTimer();
        theJoinOnlyFlag = 0;
        return 7;
    }
    return kPageIdle;
}

void IpxSessionPageClass::Draw()
{
    DrawMenuPicture(0, 0, 0, 0, 0);
    DrawMenuPicture(kRow, 0, 0, 250, 187);
    if (sessionList->GetCount() > 0) {
        sessionList->DrawCompact();
        DrawTextFrame(260, 230, 135, 21, "CURRENT GAME");
    }
    if (refreshStatus == kRefreshNone) {
        DrawTextFrame(270, 250, 120, 21, "Updating..");
    }
    if (fullCount != 0) {
        DrawTextFrame(260, 250, 140, 21, "Full Players");
    }
    // Hidden under the same condition that makes Result ignore it.
    if (theJoinOnlyFlag == 0) {
        DrawButton(*hostButton, 58, 68);
    }
    DrawButton(*joinButton, 469, 69);
    DrawButton(*previousButton, 518, 392);
}

std::string IpxSessionPageClass::GetSelectedSessionName() const
{
    const TextButtonClass* row = sessionList->FindItem(sessionList->GetSelectedId());
    return row ? row->caption : std::string();
}

platform::NetGuid IpxSessionPageClass::GetSelectedSessionGuid() const
{
    platform::NetGuid guid{};
    const DataBlock* data = sessionList->GetItemData(sessionList->GetSelectedId());
    // The size test keeps the copy within the guid; with no selected row or data of another size,
    // the zeroed guid is returned.
    if (data && data->size() == guid.size()) {
        std::copy(data->begin(), data->end(), guid.begin());
    }
    return guid;
}
