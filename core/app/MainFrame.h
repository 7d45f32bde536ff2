// The main window: the start-up step (settings file, free-space test, game core), the
// settings write-back, activation loss and regain, the music's end notice, the window's
// private messages and shut-down.
#pragma once

#include "platform/App.h"

#include <cstdint>
#include <deque>
#include <string>

class GameCoreClass;

// The window's private messages.
constexpr int32_t kMessageCoreReady = 0x403;    // WM_USER+3: frames may run
constexpr int32_t kMessageSaveAndClose = 0x404; // WM_USER+4: the quit request's road out
constexpr int32_t kMessageClose = 0x0010;       // WM_CLOSE

// Start-up refuses an installation folder with less room than this.
constexpr int64_t kRequiredFreeBytes = 70000000;

class MainFrameClass {
public:
    // Creates the window, "Tarnvale", 640 x 480 without a system cursor.
    MainFrameClass();
    // Shuts down whatever the close has not (a quit posted by a failure ends the loop
    // without a close).
    ~MainFrameClass();
    MainFrameClass(const MainFrameClass&) = delete;
    MainFrameClass& operator=(const MainFrameClass&) = delete;

    // The settings, the free-space test, the check of the installation's files, the
    // settings written back, the game core; then the core-ready message. A failure shows
    // its message, writes nothing back and posts the quit with code 16. Returns 0 in every
    // case.
    int StartUp();
    // One game frame, then the quit request's road out when it is pending.
    void OnGameIdle();
    // Reads "tarncfg.ini" (absent keys and an absent file give the defaults; the folders
    // whole, however long) and normalises "TargetDir" in memory. Returns 1.
    static int LoadSettings();
    // What the start-up writes back once its checks have passed: "FirstGamePlay" 1, and
    // "TargetDir" when the load normalised it. A file that cannot be written is reported on
    // stderr, once a run, and the game goes on.
    static void WriteStartUpSettings();
    // Writes every numeric setting back under its own key, then "FirstGamePlay" 1.
    static int SaveSettings();
    static void WriteProfileInt(const char* section, const char* key, int32_t value, const std::string& path);
    // Where the settings file lives: the XDG config folder, standing in for the Windows one.
    static std::string SettingsPath();

    // Posts a private message; DispatchMessages delivers it in the next pass of the loop.
    void PostMessage(int32_t message);
    // Delivers the posted messages in order.
    void DispatchMessages();
    // The message handlers.
    void OnActivateApp(int32_t active, uint32_t threadId);
    int OnCoreReady();
    int OnSaveAndClose();
    int OnMciNotify(int32_t notifyCode);
    void OnClose();

    // 1 after construction, then the activation state last reported.
    int32_t activeFlag = 1;
    // Owned; absent until the start-up step creates it and again after the close.
    GameCoreClass* gameCore = nullptr;
    // 1 once the close has destroyed the window.
    int32_t destroyed = 0;

private:
    void ShutDown();

    std::deque<int32_t> posted_;
};

// The application's instance handle, given to the input devices; any non-null value.
extern const void* theInstanceHandle;
extern platform::WindowHandle theMainWindowHandle;

// A zero-filled copy of the string with its terminating zero, in a block of its length + 1
// bytes that the caller owns and releases with std::free (the network session's buffers).
char* CopyStringToGlobal(const std::string& text);

// 1 while the main window is active (the cursor tick reads it).
int IsMainWindowActive();

// The free-space query on a native path: free bytes, or -1 when it fails. Tests stand in
// for the file system here.
using FreeBytesQuery = int64_t (*)(const std::string& nativePath);
extern FreeBytesQuery theFreeBytesQuery;
