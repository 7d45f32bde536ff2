// Application services: the one window, the event pump and the idle loop, modal message
// boxes and the quit request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The main window, opaque to the game.
struct WindowTag;
using WindowHandle = WindowTag*;

// One plain event record. The pump turns what the window system reports into these and
// puts them into one queue together with the scripted input (TARNVALE_INPUT, see
// platform/Input.h); the queue is then dispatched in order.
enum class EventKind : int32_t {
    MouseMotion = 1, // a = dx, b = dy in screen pixels
    MouseButton = 2, // a = button (0 left, 1 right, 2 middle), b = 1 down / 0 up
    KeyDown = 3,     // a = virtual key, b = repeat count, c = key flags (KeyRecord)
    KeyUp = 4,       // a = virtual key
    Char = 5,        // a = character code, b = repeat count, c = key flags
    Activation = 6,  // a = 1 regained, 0 lost
    Close = 7,       // the window's close button
};
struct EventRecord {
    EventKind kind;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// Creates the one window, "Tarnvale", 640 x 480 logical pixels: desktop full screen, scaled
// with nearest filtering and letterboxed, the system cursor hidden, text input and IME off;
// a plain 640 x 480 window on SDL's dummy and offscreen drivers. Loads TARNVALE_INPUT and
// TARNVALE_FRAMES. False
// (with the reason on stderr) when no window can be made.
bool CreateMainWindow();
void DestroyMainWindow();
// The window, or null before CreateMainWindow.
WindowHandle MainWindow();
// True on the dummy and offscreen drivers (no screen to show anything on).
bool IsHeadless();
void MinimizeWindow();
void ShowSystemCursor(bool show);
// The system's alert sound: the terminal bell on stderr, the one alert a bare window has.
void Beep();

// The activation state: 1 after creation, then what the last Activation record said.
bool IsActive();
// Called for each change of activation (not for repeated reports of the same state).
void SetActivationHandler(std::function<void(bool active)> handler);
// Called for the window's close button; without a handler the close posts a quit with code 0.
void SetCloseHandler(std::function<void()> handler);

// Appends a record to the event queue; the next pump dispatches it.
void PostEvent(const EventRecord& record);
// Reads the window system's events, adds the scripted events due before the next frame and
// dispatches the queue: mouse and keys go to the input devices, activation and close to
// their handlers. A request to quit from outside (SIGINT, SIGTERM, SIGHUP; handled from
// CreateMainWindow on) arrives as the window's close.
void PumpEvents();
// One pass of the idle loop: pumps the events; while the window is active runs `frame`
// once, counts it and runs the 40 ms cadence; while inactive waits for the next event
// (at most 50 ms) without running a frame. A pass whose presents did not wait for the
// vertical blank (it presented nothing, or the display does not wait) sleeps out the rest
// of the display's refresh period (60 Hz when the display does not say), so the loop runs
// at about the refresh rate either way; TARNVALE_UNPACED=1 keeps it from pacing. False once
// a quit is posted.
bool RunIdleStep(const std::function<void()>& frame);
// Frames run so far (the first frame is 1): passes of the idle loop with the window active.
// A frame presents a picture only when its screen draws one (the frame log has a line per
// present, several in a frame that runs a fade).
uint32_t FrameNumber();
// The test hook TARNVALE_FRAMES=N, read when the main window is created: the game files its
// quit request after frame N (as FrameNumber counts them). 0 when unset; a value that is not
// a whole positive number is reported on stderr and ignored.
uint32_t FrameLimit();
// Tests set the limit directly; 0 removes it.
void SetFrameLimit(uint32_t frames);
// The test hook TARNVALE_TEST_SCREEN=NAME: the name of a test screen that the game shows in
// place of its front end ("controls": a page with one of every interface control). Empty
// when unset, and then the game shows only what players see.
std::string TestScreenName();

// The test hook TARNVALE_START_CORNER=N (0 to 7): the first start corner of a skirmish in
// place of the one drawn from the clock, so a scripted game knows where each side starts.
// -1 when unset or not such a number.
int32_t TestStartCorner();

// A modal box with the text and an OK button, captioned "Tarnvale", above the window; the
// text goes to stderr too, and only there when there is no display (while a handler is set,
// to the handler only). The box is a process of its own that a request to quit (SIGINT,
// SIGTERM, SIGHUP) ends at once; after such a request no box is shown, and a second request
// ends the process itself at once.
void ShowMessageBox(const std::string& text);
// Tests record message boxes instead of showing them; an empty handler restores the box.
void SetMessageBoxHandler(std::function<void(const std::string&)> handler);

// Files the quit request with the process exit code; the event loop ends when it sees it.
void PostQuit(int exitCode);
bool IsQuitPosted();
// A quit posted, or a request to quit from outside that the next pass of the event loop turns
// into the window's close: waits inside a frame (a network game's turn) end on either.
bool IsQuitRequested();
int QuitExitCode();
// Forgets a posted quit (tests run several start-ups in one process).
void ClearQuit();

} // namespace platform
