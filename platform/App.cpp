// The window, the event pump and idle loop, message boxes and the quit request, on SDL2.
#include "platform/App.h"

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Video.h"
#include "platform/detail/InputEvents.h"
#include "platform/detail/KeyTable.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

std::function<void(const std::string&)> theMessageBoxHandler;
std::function<void(bool)> theActivationHandler;
std::function<void()> theCloseHandler;
bool theQuitPosted = false;
int theQuitCode = 0;
SDL_Window* theWindow = nullptr;
bool theActive = true;
uint32_t theFrameNumber = 0;
// The idle loop's pace: one pass per refresh of the display, unless TARNVALE_UNPACED=1.
bool thePaced = true;
uint64_t theRefreshMicroseconds = 1000000 / 60;
uint32_t theFrameLimit = 0;
std::deque<EventRecord> theEvents;

// A request to quit from outside (SIGINT, SIGTERM, SIGHUP): set by the signal handler, turned
// into the window's close by the next pump.
volatile sig_atomic_t theTerminationRequested = 0;
bool theTerminationDelivered = false;
// The process group of the message box on screen, 0 while none is.
volatile sig_atomic_t theBoxGroup = 0;

// A message box runs in a process of its own, the executable started again with its text in
// this variable, so that a request to quit can end it: a box shown in this process would
// keep the process waiting for its button whatever signal came.
constexpr const char* kBoxTextVariable = "TARNVALE_MESSAGE_BOX";
// The window the box belongs to (an X11 window id), so that it shows above the game.
constexpr const char* kBoxParentVariable = "TARNVALE_MESSAGE_BOX_PARENT";

void OnTerminationSignal(int signal)
{
    // A second request ends the process at once, whatever it is waiting for.
    if (theTerminationRequested) {
        _exit(128 + signal);
    }
    theTerminationRequested = 1;
    const pid_t group = static_cast<pid_t>(theBoxGroup);
    if (group > 0) {
        kill(-group, SIGKILL);
    }
}

void InstallTerminationHandlers()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // SDL's own handlers would only queue a quit, which no box in front of the loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

// The box process: shows the box of its variable above the given window and ends. Runs
// before main, in any executable of the platform layer that is started so.
bool RunBoxProcessWhenAsked()
{
    const char* text = std::getenv(kBoxTextVariable);
    if (!text) {
        return false;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Window* parent = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (const char* window = std::getenv(kBoxParentVariable)) {
            parent = SDL_CreateWindowFrom(reinterpret_cast<void*>(std::strtoull(window, nullptr, 10)));
        }
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tarnvale", text, parent);
    _exit(0);
}

const bool theBoxProcess = RunBoxProcessWhenAsked();

// Shows the box in its own process group and waits for it; a request to quit kills the
// group (the box's process and any it started). False when no such process could be made.
bool RunBoxProcess(const std::string& text)
{
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "TARNVALE_MESSAGE_BOX", std::strlen("TARNVALE_MESSAGE_BOX")) != 0) {
            entries.emplace_back(*e);
        }
    }
    entries.push_back(std::string(kBoxTextVariable) + "=" + text);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (theWindow && SDL_GetWindowWMInfo(theWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        entries.push_back(std::string(kBoxParentVariable) + "=" +
                          std::to_string(static_cast<unsigned long long>(info.info.x11.window)));
    }
    std::vector<char*> envp;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    char name[] = "tarnvale";
    char* argv[] = {name, nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execve("/proc/self/exe", argv, envp.data());
        _exit(127);
    }
    if (pid < 0) {
        return false;
    }
    setpgid(pid, pid);
    theBoxGroup = pid;
    // A request that came while the box was being started.
    if (theTerminationRequested) {
        kill(-pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    theBoxGroup = 0;
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

bool DriverIsHeadless()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0;
}

int32_t SdlButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// The character a key gives, as the window system's WM_CHAR would: 0 for none.
int32_t CharacterOf(const detail::KeyInfo& key, uint16_t mod)
{
    if (mod & KMOD_ALT) {
        return 0;
    }
    const bool letter = key.plain >= 'a' && key.plain <= 'z';
    if (mod & KMOD_CTRL) {
        return letter ? key.plain - 'a' + 1 : 0;
    }
    const bool shift = (mod & KMOD_SHIFT) != 0;
    if (letter) {
        return static_cast<uint8_t>(shift != ((mod & KMOD_CAPS) != 0) ? key.shifted : key.plain);
    }
    return static_cast<uint8_t>(shift ? key.shifted : key.plain);
}

void Translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        theEvents.push_back(EventRecord{EventKind::Close});
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            theEvents.push_back(EventRecord{EventKind::Activation, 1});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            theEvents.push_back(EventRecord{EventKind::Activation, 0});
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && IsVideoOpen()) {
            PresentFront();
        }
        break;
    case SDL_MOUSEMOTION:
        theEvents.push_back(EventRecord{EventKind::MouseMotion, e.motion.xrel, e.motion.yrel});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int32_t b = SdlButton(e.button.button); b >= 0) {
            theEvents.push_back(
                EventRecord{EventKind::MouseButton, b, e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const detail::KeyInfo* key = detail::FindKeyByScancode(e.key.keysym.scancode)) {
            if (e.type == SDL_KEYUP) {
                theEvents.push_back(EventRecord{EventKind::KeyUp, key->vk});
                break;
            }
            const int32_t flags = key->scan | (key->extended ? 0x100 : 0) | (e.key.repeat ? 0x4000 : 0);
            theEvents.push_back(EventRecord{EventKind::KeyDown, key->vk, 1, flags});
            if (int32_t c = CharacterOf(*key, e.key.keysym.mod)) {
                theEvents.push_back(EventRecord{EventKind::Char, c, 1, flags});
            }
        }
        break;
    default:
        break;
    }
}

