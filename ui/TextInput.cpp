// The keyboard text engine.
#include "ui/TextInput.h"

#include "core/Globals.h"
#include "media/FontManager.h"
#include "platform/Input.h"

#include <algorithm>
#include <cstring>

namespace {

// The two-set layout: per letter its code and its code with Shift (0: the same).
struct LayoutKey {
    uint16_t code;
    uint16_t shifted;
};
// Indexed by the letter's place in the alphabet, so the order of the rows matters. The r key gives
// 0x82, or 0x83 with Shift.
constexpr LayoutKey kLayout[26] = {
    {0x88, 0},    // a ㅁ
    {0xba, 0},    // b ㅠ
    {0x90, 0},    // c ㅊ
    {0x8d, 0},    // d ㅇ
    {0x85, 0x86}, // e ㄷ ㄸ
    {0x87, 0},    // f ㄹ
    {0x94, 0},    // g ㅎ
    {0xad, 0},    // h ㅗ
    {0xa5, 0},    // i ㅑ
    {0xa7, 0},    // j ㅓ
    {0xa3, 0},    // k ㅏ
    {0xbd, 0},    // l ㅣ
    {0xbb, 0},    // m ㅡ
    {0xb4, 0},    // n ㅜ
    {0xa4, 0xa6}, // o ㅐ ㅒ
    {0xaa, 0xac}, // p ㅔ ㅖ
    {0x89, 0x8a}, // q ㅂ ㅃ
    {0x82, 0x83}, // r ㄱ ㄲ
    {0x84, 0},    // s ㄴ
    {0x8b, 0x8c}, // t ㅅ ㅆ
    {0xab, 0},    // u ㅕ
    {0x93, 0},    // v ㅍ
    {0x8e, 0x8f}, // w ㅈ ㅉ
    {0x92, 0},    // x ㅌ
    {0xb3, 0},    // y ㅛ
    {0x91, 0},    // z ㅋ
};

// Pairs of keys as typed and what they make.
struct Combination {
    uint16_t first;
    uint16_t second;
    // For the initials and vowels this is another key code of the same kind; for the finals it is
    // already a final code from 0xc0 up.
    uint16_t result;
};
// Typing the plain consonant twice gives the same code as typing it once with Shift.
constexpr Combination kDoubleInitials[] = {
    {0x82, 0x82, 0x83}, {0x85, 0x85, 0x86}, {0x89, 0x89, 0x8a}, {0x8b, 0x8b, 0x8c}, {0x8e, 0x8e, 0x8f},
};
constexpr Combination kCompoundVowels[] = {
    {0xad, 0xa3, 0xae}, {0xad, 0xa4, 0xaf}, {0xad, 0xbd, 0xb2}, {0xb4, 0xa7, 0xb5},
    {0xb4, 0xaa, 0xb6}, {0xb4, 0xbd, 0xb7}, {0xbb, 0xbd, 0xbc},
};
constexpr Combination kCompoundFinals[] = {
    {0x82, 0x8b, 0xc4}, {0x84, 0x8e, 0xc6}, {0x84, 0x94, 0xc7}, {0x87, 0x82, 0xca},
    {0x87, 0x88, 0xcb}, {0x87, 0x89, 0xcc}, {0x87, 0x8b, 0xcd}, {0x87, 0x92, 0xce},
    {0x87, 0x93, 0xcf}, {0x87, 0x94, 0xd0}, {0x89, 0x8b, 0xd4},
};
// The consonants 0x82 to 0x94 as finals; 0: ㄸ, ㅃ and ㅉ are never finals.
constexpr uint16_t kConsonantToFinal[19] = {0xc2, 0xc3, 0xc5, 0xc8, 0,    0xc9, 0xd1, 0xd3, 0,   0xd5,
                                            0xd6, 0xd7, 0xd8, 0,    0xd9, 0xda, 0xdb, 0xdc, 0xdd};

// Returns 0 when the pair is not in the table. No table holds 0 as a result or as a first key, so
// 0 can stand for a refusal and a missing previous key matches nothing.
uint16_t Combine(const Combination* table, size_t count, uint16_t first, uint16_t second)
{
    for (size_t i = 0; i < count; ++i) {
        if (table[i].first == first && table[i].second == second) {
            return table[i].result;
        }
    }
    return 0;
}

template <size_t N> uint16_t Combine(const Combination (&table)[N], uint16_t first, uint16_t second)
{
    return Combine(table, N, first, second);
}

bool IsConsonant(uint16_t key)
{
    return (key & 0x20) == 0;
}

bool MayBeFinal(uint16_t key)
{
    // These three are the zero entries of kConsonantToFinal, at indices 4, 8 and 13. Compose must
    // refuse them before it calls FinalOf, or it would subtract 0xc0 from 0.
    return key != 0x86 && key != 0x8a && key != 0x8f;
}

uint16_t FinalOf(uint16_t consonant)
{
    return consonant >= 0x82 && consonant <= 0x94 ? kConsonantToFinal[consonant - 0x82] : 0;
}

uint16_t WithInitial(uint16_t syllable, uint16_t index)
{
    // Each of the three helpers clears one five-bit field and leaves the others. Starting from
    // 0x8441, initial 2 gives 0x8841, medial 3 then gives 0x8861, and final 5 gives 0x8865.
    return static_cast<uint16_t>((syllable & ~(0x1f << 10)) | ((index & 0x1f) << 10));
}

uint16_t WithMedial(uint16_t syllable, uint16_t index)
{
    return static_cast<uint16_t>((syllable & ~(0x1f << 5)) | ((index & 0x1f) << 5));
}

uint16_t WithFinal(uint16_t syllable, uint16_t index)
{
    return static_cast<uint16_t>((syllable & ~0x1f) | (index & 0x1f));
}

bool ShiftHeld()
{
    // The top bit of the answer tells that the key is down, which makes the signed value negative.
    return platform::GetAsyncKeyState(platform::kVkShift) < 0;
}

uint16_t CursorKeyOf(int32_t vk)
{
    switch (vk) {
    case 0x25: // VK_LEFT
        return kKeyCursorLeft;
    case 0x27: // VK_RIGHT
        return kKeyCursorRight;
    case 0x2D: // VK_INSERT
        return kKeyInsert;
    case 0x2E: // VK_DELETE
        return kKeyDelete;
    default:
        // ReadKey and PeekKey take 0 as "not a cursor key" and go on to the character.
        return 0;
    }
}

// The keys that end a syllable in place: the syllable goes over its reserved bytes.
bool EndsInPlace(uint16_t key)
{
    return key == ' ' || key == kKeyCursorLeft || key == kKeyCursorRight || key == kKeyDelete;
}

bool IsSeparatorByte(uint8_t b)
{
    return b == '/' || b == '\\';
}

// A byte that has no place in a file name on its own.
bool IsUnsafeNameByte(uint8_t b)
{
    return IsSeparatorByte(b) || b < 0x20 || b == 0x7f;
}

} // namespace

