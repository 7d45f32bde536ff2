// The one input object: the cursor clamped to the screen, a state word per mouse button,
// a table of 256 key states and a queue of click events, read from the buffered mouse
// (or, with DirectInput off, from the window system's cursor and key state). The frame
// polls it once (Update); the cursor cadence asks it for the position (GetMousePosition).
// Both run on the main thread, so the object needs no lock.
#pragma once

#include "core/ObjectBase.h"
#include "core/Point.h"
#include "core/PtrList.h"
#include "platform/App.h"

#include <cstdint>

// A click event of the queue: kind 1 left down, 2 right down, 3 left up, 4 right up, at the
// cursor position where it happened.
class MouseEventClass : public ObjectBaseClass {
public:
    MouseEventClass() = default;
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// The base list is the event queue; it owns its MouseEventClass records.
class InputClass : public PtrListClass {
public:
    // Empty queue, no devices, everything 0, both cursors at the window system's cursor,
    // DirectInput in use.
    InputClass();
    ~InputClass();

    // Creates the buffered mouse on the window and acquires it. 1 on success and when the
    // mouse cannot be made (then it is absent); 0 when it cannot be acquired.
    int Create(const void* instanceHandle, platform::WindowHandle window);
    // From now on the cursor and the buttons come from the window system's cursor and key
    // state.
    void DisableDirectInput();
    void Acquire();
    void Unacquire();
    // Once per frame: the key table and the mouse (see ReadMouseData), or the fallback.
    void Update();
    // Drains the mouse buffer and returns the working cursor; queued clicks stay queued.
    PointClass GetMousePosition();
    // The asynchronous key state, sign-extended: negative while down, bit 0 when pressed
    // since the previous query of the key.
    int GetKeyState(int32_t vk);
    // Button words and key table cleared, every queued event deleted.
    void Reset();
    void SetDevicesPresent(int32_t mouse, int32_t keyboard, int32_t joystick);
    // Drains the buffer, publishes the cursor and applies the oldest queued click, or, with
    // none queued, the device's immediate button state.
    void ReadMouseData();

    int32_t directInputInUse = 1;
    // Present (1) once created; the devices are the platform's, these mark them made.
    int32_t directInput = 0;
    int32_t keyboardDevice = 0;
    int32_t mouseDevice = 0;
    int32_t joystickDevice = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t workingX = 0;
    int32_t workingY = 0;
    int32_t joystickX = 0;
    int32_t joystickY = 0;
    int32_t joystickButton1 = 0;
    int32_t joystickButton2 = 0;
    uint8_t keyTable[256] = {};
    int32_t leftButton = 0;
    int32_t middleButton = 0;
    int32_t rightButton = 0;
    int32_t mousePresent = 0;
    int32_t keyboardPresent = 0;
    int32_t joystickPresent = 0;

private:
    void DrainMouse();
};

extern InputClass* theInput;

// Hands out the oldest queued character and the oldest queued key down (the Hangul key
// excepted, which is never stored) into theCharCode and theKeyCode with their repeat counts
// and flags. The main window calls it once per frame before the frame runs. The text input
// clears a value when it takes it; one that nobody takes is overwritten by the next, as
// the window's messages did.
void HandOutKeyboardRecords();
