// The key table: every key of a 104-key keyboard plus the two Korean keys.
#include "platform/detail/KeyTable.h"

#include <SDL_scancode.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace platform::detail {

namespace {

// Maps between SDL scancodes, Windows virtual-key codes and key names by scanning two constant
// tables, with no state that changes. A key row can be found from either its scancode or its
// virtual key, and both searches return a pointer to the row itself. Name lookup yields only a
// number, which a caller can then pass to the virtual-key search, though some names give codes
// that no row carries. In each row the last two columns are the characters without and with Shift,
// 0 where the key types none, and the column before them separates keys that share a hardware
// code, such as Return and keypad Enter at 0x1C.
const KeyInfo kKeys[] = {
    {SDL_SCANCODE_A, 'A', 0x1E, 0, 'a', 'A'},
    {SDL_SCANCODE_B, 'B', 0x30, 0, 'b', 'B'},
    {SDL_SCANCODE_C, 'C', 0x2E, 0, 'c', 'C'},
    {SDL_SCANCODE_D, 'D', 0x20, 0, 'd', 'D'},
    {SDL_SCANCODE_E, 'E', 0x12, 0, 'e', 'E'},
    {SDL_SCANCODE_F, 'F', 0x21, 0, 'f', 'F'},
    {SDL_SCANCODE_G, 'G', 0x22, 0, 'g', 'G'},
    {SDL_SCANCODE_H, 'H', 0x23, 0, 'h', 'H'},
    {SDL_SCANCODE_I, 'I', 0x17, 0, 'i', 'I'},
    {SDL_SCANCODE_J, 'J', 0x24, 0, 'j', 'J'},
    {SDL_SCANCODE_K, 'K', 0x25, 0, 'k', 'K'},
    {SDL_SCANCODE_L, 'L', 0x26, 0, 'l', 'L'},
    {SDL_SCANCODE_M, 'M', 0x32, 0, 'm', 'M'},
    {SDL_SCANCODE_N, 'N', 0x31, 0, 'n', 'N'},
    {SDL_SCANCODE_O, 'O', 0x18, 0, 'o', 'O'},
    {SDL_SCANCODE_P, 'P', 0x19, 0, 'p', 'P'},
    {SDL_SCANCODE_Q, 'Q', 0x10, 0, 'q', 'Q'},
    {SDL_SCANCODE_R, 'R', 0x13, 0, 'r', 'R'},
    {SDL_SCANCODE_S, 'S', 0x1F, 0, 's', 'S'},
    {SDL_SCANCODE_T, 'T', 0x14, 0, 't', 'T'},
    {SDL_SCANCODE_U, 'U', 0x16, 0, 'u', 'U'},
    {SDL_SCANCODE_V, 'V', 0x2F, 0, 'v', 'V'},
    {SDL_SCANCODE_W, 'W', 0x11, 0, 'w', 'W'},
    {SDL_SCANCODE_X, 'X', 0x2D, 0, 'x', 'X'},
    {SDL_SCANCODE_Y, 'Y', 0x15, 0, 'y', 'Y'},
    {SDL_SCANCODE_Z, 'Z', 0x2C, 0, 'z', 'Z'},
    {SDL_SCANCODE_1, '1', 0x02, 0, '1', '!'},
    {SDL_SCANCODE_2, '2', 0x03, 0, '2', '@'},
    {SDL_SCANCODE_3, '3', 0x04, 0, '3', '#'},
    {SDL_SCANCODE_4, '4', 0x05, 0, '4', '$'},
    {SDL_SCANCODE_5, '5', 0x06, 0, '5', '%'},
    {SDL_SCANCODE_6, '6', 0x07, 0, '6', '^'},
    {SDL_SCANCODE_7, '7', 0x08, 0, '7', '&'},
    {SDL_SCANCODE_8, '8', 0x09, 0, '8', '*'},
    {SDL_SCANCODE_9, '9', 0x0A, 0, '9', '('},
    {SDL_SCANCODE_0, '0', 0x0B, 0, '0', ')'},
    {SDL_SCANCODE_RETURN, 0x0D, 0x1C, 0, '\r', '\r'},
    {SDL_SCANCODE_ESCAPE, 0x1B, 0x01, 0, 0x1B, 0x1B},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E, 0, '\b', '\b'},
    {SDL_SCANCODE_TAB, 0x09, 0x0F, 0, '\t', '\t'},
    {SDL_SCANCODE_SPACE, 0x20, 0x39, 0, ' ', ' '},
    {SDL_SCANCODE_MINUS, 0xBD, 0x0C, 0, '-', '_'},
    {SDL_SCANCODE_EQUALS, 0xBB, 0x0D, 0, '=', '+'},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A, 0, '[', '{'},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B, 0, ']', '}'},
    {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B, 0, '\\', '|'},
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27, 0, ';', ':'},
    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28, 0, '\'', '"'},
    {SDL_SCANCODE_GRAVE, 0xC0, 0x29, 0, '`', '~'},
    {SDL_SCANCODE_COMMA, 0xBC, 0x33, 0, ',', '<'},
    {SDL_SCANCODE_PERIOD, 0xBE, 0x34, 0, '.', '>'},
    {SDL_SCANCODE_SLASH, 0xBF, 0x35, 0, '/', '?'},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2, 0x56, 0, '\\', '|'},
    {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A, 0, 0, 0},
    {SDL_SCANCODE_F1, 0x70, 0x3B, 0, 0, 0},
    {SDL_SCANCODE_F2, 0x71, 0x3C, 0, 0, 0},
    {SDL_SCANCODE_F3, 0x72, 0x3D, 0, 0, 0},
    {SDL_SCANCODE_F4, 0x73, 0x3E, 0, 0, 0},
    {SDL_SCANCODE_F5, 0x74, 0x3F, 0, 0, 0},
    {SDL_SCANCODE_F6, 0x75, 0x40, 0, 0, 0},
    {SDL_SCANCODE_F7, 0x76, 0x41, 0, 0, 0},
    {SDL_SCANCODE_F8, 0x77, 0x42, 0, 0, 0},
    {SDL_SCANCODE_F9, 0x78, 0x43, 0, 0, 0},
    {SDL_SCANCODE_F10, 0x79, 0x44, 0, 0, 0},
    {SDL_SCANCODE_F11, 0x7A, 0x57, 0, 0, 0},
    {SDL_SCANCODE_F12, 0x7B, 0x58, 0, 0, 0},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0x37, 1, 0, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46, 0, 0, 0},
    {SDL_SCANCODE_PAUSE, 0x13, 0x45, 0, 0, 0},
    {SDL_SCANCODE_INSERT, 0x2D, 0x52, 1, 0, 0},
    {SDL_SCANCODE_HOME, 0x24, 0x47, 1, 0, 0},
    {SDL_SCANCODE_PAGEUP, 0x21, 0x49, 1, 0, 0},
    {SDL_SCANCODE_DELETE, 0x2E, 0x53, 1, 0, 0},
    {SDL_SCANCODE_END, 0x23, 0x4F, 1, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, 0x22, 0x51, 1, 0, 0},
    {SDL_SCANCODE_RIGHT, 0x27, 0x4D, 1, 0, 0},
    {SDL_SCANCODE_LEFT, 0x25, 0x4B, 1, 0, 0},
    {SDL_SCANCODE_DOWN, 0x28, 0x50, 1, 0, 0},
    {SDL_SCANCODE_UP, 0x26, 0x48, 1, 0, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45, 1, 0, 0},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, 1, '/', '/'},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37, 0, '*', '*'},
    {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A, 0, '-', '-'},
    {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E, 0, '+', '+'},
    {SDL_SCANCODE_KP_ENTER, 0x0D, 0x1C, 1, '\r', '\r'},
    {SDL_SCANCODE_KP_1, 0x61, 0x4F, 0, '1', '1'},
    {SDL_SCANCODE_KP_2, 0x62, 0x50, 0, '2', '2'},
    {SDL_SCANCODE_KP_3, 0x63, 0x51, 0, '3', '3'},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B, 0, '4', '4'},
    {SDL_SCANCODE_KP_5, 0x65, 0x4C, 0, '5', '5'},
    {SDL_SCANCODE_KP_6, 0x66, 0x4D, 0, '6', '6'},
    {SDL_SCANCODE_KP_7, 0x67, 0x47, 0, '7', '7'},
    {SDL_SCANCODE_KP_8, 0x68, 0x48, 0, '8', '8'},
    {SDL_SCANCODE_KP_9, 0x69, 0x49, 0, '9', '9'},
    {SDL_SCANCODE_KP_0, 0x60, 0x52, 0, '0', '0'},
    {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53, 0, '.', '.'},
    {SDL_SCANCODE_APPLICATION, 0x5D, 0x5D, 1, 0, 0},
    {SDL_SCANCODE_LCTRL, 0xA2, 0x1D, 0, 0, 0},
    {SDL_SCANCODE_LSHIFT, 0xA0, 0x2A, 0, 0, 0},
    {SDL_SCANCODE_LALT, 0xA4, 0x38, 0, 0, 0},
    {SDL_SCANCODE_LGUI, 0x5B, 0x5B, 1, 0, 0},
    {SDL_SCANCODE_RCTRL, 0xA3, 0x1D, 1, 0, 0},
    {SDL_SCANCODE_RSHIFT, 0xA1, 0x36, 0, 0, 0},
    {SDL_SCANCODE_RALT, 0xA5, 0x38, 1, 0, 0},
    {SDL_SCANCODE_RGUI, 0x5C, 0x5C, 1, 0, 0},
    // The Hangul/English and Hanja keys of Korean keyboards.
    {SDL_SCANCODE_LANG1, 0x15, 0x72, 0, 0, 0},
    {SDL_SCANCODE_LANG2, 0x19, 0x71, 0, 0, 0},
};