TextInputClass::TextInputClass(int32_t switchAllowedFlag, int32_t english, int32_t dotAllowedFlag)
    : englishFlag(english ? 1 : 0), keyboardMode(english ? kKeyboardEnglish : kKeyboardHangul),
      switchAllowed(switchAllowedFlag ? 1 : 0), dotAllowed(dotAllowedFlag ? 1 : 0), font(theFontManager)
{
}

TextInputClass::~TextInputClass()
{
    font = nullptr;
}

// The buffer is let go and idle is set, so the next HandleKeys binds afresh. The old steps may
// stay in the array because a stepCount of 0 hides them. The switch, dot and file-name settings
// survive as well.
void TextInputClass::Reset()
{
    idle = 1;
    overwriteReserved = 0;
    state = 0;
    refeedCount = 0;
    stepCount = 0;
    limit = 0;
    length = 0;
    pendingKey = 0;
    previousKey = 0;
    currentKey = 0;
    originX = 0;
    originY = 0;
    buffer = nullptr;
    cursor = 0;
    currentCode = 0;
    insertMode = 1;
}

void TextInputClass::ClearKeys()
{
    theCharCode = 0;
    theCharRepeat = 0;
    theCharFlags = 0;
    theKeyCode = 0;
    theKeyRepeat = 0;
    theKeyFlags = 0;
}

