// The input object on the platform's buffered mouse and key state.
#include "media/Input.h"

#include "core/Globals.h"
#include "platform/Input.h"

// Turns buffered mouse items and polled key states into one cursor, button words and click events.
// Update (through ReadMouseData) and GetMousePosition both go through DrainMouse, which moves the
// working cursor and appends at most one click event per drain. ReadMouseData then publishes that
// cursor and takes one event off the head, so clicks drained between frames wait for a later
// Update. With directInputInUse at 0, both paths leave the buffer alone and ask the platform for
// the cursor.
InputClass* theInput = nullptr;

namespace {

int32_t Clamp(int32_t v, int32_t low, int32_t high)
{
    return v < low ? low : (v > high ? high : v);
}

} // namespace

InputClass::InputClass()
{
    int32_t x = 0;
    int32_t y = 0;
    if (platform::GetCursorPos(x, y)) {
        cursorX = workingX = x;
        cursorY = workingY = y;
    }
}

InputClass::~InputClass()
{
    if (mouseDevice) {
        platform::CloseMouse();
    }
    keyboardDevice = 0;
    mouseDevice = 0;
    joystickDevice = 0;
    directInput = 0;
    DeleteAll();
}

int InputClass::Create(const void* instanceHandle, platform::WindowHandle window)
{
    (void)instanceHandle;
    (void)window;
    directInput = 1;
    if (!platform::OpenMouse()) {
        return 1;
    }
    // Set before the acquire, so that a mouse which opened but could not be acquired is still
    // closed by the destructor and can be tried again by Acquire.
    mouseDevice = 1;
    if (!platform::AcquireMouse()) {
        return 0;
    }
    mousePresent = 1;
    return 1;
}

void InputClass::DisableDirectInput()
{
    directInputInUse = 0;
}

void InputClass::Acquire()
{
    if (directInputInUse && mouseDevice) {
        platform::AcquireMouse();
    }
}

void InputClass::Unacquire()
{
    if (directInputInUse && mouseDevice) {
        platform::UnacquireMouse();
    }
}

void InputClass::Update()
{
    if (!directInputInUse) {
        int32_t x = 0;
        int32_t y = 0;
        if (platform::GetCursorPos(x, y)) {
            // In this mode the working cursor holds the previous poll's position, not a position
            // ahead of the published one.
            workingX = cursorX;
            workingY = cursorY;
            cursorX = x;
            cursorY = y;
        }
        int32_t* words[2] = {&leftButton, &rightButton};
        const int32_t vks[2] = {platform::kVkLeftButton, platform::kVkRightButton};
        for (int i = 0; i < 2; ++i) {
            const int32_t s = platform::GetAsyncKeyState(vks[i]);
            // A button word gathers bits until a poll finds the key fully up. A new press read as
            // -32767 has bit 0 set and gives 1, the next poll while held reads -32768 and makes it
            // 3, and a 0 clears it.
            if (s == 0) {
                *words[i] = 0;
            } else if (s & 1) {
                *words[i] |= 1;
            } else if (s & 0x8000) {
                *words[i] |= 2;
            }
        }
        return;
    }
    for (int32_t k = 0; k < 256; ++k) {
        // A key that is down stores its own code rather than 1, so entry 65 holds 65 or 0, and
        // entry 0 is 0 either way.
        keyTable[k] = platform::GetAsyncKeyState(k) != 0 ? static_cast<uint8_t>(k) : 0;
    }
    if (mousePresent) {
        ReadMouseData();
    }
    // Keyboard and joystick devices are never created: their present flags stay 0.
}