void Dispatch(const EventRecord& r)
{
    switch (r.kind) {
    case EventKind::MouseMotion:
        detail::InputMouseMotion(r.a, r.b);
        break;
    case EventKind::MouseButton:
        detail::InputMouseButton(r.a, r.b != 0);
        break;
    case EventKind::KeyDown:
        detail::InputKeyDown(r.a, r.b, r.c);
        break;
    case EventKind::KeyUp:
        detail::InputKeyUp(r.a);
        break;
    case EventKind::Char:
        detail::InputChar(r.a, r.b, r.c);
        break;
    case EventKind::Activation: {
        const bool active = r.a != 0;
        if (active != theActive) {
            theActive = active;
            detail::InputActivation(active);
            if (theActivationHandler) {
                theActivationHandler(active);
            }
        }
        break;
    }
    case EventKind::Close:
        if (theCloseHandler) {
            theCloseHandler();
        } else {
            PostQuit(0);
        }
        break;
    }
}

// A pass whose presents did not wait for the vertical blank (none presented, or the
// display does not wait) waits out the rest of the display's refresh period itself, so an
// idle game does not hold a whole core.
void PaceToRefresh(uint64_t passStart)
{
    const uint64_t waited = TakePresentWait();
    if (!thePaced || waited >= 1000) {
        return;
    }
    const uint64_t elapsed =
        (SDL_GetPerformanceCounter() - passStart) * 1000000 / SDL_GetPerformanceFrequency();
    if (elapsed < theRefreshMicroseconds) {
        std::this_thread::sleep_for(std::chrono::microseconds(theRefreshMicroseconds - elapsed));
    }
}

uint32_t ReadFrameLimit()
{
    const char* text = std::getenv("TARNVALE_FRAMES");
    if (!text || !text[0]) {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long frames = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || text[0] == '-' || text[0] == '+' || frames == 0 ||
        frames > UINT32_MAX) {
        std::fprintf(stderr, "Tarnvale: TARNVALE_FRAMES must be a whole number of frames from 1 to %u: %s\n",
                     static_cast<unsigned>(UINT32_MAX), text);
        return 0;
    }
    return static_cast<uint32_t>(frames);
}

} // namespace

std::string TestScreenName()
{
    const char* name = std::getenv("TARNVALE_TEST_SCREEN");
    return name ? name : "";
}

int32_t TestStartCorner()
{
    const char* text = std::getenv("TARNVALE_START_CORNER");
    if (!text || text[0] < '0' || text[0] > '7' || text[1] != '\0') {
        return -1;
    }
    return text[0] - '0';
}