uint16_t TextInputClass::ReadKey()
{
    // A pending key was mapped when it was first read, so it goes out as it is, before anything
    // newer.
    if (pendingKey) {
        const uint16_t key = pendingKey;
        pendingKey = 0;
        return key;
    }
    if (const uint16_t key = CursorKeyOf(theKeyCode)) {
        // Only the key is cleared here. A character waiting beside it stays for the next read,
        // which the loop in HandleKeys makes in the same call.
        theKeyCode = 0;
        return key;
    }
    const int32_t c = theCharCode & 0x7f;
    theCharCode = 0;
    if (c == ' ') {
        return ShiftHeld() ? kKeyLanguageSwitch : ' ';
    }
    if (englishFlag || c < 0x20) {
        return static_cast<uint16_t>(c);
    }
    // Upper and lower case give the same index, so Caps Lock does not change the jamo; Shift is
    // asked for separately.
    const int32_t letter = c >= 'A' && c <= 'Z' ? c - 'A' : (c >= 'a' && c <= 'z' ? c - 'a' : -1);
    if (letter < 0) {
        return static_cast<uint16_t>(c);
    }
    const LayoutKey& k = kLayout[letter];
    // A letter with no shifted code falls back to its plain one: Shift with a still gives 0x88.
    return ShiftHeld() && k.shifted ? k.shifted : k.code;
}

// Letters come back here as ASCII, not as the jamo that ReadKey would give; ReadAndCompose and
// HandleKeys only compare the answer with 0. It must see just what ReadKey can take, or the loop
// in HandleKeys would not end.
uint16_t TextInputClass::PeekKey() const
{
    if (pendingKey) {
        return pendingKey;
    }
    if (const uint16_t key = CursorKeyOf(theKeyCode)) {
        return key;
    }
    return static_cast<uint16_t>(theCharCode & 0x7f);
}

// States 1 and 2 hold a single and a doubled initial, 3 and 4 a single and a compound vowel, 5 and
// 6 a single and a compound final. A next state of 7 refuses the key, and 8 takes the last
// consonant away for the following syllable. Keys 0x82, 0xa3, 0x84 pass through states 1, 3, 5 and
// build 0x8841, 0x8861, 0x8865. A further vowel 0xa3 leads to 8: 0x8861 is finished, and 0x84 with
// 0xa3 begins the next syllable.
int TextInputClass::Compose(uint16_t key)
{
    currentKey = key;
    const bool consonant = IsConsonant(key);
    uint16_t syllable = kEmptySyllable;
    previousKey = 0;
    // The syllable so far is read from the last step, not from a field of its own, so Backspace
    // can undo a jamo just by dropping a step.
    if (state != 0 && stepCount > 0) {
        syllable = steps[stepCount - 1].johab;
        previousKey = steps[stepCount - 1].key;
    }
    // A pair of the table joins into one key and leads to `joined`; else k is refused.
    auto join = [&](const auto& table, uint32_t joined) -> uint32_t {
        // previousKey is the key as typed, even where that key became a final, so the consonant
        // codes of the tables match it.
        const uint16_t combined = Combine(table, previousKey, key);
        if (!combined) {
            return 7;
        }
        currentKey = combined;
        return joined;
    };
    uint32_t next = 7;
    switch (state) {
    case 0:
        next = consonant ? 1 : 3;
        break;
    case 1:
        next = consonant ? join(kDoubleInitials, 2) : 3;
        break;
    case 2:
        next = consonant ? 7 : 3;
        break;
    case 3:
        next = consonant ? (MayBeFinal(key) ? 5 : 7) : join(kCompoundVowels, 4);
        break;
    case 4:
        next = consonant && MayBeFinal(key) ? 5 : 7;
        break;
    case 5:
        next = consonant ? join(kCompoundFinals, 6) : 8;
        break;
    case 6:
        next = consonant ? 7 : 8;
        break;
    default:
        next = 7;
        break;
    }

    switch (next) {
    case 1:
    case 2:
        syllable = WithInitial(syllable, static_cast<uint16_t>(currentKey - 0x80));
        break;
    case 3:
    case 4:
        syllable = WithMedial(syllable, static_cast<uint16_t>(currentKey - 0xa0));
        break;
    case 5:
        // A consonant key has to be turned into a final code first. In state 6 the table has
        // already given one: 0x87 with 0x82 makes 0xca, index 10.
        currentKey = FinalOf(currentKey);
        syllable = WithFinal(syllable, static_cast<uint16_t>(currentKey - 0xc0));
        break;
    case 6:
        syllable = WithFinal(syllable, static_cast<uint16_t>(currentKey - 0xc0));
        break;
    case 7:
        if (refeedCount < 3) {
            refeedKeys[refeedCount++] = key;
        }
        return 0;
    default: // 8: the final moves on to the next syllable
        // Pushed in reverse, the vowel first and the consonant second, because ReadAndCompose
        // feeds them back from the last to the first.
        if (refeedCount < 2) {
            refeedKeys[refeedCount++] = key;
            refeedKeys[refeedCount++] = previousKey;
        }
        // Drops the step that added the consonant, so the caller finds the syllable without it.
        // After a compound final the first of its two consonants stays behind.
        if (stepCount > 0) {
            --stepCount;
        }
        return 0;
    }
    // The longest path goes through states 1 to 6 in turn and just fills the six steps.
    if (stepCount < 6) {
        // Stores the key as typed, not the combined code, since later pairs and the refeed both
        // need the single key.
        steps[stepCount++] = CompositionStep{next, key, syllable};
    }
    state = next;
    return 1;
}

