// The session list page: the sessions the current connection can see, re-enumerated every
// second on a thread of its own while the page is shown, with HOST GAME and JOIN GAME. The
// window's thread never waits for an enumeration: the refresh enumerates into a list of its
// own and hands it over under the list lock; the window's thread takes it over at the start
// of its next Result, so the rows the page draws and clicks are the window thread's alone.
#pragma once

#include "platform/Net.h"
#include "ui/MenuPage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ChoiceListClass;
class TextButtonClass;

// 1 after a modem Dial up or a serial Join: HOST GAME is neither drawn nor clickable.
extern int32_t theJoinOnlyFlag;

// The refresh status.
constexpr int16_t kRefreshNone = 0;
constexpr int16_t kRefreshDone = 1;
constexpr int16_t kRefreshFailed = 100;
// The refresh period.
constexpr uint32_t kRefreshMilliseconds = 1000;
// The most players a session may hold for JOIN GAME to be accepted.
constexpr size_t kJoinablePlayers = 6;

class IpxSessionPageClass : public MenuPageClass {
public:
    IpxSessionPageClass();
    // Stops the refresh first.
    ~IpxSessionPageClass() override;

    // Rows cleared, status 0, the refresh started (a running one is stopped first).
    void StartRefreshTimer();
    // Stops and joins the refresh thread; status and full count 0.
    void StopRefreshTimer();
    // One refresh as the thread runs it: the enumeration, then the hand-over under the lock.
    // A still-connecting answer beeps and changes nothing; any other error stops the refresh
    // (status 100).
    void RefreshOnce();
    bool IsRefreshing() const { return refreshThread.joinable(); }

    // 3 PREVIOUS, 5 HOST GAME, 7 JOIN GAME accepted, 9 the enumeration failed, else 4.
    int16_t Result() override;
    void Draw() override;
    std::string GetSelectedSessionName() const;
    platform::NetGuid GetSelectedSessionGuid() const;

    int32_t fullCount = 0;
    std::atomic<int16_t> refreshStatus{kRefreshNone};
    // Times the refresh beeped for a line still connecting.
    std::atomic<int32_t> beepCount{0};
    std::unique_ptr<ChoiceListClass> sessionList;
    std::unique_ptr<TextButtonClass> hostButton;
    std::unique_ptr<TextButtonClass> joinButton;
    std::unique_ptr<TextButtonClass> previousButton;
    // The period; tests shorten it.
    uint32_t periodMs = kRefreshMilliseconds;

private:
    // Takes over the list the refresh last handed over, if any.
    void TakeRefreshedList();
    void RefreshLoop();

    std::mutex listLock;
    std::condition_variable stopSignal;
    bool stopRequested = false;
    // Guarded by listLock: the newest enumeration, and whether it is new.
    std::vector<platform::NetSessionInfo> refreshed;
    bool refreshedIsNew = false;
    std::thread refreshThread;
};