// Pairs a spelled-out key name with its virtual key, for keys whose name is longer than one
// character and is not F1 to F12.
struct KeyName {
    const char* name;
    int32_t vk;
};

// Letters, digits and function keys are absent because VkFromName computes them. SHIFT, CONTROL,
// MENU and the three mouse buttons have codes without a row in kKeys, so FindKeyByVk returns null
// for them.
const KeyName kNames[] = {
    {"LBUTTON", 0x01}, {"RBUTTON", 0x02}, {"MBUTTON", 0x04}, {"BACK", 0x08},     {"TAB", 0x09},
    {"RETURN", 0x0D},  {"SHIFT", 0x10},   {"CONTROL", 0x11}, {"MENU", 0x12},     {"PAUSE", 0x13},
    {"CAPITAL", 0x14}, {"HANGUL", 0x15},  {"HANJA", 0x19},   {"ESCAPE", 0x1B},   {"SPACE", 0x20},
    {"PRIOR", 0x21},   {"NEXT", 0x22},    {"END", 0x23},     {"HOME", 0x24},     {"LEFT", 0x25},
    {"UP", 0x26},      {"RIGHT", 0x27},   {"DOWN", 0x28},    {"SNAPSHOT", 0x2C}, {"INSERT", 0x2D},
    {"DELETE", 0x2E},  {"LSHIFT", 0xA0},  {"RSHIFT", 0xA1},  {"LCONTROL", 0xA2}, {"RCONTROL", 0xA3},
    {"LMENU", 0xA4},   {"RMENU", 0xA5},
};

} // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed. Null means the scancode has no row. Scancodes are unique in the table, so row order does
// not affect this search.
const KeyInfo* FindKeyByScancode(int32_t scancode)
{
    for (const KeyInfo& k : kKeys) {
        if (k.scancode == scancode) {
            return &k;
        }
    }
    return nullptr;
}