void InputClass::DrainMouse()
{
    // The button state at entry is kept because the loop overwrites the words; the click is found
    // by comparing before and after.
    const bool wasLeft = leftButton != 0;
    const bool wasRight = rightButton != 0;
    dx = 0;
    dy = 0;
    for (;;) {
        platform::MouseItem item;
        const platform::MouseRead r = platform::ReadMouseItem(item);
        // Losing the device ends this drain after reacquiring it; movement and buttons already
        // read still count below.
        if (r == platform::MouseRead::InputLost) {
            platform::AcquireMouse();
            break;
        }
        if (r != platform::MouseRead::Item) {
            break;
        }
        const bool pressed = (item.data & 0x80) != 0;
        switch (item.kind) {
        case platform::kMouseItemX:
            dx += item.data;
            break;
        case platform::kMouseItemY:
            dy += item.data;
            break;
        case platform::kMouseItemButton0:
            leftButton = pressed ? 1 : 0;
            rightButton = 0;
            break;
        case platform::kMouseItemButton1:
            rightButton = pressed ? 1 : 0;
            leftButton = 0;
            break;
        default:
            break;
        }
    }
    // Movement is summed over the whole drain and clamped once: on a 640 wide screen, 630 plus 25
    // gives 639.
    workingX = Clamp(workingX + dx, 0, theScreenWidth - 1);
    workingY = Clamp(workingY + dy, 0, theScreenHeight - 1);
    int32_t kind = 0;
    // The first match wins, and presses are tested before releases. If the right button goes down
    // while the left was held, the loop has set left to 0 and right to 1, so the event is kind 2,
    // not 3.
    if (!wasLeft && leftButton == 1) {
        kind = 1;
    } else if (!wasRight && rightButton == 1) {
        kind = 2;
    } else if (wasLeft && leftButton == 0) {
        kind = 3;
    } else if (wasRight && rightButton == 0) {
        kind = 4;
    }
    if (kind) {
        MouseEventClass* e = new MouseEventClass;
        e->kind = kind;
        e->x = workingX;
        e->y = workingY;
        AddTail(e);
    }
}

void InputClass::ReadMouseData()
{
    DrainMouse();
    cursorX = workingX;
    cursorY = workingY;
    // One event is applied per call, so a queued press and its release show up in separate frames.
    // The cursor goes back to where the click happened, even if the mouse has moved on since.
    if (MouseEventClass* e = ItemAs<MouseEventClass>(RemoveHead())) {
        leftButton = e->kind == 1 ? 1 : 0;
        rightButton = e->kind == 2 ? 1 : 0;
        cursorX = e->x;
        cursorY = e->y;
        delete e;
        return;
    }
    platform::MouseState state;
    if (platform::GetMouseState(state)) {
        leftButton = state.buttons[0];
        rightButton = state.buttons[1];
        middleButton = state.buttons[2];
    }
}

PointClass InputClass::GetMousePosition()
{
    if (!directInputInUse) {
        PointClass p;
        platform::GetCursorPos(p.x, p.y);
        return p;
    }
    DrainMouse();
    return PointClass{workingX, workingY};
}

int InputClass::GetKeyState(int32_t vk)
{
    return platform::GetAsyncKeyState(vk);
}

void InputClass::Reset()
{
    leftButton = 0;
    middleButton = 0;
    rightButton = 0;
    for (uint8_t& k : keyTable) {
        k = 0;
    }
    DeleteAll();
}

void InputClass::SetDevicesPresent(int32_t mouse, int32_t keyboard, int32_t joystick)
{
    mousePresent = mouse;
    keyboardPresent = keyboard;
    joystickPresent = joystick;
}

void HandOutKeyboardRecords()
{
    platform::KeyRecord r;
    if (platform::TakeChar(r)) {
        theCharCode = r.code;
        theCharRepeat = r.repeat;
        theCharFlags = r.flags;
    }
    // Hangul records are taken and dropped until another key turns up or the queue is empty; in
    // the latter case the key globals keep their values.
    while (platform::TakeKeyDown(r)) {
        if (r.code == platform::kVkHangul) {
            continue;
        }
        theKeyCode = r.code;
        theKeyRepeat = r.repeat;
        theKeyFlags = r.flags;
        break;
    }
}