uint16_t TextInputClass::ComposingSyllable() const
{
    return state != 0 && stepCount > 0 ? steps[stepCount - 1].johab : 0;
}

// Classifies one key and leaves its code or syllable in currentCode for HandleKeys. The order of
// the tests matters: Backspace is tried first so that it can undo a jamo, and only then do other
// keys that are not jamo end the syllable.
uint16_t TextInputClass::ReadAndCompose()
{
    if (PeekKey() == 0) {
        lastResult = kReadNothing;
        return kReadNothing;
    }
    const uint16_t c = ReadKey();
    lastKey = c;
    if (!dotAllowed && c == '.') {
        // Swallowed. The engine's last result stays as it was; acting on it again would
        // store the previous character a second time, so nothing is done.
        return kReadNothing;
    }
    uint16_t result = kReadNothing;
    if (c == kKeyBackspace && stepCount > 0) {
        --stepCount;
        if (stepCount > 0) {
            // Going back to the step before restores state and syllable together: after 0x8865 one
            // Backspace gives state 3 and 0x8861.
            state = steps[stepCount - 1].state;
            currentCode = steps[stepCount - 1].johab;
            result = kReadJamoRemoved;
        } else {
            state = 0;
            currentCode = 0;
            result = kReadSyllableEmptied;
        }
    } else if (c == kKeyBackspace) {
        currentCode = c;
        result = kReadControl;
    } else if (state != 0 && (c < 0x80 || c > 0xff)) {
        // The key is put back so that the syllable is stored first and the key acts in the next
        // round. HandleKeys also looks at it to decide how to store the syllable.
        pendingKey = c;
        // Must come before the state is cleared, since ComposingSyllable answers 0 in state 0.
        currentCode = ComposingSyllable();
        state = 0;
        stepCount = 0;
        result = kReadSyllableDone;
    } else if (c < 0x20) {
        currentCode = c;
        result = kReadControl;
    } else if (c < 0x80) {
        currentCode = c;
        result = kReadCharacter;
    } else if (c <= 0xff) {
        stateBefore = static_cast<uint16_t>(state);
        const int accepted = Compose(c);
        composeAnswer = static_cast<uint16_t>(accepted);
        // Read before the steps are cleared or refilled below; after a refusal this is the
        // finished syllable.
        currentCode = stepCount > 0 ? steps[stepCount - 1].johab : 0;
        if (accepted) {
            result = stateBefore == 0 ? kReadSyllableStarted : kReadSyllableGrew;
        } else {
            state = 0;
            stepCount = 0;
            result = kReadSyllableDone;
            // The refused keys start the next syllable, the last put first.
            uint16_t keys[3];
            const uint16_t count = refeedCount;
            // Copied and emptied first because Compose may itself add to the refeed list during
            // the replay.
            std::copy(refeedKeys, refeedKeys + count, keys);
            refeedCount = 0;
            // With the vowel at index 0 and the consonant at index 1, the consonant goes in first
            // and the vowel joins it. The result stays kReadSyllableDone although a new syllable
            // is now being composed.
            for (int32_t i = count - 1; i >= 0; --i) {
                Compose(keys[i]);
            }
        }
    } else if (c < 0xa000) {
        currentCode = c;
        result = kReadEditKey;
    } else {
        currentCode = c;
        result = kReadSwitch;
    }
    lastResult = result;
    return result;
}