// Row order matters here: the first match wins, and 0x0D is in both the Return and the keypad
// Enter row. Return comes first, so 0x0D gives scan code 0x1C with the flag 0; keypad Enter can be
// reached only by its scancode.
const KeyInfo* FindKeyByVk(int32_t vk)
{
    for (const KeyInfo& k : kKeys) {
        if (k.vk == vk) {
            return &k;
        }
    }
    return nullptr;
}

// Folds the left and right codes of a modifier into the side-neutral one, for example 0xA3 (right
// Control) into 0x11.
int32_t GenericModifierVk(int32_t vk)
{
    switch (vk) {
    case 0xA0:
    case 0xA1:
        return 0x10;
    case 0xA2:
    case 0xA3:
        return 0x11;
    case 0xA4:
    case 0xA5:
        return 0x12;
    default:
        // Zero means there is no side-neutral code. That covers ordinary keys, the two GUI keys
        // and codes that are already neutral, such as 0x10, so a caller must check for 0 before
        // using the result as a key.
        return 0;
    }
}

// Tries single characters, then function keys, then the name table, ignoring case throughout. It
// returns -1 for a null, empty or unknown name; punctuation and keypad keys have no names here.
int32_t VkFromName(const char* name)
{
    if (!name || !name[0]) {
        return -1;
    }
    // Virtual keys of letters and digits equal their uppercase ASCII codes, so the character is
    // the answer. The test on the second character keeps longer names such as TAB out.
    if (!name[1] && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return name[0];
    }
    if (!name[1] && name[0] >= 'a' && name[0] <= 'z') {
        return name[0] - 'a' + 'A';
    }
    // A lone F has already returned as the letter, so a digit string is expected after it here.
    if ((name[0] == 'F' || name[0] == 'f') && name[1]) {
        int n = 0;
        if (std::sscanf(name + 1, "%d", &n) == 1 && n >= 1 && n <= 12) {
            // The range check above limits n to two digits, so eight bytes are ample.
            char check[8];
            std::snprintf(check, sizeof check, "%d", n);
            // Printing the number back and comparing rejects what sscanf tolerates: "F01" and
            // "F1x" both parse as 1 but differ from "1", so they fall through to the name table
            // and end as -1.
            if (std::strcmp(check, name + 1) == 0) {
                // F1 is 0x70 and the codes are consecutive, so F10 gives 0x70 + 10 - 1 = 0x79,
                // matching its row in kKeys.
                return 0x70 + n - 1;
            }
        }
    }
    for (const KeyName& k : kNames) {
        if (strcasecmp(k.name, name) == 0) {
            return k.vk;
        }
    }
    return -1;
}

} // namespace platform::detail
