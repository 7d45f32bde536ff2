// What the app's pump hands to the input devices: the dispatched event records and the
// scripted events due before a frame.
#pragma once

#include <cstdint>

namespace platform::detail {

void InputMouseMotion(int32_t dx, int32_t dy);
void InputMouseButton(int32_t button, bool down);
void InputKeyDown(int32_t vk, int32_t repeat, int32_t flags);
void InputKeyUp(int32_t vk);
void InputChar(int32_t code, int32_t repeat, int32_t flags);
void InputActivation(bool active);
// Posts every scripted event of a frame up to and including `frame` (PostEvent).
void PostScriptedEvents(uint32_t frame);
// Loads TARNVALE_INPUT when it is set; a bad script is reported and not replayed.
void LoadScriptFromEnvironment();

} // namespace platform::detail