// The second byte of a syllable can have its top bit set too, as in 0x88a1, so one byte alone does
// not tell which half it is. Only a walk from the start, by two or one, finds the character
// borders.
int TextInputClass::IsLeadByte(int32_t i) const
{
    if (!buffer || i < 0 || i >= length) {
        return 0;
    }
    for (int32_t k = 0; k < length;) {
        const bool twoByte = (buffer[k] & 0x80) != 0;
        if (k == i) {
            return twoByte ? 1 : 0;
        }
        k += twoByte ? 2 : 1;
    }
    return 0;
}

int TextInputClass::IsSecondByte(int32_t i) const
{
    if (!buffer || i <= 0 || i >= length) {
        return 0;
    }
    for (int32_t k = 0; k < length;) {
        const bool twoByte = (buffer[k] & 0x80) != 0;
        if (twoByte && k + 1 == i) {
            return 1;
        }
        if (k >= i) {
            return 0;
        }
        k += twoByte ? 2 : 1;
    }
    return 0;
}

void TextInputClass::DropSyllable()
{
    state = 0;
    stepCount = 0;
    refeedCount = 0;
}

void TextInputClass::SplitCutCharacter(int32_t n)
{
    // A character cut in half would leave half a syllable: it becomes spaces.
    if (n == 1 && IsLeadByte(cursor) && cursor + 1 < length) {
        // Writing 0x41 over the first half of 88 61 would leave a stray 61; the result is 41 20.
        buffer[cursor + 1] = ' ';
    } else if (n == 2 && cursor < length && !IsLeadByte(cursor) && IsLeadByte(cursor + 1) &&
               cursor + 2 < length) {
        // Two bytes written over 41 88 61 take the single character and the first half of the next
        // one, so the byte after them becomes a space.
        buffer[cursor + 2] = ' ';
    }
}

int TextInputClass::StoreChar(uint16_t code)
{
    if (!buffer) {
        return 0;
    }
    const int32_t n = (code & 0x8000) ? 2 : 1;
    // For a single byte only the first element is used; a syllable goes high byte first.
    const uint8_t bytes[2] = {static_cast<uint8_t>(n == 2 ? code >> 8 : code), static_cast<uint8_t>(code)};
    if (fileNameOnly) {
        // The low half of a syllable can equal a separator: medial 10 and final 28 make the byte
        // 0x5c, a backslash. The control-byte test is for single characters only.
        const bool unsafe =
            n == 1 ? IsUnsafeNameByte(bytes[0]) : IsSeparatorByte(bytes[0]) || IsSeparatorByte(bytes[1]);
        if (unsafe) {
            overwriteReserved = 0;
            return 0;
        }
    }
    if (length + n > Capacity()) {
        DropSyllable();
        overwriteReserved = 0;
        return 0;
    }
    // The reserved bytes are overwritten where they are; should they be missing (the
    // reservation did not fit), the text grows as for any write past its end.
    const int32_t reach = std::max(0, cursor + n - length);
    if (insertMode) {
        if (!overwriteReserved) {
            // When a refused jamo ended the syllable, the reserved pair lies at the cursor and is
            // pushed right with the rest. An empty text holding 20 20 becomes 88 61 20 20 with the
            // cursor at 2, so the pair is ready for the next syllable.
            std::memmove(buffer + cursor + n, buffer + cursor, static_cast<size_t>(length - cursor));
            length = static_cast<uint16_t>(length + n);
        } else {
            length = static_cast<uint16_t>(length + reach);
        }
        std::memcpy(buffer + cursor, bytes, static_cast<size_t>(n));
        cursor = static_cast<int16_t>(cursor + n);
    } else {
        // Has to run while the old bytes and length are in place, because it walks the text to
        // find the character borders.
        SplitCutCharacter(n);
        length = static_cast<uint16_t>(length + reach);
        std::memcpy(buffer + cursor, bytes, static_cast<size_t>(n));
        cursor = static_cast<int16_t>(cursor + n);
        // In overwrite mode the store has used up the reserved pair, so a syllable already begun
        // by the refed keys needs a new one. The cursor steps back onto it only if the reservation
        // worked.
        if (ComposingSyllable() && ReserveSyllable()) {
            cursor = static_cast<int16_t>(cursor - 2);
        }
    }
    buffer[length] = 0;
    overwriteReserved = 0;
    return 1;
}

