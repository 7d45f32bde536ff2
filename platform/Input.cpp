// Key state, the buffered mouse, the cursor, the keyboard record queues and scripted input.
// Everything runs on the main thread: the pump feeds it, the frame and the cadence read it.
#include "platform/Input.h"

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/detail/InputEvents.h"
#include "platform/detail/KeyTable.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <sstream>

namespace platform {

namespace {

// Highest cursor coordinates, inclusive, for a 640 x 480 screen.
constexpr int32_t kCursorMaxX = 639;
constexpr int32_t kCursorMaxY = 479;

// `down` is the current state; `pressed` remembers a press until GetAsyncKeyState reads it, so a
// tap that begins and ends between two queries is still noticed.
struct KeyStates {
    bool down[256] = {};
    bool pressed[256] = {};
};

// Motion is recorded twice: as items in `buffer` for ReadMouseItem and as running sums in stateX
// and stateY for GetMouseState. Reading one does not consume the other. `lostPending` holds the
// single InputLost report due after deactivation.
struct Mouse {
    bool open = false;
    bool acquired = false;
    bool lostPending = false;
    std::deque<MouseItem> buffer;
    int32_t stateX = 0;
    int32_t stateY = 0;
    uint8_t held[3] = {};
};

KeyStates theKeys;
Mouse theMouse;
int32_t theCursorX = 320;
int32_t theCursorY = 240;
std::deque<KeyRecord> theChars;
std::deque<KeyRecord> theKeyDowns;
std::vector<ScriptedEvent> theScript;
// Index of the next event to deliver; those before it are done.
size_t theScriptNext = 0;
// Frames the script's waits have held it so far.
uint32_t theScriptDelay = 0;

int32_t Clamp(int32_t v, int32_t low, int32_t high)
{
    return v < low ? low : (v > high ? high : v);
}

void SetKey(int32_t vk, bool down)
{
    if (vk < 0 || vk > 255) {
        return;
    }
    // Only a change from up to down counts as a press, so auto-repeat does not set the bit again.
    // Release leaves it set.
    if (down && !theKeys.down[vk]) {
        theKeys.pressed[vk] = true;
    }
    theKeys.down[vk] = down;
}

// Adds a motion item, folding it into the same axis's item of the trailing run of motion.
void AddMotionItem(int32_t kind, int32_t data)
{
    if (data == 0) {
        return;
    }
    // Walks back from the newest item and stops at a button, so motion is never moved across a
    // click. With X 3, Y 2 at the end, a new X 4 turns them into X 7, Y 2. Folding works even when
    // the buffer is full; only a new item needs room.
    for (auto it = theMouse.buffer.rbegin(); it != theMouse.buffer.rend(); ++it) {
        if (it->kind != kMouseItemX && it->kind != kMouseItemY) {
            break;
        }
        if (it->kind == kind) {
            it->data += data;
            return;
        }
    }
    if (theMouse.buffer.size() < static_cast<size_t>(kMouseBufferSize)) {
        theMouse.buffer.push_back(MouseItem{kind, data});
    }
}

// Accepts decimal or 0x-prefixed hexadecimal within the inclusive range, and the whole token must
// be used up. `value` is written only on success.
bool ParseNumber(const std::string& token, int64_t low, int64_t high, int64_t& value)
{
    if (token.empty()) {
        return false;
    }
    const char* s = token.c_str();
    int base = 10;
    if (token.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // strtoll would skip leading blanks and accept a plus sign; this check turns both away. A
    // letter in a decimal token passes here but fails the end check below.
    if (!std::isxdigit(static_cast<unsigned char>(*s)) && *s != '-') {
        return false;
    }
    // strtoll reports overflow through errno and doesn't clear it on success, so an old error must
    // be wiped first.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s, &end, base);
    if (errno != 0 || *end != '\0' || v < low || v > high) {
        return false;
    }
    value = v;
    return true;
}

bool TakeOldest(std::deque<KeyRecord>& queue, KeyRecord& record)
{
    if (queue.empty()) {
        return false;
    }
    record = queue.front();
    queue.pop_front();
    return true;
}

// Builds the flags that a key-down record carries: the scan code, plus 0x100 for an extended key.
// A key without a table entry gets 0.
int32_t KeyFlagsFor(int32_t vk)
{
    const detail::KeyInfo* info = detail::FindKeyByVk(vk);
    return info ? (info->scan | (info->extended ? 0x100 : 0)) : 0;
}

} // namespace

// Reading consumes the pressed bit of the queried code only. A key that went down and is still
// held gives 0x8001, then 0x8000 on the next query.
int16_t GetAsyncKeyState(int32_t vk)
{
    if (vk < 0 || vk > 255) {
        return 0;
    }
    bool down = theKeys.down[vk];
    bool pressed = theKeys.pressed[vk];
    // The generic modifier codes stand for either side.
    if (vk == kVkShift || vk == kVkControl || vk == kVkMenu) {
        int32_t left = vk == kVkShift ? 0xA0 : (vk == kVkControl ? 0xA2 : 0xA4);
        // The right-hand code follows the left-hand one, for example 0xA0 and 0xA1 for shift.
        down = down || theKeys.down[left] || theKeys.down[left + 1];
    }
    theKeys.pressed[vk] = false;
    return static_cast<int16_t>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

bool GetCursorPos(int32_t& x, int32_t& y)
{
    if (!MainWindow()) {
        return false;
    }
    x = theCursorX;
    y = theCursorY;
    return true;
}

bool OpenMouse()
{
    if (!MainWindow()) {
        return false;
    }
    theMouse.open = true;
    return true;
}

// Also drops an InputLost report that has not been read, so it can't surface after the device is
// opened again.
void CloseMouse()
{
    UnacquireMouse();
    theMouse.open = false;
    theMouse.lostPending = false;
}

// Acquiring again while already acquired keeps the motion sums and buffer. A successful call
// cancels a pending InputLost, so a caller that wants that report must read before reacquiring.
bool AcquireMouse()
{
    if (!theMouse.open || !IsActive()) {
        return false;
    }
    if (!theMouse.acquired) {
        theMouse.acquired = true;
        theMouse.stateX = 0;
        theMouse.stateY = 0;
        SDL_SetRelativeMouseMode(SDL_TRUE);
    }
    theMouse.lostPending = false;
    return true;
}

// Buffered items are discarded, so motion from before a loss isn't delivered after the next
// acquire.
void UnacquireMouse()
{
    if (theMouse.acquired) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    theMouse.acquired = false;
    theMouse.buffer.clear();
}

bool IsMouseAcquired()
{
    return theMouse.acquired;
}

MouseRead ReadMouseItem(MouseItem& item)
{
    // Comes before the acquired check: deactivation has already unacquired the mouse, and
    // NotAcquired would otherwise hide the loss.
    if (theMouse.lostPending) {
        theMouse.lostPending = false;
        return MouseRead::InputLost;
    }
    if (!theMouse.open || !theMouse.acquired) {
        return MouseRead::NotAcquired;
    }
    if (theMouse.buffer.empty()) {
        return MouseRead::Empty;
    }
    item = theMouse.buffer.front();
    theMouse.buffer.pop_front();
    return MouseRead::Item;
}

bool GetMouseState(MouseState& state)
{
    if (!theMouse.open || !theMouse.acquired) {
        return false;
    }
    state = MouseState{};
    state.x = theMouse.stateX;
    state.y = theMouse.stateY;
    // The sums restart at each read, so x and y are the motion since the previous call. Buttons
    // are levels and stay as they are.
    theMouse.stateX = 0;
    theMouse.stateY = 0;
    for (int b = 0; b < 3; ++b) {
        state.buttons[b] = theMouse.held[b];
    }
    return true;
}

bool TakeChar(KeyRecord& record)
{
    return TakeOldest(theChars, record);
}

bool TakeKeyDown(KeyRecord& record)
{
    return TakeOldest(theKeyDowns, record);
}

void ResetInputState()
{
    theKeys = KeyStates{};
    bool wasOpen = theMouse.open;
    // Must run before the mouse is overwritten, while `acquired` still tells whether SDL's
    // relative mode has to be switched off. An open device stays open, and the script and its
    // position are left alone.
    UnacquireMouse();
    theMouse = Mouse{};
    theMouse.open = wasOpen;
    theCursorX = 320;
    theCursorY = 240;
    theChars.clear();
    theKeyDowns.clear();
}

bool ParseInputScript(const std::string& text, std::vector<ScriptedEvent>& events, std::string& error)
{
    events.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    uint32_t lastFrame = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> t;
        std::string word;
        while (words >> word) {
            // A comment starts only at the beginning of a word: "a#b" stays whole, while "text #x"
            // loses its argument and is rejected.
            if (word[0] == '#') {
                break;
            }
            t.push_back(word);
        }
        if (t.empty()) {
            continue;
        }
        // Each error path goes through here, so a failed parse leaves no partial list of events.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            events.clear();
            return false;
        };
        int64_t frame = 0;
        if (!ParseNumber(t[0], 0, 0x7FFFFFFF, frame)) {
            return fail("a frame number must come first");
        }
        if (static_cast<uint32_t>(frame) < lastFrame) {
            return fail("frame numbers must not decrease");
        }
        lastFrame = static_cast<uint32_t>(frame);
        if (t.size() < 2) {
            return fail("an event must follow the frame number");
        }
        const std::string& what = t[1];
        const size_t args = t.size() - 2;
        ScriptedEvent e{static_cast<uint32_t>(frame), 0, 0, 0, 0, {}};
        int64_t v1 = 0;
        int64_t v2 = 0;
        if (what == "move") {
            if (args != 2 || !ParseNumber(t[2], -100000, 100000, v1) ||
                !ParseNumber(t[3], -100000, 100000, v2)) {
                return fail("move takes two distances");
            }
            e.kind = static_cast<int32_t>(EventKind::MouseMotion);
            e.a = static_cast<int32_t>(v1);
            e.b = static_cast<int32_t>(v2);
        } else if (what == "button") {
            static const char* const kButtons[] = {"left", "right", "middle"};
            int button = -1;
            // The args test keeps t[2] from being read when it is absent. `button` then stays -1,
            // which also stops the check below before it reaches t[3].
            for (int i = 0; i < 3 && args == 2; ++i) {
                if (t[2] == kButtons[i]) {
                    button = i;
                }
            }
            if (button < 0 || (t[3] != "down" && t[3] != "up")) {
                return fail("button takes left, right or middle and down or up");
            }
            e.kind = static_cast<int32_t>(EventKind::MouseButton);
            e.a = button;
            e.b = t[3] == "down" ? 1 : 0;
        } else if (what == "key") {
            if (args != 2 || (t[3] != "down" && t[3] != "up")) {
                return fail("key takes a virtual key and down or up");
            }
            // Names are tried before numbers, so a token that is valid as both is taken as a name.
            int32_t vk = detail::VkFromName(t[2].c_str());
            if (vk < 0) {
                if (!ParseNumber(t[2], 1, 255, v1)) {
                    return fail("unknown key \"" + t[2] + "\"");
                }
                vk = static_cast<int32_t>(v1);
            }
            bool down = t[3] == "down";
            e.kind = static_cast<int32_t>(down ? EventKind::KeyDown : EventKind::KeyUp);
            e.a = vk;
            e.b = down ? 1 : 0;
            e.c = down ? KeyFlagsFor(vk) : 0;
        } else if (what == "char") {
            if (args != 1) {
                return fail("char takes one code");
            }
            const std::string& c = t[2];
            // The quoted form is exactly three bytes. A blank can't be written this way, since the
            // line has already been split at blanks; its code, 32, can.
            if (c.size() == 3 && c[0] == '\'' && c[2] == '\'') {
                v1 = static_cast<uint8_t>(c[1]);
            } else if (!ParseNumber(c, 1, 255, v1)) {
                return fail("char takes a code from 1 to 255 or 'c'");
            }
            e.kind = static_cast<int32_t>(EventKind::Char);
            e.a = static_cast<int32_t>(v1);
            e.b = 1;
        } else if (what == "text") {
            if (args != 1) {
                return fail("text takes one word");
            }
            for (unsigned char ch : t[2]) {
                // One word becomes several events of the same frame, pushed here directly;
                // `continue` skips the common push at the end of the loop.
                events.push_back(ScriptedEvent{e.frame, static_cast<int32_t>(EventKind::Char), ch, 1, 0, {}});
            }
            continue;
        } else if (what == "activate") {
            if (args != 1 || (t[2] != "0" && t[2] != "1")) {
                return fail("activate takes 0 or 1");
            }
            e.kind = static_cast<int32_t>(EventKind::Activation);
            e.a = t[2] == "1" ? 1 : 0;
        } else if (what == "wait") {
            if (args != 1) {
                return fail("wait takes one file name");
            }
            e.kind = kScriptWait;
            e.path = t[2];
        } else if (what == "close") {
            if (args != 0) {
                return fail("close takes nothing");
            }
            e.kind = static_cast<int32_t>(EventKind::Close);
        } else {
            return fail("unknown event \"" + what + "\"");
        }
        events.push_back(e);
    }
    return true;
}

// The delay is reset with the position, so waits in an earlier script don't shift the new one.
void SetInputScript(std::vector<ScriptedEvent> events)
{
    theScript = std::move(events);
    theScriptNext = 0;
    theScriptDelay = 0;
}

namespace detail {

void InputMouseMotion(int32_t dx, int32_t dy)
{
    // The cursor follows motion even while the mouse is not acquired. Clamping affects the cursor
    // alone: at x = 630 a move of 20 stops at 639, yet the device records the full 20.
    theCursorX = Clamp(theCursorX + dx, 0, kCursorMaxX);
    theCursorY = Clamp(theCursorY + dy, 0, kCursorMaxY);
    if (theMouse.acquired) {
        AddMotionItem(kMouseItemX, dx);
        AddMotionItem(kMouseItemY, dy);
        theMouse.stateX += dx;
        theMouse.stateY += dy;
    }
}

void InputMouseButton(int32_t button, bool down)
{
    static const int32_t kVks[] = {kVkLeftButton, kVkRightButton, kVkMiddleButton};
    if (button < 0 || button > 2) {
        return;
    }
    // Key state and held buttons are tracked without acquisition, so they are current when the
    // mouse is acquired. Only the buffered item depends on it, and that is lost when the buffer is
    // full.
    SetKey(kVks[button], down);
    theMouse.held[button] = down ? 0x80 : 0;
    if (theMouse.acquired && theMouse.buffer.size() < static_cast<size_t>(kMouseBufferSize)) {
        theMouse.buffer.push_back(MouseItem{kMouseItemButton0 + button, down ? 0x80 : 0});
    }
}

void InputKeyDown(int32_t vk, int32_t repeat, int32_t flags)
{
    if (vk < 0 || vk > 255) {
        return;
    }
    // Must be tested before SetKey, which would make each first press look like a repeat.
    if (theKeys.down[vk]) {
        flags |= 0x4000;
    }
    SetKey(vk, true);
    if (int32_t generic = GenericModifierVk(vk)) {
        SetKey(generic, true);
    }
    theKeyDowns.push_back(KeyRecord{vk, repeat, flags});
}

void InputKeyUp(int32_t vk)
{
    SetKey(vk, false);
    if (int32_t generic = GenericModifierVk(vk)) {
        // Flipping the lowest bit gives the opposite side's code, 0xA0 to 0xA1 and back. The
        // generic code is released only when neither side is held.
        int32_t other = vk ^ 1;
        if (!theKeys.down[other]) {
            SetKey(generic, false);
        }
    }
}

void InputChar(int32_t code, int32_t repeat, int32_t flags)
{
    theChars.push_back(KeyRecord{code, repeat, flags});
}

void InputActivation(bool active)
{
    // The loss is recorded only if the mouse was held, so a device that was not acquired never
    // reports InputLost.
    if (!active && theMouse.acquired) {
        UnacquireMouse();
        theMouse.lostPending = true;
    }
}

void PostScriptedEvents(uint32_t frame)
{
    // Delivers each event that is due, in script order. The delay is a running total: if a wait of
    // frame 10 finds its file at frame 12, the delay is 2 and an event of frame 15 is posted at
    // 17.
    while (theScriptNext < theScript.size() && theScript[theScriptNext].frame + theScriptDelay <= frame) {
        const ScriptedEvent& s = theScript[theScriptNext];
        if (s.kind == kScriptWait) {
            if (!FileExists(s.path)) {
                // Due again in the next frame, and everything after it one frame later.
                theScriptDelay = frame + 1 - s.frame;
                return;
            }
            ++theScriptNext;
            continue;
        }
        ++theScriptNext;
        PostEvent(EventRecord{static_cast<EventKind>(s.kind), s.a, s.b, s.c});
    }
}

// The script is replaced only after the file has been read and parsed in full. On either failure a
// message box gives the reason and the current script stays in place.
void LoadScriptFromEnvironment()
{
    const char* path = std::getenv("TARNVALE_INPUT");
    if (!path || !path[0]) {
        return;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    std::vector<ScriptedEvent> events;
    if (!ReadWholeFile(path, bytes)) {
        error = "cannot read the file";
    } else if (ParseInputScript(std::string(bytes.begin(), bytes.end()), events, error)) {
        SetInputScript(std::move(events));
        return;
    }
    ShowMessageBox(std::string("TARNVALE_INPUT ") + path + ": " + error);
}

} // namespace detail

} // namespace platform
