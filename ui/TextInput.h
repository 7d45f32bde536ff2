// The keyboard text engine. The game keeps the system's input method off and composes
// Hangul itself: the engine reads the character and the key that the main window handed
// out for the frame (theCharCode, theKeyCode), maps letters to jamo on the two-set
// (dubeolsik) layout, composes jamo into syllables with a small state machine and edits a
// caller's zero-terminated byte buffer: insert and overwrite, the cursor keys, Backspace,
// Delete and Enter. Syllables are stored as Johab codes (two bytes, high byte first),
// ASCII as single bytes.
//
// While a syllable is being composed, two bytes are reserved for it in the buffer at the
// cursor (two spaces) and the syllable is drawn over them; it is stored when a key that
// cannot join it arrives.
//
// Key codes, 16 bits:
//   8, 13              Backspace, Enter
//   0x20 - 0x7f        ASCII
//   0x80 + i           consonant of Johab initial index i (0x82 ㄱ ... 0x94 ㅎ)
//   0xa0 + m           vowel of Johab medial index m (0xa3 ㅏ ... 0xbd ㅣ)
//   0xc0 + f           final consonant of Johab final index f (0xc2 ㄱ ... 0xdd ㅎ)
//   0x4b00 0x4d00      cursor left, right
//   0x5200 0x5300      insert/overwrite switch, delete
//   0xa300             Hangul/English switch (Shift+Space)
// Among 0x80 - 0xbf bit 0x20 tells a vowel (set) from a consonant (clear).
//
// A Johab syllable is 1 iiiii mmmmm fffff; the empty syllable 0x8441 has the fill values
// (initial 1, medial 2, final 1).
#pragma once

#include <cstdint>

class FontManagerClass;

// The engine's key codes.
constexpr uint16_t kKeyBackspace = 8;
constexpr uint16_t kKeyEnter = 13;
constexpr uint16_t kKeyCursorLeft = 0x4b00;
constexpr uint16_t kKeyCursorRight = 0x4d00;
constexpr uint16_t kKeyInsert = 0x5200;
constexpr uint16_t kKeyDelete = 0x5300;
constexpr uint16_t kKeyLanguageSwitch = 0xa300;
constexpr uint16_t kEmptySyllable = 0x8441;

// Keyboard modes, kept with the English flag.
constexpr uint32_t kKeyboardHangul = 33;
constexpr uint32_t kKeyboardEnglish = 32;

// What one read did (ReadAndCompose), which drives the edit.
enum TextInputResult : uint16_t {
    kReadControl = 0,         // a control code: Backspace, Enter or an ignored one
    kReadJamoRemoved = 1,     // Backspace took the last jamo; the syllable goes on
    kReadSyllableEmptied = 2, // Backspace took the syllable's only jamo
    kReadCharacter = 3,       // an ASCII character to store
    kReadSyllableStarted = 4,
    kReadSyllableGrew = 5,
    kReadSyllableDone = 6, // the syllable is complete and is stored
    kReadEditKey = 7,      // cursor, insert or delete key
    kReadSwitch = 8,       // the Hangul/English switch
    kReadNothing = 9,
};

// One accepted jamo of the syllable being composed.
struct CompositionStep {
    uint32_t state = 0;
    uint16_t key = 0;   // as typed
    uint16_t johab = 0; // the syllable with this jamo
};

class TextInputClass {
public:
    // Keyboard mode 33 when the English flag is 0, else 32; idle; insert mode; everything
    // else 0; the font is theFontManager.
    TextInputClass(int32_t switchAllowed, int32_t englishFlag, int32_t dotAllowed);
    // Forgets the font.
    ~TextInputClass();
    TextInputClass(const TextInputClass&) = delete;
    TextInputClass& operator=(const TextInputClass&) = delete;