int TextInputClass::ReserveSyllable()
{
    // Stricter by one byte than StoreChar: with a size of 20 the limit is 19, so at length 18 no
    // pair is reserved, though a two-byte character can still be stored.
    if (!buffer || length + 2 > limit) {
        return 0;
    }
    if (insertMode) {
        std::memmove(buffer + cursor + 2, buffer + cursor, static_cast<size_t>(length - cursor));
        length = static_cast<uint16_t>(length + 2);
    } else {
        SplitCutCharacter(2);
        length = static_cast<uint16_t>(length + std::max(0, cursor + 2 - length));
    }
    buffer[cursor] = ' ';
    buffer[cursor + 1] = ' ';
    // Leaves the cursor after the pair; both callers move it back by two so that it points at the
    // syllable's place.
    cursor = static_cast<int16_t>(cursor + 2);
    buffer[length] = 0;
    return 1;
}

void TextInputClass::DeleteBytes(int32_t count)
{
    if (!buffer || length == 0 || cursor >= length) {
        return;
    }
    // Keeps the removal inside the text; with the cursor at the end the test above has already
    // returned.
    count = std::min<int32_t>(count, length - cursor);
    std::memmove(buffer + cursor, buffer + cursor + count, static_cast<size_t>(length - cursor - count));
    length = static_cast<uint16_t>(length - count);
    buffer[length] = 0;
}

void TextInputClass::DeleteAtCursor()
{
    DeleteBytes(IsLeadByte(cursor) ? 2 : 1);
}

// No syllable is being composed when this runs, since ReadAndCompose hands one out as finished
// before it passes an edit key on.
void TextInputClass::HandleEditKey(uint16_t code)
{
    switch (code) {
    case kKeyCursorLeft:
        if (cursor != 0) {
            // Moves over a whole character, so the cursor does not stop between the halves of a
            // syllable.
            cursor = static_cast<int16_t>(cursor - (IsSecondByte(cursor - 1) ? 2 : 1));
        }
        break;
    case kKeyCursorRight:
        if (cursor < length) {
            cursor = static_cast<int16_t>(std::min<int32_t>(length, cursor + (IsLeadByte(cursor) ? 2 : 1)));
        }
        break;
    case kKeyInsert:
        insertMode = insertMode ? 0 : 1;
        break;
    case kKeyDelete:
        DeleteAtCursor();
        break;
    default:
        break;
    }
}

