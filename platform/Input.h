// Input devices as the game reads them: a buffered relative mouse (the system mouse of
// DirectInput), the asynchronous key state by Windows virtual-key code, the window system's
// cursor, and the queues of characters and key downs that the main window hands out one
// per frame. Everything is fed from the event records of the app's pump (platform/App.h),
// which also replays scripted input.
//
// Scripted input (TARNVALE_INPUT=FILE): a text file, one event per line,
//     <frame> <event> <arguments...>
// '#' starts a comment; blank lines are ignored; frame numbers must not decrease. An event
// of frame F is delivered by the pump right before frame F runs (frames count from 1, the
// first frame the game runs; 0 means before the first frame). Events:
//     move DX DY                      relative mouse motion in screen pixels
//     button left|right|middle down|up
//     key VK down|up                  VK: decimal, 0x hex, or a name: a letter or digit,
//                                     F1..F12, RETURN, ESCAPE, SPACE, HOME, END, LEFT, UP,
//                                     RIGHT, DOWN, SHIFT, CONTROL, MENU, HANGUL, ... (KeyTable)
//     char CODE                       one character record; CODE decimal, 0x hex, or 'c'
//     text WORD                       one character record per byte of WORD
//     activate 0|1                    the window loses or regains activation
//     close                           the window's close button
//     wait PATH                       holds the rest of the script while the file PATH is
//                                     missing (checked once a frame); the events after it
//                                     move back by the frames it held, keeping their spacing
// A key line gives the key-state change and the key-down record only; characters are
// scripted with char and text, as the window system delivers them separately.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Virtual-key codes the game tests by name.
constexpr int32_t kVkLeftButton = 0x01;
constexpr int32_t kVkRightButton = 0x02;
constexpr int32_t kVkMiddleButton = 0x04;
constexpr int32_t kVkReturn = 0x0D;
constexpr int32_t kVkShift = 0x10;
constexpr int32_t kVkControl = 0x11;
constexpr int32_t kVkMenu = 0x12;
constexpr int32_t kVkHangul = 0x15;
constexpr int32_t kVkEscape = 0x1B;
constexpr int32_t kVkHome = 0x24;

// The asynchronous key state of a virtual key: bit 15 (the value is negative) while the key
// is down, bit 0 when it went down since the previous query of the same key, which this
// query clears. 0 for codes outside 0 to 255.
int16_t GetAsyncKeyState(int32_t vk);

// The window system's cursor: the sum of all mouse motion, clamped to the 640 x 480 screen.
// False when there is no window to read it from.
bool GetCursorPos(int32_t& x, int32_t& y);

// The buffered mouse device. While acquired it records motion and button items, at most
// kMouseBufferSize (motion of one axis is added into the item of the same axis among the
// last run of motion items; when the buffer is full, new items are lost, as with the device
// the game was written for).
constexpr int kMouseBufferSize = 16;
enum MouseItemKind : int32_t {
    kMouseItemX = 0,
    kMouseItemY = 1,
    kMouseItemButton0 = 2,
    kMouseItemButton1 = 3,
    kMouseItemButton2 = 4
};
// Buttons 0 left, 1 right, 2 middle; button data 0x80 pressed, 0 released; motion data
// the distance in screen pixels.
struct MouseItem {
    int32_t kind;
    int32_t data;
};
// The immediate state: motion since the last state read, and 0x80 per held button.
struct MouseState {
    int32_t x;
    int32_t y;
    int32_t z;
    uint8_t buttons[4];
};
static_assert(sizeof(MouseState) == 16, "the mouse state is 16 bytes");

enum class MouseRead { Item, Empty, InputLost, NotAcquired };

// Creates the device (false without a window); acquiring it makes the mouse relative and
// exclusive. Acquiring fails while the window is inactive; losing activation unacquires it,
// and the next read reports InputLost once.
bool OpenMouse();
void CloseMouse();
bool AcquireMouse();
void UnacquireMouse();
bool IsMouseAcquired();
// Takes the oldest buffered item.
MouseRead ReadMouseItem(MouseItem& item);
// False (state untouched) when the device is not open or not acquired.
bool GetMouseState(MouseState& state);

// A character (WM_CHAR) or key down (WM_KEYDOWN) record: code, repeat count and key flags
// (set-1 scan code in bits 0-7, bit 8 extended key, bit 14 the key was already down).
struct KeyRecord {
    int32_t code;
    int32_t repeat;
    int32_t flags;
};
// The oldest queued record; false when none is queued. Nothing is ever dropped.
bool TakeChar(KeyRecord& record);
bool TakeKeyDown(KeyRecord& record);

// Forgets key states, queued records, the mouse buffer and the cursor (tests).
void ResetInputState();

// One line of a script, already parsed: the event is an app event record
// (platform/App.h) delivered before `frame`.
struct ScriptedEvent {
    uint32_t frame;
    int32_t kind; // an EventKind, or kScriptWait
    int32_t a;
    int32_t b;
    int32_t c;
    std::string path; // kScriptWait: the file waited for
};
// The kind of a script's wait, which the pump holds on and never posts.
constexpr int32_t kScriptWait = -1;
// Parses a script; false with "line N: reason" in `error` on the first bad line.
bool ParseInputScript(const std::string& text, std::vector<ScriptedEvent>& events, std::string& error);
// Replaces the script that the pump replays. The game loads TARNVALE_INPUT when the main
// window is created.
void SetInputScript(std::vector<ScriptedEvent> events);

} // namespace platform