    // Edits the buffer with the waiting keys. The first call after construction or a reset
    // binds the engine to the buffer (expected empty) and its size, with the cursor at 0:
    // the buffer holds size + 1 bytes, at most size of text and the terminating zero. 1
    // when Enter ended the input (the engine is then reset), else 0.
    int HandleKeys(int32_t x, int32_t y, char* buffer, int32_t size);
    // The buffer in Johab at (x, y) in theTextColour; in Hangul mode the syllable being
    // composed over its reserved bytes at (x + 8 x cursor, y).
    void Draw(int32_t x, int32_t y, const char* buffer) const;
    // In Hangul mode the syllable being composed (or, without one, a zero byte) goes into
    // the buffer at the cursor in place of the reserved bytes; then Reset.
    void Flush(char* buffer);
    // Idle again; the English flag and the keyboard mode stay.
    void Reset();
    // Drops the waiting character and key (theCharCode, theKeyCode with their repeat counts
    // and flags).
    static void ClearKeys();

    // --- The steps, open to tests ---
    // The next key: the pending one, else a cursor key of theKeyCode, else the character of
    // theCharCode mapped by the layout; each is taken as it is read.
    uint16_t ReadKey();
    // The same without taking it; 0 when nothing waits.
    uint16_t PeekKey() const;
    // One composition step with key k; 1 when k joins the syllable.
    int Compose(uint16_t key);
    // One read and its composition; the result drives the edit.
    uint16_t ReadAndCompose();
    // Stores a character (two bytes when bit 15 is set) at the cursor; 0 when it does not
    // fit the buffer with its terminating zero (the syllable being composed is dropped),
    // or when the box takes file names and the character has no place in one.
    int StoreChar(uint16_t code);
    // Two spaces at the cursor for a new syllable, the cursor after them; 0 when they do not
    // fit the limit.
    int ReserveSyllable();
    // Removes the character at the cursor.
    void DeleteAtCursor();
    // 1 when byte i starts a two-byte character, or is the second byte of one, walking the
    // text from its start.
    int IsLeadByte(int32_t i) const;
    int IsSecondByte(int32_t i) const;
    // The Johab code of the syllable being composed; 0 when none is.
    uint16_t ComposingSyllable() const;

    // Fields, in the engine's order.
    uint32_t overwriteReserved = 0; // the next store takes the place of the reserved bytes
    uint16_t lastKey = 0;
    uint16_t lastResult = 0;
    uint16_t composeAnswer = 0;
    uint16_t stateBefore = 0;
    uint16_t stepWidth = 0; // bytes stepped back by the last Backspace
    int16_t cursor = 0;     // byte index in the buffer
    uint16_t currentCode = 0;
    int32_t limit = 0; // the bound size minus 1
    uint16_t length = 0;
    uint16_t insertMode = 1; // 1 insert, 0 overwrite
    uint16_t pendingKey = 0; // read ahead while a syllable was composed; handed out first
    CompositionStep steps[6];
    uint16_t stepCount = 0;
    uint16_t refeedKeys[3] = {};
    uint16_t refeedCount = 0;
    uint16_t previousKey = 0;
    uint16_t currentKey = 0;
    uint32_t state = 0; // composition state 0 to 8
    uint16_t englishFlag = 0;
    uint32_t keyboardMode = kKeyboardHangul;
    uint32_t idle = 1;
    uint16_t originX = 0;
    uint16_t originY = 0;
    uint32_t switchAllowed = 0;
    uint32_t dotAllowed = 1;
    FontManagerClass* font = nullptr;
    uint8_t* buffer = nullptr;
    // 1 when the text names a file: '/', '\', control bytes and syllables holding either
    // separator byte are refused, so the text stays one path component.
    uint32_t fileNameOnly = 0;

private:
    // The size bound by the first call: the most bytes of text.
    int32_t Capacity() const { return limit + 1; }
    // Removes count bytes at the cursor (no more than the text has after it).
    void DeleteBytes(int32_t count);
    // Overwrite mode: turns into spaces a two-byte character that writing n bytes at the
    // cursor would cut in half.
    void SplitCutCharacter(int32_t n);
    // Drops the syllable being composed with its keys to re-feed.
    void DropSyllable();
    void HandleEditKey(uint16_t code);
};

// 1 when the text can name a file as one path component: not empty, not "." or "..", no
// '/', '\', control byte or DEL, and no two-byte character with a separator byte in it.
int IsSafeFileName(const char* text);