int TextInputClass::HandleKeys(int32_t x, int32_t y, char* text, int32_t size)
{
    if (idle) {
        idle = 0;
        originX = static_cast<uint16_t>(x);
        originY = static_cast<uint16_t>(y);
        // A size of 20 gives a limit of 19 and a Capacity of 20. A size of 0 or less gives a
        // Capacity of 0, so StoreChar refuses every character.
        limit = std::max(size, 0) - 1;
        cursor = 0;
        length = 0;
        stepCount = 0;
        refeedCount = 0;
        buffer = reinterpret_cast<uint8_t*>(text);
        for (CompositionStep& step : steps) {
            step.johab = 0;
        }
    }
    if (!buffer) {
        return 0;
    }
    // Runs until nothing waits, so a key that ended a syllable acts in the same call as the store,
    // and a cursor key and a character from one frame are both handled.
    do {
        switch (ReadAndCompose()) {
        case kReadControl:
            if (currentCode == kKeyBackspace) {
                // At the start of the text there is nothing before the cursor to take.
                if (cursor != 0) {
                    // Measured before the cursor moves. With 88 61 and the cursor at 2, back is 2,
                    // the cursor goes to 0 and DeleteAtCursor removes both bytes.
                    const int32_t back = IsSecondByte(cursor - 1) ? 2 : 1;
                    stepWidth = static_cast<uint16_t>(back);
                    cursor = static_cast<int16_t>(cursor - back);
                    DeleteAtCursor();
                }
            } else if (currentCode == kKeyEnter) {
                // In Hangul mode the text ends at the cursor. A syllable finished by Enter is
                // inserted before its reserved pair, giving 88 61 20 20 with the cursor at 2, and
                // the zero written there cuts the two spaces off.
                if (!englishFlag && cursor <= Capacity()) {
                    buffer[cursor] = 0;
                }
                // Lets go of the caller's buffer but leaves its text, so the caller can read it
                // after the answer of 1.
                Reset();
                return 1;
            }
            break;
        case kReadSyllableEmptied:
            // The two bytes reserved for the syllable go with its last jamo.
            DeleteBytes(2);
            break;
        case kReadCharacter:
            StoreChar(currentCode);
            break;
        case kReadSyllableStarted:
            if (ReserveSyllable()) {
                // While composing, the cursor stands on the reserved pair: Draw places the
                // syllable there and the store writes there.
                cursor = static_cast<int16_t>(cursor - 2);
            }
            break;
        case kReadSyllableDone: {
            // Zero when a refused jamo ended the syllable, otherwise the key still waiting to act.
            const uint16_t next = pendingKey;
            if (EndsInPlace(next)) {
                overwriteReserved = 1;
            }
            const int stored = StoreChar(currentCode);
            // Puts the cursor back in front of the stored syllable, where it stood during
            // composition, so that the waiting key acts from there. Right then moves past the
            // syllable, Left goes to the character before it, and Delete removes the syllable
            // itself.
            if (stored && (next == kKeyCursorLeft || next == kKeyCursorRight || next == kKeyDelete)) {
                cursor = static_cast<int16_t>(std::max(0, cursor - 2));
            }
            break;
        }
        case kReadEditKey:
            HandleEditKey(currentCode);
            break;
        case kReadSwitch:
            if (currentCode == kKeyLanguageSwitch && switchAllowed) {
                // The text already typed stays; only the mapping of later letters changes.
                englishFlag = englishFlag ? 0 : 1;
                keyboardMode = englishFlag ? kKeyboardEnglish : kKeyboardHangul;
            }
            break;
        default: // 1 and 5 show through Draw; 9 is nothing
            break;
        }
    } while (PeekKey() != 0);
    return 0;
}

void TextInputClass::Draw(int32_t x, int32_t y, const char* text) const
{
    if (!font || !text) {
        return;
    }
    font->DrawJohabChars(x, y, text, theTextColour, kTextPlain);
    if (!englishFlag) {
        if (const uint16_t syllable = ComposingSyllable()) {
            const char cell[3] = {static_cast<char>(syllable >> 8), static_cast<char>(syllable & 0xff), 0};
            // A byte is taken as 8 pixels wide, so a cursor of 4 puts the syllable 32 pixels to
            // the right. It comes after the text so that it covers its two spaces.
            font->DrawJohabChars(x + 8 * cursor, y, cell, theTextColour, kTextPlain);
        }
    }
}

void TextInputClass::Flush(char* text)
{
    // An idle engine is bound to no text and English mode composes nothing, so the text is left
    // alone and only the reset follows.
    if (!idle && !englishFlag && text) {
        buffer = reinterpret_cast<uint8_t*>(text);
        if (const uint16_t syllable = ComposingSyllable()) {
            overwriteReserved = 1;
            StoreChar(syllable);
        } else if (cursor <= Capacity()) {
            buffer[cursor] = 0;
        }
    }
    // Comes last because it clears the state, the cursor and the buffer used above.
    Reset();
}

int IsSafeFileName(const char* text)
{
    // The dots are refused only as the whole name; a dot inside a longer one passes.
    if (!text || !text[0] || std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0) {
        return 0;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    for (size_t i = 0; p[i];) {
        if (p[i] & 0x80) {
            // The missing second byte is tested first, so a text ending in half a character is
            // refused and the step of two cannot jump over the terminating zero.
            if (!p[i + 1] || IsSeparatorByte(p[i + 1])) {
                return 0;
            }
            i += 2;
        } else {
            if (IsUnsafeNameByte(p[i])) {
                return 0;
            }
            ++i;
        }
    }
    return 1;
}
