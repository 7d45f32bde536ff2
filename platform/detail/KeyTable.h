// The keyboard as the game knows it: SDL scancodes mapped onto Windows virtual-key codes,
// the keys' set-1 scan codes (the low byte of the key flags of a key-down record) and the
// characters the US layout gives them. The game composes Hangul from these characters
// itself, so the physical position of a key matters, not the system's layout.
#pragma once

#include <cstdint>

namespace platform::detail {

struct KeyInfo {
    int32_t scancode; // SDL_Scancode
    uint8_t vk;       // Windows virtual-key code
    uint8_t scan;     // set-1 scan code
    uint8_t extended; // 1 for the keys of the extended block (flags bit 8)
    char plain;       // character without Shift, 0 for none
    char shifted;     // character with Shift, 0 for none
};

// The entry of an SDL scancode, or null for keys the game does not know.
const KeyInfo* FindKeyByScancode(int32_t scancode);
// The entry of a virtual-key code (the first of several), or null.
const KeyInfo* FindKeyByVk(int32_t vk);
// The generic code of a sided modifier (left/right Shift, Ctrl, Alt give 0x10, 0x11, 0x12),
// or 0.
int32_t GenericModifierVk(int32_t vk);

// Key names for scripted input ("HOME", "RETURN", "F1", "A", ...): the code, or -1.
int32_t VkFromName(const char* name);

} // namespace platform::detail