bool CreateMainWindow()
{
    if (theWindow) {
        return true;
    }
    // Read also when no window can be made, so a test run still ends.
    theFrameLimit = ReadFrameLimit();
    const char* unpaced = std::getenv("TARNVALE_UNPACED");
    thePaced = !(unpaced && std::strcmp(unpaced, "1") == 0);
    InstallTerminationHandlers();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Tarnvale: no video: %s\n", SDL_GetError());
        return false;
    }
    const Uint32 flags = DriverIsHeadless() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    theWindow = SDL_CreateWindow("Tarnvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, flags);
    if (!theWindow) {
        std::fprintf(stderr, "Tarnvale: no window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The game composes Hangul from plain characters itself.
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(theWindow);
    const int refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
    theRefreshMicroseconds = 1000000 / static_cast<uint64_t>(refresh);
    theActive = true;
    theFrameNumber = 0;
    theEvents.clear();
    detail::LoadScriptFromEnvironment();
    return true;
}

void DestroyMainWindow()
{
    if (!theWindow) {
        return;
    }
    CloseVideo();
    CloseMouse();
    SDL_DestroyWindow(theWindow);
    theWindow = nullptr;
    theEvents.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowHandle MainWindow()
{
    return reinterpret_cast<WindowHandle>(theWindow);
}

bool IsHeadless()
{
    return !theWindow || DriverIsHeadless();
}

void MinimizeWindow()
{
    if (theWindow) {
        SDL_MinimizeWindow(theWindow);
    }
}

void ShowSystemCursor(bool show)
{
    if (theWindow) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Beep()
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

bool IsActive()
{
    return theActive;
}

void SetActivationHandler(std::function<void(bool)> handler)
{
    theActivationHandler = std::move(handler);
}

void SetCloseHandler(std::function<void()> handler)
{
    theCloseHandler = std::move(handler);
}

void PostEvent(const EventRecord& record)
{
    theEvents.push_back(record);
}

void PumpEvents()
{
    if (theTerminationRequested && !theTerminationDelivered) {
        theTerminationDelivered = true;
        theEvents.push_back(EventRecord{EventKind::Close});
    }
    if (theWindow) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Translate(e);
        }
    }
    detail::PostScriptedEvents(theFrameNumber + 1);
    // Handlers may post further records; they are dispatched in the same pass.
    while (!theEvents.empty()) {
        EventRecord r = theEvents.front();
        theEvents.pop_front();
        Dispatch(r);
    }
}

bool RunIdleStep(const std::function<void()>& frame)
{
    const uint64_t start = SDL_GetPerformanceCounter();
    PumpEvents();
    if (IsQuitPosted()) {
        return false;
    }
    if (!theActive) {
        if (theWindow) {
            SDL_WaitEventTimeout(nullptr, 50);
        } else {
            SleepMilliseconds(50);
        }
        return !IsQuitPosted();
    }
    ++theFrameNumber;
    if (frame) {
        frame();
    }
    RunCadence();
    PaceToRefresh(start);
    return !IsQuitPosted();
}

uint32_t FrameNumber()
{
    return theFrameNumber;
}

uint32_t FrameLimit()
{
    return theFrameLimit;
}

void SetFrameLimit(uint32_t frames)
{
    theFrameLimit = frames;
}

void ShowMessageBox(const std::string& text)
{
    if (theMessageBoxHandler) {
        theMessageBoxHandler(text);
        return;
    }
    std::fprintf(stderr, "Tarnvale: %s\n", text.c_str());
    // No box outlives a request to quit, nor starts after one.
    if (theTerminationRequested || !SDL_WasInit(SDL_INIT_VIDEO) || DriverIsHeadless()) {
        return;
    }
    if (!RunBoxProcess(text)) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tarnvale", text.c_str(), theWindow);
    }
}

void SetMessageBoxHandler(std::function<void(const std::string&)> handler)
{
    theMessageBoxHandler = std::move(handler);
}

void PostQuit(int exitCode)
{
    if (!theQuitPosted) {
        theQuitPosted = true;
        theQuitCode = exitCode;
    }
}

bool IsQuitPosted()
{
    return theQuitPosted;
}

bool IsQuitRequested()
{
    return theQuitPosted || theTerminationRequested != 0;
}

int QuitExitCode()
{
    return theQuitCode;
}

void ClearQuit()
{
    theQuitPosted = false;
    theQuitCode = 0;
}

} // namespace platform
